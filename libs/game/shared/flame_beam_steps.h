#pragma once
// The wandering flame beams (the fire item's beam and a fighter's flame):
// their shared record fields and the three callbacks whose guest code both
// kinds hold instruction for instruction, registered under each kind's
// guest address. The travel angle is measured from straight up towards +x.
#include "rt/cpu.h"

namespace korv::game::flame_beam {

inline constexpr u32 last_pos = 0xDD4;        // Vec3, the position before the frame's motion
inline constexpr u32 surface_normal = 0xDE0;  // Vec3, normalised sum of the touched surfaces' normals
inline constexpr u32 travel_dir = 0xDEC;      // Vec3, the velocity normalised
inline constexpr u32 travel_angle = 0xDF8;    // f32 radians, kept in [-pi, pi]
inline constexpr u32 travel_speed = 0xDFC;    // f32, distance per frame

// The travel angle of the item record `ip` wrapped into [-pi, pi].
void wrap_travel_angle(rt::Cpu& cpu, u32 ip);

// r3 gobj, r4 contact bits (0: nothing): turns the travel angle towards the
// surface normal, a little when the beam already leaves the surfaces and
// more when it runs into them (none).
void update_angle(rt::Cpu& cpu);
// The velocity and the direction of travel from the angle and the speed, the
// position kept first as the last one (none).
void velocity_from_angle(rt::Cpu& cpu);
// Sent back the way it came: angle turned by pi, facing and velocity
// reversed; r3 = 0.
void reflected(rt::Cpu& cpu);

}  // namespace korv::game::flame_beam
