// Loading and saving a 10,000-section list in the editor against the INI store doing the bare work
// on the same file, and the cost of the per-click steps at two list sizes. Prints ratios; the
// targets are a load and a save within 2x of the store, and per-click costs that grow no faster
// than the list.
//
// Usage: zorvi_editor_bench [sections]   (default 10000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "profile/profile_file.h"
#include "scripted_system.h"

namespace {

using zorvi::ProfileFile;
using zorvi::editor::HostServices;
using zorvi::editor::TControl;
using zorvi::editor::TFileDialog;
using zorvi::editor::TFormZorviEdit;
using zorvi::editor::TSection;
// No language setting and no test run: the machine's own settings stay out of the timings.
using zorvi::editor::test::ScriptedSystem;

// Times the form's load and save against bare ProfileFile work on the same file, then the cost of
// single clicks on a short and a long list. LoadAndSave hands its tasks to BestMs, which resets
// each one off the clock, keeps its fastest round and feeds the ratios that Row prints. StepBench
// drives the form through its controls as a user would, and main alternates two of them before
// comparing their costs. QuietHost declines the dialogs and ends the run on a message, so nothing
// waits for a person. The form must load a list before the write tasks or the click steps can run.
class QuietHost : public HostServices {
public:
    void ShowMessage(std::string_view text) override {
        // A string_view need not end in a zero byte, so the length goes along as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()),
                     text.data());
        // Going on after a message could time a failed load or save as if it were a fast one, so
        // the run ends with status 1.
        std::exit(1);
    }
    void ShowError(std::string_view text) override { ShowMessage(text); }
    bool Confirm(std::string_view) override { return false; }
    bool ExecuteOpenDialog(TFileDialog&) override { return false; }
    bool ExecuteSaveDialog(TFileDialog&) override { return false; }
    void ShowAbout(const zorvi::editor::TAboutContent&) override {}
    void FocusControl(TControl&) override {}
    void CloseMainWindow() override {}
};

// ListText and the store's read task both build names here; they must agree, or the reads would
// look for sections that the file lacks.
std::string SectionName(int i) { return "Section " + std::to_string(i); }

// Builds the whole list in memory: the names joined by commas for the order key, and one nine-key
// block for each section. For 3 sections the order is "Section 0,Section 1,Section 2"; pause_after
// is i % 32000, so section 32001 gets 1.
std::string ListText(int sections) {
    std::string order, body;
    for (int i = 0; i < sections; ++i) {
        const std::string name = SectionName(i);
        order += (i ? "," : "") + name;
        body += "[" + name + "]\nprogram=C:\\Programs\\App" + std::to_string(i) +
                "\\app.exe\ndir=C:\\Programs\\App" + std::to_string(i) +
                "\nparams=-x\npriority=norm\nwindow=max\npause_before=100\npause_after=" +
                std::to_string(i % 32000) + "\ndisabled=0\nfreemem=0\n";
    }
    return "[config]\norder=" + order + "\nvisible=1\n" + body;
}

// Replaces the file's content. The stream is a temporary, so the file is flushed and closed when
// the statement ends, before a task opens it. Binary mode keeps the line ends as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One measured job: setUp runs before each round outside the timing, and only work is timed.
struct Task {
    std::function<void()> setUp;
    std::function<void()> work;
};

// The best time of each task in milliseconds, over several rounds that run every task in turn, so
// that warming up and the other work on the machine fall on all of them alike.
std::vector<double> BestMs(int rounds, const std::vector<Task>& tasks) {
    std::vector<double> best(tasks.size(), 1e300);
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            tasks[t].setUp();
            const auto start = std::chrono::steady_clock::now();
            tasks[t].work();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            best[t] = std::min(best[t], took.count());
        }
    }
    return best;
}

void Row(const char* what, double editorMs, double storeMs) {
    std::printf("%-34s editor %9.2f ms   store %9.2f ms   ratio %5.2f %s\n", what, editorMs,
                storeMs, editorMs / storeMs,
                editorMs / storeMs <= 2.0 ? "(<= 2x: ok)" : "(> 2x: OVER TARGET)");
}

void LoadAndSave(const std::string& folder, int sections) {
    const std::string path = folder + "/big.zrv";
    const std::string text = ListText(sections);
    WriteFile(path, text);
    std::printf("List of %d sections, %zu bytes\n", sections, text.size());

    QuietHost host;
    ScriptedSystem system;
    TFormZorviEdit form(host, system);
    const auto nothing = [] {};
    const auto freshFile = [&] { WriteFile(path, text); };
    const Task parse{nothing, [&] {
                         ProfileFile file(path);
                         (void)file.ReadString("config", "order");
                     }};
    const Task readEveryKey{
        nothing, [&] {
            // The store object is built inside the timed work, so each round pays for opening the
            // file again.
            ProfileFile file(path);
            ProfileFile::ReadBatch batch(file);
            (void)file.ReadString("config", "order");
            for (int i = 0; i < sections; ++i) {
                const std::string name = SectionName(i);
                for (const char* key : {"program", "dir", "params", "priority", "window"}) {
                    (void)file.ReadString(name, key);
                }
                for (const char* key : {"pause_before", "pause_after", "disabled", "freemem"}) {
                    (void)file.ReadInt(name, key, 0);
                }
            }
        }};
    const Task load{nothing, [&] {
                        form.LoadFile(path);
                        form.FillSectionList();
                    }};
    // The same keys and values that the editor's save writes, handed straight to the store.
    const Task bareWrites{
        freshFile, [&] {
            // The setup has just put the original text back, so these writes and the editor's save
            // both start from the same file in each round.
            ProfileFile file(path);
            file.WriteString("config", "order", form.Sections().Order());
            file.WriteString("config", "visible", "1");
            for (const TSection& s : form.Sections().Records()) {
                file.WriteString(s.Name, "program", s.Program);
                file.WriteString(s.Name, "dir", s.Dir);
                file.WriteString(s.Name, "params", s.Params);
                file.WriteString(s.Name, "priority", s.Priority);
                file.WriteString(s.Name, "window", s.Window);
                file.WriteString(s.Name, "pause_before", std::to_string(s.PauseBefore));
                file.WriteString(s.Name, "pause_after", std::to_string(s.PauseAfter));
                // The file holds disabled as a number, as in ListText's "disabled=0", hence the
                // cast before the conversion to text.
                file.WriteString(s.Name, "disabled", std::to_string(static_cast<int>(s.Disabled)));
                file.WriteString(s.Name, "freemem", std::to_string(s.FreeMem));
            }
            if (!file.Commit()) std::exit(1);
        }};
    const Task save{freshFile, [&] {
                        if (!form.SaveFile(path)) std::exit(1);
                    }};
    load.work();  // the writes need a loaded list
    const std::vector<double> ms = BestMs(7, {parse, readEveryKey, load, bareWrites, save});
    const double parseMs = ms[0], readAllMs = ms[1], loadMs = ms[2], writeMs = ms[3],
                 saveMs = ms[4];
    // A load that failed would give a flattering time, so the result is checked before a row is
    // printed. The list has been loaded eight times by now, once above and once in each of the 7
    // rounds, and must still show each section once.
    if (form.LBSectionNames.Count() != sections || form.EFileName.Text().empty()) {
        std::fprintf(stderr, "the editor did not load the list\n");
        std::exit(1);
    }
    Row("load (LoadFile + FillSectionList)", loadMs, parseMs);
    // The same load time against a heavier reference: the row above compares it with one key read
    // from the store, this one with all nine keys of each section.
    Row("load vs store reading every key", loadMs, readAllMs);
    Row("save (SaveFile)", saveMs, writeMs);
}

// Microseconds per step: the best average over several rounds of repeated steps, the rounds of
// the two list sizes taking turns so that the other work on the machine falls on both alike.
struct StepCosts {
    // The huge starting values let the first measured average replace them in std::min.
    double store = 1e300, select = 1e300, move = 1e300, add = 1e300;
};

// Holds one form with a list of a fixed starting size and keeps the lowest average for each kind
// of step over all calls of Round.
class StepBench {
public:
    StepBench(const std::string& folder, int sections) : sections_(sections) {
        const std::string path = folder + "/steps" + std::to_string(sections) + ".zrv";
        WriteFile(path, ListText(sections));
        form_.InitializeEditor(path, {});
        form_.LBSectionNames.UserSelect(sections / 2);
    }

    // Runs the four kinds of step around the middle of the list. The order matters: each kind
    // counts on the selection that the one before it left or that is set again in between.
    void Round() {
        const int middle = sections_ / 2;
        Keep(costs_.store, [&](int) { form_.StoreSection(form_.CurrentSection()); });
        // Starts with middle + 1, so even the first step changes the selection; with an even
        // number of repeats the last one selects middle again.
        Keep(costs_.select,
             [&](int i) { form_.LBSectionNames.UserSelect(i % 2 ? middle : middle + 1); });
        form_.LBSectionNames.UserSelect(middle);
        // Down on even steps and up on odd ones, so each pair cancels out and the section does not
        // drift towards an end of the list.
        Keep(costs_.move, [&](int i) { (i % 2 ? form_.BBUp : form_.BBDown).UserClick(); });
        Keep(costs_.add, [&](int) {
            form_.BNewSection.UserClick();
            // The counter runs on across rounds, so no name is typed twice: the first round uses
            // "Added 0" to "Added 19", the second goes on from "Added 20".
            form_.ESectionName.UserEdit("Added " + std::to_string(added_++));
        });
        form_.LBSectionNames.UserSelect(middle);
    }

    const StepCosts& Costs() const { return costs_; }

private:
    // Times 20 steps as one block and divides, as a single step can be too short for the clock.
    // The count must stay even for the select and move steps to end where they began.
    void Keep(double& best, const std::function<void(int)>& step) {
        const int repeats = 20;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i) step(i);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / repeats);
    }

    int sections_;
    int added_ = 0;
    QuietHost host_;
    ScriptedSystem system_;
    // Members are built in the order of their declaration, so host_ and system_ must stay above
    // the form that is built from them.
    TFormZorviEdit form_{host_, system_};
    StepCosts costs_;
};

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 and is raised to 10, which keeps the small list at one
    // section or more and the divisions by its size valid.
    const int sections = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zorvi-editor-bench-" + std::to_string(sections));
    std::filesystem::create_directories(folder);

    LoadAndSave(folder.string(), sections);

    const int small = sections / 10;
    StepBench smallList(folder.string(), small);
    StepBench largeList(folder.string(), sections);
    // Both lists run in each round, so a slow spell of the machine does not fall on one size
    // alone.
    for (int round = 0; round < 10; ++round) {
        smallList.Round();
        largeList.Round();
    }
    const StepCosts& a = smallList.Costs();
    const StepCosts& b = largeList.Costs();
    std::printf("\nPer-click steps (us per step) at %d and %d sections; a list %dx longer\n", small,
                sections, sections / small);
    // Passes a step if its cost grew by at most 1.5 times the growth of the list: with 10000 and
    // 1000 sections the limit is 15x, so 20 us against 2 us passes at 10x.
    auto line = [&](const char* what, double x, double y) {
        const double growth = y / x;
        std::printf("  %-8s %10.1f %10.1f   grew %5.1fx %s\n", what, x, y, growth,
                    growth <= 1.5 * sections / small ? "(no faster than the list: ok)"
                                                     : "(FASTER THAN THE LIST)");
    };
    line("store", a.store, b.store);
    line("select", a.select, b.select);
    line("move", a.move, b.move);
    line("add", a.add, b.add);

    std::filesystem::remove_all(folder);
    return 0;
}
