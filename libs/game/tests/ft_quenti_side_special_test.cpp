// Quenti's side special on the port fixture, case by case: the entries'
// stores (the delays truncated with saturation, the divided velocities, the
// jumps used up), the gravity delays counting to zero and stopping, the
// ground/air switches with their flags and frames, the dash's ghost record
// (initialised oldest first, shifted every Phys frame), its effect once, the
// illusion request with a failed spawn, the cut-short by the airborne word,
// the end phase's velocities and exits, and the four accessors.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quenti_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_quenti_side_special_test {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Calls the side special's functions one by one at their guest addresses on a prepared fighter,
// and judges them by what they store, which callees they reach and in what order. A case typically
// drops the earlier calls, names the callees, sets answers and fighter fields, runs the function
// and reads the record back. The phases share a few fighter words: 0x2340 counts the gravity delay
// down, 0x2208 carries the request for the illusion, 0x2384 holds the spawned one, and 0x2344 to
// 0x2383 hold the ghost record.
constexpr u32 kCreateGfx = 0x800E9DF8, kGhostRemove = 0x800E9E78, kCmdVar2 = 0x800E9EA0, kCopyGhost = 0x800E9EAC;
constexpr u32 kGhostRot = 0x800E9ED4, kStartEnter = 0x800E9EE8, kAirStartEnter = 0x800E9F6C;
constexpr u32 kStartAnim = 0x800EA004, kAirStartAnim = 0x800EA040, kStartPhys = 0x800EA084;
constexpr u32 kAirStartPhys = 0x800EA0BC, kStartColl = 0x800EA128, kAirStartColl = 0x800EA164;
constexpr u32 kStartToAir = 0x800EA1D4, kAirStartToGround = 0x800EA234, kDashAnim = 0x800EA294;
constexpr u32 kAirDashAnim = 0x800EA344, kDashIasa = 0x800EA3F4, kAirDashIasa = 0x800EA438;
constexpr u32 kDashPhys = 0x800EA47C, kAirDashPhys = 0x800EA534, kDashColl = 0x800EA5EC, kAirDashColl = 0x800EA628;
constexpr u32 kDashToAir = 0x800EA698, kAirDashToGround = 0x800EA700, kDashEnter = 0x800EA768;
constexpr u32 kAirDashEnter = 0x800EA838, kEndAnim = 0x800EA908, kAirEndAnim = 0x800EA944;
constexpr u32 kEndPhys = 0x800EA9AC, kAirEndPhys = 0x800EAA8C, kEndColl = 0x800EAB90, kAirEndColl = 0x800EABCC;
constexpr u32 kEndEnter = 0x800EAC50, kAirEndEnter = 0x800EACD8;

constexpr u32 kChange = ft_state_test::kChangeMotionState, kAnimReset = 0x8006EBA4, kFrames = 0x8006F238;
constexpr u32 kSpawnEffect = 0x8005FDDC, kRotX = 0x80075E78, kIllusion = 0x8029CEB4, kDashGround = 0x80085088;
constexpr u32 kDashAir = 0x80085134, kFall = 0x8007D494, kAirDecel = 0x8007CE94, kGroundLost = 0x80082708;
constexpr u32 kGroundLostEnd = 0x800827A0, kLanded = 0x800822A4, kLedge = 0x80081298, kToAir = 0x8007D60C;
constexpr u32 kToGround = 0x8007D7FC, kGroundDecel = 0x8007C930, kGroundMove = 0x8007CB74;
constexpr u32 kLandingSpecial = 0x800D5CB0, kFriction = 0x80084F3C, kIdle = 0x8008A2BC, kFallEnter = 0x800CC730;
constexpr u32 kSpecialFall = 0x80096900;

// Four slots of three floats fill 0x2344 to 0x2373, and the four rotations follow up to 0x2383.
// The illusion's word comes right after at 0x2384, so a fifth rotation would overwrite it. Slot 0
// is the newest.
constexpr u32 kGhostPos = 0x2344, kGhostRotSlots = 0x2374;

struct QuentiSideSpecial : QuentiFixture {
  QuentiSideSpecial() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecials") {
    // Values such as 0.125 and 3.5 are exact in binary, so a float argument can be compared with a
    // plain double literal. 2.9 and 6.9 have fractions to cut off when they become the delays 2
    // and 6.
    const f32 attrs[] = {2.9f, 4.0f, 0.125f, 0.0625f, 3.5f, 0.25f, -2.5f, 0.375f, 6.9f, 0.03125f, 0.6f, 1.75f};
    for (u32 i = 0; i < 12; ++i) attr_f32(0x24 + 4 * i, attrs[i]);
    set_field(0x170, -3.25f);
    // The frame that the ground/air switches must hand to the state change.
    set_field(0x894, 17.0f);
    rotation(0.0f);
  }
  void rotation(f32 v) {
    stand_in(kRotX, [v](rt::Cpu& c) { c.regs.fpr[1] = {f64(v), f64(v)}; });
  }
  void pos(f32 x, f32 y, f32 z) {
    set_field(0xB0, x);
    set_field(0xB4, y);
    set_field(0xB8, z);
  }
  // The slot is compared as floats, so -0.0 would equal 0.0 and a NaN would match nothing.
  std::vector<f32> ghost(u32 slot) {
    return {field(kGhostPos + 12 * slot), field(kGhostPos + 12 * slot + 4), field(kGhostPos + 12 * slot + 8)};
  }
};

// Writes a word store in the log's own form: 2 at offset 0x2340 reads 80612340: 00000002. Byte
// stores show two digits for the value and do not fit this form.
std::string fmt_word(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

// Rate 1, blend 0 and no partner are common to the changes checked here, so a case gives just the
// state, flags and starting frame.
void expect_change(const ft_state_test::StateChange& c, u32 state, u32 flags, f64 frame) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
  EXPECT_EQ(c.partner, 0u);
}

// ---- accessors ----

TEST_F(QuentiSideSpecial, AccessorsAnswerFromTheStateTheCommandWordAndTheGhostRecord) {
  // The removal answer is 0 at 347, 350 and 352, and 1 just outside that range at 346 and 353.
  // 0x8000015B is 347 with the top bit set and must count as outside, so the state has to be
  // compared as a full word.
  struct Case {
    u32 state, removed;
  };
  for (const Case& k :
       {Case{346, 1}, Case{347, 0}, Case{350, 0}, Case{352, 0}, Case{353, 1}, Case{0, 1}, Case{0x8000015B, 1}}) {
    set_word(0x10, k.state);
    run(kGhostRemove);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.removed) << k.state;
  }
  set_word(0x2208, 0x80000002);
  run(kCmdVar2);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000002u);
  // Words that count up from 0xA0000000 show which slot was copied: slot 2 must give 0xA0000006 to
  // 0xA0000008.
  for (u32 i = 0; i < 12; ++i) f.set_u32(kFighter + kGhostPos + 4 * i, 0xA0000000 + i);
  for (u32 i = 0; i < 4; ++i) set_field(kGhostRotSlots + 4 * i, 0.5f + f32(i));
  for (u32 slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    f.cpu().regs.gpr[4] = slot;
    f.cpu().regs.gpr[5] = 0x806A0000;
    // Sits right after the twelve bytes of the copy, so a copy that runs too long shows here.
    f.set_u32(0x806A000C, 0xEEEEEEEE);
    run(kCopyGhost);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), 0x806A0000 + 4 * k), 0xA0000000 + 3 * slot + k);
    EXPECT_EQ(rt::read32(f.cpu(), 0x806A000C), 0xEEEEEEEEu);
    f.cpu().regs.gpr[4] = slot;
    run(kGhostRot);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.5 + slot);
  }
}

// ---- start phase ----

struct DelayCase {
  f32 delay;
  u32 expected;
};
// The conversion cuts toward zero and saturates: -2.9 becomes -2, stored as 0xFFFFFFFE, while 3e9
// stops at 0x7FFFFFFF and -3e9 at 0x80000000. Not-a-number also gives 0x80000000.
const DelayCase kDelays[] = {{2.9f, 2},          {-2.9f, 0xFFFFFFFE},
                             {0.0f, 0},          {std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
                             {3e9f, 0x7FFFFFFF}, {-3e9f, 0x80000000}};

TEST_F(QuentiSideSpecial, GroundStartEntryStoresDividesAndEnters) {
  for (const DelayCase& d : kDelays) {
    SCOPED_TRACE(d.delay);
    f.clear_calls();
    sites(kStartEnter, {{kChange}, {kAnimReset}});
    attr_f32(0x24, d.delay);
    // An old request and an old illusion, both nonzero, so that the clearing of each can be seen.
    set_word(0x2208, 9);
    set_word(0x2384, 9);
    // The entry divides this velocity in place, 10 / 4 = 2.5, so it is set again for each delay.
    set_field(0xEC, 10.0f);
    f.set_u8(kFighter + 0x1968, 0x11);
    run(kStartEnter);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612208: 00000000", fmt_word(0x2340, d.expected),
                                                          "80612384: 00000000", fmt_word(0xEC, bits(10.0f / 4.0f))}));
    ASSERT_EQ(state_changes().size(), 1u);
    expect_change(state_changes()[0], 347, 0, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kChange, kAnimReset}));
    // The ground start leaves the jump byte alone, while the air start overwrites it.
    EXPECT_EQ(byte(0x1968), 0x11);
  }
}

TEST_F(QuentiSideSpecial, AirStartEntryStopsTheFallDividesAndUsesUpTheJumps) {
  sites(kAirStartEnter, {{kChange}, {kAnimReset}});
  set_field(0x80, -7.0f);
  set_field(0x84, 5.0f);
  set_field(0xEC, 10.0f);
  // The jump byte takes the low byte of this word, so 0x1234ABCD must put 0xCD at 0x1968.
  set_word(0x168, 0x1234ABCD);
  run(kAirStartEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  // The air start divides 0x80 and not 0xEC: -7 / 4 = -1.75, while the 10 stays.
  EXPECT_EQ(field(0x80), -7.0f / 4.0f);
  EXPECT_EQ(field(0xEC), 10.0f);
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_EQ(byte(0x1968), 0xCD);
  expect_change(state_changes().at(0), 350, 0, 0.0);
  // The jumps are used up after the state change.
  const auto stores = fighter_stores();
  ASSERT_FALSE(stores.empty());
  EXPECT_EQ(stores.back(), "80611968: CD");
}

TEST_F(QuentiSideSpecial, StartAnimationsEnterTheDashWhenTheyEnd) {
  // Zero from kFrames means the animation is over. The ground start then goes to the ground dash
  // and the air start to the air dash.
  for (const auto& [fn, next] : {std::pair{kStartAnim, kDashEnter}, {kAirStartAnim, kAirDashEnter}}) {
    for (const u32 frames : {0u, 1u}) {
      f.clear_calls();
      sites(fn, {{kFrames}, {next}});
      answer(kFrames, frames);
      run(fn);
      EXPECT_EQ(f.calls_to(next).size(), frames ? 0u : 1u);
      if (!frames) {
        EXPECT_EQ(f.calls_to(next)[0].arg(3), kGObj);
      }
    }
  }
}

// The counter is tested for zero and not for its sign: 0xFFFFFFFF counts down to 0xFFFFFFFE
// without a fall, and 0x80000000 goes on to 0x7FFFFFFF. A counter of 1 reaches 0 in a frame that
// still does not fall, so the first fall comes one frame later.
TEST_F(QuentiSideSpecial, GravityDelayCountsDownAndStopsAtZero) {
  struct Case {
    u32 counter, after;
    bool falls;
  };
  const Case cases[] = {{1, 0, false}, {0, 0, true}, {0xFFFFFFFF, 0xFFFFFFFE, false}, {0x80000000, 0x7FFFFFFF, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    f.clear_calls();
    // The ground start counts the delay too, though it has no fall step, so a switch to the air
    // goes on with what is left.
    sites(kStartPhys, {{kFriction}});
    set_word(0x2340, k.counter);
    run(kStartPhys);
    EXPECT_EQ(word(0x2340), k.after);
    EXPECT_EQ(f.calls_to(kFriction).at(0).arg(3), kGObj);

    f.clear_calls();
    sites(kAirStartPhys, {{kFall}, {kAirDecel}});
    set_word(0x2340, k.counter);
    run(kAirStartPhys);
    EXPECT_EQ(word(0x2340), k.after);
    const auto falls = f.calls_to(kFall);
    ASSERT_EQ(falls.size(), k.falls ? 1u : 0u);
    if (k.falls) {
      EXPECT_EQ(falls[0].arg(3), kFighter);
      EXPECT_EQ(falls[0].farg(1), 0.0625);
      EXPECT_EQ(falls[0].farg(2), -3.25);
    }
    const auto decel = f.calls_to(kAirDecel).at(0);
    EXPECT_EQ(decel.arg(3), kFighter);
    EXPECT_EQ(decel.farg(1), 0.125);
  }
}

TEST_F(QuentiSideSpecial, CollisionsSwitchOnGroundLossAndLandingOrTryTheLedge) {
  // Ground: only a lost ground switches.
  for (const auto& [fn, to_air] : {std::pair{kStartColl, kStartToAir}, {kDashColl, kDashToAir}}) {
    // A zero answer means the ground is gone, the reverse of kLanded below, where nonzero means a
    // landing.
    for (const u32 on_ground : {0u, 1u}) {
      f.clear_calls();
      sites(fn, {{kGroundLost}, {to_air}});
      answer(kGroundLost, on_ground);
      run(fn);
      EXPECT_EQ(f.calls_to(kGroundLost).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(to_air).size(), on_ground ? 0u : 1u);
    }
  }
  // Air: the landing test by the facing's sign, then the switch or the ledge.
  struct Case {
    f32 facing;
    u32 landed, side;
  };
  // The side comes from comparing the facing with zero, so -0.0 and 0.5 both give 1. An answer of
  // 0x100 must count as landed, which a test of the low byte would miss.
  const Case cases[] = {{1.0f, 1, 1}, {-1.0f, 0, 0xFFFFFFFF}, {-0.0f, 0, 1}, {0.5f, 0x100, 1}};
  for (const auto& [fn, to_ground] : {std::pair{kAirStartColl, kAirStartToGround}, {kAirDashColl, kAirDashToGround}}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.facing);
      f.clear_calls();
      sites(fn, {{kLanded}, {to_ground}, {kLedge}});
      answer(kLanded, k.landed);
      set_field(0x2C, k.facing);
      run(fn);
      const auto land = f.calls_to(kLanded).at(0);
      EXPECT_EQ(land.arg(3), kGObj);
      EXPECT_EQ(land.arg(4), k.side);
      EXPECT_EQ(f.calls_to(to_ground).size(), k.landed ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kLedge).size(), k.landed ? 0u : 1u);
    }
  }
}

// Here first is the callee that must run before the state change, and clears_request tells whether
// the switch zeroes 0x2208.
struct SwitchCase {
  const char* what;
  u32 fn, first, state, flags;
  bool clears_request;
};

// A switch changes the state but not the progress: frame 17 from 0x894 goes into the state change,
// and the gravity delay stays at 5. The dash pair also zeroes the request at 0x2208. Comparing the
// full store list catches a callback or other field written by mistake.
TEST_F(QuentiSideSpecial, SwitchesKeepTheFrameAndInstallNothing) {
  const SwitchCase cases[] = {
      {"start to air", kStartToAir, kToAir, 350, 0x0C4C5880, false},
      {"start to ground", kAirStartToGround, kToGround, 347, 0x0C4C5880, false},
      {"dash to air", kDashToAir, kToAir, 351, 0x0C4C5884, true},
      {"dash to ground", kAirDashToGround, kToGround, 348, 0x0C4C5884, true},
  };
  for (const SwitchCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(k.fn, {{k.first}, {kChange}});
    set_word(0x2208, 1);
    set_word(0x2340, 5);
    run(k.fn);
    EXPECT_EQ(order(), (std::vector<u32>{k.first, kChange}));
    EXPECT_EQ(f.calls_to(k.first)[0].arg(3), kFighter);
    expect_change(state_changes().at(0), k.state, k.flags, 17.0);
    EXPECT_EQ(word(0x2208), k.clears_request ? 0u : 1u);
    EXPECT_EQ(word(0x2340), 5u);
    EXPECT_EQ(fighter_stores(),
              k.clears_request ? std::vector<std::string>{"80612208: 00000000"} : std::vector<std::string>{});
  }
}

// ---- dash phase ----

TEST_F(QuentiSideSpecial, DashEntryFillsTheGhostRecordOldestFirst) {
  // Filling the four slots with the present position and rotation leaves no ghost from an earlier
  // dash. The air entry must do the same as the ground entry, apart from its state.
  for (const auto& [fn, state] : {std::pair{kDashEnter, 348u}, {kAirDashEnter, 351u}}) {
    SCOPED_TRACE(state);
    f.clear_calls();
    sites(fn, {{kChange}, {kRotX}});
    rotation(-0.75f);
    pos(4.5f, -1.5f, 0.25f);
    set_word(0x21BC, 0);
    run(fn);
    expect_change(state_changes().at(0), state, 0x800, 0.0);
    const auto rot = f.calls_to(kRotX).at(0);
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.arg(4), 0u);
    for (u32 s = 0; s < 4; ++s) {
      EXPECT_EQ(ghost(s), (std::vector<f32>{4.5f, -1.5f, 0.25f})) << s;
      EXPECT_EQ(field(kGhostRotSlots + 4 * s), -0.75f) << s;
    }
    EXPECT_EQ(word(0x21BC), kCreateGfx);
    // Oldest slot first, positions before rotations, the callback last.
    std::vector<u32> firsts;
    for (const std::string& s : fighter_stores()) {
      const u32 off = std::stoul(s.substr(0, 8), nullptr, 16) - kFighter;
      // Rotation stores become 100 plus their slot, position stores their slot number, and others
      // keep their offset. For example 0x2368 lies 36 bytes into the positions and becomes 3,
      // while 0x2380 lies 12 bytes into the rotations and becomes 103.
      const u32 group = off >= kGhostRotSlots && off < kGhostRotSlots + 16 ? 100 + (off - kGhostRotSlots) / 4
                        : off >= kGhostPos && off < kGhostPos + 48         ? (off - kGhostPos) / 12
                                                                           : off;
      // Neighbouring stores of one group count once, so the order of x, y and z inside a slot is
      // left open.
      if (firsts.empty() || firsts.back() != group) firsts.push_back(group);
    }
    EXPECT_EQ(firsts, (std::vector<u32>{3, 2, 1, 0, 103, 102, 101, 100, 0x21BC}));
  }
}

// The state change clears the per-state callback words as it records the
// new state: the dash's effect callback is installed after it.
TEST_F(QuentiSideSpecial, DashEffectCallbackOutlastsTheStateChange) {
  for (const auto& [fn, state] : {std::pair{kDashEnter, 348u}, {kAirDashEnter, 351u}}) {
    SCOPED_TRACE(state);
    f.clear_calls();
    sites(fn, {{kChange}, {kRotX}});
    stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    set_word(0x21BC, 0x80808080);
    run(fn);
    EXPECT_EQ(word(0x10), state);
    EXPECT_EQ(word(0x21BC), kCreateGfx);
  }
}

// The shift must start with the oldest slot: 2 into 3, 1 into 2, 0 into 1, then the present
// position into 0. In the other direction slot 0 would be copied into each of the rest. What slot
// 3 held is lost.
TEST_F(QuentiSideSpecial, GhostShiftAgesEverySlotEachPhysFrame) {
  struct Phys {
    u32 fn;
    std::vector<Sites> s;
  };
  const Phys phys[] = {{kDashPhys, {{kDashGround}, {kRotX}}},
                       {kAirDashPhys, {{kDashAir}, {kRotX}}},
                       {kEndPhys, {{kGroundDecel}, {kGroundMove}, {kRotX}}},
                       {kAirEndPhys, {{kFall}, {kAirDecel}, {kRotX}}}};
  for (const Phys& p : phys) {
    SCOPED_TRACE(p.fn);
    f.clear_calls();
    sites(p.fn, p.s);
    // Slot s holds 10s, 10s + 1 and 10s + 2 with rotation 100 + s, so after one shift slot 3 reads
    // 20, 21, 22 and 102.
    for (u32 s = 0; s < 4; ++s) {
      for (u32 k = 0; k < 3; ++k) set_field(kGhostPos + 12 * s + 4 * k, f32(10 * s + k));
      set_field(kGhostRotSlots + 4 * s, f32(100 + s));
    }
    pos(-8.0f, 16.0f, 32.0f);
    rotation(2.5f);
    run(p.fn);
    EXPECT_EQ(ghost(0), (std::vector<f32>{-8.0f, 16.0f, 32.0f}));
    EXPECT_EQ(ghost(1), (std::vector<f32>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(ghost(2), (std::vector<f32>{10.0f, 11.0f, 12.0f}));
    EXPECT_EQ(ghost(3), (std::vector<f32>{20.0f, 21.0f, 22.0f}));
    EXPECT_EQ(field(kGhostRotSlots), 2.5f);
    EXPECT_EQ(field(kGhostRotSlots + 4), 100.0f);
    EXPECT_EQ(field(kGhostRotSlots + 8), 101.0f);
    EXPECT_EQ(field(kGhostRotSlots + 12), 102.0f);
    EXPECT_EQ(f.calls_to(kRotX).at(0).arg(4), 0u);
    EXPECT_EQ(order().back(), kRotX);  // the shift comes after the physics
  }
}

TEST_F(QuentiSideSpecial, DashPhysicsAndEndPhysicsCallTheirSteps) {
  f.clear_calls();
  sites(kDashPhys, {{kDashGround}, {kRotX}});
  run(kDashPhys);
  EXPECT_EQ(f.calls_to(kDashGround).at(0).arg(3), kGObj);
  f.clear_calls();
  sites(kAirDashPhys, {{kDashAir}, {kRotX}});
  run(kAirDashPhys);
  EXPECT_EQ(f.calls_to(kDashAir).at(0).arg(3), kGObj);

  // A counter of 3 goes to 2, and 0 stays at 0 instead of wrapping. In the air the fall step runs
  // at 0 alone; the ground end just counts.
  for (const u32 counter : {3u, 0u}) {
    f.clear_calls();
    sites(kEndPhys, {{kGroundDecel}, {kGroundMove}, {kRotX}});
    set_word(0x2340, counter);
    run(kEndPhys);
    EXPECT_EQ(word(0x2340), counter ? counter - 1 : 0u);
    const auto decel = f.calls_to(kGroundDecel).at(0);
    EXPECT_EQ(decel.arg(3), kFighter);
    EXPECT_EQ(decel.farg(1), 0.25);
    EXPECT_EQ(f.calls_to(kGroundMove).at(0).arg(3), kGObj);

    f.clear_calls();
    sites(kAirEndPhys, {{kFall}, {kAirDecel}, {kRotX}});
    set_word(0x2340, counter);
    run(kAirEndPhys);
    EXPECT_EQ(word(0x2340), counter ? counter - 1 : 0u);
    const auto falls = f.calls_to(kFall);
    ASSERT_EQ(falls.size(), counter ? 0u : 1u);
    if (!counter) {
      // The end has its own fall and deceleration values, 0.03125 and 0.375, where the air start
      // uses 0.0625 and 0.125.
      EXPECT_EQ(falls[0].farg(1), 0.03125);
      EXPECT_EQ(falls[0].farg(2), -3.25);
    }
    EXPECT_EQ(f.calls_to(kAirDecel).at(0).farg(1), 0.375);
  }
}

TEST_F(QuentiSideSpecial, DashEffectSpawnsOnceAndAlwaysSetsTheHitlagCallbacks) {
  // Bit 0x80 of 0x2219 marks the effect as spawned: 0x41 spawns it and becomes 0xC1, while 0xC1
  // spawns nothing. Both cases then store the two callbacks and clear 0x21BC, so the function
  // takes itself out after one run.
  for (const u8 flags : {u8(0x41), u8(0xC1)}) {
    SCOPED_TRACE(int(flags));
    f.clear_calls();
    sites(kCreateGfx, {{kSpawnEffect}});
    f.set_u8(kFighter + 0x2219, flags);
    set_word(0x21BC, kCreateGfx);
    // A variadic call tells its callee through a condition register bit whether floats are passed.
    // Starting with the bits set lets the float_args check below show that the function cleared
    // it.
    f.cpu().regs.cr = 0xFFFFFFFF;
    run(kCreateGfx);
    const auto spawns = f.calls_to(kSpawnEffect);
    ASSERT_EQ(spawns.size(), flags & 0x80 ? 0u : 1u);
    if (spawns.size()) {
      EXPECT_EQ(spawns[0].arg(3), 1165u);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      EXPECT_EQ(spawns[0].arg(5), joint(0));
      EXPECT_EQ(spawns[0].arg(6), kFighter + 0x2C);
      EXPECT_FALSE(spawns[0].float_args());
    }
    EXPECT_EQ(byte(0x2219), 0xC1);
    auto stores = fighter_stores();
    if (!(flags & 0x80)) {
      ASSERT_FALSE(stores.empty());
      EXPECT_EQ(stores.front(), "80612219: C1");
      stores.erase(stores.begin());
    }
    EXPECT_EQ(stores, (std::vector<std::string>{"806121D4: 8005BA40", "806121D8: 8005BAC4", "806121BC: 00000000"}));
  }
}

// The frames field is the kFrames answer, request the word at 0x2208, kind the word at 0x4, and
// made what the spawn returns, with 0 for a failure.
struct IllusionCase {
  const char* what;
  u32 fn, frames, request, kind, made;
};

TEST_F(QuentiSideSpecial, DashAnimationEndsFirstThenServesTheIllusionRequest) {
  // The request is served at exactly 1; 2 and 0x80000001 are left as they are. Kind 1 passes 56 to
  // the spawn and the other kinds here pass 57, with 0x101 showing that the whole word is
  // compared.
  const IllusionCase cases[] = {
      {"ground, Quenti", kDashAnim, 1, 1, 1, 0x806B0000},
      {"air, Pirrow, at the end", kAirDashAnim, 0, 1, 22, 0x806B0000},
      {"ground, another kind", kDashAnim, 0, 1, 0x101, 0x806B0000},
      {"a failed spawn", kDashAnim, 1, 1, 1, 0},
      {"request 2", kAirDashAnim, 1, 2, 1, 0x806B0000},
      {"request with high bits", kDashAnim, 1, 0x80000001, 1, 0x806B0000},
  };
  for (const IllusionCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    const u32 end = k.fn == kDashAnim ? kEndEnter : kAirEndEnter;
    sites(k.fn, {{kFrames}, {end}, {kIllusion}});
    answer(kFrames, k.frames);
    answer(kIllusion, k.made);
    set_word(0x4, k.kind);
    set_word(0x2208, k.request);
    // A failed spawn must leave this word and the byte at 0x2222 as they were. The request is used
    // up all the same, so the spawn is not tried again on the next frame.
    set_word(0x2384, 0x12345678);
    f.set_u8(kFighter + 0x2222, 0x5F);
    set_field(0x2C, -1.0f);
    run(k.fn);
    EXPECT_EQ(f.calls_to(end).size(), k.frames ? 0u : 1u);
    const auto spawns = f.calls_to(kIllusion);
    const bool asks = k.request == 1;
    ASSERT_EQ(spawns.size(), asks ? 1u : 0u);
    EXPECT_EQ(word(0x2208), asks ? 0u : k.request);
    if (!asks) {
      continue;
    }
    EXPECT_EQ(spawns[0].arg(3), kGObj);
    EXPECT_EQ(spawns[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(spawns[0].arg(5), k.kind == 1 ? 56u : 57u);
    EXPECT_EQ(spawns[0].farg(1), -1.0);
    // On the dash's last frame the end state is entered first, and the request is still served in
    // the same call.
    if (!k.frames) {
      EXPECT_EQ(order(), (std::vector<u32>{kFrames, end, kIllusion}));
    }
    EXPECT_EQ(word(0x2384), k.made ? k.made : 0x12345678u);
    // A successful spawn sets bit 0x20, which turns 0x5F into 0x7F.
    EXPECT_EQ(byte(0x2222), k.made ? 0x7F : 0x5F);
  }
}

// Both functions share one table, because the end is picked by the word at 0xE0 and not by which
// dash is running. That word must equal 1 for the air end, so 2 goes to the ground end. The button
// is bit 0x200, the one bit that 0xFFFFFDFF leaves out.
TEST_F(QuentiSideSpecial, SpecialButtonCutsTheDashShortByTheAirborneWord) {
  struct Case {
    u32 pressed, airborne, enters;
  };
  const Case cases[] = {
      {0x200, 1, kAirEndEnter}, {0x200, 0, kEndEnter}, {0xFFFFFFFF, 2, kEndEnter}, {0xFFFFFDFF, 1, 0}, {0, 0, 0}};
  for (const u32 fn : {kDashIasa, kAirDashIasa}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << k.pressed << " " << k.airborne);
      f.clear_calls();
      sites(fn, {{kAirEndEnter}, {kEndEnter}});
      set_word(0x668, k.pressed);
      set_word(0xE0, k.airborne);
      run(fn);
      if (k.enters) {
        EXPECT_EQ(order(), std::vector<u32>{k.enters});
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      } else {
        EXPECT_TRUE(f.calls().empty());
      }
    }
  }
}

// ---- end phase ----

TEST_F(QuentiSideSpecial, EndEntriesSetTheVelocityByFacingThenTheDelayAndTheBit) {
  // Each velocity is an attribute times the facing: a facing of -1 gives 3.5 * -1 = -3.5 on the
  // ground and -2.5 * -1 = 2.5 in the air, where 0x84 is zeroed as well. The delay 6.9 is cut to
  // 6, and bit 0x20 turns 0x01 into 0x21.
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    f.clear_calls();
    sites(kEndEnter, {{kChange}});
    set_field(0x2C, facing);
    f.set_u8(kFighter + 0x2222, 0x01);
    attr_f32(0x44, 6.9f);
    run(kEndEnter);
    expect_change(state_changes().at(0), 349, 0x800, 0.0);
    EXPECT_EQ(fighter_stores(),
              (std::vector<std::string>{fmt_word(0xEC, bits(3.5f * facing)), "80612340: 00000006", "80612222: 21"}));

    f.clear_calls();
    sites(kAirEndEnter, {{kChange}});
    // Set back because the ground entry has just added its bit.
    f.set_u8(kFighter + 0x2222, 0x01);
    set_field(0x84, 9.0f);
    run(kAirEndEnter);
    expect_change(state_changes().at(0), 352, 0x800, 0.0);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{fmt_word(0x80, bits(-2.5f * facing)), "80610084: 00000000",
                                                          "80612340: 00000006", "80612222: 21"}));
  }
}

TEST_F(QuentiSideSpecial, EndAnimationsAndCollisions) {
  for (const u32 frames : {0u, 1u}) {
    f.clear_calls();
    sites(kEndAnim, {{kFrames}, {kIdle}});
    answer(kFrames, frames);
    run(kEndAnim);
    EXPECT_EQ(f.calls_to(kIdle).size(), frames ? 0u : 1u);

    f.clear_calls();
    sites(kAirEndAnim, {{kFrames}, {kSpecialFall}});
    answer(kFrames, frames);
    run(kAirEndAnim);
    const auto falls = f.calls_to(kSpecialFall);
    ASSERT_EQ(falls.size(), frames ? 0u : 1u);
    if (!frames) {
      EXPECT_EQ(falls[0].arg(3), kGObj);
      EXPECT_EQ(falls[0].arg(4), 1u);
      EXPECT_EQ(falls[0].arg(5), 0u);
      EXPECT_EQ(falls[0].arg(6), 1u);
      // 0.6 is not exact in binary, so the expected value goes through a float first; the double
      // 0.6 would differ.
      EXPECT_EQ(falls[0].farg(1), f64(0.6f));
      EXPECT_EQ(falls[0].farg(2), 1.75);
    }
  }
  // The ground end falls with the common fall rather than switching.
  for (const u32 on_ground : {0u, 1u}) {
    f.clear_calls();
    sites(kEndColl, {{kGroundLostEnd}, {kFallEnter}});
    answer(kGroundLostEnd, on_ground);
    run(kEndColl);
    EXPECT_EQ(f.calls_to(kGroundLostEnd).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kFallEnter).size(), on_ground ? 0u : 1u);
  }
  for (const u32 landed : {0u, 1u}) {
    f.clear_calls();
    // A landing leaves through the landing state, which gets the same 1.75 as the special fall
    // above. Otherwise the ledge is tried, as in the air start and dash.
    sites(kAirEndColl, {{kLanded}, {kLandingSpecial}, {kLedge}});
    answer(kLanded, landed);
    set_field(0x2C, -1.0f);
    run(kAirEndColl);
    EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0xFFFFFFFFu);
    const auto lands = f.calls_to(kLandingSpecial);
    ASSERT_EQ(lands.size(), landed ? 1u : 0u);
    if (landed) {
      EXPECT_EQ(lands[0].arg(3), kGObj);
      EXPECT_EQ(lands[0].arg(4), 0u);
      EXPECT_EQ(lands[0].farg(1), 1.75);
    }
    EXPECT_EQ(f.calls_to(kLedge).size(), landed ? 0u : 1u);
  }
}

TEST_F(QuentiSideSpecial, EmptyInterruptsChangeNothing) {
  for (const u32 fn : {0x800EA07Cu, 0x800EA080u, 0x800EA9A4u, 0x800EA9A8u}) {
    f.clear_calls();
    // Each button bit is set, including the one that cuts the dash short, and these four functions
    // must still make no call and no store.
    set_word(0x668, 0xFFFFFFFF);
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_side_special_test
