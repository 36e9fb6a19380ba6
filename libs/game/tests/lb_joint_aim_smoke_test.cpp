// The unscaled joint matrix on the port fixture: the guest calls for a joint
// under a root, and a column rescaled to its world length.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_joint_aim_smoke_test {
namespace {

// Checks how the guest builds a joint's matrix without its parent's scale: it derives a local
// matrix, measures its columns and rescales them to the lengths of the world columns. The matrix
// routines are stubbed with just enough arithmetic to follow one column through, and the call log
// fixes their order.
constexpr u32 kUnscaledMatrix = 0x80020AEC;
constexpr u32 kSetupMatrix = 0x80007D68;
constexpr u32 kInverseConcat = 0x80379598;
constexpr u32 kVecMag = 0x80342DFC;
constexpr u32 kMtxCopy = 0x803421D0;
constexpr u32 kMtxConcat = 0x80342204;

TEST(JointAimSmoke, JointUnderARootGetsColumnsOfItsWorldLength) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lb_020A");
  constexpr u32 kJoint = 0x80300000;
  constexpr u32 kRoot = 0x80300100;
  constexpr u32 kOut = 0x80300200;
  fixture.set_u32(kJoint + 12, kRoot);
  fixture.set_f32(kJoint + 68, 2.0f);  // world column 0 of length 2
  fixture.stub(kSetupMatrix);
  // The local matrix gets a first column of length 1, against 2 in the world matrix.
  fixture.stub(kInverseConcat, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(1.0f)); });
  // |x| equals the vector's length here because the test plants no y or z parts.
  fixture.stub(kVecMag, [](rt::Cpu& cpu) {
    const f32 x = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3]));
    cpu.regs.fpr[1].ps0 = x < 0 ? -x : x;
  });
  fixture.stub(kMtxCopy);
  fixture.stub(kMtxConcat);
  fixture.cpu().regs.gpr[3] = kJoint;
  fixture.cpu().regs.gpr[4] = kOut;
  fixture.call(kUnscaledMatrix);
  // Three lengths are taken from the local matrix, and three more after the copy.
  const u32 expected[] = {kSetupMatrix, kSetupMatrix, kInverseConcat, kVecMag, kVecMag, kVecMag,
                          kSetupMatrix, kMtxCopy,     kVecMag,        kVecMag, kVecMag, kMtxConcat};
  ASSERT_EQ(fixture.calls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(fixture.calls()[i].target, expected[i]) << i;
  // Column 0 is scaled by 2 / 1, so 1.0 becomes 2.0.
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(fixture.cpu(), kOut)), 2.0f);
  // The last concatenation works in place, with kOut as both second operand and destination.
  EXPECT_EQ(fixture.calls()[11].arg(4), kOut);
  EXPECT_EQ(fixture.calls()[11].arg(5), kOut);
}

}  // namespace
}  // namespace korv::game::lb_joint_aim_smoke_test
