# Cross build for 64-bit ARM Linux (Debian arm64) as on newer handhelds;
# every program runs under qemu-aarch64.
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
set(TESS_CROSS_ARCH arm64)
set(TESS_CROSS_TRIPLE aarch64-linux-gnu)
set(TESS_CROSS_PROCESSOR aarch64)
set(TESS_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
set(TESS_BUNDLE_PLATFORM "64-bit ARM Linux handhelds")
