// The box: its stage spawn (it hangs on a stage joint, wobbling, until the
// joint comes forward and it falls out spinning), its events, its motion
// states, and its breaking: a weighted draw between opening (one to three
// items released) and bursting.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/container_item_steps.h"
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
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itbox {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 grMobrath_801D8058 = 0x801D8058;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F6BC = 0x8026F6BC;
constexpr u32 it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_80276408 = 0x80276408;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_80286088 = 0x80286088;
constexpr u32 itBox_Logic1_Spawned = 0x802861CC;
constexpr u32 itBox_Logic1_Destroyed = 0x80286208;
constexpr u32 it_80286248 = 0x80286248;
constexpr u32 it_80286340 = 0x80286340;
constexpr u32 it_802863BC = 0x802863BC;
constexpr u32 fn_80286480 = 0x80286480;
constexpr u32 itBox_UnkMotion0_Anim = 0x802864D8;
constexpr u32 itBox_UnkMotion0_Phys = 0x80286518;
constexpr u32 itBox_UnkMotion0_Coll = 0x8028651C;
constexpr u32 it_8028655C = 0x8028655C;
constexpr u32 itBox_UnkMotion4_Anim = 0x80286598;
constexpr u32 itBox_UnkMotion1_Phys = 0x802865A0;
constexpr u32 itBox_UnkMotion1_Coll = 0x80286754;
constexpr u32 itBox_Logic1_PickedUp = 0x80286780;
constexpr u32 itBox_UnkMotion2_Anim = 0x802867A8;
constexpr u32 itBox_UnkMotion2_Phys = 0x802867B0;
constexpr u32 itBox_Logic1_Thrown = 0x802867B4;
constexpr u32 itBox_UnkMotion4_Phys = 0x802867F0;
constexpr u32 itBox_UnkMotion3_Coll = 0x8028683C;
constexpr u32 itBox_Logic1_Dropped = 0x80286964;
constexpr u32 itBox_UnkMotion4_Coll = 0x802869A0;
constexpr u32 it_80286AA4 = 0x80286AA4;
constexpr u32 itBox_UnkMotion6_Anim = 0x80286B74;
constexpr u32 itBox_UnkMotion6_Phys = 0x80286B94;
constexpr u32 itBox_UnkMotion6_Coll = 0x80286B98;
constexpr u32 it_80286BA0 = 0x80286BA0;
constexpr u32 itBox_UnkMotion7_Anim = 0x80286C7C;
constexpr u32 itBox_UnkMotion7_Phys = 0x80286CA8;
constexpr u32 itBox_UnkMotion7_Coll = 0x80286CAC;
constexpr u32 itBox_Logic1_DmgDealt = 0x80286CB4;
constexpr u32 itBox_Logic1_Clanked = 0x80286D48;
constexpr u32 itBox_Logic1_HitShield = 0x80286DDC;
constexpr u32 itBox_Logic1_Reflected = 0x80286E70;
constexpr u32 itBox_Logic1_DmgReceived = 0x80286F04;
constexpr u32 itBox_Logic1_EnteredAir = 0x80286FC8;
constexpr u32 itBox_UnkMotion5_Anim = 0x80287044;
constexpr u32 itBox_UnkMotion5_Phys = 0x8028704C;
constexpr u32 itBox_UnkMotion5_Coll = 0x80287050;
constexpr u32 itBox_Logic1_EvtUnk = 0x80287084;
constexpr u32 it_802870A4 = 0x802870A4;
constexpr u32 itBox_UnkMotion8_Anim = 0x80287104;
constexpr u32 itBox_UnkMotion8_Phys = 0x8028710C;
constexpr u32 itBox_UnkMotion8_Coll = 0x80287334;
constexpr u32 it_8028733C = 0x8028733C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace cb = container_break;

// The box's attribute block (kind data +4).
namespace attr {
constexpr u32 one_item_weight = 0x00;      // s32, also the draw's first opening weight
constexpr u32 two_items_weight = 0x04;     // s32, the second opening weight
constexpr u32 three_items_weight = 0x08;   // s32, the third opening weight
constexpr u32 burst_weight = 0x0C;         // s32
constexpr u32 alternate_chance = 0x10;     // s32, 1 in this value
constexpr u32 break_damage = 0x14;         // f32
constexpr u32 settle_angle = 0x18;         // f32, radians from straight up
constexpr u32 break_landing_speed = 0x1C;  // f32
}  // namespace attr

// The box's variables in the Item record (the broken flag and the vanish
// timer before them are the container's).
namespace var {
constexpr u32 carrier = 0xDDC;  // GObj of the stage object it hangs on, 0 for none
constexpr u32 spin_x = 0xDE0;   // f32, radians per frame
constexpr u32 spin_y = 0xDE4;   // f32, radians per frame
}  // namespace var

constexpr u32 kBoxKind = 1;
constexpr u32 kFall = 1, kHeld = 2, kThrown = 3, kDropped = 4, kSettle = 5, kBroken = 7, kCarried = 8;
constexpr u32 kContactFlags = it::coll + 0x134;
constexpr u32 kFloorContact = 0x18000;
constexpr u32 kBreakEffect = 1063;
constexpr u32 kOpenSound = 246, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kOpenQuake = 2;

// The unit's copy of the joint header's assert texts and the lines of the
// steps it expands.
constexpr JointHeaderTexts kJointTexts{0x804D5230, 0x804D5238, 0};
constexpr u32 kGetRotationLine = 699, kSetRotationLine = 618, kGetTranslationLine = 979;

// A random spin rate lies within one degree either way: two degrees times
// the draw less one half.
constexpr u32 kSpinSpanBits = 0x3D0EFA35;
constexpr u32 kDepthDampingBits = 0x3F733333;  // 0.95
constexpr u64 kTurnBits = 0x401921FB54442D18;  // 2 pi

// The carried state's constants: the wrap of a turn, the random change of
// a spin rate and its limits (limit, then the value stored past it).
constexpr u32 kCarriedTurn = 0x804DC918, kCarriedMinusTurn = 0x804DC920;
constexpr u32 kWobbleScale = 0x804DC938, kWobbleCentre = 0x804DC940;
constexpr u32 kSpinUpperLimit = 0x804DC948, kSpinUpperValue = 0x804DC950;
constexpr u32 kSpinLowerLimit = 0x804DC958, kSpinLowerValue = 0x804DC960;

// Where the functions keep their locals, from r1.
constexpr u32 kJointPoint = 0x14, kSpawnDesc = 0x20;
constexpr u32 kUpVector = 0x10, kFloorNormal = 0x1C;
constexpr u32 kRotation = 0x14;
constexpr u32 kFollowStep = 0x18, kFollowPoint = 0x24;
constexpr u32 kReleaseVector = 0x24;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 sp(Cpu& cpu) { return cpu.regs.gpr[1]; }

void fall_by_gravity(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 common = word(cpu, ip + it::attrs);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, common + item_attrs::gravity), f32_at(cpu, common + item_attrs::fall_speed_limit)});
}

// The break of an intact box: its effect, then the draw between opening and
// bursting. Site: the caller's how-manieth break it is.
template <u32 Site = rt::kSoleSite>
void break_box(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 attrs = item::kind_attrs(cpu, ip);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn, Site>(cpu, {kBreakEffect, gobj, ip + it::pos});
  const u32 opens = call_from<kBody, at::it_80286340, Site>(
      cpu, {gobj, word(cpu, attrs + attr::one_item_weight), word(cpu, attrs + attr::two_items_weight),
            word(cpu, attrs + attr::three_items_weight), word(cpu, attrs + attr::burst_weight)});
  if (opens != 0)
    call_from<kBody, at::it_80286BA0, Site>(cpu, {gobj});
  else
    call_from<kBody, at::it_80286AA4, Site>(cpu, {gobj});
}

// ---- The record, spawn and events ----

// A random spin rate from the K-th draw.
template <u32 K>
f64 random_spin(Cpu& cpu) {
  call_from<kBody, at::TUL_Randf, K>(cpu);
  return ppc::frsp(ppc::fmul(single(kSpinSpanBits), ppc::fsubs(cpu.regs.fpr[1].ps0, 0.5)));
}

void it_80286088(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 carrier = cpu.regs.gpr[3];
  if (carrier == 0 || gobj_object(cpu, carrier) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 point = sp(cpu) + kJointPoint, desc = sp(cpu) + kSpawnDesc;
  call_from<kBody, at::lb_8000B1CC>(cpu, {gobj_object(cpu, carrier), 0, point});
  set_word(cpu, desc + d::kind, kBoxKind);
  copy_words(cpu, desc + d::pos, point, 12);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, 1.0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  cb::zero_vector(cpu, desc + d::vel);
  set_word(cpu, desc + d::owner, 0);
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, false);
  set_word(cpu, desc + d::hit_group, 0);
  const u32 box = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (box == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, box);
  set_word(cpu, ip + var::carrier, carrier);
  store_f32(cpu, ip + var::spin_x, random_spin<0>(cpu));
  store_f32(cpu, ip + var::spin_y, random_spin<1>(cpu));
  set_flag(cpu, ip, it::turn_to_facing, false);
  call_from<kBody, at::it_8026BDB4>(cpu, {box});
  call_from<kBody, at::it_802870A4>(cpu, {box});
  cpu.regs.gpr[3] = box;
}

void itBox_Logic1_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_flag(cpu, ip, it::ecb_follows, false);
  set_word(cpu, ip + cb::broken, 0);
  set_word(cpu, ip + var::carrier, 0);
  call_from<kBody, at::it_8028655C>(cpu, {gobj});
}

void itBox_Logic1_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 carrier = word(cpu, ip + var::carrier);
  if (carrier == 0) return;
  call_from<kBody, at::grMobrath_801D8058>(cpu, {carrier});
  set_word(cpu, ip + var::carrier, 0);
}

// True when the box touches a floor flatter than the attribute's angle; it
// then stops every velocity the item core keeps and may settle.
void it_802863BC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if ((word(cpu, ip + kContactFlags) & kFloorContact) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 normal = sp(cpu) + kFloorNormal, up = sp(cpu) + kUpVector;
  call_from<kBody, at::it_80276408>(cpu, {gobj, ip + it::coll, normal});
  store_f32(cpu, up, 0.0);
  store_f32(cpu, up + 4, 1.0);
  store_f32(cpu, up + 8, 0.0);
  call_from<kBody, at::lbVector_AngleXY>(cpu, {normal, up});
  if (!fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::settle_angle))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  for (const u32 vector : {it::x07C, it::x088, it::x094, it::x0A0}) cb::zero_vector(cpu, ip + vector);
  set_word(cpu, ip + it::landing_guard, 1);
  cpu.regs.gpr[3] = 1;
}

void fn_80286480(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  cb::rest(cpu, gobj, item_of(cpu, gobj));
}

// DmgDealt, Clanked, HitShield and Reflected: any of them breaks an intact box.
void break_unless_broken(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + cb::broken) == 0) break_box(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void itBox_Logic1_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + cb::broken) == 0) {
    const u32 damage = word(cpu, ip + it::damage_total);
    const f64 total = ppc::frsp(int_to_float<at::itBox_Logic1_DmgReceived>(cpu, 0, damage, true));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::break_damage), total))
      break_box(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void itBox_Logic1_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_802863BC>(cpu, {gobj}) != 0)
    cb::rest<0>(cpu, gobj, ip);
  else
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, kSettle, 2});
}

void it_802870A4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kCarried, 2});
  // The state change clears the hook; it is set after it.
  set_word(cpu, ip + it::state_hooks, at::it_8028733C);
}

// The carried box follows its carrier's joint while the joint stays behind
// the stage plane (translation z below 0.0), and leaves with the joint's last
// movement as its velocity once it comes forward; with no carrier it falls
// at once.
void it_8028733C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 carrier = word(cpu, ip + var::carrier);
  if (carrier != 0) {
    const u32 point = sp(cpu) + kFollowPoint, step = sp(cpu) + kFollowStep;
    get_joint_vector3<kBody, 0>(cpu, kJointTexts, gobj_object(cpu, carrier), tul_jobj::translate, point,
                                kGetTranslationLine, 0, 0);
    call_from<kBody, at::lbVector_Diff>(cpu, {point, ip + it::pos, step});
    copy_words(cpu, ip + it::pos, point, 12);
    if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, point + 8), 0.0)) return;
    copy_words(cpu, ip + it::vel, step, 12);
  }
  call_from<kBody, at::mpColl_80043680>(cpu, {ip + it::coll, ip + it::pos});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFall, 2});
}

// ---- The motion states ----

void itBox_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028655C});
  call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// One angle of the rotation at `angle` turned by the rate at `rate`, kept
// within one turn either way.
void spin_axis(Cpu& cpu, u32 angle, u32 rate, f64 turn, f64 minus_turn) {
  store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, rate)));
  const f64 a = f32_at(cpu, angle);
  if (fcmp_greater(cpu.regs, a, turn))
    store_f32(cpu, angle, ppc::frsp(ppc::fsub(a, turn)));
  else if (fcmp_less(cpu.regs, a, minus_turn))
    store_f32(cpu, angle, ppc::frsp(ppc::fadd(a, turn)));
}

// The root joint's rotation x and y turned by the spin rates, through the
// unit's inline rotation getter and setter.
void spin_joint(Cpu& cpu, u32 gobj, u32 ip, f64 turn, f64 minus_turn) {
  const u32 joint = gobj_object(cpu, gobj), rotation = sp(cpu) + kRotation;
  check_joint_step<kBody, 0>(cpu, kJointTexts, joint, kGetRotationLine, rotation, 0, 0);
  copy_words(cpu, rotation, joint + tul_jobj::rotate, 16);
  spin_axis(cpu, rotation, ip + var::spin_x, turn, minus_turn);
  spin_axis(cpu, rotation + 4, ip + var::spin_y, turn, minus_turn);
  // The carried state's copy checks the joint once more before its flags;
  // that check cannot fail once the copy has gone through.
  set_joint_rotation<kBody, 0, 1>(cpu, kJointTexts, joint, rotation, kSetRotationLine, 0, 0);
}

// Falling: a box that came from a stage also slows in depth and spins.
void itBox_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  fall_by_gravity(cpu, gobj, ip);
  if (word(cpu, ip + var::carrier) == 0) return;
  const u32 depth = ip + it::vel + 8;
  store_f32(cpu, depth, ppc::fmuls(f32_at(cpu, depth), single(kDepthDampingBits)));
  const f64 turn = ppc::double_of(kTurnBits);
  spin_joint(cpu, gobj, ip, turn, ppc::fneg(turn));
}

// Thrown: the floor or a wall breaks the box, the ceiling only stops it
// rising.
void itBox_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    break_box<0>(cpu, gobj, ip);
  } else if (call_from<kBody, at::it_802763E0>(cpu, {gobj}) != 0) {
    const u32 rise = ip + it::vel + 4;
    if (fcmp_greater(cpu.regs, f32_at(cpu, rise), 0.0)) store_f32(cpu, rise, 0.0);
  } else if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    break_box<1>(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// Dropped: a landing faster than the attribute breaks the box, a softer one
// rests it.
void itBox_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    f64 speed = f32_at(cpu, ip + it::vel + 4);
    if (fcmp_less(cpu.regs, speed, 0.0)) speed = ppc::fneg(speed);
    if (fcmp_greater(cpu.regs, speed, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::break_landing_speed))) {
      break_box(cpu, gobj, ip);
    } else {
      call_from<kBody, at::it_802762B0>(cpu, {ip});
      cb::rest(cpu, gobj, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// A spin rate changed at random by the K-th draw, held within its limits.
template <u32 K>
void wobble(Cpu& cpu, u32 rate) {
  call_from<kBody, at::TUL_Randf, K>(cpu);
  const f64 drift = ppc::fsubs(cpu.regs.fpr[1].ps0, sda2_f32(cpu, kWobbleCentre));
  store_f32(cpu, rate, ppc::frsp(ppc::fmadd(sda2_f64(cpu, kWobbleScale), drift, f32_at(cpu, rate))));
  const f64 r = f32_at(cpu, rate);
  if (fcmp_greater(cpu.regs, r, sda2_f64(cpu, kSpinUpperLimit)))
    store_f32(cpu, rate, sda2_f32(cpu, kSpinUpperValue));
  else if (fcmp_less(cpu.regs, r, sda2_f64(cpu, kSpinLowerLimit)))
    store_f32(cpu, rate, sda2_f32(cpu, kSpinLowerValue));
}

void itBox_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  wobble<0>(cpu, ip + var::spin_x);
  wobble<1>(cpu, ip + var::spin_y);
  spin_joint(cpu, gobj, ip, sda2_f64(cpu, kCarriedTurn), sda2_f64(cpu, kCarriedMinusTurn));
}

// ---- Breaking and the contents ----

// Releases one, two or three items by the weights (r4..r6), from the
// alternate kinds with chance 1 in r7, unless the item core makes a special
// release first.
void it_80286248(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], one = r.gpr[4], two = r.gpr[5], three = r.gpr[6], chance = r.gpr[7];
  const u32 ip = item_of(cpu, gobj), vector = sp(cpu) + kReleaseVector;
  cb::zero_vector(cpu, vector);
  if (call_from<kBody, at::it_8026F8B4>(cpu, {gobj, ip + it::pos, vector, 0}) != 0) return;
  if (call_from<kBody, at::it_8026F6BC>(cpu, {gobj, ip + it::pos, vector, 0}) != 0) return;
  const u32 alternate = call_from<kBody, at::TUL_Randi, 0>(cpu, {chance}) == 0 ? 1 : 0;
  const i32 drawn = i32(call_from<kBody, at::TUL_Randi, 1>(cpu, {one + two + three}));
  const u32 count = drawn < i32(one) ? 1 : drawn < i32(one + two) ? 2 : 3;
  call_from<kBody, at::it_8026F3D4>(cpu, {gobj, 0, count, alternate});
}

void it_80286BA0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj), ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kOpenSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kOpenQuake, ip + it::pos});
  call_from<kBody, at::it_80286248>(
      cpu, {gobj, word(cpu, attrs + attr::one_item_weight), word(cpu, attrs + attr::two_items_weight),
            word(cpu, attrs + attr::three_items_weight), word(cpu, attrs + attr::alternate_chance)});
  cb::hide_and_vanish(cpu, gobj, joint, ip, kBroken);
}

namespace rk = rt::return_kind;
namespace ci = container_item;

constexpr Port kPorts[] = {
    {at::it_80286088, it_80286088, rk::r3},
    {at::itBox_Logic1_Spawned, itBox_Logic1_Spawned, rk::none},
    {at::itBox_Logic1_Destroyed, itBox_Logic1_Destroyed, rk::none},
    {at::it_80286248, it_80286248, rk::none},
    {at::it_80286340, item_kind::weighted_draw, rk::r3},
    {at::it_802863BC, it_802863BC, rk::r3},
    {at::fn_80286480, fn_80286480, rk::none},
    {at::itBox_UnkMotion0_Anim, ci::rest_animation, rk::r3},
    {at::itBox_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itBox_UnkMotion0_Coll, itBox_UnkMotion0_Coll, rk::r3},
    {at::it_8028655C, ci::enter_falling, rk::none},
    {at::itBox_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itBox_UnkMotion1_Phys, itBox_UnkMotion1_Phys, rk::none},
    {at::itBox_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::fn_80286480>, rk::r3},
    {at::itBox_Logic1_PickedUp, item_kind::enter_state<kHeld, 2>, rk::none},
    {at::itBox_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itBox_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itBox_Logic1_Thrown, item_kind::leave_hands<kThrown>, rk::none},
    {at::itBox_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itBox_UnkMotion3_Coll, itBox_UnkMotion3_Coll, rk::r3},
    {at::itBox_Logic1_Dropped, item_kind::leave_hands<kDropped>, rk::none},
    {at::itBox_UnkMotion4_Coll, itBox_UnkMotion4_Coll, rk::r3},
    {at::it_80286AA4, ci::burst, rk::none},
    {at::itBox_UnkMotion6_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itBox_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itBox_UnkMotion6_Coll, rt::return_zero_port, rk::r3},
    {at::it_80286BA0, it_80286BA0, rk::none},
    {at::itBox_UnkMotion7_Anim, ci::vanish_countdown, rk::r3},
    {at::itBox_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itBox_UnkMotion7_Coll, rt::return_zero_port, rk::r3},
    {at::itBox_Logic1_DmgDealt, break_unless_broken, rk::r3},
    {at::itBox_Logic1_Clanked, break_unless_broken, rk::r3},
    {at::itBox_Logic1_HitShield, break_unless_broken, rk::r3},
    {at::itBox_Logic1_Reflected, break_unless_broken, rk::r3},
    {at::itBox_Logic1_DmgReceived, itBox_Logic1_DmgReceived, rk::r3},
    {at::itBox_Logic1_EnteredAir, itBox_Logic1_EnteredAir, rk::none},
    {at::itBox_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itBox_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itBox_UnkMotion5_Coll, item_kind::step_then<at::it_8026E8C4, at::fn_80286480, at::it_8028655C>, rk::r3},
    {at::itBox_Logic1_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_802870A4, it_802870A4, rk::none},
    {at::itBox_UnkMotion8_Anim, rt::return_zero_port, rk::r3},
    {at::itBox_UnkMotion8_Phys, itBox_UnkMotion8_Phys, rk::none},
    {at::itBox_UnkMotion8_Coll, rt::return_zero_port, rk::r3},
    {at::it_8028733C, it_8028733C, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbox
