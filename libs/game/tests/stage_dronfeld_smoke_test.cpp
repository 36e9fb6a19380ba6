// The dronfeld stage on the port fixture: the set-up, the director's waits
// and events, the panel's displays, the walker's walk and hazard, the
// dropper and the idle kind.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_smoke_test {
namespace stage_dronfeld_smoke_test {
namespace {

// Callees.
constexpr u32 kWind = 0x800115F4, kFar = 0x800311CC, kNear = 0x800311DC, kLines = 0x80051EC8, kJointPass = 0x80058560,
              kDefer = 0x801C10B8, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kBottom = 0x801C3990, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kParam = 0x801C49F8,
              kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kMaterial = 0x801C8858, kHazard = 0x801CA0F8,
              kRelease = 0x801CA1C0, kTopOffset = 0x80224B68, kBottomOffset = 0x80224B80, kTool = 0x802EEFA8,
              kNoAnims = 0x8036F6B4, kHide = 0x80371D9C, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220,
              kDirty = 0x803732E8;

// The unit's functions.
constexpr u32 kSetUp = 0x80216E78, kCreate = 0x80216F48, kDirectorInit = 0x8021707C, kDirectorFrame = 0x802171D4,
              kPanelInit = 0x80217450, kPanelFrame = 0x802174EC, kWalkerInit = 0x80217648, kWalkerFrame = 0x802176BC,
              kIdleFrame = 0x80217D30, kDropperInit = 0x80217E90, kDropperFrame = 0x80217EF0, kWaiting = 0x80218060,
              kHeld = 0x802181B4;

constexpr u32 kParams = 0x80640000, kTable = 0x803E7A68, kStart = 0x803B8430;

// Map objects by index: GObj, record, joint.
constexpr u32 gobj(u32 i) { return 0x80600000 + 0x1000 * i; }
// Each object owns a block of 0x1000 bytes, with the record at +0x400 and the joint at +0x800, so
// neighbours cannot overlap.
constexpr u32 rec(u32 i) { return gobj(i) + 0x400; }
constexpr u32 joint(u32 i) { return gobj(i) + 0x800; }

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }

// The stubs read draws, ended, found, line and randf at the moment of the call, so a test can
// change an answer between two frames.
struct DronfeldSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  u32 ended = 0, found = 1, line = 7;
  f32 randf = 0.5f;

  DronfeldSmoke() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kWind, kFar, kNear, kJointPass, kDefer, kInitColl, kUpdateColl, kBottom, kCamLimits, kBlast,
                        kAnim, kMaterial, kRelease, kNoAnims, kHide, kAssert, kDirty})
      f.stub(s);
    // Draws are used up from the front, and an empty list answers 0 without complaint. A test that
    // cares how many draws are made has to look at the recorded calls as well.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // The index in r3 selects the object. The tests use 2 for the director, 3 for the walker, 4
    // for the idle kind, 5 for the panel and 8 for the dropper.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kLines, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], line);
      c.regs.gpr[3] = found;
    });
    f.stub(kHazard, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80650000; });
    // Every dropped item is object 12, so two drops write to the same record.
    f.stub(kTool, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(12); });
    f.stub(kTopOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {205.0, 205.0}; });
    f.stub(kBottomOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    // Thirteen objects, so that index 12, the item, gets its links too.
    for (u32 i = 0; i < 13; ++i) {
      f.set_u32(gobj(i) + 0x2C, rec(i));
      f.set_u32(gobj(i) + 0x28, joint(i));
      f.set_u32(rec(i) + 0x14, i);
    }
    f.set_u32(0x804D6AB0, kParams);
    f.set_f32(kStart + 0, 11.0f);
    f.set_f32(kStart + 4, 100.0f);
    f.set_f32(kStart + 8, -3.0f);
    // Table rows 0..7: column 0 = 10 * row, columns 1..4 = 10 * row + column,
    // with row 1 having only column 3 and row 4 no column 1.
    for (u32 r = 0; r < 8; ++r)
      for (u32 c = 0; c < 5; ++c) f.set_u16(kTable + 10 * r + 2 * c, u16(10 * r + c));
    for (const u32 c : {1u, 2u, 4u}) f.set_u16(kTable + 10 * 1 + 2 * c, 0xFFFF);
    f.set_u16(kTable + 10 * 4 + 2, 0xFFFF);
  }
  // Arguments go into r3 upwards; registers that are not listed keep what the last call left in
  // them.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  void param(u32 off, u32 v) { f.set_u32(kParams + off, v); }
  // Here n is the register number, not the position: 3 stands for r3, the first argument.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(DronfeldSmoke, SetUpMakesEightObjectsThenTheFirstWaitingDisplay) {
  f.stub(kCreate);
  f.stub(kWaiting);
  // Set-up has to clear bit 0x08 and set 0x04, so the byte goes from 0x08 to 0x04.
  f.set_u8(0x8049E754, 0x08);
  call(kSetUp);
  EXPECT_EQ(word(0x804D6AB0), kParams);
  EXPECT_EQ(byte(0x8049E754), 0x04);
  // Index 7 is skipped, and 8, the dropper, still follows.
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(args_of(kWaiting, 3), (std::vector<u32>{1}));
  // The first waiting display looks up the panel, so it may only come after the last object has
  // been made. The positions in the call list prove that order.
  const auto& calls = f.calls();
  u32 last_create = 0, waiting = 0;
  for (u32 i = 0; i < calls.size(); ++i) {
    if (calls[i].target == kCreate) last_create = i;
    if (calls[i].target == kWaiting) waiting = i;
  }
  EXPECT_GT(waiting, last_create);
  EXPECT_EQ(f.calls_to(kNear).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kFar).at(0).farg(1), 1000.0);
  // The stub answers -100 and the code takes 50 off it.
  EXPECT_EQ(f.calls_to(kBottom).at(0).farg(1), -150.0);
}

TEST_F(DronfeldSmoke, DirectorWaitsThenAlternatesItsEvents) {
  param(0x00, 5);
  param(0x04, 2);  // wait between 2 and 5
  f.stub(kHeld);
  f.stub(kWaiting);
  // The bounds 5 and 2 give a draw over 3, and the answer 1 makes the wait 2 + 1 = 3.
  draws = {1};
  call(kDirectorInit, {gobj(2)});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3}));
  EXPECT_EQ(half(rec(2) + 0xC8), 3u);
  EXPECT_EQ((std::vector<u8>{byte(rec(2) + 0xC4), byte(rec(2) + 0xC6), byte(rec(2) + 0xC7)}),
            (std::vector<u8>{1, 0, 1}));
  EXPECT_EQ(single(joint(2) + 0x40), 1.0f);
  // The callback is only handed over, since the stub never runs it. The test therefore calls
  // 0x8021706C itself below to end the dormant phase.
  EXPECT_EQ(args_of(kDefer, 4), (std::vector<u32>{0x8021706C}));

  call(kDirectorFrame, {gobj(2)});  // dormant: nothing counted
  EXPECT_EQ(half(rec(2) + 0xC8), 3u);
  call(0x8021706C, {gobj(2)});
  EXPECT_EQ(byte(rec(2) + 0xC4), 0);
  // Two frames take the wait from 3 to 1 without an event; the third one, after the draw is set,
  // brings it to 0.
  call(kDirectorFrame, {gobj(2)});
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(byte(rec(8) + 0xC4), 0);
  draws = {1};  // event 4, the walker
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(byte(rec(2) + 0xC5), 4);
  EXPECT_EQ(byte(rec(2) + 0xC7), 0);
  EXPECT_EQ(byte(rec(3) + 0xC4), 1);
  EXPECT_EQ(f.calls_to(kHeld).size(), 1u);

  // The walker hands back: a waiting display and a new wait on the next frame.
  f.set_u8(rec(2) + 0xC7, 1);
  // The draw 0 gives the lower bound, so the new wait is 2.
  draws = {0};
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(args_of(kWaiting, 3), (std::vector<u32>{0}));
  EXPECT_EQ(half(rec(2) + 0xC8), 2u);
  call(kDirectorFrame, {gobj(2)});
  // The first frame above took the wait from 2 to 1, so this one draws: 1 and 1 both give event 4,
  // the last one, and 0 gives event 3.
  draws = {1, 1, 0};  // event 4 again is drawn again: the dropper comes
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(byte(rec(2) + 0xC5), 3);
  EXPECT_EQ(byte(rec(2) + 0xC6), 4);
  EXPECT_EQ(byte(rec(8) + 0xC4), 1);
  EXPECT_EQ(f.calls_to(kHeld).back().arg(3), gobj(8));
}

TEST_F(DronfeldSmoke, PanelSwitchesColumnsAndHoldsColumnZeroDuringEvents) {
  param(0x08, 4);
  param(0x0C, 4);  // equal bounds: no draw for the period
  call(kPanelInit, {gobj(5)});
  EXPECT_EQ(byte(rec(5) + 0xC6), 0xFF);
  // Rows run from 0 to 7, so 8 means that no row is chosen yet.
  EXPECT_EQ(byte(rec(5) + 0xC7), 8);
  call(kWaiting, {1});
  EXPECT_EQ(byte(rec(5) + 0xC5), 21);  // row 2, column 1
  EXPECT_EQ(half(rec(5) + 0xCC), 4u);
  call(kPanelFrame, {gobj(5)});  // dormant: the pass still runs for the new id
  EXPECT_EQ(f.calls_to(kJointPass).size(), 1u);
  EXPECT_EQ(half(rec(5) + 0xCC), 4u);
  f.set_u8(rec(5) + 0xC4, 0);
  // With the counter at 0 the next frame only takes it to -1 and draws nothing; the switch comes
  // on the frame after that.
  f.set_u16(rec(5) + 0xCC, 0);
  call(kPanelFrame, {gobj(5)});
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  draws = {0, 2};  // column 1 again is refused, then column 3
  call(kPanelFrame, {gobj(5)});
  EXPECT_EQ(byte(rec(5) + 0xC9), 3);
  EXPECT_EQ(byte(rec(5) + 0xCA), 1);
  EXPECT_EQ(byte(rec(5) + 0xC5), 23);
  // The frame that only counted added no pass, since the id was still 21; the change to 23 brought
  // the second one.
  EXPECT_EQ(f.calls_to(kJointPass).size(), 2u);

  draws = {4, 1, 0, 1};  // row 4 has no column 1, row 1 neither; row 0, column 2
  call(kWaiting, {0});
  EXPECT_EQ(byte(rec(5) + 0xC7), 0);
  EXPECT_EQ(byte(rec(5) + 0xC9), 2);
  EXPECT_EQ(byte(rec(5) + 0xC5), 2);
  // The held display takes column 0 of the drawn row, so row 6 gives the id 60.
  draws = {6};
  call(kHeld, {0});
  EXPECT_EQ((std::vector<u8>{byte(rec(5) + 0xC7), byte(rec(5) + 0xC9), byte(rec(5) + 0xC5)}),
            (std::vector<u8>{6, 0, 60}));
}

TEST_F(DronfeldSmoke, WalkerEntersStepsAcrossAndLeavesAHazard) {
  param(0x20, 6);                     // entry time
  f.set_f32(kParams + 0x24, -50.0f);  // start x for +1
  f.set_f32(kParams + 0x28, 50.0f);   // start x for -1
  param(0x2C, 2);                     // frames per step
  param(0x30, 3);                     // steps: 3 ..
  param(0x34, 3);                     // .. exactly
  f.set_f32(kParams + 0x38, 10.0f);   // step length
  param(0x3C, 4);                     // hazard time
  call(kWalkerInit, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 0xFFFFFFFFu);
  f.set_u8(rec(3) + 0xC4, 1);
  draws = {1};  // direction +1
  call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(single(rec(3) + 0xC8), 1.0f);
  EXPECT_EQ(single(joint(3) + 0x38), -50.0f);
  EXPECT_EQ(single(joint(3) + 0x3C), 100.0f);
  EXPECT_EQ(word(rec(3) + 0xD0), 0u);
  EXPECT_EQ(word(rec(3) + 0xD4), 2u);  // half the entry time, less this frame
  EXPECT_EQ(f.calls_to(kAnim).size(), 1u);
  // Two more frames use up the entry counter, and the walker goes on to its steps with 3 steps of
  // 2 frames, a counter of 6.
  call(kWalkerFrame, {gobj(3)});
  call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 1u);
  EXPECT_EQ(word(rec(3) + 0xD4), 6u);
  // The single draw over 2 was the one for the direction; equal step bounds leave nothing to draw.
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{2}));  // no draw for the steps
  // Six frames at 2 per step make three steps, so x goes from -50 by 30 to -20.
  for (u32 i = 0; i < 6; ++i) call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(single(joint(3) + 0x38), -20.0f);  // three steps of 10
  EXPECT_EQ(word(rec(3) + 0xD0), 2u);
  // The animation has not ended yet, so the walker stays in state 2.
  call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 2u);
  ended = 1;
  f.set_u8(rec(2) + 0xC7, 0);
  call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 3u);
  const auto lines = f.calls_to(kLines).at(0);
  // The walker stands at x -20 and y 100: -20 + 36 = 16, and the heights 78 and 68 lie 22 and 32
  // below it.
  EXPECT_EQ(lines.farg(1), 16.0);  // 36 ahead
  EXPECT_EQ(lines.farg(2), 78.0);
  EXPECT_EQ(lines.farg(4), 68.0);
  const auto hazard = f.calls_to(kHazard).at(0);
  // The hazard gets the line id that the query stub wrote, 7, and the hazard time from the
  // parameters, 4.
  EXPECT_EQ((std::vector<u32>{hazard.arg(3), hazard.arg(5), hazard.arg(6)}), (std::vector<u32>{17, 7, 4}));
  EXPECT_EQ(hazard.farg(1), 22.0);
  EXPECT_EQ(word(rec(3) + 0xCC), 0x80650000u);
  EXPECT_EQ(byte(rec(2) + 0xC7), 1);
  for (u32 i = 0; i < 3; ++i) call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 4u);
  call(kWalkerFrame, {gobj(3)});
  EXPECT_EQ(word(rec(3) + 0xD0), 0xFFFFFFFFu);
  // The walker forgets the hazard when its time is over and does not release it, as the empty call
  // list below shows.
  EXPECT_EQ(word(rec(3) + 0xCC), 0u);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  // One call for each frame run so far: 1 + 2 + 6 + 1 + 1 + 3 + 1 = 15.
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 15u);
}

TEST_F(DronfeldSmoke, DropperSpawnsEveryPeriodThenReleasesTheDirector) {
  param(0x10, 4);  // dropping time
  param(0x14, 2);  // period
  param(0x18, 100);
  param(0x1C, 0xFFFFFF9C);  // -100: x from -100 towards 100
  call(kDropperInit, {gobj(8)});
  f.set_u8(rec(8) + 0xC4, 1);
  f.set_u8(rec(2) + 0xC7, 0);
  // Each item uses two draws, first its kind and then its side, where 0 gives -1.0 and 1 gives
  // 1.0. So 3, 0 makes the first item and 1, 1 the second.
  draws = {3, 0, 1, 1};
  // Four frames use up the dropping time of 4, and a period of 2 makes that two items.
  for (u32 i = 0; i < 4; ++i) call(kDropperFrame, {gobj(8)});
  const auto tools = f.calls_to(kTool);
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ((std::vector<u32>{tools[0].arg(4), tools[1].arg(4)}), (std::vector<u32>{3, 1}));
  EXPECT_EQ((std::vector<f64>{tools[0].farg(1), tools[1].farg(1)}), (std::vector<f64>{-1.0, 1.0}));
  EXPECT_EQ(single(tools[0].arg(3)), 0.0f);  // halfway from -100 to 100
  // The top offset of 205 less 5.
  EXPECT_EQ(single(tools[0].arg(3) + 4), 200.0f);
  EXPECT_EQ(word(rec(12) + 0x3C4), 50u);
  EXPECT_EQ(byte(rec(2) + 0xC7), 1);
  // The dropper, unlike the walker and the idle kind, makes no collision update.
  EXPECT_TRUE(f.calls_to(kUpdateColl).empty());
}

// The idle kind has no event of its own: in one frame it clears its request and sets the
// director's waiting byte, so the director can go on to its next wait.
TEST_F(DronfeldSmoke, IdleKindHandsBackAtOnce) {
  f.set_u8(rec(2) + 0xC7, 0);
  f.set_u8(rec(4) + 0xC4, 1);
  call(kIdleFrame, {gobj(4)});
  EXPECT_EQ(byte(rec(2) + 0xC7), 1);
  EXPECT_EQ(byte(rec(4) + 0xC4), 0);
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{gobj(4)}));
}

}  // namespace
}  // namespace stage_dronfeld_smoke_test
}  // namespace korv::game::stage_dronfeld_smoke_test
