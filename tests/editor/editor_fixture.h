#pragma once
// A started editor on a folder of its own, with helpers that act and look as a user does.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/form_zorvi_edit.h"
#include "support/temp_folder.h"
#include "scripted_host.h"
#include "scripted_system.h"

namespace zorvi::editor::test {

using zorvi::test::ReadBytes;
using zorvi::test::TempFolder;
using zorvi::test::WriteBytes;

// One key as the INI store reads it back; "<missing>" when the section or key is not there.
std::string KeyIn(const std::string& path, const std::string& section, const std::string& key);
bool HasSection(const std::string& path, const std::string& section);
// The section headers of a file, as written, in file order.
std::vector<std::string> SectionHeaders(const std::string& path);

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        host.form = &form;
        system.temporaryDirectory = folder.Path().string();
    }

    // Starts as the program does, with the path of its command line, and shows the window.
    void Start(const std::string& path = {}) {
        form.InitializeEditor(path, {});
        form.FormShow();
    }
    // Writes a launch list into the scratch folder and starts the editor on it.
    std::string StartWith(const std::string& text, const std::string& name = "list.zrv") {
        const std::string path = folder.File(name);
        WriteBytes(path, text);
        Start(path);
        return path;
    }

    std::vector<std::string> Listed() const { return form.LBSectionNames.Items(); }
    int Selected() const { return form.LBSectionNames.ItemIndex(); }
    bool Click(TButton& button) { return button.UserClick(); }
    bool Pick(int item) { return form.LBSectionNames.UserSelect(item); }
    // Types text into the name edit one key at a time, after selecting what was there.
    void TypeName(const std::string& text);
    // Adds a section and names it, with a program so the section has something to keep.
    void AddSection(const std::string& name, const std::string& program = {});
    bool SaveEnabled() const { return form.Save1.Enabled() && form.TBSave.Enabled(); }

    TempFolder folder;
    ScriptedHost host;
    ScriptedSystem system;
    TFormZorviEdit form{host, system};
};

}  // namespace zorvi::editor::test
