// The glyph-variant pop-up's text in lockstep with guest code written from
// its steps, in both floating-point modes: the table each variant comes from
// by key, set and row, the column and row pitches as single subtracts, each
// place a single multiply and a single divide by the scale read back (with
// the scale and the column offset left in f3 and f4 at the call), the
// selected cell's colour, and narrow arguments above a byte.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_name_entry_popup_text_lockstep();

namespace korv::game::mn_name_entry_popup_text_lockstep {
namespace {

constexpr u32 kPopupText = 0x8023D130;
constexpr u32 kRecord = 0x80950000, kA = 0x80960000, kB = 0x80960100, kC = 0x80960200;
constexpr u32 kNewText = 0x80970100;
constexpr u32 kGlyphs = 0x803EDCE4;
constexpr u32 kConfirm = 0x804A04F4;
constexpr u32 kPoint = 0x80980000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void log_entry(rt::Cpu& c, u32 tag, std::vector<u32> words) {
  const u32 n = rt::read32(c, testing::kStandInLog);
  rt::write32(c, testing::kStandInLog, n + 1);
  const u32 at = testing::kStandInLog + 8 + 32 * n;
  rt::write32(c, at, tag);
  for (u32 k = 0; k < words.size() && k < 7; ++k) rt::write32(c, at + 4 + 4 * k, words[k]);
}
u32 hi(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0) >> 32); }
u32 lo(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0)); }
void create_text(rt::Cpu& c) {
  log_entry(c, 2, {c.regs.gpr[3], c.regs.gpr[4]});
  c.regs.gpr[3] = kNewText;
}
// Where the point lies in the frame is the function's own choice.
void world_point(rt::Cpu& c) {
  log_entry(c, 3, {c.regs.gpr[3], c.regs.gpr[4]});
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoint + 4 * k));
}
void add_sub_text(rt::Cpu& c) {
  log_entry(c, 4, {c.regs.gpr[3], c.regs.gpr[4], hi(c, 1), lo(c, 1), hi(c, 2), lo(c, 2), (c.regs.cr >> 25) & 1});
  log_entry(c, 5, {hi(c, 3), lo(c, 3), hi(c, 4), lo(c, 4)});
}
void colour(rt::Cpu& c) { log_entry(c, 6, {c.regs.gpr[3], c.regs.gpr[4], rt::read32(c, c.regs.gpr[5])}); }
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_popup_text_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    b.register_port(0x803A6754, create_text, rt::return_kind::r3);
    b.register_port(0x8000B1CC, world_point, none);
    b.register_port(0x803A6B98, add_sub_text, rt::return_kind::r3);
    b.register_port(0x803A74F0, colour, none);
    b.register_port(0x80388220, nothing, none);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kRecord + 0x14, kA);
    rt::write32(c, kRecord + 0x18, kB);
    rt::write32(c, kRecord + 0x1C, kC);
    rt::write8(c, 0x804D6BB4, 0x4A);
    rt::write32(c, 0x804D4F6C, 0x10203040);
    rt::write32(c, 0x804D4F70, 0x11223344);
    rt::write32(c, 0x804D4F74, 0x55667788);
    rt::write64(c, 0x804DBF58, 0x4330000080000000ull);
    // The guest code's own copies of the two fixed scales.
    rt::write32(c, 0x804DFF04, 0x3CF5C28F);
    rt::write32(c, 0x804DFF08, 0x3D23D70A);
    // Every word of both tables a distinct string address.
    for (u32 w = 0; w < 400; ++w) rt::write32(c, kGlyphs + 4 * w, 0x81000000 + w);
    put(c, kPoint, 1.5f);
    put(c, kPoint + 4, 2.25f);
    put(c, kPoint + 8, -3.0f);
  }
};

const f32 kNaN = std::bit_cast<f32>(0x7FC12345u), kInf = std::numeric_limits<f32>::infinity();

struct Case {
  const char* what;
  u32 count, set, key, confirm;
  f32 ax, bx, ay, cy;
};

TEST(MnNameEntryPopupTextLockstep, VariantsPlacedOverTheCells) {
  const Case cases[] = {
      {"four variants of key 10, set 0", 4, 0, 10, 2, 0.75f, 2.0f, -1.25f, 0.4f},
      {"set 1 swaps the tables", 4, 1, 10, 0, 0.1f, 0.3f, 0.7f, 0.2f},
      {"set 1 keeps them on key 49", 3, 1, 49, 1, 0.1f, 0.3f, 0.7f, 0.2f},
      {"set 2 on key 48", 2, 2, 48, 5, 3.0f, 1.0f, 2.0f, 2.0f},
      {"another set takes the second table", 4, 7, 20, 3, 1.0f, 4.0f, 1.0f, -4.0f},
      {"no variants", 0, 0, 10, 0, 1.0f, 2.0f, 3.0f, 4.0f},
      {"narrow arguments above a byte", 0x104, 0x101, 0x20A, 1, 0.5f, 0.25f, 8.0f, 1.0f / 3.0f},
      {"ten cells read on into the next entry", 10, 0, 10, 4, -2.0f, 5.0f, 0.0f, 1e-3f},
      {"a subnormal pitch", 4, 0, 5, 0, 0.0f, 1e-40f, 0.0f, -1e-41f},
      {"an overflowing pitch times column 0", 4, 0, 5, 0, -3e38f, 3e38f, 3e38f, -3e38f},
      {"a NaN joint", 4, 1, 5, 0, kNaN, 1.0f, 1.0f, kNaN},
      {"infinite joints", 4, 0, 5, 0, kInf, kInf, -kInf, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.b.cpu();
    put(c, kA + 0x38, k.ax);
    put(c, kB + 0x38, k.bx);
    put(c, kA + 0x3C, k.ay);
    put(c, kC + 0x3C, k.cy);
    put(c, kB + 0x3C, 99.0f);
    put(c, kC + 0x38, -99.0f);
    rt::write8(c, kConfirm, u8(k.confirm));
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kPopupText, {kRecord, k.count, k.set, k.key}),
              kNewText);
    EXPECT_EQ(rt::read32(c, kRecord + 0x20), kNewText);
  });
}

}  // namespace
}  // namespace korv::game::mn_name_entry_popup_text_lockstep
