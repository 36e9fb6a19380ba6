// Three single-precision functions of the krossik stage in lockstep against
// guest code written from their steps, in both floating-point modes: the
// background layer's wrap at and beyond its band's edges (a zero scale, NaN),
// the spacing's two fused steps over the table's extents, and the speed
// controller's ramp, landing, choice and override.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_krossik_floats_lockstep();

namespace korv::game::stage_krossik_floats_lockstep_test {
namespace stage_krossik_floats_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kBackground = 0x801F8B10, kSpacing = 0x801F993C, kSpeedCtl = 0x801FA364;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoint = 0x80A30000,
              kScaleAnswer = 0x80A40000, kHoldAnswer = 0x80A40004, kOut = 0x80A50000, kPick = 0x80700000;
constexpr u32 kField = 0x803E4068, kParamGlobal = 0x804D69F4;
constexpr u32 kJointSlot = 1, kTargetSlot = 2;

// Reads the single at call time, so a case can change the scale without registering again, and
// puts it widened into both halves of f1.
void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScaleAnswer)));
  c.regs.fpr[1] = {s, s};
}
// The target pick: its hold time into the word at r4.
void pick(rt::Cpu& c) {
  // Taken before stand_in gets the registers, so the address for the hold time does not depend on
  // what that call leaves in r4.
  const u32 out = c.regs.gpr[4];
  lk::stand_in<kPick, 2, kTargetSlot>(c);
  rt::write32(c, out, rt::read32(c, kHoldAnswer));
}

struct KrossikFloatsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikFloatsLockstep() {
    bench.load(guest_code_stage_krossik_floats_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kJointSlot>, rk::r3);
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(kPick, pick, rk::r3);
    // The object leads to its ground record through + 0x2C, and the parameters are found through a
    // global pointer, so both links must be in place before a check.
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kParamGlobal, kParams);
    // 2^52 + 2^31, subtracted when a signed integer is converted to a float.
    rt::write64(cpu(), 0x804DB580, std::bit_cast<u64>(4503601774854144.0));
    lk::set_answer(cpu(), kJointSlot, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST_F(KrossikFloatsLockstep, BackgroundLayerWrap) {
  struct Case {
    std::string what;
    f32 speed, y, scale;
    u32 flags;
  };
  std::vector<Case> cases;
  // The offset of 0.3 * speed spreads the edge rows around the edge: at the top, speed 0 gives
  // 1750 itself, 3.3 about 1750.99 and -12.5 gives 1746.25. Values such as 0.7 and 3.3 have no
  // exact binary form, so a difference in rounding can show.
  for (const f32 s : {1.0f, 0.0f, 0.7f})
    for (const auto& [name, y] : {std::pair{"inside", 100.0f}, std::pair{"at the top", 1750.0f},
                                  std::pair{"above", 1900.3f}, std::pair{"below", -1760.0f},
                                  std::pair{"far below", -9000.0f}, std::pair{"NaN", kNaN}})
      for (const f32 speed : {0.0f, 3.3f, -12.5f})
        for (const u32 flags : {0u, 0x40u, 0x02000000u})
          cases.push_back({std::string(name) + " " + std::to_string(speed) + " x" + std::to_string(s), speed,
                           y + 0.3f * speed, s, flags});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kGround + 0xC4, k.speed);
    put(kJoint + 0x3C, k.y);
    put(kScaleAnswer, k.scale);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    check(k.what, kBackground, {kGObj});
  });
}

TEST_F(KrossikFloatsLockstep, SpacingOfTwoSegments) {
  struct Case {
    std::string what;
    u32 upper, lower;
    f32 scale, gap;
  };
  for (u32 i = 0; i < 6; ++i) {
    // Entry 5 repeats id 2 with different extents, so a side that took the later match would get
    // another distance.
    rt::write32(cpu(), kField + 12 * i, i == 5 ? 2 : i + 1);  // entries 1 and 5 share id 2
    put(kField + 12 * i + 4, 310.7f + 13.1f * f32(i));
    put(kField + 12 * i + 8, -27.3f - 5.9f * f32(i));
  }
  std::vector<Case> cases;
  // 0xFFFF0004 has id 4 in its low halfword under a filled upper half, so the two sides must treat
  // the upper half alike.
  for (const auto& [u, l] : {std::pair{1u, 2u}, std::pair{2u, 2u}, std::pair{5u, 3u}, std::pair{0xFFFF0004u, 1u}})
    for (const f32 s : {1.0f, 1.1f, 0.33f})
      for (const f32 gap : {0.0f, 7.77f, -1.0e-3f})
        cases.push_back({std::to_string(u) + "/" + std::to_string(l) + " x" + std::to_string(s), u, l, s, gap});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleAnswer, k.scale);
    put(kParams + 0x40, k.gap);
    check(k.what, kSpacing, {k.upper, k.lower});
  });
}

TEST_F(KrossikFloatsLockstep, SpeedControllerPhases) {
  struct Case {
    std::string what;
    u16 phase, hold, left, override_frames, target;
    f32 speed;
    u32 picked, hold_word;
  };
  for (u32 i = 0; i < 12; ++i) put(kParams + 4 + 4 * i, 1.3f + 0.71f * f32(i));
  rt::write16(cpu(), kParams + 0x34, 7);
  put(kParams + 0x3C, 0.45f);
  put(kScaleAnswer, 1.1f);
  // Hold 0 and 0xFFFF are separate rows because the second, -1 as a signed halfword, leads to a
  // new choice. The picked and hold words reach past 16 bits or change sign when cut to a
  // halfword: 0x00018005 becomes 0x8005, which is negative, and 0xFFFF0000 becomes 0.
  const std::vector<Case> cases = {
      {"ramp step", 1, 0, 3, 0, 4, 0.2f, 0, 0},
      {"ramp of one", 1, 0, 1, 0, 4, 0.2f, 0, 0},
      {"ramp lands", 1, 0, 1, 0, 11, 9.9f, 0, 0},
      {"ramp with override", 1, 0, 6, 2, 2, 3.0f, 0, 0},
      {"holding", 0, 4, 0, 0, 3, 2.5f, 0, 0},
      {"hold at zero", 0, 0, 0, 0, 3, 2.5f, 0, 0},
      {"choice", 0, 0xFFFF, 0, 0, 3, 2.5f, 0x00020009, 0x00018005},
      {"choice, negative override", 0, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0.0f, 0x0000FFFE, 0xFFFF0000},
      {"other phase", 2, 5, 5, 1, 1, 1.0f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The controller's state is part of the ground record: five halfwords from + 0xC8, then the
    // speed 12 bytes in.
    const u32 ctl = kGround + 0xC8;
    rt::write16(cpu(), ctl + 0, k.phase);
    rt::write16(cpu(), ctl + 2, k.hold);
    rt::write16(cpu(), ctl + 4, k.left);
    rt::write16(cpu(), ctl + 6, k.override_frames);
    rt::write16(cpu(), ctl + 8, k.target);
    put(ctl + 12, k.speed);
    lk::set_answer(cpu(), kTargetSlot, k.picked);
    rt::write32(cpu(), kHoldAnswer, k.hold_word);
    // The pick is registered at kPick but passed as kPick + 2, which also covers the low two bits
    // that an indirect branch drops.
    check(k.what, kSpeedCtl, {ctl, kOut, kPick + 2, kGObj});
  });
}

}  // namespace
}  // namespace stage_krossik_floats_lockstep_test
}  // namespace korv::game::stage_krossik_floats_lockstep_test
