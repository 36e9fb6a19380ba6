// The small callbacks of five creature units on the port fixture, one table
// per unit: the callees each makes in order with the registers it hands the
// first, the result it returns or passes on, the state and flags it enters,
// and the hook and freeze words it leaves (a state change clears them, so a
// word the callback should not write stays 0).
#include <gtest/gtest.h>

#include <bit>
#include <string_view>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_creature_callbacks_test {
namespace item_creature_callbacks_test {
namespace {

namespace it = item;

// Runs one creature callback at a time by its guest address, with its callees replaced by
// recording stubs, and compares the recorded calls, registers and item words with a row of a
// table. Each test builds one Creature for its unit and passes its rows to check. The rows share
// that fixture, so check first rewrites the inputs and item words a previous row may have changed.
// The state-change stub clears the same words the real rows expect to find written, which ties the
// expectations to the order of writes inside a callback.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kJointTable = 0x80660000, kOther = 0x80690000;
// Neither 0 nor 1, with the top and bottom bits both set: a callback that turned the answer into a
// truth value or cut it to a byte would return 1 and fail its row.
constexpr u32 kPassed = 0x80000001;  // what the pass-through callees answer

// Guest addresses of the callees. The Creature constructor stubs each of them, and the tables use
// the same values as the expected call targets.
constexpr u32 kRate = 0x8000BA0C, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390;
constexpr u32 kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kBlastMark = 0x8026BD24, kGroundStep = 0x8026D62C;
constexpr u32 kAirStepFloor = 0x8026DA08, kStageStep = 0x8026DFB0, kAirStep = 0x8026E15C, kAnyContact = 0x8026E71C;
constexpr u32 kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kAnimRuns = 0x80272C6C, kReverse = 0x80273030;
constexpr u32 kStop = 0x80273454, kLife = 0x8027518C, kCountDown = 0x802751D8, kBlastFlags = 0x80275444;
constexpr u32 kHurtOn = 0x802756D0, kAirborne = 0x802762BC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C;
constexpr u32 kLandingStep = 0x8027A118, kMotionVelocity = 0x8027A344, kRelease = 0x80274250, kHide = 0x80371D9C;

// Marks an expectation as left out. For r4, r5, result and state the check is skipped; for hook it
// means that the word must be 0.
constexpr u32 kNone = ~0u;

// One call and what it must leave behind. Designated initializers must follow the order of
// declaration, so moving a field breaks the rows that name it.
struct Case {
  u32 function;
  // The whole call list in order, the state change included; an empty list demands that no callee
  // is reached.
  std::vector<u32> targets;
  u32 r4 = kNone, r5 = kNone;  // handed to the first callee
  u32 result = kNone;
  // Without a state, check ignores flags, hook and freeze as well; with one, flags is always
  // compared, so a row that gives a state must give flags too.
  u32 state = kNone, flags = kNone;  // of the state change
  // Expected word at item +0xD20 after the state change.
  u32 hook = kNone;
  // Whether both words at item +0xD28 and +0xD2C are filled; false demands that both are 0.
  bool freeze = false;
  // Inputs, not expectations: the answer of kAnimRuns, the item's coll_mode, the answer of
  // kFallStep, and the word at item +0xE34.
  u32 runs = 0, air = 1, fall_over = 1, phase = 3;
};

struct Creature {
  explicit Creature(std::string_view unit) {
    f.register_unit(unit);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    // Both values are exact in binary, so check can compare the gravity arguments with plain
    // equality after they widen to double.
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.set_u32(kItem + it::joint_table, kJointTable);
    for (const u32 s : {kRate,    kSound,      kOnFloor,   kOffFloor,       kForget,  kBlastMark, kGroundStep,
                        kAirStep, kAnyContact, kSlideStep, kGravity,        kStop,    kLife,      kBlastFlags,
                        kHurtOn,  kAirborne,   kGrowIn,    kMotionVelocity, kRelease, kHide,      kAirStepFloor})
      f.stub(s);
    // Stores the new state from r4 and zeroes the five words +0xD20 to +0xD30. A callback that
    // wrote its hook or freeze words before this call would lose them, so the rows also prove that
    // those writes come after.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kItem + it::state, c.regs.gpr[4]);
      for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, kItem + a, 0);
    });
    // These callees answer a value their callers pass on; the rows that expect kPassed show that
    // r3 comes back unchanged.
    for (const u32 s : {kLandingStep, kStageStep, kCountDown, kReverse})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = kPassed; });
    // The answer is read from the member when the stub runs, so check can change it for each row.
    // The lambda holds this, so a Creature must stay where it was built.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_over; });
  }

  void check(const Case& k) {
    // Names the callback in a failure. Rows that call the same function under different inputs
    // share this label.
    SCOPED_TRACE(::testing::Message() << std::hex << k.function);
    f.clear_calls();
    runs = k.runs;
    fall_over = k.fall_over;
    f.set_u32(kItem + it::coll_mode, k.air);
    // A start value that is none of the states the rows enter.
    f.set_u32(kItem + it::state, 0x77);
    f.set_u32(kItem + 0xE34, k.phase);
    for (u32 a = 0xD20; a <= 0xD30; a += 4) f.set_u32(kItem + a, 0);
    // r3 carries the GObj. r4 holds another object, so the kForget rows can show that it is handed
    // through, and r5 holds a filler that a row expecting a real r5 would not match.
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOther;
    f.cpu().regs.gpr[5] = 0x5A5A5A5A;
    f.call(k.function);
    EXPECT_EQ(item_smoke::call_targets(f), k.targets);
    if (!k.targets.empty()) {
      const auto& first = f.calls().at(0);
      // The first callee normally gets the GObj, but kAirborne takes the item and kRate the joint.
      // Arguments of later callees are not compared, apart from those of the state change below.
      EXPECT_EQ(first.arg(3), first.target == kAirborne ? kItem : first.target == kRate ? kJoint : kGObj);
      if (k.r4 != kNone) {
        EXPECT_EQ(first.arg(4), k.r4);
      }
      if (k.r5 != kNone) {
        EXPECT_EQ(first.arg(5), k.r5);
      }
      if (first.target == kGravity) {
        EXPECT_EQ(first.farg(1), 0.375);
        EXPECT_EQ(first.farg(2), 2.5);
      }
    }
    if (k.result != kNone) {
      EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    }
    if (k.state != kNone) {
      const auto enter = f.calls_to(kEnterState);
      // Stops this row before enter[0] is read from an empty list; the caller's loop still goes on
      // to the next row.
      ASSERT_EQ(enter.size(), 1u);
      EXPECT_EQ(enter[0].arg(3), kGObj);
      EXPECT_EQ(enter[0].arg(4), k.state);
      EXPECT_EQ(enter[0].arg(5), k.flags);
      // Read from guest memory after the callback has returned, so a nonzero word was written
      // after the stub cleared it.
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), k.hook == kNone ? 0u : k.hook);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), k.freeze ? 0x8005BA40u : 0u);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), k.freeze ? 0x8005BAC4u : 0u);
    }
  }

  // Built before the constructor body registers the unit and the stubs on it.
  testing::PortFixture f;
  u32 runs = 0, fall_over = 1;
};

// Several step rows expect a callback address in r4 that has a row of its own: 0x802D53F4 hands
// 0x802D546C to kGroundStep. The stubbed step does not run it, so its state change is checked by
// calling it directly. 0x802D5A68 hands over two, in r4 and r5.
TEST(CreatureCallbacks, LayingCreatureAndItsLaidItem) {
  Creature c("vantor/it/kinds/itdellow");
  const Case cases[] = {
      {.function = 0x802D50F0,
       .targets = {kStop, kEnterState},
       .state = 3,
       .flags = 2,
       .hook = 0x802D52E4,
       .freeze = true},
      {.function = 0x802D53F0, .targets = {}},
      {.function = 0x802D53F4, .targets = {kGroundStep}, .r4 = 0x802D546C, .result = 0},
      {.function = 0x802D546C, .targets = {kEnterState}, .state = 5, .flags = 1, .freeze = true},
      {.function = 0x802D54C4, .targets = {}, .result = 0},
      {.function = 0x802D54CC, .targets = {kGravity}, .air = 0},
      {.function = 0x802D54FC, .targets = {kAirStep}, .r4 = 0x802D50F0, .result = 0},
      {.function = 0x802D5528, .targets = {}, .result = 0},
      {.function = 0x802D5530, .targets = {kGravity}, .air = 0},
      {.function = 0x802D55DC, .targets = {kGrowIn}, .result = 0},
      {.function = 0x802D5600, .targets = {kFallStep}},
      {.function = 0x802D5620, .targets = {kLandingStep}, .r4 = 0x802D5420, .result = kPassed},
      {.function = 0x802D56F0, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802D582C, .targets = {kOnFloor, kEnterState}, .state = 0, .flags = 2},
      {.function = 0x802D58BC, .targets = {}},
      {.function = 0x802D58C0, .targets = {kGroundStep}, .r4 = 0x802D58EC, .result = 0},
      {.function = 0x802D58EC, .targets = {kEnterState}, .state = 1, .flags = 2},
      {.function = 0x802D594C, .targets = {kGravity}, .air = 0},
      {.function = 0x802D597C, .targets = {kAirStep}, .r4 = 0x802D582C, .result = 0},
      {.function = 0x802D59A8, .targets = {kEnterState}, .state = 2, .flags = 2},
      {.function = 0x802D59D0, .targets = {}, .result = 0},
      {.function = 0x802D59D8, .targets = {}},
      {.function = 0x802D59DC, .targets = {kEnterState}, .state = 3, .flags = 2},
      {.function = 0x802D5A04, .targets = {kEnterState}, .state = 4, .flags = 2},
      {.function = 0x802D5A64, .targets = {}},
      {.function = 0x802D5A68, .targets = {kSlideStep}, .r4 = 0x802D582C, .r5 = 0x802D58EC, .result = 0},
      {.function = 0x802D5A9C, .targets = {kForget}, .r4 = kOther},
  };
  for (const Case& k : cases) c.check(k);
}

// Paired rows pin the branches. With runs at 1, 0x802CA5D8 ends after the query; with 0 it enters
// state 1. For 0x802CA984, runs of 0x100 still counts as running although its low byte is 0. For
// 0x802CA9B8, air of 2 skips gravity, so being nonzero is not enough.
TEST(CreatureCallbacks, ShootingCreatureAndItsShot) {
  Creature c("vantor/it/kinds/itbrumek");
  const Case cases[] = {
      {.function = 0x802CA534, .targets = {}},
      {.function = 0x802CA538, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802CA558, .targets = {kStop, kEnterState}, .state = 0, .flags = 2, .freeze = true},
      {.function = 0x802CA58C, .targets = {kEnterState}, .state = 0, .flags = 2, .freeze = true},
      {.function = 0x802CA5D8, .targets = {kAnimRuns}, .result = 0, .runs = 1},
      {.function = 0x802CA5D8,
       .targets = {kAnimRuns, kEnterState},
       .result = 0,
       .state = 1,
       .flags = 2,
       .hook = 0x802CA8DC,
       .freeze = true},
      {.function = 0x802CA618, .targets = {kGravity}},
      {.function = 0x802CA618, .targets = {}, .air = 0},
      {.function = 0x802CA938, .targets = {kEnterState}, .state = 2, .flags = 2, .freeze = true},
      {.function = 0x802CA984, .targets = {kAnimRuns}, .result = 1},
      {.function = 0x802CA984, .targets = {kAnimRuns}, .result = 0, .runs = 0x100},
      {.function = 0x802CA9B8, .targets = {kGravity}},
      {.function = 0x802CA9B8, .targets = {}, .air = 2},
      {.function = 0x802CAA40, .targets = {kAirborne, kEnterState}, .state = 3, .flags = 2, .freeze = true},
      {.function = 0x802CAAA4, .targets = {kGrowIn}, .result = 0},
      {.function = 0x802CAAC8, .targets = {kFallStep}},
      {.function = 0x802CAAE8, .targets = {kLandingStep}, .r4 = 0x802CA558, .result = kPassed},
      {.function = 0x802CADC0, .targets = {}, .result = 1},
      {.function = 0x802CADC8, .targets = {}, .result = 0},
      {.function = 0x802CADD0, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802CAFB4, .targets = {kStageStep}, .result = kPassed},
  };
  for (const Case& k : cases) c.check(k);
}

TEST(CreatureCallbacks, ExplodingCreature) {
  Creature c("vantor/it/kinds/itrennick");
  // The sequence shared by the three callbacks that enter state 6. It starts with the animation
  // query, and the rest follows when that answers 0.
  const std::vector<u32> explosion{kAnimRuns, kSound, kOffFloor, kHide,       kBlastMark,
                                   kLife,     kStop,  kHurtOn,   kBlastFlags, kEnterState};
  // The runs value 0x80000000 is negative as a signed word, yet it must still stop 0x802D0D70
  // after the query, so the test is for nonzero, not for greater than zero. 0x802D10F4 takes the
  // air step with air at 1 and the ground step at 0, and 0x802D13A8 enters its state when the
  // falling step answers nonzero.
  const Case cases[] = {
      {.function = 0x802D0AAC, .targets = {}},
      {.function = 0x802D0AB0, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802D0B04, .targets = {kRate, kEnterState}, .r4 = kNone, .state = 1, .flags = 1, .freeze = true},
      {.function = 0x802D0B74, .targets = {kAnimRuns}, .result = 0, .runs = 1},
      {.function = 0x802D0B74,
       .targets = {kAnimRuns, kOffFloor, kEnterState},
       .result = 0,
       .state = 5,
       .flags = 2,
       .hook = 0x802D1140,
       .freeze = true},
      {.function = 0x802D0BB4, .targets = {}},
      {.function = 0x802D0C44, .targets = {kRate, kEnterState}, .state = 2, .flags = 1, .freeze = true},
      {.function = 0x802D0CB4, .targets = {}, .result = 0},
      {.function = 0x802D0CBC, .targets = {kGravity}, .air = 0},
      {.function = 0x802D0CEC, .targets = {kAirStep}, .r4 = 0x802D0B04, .result = 0},
      {.function = 0x802D0D18, .targets = {kEnterState}, .state = 3, .flags = 1, .hook = 0x802D0DBC, .freeze = true},
      {.function = 0x802D0D70, .targets = explosion, .result = 0, .state = 6, .flags = 2, .freeze = true},
      {.function = 0x802D0D70, .targets = {kAnimRuns}, .result = 0, .runs = 0x80000000},
      {.function = 0x802D0DB0, .targets = {}},
      {.function = 0x802D0DB4, .targets = {}, .result = 0},
      {.function = 0x802D0E30, .targets = {kEnterState, kOffFloor}, .state = 4, .flags = 1, .freeze = true},
      {.function = 0x802D0E90,
       .targets = {kEnterState, kOffFloor},
       .state = 4,
       .flags = 1,
       .hook = 0x802D0F98,
       .freeze = true},
      {.function = 0x802D0EFC, .targets = explosion, .result = 0, .state = 6, .flags = 2, .freeze = true},
      {.function = 0x802D0F3C, .targets = {kGravity}, .air = 0},
      {.function = 0x802D0F6C, .targets = {kAnyContact}, .r4 = 0x802D1204, .result = 0},
      {.function = 0x802D1078, .targets = explosion, .result = 0, .state = 6, .flags = 2, .freeze = true},
      {.function = 0x802D10B8, .targets = {kGravity}},
      {.function = 0x802D10B8, .targets = {}, .air = 0},
      {.function = 0x802D10F4, .targets = {kAirStep}, .r4 = 0x802D0AAC, .result = 0},
      {.function = 0x802D10F4, .targets = {kGroundStep}, .r4 = 0x802D0AAC, .result = 0, .air = 0},
      {.function = 0x802D12F4, .targets = {kCountDown}, .result = kPassed},
      {.function = 0x802D1314, .targets = {}},
      {.function = 0x802D1318, .targets = {}, .result = 0},
      {.function = 0x802D1320, .targets = {kAirborne, kEnterState}, .state = 0, .flags = 2, .freeze = true},
      {.function = 0x802D1384, .targets = {kGrowIn}, .result = 0},
      {.function = 0x802D13A8, .targets = {kFallStep, kEnterState}, .state = 1, .flags = 1, .freeze = true},
      {.function = 0x802D13A8, .targets = {kFallStep}, .fall_over = 0},
      {.function = 0x802D1410, .targets = {kLandingStep}, .r4 = 0x802D0AAC, .result = kPassed},
  };
  for (const Case& k : cases) c.check(k);
}

TEST(CreatureCallbacks, LeafThrowingCreatureAndItsLeaf) {
  Creature c("vantor/it/kinds/itpeltra");
  // An air value of 0x101 has a low byte of 1 but must take the ground step in 0x802C9850, so the
  // callback has to compare the whole word with 1. The state changes here leave the freeze words
  // at 0, even where 0x802C963C sets a hook.
  const Case cases[] = {
      {.function = 0x802C9618, .targets = {}},
      {.function = 0x802C961C, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802C963C, .targets = {kStop, kEnterState}, .state = 0, .flags = 2, .hook = 0x802C989C},
      {.function = 0x802C9850, .targets = {kAirStep}, .r4 = 0x802C9618, .result = 0},
      {.function = 0x802C9850, .targets = {kGroundStep}, .r4 = 0x802C9618, .result = 0, .air = 0x101},
      {.function = 0x802C98E4, .targets = {kEnterState}, .state = 1, .flags = 2},
      {.function = 0x802C9A28, .targets = {kGroundStep}, .r4 = 0x802C9618, .result = 0, .air = 0},
      {.function = 0x802C9A74, .targets = {kAirborne, kEnterState}, .state = 2, .flags = 2},
      {.function = 0x802C9AB4, .targets = {kGrowIn}, .result = 0},
      {.function = 0x802C9AD8, .targets = {kFallStep}},
      {.function = 0x802C9AF8, .targets = {kLandingStep}, .r4 = 0x802C963C, .result = kPassed},
      {.function = 0x802C9C78, .targets = {}, .result = 0},
      {.function = 0x802C9C80, .targets = {kForget}, .r4 = kOther},
      {.function = 0x802C9CA0, .targets = {kReverse}, .result = kPassed},
      {.function = 0x802C9CC0, .targets = {kEnterState}, .state = 0, .flags = 2},
      {.function = 0x802C9D1C, .targets = {}},
      {.function = 0x802C9D20, .targets = {kStageStep}, .result = kPassed},
  };
  for (const Case& k : cases) c.check(k);
}

TEST(CreatureCallbacks, TwoStateCreature) {
  Creature c("vantor/it/kinds/itzentrax2");
  // 0x802D5C00 must enter its state before it plays the sound, since targets are compared in
  // order. Both state changes fill the freeze words and leave the hook at 0.
  const Case cases[] = {
      {.function = 0x802D5B14, .targets = {kEnterState}, .state = 0, .flags = 2, .freeze = true},
      {.function = 0x802D5BBC, .targets = {kMotionVelocity}},
      {.function = 0x802D5C00, .targets = {kEnterState, kSound}, .state = 1, .flags = 2, .freeze = true},
      {.function = 0x802D5CB0, .targets = {kMotionVelocity}},
      {.function = 0x802D5CD0, .targets = {}, .result = 0},
      {.function = 0x802D5CD8, .targets = {kForget}, .r4 = kOther},
  };
  for (const Case& k : cases) c.check(k);
}

}  // namespace
}  // namespace item_creature_callbacks_test
}  // namespace korv::game::item_creature_callbacks_test
