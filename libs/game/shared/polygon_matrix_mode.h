#pragma once
// What the polygon matrix set-ups of the engine and of the fighter parts
// share: the count of matrices loaded into the transform unit, and the
// matrix mode of the joint being drawn (bit 0: a normal matrix is wanted;
// 3, 5 or 7: a texture matrix as well).
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace polygon_matrix {
constexpr u32 _TUL_TObjGetCurrentByType = 0x8035EE68;
constexpr u32 matrix_loads = 0x80407224;  // word +0x0C of TUL_PerfCurrentStat
constexpr u32 kSkipMaterial = 0x04000000;  // render mode: no normal or texture matrices
}  // namespace polygon_matrix

inline void perf_stat_inc_12(rt::Cpu& cpu) {
  rt::write32(cpu, polygon_matrix::matrix_loads, rt::read32(cpu, polygon_matrix::matrix_loads) + 1);
}

// The two texture queries are the K-th and K+1-th calls of
// _TUL_TObjGetCurrentByType in Caller's guest code; both are always made.
template <u32 Caller, u32 K = 0>
inline u32 jobj_mtx_mode(rt::Cpu& cpu, u32 jobj, u32 rendermode) {
  if (rendermode & polygon_matrix::kSkipMaterial) return 0;
  const u32 lit = (rt::read32(cpu, jobj + tul_jobj::flags) & tul_jobj::JObjFlagLit) ? 1 : 0;
  const u32 t1 = call_from<Caller, polygon_matrix::_TUL_TObjGetCurrentByType, K>(cpu, {0, 1});
  const u32 t2 = call_from<Caller, polygon_matrix::_TUL_TObjGetCurrentByType, K + 1>(cpu, {0, 2});
  if (t2 != 0) return t1 != 0 ? 7 : 5;
  return t1 != 0 ? 3 : lit;
}

}  // namespace korv::game
