// The stage-clear tally's list texts and bonus-total counter in lockstep
// against guest code written from their steps, in both floating-point
// modes: the language's text data, the seven rows' heights through the
// signed conversion and the fused multiply-add, the total line, and the
// counter's carried, component and total phases with the negative total's
// short format, scaled by the parent's scale.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_clear_tally_total_lockstep();

namespace korv::game::gm_clear_tally_total_lockstep {
namespace {

constexpr u32 kListTexts = 0x8017F2A4, kTotalCounter = 0x8017FBA4;
constexpr u32 kD = 0x80472D28;
constexpr u32 kNextText = 0x80A00000, kLanguage = 0x80A00004, kFlags = 0x80A00008, kVector = 0x80A0000C;
constexpr u32 kJoint = 0x80A01000, kParent = 0x80A01100;

// Hands out the counter's current value and moves it on by 0x100, so texts made through either of
// the two ports that use this never share an address.
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kNextText);
  rt::write32(c, kNextText, t + 0x100);
  c.regs.gpr[3] = t;
}
void canvas(rt::Cpu& c) { c.regs.gpr[3] = 0x80A30000; }
void language(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kLanguage); }
// Takes bits 8 to 10 of the next text's address, so the answer follows the number of texts made: 0
// at 0x80A10000, 1 at 0x80A10100, and 0 again after eight texts.
void line(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kNextText) >> 8 & 7; }
void flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFlags); }
// Copies raw words to the address in r5, so a negative zero or a denormal such as 1e-40 arrives
// with its bits unchanged.
void position(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kVector + 4 * i));
}
void nothing(rt::Cpu&) {}

struct ClearTallyTotalLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClearTallyTotalLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_clear_tally_total_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    bench.register_port(0x803A611C, canvas, rk::r3);
    bench.register_port(0x8000AE90, language, rk::r3);
    bench.register_port(0x803A62A0, nothing, rk::none);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    bench.register_port(0x803A6B98, line, rk::r3);
    bench.register_port(0x80371CE8, flags, rk::r3);
    bench.register_port(0x803A5CC4, nothing, rk::none);
    bench.register_port(0x803A7548, nothing, rk::none);
    bench.register_port(0x80388220, nothing, rk::none);
    bench.register_port(0x8000B1CC, position, rk::none);
    set(kNextText, 0x80A10000);
  }
  // The mode is set outside the fixture's own members, so it has to be put back or later tests in
  // the process could inherit it.
  ~ClearTallyTotalLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
};

TEST_P(ClearTallyTotalLockstep, ListTexts) {
  struct Case {
    const char* what;
    u32 language;
    f64 x, y;
  } cases[] = {
      {"the entry's place, US", 1, 264.0, 211.0},
      {"another language", 0, 264.0, 211.0},
      {"fractions", 0x100, ppc::to_single(0.3), ppc::to_single(-1e-3)},
      {"large values", 0, 3e38, -3e38},
  };
  for (const Case& c : cases) {
    set(kLanguage, c.language);
    // The case's floats go straight into the registers, both halves of each pair alike, because
    // the argument list of the check carries integers only.
    cpu().regs.fpr[1] = {c.x, c.x};
    cpu().regs.fpr[2] = {c.y, c.y};
    testing::expect_clean_check(bench, checked, c.what, kListTexts, {kD + 0x84});
  }
}

// The words at 0xD0 and 0xDC are chosen so that their sum overflows a signed word: 0x7FFFFFFF + 5
// gives 0x80000004. Of the parent's two scales, 1.75 is exact in single precision and 0.3 is not,
// so rounding in a product has a chance to show.
TEST_P(ClearTallyTotalLockstep, TotalCounter) {
  set(kD + 0x08, kJoint);
  set(kJoint + 0x0C, kParent);
  set(kParent + 0x2C, std::bit_cast<u32>(1.75f));
  set(kParent + 0x30, std::bit_cast<u32>(0.3f));
  set(kD + 0xCC, 0x80000000);
  set(kD + 0xD0, 0x7FFFFFFF);
  set(kD + 0xDC, 5);
  // The frame counts sit on both sides of each phase change: 10 and 11 between the carried score
  // and the components, 30 and 31 between the components and the total. Both hidden cases have bit
  // 0x10 set in their flags, and the last case sets bit 0 alone.
  struct Case {
    const char* what;
    u32 flags, text, total, shown, frames;
    f32 x, y, z;
  } cases[] = {
      {"hidden, with a text", 0x10, 0x80A20000, 77, 1, 3, 1.0f, 2.0f, 3.0f},
      {"hidden, no text", 0x30, 0, 0, 1, 3, 1.0f, 2.0f, 3.0f},
      {"the carried score, the total changed", 0, 0x80A20000, 77, 1, 0, 1.5f, 0.1f, -2.0f},
      {"the last frame of the carried score", 0, 0, 77, 77, 10, 0.0f, -0.0f, 1e-40f},
      {"the two components, wrapping", 0, 0x80A20000, 77, 77, 11, 3.0f, 4.0f, 5.0f},
      {"the last component frame", 0, 0x80A20000, 77, 77, 30, 3.0f, 4.0f, 5.0f},
      {"the total", 0, 0x80A20000, 77, 77, 31, -1e30f, 1e30f, 8.0f},
      {"a negative total", 0, 0x80A20000, 0xFFFFFF00, 0xFFFFFF00, 40, 6.0f, 7.0f, 8.0f},
      {"a negative total, changed", 1, 0x80A20000, 0x80000000, 0, 0x7FFFFFFE, 6.0f, 7.0f, 8.0f},
  };
  for (const Case& c : cases) {
    set(kFlags, c.flags);
    set(kD + 0x7C, c.text);
    set(kD + 0xF0, c.total);
    set(kD + 0xF4, c.shown);
    set(kD + 0xF8, c.frames);
    set(kVector, std::bit_cast<u32>(c.x));
    set(kVector + 4, std::bit_cast<u32>(c.y));
    set(kVector + 8, std::bit_cast<u32>(c.z));
    testing::expect_clean_check(bench, checked, c.what, kTotalCounter, {kD});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ClearTallyTotalLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_clear_tally_total_lockstep
