#pragma once
// The ports of the tremlow route, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gr__grtremlowroute/addresses.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

// The unit's copy of the joint header's assert texts.
inline constexpr JointHeaderTexts kJointTexts{at::lbl_804D4850, at::lbl_804D4858, at::lbl_803E6250};

inline u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }

// The stage callbacks, the map-object creation, the stage-file look-up, the
// camera clamp and the above-joint test (stage.cpp).
void grTremlowRoute_8020B864(Cpu& cpu);
void grTremlowRoute_8020B89C(Cpu& cpu);
void grTremlowRoute_8020B920(Cpu& cpu);
void grTremlowRoute_8020B95C(Cpu& cpu);
void grTremlowRoute_8020B9D4(Cpu& cpu);
void grTremlowRoute_8020DE48(Cpu& cpu);
void grTremlowRoute_8020DED4(Cpu& cpu);
void grTremlowRoute_8020DF80(Cpu& cpu);

// The scenery models and the route controller (controller.cpp).
void grTremlowRoute_8020BB10(Cpu& cpu);
void grTremlowRoute_8020BB68(Cpu& cpu);
void grTremlowRoute_8020BC34(Cpu& cpu);
void grTremlowRoute_8020BC68(Cpu& cpu);
void grTremlowRoute_8020BF38(Cpu& cpu);

// The car traffic's set-up, free-slot pick and spawner (traffic.cpp).
void grTremlowRoute_8020C140(Cpu& cpu);
void grTremlowRoute_8020C1DC(Cpu& cpu);
void grTremlowRoute_8020C210(Cpu& cpu);
void grTremlowRoute_8020C238(Cpu& cpu);
void grTremlowRoute_8020C530(Cpu& cpu);
void grTremlowRoute_8020C85C(Cpu& cpu);
void fn_8020DEAC(Cpu& cpu);

// The car mover (car_mover.cpp).
void grTremlowRoute_8020CD20(Cpu& cpu);

// The car routines (car_routines.cpp).
void grTremlowRoute_8020DA9C(Cpu& cpu);
void grTremlowRoute_8020DAB4(Cpu& cpu);
void grTremlowRoute_8020DD64(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
