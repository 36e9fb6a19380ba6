// The alternate bracket scene's element builder in lockstep with guest code
// written from its steps, in both floating-point modes: slot start frames,
// label and portrait x for each player count, the twelve element sites and
// the setters' sites, the drop-height table with odd single patterns, and
// the markers' and name texts' x for earlier places and indexes up to 0x80.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_tou_alt_builder_lockstep();

namespace korv::game::tou_alt_builder_lockstep_test {
namespace {

constexpr u32 kTour = 0x80750000;
constexpr u32 kGObjs = 0x80760000, kJoints = 0x80800000, kTexts = 0x807A0000;
constexpr u32 kDesc = 0x80710000, kList = 0x80711000;
constexpr u32 kBuilder = 0x8019D1BC;

// The stand-ins count in guest memory, which each side of a check starts
// from afresh.
constexpr u32 kMadeCount = 0x807E0000, kTextCount = 0x807E0004;
// Filled by the fixture and left alone during a check, so both sides play the same heights.
u32 heights[64];

u32 gobj(u32 n) { return kGObjs + 0x100 * n; }
u32 root(u32 n) { return kJoints + 0x2000 * n; }
u32 child(u32 n, u32 k) { return root(n) + 0x100 * (k + 1); }

void tournament(rt::Cpu& c) { c.regs.gpr[3] = kTour; }
u32 next(rt::Cpu& c, u32 counter) {
  const u32 n = rt::read32(c, counter);
  rt::write32(c, counter, n + 1);
  return n;
}
void make_element(rt::Cpu& c) { c.regs.gpr[3] = gobj(next(c, kMadeCount)); }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * next(c, kTextCount); }
// A null joint or a frame outside 0 to 63 stores nothing; portrait and marker frames run well past
// 63 and would index beyond heights.
void play(rt::Cpu& c) {
  const f64 frame = c.regs.fpr[1].ps0;
  if (c.regs.gpr[3] != 0 && frame >= 0 && frame < 64) rt::write32(c, c.regs.gpr[3] + 0x3C, heights[u32(frame)]);
}
// The frame is r4 · 30 + r3, rounded to single and put in both halves of the register: r4 = 1 and
// r3 = 0x81 give 159.0.
void icon_frame(rt::Cpu& c) {
  const f64 v = ppc::frsp(f64(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

struct TouAltBuilderLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  TouAltBuilderLockstep() {
    bench.load(guest_code_tou_alt_builder_lockstep());
    bench.register_unit("vantor/gm/gmtou_2");
    namespace rk = rt::return_kind;
    bench.register_port(0x8018F634, tournament, rk::r3);
    bench.register_port(0x8019035C, make_element, rk::r3);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x8019044C, play, rk::none);
    bench.register_port(0x8018F71C, icon_frame, rk::f1);
    for (const u32 a : {0x80388220u, 0x803732E8u, 0x8018FBD8u, 0x80362D68u, 0x8018ECA8u, 0x8019BA08u, 0x8018FDC4u,
                        0x8018F00Cu, 0x803A6B98u, 0x803A7548u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(c, 0x804D6694, kDesc);
    rt::write32(c, kDesc, kList);
    for (u32 k = 0; k < 16; ++k) rt::write32(c, kList + 4 * k, 0x80712000 + 0x10 * k);
    rt::write32(c, 0x804D663C, 0x807F0000);
    rt::write32(c, kTour + 0x52C, 0x807B0000);
    // Elements with a root and sixteen children each (display objects with
    // materials), their roots' matrix flags cycling through the dirty cases.
    constexpr u32 kFlags[] = {0, 0x40, 0x02000000, 0x00800040, 0x40};
    // The largest cases make 32 elements: four players with seven each plus four scene-wide, or
    // two with six each, four scene-wide and sixteen markers.
    for (u32 n = 0; n < 48; ++n) {
      rt::write32(c, gobj(n) + 0x28, root(n));
      rt::write32(c, root(n) + 0x10, child(n, 0));
      // Five does not divide a slot's six or seven elements, so the same element meets different
      // flags from slot to slot: with seven, the first element takes entries 0, 2, 4 and 1.
      rt::write32(c, root(n) + 0x14, kFlags[n % 5]);
      for (u32 k = 0; k < 16; ++k) {
        rt::write32(c, child(n, k) + 0x08, k + 1 < 16 ? child(n, k + 1) : 0);
        rt::write32(c, child(n, k) + 0x18, child(n, k) + 0x90);
        rt::write32(c, child(n, k) + 0x98, child(n, k) + 0xC0);
      }
    }
    for (u32 k = 0; k < 64; ++k) heights[k] = ppc::stfs_bits(1000.0 - k / 7.0);
    // The odd patterns lie within frames 10 to 50, the ones the table copies, with both ends
    // included.
    heights[10] = 0x00000001;
    heights[11] = 0x7F800001;
    heights[20] = 0x80000000;
    heights[33] = 0x807FFFFF;
    heights[50] = 0xFFC00001;
  }
  // Call before each check, so that a case numbers its elements and texts from zero and stays
  // within the 48 linked elements.
  void start() {
    rt::write32(c, kMadeCount, 0);
    rt::write32(c, kTextCount, 0);
  }
};

TEST_F(TouAltBuilderLockstep, TheSlotElementsMatchTheirGuestCode) {
  const struct {
    const char* what;
    u8 n, handicap;
  } cases[] = {{"two players", 2, 0}, {"three players with handicaps", 3, 1}, {"four players", 4, 0x80},
               {"no players", 0, 1}, {"one player", 1, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& t) {
    start();
    rt::write8(c, kTour + 0x30, t.n);
    rt::write8(c, kTour + 0x31, t.handicap);
    rt::write8(c, kTour + 0x2E, 0);
    // All four slots are filled whatever the player count. Many values have their top bit set, so
    // a sign-extended read on one side would show as a difference.
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = kTour + 0x4B8 + 10 * i;
      rt::write8(c, p + 0, u8(i == 1 ? 1 : i == 3 ? 0x83 : 0));
      rt::write8(c, p + 1, u8(0x80 + i));
      rt::write8(c, p + 2, u8(i == 2 ? 0x80 : 0));
      rt::write8(c, p + 3, u8(i + 1));
      rt::write8(c, p + 5, u8(0x87 + i));
      rt::write16(c, p + 6, u16(0x8120 + i));
    }
    testing::expect_clean_check(bench, checked, t.what, kBuilder, {});
  });
}

TEST_F(TouAltBuilderLockstep, TheTableAndTheMarkersMatchTheirGuestCode) {
  const struct {
    const char* what;
    u8 entrants;
    u8 first_place;
  } cases[] = {{"one entrant", 1, 0}, {"eight entrants", 8, 3}, {"sixteen entrants", 16, 0x78}, {"none", 0, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& t) {
    start();
    // Two players without handicaps take twelve elements and the scene four, so entrant e's marker
    // is element 16 + e.
    rt::write8(c, kTour + 0x30, 2);
    rt::write8(c, kTour + 0x31, 0);
    rt::write8(c, kTour + 0x2E, t.entrants);
    for (u32 e = 0; e < 16; ++e) {
      // Records are 18 bytes apart from an odd base, which puts the halfword at q + 9 on an even
      // address, kTour + 0x40 for the first.
      const u32 q = kTour + 0x37 + 18 * e;
      // From 0x78 the places reach 0x7F at entrant 1 and 0xE1 at entrant 15, so both halves of the
      // unsigned byte range are covered.
      rt::write8(c, q + 15, u8(t.first_place + 7 * e));
      rt::write8(c, q + 3, u8(0x80 + e));
      rt::write8(c, q + 5, u8(e % 5 == 2 ? 0x81 : 0));
      rt::write8(c, q + 7, u8(e));
      rt::write16(c, q + 9, u16(0x8000 + e));
    }
    testing::expect_clean_check(bench, checked, t.what, kBuilder, {});
  });
}

}  // namespace
}  // namespace korv::game::tou_alt_builder_lockstep_test
