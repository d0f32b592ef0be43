// The settings that the launch and the Java Plug-in configuration read at
// the start of a recording (none of them is cached).
#pragma once

// Whether `key` of the section "Recorder" of the suite's jprops.ini (read
// with 64 characters, default `def`) is exactly "1".
bool recorderSettingIsOne(const char *key, const char *def = "0");

// "UseLocalVendorClasses" of the section "Recorder": anything but "0"
// (default "1").
bool useLocalVendorClassesSetting();

// `key` of the host settings file's "JavaVM:Options" as an integer: its
// first 9 characters converted like atoi (0 when missing or not a number).
int hostSettingInteger(const char *key);
