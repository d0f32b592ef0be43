# cmake -DSOURCE_DIR=<top> [-DREPORT=ON] -P check_layers.cmake
#
# The plug-in's folders form layers: a folder includes headers of its own
# and of the folders listed for it below, never of a higher folder nor of a
# sibling on its own layer, so that the folders cannot form a cycle. Fails
# on the first such include (every one is listed). With REPORT, prints the
# folder graph instead: one line per pair of folders, with the number of
# includes from the first into the second.
#
cmake_minimum_required(VERSION 3.20)

# Bottom to top:
set(allowed_companion "")
set(allowed_win        companion)
set(allowed_core       win companion)
set(allowed_settings   core win companion)
set(allowed_sink       settings core win companion)
set(allowed_codegen    sink settings core win companion)
set(allowed_javaplugin sink settings core win companion)
set(allowed_launch     codegen javaplugin sink settings core win companion)
set(allowed_dialog     codegen javaplugin sink settings core win companion)
set(allowed_plugin     launch dialog codegen javaplugin sink settings core win companion)
# The suite's own libraries and the hooks stand beside the plug-in: they use
# the companion declarations and the Win32 helpers only.
set(allowed_suite      win companion)
set(allowed_hooks      suite win companion)
set(layered companion win core settings sink codegen javaplugin launch dialog plugin suite hooks)
# host/, tests/ and bench/ sit on top and may include any folder.
set(folders ${layered} host tests bench)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(pairs "")
set(faults "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp
       ${SOURCE_DIR}/${folder}/*.c ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.rc)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL folder OR NOT target IN_LIST folders)
        continue()
      endif()
      list(APPEND pairs "${folder} -> ${target}")
      if(folder IN_LIST layered AND NOT target IN_LIST allowed_${folder})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        list(APPEND faults "${file} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(REPORT)
  list(SORT pairs)
  set(seen "")
  foreach(pair IN LISTS pairs)
    if(pair IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${pair}")
    set(count 0)
    foreach(other IN LISTS pairs)
      if(other STREQUAL pair)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    message("${count}\t${pair}")
  endforeach()
  foreach(fault IN LISTS faults)
    message("upward: ${fault}")
  endforeach()
  return()
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A folder includes a header of a folder above it or beside it:\n  ${text}")
endif()
