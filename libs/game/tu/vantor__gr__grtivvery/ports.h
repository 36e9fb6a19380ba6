#pragma once
// The ports of the tivvery stage, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {

// Stage set-up, the map-object creator and the point restore (setup.cpp).
void grTivvery_80213458(Cpu& cpu);
void grTivvery_Init(Cpu& cpu);
void grTivvery_80213524(Cpu& cpu);
void grTivvery_8021360C(Cpu& cpu);

// The tree and its wind (tree.cpp).
void grTivvery_802139C4(Cpu& cpu);
void fn_80213B1C(Cpu& cpu);
void grTivvery_80213C10(Cpu& cpu);

// The block system's map object and its initial layout (block_system.cpp).
void fn_80214658(Cpu& cpu);
void grTivvery_80214674(Cpu& cpu);
void grTivvery_8021479C(Cpu& cpu);
void grTivvery_80214804(Cpu& cpu);
void grTivvery_80214B58(Cpu& cpu);

// The grid's home positions and first blocks (grid.cpp).
void grTivvery_8021483C(Cpu& cpu);
void grTivvery_80214FA8(Cpu& cpu);

// The collision joins and the touch callback (joins.cpp).
void grTivvery_802150C4(Cpu& cpu);
void grTivvery_80216C20(Cpu& cpu);
void fn_80216DE4(Cpu& cpu);

// A block's placement (placement.cpp).
void grTivvery_80215358(Cpu& cpu);

// Breaking a block (breaking.cpp).
void grTivvery_802159B8(Cpu& cpu);
void fn_80215B84(Cpu& cpu);

// The block driver and the column compaction (driver.cpp).
void grTivvery_80215D54(Cpu& cpu);
void grTivvery_802166C4(Cpu& cpu);

// A block's frame (block_step.cpp).
void grTivvery_80215ED8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
