#pragma once
// Two ports of the display-object unit whose guest code the joint and
// polygon units carry too, registered at those units' addresses as well:
// the flags word at +0x14 of a record, and the release-and-destroy walk of a
// chain linked through +0x04.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

// r3 = the word at r3 + 0x14, 0 for a null r3 (also TUL_JObjGetFlags).
void TUL_DObjGetFlags(rt::Cpu& cpu);

// For each record from r3 on (next at +0x04, read first): its class's
// release slot (+0x30), then its destroy slot (+0x34) (also TUL_PObjRemoveAll).
void TUL_DObjRemoveAll(rt::Cpu& cpu);

}  // namespace korv::game
