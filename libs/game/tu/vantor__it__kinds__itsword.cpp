// The beam sword: its blade's three tweens (swing, pick-up, pulse) and the
// scales they give two model joints, the swing requests and trail queries the
// fighter code makes, and the sword's spawn function, states and callbacks,
// each state entry setting the tweens going and each frame refreshing the
// blade.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/swung_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itsword {
namespace {

namespace at {
constexpr u32 ftLib_IsSwordSwing = 0x80086FA8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026EECC = 0x8026EECC;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 itSword_Spawn = 0x80284D54;
constexpr u32 it_80284E10 = 0x80284E10;
constexpr u32 it_80284E30 = 0x80284E30;
constexpr u32 it_80284FC4 = 0x80284FC4;
constexpr u32 it_80285024 = 0x80285024;
constexpr u32 it_80285084 = 0x80285084;
constexpr u32 it_80285140 = 0x80285140;
constexpr u32 it_802851FC = 0x802851FC;
constexpr u32 it_802852B8 = 0x802852B8;
constexpr u32 it_80285300 = 0x80285300;
constexpr u32 it_80285314 = 0x80285314;
constexpr u32 itSword_Logic12_Spawned = 0x80285338;
constexpr u32 it_80285424 = 0x80285424;
constexpr u32 itSword_UnkMotion0_Anim = 0x80285580;
constexpr u32 itSword_UnkMotion0_Phys = 0x802855C8;
constexpr u32 itSword_UnkMotion0_Coll = 0x802855CC;
constexpr u32 it_802855F8 = 0x802855F8;
constexpr u32 itSword_UnkMotion3_Anim = 0x80285744;
constexpr u32 itSword_UnkMotion3_Phys = 0x8028578C;
constexpr u32 itSword_UnkMotion3_Coll = 0x802857D8;
constexpr u32 itSword_Logic12_PickedUp = 0x80285804;
constexpr u32 itSword_UnkMotion2_Anim = 0x80285920;
constexpr u32 itSword_UnkMotion2_Phys = 0x80285AF4;
constexpr u32 itSword_UnkMotion2_Coll = 0x80285AF8;
constexpr u32 itSword_Logic12_Dropped = 0x80285B00;
constexpr u32 itSword_Logic12_Thrown = 0x80285C78;
constexpr u32 itSword_Logic12_EnteredAir = 0x80285DF0;
constexpr u32 itSword_UnkMotion4_Anim = 0x80285F2C;
constexpr u32 itSword_UnkMotion4_Phys = 0x80285F74;
constexpr u32 itSword_UnkMotion4_Coll = 0x80285F78;
constexpr u32 itSword_Logic12_DmgDealt = 0x80285FAC;
constexpr u32 itSword_Logic12_Reflected = 0x80285FE0;
constexpr u32 itSword_Logic12_Clanked = 0x80286000;
constexpr u32 itSword_Logic12_HitShield = 0x80286024;
constexpr u32 itSword_Logic12_ShieldBounced = 0x80286048;
constexpr u32 itSword_Logic12_EvtUnk = 0x80286068;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace it = item;

constexpr u32 kSwordKind = 12;
constexpr u32 kHiddenJointFlag = 0x10;
constexpr u32 kSwingingResult = 1;

// The unit's copy of the joint header's assert texts; the third is the
// expression of the vector check.
constexpr JointHeaderTexts kTexts{0x804D5220, 0x804D5228, 0x803F5800};
constexpr u32 kBaseScaleLine = 888, kBladeLine = 791, kHiltLine = 760, kHiltVectorLine = 761;

// The sword's variables in the Item record.
namespace var {
constexpr u32 xDD4 = 0xDD4;        // s32, 0 at creation
constexpr u32 swing = 0xDD8;       // tween, blade stretch of a swing
constexpr u32 pick_up = 0xDF0;     // tween, blade growth in the hand
constexpr u32 pulse = 0xE08;       // tween, blade pulse while held
constexpr u32 base_scale = 0xE20;  // f32, joint 6's y scale as modelled
constexpr u32 xE24 = 0xE24;        // f32, 0.0 at creation
constexpr u32 xE28 = 0xE28;        // s32, 0 at creation
}  // namespace var

// A tween of the blade, 24 bytes.
namespace tween {
constexpr u32 counter = 0x00;    // s32
constexpr u32 end = 0x04;        // s32
constexpr u32 direction = 0x08;  // s32: 1 up, -1 down, 0 stopped
constexpr u32 value = 0x0C;      // f32
constexpr u32 target = 0x10;     // f32
constexpr u32 step = 0x14;       // f32, added to the value per frame
}  // namespace tween

// The sword's attribute block (kind data +4).
namespace attr {
constexpr u32 spawn_vel_y = 0x0C;   // f32, read by the swung items' spawn steps
constexpr u32 pulse_low = 0x10;     // f32
constexpr u32 pulse_high = 0x14;    // f32
constexpr u32 pulse_frames = 0x18;  // s32, one half of a pulse
constexpr u32 trail = 0x1C;         // the after-image code's block
}  // namespace attr

enum State : u32 { kFalling = 1, kHeld = 2, kFlying = 3, kSettling = 4 };

constexpr u32 kBladeJoint = 6, kHiltJoint = 3, kTrailJoint = 5;
constexpr u32 kRetractFrames = 4, kExtendFrames = 4;
constexpr u32 kBladeScaleFactor = 0x3E99999A;  // 0.3
constexpr u32 kTrailLengthFactor = 0x41207AE1;  // 10.03

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + 4); }
u32 joint_of(Cpu& cpu, u32 ip, u32 n) { return rt::read32(cpu, rt::read32(cpu, ip + it::joint_table) + 4 * n); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
}

// ---- The tweens ----

// A tween's counter, end and direction, stored in that order.
void set_frames(Cpu& cpu, u32 t, u32 counter, u32 end, u32 direction) {
  rt::write32(cpu, t + tween::counter, counter);
  rt::write32(cpu, t + tween::end, end);
  rt::write32(cpu, t + tween::direction, direction);
}

// s32 to single through the guest's conversion idiom, the Self's k-th.
template <u32 Self>
f64 frames_as_single(Cpu& cpu, u32 k, u32 frames) {
  return ppc::to_single(int_to_float<Self>(cpu, k, frames, true));
}

// step = (target - value) / counter, all three read back from the tween.
template <u32 Self>
void step_toward_target_by_counter(Cpu& cpu, u32 t, u32 k) {
  const f64 diff = ppc::fsubs(f32_at(cpu, t + tween::target), f32_at(cpu, t + tween::value));
  store_f32(cpu, t + tween::step, ppc::fdivs(diff, frames_as_single<Self>(cpu, k, rt::read32(cpu, t + tween::counter))));
}

// Swing or pick-up retract: back to 1.0 over four frames from where it is.
template <u32 Self>
void retract(Cpu& cpu, u32 t, u32 k) {
  set_frames(cpu, t, kRetractFrames, 0, u32(-1));
  store_f32(cpu, t + tween::target, 1.0);
  step_toward_target_by_counter<Self>(cpu, t, k);
}

// Back to the pulse low value over the pulse frames.
template <u32 Self>
void retract_pulse(Cpu& cpu, u32 ip, u32 k) {
  const u32 attrs = attributes(cpu, ip);
  const u32 t = ip + var::pulse;
  set_frames(cpu, t, rt::read32(cpu, attrs + attr::pulse_frames), 0, u32(-1));
  store_f32(cpu, t + tween::target, f32_at(cpu, attrs + attr::pulse_low));
  const f64 diff = ppc::fsubs(f32_at(cpu, attrs + attr::pulse_low), f32_at(cpu, t + tween::value));
  store_f32(cpu, t + tween::step,
            ppc::fdivs(diff, frames_as_single<Self>(cpu, k, rt::read32(cpu, attrs + attr::pulse_frames))));
}

// From the pulse low value up to the pulse high value over the pulse frames.
template <u32 Self>
void start_pulse(Cpu& cpu, u32 ip, u32 k) {
  const u32 attrs = attributes(cpu, ip);
  const u32 t = ip + var::pulse;
  set_frames(cpu, t, 0, rt::read32(cpu, attrs + attr::pulse_frames), 1);
  store_f32(cpu, t + tween::value, f32_at(cpu, attrs + attr::pulse_low));
  store_f32(cpu, t + tween::target, f32_at(cpu, attrs + attr::pulse_high));
  const f64 diff = ppc::fsubs(f32_at(cpu, attrs + attr::pulse_high), f32_at(cpu, attrs + attr::pulse_low));
  store_f32(cpu, t + tween::step,
            ppc::fdivs(diff, frames_as_single<Self>(cpu, k, rt::read32(cpu, attrs + attr::pulse_frames))));
}

// The pick-up growth, 1.0 to 2.0 over four frames.
void extend_pick_up(Cpu& cpu, u32 ip) {
  const u32 t = ip + var::pick_up;
  set_frames(cpu, t, 0, kExtendFrames, 1);
  store_f32(cpu, t + tween::value, 1.0);
  store_f32(cpu, t + tween::target, 2.0);
  const f64 diff = ppc::fsubs(f32_at(cpu, t + tween::target), f32_at(cpu, t + tween::value));
  store_f32(cpu, t + tween::step, ppc::fdivs(diff, 4.0));
}

// The three tweens back toward rest, in the order the state entries use.
template <u32 Self>
void retract_all(Cpu& cpu, u32 ip) {
  retract<Self>(cpu, ip + var::swing, 0);
  retract<Self>(cpu, ip + var::pick_up, 1);
  retract_pulse<Self>(cpu, ip, 2);
}

// One frame of the blade: the three tween steps, then the joint scales.
void refresh_blade(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::it_80285084>(cpu, {gobj});
  call_from<kBody, at::it_80285140>(cpu, {gobj});
  call_from<kBody, at::it_802851FC>(cpu, {gobj});
  call_from<kBody, at::it_80284E30>(cpu, {gobj});
}

// A tween step (the same code for each tween): the counter toward its end,
// the value toward its target, each stopped once it has passed.
template <u32 Tween>
void step_tween(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 t = item_of(cpu, r.gpr[3]) + Tween;
  const i32 direction = s32_at(cpu, t + tween::direction);
  const i32 counter = i32(u32(s32_at(cpu, t + tween::counter)) + u32(direction));
  rt::write32(cpu, t + tween::counter, u32(counter));
  const i32 end = s32_at(cpu, t + tween::end);
  if ((direction > 0 && counter > end) || (direction < 0 && counter < end)) {
    rt::write32(cpu, t + tween::counter, u32(end));
    rt::write32(cpu, t + tween::direction, 0);
  }
  const f64 step = f32_at(cpu, t + tween::step);
  const f64 value = ppc::fadds(f32_at(cpu, t + tween::value), step);
  store_f32(cpu, t + tween::value, value);
  const f64 target = f32_at(cpu, t + tween::target);
  if ((fcmp_greater(r, step, 0.0) && fcmp_greater(r, value, target)) ||
      (fcmp_less(r, step, 0.0) && fcmp_less(r, value, target))) {
    store_f32(cpu, t + tween::value, target);
    store_f32(cpu, t + tween::step, 0.0);
  }
}

// ---- The blade's scale ----

// fmuls(0.3, pick-up value x (base scale x swing value)).
f64 blade_scale(Cpu& cpu, u32 ip) {
  const f64 inner = ppc::fmuls(f32_at(cpu, ip + var::base_scale), f32_at(cpu, ip + var::swing + tween::value));
  return ppc::fmuls(single(kBladeScaleFactor), ppc::fmuls(f32_at(cpu, ip + var::pick_up + tween::value), inner));
}

void it_80284E30(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const f64 scale = blade_scale(cpu, ip);
  const u32 blade = joint_of(cpu, ip, kBladeJoint);
  set_joint_single<kBody, 0, 0>(cpu, kTexts, blade, tul_jobj::scale + 4, scale, kBladeLine);
  const u32 v = cpu.regs.gpr[1] + 16;
  if (rt::read32(cpu, ip + it::state) == kHeld) {
    const f64 pulse = f32_at(cpu, ip + var::pulse + tween::value);
    const f64 wide = ppc::fmadds(1.5, pulse, scale);
    store_f32(cpu, v, wide);
    store_f32(cpu, v + 4, ppc::fadds(scale, pulse));
    store_f32(cpu, v + 8, wide);
  } else {
    store_f32(cpu, v, 1.0);
    store_f32(cpu, v + 4, scale);
    store_f32(cpu, v + 8, 1.0);
  }
  const u32 hilt = joint_of(cpu, ip, kHiltJoint);
  set_joint_vector3<kBody, 1, 1>(cpu, kTexts, hilt, tul_jobj::scale, v, kHiltLine, kHiltVectorLine,
                                 kTexts.quaternion);
}

// Swing grow: r4 frames, f1 the value to reach; always from 1.0.
void it_80284FC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = item_of(cpu, cpu.regs.gpr[3]) + var::swing;
  const u32 frames = cpu.regs.gpr[4];
  set_frames(cpu, t, 0, frames, 1);
  store_f32(cpu, t + tween::value, 1.0);
  store_f32(cpu, t + tween::target, ppc::frsp(cpu.regs.fpr[1].ps0));
  const f64 diff = ppc::fsubs(f32_at(cpu, t + tween::target), f32_at(cpu, t + tween::value));
  store_f32(cpu, t + tween::step, ppc::fdivs(diff, frames_as_single<at::it_80284FC4>(cpu, 0, frames)));
}

// Swing shrink: back to 1.0 over r4 frames from the current value.
void it_80285024(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = item_of(cpu, cpu.regs.gpr[3]) + var::swing;
  set_frames(cpu, t, cpu.regs.gpr[4], 0, u32(-1));
  store_f32(cpu, t + tween::target, 1.0);
  step_toward_target_by_counter<at::it_80285024>(cpu, t, 0);
}

// Trail sizes: r4 gets 0.0, r5 the trail length, each unless 0.
void it_802852B8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const f64 scale = blade_scale(cpu, item_of(cpu, r.gpr[3]));
  if (r.gpr[4] != 0) store_f32(cpu, r.gpr[4], 0.0);
  if (r.gpr[5] != 0) store_f32(cpu, r.gpr[5], ppc::fmuls(single(kTrailLengthFactor), scale));
}

void it_80285300(Cpu& cpu) {
  cpu.regs.gpr[3] = attributes(cpu, item_of(cpu, cpu.regs.gpr[3])) + attr::trail;
}

void it_80285314(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_80272CC0>(cpu, {cpu.regs.gpr[3], kTrailJoint});
}

// ---- The item ----

void itSword_Spawn(Cpu& cpu) {
  swung_item::spawn<at::it_80285424>(cpu, kSwordKind, swung_item::DepthZeroed::in_descriptor);
}

// The drawing callback: the item core's drawing with r3 and r4 as they come.
void it_80284E10(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8026EECC>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// Counter, end and direction 0, value and target 1.0, step 0.0.
void reset_tween(Cpu& cpu, u32 t) {
  set_frames(cpu, t, 0, 0, 0);
  store_f32(cpu, t + tween::value, 1.0);
  store_f32(cpu, t + tween::target, 1.0);
  store_f32(cpu, t + tween::step, 0.0);
}

void itSword_Logic12_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  swung_item::start_spawned(cpu, gobj);
  rt::write32(cpu, ip + var::xDD4, 0);
  for (const u32 t : {var::swing, var::pick_up, var::pulse}) reset_tween(cpu, ip + t);
  store_f32(cpu, ip + var::xE24, 0.0);
  const u32 blade = joint_of(cpu, ip, kBladeJoint);
  if (blade == 0) call_from<kBody, at::__assert>(cpu, {kTexts.file, kBaseScaleLine, kTexts.null_joint});
  store_f32(cpu, ip + var::base_scale, f32_at(cpu, blade + tul_jobj::scale + 4));
  rt::write32(cpu, ip + var::xE28, 0);
  call_from<kBody, at::it_802855F8>(cpu, {gobj});
}

void it_80285424(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  swung_item::come_to_rest(cpu, gobj);
  retract_all<at::it_80285424>(cpu, item_of(cpu, gobj));
  refresh_blade(cpu, gobj);
}

void it_802855F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  enter_state(cpu, gobj, kFalling, 2);
  rt::write32(cpu, ip + it::floor_hits, 0);
  retract_all<at::it_802855F8>(cpu, ip);
  refresh_blade(cpu, gobj);
}

// The animation of the resting, flying and settling states.
void refresh_only(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  refresh_blade(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void itSword_Logic12_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {swung_item::first_child_joint(cpu, gobj), kHiddenJointFlag});
  enter_state(cpu, gobj, kHeld, 2);
  rt::write32(cpu, ip + it::floor_hits, 0);
  retract<at::itSword_Logic12_PickedUp>(cpu, ip + var::swing, 0);
  extend_pick_up(cpu, ip);
  refresh_blade(cpu, gobj);
}

// The held state's frame: the swing tween goes back unless the holder swings,
// the pulse turns at each end of its run.
void itSword_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 attrs = attributes(cpu, ip);
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (owner != 0 && call_from<kBody, at::ftLib_IsSwordSwing>(cpu, {owner}) != kSwingingResult)
    retract<at::itSword_UnkMotion2_Anim>(cpu, ip + var::swing, 0);
  const u32 t = ip + var::pulse;
  if (rt::read32(cpu, t + tween::direction) == 0 && rt::read32(cpu, t + tween::counter) == rt::read32(cpu, t + tween::end)) {
    const u32 end = rt::read32(cpu, t + tween::end);
    if (end == 0)
      start_pulse<at::itSword_UnkMotion2_Anim>(cpu, ip, 2);
    else if (end == rt::read32(cpu, attrs + attr::pulse_frames))
      retract_pulse<at::itSword_UnkMotion2_Anim>(cpu, ip, 1);
  }
  refresh_blade(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

// Dropped and Thrown: the same code twice.
template <u32 Self>
void let_go(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 joint = swung_item::first_child_joint(cpu, gobj);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHiddenJointFlag});
  enter_state(cpu, gobj, kFlying, 6);
  retract_all<Self>(cpu, ip);
  refresh_blade(cpu, gobj);
}

void itSword_Logic12_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  enter_state(cpu, gobj, kSettling, 2);
  retract_all<at::itSword_Logic12_EnteredAir>(cpu, item_of(cpu, gobj));
  refresh_blade(cpu, gobj);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itSword_Spawn, itSword_Spawn, rk::r3},
    {at::it_80284E10, it_80284E10, rk::none},
    {at::it_80284E30, it_80284E30, rk::none},
    {at::it_80284FC4, it_80284FC4, rk::none},
    {at::it_80285024, it_80285024, rk::none},
    {at::it_80285084, step_tween<var::swing>, rk::none},
    {at::it_80285140, step_tween<var::pick_up>, rk::none},
    {at::it_802851FC, step_tween<var::pulse>, rk::none},
    {at::it_802852B8, it_802852B8, rk::none},
    {at::it_80285300, it_80285300, rk::r3},
    {at::it_80285314, it_80285314, rk::r3},
    {at::itSword_Logic12_Spawned, itSword_Logic12_Spawned, rk::none},
    {at::it_80285424, it_80285424, rk::none},
    {at::itSword_UnkMotion0_Anim, refresh_only, rk::r3},
    {at::itSword_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSword_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_802855F8>, rk::r3},
    {at::it_802855F8, it_802855F8, rk::none},
    {at::itSword_UnkMotion3_Anim, refresh_only, rk::r3},
    {at::itSword_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itSword_UnkMotion3_Coll, item_kind::step_then<at::it_8026E15C, at::it_80285424>, rk::r3},
    {at::itSword_Logic12_PickedUp, itSword_Logic12_PickedUp, rk::none},
    {at::itSword_UnkMotion2_Anim, itSword_UnkMotion2_Anim, rk::r3},
    {at::itSword_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itSword_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::itSword_Logic12_Dropped, let_go<at::itSword_Logic12_Dropped>, rk::none},
    {at::itSword_Logic12_Thrown, let_go<at::itSword_Logic12_Thrown>, rk::none},
    {at::itSword_Logic12_EnteredAir, itSword_Logic12_EnteredAir, rk::none},
    {at::itSword_UnkMotion4_Anim, refresh_only, rk::r3},
    {at::itSword_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itSword_UnkMotion4_Coll, item_kind::step_then<at::it_8026E8C4, at::it_80285424, at::it_802855F8>, rk::r3},
    {at::itSword_Logic12_DmgDealt, item_shared::thrown_hit, rk::r3},
    {at::itSword_Logic12_Reflected, item_shared::reflected, rk::r3},
    {at::itSword_Logic12_Clanked, item_shared::clank, rk::r3},
    {at::itSword_Logic12_HitShield, item_shared::clank, rk::r3},
    {at::itSword_Logic12_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itSword_Logic12_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsword
