// The light gun's ports on the port fixture: the spawned values, the muzzle
// offset, a shot (its count, never below zero, and the ray it always
// creates), the firing state's timer and the one-call callbacks.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_lgun_smoke_test {
namespace item_lgun_smoke_test {
namespace {

namespace it = item;
using item_kind_smoke::kIncomingR4;
using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kOwner = 0x80690000, kVector = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C, kRay = 0x80298168;
constexpr u32 kGroundStep = 0x8026D62C, kFlightStep = 0x8026E15C, kPlainAirStep = 0x8026DF34;
constexpr u32 kBothStep = 0x8026E8C4, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;
constexpr u32 kBounceShield = 0x80273078, kDropRefs = 0x8026B894;

// kLand and kFall are also expected as arguments: the collision callbacks hand these guest
// addresses to the step functions, which call them when the item lands or loses the ground.
constexpr u32 kSpawned = 0x8028E738, kMuzzle = 0x8028E774, kFire = 0x8028E79C, kLand = 0x8028E7D8;
constexpr u32 kFall = 0x8028E860, kStartFiring = 0x8028E938, kFiringAnim = 0x8028E96C;

struct LgunSmoke : ::testing::Test {
  LgunSmoke() {
    f.register_unit("vantor/it/kinds/itlgun");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    // The three answers are distinct and not zero, so the tests can tell a callback that returns
    // its callee's r3 from one that returns its own value.
    f.stub(kPlainAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    f.stub(kReflect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    f.stub(kBounceShield, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    for (const u32 s : {kEnterState, kRay, kGroundStep, kFlightStep, kBothStep, kBounceVictim, kDropRefs, kLand})
      f.stub(s);
  }
  testing::PortFixture f;
};

TEST_F(LgunSmoke, SpawnedLoadsTheShotsAndFalls) {
  // The top bit makes this count negative when read as signed; it must still arrive whole. The 9
  // below makes the timer's reset to zero visible.
  f.set_u32(kAttrs, 0x80000003);
  f.set_u32(kItem + 0xDD4, 9);
  item_smoke::run(f, kSpawned, kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 0x80000003u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 0u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
}

TEST_F(LgunSmoke, MuzzleOffsetComesFromTheAttributes) {
  // The words are 1.5, -2.5 and infinity, compared as bits.
  const u32 words[] = {0x3FC00000, 0xC0200000, 0x7F800000};
  for (u32 i = 0; i < 3; ++i) f.set_u32(kAttrs + 4 + 4 * i, words[i]);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kVector;
  const auto stores = f.call(kMuzzle);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kVector + 4 * i), words[i]);
  // Exactly three stores leaves no room for a saved register or link register, so the function
  // must work without touching the stack.
  EXPECT_EQ(testing::store_texts(stores).size(), 3u);  // no frame
}

TEST_F(LgunSmoke, FiringUsesAShotButNeverGoesBelowZero) {
  struct Case {
    u32 before, after;
  };
  // The count is compared as signed: 0xFFFFFFFF is -1, is not above zero and stays as it is, where
  // an unsigned test would take it down to 0xFFFFFFFE.
  for (const Case c : {Case{2, 1}, Case{1, 0}, Case{0, 0}, Case{0xFFFFFFFF, 0xFFFFFFFF}}) {
    f.clear_calls();
    f.set_u32(kItem + it::uses_left, c.before);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kVector;
    // The excess of 1e-10 is far below the spacing of singles near 1 (about 1.2e-7), so the ray
    // must receive exactly -1.0 after rounding.
    f.cpu().regs.fpr[1] = {-1.0000000001, 0.0};
    f.call(kFire);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), c.after);
    // at(0) throws if no ray was made, so this also proves that an empty gun still creates one.
    const auto ray = f.calls_to(kRay).at(0);
    EXPECT_EQ(ray.arg(3), kOwner);
    EXPECT_EQ(ray.arg(4), kVector);
    EXPECT_EQ(ray.farg(1), -1.0);
  }
}

TEST_F(LgunSmoke, FiringStateLastsFortyAnimationSteps) {
  // The leftover 3 shows that starting to fire sets the timer to 40 rather than adding to it.
  f.set_u32(kItem + 0xDD4, 3);
  item_kind_smoke::expect_one_call(f, kGObj, {kStartFiring, kEnterState, {3, 2}});
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 40u);
  // Step 1 leaves 39 and makes no call; step 40 leaves 0 and makes the single state change.
  // Clearing the calls first makes the size count one step only, and leaves step 40's call for the
  // checks after the loop.
  for (u32 step = 1; step <= 40; ++step) {
    f.clear_calls();
    EXPECT_EQ(item_smoke::run(f, kFiringAnim, kGObj), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 40 - step);
    ASSERT_EQ(f.calls().size(), step == 40 ? 1u : 0u) << step;
  }
  EXPECT_EQ(f.calls()[0].arg(4), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
}

TEST_F(LgunSmoke, ThrownLandsOnlyWithShotsLeft) {
  // With -1 shots the flight step gets kLand and the callback answers 0; with none the plain air
  // step runs and its 0x55 is passed back. The test is for not zero, not for above zero.
  f.set_u32(kItem + it::uses_left, 0xFFFFFFFF);
  item_kind_smoke::expect_one_call(f, kGObj, {0x8028E8C0, kFlightStep, {kLand}, 0});
  f.set_u32(kItem + it::uses_left, 0);
  item_kind_smoke::expect_one_call(f, kGObj, {0x8028E8C0, kPlainAirStep, {}, 0x55});
}

TEST_F(LgunSmoke, OneCallCallbacks) {
  // Each row gives the callback, the one function it may call, the arguments from r4 on, and the
  // answer where the callback has one. The {1, 2} of kFall is thus state 1 with 2 in r5, as the
  // spawn test also expects.
  for (const OneCall& c : std::vector<OneCall>{
           {0x8028E828, kNoCallee, {}, 0},
           {0x8028E830, kNoCallee},
           {0x8028E834, kGroundStep, {kFall}, 0},
           {kFall, kEnterState, {1, 2}},
           {0x8028E888, kNoCallee, {}, 0},
           {0x8028E904, kEnterState, {2, 2}},
           {0x8028E92C, kNoCallee, {}, 0},
           {0x8028E934, kNoCallee},
           {0x8028E9B4, kNoCallee},
           {0x8028E9B8, kEnterState, {4, 6}},
           {0x8028E9E0, kEnterState, {4, 6}},
           {0x8028EA54, kBounceVictim, {}, 0},
           {0x8028EA78, kBounceVictim, {}, 0},
           {0x8028EA9C, kBounceVictim, {}, 0},
           {0x8028EAC0, kReflect, {}, 0x66},
           {0x8028EAE0, kBounceShield, {}, 0x77},
           {0x8028EB00, kEnterState, {5, 2}},
           {0x8028EB28, kNoCallee, {}, 0},
           {0x8028EB30, kNoCallee},
           {0x8028EB34, kBothStep, {kLand, kFall}, 0},
           {0x8028EB68, kDropRefs, {kIncomingR4}},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_lgun_smoke_test
}  // namespace korv::game::item_lgun_smoke_test
