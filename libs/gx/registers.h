#pragma once
// Stores into the BP, CP and XF registers, keeping the state hashes and the
// change lists in step with each store.
#include "gx/hash.h"
#include "gx/tracking.h"

namespace korv::gx {

inline void store_bp(GxState& state, u32 reg, u32 value) {
  u32& slot = state.bp[reg];
  if (bp_enters_hash(reg))
    state.bp_hash ^= state_hash_term(kTagBp, reg, slot) ^ state_hash_term(kTagBp, reg, value);
  slot = value;
  mark_bp(state, reg);
}

inline void store_cp(GxState& state, u32 reg, u32 value) {
  u32& slot = state.cp[reg];
  state.cp_hash ^= state_hash_term(kTagCp, reg, slot) ^ state_hash_term(kTagCp, reg, value);
  slot = value;
  mark_cp(state, reg);
}

// Words beyond the last XF register are dropped.
inline void store_xf(GxState& state, u32 address, u32 value) {
  if (address > kXfLastAddress) return;
  u32& slot = state.xf[address];
  state.xf_hash ^= state_hash_term(kTagXf, address, slot) ^ state_hash_term(kTagXf, address, value);
  slot = value;
  mark_xf(state, address);
}

}  // namespace korv::gx
