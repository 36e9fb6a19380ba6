#pragma once
// Disc-drive settings: DVD_COVER opens the cover at one field and closes it
// at another; DVD_FATAL gives the drive a fatal error at a field.
#include <cstdint>

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// The drive's answer to a read after its fatal error: not ready.
inline constexpr std::uint32_t kDriveNotReady = 0x00020400;

// Reads DVD_COVER (the first two items that are fields; others skipped) and
// DVD_FATAL (a field; an unparsable value is ignored) and schedules their
// events.
void schedule_disc_settings(sdk::Sdk& sdk);

// DVD_FATAL's event: the drive's next read fails with kDriveNotReady.
void disc_fatal_error(rt::Cpu& cpu);

}  // namespace korv::run
