# Shared body of the ARM toolchain files: a Debian bookworm sysroot made by
# scripts/setup_arm.sh, the cross compiler of TESS_CROSS_TRIPLE, and the
# user-mode emulator through which CMake starts every built program (tests,
# test discovery, build steps that run a built tool).
#
# Set before including: TESS_CROSS_ARCH (Debian name: armel, arm64),
# TESS_CROSS_TRIPLE, TESS_CROSS_PROCESSOR, TESS_CROSS_EMULATOR (program and
# its options, as a list). The sysroot is taken from -DTESS_SYSROOT=<dir>, or
# else from the cache folder the setup script fills.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${TESS_CROSS_PROCESSOR})

if(NOT TESS_SYSROOT)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_home "$ENV{XDG_CACHE_HOME}")
  else()
    set(cache_home "$ENV{HOME}/.cache")
  endif()
  set(TESS_SYSROOT "${cache_home}/tessarine/sysroot-${TESS_CROSS_ARCH}")
endif()
if(NOT EXISTS "${TESS_SYSROOT}/.tessarine-sysroot")
  message(FATAL_ERROR "No ${TESS_CROSS_ARCH} sysroot at ${TESS_SYSROOT}: "
                      "run scripts/setup_arm.sh ${TESS_CROSS_ARCH} first")
endif()
# try_compile projects read the toolchain file again: hand them the choice.
set(TESS_SYSROOT "${TESS_SYSROOT}" CACHE PATH "Sysroot of the ${TESS_CROSS_ARCH} cross build")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESS_SYSROOT)

set(CMAKE_C_COMPILER ${TESS_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TESS_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TESS_CROSS_TRIPLE})
set(CMAKE_SYSROOT "${TESS_SYSROOT}")

# Libraries, headers and package files come from the sysroot only; programs
# (python, the host's tools) from the host only.
set(CMAKE_FIND_ROOT_PATH "${TESS_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    "${TESS_SYSROOT}/usr/lib/${TESS_CROSS_TRIPLE}/pkgconfig:${TESS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TESS_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# -L gives the emulator the target's dynamic loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR ${TESS_CROSS_EMULATOR} -L "${TESS_SYSROOT}")
