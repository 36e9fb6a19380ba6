// The save block's queries and recorders: the all-set queries and where they
// stop, the once-only recorders of unlock events and prizes (their calls,
// the time stamp written through the block read after the time call, and
// nothing on a second call), the 64-bit event mask through the shift routine
// and the menu music choice.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_save_recorders_test {
namespace {

using gm_save_testing::fighter;
using gm_save_testing::kBlock;
using gm_save_testing::kBlockPointer;
using gm_save_testing::SaveFixture;

constexpr u32 kOther = 0x80700000;
constexpr u32 kGetTime = 0x8000AFBC;

u32 data_store_count(const SaveFixture& s) {
  u32 n = 0;
  for (const mem::WriteLogEntry& e : s.log) n += e.addr < 0x81000000 && e.addr != kBlockPointer;
  return n;
}

TEST(GmSaveQueries, EveryFighterFlagZero) {
  const struct {
    int clear;  // the fighter whose bit 0 is clear, or -1
    u32 expected;
  } rows[] = {{-1, 1}, {0, 0}, {12, 0}, {24, 0}};
  for (const auto& row : rows) {
    SaveFixture s;
    for (u32 i = 0; i < 25; ++i) s.f.set_u16(fighter(i) + 0x7C, int(i) == row.clear ? 0x7FFF : 0x8000);
    s.f.set_u16(fighter(25) + 0x7C, 0);  // past the last fighter: not read
    EXPECT_EQ(s.run(0x8015D508, {0xFFFFFFFF}), row.expected) << row.clear;
    EXPECT_EQ(data_store_count(s), 0u);
  }
}

TEST(GmSaveQueries, AllBitsQueriesFetchTheRecordBeforeEachBitAndStopAtTheFirstClear) {
  const struct {
    const char* name;
    u32 addr;
    u32 accessor;
    u32 offset;
  } queries[] = {{"gmMainLib_8015D5DC", 0x8015D5DC, 0x8015EDB0, 4}, {"gmMainLib_8015D640", 0x8015D640, 0x8015EDBC, 8}};
  const struct {
    u32 word;
    u32 expected;
    u32 calls;
  } rows[] = {{0x01FFFFFF, 1, 25}, {0xFFFFFFFF, 1, 25}, {0xFFFFFFFE, 0, 1},
              {0x00FFFFFF, 0, 25}, {0x01FFFF7F, 0, 8},  {0x00000000, 0, 1}};
  constexpr u32 kRecord = 0x80812000;
  for (const auto& q : queries) {
    SCOPED_TRACE(q.name);
    for (const auto& row : rows) {
      SaveFixture s;
      s.plant(q.addr, {q.accessor});
      s.answer(q.accessor, kRecord);
      s.f.set_u32(kRecord + q.offset, row.word);
      s.f.set_u32(kBlock + 0x1890 + q.offset, 0);
      s.f.set_u32(kBlock + 0x1898 + q.offset, 0);
      EXPECT_EQ(s.run(q.addr), row.expected) << fmt::format("{:#010x}", row.word);
      EXPECT_EQ(s.f.calls().size(), row.calls) << fmt::format("{:#010x}", row.word);
      for (const testing::StubCall& c : s.f.calls()) {
        EXPECT_EQ(c.lr, SaveFixture::site(q.addr, 0));
        EXPECT_EQ(c.sp, testing::kStackTop - 24);
      }
    }
  }
}

struct Recorder {
  const char* name;
  u32 addr;
  u32 frame;
  u32 test;                     // the bit tested first
  u32 times;                    // block offset of the time stamps
  u32 first;                    // the bit set first
  u32 second;                   // the bit set second
  u32 first_bits, second_bits;  // block offsets of the arrays those set
};

const Recorder kRecorders[] = {
    {"gmMainLib_8015D818", 0x8015D818, 64, 0x8015D94C, 0x1B80, 0x8015D888, 0x8015D8FC, 0x1B40, 0x1B4C},
    {"gmMainLib_8015D984", 0x8015D984, 40, 0x8015DA90, 0x006C, 0x8015D9F4, 0x8015DA40, 0x0044, 0x1B58},
};

TEST(GmSaveRecorders, RecordOnceWithTheTimeThroughTheirBitAccessors) {
  for (const Recorder& r : kRecorders) {
    SCOPED_TRACE(r.name);
    for (const u32 i : {0u, 37u, 65u}) {
      SaveFixture s;
      s.plant(r.addr, {r.test, kGetTime, r.first, r.second});
      s.answer(kGetTime, 0x5EEDF00D);
      EXPECT_EQ(s.run(r.addr, {i}), 1u) << i;
      const u32 mask = 1u << (i & 31);
      EXPECT_EQ(s.u32_at(kBlock + r.times + 4 * i), 0x5EEDF00Du);
      EXPECT_EQ(s.u32_at(kBlock + r.first_bits + 4 * (i >> 5)), mask);
      EXPECT_EQ(s.u32_at(kBlock + r.second_bits + 4 * (i >> 5)), mask);
      EXPECT_EQ(data_store_count(s), 3u);
      // the second time: 0, nothing written, no time asked
      s.f.clear_calls();
      s.f.set_u32(kBlock + r.first_bits + 4 * (i >> 5), 0);
      EXPECT_EQ(s.run(r.addr, {i}), 0u);
      EXPECT_EQ(data_store_count(s), 0u);
      EXPECT_TRUE(s.f.calls().empty());
    }
  }
}

TEST(GmSaveRecorders, CallOrderSitesAndTheBlockReadAfterTheTime) {
  for (const Recorder& r : kRecorders) {
    SCOPED_TRACE(r.name);
    SaveFixture s;
    s.plant(r.addr, {r.test, kGetTime, r.first, r.second});
    u32 tested = 0;
    s.f.stub(r.test, [&tested](rt::Cpu& c) { c.regs.gpr[3] = tested; });
    s.f.stub(kGetTime, [](rt::Cpu& c) {
      rt::write32(c, kBlockPointer, kOther);  // the stamp goes to the block as it is after the call
      c.regs.gpr[3] = 0xA1B2C3D4;
    });
    s.f.stub(r.first);
    s.f.stub(r.second);
    EXPECT_EQ(s.run(r.addr, {0x12345}), 1u);
    const std::vector<u32> order = {r.test, kGetTime, r.first, r.second};
    ASSERT_EQ(s.f.calls().size(), order.size());
    for (u32 k = 0; k < order.size(); ++k) {
      const testing::StubCall& c = s.f.calls()[k];
      EXPECT_EQ(c.target, order[k]);
      EXPECT_EQ(c.lr, SaveFixture::site(r.addr, k));
      EXPECT_EQ(c.sp, testing::kStackTop - r.frame);
      if (k != 1) {
        EXPECT_EQ(c.arg(3), 0x12345u) << k;
      }
    }
    EXPECT_EQ(s.u32_at(kOther + r.times + 4 * 0x12345), 0xA1B2C3D4u);
    EXPECT_EQ(s.u32_at(kBlock + r.times + 4 * 0x12345), 0u);
    // an answer of the test other than 1 counts as set too
    s.f.clear_calls();
    tested = 0x80000000;
    EXPECT_EQ(s.run(r.addr, {3}), 0u);
    EXPECT_EQ(s.f.calls().size(), 1u);
  }
}

TEST(GmSaveEventMask, SetAndTestThroughTheShiftRoutine) {
  constexpr u32 kShl = 0x80322D30;
  constexpr u32 kMask = kBlock + 0x1A68;
  const struct {
    u32 hi, lo;  // what the shift routine answers
    u64 before;
    u32 tested;  // the test's result
  } rows[] = {
      {0x00000000, 0x00000001, 0x0000000000000000, 0}, {0x80000000, 0x00000000, 0x8000000000000000, 1},
      {0x00000000, 0x00010000, 0xFFFFFFFF00010000, 1}, {0x00100000, 0x00000000, 0x00200000FFFFFFFF, 0},
      {0x00000000, 0x00000000, 0xFFFFFFFFFFFFFFFF, 0},
  };
  for (const auto& row : rows) {
    for (const u32 fn : {0x8015CEB4u, 0x8015CEFCu}) {
      SaveFixture s;
      s.plant(fn, {kShl});
      s.f.stub(kShl, [row](rt::Cpu& c) {
        c.regs.gpr[3] = row.hi;
        c.regs.gpr[4] = row.lo;
      });
      rt::write64(s.cpu(), kMask, row.before);
      const u32 r = s.run(fn, {47, 0xDDDD, 0xEEEE});
      const auto calls = s.f.calls_to(kShl);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), 0u);
      EXPECT_EQ(calls[0].arg(4), 1u);
      EXPECT_EQ(calls[0].arg(5), 47u);
      EXPECT_EQ(calls[0].lr, SaveFixture::site(fn, 0));
      EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
      const u64 shifted = (u64(row.hi) << 32) | row.lo;
      if (fn == 0x8015CEB4) {
        EXPECT_EQ(rt::read64(s.cpu(), kMask), row.before | shifted);
      } else {
        EXPECT_EQ(r, row.tested) << fmt::format("{:#x}", row.before);
        EXPECT_EQ(data_store_count(s), 0u);
      }
    }
  }
}

TEST(GmSaveMenuMusic, ChoiceByUnlocksAndChance) {
  constexpr u32 kAllFirst = 0x80164600, kAllSecond = 0x80164ABC, kRandi = 0x80380580;
  const struct {
    u32 first, second, random;
    u32 calls;  // of the three callees, in order
    u8 id;
  } rows[] = {
      {0, 7, 0, 1, 52}, {1, 0, 0, 2, 52}, {0x100, 5, 0, 3, 54}, {1, 1, 1, 3, 52}, {1, 1, 3, 3, 52},
  };
  for (const auto& row : rows) {
    SaveFixture s;
    s.plant(0x8015ECBC, {kAllFirst, kAllSecond, kRandi});
    // the block is read before the first call: moving the pointer changes nothing
    s.f.stub(kAllFirst, [row](rt::Cpu& c) {
      rt::write32(c, kBlockPointer, kOther);
      c.regs.gpr[3] = row.first;
    });
    s.answer(kAllSecond, row.second);
    s.answer(kRandi, row.random);
    s.f.set_u8(kBlock + 0x1851, 0xEE);
    s.run(0x8015ECBC);
    ASSERT_EQ(s.f.calls().size(), row.calls);
    const u32 order[] = {kAllFirst, kAllSecond, kRandi};
    for (u32 k = 0; k < row.calls; ++k) {
      EXPECT_EQ(s.f.calls()[k].target, order[k]);
      EXPECT_EQ(s.f.calls()[k].lr, SaveFixture::site(0x8015ECBC, k));
      EXPECT_EQ(s.f.calls()[k].sp, testing::kStackTop - 24);
    }
    if (row.calls == 3) {
      EXPECT_EQ(s.f.calls()[2].arg(3), 4u);
    }
    EXPECT_EQ(s.u8_at(kBlock + 0x1851), row.id);
    EXPECT_EQ(s.u8_at(kOther + 0x1851), 0);
    EXPECT_EQ(data_store_count(s), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_save_recorders_test
