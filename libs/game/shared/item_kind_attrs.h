#pragma once
// An item kind's attribute block: the second word of the kind's record in
// the item data file, which every kind reads its tuning from.
#include "game/guest_data.h"
#include "game/records/item.h"

namespace korv::game::item {

inline u32 kind_attrs(rt::Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + item_data) + 4); }

}  // namespace korv::game::item
