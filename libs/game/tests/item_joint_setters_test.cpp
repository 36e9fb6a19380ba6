// The item units' inline joint setters and getters called directly on the
// port fixture, for the rules no caller of this group reaches with its own
// values: a component that is not a single is stored as the nearest single
// (ties to even), a NaN keeps its payload and its signalling bit, and a
// getter widens a denormal exactly. The joints ask for no dirty marking, so
// nothing is called.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/shared/inline_joint_steps.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_joint_setters_test {
namespace item_joint_setters_test {
namespace {

constexpr u32 kJoint = 0x80640000;
constexpr JointHeaderTexts kTexts{0x804D5390, 0x804D5398, 0x803F696C};

TEST(ItemJointSetters, ComponentsAreRoundedToTheNearestSingleAndNaNsKept) {
  testing::PortFixture f;
  rt::Cpu& c = f.cpu();
  f.set_u32(kJoint + 0x14, 0x02000000);  // no marking
  struct Case {
    f64 value;
    u32 stored;
  };
  const Case cases[] = {
      {0.1, 0x3DCCCCCD},                                        // rounds up, where the store's truncation would not
      {1.0 + std::ldexp(1.0, -24), 0x3F800000},                 // a tie goes to the even single below
      {1.0 + 3 * std::ldexp(1.0, -24), 0x3F800002},             // and to the even single above
      {std::bit_cast<f64>(0x7FF4000000000000ull), 0x7FA00000},  // a signalling NaN stays signalling
      {std::bit_cast<f64>(0xFFF8000000000123ull), 0xFFC00000},
      {-0.0, 0x80000000},
  };
  for (const Case& k : cases) {
    jobj_set_rotation_z<kBody>(c, kTexts, kJoint, k.value);
    EXPECT_EQ(rt::read32(c, kJoint + 0x24), k.stored) << k.value;
    jobj_set_scale_z<kBody>(c, kTexts, kJoint, k.value);
    EXPECT_EQ(rt::read32(c, kJoint + 0x34), k.stored) << k.value;
    jobj_set_translation_y<kBody>(c, kTexts, kJoint, k.value);
    EXPECT_EQ(rt::read32(c, kJoint + 0x3C), k.stored) << k.value;
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST(ItemJointSetters, GettersWidenDenormalsExactly) {
  testing::PortFixture f;
  rt::Cpu& c = f.cpu();
  f.set_u32(kJoint + 0x1C, 0x00000001);
  f.set_u32(kJoint + 0x3C, 0x807FFFFF);
  EXPECT_EQ(jobj_get_rotation_x<kBody>(c, kTexts, kJoint), std::ldexp(1.0, -149));
  EXPECT_EQ(jobj_get_translation_y<kBody>(c, kTexts, kJoint), -std::ldexp(f64(0x7FFFFF), -149));
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_joint_setters_test
}  // namespace korv::game::item_joint_setters_test
