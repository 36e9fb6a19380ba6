// The first boss kind's finger beam: its start and loop states, the spawner
// that sends a beam from each fingertip, and the entry of the closing state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_finger_beam.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingerbeam {
namespace {

namespace at {
// This callback sits directly before the beam's entry in guest memory. The gap from 0x80152BC8 to
// 0x80152BCC is 4 bytes, room for a single PowerPC instruction, which fits the empty port it gets.
constexpr u32 ftVt_Poke1_Coll = 0x80152BC8;
constexpr u32 ftVt_MS_359_80152BCC = 0x80152BCC;
constexpr u32 ftVt_FingerBeamStart_Anim = 0x80152C34;
constexpr u32 ftVt_FingerBeamStart_IASA = 0x80152C70;
constexpr u32 ftVt_FingerBeamStart_Phys = 0x80152CB4;
constexpr u32 ftVt_FingerBeamStart_Coll = 0x80152CD4;
constexpr u32 ftVt_MS_361_80152CD8 = 0x80152CD8;
constexpr u32 ftVt_FingerBeamLoop_Anim = 0x80152D44;
constexpr u32 ftVt_FingerBeamLoop_IASA = 0x80152DC0;
constexpr u32 ftVt_FingerBeamLoop_Phys = 0x80152E04;
constexpr u32 ftVt_FingerBeamLoop_Coll = 0x80152E24;
constexpr u32 ftVt_MS_362_80152E28 = 0x80152E28;
constexpr u32 ftVt_MS_362_80152F80 = 0x80152F80;
}  // namespace at

// Compile-time parameters for the shared finger beam templates, which need no code of their own
// here. The item and sound fields are the same ones the defeat entry is given to stop, so a beam
// cut short by defeat is still found there.
struct VastrumBeam {
  static constexpr u32 start_state = 361;
  static constexpr u32 loop_state = 362;
  static constexpr u32 end_state = 363;
  static constexpr u32 beams = boss_fighter::vastrum_items;
  static constexpr u32 sounds = boss_fighter::vastrum_sounds;
  // The spawner and the closing entry are named by guest address. Both must match rows of kPorts
  // below, which map them to the templates made with this same struct.
  static constexpr u32 spawner = at::ftVt_MS_362_80152E28;
  static constexpr u32 end_entry = at::ftVt_MS_362_80152F80;
};

// Control runs from the entry at 0x80152BCC into the start state, whose animation callback calls
// the loop entry at 0x80152CD8 once the animation ends. The loop has its own animation callback
// and the spawner, and the closing entry leads to state 363, whose callbacks the finger gun's
// table registers.
constexpr game::Port kPorts[] = {
    {at::ftVt_Poke1_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_359_80152BCC, boss_finger_beam::finger_beam_entry<VastrumBeam>, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Anim, state_callbacks::on_animation_end<kBody, at::ftVt_MS_361_80152CD8>,
     rt::return_kind::none},
    {at::ftVt_FingerBeamStart_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_361_80152CD8, boss_finger_beam::finger_beam_loop_entry<VastrumBeam>, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Anim, boss_finger_beam::finger_beam_loop_animation<VastrumBeam>, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_362_80152E28, boss_finger_beam::finger_beam_spawner<VastrumBeam>, rt::return_kind::none},
    {at::ftVt_MS_362_80152F80, boss_finger_beam::finger_beam_end_entry<VastrumBeam>, rt::return_kind::none},
};
// Checked at compile time: the rows must stay sorted by guest address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingerbeam
