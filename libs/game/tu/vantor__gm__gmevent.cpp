// The event mode: its mode callbacks, the select and match scenes' callbacks,
// the match set-up and start from the event table, the per-event checks that
// decide each match and the accessors other units read; the ports by topic
// in the folder beside this file.
#include "game/tu/vantor__gm__gmevent/addresses.h"
#include "game/tu/vantor__gm__gmevent/ports.h"

namespace korv::game::tu::u_vantor_gm_gmevent {
namespace {

namespace rk = rt::return_kind;
// gm_801BCF20 and the four functions after it with the same code forward to
// the series check; gm_801BEA10 serves the three CPU-type setters too.
constexpr Port kPorts[] = {
    {at::gm_801BA8FC, gm_801BA8FC, rk::none},
    {at::gm_801BA938, gm_801BA938, rk::none},
    {at::onEnterCss, onEnterCss, rk::none},
    {at::onExitCss, onExitCss, rk::none},
    {at::gm_801BAB40, gm_801BAB40, rk::none},
    {at::gm_801BAC9C, gm_801BAC9C, rk::r3},
    {at::onEnterVs, onEnterVs, rk::none},
    {at::onExitVs, onExitVs, rk::none},
    {at::gm_Mode_Event_OnInit, gm_Mode_Event_OnInit, rk::none},
    {at::gm_801BBB64, gm_801BBB64, rk::none},
    {at::gm_Mode_Event_OnLoad, gm_Mode_Event_OnLoad, rk::none},
    {at::gm_Mode_Event_OnUnload, rt::empty_port, rk::none},
    {at::fn_801BBFE8, fn_801BBFE8, rk::none},
    {at::gm_801BC00C, gm_801BC00C, rk::none},
    {at::gm_801BC488, gm_801BC488, rk::r3},
    {at::gm_801BC4F4, gm_801BC4F4, rk::none},
    {at::gm_801BC670, gm_801BC670, rk::none},
    {at::gm_801BC754, gm_801BC754, rk::none},
    {at::gm_801BC9E8, gm_801BC9E8, rk::none},
    {at::gm_801BCAF0, gm_801BCAF0, rk::none},
    {at::gm_801BCC9C, gm_801BCC9C, rk::none},
    {at::gm_801BCF20, gm_801BCF20, rk::none},
    {at::gm_801BCF40, gm_801BCF40, rk::none},
    {at::gm_801BD028, gm_801BD028, rk::none},
    {at::gm_801BD164, gm_801BD164, rk::none},
    {at::gm_801BD30C, gm_801BD30C, rk::none},
    {at::gm_801BD44C, gm_801BCF20, rk::none},
    {at::gm_801BD46C, gm_801BD46C, rk::none},
    {at::gm_801BD658, gm_801BD658, rk::none},
    {at::gm_801BD7FC, gm_801BD7FC, rk::none},
    {at::gm_801BD93C, gm_801BD93C, rk::none},
    {at::gm_801BDAD4, gm_801BCF20, rk::none},
    {at::gm_801BDAF4, gm_801BDAF4, rk::none},
    {at::gm_801BDC08, gm_801BDC08, rk::none},
    {at::gm_801BDD44, gm_801BDD44, rk::none},
    {at::gm_801BDE94, gm_801BDE94, rk::none},
    {at::gm_801BE37C, gm_801BCF20, rk::none},
    {at::gm_801BE39C, gm_801BE39C, rk::none},
    {at::gm_801BE618, gm_801BCF20, rk::none},
    {at::gm_801BE638, gm_801BE638, rk::none},
    {at::gm_801BEA10, gm_801BEA10, rk::none},
    {at::gm_801BEA4C, gm_801BEA10, rk::none},
    {at::gm_801BEA88, gm_801BEA88, rk::none},
    {at::gm_801BEAF0, gm_801BEA10, rk::none},
    {at::gm_801BEB2C, gm_801BEA10, rk::none},
    {at::gm_801BEB68, gm_801BEB68, rk::none},
    {at::gm_801BEB74, gm_801BEB74, rk::none},
    {at::gm_801BEB80, gm_801BEB80, rk::r3_byte},
    {at::gm_801BEB8C, gm_801BEB8C, rk::r3},
    {at::gm_801BEBA8, gm_801BEBA8, rk::r3_byte},
    {at::gm_801BEBC0, gm_801BEBC0, rk::r3_byte},
    {at::gm_801BEBF8, gm_801BEBF8, rk::r3_byte},
    {at::gm_801BEC54, gm_801BEC54, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmevent
