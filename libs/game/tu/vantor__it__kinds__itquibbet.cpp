// The creature that performs: its first act a set number of times, then acts
// drawn by weight from five, until its last act's script ends it.
#include "game/port.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itquibbet {
namespace {

namespace at {
// Outside the address range of this unit's ports and without a row in kPorts; it is used here only
// as a template argument of kStand.
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 itQuibbet_Logic21_Spawned = 0x802D36B0;
constexpr u32 it_802D3728 = 0x802D3728;
constexpr u32 itQuibbet_Logic21_EvtUnk = 0x802D372C;
constexpr u32 itQuibbet_UnkMotion1_Anim = 0x802D374C;
constexpr u32 itQuibbet_UnkMotion1_Phys = 0x802D37C0;
constexpr u32 itQuibbet_UnkMotion1_Coll = 0x802D37FC;
constexpr u32 it_802D3848 = 0x802D3848;
constexpr u32 itQuibbet_UnkMotion6_Anim = 0x802D390C;
constexpr u32 itQuibbet_UnkMotion6_Phys = 0x802D3970;
constexpr u32 itQuibbet_UnkMotion6_Coll = 0x802D39AC;
constexpr u32 it_802D39F8 = 0x802D39F8;
constexpr u32 itQuibbet_UnkMotion0_Anim = 0x802D3A68;
constexpr u32 itQuibbet_UnkMotion0_Phys = 0x802D3A8C;
constexpr u32 itQuibbet_UnkMotion0_Coll = 0x802D3AF0;
}  // namespace at

constexpr u32 kReleaseSound = 10028;
// Four weights counted from state 2 reach state 2 + 4 - 1 = 5, so the fifth act, state 6, takes
// whatever the weights leave over.
constexpr u32 kWeights = 4;  // states 2 to 5 by weight, else state 6

namespace rk = rt::return_kind;

// One instantiation serves the collision rows of both motion 1 and motion 6, so changing it alters
// both.
constexpr auto kStand = creature_unit::ground_or_air_step<at::it_8026E15C, at::it_802D3728>;

// Handlers are tied together by guest address: setup is given it_802D39F8, which enters state 0,
// and the motion 1 loop is given it_802D3848, the weighted choice. Each of those addresses has its
// own row here. Keep rows in address order, and keep rk::r3 on the Anim and Coll rows, whose
// result is returned in r3.
constexpr Port kPorts[] = {
    {at::itQuibbet_Logic21_Spawned, creature_unit::performer_setup<at::it_802D39F8, kReleaseSound>, rk::none},
    {at::it_802D3728, creature::returns_at_once, rk::none},
    {at::itQuibbet_Logic21_EvtUnk, creature::forget_departing, rk::none},
    {at::itQuibbet_UnkMotion1_Anim, creature_unit::performer_loop<at::it_802D3848>, rk::r3},
    {at::itQuibbet_UnkMotion1_Phys, creature::gravity_while_airborne, rk::none},
    {at::itQuibbet_UnkMotion1_Coll, kStand, rk::r3},
    {at::it_802D3848, creature_unit::performer_choice<kWeights>, rk::none},
    {at::itQuibbet_UnkMotion6_Anim, creature::restart_animation_until_script_var0, rk::r3},
    {at::itQuibbet_UnkMotion6_Phys, creature::gravity_while_airborne, rk::none},
    {at::itQuibbet_UnkMotion6_Coll, kStand, rk::r3},
    {at::it_802D39F8, creature::airborne_enter_state0_quiet, rk::none},
    {at::itQuibbet_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itQuibbet_UnkMotion0_Phys, creature::fall_end_to_state1_quiet, rk::none},
    {at::itQuibbet_UnkMotion0_Coll, creature::release_landing_step<at::it_802D3728>, rk::r3},
};
// Checked at compile time, so a row added out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The handlers' table has internal linkage, so other units get these ports through this call.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquibbet
