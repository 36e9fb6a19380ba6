// The freezing block: once it rests on the floor it keeps sliding (faster
// down slopes, back up to its minimum speed on flat ground), turns back at
// walls and tilts with the floor; the functions the creatures use to create,
// push, hold, carry and remove one.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/floor_walker_steps.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itfreeze {
namespace {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80276100 = 0x80276100;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_8027649C = 0x8027649C;
constexpr u32 it_8028EB88 = 0x8028EB88;
constexpr u32 it_8028EC98 = 0x8028EC98;
constexpr u32 it_8028ECE0 = 0x8028ECE0;
constexpr u32 it_8028ECF0 = 0x8028ECF0;
constexpr u32 itFreeze_Logic17_Destroyed = 0x8028ED10;
constexpr u32 it_3F14_Logic17_Spawned = 0x8028ED50;
constexpr u32 it_8028EDBC = 0x8028EDBC;
constexpr u32 it_8028EF34 = 0x8028EF34;
constexpr u32 itFreeze_UnkMotion0_Anim = 0x8028EF88;
constexpr u32 itFreeze_UnkMotion0_Phys = 0x8028EF90;
constexpr u32 itFreeze_UnkMotion0_Coll = 0x8028EFB0;
constexpr u32 it_8028F1D8 = 0x8028F1D8;
constexpr u32 itFreeze_UnkMotion3_Anim = 0x8028F200;
constexpr u32 itFreeze_UnkMotion1_Phys = 0x8028F208;
constexpr u32 itFreeze_UnkMotion1_Coll = 0x8028F238;
constexpr u32 itFreeze_Logic17_PickedUp = 0x8028F2B4;
constexpr u32 itFreeze_UnkMotion2_Anim = 0x8028F310;
constexpr u32 itFreeze_Logic17_Dropped = 0x8028F318;
constexpr u32 itFreeze_Logic17_Thrown = 0x8028F340;
constexpr u32 itFreeze_UnkMotion3_Phys = 0x8028F368;
constexpr u32 itFreeze_UnkMotion3_Coll = 0x8028F398;
constexpr u32 itFreeze_Logic17_DmgDealt = 0x8028F3CC;
constexpr u32 itFreeze_Logic17_Clanked = 0x8028F3D4;
constexpr u32 itFreeze_Logic17_HitShield = 0x8028F3DC;
constexpr u32 itFreeze_Logic17_Absorbed = 0x8028F3E4;
constexpr u32 itFreeze_Logic17_Reflected = 0x8028F3EC;
constexpr u32 itFreeze_Logic17_ShieldBounced = 0x8028F40C;
constexpr u32 itFreeze_Logic17_DmgReceived = 0x8028F42C;
constexpr u32 it_8028F434 = 0x8028F434;
constexpr u32 itFreeze_UnkMotion4_Anim = 0x8028F4AC;
constexpr u32 itFreeze_UnkMotion4_Phys = 0x8028F4B4;
constexpr u32 itFreeze_UnkMotion4_Coll = 0x8028F560;
constexpr u32 it_8028F7C8 = 0x8028F7C8;
constexpr u32 itFreeze_UnkMotion5_Anim = 0x8028F828;
constexpr u32 itFreeze_UnkMotion5_Phys = 0x8028F830;
constexpr u32 itFreeze_UnkMotion5_Coll = 0x8028F834;
constexpr u32 itFreeze_Logic17_EvtUnk = 0x8028F8C4;
constexpr u32 it_8028F8E4 = 0x8028F8E4;
constexpr u32 it_8028F968 = 0x8028F968;
constexpr u32 it_8028F9B8 = 0x8028F9B8;
constexpr u32 it_802E37A4 = 0x802E37A4;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;
namespace fw = floor_walker;

// The block's attribute block (kind data +4).
namespace attr {
constexpr u32 min_speed = 0x04;    // f32, also the speed it starts sliding at
constexpr u32 max_speed = 0x08;    // f32
constexpr u32 slope_accel = 0x0C;  // f32, times the normal's x
constexpr u32 flat_decel = 0x10;   // f32, while faster than the minimum
}  // namespace attr

// The block's variables beyond the floor walker's speed and normal.
namespace var {
constexpr u32 push_speed = 0xDE4;   // f32, taken into the x velocity in state 4
constexpr u32 push_decel = 0xDE8;   // f32, per frame in state 4
constexpr u32 rest_frames = 0xDEC;  // s32, left in state 5
constexpr u32 owner = 0xDF0;        // GObj of the creature that holds the block, or 0
}  // namespace var

// The item core's bit 0x10 of +0xDCC, set while a creature carries the block.
constexpr FlagBit kCarried{0xDCC, 0x10};

constexpr u32 kKind = 17;
constexpr u32 kSlide = 0, kFall = 1, kHeld = 2, kThrown = 3, kPushed = 4, kResting = 5;
constexpr i32 kRestFrames = 90;
// A floor normal whose x is larger than this in magnitude makes a slope.
constexpr u32 kSlopeBits = 0x3DCCCCCD;  // 0.1
// The common item data's frame count of a push.
constexpr u32 kCommonPushFrames = 0x30;
// The read-only small-data zero of the spawn's velocity.
constexpr u32 kSpawnZero = 0x804DCA70;

// The unit's copy of the joint header's texts, and the rotation setter's line.
constexpr JointHeaderTexts kJointTexts{0x804D5290, 0x804D5298, 0x803F5D88};
constexpr u32 kRotationZLine = 681;

constexpr u32 kSpawnFrame = 120, kSpawnDesc = 28, kSpawnSavedF31 = 112, kSpawnSavedR31 = 108, kSpawnSavedR30 = 104;
constexpr u32 kCarryFrame = 40, kCarryPosition = 16;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

void call_gobj(Cpu& cpu, u32 target, u32 gobj) { call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// The owner told that the block is no longer its own, then forgotten (K: the
// caller's K-th notification).
template <u32 K = rt::kSoleSite>
void release_owner(Cpu& cpu, u32 ip) {
  if (word(cpu, ip + var::owner) == 0) return;
  call_from<kBody, at::it_802E37A4, K>(cpu, {word(cpu, ip + var::owner)});
  set_word(cpu, ip + var::owner, 0);
}

// The speed becomes the x velocity; on the floor, into the sliding state.
void start_sliding(Cpu& cpu, u32 gobj, u32 ip) {
  fw::set_off(cpu, ip);
  call_gobj(cpu, at::it_8026B390, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSlide, 2});
}

// Still (z first) and on the floor.
void stop_on_floor(Cpu& cpu, u32 gobj, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_gobj(cpu, at::it_8026B390, gobj);
}

// The model's rotation z follows the slope, against the facing.
void tilt(Cpu& cpu, u32 gobj, u32 ip, u32 joint) {
  call_gobj(cpu, at::it_8027649C, gobj);
  const f64 angle = cpu.regs.fpr[1].ps0;
  const f64 value = fcmp_equal(cpu.regs, single(cpu, ip + it::facing), -1.0) ? angle : ppc::fmuls(-1.0, angle);
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 2, value, kRotationZLine);
}

// r3 = owner GObj or 0, r4 = position, f1 = facing, f2 = push deceleration;
// r3 back = the new block or 0.
void it_8028EB88(Cpu& cpu) {
  namespace d = item_spawn_desc;
  // The guest's saves land in the frame the descriptor shares; the registers
  // themselves come back unchanged.
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  save_fpr(cpu, 31, kSpawnSavedF31);
  save_gpr(cpu, 31, kSpawnSavedR31);
  save_gpr(cpu, 30, kSpawnSavedR30);
  const u32 owner = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  const f64 facing = cpu.regs.fpr[1].ps0, decel = cpu.regs.fpr[2].ps0;
  const u32 owner_ip = owner != 0 ? gobj_user_data(cpu, owner) : 0;
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, position, 12);
  copy_words(cpu, desc + d::x14, owner_ip != 0 ? owner_ip + it::pos : desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, sda2_f32(cpu, kSpawnZero));
  const u32 block = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (block != 0) {
    call_from<kBody, at::it_3F14_Logic17_Spawned>(cpu, {block});
    cpu.regs.fpr[1].ps0 = decel;
    call_from<kBody, at::it_8028F434>(cpu, {block, owner});
  }
  cpu.regs.gpr[3] = block;
}

// f1 = the push speed, taken in at the block's next frame in state 4.
void it_8028EC98(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + var::push_speed, cpu.regs.fpr[1].ps0);
  const u32 frames = word(cpu, word(cpu, sda_address(cpu, at::it_804D6D28)) + kCommonPushFrames);
  set_fpr(cpu.regs, 1, ppc::frsp(int_to_float<at::it_8028EC98>(cpu, 0, frames, false)));
  call_gobj(cpu, at::it_80275158, gobj);
}

// The owner lets go without being told.
void it_8028ECE0(Cpu& cpu) { set_word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + var::owner, 0); }

// r4 = where the position goes; r3 back = the Item record.
void it_8028ECF0(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), out = cpu.regs.gpr[4];
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, out + axis, single(cpu, ip + it::pos + axis));
  cpu.regs.gpr[3] = ip;
}

void itFreeze_Logic17_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  release_owner(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

void it_3F14_Logic17_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  fw::start(cpu, ip);
  set_word(cpu, ip + var::owner, 0);
  call_gobj(cpu, at::it_8028F1D8, gobj);
}

// The slide: down a slope the normal's x drives the speed, on flat ground a
// slower block is brought up to the minimum and a faster one slowed; then
// the clamp, the facing along the speed and the x velocity.
void it_8028EDBC(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  if (fw::in_air(cpu, ip)) return;
  rt::Regs& r = cpu.regs;
  const f64 nx = single(cpu, ip + fw::normal), s = single(cpu, ip + fw::speed);
  f64 next;
  if (fcmp_greater(r, ppc::fabs(nx), ppc::single_to_double(kSlopeBits))) {
    if (fcmp_equal(r, s, 0.0)) {
      store_f32(cpu, ip + it::facing, fcmp_greater(r, nx, 0.0) ? 1.0 : -1.0);
      next = ppc::fmuls(single(cpu, attrs + attr::min_speed), single(cpu, ip + it::facing));
    } else {
      next = ppc::fmadds(nx, single(cpu, attrs + attr::slope_accel), s);
    }
  } else if (fcmp_greater(r, single(cpu, attrs + attr::min_speed), ppc::fabs(s))) {
    next = ppc::fmuls(single(cpu, attrs + attr::min_speed), single(cpu, ip + it::facing));
  } else if (fcmp_greater(r, s, 0.0)) {
    next = ppc::fsubs(s, single(cpu, attrs + attr::flat_decel));
  } else {
    next = ppc::fadds(s, single(cpu, attrs + attr::flat_decel));
  }
  store_f32(cpu, ip + fw::speed, next);
  const f64 max = single(cpu, attrs + attr::max_speed);
  if (fcmp_greater(r, single(cpu, ip + fw::speed), max))
    store_f32(cpu, ip + fw::speed, max);
  else if (fcmp_less(r, single(cpu, ip + fw::speed), ppc::fneg(max)))
    store_f32(cpu, ip + fw::speed, ppc::fneg(max));
  const f64 v = single(cpu, ip + fw::speed), facing = single(cpu, ip + it::facing);
  if ((fcmp_greater(r, v, 0.0) && fcmp_less(r, facing, 0.0)) || (fcmp_less(r, v, 0.0) && fcmp_greater(r, facing, 0.0)))
    store_f32(cpu, ip + it::facing, ppc::fmuls(facing, -1.0));
  fw::speed_to_velocity(cpu, ip);
}

void it_8028EF34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  start_sliding(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itFreeze_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_gobj(cpu, at::it_8028EDBC, cpu.regs.gpr[3]);
}

void itFreeze_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028F1D8});
  if (!fw::in_air(cpu, ip)) {
    fw::follow_contacts(cpu, gobj, ip);
    tilt(cpu, gobj, ip, joint);
  }
  cpu.regs.gpr[3] = 0;
}

void itFreeze_Logic17_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  release_owner(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

// 1 when the airborne step touched anything.
void itFreeze_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = call_from<kBody, at::it_8026DAA8>(cpu, {cpu.regs.gpr[3]}) != 0 ? 1 : 0;
}

// r4 = owner GObj or 0, f1 = the push deceleration (its magnitude is kept).
void it_8028F434(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  store_f32(cpu, ip + var::push_decel, ppc::fabs(cpu.regs.fpr[1].ps0));
  set_word(cpu, ip + var::owner, owner);
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_802762B0, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kPushed, 2});
}

// A pending push becomes the x velocity once; the velocity then decays by
// the deceleration to 0.0.
void itFreeze_UnkMotion4_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::Regs& r = cpu.regs;
  const f64 push = single(cpu, ip + var::push_speed);
  if (!fcmp_equal(r, push, 0.0)) {
    store_f32(cpu, ip + it::vel, push);
    store_f32(cpu, ip + var::push_speed, 0.0);
  }
  const f64 d = ppc::fabs(single(cpu, ip + var::push_decel)), v = single(cpu, ip + it::vel);
  f64 next;
  if (fcmp_greater(r, d, ppc::fabs(v)))
    next = 0.0;
  else if (fcmp_greater(r, v, 0.0))
    next = ppc::fsubs(v, d);
  else
    next = ppc::fadds(v, d);
  store_f32(cpu, ip + it::vel, next);
}

// Off the floor or against a wall the owner lets go; without an owner the
// block slides off on its own.
void itFreeze_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028F1D8});
  if (fw::in_air(cpu, ip)) {
    release_owner<0>(cpu, ip);
  } else if (fw::touches(cpu, ip, fw::kWallContact)) {
    call_gobj(cpu, at::it_8028F7C8, gobj);
    release_owner<1>(cpu, ip);
  } else if (word(cpu, ip + var::owner) != 0) {
    tilt(cpu, gobj, ip, joint);
  } else {
    start_sliding(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void it_8028F7C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  stop_on_floor(cpu, gobj, ip);
  set_word(cpu, ip + var::rest_frames, u32(kRestFrames));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
}

// The rest after a wall: the counter runs down, then the slide again.
void itFreeze_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028F1D8});
  const i32 n = i32(word(cpu, ip + var::rest_frames));
  if (n < 1)
    start_sliding(cpu, gobj, ip);
  else
    set_word(cpu, ip + var::rest_frames, u32(n - 1));
  cpu.regs.gpr[3] = 0;
}

// Carried: marked, on the floor, the collision record brought to the block.
void it_8028F8E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCarryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_flag(cpu, ip, kCarried, true);
  call_gobj(cpu, at::it_8026B390, gobj);
  const u32 local = cpu.regs.gpr[1] + kCarryPosition;
  copy_words(cpu, ip + it::coll + coll_data::position, ip + it::pos, 12);
  copy_words(cpu, local, ip + it::pos, 12);
  call_from<kBody, at::it_80276100>(cpu, {gobj, local});
}

void it_8028F968(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_80273454, gobj);
  set_flag(cpu, gobj_user_data(cpu, gobj), kCarried, false);
  call_gobj(cpu, at::it_8026B3A8, gobj);
}

void it_8028F9B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_gobj(cpu, at::Item_8026A8EC, cpu.regs.gpr[3]);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8028EB88, it_8028EB88, rk::r3},
    {at::it_8028EC98, it_8028EC98, rk::none},
    {at::it_8028ECE0, it_8028ECE0, rk::none},
    {at::it_8028ECF0, it_8028ECF0, rk::r3},
    {at::itFreeze_Logic17_Destroyed, itFreeze_Logic17_Destroyed, rk::none},
    {at::it_3F14_Logic17_Spawned, it_3F14_Logic17_Spawned, rk::none},
    {at::it_8028EDBC, it_8028EDBC, rk::none},
    {at::it_8028EF34, it_8028EF34, rk::none},
    {at::itFreeze_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itFreeze_UnkMotion0_Phys, itFreeze_UnkMotion0_Phys, rk::none},
    {at::itFreeze_UnkMotion0_Coll, itFreeze_UnkMotion0_Coll, rk::r3},
    {at::it_8028F1D8, item_kind::enter_fall, rk::none},
    {at::itFreeze_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itFreeze_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itFreeze_UnkMotion1_Coll, fw::air_collision<at::it_8026E414, at::it_8028EF34>, rk::r3},
    {at::itFreeze_Logic17_PickedUp, itFreeze_Logic17_PickedUp, rk::none},
    {at::itFreeze_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itFreeze_Logic17_Dropped, item_kind::enter_state<kFall, 6>, rk::none},
    {at::itFreeze_Logic17_Thrown, item_kind::enter_state<kThrown, 6>, rk::none},
    {at::itFreeze_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itFreeze_UnkMotion3_Coll, itFreeze_UnkMotion3_Coll, rk::r3},
    {at::itFreeze_Logic17_DmgDealt, rt::return_one_port, rk::r3},
    {at::itFreeze_Logic17_Clanked, rt::return_one_port, rk::r3},
    {at::itFreeze_Logic17_HitShield, rt::return_one_port, rk::r3},
    {at::itFreeze_Logic17_Absorbed, rt::return_one_port, rk::r3},
    {at::itFreeze_Logic17_Reflected, item_shared::reflected, rk::r3},
    {at::itFreeze_Logic17_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itFreeze_Logic17_DmgReceived, rt::return_one_port, rk::r3},
    {at::it_8028F434, it_8028F434, rk::none},
    {at::itFreeze_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itFreeze_UnkMotion4_Phys, itFreeze_UnkMotion4_Phys, rk::none},
    {at::itFreeze_UnkMotion4_Coll, itFreeze_UnkMotion4_Coll, rk::r3},
    {at::it_8028F7C8, it_8028F7C8, rk::none},
    {at::itFreeze_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itFreeze_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itFreeze_UnkMotion5_Coll, itFreeze_UnkMotion5_Coll, rk::r3},
    {at::itFreeze_Logic17_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_8028F8E4, it_8028F8E4, rk::none},
    {at::it_8028F968, it_8028F968, rk::none},
    {at::it_8028F9B8, it_8028F9B8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfreeze
