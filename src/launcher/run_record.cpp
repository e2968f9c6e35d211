/*
 * Turns the events of a run into JSON lines for a log and mixes in periodic readings of the
 * machine's load. RecordReport::Take passes each event to RecordLine, where EventFields picks the
 * line's name and fields and JsonString quotes the texts. The first event fixes the zero of all
 * times and, given a load source, starts a sampling thread. From then on two threads write, so
 * every line goes through Write and its mutex. The Ended event, or else the destructor, stops and
 * joins that thread.
 */
#include "launcher/run_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "launcher/launcher_command.h"
#include "launcher/run_messages.h"
#include "list_format/list_words.h"

namespace zorvi::launcher {
namespace {

using platform::ProgramWait;
using How = platform::WaitEnd::How;

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // The lead byte alone gives the length: 0xC3 means 2. 0x80 to 0xC1 and 0xF5 upwards start no
    // valid sequence and leave the length at 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    // Must come before the loop: a sequence cut off by the end of the text is refused here instead
    // of being read past its end.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// "12.345": seconds with milliseconds.
std::string Seconds(RunClock::duration since) {
    // Truncates, never rounds: 12,345,678 microseconds become 12 and 345, and 5 milliseconds print
    // as 0.005 thanks to the zero padding. The duration must not be negative.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(micros / 1'000'000),
                  static_cast<long long>(micros % 1'000'000 / 1000));
    return text;
}

std::string WaitWord(ProgramWait wait) { return std::string(list_format::WaitWordFor(wait)); }

std::string HowWord(How how) {
    switch (how) {
        case How::Done: return "done";
        case How::TimedOut: return "timed_out";
        case How::Stopped: return "stopped";
        case How::EndedWithoutWindow: return "ended_without_window";
        case How::CannotSee: return "cannot_see";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator has no case.
    return "done";
}

// A line's fields after its time and its event's name.
class Fields {
public:
    // Each adder puts its comma first, because the fields are appended right after the event's
    // name in RecordLine. The value is escaped but the name is not, so names must be plain words.
    // Returning the object itself lets the calls be chained.
    Fields& Text(std::string_view name, std::string_view value) {
        text_ += ",\"" + std::string(name) + "\":" + JsonString(value);
        return *this;
    }
    Fields& Number(std::string_view name, long long value) {
        text_ += ",\"" + std::string(name) + "\":" + std::to_string(value);
        return *this;
    }
    Fields& Flag(std::string_view name, bool value) {
        text_ += ",\"" + std::string(name) + "\":" + (value ? "true" : "false");
        return *this;
    }
    std::string Done() { return text_; }

private:
    std::string text_;
};

// Visitor for RunEvent::what: overload resolution picks the line for the event's type. An optional
// field is left out altogether when it has no value, so a reader must cope with a missing key.
struct EventFields {
    using Line = std::optional<std::pair<std::string, std::string>>;  // name, fields

    Line operator()(const event::Began& e) const {
        return {
            {"began", Fields().Text("program", kProgramAndVersion).Text("list", e.list).Done()}};
    }
    Line operator()(const event::ListOpened& e) const {
        return {{"list_opened", Fields()
                                    .Text("path", e.path)
                                    .Text("order", e.order)
                                    .Flag("status_shown", e.statusShown)
                                    .Done()}};
    }
    Line operator()(const event::NothingToStart& e) const {
        return {{"nothing_to_start", Fields().Text("path", e.path).Done()}};
    }
    Line operator()(const event::Skipped& e) const {
        const char* why = e.why == event::SkipReason::Disabled    ? "disabled"
                          : e.why == event::SkipReason::NoProgram ? "no_program"
                                                                  : "condition";
        Fields fields;
        fields.Text("entry", e.section).Text("why", why);
        if (!e.condition.empty()) fields.Text("condition", e.condition);
        return {{"skipped", fields.Done()}};
    }
    Line operator()(const event::PausingBefore& e) const {
        return {{"pause_before",
                 Fields().Text("entry", e.section).Number("ms", e.milliseconds).Done()}};
    }
    Line operator()(const event::PauseEnded& e) const {
        return {{"pause_ended", Fields().Text("entry", e.section).Done()}};
    }
    // Records the words as the list has them; the event's wording for people, awaited, is not
    // written.
    Line operator()(const event::AwaitingStart& e) const {
        return {{"start_awaiting", Fields()
                                       .Text("entry", e.section)
                                       .Text("words", e.words)
                                       .Number("timeout_ms", e.timeoutMs)
                                       .Done()}};
    }
    Line operator()(const event::StartAwaited& e) const {
        Fields fields;
        fields.Text("entry", e.section).Number("after_ms", e.after.count());
        if (!e.notCome.empty()) fields.Text("not_come", e.notCome);
        if (!e.untold.empty()) fields.Text("untold", e.untold);
        return {{"start_awaited", fields.Done()}};
    }
    Line operator()(const event::FreeingMemory& e) const {
        return {
            {"freeing_memory", Fields().Text("entry", e.section).Number("mb", e.megabytes).Done()}};
    }
    Line operator()(const event::Started& e) const {
        return {{"started", Fields()
                                .Text("entry", e.section)
                                .Text("program", e.start.program)
                                .Number("pid", e.processId)
                                .Done()}};
    }
    Line operator()(const event::StartFailed& e) const {
        return {
            {"start_failed", Fields()
                                 .Text("entry", e.section)
                                 .Text("program", e.start.program)
                                 .Text("reason", StartFailureReason(e.start, e.result, e.separator))
                                 .Done()}};
    }
    Line operator()(const event::Waiting& e) const {
        return {{"waiting", Fields()
                                .Text("entry", e.section)
                                .Text("for", WaitWord(e.wait))
                                .Number("timeout_ms", e.timeoutMs)
                                .Done()}};
    }
    Line operator()(const event::WaitEnded& e) const {
        Fields fields;
        fields.Text("entry", e.section)
            .Text("for", WaitWord(e.wait))
            .Text("how", HowWord(e.end.how));
        // Tests whether there is a code, not its value, so an exit code of 0 is still written.
        if (e.end.exitCode) fields.Number("exit_code", *e.end.exitCode);
        if (e.end.endSignal) fields.Number("signal", *e.end.endSignal);
        return {{"wait_ended", fields.Done()}};
    }
    Line operator()(const event::PausingAfter& e) const {
        return {
            {"pause_after", Fields().Text("entry", e.section).Number("ms", e.milliseconds).Done()}};
    }
    Line operator()(const event::Stopped& e) const {
        return {{"stopped", Fields().Number("signal", e.signal).Done()}};
    }
    Line operator()(const event::ListDeleted& e) const {
        return {{"list_deleted", Fields().Text("path", e.path).Done()}};
    }
    Line operator()(const event::EntriesDone&) const { return {{"entries_done", ""}}; }
    // Shares the name window_state with StateGivenUp; the applied flag tells the two apart. The
    // time counts from the program's start, unlike t, which counts from the run's.
    Line operator()(const event::StateApplied& e) const {
        return {{"window_state", Fields()
                                     .Text("entry", e.section)
                                     .Text("state", list_format::WindowWordFor(e.state))
                                     .Flag("applied", true)
                                     .Number("after_start_ms", e.after.count())
                                     .Done()}};
    }
    Line operator()(const event::StateGivenUp& e) const {
        Fields fields;
        fields.Text("entry", e.section)
            .Text("state", list_format::WindowWordFor(e.state))
            .Flag("applied", false)
            .Number("after_start_ms", e.after.count());
        if (!e.noEffect.empty()) fields.Text("no_effect", e.noEffect);
        return {{"window_state", fields.Done()}};
    }
    Line operator()(const event::Ended& e) const {
        Fields fields;
        fields.Number("exit_code", e.exitCode);
        if (e.stopSignal) fields.Number("stop_signal", *e.stopSignal);
        return {{"ended", fields.Done()}};
    }
    // Catches the event types without an overload above, such as Starting, and keeps them out of
    // the record. A type newly added to the variant lands here without any compile error, so give
    // it an overload if it should be recorded.
    template <class Other>
    Line operator()(const Other&) const {
        return std::nullopt;
    }
};

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    // The loop header has no increment because the step varies: a UTF-8 sequence advances by its
    // whole length and continues, everything else falls through to the single step at the end.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            // Six characters and the terminating zero fit in the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else if (c < 0x80) {
            json += static_cast<char>(c);
        } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
            json.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        }
        ++i;
    }
    return json + "\"";
}

std::optional<std::string> RecordLine(const RunEvent& event, RunClock::time_point began) {
    const std::optional<std::pair<std::string, std::string>> fields =
        std::visit(EventFields{}, event.what);
    if (!fields) return std::nullopt;
    // Gives, for example, {"t":1.250,"event":"pause_ended","entry":"mail"}. The fields bring their
    // own leading comma, so an event without any still closes properly.
    return "{\"t\":" + Seconds(event.at - began) + ",\"event\":\"" + fields->first + "\"" +
           fields->second + "}";
}

RecordReport::RecordReport(std::unique_ptr<platform::RunLog> file, std::string startedAt,
                           LoadSource load, std::chrono::milliseconds every)
    : file_(std::move(file)),
      startedAt_(std::move(startedAt)),
      load_(std::move(load)),
      every_(every) {}

// Needed for a run that never told Ended: destroying a std::thread that is still joinable
// terminates the program.
RecordReport::~RecordReport() { StopSampling(); }

void RecordReport::Write(const std::string& line) {
    const std::lock_guard<std::mutex> lock(writing_);
    file_->Write(line, false);
}

void RecordReport::Take(const RunEvent& event) {
    // began_ is set before the thread starts and never changes afterwards, which is why the
    // sampler may read it without a lock. The opening line is also written first, so no load line
    // can precede it.
    if (!began_) {
        began_ = event.at;
        Write("{\"t\":0.000,\"event\":\"record\",\"version\":1,\"utc\":" + JsonString(startedAt_) +
              "}");
        if (load_) sampler_ = std::thread([this] { SampleLoad(); });
    }
    // Stopping before the write keeps load lines from following the ended line. No lock may be
    // held here, since the sampler may need writing_ to finish before it can be joined.
    if (std::holds_alternative<event::Ended>(event.what)) StopSampling();
    if (const std::optional<std::string> line = RecordLine(event, *began_)) Write(*line);
}

void RecordReport::SampleLoad() {
    // The baseline for the first line; load is the difference of two readings, so nothing is
    // written until one interval has passed.
    std::optional<platform::LoadCounters> last = load_();
    std::unique_lock<std::mutex> lock(stopping_);
    // Worked out anew before each wait. After the dense period the longer of the two steps counts:
    // 250 ms becomes 5 s, but an interval of 10 s stays 10 s.
    const auto interval = [this]() -> RunClock::duration {
        if (RunClock::now() - *began_ < kRecordLoadDenseFor) return every_;
        return std::max<RunClock::duration>(every_, kRecordLoadLaterEvery);
    };
    // Returns false when the interval has run out and true once a stop is asked, even if that came
    // before the wait began. The lock is released only while waiting, so a stop request waits for
    // a reading under way.
    while (!stop_.wait_for(lock, interval(), [this] { return stopAsked_; })) {
        const std::optional<platform::LoadCounters> now = load_();
        // Counters of different kinds cannot be subtracted, and a later time stamp keeps LoadLine
        // from dividing by zero.
        if (last && now && now->kind == last->kind && now->atUs > last->atUs) {
            Write(LoadLine(RunClock::now() - *began_, *last, *now));
        }
        // Replaced even by a failed reading, so the next good one serves only as a new baseline
        // and no line spans the gap.
        last = now;
    }
}

void RecordReport::StopSampling() {
    {
        // Setting the flag under the mutex keeps the request from slipping in between the
        // sampler's check and its sleep, where the notification would be lost until the interval
        // ran out.
        const std::lock_guard<std::mutex> lock(stopping_);
        stopAsked_ = true;
    }
    stop_.notify_all();
    // Not joinable when no sampler was started or it was joined already, so the destructor can
    // call this again after Ended.
    if (sampler_.joinable()) sampler_.join();
}

// Both readings must be of the same kind, with to later than from; SampleLoad checks this before
// calling.
std::string LoadLine(RunClock::duration sinceBegan, const platform::LoadCounters& from,
                     const platform::LoadCounters& to) {
    const double span = static_cast<double>(to.atUs - from.atUs);
    // Counter growth divided by elapsed time, both in microseconds: 50,000 more over 250,000 gives
    // 0.200. A counter that stood still or fell back gives 0.000, as the unsigned subtraction
    // would otherwise wrap to a huge number.
    const auto share = [&](std::uint64_t before, std::uint64_t after) {
        const double value = after > before ? static_cast<double>(after - before) / span : 0.0;
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", value);
        return std::string(text);
    };
    std::string line = "{\"t\":" + Seconds(sinceBegan) + ",\"event\":\"load\",\"figures\":\"" +
                       (to.kind == platform::LoadCounters::Kind::Pressure ? "pressure" : "busy") +
                       "\",\"cpu\":" + share(from.cpuUs, to.cpuUs);
    // Left out unless both readings have the figure, so a missing key means not known, while 0.000
    // means no load.
    if (from.ioUs && to.ioUs) line += ",\"io\":" + share(*from.ioUs, *to.ioUs);
    return line + "}";
}

std::string UtcTimeNow() {
    using namespace std::chrono;
    // The clock is read once, and date and time both come from that reading, so midnight cannot
    // fall between them.
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    // What is left after the day's start: 33,060,123 ms become 09:11:00.123.
    const hh_mm_ss time{now - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

}  // namespace zorvi::launcher
