#pragma once
// The material set-ups' call of TUL_SetMaterialColor: the ambient, diffuse
// and specular colours (three words at `colours`) passed by value, each in a
// 16-aligned stack slot below the last, with the alpha in f1.
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace material_colour_calls {
constexpr u32 TUL_SetMaterialColor = 0x80361A20;
}  // namespace material_colour_calls

inline void set_material_colours(rt::Cpu& cpu, u32 colours, f64 alpha) {
  rt::Regs& r = cpu.regs;
  const u32 saved = r.gpr[1];
  u32 args[3];
  for (u32 i = 0; i < 3; ++i) {
    const u32 sp = (r.gpr[1] - 12) & ~15u;
    rt::write32(cpu, sp, r.gpr[1]);
    r.gpr[1] = sp;
    rt::write32(cpu, sp + 8, rt::read32(cpu, colours + 4 * i));
    args[i] = sp + 8;
  }
  r.fpr[1].ps0 = alpha;
  call_args<kBody, material_colour_calls::TUL_SetMaterialColor>(cpu, args[0], args[1], args[2]);
  r.gpr[1] = saved;
}

}  // namespace korv::game
