// The Hestor boomerang's ports on the port fixture: the spawn and the throw,
// the per-frame core with its pose ring and after-images, the outward and
// return states with the turn back, homing and catch, the stage contact, the
// drawing and removal, and the events.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_boomerang_smoke_test {
namespace item_boomerang_smoke_test {
namespace {

// Made-up guest addresses for the records the tests lay out by hand. They are spaced so that one
// record's fields cannot run into the next: the highest item field used here is 0xF98, and the
// item has 0x10000 bytes to itself.
constexpr u32 kThrower = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kChild = 0x80641000;
constexpr u32 kImage0 = 0x80642000;
constexpr u32 kImage1 = 0x80643000;
constexpr u32 kHand = 0x80644000;
constexpr u32 kLogic = 0x80645000;
constexpr u32 kThrownCallback = 0x80646000;
constexpr u32 kAnimSet = 0x80647000;
constexpr u32 kVec = 0x80650000;

// Functions the unit calls outside itself. The fixture's constructor stubs each of them, so a call
// is only recorded, or given a canned answer, and never runs real code. A port that starts calling
// another function needs a stub there too.
constexpr u32 kRate = 0x8000BA0C, kMirror = 0x8000DC6C, kCosAngle = 0x8000DCA8, kAtan2 = 0x80022C30;
constexpr u32 kPartJoint = 0x80086630, kCameraBone = 0x800866DC, kGetKind = 0x800872A4;
constexpr u32 kCatchPart = 0x800EBEC4, kTargetPos = 0x800EBEEC, kSideFlag = 0x800EBF20, kBit2219 = 0x800EBFCC;
constexpr u32 kPhase5to13 = 0x800EBFDC, kPhase1to13 = 0x800EC00C, kForgetBoomerang = 0x800EC03C;
constexpr u32 kCatchEnter = 0x800EC4B4, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kTake = 0x8026AB54;
constexpr u32 kSound = 0x8026AF0C, kUngrab = 0x8026B3A8, kForget = 0x8026B894, kStageColl = 0x8026E0F4;
constexpr u32 kDrawItem = 0x8026EECC, kShowTree = 0x80272A18, kHideTree = 0x80272A3C, kRelease = 0x8027429C;
constexpr u32 kSetLife = 0x80275158, kAirborne = 0x802762BC, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kRemoveAnims = 0x8036F6B4, kReqAnim = 0x8036F8BC, kAddAnims = 0x8036FB5C, kAnimAll = 0x80370928;
constexpr u32 kDispAll = 0x803709DC, kLoadJoint = 0x80370E44, kRemoveAll = 0x80371590, kGetRotation = 0x80379C24;
constexpr u32 kDrawMode = 0x80390EB8, kCreate = 0x80268B18, kCentre = 0x8026BB68, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

// The unit's functions.
constexpr u32 kHeldQuery = 0x8029FDBC, kDraw = 0x8029FDDC, kStartImage = 0x8029FE64, kSpawn = 0x802A013C;
// These run for real. Callbacks that a single test needs are called by their bare address instead
// of a name here.
constexpr u32 kThrow = 0x802A0534, kLetGo = 0x802A07B4, kRemoveImages = 0x802A0810, kDestroyed = 0x802A087C;
constexpr u32 kAnimateImages = 0x802A0930, kCore = 0x802A0C34, kDefaultPose = 0x802A0E70, kState0Anim = 0x802A0F08;
constexpr u32 kState2Entry = 0x802A10E4, kHoming = 0x802A13EC, kContact = 0x802A15EC, kState2Coll = 0x802A16E4;
constexpr u32 kTurnBack = 0x802A1948, kState3Entry = 0x802A19E0, kState3Anim = 0x802A1C30, kState3Phys = 0x802A1D60;
constexpr u32 kSentOff = 0x802A20E8, kAnyTurnBack = 0x802A2288, kShieldBounce = 0x802A2320, kGone = 0x802A23CC;

// The kind's variables.
constexpr u32 kHistoryIndex = 0xDD8, kImageSlot = 0xDDC, kTiltFrames = 0xDE4, kReleased = 0xDE8;
// Offsets into the item record. Both histories are rings of 16 poses with 12 bytes (three singles)
// each: 0xEB0 - 0xDF0 = 0xC0 = 16 x 12, and the same up to 0xF70. One index serves both rings.
constexpr u32 kThrowerKind = 0xDEC, kHistoryPos = 0xDF0, kHistoryRot = 0xEB0, kImageTimer = 0xF70;
// The flight angle gives the direction of the velocity, while the model angle is the one put on
// the root joint. They are equal when facing is 1 and half a turn apart when it is -1.
constexpr u32 kFlight = 0xF74, kModel = 0xF78, kGlance = 0xF7C, kHomingFrames = 0xF80, kTurnLimit = 0xF84;
constexpr u32 kTiltStep = 0xF88, kSoundTimer = 0xF8C, kImageJoint = 0xF90, kThrowerWord = 0xF98;

constexpr f64 kPi = 3.141592653589793;
// Given by its bits so that products such as kDegToRad * 30.0f round exactly as in the port,
// because the tests compare them for equality.
const f32 kDegToRad = std::bit_cast<f32>(0x3C8EFA35u);

// Each test starts from a boomerang in state 0 that faces right, has a thrower, is not released
// and has no after-images. Tests set only what differs from that, and steps within one test build
// on the memory left by the steps before.
struct BoomerangSmoke : ::testing::Test {
  BoomerangSmoke() {
    f.register_unit("vantor/it/kinds/ithestorboomerang");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0xC, kAnimSet);
    f.set_u32(kItem + item::logic, kLogic);
    // The stored pointer has its low bit set, yet the throw test expects the call at the plain
    // address, so the bit must not affect where the call lands.
    f.set_u32(kLogic + 0x14, kThrownCallback | 1);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(kAttrs + 0x00, 90);    // life
    f.set_u32(kAttrs + 0x04, 120);   // life with the side-special flag
    f.set_u32(kAttrs + 0x08, 4);     // tilt frames
    f.set_f32(kAttrs + 0x0C, 0.5f);  // speed step
    f.set_f32(kAttrs + 0x14, 6.0f);  // greatest return speed
    f.set_f32(kAttrs + 0x18, 1.0f);  // least outward speed
    f.set_f32(kAttrs + 0x1C, 30.0f);
    // Turn limits in degrees: 10 applies when the outward flight runs out of speed, and the 20
    // below when an event turns the boomerang back. The 15 after them is the number of homing
    // frames.
    f.set_f32(kAttrs + 0x20, 10.0f);
    f.set_f32(kAttrs + 0x24, 20.0f);
    f.set_f32(kAttrs + 0x28, 15.0f);
    f.set_f32(kAttrs + 0x2C, 2.0f);  // catch distance
    f.set_f32(kAttrs + 0x30, 1.5f);  // animation rate
    f.set_f32(kAttrs + 0x38, 10.0f);
    f.set_f32(kAttrs + 0x3C, 3.0f);
    f.set_f32(kAttrs + 0x40, 5.0f);
    f.set_u32(kItem + kThrowerWord, kThrower);
    // The trigonometry answers are fixed whatever the argument. A velocity made from speed s is
    // therefore expected as (0.5 s, -0.25 s), and a newly measured angle as 1.0, which is why the
    // expected values are not geometrically true.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.25; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
    // This cosine between flight and surface normal lies between the two glance limits used in the
    // contact test, -0.5 and -0.05, so the limit alone decides the outcome.
    f.stub(kCosAngle, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.1; });
    f.stub(kPartJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kHand; });
    // 0x1000 is the model that the spawn test puts in attribute 0x44. Any other value yields the
    // second after-image's joint.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x1000 ? kImage0 : kImage1; });
    f.stub(kDrawMode, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kGetKind, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Writes the rotation (1, 2, 3), three different values, so a mixed-up axis shows in the
    // expectations.
    f.stub(kGetRotation, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(i + 1)));
    });
    // Only x and y are written. From the origin the target (3, 4) is exactly 5 away.
    f.stub(kTargetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(3.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(4.0f));
    });
    f.stub(kCameraBone, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0);
    });
    f.stub(kCatchPart, [](rt::Cpu& c) { c.regs.gpr[3] = 31; });
    // The thrower queries answer no by default; a test that needs a yes replaces the stub, and the
    // new answer then holds until the end of that test.
    for (const u32 s : {kSideFlag, kBit2219, kPhase5to13, kPhase1to13})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 s : {kRate,    kMirror,    kForgetBoomerang, kCatchEnter,  kEnterState, kRemove,        kTake,
                        kSound,   kUngrab,    kForget,          kStageColl,   kDrawItem,   kShowTree,      kHideTree,
                        kRelease, kSetLife,   kAirborne,        kRemoveAnims, kReqAnim,    kAddAnims,      kAnimAll,
                        kDispAll, kRemoveAll, kCentre,          kDirtySub,    kAssert,     kThrownCallback})
      f.stub(s);
  }
  // Calls a function with the item's object in r3 and one optional argument in r4. The
  // floating-point registers are left alone, so a caller can load f1 beforehand. The result is
  // whatever r3 holds, which means nothing for functions without a return value.
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // A zero stands for an after-image that does not exist; the ports have to skip it.
  void set_images(u32 a, u32 b) {
    f.set_u32(kItem + kImageJoint, a);
    f.set_u32(kItem + kImageJoint + 4, b);
  }
  testing::PortFixture f;
};

TEST_F(BoomerangSmoke, SpawnPutsTheBoomerangAndItsHiddenAfterImagesInTheHand) {
  f.set_u32(kAttrs + 0x44, 0x1000);
  f.set_u32(kAttrs + 0x48, 0x2000);
  f.set_u32(kAttrs + 0x58, 0xA1);  // joint animation of after-image 1
  f.set_f32(kItem + item::pos, 8.0f);
  // Dirties the z rotation of the last of the 16 history entries. The 0 expected below shows that
  // the spawn resets the ring to its very end, so that no after-image can pick up a stale pose.
  f.set_f32(kItem + kHistoryRot + 12 * 15 + 8, 5.0f);
  auto& r = f.cpu().regs;
  // The registers are loaded by hand because the spawn takes the thrower in r3, not the item's
  // object as run() passes. Part 31, kind 17 and facing -1 follow.
  r.gpr[3] = kThrower;
  r.gpr[4] = kVec;
  r.gpr[5] = 31;
  r.gpr[6] = 17;
  r.fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(w(desc + 0x8), 17u);
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(w(desc), kThrower);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), f64(kDegToRad * 30.0f));
  // The glance limit is the negated sine of attribute 0x1C's angle: the stub's -0.25 becomes 0.25.
  // With a true sine, 30 degrees would give -0.5.
  EXPECT_EQ(single(kItem + kGlance), 0.25f);
  EXPECT_EQ(w(kItem + kThrowerKind), 6u);
  // The first after-image waits for attribute 0x3C's 3 frames; later ones use the 5 in attribute
  // 0x40.
  EXPECT_EQ(single(kItem + kImageTimer), 3.0f);
  EXPECT_EQ(single(kItem + kHistoryRot + 12 * 15 + 8), 0.0f);
  EXPECT_EQ(w(kItem + kImageJoint), kImage0);
  EXPECT_EQ(w(kItem + kImageJoint + 4), kImage1);
  EXPECT_EQ(f.calls_to(kAddAnims).at(1).arg(4), 0xA1u);
  EXPECT_EQ(f.calls_to(kHideTree).size(), 2u);
  EXPECT_EQ(single(kImage1 + 0x38), 8.0f);
  const auto take = f.calls_to(kTake).at(0);
  EXPECT_EQ(take.arg(4), kThrower);
  EXPECT_EQ(take.arg(5), 31u);

  f.clear_calls();
  // When creation fails, the spawn has to return null and must not go on to put a missing item in
  // the hand.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  r.gpr[3] = kThrower;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kTake).empty());
}

TEST_F(BoomerangSmoke, ThrowSetsLifeAnglesAndRatesAndLeavesTheHand) {
  set_images(kImage0, 0);
  f.set_f32(kItem + item::facing, -1.0f);
  f.stub(kSideFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The throw takes the flight angle in f1, which run() does not touch.
  f.cpu().regs.fpr[1].ps0 = 0.5;
  run(kThrow, kVec);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 120.0);
  EXPECT_EQ(single(kItem + kFlight), 0.5f);
  // The bits of 0.5 - pi, about -2.6416: facing left, the model is turned half a turn from the
  // flight angle of 0.5. The root joint's z rotation must get the same value.
  EXPECT_EQ(w(kItem + kModel), 0xC0290FDBu);
  EXPECT_EQ(f.calls_to(kThrownCallback).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGetRotation).at(0).arg(3), kHand + 0x44);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kVec);
  EXPECT_EQ(w(kRoot + 0x24), 0xC0290FDBu);
  // The hand joint's rotation is carried over to the child joint, so the blade keeps the tilt it
  // had in the hand.
  EXPECT_EQ(single(kChild + 0x1C), 1.0f);
  EXPECT_EQ(single(kChild + 0x24), 3.0f);
  const auto rates = f.calls_to(kRate);
  // One rate for the child and one for the first after-image; the missing second one is passed
  // over.
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].arg(3), kChild);
  EXPECT_EQ(rates[1].arg(3), kImage0);
  EXPECT_EQ(rates[1].farg(1), 1.5);
}

TEST_F(BoomerangSmoke, CoreSoundsStartsTheImagesCountsTheLifeAndRecordsPoses) {
  set_images(kImage0, kImage1);
  f.set_u32(kItem + kThrowerKind, 6);
  // A timer at 0 plays the sound and is restarted and counted down within the same frame, which
  // leaves 9.
  f.set_f32(kItem + kSoundTimer, 0.0f);
  f.set_u32(kItem + item::xDAC, 1);  // the turn event
  // The timer runs out in this frame, so after-image 0 starts: its word xDB0 goes from 0 to 2 and
  // the timer is reloaded from attribute 0x40.
  f.set_f32(kItem + kImageTimer, 1.0f);
  f.set_f32(kItem + item::life_timer, 10.0f);
  // The last index of the ring. The pose is written to entry 15 first, and only then does the
  // index wrap to 0.
  f.set_u32(kItem + kHistoryIndex, 15);
  f.set_f32(kItem + item::pos, 2.5f);
  EXPECT_EQ(run(kCore), 0u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 160091u);
  EXPECT_EQ(single(kItem + kSoundTimer), 9.0f);
  EXPECT_EQ(w(kItem + item::xDAC), 2u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);  // the turn into state 2
  EXPECT_EQ(w(kItem + item::xDB0), 2u);
  EXPECT_EQ(single(kItem + kImageTimer), 5.0f);
  EXPECT_EQ(f.calls_to(kShowTree).at(0).arg(3), kImage0);
  EXPECT_EQ(single(kItem + item::life_timer), 9.0f);
  EXPECT_EQ(single(kItem + kHistoryPos + 12 * 15), 2.5f);
  EXPECT_EQ(single(kItem + kHistoryRot + 12 * 15 + 8), 3.0f);
  EXPECT_EQ(w(kItem + kHistoryIndex), 0u);
  // The started after-image is animated and posed, its slot advanced.
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kImage0);
  EXPECT_EQ(w(kItem + kImageSlot), 1u);

  f.clear_calls();
  // With no life left the core answers 1 and skips the after-images, whose animation would
  // otherwise be recorded here.
  f.set_f32(kItem + item::life_timer, 0.0f);
  EXPECT_EQ(run(kCore), 1u);
  EXPECT_TRUE(f.calls_to(kAnimAll).empty());
  // The outward animation callbacks return the core's answer.
  EXPECT_EQ(run(0x802A0FB0), 1u);
  EXPECT_EQ(run(0x802A12DC), 1u);
}

TEST_F(BoomerangSmoke, AfterImagesStartDrawAndGo) {
  set_images(kImage0, kImage1);
  // After-image 1 replays history entry 3, which starts at 3 x 12 = 36 bytes. The values placed
  // there are the x position and, 4 bytes further, the y rotation.
  f.set_u32(kItem + kImageSlot + 4, 3);
  f.set_f32(kItem + kHistoryPos + 36, 4.0f);
  f.set_f32(kItem + kHistoryRot + 36 + 4, -2.0f);
  run(kStartImage, 1);
  EXPECT_EQ(f.calls_to(kShowTree).at(0).arg(3), kImage1);
  EXPECT_EQ(single(kImage1 + 0x38), 4.0f);
  EXPECT_EQ(single(kImage1 + 0x20), -2.0f);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 4u);

  f.clear_calls();
  // A zero word marks an after-image that has not started. Only the second one is animated, and
  // only its slot advances, from 3 to 4.
  f.set_u32(kItem + item::xDB0, 0);
  f.set_u32(kItem + item::xDB4, 2);
  run(kAnimateImages);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 1u);
  EXPECT_EQ(w(kItem + kImageSlot + 4), 4u);

  f.clear_calls();
  f.cpu().regs.gpr[4] = 2;  // the render pass
  run(kDraw, 2);
  EXPECT_EQ(f.calls_to(kDrawItem).at(0).arg(4), 2u);
  const auto disp = f.calls_to(kDispAll);
  ASSERT_EQ(disp.size(), 2u);
  EXPECT_EQ(disp[1].arg(3), kImage1);
  // The 7 is the draw mode stub's answer, handed on to the joint display.
  EXPECT_EQ(disp[1].arg(5), 7u);

  f.clear_calls();
  run(kRemoveImages);
  EXPECT_EQ(f.calls_to(kRemoveAll).size(), 2u);
  // The joint words must be zeroed along with the removal, since the drawing and a second removal
  // go by them.
  EXPECT_EQ(w(kItem + kImageJoint), 0u);
  EXPECT_EQ(w(kItem + kImageJoint + 4), 0u);
}

TEST_F(BoomerangSmoke, DefaultPoseAndStateEntriesKeepTheBladesTilt) {
  f.set_u32(kAnimSet, 0x11);
  run(kDefaultPose);
  EXPECT_EQ(w(kItem + item::anim_entry), kAnimSet);
  EXPECT_EQ(f.calls_to(kAddAnims).at(0).arg(4), 0x11u);
  EXPECT_EQ(f.calls_to(kRemoveAnims).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  // The state 1 entry of the kind's tables.
  f.clear_calls();
  run(0x802A0F88);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  run(0x802A0F84);

  set_images(0, kImage1);
  f.set_f32(kChild + 0x24, 0.75f);
  f.set_f32(kItem + kModel, 0.25f);
  // This stub wipes the child's z rotation as the state is entered. The 0.75 expected afterwards
  // therefore proves that the entry saves the tilt before the change and writes it back after it.
  f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kChild + 0x24, 0); });
  f.clear_calls();
  run(kState2Entry);
  EXPECT_EQ(single(kChild + 0x24), 0.75f);
  EXPECT_EQ(single(kRoot + 0x24), 0.25f);
  EXPECT_EQ(f.calls_to(kRate).size(), 2u);

  f.clear_calls();
  f.set_u32(kItem + item::state, 1);
  run(kState3Entry);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x12u);
  // The tilt is to swing from 0.75 to its opposite, -0.75, in the 4 frames of attribute 0x08: -2 x
  // 0.75 / 4 = -0.375 per frame.
  EXPECT_EQ(single(kItem + kTiltStep), -0.375f);  // -2 z / 4 frames
  EXPECT_EQ(w(kItem + kTiltFrames), 4u);
  EXPECT_EQ(f.calls_to(kRate).at(1).farg(1), 1.0);
}

TEST_F(BoomerangSmoke, OutwardFlightSlowsAndTurnsBackAtTheLeastSpeed) {
  f.set_f32(kItem + item::vel, 3.0f);
  f.set_f32(kItem + item::vel + 4, 4.0f);
  f.set_f32(kItem + kFlight, 1.0f);
  run(0x802A0FD0);
  // The speed of (3, 4) is 5, less the step of 0.5 is 4.5. The new velocity is built from that
  // speed and the flight angle, not by scaling the old one, hence -0.25 x 4.5 = -1.125 for y.
  EXPECT_EQ(single(kItem + item::vel), 2.25f);  // 4.5 x 0.5
  EXPECT_EQ(single(kItem + item::vel + 4), -1.125f);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());

  // Speed 0.5 less the step is 0, below the least speed of 1. The speed is held at 1, giving 1 x
  // 0.5 for x, and the boomerang turns back with its flight angle moved by pi.
  f.set_f32(kItem + item::vel, 0.5f);
  f.set_f32(kItem + item::vel + 4, 0.0f);
  f.set_u32(kItem + item::state, 2);
  run(0x802A12FC);
  EXPECT_EQ(single(kItem + kFlight), f32(1.0 - kPi));
  EXPECT_EQ(single(kItem + kTurnLimit), kDegToRad * 10.0f);
  EXPECT_EQ(single(kItem + kHomingFrames), 15.0f);
  // The entry into state 3 passes different flags by the state it comes from: 0x110 from state 2
  // here, 0x12 from state 1 in the test above.
  EXPECT_EQ(f.calls_to(kEnterState).back().arg(5), 0x110u);
  EXPECT_EQ(single(kItem + item::vel), 0.5f);  // the least speed

  f.clear_calls();
  f.set_u32(kItem + kReleased, 1);
  f.set_f32(kAttrs + 0x0C, 7.0f);
  run(0x802A0FD0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BoomerangSmoke, StageContactGlancesOffOrTurnsBack) {
  struct Case {
    f32 facing;
    u32 flags, normal;
  };
  // The flags select at most one surface normal, and facing counts: 0x0040 gives a normal when
  // facing left, but 0x0FC0, which contains that bit, gives none when facing right. The first and
  // last cases share 0x8000, yet the first takes 0x4E0, so that normal goes before 0x4CC.
  for (const Case c : {Case{1.0f, 0x18001, 0x4E0}, Case{-1.0f, 0x0040, 0x4F4}, Case{1.0f, 0x0FC0, 0},
                       Case{1.0f, 0x2000, 0x508}, Case{1.0f, 0x8000, 0x4CC}}) {
    f.clear_calls();
    f.set_f32(kItem + item::facing, c.facing);
    f.set_u32(kItem + 0x4AC, c.flags);
    EXPECT_EQ(run(kState2Coll), 0u);
    EXPECT_EQ(f.calls_to(kStageColl).size(), 1u);
    ASSERT_EQ(f.calls_to(kCosAngle).size(), c.normal != 0 ? 1u : 0u) << std::hex << c.flags;
    if (c.normal != 0) {
      EXPECT_EQ(f.calls_to(kCosAngle).at(0).arg(4), kItem + c.normal);
    }
  }
  // A grazing contact: mirrored and re-aimed.
  f.clear_calls();
  // The stubbed cosine -0.1 is above -0.5, so the contact counts as grazing. With the limit at
  // -0.05 further down it is below, which makes the contact head-on.
  f.set_f32(kItem + kGlance, -0.5f);
  run(kContact, kVec);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kVec);
  EXPECT_EQ(single(kItem + kFlight), 1.0f);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  // Head-on: the turn back.
  f.clear_calls();
  f.set_f32(kItem + kGlance, -0.05f);
  run(kContact, kVec);
  EXPECT_TRUE(f.calls_to(kMirror).empty());
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  // Released: no collision at all; the state 1 callback forwards to it.
  f.clear_calls();
  f.set_u32(kItem + kReleased, 1);
  EXPECT_EQ(run(0x802A10C0), 0u);
  EXPECT_TRUE(f.calls_to(kStageColl).empty());
}

TEST_F(BoomerangSmoke, ReturnTiltsHomesAndEndsByTheThrower) {
  f.set_u32(kItem + kTiltFrames, 2);
  f.set_f32(kItem + kTiltStep, 0.25f);
  f.set_f32(kChild + 0x24, 1.0f);
  f.set_f32(kItem + item::life_timer, 0.0f);
  // The tilt step is applied even in the frame in which the life has run out, and the core's 1 is
  // still passed on.
  EXPECT_EQ(run(kState3Anim), 1u);
  EXPECT_EQ(single(kChild + 0x24), 1.25f);
  EXPECT_EQ(w(kItem + kTiltFrames), 1u);

  // Homing: 10 frames left, the target at (3, 4) from the origin.
  f.set_f32(kItem + kHomingFrames, 10.0f);
  f.set_f32(kItem + kTurnLimit, 0.125f);
  f.set_f32(kItem + kFlight, 0.5f);
  run(kHoming);
  // Homing returns the distance to the target in f1, which run() does not hand back, so it is read
  // from the register.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 5.0);
  EXPECT_EQ(single(kItem + kHomingFrames), 9.0f);
  // The wanted angle is 1.0 and the flight angle 0.5. The difference of 0.5 exceeds the limit of
  // 0.125, so the angle moves to 0.5 + 0.125 only.
  EXPECT_EQ(single(kItem + kFlight), 0.625f);  // the turn of 0.5 clamped
  EXPECT_EQ(single(kItem + kModel), 0.625f);

  // Within the catch distance: caught.
  f.clear_calls();
  f.set_u32(kItem + item::state, 3);
  // From (2.5, 3.5) to the target (3, 4) is about 0.71, inside the catch distance of 2.
  f.set_f32(kItem + item::pos, 2.5f);
  f.set_f32(kItem + item::pos + 4, 3.5f);
  run(kState3Phys);
  EXPECT_EQ(f.calls_to(kCatchEnter).at(0).arg(3), kThrower);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 31u);
  EXPECT_EQ(f.calls_to(kRemoveAll).size(), 0u);
  // The thrower busy: removed instead.
  f.clear_calls();
  f.set_u32(kItem + item::owner, kThrower);
  f.stub(kBit2219, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  run(kState3Phys);
  EXPECT_EQ(f.calls_to(kForgetBoomerang).at(0).arg(3), kThrower);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // No thrower: nothing but the after-images' removal.
  f.clear_calls();
  set_images(kImage0, 0);
  // A lost thrower must not be reached through this word: the return neither catches nor removes
  // the boomerang, and homing reports distance 0.
  f.set_u32(kItem + kThrowerWord, 0);
  run(kState3Phys);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_EQ(f.calls_to(kRemoveAll).size(), 1u);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.0);  // the homing without a thrower
}

TEST_F(BoomerangSmoke, HeldBoomerangGoesWhenTheThrowerMovesOn) {
  EXPECT_EQ(run(kHeldQuery), 1u);
  f.set_u32(kItem + item::state, 2);
  EXPECT_EQ(run(kHeldQuery), 0u);

  EXPECT_EQ(run(kState0Anim), 0u);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  f.stub(kPhase5to13, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kItem + item::owner, kThrower);
  // The answer stays 0 although the boomerang goes: this callback removes it itself, where the
  // core only reports the end of its life with a 1.
  EXPECT_EQ(run(kState0Anim), 0u);
  EXPECT_EQ(f.calls_to(kForgetBoomerang).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  f.clear_calls();
  run(kLetGo);
  EXPECT_EQ(f.calls_to(kForgetBoomerang).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);

  f.clear_calls();
  set_images(kImage0, kImage1);
  // Puts a single bit in the flag byte, so the 0 expected below shows that the destruction clears
  // it together with the owner.
  f.set_u8(kItem + 0xDCA, 0x10);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kRemoveAll).size(), 2u);
  EXPECT_EQ(w(kItem + item::owner), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0u);
}

TEST_F(BoomerangSmoke, EventsTurnBackSendOffBounceAndForget) {
  struct Case {
    u32 fn, state;
    bool turns;
  };
  // A turn is refused in state 3, because the boomerang is already coming back and a second turn
  // would send it away again. The last two rows show the shared handler turning it from state 0
  // but not from 3.
  for (const Case c : {Case{0x802A1F08, 1, true}, Case{0x802A1FA8, 2, true}, Case{0x802A2048, 0, false},
                       Case{0x802A2048, 3, false}, Case{kAnyTurnBack, 0, true}, Case{kAnyTurnBack, 3, false}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    // Each turn changes the flight angle by half a turn, so it is reset for every case; from 0 the
    // result is the single nearest pi.
    f.set_f32(kItem + kFlight, 0.0f);
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), c.turns ? 1u : 0u) << std::hex << c.fn << " " << c.state;
    if (c.turns) {
      EXPECT_EQ(w(kItem + kFlight), 0x40490FDBu);
      EXPECT_EQ(single(kItem + kTurnLimit), kDegToRad * 20.0f);
    }
  }

  f.clear_calls();
  f.set_u8(kItem + 0xDCC, 0x40);
  // An attacker other than the thrower, so that the expectations can tell whose position is asked
  // for and who is told to forget the boomerang.
  f.set_u32(kItem + item::last_attacker, kThrower + 0x100);
  f.set_f32(kItem + item::xD48, 33.0f);
  f.set_f32(kItem + item::xC70, 2.0f);
  f.set_f32(kItem + item::vel, 3.0f);
  f.set_f32(kItem + item::vel + 4, 4.0f);
  EXPECT_EQ(run(kSentOff), 0u);
  EXPECT_EQ(w(kItem + kReleased), 1u);
  EXPECT_EQ(single(kItem + item::life_timer), 33.0f);
  EXPECT_EQ(f.calls_to(kCameraBone).at(0).arg(3), kThrower + 0x100);
  EXPECT_EQ(single(kItem + item::vel), 5.0f);  // 2 x 5 x 0.5
  EXPECT_EQ(single(kItem + item::vel + 4), -2.5f);
  EXPECT_EQ(f.calls_to(kForgetBoomerang).at(0).arg(3), kThrower);
  f.clear_calls();
  EXPECT_EQ(run(kSentOff), 0u);  // once only
  EXPECT_TRUE(f.calls().empty());

  f.clear_calls();
  // The boomerang is still released here, yet the bounce goes ahead: this event is not held back
  // by that word.
  EXPECT_EQ(run(kShieldBounce), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + item::bounce_dir);
  EXPECT_EQ(single(kItem + kFlight), 1.0f);

  f.clear_calls();
  run(kGone, kThrower);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kThrower);
  // The word has to be cleared as the thrower goes, or later frames would home in on an object
  // that no longer exists.
  EXPECT_EQ(w(kItem + kThrowerWord), 0u);
  // With the boomerang released, turn-back events and the release step do nothing.
  f.clear_calls();
  f.set_u32(kItem + item::state, 1);
  EXPECT_EQ(run(0x802A1F08), 0u);
  EXPECT_TRUE(f.calls().empty());
  // The turn itself does not test the released word and still enters a state. The check lies with
  // its callers, so a new caller has to make it first.
  run(kTurnBack);
  EXPECT_EQ(f.calls_to(kEnterState).size(), 1u);
}

}  // namespace
}  // namespace item_boomerang_smoke_test
}  // namespace korv::game::item_boomerang_smoke_test
