// The typed name's text in lockstep with guest code written from its steps,
// in both floating-point modes: the character pitch as a single subtract,
// each sub-text's place as a single multiply by the slot number and a single
// divide by the text's scale read back, the flipped y of the name joint's
// world position, the display ending at the first empty slot, the old text
// destroyed and the new one stored last, for pitches that round, vanish,
// overflow or carry a NaN.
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

const korv::testing::GuestCode& guest_code_mn_name_entry_name_text_lockstep();

namespace korv::game::mn_name_entry_name_text_lockstep {
namespace {

constexpr u32 kDisplay = 0x8023CE4C;
constexpr u32 kScreenGObjWord = 0x804D6C08;
constexpr u32 kGObj = 0x80940000, kRecord = 0x80950000, kJoint14 = 0x80960000, kJoint15 = 0x80960100;
constexpr u32 kOldText = 0x80970000, kNewText = 0x80970100;
constexpr u32 kText = 0x804A0740;
constexpr u32 kNullCharacter = 0x804D4E4C;
constexpr u8 kEnd = 0xA5;
constexpr u32 kPoint = 0x80980000;  // what the world-position stand-in gives

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Each stand-in logs what it is handed outside the stack, so the two sides'
// calls compare through memory too.
void log_entry(rt::Cpu& c, u32 tag, std::vector<u32> words) {
  const u32 n = rt::read32(c, testing::kStandInLog);
  rt::write32(c, testing::kStandInLog, n + 1);
  const u32 at = testing::kStandInLog + 8 + 32 * n;
  rt::write32(c, at, tag);
  for (u32 k = 0; k < words.size() && k < 7; ++k) rt::write32(c, at + 4 + 4 * k, words[k]);
}
void free_text(rt::Cpu& c) { log_entry(c, 1, {c.regs.gpr[3]}); }
void create_text(rt::Cpu& c) {
  log_entry(c, 2, {c.regs.gpr[3], c.regs.gpr[4]});
  c.regs.gpr[3] = kNewText;
}
void world_point(rt::Cpu& c) {
  log_entry(c, 3, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5] - c.regs.gpr[1]});
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoint + 4 * k));
}
void add_sub_text(rt::Cpu& c) {
  const u64 f1 = std::bit_cast<u64>(c.regs.fpr[1].ps0), f2 = std::bit_cast<u64>(c.regs.fpr[2].ps0);
  log_entry(c, 4,
            {c.regs.gpr[3], c.regs.gpr[4], u32(f1 >> 32), u32(f1), u32(f2 >> 32), u32(f2), (c.regs.cr >> 25) & 1});
}
void colour(rt::Cpu& c) {
  log_entry(c, 5, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5] - c.regs.gpr[1], rt::read32(c, c.regs.gpr[5])});
}
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_name_text_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    b.register_port(0x803A5CC4, free_text, none);
    b.register_port(0x803A6754, create_text, rt::return_kind::r3);
    b.register_port(0x8000B1CC, world_point, none);
    b.register_port(0x803A6B98, add_sub_text, rt::return_kind::r3);
    b.register_port(0x803A74F0, colour, none);
    b.register_port(0x80388220, nothing, none);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kScreenGObjWord, kGObj);
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write32(c, kRecord + 0x3C, kJoint14);
    rt::write32(c, kRecord + 0x40, kJoint15);
    rt::write8(c, kNullCharacter, kEnd);
    rt::write8(c, 0x804D6BB5, 0x5B);
    rt::write32(c, 0x804D4F6C, 0x10203040);
    rt::write32(c, 0x804D4F78, 0x99AABBCC);
    rt::write64(c, 0x804DBF58, 0x4330000080000000ull);
    // The guest code's own constants: 0.0 and the two fixed scales.
    rt::write32(c, 0x804DFF00, 0);
    rt::write32(c, 0x804DFF04, 0x3D23D70A);
    rt::write32(c, 0x804DFF08, 0x3D4CCCCD);
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

const f32 kNaN = std::bit_cast<f32>(0x7FC12345u), kInf = std::numeric_limits<f32>::infinity();

struct Case {
  const char* what;
  f32 x14, x15;
  f32 px, py, pz;
  u32 typed;  // slots 0..3 filled: bit k
  u32 old_text;
};

TEST(MnNameEntryNameTextLockstep, PitchAndPlaceOfEachCharacter) {
  const Case cases[] = {
      {"two characters, then an empty slot hides the last", 10.1f, 13.7f, 1.5f, 2.25f, -3.0f, 0b1011, kOldText},
      {"a full name with a pitch that rounds", 0.1f, 0.43333334f, -7.3f, 0.1f, 12.0f, 0b1111, kOldText},
      {"an empty name: the text made and stored without sub-texts", 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0b1110, 0},
      {"a negative pitch and a y of zero", 5.0f, -1.0e-3f, 3.0f, 0.0f, -0.0f, 0b0111, 0},
      {"a subnormal pitch", 0.0f, 1.0e-40f, 1.0f, -1.0f, 1.0f, 0b1111, kOldText},
      {"a pitch that overflows: infinity times slot 0", -3.0e38f, 3.0e38f, 1.0f, 2.0f, 3.0f, 0b0011, 0},
      {"infinite joints: infinity minus infinity", kInf, kInf, 1.0f, 2.0f, 3.0f, 0b0011, 0},
      {"a NaN joint", 1.0f, kNaN, kNaN, kNaN, 2.0f, 0b0111, kOldText},
      {"a large pitch lost in the scale", 16777216.0f, 16777218.0f, 1e30f, -1e-30f, 5.0f, 0b1111, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    put(c, kJoint14 + 0x38, k.x14);
    put(c, kJoint15 + 0x38, k.x15);
    put(c, kPoint, k.px);
    put(c, kPoint + 4, k.py);
    put(c, kPoint + 8, k.pz);
    rt::write32(c, kRecord + 0x64, k.old_text);
    for (u32 s = 0; s < 4; ++s) {
      rt::write8(c, kText + 3 * s, (k.typed >> s) & 1 ? u8(0x82) : kEnd);
      rt::write8(c, kText + 3 * s + 1, u8(0x60 + s));
      rt::write8(c, kText + 3 * s + 2, kEnd);
    }
    testing::expect_clean_check(bench.b, bench.checked, k.what, kDisplay, {});
    EXPECT_EQ(rt::read32(c, kRecord + 0x64), kNewText);
  });
}

}  // namespace
}  // namespace korv::game::mn_name_entry_name_text_lockstep
