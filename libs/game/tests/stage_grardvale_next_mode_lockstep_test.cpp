// The arena screen's next-mode choice in lockstep with guest code written
// from its steps, in both floating-point modes: each of the four weighted
// choices and their boundaries, redraws while the choice repeats the current
// or the previous mode, signed and large weights, draws that are not a
// number, and the forced standings at and past the limit with signed counts.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grardvale_next_mode_lockstep();

namespace korv::game::stage_grardvale_next_mode_lockstep {
namespace {

constexpr u32 kChoose = 0x801D2A60;
constexpr u32 kScreen = 0x80600000, kRecord = 0x80601000, kParam = 0x80640000, kDraws = 0x80650000;
constexpr u32 kSda2 = 0x804E0000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The draws come from guest memory: a count at kDraws, the singles after it.
void randf(rt::Cpu& c) {
  const u32 k = rt::read32(c, kDraws);
  rt::write32(c, kDraws, k + 1);
  const f32 v = std::bit_cast<f32>(rt::read32(c, kDraws + 4 + 4 * (k % 8)));
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

struct ChoiceCase {
  const char* what;
  u16 weights[4];  // modes 8, 1, 7, 15
  u16 limit, count, current, previous;
  std::vector<f32> draws;
};

const ChoiceCase kCases[] = {
    {"mode 8", {1, 2, 3, 4}, 100, 5, 0, 0, {0.05f}},
    {"mode 7 at its boundary", {1, 2, 3, 4}, 100, 5, 0, 0, {0.1f}},
    {"mode 1", {1, 2, 3, 4}, 100, 5, 0, 0, {0.45f}},
    {"mode 15", {1, 2, 3, 4}, 100, 5, 0, 0, {0.65f}},
    {"the last weight's end", {1, 2, 3, 4}, 100, 5, 0, 0, {1.0f}},
    {"redrawn twice", {1, 2, 3, 4}, 100, 0, 8, 7, {0.05f, 0.2f, 0.45f}},
    {"a rounded product", {7, 11, 13, 17}, 100, 1, 0, 0, {0.16363636f}},
    {"large weights", {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}, 100, 1, 0, 0, {0.7500001f}},
    {"a negative weight", {0xFFFE, 0, 0, 12}, 100, 1, 0, 0, {0.1f}},
    {"all weights negative", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 100, 1, 0, 0, {0.5f}},
    {"a draw that is not a number", {1, 2, 3, 4}, 100, 1, 8, 7, {kNaN}},
    {"the limit reached", {1, 2, 3, 4}, 3, 3, 0, 0, {0.5f}},
    {"a negative limit", {1, 2, 3, 4}, 0xFFFF, 0, 0, 0, {0.5f}},
    {"a negative count", {1, 2, 3, 4}, 1, 0xFFFE, 0, 0, {0.5f}},
    {"the lowest count", {1, 2, 3, 4}, 2, 0x8000, 1, 15, {0.05f}},
};

TEST(ArenaNextModeLockstep, ChoiceMatchesTheGuest) {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  b.load(guest_code_stage_grardvale_next_mode_lockstep());
  b.register_unit("vantor/gr/grardvale");
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  b.register_port(0x801D2528, nothing, rt::return_kind::none);
  rt::Cpu& c = b.cpu();
  c.regs.gpr[2] = kSda2 + 0x8000;
  rt::write32(c, kSda2 + 0x8000 - 0x4000, 0);
  rt::write64(c, kSda2 + 0x8000 - 0x3FF8, 0x4330000080000000ull);
  rt::write32(c, 0x804D6978, kParam);
  rt::write32(c, kScreen + 0x2C, kRecord);
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const ChoiceCase& t) {
    for (u32 k = 0; k < 4; ++k) rt::write16(c, kParam + 0x48 + 2 * k, t.weights[k]);
    rt::write16(c, kParam + 0x50, t.limit);
    rt::write16(c, kRecord + 0xF2, t.count);
    rt::write16(c, kRecord + 0xE4, t.current);
    rt::write16(c, kRecord + 0xEA, t.previous);
    rt::write32(c, kDraws, 0);
    for (u32 k = 0; k < 8; ++k)
      rt::write32(c, kDraws + 4 + 4 * k, std::bit_cast<u32>(k < t.draws.size() ? t.draws[k] : 0.5f));
    testing::expect_clean_check(b, checked, t.what, kChoose, {kScreen});
  });
  EXPECT_EQ(checked[kChoose], 2 * std::size(kCases));
}

}  // namespace
}  // namespace korv::game::stage_grardvale_next_mode_lockstep
