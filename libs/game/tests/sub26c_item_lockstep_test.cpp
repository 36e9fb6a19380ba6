// The attached item's growth, its size and offset, the mash check and the
// rescale of the worn and attached items in lockstep against guest code written from their
// steps, in both floating-point modes: the integer-to-float idiom, the fused
// size with its clamp (NaN, equal, larger), the reciprocal, the truncating
// count and the strict stick compares. The callees are guest stand-ins that
// write their arguments and return addresses to memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26c_attached_item();
const korv::testing::GuestCode& guest_code_sub26c_item_stand_ins();
const korv::testing::GuestCode& guest_code_sub26c_worn_scale_stand_in();
const korv::testing::GuestCode& guest_code_sub26c_mash_stats_stand_in();
const korv::testing::GuestCode& guest_code_sub26c_sound_stand_in();
const korv::testing::GuestCode& guest_code_sub26c_spawn_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007FC7C = 0x8007FC7C;
constexpr u32 ftCommon_8007FDA0 = 0x8007FDA0;
constexpr u32 ftCommon_8007FFD8 = 0x8007FFD8;
constexpr u32 ftCommon_80080174 = 0x80080174;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kStandInData = 0x80570000;
constexpr u32 kWorn = 0x80560000;
constexpr u32 kAttached = 0x80580000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kTiny = 1.0e-40f;  // a denormal: the two modes part here

class Sub26cItemLockstep : public ::testing::Test {
 public:
  Sub26cItemLockstep() {
    b.load(guest_code_sub26c_attached_item());
    b.load(guest_code_sub26c_item_stand_ins());
    b.load(guest_code_sub26c_worn_scale_stand_in());
    b.load(guest_code_sub26c_mash_stats_stand_in());
    b.load(guest_code_sub26c_sound_stand_in());
    b.load(guest_code_sub26c_spawn_stand_in());
    b.register_unit("vantor/ft/ftcommon");
    rt::Cpu& cpu = b.cpu();
    // The two small-data bases of the guest ABI. Guest code reaches data near them by a signed
    // 16-bit offset: 0x804D8340 is r2 - 0x76A0, and 0x804D6554 is r13 - 0x514C.
    cpu.regs.gpr[2] = 0x804DF9E0;
    cpu.regs.gpr[13] = 0x804DB6A0;
    rt::write32(cpu, 0x804D6554, kCommonData);  // p_ftCommonData
    // A conversion puts the integer, sign bit flipped, under the high word 0x43300000 and
    // subtracts this double, 2^52 + 2^31. For 7 the low word is 0x80000007, the double is 2^52 +
    // 2^31 + 7, and the difference is 7.
    rt::write64(cpu, 0x804D8340, 0x4330000080000000);
    set(0x804D89E4, 1.0f);  // the guest code's 1.0
    rt::write32(cpu, kGObj + 0x2C, kFighter);
    rt::write8(cpu, kFighter + 0xC, 5);
    rt::write8(cpu, kFighter + 0x221F, 0x08);
  }
  void set(u32 addr, f32 x) { rt::write32(b.cpu(), addr, std::bit_cast<u32>(x)); }
  u32 word(u32 addr) { return rt::read32(b.cpu(), addr); }
  void expect_match(u32 function) {
    const auto r = b.check(function);
    // An empty mismatch list means nothing if the run compared nothing, so at least one check is
    // required.
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  // The first word of the guest code at [function, function + 0x100) that
  // matches `value` under `mask`.
  u32 find_word(u32 function, u32 mask, u32 value) {
    for (u32 a = function; a < function + 0x100; a += 4)
      if ((word(a) & mask) == value) return a;
    // Marks the test failed without stopping it; the start address is returned so that the caller
    // still has an address inside the function.
    ADD_FAILURE() << fmt::format("no {:#x} in {:#x}", value, function);
    return function;
  }
  game::testing::LockstepBench b;
};

struct RescaleCase {
  u32 worn, attached;
  i32 amount;
  f32 per_amount, base, limit, attached_factor, scale, worn_factor;
};

// The first three cases give sizes of 1.5, 3.0 and 5.5 against a limit of 3.0: below, equal and
// clamped. 16777217 is 2^24 + 1, which a float cannot hold, so its conversion has to round.
// Infinity times 3 plus minus infinity gives a NaN. ABrokenInstructionShows takes entry 5 by
// index, so new cases belong after it.
const RescaleCase kRescaleCases[] = {
    {kWorn, kAttached, 4, 0.25f, 0.5f, 3.0f, 0.5f, 1.25f, 0.75f},
    {0, kAttached, 10, 0.25f, 0.5f, 3.0f, 0.5f, 1.25f, 0.75f},
    {0, kAttached, 20, 0.25f, 0.5f, 3.0f, 0.5f, 1.25f, 0.75f},
    {kWorn, 0, 7, 0.3f, 0.7f, 9.0f, 0.3f, 1.1f, 0.9f},
    {0, 0, 7, 0.3f, 0.7f, 9.0f, 0.3f, 1.1f, 0.9f},
    {kWorn, kAttached, 7, 0.3f, 0.7f, 9.0f, 0.3f, 1.1f, 0.9f},
    {0, kAttached, 0x7FFFFFFF, 1.0e-9f, 0.1f, 100.0f, 0.7f, 1.3f, 0.9f},
    {0, kAttached, i32(0x80000000), 1.0e-9f, 0.1f, 100.0f, 0.7f, 1.3f, 0.9f},
    {0, kAttached, 16777217, 1.0f, 0.0f, 1.0e30f, 1.0f, 1.0f, 0.9f},
    {0, kAttached, -5, 0.1f, 0.3f, -1.0f, 0.7f, 1.3f, 0.9f},
    {0, kAttached, 3, kNaN, 0.5f, 3.0f, 0.5f, 1.25f, 0.75f},
    {0, kAttached, 3, 0.25f, 0.5f, kNaN, 0.5f, 1.25f, 0.75f},
    {0, kAttached, 3, kInf, -kInf, 3.0f, 0.5f, 1.25f, 0.75f},
    {kWorn, kAttached, 1, kTiny, kTiny, 1.0f, kTiny, 1.0e30f, kTiny},
};

void set_rescale(Sub26cItemLockstep& t, const RescaleCase& c) {
  rt::Cpu& cpu = t.b.cpu();
  rt::write32(cpu, kFighter + 0x197C, c.worn);
  rt::write32(cpu, kFighter + 0x1980, c.attached);
  // The growth test fills this same word from its grown field, so the size follows how far the
  // item has grown.
  rt::write32(cpu, kFighter + 0x2024, u32(c.amount));
  t.set(kCommonData + 0x710, c.per_amount);
  t.set(kCommonData + 0x708, c.base);
  t.set(kCommonData + 0x70C, c.limit);
  t.set(kFighter + 0x24C, c.attached_factor);
  t.set(kFighter + 0x38, c.scale);
  t.set(kFighter + 0x23C, c.worn_factor);
}

TEST_F(Sub26cItemLockstep, RescaleOfBothItems) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const RescaleCase& c : kRescaleCases) {
      SCOPED_TRACE(fmt::format("mode {} amount {} per {} limit {}", int(mode), c.amount, c.per_amount, c.limit));
      set_rescale(*this, c);
      // A word left by the previous case could otherwise pass for this one's. Where worn or
      // attached is zero, the word must still be zero after the call.
      for (u32 a = kStandInData; a < kStandInData + 0x50; a += 4) rt::write32(b.cpu(), a, 0);
      b.cpu().regs.gpr[3] = kFighter;
      expect_match(ftCommon_80080174);
      EXPECT_EQ(word(kStandInData + 0x00), c.worn);
      EXPECT_EQ(word(kStandInData + 0x10), c.attached);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

struct SizeCase {
  i32 amount;
  f32 per_amount, base, limit;
  f32 x, y, z;
};

// Amounts 6, 14 and 100 give sizes of 2.0, 4.0 and 25.5 against a limit of 4.0. With amount 0 and
// a zero base the size itself is zero, and 0 * 0.3 + -0.0 is +0.0 as well.
const SizeCase kSizeCases[] = {
    {6, 0.25f, 0.5f, 4.0f, 3.0f, -1.0f, 0.5f},
    {14, 0.25f, 0.5f, 4.0f, 3.0f, -1.0f, 0.5f},
    {100, 0.25f, 0.5f, 4.0f, 3.0f, -1.0f, 0.5f},
    {7, 0.3f, 0.7f, 9.0f, 1.7f, -2.3f, 0.1f},
    {0, 0.3f, 0.0f, 9.0f, 1.7f, -2.3f, 0.1f},
    {0, 0.3f, -0.0f, 9.0f, 1.7f, -0.0f, 0.0f},
    {3, kNaN, 0.5f, 3.0f, 1.0f, 2.0f, 3.0f},
    {3, 1.0e30f, 1.0e30f, kInf, 1.0f, 2.0f, 3.0f},
    {1, kTiny, kTiny, 1.0f, 1.0f, kTiny, -1.0f},
};

TEST_F(Sub26cItemLockstep, SizeAndOffsetOfTheAttachedItem) {
  rt::write32(b.cpu(), kFighter + 0x1980, kAttached);
  set(kFighter + 0x38, 1.3f);
  set(kFighter + 0x24C, 0.7f);
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const SizeCase& c : kSizeCases) {
      SCOPED_TRACE(fmt::format("mode {} amount {} per {} base {}", int(mode), c.amount, c.per_amount, c.base));
      rt::write32(b.cpu(), kFighter + 0x2024, u32(c.amount));
      set(kCommonData + 0x710, c.per_amount);
      set(kCommonData + 0x708, c.base);
      set(kCommonData + 0x70C, c.limit);
      set(kFighter + 0x240, c.x);
      set(kFighter + 0x244, c.y);
      set(kFighter + 0x248, c.z);
      // The size and growth functions take the object, while the rescale and the mash check take
      // the fighter record.
      b.cpu().regs.gpr[3] = kGObj;
      expect_match(ftCommon_8007FDA0);
      EXPECT_EQ(word(kStandInData + 0x20), kAttached);
      EXPECT_EQ(word(kStandInData + 0x10), kAttached);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

struct MashCase {
  u32 buttons;
  f32 x, y, threshold;
  u8 ox, oy;
  u32 count;
  f32 step;
};

const MashCase kMashCases[] = {
    {0, 0.0f, 0.0f, 0.5f, 0, 0, 30, 2.5f},
    {0x00000100, 0.0f, 0.0f, 0.5f, 0, 0, 30, 2.5f},
    {0x80000000, 0.0f, 0.0f, 0.5f, 0, 0, 30, 0.3f},
    {0x7FFFF0FF, 0.0f, 0.0f, 0.5f, 0, 0, 30, 2.5f},
    {0, -0.9f, 0.0f, 0.5f, 0, 0, 30, 2.5f},
    {0, 0.9f, 0.0f, 0.5f, 1, 0, 30, 2.5f},
    {0x00000200, 0.9f, 0.0f, 0.5f, 0xFF, 0, 30, 2.5f},
    {0, 0.9f, -0.7f, 0.5f, 0xFF, 1, 30, 2.5f},
    {0, 0.5f, -0.5f, 0.5f, 0, 0, 30, 2.5f},
    {0, kNaN, kNaN, 0.5f, 0, 0, 30, 2.5f},
    {0, 0.1f, 0.2f, -0.5f, 0, 0, 30, 2.5f},
    {0, 0.9f, 0.0f, kNaN, 0, 0, 30, 2.5f},
    {0x00000400, 0.9f, 0.0f, 0.5f, 0xFF, 0, 16777217, 1.0f},
    {0x00000800, 0.0f, 0.0f, 0.5f, 0, 0, 5, kNaN},
    {0x00000800, 0.9f, 0.0f, 0.5f, 0xFF, 0, 0x7FFFFFFF, -1.0e10f},
    {0x00000100, kTiny, -kTiny, 0.0f, 0, 0, u32(-3), kTiny},
};

TEST_F(Sub26cItemLockstep, MashCheck) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const MashCase& c : kMashCases) {
      SCOPED_TRACE(fmt::format("mode {} buttons {:#x} x {} y {} t {} count {} step {}", int(mode), c.buttons, c.x, c.y,
                               c.threshold, c.count, c.step));
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kFighter + 0x668, c.buttons);
      set(kFighter + 0x620, c.x);
      set(kFighter + 0x624, c.y);
      set(kCommonData + 0x308, c.threshold);
      rt::write8(cpu, kFighter + 0x2020, c.ox);
      rt::write8(cpu, kFighter + 0x2021, c.oy);
      rt::write32(cpu, kFighter + 0x2018, c.count);
      cpu.regs.gpr[3] = kFighter;
      // Fills both halves of f1, as a single-precision load does on this processor.
      cpu.regs.fpr[1] = {f64(c.step), f64(c.step)};
      expect_match(ftCommon_8007FFD8);
      EXPECT_EQ(word(kStandInData + 0x40), 5u);
      EXPECT_EQ(word(kStandInData + 0x44), 1u);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

struct GrowCase {
  u32 attached;
  f32 amount, per_amount;
  u32 count, cap, grown;
};

// An amount of 1.0 at 2.9 each truncates to a step of 2: from 10 the count stays below the cap of
// 100, from 99 it passes it, and from 98 it lands on it. 1.0e10 does not fit in an i32, so the
// conversion back to an integer leaves the range, upward or downward by its sign. The last two
// cases start without an attached item.
const GrowCase kGrowCases[] = {
    {kAttached, 1.0f, 2.9f, 10, 100, 7},
    {kAttached, 1.0f, 2.9f, 99, 100, 7},
    {kAttached, 1.0f, 2.9f, 98, 100, 7},
    {kAttached, -1.0f, 2.9f, 10, 100, 7},
    {kAttached, 0.3f, 7.0f, 0x7FFFFFFF, 100, 0x7FFFFFFF},
    {kAttached, 1.0e10f, 1.0f, 5, 0x7FFFFFFF, 16777217},
    {kAttached, -1.0e10f, 1.0f, 5, u32(-100), u32(-16777217)},
    {kAttached, kNaN, 1.0f, 5, 100, 3},
    {kAttached, 0.5f, kNaN, 5, 100, u32(-7)},
    {kAttached, kTiny, 1.0e30f, 5, 100, 0},
    {0, 2.5f, 2.9f, 10, 100, 7},
    {0, kNaN, 2.9f, 10, 100, 7},
};

TEST_F(Sub26cItemLockstep, GrowingTheAttachedItem) {
  rt::Cpu& cpu = b.cpu();
  rt::write32(cpu, kFighter + 0x10C, 0x80530000);
  rt::write32(cpu, 0x80530008, 0x80531000);
  rt::write8(cpu, 0x80531012, 0x1D);
  set(kFighter + 0x2C, -1.0f);
  set(kFighter + 0x38, 1.3f);
  set(kFighter + 0x24C, 0.7f);
  set(kCommonData + 0x708, 0.5f);
  set(kCommonData + 0x70C, 9.0f);
  set(kCommonData + 0x710, 0.3f);
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const GrowCase& c : kGrowCases) {
      SCOPED_TRACE(fmt::format("mode {} amount {} per {} count {:#x} cap {:#x}", int(mode), c.amount, c.per_amount,
                               c.count, c.cap));
      rt::write32(cpu, kFighter + 0x1980, c.attached);
      rt::write32(cpu, kFighter + 0x2018, c.count);
      rt::write32(cpu, kFighter + 0x2024, c.grown);
      rt::write32(cpu, kCommonData + 0x700, c.cap);
      set(kCommonData + 0x704, c.per_amount);
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.fpr[1] = {f64(c.amount), f64(c.amount)};
      expect_match(ftCommon_8007FC7C);
      EXPECT_EQ(word(kStandInData + 0x64), 287u);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// Each bench must see a fault: a fused multiply-subtract for the add, a
// reciprocal turned into a difference, a direction byte of 2 for 1, an
// unsigned cap compare.
TEST_F(Sub26cItemLockstep, ABrokenInstructionShows) {
  // Entry 5 has both items and a size of 7 * 0.3 + 0.7 = 2.8. The multiply-subtract gives 1.4
  // instead; both are under the limit of 9, so the clamp cannot hide the change.
  set_rescale(*this, kRescaleCases[5]);
  b.cpu().regs.gpr[3] = kFighter;
  // The mask keeps the primary and extended opcodes and ignores the registers. Flipping 0x2 turns
  // the extended field 0x3A into 0x38 and leaves the operands alone.
  const u32 fused = find_word(ftCommon_80080174, 0xFC00003E, 0xEC00003A);  // fmadds
  rt::write32(b.cpu(), fused, word(fused) ^ 0x2);                          // fmsubs
  EXPECT_FALSE(b.check(ftCommon_80080174).mismatches.empty());

  rt::write32(b.cpu(), kFighter + 0x2024, 7);
  set(kCommonData + 0x70C, 9.0f);
  b.cpu().regs.gpr[3] = kGObj;
  const u32 divide = find_word(ftCommon_8007FDA0, 0xFC00003E, 0xEC000024);  // fdivs
  // 0x24 ^ 0x0C is 0x28, and both instructions read the same two operand fields. 1 / x and 1 - x
  // agree for no real x.
  rt::write32(b.cpu(), divide, word(divide) ^ 0x0C);                        // fsubs
  EXPECT_FALSE(b.check(ftCommon_8007FDA0).mismatches.empty());

  set(kFighter + 0x620, 0.9f);
  set(kCommonData + 0x308, 0.5f);
  // An old direction of 0 with x at 0.9, over the threshold of 0.5, makes a new direction of 1,
  // the value patched below.
  rt::write8(b.cpu(), kFighter + 0x2020, 0);
  b.cpu().regs.gpr[3] = kFighter;
  const u32 one = find_word(ftCommon_8007FFD8, 0xFFFFFFFF, 0x38000001);  // li r0, 1
  rt::write32(b.cpu(), one, 0x38000002);
  EXPECT_FALSE(b.check(ftCommon_8007FFD8).mismatches.empty());

  rt::write32(b.cpu(), kFighter + 0x1980, kAttached);
  rt::write32(b.cpu(), kFighter + 0x2018, 5);
  // A negative cap makes signedness matter: 5 + 1 = 6 is above -100 as a signed number, but -100
  // read as unsigned is 0xFFFFFF9C, far above 6.
  rt::write32(b.cpu(), kCommonData + 0x700, u32(-100));
  set(kCommonData + 0x704, 1.0f);
  b.cpu().regs.gpr[3] = kGObj;
  b.cpu().regs.fpr[1] = {1.0, 1.0};
  const u32 cap = find_word(ftCommon_8007FC7C, 0xFFFFFFFF, 0x7C003000);  // cmpw r0,r6
  rt::write32(b.cpu(), cap, 0x7C003040);                                  // cmplw r0,r6
  EXPECT_FALSE(b.check(ftCommon_8007FC7C).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
