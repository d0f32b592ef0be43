// The streaming reader and writer of script assembly against the platform's
// own text mode: the same pieces as fgets, the same bytes as fputs, across
// block borders of the reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codegen/textio.h"
#include "tests/support/testsupport.h"

namespace {

// Some 3 MB of lines of 0 to 6,000 characters, with stored "\r\n" line
// ends, a few lone "\r" and "\n", and no line end at the very end.
std::string storedText() {
    std::string text;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    while (text.size() < 3 * 1024 * 1024) {
        size_t length = next() % 7 == 0 ? next() % 6000 : next() % 120;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + next() % 26);
        unsigned end = next() % 50;
        text += end == 0 ? "\r" : end == 1 ? "\n" : end == 2 ? "\r\r\n" : "\r\n";
    }
    text += "last line";
    return text;
}

std::vector<std::string> fgetsPieces(const std::string &path, size_t maxChars) {
    std::vector<std::string> pieces;
    std::FILE *f = std::fopen(path.c_str(), "rt");
    std::vector<char> buf(maxChars + 1);
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), f)) pieces.emplace_back(buf.data());
    std::fclose(f);
    return pieces;
}

std::vector<std::string> readerPieces(const std::string &path, size_t maxChars) {
    std::vector<std::string> pieces;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    {
        codegen::PieceReader in(f);
        const char *data;
        size_t length;
        while (in.next(maxChars, &data, &length)) pieces.emplace_back(data, length);
    }
    std::fclose(f);
    return pieces;
}

}  // namespace

TEST(TextIo, ReaderGivesThePiecesOfTextModeReads) {
    testsupport::TempDir dir;
    std::string path = dir.file("stored.jc");
    std::string text = storedText();
    ASSERT_TRUE(testsupport::writeFile(path, text));
    // A stored "\r\n" exactly across the first block border.
    std::string border = std::string((1 << 20) - 1, 'x') + "\r\n" + "tail\r\n";
    ASSERT_TRUE(testsupport::writeFile(dir.file("border.jc"), border));
    // With the search of a processor that has SSE2 (where this one has it),
    // and with the word-wise one.
    for (bool sse2 : {true, false}) {
        bool before = codegen::useSse2Search(sse2);
        for (size_t maxChars : {1, 2, 254, 2046, 2047}) {
            SCOPED_TRACE(testing::Message() << "SSE2 " << sse2 << ", pieces of " << maxChars);
            EXPECT_TRUE(fgetsPieces(path, maxChars) == readerPieces(path, maxChars));
            EXPECT_TRUE(fgetsPieces(dir.file("border.jc"), maxChars) == readerPieces(dir.file("border.jc"), maxChars));
        }
        codegen::useSse2Search(before);
    }
}

TEST(TextIo, SearchFindsTheFirstOfTwoCharactersAtEveryPlace) {
    std::string text(70, 'a');
    for (bool sse2 : {true, false}) {
        bool before = codegen::useSse2Search(sse2);
        for (size_t start = 0; start < 8; ++start) {
            for (size_t at = start; at < text.size(); ++at) {
                for (char c : {'p', '/'}) {
                    std::string t = text;
                    t[at] = c;
                    if (at + 5 < t.size()) t[at + 5] = c == 'p' ? '/' : 'p';
                    SCOPED_TRACE(testing::Message() << sse2 << " " << start << " " << at << " " << c);
                    const char *base = t.data() + start;
                    EXPECT_EQ(base + (at - start), codegen::findEitherByte(base, t.size() - start, 'p', '/'));
                    EXPECT_EQ(base + (at - start), codegen::findByte(base, t.size() - start, c));
                    EXPECT_EQ(nullptr, codegen::findByte(base, at - start, c)) << "not before its place";
                }
            }
        }
        codegen::useSse2Search(before);
    }
}

TEST(TextIo, WriterStoresWhatTextModeStores) {
    testsupport::TempDir dir;
    std::string text = storedText();
    std::FILE *reference = std::fopen(dir.file("reference.txt").c_str(), "wt");
    std::FILE *written = std::fopen(dir.file("written.txt").c_str(), "wb");
    {
        codegen::ScriptWriter out(written);
        // In parts of every size, by each way of writing.
        size_t at = 0;
        for (size_t part = 1; at < text.size(); part = part * 7 % 9973 + 1) {
            std::string piece = text.substr(at, part);
            at += piece.size();
            std::fwrite(piece.data(), 1, piece.size(), reference);
            size_t lf = piece.find('\n');
            if (lf == std::string::npos) out.putRaw(piece.data(), piece.size());
            else if (lf == piece.size() - 1) out.putLine(piece.data(), piece.size());
            else out.put(piece);
        }
    }
    std::fclose(reference);
    std::fclose(written);
    EXPECT_TRUE(testsupport::readFile(dir.file("reference.txt")) == testsupport::readFile(dir.file("written.txt")));
}
