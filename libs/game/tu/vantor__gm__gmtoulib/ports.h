#pragma once
// The ports of the tournament library, defined by topic in this folder and
// registered by the unit, and the few steps several of its files share.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

// Bracket node table and layout (node_table.cpp).
void fn_8018A514(Cpu& cpu);
void fn_8018A970(Cpu& cpu);

// Entrant plates (plates.cpp).
void fn_8018AA74(Cpu& cpu);
void fn_8018E85C(Cpu& cpu);

// Bracket presentation proc (presentation.cpp).
void fn_8018B090(Cpu& cpu);

// Bracket line drawing (line_drawing.cpp).
void fn_8018C8D4(Cpu& cpu);
void fn_8018D50C(Cpu& cpu);
void fn_8018DC18(Cpu& cpu);
void fn_8018DF68(Cpu& cpu);
void fn_8018E46C(Cpu& cpu);

// Bracket display rebuild (display_rebuild.cpp).
void fn_8018E618(Cpu& cpu);

// State record accessors (state_record.cpp).
void fn_8018EC48(Cpu& cpu);
void fn_8018EC7C(Cpu& cpu);
void fn_8018F62C(Cpu& cpu);
void gm_GetTournamentData(Cpu& cpu);
void fn_8018F640(Cpu& cpu);
void fn_8018F674(Cpu& cpu);
void fn_8018F6A8(Cpu& cpu);
void fn_8018F6DC(Cpu& cpu);
void fn_8018F6FC(Cpu& cpu);
void fn_8018F71C(Cpu& cpu);
void fn_8018F74C(Cpu& cpu);
void fn_8018F808(Cpu& cpu);
void fn_8018FBD8(Cpu& cpu);
void fn_8018FBE0(Cpu& cpu);

// Entrant names (names.cpp).
void fn_8018ECA8(Cpu& cpu);
void fn_8018F00C(Cpu& cpu);
void fn_8018F5F0(Cpu& cpu);

// Character and stage choices (choices.cpp).
void fn_8018F310(Cpu& cpu);
void fn_8018F3BC(Cpu& cpu);
void fn_8018F3D0(Cpu& cpu);
void fn_8018F410(Cpu& cpu);
void fn_8018F4A0(Cpu& cpu);

// Match set-up (match_setup.cpp).
void gm_8018F1B0(Cpu& cpu);
void fn_8018F508(Cpu& cpu);
void fn_8018F888(Cpu& cpu);
void fn_8018FA24(Cpu& cpu);
void gm_801905F0(Cpu& cpu);

// Joint placement setters (joint_setters.cpp).
void fn_8018FDC4(Cpu& cpu);
void fn_8018FF9C(Cpu& cpu);

// Tournament screen objects (screen_objects.cpp).
void fn_80190174(Cpu& cpu);
void fn_801901F8(Cpu& cpu);
void fn_8019027C(Cpu& cpu);
void fn_801902F0(Cpu& cpu);
void fn_8019035C(Cpu& cpu);
void fn_8019044C(Cpu& cpu);
void fn_80190480(Cpu& cpu);
void fn_801904D0(Cpu& cpu);
void fn_80190520(Cpu& cpu);

// The index of the first pending bracket node, 64 when none is (the search
// the guest repeats inline in several functions).
u32 current_node(Cpu& cpu);

// A select id 0..24 as a character kind.
i32 select_id_to_kind(i32 id);

// A random select id that is allowed and not among the last three drawn,
// which it then heads (the draw loop the match set-up repeats inline).
// Caller and its TUL_Randi site name the guest call.
u32 draw_select_id(Cpu& cpu, u32 (*randi)(Cpu&));

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
