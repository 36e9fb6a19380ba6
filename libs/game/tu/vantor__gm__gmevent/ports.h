/*
 * Gives the ports of the event mode one common signature, so that each can be entered with nothing
 * but the Cpu. Arguments arrive in the guest registers from r3 upwards and a result goes back in
 * r3, so a declaration does not show what a port reads or returns; its body does. The checks reach
 * one another by guest address through call_from, not by calling these names directly.
 */
#pragma once
// The ports of the event mode, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

void gm_801BA8FC(Cpu& cpu);
void gm_801BA938(Cpu& cpu);
void onEnterCss(Cpu& cpu);
void onExitCss(Cpu& cpu);
void gm_801BAB40(Cpu& cpu);
void gm_801BAC9C(Cpu& cpu);
void onEnterVs(Cpu& cpu);
void onExitVs(Cpu& cpu);
void gm_Mode_Event_OnInit(Cpu& cpu);
void gm_801BBB64(Cpu& cpu);
void gm_Mode_Event_OnLoad(Cpu& cpu);
void fn_801BBFE8(Cpu& cpu);
void gm_801BC00C(Cpu& cpu);
void gm_801BC488(Cpu& cpu);
void gm_801BC4F4(Cpu& cpu);
void gm_801BC670(Cpu& cpu);
void gm_801BC754(Cpu& cpu);
void gm_801BC9E8(Cpu& cpu);
void gm_801BCAF0(Cpu& cpu);
void gm_801BCC9C(Cpu& cpu);
void gm_801BCF20(Cpu& cpu);
void gm_801BCF40(Cpu& cpu);
void gm_801BD028(Cpu& cpu);
void gm_801BD164(Cpu& cpu);
void gm_801BD30C(Cpu& cpu);
void gm_801BD46C(Cpu& cpu);
void gm_801BD658(Cpu& cpu);
void gm_801BD7FC(Cpu& cpu);
void gm_801BD93C(Cpu& cpu);
void gm_801BDAF4(Cpu& cpu);
void gm_801BDC08(Cpu& cpu);
void gm_801BDD44(Cpu& cpu);
void gm_801BDE94(Cpu& cpu);
void gm_801BE39C(Cpu& cpu);
void gm_801BE638(Cpu& cpu);
void gm_801BEA10(Cpu& cpu);
void gm_801BEA88(Cpu& cpu);
void gm_801BEB68(Cpu& cpu);
void gm_801BEB74(Cpu& cpu);
void gm_801BEB80(Cpu& cpu);
void gm_801BEB8C(Cpu& cpu);
void gm_801BEBA8(Cpu& cpu);
void gm_801BEBC0(Cpu& cpu);
void gm_801BEBF8(Cpu& cpu);
void gm_801BEC54(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gmevent
