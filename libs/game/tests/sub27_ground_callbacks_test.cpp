// The ground collision callbacks and the facing mirror of a box on the port
// fixture: the step's copies and write-back, the driver each picks with the
// box (mirrored in the frame for a left-facing fighter), no item check, and
// the mirror function's store order, signed zeros and NaN facing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80082838 = 0x80082838;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_80082978 = 0x80082978;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpColl_8004B21C = 0x8004B21C;
constexpr u32 mpColl_8004B2DC = 0x8004B2DC;
constexpr u32 mpColl_8004B3F0 = 0x8004B3F0;
constexpr u32 ft_80081A00 = 0x80081A00;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kColl = kF + 0x6F0;
constexpr u32 kBox = 0x80530000, kDst = 0x80531000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kBoxValues[6] = {9.5f, -0.0f, -3.25f, 4.0f, 2.75f, 5.0f};

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_081B");
    for (u32 fn : {ft_80082708, ft_800827A0, ft_80082888, ft_80082978})
      engine_smoke::plant_bl_calls(f, fn, {mpColl_8004B108, mpColl_8004B21C, mpColl_8004B2DC, mpColl_8004B3F0,
                                        ft_80081A00});
    for (u32 d : {mpColl_8004B108, mpColl_8004B21C, mpColl_8004B2DC, mpColl_8004B3F0})
      f.stub(d, [this](rt::Cpu& c) {
        box_seen.clear();
        // The box may sit in the callback's stack frame, which is gone after the return, so its
        // six words are copied while the call is still running.
        if (c.regs.gpr[4] != 0)
          for (u32 i = 0; i < 6; ++i) box_seen.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
        // Moving x from 5 to -8 during the call separates the driver's result from the position
        // that went in: a write-back made before the call could not carry -8 to the fighter.
        rt::write32(c, kColl + 0x4, bits(-8.0f));
        c.regs.gpr[3] = driver_result;
      });
    f.stub(ft_80081A00);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x2C, 1.0f);
    f.set_f32(kF + 0xB0, 5.0f);
    f.set_f32(kF + 0xB4, 6.0f);
    f.set_f32(kF + 0xB8, 7.0f);
    f.set_f32(kColl + 0x4, 1.0f);
    f.set_f32(kColl + 0x8, 2.0f);
    f.set_f32(kColl + 0xC, 3.0f);
    for (u32 i = 0; i < 6; ++i) f.set_f32(kBox + 4 * i, kBoxValues[i]);
  }
  testing::PortFixture f;
  u32 driver_result = 1;
  std::vector<u32> box_seen;
};

class Sub27GroundCallbacks : public ::testing::Test, public Scene {};

// Formats three adjacent float stores as the one run expected for a copied vector: the address,
// then the three words without gaps.
std::string vec(u32 addr, f32 x, f32 y, f32 z) {
  return fmt::format("{:08X}: {:08X}{:08X}{:08X}", addr, bits(x), bits(y), bits(z));
}

TEST_F(Sub27GroundCallbacks, EachPicksItsDriverAndWritesThePositionBack) {
  struct Case {
    u32 fn, driver;
    bool box;
  };
  const Case cases[] = {{ft_80082708, mpColl_8004B108, false},
                        {ft_800827A0, mpColl_8004B2DC, false},
                        {ft_80082888, mpColl_8004B21C, true},
                        {ft_80082978, mpColl_8004B3F0, true}};
  for (const Case& c : cases) {
    // 0x100 has a zero low byte and must still come back as 1, so the callback has to test the
    // whole word.
    for (u32 result : {1u, 0x100u, 0u}) {
      SCOPED_TRACE(fmt::format("{:#x} {}", c.fn, result));
      Scene s;
      s.driver_result = result;
      s.f.cpu().regs.gpr[3] = kGObj;
      s.f.cpu().regs.gpr[4] = kBox;
      const auto stores = runs(s.f.call(c.fn));
      EXPECT_EQ(s.f.cpu().regs.gpr[3], result ? 1u : 0u);
      ASSERT_EQ(s.f.calls().size(), 1u);
      EXPECT_EQ(s.f.calls()[0].target, c.driver);
      EXPECT_EQ(s.f.calls()[0].arg(3), kColl);
      if (c.box) {
        EXPECT_EQ(s.f.calls()[0].arg(4), kBox);  // facing right: the box itself
      }
      // The old position 1, 2, 3 is saved at +0x1C before 5, 6, 7 replaces it at +0x4; in the
      // other order it would be lost. The driver's own -8 follows, and the last run brings -8, 6,
      // 7 back to the fighter.
      EXPECT_EQ(stores, (std::vector<std::string>{vec(kColl + 0x1C, 1.0f, 2.0f, 3.0f),
                                                   vec(kColl + 0x4, 5.0f, 6.0f, 7.0f), store(kColl + 0x4, bits(-8.0f)),
                                                   vec(kF + 0xB0, -8.0f, 6.0f, 7.0f)}));
    }
  }
}

// A left-facing fighter hands the driver a mirrored box in its own frame.
TEST_F(Sub27GroundCallbacks, ALeftFacingBoxIsMirroredInTheFrame) {
  for (u32 fn : {ft_80082888, ft_80082978}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    Scene s;
    s.f.set_f32(kF + 0x2C, -1.0f);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.cpu().regs.gpr[4] = kBox;
    s.f.call(fn);
    const auto& d = s.f.calls()[0];
    EXPECT_EQ(d.arg(4), d.sp + 24);
    // The third and fifth words swap places and change sign: -3.25 and 2.75 become -2.75 and 3.25.
    // The other four are copied, -0.0f with its sign.
    EXPECT_EQ(s.box_seen, (std::vector<u32>{bits(9.5f), bits(-0.0f), bits(-2.75f), bits(4.0f), bits(3.25f),
                                            bits(5.0f)}));
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(s.f.cpu(), kBox + 4 * i), bits(kBoxValues[i]));
  }
}

TEST_F(Sub27GroundCallbacks, TheMirrorFunctionStoresInItsOrderOnlyForANegativeFacing) {
  struct Case {
    f32 facing;
    bool mirrors;
  };
  // The rule is a plain less-than zero: -1.0e-40f is subnormal yet negative, while -0.0f equals
  // zero and a NaN compares false, so neither of those mirrors.
  const Case cases[] = {{-1.0f, true}, {-1.0e-40f, true}, {0.0f, false}, {-0.0f, false}, {kNaN, false},
                        {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    Scene s;
    s.f.cpu().regs.gpr[3] = kDst;
    s.f.cpu().regs.gpr[4] = kBox;
    s.f.cpu().regs.fpr[1] = {c.facing, c.facing};
    const auto stores = data_stores(s.f.call(ft_80082838));
    if (!c.mirrors) {
      // With nothing to mirror, the source pointer comes back and the destination stays unwritten,
      // so a caller must use the returned pointer and not its own buffer.
      EXPECT_EQ(s.f.cpu().regs.gpr[3], kBox);
      EXPECT_TRUE(stores.empty());
      continue;
    }
    EXPECT_EQ(s.f.cpu().regs.gpr[3], kDst);
    EXPECT_EQ(stores, (std::vector<std::string>{store(kDst + 0x0, bits(9.5f)), store(kDst + 0x4, bits(-0.0f)),
                                                 store(kDst + 0xC, bits(4.0f)), store(kDst + 0x14, bits(5.0f)),
                                                 store(kDst + 0x10, bits(3.25f)), store(kDst + 0x8, bits(-2.75f))}));
  }
}

TEST_F(Sub27GroundCallbacks, TheMirrorFlipsOnlyTheSignOfNaNs) {
  // Negation flips just the top bit: 0x7FC00001 arrives at +0x10 as 0xFFC00001, its payload kept.
  f.set_u32(kBox + 0x8, 0x7FC00001);
  f.set_u32(kBox + 0x10, 0xFF800000);  // -infinity
  f.cpu().regs.gpr[3] = kDst;
  f.cpu().regs.gpr[4] = kBox;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.call(ft_80082838);
  EXPECT_EQ(rt::read32(f.cpu(), kDst + 0x10), 0xFFC00001u);
  EXPECT_EQ(rt::read32(f.cpu(), kDst + 0x8), 0x7F800000u);
}

}  // namespace
}  // namespace korv::game::sub27_tests
