// A run's record read back: its lines as the launcher writes them, what a later launcher may add,
// and what a killed launcher leaves.
#include "timeline/record_reader.h"

#include <gtest/gtest.h>

namespace zorvi::timeline::test_record_reader {
namespace {

// Checks the reader at two levels: ReadRecordLine turns one line into an event or nothing, and
// ReadRecord does so for a whole text, keeping the events in order. An event gives its name and
// time directly and its other fields by name, through Text or Number. A damaged line costs just
// itself, not the record.
TEST(RecordReader, ReadsTheLinesItKnowsAndPassesOverTheRest) {
    // Where read is false, event and t are mere fillers. The brace inside the nested string must
    // not end the object, and anything after the object's end refuses the whole line.
    const struct {
        const char* what;
        const char* line;
        bool read;
        const char* event;
        double t;
    } cases[] = {
        {"a step", R"({"t":1.250,"event":"started","entry":"Mail","pid":4711})", true, "started",
         1.25},
        {"blanks around", R"( { "t" : 0.5 , "event" : "ended" , "exit_code" : 0 } )", true, "ended",
         0.5},
        {"fields a later version adds, nested",
         R"({"t":2,"event":"load","cpu":0.5,"x":{"a":[1,{"b":"}"}]},"y":null})", true, "load", 2},
        {"cut by a killed launcher", R"({"t":3.000,"event":"started","entry":"Ma)", false, "", 0},
        {"no time", R"({"event":"started"})", false, "", 0},
        {"no event", R"({"t":1})", false, "", 0},
        {"not an object", "started Mail", false, "", 0},
        {"two objects", R"({"t":1,"event":"a"}{"t":2,"event":"b"})", false, "", 0},
        {"empty", "", false, "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<RecordEvent> event = ReadRecordLine(c.line);
        ASSERT_EQ(event.has_value(), c.read) << c.what;
        if (!event) continue;
        EXPECT_EQ(event->event, c.event) << c.what;
        EXPECT_DOUBLE_EQ(event->t, c.t) << c.what;
    }
}

TEST(RecordReader, TextsComeBackAsTheyWereWritten) {
    const std::optional<RecordEvent> event = ReadRecordLine(
        R"({"t":0.1,"event":"started","entry":"say \"hi\"","program":"C:\\Apps\\Gr\u00fc\u00dfe.exe","status_shown":true,"flag":false})");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Text("entry"), "say \"hi\"");
    // The literal is split because the e that follows is a hex digit and would be taken into \x9f.
    EXPECT_EQ(event->Text("program"),
              "C:\\Apps\\Gr\xc3\xbc\xc3\x9f"
              "e.exe");
    // Truth values read as the numbers 1 and 0.
    EXPECT_EQ(event->Number("status_shown"), 1.0);
    EXPECT_EQ(event->Number("flag"), 0.0);
    EXPECT_EQ(event->Text("missing"), "");
    // A missing number is told apart from 0, whereas a missing text looks the same as an empty
    // one.
    EXPECT_EQ(event->Number("missing"), std::nullopt);
}

TEST(RecordReader, ARecordIsItsWholeLinesInOrder) {
    // Four lines give two events: the carriage return does no harm, and the blank line and the cut
    // last one are passed over.
    const std::vector<RecordEvent> events = ReadRecord(
        "{\"t\":0.000,\"event\":\"record\",\"version\":1}\n"
        "{\"t\":0.010,\"event\":\"list_opened\",\"path\":\"/l.zrv\"}\r\n"
        "\n"
        "{\"t\":0.020,\"event\":\"pause_bef");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "record");
    EXPECT_EQ(events[1].Text("path"), "/l.zrv");
}

}  // namespace
}  // namespace zorvi::timeline::test_record_reader
