// What one message of the hooks writes: a text per section, collected while
// the message is handled and stored with one write per section at its end,
// so that a file never holds part of a message and a marker lands before or
// after it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class FrameWrites {
public:
    // Text with "\n" line ends for `section` (any name: a section the table
    // does not know is dropped when stored).
    void add(const char *section, const char *text, size_t length);
    void add(const char *section, const char *text);
    void add(const char *section, const std::string &text) { add(section, text.data(), text.size()); }

    // Writes each section's text and forgets it: "" when every write went
    // well, else what the failed sections lost (sectionLoss), joined by
    // "; ".
    std::string store();
    // Forgets what was added; the buffers are kept for the next message.
    void clear();

private:
    struct Part {
        std::string section;
        std::string stored;  // line ends as the file stores them
    };
    std::string &partOf(const char *section);

    std::vector<Part> parts_;
    size_t used_ = 0;
};
