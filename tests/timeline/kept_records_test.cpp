// The records that runs keep: the folder of each list, the names of its runs, and which go when
// a list has more than ten or all of them more than the budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "timeline/kept_records.h"

namespace zorvi::timeline::test_kept_records {
namespace {

// Checks the naming of record folders and files, the reading of times, and the choice of records
// to remove. Utc makes the times that RecordFileName turns into names, and the removal tests build
// their lists from those names. Age is thus carried by the name alone: a KeptRecord here has just
// a folder, a name and a size.
std::string Utc(int second, int millisecond = 0) {
    char text[40];
    // The seconds count on from 09:00:00, so 60 gives 09:01:00.000Z. Up to 3,599 the result is a
    // real time.
    std::snprintf(text, sizeof text, "2026-12-18T09:%02d:%02d.%03dZ", second / 60, second % 60,
                  millisecond);
    return text;
}

// Sorted, so that a comparison does not depend on the order in which the records come. The folder
// is part of each text because two lists can hold runs of the same name.
std::vector<std::string> Names(const std::vector<KeptRecord>& records) {
    std::vector<std::string> names;
    for (const KeptRecord& record : records) names.push_back(record.folder + "/" + record.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KeptRecordsTest, ListFoldersAreNamedAfterTheListAndKeptApartByTheirPath) {
    const std::string login = ListRecordsFolderName("/home/ann/login.zrv", false);
    EXPECT_EQ(login.substr(0, 6), "login-");
    // The stem and its hyphen take 6 characters, the part that tells paths apart 16.
    EXPECT_EQ(login.size(), 6u + 16u);
    EXPECT_EQ(login, ListRecordsFolderName("/home/ann/login.zrv", false));
    EXPECT_NE(login, ListRecordsFolderName("/home/bob/login.zrv", false));
    EXPECT_NE(login, ListRecordsFolderName("/home/ann/Login.zrv", false));

    // Where the file system ignores case, so does the folder.
    EXPECT_EQ(ListRecordsFolderName("C:\\Lists\\Login.zrv", true),
              ListRecordsFolderName("c:\\lists\\login.zrv", true));

    struct Case {
        const char* path;
        const char* stem;
    };
    // Replacement goes byte by byte: the two UTF-8 bytes of ü become two underscores. Only the
    // last extension is dropped, a name that is nothing but an extension keeps it, an empty name
    // becomes "list", and a long stem is cut.
    const Case cases[] = {
        {"/l/Mein Start (Büro).zrv", "Mein_Start__B__ro_-"},
        {"C:\\Lists\\work.day.zrv", "work_day-"},
        {"/l/.zrv", "_zrv-"},
        {"/l/", "list-"},
        {"/l/noextension", "noextension-"},
        {"/l/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.zrv",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-"},
    };
    for (const Case& c : cases) {
        const std::string folder = ListRecordsFolderName(c.path, false);
        EXPECT_EQ(folder.substr(0, folder.size() - 16), c.stem) << c.path;
    }
}

TEST(KeptRecordsTest, RecordFileNamesSortWithTheirTimeAndGiveItBack) {
    // The colons become hyphens, since Windows allows none in a file name.
    EXPECT_EQ(RecordFileName("2026-12-18T09:11:00.123Z"), "2026-12-18T09-11-00.123Z.jsonl");
    EXPECT_EQ(RecordFileName("2026-12-18T09:11:00.123Z", 2), "2026-12-18T09-11-00.123Z-2.jsonl");
    // The minute turns over between these two, and plain text order must still be time order.
    EXPECT_LT(RecordFileName(Utc(59, 999)), RecordFileName(Utc(60)));
    // The number that sets apart runs of the same time is not part of the time given back.
    EXPECT_EQ(UtcOfRecordFileName(RecordFileName("2026-12-18T09:11:00.123Z", 3)),
              "2026-12-18T09:11:00.123Z");
    for (const char* other :
         {"notes.txt", "2026-12-18T09-11-00.123Z.json", "2026-12-18T09-11-00.123Z-.jsonl",
          "2026-12-18T09-11-00.123Z-x.jsonl", "2026-12-18T09:11:00.123Z.jsonl", ".jsonl"}) {
        EXPECT_FALSE(UtcOfRecordFileName(other)) << other;
    }
}

TEST(KeptRecordsTest, TimesAreReadAsSecondsSince1970) {
    EXPECT_EQ(UnixSecondsOf("1970-01-01T00:00:00.000Z"), 0);
    // The fraction is dropped: .123 does not change the whole second.
    EXPECT_EQ(UnixSecondsOf("2026-12-18T09:11:00.123Z"), 1797585060);
    // The last second of a leap day, one before 1 March 2024.
    EXPECT_EQ(UnixSecondsOf("2024-02-29T23:59:59Z"), 1709251199);
    for (const char* other : {"2026-02-30T00:00:00Z", "2026-12-18T24:00:00Z",
                              "2026-12-18 09:11:00Z", "2026-12-18T09:11:00", ""}) {
        EXPECT_FALSE(UnixSecondsOf(other)) << other;
    }
}

TEST(KeptRecordsTest, EachListKeepsItsLastTenRuns) {
    std::vector<KeptRecord> records;
    for (int run = 0; run < 30; ++run)
        records.push_back({"login-1", RecordFileName(Utc(run)), 100});
    for (int run = 0; run < 3; ++run) records.push_back({"work-2", RecordFileName(Utc(run)), 100});
    // Not a run's name, so it must neither count towards the ten nor be removed.
    records.push_back({"login-1", "notes.txt", 100});

    const std::vector<KeptRecord> removed = RecordsToRemove(records);
    // Runs 0 to 19 of login-1 go and 20 to 29 stay; work-2 has three and loses none.
    ASSERT_EQ(removed.size(), 20u);
    for (const KeptRecord& record : removed) {
        EXPECT_EQ(record.folder, "login-1");
        EXPECT_LT(record.name, RecordFileName(Utc(20))) << "a newer run went: " << record.name;
    }
}

TEST(KeptRecordsTest, OverTheBudgetTheOldestGoButEachListsNewestStays) {
    // The sizes add up to 6,600. With a budget of 6,000, removing second 1 leaves 6,200 and second
    // 2 leaves 5,800, which fits. With 100 the same two go, and the 5,800 left may exceed the
    // budget because each is its list's newest.
    const std::vector<KeptRecord> records = {
        {"a", RecordFileName(Utc(1)), 400},  {"a", RecordFileName(Utc(5)), 400},
        {"b", RecordFileName(Utc(2)), 400},  {"b", RecordFileName(Utc(3)), 400},
        {"c", RecordFileName(Utc(4)), 5000},
    };
    // 1,600 for a and b: the two oldest go to reach 800.
    EXPECT_EQ(
        Names(RecordsToRemove(records, 10, 6000)),
        (std::vector<std::string>{"a/" + RecordFileName(Utc(1)), "b/" + RecordFileName(Utc(2))}));
    // c alone is over the budget, yet it is c's only run and stays, as do a's and b's newest.
    EXPECT_EQ(
        Names(RecordsToRemove(records, 10, 100)),
        (std::vector<std::string>{"a/" + RecordFileName(Utc(1)), "b/" + RecordFileName(Utc(2))}));
    // 1,048,576 is far above 6,600, and no list has more than ten runs.
    EXPECT_TRUE(RecordsToRemove(records, 10, 1u << 20).empty());
}

}  // namespace
}  // namespace zorvi::timeline::test_kept_records
