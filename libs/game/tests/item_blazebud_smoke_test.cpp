// The fire-shooting item's ports on the port fixture: its spawn descriptor,
// the spawned values, starting and stopping to shoot by state, the muzzle
// offset, the shots with their effect, flames and attack numbers, the fire
// check of the animation callbacks and the one-call callbacks.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_blazebud_smoke_test {
namespace item_blazebud_smoke_test {
namespace {

namespace it = item;
using item_kind_smoke::kIncomingR4;
using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommon = 0x80641000;
constexpr u32 kJointTable = 0x80650000, kFireJoint = 0x80651000;
constexpr u32 kOwner = 0x80690000, kVector = 0x80680000;

// Callees.
constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x80268B18, kNewAttack = 0x8026AE60;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kFlame = 0x802996D0;
constexpr u32 kGroundStep = 0x8026D62C, kFlightStep = 0x8026E15C, kPlainAirStep = 0x8026DF34;
constexpr u32 kBothStep = 0x8026E8C4, kAnimRuns = 0x80272C6C, kSetHookBit = 0x80274F10, kHooks = 0x8026BE28;
constexpr u32 kBounceVictim = 0x80272DB0, kReflect = 0x80273030, kBounceShield = 0x80273078;
constexpr u32 kDropRefs = 0x8026B894;

// The kind's functions.
constexpr u32 kSpawn = 0x80292D48, kSpawned = 0x80292E04, kStart = 0x80292E64, kStop = 0x80292EAC;
constexpr u32 kMuzzle = 0x80292EF8, kShoot = 0x80292F14, kLand = 0x80292FF0, kFall = 0x8029313C;
constexpr u32 kAnim0 = 0x80293040, kAnim5 = 0x802932AC, kAnim6 = 0x80293164, kAnim7 = 0x8029355C;

// Reads a guest word as a single. Comparisons made with it are by value, so 0.0 and -0.0 count as
// equal here.
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// One item, with stubs that answer from the members below, is shared by all the cases of a test.
// Calls and item fields build up until they are cleared or set again, so the loops do both before
// each run.
struct BlazebudSmoke : ::testing::Test {
  BlazebudSmoke() {
    f.register_unit("vantor/it/kinds/itblazebud");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // This pointer leads to kCommon, a different block from kAttrs, which is reached through the
    // kind data and is where the spawned item takes its shots from.
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_u32(kItem + it::joint_table, kJointTable);
    f.set_u32(kJointTable + 0x10, kFireJoint);
    // Stores the new state in the item as well as being recorded, so a function that changes state
    // leaves the item in it for whatever runs next.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // This stub and the next two read their members at the time of the call, which lets a test
    // change the answer halfway through.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kNewAttack, [this](rt::Cpu& c) { c.regs.gpr[3] = next_attack++; });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = animation_runs; });
    // The three answers differ, so a returned 0x55, 0x66 or 0x77 also tells which callee it came
    // from.
    f.stub(kPlainAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    f.stub(kReflect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    f.stub(kBounceShield, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    // The landing function belongs to the kind itself but is stubbed with the rest, so the spawn
    // test sees the call and its argument without the landing's own effects.
    for (const u32 s : {kDestroyEffects, kEffect, kFlame, kGroundStep, kFlightStep, kBothStep, kSetHookBit, kHooks,
                        kBounceVictim, kDropRefs, kLand})
      f.stub(s);
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  void set_state(u32 state) { f.set_u32(kItem + it::state, state); }
  testing::PortFixture f;
  u32 created = kGObj;
  u32 next_attack = 0x100;
  // Zero stands for an animation that has ended; a nonzero value keeps it running and holds back
  // the state change.
  u32 animation_runs = 0;
};

TEST_F(BlazebudSmoke, SpawnsOnTheFloorAtDepthZeroFacingLeft) {
  f.set_f32(kVector, 3.0f);
  f.set_f32(kVector + 4, -2.0f);
  f.set_f32(kVector + 8, 9.0f);
  // Plants a byte in the stack where the descriptor will be. Setting the top bit alone turns 0x01
  // into 0x81, while a plain store of the flag would lose the low bit.
  f.set_u8(testing::kStackTop - 96 + 0x0C + 0x44, 0x01);
  f.cpu().regs.gpr[3] = kVector;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The descriptor is read after the spawn has returned, from stack memory that the stubs haven't
  // touched. These reads must therefore stay ahead of the next call, which builds its own
  // descriptor in the same place.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, testing::kStackTop - 96 + 0x0C);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x08), 25u);
  // The position is in the descriptor twice, and both copies must have their depth replaced by
  // zero.
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(single(f.cpu(), desc + at), 3.0f);
    EXPECT_EQ(single(f.cpu(), desc + at + 4), -2.0f);
    EXPECT_EQ(single(f.cpu(), desc + at + 8), 0.0f);
  }
  EXPECT_EQ(single(f.cpu(), kVector + 8), 9.0f);  // the caller's vector stays
  EXPECT_EQ(single(f.cpu(), desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x81u);
  EXPECT_EQ(f.calls_to(kLand).at(0).arg(3), kGObj);

  // Without this, the landing call of the first spawn would still be in the list and the last
  // expectation would fail.
  f.clear_calls();
  created = 0;
  // Has to be set again because the first call left its result in r3.
  f.cpu().regs.gpr[3] = kVector;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kLand).empty());
}

TEST_F(BlazebudSmoke, SpawnedTakesTheShotsAndAnAttackNumberThenFalls) {
  // This is -2 as a signed number, and it still has to arrive as it is: the count is copied, not
  // limited.
  f.set_u32(kAttrs, 0xFFFFFFFE);
  f.set_u32(kItem + 0xDD4, 7);
  f.set_u32(kItem + 0xDD8, 1);
  run(kSpawned);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 0xFFFFFFFEu);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + it::hit_group), 0x100u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kNewAttack, kEnterState}));  // through the fall entry
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
}

TEST_F(BlazebudSmoke, ShootingStartsAndStopsOnlyFromTheHeldStates) {
  for (u32 state = 0; state < 9; ++state) {
    for (const u32 port : {kStart, kStop}) {
      f.clear_calls();
      // Set before each function, not once per state: a start from 2 leaves the item in 3 through
      // the stub, and the stop that follows would then see the wrong state.
      set_state(state);
      run(port);
      const bool starts = port == kStart && (state == 2 || state == 5);
      const bool stops = port == kStop && (state == 3 || state == 4);
      ASSERT_EQ(f.calls().size(), starts || stops ? 1u : 0u) << state;
      if (starts || stops) {
        EXPECT_EQ(f.calls()[0].arg(4), starts ? 3u : 5u);
        EXPECT_EQ(f.calls()[0].arg(5), 2u);
      }
    }
  }
}

TEST_F(BlazebudSmoke, MuzzleOffsetIsBuiltIn) {
  // Only the destination in r4 is prepared, since the three values don't depend on the item.
  f.cpu().regs.gpr[4] = kVector;
  f.call(kMuzzle);
  EXPECT_EQ(single(f.cpu(), kVector), 0.0f);
  EXPECT_EQ(single(f.cpu(), kVector + 4), 5.5f);
  EXPECT_EQ(single(f.cpu(), kVector + 8), 2.5f);
}

// Eight shots are enough to cross the renewal at the sixth, and a ninth attempt finds none left.
TEST_F(BlazebudSmoke, ShotsLightTheFireOnceAndRenewTheAttackEverySixth) {
  f.set_u32(kItem + it::uses_left, 8);
  f.set_u32(kItem + it::hit_group, 0x42);
  for (u32 shot = 1; shot <= 9; ++shot) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kVector;
    // The excess over 1.0 is far less than half the step between singles there, about 6e-8, so
    // rounding gives exactly 1.0.
    f.cpu().regs.fpr[1] = {1.0000000001, 0.0};
    f.call(kShoot);
    if (shot > 8) {
      EXPECT_TRUE(f.calls().empty());  // out of shots
      break;
    }
    const auto flame = f.calls_to(kFlame).at(0);
    EXPECT_EQ(flame.arg(3), kOwner);
    EXPECT_EQ(flame.arg(4), kVector);
    // The sixth flame still has 0x42, because the new number is fetched after it; 0x100 first
    // appears on the seventh.
    EXPECT_EQ(flame.arg(5), shot <= 6 ? 0x42u : 0x100u) << shot;
    EXPECT_EQ(flame.farg(1), 1.0);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 8 - shot);
    // The count runs 1 to 5, returns to 0 on the sixth shot, and stands at 2 after the eighth.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), shot % 6);
    EXPECT_EQ(f.calls_to(kNewAttack).size(), shot == 6 ? 1u : 0u);
    ASSERT_EQ(f.calls_to(kEffect).size(), shot == 1 ? 1u : 0u);
    if (shot == 1) {
      const auto effect = f.calls_to(kEffect)[0];
      EXPECT_EQ(effect.arg(3), 1139u);
      EXPECT_EQ(effect.arg(4), kGObj);
      EXPECT_EQ(effect.arg(5), kFireJoint);
      EXPECT_FALSE(effect.float_args());
    }
    // The flag stays set after the first shot, and that is what keeps the effect from being made a
    // second time.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), 1u);
  }
}

TEST_F(BlazebudSmoke, AnimationsPutTheFireOutUnlessShootingWithShotsLeft) {
  struct Case {
    u32 state;
    u32 shots;
    bool put_out;
  };
  // State 4 is the one whose shots matter: one left keeps the fire, none puts it out. States 0, 3
  // and 7 lose it even with five left, and 8 and 0xFFFFFFFF are outside the range the check acts
  // on.
  for (const Case c : {Case{4, 1, false}, Case{4, 0, true}, Case{3, 5, true}, Case{0, 5, true}, Case{7, 5, true},
                       Case{8, 0, false}, Case{0xFFFFFFFF, 0, false}}) {
    for (const u32 anim : {kAnim0, kAnim5, kAnim6, kAnim7}) {
      f.clear_calls();
      set_state(c.state);
      f.set_u32(kItem + it::uses_left, c.shots);
      // Lit again for each callback, because the one before may have put the fire out.
      f.set_u32(kItem + 0xDD8, 1);
      // A running animation keeps the callbacks from changing the state, so the fire is the only
      // thing tested.
      animation_runs = 1;
      EXPECT_EQ(run(anim), 0u);
      EXPECT_EQ(f.calls_to(kDestroyEffects).size(), c.put_out ? 1u : 0u) << c.state << " " << anim;
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), c.put_out ? 0u : 1u);
    }
  }
}

TEST_F(BlazebudSmoke, AnimationsChangeStateWhenTheirAnimationEnds) {
  animation_runs = 0;
  struct Case {
    u32 anim, state;
    i32 next;  // -1: no change
  };
  // Only kAnim5 depends on the state: 3 and 4 lead to 4, 2 and 5 lead to 2, and 6 is ignored.
  for (const Case c : {Case{kAnim0, 0, 0}, Case{kAnim6, 6, 1}, Case{kAnim7, 7, 7}, Case{kAnim5, 2, 2},
                       Case{kAnim5, 3, 4}, Case{kAnim5, 4, 4}, Case{kAnim5, 5, 2}, Case{kAnim5, 6, -1}}) {
    f.clear_calls();
    set_state(c.state);
    EXPECT_EQ(run(c.anim), 0u);
    const auto changes = f.calls_to(kEnterState);
    ASSERT_EQ(changes.size(), c.next < 0 ? 0u : 1u) << c.state;
    if (c.next >= 0) {
      EXPECT_EQ(changes[0].arg(4), u32(c.next));
      EXPECT_EQ(changes[0].arg(5), 2u);
    }
  }
  // Resting: the kind's hooks come back after the change when their bit was set.
  for (const bool bit : {false, true}) {
    f.clear_calls();
    set_state(0);
    // 0x20 is the single bit that decides about the hooks; the rest of the byte is zero in both
    // passes.
    f.set_u8(kItem + 0xDC8, bit ? 0x20 : 0x00);
    run(kAnim0);
    // The hooks must come after the state change. The fire is put out first in both passes, as
    // state 0 calls for whatever the shots.
    const std::vector<u32> after_change =
        bit ? std::vector<u32>{kDestroyEffects, kAnimRuns, kEnterState, kSetHookBit, kHooks}
            : std::vector<u32>{kDestroyEffects, kAnimRuns, kEnterState};
    EXPECT_EQ(item_smoke::call_targets(f), after_change);
  }
}

TEST_F(BlazebudSmoke, AirborneLandsOnlyWithShotsLeft) {
  for (const u32 coll : {0x80293240u, 0x80293444u}) {
    // Negative as a signed count but not zero, and that is enough to choose the step that can
    // land.
    f.set_u32(kItem + it::uses_left, 0x80000000);
    item_kind_smoke::expect_one_call(f, kGObj, {coll, kFlightStep, {kLand}, 0});
    f.set_u32(kItem + it::uses_left, 0);
    item_kind_smoke::expect_one_call(f, kGObj, {coll, kPlainAirStep, {}, 0x55});
  }
}

TEST_F(BlazebudSmoke, OneCallCallbacks) {
  // Where an entry ends in a result, it is what the callback must return: 0 where it sets its own,
  // or the stub's 0x66 and 0x77 where the callee's answer is passed on. kIncomingR4 asks for the
  // r4 the callback was given to reach the callee unchanged.
  for (const OneCall& c : std::vector<OneCall>{
           {0x8029310C, kNoCallee},
           {0x802933C0, kNoCallee},
           {0x80293608, kNoCallee},
           {0x80293110, kGroundStep, {kFall}, 0},
           {kFall, kEnterState, {1, 2}},
           {0x80293284, kEnterState, {2, 2}},
           {0x802933C4, kEnterState, {6, 2}},
           {0x802933EC, kEnterState, {6, 2}},
           {0x80293534, kEnterState, {7, 2}},
           {0x8029360C, kBothStep, {kLand, kFall}, 0},
           {0x80293488, kBounceVictim, {}, 0},
           {0x802934AC, kBounceVictim, {}, 0},
           {0x802934D0, kBounceVictim, {}, 0},
           {0x802934F4, kReflect, {}, 0x66},
           {0x80293514, kBounceShield, {}, 0x77},
           {0x80293640, kDropRefs, {kIncomingR4}},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_blazebud_smoke_test
}  // namespace korv::game::item_blazebud_smoke_test
