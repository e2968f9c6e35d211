/*
 * Reads saved lists back from disk, through ProfileFile for keys and sections but line by line for
 * headers, whose case and order must be seen as written, and plays the user's typing.
 */
#include "editor_fixture.h"

#include <sstream>

#include "profile/profile_file.h"

namespace zorvi::editor::test {

std::string KeyIn(const std::string& path, const std::string& section, const std::string& key) {
    ProfileFile file(path);
    return file.ReadString(section, key, "<missing>");
}

bool HasSection(const std::string& path, const std::string& section) {
    ProfileFile file(path);
    return file.HasSection(section);
}

std::vector<std::string> SectionHeaders(const std::string& path) {
    std::vector<std::string> headers;
    std::istringstream lines(ReadBytes(path));
    for (std::string line; std::getline(lines, line);) {
        // getline keeps the \r of a CRLF line, which would hide the closing bracket from the test
        // below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            headers.push_back(line.substr(1, line.size() - 2));
        }
    }
    return headers;
}

void EditorTest::TypeName(const std::string& text) {
    // Typing Ab sends three edits, empty, A and Ab, so the form handles each state in between.
    form.ESectionName.UserEdit("");
    std::string typed;
    for (char c : text) {
        typed += c;
        form.ESectionName.UserEdit(typed);
    }
}

void EditorTest::AddSection(const std::string& name, const std::string& program) {
    ASSERT_TRUE(Click(form.BNewSection));
    TypeName(name);
    form.EFileName.UserEdit(program);
}

}  // namespace zorvi::editor::test
