// The unlock gates that the general code changes, in lockstep with their
// guest code: each with its site as the game has it and under the code,
// over save data and answers that tell the paths apart.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_patched_gates_stages();
const korv::testing::GuestCode& guest_code_patched_gates_events();
const korv::testing::GuestCode& guest_code_patched_gates_trophies();

namespace korv::game::patched_unlock_gates {
namespace {

constexpr u32 kSaveBlock = 0x80480000;
// The masks are neighbouring halfwords, the characters' at +0x1868 and the stages' at +0x186A, so
// a 32-bit write to the first would change both.
constexpr u32 kStageMask = kSaveBlock + 6250, kCharacterMask = kSaveBlock + 6248;

// The answers of the callees the tests stand in for.
std::set<u32> g_done, g_waiting, g_prizes, g_owned;
u32 g_one_player = 0, g_mode = 0, g_pending_mode = 0, g_new_mode_calls = 0;
constexpr u32 kTrophyTable = 0x80490000;

void shift_left_64(rt::Cpu& c) {
  const u64 r = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
  c.regs.gpr[3] = u32(r >> 32);
  c.regs.gpr[4] = u32(r);
}
// Adds 2 and sets bits above the low byte, so the gate has to cut the answer to a byte before
// looking it up: stage 38 gives 0x728, whose low byte is 40.
void stage_value(rt::Cpu& c) { c.regs.gpr[3] = 0x700 | ((c.regs.gpr[3] + 2) & 0xFF); }
// This and the next two answer with different nonzero values, none of them 1, so a gate has to
// test for nonzero and cannot pass the answer on as its own.
void event_done(rt::Cpu& c) { c.regs.gpr[3] = g_done.count(c.regs.gpr[3]) ? 0x40 : 0; }
void event_waiting(rt::Cpu& c) { c.regs.gpr[3] = g_waiting.count(c.regs.gpr[3]) ? 0x80000000 : 0; }
void prize_waiting(rt::Cpu& c) { c.regs.gpr[3] = g_prizes.count(c.regs.gpr[3]) ? 2 : 0; }
void zero_bytes(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void set_pending_mode(rt::Cpu& c) { g_pending_mode = c.regs.gpr[3]; }
void new_mode_pending(rt::Cpu&) { ++g_new_mode_calls; }
// The total of 286 is 200 + 80 and six groups at 1, so the gate has to add up eight groups.
void trophy_target(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 200 : c.regs.gpr[3] == 5 ? 80 : 1; }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = g_one_player; }
// The bits above the low byte are noise the gate must ignore: mode 12 arrives as 0xAB0C.
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 | g_mode; }
void trophy_flags(rt::Cpu& c) { c.regs.gpr[3] = kTrophyTable; }

struct PatchedUnlockGates : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  PatchedUnlockGates() {
    bench.load(guest_code_patched_gates_stages());
    bench.load(guest_code_patched_gates_events());
    bench.load(guest_code_patched_gates_trophies());
    bench.register_unit("vantor/gm/gmmain_lib");
    const std::pair<u32, void (*)(rt::Cpu&)> stand_ins[] = {
        {0x80322D30, shift_left_64},    {0x8022519C, stage_value},      {0x8015D94C, event_done},
        {0x8015D8D8, event_waiting},    {0x8015DA1C, prize_waiting},    {0x8000C160, zero_bytes},
        {0x801A42E8, set_pending_mode}, {0x801A42D4, new_mode_pending}, {0x80304B94, trophy_target},
        {0x8016B498, one_player},       {0x801A4310, game_mode},        {0x8015CC78, trophy_flags},
    };
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3_r4);
    for (const char* name :
         {"gm_80164430", "gm_80164600", "gm_80164ABC", "gm_801721EC", "gm_80173754", "un_80304470", "Toy_803048C0"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    }
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    g_done.clear(), g_waiting.clear(), g_prizes.clear(), g_owned.clear();
    g_one_player = g_mode = g_pending_mode = g_new_mode_calls = 0;
  }
  // Checks the gate at `address` with its site as the game has it, then
  // under the code: `unpatched` and `patched` are the answers expected.
  void check_both(const char* name, std::initializer_list<u32> args, u32 unpatched, u32 patched, u32 own) {
    const patched::PatchedFunction& row = patched_fixture::row(name);
    const patched::PatchSite& site = row.sites[0];
    const u32 now = rt::read32(cpu(), site.address);
    // The loaded guest code must hold one of the two known words here, or else `own` does not
    // belong to this gate. This has to come before the writes below, which would hide a mismatch.
    EXPECT_TRUE(now == own || now == site.value) << name;
    rt::write32(cpu(), site.address, own);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, name, row.guest_address, args), unpatched) << "unpatched";
    rt::write32(cpu(), site.address, site.value);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, name, row.guest_address, args), patched) << "patched";
    // Without this, later checks in the same test would run with this gate still patched.
    rt::write32(cpu(), site.address, own);
  }
};

TEST_F(PatchedUnlockGates, StagesUnlockedUnderTheCode) {
  for (u32 e = 0; e < 11; ++e) {
    rt::write8(cpu(), 0x803B790C + 3 * e, u8(e == 9 ? 11 : e));  // entry 9 has no bit
    rt::write8(cpu(), 0x803B790D + 3 * e, u8(40 + e));
  }
  // Bits 0 and 1 unlock stages 38 and 39, while stage 40 is entry 2 and stays locked. 0x10028 has
  // the low byte 0x28, which is 40, and must answer the same. Stage 47 is entry 9 without a bit,
  // and 60 becomes 62, which no entry has; both count as unlocked.
  rt::write16(cpu(), kStageMask, 0x0003);
  struct Case {
    u32 stage, unpatched;
  };
  // The stand-in's value for stage s is s + 2: stage 38 is entry 0.
  const Case cases[] = {{38, 1}, {39, 1}, {40, 0}, {0x10028, 0}, {47, 1}, {60, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    check_both("gm_80164430", {c.stage}, c.unpatched, 1, 0x38600000);
  }
}

TEST_F(PatchedUnlockGates, AllStagesAndCharactersUnderTheCode) {
  // Only the low 11 bits count, so 0xF7FF is complete for the stages just like 0x07FF. Flipping
  // bit 10 for the characters keeps the gates apart: 0xFBFF lacks a stage but becomes 0xFFFF, all
  // characters, while 0x07FF becomes 0x03FF, one character short. A gate that read the other mask
  // would fail.
  for (const u32 mask : {0x07FFu, 0x07FEu, 0xFBFFu, 0x0000u, 0xF7FFu}) {
    SCOPED_TRACE(mask);
    const u32 all = (mask & 0x7FF) == 0x7FF ? 1 : 0;
    rt::write16(cpu(), kStageMask, u16(mask));
    rt::write16(cpu(), kCharacterMask, u16(mask ^ 0x0400));
    check_both("gm_80164600", {}, all, 1, 0x38600000);
    check_both("gm_80164ABC", {}, ((mask ^ 0x400) & 0x7FF) == 0x7FF ? 1 : 0, 1, 0x38600000);
  }
}

TEST_F(PatchedUnlockGates, NoEventPendingUnderTheCode) {
  struct Case {
    const char* what;
    std::set<u32> done, waiting, prizes;
    u32 unpatched;
  };
  // An event counts only when the same one is both done and waiting: 65 does, but 4 done with 5
  // waiting does not. A waiting prize is enough alone.
  const Case cases[] = {
      {"nothing", {}, {}, {}, 0},
      {"done but not waiting", {4, 65}, {5}, {}, 0},
      {"done and waiting", {4, 65}, {65}, {}, 1},
      {"a prize waiting", {}, {}, {292}, 1},
      {"both", {1}, {1}, {0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_done = c.done, g_waiting = c.waiting, g_prizes = c.prizes;
    check_both("gm_801721EC", {}, c.unpatched, 0, 0x38600001);
  }
}

TEST_F(PatchedUnlockGates, TheApproachStillStartsUnderTheCode) {
  constexpr u32 kChallenger = 0x8046DBD8;
  // The marker shows which bytes get written. With nothing pending, byte 0 keeps 0xEE and no new
  // mode is announced.
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu(), kChallenger + i, 0xEE);
  check_both("gm_80173754", {0x1F5, 0x302}, 0, 0, 0x38600001);
  EXPECT_EQ(rt::read8(cpu(), kChallenger), 0xEE);
  EXPECT_EQ(g_new_mode_calls, 0u);
  g_prizes = {17};  // an event pending
  check_both("gm_80173754", {0x1F5, 0x302}, 1, 0, 0x38600001);
  // The arguments are stored as bytes: 0x1F5 ends as 0xF5 at offset 5, and 0x302 as 0x02 at offset
  // 2. Offset 10 keeps its marker, so the clearing must stop after ten bytes.
  const u8 expected[] = {33, 0, 0x02, 0, 0, 0xF5, 0, 0, 0, 0, 0xEE};
  for (u32 i = 0; i < sizeof expected; ++i) EXPECT_EQ(rt::read8(cpu(), kChallenger + i), expected[i]) << i;
  EXPECT_EQ(g_pending_mode, 20u);
}

TEST_F(PatchedUnlockGates, EveryTrophyOwnedUnderTheCode) {
  // Targets: 1 each, but 200 for group 3 and 80 for group 5: 286 in all.
  for (u32 i = 0; i < 293; ++i) rt::write16(cpu(), kTrophyTable + 2 * i, u16(0x300 | (i % 3 == 0 ? 0 : i & 0xFF)));
  // The count is in the low byte of the halfword. Trophy 7 gets 0x100, which is nonzero as a
  // halfword but has a count of 0, so it is not owned.
  for (u32 i = 0; i < 293; ++i) rt::write16(cpu(), 0x804A2856 + 2 * i, u16(i == 7 ? 0x100 : 2));
  struct Case {
    u32 one_player, mode, index, unpatched;
  };
  // Trophy 4 reads 4 from the first table, 6 is a multiple of 3 and reads 0, and 259 reads 259 -
  // 256 = 3. With one player, trophy 4 reads 2 from the other table. Mode 12 gives 0 for trophy 7
  // although the first table has 7 there. 0x10C acts as mode 12, since its extra bit is already
  // set in 0xAB00.
  const Case counts[] = {{0, 3, 4, 4}, {0, 3, 6, 0}, {0, 3, 256 + 3, 3}, {1, 3, 4, 2}, {0, 12, 7, 0}, {0, 0x10C, 7, 0}};
  for (const Case& c : counts) {
    SCOPED_TRACE(::testing::Message() << "index " << c.index << " mode " << c.mode);
    g_one_player = c.one_player, g_mode = c.mode;
    check_both("Toy_803048C0", {c.index}, c.unpatched, 99, 0x5403063E);
  }
  // One-player counts: every trophy owned but 7 (and the two never counted):
  // 290 of a target of 286; with every count 0 but the two none.
  g_one_player = 1;
  check_both("un_80304470", {}, 1, 1, 0x38600000);
  // Now only 201 and 230 are owned, the two that are never counted, so the total is 0 and the
  // unpatched gate answers 0.
  for (u32 i = 0; i < 293; ++i) rt::write16(cpu(), 0x804A2856 + 2 * i, u16(i == 201 || i == 230 ? 1 : 0));
  check_both("un_80304470", {}, 0, 1, 0x38600000);
}

}  // namespace
}  // namespace korv::game::patched_unlock_gates
