#pragma once
// What the race-track ports read at every use: the stage parameter block
// through the unit's global, and the stage scale from its accessor.
#include "game/shared/guest_calls.h"
#include "game/port.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The block's address, reloaded from yakumono_param (r13-relative).
inline u32 param_block(Cpu& cpu) { return word(cpu, sda_address(cpu, at::yakumono_param)); }
inline f64 yakumono_f32(Cpu& cpu, u32 offset) { return f32_at(cpu, param_block(cpu) + offset); }
inline i32 yakumono_s32(Cpu& cpu, u32 offset) { return i32(word(cpu, param_block(cpu) + offset)); }

// Ground_801C0498 from Caller's K-th site: the stage scale in f1.
template <u32 Caller, u32 K = rt::kSoleSite>
inline f64 scale_from(Cpu& cpu) {
  call_from<Caller, at::Ground_801C0498, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
