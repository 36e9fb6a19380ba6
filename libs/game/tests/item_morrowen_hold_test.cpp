// The Morrowen's hold on a fighter on the port fixture: the seize (the hold
// depth, the order of its velocity stores, the facing toward the fighter at
// and around equal x), the release (the offset point in the fighter's part
// joint, the order of its calls), both ways of letting go on the floor and
// in the air, the joint step's dirty rule and its assertion, and the fighter
// side's ported callers with the ported enemy side over the held word.
#include <gtest/gtest.h>

#include "game/records/fighter.h"
#include "item_morrowen_fixture.h"
#include "item_smoke.h"
#include "rt/fn_table.h"

namespace korv::game::item_morrowen_hold_test {
namespace item_morrowen_hold_test {
namespace {

using item_morrowen_fixture::AssertStop;
using item_morrowen_fixture::kFighterGObj;
using item_morrowen_fixture::kGObj;
using item_morrowen_fixture::kItem;
using item_morrowen_fixture::kJoint;
using item_morrowen_fixture::kNaN;
using item_morrowen_fixture::kPartJoint;
using item_morrowen_fixture::MorrowenFixture;
namespace at = item_morrowen_fixture::at;

constexpr u32 kSeize = 0x802EAAEC, kRelease = 0x802EAC8C, kFighterEnds = 0x802EADD8, kEscape = 0x802EAE80;
constexpr u32 kHeldWord = 0x802EAF28, kHoldAnim = 0x802E9F28;
constexpr u32 kHeld = 0x80AB0000;

struct MorrowenHold : MorrowenFixture {};

TEST_F(MorrowenHold, SeizeHoldsAtDepthFacingTheFighter) {
  put(kItem + 0x4C, 1.0f);
  put(kItem + 0x40, 2.0f);
  put(kItem + 0x44, 3.0f);
  put(kItem + 0x48, 4.0f);
  fighter_pos[0] = 4.0f;
  const mem::WriteLog log = [&] {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kHeld;
    f.cpu().regs.gpr[5] = 0x85;
    return f.call(kSeize);
  }();
  expect_frame(kSeize);
  EXPECT_EQ(called(),
            (std::vector<u32>{at::it_8026BD54, at::it_80275258, at::Item_80268E5C, at::it_80272CC0,
                              at::TUL_JObjSetMtxDirtySub, at::it_80274ECC, at::Item_8026AE84, at::ftLib_GetPos,
                              at::mpCollSetFacingDir, at::it_8027C56C, at::it_8026D564, at::it_80274FDC}));
  EXPECT_EQ(get(kItem + 0xE10), -12.0f);
  EXPECT_EQ(get(kJoint + 0x40), -12.0f);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.0f);
  EXPECT_EQ(get(kItem + 0x48), 0.0f);
  // Velocity z, y, x in that order.
  std::vector<u32> velocity_stores;
  for (const auto& w : log)
    if (w.addr >= kItem + 0x40 && w.addr <= kItem + 0x48) velocity_stores.push_back(w.addr - kItem);
  EXPECT_EQ(velocity_stores, (std::vector<u32>{0x48, 0x44, 0x40}));
  EXPECT_EQ(states(), std::vector<u32>{5});
  EXPECT_EQ(state_flags(), std::vector<u32>{2});
  EXPECT_EQ(f.calls_to(at::it_80272CC0).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(at::it_80274ECC).at(0).arg(4), 1u);
  const auto sound = f.calls_to(at::Item_8026AE84).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x135u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls_to(at::ftLib_GetPos).at(0).arg(3), kHeld);
  EXPECT_EQ(f.calls_to(at::ftLib_GetPos).at(0).arg(4), testing::kStackTop - 80 + 28);
  EXPECT_EQ(get(kItem + 0x2C), 1.0f);
  EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(at::it_8027C56C).at(0).farg(1), 1.0);
  const auto bind = f.calls_to(at::it_80274FDC).at(0);
  EXPECT_EQ(bind.arg(3), kGObj);
  EXPECT_EQ(bind.arg(4), 0u);
  EXPECT_EQ(bind.arg(5), kHeld);
  EXPECT_EQ(bind.arg(6), 0x85u);
  EXPECT_EQ(word(kItem + 0xE0C), kHeld);
  EXPECT_EQ(word(kItem + 0xE14), 0x85u);
}

TEST_F(MorrowenHold, SeizeFacesLeftUnlessTheFighterIsFurtherRight) {
  struct Case {
    f32 item_x, fighter_x, facing;
    u32 dir;
  };
  const Case cases[] = {{1.0f, 4.0f, 1.0f, 1},           {4.0f, 4.0f, -1.0f, 0xFFFFFFFF},
                        {5.0f, 4.0f, -1.0f, 0xFFFFFFFF}, {kNaN, 4.0f, -1.0f, 0xFFFFFFFF},
                        {1.0f, kNaN, -1.0f, 0xFFFFFFFF}, {-0.0f, 0.0f, -1.0f, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item_x << " " << c.fighter_x);
    put(kItem + 0x4C, c.item_x);
    fighter_pos[0] = c.fighter_x;
    run_with(kSeize, {kGObj, kHeld, 0});
    EXPECT_EQ(get(kItem + 0x2C), c.facing);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), c.dir);
  }
}

TEST_F(MorrowenHold, ReleasePlacesTheEnemyAtTheOffsetInThePartJoint) {
  f.set_u32(kItem + 0xE0C, kHeld);
  f.set_u32(kItem + 0xE14, 0x85);
  put(kItem + 0xE10, -12.0f);
  f.set_u32(kItem + 0xE1C, 33);
  f.set_u32(kItem + 0xE20, 7);
  put(kJoint + 0x40, -12.0f);
  run(kRelease);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_80275070, at::ftLib_GetPartJObj, at::lb_8000B1CC, at::it_802759DC,
                                        at::it_80272CC0, at::TUL_JObjSetMtxDirtySub, at::it_8026BD3C}));
  EXPECT_EQ(f.calls_to(at::it_80275070).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::it_80275070).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::ftLib_GetPartJObj).at(0).arg(3), kHeld);
  EXPECT_EQ(f.calls_to(at::ftLib_GetPartJObj).at(0).arg(4), 0x85u);
  const auto point = f.calls_to(at::lb_8000B1CC).at(0);
  EXPECT_EQ(point.arg(3), kPartJoint);
  EXPECT_EQ(point.arg(4), testing::kStackTop - 56 + 8);
  EXPECT_EQ(point.arg(5), testing::kStackTop - 56 + 20);
  EXPECT_EQ(offset_seen, (std::array<f32, 3>{0.0f, 0.0f, 12.0f}));
  EXPECT_EQ(get(kItem + 0x4C), 7.5f);
  EXPECT_EQ(get(kItem + 0x50), -2.25f);
  EXPECT_EQ(get(kItem + 0x54), 0.5f);
  // The fighter is handed over before the words are cleared.
  EXPECT_EQ(f.calls_to(at::it_802759DC).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::it_802759DC).at(0).arg(4), kHeld);
  EXPECT_EQ(word(kItem + 0xE0C), 0u);
  EXPECT_EQ(word(kItem + 0xE14), 0u);
  EXPECT_EQ(f.calls_to(at::it_80272CC0).at(0).arg(4), 1u);
  EXPECT_EQ(get(kJoint + 0x40), 0.0f);
  EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
}

TEST_F(MorrowenHold, LettingGoOnTheFloorAndInTheAir) {
  struct Case {
    const char* what;
    u32 fn, airborne, state;
    f32 vel_x, vel_y;
  };
  const Case cases[] = {
      {"fighter side, floor", kFighterEnds, 0, 1, 2.0f, 3.0f},
      {"fighter side, air", kFighterEnds, 1, 10, 0.5f, 3.0f},
      {"escape, floor", kEscape, 0, 6, 0.0f, 0.0f},
      {"escape, air", kEscape, 1, 10, 0.5f, 3.0f},
      {"escape, other airborne word", kEscape, 0x80000000, 10, 0.5f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kItem + 0xE0C, kHeld);
    f.set_u32(kItem + 0xC0, c.airborne);
    f.set_u32(kItem + 0xE1C, 5);
    put(kItem + 0x40, 2.0f);
    put(kItem + 0x44, 3.0f);
    put(kItem + 0x48, 4.0f);
    f.set_u8(kItem + 0xDCB, 0x41);
    run_with(c.fn, {kGObj});
    EXPECT_EQ(f.calls().front().target, at::it_80275070);  // the release comes first
    EXPECT_EQ(states(), std::vector<u32>{c.state});
    EXPECT_EQ(state_flags(), std::vector<u32>{2});
    EXPECT_EQ(get(kItem + 0x40), c.vel_x);
    EXPECT_EQ(get(kItem + 0x44), c.vel_y);
    EXPECT_EQ(word(kItem + 0xE1C), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), c.state == 1 ? 0x61u : 0x41u);
    EXPECT_EQ(count(at::it_8027CAD8), c.state == 1 ? 1u : 0u);
    EXPECT_EQ(count(at::it_80275258), c.state == 6 ? 1u : 0u);
  }
}

TEST_F(MorrowenHold, HeldWordIsTheCapturedFighter) {
  for (const u32 held : {0u, kHeld, 1u}) {
    f.set_u32(kItem + 0xE0C, held);
    EXPECT_EQ(run_with(kHeldWord, {kGObj}), held);
    EXPECT_TRUE(f.calls().empty());
  }
}

// The joint step of the hold animation: the hold depth is stored, and the
// matrix is marked dirty unless the joint's matrix is independent or its
// dirty flag is already set.
TEST_F(MorrowenHold, HoldAnimationReappliesTheDepthWithTheDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  const Case cases[] = {{0, true},          {0x02000000, false}, {0x40, false},     {0x00800000, true},
                        {0x00800040, true}, {0x02800000, false}, {0xFDFFFFBF, true}};
  animation_runs = 0;
  put(kItem + 0xE10, -12.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kJoint + 0x14, c.flags);
    put(kJoint + 0x40, 3.0f);
    EXPECT_EQ(run(kHoldAnim), 0u);
    EXPECT_EQ(states(), std::vector<u32>{5});
    EXPECT_EQ(state_flags(), std::vector<u32>{0x12});
    EXPECT_EQ(get(kJoint + 0x40), -12.5f);
    EXPECT_EQ(count(at::TUL_JObjSetMtxDirtySub), c.dirty ? 1u : 0u);
    if (c.dirty) {
      EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).at(0).arg(3), kJoint);
    }
  }
  animation_runs = 1;
  EXPECT_EQ(run(kHoldAnim), 0u);
  EXPECT_TRUE(states().empty());
}

TEST_F(MorrowenHold, NullJointFailsTheAssertion) {
  animation_runs = 0;
  joint = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kHoldAnim), AssertStop);
  const auto assertion = f.calls_to(at::__assert).at(0);
  EXPECT_EQ(assertion.arg(3), 0x804D56D8u);
  EXPECT_EQ(assertion.arg(4), 962u);
  EXPECT_EQ(assertion.arg(5), 0x804D56E0u);
}

// The fighter side's hold check, ported, with the ported held-word reading:
// a nonzero word (here with its top bit set) means held, so no capture.
TEST_F(MorrowenHold, FighterHoldCheckWithThePortedHeldWord) {
  f.register_unit("vantor/ft/ftCo_800C7434");
  constexpr u32 kCheck = 0x800C74F4, kCapture = 0x800C7590, kFighter = 0x80A90000;
  f.stub(kCapture);
  item_smoke::plant(f, kCheck, {kHeldWord, kCapture});
  f.set_u32(kFighter + fighter::hit_attribute, 16);
  f.set_u32(kFighter + fighter::timer_2108, 0);
  f.set_u32(kFighter + fighter::motion_state_id, 20);
  f.set_u32(kFighter + fighter::x1868_gobj, kGObj);
  for (const u32 held : {0u, kHeld, 0xFFFFFFFFu, 1u}) {
    SCOPED_TRACE(held);
    f.set_u32(kItem + 0xE0C, held);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kFighterGObj;
    f.call(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], held == 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kCapture).size(), held == 0 ? 1u : 0u);
  }
}

// The fighter side's release callback, ported, with the ported enemy side:
// the enemy held at the fighter's +0x2340 is let go and stands.
TEST_F(MorrowenHold, FighterReleaseCallbackLetsThePortedEnemyGo) {
  f.register_unit("vantor/ft/ftCo_800C7434");
  constexpr u32 kCallback = 0x800C74CC, kFighter = 0x80A90000;
  item_smoke::plant(f, kCallback, {kFighterEnds});
  f.set_u32(kFighter + 0x2340, kGObj);
  for (const u32 held : {kHeld, 0xFFFFFFFFu}) {
    SCOPED_TRACE(held);
    f.set_u32(kItem + 0xE0C, held);
    f.set_u32(kItem + 0xC0, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kFighterGObj;
    f.call(kCallback);
    EXPECT_EQ(f.calls_to(at::ftLib_GetPartJObj).at(0).arg(3), held);
    EXPECT_EQ(word(kItem + 0xE0C), 0u);
    EXPECT_EQ(states(), std::vector<u32>{1});
  }
}

// The held-word accessor may be registered by the laser unit too; the
// Morrowen's unit, later in the unit table, leaves its own entry (r3).
TEST(MorrowenHeldWordRegistration, TheMorrowensEntryReplacesTheLasersOne) {
  testing::PortFixture f;
  const auto kind = [&f] {
    const rt::FnEntry* e = f.cpu().fn_table.borrow()->find(kHeldWord);
    return e == nullptr ? 0xFFu : u32(e->kind);
  };
  f.register_unit("vantor/it/kinds/itmothvanelaser");
  f.register_unit("vantor/it/kinds/itmorrowen");
  EXPECT_EQ(kind(), u32(rt::return_kind::r3));
  f.set_u32(kGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xE0C, kHeld);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kHeldWord);
  EXPECT_EQ(f.cpu().regs.gpr[3], kHeld);
}

}  // namespace
}  // namespace item_morrowen_hold_test
}  // namespace korv::game::item_morrowen_hold_test
