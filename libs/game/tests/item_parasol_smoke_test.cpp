// The parasol's ports on the port fixture: the horizontal slow-down of its
// falls, the canopy spin (a missing root, the rate from the vertical speed
// and the facing), the held-state entries and the unit's table by state.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_parasol_smoke_test {
namespace item_parasol_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80631000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kCanopy = 0x80641000;

constexpr u32 kGravity = 0x80272860, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kFallPhys = 0x8028B2EC, kFlightPhys = 0x8028B42C, kSpin = 0x8028B1A4, kTable = 0x8028B08C;

// The pointer chain is wired once here and the callees are stubs that only record. Each test then
// sets the few fields its function reads, runs it, and looks at the changed field and the recorded
// arguments.
struct ParasolSmoke : ::testing::Test {
  ParasolSmoke() {
    f.register_unit("vantor/it/kinds/itparasol");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kCanopy);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    // These two common attributes are what both falls must pass to the gravity call, as its first
    // and second float arguments.
    f.set_f32(kCommon + 0x10, 0.25f);
    f.set_f32(kCommon + 0x14, 3.5f);
    f.set_f32(kItem + item::facing, 1.0f);
    for (const u32 s : {kGravity, kEnterState, kSound, kDirtySub, kAssert}) f.stub(s);
  }
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

// A speed within reach of zero becomes exactly 0, and a larger one moves toward zero by the step:
// -0.8 + 0.5 = -0.3, and 2.0 - 0.5 = 1.5. A NaN in either value also ends at 0.
TEST_F(ParasolSmoke, FallsSlowTheHorizontalSpeedTowardZero) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 phys, attr;
    f32 vx, d, after;
  };
  for (const Case c : {Case{kFallPhys, 0x0, 0.3f, 0.5f, 0.0f}, Case{kFallPhys, 0x0, -0.8f, 0.5f, -0.8f + 0.5f},
                       Case{kFlightPhys, 0x4, 0.5f, 0.5f, 0.0f}, Case{kFlightPhys, 0x4, 2.0f, 0.5f, 1.5f},
                       Case{kFallPhys, 0x0, nan, 0.5f, 0.0f}, Case{kFlightPhys, 0x4, 1.0f, nan, 0.0f}}) {
    f.clear_calls();
    // Both steps start at 9 and only the right one is replaced. A function reading the other
    // attribute would bring 2.0 to 0 and not to 1.5.
    f.set_f32(kAttrs + 0x0, 9.0f);
    f.set_f32(kAttrs + 0x4, 9.0f);
    f.set_f32(kAttrs + c.attr, c.d);
    f.set_f32(kItem + 0x40, c.vx);
    run(c.phys);
    EXPECT_EQ(single(kItem + 0x40), c.after) << c.vx << " " << c.d;
    const auto gravity = f.calls_to(kGravity).at(0);
    EXPECT_EQ(gravity.arg(3), kGObj);
    EXPECT_EQ(gravity.farg(1), 0.25);
    EXPECT_EQ(gravity.farg(2), 3.5);
  }
}

// The vertical speed counts by size only, so rising and falling at 3 spin alike: 10 + 3 * 2 = 16
// degrees. Facing then gives the direction.
TEST_F(ParasolSmoke, CanopySpinsByTheBaseAndTheVerticalSpeedTheWayItFaces) {
  f.set_f32(kAttrs + 0x8, 10.0f);
  f.set_f32(kAttrs + 0xC, 2.0f);
  struct Case {
    f32 vy, facing;
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{3.0f, 1.0f}, Case{-3.0f, 1.0f}, Case{-3.0f, -1.0f}}) {
    f.clear_calls();
    f.set_f32(kItem + 0x44, c.vy);
    f.set_f32(kItem + item::facing, c.facing);
    // The spin adds to the angle already there, so it is put back to 0.5 for each case.
    f.set_f32(kCanopy + 0x20, 0.5f);
    f.set_u32(kCanopy + 0x14, 0);
    EXPECT_EQ(run(kSpin), 0u);
    const f32 rate = 10.0f + std::fabs(c.vy * 2.0f);
    // The factor turns degrees into radians. With rate 16 and facing -1 the angle goes from 0.5 to
    // about 0.221. The fused multiply-add rounds once, and a separate multiply and add could
    // differ in the last bit.
    const f32 expected = f32(ppc::fmadds(f64(0.017453292f), f64(rate * c.facing), 0.5));
    EXPECT_EQ(single(kCanopy + 0x20), expected) << c.vy << " " << c.facing;
    EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// A missing root is an ordinary case that returns before any call, while a root without a child is
// an error that stops in the assert.
TEST_F(ParasolSmoke, CanopyWithoutRootDoesNothingAndWithoutChildAsserts) {
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(run(kSpin), 0u);
  EXPECT_TRUE(f.calls().empty());

  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, 0);
  // Throwing leaves the port at the assert, since returning would let it carry on with a null
  // canopy.
  f.stub(kAssert, [](rt::Cpu&) { throw 1; });  // the assert does not return
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kSpin), int);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_FALSE(asserts.empty());
  EXPECT_EQ(asserts[0].arg(3), 0x804D5260u);
  EXPECT_EQ(asserts[0].arg(4), 730u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5268u);
}

// The speed arrives in f1 and ends up at 0x5D0. The entries for states 5 to 10 also play the
// sound, while state 4 stays silent.
TEST_F(ParasolSmoke, HeldEntriesSetTheSpeedAndTheSoundFromStateFive) {
  struct Case {
    u32 entry, state;
    std::size_t sounds;
  };
  for (const Case c : {Case{0x8028B618, 4, 0}, Case{0x8028B648, 5, 1}, Case{0x8028B6B0, 6, 1}, Case{0x8028B718, 7, 1},
                       Case{0x8028B780, 8, 1}, Case{0x8028B7E8, 9, 1}, Case{0x8028B850, 10, 1}}) {
    f.clear_calls();
    f.cpu().regs.fpr[1] = {0.75, 0.75};
    run(c.entry);
    EXPECT_EQ(single(kItem + 0x5D0), 0.75f);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    ASSERT_EQ(f.calls_to(kSound).size(), c.sounds);
    if (c.sounds != 0) {
      const auto sound = f.calls_to(kSound)[0];
      EXPECT_EQ(sound.arg(3), kItem);
      EXPECT_EQ(sound.arg(4), 0xF7u);
      EXPECT_EQ(sound.arg(5), 0x7Fu);
      EXPECT_EQ(sound.arg(6), 64u);
    }
  }
  f.clear_calls();
  // No speed is passed in here, so the 1.0 has to come from the pick-up itself.
  run(0x8028B5E8);  // the pick-up: state 4 at speed 1.0
  EXPECT_EQ(single(kItem + 0x5D0), 1.0f);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
}

TEST_F(ParasolSmoke, TableValueByTheStatesAnimationWhateverR3Holds) {
  // The lookup takes two steps: state 3 picks the 16-byte row at +48, whose first word, 5, is the
  // index into a table of words, here the one at +20.
  f.set_u32(0x803F5AB0 + 3 * 16, 5);
  f.set_u32(0x803F5B60 + 5 * 4, 0xABCD1234);
  // The state comes in r4. Running with r3 at 0 and at a real object shows that the object plays
  // no part.
  for (const u32 r3 : {0u, kGObj}) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = 3;
    f.call(kTable);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xABCD1234u);
  }
}

}  // namespace
}  // namespace item_parasol_smoke_test
}  // namespace korv::game::item_parasol_smoke_test
