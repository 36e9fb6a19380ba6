// The walking shell enemy in lockstep against guest code written from its
// steps, in both floating-point modes: the damage total's conversions and
// signed split, the walk entry's frames (quotient truncated and saturated),
// the walk physics' two turn sites, the fall entry's sign tests, the hurt
// hop's comparison with the double 0.2, the hurt landing's equality, the
// defeat animation's facing and lifted position, and the turn animation's
// two collision-facing sites; over -0.0, NaNs, infinities and the limits.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs eight functions of the unit as guest code and as their port and compares the two, in both
// floating-point modes. Each test writes one case into guest memory, item state first and then the
// answers its callees will give, and passes the function's address to check. Calls leaving the
// function land in ports that log their arguments and, where a result matters, return a word from
// the answers block. That memory lasts through all cases of a test, so each case has to write
// again whatever it depends on.
const korv::testing::GuestCode& guest_code_item_zunkle_cycle();

namespace korv::game::item_zunkle_cycle_lockstep_test {
namespace item_zunkle_cycle_lockstep_test {
namespace {

// Guest entry addresses; check runs each with the item's GObj as its one argument.
constexpr u32 kDamage = 0x802DC774, kWalkEntry = 0x802DC990, kWalkPhys = 0x802DCAA4, kFallEntry = 0x802DCB9C;
constexpr u32 kHurtEntry = 0x802DCCCC, kHurtLanding = 0x802DCEC4, kDefeatAnim = 0x802DD0A0, kTurnAnim = 0x802DD328;

// Answers: animation runs, flag test, knock-back, hit damage (f32), shell.
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000;
// The blocks lie far enough apart that the largest item offset used here, 0xE14, stays inside its
// own block.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kMoves = 0x80A31000, kRoot = 0x80A40000, kShellGObj = 0x80A50000, kShellItem = 0x80A60000;

// The two NaNs differ in sign and payload, so a result that carries the wrong one differs in its
// bits.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000, kInf = 0x7F800000;

// Cases keep floats as raw words, so that -0.0 and NaN payloads reach guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// The target is a template parameter, which gives each port its own plain function that knows
// which address to log.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// Slot counts words in the answers block: 0 is the animation, 1 the flag test, 2 the knock-back
// and 4 the shell. The word is read at the time of the call, so a case may set it after the port
// is registered.
template <u32 Target, u32 Args, u32 Slot>
void answering(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
// For callees taking both integers and floats: it logs the given number of each, such as one
// integer and two floats for 0x8027C0A8.
template <u32 Target, u32 Ints, u32 Floats>
void wide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
}
void hit_damage(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8027CBFC, 1);
  // Slot 3 holds a single; widening it to double is exact, and both halves of f1 receive it.
  const f64 d = std::bit_cast<f32>(rt::read32(c, kAnswers + 12));
  c.regs.fpr[1] = {d, d};
}

struct ZunkleLockstep : ::testing::Test {
  ZunkleLockstep() {
    bench.load(guest_code_item_zunkle_cycle());
    bench.register_unit("vantor/it/kinds/itzunkle");
    // Each port is registered with the register its answer comes back in: r3 for the answering
    // ones, f1 for the hit damage, none for those that only log.
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    bench.register_port(0x800436D8, logged<0x800436D8, 2>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026A8EC, logged<0x8026A8EC, 1>, none);
    bench.register_port(0x8026D5CC, logged<0x8026D5CC, 1>, none);
    bench.register_port(0x80272C6C, answering<0x80272C6C, 1, 0>, r3);
    bench.register_port(0x8027327C, logged<0x8027327C, 3>, none);
    bench.register_port(0x80274C88, logged<0x80274C88, 1>, none);
    bench.register_port(0x80274CAC, logged<0x80274CAC, 1>, none);
    bench.register_port(0x802750E8, answering<0x802750E8, 2, 1>, r3);
    bench.register_port(0x80275474, logged<0x80275474, 1>, none);
    bench.register_port(0x802756D0, logged<0x802756D0, 1>, none);
    bench.register_port(0x802756E0, logged<0x802756E0, 1>, none);
    bench.register_port(0x80275D5C, logged<0x80275D5C, 2>, none);
    bench.register_port(0x802762B0, logged<0x802762B0, 1>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    bench.register_port(0x8027B798, answering<0x8027B798, 2, 2>, r3);
    bench.register_port(0x8027C0A8, wide<0x8027C0A8, 1, 2>, none);
    bench.register_port(0x8027C8D0, wide<0x8027C8D0, 2, 1>, none);
    bench.register_port(0x8027CBFC, hit_damage, rt::return_kind::f1);
    bench.register_port(0x8027CE44, logged<0x8027CE44, 1>, none);
    // Both shell creators read slot 4, so a case sets one answer whichever shell its variant leads
    // to; the log tells which was called.
    bench.register_port(0x802E0100, answering<0x802E0100, 3, 4>, r3);
    bench.register_port(0x802E0488, answering<0x802E0488, 3, 4>, r3);
    bench.register_port(0x80388220, logged<0x80388220, 3>, none);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x7000, 1.0f);
    put(c, kSda2Base + 0x7004, 0.0f);
    put(c, kSda2Base + 0x7008, -1.0f);
    put(c, kSda2Base + 0x700C, 5.0f);
    // This is the double 2^52 + 2^31, the usual PowerPC bias for turning a signed integer into a
    // double.
    rt::write64(c, kSda2Base + 0x7010, 0x4330000080000000ull);
    // The double 0.2 is slightly smaller than the single 0.2 stored after it, so the two can't
    // stand in for each other in a comparison.
    rt::write64(c, kSda2Base + 0x7018, 0x3FC999999999999Aull);
    rt::write32(c, kSda2Base + 0x7020, 0x3E4CCCCD);
    put(c, kSda2Base + 0x7024, 57.295780181884766f);
    rt::write32(c, kSda2Base + 0x7028, 0x3DCCCCCD);
    // Functions get only the GObj and follow these pointers: +0x2C to the item, its +0xC4 to the
    // kind data, then the attributes and the moves.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kShellGObj + 0x2C, kShellItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs, kMoves);
    rt::write32(c, kMoves, 10);
    put(c, kMoves + 4, 1.5f);
    put(c, kAttrs + 4, 0.75f);
    put(c, kAttrs + 8, 20.0f);
    rt::write32(c, kAnswers + 16, kShellGObj);
    // Callee-saved registers get distinct values, r27 for example 0x1B003, so one that isn't
    // restored, or is swapped with another, shows.
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(u32 fn, const std::string& what) {
    // Restarts the log, so that calls of the previous case don't mix with those of this one.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, {kGObj});
  }
  // Puts the common item fields back to a known start. Call it before the writes of a case: it
  // zeroes +0xDF4, +0xDFC and +0xC0 and sets the velocity, so values written earlier would be
  // lost.
  void item(u32 state, u32 facing, u32 vx) {
    rt::Cpu& c = cpu();
    rt::write32(c, kItem + 0x24, state);
    rt::write32(c, kItem + 0x2C, facing);
    rt::write32(c, kItem + 0x40, vx);
    put(c, kItem + 0x44, -4.0f);
    put(c, kItem + 0x48, 0.5f);
    rt::write32(c, kItem + 0xDF4, 0);
    rt::write32(c, kItem + 0xDFC, 0);
    rt::write32(c, kItem + 0xC0, 0);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(ZunkleLockstep, DamageTotalsAndSplits) {
  struct Case {
    const char* what;
    u32 total, limit, hit;
  };
  // The limit itself still counts as within: 4 + 6 = 10 stays, 4 + 7 = 11 goes over, and 4 + 6.75
  // depends on how the fraction is dropped. The limit 0xFFFFFFFF must be read as -1; as an
  // unsigned number nothing would exceed it.
  const Case cases[] = {
      {"to the limit", 4, 10, bits(6.0f)},
      {"over the limit", 4, 10, bits(7.0f)},
      {"a fraction", 4, 10, bits(6.75f)},
      {"negative total", 0xFFFFFFF0, 10, bits(3.0f)},
      {"negative limit", 0, 0xFFFFFFFF, 0},
      {"largest total", 0x7FFFFFFF, 0x7FFFFFFF, bits(1.0f)},
      {"least total", 0x80000000, 0x7FFFFFFF, bits(-1.0f)},
      {"huge hit", 0, 10, bits(3.0e9f)},
      {"NaN hit", 0, 10, kNaN},
      {"-0.0 hit", 0, 0, kNegZero},
      {"infinite hit", 0, 10, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // State 7 is paired with a knock-back answer of 1 and the others with 0, so both outcomes of
    // that call are taken.
    for (const u32 state : {1u, 10u, 7u}) {
      item(state, bits(-1.0f), bits(1.0f));
      rt::write32(cpu(), kItem + 0xC9C, k.total);
      rt::write32(cpu(), kMoves, k.limit);
      rt::write32(cpu(), kAnswers + 12, k.hit);
      rt::write32(cpu(), kAnswers + 8, state == 7 ? 1u : 0u);
      check(kDamage, fmt::format("{} in state {}", k.what, state));
    }
  });
}

TEST_F(ZunkleLockstep, WalkEntryFramesAndFacing) {
  struct Case {
    const char* what;
    u32 facing, distance, speed, left;
  };
  // 20 / 1.5 = 13.33 gives 13 frames, and the negative distance -13. 1.0e10 saturates to
  // 0x7FFFFFFF and its negative to 0x80000000. Dividing by zero speed gives infinity, or NaN when
  // the distance is zero too. A count of 7 left over is kept.
  const Case cases[] = {
      {"right", bits(1.0f), bits(20.0f), bits(1.5f), 0},
      {"left", bits(-1.0f), bits(20.0f), bits(1.5f), 0},
      {"left over", bits(-1.0f), bits(20.0f), bits(1.5f), 7},
      {"negative distance", bits(1.0f), bits(-20.0f), bits(1.5f), 0},
      {"past the integers", bits(1.0f), bits(1.0e10f), bits(1.0f), 0},
      {"below the integers", bits(1.0f), bits(-1.0e10f), bits(1.0f), 0},
      {"no speed", bits(1.0f), bits(20.0f), 0, 0},
      {"no speed, no distance", bits(-1.0f), 0, kNegZero, 0},
      {"NaN facing", kNaN, bits(20.0f), bits(1.5f), 0},
      {"odd facing", bits(-0.5f), bits(0.3f), bits(0.7f), 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(2, k.facing, bits(1.0f));
    rt::write32(cpu(), kAttrs + 8, k.distance);
    rt::write32(cpu(), kMoves + 4, k.speed);
    rt::write32(cpu(), kItem + 0xDF4, k.left);
    check(kWalkEntry, k.what);
    // item() doesn't cover the attributes, so the fixture's distance and speed are put back here.
    put(cpu(), kAttrs + 8, 20.0f);
    put(cpu(), kMoves + 4, 1.5f);
  });
}

TEST_F(ZunkleLockstep, WalkPhysicsTurnsFromEitherSite) {
  struct Case {
    const char* what;
    u32 left, flag;
  };
  // A count of zero and a nonzero flag each cause a turn on their own, so the last case turns
  // twice. The flag 0x80000000 shows that any set bit counts, not only the low one.
  const Case cases[] = {{"walking", 3, 0}, {"done", 0, 0}, {"flagged", 3, 1}, {"done and flagged", 0, 0x80000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(2, bits(-1.0f), bits(1.0f));
    rt::write32(cpu(), kItem + 0xDF4, k.left);
    rt::write32(cpu(), kAnswers + 4, k.flag);
    check(kWalkPhys, k.what);
  });
}

TEST_F(ZunkleLockstep, FallEntryTurnsOnOppositeSigns) {
  struct Case {
    const char* what;
    u32 facing, v;
  };
  const Case cases[] = {
      {"right, moving left", bits(1.0f), bits(-0.5f)},
      {"left, moving right", bits(-1.0f), bits(0.5f)},
      {"same way", bits(1.0f), bits(0.5f)},
      {"still", bits(-1.0f), 0},
      {"-0.0", bits(1.0f), kNegZero},
      {"NaN motion", bits(-1.0f), kNaN},
      {"NaN facing", kNegNaN, bits(1.0f)},
      {"odd facing", bits(0.25f), bits(-3.0f)},
      {"infinite", bits(-1.0f), kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(4, k.facing, bits(3.0f));
    // The motion compared with the facing is at +0x70. The velocity at +0x40 stays 3.0 in every
    // case, so reading that field instead would turn the "still" case.
    rt::write32(cpu(), kItem + 0x70, k.v);
    check(kFallEntry, k.what);
  });
}

TEST_F(ZunkleLockstep, HurtHopAgainstTheDoubleFifth) {
  struct Case {
    const char* what;
    u32 vy;
  };
  // Widened to double, 0x3E4CCCCD is about 0.200000003 and lies above the double 0.2, while
  // 0x3E4CCCCC lies below it. With the constant rounded to single, the first would be equal
  // instead of greater.
  const Case cases[] = {{"rising", bits(5.0f)},
                        {"falling", bits(-3.0f)},
                        {"single fifth", 0x3E4CCCCD},
                        {"just below", 0x3E4CCCCC},
                        {"NaN", kNaN},
                        {"-0.0", kNegZero},
                        {"infinite", kInf}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(1, bits(1.0f), bits(1.0f));
    // item() leaves +0x30 alone, so it is set here; the next write replaces the -4.0 item() put
    // into +0x44.
    put(cpu(), kItem + 0x30, -1.0f);
    rt::write32(cpu(), kItem + 0x44, k.vy);
    check(kHurtEntry, k.what);
  });
}

TEST_F(ZunkleLockstep, HurtLandingWalksOrTurns) {
  struct Case {
    const char* what;
    u32 facing, direction;
  };
  // Equal facing and direction turn, anything else walks on. The comparison must be one of floats:
  // NaN equals nothing, and 0.0 equals -0.0 although their bits differ.
  const Case cases[] = {{"walk on", bits(1.0f), bits(-1.0f)},
                        {"turn", bits(-1.0f), bits(-1.0f)},
                        {"NaN differs", bits(1.0f), kNaN},
                        {"zeros are equal", 0, kNegZero}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(7, k.facing, bits(1.0f));
    rt::write32(cpu(), kItem + 0xCCC, k.direction);
    check(kHurtLanding, k.what);
  });
}

TEST_F(ZunkleLockstep, DefeatLeavesTheShellOfItsVariant) {
  struct Case {
    const char* what;
    u32 variant, rotation, runs, airborne, shell;
  };
  // Variants above 1 leave the red shell, as a signed comparison: 0x80000000 is negative and gives
  // violet. The sign of the root's rotation decides the facing, which is why zero, -0.0 and NaN
  // appear.
  const Case cases[] = {
      {"red, facing right", 2, bits(0.5f), 0, 0, kShellGObj},
      {"red, facing left", 7, bits(-0.5f), 0, 0, kShellGObj},
      {"violet, no rotation", 1, 0, 0, 0, kShellGObj},
      {"violet, -0.0", 0, kNegZero, 0, 0, kShellGObj},
      {"negative variant, NaN", 0x80000000, kNaN, 0, 0, kShellGObj},
      {"no shell", 1, bits(-1.0f), 0, 0, 0},
      {"still animating", 1, 0, 1, 0, kShellGObj},
      {"in the air", 1, 0, 0, 1, kShellGObj},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(5, bits(1.0f), bits(1.0f));
    rt::Cpu& c = cpu();
    rt::write32(c, kItem + 0xE14, k.variant);
    rt::write32(c, kRoot + 0x20, k.rotation);
    rt::write32(c, kItem + 0xC0, k.airborne);
    rt::write32(c, kAnswers, k.runs);
    rt::write32(c, kAnswers + 16, k.shell);
    put(c, kItem + 0x4C, 1.0f);
    put(c, kItem + 0x50, 2.3f);
    put(c, kItem + 0x54, -3.0f);
    rt::write32(c, kItem + 0xDD8, 6);
    // Differs from the 6 in the item's own +0xDD8, so a copy between the two items can be told
    // from a word left alone.
    rt::write32(c, kShellItem + 0xDD8, 0x12345678);
    check(kDefeatAnim, k.what);
  });
}

TEST_F(ZunkleLockstep, TurnFlipsOnceAndWalksAtTheEnd) {
  struct Case {
    const char* what;
    u32 counter, runs, facing;
  };
  // The flip happens only when the counter is exactly zero, and comes before the test of the
  // animation. In "flip and walk" the walk therefore starts with the new facing, which sets the
  // collision facing a second time.
  const Case cases[] = {{"counting", 38, 1, bits(1.0f)},          {"at zero", 0, 1, bits(-1.0f)},
                        {"past zero", 0xFFFFFFFF, 1, bits(1.0f)}, {"flip and walk", 0, 0, bits(1.0f)},
                        {"walk unflipped", 9, 0, bits(-1.0f)},    {"NaN facing", 0, 0, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(3, k.facing, bits(1.0f));
    rt::write32(cpu(), kItem + 0xDFC, k.counter);
    rt::write32(cpu(), kAnswers, k.runs);
    check(kTurnAnim, k.what);
  });
}

}  // namespace
}  // namespace item_zunkle_cycle_lockstep_test
}  // namespace korv::game::item_zunkle_cycle_lockstep_test
