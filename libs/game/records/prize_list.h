#pragma once
// PrizeListEntry, one line of the prize screen's list of what was newly
// earned; the first entry is the screen's enter data, the others come from
// the engine heap.
#include "base/ints.h"

namespace korv::game::prize_list {

constexpr u32 kFirstEntry = 0x804A1F48;  // `if_Scene_Prize_EnterData`
constexpr u32 kSize = 12;

constexpr u32 kind = 0x00;    // u16, prize kind, 62 for a trophy
constexpr u32 trophy = 0x02;  // u16
constexpr u32 value = 0x04;   // u32, the prize's value or the trophy's time stamp
constexpr u32 next = 0x08;    // u32, 0 ends the list

constexpr u32 kTrophyKind = 62;

}  // namespace korv::game::prize_list
