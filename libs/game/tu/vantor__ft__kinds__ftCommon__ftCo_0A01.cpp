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
    {at::ftCo_800A0148, ftCo_800A0148, rk::none},
    {at::ftCo_800A0384, ftCo_800A0384, rk::none},
    {at::ftCo_800A0508, ftCo_800A0508, rk::none},
    {at::ftCo_800A05F4, ftCo_800A05F4, rk::none},
    {at::ftCo_800A0798, ftCo_800A0798, rk::none},
    {at::ftCo_800A08F0, ftCo_800A08F0, rk::none},
    {at::ftCo_800A0AF4, ftCo_800A0AF4, rk::none},
    {at::ftCo_800A0C8C, ftCo_800A0C8C, rk::none},
    {at::ftCo_800A0CB0, ftCo_800A0CB0, rk::none},
    {at::ftCo_800A0DA4, ftCo_800A0DA4, rk::none},
    {at::ftCo_800A0F00, ftCo_800A0F00, rk::r3},
    {at::ftCo_800A0FB0, ftCo_800A0FB0, rk::r3},
    {at::ftCo_800A101C, ftCo_800A101C, rk::none},
    {at::ftCo_GetCpuLStickX, r3_to_f1<ftCo_GetCpuLStickX>, rk::f1},
    {at::ftCo_GetCpuLStickY, r3_to_f1<ftCo_GetCpuLStickY>, rk::f1},
    {at::ftCo_GetCpuLTrigger, r3_to_f1<ftCo_GetCpuLTrigger>, rk::f1},
    {at::ftCo_GetCpuRTrigger, r3_to_f1<ftCo_GetCpuRTrigger>, rk::f1},
    {at::ftCo_GetCpuButtons, r3_to_r3<ftCo_GetCpuButtons>, rk::r3},
    {at::ftCo_GetCpuCStickX, r3_to_f1<ftCo_GetCpuCStickX>, rk::f1},
    {at::ftCo_GetCpuCStickY, r3_to_f1<ftCo_GetCpuCStickY>, rk::f1},
    {at::ftCo_800A1AB4, ftCo_800A1AB4, rk::f1},
    {at::ftCo_800A1B38, ftCo_800A1B38, rk::r3},
    {at::ftCo_800A1BA8, ftCo_800A1BA8, rk::r3},
    {at::ftCo_800A1C44, ftCo_800A1C44, rk::r3},
    {at::ftCo_800A1CA8, ftCo_800A1CA8, rk::r3},
    {at::ftCo_800A1CC4, ftCo_800A1CC4, rk::none},
    {at::ftCo_800A1F3C, ftCo_800A1F3C, rk::none},
    {at::ftCo_800A1F98, ftCo_800A1F98, rk::r3},
    {at::ftCo_IsCpuControlled, r3_to_r3<ftCo_IsCpuControlled>, rk::r3},
    {at::ftCo_800A20A0, ftCo_800A20A0, rk::none},
    {at::ftCo_800A2170, ftCo_800A2170, rk::r3},
    {at::ftCo_800A21FC, ftCo_800A21FC, rk::r3},
    {at::ftCo_800A2718, ftCo_800A2718, rk::r3},
    {at::ftCo_800A28D0, ftCo_800A28D0, rk::r3},
    {at::ftCo_800A2998, ftCo_800A2998, rk::r3},
    {at::ftCo_800A2A70, ftCo_800A2A70, rk::f1},
    {at::ftCo_800A2BD4, ftCo_800A2BD4, rk::r3},
    {at::ftCo_800A2C08, ftCo_800A2C08, rk::r3},
    {at::ftCo_800A3134, ftCo_800A3134, rk::r3},
    {at::ftCo_IsGrabbing, r3_to_r3<ftCo_IsGrabbing>, rk::r3},
    {at::ftCo_800A3200, ftCo_800A3200, rk::r3},
    {at::ftCo_800A3234, ftCo_800A3234, rk::r3},
    {at::ftCo_800A3498, ftCo_800A3498, rk::r3},
    {at::ftCo_800A3554, ftCo_800A3554, rk::r3},
    {at::ftCo_800A3710, ftCo_800A3710, rk::r3},
    {at::ftCo_IsAlly, ftCo_IsAlly, rk::r3},
    {at::ftCo_800A4A40, ftCo_800A4A40, rk::r3},
    {at::ftCo_800A4BEC, ftCo_800A4BEC, rk::r3},
    {at::ftCo_800A4E8C, ftCo_800A4E8C, rk::r3},
    {at::ftCo_800A50D4, ftCo_800A50D4, rk::r3},
    {at::ftCo_800A53DC, ftCo_800A53DC, rk::r3},
    {at::ftCo_800A589C, ftCo_800A589C, rk::r3},
    {at::ftCo_800A5908, ftCo_800A5908, rk::r3},
    {at::ftCo_800A5944, ftCo_800A5944, rk::r3},
    {at::ftCo_800A5980, ftCo_800A5980, rk::r3},
    {at::ftCo_800A59C0, ftCo_800A59C0, rk::r3},
    {at::ftCo_800A59E4, ftCo_800A59E4, rk::r3},
    {at::ftCo_800A5A28, ftCo_800A5A28, rk::r3},
    {at::ftCo_800A5A5C, ftCo_800A5A5C, rk::r3},
    {at::ftCo_800A5A90, ftCo_800A5A90, rk::r3},
    {at::ftCo_800A5ACC, ftCo_800A5ACC, rk::r3},
    {at::ftCo_800A5CE0, ftCo_800A5CE0, rk::r3},
    {at::ftCo_800ACB44, ftCo_800ACB44, rk::none},
    {at::ftCo_800ACD5C, ftCo_800ACD5C, rk::none},
    {at::ftCo_800AD42C, ftCo_800AD42C, rk::none},
    {at::ftCo_800ADE48, ftCo_800ADE48, rk::r3},
    {at::ftCo_800AE7AC, ftCo_800AE7AC, rk::none},
    {at::ftCo_800AEA8C, ftCo_800AEA8C, rk::none},
    {at::ftCo_800AECF0, ftCo_800AECF0, rk::none},
    {at::ftCo_800AEFB8, ftCo_800AEFB8, rk::none},
    {at::ftCo_800AF290, ftCo_800AF290, rk::none},
    {at::ftCo_800AF78C, ftCo_800AF78C, rk::none},
    {at::ftCo_800AFC40, ftCo_800AFC40, rk::none},
    {at::ftCo_800AFE3C, ftCo_800AFE3C, rk::none},
    {at::ftCo_800B00F8, ftCo_800B00F8, rk::none},
    {at::ftCo_800B04DC, ftCo_800B04DC, rk::none},
    {at::ftCo_800B0760, ftCo_800B0760, rk::none},
    {at::ftCo_800B0918, ftCo_800B0918, rk::none},
    {at::ftCo_800B0AF4, ftCo_800B0AF4, rk::none},
    {at::ftCo_800B0CA8, ftCo_800B0CA8, rk::r3},
    {at::ftCo_800B0E98, ftCo_800B0E98, rk::r3},
    {at::ftCo_800B101C, ftCo_800B101C, rk::none},
    {at::ftCo_800B126C, ftCo_800B126C, rk::none},
    {at::ftCo_800B395C, ftCo_800B395C, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
