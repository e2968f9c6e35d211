// Names from a list as status lines show them: control bytes written out, long lines cut.

#include <gtest/gtest.h>

#include <string>

#include "platform/printable_text.h"
#include "platform/shortened_text.h"

namespace zorvi::platform::test_display_text {
namespace {

using namespace std::string_literals;

// Control bytes, C1 controls in either form and bytes that are not valid UTF-8 come out as \x and
// two hex digits, byte by byte. The C1 range ends just below U+00A0: c2 9b is written out, c2 a0
// is kept. A backslash is not doubled, so the shown text cannot be turned back into the raw one
// for certain.
TEST(PrintableText, WritesOutEveryByteATerminalCouldTakeAsACommand) {
    const struct {
        const char* what;
        // A std::string because the row with a NUL needs its length. Some literals are split in
        // two since a hex escape takes every hex digit that follows: \x9b2J would read as \x9b2.
        std::string raw;
        std::string shown;
    } cases[] = {
        {"plain", "Mail & Notes 2", "Mail & Notes 2"},
        {"title and clear", "A\x1b]0;title\x07\x1b[2J", "A\\x1b]0;title\\x07\\x1b[2J"},
        {"line ends and tab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
        {"NUL inside", "a\0b"s, "a\\x00b"},
        {"DEL", "x\x7f", "x\\x7f"},
        {"C1 CSI as UTF-8",
         "a\xc2\x9b"
         "2J",
         "a\\xc2\\x9b2J"},
        {"C1 CSI as a lone byte",
         "a\x9b"
         "2J",
         "a\\x9b2J"},
        {"C1 OSC and ST as UTF-8",
         "\xc2\x9d"
         "0;t\xc2\x9c",
         "\\xc2\\x9d0;t\\xc2\\x9c"},
        {"UTF-8 letters and symbols", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"no-break space U+00A0 is printable",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
        {"Windows-1252 text", "Caf\xe9 \x80", "Caf\\xe9 \\x80"},
        {"character cut off at the end", "a\xe2\x82", "a\\xe2\\x82"},
        {"overlong ESC", "\xc0\x9b", "\\xc0\\x9b"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"backslash stays single", "C:\\x1b", "C:\\x1b"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.raw), c.shown) << c.what;
}

// The limit counts bytes and includes the dots. With 6, three bytes remain for text: in "ab", a
// two-byte letter and "cdef" the cut would fall inside the letter, so it moves back to "ab...".
// Continuation bytes without a start give nothing to move back to, and the cut stays.
TEST(ShortenedForDisplay, CutsOnlyWhatDoesNotFitAndNeverInsideACharacter) {
    const struct {
        const char* what;
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {"fits", "abcdef", 6, "abcdef"},
        {"one too many", "abcdefg", 6, "abc..."},
        {"no room but for dots", "abcdef", 3, "..."},
        {"less room than dots", "abcdef", 2, ".."},
        {"two-byte letter at the cut",
         "ab\xc3\xa9"
         "cdef",
         6, "ab..."},
        {"two-byte letter before the cut",
         "a\xc3\xa9"
         "cdefg",
         6, "a\xc3\xa9..."},
        {"four-byte character at the cut",
         "a\xf0\x9f\x98\x80"
         "bcdef",
         7, "a..."},
        {"not UTF-8: cut where it is", "a\x80\x80\x80\x80\x80\x80\x80", 6, "a\x80\x80..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenedForDisplay(c.text, c.most), c.shown) << c.what;

    // 252 letters and three dots make the 255 allowed.
    const std::string huge(300000, 'A');
    EXPECT_EQ(ShortenedForDisplay(huge, 255), std::string(252, 'A') + "...");
}

}  // namespace
}  // namespace zorvi::platform::test_display_text
