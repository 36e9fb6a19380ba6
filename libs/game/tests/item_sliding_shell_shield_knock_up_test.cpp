// The sliding shell's knock-up on the port fixture as the clank and the
// shield hit make it in their own code: the random share of the speed
// reversed, the rise, the landing draw from the second knock-up on, the
// state change to the fall with the shell untouchable, the order of the
// stores, and the shield hit's choice by state.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_shield_knock_up_test {
namespace item_sliding_shell_shield_knock_up_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonData = 0x80640000;

constexpr u32 kClanked = 0x8028CD3C, kHitShield = 0x8028CE1C;
constexpr u32 kEnterState = 0x80268E5C, kBounceOffVictim = 0x80272DB0, kUntouchable = 0x80274C88;
constexpr u32 kHitsOff = 0x802756D0, kSlideDelayOver = 0x80275444, kAirborne = 0x802762BC;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580;

constexpr u32 kState = kItem + 0x24, kVx = kItem + 0x40, kVy = kItem + 0x44, kTouchDelay = kItem + 0xDE4;
constexpr u32 kLandingMode = kItem + 0xDE8, kFlags = kItem + 0xDEC;
constexpr u8 kBounced = 0x80, kTouchPending = 0x10;

const std::vector<u32> kSites{kBounceOffVictim, kHitsOff, kSlideDelayOver, kRandf, kRandi,
                              kAirborne,        kEnterState, kUntouchable};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SlidingShellShieldKnockUp : ::testing::Test, item_kind_port::KindPort {
  SlidingShellShieldKnockUp() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_u8(kCommonData + 0x48, 0xF0);  // the draw bound: 0
    f.set_f32(kAttrs + 0x0C, 0.6f);       // share reversed by a knock-up
    f.set_f32(kAttrs + 0x10, 2.75f);      // knock-up rise
    f.set_f32(kAttrs + 0x2C, 21.0f);      // touch delay
    for (const u32 callee : {kEnterState, kBounceOffVictim, kUntouchable, kHitsOff, kSlideDelayOver, kAirborne})
      answer(callee, 0x5A5A);
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {double(0.7f), double(0.7f)}; });
    answer(kRandi, 0);
  }
  u32 knock(u32 fn) {
    plant_calls(f, fn, kSites);
    return call(fn, {}, kGObj);
  }
};

TEST_F(SlidingShellShieldKnockUp, ClankAndShieldHitKnockTheSlidingShellUp) {
  struct Case {
    u32 fn, state;
    u8 flags;
  };
  const Case cases[] = {{kHitShield, 5, 0x00}, {kHitShield, 6, kBounced}, {kHitShield, 7, 0x2F},
                        {kHitShield, 8, kBounced | 0x40}, {kClanked, 2, kBounced}, {kClanked, 0, 0x01}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.set_u32(kState, k.state);
    f.set_f32(kVx, -3.5f);
    f.set_f32(kVy, -1.0f);
    f.set_u32(kLandingMode, 1);
    f.set_f32(kTouchDelay, 0.0f);
    f.set_u8(kFlags, k.flags);
    EXPECT_EQ(knock(k.fn), 0u);
    const bool bounced = (k.flags & kBounced) != 0;
    std::vector<u32> expected{kHitsOff, kSlideDelayOver, kRandf};
    if (bounced) expected.push_back(kRandi);
    expected.insert(expected.end(), {kAirborne, kEnterState, kUntouchable});
    ASSERT_EQ(targets(), expected);
    for (const testing::StubCall& c : f.calls()) {
      u32 at = 0;
      while (kSites[at] != c.target) ++at;
      EXPECT_EQ(c.lr, k.fn + 4 * at + 4) << std::hex << c.target;
      EXPECT_EQ(c.sp, testing::kStackTop - 40) << std::hex << c.target;
      if (c.target == kRandf) continue;  // takes no argument
      EXPECT_EQ(c.arg(3), c.target == kAirborne ? kItem : c.target == kRandi ? 0u : kGObj) << std::hex << c.target;
    }
    const testing::StubCall enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), 1u);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(u32_at(kVx), bits((3.5f * 0.6f) * 0.7f));
    EXPECT_EQ(u32_at(kVy), bits(2.75f));
    // A draw of 0 makes the next floor contact remove the shell.
    EXPECT_EQ(u32_at(kLandingMode), bounced ? 0u : 1u);
    EXPECT_EQ(u32_at(kTouchDelay), bits(21.0f));
    EXPECT_EQ(u8_at(kFlags), k.flags | kBounced | kTouchPending);
    EXPECT_EQ(stores_within(kItem, 0x1000),
              (std::vector<u32>{0x40, 0x44, bounced ? 0xDE8u : 0xDECu, 0xDEC, 0xDE4}));
  }
}

TEST_F(SlidingShellShieldKnockUp, ShieldHitOutsideTheSlidesOnlyBouncesInFlight) {
  struct Case {
    u32 state;
    bool bounce;
  };
  for (const Case k : {Case{3, true}, Case{4, true}, Case{9, false}, Case{1, false}, Case{0xFFFFFFFF, false},
                       Case{0x80000005, false}}) {
    SCOPED_TRACE(k.state);
    f.set_u32(kState, k.state);
    f.set_u8(kFlags, 0);
    EXPECT_EQ(knock(kHitShield), 0u);
    if (!k.bounce) {
      EXPECT_TRUE(f.calls().empty());
    } else {
      ASSERT_EQ(targets(), std::vector<u32>{kBounceOffVictim});
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].lr, kHitShield + 4);
    }
    EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
  }
}

}  // namespace
}  // namespace item_sliding_shell_shield_knock_up_test
}  // namespace korv::game::item_sliding_shell_shield_knock_up_test
