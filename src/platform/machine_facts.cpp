#include "platform/machine_facts.h"

namespace zorvi::platform {

// ACLineStatus: 0 offline, 1 online, 255 unknown; BatteryFlag 128: no system battery, 255: its
// state unknown.
PowerSource PowerSourceOf(unsigned char acLineStatus, unsigned char batteryFlag) {
    if (acLineStatus == 1) return PowerSource::Mains;
    if (acLineStatus == 0) return PowerSource::Battery;
    if (batteryFlag == 255) return PowerSource::Unknown;
    return (batteryFlag & 128) != 0 ? PowerSource::Mains : PowerSource::Unknown;
}

}  // namespace zorvi::platform
