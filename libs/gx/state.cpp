/*
 * Builds the all-zero state; its hashes read the register arrays, which must stay declared before
 * them.
 */
#include "gx/state.h"

#include "gx/hash.h"

namespace korv::gx {

GxState::GxState()
    : tmem(kTmemSize, 0), bp_hash(full_bp_hash(bp)), cp_hash(full_cp_hash(cp)), xf_hash(full_xf_hash(xf)) {}

GxState new_gx_state() { return GxState(); }

}  // namespace korv::gx
