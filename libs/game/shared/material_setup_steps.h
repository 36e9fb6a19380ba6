#pragma once
// Steps every material set-up method takes before a draw: the material's
// three colours handed to the render state by value (each in a stack slot of
// its own), and the shadow and toon textures lent to the working texture
// list for the draw and the shadows taken back after it.
#include "game/guest_data.h"
#include "game/records/tul_mobj.h"
#include "game/records/tul_tobj.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace material_setup {
constexpr u32 TUL_SetMaterialColor = 0x80361A20;
constexpr u32 tobj_toon = 0x804D7620;
constexpr u32 tobj_shadows = 0x804D7624;
}  // namespace material_setup

// The colour record's three colours copied to `copies` byte by byte, then
// passed by value with the record's alpha.
template <u32 Caller>
inline void set_material_colours(rt::Cpu& cpu, u32 m, u32 copies) {
  constexpr u32 kColours[] = {tul_material::ambient, tul_material::diffuse, tul_material::specular};
  for (u32 i = 0; i < 3; ++i) {
    const u32 src = rt::read32(cpu, m + tul_mobj::material) + kColours[i];
    u8 bytes[4];
    for (u32 k = 0; k < 4; ++k) bytes[k] = rt::read8(cpu, src + k);
    for (u32 k = 0; k < 4; ++k) rt::write8(cpu, copies + 4 * i + k, bytes[k]);
  }
  const f64 alpha = f32_at(cpu, rt::read32(cpu, m + tul_mobj::material) + tul_material::alpha);
  rt::Frame ambient = rt::frame_alloca(cpu, 4);
  rt::write32(cpu, ambient.locals(), rt::read32(cpu, copies));
  rt::Frame diffuse = rt::frame_alloca(cpu, 4);
  rt::write32(cpu, diffuse.locals(), rt::read32(cpu, copies + 4));
  rt::Frame specular = rt::frame_alloca(cpu, 4);
  rt::write32(cpu, specular.locals(), rt::read32(cpu, copies + 8));
  cpu.regs.fpr[1] = {alpha, alpha};
  call_from<Caller, material_setup::TUL_SetMaterialColor>(cpu, {ambient.locals(), diffuse.locals(), specular.locals()});
}

// The shadow textures hung behind the working list's last texture; gives
// the link word to clear afterwards, 0 when none were lent.
inline u32 borrow_shadows(rt::Cpu& cpu, u32 working, u32 rm) {
  const u32 shadows = rt::read32(cpu, material_setup::tobj_shadows);
  if (!(rm & tul_mobj::kShadow) || shadows == 0) return 0;
  u32 tail = working;
  while (rt::read32(cpu, tail) != 0) tail = rt::read32(cpu, tail) + tul_tobj::next;
  rt::write32(cpu, tail, rt::read32(cpu, material_setup::tobj_shadows));
  return tail;
}

// The toon texture, once it has an image, put in front of the working list.
inline void borrow_toon(rt::Cpu& cpu, u32 working, u32 rm) {
  const u32 toon = rt::read32(cpu, material_setup::tobj_toon);
  if (!(rm & tul_mobj::kToon) || toon == 0 || rt::read32(cpu, toon + tul_tobj::image) == 0) return;
  rt::write32(cpu, toon + tul_tobj::next, rt::read32(cpu, working));
  rt::write32(cpu, working, rt::read32(cpu, material_setup::tobj_toon));
}

// The shadow list is cut off again; the toon texture keeps its next word.
inline void give_back(rt::Cpu& cpu, u32 tail) {
  if (tail != 0) rt::write32(cpu, tail, 0);
}

}  // namespace korv::game
