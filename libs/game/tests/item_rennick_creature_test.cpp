// The exploding creature on the port fixture where narrow values decide: the
// set-up's fuse from 180 less the attribute (wrapping), its byte-wide mark
// that keeps the other flag bits, the freeze-frame test of the frame against
// the signed attribute converted to single, and the contact and event tests
// against neighbouring flag bits and states.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_rennick_creature_test {
namespace item_rennick_creature_test {
namespace {

namespace it = item;

// Runs the unit's functions by guest address against records laid out by hand, then checks the
// words and bytes they leave at exact offsets. The fixture registers the unit, links the item to
// its attributes and joint table, and stubs the callees, so a test sees which calls were made and
// with what arguments. Each test walks a table of cases that share one fixture, so every case
// clears the call log and rewrites its inputs first.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kJointTable = 0x80660000;

constexpr u32 kRate = 0x8000BA0C, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8;
constexpr u32 kBlastMark = 0x8026BD24, kAirStepFloor = 0x8026DA08, kStop = 0x80273454, kRelease = 0x80274250;
constexpr u32 kLife = 0x8027518C, kBlastFlags = 0x80275444, kHurtOn = 0x802756D0, kAirborne = 0x802762BC;
constexpr u32 kReleaseStart = 0x80279CDC, kHide = 0x80371D9C;

constexpr u32 kContact = 0x802D09D0, kSpawned = 0x802D0A0C, kEvent = 0x802D0AD0, kColl1 = 0x802D0BB8;

struct Rennick : ::testing::Test {
  Rennick() {
    f.register_unit("vantor/it/kinds/itrennick");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_u32(kItem + it::joint_table, kJointTable);
    for (const u32 s : {kRate, kSound, kOffFloor, kBlastMark, kStop, kRelease, kLife, kBlastFlags, kHurtOn, kAirborne,
                        kReleaseStart, kHide})
      f.stub(s);
    // Stores the requested state from r4 in the item, because the tests read the state back from
    // memory after the call.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // Reads the member at call time, so assigning floor before a run picks the step's result in
    // r3.
    f.stub(kAirStepFloor, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  u32 floor = 0;
};

TEST_F(Rennick, SetUpFuseWrapsAndTheMarkKeepsTheOtherBits) {
  struct Case {
    u32 shortening, fuse;
    u8 flags_before, flags_after;
  };
  // The fuse is 180 minus the shortening modulo 2^32: 181 gives 0xFFFFFFFF, and 0xFFFFFFFF, which
  // is minus one, gives 181. The mark is an OR with 0x80, so 0x5A becomes 0xDA and 0x80 stays as
  // it is.
  for (const Case c : {Case{60, 120, 0x00, 0x80}, Case{180, 0, 0x7F, 0xFF}, Case{181, 0xFFFFFFFF, 0x80, 0x80},
                       Case{0x80000000, 0x800000B4, 0x21, 0xA1}, Case{0xFFFFFFFF, 181, 0x5A, 0xDA}}) {
    SCOPED_TRACE(c.shortening);
    f.clear_calls();
    f.set_u32(kAttrs + 0x8, c.shortening);
    f.set_u32(kAttrs + 0xC, 0x80000007);
    f.set_u8(kItem + 0xDC8, c.flags_before);
    f.set_u8(kItem + 0xDC9, 0x3C);
    // A stale value that must be replaced by 1 as a whole word; merging the two would leave 0x81.
    f.set_u32(kItem + it::xDAC, 0x80);
    run(kSpawned);
    EXPECT_EQ(w(kItem + 0xE34), c.fuse);
    EXPECT_EQ(w(kItem + 0xE38), 0x80000007u);
    EXPECT_EQ(w(kItem + it::xDAC), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDC8), c.flags_after);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDC9), 0x3C);
    EXPECT_EQ(f.calls_to(kReleaseStart).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kStop).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  }
}

// The frame is compared with the attribute as a signed integer converted to
// single: the limit rounds beyond 2^24 and is negative with the top bit.
TEST_F(Rennick, FreezeFrameAgainstTheSignedAttribute) {
  struct Case {
    u32 floor, limit;
    f32 frame;
    bool freezes;
  };
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // Freezing needs a zero floor result and a frame at or past the limit. 0x100 counts as floor
  // although its low byte is zero. 16777217 rounds to 16777216, so that frame freezes; 0x7FFFFFFF
  // rounds up to 2147483648, so 2147483520, the single just below, does not. NaN fails the
  // comparison.
  for (const Case c :
       {Case{0, 30, 29.999998f, false}, Case{0, 30, 30.0f, true}, Case{0, 30, 31.0f, true},
        Case{0x100, 30, 40.0f, false}, Case{0, 0, -0.0f, true}, Case{0, 0xFFFFFFFF, -1.0f, true},
        Case{0, 0xFFFFFFFF, -1.5f, false}, Case{0, 0x80000000, -1e9f, true}, Case{0, 16777217, 16777216.0f, true},
        Case{0, 0x7FFFFFFF, 2147483520.0f, false}, Case{0, 30, kNaN, false}}) {
    SCOPED_TRACE(c.frame);
    f.clear_calls();
    floor = c.floor;
    f.set_u32(kAttrs + 0x4, c.limit);
    f.set_f32(kItem + it::anim_frame, c.frame);
    // Set again for each case, since a freeze leaves 2 here and the cases without one expect 1.
    f.set_u32(kItem + it::state, 1);
    EXPECT_EQ(run(kColl1), 0u);
    EXPECT_EQ(f.calls_to(kAirStepFloor).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kRate).size(), c.freezes ? 1u : 0u);
    EXPECT_EQ(w(kItem + it::state), c.freezes ? 2u : 1u);
  }
}

TEST_F(Rennick, ContactAndEventAgainstNeighbouringBitsAndStates) {
  struct Case {
    u32 function, state;
    u8 held_byte;
    bool explodes;
  };
  // Contact explodes unless the state is 6 or bit 0x10 is set; the event explodes in state 4 alone
  // and ignores that bit. 0x106 and 0x104 equal 6 and 4 only in their low byte, so they catch a
  // narrowed comparison.
  for (const Case c :
       {Case{kContact, 0, 0xEF, true}, Case{kContact, 5, 0x10, false}, Case{kContact, 0xFFFFFFFF, 0x00, true},
        Case{kContact, 0x106, 0x00, true}, Case{kContact, 6, 0xEF, false}, Case{kEvent, 0x104, 0x00, false},
        Case{kEvent, 4, 0x10, true}, Case{kEvent, 6, 0x00, false}}) {
    SCOPED_TRACE(c.function + c.state);
    f.clear_calls();
    f.set_u32(kItem + it::state, c.state);
    f.set_u8(kItem + 0xDCA, c.held_byte);
    // The bytes on both sides have bit 0x10 set, so reading the wrong one would stop the contact
    // cases that must explode.
    f.set_u8(kItem + 0xDC9, 0xFF);
    f.set_u8(kItem + 0xDCB, 0xFF);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    EXPECT_EQ(f.calls_to(kHide).size(), c.explodes ? 1u : 0u);
    if (c.explodes) {
      EXPECT_EQ(f.calls_to(kRelease).size(), (c.held_byte & 0x10) != 0 ? 1u : 0u);
      EXPECT_EQ(w(kItem + it::state), 6u);
    }
    if (c.function == kEvent) {
      // r3 held the object on entry, so the zero has to come from the event itself, whether or not
      // it exploded.
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
  }
}

}  // namespace
}  // namespace item_rennick_creature_test
}  // namespace korv::game::item_rennick_creature_test
