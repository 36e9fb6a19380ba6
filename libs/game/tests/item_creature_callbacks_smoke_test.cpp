// The creature kinds' shared callbacks on the port fixture: the services
// each calls in order with the item, the frame it opens, the freeze
// callbacks it leaves and its result.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/fn_table.h"

namespace korv::game::item_creature_callbacks_smoke_test {
namespace item_creature_callbacks_smoke_test {
namespace {

// Guest addresses for one item and its tables. kCode is where the shared functions are placed, one
// slot per run.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommon = 0x80630000;
constexpr u32 kCode = 0x80700000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kRestartAnim = 0x80268D34;
constexpr u32 kClearFlag = 0x8026BDB4;
constexpr u32 kFall = 0x80272860;
constexpr u32 kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454;
constexpr u32 kPose = 0x80273670;
constexpr u32 kAirborne = 0x802762BC;
constexpr u32 kFallStep = 0x8027A09C;
constexpr u32 kBlastTop = 0x80224B68;
constexpr u32 kRandi = 0x80380580;

// Sets up an item whose stubs answer from fields of the fixture. The stubs read those fields when
// called, so a test can change an answer after construction.
struct CreatureCallbacks : ::testing::Test {
  CreatureCallbacks() {
    item_smoke::set_up_item(f, kGObj, kItem, 0, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, -0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.5f);
    // The word is the bit pattern of 1.75f. It is kept as a word because the tests also look for
    // it copied or with its sign flipped to 0xBFE00000.
    f.set_u32(kAttrs + 0x04, 0x3FE00000u);
    f.set_f32(kAttrs + 0x08, 0.625f);
    f.set_f32(kAttrs + 0x0C, 0.25f);
    for (const u32 callee : {kEnterState, kRestartAnim, kClearFlag, kFall, kStop, kPose, kAirborne}) f.stub(callee);
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_ended; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  }
  // The shared function placed at a code address of its own, its calls planted.
  u32 run(rt::HostFn host, rt::ReturnKind kind, const std::vector<u32>& callees) {
    // Slots are 0x100 bytes apart, room for 64 call words, and next moves on so that no run reuses
    // an earlier registration.
    const u32 at = kCode + 0x100 * next++;
    rt::register_fn(f.cpu(), at, host, kind);
    for (std::size_t i = 0; i < callees.size(); ++i) f.set_u32(at + 4 * u32(i), bl_word(at + 4 * u32(i), callees[i]));
    f.clear_calls();
    // Filler values tell a callback that was deliberately zeroed from one that was never touched.
    f.set_u32(kItem + item::hit_pause_enter_cb, 0xAAAA);
    f.set_u32(kItem + item::hit_pause_exit_cb, 0xBBBB);
    item_smoke::run(f, at, kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  u32 next = 0;
  // The defaults let the table test run each entry to its end: the fall step reports that it has
  // ended and the draw picks the positive side.
  u32 anim_running = 0, fall_ended = 1, drawn = 1;
};

// Each row gives the exact call order, the state entered, the frame size and whether the two
// freeze callbacks are installed or zeroed. The state change has to come before the random draw in
// the departure, and after the airborne call where there is one.
TEST_F(CreatureCallbacks, StateEntriesCallInOrderAndLeaveTheFreezeCallbacks) {
  namespace rk = rt::return_kind;
  struct Case {
    const char* name;
    rt::HostFn host;
    std::vector<u32> callees;
    u32 state;
    u32 frame;
    bool pausing;
  };
  const Case cases[] = {
      {"state 0", creature::enter_state_pausing_effects<0>, {kEnterState}, 0, 24, true},
      {"state 3", creature::enter_state_pausing_effects<3>, {kEnterState}, 3, 24, true},
      {"airborne 1", creature::airborne_enter_state_pausing_effects<1>, {kAirborne, kEnterState}, 1, 24, true},
      {"airborne 2", creature::airborne_enter_state_pausing_effects<2>, {kAirborne, kEnterState}, 2, 24, true},
      {"posed", creature::airborne_enter_state0_posed, {kAirborne, kEnterState, kPose}, 0, 24, true},
      {"posed, flag",
       creature::airborne_enter_state0_posed_flag_cleared,
       {kAirborne, kEnterState, kPose, kClearFlag},
       0,
       24,
       true},
      {"quiet", creature::airborne_enter_state0_quiet, {kAirborne, kEnterState}, 0, 32, false},
      {"fall end", creature::fall_end_to_state1_quiet, {kFallStep, kStop, kEnterState}, 1, 24, false},
      {"depart", creature::depart_random_side, {kEnterState, kRandi}, 2, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.host, rk::none, c.callees);
    ASSERT_EQ(item_smoke::call_targets(f), c.callees);
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_EQ(call.sp, testing::kStackTop - c.frame);
      // The airborne service takes the item itself and the random draw takes its range of 2, so
      // the answer is 0 or 1; the others take the object.
      EXPECT_EQ(call.arg(3), call.target == kAirborne ? kItem : call.target == kRandi ? 2u : kGObj);
      if (call.target == kEnterState) {
        EXPECT_EQ(call.arg(4), c.state);
        EXPECT_EQ(call.arg(5), 2u);
      }
      if (call.target == kPose) {
        EXPECT_EQ(call.arg(4), 0u);
        EXPECT_EQ(call.farg(1), 0.0);
      }
    }
    // Quiet entries must store zero, not merely skip the store, or the 0xBBBB and 0xAAAA filler
    // would remain.
    EXPECT_EQ(word(kItem + item::hit_pause_enter_cb), c.pausing ? 0x8005BA40u : 0u);
    EXPECT_EQ(word(kItem + item::hit_pause_exit_cb), c.pausing ? 0x8005BAC4u : 0u);
  }
  EXPECT_EQ(word(kItem + 0xE34), 0x3FE00000u);  // the quiet entry's copy of attribute +0x04
}

// While the fall step answers 0 the function stops after that one call, and the untouched filler
// shows that it does not clear the freeze callback early.
TEST_F(CreatureCallbacks, FallEndWaitsForTheFallStep) {
  fall_ended = 0;
  run(creature::fall_end_to_state1_quiet, rt::return_kind::none, {kFallStep});
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kFallStep});
  EXPECT_EQ(word(kItem + item::hit_pause_enter_cb), 0xAAAAu);
}

// A draw of 1 gives a horizontal speed of 1.75 and a draw of 0 gives -1.75, while the vertical
// speed is 0.625 either way.
TEST_F(CreatureCallbacks, DepartureSideFollowsTheDraw) {
  for (const u32 draw : {1u, 0u}) {
    drawn = draw;
    run(creature::depart_random_side, rt::return_kind::none, {kEnterState, kRandi});
    EXPECT_EQ(word(kItem + item::vel), draw ? 0x3FE00000u : 0xBFE00000u);
    EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(0.625f));
  }
}

// The comparison is strict: with the top at 100, a height of exactly 100 is still inside and only
// 100.5 is above.
TEST_F(CreatureCallbacks, BlastZoneTopIsLeftOnlyAboveIt) {
  for (const auto& [y, above] : {std::pair{100.5f, 1u}, {100.0f, 0u}, {99.0f, 0u}}) {
    f.set_f32(kItem + item::pos + 4, y);
    EXPECT_EQ(run(creature::above_blast_zone_top, rt::return_kind::r3, {kBlastTop}), above) << y;
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 24);
  }
}

// The vertical speed goes from 1.5 to 1.75 by adding 0.25, with no limit applied through a service
// call.
TEST_F(CreatureCallbacks, RiseAccelerationAddsAttributeC) {
  f.set_f32(kItem + item::vel + 4, 1.5f);
  run(creature::rise_acceleration, rt::return_kind::none, {});
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(1.75f));
  EXPECT_TRUE(f.calls().empty());
}

// Only mode 1 applies gravity. Mode 2 is tried as well, since a plain nonzero test would accept
// it.
TEST_F(CreatureCallbacks, GravityOnlyWhileAirborne) {
  for (const u32 mode : {1u, 0u, 2u}) {
    f.set_u32(kItem + item::coll_mode, mode);
    run(creature::gravity_while_airborne, rt::return_kind::none, {kFall});
    ASSERT_EQ(f.calls().size(), mode == 1 ? 1u : 0u) << mode;
    if (mode == 1) {
      EXPECT_EQ(f.calls()[0].farg(1), -0.125);
      EXPECT_EQ(f.calls()[0].farg(2), 3.5);
      EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    }
  }
}

// The two decisions are independent: a stopped animation restarts even when the result is 1, and
// the result follows the script variable alone. The value 0x80000000 checks that any nonzero word
// counts, because a signed greater-than-zero test would miss it.
TEST_F(CreatureCallbacks, AnimationRestartsOnceEndedAndEndsOnScriptVariable) {
  f.set_u32(kItem + item::anim_entry, 0x80655550);
  for (const u32 running : {0u, 1u}) {
    for (const u32 var0 : {0u, 0x80000000u}) {
      anim_running = running;
      f.set_u32(kItem + item::xDAC, var0);
      const u32 result =
          run(creature::restart_animation_until_script_var0, rt::return_kind::r3, {kAnimRunning, kRestartAnim});
      EXPECT_EQ(result, var0 != 0 ? 1u : 0u);
      // A running animation needs only the query; a stopped one adds the restart, which receives
      // the entry stored in the item.
      ASSERT_EQ(f.calls().size(), running ? 1u : 2u);
      if (!running) {
        EXPECT_EQ(f.calls()[1].arg(4), 0x80655550u);
      }
    }
  }
}

}  // namespace
}  // namespace item_creature_callbacks_smoke_test
}  // namespace korv::game::item_creature_callbacks_smoke_test
