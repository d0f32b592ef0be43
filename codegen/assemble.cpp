// Actions.java: header, imports, the class with its methods, the variables
// and the callbacks, streamed from the section files.
#include "codegen/codegen.h"
#include "core/state.h"
#include "sink/sections.h"

namespace codegen {
namespace {

// Longest piece of imports.jc and vars.jc taken by one read.
constexpr size_t kListPiece = 254;

void copySection(ScriptWriter &out, const char *section) {
    std::FILE *stream = openSection(section, "rt");
    useBinaryMode(stream);
    {
        PieceReader in(stream);
        const char *data;
        size_t length;
        while (in.next(kListPiece, &data, &length)) out.put(data, length);
    }
    closeSection(section);
}

}  // namespace

void assembleScript() {
    const PluginState &s = pluginState();
    if (!s.outputDir.set || s.outputDir.text.empty()) return;
    std::FILE *script = openSection("SCRIPT", "w");
    if (!script) return;
    useBinaryMode(script);
    {
        ScriptWriter out(script);
        writeHeader(out);
        copySection(out, "IMPORTS");
        out.put("\n");
        out.format("public class %s\n{\n\n", "Actions");
        writeCodeSection(out);
        out.put("    // Variable section\n");
        copySection(out, "VARS");
        writeCallbackSection(out);
        out.put("\n}\n\n\n");
    }
    closeSection("SCRIPT");
}

}  // namespace codegen
