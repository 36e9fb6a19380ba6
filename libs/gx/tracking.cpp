#include "gx/tracking.h"

#include <algorithm>

namespace korv::gx {

void mark_all_dirty(GxState& state) {
  state.tracking = true;
  auto c = state.changes.borrow_mut();
  for (u32 r = 0; r < 256; ++r) {
    detail::list_once(c->bp, c->bp_set, r);
    detail::list_once(c->cp, c->cp_set, r);
  }
  // The XF set starts over, so words listed before are listed again.
  std::fill(c->xf_set.begin(), c->xf_set.end(), 0);
  for (u32 a = 0; a < kXfWords; ++a) detail::list_once(c->xf, c->xf_set, a);
  c->tev_colors_changed = true;
  c->tmem.push_back({0, kTmemSize});
}

}  // namespace korv::gx
