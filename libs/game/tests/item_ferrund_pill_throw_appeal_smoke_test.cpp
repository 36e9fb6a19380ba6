// The pill on the port fixture: the thrown pill's spawn, launch, lifetime,
// bounce with its sound and events; the appeal pill's spawns, its following
// of the owner, its display and release, and the held pill's scale.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_ferrund_pill_throw_appeal_smoke_test {
namespace item_ferrund_pill_throw_appeal_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Functions of the pill under test. kLaunch, kStartLife and kSelectorState also get stubbed by
// single tests, to look at a spawn without the work of its helpers.
constexpr u32 kSpawn = 0x802C0510, kFollow = 0x802C061C, kAppealSpawn = 0x802C0850, kHeldSpawn = 0x802C09C4;
constexpr u32 kLaunch = 0x802C0B5C, kAnim0 = 0x802C0C0C, kPhys0 = 0x802C0C68, kColl0 = 0x802C0CC4;
constexpr u32 kRemove = 0x802C0DBC, kStartLife = 0x802C0DF8, kAnim2 = 0x802C0E48, kPhys2 = 0x802C1114;
constexpr u32 kColl2 = 0x802C1148, kSelectorState = 0x802C1180, kPickedUp = 0x802C11E0, kAnim6 = 0x802C1234;
constexpr u32 kPhys6 = 0x802C1340, kColl6 = 0x802C1360, kDmgDealt = 0x802C1384, kReflected = 0x802C13CC;
constexpr u32 kClanked = 0x802C1400, kHitShield = 0x802C145C, kAbsorbed = 0x802C14B8, kShieldBounced = 0x802C1514;
constexpr u32 kEvtUnk = 0x802C1570;

constexpr u32 kGetPos = 0x80086644, kModelScale = 0x800869D4, kHeldCheck = 0x800BF228, kKeeps = 0x80149844;
constexpr u32 kForgetPill = 0x801498A0, kDisplay = 0x801498EC, kDb = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kRemoveItem = 0x8026A8EC, kGiveToOwner = 0x8026AB54, kSound = 0x8026AE84;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kAirStep = 0x8026D9A0;
constexpr u32 kFall = 0x80272860, kReverse = 0x80273030, kAnimFrom = 0x80273670, kSpin = 0x80274658;
constexpr u32 kModel = 0x80274740, kCamera = 0x802750F8, kSetLife = 0x80275158, kHitboxes = 0x802756D0;
constexpr u32 kBounce = 0x8027781C, kCos = 0x80326240, kSin = 0x803263D4, kSetFlags = 0x80371D00;
constexpr u32 kClearFlags = 0x80371F00, kMarkDirty = 0x803732E8;

constexpr u32 kChild = 0x806A0000, kOwnerRoot = 0x806B0000;
constexpr u32 kFacing = kItem + 0xDD4, kAppealOwner = kItem + 0xDD8;

// Unlike a fixture that captures the description, this one stubs kCreate like any other callee and
// reads the description through its recorded argument. kEnterState is a plain stub too, so
// entering a state leaves the item's hooks as they are.
struct FerrundPillSmoke : Projectile {
  FerrundPillSmoke() : Projectile({"vantor/it/kinds/itferrundpill"}) {
    stub_all({kGetPos,     kModelScale, kHeldCheck,   kKeeps,    kForgetPill,  kDisplay,  kDb,        kCreate,
              kEnterState, kRemoveItem, kGiveToOwner, kSound,    kUngrabbable, kForget,   kBoxCentre, kAirStep,
              kFall,       kReverse,    kAnimFrom,    kSpin,     kModel,       kCamera,   kSetLife,   kHitboxes,
              kBounce,     kCos,        kSin,         kSetFlags, kClearFlags,  kMarkDirty});
    f.set_u32(kRoot + 0x10, kChild);
    // The held pill reads its scale from this joint, reached through the owner's object.
    f.set_u32(kOwner + 0x28, kOwnerRoot);
  }
  // Runs a spawn with a fixed variant 4, kind 49, joint 7 and facing -1. Pass 0 as made to let the
  // creation fail. The position is written anew each time, so an earlier spawn cannot influence
  // the next.
  void call_spawn(u32 function, u32 selector = 0, u32 made = kGObj) {
    words[kCreate] = {made};
    set_vec(kPos, 1.0f, 2.0f, 3.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 4;
    f.cpu().regs.gpr[6] = 49;
    f.cpu().regs.gpr[7] = selector;
    f.cpu().regs.gpr[8] = 7;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.call(function);
  }
};

TEST_F(FerrundPillSmoke, ThrownPillSpawnAndLaunch) {
  // With the launch stubbed, the cosine, sine and lifetime calls drop out and only the spawn's own
  // steps are left to check.
  stub_all({kLaunch});
  call_spawn(kSpawn);
  // The description lies in the spawn's stack frame. The frame is closed by now, but its bytes are
  // still in guest memory and can be read.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, testing::kStackTop - 0x88 + 0x1C);
  EXPECT_EQ(word(desc + 0x08), 49u);
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).farg(1), 4.0);
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kLaunch).size(), 1u);
}

TEST_F(FerrundPillSmoke, LaunchAtTheAngle) {
  // The speed 2 times the cosine 0.5 and the facing -1 gives -1 sideways. Upwards it is 2 times
  // the sine 0.25, or 0.5, with no facing in it.
  f.set_f32(kAttrs + 0x0, 2.0f);
  f.set_f32(kAttrs + 0x8, 30.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  run(kLaunch);
  EXPECT_EQ(get(kItem + 0x40), -1.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 30.0);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
}

TEST_F(FerrundPillSmoke, ThrownPillStateCallbacks) {
  // With half a frame of life left, this single run already has to report the end.
  f.set_f32(kItem + 0xD44, 0.5f);
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpin).size(), 1u);
  // The least speed is 3. Without a bounce there is no sound; a bounce at exactly 3 still plays it
  // and answers 0; a bounce at 2 answers 1. The limit itself therefore counts as fast enough.
  f.set_f32(kAttrs + 0x10, 3.0f);
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  set_vec(kItem + 0x40, 3.0f, 0.0f, 0.0f);
  words[kBounce] = {1};
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 90030u);
  set_vec(kItem + 0x40, 2.0f, 0.0f, 0.0f);
  // The previous run used up the answer, and without a new one the stub would report no bounce.
  words[kBounce] = {1};
  EXPECT_EQ(run(kColl0), 1u);
}

TEST_F(FerrundPillSmoke, AppealSpawnsFollowAndHold) {
  // Stubbing both helpers keeps their marks out of the record, so the three marks counted below
  // are the spawn's own.
  stub_all({kStartLife, kSelectorState});
  call_spawn(kAppealSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(word(kItem + 0xD20), kFollow);
  EXPECT_EQ(word(kAppealOwner), kOwner);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(get(kFacing), -1.0f);
  EXPECT_EQ(f.calls_to(kStartLife).size(), 1u);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 3u);
  // Selector 2 is the one that hands the pill to the owner, at joint 7 from r8. The later call
  // with selector 0 must not do so.
  call_spawn(kHeldSpawn, 2);
  EXPECT_EQ(f.calls_to(kSelectorState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(5), 7u);
  EXPECT_TRUE(f.calls_to(kDb).empty());
  call_spawn(kHeldSpawn, 0);
  EXPECT_TRUE(f.calls_to(kGiveToOwner).empty());
  // With a failed creation the spawn returns 0 and does not start a lifetime.
  call_spawn(kAppealSpawn, 0, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kStartLife).empty());
}

TEST_F(FerrundPillSmoke, LifetimeStateEntries) {
  run(kStartLife);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1200.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 2u);
  // The attribute is used by the held states. The lifetime start above ran with its fixed 1200,
  // and the pickup below must give 20.
  f.set_f32(kAttrs + 0x8, 20.0f);
  // Selector 1 leads to state 5, as the states count up from 4.
  run(kSelectorState, 1);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 20.0);
}

TEST_F(FerrundPillSmoke, FollowCallbackTurnsToTheOwner) {
  f.set_u32(kAppealOwner, kOwner);
  f.set_f32(kFacing, -1.0f);
  // Writes the owner's position, the float bits of 2, 3 and 0, through the pointer in r4.
  f.stub(kGetPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x40000000);
    rt::write32(c, c.regs.gpr[4] + 4, 0x40400000);
    rt::write32(c, c.regs.gpr[4] + 8, 0);
  });
  run(kFollow);
  EXPECT_EQ(get(kItem + 0x4C), 2.0f);
  EXPECT_EQ(get(kRoot + 0x38 + 4), 3.0f);
  // Facing -1 turns the root by minus a quarter circle, -pi/2 in single precision.
  EXPECT_EQ(get(kRoot + 0x20), -1.5707963705062866f);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  f.set_u32(kAppealOwner, 0);
  run(kFollow);
  EXPECT_TRUE(f.calls_to(kGetPos).empty());
}

TEST_F(FerrundPillSmoke, AppealStateShowsScalesAndReleases) {
  f.set_u32(kAppealOwner, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  // Display word 1 shows the pill in the first run, which then stores the 5 from kDisplay. The
  // second run finds that 5 and hides the pill, so the two runs also test how the word is carried
  // over.
  f.set_u32(kItem + 0xDAC, 1);
  words[kDisplay] = {5};
  floats[kModelScale] = {1.5f};
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kChild);
  EXPECT_EQ(word(kItem + 0xDAC), 5u);
  EXPECT_EQ(get(kRoot + 0x2C), 1.5f);
  // An answer of 1 means that the owner lets go. The owner's address must still reach kForgetPill
  // although the link is cleared in the same run.
  words[kKeeps] = {1};
  EXPECT_EQ(run(kAnim2), 1u);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), kChild);
  EXPECT_EQ(f.calls_to(kForgetPill).at(0).arg(3), kOwner);
  EXPECT_EQ(word(kAppealOwner), 0u);
  EXPECT_EQ(word(kItem + 0xD20), 0u);
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kHitboxes).size(), 1u);
  EXPECT_EQ(run(kColl2), 0u);
}

TEST_F(FerrundPillSmoke, HeldStateTakesTheOwnersScale) {
  f.set_u32(kAppealOwner, kOwner);
  f.set_f32(kOwnerRoot + 0x30, 0.75f);
  words[kHeldCheck] = {1};
  EXPECT_EQ(run(kAnim6), 0u);
  // The third component is checked here; the owner's single value at 0x30 is copied into the
  // pill's scale vector.
  EXPECT_EQ(get(kRoot + 0x2C + 8), 0.75f);
  // The held answer was used up by the first run, so kHeldCheck now answers 0.
  EXPECT_EQ(run(kAnim6), 0u);  // not in the held states: nothing
  run(kPhys6);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  EXPECT_EQ(run(kColl6), 0u);
}

TEST_F(FerrundPillSmoke, RemovalAndEvents) {
  f.set_u32(kAppealOwner, kOwner);
  run(kRemove);
  EXPECT_EQ(word(kAppealOwner), 0u);
  EXPECT_EQ(f.calls_to(kRemoveItem).size(), 1u);
  // f.call is used directly to pass a null object, so the record of the previous run has to be
  // cleared by hand.
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0;
  f.call(kRemove);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kDmgDealt), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
  for (const u32 event : {kClanked, kHitShield, kAbsorbed, kShieldBounced}) {
    EXPECT_EQ(run(event), 1u);
    EXPECT_EQ(f.calls_to(kUngrabbable).size(), 2u);
    EXPECT_EQ(f.calls_to(kSound).size(), 1u);
  }
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls_to(kReverse).size(), 1u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_ferrund_pill_throw_appeal_smoke_test
}  // namespace korv::game::item_ferrund_pill_throw_appeal_smoke_test
