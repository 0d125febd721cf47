# Run by cpack on the staged files before it packs them. Debian keeps the programs of section games in
# /usr/games (and lintian refuses a games package without one), so the package moves them there from
# usr/bin, where `cmake --install` puts them. The launcher finds the game relative to itself, through
# ../libexec and ../share, which stay the same from either folder.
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
