// The tools that fall spinning from the top of their stage in one of five
// variants: a hit launches them, their first contact or connecting attack
// lays them to rest, and resting they flicker until their time runs out.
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
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_it_kinds_ittools {
namespace {

namespace at {
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802EEFA8 = 0x802EEFA8;
constexpr u32 itTools_Logic22_DmgDealt = 0x802EF074;
constexpr u32 it_802EF098 = 0x802EF098;
constexpr u32 itTools_UnkMotion4_Anim = 0x802EF128;
constexpr u32 itTools_UnkMotion4_Phys = 0x802EF27C;
constexpr u32 itTools_UnkMotion4_Coll = 0x802EF2BC;
constexpr u32 it_802EF320 = 0x802EF320;
constexpr u32 itTools_UnkMotion9_Anim = 0x802EF3C4;
constexpr u32 itTools_UnkMotion9_Phys = 0x802EF468;
constexpr u32 itTools_UnkMotion9_Coll = 0x802EF46C;
constexpr u32 it_802EF548 = 0x802EF548;
constexpr u32 itTools_Logic22_DmgReceived = 0x802EF700;
constexpr u32 it_2725_Logic22_Clanked = 0x802EF724;
constexpr u32 it_2725_Logic22_HitShield = 0x802EF7CC;
constexpr u32 it_2725_Logic22_Absorbed = 0x802EF874;
constexpr u32 itTools_Logic22_ShieldBounced = 0x802EF924;
constexpr u32 itTools_Logic22_Reflected = 0x802EF944;
constexpr u32 it_802EFA24 = 0x802EFA24;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;

constexpr u32 kVariant = 0xDD4;  // u32, 0 to 4

// The parameter block (kind data +4), then one entry per variant.
namespace param {
constexpr u32 fall_life = 0x00, rest_life = 0x04, damage_factor = 0x08;
constexpr u32 damage_limit = 0x0C;  // u32
constexpr u32 variants = 0x10;
constexpr u32 kVariantSize = 28;
}  // namespace param
namespace entry {
constexpr u32 fall_speed = 0x00, accel = 0x04, speed_limit = 0x08, spin = 0x0C;
constexpr u32 launch_limit = 0x14, launch_factor = 0x18;
}  // namespace entry

constexpr u32 kFirstCapsule = it::hitboxes;
constexpr u32 kCapsuleDamage = it::hitboxes + 0x0C;  // f32
constexpr u32 kHitDirection = it::xCCC;
constexpr u32 kKind = 230;
constexpr u32 kRestingStates = 5;  // resting state of variant v: v + 5
constexpr u32 kRestLifeMask = 0xFFFE;
constexpr u32 kFlickerBit = 2;
constexpr u32 kFallOptions = 2;
constexpr JointHeaderTexts kJointTexts{0x804D5718, 0x804D5720, 0x803F9300};

constexpr f64 kOne = 1.0, kMinusOne = -1.0, kDamageBase = 10.0;
constexpr f64 kPi = 3.141592653589793, kTwo = 2.0;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
u32 params(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
u32 variant(Cpu& cpu, u32 ip) { return word(cpu, ip + kVariant); }
u32 variant_entry(Cpu& cpu, u32 ip) {
  return params(cpu, ip) + param::variants + param::kVariantSize * variant(cpu, ip);
}
void call_gobj(Cpu& cpu, u32 target, u32 gobj) { call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// The resting state of the tool's variant, without gravity, its life from
// the parameters' resting life as a whole even number of frames. Self: the
// function these steps stand in, for its conversion slots.
template <u32 Self>
void rest_steps(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_802756D0, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  const u32 life = u32(float_to_int<Self>(cpu, 0, single(cpu, params(cpu, ip) + param::rest_life))) & kRestLifeMask;
  store_f32(cpu, ip + it::life_timer, ppc::frsp(int_to_float<Self>(cpu, 0, life, true)));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, variant(cpu, ip) + kRestingStates, 2});
}

// While the tool moves: whether the stage step reports a floor or ceiling
// contact.
bool moving_contact(Cpu& cpu, u32 gobj, u32 ip) {
  if (fcmp_equal(cpu.regs, single(cpu, ip + it::vel), 0.0) && fcmp_equal(cpu.regs, single(cpu, ip + it::vel + 4), 0.0))
    return false;
  return (call_from<kBody, at::it_8026DAA8>(cpu, {gobj}) & 3) != 0;
}

// A tool of the variant in r4 at the position r3 points to, facing f1;
// r3 = its GObj, or 0.
void it_802EEFA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  namespace d = item_spawn_desc;
  const u32 place = cpu.regs.gpr[3], kind_variant = cpu.regs.gpr[4];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + 0x20;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, place, 12);
  copy_words(cpu, desc + d::x14, place, 12);
  fill_spawn_desc_tail(cpu, desc, ppc::frsp(facing), 0.0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj != 0) call_from<kBody, at::it_802EF098>(cpu, {gobj, kind_variant});
  cpu.regs.gpr[3] = gobj;
}

// Falling at the variant's speed with the falling life.
void it_802EF098(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], kind_variant = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + kVariant, kind_variant);
  call_with_floats(cpu, at::it_80275158, {gobj}, {single(cpu, params(cpu, ip) + param::fall_life)});
  set_word(cpu, ip + it::landing_guard, 0);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(single(cpu, variant_entry(cpu, ip) + entry::fall_speed)));
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kind_variant, kFallOptions});
}

// The spin about the depth axis and the falling life.
void itTools_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const f64 z = jobj_get_rotation_z<kBody, 0>(cpu, kJointTexts, joint);
  const f64 spun = ppc::fmadds(single(cpu, variant_entry(cpu, ip) + entry::spin), single(cpu, ip + it::facing), z);
  jobj_set_rotation_z<kBody, 0, 1>(cpu, kJointTexts, joint, spun);
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(single(cpu, ip + it::life_timer), kOne));
  if (fcmp_less_or_equal(cpu.regs, single(cpu, ip + it::life_timer), 0.0)) {
    store_f32(cpu, ip + it::life_timer, 0.0);
    call_gobj(cpu, at::it_802EF320, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

void itTools_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], e = variant_entry(cpu, gobj_user_data(cpu, gobj));
  call_with_floats(cpu, at::it_80272860, {gobj}, {single(cpu, e + entry::accel), single(cpu, e + entry::speed_limit)});
}

void itTools_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (moving_contact(cpu, gobj, gobj_user_data(cpu, gobj))) call_gobj(cpu, at::it_802EF320, gobj);
  cpu.regs.gpr[3] = 0;
}

void it_802EF320(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  rest_steps<at::it_802EF320>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The resting life; drawn and hidden by turns every two frames. r3 = 1
// once the life has run out.
void itTools_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(single(cpu, ip + it::life_timer), kOne));
  const f64 life = single(cpu, ip + it::life_timer);
  if (fcmp_less_or_equal(cpu.regs, life, 0.0)) {
    store_f32(cpu, ip + it::life_timer, 0.0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (u32(float_to_int<at::itTools_UnkMotion9_Anim>(cpu, 0, life)) & kFlickerBit) {
    call_gobj(cpu, at::it_8026BB20, gobj);
    call_with_floats(cpu, at::it_80273670, {gobj, variant(cpu, ip) + kRestingStates}, {0.0});
  } else {
    call_gobj(cpu, at::it_8026BB44, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

void itTools_UnkMotion9_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (moving_contact(cpu, gobj, ip)) rest_steps<at::itTools_UnkMotion9_Coll>(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// A slow enough tool gets its falling life back and is launched away from
// the fighter that hit it, faster the more damage its own attack has grown
// to.
void it_802EF548(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  const u32 e = variant_entry(cpu, ip);
  f64 speed = single(cpu, ip + it::vel);
  if (fcmp_less(cpu.regs, speed, 0.0)) speed = ppc::fneg(speed);
  if (fcmp_greater(cpu.regs, speed, single(cpu, e + entry::launch_limit))) return;
  store_f32(cpu, ip + it::life_timer, single(cpu, ip + it::xD48));
  const u32 attacker = word(cpu, ip + it::owner_candidate);
  const u32 damage = word(cpu, ip + it::hit_damage_sum);
  f64 dir = ppc::fmuls(kMinusOne, single(cpu, ip + kHitDirection));
  if (attacker != 0) {
    if (call_from<kBody, at::ftLib_IsFighter>(cpu, {attacker}) == 0) return;
    const u32 bone = cpu.regs.gpr[1] + 0x10;
    call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {attacker, bone});
    dir = fcmp_greater(cpu.regs, single(cpu, ip + it::pos), single(cpu, bone)) ? kOne : kMinusOne;
  }
  const f64 received = ppc::frsp(int_to_float<at::it_802EF548>(cpu, 0, damage, true));
  f64 grown = ppc::fadds(ppc::fmuls(received, single(cpu, p + param::damage_factor)), single(cpu, ip + kCapsuleDamage));
  const f64 cap = ppc::frsp(int_to_float<at::it_802EF548>(cpu, 1, word(cpu, p + param::damage_limit), false));
  if (fcmp_greater(cpu.regs, grown, cap)) grown = cap;
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {grown});
  call_from<kBody, at::it_80272460>(cpu, {ip + kFirstCapsule, cpu.regs.gpr[3], gobj});
  const f64 k = ppc::fadds(kOne, ppc::fsubs(single(cpu, ip + kCapsuleDamage), kDamageBase));
  store_f32(cpu, ip + it::vel, ppc::fmuls(dir, ppc::fmuls(k, single(cpu, e + entry::launch_factor))));
  store_f32(cpu, ip + it::vel + 4, single(cpu, e + entry::fall_speed));
}

// Clanked and hit a shield: laid to rest.
void clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  rest_steps<at::it_2725_Logic22_Clanked>(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// Absorbed: laid to rest with no life left, so it goes on its next frame.
void it_2725_Logic22_Absorbed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  rest_steps<at::it_2725_Logic22_Absorbed>(cpu, gobj, ip);
  store_f32(cpu, ip + it::life_timer, 0.0);
  cpu.regs.gpr[3] = 0;
}

// Sent back: the flight reversed and the model turned a quarter round to
// its new facing.
void itTools_Logic22_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const f64 quarter = ppc::fdiv(kPi, kTwo);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj);
  call_gobj(cpu, at::it_80273030, gobj);
  const f64 facing = single(cpu, gobj_user_data(cpu, gobj) + it::facing);
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, joint, ppc::fmuls(ppc::frsp(quarter), facing));
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802EEFA8, it_802EEFA8, rk::r3},
    {at::itTools_Logic22_DmgDealt, item_kind::step_then<at::it_802EF320>, rk::r3},
    {at::it_802EF098, it_802EF098, rk::none},
    {at::itTools_UnkMotion4_Anim, itTools_UnkMotion4_Anim, rk::r3},
    {at::itTools_UnkMotion4_Phys, itTools_UnkMotion4_Phys, rk::none},
    {at::itTools_UnkMotion4_Coll, itTools_UnkMotion4_Coll, rk::r3},
    {at::it_802EF320, it_802EF320, rk::none},
    {at::itTools_UnkMotion9_Anim, itTools_UnkMotion9_Anim, rk::r3},
    {at::itTools_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itTools_UnkMotion9_Coll, itTools_UnkMotion9_Coll, rk::r3},
    {at::it_802EF548, it_802EF548, rk::none},
    {at::itTools_Logic22_DmgReceived, item_kind::step_then<at::it_802EF548>, rk::r3},
    {at::it_2725_Logic22_Clanked, clanked, rk::r3},
    {at::it_2725_Logic22_HitShield, clanked, rk::r3},
    {at::it_2725_Logic22_Absorbed, it_2725_Logic22_Absorbed, rk::r3},
    {at::itTools_Logic22_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itTools_Logic22_Reflected, itTools_Logic22_Reflected, rk::r3},
    {at::it_802EFA24, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittools
