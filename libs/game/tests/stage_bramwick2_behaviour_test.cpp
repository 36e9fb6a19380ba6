// The bramwick2 stage on the port fixture: the order of the set-up's calls
// and stores, the controller's timers at the edges of their halfwords and
// their call sites, the timed platforms' slots, the creature platform's joint
// step and the wanderer's flags, draws and call sites.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_bramwick2_behaviour_test {
namespace stage_bramwick2_behaviour_test {
namespace {

// Each object address is paired with its own data block: the constructor stores kGround at kGObj +
// 0x2C, kOwnerGround at kOwner + 0x2C and kNewGround at kNewGObj + 0x2C. The blocks are at least
// 0x1000 apart, so a store's address tells which one it hit, and stores_in can cut them out by
// that window.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kOwner = 0x80650000, kOwnerGround = 0x80651000, kNewGObj = 0x80660000, kNewGround = 0x80661000;
constexpr u32 kItem = 0x80670000;
// kParamGlobal is the word that holds the parameter block's address, not the block itself. kTable
// is an array of 20-byte entries indexed by the creation argument.
constexpr u32 kParamGlobal = 0x804D6A00, kStageFlags = 0x8049E754, kTable = 0x803E4AB4;

// The unit's functions.
constexpr u32 kStageInit = 0x801FCBC4, kCreate = 0x801FCCDC, kCtrlInit = 0x801FCE04, kMusicCheck = 0x801FCF2C,
              kCtrlFrame = 0x801FCFCC, kArmPlatforms = 0x801FD018, kTickPlatforms = 0x801FD0B4,
              kPlatformInit = 0x801FD198, kPlatformFrame = 0x801FD224, kTickCreature = 0x801FD3CC,
              kCreatureGone = 0x801FD448, kCreatureInit = 0x801FD4F0, kCreatureFrame = 0x801FD654,
              kTickWanderer = 0x801FD7A8, kWandererSetUp = 0x801FD824, kWandererMove = 0x801FD9EC,
              kWandererFrame = 0x801FDED8, kRandomOrZero = 0x801FDFB4;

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

// The assertion tests compare these with the first and third arguments of the assert call; the
// second is the line number that AssertStop carries.
constexpr u32 kJointFile = 0x804D4760, kJointText = 0x804D4768, kVectorText = 0x803E4C68;

// Joints lie 0x100 apart and the kPart stub answers joint(index), so an address seen later tells
// which part was asked for: joint(12) is 0x80620C00.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// What the test's __assert does: the guest's never returns.
struct AssertStop {
  // Copied from the second argument of the assert call, so a test can tell which assertion stopped
  // the run.
  u32 line;
};

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on, so the k-th call of a target returns to the
// k-th planted one; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  // The word at the function's start is left alone; planting begins one word later.
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // A bl holds the distance from itself to its target in the masked bits, with the lowest bit
    // asking for the return address to be kept. A call planted at 0x801FCCE0 to 0x801C14D0 spans
    // -0x3B810, which masks to 0x03FC47F0 and gives 0x4BFC47F1. The other word is blrl, a call
    // through the link register.
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
// The offset from the function of the return address of the n-th planted call.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

// The stubs installed by the constructor answer from the members below at the moment they are
// called, so a test sets a member before the guest call and need not replace the stub. Tests that
// must look at memory during a call install their own stub over the shared one.
struct Bramwick2Behaviour : ::testing::Test {
  testing::PortFixture f;
  // Answers for kRandi, used up from the front, one per call. Once the list is empty a draw gives
  // 0, so a test that leaves it empty gets a steady 0.
  std::vector<u32> draws;
  // The default limits are 100 to either side for the camera and 250 for the blast zones. Stubs
  // hold references to these, so a value changed in a test body takes effect.
  f64 cam_left = -100.0, cam_right = 100.0, blast_left = -250.0, blast_right = 250.0;
  u32 ended = 0;
  // The object that creation receives. The default 0 makes each creation fail unless the test sets
  // it.
  u32 stage_gobj = 0;
  f32 world_x = 0.0f;

  Bramwick2Behaviour() {
    f.register_unit("vantor/gr/grbramwick2");
    for (const u32 s : {kWindStep, kMusic, kCamFar, kCamNear, kJointOn, kJointOff, kInitColl, kUpdateColl, kCamLimits,
                        kBlast, kRemove, kSixJoints, kAnimFrom, kAnim, kItemPos, kDirty, kGxLink, kSetupProc,
                        kOsReport, kGenerator})
      f.stub(s);
    // Throwing unwinds out of the guest call, so code after the assertion does not run, just as
    // when the real one never returns. A test that expects this must wrap its call in a try block.
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    // The range in r3 is ignored; the call record keeps it for the test to check. This lets a test
    // hand back values outside the range, such as a negative draw.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // The value goes into both halves of the paired register. The lambda captures the member
    // itself, not a copy, which is what keeps later changes visible.
    const auto answer = [](f64& v) { return [&v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }; };
    f.stub(kCamLeft, answer(cam_left));
    f.stub(kCamRight, answer(cam_right));
    f.stub(kBlastLeft, answer(blast_left));
    f.stub(kBlastRight, answer(blast_right));
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_gobj; });
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
    // Writes the position through the pointer in r5, with the chosen x and with y and z fixed at
    // 1.0.
    f.stub(kWorldPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(world_x));
      rt::write32(c, c.regs.gpr[5] + 4, 0x3F800000);
      rt::write32(c, c.regs.gpr[5] + 8, 0x3F800000);
    });
    // Creation is reached through the stage set-up and the timer ticks as well as directly, so its
    // call sites are planted here for every test.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kOwner + 0x2C, kOwnerGround);
    f.set_u32(kNewGObj + 0x2C, kNewGround);
    f.set_u32(kParamGlobal, kParams);
    for (u32 n = 0; n < 16; ++n) f.set_u32(joint(n) + 0x14, 0x40);  // already dirty: no marking
  }
  // Arguments go into the general registers from r3 upwards and registers not named keep their old
  // contents. The result is the log of memory stores; the guest's return value stays in r3 and is
  // read with r3().
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // n is a register number, not a position: 3 is the first argument. The result has one entry per
  // recorded call in call order, counting from the last clear_calls.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Keeps the relative order of calls to different targets, which calls_to cannot show, and drops
  // the rest. Name each target once, since a repeated one would be counted twice.
  std::vector<u32> targets_among(std::initializer_list<u32> wanted) {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 w : wanted)
        if (c.target == w) out.push_back(c.target);
    return out;
  }
};

// The stores of a log that land in [lo, lo + 0x1000).
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo) {
  mem::WriteLog kept;
  for (const auto& e : log)
    if (e.addr >= lo && e.addr < lo + 0x1000) kept.push_back(e);
  return testing::store_texts(kept);
}

TEST_F(Bramwick2Behaviour, StageInitKeepsTheBlockBeforeAnythingAndChangesOnlyTwoFlagBits) {
  plant_calls(f, kStageInit, {kParam, kCreate, kCreate, kJointOff, kJointOff, kJointOff, kJointOff, kJointOff,
                              kJointOff, kJointOff, kJointOff, kJointOff, kJointOff, kJointOff, kJointOff, kJointOff,
                              kJointOff, kCamLimits, kBlast, kCamNear, kCamFar});
  struct Case {
    u8 before, after;
  };
  // Bit 0x04 ends up set and bit 0x08 clear while the other six keep their value: 0xF3 gains 0x04
  // and becomes 0xF7, and 0x08 loses its own bit and gains 0x04.
  for (const Case& c : {Case{0x00, 0x04}, Case{0xFF, 0xF7}, Case{0x08, 0x04}, Case{0xF3, 0xF7}}) {
    f.clear_calls();
    // Cleared so that the address which creation sees must come from this run's own store and not
    // from the constructor's.
    f.set_u32(kParamGlobal, 0);
    f.set_u8(kStageFlags, c.before);
    u32 seen_by_creation = 0;
    // Looks at the global from inside the first nested creations, which proves the block was kept
    // before them. Answering 0 makes creation fail, so no created object's stores mix into the
    // log.
    f.stub(kStageGObj, [&seen_by_creation](rt::Cpu& cpu) {
      seen_by_creation = rt::read32(cpu, kParamGlobal);
      cpu.regs.gpr[3] = 0;
    });
    const auto log = call(kStageInit);
    EXPECT_EQ(byte(kStageFlags), c.after) << int(c.before);
    EXPECT_EQ(seen_by_creation, kParams);
    ASSERT_FALSE(log.empty());
    std::vector<std::string> outside_stack;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("81", 0) != 0) outside_stack.push_back(s);
    EXPECT_EQ(outside_stack.at(0), "804D6A00: 80640000");
  }
  // The calls are cleared at the start of each case, so these checks see the last case alone.
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 2}));
  // Fourteen joint removals plus the four camera and blast calls.
  EXPECT_EQ(targets_among({kJointOff, kCamLimits, kBlast, kCamNear, kCamFar}).size(), 18u);
  const auto order = targets_among({kCamLimits, kBlast, kCamNear, kCamFar});
  EXPECT_EQ(order, (std::vector<u32>{kCamLimits, kBlast, kCamNear, kCamFar}));
  std::vector<u32> joint_sites;
  // The parameter call and two creations take sites 0 to 2, so the fourteen removals return to
  // sites 3 to 16 and the last four calls to 17 to 20.
  for (u32 k = 0; k < 14; ++k) joint_sites.push_back(site(3 + k));
  EXPECT_EQ(testing::return_offsets(f, kStageInit, kJointOff), joint_sites);
  EXPECT_EQ(testing::return_offsets(f, kStageInit, kCamNear), (std::vector<u32>{site(19)}));
}

TEST_F(Bramwick2Behaviour, CreationWithEmptyEntriesOnlyClearsAndLinks) {
  stage_gobj = kGObj;
  for (const u32 index : {0u, 15u}) {
    f.clear_calls();
    // Nonzero patterns, so a cleared word and a word left alone can be told apart.
    f.set_u32(kGround + 0x08, 0x11111111);
    f.set_u32(kGround + 0x0C, 0x22222222);
    f.set_u32(kGround + 0x1C, 0x55555555);
    call(kCreate, {index});
    EXPECT_EQ(r3(), kGObj);
    EXPECT_EQ(word(kGround + 0x08), 0u);
    EXPECT_EQ(word(kGround + 0x0C), 0u);
    EXPECT_EQ(word(kGround + 0x1C), 0x55555555u);
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{kGObj, 0x801C5DB0, 3, 0}));
    EXPECT_TRUE(f.calls_to(kSetupProc).empty());
    EXPECT_EQ(f.calls().size(), 2u);  // Ground_GetStageGObj and the link only
  }
  // An entry's words are read at its index: entry 14 set, entry 15 empty.
  f.set_u32(kTable + 20 * 14 + 0x08, 0x80710000);
  f.clear_calls();
  call(kCreate, {15});
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
}

TEST_F(Bramwick2Behaviour, FailedCreationReportsWithoutFloatArguments) {
  // This is condition register bit 6, which the PowerPC calling convention uses to tell a variadic
  // callee that float arguments are present. It starts set, so the report passes only if creation
  // clears it before the call.
  f.cpu().regs.cr = 0x02000000;
  // stage_gobj is still 0, which is the failure; the index 9 comes back as the report's last
  // argument.
  call(kCreate, {9});
  EXPECT_EQ(r3(), 0u);
  const auto report = f.calls_to(kOsReport).at(0);
  EXPECT_EQ((std::vector<u32>{report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
            (std::vector<u32>{0x803E4C34, 0x803E4C58, 254, 9}));
  EXPECT_FALSE(report.float_args());
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
}

TEST_F(Bramwick2Behaviour, ControllerOnInitStoresInOrderAndNumbersItsSites) {
  plant_calls(f, kCtrlInit, {kAnimFrom, kAnimFrom, kAnimFrom, kPart, kPart, kPart, kPart, kPart, kPart, kSixJoints});
  plant_calls(f, kArmPlatforms, {kRandi, kRandi});
  f.set_u16(kParams + 0x00, 0xFFFE);  // -2
  f.set_u16(kParams + 0x02, 0x8000);  // range -32768: handed on sign-extended
  f.set_u16(kParams + 0x04, 0x7FFF);
  f.set_u16(kParams + 0x06, 0xFFFF);
  f.set_u16(kParams + 0x08, 0x0010);
  f.set_u16(kParams + 0x0A, 0);
  f.set_u16(kParams + 0x0C, 0x8001);
  f.set_u16(kParams + 0x0E, 0x0003);
  // The top bit is expected to be cleared and the lowest to survive. The neighbouring byte 0xEE
  // would show a flag store wider than one byte.
  f.set_u8(kGround + 0xC4, 0x81);
  f.set_u8(kGround + 0xC5, 0xEE);
  // Each timer is base plus draw in sixteen bits: -2 + 5 is 3, 0x7FFF + 1 wraps to 0x8000, and
  // 0x8001 + 2 is 0x8003. The third range is 0, so that timer takes no draw and keeps its base
  // 0x0010; that is why three draws serve four timers.
  draws = {5, 1, 2};
  const auto log = call(kCtrlInit, {kGObj});
  // The flag byte is rewritten once per bit: 0x81 gains 0x40, 0x20, 0x10 and 0x08 in turn and then
  // loses 0x80. Both platform bits are set before the first platform timer is written, and the
  // other two bits each come after the timer stored before them.
  EXPECT_EQ(stores_in(log, kGround),
            (std::vector<std::string>{"80610008: 00000000", "8061000C: 00000000", "806100C4: C1", "806100C4: E1",
                                      "806100C6: 0003", "806100C8: 8000", "806100C4: F1", "806100CA: 0010",
                                      "806100C4: F9", "806100CC: 8003", "806100C4: 79"}));
  EXPECT_EQ(byte(kGround + 0xC5), 0xEE);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{0xFFFF8000, 0xFFFFFFFF, 3}));
  const auto randi_sites = testing::return_offsets(f, kArmPlatforms, kRandi);
  // Three draws are recorded but only two are planted in kArmPlatforms, so the third has no site
  // to compare here.
  ASSERT_EQ(randi_sites.size(), 3u);
  EXPECT_EQ(randi_sites[0], site(0));
  EXPECT_EQ(randi_sites[1], site(1));
  const auto anims = f.calls_to(kAnimFrom);
  ASSERT_EQ(anims.size(), 3u);
  for (const auto& a : anims) {
    EXPECT_EQ(a.arg(3), kGObj);
    EXPECT_EQ(a.arg(5), 7u);
    EXPECT_EQ(a.farg(1), 0.0);
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(a.farg(1)));
    EXPECT_EQ(a.farg(2), 1.0);
  }
  EXPECT_EQ(testing::return_offsets(f, kCtrlInit, kAnimFrom), (std::vector<u32>{site(0), site(1), site(2)}));
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{13, 10, 11, 8, 12, 9}));
  EXPECT_EQ(testing::return_offsets(f, kCtrlInit, kPart),
            (std::vector<u32>{site(3), site(4), site(5), site(6), site(7), site(8)}));
}

TEST_F(Bramwick2Behaviour, ControllerFrameTicksInTableOrderThenChecksTheMusicThenTheWind) {
  // 0x40, 0x20, 0x10 and 0x08 arm the four timers at 0xC6, 0xC8, 0xCA and 0xCC. All hold -1 and
  // therefore fire in this one frame.
  f.set_u8(kGround + 0xC4, 0x78);
  for (const u32 t : {0xC6u, 0xC8u, 0xCAu, 0xCCu}) f.set_u16(kGround + t, 0xFFFF);
  f.stub(kMatchTimer, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kCtrlFrame, {kGObj});
  // Creation fails each time because stage_gobj is 0, yet the remaining timers are still handled,
  // and the two platforms still remove joints 12 and 13.
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{3, 4, 15, 1}));
  EXPECT_EQ(targets_among({kStageGObj, kJointOff, kMatchTimer, kWindStep}),
            (std::vector<u32>{kStageGObj, kJointOff, kStageGObj, kJointOff, kStageGObj, kStageGObj, kMatchTimer,
                              kWindStep}));
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{12, 13}));
  EXPECT_EQ(byte(kGround + 0xC4), 0x80);  // all disarmed, and no timer: the music decision is taken
}

TEST_F(Bramwick2Behaviour, MusicCheckReadsItsOwnFrameWordUnsigned) {
  struct Case {
    u32 value, stage_music;
    bool decided;
    u32 music;
  };
  // The decision is taken below 20, compared without sign: 19 passes, 20 does not, and 0x80000000
  // counts as large rather than negative. Stage music 43 then asks for 44 and 41 for 42; the other
  // two values tried give -1.
  const Case cases[] = {
      {19, 43, true, 44}, {0, 41, true, 42}, {20, 41, false, 0}, {0x80000000, 41, false, 0},
      {0xFFFFFFFF, 43, false, 0}, {7, 42, true, 0xFFFFFFFF}, {7, 0xFFFFFF29, true, 0xFFFFFFFF},
  };
  u32 out = 0;
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kMatchTimer, [&c, &out](rt::Cpu& cpu) {
      // The routine passes the address of a word in its own stack frame, checked below as sp +
      // 0x10, and reads the answer back from there.
      out = cpu.regs.gpr[3];
      rt::write32(cpu, cpu.regs.gpr[3], c.value);
      cpu.regs.gpr[3] = 1;
    });
    f.stub(kStageMusic, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.stage_music; });
    // The decided bit 0x80 starts clear and the neighbouring bits set, so 0xFE shows that one bit
    // alone was added.
    f.set_u8(kGround + 0xC4, 0x7E);
    call(kMusicCheck, {kGObj});
    SCOPED_TRACE(c.value);
    EXPECT_EQ(out, f.calls_to(kMatchTimer).at(0).sp + 0x10);
    EXPECT_EQ(byte(kGround + 0xC4), c.decided ? 0xFE : 0x7E);
    EXPECT_EQ(args_of(kMusic, 3), c.decided ? std::vector<u32>{c.music} : std::vector<u32>{});
  }
}

TEST_F(Bramwick2Behaviour, TimersCountSignedHalfwordsAndFireBelowZero) {
  plant_calls(f, kTickPlatforms, {kCreate, kJointOff, kCreate, kJointOff});
  struct Case {
    u16 before, after;
    bool fires;
  };
  // The sign is tested on the value before the decrement. A timer at 0 only becomes -1 and fires
  // on the next tick, while 0x8000 fires although its decrement wraps to 0x7FFF.
  const Case cases[] = {
      {1, 0, false}, {0, 0xFFFF, false}, {0xFFFF, 0xFFFE, true}, {0x8000, 0x7FFF, true}, {0x7FFF, 0x7FFE, false},
  };
  // The creation as a stand-in, so its return addresses show.
  f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kNewGObj; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    f.clear_calls();
    f.set_u32(kNewGround + 0xCC, 0);
    // Both platform bits are set along with an unrelated 0x01, which must survive the disarming.
    f.set_u8(kGround + 0xC4, 0x61);
    f.set_u16(kGround + 0xC6, c.before);
    f.set_u16(kGround + 0xC8, c.before);
    call(kTickPlatforms, {kGObj});
    EXPECT_EQ(half(kGround + 0xC6), c.after);
    EXPECT_EQ(half(kGround + 0xC8), c.after);
    EXPECT_EQ(byte(kGround + 0xC4), c.fires ? 0x01 : 0x61);
    // The new platform gets the controller's object as its owner, which it later uses to re-arm
    // the timer.
    EXPECT_EQ(word(kNewGround + 0xCC), c.fires ? kGObj : 0u);
    if (c.fires) {
      EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{3, 4}));
      EXPECT_EQ(testing::return_offsets(f, kTickPlatforms, kCreate), (std::vector<u32>{site(0), site(2)}));
      EXPECT_EQ(testing::return_offsets(f, kTickPlatforms, kJointOff), (std::vector<u32>{site(1), site(3)}));
    }
  }
  // A disarmed timer is not even counted.
  f.set_u8(kGround + 0xC4, 0x00);
  const auto log = call(kTickPlatforms, {kGObj});
  EXPECT_TRUE(stores_in(log, kGround).empty());
}

TEST_F(Bramwick2Behaviour, CreatureAndWandererTimersWriteTheirOwnOwnerFields) {
  struct Case {
    u32 tick, bit, timer, index, owner_field;
  };
  stage_gobj = kNewGObj;
  // The creature platform keeps its owner at 0xC8 and the wanderer at 0xC4, unlike the timed
  // platforms, which use 0xCC. Writing the wrong field would break the later re-arming, so all
  // three are checked.
  for (const Case& c : {Case{kTickCreature, 0x10, 0xCA, 15, 0xC8}, Case{kTickWanderer, 0x08, 0xCC, 1, 0xC4}}) {
    f.clear_calls();
    for (const u32 o : {0xC4u, 0xC8u, 0xCCu}) f.set_u32(kNewGround + o, 0);
    f.set_u8(kGround + 0xC4, u8(0x80 | c.bit));
    // The most negative value: the decrement wraps to 0x7FFF and the timer must fire all the same.
    f.set_u16(kGround + c.timer, 0x8000);
    call(c.tick, {kGObj});
    EXPECT_EQ(half(kGround + c.timer), 0x7FFF);
    EXPECT_EQ(byte(kGround + 0xC4), 0x80);
    EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{c.index}));
    for (const u32 o : {0xC4u, 0xC8u, 0xCCu}) EXPECT_EQ(word(kNewGround + o), o == c.owner_field ? kGObj : 0u) << o;
    EXPECT_TRUE(f.calls_to(kJointOff).empty());
  }
  // A failed creation still disarms and writes no owner.
  stage_gobj = 0;
  f.set_u8(kGround + 0xC4, 0x10);
  f.set_u16(kGround + 0xCA, 0xFFFF);
  call(kTickCreature, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 0x00);
}

// The offsets mean something else in a platform's block than in the controller's. Here 0xC6 is the
// appear delay and 0xC8 the slot, whereas in the controller both are timers.
TEST_F(Bramwick2Behaviour, TimedPlatformOnInitTakesItsSlotsDelay) {
  // Entry 3 is slot 0 and takes the delay at parameter 0x10; entry 4 is slot 1 and takes the one
  // at 0x12. The delay is copied as it stands, even when negative.
  for (const auto& [index, slot, delay] : {std::tuple{3u, 0u, 0x8001u}, std::tuple{4u, 1u, 0x00FEu}}) {
    f.clear_calls();
    f.set_u16(kParams + 0x10, 0x8001);
    f.set_u16(kParams + 0x12, 0x00FE);
    f.set_u32(kGround + 0x14, index);
    f.set_u8(kGround + 0xC4, 0xFF);
    call(kPlatformInit, {kGObj});
    EXPECT_EQ(half(kGround + 0xC8), slot);
    EXPECT_EQ(half(kGround + 0xC6), delay);
    // Bit 0x80 records that the joint has been added, so a new platform must start with it clear.
    EXPECT_EQ(byte(kGround + 0xC4), 0x7F);
    EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), index);
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, index, 0}));
  }
}

TEST_F(Bramwick2Behaviour, TimedPlatformAddsItsJointOnceTheDelayReadsNegative) {
  struct Case {
    u8 flags;
    u16 slot, timer, timer_after;
    u32 joint;  // 0: none added
  };
  // As with the controller's timers, the value before the decrement decides, so 0 adds nothing
  // yet. Slot 0 selects joint 12 and a nonzero slot joint 13; 0x100 shows that the whole halfword
  // is tested, not its low byte. With 0x80 already set the delay is no longer counted, which keeps
  // the joint from being added twice.
  const Case cases[] = {
      {0x00, 0, 0, 0xFFFF, 0},     {0x00, 0, 0xFFFF, 0xFFFE, 12}, {0x00, 1, 0x8000, 0x7FFF, 13},
      {0x00, 0x100, 0xFFFF, 0xFFFE, 13}, {0x80, 0, 0xFFFF, 0xFFFF, 0},  {0x40, 1, 5, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    f.clear_calls();
    f.set_u8(kGround + 0xC4, c.flags);
    f.set_u16(kGround + 0xC8, c.slot);
    f.set_u16(kGround + 0xC6, c.timer);
    call(kPlatformFrame, {kGObj});
    EXPECT_EQ(half(kGround + 0xC6), c.timer_after);
    EXPECT_EQ(args_of(kJointOn, 3), c.joint ? std::vector<u32>{c.joint} : std::vector<u32>{});
    EXPECT_EQ(byte(kGround + 0xC4), c.joint ? (c.flags | 0x80) : c.flags);
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
    EXPECT_TRUE(f.calls_to(kRemove).empty());
  }
}

TEST_F(Bramwick2Behaviour, TimedPlatformReArmsOnlyItsSlotFromItsOwnSite) {
  plant_calls(f, kPlatformFrame, {kJointOn, kUpdateColl, kAnimEnded, kRandi, kRandi, kRemove});
  f.set_u16(kParams + 0x00, 0x0100);
  f.set_u16(kParams + 0x02, 0x8000);
  f.set_u16(kParams + 0x04, 0xFFF0);
  f.set_u16(kParams + 0x06, 0x0009);
  ended = 1;
  struct Case {
    u16 slot;
    u8 bit;
    u32 timer, other, range;
    u16 value;
    u32 randi_site;
  };
  // Slot 1 draws with range 9 and stores 0xFFF0 + 3 = 0xFFF3 at 0xC8. Slot 0 draws with the
  // sign-extended range -32768 and stores 0x100 + 3 = 0x103 at 0xC6. Each slot has its own call
  // site.
  for (const Case& c : {Case{1, 0x20, 0xC8, 0xC6, 9, 0xFFF3, site(3)}, Case{0, 0x40, 0xC6, 0xC8, 0xFFFF8000, 0x0103,
                                                                         site(4)}}) {
    SCOPED_TRACE(c.slot);
    f.clear_calls();
    f.set_u8(kGround + 0xC4, 0x00);  // the appear delay had not run out: re-armed all the same
    f.set_u16(kGround + 0xC6, 40);
    f.set_u16(kGround + 0xC8, c.slot);
    f.set_u32(kGround + 0xCC, kOwner);
    f.set_u8(kOwnerGround + 0xC4, 0x01);
    // A marker in both of the owner's timers, so the slot that is not re-armed can be seen to keep
    // its value.
    f.set_u16(kOwnerGround + 0xC6, 0x5555);
    f.set_u16(kOwnerGround + 0xC8, 0x5555);
    draws = {3};
    call(kPlatformFrame, {kGObj});
    EXPECT_TRUE(f.calls_to(kJointOn).empty());
    EXPECT_EQ(byte(kOwnerGround + 0xC4), 0x01 | c.bit);
    EXPECT_EQ(half(kOwnerGround + c.timer), c.value);
    EXPECT_EQ(half(kOwnerGround + c.other), 0x5555);
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{c.range}));
    EXPECT_EQ(testing::return_offsets(f, kPlatformFrame, kRandi), (std::vector<u32>{c.randi_site}));
    EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{kGObj}));
    const auto ended_call = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ((std::vector<u32>{ended_call.arg(4), ended_call.arg(5)}), (std::vector<u32>{0, 1}));
  }
}

TEST_F(Bramwick2Behaviour, JointStepMarksTheMatrixUnlessKeptOrAlreadyMarked) {
  struct Case {
    u32 flags, markings;
  };
  // The matrix is marked when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear.
  // The last case sets every bit except 0x02000000 and 0x40 to show that no other bit prevents it.
  const Case cases[] = {{0x00000000, 1}, {0x00000040, 0}, {0x00800040, 1}, {0x00800000, 1},
                        {0x02000000, 0}, {0x02800000, 0}, {0xFDFFFFBF, 1}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(joint(0) + 0x14, c.flags);
    draws = {0};
    // Creature set-up is used to reach the step because it moves joint 0 exactly once.
    call(kCreatureInit, {kGObj});
    EXPECT_EQ(args_of(kDirty, 3), c.markings ? std::vector<u32>{joint(0)} : std::vector<u32>{}) << std::hex
                                                                                                  << c.flags;
  }
}

TEST_F(Bramwick2Behaviour, CreaturePlatformOnInitBuildsTheSpawnPointInItsFrame) {
  f.set_f32(kParams + 0x14, 0.1f);
  f.set_f32(kParams + 0x18, -7.0f);
  f.set_f32(kParams + 0x1C, 1e-3f);
  // At 16777216 neighbouring single-precision values are 2 apart, so adding the left limit 1.0
  // rounds back to the same number. The case fails if the sum is kept in double precision.
  f.set_f32(kParams + 0x20, 16777216.0f);
  f.set_f32(kParams + 0x24, 2.0f);
  f.set_f32(kParams + 0x28, 3.0f);
  blast_right = 0.25;
  blast_left = 1.0;
  f.set_u32(kGround + 0x14, 15);
  struct Case {
    u32 side;
    f32 x, y, z;
    f64 facing;
  };
  // Draw 0 picks the right side: the limit is added to the first offset's x, and the creature
  // faces -1. Draw 1 picks the left side with the second offset and faces 1. The limit is added to
  // x alone.
  for (const Case& c : {Case{0, 0.1f + 0.25f, -7.0f, 1e-3f, -1.0}, Case{1, 16777216.0f, 2.0f, 3.0f, 1.0}}) {
    SCOPED_TRACE(c.side);
    f.clear_calls();
    std::vector<u32> at_spawn;
    f.stub(kSpawn, [&at_spawn](rt::Cpu& cpu) {
      // The vector lives in the caller's stack frame, so it is copied while the call is running;
      // afterwards that memory may hold something else.
      for (u32 i = 0; i < 3; ++i) at_spawn.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      cpu.regs.gpr[3] = kItem;
    });
    draws = {c.side};
    call(kCreatureInit, {kGObj});
    const auto spawn = f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), spawn.sp + 0x20);
    EXPECT_EQ(spawn.farg(1), c.facing);
    EXPECT_EQ(at_spawn, (std::vector<u32>{std::bit_cast<u32>(c.x), std::bit_cast<u32>(c.y), std::bit_cast<u32>(c.z)}));
    EXPECT_EQ(word(joint(0) + 0x38), std::bit_cast<u32>(c.x));
    EXPECT_EQ(word(joint(0) + 0x40), std::bit_cast<u32>(c.z));
    EXPECT_EQ(word(kGround + 0xC4), kItem);
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{2}));
    EXPECT_EQ(targets_among({kRandi, kJointOn, kBlastLeft, kBlastRight, kSpawn, kInitColl}),
              (std::vector<u32>{kRandi, kJointOn, c.side ? kBlastLeft : kBlastRight, kSpawn, kInitColl}));
    const auto coll = f.calls_to(kInitColl).at(0);
    EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{joint(0), 15}));
  }
}

TEST_F(Bramwick2Behaviour, CreaturePlatformWithoutItsJointStops) {
  f.set_u32(kGObj + 0x28, 0);
  try {
    call(kCreatureInit, {kGObj});
    ADD_FAILURE() << "no assertion";
  } catch (const AssertStop& stop) {
    // The line number identifies the set-translation step, the same one the wanderer stops at when
    // its root joint is missing.
    EXPECT_EQ(stop.line, 916u);
  }
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(5)}), (std::vector<u32>{kJointFile, kJointText}));
  EXPECT_TRUE(f.calls_to(kSpawn).empty());
}

TEST_F(Bramwick2Behaviour, CreaturePlatformWithoutACreatureFollowsNothing) {
  f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kCreatureInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  // A marker in the height, so a frame that writes the joint without a creature is noticed. The
  // collision update still has to run.
  f.set_u32(joint(0) + 0x3C, 0x12345678);
  call(kCreatureFrame, {kGObj});
  EXPECT_TRUE(f.calls_to(kItemPos).empty());
  EXPECT_EQ(word(joint(0) + 0x3C), 0x12345678u);
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kGObj}));
}

TEST_F(Bramwick2Behaviour, CreaturePlatformFollowsARaisedCopyOfTheCreaturesPosition) {
  f.set_u32(kGround + 0xC4, kItem);
  f.set_f32(kParams + 0x2C, 0.3f);
  u32 out = 0;
  f.stub(kItemPos, [&out](rt::Cpu& c) {
    out = c.regs.gpr[4];
    rt::write32(c, out + 0, 0xC2C80000);  // -100
    rt::write32(c, out + 4, std::bit_cast<u32>(0.1f));
    // Adding +0.0 would turn -0.0 into +0.0, so the exact bits below show that z is copied and
    // only the height is raised.
    rt::write32(c, out + 8, 0x80000000);  // -0.0
  });
  f.set_u32(joint(0) + 0x14, 0);
  call(kCreatureFrame, {kGObj});
  const auto pos = f.calls_to(kItemPos).at(0);
  EXPECT_EQ(pos.arg(3), kItem);
  EXPECT_EQ(out, pos.sp + 0x18);
  EXPECT_EQ(word(joint(0) + 0x38), 0xC2C80000u);
  EXPECT_EQ(word(joint(0) + 0x3C), std::bit_cast<u32>(0.1f + 0.3f));
  EXPECT_EQ(word(joint(0) + 0x40), 0x80000000u);
  // Three coordinates are written but the matrix is marked once.
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{joint(0)}));
  EXPECT_EQ(targets_among({kItemPos, kDirty, kUpdateColl}), (std::vector<u32>{kItemPos, kDirty, kUpdateColl}));
}

TEST_F(Bramwick2Behaviour, CreatureGoneReArmsWithASignExtendedRange) {
  f.set_u32(kGround + 0xC8, kOwner);
  f.set_u8(kOwnerGround + 0xC4, 0x81);
  f.set_u16(kOwnerGround + 0xC6, 0x1234);
  f.set_u16(kParams + 0x08, 0x0010);
  f.set_u16(kParams + 0x0A, 0x8000);
  // 0x0010 + 0x7FF3 is 0x8003, stored as a halfword with no clamping even though it reads as
  // negative. The owner's bit 0x10 is set again, so the creature timer runs once more.
  draws = {0x7FF3};
  call(kCreatureGone, {kGObj});
  EXPECT_EQ(byte(kOwnerGround + 0xC4), 0x91);
  EXPECT_EQ(half(kOwnerGround + 0xCA), 0x8003);
  EXPECT_EQ(half(kOwnerGround + 0xC6), 0x1234);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{0xFFFF8000}));
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{kGObj}));
}

TEST_F(Bramwick2Behaviour, RandomOrZeroHandsAnyNonzeroValueOn) {
  // A range of 0 is the one value that takes no draw; the controller's set-up and the weighted
  // draw cover that case. A negative range is not treated as zero.
  for (const u32 n : {1u, 0x80000000u, 0xFFFFFFFFu}) {
    f.clear_calls();
    draws = {0x1234};
    call(kRandomOrZero, {n});
    EXPECT_EQ(r3(), 0x1234u);
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{n}));
  }
}

TEST_F(Bramwick2Behaviour, WandererSetUpWritesItsFlagsOneBitAtATime) {
  f.set_f32(kParams + 0x30, 5.0f);
  f.set_f32(kParams + 0x34, 6.0f);
  f.set_f32(kParams + 0x38, 7.0f);
  f.set_f32(kParams + 0x3C, -5.0f);
  f.set_f32(kParams + 0x40, -6.0f);
  f.set_f32(kParams + 0x44, -7.0f);
  f.set_u32(kGround + 0x14, 1);
  struct Case {
    u32 side;
    u8 before;
    std::vector<std::string> flag_writes;
    u32 select;
    f32 x, y;
  };
  const Case cases[] = {
      {0, 0xA5, {"806100C8: B5", "806100C8: F5", "806100C8: 75", "806100C8: 55"}, 1, 255.0f, 6.0f},
      {1, 0xFF, {"806100C8: EF", "806100C8: EF", "806100C8: 6F", "806100C8: 4F"}, 0, -255.0f, -6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    f.clear_calls();
    f.set_u8(kGround + 0xC8, c.before);
    f.set_u16(kGround + 0xCA, 0x8000);
    draws = {c.side};
    const auto log = call(kWandererSetUp, {kGObj});
    std::vector<std::string> flags;
    for (const auto& s : stores_in(log, kGround))
      if (s.rfind("806100C8", 0) == 0) flags.push_back(s);
    EXPECT_EQ(flags, c.flag_writes);
    // The cycle count restarts from 0 whatever the block held before.
    EXPECT_EQ(half(kGround + 0xCA), 0);
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), c.select);
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 1u);
    // The start is the side's blast limit plus its offset, 250 + 5 or -250 - 5. It is stored both
    // as the base position at 0xD8 and in the joint.
    EXPECT_EQ(word(kGround + 0xD8), std::bit_cast<u32>(c.x));
    EXPECT_EQ(word(kGround + 0xDC), std::bit_cast<u32>(c.y));
    EXPECT_EQ(word(joint(0) + 0x38), std::bit_cast<u32>(c.x));
    EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{0}));
    EXPECT_EQ(f.calls_to(c.side ? kBlastLeft : kBlastRight).size(), 1u);
    EXPECT_TRUE(f.calls_to(c.side ? kBlastRight : kBlastLeft).empty());
  }
}

TEST_F(Bramwick2Behaviour, WandererLeavesOnlyBeyondABlastZoneOnceItMay) {
  f.set_u32(kGround + 0xC4, kOwner);
  f.set_u16(kParams + 0x0C, 0x0005);
  f.set_u16(kParams + 0x0E, 0xFFF6);  // -10, handed on sign-extended
  struct Case {
    f32 x;
    u8 flags;
    bool leaves;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Bit 0x80 permits leaving, and the comparison is strict: exactly 250 stays and 250.5 leaves.
  // NaN fails both comparisons and stays.
  const Case cases[] = {
      {250.5f, 0x80, true}, {-250.5f, 0x80, true}, {250.0f, 0x80, false}, {-250.0f, 0x80, false},
      {0.0f, 0xFF, false},  {nan, 0x80, false},    {900.0f, 0x7F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    f.clear_calls();
    world_x = c.x;
    f.set_u8(kGround + 0xC8, c.flags);
    f.set_u8(kOwnerGround + 0xC4, 0x81);
    f.set_u16(kOwnerGround + 0xCC, 0x4444);
    draws = {2};
    call(kWandererFrame, {kGObj});
    const auto world = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ((std::vector<u32>{world.arg(3), world.arg(4), world.arg(5)}),
              (std::vector<u32>{joint(0), 0, world.sp + 0x1C}));
    // Collision is updated before the movement step, whose first call asks whether the animation
    // has ended.
    EXPECT_EQ(targets_among({kUpdateColl, kAnimEnded}), (std::vector<u32>{kUpdateColl, kAnimEnded}));
    EXPECT_EQ(f.calls_to(kRemove).size(), c.leaves ? 1u : 0u);
    // The owner's bit 0x08 arms the next wanderer. When nothing leaves, both the flags and the
    // marker timer must be untouched.
    EXPECT_EQ(byte(kOwnerGround + 0xC4), c.leaves ? 0x89 : 0x81);
    EXPECT_EQ(half(kOwnerGround + 0xCC), c.leaves ? 0x0007 : 0x4444);  // the draw 2 plus the base 5
    if (c.leaves) {
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{0xFFFFFFF6}));
    }
  }
}

TEST_F(Bramwick2Behaviour, WandererWeightedDrawIsSignedInSixteenBits) {
  struct Case {
    u16 keep, flip;
    std::vector<u32> draw_args;
    u32 draw;
    bool flips;
  };
  // The two weights are added in sixteen bits and the sum is the range; a zero sum skips the draw
  // and uses 0. The wanderer keeps its direction while the draw is below the keep weight as a
  // signed value, otherwise bit 0x10 flips. With weights 3 and 2 the range is 5: a draw of -1
  // keeps and a draw of 3 flips.
  const Case cases[] = {
      {0, 0, {}, 0, true},                          // nothing to draw: 0 is not below a keep weight of 0
      {1, 0xFFFF, {}, 0, false},                    // the sum wraps to 0: 0 is below 1
      {0x8000, 0x8000, {}, 0, true},                // the sum wraps to 0; the keep weight is negative
      {0x7FFF, 0x7FFF, {0xFFFFFFFE}, 5, false},     // the sum is -2 in sixteen bits
      {3, 2, {5}, 0xFFFFFFFF, false},               // a negative draw is below the keep weight
      {3, 2, {5}, 3, true},                         // the draw reaches it
      {0xFFFE, 0x0010, {14}, 0xFFFFFFFE, true},     // equal to a negative keep weight
  };
  ended = 1;
  f.set_f32(kGround + 0xCC, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    f.clear_calls();
    f.set_u16(kParams + 0x48, c.keep);
    f.set_u16(kParams + 0x4A, c.flip);
    f.set_u8(kGround + 0xC8, 0x00);
    f.set_u16(kGround + 0xCA, 2);
    f.set_f32(kGround + 0xD8, 0.0f);
    draws = {c.draw};
    call(kWandererMove, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.draw_args);
    EXPECT_EQ(byte(kGround + 0xC8), c.flips ? 0x10 : 0x00);
    // The count goes up by one per ended cycle, whether or not the direction changed.
    EXPECT_EQ(half(kGround + 0xCA), 3);
  }
}

TEST_F(Bramwick2Behaviour, WandererExitsWithThreeSeparateFlagWritesAndNumberedSites) {
  plant_calls(f, kWandererMove, {kAnimEnded, kPart, kAssert, kAssert, kCamRight, kCamLeft, kCamRight, kCamLeft,
                                 kRandi, kAnim, kPart, kAssert, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty,
                                 kAssert, kDirty, kAssert, kAssert});
  ended = 1;
  // The step added at a cycle end, so base 50 gives 110, past the camera's 100, and base -170
  // gives -110, past its -100.
  f.set_f32(kGround + 0xCC, 60.0f);
  struct Case {
    u8 before;
    f32 base_x;
    std::vector<std::string> flag_writes;
    std::vector<u32> right_sites, left_sites;
  };
  // A wanderer going out gets 0x20, then bit 0x10 cleared on the right or set on the left, then
  // 0x80. One still entering, with 0x40 set, is checked at its own sites 4 and 5 and only loses
  // 0x40 once inside: base 0 gives 60, and 0x4A becomes 0x0A. In the first case the right limit
  // already decides, so the left one is not asked for.
  const Case cases[] = {
      {0x95, 50.0f, {"806100C8: B5", "806100C8: A5", "806100C8: A5"}, {site(6)}, {}},
      {0x45, -170.0f, {}, {site(4)}, {site(5)}},  // entering, the step still ends outside on the left
      {0x05, -170.0f, {"806100C8: 25", "806100C8: 35", "806100C8: B5"}, {site(6)}, {site(7)}},
      {0x4A, 0.0f, {"806100C8: 0A"}, {site(4)}, {site(5)}},  // entering ends: one write
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.before));
    f.clear_calls();
    f.set_u8(kGround + 0xC8, c.before);
    f.set_u16(kGround + 0xCA, 4);
    f.set_f32(kGround + 0xD8, c.base_x);
    // The kDirty stub does not set the mark, so each of the four steps that touch the joint calls
    // it again.
    f.set_u32(joint(0) + 0x14, 0);  // not marked: each step marks
    const auto log = call(kWandererMove, {kGObj});
    std::vector<std::string> flags;
    for (const auto& s : stores_in(log, kGround))
      if (s.rfind("806100C8", 0) == 0) flags.push_back(s);
    EXPECT_EQ(flags, c.flag_writes);
    EXPECT_EQ(testing::return_offsets(f, kWandererMove, kCamRight), c.right_sites);
    EXPECT_EQ(testing::return_offsets(f, kWandererMove, kCamLeft), c.left_sites);
    EXPECT_EQ(testing::return_offsets(f, kWandererMove, kDirty),
              (std::vector<u32>{site(13), site(15), site(17), site(19)}));
    EXPECT_EQ(testing::return_offsets(f, kWandererMove, kPart), (std::vector<u32>{site(10)}));
    // The animation is chosen from bit 0x10 after any turn, so it must match the flags as the call
    // left them.
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), u32((byte(kGround + 0xC8) >> 4) & 1));
  }
}

// The step at 0xCC to 0xD4 is added to the base at 0xD8 to 0xE0, and the sum goes to the joint as
// well as back to the base. x needs single-precision rounding, y must come out as +0.0, and z adds
// -0.0 to -0.0, which stays -0.0.
TEST_F(Bramwick2Behaviour, WandererAddsTheStepAxisByAxis) {
  ended = 1;
  f.set_u8(kGround + 0xC8, 0x20);
  f.set_f32(kGround + 0xCC, 0.1f);
  f.set_f32(kGround + 0xD0, -3.0f);
  f.set_u32(kGround + 0xD4, 0x80000000);
  f.set_f32(kGround + 0xD8, 0.2f);
  f.set_f32(kGround + 0xDC, 3.0f);
  f.set_u32(kGround + 0xE0, 0x80000000);
  call(kWandererMove, {kGObj});
  const u32 x = std::bit_cast<u32>(0.2f + 0.1f), y = 0, z = 0x80000000;
  EXPECT_EQ(word(joint(0) + 0x38), x);
  EXPECT_EQ(word(joint(0) + 0x3C), y);
  EXPECT_EQ(word(joint(0) + 0x40), z);
  EXPECT_EQ(word(kGround + 0xD8), x);
  EXPECT_EQ(word(kGround + 0xDC), y);
  EXPECT_EQ(word(kGround + 0xE0), z);
}

// A missing joint stops at the assertion of its step: joint 1 while the cycle
// runs (the first site), joint 0 at a cycle end (the set-translation step's).
void expect_assertion(Bramwick2Behaviour& t, u32 cycle_ended, u32 missing, u32 line, u32 assert_site) {
  plant_calls(t.f, kWandererMove, {kAnimEnded, kPart, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert,
                                   kAssert, kAssert});
  t.f.stub(kPart, [missing](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = cpu.regs.gpr[4] == missing ? 0 : joint(cpu.regs.gpr[4]);
  });
  t.ended = cycle_ended;
  t.f.set_u8(kGround + 0xC8, 0x20);
  try {
    t.call(kWandererMove, {kGObj});
    ADD_FAILURE() << "no assertion";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, line);
  }
  const auto a = t.f.calls_to(kAssert).at(0);
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(5)}), (std::vector<u32>{kJointFile, kJointText}));
  EXPECT_EQ(testing::return_offsets(t.f, kWandererMove, kAssert), (std::vector<u32>{assert_site}));
}

// While the cycle runs the move needs joint 1, and its first assertion guards that.
TEST_F(Bramwick2Behaviour, WandererWithoutItsStepJointStops) { expect_assertion(*this, 0, 1, 979, site(2)); }

TEST_F(Bramwick2Behaviour, WandererWithoutItsRootJointStops) { expect_assertion(*this, 1, 0, 916, site(4)); }

// Memory, calls, arguments and stack pointer must all be left as they were. f.call is used
// directly with registers set by hand.
TEST_F(Bramwick2Behaviour, EmptyFunctionsTouchNothing) {
  for (const u32 a : {0x801FCBC0u, 0x801FCCACu, 0x801FCDFCu, 0x801FCE00u, 0x801FD014u, 0x801FD364u, 0x801FD740u, 0x801FDFE4u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x12345678;
    f.cpu().regs.gpr[4] = 0x9ABCDEF0;
    // The two halves differ, so a write that copies one into the other would be seen.
    f.cpu().regs.fpr[1] = {1.5, -2.5};
    const u32 sp = f.cpu().regs.gpr[1];
    const auto log = f.call(a);
    EXPECT_TRUE(log.empty()) << std::hex << a;
    EXPECT_TRUE(f.calls().empty()) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x12345678u) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x9ABCDEF0u) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.5) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, -2.5) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[1], sp) << std::hex << a;
  }
}

}  // namespace
}  // namespace stage_bramwick2_behaviour_test
}  // namespace korv::game::stage_bramwick2_behaviour_test
