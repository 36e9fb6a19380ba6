#pragma once
// The spawn descriptor of an item that a fighter's move makes in its hand
// (a prop, a yo-yo, a rope): the kind, the start point as both positions,
// then the common tail with the owner in both words.
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game {

inline void fill_held_item_spawn_desc(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, f64 facing, f64 zero, u32 owner,
                                      bool spawner_mark = true) {
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::kind, kind);
  copy_words(cpu, desc + d::pos, start, 12);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, zero, owner, 0, spawner_mark);
}

}  // namespace korv::game
