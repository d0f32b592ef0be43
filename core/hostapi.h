// The host's side of the plug-in interface: the record and the numbers the
// host passes through the exported functions (plugin/exports.h).
#pragma once
#include <stdint.h>

extern "C" {

// The start-recording record: four texts, then four 32-bit integers.
struct StartRecInfo {
    char *application;
    char *workingDir;
    char *url;
    char *parameters;
    int32_t vendorType;
    int32_t vuserKind;
    int32_t autType;
    int32_t vendorClasses;
};

typedef int (*ProgressCallback)(int context, const char *text);

}  // extern "C"

// Identifiers of Inspector_SetOption.
enum OptionId {
    OPT_OUTPUT_DIR = 0,
    OPT_SCRIPT_CONFIG_FILE = 13,
    OPT_LOG_NAME = 14,
    OPT_START_REC_INFO = 15,
    OPT_APPLICATION = 38,
    OPT_PARAMETERS = 39,
    OPT_WORKING_DIR = 40,
    OPT_AUT_TYPE = 41,
    OPT_URL = 42,
    OPT_VENDOR_TYPE = 43,
    OPT_VENDOR_CLASSES = 44,
    OPT_VUSER_KIND = 45,
};

// Identifiers of Inspector_GetOption.
enum InfoId {
    INFO_DESCRIPTION = 1,
    INFO_MAJOR_VERSION = 2,
    INFO_MINOR_VERSION = 3,
    INFO_BUILD_NUMBER = 4,
    INFO_LAST_ERROR = 6,
    INFO_ZERO_NINE = 9,   // answered with the integer 0
    INFO_ZERO_TEN = 10,   // answered with the integer 0
};

// The application types of the start-recording record (autType), in the
// order of the page's list.
enum AppType {
    AppJavaApplet = 0,
    AppJavaApplication = 1,
    AppIExplore = 2,
    AppNetscape = 3,
    AppExecutable = 4,
    AppListener = 5,
};
constexpr int kAppTypeCount = 6;

inline bool isJavaAppType(int type) { return type == AppJavaApplet || type == AppJavaApplication; }
inline bool isBrowserAppType(int type) { return type >= AppIExplore && type <= AppExecutable; }

// The kind of virtual user the host records for (Inspector_SetVuserType).
enum VuserKind {
    VuserJava = 1,
    VuserRmi = 2,
    VuserJacada = 3,
};

// The kinds of Inspector_WriteMarker.
enum MarkerKind {
    MarkerComment = 0,
    MarkerSectionBegin = 1,
    MarkerSectionEnd = 2,
    MarkerTransactionStart = 3,
    MarkerTransactionEnd = 4,
    MarkerRefused = 5,
    MarkerRendezvous = 6,
    // Two kinds that are accepted (result 0) and ignored: nothing is
    // written and the think-time clock goes on.
    MarkerIgnored = 7,
    MarkerIgnoredToo = 8,
};
