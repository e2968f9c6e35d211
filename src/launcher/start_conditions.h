#pragma once
// An entry's start_when: the words that must all hold before it starts, looked at again and again
// until they do (the run bounds the wait with start_timeout).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/entry_conditions.h"
#include "platform/machine_readiness.h"
#include "platform/quiet_stretch.h"

namespace zorvi::launcher {

// What start_when asks of the machine; the launcher's is the system's, tests give their own.
class MachineReadiness {
public:
    virtual ~MachineReadiness() = default;
    // Milliseconds on a clock that never goes back: what the waits are measured on.
    virtual std::int64_t NowMs() = 0;
    virtual std::optional<platform::LoadCounters> Load() = 0;
    virtual platform::Readiness Tray() = 0;
    virtual platform::Readiness Network() = 0;
    virtual platform::Readiness BusName(const std::string& name) = 0;
};

// How often the words are looked at while an entry waits for them.
inline constexpr int kStartConditionLookMs = 250;

// When the machine counts as idle, by the figures it gives.
platform::QuietLimits IdleLimits(platform::LoadCounters::Kind kind);

// Whether the machine has been calm over the last stretch, from its load read now and then through
// the whole run: while an earlier entry was waited for too, so that the second in which it
// settled counts.
class MachineCalm {
public:
    explicit MachineCalm(MachineReadiness& machine) : machine_(machine) {}
    // Reads the load once more; false when it cannot be read.
    bool Look();
    bool Calm() const { return stretch_ && stretch_->Quiet(); }
    // A program has just started: what the machine did before says nothing of the load it brings.
    void Forget() {
        if (stretch_) stretch_->Clear();
    }

private:
    MachineReadiness& machine_;
    std::optional<platform::QuietStretch> stretch_;
};

class StartConditions {
public:
    StartConditions(const std::vector<Condition>& words, MachineReadiness& machine,
                    MachineCalm& calm);

    // Looks at the machine once. The words that do not hold yet, in the list's order: none once
    // all hold. Unknown words, and words that nothing here can tell, hold.
    std::vector<const Condition*> Pending();
    // The words that nothing here could tell at the first look, which are not waited for.
    const std::vector<const Condition*>& Untold() const { return untold_; }

private:
    bool Holds(const Condition& condition, bool first);

    std::vector<const Condition*> words_;
    MachineReadiness& machine_;
    MachineCalm& calm_;
    std::vector<const Condition*> untold_;
    bool looked_ = false;
};

// The words as a person reads them: "the machine to settle", "the network",
// "org.example.Service on the session bus", joined with commas and a last "and".
std::string WhatIsAwaited(const std::vector<const Condition*>& words);
// The words as the list has them, joined by spaces.
std::string WrittenWords(const std::vector<const Condition*>& words);

}  // namespace zorvi::launcher
