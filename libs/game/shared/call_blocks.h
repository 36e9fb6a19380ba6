#pragma once
// Block-dispatched ports whose blocks are known only from the guest code:
// a block begins after each call, at the return address of the K-th bl to
// the callee in the function (the last one where the code holds fewer),
// found in the guest code on first use. The port loops over the guest
// address of its current block, entered at the function's own address; an
// address that is none of its blocks stops the run (no_block).
#include <initializer_list>

#include "game/shared/guest_calls.h"

namespace korv::game::call_blocks {

// The guest address of the block after Self's K-th call of Target (a place
// in the code, not a call: it names the block the call returns to).
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
inline u32 after(rt::Cpu& cpu) {
  static CallSite block;
  if (block.cpu_serial == cpu.serial) [[likely]]
    return block.return_address;
  return find_call_site(cpu, block, Self, Target, block_site(K), true);
}

// The call that ends a block: Target (args) from its site, then the address
// of the block that follows it.
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
inline u32 call_then(rt::Cpu& cpu, std::initializer_list<u32> args) {
  call_from<Self, Target, K>(cpu, args);
  return after<Self, Target, K>(cpu);
}

}  // namespace korv::game::call_blocks
