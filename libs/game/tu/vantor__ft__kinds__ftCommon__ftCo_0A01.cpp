// The CPU player: its situation analysis and movement planning, its
// behaviour modes, decisions and main loop; the ports by topic in the folder
// beside this file.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800A8DE4, ftCo_800A8DE4, rk::none},
    {at::ftCo_800A8EB0, ftCo_800A8EB0, rk::none},
    {at::ftCo_800A92CC, ftCo_800A92CC, rk::none},
    {at::ftCo_800A949C, ftCo_800A949C, rk::none},
    {at::ftCo_800A963C, ftCo_800A963C, rk::none},
    {at::ftCo_800A96B8, ftCo_800A96B8, rk::none},
    {at::ftCo_800A9904, ftCo_800A9904, rk::none},
    {at::ftCo_800A9CB4, ftCo_800A9CB4, rk::none},
    {at::ftCo_800AA320, ftCo_800AA320, rk::none},
    {at::ftCo_800AA42C, ftCo_800AA42C, rk::none},
    {at::ftCo_800AA844, ftCo_800AA844, rk::none},
    {at::ftCo_800AABC8, ftCo_800AABC8, rk::none},
    {at::ftCo_800AACD0, ftCo_800AACD0, rk::none},
    {at::ftCo_800AAF48, ftCo_800AAF48, rk::r3},
    {at::ftCo_800AB224, ftCo_800AB224, rk::none},
    {at::ftCo_800ABA34, ftCo_800ABA34, rk::none},
    {at::ftCo_800ABBA8, ftCo_800ABBA8, rk::none},
    {at::ftCo_800AC30C, ftCo_800AC30C, rk::none},
    {at::ftCo_800AC434, ftCo_800AC434, rk::none},
    {at::ftCo_800AC5A0, ftCo_800AC5A0, rk::none},
    {at::ftCo_800AC7D4, ftCo_800AC7D4, rk::none},
    {at::ftCo_800AD54C, ftCo_800AD54C, rk::none},
    {at::ftCo_800AD7FC, ftCo_800AD7FC, rk::none},
    {at::ftCo_800ADC28, ftCo_800ADC28, rk::none},
    {at::ftCo_800B1478, ftCo_800B1478, rk::none},
    {at::ftCo_800B17D0, ftCo_800B17D0, rk::none},
    {at::ftCo_800B1AB8, ftCo_800B1AB8, rk::none},
    {at::ftCo_800B1DA0, ftCo_800B1DA0, rk::none},
    {at::ftCo_800B1EF0, ftCo_800B1EF0, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
