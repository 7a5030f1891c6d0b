# The puzzle library: the rules, the level file's decoding and checks, and the
# solver, in src/puzzle/. It includes nothing from SDL or the game's other
# folders, so the game, the tools, the tests and the benches all link it.
file(GLOB TESS_PUZZLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/puzzle/*.cpp)
add_library(tess_puzzle STATIC ${TESS_PUZZLE_SOURCES})
target_include_directories(tess_puzzle PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(tess_puzzle PRIVATE -Wall -Wextra)
