// Actions.java: header, imports, the class with its methods, the variables
// and the callbacks, streamed from the section files.
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "codegen/codegen.h"
#include "core/state.h"
#include "sink/sections.h"
#include "win/longpath.h"

namespace codegen {
namespace {

// Longest piece of imports.jc and vars.jc taken by one read.
constexpr size_t kListPiece = 254;

void copySection(ScriptWriter &out, const char *section, std::string *failure) {
    std::FILE *stream = openReadSection(section, failure);
    useBinaryMode(stream);
    {
        PieceReader in(stream);
        const char *data;
        size_t length;
        while (in.next(kListPiece, &data, &length)) out.put(data, length);
        noteReadFailure(in, section, failure);
    }
    closeSection(section);
}

}  // namespace

std::FILE *openReadSection(const char *section, std::string *failure) {
    std::FILE *stream = openSection(section, "rt");
    // A section file that is not there counts as empty.
    std::string error = sectionOpenError(section);
    if (!stream && !error.empty() && error != std::strerror(ENOENT) && failure->empty()) {
        *failure = sectionFileName(section) + " cannot be read (" + error + ")";
    }
    return stream;
}

void noteReadFailure(const PieceReader &in, const char *section, std::string *failure) {
    if (in.failed() && failure->empty()) *failure = sectionFileName(section) + " cannot be read whole";
}

std::string assembleScript() {
    const PluginState &s = pluginState();
    if (!s.outputDir.set || s.outputDir.text.empty()) return {};
    if (!openSection("SCRIPT", "w")) return "Actions.java cannot be created (" + sectionOpenError("SCRIPT") + ")";
    std::string failure;
    bool written = false;
    {
        ScriptWriter out("SCRIPT");
        writeHeader(out);
        copySection(out, "IMPORTS", &failure);
        out.put("\n");
        out.format("public class %s\n{\n\n", "Actions");
        writeCodeSection(out, &failure);
        out.put("    // Variable section\n");
        copySection(out, "VARS", &failure);
        writeCallbackSection(out, &failure);
        out.put("\n}\n\n\n");
        out.flush();
        written = !out.failed();
    }
    closeSection("SCRIPT");
    if (!written) {
        // Half a script is not left where the host takes it for a whole one.
        DeleteFileA(win::longPathForm(outputPath("Actions.java")).c_str());
        return "Actions.java cannot be written whole (" + sectionLoss("SCRIPT") + ")";
    }
    return failure;
}

}  // namespace codegen
