// The appearing creature and the standing creature on the port fixture:
// every function of both units reached once, the services it calls in
// order, its result and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_tandrel_glorp_states_smoke_test {
namespace item_tandrel_glorp_states_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kRoot = 0x80650000;

// Services outside the two units. The fixture stubs every one of them, and the call lists below
// are written in terms of these addresses.
constexpr u32 kEffectSpawn = 0x8005FDDC, kTop = 0x80224B68, kEnter = 0x80268E5C, kSound = 0x8026AE84,
              kForget = 0x8026B894, kAirLanding = 0x8026E15C, kRunning = 0x80272C6C, kStop = 0x80273454,
              kPose = 0x80273670, kAirborne = 0x802762BC, kStart = 0x80279CDC, kGrow = 0x80279FF8,
              kFallStep = 0x8027A09C, kLanding = 0x8027A118, kRandi = 0x80380580;

// Tandrel.
constexpr u32 kTSpawned = 0x802D3EF8, kTForget = 0x802D3F4C, kTLanded = 0x802D3F6C, kTAppear = 0x802D3FA0,
              kTAnim1 = 0x802D4024, kTPhys1 = 0x802D4064, kTColl1 = 0x802D4068, kTDepart = 0x802D4070,
              kTAnim2 = 0x802D40FC, kTPhys2 = 0x802D4140, kTColl2 = 0x802D4160, kTEnter0 = 0x802D4168,
              kTAnim0 = 0x802D41DC, kTPhys0 = 0x802D4200, kTColl0 = 0x802D429C;
// Glorp.
constexpr u32 kGSetUp = 0x802D3008, kGEmpty = 0x802D306C, kGForget = 0x802D3070, kGLanded = 0x802D3090,
              kGStand = 0x802D30C4, kGAnim0 = 0x802D30EC, kGPhys0 = 0x802D3120, kGColl0 = 0x802D3124,
              kGAnim1 = 0x802D3150, kGPhys1 = 0x802D3184, kGColl1 = 0x802D3188, kGRelease = 0x802D31B4,
              kGAnim2 = 0x802D31F4, kGPhys2 = 0x802D3218, kGColl2 = 0x802D3238;

// The calls in each function's guest code, in order. A callee may be another function of the same
// unit, as kTAppear is for kTLanded, and functions that call nothing have no entry.
const std::map<u32, std::vector<u32>> kCode = {
    {kTSpawned, {kTEnter0, kStart}},
    {kTForget, {kForget}},
    {kTLanded, {kStop, kTAppear}},
    {kTAppear, {kEnter, kEffectSpawn}},
    {kTAnim1, {kRunning, kTDepart}},
    {kTDepart, {kEnter, kRandi}},
    {kTAnim2, {kTop}},
    {kTEnter0, {kAirborne, kEnter, kPose}},
    {kTAnim0, {kGrow}},
    {kTPhys0, {kFallStep, kStop, kEnter, kEffectSpawn}},
    {kTColl0, {kLanding}},
    {kGSetUp, {kStart, kGRelease, kSound}},
    {kGForget, {kForget}},
    {kGLanded, {kStop, kGStand}},
    {kGStand, {kEnter}},
    {kGAnim0, {kRunning}},
    {kGColl0, {kAirLanding}},
    {kGAnim1, {kRunning}},
    {kGColl1, {kAirLanding}},
    {kGRelease, {kAirborne, kEnter}},
    {kGAnim2, {kGrow}},
    {kGPhys2, {kFallStep}},
    {kGColl2, {kLanding}},
};

// Registers both units, sets up one item with its attributes, and writes the call instructions
// from kCode into guest memory. The stubs' results are chosen to lead the functions down their
// longer paths.
struct TandrelGlorp : ::testing::Test {
  TandrelGlorp() {
    f.register_unit("vantor/it/kinds/ittandrel");
    f.register_unit("vantor/it/kinds/itglorp");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_f32(kAttrs + 0x00, 0.25f);
    f.set_f32(kAttrs + 0x04, 3.0f);
    f.set_f32(kAttrs + 0x08, 1.5f);
    f.set_f32(kAttrs + 0x0C, 0.5f);
    // The words go one after another from the function's start, so kTEnter0 gets its three at
    // 0x802D4168, 0x802D416C and 0x802D4170. A bl is relative to its own place, which is why
    // bl_word needs that address as well as the target.
    for (const auto& [function, callees] : kCode)
      for (std::size_t i = 0; i < callees.size(); ++i)
        f.set_u32(function + 4 * u32(i), bl_word(function + 4 * u32(i), callees[i]));
    for (const u32 c : {kEffectSpawn, kEnter, kSound, kForget, kStop, kPose, kAirborne, kStart, kGrow}) f.stub(c);
    // 0x33 and 0x44 are markers that show what a collision callback does with the result: kGColl0
    // and kGColl1 drop 0x33 and return 0, while kTColl0 and kGColl2 pass 0x44 on.
    f.stub(kAirLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x33; });
    f.stub(kLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });
    // 0 makes kTAnim1 go on to kTDepart, and makes kGAnim0 and kGAnim1 return 1.
    f.stub(kRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // 1 makes kTPhys0 go on to stop the item and make it appear. kGPhys2 makes no further call
    // whatever it gets.
    f.stub(kFallStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Below the item's height of 150 set in the call test, so that kTAnim2 finds the item past the
    // top and returns 1.
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
};

TEST_F(TandrelGlorp, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;  // the stubs reached, nested ports included
    // Wider than a register, so that -1 cannot be mistaken for a 32-bit result. Rows with -1 skip
    // the check, as r3 then holds only a leftover.
    i64 result;              // -1: none
  };
  const Row rows[] = {
      {kTSpawned, {kAirborne, kEnter, kPose, kStart}, -1},
      {kTForget, {kForget}, -1},
      {kTLanded, {kStop, kEnter, kEffectSpawn}, -1},
      {kTAppear, {kEnter, kEffectSpawn}, -1},
      {kTAnim1, {kRunning, kEnter, kRandi}, 0},
      {kTPhys1, {}, -1},
      {kTColl1, {}, 0},
      {kTDepart, {kEnter, kRandi}, -1},
      {kTAnim2, {kTop}, 1},
      {kTPhys2, {}, -1},
      {kTColl2, {}, 0},
      {kTEnter0, {kAirborne, kEnter, kPose}, -1},
      {kTAnim0, {kGrow}, 0},
      {kTPhys0, {kFallStep, kStop, kEnter, kEffectSpawn}, -1},
      {kTColl0, {kLanding}, 0x44},
      {kGSetUp, {kStart, kAirborne, kEnter, kSound}, -1},
      {kGEmpty, {}, -1},
      {kGForget, {kForget}, -1},
      {kGLanded, {kStop, kEnter}, -1},
      {kGStand, {kEnter}, -1},
      {kGAnim0, {kRunning}, 1},
      {kGPhys0, {}, -1},
      {kGColl0, {kAirLanding}, 0},
      {kGAnim1, {kRunning}, 1},
      {kGPhys1, {}, -1},
      {kGColl1, {kAirLanding}, 0},
      {kGRelease, {kAirborne, kEnter}, -1},
      {kGAnim2, {kGrow}, 0},
      {kGPhys2, {kFallStep}, -1},
      {kGColl2, {kLanding}, 0x44},
  };
  f.set_f32(kItem + item::pos + 4, 150.0f);  // above the blast zone's top
  // The rows share one fixture and only the call log is cleared between them, so stores made by
  // one row are still there for the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    f.clear_calls();
    const u32 result = item_smoke::run(f, row.function, kGObj);
    // Whole lists are compared, so an extra call, a missing one or a changed order fails the row.
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    // r1 must be back at the stack top, which shows that each function closed the frame it opened.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(TandrelGlorp, TandrelAppearsWithItsEffectScaledFromTheFrame) {
  // The creature appears by a direct call, and also from the state 0 physics once the fall step
  // returns 1. Both ways must give the same spawn.
  for (const u32 function : {kTAppear, kTPhys0}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    f.clear_calls();
    // The PowerPC convention for variable arguments uses a condition bit to say whether floats are
    // passed. Starting with all bits set means the code has to clear that bit itself before the
    // spawn.
    f.cpu().regs.cr = 0xFFFFFFFF;
    item_smoke::run(f, function, kGObj);
    const std::vector<testing::StubCall> spawns = f.calls_to(kEffectSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    const testing::StubCall& spawn = spawns[0];
    // A local 0x14 bytes into a 40-byte frame. The spawn gets its address, not its value, and the
    // 1.0 can still be read there after the return.
    const u32 local = testing::kStackTop - 40 + 0x14;
    EXPECT_EQ(spawn.arg(3), 1138u);
    EXPECT_EQ(spawn.arg(4), kGObj);
    EXPECT_EQ(spawn.arg(5), kRoot);
    EXPECT_EQ(spawn.arg(6), local);
    EXPECT_FALSE(spawn.float_args());
    EXPECT_EQ(word(local), std::bit_cast<u32>(1.0f));
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 1u);
    EXPECT_EQ(word(kItem + item::hit_pause_enter_cb), 0x8005BA40u);
  }
}

TEST_F(TandrelGlorp, GlorpSetUpSoundsAndKeepsTheLatest) {
  item_smoke::run(f, kGSetUp, kGObj);
  // The indices follow the call order of kGSetUp: start, airborne, enter state, sound. The 0.25 is
  // the first attribute, passed in f1.
  EXPECT_EQ(f.calls()[0].farg(1), 0.25);
  EXPECT_EQ(f.calls()[2].arg(4), 2u);  // the release state
  const testing::StubCall& sound = f.calls()[3];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10024u);
  // The set-up stores its object in this one global word, so a later set-up replaces the earlier
  // object.
  EXPECT_EQ(word(0x804D6D50), kGObj);
  f.clear_calls();
  item_smoke::run(f, kGColl0, kGObj);
  item_smoke::run(f, kGColl2, kGObj);
  // The callback handed over decides what landing does: the standing state passes the empty
  // function, while the released one passes kGLanded, which stops the item and stands it up again.
  EXPECT_EQ(f.calls_to(kAirLanding)[0].arg(4), kGEmpty);
  EXPECT_EQ(f.calls_to(kLanding)[0].arg(4), kGLanded);
}

}  // namespace
}  // namespace item_tandrel_glorp_states_smoke_test
}  // namespace korv::game::item_tandrel_glorp_states_smoke_test
