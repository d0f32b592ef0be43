// Lines of a hookclient script: TYPE<TAB>arg<TAB>arg... with the escapes
// \t \n \r \\ inside a field, and a field that is exactly \0 standing for a
// null argument. A backslash before any other character is kept as it is.
#pragma once
#include <string>
#include <vector>

#include "hooks/client/request.h"

namespace hookclient {

struct ScriptLine {
    std::string type;
    std::vector<Arg> args;
};

// False with `error` set when the line cannot be sent (a null type).
// The caller skips empty lines; a trailing CR is dropped here.
bool parseScriptLine(const std::string &line, ScriptLine *out, std::string *error);

// A reply as one output line: \ CR LF and TAB written as \\ \r \n \t.
std::string escapeReply(const std::string &reply);

}  // namespace hookclient
