// The callback classes of callbacks.jc, indented by their braces.
#include <cstring>
#include <string>

#include "codegen/codegen.h"
#include "sink/sections.h"

namespace codegen {
namespace {

// Longest piece of callbacks.jc taken by the read of a line.
constexpr size_t kCallbackPiece = 2047;
constexpr size_t kMaxIndent = 127;

void indent(ScriptWriter &out, size_t n) {
    static const std::string spaces(kMaxIndent, ' ');
    out.put(spaces.data(), n < kMaxIndent ? n : kMaxIndent);
}

bool opensBlock(const char *line, size_t length) {
    return line[0] == '{' || (length >= 2 && line[length - 2] == '{');
}

}  // namespace

void writeCallbackSection(ScriptWriter &out, std::string *failure) {
    std::FILE *callbacks = openReadSection("CALLBACK", failure);
    useBinaryMode(callbacks);
    {
        PieceReader in(callbacks);
        size_t n = 0;
        bool first = true;
        const char *data;
        size_t length;
        while (in.next(kCallbackPiece, &data, &length)) {
            if (first) {
                out.put("// ......................................................................\n"
                        "// Callback Section:\n\n");
                first = false;
            }
            if (data[length - 1] != '\n') {
                // A line longer than one piece: the rest of the file follows
                // as it stands.
                indent(out, n);
                out.put(data, length);
                while (in.next(kCallbackPiece, &data, &length)) out.put(data, length);
                break;
            }
            if (data[0] == '}' && n >= 4) n -= 4;
            indent(out, n);
            out.put(data, length);
            if (opensBlock(data, length)) n += 4;
        }
        noteReadFailure(in, "CALLBACK", failure);
    }
    closeSection("CALLBACK");
}

}  // namespace codegen
