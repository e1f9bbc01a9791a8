#include "core/path_text.h"
#include "forms/decode_failure.h"
#include "forms/error_number.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pilotsmith {
namespace {

// The main window keeps a failure code in 16 bits, the editor in 32: only negative codes
// differ.
TEST(ErrorNumberText, UpperCaseHexWithNegativeCodesInTheWindowsWidth) {
    const struct {
        int code;
        const char* bits16;
        const char* bits32;
    } cases[] = {
        {3, "3", "3"},
        {16, "10", "10"},
        {255, "FF", "FF"},
        {0x2AF, "2AF", "2AF"},
        {0xBEEF, "BEEF", "BEEF"},
        {-1, "FFFF", "FFFFFFFF"},
        {-2, "FFFE", "FFFFFFFE"},
        {-32768, "8000", "FFFF8000"},
        {0x12345, "12345", "12345"},
        {-70000, "FFFEEE90", "FFFEEE90"}, // too large for 16 bits: shown in full
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumberText(c.code, ErrorNumberWidth::bits16), c.bits16) << c.code;
        EXPECT_EQ(errorNumberText(c.code, ErrorNumberWidth::bits32), c.bits32) << c.code;
    }
}

class RecordedMessages : public Dialogs {
public:
    std::vector<std::string> messages;
    void showMessage(const std::string& text, const std::string& title) override {
        messages.push_back(text + "|" + title);
    }
    bool confirm(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> askSaveFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> askFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void openUrl(const std::string&) override {}
};

TEST(DecodeFailure, TwoMessagesWithTheDefaultTitle) {
    RecordedMessages dialogs;
    // Built from UTF-8 as every path from a text box is: a narrow literal would take the
    // Windows code page.
    showDecodeFailure(dialogs, -1, ErrorNumberWidth::bits16,
                      pathFromUtf8("/saves/Save\xC3\x9C.fl"));
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{
                  "Error Decoding File!  May not be a proper Freelancer character file.  Error "
                  "number FFFF|",
                  "Bad file was /saves/Save\xC3\x9C.fl|"}));
}

} // namespace
} // namespace pilotsmith
