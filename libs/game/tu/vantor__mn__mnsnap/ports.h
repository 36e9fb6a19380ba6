#pragma once
// The ports of the snapshot album unit, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

// Page loading: queueing and finishing the thumbnail reads (page_loading.cpp).
void mnSnap_80253184(Cpu& cpu);
void mnSnap_8025329C(Cpu& cpu);
void mnSnap_80253640(Cpu& cpu);

// The number labels and the thumbnail cursor (labels_cursor.cpp).
void mnSnap_80253964(Cpu& cpu);
void mnSnap_80253BE0(Cpu& cpu);

// The options menu and the answer joints (options_answers.cpp).
void mnSnap_80253AE4(Cpu& cpu);
void mnSnap_80254014(Cpu& cpu);
void mnSnap_8025409C(Cpu& cpu);

// Render gating and the message window's answers (render_gating.cpp).
void fn_80253DB4(Cpu& cpu);
void fn_80253DE8(Cpu& cpu);
void fn_80253E1C(Cpu& cpu);
void fn_80253E5C(Cpu& cpu);
void mnSnap_8025441C(Cpu& cpu);

// The card slot probe, the slot icons and the album reset (slot_probe.cpp).
void mnSnap_80253E90(Cpu& cpu);
void mnSnap_80253F60(Cpu& cpu);
void mnSnap_80254298(Cpu& cpu);

// The main proc's frame cycle (main_proc.cpp; its states in the files
// named in main_proc_states.h).
void fn_802545C4(Cpu& cpu);

// The second proc: input lock, leaving and the frame count (leave_proc.cpp).
void fn_80257D7C(Cpu& cpu);

// The entry: the album's scene (scene.cpp).
void mnSnap_80257F24(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
