#pragma once
// The port the material and texture units both register: the next-texture
// word (+0x08) of a texture, which is also a material's first texture, 0 for
// a null r3 (TUL_TObjGetNext and TUL_MObjGetTObj have the same guest code).
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

void TUL_TObjGetNext(rt::Cpu& cpu);

}  // namespace korv::game
