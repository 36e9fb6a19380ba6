// The tremlow route in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the set-up with its
// three creations, the map-object creation with its on-init called through a
// pointer, scenery model B's six look-ups, the route controller's on-init, the
// car models onto joints (draws, child walk, scale kept across calls), the route controller process
// (followers' single sums, setters, section count), the path set-up (scale
// setters, halved sums), the spawn timer over its
// limit (NaN, negative, huge), its timer's wrap, the spawn step's conversions
// toward zero (NaN and saturation), the two delay draws, the roll target's
// fmsubs and the joint's setters with their asserts and dirty rule; the
// normalise with axis snap around ±1 and NaN; the camera clamp's products
// and strict tests; the above-joint test's single difference.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope because the definition is outside the namespaces below. The fixture
// loads the guest code it returns.
const korv::testing::GuestCode& guest_code_stage_tremlow_route_lockstep();

namespace korv::game::stage_tremlow_route_lockstep_test {
namespace stage_tremlow_route_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kCars = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kVec = 0x80A50000, kFighter = 0x80A70000;
// The callees below are plain functions without captures, so their answers are kept in guest
// memory at these addresses. A case writes them before its check.
constexpr u32 kRandfAnswer = 0x80B50000, kNormalized = 0x80B50010, kScaleData = 0x80B50020, kJointPos = 0x80B50030;
constexpr u32 kParamGlobal = 0x804D6A68;
// Numbers of the answer slots for lk::set_answer. The same number is given to lk::stand_in as a
// template argument where the callee is registered, so the two must agree.
constexpr u32 kDraw = 1, kItem = 2, kStageGObj = 3, kP1 = 4, kHit = 5, kAlloc = 6;
// kObj is a second object with its own record, used where the unit asks for the stage object.
// kPointData holds the stage point in its first four words and the fighter's position in the three
// after them.
constexpr u32 kObj = 0x80A80000, kObjGround = 0x80A81000, kTable = 0x803E5E78, kPointData = 0x80B50040;
// kMissingJoint is an address, not an id: the word there names the one joint or position that the
// look-ups answer with 0.
constexpr u32 kParamAnswer = 7, kDatFile = 8, kMissingJoint = 0x80B50060, kList = 0x80B50100;
constexpr u32 kSetUp = 0x8020B89C, kSceneryB = 0x8020BB68, kControllerInit = 0x8020BC68, kHangCars = 0x8020DAB4;
constexpr u32 kNoRoot = 0xFFFFFFFF;  // a case's joint count for a traffic object without a root joint
constexpr u32 kCreate = 0x8020B9D4, kController = 0x8020BF38, kPaths = 0x8020C238;
constexpr u32 kSpawner = 0x8020C85C, kSnap = 0x8020DD64, kClamp = 0x8020DED4, kAboveJoint = 0x8020DF80;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Below the smallest normal single, about 1.18e-38, so that any difference in the handling of
// denormals can show.
constexpr f32 kDenormal = 1.0e-40f;

// Widens a single from guest memory into both halves of f1. The callers do this after
// lk::stand_in, so the answer is the last thing written to the register.
void single_answer(rt::Cpu& c, u32 data) {
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, data)));
  c.regs.fpr[1] = {x, x};
}
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  single_answer(c, kRandfAnswer);
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  single_answer(c, kScaleData);
}
// Does not normalise anything: it stores a prepared vector and returns a prepared length. That
// lets a case hand the snap code components just above 1, or NaNs, which a real normalise would
// seldom give.
void normalize(rt::Cpu& c) {
  // The address is taken before lk::stand_in runs, so the function does not depend on what that
  // leaves in r3. The other callees with an output pointer do likewise.
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, rt::read32(c, kNormalized + 4 * i));
  single_answer(c, kNormalized + 12);
}
void fighter_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  // Starts 16 bytes in, past the four words that stage_point uses, so the fighter and the point
  // can be set independently.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kPointData + 16 + 4 * i));
}
// Stage points: x from the data (y 1, z 2), answered by the data's fourth word.
void stage_point(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x801C2D24, 2>(c);
  rt::write32(c, out, rt::read32(c, kPointData));
  rt::write32(c, out + 4, std::bit_cast<u32>(1.0f));
  rt::write32(c, out + 8, std::bit_cast<u32>(2.0f));
  // The raw word is the answer, so a case can return 2 or only the sign bit and catch a test that
  // compares with 1 or looks for a positive value.
  c.regs.gpr[3] = rt::read32(c, kPointData + 12);
}
// A spline's point at t: (t * 7.3 + the spline's low byte, t / 3, 0.1 - t).
void spline_point(rt::Cpu& c) {
  const u32 o = c.regs.gpr[3], s = c.regs.gpr[4];
  // Narrowed to a single first, so that the arithmetic below is in single precision throughout.
  const f32 t = f32(c.regs.fpr[1].ps0);
  lk::stand_in<0x80378A94, 2, 0, 1>(c);
  // The low byte tells the splines apart, and the inexact factors leave rounding to compare. At t
  // = 0.5 a spline at 0x80C60011 gives x = 3.65 + 17 = 20.65, y about 0.1667 and z = -0.4.
  rt::write32(c, o, std::bit_cast<u32>(t * 7.3f + f32(s & 0xFF)));
  rt::write32(c, o + 4, std::bit_cast<u32>(t / 3.0f));
  rt::write32(c, o + 8, std::bit_cast<u32>(0.1f - t));
}
void model_joint(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // The low byte keeps the result within 256 joints, whose last one at 0x80A4FF00 ends just where
  // kVec begins.
  c.regs.gpr[3] = n == rt::read32(c, kMissingJoint) ? 0 : kJoints + 0x100 * (n & 0xFF);
}
void stage_position(rt::Cpu& c) {
  // The same rule as model_joint, but the id comes in r3. Both share kMissingJoint, so one word
  // can take away a model joint and a stage position of the same number.
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2CF4, 1>(c);
  c.regs.gpr[3] = id == rt::read32(c, kMissingJoint) ? 0 : kJoints + 0x100 * (id & 0xFF);
}
void vector_sub(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x8000D4C4, 2>(c);
  for (u32 i = 0; i < 3; ++i) {
    // Computed in single precision and stored over the first operand, component by component, with
    // no wider intermediate.
    const f32 x = std::bit_cast<f32>(rt::read32(c, a + 4 * i)) - std::bit_cast<f32>(rt::read32(c, b + 4 * i));
    rt::write32(c, a + 4 * i, std::bit_cast<u32>(x));
  }
}
// The reparent takes the joint out of the first-child list of the root at kJoints.
void reparent(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803718F4, 2>(c);
  // link is the address of a pointer, not a joint: first the root's child field, then each joint's
  // sibling field at +0x08. Removing the first child therefore needs no special case.
  u32 link = kJoints + 0x10;
  while (rt::read32(c, link) != 0 && rt::read32(c, link) != j) link = rt::read32(c, link) + 0x08;
  // Copies the joint's own sibling into the pointer that led to it. A joint not in the list
  // changes nothing. The test for 0 is needed because the walk also stops at a zero link, which
  // would match a null joint and read its sibling at address 8.
  if (j != 0 && rt::read32(c, link) == j) rt::write32(c, link, rt::read32(c, j + 0x08));
}
void vector_add(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x8000D46C, 2>(c);
  for (u32 i = 0; i < 3; ++i) {
    const f32 x = std::bit_cast<f32>(rt::read32(c, a + 4 * i)) + std::bit_cast<f32>(rt::read32(c, b + 4 * i));
    rt::write32(c, a + 4 * i, std::bit_cast<u32>(x));
  }
}
void joint_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  // The same position for every joint. The joint asked for shows only in the recorded arguments.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kJointPos + 4 * i));
}

// Sets up the bench for the tests below: guest code and port registered, a recording callee at
// every address the unit calls, and the object links and constants both sides read. A test lays
// out memory per case and calls check, which runs the comparison. GoogleTest builds a new fixture
// for each test, but the cases of one test share its memory, so a case has to rewrite or restore
// whatever an earlier one changed.
struct TremlowLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Handed to every check, so what expect_clean_check keeps in it carries over from case to case.
  std::map<u32, u64> checked;

  TremlowLockstep() {
    bench.load(guest_code_stage_tremlow_route_lockstep());
    bench.register_unit("vantor/gr/grtremlowroute");
    // The return kind has to match the register the callee answers in: r3, f1 or none. The
    // template arguments after the address include the number of integer arguments and, last where
    // given, of float arguments, as in 1, 0, 2 for 0x801C3D44, which takes one integer and two
    // floats.
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 6, kItem>, rk::r3);
    bench.register_port(0x801C8E28, lk::stand_in<0x801C8E28, 1>, rk::none);
    bench.register_port(0x8000D2EC, normalize, rk::f1);
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2>, rk::none);
    bench.register_port(0x8000B1CC, joint_position, rk::none);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    // Not a callee named in the unit but the target of the on-init pointer that MapObjectCreation
    // puts in the table.
    bench.register_port(0x80700000, lk::stand_in<0x80700000, 1>, rk::none);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
    bench.register_port(0x801C3D44, lk::stand_in<0x801C3D44, 1, 0, 2>, rk::r3);
    bench.register_port(0x80086644, fighter_position, rk::none);
    bench.register_port(0x80086EC0, lk::stand_in<0x80086EC0, 1, kHit>, rk::r3);
    bench.register_port(0x80030AE0, lk::stand_in<0x80030AE0, 1>, rk::none);
    bench.register_port(0x801C2D24, stage_point, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x8037F1E4, lk::stand_in<0x8037F1E4, 1, kAlloc>, rk::r3);
    bench.register_port(0x8000C160, lk::stand_in<0x8000C160, 2>, rk::none);
    bench.register_port(0x80378A94, spline_point, rk::none);
    bench.register_port(0x8000D46C, vector_add, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x802FD8E8, lk::stand_in<0x802FD8E8, 1>, rk::none);
    bench.register_port(0x802FD65C, lk::stand_in<0x802FD65C, 0>, rk::none);
    bench.register_port(0x801C6330, lk::stand_in<0x801C6330, 1, kDatFile>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C77FC, lk::stand_in<0x801C77FC, 3>, rk::none);
    bench.register_port(0x801C3FA4, model_joint, rk::r3);
    bench.register_port(0x801C4E70, lk::stand_in<0x801C4E70, 6>, rk::none);
    bench.register_port(0x801C2CF4, stage_position, rk::r3);
    bench.register_port(0x8000D4C4, vector_sub, rk::none);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x803718F4, reparent, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    rt::write32(cpu(), kObj + 0x2C, kObjGround);
    rt::write32(cpu(), kObj + 0x28, kJoints);
    rt::write32(cpu(), kGObj + 0x28, kJoints);
    // No look-up asks for this id, so by default nothing is missing.
    rt::write32(cpu(), kMissingJoint, 0xFFFFFFFF);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    // The traffic object keeps its car buffer's address in this word, while the route controller
    // keeps its section count in the upper halfword of the same offset. Tests of the controller
    // overwrite the pointer, which is harmless there because they never use the cars.
    rt::write32(cpu(), kGround + 0xC8, kCars);
    rt::write32(cpu(), kParamGlobal, kParams);
    // The guest code's constants below r2.
    const u32 k = cpu().regs.gpr[2] - 0x100;
    // As a double this is 2^52 + 2^31, the usual bias for turning a signed word into a float: -1
    // with its sign bit flipped is 0x7FFFFFFF, and 2^52 + 0x7FFFFFFF less the bias is -1.
    rt::write64(cpu(), k, 0x4330000080000000u);
    // Offsets from k, so they must match the guest code's loads relative to r2. The -1140, 20 and
    // 250 are the camera limits that CameraClampAndAboveJoint puts its cases around.
    const std::pair<u32, f32> constants[] = {{0x08, 1.0f},     {0x0C, 0.0f},   {0x10, 0.5f},
                                             {0x14, 5.235987663269043f}, {0x18, 2.6179938316345215f},
                                             {0x1C, -1.0f},    {0x20, -1140.0f}, {0x24, 20.0f},
                                             {0x28, 250.0f},   {0x2C, -3.0f}, {0x30, 30.0f}, {0x34, 4000.0f}};
    for (const auto& [off, v] : constants) put(k + off, v);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void put3(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // Without this the calls logged by the previous case would still be there when the next one
    // runs. Float arguments and memory have to be in place before check is called.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
  // The root with n car joints, each with the given flags.
  void joints(u32 n, u32 flags) {
    // Joints are numbered from 1, since the root itself occupies the first 0x100 bytes. Calling
    // this again rebuilds the whole list, which matters after reparent has taken joints out of it.
    rt::write32(cpu(), kJoints + 0x10, n == 0 ? 0 : kJoints + 0x100);
    for (u32 k = 1; k <= n; ++k) {
      rt::write32(cpu(), kJoints + 0x100 * k + 0x08, k == n ? 0 : kJoints + 0x100 * (k + 1));
      rt::write32(cpu(), kJoints + 0x100 * k + 0x14, flags);
    }
  }
};

TEST_F(TremlowLockstep, SpawnTimerLimitAndCountDown) {
  struct Case {
    std::string what;
    f32 limit;
    u16 count, timer;
  };
  // Counts 4 and 5 stand on either side of a limit of 4. Count and timer are signed halfwords:
  // 0x8000 is -32768, and one step down from there wraps to 0x7FFF. NaN, infinity and 3.0e9 try
  // the limit where a conversion to an integer would not hold its value.
  const std::vector<Case> cases = {
      {"limit 4, count 4", 4.0f, 4, 7},     {"limit 4, count 5", 4.0f, 5, 7},   {"limit -1", -1.0f, 0, 7},
      {"limit -0.5", -0.5f, 0, 7},          {"NaN limit", kNaN, 0, 7},          {"huge limit", 3.0e9f, 0x7FFF, 7},
      {"negative count", 0.0f, 0x8000, 7},  {"timer 0", 4.0f, 1, 0},            {"timer wraps", 4.0f, 1, 0x8000},
      {"infinite limit", kInf, 2, 3},       {"denormal limit", kDenormal, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(30, 0);
    put(kParams + 0x40, k.limit);
    rt::write16(cpu(), kGround + 0x108, k.count);
    rt::write16(cpu(), kGround + 0x10A, k.timer);
    check(k.what, kSpawner, {kGObj});
  });
}

// Each group of cases varies one input of the spawn and keeps the others plain, so a mismatch
// points to one step: the first delay, the bounds of the delay draw, the roll draw, the joint's
// flags, then the failures.
TEST_F(TremlowLockstep, SpawnStep) {
  struct Case {
    std::string what;
    u16 count;
    f32 a, b, first, draw_f;
    u32 draw, free_slot, flags, item, children;
  };
  std::vector<Case> cases;
  // Count 0 takes the path with the first delay. Conversion is toward zero, so 90.7 gives 90, -5.5
  // gives -5 and 0.999 gives 0, while 3.0e9 is beyond the signed word's 2147483647 and saturates.
  for (const f32 first : {90.7f, -5.5f, kNaN, 3.0e9f, -3.0e9f, 0.999f})
    cases.push_back({"warning car, first delay " + std::to_string(first), 0, 20.9f, 10.2f, first, 0.25f, 3, 4, 0,
                     0x80C00000, 30});
  // The bounds come in both orders. 10.2 and 10.9 both convert to 10 and leave an empty span, and
  // 70000 does not fit in a halfword, where it would become 4464.
  const std::pair<f32, f32> bounds[] = {{20.9f, 10.2f}, {10.2f, 20.9f}, {10.2f, 10.9f}, {kNaN, 5.0f},
                                        {3.0e9f, 1.0f}, {-3.5f, 4.0f},  {10.0f, 70000.0f}};
  for (const auto& [a, b] : bounds)
    cases.push_back({"bounds " + std::to_string(a) + " " + std::to_string(b), 3, a, b, 1.0f, 0.5f, 0, 5, 0,
                     0x80C00000, 30});
  for (const f32 r : {0.0f, 0.999f, kNaN, kDenormal, 1.0f})
    cases.push_back({"roll draw " + std::to_string(r), 2, 4.0f, 8.0f, 1.0f, r, 0, 7, 0, 0x80C00000, 30});
  // Bit 0x40 is the dirty mark, alone and together with another flag, and the remaining values
  // leave it clear. The case names print the flags in decimal, so 0x40 shows as 64.
  for (const u32 flags : {0x00000040u, 0x00800040u, 0x02000000u, 0x00020000u})
    cases.push_back({"joint flags " + std::to_string(flags), 2, 4.0f, 8.0f, 1.0f, 0.5f, 0, 0, flags, 0x80C00000, 30});
  cases.push_back({"no item", 2, 4.0f, 8.0f, 1.0f, 0.5f, 0, 29, 0, 0, 30});
  cases.push_back({"a draw past the free records", 2, 4.0f, 8.0f, 1.0f, 0.5f, 2, 29, 0, 0x80C00000, 30});
  // Slot 99 matches none of the records, so all thirty that go with the joints are taken.
  cases.push_back({"no free record", 2, 4.0f, 8.0f, 1.0f, 0.5f, 1, 99, 0, 0x80C00000, 30});
  cases.push_back({"no children", 2, 4.0f, 8.0f, 1.0f, 0.5f, 1, 5, 0, 0x80C00000, 0});
  cases.push_back({"no root", 2, 4.0f, 8.0f, 1.0f, 0.5f, 0, 5, 0, 0x80C00000, kNoRoot});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(k.children == kNoRoot ? 0 : k.children, k.flags);
    // Written for every case, so the case without a root does not leave the next one without it.
    rt::write32(cpu(), kGObj + 0x28, k.children == kNoRoot ? 0 : kJoints);
    for (u32 n = 0; n < 31; ++n) {
      // 0x3B in the first byte makes a record free and 0xC5 makes it taken.
      rt::write8(cpu(), kCars + 44 * n, n == k.free_slot ? 0x3B : 0xC5);
      // Each word gets its own pattern, from 0x11111111 at +4 to 0xAAAAAAAA at +40, so a store to
      // the wrong field, or one left out, changes something visible.
      for (u32 o = 4; o < 44; o += 4) rt::write32(cpu(), kCars + 44 * n + o, 0x11111111 * (o / 4));
    }
    // The record after the thirtieth looks free in every case. A search that ran one record too
    // far would pick it, above all when no real record is free.
    rt::write8(cpu(), kCars + 44 * 30, 0x3B);
    put(kParams + 0x20, 0.0123f);
    put(kParams + 0x3C, 0.0456f);
    // Well above the counts of 0 to 3 used here, so the limit never keeps a car from spawning.
    put(kParams + 0x40, 40.0f);
    put(kParams + 0x44, k.a);
    put(kParams + 0x48, k.b);
    put(kParams + 0x4C, k.first);
    put(kRandfAnswer, k.draw_f);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kItem, k.item);
    rt::write16(cpu(), kGround + 0x108, k.count);
    // -1 as a signed halfword, so these cases reach the spawn instead of just counting down.
    rt::write16(cpu(), kGround + 0x10A, 0xFFFF);
    check(k.what, kSpawner, {kGObj});
  });
}

TEST_F(TremlowLockstep, NormaliseWithAxisSnap) {
  struct Case {
    std::string what;
    u32 x, y, z;
    f32 length;
  };
  // Bit patterns rather than decimals: over is the next single above 1 and under the next below
  // -1, the smallest steps that the snap has to notice. An exact 1 is a case of its own.
  const u32 over = 0x3F800001, under = 0xBF800001, one = 0x3F800000, nan = 0x7FC00000;
  // Where several components qualify, as with minus infinity in x and the other two over, the case
  // fixes which axis wins. NaN in x with y over checks that a failed comparison goes on to the
  // next axis.
  const std::vector<Case> cases = {
      {"no snap", 0x3F19999A, 0x3F4CCCCD, 0, 5.0f},   {"x over", over, 0x3F000000, 0x3E800000, 1.0f},
      {"x under", under, 0, 0, kNaN},                 {"y over", 0, over, 0, kDenormal},
      {"y under", 0, under, 0x3E800000, 2.0f},        {"z over", 0x3F000000, 0x3E800000, over, 3.0f},
      {"z under", 0, 0, under, 3.0f},                 {"exactly one", one, 0, 0, 1.0f},
      {"NaN x, y over", nan, over, 0, 1.0f},          {"all NaN", nan, nan, nan, kNaN},
      {"infinite z", 0, 0, 0x7F800000, kInf},         {"minus infinity x", 0xFF800000, over, over, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kNormalized, k.x);
    rt::write32(cpu(), kNormalized + 4, k.y);
    rt::write32(cpu(), kNormalized + 8, k.z);
    put(kNormalized + 12, k.length);
    // The input does not matter to the result, since normalize overwrites it with the prepared
    // vector.
    put3(kVec, 3.0f, 4.0f, 0.0f);
    check(k.what, kSnap, {kVec});
  });
}

TEST_F(TremlowLockstep, CameraClampAndAboveJoint) {
  struct Case {
    std::string what;
    f32 s, x, y, joint_y, height;
  };
  // The limits are multiplied by the stage scale and compared strictly. At 1.5 they are -1710 for
  // x and 30 for the lower y, so -1711 and 29 are each just outside. At 0.1 the lower y limit is
  // about 2, where the rounding of the product decides. A negative scale turns the order of the
  // limits round.
  const std::vector<Case> cases = {
      {"x and y below", 1.0f, -2000, 10, 10, 7},      {"y above", 1.0f, 0, 300, 10, 7.1f},
      {"inside", 1.0f, 0, 100, 10, 6},               {"x at the limit", 1.0f, -1140, 20, 0, -3},
      {"y at 250", 1.0f, 0, 250, 0, -2.9f},          {"scale 0.1", 0.1f, -200, 2.0f, 1e-7f, -3},
      {"scale 1.5", 1.5f, -1711, 29, 1e30f, 1e30f},  {"NaN x", 1.0f, kNaN, 100, kNaN, 0},
      {"NaN y", 1.0f, 0, kNaN, 10, kNaN},            {"NaN scale", kNaN, -2000, 10, 10, 7},
      {"negative scale", -2.0f, 0, 10, -kInf, 0},    {"denormal scale", kDenormal, -1e-38f, 1e-38f, kDenormal, 0},
      {"infinite scale", kInf, -2000, 10, kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleData, k.s);
    put3(kVec, k.x, k.y, 5.0f);
    // The halves differ from each other and from any scale in the cases, so a value left over from
    // entry cannot pass for an answer of the scale look-up.
    cpu().regs.fpr[1] = {0.5, 0.25};
    cpu().regs.fpr[2] = {-0.5, -0.25};
    check(k.what + ", clamp", kClamp, {kVec});
    put3(kJointPos, 1.0f, k.joint_y, 2.0f);
    // Set again because the clamp may have changed the vector. The second argument of the next
    // call is filler, which would show up if it were used.
    put3(kVec, 0.0f, k.height, 0.0f);
    check(k.what + ", above joint", kAboveJoint, {kVec, 0x5A5A5A5A, kJoints + 0x300});
  });
}

TEST_F(TremlowLockstep, MapObjectCreation) {
  struct Case {
    std::string what;
    u32 gobj, id, on_init, proc, remove;
  };
  // The on-init with its low bits set still has to reach the callee registered at 0x80700000, as a
  // PowerPC branch through a register ignores the two lowest bits. Zero entries must skip the step
  // they belong to.
  const std::vector<Case> cases = {
      {"no object", 0, 5, 0x80700000, 0x80710002, 0x80720001},
      {"full entry, on-init with low bits", kObj, 5, 0x80700003, 0x80710002, 0x80720001},
      {"on-init only", kObj, 37, 0x80700000, 0, 0},
      {"empty entry", kObj, 0, 0, 0, 0},
      {"process only", kObj, 4, 0, 0x80710000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The table has 20 bytes per id, with the on-init at +0, the process at +8 and the removal at
    // +12. Id 37 is therefore 740 bytes in.
    rt::write32(cpu(), kTable + 20 * k.id, k.on_init);
    rt::write32(cpu(), kTable + 20 * k.id + 8, k.proc);
    rt::write32(cpu(), kTable + 20 * k.id + 12, k.remove);
    // Nonzero markers in two fields of the record, so that a store to them is visible even if it
    // writes 0.
    rt::write32(cpu(), kObjGround + 0x1C, 0x33);
    rt::write32(cpu(), kObjGround + 0x08, 0x44);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    check(k.what, kCreate, {k.id});
  });
}

TEST_F(TremlowLockstep, RouteControllerProcess) {
  struct Case {
    std::string what;
    u32 fighter, hit;
    u16 section;
    f32 point_x;
    u32 answer;
    f32 px, py;
    u32 flags;
  };
  std::vector<Case> cases;
  // The counts cover each section, the finished state at 3, and both ends of the signed halfword's
  // sign change: 0xFFFF is -1 and 0x7FFF is far past the last section. The fighter's x is 1.0, so
  // the points are passed, exactly reached, and unordered.
  for (const u16 section : {u16(0), u16(1), u16(2), u16(3), u16(0xFFFF), u16(0x7FFF)})
    for (const f32 x : {0.5f, 1.0f, kNaN})
      cases.push_back({"section " + std::to_string(section) + " point " + std::to_string(x), kFighter, 0, section, x,
                       1, 1.0f, 40.25f, 0});
  cases.push_back({"no fighter", 0, 0, 0, 0.5f, 1, 1.0f, 40.0f, 0});
  cases.push_back({"hit-stun", kFighter, 1, 0, 0.5f, 1, 1.0f, 40.0f, 0});
  cases.push_back({"point missing", kFighter, 0, 0, 0.5f, 0, 1.0f, 40.0f, 0});
  // With the sign bit case below, this checks that the point's answer is tested against 0 and not
  // against 1 or for being positive.
  cases.push_back({"point answered 2", kFighter, 0, 0, 0.5f, 2, 1.0f, 40.25f, 0});
  cases.push_back({"point answered the sign bit", kFighter, 0, 1, 0.5f, 0x80000000, 1.0f, 40.25f, 0});
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u})
    cases.push_back({"joint flags " + std::to_string(flags), kFighter, 0, 0, 0.5f, 1, 3.0e7f, -1e-39f, flags});
  cases.push_back({"NaN fighter", kFighter, 0, 0, 0.5f, 1, kNaN, kNaN, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, k.fighter);
    lk::set_answer(cpu(), kHit, k.hit);
    put(kPointData, k.point_x);
    rt::write32(cpu(), kPointData + 12, k.answer);
    put3(kPointData + 16, k.px, k.py, -3.0f);
    put(kScaleData, 1.0f);
    // Entry 2 has no joint, so the loop must step over it. Entry 0's offset of 2^24 loses the
    // fighter's 1.0 to single rounding, and 0.1 in the y offsets is inexact in binary.
    for (u32 n = 0; n < 4; ++n) {
      const u32 e = kGround + 0xD8 + 16 * n, j = kJoints + 0x100 * (n + 1);
      put3(e, n == 0 ? 16777216.0f : 2.5f * f32(n), 0.1f - f32(n), 99.0f);
      rt::write32(cpu(), e + 12, n == 2 ? 0 : j);
      rt::write32(cpu(), j + 0x14, k.flags);
    }
    // Only the upper half of the word is replaced. The lower half still holds part of the kCars
    // address, which a read of the wrong width would bring in.
    rt::write16(cpu(), kGround + 0xC8, k.section);
    check(k.what, kController, {kGObj});
  });
}

TEST_F(TremlowLockstep, PathSetUp) {
  struct Case {
    std::string what;
    u32 children, flags, alloc;
    f32 scale;
  };
  // The flags run through the cases that decide whether a scaled joint is marked dirty, each
  // paired with a different scale. Without joints the walk must end at once, both with a buffer
  // and with a null one.
  const std::vector<Case> cases = {
      {"three joints", 3, 0, kCars, 0.75f},          {"dirty joints", 2, 0x40, kCars, 1.0e-40f},
      {"held joints", 1, 0x00800040, kCars, kNaN},    {"kept joints", 2, 0x02000000, kCars, -2.0f},
      {"no joints", 0, 0, kCars, 0.75f},              {"no buffer", 0, 0, 0, 0.75f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joints(k.children, k.flags);
    put(kParams + 0x04, k.scale);
    lk::set_answer(cpu(), kAlloc, k.alloc);
    // Three splines with the low bytes 0x11, 0x22 and 0x33, which spline_point turns into x
    // offsets of 17, 34 and 51. Swapped paths therefore give different sums.
    rt::write32(cpu(), kGround + 0xCC, 0x80C60011);
    rt::write32(cpu(), kGround + 0xD0, 0x80C60022);
    rt::write32(cpu(), kGround + 0xD4, 0x80C60033);
    rt::write32(cpu(), kGObj + 0x28, kJoints);
    // The caller's own r14-r31: the joint walk ends with its register at 0,
    // which an entry value of 0 would hide.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    check(k.what, kPaths, {kGObj});
    // Puts the buffer's address back, so the next case starts from the same word whatever the
    // set-up stored there.
    rt::write32(cpu(), kGround + 0xC8, kCars);
  });
}

TEST_F(TremlowLockstep, SetUp) {
  struct Case {
    std::string what;
    u8 flags;
    u32 gobj, file, root;
  };
  // 0x0B and 0xF4 are complements, so every bit of the stage flags is seen both set and clear.
  const std::vector<Case> cases = {
      {"no objects, a file", 0x0B, 0, 0x80C10000, 0x80C10100},
      {"objects, no root", 0xF4, kObj, 0x80C10000, 0},
      {"all flags", 0xFF, kObj, 0x80C10000, 0x80C10100},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), 0x8049E754, k.flags);
    // The rows of the three objects the set-up creates. With them zeroed no on-init or process
    // takes part, and the calls recorded are those of the set-up and the creation itself.
    for (const u32 id : {0u, 32u, 31u})
      for (u32 o = 0; o < 20; o += 4) rt::write32(cpu(), kTable + 20 * id + o, 0);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    // Deliberately not kParams, so the store to the parameter global changes its value and cannot
    // be missed. The global is put back after the check.
    lk::set_answer(cpu(), kParamAnswer, kParams + 0x40);
    lk::set_answer(cpu(), kDatFile, k.file);
    // The file's second word points to its root, whose word at +8 is filled in below. The case
    // with a null root has to stop before following it.
    rt::write32(cpu(), k.file + 4, k.root);
    rt::write32(cpu(), 0x80C10108, 0x80C20000);
    check(k.what, kSetUp, {});
    rt::write32(cpu(), kParamGlobal, kParams);
  });
}

TEST_F(TremlowLockstep, SceneryAndControllerOnInit) {
  struct Case {
    std::string what;
    u32 missing, point;
  };
  // Joint 5 concerns scenery model B and position 128 the controller's second follower. Either id
  // is applied to both checks, and the function that never asks for it should simply be
  // unaffected.
  const std::vector<Case> cases = {
      {"all there", 0xFFFFFFFF, 1}, {"no joint 5", 5, 1}, {"no position 128", 128, 1}, {"no point 148", 0xFFFFFFFF, 0},
      {"point 148 answered 2", 0xFFFFFFFF, 2}, {"point 148 answered the sign bit", 0xFFFFFFFF, 0x80000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMissingJoint, k.missing);
    rt::write32(cpu(), kGround + 0x14, 0x80000021);
    rt::write8(cpu(), kGround + 0x10, 0xA9);
    // Only x is used from here, as stage_point supplies y = 1 and z = 2 itself. Joint 127's offset
    // thus comes to about (627.3, 59.1, 5), with inexact x and y for the single subtraction.
    put3(kPointData, 1000.0f, 0.0f, 0.0f);
    rt::write32(cpu(), kPointData + 12, k.point);
    for (u32 id = 127; id <= 130; ++id) put3(kJoints + 0x100 * id + 0x38, 1500.3f + f32(id), 60.1f, 7.0f);
    put3(kJoints + 0x100 * 4 + 0x38, 11.0f, 12.0f, 13.0f);
    // Filled anew for each case, so that with no point 148 the clearing of all four joint words is
    // seen.
    for (u32 n = 0; n < 4; ++n) rt::write32(cpu(), kGround + 0xD8 + 16 * n + 12, 0xEEEEEEEE);
    check(k.what + ", scenery", kSceneryB, {kGObj});
    check(k.what + ", controller", kControllerInit, {kGObj});
    rt::write32(cpu(), kMissingJoint, 0xFFFFFFFF);
  });
}

TEST_F(TremlowLockstep, CarModelsOntoJoints) {
  struct Case {
    std::string what;
    u32 list, count, words, draw;
    f32 scale;
    u32 flags;
  };
  // The list can end in two ways: by its count, or by a zero word before the count is reached. A
  // count of 0xFFFFFFFF is -1 and must not be taken for a huge one.
  const std::vector<Case> cases = {
      {"no list", 0, 23, 23, 0, 0.5f, 0},
      {"count 0", kList, 0, 23, 0, 0.5f, 0},
      {"23 joints", kList, 23, 23, 0, 0.5f, 0},
      {"a zero word ends the list", kList, 23, 4, 0, 0.5f, 0x40},
      {"draws of 3", kList, 5, 5, 3, kNaN, 0x00800040},
      {"negative count", kList, 0xFFFFFFFF, 5, 0, 0.5f, 0},
      {"denormal scale", kList, 2, 2, 1, 1.0e-40f, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kStageGObj, kObj);
    for (const u32 o : {0u, 8u, 12u}) rt::write32(cpu(), kTable + 20 * 4 + o, 0);
    // Thirty joints for at most 23 models. They are relinked for every case because reparent takes
    // each used joint out of the list. For the same reason a constant draw answer still leads to a
    // different joint each time.
    joints(30, k.flags);
    // One word more than the longest list, so that even the list of 23 is followed by a zero.
    for (u32 n = 0; n < 24; ++n) rt::write32(cpu(), kList + 4 * n, n < k.words ? 0x80C30000 + 0x100 * n : 0);
    lk::set_answer(cpu(), kDraw, k.draw);
    // The scale is the function's float argument. The second half is set to an unrelated -2.0, so
    // code that used it instead of the first would scale the models visibly wrong.
    cpu().regs.fpr[1] = {f64(k.scale), -2.0};
    check(k.what, kHangCars, {k.list, k.count});
  });
}

}  // namespace
}  // namespace stage_tremlow_route_lockstep_test
}  // namespace korv::game::stage_tremlow_route_lockstep_test
