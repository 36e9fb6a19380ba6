// The party ball on the port fixture: its spawn descriptor and events, the
// hit callbacks that start the opening decision until it has run, the joint
// turns with their inline accessors, the resting, falling, held, thrown and
// dropped states, the weighted draw, and the rising, hovering, opening and
// vanishing states with their cues, sounds, effects and timer.
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "item_party_ball_fixture.h"
#include "ppc/fp.h"

namespace korv::game::party_ball {
namespace item_party_ball_states_test {
namespace {

// The angles are compared with EXPECT_EQ, so this is the exact single-precision value nearest to
// half a pi; a double-precision constant would not match what the joint stores.
constexpr f32 kHalfPi = 1.5707963705062866f;
// Goes into the attributes and also into the expected Y angles, so the two stay equal when the
// rate is changed here.
constexpr f32 kTurnRate = 0.3f;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each test plants the callees a function may reach, in call-site order, sets their answers, runs
// the function on the emulated CPU and then compares the recorded calls, registers and memory. The
// attribute values below are inputs that the expected results repeat as literals, so a change here
// must be carried into the cases.
struct Ball : PartyBall {
  Ball() {
    // The four weights are all different, so swapped arguments show up. The draw is expected to
    // get them as 13, 11, 17, 19 in r4 to r7, which is not their order in memory.
    f.set_u32(kAttrs + 0x00, 11);  // shower
    f.set_u32(kAttrs + 0x04, 13);  // fixed kind
    f.set_u32(kAttrs + 0x08, 17);  // random kinds
    f.set_u32(kAttrs + 0x0C, 19);  // vanishing
    // Becomes the upward speed of the rise; 3.25 is the 40500000 expected in the rising test's
    // stores.
    f.set_f32(kAttrs + 0x18, 3.25f);
    f.set_f32(kAttrs + 0x1C, 12.75f);
    // The damage at which a received hit starts the decision; the hit test overwrites it with its
    // own threshold in each case.
    f.set_f32(kAttrs + 0x20, 50.0f);
    f.set_f32(kAttrs + 0x28, kTurnRate);
    // The landing speed that separates a soft landing from a hard one for the dropped ball.
    f.set_f32(kAttrs + 0x2C, 2.5f);
    f.set_f32(kCommonAttrs + 0x10, 0.17f);
    f.set_f32(kCommonAttrs + 0x14, 3.1f);
    f.set_f32(kCommonData + 0x68, 0.0625f);
  }
  // Stores of a log inside [lo, hi), as "offset from lo: bytes".
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    // The result keeps the order of the log, not of the addresses, so comparing it also checks the
    // order of the stores. The number of hex digits shows each store's width: "FE" is a byte,
    // "0000" a halfword.
    std::vector<std::string> out;
    for (const std::string& text : testing::store_texts(log)) {
      // A text starts with eight hex digits of address, and the bytes begin at character 10. A
      // store at lo + 0x22 of the byte FE comes out as "+22:FE".
      const u32 addr = u32(std::stoul(text.substr(0, 8), nullptr, 16));
      if (addr >= lo && addr < hi) out.push_back(fmt::format("+{:02X}:{}", addr - lo, text.substr(10)));
    }
    return out;
  }
  // Runs a function with only r3 set, to the ball's object, and hands back its stores. Calls of
  // earlier runs are dropped first, so the recorded calls belong to this run alone.
  mem::WriteLog logged(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    mem::WriteLog log = f.call(function);
    expect_frame(function);
    return log;
  }
  // Checks that the nth call of a callee returns to the nth planted site of that callee. This
  // holds only when a path uses a callee's sites from the first one on; a path that skips an
  // earlier site of the same callee has to be checked by hand, as the thrown ball's wall case is.
  void check_sites(u32 function, const std::vector<u32>& planted) {
    std::map<u32, u32> seen;
    for (const testing::StubCall& call : f.calls()) {
      // The map gives 0 for a callee not met before, so its first call is matched with its first
      // site.
      EXPECT_EQ(call.lr, site_of(function, planted, call.target, seen[call.target]))
          << "call of " << std::hex << call.target;
      ++seen[call.target];
    }
  }
};

TEST_F(Ball, SpawnBuildsTheDescriptorInOrderAndRestsOnlyACreatedBall) {
  stand_in(kEnterRest);
  plant(kSpawn, {kCreate, kEnterRest});
  constexpr u32 kPosition = 0x80680000;
  f.set_f32(kPosition, 1.5f);
  f.set_f32(kPosition + 4, -2.25f);
  f.set_f32(kPosition + 8, 7.0f);
  // The descriptor is a local of the function: it lies 12 bytes into a 96-byte frame below the
  // stack top, so its address is known before the call.
  const u32 desc = testing::kStackTop - 96 + 12;
  // Seeds the flag byte so that the store of 85 shows the top bit being set while the other bits,
  // 05, are kept.
  f.set_u8(desc + 0x44, 0x05);
  // The second pass makes the creation fail: the null object must be returned as it is and must
  // not be sent to the rest state.
  for (const u32 created : {0x80690000u, 0u}) {
    SCOPED_TRACE(created);
    answers[kCreate] = {created};
    f.clear_calls();
    // This function takes a position pointer in r3 instead of the ball, so it is called directly
    // and not through logged.
    f.cpu().regs.gpr[3] = kPosition;
    const mem::WriteLog log = f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], created);
    // The position is written twice, first at +20 and then at +14: 3FC00000, C0100000 and 40E00000
    // are 1.5, -2.25 and 7. The list is in store order, so a reordering fails even when the final
    // bytes are the same.
    EXPECT_EQ(stores_in(log, desc, desc + 0x48),
              (std::vector<std::string>{"+08:00000004", "+20:3FC00000", "+24:C0100000", "+28:40E00000",
                                        "+14:3FC00000", "+18:C0100000", "+1C:40E00000", "+38:BF800000", "+3C:0000",
                                        "+34:00000000", "+30:00000000", "+2C:00000000", "+00:00000000",
                                        "+04:00000000", "+44:85", "+40:00000000"}));
    ASSERT_EQ(f.calls_to(kCreate).size(), 1u);
    EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), desc);
    const std::vector<testing::StubCall> rest = f.calls_to(kEnterRest);
    ASSERT_EQ(rest.size(), created != 0 ? 1u : 0u);
    if (created != 0) {
      EXPECT_EQ(rest[0].arg(3), created);
      EXPECT_EQ(rest[0].lr, site(kSpawn, 1));
    }
  }
}

TEST_F(Ball, SpawnedClearsItsCuesAndFallsAndTheCarryEventsChangeState) {
  stand_in(kEnterFall);
  plant(kSpawned, {kEnterFall});
  // All bits are set beforehand, so the FE expected below proves that just the lowest one is
  // cleared.
  f.set_u8(kItem + 0xDCE, 0xFF);
  for (const u32 a : {kReleaseCue, kOpenCue, kSoundCue, kOpened}) f.set_u32(a, 0x11111111);
  const mem::WriteLog log = logged(kSpawned);
  EXPECT_EQ(stores_in(log, kItem + 0xDAC, kItem + 0xDD8),
            (std::vector<std::string>{"+22:FE", "+00:00000000", "+04:00000000", "+08:00000000", "+28:00000000"}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFE);
  ASSERT_EQ(targets(), std::vector<u32>{kEnterFall});

  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> calls;
    u32 state, bits;
  };
  // The last two numbers are the state and the flag bits handed to the state change. Thrown and
  // dropped first clear the grounded mark; picking up goes straight to the state change.
  const Case cases[] = {
      {"picked up, no flag clearing", kPickedUp, {kEnterState}, 4, 2},
      {"thrown", kThrown, {kClearGrounded, kEnterState}, 5, 6},
      {"dropped", kDropped, {kClearGrounded, kEnterState}, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.function, c.calls);
    run(c.function);
    ASSERT_EQ(targets(), c.calls);
    check_sites(c.function, c.calls);
    expect_state_change(f.calls().back(), c.state, c.bits);
  }
  plant(kEvtUnk, {kDropReferences});
  // The second argument of run travels in r4 and has to reach the callee unchanged.
  run(kEvtUnk, 0x80777000);
  ASSERT_EQ(targets(), std::vector<u32>{kDropReferences});
  EXPECT_EQ(f.calls()[0].arg(4), 0x80777000u);
}

TEST_F(Ball, HitCallbacksDecideOnlyUntilOpenedAndAlwaysGiveZero) {
  stand_in(kDraw);
  stand_in(kDecide);
  stand_in(kRise);
  stand_in(kVanish);
  // The dealt and received callbacks hold the draw, rise and vanish calls themselves, while the
  // other three callbacks go through kDecide. The planted sites differ accordingly.
  const std::vector<u32> inline_decision = {kDraw, kRise, kVanish};
  struct Case {
    const char* what;
    u32 function;
    i32 damage;
    f32 threshold;
    u32 opened;
    u32 draw;
    std::vector<u32> calls;
  };
  // The received hit opens when damage is at least the threshold: 50 against 50.0 starts the
  // decision, 49 does not. A NaN threshold fails the comparison, so even 999 damage does nothing.
  // The opened word is tested for nonzero, which is why 7 blocks as well as 1.
  const Case cases[] = {
      {"dealt, opens", kDmgDealt, 0, 50.0f, 0, 1, {kDraw, kRise}},
      {"dealt, vanishes", kDmgDealt, 0, 50.0f, 0, 0, {kDraw, kVanish}},
      {"dealt, opened already", kDmgDealt, 0, 50.0f, 1, 1, {}},
      {"received, at the threshold", kDmgReceived, 50, 50.0f, 0, 1, {kDraw, kRise}},
      {"received, above it", kDmgReceived, 999, 50.0f, 0, 0, {kDraw, kVanish}},
      {"received, below it", kDmgReceived, 49, 50.0f, 0, 1, {}},
      {"received, threshold not a number", kDmgReceived, 999, kNaN, 0, 1, {}},
      {"received, opened already", kDmgReceived, 999, 50.0f, 7, 1, {}},
      {"clanked", kClanked, 0, 50.0f, 0, 1, {kDecide}},
      {"hit a shield", kHitShield, 0, 50.0f, 0, 1, {kDecide}},
      {"reflected", kReflected, 0, 50.0f, 0, 1, {kDecide}},
      {"reflected, opened already", kReflected, 0, 50.0f, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool inlined = c.function == kDmgDealt || c.function == kDmgReceived;
    plant(c.function, inlined ? inline_decision : std::vector<u32>{kDecide});
    f.set_u32(kOpened, c.opened);
    f.set_u32(kItem + 0xC9C, u32(c.damage));
    f.set_f32(kAttrs + 0x20, c.threshold);
    answers[kDraw] = {c.draw};
    // The callees answer 0x77 so that a callback passing on its callee's r3, instead of loading
    // its own zero, would fail the result check.
    answers[kDecide] = {0x77};
    answers[kRise] = {0x77};
    EXPECT_EQ(run(c.function), 0u);
    EXPECT_EQ(targets(), c.calls);
    check_sites(c.function, inlined ? inline_decision : std::vector<u32>{kDecide});
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_EQ(call.arg(3), kGObj);
      // These callbacks ask for a decision without the sound.
      if (call.target == kDecide) { EXPECT_EQ(call.arg(4), 0u); }
      if (call.target == kDraw) {
        EXPECT_EQ(call.arg(4), 13u);
        EXPECT_EQ(call.arg(5), 11u);
        EXPECT_EQ(call.arg(6), 17u);
        EXPECT_EQ(call.arg(7), 19u);
      }
    }
    // Answers are kept by callee, so they are cleared to keep one case from feeding the next.
    answers.clear();
  }
}

TEST_F(Ball, DecisionPlaysItsSoundOnlyWhenAskedAndOpening) {
  stand_in(kDraw);
  stand_in(kRise);
  stand_in(kVanish);
  // One planted order serves both outcomes: the sound site lies between the draw and the rise, and
  // the vanishing path passes over it.
  const std::vector<u32> planted = {kDraw, kSound, kRise, kVanish};
  plant(kDecide, planted);
  struct Case {
    u32 sound, draw;
    std::vector<u32> calls;
  };
  // With a draw of 0 the request for sound makes no difference, because the ball vanishes
  // silently.
  const Case cases[] = {
      {1, 1, {kDraw, kSound, kRise}}, {0, 1, {kDraw, kRise}}, {1, 0, {kDraw, kVanish}}, {0, 0, {kDraw, kVanish}}};
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: sound 1 and draw 0 print as 2.
    SCOPED_TRACE(c.sound * 2 + c.draw);
    answers[kDraw] = {c.draw};
    run(kDecide, c.sound);
    EXPECT_EQ(targets(), c.calls);
    check_sites(kDecide, planted);
    for (const testing::StubCall& call : f.calls_to(kSound)) {
      EXPECT_EQ(call.arg(3), kItem);
      EXPECT_EQ(call.arg(4), 294u);
      EXPECT_EQ(call.arg(5), 127u);
      EXPECT_EQ(call.arg(6), 64u);
    }
  }
}

TEST_F(Ball, WeightedDrawOpensUnlessTheDrawFallsIntoTheLastWeight) {
  plant(kDraw, {kRandi});
  struct Case {
    i32 a, b, c, d;
    u32 drawn;
    u32 n;
    u32 result;
  };
  // The draw is taken from the sum of the four weights and gives 0 only past the first three. For
  // 2, 3, 4, 5 the sum is 14, so 8 still opens and 9 does not. Partial sums are compared in turn:
  // with 0x7FFFFFFF and 1 the draw 5 is already below the first weight, before the sum turns
  // negative. With -3 first, a draw of 0 is not below -3 and gives 0, but 0xFFFFFFF0, which is
  // -16, gives 1.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 1, 1},     {0, 0, 0, 5, 4, 5, 0},       {0, 0, 0, 0, 0, 0, 0},
      {2, 3, 4, 5, 1, 14, 1},    {2, 3, 4, 5, 4, 14, 1},      {2, 3, 4, 5, 8, 14, 1},
      {2, 3, 4, 5, 9, 14, 0},    {2, 3, 4, 5, 13, 14, 0},     {0, 0, 7, 1, 6, 8, 1},
      {0x7FFFFFFF, 1, 0, 0, 5, 0x80000000u, 1},  // the sum wraps; the draw is compared signed
      {-3, 0, 0, 5, 0, 2, 0},    {-3, 0, 0, 5, 0xFFFFFFF0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    answers[kRandi] = {c.drawn};
    // All four weights travel in registers, more than the run helper is given elsewhere, so the
    // registers are loaded by hand and the frame is checked separately.
    f.cpu().regs.gpr[4] = u32(c.a);
    f.cpu().regs.gpr[5] = u32(c.b);
    f.cpu().regs.gpr[6] = u32(c.c);
    f.cpu().regs.gpr[7] = u32(c.d);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kDraw);
    expect_frame(kDraw);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), c.n);
    EXPECT_EQ(f.calls()[0].lr, site(kDraw, 0));
  }
}

// The joint turns: the angle folded and mirrored, the X step of 5 degrees
// until within 10, the Y swing toward the side pose, and the setters' dirty
// marking by the joint's flags.
TEST_F(Ball, TurnsTowardTheRestPoseAndTheSidePose) {
  // The assert sites are planted although a valid joint never reaches them, because site numbers
  // count every planted call; the dirty marking is therefore site 3 here and site 2 in the setter.
  const std::vector<u32> turn_x = {kAssert, kAssert, kAssert, kMarkDirty};
  plant(kTurnX, turn_x);
  plant(kSetX, {kAssert, kAssert, kMarkDirty});
  plant(kTurnY, {kAssert, kAssert, kAssert, kMarkDirty});
  // Five degrees in radians as a single, the step that the X turn adds or subtracts.
  const f32 five = 0.0872664600610733f;
  struct XCase {
    const char* what;
    u32 function;
    f32 facing, angle, current, after;
  };
  // An angle above pi loses a full turn: 4.0 becomes about -2.283. Only a facing of -1 mirrors the
  // angle; 0.5 leaves it alone, so the facing is compared, not multiplied in. From 0 toward half a
  // pi one call moves by five degrees, but a gap of exactly ten degrees is closed at once. The
  // expected values use the PowerPC subtraction helper so that they round like the code under
  // test.
  const XCase x_cases[] = {
      {"above pi folds back", kTurnX, 1.0f, 4.0f, f32(ppc::fsubs(4.0f, 6.2831854820251465f)),
       f32(ppc::fsubs(4.0f, 6.2831854820251465f))},
      {"mirrored for facing left", kTurnX, -1.0f, kHalfPi, -kHalfPi, -kHalfPi},
      {"a half facing is not scaled", kTurnX, 0.5f, 0.5f, 0.45f, 0.5f},
      {"stepping up", kTurnX, 1.0f, kHalfPi, 0.0f, five},
      {"stepping down", kTurnX, 1.0f, 0.0f, 1.0f, f32(ppc::fsubs(1.0f, five))},
      {"exactly ten degrees away: set", kTurnX, 1.0f, 0.1745329201221466f, 0.0f, 0.1745329201221466f},
      {"set folds", kSetX, 1.0f, 4.0f, 9.0f, f32(ppc::fsubs(4.0f, 6.2831854820251465f))},
      {"set mirrors", kSetX, -1.0f, kHalfPi, 9.0f, -kHalfPi},
  };
  for (const XCase& c : x_cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFacing, c.facing);
    f.set_f32(kRoot + 0x1C, c.current);
    f.set_u32(kRoot + 0x14, 0);
    // The first floating-point argument arrives in f1, so the angle is placed there before the
    // call.
    f.cpu().regs.fpr[1].ps0 = c.angle;
    run(c.function);
    EXPECT_EQ(get(kRoot + 0x1C), c.after);
    ASSERT_EQ(targets(), std::vector<u32>{kMarkDirty});
    EXPECT_EQ(f.calls()[0].arg(3), kRoot);
    EXPECT_EQ(f.calls()[0].lr, site(c.function, c.function == kTurnX ? 3 : 2));
  }
  struct YCase {
    f32 facing, current, after;
  };
  // Facing 1 swings downward to half a pi, and other facings swing upward to minus half a pi, as
  // the 0.0 row shows. The swing goes one way only: 1.0 is already below the target and is set to
  // it, although it is more than one step away. Starting at 4.695 with a rate of 0.3, ten calls
  // leave about 1.695 and the eleventh sets the target.
  const YCase y_cases[] = {
      {1.0f, 4.6949357986450195f, f32(ppc::fsubs(4.6949357986450195f, kTurnRate))},
      {1.0f, 1.0f, kHalfPi},
      {1.0f, f32(ppc::fadds(kHalfPi, kTurnRate)), kHalfPi},
      {-1.0f, -4.6949357986450195f, f32(ppc::fadds(-4.6949357986450195f, kTurnRate))},
      {-1.0f, -1.0f, -kHalfPi},
      {0.0f, 3.0f, -kHalfPi},
  };
  for (const YCase& c : y_cases) {
    SCOPED_TRACE(c.current);
    f.set_f32(kFacing, c.facing);
    f.set_f32(kRoot + 0x20, c.current);
    run(kTurnY);
    EXPECT_EQ(get(kRoot + 0x20), c.after);
  }
  // The bit 0x02000000 suppresses the marking whatever else is set. Without it, 0x00800000 forces
  // the marking, and 0x40 suppresses it only when that bit is absent, which is why 0x00800040
  // still marks.
  const std::pair<u32, bool> flags[] = {
      {0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x02800000, false}, {0x00800000, true}};
  for (const auto& [joint_flags, marked] : flags) {
    SCOPED_TRACE(joint_flags);
    f.set_u32(kRoot + 0x14, joint_flags);
    // The last case left the angle at its target, so these runs also show that the setter is used,
    // and the joint marked, when the angle does not change.
    run(kTurnY);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), marked ? 1u : 0u);
  }
}

TEST_F(Ball, JointAccessorsAssertWithTheirLines) {
  plant(kTurnX, {kAssert, kAssert, kAssert, kMarkDirty});
  plant(kSetX, {kAssert, kAssert, kMarkDirty});
  plant(kTurnY, {kAssert, kAssert, kAssert, kMarkDirty});
  struct Case {
    const char* what;
    u32 function;
    u32 root, flags;
    u32 line, expression, site;
  };
  // Turn X and turn Y read the angle before they set it, so a missing joint stops them in the
  // read, at site 0. The setter's own joint check is site 1, and its quaternion check is site 2.
  // Set X has no read in front, so the same two checks are its sites 0 and 1.
  const Case cases[] = {
      {"turn X, no joint", kTurnX, 0, 0, 715, 0x804D5258, 0},
      {"turn X, quaternion", kTurnX, kRoot, 0x20000, 640, 0x803F5A88, 2},
      {"set X, no joint", kSetX, 0, 0, 639, 0x804D5258, 0},
      {"set X, quaternion", kSetX, kRoot, 0x20000, 640, 0x803F5A88, 1},
      {"turn Y, no joint", kTurnY, 0, 0, 730, 0x804D5258, 0},
      {"turn Y, quaternion", kTurnY, kRoot, 0x20000, 661, 0x803F5A88, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x14, c.flags);
    f.set_f32(kRoot + 0x1C, 0.0f);
    f.cpu().regs.fpr[1].ps0 = 0.0;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(c.function), AssertStop);
    ASSERT_EQ(targets(), std::vector<u32>{kAssert});
    EXPECT_EQ(f.calls()[0].arg(3), 0x804D5250u);
    EXPECT_EQ(f.calls()[0].arg(4), c.line);
    EXPECT_EQ(f.calls()[0].arg(5), c.expression);
    EXPECT_EQ(f.calls()[0].lr, site(c.function, c.site));
    // The throw skips the function's epilogue, so the emulated stack pointer is still inside its
    // frame and must be put back before the next case.
    f.cpu().regs.gpr[1] = testing::kStackTop;
  }
}

TEST_F(Ball, RestAndFallEntriesStopTheBallAndSetTheRestPose) {
  // Both entries set the rest pose through the inline X setter, which accounts for the two assert
  // sites and the marking at the end.
  const std::vector<u32> rest = {kSetGrounded, kEnterState, kAssert, kAssert, kMarkDirty};
  const std::vector<u32> fall = {kClearGrounded, kEnterState, kAssert, kAssert, kMarkDirty};
  plant(kEnterRest, rest);
  plant(kEnterFall, fall);
  // The third facing shows again that only -1 mirrors the pose; 0.5 gives plain half a pi.
  for (const f32 facing : {1.0f, -1.0f, 0.5f}) {
    SCOPED_TRACE(facing);
    f.set_f32(kFacing, facing);
    f.set_f32(kVx, 1.0f);
    f.set_f32(kVy, 2.0f);
    f.set_f32(kVz, 3.0f);
    f.set_u32(kRoot + 0x14, 0);
    const mem::WriteLog log = logged(kEnterRest);
    // The velocity is cleared from Z down to X, and the order is part of the check.
    EXPECT_EQ(stores_in(log, kVx, kVz + 4), (std::vector<std::string>{"+08:00000000", "+04:00000000", "+00:00000000"}));
    EXPECT_EQ(targets(), (std::vector<u32>{kSetGrounded, kEnterState, kMarkDirty}));
    check_sites(kEnterRest, rest);
    expect_state_change(f.calls()[1], 0, 2);
    EXPECT_EQ(get(kRoot + 0x1C), facing == -1.0f ? -kHalfPi : kHalfPi);

    // Puts the angle and the speed back to values the fall entry would not leave by chance, so the
    // checks below cannot pass on what the rest entry wrote.
    f.set_f32(kRoot + 0x1C, 0.0f);
    f.set_f32(kVx, 1.0f);
    run(kEnterFall);
    EXPECT_EQ(targets(), (std::vector<u32>{kClearGrounded, kEnterState, kMarkDirty}));
    check_sites(kEnterFall, fall);
    expect_state_change(f.calls()[1], 2, 2);
    EXPECT_EQ(get(kRoot + 0x1C), facing == -1.0f ? -kHalfPi : kHalfPi);
    // Unlike resting, falling keeps the horizontal speed.
    EXPECT_EQ(get(kVx), 1.0f);
  }
}

TEST_F(Ball, SmallStateCallbacks) {
  stand_in(kTurnX);
  struct Case {
    const char* what;
    u32 function;
    u32 callee;
    u32 r4;        // 0: not checked
    f64 f1, f2;    // NaN: not checked
    u32 answer, result;
  };
  // Marks a float argument as not checked; NaN works because no case expects it as a real
  // argument.
  const f64 no = std::nan("");
  // The ground and landing steps receive the address of a state entry in r4: losing the ground
  // leads to falling, and landing leads to resting. Most callees answer 5 where 0 is expected, so
  // a callback that forwards the answer fails. The vanishing callback is the exception and returns
  // the life count's answer, 1 or 0.
  const Case cases[] = {
      {"resting turns to the rest pose", kAnim0, kTurnX, 0, kHalfPi, no, 5, 0},
      {"falling turns too", kAnim2, kTurnX, 0, kHalfPi, no, 5, 0},
      {"resting ground step", kColl0, kGroundStep, kEnterFall, no, no, 5, 0},
      {"falling gravity", kPhys2, kFall, 0, f64(0.17f), f64(3.1f), 5, 0},
      {"falling landing step", kColl2, kLandingStep, kEnterRest, no, no, 5, 0},
      {"hovering air step", kColl1, kAirStep, 0, no, no, 5, 0},
      {"vanishing counts its life down", kAnim7, kLifeCount, 0, no, no, 1, 1},
      {"vanishing, life left", kAnim7, kLifeCount, 0, no, no, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.function, {c.callee});
    answers[c.callee] = {c.answer};
    const u32 result = run(c.function);
    // The physics callback's r3 is not treated as a result, so it is left unchecked.
    if (c.function != kPhys2) { EXPECT_EQ(result, c.result); }
    ASSERT_EQ(targets(), std::vector<u32>{c.callee});
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.lr, site(c.function, 0));
    if (c.r4 != 0) { EXPECT_EQ(call.arg(4), c.r4); }
    // A single in a floating-point register is held as a double, so the expected value is the
    // widened single: f64(0.17f), not 0.17.
    if (!std::isnan(c.f1)) { EXPECT_EQ(call.farg(1), c.f1); }
    if (!std::isnan(c.f2)) { EXPECT_EQ(call.farg(2), c.f2); }
  }
  // The dropped ball's physics applies the same fall as the falling state and then tumbles with
  // the common data's 0.0625.
  plant(kPhys6, {kFall, kTumble});
  run(kPhys6);
  ASSERT_EQ(targets(), (std::vector<u32>{kFall, kTumble}));
  EXPECT_EQ(f.calls()[0].farg(1), f64(0.17f));
  EXPECT_EQ(f.calls()[0].farg(2), f64(3.1f));
  EXPECT_EQ(f.calls()[1].farg(1), 0.0625);
  EXPECT_EQ(f.calls()[1].lr, site(kPhys6, 1));
}

// The thrown ball opens on the floor or a wall (each decision at its own
// sites) and drops its upward speed at the ceiling; the dropped ball opens on
// a hard landing and settles on a soft one.
TEST_F(Ball, ThrownAndDroppedCollisions) {
  stand_in(kDraw);
  stand_in(kRise);
  stand_in(kVanish);
  stand_in(kSetX);
  // The decision is planted twice, once for the floor and once for the wall, because each place
  // has its own copy of the calls.
  const std::vector<u32> thrown = {kAirStep, kDraw,  kSound, kRise, kVanish, kCeiling,
                                   kWall,    kDraw,  kSound, kRise, kVanish};
  plant(kColl5, thrown);
  struct ThrownCase {
    const char* what;
    u32 floor, ceiling, wall;
    f32 vy, vy_after;
    std::vector<u32> calls;
  };
  // The contacts are tried in the order floor, ceiling, wall, and the first hit ends the step:
  // with ceiling and wall both set, the wall is never asked. The ceiling clears only an upward
  // speed, so 2.0 becomes 0 while -2.0 stays.
  const ThrownCase thrown_cases[] = {
      {"floor and wall: the floor's decision", 1, 0, 1, -1.0f, -1.0f, {kAirStep, kDraw, kSound, kRise}},
      {"ceiling moving up", 0, 1, 1, 2.0f, 0.0f, {kAirStep, kCeiling}},
      {"ceiling moving down", 0, 1, 0, -2.0f, -2.0f, {kAirStep, kCeiling}},
      {"wall", 0, 0, 1, 2.0f, 2.0f, {kAirStep, kCeiling, kWall, kDraw, kSound, kRise}},
      {"nothing", 0, 0, 0, 2.0f, 2.0f, {kAirStep, kCeiling, kWall}},
  };
  for (const ThrownCase& c : thrown_cases) {
    SCOPED_TRACE(c.what);
    answers[kAirStep] = {c.floor};
    answers[kCeiling] = {c.ceiling};
    answers[kWall] = {c.wall};
    answers[kDraw] = {1};
    f.set_f32(kVy, c.vy);
    EXPECT_EQ(run(kColl5), 0u);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(get(kVy), c.vy_after);
    // Without a floor hit, a decision can only come from the wall, whose calls are the second site
    // of each callee. check_sites would expect the first site here, so the sites are matched by
    // hand.
    const bool from_wall = c.floor == 0;
    std::map<u32, u32> seen;
    for (const testing::StubCall& call : f.calls()) {
      const u32 nth = (call.target == kDraw || call.target == kSound || call.target == kRise) && from_wall ? 1 : 0;
      EXPECT_EQ(call.lr, site_of(kColl5, thrown, call.target, nth)) << std::hex << call.target;
      if (call.target == kSound) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.arg(4), 294u);
      }
      if (call.target == kDraw) {
        EXPECT_EQ(call.arg(4), 13u);
        EXPECT_EQ(call.arg(7), 19u);
      }
    }
    answers.clear();
  }

  const std::vector<u32> dropped = {kAirStep,     kDraw,     kSound,      kRise, kVanish,
                                    kMarkGround, kSetGrounded, kEnterState, kSetX};
  plant(kColl6, dropped);
  struct DroppedCase {
    const char* what;
    u32 landed;
    f32 vy;
    std::vector<u32> calls;
  };
  // The limit applies to the size of the speed: upward 3.0 counts as hard too. Exactly -2.5
  // settles, while -2.5000002, the next single beyond it, is hard.
  const DroppedCase dropped_cases[] = {
      {"in the air", 0, -9.0f, {kAirStep}},
      {"hard landing", 1, -2.5000002f, {kAirStep, kDraw, kVanish}},
      {"hard, upward", 1, 3.0f, {kAirStep, kDraw, kVanish}},
      {"exactly the limit settles", 1, -2.5f, {kAirStep, kMarkGround, kSetGrounded, kEnterState, kSetX}},
  };
  for (const DroppedCase& c : dropped_cases) {
    SCOPED_TRACE(c.what);
    answers[kAirStep] = {c.landed};
    // A draw of 0 sends each hard landing to vanishing, so neither the sound nor the rise appears
    // in these calls.
    answers[kDraw] = {0};
    f.set_f32(kVy, c.vy);
    f.set_f32(kVx, 1.0f);
    f.set_f32(kVz, 1.0f);
    const mem::WriteLog log = logged(kColl6);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(), c.calls);
    check_sites(kColl6, dropped);
    // Only the settling case has five calls, so the count selects it for the checks of the rest
    // state, the pose angle and the cleared velocity.
    if (c.calls.size() == 5) {
      EXPECT_EQ(f.calls()[1].arg(3), kItem);
      expect_state_change(f.calls()[3], 0, 2);
      EXPECT_EQ(f.calls()[4].farg(1), f64(kHalfPi));
      EXPECT_EQ(stores_in(log, kVx, kVz + 4),
                (std::vector<std::string>{"+08:00000000", "+04:00000000", "+00:00000000"}));
    }
    answers.clear();
  }
}

TEST_F(Ball, RisingStartsWithTheOpenedFlagAndTheConvertedRiseFrames) {
  const std::vector<u32> planted = {kMarkAir, kSetHitFlags, kRiseSetup, kClearGrounded, kEnterState,
                                    kAssert,  kAssert,      kMarkDirty};
  plant(kRise, planted);
  struct Case {
    f32 frames;
    u32 timer;
    f32 facing, rotation;
  };
  // The frame count is cut toward zero, 12.75 to 12 and -3.9 to -3, and a value out of range is
  // held at the nearest limit: 3e9 gives 0x7FFFFFFF and -3e9 gives 0x80000000. NaN also gives
  // 0x80000000. The start rotation is positive only for a facing of exactly 1, so 0.5 takes the
  // negative one.
  const Case cases[] = {
      {12.75f, 12, 1.0f, 4.6949357986450195f},          {-3.9f, 0xFFFFFFFD, -1.0f, -4.6949357986450195f},
      {kNaN, 0x80000000, 0.5f, -4.6949357986450195f},   {3e9f, 0x7FFFFFFF, 1.0f, 4.6949357986450195f},
      {-3e9f, 0x80000000, 1.0f, 4.6949357986450195f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    f.set_f32(kAttrs + 0x1C, c.frames);
    f.set_f32(kFacing, c.facing);
    f.set_f32(kVx, 1.0f);
    f.set_f32(kVz, 1.0f);
    f.set_u32(kOpened, 0);
    f.set_u32(kRoot + 0x14, 0);
    const mem::WriteLog log = logged(kRise);
    // Z and X are cleared first and the rise speed is stored last, as 40500000, which is 3.25.
    EXPECT_EQ(stores_in(log, kVx, kVz + 4), (std::vector<std::string>{"+08:00000000", "+00:00000000", "+04:40500000"}));
    EXPECT_EQ(word(kTimer), c.timer);
    EXPECT_EQ(word(kOpened), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kMarkAir, kSetHitFlags, kRiseSetup, kClearGrounded, kEnterState, kMarkDirty}));
    check_sites(kRise, planted);
    EXPECT_EQ(f.calls()[0].arg(3), kItem);
    expect_state_change(f.calls()[4], 3, 2);
    EXPECT_EQ(get(kRoot + 0x20), c.rotation);
  }
}

// Rising ends in hovering on its last frame or at the ceiling; the hover
// entry keeps the rotation Y across the state change.
TEST_F(Ball, RisingEndsInHoveringByItsTimerOrTheCeiling) {
  stand_in(kTurnX);
  stand_in(kTurnY);
  // The assert before the state change belongs to reading the rotation Y, and the two after it
  // belong to writing it back.
  const std::vector<u32> anim = {kClearGrounded, kAssert, kEnterState, kAssert, kAssert, kMarkDirty, kTurnX, kTurnY};
  const std::vector<u32> coll = {kAirStep, kClearGrounded, kAssert, kEnterState, kAssert, kAssert, kMarkDirty};
  plant(kAnim3, anim);
  plant(kColl3, coll);
  // The state change turns the joint; the entry puts the angle back.
  on_call = [this](rt::Cpu&, u32 callee) {
    if (callee == kEnterState) f.set_f32(kRoot + 0x20, 0.0f);
  };
  struct Case {
    const char* what;
    u32 function;
    u32 timer, contacts;
    bool hovers;
  };
  // The timer is counted down first and the ball hovers once nothing is left, so 1 and 0 both end
  // the rise. Of the contact bits, 0x4000 and 0x2000 each count as a ceiling, while 0x18000 does
  // not.
  const Case cases[] = {
      {"rising", kAnim3, 5, 0, false},           {"last frame", kAnim3, 1, 0, true},
      {"timer already out", kAnim3, 0, 0, true}, {"ceiling", kColl3, 5, 0x4000, true},
      {"other ceiling bit", kColl3, 5, 0x2000, true}, {"floor only", kColl3, 5, 0x18000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kTimer, c.timer);
    f.set_u32(kItem + 0x4AC, c.contacts);
    // A bit set beforehand shows that the hover entry adds 0x40 and keeps the rest, giving 0x41.
    f.set_u8(kItem + 0xDD1, 0x01);
    f.set_f32(kRoot + 0x20, 2.75f);
    f.set_u32(kRoot + 0x14, 0);
    f.set_f32(kVx, 1.0f);
    f.set_f32(kVy, 1.0f);
    f.set_f32(kVz, 1.0f);
    EXPECT_EQ(run(c.function), 0u);
    const bool anim_step = c.function == kAnim3;
    // Entering the hover reloads the timer with 90, hiding the count just made. Otherwise the
    // animation step takes one off and the collision step leaves the timer alone.
    EXPECT_EQ(word(kTimer), c.hovers ? 90u : anim_step ? c.timer - 1 : c.timer);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), c.hovers ? 0x41 : 0x01);
    // The hook has zeroed this angle during the state change, so 2.75 survives only if it was
    // saved before and restored after.
    EXPECT_EQ(get(kRoot + 0x20), 2.75f);
    EXPECT_EQ(get(kVy), c.hovers ? 0.0f : 1.0f);
    std::vector<u32> want = anim_step ? std::vector<u32>{} : std::vector<u32>{kAirStep};
    if (c.hovers) want.insert(want.end(), {kClearGrounded, kEnterState, kMarkDirty});
    // The animation step still turns both axes in the same call after it has entered the hover.
    if (anim_step) want.insert(want.end(), {kTurnX, kTurnY});
    EXPECT_EQ(targets(), want);
    check_sites(c.function, anim_step ? anim : coll);
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == kEnterState) expect_state_change(call, 1, 2);
      if (call.target == kTurnX) { EXPECT_EQ(call.farg(1), 0.0); }
    }
  }
}

TEST_F(Ball, HoveringPlaysItsCueSoundOnceAndOpensOnItsCue) {
  stand_in(kTurnX);
  stand_in(kTurnY);
  stand_in(kOpen);
  const std::vector<u32> planted = {kRandi, kSound, kOpen, kTurnX, kTurnY};
  plant(kAnim1, planted);
  struct Case {
    const char* what;
    u32 sound_cue, open_cue, drawn;
    u32 sound;  // 0 for none
    u32 cue_after;
  };
  // The sound cue acts only on the value 1 and then becomes 2, so it plays once; 7 is left as it
  // is. A nonzero draw picks sound 295 and a zero draw 296. The open cue acts on any nonzero
  // value, here 1 and 5.
  const Case cases[] = {
      {"cue, drawn nonzero", 1, 0, 1, 295, 2}, {"cue, drawn zero", 1, 0, 0, 296, 2},
      {"cue played already", 2, 0, 1, 0, 2},    {"other cue value", 7, 1, 1, 0, 7},
      {"open cue", 0, 5, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kSoundCue, c.sound_cue);
    f.set_u32(kOpenCue, c.open_cue);
    answers[kRandi] = {c.drawn};
    EXPECT_EQ(run(kAnim1), 0u);
    std::vector<u32> want;
    if (c.sound != 0) want.insert(want.end(), {kRandi, kSound});
    if (c.open_cue != 0) want.push_back(kOpen);
    // Opening does not end the step: the two turns follow it in the same call.
    want.insert(want.end(), {kTurnX, kTurnY});
    EXPECT_EQ(targets(), want);
    check_sites(kAnim1, planted);
    EXPECT_EQ(word(kSoundCue), c.cue_after);
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == kRandi) { EXPECT_EQ(call.arg(3), 2u); }
      if (call.target == kSound) {
        EXPECT_EQ(call.arg(3), kItem);
        EXPECT_EQ(call.arg(4), c.sound);
        EXPECT_EQ(call.arg(5), 127u);
        EXPECT_EQ(call.arg(6), 64u);
      }
      if (call.target == kTurnX) { EXPECT_EQ(call.farg(1), 0.0); }
    }
    answers.clear();
  }
}

TEST_F(Ball, OpeningAndVanishingEntries) {
  const std::vector<u32> open = {kSound, kNewlyMoving, kClearGrounded, kEnterState};
  plant(kOpen, open);
  // The low bit is set beforehand, so 0x21 below shows that 0x20 is added without losing it.
  f.set_u8(kItem + 0xDCF, 0x01);
  f.set_f32(kVx, 1.0f);
  f.set_f32(kVy, 1.0f);
  f.set_f32(kVz, 1.0f);
  run(kOpen);
  EXPECT_EQ(targets(), open);
  check_sites(kOpen, open);
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[0].arg(4), 248u);
  EXPECT_EQ(f.calls()[0].arg(5), 127u);
  EXPECT_EQ(f.calls()[0].arg(6), 64u);
  expect_state_change(f.calls()[3], 8, 2);
  EXPECT_EQ(get(kVx), 0.0f);
  EXPECT_EQ(get(kVy), 0.0f);
  // Opening clears only X and Y; the Z speed stays.
  EXPECT_EQ(get(kVz), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x21);
  EXPECT_EQ(word(kOpened), 1u);
  EXPECT_EQ(word(kTimer), 85u);

  const std::vector<u32> vanish = {kFadeJoint, kVanishEffect, kNewlyMoving, kClearGrounded,
                                   kVanishSetup, kLifeSetup, kSetHitFlags, kEnterState};
  plant(kVanish, vanish);
  f.set_u8(kItem + 0xDCF, 0x01);
  // Opening has just set this word, so it is cleared to show that vanishing sets it as well and
  // thereby stops later hit callbacks.
  f.set_u32(kOpened, 0);
  f.set_f32(kVx, 1.0f);
  f.set_f32(kVy, 1.0f);
  run(kVanish);
  EXPECT_EQ(targets(), vanish);
  check_sites(kVanish, vanish);
  EXPECT_EQ(f.calls()[0].arg(3), kRoot);
  // Only the fade takes the joint; the rest of the sequence is given the ball's object.
  for (u32 k = 1; k < vanish.size(); ++k) EXPECT_EQ(f.calls()[k].arg(3), kGObj) << k;
  expect_state_change(f.calls()[7], 7, 2);
  EXPECT_EQ(get(kVx), 0.0f);
  EXPECT_EQ(get(kVy), 0.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x21);
  EXPECT_EQ(word(kOpened), 1u);
  EXPECT_EQ(word(kTimer), 40u);
}

// The opening state releases once per cue, with the ball in r29, spawns its
// two effects at joints 3 and 5 with no floating-point arguments, and ends
// on the call on which its timer reaches 0.
TEST_F(Ball, OpeningStateReleasesOnItsCueAndEndsWithItsTimer) {
  stand_in(kRelease);
  const std::vector<u32> planted = {kRelease, kEffect, kEffect};
  plant(kAnim8, planted);
  // The joint table holds four-byte pointers, so 0x0C is entry 3 and 0x14 is entry 5. The two
  // values differ so that swapped effects are noticed.
  f.set_u32(kJoints + 0x0C, 0x80671003);
  f.set_u32(kJoints + 0x14, 0x80671005);
  u32 r29_at_release = 0;
  // r29 is read while the release is being called, because the function restores the caller's
  // value before it returns.
  on_call = [&](rt::Cpu& c, u32 callee) {
    if (callee == kRelease) r29_at_release = c.regs.gpr[29];
  };
  struct Case {
    u32 cue, timer;
    u32 result;
  };
  // Any nonzero cue releases, as 0xFFFF shows. A timer of 2 drops to 1 and goes on, 1 drops to 0
  // and ends the state, and 0 drops below zero and ends it too.
  const Case cases[] = {{1, 85, 0}, {0, 2, 0}, {0xFFFF, 1, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    f.set_u32(kReleaseCue, c.cue);
    f.set_u32(kTimer, c.timer);
    // On PowerPC a condition register bit tells a variadic callee whether floating-point arguments
    // were passed. With every bit set beforehand, the effect calls report none only if the
    // function clears that bit itself.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.cpu().regs.gpr[29] = 0x1234;
    EXPECT_EQ(run(kAnim8), c.result);
    EXPECT_EQ(word(kTimer), c.timer - 1);
    // The cue is consumed by the call, so one cue cannot release twice.
    EXPECT_EQ(word(kReleaseCue), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[29], 0x1234u);
    if (c.cue == 0) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    ASSERT_EQ(targets(), planted);
    check_sites(kAnim8, planted);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 13u);
    EXPECT_EQ(f.calls()[0].arg(5), 11u);
    EXPECT_EQ(f.calls()[0].arg(6), 17u);
    EXPECT_EQ(r29_at_release, kGObj);
    for (u32 k = 1; k < 3; ++k) {
      EXPECT_EQ(f.calls()[k].arg(3), 1075u);
      EXPECT_EQ(f.calls()[k].arg(4), kGObj);
      EXPECT_EQ(f.calls()[k].arg(5), k == 1 ? 0x80671003u : 0x80671005u);
      EXPECT_FALSE(f.calls()[k].float_args());
    }
  }
  // The frame keeps the caller's r31, r30 and r29 at +36, +32 and +28.
  const u32 sp = testing::kStackTop - 40;
  // The frame's memory is still readable after the return, and the last run left the caller's r29
  // there.
  EXPECT_EQ(word(sp + 28), 0x1234u);
}

}  // namespace
}  // namespace item_party_ball_states_test
}  // namespace korv::game::party_ball
