// The options of "mivhost record".
#pragma once
#include <string>
#include <vector>

namespace host {

// A marker given on the command line: written once `after` recorded items
// have arrived (0: as soon as the recording runs).
struct PlannedMarker {
    int after = 0;
    int kind = 0;      // Inspector_WriteMarker's kind
    std::string text;
};

enum class StopOn { ApplicationExit, Enter };

struct RecordOptions {
    int autType = -1;
    std::string application, workingDir, url, parameters;
    std::string outputDir;
    std::string logName = "recording";
    std::string scriptConfigFile;  // empty: none
    std::string vuserType;         // empty: not set
    bool haveVmParams = false;
    std::string vmParams;
    std::string section = "Actions";
    std::vector<PlannedMarker> markers;
    StopOn stopOn = StopOn::ApplicationExit;
    int timeoutSeconds = 120;
    bool printScript = false;
    bool keepApplication = false;
    bool hooksAgent = true;  // --no-hooks-agent: false
};

// Reads the arguments after the command's name. False with a message in
// `error` for an unknown option, a missing value or a value out of range.
bool parseRecordOptions(int argc, char **argv, RecordOptions &out, std::string &error);

// "3", "start" ... as a marker kind; -1 when the name is unknown.
int markerKind(const std::string &name);
// The application type of a name ("application", "5", ...); -1 when unknown.
int applicationType(const std::string &name);

extern const char kRecordSynopsis[];
extern const char kRecordDetails[];

}  // namespace host
