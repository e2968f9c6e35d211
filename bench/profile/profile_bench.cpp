// The INI store's speed, each figure measured beside its reference in the same run:
//   parse      a 10,000-section list, against libinih parsing the same bytes;
//   lookup     one key in lists of 100, 10,000 and 100,000 sections (must not grow with the file);
//   save       90,000 key writes and one commit, against writing the same bytes with one fwrite;
//   repeats    files that repeat one section header or one key 100,000 times, read and emptied one
//              removal at a time, against files of the same size whose names all differ.
// Each time is the best of several rounds, so that a busy machine disturbs the ratios less.

#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "profile/profile_document.h"
#include "profile/profile_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs prepare off the clock and work on it in each round, and returns the least time in seconds.
// Work may therefore use up what prepare made, since it is made anew before the next round. The
// start value of 1e9 only has to exceed any real round.
double BestSeconds(int rounds, const std::function<void()>& prepare,
                   const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

std::string SectionName(int i) { return "Program " + std::to_string(i); }

// A list as the editor saves it: config, then nine keys per section.
std::string EditorList(int sections) {
    // The order line names the sections with commas between them, so three sections give
    // "order=Program 0,Program 1,Program 2". With the two config keys, 10,000 sections make 2 + 9
    // * 10,000 = 90,002 key lines.
    std::string text = "[config]\norder=";
    for (int i = 0; i < sections; ++i) text += (i ? "," : "") + SectionName(i);
    text += "\nvisible=1\n";
    for (int i = 0; i < sections; ++i) {
        text += "[" + SectionName(i) + "]\n";
        text += "program=C:\\Program Files\\Vendor " + std::to_string(i) + "\\app.exe\n";
        text += "dir=C:\\Program Files\\Vendor " + std::to_string(i) + "\n";
        text += "params=--profile " + std::to_string(i) + " --quiet\n";
        text +=
            "priority=norm\nwindow=max\npause_before=500\npause_after=1000\ndisabled=0\nfreemem=0\n";
    }
    return text;
}

// Counts key lines in the long that user points to. A nonzero return tells libinih that the line
// was handled.
int CountingHandler(void* user, const char*, const char*, const char*) {
    ++*static_cast<long*>(user);
    return 1;
}

// Takes both times in seconds and prints them in milliseconds. The ratio is ours over the
// reference, so 3 ms against 2 ms is 1.50x: ok for a target of 3.0, OVER for 1.0. The verdict is
// only printed and does not change the exit status.
void Report(const char* what, double ours, double reference, const char* referenceName,
            double target) {
    const double ratio = ours / reference;
    std::printf("%-44s %9.3f ms  %-26s %9.3f ms  ratio %5.2fx  (target <= %.2fx) %s\n", what,
                ours * 1e3, referenceName, reference * 1e3, ratio, target,
                ratio <= target ? "ok" : "OVER");
}

void BenchParse() {
    const std::string text = EditorList(10000);
    std::vector<std::string> copies;
    zorvi::ProfileDocument document;
    // The text is moved into Parse, which uses the copy up. Prepare puts a new copy in place each
    // round, so copying the text is not counted as parsing.
    const double ours = BestSeconds(
        15, [&] { copies.assign(1, text); }, [&] { document.Parse(std::move(copies[0])); });
    // Reset before each round, so that the printed count is that of one parse and not of fifteen.
    long pairs = 0;
    const double inih = BestSeconds(
        15, [&] { pairs = 0; }, [&] { ini_parse_string(text.c_str(), CountingHandler, &pairs); });
    std::printf("parse: %zu bytes, %ld key lines\n", text.size(), pairs);
    Report("parse 10,000 sections (store)", ours, inih, "libinih, same bytes", 1.0);
}

void BenchLookup(const std::filesystem::path& folder) {
    std::printf("lookup: one key near the end of the list, 100,000 lookups per figure\n");
    double smallest = 0;
    for (int sections : {100, 10000, 100000}) {
        const std::string path = (folder / ("lookup" + std::to_string(sections) + ".zrv")).string();
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            const std::string text = EditorList(sections);
            std::fwrite(text.data(), 1, text.size(), f);
            // Closing writes out what stdio still buffers. The store opened below would otherwise
            // find a shorter file.
            std::fclose(f);
        }
        zorvi::ProfileFile file(path);
        // The last section but one: "Program 98" in a list of 100.
        const std::string name = SectionName(sections - 2);
        file.ReadString(name, "window");  // the first read parses
        const double seconds = BestSeconds(
            5, [] {},
            [&] {
                for (int i = 0; i < 100000; ++i) file.ReadString(name, "pause_after");
            });
        // The smallest list has to come first in the loop, as its time is the divisor for the
        // ratios of all rows.
        if (sections == 100) smallest = seconds;
        // The time covers 100,000 lookups, so 0.01 s is 1e7 ns / 100,000 = 100 ns for each.
        std::printf(
            "  %7d sections: %7.1f ns per ReadString (file checked for changes each time), "
            "%.2fx the 100-section figure\n",
            sections, seconds * 1e9 / 100000, seconds / smallest);
    }
}

// The counterpart of BenchLookup: here the keys of a single section grow in number and not the
// sections, so the figure shows the cost of finding a key within its section.
void BenchLookupInOneSection(const std::filesystem::path& folder) {
    std::printf("lookup: the last key of one section, 100,000 lookups per figure\n");
    double smallest = 0;
    for (int keys : {100, 10000, 100000}) {
        const std::string path = (folder / ("keys" + std::to_string(keys) + ".ini")).string();
        std::string text = "[one]\n";
        for (int i = 0; i < keys; ++i)
            text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        zorvi::ProfileFile file(path);
        // Keys are numbered from 0, so the last of 100 is key99.
        const std::string key = "key" + std::to_string(keys - 1);
        file.ReadString("one", key);
        const double seconds = BestSeconds(
            5, [] {},
            [&] {
                for (int i = 0; i < 100000; ++i) file.ReadString("one", key);
            });
        if (keys == 100) smallest = seconds;
        std::printf("  %7d keys: %7.1f ns per ReadString, %.2fx the 100-key figure\n", keys,
                    seconds * 1e9 / 100000, seconds / smallest);
    }
}

// The store has to be measured first: the file it leaves supplies the bytes that both references
// write, which makes all three figures concern the same content.
void BenchSave(const std::filesystem::path& folder) {
    const int sections = 10000;
    const std::string path = (folder / "save.zrv").string();
    const std::string plainPath = (folder / "plain.zrv").string();
    std::vector<std::string> names;
    // Built beforehand, so that making the names is not counted as the store's work.
    for (int i = 0; i < sections; ++i) names.push_back(SectionName(i));
    std::string bytes;

    // One round covers opening the store, nine writes for each of 10,000 sections, the commit and
    // the store's destruction.
    auto saveWithStore = [&] {
        zorvi::ProfileFile file(path);
        for (int i = 0; i < sections; ++i) {
            const std::string& s = names[i];
            file.WriteString(s, "program", "C:\\Program Files\\Vendor\\app.exe");
            file.WriteString(s, "dir", "C:\\Program Files\\Vendor");
            file.WriteString(s, "params", "--quiet");
            file.WriteString(s, "priority", "norm");
            file.WriteString(s, "window", "max");
            file.WriteString(s, "pause_before", "500");
            file.WriteString(s, "pause_after", "1000");
            file.WriteString(s, "disabled", "0");
            file.WriteString(s, "freemem", "0");
        }
        file.Commit();
    };
    // Makes each round begin without a file. Removing a file that does not exist is no error, so
    // the first round may call this as well.
    auto removeBoth = [&] {
        std::filesystem::remove(path);
        std::filesystem::remove(plainPath);
    };
    // Files are removed before a round and not after it, so the result of the seventh round is
    // still there to be read below.
    const double ours = BestSeconds(7, removeBoth, saveWithStore);
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // The first resize makes room for the whole file, the second cuts the buffer to what fread
        // really delivered.
        bytes.resize(std::filesystem::file_size(path));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    // Without fsync the bytes may still be in the system's cache when the clock stops, so this
    // reference leaves out the wait for the disk.
    const double plain = BestSeconds(7, removeBoth, [&] {
        std::FILE* f = std::fopen(plainPath.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    });
    const double durable = BestSeconds(7, removeBoth, [&] {
        std::FILE* f = std::fopen(plainPath.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // fsync knows only what the kernel has been given, so stdio's own buffer must be emptied
        // into the file first.
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
    });
    std::printf(
        "save: 90,000 key writes into a new file of %zu bytes, one commit (fsync, rename)\n",
        bytes.size());
    // The same store time is set against both references: the first has no wait for the disk, the
    // second includes one, as the commit does.
    Report("90,000 writes + commit (store)", ours, plain, "one fwrite", 3.0);
    Report("90,000 writes + commit (store)", ours, durable, "one fwrite + fsync", 3.0);
}

// Replaces a file that is already there. BenchRepeats relies on this, since both of its shapes use
// the same two paths.
void WriteFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// 100,000 lines of eight bytes each: the same name on every line, or a name of its own on each.
std::string EightByteLines(const char* sameLine, const char* numberedFormat) {
    std::string text;
    char line[16];
    for (int i = 0; i < 100000; ++i) {
        // The numbers 0 to 99,999 fill exactly five digits with %05d, so the lines are equally
        // long and no two are alike. A null sameLine selects them.
        std::snprintf(line, sizeof line, numberedFormat, i);
        text += sameLine ? sameLine : line;
    }
    return text;
}

void BenchRepeats(const std::filesystem::path& folder) {
    struct Shape {
        const char* what;
        std::string header;  // before the lines
        const char* sameLine;
        const char* numberedFormat;
        std::string section;  // the one removed over and over, or "" for the numbered lines' own
        // Empty when the lines are headers; this decides whether the removal rounds call
        // RemoveSection or RemoveKey.
        std::string key;
    };
    // The repeated name has five characters like the numbered ones, so the two files of a shape
    // are equally large and differ only in whether names repeat.
    const Shape shapes[] = {
        {"100,000 headers", "", "[aaaaa]\n", "[%05d]\n", "aaaaa", ""},
        {"100,000 keys in one section", "[s]\n", "kkkkk=\n", "%05d=\n", "s", "kkkkk"},
    };
    std::printf(
        "repeats: one name 100,000 times against 100,000 different names, same file size\n");
    for (const Shape& shape : shapes) {
        const std::string same =
            shape.header + EightByteLines(shape.sameLine, shape.numberedFormat);
        const std::string different = shape.header + EightByteLines(nullptr, shape.numberedFormat);
        const std::string samePath = (folder / "same.ini").string();
        const std::string differentPath = (folder / "different.ini").string();
        WriteFile(samePath, same);
        WriteFile(differentPath, different);
        // Opens a store of its own at each call, so that every round reads and parses the file
        // again. No line is named zzz, so the lookup finds nothing and only forces the read.
        auto read = [&](const std::string& path) {
            zorvi::ProfileFile file(path);
            file.ReadString(shape.section, "zzz");
        };
        const double readSame = BestSeconds(
            5, [] {}, [&] { read(samePath); });
        const double readDifferent = BestSeconds(
            5, [] {}, [&] { read(differentPath); });
        std::string label = std::string("read ") + shape.what + ", one name";
        Report(label.c_str(), readSame, readDifferent, "all names differ", 2.0);

        // Removing each first copy in turn until none is left, against removing each name once.
        std::vector<std::string> names;
        // Formatted like the numbered lines, so names[42] is "00042", which the file holds as
        // [00042] or as 00042=.
        char name[16];
        for (int i = 0; i < 100000; ++i) {
            std::snprintf(name, sizeof name, "%05d", i);
            names.emplace_back(name);
        }
        zorvi::ProfileDocument document;
        std::string copy;
        // Parses from a copy, as Parse is handed the string to move from and the original text is
        // needed again in the next round.
        auto parse = [&](const std::string& text) {
            copy = text;
            document.Parse(std::move(copy));
        };
        // The removals empty what was parsed, so each round needs a new parse, which is left out
        // of the time.
        const double removeSame = BestSeconds(
            3, [&] { parse(same); },
            [&] {
                // As many removals as the text has copies of the name, so the last call takes the
                // last copy.
                for (int i = 0; i < 100000; ++i) {
                    if (shape.key.empty()) {
                        document.RemoveSection(shape.section);
                    } else {
                        document.RemoveKey(shape.section, shape.key);
                    }
                }
            });
        const double removeDifferent = BestSeconds(
            3, [&] { parse(different); },
            [&] {
                // Goes through the names in the order of the file, so that here too the first one
                // left is removed each time.
                for (const std::string& each : names) {
                    if (shape.key.empty()) {
                        document.RemoveSection(each);
                    } else {
                        document.RemoveKey(shape.section, each);
                    }
                }
            });
        label = std::string("remove ") + shape.what + ", one name";
        Report(label.c_str(), removeSame, removeDifferent, "all names differ", 2.0);
    }
}

}  // namespace

int main() {
    // The process id keeps two runs at the same time from writing over each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("zorvi-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    BenchParse();
    BenchLookup(folder);
    BenchLookupInOneSection(folder);
    BenchSave(folder);
    BenchRepeats(folder);
    // By now the benchmarks have returned and their stores are destroyed, so nothing uses the
    // folder any more.
    std::filesystem::remove_all(folder);
    return 0;
}
