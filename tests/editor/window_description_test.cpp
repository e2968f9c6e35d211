// The window that the form describes for both front ends: menus and tool bar, Tab order, the
// About box and the number grouping of the up-downs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "zorvi/version.h"

namespace zorvi::editor::test::test_window_description {
namespace {

using WindowDescription = EditorTest;

std::vector<std::string> Names(const std::vector<TMenuItem*>& items) {
    std::vector<std::string> names;
    for (const TMenuItem* item : items) names.push_back(item ? item->Name() : "-");
    return names;
}

TEST_F(WindowDescription, MenusListEveryItemOnceUnderItsTitle) {
    const std::vector<TMenuDescription> menus = form.MainMenu();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].Title, &form.File1);
    EXPECT_EQ(Names(menus[0].Items),
              (std::vector<std::string>{"New", "Open1", "Save1", "SaveAs", "RunAtLogin1",
                                        "ImportAutostart1", "LastRuns1", "-", "Exit1"}));
    EXPECT_EQ(menus[1].Title, &form.Language1);
    EXPECT_EQ(Names(menus[1].Items), (std::vector<std::string>{"Lfile"}));
    EXPECT_EQ(menus[2].Title, &form.Help1);
    EXPECT_EQ(Names(menus[2].Items), (std::vector<std::string>{"About1"}));
}

// A tool button that runs a menu item's command shows that item's picture, and every picture in
// use has its own place in the strip.
TEST_F(WindowDescription, ToolButtonsShowThePicturesOfTheirMenuItems) {
    const std::vector<TToolButton*> buttons = form.ToolBarButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[3], nullptr);  // the gap before About
    std::set<Picture> pictures;
    for (const TToolButton* button : buttons) {
        if (!button) continue;
        EXPECT_NE(button->ImageIndex(), Picture::None) << button->Name();
        EXPECT_LT(static_cast<int>(button->ImageIndex()), kPictureCount) << button->Name();
        if (button->Action()) {
            EXPECT_EQ(button->ImageIndex(), button->Action()->ImageIndex()) << button->Name();
        }
        EXPECT_TRUE(pictures.insert(button->ImageIndex()).second) << button->Name();
    }
    EXPECT_EQ(form.TBSave.ImageIndex(), form.Save1.ImageIndex());
}

// Every control a disabled section greys or a section command changes can be reached with Tab,
// once, and the focus starts in the program's edit.
TEST_F(WindowDescription, TabOrderReachesEveryControlOnceStartingWithTheProgram) {
    const std::vector<TControl*> order = form.TabOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), &form.EFileName);
    EXPECT_EQ(std::set<TControl*>(order.begin(), order.end()).size(), order.size());
    std::vector<TControl*> reachable = form.SectionControls();
    for (TControl* control : form.SettingsControls()) {
        if (!dynamic_cast<TUpDown*>(control))
            reachable.push_back(control);  // the edit has the focus
    }
    reachable.push_back(&form.EWaitTimeout);
    for (TControl* control : reachable) {
        EXPECT_NE(std::find(order.begin(), order.end(), control), order.end()) << control->Name();
    }
    for (TControl* control : order) {
        EXPECT_EQ(dynamic_cast<TLabel*>(control), nullptr) << control->Name();
        EXPECT_EQ(dynamic_cast<TUpDown*>(control), nullptr) << control->Name();
    }
}

TEST_F(WindowDescription, AboutFromTheMenuAndTheToolBarShowsTheProgramAndItsVersion) {
    Start();
    form.About1.UserClick();
    EXPECT_EQ(host.aboutCaption, "About ZorviEdit");
    const TAboutContent about = TFormZorviEdit::AboutContent();
    EXPECT_EQ(about.Name, std::string("ZorviEdit ") + ZORVI_VERSION_TEXT);
    EXPECT_FALSE(about.ProgramField.Label.empty());
    EXPECT_FALSE(about.ListsField.Value.empty());
    EXPECT_NE(about.Text.find("\n\n"), std::string::npos);
    EXPECT_EQ(about.Text.find('\r'), std::string::npos);  // a front end makes its own line ends
}

TEST_F(WindowDescription, EveryUpDownGroupsWithTheUsersSeparator) {
    Start();
    form.SetThousandsSeparator(".");
    const struct {
        TUpDown& upDown;
        std::int32_t position;
        const char* shown;
    } cases[] = {
        {form.UDPauseBefore, 32000, "32.000"},
        {form.UDPauseAfter, 1500, "1.500"},
        {form.UDFreeMegs, 256, "256"},
        {form.UDWaitTimeout, 86400000, "86.400.000"},
    };
    for (const auto& c : cases) {
        c.upDown.SetPosition(c.position);
        EXPECT_EQ(c.upDown.Associate().Text(), c.shown) << c.upDown.Name();
        EXPECT_EQ(c.upDown.Position(), c.position) << c.upDown.Name();
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_window_description
