#pragma once
// What every guest unit includes: the Cpu and its registers, the inline
// big-endian accessors, frames, guest calls, registration, the shared
// stand-ins, the guest's floating-point and integer operations and the
// block-dispatch scaffold. Kept light on purpose (a million lines of units
// include it); calls with stack arguments (rt/call_indirect.h,
// rt/call_adapters.h), setjmp (rt/jump.h) and the byte-wise helpers
// (rt/bytes.h) are included by the units that use them.
#include "game/block.h"
#include "game/call_site.h"
#include "game/guest_data.h"
#include "game/registration.h"
#include "ppc/fp.h"
#include "ppc/int_ops.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "rt/stand_ins.h"

namespace korv::game {

using rt::Cpu;

}  // namespace korv::game
