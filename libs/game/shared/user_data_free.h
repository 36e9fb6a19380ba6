#pragma once
// The user-data remove function that several units carry as identical
// copies: in an 8-byte frame it frees the record in r3 with TUL_Free. One
// host function serves every copy.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

void free_user_data(rt::Cpu& cpu);

}  // namespace korv::game
