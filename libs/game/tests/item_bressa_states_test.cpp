// The bressa creature's states on the port fixture, with the values its
// steps give: the spawn's turn and guards, the joint asserts and dirty
// rule, the flee turn, the pauses' last frames, the arrival's draws, the
// egg run's count and position, the damage limits and both knock-outs with
// their stack slots, and the end of a hit reaction over every saved state.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_bressa_states_test {
namespace item_bressa_states_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kParams = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJoint = 0x80660000, kCommon = 0x80670000, kStage = 0x80680000;
constexpr u32 kPos = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x8027B5B0, kAnimationRuns = 0x80272C6C, kStop = 0x80273454;
constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528, kAssert = 0x80388220;
// The egg's creator is a stub in these tests, so a laying is seen as one call with its position
// pointer and facing, and no egg state gets mixed into the list of entered states.
constexpr u32 kDirtySub = 0x803732E8, kDirty = 0x800C6AFC, kEgg = 0x802EFA44;
constexpr u32 kStageDefeat = 0x801FD4CC, kLaunch = 0x8027BA54, kKnockDown = 0x8027B964, kPlace = 0x80276100;

// The digit in a callback's name is the state it belongs to. The walk runs 0, 1, 2, 3, 4 and then
// 6 for the stay, with 7 for laying, 5 for fleeing, 8 for the hit reaction, and 9 and 10 for the
// two knock-outs.
constexpr u32 kSpawn = 0x802ECD3C, kColl0 = 0x802ECF70, kAnim1 = 0x802ED040, kAnim3 = 0x802ED088, kColl2 = 0x802ED198,
              kColl4 = 0x802ED31C, kAnim6 = 0x802ED520, kAnim7 = 0x802ED79C, kAnim8 = 0x802ED92C, kPhys9 = 0x802EDD18,
              kColl9 = 0x802EDD34, kAnim10 = 0x802EDD54, kColl10 = 0x802EDDA0, kDamage = 0x802EDDC0,
              kForget = 0x802EE1E0, kPosition = 0x802ECD1C, kRemove = 0x802ECE90, kAnim5 = 0x802ED8E4,
              kAnim9 = 0x802EDCD0, kLay = 0x802ED774;

// This fixture registers the creature's unit alone and writes fields by raw offset. Its parameters
// match those of the smoke test, so worked values can be compared, but gravity is 0.25 here.
struct BressaStates : ::testing::Test {
  BressaStates() {
    f.register_unit("vantor/it/kinds/itbressa");
    for (const u32 s :
         {kEnterState, kCreate,     kAnimationRuns, kStop,       kRandi,      kRandf,      kAssert,     kDirtySub,
          kDirty,      kEgg,        kStageDefeat,   kLaunch,     kKnockDown,  kPlace,      0x8026B3A8u, 0x802756D0u,
          0x802756E0u, 0x802762BCu, 0x8027C794u,    0x8027C79Cu, 0x8026B894u, 0x8027B730u, 0x801FD448u})
      f.stub(s, [this, s](rt::Cpu& c) {
        // Random answers are taken from draws by the number of draws recorded since the last
        // clear. The current call is already in that record, hence the minus one. Past the end the
        // last value repeats, and an empty list answers 0. Most other services leave 0x5A5A5A5A in
        // r3, so a function that should answer 0 but lets a callee's result through is caught. The
        // two collision services answer 0x80000007, which their callers must pass on.
        if (s == kCreate)
          c.regs.gpr[3] = created;
        else if (s == kAnimationRuns)
          c.regs.gpr[3] = running;
        else if (s == kRandi)
          c.regs.gpr[3] = draws.empty() ? 0 : draws[std::min<size_t>(f.calls_to(kRandi).size() - 1, draws.size() - 1)];
        else if (s == kRandf)
          c.regs.fpr[1] = {drawn_f, drawn_f};
        else if (s == 0x8027C794 || s == 0x8027C79C)
          c.regs.gpr[3] = 0x80000007;
        else
          c.regs.gpr[3] = 0x5A5A5A5A;
      });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kParams);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x10, 0.25f);
    f.set_u32(0x804D6D40, kCommon);
    f.set_f32(kCommon + 8, 0.5f);
    f.set_f32(kParams + 0x04, 1.5f);
    f.set_f32(kParams + 0x08, 12.0f);
    f.set_f32(kParams + 0x0C, 20.0f);
    f.set_f32(kParams + 0x10, 100.0f);
    f.set_f32(kParams + 0x14, 30.5f);
    f.set_f32(kParams + 0x18, 40.0f);
    f.set_f32(kParams + 0x1C, 10.0f);
    f.set_f32(kParams + 0x24, 2.0f);
    f.set_f32(kParams + 0x28, -50.0f);
    f.set_f32(kParams + 0x2C, 50.0f);
    f.set_f32(kParams + 0x30, -10.0f);
    f.set_f32(kParams + 0x34, 10.0f);
    f.set_f32(kParams + 0x38, 4.0f);
    f.set_f32(kParams + 0x3C, 3.0f);
    f.set_u32(kParams + 0x40, 10);
    f.set_u32(kParams + 0x44, 30);
    f.set_u32(kParams + 0x48, 3);
    // Offset 0x2C is the facing and 0x5D0 the animation rate. Both are factors of the walking
    // speed, so leaving either at zero would hide a wrong speed behind a zero product.
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0x5D0, 1.0f);
  }
  // Clearing the calls also restarts the sequence in draws at its first value. r3 is loaded here,
  // while r4 and f1 keep what the test placed in them.
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Reading the list also checks that each state entry was given the item's GObj and the value 2
  // in r5. A test that calls this for the state numbers gets those two checks as well.
  std::vector<u32> states() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.arg(5), 2u);
      out.push_back(c.arg(4));
    }
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  u32 created = kGObj, running = 1;
  std::vector<u32> draws;
  f64 drawn_f = 0.75;
};

// The facing is compared with 1.0 after rounding to single precision. 1.0000000001 rounds to
// exactly 1.0f and turns the model, but 0.9999999 becomes about 0.99999988 and does not. NaN
// equals nothing, so it does not turn either.
TEST_F(BressaStates, SpawnTurnsOnlyAnExactRightFacing) {
  struct Case {
    f64 facing;
    bool turns;
  };
  for (const Case c : {Case{1.0, true}, Case{1.0000000001, true}, Case{-1.0, false}, Case{0.9999999, false},
                       Case{std::numeric_limits<f64>::quiet_NaN(), false}}) {
    SCOPED_TRACE(c.facing);
    // A rotation that is not touched must keep this marker. The flag byte starts at 0xFF and must
    // end at 0xEF, which shows that bit 0x10 was cleared and its neighbours were left alone.
    f.set_u32(kJoint + 0x20, 0x12345678);
    f.set_u32(kJoint + 0x14, 0);
    f.set_u8(kItem + 0xDCC, 0xFF);
    f.set_u32(kItem + 0xE0C, 99);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {c.facing, c.facing};
    EXPECT_EQ(run(kSpawn, kStage), kGObj);
    EXPECT_EQ(testing::call_text(f.calls_to(kCreate).at(0)),
              "8027B5B0(000000E9, 80690000, 00000000, 00000000, 00000001)");
    // Facings are compared as bit patterns because a NaN never compares equal to itself. The
    // creation call must get the full double, while the item keeps the rounded single.
    EXPECT_EQ(std::bit_cast<u64>(f.calls_to(kCreate).at(0).farg(1)), std::bit_cast<u64>(c.facing));
    EXPECT_EQ(u32_at(kItem + 0xDF4), kStage);
    EXPECT_EQ(u32_at(kItem + 0xE0C), 0u);
    EXPECT_EQ(u32_at(kItem + 0x2C), std::bit_cast<u32>(f32(c.facing)));
    EXPECT_EQ(u32_at(kItem + 0xE04), std::bit_cast<u32>(f32(c.facing)));
    EXPECT_EQ(u32_at(kJoint + 0x20), c.turns ? 0x40490FDBu : 0x12345678u);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.turns ? 1u : 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
    EXPECT_EQ(f.calls_to(0x8026B3A8).at(0).arg(3), kGObj);
    EXPECT_EQ(states(), std::vector<u32>{0});
  }
  // The marker 0x77 must survive, since after a failed creation the spawn may not store the stage
  // pointer anywhere.
  created = 0;
  f.set_u32(kItem + 0xDF4, 0x77);
  EXPECT_EQ(run(kSpawn, kStage), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
  EXPECT_EQ(u32_at(kItem + 0xDF4), 0x77u);
}

// Flag 0x02000000 on the joint suppresses the dirty call. Flag 0x40 does so too, unless 0x00800000
// is set with it, as 0x00800040 shows. Flag 0x20000 raises the assert, and because the stub
// returns, the rotation and its dirty call still follow. The spawn faces 1.0 because no other
// facing reaches the rotation.
TEST_F(BressaStates, RotationAssertsAndDirtyRule) {
  struct Case {
    u32 flags;
    bool quaternion_assert, dirty_call;
  };
  for (const Case c : {Case{0, false, true}, Case{0x20000, true, true}, Case{0x02000000, false, false},
                       Case{0x40, false, false}, Case{0x00800040, false, true}, Case{0x00800000, false, true}}) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kJoint + 0x14, c.flags);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    run(kSpawn, kStage);
    if (c.quaternion_assert) {
      EXPECT_EQ(testing::call_text(f.calls_to(kAssert).at(0)), "80388220(804D5708, 00000295, 803F9180)");
    } else {
      EXPECT_TRUE(f.calls_to(kAssert).empty());
    }
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.dirty_call ? 1u : 0u);
    if (c.dirty_call) {
      EXPECT_EQ(f.calls_to(kDirtySub).at(0).arg(3), kJoint);
    }
  }
}

// The three expected rotations are minus pi, two pi and pi as single floats. The new facing is the
// negated spawn facing. The current facing is preset to 7 to show that it plays no part.
TEST_F(BressaStates, FleeTurnsAwayFromTheSpawnFacing) {
  struct Case {
    f32 spawn_facing;
    u32 rotation;
    f32 facing;
  };
  for (const Case c : {Case{-1.0f, 0xC0490FDB, 1.0f}, Case{1.0f, 0x40C90FDB, -1.0f}, Case{0.5f, 0x40490FDB, -0.5f}}) {
    SCOPED_TRACE(c.spawn_facing);
    f.set_f32(kItem + 0xE00, 0.5f);
    f.set_f32(kItem + 0xDFC, 0.5f);
    f.set_f32(kItem + 0xE04, c.spawn_facing);
    f.set_f32(kItem + 0x2C, 7.0f);
    f.set_f32(kItem + 0x5D0, 3.0f);
    f.set_u8(kItem + 0xDCC, 0x01);
    EXPECT_EQ(run(kAnim6), 0u);
    // The stay has run out: it leaves, the egg timer is not looked at.
    EXPECT_EQ(states(), std::vector<u32>{5});
    EXPECT_TRUE(f.calls_to(kAnimationRuns).empty());
    EXPECT_EQ(u32_at(kJoint + 0x20), c.rotation);
    EXPECT_EQ(f32_at(kItem + 0x2C), c.facing);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x11);
    // The speed is built from the facing just stored: a spawn facing of 1 gives 3 * (1.5 * -1) =
    // -4.5. Using the old facing of 7 would give 31.5.
    EXPECT_EQ(f32_at(kItem + 0x40), 3.0f * (1.5f * c.facing));
    // Both timers are lowered before either is tested, so the egg timer also moves on the step
    // that ends the stay.
    EXPECT_EQ(f32_at(kItem + 0xE00), -0.5f);
    EXPECT_EQ(f32_at(kItem + 0xDFC), -0.5f);
  }
}

// A timer has run out when it is below zero, not at zero. A stay of 1.0 falls to 0.0 and goes on,
// while 0.0 falls to -1.0 and ends. The end of the stay comes first, then a due egg. If neither
// applies, an ended animation enters state 6 again to repeat it.
TEST_F(BressaStates, StayCountsBothTimersDown) {
  struct Case {
    f32 stay, egg;
    u32 running;
    std::vector<u32> states;
  };
  for (const Case& c : {Case{1.0f, 1.0f, 1, {}}, Case{1.0f, 0.5f, 1, {7}}, Case{5.0f, 5.0f, 0, {6}},
                        Case{0.0f, 0.0f, 0, {5}}, Case{5.0f, 1.0f, 0, {6}}}) {
    SCOPED_TRACE(c.stay);
    f.set_f32(kItem + 0xE00, c.stay);
    f.set_f32(kItem + 0xDFC, c.egg);
    f.set_f32(kItem + 0xE04, -1.0f);
    running = c.running;
    run(kAnim6);
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(f32_at(kItem + 0xE00), c.stay - 1.0f);
    EXPECT_EQ(f32_at(kItem + 0xDFC), c.egg - 1.0f);
  }
}

TEST_F(BressaStates, PausesEndAfterTheTimerGoesBelowZero) {
  struct Case {
    u32 fn;
    f32 timer;
    bool ends;
    u32 next;
  };
  for (const Case c : {Case{kAnim1, 0.0f, true, 2}, Case{kAnim1, 1.0f, false, 2}, Case{kAnim1, 0.5f, true, 2},
                       Case{kAnim3, 0.0f, true, 4}, Case{kAnim3, 1.0f, false, 4},
                       Case{kAnim3, std::numeric_limits<f32>::quiet_NaN(), false, 4}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.fn, c.timer));
    f.set_f32(kItem + 0xDF8, c.timer);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kItem + 0x40, 99.0f);
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(states(), c.ends ? std::vector<u32>{c.next} : std::vector<u32>{});
    if (c.ends) {
      // Walking back flips the speed before the facing multiplies it.
      EXPECT_EQ(f32_at(kItem + 0x40), c.next == 2 ? 1.5f : -1.5f);
    }
  }
}

// State 2 walks backwards, so its lines are crossed from the other side: facing 1.0 ends at x = 10
// or less, and any other facing at x = -10 or more. A NaN facing is not 1.0 and falls under the
// second rule, where x = 0 ends the walk. A NaN position fails the comparison in state 0, and the
// walk goes on.
TEST_F(BressaStates, LinesEndTheWalksAtTheirBounds) {
  struct Case {
    u32 fn;
    f32 facing, x;
    bool ends;
  };
  for (const Case c :
       {Case{kColl2, 1.0f, 10.0f, true}, Case{kColl2, 1.0f, 10.5f, false}, Case{kColl2, -1.0f, -10.0f, true},
        Case{kColl2, -1.0f, -10.5f, false}, Case{kColl2, std::numeric_limits<f32>::quiet_NaN(), 0.0f, true},
        Case{kColl0, -1.0f, -50.0f, true}, Case{kColl0, -1.0f, -49.0f, false},
        Case{kColl0, 1.0f, std::numeric_limits<f32>::quiet_NaN(), false}}) {
    SCOPED_TRACE(fmt::format("{:#x} {} {}", c.fn, c.facing, c.x));
    f.set_f32(kItem + 0x2C, c.facing);
    f.set_f32(kItem + 0x4C, c.x);
    f.set_u32(kItem + 0xDF8, 0);
    EXPECT_EQ(run(c.fn), 0u);
    if (!c.ends) {
      // A walk that has not reached its line must make no call at all, not merely enter no state.
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(states(), std::vector<u32>{c.fn == kColl2 ? 3u : 1u});
    EXPECT_EQ(f.calls_to(kStop).at(0).arg(3), kGObj);
    EXPECT_EQ(f32_at(kItem + 0xDF8), c.fn == kColl2 ? 20.0f : 12.0f);
  }
}

// Spans of 0.75 and 0.999 are both cut to 0, not rounded to 1. The draws are still made with 0 as
// their limit, so the number and order of random calls stay the same, and the timers come out at
// their bases of 100 and 40.
TEST_F(BressaStates, ArrivalDrawsWithSpansBelowOne) {
  f.set_f32(kParams + 0x14, 0.75f);
  f.set_f32(kParams + 0x1C, 0.999f);
  f.set_f32(kItem + 0x4C, 50.0f);
  draws = {0, 0, 1};
  run(kColl4);
  const auto r = f.calls_to(kRandi);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].arg(3), 0u);
  EXPECT_EQ(r[1].arg(3), 0u);
  EXPECT_EQ(r[2].arg(3), 2u);
  EXPECT_EQ(f32_at(kItem + 0xE00), 100.0f);
  EXPECT_EQ(f32_at(kItem + 0xDFC), 40.0f);
  EXPECT_EQ(u32_at(kItem + 0xE08), 3u);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  EXPECT_EQ(states(), std::vector<u32>{6});
  // The coin flip's zero gives no eggs.
  draws = {0, 0, 0};
  run(kColl4);
  EXPECT_EQ(u32_at(kItem + 0xE08), 0u);
}

// The egg is laid before the count is looked at, so a count of 0 still gives one egg and leaves
// -1. The next egg timer is drawn again as 40 + 4 = 44, although the run has just ended.
TEST_F(BressaStates, EggRunLaysAtLeastOneEgg) {
  running = 0;
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0x4C, 5.0f);
  f.set_f32(kItem + 0x50, 6.0f);
  f.set_f32(kItem + 0x54, 7.0f);
  f.set_u32(kItem + 0xE08, 0);
  draws = {4};
  run(kAnim7);
  const auto egg = f.calls_to(kEgg).at(0);
  EXPECT_EQ(egg.arg(3), kGObj);
  // The position is handed over as a pointer into the caller's own stack frame, so it stays valid
  // no longer than the laying call.
  EXPECT_EQ(egg.arg(4), egg.sp + 0x14);
  EXPECT_EQ(egg.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 10u);
  EXPECT_EQ(u32_at(kItem + 0xE08), 0xFFFFFFFFu);
  EXPECT_EQ(f32_at(kItem + 0xDFC), 44.0f);
  EXPECT_EQ(states(), std::vector<u32>{6});
  running = 1;
  run(kAnim7);
  EXPECT_TRUE(f.calls_to(kEgg).empty());
  EXPECT_TRUE(states().empty());
}

// Totals equal to a limit already count as reaching it: 10 flees, and both 0 + 30 and 5 + 25 knock
// out. The sum is compared as a signed number, so 0x7FFFFFFF + 1 wraps to a negative value and
// gives the plain hit reaction. A draw of 0.49 still launches, while 0.5 knocks down.
TEST_F(BressaStates, DamageLimitsAndKnockOutSlots) {
  struct Case {
    u32 total, hit;
    f64 draw;
    u32 state;
  };
  for (const Case c : {Case{0, 10, 0.0, 5}, Case{9, 0, 0.0, 8}, Case{0, 30, 0.0, 9}, Case{5, 25, 0.5, 10},
                       Case{0, 30, 0.49, 9}, Case{0x7FFFFFFF, 1, 0.0, 8}}) {
    SCOPED_TRACE(c.total + c.hit);
    f.set_u32(kItem + 0xE0C, c.total);
    f.set_u32(kItem + 0xCA0, c.hit);
    // The top bit is set in the current state so that the saved copy at 0xE10 must be the whole
    // word, not a shortened one.
    f.set_u32(kItem + 0x24, 0x80000004);
    f.set_u32(kItem + 0xDF4, kStage);
    f.set_u32(kItem + 0xDEC, 5);
    f.set_f32(kItem + 0xE04, 1.0f);
    f.set_f32(kItem + 0x4C, -3.5f);
    f.set_f32(kItem + 0x50, 2.25f);
    f.set_f32(kItem + 0x54, 9.0f);
    f.set_u32(kJoint + 0x14, 0);
    drawn_f = c.draw;
    EXPECT_EQ(run(kDamage), 0u);
    EXPECT_EQ(u32_at(kItem + 0xE0C), c.total + c.hit);
    EXPECT_EQ(states(), std::vector<u32>{c.state});
    if (c.state == 8) {
      EXPECT_EQ(u32_at(kItem + 0xE10), 0x80000004u);
      EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kStop, 0x802756D0}));
    }
    // Fleeing from damage raises the animation rate to 2 before the speed is worked out, which
    // gives -3. With the fixture's rate of 1, still in place in the first case, the result would
    // have been -1.5.
    if (c.state == 5) {
      EXPECT_EQ(f32_at(kItem + 0x5D0), 2.0f);
      EXPECT_EQ(f32_at(kItem + 0x40), 2.0f * (1.5f * -1.0f));
    }
    if (c.state < 9) continue;
    EXPECT_EQ(f.calls_to(kStageDefeat).at(0).arg(3), kStage);
    EXPECT_EQ(u32_at(kItem + 0xDF4), kStage);
    EXPECT_EQ(u32_at(kJoint + 0x1C), 0x40490FDBu);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kJoint);
    EXPECT_EQ(f.calls_to(0x802762BC).at(0).arg(3), kItem);
    // The current position is copied word for word into the three words at 0x37C.
    for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(u32_at(kItem + 0x37C + i), u32_at(kItem + 0x4C + i));
    const auto place = f.calls_to(kPlace).at(0);
    EXPECT_EQ(place.arg(3), kGObj);
    // The two knock-outs build the position in different slots of the same stack frame, 0x54 for
    // the launch and 0x48 for the knock-down. The check therefore also shows which branch prepared
    // it.
    EXPECT_EQ(place.arg(4) - place.sp, c.state == 9 ? 0x54u : 0x48u);
    EXPECT_EQ(f32_at(place.arg(4) + 4), 2.25f);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10);
    if (c.state == 9) {
      EXPECT_EQ(testing::call_text(f.calls_to(kLaunch).at(0)), "8027BA54(80600000, 80610040)");
    } else {
      EXPECT_EQ(testing::call_text(f.calls_to(kKnockDown).at(0)), "8027B964(80600000, 00000000)");
      EXPECT_EQ(u32_at(kItem + 0xDEC), 0u);
    }
  }
  // Without a stage GObj nothing is reported; a joint with 0x02000000 is not
  // marked dirty.
  f.set_u32(kItem + 0xE0C, 100);
  // The hit of 1 left from the last case brings the total to 101, well past the limit, so this run
  // takes a knock-out with no stage to report to.
  f.set_u32(kItem + 0xDF4, 0);
  f.set_u32(kJoint + 0x14, 0x02000000);
  run(kDamage);
  EXPECT_TRUE(f.calls_to(kStageDefeat).empty());
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  // The total stays above the limit, so the knock-out repeats. Its rotation at 0x1C has its own
  // assert, which reports 0x280, where the spawn's rotation at 0x20 reports 0x295.
  f.set_u32(kJoint + 0x14, 0x20000);
  run(kDamage);
  EXPECT_EQ(testing::call_text(f.calls_to(kAssert).at(0)), "80388220(804D5708, 00000280, 803F9180)");
}

// The order of the calls matters here: the saved state is entered in full, with its stop or its
// turn, before 0x802756E0 is called. State 5 marks the joint dirty because fleeing turns the model
// again. Saved values above 8 skip the state change but not that last call.
TEST_F(BressaStates, HitReactionEndEntersTheSavedState) {
  struct Case {
    u32 saved;
    std::vector<u32> calls;
  };
  const u32 kMark = 0x802756E0, kLift = 0x802756D0;
  for (const Case& c :
       {Case{0, {kEnterState, kMark}}, Case{1, {kEnterState, kStop, kMark}}, Case{2, {kEnterState, kMark}},
        Case{3, {kEnterState, kStop, kMark}}, Case{4, {kEnterState, kMark}}, Case{5, {kEnterState, kDirtySub, kMark}},
        Case{6, {kEnterState, kMark}}, Case{7, {kEnterState, kMark}}, Case{8, {kEnterState, kStop, kLift, kMark}},
        Case{9, {kMark}}, Case{0xFFFFFFFF, {kMark}}}) {
    SCOPED_TRACE(c.saved);
    running = 0;
    f.set_u32(kItem + 0xE10, c.saved);
    f.set_u32(kItem + 0x24, 8);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kItem + 0xE04, 1.0f);
    f.set_f32(kItem + 0xDF8, 77.0f);
    f.set_f32(kItem + 0xE00, 55.0f);
    f.set_u32(kJoint + 0x14, 0);
    EXPECT_EQ(run(kAnim8), 0u);
    std::vector<u32> expected{kAnimationRuns};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(item_smoke::call_targets(f), expected);
    if (c.saved <= 8) {
      EXPECT_EQ(states(), std::vector<u32>{c.saved});
    }
    // The two pauses start over at 12 and 20 when they are resumed, and other states leave the
    // pause timer at 77. The stay timer keeps its 55, so a hit during the stay neither lengthens
    // it nor draws it again.
    EXPECT_EQ(f32_at(kItem + 0xDF8), c.saved == 1 ? 12.0f : c.saved == 3 ? 20.0f : 77.0f);
    EXPECT_EQ(f32_at(kItem + 0xE00), 55.0f);
    if (c.saved == 0 || c.saved == 4) {
      EXPECT_EQ(f32_at(kItem + 0x40), -1.5f);
    }
    if (c.saved == 2) {
      EXPECT_EQ(f32_at(kItem + 0x40), 1.5f);
    }
    // Entering the hit reaction again saves the current state word, which is 8 here, so the saved
    // value stays 8.
    if (c.saved == 8) {
      EXPECT_EQ(u32_at(kItem + 0xE10), 8u);
    }
  }
  // While the reaction's animation is still playing, the function asks about it and does nothing
  // else.
  running = 1;
  run(kAnim8);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kAnimationRuns});
}

// The first entry is an empty function, called through the fixture directly so that its write log
// and an untouched r3 can both be checked. Gravity then takes 0.25 from an upward speed of 1.0.
TEST_F(BressaStates, DefeatedStatesAndSmallEntries) {
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_TRUE(f.call(0x802EDD9C).empty());
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  f.set_f32(kItem + 0x44, 1.0f);
  run(kPhys9);
  EXPECT_EQ(f32_at(kItem + 0x44), 0.75f);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kColl9), 0x80000007u);
  EXPECT_EQ(run(kColl10), 0x80000007u);
  // These three states loop: when the animation ends they enter their own state again, and while
  // it plays they enter none. Both answers are tried for each.
  for (const u32 fn : {kAnim5, kAnim9, kAnim10}) {
    SCOPED_TRACE(fn);
    for (const u32 r : {0u, 1u}) {
      running = r;
      EXPECT_EQ(run(fn), 0u);
      EXPECT_EQ(states(), r ? std::vector<u32>{} : std::vector<u32>{fn == kAnim5 ? 5u : fn == kAnim9 ? 9u : 10u});
    }
  }
  run(kLay);
  EXPECT_EQ(states(), std::vector<u32>{7});
  run(kRemove);
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"8027B730(80600000)"});
  f.cpu().regs.gpr[4] = 0x806B0000;
  run(kForget);
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"8026B894(80600000, 806B0000)"});
  // One of these words is a NaN and one a denormal as a float. All three must arrive bit for bit,
  // so the copy may not normalise them on its way.
  f.set_u32(kItem + 0x4C, 0x80FF0001);
  f.set_u32(kItem + 0x50, 0xFFFFFFFF);
  f.set_u32(kItem + 0x54, 0x00008000);
  f.cpu().regs.gpr[4] = kPos;
  run(kPosition);
  EXPECT_EQ(u32_at(kPos), 0x80FF0001u);
  EXPECT_EQ(u32_at(kPos + 4), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(kPos + 8), 0x00008000u);
}

}  // namespace
}  // namespace item_bressa_states_test
}  // namespace korv::game::item_bressa_states_test
