# Writes OUTPUT: the program's version and the commit of SOURCE_DIR it is
# built from ("unknown" outside a git checkout). Run at every build; the file
# is rewritten only when its text changes, so an unchanged commit rebuilds
# nothing.
set(commit unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND head MATCHES "^[0-9a-f]+$")
    set(commit ${head})
  endif()
endif()
set(text "// Written by cmake/build_version.cmake at build time.\n#pragma once\n#define TAVIK_VERSION \"${VERSION}\"\n#define TAVIK_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" before)
endif()
if(NOT "${before}" STREQUAL "${text}")
  file(WRITE "${OUTPUT}" "${text}")
endif()
