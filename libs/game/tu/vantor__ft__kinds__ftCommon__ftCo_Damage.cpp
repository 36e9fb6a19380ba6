// Fighter damage: the knockback, launch angle and velocity of a hit, the
// damage entry that puts a hit fighter into its damage state, the reaction
// that decides how a fighter (or both fighters of a grab) answers a hit, the
// hit-lag handlers, the ordinary damage states and the tumble flight (the
// functions by topic in files of their own under this unit's folder).
#include "game/shared/state_callbacks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

// One port serves both tumble states' interrupts: doIasa in hit-stun, the
// damage fall's afterwards.
template <u32 Self>
void tumble_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (in_hitstun(cpu, gobj_user_data(cpu, gobj)))
    call_from<Self, at::doIasa>(cpu, {gobj});
  else
    call_from<Self, at::ftCo_DamageFall_IASA>(cpu, {gobj});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
constexpr rt::ReturnKind kF1 = rt::return_kind::f1;

constexpr game::Port kPorts[] = {
    {at::ftCo_Damage_CalcAngle, ftCo_Damage_CalcAngle, kF1},
    {at::ftCo_ScaleBy154, ftCo_ScaleBy154, kF1},
    {at::ftCo_8008D8E8, ftCo_8008D8E8, kR3},
    {at::ftCo_Damage_CalcKnockback, ftCo_Damage_CalcKnockback, kNone},
    {at::ftCo_8008DA4C, ftCo_8008DA4C, kR3},
    {at::ftCo_8008DB10, ftCo_8008DB10, kNone},
    {at::ftCo_Damage_CalcVel, ftCo_Damage_CalcVel, kNone},
    {at::ftCo_8008DCE0, ftCo_8008DCE0, kNone},
    {at::ftCo_Damage_CheckAirMotion, ftCo_Damage_CheckAirMotion, kR3},
    {at::ftCo_Damage_OnEveryHitlag, ftCo_Damage_OnEveryHitlag, kNone},
    {at::ftCo_8008E5A4, ftCo_8008E5A4, kNone},
    {at::ftCo_Damage_OnExitHitlag, ftCo_Damage_OnExitHitlag, kNone},
    {at::ftCo_8008E908, ftCo_8008E908, kNone},
    {at::ftCo_8008E984, ftCo_8008E984, kR3},
    {at::ftCo_8008E9D0, ftCo_8008E9D0, kNone},
    {at::ftCo_8008EB58, ftCo_8008EB58, kNone},
    {at::ftCo_8008EC90, ftCo_8008EC90, kNone},
    {at::ftCo_8008F744, ftCo_8008F744, kNone},
    {at::ftCo_Damage_Anim, ftCo_Damage_Anim, kNone},
    {at::doIasa, doIasa, kR3},
    {at::ftCo_Damage_IASA, ftCo_Damage_IASA, kNone},
    {at::ftCo_Damage_Phys, ftCo_Damage_Phys, kNone},
    {at::ftCo_Damage_Coll, ftCo_Damage_Coll, kNone},
    {at::ftCo_8008FC94, ftCo_8008FC94, kNone},
    {at::ftCo_Damage_SetMv8FromKbThreshold, ftCo_Damage_SetMv8FromKbThreshold, kNone},
    {at::ftCo_DamageFly_Anim, ftCo_DamageFly_Anim, kNone},
    {at::ftCo_DamageFly_IASA, tumble_iasa<at::ftCo_DamageFly_IASA>, kNone},
    {at::ftCo_DamageFly_Phys, ftCo_DamageFly_Phys, kNone},
    {at::ftCo_DamageFly_Coll, ftCo_DamageFly_Coll, kNone},
    {at::ftCo_80090184,
     state_callbacks::check_chain<at::ftCo_80090184, at::ftCo_80098928, at::ftCo_8009872C, at::ftCo_80097D40>, kNone},
    {at::ftCo_DamageFlyRoll_Anim, ftCo_DamageFlyRoll_Anim, kNone},
    {at::ftCo_DamageFlyRoll_IASA, tumble_iasa<at::ftCo_DamageFlyRoll_IASA>, kNone},
    {at::ftCo_DamageFlyRoll_Phys, ftCo_DamageFlyRoll_Phys, kNone},
    {at::ftCo_DamageFlyRoll_Coll, ftCo_DamageFlyRoll_Coll, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
