#pragma once
// The child-window identifiers of the editor's main window and About box. The test driver finds
// the controls by these, as a dialog's controls are found.

namespace zorvi::editor::win32 {

enum ControlId : int {
    // Settings band, in tab order.
    kIdEFileName = 100,
    kIdEDefDir,
    kIdECommandLine,
    kIdRGWindowPosition,  // the group box; its radio buttons follow
    kIdRGWindowPosition0,
    kIdRGWindowPosition1,
    kIdRGWindowPosition2,
    kIdRGWindowPosition3,
    kIdRGPriority,
    kIdRGPriority0,
    kIdRGPriority1,
    kIdRGPriority2,
    kIdRGPriority3,
    kIdEFreeMegs,
    kIdUDFreeMegs,
    kIdRGWait,
    kIdRGWait0,
    kIdRGWait1,
    kIdRGWait2,
    kIdRGWait3,
    kIdEWaitTimeout,
    kIdUDWaitTimeout,
    kIdEPauseBefore,
    kIdUDPauseBefore,
    kIdEPauseAfter,
    kIdUDPauseAfter,
    kIdBBrowseFileName,
    kIdLFileName,
    kIdLDefDir,
    kIdLCommandLine,
    kIdLPauseBefore,
    kIdLPauseAfter,
    kIdLFree,
    kIdLFreeMegs,
    kIdLWaitTimeout,
    kIdBMore,

    // Section band, in tab order.
    kIdCBDisabled = 200,
    kIdLBSectionNames,
    kIdBBDown,
    kIdBBUp,
    kIdBNewSection,
    kIdESectionName,
    kIdBDeleteSection,
    kIdBTestSection,
    kIdCBInvisible,

    kIdToolBar1 = 300,

    // Commands of the menus and the tool bar.
    kCmdNew = 400,
    kCmdOpen1,
    kCmdSave1,
    kCmdSaveAs,
    kCmdExit1,
    kCmdLfile,
    kCmdAbout1,
    kCmdTBSave,  // the Save tool button has a handler of its own
    kCmdRunAtLogin1,
    kCmdImportAutostart1,
    kCmdLastRuns1,

    // About box.
    kIdAboutClose = 500,
    kIdAboutEdit1,
    kIdAboutEdit2,
    kIdAboutMemo1,

    // The import of autostart entries (OK and Cancel are IDOK and IDCANCEL).
    kIdImportList = 600,
    kIdImportTurnOff,

    // The More... dialog (OK and Cancel are IDOK and IDCANCEL): the groups, then a tick and a
    // field for each word of a group in the order of its table, and the timeout.
    kIdMoreStartWhen = 800,
    kIdMoreOnlyIf,
    kIdMoreTimeoutLabel,
    kIdMoreTimeout,
    kIdMoreStartWhenTick = 810,
    kIdMoreStartWhenField = 830,
    kIdMoreOnlyIfTick = 850,
    kIdMoreOnlyIfField = 870,

    // The Last runs dialog (Close is IDCANCEL): the runs, the picture of the chosen one and the
    // button that saves it.
    kIdLastRunsList = 900,
    kIdLastRunsDrawing,
    kIdLastRunsPicture,

    // The keys without controls of their own name, in the form's order: a block of ids each.
    kIdAddedKeys = 700,
};

// The controls of an added key within its block; a radio group's buttons follow the group.
enum class AddedKeyPart : int { Label, Edit, UpDown, After, Check, Group };
inline constexpr int kAddedKeyIds = 16;
inline constexpr int kAddedKeyMostWords = kAddedKeyIds - static_cast<int>(AddedKeyPart::Group) - 1;

constexpr int AddedKeyId(int index, AddedKeyPart part) {
    return kIdAddedKeys + index * kAddedKeyIds + static_cast<int>(part);
}

// The main window's class; the driver looks for it.
inline constexpr const char* kMainWindowClass = "TFormZorviEdit";

}  // namespace zorvi::editor::win32
