// The pool limiter of the developer tools: at the highest debug level the
// effect pool, and apart from it the particle pools, can be frozen at the
// most objects they have held so far.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_db_dballoc {
namespace {

namespace at {
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_SetupObjAllocLimiter = 0x80229220;
constexpr u32 fn_UpdateObjAllocLimiter = 0x80229240;
constexpr u32 efLib_AllocData = 0x80458EB0;
constexpr u32 tul_804D0F60 = 0x804D0F60;
constexpr u32 tul_804D0F90 = 0x804D0F90;
constexpr u32 TUL_PSAppSrt_804D10B0 = 0x804D10B0;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 db_804D6BA0 = 0x804D6BA0;
}  // namespace at

// TUL_ObjAllocData, a pool's header
namespace pool {
constexpr FlagBit limited = {0x00, 0x80};  // the count limit is enforced
constexpr u32 peak = 0x10;
constexpr u32 limit = 0x14;
}  // namespace pool

// db_804D6BA0
constexpr FlagBit kEffectLimit = {0, 0x80};    // the effect pool is limited
constexpr FlagBit kParticleLimit = {0, 0x40};  // the particle pools are limited
constexpr i32 kLimiterLevel = 4;
constexpr u32 kA = 0x0100, kB = 0x0200, kUp = 0x0008;

void limit_at_peak(Cpu& cpu, u32 header) { rt::write32(cpu, header + pool::limit, rt::read32(cpu, header + pool::peak)); }

void fn_SetupObjAllocLimiter(Cpu& cpu) {
  set_flag(cpu, at::db_804D6BA0, kEffectLimit, false);
  set_flag(cpu, at::db_804D6BA0, kParticleLimit, false);
}

// Held `hold` and newly pressed D-pad up on the port, from the K-th pair of reads.
template <u32 K>
bool combination(Cpu& cpu, u32 port, u32 hold) {
  return (call_args<kBody, at::db_ButtonsDown, K>(cpu, port) & hold) != 0 &&
         (call_args<kBody, at::db_ButtonsPressed, K>(cpu, port) & kUp) != 0;
}

void fn_UpdateObjAllocLimiter(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (i32(rt::read32(cpu, at::DbLevel)) != kLimiterLevel) return;
  if (combination<0>(cpu, port, kB)) {
    const bool on = !flag(cpu, at::db_804D6BA0, kEffectLimit);
    if (on) limit_at_peak(cpu, at::efLib_AllocData);
    set_flag(cpu, at::efLib_AllocData, pool::limited, on);
    set_flag(cpu, at::db_804D6BA0, kEffectLimit, on);
  }
  if (combination<1>(cpu, port, kA)) {
    const bool on = !flag(cpu, at::db_804D6BA0, kParticleLimit);
    if (on) {
      for (const u32 header : {at::tul_804D0F90, at::tul_804D0F60}) {
        limit_at_peak(cpu, header);
        set_flag(cpu, header, pool::limited, true);
      }
      limit_at_peak(cpu, at::TUL_PSAppSrt_804D10B0);
    } else {
      set_flag(cpu, at::tul_804D0F90, pool::limited, false);
      set_flag(cpu, at::tul_804D0F60, pool::limited, false);
    }
    set_flag(cpu, at::TUL_PSAppSrt_804D10B0, pool::limited, on);
    set_flag(cpu, at::db_804D6BA0, kParticleLimit, on);
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_SetupObjAllocLimiter, fn_SetupObjAllocLimiter, kNone},
    {at::fn_UpdateObjAllocLimiter, fn_UpdateObjAllocLimiter, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dballoc
