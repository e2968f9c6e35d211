// File > Last runs on Windows: ZorviEdit.exe under Wine, with two recorded runs of its list in the
// user's runs folder, opens the dialog from the keyboard: the runs newest first with their
// figures, the chosen run's picture painted beneath (checked on the screen's pixels), its
// tooltips, scrolling by keys, the picture saved through the save dialog, and Esc.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "platform/file_system_style.h"
#include "platform/local_time.h"
#include "platform/records_folder.h"
#include "support/temp_folder.h"
#include "timeline/kept_records.h"
#include "timeline/record_reader.h"
#include "timeline/run_timeline.h"
#include "timeline/timeline_drawing.h"

namespace zorvi::test::test_last_runs {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

constexpr const char* kNewUtc = "2026-03-02T09:30:00.000Z";
constexpr const char* kOldUtc = "2026-03-01T08:00:00.000Z";
constexpr int kOldEntries = 30;  // a picture taller than the dialog

std::string Event(double t, const std::string& event, const std::string& fields = {}) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    return std::string("{\"t\":") + time + ",\"event\":\"" + event + "\"" +
           (fields.empty() ? "" : "," + fields) + "}\n";
}

std::string Entry(const std::string& name) { return "\"entry\":\"" + name + "\""; }

// The newer run: a pause, a wait for its window, a start_when, a wait for an exit, a program
// that is not there, a skip, and the machine's load four times a second; one problem.
std::string NewRecord() {
    std::string record =
        Event(0, "record", "\"version\":1,\"utc\":\"" + std::string(kNewUtc) + "\"");
    record += Event(0, "list_opened",
                    "\"path\":\"C:\\\\lists\\\\login.zrv\",\"order\":\"Mail,Sync,Backup,Gone,"
                    "Battery,Notes\",\"status_shown\":true");
    record += Event(0, "pause_before", Entry("Mail") + ",\"ms\":500");
    record += Event(0.5, "pause_ended", Entry("Mail"));
    record += Event(0.5, "started", Entry("Mail") + ",\"program\":\"C:\\\\mail.exe\",\"pid\":11");
    record += Event(0.5, "waiting", Entry("Mail") + ",\"for\":\"window\",\"timeout_ms\":30000");
    record += Event(2.1, "wait_ended", Entry("Mail") + ",\"for\":\"window\",\"how\":\"done\"");
    record +=
        Event(2.1, "start_awaiting", Entry("Sync") + ",\"words\":\"idle\",\"timeout_ms\":5000");
    record += Event(4.1, "start_awaited", Entry("Sync") + ",\"after_ms\":2000");
    record += Event(4.1, "started", Entry("Sync") + ",\"program\":\"C:\\\\sync.exe\",\"pid\":12");
    record += Event(4.1, "waiting", Entry("Sync") + ",\"for\":\"window\",\"timeout_ms\":30000");
    record += Event(5.0, "wait_ended", Entry("Sync") + ",\"for\":\"window\",\"how\":\"done\"");
    record +=
        Event(5.0, "started", Entry("Backup") + ",\"program\":\"C:\\\\backup.exe\",\"pid\":13");
    record += Event(5.0, "waiting", Entry("Backup") + ",\"for\":\"exit\",\"timeout_ms\":60000");
    record += Event(7.5, "wait_ended",
                    Entry("Backup") + ",\"for\":\"exit\",\"how\":\"done\",\"exit_code\":0");
    record +=
        Event(7.5, "start_failed",
              Entry("Gone") + ",\"program\":\"C:\\\\gone.exe\",\"reason\":\"there is no program\"");
    record += Event(7.5, "skipped",
                    Entry("Battery") + ",\"why\":\"condition\",\"condition\":\"on battery\"");
    record += Event(7.5, "started", Entry("Notes") + ",\"program\":\"C:\\\\notes.exe\",\"pid\":14");
    record += Event(7.5, "waiting", Entry("Notes") + ",\"for\":\"window\",\"timeout_ms\":30000");
    record += Event(8.2, "wait_ended", Entry("Notes") + ",\"for\":\"window\",\"how\":\"done\"");
    for (int i = 1; i <= 34; ++i) {
        char figures[64];
        std::snprintf(figures, sizeof figures, "\"figures\":\"pressure\",\"cpu\":%.3f,\"io\":%.3f",
                      0.5 + 0.4 * std::sin(i * 0.4), 0.2 + 0.15 * std::cos(i * 0.7));
        record += Event(i * 0.25, "load", figures);
    }
    record += Event(8.5, "entries_done");
    record += Event(8.5, "ended", "\"exit_code\":2");
    return record;
}

// The older run: many entries, each waited for until its program ended, and a record that stops
// before the run did.
std::string OldRecord() {
    std::string record =
        Event(0, "record", "\"version\":1,\"utc\":\"" + std::string(kOldUtc) + "\"");
    for (int i = 0; i < kOldEntries; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Entry %02d", i + 1);
        const double t = i * 0.4;
        record +=
            Event(t, "started",
                  Entry(name) + ",\"program\":\"C:\\\\e.exe\",\"pid\":" + std::to_string(100 + i));
        record += Event(t, "waiting", Entry(name) + ",\"for\":\"exit\",\"timeout_ms\":60000");
        record += Event(t + 0.4, "wait_ended",
                        Entry(name) + ",\"for\":\"exit\",\"how\":\"done\",\"exit_code\":0");
    }
    return record;
}

timeline::TimelineDrawing DrawingOf(const std::string& record) {
    return timeline::DrawTimeline(timeline::BuildTimeline(timeline::ReadRecord(record)));
}

std::string WhenText(const char* utc) {
    return platform::LocalTimeText(timeline::UnixSecondsOf(utc).value_or(0));
}

// A point of the picture to look at: the middle of a span (a pause or a wait), its colour and
// its tooltip.
struct Spot {
    POINT at{};
    COLORREF color = 0;
    std::string tooltip;
};

// The row's first span wide enough to aim at.
Spot SpanOf(const timeline::TimelineDrawing& drawing, int row) {
    for (const timeline::Shape& shape : drawing.shapes) {
        if (shape.role == "span" && shape.row == row && shape.width >= 8) {
            return {{static_cast<LONG>(std::lround(shape.x + shape.width / 2)),
                     static_cast<LONG>(std::lround(shape.y + shape.height / 2))},
                    RGB(shape.fill.r, shape.fill.g, shape.fill.b),
                    shape.tooltip};
        }
    }
    ADD_FAILURE() << "no span in row " << row;
    return {};
}

// The colour on the screen at a point of a window's client area.
COLORREF PixelAt(HWND window, POINT at) {
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// A list view's texts are in the editor's memory: the request and the answer go through room lent
// in its process.
template <typename Request>
std::string AskForText(HWND list, UINT message, WPARAM wParam, Request request) {
    constexpr SIZE_T kRoom = 512;
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return "(the editor's memory cannot be reached)";
    auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof request + kRoom,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    char text[kRoom] = {};
    if (remote) {
        request.pszText = remote + sizeof request;
        request.cchTextMax = static_cast<int>(kRoom);
        WriteProcessMemory(process, remote, &request, sizeof request, nullptr);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(list, message, wParam, reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 10000, &ignored);
        ReadProcessMemory(process, remote + sizeof request, text, kRoom - 1, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

using Row = std::vector<std::string>;

Row Titles(HWND list) {
    Row titles;
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNA request{};
        request.mask = LVCF_TEXT;
        titles.push_back(AskForText(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), request));
    }
    return titles;
}

std::vector<Row> Rows(HWND list) {
    std::vector<Row> rows;
    const auto count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        Row cells;
        for (int column = 0; column < 3; ++column) {
            LVITEMA request{};
            request.iSubItem = column;
            cells.push_back(AskForText(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), request));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

int SelectedRow(HWND list) {
    return static_cast<int>(
        SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

// A dialog of the editor other than the one given: a box that a button of it opened.
struct OtherDialog {
    DWORD processId;
    HWND except;
    HWND found = nullptr;
};

BOOL CALLBACK FindOtherDialog(HWND hwnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<OtherDialog*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (owner == search.processId && hwnd != search.except && IsWindowVisible(hwnd) &&
        std::string(className) == "#32770") {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND DialogOtherThan(DWORD processId, HWND except) {
    OtherDialog search{processId, except};
    EnumWindows(FindOtherDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class EditorLastRuns : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = folder_.File("lastruns.zrv");
        WriteBytes(list_, "[config]\r\norder=Mail\r\n[Mail]\r\nprogram=C:\\mail.exe\r\n");
        std::string why;
        const std::optional<std::string> runs = platform::RunRecordsFolder(why);
        ASSERT_TRUE(runs) << why;
        records_ =
            *runs + "\\" + timeline::ListRecordsFolderName(platform::CanonicalPath(list_), true);
        std::string error;
        ASSERT_TRUE(platform::MakeFolders(records_, error)) << error;
        WriteBytes(records_ + "\\" + timeline::RecordFileName(kNewUtc), NewRecord());
        WriteBytes(records_ + "\\" + timeline::RecordFileName(kOldUtc), OldRecord());
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(records_, ignored);
        // The folders above go too when nothing else is in them.
        const std::filesystem::path runs = std::filesystem::path(records_).parent_path();
        std::filesystem::remove(runs, ignored);
        std::filesystem::remove(runs.parent_path(), ignored);
    }

    // The Last runs dialog: its item's marked letter is R.
    static HWND OpenLastRuns(const EditorProcess& editor) { return FileMenuDialog(editor, 'R'); }

    TempFolder folder_;
    std::string list_;
    std::string records_;
};

TEST_F(EditorLastRuns, TheRunsShowNewestFirstAndTheChosenOnesPictureWithItsTooltips) {
    EditorProcess editor(list_);
    HWND box = OpenLastRuns(editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Last runs of lastruns.zrv");
    EXPECT_NE(GetWindowLongPtrA(box, GWL_STYLE) & WS_THICKFRAME, 0) << "the box can be resized";
    HWND list = GetDlgItem(box, kIdLastRunsList);
    HWND drawing = GetDlgItem(box, kIdLastRunsDrawing);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(box, kIdLastRunsPicture)), "Open as &picture...");
    EXPECT_EQ(TextOf(GetDlgItem(box, IDCANCEL)), "Close");

    EXPECT_EQ(Titles(list), (Row{"When", "How long", "Problems"}));
    EXPECT_EQ(Rows(list), (std::vector<Row>{{WhenText(kNewUtc), "8.5 s", "1"},
                                            {WhenText(kOldUtc), "12 s", "none, did not end"}}));
    EXPECT_EQ(SelectedRow(list), 0);
    EXPECT_EQ(GuiStateOf(box).hwndFocus, list);

    // The newer run's picture: its rows' spans in their colours where the drawing has them; it
    // fits, so the window has no scroll bars.
    const timeline::TimelineDrawing newer = DrawingOf(NewRecord());
    const timeline::TimelineDrawing older = DrawingOf(OldRecord());
    for (const int row : {0, 2}) {
        const Spot span = SpanOf(newer, row);
        EXPECT_TRUE(WaitFor([&] { return PixelAt(drawing, span.at) == span.color; }, 5s))
            << "row " << row << ": 0x" << std::hex << PixelAt(drawing, span.at) << " instead of 0x"
            << span.color;
    }
    EXPECT_EQ(GetWindowLongPtrA(drawing, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    if (const char* pictures = std::getenv("ZORVI_PICTURE_DIR")) {
        // The box as tall as the newer run's picture needs, with the tooltip of the start_when's
        // span showing.
        RECT frame{};
        RECT inside{};
        GetWindowRect(box, &frame);
        GetClientRect(drawing, &inside);
        const int spare = inside.bottom - static_cast<int>(std::ceil(newer.height));
        SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top - std::max(0, spare - 4),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        POINT at = SpanOf(newer, 1).at;
        ClientToScreen(drawing, &at);
        SetCursorPos(at.x, at.y);
        int polls = 0;
        WaitFor(
            [&] {
                // A stir now and then, slower than the tip's delay.
                if (++polls % 20 == 0) StirPointer(polls % 40 == 0 ? 1 : -1);
                return VisibleWindowOf(editor.ProcessId(), "tooltips_class32") != nullptr;
            },
            10s);
        WaitUntilHandled(box);
        EXPECT_TRUE(
            SaveWindowPicture(box, std::string(pictures) + "\\editor-last-runs-windows.bmp"));
        SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The pointer on a span shows its figures; on another span, that one's.
    for (const int row : {0, 2}) {
        const Spot span = SpanOf(newer, row);
        POINT at = span.at;
        ClientToScreen(drawing, &at);
        SetCursorPos(at.x, at.y);
        HWND tip = nullptr;
        EXPECT_TRUE(WaitFor(
            [&] {
                tip = VisibleWindowOf(editor.ProcessId(), "tooltips_class32");
                return tip && TextOf(tip) == span.tooltip;
            },
            10s))
            << "row " << row << ": the tip says \"" << (tip ? TextOf(tip) : "") << "\", not \""
            << span.tooltip << "\"";
    }
    SetCursorPos(0, 0);

    // Down in the list chooses the older run, whose picture replaces the newer one's.
    const Spot lower = SpanOf(older, 12);
    ASSERT_NE(PixelAt(drawing, lower.at), lower.color) << "the two pictures do not differ there";
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitFor([&] { return SelectedRow(list) == 1; }, 5s));
    EXPECT_TRUE(WaitFor([&] { return PixelAt(drawing, lower.at) == lower.color; }, 5s))
        << "the older run's picture did not come";

    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorLastRuns, KeysScrollThePictureAndOpenAsPictureSavesTheChosenRun) {
    EditorProcess editor(list_);
    HWND box = OpenLastRuns(editor);
    ASSERT_NE(box, nullptr);
    HWND list = GetDlgItem(box, kIdLastRunsList);
    HWND drawing = GetDlgItem(box, kIdLastRunsDrawing);
    HWND save = GetDlgItem(box, kIdLastRunsPicture);
    HWND close = GetDlgItem(box, IDCANCEL);
    PressKeys({VK_DOWN});
    ASSERT_TRUE(WaitFor([&] { return SelectedRow(list) == 1; }, 5s));
    EXPECT_NE(GetWindowLongPtrA(drawing, GWL_STYLE) & WS_VSCROLL, 0)
        << "the older run's picture is taller than its window";

    // Tab goes from the list to the picture, which shows that it has the focus.
    PressKeys({VK_TAB});
    ASSERT_TRUE(WaitFor([&] { return GuiStateOf(box).hwndFocus == drawing; }, 5s));
    RECT client{};
    GetClientRect(drawing, &client);
    EXPECT_TRUE(WaitFor(
        [&] {
            return PixelAt(drawing, {0, client.bottom / 2}) == GetSysColor(COLOR_HIGHLIGHT);
        },
        5s))
        << "no focus frame";

    // Page Down scrolls by the window's height, End to the picture's bottom, Home back up.
    const timeline::TimelineDrawing older = DrawingOf(OldRecord());
    const LONG bottom = static_cast<LONG>(std::ceil(older.height)) - client.bottom;
    ASSERT_GT(bottom, 0);
    const LONG page = std::min(client.bottom, bottom);
    const Spot top = SpanOf(older, 0);
    const Spot last = SpanOf(older, kOldEntries - 1);
    // A row that a page down brings into the window's upper half.
    Spot middle;
    for (int row = 0; row < kOldEntries && middle.tooltip.empty(); ++row) {
        const Spot spot = SpanOf(older, row);
        if (spot.at.y - page > 20 && spot.at.y - page < client.bottom / 2) middle = spot;
    }
    ASSERT_FALSE(middle.tooltip.empty());
    const auto shows = [&](const Spot& spot, LONG scrolled) {
        return WaitFor(
            [&] {
                return PixelAt(drawing, {spot.at.x, spot.at.y - scrolled}) == spot.color;
            },
            5s);
    };
    EXPECT_TRUE(shows(top, 0));
    PressKeys({VK_NEXT});
    EXPECT_TRUE(shows(middle, page)) << "Page Down did not scroll by " << page;
    PressKeys({VK_END});
    EXPECT_TRUE(shows(last, bottom)) << "End did not scroll to the bottom, " << bottom;
    PressKeys({VK_HOME});
    EXPECT_TRUE(shows(top, 0)) << "Home did not scroll back to the top";

    // Then the buttons, and round to the list.
    PressKeys({VK_TAB});
    EXPECT_TRUE(WaitFor([&] { return GuiStateOf(box).hwndFocus == save; }, 5s));
    PressKeys({VK_TAB});
    EXPECT_TRUE(WaitFor([&] { return GuiStateOf(box).hwndFocus == close; }, 5s));
    PressKeys({VK_TAB});
    EXPECT_TRUE(WaitFor([&] { return GuiStateOf(box).hwndFocus == list; }, 5s));

    // Open as picture asks where, in a save dialog over this box, and writes the older run's SVG.
    ClickWithoutWaiting(save);
    HWND saveDialog = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (saveDialog = DialogOtherThan(editor.ProcessId(), box)) != nullptr; }, 10s))
        << "no save dialog came";
    EXPECT_EQ(GetWindow(saveDialog, GW_OWNER), box);
    EXPECT_FALSE(IsWindowEnabled(box)) << "the Last runs box stays usable under the save dialog";
    constexpr int kFileName = 0x47c;  // cmb13 of the common dialog
    EXPECT_TRUE(WaitFor(
        [&] {
            return TextOf(GetDlgItem(saveDialog, kFileName)) == "lastruns 2026-03-01T08-00-00.svg";
        },
        5s))
        << TextOf(GetDlgItem(saveDialog, kFileName));
    const std::string svg = folder_.File("older.svg");
    SendMessageA(GetDlgItem(saveDialog, kFileName), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(svg.c_str()));
    PostMessageA(saveDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(
        WaitFor([&] { return std::filesystem::exists(svg) && !IsWindow(saveDialog); }, 10s));
    const std::string saved = ReadBytes(svg);
    EXPECT_NE(saved.find("<svg"), std::string::npos);
    EXPECT_NE(saved.find("Entry 30"), std::string::npos) << "not the older run's picture";

    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; }, 5s));
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_last_runs
