// The match clock, the countdown and player-cue sounds, the timer the HUD
// reads and the controller's two saturating counters.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
constexpr u32 kFramesPerSecond = 59;  // last frame number of a second
constexpr u32 kCountdownFrom = 5;
constexpr u32 kFullVolume = 127;
constexpr u32 kCentre = 64;
// Counted in ticks of fn_8016CD98. From 130, the player sound comes after 50 ticks, when 80 are
// left, and the final sound after all 130.
constexpr u32 kCueLength = 130;
constexpr u32 kCuePlayerSound = 80;
constexpr u32 kCueFinalSound = 510034;
constexpr u32 kCueFixedSound = 510053;
constexpr u32 kCuePriority = 25;
constexpr u32 kCueSlots = 4;
constexpr f64 kHundredths = 99.0;
constexpr f64 kLastFrame = 59.0;
}  // namespace

// Scales the frame within the second, 0 to 59, to hundredths, 0 to 99. Frame 30 gives 99 * 30 /
// 59, about 50.3, so 50. The frame number rises even when the seconds fall, so a clock counting
// down gets 99 - 50 = 49.
void gm_8016AF0C(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016AF0C>(cpu);
  constexpr u32 self = at::gm_8016AF0C;
  const f64 f = int_to_float<self>(cpu, 0, rt::read16(cpu, kC + mc::clock_frames), false);
  // Multiply first, then divide, each rounded to single precision. Another order or double
  // precision could change the last digit.
  const f64 y = ppc::fdivs(ppc::fmuls(kHundredths, f), kLastFrame);
  const u32 d = u32(float_to_int<self>(cpu, 0, y));
  const u32 up = call_from<self, at::gm_8016B110>(cpu);
  cpu.regs.gpr[3] = up != 0 ? d : u32(99 - d) & 0xFFFF;
}

// Writes the seconds left through the pointer in r3 and returns 1; with a null pointer or a
// stopped clock it returns 0 and writes nothing. A clock counting up is turned round: limit 120
// with 45 seconds gone gives 75.
void GetMatchTimer(Cpu& cpu) {
  rt::Frame frame = own_frame<at::GetMatchTimer>(cpu);
  const u32 out = cpu.regs.gpr[3];
  if (out == 0 || rules_bit(cpu, 6) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 seconds = rt::read32(cpu, kC + mc::clock_seconds);
  const u32 v = call_from<at::GetMatchTimer, at::gm_8016B110>(cpu) != 0 ? rt::read32(cpu, kTimeLimit) - seconds
                                                                        : rt::read32(cpu, kC + mc::clock_seconds);
  rt::write32(cpu, out, v);
  cpu.regs.gpr[3] = 1;
}

// Adds r4 to the halfword counter only when r3 is 0; any other r3 changes nothing.
void gm_8016B6E8(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B6E8>(cpu);
  if (cpu.regs.gpr[3] != 0) return;
  const u32 sum =
      call_from<at::gm_8016B6E8, at::lbTime_8000AF24>(cpu, {rt::read16(cpu, kC + mc::counter_2e), cpu.regs.gpr[4]});
  rt::write16(cpu, kC + mc::counter_2e, u16(sum));
}

void fn_8016B738(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B738>(cpu);
  const u32 sum =
      call_from<at::fn_8016B738, at::lbTime_8000AF74>(cpu, {byte_at(cpu, kC + mc::counter_c), cpu.regs.gpr[3]});
  set_byte(cpu, kC + mc::counter_c, sum);
}

// Starts the cue of one player, or restarts it if it is still running. A nonzero v selects the
// fixed sound in place of the player's own. The sounds themselves are played later by fn_8016CD98.
void gm_8016B8D4(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B8D4>(cpu);
  const u32 i = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4] & 0xFF;
  set_byte(cpu, cue(i) + mc::cue::call_countdown, kCueLength);
  set_byte(cpu, cue(i) + mc::cue::call_fixed, v);
  call_from<at::gm_8016B8D4, at::grArdvale_801D3B4C>(cpu, {i, v});
}

// One tick of the match: frame count, clock, then cues. Both early returns come before all three,
// so a held match also holds its cues.
void fn_8016CD98(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016CD98>(cpu);
  constexpr u32 self = at::fn_8016CD98;
  const u32 c = cpu.regs.gpr[3];
  if (byte_at(cpu, c + mc::clock_running) == 0) return;
  if (call_from<self, at::gm_801A4624>(cpu) != 0 && call_from<self, at::gm_801A46B8>(cpu, {0}) == 0 &&
      ((rt::read8(cpu, c + mc::rules + 3) & 0x01) == 0))
    return;
  const u32 frames = rt::read32(cpu, c + mc::frame_count);
  // The total stops at the largest value instead of wrapping. It advances even when the clock bit
  // tested next is clear.
  if (frames != 0xFFFFFFFF) rt::write32(cpu, c + mc::frame_count, frames + 1);
  if ((rt::read8(cpu, c + mc::rules) & 0x02) != 0) {
    rt::write16(cpu, c + mc::clock_frames, u16(rt::read16(cpu, c + mc::clock_frames) + 1));
    // The frame number goes from 59 back to 0, so a second lasts 60 ticks.
    if (rt::read16(cpu, c + mc::clock_frames) > kFramesPerSecond) {
      rt::write16(cpu, c + mc::clock_frames, 0);
      const u32 seconds = rt::read32(cpu, c + mc::clock_seconds);
      if ((rt::read8(cpu, c + mc::rules) & 0x01) != 0) {
        if (seconds != 0xFFFFFFFF) rt::write32(cpu, c + mc::clock_seconds, seconds + 1);
      } else if (seconds != 0) {
        // Tested before the decrement, so the sounds belong to the seconds 5 to 1 and the table is
        // indexed by the value about to end. A negative table word means no sound.
        if (seconds <= kCountdownFrom && call_from<self, at::ifTime_IsTimerHidden>(cpu) == 0) {
          const u32 table = rt::read32(cpu, kC + mc::countdown_sfx_table);
          const u32 q = rt::read32(cpu, table + 4 * rt::read32(cpu, c + mc::clock_seconds));
          if (i32(q) >= 0) call_from<self, at::lbAudioAx_800237A8>(cpu, {q, kFullVolume, kCentre});
        }
        // Reached only with seconds above 0, so the clock stops at 0.
        rt::write32(cpu, c + mc::clock_seconds, rt::read32(cpu, c + mc::clock_seconds) - 1);
      }
    }
  }
  for (u32 i = 0; i < kCueSlots; ++i) {
    const u32 q = mc::player_cue_at(c, i);
    const u32 n = byte_at(cpu, q + mc::cue::call_countdown);
    if (n == 0) continue;
    // A countdown of 0 is idle and was skipped above, so the byte never drops below 0 and the
    // final sound plays once, on the step from 1 to 0.
    set_byte(cpu, q + mc::cue::call_countdown, n - 1);
    const u32 m = byte_at(cpu, q + mc::cue::call_countdown);
    if (m == 0) {
      call_from<self, at::lbAudioAx_80023870, 0>(cpu, {kCueFinalSound, kFullVolume, kCentre, kCuePriority});
    } else if (m == kCuePlayerSound) {
      // The player's own sound is word i of the table the controller points to.
      const u32 sound = byte_at(cpu, q + mc::cue::call_fixed) != 0
                            ? kCueFixedSound
                            : rt::read32(cpu, rt::read32(cpu, c + mc::player_sfx_table) + 4 * i);
      call_from<self, at::lbAudioAx_80023870, 1>(cpu, {sound, kFullVolume, kCentre, kCuePriority});
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
