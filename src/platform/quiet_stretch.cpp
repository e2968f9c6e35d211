/*
 * Keeps a window of readings and judges from its two ends alone whether growth was small. Add
 * extends and trims the window, Shares turns the ends into rates, and Quiet holds those rates
 * against the limits. They share readings_, whose times and counters never fall from front to
 * back.
 */
#include "platform/quiet_stretch.h"

namespace zorvi::platform {

void QuietStretch::Add(const QuietReading& reading) {
    if (!readings_.empty()) {
        const QuietReading& last = readings_.back();
        const bool ioWentBack = reading.io && last.io && *reading.io < *last.io;
        if (reading.atUs < last.atUs || reading.cpuUs < last.cpuUs || ioWentBack ||
            reading.io.has_value() != last.io.has_value()) {
            // An io figure that appears or vanishes empties the window too, so Shares finds one at
            // both ends or at neither.
            readings_.clear();
        }
    }
    readings_.push_back(reading);
    // Only the newest reading at least a stretch old is ever compared with: older ones go.
    while (readings_.size() > 2 && reading.atUs - readings_[1].atUs >= limits_.stretchUs) {
        readings_.pop_front();
    }
}

std::optional<QuietShares> QuietStretch::Shares() const {
    if (readings_.size() < 2) return std::nullopt;
    const QuietReading& from = readings_.front();
    const QuietReading& to = readings_.back();
    if (to.atUs == from.atUs) return std::nullopt;
    QuietShares shares;
    shares.overUs = to.atUs - from.atUs;
    const double over = static_cast<double>(shares.overUs);
    shares.cpuShare = static_cast<double>(to.cpuUs - from.cpuUs) / over;
    if (from.io && to.io) {
        shares.ioPerSecond = static_cast<double>(*to.io - *from.io) * 1e6 / over;
    }
    return shares;
}

bool QuietStretch::Quiet() const {
    const std::optional<QuietShares> shares = Shares();
    if (!shares || shares->overUs < limits_.stretchUs) return false;
    // A stretch of 10 s accepts windows from 10 to 15 s.
    if (shares->overUs > limits_.stretchUs + limits_.stretchUs / 2) return false;
    if (shares->cpuShare >= limits_.cpuShare) return false;
    return !shares->ioPerSecond || *shares->ioPerSecond < limits_.ioPerSecond;
}

}  // namespace zorvi::platform
