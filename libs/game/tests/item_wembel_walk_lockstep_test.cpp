// The Wembel in lockstep against guest code written from its steps, in both
// floating-point modes: the opponent search with its truncated reach and
// strict bounds, the collision step of the standing states in every surface
// mode, the ceiling walk's block-dispatched collision with its constants
// read from guest data, the pause's collision and walk on (two branches to
// the same callees), the catch from the air, the let-go entry and states,
// and the release with every selector and flag.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_wembel_walk();

namespace korv::game::item_wembel_walk_lockstep_test {
namespace item_wembel_walk_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSearch = 0x802D9A2C, kCeilingColl = 0x802DA730, kPauseAnim = 0x802DAEA8, kPauseColl = 0x802DAFCC;
constexpr u32 kAirCatch = 0x802DB398, kLetGo = 0x802DB9F4, kRelease = 0x802DBAF0, kLetGoRight = 0x802DBC68,
              kLetGoLeft = 0x802DBD7C;
constexpr u32 kStanding[] = {0x802D9EF4, 0x802DA05C, 0x802DB2B0, 0x802DC268};
constexpr u32 kSpeed = 0x80A34000, kFighter = 0x80B10000, kFighterPos = 0x80A70000, kJointPos = 0x80A71000;
constexpr u32 kReleaseSeen = 0x80AA0000;  // the joint position the release was handed
// Guest addresses of the constants the ceiling walk reads. Bench fills them with 0.0, -1.0 and
// 0.5, and the ceiling walk test overwrites them row by row.
constexpr u32 kAbsBelow = 0x804DD600, kWallFactor = 0x804DD618, kStuckFactor = 0x804DD61C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kStateSlot = 1,
  kCeilingSlot,
  kWallQuerySlot,
  kWallSlot,
  kZeroSlot,
  kAnimSlot,
  kSideSlot,
  kRandSlot,
  kNearestSlot,
  kCaughtSlot,
  kJointSlot,
  kOtherSlot
};

// ftLib_GetPos: the fighter's position from the case, written at r4.
void get_pos(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80086644, 2, 0);
  // Copying raw words instead of floats carries the NaN position of the search cases through with
  // its bits unchanged.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kFighterPos + k));
}
// lb_8000B1CC: the joint's world position, written at r5.
void joint_pos(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kJointPos + k));
}
// ftCo_800C7B0C: logged with the release point r5 points at; the joint
// position r4 points at kept beside.
void let_fighter_go(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800C7B0C, 4, 1, 5);
  // The log holds r4 only as an address. Copying the three words it points at to a fixed place
  // keeps the position itself after the call has returned.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kReleaseSeen + k, rt::read32(c, c.regs.gpr[4] + k));
}

struct Bench : projectile_lockstep::Bench {
  explicit Bench(bool release_stood_in = false)
      : projectile_lockstep::Bench(guest_code_item_wembel_walk(), {"vantor/it/kinds/itwembel"}) {
    // The template arguments are the guest address, the answer slot, the number of integer
    // arguments to log and, where given, the number of float arguments. The last argument of
    // port() names the register that carries the result.
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80276214, stand_in<0x80276214, kOtherSlot, 1>, none);
    port(0x8004C750, stand_in<0x8004C750, kCeilingSlot, 1>, r3);
    port(0x802762D8, stand_in<0x802762D8, kWallQuerySlot, 1>, r3);
    port(0x80276308, stand_in<0x80276308, kWallSlot, 1>, r3);
    port(0x8027C794, stand_in<0x8027C794, kZeroSlot, 1>, r3);
    port(0x8026D6F4, stand_in<0x8026D6F4, kOtherSlot, 2>, r3);
    port(0x8026B684, stand_in<0x8026B684, kSideSlot, 1>, none);
    port(0x802756E0, stand_in<0x802756E0, kOtherSlot, 1>, none);
    port(0x80272C6C, stand_in<0x80272C6C, kAnimSlot, 1>, r3);
    port(0x80273454, stand_in<0x80273454, kOtherSlot, 1>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>, r3);
    port(0x80275258, stand_in<0x80275258, kOtherSlot, 1>, none);
    port(0x80274F28, stand_in<0x80274F28, kOtherSlot, 4>, none);
    port(0x80380580, stand_in<0x80380580, kRandSlot, 1>, r3);
    port(0x8008627C, stand_in<0x8008627C, kNearestSlot, 2>, r3);
    port(0x8027CA7C, stand_in<0x8027CA7C, kCaughtSlot, 1>, r3);
    port(0x80086644, get_pos, none);
    port(0x80272CC0, stand_in<0x80272CC0, kJointSlot, 2>, r3);
    port(0x8000B1CC, joint_pos, none);
    port(0x800C7B0C, let_fighter_go, none);
    port(0x8027CAD8, stand_in<0x8027CAD8, kOtherSlot, 1>, none);
    port(0x8026D5CC, stand_in<0x8026D5CC, kOtherSlot, 1>, r3);
    port(0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>, none);
    port(0x80275270, stand_in<0x80275270, kOtherSlot, 1>, none);
    if (release_stood_in) port(kRelease, stand_in<kRelease, kOtherSlot, 3>, none);
    // The tests rewrite the speed at kSpeed + 4 but not this pointer to it, so the pointer has to
    // survive the reset() that opens each case.
    word(kAttrs + 0x00, kSpeed);
    put(kSpeed + 4, 1.7f);
    word(kAttrs + 0x18, 0x8000002A);
    put(kAbsBelow, 0.0f);
    put(kWallFactor, -1.0f);
    put(kStuckFactor, 0.5f);
  }
};

// Aims at the edges of the search box around the item: the horizontal reach loses its fraction
// before the comparison, and a fighter exactly on a bound counts as outside.
TEST(WembelWalkLockstep, SearchTruncatesTheReachAndBoundsStrictly) {
  Bench b;
  // reach and reach7 are two horizontal reaches, reach7 being the one for state 7. x and y place
  // the item, fx and fy the fighter.
  struct Case {
    const char* what;
    u32 state, fighter, caught;
    f32 reach, reach7, vreach, x, y, fx, fy;
  };
  // A reach of 30.9 becomes 30, so a fighter at 129.9 is 29.9 away and inside, while one at 130.5
  // is outside although 30.5 is less than 30.9. In state 7 a distance of 5.5 fits the reach of 30
  // but not 5.9 cut to 5, which tells the two fields apart. The huge reach, 3e38, exceeds every
  // 32-bit integer, and the fighter at 1e30 lies between the two. Comparisons with NaN are false,
  // so the NaN rows show which way round each test is written.
  const Case cases[] = {
      {"inside, right", 1, kFighter, 0, 30.9f, 5.0f, 10.0f, 100.0f, 50.0f, 129.9f, 45.0f},
      {"inside, left", 1, kFighter, 0, 30.9f, 5.0f, 10.0f, 100.0f, 50.0f, 70.1f, 55.0f},
      {"beyond the truncated reach", 1, kFighter, 0, 30.9f, 5.0f, 10.0f, 100.0f, 50.0f, 130.5f, 50.0f},
      {"exactly at the reach", 0, kFighter, 0, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, 70.0f, 50.0f},
      {"exactly at the vertical reach", 2, kFighter, 0, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, 110.0f, 60.0f},
      {"straight above", 8, kFighter, 0, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, 100.0f, 55.0f},
      {"waiting uses the other reach", 7, kFighter, 0, 30.0f, 5.9f, 10.0f, 100.0f, 50.0f, 94.5f, 50.0f},
      {"waiting, out of the short reach", 7, kFighter, 0, 30.0f, 5.9f, 10.0f, 100.0f, 50.0f, 110.0f, 50.0f},
      {"negative reach", 1, kFighter, 0, -3.5f, 5.0f, 10.0f, 100.0f, 50.0f, 100.0f, 50.0f},
      {"huge reach", 1, kFighter, 0, 3e38f, 5.0f, 10.0f, 100.0f, 50.0f, 1e30f, 50.0f},
      {"NaN position", 1, kFighter, 0, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, kNaN, 50.0f},
      {"NaN vertical reach", 1, kFighter, 0, 30.0f, 5.0f, kNaN, 100.0f, 50.0f, 101.0f, 50.0f},
      {"already caught", 1, kFighter, 1, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, 101.0f, 50.0f},
      {"no fighter", 1, 0, 0, 30.0f, 5.0f, 10.0f, 100.0f, 50.0f, 101.0f, 50.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // Clearing fpscr selects rounding to nearest and drops sticky flags, so a case can't depend on
    // the arithmetic of the one before it.
    b.cpu().regs.fpscr = 0;
    b.answers(kNearestSlot, {k.fighter});
    b.answers(kCaughtSlot, {k.caught});
    b.word(kItem + 0x24, k.state);
    // Arbitrary marks in the words that later tests use for the side and the caught fighter. A
    // store, or the lack of one, then shows.
    b.word(kItem + 0xE10, 0x12345);
    b.word(kItem + 0xE24, 0xCAFE);
    b.put(kAttrs + 0x1C, k.reach);
    b.put(kAttrs + 0x20, k.reach7);
    b.put(kAttrs + 0x24, k.vreach);
    b.put(kItem + 0x4C, k.x);
    b.put(kItem + 0x50, k.y);
    b.put_vec(kFighterPos, k.fx, k.fy, -7.0f);
    b.check("search", kSearch, {kGObj});
  });
}

// Runs four standing states through the same table, since they share the choice between ceiling
// and floor collision.
TEST(WembelWalkLockstep, StandingCollisionInEverySurfaceMode) {
  Bench b;
  struct Case {
    const char* what;
    u32 mode, contact;
  };
  // Only mode 1 is labelled as the ceiling here; 2, -1 and 0x80000001 go to the floor. The whole
  // word must therefore be compared with 1, since a test for non-zero or of the low bit would pick
  // the wrong branch. The pause below sorts mode 2 the other way.
  const Case cases[] = {
      {"ceiling, contact", 1, 1},
      {"ceiling, none", 1, 0},
      {"ceiling, negative contact", 1, 0xFFFFFFFF},
      {"floor", 0, 0},
      {"mode 2 takes the floor", 2, 1},
      {"mode -1", 0xFFFFFFFF, 1},
      {"high bit", 0x80000001, 1},
  };
  for (const u32 fn : kStanding) {
    // The address is printed in decimal when a check fails: 0x802D9EF4 appears as 2150473460.
    SCOPED_TRACE(fn);
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      b.answers(kCeilingSlot, {k.contact});
      b.word(kItem + 0xE0C, k.mode);
      b.put_vec(kItem + 0x378 + 4, 1.5f, -2.5f, 3.25f);
      b.word(kItem + 0x378 + 0x188, 0x8000BEEF);
      b.word(kItem + 0xC30, 0x77);
      b.check("standing collision", fn, {kGObj});
    });
  }
}

// Covers the two reasons to turn, a wall and too many frames without progress, and changes the
// guest constants to prove they are read from memory and not built into the port.
TEST(WembelWalkLockstep, CeilingWalkCollisionTurnsAndCountsWithTheGuestConstants) {
  Bench b;
  struct Case {
    const char* what;
    u32 wall_query, wall, stuck, contact;
    f32 x, y, last_x, last_y, speed, below, wall_factor, stuck_factor;
  };
  // The stuck threshold is speed times factor: 1.7 * 0.5 = 0.85, so moves of 0.3 count as stuck
  // and a move of 1.0 does not. With the factor at 0.375 the threshold is 0.6375, and a move of
  // 0.7 changes sides. A counter of 4 reaches 5 and turns; 0xFFFFFFF0 is -16 and must be compared
  // as signed. The wall factor of -1.25 separates a real multiplication from a plain change of
  // sign.
  const Case cases[] = {
      {"wall by the query", 1, 0, 2, 1, 10.0f, 20.0f, 10.0f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"wall by the contact", 0, 5, 4, 0, 10.0f, 20.0f, 10.0f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"wall, odd factor", 0, 0x80000000, 3, 1, 10.0f, 20.0f, 10.0f, 20.0f, 1.7f, 0.0f, -1.25f, 0.5f},
      {"stuck, counting", 0, 0, 0, 0, 10.0f, 20.0f, 10.3f, 19.7f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"stuck, counting to 4", 0, 0, 3, 0, 10.0f, 20.0f, 9.9f, 20.1f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"stuck, the fifth frame turns", 0, 0, 4, 1, 10.0f, 20.0f, 10.0f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"stuck, a negative counter", 0, 0, 0xFFFFFFF0, 1, 10.0f, 20.0f, 10.0f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"moved in x", 0, 0, 3, 0, 10.0f, 20.0f, 11.0f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"moved in y", 0, 0, 3, 0, 10.0f, 20.0f, 10.0f, 19.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"exactly the threshold", 0, 0, 3, 0, 10.0f, 20.0f, 10.85f, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
      {"odd threshold factor", 0, 0, 2, 0, 10.0f, 20.0f, 10.7f, 20.0f, 1.7f, 0.0f, -1.0f, 0.375f},
      {"odd absolute bound", 0, 0, 2, 0, 10.0f, 20.0f, 10.2f, 20.0f, 1.7f, 0.25f, -1.0f, 0.5f},
      {"odd absolute bound, negative", 0, 0, 2, 0, 10.0f, 20.0f, 9.9f, 20.0f, 1.7f, -0.5f, -1.0f, 0.5f},
      {"NaN speed", 0, 0, 2, 0, 10.0f, 20.0f, 10.0f, 20.0f, kNaN, 0.0f, -1.0f, 0.5f},
      {"NaN last position", 0, 0, 4, 0, 10.0f, 20.0f, kNaN, 20.0f, 1.7f, 0.0f, -1.0f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kCeilingSlot, {k.contact});
    b.answers(kWallQuerySlot, {k.wall_query});
    b.answers(kWallSlot, {k.wall});
    b.word(kItem + 0xE1C, k.stuck);
    b.put_vec(kItem + 0x378 + 4, k.x, k.y, 3.25f);
    b.word(kItem + 0x378 + 0x188, 0x8000BEEF);
    // The last position has its own z, 6.5 against the current 3.25, so copying the current
    // position over it changes all three words even where x and y already match.
    b.put(kItem + 0xDF4, k.last_x);
    b.put(kItem + 0xDF8, k.last_y);
    b.put(kItem + 0xDFC, 6.5f);
    b.put(kItem + 0x2C, -1.0f);
    b.put(kItem + 0x40, 0.3f);
    b.put(kSpeed + 4, k.speed);
    b.put(kAbsBelow, k.below);
    b.put(kWallFactor, k.wall_factor);
    b.put(kStuckFactor, k.stuck_factor);
    b.check("ceiling walk collision", kCeilingColl, {kGObj});
  });
}

// Checks the pause's collision and its end on the same rows: mode and contact steer the first,
// while the animation's answer decides whether the second walks on.
TEST(WembelWalkLockstep, PauseCollisionAndWalkOn) {
  Bench b;
  struct Case {
    const char* what;
    u32 mode, contact, running;
    f32 side, speed;
  };
  // Every mode but 0 is labelled as the ceiling, unlike in the standing states. Walking on needs
  // an animation answer of exactly 0: 2 and 0x80000000 both mean it still plays, so neither a
  // comparison with 1 nor a signed test above zero will do.
  const Case cases[] = {
      {"floor, walks on", 0, 1, 0, 1.0f, 1.7f},
      {"ceiling, walks on", 1, 1, 0, -1.0f, 1.7f},
      {"mode 2 is the ceiling", 2, 0, 0, 0.3f, 2.5f},
      {"mode -1 is the ceiling", 0xFFFFFFFF, 0xFFFFFFFF, 0, -0.0f, 3e38f},
      {"still playing", 1, 0, 1, 1.0f, 1.7f},
      {"still playing, the sign bit", 0, 0, 0x80000000, 1.0f, 1.7f},
      {"still playing, 2", 1, 0, 2, -1.0f, 1.7f},
      {"NaN side", 0, 0, 0, kNaN, 1.7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kCeilingSlot, {k.contact});
    b.answers(kAnimSlot, {k.running});
    b.float_answers(kSideSlot, {k.side});
    b.word(kItem + 0xE0C, k.mode);
    b.put_vec(kItem + 0x378 + 4, 1.5f, -2.5f, 3.25f);
    b.word(kItem + 0x378 + 0x188, 0x8000BEEF);
    b.put_vec(kItem + 0x40, 4.0f, 5.0f, 6.0f);
    // Non-zero counters, so that clearing them leaves a trace. 0xE1C is the ceiling walk's stuck
    // counter.
    b.word(kItem + 0xE18, 7);
    b.word(kItem + 0xE1C, 8);
    b.put(kSpeed + 4, k.speed);
    b.check("pause collision", kPauseColl, {kGObj});
    b.check("pause end", kPauseAnim, {kGObj});
  });
}

// Both functions depend on the caught side, a signed word where 1 is right and -1 is left. The
// rows with 0, 2 and the lowest integer show what happens to values that are neither.
TEST(WembelWalkLockstep, CatchFromTheAirAndLetGoEntry) {
  Bench b;
  struct Case {
    const char* what;
    u32 side, draw;
  };
  const Case cases[] = {
      {"right", 1, 1}, {"left", 0xFFFFFFFF, 0}, {"none", 0, 2}, {"two", 2, 0xFFFFFFFF}, {"lowest", 0x80000000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kRandSlot, {k.draw});
    b.word(kItem + 0xE10, k.side);
    b.word(kItem + 0xE24, kFighter);
    // The let-go states count their frames in this word, so a leftover 99 makes a restart of the
    // count visible.
    b.word(kItem + 0xE20, 99);
    b.put_vec(kItem + 0x40, 4.0f, 5.0f, 6.0f);
    b.check("catch from the air", kAirCatch, {kGObj});
    b.check("let-go entry", kLetGo, {kGObj});
  });
}

TEST(WembelWalkLockstep, ReleaseBySelectorAndFlag) {
  Bench b;
  struct Case {
    const char* what;
    u32 state, held, caught, selector, flag;
    f32 top, bottom;
  };
  // The selectors run from -2 to 2, and the flags 7 and 0x80000000 check that it is not narrowed
  // to a single bit. The last two rows break the match between the fighter held at 0xD00 and the
  // one caught at 0xE24, first with neither present and then with addresses 4 apart.
  const Case cases[] = {
      {"selector -1", 13, kFighter, kFighter, 0xFFFFFFFF, 0, 12.0f, 4.5f},
      {"selector 0", 13, kFighter, kFighter, 0, 1, 12.0f, 4.5f},
      {"selector 1", 14, kFighter, kFighter, 1, 0, -3.0f, 0.1f},
      {"selector 2", 15, kFighter, kFighter, 2, 7, 1e-30f, 3e38f},
      {"selector -2", 0, kFighter, kFighter, 0xFFFFFFFE, 0x80000000, kNaN, 1.0f},
      {"lunging", 8, kFighter, kFighter, 1, 1, 12.0f, 4.5f},
      {"nothing held", 13, 0, 0, 1, 1, 12.0f, 4.5f},
      {"another fighter", 13, kFighter, kFighter + 4, 1, 1, 12.0f, 4.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.answers(kJointSlot, {0x80B20000});
    b.word(kItem + 0x24, k.state);
    b.word(kItem + 0xD00, k.held);
    b.word(kItem + 0xD04, 0x55);
    b.word(kItem + 0xE24, k.caught);
    b.put(kItem + 0x420, k.top);
    b.put(kItem + 0x428, k.bottom);
    // The item's position and the joint's share no coordinate, so the values in the log and at
    // kReleaseSeen tell which of the two the release used.
    b.put_vec(kItem + 0x4C, 100.25f, -40.5f, 0.75f);
    b.put_vec(kJointPos, 9.0f, 8.0f, 7.0f);
    b.put(kAttrs + 0x30, 11.5f);
    b.put(kAttrs + 0x34, -6.25f);
    // The selector and the flag follow the GObj as the second and third integer arguments, in r4
    // and r5.
    b.check("release", kRelease, {kGObj, k.selector, k.flag});
  });
}

// The release depends on an integer frame count being equal to a float from the attributes, and
// the rest on the count passing 39. The real release is stood in for, so only the call to it is
// seen.
TEST(WembelWalkLockstep, LetGoStatesReleaseOnTheirFrameAndRest) {
  Bench b(true);
  struct Case {
    const char* what;
    u32 count;
    f32 at;
  };
  // 12 against 12.5 fails only if the float is not truncated first. 0x7FFFFFFF is 2147483647,
  // which rounds up to 2147483648 as a single and so matches its row, but would not match as a
  // double. Zero equals -0.0, and NaN equals nothing. The rows at 39, 40 and 41 stand around the
  // limit of the count.
  const Case cases[] = {
      {"on the frame", 12, 12.0f},
      {"before it", 11, 12.0f},
      {"not whole", 12, 12.5f},
      {"at 40", 40, 40.0f},
      {"past 39", 41, 12.0f},
      {"at 39", 39, 39.0f},
      {"zero, -0.0", 0, -0.0f},
      {"negative", 0xFFFFFFFF, -1.0f},
      {"huge", 0x7FFFFFFF, 2147483648.0f},
      {"lowest", 0x80000000, -2147483648.0f},
      {"NaN frame", 12, kNaN},
  };
  for (const u32 fn : {kLetGoRight, kLetGoLeft}) {
    SCOPED_TRACE(fn);
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      b.word(kItem + 0xE20, k.count);
      b.put(kAttrs + 0x38, k.at);
      b.check("let go", fn, {kGObj});
    });
  }
}

}  // namespace
}  // namespace item_wembel_walk_lockstep_test
}  // namespace korv::game::item_wembel_walk_lockstep_test
