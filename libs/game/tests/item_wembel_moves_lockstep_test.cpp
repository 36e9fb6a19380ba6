// More of the Wembel in lockstep against guest code written from its steps,
// in both floating-point modes: the turn and the setup, the damage sum with
// its threshold and the random defeat, the floor walk's counters, signed
// odds byte and turn on the item-core value, its stuck test, the ceiling
// walk's drop box, the surface-leaving entries with the turned-over box, the
// rise's joint steps, the lunge and its distance, the fall and hold steps
// with their signed attribute bytes, the recoil's end and the spawn.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_wembel_moves();

namespace korv::game::item_wembel_moves_lockstep_test {
namespace item_wembel_moves_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kTurn = 0x802D9B78, kSetup = 0x802D9BA8, kDamage = 0x802D9CC4, kFloorPhys = 0x802DA1DC,
              kFloorColl = 0x802DA348, kCeilingPhys = 0x802DA598, kClings = 0x802DA8D8, kFall = 0x802DA960,
              kDrop = 0x802DAA10, kDropPhys = 0x802DAAD8, kRise = 0x802DAD18, kLunge = 0x802DB074,
              kLungePhys = 0x802DB138, kAirCatchPhys = 0x802DB500, kHoldPhys = 0x802DB95C, kRecoilPhys = 0x802DC11C,
              kSpawn = 0x802DC4BC;
// kSpeed is the block that the first attribute word points to, with the damage threshold at +0 and
// the speed at +4. kFighter is a bare handle: it travels in item words and answers, but its
// coordinates come from kFighterPos by way of get_pos.
constexpr u32 kSpeed = 0x80A34000, kWalkerData = 0x80A35000, kFighter = 0x80B10000, kFighterPos = 0x80A70000;
constexpr u32 kZeroVec = 0x803B86D8, kSpawnPos = 0x80A72000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Answer queues, numbered from 1. A callee has a slot of its own where a test feeds it values,
// while the callees that no test here answers share kOtherSlot. To feed one of those, give it a
// new slot first, or the others would draw from the same queue.
enum Slot : u32 {
  kStateSlot = 1,
  kRandSlot,
  kRandfSlot,
  kSideSlot,
  kExtraSlot,
  kGroundSlot,
  kWallSlot,
  kSearchSlot,
  kNearestSlot,
  kCreateSlot,
  kZeroSlot,
  kOtherSlot
};

// Logs the call, then copies three words from kFighterPos to the address in r4. The words move as
// raw bits, so a NaN coordinate reaches the function unchanged.
void get_pos(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80086644, 2, 0);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kFighterPos + k));
}

struct Bench : projectile_lockstep::Bench {
  // own: the unit's entries that other checked functions call stood in too.
  explicit Bench(bool own = false)
      : projectile_lockstep::Bench(guest_code_item_wembel_moves(), {"vantor/it/kinds/itwembel"}) {
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80380580, stand_in<0x80380580, kRandSlot, 1>, r3);
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, none);
    port(0x8026B684, stand_in<0x8026B684, kSideSlot, 1, 0, 3>, none);
    port(0x8027CBFC, stand_in<0x8027CBFC, kExtraSlot, 1>, none);
    port(0x8026D8A4, stand_in<0x8026D8A4, kGroundSlot, 2>, r3);
    port(0x80276308, stand_in<0x80276308, kWallSlot, 1>, r3);
    port(0x8008627C, stand_in<0x8008627C, kNearestSlot, 2>, r3);
    port(0x8027B5B0, stand_in<0x8027B5B0, kCreateSlot, 5, 0, 6>, r3);
    port(0x8027C794, stand_in<0x8027C794, kZeroSlot, 1>, r3);
    port(0x80086644, get_pos, none);
    port(0x8027B730, stand_in<0x8027B730, kOtherSlot, 1>, none);
    port(0x8027C56C, stand_in<0x8027C56C, kOtherSlot, 1, 1>, none);
    port(0x8027542C, stand_in<0x8027542C, kOtherSlot, 1>, none);
    port(0x80275270, stand_in<0x80275270, kOtherSlot, 1>, none);
    port(0x80271590, stand_in<0x80271590, kOtherSlot, 3>, none);
    port(0x8027C9D8, stand_in<0x8027C9D8, kOtherSlot, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, kOtherSlot, 1>, none);
    port(0x80275474, stand_in<0x80275474, kOtherSlot, 1>, none);
    port(0x8027CE44, stand_in<0x8027CE44, kOtherSlot, 1>, none);
    port(0x80030E44, stand_in<0x80030E44, kOtherSlot, 2, 0, 4>, none);
    port(0x80273454, stand_in<0x80273454, kOtherSlot, 1>, none);
    port(0x8027C8D0, stand_in<0x8027C8D0, kOtherSlot, 2, 1, 3>, none);
    port(0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>, none);
    port(0x8027C0CC, stand_in<0x8027C0CC, kOtherSlot, 1, 2>, none);
    port(0x802762B0, stand_in<0x802762B0, kOtherSlot, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, kOtherSlot, 1>, none);
    port(0x80275D5C, stand_in<0x80275D5C, kOtherSlot, 2, 0, 4>, none);
    port(0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>, none);
    port(0x80388220, stand_in<0x80388220, kOtherSlot, 3>, none);
    port(0x803732E8, stand_in<0x803732E8, kOtherSlot, 1>, none);
    port(0x800C7C60, stand_in<0x800C7C60, kOtherSlot, 2>, none);
    port(0x80275258, stand_in<0x80275258, kOtherSlot, 1>, none);
    port(0x8027CAD8, stand_in<0x8027CAD8, kOtherSlot, 1>, none);
    port(0x8026D5CC, stand_in<0x8026D5CC, kOtherSlot, 1>, r3);
    port(0x802756E0, stand_in<0x802756E0, kOtherSlot, 1>, none);
    port(0x802DBAF0, stand_in<0x802DBAF0, kOtherSlot, 3>, none);
    port(0x802DC0AC, stand_in<0x802DC0AC, kOtherSlot, 1>, none);
    port(0x802DC3DC, stand_in<0x802DC3DC, kOtherSlot, 1>, none);
    port(0x802DC310, stand_in<0x802DC310, kOtherSlot, 1>, none);
    port(0x802D9A2C, stand_in<0x802D9A2C, kSearchSlot, 1>, r3);
    port(0x802DAE6C, stand_in<0x802DAE6C, kOtherSlot, 1>, none);
    port(0x802DB398, stand_in<0x802DB398, kOtherSlot, 1>, none);
    port(0x802DB5F0, stand_in<0x802DB5F0, kOtherSlot, 1>, none);
    port(0x802DB74C, stand_in<0x802DB74C, kOtherSlot, 1>, none);
    if (own) {
      port(0x802DAD18, stand_in<0x802DAD18, kOtherSlot, 1>, none);
      port(0x802DA960, stand_in<0x802DA960, kOtherSlot, 1>, none);
      port(0x802DAA10, stand_in<0x802DAA10, kOtherSlot, 1>, none);
      port(0x802D9B78, stand_in<0x802D9B78, kOtherSlot, 1>, none);
      port(0x802DB074, stand_in<0x802DB074, kOtherSlot, 1>, none);
    }
    word(kAttrs + 0x00, kSpeed);
    put(kSpeed + 4, 1.7f);
    word(kSpeed + 0, 40);
    // A walk entry loads its counter at 0xE20 from this word. The set top bit makes a copy that
    // was narrowed on the way differ from the full one.
    word(kAttrs + 0x18, 0x8000002A);
    word(0x804D6D40, kWalkerData);
    // The constants are reached relative to r2, the small-data base of the PowerPC ABI, so their
    // address is worked out from the register. The lunge cases sit around the 15.0: seen from x
    // 100, a fighter at 114.9 is 14.9 away and one at 115.0 is exactly 15 away.
    const u32 k = cpu().regs.gpr[2] + 0x7100;
    put(k, 15.0f);
    put(k + 4, 2.0f);
    put(k + 8, 40.0f);
    put(kCommonAttrs + 0x10, 0.35f);
    put(kCommonAttrs + 0x14, -4.5f);
  }
};

TEST(WembelMovesLockstep, TurnAndSetup) {
  Bench b, own(true);
  struct Case {
    const char* what;
    f32 facing, speed, side;
    u32 mode, draw, low, high;
  };
  // The last two numbers bound the timer. From 0x7FFFFFF0 to 0x80000010 the span wraps to 0x20,
  // although as signed numbers the upper bound lies far below the lower one. From 0xFFFFFFF0 to 5
  // means -16 to 5, a span of 21.
  const Case cases[] = {
      {"ceiling", 1.0f, 1.7f, -1.0f, 1, 3, 20, 50},
      {"floor", -1.0f, 2.5f, 1.0f, 0, 0, 20, 50},
      {"negative bounds", 0.3f, -1.0f, kNaN, 1, 7, 0xFFFFFFF0, 5},
      {"wrapping bounds", kNaN, 3e38f, 0.0f, 0, 1, 0x7FFFFFF0, 0x80000010},
      {"mode 2", -0.0f, 1e-30f, 1.0f, 2, 4, 100, 101},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // FPSCR holds the rounding mode and sticky exception bits. Clearing it for each check keeps a
    // bit raised by a NaN or an overflow from carrying over into the next one.
    b.cpu().regs.fpscr = 0;
    b.put(kItem + 0x2C, k.facing);
    b.put(kSpeed + 4, k.speed);
    // 9.0 equals no case's facing times speed, so an old value left in this word can be told from
    // a newly stored one.
    b.put(kItem + 0x40, 9.0f);
    b.check("turn", kTurn, {kGObj});
    own.reset();
    own.cpu().regs.fpscr = 0;
    own.float_answers(kSideSlot, {k.side});
    // The setup draws twice, first for the surface mode and then for the timer, so this list has
    // to keep that order.
    own.answers(kRandSlot, {k.mode, k.draw});
    own.word(kAttrs + 0x08, k.low);
    own.word(kAttrs + 0x0C, k.high);
    own.put_vec(kItem + 0x4C, 10.5f, 41.25f, -3.0f);
    // With all bits set, a bit that the setup clears in this word becomes visible. A bit that it
    // sets would not.
    own.word(kItem + 0xDC8, 0xFFFFFFFF);
    own.check("setup", kSetup, {kGObj});
  });
}

TEST(WembelMovesLockstep, DamageSumThresholdAndDefeatDraw) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 taken, threshold, state;
    f32 extra, draw, chance;
  };
  // The total is taken plus extra: 25 and 5.0 give 30, equal to the threshold, and 26 and 5.0 give
  // 31, one above it. 16777217 is 2^24 + 1, which an f32 cannot hold, so a sum made in single
  // precision starts from 16777216. 0xFFFFFF00 is -256, which the extra 3.0 raises to -253.
  const Case cases[] = {
      {"recoil", 10, 30, 1, 0.0f, 0.5f, 0.3f},
      {"equal to the threshold", 25, 30, 1, 5.0f, 0.5f, 0.3f},
      {"one above", 26, 30, 1, 5.0f, 0.5f, 0.3f},
      {"thrown, no damage", 0, 30, 19, 0.0f, 0.1f, 0.3f},
      {"launched", 40, 30, 13, 0.0f, 0.1f, 0.3f},
      {"draw at the chance", 40, 30, 13, 0.0f, 0.3f, 0.3f},
      {"NaN chance", 40, 30, 13, 0.0f, 0.3f, kNaN},
      {"negative threshold", 0, 0xFFFFFFFF, 0, 0.0f, 0.9f, 0.3f},
      {"above 2^24", 16777217, 0x7FFFFFFF, 0, 0.0f, 0.9f, 0.3f},
      {"negative total", 0xFFFFFF00, 0, 0, 3.0f, 0.9f, 0.3f},
      {"huge extra", 5, 30, 0, 3e38f, 0.9f, 0.3f},
      {"NaN extra", 5, 30, 0, kNaN, 0.9f, 0.3f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    // The extra damage is a float but the stored total is an integer word, so the sum is converted
    // back. The PowerPC conversion turns 3e38 into 0x7FFFFFFF and a NaN into 0x80000000, whereas a
    // plain C++ cast of either is undefined.
    b.float_answers(kExtraSlot, {k.extra});
    b.float_answers(kRandfSlot, {k.draw});
    b.word(kItem + 0xC9C, k.taken);
    b.word(kSpeed + 0, k.threshold);
    b.word(kItem + 0x24, k.state);
    b.put(kItem + 0x2C, -1.0f);
    // A draw of 0.3 against a chance of 0.3 tells a strict comparison from one that admits
    // equality. With a NaN chance both kinds are false, so the branch taken depends on which way
    // round the test is written.
    b.put(kWalkerData + 8, k.chance);
    b.check("damage", kDamage, {kGObj});
  });
}

TEST(WembelMovesLockstep, FloorWalkCountersOddsAndTurn) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 walk, search;
    u8 odds;
    u32 stop, found, pause;
    f32 facing, core;
  };
  // The odds byte is signed: 0x80 means -128 and 0xFF means -1, where an unsigned read would give
  // 128 and 255. In the last case the walk counter is -1, which is not zero, and taking one from
  // 0x80000000 wraps to 0x7FFFFFFF. Its core value -0.0 compares equal to zero and so does not
  // count as below it.
  const Case cases[] = {
      {"counting", 5, 9, 4, 1, 0, 1, 1.0f, 2.0f},
      {"stops to wait", 0, 9, 4, 0, 0, 1, 1.0f, 2.0f},
      {"odds byte 0x80", 0, 9, 0x80, 3, 0, 1, 1.0f, 2.0f},
      {"odds byte 0xFF", 0, 0, 0xFF, 1, 1, 1, 1.0f, 2.0f},
      {"search finds", 3, 0, 4, 1, 1, 1, 1.0f, 2.0f},
      {"search fails, pause", 3, 0, 4, 1, 0, 0, 1.0f, 2.0f},
      {"search fails, reload", 3, 0, 4, 1, 0, 2, -1.0f, -2.0f},
      {"turns right to left", 3, 4, 4, 1, 0, 1, 1.0f, -0.5f},
      {"turns left to right", 3, 4, 4, 1, 0, 1, -1.0f, 0.5f},
      {"zero facing", 3, 4, 4, 1, 0, 1, 0.0f, -0.5f},
      {"NaN value", 3, 4, 4, 1, 0, 1, -1.0f, kNaN},
      {"negative counters", 0xFFFFFFFF, 0x80000000, 4, 1, 0, 1, 1.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kRandSlot, {k.stop, k.pause});
    b.answers(kSearchSlot, {k.found});
    b.word(kItem + 0xE18, k.walk);
    b.word(kItem + 0xE20, k.search);
    rt::write8(b.cpu(), kAttrs + 0x3C, k.odds);
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0x70, k.core);
    b.put(kItem + 0x40, 0.75f);
    b.check("floor walk", kFloorPhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, FloorWalkCollisionFallWallAndStuck) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 ground, wall, stuck;
    f32 last_x, last_y, speed;
  };
  // Half the 1.7 speed is 0.85, and the last positions lie on both sides of it: 0.4 off on both
  // axes, or 1.0 off on one axis with the other unmoved. A negative speed makes the limit -0.85,
  // which no distance can be under, even with the item at rest. The counter 0x7FFFFFFF wraps to
  // 0x80000000 when one is added.
  const Case cases[] = {
      {"floor lost", 0, 0, 2, 10.0f, 20.0f, 1.7f},
      {"wall", 1, 0x80000000, 2, 10.0f, 20.0f, 1.7f},
      {"stuck, counting", 1, 0, 0, 10.4f, 19.6f, 1.7f},
      {"stuck, fifth frame", 0xFFFFFFFF, 0, 4, 10.0f, 20.0f, 1.7f},
      {"stuck, a high counter", 1, 0, 0x7FFFFFFF, 10.0f, 20.0f, 1.7f},
      {"moved in x", 1, 0, 3, 11.0f, 20.0f, 1.7f},
      {"moved in y", 1, 0, 3, 10.0f, 21.0f, 1.7f},
      {"exactly half the speed", 1, 0, 3, 10.85f, 20.0f, 1.7f},
      {"NaN last position", 1, 0, 3, kNaN, 20.0f, 1.7f},
      {"negative speed", 1, 0, 3, 10.0f, 20.0f, -1.7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    // Some contact answers are 0x80000000 or 0xFFFFFFFF. Those are contacts too, and a test for
    // greater than zero would miss them.
    b.answers(kGroundSlot, {k.ground});
    b.answers(kWallSlot, {k.wall});
    b.word(kItem + 0xE1C, k.stuck);
    b.put_vec(kItem + 0x4C, 10.0f, 20.0f, -3.5f);
    b.put(kItem + 0xDF4, k.last_x);
    b.put(kItem + 0xDF8, k.last_y);
    b.put(kItem + 0xDFC, 6.5f);
    b.put(kSpeed + 4, k.speed);
    b.check("floor walk collision", kFloorColl, {kGObj});
  });
}

TEST(WembelMovesLockstep, CeilingWalkDropBox) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 timer, fighter, draw;
    f32 fx, fy, reach_x, reach_y;
  };
  // The item is at (100, 50), so a fighter at x 120 is exactly the 20 of horizontal reach away,
  // and one at y 100 exactly the 50 of vertical reach. The case with no fighter still leaves a
  // position inside the box, so reading it without looking at the answer first would lead to a
  // different path.
  const Case cases[] = {
      {"counting", 4, kFighter, 1, 100.0f, 40.0f, 20.0f, 50.0f},
      {"drops", 0, kFighter, 1, 110.0f, 40.0f, 20.0f, 50.0f},
      {"drops, left and above", 0, kFighter, 1, 90.0f, 60.0f, 20.0f, 50.0f},
      {"exactly the horizontal range", 0, kFighter, 1, 120.0f, 40.0f, 20.0f, 50.0f},
      {"exactly the vertical range", 0, kFighter, 2, 100.0f, 100.0f, 20.0f, 50.0f},
      {"outside, pause", 0, kFighter, 0, 200.0f, 40.0f, 20.0f, 50.0f},
      {"no fighter, reload", 0, 0, 2, 100.0f, 40.0f, 20.0f, 50.0f},
      {"NaN range", 0, kFighter, 1, 100.0f, 40.0f, kNaN, 50.0f},
      {"negative timer", 0x80000000, kFighter, 1, 100.0f, 40.0f, 20.0f, 50.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kNearestSlot, {k.fighter});
    b.answers(kRandSlot, {k.draw});
    b.word(kItem + 0xE20, k.timer);
    b.put_vec(kItem + 0x4C, 100.0f, 50.0f, 0.0f);
    b.put_vec(kFighterPos, k.fx, k.fy, 3.0f);
    b.put(kAttrs + 0x28, k.reach_x);
    b.put(kAttrs + 0x2C, k.reach_y);
    b.put(kItem + 0x2C, -1.0f);
    b.put(kItem + 0x70, 0.5f);
    b.check("ceiling walk", kCeilingPhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, SurfaceLeavingEntriesAndFallPhysics) {
  Bench b;
  struct Case {
    const char* what;
    u32 mode, state, found;
  };
  const Case cases[] = {
      {"ceiling", 1, 5, 1},
      {"floor", 0, 5, 0},
      {"mode 2", 2, 4, 1},
      {"mode -1", 0xFFFFFFFF, 5, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Each entry gets a freshly laid item, because the one before has already changed the state.
    // Modes 2 and -1 tell a test for exactly 1 from a test for nonzero. The four box values differ
    // in size, so a swapped or negated edge can be traced to its source.
    for (const u32 fn : {kClings, kFall, kDrop}) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      b.word(kItem + 0xE0C, k.mode);
      b.word(kItem + 0xE20, 77);
      b.put_vec(kItem + 0xC1C, 1.5f, -2.5f, 3.25f);
      b.put(kItem + 0xC28, 8.0f);
      b.check("surface-leaving entry", fn, {kGObj});
    }
    // The fall physics reads the state and the search answer, and the case's mode is not laid for
    // it. State 4 comes with a successful search on purpose: the search belongs to state 5, so the
    // answer must make no difference there.
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kSearchSlot, {k.found});
    b.word(kItem + 0x24, k.state);
    b.put(kItem + 0x44, -1.0f);
    b.check("fall physics", kDropPhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, RiseJointSteps) {
  Bench b;
  // The values try the bits 0x40, 0x00020000, 0x00800000 and 0x02000000 in different company, as
  // the joint is marked or left alone depending on them. The last two entries differ in 0x02000000
  // alone.
  const u32 flags[] = {0, 0x40, 0x00800040, 0x02000000, 0x02800000, 0x00020000, 0x00820040, 0xFFFFFFFF, 0xFDFFFFFF};
  for (const u32 f : flags) {
    SCOPED_TRACE(f);
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kRoot + 0x14, f);
    b.put(kRoot + 0x24, 0.5f);
    // The rise sets the lowest bit of this byte. Starting from 0x80 shows both that the bit gets
    // set and that the top bit survives.
    rt::write8(b.cpu(), kItem + 0xDCE, 0x80);
    b.check("rise", kRise, {kGObj});
  }
}

TEST(WembelMovesLockstep, LungeEntryAndDistance) {
  Bench b;
  struct Case {
    const char* what;
    u32 side, count, target;
    f32 fx;
  };
  // The side word, not the fighter's position, picks the catch: 1 is right, and the cases with 0
  // and 2 pin down how other values are sorted. From x 100, 85.5 is 14.5 away on the left. Count 0
  // has run out, while count 1 is the last frame on which a catch can still happen.
  const Case cases[] = {
      {"expired", 1, 0, kFighter, 100.0f},
      {"target lost", 1, 5, 0, 100.0f},
      {"last frame, near", 1, 1, kFighter, 110.0f},
      {"catch right", 1, 9, kFighter, 114.9f},
      {"catch left", 0xFFFFFFFF, 9, kFighter, 85.5f},
      {"none selects left", 0, 9, kFighter, 99.0f},
      {"exactly 15", 1, 9, kFighter, 115.0f},
      {"far", 1, 9, kFighter, 200.0f},
      {"NaN", 1, 9, kFighter, kNaN},
      {"two", 2, 0x80000000, kFighter, 101.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kItem + 0xE10, k.side);
    b.put(kSpeed + 4, 1.7f);
    b.check("lunge entry", kLunge, {kGObj});
    // The second reset matters: the entry has just rewritten the facing, the speed and the
    // counter, and the physics has to start from the case's own values.
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kItem + 0xE10, k.side);
    b.word(kItem + 0xE20, k.count);
    b.word(kItem + 0xE24, k.target);
    b.put(kItem + 0x4C, 100.0f);
    b.put_vec(kFighterPos, k.fx, 3.0f, 4.0f);
    b.check("lunge", kLungePhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, CatchFallAndHoldSteps) {
  Bench b;
  struct Case {
    const char* what;
    u32 airborne, count;
    u8 interval, strength;
  };
  // Both bytes are signed. 0x80 is -128 and 0xFE is -2, so an interval can load a negative count
  // and a strength can be passed on as a negative number.
  const Case cases[] = {
      {"airborne, tick", 1, 0, 0x05, 0x7F},
      {"grounded, counting", 0, 3, 0x80, 0x80},
      {"other value, negative bytes", 2, 0, 0xFF, 0xFE},
      {"negative count", 0xFFFFFFFF, 0xFFFFFFFF, 0x10, 0x01},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kItem + 0xC0, k.airborne);
    b.put(kItem + 0x2C, -1.0f);
    b.check("catch fall", kAirCatchPhys, {kGObj});
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kItem + 0xE20, k.count);
    b.word(kItem + 0xD00, kFighter);
    rt::write8(b.cpu(), kAttrs + 0x3D, k.interval);
    rt::write8(b.cpu(), kAttrs + 0x3E, k.strength);
    b.check("hold", kHoldPhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, RecoilEndsInAFallOrAWalk) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 count, mode;
    f32 facing;
  };
  // Once the count is out, the mode chooses between the fall and the walk. A facing of 0.3 tells
  // code that multiplies by the facing from code that looks at its sign alone.
  const Case cases[] = {
      {"counting", 2, 1, 1.0f}, {"ceiling", 0, 1, 1.0f},           {"mode 2", 0, 2, -1.0f},
      {"floor", 0, 0, -1.0f},   {"floor, odd facing", 0, 0, 0.3f}, {"negative count", 0xFFFFFFFF, 0, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.word(kItem + 0xE20, k.count);
    b.word(kItem + 0xE0C, k.mode);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0x40, 4.0f, 5.0f, 6.0f);
    b.put_vec(kItem + 0xC1C, 1.5f, -2.5f, 3.25f);
    b.check("recoil", kRecoilPhys, {kGObj});
  });
}

TEST(WembelMovesLockstep, SpawnByMode) {
  Bench b;
  struct Case {
    const char* what;
    u32 made, mode, flags;
  };
  // In the first case the creation service answers 0, and the spawn then has to stop before it
  // touches an item. The other cases answer the fixture's own object, so the later stores land in
  // memory that is compared.
  const Case cases[] = {
      {"none made", 0, 1, 0},
      {"ceiling", kGObj, 1, 0x40},
      {"floor", kGObj, 0, 0},
      {"mode 2", kGObj, 2, 0x00800000},
      {"mode -1", kGObj, 0xFFFFFFFF, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kCreateSlot, {k.made});
    // The vector is not really zero here: -0.0 and 1.5 tell a copy of its three words from a store
    // of plain zeros.
    b.put_vec(kZeroVec, 0.0f, -0.0f, 1.5f);
    b.put_vec(kSpawnPos, 12.0f, 13.0f, 14.0f);
    // 9 is no case's mode, so the word shows whether the spawn stored the mode it was given.
    b.word(kItem + 0xE0C, 9);
    b.word(kRoot + 0x14, k.flags);
    b.put_vec(kItem + 0xC1C, 1.5f, -2.5f, 3.25f);
    b.check("spawn", kSpawn, {k.mode, kSpawnPos, 0xFFFFFFFF});
  });
}

}  // namespace
}  // namespace item_wembel_moves_lockstep_test
}  // namespace korv::game::item_wembel_moves_lockstep_test
