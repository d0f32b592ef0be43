// The suite's recording hooks on the recorded VM without the user naming
// them: mivhost record adds -javaagent:<classes>/qwhooks.jar to the VM
// parameters unless they already name an agent or --no-hooks-agent is given.
#pragma once
#include <string>

namespace host {

// Whether the VM parameters already load a Java agent.
bool namesJavaAgent(const std::string &vmParams);

// The option that loads the hooks' jar (a path of the system the VM runs on:
// under Wine the host system's path of the suite's classes folder), quoted
// when the path holds a blank; empty when the classes folder is unknown.
std::string hooksAgentOption();

}  // namespace host
