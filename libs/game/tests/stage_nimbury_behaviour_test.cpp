// The floating-platform stage's functions on the port fixture: the init's
// order and its narrowed bounds, the map-object factory, the colour on-init,
// the platform model's set-up and frame, the laid-out objects with their
// asserts and scales, the camera subjects, the collision vertices, the
// riders' copy of their joint and the material walks.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_nimbury_behaviour_test {
namespace stage_nimbury_behaviour_test {
namespace {

// Entry points of the functions under test. Callers inside the unit reach some of them too:
// kCreate runs from the init and the layout step, and kJointWalk and kDObjWalk call themselves.
// Those two are therefore planted as callees below as well as called directly by the tests.
constexpr u32 kInit = 0x80211D00, kStart = 0x80211DDC, kCreate = 0x80211E08, kObject0OnInit = 0x80211EF0,
              kObject27OnInit = 0x80211F2C, kPlatformOnInit = 0x80211F68, kPlatformProc = 0x80211FD8,
              kFadeOnInit = 0x80212024, kFadeProc = 0x802120E0, kRiderOnInit = 0x80212290, kRiderProc = 0x8021231C,
              kLayout = 0x802125F0, kSubjects = 0x80212CD4, kSubjectsUpdate = 0x80212EF4, kBind = 0x80212FC0,
              kVertices = 0x80213030, kRender = 0x802130D0, kDObjWalk = 0x80213128, kDObjCompile = 0x80213224,
              kJointWalk = 0x80213250;
// Tables the tests fill in guest memory. kCallbacks holds 28 entries of 20 bytes, kColours four
// colours of 4 bytes that end exactly where kLayoutTable begins, kLayoutTable 27 entries of 12
// bytes, and kBindings entries of 12 bytes, of which the walks use 42.
constexpr u32 kCallbacks = 0x803E6800, kColours = 0x803E6AA0, kLayoutTable = 0x803E6AB0, kBindings = 0x803E6C0C,
              kToonImage = 0x803E7620, kStageFlags = 0x8049E754, kParamGlobal = 0x804D6AA0;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kCamOffset = 0x80224BF8,
              kTop = 0x80224A80, kBottom = 0x80224A98, kLeft = 0x80224A54, kRight = 0x80224A68, kSetTop = 0x801C3880,
              kSetBottom = 0x801C3890, kSetLeft = 0x801C38A0, kSetRight = 0x801C38AC, kAnim = 0x801C8138,
              kRandi = 0x80380580, kFog = 0x801C205C, kBackground = 0x80030740, kNewBox = 0x80029020,
              kWorldPos = 0x8000B1CC, kGetFlags = 0x80371CE8, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C,
              kJointOfKey = 0x801C33C0, kJointOf = 0x801C3FA4, kMapGObj = 0x801C2BA4, kVtxSetPos = 0x800566F8,
              kBounding = 0x800565DC, kAssert = 0x80388220, kDirty = 0x803732E8, kToon = 0x80363B8C,
              kRenderMode = 0x80011C18, kDisplay = 0x801C5DB0, kCompileTev = 0x8036388C, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kJointStep = 0x80055E24, kListStep = 0x800115F4, kGenerator = 0x801CAE04;
// Addresses of the texts handed to the report and assert calls. The tests compare the pointers and
// never read the characters, so nothing has to be stored there.
constexpr u32 kReportFormat = 0x803E6A70, kFileName = 0x803E6A94, kJointFile = 0x804D48E8, kNullJoint = 0x804D48F0,
              kNotMade = 0x804D48F8, kNoGround = 0x804D4900, kNullVector = 0x803E6810;
// Guest addresses for the objects the tests build, spaced so that records do not overlap; kSource2
// stands 0x1000 after kSource to act as a replacement joint. kOnInit and kProc are code addresses
// with stubs behind them, so a callback taken from a table shows up as a recorded call.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kChild = 0x80630000, kSource = 0x80640000,
              kSource2 = 0x80641000, kModel = 0x80660000, kBoxes = 0x80680000, kOnInit = 0x80690000,
              kProc = 0x80690100;

// Thrown by the assert stub because code after a failed assert must not run: returning would let
// the function go on with the null pointer it had just refused. It carries the line number the
// guest passed in r4.
struct AssertStop {
  u32 line;
};

// Both helpers move bits without converting the value, so comparisons through words also tell NaN
// payloads and signed zeros apart, which a float comparison cannot do.
f32 as_f32(u32 w) { return std::bit_cast<f32>(w); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Common ground for the stage's tests: one map object with its Ground record, root joint and first
// child, tables set to empty, and stubs for the callees. A test overrides the stubs or words it
// cares about, puts the arguments in registers, calls a function by address and then reads the
// recorded calls and guest memory.
struct NimburyBehaviour : ::testing::Test {
  testing::PortFixture f;
  // Random numbers still to be handed out, taken from the front. Once the list is empty the stub
  // answers 0, so a test that expects exact consumption checks that the list has run out.
  std::vector<u32> draws;
  NimburyBehaviour() {
    f.register_unit("vantor/gr/grnimbury");
    // These callees only need to be recorded. Stubs that return an answer follow separately, and a
    // test may stub the same address again to replace the behaviour set here.
    for (const u32 s : {kOsReport,  kGxLink,    kSetupProc,   kCamLimits,     kBlast,      kSetTop,     kSetBottom,
                        kSetLeft,   kSetRight,  kAnim,        kFog,           kBackground, kSetFlagsAll, kClearFlagsAll,
                        kVtxSetPos, kBounding,  kDirty,       kToon,          kRenderMode, kDisplay,    kCompileTev,
                        kInitColl,  kUpdateColl, kJointStep,  kListStep,      kGenerator,  kOnInit,     kProc,
                        kCamOffset, kTop,       kBottom,      kLeft,          kRight})
      f.stub(s);
    // The assert's arguments are file in r3, line in r4 and text in r5. The call is recorded
    // before control leaves through the exception, so tests can still inspect all three after
    // EXPECT_THROW.
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Answers with the joint's real flag word at +0x14, so a test steers visibility by writing
    // guest memory rather than by replacing this stub. A null joint gives 0 instead of a read from
    // address 0x14.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : rt::read32(c, c.regs.gpr[3] + 0x14); });
    // The lookups start out finding nothing: no camera box, no map object, no joint, and joint
    // index -1. A test that wants an object or joint to exist has to supply the answer itself.
    f.stub(kNewBox, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kJointOfKey, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kWorldPos);
    // Each list names the calls of one function in code order. The position matters, not just the
    // set: call k in the list comes back from return_offsets as 4 * (k + 1), so a callee listed
    // several times can be told apart by call site.
    plant_calls(f, kInit,
                {kGetParam, kCreate, kCreate, kCreate, kCamLimits, kBlast, kCamOffset, kTop, kSetTop, kBottom,
                 kSetBottom, kLeft, kSetLeft, kRight, kSetRight});
    plant_calls(f, kStart, {kGenerator});
    // The 0 is not a callee's address. It keeps the place of the call to the table entry's
    // on-init, whose target is only known at run time, so that kSetupProc stays at the fifth
    // position.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kObject0OnInit, {kAnim});
    plant_calls(f, kObject27OnInit, {kAnim});
    plant_calls(f, kPlatformOnInit, {kInitColl, kAnim, kSubjects, kLayout, kBind});
    plant_calls(f, kPlatformProc, {kSubjectsUpdate, kUpdateColl, kVertices, kJointStep, kListStep});
    plant_calls(f, kFadeOnInit, {kAnim, kRandi, kRandi, kFog, kBackground});
    plant_calls(f, kFadeProc, {kRandi, kFog, kBackground});
    plant_calls(f, kRiderOnInit, {kToon, kRenderMode, kJointWalk, kToon, kAnim});
    plant_calls(f, kRiderProc, rider_calls());
    plant_calls(f, kLayout, layout_calls());
    plant_calls(f, kSubjects, {kNewBox, kWorldPos, kGetFlags});
    plant_calls(f, kSubjectsUpdate, {kWorldPos, kGetFlags});
    plant_calls(f, kBind, {kMapGObj, kJointOf});
    plant_calls(f, kVertices, {kWorldPos, kVtxSetPos, kBounding, kBounding, kBounding, kBounding});
    plant_calls(f, kRender, {kToon, kDisplay, kToon});
    plant_calls(f, kJointWalk, {kJointWalk, kJointWalk, kDObjWalk});
    plant_calls(f, kDObjWalk, {kDObjWalk, kDObjCompile, kCompileTev, kDObjCompile, kCompileTev});
    plant_calls(f, kDObjCompile, {kCompileTev});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    // The map index carries the top bit on purpose. Functions that pass it on must hand over the
    // whole word, 0x8000001B, and a port that narrowed it to 16 bits or masked it would fail the
    // argument checks.
    f.set_u32(kGround + 0x14, 0x8000001B);
    f.set_u32(kRoot + 0x10, kChild);
    for (u32 i = 0; i < 28 * 5; ++i) f.set_u32(kCallbacks + 4 * i, 0);
    // The word at +8 is the index of the map object to make, and -1 marks an unused entry. With
    // all 27 entries unused the layout step creates nothing until a test fills one in.
    for (u32 i = 0; i < 27; ++i) f.set_u32(kLayoutTable + 12 * i + 8, 0xFFFFFFFF);
    // A vertex index of 0xFFFF marks an unused binding. Two entries beyond the 42 in use are
    // cleared too, so that a test can fill entry 42 and prove that the walks stop before it.
    for (u32 i = 0; i < 44; ++i) f.set_u16(kBindings + 12 * i, 0xFFFF);
    // Four colours as red, green, blue and alpha. The alphas 40 to 43 are all different, so the
    // alpha byte of a result tells which table entry it was taken from.
    const u8 colours[] = {10, 20, 30, 40, 200, 100, 0, 41, 0x80, 0xFF, 1, 42, 255, 255, 255, 43};
    for (u32 i = 0; i < 16; ++i) f.set_u8(kColours + i, colours[i]);
  }
  // The layout step's calls in the order of its steps: its asserts, then the
  // marks of the matrices it sets.
  static std::vector<u32> layout_calls() {
    // The positions fix the return offsets the tests expect. One creation, two asserts and two
    // lookups take places 0 to 4, sixteen asserts places 5 to 20, and the twelve matrix marks
    // places 21 to 32. The first mark therefore returns at 4 * 22 = 88 and the last at 4 * 33 =
    // 132.
    std::vector<u32> planted = {kCreate, kAssert, kAssert, kJointOfKey, kJointOf};
    for (u32 k = 0; k < 16; ++k) planted.push_back(kAssert);
    for (u32 k = 0; k < 12; ++k) planted.push_back(kDirty);
    planted.push_back(kGetFlags);
    planted.push_back(kSetFlagsAll);
    return planted;
  }
  // The rider's calls: asserts around three copies, each copy ending in a matrix mark, then two
  // flag queries before the hide and two more before the show. The first two asserts sit at places
  // 0 and 1 and thus return at offsets 4 and 8.
  static std::vector<u32> rider_calls() {
    return {kAssert, kAssert, kAssert, kDirty,    kAssert,   kAssert,      kAssert,   kAssert,   kDirty,
            kAssert, kAssert, kAssert, kAssert,   kDirty,    kGetFlags,    kGetFlags, kSetFlagsAll, kGetFlags,
            kGetFlags, kClearFlagsAll};
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> v;
    for (const auto& c : f.calls_to(target)) v.push_back(c.arg(reg));
    return v;
  }
  // Measures a stack frame as the drop of the stack pointer between the call of fn and its first
  // call of callee. A result of 0 can also mean that callee was never reached, and the calls
  // recorded earlier are lost.
  u32 frame_of(u32 fn, u32 callee, u32 r3 = kGObj) {
    f.clear_calls();
    const u32 sp = f.cpu().regs.gpr[1];
    r(3) = r3;
    f.call(fn);
    const auto calls = f.calls_to(callee);
    return calls.empty() ? 0 : sp - calls[0].sp;
  }
  void set_vec(u32 a, f32 x, f32 y, f32 z) {
    f.set_f32(a, x);
    f.set_f32(a + 4, y);
    f.set_f32(a + 8, z);
  }
};

// Pins down the functions that do nothing or only return a constant, and then the stack frame
// sizes of the larger ones. Frame sizes matter because other tests find local variables at fixed
// offsets from the stack pointer.
TEST_F(NimburyBehaviour, TrivialFunctionsAndFrames) {
  struct Trivial {
    u32 addr;
    bool sets;
    u32 r3;
  };
  const Trivial trivial[] = {{0x80211CFC, false, 0}, {0x80211DD8, false, 0}, {0x80211E00, true, 0},
                             {0x80211F1C, true, 0},  {0x80211F24, false, 0}, {0x80211F28, false, 0},
                             {0x80211F58, true, 0},  {0x80211F60, false, 0}, {0x80211F64, false, 0},
                             {0x80211FD0, true, 0},  {0x80212020, false, 0}, {0x802120D8, true, 0},
                             {0x8021228C, false, 0}, {0x80212314, true, 0},  {0x802125EC, false, 0},
                             {0x802130C0, true, 0},  {0x802130C8, true, 1}};
  for (const Trivial& c : trivial) {
    f.clear_calls();
    // The marker separates the two kinds of trivial function: one that returns a value replaces
    // it, and an empty one must leave it in r3. The log returned by the call lists memory writes,
    // and none are allowed.
    r(3) = 0x5A5A0003;
    const auto log = f.call(c.addr);
    EXPECT_EQ(r(3), c.sets ? c.r3 : 0x5A5A0003u) << std::hex << c.addr;
    EXPECT_TRUE(log.empty()) << std::hex << c.addr;
    EXPECT_TRUE(f.calls().empty());
  }
  struct Frame {
    u32 fn, callee, frame, r3;
  };
  const Frame frames[] = {{kStart, kGenerator, 8, 0},         {kCreate, kStageGObj, 32, 0},
                          {kObject0OnInit, kAnim, 8, kGObj},   {kObject27OnInit, kAnim, 8, kGObj},
                          {kPlatformOnInit, kInitColl, 32, kGObj}, {kFadeOnInit, kAnim, 40, kGObj},
                          {kRiderOnInit, kToon, 40, kGObj},    {kRender, kToon, 32, kGObj},
                          {kPlatformProc, kUpdateColl, 24 + 0, kGObj}, {kVertices, kBounding, 40, kGObj},
                          {kSubjects, kNewBox, 0, kGObj},     {kDObjCompile, kCompileTev, 8, kChild}};
  // The platforms hang two levels down: root, its first child at +0x10, then that child's own
  // first child at +0x10.
  f.set_u32(kChild + 0x10, 0x80650000);  // a platform joint, so that a box is asked for
  for (const Frame& c : frames) {
    // Refilled for every case because the draws are used up. Were the list empty, the stub would
    // answer 0 for ever, colour and target would never differ, and the on-init would not return.
    draws = {0, 1};  // the colour on-init draws until two colours differ
    // The camera-subject step is checked against its 64-byte frame here, so the 0 in its table row
    // is not used as an expectation.
    if (c.callee == kNewBox) {
      EXPECT_EQ(frame_of(c.fn, c.callee, c.r3), 64u);
      continue;
    }
    EXPECT_EQ(frame_of(c.fn, c.callee, c.r3), c.frame) << std::hex << c.fn;
  }
  f.clear_calls();
  r(3) = 0x5A5A0003;
  f.call(kStart);
  EXPECT_EQ(args_of(kGenerator, 3), (std::vector<u32>{0}));
}

TEST_F(NimburyBehaviour, InitMakesItsObjectsInOrderAndMarksTheStage) {
  std::vector<u32> made;
  // Every creation fails, which makes each attempt visible twice: in the list of requested indexes
  // and in a report that names the same index. The init must carry on to the next object after a
  // failure.
  f.stub(kStageGObj, [&](rt::Cpu& c) {
    made.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = 0;
  });
  // 0xFB becomes 0xF7, so the init sets bit 0x04 and clears bit 0x08. The other six bits were
  // already 1 and must stay so, and the next byte, 0x3C, shows that the write is one byte wide.
  f.set_u8(kStageFlags, 0xFB);
  f.set_u8(kStageFlags + 1, 0x3C);
  f.call(kInit);
  EXPECT_EQ(word(kParamGlobal), 0x80670000u);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF7);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags + 1), 0x3C);
  EXPECT_EQ(made, (std::vector<u32>{0, 1, 4}));
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(reports[k].arg(3), kReportFormat);
    EXPECT_EQ(reports[k].arg(4), kFileName);
    EXPECT_EQ(reports[k].arg(5), 264u);
    EXPECT_EQ(reports[k].arg(6), made[k]);
    EXPECT_FALSE(reports[k].float_args());
  }
  EXPECT_EQ(targets(), (std::vector<u32>{kGetParam, kStageGObj, kOsReport, kStageGObj, kOsReport, kStageGObj, kOsReport,
                                         kCamLimits, kBlast, kCamOffset, kTop, kSetTop, kBottom, kSetBottom, kLeft,
                                         kSetLeft, kRight, kSetRight}));
  // The init passes a vector in its own frame, at sp + 8. The next test relies on this when its
  // setter stubs write into that vector through r1.
  const auto offset = f.calls_to(kCamOffset);
  EXPECT_EQ(offset[0].arg(3), offset[0].sp + 8);
  EXPECT_EQ(f.cpu().regs.gpr[1] - offset[0].sp, 32u);
}

TEST_F(NimburyBehaviour, InitNarrowsEachBoundWithTheOffsetReadAgain) {
  // Each getter moves the offset in the init's vector: the next bound uses
  // the moved value.
  struct Bound {
    u32 getter;
    f64 value;
  };
  // Several of these bounds are not exact in single precision, so the result depends on where the
  // port rounds. Plain double arithmetic rounded once at the end could differ in the last bit.
  const Bound bounds[] = {{kTop, 120.1}, {kBottom, -30.7}, {kLeft, -90.0}, {kRight, 1.0000001}};
  f.stub(kCamOffset, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(10.25f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(-20.5f));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
  });
  for (const Bound& b : bounds)
    f.stub(b.getter, [b](rt::Cpu& c) { c.regs.fpr[1] = {b.value, b.value}; });
  // The setters, which run between the getters, move the vector's components.
  f.stub(kSetTop, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 8 + 4, bits(3.3f)); });
  // The setters run between the getters, so a change made here must show in the next bound. Top
  // uses y = -20.5, then bottom uses the new y = 3.3, left the new x = 1.0e30 and right the new x
  // = -7. A port that read the vector once would miss all three changes.
  f.stub(kSetBottom, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 8 + 0, bits(1.0e30f)); });
  f.stub(kSetLeft, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 8 + 0, bits(-7.0f)); });
  f.call(kInit);
  // The factor is the single 0.8f widened to double, which is not the same number as the double
  // 0.8.
  const f64 share = f64(0.8f);
  struct Want {
    u32 setter;
    f64 bound, offset;
  };
  const Want wants[] = {{kSetTop, 120.1, -20.5}, {kSetBottom, -30.7, 3.3f}, {kSetLeft, -90.0, 1.0e30f},
                        {kSetRight, 1.0000001, -7.0}};
  for (const Want& w : wants) {
    const auto set = f.calls_to(w.setter);
    ASSERT_EQ(set.size(), 1u);
    // The bound is 0.8 * (bound - offset), rounded to single after each of the two steps. For the
    // top that is about 0.8 * (120.1 + 20.5) = 112.48, and for the right about 0.8 * (1 + 7) =
    // 6.4.
    const f64 want = ppc::fmuls(share, ppc::fsubs(w.bound, w.offset));
    EXPECT_EQ(std::bit_cast<u64>(set[0].farg(1)), std::bit_cast<u64>(want)) << std::hex << w.setter;
    // Single-precision results on this processor fill both halves of a paired-single register, so
    // the second half must hold the same bits as the first.
    EXPECT_EQ(std::bit_cast<u64>(set[0].f_ps1[0]), std::bit_cast<u64>(want)) << std::hex << w.setter;
  }
}

TEST_F(NimburyBehaviour, FactoryInstallsTheEntrysCallbacks) {
  struct Case {
    u32 index, on_init, proc, callback3;
  };
  // The first entry's on-init address is kOnInit + 2 and the call must still land on kOnInit,
  // because a PowerPC branch through the count register ignores the low two bits of the address.
  // The other rows leave out one callback or more.
  const Case cases[] = {{27, kOnInit + 2, kProc, 0x80AB0001}, {4, kOnInit, 0, 0}, {1, 0, kProc, 0}, {0, 0, 0, 7}};
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 e = kCallbacks + 20 * c.index;
    f.set_u32(e, c.on_init);
    f.set_u32(e + 8, c.proc);
    f.set_u32(e + 0xC, c.callback3);
    // Marks the three Ground words before the call. The factory clears +0x08 and +0x0C in every
    // case, but writes +0x1C only when the entry has a third callback; with none, the old
    // 0xCCCCCCCC has to survive.
    f.set_u32(kGround + 0x08, 0xAAAAAAAA);
    f.set_u32(kGround + 0x0C, 0xBBBBBBBB);
    f.set_u32(kGround + 0x1C, 0xCCCCCCCC);
    r(3) = c.index;
    f.call(kCreate);
    EXPECT_EQ(r(3), kGObj);
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), c.index);
    EXPECT_EQ(word(kGround + 0x08), 0u);
    EXPECT_EQ(word(kGround + 0x0C), 0u);
    EXPECT_EQ(word(kGround + 0x1C), c.callback3 ? c.callback3 : 0xCCCCCCCCu);
    const auto link = f.calls_to(kGxLink);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), kGObj);
    EXPECT_EQ(link[0].arg(4), kDisplay);
    EXPECT_EQ(link[0].arg(5), 3u);
    EXPECT_EQ(link[0].arg(6), 0u);
    EXPECT_EQ(args_of(kOnInit, 3), c.on_init ? std::vector<u32>{kGObj} : std::vector<u32>{});
    const auto proc = f.calls_to(kSetupProc);
    ASSERT_EQ(proc.size(), c.proc ? 1u : 0u);
    if (c.proc) {
      EXPECT_EQ(proc[0].arg(4), kProc);
      EXPECT_EQ(proc[0].arg(5), 4u);
    }
  }
  // When the object cannot be made, the factory reports the index and returns 0 before it touches
  // the object. Linking the display or setting up a proc would otherwise work on a null pointer.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  r(3) = 0x1A;
  f.call(kCreate);
  EXPECT_EQ(r(3), 0u);
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0x1A}));
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
}

TEST_F(NimburyBehaviour, PlainObjectsPlayTheirFirstAnimation) {
  for (const u32 fn : {kObject0OnInit, kObject27OnInit}) {
    f.clear_calls();
    r(3) = kGObj;
    f.call(fn);
    const auto anim = f.calls_to(kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), kGObj);
    EXPECT_EQ(anim[0].arg(4), 0x8000001Bu);
    EXPECT_EQ(anim[0].arg(5), 0u);
  }
}

TEST_F(NimburyBehaviour, ColourOnInitDrawsTwoDifferentColours) {
  struct Case {
    std::vector<u32> draws;
    u16 colour, target;
    // The on-init changes the top three bits of this byte to 010 and keeps the low five. So 0xFF
    // and 0xBF both become 0x5F, 0x00 becomes 0x40, and 0x40 stays as it is.
    u8 pass_before, pass_after;
  };
  // The draws compare as 16-bit values: 0x10002 is colour 2 again.
  const Case cases[] = {{{2, 2, 0x10002, 2, 3}, 2, 3, 0xFF, 0x5F},
                        {{0, 1}, 0, 1, 0x00, 0x40},
                        {{3, 3, 3, 3, 3, 0}, 3, 0, 0xBF, 0x5F},
                        {{1, 0}, 1, 0, 0x40, 0x40}};
  for (const Case& c : cases) {
    f.clear_calls();
    draws = c.draws;
    f.set_u8(kGround + 0x11, c.pass_before);
    f.set_u16(kGround + 0xC8, 0x7777);
    r(3) = kGObj;
    f.call(kFadeOnInit);
    // An empty list proves that exactly the given number of draws was made. In the first case
    // colour 2 is drawn first, the next three draws all repeat it in their low 16 bits, and 3 ends
    // the search.
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>(c.draws.size(), 4));
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), c.colour);
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), c.target);
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC8), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), c.pass_after);
    EXPECT_EQ(args_of(kFog, 3), (std::vector<u32>{kColours + 4u * c.colour}));
    const auto bg = f.calls_to(kBackground);
    ASSERT_EQ(bg.size(), 1u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(bg[0].arg(3 + k), rt::read8(f.cpu(), kColours + 4 * c.colour + k));
    EXPECT_EQ(targets().front(), kAnim);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x8000001Bu);
  }
}

TEST_F(NimburyBehaviour, FadeBlendsThreeChannelsAndKeepsTheAlpha) {
  struct Case {
    u16 timer, colour, target;
  };
  // The timer is a signed 16-bit value and the fade share is timer / 3600. At 1800, going from
  // colour 2 to 3, red is 128 + 0.5 * 127 = 191.5 and is cut to 191. The timer 0xFFFF counts as
  // -1, so red from 10 towards 200 comes out just under 10 and is cut to 9.
  const Case cases[] = {{0, 1, 0}, {1, 0, 2}, {1800, 2, 3}, {3599, 1, 2}, {3599, 3, 0}, {0xFFFF, 0, 1}, {2400, 2, 1}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, c.colour);
    f.set_u16(kGround + 0xC6, c.target);
    f.set_u16(kGround + 0xC8, c.timer);
    u32 fog = 0, blend_word = 0;
    // The blended colour lives in the fade's stack frame, so the stub has to read it while the
    // call is running.
    f.stub(kFog, [&](rt::Cpu& cpu) {
      fog = cpu.regs.gpr[3];
      blend_word = rt::read32(cpu, fog);
    });
    r(3) = kGObj;
    f.call(kFadeProc);
    const i32 t = i16(c.timer);
    const f64 k = ppc::fdivs(f64(t), 3600.0);
    u8 want[4];
    for (u32 i = 0; i < 3; ++i) {
      const u8 cur = rt::read8(f.cpu(), kColours + 4 * c.colour + i);
      const u8 next = rt::read8(f.cpu(), kColours + 4 * c.target + i);
      // Written with the fused operation because product and sum round once, not twice. The
      // conversion to an integer then drops the fraction, so a different rounding could shift a
      // channel by one.
      want[i] = u8(i32(ppc::fmadds(k, f64(i32(next) - i32(cur)), f64(cur))));
    }
    want[3] = rt::read8(f.cpu(), kColours + 4 * c.colour + 3);
    const auto bg = f.calls_to(kBackground);
    ASSERT_EQ(bg.size(), 1u) << c.timer;
    EXPECT_EQ(fog, bg[0].sp + 0x18);
    EXPECT_EQ(blend_word, u32(want[0]) << 24 | u32(want[1]) << 16 | u32(want[2]) << 8 | want[3]) << c.timer;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(bg[0].arg(3 + i), want[i]) << c.timer;
    // The timer advances by one per frame and wraps as 16 bits, so 0xFFFF becomes 0. Colour and
    // target stay as they were until the fade has ended.
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC8), u16(c.timer + 1));
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), c.colour);
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), c.target);
    // The target's copy lies at +0x1C.
    EXPECT_EQ(word(bg[0].sp + 0x1C), word(kColours + 4 * c.target));
    EXPECT_TRUE(f.calls_to(kRandi).empty());
  }
}

TEST_F(NimburyBehaviour, FadeEndsAfterAWholeFade) {
  struct Case {
    u16 timer;
    std::vector<u32> draws;
    u16 target;
  };
  // Any signed timer of 3600 or more ends the fade, up to 0x7FFF. The target, 2, becomes the
  // current colour, and draws repeat until one differs from it in the low 16 bits: 2, 2 and
  // 0x20002 are refused and 3 is taken.
  const Case cases[] = {{3600, {1}, 1}, {3600, {2, 2, 0x20002, 3}, 3}, {0x7FFF, {0}, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    draws = c.draws;
    f.set_u16(kGround + 0xC4, 3);
    f.set_u16(kGround + 0xC6, 2);
    f.set_u16(kGround + 0xC8, c.timer);
    r(3) = kGObj;
    f.call(kFadeProc);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 2u);
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), c.target);
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC8), 0u);
    // The frame that ends a fade only switches colours. Fog and background keep their last values
    // until the next frame blends again.
    EXPECT_TRUE(f.calls_to(kFog).empty());
    EXPECT_TRUE(f.calls_to(kBackground).empty());
  }
}

TEST_F(NimburyBehaviour, PlatformOnInitAndFrameInTheirOrder) {
  f.set_u32(kChild + 0x10, 0x80650000);  // one platform joint
  f.set_u16(kBindings, 3);
  f.set_u16(kBindings + 2, 4);
  f.set_u16(kBindings + 4, 1);
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kLayoutTable + 8, 2);
  f.stub(kJointOfKey, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
  f.set_f32(kSource + 0x2C, 3.0f);
  r(3) = kGObj;
  f.call(kPlatformOnInit);
  const auto coll = f.calls_to(kInitColl);
  ASSERT_EQ(coll.size(), 1u);
  EXPECT_EQ(coll[0].arg(3), kRoot);
  EXPECT_EQ(coll[0].arg(4), 0x8000001Bu);
  std::vector<u32> firsts;
  // Keeps only the listed callees and folds repeats in a row into one, so the list shows the order
  // of the steps: collision, animation, camera boxes, laid-out objects, vertex bindings.
  for (const u32 t : targets())
    if (t == kInitColl || t == kAnim || t == kNewBox || t == kStageGObj || t == kMapGObj)
      if (firsts.empty() || firsts.back() != t) firsts.push_back(t);
  EXPECT_EQ(firsts, (std::vector<u32>{kInitColl, kAnim, kNewBox, kStageGObj, kMapGObj}));
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x8000001Bu);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(3), kGObj);

  f.clear_calls();
  // Fills the first camera slot and the first binding by hand, because the on-init above stored no
  // usable ones: its box request and map object lookup were both answered with 0.
  f.set_u32(kGround + 0xC4, 0x80650000);
  f.set_u32(kGround + 0x128, kBoxes);
  f.set_u32(kBindings + 8, kSource);
  r(3) = kGObj;
  f.call(kPlatformProc);
  std::vector<u32> order;
  for (const u32 t : targets())
    if (t != kGetFlags) order.push_back(t);
  // The first world position belongs to the camera subject and the second to the collision vertex.
  // The vertex moves come after the collision update, and the joint and list steps close the
  // frame.
  EXPECT_EQ(order, (std::vector<u32>{kWorldPos, kUpdateColl, kWorldPos, kVtxSetPos, kBounding, kBounding, kBounding,
                                     kBounding, kJointStep, kListStep}));
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kGObj}));
  EXPECT_EQ(args_of(kJointStep, 3), (std::vector<u32>{24}));
}

TEST_F(NimburyBehaviour, CameraSubjectsOnTheFirst25Platforms) {
  // 30 platforms; the camera gives no box for the third.
  const u32 first = 0x80650000;
  f.set_u32(kChild + 0x10, first);
  // A chain of 30 siblings linked at +0x08, five more than there are slots. The flags alternate
  // between only 0x10 and everything except 0x10, so a test of any other bit would give the wrong
  // answer for half of them.
  for (u32 i = 0; i < 30; ++i) {
    f.set_u32(first + 0x100 * i + 0x08, i + 1 < 30 ? first + 0x100 * (i + 1) : 0);
    f.set_u32(first + 0x100 * i + 0x14, i % 2 ? 0xFFFFFFEF : 0x10);
  }
  u32 boxes = 0;
  f.stub(kNewBox, [&](rt::Cpu& c) {
    c.regs.gpr[3] = boxes == 2 ? 0 : kBoxes + 0x100 * boxes;
    ++boxes;
  });
  f.stub(kWorldPos, [](rt::Cpu& c) {
    const u32 j = c.regs.gpr[3];
    rt::write32(c, c.regs.gpr[5], bits(f32(j & 0xFFFF)));
    rt::write32(c, c.regs.gpr[5] + 4, bits(-1.5f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(9.0f));
  });
  // Covers both arrays at once: 25 joints from +0xC4 and, directly behind them, 25 boxes from
  // +0x128. The marker shows whether a slot was really written with 0.
  for (u32 i = 0; i < 50; ++i) f.set_u32(kGround + 0xC4 + 4 * i, 0xEEEEEEEE);
  r(3) = kGObj;
  f.call(kSubjects);
  EXPECT_EQ(boxes, 25u);
  for (u32 i = 0; i < 25; ++i) {
    const u32 box = i == 2 ? 0 : kBoxes + 0x100 * i;
    EXPECT_EQ(word(kGround + 0x128 + 4 * i), box) << i;
    // When the camera gives no box, the joint is not kept either, so a slot has both or neither.
    // The failed request still uses up its slot, and the platforms after it keep their own
    // numbers.
    EXPECT_EQ(word(kGround + 0xC4 + 4 * i), i == 2 ? 0 : first + 0x100 * i) << i;
    if (box == 0) continue;
    EXPECT_EQ(single(box + 0x10), f32(0x100 * i)) << i;
    EXPECT_EQ(single(box + 0x14), -1.5f);
    EXPECT_EQ(single(box + 0x18), 9.0f);
    // The word at +0x08 is 1 for a platform with flag 0x10 and 0 for one without.
    EXPECT_EQ(word(box + 0x08), i % 2 ? 0u : 1u) << i;
    const f32 want[] = {-30.0f, 30.0f, 30.0f, -30.0f, -30.0f, 30.0f, 30.0f, -30.0f};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(single(box + 0x2C + 4 * k), want[k]) << i;
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(single(box + 0x40 + 4 * k), want[4 + k]) << i;
  }
  EXPECT_EQ(word(kGround + 0xC4 + 4 * 24), first + 0x100 * 24);
  const auto pos = f.calls_to(kWorldPos);
  // One position per box actually given: 25 slots less the one that got none.
  ASSERT_EQ(pos.size(), 24u);
  EXPECT_EQ(pos[0].arg(4), 0u);
  EXPECT_EQ(pos[0].arg(5), pos[0].sp + 0x10);
}

TEST_F(NimburyBehaviour, CameraSubjectBoundsAreStoredInTheirOrder) {
  f.set_u32(kChild + 0x10, 0x80650000);
  f.stub(kNewBox, [](rt::Cpu& c) { c.regs.gpr[3] = kBoxes; });
  // Marks the word behind the bounds. The 12-byte copy from +0x48 to +0x34 takes three words
  // although only two of them are bounds, so this marker must arrive at +0x3C.
  f.set_u32(kBoxes + 0x50, 0x12345678);
  r(3) = kGObj;
  const auto log = f.call(kSubjects);
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr >= kBoxes + 0x2C && w.addr < kBoxes + 0x50) order.push_back(w.addr - kBoxes);
  // 0x48, 0x4C, 0x40, 0x44, then the copies of 8 bytes to +0x2C and 12 bytes to +0x34.
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 4), (std::vector<u32>{0x48, 0x4C, 0x40, 0x44}));
  EXPECT_EQ(order[4], 0x2Cu);
  EXPECT_EQ(word(kBoxes + 0x3C), 0x12345678u);
}

TEST_F(NimburyBehaviour, NoCameraSubjectsWithoutPlatformJoints) {
  struct Case {
    u32 root, child;
  };
  // Either a missing root or a missing first child ends the search early. All 50 slot words must
  // be cleared even then, since the frame update decides by them which slots to visit.
  for (const Case& c : {Case{0, 0}, Case{kRoot, 0}}) {
    f.clear_calls();
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x10, c.child);
    for (u32 i = 0; i < 50; ++i) f.set_u32(kGround + 0xC4 + 4 * i, 0xEEEEEEEE);
    r(3) = kGObj;
    f.call(kSubjects);
    EXPECT_TRUE(f.calls_to(kNewBox).empty());
    for (u32 i = 0; i < 50; ++i) EXPECT_EQ(word(kGround + 0xC4 + 4 * i), 0u) << i;
  }
  // A first child without a child of its own.
  f.clear_calls();
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, kChild);
  f.set_u32(kChild + 0x10, 0);
  r(3) = kGObj;
  f.call(kSubjects);
  EXPECT_TRUE(f.calls_to(kNewBox).empty());
}

TEST_F(NimburyBehaviour, CameraSubjectUpdateSkipsEmptySlots) {
  struct Slot {
    u32 joint, box, flags;
  };
  const Slot slots[] = {{0x80650000, kBoxes, 0x10}, {0, kBoxes + 0x100, 0}, {0x80650100, 0, 0},
                        {0x80650200, kBoxes + 0x200, 0x00000020}};
  for (u32 i = 0; i < 25; ++i) {
    f.set_u32(kGround + 0xC4 + 4 * i, i < 4 ? slots[i].joint : 0);
    f.set_u32(kGround + 0x128 + 4 * i, i < 4 ? slots[i].box : 0);
  }
  // The last slot is filled behind a run of empty ones, which proves that the update skips empty
  // slots but does not stop at the first.
  f.set_u32(kGround + 0xC4 + 4 * 24, 0x80650300);
  f.set_u32(kGround + 0x128 + 4 * 24, kBoxes + 0x300);
  for (u32 i = 0; i < 4; ++i)
    if (slots[i].joint) f.set_u32(slots[i].joint + 0x14, slots[i].flags);
  // The marker in each box's +0x08 shows which boxes were touched. Slot 1 has a box but no joint,
  // so its box must keep 0x77.
  for (u32 b = 0; b < 4; ++b) f.set_u32(kBoxes + 0x100 * b + 8, 0x77);
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], c.regs.gpr[3]); });
  r(3) = kGObj;
  f.call(kSubjectsUpdate);
  EXPECT_EQ(args_of(kWorldPos, 3), (std::vector<u32>{0x80650000, 0x80650200, 0x80650300}));
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(5), f.calls_to(kWorldPos)[0].sp + 0xC);
  EXPECT_EQ(word(kBoxes + 0x10), 0x80650000u);
  EXPECT_EQ(word(kBoxes + 0x08), 1u);
  EXPECT_EQ(word(kBoxes + 0x108), 0x77u);
  EXPECT_EQ(word(kBoxes + 0x208), 0u);
  EXPECT_EQ(word(kBoxes + 0x210), 0x80650200u);
  EXPECT_EQ(word(kBoxes + 0x310), 0x80650300u);
}

// The layout step's calls, planted in the order of its steps, so that each
// assert's site shows in its return address.
struct NimburyLayout : NimburyBehaviour {
  std::vector<u32> planted = layout_calls();
  NimburyLayout() {
    // Every key finds joint index 12 and every index gives kSource. The scale has three different
    // components because only x may be used, and the child's translation is not zero so that its
    // reset can be seen.
    f.stub(kJointOfKey, [](rt::Cpu& c) { c.regs.gpr[3] = 12; });
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
    set_vec(kSource + 0x38, 1.0f, -2.0f, 3.5f);
    set_vec(kSource + 0x2C, 1.25f, 7.0f, 8.0f);
    set_vec(kChild + 0x38, 9.0f, 9.0f, 9.0f);
    // Entry 4 is the only one in use. Its key is the low half of the first word, sign-extended:
    // 0x12348001 becomes 0xFFFF8001. The factor follows at +4 and the index of the object to make
    // at +8.
    f.set_u32(kLayoutTable + 12 * 4, 0x12348001);
    f.set_f32(kLayoutTable + 12 * 4 + 4, 1.5f);
    f.set_u32(kLayoutTable + 12 * 4 + 8, 6);
  }
  // The site of the k-th assert of the function.
  u32 assert_site() {
    const auto offsets = return_offsets(f, kLayout, kAssert);
    // 999 means that no assert was called and 998 that the call matches no planted assert. Both
    // lie far beyond the real site numbers, so a failed comparison tells the two cases apart.
    if (offsets.empty()) return 999;
    u32 site = 0;
    for (u32 k = 0; k < planted.size(); ++k)
      if (planted[k] == kAssert) {
        // Turns a return offset into a rank among the asserts. Offset 8 is place 1, the first
        // assert and so site 0; offset 24 is place 5, which follows the two lookups and is site 2.
        if (4 * (k + 1) == offsets[0]) return site;
        ++site;
      }
    return 998;
  }
};

TEST_F(NimburyLayout, ObjectOnItsJoint) {
  r(3) = kModel;
  f.call(kLayout);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{6}));
  const auto key = f.calls_to(kJointOfKey);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(key[0].arg(3), 4u);
  EXPECT_EQ(key[0].arg(4), 0xFFFF8001u);
  const auto joint = f.calls_to(kJointOf);
  ASSERT_EQ(joint.size(), 1u);
  EXPECT_EQ(joint[0].arg(3), kModel);
  EXPECT_EQ(joint[0].arg(4), 12u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0x8001u);
  EXPECT_EQ(word(kGround + 0xC8), kSource);
  EXPECT_EQ(single(kRoot + 0x38), 1.0f);
  EXPECT_EQ(single(kRoot + 0x3C), -2.0f);
  EXPECT_EQ(single(kRoot + 0x40), 3.5f);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kChild + 0x38 + 4 * k), 0u);
  // Only the source's x scale counts, times the entry's factor: 1.25 * 1.5 = 1.875. The result
  // goes to all three components of the source joint as well as of the new object's root.
  const f32 s = f32(ppc::fmuls(1.25, 1.5));
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(single(kSource + 0x2C + 4 * k), s);
    EXPECT_EQ(single(kRoot + 0x2C + 4 * k), s);
  }
  EXPECT_EQ(args_of(kGetFlags, 3), (std::vector<u32>{kSource}));
  EXPECT_TRUE(f.calls_to(kSetFlagsAll).empty());
  // Root translation, child translation, source scale, root scale.
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{kRoot, kRoot, kRoot, kChild, kChild, kChild, kSource, kSource, kSource,
                                                  kRoot, kRoot, kRoot}));
  // Twelve different offsets, not one repeated, show that each component's mark is a call site of
  // its own rather than a loop or a shared helper.
  EXPECT_EQ(return_offsets(f, kLayout, kDirty),
            (std::vector<u32>{88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128, 132}));
}

TEST_F(NimburyLayout, ScaleFactorOnlyBelowTwo) {
  struct Case {
    f32 scale, factor, result;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 below = std::nextafter(2.0f, 0.0f);
  // The factor applies only to a scale strictly below 2: exactly 2.0 stays 2.0, while the next
  // smaller single is multiplied. Negative scales count as below, so -4 * 0.25 gives -1.
  const Case cases[] = {{2.0f, 1.5f, 2.0f},          {5.0f, 0.5f, 5.0f},
                        {below, 3.0f, f32(ppc::fmuls(below, 3.0))},
                        {-4.0f, 0.25f, -1.0f},       {0.1f, 0.1f, f32(ppc::fmuls(0.1f, 0.1f))},
                        {1.0f, 1.0e30f, 1.0e30f},    {1.0e-30f, 1.0e-30f, f32(ppc::fmuls(1.0e-30f, 1.0e-30f))}};
  for (const Case& c : cases) {
    f.clear_calls();
    // The layout step writes its result back to the source joint, so the scale has to be set anew
    // for each case or the factors would pile up.
    f.set_f32(kSource + 0x2C, c.scale);
    f.set_f32(kLayoutTable + 12 * 4 + 4, c.factor);
    r(3) = kModel;
    f.call(kLayout);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(word(kSource + 0x2C + 4 * k), bits(c.result)) << c.scale;
      EXPECT_EQ(word(kRoot + 0x2C + 4 * k), bits(c.result)) << c.scale;
    }
  }
  // A NaN in the source's x scale must reach the other components of source and root with its bits
  // unchanged.
  f.set_f32(kSource + 0x2C, nan);
  f.set_f32(kLayoutTable + 12 * 4 + 4, 0.0f);
  r(3) = kModel;
  f.call(kLayout);
  EXPECT_EQ(word(kSource + 0x30), bits(nan));
  EXPECT_EQ(word(kRoot + 0x34), bits(nan));
}

TEST_F(NimburyLayout, HiddenSourceHidesTheWholeObject) {
  f.set_u32(kSource + 0x14, 0x10);
  r(3) = kModel;
  f.call(kLayout);
  const auto hidden = f.calls_to(kSetFlagsAll);
  // One call on the root hides the object, and the flag passed is the same 0x10 that was found on
  // the source joint.
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].arg(3), kRoot);
  EXPECT_EQ(hidden[0].arg(4), 0x10u);
  // The source's own flag 0x10 does not stop its matrix from being marked.
  EXPECT_EQ(f.calls_to(kDirty).size(), 12u);
}

TEST_F(NimburyLayout, MatricesMarkedOnlyWhenNotMarkedAlready) {
  struct Case {
    u32 root_flags, child_flags, source_flags;
    std::vector<u32> marked;
  };
  // A joint is marked unless flag 0x02000000 is set, or 0x40 is set without 0x00800000. So 0x40
  // alone prevents the mark and 0x00800040 does not. Each joint is judged by its own flags, and a
  // marked root appears six times, three for translation and three for scale.
  const Case cases[] = {
      {0x00000040, 0, 0, {kChild, kChild, kChild, kSource, kSource, kSource}},
      {0x00800040, 0x02000000, 0x40, {kRoot, kRoot, kRoot, kRoot, kRoot, kRoot}},
      {0x02000000, 0x00800000, 0x00800050, {kChild, kChild, kChild, kSource, kSource, kSource}},
      {0xFDFFFFBF, 0x40, 0x02000010, {kRoot, kRoot, kRoot, kRoot, kRoot, kRoot}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kRoot + 0x14, c.root_flags);
    f.set_u32(kChild + 0x14, c.child_flags);
    f.set_u32(kSource + 0x14, c.source_flags);
    r(3) = kModel;
    f.call(kLayout);
    EXPECT_EQ(args_of(kDirty, 3), c.marked) << std::hex << c.root_flags;
  }
}

TEST_F(NimburyLayout, EmptyEntriesMakeNothing) {
  f.set_u32(kLayoutTable + 12 * 4 + 8, 0xFFFFFFFF);
  r(3) = kModel;
  f.call(kLayout);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(NimburyLayout, EveryEntryInTableOrder) {
  f.set_u32(kLayoutTable + 12 * 0 + 8, 9);
  f.set_u32(kLayoutTable + 12 * 26 + 8, 0);
  f.set_u32(kLayoutTable + 12 * 26, 0x00000007);
  // All objects share one source joint here. At a scale of 2.0 no factor applies, so the joint
  // stays the same however many entries use it.
  f.set_f32(kSource + 0x2C, 2.0f);
  r(3) = kModel;
  f.call(kLayout);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{9, 6, 0}));
  EXPECT_EQ(args_of(kJointOfKey, 4), (std::vector<u32>{0, 0xFFFF8001, 7}));
}

// One case of a table on a fresh fixture of its own.
struct NimburyLayoutCase : NimburyLayout {
  // The test base class leaves TestBody abstract; without this empty body the fixture could not be
  // created as a plain local object.
  void TestBody() override {}
};

TEST_F(NimburyLayout, AssertsAtTheirSites) {
  struct Case {
    const char* what;
    std::function<void(NimburyLayoutCase&)> set_up;
    u32 file, line, text, site;
  };
  const Case cases[] = {
      {"object not made", [](NimburyLayoutCase& t) { t.f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); },
       kFileName, 657, kNotMade, 0},
      {"object without Ground",
       [](NimburyLayoutCase& t) {
         // The object loses its Ground in its own on-init.
         t.f.set_u32(kCallbacks + 20 * 6, kOnInit);
         // The Ground can only be removed at this point. The factory needs it to store the
         // callbacks before it calls the on-init, and the layout step looks at it after the
         // factory has returned.
         t.f.stub(kOnInit, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x2C, 0); });
       },
       kFileName, 658, kNoGround, 1},
      {"no source joint", [](NimburyLayoutCase& t) { t.f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }); },
       kJointFile, 993, kNullJoint, 2},
      {"no root", [](NimburyLayoutCase& t) { t.f.set_u32(kGObj + 0x28, 0); }, kJointFile, 932, kNullJoint, 3},
      {"no child", [](NimburyLayoutCase& t) { t.f.set_u32(kRoot + 0x10, 0); }, kJointFile, 932, kNullJoint, 8},
      {"source gone before its scale",
       [](NimburyLayoutCase& t) {
         // The flag query runs after the source joint has been stored and used for the
         // translation, but before its scale is read. Clearing the pointer here therefore reaches
         // the assert in front of the scale, at site 11.
         t.f.stub(kGetFlags, [](rt::Cpu& c) {
           c.regs.gpr[3] = 0;
           rt::write32(c, kGround + 0xC8, 0);
         });
       },
       kJointFile, 875, kNullJoint, 11},
  };
  for (const Case& c : cases) {
    // The set-ups replace stubs and overwrite guest words, so a shared fixture would carry one
    // case's damage into the next.
    NimburyLayoutCase t;
    c.set_up(t);
    t.r(3) = kModel;
    EXPECT_THROW(t.f.call(kLayout), AssertStop) << c.what;
    const auto asserts = t.f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u) << c.what;
    EXPECT_EQ(asserts[0].arg(3), c.file) << c.what;
    EXPECT_EQ(asserts[0].arg(4), c.line) << c.what;
    EXPECT_EQ(asserts[0].arg(5), c.text) << c.what;
    EXPECT_EQ(t.assert_site(), c.site) << c.what;
  }
}

TEST_F(NimburyLayout, SourceJointReadAgainBeforeEachUse) {
  // After the hidden test the object's source is another joint: the scale
  // comes from it and is set on it.
  set_vec(kSource2 + 0x2C, 0.5f, 0.0f, 0.0f);
  f.stub(kGetFlags, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0;
    rt::write32(c, kGround + 0xC8, kSource2);
  });
  r(3) = kModel;
  f.call(kLayout);
  const f32 s = f32(ppc::fmuls(0.5, 1.5));
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(single(kSource2 + 0x2C + 4 * k), s);
    EXPECT_EQ(single(kRoot + 0x2C + 4 * k), s);
  }
  // The first source joint was given up before the scale step, so its own scale must not have been
  // overwritten.
  EXPECT_EQ(single(kSource + 0x30), 7.0f);
}

TEST_F(NimburyBehaviour, CollisionVerticesBindAndMove) {
  // Entries 0 and 41 bound, 42 past the table; a map index and joint index
  // that sign-extend.
  const u32 e0 = kBindings, e41 = kBindings + 12 * 41, e42 = kBindings + 12 * 42;
  // All three halves have the top bit set and must arrive sign-extended: vertex 0xFFFF8001, map
  // object 0xFFFF8004 and joint 0xFFFFFFFE.
  f.set_u16(e0, 0x8001);
  f.set_u16(e0 + 2, 0x8004);
  f.set_u16(e0 + 4, 0xFFFE);
  f.set_u16(e41, 41);
  f.set_u16(e41 + 2, 4);
  f.set_u16(e41 + 4, 2);
  f.set_u16(e42, 42);
  f.set_u16(e42 + 2, 4);
  // A ready joint pointer in the entry past the table. If a walk went one entry too far, it would
  // look like a valid binding and show up as a third lookup or a third moved vertex.
  f.set_u32(e42 + 8, 0x80650400);
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj + (c.regs.gpr[3] & 0xFF); });
  // Builds the joint's address from the low 12 bits of the index, so -2 gives 0x80650FFE. The
  // world position stub below turns that address into x, which ties each moved vertex to its
  // binding.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80650000 + (c.regs.gpr[4] & 0xFFF); });
  f.call(kBind);
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{0xFFFF8004, 4}));
  EXPECT_EQ(args_of(kJointOf, 3), (std::vector<u32>{kGObj + 4, kGObj + 4}));
  EXPECT_EQ(args_of(kJointOf, 4), (std::vector<u32>{0xFFFFFFFE, 2}));
  EXPECT_EQ(word(e0 + 8), 0x80650FFEu);
  EXPECT_EQ(word(e41 + 8), 0x80650002u);

  f.clear_calls();
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(f32(c.regs.gpr[3] & 0xFFFF)));
    rt::write32(c, c.regs.gpr[5] + 4, bits(-0.1f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(1.0e9f));
  });
  f.call(kVertices);
  const auto moved = f.calls_to(kVtxSetPos);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].arg(3), 0xFFFF8001u);
  EXPECT_EQ(moved[0].farg(1), f64(f32(0x0FFE)));
  EXPECT_EQ(moved[0].farg(2), f64(-0.1f));
  EXPECT_EQ(moved[1].arg(3), 41u);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(5), f.calls_to(kWorldPos)[0].sp + 0xC);
  // These four calls take fixed arguments and come from four separate call sites. They follow the
  // vertex moves and do not depend on which bindings are in use.
  EXPECT_EQ(args_of(kBounding, 3), (std::vector<u32>{0, 9, 24, 5}));
  EXPECT_EQ(return_offsets(f, kVertices, kBounding), (std::vector<u32>{12, 16, 20, 24}));
}

// The riders: map objects that copy their platform joint each frame.
struct NimburyRider : NimburyBehaviour {
  NimburyRider() {
    f.set_u32(kGround + 0xC8, kSource);
    // Ten words from +0x1C on: four of rotation, three of scale and three of translation. Each has
    // its own value and the two joints use different bases, so any word found later shows both its
    // field and its joint.
    for (u32 k = 0; k < 10; ++k) f.set_u32(kSource + 0x1C + 4 * k, 0x3F800000 + k);
    for (u32 k = 0; k < 10; ++k) f.set_u32(kSource2 + 0x1C + 4 * k, 0x40800000 + k);
  }
};

TEST_F(NimburyRider, CopiesTranslationRotationAndScale) {
  std::vector<u32> buffers;
  // The un-hiding call is the rider's last, so by then all three local copies lie in its frame and
  // can be read through r1. The flags set below, visible source and hidden root, are there to make
  // sure this call happens.
  f.stub(kClearFlagsAll, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 10; ++k) buffers.push_back(rt::read32(c, c.regs.gpr[1] + 0x14 + 4 * k));
  });
  f.set_u32(kSource + 0x14, 0);
  f.set_u32(kRoot + 0x14, 0x10);
  r(3) = kGObj;
  f.call(kRiderProc);
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(word(kRoot + 0x1C + 4 * k), 0x3F800000 + k) << k;
  // Rotation (16 bytes) at +0x14, scale at +0x24, translation at +0x30.
  std::vector<u32> want;
  for (u32 k = 0; k < 4; ++k) want.push_back(0x3F800000 + k);
  for (u32 k = 4; k < 7; ++k) want.push_back(0x3F800000 + k);
  for (u32 k = 7; k < 10; ++k) want.push_back(0x3F800000 + k);
  EXPECT_EQ(buffers, want);
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{kRoot, kRoot, kRoot}));
}

TEST_F(NimburyRider, SourceReadAgainBeforeEachPart) {
  // After the translation the rider follows another joint.
  f.stub(kDirty, [](rt::Cpu& c) { rt::write32(c, kGround + 0xC8, kSource2); });
  r(3) = kGObj;
  f.call(kRiderProc);
  // The fields lie in the order rotation, scale, translation, but the translation is copied first.
  // Only it still comes from the first joint, 0x3F800007; rotation and scale come from the joint
  // put in by the first matrix mark.
  EXPECT_EQ(word(kRoot + 0x1C), 0x40800000u);
  EXPECT_EQ(word(kRoot + 0x28), 0x40800003u);
  EXPECT_EQ(word(kRoot + 0x2C), 0x40800004u);
  EXPECT_EQ(word(kRoot + 0x38), 0x3F800007u);
  EXPECT_EQ(args_of(kGetFlags, 3).at(0), kSource2);
}

TEST_F(NimburyRider, VisibilityFollowsTheSource) {
  struct Case {
    u32 source_flags, root_flags;
    std::vector<u32> asked;
    size_t hidden, shown;
  };
  // The hide test asks source, then root if the source is hidden, and ends the work if it hides
  // the root. Otherwise the show test asks the source again and, if that is visible, the root.
  // That is why a hidden source over a hidden root is asked about twice and changes nothing.
  const Case cases[] = {
      {0x10, 0, {kSource, kRoot}, 1, 0},
      {0x10, 0x10, {kSource, kRoot, kSource}, 0, 0},
      {0, 0x10, {kSource, kSource, kRoot}, 0, 1},
      {0, 0, {kSource, kSource, kRoot}, 0, 0},
      {0xFFFFFFEF, 0xFFFFFFFF & ~0x02000000u, {kSource, kSource, kRoot}, 0, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kSource + 0x14, c.source_flags);
    f.set_u32(kRoot + 0x14, c.root_flags);
    r(3) = kGObj;
    f.call(kRiderProc);
    EXPECT_EQ(args_of(kGetFlags, 3), c.asked) << std::hex << c.source_flags << " " << c.root_flags;
    EXPECT_EQ(f.calls_to(kSetFlagsAll).size(), c.hidden);
    EXPECT_EQ(f.calls_to(kClearFlagsAll).size(), c.shown);
    for (const auto& call : f.calls_to(kSetFlagsAll)) EXPECT_EQ(call.arg(4), 0x10u);
    for (const auto& call : f.calls_to(kClearFlagsAll)) EXPECT_EQ(call.arg(4), 0x10u);
    for (const auto& call : f.calls_to(kSetFlagsAll)) EXPECT_EQ(call.arg(3), kRoot);
    for (const auto& call : f.calls_to(kClearFlagsAll)) EXPECT_EQ(call.arg(3), kRoot);
  }
}

TEST_F(NimburyRider, MatrixMarkedUnlessItNeedsNot) {
  struct Case {
    u32 root_flags;
    size_t marked;
  };
  // The three marks stand or fall together, since nothing changes the root's flags between the
  // copies. The last value has neither 0x02000000 nor 0x00800000 but does have 0x40, so it is not
  // marked.
  const Case cases[] = {{0, 3}, {0x40, 0}, {0x00800040, 3}, {0x02000000, 0}, {0x02800000, 0}, {0xFD7FFFFF, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kSource + 0x14, 0);
    f.set_u32(kRoot + 0x14, c.root_flags);
    r(3) = kGObj;
    f.call(kRiderProc);
    EXPECT_EQ(f.calls_to(kDirty).size(), c.marked) << std::hex << c.root_flags;
  }
}

TEST_F(NimburyRider, AssertsOfAMissingJoint) {
  struct Case {
    u32 source, root, line, site;
  };
  // The source joint is checked before the root. The offsets 4 and 8 name the first and second
  // planted assert, which shows that the right check fired and not merely one with the same text.
  for (const Case& c : {Case{0, kRoot, 979, 0}, Case{kSource, 0, 916, 1}}) {
    f.clear_calls();
    f.set_u32(kGround + 0xC8, c.source);
    f.set_u32(kGObj + 0x28, c.root);
    r(3) = kGObj;
    EXPECT_THROW(f.call(kRiderProc), AssertStop) << c.line;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), kNullJoint);
    EXPECT_EQ(return_offsets(f, kRiderProc, kAssert), (std::vector<u32>{4 * (c.site + 1)}));
  }
  EXPECT_NE(kNullVector, kNullJoint);
}

TEST_F(NimburyBehaviour, RiderOnInitCompilesUnderTheToonImage) {
  u32 callback_at_toon = 0;
  // Keeps what the object's render callback was at the first toon call only. It must already be
  // kRender by then, replacing the kDisplay that is stored below.
  f.stub(kToon, [&](rt::Cpu& c) {
    if (callback_at_toon == 0) callback_at_toon = rt::read32(c, kGObj + 0x1C);
  });
  f.set_u32(kGObj + 0x1C, kDisplay);
  f.set_u32(kRoot + 0x18, 0x80650000);
  f.set_u32(0x80650000 + 8, 0xAB);
  r(3) = kGObj;
  f.call(kRiderOnInit);
  EXPECT_EQ(callback_at_toon, kRender);
  // The materials are compiled between setting the toon image and taking it away again with 0, so
  // the image is in force for them. One display object gives two compiles, as the list walk
  // handles it twice.
  EXPECT_EQ(targets(), (std::vector<u32>{kToon, kRenderMode, kCompileTev, kCompileTev, kToon, kAnim}));
  EXPECT_EQ(args_of(kToon, 3), (std::vector<u32>{kToonImage, 0}));
  const auto mode = f.calls_to(kRenderMode);
  EXPECT_EQ(mode[0].arg(3), kRoot);
  EXPECT_EQ(mode[0].arg(4), 0x1000u);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x8000001Bu);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
}

TEST_F(NimburyBehaviour, RenderCallbackDrawsUnderTheToonImage) {
  // The pass is handed on to the display call unchanged, including a value with the top bit set,
  // and the toon image is removed after every pass.
  for (const u32 pass : {0u, 3u, 0x80000000u}) {
    f.clear_calls();
    r(3) = kGObj;
    r(4) = pass;
    f.call(kRender);
    EXPECT_EQ(targets(), (std::vector<u32>{kToon, kDisplay, kToon}));
    EXPECT_EQ(args_of(kToon, 3), (std::vector<u32>{kToonImage, 0}));
    EXPECT_EQ(f.calls_to(kDisplay)[0].arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kDisplay)[0].arg(4), pass);
  }
}

TEST_F(NimburyBehaviour, JointWalkHandlesChildrenAndSiblingsFirst) {
  // R has child A; A has child C and sibling B. Each joint has one display
  // object whose material names the joint.
  const u32 R = 0x80650000, A = 0x80650100, B = 0x80650200, C = 0x80650300;
  const u32 joints[] = {R, A, B, C};
  for (const u32 j : joints) {
    f.set_u32(j + 0x18, j + 0x80);
    f.set_u32(j + 0x80 + 4, 0);
    // The low bit keeps the material from being 0 even for R, whose address ends in 0000. A null
    // material would be compiled once instead of twice and blur the expected lists.
    f.set_u32(j + 0x80 + 8, (j & 0xFFFF) | 1);
  }
  f.set_u32(R + 0x10, A);
  f.set_u32(A + 0x10, C);
  f.set_u32(A + 0x08, B);
  struct Case {
    u32 flags_a, flags_r, list_b;
    std::vector<u32> compiled;
  };
  // Flags 0x4000 and 0x20 keep a joint's own display list from being compiled, but its child and
  // sibling are still walked. In the second row A is left out while C and B remain. The third row
  // gives R every flag except those two, and R is compiled.
  const Case cases[] = {
      {0, 0, B + 0x80, {0x301, 0x301, 0x201, 0x201, 0x101, 0x101, 0x001, 0x001}},
      {0x4000, 0, B + 0x80, {0x301, 0x301, 0x201, 0x201, 0x001, 0x001}},
      {0x20, 0xFFFFBFDF, 0, {0x301, 0x301, 0x001, 0x001}},
      {0x4020, 0x4000, B + 0x80, {0x301, 0x301, 0x201, 0x201}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(A + 0x14, c.flags_a);
    f.set_u32(R + 0x14, c.flags_r);
    f.set_u32(B + 0x18, c.list_b);
    r(3) = R;
    f.call(kJointWalk);
    EXPECT_EQ(args_of(kCompileTev, 3), c.compiled) << std::hex << c.flags_a;
  }
}

TEST_F(NimburyBehaviour, DisplayListWalkOrder) {
  const u32 D = 0x80650000, N = 0x80650100, M = 0x80650200;
  struct Case {
    std::vector<u32> list;  // display objects in list order
    std::vector<u32> materials;
    std::vector<u32> compiled;
  };
  // The walk first handles the rest of the list, then compiles every object from the current one
  // to the end, and last compiles its own material again if that is not null. For D and N this
  // gives E, E from N alone, then D, E, and finally D.
  const Case cases[] = {
      {{D}, {0xD}, {0xD, 0xD}},
      {{D}, {0}, {0}},
      {{D, N}, {0xD, 0xE}, {0xE, 0xE, 0xD, 0xE, 0xD}},
      {{D, N}, {0, 0xE}, {0xE, 0xE, 0, 0xE}},
      {{D, N}, {0xD, 0}, {0, 0xD, 0, 0xD}},
      {{D, N, M}, {0xD, 0xE, 0xF}, {0xF, 0xF, 0xE, 0xF, 0xE, 0xD, 0xE, 0xF, 0xD}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    for (u32 i = 0; i < c.list.size(); ++i) {
      f.set_u32(c.list[i] + 4, i + 1 < c.list.size() ? c.list[i + 1] : 0);
      f.set_u32(c.list[i] + 8, c.materials[i]);
    }
    r(3) = D;
    f.call(kDObjWalk);
    EXPECT_EQ(args_of(kCompileTev, 3), c.compiled) << c.list.size();
  }
  // The single compile does nothing for a null object, but it does pass on a null material as 0.
  // The check for a null material belongs to the walk's own second compile.
  f.clear_calls();
  r(3) = 0;
  f.call(kDObjCompile);
  EXPECT_TRUE(f.calls().empty());
  r(3) = D;
  f.set_u32(D + 8, 0);
  f.call(kDObjCompile);
  EXPECT_EQ(args_of(kCompileTev, 3), (std::vector<u32>{0}));
}

TEST_F(NimburyBehaviour, DisplayListWalkCallSites) {
  // The compile of one display object stood in for, so that its two sites show.
  f.stub(kDObjCompile);
  const u32 D = 0x80650000, N = 0x80650100;
  f.set_u32(D + 4, N);
  f.set_u32(D + 8, 0xD);
  f.set_u32(N + 4, 0);
  f.set_u32(N + 8, 0xE);
  r(3) = D;
  f.call(kDObjWalk);
  EXPECT_EQ(args_of(kDObjCompile, 3), (std::vector<u32>{N, D, N}));
  // Offset 8 is the compile of N as the rest of the list, and 16 appears twice because one call
  // site compiles D and then N in a loop. With the compile stubbed, the material calls at 12 and
  // 20 come from the walk itself, for N and then for D.
  EXPECT_EQ(return_offsets(f, kDObjWalk, kDObjCompile), (std::vector<u32>{8, 16, 16}));
  EXPECT_EQ(return_offsets(f, kDObjWalk, kCompileTev), (std::vector<u32>{12, 20}));
}

}  // namespace
}  // namespace stage_nimbury_behaviour_test
}  // namespace korv::game::stage_nimbury_behaviour_test
