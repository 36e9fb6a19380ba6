// The inhaled item's states and the spat object in lockstep against guest
// code written from their steps, in both floating-point modes: the squared
// distance, the capture with either facing and a missing joint, the pull
// around its shrink radius, its step limits (equal, over, either sign, NaN)
// and the joint flags that decide the dirty mark, the swallow and the hold,
// the release with and without its flag, the spit with and without an item,
// and the spat object's life, slowdown and contact.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/payloads.h"
#include "both_fp_modes.h"
#include "projectile_lockstep.h"
#include "rt/mismatch.h"
#include "state_change_lockstep.h"

// The guest side of the comparisons: Inhaled hands it to Bench together with the names of the two
// units whose functions are checked against it.
const korv::testing::GuestCode& guest_code_item_puvel_capture_spit();

namespace korv::game::item_puvel_capture_spit_lockstep_test {
namespace item_puvel_capture_spit_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDistance = 0x802F23AC, kCapture = 0x802F23EC, kPull = 0x802F258C, kSwallow = 0x802F2810;
constexpr u32 kHold = 0x802F289C, kRelease = 0x802F28C8, kSpit = 0x802F295C, kFly = 0x802F2A58;
constexpr u32 kLife = 0x802F2AB0, kSlow = 0x802F2AE8, kContact = 0x802F2BA8, kForget = 0x802F2BDC;
// Callbacks that are given nothing but the object in r3. They lie in two groups of three, one just
// below the pull's entry and one just below the hold's.
constexpr u32 kAnswering[] = {0x802F2578, 0x802F2580, 0x802F2584, 0x802F2888, 0x802F2890, 0x802F2894};

// What the fighter's stand-ins write: the inhale point, the step limits and
// the fighter's position; and f1 of the statistics call bit for bit.
constexpr u32 kInhale = 0x80A7F000, kLimits = 0x80A7F010, kFighterPos = 0x80A7F020, kWideF1 = 0x80A7F100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Numbers the answers a case can prepare. Counting starts at 1 because ports whose answer no case
// chooses pass slot 0 to stand_in.
enum Slot : u32 { kCreateSlot = 1, kRadiusSlot, kDepthSlot, kKeepSlot, kSqrtSlot, kReachSlot, kContactSlot };

// Stands in for a service that fills a structure of its caller. It logs the call, then copies
// Words words from Source to wherever r4 points, so a case picks the result by seeding Source
// beforehand. Copying words instead of floats keeps NaNs and denormals bit for bit. With kInhale
// and 3, the words at +0, +4 and +8 end up at r4, r4 + 4 and r4 + 8.
template <u32 Target, u32 Source, u32 Words>
void writes_at_r4(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 2, 0);
  for (u32 k = 0; k < Words; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, Source + 4 * k));
}

// The assertion reports and stops, as the game's does.
void assertion(rt::Cpu& c) {
  // Logged before vozaz, which throws and so never returns here; stopped_line later reads r3 to r5
  // back from this entry.
  testing::log_guest_registers(c, kLog, 0x80388220, 3, 0);
  vozaz("assertion failed");
}

// Appends the full 64 bits of f1 to a list at kWideF1: the count is in the first word and the
// values start at +8, so the first call writes 0x80A7F108 and the second 0x80A7F110. The count has
// to be zeroed between runs, which fresh does.
void statistics(rt::Cpu& c) {
  const u32 n = rt::read32(c, kWideF1);
  rt::write64(c, kWideF1 + 8 + 8 * n, std::bit_cast<u64>(c.regs.fpr[1].ps0));
  rt::write32(c, kWideF1, n + 1);
  testing::log_guest_registers(c, kLog, 0x8027B378, 2, 1);
}

struct Inhaled : Bench {
  // In the stand_in and writes_at_r4 lines the guest address appears twice, once to register the
  // port and once as the target that gets logged, so both have to change together. The last
  // argument names the register that carries the answer: f1, r3 or none.
  Inhaled() : Bench(guest_code_item_puvel_capture_spit(), {"vantor/it/kinds/itpuvel_2F23", "vantor/it/kinds/it_2F28"}) {
    port(0x8000D5BC, stand_in<0x8000D5BC, kSqrtSlot, 0, 1>, f1);
    port(0x800F5800, writes_at_r4<0x800F5800, kFighterPos, 3>, none);
    port(0x800F5AF0, stand_in<0x800F5AF0, kKeepSlot, 1>, f1);
    port(0x800F5B20, writes_at_r4<0x800F5B20, kLimits, 2>, none);
    port(0x800F5B3C, stand_in<0x800F5B3C, kDepthSlot, 1>, f1);
    port(0x800F5B4C, stand_in<0x800F5B4C, kRadiusSlot, 1>, f1);
    port(0x800F5B5C, writes_at_r4<0x800F5B5C, kInhale, 3>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, state_change_lockstep::changes_item_state<stand_in<0x80268E5C, 0, 3>>, none);
    port(0x8026A8EC, stand_in<0x8026A8EC, 0, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, 0, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, 0, 2>, r3);
    port(0x8026BB44, stand_in<0x8026BB44, 0, 1>, none);
    port(0x8026BD54, stand_in<0x8026BD54, 0, 1>, none);
    port(0x8026C220, stand_in<0x8026C220, 0, 2>, none);
    port(0x8026DFB0, stand_in<0x8026DFB0, kContactSlot, 1>, r3);
    port(0x80273408, stand_in<0x80273408, 0, 1>, none);
    port(0x80274C88, stand_in<0x80274C88, 0, 1>, none);
    port(0x80274ECC, stand_in<0x80274ECC, 0, 2>, none);
    port(0x80275158, stand_in<0x80275158, 0, 1, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, 0, 1>, none);
    port(0x802758D4, stand_in<0x802758D4, kReachSlot, 1>, f1);
    port(0x802762BC, stand_in<0x802762BC, 0, 1>, none);
    port(0x8027B378, statistics, none);
    port(0x8027B4A4, stand_in<0x8027B4A4, 0, 2>, none);
    port(0x8027CE44, stand_in<0x8027CE44, 0, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, 0, 1>, none);
    port(0x80388220, assertion, none);
    word(kItem + 0xD00, kOwner);
    // The created object points at the same item record as kGObj, so what the spit stores in its
    // new item lands in kItem, where a case can seed it first.
    word(kMade + 0x2C, kItem);
  }
  // Restores what the cases disturb: the statistics count, so the next value goes to the first
  // place in the list, and the object's joint link, which the missing joint runs set to 0.
  void fresh() {
    reset();
    word(kWideF1, 0);
    word(kGObj + 0x28, kRoot);
  }
  // Checks fn, whose run stops in an assertion on both sides; the line the
  // assertion was handed, after the file and message texts.
  u32 stopped_line(u32 fn) {
    // The exception has to be caught here, since the function under test does not return. Its text
    // separates the two ways to end: "assertion failed" is the expected stop, while "mismatch"
    // would mean that the two sides differed before reaching it.
    std::string stop;
    cpu().regs.gpr[3] = kGObj;
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The log's entries start 4 bytes after kLog, so the last of n lies n - 1 entries further on;
    // at least one call must have been logged. An entry holds the target first and then r3, r4 and
    // r5, which puts the line number, passed in r4, at +8.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (logged_calls() - 1);
    EXPECT_EQ(rt::read32(cpu(), last), 0x80388220u);
    EXPECT_EQ(rt::read32(cpu(), last + 4), 0x804D5768u);
    EXPECT_EQ(rt::read32(cpu(), last + 12), 0x804D5770u);
    return rt::read32(cpu(), last + 8);
  }
};

TEST(InhaledItemLockstep, SquaredDistance) {
  Inhaled b;
  struct Case {
    const char* what;
    f32 ix, iy, iz, px, py, pz;
  };
  // The first row gives 9 + 16 + 144 = 169 and the third (-2 - 9)² = 121. In the overflow row the
  // x difference alone is 6e38, beyond the largest f32, and in the last row each square is about
  // 1e-60, far below the smallest f32 denormal.
  const Case cases[] = {
      {"a 3-4-12 offset", 3.0f, 4.0f, 12.0f, 0.0f, 0.0f, 0.0f},
      {"rounding in every step", 0.1f, -7.3f, 1e-3f, 1e7f, 0.2f, -3.3f},
      {"z alone", 5.0f, 5.0f, -2.0f, 5.0f, 5.0f, 9.0f},
      {"an overflow", 3e38f, 0.0f, 0.0f, -3e38f, 0.0f, 0.0f},
      {"a NaN", kNaN, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
      {"tiny offsets", 1e-30f, 1e-30f, 1e-30f, 0.0f, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.fresh();
    b.put_vec(kItem + 0x4C, k.ix, k.iy, k.iz);
    b.put_vec(kPos, k.px, k.py, k.pz);
    b.check("distance", kDistance, {kGObj, kPos});
  });
}

TEST(InhaledItemLockstep, Capture) {
  Inhaled b;
  struct Case {
    const char* what;
    f64 facing;
    bool joint;
    u8 flags;
    f32 radius, px, py;
  };
  // Two rows start with bit 0x40 of the flag byte set and two with it clear, because the capture
  // clears that bit and must leave the others as they were. The facing arrives as a double and is
  // stored as an f32, so -0.1 cannot survive unrounded.
  const Case cases[] = {
      {"facing left, as the caller negates it", -1.0, true, 0xFF, 30.0f, 1.0f, 2.0f},
      {"facing right", 1.0, true, 0x40, 12.5f, -100.25f, 0.1f},
      {"a facing that rounds", -0.1, true, 0x00, kNaN, 1e30f, -1e-30f},
      {"a NaN facing", std::numeric_limits<f64>::quiet_NaN(), true, 0xBF, 0.0f, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.fresh();
    if (!k.joint) b.word(kGObj + 0x28, 0);
    // The offsets the capture keeps are this position minus the inhale point. In the first row
    // they are 11 - 1 = 10 and -22.5 - 2 = -24.5.
    b.put_vec(kItem + 0x4C, 11.0f, -22.5f, 33.0f);
    b.put_vec(kRoot + 0x2C, 1.5f, 0.75f, -2.0f);
    b.put_vec(kInhale, k.px, k.py, 7.0f);
    b.put(kLimits, 4.0f);
    b.put(kLimits + 4, 0.3f);
    b.float_answers(kRadiusSlot, {k.radius});
    b.float_answers(kDepthSlot, {0.4f});
    b.float_answers(kKeepSlot, {-9.5f});
    // The holder word starts empty and the hook word holds a marker, so neither can look right
    // unless the capture stores it.
    b.word(kItem + 0xD00, 0);
    b.word(kItem + 0xD20, 0x12345678);
    rt::write8(b.cpu(), kItem + 0xDD0, k.flags);
    // The second half of f1 differs from the facing, so code that picks up the wrong half shows.
    b.cpu().regs.fpr[1] = {k.facing, 5.0};
    b.check("capture", kCapture, {kGObj, kOwner});
    EXPECT_EQ(rt::read32(b.cpu(), kItem + 0xD20), 0x802F258Cu);
  });
}

TEST(InhaledItemLockstep, PullShrinkAndSteps) {
  Inhaled b;
  struct Case {
    const char* what;
    f32 ox, oy, distance, radius, depth, step_x, step_y;
    u32 joint_flags;
    bool joint = true;
  };
  const Case cases[] = {
      {"inside both limits", 0.5f, -0.25f, 0.6f, 10.0f, 0.5f, 1.0f, 1.0f, 0},
      {"over both limits, positive", 3.0f, 4.0f, 5.0f, 10.0f, 0.3f, 1.0f, 2.5f, 0x40},
      {"over both limits, negative", -3.0f, -4.0f, 5.0f, 10.0f, 0.3f, 1.0f, 2.5f, 0x00800040},
      {"equal to both limits", 1.5f, -2.5f, 2.9f, 10.0f, 0.3f, 1.5f, 2.5f, 0x02000000},
      {"just over the limits", 1.5000001f, -2.5000002f, 2.9f, 10.0f, 0.3f, 1.5f, 2.5f, 0x00800000},
      {"at the shrink radius", 2.0f, 2.0f, 10.0f, 10.0f, 0.3f, 1.0f, 1.0f, 0},
      {"past the shrink radius", 2.0f, 2.0f, 11.0f, 10.0f, 0.3f, 1.0f, 1.0f, 0},
      {"at distance 0", 0.0f, -0.0f, 0.0f, 10.0f, 0.75f, 1.0f, 1.0f, 0},
      {"a NaN distance", kNaN, 1.0f, kNaN, 10.0f, 0.3f, 1.0f, 1.0f, 0},
      {"a NaN step limit", 3.0f, -3.0f, 4.0f, 10.0f, 0.3f, kNaN, kNaN, 0},
      {"a rounding shrink", 0.1f, 0.2f, 0.3f, 0.7f, 0.123f, 0.05f, 0.05f, 0},
      {"an infinite offset", kInf, -kInf, kInf, 10.0f, 0.3f, 1.0f, 1.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.fresh();
    if (!k.joint) b.word(kGObj + 0x28, 0);
    b.put(kItem + 0xF9C, k.ox);
    b.put(kItem + 0xFA0, k.oy);
    b.put(kItem + 0xFA4, k.radius);
    b.put(kItem + 0xFA8, k.depth);
    b.put(kItem + 0xFAC, k.step_x);
    b.put(kItem + 0xFB0, k.step_y);
    b.put_vec(kItem + 0xFBC, 1.25f, 0.8f, 3.0f);
    // A joint scale of -1 marks whether the pull wrote it, since the kept scale in 0xFBC is
    // positive. The old position below is stale as well: the new one is the inhale point plus the
    // remaining offsets.
    b.put_vec(kRoot + 0x2C, -1.0f, -1.0f, -1.0f);
    b.word(kRoot + 0x14, k.joint_flags);
    b.put_vec(kItem + 0x4C, 50.0f, 60.0f, 70.0f);
    b.put_vec(kInhale, 100.5f, -20.25f, 0.1f);
    b.float_answers(kSqrtSlot, {k.distance});
    b.check("pull", kPull, {kGObj});
  });
}

TEST(InhaledItemLockstep, AMissingJointStopsInItsAssertion) {
  Inhaled b;
  b.fresh();
  b.word(kGObj + 0x28, 0);
  b.put_vec(kInhale, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(b.stopped_line(kCapture), 823u);
  b.fresh();
  b.word(kGObj + 0x28, 0);
  // The pull uses the joint for its shrink, so the distance of 1.5 has to lie inside the radius of
  // 10 for the run to reach the assertion.
  b.put(kItem + 0xF9C, 1.0f);
  b.put(kItem + 0xFA0, 1.0f);
  b.put(kItem + 0xFA4, 10.0f);
  b.float_answers(kSqrtSlot, {1.5f});
  EXPECT_EQ(b.stopped_line(kPull), 760u);
  b.word(kGObj + 0x28, kRoot);
}

TEST(InhaledItemLockstep, SwallowHoldAndAnswers) {
  Inhaled b;
  b.fresh();
  // A marker again: the swallow has to replace it with the hold's entry, just as the capture put
  // the pull's entry there.
  b.word(kItem + 0xD20, 0x12345678);
  b.check("swallow", kSwallow, {kGObj});
  EXPECT_EQ(rt::read32(b.cpu(), kItem + 0xD20), 0x802F289Cu);
  b.fresh();
  // The last coordinate is an f32 denormal, which must come through the copy unflushed.
  b.put_vec(kFighterPos, -5.5f, 8.25f, 1e-40f);
  b.check("hold", kHold, {kGObj});
  for (const u32 fn : kAnswering) {
    b.fresh();
    b.check("an answering callback", fn, {kGObj});
  }
}

TEST(SpatObjectLockstep, ReleaseAndSpit) {
  Inhaled b;
  struct Case {
    const char* what;
    u32 flag, made;
    f64 value;
  };
  // One row feeds two separate checks: the release takes the flag and the value, the spit only the
  // object made, with 0 for a creation that fails. 0x80000000 and 0x100 both have a zero low byte,
  // so they tell a test of the whole word from one of the byte.
  const Case cases[] = {
      {"spat", 0, kMade, 0.1},
      {"dropped in the capture states", 1, 0, -0.0},
      {"a flag of the top bit", 0x80000000, kMade, std::numeric_limits<f64>::quiet_NaN()},
      {"a flag of the low byte", 0x100, 0, 1e300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.fresh();
    b.word(kItem + 0xD00, kOwner);
    // The two holder words differ by 4, so reading one in place of the other changes the logged
    // arguments.
    b.word(kItem + 0xD04, kOwner + 4);
    b.word(kItem + 0xD60, 0xCAFE);
    b.cpu().regs.fpr[1] = {k.value, 3.0};
    b.check("release", kRelease, {kGObj, k.flag});
    b.fresh();
    b.answers(kCreateSlot, {k.made});
    b.float_answers(kReachSlot, {12.5f});
    // The record holds a position, a velocity at +0x0C, the life at +0x18 and the slowdown at
    // +0x1C. The z of 99 is there to be dropped, as the descriptor's own z is set to 0.
    b.put_vec(kPos, 1.5f, -2.25f, 99.0f);
    b.put_vec(kPos + 0x0C, -7.0f, 0.0f, 1e-40f);
    b.put(kPos + 0x18, 30.0f);
    b.put(kPos + 0x1C, 0.6f);
    // Markers for the new item's fields. A successful spit replaces the slowdown and, through the
    // flight entry, turns 0x81 into 0x80; when nothing is made both should stay.
    b.word(kItem + 0xDD4, 0xFFFFFFFF);
    rt::write8(b.cpu(), kItem + 0xDCE, 0x81);
    b.check("spit", kSpit, {kOwner, kPos});
  });
}

TEST(SpatObjectLockstep, FlightLifeSlowdownAndContact) {
  Inhaled b;
  // The entry clears the lowest bit only, so these bytes should become 0x00, 0x00 and 0xFE.
  for (const u8 flags : {0x00, 0x01, 0xFF}) {
    b.fresh();
    rt::write8(b.cpu(), kItem + 0xDCE, flags);
    b.check("flight entry", kFly, {kGObj});
  }
  struct Case {
    const char* what;
    f32 life, vx, vy, slowdown;
    u32 contact;
  };
  // The velocity 3, 4 has speed 5, so a slowdown of 1 scales both parts by 4/5, and a slowdown of
  // 5 meets the speed exactly. The contact answers 2 and 0x80000000 make sure that any nonzero
  // word counts, not just the lowest bit.
  const Case cases[] = {
      {"life 1, slowed", 1.0f, 3.0f, 4.0f, 1.0f, 0},
      {"life 0, speed equal to the slowdown", 0.0f, 3.0f, 4.0f, 5.0f, 1},
      {"life below 0, below the slowdown", -5.0f, -0.3f, 0.4f, 5.0f, 0x80000000},
      {"life 2, vy 0", 2.0f, -12.0f, 0.0f, 0.7f, 0},
      {"a NaN life, no speed", kNaN, 0.0f, -0.0f, 0.0f, 2},
      {"life just above 1, rounding speed", 1.0000001f, 0.1f, 0.2f, 0.01f, 0},
      {"a tiny speed", 1e30f, 1e-20f, 1e-20f, 0.0f, 0},
      {"a NaN speed", 3.0f, kNaN, 1.0f, 0.5f, 0},
      {"a negative slowdown", 3.0f, 2.0f, -1.0f, -0.5f, 0},
      {"an overflowing speed", 3.0f, 3e38f, 3e38f, 1.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // One fresh start serves all four checks, since each field or answer a check depends on is
    // seeded just before it.
    b.fresh();
    b.put(kItem + 0xD44, k.life);
    b.check("life", kLife, {kGObj});
    b.put(kItem + 0x40, k.vx);
    b.put(kItem + 0x44, k.vy);
    b.put(kItem + 0xDD4, k.slowdown);
    b.check("slowdown", kSlow, {kGObj});
    b.answers(kContactSlot, {k.contact});
    b.check("contact", kContact, {kGObj});
    b.check("another object goes", kForget, {kGObj, kOwner});
  });
}

}  // namespace
}  // namespace item_puvel_capture_spit_lockstep_test
}  // namespace korv::game::item_puvel_capture_spit_lockstep_test
