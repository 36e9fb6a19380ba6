#pragma once
// The electric projectile's launch as the kinds that throw it make it: the
// start point in front of the fighter (the forward offset turned by the
// facing, both offsets scaled by the model scale, added to the position)
// built in a vector of the caller's frame, then the item spawned there,
// flying the way the fighter faces. Inside the caller's frame.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game::thunder_jolt {

inline constexpr u32 itZorvikThunderJolt_Spawn = 0x802B338C;

// The start point at `start` (x, y, z), then itZorvikThunderJolt_Spawn
// (gobj, start, item kind, f1 facing), the K-th of Self's (code with one
// shot per kind numbers them); its result is not used.
template <u32 Self, u32 K = rt::kSoleSite>
void spawn(rt::Cpu& cpu, u32 gobj, u32 fp, u32 start, f64 forward, f64 up, u32 item_kind, f64 z) {
  const f64 scale = f32_at(cpu, fp + fighter::scale);
  store_f32(cpu, start,
            ppc::fmadds(scale, ppc::fmuls(forward, f32_at(cpu, fp + fighter::facing_dir)),
                        f32_at(cpu, fp + fighter::cur_pos)));
  store_f32(cpu, start + 4, ppc::fmadds(up, f32_at(cpu, fp + fighter::scale), f32_at(cpu, fp + fighter::cur_pos + 4)));
  store_f32(cpu, start + 8, z);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
  call_from<Self, itZorvikThunderJolt_Spawn, K>(cpu, {gobj, start, item_kind});
}

}  // namespace korv::game::thunder_jolt
