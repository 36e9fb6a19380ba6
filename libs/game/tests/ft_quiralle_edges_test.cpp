// Edge cases of Quiralle's teleport and reflector on the port fixture: which
// contact bits count as a wall for the ground travel, the travel countdown's
// signed end, the facing sign handed to the landing checks (zeros, NaN), the
// landing results read as words, the reflector set up again only when it
// was set up, and the stack locals of the up entries and the air start.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "quiralle_fixture.h"

namespace korv::game::ft_quiralle_edges {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using quiralle_test::QuiralleFixture;

constexpr char kHi[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialhi";
constexpr char kN[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialn";

constexpr u32 kTravelAnim = 0x80139C1C, kAirTravelAnim = 0x80139C58, kTravelColl = 0x80139CC0;
constexpr u32 kAirStartColl = 0x80139AD4, kAirTravelColl = 0x80139D60, kAirEndColl = 0x8013A5C4;
constexpr u32 kGroundEnd = 0x8013A6A8, kAirEnd = 0x8013A764, kTravelToAir = 0x80139F6C;
constexpr u32 kStartToGround = 0x80139BB0, kTravelToGround = 0x80139FE8;
constexpr u32 kOnGround = 0x80082708, kOnGround2 = 0x800827A0, kToAirKeepJumps = 0x8007D60C;
constexpr u32 kGroundLedge = 0x800822A4, kLedge = 0x80081298, kDropThrough = 0x8009A134, kAngleXY = 0x8000D790;
constexpr u32 kSpecialLanding = 0x800D5CB0, kLanded = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kReflectHit = 0x8007B23C;
constexpr u32 kNColl = 0x8013AC10, kNAirColl = 0x8013AC4C, kNToAir = 0x8013AC88, kNToGround = 0x8013AD1C;
constexpr u32 kEndColl = 0x8013A588, kEndToAir = 0x8013A648;

TEST(QuiralleEdges, GroundTravelEndsOnWallBitsOnly) {
  // The low twelve bits, 0xFFF, are the wall contacts: 0xFFFFF000 sets every other bit and still
  // lets the travel go on. Off the ground a wall contact leads to the air ending after the
  // jump-keeping switch, while no contact gives the ordinary change to air travel. Grounded
  // 0x80000000 checks that any nonzero answer counts.
  struct Case {
    u32 grounded, contacts;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {1, 0x00000001, {kOnGround, kGroundEnd}},
      {1, 0x00000FFF, {kOnGround, kGroundEnd}},
      {1, 0x00006000, {kOnGround}},
      {1, 0xFFFFF000, {kOnGround}},
      {0x80000000, 0x00000800, {kOnGround, kGroundEnd}},
      {0, 0x00001000, {kOnGround, kTravelToAir}},
      {0, 0x00006000, {kOnGround, kTravelToAir}},
      {0, 0x00000020, {kOnGround, kToAirKeepJumps, kAirEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.grounded << " " << c.contacts);
    QuiralleFixture t(kHi);
    // Every possible callee is planted in each case, so the recorded order shows the branch taken
    // as well as the calls left out.
    t.plant(kTravelColl, {kOnGround, kGroundEnd, kToAirKeepJumps, kAirEnd, kTravelToAir});
    t.answer(kOnGround, c.grounded);
    t.set_word(0x824, c.contacts);
    t.run(kTravelColl);
    EXPECT_EQ(t.order(), c.calls);
    for (const u32 callee : {kGroundEnd, kAirEnd, kTravelToAir}) {
      for (const auto& call : t.f.calls_to(callee)) EXPECT_EQ(call.arg(3), kGObj);
    }
    // This helper takes the fighter data, unlike the three above it, which take the GObj.
    for (const auto& call : t.f.calls_to(kToAirKeepJumps)) EXPECT_EQ(call.arg(3), kFighter);
  }
}

TEST(QuiralleEdges, TravelCountdownEndsAtZeroOrBelow) {
  struct Case {
    u32 left;
    bool ends;
  };
  // The count is decremented first and the result tested as signed. So 1 becomes 0 and ends, and 0
  // becomes -1 and ends, but 0x80000000 wraps to 0x7FFFFFFF, which is positive, and goes on.
  // 0x80000001 becomes the lowest negative number and ends.
  const Case cases[] = {{2, false}, {1, true}, {0, true}, {0xFFFFFFFF, true}, {0x80000000, false}, {0x80000001, true}};
  for (const auto& [anim, end] : {std::pair{kTravelAnim, kGroundEnd}, std::pair{kAirTravelAnim, kAirEnd}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << anim << " " << c.left);
      QuiralleFixture t(kHi);
      t.plant(anim, {end});
      t.set_word(0x2340, c.left);
      t.run(anim);
      // The new count is stored in both outcomes. The expected value is unsigned, so 0 - 1 is
      // simply 0xFFFFFFFF.
      EXPECT_EQ(t.word(0x2340), c.left - 1);
      EXPECT_EQ(t.f.calls_to(end).size(), c.ends ? 1u : 0u);
    }
  }
}

TEST(QuiralleEdges, LandingChecksTakeTheFacingSign) {
  struct Case {
    u32 facing, sign;
  };
  const u32 nan = bits(std::numeric_limits<f32>::quiet_NaN());
  // The sign is -1 only if facing < 0.0 holds. That is false for -0.0 and for NaN, which both give
  // 1, and true for -1e-30 and for negative infinity, 0xFF800000.
  const Case cases[] = {
      {bits(1.0f), 1}, {bits(-1.0f), 0xFFFFFFFF}, {0x80000000, 1}, {nan, 1}, {bits(-1e-30f), 0xFFFFFFFF},
      {bits(0.5f), 1}, {0xFF800000, 0xFFFFFFFF}};
  struct Fn {
    u32 fn;
    std::vector<u32> sites;
  };
  // The sites are listed in the order they stand in each function, repeats included, whether or
  // not a run reaches them. The air travel check has the angle and air ending pair three times
  // over.
  const Fn fns[] = {
      {kAirStartColl, {kGroundLedge, kStartToGround, kLedge}},
      {kAirEndColl, {kGroundLedge, kSpecialLanding, kLedge}},
      {kAirTravelColl,
       {kGroundLedge, kTravelToGround, kDropThrough, kTravelToGround, kLedge, kAngleXY, kAirEnd, kAngleXY, kAirEnd,
        kAngleXY, kAirEnd}},
  };
  for (const Fn& fn : fns) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << fn.fn << " " << c.facing);
      QuiralleFixture t(kHi);
      t.plant(fn.fn, fn.sites);
      t.set_word(0x2C, c.facing);
      t.run(fn.fn);
      const auto check = t.f.calls_to(kGroundLedge).at(0);
      EXPECT_EQ(check.arg(3), kGObj);
      EXPECT_EQ(check.arg(4), c.sign);
      // The ledge check must still be reached once after the ground check, whatever the facing
      // was.
      EXPECT_EQ(t.f.calls_to(kLedge).size(), 1u);
    }
  }
}

TEST(QuiralleEdges, CollisionResultsAreWholeWords) {
  struct Case {
    const char* unit;
    u32 coll, test, answer, next;
    bool switches;
  };
  // The nonzero answers have an empty low byte, so code that narrowed the result to a byte would
  // take them for 0. The end and ground checks switch to air on 0; the air check switches to
  // ground on anything else.
  const Case cases[] = {
      {kHi, kEndColl, kOnGround2, 0x80000000, kEndToAir, false}, {kHi, kEndColl, kOnGround2, 0, kEndToAir, true},
      {kN, kNColl, kOnGround, 0x00000100, kNToAir, false},       {kN, kNColl, kOnGround, 0, kNToAir, true},
      {kN, kNAirColl, kLanded, 0x80000000, kNToGround, true},    {kN, kNAirColl, kLanded, 0, kNToGround, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.coll << " " << c.answer);
    QuiralleFixture t(c.unit);
    t.plant(c.coll, {c.test, c.next});
    t.answer(c.test, c.answer);
    t.run(c.coll);
    EXPECT_EQ(t.f.calls_to(c.test).at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(c.next).size(), c.switches ? 1u : 0u);
  }
}

TEST(QuiralleEdges, ReflectorSwitchesSetTheAreaUpAgainOnlyWhenSetUp) {
  for (const auto& [swap, situation, state, hook] :
       {std::tuple{kNToAir, kToAir, 342u, 0x8013A8ACu}, std::tuple{kNToGround, kToGround, 341u, 0x8013A830u}}) {
    // Only the exact word 2 sets the area up again. 3 shares a bit with it and 0x80000002 has the
    // same low half, so testing a bit or a narrowed value would fail here.
    for (const u32 request : {0u, 1u, 2u, 3u, 0x80000002u}) {
      SCOPED_TRACE(::testing::Message() << swap << " " << request);
      QuiralleFixture t(kN);
      t.plant(swap, {situation, kChangeMotionState, kReflectHit});
      t.set_word(0x2200, request);
      t.set_field(0x894, 3.25f);
      t.run(swap);
      EXPECT_EQ(t.f.calls_to(situation).at(0).arg(3), kFighter);
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.state, state);
      EXPECT_EQ(change.flags, 0x0C4C508Eu);
      EXPECT_EQ(change.frame, 3.25);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(change.partner, 0u);
      const auto reflects = t.f.calls_to(kReflectHit);
      ASSERT_EQ(reflects.size(), request == 2 ? 1u : 0u);
      if (request == 2) {
        EXPECT_EQ(reflects[0].arg(3), kGObj);
        // The reflector's data is passed as an address inside the attribute block, not as a loaded
        // value.
        EXPECT_EQ(reflects[0].arg(4), quiralle_test::kAttrs + 0x84);
        EXPECT_EQ(reflects[0].arg(5), 0x8013ADB0u);
      }
      // The switch reads this word without changing it, so a later switch can decide the same way.
      // The callback slot is filled in every case, also when no area is set up.
      EXPECT_EQ(t.word(0x2200), request);
      EXPECT_EQ(t.word(0x21BC), hook);
    }
  }
}

// The stack locals the guest frames hold: the ground entry's cleared byte
// (the air entry has none) and the air start's fall parameters, stored and
// read back.
TEST(QuiralleEdges, StackLocalsOfTheUpEntriesAndTheAirStart) {
  // Each entry is paired with its frame size. The byte lies at 0x24 and the position at 0x28 in
  // both frames, so for the 56-byte frame they are at sp - 20 and sp - 16, and for the 64-byte one
  // at sp - 28 and sp - 24.
  for (const auto& [entry, frame, byte] : {std::tuple{0x80139834u, 56u, true}, std::tuple{0x801398E8u, 64u, false}}) {
    SCOPED_TRACE(entry);
    QuiralleFixture t(kHi);
    t.plant(entry, {kChangeMotionState, 0x8006EBA4, 0x8007500C, 0x8000B1CC, 0x800119DC});
    t.attr(0x38, 1.0f);
    t.attr(0x3C, 1.0f);
    const u32 sp = t.f.cpu().regs.gpr[1];
    const u32 local = sp - frame + 0x24;
    t.f.set_u8(local, 0xA5);
    t.run(entry);
    bool stored = false;
    // The store log is searched for a one-byte write of zero at that address, so the check does
    // not depend on what the stack holds once the entry has returned.
    for (const auto& e : t.log) stored = stored || (e.addr == local && e.data == std::vector<u8>{0});
    EXPECT_EQ(stored, byte);
    EXPECT_EQ(t.f.calls_to(0x8000B1CC).at(0).arg(5), sp - frame + 0x28);
    EXPECT_EQ(t.f.calls_to(0x800119DC).at(0).arg(3), sp - frame + 0x28);
  }
  QuiralleFixture t(kHi);
  t.plant(0x80139A54, {0x8007D494, 0x8007CEF4});
  t.attr(0x40, 0.3f);
  t.attr(0x44, -2.5f);
  const u32 sp = t.f.cpu().regs.gpr[1];
  t.run(0x80139A54);
  // The two values stay in the 32-byte frame's locals at 8 and 12, below the restored stack
  // pointer, and can still be read after the run.
  EXPECT_EQ(ft_state_test::bits(t.single(sp - 32 + 8)), bits(0.3f));
  EXPECT_EQ(ft_state_test::bits(t.single(sp - 32 + 12)), bits(-2.5f));
  const auto fall = t.f.calls_to(0x8007D494).at(0);
  EXPECT_EQ(fall.arg(3), kFighter);
  // The argument is the single 0.3f widened to double, about 0.300000012, and would not equal the
  // double 0.3. -2.5 is exact in both, so it needs no conversion.
  EXPECT_EQ(fall.farg(1), f64(0.3f));
  EXPECT_EQ(fall.farg(2), -2.5);
  EXPECT_EQ(t.f.calls_to(0x8007CEF4).at(0).arg(3), kFighter);
}

}  // namespace
}  // namespace korv::game::ft_quiralle_edges
