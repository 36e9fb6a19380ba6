// The fighter object: its action-state change, damage and hit resolution
// (the largest functions in files of their own under vantor__ft__fighter/).
#include "game/port.h"
#include "game/tu/vantor__ft__fighter/damage.h"
#include "game/tu/vantor__ft__fighter/hit_resolution.h"
#include "game/tu/vantor__ft__fighter/motion_state_change.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 Fighter_procCollResolve = 0x8006D1EC;
}  // namespace at

constexpr Port kPorts[] = {
    {at::Fighter_ChangeMotionState, Fighter_ChangeMotionState, rt::return_kind::none},
    {at::Fighter_UnkTakeDamage_8006CC30, Fighter_UnkTakeDamage_8006CC30, rt::return_kind::none},
    {at::Fighter_TakeDamage_8006CC7C, Fighter_TakeDamage_8006CC7C, rt::return_kind::none},
    {at::Fighter_procCollResolve, Fighter_procCollResolve, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_fighter
