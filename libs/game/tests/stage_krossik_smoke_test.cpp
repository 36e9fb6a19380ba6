// The krossik stage on the port fixture: the main path of each larger
// function, its calls and its main stores; callees are stand-ins, their call
// sites planted as bl instructions at the caller's guest address.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_krossik_smoke_test {
namespace stage_krossik_smoke_test {
namespace {

// Callees.
constexpr u32 kQuake = 0x80030E44, kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kSetCb1 = 0x800580C8,
              kGetCb1 = 0x800580FC, kEffect = 0x8005FDDC, kGetPos = 0x80086644, kHitstun = 0x80086EC0,
              kMemzero = 0x8000C160, kEndPlay = 0x801674C4, kScale = 0x801C0498, kAtStart = 0x801C10B8,
              kStageBits = 0x801C1D6C, kMapGObj = 0x801C2BA4, kPoint = 0x801C2D0C, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kCollOn = 0x801C3214, kCollOff = 0x801C3260, kCollStill = 0x801C32AC,
              kCamera = 0x801C39C0, kBlast = 0x801C3BB4, kJointAt = 0x801C3FA4, kEnd = 0x801C4A08,
              kSixJoints = 0x801C4E70, kParamBlock = 0x801C49F8, kSound = 0x801C53EC, kWordClear = 0x801C5750,
              kWordRead = 0x801C5764, kP1 = 0x801C57A4, kEnemyKind = 0x801C5840, kEnemyPlace = 0x801C5940,
              kArchive = 0x801C6324, kPause = 0x801C77FC, kResume = 0x801C78FC, kRate = 0x801C7A04,
              kFromFrame = 0x801C7B24, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kItemGone = 0x801C8CDC,
              kStageItem = 0x801C8CFC, kItemValues = 0x801C8DE0, kItemOn = 0x801C8E08, kItemBroken = 0x801C8E28,
              kItemWord = 0x801C8E68, kParticles = 0x801C96F8, kGenStart = 0x801CADE0, kGenMake = 0x801CAE04,
              kGenQueue = 0x801CAEB0, kGenStop = 0x801CAF08, kStageId = 0x80225194, kItemPos = 0x8026B294,
              kLoadJoint = 0x80370E44, kAddChild = 0x803717A8, kHideAll = 0x80371D9C, kDirty = 0x803732E8,
              kRandi = 0x80380580, kAssert = 0x80388220, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOsReport = 0x803456A8;
// The unit's own functions that other ports call.
constexpr u32 kCreate = 0x801F71E8, kSpacing = 0x801F993C, kAdvance = 0x801F9ACC, kPlace = 0x801FA0BC,
              kSpeedCtl = 0x801FA364, kMover = 0x801F96E0, kPublish = 0x801F9668, kObject0Points = 0x801FA854,
              kBlocks = 0x801F8CDC, kFloorSetUp = 0x801F91EC, kJointIndex = 0x801FA500, kFloorStep = 0x801F929C,
              kPoints = 0x801F98A8, kTouch = 0x801FA7F0, kRandomSegment = 0x801F9038, kScriptedSegment = 0x801F91A8,
              kRandomTarget = 0x801F8E58, kScriptedTarget = 0x801F9150, kOnInit10 = 0x801F785C;

// Fixed guest addresses used by the unit. kParamGlobal holds the pointer to the parameter block,
// kSegGlobals starts three words (+0, +4, +8) that hold segment GObjs or 0, and kStageFlags is one
// byte of bit flags.
constexpr u32 kParamGlobal = 0x804D69F4, kSegGlobals = 0x804D69E8, kStageFlags = 0x8049E754;
// kField has 12-byte entries: a map object id, then two floats. kTable has 20-byte entries indexed
// by map object id, with callback addresses at +0, +8 and +12.
constexpr u32 kField = 0x803E4068, kTable = 0x803E4718;
// Guest memory owned by the tests. The blocks are far enough apart that the offsets used below do
// not overlap.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kSequence = 0x80648000;
constexpr u32 kFighter = 0x80650000, kColl = 0x80660000;

// The fixed 0x100 stride lets a stub turn an address back into its number: (joint(4) - joint(0)) /
// 0x100 is 4. Numbers from 0x200 up would run into kParams.
constexpr u32 joint(u32 n) { return 0x80620000 + 0x100 * n; }
// Map object n: its GObj, Ground record and root joint.
constexpr u32 object(u32 n) { return 0x80700000 + 0x1000 * n; }
// Reached through object(n) + 0x2C, as root(n) is through object(n) + 0x28. The fixture links them
// for n from 0 to 11; a test using a higher number must link its own.
constexpr u32 record(u32 n) { return 0x80780000 + 0x1000 * n; }
constexpr u32 root(u32 n) { return 0x807F0000 + 0x100 * n; }

// Encodes a PowerPC call. Target 0 gives blrl, a call through the link register; otherwise the
// pc-relative distance goes into the 26-bit field of a bl, with the low bit set to save the return
// address. From 0x801F686C to 0x801C3260 the distance is -0x3360C, which gives 0x4BFCC9F5.
u32 bl(u32 pc, u32 target) { return target == 0 ? 0x4E800021 : 0x48000001 | ((target - pc) & 0x03FFFFFC); }

// Base fixture: stubs the callees, registers the ported unit and lays out a minimal guest world.
// Tests then set the fields they care about, run a port with call() and check memory and the
// recorded calls.
struct KrossikSmoke : ::testing::Test {
  testing::PortFixture f;
  // Results for the kRandi stub, taken from the front. An empty queue yields 0, so a test that
  // does not care about randomness can leave it alone.
  std::deque<u32> draws;

  KrossikSmoke() {
    // These stubs have no handler and just record their calls. Callees whose result steers the
    // port, such as kStageId, kP1 or kAnimEnded, are missing here, so a test that reaches them
    // must stub them itself.
    for (const u32 s :
         {kQuake,    kJointAdd, kJointOff,  kSetCb1,   kGetCb1,   kEffect,    kMemzero,  kEndPlay,   kAtStart,
          kStageBits, kPoint,   kInitColl,  kUpdateColl, kCollOn, kCollOff,   kCollStill, kCamera,   kBlast,
          kEnd,      kSixJoints, kSound,    kWordClear, kPause,    kResume,    kRate,     kFromFrame, kAnim,
          kItemGone, kItemValues, kItemOn,  kItemBroken, kItemWord, kParticles, kGenStart, kGenMake,  kGenQueue,
          kGenStop,  kItemPos,  kAddChild,  kHideAll,  kDirty,    kAssert,    kGxLink,   kSetupProc, kOsReport,
          kStageGObj, kHitstun})
      f.stub(s);
    // Makes the ported functions callable at their guest addresses. Some tests stub addresses of
    // this same unit afterwards, such as kCreate or kSpeedCtl, to check a caller without running
    // the function it calls.
    f.register_unit("vantor/gr/grkrossik");
    // The bound in r3 is ignored, so queued values must already lie below it. The call record
    // still shows the bound, because arguments are captured before the handler overwrites r3.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(kParamBlock, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Joint and map object lookups return addresses computed from the requested number, so an
    // expected value such as joint(6) also proves which number the port asked for.
    f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
    // A scale of 2.0 rather than 1.0 makes a forgotten or doubled multiplication show up in the
    // results. Both paired-single halves are set.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    // A GObj points to its Ground record at +0x2C and to its root joint at +0x28. kGObj and
    // kGround serve the functions that are tested on one map object alone.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
    // The parameter block points to the scripted segment sequence, a list of halfwords.
    f.set_u32(kParams + 0xAC, kSequence);
    for (u32 n = 0; n < 12; ++n) {
      f.set_u32(object(n) + 0x2C, record(n));
      f.set_u32(object(n) + 0x28, root(n));
      // The record carries its own map object number, so a port can get from a record back to its
      // id.
      f.set_u32(record(n) + 0x14, n);
    }
    // Ids differ from indices here, so mixing the two up changes the result. The floats differ per
    // entry for the same reason.
    for (u32 i = 0; i < 6; ++i) {
      f.set_u32(kField + 12 * i, i + 1);  // segment i is map object i + 1
      f.set_f32(kField + 12 * i + 4, 100.0f + i);
      f.set_f32(kField + 12 * i + 8, -10.0f - i);
    }
  }
  // The callees of `fn` as bl instructions in order (0: a blrl).
  void plant(u32 fn, std::initializer_list<std::pair<u32, u32>> targets) {
    // Calls are laid out back to back from the first word of fn, each target repeated count times:
    // {{kP1, 1}, {kMapGObj, 1}} puts kP1 at fn and kMapGObj at fn + 4. Planting a shorter list
    // over a longer one leaves the old tail in place.
    u32 pc = fn;
    for (const auto& [target, count] : targets)
      for (u32 k = 0; k < count; ++k, pc += 4) f.set_u32(pc, bl(pc, target));
  }
  // Arguments go into r3 upwards as in the PowerPC calling convention. Registers without an
  // argument keep what the previous call left, and float arguments must be set in fpr beforehand.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // One register from each recorded call to target, in call order. Comparing the result with a
  // list checks count, order and values at once, and an empty result means the target was not
  // called.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// Runs kCreate twice: once for id 9, where the table entry's callbacks must end up in their
// places, and once for id 7, where GObj creation fails.
TEST_F(KrossikSmoke, CreationWiresTheEntrysCallbacks) {
  plant(kCreate, {{kStageGObj, 1}, {kOsReport, 1}, {kGxLink, 1}, {0, 1}, {kSetupProc, 1}});
  // Id 7 yields a null GObj to force the failure path; other ids yield their map object.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 7 ? 0 : object(c.regs.gpr[3]); });
  // Entry 9 starts at kTable + 180. Its +0 word is called with the new GObj, +8 goes to kSetupProc
  // with 4 in r5, and +12 is stored in the record at +0x1C.
  const u32 e = kTable + 20 * 9;
  f.set_u32(e + 0, 0x801F75FD);  // on-init with a low bit set: called at the aligned address
  f.set_u32(e + 8, 0x801F7728);
  f.set_u32(e + 12, 0x801F77AC);
  f.stub(0x801F75FC);
  call(kCreate, {9});
  EXPECT_EQ(r3(), object(9));
  EXPECT_EQ(word(record(9) + 0x1C), 0x801F77ACu);
  ASSERT_EQ(f.calls_to(0x801F75FC).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801F75FC)[0].arg(3), object(9));
  EXPECT_EQ(args_of(kSetupProc, 4), std::vector<u32>{0x801F7728});
  EXPECT_EQ(args_of(kSetupProc, 5), std::vector<u32>{4});
  // Drops the calls recorded for id 9 so that the checks below see the failing creation alone.
  f.clear_calls();
  call(kCreate, {7});
  EXPECT_EQ(r3(), 0u);
  // On failure kCreate returns 0 and reports once, with the requested id as the last argument
  // checked.
  ASSERT_EQ(f.calls_to(kOsReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kOsReport)[0].arg(3), 0x803E4834u);
  EXPECT_EQ(f.calls_to(kOsReport)[0].arg(4), 0x803E46F8u);
  EXPECT_EQ(f.calls_to(kOsReport)[0].arg(5), 860u);
  EXPECT_EQ(f.calls_to(kOsReport)[0].arg(6), 7u);
}

// Shared setup for the stage init at 0x801F686C, which branches on the stage id; each test
// supplies that id.
struct KrossikStageInit : KrossikSmoke {
  KrossikStageInit() {
    plant(0x801F686C, {{kParamBlock, 1}, {kCreate, 7}, {kCollOff, 6}, {kStageId, 1}, {kScale, 1}, {kSpacing, 4},
                       {kDirty, 3}, {kAssert, 9}, {kCamera, 1}, {kBlast, 1}});
    // Returns the map object without running the real kCreate, so no table entries are needed and
    // the recorded ids show what init creates.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
    // Init must turn 0x05 into 0x09: bit 0x04 is cleared, 0x08 is set and 0x01 stays.
    f.set_u8(kStageFlags, 0x05);
  }
};

// Stage id 75 takes the branch that is not stage 76: map objects 0, 8 and 9 are created, collision
// is switched off for the six segment ids from kField, and no segment is stacked.
TEST_F(KrossikStageInit, EveryOtherStageRunsTheEndlessCourse) {
  f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 75; });
  // Nonzero garbage, so that finding 0 afterwards proves init cleared the three globals.
  for (const u32 g : {0u, 4u, 8u}) f.set_u32(kSegGlobals + g, 0xDEAD);
  rt::Regs& r = f.cpu().regs;
  // r27 and r31 are callee-saved and r1 is the stack pointer; the port must hand all three back
  // unchanged.
  r.gpr[27] = 0x27;
  r.gpr[31] = 0x31;
  const u32 sp = r.gpr[1];
  call(0x801F686C);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x09);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 8, 9}));
  EXPECT_EQ(args_of(kCollOff, 3), (std::vector<u32>{1, 2, 3, 4, 5, 6}));
  for (const u32 g : {0u, 4u, 8u}) EXPECT_EQ(word(kSegGlobals + g), 0u);
  EXPECT_EQ(f.calls_to(kCamera).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  EXPECT_EQ(r.gpr[27], 0x27u);
  EXPECT_EQ(r.gpr[31], 0x31u);
  EXPECT_EQ(r.gpr[1], sp);
}

// Stage 76 creates three segments from the scripted sequence and stacks them, with each root's
// height at +0x3C built on a running sum of spacings.
TEST_F(KrossikStageInit, StageSeventySixStacksThreeSegments) {
  f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 76; });
  // Table ids equal to the indices, so that the picks after entries 0 and 1 are 2, 3, 4.
  for (u32 i = 0; i < 6; ++i) f.set_u32(kField + 12 * i, i);
  for (u32 i = 0; i < 5; ++i) f.set_u16(kSequence + 2 * i, u16(i));
  f.set_f32(0x804DB570, 100.0f);
  // Encodes both arguments in the spacing, so that the pair (2, 3) gives 23. A wrong or swapped
  // pair then changes the sum.
  f.stub(kSpacing, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(c.regs.gpr[3] * 10 + c.regs.gpr[4]), 0}; });
  call(0x801F686C);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 8, 2, 3, 4, 10}));
  EXPECT_EQ(args_of(kSpacing, 3), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(args_of(kSpacing, 4), (std::vector<u32>{1, 2, 3, 4}));
  // 100 * 2 + 1, then + 12, + 23, + 34.
  EXPECT_EQ(single(root(2) + 0x3C), 213.0f);
  // Continues the sum: 213 + 23 is 236, and 236 + 34 is 270.
  EXPECT_EQ(single(root(3) + 0x3C), 236.0f);
  EXPECT_EQ(single(root(4) + 0x3C), 270.0f);
  // The three globals keep the segments in stacking order, where the stage callback later looks
  // for segments to end.
  EXPECT_EQ(word(kSegGlobals + 0), object(2));
  EXPECT_EQ(word(kSegGlobals + 4), object(3));
  EXPECT_EQ(word(kSegGlobals + 8), object(4));
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{root(2), root(3), root(4)}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// Checks that the callback at 0x801F7080 ends the stacked segments, updates collision and queues
// an enemy. The nulls mixed into its inputs check that missing objects are skipped.
TEST_F(KrossikSmoke, StageCallbackClearsTheCourseAndPlacesTheEnemy) {
  plant(0x801F7080, {{kEnd, 3}, {kMapGObj, 6}, {kUpdateColl, 6}, {kStageId, 1}, {kGenMake, 2}, {kRandi, 1},
                     {kEnemyPlace, 1}, {kEnemyKind, 1}, {kGenQueue, 1}, {kGenStart, 1}, {kParticles, 1}});
  f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 76; });
  // Six map objects are looked up but only number 3 exists, so kUpdateColl must run once.
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? object(3) : 0; });
  f.stub(kEnemyPlace, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
  f.stub(kEnemyKind, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
  u32 effect_at = 0;
  std::vector<u32> copied;
  // The three words are read while the call is in progress, so the test sees what the callee would
  // see through r5.
  f.stub(kParticles, [&](rt::Cpu& c) {
    effect_at = c.regs.gpr[5];
    for (u32 k = 0; k < 3; ++k) copied.push_back(rt::read32(c, effect_at + 4 * k));
  });
  // The globals at +0 and +8 are filled and the one at +4 is left unset, so two of the three
  // possible kEnd calls happen.
  f.set_u32(kSegGlobals + 0, object(1));
  f.set_u32(kSegGlobals + 8, object(5));
  // The enemy count at +0xB8 becomes the kRandi bound. The kind (9) and the place (7) then reach
  // kGenQueue in r3 and r4.
  f.set_u16(kParams + 0xB8, 3);
  draws = {0};
  for (u32 k = 0; k < 3; ++k) f.set_u32(0x803B8220 + 4 * k, 0x41000000 + k);
  call(0x801F7080);
  EXPECT_EQ(args_of(kEnd, 3), (std::vector<u32>{object(1), object(5)}));
  EXPECT_EQ(args_of(kUpdateColl, 3), std::vector<u32>{object(3)});
  EXPECT_EQ(args_of(kGenMake, 3), std::vector<u32>{kParams + 0xBC});
  EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>{3});
  EXPECT_EQ(args_of(kGenQueue, 3), std::vector<u32>{9});
  EXPECT_EQ(args_of(kGenQueue, 4), std::vector<u32>{7});
  EXPECT_EQ(f.calls_to(kGenStart).size(), 1u);
  EXPECT_EQ(args_of(kParticles, 3), std::vector<u32>{30000});
  EXPECT_EQ(copied, (std::vector<u32>{0x41000000, 0x41000001, 0x41000002}));
}

// Map object 10's record, the speed controller and its callees as stand-ins.
struct KrossikCourseProcess : KrossikSmoke {
  static constexpr u32 gp = record(10);
  KrossikCourseProcess() {
    // Writes a speed of 1.5 through the out pointer in r4 and returns 1, so the tests below can
    // tell the controller's speed from what the course process adds to it.
    f.stub(kSpeedCtl, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.5f));
      c.regs.gpr[3] = 1;
    });
    for (const u32 s : {kMover, kAdvance, kPublish, kWordRead}) f.stub(s);
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kHitstun, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Stores the position's second component, the height 50.0, through the pointer in r4.
    f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(50.0f)); });
    f.set_u16(kParams + 0x98, 40);
    f.set_f32(kParams + 0x9C, 2.0f);
    f.set_f32(kParams + 0xA0, 0.25f);
    f.set_u16(kParams + 0xA4, 30);
    f.set_u16(kParams + 0xA6, 5);
    f.set_u16(kParams + 0xA8, 20);
    // 2^52 + 2^31, the bias PowerPC code subtracts after building a double from a signed integer.
    // For 20 the built double is 2^52 + 2^31 + 20, and subtracting the bias leaves 20.0. Without
    // this constant in memory the halfword parameters would convert wrongly.
    f.set_f64(0x804DB580, 4503601774854144.0);
    f.set_f32(0x804DB574, 0.0f);
    f.set_f32(0x804DB578, 0.5f);
    // The two segments currently in play, as map object numbers: 1 first, then 2.
    f.set_u16(gp + 0xC4, 1);
    f.set_u16(gp + 0xC6, 2);
  }
};

// A pending touch (0x08) is consumed and becomes the latched boost (0x40), while 0x01 is kept. The
// boost timer loads 30 from +0xA4 and already counts down to 29 in the same call.
TEST_F(KrossikCourseProcess, ATouchAboveTheClimbHeightLatchesTheBoost) {
  f.set_u8(gp + 0xD8, 0x08 | 0x01);
  // One step short of the goal step 5 at kParams + 0xA6, so the goal must not start.
  f.set_u16(gp + 0xDE, 4);
  call(0x801F7A2C, {object(10)});
  EXPECT_EQ(byte(gp + 0xD8), 0x40 | 0x01);
  EXPECT_EQ(half(gp + 0xDA), 29u);
  EXPECT_EQ(single(gp + 0xE4), 0.25f);
  ASSERT_EQ(f.calls_to(kMover).size(), 1u);
  // The controller's 1.5 plus the boost of 0.25 is 1.75. The mover receives it negated because the
  // course scrolls down, while kPublish gets the positive speed.
  EXPECT_EQ(f.calls_to(kMover)[0].farg(1), -1.75);
  EXPECT_EQ(args_of(kAdvance, 4), std::vector<u32>{kScriptedSegment});
  EXPECT_EQ(f.calls_to(kPublish)[0].farg(1), 1.75);
  EXPECT_TRUE(f.calls_to(kEndPlay).empty());
}

// When the script position at +0xDE equals the goal step, flag 0x10 is set and play is ended once,
// with a callback address passed in r7.
TEST_F(KrossikCourseProcess, TheScriptsGoalStepStartsTheGoal) {
  f.set_u8(gp + 0xD8, 0);
  f.set_u16(gp + 0xDE, 5);
  call(0x801F7A2C, {object(10)});
  EXPECT_EQ(byte(gp + 0xD8), 0x10);
  EXPECT_EQ(f.calls_to(kWordClear).size(), 1u);
  ASSERT_EQ(f.calls_to(kEndPlay).size(), 1u);
  const testing::StubCall c = f.calls_to(kEndPlay)[0];
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7)}),
            (std::vector<u32>{14, 2, 2, 0, 0x801FA4CC}));
  EXPECT_EQ(f.calls_to(kGenStop).size(), 1u);
}

// With 0x20 and 0x10 both set, the process slows the course itself and does not consult the speed
// controller.
TEST_F(KrossikCourseProcess, TheFinalApproachBrakesTheLastSegment) {
  f.set_u8(gp + 0xD8, 0x20 | 0x10);
  // Braking from 4.0 in steps of 0.25 takes 4.0 * 4.0 / (2 * 0.25) = 32 units. With 5 units left
  // the brake must already be on, so the speed drops to 3.75 in this call.
  f.set_f32(gp + 0xD4, 4.0f);
  f.set_f32(root(2) + 0x3C, 25.0f);  // 5 above the stop height; braking distance 32 at a step of 0.25
  f.stub(kWordRead, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(0x801F7A2C, {object(10)});
  EXPECT_EQ(single(gp + 0xD4), 3.75f);
  EXPECT_EQ(f.calls_to(kMover)[0].farg(1), -3.75);
  EXPECT_TRUE(f.calls_to(kSpeedCtl).empty());
  EXPECT_EQ(args_of(kStageBits, 3), std::vector<u32>{16});
}

// The signed step in f1 is added to the height of both segments' roots.
TEST_F(KrossikSmoke, MoverMovesBothSegmentsAndKeepsF1) {
  f.set_u16(kGround + 0xC4, 1);
  f.set_u16(kGround + 0xC6, 2);
  f.set_f32(root(1) + 0x3C, 10.0f);
  f.set_f32(root(2) + 0x3C, 20.0f);
  // With this flag set on a root, the mover still changes the height but does not call kDirty, so
  // just root(1) is reported.
  f.set_u32(root(2) + 0x14, 0x02000000);
  rt::Regs& r = f.cpu().regs;
  r.fpr[1] = {-2.0, -2.0};
  r.gpr[29] = 0x29;
  call(kMover, {kGround + 0xC4});
  EXPECT_EQ(single(root(1) + 0x3C), 8.0f);
  EXPECT_EQ(single(root(2) + 0x3C), 18.0f);
  EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>{root(1)});
  // f1 is volatile under the usual calling convention, yet the port must leave it intact, as must
  // be true of callee-saved r29.
  EXPECT_EQ(r.fpr[1].ps0, -2.0);
  EXPECT_EQ(r.gpr[29], 0x29u);
}

// Two calls on one controller state: the first continues a ramp, the second asks the chooser for a
// new target while an override is active.
TEST_F(KrossikSmoke, SpeedControllerRampsChoosesAndOverrides) {
  const u32 ctl = kGround + 0xC8, out = 0x80680000;
  // Speeds are floats from kParams + 4 on, so this is the speed of target 2, the number set at ctl
  // + 8.
  f.set_f32(kParams + 4 + 8, 4.0f);
  f.set_u16(ctl + 0, 1);
  f.set_u16(ctl + 4, 3);
  f.set_u16(ctl + 8, 2);
  f.set_f32(ctl + 12, 1.0f);
  call(kSpeedCtl, {ctl, out, 0, kGObj});
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(half(ctl + 4), 2u);
  // The count drops from 3 to 2 first, then the gap is divided by it: 1.0 + (4.0 - 1.0) / 2 is
  // 2.5.
  EXPECT_EQ(single(ctl + 12), 2.5f);
  EXPECT_EQ(single(out), 2.5f);

  plant(kSpeedCtl, {{0, 1}, {kScale, 1}});
  f.stub(kRandomTarget, [](rt::Cpu& c) {
    // The upper halves of both words are nonzero on purpose: the controller must keep just the low
    // halfwords, target 7 and hold time 5.
    rt::write32(c, c.regs.gpr[4], 0x00010005);
    c.regs.gpr[3] = 0x00020007;
  });
  f.set_u16(ctl + 0, 0);
  f.set_u16(ctl + 2, 0xFFFF);
  f.set_u16(ctl + 6, 2);
  f.set_u16(kParams + 0x34, 6);
  f.set_f32(kParams + 0x3C, 3.0f);
  // The chooser address has its low bit set. It must still be called at the aligned address, as
  // for an on-init callback.
  call(kSpeedCtl, {ctl, out, kRandomTarget + 1, kGObj});
  EXPECT_EQ(r3(), 1u);
  ASSERT_EQ(f.calls_to(kRandomTarget).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandomTarget)[0].arg(3), kGObj);
  // The hold time comes back through the controller's own frame word at r1+24.
  EXPECT_EQ(f.calls_to(kRandomTarget)[0].arg(4), f.calls_to(kRandomTarget)[0].sp + 24);
  EXPECT_EQ(half(ctl + 8), 7u);
  EXPECT_EQ(half(ctl + 2), 5u);
  EXPECT_EQ(half(ctl + 0), 1u);
  EXPECT_EQ(half(ctl + 4), 6u);
  EXPECT_EQ(single(out), 6.0f);  // the override: 3.0 times the scale 2.0
  // The override counter falls from 2 to 1 with this call.
  EXPECT_EQ(half(ctl + 6), 1u);
}

// Replaces the pair (1, 2) by (2, 3): segment 1 is ended, 2 moves into its slot, and the chooser
// supplies 3.
TEST_F(KrossikSmoke, AdvanceSwapsTheSegmentThatLeftForTheChoosersNext) {
  plant(kAdvance, {{kSpacing, 3}, {kMapGObj, 11}, {kAssert, 11}, {0, 2}, {kCreate, 2}, {kEnd, 2}, {kCollStill, 2},
                   {kUpdateColl, 2}, {kCollOn, 2}, {kPoint, 8}, {kObject0Points, 1}, {kDirty, 2}});
  f.stub(kSpacing, [](rt::Cpu& c) { c.regs.fpr[1] = {30.0, 30.0}; });
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
  f.stub(kObject0Points);
  f.stub(kRandomSegment, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
  const u32 pair = kGround + 0xC4;
  f.set_u16(pair, 1);
  f.set_u16(pair + 2, 2);
  f.set_f32(root(2) + 0x3C, 5.0f);
  call(kAdvance, {pair, kRandomSegment, kGObj});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(args_of(kEnd, 3), std::vector<u32>{object(1)});
  EXPECT_EQ(half(pair), 2u);
  EXPECT_EQ(half(pair + 2), 3u);
  EXPECT_EQ(args_of(kRandomSegment, 3), std::vector<u32>{kGObj});
  // The new segment hangs one spacing below the remaining one: 5.0 - 30.0 is -25.0.
  EXPECT_EQ(single(root(3) + 0x3C), -25.0f);
  EXPECT_EQ(f.calls_to(kObject0Points).size(), 1u);
  EXPECT_EQ(byte(record(2) + 0xC4) & 0x80, 0x80);  // the lower segment, below h, is the nearer
}

// Checks both ways of choosing a target speed: a random pick that avoids recently used targets,
// and a script that starts over at its end marker.
TEST_F(KrossikSmoke, ChoosersPickFreeTargetsAndFollowTheScript) {
  plant(kRandomTarget, {{kStageId, 1}, {kRandi, 3}, {kAssert, 1}});
  f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 212; });
  // Halfwords from +0xDC on count down per target. Targets 0 to 2 drop from 2 to 1 here and are
  // still not free.
  for (u32 k = 0; k < 3; ++k) f.set_u16(kGround + 0xDC + 2 * k, 2);
  f.set_u16(kParams + 0x02, 9);
  f.set_u16(kParams + 0x36, 10);
  f.set_u16(kParams + 0x38, 20);
  // The first draw picks the target, 4 + 3 = 7, and the second the hold time, 10 + 4 = 14, where
  // the bound is 20 - 10. Target 7 then gets the count 9 from kParams + 0x02.
  draws = {3, 4};
  const u32 hold = 0x80680000;
  call(kRandomTarget, {kGObj, hold});
  EXPECT_EQ(r3(), 7u);  // candidates 4 to 11
  EXPECT_EQ(half(kGround + 0xDC), 1u);
  EXPECT_EQ(half(kGround + 0xDC + 14), 9u);
  EXPECT_EQ(word(hold), 14u);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{8, 10}));

  const u32 targets = 0x80690000, holds = 0x80690100;
  f.set_u32(kParams + 0xB0, targets);
  f.set_u32(kParams + 0xB4, holds);
  f.set_u16(targets + 0, 3);
  f.set_u16(holds + 0, 40);
  f.set_u16(targets + 2, 0xFFFF);
  f.set_u16(holds + 2, 50);
  // The script position points at the 0xFFFF marker, so the chooser starts over at entry 0,
  // returns target 3 with hold 40, and leaves the position at 1. A hold of 50 would mean it had
  // not wrapped. This halfword was a countdown in the random case above.
  f.set_u16(kGround + 0xDE, 1);
  call(kScriptedTarget, {kGObj, hold});
  EXPECT_EQ(r3(), 3u);
  EXPECT_EQ(word(hold), 40u);
  EXPECT_EQ(half(kGround + 0xDE), 1u);
}

// Checks which joints segment 2 stores and what it passes to the block and floor setup, both of
// which are stubbed.
TEST_F(KrossikSmoke, SegmentTwoSetsUpItsBlocksAndFloors) {
  plant(0x801F7F70, {{kInitColl, 1}, {kAnim, 1}, {kPause, 1}, {kJointAt, 14}, {kBlocks, 1}, {kJointIndex, 2},
                     {kFloorSetUp, 2}});
  std::vector<u32> anchors;
  f.stub(kBlocks, [&](rt::Cpu& c) { anchors.push_back(rt::read32(c, c.regs.gpr[4])); });
  f.stub(kJointIndex, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[4] - joint(0)) / 0x100 + 40; });
  f.stub(kFloorSetUp);
  // Two anchor joint numbers, 7 and 9, packed as halfwords; they reach kBlocks through a pointer
  // in r4, with the count 2 in r5.
  f.set_u32(0x804DB58C, 0x00070009);
  f.set_u8(kGround + 0xC4, 0xC1);
  call(0x801F7F70, {kGObj});
  EXPECT_EQ(word(kGround + 0xC8), joint(6));
  EXPECT_EQ(word(kGround + 0xD8), joint(21));
  EXPECT_EQ(word(kGround + 0xDC), joint(14));
  // The top bit is cleared and the other bits of 0xC1 survive.
  EXPECT_EQ(byte(kGround + 0xC4), 0x41);
  EXPECT_EQ(anchors, std::vector<u32>{0x00070009});
  EXPECT_EQ(args_of(kBlocks, 5), std::vector<u32>{2});
  // The floor records lie 0xE bytes apart. With the stubbed index offset of 40, the indices 44 and
  // 45 belong to joints 4 and 5.
  EXPECT_EQ(args_of(kFloorSetUp, 4), (std::vector<u32>{kGround + 0x100, kGround + 0x10E}));
  EXPECT_EQ(args_of(kFloorSetUp, 5), (std::vector<u32>{44, 45}));
  EXPECT_EQ(args_of(kFloorSetUp, 7), (std::vector<u32>{37, 38}));
  EXPECT_EQ(args_of(kFloorSetUp, 10), (std::vector<u32>{0x801F9338, 0x801F9448}));
}

// The frame count goes from 264 to 265 and matches the switch-off frame at +10, so joint 37 is
// turned off. The animation also reports its end, so the active word at +0 returns to 0.
TEST_F(KrossikSmoke, FloorStepSwitchesItsJointAndEndsWithItsAnimation) {
  const u32 floor = kGround + 0x100;
  f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u16(floor + 0, 1);
  f.set_u16(floor + 2, 264);
  f.set_u16(floor + 4, 12);
  f.set_u16(floor + 8, 37);
  f.set_u16(floor + 10, 265);
  f.set_u16(floor + 12, 638);
  call(kFloorStep, {kGObj, floor});
  EXPECT_EQ(half(floor + 2), 265u);
  EXPECT_EQ(args_of(kJointOff, 3), std::vector<u32>{37});
  EXPECT_TRUE(f.calls_to(kJointAdd).empty());
  EXPECT_EQ(args_of(kAnimEnded, 4), std::vector<u32>{12});
  EXPECT_EQ(half(floor + 0), 0u);
}

// Loads one block under each anchor and makes it a stage item; a failed item leaves 0 in its
// output slot and must not stop the next one.
TEST_F(KrossikSmoke, BlocksAreLoadedUnderTheirAnchorsAndMadeItems) {
  plant(kBlocks, {{kArchive, 1}, {kAssert, 3}, {kJointAt, 1}, {kLoadJoint, 1}, {kAddChild, 1}, {kStageItem, 1},
                  {kItemValues, 1}, {kItemOn, 1}, {kItemWord, 1}});
  const u32 file = 0x80690000;
  f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
  // The joint data is found through a pointer chain: file + 4, then + 8, then + 0x16C.
  f.set_u32(file + 4, file + 0x100);
  f.set_u32(file + 0x108, file + 0x200);
  f.set_u32(file + 0x200 + 0x16C, 0x806A0000);
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806B0000; });
  // Item creation fails for the first anchor, joint 3, and succeeds for the second, so kItemValues
  // must run once.
  f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[6] == joint(3) ? 0 : 0x806C0000; });
  const u32 anchors = 0x80680000, out = 0x80680100;
  f.set_u32(anchors, 0x00030004);
  call(kBlocks, {kGObj, anchors, 2, out});
  EXPECT_EQ(args_of(kLoadJoint, 3), (std::vector<u32>{0x806A0000, 0x806A0000}));
  EXPECT_EQ(args_of(kAddChild, 3), (std::vector<u32>{joint(3), joint(4)}));
  EXPECT_EQ(args_of(kStageItem, 8), (std::vector<u32>{0x801F8C64, 0x801F8C64}));
  EXPECT_EQ(word(out), 0u);
  EXPECT_EQ(word(out + 4), 0x806C0000u);
  ASSERT_EQ(f.calls_to(kItemValues).size(), 1u);
  EXPECT_EQ(f.calls_to(kItemValues)[0].arg(3), 0x806C0000u);
  EXPECT_EQ((std::vector<f64>{f.calls_to(kItemValues)[0].farg(1), f.calls_to(kItemValues)[0].farg(2),
                              f.calls_to(kItemValues)[0].farg(3), f.calls_to(kItemValues)[0].farg(4),
                              f.calls_to(kItemValues)[0].farg(5), f.calls_to(kItemValues)[0].farg(6),
                              f.calls_to(kItemValues)[0].farg(7)}),
            (std::vector<f64>{0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// Indices count the joints below the root from 0, children before siblings. A joint that the walk
// does not reach gives 0xFFFFFFFF.
TEST_F(KrossikSmoke, JointIndexWalksTheTreeDepthFirst) {
  plant(kJointIndex, {{kAssert, 2}});
  // root(0) -> a; a -> child b (flag 0x1000 on b hides its child c), a's sibling d.
  const u32 a = joint(1), b = joint(2), c = joint(3), d = joint(4);
  f.set_u32(kGObj + 0x28, joint(0));
  f.set_u32(joint(0) + 0x10, a);
  f.set_u32(a + 0x10, b);
  // The parent link matters: after b the walk has to climb back to a before it can step to the
  // sibling d.
  f.set_u32(a + 0x0C, joint(0));
  f.set_u32(a + 0x08, d);
  f.set_u32(b + 0x14, 0x1000);
  f.set_u32(b + 0x10, c);
  f.set_u32(b + 0x0C, a);
  f.set_u32(d + 0x0C, joint(0));
  for (const auto& [target, index] : std::vector<std::pair<u32, u32>>{{a, 0}, {b, 1}, {d, 2}, {c, 0xFFFFFFFF}}) {
    call(kJointIndex, {kGObj, target});
    EXPECT_EQ(r3(), index) << std::hex << target;
  }
}

// The layer moves down by 0.3 times the speed at +0xC4 and wraps: 3600 - 3 is 3597, still above
// 1750 * 2 = 3500, so 7000 is subtracted, giving about -3403.
TEST_F(KrossikSmoke, BackgroundLayerWrapsIntoItsBand) {
  plant(0x801F8B10, {{kJointAt, 1}, {kAssert, 3}, {kScale, 4}, {kDirty, 1}});
  f.set_f32(kGround + 0xC4, 10.0f);
  f.set_f32(joint(8) + 0x3C, 3600.0f);  // above 1750 * 2
  call(0x801F8B10, {kGObj});
  // Uses the ppc helpers so that the expected value is rounded to single at the same steps; plain
  // host arithmetic could differ in the last bit.
  EXPECT_EQ(single(joint(8) + 0x3C), ppc::to_single(ppc::fsubs(3600.0, ppc::fmuls(ppc::single_to_double(0x3E99999A), 10.0)) - 7000.0));
  EXPECT_EQ(f.calls_to(kScale).size(), 2u);
  EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>{joint(8)});
}

// Runs the floor callback with the real kTouch behind it, so a landing both starts the floor and
// reaches the scroll object.
TEST_F(KrossikSmoke, AFighterOnAFloorStartsItAndPlayerOneReportsTheTouch) {
  plant(0x801F9338, {{kMapGObj, 1}, {kRate, 2}, {kFromFrame, 2}, {kResume, 2}, {kTouch, 1}});
  plant(kTouch, {{kP1, 1}, {kMapGObj, 1}});
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
  const u32 floor = kGround + 0x100;
  f.set_u16(floor + 4, 12);
  // 0xFFFF marks an absent second animation joint, so kRate, kFromFrame and kResume each run once
  // although two calls are planted.
  f.set_u16(floor + 6, 0xFFFF);
  f.set_u16(floor + 2, 99);
  f.set_u8(kColl + 0x34, 1 << 3);
  // The colliding fighter is the one kP1 returns, which is the condition for reporting the touch.
  f.set_u32(kColl, kFighter);
  f.set_u8(record(10) + 0xD8, 0x80);
  call(0x801F9338, {kGround, 37, kColl, 0, 1});
  EXPECT_EQ(half(floor), 1u);
  EXPECT_EQ(half(floor + 2), 0u);
  EXPECT_EQ(args_of(kRate, 3), std::vector<u32>{object(2)});
  EXPECT_EQ(args_of(kFromFrame, 4), std::vector<u32>{12});
  EXPECT_EQ(args_of(kResume, 4), std::vector<u32>{12});
  // kTouch adds 0x08 and keeps 0x80. This is the flag the course process turns into its boost.
  EXPECT_EQ(byte(record(10) + 0xD8), 0x88);
}

// On stage 76 the velocity is read from map object 10 at +0xD4, the same speed the final approach
// brakes, and is returned as (0, -speed, 0) because the course moves down.
TEST_F(KrossikSmoke, CourseVelocityComesFromTheScrollObject) {
  plant(0x801FA728, {{kStageId, 1}, {kMapGObj, 1}});
  f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 76; });
  f.set_f32(record(10) + 0xD4, 2.0f);
  const u32 v = 0x80680000;
  call(0x801FA728, {v});
  EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{10});
  EXPECT_EQ(single(v + 0), 0.0f);
  EXPECT_EQ(single(v + 4), -2.0f);
  EXPECT_EQ(single(v + 8), 0.0f);
}

}  // namespace
}  // namespace stage_krossik_smoke_test
}  // namespace korv::game::stage_krossik_smoke_test
