// The ship stage on the port fixture: the set-up, the spawner in both modes,
// the main ship, the background sequence and its parameter switch, the
// conversations, the ship event, platform and body, and the queries, each
// on its main path.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_drennic_smoke_test {
namespace stage_drennic_smoke_test {
namespace {

// Map object n: its GObj, Ground record and root joint.
constexpr u32 gobj(u32 n) { return 0x80600000 + 0x1000 * n; }
constexpr u32 ground(u32 n) { return 0x80700000 + 0x1000 * n; }
constexpr u32 root(u32 n) { return 0x80800000 + 0x1000 * n; }
// The stub for kPart answers with joint(part), so a test can tell from the pointer alone which
// part was asked for: part 3 gives 0x80900300.
constexpr u32 joint(u32 n) { return 0x80900000 + 0x100 * n; }
constexpr u32 kParams = 0x80A00000, kLights = 0x80A10000, kLight = 0x80A11000, kAnimState = 0x80A12000;
constexpr u32 kPlinks = 0x80A20000;

// kSlotShips, kSlotKinds and kSlotSets are parallel arrays of three words, 12 bytes apart, one
// word per ship slot. Slot 2's kind is therefore at kSlotKinds + 8, and a zero in kSlotShips marks
// a free slot.
constexpr u32 kParamGlobal = 0x804D6A30, kCurrentSlot = 0x804D6A34, kCountdown = 0x804D6A38,
              kBodiesIdle = 0x804D6A3C, kBusy = 0x804D6A40, kSlotShips = 0x803E5368, kSlotKinds = 0x803E5374,
              kSlotSets = 0x803E5380, kStageId = 0x8049E750;

// Guest entry points that the ports call. The constructor stubs them apart from the edge getters
// kRight, kLeft, kTop and kBottom, which the tests that reach them stub themselves.
constexpr u32 kLocal = 0x8000B1CC, kPin = 0x8000C2F8, kDirLight = 0x80011A50, kWind = 0x800115F4,
              kSfx = 0x800237A8, kVariant = 0x80024D78, kSlotType = 0x8003241C, kCoords = 0x800326CC,
              kJointOfLine = 0x80056B6C, kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kScale = 0x801C0498,
              kDefer = 0x801C10B8, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kLightGObj = 0x801C498C,
              kRemove = 0x801C4A08, kPoints = 0x801C4E70, kSound = 0x801C53EC, kSlotSound = 0x801C5440,
              kAnimFrom = 0x801C7FF8, kAnimAt = 0x801C8098, kAnim = 0x801C8138, kAnimState0 = 0x801C8318,
              kAnimEnded = 0x801C83D0, kAnimPast = 0x801C84A4, kMaterial = 0x801C9604, kTauntInit = 0x801E2550,
              kHasStep = 0x801E2598, kTalk = 0x801E25C4, kTalkStep = 0x801E2738, kTauntStep = 0x801E277C,
              kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80,
              kSelected = 0x80225194, kHudHide = 0x802F6898, kHudShow = 0x802F68F0, kHudHide2 = 0x802FF570,
              kHudShow2 = 0x802FF620, kOsReport = 0x803456A8, kAObjFlags = 0x8036401C, kReqAnim = 0x8036410C,
              kForeach = 0x80364C08, kGetFlags = 0x80371CE8, kHide = 0x80371D9C, kShow = 0x80371F9C,
              kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220,
              kText = 0x803A5F50, kLaser = 0x802E7654, kParam = 0x801C49F8, kStageGObj = 0x801C14D0,
              kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kGenerator = 0x801CAE04;
// The order matters to the parameter tests: going back from set 2, the first six receive one
// constant and the last three another. Each takes a pointer to its value in r3, not the value
// itself.
constexpr u32 kSetters[] = {0x801C052C, 0x801C05D4, 0x801C0544, 0x801C058C, 0x801C05EC,
                            0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // Calls are laid out one per instruction word, in the order the creator makes them. A zero in
  // targets stands for the call through a pointer, which has no fixed target and is planted as
  // blrl.
  constexpr u32 kCreator = 0x80203EAC;
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreator + 4 * k;
    // A PowerPC bl holds the distance from its own address in 26 bits, so the mask also serves
    // targets lying below pc. For the first entry, 0x801C14D0 - 0x80203EAC is -0x429DC, which
    // gives 0x4BFBD625.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Lets a float result be compared as the exact word in guest memory, with no rounding tolerance.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct DrennicSmoke : ::testing::Test {
  testing::PortFixture f;
  // Results for kRandi in the order they will be asked for. Once the queue is empty further draws
  // give 0, so a test may leave out trailing draws whose value it doesn't check.
  std::deque<u32> draws;
  f64 randf = 0.5, stage_scale = 2.0;
  u32 selected = 0;
  // Stands in for the stage's table of live map objects: creation fills an entry, kMapGObj reads
  // it, and zero means the object does not exist. Tests that skip creation set entries by hand,
  // and ids must stay below 16.
  std::vector<u32> map_gobjs = std::vector<u32>(16, 0);

  DrennicSmoke() {
    f.register_unit("vantor/gr/grdrennic");
    for (const u32 s : {kPin, kDirLight, kWind, kSfx, kVariant, kCoords, kJointAdd, kJointOff, kDefer, kInitColl,
                        kUpdateColl, kCamLimits, kBlast, kRemove, kPoints, kSound, kSlotSound, kAnimFrom, kAnimAt,
                        kAnim, kMaterial, kTauntInit, kTalk, kTalkStep, kTauntStep, kHudHide, kHudShow, kHudHide2,
                        kHudShow2, kOsReport, kAObjFlags, kReqAnim, kForeach, kHide, kShow, kDirty, kAssert, kText,
                        kLaser, kGxLink, kSetupProc, kGenerator})
      f.stub(s);
    for (const u32 s : kSetters) f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    // Both halves of the paired register are filled. The members are read at call time, so a test
    // can change randf after construction and still affect the next draw.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {stage_scale, stage_scale}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kSelected, [this](rt::Cpu& c) { c.regs.gpr[3] = selected; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      map_gobjs[id] = gobj(id);
      c.regs.gpr[3] = gobj(id);
    });
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map_gobjs[c.regs.gpr[3]]; });
    // Zero is the quiet answer: no light object, no animation state, nothing ended, no further
    // step. A test that wants one of those branches stubs the function again with its own answer.
    for (const u32 s : {kAnimState0, kAnimEnded, kAnimPast, kLightGObj, kHasStep, kGetFlags, kSlotType})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The position goes out through r5 as three floats. Writing zeros puts joints at the origin by
    // default and keeps leftover guest memory from leaking into the results.
    f.stub(kLocal, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, 0);
    });
    f.stub(kJointOfLine, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 100; });
    for (u32 n = 0; n < 16; ++n) {
      // The links the ports follow: 0x2C leads from the GObj to its Ground record, 0x28 to its
      // root joint, and 0x14 in the record holds the map id.
      f.set_u32(gobj(n) + 0x2C, ground(n));
      f.set_u32(gobj(n) + 0x28, root(n));
      f.set_u32(ground(n) + 0x14, n);
    }
    // Most tests call a later function without running the set-up first, so the parameter pointer
    // that the set-up would store has to be there already.
    f.set_u32(kParamGlobal, kParams);
    plant_creation_calls(f);
    // Together with the stage scale of 2.0 this yields the 3.0 that the ship, platform and body
    // tests expect in a root joint.
    f.set_f32(kParams + 0x34, 1.5f);
  }
  // Integer arguments go to r3 upwards, following the guest calling convention. Registers not
  // listed keep what the previous call left in them.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Collects r3 of the calls to target in call order, so comparing the vector checks the number
  // and the order of calls as well as their arguments.
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(DrennicSmoke, SetUpMakesItsObjectsAndDrawsTheFirstPause) {
  // The two bounds of the first pause. The port draws below their difference, 300 - 180 = 120, and
  // adds the lower bound, so a draw of 40 gives the countdown of 220.
  f.set_f32(kParams + 0x00, 300.0f);
  f.set_f32(kParams + 0x04, 180.0f);
  // A leftover kind from an earlier stage, planted so that the later check for zero proves the
  // set-up clears the slot.
  f.set_u32(kSlotKinds, 7);
  f.set_u32(kLights + 0x28, kLight);
  f.set_u32(kLight + 0x48, kAnimState);
  f.set_u32(kLight + 0x18, 0x80A13000);
  f.stub(kLightGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kLights; });
  draws = {40};
  call(0x80203B18);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(first_args(kGxLink), (std::vector<u32>{gobj(4), gobj(0), gobj(5), gobj(9), gobj(7)}));
  // The main ship's record keeps a link to object 0, which its frame function later uses to carry
  // that object along.
  EXPECT_EQ(word(ground(5) + 0xC4), gobj(0));
  EXPECT_EQ(word(kSlotKinds), 0u);
  EXPECT_EQ(word(kBusy), 0u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 120u);
  EXPECT_EQ(word(kCountdown), 220u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(3), gobj(7));
  const auto lights = f.calls_to(kDirLight);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].farg(4), -100000.0);
  EXPECT_EQ(lights[1].farg(6), 100000.0);
  EXPECT_EQ(first_args(kJointOff), (std::vector<u32>{3, 4}));
  EXPECT_EQ(f.calls_to(kAObjFlags).at(0).arg(4), 0x20000000u);
  const auto each = f.calls_to(kForeach);
  ASSERT_EQ(each.size(), 1u);
  EXPECT_EQ(each[0].arg(8), 0x20000000u);
  EXPECT_FALSE(each[0].float_args());
}

TEST_F(DrennicSmoke, BusyModeStartsWithACountdownOf120) {
  // This selection turns on busy mode, where the first countdown is the fixed 120. No random draw
  // may happen, as it would shift the guest's random sequence.
  selected = 233;
  call(0x80203B18);
  EXPECT_EQ(word(kBusy), 1u);
  EXPECT_EQ(word(kCountdown), 120u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(DrennicSmoke, LightFlagsGoToTheFirstLightObjectOnly) {
  // A linked list of three objects hangs from the fourth pointer of the table, with the next link
  // at offset 8. The first has id 4 and is passed over, the second has the wanted id 12, and the
  // third has it too but must be left alone.
  f.set_u32(0x804D782C, kPlinks);
  f.set_u32(kPlinks + 12, gobj(10));
  f.set_u16(gobj(10), 4);
  f.set_u32(gobj(10) + 8, gobj(11));
  f.set_u16(gobj(11), 12);
  f.set_u32(gobj(11) + 0x28, kLight);
  f.set_u32(gobj(11) + 8, gobj(12));
  f.set_u16(gobj(12), 12);
  call(0x80203DD0);
  EXPECT_EQ(first_args(kForeach), (std::vector<u32>{kLight}));
  EXPECT_EQ(f.calls_to(kForeach).at(0).arg(4), 7u);
}

TEST_F(DrennicSmoke, NormalSpawnerPicksANewKindAndSet) {
  // With 1 left, this frame brings the countdown to zero and triggers a spawn. Object 7 is present
  // because the spawner looks at the sequence's flags before it launches anything.
  f.set_u32(kCountdown, 1);
  map_gobjs[7] = gobj(7);
  f.set_u32(kSlotKinds, 3);
  f.set_f32(kParams + 0x10, 0.25f);
  randf = 0.1;
  draws = {2, 5};
  call(0x8020362C);
  EXPECT_EQ(word(kSlotKinds), 6u);
  EXPECT_EQ(word(kSlotSets), 4u);
  EXPECT_EQ(word(kSlotShips), gobj(2));
  // The bound of the first draw is checked as well as the outcome, since a wrong range could still
  // give the right result with these planted draws.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 11u);
  // With the event flying the pause is drawn again each frame.
  f.set_f32(kParams + 0x08, 30.0f);
  // The second pair of bounds, 30 and 50, applies while slot 0 is occupied. The draw of 4 is added
  // to the lower one, giving 34.
  f.set_f32(kParams + 0x0C, 50.0f);
  draws = {4};
  call(0x8020362C);
  EXPECT_EQ(word(kCountdown), 34u);
}

TEST_F(DrennicSmoke, NormalSpawnerWaitsWhileTheSequenceHoldsEvents) {
  f.set_u32(kCountdown, 1);
  map_gobjs[7] = gobj(7);
  // Flags are numbered from the top bit, so flag 2 is 0x20.
  f.set_u8(ground(7) + 0xE0, 0x20);  // flag 2
  call(0x8020362C);
  EXPECT_EQ(word(kCountdown), 0u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
  // The countdown is not held at zero along with the event. The next frame takes it to -1, seen
  // here as 0xFFFFFFFF.
  call(0x8020362C);
  EXPECT_EQ(word(kCountdown), 0xFFFFFFFFu);
}

TEST_F(DrennicSmoke, BusySpawnerGivesAShooterBesideAPlatformShip) {
  f.set_u32(kBusy, 1);
  f.set_u32(kCountdown, 1);
  map_gobjs[7] = gobj(7);
  // Slot 0 holds a ship of kind 3, so the free slot 1 is given a shooter kind, 8 plus a draw below
  // 4. The draw of 1 gives 9, which slot 2 already has, and the redraw of 2 gives 10. Slot 2 has
  // no ship here, so its kind counts as taken by the kind word alone.
  f.set_u32(kSlotShips, gobj(12));
  f.set_u32(kSlotKinds, 3);
  f.set_u32(kSlotKinds + 8, 9);
  draws = {1, 2};  // 9 is taken, 10 is not
  call(0x8020362C);
  EXPECT_EQ(word(kCurrentSlot), 1u);
  EXPECT_EQ(word(kSlotKinds + 4), 10u);
  EXPECT_EQ(word(kSlotSets + 4), 2u);
  EXPECT_EQ(word(kSlotShips + 4), gobj(2));
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
  // Now the three slots are full, so nothing can be launched and the spawner sets a short
  // countdown of 10 before it looks again.
  f.set_u32(kSlotShips + 8, gobj(13));
  call(0x8020362C);
  EXPECT_EQ(word(kCountdown), 10u);
}

TEST_F(DrennicSmoke, MainShipKeepsTheHigherJointAsItsUpperOne) {
  // Joint 3 is put at height 9 and the others at 4. The port must order the pair by measured
  // height, not by part number, so joint 3 becomes the upper one at 0xCC.
  f.stub(kLocal, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(c.regs.gpr[3] == joint(3) ? 9.0f : 4.0f));
  });
  call(0x802040F0, {gobj(5)});
  EXPECT_EQ(word(ground(5) + 0xCC), joint(3));
  EXPECT_EQ(word(ground(5) + 0xD0), joint(2));
  EXPECT_EQ(word(ground(5) + 0xC8), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), gobj(5));
  // The start-up passes a callback to kDefer. The stub doesn't run it, so the test calls
  // 0x802040B4 itself below, and selection 228 then moves the conversation counter from -1, its
  // idle value, to 1.
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x802040B4u);
  EXPECT_EQ(f.calls_to(kAnimFrom).size(), 6u);
  EXPECT_EQ(byte(ground(5) + 0x10) & 0x04, 0x04);
  selected = 228;
  call(0x802040B4, {gobj(5)});
  EXPECT_EQ(word(ground(5) + 0xC8), 1u);
}

TEST_F(DrennicSmoke, MainShipStartsTheConversationAtFrame60) {
  f.set_u32(ground(5) + 0xC4, gobj(0));
  f.set_f32(root(5) + 0x38, 12.5f);
  // One frame short of the start, so the call raises the counter to 60 and opens the conversation
  // on object 1.
  f.set_u32(ground(5) + 0xC8, 59);
  f.set_u32(kSlotShips, gobj(12));  // the spawner only redraws its pause
  call(0x80204284, {gobj(5)});
  // Object 0 is moved with the ship through the link at 0xC4, by copying the value at 0x38 of the
  // root joint.
  EXPECT_EQ(word(root(0) + 0x38), bits(12.5f));
  EXPECT_EQ(word(ground(5) + 0xC8), 60u);
  const auto talk = f.calls_to(kTalk).at(0);
  EXPECT_EQ(talk.arg(3), gobj(1));
  EXPECT_EQ(talk.arg(4), ground(1) + 0xC4);
  EXPECT_EQ(talk.arg(7), 440012u);
  // Removing object 1 from the table plays the end of the conversation. The next frame notices it
  // is gone, puts the counter back to -1 and shows the display again.
  map_gobjs[1] = 0;
  call(0x80204284, {gobj(5)});
  EXPECT_EQ(word(ground(5) + 0xC8), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kHudShow).size(), 1u);
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 2u);
}

TEST_F(DrennicSmoke, SequencePlaysTheSoundsOfTheFramesPassed) {
  f.stub(kAnimState0, [](rt::Cpu& c) { c.regs.gpr[3] = kAnimState; });
  f.set_f32(kAnimState + 4, 1070.0f);
  // The record keeps the frame handled last. Sounds between it and the current frame are played,
  // so a jump from 1030 to 1070 catches both cues, and the new frame is stored so they don't
  // repeat.
  f.set_f32(ground(7) + 0xE4, 1030.0f);
  call(0x8020454C, {gobj(7)});
  EXPECT_EQ(first_args(kSound), (std::vector<u32>{440005, 440006}));
  EXPECT_EQ(word(ground(7) + 0xE4), bits(1070.0f));
  EXPECT_EQ(first_args(kVariant), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(kSetters[0]).size(), 0u);
}

TEST_F(DrennicSmoke, SequenceAtFrame4400AddsCollisionAndSwitchesTheParameters) {
  f.stub(kAnimState0, [](rt::Cpu& c) { c.regs.gpr[3] = kAnimState; });
  f.set_f32(kAnimState + 4, 4410.0f);
  // The step from 4390 to 4410 passes over 4400 without landing on it, so the port has to test for
  // a crossing and not for equality.
  f.set_f32(ground(7) + 0xE4, 4390.0f);
  f.set_u32(0x804DB7D8, 0x12345678);
  call(0x8020454C, {gobj(7)});
  EXPECT_EQ(f.calls_to(kSlotSound).at(0).arg(5), 439236u);
  EXPECT_EQ(first_args(kJointAdd), (std::vector<u32>{2}));
  EXPECT_EQ(byte(ground(7) + 0xE0), 0x20);  // flag 2
  EXPECT_EQ(byte(ground(7) + 0xE1), 0x80);  // set 1 applied
  EXPECT_EQ(first_args(kVariant), (std::vector<u32>{2}));
  // The value is read through the pointer after the port has returned, so the memory handed to the
  // setters must still hold it then.
  for (const u32 s : kSetters) EXPECT_EQ(word(f.calls_to(s).at(0).arg(3)), 0x12345678u);
  f.clear_calls();
  // Set 1 is already marked as applied, so a second run of the switch makes no setter calls.
  call(0x80204B88, {gobj(7)});
  EXPECT_TRUE(f.calls_to(kSetters[0]).empty());
}

TEST_F(DrennicSmoke, ParameterSwitchBackFromSetTwoRewritesAllNine) {
  // The two bytes hold bits for the set in force: 0x01 in the first for set 2, 0x80 in the next
  // for set 1. With no flag asking for a set, both end up clear and the default values are written
  // again.
  f.set_u8(ground(7) + 0xE0, 0x01);  // set 2 applied, no flag
  f.set_u32(0x804DB7E0, 0xAAAA0000);
  f.set_u32(0x804DB7E4, 0xBBBB0000);
  call(0x80204B88, {gobj(7)});
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(word(f.calls_to(kSetters[k]).at(0).arg(3)), k < 6 ? 0xAAAA0000 : 0xBBBB0000);
  EXPECT_EQ(byte(ground(7) + 0xE0), 0x00);
  EXPECT_EQ(byte(ground(7) + 0xE1) & 0x80, 0x00);
}

TEST_F(DrennicSmoke, SequencerShowsAStepAfterTheDelay) {
  const u32 gp = ground(6);
  f.set_u32(gp + 0xC4, 4);
  f.set_u32(gp + 0xC8, 2);
  // A delay of 0 still takes one more frame: the first call lowers it to -1 and shows nothing, and
  // the second shows step 2, moves on to step 3 and sets the delay back to 0.
  f.set_u32(gp + 0xCC, 0);
  f.stub(kHasStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(0x80204CEC, {gobj(6)});
  EXPECT_EQ(word(gp + 0xCC), 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(kTalkStep).empty());
  call(0x80204CEC, {gobj(6)});
  const auto step = f.calls_to(kTalkStep).at(0);
  EXPECT_EQ(step.arg(3), gobj(1));
  EXPECT_EQ(step.arg(5), 4u);
  EXPECT_EQ(step.arg(6), 2u);
  EXPECT_EQ(word(gp + 0xC8), 3u);
  EXPECT_EQ(word(gp + 0xCC), 0u);
  EXPECT_EQ(f.calls_to(kHudHide).size(), 2u);
}

TEST_F(DrennicSmoke, TauntStartsOnceAndStops) {
  draws = {4};
  call(0x80206BF0, {20});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(word(ground(8) + 0xC4), 17u);
  EXPECT_EQ(word(ground(8) + 0xCC), 10u);
  // Object 8 exists by now, so the second start is refused with 0 and uses no random draw, which
  // the count of one below confirms.
  call(0x80206BF0, {2});
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 1u);
  call(0x80206CB0, {0});
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_EQ(first_args(kText), (std::vector<u32>{1}));
  call(0x80206B94, {gobj(8)});
  EXPECT_EQ(f.calls_to(kTauntInit).at(0).arg(4), ground(8) + 0xC4);
}

TEST_F(DrennicSmoke, ShipEventSetsUpItsBodyAndFlies) {
  f.set_u32(kCurrentSlot, 1);
  f.set_u32(kSlotKinds + 4, 2);
  f.set_u32(kSlotSets + 4, 3);
  // The table is indexed by set with four bytes an entry, so set 3 reads offset 12 and finds body
  // 11. The event then writes its slot number into that body's record.
  f.set_u32(0x803E55F0 + 12, 11);  // body id of set 3
  // Starting with the bits set shows that the event clears 0x20 and leaves the others, giving
  // 0xDF.
  f.set_u8(ground(11) + 0x10, 0xFF);
  call(0x80204F20, {gobj(2)});
  EXPECT_EQ(word(kSlotShips + 4), gobj(2));
  EXPECT_EQ(word(ground(2) + 0xC8), 1u);
  EXPECT_EQ(word(ground(11) + 0xC8), 1u);
  EXPECT_EQ(byte(ground(11) + 0x10), 0xDF);
  EXPECT_EQ(word(root(2) + 0x2C), bits(2.0f));
  EXPECT_EQ(word(root(2) + 0x34), bits(3.0f));
  EXPECT_EQ(word(ground(2) + 0xD4), 1u);
  // The flight animation is looked up by kind, here kind 2 at offset 8. The word at 0xD4 is 1
  // until the first frame has started it, then 0.
  f.set_u32(0x803E5530 + 8, 21);
  call(0x802053B0, {gobj(2)});
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 21u);
  EXPECT_EQ(word(ground(2) + 0xD4), 0u);
  // Second frame: the reference point is inside the zones, the entry sound.
  map_gobjs[5] = gobj(5);
  for (const u32 g : {kRight, kTop}) f.stub(g, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  for (const u32 g : {kLeft, kBottom}) f.stub(g, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
  // Reporting the animation as finished in the same frame also covers the end of the event: the
  // slot is freed and the ship removes itself.
  f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(0x802053B0, {gobj(2)});
  EXPECT_EQ(f.calls_to(kSfx).at(0).arg(3), 439232u);
  EXPECT_EQ(word(ground(2) + 0xD8), 1u);
  EXPECT_EQ(word(kSlotShips + 4), 0u);
  EXPECT_EQ(first_args(kRemove), (std::vector<u32>{gobj(2)}));
}

TEST_F(DrennicSmoke, PlatformWrapsItsTiltAndFollowsItsShip) {
  const u32 gp = ground(3);
  f.set_u32(gp + 0xC8, 0);
  f.set_u32(kSlotShips, gobj(2));
  // The angle has passed a full turn, so 2 pi is taken off: 7.0 - 6.2832 is about 0.7168, the word
  // 0x3F37812B.
  f.set_f32(gp + 0xDC, 7.0f);
  f.set_f32(gp + 0xE0, 4.0f);
  // The second cycle is about to run out, and this frame starts it again from zero.
  f.set_f32(gp + 0xE8, 49.99f);
  call(0x80205758, {gobj(3)});
  EXPECT_EQ(word(gp + 0xDC), 0x3F37812Bu);
  EXPECT_EQ(word(gp + 0xE8), 0u);
  EXPECT_EQ(first_args(kShow), (std::vector<u32>{root(3)}));
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
  EXPECT_EQ(word(root(3) + 0x38), bits(4.0f));
  EXPECT_EQ(word(root(3) + 0x30), bits(3.0f));
  // An empty slot tells the platform that its ship has gone. It switches off the joint its set
  // names, 17 at offset 8 for set 2, before it removes itself.
  f.set_u32(kSlotShips, 0);
  f.set_u32(kSlotSets, 2);
  f.set_u32(0x803E5680 + 8, 17);
  call(0x80205758, {gobj(3)});
  EXPECT_EQ(first_args(kJointOff), (std::vector<u32>{17}));
  EXPECT_EQ(first_args(kRemove), (std::vector<u32>{gobj(3)}));
}

TEST_F(DrennicSmoke, ShipBodyOnInitMakesItsPlatform) {
  f.set_u32(kCurrentSlot, 2);
  f.set_u32(kSlotKinds + 8, 4);
  f.set_u32(kSlotSets + 8, 1);
  f.set_u32(0x803E566C + 4, 3);
  // The conversion to a whole number drops the fraction, so 29.9 becomes 29 and not 30.
  f.set_f32(kParams + 0x2C, 29.9f);
  f.set_u8(ground(10) + 0xC4, 0xFF);
  draws = {1};
  call(0x80205AD4, {gobj(10)});
  // Body and platform are tied together here: the body keeps the platform's GObj at 0xDC, and both
  // records carry slot 2 so that they can find the same ship.
  EXPECT_EQ(word(ground(10) + 0xDC), gobj(3));
  EXPECT_EQ(word(ground(3) + 0xC8), 2u);
  EXPECT_EQ(word(ground(10) + 0xC8), 2u);
  EXPECT_EQ(word(ground(10) + 0xF8), 29u);
  EXPECT_EQ(word(ground(10) + 0x100), 1u);
  EXPECT_EQ(byte(ground(10) + 0xC4), 0x7F);
  EXPECT_EQ(word(root(10) + 0x34), bits(3.0f));
  EXPECT_EQ(f.calls_to(kAnimFrom).size(), 2u);
}

TEST_F(DrennicSmoke, ShooterBodyFiresAtAPlayerOnItsSide) {
  const u32 gp = ground(10);
  f.set_u32(kSlotShips, gobj(2));
  f.set_u32(kSlotKinds, 8);
  f.set_u32(kSlotSets, 2);
  f.set_u32(ground(2) + 0xC8, 0);
  f.set_u32(gp + 0xF0, 64);
  f.set_u32(gp + 0x100, 1);
  f.set_u32(kParams + 0x38, 77);
  // Records of 12 bytes indexed by kind, here kind 8. The player's x of 10.0 lies between the two
  // values planted, 30.0 and -500.0, and so on the side this shooter can hit.
  f.set_f32(0x803E5560 + 12 * 8 + 8, -500.0f);
  f.set_f32(0x803E5560 + 12 * 8, 30.0f);
  // Slot 2 answers 3 and is passed over, so the search that the draw of 2 began moves on to slot
  // 3, which is accepted.
  f.stub(kSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 3 : 0; });
  f.stub(kCoords, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(10.0f)); });
  draws = {0, 2};
  call(0x80205F30, {gobj(10)});
  EXPECT_EQ(first_args(kSlotType), (std::vector<u32>{2, 3}));
  EXPECT_EQ(first_args(kSfx), (std::vector<u32>{440009}));
  const auto laser = f.calls_to(kLaser).at(0);
  EXPECT_EQ(laser.arg(4), joint(5));
  EXPECT_EQ(laser.arg(6), 1u);
  EXPECT_EQ(laser.farg(1), 1.5);
  EXPECT_EQ(word(gp + 0x100), 0u);
  EXPECT_EQ(f.calls_to(kMaterial).at(0).arg(4), 77u);
  EXPECT_EQ(word(gp + 0xF0), 65u);
  EXPECT_EQ(word(gp + 0xFC), 0u);
}

TEST_F(DrennicSmoke, BodyGoesWithItsShipAndIdlesWhenStopped) {
  const u32 gp = ground(10);
  // The body owns the object at 0xE4, which has to be removed before the body itself, since the
  // link to it is lost with the body's record.
  f.set_u32(gp + 0xE4, gobj(14));
  call(0x80206B70, {gobj(10)});
  EXPECT_EQ(first_args(kRemove), (std::vector<u32>{gobj(14), gobj(10)}));
  f.clear_calls();
  // The idle switch stops the frame function before its first outside call, so nothing at all is
  // recorded.
  f.set_u32(kBodiesIdle, 1);
  call(0x80205F30, {gobj(10)});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DrennicSmoke, QueriesAnswerOneOrZero) {
  // The getters leave their own base address in r3, as leaf code may.
  for (const u32 g : {kRight, kTop})
    f.stub(g, [](rt::Cpu& c) {
      c.regs.fpr[1] = {100.0, 100.0};
      c.regs.gpr[3] = 0x8049E6C8;
    });
  for (const u32 g : {kLeft, kBottom})
    f.stub(g, [](rt::Cpu& c) {
      c.regs.fpr[1] = {-100.0, -100.0};
      c.regs.gpr[3] = 0x8049E6C8;
    });
  const u32 p = 0x80A30000;
  struct Case {
    f32 x, y;
    u32 plain, margin;
  };
  // A point exactly on an edge, 100, still counts as inside for the plain query, while 100.5 is
  // outside. The margin query answers sooner: 79 is still clear of it, but -85 and 100 are not.
  for (const Case c : {Case{0, 0, 0, 0}, {100, 0, 0, 1}, {100.5f, 0, 1, 1}, {0, -85, 0, 1}, {79, 0, 0, 0}}) {
    f.set_f32(p, c.x);
    f.set_f32(p + 4, c.y);
    call(0x80205DF8, {p});
    EXPECT_EQ(r3(), c.plain) << c.x << "," << c.y;
    call(0x80205E84, {p});
    EXPECT_EQ(r3(), c.margin) << c.x << "," << c.y;
  }
  f.set_u32(kStageId, 15);
  struct Line {
    u32 line, answer;
  };
  for (const Line c : {Line{0xFFFFFFFF, 0}, {103, 1}, {104, 1}, {105, 0}, {102, 0}}) {
    call(0x80206D10, {c.line});
    EXPECT_EQ(r3(), c.answer) << c.line;
  }
  // The same line that gave 1 now gives 0, as the answer depends on the stage id too.
  f.set_u32(kStageId, 14);
  call(0x80206D10, {103});
  EXPECT_EQ(r3(), 0u);
}

TEST_F(DrennicSmoke, AboveJointHonoursTheUpperJointOfTheLowerOne) {
  map_gobjs[5] = gobj(5);
  // Joint 3 is the lower of the ship's pair at height 10, and joint 2 the upper at height 20.
  f.set_u32(ground(5) + 0xD0, joint(3));
  f.set_u32(ground(5) + 0xCC, joint(2));
  f.stub(kLocal, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(c.regs.gpr[3] == joint(2) ? 20.0f : 10.0f));
  });
  const u32 p = 0x80A30000;
  struct Case {
    f32 y;
    u32 joint, answer;
  };
  // For the lower joint the point must be above it and not above the upper one: 15 passes, 25
  // fails. Joint 4 has no such ceiling, so 25 passes, and a point level with it at 10 does not
  // count as above.
  for (const Case c : {Case{15, joint(3), 1}, {25, joint(3), 0}, {25, joint(4), 1}, {10, joint(4), 0}}) {
    f.set_f32(p + 4, c.y);
    call(0x80206D7C, {p, 0, c.joint});
    EXPECT_EQ(r3(), c.answer) << c.y;
  }
}

}  // namespace
}  // namespace stage_drennic_smoke_test
}  // namespace korv::game::stage_drennic_smoke_test
