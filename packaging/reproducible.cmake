# Read by cpack before it packs. The DEB generator stamps every file, folder and archive member with
# SOURCE_DATE_EPOCH when it is set, so two builds of the same commit give the same bytes: unless the caller
# chose a time, it is the time of the last commit, and a source tree without git falls back to a fixed date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C "${CPACK_ORVESSA_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status
    ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    set(commit_time 1765756800)  # 2025-12-15 00:00 UTC
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
