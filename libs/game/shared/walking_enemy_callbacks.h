#pragma once
// The callbacks whose guest code the walking enemies, their shells and a few
// other item kinds share instruction for instruction: one host function per
// group, registered by each unit under its own guest addresses of the group.
// Two of the groups were ported earlier with the projectiles and are named
// here too: the owner word (item_owner_words.h) and the contact test on the
// side the item moves towards (move_dir_contact.h).
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_restart_at_animation_end.h"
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
inline constexpr rt::HostFn enter_state_10_at_animation_end = item_kind::restart_at_animation_end<10, 2, 24>;
// The vanishing effect and cry, the generator slot given back, the item
// destroyed (none). Nothing of the item may be touched afterwards.
void vanish(rt::Cpu& cpu);
// The common attributes' gravity taken off the vertical speed, no limit
// (none, no frame).
void gravity(rt::Cpu& cpu);
// As gravity, only while the collision mode is exactly 1 (none, no frame).
void gravity_while_airborne(rt::Cpu& cpu);

// Hands the item's generator slot on to the enemy or shell made from it (when
// one was made) and leaves the item without one.
inline void hand_over_generator_slot(rt::Cpu& cpu, u32 ip, u32 made_gobj) {
  if (made_gobj == 0) return;
  set_word(cpu, gobj_user_data(cpu, made_gobj) + item_enemy::generator_entry,
           word(cpu, ip + item_enemy::generator_entry));
  set_word(cpu, ip + item_enemy::generator_entry, u32(-1));
}

// r3 = the item's owner GObj (the word Item+0x518), no frame.
using item_kind::owner_of;
// r3 = 1 when the collision record in r4 shows a contact on a side the item
// moves towards, after the item's collision step; else 0.
using game::it_coll_hit_in_move_dir;

}  // namespace korv::game::walking_enemy
