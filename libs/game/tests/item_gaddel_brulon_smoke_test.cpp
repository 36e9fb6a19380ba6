// The swinging creature and the quake creature on the port fixture: the
// set-ups, the swing with its bounce and rest, the counter damage loaded and
// faded, the hit reactions and the life counter; the landing with its quake,
// the effect hook and the repeating sound.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_gaddel_brulon_smoke_test {
namespace item_gaddel_brulon_smoke_test {
namespace {

namespace it = item;

// Guest addresses picked for the test objects. They lie far enough apart that a field offset from
// one cannot reach the next: the closest pair, kJoint and kSwingJoint, has 0x1000 bytes between
// them, and the offsets used here stay below that.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kSwingJoint = 0x80621000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommon = 0x80650000, kJointTable = 0x80660000;
constexpr u32 kOther = 0x806B0000;

// Entry addresses of the guest functions the two creatures call. The tests compare lists of these
// addresses, so an expectation fixes the order of the calls as well as which ones are made.
constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026E15C, kAirStep2 = 0x8026E248, kHitDamage = 0x80272460, kGravity = 0x80272860;
constexpr u32 kAnimRunning = 0x80272C6C, kStop = 0x80273454, kFlagA = 0x80275444, kFlagB = 0x802754BC;
constexpr u32 kFlagC = 0x802754D4, kFlagD = 0x802756E0, kAirborne = 0x802762BC, kTurn = 0x80279C48;
constexpr u32 kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118;
constexpr u32 kToUnsigned = 0x803228C0, kDirty = 0x803732E8, kRandi = 0x80380580;

// Gaddel.
constexpr u32 kGSetup = 0x802CD44C, kGEmpty = 0x802CD4D8, kGEvtUnk = 0x802CD4DC, kGStep = 0x802CD4FC;
constexpr u32 kGDmgDealt = 0x802CD7B8, kGDamaged = 0x802CD7D4, kGAnim0 = 0x802CD8E4, kGPhys0 = 0x802CD954;
constexpr u32 kGColl0 = 0x802CD974, kGEnter1 = 0x802CD9C0, kGAnim1 = 0x802CDA0C, kGPhys1 = 0x802CDA3C;
constexpr u32 kGColl1 = 0x802CDA5C, kGEnter2 = 0x802CDAA8, kGAnim2 = 0x802CDB0C, kGPhys2 = 0x802CDB30;
constexpr u32 kGColl2 = 0x802CDBB8;
// Brulon.
constexpr u32 kBSetup = 0x802CF3E0, kBEmpty = 0x802CF44C, kBEvtUnk = 0x802CF450, kBLanding = 0x802CF470;
constexpr u32 kBEnter0 = 0x802CF4D4, kBAnim0 = 0x802CF544, kBPhys0 = 0x802CF640, kBColl0 = 0x802CF67C;
constexpr u32 kBHook = 0x802CF6C8, kBEnter1 = 0x802CF744, kBAnim1 = 0x802CF7A8, kBPhys1 = 0x802CF7CC;
constexpr u32 kBColl1 = 0x802CF7EC;

// The stub for kEnterState only records its call and changes nothing in the item. A test that
// wants the behaviour of another state therefore calls that state's function directly.
struct GaddelBrulon : ::testing::Test {
  GaddelBrulon() {
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_u32(kItem + it::joint_table, kJointTable);
    // The word at +0x10 is the fifth entry of the joint table. It names the joint whose rotation
    // the swing writes, kept apart from kJoint so that a store to the wrong joint would be
    // noticed.
    f.set_u32(kJointTable + 0x10, kSwingJoint);
    f.set_f32(kCommon + 0x10, -0.5f);
    f.set_f32(kCommon + 0x14, 4.0f);
    // The answering stubs read the fixture's members at the time of the call, so a test can change
    // anim_running or drawn between two runs without stubbing again.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_ended; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    // Negative input has to be caught before the cast, since converting a negative float to an
    // unsigned type is undefined in C++. Other values lose their fraction: 12.75 gives 12.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.fpr[1].ps0 < 0 ? 0 : u32(c.regs.fpr[1].ps0); });
    for (const u32 callee :
         {kQuake,    kDestroyAll, kEffect,       kEnterState, kSound,   kForget, kGroundStep, kAirStep,
          kAirStep2, kHitDamage,  kGravity,      kStop,       kFlagA,   kFlagB,  kFlagC,      kFlagD,
          kAirborne, kTurn,       kReleaseStart, kGrowIn,     kLanding, kDirty})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itgaddel");
    f.register_unit("vantor/it/kinds/itbrulon");
  }
  // The call record is emptied first, so targets() and calls_to() speak of the latest run alone.
  // Check them before starting another run.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widening a single to a double is exact, so the tests can compare with plain double literals.
  // This works for values such as 10.25 that a single holds exactly; rounded results are compared
  // as bits instead.
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  void expect_freeze_callbacks() {
    EXPECT_EQ(w(kItem + it::hit_pause_enter_cb), 0x8005BA40u);
    EXPECT_EQ(w(kItem + it::hit_pause_exit_cb), 0x8005BAC4u);
  }
  // The factors are halves and whole numbers, so products and sums such as 10 * 1.5 stay exact.
  // The word at +0x24 is an integer, which the set-up turns into the float life timer 90.0.
  void gaddel_attrs() {
    f.set_f32(kAttrs + 0x00, 0.5f);
    f.set_f32(kAttrs + 0x04, 1.5f);   // counter factor
    f.set_f32(kAttrs + 0x08, 2.0f);   // swing impulse
    f.set_f32(kAttrs + 0x0C, 40.0f);  // counter max
    f.set_f32(kAttrs + 0x10, 3.0f);   // step, opposite sides
    f.set_f32(kAttrs + 0x14, 1.0f);   // step, same side
    f.set_f32(kAttrs + 0x18, 30.0f);  // limit
    f.set_f32(kAttrs + 0x1C, 0.5f);   // rest
    f.set_f32(kAttrs + 0x20, 2.5f);   // decay
    f.set_u32(kAttrs + 0x24, 90);
  }

  testing::PortFixture f;
  u32 anim_running = 1, fall_ended = 1, drawn = 0;
};

TEST_F(GaddelBrulon, GaddelSetupAndFallEnd) {
  gaddel_attrs();
  // A non-zero start makes the set-up's clearing of the field visible.
  f.set_u32(kItem + it::xDAC, 5);
  run(kGSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kFlagA, kAirborne, kEnterState}));
  EXPECT_EQ(fl(kItem + it::life_timer), 90.0);
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  // fall_ended is 1 by default, so the first fall step already ends the fall, and the creature
  // enters state 0.
  run(kGPhys2);
  EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kFlagD, kFlagC, kFlagB, kEnterState}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  expect_freeze_callbacks();
}

TEST_F(GaddelBrulon, GaddelHitStartsTheSwingAndLoadsTheCounter) {
  gaddel_attrs();
  // Damage 10 times impulse 2.0 times direction -1 gives a speed of -20, and 10 times the counter
  // factor 1.5 loads 15.
  f.set_u32(kItem + it::hit_damage_sum, 10);
  f.set_f32(kItem + it::xCCC, -1.0f);
  EXPECT_EQ(run(kGDamaged), 0u);
  EXPECT_EQ(fl(kItem + 0xE34), -20.0);
  EXPECT_EQ(w(kItem + it::xDAC), 1u);
  EXPECT_EQ(fl(kItem + 0xE3C), 15.0);
  // A stronger hit replaces the speed; the counter is capped.
  f.set_u32(kItem + it::hit_damage_sum, 30);
  // The hit now comes from the other side: 30 * 2.0 * 1 = 60 is larger in magnitude than the
  // running 20, so it takes over. The counter would be 30 * 1.5 = 45 and is held at 40.
  f.set_f32(kItem + it::xCCC, 1.0f);
  run(kGDamaged);
  EXPECT_EQ(fl(kItem + 0xE34), 60.0);
  EXPECT_EQ(fl(kItem + 0xE3C), 40.0);
  run(kGDmgDealt);
  EXPECT_EQ(fl(kItem + 0xE34), -60.0);
}

TEST_F(GaddelBrulon, GaddelStepSwingsBouncesAndLoadsTheHitbox) {
  gaddel_attrs();
  item_smoke::plant(f, kGStep, {kDirty});
  f.set_u32(kItem + it::coll_mode, 1);
  f.set_u32(kItem + it::xDAC, 1);
  f.set_f32(kItem + 0xE38, 25.0f);
  f.set_f32(kItem + 0xE34, 9.0f);
  // The counter is converted before it fades: the hitbox gets 12 from 12.75, and only then is 2.5
  // taken off, leaving 10.25. The other order would hand over 10.
  f.set_f32(kItem + 0xE3C, 12.75f);
  run(kGStep);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kDirty, kToUnsigned, kHitDamage}));
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), -0.5);
  // 9 + 1 = 10; 25 + 10 = 35 beyond 30: the speed bounced, the angle held.
  EXPECT_EQ(w(kItem + 0xE34), ppc::stfs_bits(ppc::frsp(ppc::fmul(10.0, -0.9))));
  EXPECT_EQ(fl(kItem + 0xE38), 30.0);
  // The angle is kept in degrees while the joint takes radians. Here the product is rounded
  // straight to single, unlike the bounce, so the factor is given by its bits.
  EXPECT_EQ(w(kSwingJoint + 0x24), ppc::stfs_bits(ppc::fmuls(ppc::single_to_double(0x3C8EFA35), 30.0)));
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(3), kItem + it::hitboxes);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(4), 12u);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(5), kGObj);
  EXPECT_EQ(fl(kItem + 0xE3C), 10.25);
  // Small angle and speed: the swing comes to rest.
  f.set_f32(kItem + 0xE38, 0.25f);
  f.set_f32(kItem + 0xE34, 0.0f);
  // The usual step of 3.0 would lift the speed from 0 past the rest bound of 0.5. With 0.125 both
  // angle and speed stay under it.
  f.set_f32(kAttrs + 0x10, 0.125f);
  run(kGStep);
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
  EXPECT_EQ(fl(kItem + 0xE38), 0.0);
  // The swing flag was cleared above, so the joint is not marked dirty any more, but gravity and
  // the hitbox damage go on without the swing.
  run(kGPhys0);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kToUnsigned, kHitDamage}));
  run(kGPhys1);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kToUnsigned, kHitDamage}));
}

TEST_F(GaddelBrulon, GaddelLifeAndStates) {
  f.set_f32(kItem + it::life_timer, 2.0f);
  anim_running = 0;
  EXPECT_EQ(run(kGAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kEnterState, kSound}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10027u);
  EXPECT_EQ(fl(kItem + it::life_timer), 1.0);
  expect_freeze_callbacks();
  // The timer stands at 1.0 after the run above. The run that uses up this last frame answers 1,
  // and the next one answers 0 again, so the end is reported once.
  EXPECT_EQ(run(kGAnim1), 1u);
  EXPECT_EQ(run(kGAnim1), 0u);
  run(kGEnter1);
  EXPECT_EQ(targets(), std::vector<u32>{kEnterState});
  // coll_mode chooses between the air step and the ground step. Both get the empty function as
  // their callback, so this creature does nothing of its own on a change of ground.
  for (const u32 coll : {kGColl0, kGColl1}) {
    f.set_u32(kItem + it::coll_mode, 1);
    EXPECT_EQ(run(coll), 0u);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kGEmpty);
    f.set_u32(kItem + it::coll_mode, 0);
    run(coll);
    EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kGEmpty);
  }
  run(kGColl2);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kGEmpty);
  run(kGEnter2);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  run(kGAnim2);
  EXPECT_EQ(targets(), std::vector<u32>{kGrowIn});
  // run() passes just the object itself, so the second argument, the other object, is put into r4
  // by hand.
  f.cpu().regs.gpr[4] = kOther;
  run(kGEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  run(kGEmpty);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(GaddelBrulon, BrulonSetupLandingAndHook) {
  f.set_f32(kAttrs + 0x00, 0.75f);
  // This is the interval of the repeating sound. The landing copies it to +0xE34 as an integer
  // countdown; for the other creature the same offset holds the swing speed as a float.
  f.set_u32(kAttrs + 0x04, 3);
  run(kBSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kTurn, kReleaseStart, kAirborne, kEnterState}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  run(kBLanding);
  EXPECT_EQ(targets(), (std::vector<u32>{kQuake, kSound, kStop, kEnterState}));
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 9u);
  EXPECT_EQ(w(kItem + it::state_hooks), kBHook);
  EXPECT_EQ(w(kItem + 0xE34), 3u);
  expect_freeze_callbacks();
  // The hook acts only while xDAC is set. It then clears xDAC, so the effect starts once, and sets
  // xDB4, which the animation step reads later.
  run(kBHook);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + it::xDAC, 1);
  run(kBHook);
  EXPECT_EQ(targets(), (std::vector<u32>{kEffect, kSound}));
  EXPECT_EQ(f.calls()[0].arg(3), 1128u);
  EXPECT_EQ(f.calls()[0].arg(5), kJoint);
  EXPECT_FALSE(f.calls()[0].float_args());
  // The effect gets its float through a pointer in r6, so the value is read from guest memory and
  // the call carries no float arguments.
  EXPECT_EQ(fl(f.calls()[0].arg(6)), 1.0);
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
  EXPECT_EQ(w(kItem + it::xDB4), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10049u);
}

TEST_F(GaddelBrulon, BrulonAnimationEndsEffectsRepeatsTheSoundAndEnds) {
  f.set_u32(kAttrs + 0x04, 6);
  f.set_u32(kItem + it::xDB4, 1);
  // One frame is left on the countdown, so this run plays the sound: the draw of 2 gives 10052,
  // and the countdown is loaded again with the interval 6.
  f.set_u32(kItem + 0xE34, 1);
  drawn = 2;
  EXPECT_EQ(run(kBAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kRandi, kSound}));
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10052u);
  EXPECT_EQ(w(kItem + 0xE34), 6u);
  // With xDB0 set, the effects are destroyed before the animation is asked about, and xDB4 is
  // cleared. The finished animation then makes the run answer 1.
  f.set_u32(kItem + it::xDB0, 1);
  anim_running = 0;
  EXPECT_EQ(run(kBAnim0), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kDestroyAll, kAnimRunning}));
  EXPECT_EQ(w(kItem + it::xDB4), 0u);
  f.set_u32(kItem + it::coll_mode, 1);
  run(kBColl0);
  EXPECT_EQ(f.calls_to(kAirStep2).at(0).arg(4), kBEmpty);
  // This fall passes the landing function as its callback, which is how touching the ground leads
  // to the quake. The other creature's fall passes an empty one.
  run(kBColl1);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kBLanding);
  run(kBPhys0);
  EXPECT_EQ(targets(), std::vector<u32>{kGravity});
  run(kBPhys1);
  EXPECT_EQ(targets(), std::vector<u32>{kFallStep});
  run(kBAnim1);
  EXPECT_EQ(targets(), std::vector<u32>{kGrowIn});
  run(kBEnter1);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  run(kBEnter0);
  EXPECT_EQ(targets(), std::vector<u32>{kEnterState});
  f.cpu().regs.gpr[4] = kOther;
  run(kBEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  run(kBEmpty);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_gaddel_brulon_smoke_test
}  // namespace korv::game::item_gaddel_brulon_smoke_test
