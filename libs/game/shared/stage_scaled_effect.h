#pragma once
// A stage effect at a position, scaled (24-byte frame; r3 = the position
// vector, f1 = the scale): the particle generator of bank 30000, id 30 at the
// position; when there is one, the three components of its scale vector each
// multiplied by the scale. Registered under the address of each stage unit's
// copy.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_scaled_effect_calls {
constexpr u32 grLib_801C96F8 = 0x801C96F8;
}  // namespace stage_scaled_effect_calls

inline void scaled_stage_effect(rt::Cpu& cpu) {
  constexpr u32 kBank = 30000, kId = 30;
  constexpr u32 kGeneratorTransform = 0x54, kScale = 0x24;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 generator = call_from<kBody, stage_scaled_effect_calls::grLib_801C96F8>(cpu, {kBank, kId, cpu.regs.gpr[3]});
  if (generator == 0) return;
  const u32 vector = rt::read32(cpu, generator + kGeneratorTransform) + kScale;
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, vector + 4 * k, ppc::fmuls(f32_at(cpu, vector + 4 * k), scale));
}

}  // namespace korv::game
