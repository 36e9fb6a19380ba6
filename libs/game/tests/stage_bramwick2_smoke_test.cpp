// The bramwick2 stage on the port fixture: the set-up, the controller's
// timers and music check, and a main path of each map object.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_bramwick2_smoke_test {
namespace stage_bramwick2_smoke_test {
namespace {

// Guest memory the tests lay out by hand. A test fills an object's data, the parameters and the
// queue of draws, runs one ported function through the fixture, then reads back the data and the
// recorded calls. The objects are tied together by pointers the fixture's constructor writes, so
// these regions must not overlap.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kOwner = 0x80650000, kOwnerGround = 0x80651000, kNewGObj = 0x80660000, kNewGround = 0x80661000;
constexpr u32 kItem = 0x80670000;
constexpr u32 kParamGlobal = 0x804D6A00, kStageFlags = 0x8049E754, kTable = 0x803E4AB4;
constexpr u32 kCreate = 0x801FCCDC;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kWindStep = 0x800115F4, kMusic = 0x80023F28, kCamFar = 0x800311CC,
              kCamNear = 0x800311DC, kJointOn = 0x80057638, kJointOff = 0x80057BC0, kMatchTimer = 0x8016AF88,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kPart = 0x801C3FA4, kRemove = 0x801C4A08, kSixJoints = 0x801C4E70, kStageMusic = 0x801C5A94,
              kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kCamLeft = 0x80224A54,
              kCamRight = 0x80224A68, kBlastRight = 0x80224B38, kBlastLeft = 0x80224B50, kItemPos = 0x802ECD1C,
              kSpawn = 0x802ECD3C, kRandi = 0x80380580, kAssert = 0x80388220, kDirty = 0x803732E8,
              kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kOsReport = 0x803456A8, kGenerator = 0x801CAE04;

// The same spacing that the kPart stub answers with, so an expectation can name a joint by its
// number.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // Writes branch instructions at five consecutive words from kCreate. A 0 stands for the call
  // through a pointer (0x4E800021, branch to the link register and link); the others are relative
  // branches with link, whose distance is cut to 26 bits. For the first one the distance is
  // -0x3B80C, which gives 0x4BFC47F5.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Reinterprets the bits as a single and widens it, which is exact, so tests can compare with plain
// double literals.
f64 bits_f(u32 bits) {
  f32 v;
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

// The stubs read `draws`, the bounds and `ended` at the time of the call, so a test changes an
// answer by assigning the member, with no need to stub again. The calls are recorded and looked up
// by target address.
struct Bramwick2Smoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f64 cam_left = -100.0, cam_right = 100.0, blast_left = -250.0, blast_right = 250.0;
  u32 ended = 0;

  Bramwick2Smoke() {
    f.register_unit("vantor/gr/grbramwick2");
    // Callees whose calls matter but whose result doesn't. The world position, the match timer and
    // the stage music are not stubbed here: a test that reaches them has to supply its own.
    for (const u32 s : {kWindStep, kMusic, kCamFar, kCamNear, kJointOn, kJointOff, kInitColl, kUpdateColl, kCamLimits,
                        kBlast, kRemove, kSixJoints, kAnimFrom, kAnim, kItemPos, kAssert, kDirty, kGxLink,
                        kSetupProc, kOsReport, kGenerator})
      f.stub(s);
    // Hands out the queued draws in order and 0 once they run out, whatever range was asked for.
    // Tests that care about the range read it from r3 of the recorded call.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Captures the member by reference, not its value, and fills both halves of f1.
    const auto answer = [](f64& v) { return [&v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }; };
    f.stub(kCamLeft, answer(cam_left));
    f.stub(kCamRight, answer(cam_right));
    f.stub(kBlastLeft, answer(blast_left));
    f.stub(kBlastRight, answer(blast_right));
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // 0 makes each creation fail unless a test stubs this again; the failure path then shows as a
    // call to kOsReport.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // A spawn succeeds by default, with kItem as the item.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
    plant_creation_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kOwner + 0x2C, kOwnerGround);
    f.set_u32(kNewGObj + 0x2C, kNewGround);
    f.set_u32(kParamGlobal, kParams);
    for (u32 n = 0; n < 16; ++n) f.set_u32(joint(n) + 0x14, 0x40);  // already dirty: no marking
  }
  // Arguments go to r3 and up in the order given, which suits integers and pointers;
  // floating-point arguments can't be passed this way.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Collects one argument over all recorded calls to a target, in call order. `n` is the register
  // number, so 3 is the first argument.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(Bramwick2Smoke, StageInitKeepsTheBlockCreatesTwoObjectsAndSwitchesJointsOff) {
  f.set_u8(kStageFlags, 0xFB);
  call(0x801FCBC4);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // From 0xFB (1111 1011) to 0xF7 (1111 0111): bit 0x04 is set, bit 0x08 is cleared and the other
  // six stay.
  EXPECT_EQ(byte(kStageFlags), 0xF7);
  // The default stub makes both creations fail, so the reports tell which numbers were asked for:
  // 0, then 2.
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 2}));
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(3), 0x803E4C34u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(4), 0x803E4C58u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 254u);
  // The exact order is checked, and joint 1 is the one below 15 that isn't switched off.
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{0, 12, 13, 14, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2}));
  EXPECT_EQ(f.calls_to(kCamNear).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kCamFar).at(0).farg(1), 4000.0);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(Bramwick2Smoke, CreationFillsTheObjectFromItsEntry) {
  // Overrides the failing default so that creation goes on to fill the object.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // The entry's first word is called as a function, so its address needs a stub.
  f.stub(0x80700000);
  // Entries are 20 bytes long; number 15 starts 300 bytes into the table. The words set below are
  // the function to call, the process and the value kept at +0x1C of the object's data.
  const u32 entry = kTable + 20 * 15;
  f.set_u32(entry + 0x00, 0x80700000);
  f.set_u32(entry + 0x08, 0x80710000);
  f.set_u32(entry + 0x0C, 0x80720000);
  // Anything but 0, to show that creation clears it.
  f.set_u32(kGround + 0x08, 5);
  call(kCreate, {15});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x80720000u);
  EXPECT_EQ(f.calls_to(0x80700000).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), 0x801C5DB0u);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80710000u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);
}

TEST_F(Bramwick2Smoke, ControllerOnInitStartsItsAnimationsArmsTheTimersAndHandsSixJoints) {
  // Four timers, each a base followed by a range, all halfwords. The second range is 0 and the
  // third is negative, the two special inputs of the random helper.
  f.set_u16(kParams + 0x00, 100);
  f.set_u16(kParams + 0x02, 7);
  f.set_u16(kParams + 0x04, u16(-3));
  f.set_u16(kParams + 0x06, 0);
  f.set_u16(kParams + 0x08, 300);
  f.set_u16(kParams + 0x0A, u16(-9));
  f.set_u16(kParams + 0x0C, 40);
  f.set_u16(kParams + 0x0E, 5);
  f.set_u8(kGround + 0xC4, 0x80);
  // Three draws for four timers, since the one with range 0 takes none. The sums are 100 + 4, -3
  // alone, 300 + 2 and 40 + 3.
  draws = {4, 2, 3};
  call(0x801FCE04, {kGObj});
  EXPECT_EQ(args_of(kAnimFrom, 4), (std::vector<u32>{1, 6, 5}));
  EXPECT_EQ(args_of(kAnimFrom, 6), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).farg(2), 1.0);
  // From 0x80 to 0x78: the bit that marks the music as switched is cleared and the four arm bits
  // 0x40, 0x20, 0x10 and 0x08 are set.
  EXPECT_EQ(byte(kGround + 0xC4), 0x78);
  EXPECT_EQ(half(kGround + 0xC6), 104);
  EXPECT_EQ(half(kGround + 0xC8), u16(-3));  // a range of 0 draws nothing
  EXPECT_EQ(half(kGround + 0xCA), 302);      // the negative range goes to TUL_Randi as it is
  EXPECT_EQ(half(kGround + 0xCC), 43);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{7, u32(-9), 5}));
  const auto six = f.calls_to(kSixJoints).at(0);
  EXPECT_EQ((std::vector<u32>{six.arg(3), six.arg(4), six.arg(5), six.arg(6), six.arg(7), six.arg(8)}),
            (std::vector<u32>{joint(9), joint(12), joint(8), joint(11), joint(10), joint(13)}));
}

TEST_F(Bramwick2Smoke, TimersFireOnTheTickThatReadsANegativeCount) {
  // Lets creation succeed for object 3 and fail for any other, so one tick covers both outcomes.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? kNewGObj : 0; });
  f.set_u8(kGround + 0xC4, 0x60);
  f.set_u16(kGround + 0xC6, u16(-1));
  f.set_u16(kGround + 0xC8, u16(-1));
  call(0x801FD0B4, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 0x00);
  // The count is lowered on the firing tick as well, from -1 to -2, and the arm bit is what stops
  // it from firing again.
  EXPECT_EQ(half(kGround + 0xC6), u16(-2));
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{12, 13}));
  EXPECT_EQ(word(kNewGround + 0xCC), kGObj);  // B's creation failed: no owner written anywhere
  f.clear_calls();
  f.set_u8(kGround + 0xC4, 0x10);
  // 0 is not negative yet: this tick lowers it to -1 and keeps the arm bit, and the next one would
  // fire. A count of N therefore fires on tick N + 2.
  f.set_u16(kGround + 0xCA, 0);
  call(0x801FD3CC, {kGObj});
  EXPECT_EQ(half(kGround + 0xCA), u16(-1));
  EXPECT_EQ(byte(kGround + 0xC4), 0x10);
  EXPECT_TRUE(f.calls_to(kOsReport).empty());
}

TEST_F(Bramwick2Smoke, MusicSwitchesOnceAtNineteenOrLess) {
  struct Case {
    u32 has_timer, value, stage_music, switched, music_call;
  };
  // Stage music 41 leads to 42 and 43 to 44, while 7 passes ~0u. A value of ~0u doesn't switch, so
  // the comparison is unsigned. Without a timer the bit is set but no music is called. In
  // `music_call`, 0 means that no call is expected.
  const Case cases[] = {
      {1, 19, 41, 0x80, 42}, {1, 0, 43, 0x80, 44}, {1, 5, 7, 0x80, ~0u},
      {1, 20, 41, 0, 0},     {1, ~0u, 41, 0, 0},   {0, 3, 41, 0x80, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kMatchTimer, [&c](rt::Cpu& cpu) {
      // The value goes out through the pointer in r3 and must be written before r3 takes the
      // result. Without a timer nothing is written.
      if (c.has_timer) rt::write32(cpu, cpu.regs.gpr[3], c.value);
      cpu.regs.gpr[3] = c.has_timer;
    });
    f.stub(kStageMusic, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.stage_music; });
    // The low bit has to survive the switch, hence the expected 0x01 | switched.
    f.set_u8(kGround + 0xC4, 0x01);
    call(0x801FCF2C, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC4), 0x01 | c.switched) << c.value;
    const auto music = f.calls_to(kMusic);
    if (c.music_call == 0)
      EXPECT_TRUE(music.empty()) << c.value;
    else
      EXPECT_EQ(music.at(0).arg(3), c.music_call) << c.value;
  }
  f.clear_calls();
  // The last case left bit 0x80 set, so this call returns before it asks for the timer.
  call(0x801FCF2C, {kGObj});
  EXPECT_TRUE(f.calls_to(kMatchTimer).empty());
}

TEST_F(Bramwick2Smoke, TimedPlatformAddsItsJointAndReArmsItsSlotWhenDone) {
  // Object 4 takes slot 1, which later selects joint 13, the parameters at +0x04 and the owner's
  // timer at +0xC8.
  f.set_u32(kGround + 0x14, 4);
  // A negative delay makes the platform appear on its first frame.
  f.set_u16(kParams + 0x12, u16(-1));
  f.set_u8(kGround + 0xC4, 0x80);
  call(0x801FD198, {kGObj});
  EXPECT_EQ(half(kGround + 0xC8), 1);
  EXPECT_EQ(half(kGround + 0xC6), u16(-1));
  EXPECT_EQ(byte(kGround + 0xC4), 0x00);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), joint(0));
  f.set_u32(kGround + 0xCC, kOwner);
  f.set_u16(kParams + 0x04, 60);
  f.set_u16(kParams + 0x06, 10);
  f.set_u8(kOwnerGround + 0xC4, 0x01);
  f.set_u16(kOwnerGround + 0xC6, 77);
  draws = {6};
  // With the animation already over, a single call switches the joint on, re-arms the owner and
  // removes the object. The owner's timer becomes 60 + 6 = 66 and its flags 0x01 | 0x20; 77 in the
  // other slot has to stay.
  ended = 1;
  call(0x801FD224, {kGObj});
  EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{13}));
  EXPECT_EQ(byte(kGround + 0xC4), 0x80);
  EXPECT_EQ(byte(kOwnerGround + 0xC4), 0x21);
  EXPECT_EQ(half(kOwnerGround + 0xC8), 66);
  EXPECT_EQ(half(kOwnerGround + 0xC6), 77);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
}

TEST_F(Bramwick2Smoke, CreaturePlatformSpawnsAtTheDrawnSideAndFollowsTheCreature) {
  struct Case {
    u32 side;
    f64 facing;
    f64 x, y;
  };
  // Right spawn vector at +0x14, left at +0x20.
  f.set_f32(kParams + 0x14, 10.0f);
  f.set_f32(kParams + 0x18, 20.0f);
  f.set_f32(kParams + 0x1C, 30.0f);
  f.set_f32(kParams + 0x20, 1.5f);
  f.set_f32(kParams + 0x24, 2.5f);
  f.set_f32(kParams + 0x28, 3.5f);
  // Side 0 is the right: x is 10 + 250 = 260, facing -1. Side 1 is the left: 1.5 - 250 = -248.5,
  // facing 1. Only x takes the blast-zone offset, y stays that of the vector.
  for (const Case& c : {Case{0, -1.0, 260.0, 20.0}, Case{1, 1.0, -248.5, 2.5}}) {
    f.clear_calls();
    draws = {c.side};
    call(0x801FD4F0, {kGObj});
    EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{14}));
    EXPECT_EQ(f.calls_to(c.side ? kBlastLeft : kBlastRight).size(), 1u);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).farg(1), c.facing);
    EXPECT_EQ(bits_f(word(joint(0) + 0x38)), c.x);
    EXPECT_EQ(bits_f(word(joint(0) + 0x3C)), c.y);
    // The item is kept in the object's data, and the frame function below reads it back to ask for
    // the position.
    EXPECT_EQ(word(kGround + 0xC4), kItem);
  }
  // Answers the position (1, 2, 3) as raw single bits. The joint takes it over with the parameter
  // at +0x2C added to y: 2 + 0.75 = 2.75.
  f.stub(kItemPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4] + 0, 0x3F800000);
    rt::write32(c, c.regs.gpr[4] + 4, 0x40000000);
    rt::write32(c, c.regs.gpr[4] + 8, 0x40400000);
  });
  f.set_f32(kParams + 0x2C, 0.75f);
  call(0x801FD654, {kGObj});
  EXPECT_EQ(f.calls_to(kItemPos).at(0).arg(3), kItem);
  EXPECT_EQ(word(joint(0) + 0x38), 0x3F800000u);
  EXPECT_EQ(bits_f(word(joint(0) + 0x3C)), 2.75);
  EXPECT_EQ(f.calls_to(kUpdateColl).back().arg(3), kGObj);
}

TEST_F(Bramwick2Smoke, CreatureGoneReArmsTheControllerAndCollisionOffIsJoint14) {
  // This object keeps its owner at +0xC8. Its end re-arms the third timer: bit 0x10 and the count
  // at +0xCA.
  f.set_u32(kGround + 0xC8, kOwner);
  f.set_u16(kParams + 0x08, 500);
  f.set_u16(kParams + 0x0A, 0);
  call(0x801FD448, {kGObj});
  EXPECT_EQ(byte(kOwnerGround + 0xC4), 0x10);
  EXPECT_EQ(half(kOwnerGround + 0xCA), 500);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // An arbitrary argument, to show that the joint doesn't depend on it.
  call(0x801FD4CC, {0x12345678});
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{14}));
}

TEST_F(Bramwick2Smoke, WandererSetUpEntersFromTheDrawnSide) {
  f.set_f32(kParams + 0x30, 5.0f);
  f.set_f32(kParams + 0x34, 6.0f);
  f.set_f32(kParams + 0x38, 7.0f);
  f.set_u32(kGround + 0x14, 1);
  // 0xA5 becomes 0x55: bits 0x80 and 0x20 are cleared, 0x40 and 0x10 are set, and the low four
  // bits are kept.
  f.set_u8(kGround + 0xC8, 0xA5);
  f.set_u16(kGround + 0xCA, 9);
  // A draw of 0 is the right side, so x starts at 5 + 250 = 255. The same value goes to the stored
  // base and to the joint.
  draws = {0};
  call(0x801FDE8C, {kGObj});
  EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{0}));
  EXPECT_EQ(byte(kGround + 0xC8), 0x55);  // entering, anim_select 1, despawn_ok and exiting clear
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 1u);
  EXPECT_EQ(half(kGround + 0xCA), 0);
  EXPECT_EQ(bits_f(word(kGround + 0xD8)), 255.0);
  EXPECT_EQ(word(joint(0) + 0x38), word(kGround + 0xD8));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 1u);
}

TEST_F(Bramwick2Smoke, WandererCopiesTheStepWhileTheCycleRuns) {
  f.set_f32(joint(1) + 0x38, 4.0f);
  f.set_f32(joint(1) + 0x3C, -1.0f);
  f.set_f32(joint(1) + 0x40, 0.5f);
  ended = 0;
  // While the animation runs, joint 1's position is copied to +0xCC as the step; the animation is
  // not started again.
  call(0x801FD9EC, {kGObj});
  EXPECT_EQ(bits_f(word(kGround + 0xCC)), 4.0);
  EXPECT_EQ(bits_f(word(kGround + 0xD4)), 0.5);
  EXPECT_TRUE(f.calls_to(kAnim).empty());
}

TEST_F(Bramwick2Smoke, WandererDecisionsAtACycleEnd) {
  struct Case {
    u8 flags;
    u16 count;
    f32 base_x;
    u32 draw;
    u8 flags_after;
    u16 count_after;
    u32 draws_made;
  };
  // The weights: keep is 3 and flip is 2, so the draw is asked for with 5, and 0 to 2 keep the
  // selection while 3 and 4 flip it.
  f.set_u16(kParams + 0x48, 3);
  f.set_u16(kParams + 0x4A, 2);
  const Case cases[] = {
      {0x40, 4, 200.0f, 0, 0x40, 4, 0},   // entering, the step ends outside: nothing decided, no count
      {0x40, 4, 0.0f, 0, 0x00, 4, 0},     // entering ends inside the bounds
      {0x00, 1, 0.0f, 0, 0x10, 2, 0},     // the first cycles flip
      {0x10, 2, 150.0f, 0, 0xA0, 3, 0},   // a step out to the right: exiting, select 0, despawn
      {0x00, 2, -150.0f, 0, 0xB0, 3, 0},  // to the left: select 1
      {0x00, 2, 0.0f, 3, 0x10, 3, 1},     // the draw reaches the keep weight: flip
      {0x00, 2, 0.0f, 2, 0x00, 3, 1},     // below it: keep
      {0x20, 7, 0.0f, 0, 0x20, 8, 0},     // exiting: only the count
  };
  // The decisions look at where the step ends, base plus 10: a base of 200 ends at 210, outside
  // the bound of 100, and -150 ends at -140, past the left one.
  f.set_f32(kGround + 0xCC, 10.0f);
  ended = 1;
  for (const Case& c : cases) {
    f.clear_calls();
    // Set anew for each case, because a case that makes no draw leaves its value in the queue.
    draws = {c.draw};
    f.set_u8(kGround + 0xC8, c.flags);
    f.set_u16(kGround + 0xCA, c.count);
    f.set_f32(kGround + 0xD8, c.base_x);
    call(0x801FD9EC, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC8), c.flags_after) << int(c.flags) << " " << c.base_x;
    EXPECT_EQ(half(kGround + 0xCA), c.count_after) << int(c.flags) << " " << c.base_x;
    // The animation started is the one selected after the decision, so the flags must be settled
    // before the call.
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), u32((c.flags_after >> 4) & 1));
    EXPECT_EQ(bits_f(word(joint(0) + 0x38)), f64(c.base_x) + 10.0);
    // The end of this step becomes the base of the next, so the movement adds up from cycle to
    // cycle.
    EXPECT_EQ(word(kGround + 0xD8), word(joint(0) + 0x38));
    EXPECT_EQ(f.calls_to(kRandi).size(), c.draws_made);
    if (c.draws_made) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
    }
  }
}

TEST_F(Bramwick2Smoke, WandererBeyondABlastZoneGoesOnlyOnceItsExitIsDecided) {
  f.set_u32(kGround + 0xC4, kOwner);
  f.set_u16(kParams + 0x0C, 30);
  f.set_u16(kParams + 0x0E, 4);
  // 0x43C80000 is 400.0, well past the right blast zone at 250; only x is written.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], 0x43C80000); });  // x = 400
  // Exiting alone (0x20) isn't enough. Bit 0x80 in the second call is the one difference that lets
  // the object go, and the owner's fourth timer is then set to 30 + 1.
  f.set_u8(kGround + 0xC8, 0x20);
  call(0x801FDED8, {kGObj});
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  f.set_u8(kGround + 0xC8, 0xA0);
  draws = {1};
  call(0x801FDED8, {kGObj});
  EXPECT_EQ(byte(kOwnerGround + 0xC4), 0x08);
  EXPECT_EQ(half(kOwnerGround + 0xCC), 31);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
}

TEST_F(Bramwick2Smoke, RandomOrZero) {
  call(0x801FDFB4, {0});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  draws = {8};
  // A negative range is not treated like 0: it is passed on unchanged and the draw is returned as
  // it comes.
  call(0x801FDFB4, {u32(-5)});
  EXPECT_EQ(r3(), 8u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), u32(-5));
}

TEST_F(Bramwick2Smoke, TrivialFunctions) {
  for (const u32 a : {0x801FCCD4u, 0x801FCDF4u, 0x801FCF24u, 0x801FD21Cu, 0x801FD64Cu, 0x801FDED0u, 0x801FDFE8u}) {
    // The 9 makes a function that leaves r3 untouched fail the check for 0.
    call(a, {9});
    EXPECT_EQ(r3(), 0u);
  }
  call(0x801FDFF0, {9});
  EXPECT_EQ(r3(), 1u);
  call(0x801FCCB0);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
  f.set_u32(kGround + 0x14, 6);
  call(0x801FCDC8, {kGObj});
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 6u);
}

}  // namespace
}  // namespace stage_bramwick2_smoke_test
}  // namespace korv::game::stage_bramwick2_smoke_test
