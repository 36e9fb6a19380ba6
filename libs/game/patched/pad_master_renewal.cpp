// The master pad renewal under Playback/Core/FastForward/IncrementPadIndex,
// whose code makes a renewal that finds the raw queue empty take the entry
// at the read index all the same, so that every renewal advances it.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/tulcore__baselib__controller/pad_queue.h"

namespace korv::game::patched {

namespace {

namespace pads = tu::u_tulcore_baselib_controller;

namespace at {
constexpr u32 TUL_PadRenewMasterStatus = 0x8037750C;
}  // namespace at

constexpr u32 kSite = 0x80377544;
constexpr u32 kSkipWhenEmpty = 0x41820454;  // beq past the renewal
constexpr u32 kWords = 4;

constexpr CodeWord kIncrementWords[] = {{0x0, 0x40A2000C}, {0x4, 0x38000001}, {0x8, 0x981E0003}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kIncrementWords)};

// The count the renewal tests. The code's bne, li and stb run straight on:
// an empty queue counts one.
u32 queue_count(Cpu& cpu) {
  const u32 count = pads::lib_byte(cpu, pads::lib::queue_count);
  const u32 w = rt::read32(cpu, kSite);
  if (w == kSkipWhenEmpty) return count;
  if (!is_plain_branch(w)) unknown_word("TUL_PadRenewMasterStatus", w, kSite);
  if (count != 0) return count;
  cpu.regs.gpr[0] = 1;
  pads::set_lib_byte(cpu, pads::lib::queue_count, cpu.regs.gpr[0]);
  return 1;
}

void TUL_PadRenewMasterStatus(Cpu& cpu) { pads::renew_master_status(cpu, queue_count); }

}  // namespace

namespace rows {
const PatchedFunction TUL_PadRenewMasterStatus{"TUL_PadRenewMasterStatus", kSites, patched::TUL_PadRenewMasterStatus,
                                               at::TUL_PadRenewMasterStatus};
}  // namespace rows

}  // namespace korv::game::patched
