#pragma once
// The segment operations of the Hestor tether that the other chain items
// (the grapple, the chain, the yo-yo and the string) call on their own
// ItemTetherSegment records: the guest addresses, and calls from ports in
// the body form (the callee's port or the interpreter behind the address).
// `site` numbers the call among the caller's calls of that operation.
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tether_segment_ops {

namespace at {
inline constexpr u32 it_802A2428 = 0x802A2428;  // (item gobj): the item's scale from its owner's
inline constexpr u32 it_802A2474 = 0x802A2474;  // (segment): the segment GObj's user-data destructor
inline constexpr u32 it_802A24A0 = 0x802A24A0;  // (gobj, pass): render callback, draws extended segments
inline constexpr u32 it_802A24D0 = 0x802A24D0;  // (segment, f1 extent): initialises coll at the position
inline constexpr u32 it_802A3C98 = 0x802A3C98;  // (a, b, out) -> f1: out := unit(a - b), the length
inline constexpr u32 it_802A3D90 = 0x802A3D90;  // (segment) -> contact flags
inline constexpr u32 it_802A3E50 = 0x802A3E50;  // (segment, word, f1) -> contact flags
inline constexpr u32 it_802A40D0 = 0x802A40D0;  // (segment, f1) -> contact flags
inline constexpr u32 it_802A42F4 = 0x802A42F4;  // (segment, f1 height) -> contact flags
inline constexpr u32 it_802A43B8 = 0x802A43B8;  // (segment): coll history := position
inline constexpr u32 it_802A43EC = 0x802A43EC;  // (segment): coll history advanced to position
inline constexpr u32 it_802A4420 = 0x802A4420;  // (segment): position += velocity
inline constexpr u32 it_802A4454 = 0x802A4454;  // (segment): carried by its anchor line
inline constexpr u32 it_802A6DC8 = 0x802A6DC8;  // (r3, r4, r5): orients segment joints
inline constexpr u32 it_802A7168 = 0x802A7168;  // (item, point, f1): chain step toward the point
}  // namespace at

inline void scale_to_owner(rt::Cpu& cpu, u32 item_gobj, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A2428, site, {item_gobj});
}
inline void init_coll(rt::Cpu& cpu, u32 segment, f64 extent, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, at::it_802A24D0, {segment}, {extent}, site);
}
inline f64 direction_length(rt::Cpu& cpu, u32 a, u32 b, u32 out, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A3C98, site, {a, b, out});
  return cpu.regs.fpr[1].ps0;
}
inline u32 collide(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, at::it_802A3D90, site, {segment});
}
inline u32 collide_from_height(rt::Cpu& cpu, u32 segment, f64 height, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, at::it_802A42F4, {segment}, {height}, site);
  return cpu.regs.gpr[3];
}
inline void reset_history(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A43B8, site, {segment});
}
inline void advance_history(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A43EC, site, {segment});
}
inline void add_velocity(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A4420, site, {segment});
}
inline void ride_line(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A4454, site, {segment});
}
inline void orient_joints(rt::Cpu& cpu, u32 r3, u32 r4, u32 r5, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802A6DC8, site, {r3, r4, r5});
}
inline void chain_toward(rt::Cpu& cpu, u32 item, u32 point, f64 f1, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, at::it_802A7168, {item, point}, {f1}, site);
}

}  // namespace korv::game::tether_segment_ops
