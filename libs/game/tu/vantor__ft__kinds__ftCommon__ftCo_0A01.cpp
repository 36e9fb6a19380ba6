// The CPU player: its input block and accessors, the situation analysis and
// movement planning, the behaviour modes with their core step, the
// decisions, the partner mode and the debug drawing; the ports by topic in
// the folder beside this file.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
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
