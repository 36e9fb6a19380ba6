// The matrix unit's inverse on the cases whose words are plain: the
// identity's signed zeros, and the translation column out of place and in
// place, where later rows read the words earlier rows wrote.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_matrix_smoke_test {
namespace {

// Runs the matrix inverse and the scale, rotation and translation builder on 3 x 4 matrices stored
// row by row, with the translation in words 3, 7 and 11. put() writes a matrix to guest memory,
// the routine runs on addresses in registers, and words() reads the result back as raw bits. The
// copy, sine and cosine routines are stubs, so the results depend only on the unit under test and
// the values the stubs supply.
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kPSMTXCopy = 0x803421D0;
constexpr u32 kInverse = 0x80379310;
constexpr u32 kSRT = 0x8037A250;
constexpr u32 kA = 0x80200000;
constexpr u32 kD = 0x80200100;

using Rows = std::array<f32, 12>;

void put(testing::PortFixture& f, u32 m, const Rows& rows) {
  for (u32 k = 0; k < 12; ++k) f.set_f32(m + 4 * k, rows[k]);
}
// Results are compared as bits because 0.0f == -0.0f, so a float comparison would miss a changed
// sign of zero.
std::array<u32, 12> words(testing::PortFixture& f, u32 m) {
  std::array<u32, 12> out{};
  for (u32 k = 0; k < 12; ++k) out[k] = rt::read32(f.cpu(), m + 4 * k);
  return out;
}
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

class MatrixSmoke : public ::testing::Test {
 protected:
  MatrixSmoke() {
    f.register_unit("tulcore/baselib/mtx");
    f.stub(kPSMTXCopy, [](rt::Cpu& c) {
      for (u32 k = 0; k < 48; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, c.regs.gpr[3] + k));
    });
  }
  void invert(u32 a, u32 d) {
    f.cpu().regs.gpr[3] = a;
    f.cpu().regs.gpr[4] = d;
    f.call(kInverse);
  }
  testing::PortFixture f;
};

TEST_F(MatrixSmoke, TheIdentityInvertsToItselfWithTheGuestsSignedZeros) {
  put(f, kA, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  invert(kA, kD);
  const u32 one = bits(1.0f), pz = 0, nz = 0x80000000;
  EXPECT_EQ(words(f, kD), (std::array<u32, 12>{one, nz, pz, nz, nz, one, nz, pz, pz, nz, one, nz}));
}

TEST_F(MatrixSmoke, InPlaceRowsReadTheTranslationWordsAlreadyWritten) {
  // Row 1 of the inverse is (-1, 1, 0), so out of place its translation is -(-1 * 1 + 1 * 2) = -1.
  const Rows a = {1, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3};
  put(f, kA, a);
  invert(kA, kD);
  const auto out = words(f, kD);
  EXPECT_EQ((std::array<u32, 3>{out[3], out[7], out[11]}), (std::array<u32, 3>{bits(-1), bits(-1), bits(-3)}));
  // In place, word 3 already holds row 0's result of -1 when row 1 reads it: -(-1 * -1 + 1 * 2) =
  // -3. Row 2 depends only on its own 3 and gives -3 either way.
  invert(kA, kA);
  const auto in_place = words(f, kA);
  EXPECT_EQ((std::array<u32, 3>{in_place[3], in_place[7], in_place[11]}),
            (std::array<u32, 3>{bits(-1), bits(-3), bits(-3)}));
}

TEST_F(MatrixSmoke, ScaleRotationTranslationOfZeroAnglesIsAScaledIdentityWithTheTranslation) {
  // The stubs ignore their argument, so the stored angles of 0.5 still act as zero angles.
  f.stub(kSinf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
  f.stub(kCosf, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  constexpr u32 kScale = 0x80200200, kAngles = 0x80200210, kTranslation = 0x80200220;
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kScale + 4 * k, f32(2 + k));
    f.set_f32(kAngles + 4 * k, 0.5f);
    f.set_f32(kTranslation + 4 * k, f32(10 + k));
  }
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kD;
  cpu.regs.gpr[4] = kScale;
  cpu.regs.gpr[5] = kAngles;
  cpu.regs.gpr[6] = kTranslation;
  cpu.regs.gpr[7] = 0;
  // r31 and f31 belong to the caller in the PowerPC calling convention, so these markers must be
  // intact after the call.
  cpu.regs.gpr[31] = 0x1234;
  cpu.regs.fpr[31].ps0 = 7.0;
  f.call(kSRT);
  // One sine and one cosine for each of the three angles make six calls.
  EXPECT_EQ(f.calls().size(), 6u);
  const u32 pz = 0, nz = 0x80000000;
  // The scales 2, 3 and 4 land on the diagonal and 10, 11 and 12 in the last column; word 8 is the
  // one zero that comes out negative.
  EXPECT_EQ(words(f, kD),
            (std::array<u32, 12>{bits(2), pz, pz, bits(10), pz, bits(3), pz, bits(11), nz, pz, bits(4), bits(12)}));
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu.regs.gpr[31], 0x1234u);
  EXPECT_EQ(cpu.regs.fpr[31].ps0, 7.0);
}

}  // namespace
}  // namespace korv::game::engine_matrix_smoke_test
