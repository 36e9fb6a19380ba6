// The per-frame hook in lockstep against guest code written from its steps,
// in both floating-point modes: the running mean of the percent with its
// unsigned frame weights and signed percent, the frames that skip it, and
// the arguments and return addresses its four updates see.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub23c_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub23c_per_frame_hook();
const korv::testing::GuestCode& guest_code_sub23c_hook_standins();
const korv::testing::GuestCode& guest_code_sub23c_frame_count();
const korv::testing::GuestCode& guest_code_sub23c_percent();
const korv::testing::GuestCode& guest_code_sub23b_assert();

namespace korv::game::sub23c {
namespace {

constexpr u32 kHook = 0x8003FAA8;
constexpr u32 kLog = 0x80481000, kFrames = 0x80481100, kPercent = 0x80481060;
constexpr u32 kStats = 0x80500000;  // slot 0 of the stand-in look-up

struct Bench {
  Bench() {
    b.load(guest_code_sub23c_per_frame_hook());
    b.load(guest_code_sub23c_hook_standins());
    b.load(guest_code_sub23c_frame_count());
    b.load(guest_code_sub23c_percent());
    b.load(guest_code_sub23b_assert());
    const rt::FnEntry port = port_of("vantor/pl/plbonuslib", kHook);
    b.register_port(kHook, port.host, port.kind);
    for (u32 r = 26; r < 32; ++r) b.cpu().regs.gpr[r] = 0x1000 * r + 3;
  }
  game::testing::LockstepBench b;
};

TEST(Sub23cHookLockstep, TheMeanPercentMatchesInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 slot, sub;
    f32 mean;
    std::vector<u32> frames;  // the four reads
    u32 percent;
  };
  const std::vector<Case> cases{
      {"frame 4", 2, 0, 10.0f, {4, 4, 4, 4}, 50},
      {"a third", 5, 0, 1.0f / 3.0f, {7, 7, 7, 7}, 13},
      {"a fused product", 1, 0, 0.1f, {10, 10, 10, 10}, 1},
      {"an unsigned weight", 0, 0, 1.0f, {0x80000001, 0x80000001, 0x80000001, 0x80000001}, 100},
      {"the largest frame", 0, 0, 1.0f, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 3},
      {"a negative percent", 3, 0, 0.0f, {2, 2, 2, 2}, u32(-10)},
      {"the largest percent", 3, 0, 7.5f, {9, 9, 9, 9}, 0x7FFFFFFF},
      {"the reads differ", 4, 0, 6.0f, {9, 9, 3, 6}, 30},
      {"a NaN mean", 1, 0, nan, {5, 5, 5, 5}, 20},
      {"a zero last read", 1, 0, 2.0f, {5, 5, 5, 0}, 20},
      {"frame 0", 1, 0, 2.0f, {0}, 20},
      {"frame 0xFFFFFFFE", 1, 0, 2.0f, {0xFFFFFFFE, 0xFFFFFFFE}, 20},
      {"the second fighter", 1, 1, 2.0f, {5, 5}, 20},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    msl_tests::FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} in mode {}", c.what, mode));
      Bench t;
      rt::Cpu& cpu = t.b.cpu();
      rt::write32(cpu, kStats + 0x2000 * c.slot + 0xC9C, std::bit_cast<u32>(c.mean));
      for (u32 i = 0; i < c.frames.size(); ++i) rt::write32(cpu, kFrames + 4 + 4 * i, c.frames[i]);
      rt::write32(cpu, kPercent, c.percent);
      cpu.regs.gpr[3] = c.slot;
      cpu.regs.gpr[4] = c.sub;
      cpu.regs.gpr[5] = 0x80450000;
      cpu.regs.gpr[6] = 0x8045000C;
      expect_clean(t.b.check(kHook));
      // The updates saw the slot, the flag and the two words.
      for (const u32 o : {0x00u, 0x10u, 0x20u, 0x30u}) {
        EXPECT_EQ(rt::read32(cpu, kLog + o), c.slot) << o;
        EXPECT_EQ(rt::read32(cpu, kLog + o + 4), c.sub) << o;
      }
      EXPECT_EQ(rt::read32(cpu, kLog + 0x38), 0x80450000u);
      EXPECT_EQ(rt::read32(cpu, kLog + 0x3C), 0x8045000Cu);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub23c
