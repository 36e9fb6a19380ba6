// The spirewand's star on the port fixture: the spawn's kind and set-up,
// the two attribute sets (variant 0 and every other), the spin along the
// facing, the life count that ends before the spin, the spin's assertion
// and dirty marking, the reflection and shield bounce turning the model
// with their assertions, and the answering callbacks.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_spirewand_star_test {
namespace item_spirewand_star_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;

// Calls the ported star functions one at a time on a prepared item and checks the callee order,
// the arguments and the fields written against explicit numbers. The fixture stubs the callees, so
// the item can change only through the function under test or through a stub that writes on
// purpose. Set-up leaves a velocity, a life and a spin; the animation callback uses up the life
// and turns the joint by the spin, and the reflection callbacks turn the joint to match a changed
// velocity. A failed assertion surfaces as an AssertStop exception, which lets the tests look at
// what had been written before the stop.
constexpr u32 kSpawn = 0x802988E4, kSetUp = 0x802989C8, kAnim = 0x80298ACC, kPhys = 0x80298BAC;
constexpr u32 kDmgDealt = 0x80298BE4, kClanked = 0x80298BEC, kHitShield = 0x80298BF4, kAbsorbed = 0x80298BFC;
constexpr u32 kReflected = 0x80298C04, kShieldBounced = 0x80298CE8, kEvtUnk = 0x80298DCC;

constexpr u32 kAtan2 = 0x80022C30, kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kDamage = 0x80272460;
constexpr u32 kReflect = 0x80273030, kBounce = 0x80273078, kResetSpin = 0x80274740, kSetLife = 0x80275158;
constexpr u32 kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct SpirewandStar : Projectile {
  SpirewandStar() : Projectile({"vantor/it/kinds/itspirewandstar"}) {
    stub_all({kAtan2, kDebugMark, kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kDamage, kReflect, kBounce,
              kResetSpin, kSetLife, kDirty});
    // The offsets are, in order, the speed, the two speed factors, the two lives, the two damage
    // words and the spin. The first of each pair belongs to variant 0.
    f.set_f32(kAttrs + 0x00, 3.25f);
    f.set_f32(kAttrs + 0x04, 1.5f);
    f.set_f32(kAttrs + 0x08, 0.7f);
    f.set_f32(kAttrs + 0x0C, 40.0f);
    f.set_f32(kAttrs + 0x10, 25.0f);
    f.set_u32(kAttrs + 0x14, 0x80000004);
    f.set_u32(kAttrs + 0x18, 0xFFFFFFF9);
    f.set_f32(kAttrs + 0x1C, 0.35f);
  }
  // Lists the callee addresses in call order, so one comparison catches a missing, extra or
  // swapped call.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(SpirewandStar, SpawnMakesKind36AndSetsItUp) {
  // Set-up is stubbed too, so only the spawn's own writes and the arguments it hands on are seen
  // here.
  f.stub(kSetUp);
  set_vec(kPos, 7.0f, -0.5f, 2.0f);
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  // The variant has its top bit set and must arrive in the item as the same word, 0xFFFFFFFE,
  // without being narrowed or clamped.
  f.cpu().regs.gpr[5] = 0xFFFFFFFE;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.call(kSpawn);
  // The spawn builds its descriptor in its own stack frame, so the address is worked out from the
  // frame size of 136 bytes. A different frame layout in the port would move it and fail the next
  // check.
  const u32 desc = frame(136) + 0x18;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(word(desc + 0x08), 36u);
  EXPECT_EQ(word(desc + 0x28), 0u);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(kItem + 0xDD4), 0xFFFFFFFEu);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kSetUp, kDebugMark}));
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetUp).at(0).arg(4), kOwner);
}

TEST_F(SpirewandStar, VariantZeroTakesTheFirstSetEveryOtherTheSecond) {
  struct Case {
    const char* what;
    u32 variant;
    f32 facing;
    f64 life;
    f32 factor;
    u32 damage;
  };
  // The choice is a test of the whole word against zero. The last two rows would go wrong with a
  // signed "greater than zero" test, and 0x80000000 also with a test of the low bits alone.
  const Case cases[] = {
      {"variant 0", 0, 1.0f, 40.0, 1.5f, 0x80000004},
      {"variant 0 facing left", 0, -1.0f, 40.0, 1.5f, 0x80000004},
      {"variant 1", 1, 1.0f, 25.0, 0.7f, 0xFFFFFFF9},
      {"a negative variant", 0xFFFFFFFF, -1.0f, 25.0, 0.7f, 0xFFFFFFF9},
      {"a variant with only the top bit", 0x80000000, 1.0f, 25.0, 0.7f, 0xFFFFFFF9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDD4, k.variant);
    f.set_f32(kItem + 0x2C, k.facing);
    // 0x5B has its low bit set among others, so the 0x5A expected below shows that this bit is
    // cleared and its neighbours are kept.
    f.set_u8(kItem + 0xDCE, 0x5B);
    run(kSetUp, kOwner);
    EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kResetSpin, kEnterState, kSetLife, kDamage}));
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(3), kGObj);
    EXPECT_EQ(state.arg(4), 0u);
    EXPECT_EQ(state.arg(5), 2u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), k.life);
    // The product of speed and factor is rounded to single precision before the facing gives it
    // its sign: 3.25 * 1.5 = 4.875, or -4.875 facing left.
    EXPECT_EQ(get(kItem + 0x40), k.facing * f32(ppc::fmuls(3.25, k.factor)));
    const auto damage = f.calls_to(kDamage).at(0);
    EXPECT_EQ(damage.arg(3), kItem + 0x5D4);
    EXPECT_EQ(damage.arg(4), k.damage);
    EXPECT_EQ(damage.arg(5), kGObj);
    EXPECT_EQ(get(kItem + 0xDD8), k.facing * 0.35f);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x5Au);
  }
}

TEST_F(SpirewandStar, TheLifeEndsBeforeTheSpin) {
  struct Case {
    const char* what;
    f32 life;
    u32 result;
    bool spins;
  };
  // The life loses 1 and is then compared with zero. 20 becomes 19 and the star goes on, 1 becomes
  // 0 and 0.25 becomes -0.75 and both end, and NaN is not at or below zero, so the star goes on.
  const Case cases[] = {{"lives on", 20.0f, 0, true},
                        {"one frame left", 1.0f, 1, false},
                        {"below zero", 0.25f, 1, false},
                        {"not a number spins on", kNaN, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0xD44, k.life);
    f.set_f32(kItem + 0xDD8, -0.35f);
    // The rotation starts at 1.0, so a spin of -0.35 leaves about 0.65 and a star that ended keeps
    // exactly 1.0.
    f.set_f32(kRoot + 0x24, 1.0f);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kAnim), k.result);
    if (k.life == 1.0f) {
      EXPECT_EQ(word(kItem + 0xD44), 0u);  // counted down, nothing more written
    }
    EXPECT_EQ(get(kRoot + 0x24), k.spins ? f32(ppc::fadds(1.0, -0.35f)) : 1.0f);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.spins ? 1u : 0u);
  }
  struct Flags {
    u32 flags;
    bool marked;
  };
  // Either 0x40 or 0x02000000 suppresses the dirty call, but 0x00800000 next to 0x40 brings it
  // back. With no flags set, as in the loop above, the call is made.
  for (const Flags k : {Flags{0x40, false}, Flags{0x02000000, false}, Flags{0x00800040, true}}) {
    f.set_f32(kItem + 0xD44, 20.0f);
    f.set_u32(kRoot + 0x14, k.flags);
    run(kAnim);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.marked ? 1u : 0u) << k.flags;
  }
}

TEST_F(SpirewandStar, TheSpinAssertsItsJoint) {
  // With the joint pointer null, the spin has nothing to turn and must stop at its assertion.
  f.set_u32(kGObj + 0x28, 0);
  f.set_f32(kItem + 0xD44, 20.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kAnim), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5310u);
  EXPECT_EQ(a.arg(4), 1053u);
  EXPECT_EQ(a.arg(5), 0x804D5318u);
  // The count went from 20 to 19 before the stop, so the life is written back before the joint is
  // checked.
  EXPECT_EQ(get(kItem + 0xD44), 19.0f);
}

TEST_F(SpirewandStar, ReflectionAndShieldBounceTurnTheModelToTheNewFlight) {
  struct Case {
    u32 function, handler;
  };
  for (const Case k : {Case{kReflected, kReflect}, Case{kShieldBounced, kBounce}}) {
    SCOPED_TRACE(k.function);
    // This is the old flight, which the handler replaces. If the function read the velocity before
    // calling the handler, atan2 would receive 1.0 and 2.0 instead of the 0.5 and -1.5 expected
    // below.
    set_vec(kItem + 0x40, 2.0f, 1.0f, 0.0f);
    f.set_u32(kRoot + 0x14, 0);
    f.stub(k.handler, [&](rt::Cpu& c) {
      set_vec(kItem + 0x40, -1.5f, 0.5f, 0.0f);
      // The handler answers 1, yet the callback itself must return 0, so its answer is not passed
      // on.
      c.regs.gpr[3] = 1;
    });
    // This is the true angle for the new velocity: atan2(0.5, -1.5) is about 2.8198 radians, with
    // y as the first argument and x as the second.
    floats[kAtan2] = {2.8198f};
    EXPECT_EQ(run(k.function), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{k.handler, kAtan2, kDirty}));
    EXPECT_EQ(f.calls_to(k.handler).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(1), 0.5);
    EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(2), -1.5);
    EXPECT_EQ(get(kRoot + 0x24), 2.8198f);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
    struct Stop {
      u32 joint, flags, line, expr;
    };
    // A null joint stops at the first assertion and a joint flagged 0x00020000 at the second, each
    // with its own line and expression address.
    for (const Stop s : {Stop{0, 0, 681, 0x804D5318}, Stop{kRoot, 0x00020000, 682, 0x803F6540}}) {
      f.set_u32(kGObj + 0x28, s.joint);
      f.set_u32(kRoot + 0x14, s.flags);
      // The pattern must survive both stops, which shows that the checks come before the rotation
      // is written.
      f.set_u32(kRoot + 0x24, 0x12345678);
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      EXPECT_THROW(f.call(k.function), AssertStop);
      const auto a = f.calls_to(kAssert).at(0);
      EXPECT_EQ(a.arg(3), 0x804D5310u);
      EXPECT_EQ(a.arg(4), s.line);
      EXPECT_EQ(a.arg(5), s.expr);
      EXPECT_EQ(word(kRoot + 0x24), 0x12345678u);
    }
    f.set_u32(kGObj + 0x28, kRoot);
  }
}

TEST_F(SpirewandStar, TheCallbacksThatOnlyAnswer) {
  for (const u32 one : {kDmgDealt, kClanked, kHitShield, kAbsorbed}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // The call hands back the memory writes it made, so an empty result means the callback touched
    // nothing.
    EXPECT_TRUE(f.call(one).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_TRUE(f.calls().empty());
  }
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_TRUE(f.call(kPhys).empty());
  // r3 still holds the object passed in, so the physics callback sets no answer.
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_spirewand_star_test
}  // namespace korv::game::item_spirewand_star_test
