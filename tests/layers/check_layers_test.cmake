# cmake -DSOURCE_DIR=<top> -DWORK_DIR=<scratch> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.20)

# file | its include line | whether the check accepts it
set(cases
  "sink/a.cpp|#include \"core/state.h\"|pass"
  "launch/a.cpp|#include \"javaplugin/configure.h\"|pass"
  "plugin/a.cpp|#include \"launch/recording.h\"|pass"
  "win/a.cpp|#include \"companion/jvenvkit.h\"|pass"
  "tests/sink/a.cpp|#include \"plugin/exports.h\"|pass"
  "sink/a.cpp|#include \"a.h\"|pass"
  "sink/a.cpp|#include \"plugin/exports.h\"|fail"
  "core/a.h|#include \"settings/recorder.h\"|fail"
  "win/a.cpp|#include \"core/state.h\"|fail"
  "companion/a.h|#include \"win/env.h\"|fail"
  "codegen/a.cpp|#include \"javaplugin/configure.h\"|fail"
  "dialog/a.cpp|#include \"launch/recording.h\"|fail"
  "javaplugin/a.cpp|#  include \"launch/launchenv.h\"|fail"
  "suite/logsrv32/a.cpp|#include \"sink/log.h\"|fail")

set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(tree ${WORK_DIR}/case${n})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "// a case of the layer check\n${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/cmake/check_layers.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(got pass)
  else()
    set(got fail)
    if(NOT err MATCHES "${file} includes")
      list(APPEND failures "${file}: ${include}: the failure does not name the include: ${err}")
    endif()
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND failures "${file}: ${include}: expected ${expected}, got ${got}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${SOURCE_DIR}/cmake/check_layers.cmake
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  list(APPEND failures "this tree: ${err}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message("layer check: all cases as expected")
