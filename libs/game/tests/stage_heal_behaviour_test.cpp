// The rest area's functions on the port fixture: what each hands its callees,
// in which order, with game data at odd values, and their empty, zero and
// missing branches (map objects that are not made, unknown characters, no
// trophy, empty rows and pedestals, contacts that do not count).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_heal_behaviour_test {
namespace stage_heal_behaviour_test {
namespace {

constexpr u32 kSetUp = 0x8021EF3C, kStart = 0x8021EFC0, kCreate = 0x8021EFEC, kObject0OnInit = 0x8021F0D8,
              kObject1OnInit = 0x8021F180, kExitQuery = 0x8021F424, kObject1Proc = 0x8021F474,
              kJointCallback = 0x8021F4C0, kRowFigure = 0x8021F4E8, kObject3OnInit = 0x8021F5DC,
              kPedestalFigure = 0x8021F628, kFrameOf = 0x8021F70C, kItemAt = 0x8021F79C;
// The mode block at kMode is used by offset: 26 pedestal characters from +0x76, four spot flags
// from +0x90, the visit counter at +0x94, the row's length at +0x95 and the row's characters from
// +0x96.
constexpr u32 kParamGlobal = 0x804D6AF0, kSpotJoints = 0x804D49D8, kPedestalJoints = 0x803E83B8, kFrames = 0x803E83EC,
              kCallbacks = 0x803E8454, kMode = 0x80473A18, kTrophyDefault = 0x803B84A8, kStageFlags = 0x8049E754;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kBlastTop = 0x80224B68,
              kSetBlastTop = 0x801C3980, kAnim = 0x801C8138, kFreeze = 0x801C7FF8, kMapGObj = 0x801C2BA4,
              kJointOf = 0x801C3FA4, kWorldPos = 0x8000B1CC, kSpawnItem = 0x8026BE84, kMapPoint = 0x801C2D24,
              kTrophyKind = 0x801C5840, kSpawnTrophy = 0x802F2094, kToy = 0x80304A58, kSetCb1 = 0x800580C8,
              kAssert = 0x80388220, kReparent = 0x803718F4, kClearAll = 0x80371F9C, kDelete = 0x801C4A08,
              kExitCheck = 0x801C3D44, kListStep = 0x800115F4, kGenerator = 0x801CAE04, kDisplay = 0x801C5DB0;
constexpr u32 kReportFormat = 0x803E84F8, kFileName = 0x803E851C, kUnknownFormat = 0x803E8528,
              kFigureText = 0x804D49E0;
// Guest addresses for the made-up object, its ground data, joints and callbacks. They lie far
// apart, so a store at a wrong offset does not land in a neighbour unnoticed.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kSubtree = 0x80630000, kParams = 0x80640000,
              kColl = 0x80650000, kOnInit = 0x80660000, kProc = 0x80660100, kJoints = 0x80700000;
constexpr u32 kBlue = 0x80610800;  // a second parameter block

// Thrown in place of the guest assertion so that control leaves the function there; it carries the
// line number from r4.
struct AssertStop {
  u32 line;
};

// Runs each rest area function against recording stubs. The defaults describe a complete scene: an
// object with ground data and a root joint, no trophy, empty pedestals and empty callback entries.
// Each test then changes only what it is about.
struct HealBehaviour : ::testing::Test {
  testing::PortFixture f;
  HealBehaviour() {
    f.register_unit("vantor/gr/grheal");
    // These record their arguments and do nothing else, so r3 comes back as the caller passed it.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kSetBlastTop, kAnim, kFreeze, kWorldPos,
                        kSpawnItem, kMapPoint, kSpawnTrophy, kToy, kSetCb1, kReparent, kClearAll, kDelete, kExitCheck,
                        kListStep, kGenerator, kOnInit, kProc})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The returned address encodes the joint number: joint 58 gives kJoints + 0x3A0. Masking to 16
    // bits keeps a sign-extended number such as 0xFFFF8001 in range, giving kJoints + 0x80010.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kJoints + (c.regs.gpr[4] & 0xFFFF) * 0x10; });
    // All ones is the answer for no trophy, so a test that wants one has to replace this stub.
    f.stub(kTrophyKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {96.5, 96.5}; });
    plant_calls(f, kSetUp, {kGetParam, kCreate, kCreate, kCreate, kCamLimits, kBlast, kBlastTop, kSetBlastTop});
    plant_calls(f, kStart, {kGenerator});
    // The 0 holds the place of the call made through the table's on-init pointer, which has no
    // fixed target.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kObject0OnInit, {kAnim, kItemAt});
    plant_calls(f, kItemAt, {kMapGObj, kJointOf, kWorldPos, kSpawnItem});
    plant_calls(f, kObject1OnInit,
                {kAnim, kMapPoint, kTrophyKind, kSpawnTrophy, kToy, kJointOf, kFrameOf, kRowFigure, kJointOf, kFrameOf,
                 kPedestalFigure, kSetCb1});
    plant_calls(f, kRowFigure, {kCreate, kAssert, kAnim, kFreeze, kReparent, kClearAll, kDelete});
    plant_calls(f, kPedestalFigure, {kCreate, kAssert, kAnim, kFreeze, kReparent, kDelete});
    plant_calls(f, kFrameOf, {kOsReport});
    plant_calls(f, kExitQuery, {kMapGObj});
    plant_calls(f, kObject1Proc, {kExitCheck, kListStep});
    plant_calls(f, kObject3OnInit, {kAnim});
    f.set_u32(kGObj + 0x28, kRoot);
    // Callees of the object's functions reach the state through this pointer at +0x2C, and the
    // model's root through +0x28.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kRoot + 0x10, kSubtree);
    // The top bit is set so that a truncated or altered map number would show in the animation
    // call.
    f.set_u32(kGround + 0x14, 0x8000001D);
    f.set_u32(kParamGlobal, kParams);
    // Every map object's entry empty unless a test fills it.
    for (u32 i = 0; i < 25; ++i) f.set_u32(kCallbacks + 4 * i, 0);
    // Character 33 marks an empty pedestal, so by default no pedestal figure is built.
    for (u32 p = 0; p < 26; ++p) f.set_u8(kMode + 0x76 + p, 33);
    // Each pedestal gets its own joint number, so a swapped index shows in the lookups.
    for (u32 p = 0; p < 26; ++p) f.set_u16(kPedestalJoints + 2 * p, u16(0x40 + p));
    set_frames({5, 18, 30, 0x80, 2});
  }
  // frame_to_character_id: the ids given, then the end mark.
  void set_frames(const std::vector<u32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) f.set_u32(kFrames + 4 * i, ids[i]);
    // The search has no length and stops only at this word, so it must follow the last character.
    f.set_u32(kFrames + 4 * u32(ids.size()), 0xFFFFFFFF);
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // The frame a function opened: r1 at its first call of `callee`.
  u32 frame_of(u32 fn, u32 callee, u32 r3 = kGObj) {
    f.clear_calls();
    const u32 sp = f.cpu().regs.gpr[1];
    r(3) = r3;
    f.call(fn);
    const auto calls = f.calls_to(callee);
    return calls.empty() ? 0 : sp - calls[0].sp;
  }
};

TEST_F(HealBehaviour, FramesOfTheFunctions) {
  struct Case {
    u32 fn, callee, frame;
  };
  // With a count of 1 and the first spot flag set, object 0 also goes through its spawning path.
  f.set_u32(kParams, 1);
  f.set_u8(kMode + 0x90, 1);
  // The two figure functions are measured at a call made inside kCreate, so their 48 bytes and its
  // 32 add up.
  const Case cases[] = {{kSetUp, kGetParam, 8},         {kStart, kGenerator, 8},      {kCreate, kStageGObj, 32},
                        {kObject0OnInit, kAnim, 32},     {kObject1OnInit, kAnim, 192}, {kExitQuery, kMapGObj, 8},
                        {kObject1Proc, kExitCheck, 24}, {kObject3OnInit, kAnim, 8},   {kItemAt, kMapGObj, 72},
                        {kRowFigure, kStageGObj, 48 + 32}, {kPedestalFigure, kStageGObj, 48 + 32}};
  for (const Case& c : cases)
    EXPECT_EQ(frame_of(c.fn, c.callee, c.fn == kCreate ? 0 : kGObj), c.frame) << std::hex << c.fn;
  // The end mark in the first word empties the table, which forces the report call this
  // measurement hangs on.
  f.set_u32(kFrames, 0xFFFFFFFF);
  EXPECT_EQ(frame_of(kFrameOf, kOsReport, 7), 8u);
}

// These functions either leave r3 untouched or set it to a fixed result, with no store and no
// call. The odd value in r3 tells a function that returns nothing from one that returns 0.
TEST_F(HealBehaviour, TrivialFunctions) {
  struct Case {
    u32 addr;
    bool sets;
    u32 r3;
  };
  const Case cases[] = {{0x8021EF38, false, 0}, {0x8021EFBC, false, 0}, {0x8021EFE4, true, 0}, {0x8021F170, true, 0},
                        {0x8021F178, false, 0}, {0x8021F17C, false, 0}, {0x8021F41C, true, 0}, {0x8021F4BC, false, 0},
                        {0x8021F5C8, false, 0}, {0x8021F5CC, true, 0},  {0x8021F5D4, false, 0}, {0x8021F5D8, false, 0},
                        {0x8021F618, true, 0},  {0x8021F620, false, 0}, {0x8021F624, false, 0}, {0x8021F6F8, false, 0},
                        {0x8021F6FC, true, 0},  {0x8021F704, false, 0}, {0x8021F708, false, 0}, {0x8021F830, true, 0},
                        {0x8021F838, true, 1}};
  for (const Case& c : cases) {
    f.clear_calls();
    r(3) = 0x5A5A0003;
    const auto log = f.call(c.addr);
    EXPECT_EQ(r(3), c.sets ? c.r3 : 0x5A5A0003u) << std::hex << c.addr;
    EXPECT_TRUE(log.empty()) << std::hex << c.addr;
    EXPECT_TRUE(f.calls().empty()) << std::hex << c.addr;
  }
  r(3) = 0x5A5A0003;
  f.call(kStart);
  ASSERT_EQ(f.calls_to(kGenerator).size(), 1u);
  EXPECT_EQ(f.calls_to(kGenerator)[0].arg(3), 0u);
}

TEST_F(HealBehaviour, SetUpCallsInItsOrder) {
  std::vector<u32> made;
  // Returning null makes kCreate report and stop, which keeps the trace short while the requested
  // numbers are collected.
  f.stub(kStageGObj, [&](rt::Cpu& c) {
    made.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = 0;
  });
  struct Case {
    u8 before, after;
  };
  // Setup clears bit 0x08 and sets bit 0x04, keeping the rest: 0xFB becomes 0xF7 and 0x0C becomes
  // 0x04. The 0xA5 in the next byte shows that only one byte is changed.
  for (const Case& c : {Case{0xFB, 0xF7}, Case{0x00, 0x04}, Case{0x0C, 0x04}, Case{0x04, 0x04}}) {
    f.clear_calls();
    made.clear();
    f.set_u8(kStageFlags, c.before);
    f.set_u8(kStageFlags + 1, 0xA5);
    f.call(kSetUp);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), c.after) << int(c.before);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags + 1), 0xA5);
  }
  // The list is cleared on each pass, so these are the three objects of the last setup; object 0
  // comes first and object 2 is not made here.
  EXPECT_EQ(made, (std::vector<u32>{0, 1, 3}));
  EXPECT_EQ(targets(), (std::vector<u32>{kGetParam, kStageGObj, kOsReport, kStageGObj, kOsReport, kStageGObj, kOsReport,
                                         kCamLimits, kBlast, kBlastTop, kSetBlastTop}));
  EXPECT_EQ(word(kParamGlobal), kParams);
}

// The product is rounded to single: twice 1.0000000001 becomes exactly 2, and twice 2.0e38 exceeds
// the single range and becomes infinity.
TEST_F(HealBehaviour, SetUpDoublesTheTopBlastZoneInSinglePrecision) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const f64 values[] = {96.5, 1.0000000001, 0.1, -3.0e38, 2.0e38, 1.0e-45};
  for (const f64 v : values) {
    f.clear_calls();
    // The second half of the register starts as -1. A single-precision result fills both halves,
    // so that leftover must not reach the callee.
    f.stub(kBlastTop, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, -1.0}; });
    f.call(kSetUp);
    const auto set = f.calls_to(kSetBlastTop);
    ASSERT_EQ(set.size(), 1u);
    const f64 want = ppc::fmuls(2.0, v);
    // Comparing bits and not values also covers the sign of zero and an infinity.
    EXPECT_EQ(std::bit_cast<u64>(set[0].farg(1)), std::bit_cast<u64>(want)) << v;
    EXPECT_EQ(std::bit_cast<u64>(set[0].f_ps1[0]), std::bit_cast<u64>(want)) << v;
  }
}

// A null object is reported with the requested number and returned as null, before any display
// link or ground access. Number 0x80 lies outside the prepared table and still ends the same way.
TEST_F(HealBehaviour, CreateReportsAnObjectThatIsNotMade) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 index : {0u, 4u, 0x80u}) {
    f.clear_calls();
    // This condition bit tells a variadic callee that float arguments were passed. It is set
    // beforehand so the test sees whether the call clears it.
    f.cpu().regs.cr |= 0x02000000;
    r(3) = index;
    f.call(kCreate);
    EXPECT_EQ(r(3), 0u);
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), index);
    const auto reports = f.calls_to(kOsReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), kReportFormat);
    EXPECT_EQ(reports[0].arg(4), kFileName);
    EXPECT_EQ(reports[0].arg(5), 273u);
    EXPECT_EQ(reports[0].arg(6), index);
    EXPECT_FALSE(reports[0].float_args());
    EXPECT_TRUE(f.calls_to(kGxLink).empty());
  }
}

// The five cases combine present and null callbacks, and a null word means that its step is
// skipped. The display link and the two clears happen for every object that was made.
TEST_F(HealBehaviour, CreateInstallsTheEntrysCallbacks) {
  struct Case {
    u32 index, on_init, proc, callback3;
  };
  // The on-init's two low bits are cleared before the call.
  const Case cases[] = {{3, kOnInit + 3, kProc, 0x8067ABCD},
                        {1, kOnInit + 1, 0, 0},
                        {4, 0, kProc, 0},
                        {0, 0, 0, 0x80000001},
                        {2, 0, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 e = kCallbacks + 20 * c.index;
    f.set_u32(e + 0x0, c.on_init);
    // No step uses this word; the value would stand out if a neighbouring offset were read by
    // mistake.
    f.set_u32(e + 0x4, 0xDEADBEEF);
    f.set_u32(e + 0x8, c.proc);
    f.set_u32(e + 0xC, c.callback3);
    // Nonzero starting values separate a field that was cleared from one that was never written.
    f.set_u32(kGround + 0x08, 0x11111111);
    f.set_u32(kGround + 0x0C, 0x22222222);
    f.set_u32(kGround + 0x1C, 0x33333333);
    r(3) = c.index;
    const auto log = f.call(kCreate);
    EXPECT_EQ(r(3), kGObj) << c.index;
    EXPECT_EQ(word(kGround + 0x08), 0u);
    EXPECT_EQ(word(kGround + 0x0C), 0u);
    // A null third callback leaves the old word at +0x1C in place and does not clear it.
    EXPECT_EQ(word(kGround + 0x1C), c.callback3 != 0 ? c.callback3 : 0x33333333u) << c.index;
    const auto link = f.calls_to(kGxLink);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), kGObj);
    EXPECT_EQ(link[0].arg(4), kDisplay);
    EXPECT_EQ(link[0].arg(5), 3u);
    EXPECT_EQ(link[0].arg(6), 0u);
    const auto init = f.calls_to(kOnInit);
    ASSERT_EQ(init.size(), c.on_init != 0 ? 1u : 0u) << c.index;
    if (!init.empty()) {
      EXPECT_EQ(init[0].arg(3), kGObj);
      EXPECT_EQ(return_offsets(f, kCreate, kOnInit), (std::vector<u32>{16}));
    }
    const auto proc = f.calls_to(kSetupProc);
    ASSERT_EQ(proc.size(), c.proc != 0 ? 1u : 0u) << c.index;
    if (!proc.empty()) {
      EXPECT_EQ(proc[0].arg(3), kGObj);
      EXPECT_EQ(proc[0].arg(4), kProc);
      EXPECT_EQ(proc[0].arg(5), 4u);
    }
    // The two clears come first, in order.
    std::vector<u32> ground_stores;
    // Keeps only stores into the start of the ground data, as offsets, so their order can be
    // compared. An on-init may rely on +0x08 and +0x0C being zero already.
    for (const auto& w : log)
      if (w.addr >= kGround && w.addr < kGround + 0x20) ground_stores.push_back(w.addr - kGround);
    ASSERT_GE(ground_stores.size(), 2u);
    EXPECT_EQ(ground_stores[0], 0x08u);
    EXPECT_EQ(ground_stores[1], 0x0Cu);
  }
}

TEST_F(HealBehaviour, CreateReadsEachCallbackWordRightBeforeItsStep) {
  // The on-init rewrites the entry's process word: the new one is installed.
  const u32 e = kCallbacks + 20 * 3;
  f.set_u32(e + 0x0, kOnInit);
  f.set_u32(e + 0x8, kProc);
  f.set_u32(e + 0xC, 0);
  // The changed process word must be seen, so it may not be loaded before the on-init runs. The
  // third callback is the opposite case: it was handled before the on-init, so +0x1C keeps its old
  // value.
  f.stub(kOnInit, [e](rt::Cpu& c) {
    rt::write32(c, e + 0x8, 0x80661234);
    rt::write32(c, e + 0xC, 0x80669999);
  });
  f.set_u32(kGround + 0x1C, 0x33333333);
  r(3) = 3;
  f.call(kCreate);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80661234u);
  EXPECT_EQ(word(kGround + 0x1C), 0x33333333u);
}

// A spot gets an item when its index is below the signed count and its flag byte is nonzero,
// whatever the nonzero value. The index itself becomes the item's value, so flags 0, 0xFF, 0, 0x80
// with a count of 4 give items 1 and 3.
TEST_F(HealBehaviour, ObjectZeroSpawnsWhileTheCountLasts) {
  struct Case {
    u32 count;
    std::vector<u8> still;
    std::vector<u32> values;
  };
  const Case cases[] = {
      {0, {1, 1, 1, 1}, {}},
      {0xFFFFFFFF, {1, 1, 1, 1}, {}},  // signed: no spot
      {0x80000000, {1, 1, 1, 1}, {}},
      {4, {1, 1, 1, 1}, {0, 1, 2, 3}},
      {4, {0, 0xFF, 0, 0x80}, {1, 3}},
      {2, {1, 1, 1, 1}, {0, 1}},
      {3, {0, 0, 0, 0}, {}},
  };
  // Joint numbers are signed halfwords, so 0x8001 has to reach the lookup as 0xFFFF8001.
  const u16 joints[] = {0x0003, 0x8001, 0x7FFF, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) f.set_u16(kSpotJoints + 2 * i, joints[i]);
  std::vector<u32> values;
  // The request sits in the caller's stack frame and is reused for the next item, so its value is
  // read during the call.
  f.stub(kSpawnItem, [&](rt::Cpu& c) { values.push_back(rt::read32(c, c.regs.gpr[3] + 0x18)); });
  for (const Case& c : cases) {
    f.clear_calls();
    values.clear();
    f.set_u32(kParams, c.count);
    for (u32 i = 0; i < 4; ++i) f.set_u8(kMode + 0x90 + i, c.still[i]);
    r(3) = kGObj;
    f.call(kObject0OnInit);
    const auto anim = f.calls_to(kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), kGObj);
    EXPECT_EQ(anim[0].arg(4), 0x8000001Du);
    EXPECT_EQ(anim[0].arg(5), 0u);
    std::vector<u32> asked;
    for (const auto& j : f.calls_to(kJointOf)) asked.push_back(j.arg(4));
    EXPECT_EQ(values, c.values) << c.count;
    std::vector<u32> want_joints;
    for (const u32 v : c.values) want_joints.push_back(u32(i32(i16(joints[v]))));
    EXPECT_EQ(asked, want_joints) << c.count;
  }
}

// Both the parameter pointer and the count behind it are loaded at each loop test. The first spawn
// switches to a block with a count of 2, so the loop ends after two items; a cached count would
// give four.
TEST_F(HealBehaviour, ObjectZeroReadsTheCountAgainAtEveryTest) {
  f.set_u32(kParams, 4);
  f.set_u32(kBlue, 2);
  for (u32 i = 0; i < 4; ++i) f.set_u8(kMode + 0x90 + i, 1);
  // After the first item the block in use is another one, of two spots.
  f.stub(kSpawnItem, [](rt::Cpu& c) { rt::write32(c, kParamGlobal, kBlue); });
  r(3) = kGObj;
  f.call(kObject0OnInit);
  EXPECT_EQ(f.calls_to(kSpawnItem).size(), 2u);
}

// The request holds the map object at +0x00, zero at +0x04, the position from +0x08, the kind at
// +0x14, the value at +0x18 and a flag byte at +0x1C. The joint number passes through unchanged
// with its sign bits.
TEST_F(HealBehaviour, ItemRequestAtTheJoint) {
  u32 asked_map = 0xFFFF;
  f.stub(kMapGObj, [&](rt::Cpu& c) {
    asked_map = c.regs.gpr[3];
    c.regs.gpr[3] = 0x80680000;
  });
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.5f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-2.5f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(8.0f));
  });
  std::vector<u32> request;
  f.stub(kSpawnItem, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 8; ++k) request.push_back(rt::read32(c, c.regs.gpr[3] + 4 * k));
  });
  // Junk where the request will be, so that the flag byte's other bits show.
  const u32 sp = f.cpu().regs.gpr[1] - 72;
  for (u32 k = 0; k < 8; ++k) f.set_u32(sp + 0x18 + 4 * k, 0x5A5A5A5A);
  r(3) = 0x80000008;
  r(4) = 0xFFFF8001;
  r(5) = 0xC0DE;
  const auto log = f.call(kItemAt);
  EXPECT_EQ(asked_map, 0u);
  const auto joint = f.calls_to(kJointOf);
  ASSERT_EQ(joint.size(), 1u);
  EXPECT_EQ(joint[0].arg(3), 0x80680000u);
  EXPECT_EQ(joint[0].arg(4), 0xFFFF8001u);
  const auto spawn = f.calls_to(kSpawnItem);
  ASSERT_EQ(spawn.size(), 1u);
  const u32 q = spawn[0].arg(3);
  EXPECT_EQ(q, spawn[0].sp + 0x18);
  EXPECT_EQ(q, sp + 0x18);
  const auto pos = f.calls_to(kWorldPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), kJoints + 0x8001 * 0x10);
  EXPECT_EQ(pos[0].arg(4), 0u);
  EXPECT_EQ(pos[0].arg(5), q + 8);
  // In the last word only the top bit of the flag byte changes, 0x5A to 0xDA, and the three bytes
  // after it keep the junk.
  const std::vector<u32> want = {0x80680000,
                                 0,
                                 std::bit_cast<u32>(1.5f),
                                 std::bit_cast<u32>(-2.5f),
                                 std::bit_cast<u32>(8.0f),
                                 0x80000008,
                                 0xC0DE,
                                 0xDA5A5A5A};
  EXPECT_EQ(request, want);
  // The stores of the request before the position: +0, +4, +0x14, +0x18, then the flag.
  std::vector<u32> order;
  // Leaves out +0x08 to +0x13, the position, which the stub writes and not the function.
  for (const auto& w : log)
    if (w.addr >= q && w.addr < q + 0x20 && (w.addr < q + 8 || w.addr >= q + 0x14)) order.push_back(w.addr - q);
  EXPECT_EQ(order, (std::vector<u32>{0x0, 0x4, 0x14, 0x18, 0x1C}));
}

// The trophy appears when the remainder of visits by interval is zero. An interval of 0 acts as if
// the remainder were the visit count itself, so only zero visits qualify. Negative intervals work
// by size: 6 visits pass with -3 but not with -4.
TEST_F(HealBehaviour, TrophyStandsOnAMultipleOfTheInterval) {
  struct Case {
    u32 interval;
    u8 visits;
    bool trophy;
  };
  // The visit counter is a byte read unsigned; the interval a signed word.
  const Case cases[] = {{3, 6, true},     {3, 7, false},         {0, 0, true},          {0, 5, false},
                        {0, 0x80, false}, {0xFFFFFFFD, 6, true}, {0xFFFFFFFC, 6, false}, {40, 200, true},
                        {100, 200, true}, {7, 255, false},       {1, 255, true},        {0x80000000, 0, true},
                        {0x80000000, 128, false}, {0xFFFFFFFF, 0xC8, true}};
  // A valid kind, so that the interval alone decides whether the spawn is reached.
  f.stub(kTrophyKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12; });
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kParams + 4, c.interval);
    f.set_u8(kMode + 0x94, c.visits);
    r(3) = kGObj;
    f.call(kObject1OnInit);
    EXPECT_EQ(f.calls_to(kMapPoint).size(), c.trophy ? 1u : 0u) << std::hex << c.interval << " " << int(c.visits);
    EXPECT_EQ(f.calls_to(kTrophyKind).size(), c.trophy ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSpawnTrophy).size(), c.trophy ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kToy).size(), c.trophy ? 1u : 0u);
  }
}

// The default position is copied to the stack first and the map point lookup may then overwrite it
// in place. Kind 0 is a real trophy; only all ones means none, and then neither the spawn nor the
// flag call happens.
TEST_F(HealBehaviour, TrophyAtTheMapPointOrTheDefaultPlace) {
  f.set_u32(kParams + 4, 5);
  f.set_u8(kMode + 0x94, 10);
  f.set_f32(kTrophyDefault, 1.25f);
  f.set_f32(kTrophyDefault + 4, -7.5f);
  f.set_f32(kTrophyDefault + 8, 300.0f);
  struct Case {
    bool map_point;
    u32 trophy;
  };
  const Case cases[] = {{false, 0x12}, {true, 0x12}, {false, 0}, {true, 0x80}, {false, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    f.clear_calls();
    std::vector<f32> seen;
    f.stub(kMapPoint, [&](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) seen.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * k)));
      // Writes only y, so a found point reads 66 where the default had -7.5.
      if (c.map_point) rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(66.0f));
      cpu.regs.gpr[3] = c.map_point ? 1 : 0;
    });
    f.stub(kTrophyKind, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.trophy; });
    // A null result from the spawn must not stop the flag call that follows.
    f.stub(kSpawnTrophy, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    r(3) = kGObj;
    f.call(kObject1OnInit);
    const auto point = f.calls_to(kMapPoint);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].arg(3), 220u);
    EXPECT_EQ(point[0].arg(4), point[0].sp + 0x94);
    EXPECT_EQ(seen, (std::vector<f32>{1.25f, -7.5f, 300.0f}));
    const auto spawn = f.calls_to(kSpawnTrophy);
    const auto toy = f.calls_to(kToy);
    if (c.trophy == 0xFFFFFFFF) {
      EXPECT_TRUE(spawn.empty());
      EXPECT_TRUE(toy.empty());
      continue;
    }
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].arg(3), 0u);
    EXPECT_EQ(spawn[0].arg(4), point[0].arg(4));
    EXPECT_EQ(spawn[0].arg(5), c.trophy);
    EXPECT_EQ(spawn[0].arg(6), 0u);
    EXPECT_EQ(single(spawn[0].arg(4) + 4), c.map_point ? 66.0f : -7.5f);
    ASSERT_EQ(toy.size(), 1u);
    EXPECT_EQ(toy[0].arg(3), c.trophy);
    // The trophy is spawned before its flag is cleared.
    std::vector<u32> order;
    for (const u32 t : targets())
      if (t == kSpawnTrophy || t == kToy) order.push_back(t);
    EXPECT_EQ(order, (std::vector<u32>{kSpawnTrophy, kToy}));
  }
}

TEST_F(HealBehaviour, ObjectOneBuildsRowAndPedestalsThroughThePortedFigures) {
  f.set_u32(kParams + 4, 2);
  // One visit with an interval of 2 leaves a remainder of 1, so no trophy calls mix into the
  // sequence.
  f.set_u8(kMode + 0x94, 1);
  f.set_u8(kMode + 0x95, 3);
  // A known character above 0x7F to catch a signed load, the character looked up as another one,
  // and an unknown one that is reported.
  const u8 row[] = {0x80, 19, 99};
  for (u32 i = 0; i < 3; ++i) f.set_u8(kMode + 0x96 + i, row[i]);
  f.set_u8(kMode + 0x96 + 3, 5);  // past the row: not read
  // First, middle and last pedestal are filled, which covers both ends of the loop; the other 23
  // stay empty.
  f.set_u8(kMode + 0x76 + 0, 30);
  f.set_u8(kMode + 0x76 + 7, 2);
  f.set_u8(kMode + 0x76 + 25, 0xA1);
  f.set_u16(kPedestalJoints + 2 * 7, 0x8002);
  std::vector<u32> made;
  f.stub(kStageGObj, [&](rt::Cpu& c) {
    made.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = kGObj;
  });
  u32 contact_at_callback = 0;
  // Captures the contact word while the joint callback is being installed; it is cleared only
  // after that call.
  f.stub(kSetCb1, [&](rt::Cpu& c) { contact_at_callback = rt::read32(c, kGround + 0xC4); });
  f.set_u32(kGround + 0xC4, 0xFFFFFFFF);
  r(3) = kGObj;
  f.call(kObject1OnInit);
  EXPECT_EQ(made, (std::vector<u32>{4, 4, 4, 2, 2, 2}));
  // Frames: 0x80 -> 3, 19 -> as 18 -> 1, 99 -> 0 with a report; pedestals 30 -> 2, 2 -> 4, 0xA1 -> 0 reported.
  std::vector<f64> frames;
  for (const auto& c : f.calls_to(kFreeze)) frames.push_back(c.farg(1));
  EXPECT_EQ(frames, (std::vector<f64>{3.0, 1.0, 0.0, 2.0, 4.0, 0.0}));
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].arg(4), 99u);
  EXPECT_EQ(reports[1].arg(4), 0xA1u);
  std::vector<u32> joints_asked;
  for (const auto& c : f.calls_to(kJointOf)) {
    EXPECT_EQ(c.arg(3), kGObj);
    joints_asked.push_back(c.arg(4));
  }
  // The row's joints 58 to 60 are looked up first, then all 26 pedestal joints, whether or not a
  // figure stands there.
  std::vector<u32> want = {58, 59, 60};
  for (u32 p = 0; p < 26; ++p) want.push_back(p == 7 ? 0xFFFF8002u : 0x40 + p);
  EXPECT_EQ(joints_asked, want);
  std::vector<u32> parents;
  for (const auto& c : f.calls_to(kReparent)) {
    EXPECT_EQ(c.arg(3), kSubtree);
    parents.push_back(c.arg(4));
  }
  EXPECT_EQ(parents, (std::vector<u32>{kJoints + 58 * 0x10, kJoints + 59 * 0x10, kJoints + 60 * 0x10,
                                       kJoints + 0x40 * 0x10, kJoints + 0x8002 * 0x10, kJoints + 0x59 * 0x10}));
  // Only the three row figures get this call, while all six temporary objects are deleted once
  // their models have been moved.
  EXPECT_EQ(f.calls_to(kClearAll).size(), 3u);
  EXPECT_EQ(f.calls_to(kDelete).size(), 6u);
  // The locals as the frame holds them at the end.
  const auto cb = f.calls_to(kSetCb1);
  ASSERT_EQ(cb.size(), 1u);
  EXPECT_EQ(cb[0].arg(3), 0u);
  EXPECT_EQ(cb[0].arg(4), kGround);
  EXPECT_EQ(cb[0].arg(5), kJointCallback);
  // The frame still holds the function's arrays after it returns: pedestal joints from +0x18, row
  // joints from +0x84 and row characters from +0x90.
  const u32 sp = cb[0].sp;
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(word(sp + 0x84 + 4 * j), kJoints + (58 + j) * 0x10);
  for (u32 p = 0; p < 26; ++p) EXPECT_EQ(word(sp + 0x18 + 4 * p), kJoints + (want[3 + p] & 0xFFFF) * 0x10);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read8(f.cpu(), sp + 0x90 + i), row[i]);
  EXPECT_EQ(contact_at_callback, 0xFFFFFFFFu);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(targets().back(), kSetCb1);
}

// With a row length of 0 and every pedestal at 33, no figure object is made and nothing is
// reported. The 3 + 26 joint lookups, the callback and the clearing of the contact still take
// place.
TEST_F(HealBehaviour, ObjectOneWithAnEmptyRowAndEmptyPedestals) {
  f.set_u32(kParams + 4, 2);
  f.set_u8(kMode + 0x94, 1);
  f.set_u8(kMode + 0x95, 0);
  f.set_u32(kGround + 0xC4, 1);
  r(3) = kGObj;
  f.call(kObject1OnInit);
  EXPECT_TRUE(f.calls_to(kStageGObj).empty());
  EXPECT_TRUE(f.calls_to(kOsReport).empty());
  EXPECT_EQ(f.calls_to(kJointOf).size(), 29u);
  EXPECT_EQ(f.calls_to(kSetCb1).size(), 1u);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(targets().front(), kAnim);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x8000001Du);
}

// The lookup returns the index of the first match, comparing whole words, so 0x80 does not match
// 0xFFFFFF80. An unknown character is reported and falls back to frame 0. Character 19 becomes 18
// before the search, so a 19 in the table is never found.
TEST_F(HealBehaviour, CharacterFrames) {
  struct Case {
    std::vector<u32> table;
    u32 id, frame;
    bool reported;
    u32 report_id;
  };
  const Case cases[] = {
      {{5, 18, 30}, 5, 0, false, 0},
      {{5, 18, 30}, 30, 2, false, 0},
      {{5, 18, 30}, 19, 1, false, 0},
      {{5, 19, 18}, 19, 2, false, 0},   // 19 is looked up as 18
      {{5, 19, 30}, 19, 0, true, 18},   // and reported as 18
      {{5, 19, 30}, 18, 0, true, 18},
      {{}, 5, 0, true, 5},
      {{7, 7}, 7, 0, false, 0},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 33}, 33, 24, false, 0},
      {{0x80, 0xFFFFFF80}, 0xFFFFFF80, 1, false, 0},
      {{0x80}, 0xFFFFFF80, 0, true, 0xFFFFFF80},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_frames(c.table);
    f.cpu().regs.cr |= 0x02000000;
    r(3) = c.id;
    f.call(kFrameOf);
    EXPECT_EQ(r(3), c.frame) << c.id;
    const auto reports = f.calls_to(kOsReport);
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.id;
    if (c.reported) {
      EXPECT_EQ(reports[0].arg(3), kUnknownFormat);
      EXPECT_EQ(reports[0].arg(4), c.report_id);
      EXPECT_FALSE(reports[0].float_args());
    }
  }
}

// Both figure functions make a temporary object, freeze it at the requested frame, hang its
// subtree under the given joint and then delete the object. The move has to come before the
// deletion, because the subtree must outlive the object it came from. The row version makes one
// more call with flag 0x10.
TEST_F(HealBehaviour, FigureIsFrozenMovedShownAndItsObjectDeleted) {
  struct Case {
    u32 fn, object;
    bool shown;
  };
  const Case figures[] = {{kRowFigure, 4, true}, {kPedestalFigure, 2, false}};
  // The frame is a signed integer turned into a single: all ones gives -1, and 16777217 rounds to
  // 16777216.
  const u32 frames[] = {0, 25, 0xFFFFFFFF, 16777217, 0x7FFFFFFF, 0x80000000};
  for (const Case& c : figures)
    for (const u32 frame : frames) {
      f.clear_calls();
      r(3) = frame;
      r(4) = 0x80690000;
      f.call(c.fn);
      EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), c.object);
      const auto anim = f.calls_to(kAnim);
      ASSERT_EQ(anim.size(), 1u);
      EXPECT_EQ(anim[0].arg(3), kGObj);
      // The animation is given the figure's own map number, 4 or 2, and not the one stored in the
      // ground data.
      EXPECT_EQ(anim[0].arg(4), c.object);
      EXPECT_EQ(anim[0].arg(5), 0u);
      const auto freeze = f.calls_to(kFreeze);
      ASSERT_EQ(freeze.size(), 1u);
      EXPECT_EQ(freeze[0].arg(3), kGObj);
      EXPECT_EQ(freeze[0].arg(4), 0u);
      EXPECT_EQ(freeze[0].arg(5), 7u);
      EXPECT_EQ(freeze[0].arg(6), 0u);
      const f64 want = f64(f32(i32(frame)));
      EXPECT_EQ(freeze[0].farg(1), want) << i32(frame);
      EXPECT_EQ(std::bit_cast<u64>(freeze[0].farg(2)), 0u);
      const auto moved = f.calls_to(kReparent);
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(moved[0].arg(3), kSubtree);
      EXPECT_EQ(moved[0].arg(4), 0x80690000u);
      const auto shown = f.calls_to(kClearAll);
      ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
      if (c.shown) {
        EXPECT_EQ(shown[0].arg(3), kSubtree);
        EXPECT_EQ(shown[0].arg(4), 0x10u);
      }
      const auto deleted = f.calls_to(kDelete);
      ASSERT_EQ(deleted.size(), 1u);
      EXPECT_EQ(deleted[0].arg(3), kGObj);
      std::vector<u32> want_order = {kStageGObj, kGxLink, kAnim, kFreeze, kReparent};
      if (c.shown) want_order.push_back(kClearAll);
      want_order.push_back(kDelete);
      EXPECT_EQ(targets(), want_order);
    }
}

// Without a root joint the subtree is taken as null and passed on to both callees; the read at
// +0x10 of the root is skipped.
TEST_F(HealBehaviour, FigureOfAModelWithoutARootMovesNothing) {
  f.set_u32(kGObj + 0x28, 0);
  r(3) = 1;
  r(4) = 0x80690000;
  f.call(kRowFigure);
  ASSERT_EQ(f.calls_to(kReparent).size(), 1u);
  EXPECT_EQ(f.calls_to(kReparent)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kClearAll).at(0).arg(3), 0u);
}

// A null object ends in an assertion, with a different line for each function. The throwing stub
// shows that it comes before the object is first used.
TEST_F(HealBehaviour, FigureModelThatCannotBeMadeStops) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  struct Case {
    u32 fn, line;
  };
  for (const Case& c : {Case{kRowFigure, 440}, Case{kPedestalFigure, 513}}) {
    f.clear_calls();
    r(3) = 1;
    r(4) = 0x80690000;
    EXPECT_THROW(f.call(c.fn), AssertStop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kFileName);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), kFigureText);
    EXPECT_TRUE(f.calls_to(kAnim).empty());
  }
}

// Two conditions must hold: the field under mask 0x78 equals 1, and the contact word is exactly 1
// or 2. Thus 0x0F passes, since 0x0F & 0x78 is 0x08, while 0x48 fails; contact 0x101 fails because
// the whole word is compared.
TEST_F(HealBehaviour, ExitSpotCountsOnlyFightersTouchingIt) {
  struct Case {
    u8 coll;
    u32 contact;
    bool counts;
  };
  // The owner kind is bits 1-4 of the byte (mask 0x78).
  const Case cases[] = {{0x08, 1, true},  {0x08, 2, true},        {0x0F, 2, true},  {0x88, 1, true},
                        {0x87, 1, false}, {0x48, 1, false},       {0x18, 2, false}, {0x08, 0, false},
                        {0x08, 3, false}, {0x08, 0x101, false},   {0x08, 0xFFFFFFFF, false},
                        {0x10, 1, false}, {0x78, 1, false},       {0x00, 2, false}};
  for (const Case& c : cases) {
    // A nonzero start value separates a refused contact, which must store nothing, from a counted
    // one, which stores 1.
    f.set_u32(kGround + 0xC4, 0x80000000);
    f.set_u8(kColl + 0x34, c.coll);
    // The bytes on either side are all ones, so reading the owner kind from a neighbouring offset
    // would change the result.
    f.set_u8(kColl + 0x33, 0xFF);
    f.set_u8(kColl + 0x35, 0xFF);
    r(3) = kGround;
    r(4) = 0xFFFFFFFF;
    r(5) = kColl;
    r(6) = 0xFFFFFFFF;
    r(7) = c.contact;
    const auto log = f.call(kJointCallback);
    EXPECT_EQ(word(kGround + 0xC4), c.counts ? 1u : 0x80000000u) << int(c.coll) << " " << c.contact;
    EXPECT_EQ(log.size(), c.counts ? 1u : 0u);
  }
}

// Any nonzero contact word is turned into 1. A null map object or null ground data answers 0, even
// though the contact word in memory is still set in those cases.
TEST_F(HealBehaviour, ExitQuery) {
  struct Case {
    u32 object, ground, contact, result;
  };
  const Case cases[] = {{kGObj, kGround, 1, 1},          {kGObj, kGround, 0x80000000, 1}, {kGObj, kGround, 0x100, 1},
                        {kGObj, kGround, 0, 0},          {0, kGround, 1, 0},              {kGObj, 0, 1, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    u32 asked = 0xFFFF;
    f.stub(kMapGObj, [&](rt::Cpu& cpu) {
      asked = cpu.regs.gpr[3];
      cpu.regs.gpr[3] = c.object;
    });
    f.set_u32(kGObj + 0x2C, c.ground);
    f.set_u32(kGround + 0xC4, c.contact);
    r(3) = 0x5A5A5A5A;
    f.call(kExitQuery);
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(r(3), c.result) << c.object << " " << c.ground << " " << c.contact;
  }
}

// The exit check is handed kExitQuery, which reads the contact word. Clearing that word first
// would make the query answer 0 on every frame, so the clear comes after both calls and leaves the
// next frame to set it again.
TEST_F(HealBehaviour, ProcessArmsTheExitCheckBeforeItClearsTheContact) {
  u32 contact_at_step = 0;
  f.stub(kListStep, [&](rt::Cpu& c) { contact_at_step = rt::read32(c, kGround + 0xC4); });
  f.set_u32(kGround + 0xC4, 0x01000001);
  r(3) = kGObj;
  f.call(kObject1Proc);
  EXPECT_EQ(targets(), (std::vector<u32>{kExitCheck, kListStep}));
  const auto check = f.calls_to(kExitCheck)[0];
  EXPECT_EQ(check.arg(3), kExitQuery);
  EXPECT_EQ(std::bit_cast<u64>(check.farg(1)), std::bit_cast<u64>(10.0));
  EXPECT_EQ(std::bit_cast<u64>(check.farg(2)), std::bit_cast<u64>(20.0));
  EXPECT_EQ(contact_at_step, 0x01000001u);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
}

// Clears bit 0x20 of the byte at +0x10 and keeps the others, so 0xFF becomes 0xDF. The animation
// stub samples the byte, because the change has to be in place before that call.
TEST_F(HealBehaviour, ObjectThreeClearsOneFlagBitBeforeItsAnimation) {
  struct Case {
    u8 before, after;
  };
  u8 at_anim = 0;
  f.stub(kAnim, [&](rt::Cpu& c) { at_anim = rt::read8(c, kGround + 0x10); });
  for (const Case& c : {Case{0xFF, 0xDF}, Case{0x20, 0x00}, Case{0xDF, 0xDF}, Case{0x00, 0x00}}) {
    f.clear_calls();
    f.set_u8(kGround + 0x10, c.before);
    f.set_u8(kGround + 0x11, 0xE7);
    r(3) = kGObj;
    f.call(kObject3OnInit);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x10), c.after);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), 0xE7);
    EXPECT_EQ(at_anim, c.after);
    const auto anim = f.calls_to(kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), kGObj);
    EXPECT_EQ(anim[0].arg(4), 0x8000001Du);
    EXPECT_EQ(anim[0].arg(5), 0u);
  }
}

}  // namespace
}  // namespace stage_heal_behaviour_test
}  // namespace korv::game::stage_heal_behaviour_test
