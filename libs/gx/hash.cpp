/*
 * Rebuilds the BP, CP and XF state hashes as the XOR of one mixed term per register, the form that
 * lets a store swap a single term, and folds event hashes in order.
 */
#include "gx/hash.h"

namespace korv::gx {

u64 full_bp_hash(const BpRegisters& bp) {
  u64 h = 0;
  for (u32 r = 0; r < bp.size(); ++r)
    if (bp_enters_hash(r)) h ^= state_hash_term(kTagBp, r, bp[r]);
  return h;
}

u64 full_cp_hash(const CpRegisters& cp) {
  u64 h = 0;
  for (u32 r = 0; r < cp.size(); ++r) h ^= state_hash_term(kTagCp, r, cp[r]);
  return h;
}

u64 full_xf_hash(const XfWords& xf) {
  u64 h = 0;
  for (u32 a = 0; a < xf.size(); ++a) h ^= state_hash_term(kTagXf, a, xf[a]);
  return h;
}

u64 hash_fifo_event(const std::array<u64, 6>& hashes) {
  Fnv1a fnv;
  for (u64 h : hashes) fnv.dword(h);
  return fnv.value;
}

}  // namespace korv::gx
