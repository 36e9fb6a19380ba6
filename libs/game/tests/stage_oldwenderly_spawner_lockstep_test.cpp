// The old wenderly background spawner's process in lockstep against guest
// code written from its steps, in both floating-point modes: the countdown,
// the choice and group draws, the camera edges clamped or not on either
// side, the copies' positions from odd scales and heights, a creator that
// fails, the joints' dirty marking and the next interval's draw.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_oldwenderly_spawner_lockstep();

namespace korv::game::stage_oldwenderly_spawner_lockstep_test {
namespace stage_oldwenderly_spawner_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kParams = 0x80A40000, kCopy = 0x80A50000, kCopyJoint = 0x80A60000,
              kShown = 0x80A70000;
// The first four words are singles and the draw count follows at +0x10, so the answers begin at
// +0x14.
constexpr u32 kAnswersAt = 0x80A80000;  // scale, height draw, left, right, then the TUL_Randi answers
constexpr u32 kParamWord = 0x804D6A98, kChoices = 0x803E67B0;
constexpr u32 kProcess = 0x80210D10;

// Widening a single to a double is exact, so the ports return just the value the case wrote.
f64 single_at(rt::Cpu& c, u32 a) { return f64(std::bit_cast<f32>(rt::read32(c, a))); }

void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = single_at(c, kAnswersAt);
  c.regs.fpr[1] = {s, s};
}
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 r = single_at(c, kAnswersAt + 4);
  c.regs.fpr[1] = {r, r};
}
// Each draw answers the next word of the list; its count is in guest memory.
void randi(rt::Cpu& c) {
  // The limit passed in r3 does not bound the answer, so a case's list alone decides each draw.
  // With a count of 2, the third draw comes from kAnswersAt + 0x1C.
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswersAt + 0x10);
  rt::write32(c, kAnswersAt + 0x10, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswersAt + 0x14 + 4 * n);
}
// Saves the output pointers before stand_in, so they hold whatever it does to the registers. The
// spare output gets 0.5, an ordinary number that would shift any position it was mixed into.
void view(rt::Cpu& c) {
  const u32 left = c.regs.gpr[3], spare = c.regs.gpr[4], right = c.regs.gpr[5];
  lk::stand_in<0x800307D0, 3>(c);
  rt::write32(c, left, rt::read32(c, kAnswersAt + 8));
  rt::write32(c, spare, 0x3F000000);
  rt::write32(c, right, rt::read32(c, kAnswersAt + 12));
  c.regs.gpr[3] = 1;
}

// Keeps the bench and the checked map over all cases, and sets up the memory that no case changes:
// the links from object to ground and from copy to joint, the parameter word and the ten choices.
struct SpawnerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SpawnerLockstep() {
    bench.load(guest_code_stage_oldwenderly_spawner_lockstep());
    bench.register_unit("vantor/gr/groldwenderly");
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x800307D0, view, rk::r3);
    bench.register_port(0x802108B4, lk::stand_in<0x802108B4, 1, 2>, rk::r3);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, 3>, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kCopy + 0x28, kCopyJoint);
    rt::write32(cpu(), kParamWord, kParams);
    for (u32 i = 0; i < 10; ++i) {
      // The sides run 0, 1, 2 in turn, so entries 1, 4 and 7 are on the right, and the value 2
      // shows that anything but 1 means left.
      rt::write8(cpu(), kChoices + 4 * i, u8(i % 3));  // 1: the right edge
      // 0x80 is negative as a signed byte, so a group test that asked for a value above zero would
      // miss these entries if it read them as signed.
      rt::write8(cpu(), kChoices + 4 * i + 1, u8(i >= 5 ? 0x80 : 0));
      // These joint numbers are small negatives as signed halfwords: entry 1 is 0xFFF1, which is
      // -15, or 65521 if extended with zeros.
      rt::write16(cpu(), kChoices + 4 * i + 2, u16(0xFFF0 + i));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(SpawnerLockstep, Process) {
  // Later fields are given by position, so a case that changes joint_flags must spell out all
  // those before it. The group draw belongs in the list only for choices 5 and up.
  struct Case {
    std::string what;
    u16 countdown;
    std::vector<u32> draws;  // choice, group (group choices only), interval
    f32 scale = 1.3f, height = 0.123456f, left = -150.0f, right = 150.0f;
    u16 bound_a = 30, bound_b = 90, spread = 25;
    u32 copy = kCopy, joint_flags = 0;
  };
  // Interval bounds are signed: 0xFFF0 and 0x8000 are -16 and -32768, a span of 32752, and a draw
  // of 3 gives -32765. The failing creator still lists an interval draw after its group draw.
  const std::vector<Case> cases = {
      {"counting down", 5, {}},
      {"last frame of the wait", 0, {}},
      {"one copy, left edge clamped", 0xFFFF, {0, 7}},
      {"one copy, right edge clamped", 0xFFFF, {1, 7}},
      {"one copy, right edge beyond", 0xFFFF, {4, 7}, 0.7f, 0.9f, -150.0f, 612.37f},
      {"one copy, left edge beyond", 0xFFFF, {3, 7}, 0.7f, 0.9f, -455.5f, 150.0f},
      {"group of three to the right", 0xFFFF, {7, 0, 7}},
      {"group of three to the left", 0xFFFF, {6, 0, 2}, 2.25f, 1.0f, -333.3f, 0.0f},
      {"group draw of one", 0xFFFF, {8, 4, 7}},
      {"edge exactly at the clamp", 0xFFFF, {1, 7}, 1.0f, 0.5f, -200.0f, 200.0f},
      {"negative spread", 0xFFFF, {9, 0, 7}, 1.7f, 0.01f, -150.0f, 150.0f, 30, 90, 0xFF38},
      {"no spread", 0xFFFF, {1, 7}, 1.3f, 0.75f, -150.0f, 150.0f, 30, 90, 0},
      {"creator fails", 0xFFFF, {7, 0, 7}, 1.3f, 0.5f, -150.0f, 150.0f, 30, 90, 25, 0},
      {"joint dirty already", 0xFFFF, {1, 7}, 1.3f, 0.5f, -150.0f, 150.0f, 30, 90, 25, kCopy, 0x40},
      {"joint keeps its matrix", 0xFFFF, {1, 7}, 1.3f, 0.5f, -150.0f, 150.0f, 30, 90, 25, kCopy, 0x02000000},
      {"dirty but marked again", 0xFFFF, {1, 7}, 1.3f, 0.5f, -150.0f, 150.0f, 30, 90, 25, kCopy, 0x00800040},
      {"reversed interval bounds", 0xFFFF, {1, 7}, 1.3f, 0.5f, -150.0f, 150.0f, 90, 30},
      {"equal interval bounds", 0xFFFF, {1}, 1.3f, 0.5f, -150.0f, 150.0f, 40, 40},
      {"negative interval bounds", 0xFFFF, {1, 3}, 1.3f, 0.5f, -150.0f, 150.0f, 0xFFF0, 0x8000},
  };
  // Rewrites the inputs that vary, since the process changes the countdown and randi moves the
  // draw count.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGp + 0xC4, k.countdown);
    rt::write16(cpu(), kParams + 0x00, k.bound_a);
    rt::write16(cpu(), kParams + 0x02, k.bound_b);
    rt::write16(cpu(), kParams + 0x04, k.spread);
    rt::write32(cpu(), kAnswersAt, std::bit_cast<u32>(k.scale));
    rt::write32(cpu(), kAnswersAt + 4, std::bit_cast<u32>(k.height));
    rt::write32(cpu(), kAnswersAt + 8, std::bit_cast<u32>(k.left));
    rt::write32(cpu(), kAnswersAt + 12, std::bit_cast<u32>(k.right));
    // Starts the draw list from its first word again; a leftover count would make this run read
    // past its own answers.
    rt::write32(cpu(), kAnswersAt + 0x10, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kAnswersAt + 0x14 + 4 * i, k.draws[i]);
    // The flag cases separate three conditions: 0x40 alone is already dirty, 0x02000000 keeps the
    // matrix, and 0x00800000 has a joint marked again although 0x40 is set.
    rt::write32(cpu(), kCopyJoint + 0x14, k.joint_flags);
    lk::set_answer(cpu(), 2, k.copy);
    lk::set_answer(cpu(), 3, kShown);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_oldwenderly_spawner_lockstep_test
}  // namespace korv::game::stage_oldwenderly_spawner_lockstep_test
