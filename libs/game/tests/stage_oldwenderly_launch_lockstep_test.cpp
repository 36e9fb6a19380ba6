// Map object 5's launch in lockstep against guest code written from its
// steps, in both floating-point modes, with callee results the fixture tests
// cannot give: a stage scale and a height draw that are not singles (so the
// operand order of each product shows), NaN and signalling-NaN inputs, huge
// scales, NaN camera edges, every choice shape, a creator that fails, the
// joints' dirty rules and the interval bounds' orders.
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

const korv::testing::GuestCode& guest_code_stage_oldwenderly_launch_lockstep();

namespace korv::game::stage_oldwenderly_launch_lockstep_test {
namespace stage_oldwenderly_launch_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A40000, kCopy = 0x80A50000,
              kCopyJoint = 0x80A60000, kPart = 0x80A70000;
// The answers: the scale and the height draw as doubles, the camera's two
// edges as singles, the count of TUL_Randi draws made and their answers.
constexpr u32 kAnswers = 0x80A80000;
// Ten choices of four bytes each start at kChoices; the constructor fills them, and the first draw
// of a launch picks one.
constexpr u32 kParamWord = 0x804D6A98, kChoices = 0x803E67B0;
constexpr u32 kProcess = 0x80210D10;

// Takes all 64 bits as stored, with no conversion from single that could round the value or quiet
// a signalling NaN.
f64 double_at(rt::Cpu& c, u32 a) { return std::bit_cast<f64>(rt::read64(c, a)); }

// The answer goes into f1 after stand_in has run, so it is what the process finds on return. Both
// halves of the register pair get it, leaving no stale second half.
void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = double_at(c, kAnswers);
  c.regs.fpr[1] = {s, s};
}
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 r = double_at(c, kAnswers + 8);
  c.regs.fpr[1] = {r, r};
}
// Hands out the case's draws in order, whatever limit the process passes in r3. The count lives in
// guest memory: at a count of 1 the answer comes from kAnswers + 0x20 and the count becomes 2.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswers + 0x18);
  rt::write32(c, kAnswers + 0x18, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x1C + 4 * n);
}
// The three output pointers are copied before stand_in runs, so the answers land correctly
// whatever it does to r3 to r5. The second output gets a quiet NaN, which would spread into any
// position computed from it.
void view(rt::Cpu& c) {
  const u32 left = c.regs.gpr[3], other = c.regs.gpr[4], right = c.regs.gpr[5];
  lk::stand_in<0x800307D0, 3>(c);
  rt::write32(c, left, rt::read32(c, kAnswers + 0x10));
  rt::write32(c, other, 0x7FC00000);
  rt::write32(c, right, rt::read32(c, kAnswers + 0x14));
  c.regs.gpr[3] = 1;
}

struct OldWenderlyLaunchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  OldWenderlyLaunchLockstep() {
    bench.load(guest_code_stage_oldwenderly_launch_lockstep());
    bench.register_unit("vantor/gr/groldwenderly");
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x800307D0, view, rk::r3);
    bench.register_port(0x802108B4, lk::stand_in<0x802108B4, 1, 2>, rk::r3);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2, true>, rk::none);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, 3>, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kCopy + 0x28, kCopyJoint);
    rt::write32(cpu(), kParamWord, kParams);
    // Choices: side 1 at 1, 4 and 7 (and 0x81 elsewhere, a left one), a
    // group at 5 and above; joint numbers with the sign bit.
    for (u32 i = 0; i < 10; ++i) {
      // 0x81 has its lowest bit set just as 1 has, so a test of that bit alone would take a left
      // entry for a right one.
      rt::write8(cpu(), kChoices + 4 * i, i % 3 == 1 ? 1 : 0x81);
      rt::write8(cpu(), kChoices + 4 * i + 1, i >= 5 ? 0x40 : 0);
      // These are negative as signed halfwords, so sign and zero extension differ: entry 1 holds
      // 0x8003, which reads as -32765 or as 32771.
      rt::write16(cpu(), kChoices + 4 * i + 2, u16(0x8000 + 3 * i));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(OldWenderlyLaunchLockstep, Process) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f64 snan = std::bit_cast<f64>(0x7FF0000000000001ull);
  // Cases fill the fields by position, so their order must stay. {7, 0, 5} means choice 7, group
  // draw 0 for three copies, interval draw 5; {1, 5} has no group draw, because entry 1 has a
  // group byte of 0.
  struct Case {
    std::string what;
    u16 countdown;
    std::vector<u32> draws;  // choice, group (group choices only), interval
    // The console's single-precision multiply rounds its second factor to 25 significant bits
    // first, so swapping two factors with more bits than that, such as 0.1 and 0.7, can change the
    // product.
    f64 scale = 0.1, height = 0.7;
    f32 left = -150.0f, right = 150.0f;
    u16 bound_a = 30, bound_b = 90, spread = 693;
    u32 copy = kCopy, joint_flags = 0;
  };
  // 0xFFFF is a countdown of -1. A launch needs a countdown that is already negative when the
  // process is called, so 7 and 0 only wait and list no draws. Equal interval bounds leave no
  // span, hence the single draw there.
  const std::vector<Case> cases = {
      {"waiting", 7, {}},
      {"the last frame of the wait", 0, {}},
      {"one copy, right edge clamped, scale and draw not singles", 0xFFFF, {1, 5}},
      {"one copy, left edge clamped", 0xFFFF, {0, 5}},
      {"three copies to the right", 0xFFFF, {7, 0, 5}, 1.0 / 3.0, 0.861008882522583},
      {"a group choice drawing one", 0xFFFF, {7, 3, 5}, 1.0 / 3.0, 0.861008882522583},
      {"three copies to the left, edges beyond", 0xFFFF, {6, 0, 5}, 2.5, 0.502238571643829, -455.5f, 612.37f,
       30, 90, 0x864C},
      {"a countdown of -32768", 0x8000, {4, 5}, 0.3, 0.627526581287384, -150.0f, 150.0f, 30, 90, 0xFC06},
      {"edges exactly at the clamps", 0xFFFF, {1, 5}, 1.0, 0.5, -200.0f, 200.0f},
      {"edges exactly at the clamps, left", 0xFFFF, {3, 5}, 1.0, 0.5, -200.0f, 200.0f},
      {"a NaN right edge", 0xFFFF, {4, 5}, 1.0, 0.5, -150.0f, nan},
      {"a NaN left edge", 0xFFFF, {3, 5}, 1.0, 0.5, nan, 150.0f},
      {"a NaN scale", 0xFFFF, {7, 0, 5}, std::numeric_limits<f64>::quiet_NaN()},
      {"a signalling NaN scale", 0xFFFF, {7, 0, 5}, snan},
      {"a signalling NaN draw", 0xFFFF, {1, 5}, 1.3, snan},
      {"a huge scale", 0xFFFF, {1, 5}, 1e300},
      {"a tiny scale", 0xFFFF, {7, 0, 5}, 1e-300},
      {"no spread", 0xFFFF, {1, 5}, 1.3, 0.123456, -150.0f, 150.0f, 30, 90, 0},
      {"a creator that fails", 0xFFFF, {7, 0, 5}, 0.1, 0.7, -150.0f, 150.0f, 30, 90, 25, 0},
      {"a joint already dirty", 0xFFFF, {1, 5}, 0.1, 0.7, -150.0f, 150.0f, 30, 90, 25, kCopy, 0x40},
      {"a joint that keeps its matrix", 0xFFFF, {1, 5}, 0.1, 0.7, -150.0f, 150.0f, 30, 90, 25, kCopy, 0x02000040},
      {"a dirty joint marked again", 0xFFFF, {1, 5}, 0.1, 0.7, -150.0f, 150.0f, 30, 90, 25, kCopy, 0xFD800040},
      {"reversed interval bounds", 0xFFFF, {1, 5}, 0.1, 0.7, -150.0f, 150.0f, 90, 30},
      {"equal interval bounds", 0xFFFF, {1}, 0.1, 0.7, -150.0f, 150.0f, 44, 44},
      {"negative interval bounds", 0xFFFF, {1, 3}, 0.1, 0.7, -150.0f, 150.0f, 0xFFF0, 0x8000},
      {"widest interval bounds", 0xFFFF, {1, 0xFFFF}, 0.1, 0.7, -150.0f, 150.0f, 0x7FFF, 0x8000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC4, k.countdown);
    rt::write16(cpu(), kParams + 0x00, k.bound_a);
    rt::write16(cpu(), kParams + 0x02, k.bound_b);
    rt::write16(cpu(), kParams + 0x04, k.spread);
    rt::write64(cpu(), kAnswers, std::bit_cast<u64>(k.scale));
    rt::write64(cpu(), kAnswers + 8, std::bit_cast<u64>(k.height));
    rt::write32(cpu(), kAnswers + 0x10, std::bit_cast<u32>(k.left));
    rt::write32(cpu(), kAnswers + 0x14, std::bit_cast<u32>(k.right));
    // Rewinds the draw list; otherwise a run would go on from the count that the one before it
    // reached.
    rt::write32(cpu(), kAnswers + 0x18, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kAnswers + 0x1C + 4 * i, k.draws[i]);
    rt::write32(cpu(), kCopyJoint + 0x14, k.joint_flags);
    // Fills the joint's position words with a pattern, so a position the process fails to store
    // cannot pass as a leftover from an earlier case. All copies of a group share this one joint,
    // and the last one's position stays.
    for (u32 o = 0x38; o < 0x44; o += 4) rt::write32(cpu(), kCopyJoint + o, 0xEEEEEEEE);
    lk::set_answer(cpu(), 2, k.copy);
    lk::set_answer(cpu(), 3, kPart);
    lk::clear_log(cpu());
    // The exception bits of fpscr are sticky, so the NaN and huge-scale cases would otherwise
    // leave theirs set for the next case.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_oldwenderly_launch_lockstep_test
}  // namespace korv::game::stage_oldwenderly_launch_lockstep_test
