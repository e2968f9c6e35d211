// The captions of ZorviEdit.exe show whole, in English and with a language file's longer texts:
// each text, measured with the window's font, fits the room that its control draws it in. The font
// is made here as the editor makes it: Wine answers no WM_GETFONT from another process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor/win32/handles.h"
#include "editor_driver.h"
#include "language_setting.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_text_fit {
namespace {

using namespace editor::win32;

// How a control draws its caption, and so how much of its width the text may take.
enum class Drawn {
    WrappedLabel,  // a static text that breaks its lines at blanks
    BoxBeside,     // a check box or radio button: the box, a gap, then one line of text
    GroupCaption,  // a group box: one line in its top border, inset from both sides
    ButtonFace,    // a push button: one line inside its border
};

struct Captioned {
    int id;
    Drawn drawn;
};

const std::vector<Captioned> kCaptions{
    {kIdLFileName, Drawn::WrappedLabel},      {kIdLDefDir, Drawn::WrappedLabel},
    {kIdLCommandLine, Drawn::WrappedLabel},   {kIdLPauseBefore, Drawn::WrappedLabel},
    {kIdLPauseAfter, Drawn::WrappedLabel},    {kIdLFree, Drawn::WrappedLabel},
    {kIdLFreeMegs, Drawn::WrappedLabel},      {kIdRGWindowPosition, Drawn::GroupCaption},
    {kIdRGWindowPosition0, Drawn::BoxBeside}, {kIdRGWindowPosition1, Drawn::BoxBeside},
    {kIdRGWindowPosition2, Drawn::BoxBeside}, {kIdRGWindowPosition3, Drawn::BoxBeside},
    {kIdRGPriority, Drawn::GroupCaption},     {kIdRGPriority0, Drawn::BoxBeside},
    {kIdRGPriority1, Drawn::BoxBeside},       {kIdRGPriority2, Drawn::BoxBeside},
    {kIdRGPriority3, Drawn::BoxBeside},       {kIdCBDisabled, Drawn::BoxBeside},
    {kIdCBInvisible, Drawn::BoxBeside},       {kIdBNewSection, Drawn::ButtonFace},
    {kIdBDeleteSection, Drawn::ButtonFace},   {kIdBTestSection, Drawn::ButtonFace},
    {kIdRGWait, Drawn::GroupCaption},         {kIdRGWait0, Drawn::BoxBeside},
    {kIdRGWait1, Drawn::BoxBeside},           {kIdRGWait2, Drawn::BoxBeside},
    {kIdRGWait3, Drawn::BoxBeside},           {kIdBMore, Drawn::ButtonFace},
    {kIdLWaitTimeout, Drawn::WrappedLabel},
};

// The box of a check box or radio button at 96 dots per inch, and the inset of a group box's
// caption and a button's face on each side.
constexpr int kBoxWidth = 13;
constexpr int kCaptionInset = 8;
constexpr int kFaceInset = 3;

class Measure {
public:
    Measure() : font_(MakeWindowFont()), dc_(CreateCompatibleDC(nullptr)) {
        old_ = SelectObject(dc_, font_.get());
        SIZE zero{};
        GetTextExtentPoint32A(dc_, "0", 1, &zero);
        boxGap_ = zero.cx / 2;  // the gap that the button control leaves after the box
    }
    ~Measure() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // The room a text needs in one line ("&" marks the next letter and takes no room).
    SIZE OneLine(const std::string& text) const {
        RECT rect{0, 0, 0, 0};
        DrawTextA(dc_, text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
        return {rect.right, rect.bottom};
    }
    // The room a text needs when its lines break at blanks within width.
    SIZE Wrapped(const std::string& text, int width) const {
        RECT rect{0, 0, width, 0};
        DrawTextA(dc_, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK);
        return {rect.right, rect.bottom};
    }
    int BoxGap() const { return boxGap_; }

private:
    UniqueFont font_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
    int boxGap_ = 0;
};

// Why the text of a control does not show whole, or nothing when it does.
std::string Clipping(const Measure& measure, HWND control, Drawn drawn) {
    const std::string text = TextOf(control);
    RECT client;
    GetClientRect(control, &client);
    int roomWidth = client.right;
    int roomHeight = client.bottom;
    SIZE need{};
    switch (drawn) {
        case Drawn::WrappedLabel: need = measure.Wrapped(text, client.right); break;
        case Drawn::BoxBeside:
            need = measure.OneLine(text);
            roomWidth -= kBoxWidth + measure.BoxGap();
            break;
        case Drawn::GroupCaption:
            need = measure.OneLine(text);
            roomWidth -= 2 * kCaptionInset;
            roomHeight = need.cy;
            break;
        case Drawn::ButtonFace:
            need = measure.OneLine(text);
            roomWidth -= 2 * kFaceInset;
            break;
    }
    if (need.cx <= roomWidth && need.cy <= roomHeight) return {};
    return "\"" + text + "\" needs " + std::to_string(need.cx) + " x " + std::to_string(need.cy) +
           " pixels and has " + std::to_string(roomWidth) + " x " + std::to_string(roomHeight);
}

void ExpectAllShowWhole(const EditorProcess& editor) {
    const Measure measure;
    for (const Captioned& caption : kCaptions) {
        HWND control = editor.Control(caption.id);
        EXPECT_EQ(Clipping(measure, control, caption.drawn), "") << "control " << caption.id;
    }
    // The window keeps the size it was designed with.
    RECT client;
    GetClientRect(editor.Window(), &client);
    EXPECT_EQ(client.right, 433);
    EXPECT_EQ(client.bottom, 389);
}

// The More... dialog's captions: its groups, their check boxes, the timeout's label and the
// buttons.
void ExpectMoreDialogShowsWhole(const EditorProcess& editor) {
    HWND box = ClickForDialog(editor, editor.Control(kIdBMore));
    ASSERT_NE(box, nullptr);
    std::vector<Captioned> captions{{kIdMoreStartWhen, Drawn::GroupCaption},
                                    {kIdMoreOnlyIf, Drawn::GroupCaption},
                                    {kIdMoreTimeoutLabel, Drawn::WrappedLabel},
                                    {IDOK, Drawn::ButtonFace},
                                    {IDCANCEL, Drawn::ButtonFace}};
    for (int i = 0; i < 4; ++i) captions.push_back({kIdMoreStartWhenTick + i, Drawn::BoxBeside});
    for (int i = 0; i < 8; ++i) captions.push_back({kIdMoreOnlyIfTick + i, Drawn::BoxBeside});
    const Measure measure;
    for (const Captioned& caption : captions) {
        HWND control = GetDlgItem(box, caption.id);
        ASSERT_NE(control, nullptr) << caption.id;
        EXPECT_EQ(Clipping(measure, control, caption.drawn), "") << "control " << caption.id;
    }
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, std::chrono::seconds(5)));
}

TEST(EditorTextFit, EnglishCaptionsShowWhole) {
    EditorProcess editor("");
    ExpectAllShowWhole(editor);
    ExpectMoreDialogShowsWhole(editor);
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorTextFit, GermanLanguageFilesCaptionsShowWhole) {
    LanguageSetting setting(GermanLanguageFile());
    EditorProcess editor("");
    ASSERT_EQ(TextOf(editor.Control(kIdRGWindowPosition0)), "Normales Fenster");
    ExpectAllShowWhole(editor);
    ExpectMoreDialogShowsWhole(editor);
    EXPECT_EQ(editor.Close(), 0);
}

// Every text of the window by its control, and of the menus by their place.
std::map<std::string, std::string> ShownTexts(const EditorProcess& editor) {
    std::map<std::string, std::string> texts;
    EnumChildWindows(
        editor.Window(),
        [](HWND child, LPARAM into) {
            (*reinterpret_cast<std::map<std::string, std::string>*>(
                into))["control " + std::to_string(GetDlgCtrlID(child))] = TextOf(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    HMENU bar = GetMenu(editor.Window());
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[256] = {};
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        texts["menu " + std::to_string(i)] = text;
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; j < GetMenuItemCount(popup); ++j) {
            GetMenuStringA(popup, j, text, sizeof text, MF_BYPOSITION);
            texts["menu " + std::to_string(i) + "." + std::to_string(j)] = text;
        }
    }
    return texts;
}

// A text added later without a German line is caught here: each text the window shows in
// English differs in German, but for the words German writes alike, numbers and the list's own.
TEST(EditorTextFit, NoTextOfTheWindowStaysEnglishInGerman) {
    TempFolder folder;
    const std::string list = folder.File("l.zrv");
    WriteBytes(list, "[config]\r\norder=A\r\n[A]\r\nprogram=C:\\a.exe\r\nwait=exit\r\n");
    std::map<std::string, std::string> english;
    {
        EditorProcess editor(list);
        english = ShownTexts(editor);
        EXPECT_EQ(editor.Close(), 0);
    }
    LanguageSetting setting(GermanLanguageFile());
    EditorProcess editor(list);
    const std::map<std::string, std::string> german = ShownTexts(editor);
    const std::string ownTexts[] = {"", "Normal", "...", "A", "C:\\a.exe", "0", "60,000"};
    for (const auto& [where, text] : english) {
        if (std::find(std::begin(ownTexts), std::end(ownTexts), text) != std::end(ownTexts)) {
            continue;
        }
        EXPECT_NE(german.at(where), text) << where << " stays English";
    }
    EXPECT_EQ(TextOf(editor.Control(kIdEWaitTimeout)), "60.000");
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_text_fit
