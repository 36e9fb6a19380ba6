// The stage state's load-time reset and the per-match switch-off array on the
// port fixture: every store in the guest's order, the flag byte's bits one at a
// time, and the fields the reset leaves alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "engine_smoke.h"
#include "testing/fatal_text.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801BFFB0 = 0x801BFFB0;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 grDatFiles_801C6288 = 0x801C6288;
constexpr u32 ftCo_800C06C0 = 0x800C06C0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 Ground_804D6950 = 0x804D6950;

constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kStageInfoSize = 0x748;
// Where the file-table stand-in leaves a mark, so its place among the stores shows.
constexpr u32 kMark = 0x80600000;
// A nonzero fill tells a field left alone from one the reset zeroes.
constexpr u8 kFill = 0xA5;

struct Store {
  u32 offset;
  u32 size;
  u32 value;
};

// Gives the same text form as the write log, so lists compare as strings: {0x6D0, 2, 0xFFFF}
// becomes 8049ED98: FFFF.
std::string text(const Store& s) {
  const u32 addr = kStageInfo + s.offset;
  std::string bytes;
  for (u32 i = 0; i < s.size; ++i) {
    char b[3];
    // The guest is big-endian, so the top byte goes first: size 4 shifts by 24, 16, 8 and 0.
    std::snprintf(b, sizeof b, "%02X", (s.value >> (8 * (s.size - 1 - i))) & 0xFF);
    bytes += b;
  }
  char a[16];
  std::snprintf(a, sizeof a, "%08X: ", addr);
  return a + bytes;
}

// The reset's stores with the flag byte at 0xDF before (bits 0, 1 set, bit 2 clear, bits 3 to 7 set).
std::vector<std::string> expected_reset() {
  // Bits count from the most significant. From 0xDF the byte stores clear bit 3 (0xCF), set bit 2
  // (0xEF), then clear bits 4 to 7 one by one (0xE7, 0xE3, 0xE1, 0xE0). Other fields are stored in
  // between, so merging the bit updates would fail the comparison.
  std::vector<Store> s = {
      {0x84, 4, 0},          {0x6D0, 2, 0xFFFF},    {0x6D2, 2, 0},         {0x6D4, 2, 0},
      {0x6D8, 4, 0},         {0x6DC, 2, 0},         {0x724, 4, 0xC61C4000}, {0x12C, 4, 0},
      {0x8C, 1, 0xCF},       {0x8C, 1, 0xEF},       {0x178, 4, 0},         {0x17C, 4, 0},
      {0x8C, 1, 0xE7},       {0x8C, 1, 0xE3},       {0x8C, 1, 0xE1},       {0x714, 4, 0xFFFFFFFF},
      {0x90, 4, 0},          {0x8C, 1, 0xE0},       {0x720, 4, 0xFFFFFFFF}, {0x94, 4, 0},
  };
  // These three loops and the single word after them leave no gap: 64 words reach 0x280, 261 reach
  // 0x694, 4 reach 0x6A4, and the last ends at 0x6A8.
  for (u32 i = 0; i < 64; ++i) s.push_back({0x180 + 4 * i, 4, 0});
  for (u32 i = 0; i < 261; ++i) s.push_back({0x280 + 4 * i, 4, 0});
  for (u32 i = 0; i < 4; ++i) s.push_back({0x694 + 4 * i, 4, 0});
  s.push_back({0x6A4, 4, 0});
  // Single-precision values as raw bits: 0xC32A0000 is -170, 0x42F00000 is 120, 0x47C34F80 is
  // 99999.
  const std::vector<Store> singles = {
      {0x00, 4, 0xC32A0000}, {0x04, 4, 0x432A0000}, {0x08, 4, 0x42F00000}, {0x0C, 4, 0xC2700000},
      {0x10, 4, 0},          {0x14, 4, 0},          {0x18, 4, 0x41F00000}, {0x1C, 4, 0xC1200000},
      {0x20, 4, 0x3E4CCCCD}, {0x24, 4, 0x3E4CCCCD}, {0x34, 4, 0x42A40000}, {0x38, 4, 0x447A0000},
      {0x74, 4, 0xC7C34F80}, {0x78, 4, 0x47C34F80}, {0x7C, 4, 0x47C34F80}, {0x80, 4, 0xC7C34F80},
  };
  s.insert(s.end(), singles.begin(), singles.end());
  // 0x6D2 and 0x6D4 are zeroed a second time here; the log holds both stores, so dropping the
  // repeats as redundant would change the count.
  const std::vector<Store> tail = {
      {0x88, 4, 0xFFFFFFFF}, {0x6D2, 2, 0}, {0x6D4, 2, 0}, {0x98, 4, 0xFFFFFFFF}, {0x9C, 4, 0},
      {0x72C, 4, 0},         {0x6E0, 4, 0}, {0x708, 2, 0}, {0x740, 4, 0},
  };
  s.insert(s.end(), tail.begin(), tail.end());
  std::vector<std::string> out;
  for (const Store& e : s) out.push_back(text(e));
  return out;
}

struct ResetBench {
  PortFixture f;
  ResetBench() {
    f.register_unit("vantor/gr/ground");
    engine_smoke::plant_bl_calls(f, Ground_801BFFB0, {grDatFiles_801C6288});
    f.stub(grDatFiles_801C6288, [](rt::Cpu& c) { rt::write32(c, kMark, 0x600DF11E); });
    for (u32 i = 0; i < kStageInfoSize; ++i) f.set_u8(kStageInfo + i, kFill);
    // Must follow the fill, which covers this byte too. 0xDF makes each of bits 2 to 7 change
    // during the reset.
    f.set_u8(kStageInfo + 0x8C, 0xDF);
  }
  // The stores into the stage state and the stand-in's mark, in order.
  std::vector<std::string> run() {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : f.call(Ground_801BFFB0)) {
      const bool stage = e.addr >= kStageInfo && e.addr < kStageInfo + kStageInfoSize;
      if (stage || e.addr == kMark) out.push_back(testing::store_texts({e})[0]);
    }
    return out;
  }
};

TEST(StageStateReset, StoresEveryFieldInTheGuestOrderAfterClearingTheFileTable) {
  ResetBench b;
  const std::vector<std::string> got = b.run();
  std::vector<std::string> want = {"80600000: 600DF11E"};
  const std::vector<std::string> reset = expected_reset();
  want.insert(want.end(), reset.begin(), reset.end());
  // A length mismatch must end the test here, because the loop indexes got up to want.size(), 376
  // entries with the mark.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "store " << i;

  const auto calls = b.f.calls_to(grDatFiles_801C6288);
  ASSERT_EQ(calls.size(), 1u);
  // A bl leaves the address after itself in LR, so this names the function's first word as the
  // call site. SP shows a 40-byte frame open during the call, and the last check shows it closed
  // on return.
  EXPECT_EQ(calls[0].lr, Ground_801BFFB0 + 4);
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 40);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

// The top two bits survive, bit 2 ends set and the rest end clear: 0x3F gives 0x20, 0x80 gives
// 0xA0.
TEST(StageStateReset, LeavesTheFieldsItDoesNotNameAndKeepsFlagBitsZeroAndOne) {
  for (const u8 before : {u8(0xC0), u8(0x00), u8(0x3F), u8(0x80)}) {
    SCOPED_TRACE(int(before));
    ResetBench b;
    b.f.set_u8(kStageInfo + 0x8C, before);
    b.run();
    rt::Cpu& c = b.f.cpu();
    EXPECT_EQ(rt::read8(c, kStageInfo + 0x8C), (before & 0xC0) | 0x20);
    EXPECT_EQ(i32(i16(rt::read16(c, kStageInfo + 0x6D0))), -1);
    // Untouched: camera values +0x28..+0x30, +0x3C..+0x70, item weights, positions, file pointers and the rest.
    for (const auto& [from, to] : std::vector<std::pair<u32, u32>>{{0x28, 0x34},
                                                                    {0x3C, 0x74},
                                                                    {0x8D, 0x90},
                                                                    {0xA0, 0x12C},
                                                                    {0x130, 0x178},
                                                                    {0x6A8, 0x6D0},
                                                                    {0x6D6, 0x6D8},
                                                                    {0x6DE, 0x6E0},
                                                                    {0x6E4, 0x708},
                                                                    {0x70A, 0x714},
                                                                    {0x718, 0x720},
                                                                    {0x728, 0x72C},
                                                                    {0x730, 0x740},
                                                                    {0x744, 0x748}}) {
      // The ranges are half-open gaps between the expected stores, so a store wider than its field
      // shows up here: 0x6D6 to 0x6D8 is what a word store at 0x6D4 would spoil.
      for (u32 o = from; o < to; ++o) ASSERT_EQ(rt::read8(c, kStageInfo + o), kFill) << std::hex << "+0x" << o;
    }
  }
}

struct SwitchOffBench {
  PortFixture f;
  u32 block;
  explicit SwitchOffBench(u32 block_address) : block(block_address) {
    f.register_unit("vantor/gr/ground");
    engine_smoke::plant_bl_calls(f, Ground_801C0378, {ftCo_800C06C0, TUL_MemAlloc});
    f.stub(ftCo_800C06C0, [](rt::Cpu& c) { rt::write32(c, kMark, 1); });
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = block; });
  }
};

TEST(StageSwitchOffArray, ResetsDevicesThenZeroesAFreshSixtyFourByteBlock) {
  constexpr u32 kBlock = 0x80501230;
  SwitchOffBench b(kBlock);
  // 80 nonzero bytes put 16 guard bytes behind the 64 that are to be cleared.
  std::vector<u8> junk(80);
  for (u32 i = 0; i < junk.size(); ++i) junk[i] = u8(0x41 + i);
  b.f.set_bytes(kBlock, junk);
  b.f.set_u32(Ground_804D6950, 0x80111110);
  std::vector<std::string> got;
  // The window is 0x100 bytes wide, not 64, so that stores running past the block would enter the
  // comparison.
  for (const mem::WriteLogEntry& e : b.f.call(Ground_801C0378))
    if (e.addr == kMark || e.addr == Ground_804D6950 || (e.addr >= kBlock && e.addr < kBlock + 0x100))
      got.push_back(testing::store_texts({e})[0]);
  std::vector<std::string> want = {"80600000: 00000001", "804D6950: 80501230"};
  // One-byte stores in rising order are expected; clearing by words would leave the same memory
  // but fail.
  for (u32 i = 0; i < 64; ++i) {
    char t[32];
    std::snprintf(t, sizeof t, "%08X: 00", kBlock + i);
    want.push_back(t);
  }
  EXPECT_EQ(got, want);
  rt::Cpu& c = b.f.cpu();
  EXPECT_EQ(rt::read8(c, kBlock + 64), 0x41 + 64);  // nothing past the block

  ASSERT_EQ(b.f.calls().size(), 2u);
  EXPECT_EQ(b.f.calls()[0].target, ftCo_800C06C0);
  EXPECT_EQ(b.f.calls()[0].lr, Ground_801C0378 + 4);
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
  EXPECT_EQ(b.f.calls()[1].target, TUL_MemAlloc);
  // r3 carries the first argument, here the size. The return address below is one instruction
  // after the first call's.
  EXPECT_EQ(b.f.calls()[1].arg(3), 64u);
  EXPECT_EQ(b.f.calls()[1].lr, Ground_801C0378 + 8);
  EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
}

TEST(StageSwitchOffArray, ANullBlockStopsTheRunAtTheFirstByteStore) {
  // The pointer store comes before the clearing, so the global already holds 0 when the first byte
  // store goes to guest address 0.
  SwitchOffBench b(0);
  const std::string t = korv::testing::fatal_text_of([&] { b.f.call(Ground_801C0378); });
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(rt::read32(b.f.cpu(), Ground_804D6950), 0u);
}

}  // namespace
}  // namespace korv::game::sub36_tests
