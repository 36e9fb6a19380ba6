// The attack records of a fighter on the port fixture: the tail reset with
// its one-bit clears in their fixed order, the damage and state flags of a
// started record, the instance number drawn unless the move id repeats, the
// kind and item substitutions of the attack word, and the move id tests.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Checks, store by store, how a fighter's current and received records are reset, filled and read.
// Expected lists are composed from tail_reset for the clearing sequence and state_flags for the
// flags set after it, so a changed store order fails even when the final memory is the same. A
// record starts with the attack word, whose low byte is the move id; the tail follows at +4, with
// its flag field at +0x14 of the record, and the instance number is at +0x18. Each use of call
// marks a new start for made.
constexpr u32 ft_800892D4 = 0x800892D4;
constexpr u32 ft_80089460 = 0x80089460;
constexpr u32 ft_800895E0 = 0x800895E0;
constexpr u32 ft_80089768 = 0x80089768;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ft_80089884 = 0x80089884;
constexpr u32 ft_80089890 = 0x80089890;
constexpr u32 ft_8008989C = 0x8008989C;
constexpr u32 ft_800898A8 = 0x800898A8;
constexpr u32 ft_800898B4 = 0x800898B4;
constexpr u32 ft_800898C0 = 0x800898C0;
constexpr u32 ft_80089914 = 0x80089914;
constexpr u32 plAttack_80037B08 = 0x80037B08;
constexpr u32 pl_80037C60 = 0x80037C60;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 ftQn_AppealS_CheckIfUsed = 0x800E5970;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;
constexpr u32 kCurrent = kFighter + 0x2070;
constexpr u32 kReceived = kFighter + 0x18D4;

// The stores of a tail reset at p whose flag field held the bytes hi, lo:
// four words, then flags 0, 11, 1 to 10 and 12 cleared one bit at a time.
std::vector<std::string> tail_reset(u32 p, u8 hi, u8 lo) {
  std::vector<std::string> out = {store(p, 0), store(p + 4, 0), store(p + 8, 0), store(p + 12, 6)};
  u16 field = u16(hi << 8 | lo);
  for (const u32 flag : {0u, 11u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u}) {
    // Flag 0 is the top bit, so flag 11 is 0x0010, flag 12 is 0x0008, and the bits in 0x0007 are
    // never touched. Each clear is one byte store, at p + 16 for flags 0 to 7 and p + 17 for the
    // rest, even if the bit was already clear. From 0xA5A5 the first store is 0x25 and the field
    // ends as 0x0005.
    field = u16(field & ~(0x8000u >> flag));
    out.push_back(flag < 8 ? store8(p + 16, u8(field >> 8)) : store8(p + 17, u8(field)));
  }
  return out;
}

// The stores of the state flags 1 to 6 set on a just-reset field, flag by flag.
std::vector<std::string> state_flags(u32 p, const std::vector<u32>& flags) {
  std::vector<std::string> out;
  u8 hi = 0;
  for (const u32 flag : flags) {
    // The bits add up: flags 1 and 2 give stores of 0x40 and then 0x60. Starting from zero is
    // right only because the reset has just cleared the whole high byte.
    hi = u8(hi | (0x80u >> flag));
    out.push_back(store8(p + 16, hi));
  }
  return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Sub26cAttackRecords : public ::testing::Test {
 protected:
  Sub26cAttackRecords() {
    f.register_unit("vantor/ft/ft_0892");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, 9);
    // Order matters: the planted calls lie at consecutive words, so these three return to +4, +8
    // and +12.
    engine_smoke::plant_bl_calls(f, ft_800895E0, {plAttack_80037B08, it_8026B6C8, ft_80089768});
    engine_smoke::plant_bl_calls(f, ft_80089824, {ft_80089460, plAttack_80037B08, pl_80037C60});
    engine_smoke::plant_bl_calls(f, ft_800898C0, {ftQn_AppealS_CheckIfUsed});
    // The drawn value is wider than the field; the tests expect only its low half, 0x1234, to be
    // stored.
    f.stub(plAttack_80037B08, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = instance; });
    f.stub(it_8026B6C8, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = item_test; });
    f.stub(pl_80037C60);
    f.stub(ftQn_AppealS_CheckIfUsed, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1234; });
    // Both flag fields full: the reset must keep the low three bits.
    f.set_u16(kCurrent + 0x14, 0xFFFF);
    f.set_u16(kReceived + 0x14, 0xFFFF);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u16 half(u32 addr) { return rt::read16(f.cpu(), addr); }
  std::vector<testing::StubCall> made() const { return {f.calls().begin() + long(before), f.calls().end()}; }
  mem::WriteLog call(u32 function, u32 r3, u32 r4 = 0) {
    before = f.calls().size();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    return f.call(function);
  }
  testing::PortFixture f;
  size_t before = 0;
  u32 instance = 0xABCD1234;
  u32 item_test = 0;
};

TEST_F(Sub26cAttackRecords, SpawnClearsBothRecords) {
  f.set_u32(kReceived, 0x11223344);
  f.set_u16(kReceived + 0x18, 0x7777);
  f.set_u16(kCurrent + 0x18, 0x8888);
  const auto stores = fighter_stores(call(ft_800892D4, kFighter));
  // The received word is cleared as four bytes, the current one as a single word. The tails then
  // go current first, the trailing halfwords received first.
  std::vector<std::string> expected = {store8(kReceived, 0), store8(kReceived + 1, 0), store8(kReceived + 2, 0),
                                       store8(kReceived + 3, 0), store(kCurrent, 0)};
  expected = joined(expected, tail_reset(kCurrent + 4, 0xFF, 0xFF));
  expected = joined(expected, tail_reset(kReceived + 4, 0xFF, 0xFF));
  expected.push_back(store16(kReceived + 0x18, 0));
  expected.push_back(store16(kCurrent + 0x18, 0));
  EXPECT_EQ(stores, expected);
  EXPECT_EQ(half(kCurrent + 0x14), 0x0007);
  EXPECT_EQ(half(kReceived + 0x14), 0x0007);
  EXPECT_TRUE(made().empty());
}

TEST_F(Sub26cAttackRecords, TailResetAtAnyAddress) {
  // An address well outside the fighter's fields shows that the reset works on whatever pointer r3
  // holds.
  constexpr u32 p = 0x80540004;
  f.set_u16(p + 0x10, 0xA5A5);
  EXPECT_EQ(testing::store_texts(call(ft_80089768, p)), tail_reset(p, 0xA5, 0xA5));
  EXPECT_EQ(half(p + 0x10), 0x0005);
}

// State bytes are named after their fighter offsets. The list holds the record flags expected from
// them, ascending because the function sets them in that order.
struct StateCase {
  const char* what;
  u8 b2223, b221d, b2226, b2220;
  u32 worn;
  std::vector<u32> flags;
};

// Later tests pick rows by index, row 1 for all six flags and row 3 for flag 1 alone, so inserting
// a row above them would change those tests. Row 2 holds the complements of row 1's bytes and must
// set nothing.
const StateCase kStateCases[] = {
    {"no state", 0x00, 0x00, 0x00, 0x00, 0, {}},
    {"every state", 0x01, 0x02, 0x08, 0x06, 0x80570000, {1, 2, 3, 4, 5, 6}},
    {"only neighbouring bits", 0xFE, 0xFD, 0xF7, 0xF9, 0, {}},
    {"2223 bit 0x01", 0x01, 0x00, 0x00, 0x00, 0, {1}},
    {"worn item", 0x00, 0x00, 0x00, 0x00, 0x80570000, {2}},
    {"221D bit 0x02", 0x00, 0x02, 0x00, 0x00, 0, {3}},
    {"2226 bit 0x08", 0x00, 0x00, 0x08, 0x00, 0, {4}},
    {"2220 bit 0x04", 0x00, 0x00, 0x00, 0x04, 0, {5}},
    {"2220 bit 0x02", 0x00, 0x00, 0x00, 0x02, 0, {6}},
};

void set_state(testing::PortFixture& f, const StateCase& c) {
  f.set_u8(kFighter + 0x2223, c.b2223);
  f.set_u8(kFighter + 0x221D, c.b221d);
  f.set_u8(kFighter + 0x2226, c.b2226);
  f.set_u8(kFighter + 0x2220, c.b2220);
  f.set_u32(kFighter + 0x197C, c.worn);
}

TEST_F(Sub26cAttackRecords, StartedRecordTakesDamageAndStateFlags) {
  f.set_f32(kFighter + 0x1830, 57.9f);
  for (const StateCase& c : kStateCases) {
    SCOPED_TRACE(c.what);
    set_state(f, c);
    f.set_u16(kCurrent + 0x14, 0xFFFF);
    const auto stores = fighter_stores(call(ft_80089460, kFighter));
    // The damage word is written twice: the reset stores 0 there first, then the truncated 57
    // replaces it.
    std::vector<std::string> expected = tail_reset(kCurrent + 4, 0xFF, 0xFF);
    expected.push_back(store(kCurrent + 4, 57));
    EXPECT_EQ(stores, joined(expected, state_flags(kCurrent + 4, c.flags)));
    EXPECT_TRUE(made().empty());
  }
}

TEST_F(Sub26cAttackRecords, DamageTruncatesTowardZero) {
  // -3.7 becomes -3, values beyond the signed 32-bit range saturate at its ends, and NaN gives
  // 0x80000000, as the PowerPC fctiwz instruction does.
  const struct {
    f32 damage;
    u32 word;
  } cases[] = {{57.9f, 57},
               {-3.7f, u32(-3)},
               {0.99f, 0},
               {3.0e9f, 0x7FFFFFFF},
               {-3.0e9f, 0x80000000},
               {std::numeric_limits<f32>::quiet_NaN(), 0x80000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    f.set_f32(kFighter + 0x1830, c.damage);
    call(ft_80089460, kFighter);
    EXPECT_EQ(word(kCurrent + 4), c.word);
    // Building a record from an attack word must convert the damage in the same way.
    call(ft_800895E0, kFighter, 0x00010005);
    EXPECT_EQ(word(kCurrent + 4), c.word);
  }
}

TEST_F(Sub26cAttackRecords, NewRecordForAnAttackWord) {
  struct Case {
    const char* what;
    u32 kind;
    u8 current_id;
    u32 attack;
    u32 held;
    u32 item_test;
    bool draws;
    u32 stored;
  };
  // The incoming low byte is compared with the stored id before any substitution. Incoming 0x71
  // against a stored 0x71 keeps the number, though the word then stored, 0x00240063, carries id
  // 0x63; a further 0x71 would meet that 0x63 and draw. A stored id of 0 draws even when the
  // incoming id is 0 too. For id 0x62 any nonzero item answer turns the word into 0x0044003D.
  const Case cases[] = {
      {"id 0 always draws", 9, 0, 0x00120000, 0, 0, true, 0x00120000},
      {"same nonzero id keeps the number", 9, 0x2C, 0x0033002C, 0, 0, false, 0x0033002C},
      {"another id draws", 9, 0x2C, 0x0033002D, 0, 0, true, 0x0033002D},
      {"kind 17, id 113", 17, 0x63, 0x00990071, 0, 0, true, 0x00240063},
      {"kind 17, id 113 again: chosen before the substitution", 17, 0x71, 0x00990071, 0, 0, false, 0x00240063},
      {"another kind with id 113", 18, 0x63, 0x00990071, 0, 0, true, 0x00990071},
      {"id 98 with an item that passes", 9, 0x62, 0x00AA0062, kItem, 1, false, 0x0044003D},
      {"id 98 with an item that passes with 2", 9, 0x62, 0x00AA0062, kItem, 2, false, 0x0044003D},
      {"id 98 with an item that passes with the sign bit", 9, 0x62, 0x00AA0062, kItem, 0x80000000, false, 0x0044003D},
      {"id 98 with an item that fails", 9, 0x01, 0x00AA0062, kItem, 0, true, 0x00AA0062},
      {"id 98 with an empty hand", 9, 0x01, 0x00AA0062, 0, 1, true, 0x00AA0062},
  };
  f.set_f32(kFighter + 0x1830, 12.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kCurrent, 0x00000000 | c.current_id);
    f.set_u16(kCurrent + 0x18, 0x5151);
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u16(kCurrent + 0x14, 0xFFFF);
    set_state(f, kStateCases[3]);
    item_test = c.item_test;
    const auto stores = fighter_stores(call(ft_800895E0, kFighter, c.attack));

    std::vector<u32> targets;
    for (const auto& call : made()) targets.push_back(call.target);
    std::vector<u32> expected_targets;
    if (c.draws) expected_targets.push_back(plAttack_80037B08);
    // The item test is asked only when the held word is nonzero; with an empty hand its prepared
    // answer of 1 must have no effect.
    if ((c.attack & 0xFF) == 0x62 && c.held != 0) expected_targets.push_back(it_8026B6C8);
    EXPECT_EQ(targets, expected_targets);
    for (const auto& call : made()) {
      if (call.target == plAttack_80037B08) {
        EXPECT_EQ(call.lr, ft_800895E0 + 4);
      }
      if (call.target == it_8026B6C8) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.lr, ft_800895E0 + 8);
      }
    }

    std::vector<std::string> expected;
    // A drawn number is stored ahead of the attack word here, whereas the restart test expects it
    // last.
    if (c.draws) expected.push_back(store16(kCurrent + 0x18, 0x1234));
    expected.push_back(store(kCurrent, c.stored));
    expected = joined(expected, tail_reset(kCurrent + 4, 0xFF, 0xFF));
    expected.push_back(store(kCurrent + 4, 12));
    EXPECT_EQ(stores, joined(expected, state_flags(kCurrent + 4, {1})));
    EXPECT_EQ(half(kCurrent + 0x18), c.draws ? 0x1234 : 0x5151);
  }
}

TEST_F(Sub26cAttackRecords, TheTailResetIsAGuestCall) {
  // Stubbing the reset puts it in the call log, where its argument and call site can be checked;
  // in the other tests it runs as ported code.
  f.stub(ft_80089768);
  call(ft_800895E0, kFighter, 0x00010005);
  const auto calls = f.calls_to(ft_80089768);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kCurrent + 4);
  EXPECT_EQ(calls[0].lr, ft_800895E0 + 12);
}

TEST_F(Sub26cAttackRecords, RestartDrawsANewNumberAndReports) {
  f.set_u32(kCurrent, 0x00340021);
  f.set_u16(kCurrent + 0x18, 0x0101);
  f.set_f32(kFighter + 0x1830, 99.5f);
  f.set_u16(kCurrent + 0x14, 0xFFFF);
  set_state(f, kStateCases[1]);
  const auto stores = fighter_stores(call(ft_80089824, kGObj));
  // The attack word is stored back unchanged and the id is not compared: 0x0101 gives way to
  // 0x1234 although the move stays the same.
  std::vector<std::string> expected = {store(kCurrent, 0x00340021)};
  expected = joined(expected, tail_reset(kCurrent + 4, 0xFF, 0xFF));
  expected.push_back(store(kCurrent + 4, 99));
  expected = joined(expected, state_flags(kCurrent + 4, {1, 2, 3, 4, 5, 6}));
  expected.push_back(store16(kCurrent + 0x18, 0x1234));
  EXPECT_EQ(stores, expected);

  const auto calls = made();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, plAttack_80037B08);
  // The site returning to +4 belongs to the started record, which runs as ported code and so is
  // absent from this list of stub calls.
  EXPECT_EQ(calls[0].lr, ft_80089824 + 8);
  EXPECT_EQ(calls[1].target, pl_80037C60);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  EXPECT_EQ(calls[1].arg(4), 0u);
  EXPECT_EQ(calls[1].lr, ft_80089824 + 12);

  // The started record is a guest call with the Fighter record.
  f.stub(ft_80089460);
  call(ft_80089824, kGObj);
  const auto started = f.calls_to(ft_80089460);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arg(3), kFighter);
  EXPECT_EQ(started[0].lr, ft_80089824 + 4);
}

TEST_F(Sub26cAttackRecords, RecordAccessors) {
  f.set_u16(kReceived + 0x18, 0xBEEF);
  // Four of these return an address inside a record, while ft_8008989C loads the halfword itself,
  // zero-extended to 0xBEEF.
  const struct {
    u32 function, result;
  } cases[] = {{ft_80089884, kCurrent},
               {ft_80089890, kReceived},
               {ft_8008989C, 0xBEEF},
               {ft_800898A8, kCurrent + 4},
               {ft_800898B4, kReceived + 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(c.function).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

TEST_F(Sub26cAttackRecords, CurrentMoveIdTest) {
  // Ids 0x71, 0x72 and 0x63 answer 1 without a call. For 0x62 and 0 the callee's result is passed
  // on as it is, 0x1234 here, not reduced to 1.
  for (const auto& [id, result, asks] : {std::tuple<u8, u32, bool>{0x71, 1, false},
                                         {0x72, 1, false},
                                         {0x63, 1, false},
                                         {0x62, 0x1234, true},
                                         {0x00, 0x1234, true}}) {
    SCOPED_TRACE(int(id));
    // The filled upper bits show that only the low byte is compared.
    f.set_u32(kCurrent, 0xFFFFFF00 | id);
    EXPECT_TRUE(fighter_stores(call(ft_800898C0, kGObj)).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], result);
    const auto calls = made();
    ASSERT_EQ(calls.size(), asks ? 1u : 0u);
    if (asks) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].lr, ft_800898C0 + 4);
    }
  }
}

TEST_F(Sub26cAttackRecords, MoveIdAndKindTest) {
  struct Case {
    u32 id, kind, result;
  };
  // The accepted ids run from 51 to 61, with 50, 62 and -1 outside. Within that range kind 16 is
  // refused at 53 but not at 52 or 54, and the rows for 54 to 56 refuse kinds 1 and 22, while kind
  // 1 is accepted again at 53 and 57.
  const Case cases[] = {
      {50, 9, 0},  {62, 9, 0},  {51, 9, 1},  {61, 9, 1},  {u32(-1), 9, 0}, {54, 1, 0},  {55, 22, 0},
      {56, 1, 0},  {54, 16, 1}, {57, 1, 1},  {53, 16, 0}, {53, 1, 1},      {52, 16, 1}, {56, 22, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("id {} kind {}", c.id, c.kind));
    f.set_u32(kFighter + 0x4, c.kind);
    EXPECT_TRUE(fighter_stores(call(ft_80089914, kGObj, c.id)).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
