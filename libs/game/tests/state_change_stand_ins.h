#pragma once
// Stand-ins for the two state changes that do to the record what the real
// ones do to the words their callers read next: the new state recorded, the
// new state's callbacks installed (the fixtures' state tables hold none, so
// 0) and the per-state callback words cleared, in the real change's order.
// A port that stores a callback before the change it should follow loses it
// here as it would in the game.
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::state_change_stand_ins {

inline constexpr u32 kFighterChangeMotionState = 0x800693AC;
inline constexpr u32 kItemChangeState = 0x80268E5C;

// Fighter_ChangeMotionState (r3 GObj, r4 state): the state id at +0x10; the
// leave callback (+0x21EC) cleared (the real change runs it first: a test
// that needs it run stands in itself); the five per-state callbacks; the
// fourteen optional callback words cleared.
void change_fighter_state(rt::Cpu& cpu);

// Item_80268E5C (r3 GObj, r4 state): the state at +0x24; the animation,
// physics and collision callbacks; the five state hooks (+0xD20 to +0xD30)
// cleared; bit 0x04 of +0xDD0 and the byte +0xD09 cleared.
void change_item_state(rt::Cpu& cpu);

// The stores `change_item_state` makes to the record at `item` entering
// `state` (`flags` the byte +0xDD0 it leaves) as the store texts of the
// write log, between the caller's stores `before` and `after` it: a test of
// the stores in order then shows which came after the change.
std::vector<std::string> item_state_change_stores(u32 item, u32 state, u8 flags, std::vector<std::string> before = {},
                                                  const std::vector<std::string>& after = {});
// The same stores as offsets in the item record.
std::vector<u32> item_state_change_offsets(std::vector<u32> before = {}, const std::vector<u32>& after = {});

}  // namespace korv::game::state_change_stand_ins
