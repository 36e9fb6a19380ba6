// The leaf-throwing creature on the port fixture: the start's order and its
// byte-wide mark reset, the loop counter of the attack state (loaded only
// from -1, signed at the end of each play), the root motion's joint, and the
// leaf's set-up order.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_peltra_creature_test {
namespace item_peltra_creature_test {
namespace {

namespace it = item;

// Runs the creature's functions on the port with their callees stubbed, then checks the calls,
// their order and arguments, and what is left in guest memory. Each test writes its inputs at
// fixed guest addresses, runs one function and reads the same addresses back. The word at
// item+0xE34 links the tests: the start sets it to -1, the attack entry replaces -1 with the
// attribute at +0x4, and the end of a play counts it down until the creature goes to state 1.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kChild = 0x806B0000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8, kAnimRuns = 0x80272C6C;
constexpr u32 kSpinReset = 0x80274740, kFlagBit = 0x80274C60, kAirborne = 0x802762BC, kFace = 0x80279C48;
constexpr u32 kReleaseStart = 0x80279CDC, kRootMotion = 0x8027A160;

constexpr u32 kStart = 0x802C9588, kEnterAttack = 0x802C9670, kAnim0 = 0x802C96CC, kHook = 0x802C989C;
constexpr u32 kAnim1 = 0x802C990C, kLeafSpawned = 0x802C9C20;

struct Peltra : ::testing::Test {
  Peltra() {
    f.register_unit("vantor/it/kinds/itpeltra");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kJoint + 0x10, kChild);
    for (const u32 s : {kSound, kOffFloor, kSpinReset, kFlagBit, kAirborne, kFace, kReleaseStart, kRootMotion})
      f.stub(s);
    // Clearing 0xD20 to 0xD30 makes the order visible: a hook stored before the state change would
    // be wiped here, so the tests find kHook only if it is written afterwards.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kItem + it::state, c.regs.gpr[4]);
      for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, kItem + a, 0);
    });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  u32 runs = 0;
};

TEST_F(Peltra, StartFacesResetsAndArrives) {
  f.set_f32(kAttrs + 0x0, 0.3f);
  // Only the top bit may go, 0xFF to 0x7F. The next byte has its top bit set as well, so a write
  // wider than one byte would disturb 0xA5.
  f.set_u8(kItem + 0xDBC, 0xFF);
  f.set_u8(kItem + 0xDBD, 0xA5);
  f.set_f32(kItem + 0xE38, -3.0f);
  f.set_u32(kItem + 0xE34, 7);
  run(kStart);
  EXPECT_EQ(targets(), (std::vector<u32>{kFace, kReleaseStart, kAirborne, kEnterState, kSound}));
  EXPECT_EQ(f.calls_to(kFace).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).arg(3), kGObj);
  // The register holds a double, so the expected value is the single 0.3f widened; the double 0.3
  // would not compare equal.
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), static_cast<f64>(0.3f));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10001u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBC), 0x7F);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBD), 0xA5);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
}

TEST_F(Peltra, AttackEntryLoadsTheCounterOnlyFromMinusOne) {
  struct Case {
    u32 before, after;
  };
  // -2 stays as it is, so the entry looks for -1 itself and not for a negative number. The
  // attribute 0x80000001 is copied whole, sign bit included.
  for (const Case c : {Case{0xFFFFFFFF, 0x80000001}, Case{0xFFFFFFFE, 0xFFFFFFFE}, Case{0, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.before);
    f.clear_calls();
    f.set_u32(kAttrs + 0x4, 0x80000001);
    f.set_u32(kItem + 0xE34, c.before);
    run(kEnterAttack);
    EXPECT_EQ(w(kItem + 0xE34), c.after);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD20), kHook);
  }
}

TEST_F(Peltra, AttackEndCountsTheLoopsSigned) {
  struct Case {
    u32 runs, count, next_count, state;
    bool hook;
  };
  // Any non-zero answer, even 0x80000000, means the play goes on. After a play 2 becomes 1 and 1
  // becomes 0, both with a new attack, while 0 leads to state 1. The count 0x80000000 must be
  // tested before it is lowered: subtracting first would wrap it to 0x7FFFFFFF, which looks
  // positive.
  for (const Case c : {Case{1, 2, 2, 9, false}, Case{0x80000000, 0, 0, 9, false}, Case{0, 2, 1, 0, true},
                       Case{0, 1, 0, 0, true}, Case{0, 0, 0, 1, false}, Case{0, 0xFFFFFFFF, 0, 1, false},
                       Case{0, 0x80000000, 0, 1, false}, Case{0, 0x7FFFFFFF, 0x7FFFFFFE, 0, true}}) {
    SCOPED_TRACE(c.count);
    f.clear_calls();
    runs = c.runs;
    // 55 is in none of the expected counts, so a new attack that reloaded the counter would fail
    // here.
    f.set_u32(kAttrs + 0x4, 55);
    f.set_u32(kItem + 0xE34, c.count);
    // No case enters state 9, so finding it afterwards means that no state change took place.
    f.set_u32(kItem + it::state, 9);
    f.set_u32(kItem + 0xD20, 0);
    EXPECT_EQ(run(kAnim0), 0u);
    EXPECT_EQ(w(kItem + 0xE34), c.next_count);
    EXPECT_EQ(w(kItem + it::state), c.state);
    EXPECT_EQ(w(kItem + 0xD20), c.hook ? kHook : 0u);
    const auto motion = f.calls_to(kRootMotion).at(0);
    EXPECT_EQ(motion.arg(3), kChild);
    EXPECT_EQ(motion.arg(4), kItem);
    EXPECT_EQ(targets().front(), kRootMotion);
    if (c.state != 9) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    }
  }
}

TEST_F(Peltra, LeavingEndsWithTheAnimationAndWithoutARootJointPassesZero) {
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(r);
    f.clear_calls();
    runs = r;
    EXPECT_EQ(run(kAnim1), r == 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kChild);
  }
  f.clear_calls();
  // With no joint on the object there is no child to read at +0x10, and the root motion must get
  // zero instead.
  f.set_u32(kGObj + 0x28, 0);
  runs = 1;
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(4), kItem);
}

TEST_F(Peltra, LeafSetUpInOrder) {
  f.set_f32(kAttrs + 0x0, 77.5f);
  run(kLeafSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpinReset, kEnterState, kOffFloor, kFlagBit}));
  for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0xD44)), 77.5f);
}

}  // namespace
}  // namespace item_peltra_creature_test
}  // namespace korv::game::item_peltra_creature_test
