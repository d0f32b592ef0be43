/*
 * Builds the record as one block: the StartRecInfo followed by its four NUL-ended texts, with the
 * record's pointers aimed into the same block.
 */
#include "dialog/record.h"

#include <windows.h>

#include <cstring>

namespace dialog {

StartRecInfo *createRecord(const StartRecCopy &values) {
    const std::string *texts[] = {&values.application, &values.workingDir, &values.url, &values.parameters};
    size_t size = sizeof(StartRecInfo);
    // With the application "a.exe" and three empty texts, this comes to sizeof(StartRecInfo) + 6 +
    // 1 + 1 + 1 bytes.
    for (const std::string *text : texts) size += text->size() + 1;
    void *block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    if (!block) return nullptr;

    StartRecInfo *record = static_cast<StartRecInfo *>(block);
    char *next = static_cast<char *>(block) + sizeof(StartRecInfo);
    char **fields[] = {&record->application, &record->workingDir, &record->url, &record->parameters};
    // Copies each text with its NUL. The order of `texts` and `fields` must stay matched, or
    // pointers would land on the wrong text.
    for (int i = 0; i < 4; ++i) {
        std::memcpy(next, texts[i]->c_str(), texts[i]->size() + 1);
        *fields[i] = next;
        next += texts[i]->size() + 1;
    }
    record->vendorType = values.vendorType;
    record->vuserKind = values.vuserKind;
    record->autType = values.autType;
    record->vendorClasses = values.vendorClasses;
    return record;
}

}  // namespace dialog
