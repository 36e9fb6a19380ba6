// Quessa's float and float fall on the port fixture: the jump-input test at
// its thresholds (and NaN sticks), the two start tests and what each needs,
// the entry (the float time restarted only when asked, the hover always, the
// order of its stores, the effect's arguments), the countdown's end and a
// NaN time, the interrupt order, and the float fall's direction at the
// threshold with its start frame rounded to single.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_float_test {
namespace {

using ft_quessa_test::joint;
using ft_quessa_test::kAttrs;
using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// The functions under test. kEnterFloat and kFloatDir are planted when a caller is tested and run
// for real in their own tests.
constexpr u32 kContinue = 0x8011BA20, kDownStart = 0x8011BA54, kTopStart = 0x8011BAD8, kEnterFloat = 0x8011BB6C;
constexpr u32 kAnim = 0x8011BC38, kIasa = 0x8011BC8C, kPhys = 0x8011BD18, kColl = 0x8011BD3C;
constexpr u32 kFloatDir = 0x8011BD6C, kFallAnim = 0x8011BDF0, kFallIasa = 0x8011BE2C, kFallPhys = 0x8011BE30;
constexpr u32 kFallColl = 0x8011BE50;

constexpr u32 kBoneIndex = 0x8007500C, kEffect = 0x800676F0, kSpecialAir = 0x8009665C, kFloatAttack = 0x8011BE80;
constexpr u32 kDrift = 0x8007D268, kAirColl = 0x800831CC, kFloorTest = 0x80096CC8, kLanding = 0x80082B1C;
constexpr u32 kFramesLeft = 0x8006F238, kFallAerial = 0x800CCDA8, kJumpPhys = 0x800CC6C8;

// Each ordered comparison with NaN is false, so a NaN row shows which way round a condition is
// written.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A bench with both units registered, ready to float. The tests build one for each case, so no
// stores, calls or input carry over from the case before.
struct Float : QuessaFixture {
  Float() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessafloat", "vantor/ft/kinds/ftQuessa/ftquessafloatfall"}) {
    attr_f32(0x0, 40.0f);
    attr_f32(0x4, 50.0f);
    attr_f32(0x8, 12.5f);
    // 77.125 is exact in single, with the bits 429A4000 that the entry test expects in its store
    // list.
    attr_f32(0xC, 77.125f);
    common(0x70, 0.625f);
    common(0x78, 0.375f);
    common(0x88, 0.5f);
    set_word(0x222C, 1);
  }
  void stick(f32 x, f32 y, u32 buttons) {
    set_field(0x620, x);
    set_field(0x624, y);
    set_word(0x65C, buttons);
  }
};

struct JumpInput {
  const char* what;
  f32 y;
  u32 buttons;
  bool held;
};
// 0.62499994 is the single just below 0.625. 0xFFFFF3FF sets every bit except 0x400 and 0x800, so
// a wider button mask would wrongly hold.
const JumpInput kJumpInputs[] = {
    {"stick at the threshold", 0.625f, 0, true},     {"stick just below", 0.62499994f, 0, false},
    {"stick below with X", 0.0f, 0x400, true},       {"stick below with Y", -1.0f, 0x800, true},
    {"other buttons only", 0.0f, 0xFFFFF3FF, false}, {"NaN stick", kNaN, 0, false},
    {"NaN stick with Y", kNaN, 0x800, true},
};

TEST(QuessaHover, ContinueInputIsTheStickUpOrXOrYOfTheRecordItIsGiven) {
  for (const JumpInput& k : kJumpInputs) {
    SCOPED_TRACE(k.what);
    Float t;
    t.stick(0.0f, k.y, k.buttons);
    // This test takes the fighter record itself as its argument, where the state callbacks take
    // the object.
    t.run(kContinue, kFighter);
    EXPECT_EQ(t.r3(), k.held ? 1u : 0u);
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(QuessaHover, DownStartNeedsStickDownWithXOrYTheKindAndReadiness) {
  struct Case {
    const char* what;
    f32 y;
    u32 buttons, kind, ready;
    bool started;
  };
  // -0.5 passes by equality and -0.49999997, the next single towards zero, does not. Readiness is
  // the whole word against zero, so the top bit alone is enough, and 0x109 would pass for 9 only
  // if the kind were cut to a byte. NaN with both buttons down is refused, so the stick comparison
  // has to fail when unordered.
  const Case cases[] = {
      {"down at the threshold with X", -0.5f, 0x400, 9, 1, true},
      {"down with Y, readiness any bit", -1.0f, 0x800, 9, 0x80000000, true},
      {"just above the threshold", -0.49999997f, 0x400, 9, 1, false},
      {"down without X or Y", -1.0f, 0xFFFFF3FF, 9, 1, false},
      {"X without the stick down", 0.0f, 0x400, 9, 1, false},
      {"NaN stick", kNaN, 0xC00, 9, 1, false},
      {"another kind", -1.0f, 0x400, 0x109, 1, false},
      {"not ready", -1.0f, 0x400, 9, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Float t;
    t.plant(kDownStart, {kEnterFloat});
    t.stick(0.0f, k.y, k.buttons);
    t.set_word(0x4, k.kind);
    t.set_word(0x222C, k.ready);
    t.run(kDownStart);
    EXPECT_EQ(t.r3(), k.started ? 1u : 0u);
    const auto enter = t.f.calls_to(kEnterFloat);
    // The assertion ends the test on a wrong count, so enter[0] below is read only when there is a
    // call.
    ASSERT_EQ(enter.size(), k.started ? 1u : 0u);
    if (k.started) {
      EXPECT_EQ(enter[0].arg(3), kGObj);
      EXPECT_EQ(enter[0].arg(4), 1u);
    }
  }
}

TEST(QuessaHover, TopStartNeedsNoRiseTheKindReadinessAndTheJumpInput) {
  struct Case {
    const char* what;
    f32 vy, y;
    u32 buttons, kind, ready;
    bool started;
  };
  // The speed has to be at or below zero: -0.0 passes as equal, 1e-30 is still rising, and NaN is
  // refused, which a check for not above zero would let through. 0x10009 has 9 in its low half and
  // must fail as well.
  const Case cases[] = {
      {"at the top, stick up", 0.0f, 0.625f, 0, 9, 1, true},
      {"negative zero, X", -0.0f, 0.0f, 0x400, 9, 1, true},
      {"falling, Y", -3.0f, 0.0f, 0x800, 9, 1, true},
      {"still rising", 1e-30f, 1.0f, 0xC00, 9, 1, false},
      {"NaN speed", kNaN, 1.0f, 0xC00, 9, 1, false},
      {"no jump input", -3.0f, 0.62499994f, 0xFFFFF3FF, 9, 1, false},
      {"another kind", -3.0f, 1.0f, 0xC00, 0x10009, 1, false},
      {"not ready", -3.0f, 1.0f, 0xC00, 9, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Float t;
    t.plant(kTopStart, {kEnterFloat});
    t.set_field(0x84, k.vy);
    t.stick(0.0f, k.y, k.buttons);
    t.set_word(0x4, k.kind);
    t.set_word(0x222C, k.ready);
    t.run(kTopStart);
    EXPECT_EQ(t.r3(), k.started ? 1u : 0u);
    const auto enter = t.f.calls_to(kEnterFloat);
    ASSERT_EQ(enter.size(), k.started ? 1u : 0u);
    if (k.started) {
      EXPECT_EQ(enter[0].arg(4), 1u);
    }
  }
}

TEST(QuessaHover, EntryHoversAlwaysAndRestartsTheTimeOnlyWhenAsked) {
  // 0x100 has a zero low byte, so it restarts the time only if the argument is tested as a whole
  // word.
  for (const u32 restart : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(restart);
    Float t;
    t.plant(kEnterFloat, {kChangeMotionState, kBoneIndex, kEffect});
    t.answer(kBoneIndex, 7);
    t.set_field(0x84, -2.0f);
    t.set_field(0x2230, 4.5f);
    // The hover bit is 0x80, and 0x21 | 0x80 = 0xA1: the bits already set in the byte must stay.
    t.set_byte(0x2219, 0x21);
    t.f.cpu().regs.gpr[4] = restart;
    t.run(kEnterFloat);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 341u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    // The expected stores in order: readiness cleared, the time if asked for, the vertical speed
    // zeroed, the hover bit set. The comparison is of the full list, so a store too many or out of
    // turn fails too.
    std::vector<std::string> stores = {"8061222C: 00000000"};
    if (restart != 0) stores.push_back("80612230: 429A4000");  // 77.125
    stores.push_back("80610084: 00000000");
    stores.push_back("80612219: A1");
    EXPECT_EQ(t.fighter_stores(), stores);
    EXPECT_EQ(t.field(0x2230), restart ? 77.125f : 4.5f);
    const auto bone = t.f.calls_to(kBoneIndex).at(0);
    EXPECT_EQ(bone.arg(3), kFighter);
    EXPECT_EQ(bone.arg(4), 1u);
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), kGObj);
    EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
    EXPECT_EQ(effect.arg(5), 0u);
    EXPECT_EQ(effect.arg(6), 1236u);
    EXPECT_EQ(effect.arg(7), joint(7));
    // The effect comes last because it needs the joint found through the bone index.
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kBoneIndex, kEffect}));
  }
}

// The time loses one only while above zero, and the result is then tested for zero or below. So
// 1.0 becomes 0.0 and ends in the same run, while NaN fails both comparisons and floats on.
TEST(QuessaHover, AnimCountsDownAndEndsAtZeroOrBelowButNotOnNaN) {
  struct Case {
    const char* what;
    u32 time, after;
    bool ends;
  };
  // Times are written as bits so that the NaN row can be compared too: a NaN equals nothing as a
  // float, but its word with the payload 0x77 can be checked.
  const Case cases[] = {
      {"two frames left", 0x40000000, 0x3F800000, false},  // 2.0 -> 1.0
      {"last frame", 0x3F800000, 0x00000000, true},        // 1.0 -> 0.0
      {"half a frame", 0x3F000000, 0xBF000000, true},      // 0.5 -> -0.5
      {"already zero", 0x00000000, 0x00000000, true},      // no store, still ends
      {"below zero", 0xC0000000, 0xC0000000, true},        // -2.0 kept
      {"NaN", 0x7FC00077, 0x7FC00077, false},              // neither above nor at or below zero
      {"large", 0x4CBEBC20, 0x4CBEBC20, false},            // 1e8 - 1 rounds back to 1e8
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Float t;
    t.plant(kAnim, {kFloatDir});
    t.set_word(0x2230, k.time);
    t.run(kAnim);
    EXPECT_EQ(t.word(0x2230), k.after);
    const auto ends = t.f.calls_to(kFloatDir);
    ASSERT_EQ(ends.size(), k.ends ? 1u : 0u);
    if (k.ends) {
      EXPECT_EQ(ends[0].arg(3), kGObj);
    }
  }
}

TEST(QuessaHover, IasaStopsAtTheFirstCheckThatActs) {
  struct Case {
    const char* what;
    u32 special, attack;
    f32 y;
    u32 buttons;
    std::vector<u32> calls;
  };
  // The first row answers 1 for both checks and expects only the first to be called. The attack's
  // 2 shows that a nonzero answer other than 1 also stops the run. Only when both answer 0 is the
  // jump input looked at, and only its release leads to the fall.
  const Case cases[] = {
      {"aerial special", 1, 1, 0.0f, 0, {kSpecialAir}},
      {"float attack", 0, 2, 0.0f, 0, {kSpecialAir, kFloatAttack}},
      {"stick held up", 0, 0, 0.625f, 0, {kSpecialAir, kFloatAttack}},
      {"Y held", 0, 0, 0.0f, 0x800, {kSpecialAir, kFloatAttack}},
      {"released", 0, 0, 0.62499994f, 0xFFFFF3FF, {kSpecialAir, kFloatAttack, kFloatDir}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Float t;
    t.plant(kIasa, {kSpecialAir, kFloatAttack, kFloatDir});
    t.answer(kSpecialAir, k.special);
    t.answer(kFloatAttack, k.attack);
    t.stick(0.0f, k.y, k.buttons);
    t.run(kIasa);
    EXPECT_EQ(t.order(), k.calls);
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST(QuessaHover, PhysicsDriftsTheRecordAndCollisionLandsThroughTheCommonStep) {
  // The float and the float fall hand the same floor test and landing function to the air
  // collision, so one loop covers both.
  for (const u32 fn : {kColl, kFallColl}) {
    Float t;
    t.plant(kPhys, {kDrift});
    t.plant(fn, {kAirColl});
    t.run(kPhys);
    t.run(fn);
    // Drift gets the fighter record, while the collision step gets the object.
    EXPECT_EQ(t.f.calls_to(kDrift).at(0).arg(3), kFighter);
    const auto coll = t.f.calls_to(kAirColl).at(0);
    EXPECT_EQ(coll.arg(3), kGObj);
    EXPECT_EQ(coll.arg(4), kFloorTest);
    EXPECT_EQ(coll.arg(5), kLanding);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(QuessaFloatFall, DirectionByTheStickInTheFacingAtTheThreshold) {
  struct Case {
    const char* what;
    f32 x, facing;
    u32 state;
  };
  // Forward needs the product of stick and facing to be above -0.375; otherwise the fall is
  // backward, NaN included. -0.375 itself is backward and -0.37499997, the next single towards
  // zero, is forward. Facing left turns the sign, so 0.375 * -1 lands on the threshold.
  const Case cases[] = {
      {"at rest", 0.0f, 1.0f, 342},
      {"back exactly at the threshold", -0.375f, 1.0f, 343},
      {"just short of it", -0.37499997f, 1.0f, 342},
      {"facing left, stick right at the threshold", 0.375f, -1.0f, 343},
      {"facing left, stick left", -1.0f, -1.0f, 342},
      {"NaN stick", kNaN, 1.0f, 343},
      {"NaN facing", 0.0f, kNaN, 343},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Float t;
    t.plant(kFloatDir, {kChangeMotionState});
    t.stick(k.x, 0.0f, 0);
    t.set_field(0x2C, k.facing);
    t.run(kFloatDir);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, k.state);
    EXPECT_EQ(change.flags, 2u);
    // 40 - 12.5 and 50 - 12.5, from the attributes set by the constructor.
    EXPECT_EQ(change.frame, k.state == 342 ? 27.5 : 37.5);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(QuessaFloatFall, StartFrameIsTheSingleDifference) {
  Float t;
  t.plant(kFloatDir, {kChangeMotionState});
  // Singles near 1e8 are 8 apart, so 1e8 - 3 = 99999997 rounds back to 1e8. The frame is compared
  // as a double, which would expose a difference left unrounded.
  t.f.set_f32(kAttrs + 0x0, 1e8f);
  t.f.set_f32(kAttrs + 0x8, 3.0f);
  t.run(kFloatDir);
  EXPECT_EQ(t.state_changes().at(0).frame, 1e8);  // 99999997 in double
}

TEST(QuessaFloatFall, CallbacksFallAtTheEndTakeNoInputAndUseTheJumpPhysics) {
  // With no frames left the state goes on to the aerial fall; with a frame left it makes no
  // further call.
  for (const u32 left : {0u, 1u}) {
    Float t;
    t.plant(kFallAnim, {kFramesLeft, kFallAerial});
    t.answer(kFramesLeft, left);
    t.run(kFallAnim);
    EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kFallAerial).size(), left ? 0u : 1u);
  }
  Float t;
  t.plant(kFallPhys, {kJumpPhys});
  // The interrupt callback runs before the physics one, so that the empty call list and log can be
  // put down to it alone.
  t.run(kFallIasa);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_TRUE(t.log.empty());
  t.run(kFallPhys);
  EXPECT_EQ(t.f.calls_to(kJumpPhys).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_quessa_float_test
