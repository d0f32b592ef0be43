// The version named in what `java -version` prints.
#pragma once
#include <string>

namespace jvenvkit {

// The text between the double quotes after the first "version " (as in
// `java version "1.5.0_06"`); without quotes, the word after it. Empty when
// the output names no version.
std::string versionFromBanner(const std::string &output);

}  // namespace jvenvkit
