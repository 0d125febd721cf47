# Run by cpack on the staged files before it packs them, to finish them as a Debian package wants them.
# Debian keeps the programs of section games in /usr/games (and lintian refuses a games package without
# one), so the package moves them there from usr/bin, where `cmake --install` puts them. The launcher finds
# the game relative to itself, through ../libexec and ../share, which stay the same from either folder.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${staged}/bin")
  message(FATAL_ERROR "no staged programs in ${staged}/bin")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(GLOB programs RELATIVE "${staged}/bin" "${staged}/bin/*")
foreach(program ${programs})
  file(RENAME "${staged}/bin/${program}" "${staged}/games/${program}")
endforeach()
file(REMOVE_RECURSE "${staged}/bin")

# The desktop entry runs the launcher where the package puts it.
include(${CPACK_ORVESSA_SOURCE_DIR}/packaging/desktop_entry.cmake)
orvessa_set_desktop_exec("${staged}/share/applications/${CPACK_ORVESSA_APP_ID}.desktop"
                         "${CPACK_PACKAGING_INSTALL_PREFIX}/games/orvessa")

# The programs are stripped already; like Debian's own packages they also lose the compilers' notes in
# .comment (and the section named .note), which say nothing about the program and only differ by compiler.
file(GLOB_RECURSE staged_files LIST_DIRECTORIES false "${staged}/*")
foreach(file ${staged_files})
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_ORVESSA_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
