// The stock-steal check under Playback/Core/RestoreStockSteal, in lockstep
// with its guest code: with the game's load of DbLevel a player asks with the
// controller; with the code the replay device answers for the player's port
// and the frame, and the controllers are not read.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_patched_stock_steal();

namespace korv::game::patched_stock_steal {
namespace {

constexpr u32 kCheck = 0x8016B918, kSite = 0x8016B9C0;
constexpr u32 kRules = 0x8046DB68, kPads = 0x804C20BC, kPlayback = 0x80780000, kQuery = 0x80781000;
// The players' state, one word per slot per field, in guest memory.
constexpr u32 kSlotType = 0x80790000, kEntity = 0x80790020, kAlive = 0x80790040, kStocks = 0x80790060,
              kPort = 0x80790080, kTeam = 0x807900A0, kRefuse = 0x807900C0;

// r3 comes in as a slot number and leaves as that slot's word in Table; slot 2 of kTeam is read
// from 0x807900A8. With Table as a template argument, each table gets its own plain function to
// register at a getter's address.
template <u32 Table>
void field(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, Table + 4 * c.regs.gpr[3]);
}
// There is no floor at zero: taking a stock from a slot with 0 would leave 0xFFFFFFFF, which the
// stock comparisons would show.
void lose(rt::Cpu& c) { rt::write32(c, kStocks + 4 * c.regs.gpr[3], rt::read32(c, kStocks + 4 * c.regs.gpr[3]) - 1); }
void set_stocks(rt::Cpu& c) { rt::write32(c, kStocks + 4 * c.regs.gpr[3], c.regs.gpr[4]); }
// The fixture zeroes kRefuse for each slot, so the cases here run with an answer of 0.
void refuse(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kRefuse + 4 * c.regs.gpr[3]); }
void nothing(rt::Cpu&) {}

// The device holds stock steals for (frame, port) pairs.
std::vector<std::pair<u32, u32>> g_steals;
// Host memory, so it is not put back between the two sides of a check; a test clears it before
// each run it wants to count.
std::vector<std::vector<u8>> g_queries;
u8 g_answer = 0;
// Takes the buffer in r3, the length in r4 and the direction in r5. Direction 1 records the
// guest's bytes and works out the answer; another direction writes that answer back as one byte. A
// read therefore gets the reply to the latest query.
void transfer(rt::Cpu& c) {
  if (c.regs.gpr[5] == 1) {
    std::vector<u8> q;
    for (u32 i = 0; i < c.regs.gpr[4]; ++i) q.push_back(rt::read8(c, c.regs.gpr[3] + i));
    g_queries.push_back(q);
    // The frame is big-endian in bytes 1 to 4 and the port is in the low two bits of byte 5, so a
    // query must be at least six bytes long. Bytes 0, 0, 0x12, 0x34 give frame 0x1234.
    const u32 frame = u32(q[1]) << 24 | u32(q[2]) << 16 | u32(q[3]) << 8 | q[4];
    g_answer = 0;
    for (const auto& [f, p] : g_steals)
      if (f == frame && p == (q[5] & 3u)) g_answer = 1;
    return;
  }
  rt::write8(c, c.regs.gpr[3], g_answer);
}

struct PatchedStockSteal : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_stock_steal().symbol("restore_stock_steal"); }
  PatchedStockSteal() {
    bench.load(guest_code_patched_stock_steal());
    const std::pair<u32, rt::HostFn> stand_ins[] = {
        {0x8003241C, field<kSlotType>}, {0x80034110, field<kEntity>}, {0x8003219C, field<kAlive>},
        {0x80033BD8, field<kStocks>},   {0x8003345C, field<kPort>},   {0x80033370, field<kTeam>},
        {0x802F7EFC, refuse},           {0x80033CE0, lose},           {0x80033C60, set_stocks},
        {0x8016C658, nothing},          {0x8016719C, nothing},        {0x800055F0, transfer}};
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("fn_8016B918");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    // The length, 36 words, has to agree with the count given to place_insert in the device test.
    bench.add_inline_code(code(), code() + 4 * 36);
    // A chain of two pointers: the word at 0x804D6660 leads to kPlayback, and the word 4 bytes
    // into that leads to kQuery.
    rt::write32(cpu(), 0x804D6660, kPlayback);
    rt::write32(cpu(), kPlayback + 4, kQuery);
    // The current frame, which the device test expects back inside the query.
    rt::write32(cpu(), 0x804D6CF4, 0x1234);
    rt::write8(cpu(), kRules + 4, 0x40);
    rt::write8(cpu(), kRules + 8, 1);
    // Slots 0 to 3 on teams 0, 1, 0, 1 at ports 3, 2, 1, 0; 4 and 5 empty.
    for (u32 i = 0; i < 6; ++i) {
      rt::write32(cpu(), kSlotType + 4 * i, i < 4 ? 0 : 3);
      rt::write32(cpu(), kEntity + 4 * i, i < 4 ? 0x80400000 + i : 0);
      rt::write32(cpu(), kAlive + 4 * i, 1);
      // Bit 0x100 makes the whole word differ from the port number. The expected query ends in
      // 0x03 for slot 0, so the code has to drop the upper bits.
      rt::write32(cpu(), kPort + 4 * i, 0x100 | (3 - i));
      rt::write32(cpu(), kTeam + 4 * i, i % 2);
      rt::write32(cpu(), kRefuse + 4 * i, 0);
    }
  }
  void stocks(std::initializer_list<u32> s) {
    u32 i = 0;
    for (const u32 n : s) rt::write32(cpu(), kStocks + 4 * i++, n);
  }
  u32 stocks_of(u32 i) { return rt::read32(cpu(), kStocks + 4 * i); }
  // Pad records are 68 bytes apart, with held buttons at offset 0 and newly pressed ones at offset
  // 8. The other three ports are zeroed so that no earlier input remains.
  void pads(u32 port, u32 held, u32 pressed) {
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(cpu(), kPads + 68 * p, p == port ? held : 0);
      rt::write32(cpu(), kPads + 68 * p + 8, p == port ? pressed : 0);
    }
  }
};

TEST_F(PatchedStockSteal, WithTheGamesWordTheControllerAsks) {
  struct Case {
    const char* what;
    i32 level;
    u32 held, pressed;
    bool taken;
  };
  // Level 0 takes Start (0x1000) as a new press, and merely holding it does nothing. Level 3 needs
  // up (0x0008) pressed while X (0x0400) is held.
  const Case cases[] = {
      {"Start at level 0", 0, 0, 0x1000, true},         {"nothing pressed", 0, 0x1000, 0, false},
      {"Start at level 3", 3, 0, 0x1000, false},        {"up with X held at level 3", 3, 0x0400, 0x0008, true},
      {"up without X at level 3", 3, 0, 0x0008, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The game's own load instruction at the site, in place of the branch to the inserted code.
    rt::write32(cpu(), kSite, 0x800D9368);
    rt::write32(cpu(), 0x804D4A08, u32(c.level));
    stocks({0, 1, 2, 3});  // slot 0 (port 3) is out; its teammate slot 2 has 2
    pads(3, c.held, c.pressed);
    g_queries.clear();
    testing::expect_clean_check(bench, checked, c.what, kCheck, {});
    EXPECT_EQ(stocks_of(0), c.taken ? 1u : 0u);
    EXPECT_EQ(stocks_of(2), c.taken ? 1u : 2u);
    EXPECT_TRUE(g_queries.empty());
  }
}

TEST_F(PatchedStockSteal, WithTheCodeTheDeviceAnswers) {
  patched_fixture::place_insert(cpu(), kSite, code(), 36);
  rt::write32(cpu(), 0x804D4A08, 0);
  // With level 0 and each button down on port 3, the controller path would grant the steal, so the
  // cases that expect no change also show that the pads are ignored.
  pads(3, 0xFFFF, 0xFFFF);  // the controllers are not read
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> steals;
    std::vector<u32> before, after;
    u32 queries;  // by each side
  };
  // A query goes out for a slot with no stocks before a donor is looked for: "no teammate with 2"
  // still sends one, and "no one out" sends none. In the two-taker case slots 0 and 1 each take
  // from their own team, so {0, 0, 3, 3} becomes {1, 1, 2, 2}.
  const Case cases[] = {
      {"no steal on this frame", {{0x1233, 3}}, {0, 1, 2, 3}, {0, 1, 2, 3}, 1},
      {"a steal for port 3", {{0x1234, 3}}, {0, 1, 2, 3}, {1, 1, 1, 3}, 1},
      {"no teammate with 2", {{0x1234, 3}}, {0, 1, 1, 3}, {0, 1, 1, 3}, 1},
      {"no one out", {{0x1234, 3}}, {1, 1, 2, 3}, {1, 1, 2, 3}, 0},
      {"two takers, one on each team", {{0x1234, 3}, {0x1234, 2}}, {0, 0, 3, 3}, {1, 1, 2, 2}, 2},
      {"a steal asked for by another port", {{0x1234, 2}}, {0, 1, 2, 3}, {0, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_steals = c.steals;
    stocks({c.before[0], c.before[1], c.before[2], c.before[3]});
    g_queries.clear();
    testing::expect_clean_check(bench, checked, c.what, kCheck, {});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(stocks_of(i), c.after[i]) << i;
    ASSERT_EQ(g_queries.size(), 2 * c.queries);
    if (c.queries) {
      // Slot 0 is asked about first, so the first query names port 3 even when slot 1 is out too.
      EXPECT_EQ(g_queries[0], (std::vector<u8>{0x89, 0, 0, 0x12, 0x34, 0x03}));
    }
  }
  // The rules switch off: no traffic at all.
  rt::write8(cpu(), kRules + 4, 0);
  // Slot 0 is out again here, a state that sent a query while the switch byte was set.
  g_queries.clear();
  stocks({0, 1, 2, 3});
  testing::expect_clean_check(bench, checked, "off", kCheck, {});
  EXPECT_TRUE(g_queries.empty());
}

}  // namespace
}  // namespace korv::game::patched_stock_steal
