// The creature that performs: its first act a set number of times, then acts
// drawn by weight from four, until its last act's script ends it.
#include "game/port.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itlumbri {
namespace {

namespace at {
// Binds the creature's guest addresses to shared handler templates and functions and passes the
// table to register_ports. What is particular to this creature is the addresses, the release sound
// number and the weight count given to those templates. The templates reach one another by guest
// address: the setup gets the entry to state 0, and the performing loop gets the weighted choice.
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 itLumbri_Logic20_Spawned = 0x802D3260;
constexpr u32 it_802D32D8 = 0x802D32D8;
constexpr u32 it_802D32DC = 0x802D32DC;
constexpr u32 itLumbri_UnkMotion1_Anim = 0x802D32FC;
constexpr u32 itLumbri_UnkMotion1_Phys = 0x802D3370;
constexpr u32 itLumbri_UnkMotion1_Coll = 0x802D33AC;
constexpr u32 it_802D33F8 = 0x802D33F8;
constexpr u32 itLumbri_UnkMotion5_Anim = 0x802D34A4;
constexpr u32 itLumbri_UnkMotion5_Phys = 0x802D3508;
constexpr u32 itLumbri_UnkMotion5_Coll = 0x802D3544;
constexpr u32 it_802D3590 = 0x802D3590;
constexpr u32 itLumbri_UnkMotion0_Anim = 0x802D3600;
constexpr u32 itLumbri_UnkMotion0_Phys = 0x802D3624;
constexpr u32 itLumbri_UnkMotion0_Coll = 0x802D3688;
}  // namespace at

constexpr u32 kReleaseSound = 10026;
constexpr u32 kWeights = 3;  // states 2 to 4 by weight, else state 5

namespace rk = rt::return_kind;

// Motions 1 and 5 collide through this one instance; the second address it takes is the row bound
// to returns_at_once.
constexpr auto kStand = creature_unit::ground_or_air_step<at::it_8026E15C, at::it_802D32D8>;

// The last column is r3 for handlers that leave a result in guest r3, none for the rest.
constexpr Port kPorts[] = {
    {at::itLumbri_Logic20_Spawned, creature_unit::performer_setup<at::it_802D3590, kReleaseSound>, rk::none},
    {at::it_802D32D8, creature::returns_at_once, rk::none},
    {at::it_802D32DC, creature::forget_departing, rk::none},
    {at::itLumbri_UnkMotion1_Anim, creature_unit::performer_loop<at::it_802D33F8>, rk::r3},
    {at::itLumbri_UnkMotion1_Phys, creature::gravity_while_airborne, rk::none},
    {at::itLumbri_UnkMotion1_Coll, kStand, rk::r3},
    {at::it_802D33F8, creature_unit::performer_choice<kWeights>, rk::none},
    {at::itLumbri_UnkMotion5_Anim, creature::restart_animation_until_script_var0, rk::r3},
    {at::itLumbri_UnkMotion5_Phys, creature::gravity_while_airborne, rk::none},
    {at::itLumbri_UnkMotion5_Coll, kStand, rk::r3},
    {at::it_802D3590, creature::airborne_enter_state0_quiet, rk::none},
    {at::itLumbri_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itLumbri_UnkMotion0_Phys, creature::fall_end_to_state1_quiet, rk::none},
    {at::itLumbri_UnkMotion0_Coll, creature::release_landing_step<at::it_802D32D8>, rk::r3},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The only name outside the unnamed namespace, so the table is installed through this call alone.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlumbri
