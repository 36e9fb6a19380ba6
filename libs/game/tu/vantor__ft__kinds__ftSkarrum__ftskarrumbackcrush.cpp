// The second boss kind's back crush (state 371): one animation, then the
// follow-up its caller chose.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackcrush {
namespace {

namespace at {
// ftSr_Init_801597F0 takes two arguments: the object in r3 and, in r4, the guest address of the
// routine to run afterwards.
constexpr u32 ftSr_Init_801597F0 = 0x801597F0;
constexpr u32 ftSr_BackCrush_Anim = 0x80159858;
constexpr u32 ftSr_BackCrush_IASA = 0x801598A0;
constexpr u32 ftSr_BackCrush_Phys = 0x801598E4;
constexpr u32 ftSr_BackCrush_Coll = 0x80159904;
}  // namespace at

constexpr u32 kBackCrushState = 371;

void ftSr_Init_801597F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // Copied out of r4 before the state entry, whose calls may overwrite the register.
  const u32 follow_up = cpu.regs.gpr[4];
  boss_states::enter_and_prime(cpu, gobj, kBackCrushState);
  // Stored once the state has been entered, so the entry cannot overwrite it; it stays in the
  // record until the animation ends.
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::continuation, follow_up);
}

void ftSr_BackCrush_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 follow_up = word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::continuation);
  // r3 is loaded again right before the jump, because the animation check may have changed it and
  // the follow-up expects the object there. The stored address is called as it stands, so the
  // caller must have passed a callable one.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<kBody>(cpu, follow_up);
}

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_801597F0, ftSr_Init_801597F0, rt::return_kind::none},
    {at::ftSr_BackCrush_Anim, ftSr_BackCrush_Anim, rt::return_kind::none},
    {at::ftSr_BackCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackCrush_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_BackCrush_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackcrush
