#pragma once
// A fighter kind's special-attribute block: the kind data's template copied
// into the fighter's own buffer by the load hooks (and the loaders that
// clone kinds call), and again over the block in use when the attributes
// are rebuilt. Copied word by word, so every bit pattern arrives as it is.
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/word_copy.h"

namespace korv::game {

// The template: word +0x4 of the fighter's kind data.
inline u32 special_attrs_template(rt::Cpu& cpu, u32 fp) {
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + fighter_kind_data::special_attributes);
}

// The buffer (+0x2D8, read before the copy) takes the template and becomes
// the block in use (+0x2D4); its address back.
inline u32 load_special_attrs(rt::Cpu& cpu, u32 fp, u32 from, u32 size) {
  const u32 buffer = rt::read32(cpu, fp + fighter::dat_attrs);
  copy_words(cpu, buffer, from, size);
  rt::write32(cpu, fp + fighter::special_attrs, buffer);
  return buffer;
}

// The template over the block in use, whose pointer stays; its address back.
inline u32 reload_special_attrs(rt::Cpu& cpu, u32 fp, u32 size) {
  const u32 block = rt::read32(cpu, fp + fighter::special_attrs);
  copy_words(cpu, block, special_attrs_template(cpu, fp), size);
  return block;
}

// A parent kind's loader for a clone kind of the same layout, as a whole
// port: r3 = the Fighter record (not its GObj); the clone's own template.
template <u32 Size>
void load_special_attrs_for_clone(rt::Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  load_special_attrs(cpu, fp, special_attrs_template(cpu, fp), Size);
}

}  // namespace korv::game
