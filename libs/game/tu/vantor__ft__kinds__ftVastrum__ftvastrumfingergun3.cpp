// The first boss kind's finger gun close, and the entry of its back
// airplane.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingergun3 {
namespace {

namespace at {
// Binds five PowerPC addresses to ready-made callbacks: four serve the close of the finger gun,
// the fifth enters the airplane state. All behaviour comes from the shared templates, and
// register_tu hands the table over in one call.
constexpr u32 ftVt_FingerGun3_Anim = 0x8015377C;
constexpr u32 ftVt_FingerGun3_IASA = 0x801537B8;
constexpr u32 ftVt_FingerGun3_Phys = 0x801537FC;
constexpr u32 ftVt_FingerGun3_Coll = 0x8015381C;
constexpr u32 ftVt_MS_366_80153820 = 0x80153820;
}  // namespace at

// The number in the entry's name, 366, is one below the state it enters, so take the state from
// here.
constexpr u32 kBackAirplaneState = 367;

constexpr game::Port kPorts[] = {
    {at::ftVt_FingerGun3_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_FingerGun3_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerGun3_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerGun3_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_366_80153820, boss_states::enter_state<kBackAirplaneState>, rt::return_kind::none},
};
// A row placed out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingergun3
