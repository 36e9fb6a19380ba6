// The model joint turned to the touched surface, on the port fixture: the
// axis chosen by the item's two-bit field, the angle between the surface
// normal and straight up signed by the normal's side and by the facing, the
// frame slots of each axis, and the joint's rotation component with its
// dirty marking.
#include <gtest/gtest.h>

#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::contact_alignment {
namespace {

using item_smoke::plant;

constexpr u32 kAlign = 0x802765BC, kJointOf = 0x80272CC0, kNormalOf = 0x80276408, kAngle = 0x8000D620;
constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kJ = 0x80A8A000;

TEST(ItemContactAlignment, TheAxisTheSignAndTheSlots) {
  struct Case {
    u8 dca, dcb;  // the axis field: bit 0x01 of +0xDCA high, bit 0x80 of +0xDCB low
    u32 offset;   // rotation component written
    u32 n_slot;
    u32 angle_site;
    f32 nx, facing;
  };
  const Case cases[] = {
      {0x00, 0x80, 0x1C, 0x20, 2, 0.5f, 1.0f},     // axis 1: x
      {0x01, 0x00, 0x20, 0x38, 7, -0.5f, 1.0f},    // axis 2: y
      {0x01, 0x80, 0x20, 0x38, 7, 0.5f, -1.0f},    // axis 3: y
      {0x00, 0x00, 0x24, 0x08, 12, -0.25f, -1.0f}, // axis 0: z, turned by minus the facing
      {0xFE, 0x7F, 0x24, 0x08, 12, -0.0f, 1.0f},   // the other bits do not count; -0.0 counts as right
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << u32(k.dca) << " " << u32(k.dcb));
    testing::PortFixture f;
    f.register_unit("vantor/it/itmaplib");
    link_item(f);
    plant(f, kAlign,
          {kJointOf, kNormalOf, kAngle, kAssert, kAssert, kDirty, kNormalOf, kAngle, kAssert, kAssert, kDirty, kNormalOf,
           kAngle, kAssert, kAssert, kDirty});
    f.set_u8(kItem + 0xDCA, k.dca);
    f.set_u8(kItem + 0xDCB, k.dcb);
    f.set_f32(kItem + 0x2C, k.facing);
    for (const u32 o : {0x1Cu, 0x20u, 0x24u}) f.set_u32(kJ + o, 0x77777777);
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kJ; });
    std::vector<u32> up;
    f.stub(kNormalOf, [&k](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(k.nx));
      rt::write32(c, c.regs.gpr[5] + 4, bits(0.75f));
      rt::write32(c, c.regs.gpr[5] + 8, 0);
    });
    f.stub(kAngle, [&up](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) up.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      c.regs.fpr[1].ps0 = 0.375;
    });
    f.stub(kAssert, assertion);
    f.stub(kDirty);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 5;
    f.call(kAlign);
    EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 5u);
    const auto normal = f.calls_to(kNormalOf);
    ASSERT_EQ(normal.size(), 1u);
    const u32 n = normal[0].sp + k.n_slot;
    EXPECT_EQ(normal[0].arg(3), kGObj);
    EXPECT_EQ(normal[0].arg(4), kItem + 0x378);
    EXPECT_EQ(normal[0].arg(5), n);
    const auto angle = f.calls_to(kAngle);
    ASSERT_EQ(angle.size(), 1u);
    EXPECT_EQ(angle[0].arg(3), n);
    EXPECT_EQ(angle[0].arg(4), n + 0x0C);
    EXPECT_EQ(angle[0].lr, site(kAlign, k.angle_site));
    EXPECT_EQ(up, (std::vector<u32>{0, bits(1.0f), 0}));
    const f32 sign = k.nx < 0 ? -1.0f : 1.0f;
    f32 value = k.facing * (0.375f * sign);
    if (k.offset == 0x24) value = -k.facing * value;
    for (const u32 o : {0x1Cu, 0x20u, 0x24u}) EXPECT_EQ(rt::read32(f.cpu(), kJ + o), o == k.offset ? bits(value) : 0x77777777u) << o;
    ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kJ);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::contact_alignment
