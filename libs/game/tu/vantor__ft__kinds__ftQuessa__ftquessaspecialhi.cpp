// Quessa's up special: the start's physics, the same code as Bellun's up
// special's (the animation's motion in the air, the ground physics that
// follows it on the ground).
#include "game/port.h"
#include "game/shared/kind_special_move_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialhi {
namespace {

namespace at {
constexpr u32 ftQs_SpecialHiStart_Phys = 0x8011DCC0;

constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftQs_SpecialHiStart_Phys,
     special_move::by_airborne<at::ftQs_SpecialHiStart_Phys, at::ft_80085154, at::ft_80084FA8>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialhi
