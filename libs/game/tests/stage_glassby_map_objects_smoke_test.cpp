// The glassby stage on the port fixture: each registered function reached
// once with plausible state, its main stores and calls.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_glassby_map_objects_smoke_test {
namespace stage_glassby_map_objects_smoke_test {
namespace {

// Calls the stage's functions by guest address on a port fixture whose callees are stubbed, then
// reads guest memory and the recorded calls to see what each function did. GlassbySmoke builds the
// common object, joints, parameters and data file; PasserProcess adds the state of the two passer
// lanes. Random draws come from a queue the test fills, so the order of its values is part of the
// expected result. Several tests call on-init, contact and process in turn, each working on what
// the previous call stored, and the call records add up over a test.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kBox = 0x80650000, kFighter = 0x80660000, kItem = 0x80670000, kLists = 0x80680000;
constexpr u32 kColl = 0x80690000, kFile = 0x806A0000;
constexpr u32 kParamGlobal = 0x804D69C0, kStageFlags = 0x8049E754, kTable = 0x803E27E0;

// Callees.
constexpr u32 kLocal = 0x8000B1CC, kListStep = 0x800115F4, kNewBox = 0x80029020, kView = 0x800307D0,
              kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kGetPos = 0x80086644,
              kPlacing = 0x8016C6C0, kDefer = 0x801C10B8, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kSixJoints = 0x801C4E70,
              kSound = 0x801C53EC, kSlotSound = 0x801C5440, kSlotStop = 0x801C5544, kSignal = 0x801C5784,
              kReadSignal = 0x801C5794, kDatFile = 0x801C6330, kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138,
              kAnimEnded = 0x801C83D0, kStageItem = 0x801C8CFC, kItemSetup = 0x801C8E08, kEffectAt = 0x801C96F8,
              kEffectOn = 0x801C9808, kEffectEnd = 0x801C9834, kItemState = 0x80268E5C, kItemFlag = 0x80274C60,
              kWarn = 0x802FD604, kWarnReset = 0x802FD65C, kWarnMake = 0x802FD8A0, kHide = 0x80371D9C,
              kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220,
              kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kOsReport = 0x803456A8, kGenerator = 0x801CAE04;

// Joints are 0x100 bytes apart, which lets an expected address name its joint: joint(11) is
// 0x80620B00.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // In the order the creation function makes its calls. The zero stands for the on-init, whose
  // address comes from the table entry and is not known here.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    // 0x4E800021 is blrl, a call through the link register; the other form is bl with a relative
    // displacement. The subtraction wraps for a target below pc, and the mask keeps its low 26
    // bits. From 0x801E37F4 to kStageGObj the difference is 0xFFFDDCDC, giving 0x4BFDDCDD.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

struct GlassbySmoke : ::testing::Test {
  testing::PortFixture f;
  // Answers for kRandi, taken from the front. Once the queue is empty the answer is 0, so a test
  // need only list the draws that matter to it.
  std::vector<u32> draws;

  GlassbySmoke() {
    f.register_unit("vantor/gr/grglassby");
    for (const u32 s :
         {kLocal,     kListStep, kView,      kJointAdd,  kJointOff,  kSetCb,    kDefer,     kInitColl, kUpdateColl,
          kCamLimits, kBlast,    kSixJoints, kSound,     kSlotSound, kSlotStop, kSignal,    kAnimFrom, kAnim,
          kItemSetup, kEffectOn, kEffectEnd, kItemState, kItemFlag,  kWarn,     kWarnReset, kWarnMake, kHide,
          kShow,      kDirty,    kAssert,    kGxLink,    kSetupProc, kOsReport, kGenerator, kPlacing})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Each fractional draw is 0.25, which is exact in binary, so the expected results can be
    // compared as bits.
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kNewBox, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
    f.stub(kReadSignal, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    // Turns the joint in r6 into an item of its own: joint(11) gives kItem + 0xB0. Items made for
    // different joints thus stay apart.
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItem + 0x10 * (c.regs.gpr[6] - kJoints) / 0x100; });
    f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806B0000; });
    f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = kFile; });
    // No GObj by default, so the set-up can be followed through its reports without filling any
    // object. The creation test replaces this stub.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    plant_creation_calls(f, 0x801E37F4);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
    // Gives each joint a non-null pointer at 0x10, to a spot inside its own block, so that
    // following it stays in prepared memory.
    for (u32 n = 0; n < 40; ++n) f.set_u32(joint(n) + 0x10, joint(n) + 0x80);
    f.set_u32(kFile + 4, kFile + 0x100);
    f.set_u32(kFile + 0x108, 0x806C0000);
  }
  // Arguments go to r3 and up. Registers that are not listed keep what the previous call left in
  // them. The recorded arg(n) uses the same numbering, so arg(3) is the first argument.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
};

TEST_F(GlassbySmoke, SetUpCreatesItsFiveObjectsAndTheHazardWarning) {
  f.set_u8(kStageFlags, 0x0B);
  call(0x801E3738);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // 0x0B is 1011 in binary and 0x07 is 0111: bit 3 is cleared, bit 2 is set and the low two bits
  // stay as they were.
  EXPECT_EQ(byte(kStageFlags), 0x07);
  const auto reports = f.calls_to(kOsReport);
  // An ASSERT, because the loop below indexes five entries and must not run on a shorter list.
  ASSERT_EQ(reports.size(), 5u);
  // The objects are not created in the order of their numbers. With no GObj to be had, each
  // attempt leaves one report carrying its number in r6.
  const u32 order[] = {0, 2, 5, 4, 3};
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(reports[k].arg(6), order[k]);
  EXPECT_EQ(reports[0].arg(5), 235u);
  EXPECT_EQ(f.calls_to(kWarnMake).at(0).arg(3), 0x806C0000u + 52);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(GlassbySmoke, CreationFillsTheObjectFromItsEntry) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(0x80700000);
  // Entry 2 starts at 2 * 20 = 40 bytes into the table.
  f.set_u32(kTable + 40 + 0x00, 0x80700000);
  f.set_u32(kTable + 40 + 0x08, 0x80710000);
  f.set_u32(kTable + 40 + 0x0C, 0x80720000);
  call(0x801E37F4, {2});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(word(kGround + 0x1C), 0x80720000u);
  EXPECT_EQ(f.calls_to(0x80700000).at(0).arg(3), kGObj);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(4), 0x80710000u);
  EXPECT_EQ(proc.arg(5), 4u);
}

TEST_F(GlassbySmoke, TrivialCallbacksAndThePlainOnInit) {
  for (const u32 a : {0x801E37ECu, 0x801E3920u, 0x801E3C58u, 0x801E3D98u, 0x801E43D8u, 0x801E5760u}) {
    // Starts from 9 so that the zero read afterwards must come from the function and not from a
    // register that was zero already.
    f.cpu().regs.gpr[3] = 9;
    f.call(a);
    EXPECT_EQ(r3(), 0u);
  }
  for (const u32 a : {0x801E3734u, 0x801E37C4u, 0x801E3928u, 0x801E392Cu, 0x801E3CE0u, 0x801E40E0u, 0x801E502Cu})
    f.call(a);
  call(0x801E37C8);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
  f.set_u8(kGround + 0x11, 0xBF);
  call(0x801E38DC, {kGObj});
  // Only the top two bits change, from 10 to 01; the six below them are kept.
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 7u);
}

TEST_F(GlassbySmoke, PasserOnInitHidesFourPassersAndHoldsTheProcess) {
  draws = {3};
  call(0x801E41C8, {kGObj});
  EXPECT_EQ(word(kGround + 0xC8), joint(11));
  EXPECT_EQ(word(kGround + 0xD8), joint(16));
  EXPECT_EQ(word(kGround + 0x100), joint(20));
  EXPECT_EQ(word(joint(11) + 0x38), 0x44358000u);  // 726.0
  EXPECT_EQ(f.calls_to(kHide).size(), 4u);
  EXPECT_EQ(f.calls_to(kStageItem).at(0).arg(7), 0x801E5030u);
  EXPECT_EQ(byte(kGround + 0x104), 4);
  EXPECT_EQ(byte(kGround + 0x118), 4);
  // The top bit holds the process. It stays set until the deferred function, registered here by
  // its address, runs and clears it, as the last two lines show.
  EXPECT_EQ(byte(kGround + 0xC4) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x801E41B0u);
  call(0x801E41B0, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4) & 0x80, 0);
}

// Ready-made state for the passer process: five joints from 0xC8, four items from 0xDC and five
// more joints from 0xF0. The lanes follow at 0x104 and 0x118, 20 bytes each, starting with the
// passer's index and then the lane's state. Both indices start at 4, the value the on-init leaves.
struct PasserProcess : GlassbySmoke {
  PasserProcess() {
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(kGround + 0xC8 + 4 * i, joint(10 + i));
      f.set_u32(kGround + 0xF0 + 4 * i, joint(20 + i));
    }
    for (u32 i = 0; i < 4; ++i) f.set_u32(kGround + 0xDC + 4 * i, kItem + 0x10 * i);
    f.set_u8(kGround + 0x104, 4);
    f.set_u8(kGround + 0x118, 4);
    f.set_f32(kParams + 0x44, 3.75f);
    f.set_f32(kParams + 0x48, 20.5f);
    f.set_f32(kParams + 0x54, 2.0f);
    f.set_f32(kParams + 0x58, 4.0f);
    // Constants the process reads from guest data, so they have to be planted. The two of 700 are
    // the starting positions on either side.
    f.set_f32(0x804DB2A8, 10.0f);
    f.set_f32(0x804DB2AC, 100.0f);
    f.set_f32(0x804DB2B8, 700.0f);
    f.set_f32(0x804DB2C8, -700.0f);
    f.set_u32(kLists, 0);
    f.set_u32(0x804D782C, kLists);
  }
};

TEST_F(PasserProcess, HeldProcessDoesNothing) {
  f.set_u8(kGround + 0xC4, 0x80);
  call(0x801E43E0, {kGObj});
  EXPECT_TRUE(f.calls_to(kView).empty());
}

TEST_F(PasserProcess, BothLanesPlaceTheirPassersApart) {
  // Lane 1 takes the first 2. Lane 2 then draws 2 as well, which is in use, and draws again to get
  // 1. The order of the lanes therefore matters to the result.
  draws = {2, 2, 1};
  call(0x801E43E0, {kGObj});
  EXPECT_EQ(byte(kGround + 0x104), 2);
  EXPECT_EQ(byte(kGround + 0x118), 1);
  EXPECT_EQ(byte(kGround + 0x105), 1);
  EXPECT_EQ(byte(kGround + 0x119), 1);
  // The shorter wait parameter, 3.75, loses its fraction and the emptied queue adds 0.
  EXPECT_EQ(word(kGround + 0x108), 3u);
  EXPECT_EQ(word(joint(12) + 0x38), 0x442F0000u);  // 700.0
  EXPECT_EQ(word(joint(11) + 0x38), 0xC42F0000u);  // -700.0
  EXPECT_EQ(f.calls_to(kSignal).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kView).size(), 1u);
}

TEST_F(PasserProcess, WaitDrawsTheSpeedAndWatchShowsForALowLeader) {
  f.set_u8(kGround + 0x104, 1);
  f.set_u8(kGround + 0x105, 1);
  f.set_u8(kGround + 0x119, 9);
  call(0x801E43E0, {kGObj});
  // The parameter at 0x58 is the width of the range and not its upper end: 2 to 4 would have given
  // 2.5 here.
  EXPECT_EQ(word(kGround + 0x114), 0x40400000u);  // 4 * 0.25 + 2
  EXPECT_EQ(byte(kGround + 0x105), 2);
  EXPECT_EQ(f.calls_to(kItemState).at(0).arg(4), 3u);
  // Puts a fighter in the list for the second call only. Its height is 0, low enough for the lane
  // to go from state 2 to 5 and show its passer.
  f.set_u32(kLists + 0x20, kFighter);
  f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, 0); });
  call(0x801E43E0, {kGObj});
  EXPECT_EQ(byte(kGround + 0x105), 5);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), joint(11));
}

TEST_F(PasserProcess, ACrossingEndsTheFrameBeforeLane2) {
  f.set_u8(kGround + 0x104, 0);
  f.set_u8(kGround + 0x105, 5);
  f.set_u32(kGround + 0x110, 4);
  // Fast enough to carry the passer past the far end in a single frame.
  f.set_f32(kGround + 0x114, -2000.0f);
  call(0x801E43E0, {kGObj});
  EXPECT_EQ(byte(kGround + 0x105), 0);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), joint(10));
  EXPECT_EQ(f.calls_to(kItemState).at(0).arg(4), 0u);
  // Lane 2 is in state 0, in which it would draw a passer and move to state 1. That it did neither
  // shows that the process returned after lane 1's crossing.
  EXPECT_EQ(byte(kGround + 0x119), 0);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(PasserProcess, StruckCallbackAndTheSounds) {
  f.set_u8(kGround + 0x105, 5);
  draws = {1, 0};
  call(0x801E5030, {kItem, kGround});
  EXPECT_EQ(byte(kGround + 0x105), 4);
  EXPECT_EQ(word(kGround + 0x114), 0x3F400000u);  // 0 + (0.5 + 0.25)
  EXPECT_EQ(f.calls_to(kSlotStop).at(0).arg(4), 5u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 390013u);
  call(0x801E5140, {3});
  // Index 1, since the struck callback's own sound is already on record from before.
  EXPECT_EQ(f.calls_to(kSound).at(1).arg(3), 390002u);
  call(0x801E5194, {kGround, 2, 5});
  const auto slot = f.calls_to(kSlotSound).at(0);
  EXPECT_EQ(slot.arg(4), 5u);
  EXPECT_EQ(slot.arg(5), 390008u);
}

TEST_F(GlassbySmoke, SprungPlatformsSetUpSpringAndEffect) {
  f.set_f32(joint(14) + 0x3C, 12.5f);
  // Equal ends leave nothing to draw: the timer becomes 6 and kRandi is not called.
  f.set_f32(kParams + 0x24, 6.0f);
  f.set_f32(kParams + 0x28, 6.0f);
  call(0x801E3A34, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), joint(14));
  EXPECT_EQ(word(kGround + 0xC8), 0x41480000u);
  EXPECT_EQ(word(kGround + 0xFC), 6u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  const auto six = f.calls_to(kSixJoints).at(0);
  EXPECT_EQ(six.arg(3), joint(16));
  EXPECT_EQ(six.arg(8), joint(21));
  call(0x801E3930, {kGObj});
  EXPECT_EQ(word(kGround + 0x104), kBox);
  // The bits of -40.0.
  EXPECT_EQ(word(kBox + 0x40), 0xC2200000u);
  EXPECT_EQ(word(kBox + 0x08), 1u);
  EXPECT_EQ(f.calls_to(kSetCb).at(1).arg(5), 0x801E54B4u);
  // Contact of kind 2 and code 1 on platform 1: the kick and the load.
  f.set_f32(kParams + 0x00, 3.0f);
  f.set_f32(kParams + 0x20, 1.5f);
  // The contact's kind sits above the low three bits of this byte, so kind 2 is stored as 0x10.
  f.set_u8(kColl + 0x34, 2 << 3);
  call(0x801E54B4, {kGround, 1, kColl, 0, 1});
  EXPECT_EQ(word(kGround + 0xE0 + 0x10), 0x40400000u);
  EXPECT_EQ(word(kGround + 0xE0 + 0x08), 0x3FC00000u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xE0 + 0x14), 1);
  f.set_f32(kParams + 0x1C, 8.0f);
  f.set_f32(kParams + 0x04, 100.0f);
  call(0x801E3C60, {kGObj});
  EXPECT_EQ(word(kBox + 0x08), 0u);  // the signal word is set
  EXPECT_EQ(f.calls_to(kEffectOn).at(0).arg(3), 30003u);
  EXPECT_EQ(f.calls_to(kSlotSound).at(0).arg(5), 390005u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xE0 + 0x18), 9);
  // The step uses up the load, so a platform stays pressed only while contacts keep adding to it.
  EXPECT_EQ(word(kGround + 0xE0 + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0xFC), 5u);
  // Moves the timer from 5 to -1 so that this very call starts the effect and stores its handle.
  f.set_u32(kGround + 0xFC, 0xFFFFFFFF);
  call(0x801E5538, {kGObj});
  EXPECT_EQ(word(kGround + 0x100), 0x806B0000u);
  EXPECT_EQ(f.calls_to(kEffectAt).at(0).arg(3), 30000u);
}

TEST_F(GlassbySmoke, CollapsingPlatformCountsAndCollapses) {
  call(0x801E3CE4, {kGObj});
  // No state has been entered yet; the first process call below moves it to 0.
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0xFFFF);
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(3), 3u);
  call(0x801E3DA0, {kGObj});
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0);
  f.set_f32(kParams + 0x34, 1.0f);
  call(0x801E40E4, {kGround, 3, kColl, 0, 1});
  // The contact only requests state 2, in the word at 0xC6. The state at 0xC4 follows when the
  // process next runs.
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), 2);
  call(0x801E3DA0, {kGObj});
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 2);
  EXPECT_EQ(f.calls_to(kAnimFrom).back().arg(6), 3u);
  f.set_u16(kGround + 0xC4, 5);
  // State and request are made equal so that the process carries on in state 5 and does not enter
  // it anew.
  f.set_u16(kGround + 0xC6, 5);
  f.set_u32(kGround + 0xCC, 19);
  f.set_f32(kParams + 0x3C, 10.0f);
  f.set_f32(kParams + 0x40, 30.0f);
  call(0x801E3DA0, {kGObj});
  // 10 + 0.25 * (30 - 10) = 15 frames away.
  EXPECT_EQ(word(kGround + 0xD0), 15u);
  EXPECT_EQ(f.calls_to(kJointOff).at(0).arg(3), 3u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 6);
}

TEST_F(GlassbySmoke, RecordQueryAndShadowCheck) {
  call(0x801E56FC);
  EXPECT_EQ(r3(), 0x806C0000u + 52);
  // Only y is written, as 2.0. The subject's 3.0 is above it, and the check answers 1.
  f.stub(kLocal, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0x40000000); });
  f.set_f32(0x80700004, 3.0f);
  call(0x801E5768, {0x80700000, 0, joint(1)});
  EXPECT_EQ(r3(), 1u);
}

}  // namespace
}  // namespace stage_glassby_map_objects_smoke_test
}  // namespace korv::game::stage_glassby_map_objects_smoke_test
