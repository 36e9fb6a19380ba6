// The training HUD's kept hit count and its best per character kind, run
// with the ported hit-count query behind it: the query sign-extends the
// halfword it reads and the HUD compares it signed, so a count at or above
// 0x8000 arrives negative and never raises the best.
#include <gtest/gtest.h>

#include "game/records/match_stats.h"
#include "game/records/training_mode.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::training_hits_best {
namespace {

constexpr u32 fn_8018846C = 0x8018846C;
constexpr u32 pl_8004134C = 0x8004134C;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetUnk6A8Ptr = 0x800362B4;

namespace d = match_stats::damage_log_block;
constexpr u32 kLogs = 0x80640000;  // the damage log of slot s at kLogs + kSize * s
constexpr u32 kVictim = 2;
constexpr u32 kKind = 9;
constexpr u32 kBest = training_mode::state_at(training_mode::state::kind_best) + 4 * kKind;
constexpr u32 kKept = training_mode::state::kAddress + 0x10C;
constexpr u32 kKeptSet = training_mode::state::kAddress + 0x110;
constexpr u32 kHitsTaken = 0x04;  // u16 of a log entry

u32 log_of(u32 slot) { return kLogs + d::kSize * slot; }

struct Bench {
  testing::PortFixture f;
  Bench() {
    f.register_unit("vantor/gm/gm_1884");
    f.register_unit("vantor/pl/pl_040D");
    plant(fn_8018846C, {pl_8004134C, Player_GetPlayerCharacter});
    plant(pl_8004134C, {Player_GetUnk6A8Ptr, Player_GetUnk6A8Ptr});
    f.stub(Player_GetUnk6A8Ptr, [](rt::Cpu& c) { c.regs.gpr[3] = log_of(c.regs.gpr[3]); });
    f.stub(Player_GetPlayerCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = kKind; });
    f.set_u8(log_of(0) + d::last_target, kVictim);
  }
  void plant(u32 fn, std::initializer_list<u32> callees) {
    u32 pc = fn;
    for (const u32 target : callees) {
      f.set_u32(pc, bl_word(pc, target));
      pc += 4;
    }
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST(TrainingHitsBest, HitCountsAboveTheSignBitArriveNegativeAndLeaveTheBest) {
  struct Case {
    u16 hits;
    u32 best_before;
    u32 returned;
    u32 best_after;
  } cases[] = {
      {0x0005, 3, 5, 5},
      {0x7FFF, 3, 0x7FFF, 0x7FFF},
      {0x8000, 3, 0xFFFF8000, 3},
      {0xFFFF, 3, 0xFFFFFFFF, 3},
      {0xFFFF, 0xFFFFFFF0, 0xFFFFFFFF, 0xFFFFFFFF},  // -1 still beats a lower negative best
      {0x0000, 3, 0, 3},
  };
  for (const Case& c : cases) {
    Bench b;
    b.f.set_u16(log_of(kVictim) + d::from + d::kEntrySize * 0 + kHitsTaken, c.hits);
    b.f.set_u32(kBest, c.best_before);
    b.f.call(fn_8018846C);
    EXPECT_EQ(b.f.cpu().regs.gpr[3], c.returned) << std::hex << c.hits;
    EXPECT_EQ(b.word(kBest), c.best_after) << std::hex << c.hits;
    // A nonzero count is kept whole, sign and all.
    EXPECT_EQ(b.word(kKept), c.hits != 0 ? c.returned : 0u) << std::hex << c.hits;
    EXPECT_EQ(b.word(kKeptSet), c.hits != 0 ? 1u : 0u) << std::hex << c.hits;
    // The query asks for player 0's log, then for its last victim's.
    const auto calls = b.f.calls_to(Player_GetUnk6A8Ptr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(3), 0u);
    EXPECT_EQ(calls[1].arg(3), kVictim);
  }
}

}  // namespace
}  // namespace korv::game::training_hits_best
