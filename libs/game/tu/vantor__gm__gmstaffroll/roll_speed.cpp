// The staff roll's last phase: START toggles the six-fold speed and the
// background colour that goes with it, the effects get the extra steps of
// the speed, the cool-down after a resume runs down, B pauses the roll and
// its effects and any other button resumes them, and the next sound cue plays
// once the roll reaches its frame.
#include "game/tu/vantor__gm__gmstaffroll/roll_steps.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll {

namespace {

constexpr u32 kFast = 6;
constexpr u32 kCoolDown = 60;
constexpr u32 kEffectsClass = 8, kEffectsList = 11;
constexpr u32 kCueSize = 8;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;

i32 counter(Cpu& cpu) { return i32(rt::read32(cpu, at::gm_804D6814)); }

void toggle_speed(Cpu& cpu) {
  const bool normal = rt::read32(cpu, at::gm_804D681C) == 1;
  // From the finish on the speed only goes back to normal.
  if (counter(cpu) >= kFinishFrame) {
    rt::write32(cpu, at::gm_804D681C, 1);
    return;
  }
  if (normal) {
    rt::write32(cpu, at::gm_804D681C, kFast);
    call_from<self, at::lbBgFlash_800206D4, 1>(cpu, {at::gm_804D42BC, at::gm_804D42BC, 1});
    rt::write32(cpu, at::gm_804D6848, 1);
  } else {
    rt::write32(cpu, at::gm_804D681C, 1);
    call_from<self, at::lbBgFlash_800206D4, 2>(cpu, {at::gm_804D42B8, at::gm_804D42B8, 1});
    rt::write32(cpu, at::gm_804D6848, 0);
  }
}

template <u32 K, u32 AssertK>
u32 effects_object(Cpu& cpu, u32 line) {
  const u32 gobj = call_from<self, at::TUL_GObjObject_80390A3C, K>(cpu, {kEffectsClass, kEffectsList});
  cpu.regs.gpr[14] = gobj;
  if (gobj == 0) call_from<self, at::__assert, AssertK>(cpu, {at::source_file, line, at::pause_expression});
  return gobj;
}

void pause_or_resume(Roll& r) {
  Cpu& cpu = r.cpu;
  const u32 paused = rt::read32(cpu, at::gm_804D6818);
  if (paused == 0 && r.button == kButtonB && counter(cpu) < kFinishFrame) {
    rt::write32(cpu, at::gm_804D6818, 1);
    call_from<self, at::TUL_GObj_80390C5C>(cpu, {effects_object<0, 13>(cpu, 298)});
  } else if (paused == 1 && r.button != 0 && !(r.button == kButtonB && r.target != kNone)) {
    // B on an entry keeps the roll paused for its panel.
    rt::write32(cpu, at::gm_804D6818, 0);
    call_from<self, at::TUL_GObj_80390C84>(cpu, {effects_object<1, 14>(cpu, 310)});
    rt::write32(cpu, at::gm_804D6820, kCoolDown);
  }
}

void play_due_cue(Cpu& cpu) {
  const u32 cue = at::sound_cues + kCueSize * rt::read32(cpu, at::gm_804D684C);
  if (counter(cpu) < i32(rt::read32(cpu, cue))) return;
  call_from<self, at::lbAudioAx_800237A8, 2>(cpu, {rt::read32(cpu, cue + 4), kSoundVolume, kSoundPan});
  rt::write32(cpu, at::gm_804D684C, rt::read32(cpu, at::gm_804D684C) + 1);
}

}  // namespace

void speed_and_pause(Roll& r) {
  Cpu& cpu = r.cpu;
  if (r.button == kButtonStart) toggle_speed(cpu);
  for (i32 k = 1; k < i32(rt::read32(cpu, at::gm_804D681C)); ++k) {
    cpu.regs.gpr[14] = u32(k);
    call_from<self, at::efLib_particles_proc_main>(cpu, {0});
  }
  if (const u32 left = rt::read32(cpu, at::gm_804D6820); left != 0) rt::write32(cpu, at::gm_804D6820, left - 1);
  pause_or_resume(r);
  play_due_cue(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll
