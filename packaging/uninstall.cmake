# Removes what `cmake --install` wrote, by the list it left in the build folder, and the folders that
# leaves empty, up to the install prefix. Nothing else: the player's game folder and saved layout are
# never in the list, and a folder that still holds anything stays.
# Run from the build folder's uninstall target: cmake -DMANIFEST=<orvessa_installed.txt> -DBINDIR=bin -P uninstall.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing. It is written by cmake --install from this "
                      "build folder, and only that build folder can uninstall what it installed.")
endif()
file(STRINGS "${MANIFEST}" installed)

# The prefix is where the launcher's folder lies; no folder at or above it is removed.
set(prefix "")
foreach(path IN LISTS installed)
  if(path MATCHES "^(.+)/${BINDIR}/orvessa$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(folders)
foreach(path IN LISTS installed)
  get_filename_component(name "${path}" NAME)
  if(name STREQUAL "data0.map")
    continue()  # the player's saved layout, which no install writes
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Uninstalling: ${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()

# Each folder, then its parents, while they are empty and below the prefix. rmdir refuses a folder that
# holds anything, so nothing but empty folders can go.
function(below_prefix folder result)
  string(LENGTH "${prefix}/" length)
  string(SUBSTRING "${folder}" 0 ${length} head)
  string(LENGTH "${folder}" folder_length)
  if(prefix AND head STREQUAL "${prefix}/" AND folder_length GREATER length)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  while(TRUE)
    below_prefix("${folder}" below)
    if(NOT below OR NOT IS_DIRECTORY "${folder}" OR IS_SYMLINK "${folder}")
      break()
    endif()
    execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
      break()
    endif()
    message(STATUS "Removed the empty folder ${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
