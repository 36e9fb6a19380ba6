#pragma once
// The copy of the floor's normal that the kinds which walk or slide by
// themselves keep among their variables, refreshed after the item core's
// collision step: the floor contact's normal while a floor is touched. On
// the ground without a floor contact only the normal's x is cleared (its y
// keeps scaling the walk); in the air the copy is left alone.
#include "game/guest_data.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"

namespace korv::game::floor_normal {

namespace at {
constexpr u32 it_80276408 = 0x80276408;
}  // namespace at

inline constexpr u32 kFloorContact = 0x18000;  // of the collision record's contact word

inline u32 contacts(rt::Cpu& cpu, u32 ip) { return word(cpu, ip + item::coll + coll_data::env_flags); }
inline bool airborne(rt::Cpu& cpu, u32 ip) { return word(cpu, ip + item::coll_mode) == 1; }

inline void copy_floor_normal(rt::Cpu& cpu, u32 gobj, u32 ip, u32 normal) {
  call_from<kBody, at::it_80276408>(cpu, {gobj, ip + item::coll, ip + normal});
}

// On the ground: the floor's normal, or x = 0.0 without a floor contact.
inline void keep_on_ground(rt::Cpu& cpu, u32 gobj, u32 ip, u32 normal) {
  if (contacts(cpu, ip) & kFloorContact)
    copy_floor_normal(cpu, gobj, ip, normal);
  else
    store_f32(cpu, ip + normal, 0.0);
}

// After the airborne step: the floor's normal once the item is grounded on one.
inline void keep_after_landing(rt::Cpu& cpu, u32 gobj, u32 ip, u32 normal) {
  if (!airborne(cpu, ip) && (contacts(cpu, ip) & kFloorContact)) copy_floor_normal(cpu, gobj, ip, normal);
}

}  // namespace korv::game::floor_normal
