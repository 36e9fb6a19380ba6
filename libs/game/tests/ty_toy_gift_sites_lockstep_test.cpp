// Giving copies of a trophy in lockstep against guest code written from its
// steps, with store-choice answers that change from one access to the next
// (a bit of a mask per one-player call), so that every read and write must
// go to the store its own choice picked.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the give with a one-player answer that can change at each call, while the game mode stays
// fixed within a case. Each case writes its answers and both stores into guest memory, then makes
// one check, during which the ports read the answers back. The stores mostly hold different
// values, so an access to the wrong one can show in the result.
const korv::testing::GuestCode& guest_code_ty_toy_gift_sites_lockstep();

namespace korv::game::ty_toy_gift_sites_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGive = 0x8030562C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B10000, kSavedCategories = 0x80B10300, kSavedCount = 0x80B10310;
constexpr u32 kAnswers = 0x80B11000;  // mask, call number, game mode, category, entry done

void one_player(rt::Cpu& c) {
  // The call number picks the mask bit: 0x155 has bits 0, 2, 4, 6 and 8 set, so those calls answer
  // 1 and the ones between them 0.
  const u32 n = rt::read32(c, kAnswers + 4);
  rt::write32(c, kAnswers + 4, n + 1);
  c.regs.gpr[3] = (rt::read32(c, kAnswers) >> n) & 1;
}
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
void trophy_field(rt::Cpu& c) {
  // The fraction tells truncation from rounding: category 3 becomes 3.999, which truncates to 3
  // but rounds to 4.
  const f64 v = f64(i32(rt::read32(c, kAnswers + 12))) + 0.999;
  c.regs.fpr[1] = {v, v};
}
void entry_done(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 16); }
void nothing(rt::Cpu&) {}

struct Case {
  u32 mask, mode;
  u32 id, copies;
  u16 saved_state, working_state, saved_count, working_count, saved_flags, plus6, plus8;
  u32 category, entry_done;
};

TEST(TyToyGiftSitesLockstep, AnswersThatChangeBetweenAccesses) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_gift_sites_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80164430, entry_done, rk::r3);
  for (const u32 a : {0x80305918u, 0x80304D30u, 0x80164504u, 0x80172C44u}) bench.register_port(a, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  // In the fourth row the working state's low byte 0xC9 plus 0x37 copies is 256, one past 255,
  // while the saved state gives only 55. Modes 0x10C and 0xFFFFFF0C both have 12 as their low
  // byte.
  const Case cases[] = {
      {0x155, 0x0D, 12, 4, 0x2005, 0x0100, 3, 0x7FFF, 0x0000, 0x0000, 0x0000, 3, 0},
      {0x0AA, 0x10C, 12, 4, 0x2005, 0x0100, 3, 0x7FFF, 0x0000, 0x0000, 0x0080, 3, 0},
      {0x0F0, 0x00, 165, 200, 0x80F0, 0x0000, 249, 249, 0x0000, 0x0000, 0x0000, 1, 0},
      {0x00F, 0x00, 0xFFFF00A5, 0x37, 0x0000, 0x40C9, 0x8000, 250, 0x0080, 0x0000, 0x0000, 0, 1},
      {0x1FF, 0x00, 9, 0, 0x0000, 0x0000, 0, 0xFFFF, 0x0000, 0x0070, 0x000F, 0xFFFFFFFF, 0},
      {0x000, 0xFFFFFF0C, 9, 1, 0x0000, 0x0000, 0, 0x00F9, 0x0000, 0x0000, 0x0000, 1, 0},
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.mask);
    // The one-player port advances this number, so it is put back to 0 for call 0 to read bit 0 of
    // the new mask.
    rt::write32(c, kAnswers + 4, 0);
    rt::write32(c, kAnswers + 8, k.mode);
    rt::write32(c, kAnswers + 12, k.category);
    rt::write32(c, kAnswers + 16, k.entry_done);
    // The slot comes from the id's low halfword: 0xFFFF00A5 gives 2 * 165 = 330.
    const u32 slot = 2 * (k.id & 0xFFFF);
    rt::write16(c, kSavedStates + slot, k.saved_state);
    rt::write16(c, kWorking + 10 + slot, k.working_state);
    rt::write16(c, kSavedCount, k.saved_count);
    rt::write16(c, kWorking + 0x258, k.working_count);
    rt::write16(c, kSavedCategories, k.saved_flags);
    rt::write16(c, kWorking + 6, k.plus6);
    rt::write16(c, kWorking + 8, k.plus8);
    testing::expect_clean_check(bench, checked, "gift", kGive, {k.id, k.copies});
  }
  EXPECT_EQ(checked[kGive], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_gift_sites_lockstep_test
