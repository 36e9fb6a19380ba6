// Umvari's neutral special: the facing-direction getter the caught fighter's
// egg reads, the fighter library's code.
#include "game/port.h"
#include "game/shared/fighter_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialn {
namespace {

namespace at {
constexpr u32 ftUv_SpecialN_GetFacingDir = 0x8012CCC4;
}  // namespace at

void ftUv_SpecialN_GetFacingDir(Cpu& cpu) { return_facing_dir(cpu); }

constexpr game::Port kPorts[] = {
    {at::ftUv_SpecialN_GetFacingDir, ftUv_SpecialN_GetFacingDir, rt::return_kind::f1},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecialn
