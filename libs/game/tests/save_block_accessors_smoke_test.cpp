// The save-block library on the port fixture: the accessor shapes at their
// edges (index byte, slw shift, bit words, 3-bit fields), the name record
// address, the once-only event recorder, the name deletion repair and a name
// bank reset with its default text.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::save_block_smoke {
namespace {

// The library reaches the block through this pointer. The fixture points it at kBlock, so a write
// made through the fixed symbol lands somewhere else.
constexpr u32 kPointer = 0x804D3EE0;
constexpr u32 kBlock = 0x80460000;  // away from the symbol, so a use of it shows
constexpr u32 kSymbol = 0x8045A6C0;
constexpr u32 kEndByte = 0x804D3EE4;
// The PowerPC blr instruction, which ends a planted row of calls.
constexpr u32 kReturn = 0x4E800020;

// A bank is 19 records of 420 bytes, 7980 in all, so the records run on without a gap. Record 119
// is the sixth of bank 6: 6 * 7980 + 5 * 420.
u32 name_record(u32 n) { return kBlock + 0x2FF8 + 7980 * (n / 19) + 420 * (n % 19); }
u32 fighter(u32 i) { return kBlock + 0x1F2C + 172 * i; }

struct SaveBlock : ::testing::Test {
  testing::PortFixture f;
  SaveBlock() {
    f.register_unit("vantor/gm/gmmain_lib");
    f.set_u32(kPointer, kBlock);
  }
  // Arguments go into r3 and up, and the result is read back from r3. Registers beyond the given
  // arguments keep what the last call left in them.
  u32 call(u32 addr, std::vector<u32> args = {}) {
    for (u32 k = 0; k < args.size(); ++k) f.cpu().regs.gpr[3 + k] = args[k];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Guest code of `addr` as a row of calls, so that each returns after its own bl.
  void plant_calls(u32 addr, const std::vector<u32>& targets) {
    // A bl encodes its target relative to its own address, so each word is built for the place
    // where it will stand.
    for (u32 k = 0; k < targets.size(); ++k) f.set_u32(addr + 4 * k, bl_word(addr + 4 * k, targets[k]));
    f.set_u32(addr + 4 * u32(targets.size()), kReturn);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
};

TEST_F(SaveBlock, AccessorsAnswerAtTheirEdges) {
  struct Case {
    const char* what;
    u32 addr;
    std::vector<u32> args;
    u32 expected;
  };
  // Bit 33 is bit 1 of the set's second word, and the accessor answers with the masked word, 2,
  // rather than with 1.
  f.set_u32(kBlock + 0x48, 0x00000002);               // prize-won bit 33
  f.set_u8(kBlock + 0x186C, 0x0C);                    // option flags 0x04 and 0x08
  // Flag bits count from the most significant end, so 0xA000 is bits 0 and 2, and bits 7..9 are
  // the mask 0x01C0. The field is shifted down before it is returned: 5 << 6 reads as 5.
  f.set_u16(fighter(3) + 0x7C, 0xA000 | (5 << 6));  // bits 0 and 2, bits 7..9 = 5
  f.set_u8(kBlock + 0x39 + 0x10, 0x77);
  const std::vector<Case> cases = {
      {"name 19", 0x8015CC9C, {19}, kBlock + 0x2FF8 + 7980},
      {"name 119", 0x8015CC9C, {119}, kBlock + 0x2FF8 + 6 * 7980 + 5 * 420},
      {"no name, port 3", 0x8015CE44, {3, 120}, kBlock + 0x58B},
      {"no name, port 4", 0x8015CE44, {4, 120}, 0},
      {"name 0, any port", 0x8015CE44, {5, 0}, name_record(0) + 0x1A2},
      {"fighter index is a byte", 0x8015D194, {0x103}, fighter(3) + 0x80},
      {"fighter index is a word", 0x8015CC64, {2}, fighter(2)},
      {"bit 33 of the prize-won set", 0x8015DA1C, {33}, 2},
      {"bit 34 clear", 0x8015DA1C, {34}, 0},
      {"option test gives the mask", 0x8015EDD4, {}, 4},
      {"option 0x01 clear", 0x8015EE0C, {}, 0},
      {"flag bit 0", 0x8015D48C, {3}, 1},
      {"flag bit 1", 0x8015D6BC, {3}, 0},
      {"flag bits 7..9", 0x8015D1AC, {3}, 5},
      {"challenger counter by byte", 0x8015DB6C, {0x110}, 0x77},
      {"time stamp slot", 0x8015D804, {65}, kBlock + 0x1B80 + 4 * 65},
  };
  // The port matters only without a name: 120 means none, port 3 still has a byte of its own and
  // port 4 gives 0, while name 0 answers for port 5 too. The byte-indexed accessors cut 0x103 to 3
  // and 0x110 to 0x10.
  for (const Case& c : cases) EXPECT_EQ(call(c.addr, c.args), c.expected) << c.what;
}

TEST_F(SaveBlock, FieldSettersKeepTheirNeighbours) {
  f.set_u16(fighter(1) + 0x7C, 0xFE3F);  // every bit but 7..9
  // 9 is cut to its low three bits, 1, and lands in the field as 1 << 6. All other bits of the
  // halfword stay set.
  call(0x8015D1C8, {1, 9});              // only the low three bits count
  EXPECT_EQ(rt::read16(f.cpu(), fighter(1) + 0x7C), 0xFE3F | (1 << 6));
  // The counter is a single byte, so adding one to 255 wraps to 0.
  f.set_u8(kBlock + 1, 255);
  call(0x8015DB18);
  EXPECT_EQ(byte(kBlock + 1), 0);
  // Starting from all ones shows that only 0x02 is cleared; the same call also copies the word at
  // 0x803D4A78 into the block.
  f.set_u8(kBlock + 0x186C, 0xFF);
  f.set_u32(0x803D4A78, 0x12345678);
  call(0x8015EE68);
  EXPECT_EQ(byte(kBlock + 0x186C), 0xFD);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1CC8), 0x12345678u);
}

TEST_F(SaveBlock, CompletionMaskFollowsTheShiftRule) {
  constexpr u32 kTest = 0x8015CFCC, kGetter = 0x8015ED98;
  plant_calls(kTest, {kGetter});
  // With every bit set, the answer is the mask itself. PowerPC slw looks at six bits of the count:
  // 32 to 63 shift everything out, and 64 counts as 0 and gives 1. A C++ shift of a 32-bit value
  // by 32 or more is undefined, so the port can't lean on a plain one.
  f.set_u32(kBlock + 0x187C, 0xFFFFFFFF);
  for (const auto& [i, mask] : std::vector<std::pair<u32, u32>>{{31, 0x80000000}, {32, 0}, {63, 0}, {64, 1}})
    EXPECT_EQ(call(kTest, {i}), mask) << i;
}

TEST_F(SaveBlock, UnlockEventIsRecordedOnce) {
  constexpr u32 kRecord = 0x8015D818, kTime = 0x8000AFBC;
  plant_calls(kRecord, {0x8015D94C, kTime, 0x8015D888, 0x8015D8FC});
  f.stub(kTime, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xCAFE; });
  // Event 40 is bit 8 of word 1 (40 = 32 + 8), hence the + 4 and the 1u << 8 below.
  EXPECT_EQ(call(kRecord, {40}), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1B80 + 4 * 40), 0xCAFEu);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1B40 + 4), 1u << 8);  // pending
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1B4C + 4), 1u << 8);  // done
  f.stub(kTime, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xBEEF; });
  // Pending is cleared while done stays set. The second call must go by the done bit: it returns
  // 0, keeps the first time stamp and does not set pending again.
  f.set_u32(kBlock + 0x1B40 + 4, 0);
  EXPECT_EQ(call(kRecord, {40}), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1B80 + 4 * 40), 0xCAFEu);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1B40 + 4), 0u);
}

TEST_F(SaveBlock, DeletingANameRepairsTheStoredReferences) {
  struct Ref {
    u32 addr;
    u8 before, after;
  };
  // The references in setup 12 come out as if the rule had been applied twice: 4 becomes 3 and
  // then 120, and 6 becomes 5 and then 4. Setup 0 is changed once, 4 to 3.
  const u32 setup0 = kBlock + 0x590, setup12 = kBlock + 0x590 + 12 * 320;
  const std::vector<Ref> refs = {
      {kBlock + 0x520, 3, 120},        {kBlock + 0x526, 4, 3},          {kBlock + 0x52C, 2, 2},
      {kBlock + 0x586, 120, 120},      {setup0 + 0x72, 4, 3},           {setup0 + 0x72 + 36 * 5, 3, 120},
      {setup12 + 0x72, 4, 120},        {setup12 + 0x72 + 36, 6, 4},     {0x80497618 + 0x72, 119, 118},
      {kBlock + 0x1860, 3, 0},         {kBlock + 0x1863, 120, 120},
  };
  for (const Ref& r : refs) f.set_u8(r.addr, r.before);
  // Only the low byte counts, so this deletes name 3. References to 3 become 120, higher names
  // move down by one, and 120 itself stays. The byte at +0x1860 is the exception, going from 3 to
  // 0.
  call(0x8015DBF4, {0x303});
  for (const Ref& r : refs) EXPECT_EQ(byte(r.addr), r.after) << std::hex << r.addr;
}

TEST_F(SaveBlock, NameBankResetCopiesTheDefaultText) {
  constexpr u32 kReset = 0x8015F600, kClear = 0x8015EF30, kDefault = 0x8023749C, kText = 0x80300000;
  // the general region's clear site first, then the bank's
  plant_calls(kReset, {kClear, kClear, kDefault});
  f.set_u8(kEndByte, 0xFF);
  f.set_bytes(kText, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0xFF});
  // Only name 20 has a default text; the other names of the bank get a null pointer and end up
  // with just the end byte.
  f.stub(kDefault, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 20 ? kText : 0; });
  const u32 first = name_record(19), second = name_record(20);
  f.set_u8(first + 0x198, 0x11);
  f.set_u16(second + 0x00, 0xFFFF);
  f.set_u16(second + 0xF2, 0xABCD);  // the halfword the statistics clear leaves
  // Region 1 is the general one and region r from 2 up is name bank r - 2, so region 3 resets
  // names 19 to 37.
  call(kReset, {3, 1});
  const auto defaults = f.calls_to(kDefault);
  ASSERT_EQ(defaults.size(), 19u);
  EXPECT_EQ(defaults[0].arg(3), 19u);
  EXPECT_EQ(defaults[0].lr, kReset + 12);
  EXPECT_EQ(byte(first + 0x198), 0xFF);
  // The text field is nine bytes, eight characters and the end byte. The mask is needed because
  // char may be signed, which would make the literal's 0xFF negative.
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(byte(second + 0x198 + k), "ABCDEFGH\xFF"[k] & 0xFF) << k;
  EXPECT_EQ(byte(second + 0x1A1), 1);
  EXPECT_EQ(byte(second + 0x1A2), 5);
  EXPECT_EQ(rt::read16(f.cpu(), second), 0);
  EXPECT_EQ(rt::read16(f.cpu(), second + 0xF2), 0xABCD);
  EXPECT_EQ(byte(name_record(38) + 0x1A2), 0);  // the next bank is left alone
}

TEST_F(SaveBlock, AnOverlongDefaultNameStopsAtItsField) {
  constexpr u32 kReset = 0x8015F600, kClear = 0x8015EF30, kDefault = 0x8023749C, kText = 0x80300000;
  plant_calls(kReset, {kClear, kClear, kDefault});
  f.set_u8(kEndByte, 0);
  f.set_bytes(kText, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0});
  f.stub(kDefault, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
  call(kReset, {2, 1});
  const u32 rec = name_record(0);
  EXPECT_EQ(byte(rec + 0x1A0), 0);  // the end byte closes the field
  EXPECT_EQ(byte(rec + 0x1A1), 1);
  EXPECT_EQ(byte(rec + 0x1A2), 5);
}

TEST_F(SaveBlock, BootInitialisationWritesTheRulesThroughTheSymbol) {
  constexpr u32 kInit = 0x8015FBA4;
  for (const u32 callee : {0x8000C160u, 0x8033796Cu, 0x8000AD98u, 0x8000AE18u, 0x8015F600u, 0x80028690u, 0x8015F500u})
    f.stub(callee);
  plant_calls(kInit, {0x8000C160, 0x8033796C, 0x8000AD98, 0x8000AE18, 0x8000AD98, 0x8000AE18, 0x8015F600, 0x80028690,
                      0x8015F500});
  // The -1 sends the initialisation down the branch for a missing file. Of the two planted sites
  // of 0x8000AD98, returning at 12 and 20, only the second is then used.
  f.stub(0x8033796C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = ~0u; });
  for (u32 k = 0; k < 6; ++k) f.set_u32(0x803D4A48 + 4 * k, 0x01010101 * (k + 1));
  call(kInit);
  // The six rule words go to the symbol's address while the pointer's block keeps its zero there;
  // the clear checked below does go through the pointer.
  EXPECT_EQ(rt::read32(f.cpu(), kSymbol + 0x1850 + 20), 0x06060606u);
  EXPECT_EQ(rt::read32(f.cpu(), kBlock + 0x1850), 0u);
  const auto zero = f.calls_to(0x8000C160);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].arg(3), kBlock);
  // 0x10A30 is 68144 bytes, enough for all seven name banks, which end at 0x2FF8 + 7 * 7980 =
  // 68140.
  EXPECT_EQ(zero[0].arg(4), 0x10A30u);
  const auto language = f.calls_to(0x8000AD98);
  ASSERT_EQ(language.size(), 1u);
  EXPECT_EQ(language[0].arg(3), 0u);
  EXPECT_EQ(language[0].lr, kInit + 20);  // the missing file's branch
  const auto regions = f.calls_to(0x8015F600);
  // The eight regions are the general one and the seven name banks, reset in order from 1 to 8.
  ASSERT_EQ(regions.size(), 8u);
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(regions[k].arg(3), k + 1);
    EXPECT_EQ(regions[k].arg(4), 1u);
  }
}

}  // namespace
}  // namespace korv::game::save_block_smoke
