#pragma once
// The stop of a block-dispatched port at an address that is none of its
// blocks, for ports shared by several guest functions: the message names
// the function that runs, by its own text where the caller gives one, else
// by the built-in symbol table.
#include "base/ints.h"

namespace korv::game {

[[noreturn]] void no_block_in(u32 function, u32 pc);
[[noreturn]] void stop_at_unknown_block(const char* name, u32 function, u32 pc);

}  // namespace korv::game
