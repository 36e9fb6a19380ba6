// The capsule's ports on the port fixture: the three outcomes of the
// opening, the inline opening of a broken capsule, the hit events by state
// and the empty break's calls and arguments.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_capsule_smoke_test {
namespace item_capsule_smoke_test {
namespace {

// Guest addresses of one capsule: the object, its item record, the kind data whose + 4 leads to
// the attributes, and the root joint that the break passes to the flags call.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;

constexpr u32 kExtraSpawn = 0x8026F8B4, kRandi = 0x80380580, kRelease = 0x8026F3D4;
constexpr u32 kEnterState = 0x80268E5C, kBreak = 0x8027CFE8;
constexpr u32 kOpening = 0x8027CF30, kDmgDealt = 0x8027D338, kDmgReceived = 0x8027D414, kClanked = 0x8027D4B8,
              kReflected = 0x8027D4F4, kHitShield = 0x8027D530;
constexpr u32 kNotFloor = 0x8026B3A8, kSetFlagsAll = 0x80371D9C, kStop = 0x80273454, kBreakEffect = 0x80272C08;
constexpr u32 kHitboxesOff = 0x80275444, kCollOff = 0x802756D0, kNoPickUp = 0x8026BD24, kTimer = 0x8027518C;
constexpr u32 kScatter = 0x800119DC;

// Scripts an opening with two members, extra and drawn, which the stubs read at call time. The
// capsule's own entries are left real, so an opening runs through to the break unless a test stubs
// kBreak.
struct CapsuleSmoke : ::testing::Test {
  CapsuleSmoke() {
    f.register_unit("vantor/it/kinds/itcapsule");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kAttrs + 0x0, 23);  // the contents
    f.set_u32(kAttrs + 0x4, 8);   // the odds
    f.stub(kExtraSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = extra; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kRelease, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 s : {kEnterState, kNotFloor, kSetFlagsAll, kStop, kBreakEffect, kHitboxesOff, kCollOff, kNoPickUp,
                        kTimer, kScatter})
      f.stub(s);
  }
  // Keeps the calls recorded so far, so a test that repeats runs has to clear them itself.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Left at zero, these two make the opening an empty one: nothing extra spawns and the draw finds
  // no contents.
  u32 extra = 0, drawn = 0;
  testing::PortFixture f;
};

TEST_F(CapsuleSmoke, OpeningSpawnsExtraOrContentsOrBreaksEmpty) {
  struct Case {
    u32 extra, drawn;
    u32 result;
    std::size_t draws, releases, breaks;
  };
  // The first case draws 5 in vain: the extra spawn succeeds, so neither the draw nor the release
  // happens. The second releases the contents, and the third draws 0 and breaks.
  for (const Case c : {Case{1, 5, 1, 0, 0, 0}, Case{0, 5, 1, 1, 1, 0}, Case{0, 0, 0, 1, 0, 1}}) {
    f.clear_calls();
    extra = c.extra;
    drawn = c.drawn;
    // 7 is a value no opening stores, so the check below proves that the result was written. The
    // broken mark is cleared as well, since an empty opening would otherwise skip its break.
    f.set_u32(kItem + 0xDD4, 7);
    f.set_u32(kItem + 0xDD8, 0);
    // Taken before the call, because the vector's address is worked out from the caller's stack
    // pointer: 56 bytes down for the frame, then 0x18 up.
    const u32 sp = f.cpu().regs.gpr[1];
    run(kOpening);
    EXPECT_EQ(w(kItem + 0xDD4), c.result) << c.extra << c.drawn;
    const auto spawn = f.calls_to(kExtraSpawn).at(0);
    EXPECT_EQ(spawn.arg(4), kItem + 0x4C);
    EXPECT_EQ(spawn.arg(5), sp - 56 + 0x18);
    EXPECT_EQ(spawn.arg(6), 0u);
    EXPECT_EQ(f.calls_to(kRandi).size(), c.draws);
    if (c.draws != 0) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 8u);
    }
    ASSERT_EQ(f.calls_to(kRelease).size(), c.releases);
    if (c.releases != 0) {
      EXPECT_EQ(f.calls_to(kRelease)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kRelease)[0].arg(5), 23u);
    }
    EXPECT_EQ(f.calls_to(kScatter).size(), c.breaks);  // the break ran
  }
}

TEST_F(CapsuleSmoke, EmptyOpeningOfABrokenCapsuleOnlyClearsTheResult) {
  // The stub keeps the broken mark as each pass sets it, since the real break would write 1 there.
  f.stub(kBreak);
  for (const u32 broken : {0u, 1u}) {
    f.clear_calls();
    f.set_u32(kItem + 0x24, 0);
    // Starts at 1 so that a returned 0 shows the empty opening stored its result, including the
    // pass where the capsule is already broken and no break is called.
    f.set_u32(kItem + 0xDD4, 1);
    f.set_u32(kItem + 0xDD8, broken);
    EXPECT_EQ(run(kDmgDealt), 0u);
    EXPECT_EQ(f.calls_to(kBreak).size(), broken == 0 ? 1u : 0u);
  }
}

TEST_F(CapsuleSmoke, HitEventsOpenByState) {
  f.stub(kBreak);
  // With this answer an opening ends after its first call, so the number of kExtraSpawn calls
  // equals the number of openings.
  extra = 1;  // an opening spawns
  struct Case {
    u32 event, state, result;
    std::size_t openings;
  };
  // State 5 blocks damage dealt and clanks, while a hit on a shield needs state 3: states 4 and 2
  // give 0 openings. The stored result is cleared before each case, so a 1 must come from that
  // case's opening.
  for (const Case c : {Case{kDmgDealt, 0, 1, 1}, Case{kDmgDealt, 5, 0, 0}, Case{kDmgReceived, 2, 1, 1},
                       Case{kClanked, 5, 0, 0}, Case{kReflected, 4, 1, 1}, Case{kHitShield, 3, 1, 1},
                       Case{kHitShield, 4, 0, 0}, Case{kHitShield, 2, 0, 0}}) {
    f.clear_calls();
    f.set_u32(kItem + 0x24, c.state);
    f.set_u32(kItem + 0xDD4, 0);
    EXPECT_EQ(run(c.event), c.result) << std::hex << c.event << " " << c.state;
    EXPECT_EQ(f.calls_to(kExtraSpawn).size(), c.openings);
  }
}

TEST_F(CapsuleSmoke, EmptyBreakHidesTheModelAndScattersAtItsPosition) {
  // Three different components, so a swapped axis in the copied break point would show.
  f.set_f32(kItem + 0x4C, 1.0f);
  f.set_f32(kItem + 0x50, 2.0f);
  f.set_f32(kItem + 0x54, 3.0f);
  const u32 sp = f.cpu().regs.gpr[1];
  run(kBreak);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  // The order is part of the check: the model is hidden and the hitboxes are off before the pieces
  // scatter, and the entry into state 5 comes last.
  EXPECT_EQ(order, (std::vector<u32>{kNotFloor, kSetFlagsAll, kStop, kBreakEffect, kHitboxesOff, kCollOff, kNoPickUp,
                                     kTimer, kScatter, kEnterState}));
  EXPECT_EQ(f.calls_to(kSetFlagsAll)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kSetFlagsAll)[0].arg(4), 0x10u);
  EXPECT_EQ(w(kItem + 0xDD8), 1u);
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0x5D0)), 1.0f);
  const auto scatter = f.calls_to(kScatter)[0];
  EXPECT_EQ(scatter.arg(3), sp - 56 + 0x14);
  EXPECT_EQ(scatter.arg(4), 120u);
  EXPECT_EQ(scatter.farg(1), 1.0);
  EXPECT_EQ(scatter.farg(2), f64(0.02f));
  // 60 degrees in radians as a single-precision value, widened for the comparison.
  EXPECT_EQ(scatter.farg(3), f64(1.0471976f));
  // The point starts at + 0x14 in the 56-byte frame, so + 0x1C is its z, copied from item + 0x54.
  EXPECT_EQ(std::bit_cast<f32>(w(sp - 56 + 0x1C)), 3.0f);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 5u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
}

}  // namespace
}  // namespace item_capsule_smoke_test
}  // namespace korv::game::item_capsule_smoke_test
