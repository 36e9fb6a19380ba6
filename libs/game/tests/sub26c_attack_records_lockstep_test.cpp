// The attack record's tail reset, started record and new record in lockstep
// against guest code written from their steps, in both floating-point modes:
// the one-bit clears and sets around the untouched low bits, the truncated
// damage (NaN, out of range, denormal) and the instance number and attack
// word substitutions. The callees are guest stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26c_attack_records();
const korv::testing::GuestCode& guest_code_sub26c_attack_stand_ins();
const korv::testing::GuestCode& guest_code_sub26c_item_kind_test_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ft_80089460 = 0x80089460;
constexpr u32 ft_800895E0 = 0x800895E0;
constexpr u32 ft_80089768 = 0x80089768;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kStandInData = 0x80570000;
constexpr u32 kItem = 0x80560000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

class Sub26cAttackRecordsLockstep : public ::testing::Test {
 protected:
  Sub26cAttackRecordsLockstep() {
    b.load(guest_code_sub26c_attack_records());
    b.load(guest_code_sub26c_attack_stand_ins());
    b.load(guest_code_sub26c_item_kind_test_stand_in());
    b.register_unit("vantor/ft/ft_0892");
    // r2 and r13 hold the small-data bases under the PowerPC embedded ABI; guest code that loads
    // constants through them needs them set before the first run.
    b.cpu().regs.gpr[2] = 0x804DF9E0;
    b.cpu().regs.gpr[13] = 0x804DB6A0;
  }
  u32 word(u32 addr) { return rt::read32(b.cpu(), addr); }
  void expect_match(u32 function) {
    const auto r = b.check(function);
    // Without a positive check count, a run that compared nothing would pass as a match.
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  void set_state(u8 b2223, u8 b221d, u8 b2226, u8 b2220, u32 worn, f32 damage, u16 flags) {
    rt::Cpu& cpu = b.cpu();
    rt::write8(cpu, kFighter + 0x2223, b2223);
    rt::write8(cpu, kFighter + 0x221D, b221d);
    rt::write8(cpu, kFighter + 0x2226, b2226);
    rt::write8(cpu, kFighter + 0x2220, b2220);
    rt::write32(cpu, kFighter + 0x197C, worn);
    rt::write32(cpu, kFighter + 0x1830, std::bit_cast<u32>(damage));
    rt::write16(cpu, kFighter + 0x2084, flags);
    // Old contents in the four tail words make a skipped write stand out, since the reset must
    // replace all four.
    for (u32 o = 0x2074; o < 0x2084; o += 4) rt::write32(cpu, kFighter + o, 0xDEADBEEF);
  }
  game::testing::LockstepBench b;
};

TEST_F(Sub26cAttackRecordsLockstep, TailReset) {
  for (const u16 flags : {u16(0xFFFF), u16(0x0000), u16(0xA5A5), u16(0x5A5A), u16(0x0007), u16(0xFFF8)}) {
    SCOPED_TRACE(fmt::format("{:#06x}", flags));
    constexpr u32 p = kFighter + 0x18D8;
    for (u32 o = 0; o < 16; o += 4) rt::write32(b.cpu(), p + o, 0x13579BDF);
    rt::write16(b.cpu(), p + 16, flags);
    b.cpu().regs.gpr[3] = p;
    expect_match(ft_80089768);
    // Flags 0 to 12 are counted from the top bit, so only the lowest three bits survive: 0xA5A5
    // ends as 5.
    EXPECT_EQ(rt::read16(b.cpu(), p + 16), flags & 7);
  }
}

TEST_F(Sub26cAttackRecordsLockstep, StartedRecord) {
  struct Case {
    u8 b2223, b221d, b2226, b2220;
    u32 worn;
    f32 damage;
    u16 flags;
  };
  // The first row sets just the tested state bits and the second their complements, so a wrong
  // mask shows in one or the other. 2147483520 is the largest float below 2^31 and still converts
  // without saturating; 1.0e-40 is denormal.
  const Case cases[] = {
      {0x01, 0x02, 0x08, 0x06, kItem, 57.9f, 0xFFFF},   {0xFE, 0xFD, 0xF7, 0xF9, 0, -3.7f, 0xFFFF},
      {0x01, 0x00, 0x08, 0x02, 0, kNaN, 0x0000},        {0x00, 0x02, 0x00, 0x04, kItem, 3.0e9f, 0x1234},
      {0x00, 0x00, 0x00, 0x00, 0, -3.0e9f, 0xFFFF},     {0xFF, 0xFF, 0xFF, 0xFF, kItem, 1.0e-40f, 0x0001},
      {0x00, 0x00, 0x00, 0x00, 0, -0.0f, 0x8000},       {0x01, 0x00, 0x00, 0x00, 0, 2147483520.0f, 0x7FFF},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} damage {} flags {:#x}", int(mode), c.damage, c.flags));
      set_state(c.b2223, c.b221d, c.b2226, c.b2220, c.worn, c.damage, c.flags);
      b.cpu().regs.gpr[3] = kFighter;
      expect_match(ft_80089460);
    }
  }
  // The mode is set outside the bench object, so it is put back for the tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(Sub26cAttackRecordsLockstep, NewRecordForAnAttackWord) {
  struct Case {
    u32 kind;
    u8 current_id;
    u32 attack;
    u32 held, item_test;
    u16 counter;
  };
  const Case cases[] = {
      {9, 0, 0x00120000, 0, 0, 0x1111},         {9, 0x2C, 0x0033002C, 0, 0, 0x2222},
      {9, 0x2C, 0x0033002D, 0, 0, 0xFFFF},      {17, 0x63, 0x00990071, 0, 0, 0x0001},
      {17, 0x71, 0x00990071, 0, 0, 0x0002},     {18, 0x63, 0x00990071, 0, 0, 0x0003},
      {9, 0x62, 0x00AA0062, kItem, 1, 0x0004},  {9, 0x01, 0x00AA0062, kItem, 0, 0x0005},
      {9, 0x01, 0x00AA0062, 0, 1, 0x0006},      {17, 0x00, 0xFFFFFF62, kItem, 0x80000000, 0x0007},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} kind {} id {:#x} attack {:#x}", int(mode), c.kind, c.current_id, c.attack));
      rt::Cpu& cpu = b.cpu();
      set_state(0x01, 0x00, 0x08, 0x00, 0, 12.5f, 0xFFFF);
      rt::write32(cpu, kFighter + 0x4, c.kind);
      rt::write32(cpu, kFighter + 0x2070, c.current_id);
      // A recognisable old instance number, so that a run which keeps it can be told from one that
      // draws a new one.
      rt::write16(cpu, kFighter + 0x2088, 0x5151);
      rt::write32(cpu, kFighter + 0x1974, c.held);
      rt::write16(cpu, kStandInData + 0x50, c.counter);
      rt::write32(cpu, kStandInData + 0x54, 0);
      rt::write32(cpu, kStandInData + 0x58, c.item_test);
      cpu.regs.gpr[3] = kFighter;
      cpu.regs.gpr[4] = c.attack;
      expect_match(ft_800895E0);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: flag 11 cleared in place of flag 12.
TEST_F(Sub26cAttackRecordsLockstep, ABrokenClearShows) {
  constexpr u32 p = kFighter + 0x18D8;
  rt::write16(b.cpu(), p + 16, 0xFFFF);
  b.cpu().regs.gpr[3] = p;
  // Six words precede the first clear, each clear takes three, and twelve clears come before the
  // last; the + 1 picks its middle word. That is word 43, byte offset 172.
  const u32 last_clear = ft_80089768 + 4 * (6 + 3 * 12 + 1);
  ASSERT_EQ(word(last_clear), 0x54840776u);       // rlwinm r4,r4,0,29,27
  // The new mask drops 0x10, which an earlier clear has already removed, and keeps 0x08, so a
  // field of 0xFFFF ends as 0x000F in place of 0x0007.
  rt::write32(b.cpu(), last_clear, 0x54840734u);  // rlwinm r4,r4,0,28,26
  EXPECT_FALSE(b.check(ft_80089768).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
