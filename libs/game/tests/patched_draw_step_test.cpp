// The fighter's drawing step under the playback code, in lockstep with its
// guest code: the sleeping, visibility and camera-mode exits, the
// positioning from the camera-relative vector with the joint's dirty
// marking, the two joint passes around the model, and under the code the
// joint placed while the fighter's position keeps its value.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_draw_step();

namespace korv::game::patched_draw_step {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x80080E18, kSite = 0x80080E80;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kJoint = 0x80484000;
constexpr u32 kCamera = 0x80485000, kMatrix = 0x80485100;
constexpr u32 kAnswers = 0x80490000;  // visible, camera mode
constexpr u32 kLog = 0x80490100;      // dirty marks, part groups, displays, model draws, its r5
constexpr u32 kCode = 0x80700000;
constexpr u32 kPass = 0x1234;

void visible(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void camera(rt::Cpu& c) { c.regs.gpr[3] = kCamera; }
// Hands out kMatrix only for the address that camera() returned. mult_vec in turn adds 99 instead
// of 1, 2 and 3 when it gets another matrix, so a break anywhere in the chain spoils the placed
// words.
void inverse(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kCamera ? kMatrix : 0; }
// The matrix's effect: each word of the vector plus its index + 1 (as words).
void mult_vec(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k)
    rt::write32(c, c.regs.gpr[5] + 4 * k,
                rt::read32(c, c.regs.gpr[4] + 4 * k) + (c.regs.gpr[3] == kMatrix ? k + 1 : 99));
}
void bump(rt::Cpu& c, u32 n) { rt::write32(c, kLog + 4 * n, rt::read32(c, kLog + 4 * n) + 1); }
void dirty(rt::Cpu& c) { bump(c, 0); }
void groups(rt::Cpu& c) { bump(c, 1); }
// The added 0x10 shows that the pass value went through this call: display() expects 0x1234 + 0x10
// = 0x1244 in r5.
void mask(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x10; }
void view(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 1; }
void display(rt::Cpu& c) {
  bump(c, 2);
  EXPECT_EQ(c.regs.gpr[3], kJoint);
  EXPECT_EQ(c.regs.gpr[5], kPass + 0x10);
}
void model(rt::Cpu& c) {
  bump(c, 3);
  // Keeps the last r5 for the model_r5 column. A 0 there can mean either no draw or a draw with r5
  // at 0, so it has to be read together with model_draws.
  rt::write32(c, kLog + 16, c.regs.gpr[5]);
}

struct Case {
  const char* what;
  u8 asleep;
  u32 visible, mode;
  u8 positioned;
  u32 joint_flags, draws;
  u8 model_bits, hide_bits, refraction_bits;  // +0x21FC, +0x221E, +0x2226
  // expected
  bool placed;
  u32 dirty_marks, displays, model_draws, model_r5;
  u8 pass_bits;  // from 0x1F
};

TEST(PatchedDrawStep, TheModesThePositioningAndThePasses) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_draw_step());
  bench.register_port(0x80086A8C, visible, rt::return_kind::r3);
  bench.register_port(0x80031060, mode, rt::return_kind::r3);
  bench.register_port(0x800310B8, camera, rt::return_kind::r3);
  bench.register_port(0x80369808, inverse, rt::return_kind::r3);
  bench.register_port(0x80342AA8, mult_vec, rt::return_kind::none);
  bench.register_port(0x803732E8, dirty, rt::return_kind::none);
  bench.register_port(0x800750C8, groups, rt::return_kind::none);
  bench.register_port(0x80390EB8, mask, rt::return_kind::r3);
  bench.register_port(0x8008051C, view, rt::return_kind::r3);
  bench.register_port(0x803709DC, display, rt::return_kind::none);
  bench.register_port(0x800805C8, model, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("ftDrawCommon_80080E18");
  bench.register_port(row.guest_address, row.host, rt::return_kind::none);
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write32(c, kGObj + 0x28, kJoint);
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_draw_step(), "keep_fighter_pos", row, 0);
  bench.add_inline_code(kCode, kCode + 4 * 34);

  // Positioning needs mode 1 and the positioned bit. The dirty mark is left out for joint flag
  // 0x02000000, and for 0x40 unless 0x00800000 is set with it. The two displays need model bit
  // 0x01 set, and hide bits 0x80 and 0x04 and refraction bit 0x04 clear; the row with 0xFF, 0x7B
  // and 0xFB sets every other bit to prove that those do not count. Pass bits end at 0x0F in mode
  // 0, at 0x3F after both passes and at 0x1F otherwise.
  const Case cases[] = {
      {"asleep", 0x10, 1, 1, 1, 0, 1, 1, 0, 0, false, 0, 0, 0, 0, 0x1F},
      {"off screen", 0, 0, 1, 1, 0, 1, 1, 0, 0, false, 0, 0, 0, 0, 0x1F},
      {"camera mode 2", 0, 1, 2, 1, 0, 1, 1, 0, 0, false, 0, 0, 0, 0, 0x1F},
      {"camera mode 3", 0, 1, 3, 1, 0, 1, 1, 0, 0, false, 0, 0, 0, 0, 0x1F},
      {"camera mode 0, no draws", 0, 1, 0, 1, 0, 0, 1, 0, 0, false, 0, 0, 1, 1, 0x0F},
      {"camera mode 0, draws", 0, 1, 0, 1, 0, 5, 1, 0, 0, false, 0, 0, 1, 0, 0x0F},
      {"mode 1, not positioned, no draws", 0, 1, 1, 0, 0, 0, 1, 0, 0, false, 0, 0, 0, 0, 0x1F},
      {"positioned, no derived matrix", 0, 1, 1, 1, 0x02000000, 0, 1, 0, 0, true, 0, 0, 0, 0, 0x1F},
      {"positioned, dirty already", 0, 1, 1, 1, 0x40, 0, 1, 0, 0, true, 0, 0, 0, 0, 0x1F},
      {"positioned, dirty but tested", 0, 1, 1, 1, 0x00800040, 0, 1, 0, 0, true, 1, 0, 0, 0, 0x1F},
      {"positioned, clean", 0, 1, 1, 1, 0, 0, 1, 0, 0, true, 1, 0, 0, 0, 0x1F},
      {"positioned, both passes", 0, 1, 1, 1, 0, 1, 1, 0, 0, true, 1, 2, 1, 1, 0x3F},
      {"both passes, not positioned", 0, 1, 1, 0, 0, 1, 0xFF, 0x7B, 0xFB, false, 0, 2, 1, 1, 0x3F},
      {"the model off", 0, 1, 1, 0, 0, 1, 0xFE, 0, 0, false, 0, 0, 1, 1, 0x1F},
      {"hidden", 0, 1, 1, 0, 0, 1, 1, 0x80, 0, false, 0, 0, 1, 1, 0x1F},
      {"items hidden", 0, 1, 1, 0, 0, 1, 1, 0x04, 0, false, 0, 0, 1, 1, 0x1F},
      {"drawn by refraction", 0, 1, 1, 0, 0, 1, 1, 0, 0x04, false, 0, 0, 1, 1, 0x1F},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x4BFB0239);
      rt::write32(c, kAnswers, k.visible);
      rt::write32(c, kAnswers + 4, k.mode);
      rt::write8(c, kFighter + 0x221F, k.asleep);
      rt::write8(c, kFighter + 0x2220, k.positioned);
      rt::write32(c, kJoint + 0x14, k.joint_flags);
      rt::write32(c, kFighter + 0x5C8, k.draws);
      rt::write8(c, kFighter + 0x21FC, k.model_bits);
      rt::write8(c, kFighter + 0x221E, k.hide_bits);
      rt::write8(c, kFighter + 0x2226, k.refraction_bits);
      rt::write8(c, kFighter + 0x2223, 0x1F);
      for (u32 i = 0; i < 3; ++i) {
        // The source vector is 0x100, 0x200, 0x300, which mult_vec turns into 0x101, 0x202, 0x303.
        // The two targets start with fill values that match none of these, so an untouched target
        // can be told from a placed one.
        rt::write32(c, kFighter + 0x2350 + 4 * i, 0x100 * (i + 1));
        rt::write32(c, kFighter + 0xB0 + 4 * i, 0xB0B0);
        rt::write32(c, kJoint + 0x38 + 4 * i, 0x3838);
      }
      for (u32 n = 0; n < 5; ++n) rt::write32(c, kLog + 4 * n, 0);
      // A different pattern for each register, such as 0x14141414 for r20, lets the last loop
      // notice a register that was lost or restored from the wrong place.
      for (u32 n = 20; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj, kPass});
      for (u32 i = 0; i < 3; ++i) {
        const u32 placed = 0x100 * (i + 1) + i + 1;
        EXPECT_EQ(rt::read32(c, kJoint + 0x38 + 4 * i), k.placed ? placed : 0x3838u);
        // The one expectation that depends on the inserted code: the joint is placed either way,
        // but the fighter's own position changes only with the game's word.
        EXPECT_EQ(rt::read32(c, kFighter + 0xB0 + 4 * i), k.placed && !patched ? placed : 0xB0B0u);
      }
      EXPECT_EQ(rt::read32(c, kLog), k.dirty_marks);
      // The part groups are called four times for each display, so two displays make 8.
      EXPECT_EQ(rt::read32(c, kLog + 4), 4 * k.displays);
      EXPECT_EQ(rt::read32(c, kLog + 8), k.displays);
      EXPECT_EQ(rt::read32(c, kLog + 12), k.model_draws);
      EXPECT_EQ(rt::read32(c, kLog + 16), k.model_r5);
      EXPECT_EQ(rt::read8(c, kFighter + 0x2223), k.pass_bits);
      for (u32 n = 20; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
    }
  });

  // The first word is the game's call with its absolute-address bit set, the second the right
  // branch with its link bit set. The fighter is set awake, visible, in mode 1 and positioned,
  // because otherwise the function would leave before it reached the site.
  for (const u32 word : {0x4BFB023Bu, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    rt::write32(c, kAnswers, 1);
    rt::write32(c, kAnswers + 4, 1);
    rt::write8(c, kFighter + 0x221F, 0);
    rt::write8(c, kFighter + 0x2220, 1);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftDrawCommon_80080E18: unknown word 0x{:08x} at 0x80080e80", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_draw_step
