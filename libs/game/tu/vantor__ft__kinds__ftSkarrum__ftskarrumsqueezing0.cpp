// The second boss kind's squeezing (state 376): placed at a fixed point at
// rest, one animation, then back to waiting.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueezing0 {
namespace {

namespace at {
// Puts the boss into state 376 at a point read from its attributes, with its velocity cleared.
// After that the shared callbacks run the state: physics driven by the animation, and the common
// action end once the animation is over. No state of its own is kept between frames.
constexpr u32 ftSr_Init_8015A184 = 0x8015A184;
constexpr u32 ftSr_Squeezing0_Anim = 0x8015A20C;
constexpr u32 ftSr_Squeezing0_IASA = 0x8015A248;
constexpr u32 ftSr_Squeezing0_Phys = 0x8015A28C;
constexpr u32 ftSr_Squeezing0_Coll = 0x8015A2AC;
}  // namespace at

constexpr u32 kSqueezingState = 376;

// The position and velocity are written after the state change, so they stand whatever the change
// itself does to those fields. Only x and y come from the attributes; z at cur_pos + 8 is not
// written here, unlike in the entrance, which sets it to 0.0.
void ftSr_Init_8015A184(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kSqueezingState);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + skarrum_attributes::squeezing0_position));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + skarrum_attributes::squeezing0_position + 4));
  // All three velocity components are cleared, so no speed from the previous action is carried
  // into this one.
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_8015A184, ftSr_Init_8015A184, rt::return_kind::none},
    {at::ftSr_Squeezing0_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Squeezing0_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Squeezing0_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Squeezing0_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueezing0
