// The C math units run together through their guest calls: the tangent takes
// the float overloads, which take sinf and cosf, which take fabsf__Ff.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::msl_smoke_test {
namespace {

constexpr u32 kFrexp = 0x80326118;
constexpr u32 kFabsf = 0x803261B4;
constexpr u32 kTanf = 0x803261BC;
constexpr u32 kCosFf = 0x80326200;
constexpr u32 kSinFf = 0x80326220;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kLogf = 0x803265A8;

// A bl at `site` to `target`, where the resolver of return addresses finds it.
void plant_bl(testing::PortFixture& fixture, u32 site, u32 target) {
  fixture.set_u32(site, bl_word(site, target));
}

class MslSmoke : public ::testing::Test {
 protected:
  MslSmoke() {
    for (const char* unit : {"MSL/math", "MSL/math_1", "MSL/trigf"}) fixture.register_unit(unit);
    plant_bl(fixture, kSinf + 0x60, kFabsf);
    plant_bl(fixture, kCosFf + 0x10, kCosf);
    plant_bl(fixture, kSinFf + 0x10, kSinf);
    plant_bl(fixture, kTanf + 0x14, kCosFf);
    plant_bl(fixture, kTanf + 0x24, kSinFf);
  }
  f64 call_f1(u32 addr, f64 x) {
    fixture.cpu().regs.fpr[1].ps0 = x;
    fixture.call(addr);
    return fixture.cpu().regs.fpr[1].ps0;
  }
  testing::PortFixture fixture;
};

// At 0 both series are cut short to the quadrant pair (q0, q1), so the
// tangent of 0 is q0 / q1 of quadrant 0.
TEST_F(MslSmoke, TheTangentOfZeroIsTheQuotientOfTheFirstQuadrantPair) {
  fixture.set_f32(0x803B9358, 3.0f);        // q0
  fixture.set_f32(0x803B935C, 2.0f);        // q1
  fixture.set_f32(0x804DE19C, 0.5f);        // cosf's rounding
  fixture.set_f32(0x804DE1A0, 0.000345f);   // cosf's small argument
  fixture.set_u32(0x804DE1A8, 0x43300000);  // cosf's integer bias, 2^52 + 2^31
  fixture.set_u32(0x804DE1AC, 0x80000000);
  EXPECT_EQ(call_f1(kTanf, 0.0), 1.5);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(MslSmoke, LogfOfTwoIsLn2WhenTheTableStartsAtZero) {
  EXPECT_EQ(std::bit_cast<u32>(f32(call_f1(kLogf, 2.0))), 0x3F317218u);
}

TEST_F(MslSmoke, FrexpSplitsEight) {
  constexpr u32 kExponent = 0x80200000;
  fixture.cpu().regs.gpr[3] = kExponent;
  EXPECT_EQ(call_f1(kFrexp, 8.0), 0.5);
  EXPECT_EQ(rt::read32(fixture.cpu(), kExponent), 4u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::msl_smoke_test
