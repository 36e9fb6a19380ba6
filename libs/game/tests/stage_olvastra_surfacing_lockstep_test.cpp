// The olvastra surfacing platform's process in lockstep against guest code
// written from its steps at its guest address, in both floating-point modes:
// its four states with their timers, splashes and collision joints, the new
// side and place after the dive, part 2's height and the side's turn, and
// the item drop attempt, with every callee's call sites.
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

const korv::testing::GuestCode& guest_code_stage_olvastra_surfacing_lockstep();

namespace korv::game::stage_olvastra_surfacing_lockstep_test {
namespace stage_olvastra_surfacing_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
// The 64 words of draws end just where the cursor starts, 0x80B50000 + 4 * 64 = 0x80B50100, so a
// longer script would overwrite it.
constexpr u32 kDraws = 0x80B50000, kDrawCursor = 0x80B50100, kMissing = 0x80B50104, kRandfAnswer = 0x80B50108;
constexpr u32 kParamGlobal = 0x804D69E0, kProcess = 0x801F499C;
constexpr u32 kFlag = 1, kEnded = 2, kEffect = 3, kAllowed = 4;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Hands out the scripted draws in call order. The mask wraps the index, so a 65th call gets draw 0
// again and no call reads past the table.
void draws(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDrawCursor);
  rt::write32(c, kDrawCursor, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 * (n & 0x3F));
}
// Joint n of the model; the one named at kMissing is missing.
void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // The whole number is compared with kMissing but just its low byte picks the joint, so a
  // kMissing of ~0u takes away no joint with an ordinary number.
  c.regs.gpr[3] = n == rt::read32(c, kMissing) ? 0 : joint(n & 0xFF);
}
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  // x comes from the joint, which run() sets to 1 + n, so the answer shows which joint was asked
  // for: joint 5 gives (6, 2, -3).
  rt::write32(c, out, rt::read32(c, j + 0x38));
  rt::write32(c, out + 4, 0x40000000);
  rt::write32(c, out + 8, 0xC0400000);
}
// Answers with the single at kRandfAnswer, widened to double and put in both halves of f1, as a
// paired-single register holds a loaded single.
template <u32 Target>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kRandfAnswer)));
  c.regs.fpr[1] = {x, x};
}

struct Case {
  std::string what;
  u8 state, side_byte;
  u16 timer;
  u32 flag, ended, missing;
  std::vector<u32> draws;
  f32 height, stored;
};

struct OlvastraSurfacingLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OlvastraSurfacingLockstep() {
    bench.load(guest_code_stage_olvastra_surfacing_lockstep());
    bench.register_unit("vantor/gr/grolvastra");
    bench.register_port(0x80380580, draws, rk::r3);
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x801C84A4, lk::stand_in<0x801C84A4, 3, kFlag>, rk::r3);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C7A04, lk::stand_in<0x801C7A04, 3, 0, 1>, rk::none);
    for (const u32 t : {0x80371D9Cu, 0x80371F9Cu}) bench.register_port(t, lk::stand_in<0, 2>, rk::none);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kEffect, 0, false, 5>, rk::r3);
    bench.register_port(0x801C97DC, lk::stand_in<0x801C97DC, 3>, rk::r3);
    for (const u32 t : {0x801C9874u, 0x801C53ECu, 0x80058044u, 0x80057FDCu, 0x80057BC0u, 0x80057638u, 0x80055E24u,
                        0x803732E8u, 0x80268B18u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x800566F8, lk::stand_in<0x800566F8, 1, 0, 2>, rk::none);
    bench.register_port(0x80224B80, float_answer<0x80224B80>, rk::f1);
    bench.register_port(0x80380528, float_answer<0x80380528>, rk::f1);
    bench.register_port(0x8026D324, lk::stand_in<0x8026D324, 1, kAllowed>, rk::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGObj + 0x28, joint(0));
    rt::write32(c, kGround + 0x14, 1);
    const u16 ranges[] = {0xFFFD, 4, 20, 12};
    // Read as a signed halfword the first value is negative: 0xFFFD is -3.
    for (u32 i = 0; i < 4; ++i) rt::write16(c, kParams + 0x44 + 2 * i, ranges[i]);
    const f32 p[] = {100.0f, -30.0f, 0.5f, 10.9f, -5.5f, 40.0f, 50.0f, 1.5f, 2.0f};
    for (u32 i = 0; i < 9; ++i) put(kParams + 0x4C + 4 * i, p[i]);
    rt::write16(c, kParams + 0x70, 2);
    rt::write16(c, kParams + 0x72, 0);
    rt::write16(c, kParams + 0x74, 3);
    rt::write16(c, kParams + 0x76, 4);
    put(kParams + 0x78, 0.5f);
    for (u32 i = 0; i < 10; ++i) {
      rt::write16(c, kParams + 0x7C + 4 * i, i < 2 ? u16(3 + i) : 0xFFFF);
      rt::write16(c, kParams + 0x7E + 4 * i, 5);
    }
    for (u32 i = 0; i < 7; ++i) rt::write32(c, 0x803E4048 + 4 * i, (i << 16) | (i + 1));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void run(const Case& k) {
    rt::Cpu& c = cpu();
    rt::write8(c, kGround + 0xC4, k.state);
    rt::write8(c, kGround + 0xC5, k.side_byte);
    rt::write16(c, kGround + 0xC6, k.timer);
    // Differs from the kEffect answer 0x80C10000, so the old word and a newly returned one can be
    // told apart.
    rt::write32(c, kGround + 0xC8, 0x80C00000);
    put(joint(2) + 0x3C, k.height);
    put(kGround + 0xCC, k.stored);
    for (u32 n = 0; n < 40; ++n) {
      // Joint 3 alone starts with 0x40 set in this word, and rewriting all 40 joints undoes what
      // the last case did to it.
      rt::write32(c, joint(n) + 0x14, n == 3 ? 0x40 : 0);
      put(joint(n) + 0x38, 1.0f + n);
    }
    lk::set_answer(c, kFlag, k.flag);
    lk::set_answer(c, kEnded, k.ended);
    lk::set_answer(c, kEffect, 0x80C10000);
    lk::set_answer(c, kAllowed, 1);
    rt::write32(c, kMissing, k.missing);
    rt::write32(c, kDrawCursor, 0);
    // After the case's own draws come i % 3 by position: {3} gives 3, 1, 2, 0, 1 and so on.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kDraws + 4 * i, i < k.draws.size() ? k.draws[i] : i % 3);
    put(kRandfAnswer, -100.0f);
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  }
};

TEST_F(OlvastraSurfacingLockstep, StatesSidesAndHeights) {
  std::vector<Case> cases;
  // Read as signed halfwords these are 0, 5, -1 and -32768, so the timer is tried at zero and on
  // both sides of it.
  for (const u16 timer : {u16(0), u16(5), u16(0xFFFF), u16(0x8000)})
    for (const u32 flag : {0u, 1u})
      cases.push_back({"surfaced, timer " + std::to_string(timer) + " flag " + std::to_string(flag),
                       0,
                       0x01,
                       timer,
                       flag,
                       0,
                       ~0u,
                       {},
                       8.0f,
                       8.0f});
  // One below, at and one above 90, then 32767, the last value before a signed halfword turns
  // negative.
  for (const u16 timer : {u16(89), u16(90), u16(91), u16(0x7FFF)})
    for (const u32 ended : {0u, 1u})
      cases.push_back({"diving, timer " + std::to_string(timer) + " ended " + std::to_string(ended),
                       1,
                       0x01,
                       timer,
                       0,
                       ended,
                       ~0u,
                       {4},
                       8.0f,
                       8.0f});
  // 59, 89, 119 and 149 each become a multiple of 30 when one is added, and 58 and 150 lie just
  // outside them. Joints 34 and 38 are taken away in turn.
  for (const u16 timer : {u16(58), u16(59), u16(89), u16(119), u16(149), u16(150), u16(0x7FFF)})
    for (const u32 ended : {0u, 1u})
      for (const u32 missing : {~0u, 34u, 38u})
        cases.push_back({"surfacing, timer " + std::to_string(timer) + " ended " + std::to_string(ended) + " missing " +
                             std::to_string(missing),
                         2,
                         0x07,
                         timer,
                         0,
                         ended,
                         missing,
                         {3},
                         8.0f,
                         8.0f});
  // The stored byte has its low bit set as well: side 0x06 goes in as 0x07 while the case name
  // prints 6.
  for (const u8 side : {u8(0x00), u8(0x02), u8(0x06)})
    for (const u16 timer : {u16(0), u16(0xFFFF)})
      cases.push_back({"under water, side byte " + std::to_string(side) + " timer " + std::to_string(timer),
                       3,
                       u8(side | 1),
                       timer,
                       0,
                       0,
                       ~0u,
                       {0, 4, 7, 1},
                       8.0f,
                       8.0f});
  // State 9 is none of 0 to 3, which keeps these cases apart from the four states' own steps. The
  // height of 3.0 also differs from the stored 8.0.
  for (const u8 side : {u8(0x00), u8(0x02), u8(0x06), u8(0x04), u8(0x08)})
    cases.push_back({"turn, side byte " + std::to_string(side), 9, side, 0, 0, 0, ~0u, {}, 3.0f, 8.0f});
  cases.push_back({"height kept", 9, 0x01, 0, 0, 0, ~0u, {}, 6.0f, 6.0f});
  cases.push_back({"under water to side 2", 3, 0x07, 0xFFFF, 0, 0, ~0u, {0}, 8.0f, 8.0f});
  // The low bit of the side byte is clear here, whereas the other surfacing cases use 0x07.
  cases.push_back({"drop attempt", 2, 0x06, 10, 0, 0, ~0u, {1}, 8.0f, 8.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace stage_olvastra_surfacing_lockstep_test
}  // namespace korv::game::stage_olvastra_surfacing_lockstep_test
