// The methods of Actions.java from code.jc: the section markers open and
// close init, action and end; code lines are indented into them; tagged
// lines become calls of qw.message.
#include <cstring>
#include <string>

#include "codegen/codegen.h"
#include "sink/codeformat.h"
#include "sink/sections.h"

namespace codegen {
namespace {

// Longest piece of code.jc taken by one read.
constexpr size_t kCodePiece = 2046;

using codeformat::kMessageTag;
using codeformat::methodName;

bool startsWith(const char *text, size_t length, const char *prefix) {
    size_t n = std::strlen(prefix);
    return length >= n && std::memcmp(text, prefix, n) == 0;
}

// Whether a code line holds "public int" (a part's header), or else
// "//end of " or "// Public function" (the end and comment of a part). One
// pass over the line looks at each "p" and "/" it holds.
enum LineKind { kPlainLine, kHeaderLine, kBorderLine };

LineKind lineKind(const char *text, size_t length) {
    using codeformat::kPartComment;
    using codeformat::kPartEnd;
    using codeformat::kPartHeader;
    bool border = false;
    const char *end = text + length;
    for (const char *p = findEitherByte(text, length, 'p', '/'); p; p = findEitherByte(p + 1, end - p - 1, 'p', '/')) {
        size_t left = end - p;
        if (*p == 'p') {
            if (left >= sizeof kPartHeader - 1 && std::memcmp(p, kPartHeader, sizeof kPartHeader - 1) == 0) {
                return kHeaderLine;
            }
        } else if ((left >= sizeof kPartEnd - 1 && std::memcmp(p, kPartEnd, sizeof kPartEnd - 1) == 0) ||
                   (left >= sizeof kPartComment - 1 && std::memcmp(p, kPartComment, sizeof kPartComment - 1) == 0)) {
            border = true;
        }
    }
    return border ? kBorderLine : kPlainLine;
}

class CodeAssembler {
public:
    explicit CodeAssembler(ScriptWriter &out) : out_(out) {}

    void run(PieceReader &in) {
        const char *data;
        size_t length;
        while (in.next(kCodePiece, &data, &length)) codePiece(in, data, length);
        // A missing end marker of the last section.
        if (currentSection_ != 0 || methodOpen_) {
            closeMethod();
            currentSection_ = 0;
        }
        emitMethods(4);
    }

private:
    void codePiece(PieceReader &in, const char *data, size_t length) {
        if (startsWith(data, length, codeformat::kMarkerPrefix)) {
            markerLine(codeformat::parseMarkerLine(data, length));
            return;
        }
        // Outside every section code never reaches the script.
        if (currentSection_ == 0) return;
        bool whole = data[length - 1] == '\n';
        bool tagged = startsWith(data, length, kMessageTag);
        size_t tag = tagged ? sizeof kMessageTag - 1 : 0;
        if (!whole) {
            overlongLine(in, data + tag, length - tag, tagged);
        } else if (tagged) {
            out_.put("        qw.message(\"");
            out_.put(data + tag, length - tag - 1);
            out_.put("\");\n");
        } else {
            LineKind kind = lineKind(data, length);
            bool header = kind == kHeaderLine;
            if (kind != kPlainLine) {
                // Headers and ends of the parts of a split method.
                out_.putRaw("    ", 4);
                if (header) ++publicCount_;
            } else {
                out_.putRaw("        ", 8);
            }
            // A piece holds no line end but its last character.
            out_.putLine(data, length);
        }
    }

    // A line longer than one piece: indented once at its start, then copied
    // piece by piece up to its line end (or the end of the file).
    void overlongLine(PieceReader &in, const char *first, size_t length, bool tagged) {
        out_.put(tagged ? "        qw.message(\"" : "        ");
        out_.put(first, length);
        const char *data;
        size_t n;
        while (in.next(kCodePiece, &data, &n)) {
            if (data[n - 1] != '\n') {
                out_.put(data, n);
                continue;
            }
            out_.put(data, n - 1);
            break;
        }
        out_.put(tagged ? "\");\n" : "\n");
    }

    // A section begin opens its method (writing the ones before it that
    // are missing); a section end closes the open method; any other marker
    // line leaves code outside every section until the next begin.
    void markerLine(const codeformat::MarkerLine &marker) {
        switch (marker.kind) {
        case codeformat::MarkerKind::Begin:
            if (currentSection_ > 0 && marker.section != currentSection_) closeMethod();
            emitMethods(marker.section);
            currentSection_ = marker.section;
            // A section whose method was written and closed before: its code
            // goes into a method of its own rather than between two methods.
            if (currentSection_ > 0 && !methodOpen_) openResumedMethod(currentSection_);
            return;
        case codeformat::MarkerKind::End:
            closeMethod();
            currentSection_ = 0;
            return;
        case codeformat::MarkerKind::Other:
            currentSection_ = 0;
            return;
        }
    }

    // Writes each method up to r not written yet: r itself stays open for
    // the code that follows, the ones before it are written empty.
    void emitMethods(int r) {
        for (int i = 1; i <= r && i <= 3; ++i) {
            if (emitted_[i]) continue;
            const char *name = methodName(i);
            out_.format("    // Public function : %s \n    public int %s() throws Throwable {\n", name, name);
            if (i == r) {
                out_.put("        \n");
                methodOpen_ = true;
                openName_ = name;
            } else {
                out_.format("        return 0;\n    }//end of %s\n\n", name);
            }
            emitted_[i] = true;
            publicCount_ = 0;
        }
    }

    void openResumedMethod(int index) {
        std::string name = std::string(methodName(index)) + "_resumed" + std::to_string(++resumed_[index]);
        out_.format("    // Public function : %s \n    public int %s() throws Throwable {\n        \n", name.c_str(),
                    name.c_str());
        methodOpen_ = true;
        openName_ = name;
        publicCount_ = 0;
    }

    // Ends the open method; the end comment names its last part. With no
    // method open there is nothing to end.
    void closeMethod() {
        if (!methodOpen_) return;
        out_.put("        \n        return 0;\n    }");
        if (publicCount_ == 0) out_.format("//end of %s", openName_.c_str());
        else out_.format("//end of %s%d", openName_.c_str(), publicCount_);
        out_.put("\n\n");
        methodOpen_ = false;
    }

    ScriptWriter &out_;
    bool emitted_[4] = {};
    int currentSection_ = 0;
    int publicCount_ = 0;
    bool methodOpen_ = false;
    std::string openName_;
    int resumed_[4] = {};  // resumed methods written, per method
};

}  // namespace

void writeCodeSection(ScriptWriter &out, std::string *failure) {
    std::FILE *code = openReadSection("CODE", failure);
    useBinaryMode(code);
    {
        PieceReader in(code);
        CodeAssembler(out).run(in);
        noteReadFailure(in, "CODE", failure);
    }
    closeSection("CODE");
}

}  // namespace codegen
