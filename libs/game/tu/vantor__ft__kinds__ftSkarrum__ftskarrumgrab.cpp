// The second boss kind's grab wind-up (state 374): one animation, then the
// move over the nearest opponent.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumgrab {
namespace {

namespace at {
// Plays motion state 374 through once and then calls on to 0x8015A030. No callback is written
// here: the table binds each address to a shared function or template, and the collision step does
// nothing.
constexpr u32 ftSr_Init_80159F40 = 0x80159F40;
constexpr u32 ftSr_Grab_Anim = 0x80159F8C;
constexpr u32 ftSr_Grab_IASA = 0x80159FC8;
constexpr u32 ftSr_Grab_Phys = 0x8015A00C;
constexpr u32 ftSr_Grab_Coll = 0x8015A02C;
constexpr u32 ftSr_Init_8015A030 = 0x8015A030;
}  // namespace at

constexpr u32 kGrabState = 374;

// The follow-up address is only called, not registered, in this table. Entries must stay in
// ascending address order or the check below stops the build.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_80159F40, boss_states::enter_state<kGrabState>, rt::return_kind::none},
    {at::ftSr_Grab_Anim, state_callbacks::on_animation_end<kBody, at::ftSr_Init_8015A030>, rt::return_kind::none},
    {at::ftSr_Grab_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Grab_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Grab_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumgrab
