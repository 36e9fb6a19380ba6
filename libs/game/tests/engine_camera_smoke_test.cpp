// The camera unit with the world-position and matrix units on a hand-built
// camera looking down -z: roll 0 gives the up vector +y and the left vector
// -x, and an up vector along +x stored in roll form becomes a quarter turn.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_camera_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Builds a camera record with an eye and an interest in guest memory and runs the camera routines
// on it together with the real vector and matrix units. Only sine, cosine and arc tangent are
// stubbed, with the host's functions. The fixture leaves the camera at roll 0, looking along (0,
// 0, -1). One test reads the up and left vectors from that state, and the other stores an up
// vector and reads the roll and flags it leaves in the record.
constexpr u32 kWObjGetPosition = 0x8037D720;
constexpr u32 kEyeVector = 0x8036885C;
constexpr u32 kNormalizeCheck = 0x80368B0C;
constexpr u32 kRoll2UpVec = 0x80368BC0;
constexpr u32 kGetUpVector = 0x80368E70;
constexpr u32 kSetUpVector = 0x803690B4;
constexpr u32 kLeftVector = 0x803692E8;
constexpr u32 kSetRoll = 0x803699C0;
constexpr u32 kLookAt = 0x80342734;
constexpr u32 kMultVecSR = 0x80342AFC;
constexpr u32 kRotAxisRad = 0x80342530;
constexpr u32 kSubtract = 0x80342D78;
constexpr u32 kNormalize = 0x80342DB8;
constexpr u32 kDot = 0x80342E38;
constexpr u32 kCross = 0x80342E58;
constexpr u32 kAtan2f = 0x80022C30;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kCosf = 0x80326240;

constexpr u32 kCamera = 0x80600000;
constexpr u32 kEye = 0x80600100;
constexpr u32 kInterest = 0x80600140;
constexpr u32 kOut = 0x80600200;

class CameraSmoke : public ::testing::Test {
 protected:
  CameraSmoke() {
    for (const char* unit :
         {"tulcore/baselib/cobj", "tulcore/baselib/wobj", "vessark/mtx/mtx", "vessark/mtx/mtxvec", "vessark/mtx/vec"})
      f.register_unit(unit);
    // The stubs round both the argument and the result to f32, as single-precision routines do,
    // and write only ps0.
    f.stub(kSinf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f32(std::sin(f32(c.regs.fpr[1].ps0))); });
    f.stub(kCosf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f32(std::cos(f32(c.regs.fpr[1].ps0))); });
    f.stub(kAtan2f,
           [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f32(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0))); });
    // The position getter is listed twice because the view direction is the difference of two
    // points, the eye and the interest.
    plant_bl_calls(f, kEyeVector, {kWObjGetPosition, kWObjGetPosition, kSubtract, kNormalize});
    plant_bl_calls(f, kNormalizeCheck, {kNormalize});
    plant_bl_calls(f, kRoll2UpVec,
                {kWObjGetPosition, kWObjGetPosition, kSubtract, kNormalizeCheck, kRotAxisRad, kMultVecSR, kNormalize});
    plant_bl_calls(f, kGetUpVector, {kEyeVector, kRotAxisRad, kMultVecSR, kNormalize});
    plant_bl_calls(f, kSetUpVector, {kEyeVector, kDot, kLookAt, kMultVecSR, kAtan2f, kSetRoll});
    plant_bl_calls(f, kLeftVector,
                {kWObjGetPosition, kWObjGetPosition, kSubtract, kNormalizeCheck, kRoll2UpVec, kCross, kNormalizeCheck});
    plant_bl_calls(f, kLookAt, {kNormalize, kCross, kNormalize, kCross});
    f.set_f32(0x804DE498, 1e-30f);  // vec_normalize_check's threshold
    f.set_f32(0x804DE340, 0.5f);    // the normalisation's Newton constants
    f.set_f32(0x804DE344, 3.0f);
    f.set_f32(0x804DE310, 1.0f);  // the matrix library's 1 and 0
    f.set_f32(0x804DE314, 0.0f);
    f.set_f32(0x804062E4, 1.0f);  // uy, the up direction of the roll measure
    // Clearing the record also puts the roll at + 0x2C and the flags at + 0x08 to 0, the state
    // both tests start from.
    for (u32 i = 0; i < 0x8C; i += 4) f.set_u32(kCamera + i, 0);
    f.set_u32(kCamera + 0x24, kEye);
    f.set_u32(kCamera + 0x28, kInterest);
    for (u32 i = 0; i < 0x20; i += 4) {
      f.set_u32(kEye + i, 0);
      f.set_u32(kInterest + i, 0);
    }
    // The position starts at + 0x0C, so + 0x14 is z. An eye at (0, 0, 0) and an interest at (0, 0,
    // -5) give the view direction (0, 0, -1).
    f.set_f32(kInterest + 0x14, -5.0f);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Passes two addresses and checks that the routine gives its stack frame back; r3 is returned
  // for routines that report a status there.
  u32 call(u32 addr, u32 r3, u32 r4) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(CameraSmoke, RollZeroGivesUpPlusYAndLeftMinusX) {
  EXPECT_EQ(call(kGetUpVector, kCamera, kOut), 0u);
  EXPECT_EQ(single(kOut), 0.0f);
  // Normalising refines an estimate with Newton steps, so the 1 is compared within a few units in
  // the last place, while the zeros must be exact.
  EXPECT_FLOAT_EQ(single(kOut + 4), 1.0f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
  // The left vector is up cross view: (0, 1, 0) x (0, 0, -1) = (-1, 0, 0).
  EXPECT_EQ(call(kLeftVector, kCamera, kOut), 0u);
  EXPECT_FLOAT_EQ(single(kOut), -1.0f);
  EXPECT_EQ(single(kOut + 4), 0.0f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
}

TEST_F(CameraSmoke, UpVectorAlongXInRollFormIsAQuarterTurn) {
  // This vector is at right angles to both the view direction and the roll-0 up vector (0, 1, 0),
  // so the angle between the two up vectors is pi / 2.
  f.set_f32(kOut, 1.0f);
  f.set_f32(kOut + 4, 0.0f);
  f.set_f32(kOut + 8, 0.0f);
  call(kSetUpVector, kCamera, kOut);
  // Taking the absolute value leaves the direction of the turn open.
  EXPECT_NEAR(std::fabs(single(kCamera + 0x2C)), 1.5707964f, 1e-6f);
  // The flags were 0 after the set-up, so this call set both top bits.
  EXPECT_EQ(rt::read32(f.cpu(), kCamera + 0x08), 0xC0000000u);
}

}  // namespace
}  // namespace korv::game::engine_camera_smoke_test
