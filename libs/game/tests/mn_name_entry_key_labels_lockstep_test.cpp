// The key labels in lockstep with guest code written from their steps, in
// both floating-point modes: the column step as a single subtract of key 40's
// x and key 45's, the row step as the negated single subtract of key 46's y
// and key 45's, each label's place a single multiply by the column or row
// number and a single divide by the text's scale read back, the table of each
// set, the colour of the label under the cursor (the whole halfword), for
// steps and scales that round, vanish, overflow or carry a NaN.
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

const korv::testing::GuestCode& guest_code_mn_name_entry_key_labels_lockstep();

namespace korv::game::mn_name_entry_key_labels_lockstep {
namespace {

constexpr u32 kKeySetup = 0x8023B3FC;
constexpr u32 kRecord = 0x80950000, kGrid = 0x80960000, kKeys = 0x80961000;  // key k at + 0x100 k
constexpr u32 kOldText = 0x80970000, kNewText = 0x80970100;
constexpr u32 kKeyMap = 0x803EDA7C;
constexpr u32 kCursor = 0x804A04F2;
constexpr u32 kPoint = 0x80980000;  // what the world-position stand-in gives

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The first word counts the entries, which start 8 bytes in and take 32 bytes each: a tag and at
// most seven words. Entry 2 therefore starts at 8 + 64 = 72. An eighth word would be dropped, and
// a short entry leaves the rest of its slot as it was.
void log_entry(rt::Cpu& c, u32 tag, std::vector<u32> words) {
  const u32 n = rt::read32(c, testing::kStandInLog);
  rt::write32(c, testing::kStandInLog, n + 1);
  const u32 at = testing::kStandInLog + 8 + 32 * n;
  rt::write32(c, at, tag);
  for (u32 k = 0; k < words.size() && k < 7; ++k) rt::write32(c, at + 4 + 4 * k, words[k]);
}
// The raw halves of the register keep a NaN's payload and a zero's sign, which a comparison by
// value would lose. 1.5 is logged as 0x3FF80000 and 0.
u32 hi(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0) >> 32); }
u32 lo(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0)); }
void free_text(rt::Cpu& c) { log_entry(c, 1, {c.regs.gpr[3]}); }
void create_text(rt::Cpu& c) {
  log_entry(c, 2, {c.regs.gpr[3], c.regs.gpr[4], rt::read32(c, kRecord + 0x60)});
  c.regs.gpr[3] = kNewText;
}
void world_point(rt::Cpu& c) {
  log_entry(c, 3, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5] - c.regs.gpr[1]});
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoint + 4 * k));
}
// The first entry has used all seven words, so the text pointer held in the record at that moment
// needs a second one. The shift by 25 picks CR bit 6, which tells a variadic PowerPC callee that
// floats were passed in registers.
void add_sub_text(rt::Cpu& c) {
  log_entry(c, 4, {c.regs.gpr[3], c.regs.gpr[4], hi(c, 1), lo(c, 1), hi(c, 2), lo(c, 2), (c.regs.cr >> 25) & 1});
  log_entry(c, 5, {rt::read32(c, kRecord + 0x60)});
}
void colour(rt::Cpu& c) { log_entry(c, 6, {c.regs.gpr[3], c.regs.gpr[4], rt::read32(c, c.regs.gpr[5])}); }
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_key_labels_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    b.register_port(0x803A5CC4, free_text, none);
    b.register_port(0x803A6754, create_text, rt::return_kind::r3);
    b.register_port(0x8000B1CC, world_point, none);
    b.register_port(0x803A6B98, add_sub_text, rt::return_kind::r3);
    b.register_port(0x803A74F0, colour, none);
    b.register_port(0x80388220, nothing, none);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kRecord + 0x44, kGrid);
    rt::write32(c, kGrid + 0x10, kKeys);
    for (u32 k = 0; k < 50; ++k) rt::write32(c, kKeys + 0x100 * k + 0x08, k + 1 < 50 ? kKeys + 0x100 * (k + 1) : 0);
    rt::write8(c, 0x804D6BB5, 0x5B);
    rt::write32(c, 0x804DBF44, 0xA1A2A3A4);
    rt::write32(c, 0x804DBF48, 0xB1B2B3B4);
    rt::write32(c, 0x804D4F6C, 0xC1C2C3C4);
    rt::write64(c, 0x804DBF58, 0x4330000080000000ull);
    for (u32 w = 0; w < 150; ++w) rt::write32(c, kKeyMap + 0x10 + 4 * w, 0x81000000 + w);
    put(c, kPoint, 1.5f);
    put(c, kPoint + 4, 2.25f);
    put(c, kPoint + 8, -3.0f);
  }
};

// The two quiet NaNs differ in sign and payload, so a result shows which operand was passed on.
// The third has its top fraction bit clear, which makes it signalling.
const f32 kNaN = std::bit_cast<f32>(0x7FC12345u), kOtherNaN = std::bit_cast<f32>(0xFFC54321u),
          kSignalling = std::bit_cast<f32>(0x7F812345u), kInf = std::numeric_limits<f32>::infinity();

struct Case {
  const char* what;
  u32 set, cursor, old_text;
  f32 x45, x40, y45, y46;
  f32 scale_x, scale_y;
};

TEST(MnNameEntryKeyLabelsLockstep, EachLabelPlacedFromTheTopLeftKey) {
  // In the first row the column step is about 0.3 - 0.1 = 0.2 and the row step about 7.3 - 6.1 =
  // 1.2. The cursor 0x10C has the low byte 12, so reading only a byte would wrongly colour key 12.
  // The overflow row's 3e38 + 3e38 exceeds the largest float.
  const Case cases[] = {
      {"set 0, cursor on key 12", 0, 12, kOldText, 0.1f, 0.3f, 7.3f, 6.1f, 0.037f, 0.043f},
      {"set 1 above a byte, no old text", 0x101, 49, 0, -2.5f, 1.75f, 0.2f, -0.9f, 0.04f, 0.05f},
      {"set 2, cursor on a side key", 2, 52, kOldText, 10.0f, 10.0f, 3.0f, 3.0f, 1.0f, 1.0f},
      {"a cursor halfword above a byte", 0, 0x10C, 0, 0.1f, 0.3f, 7.3f, 6.1f, 0.037f, 0.043f},
      {"zero scales", 1, 0, 0, 0.1f, 0.3f, 7.3f, 6.1f, 0.0f, -0.0f},
      {"subnormal steps", 0, 3, 0, 0.0f, 1e-40f, 0.0f, -1e-41f, 0.037f, 3e-39f},
      {"steps that overflow", 0, 3, 0, -3e38f, 3e38f, 3e38f, -3e38f, 0.5f, 1e-3f},
      {"infinite joints", 2, 3, 0, kInf, kInf, -kInf, kInf, 0.037f, 0.043f},
      {"NaN in both operands of each subtract", 0, 3, 0, kNaN, kOtherNaN, kOtherNaN, kNaN, 0.037f, 0.043f},
      {"a NaN step over a NaN scale", 1, 3, 0, kNaN, 1.0f, 1.0f, kSignalling, kOtherNaN, kSignalling},
      {"a signalling NaN joint", 2, 3, 0, kSignalling, 1.0f, kSignalling, 2.0f, 0.037f, 0.043f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.b.cpu();
    put(c, kKeys + 0x100 * 45 + 0x38, k.x45);
    put(c, kKeys + 0x100 * 45 + 0x3C, k.y45);
    put(c, kKeys + 0x100 * 40 + 0x38, k.x40);
    // Key 40's y and key 46's x take no part in the steps; 99 and -99 make a step read from the
    // wrong coordinate stand out.
    put(c, kKeys + 0x100 * 40 + 0x3C, 99.0f);
    put(c, kKeys + 0x100 * 46 + 0x38, -99.0f);
    put(c, kKeys + 0x100 * 46 + 0x3C, k.y46);
    put(c, 0x804DBF4C, k.scale_x);
    put(c, 0x804DBF50, k.scale_y);
    rt::write16(c, kCursor, u16(k.cursor));
    rt::write32(c, kRecord + 0x60, k.old_text);
    // A set number no case uses, so a missing store is noticed. Set 0x101 must leave 1 here.
    rt::write8(c, kRecord + 0x50, 0xEE);
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kKeySetup, {kRecord, k.set}), kNewText);
    EXPECT_EQ(rt::read32(c, kRecord + 0x60), kNewText);
    EXPECT_EQ(rt::read8(c, kRecord + 0x50), k.set & 0xFF);
  });
}

}  // namespace
}  // namespace korv::game::mn_name_entry_key_labels_lockstep
