// The item map library on the port fixture: the ground/air word, the ECB
// extents scaled and applied with the facing, the collision record set up
// for a new item (object class by kind, placement or previous position),
// the start of a collision step with the ECB following the joint, the
// placement of spawned and released items, the contact queries with their
// line ids and normals, the squeeze and nudges of an item between surfaces,
// and the slope alignment of a model joint.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::map_library {
namespace {

using item_smoke::plant;

// Exercises guest functions that keep an item and its collision record in step, with the record's
// own routines and the stage queries stubbed. The rigs build on each other: Rig lays out the item
// and its extents, PlaceRig adds a position and a sweep that moves the record, ContactRig adds
// contact flags, line ids and normals, and SlopeRig adds a joint and an angle. Some stubs just
// record their calls; others write into guest memory, so a test can see whether the code reads the
// outcome back. Expected values follow from the numbers the rigs plant, so changing a rig affects
// the tests built on it.
constexpr char kUnit[] = "vantor/it/itmaplib";
constexpr u32 kGrounded = 0x802762B0, kAirborne = 0x802762BC, kSetUp = 0x80275E98, kSetExtents = 0x80275D5C;
constexpr u32 kRestoreExtents = 0x80275DFC, kStepStart = 0x80276214, kFollowJoint = 0x80276278;
constexpr u32 kEdge = 0x802762D8, kWall = 0x80276308, kWallNormal = 0x80276348, kFloor = 0x802763B8;
constexpr u32 kCeiling = 0x802763E0, kNormal = 0x80276408, kNudge = 0x80276D9C;
constexpr u32 kSetECB = 0x8004220C, kFacingDir = 0x800436D8, kInitRecord = 0x80041EE4, kMarkPlaced = 0x80043670;
constexpr u32 kSetECBAngle = 0x800436E4, kSpinAngle = 0x80274990, kSweepPlace = 0x80276100, kDropPlace = 0x80276174;
// The record lies inside the item, so item offsets from 0x378 on and record offsets name the same
// memory.
constexpr u32 kRecord = kItem + 0x378, kAttrs = 0x80A81000, kDesc = 0x80A82000;


struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    for (const u32 a : {kSetECB, kFacingDir, kMarkPlaced, kSetECBAngle}) f.stub(a);
    // The record's initialisation leaves a mark in the class byte.
    f.stub(kInitRecord, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x34, 0xA5); });
    // Just off the single grid: a caller that rounds passes on exactly 7.0.
    f.stub(kSpinAngle, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 7.000000001; });
    f.set_u32(kItem + 0xCC, kAttrs);
    // The scale at +0x38 is 1.5, so scaled extents come out one and a half times the stored ones,
    // 4.0 as 6.0.
    f.set_f32(kItem + 0x38, 1.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    const f32 extents[] = {4.0f, -1.0f, 2.5f, 3.0f};
    for (u32 i = 0; i < 4; ++i) {
      // The extents in force are at +0xC1C and the saved ones at +0xC0C; the difference of 10
      // tells them apart.
      f.set_f32(kItem + 0xC1C + 4 * i, extents[i]);
      f.set_f32(kItem + 0xC0C + 4 * i, extents[i] + 10.0f);
    }
  }
  rt::Cpu& cpu() { return f.cpu(); }
  mem::WriteLog run(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
  // The extents handed to the record, and the facing it was told.
  void expect_applied(const f32 (&extents)[4], f32 scale, u32 told) {
    const auto ecb = f.calls_to(kSetECB);
    ASSERT_EQ(ecb.size(), 1u);
    EXPECT_EQ(ecb[0].arg(3), kRecord);
    EXPECT_EQ(ecb[0].arg(4), kGObj);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ecb[0].farg(1 + i), f64(extents[i] * scale)) << i;
    const auto facing = f.calls_to(kFacingDir);
    ASSERT_EQ(facing.size(), 1u);
    EXPECT_EQ(facing[0].arg(3), kRecord);
    EXPECT_EQ(facing[0].arg(4), told);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single_at(cpu(), kItem + 0xC1C + 4 * i), extents[i]) << i;
  }
};

TEST(ItemMapLibrary, GroundedAndAirborne) {
  for (const u8 dcb : {u8(0x01), u8(0x00), u8(0xFF)}) {
    Rig r;
    // 7 is neither state, so the store of 1 for air must really happen, and grounding then has to
    // turn that 1 into 0.
    r.f.set_u32(kItem + 0xC0, 7);
    r.f.set_u8(kItem + 0xDCB, dcb);
    const mem::WriteLog air = r.run(kAirborne, kItem);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC0), 1u);
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), dcb & 0xFE);
    std::vector<std::string> stores = testing::store_texts(air);
    // Exactly two stores in this order: the state word, then the byte with just its lowest bit
    // cleared, for example 0xFF to 0xFE.
    EXPECT_EQ(stores, (std::vector<std::string>{"80A100C0: 00000001",
                                                fmt::format("80A10DCB: {:02X}", dcb & 0xFE)}));
    r.run(kGrounded, kItem);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC0), 0u);
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), dcb & 0xFE);
  }
}

TEST(ItemMapLibrary, TheExtentsAreScaledAndTheFacingTold) {
  struct Case {
    f32 facing;
    u32 told;
  };
  // Only a facing of exactly -1 is told as -1; -0.5, zero and NaN all give 1.
  for (const Case& k : {Case{-1.0f, u32(-1)}, Case{1.0f, 1}, Case{0.0f, 1}, Case{kNaN, 1}, Case{-0.5f, 1}}) {
    SCOPED_TRACE(k.facing);
    Rig r;
    plant(r.f, kSetExtents, {kSetECB, kFacingDir});
    r.f.set_f32(kItem + 0x2C, k.facing);
    constexpr u32 kSource = 0x80A83000;
    const f32 fresh[] = {0.3f, -7.0f, 1e-3f, 5.5f};
    for (u32 i = 0; i < 4; ++i) r.f.set_f32(kSource + 4 * i, fresh[i]);
    r.run(kSetExtents, kGObj, kSource);
    r.expect_applied(fresh, 1.5f, k.told);
    EXPECT_EQ(r.f.calls_to(kSetECB).at(0).lr, site(kSetExtents, 0));
  }
  Rig same;
  same.run(kSetExtents, kGObj, kItem + 0xC1C);
  same.expect_applied({4.0f, -1.0f, 2.5f, 3.0f}, 1.5f, 1);
  Rig saved;
  // Restoring takes the saved set, 4 + 10 = 14 and so on, and makes it the set in force.
  saved.run(kRestoreExtents);
  saved.expect_applied({14.0f, 9.0f, 12.5f, 13.0f}, 1.5f, 1);
}

TEST(ItemMapLibrary, ANewItemsRecordByKind) {
  struct Case {
    i32 kind;
    u8 klass;  // 0: the field left as the initialisation left it
  };
  // The tested kinds sit at the edges of the ranges: up to 34 class 2, from 35 class 4, from 43
  // class 3, at 47 class 4, from 48 class 5, from 191 class 4, from 208 class 3, from 234 class 4,
  // and from 238 no store. Kind -3 shows that the compare is signed.
  const Case cases[] = {{34, 2}, {-3, 2}, {35, 4}, {42, 4}, {43, 3}, {46, 3},  {47, 4},  {48, 5},  {160, 5},
                        {190, 5}, {191, 4}, {207, 4}, {208, 3}, {233, 3}, {234, 4}, {237, 4}, {238, 0}, {1000, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Rig r;
    r.f.stub(kSweepPlace);
    r.f.stub(kDropPlace);
    r.f.set_u32(kItem + 0x10, u32(k.kind));
    // The top bit of this byte asks for placement; 0x7F sets all the others, so that a looser test
    // would be caught.
    r.f.set_u8(kDesc + 0x44, 0x7F);  // no placement
    for (u32 i = 0; i < 3; ++i) {
      r.f.set_u32(kItem + 0x4C + 4 * i, 0x41000000 + i);
      r.f.set_u32(kDesc + 0x14 + 4 * i, 0x42000000 + i);
    }
    r.f.set_f32(kAttrs + 0x1C, 0.875f);
    r.run(kSetUp, kGObj, kDesc);
    rt::Cpu& c = r.cpu();
    // The class sits in bits 3 to 6 and the rest of the byte must stay: 0xA5 without the field is
    // 0x85, and class 2 adds 0x10, giving 0x95 for kind 34.
    EXPECT_EQ(rt::read8(c, kRecord + 0x34), k.klass ? u8((0xA5 & ~0x78) | k.klass << 3) : 0xA5);
    for (u32 i = 0; i < 3; ++i) {
      // Without placement the record's current position comes from the item and its previous one
      // from the descriptor at +0x14.
      EXPECT_EQ(rt::read32(c, kRecord + 0x04 + 4 * i), 0x41000000 + i);
      EXPECT_EQ(rt::read32(c, kRecord + 0x1C + 4 * i), 0x42000000 + i);
    }
    EXPECT_EQ(single_at(c, kRecord + 0x50), 0.875f);
    r.expect_applied({4.0f, -1.0f, 2.5f, 3.0f}, 1.5f, 1);
    EXPECT_EQ(r.f.calls_to(kInitRecord).at(0).arg(3), kRecord);
    EXPECT_EQ(r.f.calls_to(kMarkPlaced).at(0).arg(3), kRecord);
    EXPECT_TRUE(r.f.calls_to(kSweepPlace).empty());
    EXPECT_TRUE(r.f.calls_to(kDropPlace).empty());
  }
}

TEST(ItemMapLibrary, ANewItemPlacedAgainstTheStage) {
  // Mode 1 takes the sweep, and 0 and 2 both take the drop, so the test is for equality with 1,
  // not for non-zero.
  for (const u32 mode : {1u, 0u, 2u}) {
    SCOPED_TRACE(mode);
    Rig r;
    r.f.stub(kSweepPlace);
    r.f.stub(kDropPlace);
    r.f.set_u8(kDesc + 0x44, 0x80);
    r.f.set_u32(kDesc + 0x48, mode);
    r.f.set_u32(kRecord + 0x1C, 0x12345678);
    r.run(kSetUp, kGObj, kDesc);
    const auto place = r.f.calls_to(mode == 1 ? kSweepPlace : kDropPlace);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].arg(3), kGObj);
    EXPECT_EQ(place[0].arg(4), kDesc + 0x14);
    EXPECT_TRUE(r.f.calls_to(mode == 1 ? kDropPlace : kSweepPlace).empty());
    EXPECT_TRUE(r.f.calls_to(kMarkPlaced).empty());
    // The previous position is left to the placement function, which is stubbed here, so the
    // planted word survives.
    EXPECT_EQ(rt::read32(r.cpu(), kRecord + 0x1C), 0x12345678u);
  }
}

TEST(ItemMapLibrary, AStepStartsFromTheItemsPosition) {
  // Bit 0 alone decides whether the ECB follows the joint; 0xFE has every other bit set and must
  // lead to no calls.
  for (const u8 follow : {u8(0x00), u8(0x01), u8(0xFE)}) {
    SCOPED_TRACE(int(follow));
    Rig r;
    plant(r.f, kFollowJoint, {kSpinAngle, kSetECBAngle});
    r.f.set_u8(kItem + 0xDCE, follow);
    for (u32 i = 0; i < 3; ++i) {
      r.f.set_u32(kRecord + 0x04 + 4 * i, 0x43000000 + i);
      r.f.set_u32(kItem + 0x4C + 4 * i, 0x44000000 + i);
    }
    r.run(kStepStart);
    for (u32 i = 0; i < 3; ++i) {
      // The old current position has to move to the previous one before the item's position
      // overwrites it; in the other order both would read 0x44000000 + i.
      EXPECT_EQ(rt::read32(r.cpu(), kRecord + 0x1C + 4 * i), 0x43000000 + i);
      EXPECT_EQ(rt::read32(r.cpu(), kRecord + 0x04 + 4 * i), 0x44000000 + i);
    }
    const auto angle = r.f.calls_to(kSetECBAngle);
    ASSERT_EQ(angle.size(), (follow & 1) ? 1u : 0u);
    if (angle.empty()) {
      EXPECT_TRUE(r.f.calls().empty());
      continue;
    }
    EXPECT_EQ(r.f.calls_to(kSpinAngle).at(0).arg(3), kGObj);
    EXPECT_EQ(angle[0].arg(3), kRecord);
    EXPECT_EQ(angle[0].farg(1), f64(7.0f));
    EXPECT_EQ(angle[0].lr, site(kFollowJoint, 1));
  }
}

// Placement against the stage.

constexpr u32 kSweep = 0x800471F8, kRay = 0x80051EC8, kOwnerRecord = 0x8026C100, kFloorUsable = 0x80054ED8;
constexpr u32 kFloorBelow = 0x8005199C, kConnected = 0x80054F68, kFloorOffset = 0x8004DD90, kPlaceAt = 0x80043680;
constexpr u32 kOwnerPos = 0x8026BC90, kClassify = 0x80272D40, kItemCentre = 0x8026BB88, kFighterCentre = 0x8026BB68;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kPlaceOnOwner = 0x802759DC, kLetGo = 0x80275BC8, kCommon = 0x80A86000, kOwnerG = 0x80A87000;
constexpr u32 kOwnerColl = 0x80A88000, kPrev = 0x80A89000;

struct PlaceRig : Rig {
  // sweep_result is what the sweep returns in r3. The record moves whatever it is, so a caller
  // that ignored a miss would show up in the item's position.
  explicit PlaceRig(u32 sweep_result = 0) {
    f.set_u32(0x804D6D28, kCommon);
    // Three tuning values: +0xE8 multiplies the release extents, +0xF0 is the lowest floor offset
    // accepted, and +0xF4 is how far down the ground ray reaches.
    f.set_f32(kCommon + 0xE8, 2.0f);
    f.set_f32(kCommon + 0xF0, -3.0f);
    f.set_f32(kCommon + 0xF4, 50.0f);
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x4C + 4 * i, 10.0f * f32(i + 1));
    // A sweep moves the record's current position by (1, 2, 0).
    f.stub(kSweep, [sweep_result](rt::Cpu& c) {
      const u32 rec = c.regs.gpr[3];
      rt::write32(c, rec + 0x04, bits(single_at(c, rec + 0x04) + 1.0f));
      rt::write32(c, rec + 0x08, bits(single_at(c, rec + 0x08) + 2.0f));
      c.regs.gpr[3] = sweep_result;
    });
    f.stub(kPlaceAt);
    f.stub(kReport);
    f.stub(kAssert, assertion);
  }
};

TEST(ItemPlacement, ASweepFromAGivenPosition) {
  PlaceRig r;
  for (u32 i = 0; i < 3; ++i) {
    r.f.set_u32(kPrev + 4 * i, 0x41000000 + i);
    // The record starts at 5, not at the item's 10, 20, 30, so the results 6, 7 and 5 show that
    // the sweep goes on from the record and that its end is copied to the item.
    r.f.set_f32(kRecord + 0x04 + 4 * i, 5.0f);
  }
  r.f.set_u32(kItem + 0xC0, 7);
  r.run(kSweepPlace, kGObj, kPrev);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(r.cpu(), kRecord + 0x1C + 4 * i), 0x41000000 + i);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), 6.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), 7.0f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0x54), 5.0f);
  std::vector<u32> got;
  for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
  EXPECT_EQ(got, (std::vector<u32>{kMarkPlaced, kSweep}));
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC0), 7u);
}

TEST(ItemPlacement, ADropOntoTheGroundBelow) {
  for (const u32 hit : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(hit);
    PlaceRig r;
    // The point is written even on a miss, so the code must look at the result before using it; 2
    // and the sign bit count as hits.
    r.f.stub(kRay, [hit](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x43000000 + i);
      c.regs.gpr[3] = hit;
    });
    r.run(kDropPlace, kGObj, kPrev);
    const auto ray = r.f.calls_to(kRay);
    ASSERT_EQ(ray.size(), 1u);
    const testing::StubCall& c = ray[0];
    EXPECT_EQ(c.arg(3), c.sp + 0x14);
    const u32 ints[] = {0, 0, 0, 1, u32(-1), u32(-1)};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(c.arg(4 + i), ints[i]) << i;
    EXPECT_EQ(c.farg(1), 10.0);
    EXPECT_EQ(c.farg(2), 20.0);
    EXPECT_EQ(c.farg(3), 10.0);
    // The ray runs straight down from (10, 20) by 50, ending at y = -30.
    EXPECT_EQ(c.farg(4), f64(20.0f - 50.0f));
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x4C + 4 * i), hit ? 0x43000000 + i : bits(10.0f * f32(i + 1)));
    EXPECT_EQ(r.f.calls_to(kMarkPlaced).size(), 1u);
    EXPECT_TRUE(r.f.calls_to(kSweep).empty());
  }
}

struct OwnerFloorCase {
  const char* what;
  u32 record;  // the owner's collision record, or 0
  // usable and connected are true for any non-zero word, and below is a line id where -1 means
  // none.
  u32 usable, below, connected;
  f32 offset;
  u32 sweep_result;
  bool on_floor;
};

TEST(ItemPlacement, AReleasedItemOnItsOwnersFloor) {
  const OwnerFloorCase cases[] = {
      {"no owner record", 0, 1, 7, 1, 0.0f, 0, false},
      {"on the floor", kOwnerColl, 1, 7, 1, 0.5f, 0, true},
      {"usable and connected answered 2", kOwnerColl, 2, 7, 2, 0.5f, 0, true},
      {"usable and connected answered the sign bit", kOwnerColl, 0x80000000, 7, 0x80000000, 0.5f, 0, true},
      {"offset at the threshold", kOwnerColl, 1, 7, 1, -3.0f, 0, true},
      {"offset below it", kOwnerColl, 1, 7, 1, -3.0001f, 1, false},
      {"NaN offset", kOwnerColl, 1, 7, 1, kNaN, 0, false},
      {"floor not usable", kOwnerColl, 0, 7, 1, 0.5f, 1, false},
      {"no floor below", kOwnerColl, 1, u32(-1), 1, 0.5f, 0, false},
      {"not connected", kOwnerColl, 1, 7, 0, 0.5f, 1, false},
  };
  for (const OwnerFloorCase& k : cases) {
    SCOPED_TRACE(k.what);
    PlaceRig r(k.sweep_result);
    r.f.stub(kOwnerRecord, [k](rt::Cpu& c) { c.regs.gpr[3] = k.record; });
    r.f.stub(kFloorUsable, [k](rt::Cpu& c) { c.regs.gpr[3] = k.usable; });
    r.f.stub(kFloorBelow, [k](rt::Cpu& c) { c.regs.gpr[3] = k.below; });
    r.f.stub(kConnected, [k](rt::Cpu& c) { c.regs.gpr[3] = k.connected; });
    r.f.stub(kFloorOffset, [k](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], bits(k.offset)); });
    r.f.stub(kOwnerPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(100.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(200.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-1.0f));
    });
    r.f.set_u32(kOwnerColl + 0x14C, 33);
    // The fallback start below is 5 above the owner's y, which is the middle of these two values:
    // (9 + 1) / 2.
    r.f.set_f32(kOwnerColl + 0xA8, 9.0f);
    r.f.set_f32(kOwnerColl + 0xB0, 1.0f);
    r.f.set_u32(kItem + 0xC0, 5);
    r.f.set_u32(kItem + 0x4C4, 0x99);
    const mem::WriteLog log = r.run(kPlaceOnOwner, kGObj, kOwnerG);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(r.f.calls_to(kOwnerRecord).at(0).arg(3), kOwnerG);
    if (!k.record) {
      EXPECT_EQ(r.f.calls().size(), 1u);
      // Without an owner record nothing in the item may change: any store must lie at 0x81000000
      // or above, beyond the planted objects.
      for (const mem::WriteLogEntry& e : log) EXPECT_TRUE(e.addr >= 0x81000000) << std::hex << e.addr;
      continue;
    }
    EXPECT_EQ(r.f.calls_to(kFloorUsable).at(0).arg(3), 33u);
    // The floor line is stored whatever the offset turns out to be, so the too-low and NaN offsets
    // still leave 7 in the item although they go on to the sweep.
    const bool floor_found = k.usable && k.below != u32(-1) && k.connected;
    EXPECT_EQ(rt::read32(c, kItem + 0x4C4), floor_found ? 7u : 0x99u);
    if (floor_found) {
      const auto offset = r.f.calls_to(kFloorOffset).at(0);
      EXPECT_EQ(offset.arg(3), 7u);
      EXPECT_EQ(offset.arg(4), offset.sp + 0x44);
      EXPECT_EQ(offset.arg(5), offset.sp + 0x40);
      EXPECT_EQ(r.f.calls_to(kConnected).at(0).arg(3), 7u);
      EXPECT_EQ(r.f.calls_to(kConnected).at(0).arg(4), 33u);
    }
    if (k.on_floor) {
      EXPECT_EQ(single_at(c, kItem + 0x4C), 10.0f);
      EXPECT_EQ(single_at(c, kItem + 0x50), 20.0f + k.offset);
      EXPECT_EQ(single_at(c, kItem + 0x54), 30.0f);
      EXPECT_EQ(r.f.calls_to(kPlaceAt).at(0).arg(3), kRecord);
      EXPECT_EQ(r.f.calls_to(kPlaceAt).at(0).arg(4), kItem + 0x4C);
      EXPECT_EQ(rt::read32(c, kItem + 0xC0), 0u);
      EXPECT_TRUE(r.f.calls_to(kSweep).empty());
      continue;
    }
    // The fallback sweep from the owner's body centre to the item.
    EXPECT_EQ(single_at(c, kRecord + 0x1C), 100.0f);
    EXPECT_EQ(single_at(c, kRecord + 0x20), 205.0f);
    EXPECT_EQ(single_at(c, kRecord + 0x24), -1.0f);
    ASSERT_EQ(r.f.calls_to(kSweep).size(), 1u);
    // The sweep decides the rest: a hit grounds the item at the swept point, 10 + 1 and 20 + 2,
    // and a miss leaves its position and makes it airborne.
    EXPECT_EQ(rt::read32(c, kItem + 0xC0), k.sweep_result ? 0u : 1u);
    EXPECT_EQ(single_at(c, kItem + 0x4C), k.sweep_result ? 11.0f : 10.0f);
    EXPECT_EQ(single_at(c, kItem + 0x50), k.sweep_result ? 22.0f : 20.0f);
  }
}

TEST(ItemPlacement, LettingGoWithTheReleaseExtents) {
  struct Case {
    u32 owner, klass;
    bool follow;
  };
  for (const Case& k : {Case{0, 0, true}, Case{kOwnerG, 0, true}, Case{kOwnerG, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << k.owner << " " << k.klass << " " << k.follow);
    PlaceRig r;
    r.f.stub(kClassify, [k](rt::Cpu& c) { c.regs.gpr[3] = k.klass; });
    for (const u32 centre : {kItemCentre, kFighterCentre}) {
      // The two centres differ in the sign of x, so the sweep's start tells which one was asked.
      r.f.stub(centre, [centre](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], centre == kItemCentre ? bits(-7.0f) : bits(7.0f));
        rt::write32(c, c.regs.gpr[4] + 4, bits(8.0f));
        rt::write32(c, c.regs.gpr[4] + 8, bits(9.0f));
      });
    }
    const f32 release[] = {1.0f, -2.0f, 0.5f, 0.25f};
    for (u32 i = 0; i < 4; ++i) r.f.set_f32(kItem + 0xBFC + 4 * i, release[i]);
    r.f.set_u8(kItem + 0xDCE, k.follow ? 0x01 : 0xFE);
    r.f.set_u8(kItem + 0xDCB, 0x01);
    r.f.set_u32(kItem + 0xC0, 0);
    r.run(kLetGo, kGObj, k.owner);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(rt::read32(c, kItem + 0xC0), 1u);
    EXPECT_EQ(rt::read8(c, kItem + 0xDCB), 0x00);
    // The extents in force before are saved; with the follow bit the
    // doubled release extents are applied.
    const f32 before[] = {4.0f, -1.0f, 2.5f, 3.0f};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single_at(c, kItem + 0xC0C + 4 * i), before[i]) << i;
    const auto ecb = r.f.calls_to(kSetECB);
    ASSERT_EQ(ecb.size(), k.follow ? 1u : 0u);
    if (k.follow) {
      // Each extent is doubled by the common factor and then scaled, so 1.0 reaches the record as
      // 3.0 and -2.0 as -6.0.
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ecb[0].farg(1 + i), f64(release[i] * 2.0f * 1.5f)) << i;
    }
    // The sweep starts at the owner's centre (or the item) and ends at the item.
    const f32 start[] = {k.owner == 0 ? 10.0f : k.klass == 1 ? -7.0f : 7.0f, k.owner ? 8.0f : 20.0f,
                         k.owner ? 9.0f : 30.0f};
    // No owner starts the sweep at the item, class 1 at the item centre and class 0 at the fighter
    // centre.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single_at(c, kRecord + 0x1C + 4 * i), start[i]) << i;
    EXPECT_EQ(single_at(c, kItem + 0x4C), 11.0f);
    EXPECT_EQ(single_at(c, kItem + 0x50), 22.0f);
    EXPECT_EQ(r.f.calls_to(kItemCentre).size(), k.owner && k.klass == 1 ? 1u : 0u);
    EXPECT_EQ(r.f.calls_to(kFighterCentre).size(), k.owner && k.klass == 0 ? 1u : 0u);
  }
}

TEST(ItemPlacement, LettingGoFromAnOwnerThatIsNeitherStops) {
  PlaceRig r;
  r.f.stub(kClassify, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(kLetGo, kGObj, kOwnerG); }),
            "assert 0x803f1f58 127 0x804d5198");
  const auto report = r.f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803F1F38u);
}

// Contact flag groups of the current step and the ids of their lines.
constexpr u32 kLeftBits = 0x0000003F, kRightBits = 0x00000FC0, kCeilingBits = 0x00006000, kFloorBits = 0x00018000;

struct ContactRig : Rig {
  explicit ContactRig(u32 flags, u32 previous = 0) {
    // Current flags are at +0x134 and the previous step's at +0x138. Floor, left wall, right wall
    // and ceiling follow as blocks 0x14 apart, each with its normal 8 bytes after its line id, so
    // the floor's are at +0x14C and +0x154.
    f.set_u32(kRecord + 0x134, flags);
    f.set_u32(kRecord + 0x138, previous);
    f.set_u32(kRecord + 0x14C, 101);
    f.set_u32(kRecord + 0x160, 102);
    f.set_u32(kRecord + 0x174, 103);
    f.set_u32(kRecord + 0x188, 104);
    for (u32 n = 0; n < 4; ++n)
      for (u32 i = 0; i < 3; ++i) f.set_u32(kRecord + 0x154 + 0x14 * n + 4 * i, 0x3F000000 + 0x100 * n + i);
    // The item's line id starts as 0xFFFFFFFF, and a query that finds nothing must leave it so.
    f.set_u32(kItem + 0xC30, 0xFFFFFFFF);
  }
  // Undoes the rig's coding: 0x17C is block (0x17C - 0x154) / 0x14 = 2, so its words are
  // 0x3F000200 + i.
  u32 normal_word(u32 record_offset, u32 i) const { return 0x3F000000 + 0x100 * ((record_offset - 0x154) / 0x14) + i; }
};

TEST(ItemContacts, TheLineIdQueries) {
  struct Case {
    u32 flags;
    u32 floor, ceiling, wall;  // results
    u32 line_after_wall;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0xFFFFFFFF},
      {0x00008000, 1, 0, 0, 0xFFFFFFFF},
      {0x00002000, 0, 2, 0, 0xFFFFFFFF},
      {0x00000001, 0, 0, 8, 102},
      {0x00000800, 0, 0, 4, 103},
      {kLeftBits | kRightBits | kCeilingBits | kFloorBits, 1, 2, 4, 103},
      {0xFFE00000, 0, 0, 0, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    {
      ContactRig r(k.flags);
      EXPECT_EQ((r.run(kFloor), r.cpu().regs.gpr[3]), k.floor);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC30), k.floor ? 101u : 0xFFFFFFFFu);
    }
    {
      ContactRig r(k.flags);
      EXPECT_EQ((r.run(kCeiling), r.cpu().regs.gpr[3]), k.ceiling);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC30), k.ceiling ? 104u : 0xFFFFFFFFu);
    }
    {
      ContactRig r(k.flags);
      EXPECT_EQ((r.run(kWall), r.cpu().regs.gpr[3]), k.wall);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC30), k.line_after_wall);
    }
    {
      ContactRig r(k.flags);
      constexpr u32 kVec = 0x80A84000;
      for (u32 i = 0; i < 3; ++i) r.f.set_u32(kVec + 4 * i, 0xDEAD0000 + i);
      const mem::WriteLog log = r.run(kWallNormal, kGObj, kVec);
      EXPECT_EQ(r.cpu().regs.gpr[3], k.wall);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC30), k.line_after_wall);
      for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(rt::read32(r.cpu(), kVec + 4 * i),
                  k.wall == 4 ? r.normal_word(0x17C, i) : k.wall == 8 ? r.normal_word(0x168, i) : 0xDEAD0000 + i);
      // Both walls: the left wall first, then the right wall over it.
      if (k.flags & kLeftBits && k.flags & kRightBits) {
        u32 id_stores = 0;
        for (const mem::WriteLogEntry& e : log) id_stores += e.addr == kItem + 0xC30;
        EXPECT_EQ(id_stores, 2u);
      }
    }
  }
}

TEST(ItemContacts, TheFloorEdge) {
  struct Case {
    u32 flags, result;
  };
  // Either of bits 0x00100000 and 0x00200000 is enough, and 0xFFCFFFFF, every bit but those two,
  // gives 0.
  for (const Case& k : {Case{0x00100000, 1}, Case{0x00200000, 1}, Case{0x00300000, 1}, Case{kFloorBits, 0},
                        Case{0, 0}, Case{0xFFCFFFFF, 0}}) {
    ContactRig r(k.flags);
    const mem::WriteLog log = r.run(kEdge);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result) << k.flags;
    // The text of a store begins with its address in eight hex digits, so a string compare orders
    // by address; the query must not write to the item.
    for (const std::string& s : testing::store_texts(log)) EXPECT_GE(s, "81000000") << s;
  }
}

TEST(ItemContacts, TheNormalOfTheLastTouchedSurface) {
  struct Case {
    u32 flags;
    u32 normal;  // record offset of the normal copied, 0 for none
  };
  // Where two groups are set one normal wins: the floor over the left wall, the right wall over
  // the left, the ceiling over the left. With no contact the vector stays as it was.
  const Case cases[] = {{0, 0},
                        {kLeftBits & 4, 0x168},
                        {kRightBits & 0x100, 0x17C},
                        {kCeilingBits & 0x4000, 0x190},
                        {0x00008000 | 0x00000001, 0x154},
                        {kLeftBits | kRightBits, 0x17C},
                        {kLeftBits | kCeilingBits, 0x190}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    ContactRig r(k.flags);
    constexpr u32 kVec = 0x80A84000;
    for (u32 i = 0; i < 3; ++i) r.f.set_u32(kVec + 4 * i, 0xDEAD0000 + i);
    // run fills just r3 and r4, so the third argument is set before it.
    r.cpu().regs.gpr[5] = kVec;
    r.run(kNormal, 0, kRecord);
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(r.cpu(), kVec + 4 * i), k.normal ? r.normal_word(k.normal, i) : 0xDEAD0000 + i);
  }
}

TEST(ItemContacts, ASqueezedItemNarrowsItsExtents) {
  struct Case {
    u16 facing;
    f32 right, left;
    f32 e2, e3;
  };
  // The new extents are |right - 1| and |left + 1|: 3.0 gives 2.0 and -2.5 gives 1.5, while 0.5
  // gives 0.5 and 0.25 gives 1.25. A record facing of 0xFFFF, -1 as a halfword, swaps the two.
  const Case cases[] = {{1, 3.0f, -2.5f, 2.0f, 1.5f},
                        {0xFFFF, 3.0f, -2.5f, 1.5f, 2.0f},
                        {1, 0.5f, -2.5f, 0.5f, 1.5f},
                        {1, 3.0f, 0.25f, 2.0f, 1.25f},
                        {0, 1.0f, -1.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.facing << " " << k.right << " " << k.left);
    // One left and one right bit together mean the item is held between two walls, which selects
    // the squeeze.
    ContactRig r(0x00000001 | 0x00000040);
    plant(r.f, kNudge, {kSetECB, kFacingDir});
    r.f.set_u16(kRecord + 0x36, k.facing);
    r.f.set_f32(kRecord + 0xB4, k.right);
    r.f.set_f32(kRecord + 0xBC, k.left);
    r.f.set_f32(kItem + 0x2C, -1.0f);
    r.f.set_f32(kItem + 0x4C, 10.0f);
    r.run(kNudge, kGObj, 0xF);
    EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
    // The scale argument is 1.0 although the item's is 1.5: squeezed extents go to the record
    // unscaled. The facing told is the item's -1, not the record's halfword.
    r.expect_applied({4.0f, -1.0f, k.e2, k.e3}, 1.0f, u32(-1));
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), 10.0f);
  }
}

TEST(ItemContacts, NudgesAwayFromThePreviousContacts) {
  struct Case {
    u32 mask, previous;
    f32 x, y;
    u32 result;
  };
  // Mask bits 4, 2 and 1 let the right wall, ceiling and floor push by 1.5; right bits under mask
  // 8 do nothing. The result is 0 once a push was made, even if two cancel, as in 10 + 1.5 - 1.5,
  // and 1 if none was.
  const Case cases[] = {
      {0xF, kLeftBits | kRightBits, 10.0f + 1.5f - 1.5f, 20.0f, 0},
      {0x0, kLeftBits | kRightBits | kCeilingBits | kFloorBits, 10.0f, 20.0f, 1},
      {0x4, kRightBits, 11.5f, 20.0f, 0},
      {0x8, kRightBits, 10.0f, 20.0f, 1},
      {0x2, kCeilingBits, 10.0f, 18.5f, 0},
      {0x1, kFloorBits, 10.0f, 21.5f, 0},
      {0x3, kCeilingBits | kFloorBits, 10.0f, 20.0f - 1.5f + 1.5f, 0},
      {0xF, 0, 10.0f, 20.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.mask << " " << k.previous);
    ContactRig r(kLeftBits, k.previous);  // one wall now: no squeeze
    r.f.set_f32(kItem + 0x4C, 10.0f);
    r.f.set_f32(kItem + 0x50, 20.0f);
    r.run(kNudge, kGObj, k.mask);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x4C), k.x);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x50), k.y);
    EXPECT_TRUE(r.f.calls().empty());
  }
}

// Slope alignment.

constexpr u32 kSurfaceAngle = 0x8027649C, kAlignToContact = 0x802765BC, kAlignToLine = 0x80276934;
constexpr u32 kAlignOnFloor = 0x80276CB8, kJointOf = 0x80272CC0, kAngle = 0x8000D620, kLineNormal = 0x80054DFC;
constexpr u32 kDirtyFn = 0x803732E8, kJ = 0x80A8A000;

struct SlopeRig : ContactRig {
  std::vector<std::array<u32, 6>> angle_args;  // N then U at each angle query
  explicit SlopeRig(u32 flags, u32 axis, f32 facing) : ContactRig(flags) {
    // The joint address carries the index: index 3 gives kJ + 3, so a wrong index would reach
    // other words.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kJ + c.regs.gpr[4]; });
    // The vectors lie in the caller's stack frame, so they are copied during the call.
    f.stub(kAngle, [this](rt::Cpu& c) {
      std::array<u32, 6> v{};
      for (u32 i = 0; i < 3; ++i) {
        v[i] = rt::read32(c, c.regs.gpr[3] + 4 * i);
        v[3 + i] = rt::read32(c, c.regs.gpr[4] + 4 * i);
      }
      angle_args.push_back(v);
      c.regs.fpr[1].ps0 = 0.375;
    });
    f.stub(kLineNormal, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(-0.6f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(0.8f));
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    f.stub(kDirtyFn);
    f.stub(kNormal);
    // The axis is a two-bit field across two bytes: its high bit is bit 0 of +0xDCA and its low
    // bit is bit 7 of +0xDCB. Axis 2 gives 0xFF and 0x7F; the ones around the field catch a mask
    // that is too wide.
    f.set_u8(kItem + 0xDCA, u8(0xFE | (axis >> 1)));
    f.set_u8(kItem + 0xDCB, u8(0x7F | (axis & 1) << 7));
    f.set_f32(kItem + 0x2C, facing);
    for (const u32 o : {0x1Cu, 0x20u, 0x24u}) f.set_f32(kJ + 3 + o, 9.0f);
    f.set_u32(kJ + 3 + 0x14, 0);
  }
};

TEST(ItemSlope, TheSignedSurfaceAngle) {
  struct Case {
    u32 flags;
    f32 normal_x, facing, angle;
  };
  // The floor normal's x is set below; the left wall's stays positive.
  const Case cases[] = {{0x00008000, -0.5f, 1.0f, -0.375f}, {0x00008000, -0.5f, -1.0f, 0.375f},
                        {0x00008000, 0.0f, 1.0f, 0.375f},   {0x00008000, -0.0f, -1.0f, -0.375f},
                        {0x00008000, kNaN, 1.0f, 0.375f},   {0x00008001, 0.25f, 1.0f, 0.375f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.flags << " " << k.normal_x << " " << k.facing);
    SlopeRig r(k.flags, 0, k.facing);
    r.f.set_f32(kRecord + 0x154, k.normal_x);
    r.f.set_f32(kRecord + 0x168, 0.5f);
    r.cpu().regs.gpr[3] = kGObj;
    r.f.call(kSurfaceAngle);
    // The result is the angle times the facing, negated when the normal's x is below zero. So -0.5
    // with facing 1 gives -0.375 and with facing -1 gives 0.375; -0.0 and NaN are not below zero
    // and do not negate.
    EXPECT_EQ(r.cpu().regs.fpr[1].ps0, f64(k.angle));
    ASSERT_EQ(r.angle_args.size(), 1u);
    EXPECT_EQ(r.angle_args[0][3], 0u);
    EXPECT_EQ(r.angle_args[0][4], bits(1.0f));
    EXPECT_EQ(r.angle_args[0][5], 0u);
    EXPECT_EQ(r.angle_args[0][0], bits(k.normal_x));  // the floor wins over the wall
    EXPECT_EQ(r.angle_args[0][1], r.normal_word(0x154, 1));
    EXPECT_EQ(r.angle_args[0][2], r.normal_word(0x154, 2));
    EXPECT_TRUE(r.f.calls_to(kNormal).empty());  // inline, no guest call
    const auto angle = r.f.calls_to(kAngle).at(0);
    EXPECT_EQ(angle.arg(3), angle.sp + 0x20);
    EXPECT_EQ(angle.arg(4), angle.sp + 0x14);
  }
}

TEST(ItemSlope, TheJointOnTheSelectedAxis) {
  struct Case {
    u32 axis, offset;
    f32 facing, value;
  };
  // The line normal leans to -x: s = -1, angle 0.375.
  const Case cases[] = {{1, 0x1C, 1.0f, -0.375f}, {2, 0x20, -1.0f, 0.375f}, {3, 0x20, 1.0f, -0.375f},
                        {0, 0x24, -1.0f, 0.375f}, {0, 0x24, 1.0f, 0.375f}};
  // Axis 1 turns +0x1C, 2 and 3 both turn +0x20, and 0 turns +0x24. On +0x1C and +0x20 the value
  // is s * facing * 0.375, while on +0x24 both facings give 0.375.
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.axis << " " << k.facing);
    SlopeRig r(0, k.axis, k.facing);
    r.f.set_u32(kItem + 0xC30, 42);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = 3;
    r.f.call(kAlignToLine);
    for (const u32 o : {0x1Cu, 0x20u, 0x24u})
      EXPECT_EQ(single_at(r.cpu(), kJ + 3 + o), o == k.offset ? k.value : 9.0f) << o;
    EXPECT_EQ(r.f.calls_to(kLineNormal).at(0).arg(3), 42u);
    EXPECT_EQ(r.f.calls_to(kJointOf).at(0).arg(4), 3u);
    EXPECT_EQ(r.f.calls_to(kDirtyFn).size(), 1u);
  }
}

TEST(ItemSlope, TheContactAlignmentOnlyOnAFloor) {
  for (const u32 flags : {0x00010000u, 0x00000001u, 0u}) {
    SCOPED_TRACE(flags);
    SlopeRig r(flags, 2, 1.0f);
    r.f.stub(kAlignToContact);
    r.cpu().regs.gpr[3] = kGObj;
    r.f.call(kAlignOnFloor);
    const auto align = r.f.calls_to(kAlignToContact);
    // 0x00010000 is the one flag word here with a floor bit; a left wall alone leads to no call.
    ASSERT_EQ(align.size(), flags & 0x18000 ? 1u : 0u);
    if (!align.empty()) {
      EXPECT_EQ(align[0].arg(3), kGObj);
      EXPECT_EQ(align[0].arg(4), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::map_library
