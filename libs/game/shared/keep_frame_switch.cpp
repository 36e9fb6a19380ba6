/*
 * Both entry points hand one shared helper the routine that changes the fighter's situation; it
 * runs first, then the new state is entered at the frame held in the fighter record.
 */
#include "game/shared/keep_frame_switch.h"

#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace {

namespace at {
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
}  // namespace at

void switch_keep_frame(rt::Cpu& cpu, u32 switch_fn, u32 gobj, u32 fp, u32 state, u32 flags) {
  set_args(cpu, {fp});
  call_through(cpu, switch_fn, 1);
  auto& r = cpu.regs;
  // Read only after the switch call, so a frame changed there is the one passed on.
  set_fpr(r, 1, f32_at(cpu, fp + fighter::anim_frame));
  // The rate is not carried over: a move playing at 0.5 goes on at 1.0.
  set_fpr(r, 2, 1.0);
  set_fpr(r, 3, 0.0);
  call_from<kBody, at::Fighter_ChangeMotionState>(cpu, {gobj, state, flags, 0});
}

}  // namespace

void ft_enter_air_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  switch_keep_frame(cpu, at::ftCommon_8007D5D4, gobj, fp, state, flags);
}

void ft_enter_ground_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  switch_keep_frame(cpu, at::ftCommon_8007D7FC, gobj, fp, state, flags);
}

}  // namespace korv::game
