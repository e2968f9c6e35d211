// The system's error texts as messages show them: whole, without the line end they close with.

#include <gtest/gtest.h>

#include <string>

#include "platform/system_error_text_win32.h"

namespace zorvi::platform::test_system_error_text_win32 {
namespace {

TEST(SystemErrorText, IsTheSystemsTextWithoutItsLineEnd) {
    for (const DWORD code :
         {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_DISK_FULL}}) {
        SCOPED_TRACE(code);
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty());
        const char last = text.back();
        EXPECT_TRUE(last != '\n' && last != '\r' && last != ' ') << "[" << text << "]";
        EXPECT_NE(text, "error " + std::to_string(code));
    }
}

TEST(SystemErrorText, ACodeWithoutTextGivesItsNumber) {
    EXPECT_EQ(SystemErrorText(0x2FFFFFFF), "error 805306367");
}

}  // namespace
}  // namespace zorvi::platform::test_system_error_text_win32
