// The second boss kind's walking approach: one walk cycle (351), a follow
// phase that chases the nearest opponent over the floor for a set number of
// frames (352), and the closing shot (353).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_player_input.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk {
namespace {

namespace at {
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 fn_801578E8 = 0x801578E8;
constexpr u32 ftSr_WalkLoop_Anim = 0x80157934;
constexpr u32 ftSr_WalkLoop_IASA = 0x8015798C;
constexpr u32 ftSr_WalkLoop_Phys = 0x801579D0;
constexpr u32 ftSr_WalkLoop_Coll = 0x801579F0;
constexpr u32 ftSr_Init_801579F4 = 0x801579F4;
constexpr u32 ftSr_WalkWait_Anim = 0x80157A40;
constexpr u32 ftSr_WalkWait_IASA = 0x80157ABC;
constexpr u32 ftSr_WalkWait_Phys = 0x80157B00;
constexpr u32 ftSr_WalkWait_Coll = 0x80157B54;
constexpr u32 ftSr_Init_80157B58 = 0x80157B58;
constexpr u32 ftSr_WalkShoot_Anim = 0x80157BAC;
constexpr u32 ftSr_WalkShoot_IASA = 0x80157BE8;
constexpr u32 ftSr_WalkShoot_Phys = 0x80157C2C;
constexpr u32 ftSr_WalkShoot_Coll = 0x80157C4C;
constexpr u32 ftBossLib_8015C010 = 0x8015C010;
constexpr u32 ftBossLib_8015C190 = 0x8015C190;
}  // namespace at

constexpr u32 kFollowState = 352;
constexpr u32 kShootState = 353;

void ftSr_WalkLoop_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ftSr_Init_801579F4>(cpu, {gobj});
  set_word(cpu, fp + boss_fighter::state_var2, word(cpu, attrs + skarrum_attributes::walk_follow_frames));
}

void ftSr_WalkWait_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + boss_fighter::state_var2, word(cpu, fp + boss_fighter::state_var2) - 1);
  if (word(cpu, fp + boss_fighter::state_var2) == 0) call_from<kBody, at::ftSr_Init_80157B58>(cpu, {gobj});
  // Looks at the animation of whatever state the boss is in now.
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) == 0)
    boss_states::enter_and_prime(cpu, gobj, kFollowState);
}

void ftSr_WalkWait_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  call_with_floats(cpu, at::ftBossLib_8015C010, {gobj}, {f32_at(cpu, attrs + skarrum_attributes::walk_follow_speed)});
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

void ftSr_Init_80157B58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  boss_states::enter_and_prime(cpu, gobj, kShootState);
}

constexpr game::Port kPorts[] = {
    {at::fn_801578E8, boss_states::enter_state<351>, rt::return_kind::none},
    {at::ftSr_WalkLoop_Anim, ftSr_WalkLoop_Anim, rt::return_kind::none},
    {at::ftSr_WalkLoop_IASA, boss_player_input<at::ftSr_WalkLoop_IASA>, rt::return_kind::none},
    {at::ftSr_WalkLoop_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_WalkLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_801579F4, boss_states::enter_state<kFollowState>, rt::return_kind::none},
    {at::ftSr_WalkWait_Anim, ftSr_WalkWait_Anim, rt::return_kind::none},
    {at::ftSr_WalkWait_IASA, boss_player_input<at::ftSr_WalkWait_IASA>, rt::return_kind::none},
    {at::ftSr_WalkWait_Phys, ftSr_WalkWait_Phys, rt::return_kind::none},
    {at::ftSr_WalkWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80157B58, ftSr_Init_80157B58, rt::return_kind::none},
    {at::ftSr_WalkShoot_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_WalkShoot_IASA, boss_player_input<at::ftSr_WalkShoot_IASA>, rt::return_kind::none},
    {at::ftSr_WalkShoot_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_WalkShoot_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk
