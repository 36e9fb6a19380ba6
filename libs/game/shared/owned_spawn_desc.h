#pragma once
// The spawn descriptor as the kinds that a fighter's move or held item makes
// fill it in their own frames: the kind and the start point (its z zeroed in
// the copy), the owner's environment-box centre, then the facing, no spawn
// argument, no velocity, the owner in both words, the "spawned by the game"
// mark and the hit group, in the guest's order of stores.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::owned_spawn {

namespace spawn_calls {
constexpr u32 it_8026BB68 = 0x8026BB68;
}  // namespace spawn_calls

// The kind and the start point; its z zeroed in the copy unless the caller
// has zeroed it at the source.
inline void set_kind_and_start(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, bool zero_z = true) {
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::kind, kind);
  copy_words(cpu, desc + d::pos, start, 12);
  if (zero_z) store_f32(cpu, desc + d::pos + 8, 0.0);
}

// The owner's environment-box centre into the second position.
inline void set_owner_box_centre(rt::Cpu& cpu, u32 desc, u32 owner) {
  call_from<kBody, spawn_calls::it_8026BB68>(cpu, {owner, desc + item_spawn_desc::x14});
}

inline void set_head(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, u32 owner) {
  set_kind_and_start(cpu, desc, kind, start);
  set_owner_box_centre(cpu, desc, owner);
}

inline void set_tail(rt::Cpu& cpu, u32 desc, f64 facing, u32 owner, u32 hit_group) {
  namespace d = item_spawn_desc;
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + off, 0.0);
  set_word(cpu, desc + d::owner, owner);
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, hit_group);
}

}  // namespace korv::game::owned_spawn
