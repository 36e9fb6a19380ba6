// The computer-controlled player: its virtual controller, the command
// sequences it queues, its choice of targets and destinations, its
// situation tests and behaviour modes; the ports by topic in the folder
// beside this file.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/entry_forms.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800A0C8C, ftCo_800A0C8C, rk::none},
    {at::ftCo_GetCpuLStickX, r3_to_f1<ftCo_GetCpuLStickX>, rk::f1},
    {at::ftCo_GetCpuLStickY, r3_to_f1<ftCo_GetCpuLStickY>, rk::f1},
    {at::ftCo_GetCpuLTrigger, r3_to_f1<ftCo_GetCpuLTrigger>, rk::f1},
    {at::ftCo_GetCpuRTrigger, r3_to_f1<ftCo_GetCpuRTrigger>, rk::f1},
    {at::ftCo_GetCpuButtons, r3_to_r3<ftCo_GetCpuButtons>, rk::r3},
    {at::ftCo_GetCpuCStickX, r3_to_f1<ftCo_GetCpuCStickX>, rk::f1},
    {at::ftCo_GetCpuCStickY, r3_to_f1<ftCo_GetCpuCStickY>, rk::f1},
    {at::ftCo_800A1BA8, ftCo_800A1BA8, rk::r3},
    {at::ftCo_IsCpuControlled, r3_to_r3<ftCo_IsCpuControlled>, rk::r3},
    {at::ftCo_IsGrabbing, r3_to_r3<ftCo_IsGrabbing>, rk::r3},
    {at::ftCo_800A4A40, ftCo_800A4A40, rk::r3},
    {at::ftCo_800A4BEC, ftCo_800A4BEC, rk::r3},
    {at::ftCo_800A4E8C, ftCo_800A4E8C, rk::r3},
    {at::ftCo_800A50D4, ftCo_800A50D4, rk::r3},
    {at::ftCo_800A53DC, ftCo_800A53DC, rk::r3},
    {at::ftCo_800A5CE0, ftCo_800A5CE0, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
