// The ice block of a climbing fighter's neutral special: it rests or falls
// where it is made, slides once launched (faster downhill, slower uphill)
// with damage from its speed, bounces off walls and shields at a cost of
// lifetime, and shrinks away once it has come to rest.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fighter_word_evt_unk.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/short_lived_item_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itduorasksice {
namespace {

namespace at {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftPv_SpecialNDu_80108CE8 = 0x80108CE8;
constexpr u32 ftTk_Init_8011F16C = 0x8011F16C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD6C = 0x8026BD6C;
constexpr u32 it_8026BD84 = 0x8026BD84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_8027770C = 0x8027770C;
constexpr u32 it_802C1590 = 0x802C1590;
constexpr u32 it_802C16F8 = 0x802C16F8;
constexpr u32 it_802C17DC = 0x802C17DC;
constexpr u32 it_2725_Logic90_Destroyed = 0x802C17FC;
constexpr u32 it_802C1854 = 0x802C1854;
constexpr u32 it_802C1950 = 0x802C1950;
constexpr u32 itDuorasksice_UnkMotion0_Anim = 0x802C198C;
constexpr u32 itDuorasksice_UnkMotion0_Phys = 0x802C1A14;
constexpr u32 itDuorasksice_UnkMotion0_Coll = 0x802C1A18;
constexpr u32 it_802C1A58 = 0x802C1A58;
constexpr u32 itDuorasksice_UnkMotion1_Anim = 0x802C1A80;
constexpr u32 itDuorasksice_UnkMotion1_Phys = 0x802C1A88;
constexpr u32 itDuorasksice_UnkMotion1_Coll = 0x802C1AB8;
constexpr u32 it_802C1AE4 = 0x802C1AE4;
constexpr u32 itDuorasksice_UnkMotion2_Anim = 0x802C1B80;
constexpr u32 itDuorasksice_UnkMotion2_Phys = 0x802C1BB4;
constexpr u32 itDuorasksice_UnkMotion2_Coll = 0x802C1C7C;
constexpr u32 fn_802C1D44 = 0x802C1D44;
constexpr u32 itDuorasksice_UnkMotion3_Anim = 0x802C1D80;
constexpr u32 itDuorasksice_UnkMotion3_Phys = 0x802C1DB4;
constexpr u32 itDuorasksice_UnkMotion3_Coll = 0x802C1E94;
constexpr u32 itDuorasksIce_Logic90_DmgDealt = 0x802C1FC8;
constexpr u32 itDuorasksIce_Logic90_Reflected = 0x802C1FD0;
constexpr u32 itDuorasksIce_Logic90_Clanked = 0x802C1FF0;
constexpr u32 it_2725_Logic90_HitShield = 0x802C1FF8;
constexpr u32 itDuorasksIce_Logic90_Absorbed = 0x802C20E4;
constexpr u32 itDuorasksIce_Logic90_ShieldBounced = 0x802C20EC;
constexpr u32 itDuorasksIce_Logic90_EvtUnk = 0x802C210C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;

// The block's attribute block (kind data +4).
namespace attr {
constexpr u32 life = 0x00;               // f32 frames, given at launch
constexpr u32 bounce_cost = 0x04;        // f32, lifetime lost per wall bounce or shield hit
constexpr u32 shield_least_life = 0x08;  // f32, less left after a shield hit ends it
constexpr u32 breaking_speed = 0x0C;     // f32, a faster wall or shield contact ends it
constexpr u32 speed = 0x10;              // f32, times the facing
constexpr u32 slope_factor = 0x14;       // f32, on the floor normal
constexpr u32 downhill_gain = 0x18;      // f32
constexpr u32 uphill_gain = 0x1C;        // f32
constexpr u32 rest_speed = 0x24;         // f32, a slower block comes to rest
constexpr u32 shrink = 0x28;             // f32 per frame at rest once launched
constexpr u32 base_damage = 0x2C;        // u32
constexpr u32 damage_per_speed = 0x30;   // u32
}  // namespace attr

// The common attributes the block reads beyond gravity.
constexpr u32 kShieldSlowdown = 0x58, kCommonScale = 0x60;  // f32 each

// The block's kind-specific words.
constexpr u32 kMaker = short_lived_item::kMaker;  // the fighter that made it, 0 once gone
constexpr u32 kScale = 0xDD8;                     // f32, the model's scale
constexpr FlagBit kLaunched{0xDDC, 0x80};

constexpr u32 kCollFlags = it::coll + 0x134, kFloorNormalX = it::coll + 0x154;
constexpr u32 kFloorContacts = 0x18000;

// The first kind's effects; the copy of its move takes the others.
constexpr u32 kOwnKind = 106;
struct EffectIds {
  u32 own, other;
};
constexpr EffectIds kMadeEffect{1257, 1198}, kLaunchEffect{1258, 1199}, kSlideEffect{1259, 1200};
constexpr u32 kAtJoint = 0, kFollowFacing = 3;  // efAsync_Spawn's attachments

constexpr u32 kSpawnFrame = 0x98, kDesc = 0x34, kLaunchFrame = 0x30, kSmallFrame = 0x18, kSlideFrame = 0x28,
              kFallFrame = 0x30, kLandFrame = 0x40;
constexpr f64 kVanishScale = 0.01f;

u32 model_joint(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, gobj_object(cpu, gobj)); }

u32 effect_of(Cpu& cpu, u32 ip, EffectIds ids) { return word(cpu, ip + it::kind) == kOwnKind ? ids.own : ids.other; }

// |x| as the guest takes it: the field read again, its sign flipped when negative.
f64 magnitude(Cpu& cpu, u32 field) {
  const f64 x = f32_at(cpu, field);
  return fcmp_less(cpu.regs, x, 0.0) ? ppc::fneg(x) : x;
}

void it_802C1590(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::write32(cpu, ip + kMaker, word(cpu, ip + it::owner));
  set_flag(cpu, ip, kLaunched, false);
  store_f32(cpu, ip + kScale, f32_at(cpu, word(cpu, ip + it::attrs) + kCommonScale));
  const u32 joint = model_joint(cpu, gobj), effect = effect_of(cpu, ip, kMadeEffect);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, ip + it::effect_queue, kAtJoint, effect, joint});
  call_from<kBody, at::it_802C1A58>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// An effect that follows the block's model joint and its facing.
void spawn_facing_effect(Cpu& cpu, u32 gobj, u32 ip, EffectIds ids) {
  const u32 joint = model_joint(cpu, gobj), effect = effect_of(cpu, ip, ids);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu,
                                      {gobj, ip + it::effect_queue, kFollowFacing, effect, joint, ip + it::facing});
}

void it_802C16F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  set_flag(cpu, ip, kLaunched, true);
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  spawn_facing_effect(cpu, gobj, ip, kLaunchEffect);
  call_from<kBody, at::it_802C1AE4>(cpu, {gobj});
}

// The owner's kind hears that its block is gone.
void it_2725_Logic90_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kMaker) != 0) {
    if (word(cpu, ip + it::kind) == kOwnKind)
      call_from<kBody, at::ftTk_Init_8011F16C>(cpu, {word(cpu, ip + kMaker), gobj});
    else
      call_from<kBody, at::ftPv_SpecialNDu_80108CE8>(cpu, {word(cpu, ip + kMaker), gobj});
  }
  rt::write32(cpu, ip + kMaker, 0);
}

// The floor's slope speeds the block up downhill and slows it uphill; a
// block left slower than the rest speed stops (r3 = 1).
void it_802C1854(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if ((word(cpu, ip + kCollFlags) & kFloorContacts) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 n = f32_at(cpu, ip + kFloorNormalX);
  const bool n_negative = fcmp_less(cpu.regs, n, 0.0);
  const bool v_negative = fcmp_less(cpu.regs, f32_at(cpu, ip + it::vel), 0.0);
  const f64 gain = f32_at(cpu, attrs + (n_negative != v_negative ? attr::uphill_gain : attr::downhill_gain));
  const f64 slope = ppc::fmuls(gain, ppc::fmuls(n, f32_at(cpu, attrs + attr::slope_factor)));
  store_f32(cpu, ip + it::vel, ppc::fadds(f32_at(cpu, ip + it::vel), slope));
  if (!fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::rest_speed), magnitude(cpu, ip + it::vel))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::it_8026BD84>(cpu, {gobj});
  call_from<kBody, at::it_8026BD6C>(cpu, {gobj});
  call_from<kBody, at::it_802C1950>(cpu, {gobj});
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void it_802C1950(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, item_kind::kOneCallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  item_kind::stand_still(cpu);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// A launched block at rest shrinks each frame and goes once it is smaller
// than the vanishing scale.
void itDuorasksice_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (!flag(cpu, ip, kLaunched)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_f32(cpu, ip + kScale, ppc::fmuls(f32_at(cpu, ip + kScale), f32_at(cpu, attrs + attr::shrink)));
  call_with_floats(cpu, at::it_80272F7C, {model_joint(cpu, gobj)}, {f32_at(cpu, ip + kScale)});
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, kVanishScale, f32_at(cpu, ip + kScale)) ? 1 : 0;
}

void it_802C1AE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSlideFrame);
  const u32 gobj = cpu.regs.gpr[3];
  spawn_facing_effect(cpu, gobj, gobj_user_data(cpu, gobj), kSlideEffect);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
}

// The hitbox's damage: the base plus the horizontal speed times the damage
// per unit of speed, truncated to an unsigned word.
void damage_from_speed(Cpu& cpu, u32 gobj, u32 ip, u32 attrs) {
  const f64 per_speed = ppc::to_single(f64(word(cpu, attrs + attr::damage_per_speed)));
  const f64 p = ppc::fmuls(f32_at(cpu, ip + it::vel), per_speed);
  const f64 again = ppc::fmuls(f32_at(cpu, ip + it::vel), per_speed);
  set_fpr(cpu.regs, 1, fcmp_less(cpu.regs, p, 0.0) ? ppc::fneg(again) : again);
  const u32 damage = call_from<kBody, at::__cvt_fp2unsigned>(cpu);
  call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, damage + word(cpu, attrs + attr::base_damage), gobj});
}

void itDuorasksice_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSlideFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_802C1854>(cpu, {gobj}) == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  damage_from_speed(cpu, gobj, ip, item::kind_attrs(cpu, ip));
}

void lose_bounce_life(Cpu& cpu, u32 ip, u32 attrs) {
  store_f32(cpu, ip + it::life_timer,
            ppc::fsubs(f32_at(cpu, ip + it::life_timer), f32_at(cpu, attrs + attr::bounce_cost)));
}

// A wall met slowly enough bounces the block at a cost of lifetime; met
// faster it ends the block (r3 = 1).
void wall_test(Cpu& cpu, u32 gobj) {
  if (call_from<kBody, at::it_80276308>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, attrs + attr::breaking_speed), magnitude(cpu, ip + it::vel))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  call_from<kBody, at::it_8027770C>(cpu, {gobj});
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  lose_bounce_life(cpu, ip, attrs);
  cpu.regs.gpr[3] = 0;
}

void itDuorasksice_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSlideFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::fn_802C1D44});
  call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  wall_test(cpu, gobj);
}

void fn_802C1D44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 3, 2});
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
}

void itDuorasksice_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  item_shared::flight_physics_steps(cpu);
  const u32 ip = gobj_user_data(cpu, gobj);
  damage_from_speed(cpu, gobj, ip, item::kind_attrs(cpu, ip));
}

// Landing back on a floor slides on with the sliding effect.
void itDuorasksice_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8026DAA8>(cpu, {gobj}) & 1) {
    spawn_facing_effect(cpu, gobj, gobj_user_data(cpu, gobj), kSlideEffect);
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  }
  wall_test(cpu, gobj);
}

// Too fast a shield hit ends the block; else it bounces off, slowed, at a
// cost of lifetime, and ends when too little is left.
void it_2725_Logic90_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSlideFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (!fcmp_less_or_equal(cpu.regs, magnitude(cpu, ip + it::vel), f32_at(cpu, attrs + attr::breaking_speed))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  const f64 slowdown = f32_at(cpu, word(cpu, ip + it::attrs) + kShieldSlowdown);
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, ip + it::vel + axis, ppc::fmuls(f32_at(cpu, ip + it::vel + axis), slowdown));
  lose_bounce_life(cpu, ip, attrs);
  cpu.regs.gpr[3] =
      fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::shield_least_life), f32_at(cpu, ip + it::life_timer)) ? 1 : 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C1590, it_802C1590, rk::r3},
    {at::it_802C16F8, it_802C16F8, rk::none},
    {at::it_802C17DC, item_kind::pass_on<at::Item_8026A8EC>, rk::none},
    {at::it_2725_Logic90_Destroyed, it_2725_Logic90_Destroyed, rk::none},
    {at::it_802C1854, it_802C1854, rk::r3},
    {at::it_802C1950, it_802C1950, rk::none},
    {at::itDuorasksice_UnkMotion0_Anim, itDuorasksice_UnkMotion0_Anim, rk::r3},
    {at::itDuorasksice_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itDuorasksice_UnkMotion0_Coll, item_floor::grounded_on_slope<at::it_802C1A58>, rk::r3},
    {at::it_802C1A58, item_kind::enter_state<1, 2>, rk::none},
    {at::itDuorasksice_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itDuorasksice_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itDuorasksice_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::it_802C1950>, rk::r3},
    {at::it_802C1AE4, it_802C1AE4, rk::none},
    {at::itDuorasksice_UnkMotion2_Anim, short_lived_item::life_checked_countdown, rk::r3},
    {at::itDuorasksice_UnkMotion2_Phys, itDuorasksice_UnkMotion2_Phys, rk::none},
    {at::itDuorasksice_UnkMotion2_Coll, itDuorasksice_UnkMotion2_Coll, rk::r3},
    {at::fn_802C1D44, fn_802C1D44, rk::none},
    {at::itDuorasksice_UnkMotion3_Anim, short_lived_item::life_checked_countdown, rk::r3},
    {at::itDuorasksice_UnkMotion3_Phys, itDuorasksice_UnkMotion3_Phys, rk::none},
    {at::itDuorasksice_UnkMotion3_Coll, itDuorasksice_UnkMotion3_Coll, rk::r3},
    {at::itDuorasksIce_Logic90_DmgDealt, rt::return_one_port, rk::r3},
    {at::itDuorasksIce_Logic90_Reflected, item_shared::reflected, rk::r3},
    {at::itDuorasksIce_Logic90_Clanked, rt::return_one_port, rk::r3},
    {at::it_2725_Logic90_HitShield, it_2725_Logic90_HitShield, rk::r3},
    {at::itDuorasksIce_Logic90_Absorbed, rt::return_one_port, rk::r3},
    {at::itDuorasksIce_Logic90_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itDuorasksIce_Logic90_EvtUnk, fighter_word_evt_unk::evt_unk_word_first<short_lived_item::kMaker>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itduorasksice
