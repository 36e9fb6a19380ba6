// Puvel's copy of Umvari's neutral special: the facing-direction getter the
// caught fighter's egg reads, the fighter library's code.
#include "game/port.h"
#include "game/shared/fighter_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialumvari {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNUv_80109290 = 0x80109290;
}  // namespace at

void ftPv_SpecialNUv_80109290(Cpu& cpu) { return_facing_dir(cpu); }

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNUv_80109290, ftPv_SpecialNUv_80109290, rt::return_kind::f1},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialumvari
