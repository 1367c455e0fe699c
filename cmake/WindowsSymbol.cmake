# The program's icon inside ravirireru.exe (Explorer, the taskbar, the window's corner): an .ico
# with the usual sizes, made at build time from the SVG (rsvg-convert, ImageMagick's convert),
# and a resource script that names it. Windows builds only.
function(ravirireru_windows_symbol ziel svg)
  find_program(RAVIRIRERU_RSVG rsvg-convert REQUIRED)
  find_program(RAVIRIRERU_CONVERT convert REQUIRED)
  set(_ordner ${CMAKE_CURRENT_BINARY_DIR}/symbol)
  set(_pngs)
  foreach(g 16 24 32 48 64 256)
    list(APPEND _pngs ${_ordner}/${ziel}-${g}.png)
  endforeach()
  set(_ico ${_ordner}/${ziel}.ico)
  set(_befehle)
  foreach(png ${_pngs})
    string(REGEX MATCH "[0-9]+\\.png$" _g ${png})
    string(REPLACE ".png" "" _g ${_g})
    list(APPEND _befehle COMMAND ${RAVIRIRERU_RSVG} -w ${_g} -h ${_g} -o ${png} ${svg})
  endforeach()
  add_custom_command(OUTPUT ${_ico}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_ordner}
      ${_befehle}
      COMMAND ${RAVIRIRERU_CONVERT} ${_pngs} ${_ico}
      DEPENDS ${svg} VERBATIM)
  file(WRITE ${_ordner}/${ziel}.rc "1 ICON \"${_ico}\"\n")
  set_source_files_properties(${_ordner}/${ziel}.rc PROPERTIES OBJECT_DEPENDS ${_ico})
  target_sources(${ziel} PRIVATE ${_ordner}/${ziel}.rc)
endfunction()
