#pragma once
// The fireball neutral special that Jaskel and the copying kind's copy of it
// share in shape: the entry that clears the script's words and installs the
// shot callback, the ground/air switch at the frame reached that installs it
// again (the state change cleared it), and the shot callback: one fireball
// with its launch effect per request of the action script. Self is the
// guest function served; r3 is the fighter's GObj.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/shot_with_launch_effect.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::fireball_throw {

namespace at {
inline constexpr u32 ft_80081D0C = 0x80081D0C;
inline constexpr u32 ft_80082708 = 0x80082708;
}  // namespace at

// One kind's numbers: its two states, the shot callback's address, the
// item's spawn function, the part it leaves from, its item kind and the
// launch effect.
struct Throw {
  u32 ground;
  u32 air;
  u32 shot_callback;
  u32 spawn;
  u32 part;
  u32 item_kind;
  u32 effect;
};

inline constexpr u32 kFrame = 24;
inline constexpr u32 kShotFrame = 40;
inline constexpr u32 kShotPosition = 0x10;
inline constexpr u32 kKeepMotion = 0x5000;

template <u32 Self, Throw T, bool Air>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::script_var0, 0);
  rt::write32(cpu, fp + fighter::x2210, 0);
  state_callbacks::change_motion_state<Self>(cpu, gobj, Air ? T.air : T.ground, 0);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + fighter::cb_coll_pos, T.shot_callback);
}

// The other state at the frame reached once the ground is lost (ToAir) or
// reached; the script's words stay.
template <u32 Self, Throw T, bool ToAir>
void switch_on_collision(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 step = call_from < Self, ToAir ? at::ft_80082708 : at::ft_80081D0C > (cpu, {gobj});
  if ((step == 0) != ToAir) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, T.air, kKeepMotion);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, T.ground, kKeepMotion);
  rt::write32(cpu, fp + fighter::cb_coll_pos, T.shot_callback);
}

// The shot callback of both states.
template <Throw T>
void shoot(rt::Cpu& cpu) {
  constexpr u32 self = T.shot_callback;
  rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!shot::take_request(cpu, fp)) return;
  const u32 position = cpu.regs.gpr[1] + kShotPosition;
  shot::part_position<self>(cpu, fp, T.part, position);
  shot::shoot_with_launch_effect<self, T.spawn>(cpu, gobj, fp, position, T.item_kind, T.part, T.effect);
}

}  // namespace korv::game::fireball_throw
