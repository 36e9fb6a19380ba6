#pragma once
// The fighter kinds' special-attribute loaders: the template that the word
// at +0x4 of the fighter's kind data points to, copied word by word into
// the fighter's own buffer (which then becomes the block in use), or over
// the block already in use, word by word or as one block move. Leaves: no
// frame, no call.
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::kind_attributes {

inline u32 template_of(rt::Cpu& cpu, u32 fp) {
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + fighter_kind_data::special_attributes);
}

// The template into the buffer at +0x2D8, whose address then goes to +0x2D4.
inline void load_into_buffer(rt::Cpu& cpu, u32 fp, u32 size) {
  const u32 buffer = rt::read32(cpu, fp + fighter::dat_attrs);
  copy_words(cpu, buffer, template_of(cpu, fp), size);
  rt::write32(cpu, fp + fighter::special_attrs, buffer);
}

// The loader that a clone kind's own load hook calls with its fighter
// record (r3 = fp, not the GObj): the clone's template, the parent's size.
template <u32 Size>
void load_for_clone(rt::Cpu& cpu) {
  load_into_buffer(cpu, cpu.regs.gpr[3], Size);
}

// The attribute-rebuild hook (r3 = GObj): the block in use overwritten from
// the template; +0x2D4 itself stays.
template <u32 Size>
void reload(rt::Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, rt::read32(cpu, fp + fighter::special_attrs), template_of(cpu, fp), Size);
}

// The same rebuild as one block move that reads the whole template before
// it writes (a block in use that overlaps the template takes the template
// as it was).
template <u32 Size>
void reload_as_block(rt::Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::guest_memmove(cpu, rt::read32(cpu, fp + fighter::special_attrs), template_of(cpu, fp), Size);
}

}  // namespace korv::game::kind_attributes
