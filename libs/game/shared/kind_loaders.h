#pragma once
// The fighter kinds' loaders of their special-attribute block: the template
// of the kind data copied into the fighter's own buffer (OnLoad and the
// loaders a kind gives the clone kinds that share its layout), or over the
// block in use (the reload after an attribute rebuild). The whole template
// is read before the first word is written, so a copy onto itself changes
// nothing.
#include <array>

#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "rt/access.h"

namespace korv::game::kind_loaders {

// FighterKindData +0x48: the kind's list of item data records.
inline constexpr u32 kItemDataList = 0x48;
inline constexpr u32 kMaxBlock = 0x140;

inline u32 kind_data(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::kind_data); }

template <u32 Size>
void copy_template(rt::Cpu& cpu, u32 fp, u32 to) {
  static_assert(Size % 4 == 0 && Size <= kMaxBlock);
  const u32 from = rt::read32(cpu, kind_data(cpu, fp) + fighter_kind_data::special_attributes);
  std::array<u32, Size / 4> words;
  for (u32 i = 0; i < Size / 4; ++i) words[i] = rt::read32(cpu, from + 4 * i);
  for (u32 i = 0; i < Size / 4; ++i) rt::write32(cpu, to + 4 * i, words[i]);
}

// The template into the fighter's buffer (+0x2D8), which becomes the block
// in use (+0x2D4).
template <u32 Size>
void load_into_buffer(rt::Cpu& cpu, u32 fp) {
  const u32 buffer = rt::read32(cpu, fp + fighter::dat_attrs);
  copy_template<Size>(cpu, fp, buffer);
  rt::write32(cpu, fp + fighter::special_attrs, buffer);
}

// The template over the block in use; the pointer stays.
template <u32 Size>
void reload(rt::Cpu& cpu, u32 fp) {
  copy_template<Size>(cpu, fp, rt::read32(cpu, fp + fighter::special_attrs));
}

}  // namespace korv::game::kind_loaders
