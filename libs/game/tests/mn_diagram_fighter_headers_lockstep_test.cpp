// The records grid's fighter headers in lockstep against guest code written
// from their steps, in both floating-point modes: the counts before every
// position, steps that run out into the sentinel fighter, the icons' places
// along the column and row steps, and the dirty step by the icons' flags.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the routine that places the fighter icons along the grid's top and side against its guest
// code. The stubs answer from a block at kAnswers: one unlocked byte per fighter id, then the
// count of joints made and the flags those joints get. The fixture writes the parts that stay the
// same, such as the joint pointers, the icon model and the fighter order. Each case then rewrites
// the answers and translations before the check, since the joint count and unlocked bytes would
// otherwise carry over.
const korv::testing::GuestCode& guest_code_mn_diagram_fighter_headers_lockstep();

namespace korv::game::mn_diagram_fighter_headers_lockstep_test {
namespace {

constexpr u32 kFighterHeaders = 0x80242C0C;
constexpr u32 kAnswers = 0x80A00000;  // +id: unlocked; +0x40 joints made; +0x44 their flags
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
u32 joint(u32 i) { return kJoints + 0x80 * i; }

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
// Ids from 25 up answer 0 without a read, so the sentinel fighter 25 counts as locked and the
// lookup stays within the 25 answer bytes.
void unlocked(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 ? rt::read8(c, kAnswers + c.regs.gpr[3]) : 0; }
void load_joint(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 0x40);
  rt::write32(c, kAnswers + 0x40, n + 1);
  const u32 j = kNewJoints + 0x80 * n;
  rt::write32(c, j + 0x14, rt::read32(c, kAnswers + 0x44));
  c.regs.gpr[3] = j;
}
// The result goes through the pointer in r4, not r3, which is why this port is registered with no
// return value. The found joint lies 0x40000 past the one searched, clear of the new joints.
void find_joint(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x40000); }

struct FighterHeadersLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  FighterHeadersLockstep() {
    bench.load(guest_code_mn_diagram_fighter_headers_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x8022E950, unlocked, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x80011E24, find_joint, rk::none);
    for (const u32 a : {0x8036FB5Cu, 0x8036F8BCu, 0x80370928u, 0x803732E8u, 0x803717A8u, 0x80388220u})
      bench.register_port(a, nothing, rk::none);
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), 0x804DF9E0 - 480, 0);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) rt::write32(cpu(), kData + 8 + 4 * i, joint(i));
    for (u32 w = 0; w < 4; ++w) rt::write32(cpu(), 0x804A0804 + 4 * w, 0x80710000 + 0x10 * w);
    const u8 order[25] = {3, 17, 0, 24, 8, 12, 5, 21, 1, 14, 9, 19, 2, 23, 6, 11, 16, 4, 22, 10, 13, 18, 7, 20, 15};
    // Maps a position in the grid to a fighter id; the ids are shuffled so that a position used as
    // an id gives a different fighter.
    for (u32 i = 0; i < 25; ++i) rt::write8(cpu(), 0x804A0750 + i, order[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(FighterHeadersLockstep, IconsByCountViewAndFlags) {
  struct Case {
    const char* what;
    std::vector<u32> ids;
    // rs and cs are start positions in the order table. In the twelve-fighter case, from position
    // 20 only fighter 20 at position 23 is still ahead, so a second step finds nobody and ends at
    // the sentinel.
    u32 rs, cs, flags;
    bool odd;
  } cases[] = {
      {"six unlocked", {17, 24, 12, 21, 19, 20}, 0, 1, 0, false},
      {"twelve unlocked near the end", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, 17, 20, 0x40, false},
      {"every fighter", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
       3, 4, 0x00800040, false},
      {"none", {}, 0, 0, 0, false},
      {"independent transforms, NaN steps", {17, 24, 12, 21, 19, 20}, 2, 2, 0x02000000, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // All 25 bytes are cleared first, or fighters unlocked by the case before would still count.
    for (u32 i = 0; i < 25; ++i) rt::write8(cpu(), kAnswers + i, 0);
    for (const u32 id : c.ids) rt::write8(cpu(), kAnswers + id, 1);
    rt::write32(cpu(), kAnswers + 0x40, 0);
    rt::write32(cpu(), kAnswers + 0x44, c.flags);
    rt::write32(cpu(), joint(7) + 0x38, 0x3F8CCCCD);
    // A NaN here spoils the column step; the ordinary values give 4.7 - 1.1, about 3.6.
    rt::write32(cpu(), joint(8) + 0x38, c.odd ? 0x7FC00001 : 0x40966666);
    rt::write32(cpu(), joint(9) + 0x3C, 0x40133333);
    rt::write32(cpu(), joint(10) + 0x3C, c.odd ? 0xFF800000 : 0x3EB33333);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    testing::expect_clean_check(bench, checked, c.what, kFighterHeaders, {kGObj, c.rs, c.cs});
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_fighter_headers_lockstep_test
