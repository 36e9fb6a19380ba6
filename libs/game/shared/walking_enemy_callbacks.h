#pragma once
// The callbacks whose guest code the walking enemies, their shells and a few
// other item kinds share instruction for instruction: one host function per
// group, registered by each unit under its own guest addresses of the group.
// Two of the groups were ported earlier with the projectiles and are named
// here too: the owner word (item_owner_words.h) and the contact test on the
// side the item moves towards (move_dir_contact.h).
#include "game/shared/item_owner_words.h"
#include "game/shared/move_dir_contact.h"
#include "rt/cpu.h"

namespace korv::game::walking_enemy {

// Item_80268E5C (gobj, 1, 2), then it_80274C88 (gobj) (none).
void enter_state_1(rt::Cpu& cpu);
// it_80272940 (gobj); returns 0 (r3).
void shell_damage_dealt(rt::Cpu& cpu);
// Gives the item's slot back to the stage's enemy generator (none).
void release_generator_slot(rt::Cpu& cpu);
// Enters state 10 with option bits 2 in the frame the model's animations have
// all ended; returns 0 (r3) in every frame.
void enter_state_10_at_animation_end(rt::Cpu& cpu);
// The vanishing effect and cry, the generator slot given back, the item
// destroyed (none). Nothing of the item may be touched afterwards.
void vanish(rt::Cpu& cpu);
// The common attributes' gravity taken off the vertical speed, no limit
// (none, no frame).
void gravity(rt::Cpu& cpu);
// As gravity, only while the collision mode is exactly 1 (none, no frame).
void gravity_while_airborne(rt::Cpu& cpu);

// r3 = the item's owner GObj (the word Item+0x518), no frame.
using item_kind::owner_of;
// r3 = 1 when the collision record in r4 shows a contact on a side the item
// moves towards, after the item's collision step; else 0.
using game::it_coll_hit_in_move_dir;

}  // namespace korv::game::walking_enemy
