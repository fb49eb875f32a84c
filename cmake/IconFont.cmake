# The rounded Material icon font and its code points come from the npm package pinned in
# tools/fonts (package-lock.json; scripts/install-deps.sh runs npm ci there). The font is
# installed into the data folder; the code points become a table compiled into the app.
set(BREVOLA_ICON_PACKAGE ${CMAKE_SOURCE_DIR}/tools/fonts/node_modules/material-icons)
set(_font ${BREVOLA_ICON_PACKAGE}/iconfont/material-icons-round.woff)
set(_codepoints ${BREVOLA_ICON_PACKAGE}/css/_codepoints.scss)
if(NOT EXISTS ${_font} OR NOT EXISTS ${_codepoints})
  message(FATAL_ERROR "The icon font package is missing: run scripts/install-deps.sh "
                      "(it runs npm ci in tools/fonts).")
endif()

set(BREVOLA_ICON_FONT ${BREVOLA_DATA_DIR}/fonts/MaterialIconsRound.woff)
add_custom_command(OUTPUT ${BREVOLA_ICON_FONT}
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_font} ${BREVOLA_ICON_FONT}
                   DEPENDS ${_font} COMMENT "Installing the icon font")
add_custom_target(brevola_fonts ALL DEPENDS ${BREVOLA_ICON_FONT})

# "name": e88e, lines of the SCSS map -> {u"name", 0xe88e}, sorted by name for lookups.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_codepoints})
file(STRINGS ${_codepoints} _lines REGEX "^  \"[a-z0-9_]+\": [0-9a-f]+,?$")
set(_entries)
foreach(line ${_lines})
  string(REGEX REPLACE "^  \"([a-z0-9_]+)\": ([0-9a-f]+),?$" "\\1;\\2" _pair "${line}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _code)
  list(APPEND _entries "${_name} ${_code}")  # a blank sorts before every name character
endforeach()
list(SORT _entries)
list(REMOVE_DUPLICATES _entries)
set(_table "")
foreach(entry ${_entries})
  string(REPLACE " " ";" _pair "${entry}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _code)
  string(APPEND _table "    {\"${_name}\", 0x${_code}},\n")
endforeach()
set(BREVOLA_ICON_CODEPOINTS ${CMAKE_CURRENT_BINARY_DIR}/generated/material_icon_codepoints.inc)
file(CONFIGURE OUTPUT ${BREVOLA_ICON_CODEPOINTS} CONTENT
     "// Generated from the icon package's code points; sorted by name.\n${_table}" @ONLY)
