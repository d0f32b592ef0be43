// The lines of code.jc that are not recorded code: the section markers, the
// borders of the parts of a split method, the tagged message lines. The
// handler and the markers write them with these functions; the script's
// assembly reads them back with the rest of this file.
#pragma once
#include <cstddef>
#include <string>

namespace codeformat {

// The host's sections and the methods of the script, by index 1, 2, 3
// (0: none).
constexpr int kSectionCount = 3;
// "init", "action", "end"; "" for any other index.
const char *methodName(int index);
// The index whose host section ("vuser_init", "Actions", "vuser_end") is
// exactly `section`, else 0.
int sectionIndexOfName(const char *section);

// Section markers: "::RECORDER::BEGIN::SECTION::<section>\n" and
// "::RECORDER::END::SECTION::<section>\n".
constexpr char kMarkerPrefix[] = "::RECORDER::";
constexpr char kBeginPrefix[] = "::RECORDER::BEGIN::SECTION::";
constexpr char kEndPrefix[] = "::RECORDER::END::SECTION::";
std::string sectionBeginLine(const char *section);
std::string sectionEndLine(const char *section);

// A line that begins with kMarkerPrefix, read back.
enum class MarkerKind { Begin, End, Other };
struct MarkerLine {
    MarkerKind kind = MarkerKind::Other;
    // The host section named after the prefix: the first of "vuser_init",
    // "Actions", "vuser_end" that the name contains; 0 when none does.
    int section = 0;
};
MarkerLine parseMarkerLine(const char *line, size_t length);

// A split method: part n of `base` ends by returning part n + 1... written
// as four lines: the return of the next part, the end of this part (named
// `base` for n == 1, else base + (n - 1)), the comment and the header of
// the next part base + n.
std::string methodSplitLines(const std::string &base, int n);
// What marks those lines when they are read back: a part's header holds
// kPartHeader; its end and its comment hold kPartEnd or kPartComment.
constexpr char kPartHeader[] = "public int";
constexpr char kPartEnd[] = "//end of ";
constexpr char kPartComment[] = "// Public function";

// A line the hooks tag as a message to the script's log: the rest of the
// line is the message text.
constexpr char kMessageTag[] = "QW-MSG-TAG:";

}  // namespace codeformat
