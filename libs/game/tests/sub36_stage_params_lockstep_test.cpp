// The stage parameter accessors in lockstep against guest code written from
// their steps, in both floating-point modes: edges plus the camera offset,
// degrees to radians, the two bottom midpoints and the offset vector.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub36_stage_params();

namespace korv::game::sub36_tests {
namespace {

constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kVector = 0x80400000;

// Every accessor of the block, start addresses as placed in the guest code.
constexpr u32 kAccessors[] = {0x80224A54, 0x80224A68, 0x80224A80, 0x80224A98, 0x80224AB0, 0x80224AC8, 0x80224AD8,
                              0x80224AE8, 0x80224AF8, 0x80224B08, 0x80224B18, 0x80224B28, 0x80224B38, 0x80224B50,
                              0x80224B68, 0x80224B80, 0x80224B98, 0x80224BC4, 0x80224BF8, 0x80224C1C, 0x80224C2C,
                              0x80224C3C, 0x80224C4C, 0x80224C64, 0x80224C7C, 0x80224C94};

// Field fillings: each gives the single bits of every field +0x00..+0x84 from a seed.
u32 field_bits(u32 kind, u32 offset) {
  switch (kind) {
    case 0: return std::bit_cast<u32>(f32(offset) * 1.37f - 60.0f);  // ordinary values
    case 1: return offset == 0x14 || offset == 0x10 ? 0x80000000 : 0x80000000 | (offset << 12);  // -0.0 offsets, tiny
    case 2: return offset == 0x10 || offset == 0x14 ? 0x7F800000 : 0xFF800000;   // inf + -inf
    case 3: return offset == 0x10 || offset == 0x14 ? 0x7FA00001 : 0xFFC00002;   // two NaNs, one signalling
    case 4: return 0x7F7FFFFF ^ (offset & 0x80000000) ^ (offset << 2);  // near overflow
    case 5: return 0x00000003 + offset;                                  // denormals
    default: return std::bit_cast<u32>(f32(offset) * -3.0e-3f + 16777215.0f);  // rounding of big sums
  }
}

TEST(Sub36StageParamsLockstep, EveryAccessorMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (u32 kind = 0; kind < 7; ++kind) {
      for (const u32 addr : kAccessors) {
        SCOPED_TRACE(fmt::format("mode {} fill {} accessor {:#x}", int(mode), kind, addr));
        game::testing::LockstepBench b;
        b.load(guest_code_sub36_stage_params());
        b.register_unit("vantor/gr/stage");
        rt::Cpu& cpu = b.cpu();
        cpu.regs.gpr[2] = kSda2;
        rt::write32(cpu, kSda2 - 0x100, 0x3F000000);
        rt::write32(cpu, kSda2 - 0xFC, 0x3C8EFA35);
        rt::write32(cpu, kSda2 - 0xF8, 0);
        for (u32 o = 0; o < 0x88; o += 4) rt::write32(cpu, kStageInfo + o, field_bits(kind, o));
        for (u32 o = 0; o < 12; o += 4) rt::write32(cpu, kVector + o, 0xDEADBEEF);
        cpu.regs.gpr[3] = kVector;
        const auto r = b.check(addr);
        EXPECT_GT(r.checks, 0u);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// Values the guest code gives, pinned apart from the assembly above.
TEST(Sub36StageParams, RadiansMidpointsAndSignedZeros) {
  game::testing::PortFixture f;
  f.register_unit("vantor/gr/stage");
  const auto f1_bits = [&](u32 addr) {
    f.call(addr);
    return std::bit_cast<u32>(f32(f.cpu().regs.fpr[1].ps0));
  };
  for (const auto& [degrees, want] : std::vector<std::pair<f32, u32>>{
           {180.0f, 0x40490FDB}, {90.0f, 0x3FC90FDB}, {1.0f, 0x3C8EFA35}}) {
    f.set_f32(kStageInfo + 0x4C, degrees);
    EXPECT_EQ(f1_bits(0x80224C4C), want) << degrees;
  }
  f.set_f32(kStageInfo + 0x0C, -60.0f);
  f.set_f32(kStageInfo + 0x80, -140.0f);
  f.set_f32(kStageInfo + 0x14, 0.0f);
  EXPECT_EQ(f1_bits(0x80224B98), std::bit_cast<u32>(-100.0f));
  EXPECT_EQ(f1_bits(0x80224BC4), std::bit_cast<u32>(-80.0f));
  f.set_u32(kStageInfo + 0x00, 0x80000000);
  f.set_u32(kStageInfo + 0x10, 0);
  EXPECT_EQ(f1_bits(0x80224A54), 0u);
  f.set_u32(kStageInfo + 0x10, 0x7FA00001);  // a signalling NaN goes over as stored
  f.set_u32(kStageInfo + 0x14, 0xC2C80000);
  f.set_u32(kVector + 8, 0xDEADBEEF);
  f.cpu().regs.gpr[3] = kVector;
  EXPECT_EQ(game::testing::store_texts(f.call(0x80224BF8)),
            (std::vector<std::string>{"80400000: 7FA00001", "80400004: C2C80000", "80400008: 00000000"}));
}

}  // namespace
}  // namespace korv::game::sub36_tests
