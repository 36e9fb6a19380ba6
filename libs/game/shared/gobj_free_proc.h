#pragma once
// The proc that several menu units carry as identical copies: in an 8-byte
// frame it frees the GObj in r3 with TUL_GObjFree, a page's last step one
// frame after its texts went. One host function serves every copy.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

void free_proc_gobj(rt::Cpu& cpu);

}  // namespace korv::game
