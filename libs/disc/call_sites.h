#pragma once
// Where the main executable calls a guest function.
#include <vector>

#include "disc/dol.h"

namespace korv::disc {

// Guest addresses of the `bl` instructions (relative branch with link) in
// the text sections of `dol` whose target is `target`, in section order and
// ascending within a section.
std::vector<u32> find_call_sites(const Dol& dol, u32 target);

}  // namespace korv::disc
