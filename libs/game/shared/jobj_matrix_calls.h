#pragma once
// The two calls that come with the inline dirty test wherever a joint's
// matrix is used or its transform changed: the rebuild of a joint that
// counts as dirty, and the dirty marking of one that does not yet (unless it
// keeps its matrix on transform changes). Caller and K name the guest call
// site as for call_from.
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game {

namespace jobj_calls {
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
}  // namespace jobj_calls

template <u32 Caller, u32 K = 0>
inline void jobj_setup_matrix_if_dirty(rt::Cpu& cpu, u32 jobj) {
  if (jobj != 0 && jobj_mtx_dirty_flag(cpu, jobj))
    call_from<Caller, jobj_calls::TUL_JObjSetupMatrixSub, K>(cpu, {jobj});
}

// Whether the dirty marking of the joint makes its call.
inline bool jobj_marking_calls(rt::Cpu& cpu, u32 jobj) {
  return jobj != 0 && !(rt::read32(cpu, jobj + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) &&
         !jobj_mtx_dirty_flag(cpu, jobj);
}

template <u32 Caller, u32 K = 0>
inline void jobj_mark_mtx_dirty_if_clean(rt::Cpu& cpu, u32 jobj) {
  if (jobj_marking_calls(cpu, jobj)) call_from<Caller, jobj_calls::TUL_JObjSetMtxDirtySub, K>(cpu, {jobj});
}

}  // namespace korv::game
