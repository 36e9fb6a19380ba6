// The climbing creature and its shot on the port fixture: every function of
// the unit reached once, the services it calls in order, its result and its
// main stores.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_tavrel_states_smoke_test {
namespace item_tavrel_states_smoke_test {
namespace {

// Guest addresses picked for the records. Creature and shot have their own object and item but
// share the kind data and attributes, so one attribute block serves both: its word 0x00 is the
// shot's life and its word 0x14 the creature's crossing time.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kRoot = 0x80650000, kChild = 0x80651000, kJoints = 0x80652000;
constexpr u32 kShot = 0x80660000, kShotItem = 0x80670000;

// Services outside the unit. The fixture stubs them, so the tests see the arguments that reach
// them and decide what they answer.
constexpr u32 kTop = 0x80224B68, kBottom = 0x80224B80, kRemap = 0x800524DC, kLineActive = 0x80054ED8,
              kLineSpeed = 0x800567C0, kSpawn = 0x80268B18, kEnter = 0x80268E5C, kForget = 0x8026B894,
              kOffFloor = 0x8026B3A8, kAirStep = 0x8026DA08, kRunning = 0x80272C6C, kStop = 0x80273454,
              kPose = 0x80273670, kSpinReset = 0x80274740, kAirborne = 0x802762BC, kStart = 0x80279CDC,
              kGrow = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118, kRootMotion = 0x8027A160,
              kMotionVel = 0x8027A344, kEffect = 0x8027ADEC;

// The functions under test. When one calls another, the callee runs for real, and only the stubs
// it reaches appear in the recorded calls.
constexpr u32 kSpawned = 0x802D251C, kEmpty = 0x802D25B8, kForget18 = 0x802D25BC, kAnim1 = 0x802D25DC,
              kPhys1 = 0x802D2640, kColl1 = 0x802D2660, kEnter2 = 0x802D2668, kAnim2 = 0x802D26BC, kPhys2 = 0x802D26FC,
              kColl2 = 0x802D27A8, kEnter3 = 0x802D27B0, kAnim3 = 0x802D27FC, kPhys3 = 0x802D288C, kColl3 = 0x802D2904,
              kEnter4 = 0x802D290C, kAnim4 = 0x802D2970, kPhys4 = 0x802D29D4, kColl4 = 0x802D2A50, kEnter5 = 0x802D2A58,
              kAnim5 = 0x802D2AC0, kPhys5 = 0x802D2B24, kColl5 = 0x802D2B44, kHook = 0x802D2B4C, kEnter0 = 0x802D2BE0,
              kAnim0 = 0x802D2C54, kPhys0 = 0x802D2C78, kColl0 = 0x802D2D04, kShoot = 0x802D2D2C,
              kShotSpawned = 0x802D2E80, kForget42 = 0x802D2ED0, kShotEnter = 0x802D2EF0, kShotAnim = 0x802D2F3C,
              kShotPhys = 0x802D2F70, kShotColl = 0x802D2FE8;

// Each function's calls in the order of its guest code.
const std::map<u32, std::vector<u32>> kCode = {
    {kSpawned, {kEnter0, kStart}},
    {kForget18, {kForget}},
    {kAnim1, {kRootMotion, kRunning, kEnter2}},
    {kPhys1, {kMotionVel}},
    {kEnter2, {kEnter}},
    {kAnim2, {kRootMotion}},
    {kPhys2, {kMotionVel, kRunning, kTop, kEnter3}},
    {kEnter3, {kEnter}},
    {kAnim3, {kRootMotion, kRunning, kEnter}},
    {kPhys3, {kMotionVel, kEnter4}},
    {kEnter4, {kEnter}},
    {kAnim4, {kRootMotion, kRunning, kEnter5}},
    {kPhys4, {kMotionVel}},
    {kEnter5, {kEnter}},
    {kAnim5, {kRootMotion, kRunning}},
    {kPhys5, {kMotionVel}},
    {kHook, {kEffect, kEffect, kShoot}},
    {kEnter0, {kAirborne, kEnter, kPose}},
    {kAnim0, {kGrow}},
    {kPhys0, {kFallStep, kStop, kEnter}},
    {kColl0, {kLanding}},
    {kShoot, {kBottom, kRemap, kTop, kRemap, kSpawn}},
    {kShotSpawned, {kSpinReset, kShotEnter, kOffFloor}},
    {kForget42, {kForget}},
    {kShotEnter, {kEnter}},
    {kShotPhys, {kLineActive, kLineSpeed}},
    {kShotColl, {kAirStep}},
};

// Builds a creature and a shot in guest memory, plants the call instructions the ports stand for,
// and stubs the services. By default the animation has ended and both line searches succeed; a
// test changes the members to take other paths.
struct Tavrel : ::testing::Test {
  Tavrel() {
    f.register_unit("vantor/it/kinds/ittavrel");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    item_smoke::link_item(f, kShot, kShotItem, kKindData, kAttrs);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + item::joint_table, kJoints);
    // Entries 16 and 17 of the joint table, at four bytes each. The attack hook passes them to its
    // two effects.
    f.set_u32(kJoints + 0x40, 0x80653000);
    f.set_u32(kJoints + 0x44, 0x80654000);
    // The shot's descriptor names this owner in its first word.
    f.set_u32(kItem + item::owner, 0x80680000);
    for (const auto& [function, callees] : kCode) {
      u32 at = function;
      for (const u32 c : callees) {
        // A branch instruction encodes the distance to its target, so the word depends on its own
        // address as well as on the callee. Words are four bytes apart: the third call of kPhys2,
        // to kTop, lands at kPhys2 + 8.
        f.set_u32(at, bl_word(at, c));
        at += 4;
      }
    }
    for (const u32 c : {kEnter, kForget, kOffFloor, kStop, kPose, kSpinReset, kAirborne, kStart, kGrow, kLanding,
                        kRootMotion, kMotionVel, kEffect, kLineSpeed})
      f.stub(c);
    // An unusual answer, so that finding 0x4D as the result of kShotColl proves it was passed on.
    f.stub(kAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4D; });
    f.stub(kRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    // A nonzero answer ends the fall, which makes kPhys0 go on to the stop and the state change.
    f.stub(kFallStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kLineActive, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Both halves of the paired register are filled, as a single-precision result would leave
    // them.
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-200.0, -200.0}; });
    f.stub(kRemap, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x2A);
      c.regs.gpr[3] = remap_found[remaps++];
    });
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kShot; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  // Zero means the animation is over, so the animation callbacks move on to their next state.
  u32 running = 0;
  u32 remap_found[2] = {1, 1};
  u32 remaps = 0;
};

// The rows share one fixture and run in order, because later ones use what earlier ones stored:
// kSpawned loads a count of 3, so kPhys3 still crosses and does not change state, and kShotSpawned
// loads the life that kShotAnim then finds.
TEST_F(Tavrel, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;  // the stubs reached, nested ports included
    // Wider than the 32-bit result, so -1 cannot be mistaken for a real answer.
    i64 result;              // -1: none
  };
  // The lists name the stubs reached and not the direct calls. kSpawned calls kEnter0 and kStart,
  // and kEnter0 runs as a port, so its three services come before kStart. kHook reaches nothing
  // because no request is set, and kShoot stops after one search because that one succeeds.
  const Row rows[] = {
      {kSpawned, {kAirborne, kEnter, kPose, kStart}, -1},
      {kEmpty, {}, -1},
      {kForget18, {kForget}, -1},
      {kAnim1, {kRootMotion, kRunning, kEnter}, 0},
      {kPhys1, {kMotionVel}, -1},
      {kColl1, {}, 0},
      {kEnter2, {kEnter}, -1},
      {kAnim2, {kRootMotion}, 0},
      {kPhys2, {kMotionVel, kRunning, kTop, kEnter}, -1},
      {kColl2, {}, 0},
      {kEnter3, {kEnter}, -1},
      {kAnim3, {kRootMotion, kRunning, kEnter}, 0},
      {kPhys3, {kMotionVel}, -1},
      {kColl3, {}, 0},
      {kEnter4, {kEnter}, -1},
      {kAnim4, {kRootMotion, kRunning, kEnter}, 0},
      {kPhys4, {kMotionVel}, -1},
      {kColl4, {}, 0},
      {kEnter5, {kEnter}, -1},
      {kAnim5, {kRootMotion, kRunning}, 1},
      {kPhys5, {kMotionVel}, -1},
      {kColl5, {}, 0},
      {kHook, {}, -1},
      {kEnter0, {kAirborne, kEnter, kPose}, -1},
      {kAnim0, {kGrow}, 0},
      {kPhys0, {kFallStep, kStop, kEnter}, -1},
      {kColl0, {kLanding}, -1},
      {kShoot, {kBottom, kRemap, kSpawn}, -1},
      {kShotSpawned, {kSpinReset, kEnter, kOffFloor}, -1},
      {kForget42, {kForget}, -1},
      {kShotEnter, {kEnter}, -1},
      {kShotAnim, {}, 0},
      {kShotPhys, {kLineActive, kLineSpeed}, -1},
      {kShotColl, {kAirStep}, 0x4D},
  };
  f.set_f32(kItem + item::pos + 4, 150.0f);  // above the blast zone's top
  f.set_u32(kAttrs + 0x14, 3);               // crossing frames, loaded by the set-up
  f.set_f32(kAttrs + 0x00, 2.0f);            // the shot's life, loaded by its set-up
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    f.clear_calls();
    // kShoot searches again in its row, so the answers restart from the first.
    remaps = 0;
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    // A port that opens a stack frame has to give it back whatever path it took.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The horizontal and depth start coordinates, the crossing count and one flag bit are checked as
// raw words. 0xFF becomes 0xEF because only bit 0x10 is dropped, and the climb speed starts from
// zero.
TEST_F(Tavrel, SetUpSavesTheStartAndLoadsTheCrossing) {
  f.set_f32(kItem + item::pos, 1.0f);
  f.set_f32(kItem + item::pos + 4, 2.0f);
  f.set_f32(kItem + item::pos + 8, 3.0f);
  f.set_u32(kAttrs + 0x14, 0x80000005u);
  f.set_u8(kItem + 0xDCC, 0xFF);
  item_smoke::run(f, kSpawned, kGObj);
  EXPECT_EQ(word(kItem + 0xE38), std::bit_cast<u32>(1.0f));
  EXPECT_EQ(word(kItem + 0xE40), std::bit_cast<u32>(3.0f));
  EXPECT_EQ(word(kItem + 0xE34), 0x80000005u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
  EXPECT_EQ(word(kItem + 0xE44), 0u);
}

TEST_F(Tavrel, CrossingCountsDownThenDescends) {
  f.set_f32(kAttrs + 0x10, 4.5f);
  f.set_f32(kAttrs + 0x18, -0.75f);
  // The count is tested before it is lowered. With 1, this frame still crosses at 4.5 and leaves
  // 0; the next one finds 0, stops the depth speed, enters state 4 and leaves 0xFFFFFFFF.
  f.set_u32(kItem + 0xE34, 1);
  item_smoke::run(f, kPhys3, kGObj);
  EXPECT_EQ(word(kItem + item::vel + 8), std::bit_cast<u32>(4.5f));
  EXPECT_EQ(word(kItem + 0xE34), 0u);
  item_smoke::run(f, kPhys3, kGObj);
  EXPECT_EQ(word(kItem + item::vel + 8), 0u);
  EXPECT_EQ(word(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kEnter).back().arg(4), 4u);
  // Entering the descent loads its speed from the attributes, replacing the climb's.
  EXPECT_EQ(word(kItem + 0xE44), std::bit_cast<u32>(-0.75f));
}

TEST_F(Tavrel, AttackStateWatchesTheScriptRequests) {
  item_smoke::run(f, kEnter5, kGObj);
  // The entry stores the hook itself, and the test then calls the hook directly, as nothing here
  // runs the item's update.
  EXPECT_EQ(word(kItem + item::state_hooks), kHook);
  EXPECT_EQ(word(kItem + item::hit_pause_enter_cb), 0x8005BA40u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10);
  // Both requests are raised at once. The two effects come first and the shot follows, and both
  // words are zero afterwards, so a request is served once.
  f.set_u32(kItem + item::xDAC, 1);
  f.set_u32(kItem + item::xDB0, 1);
  f.clear_calls();
  item_smoke::run(f, kHook, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEffect, kEffect, kBottom, kRemap, kSpawn}));
  EXPECT_EQ(f.calls()[0].arg(3), 1135u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x80653000u);
  EXPECT_EQ(f.calls()[1].arg(5), 0x80654000u);
  // The register holds the single-precision 1.3 widened to double, which is not the same number as
  // the double 1.3.
  EXPECT_EQ(f.calls()[1].farg(1), f64(1.3f));
  EXPECT_EQ(word(kItem + item::xDAC), 0u);
  EXPECT_EQ(word(kItem + item::xDB0), 0u);
}

TEST_F(Tavrel, ShotFallsBackToTheLineAboveAndKeepsItsLine) {
  // The first search, towards the blast zone's bottom at -200, finds nothing. The second starts
  // from the top at 100 and ends at the saved start height of 8.
  remap_found[0] = 0;
  f.set_f32(kItem + 0xE38, 7.0f);
  f.set_f32(kItem + 0xE3C, 8.0f);
  item_smoke::run(f, kShoot, kGObj);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kBottom, kRemap, kTop, kRemap, kSpawn}));
  const auto remap = f.calls_to(kRemap);
  EXPECT_EQ(remap[0].farg(4), -200.0);
  EXPECT_EQ(remap[1].farg(2), 100.0);
  EXPECT_EQ(remap[1].farg(4), 8.0);
  EXPECT_EQ(remap[1].arg(7), 0xFFFFFFFFu);
  // The descriptor lives in the function's own frame: 152 bytes below the stack top, then 0x30 in.
  // This holds because kShoot is run directly; a caller's frame would move it.
  const u32 desc = testing::kStackTop - 152 + 0x30;
  EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), desc);
  EXPECT_EQ(word(desc + 0x08), 203u);
  EXPECT_EQ(word(desc + 0x00), 0x80680000u);
  EXPECT_EQ(word(desc + 0x04), kGObj);
  EXPECT_EQ(word(desc + 0x14), std::bit_cast<u32>(7.0f));
  // The line written by the search is copied to the shot, which needs it later to follow that
  // line.
  EXPECT_EQ(word(kShotItem + 0xE34), 0x2Au);
}

}  // namespace
}  // namespace item_tavrel_states_smoke_test
}  // namespace korv::game::item_tavrel_states_smoke_test
