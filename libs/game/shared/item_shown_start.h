#pragma once
// The first steps of a fighter's item entering its one state: off the
// floor, the item core's flag bit 0x1000 cleared, the model shown, then
// state 0 with option bits 2.
#include "game/guest_data.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_owner_words.h"

namespace korv::game::item_kind {

namespace shown_start_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272940 = 0x80272940;
}  // namespace shown_start_calls

inline void start_shown(rt::Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, shown_start_calls::it_8026B3A8>(cpu, {gobj});
  clear_flag_word_bit_1000(cpu, ip);
  call_from<kBody, shown_start_calls::it_80272940>(cpu, {gobj});
  call_from<kBody, shown_start_calls::Item_80268E5C>(cpu, {gobj, 0, 2});
}

}  // namespace korv::game::item_kind
