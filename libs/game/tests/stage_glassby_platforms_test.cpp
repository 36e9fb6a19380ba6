// The glassby stage on the port fixture: its set-up and map-object creation,
// the stage-file record query and the shadow check, the sprung platforms
// (on-init, deferred set-up, contacts, spring and effect steps, camera
// subject) and the collapsing platform (on-init, states, contact count).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "frame_stores.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_glassby_platforms_test {
namespace stage_glassby_platforms_test {
namespace {

// Guest addresses laid out by hand, far enough apart that the blocks do not overlap. Tests write
// fields at fixed offsets from these bases, so a new block needs its own range.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kBox = 0x80650000, kColl = 0x80690000, kFile = 0x806A0000;
constexpr u32 kParamGlobal = 0x804D69C0, kStageFlags = 0x8049E754, kTable = 0x803E27E0;

constexpr u32 kLocal = 0x8000B1CC, kListStep = 0x800115F4, kNewBox = 0x80029020, kJointAdd = 0x80057638,
              kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kDefer = 0x801C10B8, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4,
              kSixJoints = 0x801C4E70, kSlotSound = 0x801C5440, kReadSignal = 0x801C5794, kDatFile = 0x801C6330,
              kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kEffectAt = 0x801C96F8,
              kEffectOn = 0x801C9808, kEffectEnd = 0x801C9834, kWarnReset = 0x802FD65C, kWarnMake = 0x802FD8A0,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220, kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOsReport = 0x803456A8, kGenerator = 0x801CAE04, kDisplay = 0x801C5DB0;
// Entry points of the functions under test, as opposed to the constants above, which are mostly
// the callees that get stubbed. A test calls one of these through run() and then reads the
// recorded calls and guest memory.
constexpr u32 kSetUp = 0x801E3738, kCreate = 0x801E37F4, kPlain = 0x801E38DC, kSprungDeferred = 0x801E3930,
              kSprungInit = 0x801E3A34, kSprungProcess = 0x801E3C60, kCollapseInit = 0x801E3CE4,
              kCollapseProcess = 0x801E3DA0, kCollapseContact = 0x801E40E4, kSpring = 0x801E5214,
              kSprungContact = 0x801E54B4, kEffect = 0x801E5538, kRecord = 0x801E56FC, kShadow = 0x801E5768;
constexpr u32 kUnitFile = 0x803E28B0, kJointFile = 0x804D4690, kJointMessage = 0x804D4698;

// Joints stand 0x100 bytes apart, so joint(14) is 0x80620E00. The part stub returns the same
// formula, which lets a test compare a stored pointer with joint(n) directly.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The assert does not return.
struct AssertStop {};

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // The zero marks the indirect call in the middle of the sequence. It gets the branch-and-link
  // through the link register, since its target comes from the table entry and is not fixed.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // A relative branch keeps a signed, word-aligned 26-bit distance, hence the mask. For the
    // first slot the distance is 0x801C14D0 - 0x801E37F4 = -0x22324, which masks to 0x03FDDCDC and
    // gives the word 0x4BFDDCDD.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Shared base of the tests. The constructor stubs the callees and builds a minimal object graph;
// the members below steer the stubs. The stubs capture this and read the members at call time, so
// a test can change them between two runs without stubbing again.
struct GlassbyStage : ::testing::Test {
  testing::PortFixture f;
  // Results for the integer random stub, used up from the front. When the list is empty the stub
  // returns 0, so a test that does not care about draws gets the lower bound.
  std::vector<u32> draws;
  // Result of the float random stub. CollapseProcessStates depends on this default: 10 + 0.25 *
  // (30 - 10) = 15 is its expected time away.
  f32 randf = 0.25f;
  u32 signal = 0;
  u32 ended = 0;

  GlassbyStage() {
    f.register_unit("vantor/gr/grglassby");
    // These stubs have no result of their own and serve to record the call. Some tests replace one
    // later; the latest stub for an address is the one that runs.
    for (const u32 s :
         {kListStep,  kJointAdd,  kJointOff, kSetCb,  kDefer,     kInitColl,  kUpdateColl, kCamLimits, kBlast,
          kSixJoints, kSlotSound, kAnimFrom, kAnim,   kEffectOn,  kEffectEnd, kWarnReset,  kWarnMake,  kHide,
          kShow,      kDirty,     kAssert,   kGxLink, kSetupProc, kOsReport,  kGenerator})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Both halves of the register are filled, as a single-precision result occupies the whole
    // pair.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kNewBox, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
    f.stub(kReadSignal, [this](rt::Cpu& c) { c.regs.gpr[3] = signal; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806B0000; });
    f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = kFile; });
    // Creation fails by default. A test of the successful path has to replace this stub with one
    // that returns kGObj.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // A joint's world position: its own address' low half as x, 2.0 as y.
    f.stub(kLocal, [](rt::Cpu& c) {
      // Joint 3, for example, reports x = 0x300 = 768. The fixed y of 2.0 is the height that the
      // shadow check is measured against.
      rt::write32(c, c.regs.gpr[5], bits(f32(c.regs.gpr[3] & 0xFFFF)));
      rt::write32(c, c.regs.gpr[5] + 4, bits(2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(-3.0f));
    });
    plant_creation_calls(f);
    // The object links to its ground data at +0x2C and to its root joint at +0x28. The ground's
    // word at +0x14 is the 7 that later shows up as an argument of the collision and animation
    // calls.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
    // The stage file as the record query walks it: the pointer at +4 leads to a table, and the
    // word at +8 of that table, plus 52, is the answer. The expected record is therefore
    // 0x806C0000 + 52.
    f.set_u32(kFile + 4, kFile + 0x100);
    f.set_u32(kFile + 0x108, 0x806C0000);
  }
  // Puts the arguments in r3 upwards, calls the guest address and returns its stores as text.
  // Registers without an argument keep what the previous call left in them.
  std::vector<std::string> run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return testing::store_texts(f.call(addr));
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // With the default stub an assert returns and the function runs on. Tests of a failing
  // precondition call this first so that execution ends at the assert, and they catch AssertStop.
  void stop_at_asserts() {
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Targets of the recorded calls in order, for tests where the sequence matters and not just the
  // arguments. clear_calls() must come first if an earlier run should not count.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(GlassbyStage, SetUpOrderAndStageFlags) {
  // Bit 0x08 is cleared and bit 0x04 set, with the other bits kept: 0x0B becomes 0x07, 0xF8
  // becomes 0xF4 and 0x00 becomes 0x04.
  for (const u8 flags : {u8(0x0B), u8(0xF8), u8(0x00)}) {
    f.clear_calls();
    f.set_u8(kStageFlags, flags);
    run(kSetUp);
    EXPECT_EQ(byte(kStageFlags), u8((flags & ~0x08) | 0x04)) << int(flags);
  }
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(f.calls_to(kDatFile).at(0).arg(3), 1u);
  // The warning is made from the record that the stage-file query finds, so set-up depends on the
  // file being readable at this point.
  EXPECT_EQ(f.calls_to(kWarnMake).at(0).arg(3), 0x806C0000u + 52);
  // Only the end of the sequence is pinned: the warning is made before it is reset, and the camera
  // limits and blast zones follow.
  const std::vector<u32> tail = {kWarnMake, kWarnReset, kCamLimits, kBlast};
  const auto order = targets();
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<u32>(order.end() - 4, order.end()), tail);
}

// The object stub still returns null here. Creation then reports the failure with the unit file
// and the requested number, returns null, and never reaches the display link.
TEST_F(GlassbyStage, CreationReportsAFailure) {
  run(kCreate, {4});
  EXPECT_EQ(r3(), 0u);
  const auto report = f.calls_to(kOsReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E288Cu);
  EXPECT_EQ(report.arg(4), kUnitFile);
  EXPECT_EQ(report.arg(5), 235u);
  EXPECT_EQ(report.arg(6), 4u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
}

TEST_F(GlassbyStage, CreationFromAFullAndAnEmptyEntry) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // Stands in for the entry's own on-init. Writing its r3 to ground +0x40 proves both that it was
  // called and that it received the object.
  f.stub(0x80700000, [](rt::Cpu& c) { rt::write32(c, kGround + 0x40, c.regs.gpr[3]); });
  f.set_u32(kGround + 0x08, 0x11);
  f.set_u32(kGround + 0x0C, 0x22);
  f.set_u32(kGround + 0x1C, 0x33);
  // Entries are 20 bytes, so number 5 starts at 100. The word at +0 is the on-init, +8 the process
  // and +0xC a callback that goes to ground +0x1C. The on-init address carries its two low bits
  // set, because a branch through the link register drops them.
  f.set_u32(kTable + 100 + 0x00, 0x80700003);  // low bits ignored
  f.set_u32(kTable + 100 + 0x08, 0x80710000);
  f.set_u32(kTable + 100 + 0x0C, 0x80720000);
  run(kCreate, {5});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), 5u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x80720000u);
  EXPECT_EQ(word(kGround + 0x40), kGObj);
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.arg(3), kGObj);
  EXPECT_EQ(link.arg(4), kDisplay);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(3), kGObj);
  EXPECT_EQ(proc.arg(4), 0x80710000u);
  EXPECT_EQ(proc.arg(5), 4u);
  f.clear_calls();
  // Entry 1 is left zero. The marker 0x33 has to survive, which shows that a null callback is not
  // copied over the field. The display link is still made, but no process is set up.
  f.set_u32(kGround + 0x1C, 0x33);
  run(kCreate, {1});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(word(kGround + 0x1C), 0x33u);
  EXPECT_EQ(f.calls_to(kGxLink).size(), 1u);
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
}

TEST_F(GlassbyStage, PlainOnInitAndGenerator) {
  // The top three bits are replaced by 010 and the low five are kept, so 0xBF and 0x9F both become
  // 0x5F, while 0x00 becomes 0x40.
  for (const u8 b : {u8(0xBF), u8(0x00), u8(0x9F)}) {
    f.clear_calls();
    f.set_u8(kGround + 0x11, b);
    run(kPlain, {kGObj});
    EXPECT_EQ(byte(kGround + 0x11), u8((b & 0x1F) | 0x40));
    const auto a = f.calls_to(kAnim).at(0);
    EXPECT_EQ(a.arg(3), kGObj);
    EXPECT_EQ(a.arg(4), 7u);
    EXPECT_EQ(a.arg(5), 0u);
  }
  // A nonzero r3 goes in so that the expected argument 0 must come from the function itself and
  // not be left over from the caller.
  f.cpu().regs.gpr[3] = 0x55;
  f.call(0x801E37C8);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
}

TEST_F(GlassbyStage, RecordQueryBranches) {
  run(kRecord);
  EXPECT_EQ(r3(), 0x806C0000u + 52);
  // A null table pointer inside a present file is an ordinary case that answers 0 without an
  // assert. A null file, tested next, is the one that asserts.
  f.set_u32(kFile + 4, 0);
  run(kRecord);
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  stop_at_asserts();
  EXPECT_THROW(run(kRecord), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1319u);
  EXPECT_EQ(a.arg(5), 0x804D46A0u);
}

TEST_F(GlassbyStage, ShadowCheckComparesTheHeights) {
  struct Case {
    f32 y;
    u32 answer;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The answer is 1 only when the point lies strictly above the joint's 2.0. Equal height gives 0,
  // and so does NaN, since an ordered comparison with NaN is false; writing the test as "not below
  // or equal" would turn that last case into 1.
  const Case cases[] = {{2.5f, 1}, {2.0f, 0}, {1.0f, 0}, {nan, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    // The x and z values are far from the joint's, so an answer that depended on them would show
    // up.
    f.set_f32(0x80700000, 100.0f);
    f.set_f32(0x80700004, k.y);
    f.set_f32(0x80700008, -50.0f);
    const u32 sp = f.cpu().regs.gpr[1];
    run(kShadow, {0x80700000, 0x12345678, joint(3)});
    EXPECT_EQ(r3(), k.answer) << k.y;
    const auto l = f.calls_to(kLocal).at(0);
    EXPECT_EQ(l.arg(3), joint(3));
    EXPECT_EQ(l.arg(4), 0u);
    // The function opens a 40-byte frame and receives the position at +0x14 in it. The caller's
    // stack pointer is read before the call so that this address can be worked out.
    EXPECT_EQ(l.arg(5), sp - 40 + 0x14);
  }
}

// Sprung platforms.

TEST_F(GlassbyStage, SprungOnInitFillsBothPlatformsAndQueuesItsSetUp) {
  f.set_u8(kGround + 0x10, 0x80);
  f.set_f32(joint(14) + 0x3C, 12.5f);
  f.set_f32(joint(15) + 0x3C, -4.25f);
  // Fills the whole range with a pattern, so that each zero expected below must have been stored
  // by the on-init.
  for (u32 o = 0xC4; o < 0x108; o += 4) f.set_u32(kGround + o, 0xA5A5A5A5);
  // The bounds are cut to integers and put in order before the draw: 10 and 4 give a span of 6,
  // and the drawn 5 gives a timer of 4 + 5 = 9.
  f.set_f32(kParams + 0x24, 10.9f);
  f.set_f32(kParams + 0x28, 4.2f);
  draws = {5};
  run(kSprungInit, {kGObj});
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 7u);
  EXPECT_EQ(byte(kGround + 0x10), 0x84);
  EXPECT_EQ(word(kGround + 0x104), 0u);
  EXPECT_EQ(word(kGround + 0xC4), joint(14));
  EXPECT_EQ(single(kGround + 0xC8), 12.5f);
  EXPECT_EQ(word(kGround + 0xE0), joint(15));
  EXPECT_EQ(single(kGround + 0xE4), -4.25f);
  for (const u32 o : {0xCCu, 0xD0u, 0xD4u, 0xD8u, 0xDCu, 0xE8u, 0xECu, 0xF0u, 0xF4u, 0xF8u, 0x100u})
    EXPECT_EQ(word(kGround + o), 0u) << std::hex << o;
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 6u);
  EXPECT_EQ(word(kGround + 0xFC), 9u);
  std::vector<u32> parts;
  for (const auto& c : f.calls_to(kPart)) parts.push_back(c.arg(4));
  // The six joints are looked up in the reverse of their argument order, that is from the last
  // argument to the first. C++ leaves the order of argument evaluation open, so a port that nests
  // the lookups in the call cannot rely on this; they need separate statements.
  EXPECT_EQ(parts, (std::vector<u32>{14, 15, 21, 18, 20, 19, 17, 16}));
  const auto six = f.calls_to(kSixJoints).at(0);
  const u32 want[] = {16, 17, 19, 20, 18, 21};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(six.arg(3 + k), joint(want[k])) << k;
  const auto order = targets();
  EXPECT_EQ(order.back(), kUpdateColl);
  // The callbacks and camera subject are left to the deferred set-up, which is queued just before
  // the closing collision update.
  EXPECT_EQ(order[order.size() - 2], kDefer);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), kSprungDeferred);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(GlassbyStage, SprungRangeDrawsOverBounds) {
  struct Case {
    f32 lo, hi;  // parameters +0x24, +0x28
    u32 draw_span;
    u32 timer;
  };
  // The bounds may come in either order. 6.5 and 6.0 both cut to 6, so there is nothing to draw
  // and the timer is 6. Cutting goes toward zero: -2.5 becomes -2, the span to 3 is 5, and a draw
  // of 2 gives -2 + 2 = 0.
  const Case cases[] = {{10.9f, 4.2f, 6, 4 + 2}, {4.2f, 10.9f, 6, 4 + 2}, {6.5f, 6.0f, 0, 6}, {-2.5f, 3.0f, 5, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_f32(kParams + 0x24, k.lo);
    f.set_f32(kParams + 0x28, k.hi);
    draws = {2};
    run(kSprungInit, {kGObj});
    if (k.draw_span == 0) {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
    } else {
      ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), k.draw_span);
    }
    EXPECT_EQ(word(kGround + 0xFC), k.timer) << k.lo << " " << k.hi;
  }
}

TEST_F(GlassbyStage, SprungOnInitAssertsOnAMissingPlatform) {
  // Only the second platform's joint is missing, so the first lookup has to succeed before the
  // assert is reached.
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 15 ? 0 : joint(c.regs.gpr[4]); });
  stop_at_asserts();
  EXPECT_THROW(run(kSprungInit, {kGObj}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 1006u);
  EXPECT_EQ(a.arg(5), kJointMessage);
}

TEST_F(GlassbyStage, SprungDeferredSetUpInstallsCallbacksAndTheCameraSubject) {
  // The pattern separates fields that are set to zero from fields that are left alone: +0x0C has
  // to keep it.
  for (u32 o = 0; o < 0x60; o += 4) f.set_u32(kBox + o, 0x77777777);
  run(kSprungDeferred, {kGObj});
  const auto cb = f.calls_to(kSetCb);
  ASSERT_EQ(cb.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(cb[i].arg(3), i);
    EXPECT_EQ(cb[i].arg(4), kGround);
    EXPECT_EQ(cb[i].arg(5), kSprungContact);
  }
  EXPECT_EQ(word(kGround + 0x104), kBox);
  EXPECT_EQ(single(kBox + 0x40), -40.0f);
  EXPECT_EQ(single(kBox + 0x44), 40.0f);
  EXPECT_EQ(single(kBox + 0x48), 20.0f);
  EXPECT_EQ(single(kBox + 0x4C), -20.0f);
  EXPECT_EQ(single(kBox + 0x50), 1.0f);
  for (const u32 o : {0x10u, 0x14u, 0x18u, 0x1Cu, 0x20u, 0x24u}) EXPECT_EQ(word(kBox + o), 0u) << o;
  EXPECT_EQ(word(kBox + 0x08), 1u);
  EXPECT_EQ(word(kBox + 0x0C), 0x77777777u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Second run with no camera subject available. The assert list was just shown to be empty, so
  // its first entry belongs to this run.
  f.stub(kNewBox, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  stop_at_asserts();
  EXPECT_THROW(run(kSprungDeferred, {kGObj}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 331u);
  EXPECT_EQ(a.arg(5), 0x803E28BCu);
}

TEST_F(GlassbyStage, SprungProcessSwitchesTheSubjectByTheSignal) {
  f.set_u32(kGround + 0xC4, joint(14));
  f.set_u32(kGround + 0xE0, joint(15));
  // A timer of 100 cannot drop below zero in four runs, so no effect starts or ends and the tail
  // of the call order stays fixed.
  f.set_u32(kGround + 0xFC, 100);
  // The spring divides by this limit, so it must not be zero. With a target, offset and speed of
  // zero and thresholds of 1.0, the platforms simply settle.
  f.set_f32(kParams + 0x1C, 8.0f);
  f.set_f32(kParams + 0x0C, 1.0f);
  f.set_f32(kParams + 0x08, 1.0f);
  struct Case {
    u32 box, signal, flag;
  };
  // The subject's flag is 1 when the signal is zero and 0 for any nonzero signal tested, including
  // one with just the top bit set. Without a subject the signal is not read, and the marker 0x99
  // remains.
  const Case cases[] = {{kBox, 0, 1}, {kBox, 2, 0}, {kBox, 0x80000000, 0}, {0, 1, 0x99}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kBox + 8, 0x99);
    f.set_u32(kGround + 0x104, k.box);
    signal = k.signal;
    run(kSprungProcess, {kGObj});
    EXPECT_EQ(word(kBox + 8), k.flag) << k.signal;
    EXPECT_EQ(f.calls_to(kReadSignal).size(), k.box ? 1u : 0u);
    const auto order = targets();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], kListStep);
    EXPECT_EQ(order.back(), kUpdateColl);
  }
}

TEST_F(GlassbyStage, SprungContactsByKindCodeAndJoint) {
  f.set_f32(kParams + 0x00, 3.0f);
  f.set_f32(kParams + 0x20, 1.5f);
  struct Case {
    u8 byte;
    u32 joint, code;
    bool counts, kick;
  };
  // The kind sits above the low three bits, and the top bit is ignored. 0x08, 0x10 and 0x98 give
  // kinds 1, 2 and 3, which count; 0x00 and 0x87 give 0 and 0x20 gives 4, which do not. A counting
  // contact also kicks the platform when its code is 1. Joint 0 means the first platform, and both
  // other joints tried mean the second.
  const Case cases[] = {
      {0x08, 0, 1, true, true},   {0x10, 1, 2, true, false},  {0x98, 7, 1, true, true},   {0x00, 0, 1, false, false},
      {0x20, 0, 1, false, false}, {0xFF, 0, 1, false, false}, {0x87, 0, 1, false, false},
  };
  for (const Case& k : cases) {
    for (u32 o = 0xC4; o < 0xFC; o += 4) f.set_u32(kGround + o, 0);
    f.set_f32(kGround + 0xC4 + 0x08, 0.25f);
    f.set_f32(kGround + 0xE0 + 0x08, 0.25f);
    f.set_u8(kColl + 0x34, k.byte);
    run(kSprungContact, {kGround, k.joint, kColl, 0x44, k.code});
    const u32 rec = kGround + (k.joint == 0 ? 0xC4 : 0xE0);
    const u32 other = kGround + (k.joint == 0 ? 0xE0 : 0xC4);
    // A contact adds parameter +0x20 to the target: 0.25 + 1.5 = 1.75. Contacts in one frame
    // therefore add up until the spring step clears the target.
    EXPECT_EQ(single(rec + 0x08), k.counts ? 1.75f : 0.25f) << int(k.byte);
    EXPECT_EQ(half(rec + 0x14), k.counts ? 1 : 0) << int(k.byte);
    EXPECT_EQ(half(rec + 0x1A), k.kick ? 1 : 0) << int(k.byte);
    EXPECT_EQ(single(rec + 0x10), k.kick ? 3.0f : 0.0f) << int(k.byte);
    // A contact must leave the other platform's record as it was.
    EXPECT_EQ(single(other + 0x08), 0.25f);
    EXPECT_EQ(half(other + 0x14), 0);
  }
}

// Base for the spring step. Parameters from +0x04: top speed, the two settling thresholds,
// damping, gain, bias and limit. The first platform's rest height of 12.5 enters the expected
// joint heights.
struct GlassbySpring : GlassbyStage {
  GlassbySpring() {
    f.set_u32(kGround + 0xC4, joint(14));
    f.set_u32(kGround + 0xE0, joint(15));
    f.set_f32(kGround + 0xC4 + 0x04, 12.5f);
    f.set_f32(kGround + 0xE0 + 0x04, 100.0f);
    f.set_f32(kParams + 0x04, 100.0f);
    f.set_f32(kParams + 0x08, 0.01f);
    f.set_f32(kParams + 0x0C, 0.01f);
    f.set_f32(kParams + 0x10, 0.5f);
    f.set_f32(kParams + 0x14, 2.0f);
    f.set_f32(kParams + 0x18, 0.0f);
    f.set_f32(kParams + 0x1C, 8.0f);
  }
  // Sets target, offset and speed of the first platform. The step overwrites all three, so each
  // case has to plant them again.
  void platform0(f32 target, f32 offset, f32 speed) {
    f.set_f32(kGround + 0xC4 + 0x08, target);
    f.set_f32(kGround + 0xC4 + 0x0C, offset);
    f.set_f32(kGround + 0xC4 + 0x10, speed);
  }
};

// The guest's sequence in single precision, for the expected values.
struct SpringResult {
  f32 offset, speed;
};
SpringResult spring(f32 t, f32 o, f32 v, f32 max, f32 settle_v, f32 settle_d, f32 damp, f32 gain, f32 bias, f32 lim) {
  // Only the lower side is limited. A target of -20 becomes -8, but 20 stays 20: then q = 2.5, k =
  // 5 and the speed is 2.5 with a damping of 0.5.
  if (t < -lim) t = -lim;
  const f32 d = t - o;
  // The bias is added here and taken off again below. That is not a no-op in single precision,
  // because both steps round, so it cannot be simplified away without losing the exact match.
  const f32 s = v + bias;
  const f32 q = std::fabs(d) / lim;
  // The fused form rounds once, where a separate multiply and add would round twice. The tests
  // compare with EXPECT_EQ, so a difference in the last bit would fail. Example: target 4 from
  // rest gives q = 0.5, k = 1 and a speed of 0.5.
  const f32 k = d < 0 ? std::fma(-gain, q, s) : std::fma(gain, q, s);
  f32 a = (k - bias) * (1.0f - damp);
  if (a > max)
    a = max;
  else if (a < -max)
    a = -max;
  // Settling needs both a small distance and a small speed; then the offset snaps to the target
  // and the speed becomes zero. The speed tested is the new one, after damping and capping.
  if (std::fabs(o - t) < settle_d && settle_v > std::fabs(a)) return {t, 0.0f};
  // The offset is held within the limit, but the speed is returned unchanged. From 7.9 with speed
  // 10 toward 8, the new speed is about 5.01 and the offset stops at 8.
  o = o + a;
  if (lim < o)
    o = lim;
  else if (o < -lim)
    o = -lim;
  return {o, a};
}

TEST_F(GlassbySpring, StepFollowsTheTargetAndMovesTheJoint) {
  struct Case {
    const char* name;
    f32 t, o, v, max, bias, damp;
  };
  const Case cases[] = {
      {"rising", 4.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.5f},
      {"sinking", -4.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.5f},
      {"with bias", 4.0f, 0.0f, 0.0f, 100.0f, 1.0f, 0.5f},
      {"capped up", 4.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.5f},
      {"capped down", -4.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.5f},
      {"offset held at the limit", 8.0f, 7.9f, 10.0f, 100.0f, 0.0f, 0.5f},
      {"offset held below", -8.0f, -7.9f, -10.0f, 100.0f, 0.0f, 0.5f},
      {"target raised to the limit", -20.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.5f},
      {"target above the limit kept", 20.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.5f},
      {"settles", 1.0f, 0.999f, 0.0f, 100.0f, 0.0f, 0.5f},
      {"odd values", 0.3f, -0.7f, 0.11f, 100.0f, 0.13f, 0.37f},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    platform0(k.t, k.o, k.v);
    f.set_f32(kParams + 0x04, k.max);
    f.set_f32(kParams + 0x18, k.bias);
    f.set_f32(kParams + 0x10, k.damp);
    run(kSpring, {kGObj});
    const SpringResult want = spring(k.t, k.o, k.v, k.max, 0.01f, 0.01f, k.damp, 2.0f, k.bias, 8.0f);
    EXPECT_EQ(single(kGround + 0xC4 + 0x0C), want.offset) << k.name;
    EXPECT_EQ(single(kGround + 0xC4 + 0x10), want.speed) << k.name;
    const f32 t = std::max(k.t, -8.0f);
    // The target counts directly in the height, besides pulling the offset. For "rising" this is
    // 0.5 + (12.5 + 4) = 17. The grouping matters for the exact comparison, as another order of
    // the additions may round differently.
    EXPECT_EQ(single(joint(14) + 0x3C), want.offset + (12.5f + t)) << k.name;
    // The target is consumed by the step, so contacts have to build it up again each frame.
    EXPECT_EQ(word(kGround + 0xC4 + 0x08), 0u) << k.name;
  }
}

TEST_F(GlassbySpring, SoundCooldownAndCounters) {
  struct Case {
    const char* name;
    u16 now, before, cooldown, kick;
    bool sound;
    u16 cooldown_after;
  };
  // A sound needs a changed count or a kick, and a cooldown that has run out. The "cooling" case
  // has both reasons but is held back, and its cooldown drops from 4 to 3. After a sound the field
  // reads 9, and a cooldown of 0 stays at 0.
  const Case cases[] = {
      {"count changed", 2, 0, 0, 0, true, 9}, {"count kept", 2, 2, 0, 0, false, 0},       {"kick", 1, 1, 0, 1, true, 9},
      {"cooling", 0, 3, 4, 1, false, 3},      {"count 0x8000", 0x8000, 0, 0, 0, true, 9},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4 + 0x14, k.now);
    f.set_u16(kGround + 0xC4 + 0x16, k.before);
    f.set_u16(kGround + 0xC4 + 0x18, k.cooldown);
    f.set_u16(kGround + 0xC4 + 0x1A, k.kick);
    f.set_u16(kGround + 0xE0 + 0x18, 0);
    run(kSpring, {kGObj});
    EXPECT_EQ(f.calls_to(kSlotSound).size(), k.sound ? 1u : 0u) << k.name;
    if (k.sound) {
      const auto s = f.calls_to(kSlotSound)[0];
      EXPECT_EQ(s.arg(3), kGround);
      EXPECT_EQ(s.arg(4), 0u);
      EXPECT_EQ(s.arg(5), 390005u);
      const auto e = f.calls_to(kEffectOn).at(0);
      EXPECT_EQ(e.arg(3), 30003u);
      EXPECT_EQ(e.arg(4), 30u);
      EXPECT_EQ(e.arg(5), joint(14));
    }
    EXPECT_EQ(half(kGround + 0xC4 + 0x18), k.cooldown_after) << k.name;
    // The current count becomes the previous one, and the count and kick are cleared, so the next
    // step compares its own contacts with those of this one.
    EXPECT_EQ(half(kGround + 0xC4 + 0x16), k.now) << k.name;
    EXPECT_EQ(half(kGround + 0xC4 + 0x14), 0) << k.name;
    EXPECT_EQ(half(kGround + 0xC4 + 0x1A), 0) << k.name;
  }
}

TEST_F(GlassbySpring, JointDirtyRuleAndMissingJoint) {
  // Each platform tests one side of the rule: the flag on joint 14 suppresses the dirty call,
  // while the pair on joint 15 does not.
  f.set_u32(joint(14) + 0x14, 0x02000000);
  f.set_u32(joint(15) + 0x14, 0x00800040);
  run(kSpring, {kGObj});
  ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), joint(15));
  f.clear_calls();
  f.set_u32(kGround + 0xE0, 0);
  stop_at_asserts();
  EXPECT_THROW(run(kSpring, {kGObj}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 947u);
  EXPECT_EQ(a.arg(5), kJointMessage);
}

TEST_F(GlassbyStage, EffectStepTimerAndEffect) {
  f.set_f32(kParams + 0x24, 3.0f);
  f.set_f32(kParams + 0x28, 9.0f);
  f.set_f32(kParams + 0x2C, 20.0f);
  f.set_f32(kParams + 0x30, 25.0f);
  // Not yet below zero.
  f.set_u32(kGround + 0xFC, 0);
  run(kEffect, {kGObj});
  EXPECT_EQ(word(kGround + 0xFC), 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls().empty());
  // Below zero with no effect: start one at joint 6.
  std::vector<u32> offset;
  // The offset vector lives in the function's stack frame, so it is copied while the call is in
  // progress rather than read afterwards.
  f.stub(kLocal, [&offset](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) offset.push_back(rt::read32(c, c.regs.gpr[4] + 4 * k));
    rt::write32(c, c.regs.gpr[5], bits(1.0f));
  });
  draws = {3};
  const u32 sp = f.cpu().regs.gpr[1];
  run(kEffect, {kGObj});
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
  // The running time comes from parameters +0x2C and +0x30: 20 plus the drawn 3. The fresh value
  // is not decremented in the run that draws it.
  EXPECT_EQ(word(kGround + 0xFC), 23u);
  EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 6u);
  const auto l = f.calls_to(kLocal).at(0);
  EXPECT_EQ(l.arg(3), joint(6));
  EXPECT_EQ(l.arg(4), sp - 88 + 0x10);
  // Two vectors lie side by side in the 88-byte frame: the offset at +0x10 and, 12 bytes on, the
  // world position, which is also where the effect is placed.
  EXPECT_EQ(l.arg(5), sp - 88 + 0x1C);
  EXPECT_EQ(offset, (std::vector<u32>{bits(15.75f), bits(40.0f), bits(28.25f)}));
  const auto e = f.calls_to(kEffectAt).at(0);
  EXPECT_EQ(e.arg(3), 30000u);
  EXPECT_EQ(e.arg(4), 30u);
  EXPECT_EQ(e.arg(5), sp - 88 + 0x1C);
  EXPECT_EQ(word(kGround + 0x100), 0x806B0000u);
  // Below zero with an effect: end it, draw a pause.
  f.clear_calls();
  f.set_u32(kGround + 0xFC, 0xFFFFFFFF);
  draws = {1};
  run(kEffect, {kGObj});
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 6u);
  // The pause uses the other pair of bounds, +0x24 and +0x28: 3 + 1 = 4. The stored effect decides
  // which pair applies, so it must be cleared when the effect ends.
  EXPECT_EQ(word(kGround + 0xFC), 4u);
  EXPECT_EQ(f.calls_to(kEffectEnd).at(0).arg(3), 0x806B0000u);
  EXPECT_EQ(word(kGround + 0x100), 0u);
  // Without joint 6: a time is drawn, no effect.
  f.clear_calls();
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The most negative timer still counts as below zero. Both bounds are now 20, so the time is
  // fixed without a draw.
  f.set_u32(kGround + 0xFC, 0x80000000);
  f.set_f32(kParams + 0x30, 20.0f);
  run(kEffect, {kGObj});
  EXPECT_EQ(word(kGround + 0xFC), 20u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kEffectAt).empty());
  EXPECT_EQ(word(kGround + 0x100), 0u);
}

// Collapsing platform.

TEST_F(GlassbyStage, CollapseOnInit) {
  f.set_u8(kGround + 0x10, 0x81);
  f.set_u32(kGround + 0x08, 5);
  f.set_u32(kGround + 0x0C, 6);
  f.set_u32(kGround + 0xC8, 9);
  f.set_u32(kGround + 0xCC, 9);
  // The on-init's calls in step order.
  const u32 planted[] = {kInitColl, kAnimFrom, kSetCb, kSetCb};
  for (u32 k = 0; k < 4; ++k) {
    const u32 pc = kCollapseInit + 4 * k;
    f.set_u32(pc, 0x48000001 | ((planted[k] - pc) & 0x03FFFFFC));
  }
  run(kCollapseInit, {kGObj});
  // Joint 3's callback from the first site, joint 4's from the second.
  EXPECT_EQ(testing::return_offsets(f, kCollapseInit, kSetCb), (std::vector<u32>{12, 16}));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 7u);
  const auto a = f.calls_to(kAnimFrom).at(0);
  EXPECT_EQ(a.arg(3), kGObj);
  EXPECT_EQ(a.arg(4), 0u);
  EXPECT_EQ(a.arg(5), 7u);
  EXPECT_EQ(a.arg(6), 0u);
  EXPECT_EQ(a.farg(1), 0.0);
  EXPECT_EQ(a.farg(2), 0.0);
  // The state starts at 0xFFFF with 0 as the next state. As the two differ, the first process run
  // enters state 0 through the normal change of state.
  EXPECT_EQ(half(kGround + 0xC4), 0xFFFF);
  EXPECT_EQ(half(kGround + 0xC6), 0);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(word(kGround + 0xCC), 0u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(byte(kGround + 0x10), 0x85);
  const auto cb = f.calls_to(kSetCb);
  ASSERT_EQ(cb.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(cb[i].arg(3), 3 + i);
    EXPECT_EQ(cb[i].arg(4), kGround);
    EXPECT_EQ(cb[i].arg(5), kCollapseContact);
  }
}

// Fields used: state at ground +0xC4, next state at +0xC6, contact count at +0xC8, frames in the
// state at +0xCC and the timer at +0xD0. A state that ends and the entry into its successor fall
// in the same run, which resets the frame count to 0; otherwise it goes up by one.
TEST_F(GlassbyStage, CollapseProcessStates) {
  f.set_f32(kParams + 0x3C, 10.0f);
  f.set_f32(kParams + 0x40, 30.0f);
  struct Case {
    const char* name;
    u16 state;
    u32 frames_before;
    u32 anim_ended;
    u32 timer;
    u16 state_after;
    u32 frames_after;
    u32 sound;      // 0 none
    u32 joint_off;  // 0 none
    u32 timer_after;
    u32 anim;  // animation started, ~0 none
  };
  const u32 none = ~0u;
  // Sounds and joint removals hang on the frame count after its increment, so 19 before the run
  // triggers the step at 20. In "collapse over at 90" joint 4 is still removed although the state
  // ends in that run. The timer in state 6 is tested before its decrement: 0 goes to -1, and the
  // following run changes to state 7 with a timer of 60.
  const Case cases[] = {
      {"first run", 0xFFFF, 0, 1, 0, 0, 0, 0, 0, 0, none},
      {"reaction running", 1, 3, 0, 0, 1, 4, 0, 0, 0, none},
      {"reaction over", 1, 3, 1, 0, 0, 0, 0, 0, 0, none},
      {"breaking sound", 2, 139, 0, 0, 2, 140, 390003, 0, 0, none},
      {"breaking over", 2, 200, 1, 0, 3, 0, 0, 0, 0, none},
      {"second reaction over", 4, 0, 1, 0, 3, 0, 0, 0, 0, none},
      {"collapse joint 3", 5, 19, 0, 0, 5, 20, 0, 3, 0, none},
      {"collapse sound 70", 5, 69, 0, 0, 5, 70, 390004, 0, 0, none},
      {"collapse joint 4", 5, 89, 0, 0, 5, 90, 0, 4, 0, none},
      {"collapse sound 130", 5, 129, 0, 0, 5, 130, 390004, 0, 0, none},
      {"collapse over at 90", 5, 89, 1, 0, 6, 0, 0, 4, 15, none},
      {"away counting", 6, 5, 0, 0, 6, 6, 0, 0, 0xFFFFFFFF, none},
      {"away over", 6, 5, 0, 0xFFFFFFFF, 7, 0, 0, 0, 60, 0},
      {"state 8 nothing", 8, 5, 1, 3, 8, 6, 0, 0, 3, none},
      {"whole nothing", 0, 5, 1, 3, 0, 6, 0, 0, 3, none},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, k.state);
    // Equal values mean that no change is pending, so the case exercises the body of the state and
    // not an entry.
    f.set_u16(kGround + 0xC6, k.state == 0xFFFF ? 0 : k.state);
    f.set_u32(kGround + 0xCC, k.frames_before);
    f.set_u32(kGround + 0xD0, k.timer);
    f.set_u32(kGround + 0xC8, 77);
    ended = k.anim_ended;
    run(kCollapseProcess, {kGObj});
    EXPECT_EQ(half(kGround + 0xC4), k.state_after) << k.name;
    EXPECT_EQ(word(kGround + 0xCC), k.frames_after) << k.name;
    EXPECT_EQ(word(kGround + 0xD0), k.timer_after) << k.name;
    EXPECT_EQ(f.calls_to(kSlotSound).size(), k.sound ? 1u : 0u) << k.name;
    if (k.sound) {
      EXPECT_EQ(f.calls_to(kSlotSound)[0].arg(3), kGround);
      EXPECT_EQ(f.calls_to(kSlotSound)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kSlotSound)[0].arg(5), k.sound) << k.name;
    }
    EXPECT_EQ(f.calls_to(kJointOff).size(), k.joint_off ? 1u : 0u) << k.name;
    if (k.joint_off) {
      EXPECT_EQ(f.calls_to(kJointOff)[0].arg(3), k.joint_off) << k.name;
    }
    // The contact count is cleared only on entering state 6. In the other changes of state tested
    // here it carries over, so contacts made while the platform was whole still count once it is
    // broken.
    EXPECT_EQ(word(kGround + 0xC8), k.state_after == 6 && k.state != 6 ? 0u : 77u) << k.name;
    EXPECT_EQ(f.calls_to(kAnimFrom).size(), k.anim == none ? 0u : 1u) << k.name;
    EXPECT_EQ(f.calls_to(kUpdateColl).size(), 1u);
    EXPECT_EQ(targets().back(), kUpdateColl);
  }
}

TEST_F(GlassbyStage, CollapseEnteringStatesStartsTheirAnimations) {
  struct Case {
    u16 next;
    u32 anim;
  };
  // The animation number is not the state number: state 2 starts 3 and state 7 starts 0. State 7
  // also puts back the collision of joints 3 and 4, which the collapse removed.
  const Case cases[] = {{1, 1}, {2, 3}, {4, 4}, {5, 5}, {7, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 0);
    f.set_u16(kGround + 0xC6, k.next);
    f.set_u32(kGround + 0xCC, 40);
    run(kCollapseProcess, {kGObj});
    EXPECT_EQ(half(kGround + 0xC4), k.next);
    EXPECT_EQ(word(kGround + 0xCC), 0u);
    const auto a = f.calls_to(kAnimFrom);
    ASSERT_EQ(a.size(), 1u) << k.next;
    EXPECT_EQ(a[0].arg(3), kGObj);
    EXPECT_EQ(a[0].arg(4), 0u);
    EXPECT_EQ(a[0].arg(5), 7u);
    EXPECT_EQ(a[0].arg(6), k.anim) << k.next;
    EXPECT_EQ(a[0].farg(1), 0.0);
    EXPECT_EQ(a[0].farg(2), 1.0);
    const auto add = f.calls_to(kJointAdd);
    if (k.next == 7) {
      ASSERT_EQ(add.size(), 2u);
      EXPECT_EQ(add[0].arg(3), 3u);
      EXPECT_EQ(add[1].arg(3), 4u);
    } else {
      EXPECT_TRUE(add.empty());
    }
  }
}

TEST_F(GlassbyStage, CollapseReturnFlashes) {
  struct Case {
    u32 timer;
    bool hidden;
    bool whole;
  };
  // Bit 1 of the timer decides: 59 and 58 have it set and hide the platform, 60 and 57 do not.
  // This gives two frames hidden and two shown. At -1 the bit is set too, so the platform is
  // hidden, but the return also ends in that run and a further show of the root makes it visible
  // again.
  const Case cases[] = {{60, false, false}, {59, true, false}, {58, true, false}, {57, false, false},
                        {2, true, false},   {1, false, false}, {0, false, false}, {0xFFFFFFFF, true, true}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 7);
    f.set_u16(kGround + 0xC6, 7);
    f.set_u32(kGround + 0xD0, k.timer);
    run(kCollapseProcess, {kGObj});
    const auto hide = f.calls_to(kHide);
    const auto show = f.calls_to(kShow);
    if (k.hidden) {
      // Hiding goes to three separate joints, whereas showing is one call on the root.
      ASSERT_EQ(hide.size(), 3u) << k.timer;
      EXPECT_EQ(hide[0].arg(3), joint(5));
      EXPECT_EQ(hide[1].arg(3), joint(2));
      EXPECT_EQ(hide[2].arg(3), joint(4));
      for (const auto& h : hide) EXPECT_EQ(h.arg(4), 0x10u);
    } else {
      EXPECT_TRUE(hide.empty()) << k.timer;
    }
    ASSERT_EQ(show.size(), (k.hidden ? 0u : 1u) + (k.whole ? 1u : 0u)) << k.timer;
    for (const auto& s : show) {
      EXPECT_EQ(s.arg(3), joint(0));
      EXPECT_EQ(s.arg(4), 0x10u);
    }
    EXPECT_EQ(word(kGround + 0xD0), k.timer - 1);
    EXPECT_EQ(half(kGround + 0xC4), k.whole ? 0 : 7);
  }
}

TEST_F(GlassbyStage, CollapseContactsCountAndChoose) {
  struct Case {
    const char* name;
    u16 state;
    u32 count;
    u32 code;
    f32 first, second;
    u16 next;  // 0x55: unchanged
    u32 count_after;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The count goes up first and is then compared with a threshold: +0x34 in state 0, +0x38 in
  // state 3. With 3.0, a count of 1 chooses the lighter reaction and a count of 3 the break or the
  // collapse. State 1 still counts but chooses nothing. NaN is never greater than the count, so it
  // takes the heavier branch.
  const Case cases[] = {
      {"code 2", 0, 0, 2, 3.0f, 3.0f, 0x55, 0},
      {"first contact", 0, 0, 1, 3.0f, 3.0f, 1, 1},
      {"third contact", 0, 2, 1, 3.0f, 3.0f, 2, 3},
      {"during a reaction", 1, 1, 1, 3.0f, 3.0f, 0x55, 2},
      {"broken, below", 3, 0, 1, 3.0f, 3.0f, 4, 1},
      {"broken, reached", 3, 2, 1, 9.0f, 3.0f, 5, 3},
      {"NaN threshold", 0, 0, 1, nan, 3.0f, 2, 1},
      {"NaN second threshold", 3, 0, 1, 3.0f, nan, 5, 1},
      {"count past 2^31", 0, 0x7FFFFFFF, 1, 1.0f, 1.0f, 2, 0x80000000},
      {"count 0xFFFFFFFF", 3, 0xFFFFFFFE, 1, 0.0f, 0.0f, 5, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    f.set_u16(kGround + 0xC4, k.state);
    // 0x55 is no state, so finding it afterwards shows that the next state was not written.
    f.set_u16(kGround + 0xC6, 0x55);
    f.set_u32(kGround + 0xC8, k.count);
    f.set_f32(kParams + 0x34, k.first);
    // The two large counts need an unsigned conversion. Read as signed, 0x80000000 and 0xFFFFFFFF
    // would be negative, fall below their thresholds and choose states 1 and 4 instead of 2 and 5.
    f.set_f32(kParams + 0x38, k.second);
    run(kCollapseContact, {kGround, 3, 0x80690000, 7, k.code});
    EXPECT_EQ(half(kGround + 0xC6), k.next) << k.name;
    EXPECT_EQ(word(kGround + 0xC8), k.count_after) << k.name;
  }
}

// The platforms' counts and the contact count are converted in registers:
// with the guest's conversion idioms in their code, the functions store
// nothing into their frames but the back chain.
TEST_F(GlassbyStage, PlatformConversionsWriteNothingToTheFrame) {
  struct Case {
    const char* name;
    u32 function, size;
    // Run just before the call, not while the table is built, because the cases share the same
    // ground fields and would overwrite each other.
    std::function<void()> arrange;
    std::initializer_list<u32> args;
  };
  const Case cases[] = {
      {"contact, broken", kCollapseContact, 204, [&] { f.set_u16(kGround + 0xC4, 3); }, {kGround, 3, 0x80690000, 7, 1}},
      {"contact, whole", kCollapseContact, 204, [&] { f.set_u16(kGround + 0xC4, 0); }, {kGround, 3, 0x80690000, 7, 1}},
      {"collapse over, time away drawn",
       kCollapseProcess,
       832,
       [&] {
         f.set_u16(kGround + 0xC4, 5);
         f.set_u16(kGround + 0xC6, 5);
         // Forty frames keep clear of the steps at 20, 70, 90 and 130, so the run does nothing but
         // end the state and draw the time away.
         f.set_u32(kGround + 0xCC, 40);
         ended = 1;
       },
       {kGObj}},
      {"pause drawn", kSprungInit, 548, [] {}, {kGObj}},
      {"effect over, pause drawn",
       kEffect,
       452,
       [&] {
         f.set_u32(kGround + 0xFC, 0xFFFFFFFF);
         f.set_u32(kGround + 0x100, 0x806B0000);
       },
       {kGObj}},
  };
  // Different bounds with fractions make both the cut to integers and the draw take place in the
  // pause cases.
  f.set_f32(kParams + 0x24, 10.9f);
  f.set_f32(kParams + 0x28, 4.2f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The idioms go into the last 32 bytes of each function, which is why the table needs the
    // exact function sizes.
    frame_stores_test::plant_conversion_idioms(f, k.function + k.size - 0x20, 0x20);
    k.arrange();
    u32 n = 3;
    for (const u32 a : k.args) f.cpu().regs.gpr[n++] = a;
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(frame_stores_test::frame_stores(f.call(k.function), sp, 0x100, 0x100), std::vector<std::string>{});
  }
}

TEST_F(GlassbyStage, TrivialCallbacksWriteNothing) {
  // These must return 0. The object's address is planted in r3 first, so a callback that left the
  // register alone would fail. For the second list r3 is not checked, since only the absence of
  // stores matters there.
  for (const u32 a : {0x801E37ECu, 0x801E3920u, 0x801E3C58u, 0x801E3D98u, 0x801E43D8u, 0x801E5760u}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(a).empty()) << std::hex << a;
    EXPECT_EQ(r3(), 0u) << std::hex << a;
  }
  for (const u32 a : {0x801E3734u, 0x801E37C4u, 0x801E3928u, 0x801E392Cu, 0x801E3CE0u, 0x801E40E0u, 0x801E502Cu}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(a).empty()) << std::hex << a;
  }
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace stage_glassby_platforms_test
}  // namespace korv::game::stage_glassby_platforms_test
