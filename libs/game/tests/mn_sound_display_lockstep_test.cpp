// The sound options' display proc in lockstep against guest code written
// from its steps, in both floating-point modes: the show timer, the option
// highlight by row and option, the slider's range chosen by ordered
// compares (NaN frames and NaN bounds, whose invalid-compare flags must
// match), the marker and joint 11 ranges, and leaving.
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

const korv::testing::GuestCode& guest_code_mn_sound_display_lockstep();

namespace korv::game::mn_sound_display_lockstep_test {
namespace mn_sound_display_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kDisplay = 0x80249A1C;
constexpr u32 kPage = 0x804A04F0;
constexpr u32 kVolumeLeft = 0x803EEF14;
constexpr u32 kGObj = 0x80B51000, kRoot = 0x80B52000, kData = 0x80B53000;
constexpr u32 kFrameWord = 0x80B50000;  // the single mn_8022F298 answers

// Joints are laid 0x100 bytes apart, so joint 6 is at 0x80B60600.
constexpr u32 joint_at(u32 i) { return 0x80B60000 + 0x100 * i; }

// Writes the joint's address to the slot given in r4. Slot and index are read before the recorded
// call, which may change those registers.
void find_joint(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[4], index = c.regs.gpr[5];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, slot, joint_at(index));
}

// One word answers for whichever joint is asked, because a case sets a single frame.
void frame_of(rt::Cpu& c) {
  lk::stand_in<0x8022F298, 1>(c);
  const f64 f = f64(std::bit_cast<f32>(rt::read32(c, kFrameWord)));
  c.regs.fpr[1] = {f, f};
}

// Holds the bench, the answers of the callees and the guest object. A case writes the page,
// record, frame and bounds, and the check then runs the display proc from that state; checked is
// handed to every check, so it lasts across the cases.
struct SoundDisplayLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SoundDisplayLockstep() {
    bench.load(guest_code_mn_sound_display_lockstep());
    bench.register_unit("vantor/mn/mnsound");
    // The last argument names the register that carries the callee's result, or none where there
    // is no result to compare.
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x8022F298, frame_of, rk::f1);
    bench.register_port(0x8022EC18, lk::stand_in<0x8022EC18, 3>, rk::f1);
    bench.register_port(0x8022ED6C, lk::stand_in<0x8022ED6C, 2, 0, 0, false, 4>, rk::f1);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80390228, lk::stand_in<0x80390228, 1>, rk::none);
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    rt::write32(cpu(), kData + 4, 0x80B54000);
    // The five ranges of the table and the two slider ranges, words apart.
    for (u32 i = 0; i < 15; ++i) rt::write32(cpu(), 0x803EEED8 + 4 * i, 0x42000000 + 0x10000 * i);
    // A case overwrites the first two words, volume_left's bounds; its third word and volume_right
    // stay as set here.
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kVolumeLeft + 4 * i, 0x43000000 + 0x10000 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Case {
  std::string what;
  u8 page;
  u8 timer, option, row;
  f32 frame;
  f32 first, last;  // volume_left's bounds
};

TEST_F(SoundDisplayLockstep, OverTimersRowsOptionsAndSliderFrames) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  std::vector<Case> cases;
  // 20 and 2 keep the page hidden, 1 runs out, and 0x80 would be negative if the byte were read as
  // signed.
  for (const u8 timer : {u8(20), u8(2), u8(1), u8(0x80)})
    cases.push_back({fmt::format("timer {}", timer), 20, timer, 0, 0, 5.0f, 2.0f, 12.0f});
  // 0x94 has 20 in its low seven bits, yet the whole byte counts, so it is another page.
  for (const u8 page : {u8(4), u8(0x94)})
    cases.push_back({fmt::format("left for page {}", page), page, 7, 0, 0, 5.0f, 2.0f, 12.0f});
  // Against bounds of 2 and 12 these fall inside, on each end and just outside, followed by
  // negative zero, NaN and infinity.
  const f32 frames[] = {5.0f, 2.0f, 12.0f, 1.999f, 12.001f, -0.0f, kNaN, std::numeric_limits<f32>::infinity()};
  for (const u8 row : {u8(0), u8(1)})
    for (const u8 option : {u8(0), u8(1), u8(0x80)})
      for (const f32 frame : frames)
        cases.push_back({fmt::format("row {}, option {}, frame {}", row, option, frame), 20, 0, option, row, frame,
                         2.0f, 12.0f});
  // The reversed pair, 12 to 2, can hold no frame. For frame 0 against 2 to NaN, the compare with
  // 2 already fails, so the invalid flag tells whether the NaN bound was compared too.
  for (const f32 frame : {0.0f, 5.0f})
    for (const auto& [first, last] : {std::pair{kNaN, 12.0f}, std::pair{2.0f, kNaN}, std::pair{12.0f, 2.0f}})
      cases.push_back({fmt::format("frame {}, bounds {} to {}", frame, first, last), 20, 0, 1, 0, frame, first, last});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kPage, k.page);
    rt::write8(cpu(), kData, k.timer);
    rt::write8(cpu(), kData + 1, k.option);
    rt::write8(cpu(), kData + 2, k.row);
    rt::write32(cpu(), kFrameWord, std::bit_cast<u32>(k.frame));
    rt::write32(cpu(), kVolumeLeft, std::bit_cast<u32>(k.first));
    rt::write32(cpu(), kVolumeLeft + 4, std::bit_cast<u32>(k.last));
    // The exception bits are sticky: without this, a NaN case would leave its flag set for the
    // next one and could hide a difference there.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kDisplay, {kGObj});
  });
}

}  // namespace
}  // namespace mn_sound_display_lockstep_test
}  // namespace korv::game::mn_sound_display_lockstep_test
