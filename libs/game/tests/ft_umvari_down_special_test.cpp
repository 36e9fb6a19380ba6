// Umvari's down special from its steps: the two entries' calls and the
// order of their stores, the rise's end at frame 20, the end of the drop's
// animation, the rise that never moves down and the drop held at its fall
// speed, the collision's direction, landing and ledge branches (zero,
// negative zero and not-a-number velocities and facings), the landing entry
// with its star callback stored after the state change, the two stars
// beside bone 1 from their two call sites, and the landing's callbacks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_down_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispeciallw";

constexpr u32 kStars = 0x8012E644, kEnter = 0x8012E6F8, kAirEnter = 0x8012E78C, kAnim = 0x8012E814;
constexpr u32 kAirAnim = 0x8012E850, kPhys = 0x8012E88C, kAirPhys = 0x8012E8CC, kColl = 0x8012E924;
constexpr u32 kAirColl = 0x8012E944, kToAir = 0x8012EA04, kLandingAnim = 0x8012EA40, kLandingPhys = 0x8012EA7C;
constexpr u32 kLandingColl = 0x8012EA9C, kLand = 0x8012EAD8;

constexpr u32 kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC, kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kAnimVel = 0x80085134, kFloor = 0x800822A4, kCanCatch = 0x80081298, kCatch = 0x80081370;
constexpr u32 kJointPos = 0x8000B1CC, kSpawnStar = 0x802B2FC8, kIdle = 0x8008A2BC, kGroundPhys = 0x80084F3C;
constexpr u32 kStillOnFloor = 0x80082708, kFall = 0x800CC730;

constexpr u32 kAttrs = 0x80640000, kBones = 0x80641000, kJoint = 0x80642000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct UmvariDownSpecial : ft_state_test::FighterStateFixture {
  UmvariDownSpecial() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kBones);
    // Bone entries are 0x10 bytes apart, so this is bone 1's joint.
    f.set_u32(kBones + 0x10, kJoint);
  }
};

// Builds a line in the store log's format for a fighter field. A one-byte store shows two digits
// instead of four bytes' eight, so a store of the wrong width does not match.
std::string store(u32 offset, u32 v, int width = 4) {
  return width == 4 ? fmt::format("{:08X}: {:08X}", kFighter + offset, v)
                    : fmt::format("{:08X}: {:02X}", kFighter + offset, v);
}

TEST_F(UmvariDownSpecial, EntriesChangeStateThenResetTheMove) {
  plant(kEnter, {kAirborne, kChangeMotionState, kAnimStep});
  plant(kAirEnter, {kChangeMotionState, kAnimStep});
  // The ground entry differs from the air entry in two ways: it first makes the fighter airborne,
  // and it changes to state 366 instead of 368. Everything after that is the same for both.
  for (const u32 entry : {kEnter, kAirEnter}) {
    SCOPED_TRACE(entry);
    f.clear_calls();
    f.set_u32(kFighter + 0x2204, 0x80000001);
    f.set_u32(kFighter + 0x2200, 0x80000001);
    // The two flag bytes start with other bits set so that the stores show single-bit changes:
    // 0xFF loses 0x80 and becomes 0x7F, and 0x71 gains 0x08 and becomes 0x79.
    f.set_u8(kFighter + 0x2210, 0xFF);
    f.set_u8(kFighter + 0x2223, 0x71);
    set_field(0x80, 3.0f);
    set_field(0x84, -4.0f);
    set_field(0x6A8, 5.0f);
    run(entry);
    const u32 state = entry == kEnter ? 366 : 368;
    const std::vector<u32> calls = entry == kEnter ? std::vector<u32>{kAirborne, kChangeMotionState, kAnimStep}
                                                   : std::vector<u32>{kChangeMotionState, kAnimStep};
    EXPECT_EQ(order(), calls);
    if (entry == kEnter) {
      EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kFighter);
    }
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(f.calls_to(kAnimStep).at(0).arg(3), kGObj);
    const std::vector<std::string> expected = {store(0x2204, 0),      store(0x2200, 0), store(0x2210, 0x7F, 1),
                                               store(0x84, 0),        store(0x80, 0),   store(0x6A8, 0),
                                               store(0x2223, 0x79, 1)};
    // The whole list is compared, so an added, missing or reordered fighter store fails as well as
    // a wrong value.
    EXPECT_EQ(fighter_stores(), expected);
  }
}

TEST_F(UmvariDownSpecial, RiseEndsInTheDropAtFrameTwenty) {
  // kToAir runs for real here, so the state change seen below is the one it makes.
  plant(kAnim, {kFramesLeft, kToAir}, {kToAir});
  plant(kToAir, {kChangeMotionState});
  // Zero means the animation is over. 0x100 is nonzero only above its low byte, so the full word
  // has to be tested.
  for (const u32 left : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(left);
    f.clear_calls();
    answer(kFramesLeft, left);
    run(kAnim);
    const auto changes = state_changes();
    if (left != 0) {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 368u);
    EXPECT_EQ(changes[0].flags, 0x0C4C5088u);
    // The drop starts at frame 20 after a rise, whereas the air entry starts the same state at
    // frame 0.
    EXPECT_EQ(changes[0].frame, 20.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
  }
}

TEST_F(UmvariDownSpecial, DropAnimationEndRaisesVariableOne) {
  plant(kAirAnim, {kFramesLeft});
  for (const u32 left : {0u, 1u, 0x10000u}) {
    SCOPED_TRACE(left);
    // The 7 is neither 0 nor 1, so it shows that the word is left alone while frames remain.
    f.set_u32(kFighter + 0x2204, 7);
    answer(kFramesLeft, left);
    run(kAirAnim);
    // The end of the animation changes no state. It only sets this word, which the drop's physics
    // reads to hold the fall speed.
    EXPECT_EQ(word(0x2204), left == 0 ? 1u : 7u);
    EXPECT_TRUE(state_changes().empty());
  }
}

TEST_F(UmvariDownSpecial, RiseNeverMovesDown) {
  plant(kPhys, {kAnimVel});
  struct Case {
    f32 vy;
    u32 after;
  } const cases[] = {{-1.0f, bits(0.0f)},  {-1e-39f, bits(0.0f)}, {0.0f, bits(0.0f)},
                     {-0.0f, bits(-0.0f)}, {2.0f, bits(2.0f)},    {kNaN, bits(kNaN)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vy);
    f.clear_calls();
    // The velocity is written from inside the call because the hook corrects it afterwards; a
    // value set before the run would not show that order.
    stand_in(kAnimVel, [&](rt::Cpu& c) { rt::write32(c, kFighter + 0x84, bits(k.vy)); });
    run(kPhys);
    EXPECT_EQ(f.calls_to(kAnimVel).at(0).arg(3), kGObj);
    EXPECT_EQ(word(0x84), k.after);
  }
}

TEST_F(UmvariDownSpecial, DropIsHeldAtTheFallSpeed) {
  plant(kAirPhys, {kAnimVel});
  struct Case {
    f32 vy, fall;
    u32 ended;
    f32 after;
  } const cases[] = {
      {-5.0f, -3.0f, 0, -3.0f},         {-2.0f, -3.0f, 0, -2.0f}, {-3.0f, -3.0f, 0, -3.0f}, {4.0f, -3.0f, 1, -3.0f},
      {4.0f, -3.0f, 0x80000000, -3.0f}, {kNaN, -3.0f, 0, kNaN},   {-2.0f, kNaN, 0, -2.0f},  {-2.0f, kNaN, 1, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vy << " " << k.fall << " " << k.ended);
    f.set_f32(kAttrs + 0x114, k.fall);
    f.set_u32(kFighter + 0x2204, k.ended);
    stand_in(kAnimVel, [&](rt::Cpu& c) { rt::write32(c, kFighter + 0x84, bits(k.vy)); });
    run(kAirPhys);
    EXPECT_EQ(word(0x84), bits(k.after));
  }
}

TEST_F(UmvariDownSpecial, CollisionLandsCatchesOrStaysAirborne) {
  // The ground callback runs the air callback for real, which lets both entries share one table of
  // cases.
  plant(kColl, {kAirColl}, {kAirColl});
  plant(kAirColl, {kFloor, kLand, kAirborne, kCanCatch, kCatch});
  struct Case {
    const char* what;
    f32 facing;
    u32 floor, var0;
    f32 vy;
    u32 can_catch;
    u32 direction;
    std::vector<u32> calls;
  } const cases[] = {
      {"lands at rest", 1.0f, 1, 1, 0.0f, 0, 1, {kFloor, kLand}},
      {"lands at negative zero", -1.0f, 0x80, 0x80000000, -0.0f, 0, 0xFFFFFFFF, {kFloor, kLand}},
      {"lands falling", -0.0f, 1, 1, -2.0f, 0, 1, {kFloor, kLand}},
      {"rising", kNaN, 1, 1, 1e-39f, 0, 1, {kFloor, kAirborne}},
      {"not a number rises", 1.0f, 1, 1, kNaN, 0, 1, {kFloor, kAirborne}},
      {"script not ready", 1.0f, 1, 0, -2.0f, 1, 1, {kFloor, kAirborne}},
      {"ledge", -2.0f, 0, 1, -2.0f, 0x100, 0xFFFFFFFF, {kFloor, kCanCatch, kCatch}},
      {"no ledge", 1.0f, 0, 1, -2.0f, 0, 1, {kFloor, kCanCatch}},
      {"ledge not yet", 1.0f, 0, 0, -2.0f, 1, 1, {kFloor}},
  };
  for (const u32 entry : {kColl, kAirColl}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.clear_calls();
      set_field(0x2C, k.facing);
      set_field(0x84, k.vy);
      f.set_u32(kFighter + 0x2200, k.var0);
      answer(kFloor, k.floor);
      answer(kCanCatch, k.can_catch);
      run(entry);
      EXPECT_EQ(order(), k.calls);  // the ground state's runs the air state's port
      const auto floor = f.calls_to(kFloor).at(0);
      EXPECT_EQ(floor.arg(3), kGObj);
      // The direction is checked for each case because it is worked out before the outcome of the
      // floor test is known.
      EXPECT_EQ(floor.arg(4), k.direction);
      for (const u32 t : {kLand, kCanCatch, kCatch})
        for (const auto& c : f.calls_to(t)) EXPECT_EQ(c.arg(3), kGObj);
      for (const auto& c : f.calls_to(kAirborne)) EXPECT_EQ(c.arg(3), kFighter);
    }
  }
}

TEST_F(UmvariDownSpecial, LandingStoresTheStarCallbackAfterTheStateChange) {
  plant(kLand, {kGrounded, kChangeMotionState});
  f.set_u32(kFighter + 0x21BC, 0x80001234);
  set_field(0xEC, 9.0f);
  f32 ground_at_call = 1.0f;
  // The ground velocity is read at the moment of the call: it must be zero by then, not merely by
  // the end.
  stand_in(kGrounded, [&](rt::Cpu& c) { ground_at_call = std::bit_cast<f32>(rt::read32(c, kFighter + 0xEC)); });
  u32 callback_at_change = 0;
  stand_in(kChangeMotionState, [&](rt::Cpu& c) {
    callback_at_change = rt::read32(c, kFighter + 0x21BC);
    rt::write32(c, kFighter + 0x21BC, 0);
  });
  run(kLand);
  EXPECT_EQ(order(), (std::vector<u32>{kGrounded, kChangeMotionState}));
  EXPECT_EQ(f.calls_to(kGrounded).at(0).arg(3), kFighter);
  EXPECT_EQ(ground_at_call, 0.0f);
  // The old callback is still in place when the state changes, so nothing was stored early.
  EXPECT_EQ(callback_at_change, 0x80001234u);
  EXPECT_EQ(word(0x21BC), kStars);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 367u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].frame, 0.0);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(changes[0].blend, 0.0);
}

TEST_F(UmvariDownSpecial, StarsSpawnBesideBoneOneOnce) {
  plant(kStars, {kJointPos, kSpawnStar, kSpawnStar});
  f.set_f32(kAttrs + 0x118, 0.3f);
  f.set_f32(kAttrs + 0x11C, 1.7f);
  // The callback installs itself here so that its removal at the end can be seen.
  f.set_u32(kFighter + 0x21BC, kStars);
  // The third coordinate is too small for a normal float. It must reach the stars with its bits
  // unchanged and not be flushed to zero.
  const f32 pos[3] = {10.1f, -2.2f, 1e-39f};
  stand_in(kJointPos, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(pos[i]));
  });
  // Both stars are given the same buffer at sp + 0x14, so the position must be copied during each
  // call; afterwards only the second one is left.
  std::vector<std::array<u32, 3>> spawned;
  stand_in(kSpawnStar, [&](rt::Cpu& c) {
    spawned.push_back(
        {rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)});
    c.regs.gpr[3] = 0;  // no star: the other is still spawned
  });
  run(kStars);
  const auto joint = f.calls_to(kJointPos).at(0);
  EXPECT_EQ(joint.arg(3), kJoint);
  EXPECT_EQ(joint.arg(4), 0u);
  const u32 sp = joint.sp;
  EXPECT_EQ(joint.arg(5), sp + 0x20);
  const auto stars = f.calls_to(kSpawnStar);
  ASSERT_EQ(stars.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(stars[i].arg(3), kGObj);
    EXPECT_EQ(stars[i].arg(4), sp + 0x14);
    // The first star goes to the left of the bone with -1.0 and the second to the right with 1.0.
    EXPECT_EQ(stars[i].farg(1), i == 0 ? -1.0 : 1.0);
    // Site 0 is the joint position call, so the two star calls are sites 1 and 2.
    EXPECT_EQ(stars[i].lr, site(kStars, 1 + i));
  }
  ASSERT_EQ(spawned.size(), 2u);
  // The offsets are applied in single precision, as here: x is 10.1 - 0.3 for one star and 10.1 +
  // 0.3 for the other, and both get y = -2.2 + 1.7.
  EXPECT_EQ(spawned[0][0], bits(10.1f - 0.3f));
  EXPECT_EQ(spawned[1][0], bits(10.1f + 0.3f));
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(spawned[i][1], bits(-2.2f + 1.7f));
    EXPECT_EQ(spawned[i][2], bits(1e-39f));
  }
  // The callback removes itself, so the stars appear once per landing.
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(UmvariDownSpecial, LandingCallbacks) {
  plant(kLandingAnim, {kFramesLeft, kIdle});
  plant(kLandingPhys, {kGroundPhys});
  plant(kLandingColl, {kStillOnFloor, kFall});
  // One value answers both questions. Zero means no frames left and no floor, so the animation
  // callback goes to idle and the collision callback to a fall. Nonzero values, 0x80 included, end
  // in neither.
  for (const u32 v : {0u, 1u, 0x80u}) {
    SCOPED_TRACE(v);
    f.clear_calls();
    answer(kFramesLeft, v);
    answer(kStillOnFloor, v);
    run(kLandingAnim);
    run(kLandingPhys);
    run(kLandingColl);
    // The ground physics call is in both lists because it depends on neither answer.
    const std::vector<u32> expected = v == 0 ? std::vector<u32>{kFramesLeft, kIdle, kGroundPhys, kStillOnFloor, kFall}
                                             : std::vector<u32>{kFramesLeft, kGroundPhys, kStillOnFloor};
    EXPECT_EQ(order(), expected);
    for (const u32 t : {kFramesLeft, kIdle, kGroundPhys, kStillOnFloor, kFall})
      for (const auto& c : f.calls_to(t)) EXPECT_EQ(c.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_down_special_test
