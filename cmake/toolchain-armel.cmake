# Cross build for 32-bit ARM Linux (Debian armel, soft float) as on the
# ARM9 handheld: the project's own code is compiled for ARMv4T in ARM state
# (the handheld's ARM920T), and every program runs under qemu-arm emulating
# an ARM926 core. Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armel.cmake
set(TESS_CROSS_ARCH armel)
set(TESS_CROSS_TRIPLE arm-linux-gnueabi)
set(TESS_CROSS_PROCESSOR arm)
set(TESS_CROSS_EMULATOR qemu-arm -cpu arm926)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)

# -Wno-psabi: GCC notes that GCC 7.1 changed how some arguments are passed;
# everything here is built by one compiler, so the note says nothing.
set(CMAKE_C_FLAGS_INIT "-march=armv4t -marm")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4t -marm -Wno-psabi")
# The architecture every object of the project must carry (readelf -A,
# Tag_CPU_arch); Debian's own libraries are ARMv5TE and are not checked.
set(TESS_CPU_ARCH_TAG v4T)
set(TESS_BUNDLE_PLATFORM "32-bit ARM Linux handhelds (ARM9 and later)")
# The ARM9 handheld's own menu program takes over when the game ends.
set(TESS_GP2X_LAUNCHER ON CACHE BOOL "Start the GP2X launcher /usr/gp2x/gp2xmenu when the game ends")
