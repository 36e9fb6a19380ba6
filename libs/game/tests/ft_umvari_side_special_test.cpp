// Umvari's side special from its steps: the two entries (facing from the
// stick, the order of their calls and stores, the initialiser's saved scale,
// speed, input boost and state words), the rolling-speed regulator's cap on
// the ground and in the air, its zero and not-a-number speeds and its
// wrapping frame count, and the facing flip's exact sign flips in order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_side_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecials";

constexpr u32 kRegulator = 0x8012EFF4, kInit = 0x8012F35C, kEnter = 0x8012F4B4, kAirEnter = 0x8012F588;
constexpr u32 kFlip = 0x8013295C;
constexpr u32 kAirborne = 0x8007D5D4, kAnimStep = 0x8006EBA4, kSetRotY = 0x80075AF0, kAssert = 0x80388220;
constexpr u32 kAttrs = 0x80640000, kJoint = 0x80641000;
// The turn's loop animation and the callees it calls.
constexpr u32 kLoop1Anim = 0x8012FAC4, kSequence = 0x8012EB48, kEndSwitch = 0x8012F0DC, kDirty = 0x803732E8;
constexpr u32 kRotX = 0x8007592C, kRotZ = 0x80075CB4, kAtan = 0x80022C30, kEffect = 0x8005FDDC;
constexpr u32 kRoot = 0x80677000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Builds the text of one fighter store, address first and then value, in the form fighter_stores()
// returns. Comparing text lets a test check order and exact bits at once.
std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

// Starts from a root joint with no flags set up. The loop animation tests move the object to
// kRoot, whose flag word they choose.
struct UmvariSideSpecial : ft_state_test::FighterStateFixture {
  UmvariSideSpecial() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kGObj + 0x28, kJoint);
  }
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  // The turn's loop animation with its calls at their sites, on a root joint
  // with the flags given, three turn frames in the attributes.
  void plant_turn_loop(u32 root_flags) {
    // An entry's position in this list is its site number, so the two kDirty calls are sites 3 and
    // 6. Reordering the list would break the return-address checks in the squash test.
    plant(kLoop1Anim, {kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kRotX, kRotZ, kSetRotY,
                       kEndSwitch, kAtan, kEffect});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, root_flags);
    f.set_u32(kAttrs + 0xA4, 3);
  }
};

TEST_F(UmvariSideSpecial, EntriesFaceTheStickAndStartTheMoveInTheAir) {
  plant(kEnter, {kChangeMotionState, kAirborne, kAnimStep, kInit}, {kInit});
  plant(kAirEnter, {kChangeMotionState, kAnimStep, kInit}, {kInit});
  plant(kInit, {kAssert, kAssert});
  // The top bit shows that the frame count is copied as a plain word, with no sign handling or
  // clamping.
  f.set_u32(kAttrs + 0x48, 0x80000007);
  f.set_u32(kAttrs + 0x50, 2);
  attr(0x54, 6.5f);
  attr(0x58, 4.25f);
  attr(0x5C, -1.5f);
  attr(0x68, 1.1f);
  attr(0x6C, 0.3f);
  // The input byte must be strictly below this limit to earn the boost: 100 gives 6.5 * 1.1, while
  // 150 gives the plain 4.25. Inputs 0x96 and 0xC8 would turn negative if read as signed bytes and
  // would then wrongly be boosted.
  attr(0x98, 150.0f);
  f.set_f32(kJoint + 0x2C, 1.25f);
  f.set_f32(kJoint + 0x30, -0.5f);
  // A denormal, to prove that the saved scale isn't flushed to zero on the way through.
  f.set_f32(kJoint + 0x34, 3e-39f);
  struct Case {
    u32 entry;
    // Only a stick greater than zero faces right. Both zeros and not-a-number fail that comparison
    // and face -1, while the tiny 1e-39 passes and faces 1.
    f32 stick;
    u32 airborne;
    u8 input;
    f32 facing, speed;
  } const cases[] = {
      {kEnter, 0.1f, 0, 100, 1.0f, 6.5f * 1.1f},     {kEnter, 0.0f, 0, 0xC8, -1.0f, 6.5f},
      {kAirEnter, kNaN, 1, 150, -1.0f, 4.25f},       {kAirEnter, -0.0f, 0x80000000, 0x96, -1.0f, 4.25f},
      {kAirEnter, 1e-39f, 1, 0, 1.0f, 4.25f * 1.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.entry << " " << k.stick << " " << int(k.input));
    f.clear_calls();
    set_field(0x620, k.stick);
    f.set_u32(kFighter + 0xE0, k.airborne);
    f.set_u8(kFighter + 0x673, k.input);
    // Nonzero filler, so the four words can't already hold the zeros the entry is expected to
    // write.
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) f.set_u32(kFighter + o, 0x80808080);
    run(k.entry);
    const std::vector<u32> calls = k.entry == kEnter ? std::vector<u32>{kChangeMotionState, kAirborne, kAnimStep}
                                                     : std::vector<u32>{kChangeMotionState, kAnimStep};
    // kInit is missing from the expected order because it runs for real rather than being recorded
    // as a call.
    EXPECT_EQ(order(), calls);
    EXPECT_EQ(field(0x2C), k.facing);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 360u);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(byte(0x673), 0u);
    EXPECT_EQ(word(0x235C), bits(k.speed));
    const std::vector<std::string> stores = fighter_stores();
    // Gives the index of the first matching store, or the list's length when there is none. A
    // missing word therefore fails the consecutive index checks below instead of passing by
    // chance.
    const auto at = [&](const std::string& s) { return std::find(stores.begin(), stores.end(), s) - stores.begin(); };
    // The action-script words, in this order, then the initialiser's.
    const long w0 = at(store(0x220C, 0));
    EXPECT_EQ(at(store(0x2208, 0)), w0 + 1);
    EXPECT_EQ(at(store(0x2204, 0)), w0 + 2);
    EXPECT_EQ(at(store(0x2200, 0)), w0 + 3);
    // The initialiser's last sixteen stores in their exact order. The velocity at 0x80 is the
    // speed times the facing, so a left-facing 6.5 is stored as -6.5, while 0x235C keeps it
    // positive.
    const std::vector<std::string> init = {store(0x2340, 0x80000007),
                                           store(0x2344, 0xFFFFFFFF),
                                           store(0x2348, 0xFFFFFFFF),
                                           store(0x234C, 0),
                                           store(0x2354, 0),
                                           store(0x2358, 0),
                                           store(0x2364, 0),
                                           store(0x2368, 0),
                                           store(0x236C, 0),
                                           store(0x2370, 0),
                                           store(0x21C0, kRegulator),
                                           store(0x21F8, kFlip),
                                           store(0x80, bits(k.speed * k.facing)),
                                           store(0x74, 0),
                                           store(0x84, bits(-1.5f)),
                                           store(0x78, bits(0.3f))};
    // Guards the iterator arithmetic on the next line, which would step before the start of a
    // shorter list.
    ASSERT_GE(stores.size(), init.size());
    EXPECT_EQ(std::vector<std::string>(stores.end() - long(init.size()), stores.end()), init);
    EXPECT_EQ(word(0x222C), bits(1.25f));
    EXPECT_EQ(word(0x2230), bits(-0.5f));
    EXPECT_EQ(word(0x2234), bits(3e-39f));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(UmvariSideSpecial, InitialiserAssertsWithoutARootJoint) {
  plant(kInit, {kAssert, kAssert});
  f.set_u32(kGObj + 0x28, 0);
  // Throwing stops kInit at the assertion, so it can't go on to read the scale through the null
  // joint. The call is still on record afterwards for its arguments to be checked.
  stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  EXPECT_THROW(run(kInit), std::runtime_error);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D3E68u);
  EXPECT_EQ(a.arg(4), 823u);
  EXPECT_EQ(a.arg(5), 0x804D3E70u);
  // The return address pins the failure to the first of the two assertion sites in kInit.
  EXPECT_EQ(a.lr, site(kInit, 0));
}

TEST_F(UmvariSideSpecial, RegulatorHoldsTheRollingSpeedAtItsCap) {
  // 0x7C caps the speed on the ground and 0x8C in the air, and 0xCC is the step back towards the
  // cap. An excess smaller than one step stops at the cap: 8.2 - 0.5 would be 7.7, so 8.0 is
  // stored.
  attr(0x7C, 8.0f);
  attr(0x8C, 5.0f);
  attr(0xCC, 0.5f);
  f.set_u32(kAttrs + 0x50, 3);
  struct Case {
    const char* what;
    // Only an airborne word of exactly 1 selects the air cap. The case with 2 ends at -8.0, the
    // ground cap, whereas the air cap would have left -7.7. The entries differ here, as they treat
    // any nonzero word as airborne.
    u32 state, airborne;
    f32 facing, speed, after;
    u32 frames, frames_after;
  } const cases[] = {
      {"other state", 356, 0, 1.0f, 20.0f, 20.0f, 10, 10},
      {"over", 357, 0, 1.0f, 10.0f, 9.5f, 10, 7},
      {"just over", 362, 0, 1.0f, 8.2f, 8.0f, 10, 7},
      {"over backwards", 357, 0, -1.0f, -10.0f, -9.5f, 0, 0xFFFFFFFD},
      {"just over backwards", 357, 2, 1.0f, -8.2f, -8.0f, 0x80000001, 0x7FFFFFFE},
      {"at the cap", 357, 0, 1.0f, 8.0f, 8.0f, 5, 2},
      {"at the negative cap", 357, 0, 1.0f, -8.0f, -8.0f, 5, 2},
      {"under", 357, 0, 1.0f, 3.0f, 3.0f, 5, 2},
      {"air cap", 362, 1, 1.0f, 6.0f, 5.5f, 5, 2},
      {"air cap just over", 362, 1, 1.0f, 5.1f, 5.0f, 5, 2},
      {"zero takes the cap", 357, 0, -1.0f, 0.0f, -8.0f, 5, 2},
      {"negative zero takes the cap", 362, 1, 1.0f, -0.0f, 5.0f, 5, 2},
      {"not a number", 357, 0, 1.0f, kNaN, kNaN, 5, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFighter + 0x10, k.state);
    f.set_u32(kFighter + 0xE0, k.airborne);
    set_field(0x2C, k.facing);
    set_field(0x235C, k.speed);
    f.set_u32(kFighter + 0x2340, k.frames);
    // This word is cleared in every case, even in state 356, where the speed and the count are
    // left alone.
    f.set_u32(kFighter + 0x234C, 0x80000000);
    run(kRegulator);
    EXPECT_EQ(word(0x234C), 0u);
    // The count is reduced by 3 with no floor, so 0 wraps to 0xFFFFFFFD and 0x80000001 passes to
    // 0x7FFFFFFE.
    EXPECT_EQ(word(0x2340), k.frames_after);
    // Compared as bits, because not-a-number never equals itself. It also fails the comparisons
    // with zero and the cap, so it is stored back unchanged.
    EXPECT_EQ(word(0x235C), bits(k.after));
    EXPECT_TRUE(order().empty());
  }
}

TEST_F(UmvariSideSpecial, FacingFlipTurnsPartZeroAndFlipsTheSigns) {
  plant(kFlip, {kSetRotY});
  // Listed in the order the flip stores them, since the expected list is built from this array.
  constexpr u32 fields[] = {0x80, 0xEC, 0xE4, 0x2350, 0x2354, 0x2358, 0x235C, 0x2360, 0x2364};
  // Zeros, an infinity, a denormal and two not-a-number patterns are included because the flip
  // must change just the top bit. Subtracting from zero, for one, would turn 0.0 into 0.0 rather
  // than negative zero.
  const u32 values[] = {bits(1.5f), bits(-0.0f),  0x7FC00001, bits(0.0f), bits(6.0f),
                        0xFF800000, bits(-2.25f), 0x00000001, 0xFFC00000};
  // The 0.5 shows that the angle is multiplied by the facing and not merely given its sign.
  for (const f32 facing : {1.0f, -1.0f, 0.5f}) {
    SCOPED_TRACE(facing);
    f.clear_calls();
    set_field(0x2C, facing);
    for (u32 i = 0; i < 9; ++i) f.set_u32(kFighter + fields[i], values[i]);
    run(kFlip);
    const auto c = f.calls_to(kSetRotY).at(0);
    EXPECT_EQ(c.arg(3), kFighter);
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(bits(f32(c.farg(1))), bits(f32((3.141592653589793 / 2.0) * f64(facing))));
    std::vector<std::string> expected;
    for (u32 i = 0; i < 9; ++i) expected.push_back(store(fields[i], values[i] ^ 0x80000000));
    // The whole list is compared, so a tenth store or a repeated one fails as well. The facing at
    // 0x2C is not among them.
    EXPECT_EQ(fighter_stores(), expected);
    EXPECT_EQ(field(0x2C), facing);
  }
}

TEST_F(UmvariSideSpecial, StartAndLandingInterruptsClearTheRollCounterOnly) {
  for (const u32 iasa : {0x80130FDCu, 0x801310B4u}) {
    SCOPED_TRACE(iasa);
    f.set_u32(kFighter + 0x2370, 0xFFFFFFFF);
    // The neighbours on either side hold recognisable values, and the exact store list proves that
    // neither is written.
    f.set_u32(kFighter + 0x236C, 0x12345678);
    f.set_u32(kFighter + 0x2374, 0x9ABCDEF0);
    run(iasa);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(0x2370, 0)});
    EXPECT_TRUE(order().empty());
  }
}

// Both loops go through one table. The value is the absolute speed plus the offset, times the
// factor, cut to a whole number: (3.7 + 0.5) * 2.0 = 8.4 gives 8. Anything that ends below 1, such
// as the -5 from a negative factor, becomes 1.
TEST_F(UmvariSideSpecial, RollDamageFollowsTheSpeedAndIsAtLeastOne) {
  constexpr u32 kLoop0Anim = 0x8012F750, kLoop3Anim = 0x801306A8, kDamage = 0x8007ABD0;
  plant(kLoop0Anim, {kSequence, kAssert, kDirty, kAssert, kAssert, kDirty, kDamage, kRotX, kEndSwitch});
  plant(kLoop3Anim, {kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kDamage, kRotX, kEndSwitch});
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x14, 0x02000000);
  f.set_u32(kAttrs + 0xDC, 100);
  struct Case {
    const char* what;
    // The air speed is used only when this word is exactly 1, so the case with 2 reads the ground
    // speed of 1.0. The capsule word, by contrast, counts as active for any nonzero value.
    u32 airborne;
    f32 ground, air, offset, factor;
    u32 capsule, damage;  // damage 0: no call
  } const cases[] = {
      {"ground speed", 0, -3.7f, 99.0f, 0.5f, 2.0f, 1, 8},  {"air speed", 1, 99.0f, 2.25f, 0.0f, 1.0f, 0x80000000, 2},
      {"other air word", 2, 1.0f, 99.0f, 0.0f, 1.0f, 1, 1}, {"zero", 0, 0.0f, 0.0f, 0.0f, 1.0f, 1, 1},
      {"negative zero", 0, -0.0f, 0.0f, 0.0f, 1.0f, 1, 1},  {"a fraction", 0, 1.9f, 0.0f, 0.0f, 1.0f, 1, 1},
      {"two and a half", 0, 2.5f, 0.0f, 0.0f, 1.0f, 1, 2},  {"negative", 0, 5.0f, 0.0f, 0.0f, -1.0f, 1, 1},
      {"not a number", 0, kNaN, 0.0f, 0.0f, 1.0f, 1, 1},    {"saturated", 0, 3e38f, 0.0f, 0.0f, 1.0f, 1, 0x7FFFFFFF},
      {"no capsule", 0, 5.0f, 0.0f, 0.0f, 1.0f, 0, 0},
  };
  for (const u32 anim : {kLoop0Anim, kLoop3Anim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << anim << " " << k.what);
      f.clear_calls();
      f.set_u32(kFighter + 0xE0, k.airborne);
      set_field(0xEC, k.ground);
      set_field(0x80, k.air);
      attr(0xC0, k.offset);
      attr(0xC4, k.factor);
      f.set_u32(kFighter + 0x914, k.capsule);
      f.set_u32(kFighter + 0x2348, 9);
      // Starting at 50 keeps the count away from zero, so the move doesn't end during the run.
      f.set_u32(kFighter + 0x2340, 50);
      run(anim);
      const auto hits = f.calls_to(kDamage);
      if (k.damage == 0) {
        EXPECT_TRUE(hits.empty());
        // Skips the rest of the checks, as there is no recorded call for them to index.
        continue;
      }
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0].arg(3), kFighter + 0x914);
      EXPECT_EQ(hits[0].arg(4), k.damage);
      EXPECT_EQ(hits[0].arg(5), kGObj);
      EXPECT_EQ(word(0x2340), 49u);
    }
  }
}

// The turn's heading: from its double steps, wrapped into [0, 2 pi]; a turn
// begun at rest divides by zero, and the infinite heading is handed on as it
// is instead of wrapping forever.
TEST_F(UmvariSideSpecial, TurnHeadingWrapsAndHandsOnAnInfiniteOne) {
  plant_turn_loop(0x02000000);
  f.set_f32(kAttrs + 0xE4, 0.5f);
  constexpr f64 pi = 3.141592653589793;
  // Mirrors the routine's wrapping: each step is taken in double precision and rounded to single
  // before the next test. It would never finish on an infinity, which is why the cases at rest
  // give their expected bits directly.
  const auto wrap = [&](f32 h) {
    while (h < 0) h = f32(f64(h) + 2.0 * pi);
    while (f64(h) > 2.0 * pi) h = f32(f64(h) - 2.0 * pi);
    return h;
  };
  // The turn's divisor for a starting speed of size 2: 0.7 * 2 + 2 = 3.4, rounded once. For the
  // back turn that is stopped, 4 / 3.4 of pi added to 3 pi / 2 is about 8.41, and one wrap brings
  // it to about 2.13.
  const f32 c2 = std::fma(0.7f, 2.0f, 2.0f);
  struct Case {
    const char* what;
    f32 start, ground;
    u32 heading;
  } const cases[] = {
      {"same speed", 2.0f, 2.0f, bits(f32(std::fma(pi, 0.0, pi / 2.0)))},
      {"stopped", 2.0f, 0.0f, bits(wrap(f32(std::fma(pi, f64(2.0f / c2), pi / 2.0))))},
      {"back turn", -2.0f, -2.0f, bits(wrap(f32(std::fma(3.0, pi / 2.0, pi * 0.0))))},
      {"back turn stopped", -2.0f, 2.0f, bits(wrap(f32(std::fma(3.0, pi / 2.0, pi * f64(4.0f / c2)))))},
      {"at rest, moving", 0.0f, 2.0f, bits(std::numeric_limits<f32>::infinity())},
      {"at rest, moving back", 0.0f, -2.0f, bits(-std::numeric_limits<f32>::infinity())},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_field(0x2350, k.start);
    set_field(0xEC, k.ground);
    f.set_u32(kFighter + 0x2348, 9);
    f.set_u32(kFighter + 0x2340, 5);
    // Marks the turn's effect as already spawned, as the routine itself does after its first
    // spawn.
    f.set_u32(kFighter + 0x2368, 1);
    run(kLoop1Anim);
    const auto turns = f.calls_to(kSetRotY);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].arg(3), kFighter);
    EXPECT_EQ(turns[0].arg(4), 0u);
    EXPECT_EQ(bits(f32(turns[0].farg(1))), k.heading);
    // The same bits must also sit in the caller's stack slot, so the value is checked where it is
    // kept as well as where it is passed.
    EXPECT_EQ(rt::read32(f.cpu(), turns[0].sp + 0x44), k.heading);
  }
  // Both at rest: 0 / 0 is not a number and passes both loops.
  f.clear_calls();
  set_field(0x2350, 0.0f);
  set_field(0xEC, 0.0f);
  run(kLoop1Anim);
  // Only the kind of value is checked here, as neither its sign nor its payload is fixed by this
  // test.
  EXPECT_TRUE(std::isnan(f.calls_to(kSetRotY).at(0).farg(1)));
}

// The squash step runs inline with its two scale writes: the restore of the
// saved scale when the step is out of range, the squash otherwise; each marks
// the root joint dirty from its own site.
TEST_F(UmvariSideSpecial, TurnSquashMarksTheRootFromTheSiteOfItsBranch) {
  plant_turn_loop(0);
  set_field(0x2350, 2.0f);
  set_field(0xEC, 2.0f);
  // Steps 9 and -1 fall outside the table and restore the saved scale, marking the joint from site
  // 3. Steps 0 and 3 are inside it and squash, marking from site 6.
  for (const auto& [step, site_at] : {std::pair{9u, 3u}, std::pair{0xFFFFFFFFu, 3u}, std::pair{0u, 6u},
                                      std::pair{3u, 6u}}) {
    SCOPED_TRACE(step);
    f.clear_calls();
    f.set_u32(kFighter + 0x2348, step);
    f.set_u32(kFighter + 0x2340, 5);
    f.set_u32(kFighter + 0x2368, 1);
    run(kLoop1Anim);
    const auto dirty = f.calls_to(kDirty);
    // Exactly one mark per run, which also shows that the two branches exclude each other.
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].arg(3), kRoot);
    EXPECT_EQ(dirty[0].lr, site(kLoop1Anim, site_at));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_side_special_test
