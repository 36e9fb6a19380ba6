#pragma once
// The item callbacks whose guest code many item kinds share instruction for
// instruction: one host routine per group, registered under every guest
// address of the group with the group's return kind.
#include "rt/cpu.h"

namespace korv::game::item_shared {

// Enters state 4 with option bits 2 (return kind none).
void entered_air(rt::Cpu& cpu);
// In state 3 bounces the item off its victim; returns 0 (return kind r3).
void thrown_hit(rt::Cpu& cpu);
// Reverses the item's flight; returns the service's result (r3).
void reflected(rt::Cpu& cpu);
// Bounces the item off its victim whatever its state; returns 0 (r3).
void clank(rt::Cpu& cpu);
// Mirrors the flight off a shield; returns the service's result (r3).
void shield_bounce(rt::Cpu& cpu);
// Drops the item's references to the departing object in r4 (none).
void evt_unk(rt::Cpu& cpu);
// Gravity and spin of a flying item, once per frame (none).
void flight_physics(rt::Cpu& cpu);
// The steps of flight_physics for the item in r3, inside a caller's frame
// (a kind whose guest code claims a frame of another size).
void flight_physics_steps(rt::Cpu& cpu);
// The gravity call of those steps, alone, inside the caller's frame: the
// common attributes' gravity and fall-speed limit handed to the item core.
void fall_by_attributes(rt::Cpu& cpu, u32 gobj);

}  // namespace korv::game::item_shared
