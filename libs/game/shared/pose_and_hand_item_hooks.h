#pragma once
// The item hooks of the kinds that keep the held item's pose in model-part
// slot 0 and show or hide the hand with slot 1: the pick-up (pose by hold
// kind unless the item is heavy, then the hand shown when the caller's flag
// is set) and the drop (pose cleared, heavy or not, then the hand hidden
// when the flag is set). One host function for each, registered at the
// guest functions of every kind with this code; their calls take their
// return addresses from the guest code of the function they run for.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::pose_and_hand_item_hooks {

// r3 = fighter GObj, r4 = flag.
void on_item_pickup(rt::Cpu& cpu);
void on_item_drop(rt::Cpu& cpu);

}  // namespace korv::game::pose_and_hand_item_hooks
