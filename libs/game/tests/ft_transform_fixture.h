#pragma once
// What the tests of the hammer, screw and mushroom states share: the
// fighter-state fixture with the fourteen units registered, a held item,
// the callees' guest addresses, and checks of one stand-in call.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_transform_units.h"
#include "game/testing/port_fixture.h"
#include "rt/cpu.h"

namespace korv::game::transform_test {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

inline constexpr u32 kItem = 0x80680000;
inline constexpr u32 kStackTop = testing::kStackTop;
inline constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Callees outside the units.
inline constexpr u32 kChangeState = ft_state_test::kChangeMotionState, kItemKind = 0x8026B300,
                     kColorAnimKind = 0x800C0694, kColorAnimStart = 0x800BFFD0, kColorAnimEnd = 0x800C0200,
                     kAudioAdd = 0x800880AC, kAudioWithdraw = 0x80088110, kItemCapsules = 0x8026C16C,
                     kRumble = 0x8007EBAC, kRumbleStop = 0x8007ECD4, kHeadCount = 0x80293DCC, kHeadOff = 0x80293E34,
                     kStatHead = 0x800403C0, kStatDrop = 0x8003FDF4, kItemRemove = 0x8026A8EC, kLeaveState = 0x8007D92C,
                     kClearCapsules = 0x8007AFF8, kAttack1 = 0x800892A0, kAttack2 = 0x80089824,
                     kCopyAttack = 0x8027B070, kStickReleased = 0x8008A1FC, kGroundPhys = 0x80084F3C,
                     kGroundColl = 0x8008403C, kAirPhys = 0x80084DB0, kAirColl = 0x80082C74, kAirColl3 = 0x800831CC,
                     kPlatformCheck = 0x80099F1C, kPlatformDrop = 0x8009A184, kWalkCheck = 0x800DFC70,
                     kWalkPhys = 0x800E0060, kScaledKnockback = 0x800CF594, kAnimReset = 0x8006EBA4,
                     kTurnCheck = 0x800C97A8, kTurnEnter = 0x800C9840, kBoneIndex = 0x8007500C, kRotY = 0x80075AF0,
                     kDirty = 0x803732E8, kAssert = 0x80388220, kJumpInput = 0x800CAE80, kShortHop = 0x800CB59C,
                     kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kJumpVelocity = 0x800CB110, kJumpPhys = 0x800CB438,
                     kItemDrop = 0x8026ABD8, kFallEnter = 0x800CC730, kFallAerialEnter = 0x800CCDA8,
                     kLandingEnter = 0x800D5AEC, kJumpIasa = 0x800CB334, kJumpAerialIasa = 0x800CC4F8,
                     kAerialJumpEnter = 0x800CBAC4, kFramesLeft = 0x8006F238, kScrewLanding = 0x80096CC8,
                     kScrewCeiling = 0x80082B1C, kClearVelocities = 0x8007E2FC, kToWait = 0x8008A324, kCut = 0x8007DB58;

// Ports of the units, where other ports or the tests name them.
inline constexpr u32 kWaitIfReleased = 0x800C4E4C, kEntryTail = 0x800C4E94, kWaitEnter = 0x800C4ED8,
                     kAnimStep = 0x800C4F64, kWaitAnim = 0x800C4FEC, kWaitIasa = 0x800C5074, kWaitColl = 0x800C50F4,
                     kClock = 0x800C511C, kIsHammer = 0x800C5240, kStart = 0x800C5284, kStartEnter = 0x800C52F4,
                     kInHammerState = 0x800C53E4, kColorOn = 0x800C5408, kColorOff = 0x800C544C,
                     kStartFrame = 0x800C548C, kFlags = 0x800C54C4, kColorOffAudio = 0x800C5500, kOpenDrop = 0x800C554C,
                     kCapsulesOff = 0x800C555C, kCapsulesOn = 0x800C5588, kWalkTry = 0x800C55CC,
                     kWalkEnter = 0x800C5614, kWalkIasa = 0x800C56DC, kTurnTry = 0x800C576C,
                     kTurnEnterHammer = 0x800C57B4, kTurnAnim = 0x800C5848, kKneeBendTry = 0x800C5A50,
                     kJumpEnter = 0x800C5A98, kKneeBendEnter = 0x800C5B88, kKneeBendAnim = 0x800C5C10,
                     kFallTry = 0x800C5CD4, kFallEnterHammer = 0x800C5D34, kDrop = 0x800C5DDC, kFallIasa = 0x800C5E94,
                     kFallColl = 0x800C5F60, kLandingEnterHammer = 0x800C5F88, kLandingAnim = 0x800C6020,
                     kPlatformTry = 0x800C60C8, kPlatformEnter = 0x800C6110;
// The size-change helpers.
inline constexpr u32 kSetScale = 0x800D2770, kMayStart = 0x800D27C4, kMayEnd = 0x800D2818, kRememberFall = 0x800D2890,
                     kReleaseGrab = 0x800D290C, kStartAnim = 0x800D299C, kStepAnim = 0x800D2A3C,
                     kGrowSound = 0x800D2AD8, kShrinkSound = 0x800D2B04, kSave = 0x800D2B30, kRestore = 0x800D2BF8,
                     kLanded = 0x800D2CA0, kLeftGround = 0x800D2CD4;

struct TransformFixture : ft_state_test::FighterStateFixture {
  TransformFixture() {
    for (const char* unit : transform_test::kTransformUnits) f.register_unit(unit);
    set_word(0x1974, kItem);
    // Values no port hands on by chance.
    rt::Cpu& c = f.cpu();
    for (u32 n = 4; n <= 10; ++n) c.regs.gpr[n] = 0xDEAD0000 + n;
    for (u32 n = 0; n < 9; ++n) c.regs.fpr[n] = {113.25 + n, -7.0};
  }
  void TestBody() override {}
  // The stand-in at addr answers r3 from `list` in turn, then 0.
  void answers(u32 addr, std::initializer_list<u32> list) {
    auto queue = std::make_shared<std::deque<u32>>(list);
    stand_in(addr, [queue](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = queue->empty() ? 0 : queue->front();
      if (!queue->empty()) queue->pop_front();
    });
  }
  // The stand-in at addr answers f1 = v.
  void answer_f1(u32 addr, f32 v) {
    stand_in(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void set_byte(u32 offset, u8 v) { f.set_u8(kFighter + offset, v); }
  void common_word(u32 offset, u32 v) { f.set_u32(kCommonData + offset, v); }
  std::vector<testing::StubCall> calls_of(u32 addr) const { return f.calls_to(addr); }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

// One call as expected: its target, integer arguments from r3 on, and the
// return address of its site.
struct Expected {
  u32 target;
  std::vector<u32> r;
  u32 lr;
};

inline void expect_calls(const std::vector<testing::StubCall>& calls, const std::vector<Expected>& expected) {
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(fmt::format("call {} to {:#010x}", i, expected[i].target));
    EXPECT_EQ(calls[i].target, expected[i].target);
    for (std::size_t n = 0; n < expected[i].r.size(); ++n) EXPECT_EQ(calls[i].arg(u32(3 + n)), expected[i].r[n]);
    EXPECT_EQ(calls[i].lr, expected[i].lr);
  }
}

// A callback that calls one target with the GObj it got (and the further
// integer arguments given) from a frame of `frame` bytes, storing nothing.
struct OneCall {
  u32 fn, target;
  std::vector<u32> more;
  u32 frame = 8;
};

inline void expect_one_calls(const std::vector<OneCall>& table) {
  for (const OneCall& k : table) {
    SCOPED_TRACE(fmt::format("{:#010x}", k.fn));
    TransformFixture t;
    t.plant(k.fn, {k.target});
    t.run(k.fn, 0x80601230);  // not the fighter's GObj: the callback hands on what it got
    std::vector<u32> r{0x80601230};
    r.insert(r.end(), k.more.begin(), k.more.end());
    expect_calls(t.f.calls(), {{k.target, r, t.site(k.fn, 0)}});
    if (!t.f.calls().empty()) {
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - k.frame);
    }
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

}  // namespace korv::game::transform_test
