// The Umvari stage's random appearance process in lockstep against guest
// code written from its steps, in both floating-point modes: the countdown,
// the joint choice from the copied table, the random height from a signed
// range, the shown joint until its animation ends, and the random wait with
// ordered, reversed and equal bounds.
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

const korv::testing::GuestCode& guest_code_stage_oldumvari_appearance_lockstep();

namespace korv::game::stage_oldumvari_appearance_lockstep_test {
namespace stage_oldumvari_appearance_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Each block lies 0x10000 bytes from the next, so no field written below can run into its
// neighbour.
constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kRoot = 0x80A20000, kJoints = 0x80A30000,
              kParams = 0x80A40000;
constexpr u32 kDraw = 0x80A50000;  // the TUL_Randf answer
constexpr u32 kParamWord = 0x804D6A88, kJointTable = 0x803B83F0;
constexpr u32 kProcess = 0x8020F088;

void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 r = f64(std::bit_cast<f32>(rt::read32(c, kDraw)));
  c.regs.fpr[1] = {r, r};
}
void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2, 4>(c);
  // Answer slot 4 only says whether the joint exists. A nonzero answer becomes the address of
  // joint n, so joint 3 gives kJoints + 0x300, and zero stays null for the missing-joint case.
  if (c.regs.gpr[3] != 0) c.regs.gpr[3] = kJoints + 0x100 * (n & 0xF);
}
void get_flags(rt::Cpu& c) {
  // r3 is both the argument and the result register, so the joint address has to be saved before
  // it is overwritten with that joint's flags.
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}

struct AppearanceLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AppearanceLockstep() {
    bench.load(guest_code_stage_oldumvari_appearance_lockstep());
    bench.register_unit("vantor/gr/groldumvari");
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, 3>, rk::r3);
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x80371CE8, get_flags, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kGp + 0x14, 0x86);
    rt::write32(cpu(), kParamWord, kParams);
    // Only the low halfword of an entry names a joint, so the high halves hold odd values that
    // would show up if a whole word were used. The third entry ends in 0xFFFF, which means no
    // joint.
    const u32 table[] = {0x00000003, 0xAAAA0005, 0x0001FFFF, 0x00000007, 0x12340009};
    for (u32 k = 0; k < 5; ++k) rt::write32(cpu(), kJointTable + 4 * k, table[k]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(AppearanceLockstep, Process) {
  struct Case {
    std::string what;
    // Both are signed halfwords in the guest. A shown value of 0xFFFF means that no joint is
    // shown, and a negative timer makes the process choose one.
    u16 timer, shown;
    u32 randi = 0;
    f32 draw = 0.5f;
    u16 range = 100, bound_a = 20, bound_b = 50;
    u32 ended = 0, found = 1, flags = 0x10, root_flags = 0;
  };
  // With a draw of 0.5 the height is 100 x (2 x 0.5 - 1) = 0, while 0.0 gives -100. The ended
  // cases add the integer draw to the lower bound: 20 + 17 = 37 in either order, and -32768 +
  // 0xFFFF = 32767 for the widest bounds. The flags 0xFFFFFFEF set every bit but 0x10, the one
  // that decides whether the joint gets shown.
  const std::vector<Case> cases = {
      {"waiting", 12, 0xFFFF},
      {"waiting, last frame", 0, 0xFFFF},
      {"choosing", 0xFFFF, 0xFFFF, 1},
      {"choosing the last", 0xFFF0, 0xFFFF, 4},
      {"choosing no joint", 0xFFFF, 0xFFFF, 2},
      {"timer wraps", 0x8000, 0xFFFF, 0},
      {"height at the bottom", 5, 0xFFFF, 0, 0.0f},
      {"odd height", 5, 0xFFFF, 0, 0.123456789f, 0x7FFF},
      {"negative range", 5, 0xFFFF, 0, 0.9f, 0x8000},
      {"root already dirty", 5, 0xFFFF, 0, 0.7f, 33, 0, 0, 0, 1, 0x10, 0x40},
      {"root matrix held", 5, 0xFFFF, 0, 0.7f, 33, 0, 0, 0, 1, 0x10, 0x02800000},
      {"shown, hidden joint", 9, 3},
      {"shown, visible joint", 9, 3, 0, 0.5f, 100, 20, 50, 0, 1, 0xFFFFFFEF},
      {"shown, joint missing", 9, 3, 0, 0.5f, 100, 20, 50, 1, 0},
      {"ended, ordered bounds", 9, 3, 17, 0.5f, 100, 20, 50, 1},
      {"ended, reversed bounds", 9, 3, 17, 0.5f, 100, 50, 20, 1},
      {"ended, equal bounds", 9, 3, 17, 0.5f, 100, 40, 40, 1},
      {"ended, widest bounds", 9, 3, 0xFFFF, 0.5f, 100, 0x8000, 0x7FFF, 1},
      {"ended, negative bounds", 9, 3, 3, 0.5f, 100, 0xFFF0, 0xFFFE, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The process changes its own timer and shown joint, so all inputs are written again for each
    // case and each floating-point mode.
    rt::write16(cpu(), kGp + 0xC4, k.timer);
    rt::write16(cpu(), kGp + 0xC6, k.shown);
    rt::write16(cpu(), kParams + 0x14, k.bound_a);
    rt::write16(cpu(), kParams + 0x16, k.bound_b);
    rt::write16(cpu(), kParams + 0x18, k.range);
    rt::write32(cpu(), kDraw, std::bit_cast<u32>(k.draw));
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    // This is the flags word of joint 3, the joint that all the shown cases use.
    rt::write32(cpu(), kJoints + 0x300 + 0x14, k.flags);
    lk::set_answer(cpu(), 2, k.randi);
    lk::set_answer(cpu(), 3, k.ended);
    lk::set_answer(cpu(), 4, k.found);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_oldumvari_appearance_lockstep_test
}  // namespace korv::game::stage_oldumvari_appearance_lockstep_test
