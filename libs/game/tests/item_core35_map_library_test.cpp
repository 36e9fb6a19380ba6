// The item map library on the port fixture: the ground/air word, the ECB
// extents scaled and applied with the facing, the collision record set up
// for a new item (object class by kind, placement or previous position),
// the start of a collision step with the ECB following the joint, the
// contact queries with their line ids and normals, and the squeeze and
// nudges of an item between surfaces.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::map_library {
namespace {

using item_smoke::plant;

constexpr char kUnit[] = "vantor/it/itmaplib";
constexpr u32 kGrounded = 0x802762B0, kAirborne = 0x802762BC, kSetUp = 0x80275E98, kSetExtents = 0x80275D5C;
constexpr u32 kRestoreExtents = 0x80275DFC, kStepStart = 0x80276214, kFollowJoint = 0x80276278;
constexpr u32 kEdge = 0x802762D8, kWall = 0x80276308, kWallNormal = 0x80276348, kFloor = 0x802763B8;
constexpr u32 kCeiling = 0x802763E0, kNormal = 0x80276408, kNudge = 0x80276D9C;
constexpr u32 kSetECB = 0x8004220C, kFacingDir = 0x800436D8, kInitRecord = 0x80041EE4, kMarkPlaced = 0x80043670;
constexpr u32 kSetECBAngle = 0x800436E4, kSpinAngle = 0x80274990, kSweepPlace = 0x80276100, kDropPlace = 0x80276174;
constexpr u32 kRecord = kItem + 0x378, kAttrs = 0x80A81000, kDesc = 0x80A82000;


struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    for (const u32 a : {kSetECB, kFacingDir, kMarkPlaced, kSetECBAngle, kSweepPlace, kDropPlace}) f.stub(a);
    // The record's initialisation leaves a mark in the class byte.
    f.stub(kInitRecord, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x34, 0xA5); });
    f.stub(kSpinAngle, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 7.000000001; });
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kItem + 0x38, 1.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    const f32 extents[] = {4.0f, -1.0f, 2.5f, 3.0f};
    for (u32 i = 0; i < 4; ++i) {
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
    r.f.set_u32(kItem + 0xC0, 7);
    r.f.set_u8(kItem + 0xDCB, dcb);
    const mem::WriteLog air = r.run(kAirborne, kItem);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC0), 1u);
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), dcb & 0xFE);
    std::vector<std::string> stores = testing::store_texts(air);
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
  saved.run(kRestoreExtents);
  saved.expect_applied({14.0f, 9.0f, 12.5f, 13.0f}, 1.5f, 1);
}

TEST(ItemMapLibrary, ANewItemsRecordByKind) {
  struct Case {
    i32 kind;
    u8 klass;  // 0: the field left as the initialisation left it
  };
  const Case cases[] = {{34, 2}, {-3, 2}, {35, 4}, {42, 4}, {43, 3}, {46, 3},  {47, 4},  {48, 5},  {160, 5},
                        {190, 5}, {191, 4}, {207, 4}, {208, 3}, {233, 3}, {234, 4}, {237, 4}, {238, 0}, {1000, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Rig r;
    r.f.set_u32(kItem + 0x10, u32(k.kind));
    r.f.set_u8(kDesc + 0x44, 0x7F);  // no placement
    for (u32 i = 0; i < 3; ++i) {
      r.f.set_u32(kItem + 0x4C + 4 * i, 0x41000000 + i);
      r.f.set_u32(kDesc + 0x14 + 4 * i, 0x42000000 + i);
    }
    r.f.set_f32(kAttrs + 0x1C, 0.875f);
    r.run(kSetUp, kGObj, kDesc);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(rt::read8(c, kRecord + 0x34), k.klass ? u8((0xA5 & ~0x78) | k.klass << 3) : 0xA5);
    for (u32 i = 0; i < 3; ++i) {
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
  for (const u32 mode : {1u, 0u, 2u}) {
    SCOPED_TRACE(mode);
    Rig r;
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
    EXPECT_EQ(rt::read32(r.cpu(), kRecord + 0x1C), 0x12345678u);
  }
}

TEST(ItemMapLibrary, AStepStartsFromTheItemsPosition) {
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

// Contact flag groups of the current step and the ids of their lines.
constexpr u32 kLeftBits = 0x0000003F, kRightBits = 0x00000FC0, kCeilingBits = 0x00006000, kFloorBits = 0x00018000;

struct ContactRig : Rig {
  explicit ContactRig(u32 flags, u32 previous = 0) {
    f.set_u32(kRecord + 0x134, flags);
    f.set_u32(kRecord + 0x138, previous);
    f.set_u32(kRecord + 0x14C, 101);
    f.set_u32(kRecord + 0x160, 102);
    f.set_u32(kRecord + 0x174, 103);
    f.set_u32(kRecord + 0x188, 104);
    for (u32 n = 0; n < 4; ++n)
      for (u32 i = 0; i < 3; ++i) f.set_u32(kRecord + 0x154 + 0x14 * n + 4 * i, 0x3F000000 + 0x100 * n + i);
    f.set_u32(kItem + 0xC30, 0xFFFFFFFF);
  }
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
  for (const Case& k : {Case{0x00100000, 1}, Case{0x00200000, 1}, Case{0x00300000, 1}, Case{kFloorBits, 0},
                        Case{0, 0}, Case{0xFFCFFFFF, 0}}) {
    ContactRig r(k.flags);
    const mem::WriteLog log = r.run(kEdge);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result) << k.flags;
    for (const std::string& s : testing::store_texts(log)) EXPECT_GE(s, "81000000") << s;
  }
}

TEST(ItemContacts, TheNormalOfTheLastTouchedSurface) {
  struct Case {
    u32 flags;
    u32 normal;  // record offset of the normal copied, 0 for none
  };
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
  const Case cases[] = {{1, 3.0f, -2.5f, 2.0f, 1.5f},
                        {0xFFFF, 3.0f, -2.5f, 1.5f, 2.0f},
                        {1, 0.5f, -2.5f, 0.5f, 1.5f},
                        {1, 3.0f, 0.25f, 2.0f, 1.25f},
                        {0, 1.0f, -1.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.facing << " " << k.right << " " << k.left);
    ContactRig r(0x00000001 | 0x00000040);
    plant(r.f, kNudge, {kSetECB, kFacingDir});
    r.f.set_u16(kRecord + 0x36, k.facing);
    r.f.set_f32(kRecord + 0xB4, k.right);
    r.f.set_f32(kRecord + 0xBC, k.left);
    r.f.set_f32(kItem + 0x2C, -1.0f);
    r.f.set_f32(kItem + 0x4C, 10.0f);
    r.run(kNudge, kGObj, 0xF);
    EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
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

}  // namespace
}  // namespace korv::game::item_core35::map_library
