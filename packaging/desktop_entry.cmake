# The desktop entry's Exec key names the installed launcher by its full path, so the desktop starts the
# game whatever its PATH holds. `cmake --install` includes this with ORVESSA_DESKTOP_BUILT set: it installs
# the built entry like any other file, so it lands in the install manifest, and then names the launcher
# under the install prefix in it. The package's own step (debian_games.cmake) includes it for the function
# alone and names /usr/games/orvessa, since cpack installs under a staging folder.

# Sets the Exec key of the desktop entry `file` to run `launcher`. The key's own rules: a path with any
# character outside a plain set goes in double quotes, with ", `, $ and \ escaped inside them; % is always
# doubled; and the file's string escape then doubles every \.
function(orvessa_set_desktop_exec file launcher)
  string(REPLACE "%" "%%" exec "${launcher}")
  if(exec MATCHES "[^A-Za-z0-9_./+,:=@%-]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
    string(REPLACE "\\" "\\\\" exec "${exec}")
  endif()
  file(READ "${file}" entry)
  string(REGEX MATCH "\nExec=[^\n]*" old "\n${entry}")
  if(NOT old)
    message(FATAL_ERROR "${file} has no Exec key")
  endif()
  set(entry "\n${entry}")
  string(REPLACE "${old}" "\nExec=${exec}" entry "${entry}")
  string(SUBSTRING "${entry}" 1 -1 entry)
  file(WRITE "${file}" "${entry}")
endfunction()

if(DEFINED ORVESSA_DESKTOP_BUILT)
  set(launcher "${CMAKE_INSTALL_PREFIX}/${ORVESSA_BINDIR}/orvessa")
  get_filename_component(launcher "${launcher}" ABSOLUTE)
  get_filename_component(name "${ORVESSA_DESKTOP_BUILT}" NAME)
  set(applications "${CMAKE_INSTALL_PREFIX}/${ORVESSA_DATADIR}/applications")
  file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${ORVESSA_DESKTOP_BUILT}")
  orvessa_set_desktop_exec("$ENV{DESTDIR}${applications}/${name}" "${launcher}")
endif()
