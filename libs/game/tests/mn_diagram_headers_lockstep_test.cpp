// The records grid's name headers and the popup's fighter icon in lockstep
// against guest code written from their steps, in both floating-point
// modes: the texts' scale and place, each line's offset in the text's units,
// views that start on an empty position or run past the last name, and the
// icon's frames for any flag and a signed fighter id.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the name headers and the icon routine by handing cases to expect_clean_check in both
// floating-point modes. The fixture loads the guest code, registers small host functions for the
// callees, and plants the constants and the order table. A test then writes its inputs into guest
// memory, fills the saved registers and starts the check. The callees keep their state in guest
// memory, not in C++ variables, so their results depend on nothing outside that memory and the
// registers.
const korv::testing::GuestCode& guest_code_mn_diagram_headers_lockstep();

namespace korv::game::mn_diagram_headers_lockstep_test {
namespace {

constexpr u32 kNameHeaders = 0x802427B4, kIcon = 0x80242B38;
constexpr u32 kFlags = 0x80A00000;  // +slot: a saved name; +0x100: texts made
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kTexts = 0x805C0000;
constexpr u32 kNames = 0x80510000;
u32 joint(u32 i) { return kJoints + 0x80 * i; }

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void name_text(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  c.regs.gpr[3] = n < 120 && rt::read8(c, kFlags + n) ? kNames + 0x1A4 * n + 0x198 : 0;
}
void name_count(rt::Cpu& c) {
  u32 n = 0;
  for (u32 i = 0; i < 120; ++i) n += rt::read8(c, kFlags + i) != 0;
  c.regs.gpr[3] = n;
}
// The counter at kFlags + 0x100 makes the first text kTexts and the second kTexts + 0x100. It has
// to be 0 again for a case to start from the same addresses.
void new_text(rt::Cpu& c) {
  const u32 n = rt::read32(c, kFlags + 0x100);
  rt::write32(c, kFlags + 0x100, n + 1);
  c.regs.gpr[3] = kTexts + 0x100 * n;
}
void load_joint(rt::Cpu& c) { c.regs.gpr[3] += 0x100000; }
void find_joint(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x40000); }

struct HeadersLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HeadersLockstep() {
    bench.load(guest_code_mn_diagram_headers_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x8023754C, name_text, rk::r3);
    bench.register_port(0x80237594, name_count, rk::r3);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x80011E24, find_joint, rk::none);
    for (const u32 a : {0x803A6B98u, 0x80388220u, 0x8036FB5Cu, 0x8036F8BCu, 0x80370928u})
      bench.register_port(a, nothing, rk::none);
    const u32 base = 0x804DF9E0;
    rt::write64(cpu(), base - 512, 0x4330000000000000ull);
    rt::write64(cpu(), base - 504, 0x4330000080000000ull);
    rt::write32(cpu(), base - 496, 0x3CA3D70A);  // 0.02
    rt::write32(cpu(), base - 492, 0x3CF5C28F);  // 0.03
    rt::write32(cpu(), base - 488, 0xBF000000);  // -0.5
    rt::write32(cpu(), base - 484, 0xBFA66666);  // -1.3
    rt::write32(cpu(), base - 480, 0);
    rt::write32(cpu(), base - 476, 0x3F800000);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) rt::write32(cpu(), kData + 8 + 4 * i, joint(i));
    // 37 and 120 share no factor, so the table holds each name once. It begins 11, 48, 85, 2, so
    // the names saved by the four-name cases fill positions 0 to 3.
    for (u32 i = 0; i < 120; ++i) rt::write8(cpu(), 0x804A076C + i, u8((i * 37 + 11) % 120));
    for (u32 w = 0; w < 4; ++w) rt::write32(cpu(), 0x804A0804 + 4 * w, 0x80710000 + 0x10 * w);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The PowerPC convention requires r14 to r31 and f14 to f31 to come back unchanged. Distinct
  // values, such as 0x0E0E0E0E in r14, make a register that is not restored show.
  void saved() {
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {f64(r) + 0.5, f64(r) + 0.5};
  }
};

TEST_F(HeadersLockstep, NameTexts) {
  struct Case {
    const char* what;
    // rs and cs are the routine's second and third arguments. In the twelve-name case, positions
    // 100 and 110 hold names 111 and 1, neither of them saved, so both walks begin on an empty
    // position.
    std::vector<u32> slots;
    u32 rs, cs;
    bool odd;
  } cases[] = {
      {"four names", {11, 48, 85, 2}, 0, 0, false},
      {"a view at an empty position", {11, 48, 85, 2}, 2, 3, false},
      {"twelve names near the end", {0, 5, 9, 11, 30, 31, 48, 60, 61, 77, 90, 101}, 100, 110, false},
      {"no names", {}, 0, 0, false},
      {"NaN and infinite translations", {11, 48, 85, 2}, 0, 0, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // 0x104 bytes cover the 120 flags and the text counter, so nothing is left over from the case
    // before.
    for (u32 i = 0; i < 0x104; ++i) rt::write8(cpu(), kFlags + i, 0);
    for (const u32 n : c.slots) rt::write8(cpu(), kFlags + n, 1);
    const u32 xs[4] = {0x3F8CCCCD, 0x40966666, 0xC06CCCCD, 0x3E99999A};  // 1.1, 4.7, -3.7, 0.3
    rt::write32(cpu(), joint(7) + 0x38, xs[0]);
    rt::write32(cpu(), joint(8) + 0x38, c.odd ? 0x7FC00001 : xs[1]);
    rt::write32(cpu(), joint(7) + 0x3C, xs[3]);
    rt::write32(cpu(), joint(7) + 0x40, 0xC0C80000);
    rt::write32(cpu(), joint(9) + 0x38, xs[2]);
    // The odd case puts minus infinity here, which feeds both the row text's place and the row
    // step; the NaN above goes into the column step.
    rt::write32(cpu(), joint(9) + 0x3C, c.odd ? 0xFF800000 : 0x40133333);
    rt::write32(cpu(), joint(9) + 0x40, 0x40F00000);
    rt::write32(cpu(), joint(10) + 0x3C, 0x3EB33333);
    saved();
    testing::expect_clean_check(bench, checked, c.what, kNameHeaders, {kGObj, c.rs, c.cs});
  });
}

TEST_F(HeadersLockstep, IconFrames) {
  struct Case {
    const char* what;
    u32 id, flag;
  } cases[] = {{"headers' frame", 7, 0}, {"popup's frame", 7, 1}, {"a high flag", 24, 0x80000000u},
               {"a negative id", 0xFFFFFFFFu, 0x100}, {"the sentinel", 25, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    saved();
    testing::expect_clean_check(bench, checked, c.what, kIcon, {c.id, c.flag});
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_headers_lockstep_test
