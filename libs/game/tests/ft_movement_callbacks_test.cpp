// The small per-state callbacks of the movement, landing, entry and respawn
// states, one row per callback: the calls it makes (target, r3 the GObj or
// the record, the further arguments, the site), the callbacks that do
// nothing, and the animation callbacks that end their state only when the
// animation has no frames left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The answer of kFramesLeft in r3 decides whether an animation callback ends its state. kWait is
// the next state of three rows in kAnimEnds.
constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC;
// Code addresses that three of the collision callbacks pass on in r4 and r5, in this order. The
// test compares them as plain numbers.
constexpr u32 kAcceptFloor = 0x80096CC8, kLand = 0x80082B1C;
// Markers for Call::r3, not register values: the test translates them before comparing. They must
// differ from each other and from 0, which stands for the GObj.
constexpr u32 kFighterArg = 1;  // r3 = the record instead of the GObj
constexpr u32 kItemArg = 2;     // r3 = the word at +0x2340
// Planted at +0x2340 of the record, so a call that receives it in r3 shows that the callback
// loaded that word and did not pass the record or the GObj.
constexpr u32 kCapturingItem = 0x80AB0000;

// One expected call. A row that gives just a target still has its r3 checked, against the GObj.
struct Call {
  u32 target;
  u32 r3 = 0;  // 0: the GObj
  // Entry k is compared with register r(4 + k). Registers beyond the list are not compared, so an
  // empty list says nothing about r4.
  std::vector<u32> more = {};  // r4, r5, ...
};

struct Callback {
  const char* name;
  const char* unit;
  u32 function;
  // The order matters: entry i must be the i-th call made, and it must return to the i-th planted
  // site.
  std::vector<Call> calls;  // empty: returns at once
};

const char* const kCo = "vantor/ft/kinds/ftCommon/";

// Turns a short unit name into a full one: ftCo_Wait becomes vantor/ft/kinds/ftCommon/ftCo_Wait.
std::string co(const char* s) { return std::string(kCo) + s; }

// Units are short names here and get their prefix from co() in the test. Some rows call the
// callback of another row, as LandingAirPhys calls 0x800D5F18, which is LandingPhys; the inner
// function has its own row.
const Callback kOneCallCallbacks[] = {
    {"WaitPhys", "ftCo_Wait", 0x8008A644, {{0x80084F3C}, {0x8007AEE0}}},
    {"WaitColl", "ftCo_Wait", 0x8008A678, {{0x80084280}}},
    {"WalkAnim", "ftCo_Walk", 0x800C95F4, {{0x800DFDDC}}},
    {"WalkPhys", "ftCo_Walk", 0x800C9768, {{0x800E0060}}},
    {"WalkColl", "ftCo_Walk", 0x800C9788, {{0x80084280}}},
    {"TurnPhys", "ftCo_Turn", 0x800C9BEC, {{0x80084F3C}}},
    {"TurnColl", "ftCo_Turn", 0x800C9C0C, {{0x80083F88}}},
    {"SquatWaitPhys", "ftCo_SquatWait", 0x800D6584, {{0x80084F3C}, {0x8007AEE0}}},
    {"SquatWaitColl", "ftCo_SquatWait", 0x800D65B8, {{0x80083F88}}},
    {"AppealSPhys", "ftCo_AppealS", 0x800DEE44, {{0x80084FA8}}},
    {"AppealSColl", "ftCo_AppealS", 0x800DEE64, {{0x80084104}}},
    {"OttottoPhys", "ftCo_Ottotto", 0x8009A5F4, {}},
    {"OttottoWaitAnim", "ftCo_Ottotto", 0x8009A728, {}},
    {"OttottoWaitPhys", "ftCo_Ottotto", 0x8009A74C, {}},
    {"RunColl", "ftCo_Run", 0x800CAA2C, {{0x800844EC}}},
    {"RunDirectAnim", "ftCo_RunDirect", 0x800CAA4C, {{0x800CA77C}}},
    {"RunDirectPhys", "ftCo_RunDirect", 0x800CAB84, {{0x800CA95C}}},
    {"RunDirectColl", "ftCo_RunDirect", 0x800CABA4, {{0x800CAA2C}}},
    {"KneeBendPhys", "ftCo_KneeBend", 0x800CB6AC, {{0x80084F3C}}},
    {"KneeBendColl", "ftCo_KneeBend", 0x800CB6CC, {{0x80083F88}}},
    {"JumpAerialPhys", "ftCo_JumpAerial", 0x800CC634, {{0x80084DB0}}},
    {"JumpAerialPhysCb", "ftCo_JumpAerial", 0x800CC6C8, {{0x8007D268, kFighterArg}, {0x800851D0}}},
    {"JumpAerialColl", "ftCo_JumpAerial", 0x800CC700, {{0x800835B0, 0, {kAcceptFloor, kLand}}}},
    {"MissFootIASA", "ftCo_MissFoot", 0x8009F43C, {}},
    {"MissFootPhys", "ftCo_MissFoot", 0x8009F440, {{0x80084DB0}}},
    {"MissFootColl", "ftCo_MissFoot", 0x8009F460, {{0x80082F28}}},
    {"StopCeilIASA", "ftCo_StopCeil", 0x8009F0B8, {}},
    {"StopCeilPhys", "ftCo_StopCeil", 0x8009F0BC, {}},
    {"StopCeilColl", "ftCo_StopCeil", 0x8009F0C0, {{0x80083464, 0, {kAcceptFloor, kLand}}}},
    {"FallPhys", "ftCo_Fall", 0x800CCD58, {{0x80084DB0}}},
    {"FallColl", "ftCo_Fall", 0x800CCD78, {{0x800831CC, 0, {kAcceptFloor, kLand}}}},
    {"LandingPhys", "ftCo_Landing", 0x800D5F18, {{0x80084F3C}}},
    {"LandingColl", "ftCo_Landing", 0x800D5F38, {{0x80084280}}},
    {"LandingAirAnim", "ftCo_LandingAir", 0x8008D78C, {{0x800D5D3C}}},
    {"LandingAirIASA", "ftCo_LandingAir", 0x8008D7AC, {}},
    {"LandingAirPhys", "ftCo_LandingAir", 0x8008D7B0, {{0x800D5F18}}},
    {"LandingAirColl", "ftCo_LandingAir", 0x8008D7D0, {{0x800D5F38}}},
    {"PassPhys", "ftCo_Pass", 0x8009A388, {{0x80084DB0}}},
    {"PassColl", "ftCo_Pass", 0x8009A3A8, {{0x80082F28}}},
    {"JumpAerialF1IASA", "ftCo_JumpAerialF1", 0x800D7614, {{0x800CC4F8}}},
    {"JumpAerialF1Coll", "ftCo_JumpAerialF1", 0x800D767C, {{0x80082F28}}},
    {"StopWallIASA", "ftCo_StopWall", 0x8009EF40, {}},
    {"StopWallPhys", "ftCo_StopWall", 0x8009EF44, {}},
    {"StopWallColl", "ftCo_StopWall", 0x8009EF48, {{0x800843FC}}},
};

// These units live outside the ftCommon directory, so their names are written in full and the test
// leaves them as they are.
const Callback kOtherUnitCallbacks[] = {
    {"EntryIASA", "vantor/ft/ft_0C31", 0x800C63B4, {}},
    {"EntryPhys", "vantor/ft/ft_0C31", 0x800C63B8, {}},
    {"EntryColl", "vantor/ft/ft_0C31", 0x800C6404, {}},
    {"EntryStartIASA", "vantor/ft/ft_0C31", 0x800C673C, {}},
    {"EntryEndIASA", "vantor/ft/ft_0C31", 0x800C6D34, {}},
    {"EntryLands", "vantor/ft/ft_0C31", 0x800C63BC, {{0x8007D7FC, kFighterArg}}},
    {"EntryLosesFloor", "vantor/ft/ft_0C31", 0x800C63E0, {{0x8007D5D4, kFighterArg}}},
    {"Velocity7158", "vantor/ft/ftCo_800C70D0", 0x800C7158, {{0x8008521C}}},
    {"Velocity737C", "vantor/ft/ftCo_800C7220", 0x800C737C, {{0x8008521C}}},
    {"Velocity7414", "vantor/ft/ftCo_800C739C", 0x800C7414, {{0x8008521C}}},
    {"Velocity74AC", "vantor/ft/ftCo_800C7434", 0x800C74AC, {{0x8008521C}}},
    {"Velocity7200", "vantor/ft/ftCo_800C7178", 0x800C7200, {{0x8008521C}}},
    {"Release74CC", "vantor/ft/ftCo_800C7434", 0x800C74CC, {{0x802EADD8, kItemArg}}},
    {"Release7568", "vantor/ft/ftCo_800C7434", 0x800C7568, {{0x802EADD8, kItemArg}}},
};

class Callbacks : public ft_state_test::FighterStateFixture, public ::testing::WithParamInterface<Callback> {};

// Runs one callback and compares the whole call log with its row: the count first, then target,
// arguments and return address of each call.
TEST_P(Callbacks, MakeTheirCallsAndNoOthers) {
  const Callback& c = GetParam();
  // rfind with position 0 can match only at the start, so this asks whether the name already
  // begins with vantor/.
  const std::string unit = std::string(c.unit).rfind("vantor/", 0) == 0 ? c.unit : co(c.unit);
  f.register_unit(unit);
  std::vector<u32> targets;
  for (const Call& call : c.calls) targets.push_back(call.target);
  plant(c.function, targets);
  f.set_u32(kFighter + 0x2340, kCapturingItem);
  // Filler for r4 and r5, so the expected kAcceptFloor and kLand can only show up there if the
  // callback loads them itself.
  f.cpu().regs.gpr[4] = 0x44444444;
  f.cpu().regs.gpr[5] = 0x55555555;
  run(c.function);
  // An equal count rules out additional calls, and it has to be fatal because the loop indexes the
  // log by the row's entries.
  ASSERT_EQ(f.calls().size(), c.calls.size());
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    SCOPED_TRACE(i);
    const testing::StubCall& got = f.calls()[i];
    const Call& want = c.calls[i];
    EXPECT_EQ(got.target, want.target);
    EXPECT_EQ(got.arg(3), want.r3 == kFighterArg ? kFighter : want.r3 == kItemArg ? kCapturingItem : kGObj);
    for (std::size_t k = 0; k < want.more.size(); ++k) {
      EXPECT_EQ(got.arg(u32(4 + k)), want.more[k]);
    }
    // The return address tells which call instruction was used, so two calls in swapped places
    // fail even if their targets were read correctly.
    EXPECT_EQ(got.lr, site(c.function, u32(i)));
  }
  // For a callback that does nothing, an empty call log is not enough: it must not write to the
  // fighter record either.
  if (c.calls.empty()) {
    EXPECT_TRUE(fighter_stores().empty());
  }
}

// The test framework needs names that are unique within a suite instance and made of letters,
// digits and underscores; the row names keep to that.
auto name_of = [](const ::testing::TestParamInfo<Callback>& i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(Common, Callbacks, ::testing::ValuesIn(kOneCallCallbacks), name_of);
INSTANTIATE_TEST_SUITE_P(Others, Callbacks, ::testing::ValuesIn(kOtherUnitCallbacks), name_of);

// An animation callback and the function it calls with the GObj once the animation is over.
struct AnimEnd {
  const char* name;
  const char* unit;
  u32 function;
  u32 next;
};

const AnimEnd kAnimEnds[] = {
    {"AppealS", "ftCo_AppealS", 0x800DECF4, kWait},     {"Ottotto", "ftCo_Ottotto", 0x8009A468, 0x8009A6B8},
    {"JumpAerial", "ftCo_JumpAerial", 0x800CC388, 0x800CCDA8}, {"MissFoot", "ftCo_MissFoot", 0x8009F400, 0x80090780},
    {"Landing", "ftCo_Landing", 0x800D5D3C, kWait},     {"Pass", "ftCo_Pass", 0x8009A2A8, 0x800CC730},
    {"StopWall", "ftCo_StopWall", 0x8009EF04, kWait},
};

class AnimEnds : public ft_state_test::FighterStateFixture, public ::testing::WithParamInterface<AnimEnd> {};

// Runs the same callback three times against a changing frame answer; just the last run, with 0,
// may go on to the next state.
TEST_P(AnimEnds, EnterTheNextStateOnlyWithNoFramesLeft) {
  const AnimEnd& a = GetParam();
  f.register_unit(co(a.unit));
  u32 left = 1;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  stand_in(a.next);
  plant(a.function, {kFramesLeft, a.next});
  // 0x100 has a zero low byte, so a test of that byte alone would end the state too early. The
  // value counts as frames left as long as the full word is nonzero.
  for (const u32 frames : {1u, 0x100u, 0u}) {
    SCOPED_TRACE(frames);
    left = frames;
    // The log grows over the three runs, so each run is checked from the length it had before.
    const std::size_t before = f.calls().size();
    run(a.function);
    // One call while frames remain, the query itself; two when none do, the query and then the
    // next state.
    ASSERT_EQ(f.calls().size(), before + (frames ? 1 : 2));
    EXPECT_EQ(f.calls()[before].target, kFramesLeft);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].lr, site(a.function, 0));
    if (!frames) {
      EXPECT_EQ(f.calls().back().target, a.next);
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      EXPECT_EQ(f.calls().back().lr, site(a.function, 1));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, AnimEnds, ::testing::ValuesIn(kAnimEnds),
                         [](const ::testing::TestParamInfo<AnimEnd>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace korv::game::ft_movement_test
