// The event match start in lockstep against guest code written from its
// steps: the three jump tables of the game's data routing each event through
// its blocks (table load, events 35 and 43, the saved clock, the rest of a
// series, the fixed five opponents), the costume bumps with signed and
// unsigned kind compares, the flash scale of event 36 and the check's
// installation, with the saved registers and return addresses of each call.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_event_match_start_lockstep();

namespace korv::game::gm_event_match_start_lockstep_test {
namespace {

constexpr u32 kStart = 0x801BC00C;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kData = kSaveBlock + 0x530;
constexpr u32 kTable = 0x80520000;
constexpr u32 kRecords = 0x80530000;
constexpr u32 kController = 0x8046B6A0;
// The tables lie back to back: C's 40 words end where B begins, and B's 40 end where A begins.
constexpr u32 kTableA = 0x803DF864, kTableB = 0x803DF7C4, kTableC = 0x803DF724;
constexpr u32 kProcs = 0x803DF94C;
constexpr u32 kProcDesc = 0x80538000;
constexpr u32 kGobj = 0x80601230;

constexpr u32 kLoadTable = 0x801BC070, kByEvent = 0x801BC094, kTableBBlock = 0x801BC17C;
constexpr u32 kSavedClock = 0x801BC1A0, kTableCBlock = 0x801BC1C0, kSeriesRest = 0x801BC1E4;
constexpr u32 kFixedFive = 0x801BC26C, kFinish = 0x801BC438;

namespace rk = rt::return_kind;
// The result depends on the argument, so a wrong kind passed in also shows up in whatever is done
// with the result.
void fighter_of(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1F00; }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void create(rt::Cpu& c) { c.regs.gpr[3] = kGobj; }
void nothing(rt::Cpu&) {}

u32 event(u32 id) { return kRecords + 0x400 * id; }
// Fighter descriptors are 0x10 apart in the upper half of the event's 0x400 bytes, clear of the
// records at + 0x100 and + 0x180.
u32 desc(u32 id, u32 k) { return event(id) + 0x200 + 0x10 * k; }

struct EventMatchStartLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EventMatchStartLockstep() {
    bench.load(guest_code_gm_event_match_start_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x800325C8, fighter_of, rk::r3);
    bench.register_port(0x8016AE44, controller, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    // These calls give nothing back, so they are registered with no return register to compare.
    for (const u32 a : {0x80016C64u, 0x80087508u, 0x80031DA8u, 0x8016A9E8u, 0x80021A10u, 0x80030E34u, 0x8038FD54u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804D6900, kTable);
    rt::write32(cpu(), 0x804DAC7C, 0x3F400000);
    rt::write32(cpu(), kData + 0x1C, 0x3FA00000);
    rt::write32(cpu(), kProcDesc, 0x801BC754);
    for (u32 id = 0; id < 51; ++id) {
      rt::write32(cpu(), kProcs + 4 * id, kProcDesc);
      rt::write32(cpu(), kTable + 4 * id, event(id));
      rt::write32(cpu(), event(id) + 0x04, event(id) + 0x100);
      // The descriptor that event 43 loads its extra fighter from: kind 0x17, costume 3.
      rt::write32(cpu(), event(id) + 0x100 + 4, desc(id, 7));
      rt::write32(cpu(), event(id) + 0x10, event(id) + 0x180);
      // The length of the series. Eight descriptors are still linked below, since event 35 uses a
      // fixed five whatever this count says.
      rt::write8(cpu(), event(id) + 0x180, 3);
      for (u32 k = 0; k < 8; ++k) {
        rt::write32(cpu(), event(id) + 0x190 + 4 * k, desc(id, k));
        // Descriptor k has kind 0x10 + k and costume k % 4, so descriptor 2 is 0x12 with costume
        // 2. Descriptor 3 gets 0x85 instead, a kind that is negative when read as a signed byte.
        rt::write8(cpu(), desc(id, k) + 0, u8(k == 3 ? 0x85 : 0x10 + k));
        rt::write8(cpu(), desc(id, k) + 3, u8(k % 4));
      }
    }
    // By default an event passes from table A to kByEvent, from B to table C's block and from C to
    // the finish, so a test names just the blocks it wants.
    for (u32 i = 0; i < 45; ++i) rt::write32(cpu(), kTableA + 4 * i, kByEvent);
    for (u32 i = 0; i < 40; ++i) {
      rt::write32(cpu(), kTableB + 4 * i, kTableCBlock);
      rt::write32(cpu(), kTableC + 4 * i, kFinish);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Table A starts at event 4, B and C at event 9. Event 43 therefore uses entry 39 of A and entry
  // 34 of the others. The id must be 9 to 48: a smaller one would make the B and C writes land
  // before their tables.
  void route(u32 id, u32 a, u32 b, u32 c) {
    rt::write32(cpu(), kTableA + 4 * (id - 4), a);
    rt::write32(cpu(), kTableB + 4 * (id - 9), b);
    rt::write32(cpu(), kTableC + 4 * (id - 9), c);
  }
  void run(const char* what, u8 id, u32 series_index, u8 kind, u8 costume) {
    rt::write8(cpu(), kData + 0x05, id);
    rt::write32(cpu(), kData + 0x20, series_index);
    rt::write8(cpu(), kData + 0x00, kind);
    rt::write8(cpu(), kData + 0x01, costume);
    // All flag bits are set beforehand, so a bit that one side clears and the other does not is
    // seen.
    rt::write8(cpu(), kData + 0x0B, 0xFF);
    rt::write32(cpu(), kData + 0x2C, 0x12345678);
    rt::write32(cpu(), kData + 0x30, 0x9ABCDEF0);
    rt::write8(cpu(), kData + 0x52, 2);
    auto& r = cpu().regs.gpr;
    // Registers 26 to 31 belong to the caller. Each gets its own pattern, 0x1A1A1A1A for register
    // 26, so that a swapped restore fails as well as a missing one.
    for (u32 n = 26; n < 32; ++n) r[n] = 0x01010101 * n;
    testing::expect_clean_check(bench, checked, what, kStart, {});
    for (u32 n = 26; n < 32; ++n) EXPECT_EQ(r[n], 0x01010101 * n) << what;
  }
};

TEST_F(EventMatchStartLockstep, EventsWithoutTables) {
  // Ids just outside and at the far ends of table A's range, 4 to 48: these must reach the finish
  // without a table entry.
  for (const u8 id : {u8(0), u8(3), u8(49), u8(50)}) run("no table", id, 0, 1, 0);
  run("event 36", 36, 0, 1, 0);
}

TEST_F(EventMatchStartLockstep, Event43AndItsPartner) {
  route(43, kLoadTable, kTableCBlock, kFinish);
  run("event 43, player kind 4", 43, 0, 4, 1);
  run("event 43, another kind", 43, 0, 5, 1);
}

TEST_F(EventMatchStartLockstep, SeriesHandsBackTheClockAndTheRest) {
  route(9, kLoadTable, kSavedClock, kSeriesRest);
  // Three opponents make up the series, so index 0 leaves three to note, 2 leaves one and 3 leaves
  // none.
  for (const u32 index : {0u, 1u, 2u, 3u}) run("series", 9, index, 0x11, 1);
  // Descriptor 2 is kind 0x12 with costume 2, the same as this player, so its costume has to be
  // bumped.
  run("series, the player's kind and costume", 9, 0, 0x12, 2);
  run("series, a kind of 0x80 and more compared unsigned", 9, 0, 0x85, 3);
  // A table that names the block where the code goes on anyway.
  route(20, kByEvent, kSavedClock, kFinish);
  run("routed to the next blocks", 20, 1, 1, 0);
}

TEST_F(EventMatchStartLockstep, Event35LoadsAndNotesByMatch) {
  route(35, kLoadTable, kTableCBlock, kFixedFive);
  // Kind 0x14 with costume 0 equals descriptor 4, the last of the five, while the index moves
  // through the matches.
  for (const u32 index : {0u, 1u, 2u}) run("event 35", 35, index, 0x14, 0);
  // Descriptor 3 holds the same 0x85 and costume 3, yet no bump follows: one side of the compare
  // is sign-extended to 0xFFFFFF85 and the other is not.
  run("event 35, a kind of 0x80 and more never matches", 35, 1, 0x85, 3);
  run("event 35, the player's kind and costume", 35, 0, 0x12, 2);
}

}  // namespace
}  // namespace korv::game::gm_event_match_start_lockstep_test
