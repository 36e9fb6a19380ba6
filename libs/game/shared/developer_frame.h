#pragma once
// db_RunEveryFrame, the developer tools' per-frame work, as its port and its
// playback variant run it: they differ only in the developer level its load
// of DbLevel gives (the playback code reads 0 while the replay fast-forwards).
#include "game/port.h"

namespace korv::game {

// r0 after the load of the developer level.
using DeveloperLevelSite = u32 (*)(rt::Cpu&);

void developer_frame(rt::Cpu& cpu, DeveloperLevelSite level);

}  // namespace korv::game
