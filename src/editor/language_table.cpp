#include "editor/language_table.h"

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

namespace {
using Kind = LanguageTarget::Kind;

LanguageTarget Caption(TControl& control) { return {&control, Kind::Caption}; }
LanguageTarget Hint(TControl& control) { return {&control, Kind::Hint}; }
LanguageTarget MenuHint(TControl& control) { return {&control, Kind::MenuHint}; }
// Only radio groups have items; SetLanguageText relies on that.
LanguageTarget Item(TRadioGroup& group, int item) { return {&group, Kind::Item, item}; }
LanguageTarget Text(std::string& text) { return {nullptr, Kind::Text, 0, &text}; }
}  // namespace

std::vector<LanguageKey> LanguageTable(TFormZorviEdit& f) {
    return {
        {"MenuFile_Text", {Caption(f.File1)}},
        {"MenuNew_Text", {Caption(f.New), MenuHint(f.TBNew)}},
        {"MenuOpen_Text", {Caption(f.Open1), MenuHint(f.TBOpen)}},
        {"MenuSave_Text", {Caption(f.Save1), MenuHint(f.TBSave)}},
        {"MenuSaveAs_Text", {Caption(f.SaveAs)}},
        {"RunAtLogin_Text", {Caption(f.RunAtLogin1)}},
        {"MenuImportAutostart_Text", {Caption(f.ImportAutostart1)}},
        {"ImportAutostart_Caption", {Text(f.ImportAutostartCaption)}},
        {"ImportAutostart_TurnOff", {Text(f.ImportAutostartTurnOff)}},
        {"ImportAutostart_System", {Text(f.ImportAutostartSystem)}},
        {"ImportAutostart_TurnedOff", {Text(f.ImportAutostartTurnedOff)}},
        {"MenuExit_Text", {Caption(f.Exit1)}},
        {"MenuHelp_Text", {Caption(f.Help1)}},
        {"MenuHelpAbout_Text", {Caption(f.About1), MenuHint(f.TBAbout)}},
        {"Invisible_Text", {Caption(f.CBInvisible)}},
        {"Invisible_Hint", {Hint(f.CBInvisible)}},
        {"Disabled_Text", {Caption(f.CBDisabled)}},
        {"Disabled_Hint", {Hint(f.CBDisabled)}},
        {"FileName_Text", {Caption(f.LFileName)}},
        {"FileName_Hint", {Hint(f.LFileName), Hint(f.EFileName)}},
        {"FileDir_Text", {Caption(f.LDefDir)}},
        {"FileDir_Hint", {Hint(f.LDefDir), Hint(f.EDefDir)}},
        {"CMDLine_Text", {Caption(f.LCommandLine)}},
        {"CMDLine_Hint", {Hint(f.LCommandLine), Hint(f.ECommandLine)}},
        {"WinPos_Text", {Caption(f.RGWindowPosition)}},
        {"WinPos_Hint", {Hint(f.RGWindowPosition)}},
        {"WinPos_Norm", {Item(f.RGWindowPosition, 0)}},
        {"WinPos_Max", {Item(f.RGWindowPosition, 1)}},
        {"WinPos_Min", {Item(f.RGWindowPosition, 2)}},
        {"WinPos_Hide", {Item(f.RGWindowPosition, 3)}},
        {"Priority_Text", {Caption(f.RGPriority)}},
        {"Priority_Hint", {Hint(f.RGPriority)}},
        {"PauseBefore_Text", {Caption(f.LPauseBefore)}},
        {"PauseBefore_Hint", {Hint(f.LPauseBefore), Hint(f.EPauseBefore), Hint(f.UDPauseBefore)}},
        {"PauseAfter_Text", {Caption(f.LPauseAfter)}},
        {"PauseAfter_Hint", {Hint(f.LPauseAfter), Hint(f.EPauseAfter), Hint(f.UDPauseAfter)}},
        {"FreeMegs_Text1", {Caption(f.LFree)}},
        {"FreeMegs_Text2", {Caption(f.LFreeMegs)}},
        {"FreeMegs_Hint",
         {Hint(f.LFree), Hint(f.EFreeMegs), Hint(f.UDFreeMegs), Hint(f.LFreeMegs)}},
        {"Wait_Text", {Caption(f.RGWait)}},
        {"Wait_Hint", {Hint(f.RGWait)}},
        {"Wait_None", {Item(f.RGWait, 0)}},
        {"Wait_Window", {Item(f.RGWait, 1)}},
        {"Wait_Exit", {Item(f.RGWait, 2)}},
        {"WaitTimeout_Text", {Caption(f.LWaitTimeout)}},
        {"WaitTimeout_Hint", {Hint(f.LWaitTimeout), Hint(f.EWaitTimeout), Hint(f.UDWaitTimeout)}},
        {"New_Text", {Caption(f.BNewSection)}},
        {"New_Hint", {Hint(f.BNewSection)}},
        {"Delete_Text", {Caption(f.BDeleteSection)}},
        {"Delete_Hint", {Hint(f.BDeleteSection)}},
        {"Test_Text", {Caption(f.BTestSection)}},
        {"Test_Hint", {Hint(f.BTestSection)}},
        {"Up_Hint", {Hint(f.BBUp)}},
        {"Down_Hint", {Hint(f.BBDown)}},
        {"List_Hint", {Hint(f.LBSectionNames)}},
        {"BrowseFile_Hint", {Hint(f.BBrowseFileName)}},
        {"EditName_Hint", {Hint(f.ESectionName)}},
        {"LoginFollows_Message", {Text(f.MsgLoginFollows)}},
        {"TestReport_Message", {Text(f.MsgTestReport)}},
        {"TestFailedSilently_Message", {Text(f.MsgTestFailedSilently)}},
    };
}

std::string WithoutMnemonics(std::string_view caption) {
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

void SetLanguageText(const LanguageTarget& target, const std::string& text) {
    switch (target.kind) {
        case Kind::Caption: target.control->SetCaption(text); break;
        case Kind::Hint: target.control->SetHint(text); break;
        case Kind::MenuHint: target.control->SetHint(WithoutMnemonics(text)); break;
        case Kind::Item:
            static_cast<TRadioGroup*>(target.control)->SetItemText(target.item, text);
            break;
        case Kind::Text: *target.text = text; break;
    }
}

}  // namespace zorvi::editor
