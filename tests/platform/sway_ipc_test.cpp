// sway's IPC as the launcher reads it: frames however the socket cuts them, the views of a tree
// with their processes, the events that change them, the answers to commands.
#include "platform/sway_ipc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvi::platform::sway::test_sway_ipc {
namespace {

// Asks for frames after each piece until none is left, since one piece may complete several frames
// or none. The chunk must not be 0, or the loop would never move on.
std::vector<Frame> FramesOf(const std::string& bytes, std::size_t chunk) {
    FrameReader reader;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        // substr stops at the end of the bytes, so the last piece may be shorter than the chunk.
        reader.Add(std::string_view(bytes).substr(at, chunk));
        while (std::optional<Frame> frame = reader.Next()) frames.push_back(*frame);
        // A frame that is still incomplete must count as waiting for more, not as broken.
        EXPECT_FALSE(reader.Broken());
    }
    return frames;
}

TEST(SwayFrames, FramesComeWholeHoweverTheBytesArrive) {
    const std::string tree = R"({"id":1,"nodes":[]})";
    // The event in the middle has an empty payload, so its frame is a header alone and must come
    // out without any further byte.
    const std::string bytes = Message(kGetTree, tree) + Message(kWindowEvent, "") +
                              Message(kRunCommand, R"([{"success":true}])");
    // A header is 14 bytes: the magic's 6, then 4 for the length and 4 for the type. Chunks of 1
    // cut at each place, 7 splits the first header within its length, 14 ends exactly with that
    // header, and the full size brings all three frames at once.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, std::size_t{14}, bytes.size()}) {
        const std::vector<Frame> frames = FramesOf(bytes, chunk);
        ASSERT_EQ(frames.size(), 3u) << "chunks of " << chunk;
        EXPECT_EQ(frames[0].type, kGetTree);
        EXPECT_EQ(frames[0].payload, tree);
        EXPECT_EQ(frames[1].type, kWindowEvent);
        EXPECT_EQ(frames[1].payload, "");
        EXPECT_EQ(frames[2].type, kRunCommand);
    }
}

TEST(SwayFrames, BytesThatAreNotTheProtocolsBreakTheReader) {
    // The zero bytes are built by count because a plain literal would end at the first of them.
    // Read with the low byte first, the length ff ff ff 7f is 2147483647, which must be refused
    // from the header alone, without waiting for the payload.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another magic", "i4-ipc" + std::string(8, '\0')},
        {"a wrong first byte alone", "x"},
        {"a length beyond any tree",
         "i3-ipc" + std::string("\xff\xff\xff\x7f", 4) + std::string(4, '\0')},
    };
    for (const auto& c : cases) {
        FrameReader reader;
        reader.Add(c.bytes);
        // No frame may come out, and the reader must then say that it is broken; a lone "x" is
        // enough, since it cannot begin the magic.
        EXPECT_FALSE(reader.Next()) << c.name;
        EXPECT_TRUE(reader.Broken()) << c.name;
    }
}

// A sway 1.7 tree cut down to what matters: outputs, workspaces, a split container without a
// process, tiled and floating views, an XWayland view, and the scratchpad's hidden workspace.
constexpr const char* kTree = R"({
  "id": 1, "type": "root", "nodes": [
    {"id": 2, "type": "output", "name": "__i3", "nodes": [
      {"id": 3, "type": "workspace", "name": "__i3_scratch", "nodes": [],
       "floating_nodes": [{"id": 20, "type": "floating_con", "pid": 700, "app_id": "foot",
                           "nodes": [], "floating_nodes": []}]}]},
    {"id": 4, "type": "output", "name": "HEADLESS-1", "nodes": [
      {"id": 5, "type": "workspace", "name": "1", "nodes": [
        {"id": 6, "type": "con", "layout": "splitv", "nodes": [
          {"id": 7, "type": "con", "pid": 501, "app_id": "foot", "nodes": []},
          {"id": 8, "type": "con", "pid": 502, "app_id": null, "window": 2097154,
           "shell": "xwayland", "nodes": []}]},
        {"id": 9, "type": "con", "pid": 503, "nodes": []}],
       "floating_nodes": [{"id": 10, "type": "floating_con", "pid": 504, "nodes": []}]}]}]
})";

TEST(SwayTree, EveryViewIsFoundWithItsProcessInTheTreesOrder) {
    const std::optional<std::vector<View>> views = ViewsOfTree(kTree);
    ASSERT_TRUE(views);
    // The hidden workspace's view 20 comes first because its output does. Container 6 has no pid
    // and is passed over, but its children 7 and 8 are found, and the floating 10 follows the
    // tiled 9 of the same workspace.
    const std::vector<std::pair<std::uint64_t, long>> expected = {
        {20, 700}, {7, 501}, {8, 502}, {9, 503}, {10, 504}};
    // Stops the test on a difference, as the loop below would otherwise index past the end of a
    // shorter list.
    ASSERT_EQ(views->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*views)[i].id, expected[i].first) << i;
        EXPECT_EQ((*views)[i].pid, expected[i].second) << i;
    }
}

TEST(SwayTree, TextThatIsNoTreeGivesNoViews) {
    // "[1,2]" and "null" are valid JSON but no object, so they give no list at all, which differs
    // from the empty list of a readable tree without views.
    for (const char* text : {"", "not json", "[1,2]", R"({"id": 1, "nodes": [)", "null"}) {
        EXPECT_FALSE(ViewsOfTree(text)) << text;
    }
    // Odd values in a tree are left out, not taken for views.
    const auto odd = ViewsOfTree(
        R"({"id":1,"nodes":[{"id":2,"pid":0},{"id":3,"pid":"9"},{"id":-4,"pid":5},{"id":6}]})");
    // The tree itself is readable, so there is a list. Its nodes fall out one by one: a pid of 0,
    // a pid given as text, a negative id and a missing pid.
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->empty());
}

TEST(SwayTree, AVeryDeepTreeEndsTheWalkWithoutExhaustingTheStack) {
    std::string deep;
    // Each round opens an object and its list, and the later loop closes both, so the text is well
    // formed and its depth is the only thing unusual about it.
    for (int i = 0; i < 300; ++i) deep += R"({"id":1,"nodes":[)";
    deep += R"({"id":2,"pid":9})";
    for (int i = 0; i < 300; ++i) deep += "]}";
    const auto views = ViewsOfTree(deep);
    ASSERT_TRUE(views);
    // The one view lies below all 300 levels. An empty list shows that the walk gave up before
    // reaching it, yet still answered as for a readable tree.
    EXPECT_TRUE(views->empty());
}

TEST(SwayEvents, OnlyViewsComingAndGoingChangeTheList) {
    const struct {
        const char* event;
        bool changes;
    } cases[] = {
        {R"({"change":"new","container":{"id":7,"pid":501}})", true},
        {R"({"change":"close","container":{"id":7}})", true},
        {R"({"change":"focus","container":{"id":7}})", false},
        {R"({"change":"title","container":{"id":7}})", false},
        {R"({"change":"move","container":{"id":7}})", false},
        {R"({"change":7})", false},
        {"garbage", false},
    };
    // A change that is a number, or text that cannot be parsed, must simply count as no change.
    for (const auto& c : cases) EXPECT_EQ(ChangesViews(c.event), c.changes) << c.event;
}

TEST(SwayCommands, ACommandSucceedsOnlyWhenSwaySaysSo) {
    const struct {
        const char* answer;
        bool succeeded;
    } cases[] = {
        {R"([{"success":true}])", true},
        {R"([{"success":true},{"success":true}])", true},
        {R"([{"success":false,"error":"No matching node"}])", false},
        {R"([{"success":true},{"success":false}])", false},
        {"[]", false},
        {R"({"success":true})", false},
        {"", false},
    };
    // An empty list has no failed entry, yet it is no success either, so checking only for
    // failures would not be enough. A success outside a list does not count.
    for (const auto& c : cases) EXPECT_EQ(CommandsSucceeded(c.answer), c.succeeded) << c.answer;
    // The criterion in brackets ties the command to the container with that id; without it, sway
    // would move whichever one has the focus.
    EXPECT_EQ(ToScratchpad(42), "[con_id=42] move scratchpad");
}

}  // namespace
}  // namespace zorvi::platform::sway::test_sway_ipc
