// An item caught by the copying fighter's inhale: taken over with a state
// table of its own, pulled toward the inhale point a limited step per frame
// (shrinking inside a radius), then held at the fighter once swallowed.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itpuvel_2F23 {
namespace {

namespace at {
// Guest addresses of two sorts: functions of this unit, which kPorts below ties to C++ bodies, and
// outside routines or data reached through call_from or passed on as plain words.
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 ftPv_SpecialN_800F5800 = 0x800F5800;
constexpr u32 ftPv_SpecialN_800F5AF0 = 0x800F5AF0;
constexpr u32 ftPv_SpecialN_800F5B20 = 0x800F5B20;
constexpr u32 ftPv_SpecialN_800F5B3C = 0x800F5B3C;
constexpr u32 ftPv_SpecialN_800F5B4C = 0x800F5B4C;
constexpr u32 ftPv_SpecialN_800F5B5C = 0x800F5B5C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD54 = 0x8026BD54;
constexpr u32 it_8026C220 = 0x8026C220;
constexpr u32 it_80273408 = 0x80273408;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802F23AC = 0x802F23AC;
constexpr u32 it_802F23EC = 0x802F23EC;
constexpr u32 itPuvel_2F23_UnkMotion0_Anim = 0x802F2578;
constexpr u32 itPuvel_2F23_UnkMotion0_Phys = 0x802F2580;
constexpr u32 itPuvel_2F23_UnkMotion0_Coll = 0x802F2584;
constexpr u32 it_802F258C = 0x802F258C;
constexpr u32 it_802F2810 = 0x802F2810;
constexpr u32 itPuvel_2F23_UnkMotion1_Anim = 0x802F2888;
constexpr u32 itPuvel_2F23_UnkMotion1_Phys = 0x802F2890;
constexpr u32 itPuvel_2F23_UnkMotion1_Coll = 0x802F2894;
constexpr u32 it_802F289C = 0x802F289C;
constexpr u32 it_803F9450 = 0x803F9450;
constexpr u32 it_804D5768 = 0x804D5768;
constexpr u32 it_804D5770 = 0x804D5770;
constexpr u32 it_804D5778 = 0x804D5778;
}  // namespace at

namespace it = item;

// The caught item's own variables.
namespace var {
// The offsets are item minus inhale point. capture fills them, pull takes the step off them, and
// the item's position is then rebuilt as point plus offset.
constexpr u32 offset_x = 0xF9C;       // f32, remaining x offset from the inhale point
constexpr u32 offset_y = 0xFA0;       // f32, remaining y offset
constexpr u32 shrink_radius = 0xFA4;  // f32
constexpr u32 shrink_depth = 0xFA8;   // f32, the scale fraction lost at distance 0
constexpr u32 step_x = 0xFAC;         // f32, largest x step per frame
constexpr u32 step_y = 0xFB0;         // f32, largest y step per frame
// Kept unchanged while the item shrinks, so that pull scales from the original size and the
// shrinking does not compound from frame to frame.
constexpr u32 capture_scale = 0xFBC;  // Vec3, the root joint's scale when caught
constexpr u32 xFC8 = 0xFC8;           // f32, kept for the fighter
}  // namespace var

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{at::it_804D5768, at::it_804D5770, 0};
constexpr u32 kScaleVectorText = at::it_804D5778;
constexpr u32 kGetScaleLine = 823, kSetScaleLine = 760;

// Indexes into the state table that capture installs, so kHeld relies on capture having run before
// swallow.
constexpr u32 kPulled = 0, kHeld = 1;
constexpr u32 kCaptureFrame = 88, kPullFrame = 88, kSwallowFrame = 24, kHoldFrame = 8;
// Offsets from the stack pointer as it stands after frame_enter. The point has 12 bytes before the
// limits begin, and the locals here and below must stay inside their 88-byte frames.
constexpr u32 kInhalePoint = 0x08, kStepLimits = 0x14;  // the capture's locals
constexpr u32 kStep = 0x34, kScale = 0x08;              // the pull's locals

// Reads the fighter from the item itself, so capture has to store detected_fighter before its
// first query.
u32 holder(Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + it::detected_fighter); }

// f1 of a fighter query on the holder.
template <u32 Query>
f64 holder_value(Cpu& cpu, u32 ip) {
  call_from<kBody, Query>(cpu, {holder(cpu, ip)});
  // The result is taken from f1 at once, since the next guest call may overwrite it.
  return cpu.regs.fpr[1].ps0;
}

// dz*dz + (dx*dx + dy*dy) of the three singles at a and b, a minus b.
f64 squared_distance(Cpu& cpu, u32 a, u32 b) {
  // Each operation rounds to single precision, and x and y are summed before z is added.
  // Regrouping the sum could change the last bit.
  const f64 dx = ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b));
  const f64 dy = ppc::fsubs(f32_at(cpu, a + 4), f32_at(cpu, b + 4));
  const f64 dz = ppc::fsubs(f32_at(cpu, a + 8), f32_at(cpu, b + 8));
  return ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
}

// Takes the item in r3 and the address of a point in r4. The result in f1 stays squared:
// differences of 3, 4 and 0 give 25, to be compared with a squared range.
void it_802F23AC(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_fpr(cpu.regs, 1, squared_distance(cpu, ip + it::pos, cpu.regs.gpr[4]));
}

void capture(Cpu& cpu, u32 gobj, u32 fighter, f64 facing) {
  const u32 ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  rt::write32(cpu, ip + it::last_detected_fighter, fighter);
  rt::write32(cpu, ip + it::detected_fighter, fighter);
  call_from<kBody, at::it_8026C220>(cpu, {gobj, fighter});
  set_flag(cpu, ip, it::fighter_detected, false);
  store_f32(cpu, ip + it::facing, facing);
  // The unit's own table goes in before the state change below, which asks for an index in it.
  rt::write32(cpu, ip + it::state_table, at::it_803F9450);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kPulled, 0});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  store_f32(cpu, ip + var::shrink_radius, holder_value<at::ftPv_SpecialN_800F5B4C>(cpu, ip));
  store_f32(cpu, ip + var::shrink_depth, holder_value<at::ftPv_SpecialN_800F5B3C>(cpu, ip));
  const u32 point = sp + kInhalePoint;
  call_from<kBody, at::ftPv_SpecialN_800F5B5C>(cpu, {holder(cpu, ip), point});
  // An item at x 10 with the inhale point at x 4 starts with an offset of 6. No z offset is kept.
  store_f32(cpu, ip + var::offset_x, ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, point)));
  store_f32(cpu, ip + var::offset_y, ppc::fsubs(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, point + 4)));
  const u32 limits = sp + kStepLimits;
  call_from<kBody, at::ftPv_SpecialN_800F5B20>(cpu, {holder(cpu, ip), limits});
  store_f32(cpu, ip + var::step_x, f32_at(cpu, limits));
  store_f32(cpu, ip + var::step_y, f32_at(cpu, limits + 4));
  store_f32(cpu, ip + var::xFC8, holder_value<at::ftPv_SpecialN_800F5AF0>(cpu, ip));
  const u32 joint = gobj_object(cpu, gobj);
  check_joint_step<kBody, 0>(cpu, kJointTexts, joint, kGetScaleLine, ip + var::capture_scale, kGetScaleLine + 1,
                             kScaleVectorText);
  // Copies the three scale floats out of the root joint before pull has written to them.
  rt::guest_memmove(cpu, ip + var::capture_scale, joint + tul_jobj::scale, 12);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_80274ECC>(cpu, {gobj, 1});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
  call_from<kBody, at::it_8026BD54>(cpu, {gobj});
  call_from<kBody, at::it_80273408>(cpu, {gobj});
  // The hook is a guest address, not a C++ pointer, so it_802F258C must also be listed in kPorts
  // for pull to be reached.
  rt::write32(cpu, ip + it::state_hooks, at::it_802F258C);
}

void it_802F23EC(Cpu& cpu) {
  // The frame must be open before capture reads r1, because its locals are addressed from there.
  // The arguments are still in r3, r4 and f1 afterwards.
  const rt::Frame frame = rt::frame_enter(cpu, kCaptureFrame);
  capture(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

// A step no larger than the limit, its sign kept.
f64 limited_step(Cpu& cpu, f64 step, f64 limit, bool limit_first) {
  const f64 size = fcmp_less(cpu.regs, step, 0.0) ? ppc::fneg(step) : step;
  // Both forms give the same answer for ordinary numbers and differ just in operand order. A size
  // equal to the limit is not over it, so the step passes unchanged.
  const bool over = limit_first ? fcmp_less(cpu.regs, limit, size) : fcmp_greater(cpu.regs, size, limit);
  if (!over) return step;
  // A step of -7 with limit 2 becomes -2. The limit must not be negative, since its own sign would
  // carry into the result, and a limit of 0 stops movement on that axis.
  return ppc::fmuls(limit, fcmp_less(cpu.regs, step, 0.0) ? -1.0 : 1.0);
}

// The slot v is used three times in turn: for the remaining offset, for this frame's step, and for
// the fighter's current inhale point. The order of the stages below depends on that.
void pull(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1], v = sp + kStep;
  store_f32(cpu, v, f32_at(cpu, ip + var::offset_x));
  store_f32(cpu, v + 4, f32_at(cpu, ip + var::offset_y));
  // With z at zero, the distance below counts x and y alone.
  store_f32(cpu, v + 8, 0.0);
  const u32 joint = gobj_object(cpu, gobj);
  const f64 vx = f32_at(cpu, v), vy = f32_at(cpu, v + 4), vz = f32_at(cpu, v + 8);
  const f64 sum = ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  call_with_floats(cpu, at::sqrtf__Ff, {}, {sum});
  const f64 distance = cpu.regs.fpr[1].ps0;
  // Inside the radius the item shrinks toward the capture scale less the
  // depth; the scale follows the distance before this frame's step.
  if (fcmp_less(cpu.regs, distance, f32_at(cpu, ip + var::shrink_radius))) {
    // The strict comparison with a root that is not negative means the radius is above zero here,
    // so the division is sound.
    const f64 t = ppc::fdivs(distance, f32_at(cpu, ip + var::shrink_radius));
    const f64 depth = f32_at(cpu, ip + var::shrink_depth);
    // With radius 10, depth 0.75 and distance 4, t is 0.4 and s is 0.25 + 0.4 * 0.75 = 0.55. At
    // the radius s reaches 1, so the size does not jump on entry.
    const f64 s = ppc::fadds(ppc::fsubs(1.0, depth), ppc::fmuls(t, f32_at(cpu, ip + var::shrink_depth)));
    const u32 scale = sp + kScale;
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, scale + axis, s);
    // Multiplying by the captured scale axis by axis keeps the proportions of a model that was not
    // uniformly scaled.
    for (const u32 axis : {0u, 4u, 8u})
      store_f32(cpu, scale + axis, ppc::fmuls(f32_at(cpu, scale + axis), f32_at(cpu, ip + var::capture_scale + axis)));
    check_joint_step<kBody, 0>(cpu, kJointTexts, joint, kSetScaleLine, scale, kSetScaleLine + 1, kScaleVectorText);
    rt::guest_memmove(cpu, joint + tul_jobj::scale, scale, 12);
    // Without this the joint could go on using a matrix built from the old scale.
    jobj_mark_mtx_dirty_if_clean<kBody, rt::kSoleSite>(cpu, joint);
  }
  // The axes are limited separately, so the path can bend: from offsets 6 and 2 with both limits
  // 1, y arrives after two frames and x after six.
  const f64 step_x = limited_step(cpu, f32_at(cpu, v), f32_at(cpu, ip + var::step_x), true);
  store_f32(cpu, v, step_x);
  const f64 step_y = limited_step(cpu, f32_at(cpu, v + 4), f32_at(cpu, ip + var::step_y), false);
  store_f32(cpu, v + 4, step_y);
  // Once an offset is within its limit the whole of it is taken off, leaving exactly zero with no
  // overshoot.
  store_f32(cpu, ip + var::offset_x, ppc::fsubs(f32_at(cpu, ip + var::offset_x), f32_at(cpu, v)));
  store_f32(cpu, ip + var::offset_y, ppc::fsubs(f32_at(cpu, ip + var::offset_y), f32_at(cpu, v + 4)));
  // Overwrites the step in v, so both offsets must already be reduced.
  call_from<kBody, at::ftPv_SpecialN_800F5B5C>(cpu, {holder(cpu, ip), v});
  // Adding to the current point makes the item follow a moving fighter. An offset cut from 6 to 4
  // with the point now at x 5 puts the item at x 9.
  store_f32(cpu, ip + it::pos, ppc::fadds(f32_at(cpu, v), f32_at(cpu, ip + var::offset_x)));
  store_f32(cpu, ip + it::pos + 4, ppc::fadds(f32_at(cpu, v + 4), f32_at(cpu, ip + var::offset_y)));
  // The z word is copied as it is, with no offset or step limit.
  rt::write32(cpu, ip + it::pos + 8, rt::read32(cpu, v + 8));
}

void it_802F258C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPullFrame);
  pull(cpu, cpu.regs.gpr[3]);
}

void swallow(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 0});
  // Replaces the pull hook, so the offsets and the scale stay as the last pull left them.
  rt::write32(cpu, ip + it::state_hooks, at::it_802F289C);
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_80274ECC>(cpu, {gobj, 1});
  call_from<kBody, at::it_80273408>(cpu, {gobj});
}

void it_802F2810(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSwallowFrame);
  swallow(cpu, cpu.regs.gpr[3]);
}

void hold(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  // Passes the address of the item's own position instead of a local, so no offset or limit is
  // applied while the item is held.
  call_from<kBody, at::ftPv_SpecialN_800F5800>(cpu, {holder(cpu, ip), ip + it::pos});
}

void it_802F289C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHoldFrame);
  hold(cpu, cpu.regs.gpr[3]);
}

namespace rk = rt::return_kind;

// Both states' Anim and Coll entries just return zero and their Phys entries are empty; movement
// comes from the two hook functions. The last column names the register that carries the result.
constexpr Port kPorts[] = {
    {at::it_802F23AC, it_802F23AC, rk::f1},
    {at::it_802F23EC, it_802F23EC, rk::none},
    {at::itPuvel_2F23_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itPuvel_2F23_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itPuvel_2F23_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F258C, it_802F258C, rk::none},
    {at::it_802F2810, it_802F2810, rk::none},
    {at::itPuvel_2F23_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itPuvel_2F23_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itPuvel_2F23_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F289C, it_802F289C, rk::none},
};
// A new entry must go in at its address's place, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpuvel_2F23
