#pragma once
// What the box and the egg do alike when they come to rest and when they
// break open: their two shared variables, the resting entry, the marks of a
// broken item and the end of an opened one (its model hidden, then the state
// that counts its last frames down). Each runs inside its caller's frame.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"

namespace korv::game::container_break {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

// The kind variables both keep in the Item record.
inline constexpr u32 broken = 0xDD4;        // s32, 0 intact, 1 broken or bursting
inline constexpr u32 vanish_timer = 0xDD8;  // s32, frames left once broken

inline constexpr u32 kRestState = 0;
inline constexpr u32 kOpenedVanishFrames = 40;
inline constexpr u32 kHideModel = 0x10;

// 0.0 into the three singles at `vector`, z first.
inline void zero_vector(rt::Cpu& cpu, u32 vector) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vector + axis, 0.0);
}

// On the floor and still, into the resting state (K: the caller's K-th
// state change).
template <u32 K = rt::kSoleSite>
void rest(rt::Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  zero_vector(cpu, ip + item::vel);
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, kRestState, 2});
}

// Still in x and y, no effect when it goes, broken, gone in `frames` frames.
inline void mark_broken(rt::Cpu& cpu, u32 ip, u32 frames) {
  store_f32(cpu, ip + item::vel, 0.0);
  store_f32(cpu, ip + item::vel + 4, 0.0);
  set_flag(cpu, ip, item::no_destroy_effect, true);
  set_word(cpu, ip + broken, 1);
  set_word(cpu, ip + vanish_timer, frames);
}

// The opened item's end: its model (root `joint` and all below) hidden,
// passed through by fighters' hits, marked broken, in the air in `state`
// (K: the caller's K-th call of the callees its burst makes too).
template <u32 K = rt::kSoleSite>
void hide_and_vanish(rt::Cpu& cpu, u32 gobj, u32 joint, u32 ip, u32 state) {
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHideModel});
  call_from<kBody, at::it_802756D0, K>(cpu, {gobj});
  mark_broken(cpu, ip, kOpenedVanishFrames);
  call_from<kBody, at::it_8026B3A8, K>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, state, 2});
}

}  // namespace korv::game::container_break
