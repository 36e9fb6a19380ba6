#pragma once
// The item and knockback hooks that the fighter kinds share: the held item's
// pose in model-part slot 1 (the hand; slot 0 for a few kinds) as items are picked up, shown, hidden
// and dropped, and the part animations of a fighter entering and leaving
// knockback. Each is one host function for the guest functions of every kind
// that has its code; the return addresses of its calls come from the guest
// code of the function it runs for.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::kind_item_hooks {

// r3 = fighter GObj, r4 = the caller's flag: with a held item that is not
// heavy, its hold kind's pose (1, 2, 3, 4 give 1, 0, 2, 3; others none),
// then the hand shown when the flag is set.
void on_item_pickup(rt::Cpu& cpu);
// The hand shown again, or hidden, unless the held item is heavy.
void on_item_visible(rt::Cpu& cpu);
void on_item_invisible(rt::Cpu& cpu);
// r4 = flag: the hand's pose cleared (-1), then the hand hidden when the
// flag is set. The held item is not read.
void on_item_drop(rt::Cpu& cpu);
// The same four for the kinds that hold their item with model-part slot 0.
void on_item_pickup_slot0(rt::Cpu& cpu);
void on_item_visible_slot0(rt::Cpu& cpu);
void on_item_invisible_slot0(rt::Cpu& cpu);
void on_item_drop_slot0(rt::Cpu& cpu);
// Pickup and drop with the pose in slot 0 and the hand (slot 1) shown or
// hidden.
void on_item_pickup_slot0_show_hand(rt::Cpu& cpu);
void on_item_drop_slot0_hide_hand(rt::Cpu& cpu);

// Entries 1 and 0 of the part-animation values set to 3.0 on entering
// knockback and back to 0.0 on leaving it.
void on_knockback_enter(rt::Cpu& cpu);
void on_knockback_exit(rt::Cpu& cpu);
// The same, then poses 3 (entering) or 2 (leaving) on part-animation
// entries 3 and 4.
void on_knockback_enter_with_parts(rt::Cpu& cpu);
void on_knockback_exit_with_parts(rt::Cpu& cpu);
// Entries 2 and 0 in place of 1 and 0.
void on_knockback_enter_entry2(rt::Cpu& cpu);
void on_knockback_exit_entry2(rt::Cpu& cpu);
// Only the poses 3 (entering) or 2 (leaving) on part-animation entries 3
// and 4.
void on_knockback_enter_parts_only(rt::Cpu& cpu);
void on_knockback_exit_parts_only(rt::Cpu& cpu);

}  // namespace korv::game::kind_item_hooks
