// The bressa creature and its egg on the port fixture: every registered
// function run once with plausible state, then the main paths of the spawn,
// the stop lines, the stay and its egg laying, the damage split, the end of
// a hit reaction and the egg's hits.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_bressa_patrol_smoke_test {
namespace item_bressa_patrol_smoke_test {
namespace {

// The fake guest objects sit at least 0x10000 bytes apart, so a field offset such as 0xE10 into
// the item cannot run into the next object. The tests compare these addresses directly, for
// example to see that a stage pointer was handed on unchanged.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kParams = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000;
constexpr u32 kRoot = 0x80660000;
constexpr u32 kCommonData = 0x80670000;
constexpr u32 kStage = 0x80680000;
constexpr u32 kSpawnPos = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreate = 0x8027B5B0;
constexpr u32 kAnimationRuns = 0x80272C6C;
constexpr u32 kStop = 0x80273454;
constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528;
constexpr u32 kStageGone = 0x801FD448, kStageDefeat = 0x801FD4CC;
constexpr u32 kMarkDirty = 0x800C6AFC, kMarkDirtySub = 0x803732E8;
constexpr u32 kLaunch = 0x8027BA54, kKnockDown = 0x8027B964;
constexpr u32 kSetFacingDir = 0x800436D8;
constexpr u32 kRelease = 0x8026F3D4, kBreakEffect = 0x8005FDDC, kSound = 0x8026AE84;
constexpr u32 kStageTouch = 0x8026DAA8, kAirTouch = 0x8026DA08;

// Calls to these addresses are answered by the fixture's stub and recorded. The ones without an
// answer of their own return 0 in r3.
constexpr u32 kServices[] = {
    kStageGone, kStageDefeat, kEnterState, 0x8026B3A8, kAnimationRuns, kStop,         0x802756D0,    0x802756E0,
    0x80276100, 0x802762BC,   kCreate,     0x8027B730, kKnockDown,     kLaunch,       0x8027C794,    0x8027C79C,
    0x8026B894, kMarkDirty,   kRandf,      kRandi,     0x80388220,     kMarkDirtySub, kSetFacingDir, kBreakEffect,
    kSound,     0x8026B390,   0x8026BB44,  0x8026BD24, kAirTouch,      kStageTouch,   0x8026DFB0,    kRelease,
    0x80272C08, 0x80273078,   0x8027518C,  0x802751D8, 0x80279BBC,     0x80272860,    0x80274658};

constexpr u32 kBressa[] = {0x802ECCDC, 0x802ECD1C, 0x802ECD3C, 0x802ECE90, 0x802ECEB0, 0x802ECF00, 0x802ECF70,
                           0x802ECFE0, 0x802ED040, 0x802ED088, 0x802ED0D0, 0x802ED124, 0x802ED198, 0x802ED25C,
                           0x802ED2AC, 0x802ED31C, 0x802ED4F8, 0x802ED520, 0x802ED774, 0x802ED79C, 0x802ED8BC,
                           0x802ED8E4, 0x802ED92C, 0x802EDCD0, 0x802EDD18, 0x802EDD34, 0x802EDD54, 0x802EDD9C,
                           0x802EDDA0, 0x802EDDC0, 0x802EE1E0};
constexpr u32 kEgg[] = {0x802EFA44, 0x802EFB0C, 0x802EFB80, 0x802EFBC0, 0x802EFBE8, 0x802EFC08, 0x802EFC30,
                        0x802EFC7C, 0x802EFCC0, 0x802EFD18, 0x802EFD64, 0x802EFD84, 0x802EFE08, 0x802EFE28,
                        0x802EFF1C, 0x802F0010, 0x802F0104, 0x802F01F8, 0x802F022C, 0x802F0320};

// Both units are registered, so when the creature lays an egg the egg's own creator runs for real
// and its inner calls are recorded along with the creature's. The stub reads the members at call
// time, which lets a test change an answer by assigning to the member before it runs a function.
struct BressaSmoke : ::testing::Test {
  BressaSmoke() {
    f.register_unit("vantor/it/kinds/itbressa");
    f.register_unit("vantor/it/kinds/itbressaegg");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        // Integer answers go back in r3, but the chance draw is a floating point result and has to
        // be placed in f1. Writing it to r3 would leave the caller comparing whatever f1 held
        // before.
        if (s == kCreate)
          c.regs.gpr[3] = created;
        else if (s == kAnimationRuns)
          c.regs.gpr[3] = animation_runs;
        else if (s == kRandi)
          c.regs.gpr[3] = drawn;
        else if (s == kRandf)
          c.regs.fpr[1] = {chance_drawn, chance_drawn};
        else if (s == kStageTouch || s == kAirTouch)
          c.regs.gpr[3] = touch;
        else
          c.regs.gpr[3] = 0;
      });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kParams);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 2.5f);
    f.set_u32(0x804D6D40, kCommonData);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kCommonData + 8, 0.5f);
    // The creature and the egg read this same block with different meanings and even different
    // types. A value changed here for one of them also reaches the tests of the other.
    f.set_f32(kParams + 0x04, 1.5f);   // walking speed (the egg's rolling speed)
    f.set_f32(kParams + 0x08, 12.0f);  // first pause (the egg's bounce)
    f.set_f32(kParams + 0x0C, 20.0f);  // second pause (the egg's release kind)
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
    // The words at 0x40, 0x44 and 0x48 are integers, unlike the floats before them. They serve as
    // the flee limit of 10, the defeat limit of 30 and the egg count of 3.
    f.set_u32(kParams + 0x40, 10);
    f.set_u32(kParams + 0x44, 30);
    f.set_u32(kParams + 0x48, 3);
    f.set_f32(kItem + item::facing, 1.0f);
  }
  // Calls are cleared first, so later counts cover this run alone. Further arguments, such as r4
  // and f1, must be put in the registers before calling.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Arguments are numbered by register, so arg(3) is the first one and arg(4) here is the state
  // number. The order of the list is the order in which the states were entered.
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  testing::PortFixture f;
  // The creation stub hands back the one fixture item by default. A spawned item, and an egg laid
  // by the creature, therefore share memory with the item under test. Setting created to 0 plays a
  // failed creation, and animation_runs set to 0 plays an animation that has ended.
  u32 created = kGObj, animation_runs = 1, drawn = 0, touch = 0;
  f64 chance_drawn = 0.75;
};

// The stack pointer must be back at the top after each entry, which shows that the function
// released the frame it opened. Item memory carries over from one function to the next, so the
// fields that choose a path are set again for each one.
TEST_F(BressaSmoke, EveryFunctionRunsWithItsFrameClosed) {
  std::vector<u32> all(std::begin(kBressa), std::end(kBressa));
  all.insert(all.end(), std::begin(kEgg), std::end(kEgg));
  for (const u32 function : all) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    f.set_u32(kItem + item::state, 1);
    f.set_u32(kItem + 0xE10, 2);
    f.set_f32(kItem + 0xE00, 5.0f);
    f.set_f32(kItem + 0xDFC, 5.0f);
    // The argument registers are loaded again inside the loop because a function may overwrite
    // them under the calling convention.
    f.cpu().regs.gpr[4] = kSpawnPos;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    run(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Facing and the flag byte start with wrong values, so the checks prove they were written.
// 0x40490FDB is pi as a single float, half a turn of the model, and the speed is 1.5 times the
// facing of 1.
TEST_F(BressaSmoke, SpawnFacingRightTurnsTheModelAndWalksIn) {
  f.set_f32(kItem + item::facing, 0.0f);
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.cpu().regs.gpr[4] = kSpawnPos;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802ECD3C, kStage), kGObj);
  const auto create = f.calls_to(kCreate).at(0);
  EXPECT_EQ(create.arg(3), 233u);
  EXPECT_EQ(create.arg(4), kSpawnPos);
  EXPECT_EQ(create.arg(7), 1u);
  EXPECT_EQ(u32_at(kItem + 0xDF4), kStage);
  EXPECT_EQ(u32_at(kItem + 0xE0C), 0u);
  EXPECT_EQ(f32_at(kItem + 0xE04), 1.0f);
  EXPECT_EQ(u32_at(kRoot + 0x20), 0x40490FDBu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0);
  EXPECT_EQ(f32_at(kItem + item::vel), 1.5f);
  EXPECT_EQ(states_entered(), std::vector<u32>{0});

  // A failed creation must end the spawn at once: 0 is returned and no call follows the creation,
  // so nothing is set up through a null object.
  created = 0;
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802ECD3C, kStage), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
}

// Facing 1.0 stops at x = 50 or beyond, so 49 walks on. Any other facing tried here is held to the
// left line: 0.5 at x = -60 stops just as -1.0 does at -50. The line itself counts as reached, and
// the stop loads the first pause of 12.
TEST_F(BressaSmoke, StopLinesDependOnTheFacing) {
  struct Case {
    f32 facing, x;
    bool stops;
  };
  for (const Case c : {Case{1.0f, 50.0f, true}, Case{1.0f, 49.0f, false}, Case{-1.0f, -50.0f, true},
                       Case{-1.0f, 49.0f, false}, Case{0.5f, -60.0f, true}}) {
    SCOPED_TRACE(c.x);
    f.set_f32(kItem + item::facing, c.facing);
    f.set_f32(kItem + item::pos, c.x);
    EXPECT_EQ(run(0x802ECF70), 0u);
    EXPECT_EQ(states_entered(), c.stops ? std::vector<u32>{1} : std::vector<u32>{});
    if (c.stops) {
      EXPECT_EQ(f32_at(kItem + 0xDF8), 12.0f);
    }
  }
}

// The random spans are floats cut to integers, so 30.5 asks for a draw below 30. With 7 drawn, the
// stay becomes 100 + 7 = 107 and the egg timer 40 + 7 = 47. The third draw is a coin flip: a
// nonzero answer, even this 7, gives the full count of 3.
TEST_F(BressaSmoke, ArrivalDrawsTheTimersAndTheEggCount) {
  f.set_f32(kItem + item::pos, 60.0f);
  drawn = 7;
  run(0x802ED31C);
  const auto draws = f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].arg(3), 30u);
  EXPECT_EQ(draws[1].arg(3), 10u);
  EXPECT_EQ(draws[2].arg(3), 2u);
  EXPECT_EQ(f32_at(kItem + 0xE00), 107.0f);
  EXPECT_EQ(f32_at(kItem + 0xDFC), 47.0f);
  EXPECT_EQ(u32_at(kItem + 0xE08), 3u);
  EXPECT_EQ(states_entered(), std::vector<u32>{6});
}

// Both timers fall from 0.5 to -0.5 in this step, and the end of the stay wins over the egg that
// is also due. The new facing is the negated spawn facing, and the speed is 1.5 * 1 * 2 = 3
// because the animation rate scales it.
TEST_F(BressaSmoke, StayEndingTurnsTheCreatureAwayFromItsSpawnFacing) {
  f.set_f32(kItem + 0xE00, 0.5f);
  f.set_f32(kItem + 0xDFC, 0.5f);
  f.set_f32(kItem + 0xE04, -1.0f);
  f.set_f32(kItem + item::anim_rate, 2.0f);
  run(0x802ED520);
  EXPECT_EQ(states_entered(), std::vector<u32>{5});
  EXPECT_EQ(u32_at(kRoot + 0x20), 0xC0490FDBu);
  EXPECT_EQ(f32_at(kItem + item::facing), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10);
  EXPECT_EQ(f32_at(kItem + item::vel), 3.0f);

  // With the stay at 5.0 and the egg timer alone running out, the same function starts the egg run
  // instead.
  f.set_f32(kItem + 0xE00, 5.0f);
  f.set_f32(kItem + 0xDFC, 0.5f);
  run(0x802ED520);
  EXPECT_EQ(states_entered(), std::vector<u32>{7});
}

// The egg's place is worked out from the creature's position and facing: x = 5 + 4 * -1 = 1 and y
// = 6 + 3 = 9, while the creature's z of 7 is dropped for 0.
TEST_F(BressaSmoke, LayingPlacesTheEggAheadAndCountsTheRunDown) {
  animation_runs = 0;
  f.set_f32(kItem + item::facing, -1.0f);
  f.set_f32(kItem + item::pos, 5.0f);
  f.set_f32(kItem + item::pos + 4, 6.0f);
  f.set_f32(kItem + item::pos + 8, 7.0f);
  f.set_u32(kItem + 0xE08, 0);
  run(0x802ED79C);
  // The egg's own unit runs the laying call: its creation gets the position.
  const auto egg = f.calls_to(kCreate).at(0);
  EXPECT_EQ(egg.arg(3), 236u);
  EXPECT_EQ(egg.farg(1), -1.0);
  EXPECT_EQ(f32_at(egg.arg(4)), 1.0f);
  EXPECT_EQ(f32_at(egg.arg(4) + 4), 9.0f);
  EXPECT_EQ(f32_at(egg.arg(4) + 8), 0.0f);
  // The count is lowered after the egg is laid and is not held at zero, so 0 becomes -1 and the
  // run ends in state 6. Starting from 2 leaves 1, which enters state 7 for another egg.
  EXPECT_EQ(u32_at(kItem + 0xE08), 0xFFFFFFFFu);
  EXPECT_EQ(states_entered(), (std::vector<u32>{0, 6}));  // the egg rolls, the creature stays
  f.set_u32(kItem + 0xE08, 2);
  run(0x802ED79C);
  EXPECT_EQ(states_entered(), (std::vector<u32>{0, 7}));
}

// The new hit is added to the stored total before the limits are tested. 0 + 9 stays below 10 and
// gives the hit reaction, 0 + 10 makes it flee, and 20 + 10 reaches 30 and knocks it out. A draw
// of 0.25 then launches it, while 0.5 knocks it down.
TEST_F(BressaSmoke, DamageSplitsAtTheTwoLimits) {
  struct Case {
    u32 before, hit;
    f64 draw;
    u32 state;
  };
  for (const Case c : {Case{0, 9, 0.0, 8}, Case{0, 10, 0.0, 5}, Case{20, 10, 0.25, 9}, Case{20, 10, 0.5, 10}}) {
    SCOPED_TRACE(c.before + c.hit);
    f.set_u32(kItem + 0xE0C, c.before);
    f.set_u32(kItem + item::hit_damage_sum, c.hit);
    f.set_u32(kItem + item::state, 4);
    f.set_u32(kItem + 0xDF4, kStage);
    chance_drawn = c.draw;
    EXPECT_EQ(run(0x802EDDC0), 0u);
    EXPECT_EQ(u32_at(kItem + 0xE0C), c.before + c.hit);
    EXPECT_EQ(states_entered(), std::vector<u32>{c.state});
    if (c.state == 8) {
      EXPECT_EQ(u32_at(kItem + 0xE10), 4u);
    }
    if (c.state >= 9) {
      EXPECT_EQ(f.calls_to(kStageDefeat).at(0).arg(3), kStage);
      EXPECT_EQ(u32_at(kRoot + 0x1C), 0x40490FDBu);
      EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
      EXPECT_EQ(f.calls_to(c.state == 9 ? kLaunch : kKnockDown).size(), 1u);
    }
  }
}

// Saved values of 9 and 0xFFFFFFFF lead to no state change, yet the call to 0x802756E0 is still
// made once in every case.
TEST_F(BressaSmoke, HitReactionEndResumesTheSavedState) {
  animation_runs = 0;
  struct Case {
    u32 saved;
    std::vector<u32> states;
  };
  for (const Case& c :
       {Case{0, {0}}, Case{3, {3}}, Case{5, {5}}, Case{7, {7}}, Case{8, {8}}, Case{9, {}}, Case{0xFFFFFFFF, {}}}) {
    SCOPED_TRACE(c.saved);
    f.set_u32(kItem + 0xE10, c.saved);
    run(0x802ED92C);
    EXPECT_EQ(states_entered(), c.states);
    EXPECT_EQ(f.calls_to(0x802756E0).size(), 1u);
  }
}

// The stored stage pointer is cleared after the report, and that null is what keeps a second run
// from reporting again.
TEST_F(BressaSmoke, DestroyedReportsTheStageOnce) {
  f.set_u32(kItem + 0xDF4, kStage);
  run(0x802ECCDC);
  EXPECT_EQ(f.calls_to(kStageGone).at(0).arg(3), kStage);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 0u);
  run(0x802ECCDC);
  EXPECT_TRUE(f.calls_to(kStageGone).empty());
}

// A null creature makes the egg's creator return before any call. With one given, the egg clears
// its word at 0xDF4, which is its broken flag, though the creature keeps its stage pointer at that
// same offset.
TEST_F(BressaSmoke, EggSpawnFacesAndRollsOnlyForACreature) {
  f.cpu().regs.gpr[4] = kSpawnPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.clear_calls();
  item_smoke::run(f, 0x802EFA44, 0);
  EXPECT_TRUE(f.calls().empty());
  f.cpu().regs.gpr[4] = kSpawnPos;
  f.set_u32(kItem + 0xDF4, 9);
  f.clear_calls();
  item_smoke::run(f, 0x802EFA44, kStage);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 236u);
  EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 0u);
  EXPECT_EQ(f32_at(kItem + item::vel), -1.5f);
  EXPECT_EQ(states_entered(), std::vector<u32>{0});
}

// A broken egg ignores the hit. In state 0 it bounces back, with x speed 2 turned to -2 and an
// upward speed of 12. In state 3 the draw decides: 1 releases an item and answers 1, while 0
// enters state 4 and sets the broken flag.
TEST_F(BressaSmoke, EggHitsBounceReleaseOrBreak) {
  struct Case {
    u32 broken, state, draw, answer;
    std::vector<u32> states;
    size_t releases;
  };
  for (const Case& c :
       {Case{1, 3, 1, 0, {}, 0}, Case{0, 3, 1, 1, {}, 1}, Case{0, 3, 0, 0, {4}, 0}, Case{0, 0, 1, 0, {1}, 0}}) {
    SCOPED_TRACE(c.state);
    f.set_u32(kItem + 0xDF4, c.broken);
    f.set_u32(kItem + item::state, c.state);
    f.set_f32(kItem + item::vel, 2.0f);
    // The fixture put floats in these two words for the creature. The egg takes the first as an
    // integer, which must arrive unchanged as the release call's third argument.
    f.set_u32(kParams + 0x0C, 42);
    f.set_u32(kParams + 0x10, 5);
    drawn = c.draw;
    EXPECT_EQ(run(0x802EFE28), c.answer);
    EXPECT_EQ(states_entered(), c.states);
    EXPECT_EQ(f.calls_to(kRelease).size(), c.releases);
    if (c.releases) {
      EXPECT_EQ(f.calls_to(kRelease).at(0).arg(5), 42u);
    }
    if (c.state == 0) {
      EXPECT_EQ(f32_at(kItem + item::vel), -2.0f);
      EXPECT_EQ(f32_at(kItem + item::vel + 4), 12.0f);
    }
    if (c.draw == 0) {
      EXPECT_EQ(u32_at(kItem + 0xDF4), 1u);
    }
  }
}

// The contact answer is a set of bits. 0x10 alone does not count as a hit on the stage, while 0x4
// sends the rolling egg into its bounce.
TEST_F(BressaSmoke, EggBouncesOnAnyStageContactWhileRolling) {
  touch = 0x10;
  run(0x802EFB80);
  EXPECT_TRUE(states_entered().empty());
  touch = 0x4;
  run(0x802EFB80);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
}

}  // namespace
}  // namespace item_bressa_patrol_smoke_test
}  // namespace korv::game::item_bressa_patrol_smoke_test
