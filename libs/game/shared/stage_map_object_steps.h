#pragma once
// Small steps that several stage units' set-ups and map objects share: the
// kept parameter block, the stage-info marks of a stage with map objects of
// its own, a map object's render pass, the on-init that plays the first
// animation in a pass of its own, the processes that bring the
// collision up to date, and the two shadow checks against a joint.
#include <cstddef>
#include <utility>

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game {

namespace stage_map_object_calls {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 stage_info_flags = 0x8049E754;  // stage_info +0x8C
}  // namespace stage_map_object_calls

// The stage's parameter block into the unit's global.
template <u32 Caller, u32 K = rt::kSoleSite>
inline void keep_parameter_block(rt::Cpu& cpu, u32 global) {
  rt::write32(cpu, global, call_from<Caller, stage_map_object_calls::Ground_GetYakumonoParam, K>(cpu));
}

// stage_info +0x8C: bit 4 (0x08) cleared, then bit 5 (0x04) set, each by a
// read-modify-write of its own.
inline void mark_stage_with_own_objects(rt::Cpu& cpu) {
  constexpr u32 flags = stage_map_object_calls::stage_info_flags;
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~0x08));
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) | 0x04));
}

// The render pass (the top three bits of Ground +0x11), the low five kept.
inline void set_render_pass(rt::Cpu& cpu, u32 ground_record, u32 pass) {
  write_byte_bits(cpu, ground_record + ground::render_pass, 0xE0, pass);
}

// On-init: the object's first animation, then render pass Pass. Self is the
// guest function whose prologue gives the frame where FrameSize is 0.
template <u32 Self, u32 Pass, u32 FrameSize = 0>
inline void first_animation_in_pass(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize != 0 ? FrameSize : guest_frame_size(cpu, Self));
  const u32 object = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, object + tul_gobj::user_data);
  call_from<kBody, stage_map_object_calls::grAnime_801C8138>(cpu,
                                                             {object, rt::read32(cpu, record + ground::map_index), 0});
  set_render_pass(cpu, record, Pass);
}

// The shadow check most units share (r3 the position, r4 unread, r5 the
// joint): the joint's world position goes to the frame at PositionAt; r3 = 1
// when the position's y is above the joint's, else 0 (also for equal heights
// and NaNs). The units' copies differ in their frame and where it keeps the
// position.
template <u32 FrameSize, u32 PositionAt>
inline void point_above_joint(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 point = cpu.regs.gpr[3], world = cpu.regs.gpr[1] + PositionAt;
  call_from<kBody, stage_map_object_calls::lb_8000B1CC>(cpu, {cpu.regs.gpr[5], 0, world});
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, f32_at(cpu, point + 4), f32_at(cpu, world + 4)) ? 1 : 0;
}

// A map object's process (8-byte frame): Ground_UpdateMapColl(r3).
inline void update_map_collision(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_map_object_calls::Ground_UpdateMapColl>(cpu, {cpu.regs.gpr[3]});
}

// A solid map object's process (8-byte frame): its collision moved with its
// joints, then the wind sources advanced, lb_800115F4().
inline void update_map_collision_and_wind(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_map_object_calls::Ground_UpdateMapColl>(cpu, {cpu.regs.gpr[3]});
  call_from<kBody, stage_map_object_calls::lb_800115F4>(cpu);
}

// The other units' shadow check (40-byte frame; r3 the position, r5 the
// joint): the joint's world position goes to the frame at +0x0C; r3 = 1 when
// 1.0 + the position's y is above the joint's y, else 0 (a NaN on either
// side gives 0).
inline void raised_position_above_joint(rt::Cpu& cpu) {
  const u32 position = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 world = cpu.regs.gpr[1] + 0x0C;
  call_from<kBody, stage_map_object_calls::lb_8000B1CC>(cpu, {joint, 0, world});
  const f64 height = ppc::fadds(1.0, f32_at(cpu, position + 4));
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, height, f32_at(cpu, world + 4)) ? 1 : 0;
}

namespace detail {
template <u32 Caller, u32 First, std::size_t... I>
inline void mark_reference_joints(rt::Cpu& cpu, u32 gobj, const u32 (&ids)[6], std::index_sequence<I...>) {
  namespace c = stage_map_object_calls;
  u32 joint[6];
  ((joint[I] = call_from<Caller, c::Ground_801C3FA4, First + I>(cpu, {gobj, ids[I]})), ...);
  call_from<Caller, c::Ground_801C4E70>(cpu, {joint[5], joint[4], joint[3], joint[2], joint[1], joint[0]});
}
}  // namespace detail

// The six joints of a map object whose positions become the stage's
// reference points: each found in turn (Ground_801C3FA4 from the caller's
// sites First to First + 5), then handed to Ground_801C4E70 last found first.
template <u32 Caller = kBody, u32 First = 0>
inline void mark_reference_joints(rt::Cpu& cpu, u32 gobj, const u32 (&ids)[6]) {
  detail::mark_reference_joints<Caller, First>(cpu, gobj, ids, std::make_index_sequence<6>());
}

}  // namespace korv::game
