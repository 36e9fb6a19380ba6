// The sound options' balance steps in lockstep against guest code written
// from their steps, in both floating-point modes: the signed limits, the
// slider's single divide, subtract and fused step over tracks that round,
// overflow, meet in a NaN or in subnormals, the matrix mark by its flags,
// and the volumes and saved value as sign-extended words.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_sound_slider_lockstep();

namespace korv::game::mn_sound_slider_lockstep_test {
namespace mn_sound_slider_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInput = 0x802492CC;
constexpr u32 kLock = 0x804D6BC8, kModel = 0x804D6C30, kConst = 0x80B58000;
constexpr u32 kGObj = 0x80B51000, kRoot = 0x80B52000, kData = 0x80B53000;
constexpr u32 kInputAnswer = 1;

// Joints lie 0x100 bytes apart, which leaves room for the fields used here, up to 0x40, without
// one joint reaching into the next.
constexpr u32 joint_at(u32 i) { return 0x80B60000 + 0x100 * i; }

void find_joint(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[4], index = c.regs.gpr[5];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, slot, joint_at(index));
}

struct SoundSliderLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SoundSliderLockstep() {
    bench.load(guest_code_mn_sound_slider_lockstep());
    bench.register_unit("vantor/mn/mnsound");
    bench.register_port(0x80229624, lk::stand_in<0x80229624, 1, kInputAnswer>, rk::r3);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1, true>, rk::none);
    bench.register_port(0x801602C0, lk::stand_in<0x801602C0, 1>, rk::none);
    bench.register_port(0x8015ED80, lk::stand_in<0x8015ED80, 1>, rk::none);
    rt::write32(cpu(), kConst, std::bit_cast<u32>(200.0f));
    // The usual PowerPC bias for turning a signed word into a double: the word goes in the low
    // half with its sign bit flipped, and subtracting this constant leaves its value.
    rt::write64(cpu(), kConst + 8, 0x4330000080000000ull);
    // Negative zero equals zero in a comparison by value, so only its bits show whether the left
    // step passed on the frame it read.
    rt::write32(cpu(), 0x803EEF14, std::bit_cast<u32>(-0.0f));
    rt::write32(cpu(), 0x803EEF20, 0x7FA00000);  // a signalling NaN as the right step's first frame
    rt::write32(cpu(), kModel, kGObj);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    // The two words after x differ between the joints, so a position copied from the wrong end of
    // the track can be told apart.
    for (u32 j : {3u, 4u}) {
      rt::write32(cpu(), joint_at(j) + 0x3C, 0x40000000 + j);
      rt::write32(cpu(), joint_at(j) + 0x40, 0xC0000000 + j);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Case {
  std::string what;
  u16 lock;
  u32 input;
  i8 balance;
  f32 x3, x4;
  u32 flags;
};

TEST_F(SoundSliderLockstep, OverBalancesTracksAndFlags) {
  constexpr f32 kMax = std::numeric_limits<f32>::max();
  std::vector<Case> cases;
  // The one case with the lock set. Left is pressed at balance 0, where an unlocked screen would
  // step.
  cases.push_back({"locked", 1, 0x4, 0, 1.0f, 2.0f, 0});
  // Values on both sides of each limit, and the ends of the signed byte, where a compare without
  // sign would go the other way.
  const i8 balances[] = {-100, -99, -98, -96, -95, -7, -1, 0, 1, 33, 95, 96, 98, 99, 100, 101, -101, 127, -128};
  // From -kMax to kMax the width overflows to infinity. With an infinite x3, the product and the
  // addend are infinities of opposite sign and meet in a NaN. Equal ends give a width of 0, and
  // 1.0e-40 and -3.0e-39 are both subnormal.
  const struct {
    f32 x3, x4;
  } tracks[] = {{-31.25f, 47.5f},  {0.1f, 0.7f},      {-1.0e-3f, 9.99f},   {-kMax, kMax},
                {kMax, -kMax},     {2.5f, 2.5f},      {std::numeric_limits<f32>::infinity(), 1.0f},
                {1.0e-40f, -3.0e-39f}, {std::numeric_limits<f32>::quiet_NaN(), 4.0f}};
  // The 19 balances and 9 tracks under three button sets, left and right together among them, make
  // 513 cases. Their flags stay at 0x40, so the mark is left to the flag cases.
  for (const u32 buttons : {0x4u, 0x8u, 0xCu})
    for (const i8 b : balances)
      for (const auto& t : tracks)
        cases.push_back({fmt::format("{:#x} balance {} track {} to {}", buttons, b, t.x3, t.x4), 0, buttons, b, t.x3,
                         t.x4, 0x40});
  // Right from 40 is well inside the limits, so the slider is placed each time. 0xFDFFFFFF sets
  // every bit except 0x02000000.
  for (const u32 flags : {0x0u, 0x40u, 0x00800000u, 0x00800040u, 0x02000000u, 0x02800040u, 0xFDFFFFFFu})
    cases.push_back({fmt::format("flags {:#x}", flags), 0, 0x8, 40, -31.25f, 47.5f, flags});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kLock, k.lock);
    lk::set_answer(cpu(), kInputAnswer, k.input);
    rt::write8(cpu(), kData, 0);
    rt::write8(cpu(), kData + 1, 1);
    // Row 1 is the balance row; on row 0, left and right would act on the output option instead.
    rt::write8(cpu(), kData + 2, 1);
    rt::write8(cpu(), kData + 3, u8(k.balance));
    rt::write32(cpu(), joint_at(3) + 0x38, std::bit_cast<u32>(k.x3));
    rt::write32(cpu(), joint_at(4) + 0x38, std::bit_cast<u32>(k.x4));
    rt::write32(cpu(), joint_at(6) + 0x14, k.flags);
    // Overwrites the x of the case before, so a placement that was skipped cannot pass with an old
    // result.
    rt::write32(cpu(), joint_at(6) + 0x38, 0xDEADBEEF);
    // Exception bits in this register are sticky and its rounding mode persists, so each case
    // starts from zero.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5F000});
  });
}

}  // namespace
}  // namespace mn_sound_slider_lockstep_test
}  // namespace korv::game::mn_sound_slider_lockstep_test
