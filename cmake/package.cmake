# The release package (cpack, or scripts/package.sh): a ZIP named after the
# version that holds the suite folder's layout for the plug-in.
#   bin      mivjava.dll, the stand-in host, the suite's companion libraries
#            and sed.exe
#   classes  whatever the build puts into the suite's classes folder: the
#            hooks built by hooks/ and the .hooks files
#   samples  the sample application
#   dat, config  the suite's property file and host settings file
#   docs     the install page
get_property(suite_programs GLOBAL PROPERTY MIV_SUITE_PROGRAMS)
foreach(target mivjava mivhost ${suite_programs})
  install(FILES $<TARGET_FILE:${target}> DESTINATION bin)
endforeach()
# A recording that did not reach its stop may have left its jrecord files
# there (the properties and the secret).
install(DIRECTORY ${SUITE_DIR}/classes/ DESTINATION classes PATTERN "jrecord.*" EXCLUDE)
install(DIRECTORY ${SUITE_DIR}/samples/ DESTINATION samples OPTIONAL)
# Taken from the sources: the copies in the build's suite are the ones the
# tests and the demo change.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/suite/layout/dat/ DESTINATION dat)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/suite/layout/config/ DESTINATION config)
install(FILES ${CMAKE_SOURCE_DIR}/docs/install.md DESTINATION docs)

# The package takes what the build made; it builds nothing itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME mivjava)
set(CPACK_PACKAGE_VENDOR Quarrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME mivjava-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
