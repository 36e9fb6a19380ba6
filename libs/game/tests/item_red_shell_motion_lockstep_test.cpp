// The red shell's motion in lockstep against guest code written from its
// steps, in both floating-point modes: the damage and touch reactions by
// state class and speed (the damage converted through each branch's slot),
// the after-hit reaction with its speed law and random settle flag, the
// speed limit, the ground and air slide entries with their unsigned
// conversion and option bits, and the steering's coasting and search
// frames, each call at its own site.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Drives the red shell's motion routines through the port and the guest code and expects both to
// agree. Bench builds the chain from GObj to item to kind to attributes and stubs the callees,
// whose answers come from guest memory. Each test rewrites the item fields before a call, because
// the routines change the same fields they read. The numbers in the cases are chosen against the
// attribute values set in Bench, so changing one side moves the edges the other aims at.
const korv::testing::GuestCode& guest_code_item_red_shell_motion();

namespace korv::game::item_red_shell_motion_lockstep_test {
namespace item_red_shell_motion_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonData = 0x80A40000, kAnswers = 0x80A50000, kTarget = 0x80A60000;
constexpr u32 kDamage = 0x8028D100, kTouch = 0x8028D26C, kAfterHit = 0x8028D3B8, kSpeedLimit = 0x8028D4E4;
constexpr u32 kSpeedLaw = 0x8028D56C, kEnterSlide = 0x8028DAE4, kSteer = 0x8028DD88, kEnterAirSlide = 0x8028E170;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stores the bit pattern, so the sign of -0.0 and the bits of a NaN reach guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
// The nearest fighter: the GObj at kAnswers, its joint's x written to r4.
void nearest(rt::Cpu& c) {
  const u32 found = rt::read32(c, kAnswers);
  // r4 is the address the caller passes for the position. With no fighter found it is left
  // untouched, and otherwise x alone is written.
  if (found != 0) rt::write32(c, c.regs.gpr[4], rt::read32(c, kTarget));
  c.regs.gpr[3] = found;
}
// The answer sits one word after the one nearest reads, so the two can be set separately.
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }

struct Bench {
  Bench() {
    bench.load(guest_code_item_red_shell_motion());
    bench.register_unit("vantor/it/kinds/itrshell");
    for (const u32 callee : {0x80268E5Cu, 0x8026B3A8u, 0x80272674u, 0x80272980u, 0x80274C88u, 0x80275158u,
                             0x80275414u, 0x80275444u, 0x802756D0u, 0x802756E0u, 0x802725D4u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x8027236C, nothing, rt::return_kind::r3);
    bench.register_port(0x802723FC, nothing, rt::return_kind::r3);
    bench.register_port(0x8026B5E4, nearest, rt::return_kind::r3);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    // The slide entries and the hit spent are checked on their own below.
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);
    // The values are all different, so reading a neighbouring attribute changes the outcome. The
    // cases below lean on three of them: 0.375 at 0x08 is the steering step, 4.75 at 0x0C the
    // maximum speed and 1.125 at 0x10 the speed threshold.
    const std::pair<u32, f32> attrs[] = {{0x08, 0.375f}, {0x0C, 4.75f}, {0x10, 1.125f}, {0x14, 0.8125f},
                                         {0x18, 1.3f},   {0x1C, 0.9f},  {0x20, 0.07f},  {0x24, 0.05f},
                                         {0x28, 2.25f},  {0x2C, 1.5f},  {0x3C, 17.5f},  {0x40, 9.0f},
                                         {0x44, 6.0f}};
    for (const auto& [offset, value] : attrs) put(c, kAttrs + offset, value);
    rt::write8(c, kCommonData + 0x48, 0x37);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(RedShellMotionLockstep, DamageAndTouchReactions) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 state, air;
    i32 damage;
    f32 vx, direction;
  };
  // At rest, damage 31 with the factor 0.07 gives a speed of 2.17, past the threshold of 1.125.
  // 16777217 is 2^24 + 1, which a single cannot hold, so the point at which the conversion rounds
  // matters. Damage -40 needs a signed conversion, and the NaN speed makes every ordered
  // comparison false.
  const Case cases[] = {
      {"resting, knocked", 0, 0, 31, 0.0f, 1.0f},
      {"falling, knocked in the air", 1, 1, 17, 0.0f, -1.0f},
      {"released, too weak", 7, 0, 3, 0.0f, 0.3f},
      {"held", 2, 1, 99, 3.0f, 1.0f},
      {"held, slow", 2, 0, 99, -0.5f, 1.0f},
      {"sliding", 5, 0, 44, 0.7f, -1.0f},
      {"air sliding, slowed", 6, 1, 20, 2.0f, 1.0f},
      {"large damage", 3, 0, 16777217, 0.0f, 1.0f},
      {"negative damage", 4, 0, -40, 0.0f, 1.0f},
      {"exactly the threshold", 2, 0, 0, 1.125f, 1.0f},
      {"not a number", 5, 0, 2, kNaN, 1.0f},
      {"another state", 9, 0, 50, 8.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kDamage, kTouch}) {
      // Set again for each function, since the first call may have changed the state, the speed or
      // the hit fields.
      rt::write32(c, kItem + 0x24, k.state);
      rt::write32(c, kItem + 0xC0, k.air);
      rt::write32(c, kItem + 0xCA0, u32(k.damage));
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0xCCC, k.direction);
      // The second direction has the opposite sign and another size, so a reaction that reads the
      // wrong one of the two moves the shell differently.
      put(c, kItem + 0xCD0, -k.direction * 0.75f);
      rt::write32(c, kItem + 0xDEC, 3);
      rt::write32(c, kItem + 0xDF0, 0);
      testing::expect_clean_check(b.bench, b.counts, function == kDamage ? "damage" : "touch", function, {kGObj});
    }
  });
}

TEST(RedShellMotionLockstep, AfterHitReaction) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 hits_left, has_hit, state, air;
    f32 vx, direction;
  };
  // The top bit of has_hit marks an earlier hit. 0x3F sets the bits below without it, and 0xC0
  // sets it with a neighbour, so a test of the whole byte or of the wrong bit is caught.
  const Case cases[] = {
      {"last hit", 1, 0x80, 3, 0, 2.0f, 1.0f},   {"first hit", 4, 0x00, 3, 0, -2.25f, 0.625f},
      {"second hit", 4, 0x80, 4, 1, 1.5f, -1.0f}, {"sliding", 4, 0xC0, 5, 0, 3.0f, 0.5f},
      {"air sliding", 2, 0x3F, 6, 1, kNaN, 1.0f},  {"hits already out", 0, 0x80, 0, 0, 1.0f, 1.0f},
  };
  // 0x2A is nonzero but has its lowest bit clear, so testing the value and testing that bit give
  // different answers.
  rt::write32(c, kAnswers + 4, 0x2A);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0xDEC, k.hits_left);
    rt::write32(c, kItem + 0xDF0, 0);
    rt::write8(c, kItem + 0xDF4, u8(k.has_hit));
    rt::write32(c, kItem + 0xDE8, 1);
    rt::write32(c, kItem + 0x24, k.state);
    rt::write32(c, kItem + 0xC0, k.air);
    put(c, kItem + 0x40, k.vx);
    // This reaction takes its direction from 0xCB8, not from the 0xCCC and 0xCD0 used in the test
    // above.
    put(c, kItem + 0xCB8, k.direction);
    testing::expect_clean_check(b.bench, b.counts, "after hit", kAfterHit, {kGObj});
  });
}

TEST(RedShellMotionLockstep, SpeedLimitSpeedLawAndSlideEntries) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 vx;
    u32 state;
    u32 countdown;
  };
  // 3000000001 and 0xFFFFFFFF would turn negative in a signed conversion. Neither they nor
  // 16777217 fit a single exactly: the last rounds to 16777216. A speed of 4.75 equals the
  // maximum, and the NaN and the infinity test the comparison itself.
  const Case cases[] = {
      {"too fast", 9.0f, 0, 3000000001u},     {"too fast backward", -9.0f, 1, 7},
      {"the maximum", 4.75f, 7, 0xFFFFFFFF},  {"slow", -4.0f, 3, 0},
      {"not a number", kNaN, 5, 16777217},    {"infinite", -std::numeric_limits<f32>::infinity(), 6, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kCommonData + 0x30, k.countdown);
    rt::write32(c, kItem + 0x24, k.state);
    for (const u32 function : {kSpeedLimit, kEnterSlide, kEnterAirSlide}) {
      // The speed limit overwrites the speed, so it is restored before each function; otherwise
      // the slide entries would start from a value already cut.
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0x44, -2.0f);
      testing::expect_clean_check(b.bench, b.counts, fmt::format("function {:#x}", function), function, {kGObj});
    }
    // The speed law takes its inputs in f1 and f2. They are loaded right before the check because
    // the calls above are free to change these registers. Both halves of the pair are set, leaving
    // nothing stale in the second.
    c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = k.vx;
    // As a double, 0.3 carries more digits than a single, so a step that rounds too early or too
    // late shows in the result.
    c.regs.fpr[2].ps0 = c.regs.fpr[2].ps1 = k.state == 0 ? -1.0 : 0.3;
    testing::expect_clean_check(b.bench, b.counts, "speed law", kSpeedLaw, {kGObj});
  });
}

TEST(RedShellMotionLockstep, SteeringCoastsAndSearches) {
  Bench b;
  rt::Cpu& c = b.cpu();
  // The shell stands at x = 10, so a target at 4 lies to the left, one at 20 to the right and one
  // at 10 gives a distance of zero.
  put(c, kItem + 0x4C, 10.0f);
  struct Case {
    const char* what;
    f32 delay, accel, vx;
    u32 found;
    f32 target;
    u32 hitbox;
  };
  // At the threshold, 0.75 plus the step of 0.375 is exactly 1.125. Going right fast, 4.6 + 0.375
  // = 4.975 passes the maximum of 4.75, and -7 + 0.375 = -6.625 is still past it on the other
  // side. Coasting from 4.5 by 0.5 gives 5.0, again over the limit. A delay of zero or below
  // starts a search, a positive one coasts.
  const Case cases[] = {
      {"coasting", 3.0f, 0.5f, 1.0f, 0, 0.0f, 0},
      {"coasting into the limit", 2.0f, 0.5f, 4.5f, 0, 0.0f, 0},
      {"coasting against the motion", 2.0f, -0.5f, 8.0f, 0, 0.0f, 0},
      {"coasting on -0.0", 1.0f, -0.0f, 0.0f, 0, 0.0f, 0},
      {"delay not a number", kNaN, 0.25f, 1.0f, 0, 0.0f, 0},
      {"no target", 0.0f, -0.25f, 1.0f, 0, 0.0f, 0},
      {"target left, slow", 0.0f, 0.0f, 0.5f, 0x80901000, 4.0f, 0},
      {"target above", -1.0f, 0.0f, 0.5f, 0x80901000, 10.0f, 0},
      {"target right, fast", 0.0f, 0.0f, 4.6f, 0x80901000, 20.0f, 0},
      {"hitbox on already", 0.0f, 0.0f, 0.2f, 0x80901000, 20.0f, 1},
      {"at the threshold", 0.0f, 0.0f, 0.75f, 0x80901000, 20.0f, 0},
      {"braking over the limit", 0.0f, 0.0f, -7.0f, 0x80901000, 20.0f, 0},
      {"speed not a number", 0.0f, 0.0f, kNaN, 0x80901000, 20.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0xDE4, k.delay);
    put(c, kItem + 0xDE0, k.accel);
    put(c, kItem + 0x40, k.vx);
    rt::write32(c, kItem + 0x5D4, k.hitbox);
    rt::write32(c, kAnswers, k.found);
    put(c, kTarget, k.target);
    testing::expect_clean_check(b.bench, b.counts, "steering", kSteer, {kGObj});
  });
  // A target at -0.0 from a shell at 0.0: dx is -0.0, steered to the positive side.
  put(c, kItem + 0x4C, 0.0f);
  put(c, kTarget, -0.0f);
  put(c, kItem + 0xDE4, 0.0f);
  // Starts with the sign opposite to the expected result, so the check at the end fails if the
  // acceleration is not written.
  put(c, kItem + 0xDE0, -0.375f);
  put(c, kItem + 0x40, 0.5f);
  rt::write32(c, kAnswers, 0x80901000);
  testing::expect_clean_check(b.bench, b.counts, "steering on -0.0", kSteer, {kGObj});
  // Agreement alone would also hold if both sides steered the wrong way, so the sign is pinned
  // here as well.
  EXPECT_EQ(rt::read32(c, kItem + 0xDE0), std::bit_cast<u32>(0.375f));
}

}  // namespace
}  // namespace item_red_shell_motion_lockstep_test
}  // namespace korv::game::item_red_shell_motion_lockstep_test
