/*
 * Reads files with C stdio in binary mode, using 64-bit seeks so that files over 2 GB work.
 * readAll is readFrom starting at offset 0.
 */
#include "host/readall.h"

#include <cstdio>

namespace host {

std::string readAll(const std::string &path) {
    long long size = 0;
    return readFrom(path, 0, size);
}

std::string readFrom(const std::string &path, long long offset, long long &size) {
    std::string data;
    size = 0;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    if (_fseeki64(f, 0, SEEK_END) == 0) size = _ftelli64(f);
    // An offset beyond the end, for example when the file has shrunk, returns "" while `size`
    // still reports the current length.
    if (offset > size || _fseeki64(f, offset, SEEK_SET) != 0) {
        std::fclose(f);
        return data;
    }
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.append(chunk, n);
    std::fclose(f);
    return data;
}

}  // namespace host
