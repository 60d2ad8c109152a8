# Compiles one probe file with a target's include and define flags and checks
# the outcome: cmake -DCOMPILER=... -DFLAGS=<target>.flags -DPROBE=<file.cpp>
#   -DEXPECT=pass|fail [-DMATCH=<regex the compiler's complaint must show>]
#   [-DSAME_HEADER=<a header's path, passed to the probe>]
#   -P CheckFloor.cmake
foreach(v COMPILER FLAGS PROBE EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "CheckFloor: ${v} is not given")
  endif()
endforeach()
if(NOT EXISTS "${FLAGS}")
  message(FATAL_ERROR "CheckFloor: no flags file ${FLAGS}")
endif()
set(extra)
if(DEFINED SAME_HEADER)
  # The same header by a second spelling, for the probe to include again.
  list(APPEND extra "-DRINGFORGE_PROBE_SAME_HEADER=\"${SAME_HEADER}\"")
endif()
execute_process(
  COMMAND "${COMPILER}" -std=c++20 -fsyntax-only "@${FLAGS}" ${extra} "${PROBE}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
get_filename_component(name "${PROBE}" NAME)
if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} should compile with ${FLAGS} and does not:\n${out}${err}")
  endif()
elseif(EXPECT STREQUAL "fail")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name} compiled with ${FLAGS}; the build should refuse it")
  endif()
  if(DEFINED MATCH AND NOT "${out}${err}" MATCHES "${MATCH}")
    message(FATAL_ERROR "${name} failed, but not for the reason checked (${MATCH}):\n${out}${err}")
  endif()
else()
  message(FATAL_ERROR "CheckFloor: EXPECT is pass or fail, not ${EXPECT}")
endif()
message(STATUS "${name}: ${EXPECT} as expected")
