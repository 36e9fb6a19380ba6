// The OldBruff on the port fixture where the order of its stores and calls
// matters: the walk entries' stores, the ground squash's z, y, x, the hurt
// path's sum, lift and wait in order, the stomp hook handing the rumble the
// r5 its sound call left, and the wait step with the ported walk entries,
// whose facing test decides the direction.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_oldbruff_store_order_test {
namespace item_oldbruff_store_order_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kJoint = 0x80650000, kStomper = 0x80660000;

constexpr u32 kEnter = 0x80268E5C, kHookBit = 0x80274CAC, kAlign = 0x8027C0A8, kExtra = 0x8027CBFC, kKnock = 0x8027B798,
              kAirborne = 0x802762BC, kGrounded = 0x802762B0, kCry = 0x8027C9D8, kStompOff = 0x80274C88,
              k56D0 = 0x802756D0, k5474 = 0x80275474, kSlot = 0x8027CE44, kQuake = 0x80030E44, kSound = 0x8026AE84,
              kRumble = 0x80086D40;
constexpr u32 kWalkLeft = 0x802D758C, kWalkRight = 0x802D775C, kHooked = 0x802D848C, kWaitPhys = 0x802D74D8,
              kSquash = 0x802D813C, kSquashAir = 0x802D81FC, kDamage = 0x802D7F38, kStomp = 0x802D8098;

// The fixture puts one item with its object, attributes and stats into guest memory and replaces
// the callees with stubs. A test sets the fields it needs, calls run(), then reads log for the
// order of stores and f.calls_to() for the arguments of calls.
struct OldBruffStoreOrder : ::testing::Test {
  testing::PortFixture f;
  mem::WriteLog log;

  OldBruffStoreOrder() {
    f.register_unit("vantor/it/kinds/itoldbruff");
    for (const u32 s : {kEnter, kHookBit, kAlign, kKnock, kAirborne, kGrounded, kCry, kStompOff, k56D0, k5474, kSlot,
                        kQuake, kRumble})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnter, state_change_stand_ins::change_item_state);
    // This callee answers in f1, not in r3, so it needs its own stub, which fills both halves of
    // the register. The 0.0 makes the hurt path's sum leave the total as it was.
    f.stub(kExtra, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 40);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    for (const u32 o : {0x40u, 0x44u, 0x48u}) f.set_f32(kItem + o, 9.0f);
  }
  // The recorded calls are cleared right before the call, so calls_to() counts this run alone and
  // a test can loop over cases. log is replaced too, so it must be read before the next run.
  void run(u32 fn, std::initializer_list<u32> code) {
    item_smoke::plant(f, fn, code);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(fn);
  }
  // The outer loop walks the log, so the result is in store order whatever the order of the
  // offsets given: the squash test passes {0x40, 0x44, 0x48} and gets {0x48, 0x44, 0x40}. A field
  // stored twice appears twice, so an extra store fails the comparison as well. A store counts by
  // its exact start address.
  std::vector<u32> stores_among(std::initializer_list<u32> offsets) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      for (const u32 o : offsets)
        if (e.addr == kItem + o) out.push_back(o);
    return out;
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST_F(OldBruffStoreOrder, WalkEntriesStoreInTheirOrder) {
  struct Case {
    u32 fn;
    f32 facing;
    u32 state;
  };
  for (const Case& k : {Case{kWalkLeft, -1.0f, 1}, Case{kWalkRight, 1.0f, 2}}) {
    SCOPED_TRACE(k.state);
    f.stub(kHooked);
    // The entry overwrites the facing, so it is put back for the second case. A value of -0.5
    // differs from both new facings, which lets the check on 0xDF4 tell old from new.
    f.set_f32(kItem + 0x2C, -0.5f);
    run(k.fn, {kHooked});
    EXPECT_EQ(stores_among({0xDF4, 0x40, 0x48, 0x44, 0x2C, 0xDFC}),
              (std::vector<u32>{0xDF4, 0x40, 0x48, 0x44, 0x2C, 0xDFC}));
    // -0.5 times the 1.5 at kStats + 4 is -0.75. Had the new facing been stored before this
    // product was taken, the result would be -1.5 or 1.5.
    EXPECT_EQ(f32_at(kItem + 0xDF4), -0.75f);  // the old facing's sign
    EXPECT_EQ(f32_at(kItem + 0x2C), k.facing);
    const auto hooked = f.calls_to(kHooked);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].arg(4), k.state);
    EXPECT_EQ(hooked[0].arg(5), 2u);
  }
}

TEST_F(OldBruffStoreOrder, GroundSquashClearsZThenYThenX) {
  run(kSquash, {kAlign, kEnter});
  EXPECT_EQ(stores_among({0x40, 0x44, 0x48}), (std::vector<u32>{0x48, 0x44, 0x40}));
  const auto align = f.calls_to(kAlign);
  ASSERT_EQ(align.size(), 1u);
  EXPECT_EQ(align[0].farg(1), 0.0);
  EXPECT_EQ(align[0].farg(2), 0.0);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 7u);
}

TEST_F(OldBruffStoreOrder, HurtPathSumsLiftsThenClearsTheWait) {
  // The answer has just its top bit set: non-zero, but negative as a signed word. The airborne
  // call expected below shows that it still counts as a knock.
  f.stub(kKnock, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000000; });
  f.set_u32(kItem + 0xC9C, 0x85);
  // The limit equals the total, 0x85, and the extra damage is 0.0, so the sum stays at 0x85. The
  // store to 0xC9C is still expected, although it changes nothing.
  f.set_u32(kStats + 0, 0x85);
  f.set_u32(kItem + 0x24, 2);
  f.set_f32(kItem + 0x44, 0.1f);
  f.set_u32(kItem + 0xDF8, 9);
  run(kDamage, {kExtra, kCry, kStompOff, k56D0, k5474, kSlot, kQuake, 0x80380528, kSquashAir, kSquash, kKnock,
                kAirborne, kGrounded, kEnter});
  EXPECT_EQ(stores_among({0xC9C, 0x44, 0xDF8}), (std::vector<u32>{0xC9C, 0x44, 0xDF8}));
  // These are the bits of the single-precision 0.2, twice the 0.1 put there before the run.
  // Comparing bits leaves no room for a last-place rounding difference.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x44), 0x3E4CCCCDu);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC9C), 0x85u);
  const auto airborne = f.calls_to(kAirborne);
  ASSERT_EQ(airborne.size(), 1u);
  EXPECT_EQ(airborne[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kKnock).at(0).arg(4), kItem + 0x40);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 9u);
}

TEST_F(OldBruffStoreOrder, StompHookHandsTheRumbleWhatTheSoundCallLeftInR5) {
  // The sound call receives 0x7F in r5 and leaves 0x0BADF00D there. The rumble must see the second
  // value, so r5 may be neither reloaded nor saved across the sound call.
  f.stub(kSound, [](rt::Cpu& c) { c.regs.gpr[5] = 0x0BADF00D; });
  f.stub(kSquash);
  f.stub(kSquashAir);
  // Just the value 1 takes the airborne squash. 2 goes to the ground one like 0, so a plain
  // non-zero test would be wrong here.
  for (const u32 airborne : {1u, 0u, 2u}) {
    SCOPED_TRACE(airborne);
    f.set_u32(kItem + 0xC0, airborne);
    f.set_u32(kItem + 0xCFC, kStomper);
    run(kStomp, {k56D0, kStompOff, k5474, kSlot, kQuake, kSquashAir, kSquash, kSound, kRumble});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    const auto sound = f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), kItem);
    EXPECT_EQ(sound[0].arg(4), 0x12Eu);
    EXPECT_EQ(sound[0].arg(5), 0x7Fu);
    EXPECT_EQ(sound[0].arg(6), 0x40u);
    const auto rumble = f.calls_to(kRumble);
    ASSERT_EQ(rumble.size(), 1u);
    EXPECT_EQ(rumble[0].arg(3), kStomper);
    EXPECT_EQ(rumble[0].arg(4), 12u);
    EXPECT_EQ(rumble[0].arg(5), 0x0BADF00Du);
    EXPECT_EQ(f.calls_to(kSquashAir).size(), airborne == 1 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSquash).size(), airborne == 1 ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kItem + 0x4C);
  }
}

// The wait step with the ported walk entries and stomp-hook state change:
// only a facing of exactly +1.0 walks toward +x, and the hook is stored.
TEST_F(OldBruffStoreOrder, WaitStartsTheWalkThroughThePortedEntries) {
  // The walk entries and the hooked state change run as ported code here, unlike in the first
  // test, which stubs kHooked. The state is therefore read from the calls to kEnter, one level
  // further down.
  item_smoke::plant(f, kWalkLeft, {kHooked});
  item_smoke::plant(f, kWalkRight, {kHooked});
  item_smoke::plant(f, kHooked, {kEnter, kHookBit});
  struct Case {
    f32 facing;
    u32 state;
  };
  // The last two facings are the single-precision neighbours of 1.0 on either side. Both must give
  // state 1, so the comparison has to be exact, with no tolerance and no test of the sign.
  for (const Case& k : {Case{1.0f, 2}, Case{-1.0f, 1}, Case{0.99999994f, 1}, Case{1.0000001f, 1}}) {
    SCOPED_TRACE(k.facing);
    f.set_u32(kItem + 0xDF8, 0);
    f.set_u32(kItem + 0xD30, 0);
    f.set_f32(kItem + 0x2C, k.facing);
    run(kWaitPhys, {kWalkRight, kWalkLeft, kAlign});
    const auto states = f.calls_to(kEnter);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].arg(4), k.state);
    EXPECT_EQ(states[0].arg(5), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD30), 0x802D8098u);
    EXPECT_EQ(f.calls_to(kAlign).size(), 1u);
  }
}

}  // namespace
}  // namespace item_oldbruff_store_order_test
}  // namespace korv::game::item_oldbruff_store_order_test
