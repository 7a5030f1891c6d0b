# An installed build compiles with Debian's optimisation and hardening flags
# (dpkg-buildflags, all hardening features on) when dpkg-dev is present.
find_program(TESS_DPKG_BUILDFLAGS dpkg-buildflags)
if(TESS_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TESS_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${deb_CPPFLAGS} ${deb_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${deb_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${deb_LDFLAGS}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${deb_LDFLAGS}")
endif()
