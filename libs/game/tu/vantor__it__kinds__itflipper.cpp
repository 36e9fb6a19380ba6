// The spinning bumper: thrown, it flies a count of frames and then settles
// where it is, or stage code places it on a joint already settled; settled,
// it spins on every contact, pushes itself off other bumpers, turns its
// first two hitboxes off for a while after each contact and expires.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/spawn_desc_at_point.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itflipper {
namespace {

namespace at {
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetPosDelta = 0x80086BEC;
constexpr u32 ftLib_80087284 = 0x80087284;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026E0F4 = 0x8026E0F4;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272560 = 0x80272560;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272674 = 0x80272674;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 itFlipper_Spawn = 0x80290938;
constexpr u32 itFlipper_Spawned = 0x80290A20;
constexpr u32 itFlipper_UpdateSpin = 0x80290A7C;
constexpr u32 itFlipper_AddSpinImpulse = 0x80290C38;
constexpr u32 itFlipper_SpinFromFighter = 0x80290CE8;
constexpr u32 itFlipper_Repel = 0x80290DD4;
constexpr u32 itFlipper_EnterResting = 0x80290E78;
constexpr u32 itFlipper_Resting_Anim = 0x80290EC8;
constexpr u32 itFlipper_Resting_Phys = 0x80290ED0;
constexpr u32 itFlipper_Resting_Coll = 0x80290ED4;
constexpr u32 itFlipper_EnterFalling = 0x80290F00;
constexpr u32 itFlipper_Falling_Anim = 0x80290F28;
constexpr u32 itFlipper_Falling_Phys = 0x80290F30;
constexpr u32 itFlipper_Falling_Coll = 0x80290F60;
constexpr u32 itFlipper_PickedUp = 0x80290F8C;
constexpr u32 itFlipper_Held_Anim = 0x80290FB4;
constexpr u32 itFlipper_Held_Phys = 0x80290FBC;
constexpr u32 itFlipper_Dropped = 0x80290FC0;
constexpr u32 itFlipper_Thrown = 0x80290FE0;
constexpr u32 itFlipper_Inflight_Anim = 0x80291068;
constexpr u32 itFlipper_Inflight_Phys = 0x802910A8;
constexpr u32 itFlipper_Inflight_Coll = 0x80291188;
constexpr u32 itFlipper_Settle = 0x80291254;
constexpr u32 itFlipper_EnterActive = 0x8029131C;
constexpr u32 itFlipper_UpdateActive = 0x80291344;
constexpr u32 itFlipper_Active_Anim = 0x802914C8;
constexpr u32 itFlipper_Spinning_Anim = 0x8029151C;
constexpr u32 itFlipper_Spinning_Phys = 0x80291570;
constexpr u32 itFlipper_Spinning_Coll = 0x802915B4;
constexpr u32 itFlipper_DmgDealt = 0x802915E8;
constexpr u32 itFlipper_Clanked = 0x802917C8;
constexpr u32 itFlipper_HitShield = 0x802918A0;
constexpr u32 itFlipper_Reflected = 0x80291978;
constexpr u32 itFlipper_ShieldBounced = 0x80291998;
constexpr u32 itFlipper_DmgReceived = 0x802919B8;
constexpr u32 itFlipper_EnteredAir = 0x80291B58;
constexpr u32 itFlipper_Airborne_Anim = 0x80291B80;
constexpr u32 itFlipper_Airborne_Phys = 0x80291B88;
constexpr u32 itFlipper_Airborne_Coll = 0x80291B8C;
constexpr u32 itFlipper_EvtUnk = 0x80291BC0;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The bumper's attribute block (kind data +4).
namespace attr {
constexpr u32 flight_frames = 0x00;       // s32
constexpr u32 long_flight_frames = 0x04;  // s32, thrown from an action state above 107
constexpr u32 lifetime = 0x08;            // s32
constexpr u32 wall_bounce = 0x0C;         // f32
constexpr u32 floor_bounce = 0x10;        // f32
constexpr u32 hit_cooldown = 0x14;        // s32
constexpr u32 spin_per_move = 0x18;       // f32 degrees per unit of a fighter's movement
constexpr u32 spin_impulse = 0x1C;        // f32 radians per frame
constexpr u32 spin_slow_down = 0x20;      // f32 radians per frame
constexpr u32 max_spin = 0x24;            // f32 radians per frame
}  // namespace attr

// The bumper's variables in the Item record.
namespace var {
constexpr u32 flight_frames = 0xDD4;  // s32
constexpr u32 placed = 0xDD8;         // s32, 1 once settled
constexpr u32 hit_cooldown = 0xDDC;   // s32
constexpr u32 spin_angle = 0xDE0;     // f32
constexpr u32 spin_speed = 0xDE4;     // f32
constexpr u32 stage_fixed = 0xDE8;    // s32, 1 when placed on a stage joint
constexpr u32 anchor_joint = 0xDEC;   // ptr TUL_JObj
}  // namespace var

// The item common data's fields read here.
constexpr u32 kCommonFlickerFrames = 0x34;  // u32
constexpr u32 kCommonBounceUp = 0x60;       // f32
constexpr u32 kCommonFlightSpin = 0x68;     // f32

constexpr FlagBit kSettledMark{0xDD1, 0x40};

constexpr u32 kFlipperKind = 20;
constexpr u32 kHeld = 2, kInflight = 3, kActive = 5, kSpinning = 6;
constexpr i32 kLastScaledFlightFrame = 10, kBounceBackFrames = 5;

constexpr u32 kPiBits = 0x40490FDB, kTwoPiBits = 0x40C90FDB, kDegreeBits = 0x3C8EFA35;
constexpr u32 kPushFactorBits = 0x3E4CCCCD;  // 0.2
constexpr u32 kDriftStopBits = 0x3C23D70A;   // 0.01
constexpr u32 kDriftDampBits = 0x3F666666;   // 0.9
constexpr f64 kNoFighterSpin = 10.0;         // degrees

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D52C0, 0x804D52C8, 0x803F5F18};
constexpr u32 kSetRotXLine = 639;

// The frames' locals, from the new r1.
constexpr u32 kSpawnPoint = 0x10, kSpawnDesc = 0x1C;
constexpr u32 kMoveLocal = 0x08, kPushLocal = 0x18;
constexpr u32 kSpinPointAlone = 0x2C, kSpinPointInContact = 0x4C;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
u32 sp(Cpu& cpu) { return cpu.regs.gpr[1]; }

// ---- Steps that several entries run inside their own frames ----

// The spin impulse of a contact with the object in the Item word `object`:
// at the fighter's camera bone and growing with its movement when it is a
// fighter, else 10 degrees at the bumper; the word is cleared once read.
void contact_spin(Cpu& cpu, u32 gobj, u32 ip, u32 object, u32 point_local) {
  const u32 point = sp(cpu) + point_local, move = sp(cpu) + kMoveLocal;
  copy_words(cpu, point, ip + it::pos, 12);
  f64 spin = kNoFighterSpin;
  const u32 other = word(cpu, ip + object);
  if (other != 0) {
    if (call_from<kBody, at::ftLib_IsFighter>(cpu, {other}) != 0) {
      call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {other, point});
      call_from<kBody, at::ftLib_GetPosDelta>(cpu, {other, move});
      const f64 dx = f32_at(cpu, move), dy = f32_at(cpu, move + 4);
      const f64 squared = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
      call_with_floats(cpu, at::sqrtf__Ff, {}, {squared});
      spin = ppc::fmuls(f32_at(cpu, item::kind_attrs(cpu, ip) + attr::spin_per_move), cpu.regs.fpr[1].ps0);
    }
    set_word(cpu, ip + object, 0);
  }
  call_with_floats(cpu, at::itFlipper_AddSpinImpulse, {gobj, point}, {ppc::fmuls(single(kDegreeBits), spin)});
}

// Away from another bumper of kind `other_kind` at `other_pos`, by a fifth
// of the unit direction in x and y; the push vector is zeroed first whatever
// the kind.
void repel(Cpu& cpu, u32 ip, u32 other_kind, u32 other_pos) {
  const u32 push = sp(cpu) + kPushLocal;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, push + axis, 0.0);
  if (i32(other_kind) != i32(kFlipperKind)) return;
  store_f32(cpu, push, ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, other_pos)));
  store_f32(cpu, push + 4, ppc::fsubs(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, other_pos + 4)));
  call_from<kBody, at::lbVector_NormalizeXY>(cpu, {push});
  store_f32(cpu, push, ppc::fmuls(f32_at(cpu, push), single(kPushFactorBits)));
  store_f32(cpu, push + 4, ppc::fmuls(f32_at(cpu, push + 4), single(kPushFactorBits)));
  store_f32(cpu, ip + it::vel, ppc::fadds(f32_at(cpu, ip + it::vel), f32_at(cpu, push)));
  store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, push + 4)));
}

// A contact before settling: the item core's bounce early in the flight,
// else the velocity mirrored with a kick upward.
void bounce_back(Cpu& cpu, u32 gobj, u32 ip) {
  if (i32(word(cpu, ip + var::flight_frames)) > kBounceBackFrames) {
    call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
    return;
  }
  store_f32(cpu, ip + it::vel, ppc::fmuls(-1.0, f32_at(cpu, ip + it::vel)));
  store_f32(cpu, ip + it::vel + 4,
            ppc::fmadds(-1.0, f32_at(cpu, ip + it::vel + 4), f32_at(cpu, common_data(cpu) + kCommonBounceUp)));
}

// The cooldown restarted and hitboxes 0 and 1 off, after the contact spin.
void start_hit_cooldown(Cpu& cpu, u32 ip) {
  set_word(cpu, ip + var::hit_cooldown, word(cpu, item::kind_attrs(cpu, ip) + attr::hit_cooldown));
}
void hitboxes_off(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::it_80272560, 0>(cpu, {gobj, 0});
  call_from<kBody, at::it_80272560, 1>(cpu, {gobj, 1});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
}

bool stage_fixed(Cpu& cpu, u32 ip) { return word(cpu, ip + var::stage_fixed) != 0; }

// The reactions of a settled bumper to a hit it deals or takes: the contact
// spin from the object in `object`, the push off the item of kind word
// `kind` at `pos` (all Item fields).
void contact_reaction(Cpu& cpu, u32 gobj, u32 ip, u32 object, u32 kind, u32 pos) {
  start_hit_cooldown(cpu, ip);
  contact_spin(cpu, gobj, ip, object, kSpinPointInContact);
  hitboxes_off(cpu, gobj);
  if (!stage_fixed(cpu, ip)) repel(cpu, ip, word(cpu, ip + kind), ip + pos);
}

// ---- Ports ----

void itFlipper_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 joint = cpu.regs.gpr[3];
  if (joint == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 point = sp(cpu) + kSpawnPoint, desc = sp(cpu) + kSpawnDesc;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, point});
  fill_spawn_desc_at_point(cpu, desc, kFlipperKind, point);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::stage_fixed, 1);
  set_word(cpu, ip + var::anchor_joint, joint);
  call_from<kBody, at::itFlipper_Settle>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

void itFlipper_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::flight_frames, 0);
  set_word(cpu, ip + var::placed, 0);
  set_word(cpu, ip + var::hit_cooldown, 0);
  store_f32(cpu, ip + var::spin_angle, 0.0);
  store_f32(cpu, ip + var::spin_speed, 0.0);
  set_word(cpu, ip + var::stage_fixed, 0);
  set_word(cpu, ip + var::anchor_joint, 0);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::itFlipper_EnterFalling>(cpu, {gobj});
}

// The speed wrapped into [-pi, pi] once and slowed toward zero, the angle
// advanced by it and shown as rotation X of the root's grandchild joint.
void itFlipper_UpdateSpin(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x28);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  u32 spin_joint = 0;
  if (root != 0) {
    const u32 child = word(cpu, root + tul_jobj::child);
    if (child != 0) spin_joint = word(cpu, child + tul_jobj::child);
  }
  const u32 speed = ip + var::spin_speed;
  const f64 pi = single(kPiBits), two_pi = single(kTwoPiBits);
  if (fcmp_greater(r, f32_at(cpu, speed), pi)) store_f32(cpu, speed, ppc::fsubs(f32_at(cpu, speed), two_pi));
  if (fcmp_less(r, f32_at(cpu, speed), ppc::fneg(pi))) store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), two_pi));
  const f64 v = f32_at(cpu, speed);
  if (fcmp_less(r, v, 0.0) || fcmp_greater(r, v, 0.0)) {
    const f64 d = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::spin_slow_down);
    if (fcmp_less(r, ppc::fabs(v), d))
      store_f32(cpu, speed, 0.0);
    else
      store_f32(cpu, speed, fcmp_greater(r, v, 0.0) ? ppc::fsubs(v, d) : ppc::fadds(v, d));
  }
  const f64 angle = ppc::fadds(f32_at(cpu, ip + var::spin_angle), f32_at(cpu, speed));
  store_f32(cpu, ip + var::spin_angle, angle);
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, spin_joint, 0, angle, kSetRotXLine);
}

// r4 = the contact point, f1 = the impulse: signed by the quarter the point
// lies in around the bumper, clamped to the largest spin speed.
void itFlipper_AddSpinImpulse(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], point = r.gpr[4], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 t = ppc::fadds(r.fpr[1].ps0, f32_at(cpu, attrs + attr::spin_impulse));
  const u32 speed = ip + var::spin_speed;
  const bool right = fcmp_greater(r, f32_at(cpu, point), f32_at(cpu, ip + it::pos));
  const bool above = fcmp_greater(r, f32_at(cpu, point + 4), f32_at(cpu, ip + it::pos + 4));
  const f64 v = f32_at(cpu, speed);
  store_f32(cpu, speed, right == above ? ppc::fadds(v, t) : ppc::fsubs(v, t));
  const f64 max = f32_at(cpu, attrs + attr::max_spin);
  if (fcmp_greater(r, f32_at(cpu, speed), max)) store_f32(cpu, speed, max);
  if (fcmp_less(r, f32_at(cpu, speed), ppc::fneg(max))) store_f32(cpu, speed, ppc::fneg(max));
}

void itFlipper_SpinFromFighter(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 gobj = cpu.regs.gpr[3];
  contact_spin(cpu, gobj, item_of(cpu, gobj), it::last_hit_fighter, kSpinPointAlone);
}

// r4 = the other item's kind, r5 = its position.
void itFlipper_Repel(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const rt::Regs& r = cpu.regs;
  repel(cpu, item_of(cpu, r.gpr[3]), r.gpr[4], r.gpr[5]);
}

void itFlipper_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 holder = word(cpu, ip + it::owner);
  if (holder != 0) {
    const bool long_flight = call_from<kBody, at::ftLib_80087284>(cpu, {holder}) != 0;
    const u32 attrs = item::kind_attrs(cpu, ip);
    set_word(cpu, ip + var::flight_frames,
             word(cpu, attrs + (long_flight ? attr::long_flight_frames : attr::flight_frames)));
  }
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kInflight, 6});
}

void itFlipper_Inflight_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const i32 left = i32(word(cpu, ip + var::flight_frames)) - 1;
  set_word(cpu, ip + var::flight_frames, u32(left));
  if (left < 1) call_from<kBody, at::itFlipper_Settle>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Gravity; over the last ten flight frames the speed scaled by n / (n + 1).
void itFlipper_Inflight_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  item_shared::fall_by_attributes(cpu, gobj);
  const u32 left = word(cpu, ip + var::flight_frames);
  if (i32(left) <= kLastScaledFlightFrame) {
    const f64 n = ppc::frsp(int_to_float<at::itFlipper_Inflight_Phys>(cpu, 0, left, true));
    const f64 q = ppc::fdivs(n, ppc::fadds(1.0, n));
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), q));
    store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + it::vel + 4), q));
  }
  call_with_floats(cpu, at::it_80274658, {gobj}, {f32_at(cpu, common_data(cpu) + kCommonFlightSpin)});
}

// Walls (0xC), ceiling (2) and floor (1) each scale x when their bits are
// set; y is scaled by all three factors on any contact, as the game does.
void itFlipper_Inflight_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 contacts = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  if ((contacts & 0xFF) != 0) {
    const u32 attrs = item::kind_attrs(cpu, ip), vx = ip + it::vel, vy = ip + it::vel + 4;
    const auto scale = [&](u32 field, f64 factor) { store_f32(cpu, field, ppc::fmuls(f32_at(cpu, field), factor)); };
    if (contacts & 0xC) scale(vx, ppc::fneg(f32_at(cpu, attrs + attr::wall_bounce)));
    scale(vy, f32_at(cpu, attrs + attr::wall_bounce));
    if (contacts & 0x2) scale(vx, f32_at(cpu, attrs + attr::wall_bounce));
    scale(vy, ppc::fneg(f32_at(cpu, attrs + attr::wall_bounce)));
    if (contacts & 0x1) scale(vx, f32_at(cpu, attrs + attr::floor_bounce));
    scale(vy, ppc::fneg(f32_at(cpu, attrs + attr::floor_bounce)));
  }
  cpu.regs.gpr[3] = 0;
}

void itFlipper_Settle(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + it::landing_guard, 0);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  set_flag(cpu, ip, kSettledMark, true);
  set_word(cpu, ip + var::placed, 1);
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  if (stage_fixed(cpu, ip)) call_from<kBody, at::it_8027542C>(cpu, {gobj});
  const u32 lifetime = word(cpu, item::kind_attrs(cpu, ip) + attr::lifetime);
  store_f32(cpu, ip + it::life_timer, ppc::frsp(int_to_float<at::itFlipper_Settle>(cpu, 0, lifetime, true)));
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  call_from<kBody, at::itFlipper_EnterActive>(cpu, {gobj});
}

// Small drift in x or y (a NaN too) stops, larger drift slows by a tenth.
void damp_drift(Cpu& cpu, u32 field) {
  const f64 v = f32_at(cpu, field);
  store_f32(cpu, field,
            fcmp_greater_or_equal(cpu.regs, ppc::fabs(v), single(kDriftStopBits))
                ? ppc::fmuls(v, single(kDriftDampBits))
                : 0.0);
}

// r3 = 1 once the lifetime is over (never for a stage bumper).
void itFlipper_UpdateActive(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x30);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::itFlipper_UpdateSpin>(cpu, {gobj});
  damp_drift(cpu, ip + it::vel);
  damp_drift(cpu, ip + it::vel + 4);
  const i32 cooldown = i32(word(cpu, ip + var::hit_cooldown));
  if (cooldown > 0) {
    set_word(cpu, ip + var::hit_cooldown, u32(cooldown - 1));
    if (cooldown - 1 == 0) {
      call_from<kBody, at::it_80272674, 0>(cpu, {gobj, 0});
      call_from<kBody, at::it_80272674, 1>(cpu, {gobj, 1});
      call_from<kBody, at::lbColl_80008440, 0>(cpu, {ip + it::hitboxes});
      call_from<kBody, at::lbColl_80008440, 1>(cpu, {ip + it::hitboxes + it::kHitboxSize});
      call_from<kBody, at::it_802756E0>(cpu, {gobj});
    }
  }
  if (stage_fixed(cpu, ip)) {
    r.gpr[3] = 0;
    return;
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  const f64 life = f32_at(cpu, ip + it::life_timer);
  if (fcmp_less_or_equal(r, life, 0.0)) {
    r.gpr[3] = 1;
    return;
  }
  const u32 flicker = word(cpu, common_data(cpu) + kCommonFlickerFrames);
  if (fcmp_less_or_equal(r, life, ppc::frsp(int_to_float<at::itFlipper_UpdateActive>(cpu, 0, flicker, false))))
    call_from<kBody, at::it_802728C8>(cpu, {gobj});
  r.gpr[3] = 0;
}

// Active and spinning: the state follows whether the spin speed is zero
// (a NaN spins), then the active update gives the result.
template <u32 State, bool WhenSpinning>
void switch_by_spin(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const bool still = fcmp_equal(cpu.regs, f32_at(cpu, ip + var::spin_speed), 0.0);
  if (still != WhenSpinning) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 0x12});
  call_from<kBody, at::itFlipper_UpdateActive>(cpu, {gobj});
}

void itFlipper_Spinning_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  if (stage_fixed(cpu, ip) && word(cpu, ip + var::anchor_joint) != 0)
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, ip + var::anchor_joint), 0, ip + it::pos});
}

void itFlipper_Spinning_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!stage_fixed(cpu, item_of(cpu, gobj))) call_from<kBody, at::it_8026E0F4>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itFlipper_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::placed) == 0)
    bounce_back(cpu, gobj, ip);
  else
    contact_reaction(cpu, gobj, ip, it::last_hit_fighter, it::clank_kind, it::clank_pos);
  cpu.regs.gpr[3] = 0;
}

// The clank and the shield hit: the steps of the hit dealt through the
// unit's own spin and push functions.
void clank_reaction(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::placed) == 0) {
    bounce_back(cpu, gobj, ip);
  } else {
    start_hit_cooldown(cpu, ip);
    call_from<kBody, at::itFlipper_SpinFromFighter>(cpu, {gobj});
    hitboxes_off(cpu, gobj);
    if (!stage_fixed(cpu, ip))
      call_from<kBody, at::itFlipper_Repel>(cpu, {gobj, word(cpu, ip + it::clank_kind), ip + it::clank_pos});
  }
  cpu.regs.gpr[3] = 0;
}

// A hit taken changes nothing before the bumper has settled.
void itFlipper_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::placed) != 0) contact_reaction(cpu, gobj, ip, it::owner_candidate, it::xCB4, it::xCE0);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::itFlipper_Spawn, itFlipper_Spawn, rk::r3},
    {at::itFlipper_Spawned, itFlipper_Spawned, rk::none},
    {at::itFlipper_UpdateSpin, itFlipper_UpdateSpin, rk::none},
    {at::itFlipper_AddSpinImpulse, itFlipper_AddSpinImpulse, rk::none},
    {at::itFlipper_SpinFromFighter, itFlipper_SpinFromFighter, rk::none},
    {at::itFlipper_Repel, itFlipper_Repel, rk::none},
    {at::itFlipper_EnterResting, item_kind::rest_from_stop, rk::none},
    {at::itFlipper_Resting_Anim, rt::return_zero_port, rk::r3},
    {at::itFlipper_Resting_Phys, rt::empty_port, rk::none},
    {at::itFlipper_Resting_Coll, ik::step_then<at::it_8026D62C, at::itFlipper_EnterFalling>, rk::r3},
    {at::itFlipper_EnterFalling, ik::enter_fall, rk::none},
    {at::itFlipper_Falling_Anim, rt::return_zero_port, rk::r3},
    {at::itFlipper_Falling_Phys, ik::gravity, rk::none},
    {at::itFlipper_Falling_Coll, ik::step_then<at::it_8026E15C, at::itFlipper_EnterResting>, rk::r3},
    {at::itFlipper_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itFlipper_Held_Anim, rt::return_zero_port, rk::r3},
    {at::itFlipper_Held_Phys, rt::empty_port, rk::none},
    {at::itFlipper_Dropped, state_callbacks::forward<kBody, at::itFlipper_Thrown>, rk::none},
    {at::itFlipper_Thrown, itFlipper_Thrown, rk::none},
    {at::itFlipper_Inflight_Anim, itFlipper_Inflight_Anim, rk::r3},
    {at::itFlipper_Inflight_Phys, itFlipper_Inflight_Phys, rk::none},
    {at::itFlipper_Inflight_Coll, itFlipper_Inflight_Coll, rk::r3},
    {at::itFlipper_Settle, itFlipper_Settle, rk::none},
    {at::itFlipper_EnterActive, ik::enter_state<kActive, 0x12>, rk::none},
    {at::itFlipper_UpdateActive, itFlipper_UpdateActive, rk::r3},
    {at::itFlipper_Active_Anim, switch_by_spin<kSpinning, true>, rk::r3},
    {at::itFlipper_Spinning_Anim, switch_by_spin<kActive, false>, rk::r3},
    {at::itFlipper_Spinning_Phys, itFlipper_Spinning_Phys, rk::none},
    {at::itFlipper_Spinning_Coll, itFlipper_Spinning_Coll, rk::r3},
    {at::itFlipper_DmgDealt, itFlipper_DmgDealt, rk::r3},
    {at::itFlipper_Clanked, clank_reaction, rk::r3},
    {at::itFlipper_HitShield, clank_reaction, rk::r3},
    {at::itFlipper_Reflected, item_shared::reflected, rk::r3},
    {at::itFlipper_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itFlipper_DmgReceived, itFlipper_DmgReceived, rk::r3},
    {at::itFlipper_EnteredAir, item_shared::entered_air, rk::none},
    {at::itFlipper_Airborne_Anim, rt::return_zero_port, rk::r3},
    {at::itFlipper_Airborne_Phys, rt::empty_port, rk::none},
    {at::itFlipper_Airborne_Coll,
     ik::step_then<at::it_8026E8C4, at::itFlipper_EnterResting, at::itFlipper_EnterFalling>, rk::r3},
    {at::itFlipper_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itflipper
