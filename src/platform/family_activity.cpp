/*
 * Adds up how far processes' counters grew between snapshots.
 */
#include "platform/program_activity.h"

namespace zorvi::platform {

void FamilyActivity::Add(const FamilyUse& now) {
    for (const auto& [process, use] : now) {
        const auto before = last_.find(process);
        // A process new to this snapshot is measured against a default ProcessUse.
        const ProcessUse from = before != last_.end() ? before->second : ProcessUse{};
        if (use.cpuUs > from.cpuUs) cpuUs_ += use.cpuUs - from.cpuUs;
        if (use.ioBytes > from.ioBytes) ioBytes_ += use.ioBytes - from.ioBytes;
    }
    last_ = now;
}

}  // namespace zorvi::platform
