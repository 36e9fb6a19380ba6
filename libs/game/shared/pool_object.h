#pragma once
// The allocation that the engine's record units compile for their pools and
// memory pieces: a record from TUL_ObjAlloc (of a pool) or tulAllocMemPiece
// (of a size) kept in r31, __assert when none was given (the code goes on as
// the guest's does), the record cleared with memset. `call_at(target)` makes
// each guest call with the caller's return address.
#include "game/shared/guest_calls.h"
#include "ppc/int_ops.h"

namespace korv::game {

namespace pool_calls {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 __assert = 0x80388220;
}  // namespace pool_calls

struct PoolFailure {
  u32 file, line, expression;
};

template <class CallAt>
inline void alloc_cleared(rt::Cpu& cpu, u32 allocator, u32 argument, u32 size, PoolFailure failure,
                          const CallAt& call_at) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = argument;
  call_at(allocator);
  r.gpr[31] = ppc::record(r, r.gpr[3]);
  if (r.gpr[31] == 0) {
    set_args(cpu, {failure.file, failure.line, failure.expression});
    call_at(pool_calls::__assert);
  }
  set_args(cpu, {r.gpr[31], 0, size});
  call_at(pool_calls::memset);
}

template <class CallAt>
inline void alloc_cleared_object(rt::Cpu& cpu, u32 pool, u32 size, PoolFailure failure, const CallAt& call_at) {
  alloc_cleared(cpu, pool_calls::TUL_ObjAlloc, pool, size, failure, call_at);
}

template <class CallAt>
inline void alloc_cleared_piece(rt::Cpu& cpu, u32 size, PoolFailure failure, const CallAt& call_at) {
  alloc_cleared(cpu, pool_calls::tulAllocMemPiece, size, size, failure, call_at);
}

// The call_at of a block-dispatched caller whose guest code calls the
// allocator, __assert and memset once each.
template <u32 Caller, u32 Allocator>
inline void call_from_allocation(rt::Cpu& cpu, u32 target) {
  if (target == Allocator)
    call_guest_at_bl<Caller, Allocator>(cpu);
  else if (target == pool_calls::__assert)
    call_guest_at_bl<Caller, pool_calls::__assert>(cpu);
  else
    call_guest_at_bl<Caller, pool_calls::memset>(cpu);
}

}  // namespace korv::game
