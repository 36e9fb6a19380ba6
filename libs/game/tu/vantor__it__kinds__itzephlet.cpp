// The riding star: it lies spinning, falls and lands like other items, and
// carries the fighter who picks it up; the routines the riding states call
// choose the ride, scale the star to its rider, launch it and set it down at
// the landing point, where it waits for its timer to end.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itzephlet {
namespace {

namespace at {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80272C90 = 0x80272C90;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80274A64 = 0x80274A64;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802751D8 = 0x802751D8;
constexpr u32 it_802755C0 = 0x802755C0;
constexpr u32 it_8027B288 = 0x8027B288;
constexpr u32 it_8027B330 = 0x8027B330;
constexpr u32 it_80294364 = 0x80294364;
constexpr u32 it_80294430 = 0x80294430;
constexpr u32 it_802944AC = 0x802944AC;
constexpr u32 itZephlet_Logic29_Spawned = 0x8029451C;
constexpr u32 it_8029455C = 0x8029455C;
constexpr u32 itZephlet_UnkMotion0_Anim = 0x802945AC;
constexpr u32 itZephlet_UnkMotion0_Phys = 0x802945B4;
constexpr u32 itZephlet_UnkMotion0_Coll = 0x802945F8;
constexpr u32 it_80294624 = 0x80294624;
constexpr u32 itZephlet_UnkMotion1_Anim = 0x8029464C;
constexpr u32 itZephlet_UnkMotion1_Phys = 0x80294654;
constexpr u32 itZephlet_UnkMotion1_Coll = 0x80294684;
constexpr u32 it_802946B0 = 0x802946B0;
constexpr u32 it_3F14_Logic29_PickedUp = 0x80294728;
constexpr u32 itZephlet_UnkMotion3_Anim = 0x80294788;
constexpr u32 itZephlet_Logic29_Dropped = 0x80294790;
constexpr u32 it_802947CC = 0x802947CC;
constexpr u32 itZephlet_UnkMotion5_Anim = 0x802949C0;
constexpr u32 itZephlet_UnkMotion5_Phys = 0x80294A1C;
constexpr u32 itZephlet_UnkMotion5_Coll = 0x80294A20;
constexpr u32 itZephlet_Logic29_EnteredAir = 0x80294A28;
constexpr u32 itZephlet_UnkMotion4_Anim = 0x80294A50;
constexpr u32 itZephlet_UnkMotion4_Phys = 0x80294A58;
constexpr u32 itZephlet_UnkMotion4_Coll = 0x80294A5C;
constexpr u32 itZephlet_Logic30_EvtUnk = 0x80294A90;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

namespace it = item;

// The riding star's attribute block (kind data +4).
namespace attr {
constexpr u32 spin_rate = 0x00;    // f32, degrees per frame on the ground
constexpr u32 rider_scale = 0x04;  // f32, the rider scale the star is made for
constexpr u32 star_scale = 0x08;   // f32, the star's scale at that rider scale
constexpr u32 rider_box = 0x0C;    // 6 x f32, at star scale 1.0
constexpr u32 ride_count = 0x24;   // s32
constexpr u32 rides = 0x28;        // 8 bytes each: the rider's animation, the sound
constexpr u32 kRideSize = 8;
constexpr u32 kRideSound = 4;
}  // namespace attr

// The riding star's variables.
namespace var {
constexpr u32 scale = 0xDD4;       // f32, the star's scale for its rider
constexpr u32 hit_factor = 0xDD8;  // f32, the hitboxes' size factor
constexpr u32 ride = 0xDDC;        // s32, the ride chosen last
}  // namespace var

// The item core's fields read here beyond the common names.
constexpr u32 kCommonScale = 0x60;        // f32 of the common attributes
constexpr u32 kHitboxRescale = it::xDAC;  // set by the animation script, cleared here

// The ride that the riding stars chose last (s8; -1 after the item pools'
// set-up), so that the next ride differs.
constexpr u32 kLastRide = 0x804D6D00;

constexpr u32 kFall = 1, kHeld = 2, kRiding = 3, kLanded = 5;
constexpr u32 kRideAttackSource = 0x0044005F, kRideAttack = 0x5E;
constexpr u32 kPickUpEffect = 0x43D, kPickUpEffectJoint = 3;
constexpr u32 kSoundVolume = 0x7F, kSoundPan = 0x40;

// The unit's copy of the joint header's texts, and the translation setter's lines.
constexpr JointHeaderTexts kJointTexts{0x804D52D0, 0x804D52D8, 0};
constexpr u32 kTranslationExpression = 0x803F6210;
constexpr u32 kTranslationLine = 916, kTranslationVectorLine = 917;

// The frame slots of the ride's choice and of the landing.
constexpr u32 kChoiceFrame = 64, kChoiceList = 0x14;
// The candidates the frame holds; a longer list would run into the caller's.
constexpr u32 kChoiceCapacity = (kChoiceFrame - kChoiceList) / 4;
constexpr u32 kSavedSourceWord = 0x28, kSavedSourceA = 0x14, kSavedSourceB = 0x1C, kBlastPosition = 0x2C;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

u32 call_gobj(Cpu& cpu, u32 target, u32 gobj) { return call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// The active hitboxes' sizes times the star's factor (K: the caller's K-th).
template <u32 K = rt::kSoleSite>
void scale_hitboxes(Cpu& cpu, u32 gobj, u32 ip) {
  set_fpr(cpu.regs, 1, single(cpu, ip + var::hit_factor));
  call_from<kBody, at::it_802755C0, K>(cpu, {gobj});
}

// r3 back = the rider's animation of a ride other than the last one, drawn
// from the candidates listed in the frame; the ride's sound starts. Ride
// data that leaves no candidate, or more than the frame holds, stops the run
// before anything is changed: the guest would draw an index from stale stack
// or write over its caller's frame.
void it_80294364(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kChoiceFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  const u32 list = cpu.regs.gpr[1] + kChoiceList;
  const u32 last_ride = sda_address(cpu, kLastRide);
  const i32 count = i32(word(cpu, attrs + attr::ride_count));
  u32 n = 0;
  for (i32 i = 0; i < count; ++i) {
    if (i32(i8(rt::read8(cpu, last_ride))) == i) continue;
    if (n == kChoiceCapacity) [[unlikely]]
      vozaz("it_80294364: more than 11 rides to choose from; their list would leave the function's frame");
    set_word(cpu, list + 4 * n, u32(i));
    ++n;
  }
  if (n == 0) [[unlikely]]
    vozaz("it_80294364: no ride to choose from besides the last one");
  const u32 k = word(cpu, list + 4 * call_TUL_Randi(cpu, n));
  rt::write8(cpu, last_ride, u8(k));
  set_word(cpu, ip + var::ride, k);
  const u32 sound = word(cpu, attrs + attr::rides + attr::kRideSound + attr::kRideSize * word(cpu, ip + var::ride));
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
  cpu.regs.gpr[3] = word(cpu, attrs + attr::rides + attr::kRideSize * k);
}

// f1 = the rider's scale, f2 = the hitboxes' size factor.
void it_80294430(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 rider = cpu.regs.fpr[1].ps0, factor = cpu.regs.fpr[2].ps0;
  const u32 joint = call_gobj(cpu, at::it_80272C90, gobj);
  f64 s = ppc::fmuls(single(cpu, attrs + attr::star_scale), ppc::fdivs(rider, single(cpu, attrs + attr::rider_scale)));
  s = ppc::fmuls(s, single(cpu, word(cpu, ip + it::attrs) + kCommonScale));
  store_f32(cpu, ip + var::scale, s);
  set_fpr(cpu.regs, 1, s);
  call_from<kBody, at::it_80272F7C>(cpu, {joint});
  store_f32(cpu, ip + var::hit_factor, factor);
}

// r4 = the rider's six collision-box values, scaled with the star.
void it_802944AC(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip), out = cpu.regs.gpr[4];
  for (u32 i = 0; i < 24; i += 4)
    store_f32(cpu, out + i, ppc::fmuls(single(cpu, attrs + attr::rider_box + i), single(cpu, ip + var::scale)));
}

void itZephlet_Logic29_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_flag(cpu, ip, it::ecb_follows, false);
  store_f32(cpu, ip + var::hit_factor, 1.0);
  store_f32(cpu, ip + var::scale, 1.0);
  call_gobj(cpu, at::it_80294624, gobj);
}

// On the ground the star spins at its own rate.
void itZephlet_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, single(cpu, item::kind_attrs(cpu, gobj_user_data(cpu, gobj)) + attr::spin_rate));
  call_gobj(cpu, at::it_80274658, gobj);
  call_gobj(cpu, at::it_80274A64, gobj);
}

// The take-off: the star at its rider's scale with its hitboxes, and the
// ride's attack.
void it_802946B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRiding, 2});
  const u32 joint = call_gobj(cpu, at::it_80272C90, gobj);
  set_fpr(cpu.regs, 1, single(cpu, ip + var::scale));
  call_from<kBody, at::it_80272F7C>(cpu, {joint});
  scale_hitboxes(cpu, gobj, ip);
  call_from<kBody, at::it_8027B288>(cpu, {gobj, kRideAttackSource});
  call_from<kBody, at::it_8027B330>(cpu, {gobj, kRideAttack});
}

void it_3F14_Logic29_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
  const u32 joint = call_from<kBody, at::it_80272CC0>(cpu, {gobj, kPickUpEffectJoint});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, ip + it::effect_queue, 0, kPickUpEffect, joint});
}

void itZephlet_Logic29_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFall, 6});
  call_gobj(cpu, at::efLib_DestroyAll, gobj);
}

// The end of the ride: r4 = the landing position. The star is set down
// there hidden, with its attack source kept through the release from its
// rider, and its timer, blast and landing effect started.
void it_802947CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3], landing = cpu.regs.gpr[4];
  const u32 joint = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  set_word(cpu, ip + kHitboxRescale, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLanded, 2});
  const u32 source = it::hit_info_saved;
  copy_words(cpu, sp + kSavedSourceWord, ip + source, 4);
  copy_words(cpu, sp + kSavedSourceA, ip + source + 0x04, 8);
  copy_words(cpu, sp + kSavedSourceB, ip + source + 0x0C, 8);
  const u32 source_tail = word(cpu, ip + source + 0x14);
  const u16 instance = rt::read16(cpu, ip + it::second_attack_instance);
  call_from<kBody, at::it_8027429C>(cpu, {gobj, ip + it::vel});
  copy_words(cpu, ip + source, sp + kSavedSourceWord, 4);
  copy_words(cpu, ip + source + 0x04, sp + kSavedSourceA, 8);
  copy_words(cpu, ip + source + 0x0C, sp + kSavedSourceB, 8);
  set_word(cpu, ip + source + 0x14, source_tail);
  rt::write16(cpu, ip + it::second_attack_instance, instance);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  copy_words(cpu, ip + it::pos, landing, 12);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, ip + it::pos, kTranslationLine,
                                 kTranslationVectorLine, kTranslationExpression);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, tul_jobj::JObjFlagHidden});
  call_gobj(cpu, at::it_8026BD24, gobj);
  call_gobj(cpu, at::it_8027518C, gobj);
  call_gobj(cpu, at::efLib_DestroyAll, gobj);
  item_blast::start_at_item(cpu, ip, sp + kBlastPosition);
  call_gobj(cpu, at::it_80272C08, gobj);
  scale_hitboxes(cpu, gobj, ip);
}

// Landed: the hitboxes take the factor again whenever the animation script
// asks; 1 once the timer has run out.
void itZephlet_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kHitboxRescale) != 0) {
    scale_hitboxes(cpu, gobj, ip);
    set_word(cpu, ip + kHitboxRescale, 0);
  }
  call_gobj(cpu, at::it_802751D8, gobj);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::it_80294364, it_80294364, rk::r3},
    {at::it_80294430, it_80294430, rk::none},
    {at::it_802944AC, it_802944AC, rk::none},
    {at::itZephlet_Logic29_Spawned, itZephlet_Logic29_Spawned, rk::none},
    {at::it_8029455C, ik::rest_from_stop, rk::none},
    {at::itZephlet_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itZephlet_UnkMotion0_Phys, itZephlet_UnkMotion0_Phys, rk::none},
    {at::itZephlet_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_80294624>, rk::r3},
    {at::it_80294624, ik::enter_fall, rk::none},
    {at::itZephlet_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itZephlet_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itZephlet_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_8029455C>, rk::r3},
    {at::it_802946B0, it_802946B0, rk::none},
    {at::it_3F14_Logic29_PickedUp, it_3F14_Logic29_PickedUp, rk::none},
    {at::itZephlet_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itZephlet_Logic29_Dropped, itZephlet_Logic29_Dropped, rk::none},
    {at::it_802947CC, it_802947CC, rk::none},
    {at::itZephlet_UnkMotion5_Anim, itZephlet_UnkMotion5_Anim, rk::r3},
    {at::itZephlet_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itZephlet_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::itZephlet_Logic29_EnteredAir, item_shared::entered_air, rk::none},
    {at::itZephlet_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itZephlet_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itZephlet_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_8029455C, at::it_80294624>, rk::r3},
    {at::itZephlet_Logic30_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzephlet
