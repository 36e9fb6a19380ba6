// The sliding shell picked up, thrown and entering the air on the port
// fixture: each one's state change with its flags, the stores made before
// it (the pending touch cleared, the landing mode, the air flag's own
// byte), the throw's sound and the frames the calls see.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_carry_test {
namespace item_sliding_shell_carry_test {
namespace {

// Runs the shell's three carry entry points (picked up, thrown, entering the air) against stubbed
// callees and checks what they write and call. The fixture links a fake item and gives the callees
// one shared stub that records the flags, the air byte and the landing mode at the moment of the
// call. Comparing those records with the final store list shows which stores come before the state
// change. Records pile up in one vector, so a test that runs its function more than once clears it
// between runs.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;

constexpr u32 kPickedUp = 0x8028C148, kThrown = 0x8028C1AC, kEnteredAir = 0x8028CB24;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kSlideDelayReset = 0x80275474;

constexpr u32 kAirByte = kItem + 0xDCB, kLandingMode = kItem + 0xDE8, kFlags = kItem + 0xDEC;
constexpr u8 kTouchPending = 0x10;

struct SlidingShellCarry : ::testing::Test, item_kind_port::KindPort {
  SlidingShellCarry() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    // Each callee notes the flags and the landing mode it finds.
    for (const u32 callee : {kEnterState, kSound, kSlideDelayReset})
      f.stub(callee, [this](rt::Cpu& c) {
        seen.push_back({rt::read8(c, kFlags), rt::read8(c, kAirByte), rt::read32(c, kLandingMode)});
        // A junk r3 after the call makes the next callee's object argument fail its check if the
        // code relies on r3 surviving.
        c.regs.gpr[3] = 0x5A5A;
      });
    // All bits start set, so a clear that hits more than the pending bit shows: 0xFF must become
    // exactly 0xEF.
    f.set_u8(kFlags, 0xFF);
    f.set_u8(kAirByte, 0xA4);
    f.set_u32(kLandingMode, 0);
  }
  struct Seen {
    u8 flags, air_byte;
    u32 landing_mode;
    bool operator==(const Seen&) const = default;
  };
  // Call k must return to the k-th word after the function's entry plus four, so the calls have to
  // run in the order in which their sites were planted. The stack pointer in the callee gives the
  // size of the caller's frame.
  void expect_frame(u32 fn, u32 frame) {
    for (u32 k = 0; k < f.calls().size(); ++k) {
      EXPECT_EQ(f.calls()[k].lr, fn + 4 * k + 4);
      EXPECT_EQ(f.calls()[k].sp, testing::kStackTop - frame);
    }
  }
  std::vector<Seen> seen;
};

TEST_F(SlidingShellCarry, PickedUpEndsTheSlideDelayClearsThePendingTouchAndIsHeld) {
  call(kPickedUp, {kSlideDelayReset, kEnterState}, kGObj);
  ASSERT_EQ(targets(), (std::vector<u32>{kSlideDelayReset, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  const testing::StubCall& enter = f.calls()[1];
  EXPECT_EQ(enter.arg(3), kGObj);
  EXPECT_EQ(enter.arg(4), 2u);
  EXPECT_EQ(enter.arg(5), 2u);
  // The delay reset still sees 0xFF and the state change sees 0xEF, which puts the clear between
  // the two calls.
  EXPECT_EQ(seen, (std::vector<Seen>{{0xFF, 0xA4, 0}, {0xFF & ~kTouchPending, 0xA4, 0}}));
  EXPECT_EQ(stores_within(kItem, 0x1000), std::vector<u32>{0xDEC});
  expect_frame(kPickedUp, 24);
}

TEST_F(SlidingShellCarry, ThrownLandsInTheNextModeAndPlaysItsSound) {
  call(kThrown, {kEnterState, kSound}, kGObj);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState, kSound}));
  const testing::StubCall& enter = f.calls()[0];
  EXPECT_EQ(enter.arg(3), kGObj);
  EXPECT_EQ(enter.arg(4), 3u);
  EXPECT_EQ(enter.arg(5), 6u);
  const testing::StubCall& sound = f.calls()[1];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0xF2u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  // The landing mode is set before the state changes.
  EXPECT_EQ(seen.at(0).landing_mode, 1u);
  EXPECT_EQ(stores_within(kItem, 0x1000), std::vector<u32>{0xDE8});
  expect_frame(kThrown, 24);
}

TEST_F(SlidingShellCarry, EnteredAirSetsItsFlagInItsOwnByteThenSlidesUnderTheCore) {
  // The new bit is ORed in, so 0xA4 becomes 0xA5, 0x00 becomes 0x01 and 0xFF stays. The flags lose
  // 0x10 whether or not it was set.
  struct Case {
    u8 air_byte, flags;
  };
  for (const Case k : {Case{0xA4, 0xFF}, Case{0x00, 0x10}, Case{0xFF, 0x00}}) {
    SCOPED_TRACE(int(k.air_byte));
    seen.clear();
    f.set_u8(kAirByte, k.air_byte);
    f.set_u8(kFlags, k.flags);
    // The bytes on both sides hold known patterns, so a store wider than one byte that alters them
    // is noticed.
    f.set_u8(kItem + 0xDCA, 0x5A);
    f.set_u8(kItem + 0xDCC, 0xA5);
    call(kEnteredAir, {kEnterState}, kGObj);
    ASSERT_EQ(targets(), std::vector<u32>{kEnterState});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 9u);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    const u8 air = k.air_byte | 0x01, flags = k.flags & ~kTouchPending;
    EXPECT_EQ(seen, (std::vector<Seen>{{flags, air, 0}}));
    // The offsets come in store order: the air flag first, then the pending bit.
    EXPECT_EQ(stores_within(kItem, 0x1000), (std::vector<u32>{0xDCB, 0xDEC}));
    EXPECT_EQ(u8_at(kItem + 0xDCA), 0x5A);
    EXPECT_EQ(u8_at(kItem + 0xDCC), 0xA5);
    expect_frame(kEnteredAir, 8);
  }
}

}  // namespace
}  // namespace item_sliding_shell_carry_test
}  // namespace korv::game::item_sliding_shell_carry_test
