// The second boss kind's hopping crossing of the stage: a start (344), hops
// one step further along each (345) until one ends beyond the floor's right
// end, and a closing animation (346).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdamage0 {
namespace {

namespace at {
// Runs the boss through three motion states chained by the end of each animation: 344 leads into
// 345, 345 re-enters itself once per hop, and 346 closes the action through skarrum_action_end.
// ftSr_Damage2_Anim decides between another hop and the close by comparing the boss's x with the
// floor's end. The hop state uses the approach physics, while the other two use the animation
// physics.
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 fn_80157080 = 0x80157080;
constexpr u32 ftSr_Damage_Anim = 0x801570CC;
constexpr u32 ftSr_Damage_IASA = 0x80157108;
constexpr u32 ftSr_Damage_Phys = 0x8015714C;
constexpr u32 ftSr_Damage_Coll = 0x8015716C;
constexpr u32 ftSr_Init_80157170 = 0x80157170;
constexpr u32 ftSr_Damage2_Anim = 0x80157204;
constexpr u32 ftSr_Damage2_IASA = 0x801572D4;
constexpr u32 ftSr_Damage2_Phys = 0x80157318;
constexpr u32 ftSr_Damage2_Coll = 0x80157378;
constexpr u32 ftSr_Init_8015737C = 0x8015737C;
constexpr u32 ftSr_WaitSweep_Anim = 0x801573C8;
constexpr u32 ftSr_WaitSweep_Phys = 0x80157404;
constexpr u32 ftSr_WaitSweep_IASA = 0x80157424;
constexpr u32 ftSr_WaitSweep_Coll = 0x80157468;
}  // namespace at

constexpr u32 kStartState = 344;
constexpr u32 kHopState = 345;
constexpr u32 kHopSound = 320007;
constexpr u32 kSoundVolume = 127;
constexpr u32 kSoundPan = 64;
constexpr u32 kFloorLine = 0;
constexpr u32 kFloorEndSlot = 0x14;  // the floor's right end, in the hop callback's frame

// The target one step on from where the boss is now, then the hop and its sound.
void start_hop(Cpu& cpu, u32 gobj, u32 fp) {
  namespace bf = boss_fighter;
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  // The step and the height go in as guest addresses inside the attribute block, not as loaded
  // values. The target is set before the state is entered, so each hop begins with its own target.
  boss_motion::target_step_left(cpu, fp, attrs + skarrum_attributes::hop_step, attrs + skarrum_attributes::hop_height);
  boss_states::enter_and_prime(cpu, gobj, kHopState);
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kHopSound, kSoundVolume, kSoundPan});
}

// This port is how the start state's animation end reaches the first hop. Later hops call
// start_hop directly from ftSr_Damage2_Anim, so a change meant for every hop belongs in start_hop.
void ftSr_Init_80157170(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  start_hop(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftSr_Damage2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero answer means the animation is still running, so the floor's end is looked up only
  // when a hop has finished.
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  // The slot offset counts from 8 bytes below locals(), so the result lies at locals() + 12.
  const u32 floor_end = frame.locals() - 8 + kFloorEndSlot;
  call_from<kBody, at::mpFloorGetRight>(cpu, {kFloorLine, floor_end});
  // The comparison is strict: with the floor's end at 100.0, a boss at exactly 100.0 hops once
  // more and one at 100.5 goes to the closing animation.
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, floor_end))) {
    // The return after this call keeps start_hop from replacing the closing state with another
    // hop.
    call_from<kBody, at::ftSr_Init_8015737C>(cpu, {gobj});
    return;
  }
  start_hop(cpu, gobj, fp);
}

// Entries follow address order, not callback order, which is why Phys comes before IASA for the
// closing state alone.
constexpr game::Port kPorts[] = {
    {at::fn_80157080, boss_states::enter_state<kStartState>, rt::return_kind::none},
    {at::ftSr_Damage_Anim, state_callbacks::on_animation_end<kBody, at::ftSr_Init_80157170>, rt::return_kind::none},
    {at::ftSr_Damage_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Damage_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Damage_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80157170, ftSr_Init_80157170, rt::return_kind::none},
    {at::ftSr_Damage2_Anim, ftSr_Damage2_Anim, rt::return_kind::none},
    {at::ftSr_Damage2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Damage2_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_Damage2_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_8015737C, boss_states::enter_state<346>, rt::return_kind::none},
    {at::ftSr_WaitSweep_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_WaitSweep_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_WaitSweep_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_WaitSweep_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdamage0
