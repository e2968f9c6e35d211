#include "launcher/start_conditions.h"

#include <algorithm>

namespace zorvi::launcher {

using platform::LoadCounters;
using platform::Readiness;

platform::QuietLimits IdleLimits(LoadCounters::Kind kind) {
    // Pressure counts the time in which some task waited for a CPU or for the disks, so it says
    // what a program started now would meet. On 2 CPUs an idle machine shows 0-1 % of CPU
    // pressure, one busy program per CPU 1 %, one more than the CPUs 50 %, and a program writing
    // to the disk 80-90 % of I/O pressure; 10 % over a second tells the busy cases from the calm.
    if (kind == LoadCounters::Kind::Pressure) {
        return {.stretchUs = 1'000'000, .cpuShare = 0.10, .ioPerSecond = 0.10 * 1e6};
    }
    // Without pressure figures only how busy the CPUs and the disks were can be told: a half of
    // all CPUs leaves room for the next program, and a disk busy a third of the time or less is
    // no longer loading anything large.
    return {.stretchUs = 1'000'000, .cpuShare = 0.50, .ioPerSecond = 0.33 * 1e6};
}

bool MachineCalm::Look() {
    const std::optional<LoadCounters> load = machine_.Load();
    if (!load) return false;
    if (!stretch_) stretch_.emplace(IdleLimits(load->kind));
    stretch_->Add({load->atUs, load->cpuUs, load->ioUs});
    return true;
}

StartConditions::StartConditions(const std::vector<Condition>& words, MachineReadiness& machine,
                                 MachineCalm& calm)
    : machine_(machine), calm_(calm) {
    for (const Condition& condition : words) {
        if (condition.word != ConditionWord::Unknown) words_.push_back(&condition);
    }
}

std::vector<const Condition*> StartConditions::Pending() {
    const bool first = !looked_;
    looked_ = true;
    std::vector<const Condition*> pending;
    for (const Condition* condition : words_) {
        if (!Holds(*condition, first)) pending.push_back(condition);
    }
    return pending;
}

bool StartConditions::Holds(const Condition& condition, bool first) {
    Readiness readiness = Readiness::Ready;
    switch (condition.word) {
        case ConditionWord::Idle:
            if (!calm_.Look()) {
                readiness = Readiness::CannotTell;
            } else {
                readiness = calm_.Calm() ? Readiness::Ready : Readiness::NotYet;
            }
            break;
        case ConditionWord::Tray: readiness = machine_.Tray(); break;
        case ConditionWord::Network: readiness = machine_.Network(); break;
        case ConditionWord::Bus: readiness = machine_.BusName(condition.argument); break;
        default: break;
    }
    // What cannot be told at the first look is not waited for: it would hold the entry for its
    // whole timeout at every login.
    if (readiness == Readiness::CannotTell) {
        if (first) untold_.push_back(&condition);
        return true;
    }
    if (!first && std::find(untold_.begin(), untold_.end(), &condition) != untold_.end()) {
        return true;
    }
    return readiness == Readiness::Ready;
}

namespace {

std::string Awaited(const Condition& condition) {
    switch (condition.word) {
        case ConditionWord::Idle: return "the machine to settle";
        case ConditionWord::Tray: return "the system tray";
        case ConditionWord::Network: return "the network";
        case ConditionWord::Bus: return condition.argument + " on the session bus";
        default: break;
    }
    return condition.written;
}

}  // namespace

std::string WhatIsAwaited(const std::vector<const Condition*>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
        text += Awaited(*words[i]);
    }
    return text;
}

std::string WrittenWords(const std::vector<const Condition*>& words) {
    std::string text;
    for (const Condition* condition : words) {
        if (!text.empty()) text += ' ';
        text += list_format::ConditionText(*condition);
    }
    return text;
}

}  // namespace zorvi::launcher
