// The thrown star on the port fixture: the spawn's descriptor with the
// caller's point kept whole, the launch along the facing, the end with the
// model's animation, the flight's fall and sideways speed-up, the vanish
// slots, the shield bounce, the reflection's turn of the model with its joint
// checks, and the event slot.
#include <gtest/gtest.h>

#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_umvari_star_flight_test {
namespace item_umvari_star_flight_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;

constexpr u32 kSpawn = 0x802B2FC8, kVanish[] = {0x802B309C, 0x802B30C0, 0x802B30E4, 0x802B3108};
constexpr u32 kBounced = 0x802B312C, kReflected = 0x802B314C, kLaunch = 0x802B322C, kAnim = 0x802B3294;
constexpr u32 kPhys = 0x802B32C8, kColl = 0x802B3324, kEvtUnk = 0x802B3348;

constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kFall = 0x80272860, kMarkDirty = 0x803732E8, kAnimating = 0x80272C6C, kStage = 0x8026E0F4;
constexpr u32 kPuff = 0x80272BA4;

constexpr u32 kFighter = 0x806D0000;

// Expected floats are compared as raw words, so a flipped sign of zero or a changed NaN payload
// fails, where a float comparison would miss it.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Each callee the tests reach is stubbed here, so a run leaves only a list of calls and the words
// the item code wrote itself. The speed 2.75 and the step 0.125 are exact in binary; tests that
// need rounding set 0.1f instead.
struct Star : Projectile {
  Star() : Projectile({"vantor/it/kinds/itumvaristar"}) {
    stub_all({kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kDebug, kReflect, kBounce, kFall, kMarkDirty,
              kAnimating, kStage, kPuff});
    f.set_f32(kAttrs + 0x00, 2.75f);
    f.set_f32(kAttrs + 0x04, 0.125f);
    f.set_f32(kCommonAttrs + 0x10, 0.0625f);
    f.set_f32(kCommonAttrs + 0x14, -2.5f);
  }
  // Flattens the recorded calls to their targets. Comparing the whole list catches an extra or
  // swapped call as well as an absent one, which a lookup by target would not.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(Star, SpawnKeepsThePointWholeAndLaunchesAlongTheFacing) {
  for (const f32 facing : {-1.0f, 1.0f}) {
    SCOPED_TRACE(facing);
    set_vec(kPos, 1.5f, -2.5f, 33.0f);
    f.set_u32(kCommonAttrs + 0x18, 0xFF812345);  // a plain copy keeps a signalling NaN
    u32 desc = 0;
    // The descriptor lies in the spawn's own stack frame, so it is checked while the create call
    // is still running; after the return that memory may be reused. The position at 0x14 is left
    // out because the box-centre call fills it and is only a stub here; the one at 0x20 is the
    // caller's point, with z still 33.0.
    f.stub(kCreate, [&](rt::Cpu& c) {
      desc = c.regs.gpr[3];
      EXPECT_EQ(rt::read32(c, desc + 0x08), 88u);
      EXPECT_EQ(rt::read32(c, desc + 0x20), bits(1.5f));
      EXPECT_EQ(rt::read32(c, desc + 0x28), bits(33.0f));
      EXPECT_EQ(rt::read32(c, desc + 0x38), bits(facing));
      EXPECT_EQ(rt::read16(c, desc + 0x3C), 0u);
      EXPECT_EQ(rt::read32(c, desc + 0x2C), 0u);
      EXPECT_EQ(rt::read32(c, desc + 0x00), kFighter);
      EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
      EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80u);
      EXPECT_EQ(rt::read32(c, desc + 0x40), 0u);
      rt::write32(c, kItem + 0x2C, bits(facing));  // the core takes the facing
      c.regs.gpr[3] = kGObj;
    });
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {f64(facing), f64(facing)};
    // The loop runs twice on one fixture, and without this the indexes into calls() below would
    // still point at the first facing's calls.
    f.clear_calls();
    f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(desc, frame(0x70) + 0x14);
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kUngrabbable, kEnterState, kDebug}));
    EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    EXPECT_EQ(f.calls()[0].arg(4), desc + 0x14);
    EXPECT_EQ(f.calls()[3].arg(4), 0u);
    EXPECT_EQ(f.calls()[3].arg(5), 2u);
    EXPECT_EQ(f.calls()[4].arg(3), kGObj);
    EXPECT_EQ(f.calls()[4].arg(4), kFighter);
    EXPECT_EQ(word(kItem + 0x518), kFighter);
    // The sign comes from the facing the create stub wrote into the item: 2.75 times -1.0 gives
    // -2.75 on the first pass and 2.75 on the second.
    EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmuls(2.75f, facing)));
    // The word has its quiet bit clear. A trip through a host float conversion would normally set
    // that bit and give 0xFFC12345, so equality shows that the bits were copied.
    EXPECT_EQ(word(kItem + 0x44), 0xFF812345u);
  }
  // A create call that answers 0 must end the spawn at once: the result is 0 and none of the
  // launch calls follow, as there is no item to write to.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
}

// The launch entry takes its owner from the second argument and makes the same two calls, in the
// same order, as the launch inside the spawn. Here 0.1f times -1.0 gives the sideways speed, and
// the upward speed is the plain 4.5.
TEST_F(Star, LaunchSetsTheOwnerGivenAndTheVelocity) {
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kAttrs, 0.1f);
  f.set_f32(kCommonAttrs + 0x18, 4.5f);
  run(kLaunch, kOwner);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmuls(0.1f, -1.0f)));
  EXPECT_EQ(get(kItem + 0x44), 4.5f);
  EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kEnterState}));
}

TEST_F(Star, EndsWithTheAnimationAndFliesFalling) {
  // The answer is the inverse of the animation call's: 0 ends the item with 1, and any nonzero
  // word keeps it with 0. The value 0x80000000 would fail a signed test for greater than zero.
  for (const auto& [animating, ends] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{0x80000000u, 0u}}) {
    words[kAnimating] = {animating};
    EXPECT_EQ(run(kAnim), ends);
    EXPECT_EQ(order(), (std::vector<u32>{kAnimating}));
  }
  struct Case {
    const char* what;
    f32 facing, vx_after_fall;
  };
  const Case cases[] = {{"right", 1.0f, 3.0f}, {"left", -1.0f, -3.0f}, {"inexact", 1.0f, 0.1f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x2C, k.facing);
    // The fall stub overwrites this 99.0. If the flight read the speed before calling the fall,
    // the first case would give 99.125 instead of 3.125.
    f.set_f32(kItem + 0x40, 99.0f);
    f.stub(kFall, [&](rt::Cpu& c) { rt::write32(c, kItem + 0x40, bits(k.vx_after_fall)); });
    run(kPhys);
    const auto fall = f.calls_to(kFall);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_EQ(fall[0].arg(3), kGObj);
    EXPECT_EQ(fall[0].farg(1), 0.0625);
    EXPECT_EQ(fall[0].farg(2), -2.5);
    // The product and the sum round once, together. For the left case, 0.125 times -1.0 plus -3.0
    // gives -3.125, so the step speeds the star up in the direction it faces.
    EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmadds(0.125f, k.facing, k.vx_after_fall)));
  }
  // The stage check answers 1, yet the collision slot still returns 0: its answer does not depend
  // on the contact.
  words[kStage] = {1};
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kStage}));
}

TEST_F(Star, VanishBounceAndEventSlots) {
  for (const u32 slot : kVanish) {
    f.cpu().regs.gpr[3] = 0;
    EXPECT_EQ(run(slot), 1u);
    ASSERT_EQ(order(), (std::vector<u32>{kPuff}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
  // Unlike the vanish slots, the bounce hands back whatever its callee answers, here 0x66.
  words[kBounce] = {0x66};
  EXPECT_EQ(run(kBounced), 0x66u);
  EXPECT_EQ(order(), (std::vector<u32>{kBounce}));
  run(kEvtUnk, kFighter);
  EXPECT_EQ(order(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kFighter);
}

TEST_F(Star, ReflectionTurnsTheModel) {
  struct Case {
    const char* what;
    f32 facing_after;
    u32 flags;
    bool marks;
    u32 line;
  };
  // The flags decide between marking the matrix dirty, skipping that and asserting. Plain 0x40
  // skips the mark, 0x800000 beside it brings the mark back, 0x2000000 skips it too, and 0x20000
  // ends in the assertion numbered 661.
  const Case cases[] = {
      {"now facing left", -1.0f, 0, true, 0},
      {"now facing right", 1.0f, 0x40, false, 0},
      {"dirty already", 1.0f, 0x800040, true, 0},
      {"matrix kept", 0.5f, 0x2000000, false, 0},
      {"a joint that may not turn", 1.0f, 0x20000, false, 661},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_u32(kRoot + 0x20, 0);
    f.stub(kReflect, [&](rt::Cpu& c) {
      rt::write32(c, kItem + 0x2C, bits(k.facing_after));
      c.regs.gpr[3] = 0;
    });
    u32 line = 0;
    f.stub(0x80388220, [&](rt::Cpu& c) {
      line = c.regs.gpr[4];
      EXPECT_EQ(c.regs.gpr[3], 0x804D5498u);
      EXPECT_EQ(c.regs.gpr[5], line == 660 ? 0x804D54A0u : 0x803F7168u);
      // Throwing unwinds out of the guest call, so nothing after the failed check runs with a
      // joint it rejected.
      throw AssertStop{line};
    });
    f.cpu().regs.gpr[3] = 5;
    try {
      EXPECT_EQ(run(kReflected), 0u);
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(line, k.line);
    if (k.line != 0) continue;
    // The angle uses the facing as the reflect stub left it, so the reflect call has to come
    // first. A facing of 0.5 gives about 0.785, half of the constant.
    EXPECT_EQ(get(kRoot + 0x20), f32(ppc::fmuls(std::bit_cast<f32>(0x3FC90FDBu), k.facing_after)));
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks ? 1u : 0u);
    EXPECT_EQ(f.calls().at(0).target, kReflect);
  }
  // With no joint on the object the null check fires first, which is why 660 is expected and not
  // 661.
  f.set_u32(kGObj + 0x28, 0);
  u32 line = 0;
  f.stub(0x80388220, [&](rt::Cpu& c) {
    line = c.regs.gpr[4];
    throw AssertStop{line};
  });
  try {
    run(kReflected);
  } catch (const AssertStop&) {
  }
  EXPECT_EQ(line, 660u);
}

TEST_F(Star, FixedAnswersWhateverTheCallsLeft) {
  f.set_u32(kRoot + 0x14, 0);
  // The last callee leaves this pattern in r3, so the answer is 0 only if the callback sets it
  // itself. Flags of 0 make sure the dirty call is reached.
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kReflect, kMarkDirty}));
  for (const u32 slot : kVanish) {
    words[kPuff] = {0x5A5A5A5A};
    EXPECT_EQ(run(slot), 1u);
  }
  words[kStage] = {0x5A5A5A5A};
  EXPECT_EQ(run(kColl), 0u);
}

}  // namespace
}  // namespace item_umvari_star_flight_test
}  // namespace korv::game::item_umvari_star_flight_test
