// The beam a boss fires from one of its parts: bound to that part, its far
// joint at the kind's length, pulled back to the floor where the beam
// crosses one (with an effect at a fixed interval), its first hit capsule
// stretched along it, and looping until the boss asks it to end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/shared/boss_item_spawn.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/stack_conversions.h"

namespace korv::game::tu::u_vantor_it_kinds_itvastrumlaser {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80275788 = 0x80275788;
constexpr u32 it_80275820 = 0x80275820;
constexpr u32 it_802F0340 = 0x802F0340;
constexpr u32 itVastrumLaser_Logic84_EvtUnk = 0x802F044C;
constexpr u32 it_802F046C = 0x802F046C;
constexpr u32 it_802F0484 = 0x802F0484;
constexpr u32 itVastrumlaser_UnkMotion0_Anim = 0x802F04F0;
constexpr u32 itVastrumlaser_UnkMotion0_Phys = 0x802F059C;
constexpr u32 itVastrumlaser_UnkMotion0_Coll = 0x802F05A0;
constexpr u32 it_802F05A8 = 0x802F05A8;
constexpr u32 it_802F063C = 0x802F063C;
constexpr u32 __assert = 0x80388220;
constexpr u32 it_804D5728 = 0x804D5728;  // the joint header's file name
constexpr u32 it_804D5730 = 0x804D5730;  // its joint check
constexpr u32 it_804DD978 = 0x804DD978;  // f32 zero: the far joint's x and z, the square roots' threshold
constexpr u32 it_804DD980 = 0x804DD980;  // f64, the square root's half
constexpr u32 it_804DD988 = 0x804DD988;  // f64, its three
}  // namespace at

namespace it = item;

// The beam's own variables.
namespace v {
constexpr u32 end_request = 0xDD4;  // u32
constexpr u32 part = 0xDD8;         // s32, the boss part that carries the beam
constexpr u32 countdown = 0xDDC;    // s32, frames to the next floor effect
constexpr u32 root = 0xDE0;         // ptr TUL_JObj
}  // namespace v

// The kind's attribute block.
namespace attr {
constexpr u32 length = 0x00, effect_interval = 0x04;
}  // namespace attr

constexpr u32 kSpawnFrame = 136, kDesc = 0x24, kEnterFrame = 32, kAnimFrame = 48, kHookFrame = 72;
constexpr u32 kHookPart = 32, kHookEnd = 20;
constexpr u32 kEndJoint = 8;  // entry 2 of the item's joint table
constexpr u32 kFloorEffect = 1029;
constexpr u32 kFloorLines = 1;
constexpr u32 kCapsuleState = 4;

// The beam update's frame and its locals.
namespace beam {
constexpr u32 kFrame = 144;
constexpr u32 end_distance = 36, hit_distance = 40, span = 44;
constexpr u32 offset = 52, end = 64, hit = 76, part = 88, slot = 104;
constexpr u32 kTranslationLine = 916, kDirtyLine = 564;
}  // namespace beam

u32 boss_part_joint(Cpu& cpu, u32 owner_fp, u32 ip) {
  return ft_part_entry_joint(cpu, owner_fp, word(cpu, ip + v::part));
}
u32 end_joint(Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + it::joint_table) + kEndJoint); }

// State 0 with the update as the per-frame hook, the end request cleared
// and the floor effect's countdown loaded.
void enter_beam_state(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), attrs = it::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  rt::write32(cpu, ip + it::state_hooks, at::it_802F05A8);
  rt::write32(cpu, ip + v::end_request, 0);
  const f64 interval = ppc::fctiwz(f32_at(cpu, attrs + attr::effect_interval));
  rt::write32(cpu, ip + v::countdown, u32(ppc::bits_of(interval)));
}

void it_802F0340(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], part = r.gpr[6], desc = r.gpr[1] + kDesc;
  boss_item_spawn::fill_head(cpu, desc, r.gpr[7], r.gpr[4], r.gpr[5]);
  fill_spawn_desc_tail(cpu, desc, ppc::frsp(r.fpr[1].ps0), 0.0, owner);
  const u32 gobj = boss_item_spawn::make(cpu, desc, at::it_802F0484, owner);
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::write32(cpu, ip + v::part, part);
  rt::write32(cpu, ip + v::root, gobj_object(cpu, gobj));
  const u32 part_joint = ft_part_entry_joint(cpu, gobj_user_data(cpu, owner), part);
  call_from<kBody, at::lb_8000C2F8>(cpu, {word(cpu, ip + v::root), part_joint});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

void it_802F046C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj != 0) rt::write32(cpu, gobj_user_data(cpu, gobj) + v::end_request, 1);
}

void it_802F0484(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  enter_beam_state(cpu, cpu.regs.gpr[3]);
}

void itVastrumlaser_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) enter_beam_state(cpu, gobj);
  if (word(cpu, ip + v::end_request) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::lb_8000C390>(cpu, {word(cpu, ip + v::root)});
  cpu.regs.gpr[3] = 1;
}

void it_802F05A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 owner = word(cpu, ip + it::owner), owner_fp = gobj_user_data(cpu, owner);
  call_from<kBody, at::it_802F063C>(cpu, {gobj, owner});
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {boss_part_joint(cpu, owner_fp, ip), 0, sp + kHookPart});
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {end_joint(cpu, ip), 0, sp + kHookEnd});
  call_from<kBody, at::it_80275788>(cpu, {gobj});
  call_from<kBody, at::it_80275820>(cpu, {gobj, sp + kHookPart, sp + kHookEnd, 0});
}

// The far joint's translation from the offset vector in the frame, then its
// matrix marked; K numbers the step among the update's three.
template <u32 K>
void set_end_translation(Cpu& cpu, u32 ip) {
  const u32 joint = end_joint(cpu, ip), offset = cpu.regs.gpr[1] + beam::offset;
  if (joint == 0)
    call_from<kBody, at::__assert, 2 * K>(cpu, {at::it_804D5728, beam::kTranslationLine, at::it_804D5730});
  for (const u32 axis : {0u, 4u, 8u}) rt::write32(cpu, joint + tul_jobj::translate + axis, word(cpu, offset + axis));
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) return;
  if (joint == 0) call_from<kBody, at::__assert, 2 * K + 1>(cpu, {at::it_804D5728, beam::kDirtyLine, at::it_804D5730});
  if (!jobj_mtx_dirty_flag(cpu, joint)) call_from<kBody, jobj_calls::TUL_JObjSetMtxDirtySub, K>(cpu, {joint});
}

// The planar squared distance (a.x - b.x)^2 + (a.y - b.y)^2 in singles.
f64 planar_square(f64 ax, f64 ay, f64 bx, f64 by) {
  const f64 dx = ppc::fsubs(ax, bx), dy = ppc::fsubs(ay, by);
  return ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
}

// The square root of a squared distance above the threshold, through its
// frame slot; one at or below it as it is.
f64 distance(Cpu& cpu, f64 square, u32 slot) {
  if (!fcmp_greater(cpu.regs, square, f32_at(cpu, at::it_804DD978))) return square;
  store_f32(cpu, slot, refine_sqrtf(square, 3, f64_at(cpu, at::it_804DD980), f64_at(cpu, at::it_804DD988)));
  return f32_at(cpu, slot);
}

void it_802F063C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, beam::kFrame, 30, 136, 28, 112);
  const u32 sp = r.gpr[1];
  r.gpr[29] = r.gpr[3];
  const u32 gobj = r.gpr[29];
  r.gpr[31] = gobj_user_data(cpu, gobj);
  const u32 ip = r.gpr[31], root = gobj_object(cpu, gobj);
  r.gpr[28] = gobj_user_data(cpu, word(cpu, ip + it::owner));
  r.gpr[30] = it::kind_attrs(cpu, ip);
  const u32 attrs = r.gpr[30];
  call_from<kBody, at::lb_8000B804>(
      cpu, {jobj_child_or_null(cpu, root), word(cpu, word(cpu, ip + it::model_joint_desc) + 8)});
  const u32 part = sp + beam::part, end = sp + beam::end, hit = sp + beam::hit, offset = sp + beam::offset;
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {boss_part_joint(cpu, r.gpr[28], ip), 0, part});
  set_fpr(r, 30, f32_at(cpu, part + 4));
  set_fpr(r, 31, f32_at(cpu, part));
  store_f32(cpu, offset, f32_at(cpu, at::it_804DD978));
  store_f32(cpu, offset + 4, ppc::fneg(f32_at(cpu, attrs + attr::length)));
  store_f32(cpu, offset + 8, f32_at(cpu, at::it_804DD978));
  set_end_translation<0>(cpu, ip);
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {end_joint(cpu, ip), 0, end});
  const f64 px = r.fpr[31].ps0, py = r.fpr[30].ps0;
  call_with_floats(cpu, at::mpCheckMultiple, {hit, 0, 0, 0, kFloorLines, u32(-1), u32(-1)},
                   {px, py, f32_at(cpu, end), f32_at(cpu, end + 4)});
  if (r.gpr[3] == 0) {
    set_end_translation<1>(cpu, ip);
    leave_float_saved_frame(cpu, frame);
    return;
  }
  store_f32(cpu, offset, f32_at(cpu, at::it_804DD978));
  store_f32(cpu, offset + 8, f32_at(cpu, at::it_804DD978));
  const f64 ex = f32_at(cpu, end), ey = f32_at(cpu, end + 4);
  const f64 dz = ppc::fsubs(f32_at(cpu, part + 8), f32_at(cpu, end + 8));
  const f64 span = distance(cpu, ppc::fadds(ppc::fmuls(dz, dz), planar_square(px, py, ex, ey)), sp + beam::span);
  const f64 to_hit =
      distance(cpu, planar_square(px, py, f32_at(cpu, hit), f32_at(cpu, hit + 4)), sp + beam::hit_distance);
  const f64 to_end = distance(cpu, planar_square(px, py, ex, ey), sp + beam::end_distance);
  store_f32(cpu, offset + 4, ppc::fmuls(span, ppc::fneg(ppc::fdivs(to_hit, to_end))));
  set_end_translation<2>(cpu, ip);
  const i32 left = i32(word(cpu, ip + v::countdown)) - 1;
  rt::write32(cpu, ip + v::countdown, u32(left));
  if (left < 0) {
    call_from<kBody, at::lb_8000B1CC, 2>(cpu, {end_joint(cpu, ip), 0, end});
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn>(cpu, {kFloorEffect, gobj, end});
    const i32 interval = truncate_through(cpu, sp + beam::slot, f32_at(cpu, attrs + attr::effect_interval));
    rt::write32(cpu, ip + v::countdown, u32(interval));
  }
  leave_float_saved_frame(cpu, frame);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802F0340, it_802F0340, rk::r3},
    {at::itVastrumLaser_Logic84_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_802F046C, it_802F046C, rk::none},
    {at::it_802F0484, it_802F0484, rk::none},
    {at::itVastrumlaser_UnkMotion0_Anim, itVastrumlaser_UnkMotion0_Anim, rk::r3},
    {at::itVastrumlaser_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itVastrumlaser_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F05A8, it_802F05A8, rk::none},
    {at::it_802F063C, it_802F063C, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvastrumlaser
