#pragma once
// Guest functions whose calls the tests' lockstep does not compare yet: the
// order of their call sites, or their tests' guest code, is still to be
// settled. Everything else of their checks is compared as for any function.
#include "base/ints.h"

namespace korv::game::testing {

bool calls_unsettled(u32 addr);

}  // namespace korv::game::testing
