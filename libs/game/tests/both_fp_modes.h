#pragma once
// Tables of lockstep cases run in both floating-point modes: every case
// first in the console's mode, then in the host's, each traced by its `what`.
#include <gtest/gtest.h>

#include "ppc/fp.h"

namespace korv::game::both_fp_modes {

template <typename Cases, typename Body>
void for_cases_in_both_fp_modes(const Cases& cases, Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
      body(c);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace korv::game::both_fp_modes
