// Every callback of the first boss's attack and hold units that shares one
// of the common shapes (empty, slot-type input hook, root motion, end of
// the animation to the wait, approach of the target point, stop on it),
// run at its own guest address: a callback registered with the wrong shape
// shows here.
#include <gtest/gtest.h>

#include <limits>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vastrum_shared_shapes {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kRootMotion = 0x80085134;
constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kHumanHook = 0x8015BD20;
constexpr u32 kApproachPoint = 0x8015BE40;
constexpr u32 kWait = 0x80151018;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;

// Each value stands for one behaviour checked in the switch below. A new shape needs a case there
// too, since the switch has no default and an unhandled value would pass without any check.
enum Shape { kEmpty, kInput, kRootMotionOnly, kActionEnd, kApproach, kStopAtTarget };

// The address alone decides what is run. The unit serves as a label in failure messages and plays
// no part in finding the callback.
struct Member {
  u32 addr;
  Shape shape;
  const char* unit;
};

// The entries follow the order of their addresses. Callbacks with behaviour of their own are left
// out, such as the disappear's animation at 0x80154230, which calls a stored continuation. The
// unit of every entry has to be among those in register_units.
const Member kMembers[] = {
    {0x80152BC8, kEmpty, "fingerbeam"},  // ftVt_Poke1_Coll
    {0x80152C70, kInput, "fingerbeam"},  // ftVt_FingerBeamStart_IASA
    {0x80152CB4, kRootMotionOnly, "fingerbeam"},  // ftVt_FingerBeamStart_Phys
    {0x80152CD4, kEmpty, "fingerbeam"},  // ftVt_FingerBeamStart_Coll
    {0x80152DC0, kInput, "fingerbeam"},  // ftVt_FingerBeamLoop_IASA
    {0x80152E04, kRootMotionOnly, "fingerbeam"},  // ftVt_FingerBeamLoop_Phys
    {0x80152E24, kEmpty, "fingerbeam"},  // ftVt_FingerBeamLoop_Coll
    {0x80153000, kActionEnd, "fingergun"},  // ftVt_FingerBeamEnd_Anim
    {0x8015303C, kInput, "fingergun"},  // ftVt_FingerBeamEnd_IASA
    {0x80153080, kRootMotionOnly, "fingergun"},  // ftVt_FingerBeamEnd_Phys
    {0x801530A0, kEmpty, "fingergun"},  // ftVt_FingerBeamEnd_Coll
    {0x80153210, kInput, "fingergun"},  // ftVt_FingerGun1_IASA
    {0x801533C8, kEmpty, "fingergun"},  // ftVt_FingerGun1_Coll
    {0x80153548, kInput, "fingergun"},  // ftVt_FingerGun2_IASA
    {0x8015358C, kRootMotionOnly, "fingergun"},  // ftVt_FingerGun2_Phys
    {0x801535AC, kEmpty, "fingergun"},  // ftVt_FingerGun2_Coll
    {0x8015377C, kActionEnd, "fingergun3"},  // ftVt_FingerGun3_Anim
    {0x801537B8, kInput, "fingergun3"},  // ftVt_FingerGun3_IASA
    {0x801537FC, kRootMotionOnly, "fingergun3"},  // ftVt_FingerGun3_Phys
    {0x8015381C, kEmpty, "fingergun3"},  // ftVt_FingerGun3_Coll
    {0x801538A8, kInput, "backairplane1"},  // ftVt_BackAirplane1_IASA
    {0x801538EC, kRootMotionOnly, "backairplane1"},  // ftVt_BackAirplane1_Phys
    {0x8015390C, kEmpty, "backairplane1"},  // ftVt_BackAirplane1_Coll
    {0x801539EC, kInput, "backairplane2"},  // ftVt_BackAirplane2_IASA
    {0x80153A60, kEmpty, "backairplane2"},  // ftVt_BackAirplane2_Coll
    {0x80153AEC, kActionEnd, "backairplane3"},  // ftVt_BackAirplane3_Anim
    {0x80153B28, kInput, "backairplane3"},  // ftVt_BackAirplane3_IASA
    {0x80153B6C, kRootMotionOnly, "backairplane3"},  // ftVt_BackAirplane3_Phys
    {0x80153B8C, kEmpty, "backairplane3"},  // ftVt_BackAirplane3_Coll
    {0x80153C90, kInput, "backairplane3"},  // ftVt_BackPunch_IASA
    {0x80153D28, kEmpty, "backcrush0"},  // ftVt_BackPunch_Coll
    {0x80154114, kInput, "backcrush0"},  // ftVt_BackCrush_IASA
    {0x801541C4, kEmpty, "backcrush1"},  // ftVt_BackCrush_Coll
    {0x80154278, kInput, "backdisappear"},  // ftVt_BackDisappear_IASA
    {0x801542BC, kRootMotionOnly, "backdisappear"},  // ftVt_BackDisappear_Phys
    {0x801542DC, kEmpty, "backdisappear"},  // ftVt_BackDisappear_Coll
    {0x801543E8, kInput, "backdisappear"},  // ftVt_Wait1_1_IASA
    {0x8015459C, kEmpty, "backdisappear"},  // ftVt_Wait1_1_Coll
    {0x80154670, kInput, "backdisappear"},  // ftVt_Grab_IASA
    {0x801546B4, kRootMotionOnly, "backdisappear"},  // ftVt_Grab_Phys
    {0x801546D4, kEmpty, "backdisappear"},  // ftVt_Grab_Coll
    {0x80154758, kActionEnd, "backdisappear"},  // ftVt_Fail_Anim
    {0x80154794, kInput, "backdisappear"},  // ftVt_Fail_IASA
    {0x801547D8, kApproach, "backdisappear"},  // ftVt_Fail_Phys
    {0x80154838, kEmpty, "backdisappear"},  // ftVt_Fail_Coll
    {0x80154964, kInput, "backdisappear"},  // ftVt_Cancel_IASA
    {0x801549A8, kApproach, "backdisappear"},  // ftVt_Cancel_Phys
    {0x80154A08, kStopAtTarget, "backdisappear"},  // ftVt_Cancel_Coll
    {0x80154BB0, kInput, "squeeze"},  // ftVt_Squeeze_IASA
    {0x80154BF4, kApproach, "squeeze"},  // ftVt_Squeeze_Phys
    {0x80154C54, kStopAtTarget, "squeeze"},  // ftVt_Squeeze_Coll
    {0x80154DD0, kInput, "squeezing"},  // ftVt_Squeezing_IASA
    {0x80154E14, kApproach, "squeezing"},  // ftVt_Squeezing_Phys
    {0x80154E74, kEmpty, "squeezing"},  // ftVt_Squeezing_Coll
    {0x80154FAC, kInput, "throw"},  // ftVt_Throw_IASA
    {0x80154FF0, kRootMotionOnly, "throw"},  // ftVt_Throw_Phys
    {0x80155010, kEmpty, "throw"},  // ftVt_Throw_Coll
    {0x8015512C, kInput, "slam"},  // ftVt_Slam_IASA
    {0x80155170, kRootMotionOnly, "slam"},  // ftVt_Slam_Phys
    {0x80155190, kEmpty, "slam"},  // ftVt_Slam_Coll
    {0x80155290, kInput, "tagcrush"},  // ftVt_TagCrush_IASA
    {0x801552D4, kRootMotionOnly, "tagcrush"},  // ftVt_TagCrush_Phys
    {0x801552F4, kEmpty, "tagcrush"},  // ftVt_TagCrush_Coll
    {0x8015541C, kInput, "tagapplaud"},  // ftVt_TagApplaud_IASA
    {0x80155460, kRootMotionOnly, "tagapplaud"},  // ftVt_TagApplaud_Phys
    {0x80155480, kEmpty, "tagapplaud"},  // ftVt_TagApplaud_Coll
    {0x80155580, kInput, "tagrockpaper"},  // ftVt_TagRockPaper_IASA
    {0x801555C4, kRootMotionOnly, "tagrockpaper"},  // ftVt_TagRockPaper_Phys
    {0x801555E4, kEmpty, "tagrockpaper"},  // ftVt_TagRockPaper_Coll
    {0x8015565C, kInput, "tagrockpaper"},  // ftVt_TagGrab_IASA
    {0x801556A0, kRootMotionOnly, "tagrockpaper"},  // ftVt_TagGrab_Phys
    {0x801556C0, kEmpty, "tagrockpaper"},  // ftVt_TagGrab_Coll
    {0x801557B0, kInput, "tagrockpaper"},  // ftVt_TagSqueeze_IASA
    {0x801557F4, kRootMotionOnly, "tagrockpaper"},  // ftVt_TagSqueeze_Phys
    {0x80155814, kEmpty, "tagrockpaper"},  // ftVt_TagSqueeze_Coll
    {0x80155864, kActionEnd, "tagrockpaper"},  // ftVt_TagFail_Anim
    {0x801558A0, kInput, "tagrockpaper"},  // ftVt_TagFail_IASA
    {0x801558E4, kRootMotionOnly, "tagrockpaper"},  // ftVt_TagFail_Phys
    {0x80155904, kEmpty, "tagrockpaper"},  // ftVt_TagFail_Coll
    {0x80155990, kInput, "tagrockpaper"},  // ftVt_TagCancel_IASA
    {0x801559D4, kApproach, "tagrockpaper"},  // ftVt_TagCancel_Phys
    {0x80155A34, kStopAtTarget, "tagrockpaper"},  // ftVt_TagCancel_Coll
    {0x80155B70, kEmpty, "capturevastrum"},  // ftVt_CaptureVastrum_Anim
    {0x80155B74, kEmpty, "capturevastrum"},  // ftVt_CaptureVastrum_IASA
    {0x80155B78, kEmpty, "capturevastrum"},  // ftVt_CaptureVastrum_Phys
    {0x80155B7C, kEmpty, "capturevastrum"},  // ftVt_CaptureVastrum_Coll
    {0x80155C88, kEmpty, "capturedamagevastrum"},  // ftVt_CaptureDamageVastrum_IASA
    {0x80155C8C, kEmpty, "capturedamagevastrum"},  // ftVt_CaptureDamageVastrum_Phys
    {0x80155C90, kEmpty, "capturedamagevastrum"},  // ftVt_CaptureDamageVastrum_Coll
    {0x80155D5C, kEmpty, "thrownvastrum"},  // ftVt_CaptureWaitVastrum_Anim
    {0x80155D60, kEmpty, "thrownvastrum"},  // ftVt_CaptureWaitVastrum_IASA
    {0x80155D64, kEmpty, "thrownvastrum"},  // ftVt_CaptureWaitVastrum_Phys
    {0x80155D68, kEmpty, "thrownvastrum"},  // ftVt_CaptureWaitVastrum_Coll
    {0x80155E08, kEmpty, "thrownvastrum"},  // ftVt_ThrownVastrum_Anim
    {0x80155E0C, kEmpty, "thrownvastrum"},  // ftVt_ThrownVastrum_IASA
    {0x80155E10, kEmpty, "thrownvastrum"},  // ftVt_ThrownVastrum_Phys
    {0x80155E14, kEmpty, "thrownvastrum"},  // ftVt_ThrownVastrum_Coll
};

// The values set here are read by the input and approach cases; the other shapes don't depend on
// them.
struct SharedShapes : ft_state_test::FighterStateFixture {
  SharedShapes() {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    // The slot byte has its top bit set, so it must reach the callee as 0x83; a sign-extending
    // load would pass 0xFFFFFF83.
    f.set_u8(kFighter + 0x0C, 0x83);
    // The two attributes differ, so an approach that passes them in the wrong order is caught.
    f.set_f32(kAttributes + 0x28, 0.375f);
    f.set_f32(kAttributes + 0x2C, 6.5f);
  }
  // Registers all the units at once because the loop walks through callbacks of many of them in a
  // single test.
  void register_units() {
    for (const char* unit : {"fingerbeam", "fingergun", "fingergun3", "backairplane1", "backairplane2", "backairplane3",
                             "backcrush0", "backcrush1", "backdisappear", "wait11", "squeeze", "squeezing", "throw",
                             "slam", "tagcrush", "tagapplaud", "tagrockpaper", "tagcancel", "capturevastrum",
                             "capturedamagevastrum", "thrownvastrum"})
      f.register_unit(std::string("vantor/ft/kinds/ftVastrum/ftvastrum") + unit);
  }
};

TEST_F(SharedShapes, EachCallbackBehavesAsItsShape) {
  register_units();
  for (const Member& m : kMembers) {
    // All the entries share the same checks, so a failure would not say which one broke. The trace
    // adds the address in hex and the unit to every message from this pass of the loop.
    SCOPED_TRACE(::testing::Message() << std::hex << m.addr << " " << m.unit);
    // The recorded calls pile up from run to run, so they are dropped before each entry.
    f.clear_calls();
    // An ASSERT that fails in here ends the whole test, and the entries after it are not run. An
    // EXPECT lets the loop go on.
    switch (m.shape) {
      case kEmpty:
        run(m.addr);
        EXPECT_TRUE(f.calls().empty());
        // Looks at the whole store log, not just at the fighter's fields, so a write anywhere else
        // is noticed as well.
        EXPECT_TRUE(testing::store_texts(log).empty());
        break;
      case kInput:
        plant(m.addr, {kSlotType, kHumanHook});
        // Type 1 must stop after the question and type 0 must go on to the hook. Both are run
        // because a callback that always called the hook, or never did, would pass with one of
        // them.
        for (const u32 type : {1u, 0u}) {
          f.clear_calls();
          answer(kSlotType, type);
          run(m.addr);
          ASSERT_EQ(order(), type == 0 ? (std::vector<u32>{kSlotType, kHumanHook}) : (std::vector<u32>{kSlotType}));
          EXPECT_EQ(f.calls_to(kSlotType)[0].arg(3), 0x83u);
          if (type == 0) { EXPECT_EQ(f.calls_to(kHumanHook)[0].arg(3), kGObj); }
          // The callback only passes the object on; any change to the fighter would have to come
          // from the hook.
          EXPECT_TRUE(fighter_stores().empty());
        }
        break;
      case kRootMotionOnly:
        plant(m.addr, {kRootMotion});
        run(m.addr);
        // Exactly one call is allowed, so a physics callback that also approaches a target fails
        // here.
        ASSERT_EQ(order(), (std::vector<u32>{kRootMotion}));
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
        break;
      case kActionEnd:
        plant(m.addr, {kFramesLeft, kWait});
        // The end of the animation is checked from both sides: with a frame left there is no wait,
        // and with none left the wait is entered.
        answer(kFramesLeft, 1);
        run(m.addr);
        EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
        answer(kFramesLeft, 0);
        run(m.addr);
        // The calls were not cleared between the two runs, so the frame check of the first run
        // still leads the list.
        ASSERT_EQ(order(), (std::vector<u32>{kFramesLeft, kFramesLeft, kWait}));
        EXPECT_EQ(f.calls_to(kWait)[0].arg(3), kGObj);
        break;
      case kApproach: {
        plant(m.addr, {kRootMotion, kApproachPoint});
        run(m.addr);
        // The root motion must come first. Both routines are given the boss's object, and swapping
        // them would let the root motion have the last word.
        ASSERT_EQ(order(), (std::vector<u32>{kRootMotion, kApproachPoint}));
        const auto a = f.calls_to(kApproachPoint)[0];
        EXPECT_EQ(a.arg(3), kGObj);
        EXPECT_EQ(a.arg(4), kFighter + 0x234C);
        // The approach is handed the address of this field, the same one that the stop callbacks
        // compare with zero.
        EXPECT_EQ(a.arg(5), kFighter + 0x2358);
        // The attribute at 0x2C goes in the first float argument and the one at 0x28 in the
        // second, the reverse of their order in memory.
        EXPECT_EQ(a.farg(1), 6.5);
        EXPECT_EQ(a.farg(2), 0.375);
        break;
      }
      case kStopAtTarget:
        // 1.0e-40 is a denormal: tiny but not zero, so the boss must keep moving, and code that
        // flushed it to zero would stop too early. Negative zero equals zero and must stop him.
        for (const f32 left : {1.0e-40f, -0.0f}) {
          // The velocities are set again for each value, so the stores seen belong to a boss that
          // was moving.
          for (const u32 o : {0x80u, 0x84u, 0x88u}) set_field(o, 3.0f);
          set_field(0x2358, left);
          run(m.addr);
          const auto stores = fighter_stores();
          // This is true for -0.0 as well, so the second value takes this branch. The stop writes
          // z, then y, then x, each as a positive zero.
          if (left == 0.0f) {
            EXPECT_EQ(stores, (std::vector<std::string>{"80610088: 00000000", "80610084: 00000000",
                                                        "80610080: 00000000"}));
          } else {
            EXPECT_TRUE(stores.empty());
          }
        }
        // The stop is done by the callback itself, so neither of the two runs may call anything.
        EXPECT_TRUE(f.calls().empty());
        break;
    }
  }
}

}  // namespace
}  // namespace korv::game::vastrum_shared_shapes
