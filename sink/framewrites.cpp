/*
 * Gathers each section's text in reusable parts keyed by section name, then writes each part in
 * one call and reports what was lost. parts_ never shrinks; used_ counts the parts in use for the
 * current message.
 */
#include "sink/framewrites.h"

#include <cstring>

#include "sink/sections.h"

void FrameWrites::add(const char *section, const char *text, size_t length) {
    appendStoredText(partOf(section), text, length);
}

void FrameWrites::add(const char *section, const char *text) { add(section, text, std::strlen(text)); }

std::string FrameWrites::store() {
    std::string failed;
    for (size_t i = 0; i < used_; ++i) {
        Part &p = parts_[i];
        // A failed section's loss is recorded and the remaining sections are still written.
        if (writeSectionBytes(p.section.c_str(), p.stored.data(), p.stored.size()) == kSectionWriteFailed) {
            if (!failed.empty()) failed += "; ";
            failed += sectionLoss(p.section.c_str());
        }
    }
    clear();
    return failed;
}

void FrameWrites::clear() {
    for (size_t i = 0; i < used_; ++i) parts_[i].stored.clear();
    used_ = 0;
}

std::string &FrameWrites::partOf(const char *section) {
    for (size_t i = 0; i < used_; ++i) {
        if (parts_[i].section == section) return parts_[i].stored;
    }
    // A new section reuses a spare part left from an earlier message before the vector grows.
    if (used_ == parts_.size()) parts_.emplace_back();
    Part &p = parts_[used_++];
    p.section = section;
    p.stored.clear();
    return p.stored;
}
