// The trophy drop of a defeated enemy in lockstep against guest code written
// from its steps, in both floating-point modes: outside single-player modes,
// a failed chance, the stage-wide counter raised, reset (also at a pause it
// equals) and raised past an unordered pause, no stage trophy, the two lists
// and the pick from them or the stage's own id, a failed creation and a drop
// with its launch. Stand-ins answer from guest memory and log their
// arguments, f1 and LR there.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_trophy_drop();

namespace korv::game::item_trophy_drop_lockstep_test {
namespace {

constexpr u32 kDrop = 0x8027CC88;
constexpr u32 kSinglePlayer = 0x8016B498, kRandi = 0x80380580, kRandf = 0x80380528, kCounterGet = 0x801C9E40,
              kCounterSet = 0x801C9E50, kStageTrophy = 0x801C5840, kMatching = 0x8031C354, kPlace = 0x8026BB88,
              kCreate = 0x802F2094;
constexpr u32 kEnemyPointer = 0x804D6D40, kItemPointer = 0x804D6D28;
constexpr u32 kUpZ = 0x804DC7D0, kBias = 0x804DC7E0, kSpread = 0x804DC828, kCentre = 0x804DC82C;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswer = 0x80920000;  // by Slot
// The order is that of the values array in the test, which writes word i to kAnswer + 4 * i. A
// slot added or moved here must move there too, and the loop bound of 9 must follow.
enum Slot : u32 { mode_at, chance_at, pick_at, counter_at, stage_at, first_at, second_at, created_at, draw_at };
constexpr u32 kEnemyData = 0x80A00000, kItemData = 0x80A10000, kGObj = 0x80A20000, kTrophy = 0x80A30000,
              kTrophyItem = 0x80A40000, kAttrs = 0x80A50000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswer + 4 * s); }

template <u32 Target, Slot S, u32 Args>
void answers(rt::Cpu& c) {
  // Logging comes first because the answer overwrites r3, which still holds the callee's first
  // argument here.
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = answer(c, S);
}
// The chance is the first draw of the integer generator, the pick the second.
void randi(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandi, 1);
  // The word at kAnswer + 0x100 is 0 until the first draw. The test zeroes it for each case, or
  // the chance would be answered with the pick.
  const bool first = rt::read32(c, kAnswer + 0x100) == 0;
  rt::write32(c, kAnswer + 0x100, 1);
  c.regs.gpr[3] = answer(c, first ? chance_at : pick_at);
}
void randf(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandf, 0);
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = std::bit_cast<f32>(answer(c, draw_at));
}
void counter_get(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kCounterGet, 0);
  // The counter is a signed halfword: 0xFFFE must reach the routine as -2, so it is sign-extended
  // into r3.
  c.regs.gpr[3] = u32(i32(std::int16_t(rt::read16(c, kAnswer + 4 * counter_at))));
}
void counter_set(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kCounterSet, 1);
  rt::write16(c, kAnswer + 4 * counter_at, u16(c.regs.gpr[3]));
}
// Ids 500 + 10 * call + i, as many as the slot says.
void matching(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kMatching, 4);
  // An r6 of 99 marks the first list call; its ids start at 500 and the other's at 510, so the
  // created id tells which list and which entry was picked.
  const bool first = c.regs.gpr[6] == 99;
  const u32 n = answer(c, first ? first_at : second_at);
  for (u32 i = 0; i < n; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 500 + (first ? 0 : 10) + i);
  c.regs.gpr[3] = n;
}
void place(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kPlace, 2);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[4] + o, bits(1.5f * f32(o + 1)));
}

struct TrophyDropLockstep : ::testing::TestWithParam<u8> {};

TEST_P(TrophyDropLockstep, DropsAndCountsOverTheirPaths) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 mode, chance, counter, stage, first, second, pick, created;
    f32 pause;
    u32 result;
    u16 counter_after;
    u32 trophy;  // the id created, 0 for no creation
  };
  // A chance draw of 0 passes. A counter other than 0 blocks the drop: 1 becomes 2 below a pause
  // of 3, while 3 and 9 go back to 0. With two ids in the first list and one in the second, pick 2
  // is entry 0 of the second list, id 510. A successful creation raises the counter from 0 to 1; a
  // failed one leaves it at 0.
  const Case cases[] = {
      {"not single-player", 0, 0, 0, 7, 2, 1, 0, kTrophy, 3.0f, 0, 0, 0},
      {"chance failed", 1, 1, 0, 7, 2, 1, 0, kTrophy, 3.0f, 0, 0, 0},
      {"counter raised", 1, 0, 1, 7, 2, 1, 0, kTrophy, 3.0f, 0, 2, 0},
      {"counter at the pause", 1, 0, 3, 7, 2, 1, 0, kTrophy, 3.0f, 0, 0, 0},
      {"counter past the pause", 1, 0, 9, 7, 2, 1, 0, kTrophy, 3.0f, 0, 0, 0},
      {"negative counter", 1, 0, 0xFFFFFFFE, 7, 2, 1, 0, kTrophy, 3.0f, 0, 0xFFFF, 0},
      {"unordered pause", 1, 0, 5, 7, 2, 1, 0, kTrophy, kNaN, 0, 6, 0},
      {"no stage trophy", 1, 0, 0, 0xFFFFFFFF, 2, 1, 0, kTrophy, 3.0f, 0, 0, 0},
      {"picked from the second list", 1, 0, 0, 7, 2, 1, 2, kTrophy, 3.0f, kTrophy, 1, 510},
      {"picked from the first list", 1, 0, 0, 7, 2, 1, 1, kTrophy, 3.0f, kTrophy, 1, 501},
      {"no list: the stage's own", 1, 0, 0, 7, 0, 0, 0, kTrophy, 3.0f, kTrophy, 1, 7},
      {"creation failed", 1, 0, 0, 7, 2, 1, 0, 0, 3.0f, 0, 0, 500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_item_trophy_drop());
    bench.register_unit("vantor/it/ityelk");
    bench.register_port(kSinglePlayer, answers<kSinglePlayer, mode_at, 0>, rt::return_kind::r3);
    bench.register_port(kRandi, randi, rt::return_kind::r3);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kCounterGet, counter_get, rt::return_kind::r3);
    bench.register_port(kCounterSet, counter_set, rt::return_kind::none);
    bench.register_port(kStageTrophy, answers<kStageTrophy, stage_at, 0>, rt::return_kind::r3);
    bench.register_port(kMatching, matching, rt::return_kind::r3);
    bench.register_port(kPlace, place, rt::return_kind::none);
    bench.register_port(kCreate, answers<kCreate, created_at, 4>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kEnemyPointer, kEnemyData);
    rt::write32(c, kItemPointer, kItemData);
    rt::write32(c, kEnemyData + 0x14, bits(4.75f));
    rt::write32(c, kEnemyData + 0x18, bits(k.pause));
    rt::write32(c, kItemData + 0x54, bits(2.5f));
    rt::write64(c, kBias, 0x4330000080000000ull);
    rt::write32(c, kUpZ, 0x80000000);
    rt::write32(c, kSpread, bits(3.0f));
    rt::write32(c, kCentre, bits(0.25f));
    rt::write32(c, kTrophy + 0x2C, kTrophyItem);
    rt::write32(c, kTrophyItem + 0xCC, kAttrs);
    rt::write32(c, kAttrs + 0x18, bits(12.5f));
    const u32 values[] = {k.mode, k.chance, k.pick, 0, k.stage, k.first, k.second, k.created, bits(0.875f)};
    for (u32 i = 0; i < 9; ++i) rt::write32(c, kAnswer + 4 * i, values[i]);
    rt::write16(c, kAnswer + 4 * counter_at, u16(k.counter));
    rt::write32(c, kAnswer + 0x100, 0);
    rt::write32(c, kLog, 0);
    // Callee-saved registers get distinct values (r29 holds 0x1D007), so a save or restore that
    // goes wrong would change them visibly.
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kDrop, {kGObj}), k.result);
    EXPECT_EQ(rt::read16(c, kAnswer + 4 * counter_at), k.counter_after);
    for (u32 i = 0; i < rt::read32(c, kLog); ++i)
      if (testing::logged_word(c, kLog, i, 0) == kCreate) {
        // In a case that expects no creation k.trophy is 0, so a logged creation with a real id
        // fails here as well.
        EXPECT_EQ(testing::logged_word(c, kLog, i, 12), k.trophy);
      }
    if (k.result != 0) {
      // Here 2.5 * (3 * (0.875 - 0.25)) is 4.6875. Comparing bit patterns also tells -0.0, the
      // 0x80000000 planted at kUpZ, from 0.0 in the third component.
      EXPECT_EQ(rt::read32(c, kTrophyItem + 0x40), bits(2.5f * (3.0f * (0.875f - 0.25f))));
      EXPECT_EQ(rt::read32(c, kTrophyItem + 0x44), bits(12.5f));
      EXPECT_EQ(rt::read32(c, kTrophyItem + 0x48), 0x80000000u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TrophyDropLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_trophy_drop_lockstep_test
