/*
 * Builds a guest machine in which one unit's functions run while the functions they call are
 * replaced by recording stubs. Constructing a Jungle installs the stubs, writes the pointers and
 * constants that the functions load, and plants the call sites. A test then fills in guest memory,
 * queues random draws if it needs them, and runs a function by address through call(). The results
 * are read from the registers, from guest memory, from the recorded stub calls, or from the
 * returned write log, which record_stores cuts down to stores outside the stack. Recorded calls
 * and guest memory carry over from one call() to the next within a Jungle.
 */
#pragma once
// The jungle stage's functions on the port fixture: every callee a stand-in
// that records its call, joints and records at fixed fixture addresses, the
// random draws answered from queues, the assertion a throw (it does not
// return), and helpers for the stores a call made outside its stack frame.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::grmobrath_fixture {

// The unit's functions.
constexpr u32 kInit = 0x801D523C, kStart = 0x801D52FC, kCreate = 0x801D5340, kLateSetUp = 0x801D542C;
constexpr u32 kBridgeInit = 0x801D5490, kBridgeProc = 0x801D557C, kCaptureInit = 0x801D55D8;
constexpr u32 kCaptureProc = 0x801D577C, kSceneryInit = 0x801D5FA8, kFlaggedSceneryInit = 0x801D5FE4;
constexpr u32 kSceneryInitE = 0x801D6038, kPlatformInit = 0x801D6074, kPlatformProc = 0x801D6198;
constexpr u32 kOneShotInit = 0x801D637C, kOneShotProc = 0x801D64BC, kPathInit = 0x801D651C;
constexpr u32 kPathProc = 0x801D6668, kSegmentSetUp = 0x801D69B0, kChainStep = 0x801D6AFC;
constexpr u32 kBridgeUpdate = 0x801D7134, kContactPush = 0x801D7700, kSwing = 0x801D77E0;
constexpr u32 kSpawner = 0x801D7BBC, kPlatformContact = 0x801D7E60, kObjectPos = 0x801D7E78;
constexpr u32 kFallTest = 0x801D7F78, kRemoveOwned = 0x801D8058, kItemSearch = 0x801D8078;
constexpr u32 kCaptureCallback = 0x801D8134, kLaunchHook = 0x801D8270, kReleaseHook = 0x801D828C;
constexpr u32 kDirection = 0x801D8314, kAboveJoint = 0x801D844C;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kForces = 0x800115F4, kLineMove = 0x80056758, kCollRefresh = 0x8005667C;
constexpr u32 kVtxGetPos = 0x800566D8, kVtxKeep = 0x80057424, kJointListAdd = 0x80057638;
constexpr u32 kJointOff = 0x80057BC0, kJointB10 = 0x800580AC, kJointCb1 = 0x800580C8, kJointClearCb1 = 0x800580E0;
constexpr u32 kEffect = 0x8005FDDC, kGetPos = 0x80086644, kRumble = 0x80086C18, kFighterLaunch = 0x8009EC70;
constexpr u32 kDeviceAdd = 0x800C0764, kMatchFlag = 0x8016B238, kQueueLate = 0x801C10B8;
constexpr u32 kStageGObj = 0x801C14D0, kSpline = 0x801C247C, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0;
constexpr u32 kUpdateColl = 0x801C2FE0, kCameraBounds = 0x801C39C0, kBlastZones = 0x801C3BB4;
constexpr u32 kJoint = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08, kSplinePoint = 0x801C4B50;
constexpr u32 kPublish = 0x801C4D70, kCapturePoint = 0x801C4DA0, kStageSound = 0x801C53EC, kSound = 0x801C5440;
constexpr u32 kVolume = 0x801C5630, kClearAnimFlag = 0x801C78FC, kAnimRate = 0x801C7A04, kAnim = 0x801C8138;
constexpr u32 kAnimEnded = 0x801C83D0, kAnimEnded2 = 0x801C84A4, kMaterialInit = 0x801C94D8;
constexpr u32 kMaterialEnd = 0x801C95C4, kMaterial = 0x801C9604, kEnemyGenerator = 0x801CAE04;
constexpr u32 kDisplay = 0x801C5DB0, kStageId = 0x80225194, kItemPos = 0x8026B294, kItemKind = 0x8026B300;
constexpr u32 kItemAllowed = 0x8026D324, kBoxSpawn = 0x80286088, kSnerkSpawn = 0x802E18B4;
constexpr u32 kSnerkSettle = 0x802E20D8, kSnerkLaunch = 0x802E2330, kTan = 0x803261BC, kReport = 0x803456A8;
constexpr u32 kMarkDirty = 0x803732E8, kArcPoint = 0x803792C8, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220, kSetupProc = 0x8038FD54, kSetupGX = 0x8039069C;

// The constructor gives each address here a default stub before it replaces some of them with
// answering ones. kDisplay is not in the list, so it gets no stub from here.
constexpr u32 kAllCallees[] = {
    kWorldPos,    kForces,      kLineMove,       kCollRefresh, kVtxGetPos,   kVtxKeep,   kJointListAdd,  kJointOff,
    kJointB10,    kJointCb1,    kJointClearCb1,  kEffect,      kGetPos,      kRumble,    kFighterLaunch, kDeviceAdd,
    kMatchFlag,   kQueueLate,   kStageGObj,      kSpline,      kMapGObj,     kInitColl,  kUpdateColl,    kCameraBounds,
    kBlastZones,  kJoint,       kParam,          kRemove,      kSplinePoint, kPublish,   kCapturePoint,  kStageSound,
    kSound,       kVolume,      kClearAnimFlag,  kAnimRate,    kAnim,        kAnimEnded, kAnimEnded2,    kMaterialInit,
    kMaterialEnd, kMaterial,    kEnemyGenerator, kStageId,     kItemPos,     kItemKind,  kItemAllowed,   kBoxSpawn,
    kSnerkSpawn,  kSnerkSettle, kSnerkLaunch,    kTan,         kReport,      kMarkDirty, kArcPoint,      kRandf,
    kRandi,       kAssert,      kSetupProc,      kSetupGX};

// Guest data of the unit.
constexpr u32 kYakumonoParam = 0x804D6980, kEndJoints = 0x804D6984, kSegments = 0x803E188C;
constexpr u32 kCallbacks = 0x803E1704, kPLinkHead = 0x804D782C, kStageFlags = 0x8049E754;
constexpr u32 kFileName = 0x803E1858, kReportFormat = 0x803E1834, kQuaternionText = 0x803E1864;
constexpr u32 kGetTranslationText = 0x803E19F4, kHeldText = 0x803E1A00, kFalseText = 0x804D4618;
constexpr u32 kJointHeader = 0x804D461C, kNoJointText = 0x804D4624;
constexpr u32 kZero = 0x804DAFA0, kOne = 0x804DAFA4;

// Fixture records.
constexpr u32 kGObj = 0x80600000, kRecord = 0x80600100, kRoot = 0x80600400;
constexpr u32 kParams = 0x80610000;
constexpr u32 kJoints = 0x80620000;  // model joint n at kJoints + 0x100 n
constexpr u32 kHeads = 0x80630000;

// Mirrors the layout of kJoints: joint(3) is 0x80620300. The kJoint stub answers with the same
// formula, so a test can compare stored pointers with joint(n) directly.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Comparing words instead of floats tells 0.0 from -0.0 and lets a NaN equal itself; 1.0f gives
// 0x3F800000.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single(u32 w) { return std::bit_cast<f32>(w); }
// The single a double result rounds to, as frsp then stfs store it.
inline u32 stored(f64 v) { return ppc::stfs_bits(ppc::frsp(v)); }

// A type of its own lets a test expect exactly this exception, so that another runtime_error does
// not pass for a guest assertion.
struct Assertion : std::runtime_error {
  Assertion() : std::runtime_error("assert") {}
};

// The random stubs capture this, so a Jungle has to stay where it was constructed: a copy's stubs
// would still draw from the queues of the first object.
struct Jungle {
  testing::PortFixture f;
  std::deque<f32> randf;  // answers of TUL_Randf in turn, then 0.75
  std::deque<u32> randi;  // answers of TUL_Randi in turn, then n - 1

  Jungle() {
    f.register_unit("vantor/gr/grmobrath");
    // The defaults go in first because the stubs below replace some of them; run later, this loop
    // would wipe out the answers.
    for (const u32 c : kAllCallees) f.stub(c);
    // The mask keeps the answer inside the joint area whatever index arrives: 0xFF gives
    // 0x8062FF00, still below kHeads, and an index of -1 lands on that same joint.
    f.stub(kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFF); });
    f.stub(kRandf, [this](rt::Cpu& c) {
      f64 v = 0.75;
      // The assignment binds tighter than the comma, so the front is read before it is popped. The
      // single widens to a double without rounding.
      if (!randf.empty()) v = randf.front(), randf.pop_front();
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kRandi, [this](rt::Cpu& c) {
      // r3 carries the bound n on entry and the answer on return. The default is the largest draw
      // in range, 4 for n = 5; queued answers are passed on without a range check.
      u32 v = c.regs.gpr[3] - 1;
      if (!randi.empty()) v = randi.front(), randi.pop_front();
      c.regs.gpr[3] = v;
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // The throw unwinds through call(), so no write log comes back, but stores made before the
    // assertion can still be read from guest memory.
    f.stub(kAssert, [](rt::Cpu&) { throw Assertion(); });
    // Set in advance so that a function can run without kInit; the kParam stub answers with the
    // same block, so running kInit leaves the pointer as it is.
    f.set_u32(kYakumonoParam, kParams);
    // An object's word at 0x28 points to its root joint and the one at 0x2C to its record;
    // functions that take an object reach both through kGObj.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kPLinkHead, kHeads);
    f.set_f32(kZero, 0.0f);
    f.set_f32(kOne, 1.0f);
    plant_sites();
  }

  // One bl per call site of each function, the sites of one callee in the
  // order of the function's steps.
  void plant_sites() {
    plant(kInit, {kParam, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCameraBounds, kBlastZones, kJointOff,
                  kJointOff, kStageId, kMatchFlag, kStageSound});
    plant(kStart, {kMapGObj, kDeviceAdd, kEnemyGenerator});
    plant(kCreate, {kStageGObj, kReport, kSetupGX, 0, kSetupProc});
    plant(kLateSetUp, {kJointCb1, kRandf});
    plant(kBridgeInit, {kInitColl, kAnim, kJoint, kJoint, kJoint, kJoint, kSegmentSetUp, kQueueLate, kUpdateColl});
    plant(kBridgeProc, {kBridgeUpdate, kSwing, kSpawner, kForces, kUpdateColl, kCollRefresh});
    plant(kCaptureInit, {kAnim, kMaterialInit, kRandi, kRandi, kRandi, kRandi, kJoint, kWorldPos, kPublish});
    plant(kFlaggedSceneryInit, {kAnim});
    plant(kPlatformInit, {kAnim, kRandf, kAssert, kMarkDirty});
    plant(kPlatformProc, {kAnimEnded, kInitColl, kUpdateColl, kJointListAdd, kJointCb1, kFallTest, kAnim, kJointOff,
                          kJointClearCb1, kAnimEnded, kRemove});
    plant(kOneShotInit, {kAnim, kClearAnimFlag, kRandf, kRandf, kAssert, kMarkDirty});
    plant(kOneShotProc, {kAnimEnded, kAnimEnded2, kRemove});
    plant(kPathInit, {kRandi, kSpline, kArcPoint, kAssert, kMarkDirty});
    plant(kPathProc,
          {kArcPoint, kArcPoint, kSplinePoint, kAssert, kAssert, kAssert, kMarkDirty, kMarkDirty, kSound, kVolume});
    plant(kSegmentSetUp, {kJoint, kAssert, kAssert, kMarkDirty, kJoint, kJoint, kBridgeUpdate, kSwing, kJointB10});
    // Built in steps because of the repeats: 2 + 12 + 5 + 4 makes 23 sites.
    std::vector<u32> update{kChainStep, kTan};
    for (u32 i = 0; i < 12; ++i) update.push_back(kAssert);
    for (u32 i = 0; i < 5; ++i) update.push_back(kMarkDirty);
    update.insert(update.end(), {kVtxKeep, kLineMove, kLineMove, kLineMove});
    plant(kBridgeUpdate, update);
    plant(kContactPush, {kVtxGetPos, kVtxGetPos});
    // Eight assertion sites, then four for kMarkDirty, 12 in all.
    std::vector<u32> swing;
    for (u32 i = 0; i < 8; ++i) swing.push_back(kAssert);
    for (u32 i = 0; i < 4; ++i) swing.push_back(kMarkDirty);
    plant(kSwing, swing);
    plant(kSpawner, {kMatchFlag, kItemAllowed, kRandf, kRandf, kMatchFlag, kItemAllowed, kRandi, kRandi, kRandf,
                     kCreate, kSnerkSpawn, kRemove, kCreate, kBoxSpawn, kRemove, kCreate});
    plant(kObjectPos, {kJoint, kWorldPos, kAssert});
    plant(kFallTest, {kObjectPos, kObjectPos});
    plant(kRemoveOwned, {kRemove});
    plant(kItemSearch, {kCapturePoint, kItemKind, kItemPos});
    plant(kCaptureCallback, {kCapturePoint, kGetPos, kRandf, kSound, kMaterial, kEffect, kRumble});
    plant(kReleaseHook, {kAssert, kMaterialEnd});
    plant(kDirection, {kRandi, kAssert});
    plant(kAboveJoint, {kWorldPos});
  }

  void plant(u32 fn, const std::vector<u32>& targets) { plant_calls(f, fn, targets); }

  mem::WriteLog call(u32 fn, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    // Arguments fill r3, r4 and so on in list order; registers beyond the list are not written
    // here, and floating-point arguments have to be set through cpu() first.
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(fn);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Read this before the next call(), which puts its first argument in the same register.
  u32 r3() { return f.cpu().regs.gpr[3]; }
  f64 f1() { return f.cpu().regs.fpr[1].ps0; }
  // The cast restores the sign of a halfword counter: 0xFFFF reads as -1.
  i16 s16(u32 addr) { return i16(rt::read16(f.cpu(), addr)); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 fl(u32 addr) { return single(w(addr)); }
  u32 count(u32 target) { return u32(f.calls_to(target).size()); }
  std::vector<testing::StubCall> calls(u32 target) { return f.calls_to(target); }
  // The targets of the recorded calls, in order, of the targets listed.
  std::vector<u32> order(std::initializer_list<u32> targets) {
    // Gives one entry per matching call, so repeats stay: recorded calls A, X, B, A filtered by
    // {A, B} give A, B, A. List each target once, because the inner loop does not stop at a match
    // and a doubled target would be pushed twice per call.
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      for (const u32 t : targets)
        if (c.target == t) out.push_back(t);
    return out;
  }
};

// The stores of a write log outside the stack, "ADDR: BYTES".
inline std::vector<std::string> record_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log)) {
    // The text before the colon is the store's address in hexadecimal.
    const u32 addr = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    // The stack counts as the 1 MiB below kStackTop, with the lower bound inside and the top
    // outside: a store at kStackTop - 4 is dropped and one at kStackTop is kept. The remaining
    // stores keep their order.
    if (addr < testing::kStackTop - 0x100000 || addr >= testing::kStackTop) out.push_back(s);
  }
  return out;
}

}  // namespace korv::game::grmobrath_fixture
