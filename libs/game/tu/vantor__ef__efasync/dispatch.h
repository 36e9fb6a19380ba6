#pragma once
// The on-demand effect dispatcher, efAsync_Dispatch: the effect ids 1000 to
// 1143, each a case picked by the guest's jump table that creates its effect
// or particle generator and sets it up.
#include "rt/cpu.h"

namespace korv::game::tu::u_vantor_ef_efasync {

void efAsync_Dispatch(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ef_efasync
