#pragma once
// The fireball neutral special that Jaskel and the copying kind's copy of it
// share in shape: the entry that clears the script's words and installs the
// shot callback, the ground/air switch at the frame reached that installs it
// again, and the shot callback: one fireball with its launch effect per
// request of the action script. Self is the guest function served; r3 is the
// fighter's GObj.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/shot_with_launch_effect.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/switch_keep_frame_coll.h"

namespace korv::game::fireball_throw {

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

// The shot callback installed again after a switch (the state change
// cleared it; the script's words stay).
template <Throw T>
void reinstall_shot(rt::Cpu& cpu, u32 gobj) {
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::cb_coll_pos, T.shot_callback);
}

// The collision callbacks: the other state at the frame reached once the
// ground is lost (ToAir) or reached.
template <u32 Self, Throw T, bool ToAir>
inline constexpr rt::HostFn switch_on_collision =
    ToAir ? switch_keep_frame_coll::leaves_ground<Self, kFrame, T.air, reinstall_shot<T>, kKeepMotion>
          : switch_keep_frame_coll::lands<Self, kFrame, T.ground, switch_keep_frame_coll::Landing::nonzero,
                                          reinstall_shot<T>, kKeepMotion>;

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
