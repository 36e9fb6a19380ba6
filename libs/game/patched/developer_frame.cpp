// The developer tools' per-frame work under
// Playback/Core/FastForward/PreventDevelopControlsInFFW, whose code reads the
// developer level as 0 while the replay fast-forwards and on the first frame
// after, so that no developer control acts on skipped frames.
#include "game/shared/developer_frame.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 db_RunEveryFrame = 0x80225754;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 lbl_804D6660 = 0x804D6660;
}  // namespace at

constexpr u32 kSite = 0x8022576C;
constexpr u32 kOwnLoad = 0x800D9368;  // lwz r0, DbLevel
constexpr u32 kWords = 16;
constexpr u32 kFastForward = 3;

// The code's own word at +4 keeps the status of the previous call.
constexpr CodeWord kGuardWords[] = {{0x00, 0x48000009}, {0x08, 0x7CA802A6}, {0x0C, 0x88850000}, {0x10, 0x800D9368},
                                    {0x14, 0x806DAFC0}, {0x18, 0x80630000}, {0x1C, 0x88630000}, {0x20, 0x2C030003},
                                    {0x24, 0x98650000}, {0x28, 0x4182000C}, {0x2C, 0x2C040003}, {0x30, 0x40820008},
                                    {0x34, 0x38000000}, {0x38, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kGuardWords)};

// r0 at 0x80225770: the developer level, or 0 from the code while the last
// or the previous frame fetch said fast-forward. The code runs straight
// through (bl over its storage word, loads, a store, one choice).
u32 developer_level(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  const u32 w = rt::read32(cpu, kSite);
  if (w == kOwnLoad) return r[0] = rt::read32(cpu, at::DbLevel);
  if (!is_plain_branch(w)) unknown_word("db_RunEveryFrame", w, kSite);
  const u32 base = branch_target(kSite, w);
  cpu.regs.lr = base + 4;
  r[5] = base + 4;
  r[4] = rt::read8(cpu, r[5]);
  r[0] = rt::read32(cpu, at::DbLevel);
  r[3] = rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, at::lbl_804D6660)));
  ppc::cmpw(cpu.regs, 0, r[3], kFastForward);
  rt::write8(cpu, r[5], u8(r[3]));
  if (r[3] != kFastForward) ppc::cmpw(cpu.regs, 0, r[4], kFastForward);
  if (r[3] == kFastForward || r[4] == kFastForward) r[0] = 0;
  return r[0];
}

void db_RunEveryFrame(Cpu& cpu) { developer_frame(cpu, developer_level); }

}  // namespace

namespace rows {
const PatchedFunction db_RunEveryFrame{"db_RunEveryFrame", kSites, patched::db_RunEveryFrame, at::db_RunEveryFrame};
}  // namespace rows

}  // namespace korv::game::patched
