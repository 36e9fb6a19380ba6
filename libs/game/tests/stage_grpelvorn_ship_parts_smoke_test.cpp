// The mother-ship stage's slot objects, background callbacks, gun battery,
// drift, excursion, conversations and queries on the port fixture: every
// registered function of that half reached once with plausible state, with
// its main calls and stores.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <utility>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_ship_parts_smoke_test {
namespace {

// Calls guest functions by address and checks what they leave in guest memory and which callees
// they reach. The fixture wires the parameter pointer and two objects with their records and
// joints; a test then stubs callees, writes the state a function expects, runs it and reads the
// results back. Memory, stubs and recorded calls last for the whole test, so later runs often
// build on what an earlier run left behind, and call counts add up.
constexpr u32 kParamPtr = 0x804D69A0, kParam = 0x80580000, kStageId = 0x8049E750;
constexpr u32 kGobj = 0x80600000, kRec = 0x80601000, kJoint = 0x80602000;
constexpr u32 kOther = 0x80620000, kOtherRec = 0x80621000, kOtherJoint = 0x80622000;
constexpr u32 kPart = 0x80630000;
constexpr u32 kGetMap = 0x801C2BA4, kCreate = 0x801DD534, kJointOf = 0x801C3FA4, kScale = 0x801C0498;
constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528, kDirty = 0x803732E8, kRemove = 0x801C4A08;

// gtest builds a new fixture for each test, so no guest state passes from one test to the next. An
// object holds its record's address at +0x2C and its joint's at +0x28, which lets the tests write
// to kRec and kJoint directly.
struct PelvornParts : ::testing::Test {
  testing::PortFixture f;
  PelvornParts() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    f.set_u32(kGobj + 0x2C, kRec);
    f.set_u32(kGobj + 0x28, kJoint);
    f.set_u32(kOther + 0x2C, kOtherRec);
    f.set_u32(kOther + 0x28, kOtherJoint);
  }
  void stubs(std::initializer_list<u32> addrs) {
    for (const u32 a : addrs) f.stub(a);
  }
  // Replaces a callee with one that returns a fixed r3, the integer result register. The value is
  // captured by copy because the stub runs after this method has returned.
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  // A floating-point result comes back in f1; both halves of the paired register get the value.
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Arguments fill the registers from r3 upwards. Registers beyond the list are not reset here, so
  // a run without arguments does not set even r3.
  void run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
};

TEST_F(PelvornParts, SlotObjectTakesItsSlotAndACompanion) {
  stubs({0x801C7FF8, 0x801C8098, kDirty});
  answer_f1(kScale, 2.0);
  answer(kCreate, kOther);
  // Slot 2 selects the word at 4 * 2 = 8 in both per-slot tables. The 3 found in the second one
  // then indexes the table at 0x803E217C at 4 * 3 = 12, and the 17 there is what the create call
  // must receive.
  f.set_u32(0x804D69A4, 2);
  f.set_u32(0x803E1D74 + 8, 9);
  f.set_u32(0x803E1D80 + 8, 3);
  f.set_u32(0x803E217C + 12, 17);
  f.set_f32(kParam + 0x70, 0.5f);
  f.set_f32(kParam + 0x68, -2.9f);
  run(0x801DF8D0, {kGobj});
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 17u);
  EXPECT_EQ(word(kRec + 0xDC), kOther);
  EXPECT_EQ(word(kOtherRec + 0xC8), 2u);
  EXPECT_EQ(single(kJoint + 0x30), 1.0f);
  // 0xFFFFFFFE is -2: the parameter -2.9 is cut toward zero, not rounded down to -3. The 1.0 above
  // is the scale 2.0 times the parameter 0.5.
  EXPECT_EQ(word(kRec + 0xF8), 0xFFFFFFFEu);
  // The same set-up with 14 in the slot's entry instead of 9 must leave -1 in both words.
  f.set_u32(0x803E1D74 + 8, 14);
  run(0x801DF8D0, {kGobj});
  EXPECT_EQ(word(kRec + 0xE0), 0xFFFFFFFFu);
  EXPECT_EQ(word(kRec + 0xE4), 0xFFFFFFFFu);
}

TEST_F(PelvornParts, BackgroundOnInitsPresetsAndHeightHold) {
  stubs({0x8000C160, 0x801C8138, 0x801C4E70, 0x801C8A04, 0x801C8858, kDirty, 0x801C058C, 0x801C05EC, 0x801C05A4,
         0x801C055C, 0x801C05BC, 0x801C0574});
  // Bytes start at 0xFF so that cleared bits show: 0x7F has lost the top bit, 0x3F the top two.
  f.set_u8(kRec + 0xE0, 0xFF);
  f.set_u8(kRec + 0x11, 0xFF);
  f.set_u8(kRec + 0xC4, 1);
  run(0x801DFC2C, {kGobj});
  EXPECT_EQ(byte(kRec + 0xE0), 0x7F);
  EXPECT_EQ(byte(kRec + 0x11), 0x3F);
  EXPECT_EQ(byte(kRec + 0xC4), 0);
  EXPECT_EQ(f.calls_to(0x8000C160).at(0).arg(4), 24u);
  f.set_u8(kRec + 0xC6, 0xFF);
  run(0x801E0140, {kGobj});
  EXPECT_EQ(byte(kRec + 0xC6), 0x7F);

  // Returning the base plus the requested number makes each joint's address tell which one was
  // asked for, so kPart + 5 and kPart + 6 below prove the numbers 5 and 6.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kPart + c.regs.gpr[4]; });
  run(0x801E0C3C, {kGobj});
  const auto pos = f.calls_to(0x801C4E70).at(0);
  EXPECT_EQ(pos.arg(3), kPart + 5);
  EXPECT_EQ(pos.arg(8), kPart + 6);
  // This builds on the 0x3F left by the first run: 0x40 is now set and 0x20 cleared, while the low
  // five bits stay.
  EXPECT_EQ(byte(kRec + 0x11), 0x5F);

  // The offset query is replaced here and run for real in the last test. The joint takes its
  // negation, so an offset of 12 is held at -12.
  answer_f1(0x801E2EA0, 12.0);
  run(0x801E0D30, {kGobj});
  EXPECT_EQ(single(kJoint + 0x3C), -12.0f);

  answer(0x801E08CC, 9);
  f.set_u32(0x804DB224, 0xA);
  f.set_u32(0x804DB228, 0xB);
  run(0x801E2110);
  // The frame has been released by now, so the stack pointer recorded at the call is used to find
  // the locals. Their bytes are still in guest memory because nothing has run since.
  const u32 sp = f.calls_to(0x801C058C).at(0).sp;
  EXPECT_EQ(f.calls_to(0x801C058C).at(0).arg(3), sp + 0x18);
  EXPECT_EQ(word(sp + 0x18), 0xBu);
  EXPECT_EQ(f.calls_to(0x801C05EC).at(0).arg(3), sp + 0x1C);
}

TEST_F(PelvornParts, GunBatteryWindsUpAimsFiresAndBreaks) {
  stubs({0x801C53EC, 0x801C9808, 0x80268E5C, 0x801C8E28, 0x8039D580, 0x8000B1CC, 0x80086644, 0x801C8E08, 0x802EAF34,
         0x80030E44, 0x80371D00, 0x80371F00, 0x80057BC0});
  answer(kJointOf, kPart);
  answer_f1(kRandf, 0.1);
  f.set_f32(kParam + 0x24, 0.5f);
  f.set_f32(kParam + 0x28, 3.0f);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(word(kRec + 0x108), 1u);
  EXPECT_EQ(word(kRec + 0x10C), 3u);
  EXPECT_EQ(byte(kRec + 0x118), 1);
  EXPECT_EQ(f.calls_to(0x801C53EC).at(0).arg(3), 350009u);
  // The word at +0x10C is a countdown. Zeroing it by hand ends the wait at once, so the next run
  // moves the state at +0x108 from 1 to 2 and loads the new wait of 5 from the parameters.
  f.set_u32(kRec + 0x10C, 0);
  f.set_f32(kParam + 0x20, 5.0f);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(word(kRec + 0x108), 2u);
  EXPECT_EQ(word(kRec + 0x10C), 5u);
  f.set_u32(0x804D782C, 0x80640000);
  f.set_u32(0x80640000 + 0x20, 0);
  f.set_u32(kRec + 0x10C, 0);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(word(kRec + 0x108), 3u);
  // The flag at +0x11A is a one-time request: the run makes one call to 0x802EAF34, clears the
  // flag and leaves 10 at +0x110.
  f.set_u8(kRec + 0x11A, 1);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(f.calls_to(0x802EAF34).size(), 1u);
  EXPECT_EQ(byte(kRec + 0x11A), 0);
  EXPECT_EQ(word(kRec + 0x110), 10u);
  // With +0x110 at zero in state 3 the cycle closes: the state returns to 0 and 40 from the
  // parameters becomes the next wait.
  f.set_u32(kRec + 0x110, 0);
  f.set_f32(kParam + 0x1C, 40.0f);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(word(kRec + 0x108), 0u);
  EXPECT_EQ(word(kRec + 0x110), 40u);
  // State 4 lies outside the cycle above; the ships test sees 0x801E12D4 store it. It is written
  // by hand here, and one run turns it into 5.
  f.set_u32(kRec + 0x108, 4);
  run(0x801E1348, {kGobj});
  EXPECT_EQ(word(kRec + 0x108), 5u);
  EXPECT_EQ(f.calls_to(0x80057BC0).at(0).arg(3), 4u);
}

TEST_F(PelvornParts, DriftFollowerExcursionAndCutSceneShip) {
  stubs({kDirty, 0x801C39C0, 0x801C3BB4, 0x8036F6B4, 0x801C96F8});
  answer_f1(kRandf, 1.0);
  f.set_f32(kParam + 0x00, 10.0f);
  f.set_f32(kParam + 0x04, 20.0f);
  f.set_f32(kParam + 0x08, 0.25f);
  f.set_f32(kParam + 0x0C, 100.0f);
  f.set_f32(kParam + 0x10, 100.0f);
  f.set_f32(kParam + 0x14, 100.0f);
  // 250 is the resting height, the same value the mother ship's set-up stores. The drift of 0.25
  // is added to it, which gives 250.25 in the joint.
  f.set_f32(kRec + 0xD8, 250.0f);
  run(0x801E1970, {kGobj});
  EXPECT_EQ(word(kRec + 0x104), 19u);
  EXPECT_EQ(single(kRec + 0xF4), 0.25f);
  EXPECT_EQ(single(kJoint + 0x38), 0.25f);
  EXPECT_EQ(single(kJoint + 0x3C), 250.25f);

  // The follower reads the height the drift run has just written, so it must run after it. Record
  // +0x128 names the object it moves.
  f.set_u32(kRec + 0x128, kOther);
  run(0x801E1878, {kGobj});
  EXPECT_EQ(single(kOtherJoint + 0x3C), 250.25f);

  answer(0x801E08CC, 4);
  answer(kRandi, 0);
  // The first run only has to raise both 0x60 bits. The second finds them standing, counts to 1
  // and moves the offset at +0xD0 to -0.005, against the sign of the speed at +0xFC.
  run(0x801E2228, {kGobj});
  EXPECT_EQ(byte(kRec + 0xC4) & 0x60, 0x60);
  answer_f1(kScale, 1.0);
  run(0x801E2228, {kGobj});
  EXPECT_EQ(word(kRec + 0x100), 1u);
  EXPECT_EQ(single(kRec + 0xFC), 0.005f);
  EXPECT_EQ(single(kRec + 0xD0), -0.005f);

  answer(kCreate, kOther);
  run(0x801E1BF0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kOther);
  EXPECT_EQ(single(kOtherJoint + 0x2C), 1.0f);
  EXPECT_EQ(byte(kOtherRec + 0xC4) & 0x80, 0x80);

  // The two entries differ in the number they pass on. The second is read with at(1) because the
  // first call is still on record.
  run(0x801E2454, {0x80660000});
  EXPECT_EQ(f.calls_to(0x801C96F8).at(0).arg(3), 30004u);
  run(0x801E2480, {0x80660000});
  EXPECT_EQ(f.calls_to(0x801C96F8).at(1).arg(3), 30000u);
}

TEST_F(PelvornParts, RunnerSelectorAndLineDisplay) {
  stubs({0x802F6898, 0x802FF570, 0x80030178, 0x801C8098, 0x80371D9C, 0x80370928, 0x801C11AC, 0x801C87D0, 0x801C787C,
         0x801C7980, 0x801C6324, 0x803A611C, 0x80380358, 0x803A6368, 0x801C5440, 0x801C53EC, 0x803A5F50, kRemove,
         0x803456A8});
  answer(kGetMap, 0);
  answer(kCreate, kOther);
  answer(kJointOf, kPart);
  answer(0x80030154, 1);
  constexpr u32 kConversations = 0x803E2204;
  // Conversations are 60 bytes apart. Entry 3 starts with its count of 2, followed by the first
  // line's two words, which the run below copies into the created object's record.
  f.set_u32(kConversations + 60 * 3, 2);
  f.set_u32(kConversations + 60 * 3 + 4, 0x1234);
  f.set_u32(kConversations + 60 * 3 + 8, 0x5678);
  f.set_u32(0x804C1FF8, 0x20);
  f.set_u32(0x804D466C, 2);
  run(0x801E0E40);
  EXPECT_EQ(word(0x804D466C), 3u);
  EXPECT_EQ(word(kOtherRec + 0xC4), 3u);

  f.set_u32(kRec + 0xC4, 3);
  f.set_u32(kRec + 0xCC, 0xFFFFFFFF);
  run(0x801E0F6C, {kGobj});
  EXPECT_EQ(word(kRec + 0xC8), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kOtherRec + 0xC4 + 0x06), 0x1234);
  EXPECT_EQ(word(kOtherRec + 0xC4 + 0x08), 0x5678u);
  EXPECT_EQ(rt::read16(f.cpu(), kOtherRec + 0xC4 + 0x02), 10);
  EXPECT_EQ(f.calls_to(0x80371D9C).size(), 6u);
  run(0x801E0F6C, {kGobj});
  run(0x801E0F6C, {kGobj});
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  // This run installs 0x801E24AC at +0x1C of the object; the test then calls that function
  // directly with 2 as the second argument.
  run(0x801E0DE4, {kOther});
  EXPECT_EQ(word(kOther + 0x1C), 0x801E24ACu);
  answer(0x801A45E8, 0);
  answer(0x8003010C, 0);
  f.stub(0x801C5DB0);
  f.set_u32(kOtherRec + 0xE4, 0x80670000);
  run(0x801E24AC, {kOther, 2});
  EXPECT_EQ(f.calls_to(0x801C5DB0).at(0).arg(4), 2u);
  EXPECT_EQ(byte(0x80670000 + 0x4D), 0);

  answer(0x801C83D0, 1);
  answer(0x801C54DC, 0);
  answer(0x803A5ACC, 0x80680000);
  f.set_u32(0x804DB24C, 0xAABBCCDD);
  // The wait at +0xC6 was set to 10 when the line was created. Zeroing it lets a single run
  // advance the state at +0xC4 from 0 to 1; the same is done before the step to 2.
  rt::write16(f.cpu(), kOtherRec + 0xC4 + 0x02, 0);
  run(0x801E0E14, {kOther});
  EXPECT_EQ(rt::read16(f.cpu(), kOtherRec + 0xC4), 1);
  EXPECT_EQ(f.calls_to(0x801C53EC).at(0).arg(3), 178u);
  EXPECT_EQ(word(0x80680000 + 0x30), 0xAABBCCDDu);
  EXPECT_EQ(word(kOtherRec + 0xE4), 0x80680000u);
  rt::write16(f.cpu(), kOtherRec + 0xC4 + 0x02, 0);
  run(0x801E277C, {kOther, kOtherRec + 0xC4});
  EXPECT_EQ(rt::read16(f.cpu(), kOtherRec + 0xC4), 2);
  run(0x801E277C, {kOther, kOtherRec + 0xC4});
  // Two removals in all: one from the runner at the end of its conversation, one from this
  // display.
  EXPECT_EQ(f.calls_to(kRemove).size(), 2u);
}

TEST_F(PelvornParts, TauntStartsAndStopsByStage) {
  stubs({0x80206CB0, 0x801C5544, kRemove, 0x803A5F50, 0x801E0F34, 0x80388220});
  answer(0x80206BF0, 7);
  // A draw of 4 gives conversations 12 and 17 below, that is 8 + 4 and 13 + 4, so the two starters
  // use separate ranges.
  answer(kRandi, 4);
  answer(kCreate, kOther);
  f.set_u32(kStageId, 14);
  // With no map object found, the first of the next two queries answers 1 and the second 0.
  answer(kGetMap, 0);
  run(0x801E2CE8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(0x801E2D14);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(0x801E2B80);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(0x801E0F34).at(0).arg(4), 12u);
  run(0x801E2C34);
  EXPECT_EQ(f.calls_to(0x801E0F34).at(1).arg(4), 17u);
  answer(kGetMap, kOther);
  run(0x801E2AF4);
  EXPECT_EQ(f.calls_to(kRemove).size(), 2u);
  run(0x801E2A6C);
  EXPECT_EQ(f.calls_to(kRemove).size(), 3u);
  // On stage 15 the work passes to other functions: the starter hands back the 7 it is given, and
  // the stop goes to 0x80206CB0 without a further removal check.
  f.set_u32(kStageId, 15);
  run(0x801E2C34);
  EXPECT_EQ(f.calls_to(0x80206BF0).at(0).arg(3), 20u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 7u);
  run(0x801E2A6C);
  EXPECT_EQ(f.calls_to(0x80206CB0).at(0).arg(3), 0u);
}

TEST_F(PelvornParts, RunnerPreparationClampsTheConversation) {
  // 0xFFFFFFFB is -5 and must become 0, so the comparison is signed; an unsigned one would send it
  // to 19 like 25. Numbers from 0 to 19 pass unchanged.
  for (const auto& [n, stored] : {std::pair<u32, u32>{0xFFFFFFFB, 0}, {25, 19}, {7, 7}}) {
    run(0x801E0F34, {kGobj, n});
    EXPECT_EQ(word(kRec + 0xC4), stored);
    EXPECT_EQ(word(kRec + 0xC8), 0u);
  }
}

TEST_F(PelvornParts, QueriesOfLinesOffsetBoundAndSurface) {
  answer(0x80056B6C, 4);
  f.set_u32(kStageId, 14);
  run(0x801E2E50, {3});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(0x801E2E50, {0xFFFFFFFF});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  answer(kGetMap, 0);
  run(0x801E2EA0);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.0);
  run(0x801E2FCC);
  // The lowest finite single-precision value: without a map object the bound lies below every
  // finite height.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -3.4028234663852886e38);
  answer(kGetMap, kGobj);
  answer_f1(kScale, 1.0);
  f.set_f32(kRec + 0xD0, -10.0f);
  run(0x801E2EA0);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -10.0);
  run(0x801E2FCC);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -20.0);

  // Writes x and y of the result vector that r5 points to, which puts the part at the origin. The
  // third word is left untouched.
  f.stub(0x8000B1CC, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(0.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(0.0f));
  });
  f.set_u32(kRec + 0x12C, kPart);
  // Only x changes between the two queries: -200 is accepted and 200 refused, so the answer
  // depends on the side of the part.
  f.set_f32(0x80660000, -200.0f);
  f.set_f32(0x80660004, 5.0f);
  run(0x801E2EEC, {0x80660000, 0, kPart});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_f32(0x80660000, 200.0f);
  run(0x801E2EEC, {0x80660000, 0, kPart});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_ship_parts_smoke_test
