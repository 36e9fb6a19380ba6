/*
 * Wraps the hook found at the address and the new one into a single hook, so repeated calls nest
 * and run in installation order.
 */
#include "run/hook_chain.h"

#include <utility>

#include "rt/hooks.h"

namespace korv::run {

void chain_hook(rt::Cpu& cpu, u32 addr, std::function<void(rt::Cpu&)> hook) {
  rt::add_hook(cpu, addr, rt::make_hook([earlier = rt::hooks_at(cpu, addr).hook, hook = std::move(hook)](rt::Cpu& c) {
                 if (earlier) (*earlier)(c);
                 hook(c);
               }));
}

}  // namespace korv::run
