// The match controller's accessors, setters and mode predicates as tables,
// the game speed's tick value, the result lookups with their refresh, the
// match factor, the stamina ratio and the forwarders, on the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_queries {
namespace {

using testing::PortFixture;
using testing::store_texts;

// Calls small query and setter functions one by one and compares their results, stores or recorded
// calls with tables. The unit struct plants the call words of the functions under test and offers
// helpers that pass arguments and fetch results from r3, r4 or f1. Many tests fill the controller
// with an address-dependent byte pattern, so the expected value of a load is computed from the
// address it should read. The rules at R and the result record lie inside the controller block at
// C, so one fill covers all three. The lookup tests also share a stamp counter that decides when
// the record is refreshed.
constexpr u32 C = 0x8046B6A0, R = 0x8046DB68, kRecord = 0x8046B8EC;
constexpr u32 kGetMode = 0x801A4310, kIs1PMode = 0x801A4340, kStamp = 0x801A4BA8,
              kRefill = 0x80166378, kTickSink = 0x80019880, kCvtUsll = 0x80322E54, kQueue = 0x80169364,
              kProcess = 0x80171DC4, kCharacter = 0x80032330, kOtherStamina = 0x800344B4, kRemainingHp = 0x800345A4,
              kRespawn = 0x8016719C, kMainLibGet = 0x8015DADC, kMainLibSet = 0x8015DAB4, kBonus = 0x80039418,
              kPlayerIndex = 0x80086BE0;
constexpr u32 kPlayerSlotType = 0x8003241C;

// A byte pattern with few repeats, so that a wrong offset or width reads
// something else.
u8 pattern(u32 addr) { return u8(((addr ^ (addr >> 8)) * 37u + 11u) & 0xFF); }
// Guest memory is big-endian, so the byte at the lowest address becomes the top byte.
u32 pattern32(u32 addr) {
  return u32(pattern(addr)) << 24 | u32(pattern(addr + 1)) << 16 | u32(pattern(addr + 2)) << 8 | pattern(addr + 3);
}
u16 pattern16(u32 addr) { return u16(pattern(addr) << 8 | pattern(addr + 1)); }

// The guest code of each function called here: its calls in site order,
// so that a call's return address tells its site.
const std::vector<std::pair<u32, std::vector<u32>>> kCallSites = {
    {0x8016AE60, {kQueue}},
    {0x8016C7D0, {kProcess}},
    {0x8016F00C, {kRespawn}},
    {0x8016F120, {kMainLibGet}},
    {0x8016F140, {kMainLibSet}},
    {0x8016F160, {kBonus}},
    {0x8016B3A0, {kGetMode}},
    {0x8016B3D8, {kGetMode}},
    {0x8016B41C, {kGetMode}},
    {0x8016B498, {kGetMode, kIs1PMode}},
    {0x8016B558, {kPlayerSlotType}},
    {0x8016B274, {kCvtUsll, kTickSink}},
    {0x8016B2C8, {kCvtUsll, kTickSink}},
    {0x8016C658, {kStamp, kStamp, kRefill}},
    {0x8016C5C0, {kStamp, kStamp, kRefill}},
    {0x8016C6C0, {kPlayerIndex, kStamp, kStamp, kRefill}},
    {0x8016C75C, {kStamp, kStamp, kRefill, kPlayerIndex}},
    {0x8016B5B0, {kGetMode, kPlayerSlotType}},
    {0x8016ECE8, {kCharacter, kOtherStamina, kRemainingHp}},
};
// The return address of site k of fn.
u32 site(u32 fn, u32 k) { return fn + 4 * k + 4; }

// Call sites are planted for all functions at once, before any stub is set, so each test only
// stubs the callees it reaches.
struct Unit {
  PortFixture f;
  Unit() {
    f.register_unit("vantor/gm/gmvs");
    for (const auto& [fn, targets] : kCallSites) plant_calls(f, fn, targets);
  }
  void fill_controller() {
    // The size covers the controller and the 0x60 bytes of rules that start at C + 0x24C8.
    std::vector<u8> bytes(0x2528);
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = pattern(C + i);
    f.set_bytes(C, bytes);
  }
  // Arguments go into r3 upward and r3 is read back afterward. For a function that returns nothing
  // the value is just whatever r3 holds.
  u32 call(u32 fn, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  f64 fcall(u32 fn) {
    f.call(fn);
    return f.cpu().regs.fpr[1].ps0;
  }
  // The low word of a 64-bit result, whose high word is in r3.
  u32 r4() { return f.cpu().regs.gpr[4]; }
  // The game mode the scene manager reports (only its low byte counts).
  void mode(u32 m) {
    // The upper bytes are filled with junk, so code that compares the whole word fails. The mode
    // must fit in one byte, or it would mix with the junk.
    f.stub(kGetMode, [m](rt::Cpu& c) { c.regs.gpr[3] = 0xABCDEF00 | m; });
  }
  // Slot types 0..5 of Player_GetPlayerSlotType.
  void slot_types(std::array<u32, 6> t) {
    // The table is captured by value, so the caller may pass a temporary.
    f.stub(kPlayerSlotType, [t](rt::Cpu& c) { c.regs.gpr[3] = t[c.regs.gpr[3]]; });
  }
};

TEST(GmMatchAccessors, LoadsTheirFieldAtItsOffsetAndWidth) {
  struct Case {
    const char* name;
    u32 fn, result;
  };
  // Two of these fields are loaded as signed bytes, but the pattern at R + 0xB is 0x53 and at R +
  // 0xC is 0x56. Both are below 0x80, so the unsigned expectation holds here; the next test covers
  // the sign.
  const Case cases[] = {
      {"gmVs_GetSceneController", 0x8016AE38, C},
      {"gmVs_GetSceneState", 0x8016AE44, C},
      {"gm_GetStartVantorRules", 0x8016AE50, R},
      {"gm_8016B774", 0x8016B774, kRecord},
      {"gm_8016AE80", 0x8016AE80, pattern(R + 0xB)},
      {"gm_8016AEB8", 0x8016AEB8, pattern32(R + 0x28)},
      {"gm_8016AEC8", 0x8016AEC8, pattern(R + 0xC)},
      {"gm_GetFrameCount", 0x8016AEDC, pattern32(C + 0x24)},
      {"gm_8016AEEC", 0x8016AEEC, pattern32(C + 0x28)},
      {"gm_8016AEFC", 0x8016AEFC, pattern16(C + 0x2C)},
      {"gm_GetStKind", 0x8016B004, pattern16(R + 0xE)},
      {"gm_8016B238", 0x8016B238, pattern(R + 0x6)},
      {"fn_8016B728", 0x8016B728, pattern(C + 0xC)},
  };
  Unit u;
  u.fill_controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker shows a function that returns without loading anything, because r3 would still
    // hold it.
    u.f.cpu().regs.gpr[3] = 0x12345678;
    EXPECT_EQ(u.call(c.fn), c.result);
  }
  u.call(0x8016AEA4);
  EXPECT_EQ(u.f.cpu().regs.gpr[3], pattern32(R + 0x20)) << "gm_8016AEA4 high word";
  EXPECT_EQ(u.r4(), pattern32(R + 0x24)) << "gm_8016AEA4 low word";
  // Plain loads must not call anything.
  EXPECT_TRUE(u.f.calls().empty());
}

// The narrow fields over values at and above 0x80 (0x8000): the item
// frequency and the self-destruct score are signed, the others are not.
TEST(GmMatchAccessors, NarrowLoadsExtendAsTheirFieldIsSigned) {
  struct Case {
    const char* name;
    u32 fn, field, width;
    bool is_signed;
  };
  const Case cases[] = {
      {"gm_8016AE80", 0x8016AE80, R + 0xB, 1, true},   {"gm_8016AEC8", 0x8016AEC8, R + 0xC, 1, true},
      {"gm_8016B238", 0x8016B238, R + 0x6, 1, false},  {"fn_8016B728", 0x8016B728, C + 0xC, 1, false},
      {"gm_8016AEFC", 0x8016AEFC, C + 0x2C, 2, false}, {"gm_GetStKind", 0x8016B004, R + 0xE, 2, false},
  };
  Unit u;
  for (const Case& c : cases) {
    for (const u32 v : {0x00u, 0x01u, 0x7Fu, 0x80u, 0xFEu, 0xFFu}) {
      // Halfword fields get the byte twice, so 0x80 is stored as 0x8080 and its top bit is set as
      // well.
      const u32 stored = c.width == 1 ? v : v << 8 | v;
      SCOPED_TRACE(fmt::format("{} {:#x}", c.name, stored));
      if (c.width == 1)
        u.f.set_u8(c.field, u8(stored));
      else
        u.f.set_u16(c.field, u16(stored));
      // A signed 0x80 is expected as 0xFFFFFF80. The signed rows are all one byte wide, so the
      // narrowing loses nothing.
      const u32 want = !c.is_signed ? stored : u32(i32(i8(u8(stored))));
      EXPECT_EQ(u.call(c.fn), want);
    }
  }
}

TEST(GmMatchAccessors, FloatLoadsAreWidenedSingles) {
  Unit u;
  u.f.set_f32(C + 0x34, 1.1f);
  u.f.set_f32(R + 0x30, -3.0e-20f);
  // A single widened to double keeps its rounding, so the expected value is f64(1.1f) and not 1.1.
  EXPECT_EQ(u.fcall(0x8016AE94), f64(1.1f)) << "mode_scale";
  EXPECT_EQ(u.fcall(0x8016B248), f64(-3.0e-20f)) << "rules +0x30";
}

TEST(GmMatchAccessors, BitReadersGiveZeroOrOneOfTheirOwnBit) {
  struct Case {
    const char* name;
    u32 fn, bit;
  };
  const Case cases[] = {
      {"gm_8016B0D4", 0x8016B0D4, 15}, {"gm_8016B0E8", 0x8016B0E8, 34}, {"gm_8016B0FC", 0x8016B0FC, 19},
      {"gm_8016B110", 0x8016B110, 7},  {"gm_8016B124", 0x8016B124, 17}, {"gm_8016B1C4", 0x8016B1C4, 42},
      {"gm_8016B1D8", 0x8016B1D8, 43},
  };
  Unit u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bits count from the top of the first byte: bit 34 lies in byte 34 / 8 = 4, and 34 % 8 = 2
    // gives the mask 0x20.
    const u8 mask = u8(0x80 >> (c.bit % 8));
    // The two fills are complements. The first catches a reader that takes a neighboring bit, the
    // second one that misses its own bit or returns the mask instead of 1.
    std::vector<u8> all(8, 0xFF), one(8, 0);
    all[c.bit / 8] = u8(~mask);
    one[c.bit / 8] = mask;
    u.f.set_bytes(R, all);
    EXPECT_EQ(u.call(c.fn), 0u) << "every other bit set";
    u.f.set_bytes(R, one);
    EXPECT_EQ(u.call(c.fn), 1u) << "only this bit set";
  }
}

TEST(GmMatchAccessors, ComparisonPredicates) {
  struct Case {
    const char* name;
    u32 fn, addr;
    u8 value;
    u32 result;
  };
  // The kind is compared as a number, not as bits: 0x7F >> 5 is 3, which contains the bit of kind
  // 1 but must give 0. The rows with 0x80 and 0x81 show that the team mode is compared as a whole
  // byte.
  const Case cases[] = {
      // The match kind is the top three bits of the rules' first byte.
      {"gm_8016B094 kind 1", 0x8016B094, R, 0x3F, 1},
      {"gm_8016B094 kind 1 only", 0x8016B094, R, 0x20, 1},
      {"gm_8016B094 kind 3", 0x8016B094, R, 0x7F, 0},
      {"gm_8016B094 kind 0", 0x8016B094, R, 0x1F, 0},
      {"gm_8016B0B4 kind 2", 0x8016B0B4, R, 0x5F, 1},
      {"gm_8016B0B4 kind 6", 0x8016B0B4, R, 0xC0, 0},
      {"gm_8016B0B4 kind 1", 0x8016B0B4, R, 0x20, 0},
      {"gm_8016B14C team mode 0", 0x8016B14C, R + 8, 0, 1},
      {"gm_8016B14C team mode 1", 0x8016B14C, R + 8, 1, 0},
      {"gm_8016B14C team mode 0x80", 0x8016B14C, R + 8, 0x80, 0},
      {"gm_8016B168 team mode 1", 0x8016B168, R + 8, 1, 1},
      {"gm_8016B168 team mode 0", 0x8016B168, R + 8, 0, 0},
      {"gm_8016B168 team mode 0x81", 0x8016B168, R + 8, 0x81, 0},
      {"gm_8016B184 goal mode 1", 0x8016B184, C + 7, 1, 1},
      {"gm_8016B184 goal mode 2", 0x8016B184, C + 7, 2, 0},
      {"gm_8016B184 goal mode 0", 0x8016B184, C + 7, 0, 0},
      {"gm_8016B1A8 goal kind 1", 0x8016B1A8, R + 9, 1, 1},
      {"gm_8016B1A8 goal kind 0xFF", 0x8016B1A8, R + 9, 0xFF, 0},
      {"gm_8016B1EC state 0", 0x8016B1EC, C, 0, 1},
      {"gm_8016B1EC state 1", 0x8016B1EC, C, 1, 0},
      {"gm_8016B1EC state 0xFF", 0x8016B1EC, C, 0xFF, 0},
  };
  Unit u;
  u.fill_controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rest of the controller keeps the pattern, so a predicate that reads a neighboring byte
    // is likely to give another answer.
    u.f.set_u8(c.addr, c.value);
    EXPECT_EQ(u.call(c.fn), c.result);
  }
}

TEST(GmMatchAccessors, NoTimeLimitCountsAsUntimedEvenWithTheClockOn) {
  struct Case {
    u32 limit;
    u8 byte0;  // bit 6 is mask 0x02
    u32 result;
  };
  // A limit of 0 answers 1 whatever the bit says. With a limit, the answer is 1 only when the bit
  // is clear, as with 480 and 0xFD. The limit 0x80000000 must count as set, so a signed test for a
  // positive number would fail.
  const Case cases[] = {{0, 0x02, 1}, {0, 0xFD, 1}, {480, 0x02, 0}, {480, 0xFD, 1}, {0x80000000, 0xFF, 0}};
  Unit u;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("limit {} byte {:#x}", c.limit, c.byte0));
    u.f.set_u32(R + 0x10, c.limit);
    u.f.set_u8(R, c.byte0);
    EXPECT_EQ(u.call(0x8016B204), c.result);
  }
}

TEST(GmMatchAccessors, CueFlagBitOfEachSlot) {
  Unit u;
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The asked slot has every bit but 0x10 while the others have only that bit, and the second
    // round swaps this. Reading a wrong slot therefore fails in both rounds.
    for (u32 j = 0; j < 6; ++j) u.f.set_u8(C + 0x3C + 14 * j, j == i ? 0xEF : 0x10);
    EXPECT_EQ(u.call(0x8016B258, {i}), 0u) << "every bit but 0x10";
    u.f.set_u8(C + 0x3C + 14 * i, 0x10);
    for (u32 j = 0; j < 6; ++j)
      if (j != i) u.f.set_u8(C + 0x3C + 14 * j, 0);
    EXPECT_EQ(u.call(0x8016B258, {i}), 1u);
  }
}

TEST(GmMatchAccessors, SettersStoreOneFieldEach) {
  struct Case {
    const char* name;
    u32 fn;
    std::vector<u32> args;
    std::vector<std::string> stores;
  };
  // Each text is the address and the stored value, with as many digits as the store is wide. Three
  // setters store the argument plus one, which wraps: 0xFF becomes 00 in a byte and -1 becomes 0
  // in a word. The last two rows show the slot stride: 0x8046B6DE + 5 * 14 = 0x8046B724.
  const std::vector<Case> cases = {
      {"fn_8016B138", 0x8016B138, {}, {"8046DB70: 00"}},
      {"gm_8016B328", 0x8016B328, {}, {"8046B6A6: 01"}},
      {"gm_8016B33C", 0x8016B33C, {0x1234}, {"8046B6AB: 35"}},
      {"gm_8016B33C of -1", 0x8016B33C, {0xFFFFFFFF}, {"8046B6AB: 00"}},
      {"gm_8016B33C of 0xFF", 0x8016B33C, {0xFF}, {"8046B6AB: 00"}},
      {"gm_8016B350", 0x8016B350, {40000}, {"8046B6B0: 00009C41"}},
      {"gm_8016B350 of -1", 0x8016B350, {0xFFFFFFFF}, {"8046B6B0: 00000000"}},
      {"gm_8016B364", 0x8016B364, {0x7FFFFFFF}, {"8046B6B4: 80000000"}},
      {"gm_8016B364 of -1", 0x8016B364, {0xFFFFFFFF}, {"8046B6B4: 00000000"}},
      {"gm_8016B378", 0x8016B378, {0x1FE}, {"8046B6B8: FE"}},
      {"fn_8016B388 slot 0", 0x8016B388, {0, 0xABCD1234}, {"8046B6DE: 1234"}},
      {"fn_8016B388 slot 5", 0x8016B388, {5, 0xFFFF}, {"8046B724: FFFF"}},
  };
  Unit u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < c.args.size(); ++i) u.f.cpu().regs.gpr[3 + i] = c.args[i];
    // The whole list of stores is compared, so an extra write fails as well as a wrong one.
    EXPECT_EQ(store_texts(u.f.call(c.fn)), c.stores);
  }
}

TEST(GmMatchAccessors, ForwardersPassTheirArgumentsOn) {
  Unit u;
  u.f.stub(kQueue, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8046B488; });
  EXPECT_EQ(u.call(0x8016AE60, {7}), 0x8046B488u) << "fn_8016AE60";
  u.f.stub(kProcess);
  u.call(0x8016C7D0);
  EXPECT_EQ(u.f.calls_to(kProcess).size(), 1u) << "fn_8016C7D0";

  u.f.stub(kRespawn);
  // The second argument is 0x55 so that the expected 0 can only come from the function itself.
  u.call(0x8016F00C, {4, 0x55});
  ASSERT_EQ(u.f.calls_to(kRespawn).size(), 1u);
  EXPECT_EQ(u.f.calls_to(kRespawn)[0].arg(3), 4u);
  EXPECT_EQ(u.f.calls_to(kRespawn)[0].arg(4), 0u) << "gm_8016F00C brings the player back with 0";

  // The stub's answer depends on its argument: 0x21 * 3 + 1 = 0x64. This checks the way in and the
  // way back together.
  u.f.stub(kMainLibGet, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] * 3 + 1; });
  EXPECT_EQ(u.call(0x8016F120, {0x21}), 0x64u) << "gm_8016F120";
  u.f.stub(kMainLibSet);
  u.call(0x8016F140, {0x9876});
  ASSERT_EQ(u.f.calls_to(kMainLibSet).size(), 1u);
  EXPECT_EQ(u.f.calls_to(kMainLibSet)[0].arg(3), 0x9876u) << "fn_8016F140";
  // Subtraction tells the order of the arguments: 100 - 58 is 42, while swapped arguments would
  // give a negative number.
  u.f.stub(kBonus, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - c.regs.gpr[4]; });
  EXPECT_EQ(u.call(0x8016F160, {100, 58}), 42u) << "fn_8016F160";
  EXPECT_EQ(u.f.calls_to(kBonus)[0].arg(4), 58u);
}

TEST(GmMatchModes, ModePredicatesUseTheLowByteOfTheMode) {
  // The single-player list: 3, 4, 5, 15, 28, 32-38, 43.
  const auto single = [](u32 m) {
    return m == 3 || m == 4 || m == 5 || m == 15 || m == 28 || (m >= 32 && m <= 38) || m == 43;
  };
  Unit u;
  // All byte values are tried, so the edges of each range are covered, such as 31 and 39 around 32
  // to 38.
  for (u32 m = 0; m < 256; ++m) {
    SCOPED_TRACE(m);
    u.mode(m);
    EXPECT_EQ(u.call(0x8016B3A0), m == 16 ? 1u : 0u) << "gm_8016B3A0";
    EXPECT_EQ(u.call(0x8016B3D8), m >= 3 && m <= 5 ? 1u : 0u) << "gm_8016B3D8";
    EXPECT_EQ(u.call(0x8016B41C), single(m) ? 1u : 0u) << "gm_IsCurrently1PMode_inline";
  }
  u.mode(0x2B);
  // Adding 0x100 lets the expected 0x12B prove two things: the callee got 0x2B without the junk
  // bytes, and its answer comes back unmasked.
  u.f.stub(kIs1PMode, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
  u.f.clear_calls();
  EXPECT_EQ(u.call(0x8016B498), 0x12Bu) << "gm_IsCurrently1PMode hands over the low byte and returns its answer";
  ASSERT_EQ(u.f.calls().size(), 2u);
  EXPECT_EQ(u.f.calls()[1].arg(3), 0x2Bu);
}

TEST(GmMatchModes, CountsParticipatingSlotsAskingAllSix) {
  Unit u;
  // Any type other than 3 counts, even 4, which is why the last row gives 2.
  for (const auto& [types, n] : std::vector<std::pair<std::array<u32, 6>, u32>>{
           {{3, 3, 3, 3, 3, 3}, 0}, {{0, 1, 2, 0, 1, 2}, 6}, {{3, 0, 3, 3, 3, 1}, 2}, {{0, 3, 4, 3, 3, 3}, 2}}) {
    u.slot_types(types);
    u.f.clear_calls();
    EXPECT_EQ(u.call(0x8016B558), n);
    ASSERT_EQ(u.f.calls().size(), 6u);
    // The slots are asked in order and the loop does not stop early.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(u.f.calls()[i].arg(3), i);
  }
}

// ---- game speed ------------------------------------------------------------------

TEST(GmMatchSpeed, TickValueOfTheSpeedFactor) {
  Unit u;
  // The bus clock word in low memory, from which the tick value is derived: 162000000 / 240 is
  // 675000 at speed 1, and speed 2 halves it.
  u.f.set_u32(0x800000F8, 162000000);
  std::vector<f64> converted;
  // Stands for the conversion to a 64-bit integer, high word in r3 and low word in r4, and records
  // the input before the fraction is cut off.
  u.f.stub(kCvtUsll, [&](rt::Cpu& c) {
    converted.push_back(c.regs.fpr[1].ps0);
    const u64 v = u64(c.regs.fpr[1].ps0);
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
  u.f.stub(kTickSink);
  u.f.cpu().regs.fpr[1].ps0 = 1.0;
  u.f.call(0x8016B274);
  u.f.cpu().regs.fpr[1].ps0 = 2.0;
  u.f.call(0x8016B274);
  // This variant takes its factor from the rules in memory instead of f1, so the register is left
  // alone here.
  u.f.set_f32(C + 0x24FC, 2.0f);
  u.f.call(0x8016B2C8);
  u.f.set_f32(C + 0x24FC, 1.0f);
  u.f.call(0x8016B2C8);
  // Single precision moves in steps of 0.0625 at this size, so the first value is one step above
  // 675000. The exact fraction must match, although truncation hides it from the sink.
  EXPECT_EQ(converted, (std::vector<f64>{675000.0625, 337500.03125, 337500.03125, 675000.0625}));
  const auto sunk = u.f.calls_to(kTickSink);
  ASSERT_EQ(sunk.size(), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(sunk[k].arg(3), 0u);
    EXPECT_EQ(sunk[k].arg(4), k == 0 || k == 3 ? 675000u : 337500u) << k;
  }
  // A bus clock above 2^32/4 ticks: the high word of the 64-bit value reaches the sink.
  u.f.set_u32(0x800000F8, 0xFFFFFFFC);
  // The tiny factor makes the value about 1.17e12, so its high word is 273 and a conversion to 32
  // bits would lose it.
  u.f.cpu().regs.fpr[1].ps0 = 1.0 / 65536.0;
  u.f.call(0x8016B274);
  EXPECT_NE(u.f.calls_to(kTickSink).back().arg(3), 0u);
}

// ---- result lookups --------------------------------------------------------------

struct GmMatchLookups : ::testing::Test {
  Unit u;
  u32 stamp_calls = 0;
  u32 next_stamp = 0x100;
  void SetUp() override {
    u.fill_controller();
    u.f.stub(kStamp, [this](rt::Cpu& c) {
      ++stamp_calls;
      c.regs.gpr[3] = next_stamp++;
    });
    u.f.stub(kRefill);
    // Only the low byte of the index is usable; the bits above it are set, so a lookup that fails
    // to narrow it would read far outside the record.
    u.f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF00 | (c.regs.gpr[3] & 7); });
  }
};

TEST_F(GmMatchLookups, RefillOnlyWhenTheStampMoved) {
  // The stored stamp equals the first answer, so the first lookup finds the record up to date.
  u.f.set_u32(C + 0x24C, 0x100);
  // Player entries are 168 bytes apart, so slot 2 reads 336 bytes past the first.
  EXPECT_EQ(u.call(0x8016C658, {2}), pattern32(C + 0x2D0 + 2 * 168));
  EXPECT_EQ(stamp_calls, 1u);
  EXPECT_TRUE(u.f.calls_to(kRefill).empty()) << "same stamp";
  // The stamp moved (0x101 now): it is asked again, and the second answer is kept.
  u.call(0x8016C658, {5});
  EXPECT_EQ(stamp_calls, 3u);
  // The first answer of the second lookup, 0x101, only shows that the stamp moved; the one stored
  // is 0x102, from the second ask.
  EXPECT_EQ(rt::read32(u.f.cpu(), C + 0x24C), 0x102u);
  ASSERT_EQ(u.f.calls_to(kRefill).size(), 1u);
  EXPECT_EQ(u.f.calls_to(kRefill)[0].arg(3), kRecord);
  const auto stamps = u.f.calls_to(kStamp);
  EXPECT_EQ(stamps[0].lr, site(0x8016C658, 0));
  EXPECT_EQ(stamps[1].lr, site(0x8016C658, 0));
  EXPECT_EQ(stamps[2].lr, site(0x8016C658, 1)) << "the second ask has a site of its own";
}

TEST_F(GmMatchLookups, StandingOfThePlayerOrItsTeam) {
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Each lookup uses up a stamp, so the stored one is set again before the next call. Otherwise
    // the record would count as stale and a refill would be recorded.
    u.f.set_u32(C + 0x24C, next_stamp);
    u.f.set_u8(R + 8, 0);
    EXPECT_EQ(u.call(0x8016C5C0, {i}), pattern(C + 0x2A9 + 168 * i)) << "free-for-all";
    // Any team mode that reaches the team branch needs the player's team byte, which then picks a
    // 12-byte team entry instead of the 168-byte player entry.
    u.f.set_u8(R + 8, 2);
    const u32 team = (i * 5 + 1) % 5;
    u.f.set_u8(C + 0x2AB + 168 * i, u8(team));
    u.f.set_u32(C + 0x24C, next_stamp);
    EXPECT_EQ(u.call(0x8016C5C0, {i}), pattern(C + 0x270 + 12 * team)) << "teams";
    u.f.set_u32(C + 0x24C, next_stamp);
    EXPECT_EQ(u.call(0x8016C6C0, {0x80A00000 | i}), pattern(C + 0x270 + 12 * team)) << "by fighter";
    u.f.set_u32(C + 0x24C, next_stamp);
    EXPECT_EQ(u.call(0x8016C75C, {0x80A00000 | i}), pattern32(C + 0x2C4 + 168 * i)) << "ko count";
  }
  EXPECT_TRUE(u.f.calls_to(kRefill).empty());
}

TEST_F(GmMatchLookups, FighterIndexBeforeOrAfterTheRefresh) {
  // No stamp handed out is 0, so the record is stale and the full order of calls becomes visible:
  // two stamps and a refill beside the index query.
  u.f.set_u32(C + 0x24C, 0);
  u.f.clear_calls();
  u.call(0x8016C6C0, {0x80A00003});
  ASSERT_EQ(u.f.calls().size(), 4u);
  EXPECT_EQ(u.f.calls()[0].target, kPlayerIndex) << "gm_8016C6C0 asks for the index first";
  EXPECT_EQ(u.f.calls()[0].arg(3), 0x80A00003u);
  EXPECT_EQ(u.f.calls()[3].target, kRefill);
  u.f.set_u32(C + 0x24C, 0);
  u.f.clear_calls();
  // The order differs between the two functions and must be kept, since a refill changes the
  // record that the index is then used on.
  u.call(0x8016C75C, {0x80A00003});
  ASSERT_EQ(u.f.calls().size(), 4u);
  EXPECT_EQ(u.f.calls()[2].target, kRefill);
  EXPECT_EQ(u.f.calls()[3].target, kPlayerIndex) << "gm_8016C75C refreshes first";
}

// ---- match factor and stamina ratio ----------------------------------------------

TEST(GmMatchFactor, DependsOnModeOutcomeAndPlayerCount) {
  struct Case {
    u32 mode;
    u8 state, reason;
    std::array<u32, 6> types;
    f32 factor;
  };
  constexpr std::array<u32, 6> k2{0, 3, 1, 3, 3, 3}, k3{0, 0, 0, 3, 3, 3}, k4{3, 2, 0, 1, 0, 3},
      k1{3, 3, 3, 0, 3, 3}, k5{0, 0, 0, 0, 0, 3}, k6{0, 0, 0, 0, 0, 0}, k0{3, 3, 3, 3, 3, 3};
  // The bonus factor is multiplied in single precision, as the comparison with the result is
  // exact.
  const f32 ended = 3.0f * 1.1f;
  // In single-player modes the factor is 3, raised by 1.1 when the state is nonzero and the reason
  // is 1 or 4. A state of 0, or reason 0 or 2, leaves it at 3. In other modes the participants
  // decide: two give 0.9, three 0.8, four 0.7, and any other count 0. State and reason do not
  // matter there.
  const Case cases[] = {
      {3, 0, 1, k2, 3.0f},   {4, 1, 1, k2, ended}, {5, 2, 4, k2, ended}, {15, 3, 2, k2, 3.0f},
      {28, 1, 4, k2, ended}, {32, 1, 0, k2, 3.0f}, {38, 1, 1, k2, ended}, {43, 0, 4, k2, 3.0f},
      {2, 1, 1, k2, 0.9f},   {2, 0, 0, k3, 0.8f},  {16, 0, 0, k4, 0.7f}, {2, 0, 0, k1, 0.0f},
      {2, 0, 0, k5, 0.0f},   {39, 0, 0, k6, 0.0f}, {2, 0, 0, k0, 0.0f},  {3, 1, 1, k3, ended},
  };
  Unit u;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} state {} reason {}", c.mode, c.state, c.reason));
    u.mode(c.mode);
    u.slot_types(c.types);
    u.f.set_u8(C, c.state);
    u.f.set_u8(C + 8, c.reason);
    u.f.clear_calls();
    EXPECT_EQ(u.fcall(0x8016B5B0), f64(c.factor));
    // Works because the versus factors in the table are below 1 and the single-player ones are at
    // least 3. Single-player modes must not ask for slot types at all.
    const bool versus = c.factor < 1.0f;
    EXPECT_EQ(u.f.calls_to(kPlayerSlotType).size(), versus ? 6u : 0u);
  }
  // Pins the product itself, so a host that computed it in another precision would be noticed
  // here.
  EXPECT_EQ(f64(ended), 3.3000001907348633);
}

TEST(GmMatchStamina, MeanRatioOverKinds26And30) {
  struct Case {
    std::array<u32, 6> kinds, stamina, hp;
  };
  // The third row includes remaining values of -1 and 0x80000000, which must be taken as negative
  // numbers. Kinds 22 and 31 in the other rows lie close to 26 and 30 in their bits but do not
  // count.
  const Case cases[] = {
      {{26, 1, 30, 4, 22, 31}, {150, 9, 300, 9, 9, 9}, {75, 9, 100, 9, 9, 9}},
      {{0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
      {{30, 30, 30, 26, 26, 26}, {7, 11, 13, 17, 19, 23}, {3, 5, 0xFFFFFFFF, 1, 2, 0x80000000}},
      {{22, 26, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3}, {1, 2, 3, 3, 3, 3}},
  };
  Unit u;
  for (const Case& c : cases) {
    // The stubs refer to the current case, and the next round replaces them before that reference
    // could go stale.
    u.f.stub(kCharacter, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kinds[cpu.regs.gpr[3]]; });
    u.f.stub(kOtherStamina, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.stamina[cpu.regs.gpr[3]]; });
    u.f.stub(kRemainingHp, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.hp[cpu.regs.gpr[3]]; });
    f32 sum = 0.0f;
    u32 n = 0;
    for (u32 j = 0; j < 6; ++j) {
      // 26 and 30 differ only in bit 4, so setting it maps both to 30. For 22 the result stays 22
      // and for 31 it stays 31.
      if ((c.kinds[j] | 4) != 30) continue;
      // Each ratio is rounded to single precision and added in slot order, because another order
      // could change the last bits. In the first row 75 / 150 and 100 / 300 give a mean of about
      // 0.4167.
      sum += f32(i32(c.hp[j])) / f32(i32(c.stamina[j]));
      ++n;
    }
    // Without a matching slot the result stays 0; dividing by zero would give a NaN, which
    // compares equal to nothing.
    if (n > 0) sum /= f32(n);
    u.f.clear_calls();
    EXPECT_EQ(u.fcall(0x8016ECE8), f64(sum));
    EXPECT_EQ(u.f.calls_to(kCharacter).size(), 6u);
    EXPECT_EQ(u.f.calls_to(kOtherStamina).size(), n);
    EXPECT_EQ(u.f.calls_to(kRemainingHp).size(), n);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_queries
