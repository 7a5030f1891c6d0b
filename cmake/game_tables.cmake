# The screen layouts of content/profiles/layout.txt (with each profile's
# config.tll, what every layout shares in common.txt and the font spacings in
# fonts.txt) and the texts of content/texts.txt, which the picture tools read
# too, become headers of the game's: TESS_TABLE_HEADERS in TESS_TABLES_DIR.
# The native and the web build both include this file.
set(TESS_TABLES_DIR ${CMAKE_BINARY_DIR}/tables)
file(GLOB TESS_PROFILE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/profiles/*.txt
     ${CMAKE_SOURCE_DIR}/content/profiles/*/config.tll)
set(TESS_TABLE_HEADERS ${TESS_TABLES_DIR}/layout_table.h ${TESS_TABLES_DIR}/texts.h)
add_custom_command(
  OUTPUT ${TESS_TABLE_HEADERS}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/gfx/make_tables.py
          --profiles ${CMAKE_SOURCE_DIR}/content/profiles
          --texts ${CMAKE_SOURCE_DIR}/content/texts.txt --out ${TESS_TABLES_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gfx/make_tables.py ${CMAKE_SOURCE_DIR}/tools/gfx/gfxlib/tables.py
          ${TESS_PROFILE_FILES} ${CMAKE_SOURCE_DIR}/content/texts.txt
  COMMENT "Writing the layout table and the texts"
  VERBATIM)
