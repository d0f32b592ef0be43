// The per-version property files of the older Java Plug-ins, in the profile
// Java directory ("properties" + the version without dots).
#pragma once
#include <string>

// For each registered Java Plug-in version (HKLM "Software\JavaSoft\Java
// Plug-in") with a JavaHome: when it has no property file yet and its
// javaw.exe exists, has utils.PluginPropsCreator of the suite make one
// (output in the output directory, "plugin<nodot>_<seconds>"); then gives a
// 1.3 version the classic VM. False when the versions are listed but the
// classes folder cannot be obtained (nothing done then).
bool createVersionPropertyFiles(const std::string &profileDir);

// Sets "javaplugin.jre.params=" of every "properties*" file of the profile
// Java directory to the merged parameters (mergeRuntimeParams with the
// file's present value, not recorded), each edit with its backup.
// `userParams` and `option` are the escaped texts.
void editVersionPropertyFiles(const std::string &profileDir, const std::string &userParams,
                                 const std::string &option);
