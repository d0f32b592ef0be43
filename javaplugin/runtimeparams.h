// The parameter texts that the Java Plug-ins give their VM: the registry
// value "Java Runtime Parameters" and the property "javaplugin.jre.params".
#pragma once
#include <string>

// Builds the parameters for a recording: "-classic " first (Java Plug-in
// 1.3 and later, host setting Java_Classic 1, and no "-classic" in
// userParams or previous), then `previous` and a blank when it is not empty,
// then `userParams` and a blank, then `option` unless `previous` holds it
// already, then " -Xrunjvmtap" unless `userParams` holds that. A `previous`
// with "-Xrunjvmtap" (left by an interrupted recording) is cleaned in place
// with removeAgentTokens first. With `record`, the cleaned previous text
// (none when empty) becomes savedRuntimeParams.
std::string mergeRuntimeParams(const std::string &userParams, std::string &previous, const std::string &option,
                                 bool record);

// The blank-separated tokens of `text` without those that contain
// "-Xrunjvmtap": the text's first token, when kept, followed by a blank,
// every later kept one after a blank ("a b c" gives "a  b c", "-Xrunjvmtap
// b" gives " b"); " " when none is kept.
std::string removeAgentTokens(const std::string &text);
