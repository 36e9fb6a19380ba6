// The byte-code evaluator on the engine's real list cells, pools and the OS
// heap: a few programs from push to end, with every node given back.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_bytecode_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kObjAllocInit = 0x8037AD48;
constexpr u32 kListInit = 0x8037E3FC;
constexpr u32 kAllocAndPrepend = 0x8037E538;
constexpr u32 kPrepend = 0x8037E62C;
constexpr u32 kEval = 0x803805DC;
constexpr u32 kSListPool = 0x804C2580;
constexpr u32 kBK0 = 0x804DE7A0;
constexpr u32 kBC52 = 0x804DE7D0;
constexpr u32 kProgram = 0x80300000;
constexpr u32 kInputs = 0x80300100;

class BytecodeSmoke : public ::testing::Test {
 protected:
  BytecodeSmoke() {
    for (const char* unit : {"tulcore/baselib/list", "tulcore/baselib/bytecode"}) f.register_unit(unit);
    engine_smoke::set_up_engine_pools(f);
    plant_bl_calls(f, kListInit, {kObjAllocInit, kObjAllocInit});
    plant_bl_calls(f, kAllocAndPrepend, {kObjAlloc, engine_smoke::kMemset, kPrepend});
    call(kListInit);
    f.set_f32(kBK0, 0.0f);
    f.set_f64(kBC52, 4503601774854144.0);  // 2^52 + 2^31
  }
  void call(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  u32 evaluate(const std::vector<u8>& program, const std::vector<u32>& inputs = {}) {
    f.set_bytes(kProgram, program);
    for (u32 i = 0; i < inputs.size(); ++i) f.set_u32(kInputs + 4 * i, inputs[i]);
    call(kEval, kProgram, kInputs, u32(inputs.size()));
    EXPECT_EQ(rt::read32(f.cpu(), kSListPool + 8), 0u) << "nodes still in use";
    return ppc::stfs_bits(f.cpu().regs.fpr[1].ps0);
  }
  testing::PortFixture f;
};

TEST_F(BytecodeSmoke, ProgramsRunToTheirEndAndGiveEveryNodeBack) {
  EXPECT_EQ(evaluate({6, 0x3F, 0x80, 0x00, 0x00, 1}), 0x3F800000u);
  // Zero bytes before an opcode are skipped; an integer converts with one rounding.
  EXPECT_EQ(evaluate({0, 0, 6, 0x01, 0x00, 0x00, 0x01, 8, 1}), std::bit_cast<u32>(16777216.0f));
  // Two inputs added as floats, then a third pushed and dropped.
  EXPECT_EQ(
      evaluate({2, 0, 0, 2, 0, 1, 23, 2, 0, 2, 5, 1, 1}, {std::bit_cast<u32>(1.5f), std::bit_cast<u32>(2.25f), 7}),
      std::bit_cast<u32>(3.75f));
  // A branch on a true top skips the push of 5; 7 / -2 truncates to -3.
  EXPECT_EQ(evaluate({6, 0, 0, 0, 7, 6, 0, 0, 0, 1, 3, 0, 5, 6, 0, 0, 0, 5, 6, 0xFF, 0xFF, 0xFF, 0xFE, 31, 1}),
            0xFFFFFFFDu);
}

TEST_F(BytecodeSmoke, NoProgramGivesTheZeroConstant) {
  f.set_u32(kBK0, 0x12345678);
  call(kEval, 0, kInputs, 0);
  EXPECT_EQ(ppc::stfs_bits(f.cpu().regs.fpr[1].ps0), 0x12345678u);
  EXPECT_EQ(ppc::stfs_bits(f.cpu().regs.fpr[1].ps1), 0x12345678u);
}

}  // namespace
}  // namespace korv::game::engine_bytecode_smoke_test
