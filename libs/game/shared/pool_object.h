#pragma once
// The allocation that the engine's record units compile for their pools:
// an object from TUL_ObjAlloc kept in r31, __assert when the pool gave none
// (the code goes on as the guest's does), the object cleared with memset.
// `call_at(target)` makes each guest call with the caller's return address.
#include "game/shared/guest_calls.h"
#include "ppc/int_ops.h"

namespace korv::game {

namespace pool_calls {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 __assert = 0x80388220;
}  // namespace pool_calls

struct PoolFailure {
  u32 file, line, expression;
};

template <class CallAt>
inline void alloc_cleared_object(rt::Cpu& cpu, u32 pool, u32 size, PoolFailure failure, const CallAt& call_at) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = pool;
  call_at(pool_calls::TUL_ObjAlloc);
  r.gpr[31] = ppc::record(r, r.gpr[3]);
  if (r.gpr[31] == 0) {
    set_args(cpu, {failure.file, failure.line, failure.expression});
    call_at(pool_calls::__assert);
  }
  set_args(cpu, {r.gpr[31], 0, size});
  call_at(pool_calls::memset);
}

}  // namespace korv::game
