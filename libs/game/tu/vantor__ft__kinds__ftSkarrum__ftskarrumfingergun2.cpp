// The second boss kind's finger gun 2 (states 365 and 366): after its
// finger-beam grab the boss glides to a point, the catch point when the grab
// caught a fighter and home after a miss, then carries the fighter off or
// goes on to its back punch.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingergun2 {
namespace {

namespace at {
constexpr u32 ftSr_Init_80158F34 = 0x80158F34;
constexpr u32 ftSr_Init_801592D4 = 0x801592D4;
constexpr u32 ftSr_GrabUnk1_8015ABD0 = 0x8015ABD0;
constexpr u32 ftSr_GrabUnk1_8015AC50 = 0x8015AC50;
constexpr u32 ftSr_FingerGun2_Anim = 0x8015ACD0;
constexpr u32 ftSr_FingerGun2_IASA = 0x8015AD28;
constexpr u32 ftSr_FingerGun2_Phys = 0x8015AD6C;
constexpr u32 ftSr_FingerGun2_Coll = 0x8015ADCC;
}  // namespace at

constexpr u32 kCaughtState = 365;
constexpr u32 kMissedState = 366;

template <u32 State, u32 Point>
void glide_to(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, State);
  store_f32(cpu, fp + boss_fighter::target_point, f32_at(cpu, attributes + Point));
  store_f32(cpu, fp + boss_fighter::target_point + 4, f32_at(cpu, attributes + Point + 4));
  store_f32(cpu, fp + boss_fighter::target_point + 8, 0.0);
}

void ftSr_FingerGun2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  if (word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::holding) == 1)
    call_from<kBody, at::ftSr_Init_801592D4>(cpu, {gobj});
  else
    call_from<kBody, at::ftSr_Init_80158F34>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015ABD0, glide_to<kCaughtState, skarrum_attributes::catch_target>, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015AC50, glide_to<kMissedState, skarrum_attributes::home_point>, rt::return_kind::none},
    {at::ftSr_FingerGun2_Anim, ftSr_FingerGun2_Anim, rt::return_kind::none},
    {at::ftSr_FingerGun2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_FingerGun2_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_FingerGun2_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingergun2
