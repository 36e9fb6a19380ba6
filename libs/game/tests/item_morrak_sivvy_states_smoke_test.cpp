// The hopping creature and the pausing creature on the port fixture: every
// function of both units reached once, the services it calls in order, its
// result and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_morrak_sivvy_states_smoke_test {
namespace item_morrak_sivvy_states_smoke_test {
namespace {

// Runs the functions of two item units on one item in guest memory and checks which stubbed
// services they reach, in what order, with what arguments, results and stores. The constructor
// registers both units, writes a branch word for each listed callee at the calling function's
// address, and gives the stubs answers that push the state functions onward. Calls between a
// unit's own functions really run, so one function's expected list includes the stubs reached
// through another. The later tests look at the arguments and fields behind those calls.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kRoot = 0x80650000;

constexpr u32 kTop = 0x80224B68, kEnter = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894,
              kAirLanding = 0x8026E7E0, kRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670,
              kAirborne = 0x802762BC, kStart = 0x80279CDC, kGrow = 0x80279FF8, kFallStep = 0x8027A09C,
              kLanding = 0x8027A118, kEffect = 0x8027ADEC, kRandi = 0x80380580;

// Morrak.
constexpr u32 kMSpawned = 0x802CC6E4, kMEmpty = 0x802CC740, kMForget = 0x802CC744, kMAnim1 = 0x802CC764,
              kMPhys1 = 0x802CC7A4, kMColl1 = 0x802CC7A8, kMEmpty2 = 0x802CC7D4, kMEnter2 = 0x802CC7D8,
              kMAnim2 = 0x802CC860, kMPhys2 = 0x802CC91C, kMColl2 = 0x802CC93C, kMEnter0 = 0x802CC944,
              kMAnim0 = 0x802CC9B8, kMPhys0 = 0x802CC9DC, kMColl0 = 0x802CCA8C;
// Sivvy.
constexpr u32 kSSpawned = 0x802D3B18, kSForget = 0x802D3B6C, kSLanded = 0x802D3B8C, kSEnter1 = 0x802D3BE0,
              kSAnim1 = 0x802D3C50, kSPhys1 = 0x802D3C90, kSColl1 = 0x802D3C94, kSEnter2 = 0x802D3C9C,
              kSAnim2 = 0x802D3D28, kSPhys2 = 0x802D3D6C, kSColl2 = 0x802D3D8C, kSEnter0 = 0x802D3D94,
              kSAnim0 = 0x802D3E08, kSPhys0 = 0x802D3E2C, kSColl0 = 0x802D3ED0;

// Direct callees, the unit's own functions included: kMSpawned lists kMEnter0 here, where the rows
// of the first test list the three stubs reached through it. Functions that call nothing have no
// entry.
const std::map<u32, std::vector<u32>> kCode = {
    {kMSpawned, {kMEnter0, kStart}},
    {kMForget, {kForget}},
    {kMAnim1, {kRunning, kMEnter2}},
    {kMColl1, {kAirLanding}},
    {kMEnter2, {kEffect, kEnter}},
    {kMAnim2, {kRunning, kEffect, kEnter, kTop}},
    {kMEnter0, {kAirborne, kEnter, kPose}},
    {kMAnim0, {kGrow}},
    {kMPhys0, {kFallStep, kEffect, kStop, kEnter}},
    {kMColl0, {kLanding}},
    {kSSpawned, {kSEnter0, kStart}},
    {kSForget, {kForget}},
    {kSLanded, {kStop, kSEnter1, kSound}},
    {kSEnter1, {kEffect, kEnter}},
    {kSAnim1, {kRunning, kSEnter2}},
    {kSEnter2, {kEnter, kRandi}},
    {kSAnim2, {kTop}},
    {kSEnter0, {kAirborne, kEnter, kPose}},
    {kSAnim0, {kGrow}},
    {kSPhys0, {kFallStep, kStop, kEffect, kEnter, kSound}},
    {kSColl0, {kLanding}},
};

struct MorrakSivvy : ::testing::Test {
  MorrakSivvy() {
    f.register_unit("vantor/it/kinds/itmorrak");
    f.register_unit("vantor/it/kinds/itsivvy");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_f32(kAttrs + 0x00, 0.25f);
    f.set_f32(kAttrs + 0x04, 3.0f);
    f.set_f32(kAttrs + 0x08, 1.5f);
    f.set_f32(kAttrs + 0x0C, 0.5f);
    // A bl is relative to its own address, so the word is built for the slot it goes into. The
    // slots run on from the function's first word and must end before the next function begins.
    for (const auto& [function, callees] : kCode)
      for (std::size_t i = 0; i < callees.size(); ++i)
        f.set_u32(function + 4 * u32(i), bl_word(function + 4 * u32(i), callees[i]));
    for (const u32 c : {kEnter, kSound, kForget, kStop, kPose, kAirborne, kStart, kGrow, kEffect}) f.stub(c);
    // 0x33 and 0x44 cannot be confused with a plain 0 or 1: kMColl0 hands on its 0x44, while
    // kMColl1 drops the 0x33 and returns 0.
    f.stub(kAirLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x33; });
    f.stub(kLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });
    // An ended animation and a finished fall take the functions down the path that enters the next
    // state.
    f.stub(kRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kFallStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
};

TEST_F(MorrakSivvy, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;  // the stubs reached, nested ports included
    // Wider than u32, so that -1 stays outside the values a function can return.
    i64 result;              // -1: none
  };
  const Row rows[] = {
      {kMSpawned, {kAirborne, kEnter, kPose, kStart}, -1},
      {kMEmpty, {}, -1},
      {kMForget, {kForget}, -1},
      {kMAnim1, {kRunning, kEffect, kEnter}, 0},
      {kMPhys1, {}, -1},
      {kMColl1, {kAirLanding}, 0},
      {kMEmpty2, {}, -1},
      {kMEnter2, {kEffect, kEnter}, -1},
      {kMAnim2, {kRunning, kEffect, kEnter, kTop}, 1},
      {kMPhys2, {}, -1},
      {kMColl2, {}, 0},
      {kMEnter0, {kAirborne, kEnter, kPose}, -1},
      {kMAnim0, {kGrow}, 0},
      {kMPhys0, {kFallStep, kEffect, kStop, kEnter}, -1},
      {kMColl0, {kLanding}, 0x44},
      {kSSpawned, {kAirborne, kEnter, kPose, kStart}, -1},
      {kSForget, {kForget}, -1},
      {kSLanded, {kStop, kEffect, kEnter, kSound}, -1},
      {kSEnter1, {kEffect, kEnter}, -1},
      {kSAnim1, {kRunning, kEnter, kRandi}, 0},
      {kSPhys1, {}, -1},
      {kSColl1, {}, 0},
      {kSEnter2, {kEnter, kRandi}, -1},
      {kSAnim2, {kTop}, 1},
      {kSPhys2, {}, -1},
      {kSColl2, {}, 0},
      {kSEnter0, {kAirborne, kEnter, kPose}, -1},
      {kSAnim0, {kGrow}, 0},
      {kSPhys0, {kFallStep, kStop, kEffect, kEnter, kSound}, -1},
      {kSColl0, {kLanding}, 0x44},
  };
  // The stubbed top is 100, so 150 makes both kMAnim2 and kSAnim2 return 1.
  f.set_f32(kItem + item::pos + 4, 150.0f);  // above the blast zone's top
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    // Item memory carries over from row to row, while the call log starts fresh.
    f.clear_calls();
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    // The stack pointer must be back where it began, nested calls included.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(MorrakSivvy, MorrakHopsOutOfItsFallAndRestartsItsFlight) {
  // The bit already set must survive: the function adds 0x40, which gives 0x41.
  f.set_u8(kItem + 0xDD1, 0x01);
  item_smoke::run(f, kMPhys0, kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), 1124u);
  EXPECT_EQ(f.calls()[1].arg(5), kRoot);
  // The expected value is the single 1.1 widened, which differs from the double 1.1.
  EXPECT_EQ(f.calls()[1].farg(1), f64(1.1f));
  // The hop's speed is attribute 0x04, 3.0; the restart in kMAnim2 below writes attribute 0x08,
  // 1.5, over it.
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(3.0f));
  EXPECT_EQ(f.calls()[3].arg(4), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0x41);
  f.clear_calls();
  f.set_f32(kItem + item::pos + 4, 100.0f);  // exactly at the top: stays
  EXPECT_EQ(item_smoke::run(f, kMAnim2, kGObj), 0u);
  EXPECT_EQ(f.calls()[1].arg(3), 1123u);
  EXPECT_EQ(f.calls()[2].arg(4), 2u);
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(1.5f));
  EXPECT_EQ(word(kItem + item::hit_pause_exit_cb), 0x8005BAC4u);
  EXPECT_EQ(f.calls_to(kAirLanding).size(), 0u);
}

TEST_F(MorrakSivvy, SivvyStopsWithEffectAndSoundThenLeavesToADrawnSide) {
  item_smoke::run(f, kSLanded, kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), 1131u);
  EXPECT_EQ(f.calls()[1].farg(1), f64(2.8f));
  EXPECT_EQ(f.calls()[2].arg(4), 1u);
  const testing::StubCall& sound = f.calls()[3];
  // The sound service gets the item, not the object that was passed to kSLanded.
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10025u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  item_smoke::run(f, kSEnter2, kGObj);
  EXPECT_EQ(word(kItem + item::vel), std::bit_cast<u32>(-3.0f));  // a draw of 0 flips the side
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(1.5f));
  // A physics step adds attribute 0x0C, 0.5, to the vertical speed, so 1.0 becomes 1.5.
  f.set_f32(kItem + item::vel + 4, 1.0f);
  item_smoke::run(f, kSPhys2, kGObj);
  EXPECT_EQ(word(kItem + item::vel + 4), std::bit_cast<u32>(1.5f));
}

TEST_F(MorrakSivvy, ReleaseLandingStepsNameTheirLandingCallbacks) {
  // The log is not cleared between these runs, so landings holds Morrak's call first and Sivvy's
  // second.
  item_smoke::run(f, kMColl0, kGObj);
  item_smoke::run(f, kSColl0, kGObj);
  item_smoke::run(f, kMColl1, kGObj);
  const auto landings = f.calls_to(kLanding);
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(landings[0].arg(4), kMEmpty);
  // Sivvy's landing leads on to kSLanded, while both of Morrak's callbacks call nothing.
  EXPECT_EQ(landings[1].arg(4), kSLanded);
  EXPECT_EQ(f.calls_to(kAirLanding)[0].arg(4), kMEmpty2);
  // The stub is reached while the caller's 8-byte frame is still open.
  EXPECT_EQ(landings[0].sp, testing::kStackTop - 8);
}

}  // namespace
}  // namespace item_morrak_sivvy_states_smoke_test
}  // namespace korv::game::item_morrak_sivvy_states_smoke_test
