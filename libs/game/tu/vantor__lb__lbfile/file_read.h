#pragma once
// The asynchronous read of a whole file as the unit's port and the playback
// variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_lb_lbfile {

// The step after the file's full name is found (in r3): true when the read
// is to be queued, false when the function is to leave at once.
using FullNameSite = bool (*)(rt::Cpu& cpu);

// lbFile_80016580 with the site after its full name.
void queue_file_read(rt::Cpu& cpu, FullNameSite full_name);

}  // namespace korv::game::tu::u_vantor_lb_lbfile
