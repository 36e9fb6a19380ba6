// The second boss kind's slide across the stage: the wind-up (348), the
// slide (349) with its per-frame stop test, and the closing state (350).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsweepwait {
namespace {

namespace at {
// Runs the slide as a chain of three states. When the wind-up animation ends, the slide begins and
// restarts its animation as often as it runs out, while the physics callback adds a push to the x
// velocity. The way on from the slide is by position: the stop test in the fighter's collision
// slot clears the x velocity and enters state 350. That state finishes through the common action
// end.
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 fn_8015755C = 0x8015755C;
constexpr u32 ftSr_SweepWait_Anim = 0x801575A8;
constexpr u32 ftSr_SweepWait_IASA = 0x801575E4;
constexpr u32 ftSr_SweepWait_Phys = 0x80157628;
constexpr u32 ftSr_SweepWait_Coll = 0x80157648;
constexpr u32 ftSr_Init_8015764C = 0x8015764C;
constexpr u32 ftSr_Slap_Anim = 0x801576B0;
constexpr u32 ftSr_Slap_IASA = 0x80157724;
constexpr u32 ftSr_Slap_Phys = 0x80157768;
constexpr u32 fn_801577B4 = 0x801577B4;
constexpr u32 ftSr_Init_801577F8 = 0x801577F8;
constexpr u32 ftSr_Walk2_Anim = 0x80157844;
constexpr u32 ftSr_Walk2_IASA = 0x80157880;
constexpr u32 ftSr_Walk2_Phys = 0x801578C4;
constexpr u32 ftSr_Slap_Coll = 0x801578E4;
}  // namespace at

constexpr u32 kWindUpState = 348;
constexpr u32 kSlideState = 349;

void fn_8015755C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  boss_states::enter_and_prime(cpu, cpu.regs.gpr[3], kWindUpState);
}

// The slide restarted; the state change has cleared the stop test, so it
// goes in again.
void start_slide(Cpu& cpu, u32 gobj) {
  boss_states::enter_and_prime(cpu, gobj, kSlideState);
  // The slot holds a routine address, not a C++ pointer, so fn_801577B4 must also stay in kPorts
  // under the same address.
  set_word(cpu, gobj_user_data(cpu, gobj) + fighter::cb_coll_pos, at::fn_801577B4);
}

void ftSr_Init_8015764C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  start_slide(cpu, cpu.regs.gpr[3]);
}

// A result of 0 means the animation has run out, and the slide begins again. The number of repeats
// is therefore not fixed; distance decides it, not time.
void ftSr_Slap_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) == 0) start_slide(cpu, gobj);
}

// The push goes on after the call to ft_80085134, so it adds to whatever x velocity that call
// leaves. With 1.0 left there and a slide_push of 0.5, the frame's velocity is 1.5. Pushing first
// would expose the sum to being changed by the call.
void ftSr_Slap_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  store_f32(cpu, fp + fighter::self_vel,
            ppc::fadds(f32_at(cpu, fp + fighter::self_vel), f32_at(cpu, attrs + skarrum_attributes::slide_push)));
}

void fn_801577B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  // The comparison is strict and one-sided: with a stop x of 50.0, the slide goes on at exactly
  // 50.0 and ends at 50.5. It suits a slide toward greater x.
  if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, attrs + skarrum_attributes::slide_stop_x)))
    return;
  // Cleared before state 350 is entered, so the closing state does not begin with the slide's
  // speed. The y and z velocities are left alone.
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  call_from<kBody, at::ftSr_Init_801577F8>(cpu, {gobj});
}

// ftSr_Slap_Coll comes last, after the Walk2 entries, because its address is the highest.
constexpr game::Port kPorts[] = {
    {at::fn_8015755C, fn_8015755C, rt::return_kind::none},
    {at::ftSr_SweepWait_Anim, state_callbacks::on_animation_end<kBody, at::ftSr_Init_8015764C>,
     rt::return_kind::none},
    {at::ftSr_SweepWait_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_SweepWait_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_SweepWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_8015764C, ftSr_Init_8015764C, rt::return_kind::none},
    {at::ftSr_Slap_Anim, ftSr_Slap_Anim, rt::return_kind::none},
    {at::ftSr_Slap_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Slap_Phys, ftSr_Slap_Phys, rt::return_kind::none},
    {at::fn_801577B4, fn_801577B4, rt::return_kind::none},
    {at::ftSr_Init_801577F8, one_call::boss_state_350, rt::return_kind::none},
    {at::ftSr_Walk2_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Walk2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Walk2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Slap_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsweepwait
