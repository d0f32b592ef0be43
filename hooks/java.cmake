# The Java parts of hooks/ (recording hooks and sample application), built
# with the machine's JDK. Without a JDK they are skipped with a note.
find_program(MIV_JAVAC javac)
find_program(MIV_JAR jar)
find_program(MIV_JAVA java)
if(MIV_JAVAC AND MIV_JAR AND MIV_JAVA)
  # Seen by the tests too (tests/e2e).
  set(MIV_HAVE_JAVA ON CACHE INTERNAL "")
  # java.exe for Wine: a link to the machine's java, for a PATH under Wine.
  get_filename_component(_java_real "${MIV_JAVA}" REALPATH)
  set(MIV_JAVA_BIN_DIR ${CMAKE_BINARY_DIR}/javabin CACHE INTERNAL "")
  file(MAKE_DIRECTORY ${MIV_JAVA_BIN_DIR})
  file(CREATE_LINK "${_java_real}" "${MIV_JAVA_BIN_DIR}/java.exe" SYMBOLIC)
else()
  set(MIV_HAVE_JAVA OFF CACHE INTERNAL "")
  message(STATUS "No JDK (javac, jar, java): the recording hooks and the sample are not built")
endif()

# Every Java compile shows its warnings and fails on them.
set(MIV_JAVAC_FLAGS -Xlint:all,-options -Werror -encoding UTF-8 CACHE INTERNAL "")

# miv_java_jar(target JAR path SOURCES ... [MANIFEST file] [JAVAC_FLAGS ...]
#              [UNPACK jar...] [DEPENDS ...]): compiles the sources into a jar
# at `path`; the classes of the UNPACK jars go into it too (without their
# manifests and module descriptors).
function(miv_java_jar target)
  cmake_parse_arguments(J "" "JAR;MANIFEST" "SOURCES;JAVAC_FLAGS;UNPACK;DEPENDS" ${ARGN})
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${target}-classes)
  get_filename_component(jar_dir ${J_JAR} DIRECTORY)
  if(J_MANIFEST)
    set(jar_cmd ${MIV_JAR} cfm ${J_JAR} ${J_MANIFEST} -C ${classes} .)
  else()
    set(jar_cmd ${MIV_JAR} cf ${J_JAR} -C ${classes} .)
  endif()
  set(unpack_cmds)
  foreach(j ${J_UNPACK})
    list(APPEND unpack_cmds COMMAND ${CMAKE_COMMAND} -E chdir ${classes} ${CMAKE_COMMAND} -E tar xf ${j})
  endforeach()
  if(J_UNPACK)
    list(APPEND unpack_cmds COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}/META-INF ${classes}/module-info.class)
  endif()
  add_custom_command(OUTPUT ${J_JAR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${jar_dir}
    ${unpack_cmds}
    COMMAND ${MIV_JAVAC} ${MIV_JAVAC_FLAGS} ${J_JAVAC_FLAGS} -d ${classes} ${J_SOURCES}
    COMMAND ${jar_cmd}
    DEPENDS ${J_SOURCES} ${J_MANIFEST} ${J_UNPACK} ${J_DEPENDS}
    COMMENT "Java: ${J_JAR}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${J_JAR})
endfunction()
