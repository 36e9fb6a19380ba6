// The hambry stage frame and backdrop ground on the port fixture: the set-up's
// order and stage bits, the creation from a table entry (pointer words with
// low bits, zero words, the failure report), scenery D's bit fields, the
// backdrop's on-init (joint look-ups and reference points in their orders),
// its touch counter over every contact kind, its render callback's turn of
// the layers (the eye limit, NaN, missing joints, the quaternion assert, the
// dirty rule) and the shadow check's equal and NaN heights.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grhambry_frame_test {
namespace {

// Entry points of the functions under test. kSceneryD has two roles: it is called directly in its
// own test and stubbed as a table entry's target in the creation test.
constexpr u32 kSetUp = 0x801F2D10, kCreate = 0x801F2DD0, kBackdropInit = 0x801F2F34, kTouch = 0x801F30A0;
constexpr u32 kSceneryD = 0x801F30F0, kRender = 0x801F3F74, kShadow = 0x801F41E8, kBackdropProc = 0x801F3078;

// Addresses of the functions that the code under test calls or passes on. The tests stub the ones
// that get called and compare recorded targets and arguments with these values.
constexpr u32 kJointPosition = 0x8000B1CC, kAtan2 = 0x80022C30, kSetCb = 0x800580C8;
constexpr u32 kGetStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0;
constexpr u32 kLimits = 0x801C39C0, kBlast = 0x801C3BB4, kJointOf = 0x801C3FA4, kYakumono = 0x801C49F8;
constexpr u32 kPoints = 0x801C4E70, kDisplay = 0x801C5DB0, kAnim = 0x801C8138, kReport = 0x803456A8;
constexpr u32 kEyeVector = 0x8036885C, kCurrentCam = 0x8036A288, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

constexpr u32 kParamGlobal = 0x804D69D8, kStageBits = 0x8049E6C8 + 0x8C, kCallbacks = 0x803E3CFC;
// Made-up guest addresses for the objects, spaced so that the offsets the tests use do not
// overlap.
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kRoot = 0x80603000;
constexpr u32 kJoints = 0x80606000, kObject4 = 0x80607000, kVisitorGObj = 0x80607400, kVisitorGround = 0x80607500;
constexpr u32 kCObj = 0x80608000;
// The top bit is set so that an index cut to fewer bits on its way to a call would fail the
// argument compares.
constexpr u32 kIndex = 0x80000001;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Joints sit 0x100 apart, so a pointer shows its number: joint 7 is 0x80606700. The tests use this
// to see which joint went where.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }
// Floats are compared as bit patterns where the exact rounding matters.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stubs a call that only returns a value in r3. The value is captured by copy, so calling answer
// again for the same address is how a test changes the reply.
void answer(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
}
void answer_float(testing::PortFixture& f, u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
}

// Owns the fixture and links the guest objects: kGObj reaches its root at +0x28 and its ground at
// +0x2C, and the visitor object reaches a second ground the same way. Each test gets a new
// instance, so memory and recorded calls start over between tests but carry on between the cases
// inside one.
struct HambryFrameRules : ::testing::Test {
  testing::PortFixture f;
  // Must stay declared after f, since members are initialised in declaration order and this
  // reference is taken from f.
  rt::Cpu& cpu = f.cpu();
  HambryFrameRules() {
    f.register_unit("vantor/gr/grhambry");
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, kIndex);
    f.set_u32(kVisitorGObj + 0x2C, kVisitorGround);
  }
  // Sets r3 alone. A function that takes more arguments needs r4 and up written before this is
  // called.
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  u8 byte(u32 addr) { return rt::read8(cpu, addr); }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
};

TEST_F(HambryFrameRules, SetUpOrderAndStageBits) {
  stub_and_plant_copies(f, kSetUp, {{kYakumono, 1}, {kCreate, 7}, {kLimits, 1}, {kBlast, 1}});
  answer(f, kYakumono, kParams + 0x44);
  // The pairs pin down (b & ~0x08) | 0x04: 0xFF loses 0x08 and becomes 0xF7, 0x08 swaps it for
  // 0x04, and 0xF3 keeps its other bits and gains 0x04.
  for (const auto& [before, after] :
       {std::pair{u8(0xFF), u8(0xF7)}, {u8(0x08), u8(0x04)}, {u8(0x00), u8(0x04)}, {u8(0xF3), u8(0xF7)}}) {
    f.clear_calls();
    f.set_u8(kStageBits, before);
    f.call(kSetUp);
    // The cast makes a failure print a number; a u8 would be streamed as a character.
    EXPECT_EQ(byte(kStageBits), after) << int(before);
    EXPECT_EQ(word(kParamGlobal), kParams + 0x44);
    std::vector<u32> order;
    // Creation calls are recorded by their index argument and the others by address, so one list
    // shows both the call order and the order in which the seven entries are created.
    for (const auto& c : f.calls()) order.push_back(c.target == kCreate ? c.arg(3) : c.target);
    EXPECT_EQ(order, (std::vector<u32>{kYakumono, 0, 4, 6, 2, 1, 3, 5, kLimits, kBlast}));
  }
}

TEST_F(HambryFrameRules, CreationFromTheEntry) {
  stub_and_plant_copies(f, kCreate, {{kGetStageGObj, 1}, {kReport, 1}, {kGxLink, 1}, {0, 1}, {kSetupProc, 1}});
  f.stub(kSceneryD);
  answer(f, kGetStageGObj, kGObj);
  // Table entries are 20 bytes long, so entry 6 starts 120 bytes into the table.
  const u32 entry = kCallbacks + 20 * 6;
  // The low two bits are set on purpose. A PowerPC branch through a register ignores them, so the
  // call must still be recorded at kSceneryD.
  f.set_u32(entry + 0x00, kSceneryD | 3);
  f.set_u32(entry + 0x08, kBackdropProc);
  f.set_u32(entry + 0x0C, 0x80ABCDEF);
  // Non-zero fillers, so the checks below can tell a cleared or replaced word from one that was
  // never written.
  f.set_u32(kGround + 0x08, 0x11111111);
  f.set_u32(kGround + 0x0C, 0x22222222);
  f.set_u32(kGround + 0x1C, 0x33333333);
  call_with(kCreate, 6);
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(f.calls_to(kGetStageGObj).at(0).arg(3), 6u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x80ABCDEFu);
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.r[0], kGObj);
  EXPECT_EQ(link.r[1], kDisplay);
  EXPECT_EQ(link.r[2], 3u);
  EXPECT_EQ(link.r[3], 0u);
  EXPECT_EQ(f.calls_to(kSceneryD).at(0).arg(3), kGObj);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(3), kGObj);
  EXPECT_EQ(proc.arg(4), kBackdropProc);
  EXPECT_EQ(proc.arg(5), 4u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kGetStageGObj, kGxLink, kSceneryD, kSetupProc}));

  // All words zero: linked and cleared, nothing else.
  f.clear_calls();
  f.set_u32(entry + 0x00, 0);
  f.set_u32(entry + 0x08, 0);
  f.set_u32(entry + 0x0C, 0);
  // Planted again because the first creation replaced it. A zero word in the entry must leave this
  // value alone rather than store the zero.
  f.set_u32(kGround + 0x1C, 0x33333333);
  call_with(kCreate, 6);
  EXPECT_EQ(word(kGround + 0x1C), 0x33333333u);
  // The two calls are the object look-up and the display link; with zero pointers there is neither
  // an on-init nor a proc.
  EXPECT_EQ(f.calls().size(), 2u);

  // No map object: the report, and 0.
  f.clear_calls();
  answer(f, kGetStageGObj, 0);
  // The index has its top bit set, and the report must receive it whole as its fourth argument.
  call_with(kCreate, 0x80000002);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  const auto report = f.calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E3DC8u);
  EXPECT_EQ(report.arg(4), 0x803E3DECu);
  EXPECT_EQ(report.arg(5), 215u);
  EXPECT_EQ(report.arg(6), 0x80000002u);
  // Look-up and report only: after a failed look-up nothing is linked or started.
  EXPECT_EQ(f.calls().size(), 2u);
}

TEST_F(HambryFrameRules, SceneryDKeepsTheOtherBits) {
  stub_and_plant(f, kSceneryD, {kAnim});
  // At +0x10 only bit 0x20 is cleared. At +0x11 the top three bits become 010 and the low five
  // stay: 0xA5 is 101 00101, which turns into 010 00101, or 0x45.
  for (const auto& [b10, b11, w10, w11] :
       {std::tuple{u8(0xFF), u8(0xFF), u8(0xDF), u8(0x5F)}, std::tuple{u8(0x20), u8(0x00), u8(0x00), u8(0x40)},
        std::tuple{u8(0x5A), u8(0xA5), u8(0x5A), u8(0x45)}}) {
    f.clear_calls();
    f.set_u8(kGround + 0x10, b10);
    f.set_u8(kGround + 0x11, b11);
    call_with(kSceneryD, kGObj);
    EXPECT_EQ(byte(kGround + 0x10), w10);
    EXPECT_EQ(byte(kGround + 0x11), w11);
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), kIndex);
    EXPECT_EQ(anim.arg(5), 0u);
  }
}

TEST_F(HambryFrameRules, BackdropOnInit) {
  stub_and_plant_copies(f, kBackdropInit,
                        {{kInitColl, 1}, {kAnim, 1}, {kJointOf, 8}, {kPoints, 1}, {kMapGObj, 1}, {kSetCb, 1}});
  // Answers with a pointer made from the joint number asked for, so the later checks can trace
  // each stored or passed joint to its look-up.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  // The second pass has no map object 4. Ground +0xCC still holds the root from the first pass, so
  // the zero expected there shows that the word is written and not just skipped.
  for (const u32 object4 : {kObject4, 0u}) {
    f.clear_calls();
    answer(f, kMapGObj, object4);
    f.set_u32(kObject4 + 0x28, 0x8060AB00);
    f.set_u8(kGround + 0x10, 0x80);
    f.set_u8(kGround + 0x11, 0xDF);
    f.set_u32(kGObj + 0x1C, kDisplay);
    call_with(kBackdropInit, kGObj);
    EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), kIndex);
    std::vector<u32> joints;
    for (const auto& c : f.calls_to(kJointOf)) {
      EXPECT_EQ(c.arg(3), kGObj);
      joints.push_back(c.arg(4));
    }
    // The look-up order differs from the argument order checked next: joint 8 is fetched first but
    // passed sixth.
    EXPECT_EQ(joints, (std::vector<u32>{8, 9, 5, 6, 4, 7, 2, 3}));
    const auto points = f.calls_to(kPoints).at(0);
    // Six arguments are compared. The last two slots are matched against themselves because they
    // are not arguments of this call.
    EXPECT_EQ(points.r, (std::array<u32, 8>{joint_at(7), joint_at(4), joint_at(6), joint_at(5), joint_at(9),
                                            joint_at(8), points.r[6], points.r[7]}));
    EXPECT_EQ(word(kGObj + 0x1C), kRender);
    EXPECT_EQ(word(kGround + 0xC4), joint_at(2));
    EXPECT_EQ(word(kGround + 0xC8), joint_at(3));
    EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 4u);
    EXPECT_EQ(word(kGround + 0xCC), object4 ? 0x8060AB00u : 0u);
    const auto cb = f.calls_to(kSetCb).at(0);
    EXPECT_EQ(cb.arg(3), 0u);
    EXPECT_EQ(cb.arg(4), kGObj);
    EXPECT_EQ(cb.arg(5), kTouch);
    EXPECT_EQ(byte(kGround + 0x10), 0x84);
    // 0xDF is 110 11111 and 0x3F is 001 11111: the top three bits are replaced and the low five
    // kept.
    EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  }
}

TEST_F(HambryFrameRules, TouchCountsKindOneOnly) {
  stub_and_plant(f, kTouch, {kMapGObj});
  answer(f, kMapGObj, kVisitorGObj);
  constexpr u32 kColl = 0x8060C000;
  struct Case {
    u8 kind_byte;
    u32 count, want;
  };
  // The kind fits (byte & 0x78) >> 3. 0x87 has every bit around that field set but kind 0, so it
  // must not count, while 0x8F has kind 1 and does. The last case wraps from 0xFFFFFFFF to 0.
  for (const Case k : {Case{0x08, 4, 5}, Case{0x8F, 4, 5}, Case{0x0F, 0, 1}, Case{0x10, 4, 4}, Case{0x00, 4, 4},
                       Case{0x80, 4, 4}, Case{0xF8, 4, 4}, Case{0x87, 4, 4}, Case{0x08, 0xFFFFFFFFu, 0}}) {
    f.clear_calls();
    f.set_u8(kColl + 0x34, k.kind_byte);
    f.set_u32(kVisitorGround + 0xCC, k.count);
    cpu.regs.gpr[3] = 0x11111111;
    cpu.regs.gpr[4] = 0x22222222;
    cpu.regs.gpr[5] = kColl;
    f.call(kTouch);
    EXPECT_EQ(word(kVisitorGround + 0xCC), k.want) << std::hex << int(k.kind_byte);
    EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 5u);
  }
}

TEST_F(HambryFrameRules, RenderTurnsTheLayers) {
  stub_and_plant_copies(f, kRender,
                        {{kCurrentCam, 1}, {kEyeVector, 1}, {kAtan2, 1}, {kAssert, 6}, {kDirty, 3}, {kDisplay, 1}});
  answer(f, kCurrentCam, kCObj);
  constexpr f32 kAngle = 1.2345678f;
  answer_float(f, kAtan2, kAngle);
  struct Case {
    std::string what;
    u32 pass;
    f32 eye_y;
    bool turns;
  };
  // The turn needs an eye height strictly between -0.99 and 0.99. The neighbouring float below
  // 0.99 still turns, 0.99 itself does not, and NaN fails the compare and leaves the joints alone.
  const Case cases[] = {
      {"pass 1, level eye", 1, 0.5f, true},
      {"pass 1, negative eye", 1, -0.5f, true},
      {"just below the limit", 1, std::nextafter(0.99f, 0.0f), true},
      {"at the limit", 1, 0.99f, false},
      {"at the negative limit", 1, -0.99f, false},
      {"NaN eye", 1, kNaN, false},
      {"pass 0", 0, 0.5f, false},
      {"pass 2", 2, 0.5f, false},
  };
  const u32 j2 = joint_at(2), j3 = joint_at(3), root4 = joint_at(11);
  for (const auto& k : cases) {
    f.clear_calls();
    f.stub(kEyeVector, [y = k.eye_y](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, std::bit_cast<u32>(0.25f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(y));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(-0.75f));
    });
    f.set_u32(kGround + 0xC4, j2);
    f.set_u32(kGround + 0xC8, j3);
    f.set_u32(kGround + 0xCC, root4);
    for (const u32 j : {j2, j3, root4}) {
      // 9.0 stands for "not turned", and it is reset for each case because an earlier case may
      // have overwritten it. With the flag word 0x02000000, neither the assert nor the dirty call
      // may happen.
      f.set_f32(j + 0x20, 9.0f);
      f.set_u32(j + 0x14, 0x02000000);
    }
    cpu.regs.gpr[4] = k.pass;
    call_with(kRender, kGObj);
    const auto display = f.calls_to(kDisplay);
    ASSERT_EQ(display.size(), 1u) << k.what;
    EXPECT_EQ(display[0].arg(3), kGObj);
    EXPECT_EQ(display[0].arg(4), k.pass);
    // The display call comes last, after any turn, so the layers are drawn with the rotations of
    // this frame.
    EXPECT_EQ(f.calls().back().target, kDisplay) << k.what;
    if (k.pass != 1) {
      EXPECT_EQ(f.calls().size(), 1u) << k.what;
      continue;
    }
    const auto eye = f.calls_to(kEyeVector).at(0);
    EXPECT_EQ(eye.arg(3), kCObj);
    // The eye vector is written to a buffer on the function's own stack, 0x0C above its stack
    // pointer at the call.
    EXPECT_EQ(eye.arg(4) - eye.sp, 0x0Cu);
    EXPECT_EQ(f.calls_to(kAtan2).size(), k.turns ? 1u : 0u) << k.what;
    if (k.turns) {
      // The angle is taken from x and then z of the eye vector; y serves only for the limit.
      EXPECT_EQ(f.calls_to(kAtan2)[0].farg(1), 0.25);
      EXPECT_EQ(f.calls_to(kAtan2)[0].farg(2), -0.75);
    }
    // The factors belong to the ground slots: 0.2 for +0xC4, 0.4 for +0xC8 and 0.7 for +0xCC. The
    // products are formed in single precision and compared bit for bit.
    EXPECT_EQ(rt::read32(cpu, j2 + 0x20), bits(k.turns ? 0.2f * kAngle : 9.0f)) << k.what;
    EXPECT_EQ(rt::read32(cpu, j3 + 0x20), bits(k.turns ? 0.4f * kAngle : 9.0f)) << k.what;
    EXPECT_EQ(rt::read32(cpu, root4 + 0x20), bits(k.turns ? 0.7f * kAngle : 9.0f)) << k.what;
    EXPECT_TRUE(f.calls_to(kDirty).empty());
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(HambryFrameRules, RenderTurnStepJointsAndFlags) {
  stub_and_plant_copies(f, kRender,
                        {{kCurrentCam, 1}, {kEyeVector, 1}, {kAtan2, 1}, {kAssert, 6}, {kDirty, 3}, {kDisplay, 1}});
  answer_float(f, kAtan2, -2.0);
  const u32 j2 = joint_at(2), j3 = joint_at(3);
  // Joint 2 marks a quaternion rotation and needs marking; the layer joint
  // is missing; map object 4's root is clean.
  f.set_u32(kGround + 0xC4, j2);
  f.set_u32(kGround + 0xC8, 0);
  f.set_u32(kGround + 0xCC, j3);
  f.set_u32(j2 + 0x14, 0x00020000);
  f.set_u32(j3 + 0x14, 0x00000040);
  cpu.regs.gpr[4] = 1;
  call_with(kRender, kGObj);
  const auto asserts = f.calls_to(kAssert);
  // The assert stub returns, so the turn is still written afterwards and can be checked below.
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D46E8u);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), 0x803E3E34u);
  EXPECT_EQ(rt::read32(cpu, j2 + 0x20), bits(0.2f * -2.0f));
  // Joint 3 sits in slot +0xCC here and so gets 0.7; in slot +0xC8 it got 0.4. The factor follows
  // the slot, not the joint.
  EXPECT_EQ(rt::read32(cpu, j3 + 0x20), bits(0.7f * -2.0f));
  // Only joint 2 is marked: its flags hold neither 0x02000000 nor 0x40, while joint 3 has 0x40 set
  // and is passed over.
  ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), j2);
}

TEST_F(HambryFrameRules, ShadowCheckEdges) {
  stub_and_plant(f, kShadow, {kJointPosition});
  struct Case {
    f32 pos_y, joint_y;
    u32 want;
  };
  // The answer is 1 only when the position is strictly above the joint. Zeros of either sign are
  // equal and a NaN on either side compares false, so those give 0; one float step above 2.0 is
  // enough for 1.
  for (const Case k : {Case{0.0f, -0.0f, 0}, Case{-0.0f, 0.0f, 0}, Case{kNaN, 1.0f, 0}, Case{1.0f, kNaN, 0},
                       Case{std::nextafter(2.0f, 3.0f), 2.0f, 1}, Case{-1.0f, -1.5f, 1}}) {
    f.stub(kJointPosition, [y = k.joint_y](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, bits(y)); });
    f.set_f32(0x8060E004, k.pos_y);
    // A filler in r4 that must not leak into the position call, whose second argument has to be 0.
    cpu.regs.gpr[4] = 0xFFFFFFFF;
    cpu.regs.gpr[5] = joint_at(1);
    call_with(kShadow, 0x8060E000);
    EXPECT_EQ(cpu.regs.gpr[3], k.want) << k.pos_y << " " << k.joint_y;
    // Calls are not cleared between the cases, so the last one recorded belongs to this case.
    EXPECT_EQ(f.calls_to(kJointPosition).back().arg(4), 0u);
  }
}

}  // namespace
}  // namespace korv::game::stage_grhambry_frame_test
