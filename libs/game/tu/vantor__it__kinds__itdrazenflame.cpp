// The flame a fighter breathes: its spawn at a random speed and angle scaled
// by the breath's strength, the set-up one frame's motion behind the start
// point, the size kept in step with the breath, the hitboxes' and the
// effect's timing, and the steering away from the surfaces it touches.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/flame_beam_collision.h"
#include "game/shared/flame_beam_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itdrazenflame {
namespace {

namespace at {
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftPv_SpecialNDz_800FA83C = 0x800FA83C;
constexpr u32 ftPv_SpecialNDz_800FA878 = 0x800FA878;
constexpr u32 ftDz_SpecialLw_80134DE0 = 0x80134DE0;
constexpr u32 ftDz_SpecialLw_80134E1C = 0x80134E1C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 itDrazenFlame_Update_Direction = 0x802AC8A8;
constexpr u32 itDrazenFlame_Update_Angle = 0x802AC9F8;
constexpr u32 itDrazenFlame_Spawn = 0x802ACBA0;
constexpr u32 itDrazenFlame_Setup = 0x802ACEBC;
constexpr u32 itDrazenFlame_UnkMotion0_Anim = 0x802ACF9C;
constexpr u32 itDrazenFlame_UnkMotion0_Phys = 0x802AD160;
constexpr u32 itDrazenFlame_UnkMotion0_Coll = 0x802AD1E4;
constexpr u32 itDrazenFlame_Logic111_DmgDealt = 0x802AD2E8;
constexpr u32 itDrazenFlame_Logic111_Reflected = 0x802AD2F0;
constexpr u32 itDrazenFlame_Logic111_Clanked = 0x802AD384;
constexpr u32 itDrazenFlame_Logic111_Absorbed = 0x802AD38C;
constexpr u32 itDrazenFlame_Logic111_ShieldBounced = 0x802AD3B0;
constexpr u32 itDrazenFlame_Logic111_HitShield = 0x802AD450;
constexpr u32 itDrazenFlame_Logic111_EvtUnk = 0x802AD458;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace it = item;
namespace fb = flame_beam;

// The flame's attribute block (kind data +4), all f32.
namespace attr {
constexpr u32 life = 0x00;  // frames
constexpr u32 hit_frames = 0x04;
constexpr u32 speed_min = 0x08;
constexpr u32 speed_max = 0x0C;
constexpr u32 angle_min = 0x10;  // radians, facing right
constexpr u32 angle_max = 0x14;
}  // namespace attr

// The flame's variables beyond the flame beams' shared ones (its
// direction to steer towards is their surface-normal slot).
namespace var {
constexpr u32 start_life = 0xE00;     // f32
constexpr u32 xE04 = 0xE04;           // u32
// Zero stands for a size not yet read. The animation callback relies on this to read the hitbox's
// size just once.
constexpr u32 base_size = 0xE08;      // f32, the first hitbox's size once seen
constexpr u32 speed_ratio = 0xE0C;    // f32
constexpr u32 size_ratio = 0xE10;     // f32
constexpr u32 frames = 0xE14;         // u32
constexpr u32 effect_done = 0xE18;    // u32
constexpr u32 effect_offset = 0xE1C;  // u32, added to the kind's first effect
}  // namespace var

// Words of the item record that the spawn sets to zero before other variables are filled.
constexpr u32 kScriptWords[] = {0xDB8, it::xDB4, it::xDB0, it::xDAC};
constexpr u32 kFirstHitbox = it::hitboxes, kFirstHitboxSize = it::hitboxes + 0x1C;

// The two item kinds that share this code. The kind selects which fighter's queries supply the
// ratios and which effect number is the base.
constexpr u32 kDrazenKind = 100, kCopiedKind = 154;
// Base numbers to which effect_offset is added: an offset of 2 gives 1245 for kind 100 and 1191
// for kind 154.
constexpr u32 kDrazenEffect = 1243, kCopiedEffect = 1189;

constexpr u32 kSpawnFrame = 208, kDesc = 0x30;
constexpr u32 kSetupFrame = 488, kStartPos = 0x2C;
constexpr u32 kAnimFrame = 56, kScaleVec = 0x10;
// The working vector takes 12 bytes from 0x14, ending at 0x20, inside the 40-byte frame.
constexpr u32 kDirectionFrame = 40, kDirection = 0x14;
constexpr u32 kBounceFrame = 24;

constexpr JointHeaderTexts kJointTexts{0x804D5408, 0x804D5410, 0};
constexpr u32 kScaleVecText = 0x803F6C58;
constexpr u32 kSetScaleLine = 760;

// The result comes back in f1, so it is read before another call can replace it. The site number
// tells the two draws of the spawn apart.
f64 random_fraction(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return cpu.regs.fpr[1].ps0;
}

// fmadds(max - min, r, min).
f64 between(Cpu& cpu, u32 attrs, u32 min, u32 max, f64 r) {
  // A linear blend: r = 0 gives the minimum, and with limits 1 and 3 an r of 0.5 gives 1 + 2 * 0.5
  // = 2.
  const f64 lo = f32_at(cpu, attrs + min);
  return ppc::fmadds(ppc::fsubs(f32_at(cpu, attrs + max), lo), r, lo);
}

// Treats the word as a signed integer and rounds it to single precision.
f64 single_of(u32 value) { return ppc::frsp(f64(i32(value))); }

// The numerator over what the breathing fighter's query answers, both as
// singles.
template <u32 Query>
void store_ratio(Cpu& cpu, u32 ip, u32 field, u32 numerator) {
  // The fighter asked is the one in the item's owner field, so the field must already be set when
  // this runs.
  const u32 denominator = call_from<kBody, Query>(cpu, {word(cpu, ip + it::owner)});
  // A numerator of 30 against an answer of 60 stores 0.5; converting both first keeps the fraction
  // that an integer division would drop.
  store_f32(cpu, ip + field, ppc::fdivs(single_of(numerator), single_of(denominator)));
}

// Adds the normals of the surfaces named by the contact bits to the direction being steered
// towards and stores the result at unit length. The sum is built in a stack copy, so the stored
// direction changes only at the end. If (0, 1, 0) is added to (1, 0, 0), the result is about
// (0.707, 0.707, 0).
void itDrazenFlame_Update_Direction(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDirectionFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 bits = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[1] + kDirection;
  copy_words(cpu, d, ip + fb::surface_normal, 12);
  fb::wrap_travel_angle(cpu, ip);
  fb::add_contact_normals(cpu, ip, bits, d);
  call_from<kBody, at::lbVector_Normalize>(cpu, {d});
  copy_words(cpu, ip + fb::surface_normal, d, 12);
}

// Spawns one flame and fills its variables, then lets itDrazenFlame_Setup start it. The arguments
// come in r3 to r9 and f1 and are copied to locals at once, because r refers to the live registers
// and the calls below overwrite them. The answer is the new object, or 0 if the spawn fails.
void itDrazenFlame_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], hit_group = r.gpr[5], effect_offset = r.gpr[6];
  const u32 speed_num = r.gpr[7], size_num = r.gpr[8], kind = r.gpr[9];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, hit_group);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (const u32 field : kScriptWords) set_word(cpu, ip + field, 0);
  const f64 life = f32_at(cpu, attrs + attr::life);
  store_f32(cpu, ip + var::start_life, life);
  call_with_floats(cpu, at::it_80275158, {gobj}, {life});
  copy_words(cpu, ip + fb::last_pos, start, 12);
  // Marks the hitbox size as not yet read; see the first block of the animation callback.
  store_f32(cpu, ip + var::base_size, 0.0);
  // Decided by the kind stored in the item. Only the two kinds named here have their ratios set,
  // so a further kind would need a branch of its own.
  const u32 item_kind = word(cpu, ip + it::kind);
  if (item_kind == kCopiedKind) {
    store_ratio<at::ftPv_SpecialNDz_800FA83C>(cpu, ip, var::speed_ratio, speed_num);
    store_ratio<at::ftPv_SpecialNDz_800FA878>(cpu, ip, var::size_ratio, size_num);
  } else if (item_kind == kDrazenKind) {
    store_ratio<at::ftDz_SpecialLw_80134DE0>(cpu, ip, var::speed_ratio, speed_num);
    store_ratio<at::ftDz_SpecialLw_80134E1C>(cpu, ip, var::size_ratio, size_num);
  }
  // Speed is drawn first and angle second. Swapping the draws would give other flames for the same
  // random sequence.
  const f64 u = random_fraction(cpu, 0);
  // The ratio scales the finished draw: with limits 2 and 4, a draw of 0.25 gives 2.5, and a ratio
  // of 0.5 makes the speed 1.25.
  store_f32(cpu, ip + fb::travel_speed,
            ppc::fmuls(f32_at(cpu, ip + var::speed_ratio), between(cpu, attrs, attr::speed_min, attr::speed_max, u)));
  const f64 v = random_fraction(cpu, 1);
  store_f32(cpu, ip + fb::travel_angle, between(cpu, attrs, attr::angle_min, attr::angle_max, v));
  // Any facing but exactly 1.0 mirrors the angle.
  const f64 angle = f32_at(cpu, ip + fb::travel_angle);
  store_f32(cpu, ip + fb::travel_angle,
            fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? angle : ppc::fneg(angle));
  // Wrapped only after the sign has been settled, since negating can change which range the angle
  // falls in.
  fb::wrap_travel_angle(cpu, ip);
  set_word(cpu, ip + var::frames, 0);
  set_word(cpu, ip + var::xE04, 0);
  // Cleared so that the first run of the animation callback spawns the effect.
  set_word(cpu, ip + var::effect_done, 0);
  set_word(cpu, ip + var::effect_offset, effect_offset);
  // The direction starts as (facing, 0, 0). The facing is copied as raw bits, which is why this is
  // a word store beside two float stores.
  set_word(cpu, ip + fb::surface_normal, word(cpu, ip + it::facing));
  store_f32(cpu, ip + fb::surface_normal + 8, 0.0);
  store_f32(cpu, ip + fb::surface_normal + 4, 0.0);
  set_flag(cpu, ip, it::blast_check, false);
  // Has to come after the travel speed and angle are stored, because the set-up is given the
  // motion callback, which works from the angle.
  call_from<kBody, at::itDrazenFlame_Setup>(cpu, {gobj, owner, effect_offset});
  // The set-up's calls have used r3, so the object is put back as the answer.
  cpu.regs.gpr[3] = gobj;
}

// Enters state 0 and then makes the first pass with the position one step behind the start. The
// motion callback is handed over by address, so that step uses the same velocity rule as later
// frames.
void itDrazenFlame_Setup(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  set_flag(cpu, ip, it::held, false);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  fb::pass_from_one_step_behind<at::itDrazenFlame_UnkMotion0_Phys>(cpu, gobj, ip, cpu.regs.gpr[1] + kStartPos);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

// Brings the first hitbox and the model to the breath's size, counts the frame, handles the end of
// the hitting time and spawns the effect once. The order matters at the end: the last call
// supplies the answer.
void itDrazenFlame_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip), joint = gobj_object(cpu, gobj);
  // A nonzero first word means the hitbox is on. While it is off its size is neither read nor
  // written.
  if (word(cpu, ip + kFirstHitbox) != 0) {
    // The size is taken from the hitbox the first frame it is on.
    if (fcmp_equal(cpu.regs, f32_at(cpu, ip + var::base_size), 0.0))
      set_word(cpu, ip + var::base_size, word(cpu, ip + kFirstHitboxSize));
    // Worked out from the stored base size and not from the current one, otherwise the ratio would
    // pile up. A base of 4 with ratio 0.5 gives 2 in each frame instead of 2, 1, 0.5.
    store_f32(cpu, ip + kFirstHitboxSize,
              ppc::fmuls(f32_at(cpu, ip + var::base_size), f32_at(cpu, ip + var::size_ratio)));
  }
  const f64 s = f32_at(cpu, ip + var::size_ratio);
  const u32 scale = cpu.regs.gpr[1] + kScaleVec;
  // One ratio for the three axes, applied whether the hitbox is on or off.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, scale + axis, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kSetScaleLine, kSetScaleLine + 1,
                                 kScaleVecText);
  set_word(cpu, ip + var::frames, word(cpu, ip + var::frames) + 1);
  // The counter has already been raised, so with hit_frames 20 the call first happens on the 21st
  // run, and it is repeated on each later one.
  if (fcmp_greater(cpu.regs, single_of(word(cpu, ip + var::frames)), f32_at(cpu, attrs + attr::hit_frames)))
    call_from<kBody, at::it_802725D4>(cpu, {gobj});
  if (word(cpu, ip + var::effect_done) == 0) {
    // Set before the kind is looked at, so the attempt is made once whatever the kind.
    set_word(cpu, ip + var::effect_done, 1);
    const u32 item_kind = word(cpu, ip + it::kind);
    if (item_kind == kCopiedKind) {
      // In the PowerPC calling convention this flag tells a function with variable arguments
      // whether floating-point registers carry any. None are passed here, so it has to be cleared
      // before the call.
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn, 0>(cpu, {word(cpu, ip + var::effect_offset) + kCopiedEffect, gobj, joint});
    } else if (item_kind == kDrazenKind) {
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn, 1>(cpu, {word(cpu, ip + var::effect_offset) + kDrazenEffect, gobj, joint});
    }
  }
  // Nothing writes r3 after this, so the call's answer is also the callback's answer.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

// Reflects the flame's velocity in the bounce direction and turns the result back into a travel
// angle. Both are needed: the motion callback derives the velocity from the angle, so a change to
// the velocity alone would be lost at the next step.
void itDrazenFlame_Logic111_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  // Keeps the reflected motion in the x-y plane, the one the travel angle describes.
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // The arguments are y and then x, so a velocity of (-1, 1) gives three quarters of pi. The speed
  // is not recomputed here; only the angle is.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel)});
  store_f32(cpu, ip + fb::travel_angle, cpu.regs.fpr[1].ps0);
  fb::wrap_travel_angle(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Motion, steering by angle and reflection use the shared flame-beam steps. The collision port is
// given the two update functions by address, direction first and angle second, and swapping them
// would pass the contacts to the wrong one.
constexpr Port kPorts[] = {
    {at::itDrazenFlame_Update_Direction, itDrazenFlame_Update_Direction, rk::none},
    {at::itDrazenFlame_Update_Angle, fb::update_angle, rk::none},
    {at::itDrazenFlame_Spawn, itDrazenFlame_Spawn, rk::r3},
    {at::itDrazenFlame_Setup, itDrazenFlame_Setup, rk::none},
    {at::itDrazenFlame_UnkMotion0_Anim, itDrazenFlame_UnkMotion0_Anim, rk::r3},
    {at::itDrazenFlame_UnkMotion0_Phys, fb::velocity_from_angle, rk::none},
    {at::itDrazenFlame_UnkMotion0_Coll,
     fb::collide_and_steer<at::itDrazenFlame_Update_Direction, at::itDrazenFlame_Update_Angle>, rk::r3},
    {at::itDrazenFlame_Logic111_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itDrazenFlame_Logic111_Reflected, fb::reflected, rk::r3},
    {at::itDrazenFlame_Logic111_Clanked, rt::return_zero_port, rk::r3},
    {at::itDrazenFlame_Logic111_Absorbed, item_kind::ends_removing_effects, rk::r3},
    {at::itDrazenFlame_Logic111_ShieldBounced, itDrazenFlame_Logic111_ShieldBounced, rk::r3},
    {at::itDrazenFlame_Logic111_HitShield, rt::return_zero_port, rk::r3},
    {at::itDrazenFlame_Logic111_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdrazenflame
