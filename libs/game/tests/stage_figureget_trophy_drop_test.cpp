// The figure-get stage's trophy drop on the port fixture: the on-init's
// choice of three trophies in every slot rotation and its fallback pick, the
// drop's width, side and height with their draws and call sites, the drop
// phase's signed tests, the catch callback's every refusal, the loss count
// and the settled test with signed sums, and the outcome bits in their order.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_figureget_trophy_drop_test {
namespace stage_figureget_trophy_drop_test {
namespace {

// The records sit far enough apart that fields set at small offsets do not overlap. kGObj reaches
// kGround through its word at +0x2C, and kItem reaches kItemRecord the same way.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kItem = 0x80650000,
              kItemRecord = 0x80651000, kCollData = 0x80660000, kLinks = 0x80670000, kFighters = 0x80680000;
// kParamGlobal is a cell holding the address of the parameter block, so the code under test goes
// through one more load to reach a parameter. kResults is the word that takes the outcome bits.
constexpr u32 kParamGlobal = 0x804D6AC0, kResults = 0x8049E74C;
constexpr u32 kTemplate = 0x803B8470, kPLinkHead = 0x804D782C, kFirstPickArg = 0x804DBB40,
              kFallbackPickArg = 0x804DBB44;

// Callees.
constexpr u32 kMemzero = 0x8000C160, kListStep = 0x800115F4, kJointCb = 0x800580C8, kCollOf = 0x80086984,
              kWon = 0x8017E280, kStageTrophy = 0x801C5840, kAnim = 0x801C8138, kCamTop = 0x80224A80,
              kItemValue = 0x802F2014, kItemTrophy = 0x802F2020, kSettle = 0x802F202C, kMakeItem = 0x802F2094,
              kPick = 0x80305058, kDisplayInit = 0x8031C2CC, kDisplayOther = 0x8031C354, kDisplayShow = 0x8031C454,
              kRandi = 0x80380580;

// Functions of the unit.
constexpr u32 kDropInit = 0x802196F0, kDropProc = 0x80219898, kCatch = 0x80219B10, kLost = 0x80219C34,
              kSettled = 0x80219C50;

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  // The function's first word is skipped, so call n, counted from zero, sits at +4 + 4n and
  // returns to +8 + 4n, which is what site(n) gives. The order of the targets therefore fixes the
  // site numbers the tests expect.
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // A bl holds the distance from its own address in 26 bits with the low two clear, and the mask
    // lets a backward distance wrap. The first call of kDropInit, at 0x802196F4 to 0x801C8138, has
    // distance 0xFFFAEA44 and becomes 0x4BFAEA45.
    f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
// The offset from the function of the return address of the n-th planted call.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_of(u32 w) { return std::bit_cast<f32>(w); }

// Each test gets a fresh guest state with three drops to make, no fighters and an item that passes
// the catch's type tests. The unit's own functions run for real; the functions they call outside
// it are stubs that record their arguments.
struct FigureGetTrophyDrop : ::testing::Test {
  testing::PortFixture f;
  // Both are queues taken from the front, one value per call, so their order must match the order
  // in which the code under test asks. An empty queue gives 0.
  std::vector<u32> draws, picks;
  // A nonzero other_result makes the display stub store other_word through the pointer it was
  // passed. With 0 nothing is stored, and the on-init must fall back to another pick.
  u32 other_result = 0, other_word = 0;
  u32 made_item = kItem;
  std::vector<f32> dropped_at;

  FigureGetTrophyDrop() {
    f.register_unit("vantor/gr/grfigureget");
    // These stubs only record the call. kSettled is left out because it belongs to the unit, so
    // the drop process reaches the ported function and its real sum.
    for (const u32 s : {kMemzero, kListStep, kJointCb, kWon, kAnim, kItemValue, kSettle, kDisplayInit, kDisplayShow})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // An exhausted queue gives 0, which differs from the stage's trophy 0xC0DE, so the fallback
    // loop ends even if a test queues too few picks.
    f.stub(kPick, [this](rt::Cpu& c) {
      c.regs.gpr[3] = picks.empty() ? 0 : picks.front();
      if (!picks.empty()) picks.erase(picks.begin());
    });
    f.stub(kStageTrophy, [](rt::Cpu& c) { c.regs.gpr[3] = 0x0000C0DE; });
    f.stub(kDisplayOther, [this](rt::Cpu& c) {
      if (other_result != 0) rt::write32(c, c.regs.gpr[4], other_word);
      c.regs.gpr[3] = other_result;
    });
    // The result lies 0x100 past the argument, so a fighter's collision data can be found from its
    // object's address when the fighter pass is checked.
    f.stub(kCollOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
    // Both halves of the paired register are set, as a single-precision result would be. With the
    // height offset of 50.5 the drop's y becomes 100.25 + 50.5 = 150.75.
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.25, 100.25}; });
    f.stub(kItemTrophy, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00BEEF01; });
    // The position lives in the caller's stack frame, so its three floats are copied out while the
    // call is running; after the return that memory may hold something else.
    f.stub(kMakeItem, [this](rt::Cpu& c) {
      dropped_at.clear();
      for (u32 i = 0; i < 3; ++i) dropped_at.push_back(single_of(rt::read32(c, c.regs.gpr[4] + 4 * i)));
      c.regs.gpr[3] = made_item;
    });
    // The second kPick, site 6, is the fallback. kDisplayShow has one site though it runs three
    // times, since it is called from a loop. The two kRandi calls are sites 2 and 8.
    plant_calls(f, kDropInit,
                {kAnim, kDisplayInit, kRandi, kPick, kStageTrophy, kDisplayOther, kPick, kDisplayShow, kRandi,
                 kMemzero, kMemzero, kMemzero, kJointCb});
    // The three kRandi sites are 1 for the width, 2 for the side and 6 for the countdown's extra,
    // which is how the tests tell a skipped width draw from a skipped side draw.
    plant_calls(f, kDropProc,
                {kCollOf, kRandi, kRandi, kCamTop, kMakeItem, kItemValue, kRandi, kSettled, kWon, kListStep});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x00000081);
    f.set_u32(kPLinkHead, kLinks);
    f.set_u32(kLinks + 0x20, 0);  // no fighters unless a test adds them
    f.set_u32(kParamGlobal, kParams);
    // The countdown is reloaded with the word at +0x00 plus a draw below the word at +0x04, here
    // 10 to 14. The word at +0x08 is the number of drops.
    f.set_u32(kParams + 0x00, 10);
    f.set_u32(kParams + 0x04, 5);
    f.set_u32(kParams + 0x08, 3);
    // The two floats at +0x0C and +0x10 bound the drop's x, and the one at +0x14 is added to the
    // camera's top to give its y.
    f.set_f32(kParams + 0x0C, -30.0f);
    f.set_f32(kParams + 0x10, 30.0f);
    f.set_f32(kParams + 0x14, 50.5f);
    f.set_f32(kFirstPickArg, 0.3125f);
    f.set_f32(kFallbackPickArg, -7.5f);
    // The drop overwrites x and y in its own copy of this vector; z passes through, so -3.75 must
    // reach the item. The odd values of x and y would show up if they were left in place.
    f.set_f32(kTemplate, 1.0f);
    f.set_f32(kTemplate + 4, 2.0f);
    f.set_f32(kTemplate + 8, -3.75f);
    f.set_u32(kItem + 0x2C, kItemRecord);
    // The catch accepts an item by two fields together: the halfword 6 at the start of the object
    // and the kind 159 in its record.
    f.set_u16(kItem, 6);
    f.set_u32(kItemRecord + 0x10, 159);
  }
  // Arguments go into r3 onward as in the PowerPC calling convention. The returned log holds the
  // guest stores made during the call, which lets a test check their order and not just the final
  // memory.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Here n is the register number, not the argument's position: 3 is the first argument.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> call_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Builds the collision data with the owner at +0x00, x at +0x04 and the contact byte at +0x34,
  // then calls the catch. The second argument is filler.
  mem::WriteLog touch(u32 owner, u8 contact, f32 x) {
    f.set_u32(kCollData, owner);
    f.set_f32(kCollData + 4, x);
    f.set_u8(kCollData + 0x34, contact);
    return call(kCatch, {kGround, 0x11111111, kCollData});
  }
  // State of a drop phase at the first drop, the countdown run out.
  void ready_to_drop() {
    // A zero countdown with zero drops made is what lets the next process call drop. The trophies
    // in the slots are distinct, so a wrong slot would be noticed.
    f.set_u32(kGround + 0xC4, 0);
    f.set_u32(kGround + 0xC8, 0);
    f.set_u32(kGround + 0xD4, 0x80000011);
    f.set_u32(kGround + 0xD8, 0x80000022);
    f.set_u32(kGround + 0xDC, 0x80000033);
  }
};

// The random pick k fills slot k, the stage's trophy the next slot and the
// third trophy the one after, wrapping at three.
TEST_F(FigureGetTrophyDrop, OnInitFillsTheSlotsFromTheRandomPick) {
  struct Case {
    u32 k;
    u32 slots[3];
  };
  constexpr u32 kPicked = 0x80000A01, kOther = 0x80000B02, kStage = 0x0000C0DE;
  // For k = 2 the picked trophy takes slot 2, the stage's trophy wraps to slot (2 + 1) % 3 = 0 and
  // the third goes to (2 + 2) % 3 = 1.
  const Case cases[] = {
      {0, {kPicked, kStage, kOther}},
      {1, {kOther, kPicked, kStage}},
      {2, {kStage, kOther, kPicked}},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 3; ++i) f.set_u32(kGround + 0xD4 + 4 * i, 0xEEEEEEEE);
    // The first draw is the slot, the second the countdown's extra.
    draws = {c.k, 4};
    picks = {kPicked};
    other_result = 1;
    other_word = kOther;
    f.clear_calls();
    call(kDropInit, {kGObj});
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(kGround + 0xD4 + 4 * i), c.slots[i]) << c.k << " slot " << i;
    // The third pick is asked about the stage's trophy, through the frame word.
    const auto other = f.calls_to(kDisplayOther);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].arg(3), kStage);
    EXPECT_EQ(other[0].arg(4), other[0].sp + 0x14);
    EXPECT_EQ(other[0].arg(5), 1u);
    EXPECT_EQ(other[0].arg(6), 2u);
    // No fallback pick when the display found one.
    ASSERT_EQ(f.calls_to(kPick).size(), 1u) << c.k;
    // The trophies are shown in slot order, not in the order they were chosen, so the rotation is
    // visible here too.
    EXPECT_EQ(args_of(kDisplayShow, 3), (std::vector<u32>{c.slots[0], c.slots[1], c.slots[2]})) << c.k;
  }
}

TEST_F(FigureGetTrophyDrop, OnInitCallsInOrderWithTheGuestsArguments) {
  draws = {2, 3};
  picks = {0x101};
  // A result other than 1 checks that any nonzero value counts as a trophy found, with no fallback
  // pick.
  other_result = 7;
  other_word = 0x202;
  // Nonzero fill makes the clearing of these words visible; guest memory that was already zero
  // would hide a missing store.
  f.set_u32(kGround + 0x08, 0xAAAAAAAA);
  f.set_u32(kGround + 0x0C, 0xAAAAAAAA);
  for (const u32 o : {0xC4u, 0xC8u, 0xCCu, 0xD0u}) f.set_u32(kGround + o, 0x5A5A5A5A);
  call(kDropInit, {kGObj});
  EXPECT_EQ(call_order(), (std::vector<u32>{kAnim, kDisplayInit, kRandi, kPick, kStageTrophy, kDisplayOther,
                                            kDisplayShow, kDisplayShow, kDisplayShow, kRandi, kMemzero, kMemzero,
                                            kMemzero, kJointCb}));
  const auto anim = f.calls_to(kAnim).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x81u);
  EXPECT_EQ(anim.arg(5), 0u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  const auto pick = f.calls_to(kPick).at(0);
  EXPECT_EQ(pick.arg(3), 0u);
  EXPECT_EQ(pick.arg(4), 99u);
  EXPECT_EQ(pick.arg(5), 0u);
  EXPECT_EQ(pick.farg(1), 0.3125);
  // The first bound is the number of slots, the second the parameter at +0x04. With draws 2 and 3
  // the countdown becomes 10 + 3 = 13.
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3, 5}));
  EXPECT_EQ(word(kGround + 0xC4), 13u);
  for (const u32 o : {0xC8u, 0xCCu, 0xD0u}) EXPECT_EQ(word(kGround + o), 0u) << o;
  // Three arrays of three words are cleared: the caught ids at 0xE0, the caught items at 0xEC and
  // the dropped items at 0xF8.
  EXPECT_EQ(args_of(kMemzero, 3), (std::vector<u32>{kGround + 0xE0, kGround + 0xEC, kGround + 0xF8}));
  EXPECT_EQ(args_of(kMemzero, 4), (std::vector<u32>{12, 12, 12}));
  const auto cb = f.calls_to(kJointCb).at(0);
  EXPECT_EQ(cb.arg(3), 0u);
  EXPECT_EQ(cb.arg(4), kGround);
  EXPECT_EQ(cb.arg(5), kCatch);
  EXPECT_EQ(testing::return_offsets(f, kDropInit, kRandi), (std::vector<u32>{site(2), site(8)}));
  EXPECT_EQ(testing::return_offsets(f, kDropInit, kPick), (std::vector<u32>{site(3)}));
  EXPECT_EQ(testing::return_offsets(f, kDropInit, kMemzero), (std::vector<u32>{site(9), site(10), site(11)}));
}

// With no third trophy from the display, the fallback pick is drawn until
// it differs from the stage's trophy.
TEST_F(FigureGetTrophyDrop, OnInitFallbackPickRepeatsUntilItDiffers) {
  draws = {0, 0};
  // The first value is the random pick. The next two equal the stage's trophy and are refused, so
  // the loop takes 0x0C on its third try, four picks in all.
  picks = {0x0A, 0x0000C0DE, 0x0000C0DE, 0x0C};
  other_result = 0;
  call(kDropInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xD4), 0x0Au);
  EXPECT_EQ(word(kGround + 0xD8), 0x0000C0DEu);
  EXPECT_EQ(word(kGround + 0xDC), 0x0Cu);
  const auto pick = f.calls_to(kPick);
  ASSERT_EQ(pick.size(), 4u);
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(pick[i].arg(3), 2u) << i;
    EXPECT_EQ(pick[i].arg(4), 99u) << i;
    EXPECT_EQ(pick[i].arg(5), 1u) << i;
    EXPECT_EQ(pick[i].farg(1), -7.5) << i;
  }
  // The three repeats return to the same site, which shows one call inside a loop.
  EXPECT_EQ(testing::return_offsets(f, kDropInit, kPick), (std::vector<u32>{site(3), site(6), site(6), site(6)}));
}

TEST_F(FigureGetTrophyDrop, OnInitIntervalWithoutExtraDrawsNothing) {
  // A negative base is stored as it stands, and an extra bound of zero must skip the draw
  // altogether instead of asking for a number below 0.
  f.set_u32(kParams + 0x00, 0xFFFFFFF6);  // -10
  f.set_u32(kParams + 0x04, 0);
  draws = {1};
  picks = {5};
  other_result = 1;
  other_word = 6;
  call(kDropInit, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3}));
  EXPECT_EQ(word(kGround + 0xC4), 0xFFFFFFF6u);
}

// The drop's x from the width and two draws, then the y from the camera.
TEST_F(FigureGetTrophyDrop, DropPlacesTheTrophyFromTheWidthAndTheDraws) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 a, b;
    std::vector<u32> draws;   // width (when drawn), side, interval
    std::vector<u32> bounds;  // the TUL_Randi arguments
    std::vector<u32> sites;
    f32 x;
  };
  // The bound is half the absolute width less 20, truncated last: 60 / 2 - 20 = 10, and 45.9 / 2 -
  // 20 = 2.95 becomes 2. A draw of 7 gives x = 7 + 20 = 27, negated when the side draw is 0. A
  // bound of exactly 0 skips the width draw, while -5 does not. NaN converts to 0x80000000.
  const Case cases[] = {
      {"width 60, right", -30.0f, 30.0f, {7, 1, 0}, {10, 2, 5}, {site(1), site(2), site(6)}, 27.0f},
      {"reversed bounds, left", 30.0f, -30.0f, {7, 0, 0}, {10, 2, 5}, {site(1), site(2), site(6)}, -27.0f},
      {"fraction truncated", 0.0f, 45.9f, {1, 1, 0}, {2, 2, 5}, {site(1), site(2), site(6)}, 21.0f},
      {"half width below 20", 0.0f, 30.0f, {0, 1, 0}, {0xFFFFFFFB, 2, 5}, {site(1), site(2), site(6)}, 20.0f},
      {"no width: no draw", 0.0f, 40.0f, {1, 0}, {2, 5}, {site(2), site(6)}, 20.0f},
      {"no width, left", -40.0f, 0.0f, {0, 0}, {2, 5}, {site(2), site(6)}, -20.0f},
      {"negative draw", -30.0f, 30.0f, {0xFFFFFFFE, 1, 0}, {10, 2, 5}, {site(1), site(2), site(6)}, 18.0f},
      {"NaN width", nan, 30.0f, {3, 1, 0}, {0x80000000, 2, 5}, {site(1), site(2), site(6)}, 23.0f},
      // The draw is made a single before the add: 2^25 + 2 rounds to 2^25
      // first (an exact add would round 2^25 + 22 up to 2^25 + 24).
      {"a draw beyond single precision", -30.0f, 30.0f, {33554434, 1, 0}, {10, 2, 5}, {site(1), site(2), site(6)},
       33554452.0f},
  };
  for (const Case& c : cases) {
    // The state is set again for each row because a drop reloads the countdown and raises the
    // count, and the next call would then only count down.
    ready_to_drop();
    f.set_f32(kParams + 0x0C, c.a);
    f.set_f32(kParams + 0x10, c.b);
    draws = c.draws;
    f.clear_calls();
    call(kDropProc, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.bounds) << c.what;
    EXPECT_EQ(testing::return_offsets(f, kDropProc, kRandi), c.sites) << c.what;
    ASSERT_EQ(dropped_at.size(), 3u) << c.what;
    EXPECT_EQ(dropped_at[0], c.x) << c.what;
    EXPECT_EQ(dropped_at[1], 150.75f) << c.what;
    EXPECT_EQ(dropped_at[2], -3.75f) << c.what;
  }
}

TEST_F(FigureGetTrophyDrop, DropHandsTheItemTheSlotsTrophyAndReloadsTheCountdown) {
  // k is the ordinal after the drop. For k = 1 the trophy comes from slot 0 at 0xD4, the item
  // maker is told 1, and the item is kept at 0xF4 + 4 = 0xF8.
  for (u32 k = 1; k <= 3; ++k) {
    f.set_u32(kGround + 0xC4, 0);
    f.set_u32(kGround + 0xC8, k - 1);
    for (u32 i = 0; i < 3; ++i) f.set_u32(kGround + 0xD4 + 4 * i, 0x80000100 + i);
    f.set_u32(kGround + 0xF4 + 4 * k, 0xEEEEEEEE);
    made_item = kItem + k;
    // The draws are the width, the side and the extra, so the reloaded countdown is 10 + 3 = 13.
    draws = {0, 1, 3};
    f.clear_calls();
    call(kDropProc, {kGObj});
    EXPECT_EQ(call_order(), (std::vector<u32>{kRandi, kRandi, kCamTop, kMakeItem, kItemValue, kRandi, kListStep}))
        << k;
    const auto make = f.calls_to(kMakeItem).at(0);
    EXPECT_EQ(make.arg(3), kGObj) << k;
    EXPECT_EQ(make.arg(4), make.sp + 0x14) << k;
    EXPECT_EQ(make.arg(5), 0x80000100 + (k - 1)) << k;
    EXPECT_EQ(make.arg(6), k) << k;
    EXPECT_EQ(word(kGround + 0xF4 + 4 * k), kItem + k) << k;
    const auto value = f.calls_to(kItemValue).at(0);
    EXPECT_EQ(value.arg(3), kItem + k) << k;
    EXPECT_EQ(value.arg(4), 0u) << k;
    EXPECT_EQ(word(kGround + 0xC8), k) << k;
    EXPECT_EQ(word(kGround + 0xC4), 13u) << k;
  }
  // The template is copied, not changed.
  EXPECT_EQ(word(kTemplate), bits(1.0f));
  EXPECT_EQ(word(kTemplate + 4), bits(2.0f));
}

// The drop ordinal is read again after the item is made: a callee that
// moves it moves the slot the item is kept in.
TEST_F(FigureGetTrophyDrop, DropReadsTheOrdinalAgainForTheItemSlot) {
  ready_to_drop();
  // The maker is told ordinal 1 before it runs, then moves the count to 2. The item must therefore
  // land at 0xF4 + 8 = 0xFC and leave 0xF8 as it was.
  f.stub(kMakeItem, [](rt::Cpu& c) {
    rt::write32(c, kGround + 0xC8, 2);
    c.regs.gpr[3] = kItem;
  });
  f.set_u32(kGround + 0xF8, 0xEEEEEEEE);
  f.set_u32(kGround + 0xFC, 0xEEEEEEEE);
  draws = {0, 1, 0};
  call(kDropProc, {kGObj});
  EXPECT_EQ(f.calls_to(kMakeItem).at(0).arg(6), 1u);
  EXPECT_EQ(word(kGround + 0xF8), 0xEEEEEEEEu);
  EXPECT_EQ(word(kGround + 0xFC), kItem);
}

// The catch keeps the owner and the count as they stand after the item is
// settled.
TEST_F(FigureGetTrophyDrop, CatchReadsTheOwnerAndCountAgainAfterSettling) {
  f.set_u32(kGround + 0xCC, 0);
  // The stub moves the count from 0 to 1 and changes the owner. The item and its id then go to the
  // second entries, 0xF0 and 0xE4, and the count ends at 2. The id is still that of the first
  // owner, since it was asked for before settling.
  f.stub(kSettle, [](rt::Cpu& c) {
    rt::write32(c, kGround + 0xCC, 1);
    rt::write32(c, kCollData, kItem + 0x4000);
  });
  touch(kItem, 0x28, 0.0f);
  EXPECT_EQ(word(kGround + 0xCC), 2u);
  EXPECT_EQ(word(kGround + 0xF0), kItem + 0x4000);
  EXPECT_EQ(word(kGround + 0xE4), 0x00BEEF01u);
  EXPECT_EQ(args_of(kItemTrophy, 3), (std::vector<u32>{kItem}));
}

// A failed drop still counts and keeps its null item, but the item is not
// touched through a null GObj.
TEST_F(FigureGetTrophyDrop, FailedDropCountsWithoutTouchingAnItem) {
  ready_to_drop();
  f.set_u32(kGround + 0xF8, 0xEEEEEEEE);
  // Without an item the slot takes the null, the count still rises and the countdown is still
  // reloaded, here 10 + 4 = 14.
  made_item = 0;
  draws = {0, 1, 4};
  call(kDropProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xF8), 0u);
  EXPECT_EQ(word(kGround + 0xC8), 1u);
  EXPECT_TRUE(f.calls_to(kItemValue).empty());
  EXPECT_EQ(word(kGround + 0xC4), 14u);
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
}

TEST_F(FigureGetTrophyDrop, DropPhaseTestsAreSigned) {
  struct Case {
    const char* what;
    u32 countdown, dropped, drops;
    bool drop;
    u32 countdown_after;
  };
  // Any nonzero countdown is lowered by one, even -1, so a drop needs exactly zero. The drops made
  // are compared with the number of drops as signed values: 0 is not below -1, but -1 is below 0.
  // An unsigned test would reverse both rows.
  const Case cases[] = {
      {"counting down", 5, 0, 3, false, 4},
      {"a negative countdown counts down too", 0xFFFFFFFF, 0, 3, false, 0xFFFFFFFE},
      {"countdown out: drop", 0, 2, 3, true, 10},
      {"all dropped", 0, 3, 3, false, 0},
      {"a negative number of drops", 0, 0, 0xFFFFFFFF, false, 0},
      {"a negative count of drops made", 0, 0xFFFFFFFF, 0, true, 10},
  };
  for (const Case& c : cases) {
    f.set_u32(kGround + 0xC4, c.countdown);
    f.set_u32(kGround + 0xC8, c.dropped);
    // With nothing caught there is no id to hand on, so kWon stays unused in each row.
    f.set_u32(kGround + 0xCC, 0);
    f.set_u32(kGround + 0xD0, 0);
    f.set_u32(kParams + 0x08, c.drops);
    // A zero extra bound leaves two draws, width and side, and makes the reloaded countdown
    // exactly 10.
    f.set_u32(kParams + 0x04, 0);
    draws = {0, 1};
    f.clear_calls();
    call(kDropProc, {kGObj});
    EXPECT_EQ(f.calls_to(kMakeItem).size(), c.drop ? 1u : 0u) << c.what;
    EXPECT_EQ(word(kGround + 0xC4), c.countdown_after) << c.what;
    EXPECT_EQ(f.calls_to(kListStep).size(), 1u) << c.what;
    EXPECT_TRUE(f.calls_to(kWon).empty()) << c.what;
  }
}

TEST_F(FigureGetTrophyDrop, FighterPassClearsEveryFightersWordFirst) {
  // Three fighters are linked through the word at +0x08, ending in null. The head is the word at
  // +0x20 of the block that kPLinkHead points to.
  f.set_u32(kLinks + 0x20, kFighters);
  f.set_u32(kFighters + 0x08, kFighters + 0x1000);
  f.set_u32(kFighters + 0x1008, kFighters + 0x2000);
  f.set_u32(kFighters + 0x2008, 0);
  // The kCollOf stub returns the fighter plus 0x100, so the word to be cleared lies 0x48 beyond
  // that.
  for (u32 n = 0; n < 3; ++n) f.set_u32(kFighters + 0x1000 * n + 0x100 + 0x48, 0x77777777);
  f.set_u32(kGround + 0xC8, 3);
  f.set_u32(kGround + 0xCC, 3);
  f.set_u32(kGround + 0xD0, 0);
  call(kDropProc, {kGObj});
  EXPECT_EQ(args_of(kCollOf, 3), (std::vector<u32>{kFighters, kFighters + 0x1000, kFighters + 0x2000}));
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(word(kFighters + 0x1000 * n + 0x148), 0u) << n;
  EXPECT_EQ(f.calls().at(0).target, kCollOf);
  EXPECT_EQ(f.calls().back().target, kListStep);
}

// Once all are settled: the caught ids, low 16 bits, every frame; the bits
// set into the word as it stands, 0x20 before 0x100.
TEST_F(FigureGetTrophyDrop, ResultHandsOnTheCaughtIdsAndRaisesTheBits) {
  struct Case {
    u32 caught, lost;
    std::vector<u32> stores;  // the flag word after each store
  };
  // Starting from 0x80000001, none caught adds 0x200, some but not all caught adds 0x100, and
  // three caught with none lost adds 0x20 and then 0x100 in separate stores. Caught 2 and lost 0
  // sum to less than 3, so nothing is stored.
  const Case cases[] = {
      {0, 3, {0x80000201}},
      {1, 2, {0x80000101}},
      {2, 1, {0x80000101}},
      {3, 0, {0x80000021, 0x80000121}},
      {0, 5, {0x80000201}},
      {2, 0, {}},
  };
  f.set_u32(kParams + 0x08, 3);
  for (const Case& c : cases) {
    f.set_u32(kResults, 0x80000001);
    f.set_u32(kGround + 0xC8, 3);
    f.set_u32(kGround + 0xCC, c.caught);
    f.set_u32(kGround + 0xD0, c.lost);
    // The high half must be dropped and the low half has its top bit set, so a sign-extended id
    // would show as 0xFFFF8010 instead of 0x8010.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kGround + 0xE0 + 4 * i, 0xABCD8010 + i);
    f.clear_calls();
    const auto log = call(kDropProc, {kGObj});
    std::vector<u32> stores;
    // The log text has an eight-digit address, a colon and a space, so the stored value starts at
    // character 10. Reading the log catches the order of two stores that the final word would
    // hide.
    for (const auto& text : testing::store_texts(log))
      if (text.rfind("8049E74C: ", 0) == 0) stores.push_back(u32(std::stoul(text.substr(10), nullptr, 16)));
    EXPECT_EQ(stores, c.stores) << c.caught << " " << c.lost;
    std::vector<u32> won;
    if (c.caught + c.lost >= 3)
      for (u32 i = 0; i < c.caught; ++i) won.push_back(0x8010 + i);
    EXPECT_EQ(args_of(kWon, 3), won) << c.caught << " " << c.lost;
    for (const auto& call : f.calls_to(kWon)) EXPECT_EQ(call.arg(4), 1u);
    EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
  }
}

// The caught count is read again on each pass: a controller that changes it
// changes the number of ids handed on.
TEST_F(FigureGetTrophyDrop, ResultRereadsTheCaughtCount) {
  f.set_u32(kGround + 0xC8, 3);
  f.set_u32(kGround + 0xCC, 3);
  f.set_u32(kGround + 0xD0, 0);
  // The stub lowers the count from 3 to 1 during the first pass, so the loop must stop there. A
  // count kept from before the loop would give three calls.
  f.stub(kWon, [](rt::Cpu& c) { rt::write32(c, kGround + 0xCC, 1); });
  call(kDropProc, {kGObj});
  EXPECT_EQ(f.calls_to(kWon).size(), 1u);
}

TEST_F(FigureGetTrophyDrop, CatchAcceptsOnlyATrophyItemOnAFloorNearTheMiddle) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // asked_id is apart from caught because the item's id is asked for before x is tested: a touch
  // too far from the middle is refused but has already made that call.
  struct Case {
    const char* what;
    u32 owner;
    u8 contact;
    u16 classifier;
    u32 kind;
    u32 caught_before;
    f32 x;
    bool caught;
    bool asked_id;
  };
  // The contact is the four-bit field (byte >> 3) & 15 and must be 5: 0x28 and 0xAF both give 5,
  // 0x68 gives 13 and 0xA7 gives 4. 0x0106 and 0x19F match 6 and 159 in their low bytes, so both
  // fields must be compared whole. The limits of 4.5 are inclusive, and NaN fails.
  const Case cases[] = {
      {"middle, other bits of the byte set", kItem, 0xAF, 6, 159, 0, 0.0f, true, true},
      {"exactly +4.5", kItem, 0x28, 6, 159, 0, 4.5f, true, true},
      {"exactly -4.5", kItem, 0x28, 6, 159, 0, -4.5f, true, true},
      {"just above 4.5", kItem, 0x28, 6, 159, 0, std::nextafter(4.5f, 5.0f), false, true},
      {"just below -4.5", kItem, 0x28, 6, 159, 0, std::nextafter(-4.5f, -5.0f), false, true},
      {"NaN x", kItem, 0x28, 6, 159, 0, nan, false, true},
      {"no owner", 0, 0x28, 6, 159, 0, 0.0f, false, false},
      {"contact 13", kItem, 0x68, 6, 159, 0, 0.0f, false, false},
      {"contact 4", kItem, 0xA7, 6, 159, 0, 0.0f, false, false},
      {"not an item", kItem, 0x28, 0x0106, 159, 0, 0.0f, false, false},
      {"another kind", kItem, 0x28, 6, 0x19F, 0, 0.0f, false, false},
      {"three caught already", kItem, 0x28, 6, 159, 3, 0.0f, false, false},
      {"two caught before", kItem, 0x28, 6, 159, 2, 0.0f, true, true},
  };
  for (const Case& c : cases) {
    f.set_u16(kItem, c.classifier);
    f.set_u32(kItemRecord + 0x10, c.kind);
    f.set_u32(kGround + 0xCC, c.caught_before);
    // The item slots hold other items, so the refusal of an item already caught cannot decide a
    // row by accident.
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kGround + 0xE0 + 4 * i, 0x99);
      f.set_u32(kGround + 0xEC + 4 * i, kItem + 0x40 + i);
    }
    f.clear_calls();
    const u32 before = word(kGround + 0xCC);
    touch(c.owner, c.contact, c.x);
    EXPECT_EQ(word(kGround + 0xCC), c.caught ? before + 1 : before) << c.what;
    EXPECT_EQ(f.calls_to(kItemTrophy).size(), c.asked_id ? 1u : 0u) << c.what;
    EXPECT_EQ(args_of(kSettle, 3), c.caught ? std::vector<u32>{kItem} : std::vector<u32>{}) << c.what;
    if (c.caught) {
      // The count before the catch is the index of the new entry in both arrays.
      EXPECT_EQ(word(kGround + 0xEC + 4 * before), kItem) << c.what;
      EXPECT_EQ(word(kGround + 0xE0 + 4 * before), 0x00BEEF01u) << c.what;
    }
  }
}

TEST_F(FigureGetTrophyDrop, CatchStoresTheItemThenItsIdThenTheCount) {
  f.set_u32(kGround + 0xCC, 1);
  f.set_u32(kGround + 0xEC, kItem + 0x40);
  const auto log = touch(kItem, 0x28, 1.0f);
  // Keeps the stores into the ground record and leaves out others, such as those to the stack. The
  // count must come last, after the entry it covers has been filled.
  std::vector<std::string> ground;
  for (const auto& text : testing::store_texts(log))
    if (text.rfind("806100", 0) == 0) ground.push_back(text);
  EXPECT_EQ(ground, (std::vector<std::string>{"806100F0: 80650000", "806100E4: 00BEEF01", "806100CC: 00000002"}));
  EXPECT_EQ(args_of(kItemTrophy, 3), (std::vector<u32>{kItem}));
}

// One item touching on many frames counts once; another item is caught in
// the next slot.
TEST_F(FigureGetTrophyDrop, CatchCountsAnItemOnce) {
  f.set_u32(kGround + 0xCC, 0);
  // The second item's address is also that of kItemRecord. This works because the item uses +0x00
  // and +0x2C while the record's kind is at +0x10, and both items share that record.
  f.set_u32(kItem + 0x1000 + 0x2C, kItemRecord);
  f.set_u16(kItem + 0x1000, 6);
  touch(kItem, 0x28, 0.5f);
  touch(kItem, 0x28, 0.5f);
  touch(kItem, 0x28, -0.5f);
  touch(kItem + 0x1000, 0x28, 0.5f);
  EXPECT_EQ(word(kGround + 0xCC), 2u);
  EXPECT_EQ(word(kGround + 0xEC), kItem);
  EXPECT_EQ(word(kGround + 0xF0), kItem + 0x1000);
  EXPECT_EQ(args_of(kSettle, 3), (std::vector<u32>{kItem, kItem + 0x1000}));
  // The id is asked for on each of the four touches, because the check for an item already caught
  // comes after it.
  EXPECT_EQ(f.calls_to(kItemTrophy).size(), 4u);
}

TEST_F(FigureGetTrophyDrop, LostCountAndSettledTest) {
  // The increment wraps from 0xFFFFFFFF to 0 without a special case.
  f.set_u32(kGround + 0xD0, 0xFFFFFFFF);
  call(kLost, {kGObj});
  EXPECT_EQ(word(kGround + 0xD0), 0u);
  call(kLost, {kGObj});
  EXPECT_EQ(word(kGround + 0xD0), 1u);
  // A null object must leave the count alone and make no store at all.
  const auto log = call(kLost, {0});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(word(kGround + 0xD0), 1u);

  struct Case {
    u32 caught, lost, settled;
  };
  // The sum counts as settled from 3 up, as a signed 32-bit value: -1 + 3 = 2 is too small, and
  // 0x7FFFFFFF + 1 wraps to a negative number. An unsigned test would accept the last two rows.
  const Case cases[] = {
      {0, 0, 0},          {0, 3, 1},          {1, 2, 1},          {3, 0, 1},          {2, 0, 0},
      {0, 2, 0},          {4, 0, 1},          {0xFFFFFFFF, 3, 0}, {5, 0xFFFFFFFD, 0}, {0x7FFFFFFF, 1, 0},
      {0x80000000, 3, 0},
  };
  for (const Case& c : cases) {
    f.set_u32(kGround + 0xCC, c.caught);
    f.set_u32(kGround + 0xD0, c.lost);
    f.cpu().regs.gpr[3] = kGObj;
    call(kSettled, {kGObj});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.settled) << std::hex << c.caught << " " << c.lost;
  }
  // Three caught would be settled, so a result of 0 can come only from the null object.
  f.set_u32(kGround + 0xCC, 3);
  call(kSettled, {0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

// The process asks the ported settled test: a lost count that wraps the sum
// negative keeps the stage waiting.
TEST_F(FigureGetTrophyDrop, ProcessUsesTheSettledTestsSignedSum) {
  f.set_u32(kGround + 0xC8, 3);
  f.set_u32(kGround + 0xCC, 2);
  // 2 + 0x80000001 gives 0x80000003, negative as a signed value, so no bit is raised. With 1 lost
  // the sum is 3 and the two caught ids are handed on.
  f.set_u32(kGround + 0xD0, 0x80000001);
  f.set_u32(kResults, 0);
  call(kDropProc, {kGObj});
  EXPECT_EQ(word(kResults), 0u);
  EXPECT_TRUE(f.calls_to(kWon).empty());
  f.set_u32(kGround + 0xD0, 1);
  call(kDropProc, {kGObj});
  EXPECT_EQ(word(kResults), 0x100u);
  EXPECT_EQ(args_of(kWon, 3).size(), 2u);
}

}  // namespace
}  // namespace stage_figureget_trophy_drop_test
}  // namespace korv::game::stage_figureget_trophy_drop_test
