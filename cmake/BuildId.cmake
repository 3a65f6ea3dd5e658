# Writes the build's identity (RunIdentity::Build) into OUT, run at every build: the commit the
# sources are at and, when they differ from it, a hash of the difference, so a record made by
# one build is told apart from another's. The file is rewritten only when the identity changes.
#   cmake -DSOURCE_DIR=... -DOUT=... -P BuildId.cmake
set(id "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
                  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE head
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0)
    set(id "${head}")
    # Only what is compiled: the sources and the build's own files (assets have their own hash).
    execute_process(COMMAND "${GIT_EXECUTABLE}" diff HEAD -- src CMakeLists.txt cmake
                    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE diff ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" ls-files --others --exclude-standard -- src
                    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE untracked ERROR_QUIET)
    string(REPLACE "\n" ";" untracked_files "${untracked}")
    foreach(f IN LISTS untracked_files)
      if(f AND EXISTS "${SOURCE_DIR}/${f}")
        file(READ "${SOURCE_DIR}/${f}" content)
        string(APPEND diff "${f}\n${content}")
      endif()
    endforeach()
    if(NOT diff STREQUAL "")
      string(SHA256 changed "${diff}")
      string(SUBSTRING "${changed}" 0 12 changed)
      set(id "${id}+${changed}")
    endif()
  endif()
endif()
set(text "// Written by cmake/BuildId.cmake at every build.\nnamespace rr {\nconst char* BuildIdentityText() { return \"${id}\"; }\n}  // namespace rr\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
