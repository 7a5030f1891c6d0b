# The screen layouts of content/profiles/layout.txt (with each profile's
# config.tll, what every layout shares in common.txt and the font spacings in
# fonts.txt), the texts of content/texts.txt and the media file names of
# content/assets.txt, which the picture and sound tools read too, become
# headers of the game's: TESS_TABLE_HEADERS in TESS_TABLES_DIR.
# The native and the web build both include this file.
set(TESS_TABLES_DIR ${CMAKE_BINARY_DIR}/tables)
file(GLOB TESS_PROFILE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/profiles/*.txt
     ${CMAKE_SOURCE_DIR}/content/profiles/*/config.tll)
set(TESS_TABLE_HEADERS ${TESS_TABLES_DIR}/layout_table.h ${TESS_TABLES_DIR}/texts.h
                       ${TESS_TABLES_DIR}/assets_table.h)
add_custom_command(
  OUTPUT ${TESS_TABLE_HEADERS}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/gfx/make_tables.py
          --profiles ${CMAKE_SOURCE_DIR}/content/profiles
          --texts ${CMAKE_SOURCE_DIR}/content/texts.txt
          --assets ${CMAKE_SOURCE_DIR}/content/assets.txt --out ${TESS_TABLES_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gfx/make_tables.py ${CMAKE_SOURCE_DIR}/tools/gfx/gfxlib/tables.py
          ${TESS_PROFILE_FILES} ${CMAKE_SOURCE_DIR}/content/texts.txt
          ${CMAKE_SOURCE_DIR}/content/assets.txt
  COMMENT "Writing the layout table, the texts and the asset names"
  VERBATIM)

# tess_asset_files(KIND VAR): the files of content/assets.txt's rows of KIND
# (font, picture, module, effect, levels), in the table's order; a font gives
# its face, whose sheet is <face>.bmp and metrics <face>.txt.
set(TESS_ASSET_TABLE ${CMAKE_SOURCE_DIR}/content/assets.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TESS_ASSET_TABLE})
function(tess_asset_files kind var)
  file(STRINGS ${TESS_ASSET_TABLE} rows REGEX "^${kind}[ \t]")
  set(files "")
  foreach(row ${rows})
    string(REGEX REPLACE "[ \t]+" ";" words "${row}")
    list(SUBLIST words 2 -1 row_files)
    list(APPEND files ${row_files})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
