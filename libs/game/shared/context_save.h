#pragma once
// The register save that the guest OS's exception entry points make into the
// interrupted context before they hand the exception on (r3-r5 were saved by
// the exception prologue before them).
#include "rt/cpu.h"

namespace korv::game {

// r0-r2 at +0, +4, +8; r6-r31 at +24 ... +124; GQR1-GQR7 at +424 ... +448.
void save_context_regs(rt::Cpu& cpu, u32 context);

}  // namespace korv::game
