// The figure-get stage's trophy drop process in lockstep against guest code
// written from its steps, in both floating-point modes: the fighters' pass,
// the countdown, drops of every ordinal with widths that give a positive,
// zero, negative and NaN bound, both signs, a drop without an item, the next
// interval with and without its extra, and the outcome once all trophies are
// settled.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_figureget_drop_lockstep();

namespace korv::game::stage_figureget_drop_lockstep_test {
namespace stage_figureget_drop_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kParams = 0x80A40000, kLists = 0x80A50000, kFighters = 0x80A60000,
              kItem = 0x80A70000;
constexpr u32 kAnswersAt = 0x80A80000;  // the camera's top, then the TUL_Randi answers
constexpr u32 kParamWord = 0x804D6AC0, kPLink = 0x804D782C, kTemplate = 0x803B8470, kResults = 0x8049E74C;
constexpr u32 kProcess = 0x80219898;

void top(rt::Cpu& c) {
  lk::stand_in<0x80224A80, 0>(c);
  const f64 t = f64(std::bit_cast<f32>(rt::read32(c, kAnswersAt)));
  c.regs.fpr[1] = {t, t};
}
// Word +4 is the index of the next answer and the answers start at +8. Keeping the index in guest
// memory makes it part of the machine state, not of the host's.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswersAt + 4);
  rt::write32(c, kAnswersAt + 4, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswersAt + 8 + 4 * n);
}
void coll_data(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3];
  lk::stand_in<0x80086984, 1>(c);
  c.regs.gpr[3] = g + 0x100;
}

struct DropLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DropLockstep() {
    bench.load(guest_code_stage_figureget_drop_lockstep());
    bench.register_unit("vantor/gr/grfigureget");
    bench.register_port(0x80224A80, top, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80086984, coll_data, rk::r3);
    bench.register_port(0x802F2094, lk::stand_in<0x802F2094, 4, 2, 0, false, 4>, rk::r3);
    bench.register_port(0x802F2014, lk::stand_in<0x802F2014, 2>, rk::none);
    bench.register_port(0x8017E280, lk::stand_in<0x8017E280, 2>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kParamWord, kParams);
    rt::write32(cpu(), kPLink, kLists);
    rt::write32(cpu(), kLists + 0x20, kFighters);
    // The second fighter's own link is not written here; the list relies on that word being zero
    // to end.
    rt::write32(cpu(), kFighters + 0x08, kFighters + 0x1000);
    const f32 at[] = {1.25f, -2.5f, 3.75f};
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu(), kTemplate + 4 * k, std::bit_cast<u32>(at[k]));
    for (u32 k = 0; k < 3; ++k) {
      rt::write32(cpu(), kGp + 0xD4 + 4 * k, 0xAB000000 + k);
      // The low halves, from 0xFFF0 up, have their top bit set, so passing them on sign-extended
      // or zero-extended gives different arguments.
      rt::write32(cpu(), kGp + 0xE0 + 4 * k, 0x00C1FFF0 + k);
    }
    rt::write32(cpu(), kParams + 0x14, std::bit_cast<u32>(33.3f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(DropLockstep, Process) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    u32 countdown, dropped;
    // Answers in drawing order: distance, side, extra interval. A draw whose bound is 0 is left
    // out, so a half width of exactly 20 and an extra of 0 each have two entries.
    std::vector<u32> draws = {};
    // The distance bound is the half width less 20: (47.3 + 30) / 2 = 38.65 gives 18.65, -20 to 20
    // gives 0, and 0 to 10 gives 5 - 20 = -15.
    f32 a = -30.0f, b = 47.3f;
    u32 extra = 6, drops = 3, item = kItem;
    u32 caught = 0, lost = 0;
    // 123.4 and the 33.3 added to it have no exact binary form, so a difference in rounding to
    // single shows in the drop height.
    f32 camera_top = 123.4f;
  };
  const std::vector<Case> cases = {
      {"counting down", 4, 0},
      {"first drop, to the left", 0, 0, {9, 0, 2}},
      {"second drop, to the right", 0, 1, {9, 1, 2}},
      {"third drop, reversed extent", 0, 2, {3, 1, 5}, 47.3f, -30.0f},
      {"half width exactly 20", 0, 0, {1, 5}, -20.0f, 20.0f},
      {"half width below 20", 0, 0, {7, 0, 1}, 0.0f, 10.0f},
      {"NaN extent", 0, 0, {7, 0, 1}, nan, 10.0f},
      {"no extra interval", 0, 0, {9, 0}, -30.0f, 47.3f, 0},
      {"no item made", 0, 0, {9, 0, 2}, -30.0f, 47.3f, 6, 3, 0},
      {"odd camera top", 0, 0, {9, 1, 2}, -30.0f, 47.3f, 6, 3, kItem, 0, 0, -0.3f},
      {"waiting for the last trophy", 0, 3, {}, -30.0f, 47.3f, 6, 3, kItem, 1, 1},
      {"none caught", 0, 3, {}, -30.0f, 47.3f, 6, 3, kItem, 0, 3},
      {"one caught", 0, 3, {}, -30.0f, 47.3f, 6, 3, kItem, 1, 2},
      {"all caught", 0, 3, {}, -30.0f, 47.3f, 6, 3, kItem, 3, 0},
      {"fewer drops asked for", 7, 2, {}, -30.0f, 47.3f, 6, 2, kItem, 2, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGp + 0xC4, k.countdown);
    rt::write32(cpu(), kGp + 0xC8, k.dropped);
    rt::write32(cpu(), kGp + 0xCC, k.caught);
    rt::write32(cpu(), kGp + 0xD0, k.lost);
    // Marks the item slots, so the one slot a drop fills stands out and items from the previous
    // case are gone.
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kGp + 0xF8 + 4 * i, 0xDDDDDDDD);
    rt::write32(cpu(), kParams + 0x00, 50);
    rt::write32(cpu(), kParams + 0x04, k.extra);
    rt::write32(cpu(), kParams + 0x08, k.drops);
    rt::write32(cpu(), kParams + 0x0C, std::bit_cast<u32>(k.a));
    rt::write32(cpu(), kParams + 0x10, std::bit_cast<u32>(k.b));
    // Starts with a bit outside the outcome bits 0x100, 0x200 and 0x20, so that replacing the word
    // and merging into it give different results.
    rt::write32(cpu(), kResults, 0x00000001);
    rt::write32(cpu(), kFighters + 0x148, 7);
    rt::write32(cpu(), kFighters + 0x1148, 7);
    rt::write32(cpu(), kAnswersAt, std::bit_cast<u32>(k.camera_top));
    // Rewinds the script; otherwise a case would go on reading where the last one stopped.
    rt::write32(cpu(), kAnswersAt + 4, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kAnswersAt + 8 + 4 * i, k.draws[i]);
    lk::set_answer(cpu(), 2, k.item);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_figureget_drop_lockstep_test
}  // namespace korv::game::stage_figureget_drop_lockstep_test
