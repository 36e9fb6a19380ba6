// The developer trophy list's per-frame proc in lockstep against guest code
// written from its steps, in both floating-point modes: sticks inside and
// past the dead zone and the thresholds on any port (NaNs, infinities and
// negative zeros among them), the input delay, leaving (also over a commit),
// committing with numbers of every sign and with start or a, raising and
// lowering by stick, held y or x and pressed left or right (at the total, at
// 0 and at the ends of a halfword), row moves clamped at both ends, and the
// redraw. The stand-ins spoil the volatile registers and log their
// arguments in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_dev_list_reader_lockstep();

namespace korv::game::ty_toy_dev_list_reader_lockstep {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kProc = 0x80310B48, kPads = 0x804C20BC;
constexpr u32 kLog = 0x80B40000, kList = 0x80B41000, kGObj = 0x80B42000, kTotals = 0x80B43000;

// Overwrites f0 to f13, r0 and r4 to r12, which the PowerPC calling convention lets a callee
// destroy. r3 is left out because it carries results: logged() returns it as it came, and total()
// sets it afterwards.
void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  c.regs.gpr[0] = 0xBAD00000;
  for (u32 n = 4; n <= 12; ++n) c.regs.gpr[n] = 0xBAD00000 + n;
}
// The first word at kLog counts calls, and 16-byte records follow from kLog + 16. A record holds
// the mark and at most three arguments from r3 on; a fourth would run into the next record. After
// 256 calls the records wrap while the count goes on.
void log_call(rt::Cpu& c, u32 mark, u32 ints) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  const u32 at = kLog + 16 + 16 * (n & 255);
  rt::write32(c, at, mark);
  for (u32 k = 0; k < ints; ++k) rt::write32(c, at + 4 + 4 * k, c.regs.gpr[3 + k]);
}
template <u32 Mark, u32 Ints>
void logged(rt::Cpu& c) {
  // Logging has to come before spoiling, or the second and third arguments would be recorded as
  // 0xBAD00004 and 0xBAD00005.
  log_call(c, Mark, Ints);
  spoil(c);
}
// The category's total from a table in guest memory.
void total(rt::Cpu& c) {
  // Logged before r3 is replaced, so the record holds the category asked for and not its total.
  log_call(c, 0x80304B94, 1);
  const u32 n = rt::read32(c, kTotals + 4 * (c.regs.gpr[3] & 15));
  spoil(c);
  c.regs.gpr[3] = n;
}

struct Case {
  std::string what;
  u32 pressed[4] = {};
  u32 held[4] = {};
  f32 x[4] = {}, y[4] = {};
  u8 row = 4, delay = 0;
  // One number per row, 0 to 8. A case may give fewer, and the rest are written as 0.
  std::vector<i16> numbers = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

TEST(TyToyDevListReaderLockstep, FramesInBothFpModes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_dev_list_reader_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x801677E8, logged<0x801677E8, 1>, rk::none);
  bench.register_port(0x80024030, logged<0x80024030, 1>, rk::none);
  bench.register_port(0x80390228, logged<0x80390228, 1>, rk::none);
  bench.register_port(0x80311960, logged<0x80311960, 0>, rk::none);
  bench.register_port(0x80305918, logged<0x80305918, 3>, rk::none);
  bench.register_port(0x803053C4, logged<0x803053C4, 3>, rk::none);
  bench.register_port(0x80302AE0, logged<0x80302AE0, 1>, rk::none);
  bench.register_port(0x80302B00, logged<0x80302B00, 1>, rk::none);
  bench.register_port(0x80310324, logged<0x80310324, 0>, rk::none);
  bench.register_port(0x80304B94, total, rk::r3);
  bench.register_port(0x80302BB0, logged<0x80302BB0, 1>, rk::none);
  bench.register_port(0x80302A3C, logged<0x80302A3C, 3>, rk::none);
  bench.register_port(0x803109A0, logged<0x803109A0, 3>, rk::none);
  rt::Cpu& c = bench.cpu();
  // rest, dead zone, the two steps, the thresholds, the conversion bias.
  const std::pair<u32, f32> constants[] = {{0x804DDCD8, 0.0f},  {0x804DDCDC, 0.25f}, {0x804DDCE0, -1.5f},
                                           {0x804DDDF4, 1.75f}, {0x804DDE04, -0.7f}, {0x804DDE08, 0.7f}};
  for (const auto& [a, v] : constants) rt::write32(c, a, std::bit_cast<u32>(v));
  // The two words form the double 2^52 + 2^31, which PowerPC code subtracts when it turns a signed
  // word into a floating-point value.
  rt::write32(c, 0x804DDCD0, 0x43300000);
  rt::write32(c, 0x804DDCD4, 0x80000000);
  // The cases pick rows to fit these: row 4 starts at its total of 4, row 0 at 5 below 12, and row
  // 6 at -1 with a negative total.
  const i32 totals[9] = {12, 5, 3, 0x7FFF, 4, 0, -1, 9, 2};
  for (u32 k = 0; k < 9; ++k) rt::write32(c, kTotals + 4 * k, u32(totals[k]));

  const f32 nan = std::nanf(""), inf = INFINITY;
  std::vector<Case> cases;
  const auto add = [&](Case k) { cases.push_back(std::move(k)); };
  add({.what = "no input"});
  // Several values sit exactly on the limit of 0.25, so a comparison that takes the limit itself
  // as movement would differ here.
  add({.what = "sticks inside the dead zone", .x = {0.25f, -0.25f, 0.1f, -0.0f}, .y = {-0.25f, 0.2f, 0.25f, 0.0f}});
  add({.what = "delay counts down", .x = {0.9f}, .delay = 3});
  add({.what = "delay cleared by a stick at rest", .pressed = {0x200}, .delay = 200});
  add({.what = "b on port 2 leaves", .pressed = {0, 0, 0x200, 0x100}});
  add({.what = "b and a on port 0: leave", .pressed = {0x300}});
  // Positive, negative and zero numbers are mixed, with i16(0x8001) being -32767, so the sign of
  // the halfword decides what counts as asked for.
  add({.what = "a on port 1 commits at random",
       .pressed = {0, 0x100},
       .numbers = {3, 0, 0, -2, 0, i16(0x8001), 1, 0, 0x7FFF}});
  add({.what = "start on port 3 commits in order", .pressed = {0, 0, 0, 0x1000}, .numbers = {0, 1, 2, 0, 0, 0, 0, 0, 7}});
  add({.what = "commit with all numbers 0", .pressed = {0x1100}});
  add({.what = "y held raises at the total", .held = {0, 0x800}, .row = 4, .numbers = {0, 0, 0, 0, 4, 0, 0, 0, 0}});
  add({.what = "y held raises below the total", .held = {0x800}, .row = 0, .numbers = {5}});
  add({.what = "left pressed raises past a negative total", .pressed = {0, 0, 0x1}, .row = 6, .numbers = {0, 0, 0, 0, 0, 0, -1}});
  add({.what = "raise at the halfword's top", .held = {0x800}, .row = 3, .numbers = {0, 0, 0, 0x7FFF}});
  add({.what = "x held lowers 0 to 0", .held = {0, 0, 0, 0x400}, .row = 2});
  add({.what = "right pressed lowers", .pressed = {0x2}, .row = 8, .numbers = {0, 0, 0, 0, 0, 0, 0, 0, 2}});
  add({.what = "lower at the halfword's bottom", .held = {0x400}, .row = 1, .numbers = {0, i16(0x8000)}});
  add({.what = "y and x held: up and back down", .held = {0xC00}, .row = 7, .numbers = {0, 0, 0, 0, 0, 0, 0, 3}});
  add({.what = "a held is no commit, other bits on an earlier port", .pressed = {0x4000}, .held = {0x100}});
  add({.what = "stick x past high raises", .x = {0, 0, 0.71f}, .row = 0, .numbers = {1}});
  add({.what = "stick x past low lowers", .x = {-0.8f}, .row = 5, .numbers = {0, 0, 0, 0, 0, 3}});
  add({.what = "x and y past their thresholds: x wins", .x = {0.9f}, .y = {0.9f}, .row = 2});
  add({.what = "stick y past low: the row from 4 down", .y = {0, -0.75f}, .row = 4});
  add({.what = "stick y past low at row 0", .y = {-1.0f}, .row = 0});
  add({.what = "stick y past high: the row up", .y = {0, 0, 0, 0.99f}, .row = 6});
  add({.what = "stick y past high at row 8", .y = {inf}, .row = 8});
  // Row 200 is past the last row and would be -56 if the byte were read as signed, so the two
  // readings part in the clamp.
  add({.what = "a row beyond 8 pushed down", .y = {-inf}, .row = 200});
  // 0.6 is outside the dead zone of 0.25 but short of the 0.7 threshold, so it is neither at rest
  // nor a step.
  add({.what = "stick y inside the thresholds: no step, no delay", .y = {0.6f}, .delay = 0});
  add({.what = "NaN sticks", .x = {nan, nan, nan, nan}, .y = {nan, -nan, nan, nan}});
  add({.what = "a NaN x on port 0, past high on port 1", .x = {nan, 0.9f}, .y = {-nan, -0.9f}});
  // These are the same floats as the stored thresholds, so the comparison is between equal values
  // and tells "past" from "at or past".
  add({.what = "thresholds exactly", .x = {0.7f}, .y = {-0.7f}});
  add({.what = "held words on several ports, stick at rest", .pressed = {0, 0x8000, 0x2}, .held = {0, 0, 0x400, 0x800}});

  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D6E5C, kList);
    rt::write32(c, 0x804D6E98, 0x80B44000);
    rt::write32(c, kList, kGObj);
    rt::write8(c, kList + 4, k.row);
    rt::write8(c, kList + 5, k.delay);
    // The list holds the object pointer at 0, the row at 4, the delay at 5 and nine halfwords from
    // 6. All nine are written, or a short case would inherit numbers from the one before.
    for (u32 r = 0; r < 9; ++r) rt::write16(c, kList + 6 + 2 * r, u16(r < k.numbers.size() ? k.numbers[r] : 0));
    rt::write8(c, 0x804A2850, 0);
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(c, kPads + 68 * p, k.held[p]);
      rt::write32(c, kPads + 68 * p + 8, k.pressed[p]);
      rt::write32(c, kPads + 68 * p + 32, std::bit_cast<u32>(k.x[p]));
      rt::write32(c, kPads + 68 * p + 36, std::bit_cast<u32>(k.y[p]));
    }
    // f30, f31 and r26 to r31 belong to the caller and must survive the proc. The two halves of
    // each float register differ, so losing only the second half would show as well.
    c.regs.fpr[30] = {-5.5, 6.5};
    c.regs.fpr[31] = {7.5, -8.5};
    for (u32 n = 26; n <= 31; ++n) c.regs.gpr[n] = 0x31000000 + n;
    testing::expect_clean_check(bench, checked, k.what, kProc, {kGObj});
  });
  // Twice the number of cases, since each one runs in both floating-point modes.
  EXPECT_EQ(checked[kProc], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_dev_list_reader_lockstep
