// The picture of a run: a record whose events and times are known, drawn; its rows in order, the
// marks where their times put them, the failure named, the totals; a cut record and a long one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "timeline/record_reader.h"
#include "timeline/run_timeline.h"
#include "timeline/timeline_svg.h"

namespace zorvi::timeline::test_timeline {
namespace {

using testing::HasSubstr;

const char* const kRecord =
    R"({"t":0.000,"event":"record","version":1,"utc":"2026-12-18T07:00:00.000Z"}
{"t":0.000,"event":"list_opened","path":"/home/ann/login.zrv","order":"Mail,Sync,Gone","status_shown":true}
{"t":0.000,"event":"pause_before","entry":"Mail","ms":500}
{"t":0.500,"event":"pause_ended","entry":"Mail"}
{"t":0.500,"event":"started","entry":"Mail","program":"/usr/bin/mail","pid":11}
{"t":0.500,"event":"waiting","entry":"Mail","for":"window","timeout_ms":60000}
{"t":1.500,"event":"wait_ended","entry":"Mail","for":"window","how":"done"}
{"t":1.500,"event":"pause_after","entry":"Mail","ms":0}
{"t":1.500,"event":"pause_ended","entry":"Mail"}
{"t":1.500,"event":"skipped","entry":"Sync","why":"condition","condition":"on battery"}
{"t":1.500,"event":"pause_before","entry":"<Gone & co>","ms":0}
{"t":1.500,"event":"pause_ended","entry":"<Gone & co>"}
{"t":1.500,"event":"start_awaiting","entry":"<Gone & co>","words":"idle","timeout_ms":2000}
{"t":2.000,"event":"load","figures":"pressure","cpu":0.800,"io":0.100}
{"t":3.500,"event":"start_awaited","entry":"<Gone & co>","after_ms":2000,"not_come":"idle"}
{"t":3.500,"event":"start_failed","entry":"<Gone & co>","program":"/bin/gone","reason":"there is no program at that path"}
{"t":3.500,"event":"pause_after","entry":"<Gone & co>","ms":1000}
{"t":4.500,"event":"pause_ended","entry":"<Gone & co>"}
{"t":4.500,"event":"entries_done"}
{"t":4.500,"event":"ended","exit_code":2}
)";

TEST(Timeline, EachEntryIsARowWithItsSpansAndMarksAtTheirTimes) {
    const RunTimeline timeline = BuildTimeline(ReadRecord(kRecord));
    ASSERT_EQ(timeline.rows.size(), 3u);
    EXPECT_EQ(timeline.rows[0].name, "Mail");
    EXPECT_EQ(timeline.rows[1].name, "Sync");
    EXPECT_EQ(timeline.rows[2].name, "<Gone & co>");
    EXPECT_EQ(timeline.lastStart, 0.5);
    EXPECT_EQ(timeline.lastWindow, 1.5);
    EXPECT_EQ(timeline.problems, 2);  // idle did not come; the start failed
    EXPECT_EQ(timeline.exitCode, 2);

    const std::string svg = TimelineSvg(timeline);
    const TimeScale scale = ScaleOf(timeline);
    const auto x = [&](double t) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", scale.X(t));
        return std::string(text);
    };
    // Rows in the run's order, the name escaped.
    const std::size_t mail = svg.find(">Mail</text>");
    const std::size_t sync = svg.find(">Sync</text>");
    const std::size_t gone = svg.find(">&lt;Gone &amp; co&gt;</text>");
    ASSERT_NE(gone, std::string::npos);
    EXPECT_LT(mail, sync);
    EXPECT_LT(sync, gone);
    // The pause before from 0 to 0.5 s, the start at 0.5 s, the window at 1.5 s, the wait for idle
    // from 1.5 to 3.5 s, the failure at 3.5 s.
    char width[16];
    std::snprintf(width, sizeof width, "%.1f", scale.X(0.5) - scale.X(0));
    EXPECT_THAT(svg, HasSubstr("<rect class=\"span\" x=\"" + x(0) + "\" y=\"61.0\" width=\"" +
                               width + "\""));
    EXPECT_THAT(svg, HasSubstr("<line class=\"start\" x1=\"" + x(0.5) + "\""));
    EXPECT_THAT(svg, HasSubstr("<path class=\"window\" d=\"M" + x(1.5) + " "));
    EXPECT_THAT(svg, HasSubstr("<rect class=\"span\" x=\"" + x(1.5) + "\" y=\"105.0\""));
    EXPECT_THAT(svg, HasSubstr("<text class=\"failed\" x=\"" + x(3.5) + "\""));
    EXPECT_THAT(svg, HasSubstr("could not start /bin/gone: there is no program at that path"));
    EXPECT_THAT(svg, HasSubstr("skipped: on battery"));
    EXPECT_THAT(svg, HasSubstr("waits to start until: idle: idle did not come in time (1.500 s to "
                               "3.500 s)"));
    EXPECT_THAT(svg, HasSubstr("started /usr/bin/mail (process 11) at 0.500 s"));
    EXPECT_THAT(svg, HasSubstr("last start 0.500 s, last window 1.500 s, 2 problems, ended with "
                               "exit code 2"));
    EXPECT_THAT(svg, HasSubstr("<polyline class=\"load-cpu\""));
    EXPECT_THAT(svg, HasSubstr("<polyline class=\"load-io\""));
}

// A launcher killed mid-run leaves a record without its end: the picture ends where it ends.
TEST(Timeline, ACutRecordStillDrawsAndSaysWhereItEnds) {
    const std::string record(kRecord);
    const std::string cut =
        record.substr(0, record.find("{\"t\":3.500,\"event\":\"start_awaited\"")) +
        "{\"t\":3.0,\"event\":\"pause_bef";
    const RunTimeline timeline = BuildTimeline(ReadRecord(cut));
    EXPECT_EQ(timeline.exitCode, std::nullopt);
    EXPECT_DOUBLE_EQ(timeline.end, 2.0);
    ASSERT_EQ(timeline.rows.size(), 3u);
    ASSERT_EQ(timeline.rows[2].spans.size(), 2u);
    EXPECT_DOUBLE_EQ(timeline.rows[2].spans.back().to, 2.0);  // the wait open at the cut
    EXPECT_THAT(TimelineSvg(timeline), HasSubstr("the record ends here"));
}

TEST(Timeline, SixtyEntriesKeepARowEachAndAReadableAxis) {
    std::string record = "{\"t\":0,\"event\":\"record\",\"version\":1}\n";
    for (int i = 0; i < 60; ++i) {
        const std::string entry = "\"entry\":\"E" + std::to_string(i) + "\"";
        const std::string t = std::to_string(i * 1.5);
        record += "{\"t\":" + t + ",\"event\":\"pause_before\"," + entry + ",\"ms\":1000}\n";
        record += "{\"t\":" + std::to_string(i * 1.5 + 1) + ",\"event\":\"started\"," + entry +
                  ",\"program\":\"p\",\"pid\":1}\n";
    }
    record += "{\"t\":90,\"event\":\"ended\",\"exit_code\":0}\n";
    const RunTimeline timeline = BuildTimeline(ReadRecord(record));
    ASSERT_EQ(timeline.rows.size(), 60u);
    const std::string svg = TimelineSvg(timeline);
    std::size_t rows = 0;
    std::size_t ticks = 0;
    for (std::size_t at = 0; (at = svg.find("<g class=\"entry\"", at)) != std::string::npos; ++at) {
        ++rows;
    }
    for (std::size_t at = 0; (at = svg.find("stroke=\"#eeeeee\"", at)) != std::string::npos; ++at) {
        ++ticks;
    }
    EXPECT_EQ(rows, 60u);
    EXPECT_GE(ticks, 5u);
    EXPECT_LE(ticks, 13u);
    EXPECT_THAT(svg, HasSubstr(">30 s</text>"));
    EXPECT_THAT(svg, HasSubstr("last start 89.500 s"));
}

// What the editors show under the mouse: the figures of the part there, with a little room
// around a thin start mark; nothing over the empty plot. A text at the end of the axis stays in
// the picture.
TEST(Timeline, TheShapeUnderThePointGivesItsFiguresAndTextsStayInThePicture) {
    const RunTimeline timeline = BuildTimeline(ReadRecord(kRecord));
    const TimelineDrawing drawing = DrawTimeline(timeline);
    const TimeScale scale = ScaleOf(timeline);
    const double mailRow = 56 + 11;  // the first row's middle
    struct Case {
        const char* what;
        double x;
        double y;
        const char* tooltip;  // the start of it; null for none
    };
    const Case cases[] = {
        {"the start mark", scale.X(0.5) + 2, mailRow, "started /usr/bin/mail"},
        {"the wait", scale.X(1.0), mailRow, "waits for its window"},
        {"the pause before", scale.X(0.25), mailRow, "pause"},
        {"the window", scale.X(1.5), mailRow + 4, "window shown at"},
        {"the empty plot", scale.X(3.0), mailRow, nullptr},
        {"the header", 400, 5, nullptr},
    };
    for (const Case& c : cases) {
        const Shape* shape = ShapeAt(drawing, c.x, c.y);
        if (!c.tooltip) {
            EXPECT_EQ(shape, nullptr) << c.what << ": " << (shape ? shape->tooltip : "");
            continue;
        }
        ASSERT_NE(shape, nullptr) << c.what;
        EXPECT_EQ(shape->tooltip.rfind(c.tooltip, 0), 0u) << c.what << ": " << shape->tooltip;
    }
    // The failure at 3.5 s of 4.5 s is cut short where the picture ends.
    bool failure = false;
    for (const Shape& shape : drawing.shapes) {
        if (shape.kind != ShapeKind::Text || shape.row < 0) continue;
        EXPECT_LE(shape.x + 7 * static_cast<double>(shape.text.size()), drawing.width)
            << shape.text;
        if (shape.role != "failed") continue;
        failure = true;
        EXPECT_EQ(shape.x, scale.X(3.5));
        EXPECT_EQ(shape.text.substr(shape.text.size() - 3), "...");
        EXPECT_EQ(shape.tooltip, "could not start /bin/gone: there is no program at that path");
    }
    EXPECT_TRUE(failure);
}

}  // namespace
}  // namespace zorvi::timeline::test_timeline
