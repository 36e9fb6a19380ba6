#pragma once
// The ports of the rurovi route, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gr__grruroviroute/addresses.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

// The unit's copy of the joint header's assert texts (it sets no rotation).
inline constexpr JointHeaderTexts kJointTexts{at::lbl_804D47F8, at::lbl_804D4800, 0};


// The stage callbacks, the map-object creation, the scaled effect and the
// camera's value (stage.cpp).
void grRuroviRoute_80207420(Cpu& cpu);
void grRuroviRoute_80207490(Cpu& cpu);
void grRuroviRoute_802074D8(Cpu& cpu);
void grRuroviRoute_8020754C(Cpu& cpu);
void grRuroviRoute_802087B0(Cpu& cpu);

// The follower object and the scenery object (followers.cpp).
void grRuroviRoute_80207634(Cpu& cpu);
void grRuroviRoute_802078F0(Cpu& cpu);
void grRuroviRoute_80207A98(Cpu& cpu);

// The route controller's set-up and its splash device (controller_setup.cpp).
void grRuroviRoute_80207B30(Cpu& cpu);
void grRuroviRoute_80207B5C(Cpu& cpu);
void grRuroviRoute_80208660(Cpu& cpu);

// The route controller's per-frame process (controller_frame.cpp).
void grRuroviRoute_80207C88(Cpu& cpu);

// The block items and the barrier (blocks.cpp).
void grRuroviRoute_8020836C(Cpu& cpu);
void grRuroviRoute_802084B4(Cpu& cpu);
void grRuroviRoute_80208564(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
