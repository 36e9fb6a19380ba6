// The attack charge on the port fixture: arming, the button check, the
// per-frame advance with its limit, shake and sound, the damage scale and the
// shake offset.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_attack_charge_test {
namespace {

using skeleton_test::heap_stores;

// Drives the attack charge through its states by writing the fighter's charge fields, calling one
// routine and comparing the fields and calls afterwards. The state word ties the routines
// together: arming writes 1, the button check moves 1 to 2 or 0 and 2 to 3, the per-frame advance
// moves 2 to 3 at the limit, and the damage scale acts in state 3. ChargeRig supplies the memory
// and the stubbed callees, and the table tests that compare calls build a new one per case.
// Expected calls are written with the same helper that formats the recorded ones.
constexpr char kUnit[] = "vantor/ft/ft_0DF0";
constexpr u32 kArm = 0x800DEE84;      // ftCo_800DEE84
constexpr u32 kClear = 0x800DEEA8;    // ftCo_800DEEA8
constexpr u32 kScale = 0x800DEEB8;    // ftCo_800DEEB8
constexpr u32 kShake = 0x800DEEE8;    // ftCo_800DEEE8
constexpr u32 kAdvance = 0x800DEF38;  // ftCo_800DEF38
constexpr u32 kButton = 0x800DF0D0;   // ftCo_800DF0D0

constexpr u32 kSetRate = 0x8006F190;    // ftAnim_SetAnimRate
constexpr u32 kStopColour = 0x800C0200;  // ftCo_800C0200
constexpr u32 kStartColour = 0x800BFFD0;  // ftCo_800BFFD0
constexpr u32 kRumbleOff = 0x8007ECD4;  // ftCommon_8007ECD4
constexpr u32 kRumbleOn = 0x8007EBAC;   // ftCommon_8007EBAC
constexpr u32 kSound = 0x80088148;      // ft_PlaySFX

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80511000;
constexpr u32 kShakeRecord = 0x80512000;
constexpr u32 kShakeEntries = 0x80512100;
// The values used here are 0 closed, 1 armed, 2 charging, 3 released and 4 for a charge driven by
// the fighter's kind.
constexpr u32 kState = kFighter + 0x2114;

std::string fmt_word(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }


struct ChargeRig {
  ChargeRig() {
    f.register_unit(kUnit);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(0x804D6554, kCommonData);
    // The sound plays once the frame count reaches this value: in the advance table 2 + 1 = 3
    // sounds, and 1 + 1 = 2 does not.
    f.set_f32(kCommonData + 0x7C8, 3.0f);
    f.set_u32(0x804D6528, kShakeRecord);
    f.set_u32(kShakeRecord + 0, kShakeEntries);
    // Only the low byte is kept as the entry count: 0x103 becomes 3, which the button test finds
    // at fighter + 0x212D.
    f.set_u32(kShakeRecord + 4, 0x103);
    for (u32 a : {kSetRate, kStopColour, kStartColour, kRumbleOff, kRumbleOn, kSound}) f.stub(a);
    using skeleton_test::plant_calls;
    plant_calls(f, kButton, {kSetRate, kStopColour, kRumbleOff, kSetRate, kStartColour, kRumbleOn});
    plant_calls(f, kAdvance, {kSetRate, kStopColour, kRumbleOff, kSound});
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  f64 f32_at(u32 a) { return ppc::single_to_double(rt::read32(f.cpu(), a)); }
  // Each callee takes a different set of arguments, so the tail of the text is chosen by target.
  // r3 comes first in all of them, which shows whether the GObj or the fighter was passed.
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      std::string rest;
      if (c.target == kSetRate) rest = fmt::format("{:.6f}", c.farg(1));
      if (c.target == kStopColour || c.target == kRumbleOff) rest = fmt::format("{}", c.arg(4));
      if (c.target == kStartColour || c.target == kRumbleOn) rest = fmt::format("{},{}", c.arg(4), c.arg(5));
      if (c.target == kSound) rest = fmt::format("{},{},{}", c.arg(4), c.arg(5), c.arg(6));
      out.push_back(call(c.target, c.arg(3), rest));
    }
    return out;
  }
  static std::string call(u32 target, u32 r3, const std::string& rest = {}) {
    return fmt::format("{:08X}:{:08X}{}{}", target, r3, rest.empty() ? "" : ",", rest);
  }
  testing::PortFixture f;
};

class FtAttackCharge : public ::testing::Test, public ChargeRig {};

TEST_F(FtAttackCharge, ArmingWritesTheWindowInOrder) {
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 77;
  r.fpr[1].ps0 = 1.0 / 3.0;
  r.fpr[2].ps0 = 1.25;
  const auto stores = heap_stores(f.call(kArm));
  const u32 third = std::bit_cast<u32>(f32(1.0 / 3.0));
  // The frame count is zeroed, while the limit, multiplier and colour come from f1, f2 and r4 (77
  // is 0x4D). The limit is held in the register as a double and rounded to single when stored,
  // which is why the expected bits are computed from an f32.
  EXPECT_EQ(stores, (std::vector<std::string>{"80502114: 00000001", "80502118: 00000000",
                                              fmt_word(0x8050211C, third), "80502120: 3FA00000",
                                              "80502128: 0000004D"}));
  f.set_u32(kFighter + 0x2118, 0x40000000);
  r.gpr[3] = kGObj;
  // Clearing touches the state word alone; the frame count set just above stays behind.
  EXPECT_EQ(heap_stores(f.call(kClear)), std::vector<std::string>{"80502114: 00000000"});
}

TEST_F(FtAttackCharge, ButtonCheckStartsReleasesOrClosesTheWindow) {
  struct Case {
    const char* name;
    u32 state, buttons, colour;
    u32 state_after;
    std::vector<std::string> calls;
  };
  // Button bit 0x100 decides: 0x1FF contains it, and 0xEFF has every lower bit and those up to
  // 0x800 but not that one. Colour 123 means none when the charge starts, so no colour call is
  // made, yet a release still passes 123 to kStopColour.
  const Case cases[] = {
      {"armed, held", 1, 0x100, 77, 2,
       {call(kSetRate, kGObj, "0.000000"), call(kStartColour, kFighter, "77,0"), call(kRumbleOn, kFighter, "36,0")}},
      {"armed, held, no colour", 1, 0x1FF, 123, 2,
       {call(kSetRate, kGObj, "0.000000"), call(kRumbleOn, kFighter, "36,0")}},
      {"armed, not held", 1, 0xEFF, 77, 0, {}},
      {"charging, held", 2, 0x100, 77, 2, {}},
      {"charging, let go", 2, 0x0, 123, 3,
       {call(kSetRate, kGObj, "0.750000"), call(kStopColour, kFighter, "123"), call(kRumbleOff, kFighter, "36")}},
      {"released", 3, 0x100, 77, 3, {}},
      {"kind charge", 4, 0x0, 77, 4, {}},
  };
  for (const Case& c : cases) {
    ChargeRig x;
    x.f.set_u32(kState, c.state);
    x.f.set_u32(kFighter + 0x65C, c.buttons);
    x.f.set_u32(kFighter + 0x2128, c.colour);
    // 1.5 is the running rate, which a start saves to +0x2124 before setting the rate to 0. 0.75
    // stands for a rate saved earlier, which a release puts back. The 9 and 1 below are leftovers
    // that a start must reset.
    x.f.set_f32(kFighter + 0x89C, 1.5f);
    x.f.set_f32(kFighter + 0x2124, 0.75f);
    x.f.set_u8(kFighter + 0x212C, 9);
    x.f.set_u32(kFighter + 0x2130, 1);
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kButton);
    EXPECT_EQ(x.u32_at(kState), c.state_after) << c.name;
    EXPECT_EQ(x.trace(), c.calls) << c.name;
    if (c.state == 1 && c.state_after == 2) {
      EXPECT_EQ(x.f32_at(kFighter + 0x2124), 1.5) << c.name;
      EXPECT_EQ(rt::read8(x.f.cpu(), kFighter + 0x212C), 0) << c.name;
      EXPECT_EQ(rt::read8(x.f.cpu(), kFighter + 0x212D), 3) << c.name;
      EXPECT_EQ(x.u32_at(kFighter + 0x2130), 0u) << c.name;
    }
  }
}

TEST_F(FtAttackCharge, AdvanceCountsShakesReleasesAtTheLimitAndSoundsOnce) {
  struct Case {
    const char* name;
    u32 state;
    f32 frames, limit;
    u8 index, entries;
    u32 sounded;
    f64 frames_after;
    u32 state_after;
    u8 index_after;
    bool released, sound;
  };
  // A frame adds 1 and the count is cut to the limit: 4 + 1 passes 4.5 and is stored as 4.5. The
  // shake index wraps at the entry count, 2 to 0 with three entries, and stays 0 with none. State
  // 4 ignores the limit, so 40 becomes 41 although the limit is 1.
  const Case cases[] = {
      {"below the limit", 2, 1.0f, 10.0f, 0, 3, 0, 2.0, 2, 1, false, false},
      {"limit between frames", 2, 4.0f, 4.5f, 1, 3, 1, 4.5, 3, 2, true, false},
      {"limit and sound together", 2, 2.0f, 3.0f, 2, 3, 0, 3.0, 3, 0, true, true},
      {"sound already played", 2, 5.0f, 9.0f, 0, 2, 1, 6.0, 2, 1, false, false},
      {"kind charge has no limit", 4, 40.0f, 1.0f, 0, 0, 0, 41.0, 4, 0, false, true},
      {"nothing to do", 3, 1.0f, 2.0f, 0, 3, 0, 1.0, 3, 0, false, false},
      // The limit compare is ordered: a NaN limit never releases.
      {"a NaN limit", 2, 5.0f, std::numeric_limits<f32>::quiet_NaN(), 0, 2, 1, 6.0, 2, 1, false, false},
  };
  for (const Case& c : cases) {
    ChargeRig x;
    x.f.set_u32(kState, c.state);
    x.f.set_f32(kFighter + 0x2118, c.frames);
    x.f.set_f32(kFighter + 0x211C, c.limit);
    x.f.set_f32(kFighter + 0x2124, 0.5f);
    x.f.set_u32(kFighter + 0x2128, 88);
    x.f.set_u8(kFighter + 0x212C, c.index);
    x.f.set_u8(kFighter + 0x212D, c.entries);
    x.f.set_u32(kFighter + 0x2130, c.sounded);
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kAdvance);
    EXPECT_EQ(x.f32_at(kFighter + 0x2118), c.frames_after) << c.name;
    EXPECT_EQ(x.u32_at(kState), c.state_after) << c.name;
    EXPECT_EQ(rt::read8(x.f.cpu(), kFighter + 0x212C), c.index_after) << c.name;
    // The release's three calls come before the sound when both fall on the same frame.
    std::vector<std::string> expected;
    if (c.released) {
      expected.push_back(call(kSetRate, kGObj, "0.500000"));
      expected.push_back(call(kStopColour, kFighter, "88"));
      expected.push_back(call(kRumbleOff, kFighter, "36"));
    }
    if (c.sound) expected.push_back(call(kSound, kFighter, "123,127,64"));
    EXPECT_EQ(x.trace(), expected) << c.name;
    EXPECT_EQ(x.u32_at(kFighter + 0x2130), c.sound ? 1u : c.sounded) << c.name;
  }
}

TEST_F(FtAttackCharge, ReleasedChargeScalesByTheShareOfTheLimit) {
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Case {
    u32 state;
    f32 mult, frames, limit;
    f64 value, result;
  };
  // The results fit value * (1 + (mult - 1) * frames / limit): 10 with multiplier 2 and 2 of 4
  // frames gives 15. A zero limit gives infinity, not a trap. In the last row a third comes back
  // exactly, so a value that is not scaled is not rounded to single either.
  const Case cases[] = {
      {3, 2.0f, 2.0f, 4.0f, 10.0, 15.0},
      {3, 2.0f, 4.0f, 4.0f, 10.0, 20.0},
      {3, 3.0f, 0.0f, 4.0f, 10.0, 10.0},
      {3, 2.0f, 2.0f, 0.0f, 10.0, inf},
      {2, 2.0f, 2.0f, 4.0f, 10.0, 10.0},
      {0, 2.0f, 2.0f, 4.0f, 1.0 / 3.0, 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    f.set_u32(kState, c.state);
    f.set_f32(kFighter + 0x2120, c.mult);
    f.set_f32(kFighter + 0x2118, c.frames);
    f.set_f32(kFighter + 0x211C, c.limit);
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    r.fpr[1].ps0 = c.value;
    f.call(kScale);
    EXPECT_EQ(r.fpr[1].ps0, c.result) << c.state << " " << c.frames << "/" << c.limit;
  }
  // Zero frames over a zero limit: not a number.
  f.set_u32(kState, 3);
  f.set_f32(kFighter + 0x2118, 0.0f);
  f.set_f32(kFighter + 0x211C, 0.0f);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.fpr[1].ps0 = 10.0;
  f.call(kScale);
  EXPECT_TRUE(std::isnan(f.cpu().regs.fpr[1].ps0));
}

TEST_F(FtAttackCharge, ShakeOffsetOfTheCurrentEntryWhileCharging) {
  constexpr u32 kOut = 0x80513000;
  // Entries are pairs of floats, 8 bytes each, so index 1 reads offsets 8 and 12.
  f.set_f32(kShakeEntries + 8, 0.5f);
  f.set_f32(kShakeEntries + 12, -0.25f);
  f.set_u8(kFighter + 0x212C, 1);
  for (u32 state : {2u, 4u}) {
    f.set_u32(kOut, 0);
    f.set_u32(kState, state);
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kOut;
    f.call(kShake);
    EXPECT_EQ(r.gpr[3], kOut) << state;
    EXPECT_EQ(f32_at(kOut), 0.5);
    EXPECT_EQ(f32_at(kOut + 4), -0.25);
  }
  for (u32 state : {0u, 1u, 3u}) {
    // In the other states the routine must return 0 and leave the output alone, so a caller has to
    // look at r3 before using the pair.
    f.set_u32(kOut, 0x12345678);
    f.set_u32(kState, state);
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kOut;
    EXPECT_TRUE(heap_stores(f.call(kShake)).empty()) << state;
    EXPECT_EQ(r.gpr[3], 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_attack_charge_test
