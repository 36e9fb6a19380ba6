#pragma once
// The unit's ports, defined by topic in this folder and registered beside it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

// A number in the text library's character codes.
void mnCharSel_8025BC20(Cpu& cpu);
// The rules summary line.
void mnCharSel_8025BD30(Cpu& cpu);
// The one-slot screen's record panel.
void mnCharSel_8025C020(Cpu& cpu);
// A port's count display.
void mnCharSel_8025D1C4(Cpu& cpu);
// A port's panel plates.
void mnCharSel_8025D5AC(Cpu& cpu);
// Scene entry, frame and exit.
void mnCharSel_Scene_OnEnter(Cpu& cpu);
void mnCharSel_Scene_OnFrame(Cpu& cpu);
void mnCharSel_Scene_OnExit(Cpu& cpu);
// Costume change and its test of costumes in use.
void mnCharSel_8025DAA0(Cpu& cpu);
// A port's panel refresh.
void mnCharSel_8025DB34(Cpu& cpu);
void mnCharSel_CostumeChange(Cpu& cpu);
// The mode title and the refresh of every panel.
void mnCharSel_8025EE8C(Cpu& cpu);
// The screen model's process.
void fn_8025F0E0(Cpu& cpu);
// Token placement on a character icon.
void mnCharSel_8025FB50(Cpu& cpu);
void mnCharSel_8025FDEC(Cpu& cpu);
// A port's name-list box.
void fn_802633B0(Cpu& cpu);
// A token's process.
void fn_80262648(Cpu& cpu);
// The ready banner and START.
void fn_80262F44(Cpu& cpu);
// The looping model processes, the fog's render callback, the entry flag.
void fn_8025FAC0(Cpu& cpu);
void fn_8025FB2C(Cpu& cpu);
void fn_80263354(Cpu& cpu);
void mnCharSel_80264070(Cpu& cpu);
void fn_8026407C(Cpu& cpu);
// The whole screen built in one call.
void mnCharSel_802640A0(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
