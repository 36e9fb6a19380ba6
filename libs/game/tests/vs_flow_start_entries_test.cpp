// The player start entries on the port fixture: the entry fillers with their
// team from the port and their store order, the single-player selection
// record's writers and readers, the teammates' sub colours, and the start
// record of a sudden-death match from the finished match's result.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "stores_outside_stack.h"
#include "rt/access.h"

namespace korv::game::vs_flow_start_entries {
namespace {

using Stores = std::vector<std::string>;

// The guest entry points that the tests call, except kInitVsMode, which kStoreChoice calls and the
// fixture stubs.
constexpr u32 kSubColors = 0x801B0348, kSuddenDeath = 0x801B0474, kPortEntry = 0x801B05F4, kHuman = 0x801B0620,
              kCpu = 0x801B0664, kStoreChoice = 0x801B06B0, kReadChoice = 0x801B0730, kWriteChoice = 0x801B07B4,
              kReadChoiceEntry = 0x801B07E8, kInitVsMode = 0x80167B50;
// Separate bases 0x10000 apart, so the records cannot overlap and a store's address tells which
// one it belongs to.
constexpr u32 E = 0x80640000, M = 0x80650000, S = 0x80660000, D = 0x80680000, kOut = 0x80670000;

// A fresh fixture for each case, with the unit registered. kInitVsMode is stubbed to do nothing,
// so the log of kStoreChoice holds only its own stores and the call itself can be checked apart.
struct Entries {
  testing::PortFixture f;
  Entries() {
    f.register_unit("vantor/gm/gm_1B03");
    plant_calls(f, kStoreChoice, {kInitVsMode});
    f.stub(kInitVsMode);
  }
  // The stores outside the stack, as texts.
  Stores call(u32 fn, std::vector<u32> args) {
    // Arguments fill r3 upward as whole words, which lets the tests set bits above the byte that a
    // port stores; kStoreChoice's eight reach r10.
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    // The filtered log replaces the previous one, so stores_in answers for the latest call only.
    last = log_outside_stack(f.call(fn));
    return testing::store_texts(last);
  }
  // The stores of the last call within [from, from + size).
  Stores stores_in(u32 from, u32 size) const {
    Stores out;
    // Only a store's first address is compared: one that begins before the range and reaches into
    // it is left out.
    for (const auto& e : last)
      if (e.addr >= from && e.addr < from + size) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
  mem::WriteLog last;
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
};

// Gives the same text form as store_texts, with eight address digits and two uppercase digits per
// stored byte, so expected and logged stores compare as strings.
std::string at(u32 addr, const char* bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

// Whole store lists are compared, so both a changed order and an extra store fail. Byte 4 is the
// port's low byte plus one; byte 9 is 1, 3, 2 for ports 1, 2, 3. kPortEntry tests the full
// register, so 0x102 stores 03 but gets team 2, while kHuman narrows first and gives 0x102 team 3.
// kCpu stores the port's team and then overwrites it with 4.
TEST(VsFlowStartEntries, EntryFillersWithTheTeamOfThePort) {
  struct Case {
    u32 fn;
    std::vector<u32> args;
    Stores stores;
  };
  const Case cases[] = {
      {kPortEntry, {E, 2}, {at(E + 4, "03"), at(E + 9, "03")}},
      {kPortEntry, {E, 3}, {at(E + 4, "04"), at(E + 9, "02")}},
      {kPortEntry, {E, 0x102}, {at(E + 4, "03"), at(E + 9, "02")}},  // the whole register is compared
      {kPortEntry, {E, 1}, {at(E + 4, "02"), at(E + 9, "01")}},
      {kHuman, {E, 0x1F, 0x105, 0x203, 0x102},
       {at(E + 1, "00"), at(E + 0, "1F"), at(E + 3, "05"), at(E + 2, "03"), at(E + 4, "03"), at(E + 9, "03")}},
      {kHuman, {E, 7, 1, 4, 0x203},
       {at(E + 1, "00"), at(E + 0, "07"), at(E + 3, "01"), at(E + 2, "04"), at(E + 4, "04"), at(E + 9, "02")}},
      {kCpu, {E, 0x1F, 2, 3, 2},
       {at(E + 1, "01"), at(E + 0, "1F"), at(E + 3, "02"), at(E + 2, "03"), at(E + 4, "03"), at(E + 9, "03"),
        at(E + 9, "04")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.args[1] << " " << c.args.back());
    Entries t;
    EXPECT_EQ(t.call(c.fn, c.args), c.stores);
  }
}

TEST(VsFlowStartEntries, ChoiceStoredIntoTheSelectionRecord) {
  Entries t;
  // m, v, kind, stocks, costume, name tag, CPU level, slot 0x102 (low byte 2)
  const Stores got = t.call(kStoreChoice, {M, 0x1AB, 0x21C, 0x303, 0x404, 0x505, 0x606, 0x102});
  // The slot counts by its low byte: 0x102 means entry 2, at M + 0xB8, and the halfword at M keeps
  // slot plus one, 3. The last two expected stores repeat the CPU level and the stocks in entry 0,
  // at 0x70 + 0x0F and 0x70 + 2.
  const u32 e2 = M + 0x70 + 36 * 2;
  EXPECT_EQ(got, (Stores{at(M + 2, "AB"), at(M + 0, "0003"), at(e2 + 0, "1C"), at(e2 + 2, "03"), at(e2 + 3, "04"),
                         at(e2 + 0x0F, "06"), at(e2 + 0x0A, "05"), at(M + 0x7F, "06"), at(M + 0x72, "03")}));
  const auto init = t.f.calls_to(kInitVsMode);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(3), M + 8);
  EXPECT_EQ(init[0].lr, kStoreChoice + 4);
}

// kReadChoice takes the halfword at M less one as its entry. kReadChoiceEntry picks entry 1 only
// when the whole halfword is 1, otherwise entry 0, which is why 0x0101 reads entry 0.
TEST(VsFlowStartEntries, ChoiceReadBack) {
  struct Case {
    u32 fn;
    u16 slot_plus_one;
    i32 entry;  // the entry read
    bool all;   // every address given; else kind and costume only
  };
  const Case cases[] = {
      {kReadChoice, 3, 2, true},       {kReadChoice, 1, 0, false},      {kReadChoice, 0, -1, true},
      {kReadChoiceEntry, 1, 1, true},  {kReadChoiceEntry, 2, 0, true},  {kReadChoiceEntry, 0xFFFF, 0, false},
      {kReadChoiceEntry, 0x0101, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.slot_plus_one);
    Entries t;
    t.f.set_u16(M, c.slot_plus_one);
    // Starts at -1 because a halfword of 0 makes kReadChoice read the 36 bytes before entry 0.
    // Each value names its source: the high digit stands for the field and the low digit is the
    // entry plus one, so entry 2's costume is 0x33.
    for (i32 k = -1; k < 6; ++k) {
      const u32 e = u32(i32(M + 0x70) + 36 * k);
      t.f.set_u8(e + 0x00, u8(0x10 + k + 1));
      t.f.set_u8(e + 0x02, u8(0x20 + k + 1));
      t.f.set_u8(e + 0x03, u8(0x30 + k + 1));
      t.f.set_u8(e + 0x0A, u8(0x40 + k + 1));
      t.f.set_u8(e + 0x0F, u8(0x50 + k + 1));
    }
    for (u32 k = 0; k < 5; ++k) t.f.set_u8(kOut + k, 0xEE);
    const u32 zero = 0;
    // The addresses for stocks, name tag and CPU level may be zero, and then no store is expected
    // for them. With all given, the CPU level is stored before the name tag although its address
    // comes later in the arguments.
    const Stores got = t.call(c.fn, {M, kOut, c.all ? kOut + 1 : zero, kOut + 2, c.all ? kOut + 3 : zero,
                                     c.all ? kOut + 4 : zero});
    const u8 n = u8(c.entry + 1);
    Stores want{fmt::format("{:08X}: {:02X}", kOut, 0x10 + n)};
    if (c.all) want.push_back(fmt::format("{:08X}: {:02X}", kOut + 1, 0x20 + n));
    want.push_back(fmt::format("{:08X}: {:02X}", kOut + 2, 0x30 + n));
    if (c.all) {
      want.push_back(fmt::format("{:08X}: {:02X}", kOut + 4, 0x50 + n));
      want.push_back(fmt::format("{:08X}: {:02X}", kOut + 3, 0x40 + n));
    }
    EXPECT_EQ(got, want);
  }
}

TEST(VsFlowStartEntries, ChoiceWrittenByTheSelector) {
  for (const u32 selector : {0u, 0x100u, 1u, 0xFFu}) {
    SCOPED_TRACE(selector);
    Entries t;
    // A selector whose low byte is zero writes entry 1 and the others write entry 0, so 0x100 acts
    // like 0.
    const u32 e = M + 0x70 + 36 * ((selector & 0xFF) == 0 ? 1 : 0);
    EXPECT_EQ(t.call(kWriteChoice, {M, 0x111, 0x222, 0x333, 0x444, 0x555, selector}),
              (Stores{at(e + 0, "11"), at(e + 2, "22"), at(e + 3, "33"), at(e + 0x0F, "55"), at(e + 0x0A, "44")}));
  }
}

// Only team mode 1 changes anything, and only entries equal in both kind and team clash. In the
// fourth case entry 4 clashes with entry 2 and entry 5 with entry 3, so both rise to 1; they may
// share it because their teams differ.
TEST(VsFlowStartEntries, TeammatesOfOneCharacterGetDistinctSubColours) {
  struct Case {
    u8 team_mode;
    u8 kind[6], team[6], sub[6];
    u8 want[6];
  };
  const Case cases[] = {
      // Six empty entries alike: every later one rises past the earlier ones.
      {1, {33, 33, 33, 33, 33, 33}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
      {1, {9, 10, 9, 11, 9, 12}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 2, 0}},
      {1, {9, 9, 9, 9, 9, 9}, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {1, {9, 9, 5, 5, 5, 5}, {2, 2, 0, 1, 0, 1}, {0, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 1}},
      {0, {33, 33, 33, 33, 33, 33}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {2, {9, 9, 9, 9, 9, 9}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.team_mode) << " " << int(c.kind[1]) << " " << int(c.team[1]));
    Entries t;
    t.f.set_u8(S + 8, c.team_mode);
    for (u32 i = 0; i < 6; ++i) {
      t.f.set_u8(S + 0x60 + 36 * i + 0, c.kind[i]);
      t.f.set_u8(S + 0x60 + 36 * i + 1, i == 5 ? 3 : 0);  // slot types do not count
      t.f.set_u8(S + 0x60 + 36 * i + 9, c.team[i]);
      t.f.set_u8(S + 0x60 + 36 * i + 7, c.sub[i]);
    }
    t.call(kSubColors, {S});
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u8_at(S + 0x60 + 36 * i + 7), c.want[i]) << i;
  }
}

// Starting from all ones and then all zeros separates forced bits from kept ones: in byte 0 the
// top three bits become 001 and bit 0x02 is cleared, in byte 2 bit 0x04 is cleared, and the rest
// stay.
TEST(VsFlowStartEntries, SuddenDeathRulesBits) {
  Entries t;
  t.f.set_u8(S + 0, 0xFF);
  t.f.set_u8(S + 2, 0xFF);
  for (u32 i = 0; i < 6; ++i) t.f.set_u8(S + 0x60 + 36 * i + 1, 3);
  t.call(kSuddenDeath, {S, D});
  EXPECT_EQ(t.u8_at(S + 0), 0x3Du);  // match kind 1, clock off
  EXPECT_EQ(t.u8_at(S + 2), 0xFBu);
  t.f.set_u8(S + 0, 0x00);
  t.f.set_u8(S + 2, 0x00);
  t.call(kSuddenDeath, {S, D});
  EXPECT_EQ(t.u8_at(S + 0), 0x20u);
  EXPECT_EQ(t.u8_at(S + 2), 0x00u);
}

// With result kind 1, end reason 2 keeps a player whose byte 8 is nonzero or whose frame word
// reaches the count, while end reason 1 looks at byte 8 as signed and ignores the frame word. In
// the result kind 2 cases the standing byte decides, or the team's byte in team mode; zero keeps
// the player.
TEST(VsFlowStartEntries, SuddenDeathKeepsOrDropsEachPlayer) {
  struct Case {
    const char* what;
    u8 result_kind, end_reason, team_mode;
    u32 frames;
    u8 p8;
    u32 p28;
    u8 standing, team, team_first;
    u8 kind, p2;
    u8 want_kind;  // 0 when dropped
  };
  const Case cases[] = {
      {"other result kinds keep", 2, 1, 0, 0, 0x80, 0, 0, 0, 0, 5, 0, 5},
      {"unless standing", 2, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 0},
      {"byte 8 zero-extended", 1, 2, 0, 500, 0x80, 0, 0, 0, 0, 5, 0, 5},
      {"frame word at the count", 1, 2, 0, 500, 0, 500, 0, 0, 0, 5, 0, 5},
      {"frame word below", 1, 2, 0, 500, 0, 499, 0, 0, 0, 5, 0, 0},
      {"frame word unsigned", 1, 2, 0, 500, 0, 0x80000000, 0, 0, 0, 5, 0, 5},
      {"time up, byte 8 signed", 1, 1, 0, 0, 0x80, 0xFFFFFFFF, 0, 0, 0, 5, 0, 0},
      {"time up, byte 8 zero", 1, 1, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 5, 0, 0},
      {"time up, byte 8 two", 1, 1, 0, 0, 2, 0, 0, 0, 0, 5, 0, 5},
      {"teams: the team's byte", 2, 1, 1, 0, 0, 0, 1, 3, 0, 5, 0, 5},
      {"teams: out", 2, 1, 1, 0, 0, 0, 0, 3, 1, 5, 0, 0},
      {"kind 19 with 6", 2, 1, 0, 0, 0, 0, 0, 0, 0, 19, 6, 18},
      {"kind 18 with 7", 2, 1, 0, 0, 0, 0, 0, 0, 0, 18, 7, 19},
      {"kind 19 with 7", 2, 1, 0, 0, 0, 0, 0, 0, 0, 19, 7, 19},
      {"kind 20 with 7", 2, 1, 0, 0, 0, 0, 0, 0, 0, 20, 7, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entries t;
    for (u32 i = 0; i < 6; ++i) {
      t.f.set_u8(S + 0x60 + 36 * i + 1, 3);
      t.f.set_u8(S + 0x60 + 36 * i + 0, 0x2A);
    }
    // Entry 2 rather than 0, so that both strides matter: 36 bytes in the start record and 168 in
    // the result.
    const u32 e = S + 0x60 + 36 * 2, p = D + 0x58 + 168 * 2;
    t.f.set_u8(e + 0, 0x2A);
    t.f.set_u8(e + 1, 0);
    t.f.set_u8(e + 2, 4);
    t.f.set_u16(e + 0x12, 0x1234);
    t.f.set_u8(D + 4, c.end_reason);
    t.f.set_u8(D + 5, c.result_kind);
    t.f.set_u8(D + 6, c.team_mode);
    t.f.set_u32(D + 8, c.frames);
    // The other teams' bytes are nonzero, so reading the wrong team would drop a player who should
    // be kept.
    for (u32 k = 0; k < 6; ++k) t.f.set_u8(D + 0x24 + 12 * k, k == c.team ? c.team_first : 0x77);
    t.f.set_u8(p + 1, c.kind);
    t.f.set_u8(p + 2, c.p2);
    t.f.set_u8(p + 5, c.standing);
    t.f.set_u8(p + 7, c.team);
    t.f.set_u8(p + 8, c.p8);
    t.f.set_u32(p + 0x28, c.p28);
    t.call(kSuddenDeath, {S, D});
    const Stores entry_stores = t.stores_in(e, 36);
    // A kept player gets exactly three stores: the kind, one stock and 0x12C, that is 300, in the
    // halfword at 0x12. A dropped one gets only slot type 3, and its old kind and halfword remain.
    if (c.want_kind != 0) {
      EXPECT_EQ(entry_stores, (Stores{fmt::format("{:08X}: {:02X}", e, c.want_kind), at(e + 2, "01"),
                                      at(e + 0x12, "012C")}));
    } else {
      EXPECT_EQ(entry_stores, (Stores{at(e + 1, "03")}));
      EXPECT_EQ(t.u8_at(e + 0), 0x2Au);
      EXPECT_EQ(t.u16_at(e + 0x12), 0x1234u);
    }
    // Absent entries stay as they were.
    EXPECT_EQ(t.u8_at(S + 0x60 + 0), 0x2Au);
    EXPECT_EQ(t.u8_at(S + 0x60 + 1), 3u);
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_start_entries
