// The results screen's statistic accessors on the port fixture: the clamps,
// the plain family as a table of offsets, the distances by the saved
// language, and the head-to-head cells with their absent and same-player
// answers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_statistic_accessors_test {
namespace {

// Calls statistic getters for one player index and checks the number returned together with the
// exact calls made on the way. A getter fetches the match record through a stub, reads a field of
// the player's 168-byte entry, and in most families bounds it to plus or minus 999999. Distances
// ask for the language first and then scale, and head-to-head cells are refused before any clamp.
// The fixture fills the entries with noise, and each test overwrites the fields it needs.
constexpr u32 fn_80174274 = 0x80174274, lbLang_IsSavedLanguageUS = 0x8000AE90, cvt_fp2unsigned = 0x803228C0;
constexpr u32 fn_8017AD04 = 0x8017AD04, fn_8017AD28 = 0x8017AD28, fn_8017AD48 = 0x8017AD48,
              fn_8017AD78 = 0x8017AD78;
constexpr u32 fn_8017B010 = 0x8017B010, fn_8017B21C = 0x8017B21C, fn_8017B598 = 0x8017B598;
constexpr u32 fn_8017B410 = 0x8017B410, fn_8017B91C = 0x8017B91C, fn_8017B9F4 = 0x8017B9F4;
constexpr u32 kRecord = 0x80A00000;

// Points at the record's start moved on by whole entries, not at the entry itself, so the offsets
// used here include the 0x58 bytes before player 0. The statistic at 0x74 is thus 0x1C into the
// entry.
u32 entry(u32 p) { return kRecord + 168 * p; }

class ResultStatAccessors : public ::testing::Test {
 protected:
  ResultStatAccessors() {
    f.register_unit("vantor/gm/gm_17AD");
    f.stub(fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(lbLang_IsSavedLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // Stands in for the guest's conversion to unsigned: it drops the fraction and turns zero or a
    // negative number into 0, which also avoids a host cast that C++ leaves undefined.
    f.stub(cvt_fp2unsigned, [](rt::Cpu& c) {
      const f64 x = c.regs.fpr[1].ps0;
      c.regs.gpr[3] = x <= 0 ? 0u : static_cast<u32>(std::trunc(x));
    });
    // Noise everywhere in the four entries, so a wrong offset shows.
    for (u32 i = 0; i < 4 * 168 + 0x100; i += 4) f.set_u32(kRecord + i, 0x5A5A0000u + i);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Clears the log, so the call counts checked afterwards cover this call alone. Getters with one
  // argument see 0 in r4.
  i32 call(u32 fn, u32 r3, u32 r4 = 0) {
    f.clear_calls();
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    f.call(fn);
    return static_cast<i32>(cpu().regs.gpr[3]);
  }

  testing::PortFixture f;
  u32 us = 0;
};

TEST_F(ResultStatAccessors, Clamps) {
  struct Case {
    u32 fn;
    // m matters to fn_8017AD04 alone, which bounds x to -m..m. The others have fixed limits and
    // are given 0.
    i32 x, m, result;
  };
  const Case cases[] = {
      {fn_8017AD04, 5, 3, 3},
      {fn_8017AD04, -5, 3, -3},
      {fn_8017AD04, 2, 3, 2},
      {fn_8017AD04, -3, 3, -3},
      {fn_8017AD04, 3, 3, 3},
      {fn_8017AD04, 1000000, 999999, 999999},
      {fn_8017AD28, -10000, 0, -9999},
      {fn_8017AD28, 10000, 0, 9999},
      {fn_8017AD28, -9999, 0, -9999},
      {fn_8017AD28, 123, 0, 123},
      {fn_8017AD48, 10000000, 0, 9999999},
      {fn_8017AD48, -10000000, 0, -9999999},
      {fn_8017AD48, 9999999, 0, 9999999},
      {fn_8017AD78, 100000, 0, 99999},
      {fn_8017AD78, -100000, 0, -99999},
      {fn_8017AD78, -5, 0, -5},
      {fn_8017AD78, static_cast<i32>(0x80000000u), 0, -99999},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " x=" << k.x);
    EXPECT_EQ(call(k.fn, static_cast<u32>(k.x), static_cast<u32>(k.m)), k.result);
    // The clamps work without calling anything.
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(ResultStatAccessors, PlainFamily) {
  struct Row {
    u32 fn, offset;
  };
  const Row rows[] = {
      {0x8017ADA8, 0x74}, {0x8017AE0C, 0x78}, {0x8017B280, 0x98}, {0x8017B2E4, 0x9C}, {0x8017B348, 0xA0},
      {0x8017B3AC, 0xA4}, {0x8017B4D0, 0xC4}, {0x8017B534, 0xC8}, {0x8017B5FC, 0xCC}, {0x8017B660, 0xD0},
      {0x8017B6C4, 0xD4}, {0x8017B728, 0xDC}, {0x8017B78C, 0xE0}, {0x8017B7F0, 0xE4}, {0x8017B854, 0xD8},
      {0x8017B8B8, 0xE8},
  };
  // Values beyond, exactly on and inside the limits, for both signs.
  const i32 values[][2] = {{1000000, 999999}, {-2000000, -999999}, {999999, 999999},
                           {-999999, -999999}, {0, 0},           {-17, -17}};
  for (const Row& row : rows) {
    for (const auto& v : values) {
      // The first and last player, so a wrong entry size shows at 3 even if 0 is right.
      for (u32 p : {0u, 3u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.fn << std::dec << " p=" << p << " v=" << v[0]);
        f.set_u32(entry(p) + row.offset, static_cast<u32>(v[0]));
        EXPECT_EQ(call(row.fn, p), v[1]);
        // The record look-up is the single call: these getters clamp inline and do not go through
        // fn_8017AD04.
        ASSERT_EQ(f.calls().size(), 1u);
        EXPECT_EQ(f.calls()[0].target, fn_80174274);
      }
    }
  }
}

TEST_F(ResultStatAccessors, UnclampedAndDifference) {
  f.set_u32(entry(2) + 0x7C, 5);
  f.set_u16(entry(2) + 0x62, 7);
  // The word at 0x7C less the halfword at 0x62: 5 - 7 = -2.
  EXPECT_EQ(call(fn_8017B010, 2), -2);
  // Wrapping subtraction, then the clamp.
  f.set_u32(entry(1) + 0x7C, 0x80000005u);
  // 0x80000005 - 0xFFFF wraps to 0x7FFF0006, a large positive number, so the result is the upper
  // limit although the stored word is negative when read as signed.
  f.set_u16(entry(1) + 0x62, 0xFFFF);
  EXPECT_EQ(call(fn_8017B010, 1), 999999);
  f.set_u32(entry(1) + 0x7C, 0xFFF0BDBFu);  // -999999 - 2
  f.set_u16(entry(1) + 0x62, 0);
  EXPECT_EQ(call(fn_8017B010, 1), -999999);
  // A halfword and a byte read zero-extended, never clamped.
  f.set_u16(entry(3) + 0x62, 0xFFFE);
  EXPECT_EQ(call(fn_8017B21C, 3), 0xFFFE);
  f.set_u8(entry(1) + 0x8C, 0xF7);
  EXPECT_EQ(call(fn_8017B598, 1), 0xF7);
}

TEST_F(ResultStatAccessors, Distances) {
  struct Case {
    u32 fn, offset, value, us;
    i32 result;
  };
  // Repeats the guest's rounding step by step. The value becomes a single before the division, so
  // 16777217 is already 16777216 by then; dropping a cast could change the last digit.
  auto us_single = [](u32 v) { return static_cast<i32>(static_cast<u32>(static_cast<f32>(v) / 30.4788f)); };
  // Divides in double and rounds to single afterwards, unlike us_single, which stays in single
  // throughout.
  auto us_double = [](u32 v) {
    return static_cast<i32>(static_cast<u32>(static_cast<f32>(static_cast<f64>(static_cast<f32>(v)) / 30.4788)));
  };
  auto metric = [](u32 v) { return static_cast<i32>(static_cast<u32>(static_cast<f32>(v) / 100.0f)); };
  const Case cases[] = {
      {fn_8017B410, 0xB4, 12345, 1, 405},
      {fn_8017B410, 0xB4, 12345, 0, 123},
      {fn_8017B410, 0xB4, 16777217, 1, us_single(16777217)},
      {fn_8017B410, 0xB4, 0xFFFFFFFFu, 0, 999999},
      {fn_8017B410, 0xB4, 99999999, 0, 999999},
      {fn_8017B410, 0xB4, 99999899, 0, 999998},
      {fn_8017B91C, 0xEC, 12345, 1, us_double(12345)},
      {fn_8017B91C, 0xEC, 30478799, 1, 999999},
      {fn_8017B91C, 0xEC, 16777219, 0, metric(16777219)},
      {fn_8017B91C, 0xEC, 199, 0, 1},
      {fn_8017B9F4, 0xF0, 987654, 1, us_double(987654)},
      {fn_8017B9F4, 0xF0, 987654, 0, metric(987654)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " v=" << k.value << " us=" << k.us);
    us = k.us;
    f.set_u32(entry(1) + k.offset, k.value);
    EXPECT_EQ(call(k.fn, 1), k.result);
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    // In metres fn_8017B410 gets by without the float conversion; the two other getters convert in
    // both units.
    const bool converts = k.us || k.fn != fn_8017B410;
    std::vector<u32> expected = {fn_80174274, lbLang_IsSavedLanguageUS};
    if (converts) expected.push_back(cvt_fp2unsigned);
    EXPECT_EQ(order, expected);
  }
}

TEST_F(ResultStatAccessors, HeadToHead) {
  struct Row {
    // a is the slot whose absence is tested, b the entry that is read and c the column in it. The
    // first four rows read the given player's entry at a fixed column, the last four a fixed
    // player's entry at the given column.
    u32 fn, a, b_fixed, c_fixed;  // 9: the player index given
  };
  constexpr u32 P = 9;
  // The clamp is a guest call: a stand-in shows its arguments.
  f.stub(fn_8017AD04, [](rt::Cpu& c) {
    const i32 x = static_cast<i32>(c.regs.gpr[3]), m = static_cast<i32>(c.regs.gpr[4]);
    c.regs.gpr[3] = static_cast<u32>(x > m ? m : (x > -m ? x : -m));
  });
  const Row rows[] = {
      {0x8017AE70, 0, P, 0}, {0x8017AED8, 1, P, 1}, {0x8017AF40, 2, P, 2}, {0x8017AFA8, 3, P, 3},
      {0x8017B07C, 0, 0, P}, {0x8017B0E4, 1, 1, P}, {0x8017B14C, 2, 2, P}, {0x8017B1B4, 3, 3, P},
  };
  // The value names its own cell: entry 3, column 2 holds 0x4002, so swapped indices cannot pass
  // unnoticed.
  for (u32 b = 0; b < 4; ++b)
    for (u32 c = 0; c < 4; ++c) f.set_u16(entry(b) + 0x68 + 2 * c, static_cast<u16>(0x1000 * (b + 1) + c));
  f.set_u16(entry(2) + 0x68 + 2 * 1, 0xFFFF);  // read zero-extended
  for (const Row& row : rows) {
    for (u32 p = 0; p < 4; ++p) {
      for (bool absent : {false, true}) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.fn << std::dec << " p=" << p << " absent=" << absent);
        for (u32 q = 0; q < 4; ++q) f.set_u8(entry(q) + 0x58, q == row.a && absent ? 3 : 1);
        // Another player's absence changes nothing.
        f.set_u8(entry((row.a + 1) % 4) + 0x58, absent ? 1 : 3);
        const u32 b = row.b_fixed == P ? p : row.b_fixed;
        const u32 c = row.c_fixed == P ? p : row.c_fixed;
        const i32 r = call(row.fn, p);
        const auto calls = f.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].target, fn_80174274);
        // Both refusals come before the clamp is called, which leaves the record look-up as the
        // one call.
        if (b == c || absent) {
          EXPECT_EQ(r, -1);
          EXPECT_EQ(calls.size(), 1u);
          continue;
        }
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].target, fn_8017AD04);
        // The overwritten cell must reach the clamp as 65535; read as signed it would arrive as
        // -1, the same number that marks a refusal.
        const u32 v = b == 2 && c == 1 ? 0xFFFF : 0x1000 * (b + 1) + c;
        EXPECT_EQ(calls[1].arg(3), v);
        EXPECT_EQ(calls[1].arg(4), 999999u);
        EXPECT_EQ(r, static_cast<i32>(v));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::results_statistic_accessors_test
