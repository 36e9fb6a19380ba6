#pragma once
// Guest functions whose calls the tests' lockstep does not compare yet (the
// callees, the return addresses they are handed, CR and FPSCR at return):
// the order of their call sites, or their tests' guest code, is still to be
// settled. The rest of their checks is compared as for any function.
#include <string_view>

namespace korv::game::testing {

bool calls_unsettled(std::string_view function);

}  // namespace korv::game::testing
