#pragma once
// Six families of fighter state callbacks whose guest code is the same in
// many units: a frame, one or two calls with the GObj, at most one test of
// a result. Each family is one host entry, which every unit registers at the
// addresses of its own members; the calls take their return addresses from
// the guest code of the member that runs.
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::one_call {

namespace at {
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ft_80082708 = 0x80082708;
inline constexpr u32 ft_8008370C = 0x8008370C;
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ft_800892A0 = 0x800892A0;
inline constexpr u32 ft_80089824 = 0x80089824;
inline constexpr u32 ftCo_80090984 = 0x80090984;
inline constexpr u32 ftCo_Fall_Enter = 0x800CC730;
inline constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
}  // namespace at

inline constexpr u32 kBossWaitState = 350;

namespace detail {
inline void boss_state_350(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kBossWaitState, 0);
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
}
}  // namespace detail

using Entry = void (*)(rt::Cpu&);

// A: the ground collision step; the fall once the fighter is off the floor.
inline constexpr Entry ground_or_fall = special_move::when_false<kBody, at::ft_80082708, at::ftCo_Fall_Enter>;
// B: the attack bookkeeping of a state change, both steps every time.
inline constexpr Entry attack_bookkeeping = state_callbacks::forward_each<kBody, at::ft_80089824, at::ft_800892A0>;
// C: a boss action's end: the boss's next action once the animation is over.
inline constexpr Entry boss_action_end = state_callbacks::on_animation_end<kBody, at::ftVt_MS_389_80151018>;
// D: the velocity taken from the animation.
inline constexpr Entry velocity_from_animation = state_callbacks::forward<kBody, at::ft_80085134>;
// E: the boss into state 350 from its first frame, whatever its kind.
inline constexpr Entry boss_state_350 = detail::boss_state_350;
// F: the damage fall's collision, which lands through ftCo_80090984.
inline constexpr Entry damage_fall_collision = state_callbacks::forward_with<kBody, at::ft_8008370C, at::ftCo_80090984>;

}  // namespace korv::game::one_call
