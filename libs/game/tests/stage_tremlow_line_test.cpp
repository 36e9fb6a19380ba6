// The race-track CPU player's line test on the port fixture: the stage id
// and the missing line answered before the look-up, and for joint ids around
// the set the answer, the three stack flag words, the flag registers left
// behind and the callee-saved registers restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_line_test {
namespace stage_tremlow_line_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

constexpr u32 kStageId = 0x8049E6C8 + 0x88;

// The chain's ids in order and the register that keeps each test's flag
// (0 for a stack word or none).
constexpr u32 kIds[32] = {33, 35, 38, 39, 40, 36, 37, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                          50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
constexpr u32 kFlagRegs[32] = {0,  11, 10, 9,  8,  7,  6,  5,  4,  12, 31, 30, 29, 28, 27, 26,
                               25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 0,  0,  0,  0};

struct TremlowLine : ::testing::Test {
  testing::PortFixture f;
  u32 joint_id = 0;

  TremlowLine() {
    f.register_unit("vantor/gr/grtremlow");
    f.stub(at::mpJointFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_id; });
    f.set_u32(kStageId, 19);
  }
  mem::WriteLog run(u32 line) {
    for (u32 r = 14; r <= 31; ++r) f.cpu().regs.gpr[r] = 0xC0DE0000 + r;
    f.cpu().regs.gpr[3] = line;
    return f.call(at::grTremlow_801EF844);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(TremlowLine, OtherStagesAndNoLineAnswerZeroWithoutTheLookUpOrTheFlags) {
  const u32 sp = f.cpu().regs.gpr[1] - 104;
  for (const auto& [stage, line] : std::vector<std::pair<u32, u32>>{{18, 7}, {0xFFFFFF13, 7}, {0x113, 7},
                                                                    {19, 0xFFFFFFFF}}) {
    f.clear_calls();
    for (const u32 o : {0x10u, 0x14u, 0x18u}) f.set_u32(sp + o, 0xEEEEEEEE);
    f.set_u32(kStageId, stage);
    joint_id = 33;
    run(line);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << stage << " " << line;
    EXPECT_TRUE(f.calls().empty());
    for (const u32 o : {0x10u, 0x14u, 0x18u}) EXPECT_EQ(word(sp + o), 0xEEEEEEEEu);
  }
}

TEST_F(TremlowLine, ChainOverEveryIdAroundTheSet) {
  const u32 sp = f.cpu().regs.gpr[1] - 104;
  std::vector<u32> ids = {0xFFFFFFFF, 0, 32, 34, 66, 0x80000021, 0x121};
  ids.insert(ids.end(), std::begin(kIds), std::end(kIds));
  for (const u32 id : ids) {
    SCOPED_TRACE(id);
    f.clear_calls();
    joint_id = id;
    run(0x1234);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), 0x1234u);
    EXPECT_EQ(f.calls()[0].lr, 0x801EF874u);
    u32 match = 32;
    for (u32 s = 0; s < 32; ++s)
      if (kIds[s] == id) match = s;
    EXPECT_EQ(f.cpu().regs.gpr[3], match < 32 ? 1u : 0u);
    // a test's flag is 1 once the id matched there or earlier (33 leaves the second flag alone)
    const auto flag = [match](u32 s) { return match <= s ? 1u : 0u; };
    EXPECT_EQ(word(sp + 0x10), flag(28));
    EXPECT_EQ(word(sp + 0x14), flag(29));
    EXPECT_EQ(word(sp + 0x18), flag(30));
    for (u32 s = 1; s < 28; ++s) {
      if (kFlagRegs[s] < 14) {
        EXPECT_EQ(f.cpu().regs.gpr[kFlagRegs[s]], kFlagRegs[s] == 4 ? flag(30) : flag(s)) << s;
      }
    }
    for (u32 r = 14; r <= 31; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0xC0DE0000 + r) << r;
  }
}

}  // namespace
}  // namespace stage_tremlow_line_test
}  // namespace korv::game::stage_tremlow_line_test
