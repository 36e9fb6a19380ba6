// The matrix unit's inverse on the cases whose words are plain: the
// identity's signed zeros, and the translation column out of place and in
// place, where later rows read the words earlier rows wrote.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game {
namespace {

constexpr u32 kPSMTXCopy = 0x803421D0;
constexpr u32 kInverse = 0x80379310;
constexpr u32 kA = 0x80200000;
constexpr u32 kD = 0x80200100;

using Rows = std::array<f32, 12>;

void put(testing::PortFixture& f, u32 m, const Rows& rows) {
  for (u32 k = 0; k < 12; ++k) f.set_f32(m + 4 * k, rows[k]);
}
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
  const Rows a = {1, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3};
  put(f, kA, a);
  invert(kA, kD);
  const auto out = words(f, kD);
  EXPECT_EQ((std::array<u32, 3>{out[3], out[7], out[11]}), (std::array<u32, 3>{bits(-1), bits(-1), bits(-3)}));
  invert(kA, kA);
  const auto in_place = words(f, kA);
  EXPECT_EQ((std::array<u32, 3>{in_place[3], in_place[7], in_place[11]}),
            (std::array<u32, 3>{bits(-1), bits(-3), bits(-3)}));
}

}  // namespace
}  // namespace korv::game
