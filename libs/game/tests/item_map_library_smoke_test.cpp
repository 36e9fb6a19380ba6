// The item map library on the port fixture: the collision class by kind,
// the wall queries with both walls touched, the squeeze and the nudges, the
// recorded contact's registers, a bounce off a floor, and the roll's spin.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_map_library_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGobj = 0x80600000;
constexpr u32 kItem = 0x80610000;
// The collision data is part of the item itself, so its offsets below are relative to 0x378 within
// the item.
constexpr u32 kColl = kItem + 0x378;
constexpr u32 kAttrs = 0x80620000;
constexpr u32 kDesc = 0x80630000;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Links a GObj to an item and the item to its attributes, which is all the tests share. Each test
// then writes the contact flags and vectors it needs, calls a library function by address and
// checks r3, the item's fields and the stubbed calls.
struct MapLibrarySmoke : ::testing::Test {
  MapLibrarySmoke() {
    f.register_unit("vantor/it/itmaplib");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kItem + 0xCC, kAttrs);
  }
  // Reloads r3 and r4 on every call, since the previous one may have changed them. For a function
  // without a result, the value returned is just what was left in r3.
  u32 call_r3(u32 addr, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(MapLibrarySmoke, NewItemsTakeTheCollisionClassOfTheirKind) {
  constexpr u32 kSetUp = 0x80275E98;
  constexpr u32 kInit = 0x80041EE4, kFixed = 0x8004220C, kFacing = 0x800436D8, kKeep = 0x80043670;
  plant_bl_calls(f, kSetUp, {kInit, kFixed, kFacing, kKeep});
  for (const u32 t : {kInit, kFixed, kFacing, kKeep}) f.stub(t);
  struct Case {
    i32 kind;
    u8 cls;
  };
  // The kinds sit on both sides of a change of class, such as 34 and 35. Kind 238 expects 0xF, the
  // value the preset already holds.
  for (const Case c : {Case{-1, 2}, Case{34, 2}, Case{35, 4}, Case{47, 4}, Case{160, 5}, Case{191, 4}, Case{233, 3},
                       Case{237, 4}, Case{238, 0xF}}) {
    // The class takes bits 3 to 6 and the other bits, mask 0x87, must survive. Class 2 therefore
    // turns 0xFF into 0x97. Without the reset, kind 238 would show the class of the case before
    // it.
    f.set_u8(kColl + 0x34, 0xFF);
    f.set_u32(kItem + 0x10, u32(c.kind));
    f.set_f32(kItem + 0x2C, -1.0f);
    call_r3(kSetUp, kDesc);
    EXPECT_EQ((rt::read8(f.cpu(), kColl + 0x34) >> 3) & 0xF, c.cls) << c.kind;
    EXPECT_EQ(rt::read8(f.cpu(), kColl + 0x34) & 0x87, 0x87);
    // The float -1.0 in the item has to arrive as the integer -1. Calls add up over the loop, so
    // back() picks the one of this case.
    EXPECT_EQ(f.calls_to(kFacing).back().arg(4), u32(-1));
  }
}

TEST_F(MapLibrarySmoke, WallQueriesLetTheRightWallWin) {
  // Sets the flags of both walls, six bits each. The two walls carry the ids 11 and 22, so the id
  // stored in the item shows which one was kept.
  f.set_u32(kColl + 0x134, 0x0000003F | 0x00000FC0);
  f.set_u32(kColl + 0x160, 11);
  f.set_u32(kColl + 0x174, 22);
  f.set_u32(kColl + 0x17C, 0x3F800000);
  EXPECT_EQ(call_r3(0x80276308), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC30), 22u);
  // A marker: the query that finds no floor must return 0 and leave this field alone.
  f.set_u32(kItem + 0xC30, 5);
  EXPECT_EQ(call_r3(0x802763B8), 0u);  // no floor
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC30), 5u);
  EXPECT_EQ(call_r3(0x80276348, 0x80640000), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80640000), 0x3F800000u);
}

TEST_F(MapLibrarySmoke, SqueezedItemsNarrowTheirBoxOthersAreNudged) {
  constexpr u32 kNudge = 0x80276D9C;
  constexpr u32 kFixed = 0x8004220C, kFacing = 0x800436D8;
  plant_bl_calls(f, kNudge, {kFixed, kFacing});
  f.stub(kFixed);
  f.stub(kFacing);
  // One bit from each wall's group, which is enough to count as squeezed.
  f.set_u32(kColl + 0x134, 0x41);
  f.set_f32(kColl + 0xB4, 3.0f);
  f.set_f32(kColl + 0xBC, -2.5f);
  for (const u16 facing : {u16(1), u16(0xFFFF)}) {
    f.set_u16(kColl + 0x36, facing);
    EXPECT_EQ(call_r3(kNudge, 0), 0u);
    // Each expected width is the distance to that side less 1: 3.0 gives 2.0 and 2.5 gives 1.5.
    // Turning the item round swaps the two fields.
    EXPECT_EQ(f32_of(f.cpu(), kItem + 0xC24), facing == 1 ? 2.0f : 1.5f);
    EXPECT_EQ(f32_of(f.cpu(), kItem + 0xC28), facing == 1 ? 1.5f : 2.0f);
    EXPECT_EQ(f.calls_to(kFixed).back().farg(3), facing == 1 ? 2.0 : 1.5);
  }
  f.set_u32(kColl + 0x134, 0);
  // The same two bits, now in the word after the current flags, make the function nudge the item
  // instead of narrowing its box.
  f.set_u32(kColl + 0x138, 0x41);
  f.set_f32(kItem + 0x4C, 10.0f);
  // The call with 0 moves x from 10 to 11.5 and returns 1; the call with 0xF moves it back and
  // returns 0. These values are exact in binary, so the sum can be compared for equality.
  EXPECT_EQ(call_r3(kNudge, 0), 1u);
  EXPECT_EQ(call_r3(kNudge, 0xF), 0u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x4C), 10.0f);  // +1.5, then -1.5
}

TEST_F(MapLibrarySmoke, RecordedContactKeepsTheLastGroupAndTheGuestRegisters) {
  // Floor and wall bits together: the floor's id 77 must be the one that stays.
  f.set_u32(kColl + 0x134, 0x00018000 | 0x0000003F);
  f.set_u32(kColl + 0x14C, 77);
  f.set_u32(kColl + 0x154, 0x11);
  f.set_u32(kColl + 0x158, 0x22);
  f.set_u32(kColl + 0x15C, 0x33);
  call_r3(0x80276CEC);
  rt::Regs& r = f.cpu().regs;
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC2C), 77u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xB4), 0x33u);
  // The registers left behind are checked too, because they are part of what the guest routine
  // leaves for its caller.
  EXPECT_EQ(r.gpr[3], 77u);
  EXPECT_EQ(r.gpr[4], kItem);
  EXPECT_EQ(r.gpr[5], kColl);
  EXPECT_EQ(r.gpr[0], 0x33u);  // the floor normal's last word

  f.set_u32(kColl + 0x134, 0);  // no contact: the gobj is stored
  call_r3(0x80276CEC);
  // The field thus holds either a surface id or the item's own GObj, depending on whether there
  // was contact.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC2C), kGobj);
}

TEST_F(MapLibrarySmoke, FloorBounceKeepsTheSpeedTimesTheFactor) {
  constexpr u32 kBounce = 0x8027781C;
  constexpr u32 kMirror = 0x8000DC6C, kAdd = 0x8000D4A0, kFloorSpeed = 0x8004CB78, kNormalize = 0x8000D3B0;
  plant_bl_calls(f, kBounce, {kMirror, kMirror, kMirror, kMirror, kAdd, kAdd, kAdd, kAdd, kAdd, kAdd, kAdd, kAdd,
                           kFloorSpeed, kNormalize});
  // Flipping the sign bit of y is a full mirror only because the normal is (0, 1, 0); another
  // normal would need a real reflection.
  f.stub(kMirror, [](rt::Cpu& c) {  // about a level floor: y flips
    rt::write32(c, c.regs.gpr[3] + 4, rt::read32(c, c.regs.gpr[3] + 4) ^ 0x80000000);
  });
  f.stub(kAdd, [](rt::Cpu& c) {
    for (u32 k = 0; k < 2; ++k)
      rt::write32(c, c.regs.gpr[3] + 4 * k,
                  std::bit_cast<u32>(f32_of(c, c.regs.gpr[3] + 4 * k) + f32_of(c, c.regs.gpr[4] + 4 * k)));
  });
  // Reports no surface speed, so the additions for a moving floor are skipped and one call to kAdd
  // remains.
  f.stub(kFloorSpeed, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Works on x and y only and needs a vector that is not zero, as 0 / 0 would give NaN.
  f.stub(kNormalize, [](rt::Cpu& c) {
    const f32 x = f32_of(c, c.regs.gpr[3]), y = f32_of(c, c.regs.gpr[3] + 4);
    const f32 l = std::sqrt(x * x + y * y);
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(x / l));
    rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(y / l));
  });
  f.set_u32(kColl + 0x134, 0x00008000);
  f.set_f32(kColl + 0x154 + 4, 1.0f);  // floor normal (0, 1, 0)
  f.set_f32(kItem + 0x40, 0.0f);
  // The velocity points against the normal, so the item bounces: a speed of 4 times the factor 0.5
  // leaves 2 upwards.
  f.set_f32(kItem + 0x44, -4.0f);
  f.set_f32(kAttrs + 0x58, 0.5f);
  EXPECT_EQ(call_r3(kBounce), 1u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 2.0f);
  EXPECT_EQ(f.calls_to(kAdd).size(), 1u);  // no surface speed reported

  f.set_f32(kItem + 0x44, 4.0f);  // moving away: no bounce
  EXPECT_EQ(call_r3(kBounce), 0u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 4.0f);
}

TEST_F(MapLibrarySmoke, RollSpinFollowsTravelAndFacing) {
  constexpr u32 kSpin = 0x802775F0;
  constexpr u32 kVel = 0x80650000;
  f.set_f32(kItem + 0x34, 1.0f);
  f.set_f32(kItem + 0xC20, 2.0f);
  f.set_f32(kVel, 0.0f);
  f.set_f32(kVel + 4, 4.0f);
  struct Case {
    f32 facing;
    u8 keep;
    f32 spin;
  };
  // Built from the bits of the float nearest 0.85; doubling it is exact, so the result, about 1.7,
  // can be compared for equality.
  const f32 base = std::bit_cast<f32>(0x3F59999Au) * 2.0f;
  // With 0x40 set, the sign of the spin follows the facing. With it clear, both facings give the
  // same negative spin for this upward velocity.
  for (const Case c : {Case{1.0f, 0x40, base}, Case{-1.0f, 0x40, -base}, Case{1.0f, 0x00, -base},
                       Case{-1.0f, 0x00, -base}}) {
    f.set_f32(kItem + 0x2C, c.facing);
    f.set_u8(kItem + 0xDCB, c.keep);
    call_r3(kSpin, kVel);
    EXPECT_EQ(f32_of(f.cpu(), kItem + 0xD3C), c.spin) << c.facing << " " << int(c.keep);
  }
}

}  // namespace
}  // namespace korv::game::item_map_library_smoke_test
