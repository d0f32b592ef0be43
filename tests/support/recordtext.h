// What the recording tests compare against: a pinned wall clock and text
// with plain line feeds.
#pragma once
#include <ctime>
#include <string>

namespace testsupport {

// Tue Mar 06 09:05:07 2012, local time.
std::time_t fixedTime();

// "\r\n" -> "\n".
std::string lf(const std::string &text);

}  // namespace testsupport
