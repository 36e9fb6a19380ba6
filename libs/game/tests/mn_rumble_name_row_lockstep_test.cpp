// The rumble menu's name row maker in lockstep with guest code written from
// its steps, in both floating-point modes: the row spacing, the text's
// height by a fused negated multiply-add (the sign of a zero result, NaNs,
// values where a separate multiply and add round apart), the row joint's
// height, the name's setting as its frame, and arguments read as low bytes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_rumble_name_row_lockstep();

namespace korv::game::mn_rumble_name_row_lockstep {
namespace {

constexpr u32 kFn = 0x80248444;
constexpr u32 kScreen = 0x80B40000, kData = 0x80B41000, kJoints = 0x80B50000, kRow = 0x80B60000;
constexpr u32 kNames = 0x80B70000, kTexts = 0x80B80000, kAnswers = 0x80B90000;

u32 joint(u32 i) { return kJoints + 0x100 * i; }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The address is built from the whole register, so an index handed on with bits above its low byte
// picks another record and shows as a different address.
void name_record(rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x200 * c.regs.gpr[3]; }
// The three words are copied as integers to the address in r5, so a NaN in the position keeps its
// exact bits.
void position(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kAnswers + k));
}
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kTexts; }
// The answer carries the index it was handed, so a wrong name index stays visible in whatever the
// caller does with the text.
void name_text(rt::Cpu& c) { c.regs.gpr[3] = 0x80BA0000 + c.regs.gpr[3]; }
void row_joint(rt::Cpu& c) { c.regs.gpr[3] = kRow; }
void nothing(rt::Cpu&) {}

TEST(MnRumbleNameRowLockstep, TheTextAndRowHeightsInBothFpModes) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 name, row;
    f32 anchor_y, next_y, vy;
    u8 setting;
    u32 flags;
  };
  // In the second case the spacing is 7.5 - 10 = -2.5. Times row 2, the low byte of 0x102, it
  // gives -5; adding 5 gives +0, and the negation turns that into -0.
  const Case cases[] = {
      {"ordinary rows", 3, 2, 10.0f, 7.5f, 4.0f, 1, 0},
      {"a zero height comes out negative", 0x1FF, 0x102, 10.0f, 7.5f, 5.0f, 0, 0x40},
      {"fused rounding", 4, 7, 0.1f, 0.3f, -1.4000001f, 2, 0x00800040},
      {"row 0", 0, 0, 3.25f, -8.0f, 0.0f, 0x80, 0x02000000},
      {"a NaN position", 1, 5, 1.0f, 2.0f, kNaN, 1, 0},
      {"huge spacing", 6, 6, -3.0e38f, 3.0e38f, 1.0f, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_mn_rumble_name_row_lockstep());
    bench.register_unit("vantor/mn/mnvibration");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8015CC9C, name_record, rt::return_kind::r3}, {0x8000B1CC, position, rt::return_kind::none},
        {0x803A6754, new_text, rt::return_kind::r3},    {0x8023754C, name_text, rt::return_kind::r3},
        {0x803A6B98, nothing, rt::return_kind::none},   {0x80370E44, row_joint, rt::return_kind::r3},
        {0x8036FB5C, nothing, rt::return_kind::none},   {0x8036F8BC, nothing, rt::return_kind::none},
        {0x80370928, nothing, rt::return_kind::none},   {0x803732E8, nothing, rt::return_kind::none},
        {0x803717A8, nothing, rt::return_kind::none},   {0x80388220, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kScreen + 0x2C, kData);
    for (u32 i = 0; i < 25; ++i) rt::write32(c, kData + 0x0C + 4 * i, joint(i));
    for (u32 i = 0; i < 4; ++i) rt::write32(c, 0x804A0888 + 4 * i, 0x80BB0000 + 0x10 * i);
    // A joint's height is the word at +0x3C, so these two joints set the row spacing.
    put(c, joint(17) + 0x3C, k.anchor_y);
    put(c, joint(18) + 0x3C, k.next_y);
    put(c, kAnswers, 1.5f);
    put(c, kAnswers + 4, k.vy);
    put(c, kAnswers + 8, -2.5f);
    // The setting is stored under the name's low byte: for 0x1FF that is record 0xFF, and a reader
    // that kept the upper bits would look elsewhere.
    rt::write8(c, kNames + 0x200 * (k.name & 0xFF) + 0x1A1, k.setting);
    rt::write32(c, kRow + 0x14, k.flags);
    // r14 to r31 and f14 to f31 must survive a PowerPC call, so they start with distinct values
    // that make a lost or swapped register recognizable.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 5;
    for (u32 f = 14; f < 32; ++f) c.regs.fpr[f] = {f64(f) + 0.5, -f64(f)};
    // Name and row are handed over whole; cutting them to a byte is left to the code under test.
    testing::expect_clean_check(bench, checked, "", kFn, {kScreen, k.name, k.row});
  });
}

}  // namespace
}  // namespace korv::game::mn_rumble_name_row_lockstep
