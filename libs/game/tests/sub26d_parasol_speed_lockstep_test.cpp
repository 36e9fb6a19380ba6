// The parasol speed call in lockstep against guest code written from its
// steps, in both floating-point modes: the frame count through the stack
// conversion, the single-precision quotient and product with their signed
// zeros, infinities, NaNs and denormals, and the table entry's arguments as
// stand-ins log them.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26d_parasol_speed();
const korv::testing::GuestCode& guest_code_sub26d_item_query_stand_ins();
const korv::testing::GuestCode& guest_code_sub26d_common_frames_stand_in();
const korv::testing::GuestCode& guest_code_sub26d_own_frames_stand_in();
const korv::testing::GuestCode& guest_code_sub26d_parasol_callbacks_stand_in();
const korv::testing::GuestCode& guest_code_sub26d_assert_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007E83C = 0x8007E83C;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;
constexpr u32 kAnswers = 0x80575000;  // kind, motion, frame count
constexpr u32 kEntryLog = 0x80576000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// The value that v is compared with. It is nonzero here so that v = 0 and v = -0 still reach the
// division and give infinities.
constexpr f32 kK = 0.75f;

struct Case {
  const char* what;
  u32 kind, motion;
  u32 index;
  f32 v, rate;
  i32 frames;
};

// Away from v = K the speed is frames / v * rate: 30 / 2.0 * 1.0 = 15 in the second row. With v =
// 1.0e-40 the quotient would be about 3e41, beyond the f32 range.
const Case kCases[] = {
    {"v = K", 13, 4, 3, kK, 1.25f, 30},
    {"common parasol", 13, 7, 2, 2.0f, 1.0f, 30},
    {"a third", 13, 10, 6, 45.0f, 1.5f, 30},
    {"own parasol", 103, 1, 5, 3.0f, 0.7f, 7},
    {"negative count", 103, 0, 0, 4.0f, 1.1f, -6},
    {"largest count", 13, 8, 1, 3.0f, 1.0f, 0x7FFFFFFF},
    {"smallest count", 13, 9, 4, 0.1f, 1.0f, i32(0x80000000)},
    {"v = 0: infinity", 13, 5, 0, 0.0f, 1.0f, 30},
    {"v = -0: minus infinity", 13, 5, 0, -0.0f, 1.0f, 30},
    {"0 / 0", 103, 2, 0, 0.0f, 1.0f, 0},
    {"v NaN", 13, 6, 1, kNaN, 1.0f, 30},
    {"rate NaN", 13, 6, 1, 2.0f, kNaN, 30},
    {"rate NaN, v = K", 13, 6, 1, kK, kNaN, 30},
    {"v infinite", 103, 1, 3, kInf, 1.0f, 30},
    {"denormal rate", 13, 4, 2, 3.0f, 1.0e-40f, 30},
    {"quotient overflows", 13, 4, 2, 1.0e-40f, 1.0f, 30},
    {"no parasol: asserted, other kinds' table", 12, 4, 2, 3.0f, 1.0f, 30},
};

void set_up(game::testing::LockstepBench& b, const Case& c) {
  for (const auto* code : {&guest_code_sub26d_parasol_speed(), &guest_code_sub26d_item_query_stand_ins(),
                           &guest_code_sub26d_common_frames_stand_in(), &guest_code_sub26d_own_frames_stand_in(),
                           &guest_code_sub26d_parasol_callbacks_stand_in(), &guest_code_sub26d_assert_stand_in()})
    b.load(*code);
  b.register_unit("vantor/ft/ftcommon");
  rt::Cpu& cpu = b.cpu();
  // The status query stays the unit's port: its call sites.
  constexpr u32 kStatus = 0x8007E994;
  // The callees of the status query's four call sites, in order. A bl holds a relative offset, so
  // bl_word needs each site's own address.
  const u32 targets[] = {0x8026B300, 0x8026B7A4, 0x8026B300, 0x8026B7A4};
  for (u32 k = 0; k < 4; ++k)
    rt::write32(cpu, kStatus + 4 * k, bl_word(kStatus + 4 * k, targets[k]));
  // Stores the bit pattern, which keeps a NaN or the sign of -0 intact.
  const auto f32_to = [&](u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); };
  f32_to(0x804D8330, kK);
  // The bias double for the integer conversion. A count of 30 becomes the low word 0x8000001E
  // under the same high word; subtracting the bias leaves 30.0.
  rt::write32(cpu, 0x804D8340, 0x43300000);
  rt::write32(cpu, 0x804D8344, 0x80000000);
  for (u32 i = 0; i < 7; ++i) {
    rt::write32(cpu, 0x803C0DF4 + 4 * i, 0x80124000 | (i & 3));
    rt::write32(cpu, 0x803C0E10 + 4 * i, 0x200 + i);
    rt::write32(cpu, 0x803C0E2C + 4 * i, 0x80124010 | (i & 3));
    rt::write32(cpu, 0x803C0E48 + 4 * i, 0x400 + i);
  }
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  rt::write32(cpu, kFighter + 0x1974, kItem);
  f32_to(kFighter + 0x89C, c.rate);
  rt::write32(cpu, kAnswers, c.kind);
  rt::write32(cpu, kAnswers + 4, c.motion);
  rt::write32(cpu, kAnswers + 8, u32(c.frames));
  rt::write32(cpu, 0x80570000, 0);
  cpu.regs.gpr[3] = kGObj;
  cpu.regs.gpr[4] = c.index;
  cpu.regs.fpr[1] = {f64(c.v), f64(c.v)};
  // f31, r30 and r31 are callee-saved in the PowerPC calling convention, so they start with
  // definite values for the function to save and restore.
  cpu.regs.fpr[31] = {-7.5, -7.5};
  cpu.regs.gpr[30] = 0x11111111;
  cpu.regs.gpr[31] = 0x22222222;
}

TEST(Sub26dParasolSpeedLockstep, EveryCaseMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {} {}", int(mode), c.what));
      // A new bench for each case, so no memory or log carries over.
      game::testing::LockstepBench b;
      set_up(b, c);
      const auto r = b.check(ftCommon_8007E83C);
      // An empty mismatch list proves something only if comparisons took place.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
      // The entry of the held item's table ran, with the held item.
      EXPECT_EQ(rt::read32(b.cpu(), kEntryLog), c.kind == 13 ? 1u : 3u);
      EXPECT_EQ(rt::read32(b.cpu(), kEntryLog + 4), kItem);
    }
  }
  // The mode outlives the bench, so later tests must find the console setting again.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: the quotient's operands swapped.
TEST(Sub26dParasolSpeedLockstep, ASwappedQuotientShows) {
  game::testing::LockstepBench b;
  // Case 1 has v = 2.0, not K, so the division runs: 30 / 2 = 15, while the swapped form gives 2 /
  // 30.
  set_up(b, kCases[1]);
  // Steps through the code one instruction at a time. The search ends only at this exact word, so
  // a change of registers in the guest code must be made here too.
  u32 at = ftCommon_8007E83C;
  while (rt::read32(b.cpu(), at) != 0xEC00F824u) at += 4;  // fdivs f0,f0,f31
  rt::write32(b.cpu(), at, 0xEC1F0024u);                   // fdivs f0,f31,f0
  EXPECT_FALSE(b.check(ftCommon_8007E83C).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
