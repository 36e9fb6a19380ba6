// The shared callbacks every state of the second boss's action units
// registers, each at its own address: the input hook that only asks the slot
// type (and calls the empty library function for type 0), the root-motion
// physics, the approach physics, the animation-end return to waiting, and the
// empty callbacks that touch nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_shared_state_callbacks_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Arbitrary guest addresses outside the fighter itself; only the pointers written in the
// constructor tie them to it.
constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C, ftBossLib_8015BD20 = 0x8015BD20;
constexpr u32 ft_80085134 = 0x80085134, ftBossLib_8015BE40 = 0x8015BE40;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238, ftSr_GrabUnk1_8015BC88 = 0x8015BC88;

struct SkarrumSharedCallbacks : ft_state_test::FighterStateFixture {
  // Each callback lives in one of these units, so a unit has to be registered before a test can
  // run any address that belongs to it.
  SkarrumSharedCallbacks() {
    for (const char* unit :
         {"ftskarrumbackairplane1", "ftskarrumbackairplane2", "ftskarrumbackairplane3", "ftskarrumslam",
          "ftskarrumbackcrush", "ftskarrumbackdisappear", "ftskarrumwait11", "ftskarrumgrab",
          "ftskarrumtagrockpaper", "ftskarrumcancel", "ftskarrumsqueeze", "ftskarrumthrow", "ftskarrumsqueezing0",
          "ftskarrumsqueezing1", "ftskarrumfingergun2", "ftskarrumtaggrab", "ftskarrumgrabunk1b174"})
      f.register_unit(std::string("vantor/ft/kinds/ftSkarrum/") + unit);
    // The approach physics finds its attributes in two steps, from the fighter's word at 0x10C to
    // the kind data and from that block's word at 4 to the attributes. Both links must be in place
    // before FingerGunTwoApproachesItsPoint runs.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
  }
};

TEST_F(SkarrumSharedCallbacks, InputHooksOnlyAskTheSlotType) {
  const u32 hooks[] = {0x8015940C, 0x80159608, 0x80159788, 0x801598A0, 0x80159A08, 0x80159E8C, 0x80159FC8,
                       0x8015A10C, 0x8015A248, 0x8015A38C, 0x8015A4F8, 0x8015A664, 0x8015A750, 0x8015A820,
                       0x8015A910, 0x8015AA00, 0x8015AB84, 0x8015AD28, 0x8015B0FC, 0x8015B274};
  // Read as a signed byte, 0x85 would arrive as 0xFFFFFF85 and fail the argument check. The
  // different value in the next byte shows up a read at the wrong offset.
  f.set_u8(kFighter + 0x0C, 0x85);  // a slot byte at and above 0x80 stays unsigned
  f.set_u8(kFighter + 0x0D, 0x7F);
  for (const u32 hook : hooks) {
    // The callees are listed in call order, and site(hook, 0) below relies on the slot-type query
    // being the first entry.
    plant(hook, {Player_GetPlayerSlotType, ftBossLib_8015BD20});
    // Type 0x80000000 has just its top bit set, so a hook that looked at the low bits alone would
    // take it for 0 and call the empty function.
    for (const u32 type : {0u, 1u, 4u, 0x80000000u}) {
      f.clear_calls();
      answer(Player_GetPlayerSlotType, type);
      run(hook);
      const auto asked = f.calls_to(Player_GetPlayerSlotType);
      ASSERT_EQ(asked.size(), 1u) << std::hex << hook;
      EXPECT_EQ(asked[0].arg(3), 0x85u) << std::hex << hook;
      // The link register ties the query to its own place in this hook, so a call that came from
      // elsewhere would not pass.
      EXPECT_EQ(asked[0].lr, site(hook, 0)) << std::hex << hook;
      const auto empty = f.calls_to(ftBossLib_8015BD20);
      EXPECT_EQ(empty.size(), type == 0 ? 1u : 0u) << std::hex << hook << " " << type;
      // For a nonzero type the list is empty and there is no first call to look at.
      if (!empty.empty()) {
        EXPECT_EQ(empty[0].arg(3), kGObj) << std::hex << hook;
      }
      EXPECT_TRUE(fighter_stores().empty()) << std::hex << hook;
    }
  }
}

TEST_F(SkarrumSharedCallbacks, RootMotionPhysicsIsOneCall) {
  const u32 physics[] = {0x8015964C, 0x801597CC, 0x801598E4, 0x8015A00C, 0x8015A28C, 0x8015A3D0,
                         0x8015A53C, 0x8015A6A8, 0x8015A794, 0x8015A864, 0x8015A954};
  for (const u32 phys : physics) {
    plant(phys, {ft_80085134});
    f.clear_calls();
    run(phys);
    // Comparing the whole call list rules out extra calls as well as a missing one.
    EXPECT_EQ(order(), (std::vector<u32>{ft_80085134})) << std::hex << phys;
    EXPECT_EQ(f.calls_to(ft_80085134).at(0).arg(3), kGObj);
    EXPECT_TRUE(fighter_stores().empty()) << std::hex << phys;
  }
}

TEST_F(SkarrumSharedCallbacks, FingerGunTwoApproachesItsPoint) {
  constexpr u32 kPhys = 0x8015AD6C;
  plant(kPhys, {ft_80085134, ftBossLib_8015BE40});
  // The attributes are read after the root motion.
  f.set_f32(kAttributes + 0x10, 1.0f);
  stand_in(ft_80085134, [](rt::Cpu& c) {
    rt::write32(c, kAttributes + 0x10, ft_state_test::bits(0.0625f));
    rt::write32(c, kAttributes + 0x14, ft_state_test::bits(22.5f));
  });
  run(kPhys);
  EXPECT_EQ(order(), (std::vector<u32>{ft_80085134, ftBossLib_8015BE40}));
  const auto steer = f.calls_to(ftBossLib_8015BE40).at(0);
  EXPECT_EQ(steer.arg(3), kGObj);
  EXPECT_EQ(steer.arg(4), kFighter + 0x234C);
  EXPECT_EQ(steer.arg(5), kFighter + 0x2358);
  // The float arguments run against the memory order: offset 0x14 goes first and 0x10 second. Both
  // test values are exact in binary, so they compare equal after widening to double.
  EXPECT_EQ(steer.farg(1), 22.5);
  EXPECT_EQ(steer.farg(2), 0.0625);
}

TEST_F(SkarrumSharedCallbacks, AnimationEndReturnsToWaiting) {
  for (const u32 anim : {0x8015A20Cu, 0x8015A8D4u}) {
    plant(anim, {ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
    // Zero has to stay last. The calls are cleared on every pass, and the argument check after the
    // loop needs the one call that the zero pass leaves behind.
    for (const u32 frames_left : {1u, 0x100u, 0u}) {
      f.clear_calls();
      answer(ftAnim_IsFramesRemaining, frames_left);
      run(anim);
      EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).size(), frames_left ? 0u : 1u) << std::hex << anim;
    }
    EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).at(0).arg(3), kGObj);
  }
}

TEST_F(SkarrumSharedCallbacks, EmptyCallbacksTouchNothing) {
  const u32 empties[] = {0x8015966C, 0x801597EC, 0x80159904, 0x80159AA0, 0x80159F3C, 0x8015A02C, 0x8015A180,
                         0x8015A2AC, 0x8015A3F0, 0x8015A55C, 0x8015A6C8, 0x8015A7B4, 0x8015A884, 0x8015A974,
                         0x8015ABC8, 0x8015ABCC, 0x8015ADCC, 0x8015B170, 0x8015B2B8, 0x8015B2BC};
  for (const u32 empty : empties) {
    const u32 r1 = f.cpu().regs.gpr[1];
    // A marker in r4 lets the checks below see a callback that overwrites a register it was never
    // meant to use.
    f.cpu().regs.gpr[4] = 0x12345678;
    run(empty);
    EXPECT_TRUE(log.empty()) << std::hex << empty;
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj) << std::hex << empty;
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x12345678u) << std::hex << empty;
    // The stack pointer must come back as it was before the call, so a frame left open would show
    // here.
    EXPECT_EQ(f.cpu().regs.gpr[1], r1) << std::hex << empty;
  }
  EXPECT_TRUE(f.calls_to(ft_80085134).empty());
}

}  // namespace
}  // namespace korv::game::skarrum_shared_state_callbacks_test
