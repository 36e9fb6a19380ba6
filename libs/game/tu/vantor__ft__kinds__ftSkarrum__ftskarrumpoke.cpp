// The second boss kind's finger beam: a start state (358), a loop state
// (359) whose per-frame spawner launches four beams from the fingertips and
// starts three sounds, and an end state (360) that stops the sounds; the
// beams are signalled when the loop ends.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_finger_beam.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumpoke {
namespace {

namespace at {
constexpr u32 fn_801582D8 = 0x801582D8;
constexpr u32 ftSr_PaperCrush_Anim = 0x80158340;
constexpr u32 ftSr_PaperCrush_IASA = 0x8015837C;
constexpr u32 ftSr_PaperCrush_Phys = 0x801583C0;
constexpr u32 ftSr_PaperCrush_Coll = 0x801583E0;
constexpr u32 ftSr_Init_801583E4 = 0x801583E4;
constexpr u32 ftSr_Poke1_Anim = 0x80158450;
constexpr u32 ftSr_Poke1_IASA = 0x801584CC;
constexpr u32 ftSr_Poke1_Phys = 0x80158510;
constexpr u32 ftSr_Poke1_Coll = 0x80158530;
constexpr u32 fn_80158534 = 0x80158534;
constexpr u32 ftSr_Init_8015868C = 0x8015868C;
constexpr u32 ftSr_Poke2_Anim = 0x8015870C;
constexpr u32 ftSr_Poke2_IASA = 0x80158748;
constexpr u32 ftSr_Poke2_Phys = 0x8015878C;
constexpr u32 ftSr_Poke2_Coll = 0x801587AC;
}  // namespace at

// Skarrum keeps its beams in the first four words and its sounds in the last three.
struct SkarrumBeam {
  static constexpr u32 start_state = 358;
  static constexpr u32 loop_state = 359;
  static constexpr u32 end_state = 360;
  static constexpr u32 beams = boss_fighter::items_and_sounds;
  static constexpr u32 sounds = boss_fighter::items_and_sounds + 16;
  static constexpr u32 spawner = at::fn_80158534;
  static constexpr u32 end_entry = at::ftSr_Init_8015868C;
};

constexpr game::Port kPorts[] = {
    {at::fn_801582D8, boss_finger_beam::finger_beam_entry<SkarrumBeam>, rt::return_kind::none},
    {at::ftSr_PaperCrush_Anim, state_callbacks::on_animation_end<kBody, at::ftSr_Init_801583E4>, rt::return_kind::none},
    {at::ftSr_PaperCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_PaperCrush_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_PaperCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_801583E4, boss_finger_beam::finger_beam_loop_entry<SkarrumBeam>, rt::return_kind::none},
    {at::ftSr_Poke1_Anim, boss_finger_beam::finger_beam_loop_animation<SkarrumBeam>, rt::return_kind::none},
    {at::ftSr_Poke1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Poke1_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Poke1_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_80158534, boss_finger_beam::finger_beam_spawner<SkarrumBeam>, rt::return_kind::none},
    {at::ftSr_Init_8015868C, boss_finger_beam::finger_beam_end_entry<SkarrumBeam>, rt::return_kind::none},
    {at::ftSr_Poke2_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Poke2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Poke2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Poke2_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumpoke
