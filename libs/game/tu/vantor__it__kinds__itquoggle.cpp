// The Quoggle: a small enemy that stands on the floor and watches for the
// nearest opponent, turning to face one behind it and spitting a stone at
// one in front, its animations moving it through one joint; it flinches at
// hits, is defeated past its hit points, and can be held, dropped and thrown.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_collision_step_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_pass_on_with.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/walking_enemy_damage.h"
#include "game/shared/walking_enemy_defeat.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itquoggle {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026D5CC = 0x8026D5CC;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026DA70 = 0x8026DA70;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_802E4A44 = 0x802E4A44;
constexpr u32 it_802E4B00 = 0x802E4B00;
constexpr u32 it_802E4C08 = 0x802E4C08;
constexpr u32 itQuoggle_UnkMotion0_Anim = 0x802E4C68;
constexpr u32 itQuoggle_UnkMotion0_Phys = 0x802E4CB0;
constexpr u32 itQuoggle_UnkMotion0_Coll = 0x802E4D78;
constexpr u32 it_802E4DB4 = 0x802E4DB4;
constexpr u32 itQuoggle_UnkMotion2_Anim = 0x802E4DF8;
constexpr u32 itQuoggle_UnkMotion2_Phys = 0x802E4E00;
constexpr u32 itQuoggle_UnkMotion2_Coll = 0x802E4E30;
constexpr u32 it_802E4E6C = 0x802E4E6C;
constexpr u32 itQuoggle_UnkMotion3_Anim = 0x802E4F18;
constexpr u32 itQuoggle_UnkMotion3_Phys = 0x802E4FB0;
constexpr u32 itQuoggle_UnkMotion3_Coll = 0x802E4FD8;
constexpr u32 it_802E503C = 0x802E503C;
constexpr u32 itQuoggle_UnkMotion4_Anim = 0x802E50B0;
constexpr u32 itQuoggle_UnkMotion4_Phys = 0x802E51C4;
constexpr u32 itQuoggle_UnkMotion4_Coll = 0x802E521C;
constexpr u32 it_802E52E0 = 0x802E52E0;
constexpr u32 it_802E53C8 = 0x802E53C8;
constexpr u32 itQuoggle_UnkMotion1_Anim = 0x802E5428;
constexpr u32 itQuoggle_UnkMotion1_Phys = 0x802E5514;
constexpr u32 itQuoggle_UnkMotion1_Coll = 0x802E5554;
constexpr u32 itQuoggle_Logic2_PickedUp = 0x802E561C;
constexpr u32 itQuoggle_UnkMotion5_Anim = 0x802E5644;
constexpr u32 itQuoggle_UnkMotion5_Phys = 0x802E568C;
constexpr u32 itQuoggle_Logic2_Dropped = 0x802E5690;
constexpr u32 itQuoggle_Logic2_Thrown = 0x802E56E8;
constexpr u32 itQuoggle_UnkMotion6_Anim = 0x802E5738;
constexpr u32 itQuoggle_UnkMotion6_Phys = 0x802E5780;
constexpr u32 itQuoggle_UnkMotion6_Coll = 0x802E57B0;
constexpr u32 it_802E57D4 = 0x802E57D4;
constexpr u32 itQuoggle_UnkMotion7_Anim = 0x802E5834;
constexpr u32 itQuoggle_UnkMotion7_Phys = 0x802E587C;
constexpr u32 itQuoggle_UnkMotion7_Coll = 0x802E5880;
constexpr u32 it_802E58A0 = 0x802E58A0;
constexpr u32 itQuoggle_UnkMotion8_Anim = 0x802E5900;
constexpr u32 itQuoggle_UnkMotion8_Phys = 0x802E5908;
constexpr u32 itQuoggle_UnkMotion8_Coll = 0x802E5924;
constexpr u32 it_802E5944 = 0x802E5944;
constexpr u32 it_802E595C = 0x802E595C;
constexpr u32 it_802E5AA4 = 0x802E5AA4;
constexpr u32 it_802E8ADC = 0x802E8ADC;
// The unit's texts of the joint header's checks.
constexpr u32 kJointFile = 0x804D56A8;
constexpr u32 kNullVector = 0x803F8B48;
}  // namespace at

namespace it = item;

// The Quoggle's variables in the Item record, after the walking-enemy block.
namespace var {
constexpr u32 joint_prev = 0xDF4;  // 3 x f32, the tracked joint's translation as last seen
constexpr u32 hop_flag = 0xE00;    // s32, 1 once the spit state has risen off the floor
constexpr u32 act_timer = 0xE06;   // s16, frames to the next look, the turn or the spit
}  // namespace var

// Its attribute block (kind data +4).
namespace attr {
constexpr u32 stats = 0x00;  // ptr; its first word is the hit points (s32)
constexpr u32 fall_speed_scale = 0x04;
constexpr u32 sight_x = 0x08;
constexpr u32 sight_y = 0x0C;
constexpr u32 stone_param_1 = 0x10;
constexpr u32 stone_param_2 = 0x14;
constexpr u32 stone_param_3 = 0x18;
constexpr u32 look_wait = 0x1C;  // s16
}  // namespace attr

constexpr u32 kStand = 0, kTurn = 1, kFall = 2, kHurt = 3, kSpit = 4, kHeld = 5, kThrown = 6, kBouncing = 7,
              kFlyingOff = 8;
constexpr u32 kFallOptions = 3;
constexpr u32 kTurnFrames = 22, kSpitFrames = 21;
constexpr u32 kMouthJoint = 0x38;   // joint 14 of the joint table
constexpr u32 kMotionJoint = 0x04;  // joint 1
constexpr u32 kSpitSound = 0x137, kVolume = 0x7F, kPan = 0x40;
constexpr u32 kSlowestLift = 0x3E4CCCCD;  // 0.2 in single precision
constexpr f64 kSlowestLiftValue = f64(f32(0.2));
constexpr u32 kCollPos = it::coll + 0x04, kFloorNormal = it::coll + 0x154;
constexpr u32 kGetTranslationLine = 980, kSetTranslationLine = 917;

// Locals in the frames of the joint-driven motion and the spit.
constexpr u32 kJointTranslation = 0x08, kZeroVector = 0x14, kMouthPosition = 0x20;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
u32 air_state(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode); }
u16 act_timer(Cpu& cpu, u32 ip) { return rt::read16(cpu, ip + var::act_timer); }
void set_act_timer(Cpu& cpu, u32 ip, u32 value) { rt::write16(cpu, ip + var::act_timer, u16(value)); }
void count_down(Cpu& cpu, u32 ip) { set_act_timer(cpu, ip, act_timer(cpu, ip) - 1u); }
void reload_look_wait(Cpu& cpu, u32 ip) {
  set_act_timer(cpu, ip, rt::read16(cpu, attrs_of(cpu, ip) + attr::look_wait));
}
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }
void zero_velocity(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}

// The stand entry's steps in the caller's frame; K numbers its state change
// among the caller's.
template <u32 K = rt::kSoleSite>
void stand_steps(Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  reload_look_wait(cpu, ip);
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, kStand, 2});
}

// The fall entry's steps in the caller's frame.
void fall_steps(Cpu& cpu, u32 gobj, u32 ip) {
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs_of(cpu, ip) + attr::fall_speed_scale)));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFall, kFallOptions});
}

// The airborne collision of the turn and spit states: the air step, and
// without a landing the ceiling contact with the position taken from the
// collision record; `landed` runs on a landing.
template <class Landed>
void joint_driven_air_collision(Cpu& cpu, u32 gobj, u32 ip, Landed landed) {
  if (call_from<kBody, at::it_8026DA70>(cpu, {gobj}) != 0) {
    landed();
  } else {
    call_from<kBody, at::it_802763E0>(cpu, {gobj});
    copy_words(cpu, ip + it::pos, ip + kCollPos, 12);
  }
}

void it_802E4A44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  item::set_coll_facing(cpu, ip);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)});
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  set_flag(cpu, ip, it::turn_to_facing, true);
  set_act_timer(cpu, ip, 0);
  call_from<kBody, at::it_802E4DB4>(cpu, {gobj});
}

// The extra damage of the hit added; past the hit points, or while thrown, a
// defeat (flying off with the walking enemies' chance, else bouncing);
// otherwise the flinch.
void it_802E4B00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 hp = word(cpu, attrs_of(cpu, ip) + attr::stats);
  if (walking_enemy::hit_defeats<at::it_802E4B00>(cpu, gobj, ip, hp, kThrown))
    walking_enemy::defeat<at::it_802E58A0, at::it_802E57D4>(cpu, gobj, ip);
  else
    call_from<kBody, at::it_802E4E6C>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_802E4C08(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  stand_steps(cpu, gobj, item_of(cpu, gobj));
}

// Every look_wait frames a look for the nearest opponent: spit at one in
// front, turn to one behind; the remaining velocity kept along the floor.
void itQuoggle_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u16 t = act_timer(cpu, ip);
  if (t != 0) {
    set_act_timer(cpu, ip, t - 1u);
  } else {
    const u32 seen = call_from<kBody, at::it_802E52E0>(cpu, {gobj});
    if (seen == 2)
      call_from<kBody, at::it_802E503C>(cpu, {gobj});
    else if (seen == 1)
      call_from<kBody, at::it_802E53C8>(cpu, {gobj});
    else if (seen == 0)
      reload_look_wait(cpu, ip);
  }
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + kFloorNormal}, {facing(cpu, ip)});
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {facing(cpu, ip), 0.0});
}

void it_802E4DB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  fall_steps(cpu, gobj, item_of(cpu, gobj));
}

// The flinch: the hit's launch (at least the slowest lift when it leaves
// the floor), the facing from before the hit.
void it_802E4E6C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) {
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), kSlowestLiftValue))
      set_word(cpu, ip + it::vel + 4, kSlowestLift);
    call_from<kBody, at::it_802762BC>(cpu, {ip});
  } else {
    call_from<kBody, at::it_802762B0>(cpu, {ip});
  }
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  item::set_coll_facing(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHurt, 2});
}

// The flinch plays again while airborne; on the floor it ends standing.
void itQuoggle_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    if (air_state(cpu, ip) == 1)
      call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kHurt, 2});
    else
      stand_steps<1>(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void itQuoggle_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (air_state(cpu, ip) == 1)
    call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_802E4C08});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802E4DB4});
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void it_802E503C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_act_timer(cpu, ip, kSpitFrames);
  zero_velocity(cpu, ip);
  set_word(cpu, ip + var::hop_flag, 0);
  call_from<kBody, at::it_802E5944>(cpu, {gobj});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSpit, 2});
}

// The stone leaves joint 14 in the frame the timer reads 0; the timer runs
// on below 0 afterwards, also into the stand state.
void itQuoggle_UnkMotion4_Anim(Cpu& cpu) {
  constexpr u32 self = at::itQuoggle_UnkMotion4_Anim;
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  const u32 joints = word(cpu, ip + it::joint_table);
  call_from<kBody, at::it_802E595C>(cpu, {word(cpu, joints + kMotionJoint), ip});
  if (act_timer(cpu, ip) == 0) {
    const u32 mouth = cpu.regs.gpr[1] + kMouthPosition;
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kMouthJoint), 0, mouth});
    const u32 dir = u32(float_to_int<self>(cpu, 0, facing(cpu, ip)));
    call_with_floats(cpu, at::it_802E8ADC, {gobj, mouth, dir},
                     {f32_at(cpu, a + attr::stone_param_1), f32_at(cpu, a + attr::stone_param_2),
                      f32_at(cpu, a + attr::stone_param_3)});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSpitSound, kVolume, kPan});
  }
  if (animation_ended(cpu, gobj)) {
    call_from<kBody, at::it_8026DA08>(cpu, {gobj});
    set_act_timer(cpu, ip, 0);
    stand_steps(cpu, gobj, ip);
  }
  count_down(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

// Airborne the first time the spit's motion rises.
void itQuoggle_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  if (word(cpu, ip + var::hop_flag) != 0) return;
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) {
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    set_word(cpu, ip + var::hop_flag, 1);
  }
}

void itQuoggle_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (air_state(cpu, ip) != 0)
    joint_driven_air_collision(cpu, gobj, ip, [&] { set_word(cpu, ip + var::hop_flag, 0); });
  else if (call_from<kBody, at::it_8026D5CC>(cpu, {gobj}) == 0)
    fall_steps(cpu, gobj, ip);
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// 2 for the nearest opponent in sight in front, 1 for one in sight behind
// (one at the Quoggle's own x counts as on its left), 0 for none.
void it_802E52E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  const u32 opponent = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, 0});
  if (opponent == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 pos = r.gpr[1] + 0x14;
  call_from<kBody, at::ftLib_GetPos>(cpu, {opponent, pos});
  const auto distance = [&](u32 axis) {
    const f64 d = ppc::fsubs(f32_at(cpu, pos + axis), f32_at(cpu, ip + it::pos + axis));
    return fcmp_greater(r, 0.0, d) ? ppc::fneg(d) : d;
  };
  if (!fcmp_less_or_equal(r, distance(0), f32_at(cpu, a + attr::sight_x)) ||
      !fcmp_less_or_equal(r, distance(4), f32_at(cpu, a + attr::sight_y))) {
    r.gpr[3] = 0;
    return;
  }
  const f64 dir = fcmp_greater(r, f32_at(cpu, pos), f32_at(cpu, ip + it::pos)) ? 1.0 : -1.0;
  r.gpr[3] = fcmp_equal(r, dir, facing(cpu, ip)) ? 2 : 1;
}

void it_802E53C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  set_act_timer(cpu, ip, kTurnFrames);
  set_word(cpu, ip + var::hop_flag, 0);
  call_from<kBody, at::it_802E5944>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kTurn, 2});
}

// The facing flips in the frame the timer reads 0; at the animation's end,
// standing again.
void itQuoggle_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802E595C>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kMotionJoint), ip});
  if (act_timer(cpu, ip) == 0) {
    store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip)));
    item::set_coll_facing(cpu, ip);
  }
  if (!animation_ended(cpu, gobj)) {
    count_down(cpu, ip);
  } else {
    call_from<kBody, at::it_8026D5CC>(cpu, {gobj});
    set_act_timer(cpu, ip, 0);
    stand_steps(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// Airborne once the turn's motion rises off the floor.
void itQuoggle_UnkMotion1_Phys(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  if (air_state(cpu, ip) != 0) return;
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) {
    const rt::Frame frame = rt::frame_enter_after_test(cpu, 8);
    call_from<kBody, at::it_802762BC>(cpu, {ip});
  }
}

void itQuoggle_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (air_state(cpu, ip) != 0)
    joint_driven_air_collision(cpu, gobj, ip, [&] { call_from<kBody, at::it_802762B0>(cpu, {ip}); });
  else if (call_from<kBody, at::it_8026D5CC>(cpu, {gobj}) == 0)
    fall_steps(cpu, gobj, ip);
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The holder's facing taken, then falling.
void itQuoggle_Logic2_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  fall_steps(cpu, gobj, item_of(cpu, gobj));
}

void itQuoggle_Logic2_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  set_act_timer(cpu, ip, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, 2});
}

void it_802E57D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
  set_word(cpu, ip + item_enemy::bounces, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBouncing, 2});
}

void it_802E58A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
  call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFlyingOff, kFallOptions});
}

void it_802E5944(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::joint_prev + axis, 0.0);
}

// The joint's motion since the last frame becomes the item's velocity (its
// z along the facing, its x as the item's z), and the joint goes back to
// the origin.
void it_802E595C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = cpu.regs.gpr[3], ip = cpu.regs.gpr[4];
  if (joint == 0) return;
  const u32 sp = cpu.regs.gpr[1], j = sp + kJointTranslation, zero = sp + kZeroVector;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, zero + axis, 0.0);
  if (j == 0) call___assert(cpu, at::kJointFile, kGetTranslationLine, at::kNullVector, 0);
  rt::guest_memmove(cpu, j, joint + tul_jobj::translate, 12);
  const u32 prev = ip + var::joint_prev;
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), ppc::fsubs(f32_at(cpu, j + 8), f32_at(cpu, prev + 8))));
  store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, j + 4), f32_at(cpu, prev + 4)));
  store_f32(cpu, ip + it::vel + 8, ppc::fsubs(f32_at(cpu, j), f32_at(cpu, prev)));
  copy_words(cpu, prev, j, 12);
  if (zero == 0) call___assert(cpu, at::kJointFile, kSetTranslationLine, at::kNullVector, 1);
  copy_words(cpu, joint + tul_jobj::translate, zero, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace we = walking_enemy;

// The falls' physics (states 2 and 6) are one guest code; the state
// changes at an animation's end, the collision reports and the remaining
// falls are the walking enemies' shared shapes.
constexpr Port kPorts[] = {
    {at::it_802E4A44, it_802E4A44, rk::none},
    {at::it_802E4B00, it_802E4B00, rk::r3},
    {at::it_802E4C08, it_802E4C08, rk::none},
    {at::itQuoggle_UnkMotion0_Anim, ik::restart_at_animation_end<kStand, 2, 24>, rk::r3},
    {at::itQuoggle_UnkMotion0_Phys, itQuoggle_UnkMotion0_Phys, rk::none},
    {at::itQuoggle_UnkMotion0_Coll, ik::step_then_report<at::it_8026D62C, at::it_802E4DB4, 24>, rk::r3},
    {at::it_802E4DB4, it_802E4DB4, rk::none},
    {at::itQuoggle_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itQuoggle_UnkMotion2_Phys, ik::gravity, rk::none},
    {at::itQuoggle_UnkMotion2_Coll, ik::step_then_report<at::it_8026E414, at::it_802E4C08, 24>, rk::r3},
    {at::it_802E4E6C, it_802E4E6C, rk::none},
    {at::itQuoggle_UnkMotion3_Anim, itQuoggle_UnkMotion3_Anim, rk::r3},
    {at::itQuoggle_UnkMotion3_Phys, we::gravity_while_airborne, rk::none},
    {at::itQuoggle_UnkMotion3_Coll, itQuoggle_UnkMotion3_Coll, rk::r3},
    {at::it_802E503C, it_802E503C, rk::none},
    {at::itQuoggle_UnkMotion4_Anim, itQuoggle_UnkMotion4_Anim, rk::r3},
    {at::itQuoggle_UnkMotion4_Phys, itQuoggle_UnkMotion4_Phys, rk::none},
    {at::itQuoggle_UnkMotion4_Coll, itQuoggle_UnkMotion4_Coll, rk::r3},
    {at::it_802E52E0, it_802E52E0, rk::r3},
    {at::it_802E53C8, it_802E53C8, rk::none},
    {at::itQuoggle_UnkMotion1_Anim, itQuoggle_UnkMotion1_Anim, rk::r3},
    {at::itQuoggle_UnkMotion1_Phys, itQuoggle_UnkMotion1_Phys, rk::none},
    {at::itQuoggle_UnkMotion1_Coll, itQuoggle_UnkMotion1_Coll, rk::r3},
    {at::itQuoggle_Logic2_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itQuoggle_UnkMotion5_Anim, ik::restart_at_animation_end<kHeld, 2, 32>, rk::r3},
    {at::itQuoggle_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itQuoggle_Logic2_Dropped, itQuoggle_Logic2_Dropped, rk::none},
    {at::itQuoggle_Logic2_Thrown, itQuoggle_Logic2_Thrown, rk::none},
    {at::itQuoggle_UnkMotion6_Anim, ik::restart_at_animation_end<kThrown, 2, 24>, rk::r3},
    {at::itQuoggle_UnkMotion6_Phys, ik::gravity, rk::none},
    {at::itQuoggle_UnkMotion6_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::it_802E57D4, it_802E57D4, rk::none},
    {at::itQuoggle_UnkMotion7_Anim, ik::restart_at_animation_end<kBouncing, 2, 24>, rk::r3},
    {at::itQuoggle_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itQuoggle_UnkMotion7_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802E58A0, it_802E58A0, rk::none},
    {at::itQuoggle_UnkMotion8_Anim, rt::return_zero_port, rk::r3},
    {at::itQuoggle_UnkMotion8_Phys, we::gravity, rk::none},
    {at::itQuoggle_UnkMotion8_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::it_802E5944, it_802E5944, rk::none},
    {at::it_802E595C, it_802E595C, rk::none},
    {at::it_802E5AA4, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquoggle
