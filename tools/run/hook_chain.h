#pragma once
// Tool hooks that share a guest address with hooks installed before them.
#include <functional>

#include "rt/cpu.h"

namespace korv::run {

// Hooks `hook` at addr behind the hook already there: the earlier hook runs
// first, then `hook`. A gate at addr stays and skips both.
void chain_hook(rt::Cpu& cpu, u32 addr, std::function<void(rt::Cpu&)> hook);

}  // namespace korv::run
