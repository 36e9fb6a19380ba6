#pragma once
// The owner words of a fighter's own item, as the fighter's code asks for
// and lets go of them: one host routine for each shape that several kinds'
// guest code shares.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/item_word_result.h"

namespace korv::game::item_kind {

inline constexpr u32 kFlagWordBit1000Byte = 0xDCA;  // the flag word's byte that holds 0x1000
inline constexpr u8 kFlagWordBit1000Mask = 0x10;

// The flag word's bit 0x1000 cleared (the other bits kept).
inline void clear_flag_word_bit_1000(rt::Cpu& cpu, u32 ip) {
  write_byte_bits(cpu, ip + kFlagWordBit1000Byte, kFlagWordBit1000Mask, 0);
}

// r3 = the item's owner.
inline constexpr rt::HostFn owner_of = item_word_result<item::owner>;

// Let go by the fighter that made or cast it: no owner, no fighter word of the
// kind's own (at FighterWord of the Item), and the item core's flag bit
// 0x1000 cleared. Nothing for a GObj of 0 or one without an Item.
template <u32 FighterWord>
void let_go_of_owner(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  set_word(cpu, ip + item::owner, 0);
  set_word(cpu, ip + FighterWord, 0);
  clear_flag_word_bit_1000(cpu, ip);
}

}  // namespace korv::game::item_kind
