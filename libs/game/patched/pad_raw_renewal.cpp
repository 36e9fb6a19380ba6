// The raw pad renewal under Playback/Core/FastForward/PadAlwaysUseMasterIndex,
// which stores every new reading at the queue's read index, the entry the
// master renewal takes next, instead of its write index.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/tulcore__baselib__controller/pad_queue.h"

namespace korv::game::patched {

namespace {

namespace pads = tu::u_tulcore_baselib_controller;

namespace at {
constexpr u32 TUL_PadRenewRawStatus = 0x803769FC;
}  // namespace at

constexpr u32 kSite = 0x80376A88;
constexpr u32 kWriteIndex = 0x881F0002;  // lbz r0, 2(r31)
constexpr u32 kReadIndex = 0x881F0001;   // lbz r0, 1(r31)

u32 entry_index(Cpu& cpu) {
  const bool read = site_written(cpu, "TUL_PadRenewRawStatus", kSite, kWriteIndex, kReadIndex);
  return cpu.regs.gpr[0] = pads::lib_byte(cpu, read ? pads::lib::queue_read : pads::lib::queue_write);
}

void TUL_PadRenewRawStatus(Cpu& cpu) { pads::renew_raw_status(cpu, entry_index); }

constexpr PatchSite kSites[] = {write_site(kSite, kReadIndex)};

}  // namespace

namespace rows {
const PatchedFunction TUL_PadRenewRawStatus{"TUL_PadRenewRawStatus", kSites, patched::TUL_PadRenewRawStatus,
                                            at::TUL_PadRenewRawStatus};
}  // namespace rows

}  // namespace korv::game::patched
