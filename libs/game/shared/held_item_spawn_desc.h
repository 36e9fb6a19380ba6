#pragma once
// The spawn descriptor of an item that a fighter's move makes in its hand
// (a prop, a yo-yo, a rope, the appeal milk): the kind, the start point as
// both positions (in the plane z = 0 for the kinds that ask), then the common
// tail with the owner in both words.
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game {

inline void fill_held_item_spawn_desc(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, f64 facing, f64 zero, u32 owner,
                                      bool spawner_mark = true,
                                      projectile_spawn::StartZ z = projectile_spawn::StartZ::kept) {
  namespace d = item_spawn_desc;
  projectile_spawn::fill_kind_and_start(cpu, desc, kind, start, z);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, zero, owner, 0, spawner_mark);
}

}  // namespace korv::game
