// The fire-shooting item on the port fixture: the spawn descriptor with its
// order of stores and frame, the spawned values, start and stop by state,
// the built-in muzzle offset, a burst of shots with their effect, flames,
// counters and attack numbers in the order the steps give, the fire check
// and the animation callbacks' state changes, and the callbacks of one call
// with their arguments and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "item_kind_port.h"

namespace korv::game::item_blazebud_shots_test {
namespace item_blazebud_shots_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80631000,
              kJointTable = 0x80640000, kFireJoint = 0x80641000, kOwner = 0x80650000, kPoint = 0x80660000,
              kNewGObj = 0x80670000, kDeparting = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x80268B18, kNewNumber = 0x8026AE60, kDestroyAll = 0x8005B880,
              kEffect = 0x8005FDDC, kFlame = 0x802996D0, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C,
              kPlainAirStep = 0x8026DF34, kEitherStep = 0x8026E8C4, kAnimRuns = 0x80272C6C, kHookBit = 0x80274F10,
              kHooks = 0x8026BE28, kBounceVictim = 0x80272DB0, kReflect = 0x80273030, kBounceShield = 0x80273078,
              kDropRefs = 0x8026B894, kOnFloor = 0x8026B390;

constexpr u32 kSpawn = 0x80292D48, kSpawned = 0x80292E04, kStart = 0x80292E64, kStop = 0x80292EAC, kMuzzle = 0x80292EF8,
              kShoot = 0x80292F14, kLand = 0x80292FF0, kAnim0 = 0x80293040, kColl0 = 0x80293110, kFall = 0x8029313C,
              kAnim6 = 0x80293164, kColl1 = 0x80293240, kAnim5 = 0x802932AC, kColl6 = 0x80293444, kAnim7 = 0x8029355C,
              kColl7 = 0x8029360C;

// Expected floats are compared by their bits, which keeps 0.0 and -0.0 apart.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Sets up one item with its owner, its fire joint and stubs for the callees. Tests build it as a
// local, often once per case, so nothing carries over between cases. The stubs below capture this,
// so the object must not be copied or moved after construction.
struct Blazebud : item_kind_port::KindPort {
  Blazebud() {
    f.register_unit("vantor/it/kinds/itblazebud");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 0x10, kFireJoint);
    // These callees get no behaviour here. A test that needs one to answer, or to look at memory
    // in the middle of a call, stubs the same address again.
    for (const u32 c : {kEnterState, kDestroyAll, kEffect, kFlame, kGroundStep, kAirStep, kEitherStep, kHookBit, kHooks,
                        kBounceVictim, kDropRefs, kLand, kOnFloor})
      f.stub(c);
    f.stub(kNewNumber, [this](rt::Cpu& c) { c.regs.gpr[3] = next_number++; });
    // The member is read when the callee runs, not when the stub is made, so a test can set it
    // after construction.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = animation_runs; });
  }
  u32 run(u32 fn, u32 r4 = 0) { return call(fn, {}, kGObj, r4); }
  void set(u32 offset, u32 v) { f.set_u32(kItem + offset, v); }
  u32 get(u32 offset) { return u32_at(kItem + offset); }
  // Far from the numbers the tests put in the item, such as 0x4242, so an old number and a renewed
  // one can't be confused.
  u32 next_number = 0x9000;
  // Zero means the animation has ended, so unless a test sets it, the animation callbacks go on to
  // their state change.
  u32 animation_runs = 0;
};

TEST(BlazebudSpawn, FillsTheDescriptorInOrderAndLandsTheItemItMade) {
  for (const u32 made : {kNewGObj, 0u}) {
    SCOPED_TRACE(made);
    Blazebud t;
    // The spawn's frame is 96 bytes and the descriptor starts 0x0C into it. The test needs this
    // address before the call, to plant the old stack byte.
    const u32 desc = testing::kStackTop - 96 + 0x0C;
    t.f.set_f32(kPoint, -40.5f);
    t.f.set_f32(kPoint + 4, 17.25f);
    t.f.set_f32(kPoint + 8, 9.0f);
    t.f.set_u8(desc + 0x44, 0x15);  // what the stack held: only the top bit is set
    // The bytes are taken while the create callee runs. The descriptor is in the spawn's own
    // frame, so after the return nothing promises that it is still there.
    std::vector<u8> at_call;
    t.f.stub(kCreate, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 0x48; ++i) at_call.push_back(rt::read8(c, desc + i));
      c.regs.gpr[3] = made;
    });
    t.f.clear_calls();
    t.f.cpu().regs.gpr[3] = kPoint;
    t.log = t.f.call(kSpawn);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], made);
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
    // A created item of 0 must skip the landing call, which would otherwise be handed a null
    // object.
    std::vector<u32> want = {kCreate};
    if (made != 0) want.push_back(kLand);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), desc);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 96);
    if (made != 0) {
      EXPECT_EQ(t.f.calls()[1].arg(3), made);
    }
    ASSERT_EQ(at_call.size(), 0x48u);
    // Guest memory is big-endian, so the first byte is the highest: 00 00 00 19 gives 25.
    const auto word = [&](u32 o) {
      return u32(at_call[o]) << 24 | u32(at_call[o + 1]) << 16 | u32(at_call[o + 2]) << 8 | at_call[o + 3];
    };
    // Offsets 0x0C and 0x10 aren't listed because the spawn doesn't write them: a store there
    // would add an entry to the order checked further down. The halfword at 0x3C and the byte at
    // 0x44 are checked on their own.
    const std::vector<std::pair<u32, u32>> fields = {{0x00, 0},
                                                     {0x04, 0},
                                                     {0x08, 25},
                                                     {0x14, bits(-40.5f)},
                                                     {0x18, bits(17.25f)},
                                                     {0x1C, 0},
                                                     {0x20, bits(-40.5f)},
                                                     {0x24, bits(17.25f)},
                                                     {0x28, 0},
                                                     {0x2C, 0},
                                                     {0x30, 0},
                                                     {0x34, 0},
                                                     {0x38, bits(-1.0f)},
                                                     {0x40, 0}};
    for (const auto& [o, v] : fields) EXPECT_EQ(word(o), v) << std::hex << o;
    EXPECT_EQ(at_call[0x3C] << 8 | at_call[0x3D], 0);
    // The planted 0x15 with the top bit added is 0x95, so the seven lower bits must come through
    // from the old stack content.
    EXPECT_EQ(at_call[0x44], 0x95);
    EXPECT_EQ(t.f32_at(kPoint + 8), 9.0f);  // the caller's point stays as it was
    // The first store to each field, in order: the z of the copied point is
    // stored, then replaced by 0.0 before the second position is copied.
    std::vector<u32> firsts;
    // Reduces each store to the field it belongs to. The later tests override the earlier ones: a
    // store at 0x28 first matches the table's word 0x28, then falls in the range 0x20 to 0x2B and
    // counts as the position at 0x20. This way the order doesn't depend on how a position is split
    // into stores.
    for (const u32 o : t.stores_within(desc, 0x48)) {
      u32 field = o;
      for (const auto& [s, v] : fields)
        if (o >= s && o < s + 4) field = s;
      if (o >= 0x3C && o < 0x3E) field = 0x3C;
      if (o >= 0x20 && o < 0x2C) field = 0x20;
      if (o >= 0x14 && o < 0x20) field = 0x14;
      if (std::find(firsts.begin(), firsts.end(), field) == firsts.end()) firsts.push_back(field);
    }
    EXPECT_EQ(firsts, (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
    // Every entry holds the same address; only how many there are matters.
    const std::vector<u32> z_stores = [&] {
      std::vector<u32> out;
      for (const mem::WriteLogEntry& e : t.log)
        if (e.addr == desc + 0x28) out.push_back(e.addr);
      return out;
    }();
    EXPECT_EQ(z_stores.size(), 2u);  // the caller's z, then 0.0
  }
}

TEST(BlazebudSpawned, TakesTheShotsAndANumberThenFalls) {
  Blazebud t;
  // The top bit is set, so a count that was clamped or treated as signed on the way would not
  // arrive as the same word.
  t.f.set_u32(kAttrs, 0x80000007);
  // Left over from an earlier life of the record. Both fields must be zero by the time the state
  // change is called.
  t.set(0xDD4, 4);
  t.set(0xDD8, 1);
  // The checks sit inside the stub because the order can't be seen after the return, when all four
  // fields would look right even if they were written late.
  t.f.stub(kEnterState, [&](rt::Cpu& c) {
    // Everything is in place before the fall begins.
    EXPECT_EQ(rt::read32(c, kItem + 0xD4C), 0x80000007u);
    EXPECT_EQ(rt::read32(c, kItem + 0xAC4), 0x9000u);
    EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 0u);
    EXPECT_EQ(rt::read32(c, kItem + 0xDD8), 0u);
  });
  t.run(kSpawned);
  ASSERT_EQ(t.targets(), (std::vector<u32>{kNewNumber, kEnterState}));
  EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 32);
  EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(t.f.calls()[1].arg(4), 1u);
  EXPECT_EQ(t.f.calls()[1].arg(5), 2u);
  EXPECT_EQ(t.get(0xD4C), 0x80000007u);
}

TEST(BlazebudShooting, StartAndStopChangeOnlyTheHeldStates) {
  Blazebud t;
  for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 0x102u, 0x80000002u, 0xFFFFFFFFu}) {
    for (const u32 fn : {kStart, kStop}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " state " << state);
      t.set(0x24, state);
      t.run(fn);
      // Starting leads from 2 or 5 to state 3, and stopping from 3 or 4 to state 5. For every
      // other pair the function must return without a call.
      const bool starts = fn == kStart && (state == 2 || state == 5);
      const bool stops = fn == kStop && (state == 3 || state == 4);
      if (!starts && !stops) {
        EXPECT_TRUE(t.f.calls().empty());
        continue;
      }
      t.expect_single_call(kEnterState, kGObj, starts ? 3 : 5, 2);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
  }
}

TEST(BlazebudShooting, MuzzleOffsetIsThreeBuiltInSinglesWithoutAFrame) {
  Blazebud t;
  // Filled with ones so that the words start out different from the expected values, the 0.0
  // included.
  for (u32 i = 0; i < 3; ++i) t.f.set_u32(kPoint + 4 * i, 0xFFFFFFFF);
  t.f.cpu().regs.gpr[4] = kPoint;
  t.log = t.f.call(kMuzzle);
  // The whole store log is compared, so a store to the stack would fail too, which is how the
  // missing frame is proved. 5.5 is 1.375 * 4, giving 40B00000, and 2.5 is 1.25 * 2, giving
  // 40200000.
  EXPECT_EQ(testing::store_texts(t.log),
            (std::vector<std::string>{"80660000: 00000000", "80660004: 40B00000", "80660008: 40200000"}));
  EXPECT_TRUE(t.f.calls().empty());
}

TEST(BlazebudShooting, ABurstLightsTheFireOnceAndRenewsTheNumberAfterEverySixthFlame) {
  Blazebud t;
  // Thirteen shots give two full groups of six and one more, and the loop asks for fifteen so that
  // the last two find the count at zero.
  t.set(0xD4C, 13);
  t.set(0xAC4, 0x4242);
  const f64 between = 1.0 + 0.75 * std::ldexp(1.0, -23);  // rounds up to the next single
  const f64 rounded = 1.0 + std::ldexp(1.0, -23);
  std::vector<u32> numbers;
  // The number is pushed before the checks, so the size of the list is the current shot. At shot 7
  // that means 13 - 7 = 6 shots left and a fired count of (7 - 1) % 6 = 0.
  t.f.stub(kFlame, [&](rt::Cpu& c) {
    numbers.push_back(c.regs.gpr[5]);
    // The shot is counted before the flame is made, the fired count after.
    EXPECT_EQ(rt::read32(c, kItem + 0xD4C), 13 - u32(numbers.size()));
    EXPECT_EQ(rt::read32(c, kItem + 0xDD4), (numbers.size() - 1) % 6);
    EXPECT_EQ(rt::read32(c, kItem + 0xDD8), 1u);
  });
  // The fired count is already back to zero when the new number is asked for, so the reset has to
  // come before this call.
  t.f.stub(kNewNumber, [&](rt::Cpu& c) {
    EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 0u);
    c.regs.gpr[3] = t.next_number++;
  });
  for (u32 shot = 1; shot <= 15; ++shot) {
    SCOPED_TRACE(shot);
    // The sign alternates to show that rounding goes to the nearest single on both sides of zero.
    // The second half is 7.0, which must not survive the call.
    t.f.cpu().regs.fpr[1] = {shot % 2 ? between : -between, 7.0};
    t.f.clear_calls();
    t.f.cpu().regs.gpr[3] = kGObj;
    t.f.cpu().regs.gpr[4] = kPoint;
    t.f.call(kShoot);
    if (shot > 13) {
      EXPECT_TRUE(t.f.calls().empty());  // no shots left: nothing at all
      EXPECT_EQ(t.get(0xD4C), 0u);
      continue;
    }
    std::vector<u32> want;
    if (shot == 1) want.push_back(kEffect);
    want.push_back(kFlame);
    // The renewal comes after the sixth flame, so that flame still carries the old number and the
    // seventh is the first with the new one.
    if (shot % 6 == 0) want.push_back(kNewNumber);
    ASSERT_EQ(t.targets(), want);
    const testing::StubCall flame = t.f.calls_to(kFlame).at(0);
    EXPECT_EQ(flame.arg(3), kOwner);
    EXPECT_EQ(flame.arg(4), kPoint);
    EXPECT_EQ(flame.farg(1), shot % 2 ? rounded : -rounded);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps0, shot % 2 ? rounded : -rounded);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps1, shot % 2 ? rounded : -rounded);  // both halves, as the rounding gives
    EXPECT_EQ(flame.sp, testing::kStackTop - 40);
    if (shot == 1) {
      const testing::StubCall& effect = t.f.calls()[0];
      EXPECT_EQ(effect.arg(3), 1139u);
      EXPECT_EQ(effect.arg(4), kGObj);
      EXPECT_EQ(effect.arg(5), kFireJoint);
      EXPECT_FALSE(effect.float_args());
    }
  }
  // Six flames share the starting number, six the first new one, and the thirteenth has the
  // second. The fired count ends at 13 % 6 = 1.
  EXPECT_EQ(numbers, (std::vector<u32>{0x4242, 0x4242, 0x4242, 0x4242, 0x4242, 0x4242, 0x9000, 0x9000, 0x9000, 0x9000,
                                       0x9000, 0x9000, 0x9001}));
  EXPECT_EQ(t.get(0xAC4), 0x9001u);
  EXPECT_EQ(t.get(0xDD4), 1u);
}

// Firing needs a count above zero as a signed value. The fired count becomes the signed remainder
// of itself plus one by 6, and a remainder of zero asks for a new number. From -7 the sum is -6
// and the remainder 0, so it renews; from -3 it is -2. INT_MAX wraps to INT_MIN, whose remainder
// is also -2.
TEST(BlazebudShooting, ShotCountersOverSignedValues) {
  struct Case {
    i32 shots, fired;
    bool fires;
    i32 fired_after;
    bool renews;
  };
  for (const Case c : {Case{0, 0, false, 0, false}, Case{-1, 3, false, 3, false}, Case{INT_MIN, 3, false, 3, false},
                       Case{INT_MAX, 5, true, 0, true}, Case{2, -7, true, 0, true}, Case{2, -3, true, -2, false},
                       Case{2, INT_MAX, true, -2, false}, Case{2, 11, true, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << c.shots << " " << c.fired);
    Blazebud t;
    t.set(0xD4C, u32(c.shots));
    t.set(0xDD4, u32(c.fired));
    t.set(0xDD8, 1);
    t.f.cpu().regs.gpr[4] = kPoint;
    t.run(kShoot, kPoint);
    EXPECT_EQ(t.f.calls_to(kFlame).size(), c.fires ? 1u : 0u);
    EXPECT_TRUE(t.f.calls_to(kEffect).empty());  // already burning
    EXPECT_EQ(t.get(0xD4C), u32(c.fires ? c.shots - 1 : c.shots));
    EXPECT_EQ(t.get(0xDD4), u32(c.fired_after));
    EXPECT_EQ(t.f.calls_to(kNewNumber).size(), c.renews ? 1u : 0u);
    if (!c.fires) {
      // Only stores below kStackTop are let through, where the function's frame lies.
      for (const mem::WriteLogEntry& e : t.log) EXPECT_LT(e.addr, testing::kStackTop) << std::hex << e.addr;
    }
  }
}

// In these cases the fire goes out in states 0, 3 and 7, and in state 4 once the shots are zero or
// less. State 8 and above are left alone. 0x80000004 is negative as a signed number, so a plain
// signed test for 7 or less would wrongly include it.
TEST(BlazebudAnimations, FireCheckPutsTheFireOutUnlessShootingWithShotsLeft) {
  struct Case {
    u32 state;
    i32 shots;
    bool put_out;
  };
  for (const u32 fn : {kAnim0, kAnim5, kAnim6, kAnim7})
    for (const Case c : {Case{4, 1, false}, Case{4, INT_MAX, false}, Case{4, 0, true}, Case{4, -1, true},
                         Case{4, INT_MIN, true}, Case{3, 5, true}, Case{0, 5, true}, Case{7, 0, true},
                         Case{8, 0, false}, Case{0x80000004, 0, false}, Case{0xFFFFFFFF, 0, false}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " state " << c.state << " shots " << c.shots);
      Blazebud t;
      // Keeps the animation running, so no state change adds calls to the ones counted here.
      t.animation_runs = 1;
      t.set(0x24, c.state);
      t.set(0xD4C, u32(c.shots));
      // Every byte is nonzero, so clearing the flag with anything narrower than a word would leave
      // part of it behind.
      t.set(0xDD8, 0x01010101);
      EXPECT_EQ(t.run(fn), 0u);
      const auto out = t.f.calls_to(kDestroyAll);
      ASSERT_EQ(out.size(), c.put_out ? 1u : 0u);
      if (c.put_out) {
        EXPECT_EQ(t.f.calls()[0].target, kDestroyAll);
        EXPECT_EQ(out[0].arg(3), kGObj);
        // The callbacks differ in frame size: kAnim0 and kAnim5 use 32 bytes, kAnim6 and kAnim7
        // use 24.
        EXPECT_EQ(out[0].sp, testing::kStackTop - (fn == kAnim0 || fn == kAnim5 ? 32 : 24));
      }
      EXPECT_EQ(t.get(0xDD8), c.put_out ? 0u : 0x01010101u);
    }
}

// Three of the callbacks go to one fixed state whatever the item is in: 0, 1 or 7. kAnim5 chooses
// by state, and this closes the loop with start and stop: 2 starts into 3, which ends in 4 and
// repeats there, while stopping leads to 5, which ends back in 2.
TEST(BlazebudAnimations, EndsChangeStateByCallback) {
  struct Case {
    u32 fn, state;
    i32 next;  // -1: no change
  };
  // The value 0x80000000 has only its top bit set, so it counts as running only if the whole word
  // is tested against zero.
  for (const u32 runs : {0u, 1u, 0x80000000u})
    for (const Case c :
         {Case{kAnim0, 0, 0}, Case{kAnim0, 5, 0}, Case{kAnim6, 6, 1}, Case{kAnim6, 2, 1}, Case{kAnim7, 7, 7},
          Case{kAnim7, 0, 7}, Case{kAnim5, 2, 2}, Case{kAnim5, 5, 2}, Case{kAnim5, 3, 4}, Case{kAnim5, 4, 4},
          Case{kAnim5, 0, -1}, Case{kAnim5, 1, -1}, Case{kAnim5, 6, -1}, Case{kAnim5, 7, -1}, Case{kAnim5, 9, -1}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " state " << c.state << " runs " << runs);
      Blazebud t;
      t.animation_runs = runs;
      t.set(0x24, c.state);
      t.set(0xD4C, 1);
      EXPECT_EQ(t.run(c.fn), 0u);
      // Held states other than 2 to 5 leave before the animation is asked.
      EXPECT_EQ(t.f.calls_to(kAnimRuns).size(), c.next < 0 ? 0u : 1u);
      const auto changes = t.f.calls_to(kEnterState);
      ASSERT_EQ(changes.size(), runs == 0 && c.next >= 0 ? 1u : 0u);
      if (!changes.empty()) {
        EXPECT_EQ(changes[0].arg(3), kGObj);
        EXPECT_EQ(changes[0].arg(4), u32(c.next));
        EXPECT_EQ(changes[0].arg(5), 2u);
      }
    }
}

// The bit 0x20 is read after the fire has been put out and before the animation is asked. A flip
// by kDestroyAll therefore turns the hooks on from 0x00, while a flip by kAnimRuns or kEnterState
// comes too late to matter. Moving the read past either of those calls would break the cases that
// name them.
TEST(BlazebudAnimations, RestingHooksFollowTheChangeByTheBitReadBeforeAnyCall) {
  struct Case {
    u8 flags;
    u32 runs;
    u32 flipper;  // the callee that flips the bit when it runs, or 0
    bool hooks;
  };
  for (const Case c :
       {Case{0x20, 0, 0, true}, Case{0xDF, 0, 0, false}, Case{0x20, 1, 0, false}, Case{0x20, 0, kAnimRuns, true},
        Case{0x20, 0, kEnterState, true}, Case{0x00, 0, kEnterState, false}, Case{0x00, 0, kAnimRuns, false},
        Case{0x00, 0, kDestroyAll, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.flags) << " runs " << c.runs << " flipper " << c.flipper);
    Blazebud t;
    t.animation_runs = c.runs;
    // State 0 puts the fire out whatever the shots, so kDestroyAll runs in every case and can
    // serve as a flipper.
    t.set(0x24, 0);
    t.f.set_u8(kItem + 0xDC8, c.flags);
    if (c.flipper != 0)
      t.f.stub(c.flipper, [&](rt::Cpu& cpu) {
        rt::write8(cpu, kItem + 0xDC8, rt::read8(cpu, kItem + 0xDC8) ^ 0x20);
        // This stub replaces the fixture's, so when it stands in for kAnimRuns it also has to give
        // the case's answer.
        cpu.regs.gpr[3] = c.flipper == kAnimRuns ? c.runs : 0;
      });
    t.run(kAnim0);
    std::vector<u32> want = {kDestroyAll, kAnimRuns};
    // The state change comes before the two hook calls, and a running animation leaves out all
    // three.
    if (c.runs == 0) want.push_back(kEnterState);
    if (c.hooks) {
      want.push_back(kHookBit);
      want.push_back(kHooks);
    }
    ASSERT_EQ(t.targets(), want);
    for (const testing::StubCall& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

// The test here is against zero, not for a positive count, so -1 and INT_MIN still take the
// landing step, although a shot would be refused with the same counts.
TEST(BlazebudCollisions, AirborneLandsOnlyWithShotsLeftElseGivesThePlainStepsResult) {
  for (const u32 fn : {kColl1, kColl6})
    for (const i32 shots : {1, -1, INT_MIN, 0}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " shots " << shots);
      Blazebud t;
      t.answer(kPlainAirStep, 0x80000001);
      t.set(0xD4C, u32(shots));
      const u32 r3 = t.run(fn);
      if (shots != 0) {
        t.expect_single_call(kAirStep, kGObj, kLand);
        EXPECT_EQ(r3, 0u);
      } else {
        // Without shots the callee's word is the callback's result, and the high bit shows that it
        // isn't narrowed. The landing path above gives 0 instead.
        t.expect_single_call(kPlainAirStep, kGObj);
        EXPECT_EQ(r3, 0x80000001u);
      }
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
}

TEST(BlazebudCallbacks, OneCallEach) {
  struct Case {
    u32 fn, callee, r4, r5;
    bool result;
    u32 r3;
  };
  for (const Case c : {
           Case{kColl0, kGroundStep, kFall, 0, true, 0},
           Case{kFall, kEnterState, 1, 2, false, 0},
           Case{0x80293284, kEnterState, 2, 2, false, 0},
           Case{0x802933C4, kEnterState, 6, 2, false, 0},
           Case{0x802933EC, kEnterState, 6, 2, false, 0},
           Case{0x80293534, kEnterState, 7, 2, false, 0},
           Case{kColl7, kEitherStep, kLand, kFall, true, 0},
           Case{0x80293488, kBounceVictim, 0, 0, true, 0},
           Case{0x802934AC, kBounceVictim, 0, 0, true, 0},
           Case{0x802934D0, kBounceVictim, 0, 0, true, 0},
           Case{0x802934F4, kReflect, 0, 0, true, 0x2468ACE0},
           Case{0x80293514, kBounceShield, 0, 0, true, 0x80000000},
           Case{0x80293640, kDropRefs, kDeparting, 0, false, 0},
       }) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    Blazebud t;
    t.answer(kReflect, 0x2468ACE0);
    t.answer(kBounceShield, 0x80000000);
    // The callee answers 0x77 while the table expects 0 from the three callbacks that use it, so
    // they must set their own result rather than let this one through.
    t.f.stub(kBounceVictim, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x77; });
    t.f.stub(kEnterState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x77; });
    // Every callback gets the departing object in r4, but it matters to 0x80293640 alone, which
    // has to hand it on unchanged.
    const u32 r3 = t.run(c.fn, kDeparting);
    t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    // Callbacks marked without a result may leave anything in r3, so it isn't compared for them.
    if (c.result) {
      EXPECT_EQ(r3, c.r3);
    }
  }
  // These three do nothing at all: no call, no store, not even to the stack, and r3 keeps the
  // object it came in with.
  for (const u32 noop : {0x8029310Cu, 0x802933C0u, 0x80293608u}) {
    Blazebud t;
    t.f.cpu().regs.gpr[3] = kGObj;
    t.log = t.f.call(noop);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
  }
}

}  // namespace
}  // namespace item_blazebud_shots_test
}  // namespace korv::game::item_blazebud_shots_test
