// The controller unit and the single-player mode test in lockstep against
// guest code written from their steps: the 64-bit any-of and all-of rules
// with masks in both words, the repeat rule's signed compares at and around
// its thresholds, the per-frame evaluation over random frames, the timers'
// setter, the template reset and the readers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

// Drives the controller routines with directed and seeded random inputs, one guest function at a
// time. Each test writes pads, records or settings into guest memory, then passes a function
// address and its argument registers to check(). The tests state no expected value of their own:
// agreement between the two sides is the verdict. Guest memory carries over from one call to the
// next, which lets one frame's timers and held buttons act on the following frame.
const korv::testing::GuestCode& guest_code_gm_shell_controller();

namespace korv::game::gm_shell_controller_lockstep {
namespace {

constexpr u32 kMap = 0x80479C30, kPads = 0x804C20BC, kTemplate = 0x803DA788;

struct ControllerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  std::mt19937 random{0x1A36};
  ControllerLockstep() {
    bench.load(guest_code_gm_shell_controller());
    bench.register_unit("vantor/gm/gm_1A36");
    bench.register_unit("vantor/gm/gm_1A3F");
    for (u32 i = 0; i < 256; ++i) rt::write8(cpu(), kTemplate + i, u8(random()));
    settings(3, 1, 5, 0, 9, 2);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The settings go into the template as well as the live map, so they hold both before and after
  // a reset copies one over the other. The word at +0xF0 is the repeat routine that the evaluation
  // calls through a pointer; only the map's copy is set here.
  void settings(u16 delay, u8 first, u16 threshold, u8 second, u16 cap, u8 third) {
    for (const u32 base : {kTemplate, kMap}) {
      rt::write16(cpu(), base + 0xF4, delay);
      rt::write8(cpu(), base + 0xF6, first);
      rt::write16(cpu(), base + 0xF8, threshold);
      rt::write8(cpu(), base + 0xFA, second);
      rt::write16(cpu(), base + 0xFC, cap);
      rt::write8(cpu(), base + 0xFE, third);
    }
    rt::write32(cpu(), kMap + 0xF0, 0x801A396C);
  }
  u32 buttons() {
    static const u32 kBits[] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x100, 0x200, 0x1000, 0x10000, 0x20000, 0x40000, 0x80000};
    u32 b = 0;
    for (const u32 bit : kBits)
      if (random() % 3 == 0) b |= bit;
    return b | (random() % 8 == 0 ? 0x80000000u : 0);
  }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST_F(ControllerLockstep, RulesOverBothWords) {
  const std::pair<u64, u64> rules[] = {{0x1100, 1ull << 32},      {0x200, 2ull << 32},     {0x1060, 4ull << 32},
                                       {0x1160, 8ull << 32},      {0x10008, 16ull << 32},  {0x0000000300000001ull, 0x80},
                                       {0xFFFFFFFFFFFFFFFFull, 1}, {0, 0xFFFF000000000000ull}};
  // Ports cycle by 5 and rules by 8, so 40 cases cover each pairing once. Rules 0 and 4 get fully
  // random words and the others button patterns, because n % 4 is 0 just for those two.
  for (u32 n = 0; n < 200; ++n) {
    const u32 port = n % 5;
    for (u32 off = 0; off < 0x20; off += 4) rt::write32(cpu(), kMap + 48 * port + off, n % 4 == 0 ? random() : buttons());
    const auto& [match, added] = rules[n % 8];
    for (const u32 fn : {0x801A3714u, 0x801A3820u})
      check(fmt::format("rule {:#x} port {} case {}", fn, port, n), fn,
            {port, 0x77, u32(match >> 32), u32(match), u32(added >> 32), u32(added)});
  }
}

TEST_F(ControllerLockstep, RepeatRuleAroundItsThresholds) {
  for (u32 n = 0; n < 300; ++n) {
    const u32 port = n % 4, r = kMap + 48 * port;
    const bool edge = n % 3 == 0;
    // Cases divisible by 3 aim at the press or release branch: odd ones through the pressed mask,
    // even ones through the released mask. The high word of the latter is 2 * n, 12 for case 6, so
    // a test of the low word alone would miss it.
    rt::write64(cpu(), r + 8, edge && n % 2 ? u64(buttons()) : 0);
    rt::write64(cpu(), r + 24, edge && !(n % 2) ? u64(buttons()) | (u64(n) << 33) : 0);
    rt::write64(cpu(), r + 0, u64(buttons()) << (n % 5 == 0 ? 32 : 0));
    rt::write32(cpu(), r + 40, n % 7 == 0 ? 0 : random() % 4);
    const i32 holds[] = {-1, 0, 4, 5, 8, 9, 10, i32(0x80000000), 0x7FFFFFFF, i32(random() % 12)};
    rt::write32(cpu(), r + 44, u32(holds[n % 10]));
    if (n % 50 == 0) settings(u16(random() % 6), u8(random() % 3), u16(random() % 8), u8(random() % 3), u16(random() % 12), u8(random() % 4));
    // Read as signed, 0x8000 would put the threshold at -32768 instead of 32768. These values tell
    // zero extension from sign extension until case 150 redraws them.
    if (n == 100) settings(0xFFFF, 0xFF, 0x8000, 0x80, 0xFFFF, 0xFE);
    check(fmt::format("repeat case {}", n), 0x801A396C, {port});
  }
}

TEST_F(ControllerLockstep, EvaluationOverFrames) {
  bench.cpu().regs.gpr[3] = 0;
  check("reset", 0x801A3E88, {});
  for (u32 frame = 0; frame < 120; ++frame) {
    for (u32 p = 0; p < 4; ++p) {
      const u32 s = kPads + 68 * p;
      const u32 before = rt::read32(cpu(), s);
      const u32 held = random() % 4 == 0 ? buttons() : before;
      rt::write32(cpu(), s, held);
      // The edges come from last frame's held word, still in guest memory; an unchanged word gives
      // no edges and lets the repeat timer run.
      rt::write32(cpu(), s + 8, held & ~before);
      rt::write32(cpu(), s + 12, random() % 5 == 0 ? held : 0);
      rt::write32(cpu(), s + 16, before & ~held);
    }
    check(fmt::format("frame {}", frame), 0x801A3A74, {});
    if (frame % 10 == 0) check("timers of all", 0x801A36E0, {4, frame});
    if (frame % 10 == 5) check("timers of one", 0x801A36E0, {frame % 4, 0xFFFFFFFF});
    for (const u32 fn : {0x801A3680u, 0x801A36A0u, 0x801A36C0u}) check("reader", fn, {frame % 5});
  }
}

TEST_F(ControllerLockstep, SinglePlayerModes) {
  // Every third id has bits set above its low byte (id 3 becomes 0xABCD03), so the two sides must
  // agree on how much of r3 counts.
  for (u32 id = 0; id < 300; ++id) check(fmt::format("mode {}", id), 0x801A4340, {id | (id % 3 == 0 ? 0xABCD00u : 0)});
}

}  // namespace
}  // namespace korv::game::gm_shell_controller_lockstep
