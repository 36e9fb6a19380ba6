// The mirvel creature: lands from its release with a camera quake and stands
// for one play of its main animation, its effect and random sounds driven by
// script flags (the design it shares with the zessan creature).
#include "game/port.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/quake_landing_creature.h"

namespace korv::game::tu::u_vantor_it_kinds_itmirvel {
namespace {

namespace at {
// Fits the shared quake-landing design to one creature by giving its templates a set of addresses,
// an effect and sounds. The release state is motion 1, whose collision is given the landing at
// it_802CFCD8; the main state is motion 0, entered through it_802CFD3C. The remaining rows are
// general creature callbacks that need nothing from the Mirvel struct.
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 itMirvel_Logic14_Spawned = 0x802CFC48;
constexpr u32 it_802CFCB4 = 0x802CFCB4;
constexpr u32 it_802CFCB8 = 0x802CFCB8;
constexpr u32 it_802CFCD8 = 0x802CFCD8;
constexpr u32 it_802CFD3C = 0x802CFD3C;
constexpr u32 itMirvel_UnkMotion0_Anim = 0x802CFDAC;
constexpr u32 itMirvel_UnkMotion0_Phys = 0x802CFEA8;
constexpr u32 itMirvel_UnkMotion0_Coll = 0x802CFEE4;
constexpr u32 it_802CFF30 = 0x802CFF30;
constexpr u32 it_802CFFAC = 0x802CFFAC;
constexpr u32 itMirvel_UnkMotion1_Anim = 0x802D0010;
constexpr u32 itMirvel_UnkMotion1_Phys = 0x802D0034;
constexpr u32 itMirvel_UnkMotion1_Coll = 0x802D0054;
}  // namespace at

// Read at compile time as a template argument, so no object of it is made. The three addresses
// must also appear as rows in the table below, since the shared code knows these steps only by
// address.
struct Mirvel {
  static constexpr u32 enter_main = at::it_802CFD3C;
  static constexpr u32 per_frame = at::it_802CFF30;
  static constexpr u32 enter_release = at::it_802CFFAC;
  static constexpr u32 effect = 1129;
  static constexpr u32 effect_sound = 10057;
  // The array has a fixed length of three, so adding a sound means changing the extent as well.
  static constexpr u32 random_sounds[3] = {10058, 10059, 10060};
};

namespace qc = quake_creature;
namespace rk = rt::return_kind;

// Five rows take Mirvel; the others are the same for any creature that uses them.
constexpr Port kPorts[] = {
    {at::itMirvel_Logic14_Spawned, qc::spawn<Mirvel>, rk::none},
    {at::it_802CFCB4, creature::returns_at_once, rk::none},
    {at::it_802CFCB8, creature::forget_departing, rk::none},
    {at::it_802CFCD8, qc::landing<Mirvel>, rk::none},
    {at::it_802CFD3C, qc::enter_main<Mirvel>, rk::none},
    {at::itMirvel_UnkMotion0_Anim, qc::main_anim<Mirvel>, rk::r3},
    {at::itMirvel_UnkMotion0_Phys, creature::gravity_while_airborne, rk::none},
    {at::itMirvel_UnkMotion0_Coll, item_kind::collide_by_mode<at::it_802CFCB4, at::it_8026E248>, rk::r3},
    {at::it_802CFF30, qc::per_frame<Mirvel>, rk::none},
    {at::it_802CFFAC, creature::airborne_enter_state_pausing_effects<1>, rk::none},
    {at::itMirvel_UnkMotion1_Anim, creature::grow_in, rk::r3},
    {at::itMirvel_UnkMotion1_Phys, creature::falling_step, rk::none},
    {at::itMirvel_UnkMotion1_Coll, creature::release_landing_step<at::it_802CFCD8>, rk::r3},
};
// Checked at compile time, so a misplaced row cannot reach register_ports.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmirvel
