// The two pose blends (two joints; a descriptor and a joint): their calls and
// return addresses on the port fixture, and every path in lockstep with their
// guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

const korv::testing::GuestCode& guest_code_sub16_joint_blend();

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

constexpr u32 lb_8000C490 = 0x8000C490, lb_8000C868 = 0x8000C868;
constexpr u32 kZ = 0x804D7A58, kP = 0x804D7A60;
// The areas lie 0x100 bytes apart, while a laid pose ends at 0x44 and a descriptor at 0x38, so no
// write to one input can reach the next.
constexpr u32 kA = 0x80600000, kB = 0x80600100, kT = 0x80600200, kDesc = 0x80600300;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kEps = 0.0001f;

// Flag 0x20000 decides how rot is read: with it the four words are a quaternion, without it the
// first three are Euler angles and the fourth is a spare word that still has to be tracked. The
// defaults are all exact in binary, so differences between poses stay predictable.
struct Pose {
  u32 flags = 0;
  f32 rot[4] = {0.5f, -1.25f, 2.0f, 0.75f};
  f32 scale[3] = {1.0f, 2.0f, 0.5f};
  f32 translation[3] = {10.0f, -3.0f, 0.125f};
};

// Set32 is any callable taking an address and a word, which lets the lockstep bench and the port
// fixture share one layout. Floats go in as bit patterns, so NaN and negative zero arrive
// unaltered.
template <class Set32>
void lay_pose(Set32 set, u32 joint, const Pose& p) {
  set(joint + 0x14, p.flags);
  // The fourth rotation word lands at 0x1C + 12 = 0x28, directly below the scale at 0x2C; the
  // tests further down look for it there.
  for (u32 i = 0; i < 4; ++i) set(joint + 0x1C + 4 * i, std::bit_cast<u32>(p.rot[i]));
  for (u32 i = 0; i < 3; ++i) set(joint + 0x2C + 4 * i, std::bit_cast<u32>(p.scale[i]));
  for (u32 i = 0; i < 3; ++i) set(joint + 0x38 + 4 * i, std::bit_cast<u32>(p.translation[i]));
}

// A descriptor holds the same three groups 8 and 12 bytes lower.
template <class Set32>
void lay_descriptor(Set32 set, const Pose& p) {
  // Only three rotation words fit, since 0x14 + 12 = 0x20 is where the scale starts. The pose's
  // flags and rot[3] are therefore ignored for a descriptor.
  for (u32 i = 0; i < 3; ++i) set(kDesc + 0x14 + 4 * i, std::bit_cast<u32>(p.rot[i]));
  for (u32 i = 0; i < 3; ++i) set(kDesc + 0x20 + 4 * i, std::bit_cast<u32>(p.scale[i]));
  for (u32 i = 0; i < 3; ++i) set(kDesc + 0x2C + 4 * i, std::bit_cast<u32>(p.translation[i]));
}

// Subtracts, so that the original minus the result gives back the offsets passed in: 0.5 turned by
// 0.03125 is 0.46875, and the difference is exactly 0.03125 again. The fourth word and the flags
// stay as they were.
Pose turned(Pose p, f32 dx, f32 dy, f32 dz) {
  p.rot[0] -= dx;
  p.rot[1] -= dy;
  p.rot[2] -= dz;
  return p;
}

// Z = -0.0625 and P = 0.03125, unusual values, so that a built-in constant shows.
template <class Set32>
void lay_constants(Set32 set) {
  set(kZ, std::bit_cast<u32>(-0.0625f));
  set(kP, std::bit_cast<u32>(0.03125f));
}

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_joint_blend(),
                                          std::vector<std::string_view>{"vantor/lb/lb_00B0"});
  add_joint_stand_ins(*b);
  lay_constants([&](u32 a, u32 v) { b->w32(a, v); });
  return b;
}

TEST(TwoJointPoseBlendLockstep, EveryPathMatchesItsGuestCode) {
  const Pose a{};
  // B becomes {0, -1.5, 3, 0.75}. Its dot product with A is 0 + 1.875 + 6 + 0.5625 = 8.4375,
  // positive, so this pair is the near one; negating all four words below gives -8.4375 and the
  // far one.
  Pose qa = a, qb = turned(a, 0.5f, 0.25f, -1.0f);
  qa.flags = qb.flags = 0x20000;
  Pose far_b = qb;  // the opposite hemisphere: B's quaternion is negated
  for (f32& r : far_b.rot) r = -r;
  Pose nan_quat = qb;
  nan_quat.rot[3] = kNaN;
  // The weights are doubles because they are loaded into f1 and f2 unrounded, which allows values
  // such as 1/3 that no single can hold.
  struct Case {
    const char* name;
    Pose pa, pb;
    f64 wa, wb;
    u32 target;
  };
  // P is 0.03125 here, so 0.04 on a single axis is enough to leave the Euler shortcut, while a
  // difference of exactly P, with either sign, probes the edge of the comparison.
  const Case cases[] = {
      {"Euler, within P", a, turned(a, 0.01f, -0.02f, 0.0f), 0.25, 0.75, kT},
      {"Euler, exactly P both ways", a, turned(a, 0.03125f, -0.03125f, 0.0f), 0.5, 0.5, kT},
      {"Euler, one axis beyond P", a, turned(a, 0.0f, 0.0f, 0.04f), 0.5, 0.5, kT},
      {"Euler, NaN difference", a, turned(a, 0.0f, kNaN, 0.0f), 0.5, 0.5, kT},
      {"A quaternion", qa, turned(a, 0.0f, 0.0f, 0.0f), 0.5, 0.5, kT},
      {"B quaternion, same rotation", a, [&] { Pose p = a; p.flags = 0x20000; return p; }(), 0.125, 0.875, kT},
      {"both quaternions, near", qa, qb, 0.3, 0.7, kT},
      {"both quaternions, far: negated", qa, far_b, 0.3, 0.7, kT},
      {"NaN component", qa, nan_quat, 0.3, 0.7, kT},
      {"weights 1 and 0 over signed zeros", [&] { Pose p = a; p.translation[0] = -0.0f; return p; }(), qb, 1.0, 0.0,
       kT},
      {"weights not single", a, qb, 0.1, 1.0 / 3.0, kT},
      {"NaN weight", qa, qb, kNaN, 0.5, kT},
      {"target is A", qa, qb, 0.3, 0.7, kA},
      {"target is B, Euler", a, turned(a, 0.01f, 0.0f, 0.0f), 0.3, 0.7, kB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set-up is passed as a function of the bench, so it must write every input itself and
    // keep nothing from an earlier run.
    sub12::check_both_modes(make_bench, lb_8000C490, [&](sub12::Bench& b) {
      auto set = [&](u32 addr, u32 v) { b.w32(addr, v); };
      lay_pose(set, kA, c.pa);
      lay_pose(set, kB, c.pb);
      // Laid only for a separate target: when the target is A or B, this would overwrite the input
      // just written. The stale flags already hold 0x40, which the blend sets, and lack 0x20000.
      if (c.target == kT) lay_pose(set, kT, Pose{0x00001040});
      b.cpu().regs.gpr[3] = kA;
      b.cpu().regs.gpr[4] = kB;
      b.cpu().regs.gpr[5] = c.target;
      b.f(1, c.wa);
      b.f(2, c.wb);
    });
  }
}

TEST(DescriptorPoseBlendLockstep, EveryPathMatchesItsGuestCode) {
  const Pose d{};
  Pose q = turned(d, 0.5f, 0.25f, -1.0f);
  q.flags = 0x20000;
  // Whatever quaternion the descriptor's angles convert to, its dot product with the negated
  // source has the opposite sign to the one with q, so the near and far cases take different
  // sides.
  Pose far = q;
  for (f32& r : far.rot) r = -r;
  struct Case {
    const char* name;
    Pose desc, source;
    f64 wd, ws;
    u32 target;
  };
  // The tolerance here is 0.0001 and not the planted P: offsets of 0.00005 and 0.00009 stay inside
  // it, 0.0002 falls outside.
  const Case cases[] = {
      {"Euler, within 0.0001", d, turned(d, 0.00005f, -0.00009f, 0.0f), 0.25, 0.75, kT},
      {"Euler, one axis beyond", d, turned(d, 0.0f, 0.0f, 0.0002f), 0.5, 0.5, kT},
      {"Euler, NaN difference", d, turned(d, kNaN, 0.0f, 0.0f), 0.5, 0.5, kT},
      {"source quaternion with the descriptor's angles", d, [&] { Pose p = d; p.flags = 0x20000; return p; }(), 0.5,
       0.5, kT},
      {"source quaternion, far: negated", d, far, 0.3, 0.7, kT},
      {"source quaternion, near", d, q, 0.3, 0.7, kT},
      {"weights 1 and 0 over signed zeros", [&] { Pose p = d; p.scale[1] = -0.0f; return p; }(), q, 1.0, 0.0, kT},
      {"weight not single", d, q, 0.5, 1.0 / 3.0, kT},
      {"target is the source", d, q, 0.3, 0.7, kB},
      {"target is the source, Euler", d, turned(d, 0.00001f, 0.0f, 0.0f), 0.3, 0.7, kB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lb_8000C868, [&](sub12::Bench& b) {
      auto set = [&](u32 addr, u32 v) { b.w32(addr, v); };
      lay_descriptor(set, c.desc);
      lay_pose(set, kB, c.source);
      // Here the stale flags hold 0x20000, so the Euler path has a set bit to clear.
      if (c.target == kT) lay_pose(set, kT, Pose{0x00021000});
      b.cpu().regs.gpr[3] = kDesc;
      b.cpu().regs.gpr[4] = kB;
      b.cpu().regs.gpr[5] = c.target;
      b.f(1, c.wd);
      b.f(2, c.ws);
    });
  }
}

// The fixture: stand-ins that record, the flags call answering the joint's word.
struct Fixture {
  PortFixture f;
  Fixture() {
    f.register_unit("vantor/lb/lb_00B0");
    // Takes the joint from r3 and answers in r3, so the flags a test lays at +0x14 really choose
    // the path. The other four stubs only record, hence no quaternion is ever computed on this
    // fixture.
    f.stub(guest::TUL_JObjGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    for (const u32 callee : {guest::TUL_JObjSetFlags, guest::TUL_JObjClearFlags, guest::EulerToQuat,
                             guest::TUL_QuatLib_8037EF28})
      f.stub(callee);
    lay_constants([&](u32 a, u32 v) { f.set_u32(a, v); });
  }
  // Prints r4 for every call, even where the callee takes one argument; the value is then whatever
  // the register still holds.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      out.push_back(fmt::format("{:08X}({:08X}, {:X}) lr {:08X}", c.target, c.arg(3), c.arg(4), c.lr));
    return out;
  }
};

// Must keep the same format string as Fixture::calls, because the two results are compared as
// text.
std::string call(u32 target, u32 a, u32 b, u32 lr) { return fmt::format("{:08X}({:08X}, {:X}) lr {:08X}", target, a, b, lr); }

TEST(TwoJointPoseBlend, CallsAndReturnAddressesOfBothPaths) {
  // The blend's frame is 0x90 bytes, so its locals can be named by their offsets from this
  // address.
  const u32 sp = testing::kStackTop - 0x90;
  {
    SCOPED_TRACE("Euler shortcut");
    Fixture fx;
    lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kA, Pose{});
    lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kB, Pose{});
    fx.f.cpu().regs.gpr[3] = kA;
    fx.f.cpu().regs.gpr[4] = kB;
    fx.f.cpu().regs.gpr[5] = kT;
    fx.f.call(lb_8000C490);
    // Equal poses differ by 0 on every axis, which is within P. The kB beside both flag reads is
    // the blend's own second argument left in r4.
    EXPECT_EQ(fx.calls(), (std::vector<std::string>{call(guest::TUL_JObjGetFlags, kA, kB, 0x8000C530),
                                                    call(guest::TUL_JObjGetFlags, kB, kB, 0x8000C53C),
                                                    call(guest::TUL_JObjClearFlags, kT, 0x20000, 0x8000C61C),
                                                    call(guest::TUL_JObjSetFlags, kT, 0x40, 0x8000C628)}));
    EXPECT_EQ(rt::read32(fx.f.cpu(), kT + 0x28), std::bit_cast<u32>(0.75f)) << "A's fourth word copied too";
  }
  {
    SCOPED_TRACE("interpolation");
    Fixture fx;
    lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kA, Pose{});
    // A difference of 1.0 exceeds P = 0.03125, and neither joint has flag 0x20000, so both sets of
    // angles have to be converted before interpolating.
    lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kB, turned(Pose{}, 1.0f, 0, 0));
    fx.f.cpu().regs.gpr[3] = kA;
    fx.f.cpu().regs.gpr[4] = kB;
    fx.f.cpu().regs.gpr[5] = kT;
    fx.f.cpu().regs.fpr[2].ps0 = 1.0 / 3.0;
    fx.f.call(lb_8000C490);
    const auto calls = fx.f.calls();
    ASSERT_EQ(calls.size(), 7u);
    // Two 12-byte angle triples at 0x54 and 0x60 and two 16-byte quaternions at 0x34 and 0x44 fill
    // the frame from 0x34 to 0x6C without a gap.
    EXPECT_EQ(fx.calls()[2], call(guest::EulerToQuat, sp + 0x60, sp + 0x44, 0x8000C67C));
    EXPECT_EQ(fx.calls()[3], call(guest::EulerToQuat, sp + 0x54, sp + 0x34, 0x8000C6CC));
    // Checked field by field, as the text form leaves out r5 and the float argument.
    EXPECT_EQ(calls[4].target, guest::TUL_QuatLib_8037EF28);
    EXPECT_EQ(calls[4].arg(3), sp + 0x44);
    EXPECT_EQ(calls[4].arg(4), sp + 0x34);
    EXPECT_EQ(calls[4].arg(5), kT + 0x1C);
    EXPECT_EQ(calls[4].lr, 0x8000C78Cu);
    EXPECT_EQ(calls[4].farg(1), 1.0 / 3.0) << "the parameter as passed, not rounded";
    EXPECT_EQ(fx.calls()[5], call(guest::TUL_JObjSetFlags, kT, 0x20000, 0x8000C798));
    EXPECT_EQ(fx.calls()[6], call(guest::TUL_JObjSetFlags, kT, 0x40, 0x8000C7A4));
  }
}

TEST(DescriptorPoseBlend, InterpolationParameterIsTheSourceWeightRoundedToSingle) {
  Fixture fx;
  lay_descriptor([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, Pose{});
  Pose s{};
  s.flags = 0x20000;
  lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kB, s);
  fx.f.cpu().regs.gpr[3] = kDesc;
  fx.f.cpu().regs.gpr[4] = kB;
  fx.f.cpu().regs.gpr[5] = kT;
  fx.f.cpu().regs.fpr[2].ps0 = 1.0 / 3.0;
  fx.f.call(lb_8000C868);
  const u32 sp = testing::kStackTop - 0xE8;
  const auto calls = fx.f.calls();
  std::vector<u32> targets;
  for (const auto& c : calls) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{guest::TUL_JObjGetFlags, guest::EulerToQuat, guest::TUL_QuatLib_8037EF28,
                                       guest::TUL_JObjSetFlags, guest::TUL_JObjSetFlags}))
      << "a quaternion source takes no Euler shortcut and needs no second conversion";
  // The comparison above does not stop the test on failure; this does, before calls[4] is indexed.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].arg(3), sp + 0xC0);
  EXPECT_EQ(calls[1].arg(4), sp + 0xA4);
  EXPECT_EQ(calls[2].arg(3), sp + 0xA4);
  EXPECT_EQ(calls[2].arg(4), sp + 0x94);
  EXPECT_EQ(calls[2].arg(5), kT + 0x1C);
  // Rounding moves 0.3333333333333333 to 0.3333333432674408, so an exact comparison tells this
  // blend from the two-joint one, which passes the double on.
  EXPECT_EQ(calls[2].farg(1), f64(f32(1.0 / 3.0)));
  EXPECT_EQ(calls[3].arg(4), 0x20000u);
  EXPECT_EQ(calls[4].arg(4), 0x40u);
  // The source's four words reach qS unchanged.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(fx.f.cpu(), sp + 0x94 + 4 * i), rt::read32(fx.f.cpu(), kB + 0x1C + 4 * i));
}

TEST(DescriptorPoseBlend, EulerShortcutIsInclusiveAndKeepsTheFourthWord) {
  for (const f32 d : {kEps, -kEps}) {
    SCOPED_TRACE(d);
    Fixture fx;
    Pose desc{};
    desc.rot[0] = 1.0f;
    // Zero keeps the subtraction exact: 0 - (-d) is d itself, whereas -1.25 as a base would round
    // the difference off the edge being tested.
    desc.rot[1] = 0.0f;
    lay_descriptor([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, desc);
    Pose s = desc;
    s.rot[1] = -d;  // the difference is exactly the single 0.0001 in magnitude
    lay_pose([&](u32 a, u32 v) { fx.f.set_u32(a, v); }, kB, s);
    // A marker for the target's fourth rotation word. A descriptor has only three angles to copy,
    // so it must survive, unlike in the two-joint shortcut, which copies A's.
    fx.f.set_u32(kT + 0x28, 0xABCDEF01);
    fx.f.cpu().regs.gpr[3] = kDesc;
    fx.f.cpu().regs.gpr[4] = kB;
    fx.f.cpu().regs.gpr[5] = kT;
    fx.f.call(lb_8000C868);
    std::vector<u32> targets;
    for (const auto& c : fx.f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{guest::TUL_JObjGetFlags, guest::TUL_JObjClearFlags, guest::TUL_JObjSetFlags}));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(fx.f.cpu(), kT + 0x1C + 4 * i), rt::read32(fx.f.cpu(), kDesc + 0x14 + 4 * i));
    EXPECT_EQ(rt::read32(fx.f.cpu(), kT + 0x28), 0xABCDEF01u);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
