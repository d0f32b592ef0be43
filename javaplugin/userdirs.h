// The user's folders where the Java Plug-ins keep their property files.
#pragma once
#include <string>

// The profile Java directory, "<profiles folder>\<user>\.java\", or, when
// the profiles folder cannot be had from userenv.dll (logged),
// "<Windows folder>\Profiles\<user>\.java\". Never empty; whether it exists
// is not checked. userenv.dll stays loaded until release_userenv().
std::string find_profile_java_dir();

// The current user's application-data folder, not created when missing;
// false when the platform gives none.
bool find_app_data_folder(std::string &folder);

// "<application data>\Sun\Java\Deployment\"; empty when there is no
// application-data folder. Whether it exists is not checked.
std::string find_deployment_dir();

// Releases userenv.dll and forgets its entry point; the next
// find_profile_java_dir loads it afresh.
void release_userenv();
