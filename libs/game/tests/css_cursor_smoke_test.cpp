// The character select cursor process runs and returns: the display tail of a
// frame whose input is skipped, and a press of A in the back box.
#include <gtest/gtest.h>

#include <bit>

#include "base/payloads.h"
#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::css_cursor_smoke {
namespace {

// kTail lies 0x2008 bytes inside the same process, where the display part makes its calls. It is a
// place to plant calls from, not an entry to run.
constexpr u32 kCursorThink = 0x802602A0, kTail = 0x802622A8;
constexpr u32 kFindJoint = 0x80011E24, kForeachAnim = 0x80364C08, kAnimAll = 0x80370928,
              kSetMtxDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kPanelRefresh = 0x8025DB34, kRandomPick = 0x8025FB50, kGXLink = 0x803909D8, kIconSound = 0x80023870,
              kAnnounce = 0x80168C5C, kEffectSound = 0x800237A8, kCostumeCount = 0x80169238, kRandi = 0x80380580;
constexpr u32 kIcons = 0x803F0B24, kPortStates = 0x803F0DFC, kTokenRecord = 0x80500A00, kLastCursor = 0x80500B00;

// Screen plants pointers to these records, so their addresses are free as long as they do not
// overlap. Four player entries in kRecord end at 0x70 + 4 * 36 = 0x100, before kNamePanel.
constexpr u32 kGObj = 0x80500000, kCursor = 0x80500100, kRootJoint = 0x80500200, kRecord = 0x80500400,
              kNamePanel = 0x80500600, kHandJoint = 0x80500800, kColourJoint = 0x80500900;

// Guest memory for one frame of port 1. A port other than 0 makes a wrong stride show: controllers
// lie 68 bytes apart, port states 36 and port panels 12.
struct Screen {
  testing::PortFixture f;

  explicit Screen(u8 leave_request) {
    f.register_unit("vantor/mn/mncharsel");
    // A callee is listed once for each call: four of kForeachAnim and three of kSetMtxDirtySub,
    // the counts the first test expects.
    plant_calls(f, kTail,
                {kFindJoint, kForeachAnim, kAnimAll, kForeachAnim, kFindJoint, kForeachAnim, kAnimAll, kForeachAnim,
                 kAssert, kSetMtxDirtySub, kAssert, kSetMtxDirtySub, kAssert, kSetMtxDirtySub, kAnimAll});
    // The lookup takes the joint number in r5 and stores the joint through the address in r4.
    // Number 2 is the hand; another number gives the colour joint, so the poses can be told apart.
    f.stub(kFindJoint, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[5] == 2 ? kHandJoint : kColourJoint);
    });
    for (const u32 callee : {kForeachAnim, kAnimAll, kSetMtxDirtySub, kAssert}) f.stub(callee);
    f.set_u32(kGObj + 0x28, kRootJoint);
    f.set_u32(kGObj + 0x2C, kCursor);
    f.set_u8(kCursor + 0x04, 1);
    f.set_f32(kCursor + 0x0C, 12.5f);
    f.set_f32(kCursor + 0x10, 3.0f);
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u8(kRecord + 0x02, 0);
    f.set_u8(0x804D6CF5, 4);
    f.set_u8(0x804D6CF6, leave_request);
    f.set_u32(0x803F0E8C + 12, kNamePanel);  // port 1's name panel
    f.set_f32(0x804DC4A4, -10.0f);           // icon area
    f.set_f32(0x804DC4CC, 10.0f);
    f.set_f32(0x804DC3E4, 0.0f);
    f.set_f32(0x804DC3E0, 8.0f);
    // 2^52 + 2^31 and 2^52, the biases PowerPC code subtracts to turn a signed and an unsigned
    // integer into a double. Frame numbers made from integers depend on them.
    f.set_f64(0x804DC3E8, 4503601774854144.0);
    f.set_f64(0x804DC400, 4503599627370496.0);
    for (const u32 bound : {0x804DC494u, 0x804DC49Cu}) f.set_f32(bound, 100.0f);
    for (const u32 bound : {0x804DC498u, 0x804DC4A0u}) f.set_f32(bound, -100.0f);
  }

  f32 joint_f32(u32 offset) { return std::bit_cast<f32>(rt::read32(f.cpu(), kRootJoint + offset)); }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kCursorThink);
  }
};

TEST(CssCursorSmoke, SkippedInputStillPosesAndPlacesTheCursor) {
  Screen s(1);
  // r14 to r31 must come back unchanged under the PowerPC calling convention; marks in two of them
  // show that the process restores what it saved.
  s.f.cpu().regs.gpr[19] = 0x1919;
  s.f.cpu().regs.gpr[31] = 0x3131;
  s.run();
  rt::Cpu& cpu = s.f.cpu();
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu.regs.gpr[19], 0x1919u);
  EXPECT_EQ(cpu.regs.gpr[31], 0x3131u);
  EXPECT_EQ(rt::read8(cpu, kCursor + 0x05), 2);  // free hand in the icon area
  const auto poses = s.f.calls_to(kForeachAnim);
  ASSERT_EQ(poses.size(), 4u);
  EXPECT_EQ(poses[0].arg(3), kHandJoint);
  EXPECT_EQ(poses[0].farg(1), 2.0);  // the hand state as the frame
  EXPECT_TRUE(poses[0].float_args());
  EXPECT_EQ(poses[2].arg(3), kColourJoint);
  EXPECT_EQ(poses[2].farg(1), 5.0);  // port 1 at rest: 4 * 1 + 1
  // The record's x and y reach the root joint unchanged and z is 0: three coordinates, three dirty
  // calls.
  EXPECT_EQ(s.joint_f32(0x38), 12.5f);
  EXPECT_EQ(s.joint_f32(0x3C), 3.0f);
  EXPECT_EQ(s.joint_f32(0x40), 0.0f);
  EXPECT_EQ(s.f.calls_to(kSetMtxDirtySub).size(), 3u);
  EXPECT_TRUE(s.f.calls_to(kAssert).empty());
  EXPECT_EQ(rt::read16(cpu, kCursor + 0x08), 0);
}

TEST(CssCursorSmoke, APressInTheBackBoxLeavesBackwards) {
  Screen s(0);
  s.f.set_f32(0x804DC4C8, 5.0f);  // back box: right of x 5, above the icon area
  s.f.set_f32(kCursor + 0x10, 20.0f);
  // Controller 1's record starts at 68; its pressed buttons are the word at 8, where 0x100 is A.
  s.f.set_u32(0x804C20BC + 68 + 8, 0x100);
  s.run();
  rt::Cpu& cpu = s.f.cpu();
  EXPECT_EQ(rt::read8(cpu, 0x804D6CF6), 2);
  EXPECT_EQ(rt::read16(cpu, kCursor + 0x08), 1);  // hovering the box
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  const auto poses = s.f.calls_to(kForeachAnim);
  ASSERT_EQ(poses.size(), 4u);
  EXPECT_EQ(poses[0].farg(1), 0.0);  // a free hand above the icon area
  // The test sets no phase for the cycle, so it checks a range, 4 to 7, which takes in the frame 5
  // used at rest.
  EXPECT_GE(poses[2].farg(1), 4.0);  // hovering cycles through 4 * 1 .. 4 * 1 + 3
  EXPECT_LE(poses[2].farg(1), 7.0);
}

TEST(CssCursorSmoke, ALostControllerParksAndHidesTheCursor) {
  Screen s(0);
  constexpr u32 kSetFlagsAll = 0x80371D9C;
  // Screen plants only the display's calls. This path calls from the input part, so its two
  // callees are planted from the process's start.
  plant_calls(s.f, kCursorThink, {kPanelRefresh, kSetFlagsAll});
  for (const u32 callee : {kPanelRefresh, kSetFlagsAll}) s.f.stub(callee);
  s.f.set_u8(0x804C20BC + 68 + 0x41, 0xFF);  // port 1's controller in error
  s.f.set_u8(kPortStates + 36 + 0x0B, 0);     // a human slot with a character
  s.f.set_u8(kPortStates + 36 + 0x0E, 4);
  s.f.set_u8(kPortStates + 36 + 0x13, 1);
  s.f.set_u8(kNamePanel + 0x1A, 2);
  s.f.set_u8(kNamePanel + 0x1B, 1);
  s.f.set_f32(0x804DC478, 10.0f);  // home: 10 * port - 4, y 7
  s.f.set_f32(0x804DC454, 4.0f);
  s.f.set_f32(0x804DC47C, 7.0f);
  s.run();
  rt::Cpu& cpu = s.f.cpu();
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kCursor + 0x0C)), 6.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kCursor + 0x10)), 7.0f);
  // The human slot (0) turns into a computer's (1), in the port state and in the player entry
  // alike.
  EXPECT_EQ(rt::read8(cpu, kPortStates + 36 + 0x0B), 1);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x70 + 36 + 0x01), 1);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x70 + 36 + 0x0A), 120);
  EXPECT_EQ(rt::read8(cpu, kNamePanel + 0x1B), 0);
  EXPECT_EQ(rt::read8(cpu, kNamePanel + 0x1A), 4);
  EXPECT_EQ(rt::read8(cpu, kPortStates + 36 + 0x13), 0);
  EXPECT_EQ(rt::read8(cpu, kCursor + 0x05), 3);
  EXPECT_EQ(s.f.calls_to(kPanelRefresh).at(0).arg(3), 1u);
  const auto hide = s.f.calls_to(kSetFlagsAll).at(0);
  EXPECT_EQ(hide.arg(3), kRootJoint);
  EXPECT_EQ(hide.arg(4), 0x10u);
  EXPECT_TRUE(s.f.calls_to(kForeachAnim).empty());  // the display is skipped
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
}

// Port 1's cursor carrying its own token over icon 0, A pressed this frame.
struct CarriedToken : Screen {
  CarriedToken() : Screen(0) {
    // kRandomPick is stubbed below but not planted here: the plain drop does not call it, and the
    // random costume test plants it itself.
    plant_calls(f, kCursorThink, {kPanelRefresh, kFindJoint, kForeachAnim, kGXLink, kIconSound, kAnnounce, kEffectSound});
    for (const u32 callee : {kPanelRefresh, kRandomPick, kGXLink, kIconSound, kAnnounce, kEffectSound}) f.stub(callee);
    f.set_u8(kCursor + 0x05, 1);
    f.set_u8(kCursor + 0x06, 1);
    f.set_u32(0x804C20BC + 68 + 8, 0x100);
    f.set_u32(0x804A0BD0 + 4, kTokenRecord);
    f.set_u32(kTokenRecord, 0x80500A80);
    // holder is the port plus 1, since 0 means that nobody holds the token: cursor 1 gives 2.
    f.set_u8(kTokenRecord + 0x05, 2);
    f.set_f32(kTokenRecord + 0x08, 4.0f);
    f.set_f32(kTokenRecord + 0x0C, 5.0f);
    // Entry 3 of the cursor table. A drop passes the last cursor's object to kGXLink, so it must
    // exist although port 1 is the one tested.
    f.set_u32(0x804A0BC0 + 12, kLastCursor);
    f.set_u32(kLastCursor, 0x80500B80);
    f.set_f64(0x804DC470, 1.0);
    // The fields are derived from k, so the test can tell which icon was used: icon 0 gives kind
    // 7, joint 30 and sound 0x1200. The random spots need these 25 icons at unlock state 2.
    for (u32 k = 0; k < 25; ++k) {
      const u32 icon = kIcons + 28 * k;
      f.set_u8(icon + 0x01, u8(k + 7));
      f.set_u8(icon + 0x02, 2);
      f.set_u8(icon + 0x04, u8(k + 30));
      f.set_u32(icon + 0x08, 0x1200 + k);
      f.set_f32(icon + 0x0C, 100.0f + k);  // boxes away from the token but icon 0's
      f.set_f32(icon + 0x10, 101.0f + k);
    }
    // Icon 0's box runs from 0 to 10 both ways and holds the token at (4, 5). The upper y comes
    // before the lower in the record.
    f.set_f32(kIcons + 0x0C, 0.0f);
    f.set_f32(kIcons + 0x10, 10.0f);
    f.set_f32(kIcons + 0x14, 10.0f);
    f.set_f32(kIcons + 0x18, 0.0f);
    f.set_u8(kPortStates + 36 + 0x0E, 13);
  }
};

TEST(CssCursorSmoke, ATokenDroppedOnAnIconChoosesItsCharacter) {
  CarriedToken s;
  s.run();
  rt::Cpu& cpu = s.f.cpu();
  EXPECT_EQ(rt::read8(cpu, kPortStates + 36 + 0x0E), 0);  // icon 0 under the token
  EXPECT_EQ(rt::read8(cpu, kPortStates + 36 + 0x09), 1);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x70 + 36), 7);  // entry 1 takes icon 0's kind
  EXPECT_EQ(rt::read8(cpu, kIcons + 0x03), 12);
  EXPECT_EQ(rt::read8(cpu, kTokenRecord + 0x05), 0);
  EXPECT_EQ(rt::read8(cpu, kCursor + 0x05), 2);
  EXPECT_EQ(s.f.calls_to(kPanelRefresh).at(0).arg(3), 1u);
  EXPECT_EQ(s.f.calls_to(kFindJoint).at(0).arg(5), 30u);
  const auto link = s.f.calls_to(kGXLink).at(0);
  EXPECT_EQ(link.arg(3), 0x80500A80u);
  EXPECT_EQ(link.arg(4), 0x80500B80u);
  const auto sound = s.f.calls_to(kIconSound).at(0);
  EXPECT_EQ(sound.arg(3), 0x1200u);
  EXPECT_EQ(sound.arg(6), 138u);
  EXPECT_EQ(s.f.calls_to(kAnnounce).at(0).arg(3), 7u);
  EXPECT_EQ(s.f.calls_to(kEffectSound).at(0).arg(3), 184u);
  EXPECT_EQ(s.f.calls_to(kEffectSound).at(0).arg(4), 127u) << "volume";
  EXPECT_EQ(s.f.calls_to(kEffectSound).at(0).arg(5), 64u) << "pan";
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
}

// The random spots redraw a costume until it is free; with every costume of
// the kind worn by another port the redraw could never end, so it stops with
// a message instead.
TEST(CssCursorSmoke, RandomCostumeWithNoneFreeStopsWithAMessage) {
  CarriedToken s;
  plant_calls(s.f, kCursorThink, {kRandomPick, kCostumeCount, kRandi});
  s.f.stub(kRandomPick, [](rt::Cpu& c) { rt::write8(c, kPortStates + 36 + 0x0E, 0); });
  // With a count of 1 only costume 0 exists, and port 0 wears it on the same icon.
  s.f.stub(kCostumeCount, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  s.f.stub(kRandi);
  for (const u32 bound : {0x804DC4A8u, 0x804DC4B4u}) s.f.set_f32(bound, 10.0f);  // the first spot
  for (const u32 bound : {0x804DC4ACu, 0x804DC4B0u}) s.f.set_f32(bound, 0.0f);
  s.f.set_u8(kPortStates + 0x0B, 0);  // port 0 shows icon 0 in costume 0
  s.f.set_u8(kPortStates + 0x0E, 0);
  s.f.set_u8(kPortStates + 0x0D, 0);
  // The stop arrives as a C++ exception, so a normal return from run is a failure.
  try {
    s.run();
    ADD_FAILURE() << "no stop";
  } catch (const FatalText& stop) {
    EXPECT_EQ(stop.text, "mnCharSel_CursorThink: no free costume among the 1 of fighter kind 7");
  }
  // The check for a free costume comes before the draw, so no random number is asked for.
  EXPECT_TRUE(s.f.calls_to(kRandi).empty());
}

}  // namespace
}  // namespace korv::game::css_cursor_smoke
