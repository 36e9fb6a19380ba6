#pragma once
// The ports of the trophy pedestal unit, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

// Animation attach, owned-trophy count and digit display (animation_digits.cpp).
void _tyFigupon_80314AA8(Cpu& cpu);
void _tyFigupon_80314B54(Cpu& cpu);
void _tyFigupon_803153EC(Cpu& cpu);

// The 3-D camera's render callback and the timed procs (timed_procs.cpp).
void _tyFigupon_80314BE4(Cpu& cpu);
void _tyFigupon_803152BC(Cpu& cpu);
void _tyFigupon_80315574(Cpu& cpu);

// The flying piece (flying_piece.cpp).
void _tyFigupon_80314C5C(Cpu& cpu);

// The draw sequence (draw_sequence.cpp).
void _tyFigupon_803155C8(Cpu& cpu);

// The spending of the chosen level before a draw (spending.cpp).
void _tyFigupon_80315C44(Cpu& cpu);

// The award of the drawn trophy and its fall onto the pedestal (award.cpp).
void _tyFigupon_80316170(Cpu& cpu);
void _tyFigupon_8031638C(Cpu& cpu);
void _tyFigupon_80316420(Cpu& cpu);

// The two cameras: their set-up with the texts, and the stick swing (cameras.cpp).
void _tyFigupon_803168DC(Cpu& cpu);
void _tyFigupon_80317A60(Cpu& cpu);

// The level input and the scene's music (level_input.cpp).
void _tyFigupon_80316BF8(Cpu& cpu);
void _tyFigupon_80316C24(Cpu& cpu);

// The scene's models (models.cpp).
void _tyFigupon_8031753C(Cpu& cpu);

// The scene's entry, frame and exit (scene.cpp).
void tyFigupon_Scene_OnEnter(Cpu& cpu);
void _tyFigupon_803181BC(Cpu& cpu);
void tyFigupon_Scene_OnFrame(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
