// The trophy's base: which of its two joints shows and which of its two
// looks it fades to as the camera moves, the ten-frame fade itself, and the
// sound of the trophy mode.
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kDisplay = toy::Toy_804A2AA8;
constexpr u32 kBaseJoints = kDisplay + toy::display::base_slot_0;
constexpr u32 kSelector = kDisplay + toy::display::first_slot;
constexpr u32 kCountdown = kDisplay + toy::display::transition_frames;
constexpr u32 kTarget = kDisplay + toy::display::base_state;
constexpr u32 kMode = kDisplay + toy::display::requested_base_state;
constexpr u32 kHidden = 0x10;
constexpr u32 kFadeFrames = 10;
// The frame's eye position (r1 + 0x0C) and interest point (r1 + 0x18).
constexpr u32 kEye = 0x0C, kInterest = 0x18;

// The shown base joint and the other, by the signed selector.
struct BaseJoints {
  u32 cur;
  u32 other;
};
BaseJoints base_joints(Cpu& cpu) {
  const u32 offset = u32(i32(i8(rt::read8(cpu, kSelector)))) * 4;
  return {rt::read32(cpu, kBaseJoints + offset), rt::read32(cpu, kBaseJoints + (offset ^ 4))};
}

// fcmpo into cr0 and its outcome.
bool compare(Cpu& cpu, f64 a, f64 b, u32 bit) {
  ppc::fcmp(cpu.regs, 0, a, b);
  return (cpu.regs.cr & rt::cr_bit(bit)) != 0;
}
constexpr u32 kLess = 0, kGreater = 1, kEqual = 2;
bool at_least(Cpu& cpu, f64 a, f64 b) {
  return compare(cpu, a, b, kGreater) || (cpu.regs.cr & rt::cr_bit(kEqual)) != 0;
}
bool at_most(Cpu& cpu, f64 a, f64 b) { return compare(cpu, a, b, kLess) || (cpu.regs.cr & rt::cr_bit(kEqual)) != 0; }

}  // namespace

// The base look for the camera: the first look when it is high or near the
// reference point, else the second, with the joint for above or below shown.
void _Toy_80308DC8(Cpu& cpu, u32 camera) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 v = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {camera, sp + kInterest});
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {camera, sp + kEye});
  const f64 a = f32_at(cpu, v + toy::viewer::pitch);
  bool first_look = at_least(cpu, a, 25.0);
  if (!first_look && at_least(cpu, a, -3.0)) {
    call_from<kBody, at::_Toy_80309338>(cpu, {sp + kEye, 0});
    first_look = at_most(cpu, cpu.regs.fpr[1].ps0, 15.0);
  }
  if (first_look) {
    call_from<kBody, at::_Toy_80307F64, 0>(cpu, {1, 1});
    return;
  }
  call_from<kBody, at::_Toy_80307F64, 1>(cpu, {2, 1});
  const f64 again = f32_at(cpu, v + toy::viewer::pitch);
  if (compare(cpu, again, 10.0, kLess) && !compare(cpu, f32_at(cpu, sp + kEye + 4), 0.0, kLess)) {
    rt::write8(cpu, kSelector, 0);
    call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {rt::read32(cpu, kBaseJoints), kHidden});
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {rt::read32(cpu, kBaseJoints + 4), kHidden});
  } else {
    rt::write8(cpu, kSelector, 1);
    call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {rt::read32(cpu, kBaseJoints + 4), kHidden});
    call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {rt::read32(cpu, kBaseJoints), kHidden});
  }
}

// Starts the fade to base look `mode` (animate set) unless one runs or the
// look is current, or poses both joints at its end at once.
void _Toy_80307F64(Cpu& cpu, u32 mode, u32 animate) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const BaseJoints j = base_joints(cpu);
  const u32 archive = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EC8);
  const u32 name = mode == 1 ? at::base_mode_1_animation : at::base_mode_2_animation;
  if (rt::read8(cpu, kCountdown) != 0) return;
  if (animate != 0) {
    if (i32(mode) == i32(i8(rt::read8(cpu, kMode)))) return;
    call_from<kBody, at::TUL_JObjRemoveAnimAll, 0>(cpu, {j.cur});
    call_from<kBody, at::TUL_JObjRemoveAnimAll, 1>(cpu, {j.other});
    rt::write8(cpu, kMode, u8(mode));
    rt::write8(cpu, kTarget, u8(mode));
    call_from<kBody, at::Toy_80306A48, 0>(cpu, {j.cur, 0, name, 0, archive, 0});
    call_from<kBody, at::Toy_80306A48, 1>(cpu, {j.other, 0, name, 0, archive, 0});
    rt::write8(cpu, kCountdown, kFadeFrames);
    call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {rt::read32(cpu, kDisplay), at::Toy_80307E84, 0});
    call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, kDisplay)});
    return;
  }
  call_from<kBody, at::Toy_80306A48, 2>(cpu, {j.cur, 0, name, 0, archive, kFadeFrames});
  call_from<kBody, at::Toy_80306A48, 3>(cpu, {j.other, 0, name, 0, archive, kFadeFrames});
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 2>(cpu, {j.cur});
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 3>(cpu, {j.other});
  rt::write8(cpu, kCountdown, 0);
}

// One frame of the fade; at its end the first look hides both joints and
// the proc's object loses its procs.
void Toy_80307E84(Cpu& cpu, u32 owner) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const BaseJoints j = base_joints(cpu);
  const i32 left = i8(rt::read8(cpu, kCountdown));
  if (left >= 1) {
    rt::write8(cpu, kCountdown, u8(left - 1));
    call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {j.cur});
    call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {j.other});
    return;
  }
  if (rt::read8(cpu, kTarget) == 1) {
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {j.cur, kHidden});
    call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {j.other, kHidden});
  }
  rt::write8(cpu, kTarget, 0);
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 0>(cpu, {j.cur});
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 1>(cpu, {j.other});
  call_from<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, {owner});
}

// The sound of trophy mode 1 or 2; other modes are silent.
void Toy_80306D14(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 mode = rt::read8(cpu, toy::Toy_804A284C + toy::state::init_mark);
  if (mode == 1) call_from<kBody, at::lbAudioAx_800237A8, 0>(cpu, {170, 127, 64});
  else if (mode == 2) call_from<kBody, at::lbAudioAx_800237A8, 1>(cpu, {171, 127, 64});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
