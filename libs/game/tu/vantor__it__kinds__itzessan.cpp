// The zessan creature: lands from its release with a camera quake and stands
// for one play of its main animation, its effect and random sounds driven by
// script flags (the design it shares with the mirvel creature).
#include "game/port.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/quake_landing_creature.h"

namespace korv::game::tu::u_vantor_it_kinds_itzessan {
namespace {

namespace at {
// Passed to collide_by_mode as its second routine; the other addresses are this unit's own
// entries.
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 it_802CF814 = 0x802CF814;
constexpr u32 it_802CF880 = 0x802CF880;
constexpr u32 it_802CF884 = 0x802CF884;
constexpr u32 it_802CF8A4 = 0x802CF8A4;
constexpr u32 it_802CF908 = 0x802CF908;
constexpr u32 itZessan_UnkMotion0_Anim = 0x802CF978;
constexpr u32 itZessan_UnkMotion0_Phys = 0x802CFA74;
constexpr u32 itZessan_UnkMotion0_Coll = 0x802CFAB0;
constexpr u32 it_802CFAFC = 0x802CFAFC;
constexpr u32 it_802CFB78 = 0x802CFB78;
constexpr u32 itZessan_UnkMotion1_Anim = 0x802CFBDC;
constexpr u32 itZessan_UnkMotion1_Phys = 0x802CFC00;
constexpr u32 itZessan_UnkMotion1_Coll = 0x802CFC20;
}  // namespace at

// Compile-time parameters for the shared quake_creature routines, handed over as a template
// argument. The three address members name entries of this same unit, so each must keep matching
// its row in kPorts: enter_main, for instance, is 0x802CF908, the row of qc::enter_main<Zessan>.
struct Zessan {
  static constexpr u32 enter_main = at::it_802CF908;
  static constexpr u32 per_frame = at::it_802CFAFC;
  static constexpr u32 enter_release = at::it_802CFB78;
  static constexpr u32 effect = 1133;
  static constexpr u32 effect_sound = 10053;
  // The three ids directly follow effect_sound: 10053, then 10054 to 10056.
  static constexpr u32 random_sounds[3] = {10054, 10055, 10056};
};

namespace qc = quake_creature;
namespace rk = rt::return_kind;

// State 1 is the release: it_802CFB78 enters it, and its collision step is given it_802CF8A4, the
// landing routine. State 0 is the main animation, whose collision is chosen by mode between
// it_802CF880, which returns at once, and it_8026E248.
constexpr Port kPorts[] = {
    {at::it_802CF814, qc::spawn<Zessan>, rk::none},
    {at::it_802CF880, creature::returns_at_once, rk::none},
    {at::it_802CF884, creature::forget_departing, rk::none},
    {at::it_802CF8A4, qc::landing<Zessan>, rk::none},
    {at::it_802CF908, qc::enter_main<Zessan>, rk::none},
    {at::itZessan_UnkMotion0_Anim, qc::main_anim<Zessan>, rk::r3},
    {at::itZessan_UnkMotion0_Phys, creature::gravity_while_airborne, rk::none},
    {at::itZessan_UnkMotion0_Coll, item_kind::collide_by_mode<at::it_802CF880, at::it_8026E248>, rk::r3},
    {at::it_802CFAFC, qc::per_frame<Zessan>, rk::none},
    {at::it_802CFB78, creature::airborne_enter_state_pausing_effects<1>, rk::none},
    {at::itZessan_UnkMotion1_Anim, creature::grow_in, rk::r3},
    {at::itZessan_UnkMotion1_Phys, creature::falling_step, rk::none},
    {at::itZessan_UnkMotion1_Coll, creature::release_landing_step<at::it_802CF8A4>, rk::r3},
};
// Checked at compile time, so new rows have to be inserted by address.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one name outside the anonymous namespace; its routines are reached through the
// registered addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzessan
