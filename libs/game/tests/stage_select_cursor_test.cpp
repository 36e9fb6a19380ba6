// The stage select cursor and its confirmation on the port fixture: the
// stick moving the cursor inside its box, the open hit boxes with the last
// icon hit winning, the hidden cursor once confirmed, and the confirm test's
// buttons per icon kind with its refusal sound, its random pick and its delay.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_cursor_test {
namespace {

constexpr u32 fn_8025A310 = 0x8025A310, mnStageSel_80259C28 = 0x80259C28, mnStageSel_802599EC = 0x802599EC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00, TUL_JObjSetMtxDirtySub = 0x803732E8, lb_8000B1CC = 0x8000B1CC,
              assert_fn = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjAddAnimAll = 0x8036FB5C,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, lbAudioAx_80024030 = 0x80024030;
constexpr u32 kButtons = 0x804D6CA0, kDelay = 0x804D6CA4, kStickX = 0x804D6CAC, kStickY = 0x804D6CAD,
              kCurrent = 0x804D6CAE, kState = 0x804D6CAF, kModels = 0x804D6C98;
// Each icon record is 28 bytes. These tests use its joint pointer at +0, its state byte at +8, and
// its half width and half height as floats at +12 and +16.
constexpr u32 kIcons = 0x803F06D0, kIconSize = 28;
constexpr u32 kCursorGObj = 0x80B00000, kCursorJoint = 0x80B00100, kIconJoints = 0x80B01000;
constexpr u32 kFlashGObj = 0x80B10000, kFlashJoint = 0x80B10100, kModelSets = 0x80B20000;

// Guest floats move as raw 32-bit patterns, so the tests can compare results exactly, without a
// tolerance.
f32 read_f32(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
void write_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }

u32 icon(u32 i) { return kIcons + kIconSize * i; }
u32 icon_joint(u32 i) { return kIconJoints + 0x100 * i; }

class StageCursor : public ::testing::Test {
 protected:
  StageCursor() {
    f.register_unit("vantor/mn/mnstagesel");
    for (u32 stub : {TUL_JObjSetFlags, TUL_JObjSetMtxDirtySub, GObj_SetupGXLink, TUL_GObj_SetupProc,
                     TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, TUL_JObjAnimAll, lbAudioAx_80024030})
      f.stub(stub);
    // An assert reached in any test fails it, unless the test installs its own stub as the last
    // one does.
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    // The world position of a joint: its translation, offset for icons.
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      // r3 holds the joint and r5 the address of the vector to fill.
      const u32 j = c.regs.gpr[3], v = c.regs.gpr[5];
      const auto it = world.find(j);
      // Placed icons take their position from the map. The cursor's joint is never in it, so its
      // position is the translation the guest code has just written, and hit testing sees the
      // moved cursor.
      const f32 x = it != world.end() ? it->second[0] : read_f32(c, j + 0x38);
      const f32 y = it != world.end() ? it->second[1] : read_f32(c, j + 0x3C);
      write_f32(c, v, x);
      write_f32(c, v + 4, y);
      write_f32(c, v + 8, -1.0f);
    });
    f.stub(mnStageSel_802599EC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345617; });  // icon 23 in the low byte
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kFlashGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kFlashJoint; });
    // Storing the object at +0x28 ties the flash joint to its GObj, the same slot from which the
    // cursor proc takes its joint.
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.set_u32(kModels, kModelSets);
    // The calls in step order. The cursor: hidden once confirmed, the
    // translation read and write with their asserts and mark, its world
    // position, then each icon's in the loop.
    plant_calls(f, fn_8025A310,
                {TUL_JObjSetFlags, assert_fn, assert_fn, assert_fn, assert_fn, TUL_JObjSetMtxDirtySub, lb_8000B1CC,
                 lb_8000B1CC});
    // The confirm test: refused, the random choice, the flash's model object, the confirm sound.
    plant_calls(f, mnStageSel_80259C28,
                {lbAudioAx_80024030, mnStageSel_802599EC, GObj_Create, TUL_JObjLoadJoint, TUL_GObjObject_80390A70,
                 GObj_SetupGXLink, TUL_GObj_SetupProc, TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
                 lbAudioAx_80024030});
    f.set_u32(kCursorGObj + 0x28, kCursorJoint);
    // All 30 icons start hidden (state 0) with half sizes 2 by 1.5, so a test only meets the ones
    // it turns on with place_icon.
    for (u32 i = 0; i < 30; ++i) {
      f.set_u32(icon(i), icon_joint(i));
      f.set_u8(icon(i) + 8, 0);
      f.set_f32(icon(i) + 12, 2.0f);
      f.set_f32(icon(i) + 16, 1.5f);
    }
  }
  rt::Cpu& cpu() { return f.cpu(); }
  f32 fl(u32 addr) { return read_f32(cpu(), addr); }
  void place_icon(u32 i, u8 state, f32 x, f32 y) {
    f.set_u8(icon(i) + 8, state);
    world[icon_joint(i)] = {x, y};
  }
  // The stick bytes are signed: -97 is stored as 0x9F. The third translation component is set to
  // 4.25 as a marker that the cursor code must leave alone.
  void cursor_at(f32 x, f32 y, i8 sx = 0, i8 sy = 0) {
    f.set_f32(kCursorJoint + 0x38, x);
    f.set_f32(kCursorJoint + 0x3C, y);
    f.set_f32(kCursorJoint + 0x40, 4.25f);
    f.set_u8(kStickX, static_cast<u8>(sx));
    f.set_u8(kStickY, static_cast<u8>(sy));
  }
  void run_cursor() {
    // Calls pile up across runs, so they are dropped first and the counts below belong to one run.
    f.clear_calls();
    cpu().regs.gpr[3] = kCursorGObj;
    f.call(fn_8025A310);
  }

  testing::PortFixture f;
  std::map<u32, std::array<f32, 2>> world;
};

TEST_F(StageCursor, StickMovesInsideTheBox) {
  struct Case {
    f32 x, y;
    i8 sx, sy;
    f32 ex, ey;
  };
  // The step is 0.03 times the stick, added with a single rounding, then clamped to x within 27
  // and y within 19 of zero. From (26, -18) with stick (97, -97) the sums are 28.91 and -20.91,
  // which end as 27 and -19. A stick of 5 still moves the cursor by 0.15, so small values are not
  // ignored.
  const Case cases[] = {
      {1.5f, -2.25f, 97, -97, std::fmaf(0.03f, 97.0f, 1.5f), std::fmaf(0.03f, -97.0f, -2.25f)},
      {26.0f, -18.0f, 97, -97, 27.0f, -19.0f},
      {-26.5f, 18.5f, -97, 97, -27.0f, 19.0f},
      {27.0f, 19.0f, 0, 0, 27.0f, 19.0f},
      {-3.0f, 0.5f, 5, 0, std::fmaf(0.03f, 5.0f, -3.0f), 0.5f},
      // The speed is the single 0.03: with 0.03 in double the last bit differs.
      {0.0f, 1.5f, -97, -98, std::fmaf(0.03f, -97.0f, 0.0f), std::fmaf(0.03f, -98.0f, 1.5f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << "," << k.y);
    cursor_at(k.x, k.y, k.sx, k.sy);
    run_cursor();
    EXPECT_EQ(fl(kCursorJoint + 0x38), k.ex);
    EXPECT_EQ(fl(kCursorJoint + 0x3C), k.ey);
    EXPECT_EQ(fl(kCursorJoint + 0x40), 4.25f);
    // The matrix is marked dirty once per run, even in the case where the stick is centred and
    // nothing moves.
    EXPECT_EQ(f.calls_to(TUL_JObjSetMtxDirtySub).size(), 1u);
    EXPECT_TRUE(f.calls_to(TUL_JObjSetFlags).empty());
  }
}

TEST_F(StageCursor, HitBoxesAreOpenAndTheLastHitWins) {
  struct Case {
    f32 cx, cy;
    u8 current_after;
  };
  // Icon 3 (locked) at (0, 0); icon 7 (selectable) at (3, 0) overlapping it;
  // icon 9 hidden at (10, 10); icon 29 at (-10, -10). Boxes 2 x 1.5 half sizes.
  place_icon(3, 1, 0.0f, 0.0f);
  place_icon(7, 2, 3.0f, 0.0f);
  place_icon(9, 0, 10.0f, 10.0f);
  place_icon(29, 2, -10.0f, -10.0f);
  // Icon 3 spans x from -2 to 2 and icon 7 from 1 to 5. At (1.5, 0.5) both are hit and 7, the
  // later, wins. At (2, 0) the cursor is on icon 3's edge, which does not count, so only 7 is hit.
  // Icon 9 is never hit, even dead centre, because it is hidden.
  const Case cases[] = {
      {0.0f, 0.0f, 3},    {1.5f, 0.5f, 7},  {2.0f, 0.0f, 7},   {-2.0f, 0.0f, 30}, {0.0f, 1.5f, 30},
      {0.0f, -1.49f, 3},  {10.0f, 10.0f, 30}, {-10.0f, -9.0f, 29}, {5.0f, 0.0f, 30}, {4.99f, 1.4f, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.cx << "," << k.cy);
    // 30 lies past the last icon index, 29, so finding it afterwards means no box was hit.
    f.set_u8(kCurrent, 30);
    cursor_at(k.cx, k.cy);
    run_cursor();
    EXPECT_EQ(rt::read8(cpu(), kCurrent), k.current_after);
    // The cursor and each shown icon were placed in the world, in order.
    std::vector<u32> joints;
    for (const auto& c : f.calls_to(lb_8000B1CC)) {
      joints.push_back(c.arg(3));
      EXPECT_EQ(c.arg(4), 0u);
      // The cursor's from its own site, the icons' from the loop's.
      EXPECT_EQ(c.lr - fn_8025A310, c.arg(3) == kCursorJoint ? 28u : 32u);
    }
    // The list is the same for every cursor position, so the loop goes on to icon 29 after a hit,
    // and hidden icon 9 is skipped before its position is asked for.
    EXPECT_EQ(joints, (std::vector<u32>{kCursorJoint, icon_joint(3), icon_joint(7), icon_joint(29)}));
  }
}

TEST_F(StageCursor, ConfirmedHidesTheCursorOnly) {
  f.set_u8(kState, 1);
  place_icon(3, 2, 0.0f, 0.0f);
  f.set_u8(kCurrent, 30);
  // With this stick an unconfirmed cursor would move to 3.91 on both axes. It must stay at 1.
  cursor_at(1.0f, 1.0f, 97, 97);
  run_cursor();
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, TUL_JObjSetFlags);
  EXPECT_EQ(f.calls()[0].arg(3), kCursorJoint);
  EXPECT_EQ(f.calls()[0].arg(4), 16u);
  EXPECT_EQ(fl(kCursorJoint + 0x38), 1.0f);
  EXPECT_EQ(rt::read8(cpu(), kCurrent), 30);
}

TEST_F(StageCursor, ConfirmTest) {
  enum Outcome { kNothing, kRefused, kConfirm, kRandom };
  struct Case {
    u32 delay;
    u8 current, buttons, state;
    Outcome outcome;
  };
  // Below index 29, either button bit 0x01 or 0x10 confirms a state of 2 or more and is refused on
  // 0 or 1. Index 29 picks at random whatever its state, here 0. Index 30, no icon, picks at
  // random on 0x10 only, and larger indices are refused. A nonzero delay blocks everything.
  const Case cases[] = {
      {0, 5, 0x01, 2, kConfirm},   {0, 5, 0x10, 2, kConfirm}, {0, 5, 0x11, 3, kConfirm},
      {0, 5, 0x01, 1, kRefused},   {0, 5, 0x10, 0, kRefused}, {0, 5, 0x02, 2, kNothing},
      {0, 5, 0xEE, 2, kNothing},   {0, 29, 0x01, 0, kRandom}, {0, 29, 0x10, 0, kRandom},
      {0, 29, 0x02, 0, kNothing},  {0, 30, 0x10, 0, kRandom}, {0, 30, 0x01, 0, kNothing},
      {0, 31, 0x01, 2, kRefused},  {0, 200, 0x10, 2, kRefused}, {1, 5, 0x11, 2, kNothing},
      {20, 29, 0x11, 0, kNothing}, {30, 30, 0x10, 0, kNothing},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << k.delay << " icon " << int(k.current) << " buttons "
                                      << int(k.buttons) << " state " << int(k.state));
    // The tested buttons are bits 8 to 15 of the word. The bytes around them hold 0xA5, which has
    // bit 0x01 set, and 0x5A, which has 0x10 set, so reading the wrong byte would turn a kNothing
    // case into a press.
    f.set_u32(kButtons, 0xA500005Au | (u32(k.buttons) << 8));
    f.set_u32(kDelay, k.delay);
    f.set_u8(kCurrent, k.current);
    // A confirmed case leaves this at 1, so it is cleared before the next one.
    f.set_u8(kState, 0);
    // Only indices 0 to 29 have a record. Writing a state for 30, 31 or 200 would land beyond the
    // table.
    if (k.current < 30) f.set_u8(icon(k.current) + 8, k.state);
    if (k.current >= 30) f.set_u8(icon(29) + 8, 0);
    // The flash model comes from the set at index 11, 16 bytes per set. Its first word is the
    // joint that must reach TUL_JObjLoadJoint below.
    f.set_u32(kModelSets + 16 * 11, 0x80C00000);
    f.clear_calls();
    f.call(mnStageSel_80259C28);
    const auto sounds = f.calls_to(lbAudioAx_80024030);
    const bool confirmed = k.outcome == kConfirm || k.outcome == kRandom;
    EXPECT_EQ(f.calls_to(mnStageSel_802599EC).size(), k.outcome == kRandom ? 1u : 0u);
    EXPECT_EQ(rt::read8(cpu(), kCurrent), k.outcome == kRandom ? 23 : k.current);
    EXPECT_EQ(rt::read8(cpu(), kState), confirmed ? 1 : 0);
    // Confirming starts a delay of 30. A refusal or an ignored press leaves the old value, and
    // this function does not count it down.
    EXPECT_EQ(rt::read32(cpu(), kDelay), confirmed ? 30u : k.delay);
    if (k.outcome == kNothing) {
      EXPECT_TRUE(f.calls().empty());
    } else if (k.outcome == kRefused) {
      ASSERT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(sounds.at(0).arg(3), 3u);
      EXPECT_EQ(testing::return_offsets(f, mnStageSel_80259C28, lbAudioAx_80024030), std::vector<u32>{4});
    } else {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0].arg(3), 1u);
      // The confirm sound is the eleventh planted call, hence 44, while the refusal is the first,
      // hence 4.
      EXPECT_EQ(testing::return_offsets(f, mnStageSel_80259C28, lbAudioAx_80024030), std::vector<u32>{44});
      ASSERT_EQ(f.calls_to(GObj_Create).size(), 1u);
      EXPECT_EQ(f.calls_to(TUL_JObjLoadJoint).at(0).arg(3), 0x80C00000u);
      const auto link = f.calls_to(GObj_SetupGXLink).at(0);
      EXPECT_EQ(link.arg(3), kFlashGObj);
      EXPECT_EQ(link.arg(6), 135u);
      EXPECT_EQ(f.calls_to(TUL_GObj_SetupProc).at(0).arg(5), 0u);
      const auto req = f.calls_to(TUL_JObjReqAnimAll).at(0);
      EXPECT_EQ(req.arg(3), kFlashJoint);
      EXPECT_EQ(req.farg(1), 0.0);
      EXPECT_EQ(f.calls_to(TUL_JObjAnimAll).at(0).arg(3), kFlashJoint);
      // The sound comes last.
      EXPECT_EQ(f.calls().back().target, lbAudioAx_80024030);
    }
  }
}

// The cursor proc reads its joint's translation first: a cursor object without
// a joint stops there, with the unit's file and expression strings.
TEST_F(StageCursor, CursorWithoutAJointAssertsAtTheTranslationRead) {
  struct AssertStop {};
  // Throwing ends the guest call at the assert. The fixture's stub would return and let the code
  // run on with a null joint.
  f.stub(assert_fn, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kCursorGObj + 0x28, 0);
  cpu().regs.gpr[3] = kCursorGObj;
  EXPECT_THROW(f.call(fn_8025A310), AssertStop);
  const auto asserts = f.calls_to(assert_fn);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D50A4, 979, 0x804D50AC}));
  // Offset 8 is the second planted call, the first of the four asserts.
  EXPECT_EQ(asserts[0].lr - fn_8025A310, 8u);
  EXPECT_EQ(f.calls().size(), 1u);
}

}  // namespace
}  // namespace korv::game::stage_select_cursor_test
