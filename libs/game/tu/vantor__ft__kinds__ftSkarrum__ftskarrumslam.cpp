// The second boss kind's callbacks in the actions both bosses make
// together: the part that gives way to the tag crush when the partner goes
// down, the part that gives up when the boss itself is hit, the tag crush
// (state 382), and the move to a point that lets a held fighter go after a
// countdown.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/boss_tag_states.h"
#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumslam {
namespace {

namespace at {
constexpr u32 ftSr_Slam_Anim = 0x8015A6CC;
constexpr u32 ftSr_Slam_IASA = 0x8015A750;
constexpr u32 ftSr_Slam_Phys = 0x8015A794;
constexpr u32 ftSr_Slam_Coll = 0x8015A7B4;
constexpr u32 ftSr_Fail_Anim = 0x8015A7B8;
constexpr u32 ftSr_Fail_IASA = 0x8015A820;
constexpr u32 ftSr_Fail_Phys = 0x8015A864;
constexpr u32 ftSr_Fail_Coll = 0x8015A884;
constexpr u32 ftSr_GrabUnk1_8015A888 = 0x8015A888;
constexpr u32 ftSr_TagCrush_Anim = 0x8015A8D4;
constexpr u32 ftSr_TagCrush_IASA = 0x8015A910;
constexpr u32 ftSr_TagCrush_Phys = 0x8015A954;
constexpr u32 ftSr_TagCrush_Coll = 0x8015A974;
constexpr u32 ftSr_TagApplaud_Anim = 0x8015A978;
constexpr u32 ftSr_TagApplaud_IASA = 0x8015AA00;
constexpr u32 ftSr_TagApplaud_Phys = 0x8015AA44;
constexpr u32 ftSr_TagApplaud_Coll = 0x8015AAA4;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 ftBossLib_8015C31C = 0x8015C31C;
}  // namespace at

constexpr u32 kTagCrushState = 382;

void ftSr_Slam_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!boss_tag::first_boss_down(cpu) && !state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  boss_tag::leave_partner_action<at::ftSr_GrabUnk1_8015A888>(cpu, gobj);
}

// Ends early while the boss itself is in its hit reaction.
void ftSr_Fail_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  boss_tag::finish_with_partner<at::ftSr_GrabUnk1_8015BC88, at::ftBossLib_8015C31C>(cpu, gobj);
}

void ftSr_GrabUnk1_8015A888(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  boss_states::enter_and_prime(cpu, cpu.regs.gpr[3], kTagCrushState);
}

// The held fighter goes at the first cue of the script at or after the end
// of the countdown.
void ftSr_TagApplaud_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 timer = fp + boss_fighter::release_timer;
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, timer), 0.0) && word(cpu, fp + fighter::script_var0) != 0) {
    call_from<kBody, at::ftSr_GrabUnk1_8015B800>(cpu, {word(cpu, fp + fighter::grab_holder)});
    set_word(cpu, fp + fighter::script_var0, 0);
  }
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_Slam_Anim, ftSr_Slam_Anim, rt::return_kind::none},
    {at::ftSr_Slam_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Slam_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Slam_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Fail_Anim, ftSr_Fail_Anim, rt::return_kind::none},
    {at::ftSr_Fail_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Fail_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Fail_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015A888, ftSr_GrabUnk1_8015A888, rt::return_kind::none},
    {at::ftSr_TagCrush_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_TagCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_TagCrush_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_TagCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_TagApplaud_Anim, ftSr_TagApplaud_Anim, rt::return_kind::none},
    {at::ftSr_TagApplaud_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_TagApplaud_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_TagApplaud_Coll, boss_states::stop_at_target, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumslam
