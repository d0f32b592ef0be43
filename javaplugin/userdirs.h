// The user's folders where the Java Plug-ins keep their property files.
#pragma once
#include <string>

// The profile Java directory, "<profiles folder>\<user>\.java\", or, when
// the profiles folder cannot be had from userenv.dll (logged),
// "<Windows folder>\Profiles\<user>\.java\". Never empty; whether it exists
// is not checked. userenv.dll stays loaded until releaseUserenv().
std::string findProfileJavaDir();

// The current user's application-data folder, not created when missing;
// false when the platform gives none.
bool findAppDataFolder(std::string &folder);

// "<application data>\Sun\Java\Deployment\"; empty when there is no
// application-data folder. Whether it exists is not checked.
std::string findDeploymentDir();

// Releases userenv.dll and forgets its entry point; the next
// findProfileJavaDir loads it afresh.
void releaseUserenv();
