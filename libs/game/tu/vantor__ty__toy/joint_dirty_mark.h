#pragma once
// The flag bits of a TUL_JObj (its word at +20) that decide whether a store
// into one of its fields is followed by TUL_JObjSetMtxDirtySub: none when
// the joint is exempt, none when it already counts as dirty (the marked bit
// set and the cleared bit clear).
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ty_toy {

inline constexpr u32 kNoMarking = 0x02000000;
inline constexpr u32 kDirtyCleared = 0x00800000;
inline constexpr u32 kDirtyMarked = 0x00000040;

}  // namespace korv::game::tu::u_vantor_ty_toy
