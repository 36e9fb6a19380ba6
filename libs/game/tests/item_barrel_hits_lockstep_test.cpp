// The barrel's damage-dealt and damage-received callbacks in lockstep
// against guest code written from their steps, in both floating-point
// modes: the weighted draw, the threshold on the accumulated damage, the
// push of a rolling barrel against the hit direction, the chance roll of a
// resting one (its count converted with the saturating conversion), and a
// broken barrel that ignores them all.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Both damage callbacks run on the same table of cases, each case setting the item's state, its
// damage words and the attributes that steer the outcome. The random draw is a port that answers
// the case's own word, which makes every outcome repeatable. The remaining calls go to ports that
// do nothing, so what is compared is the choice each callback makes and what it writes to the
// item.
const korv::testing::GuestCode& guest_code_item_barrel_hits();

namespace korv::game::item_barrel_hits_lockstep_test {
namespace item_barrel_hits_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kAnswers = 0x80A50000;
constexpr u32 kDmgDealt = 0x80288818, kDmgReceived = 0x80288A98;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
// Ignores the bound the caller passes in, so a case can also hand back a word that a real draw
// would not give, such as 0xFFFFFFFF, which is -1 when read as signed.
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }

struct Bench {
  Bench() {
    bench.load(guest_code_item_barrel_hits());
    bench.register_unit("vantor/it/kinds/ittaru");
    for (const u32 callee : {0x80268E5Cu, 0x8026B3A8u, 0x80275444u, 0x802885C8u, 0x802886C4u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    // The stub leaves r3 alone, so the answer here is whatever word the caller had in that
    // register.
    bench.register_port(0x8027236C, nothing, rt::return_kind::r3);
    bench.register_port(0x8005FDDC, nothing, rt::return_kind::r3);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    // Each case overwrites this threshold; the 0.07 after it stays for the whole test.
    put(c, kAttrs + 0x0C, 30.0f);
    put(c, kAttrs + 0x10, 0.07f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BarrelHitsLockstep, DrawsPushesAndChanceRolls) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 broken, state;
    i32 accumulated, received, weight_open, weight_burst;
    u32 drawn;
    f32 chance, direction, roll, threshold;
  };
  // With weights 5 and 7 a draw of 4 is the last that breaks open and 5 the first that bursts.
  // Accumulated damage of 29, 30 and 31 surrounds the threshold of 30. The damage 16777217 has no
  // exact single and rounds to 16777216. A chance of 3e9 is beyond a signed word and saturates to
  // 2147483647, where a plain C++ cast would be undefined. The chances 4.75 and -2.5 tell
  // truncation, giving 4 and -2, from rounding down, giving 4 and -3.
  const Case cases[] = {
      {"draw breaks open", 0, 3, 40, 9, 5, 7, 4, 2.0f, 1.0f, 0.5f, 30.0f},
      {"draw bursts", 0, 3, 40, 9, 5, 7, 5, 2.0f, 1.0f, 0.5f, 30.0f},
      {"no burst weight", 0, 5, 30, 9, 3, 0, 2, 2.0f, 1.0f, 0.5f, 30.0f},
      {"negative draw", 0, 5, 31, 9, 3, 1, 0xFFFFFFFF, 2.0f, 1.0f, 0.5f, 30.0f},
      {"broken", 1, 5, 99, 9, 3, 1, 0, 2.0f, 1.0f, 0.5f, 30.0f},
      {"just under the threshold, rolling", 0, 5, 29, 12, 3, 1, 0, 2.0f, 1.0f, 0.5f, 30.0f},
      {"slow rolling pushed back", 0, 4, 0, 40, 3, 1, 0, 2.0f, -0.8f, 1.25f, 30.0f},
      {"pushed with no damage", 0, 4, -5, 0, 3, 1, 0, 2.0f, 0.0f, -0.0f, 30.0f},
      {"pushed, direction not a number", 0, 5, 2, 7, 3, 1, 0, 2.0f, kNaN, 1.0f, 30.0f},
      {"pushed by a huge damage", 0, 5, -100, 16777217, 3, 1, 0, 2.0f, 1.0f, 1.0f, 30.0f},
      {"threshold not a number", 0, 5, 40, 9, 3, 1, 0, 2.0f, 1.0f, 0.5f, kNaN},
      {"infinite threshold", 0, 0, 2147483647, 9, 3, 1, 0, 1.0f, 1.0f, 0.5f, kInf},
      {"resting, chance met", 0, 0, 3, 25, 3, 1, 0, 1.0f, -1.0f, 0.0f, 30.0f},
      {"resting, chance missed", 0, 0, 3, 25, 3, 1, 2, 4.75f, 1.0f, 0.0f, 30.0f},
      {"resting, fractional chance", 0, 0, 3, 25, 3, 1, 0, -2.5f, 0.5f, 0.0f, 30.0f},
      {"resting, chance not a number", 0, 0, 3, 25, 3, 1, 0, kNaN, 1.0f, 0.0f, 30.0f},
      {"resting, chance too large", 0, 0, 3, 25, 3, 1, 0, 3e9f, 1.0f, 0.0f, 30.0f},
      {"resting, chance too small", 0, 0, 3, -25, 3, 1, 0, -3e9f, -1.0f, 0.0f, 30.0f},
      {"flying", 0, 3, 3, 25, 3, 1, 0, 1.0f, 1.0f, 0.5f, 30.0f},
      {"held", 0, 2, 3, 25, 3, 1, 0, 1.0f, 1.0f, 0.5f, 30.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kDmgDealt, kDmgReceived}) {
      // The whole input is set again before each function, because the first callback may have
      // changed the state, the roll or the velocity.
      rt::write32(c, kItem + 0xDD4, k.broken);
      rt::write32(c, kItem + 0x24, k.state);
      // The cast keeps the two's complement bits, so -5 is stored as 0xFFFFFFFB.
      rt::write32(c, kItem + 0xC9C, u32(k.accumulated));
      rt::write32(c, kItem + 0xCA0, u32(k.received));
      rt::write32(c, kAttrs + 0x00, u32(k.weight_open));
      rt::write32(c, kAttrs + 0x04, u32(k.weight_burst));
      rt::write32(c, kAnswers, k.drawn);
      put(c, kAttrs + 0x08, k.chance);
      put(c, kAttrs + 0x0C, k.threshold);
      put(c, kItem + 0xCCC, k.direction);
      put(c, kItem + 0xDE4, k.roll);
      put(c, kItem + 0x2C, 1.0f);
      // Both velocity words start at 6.0, a value that no case uses for its roll, so a push that
      // writes either one is easy to see.
      put(c, kItem + 0x40, 6.0f);
      put(c, kItem + 0x44, 6.0f);
      testing::expect_clean_check(b.bench, b.counts, function == kDmgDealt ? "dealt" : "received", function,
                                  {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_barrel_hits_lockstep_test
}  // namespace korv::game::item_barrel_hits_lockstep_test
