// The sound test's volume update in lockstep with guest code written from
// its steps, in both floating-point modes: trigger factors multiplied port by
// port, the threshold and the fade deciding between the saved volume and the
// scaled one, the truncation of the scaled volume, and a balance byte at and
// above 0x80 widened signed.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the volume update at 0x8024A790 on a fresh VolumeBench for every case and floating-point
// mode. The bench loads the guest code, registers five small port functions for the calls it
// makes, and hangs the record off the screen object at +0x2C. A balance goes from g_balance
// through balance() into music_of or sfx_of, and set_music and set_sfx leave what they were given
// in two words at kGiven. Pads, fades, balance and last volumes must be written before
// expect_clean_check runs the function.
const korv::testing::GuestCode& guest_code_mn_sound_test_volume();

namespace korv::game::mn_sound_test_volume_lockstep {
namespace {

constexpr u32 kFn = 0x8024A790, kScreen = 0x80B40000, kData = 0x80B41000, kPads = 0x804C20BC;
constexpr u32 kLastMusic = 0x804D6C48, kLastSfx = 0x804D6C4C, kGiven = 0x80B42000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// A global because the registered functions are plain ones that receive only the Cpu; it has to be
// set before each run.
u32 g_balance = 0;
void balance(rt::Cpu& c) { c.regs.gpr[3] = g_balance; }
// Volumes of a balance: music 100 + b, sound effects 100 - b.
void music_of(rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[3]; }
void sfx_of(rt::Cpu& c) { c.regs.gpr[3] = 100 - c.regs.gpr[3]; }
void set_music(rt::Cpu& c) { rt::write32(c, kGiven, c.regs.gpr[3]); }
void set_sfx(rt::Cpu& c) { rt::write32(c, kGiven + 4, c.regs.gpr[3]); }

struct VolumeBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  VolumeBench() {
    bench.load(guest_code_mn_sound_test_volume());
    bench.register_unit("vantor/mn/mnsoundtest");
    bench.register_port(0x8015ED74, balance, rt::return_kind::r3_byte);
    bench.register_port(0x801601C4, music_of, rt::return_kind::r3);
    bench.register_port(0x80160244, sfx_of, rt::return_kind::r3);
    bench.register_port(0x80024614, set_music, rt::return_kind::none);
    bench.register_port(0x800245F4, set_sfx, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kScreen + 0x2C, kData);
    // Registers 14 to 31 must survive a call under the PowerPC convention. Distinct values, such
    // as 0xE003 in r14, make a lost or swapped one visible.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
    for (u32 f = 14; f < 32; ++f) c.regs.fpr[f] = {f64(f) + 0.25, -f64(f)};
  }
};

TEST(MnSoundTestVolumeLockstep, TriggersFadesAndTheSavedVolumeInBothFpModes) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<f32> l, r;
    f32 music_fade, sfx_fade;
    u32 balance, last_music, last_sfx;
  };
  // Balance 3 gives 103 and 97, equal to the last volumes in the first case and different in the
  // second. Byte 0xFB widens to -5, giving 95 and 105. With 0x80 the music volume is -28, and -28
  // * 0.98 = -27.44 truncates to -27, where rounding down would give -28.
  const Case cases[] = {
      {"no trigger, unchanged", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 3, 103, 97},
      {"no trigger, changed", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 3, 7, 8},
      {"a balance byte at and above 0x80", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 0xFB, 0, 0},
      {"L held fully on port 3", {0, 0, 0, 1}, {0, 0, 0, 0}, 1, 1, 0, 100, 100},
      {"light presses stay at the saved volume", {0.05f, 0.04f, 0, 0}, {0.1f, 0, 0, 0}, 1, 1, 0, 1, 1},
      {"just past the threshold", {0.06f, 0.05f, 0, 0}, {0, 0.2f, 0.3f, 0.4f}, 1, 1, 0x14, 1, 1},
      {"fades", {0, 0, 0, 0}, {0, 0, 0, 0}, 0.98f, 0.019999612f, 0x80, 0, 0},
      {"fade and triggers", {0.3f, 0.3f, 0.3f, 0.3f}, {0.7f, 0.1f, 0.9f, 0.2f}, 0.333f, 0.777f, 0x7F, 0, 0},
      {"a fade past zero", {0, 0, 0, 0}, {0, 0, 0, 0}, -0.019999612f, 1, 0x05, 0, 0},
      {"NaN trigger", {kNaN, 0, 0, 0}, {0, 0, 0, kNaN}, 1, 1, 0, 100, 100},
      {"triggers above 1", {1.5f, 1.5f, 0, 0}, {2.0f, 0, 0, 0}, 1, 1, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    VolumeBench t;
    rt::Cpu& c = t.bench.cpu();
    // Each pad record is 68 bytes, with L at +0x30 and R at +0x34, so port 3 starts 204 bytes in.
    for (u32 p = 0; p < 4; ++p) {
      put(c, kPads + 68 * p + 0x30, k.l[p]);
      put(c, kPads + 68 * p + 0x34, k.r[p]);
    }
    put(c, kData + 8, k.music_fade);
    put(c, kData + 12, k.sfx_fade);
    g_balance = k.balance;
    rt::write32(c, kLastMusic, k.last_music);
    rt::write32(c, kLastSfx, k.last_sfx);
    // The filler shows whether a setter ran at all, since a volume of 0 that was really passed on
    // looks different from 0xEEEEEEEE.
    rt::write32(c, kGiven, 0xEEEEEEEE);
    rt::write32(c, kGiven + 4, 0xEEEEEEEE);
    testing::expect_clean_check(t.bench, t.checked, k.what, kFn, {kScreen});
  });
}

}  // namespace
}  // namespace korv::game::mn_sound_test_volume_lockstep
