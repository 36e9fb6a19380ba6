// The copying kind's rolling charge in lockstep against guest code written
// from its steps, in both floating-point modes: the hit callback over the
// four rolling states and their neighbours, the rolling hitbox's speed and
// damage conversion, the spin sound's wrap and its three sound sites, the
// ground end's squash over its counter and the joint flags (every scale
// setter copy and both of its dirty-marking sites), the pose restore, the
// hit bounce's fused spin step, the air roll's squash, hitbox refresh,
// spin step and turn-over check with its joint rotation, the reversal's sign flips of NaNs, zeros
// and denormals, and both rolls' collision callbacks: the wall effect on
// either side, the scaled power's conversion, the floor bounce, the landing
// with its unused arc tangent and the ledge grab.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_fennow_copy_lockstep();

namespace korv::game::ft_puvel_fennow_copy_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

// The constructor links these blocks: the object points to the fighter at +0x2C and to the joint
// at +0x28, and the fighter points to the attributes at +0x2D4.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kJoint = 0x80A48000;
constexpr u32 kAnswers = 0x80A70000, kFramesLeft = kAnswers, kOnFloor = kAnswers + 4, kTouched = kAnswers + 8;
constexpr u32 kLedge = kAnswers + 12;
// kSda2 goes into r2, and the constants are reached at negative offsets from it. The two squash
// tables hold four floats each and lie back to back, so index 4 of the Y table would read the
// first Z entry.
constexpr u32 kSda2 = 0x804DF9E0, kSquashY = 0x803CB710, kSquashZ = 0x803CB720;
constexpr u32 kHit = 0x80100E0C, kHitbox = 0x80100F94, kSpinSound = 0x8010140C;
constexpr u32 kEndAnim = 0x80102198, kBounceAnim = 0x80103374, kReverse = 0x80105978;
constexpr u32 kRollColl = 0x8010496C, kAirRollColl = 0x80105120, kAirRollAnim = 0x8010286C;
// A quiet NaN, a signalling NaN with the quiet bit clear, and a negative quiet NaN with a payload.
// They stay integers because a host float operation could quiet one or change its payload before
// the guest sees it.
constexpr u32 kQNaN = 0x7FC00000, kSNaN = 0x7F800001, kNegNaN = 0xFFC00001;

// Lets ordinary floats and raw NaN patterns stand in the same u32 lists.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The effect spawn logs its position and, in the next entry, the angle its
// r6 points at.
void effect_spawn(rt::Cpu& c) {
  const u32 at = testing::log_guest_registers(c, kLog, 0x8005FDDC, 5, 0, 5);
  // r6 is only a pointer. The value behind it has to be copied out, or two runs that pass the same
  // address with different angles would log the same thing.
  rt::write32(c, at + testing::kWideCallLogEntry, rt::read32(c, c.regs.gpr[6]));
  // Counts the extra entry, so that the next logged call does not land on top of the angle.
  rt::write32(c, kLog, rt::read32(c, kLog) + 1);
}

// The parameter is the floating-point mode. Setting it in the constructor gives each test its own
// mode instead of the one the previous test left.
struct FennowCopyLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  FennowCopyLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_fennow_copy_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialfennow");
    // Most entries just log the call. The state change also runs through a wrapper that changes
    // the fighter, and 0x801010D4 is the move's own end routine, which is logged here and run for
    // real in the smoke test.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80088510, logged<0x80088510, 4>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x80075AF0, logged<0x80075AF0, 2, 1>, rt::return_kind::none},
        {0x8007592C, logged<0x8007592C, 2, 1>, rt::return_kind::none},
        {0x8007AFF8, logged<0x8007AFF8, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x800BFFAC, logged<0x800BFFAC, 1>, rt::return_kind::none},
        {0x8007ABD0, logged<0x8007ABD0, 3>, rt::return_kind::none},
        {0x80022C30, puvel_lockstep::arc_tangent, rt::return_kind::f1},
        {0x8005FDDC, effect_spawn, rt::return_kind::none},
        {0x80030E44, logged<0x80030E44, 2, 0, 4>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x80082888, answers_r3<0x80082888, 2, kOnFloor>, rt::return_kind::r3},
        {0x8008239C, answers_r3<0x8008239C, 3, kTouched>, rt::return_kind::r3},
        {0x80081298, answers_r3<0x80081298, 1, kLedge>, rt::return_kind::r3},
        {0x80081370, logged<0x80081370, 1>, rt::return_kind::none},
        {0x801010D4, logged<0x801010D4, 3, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The constants below are found through r2, so it must hold this address before any routine
    // runs.
    c.regs.gpr[2] = kSda2;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, -1.0f);
    rt::write32(c, kSda2 - 0x6FF4, 0x3FC90FDB);
    // Four-byte and eight-byte constants share this area. The offsets from 0x6FF0 to 0x6FD8 hold
    // eight bytes each, so a changed width would overwrite a neighbour.
    rt::write64(c, kSda2 - 0x6FF0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 - 0x6FE8, std::bit_cast<u64>(2.0));
    rt::write64(c, kSda2 - 0x6FE0, std::bit_cast<u64>(0.2));
    rt::write64(c, kSda2 - 0x6FD8, 0x4330000080000000);
    set(kSda2 - 0x6FD0, 0.5f);
    rt::write32(c, kSda2 - 0x6FCC, 0x3C8EFA35);
    rt::write64(c, kSda2 - 0x6FC8, std::bit_cast<u64>(3.0));
    // At each index the Y and Z factors differ, so a swap of the two axes shows in the result.
    const f32 squash_y[] = {0.8f, 0.7f, 1.1f, 1.3f}, squash_z[] = {1.2f, 1.3f, 0.9f, 0.1f};
    for (u32 i = 0; i < 4; ++i) {
      set(kSquashY + 4 * i, squash_y[i]);
      set(kSquashZ + 4 * i, squash_z[i]);
    }
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 4);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    // Gives each attribute word its own value, from 0.3 at 0x2B8 in steps of 0.03125 up to 1.55 at
    // 0x358, so a read from the wrong offset changes the result. Attributes that are used as
    // integers hold float bits until a test writes them.
    for (u32 off = 0x2B8; off <= 0x358; off += 4) set(kAttrs + off, 0.3f + f32(off - 0x2B8) / 128.0f);
    // The fill makes a stray read or a missing store visible. The flag word at +0x14 is cleared
    // afterwards, because the pattern would leave bit 0x00800000 set.
    for (u32 off = 0; off < 0x80; off += 4) rt::write32(c, kJoint + off, 0xA5A5A5A5);
    rt::write32(c, kJoint + 0x14, 0);
    // Three different saved scale factors, so that a pose restore which mixes up the axes is
    // noticed.
    field(0x22B8, 1.1f);
    field(0x22BC, 0.9f);
    field(0x22C0, 1.7f);
    field(0x2C, 1.0f);
    field(0x894, 13.375f);
    // Both halves of f0 to f7 get different values, which exposes a routine that uses a register
    // it did not set.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  // Takes raw bits, unlike the smoke fixture's attr, which takes a float. Float attributes
  // therefore go through bits() and integers are passed as they are.
  void attr(u32 off, u32 v) { rt::write32(cpu(), kAttrs + off, v); }
  // Clears the log count and FPSCR first, so neither old entries nor sticky exception bits from an
  // earlier check carry over. The object goes into r3 and the optional argument into r4; the
  // fighter's fields are not reset here.
  void check(const std::string& what, u32 fn, u32 r4 = 0) {
    rt::write32(cpu(), kLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
};

TEST_P(FennowCopyLockstep, HitCallbackActsOnlyInTheFourRollingStates) {
  // The first four are the rolling states. The others lie beside them or eight away, and the last
  // has the low bits of 479 with the top bit set, which catches a comparison of less than the
  // whole word.
  for (const u32 state : {479u, 480u, 487u, 488u, 481u, 489u, 471u, 478u, 491u, 479u + 0x80000000u}) {
    for (const u32 airborne : {0u, 1u, 0x80000000u}) {
      for (const u32 left : {5u, 0x80000003u}) {
        word(0x10, state);
        word(0xE0, airborne);
        word(0x2340, left);
        // A hit takes this attribute from the word at 0x2340. The pairs are 5 - 9, which passes
        // below zero, and 0x80000003 - 4, which gives 0x7FFFFFFF and so crosses the signed limit.
        attr(0x2B8, left == 5 ? 9 : 4);
        word(0x234C, 0x8765);
        word(0x21C0, kHit);
        word(0x21F8, kReverse);
        field(0x80, 0.1f);
        field(0xEC, -0.3f);
        field(0x2374, -1.0f);
        attr(0x308, bits(0.7f));
        // A signalling NaN shows whether the value is moved bit for bit or goes through arithmetic
        // that would quiet it.
        attr(0x30C, kSNaN);
        check(fmt::format("state {} airborne {:#x} left {:#x}", state, airborne, left), kHit);
      }
    }
  }
}

TEST_P(FennowCopyLockstep, RollingHitboxFollowsTheSpeed) {
  struct Case {
    // The damage is (|speed| + base) * per, cut to an integer and raised to at least 1. The first
    // row gives (7.5 + 1) * 2 = 17, and the row with 0.45 gives (1 + 0.45) * 2 = 2.9, passed as 2.
    u32 speed, base, per;
  } const speeds[] = {
      {bits(-7.5f), bits(1.0f), bits(2.0f)},        // damage 17
      {bits(0.5f), bits(0.4f), bits(2.0f)},         // exactly at the minimum: stays on, 1.8 passed as 1
      {bits(0.49999997f), bits(1.0f), bits(2.0f)},  // just below the minimum
      {0x80000000, bits(1.0f), bits(2.0f)},         // negative zero
      {bits(-3.0f), bits(-5.0f), bits(1.0f)},       // a negative damage passed as 1
      {bits(1.0f), bits(0.45f), bits(2.0f)},        // 2.9 passed as 2
      {bits(1e30f), bits(1.0f), bits(1e10f)},       // saturates
      {kQNaN, bits(1.0f), bits(1.0f)},              // a NaN speed is not below the minimum
      {bits(2.0f), kQNaN, bits(1.0f)},              // a NaN damage gives 0x80000000, passed as 1
      {bits(0.1f), bits(0.3f), bits(0.7f)},         // inexact sums
  };
  for (const Case& s : speeds) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      for (const u32 hitbox : {0u, 1u, 0x80000000u}) {
        word(0xE0, airborne);
        // Airborne 1 reads the speed at 0x80, while 0 and 2 read it at 0xEC. The other field gets
        // 100 or -100, so reading the wrong one turns the first row's 17 into (100 + 1) * 2 = 202.
        word(0x80, airborne == 1 ? s.speed : bits(100.0f));
        word(0xEC, airborne == 1 ? bits(-100.0f) : s.speed);
        word(0x914, hitbox);
        attr(0x34C, bits(0.5f));
        attr(0x300, s.base);
        attr(0x304, s.per);
        check(fmt::format("speed {:#x} damage {:#x} x {:#x} airborne {} hitbox {:#x}", s.speed, s.base, s.per, airborne,
                          hitbox),
              kHitbox);
      }
    }
  }
}

TEST_P(FennowCopyLockstep, SpinSoundWrapsTheAngleAndPlaysAtEachOfItsSites) {
  // 13.0 and -13.0 are more than two turns out, so a single correction and a loop until the angle
  // is in range give different results. 6.2831855 is the float nearest a full turn and lies just
  // above it.
  const u32 angles[] = {bits(-0.5f), bits(13.0f), bits(6.2831855f), bits(-13.0f), bits(1.0f), bits(5.0f),
                        0x80000000,  kQNaN,       bits(3.0f)};
  const u32 previous[] = {0, 0x80000000, bits(3.0f), bits(1.0f), bits(5.0f), kQNaN};
  const u32 directions[] = {bits(1.0f), bits(-1.0f), kQNaN, bits(0.5f)};
  for (const u32 angle : angles) {
    for (const u32 prev : previous) {
      for (const u32 direction : directions) {
        for (const u32 sense : {0u, 1u, 0x80000000u}) {
          word(0x2354, angle);
          word(0x2378, prev);
          word(0x2374, direction);
          // Varies the air state without a further loop. Among these angles only 6.2831855, which
          // is 0x40C90FDB, has its low bit set and gives 2.
          word(0xE0, sense == 1 ? 1 : (angle & 1) ? 2 : 0);
          check(fmt::format("angle {:#x} previous {:#x} direction {:#x} sense {:#x}", angle, prev, direction, sense),
                kSpinSound, sense);
        }
      }
    }
  }
}

TEST_P(FennowCopyLockstep, GroundEndSquashesThroughEverySetterCopyAndFlag) {
  // Three bits matter here: 0x02000000, 0x00800000 and 0x40. They appear alone and combined, and
  // the last two words add every other bit, with 0x02000000 clear in one and set in the other.
  const u32 flags[] = {0, 0x02000000, 0x00800000, 0x40, 0x00800040, 0x02800040, 0x02000040, 0xFDFFFFFF, 0xFFFFFFFF};
  // 0 to 3 index the squash tables and 4 is the first value past them. 0xFFFFFFFF is the value the
  // set-up stores, and 0x80000000 is the lowest signed number.
  for (const u32 step : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu, 0x80000000u}) {
    for (const u32 flag : flags) {
      for (const u32 left : {0u, 1u}) {
        for (const u32 facing : {bits(1.0f), bits(-1.0f), kNegNaN}) {
          word(0x2348, step);
          rt::write32(cpu(), kJoint + 0x14, flag);
          rt::write32(cpu(), kFramesLeft, left);
          word(0x2C, facing);
          field(0x2360, -1.0f);
          check(fmt::format("step {:#x} flags {:#x} left {} facing {:#x}", step, flag, left, facing), kEndAnim);
        }
      }
    }
  }
}

TEST_P(FennowCopyLockstep, HitBounceSpinsBackwardsWithOneRounding) {
  // Values such as 0.1, 0.3 and 0.7 have no exact binary form, so rounding the product before the
  // subtraction can differ in the last bit from the fused step, which rounds once.
  const u32 angles[] = {bits(0.1f), bits(6.28f), bits(-0.01f), bits(3.0f), kQNaN};
  const u32 directions[] = {bits(1.0f), bits(-1.0f), kQNaN, 0x80000000};
  // 1e-38 lies below the smallest normal float, about 1.18e-38, so this factor is a denormal.
  const u32 factors[] = {bits(0.3f), bits(7.0f), bits(1e-38f), kSNaN};
  for (const u32 angle : angles) {
    for (const u32 direction : directions) {
      for (const u32 factor : factors) {
        word(0x2354, angle);
        word(0x2374, direction);
        attr(0x33C, factor);
        attr(0x2EC, bits(0.7f));
        // The squash step is tied to the angle instead of getting its own loop: 2 is inside the
        // tables, 9 is past them.
        word(0x2348, angle == kQNaN ? 2 : 9);
        rt::write32(cpu(), kJoint + 0x14, direction == kQNaN ? 0x40 : 0);
        check(fmt::format("angle {:#x} direction {:#x} factor {:#x}", angle, direction, factor), kBounceAnim);
      }
    }
  }
}

TEST_P(FennowCopyLockstep, ReversalFlipsEverySignBitAsIs) {
  // A reversal may change the top bit and nothing else: 0 becomes 0x80000000 and 0x7F800001
  // becomes 0xFF800001. Subtracting from zero would leave plus zero as it is and would quiet the
  // signalling NaN.
  const u32 values[] = {bits(3.0f), 0x80000000, 0,           kSNaN,       kNegNaN,
                        0x00000001, 0xFF800000, bits(-0.1f), bits(1e38f), kQNaN};
  const u32 facings[] = {bits(1.0f), bits(-1.0f), 0, kQNaN};
  for (const u32 facing : facings) {
    u32 i = 0;
    // Ten offsets meet ten values, so each field gets one of its own; 0x2350, for instance, takes
    // the signalling NaN. A new offset would make the index wrap and share a value.
    for (const u32 off : {0x80u, 0xECu, 0xE4u, 0x2350u, 0x2354u, 0x2358u, 0x235Cu, 0x2360u, 0x2374u, 0x2378u})
      word(off, values[i++ % 10]);
    word(0x2C, facing);
    check(fmt::format("facing {:#x}", facing), kReverse);
    // The fields are not written again, so this pass starts from what the first one left.
    check(fmt::format("facing {:#x}, again", facing), kReverse);
  }
}

TEST_P(FennowCopyLockstep, AirRollAnimationSquashesRefreshesSpinsAndTurnsOver) {
  struct Spin {
    const char* what;
    // power is a signed integer, so 0xFFFFFF9C is -100, while direction and old are float bits.
    // old fills both the current angle at 0x2354 and the previous one at 0x2378.
    u32 power, direction, old;
  } const spins[] = {
      {"forwards across pi", 100, bits(1.0f), bits(3.0f)},    {"forwards short of pi", 100, bits(1.0f), bits(2.0f)},
      {"backwards across pi", 100, bits(-1.0f), bits(3.3f)},  {"backwards the wrong way", 100, bits(-1.0f), bits(3.0f)},
      {"no step at pi", 0, bits(1.0f), bits(3.1415927f)},     {"a negative power", 0xFFFFFF9C, bits(1.0f), bits(3.3f)},
      {"past three half turns", 100, bits(1.0f), bits(4.6f)}, {"a NaN direction", 100, kQNaN, bits(3.0f)},
      {"a wrap below zero", 400, bits(-1.0f), bits(0.1f)},
  };
  for (const Spin& spin : spins) {
    // The routine counts this word down: 1 reaches zero in this pass, 5 does not, and 0x80000000
    // wraps to the largest positive number.
    for (const u32 left : {1u, 0u, 5u, 0x80000000u}) {
      for (const u32 step : {0u, 3u, 4u, 0xFFFFFFFFu}) {
        for (const u32 flag : {0u, 0x40u, 0x00800040u, 0x02000000u}) {
          word(0x236C, spin.power);
          word(0x2374, spin.direction);
          word(0x2354, spin.old);
          word(0x2378, spin.old);
          word(0x2340, left);
          word(0x2348, step);
          // With attribute 0x31C at 7, a refresh counter of 6 is one short of it and 2 is far from
          // it. Like the hitbox words below, it follows the squash step, which keeps the test at
          // 576 checks.
          word(0x234C, step == 3 ? 6 : 2);
          attr(0x31C, 7);
          word(0x914, step == 4 ? 0 : 1);
          word(0x918, step == 0 ? 2 : 3);
          attr(0x318, bits(1.0f));
          attr(0x33C, bits(1.0f));
          field(0x80, 6.0f);
          word(0xE0, 1);
          attr(0x34C, bits(0.5f));
          rt::write32(cpu(), kJoint + 0x14, flag);
          word(0x5E8, kAttrs + 0x1000);
          // The joint behind 0x5E8 is usually the object's own. With flag 0x40 it is a second one
          // inside the same block, so a routine that confuses the two writes to the wrong place.
          rt::write32(cpu(), kAttrs + 0x1000, flag == 0x40 ? kJoint + 0x40 : kJoint);
          check(fmt::format("{} left {:#x} squash {:#x} flags {:#x}", spin.what, left, step, flag), kAirRollAnim);
        }
      }
    }
  }
}

// The wall-facing fields of the collision data, with a negative box offset
// on each side so that the magnitudes show.
void collision_data(FennowCopyLockstep& t) {
  t.field(0xB0, 12.5f);
  t.field(0xB4, -3.25f);
  t.field(0xB8, 0.1f);
  // This pair and the one at 0x844 are vectors of length one: 0.36 + 0.64 and 0.0784 + 0.9216.
  t.field(0x858, 0.6f);
  t.field(0x85C, -0.8f);
  t.field(0x7A4, -1.5f);
  t.field(0x7AC, 2.75f);
  t.field(0x798, -4.0f);
  t.field(0x7A0, 1.3f);
  t.field(0x844, 0.28f);
  t.field(0x848, 0.96f);
  t.field(0x2354, 7.0f);
}

TEST_P(FennowCopyLockstep, GroundRollCollisionBouncesOffTheWallOnItsSideAndLeavesTheFloor) {
  // The low six bits belong to one side and the next six to the other. 0x01, 0x20, 0x40 and 0x800
  // are the outer bits of the two groups, 0xFFF sets both, and 0xFFFFF000 sets neither.
  const u32 walls[] = {0, 0x01, 0x20, 0x40, 0x800, 0xFFF, 0xFFFFF000};
  const u32 directions[] = {bits(1.0f), bits(-1.0f), kQNaN, bits(0.5f)};
  const u32 powers[] = {30, 0, 0xFFFFFFF9, 0x7FFFFFFF};
  for (const u32 wall : walls) {
    for (const u32 direction : directions) {
      for (const u32 power : powers) {
        for (const u32 floor : {1u, 0u}) {
          collision_data(*this);
          word(0x824, wall);
          word(0x2374, direction);
          word(0x236C, power);
          field(0xEC, power == 0 ? 0.0f : -4.5f);
          field(0x80, 0.3f);
          field(0x2358, 4.5f);
          // The power is scaled by this factor and cut to an integer. -7 * 0.55 = -3.85 shows the
          // direction of the cut, and the largest integer is paired with a NaN factor.
          attr(0x354, power == 0x7FFFFFFF ? kQNaN : bits(0.55f));
          rt::write32(cpu(), kOnFloor, floor);
          check(fmt::format("walls {:#x} direction {:#x} power {:#x} floor {}", wall, direction, power, floor),
                kRollColl);
        }
      }
    }
  }
}

TEST_P(FennowCopyLockstep, AirRollCollisionBouncesLandsOrGrabsTheLedge) {
  struct Fall {
    // |vertical * factor| is compared with landing: 0.5 * 0.5 = 0.25 is below 1 and lands, while 8
    // * 0.5 = 4 bounces.
    u32 vertical, factor, landing;
  } const falls[] = {
      {bits(-0.5f), bits(0.5f), bits(1.0f)},  // lands
      {bits(-8.0f), bits(0.5f), bits(1.0f)},  // bounces
      {bits(3.0f), bits(0.5f), bits(1.5f)},   // exactly at the landing speed: bounces
      {bits(2.0f), bits(-0.7f), bits(1.0f)},  // a negative product made positive
      {kQNaN, bits(0.5f), bits(1.0f)},        // a NaN speed neither lands nor is negated
  };
  const u32 inputs[] = {bits(0.9f), bits(-0.9f), bits(0.3f), bits(-0.3f), kQNaN};
  for (const Fall& fall : falls) {
    for (const u32 input : inputs) {
      for (const u32 wall : {0u, 0x3Fu, 0xFC0u}) {
        for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
          collision_data(*this);
          word(0x824, wall);
          word(0x2374, direction);
          word(0x236C, 0xFFFFFFF0);
          word(0x2348, 3);
          field(0x2358, 2.5f);
          field(0x80, -0.7f);
          word(0x84, fall.vertical);
          attr(0x2F8, fall.factor);
          attr(0x2FC, fall.landing);
          attr(0x2E8, bits(0.5f));
          attr(0x354, bits(0.45f));
          word(0x620, input);
          // The floor is reported as touched throughout this first part. The loops further down
          // answer 0, which opens the way to the ledge test.
          rt::write32(cpu(), kTouched, 1);
          check(fmt::format("vertical {:#x} x {:#x} landing {:#x} input {:#x} walls {:#x} direction {:#x}",
                            fall.vertical, fall.factor, fall.landing, input, wall, direction),
                kAirRollColl);
        }
      }
    }
  }
  for (const u32 ledge : {0u, 1u, 0x80000000u}) {
    // Minus zero equals zero in a float comparison and a NaN does not, so these values separate a
    // float test from a test of the bits.
    for (const u32 pending : {0u, 0x80000000u, bits(-1.0f), kQNaN}) {
      for (const u32 flag : {0u, 0x00800000u, 0x40u, 0x02000000u}) {
        collision_data(*this);
        word(0x824, 0);
        word(0x2374, bits(-1.0f));
        word(0x2360, pending);
        word(0x2C, bits(1.0f));
        rt::write32(cpu(), kJoint + 0x14, flag);
        rt::write32(cpu(), kTouched, 0);
        rt::write32(cpu(), kLedge, ledge);
        check(fmt::format("ledge {:#x} pending {:#x} flags {:#x}", ledge, pending, flag), kAirRollColl);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, FennowCopyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_fennow_copy_lockstep_test
