#pragma once
// The callbacks that the container items (the barrel, the box, the egg)
// share instruction for instruction: one host routine per group, registered
// under each guest address of the group.
#include "rt/cpu.h"

namespace korv::game::container_item {

// Resting animation: the item effect of an ending lifetime once the
// countdown is at most 1.0, in an 8-byte frame opened for that call only;
// r3 = 0.
void rest_animation(rt::Cpu& cpu);
// Enters the falling state (1, option bits 2) after clearing the
// on-the-floor bit (24-byte frame).
void enter_falling(rt::Cpu& cpu);
// Falling physics: the common attributes' gravity and fall-speed limit
// (8-byte frame).
void fall_physics(rt::Cpu& cpu);
// Bursts the item: hidden, its burst effect, countdown from the common
// data, a request of its position, then the bursting state (6) (40-byte
// frame).
void burst(rt::Cpu& cpu);
// Broken state's animation: one frame off the vanish timer, r3 = 1 once it
// is below 1 (no frame).
void vanish_countdown(rt::Cpu& cpu);

}  // namespace korv::game::container_item
