/*
 * Finds the first "version " in the output and takes either the quoted text after it or the next
 * word that ends at a blank.
 */
#include "suite/jvenvkit/versiontext.h"

namespace jvenvkit {

std::string versionFromBanner(const std::string &output) {
    size_t at = output.find("version ");
    if (at == std::string::npos) return {};
    // 8 is the length of "version ", and extra spaces are skipped: `version  1.6 x` gives "1.6".
    // An opening quote that is never closed gives empty.
    size_t pos = at + 8;
    while (pos < output.size() && output[pos] == ' ') ++pos;
    if (pos < output.size() && output[pos] == '"') {
        size_t close = output.find('"', pos + 1);
        if (close == std::string::npos) return {};
        return output.substr(pos + 1, close - pos - 1);
    }
    size_t end = output.find_first_of(" \t\r\n", pos);
    return output.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

}  // namespace jvenvkit
