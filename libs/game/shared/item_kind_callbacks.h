#pragma once
// Item state and logic callbacks whose guest code several item kinds share
// instruction for instruction (beyond the swung and thrown items' set): one
// host routine per group, registered under each guest address of the group.
#include "rt/cpu.h"

namespace korv::game::item_kind {

// Gravity with the fall-speed limit of the common attributes (none).
void gravity(rt::Cpu& cpu);
// The airborne step, its result dropped; returns 0 (r3).
void air_step(rt::Cpu& cpu);
// Counts the lifetime down; returns 1 once it has run out (r3).
void lifetime_countdown(rt::Cpu& cpu);
// Bounces the item off a shield while it is thrown or dropped; returns 0 (r3).
void shield_bounce_in_flight(rt::Cpu& cpu);
// 1 unless a draw over four weights falls into the last one (r3).
void weighted_draw(rt::Cpu& cpu);
// Reverses the flight and renews the kind's life (its first variable) from
// the countdown's start value; returns 0 (r3).
void reflected_renewing_life(rt::Cpu& cpu);
// Stops the item (velocity z, y, x), marks it on the floor and enters the
// resting state 0 with option bits 2 (none).
void rest_from_stop(rt::Cpu& cpu);
// Takes the floor mark off, then reverses the flight; returns the service's
// result (r3).
void reflected_off_floor(rt::Cpu& cpu);
// Enters the falling state 1 with option bits 2 (none).
void enter_fall(rt::Cpu& cpu);

}  // namespace korv::game::item_kind
