#pragma once
// The flame beams' stage steps: the first pass of a new beam, and each
// frame's, with the fixed collision box set before it and the contact groups of the result as bits (floor,
// ceiling, the walls on either side), which the kind's direction and angle
// functions are handed when any is set; and the sum of the touched
// surfaces' normals that the direction functions build.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/flame_beam_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::flame_beam {

namespace collision_calls {
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
}  // namespace collision_calls

inline constexpr u32 kCollisionFrame = 512;
inline constexpr u32 kBoxExtents = 0x480;  // four f32 (the CollData's fixed box)
inline constexpr f64 kBoxExtent = 3.0;
inline constexpr u32 kContactFlags = 0x4AC;

// A contact group: its bit, its mask of the contact flag word, and where
// the contact's normal lies in the item record.
struct Contact {
  u32 bit;
  u32 mask;
  u32 normal;  // Vec3
};
inline constexpr Contact kContacts[] = {
    {1, 0x18000, 0x4CC},  // floor
    {2, 0x6000, 0x508},   // ceiling
    {4, 0x3F, 0x4E0},     // wall on the +x side
    {8, 0xFC0, 0x4F4},    // wall on the -x side
};

// x and y of each touched group's normal added onto the vector at `sum`, in
// the groups' order; z is left alone.
inline void add_contact_normals(rt::Cpu& cpu, u32 ip, u32 bits, u32 sum) {
  for (const Contact& c : kContacts) {
    if ((bits & c.bit) == 0) continue;
    for (const u32 axis : {0u, 4u})
      store_f32(cpu, sum + axis, ppc::fadds(f32_at(cpu, sum + axis), f32_at(cpu, ip + c.normal + axis)));
  }
}

// The first stage pass of a new beam, made one frame's motion behind its
// start point: the position kept at `slot` (a Vec3 of the caller's frame),
// the state's entry hook and the physics callback Phys run for the first
// velocity, x and y stepped back by it, the pass, the position put back.
template <u32 Phys>
void pass_from_one_step_behind(rt::Cpu& cpu, u32 gobj, u32 ip, u32 slot) {
  copy_words(cpu, slot, ip + item::pos, 12);
  call_from<kBody, collision_calls::Item_802694CC>(cpu, {gobj});
  call_from<kBody, Phys>(cpu, {gobj});
  for (const u32 axis : {0u, 4u})
    store_f32(cpu, ip + item::pos + axis,
              ppc::fsubs(f32_at(cpu, ip + item::pos + axis), f32_at(cpu, ip + item::vel + axis)));
  call_from<kBody, collision_calls::it_8026D9A0>(cpu, {gobj});
  copy_words(cpu, ip + item::pos, slot, 12);
}

// The collision callback: Direction and Angle are the kind's own functions
// (gobj, contact bits); returns 0.
template <u32 Direction, u32 Angle>
void collide_and_steer(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCollisionFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  wrap_travel_angle(cpu, ip);
  for (const u32 extent : {0u, 4u, 8u, 12u}) store_f32(cpu, ip + kBoxExtents + extent, kBoxExtent);
  call_from<kBody, collision_calls::it_8026D9A0>(cpu, {gobj});
  const u32 flags = word(cpu, ip + kContactFlags);
  u32 bits = 0;
  for (const Contact& c : kContacts)
    if (flags & c.mask) bits |= c.bit;
  if (bits != 0) {
    call_from<kBody, Direction>(cpu, {gobj, bits});
    call_from<kBody, Angle>(cpu, {gobj, bits});
  }
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::flame_beam
