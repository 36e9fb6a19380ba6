// The action-script effect command: the part from the command or the kind
// data, its flags, the scaled offset and range vectors built in its frame in
// the fixed order between the pointer steps, and the skip when the fighter
// asks effect commands to skip themselves.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// Both tests run the effect handler on a five-word command and end with the script pointer 20
// bytes further on, whether or not an effect is spawned. The first test replaces the spawn routine
// with a stub that reads the two vectors while the handler's frame still exists, then uses the
// write log to check the order of stores. The second sets the top bit of the byte at fighter
// +0x221E and expects no spawn.
constexpr u32 ftAction_80071028 = 0x80071028, kSkip5 = 0x800711DC, kSpawn = 0x8009F834;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000, kKind = 0x80470000;
constexpr u32 kState = kFighter + 0x3E4;

// The factor is given by its bits because it lies just below 1/256, at about 0.003906; 256 scales
// to about 0.99994, not to 1.
f32 scaled(i32 v) { return std::bit_cast<f32>(0x3B7FFBCEu) * f32(v); }

TEST(Sub25bEffectCommand, VectorsFlagsAndPart) {
  struct Case {
    const char* what;
    u32 word0_operands;
    u32 part;
    u32 flag1, flag2;
  };
  // Bit 17 alone sets the first flag. Bits 16 and 15 together give the kind data's part and the
  // second flag. The last row fills the 15 bits below them, which must change nothing.
  const Case cases[] = {
      {"part from the command", (0x5Au << 18) | (1u << 17), 0x5A, 1, 0},
      {"part from the kind data", (0x5Au << 18) | (1u << 16) | (1u << 15), 0x3C, 0, 1},
      {"no flags, part 255", (0xFFu << 18) | 0x7FFF, 0xFF, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, ftAction_80071028, {kSkip5, kSpawn});
    std::vector<f32> offset, range;
    // The pointers in r8 and r9 lead into the handler's stack frame, so the vectors are copied
    // during the call and not after it returns.
    f.stub(kSpawn, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) {
        offset.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[8] + 4 * i)));
        range.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[9] + 4 * i)));
      }
    });
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kState + 8, kScript);
    // Every bit but the skip bit is set, so only 0x80 may cause a skip.
    f.set_u8(kFighter + 0x221E, 0x7F);
    f.set_u32(kFighter + 0x10C, kKind);
    f.set_u32(kKind + 0x8, 0x80471000);
    // This byte is the part used when the command asks for the kind data's part instead of its own
    // 0x5A.
    f.set_u8(0x80471000 + 0x12, 0x3C);
    f.set_u32(kScript, (0x0Au << 26) | k.word0_operands);
    // The lower half is unsigned: 0xFF00 arrives as 65280.0 and not as -256.
    f.set_u32(kScript + 4, 0x1234FF00);      // id 0x1234, parameter 65280
    // Offsets are signed halves, so the same 0xFF00 means -256 here, while the ranges in the next
    // words are unsigned and 0xFFFF is 65535.
    f.set_u32(kScript + 8, 0x0100FF00);      // x 256, y -256
    f.set_u32(kScript + 12, 0x8000FFFF);     // z -32768, range x 65535
    f.set_u32(kScript + 16, 0x00017FFF);     // range y 1, range z 32767
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    const auto log = f.call(ftAction_80071028);
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    const auto& s = spawns[0];
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), 0x1234u);
    EXPECT_EQ(s.arg(5), k.part);
    EXPECT_EQ(s.arg(6), k.flag1);
    EXPECT_EQ(s.arg(7), k.flag2);
    EXPECT_EQ(s.farg(1), 65280.0);
    EXPECT_EQ(s.lr, ftAction_80071028 + 8);
    // The offset vector sits at frame +0x20 and the range vector just below it at +0x14, which
    // gives the frame's base for the checks that follow.
    const u32 frame = s.arg(8) - 0x20;
    EXPECT_EQ(s.arg(9), frame + 0x14);
    EXPECT_EQ(s.sp, frame);
    EXPECT_EQ(offset, (std::vector<f32>{scaled(256), scaled(-256), scaled(-32768)}));
    EXPECT_EQ(range, (std::vector<f32>{scaled(65535), scaled(1), scaled(32767)}));
    EXPECT_NE(scaled(256), 1.0f);
    // Order of the vector stores between the steps.
    std::vector<std::string> order;
    // Only pointer steps and stores into the 24 bytes of the two vectors are kept, in the order
    // they happened.
    for (const auto& e : log) {
      if (e.addr == kState + 8)
        order.push_back("step");
      else if (e.addr >= frame + 0x14 && e.addr < frame + 0x2C) order.push_back(fmt::format("+{:#x}", e.addr - frame));
    }
    u32 n = 0;
    for (auto& o : order)
      if (o == "step") o = fmt::format("step {}", ++n);
    // Each word is unpacked before the pointer leaves it: x and y before step 3, z and range x
    // before step 4, range y and z before step 5.
    EXPECT_EQ(order, (std::vector<std::string>{"step 1", "step 2", "+0x20", "+0x24", "step 3", "+0x28", "+0x14",
                                               "step 4", "+0x18", "+0x1c", "step 5"}));
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 20);
  }
}

TEST(Sub25bEffectCommand, SkipFlagStepsFiveWordsAndSpawnsNothing) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftaction");
  engine_smoke::plant_bl_calls(f, ftAction_80071028, {kSkip5, kSpawn});
  f.stub(kSpawn);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kState + 8, kScript);
  f.set_u8(kFighter + 0x221E, 0x80);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kState;
  const auto log = f.call(ftAction_80071028);
  u32 stores = 0;
  // The comparison adds 1 for each store to the script pointer.
  for (const auto& e : log) stores += e.addr == kState + 8;
  // The skipped command still takes one store per word, as the five-word skip handler does.
  EXPECT_EQ(stores, 5u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 20);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub25b_tests
