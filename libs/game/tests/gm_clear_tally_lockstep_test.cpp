// The stage-clear tally's final-score counter and screen draw hook in
// lockstep against guest code written from their steps, in both
// floating-point modes: the step by absolute values (0x80000000 stays
// negative), the two drop sites, the placement singles, the fade level's
// truncation through the stack and its byte sign-extended, the frame count
// converted unsigned, and the effect value's clamps.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_clear_tally_lockstep();

namespace korv::game::gm_clear_tally_lockstep {
namespace {

constexpr u32 kScoreCounter = 0x8017FA1C, kDrawHook = 0x8017FE54;
constexpr u32 kD = 0x80472D28, kStep = 0x804D65C0;
constexpr u32 kAnswers = 0x80A00000, kNewText = 0x80A01000, kOldText = 0x80A02000;
constexpr u32 kScreen = 0x80A03000, kScreenData = 0x80A03100;

void joint_flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kNewText; }
void line_index(rt::Cpu& c) { c.regs.gpr[3] = 3; }
void joint_position(rt::Cpu& c) {
  // The three words are copied as bits, not as floats, so a denormal such as 1e-40f or a -0.0f
  // reaches the guest unchanged.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kAnswers + 4 + 4 * i));
}
void nothing(rt::Cpu&) {}

struct ClearTallyScoreLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClearTallyScoreLockstep() {
    // The mode is process-wide state, so the destructor sets it back to 0 for tests that run
    // later.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_clear_tally_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    bench.register_port(0x80371CE8, joint_flags, rk::r3);
    bench.register_port(0x803A5CC4, nothing, rk::none);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x803A6B98, line_index, rk::r3);
    bench.register_port(0x803A7548, nothing, rk::none);
    bench.register_port(0x8000B1CC, joint_position, rk::none);
    bench.register_port(0x800122C8, nothing, rk::none);
    bench.register_port(0x800138D8, nothing, rk::none);
  }
  ~ClearTallyScoreLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
};

TEST_P(ClearTallyScoreLockstep, FinalScoreCounter) {
  set(kD + 0x0C, 0x80A04000);
  // Worked numbers: from 90 to 100 the distance 10 is under the step 20; 0xFFFFFFEC is -20, whose
  // absolute value is 20; 0x7FFFFFFF - 0xFFFFFFFF wraps to 0x80000000, which negation leaves
  // negative.
  struct Case {
    const char* what;
    u32 flags, text, final_score, step, running, shown;
    f32 x, y, z;
  } cases[] = {
      {"hidden, with a text", 0x11, kOldText, 100, 20, 70, 5, 1.5f, 0.1f, 2.0f},
      {"hidden, no text", 0x10, 0, 100, 20, 0, 5, 1.5f, 0.1f, 2.0f},
      {"a step toward the final score", 0x01, kOldText, 100, 20, 70, 0xFFFFFFFF, 1.5f, 0.1f, -3.0f},
      {"within one step", 0, 0, 100, 20, 90, 0xFFFFFFFF, -7.25f, 1e-40f, 0.0f},
      {"a negative step", 0, 0, 100, 0xFFFFFFEC, 70, 70, 0.0f, -0.0f, 1.0f},
      {"a step of 0x80000000", 0, 0, 100, 0x80000000, 70, 70, 3.0f, 4.0f, 5.0f},
      {"a distance of 0x80000000", 0, 0, 0x7FFFFFFF, 1, 0xFFFFFFFF, 0, 3.0f, 4.0f, 5.0f},
      {"nothing changed, the text placed", 0, kOldText, 100, 0, 50, 50, 123.4f, -56.7f, 8.0f},
      {"a step of 0 at the final score", 0, kOldText, 50, 0, 50, 0, 1.0f, 2.0f, 3.0f},
  };
  for (const Case& c : cases) {
    set(kAnswers, c.flags);
    set(kAnswers + 4, std::bit_cast<u32>(c.x));
    set(kAnswers + 8, std::bit_cast<u32>(c.y));
    set(kAnswers + 12, std::bit_cast<u32>(c.z));
    set(kD + 0x80, c.text);
    set(kD + 0x104, c.final_score);
    set(kStep, c.step);
    set(kD + 0xFC, c.running);
    set(kD + 0x100, c.shown);
    // 0xA5 is neither 0 nor 1, so a store of either value changes the byte.
    rt::write8(cpu(), kD + 0x115, 0xA5);
    testing::expect_clean_check(bench, checked, c.what, kScoreCounter, {kD});
  }
}

TEST_P(ClearTallyScoreLockstep, DrawHookFadeAndEffect) {
  set(kScreen + 0x2C, kScreenData);
  set(kScreenData + 0x1C, 0x80A05000);
  set(kD + 0x2C, 0x80A06000);
  // 0xCF800000 is -2^32, outside the range of a signed word. The frame counts 0x80000000 and
  // 0xFFFFFFFF would turn negative if they were converted as signed.
  struct Case {
    const char* what;
    u32 fade, frames;
  } cases[] = {
      {"start", 0x00000000, 0},
      {"fade 1.0, frame 9", 0x3F800000, 9},
      {"frame 10, just above 0.05", 0x3F000000, 10},
      {"fade making 127", 0x3F880000, 53},
      {"a NaN fade", 0x7FC00000, 30},
      {"a large negative fade", 0xCF800000, 0x80000000},
      {"the last frame count", 0x3DCCCCCD, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    set(kD + 0x10C, c.fade);
    set(kD + 0x110, c.frames);
    set(kScreenData + 0x20, 0x12345678);
    // The word at +0x20 is seeded again before this check, so no case starts from what the one
    // before it left there.
    testing::expect_clean_check(bench, checked, c.what, kDrawHook, {kScreen});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ClearTallyScoreLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_clear_tally_lockstep
