// The tesselk creature: released, it falls until it lands, then stands and
// emits a projectile (kind 206) at its emitter joint for each request of its
// animation's script until the animation has played out; enough damage
// knocks it into a fall. Also the projectile's turn of heading on contact.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ittesselk {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802752D8 = 0x802752D8;
constexpr u32 it_802754BC = 0x802754BC;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_80279D38 = 0x80279D38;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_802D5CF8 = 0x802D5CF8;
constexpr u32 it_802D5D7C = 0x802D5D7C;
constexpr u32 it_802D5E4C = 0x802D5E4C;
constexpr u32 it_802D5EC8 = 0x802D5EC8;
constexpr u32 it_802D5EEC = 0x802D5EEC;
constexpr u32 it_802D5F0C = 0x802D5F0C;
constexpr u32 it_802D5F34 = 0x802D5F34;
constexpr u32 itTesselk_UnkMotion1_Anim = 0x802D5FC8;
constexpr u32 itTesselk_UnkMotion1_Phys = 0x802D6084;
constexpr u32 itTesselk_UnkMotion1_Coll = 0x802D60A4;
constexpr u32 itTesselk_UnkMotion2_Anim = 0x802D60C8;
constexpr u32 itTesselk_UnkMotion2_Phys = 0x802D60D0;
constexpr u32 it_2725_Logic27_DmgReceived = 0x802D6100;
constexpr u32 it_802D61A8 = 0x802D61A8;
constexpr u32 it_802D61C8 = 0x802D61C8;
constexpr u32 it_802D6310 = 0x802D6310;
constexpr u32 it_802D64B8 = 0x802D64B8;
constexpr u32 it_802D6674 = 0x802D6674;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 defeat_damage = 0x4;  // f32
// Has to be a whole number of at least 1, because the timer loses 1.0 a step and is compared with
// exactly 0. A period of 2.5 would pass from 0.5 to -0.5 and the sounds would not repeat.
constexpr u32 sound_period = 0x8;   // f32 frames
}  // namespace attr

// The projectile's attribute block.
namespace shot_attr {
constexpr u32 life = 0x0;  // f32 frames
// The speed is drawn between this and most_speed, and the launch angle, in radians, between the
// two angles below. The angle is measured from straight down, towards the side the projectile
// faces.
constexpr u32 least_speed = 0x4;
constexpr u32 most_speed = 0x8;
constexpr u32 least_angle = 0x10;
constexpr u32 most_angle = 0x14;
}  // namespace shot_attr

// The creature's variables.
constexpr FlagBit kEmitting{0xE34, 0x80};  // effect 1139 spawned
// Set when the script asks for a stop. It silences the repeating sounds, and only it_802D5CF8
// clears it.
constexpr FlagBit kStopped{0xE34, 0x40};
constexpr u32 kSoundTimer = 0xE38;  // f32
// The animation's script raises these words, and it_802D5D7C answers them and sets them back to
// zero.
constexpr u32 kEmitRequest = it::xDAC, kStopRequest = it::xDB0;
constexpr FlagBit kEntered{0xDD1, 0x40};
constexpr u32 kMotionJoint = 0x4, kEmitterJoint = 0x8;  // joint-table byte offsets

// The projectile's variables.
constexpr u32 kShotNormal = 0xE34;   // Vec3
// it_802D6310 takes this as the direction of flight, so it has to be filled in before that
// function runs.
constexpr u32 kShotFlight = 0xE40;   // Vec3, the normalised velocity
// it_802D64B8 brings it to between 0 and a full turn, while the contact code keeps it within half
// a turn either way. Compare two headings only after bringing them into the same range.
constexpr u32 kShotHeading = 0xE4C;  // f32 radians
constexpr FlagBit kShotDccBit{0xDCC, 0x10};
// The contact normals (x, y) the contact flags select, in the order summed.
struct Contact {
  u32 flag;
  u32 normal;
};
// Keep this order when changing the table: the sums are rounded to single precision after each
// addition, so another order can change the last bits.
constexpr Contact kContacts[] = {{0x1, 0x4CC}, {0x2, 0x508}, {0x8, 0x4E0}, {0x4, 0x4F4}};

constexpr u32 kShotKind = 206;
constexpr u32 kReleaseSound = 0x2734, kEmitSounds = 0x2735, kEmitSoundCount = 3;
// kShotEffects is the first of a run of effects; the random variant is added to it, so variant 2
// spawns 1104.
constexpr u32 kEmitEffect = 1139, kShotEffects = 1102;
constexpr u32 kVolume = 0x7F, kPan = 0x40;
constexpr f64 kPi = 3.141592653589793;
// The product using this factor is formed in double precision, so the widened single is spelled
// out; a plain double 0.02 could give a different result.
constexpr f64 kTurnNear = 0.019999999552965164;  // the single 0.02
constexpr f64 kTurnFar = 0.5;

u32 joint_at(Cpu& cpu, u32 ip, u32 slot) { return word(cpu, word(cpu, ip + it::joint_table) + slot); }

// The heading at `addr` brought into [-pi, pi], a step at a time in double
// precision, each stored as a single.
void wrap_to_half_turns(Cpu& cpu, u32 addr) {
  // A heading of -4.0 becomes about 2.283 here, and 4.0 becomes about -2.283 in the loop below.
  // The value has to be finite, since taking a turn from an infinity leaves it unchanged and the
  // loop would not end.
  while (fcmp_less(cpu.regs, f32_at(cpu, addr), -kPi))
    store_f32(cpu, addr, ppc::frsp(ppc::fadd(f32_at(cpu, addr), ppc::fmul(2.0, kPi))));
  while (fcmp_greater(cpu.regs, f32_at(cpu, addr), kPi))
    store_f32(cpu, addr, ppc::frsp(ppc::fsub(f32_at(cpu, addr), ppc::fmul(2.0, kPi))));
}

void it_802D5CF8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + kEmitRequest, 0);
  set_word(cpu, ip + kStopRequest, 0);
  set_flag(cpu, ip, kEmitting, false);
  set_flag(cpu, ip, kStopped, false);
  // A timer at zero makes the sounds play on the first step after the emission has begun, without
  // waiting for a period to pass.
  store_f32(cpu, ip + kSoundTimer, 0.0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, ip + it::scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kReleaseSound, kVolume, kPan});
  // State 0, the fall, is entered last, once the requests, flags and timer have been reset.
  call_from<kBody, at::it_802D5E4C>(cpu, {gobj});
}

void it_802D5D7C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), point = cpu.regs.gpr[1] + 0x10;
  if (word(cpu, ip + kEmitRequest) != 0) {
    // The effect is started by the first request only; later requests find the flag set and just
    // emit a projectile. A stop request does not clear the flag, so the effect is not started
    // again after one.
    if (!flag(cpu, ip, kEmitting)) {
      set_flag(cpu, ip, kEmitting, true);
      clear_float_args_flag(cpu);
      call_from<kBody, at::efSync_Spawn>(cpu, {kEmitEffect, gobj, joint_at(cpu, ip, kEmitterJoint)});
    }
    // The emitter joint's position is worked out anew for each request, so the projectile leaves
    // from where the animation has the joint at that moment.
    call_from<kBody, at::lb_8000B1CC>(cpu, {joint_at(cpu, ip, kEmitterJoint), 0, point});
    // One id is drawn for each projectile and ends up as the hit group in its spawn descriptor.
    const u32 id = call_from<kBody, at::Item_8026AE60>(cpu);
    call_with_floats(cpu, at::it_802D64B8, {gobj, point, id}, {f32_at(cpu, ip + it::facing)});
    set_word(cpu, ip + kEmitRequest, 0);
  }
  // Checked after the emission, so when both requests are raised in one step the last projectile
  // still goes out before the creature's effects are destroyed.
  if (word(cpu, ip + kStopRequest) != 0) {
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
    set_flag(cpu, ip, kStopped, true);
    set_word(cpu, ip + kStopRequest, 0);
  }
}

void it_802D5F34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  // The four calls take the same single argument and run in the order listed, after the state has
  // changed to 1.
  for (const u32 step : {at::it_802756E0, at::it_802754D4, at::it_802754BC, at::it_80273454})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  // From here on the script's requests are answered by it_802D5D7C. The hook is stored as a guest
  // address, so that function has to stay in kPorts.
  set_word(cpu, ip + it::state_hooks, at::it_802D5D7C);
  set_flag(cpu, ip, kEntered, true);
}

void itTesselk_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Once the animation has ended the result is 1 and the step stops there, with no more sound or
  // root motion.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (flag(cpu, ip, kEmitting) && !flag(cpu, ip, kStopped)) {
    // With a period of 3 the sounds start when the timer is 0; it is set to 3 and lowered to 2 in
    // the same step, then to 1 and 0 in the next two, and the fourth step plays them again.
    if (fcmp_equal(cpu.regs, f32_at(cpu, ip + kSoundTimer), 0.0)) {
      store_f32(cpu, ip + kSoundTimer, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::sound_period));
      call_from<kBody, at::it_802752D8>(cpu, {gobj, kEmitSoundCount, kEmitSounds});
    }
    store_f32(cpu, ip + kSoundTimer, ppc::fsubs(f32_at(cpu, ip + kSoundTimer), 1.0));
  }
  call_from<kBody, at::it_8027A160>(cpu, {joint_at(cpu, ip, kMotionJoint), ip});
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic27_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The total is a whole number, converted to single precision to match the attribute it is
  // compared with.
  const f64 damage = ppc::frsp(f64(i32(word(cpu, ip + it::damage_total))));
  // Reaching the limit is enough: with defeat_damage at 20, a total of 20 starts the fall and 19
  // does not. The result is 0 in both cases.
  if (fcmp_greater_or_equal(cpu.regs, damage, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::defeat_damage))) {
    call_from<kBody, at::it_80279D38>(cpu, {gobj});
    call_from<kBody, at::it_802762BC>(cpu, {gobj_user_data(cpu, gobj)});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
    // The emitter's effect goes before the change to state 2, so it does not stay on the falling
    // creature.
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
    call_with_floats(cpu, at::it_80273670, {gobj, 0}, {0.0});
  }
  cpu.regs.gpr[3] = 0;
}

void it_802D61C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], flags = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  const u32 sum = cpu.regs.gpr[1] + 0x14;
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, sum + off, 0.0);
  wrap_to_half_turns(cpu, ip + kShotHeading);
  for (const Contact& contact : kContacts) {
    // More than one flag may be set, as in a corner: normals (0, 1) and (1, 0) add up to (1, 1),
    // which normalising turns into about (0.707, 0.707). Only x and y are summed, so z stays 0.
    if ((flags & contact.flag) == 0) continue;
    store_f32(cpu, sum, ppc::fadds(f32_at(cpu, sum), f32_at(cpu, ip + contact.normal)));
    store_f32(cpu, sum + 4, ppc::fadds(f32_at(cpu, sum + 4), f32_at(cpu, ip + contact.normal + 4)));
  }
  call_from<kBody, at::lbVector_Normalize>(cpu, {sum});
  // This stored normal is what it_802D6310 measures the flight against, so this function has to
  // run first for a new contact.
  rt::guest_memmove(cpu, ip + kShotNormal, sum, 12);
}

void it_802D6310(Cpu& cpu) {
  // A zero in r4 leaves the heading alone, and the test comes before the stack frame is set up.
  if (cpu.regs.gpr[4] == 0) return;
  const rt::Frame frame = rt::frame_enter_after_test(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), diff = cpu.regs.gpr[1] + 0x8;
  // x is passed first, so the angle is measured from the y axis: a normal of (0, 1) gives 0. The
  // flight angle is taken in the same way, which makes the two comparable.
  const f64 normal_angle =
      call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + kShotNormal), f32_at(cpu, ip + kShotNormal + 4)}, 0);
  const f64 flight_angle =
      call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + kShotFlight), f32_at(cpu, ip + kShotFlight + 4)}, 1);
  store_f32(cpu, diff, ppc::fsubs(flight_angle, normal_angle));
  // Two angles within half a turn can differ by almost a full one: 3.0 less -3.0 is 6.0, which
  // becomes about -0.283, the short way round.
  while (fcmp_greater(cpu.regs, f32_at(cpu, diff), kPi))
    store_f32(cpu, diff, ppc::frsp(ppc::fsub(f32_at(cpu, diff), ppc::fmul(2.0, kPi))));
  while (fcmp_less(cpu.regs, f32_at(cpu, diff), -kPi))
    store_f32(cpu, diff, ppc::frsp(ppc::fadd(f32_at(cpu, diff), ppc::fmul(2.0, kPi))));
  const f64 d = f32_at(cpu, diff);
  f64 change = 0.0;
  // When flight and normal point the same way the change stays 0 and the heading is kept.
  if (!fcmp_equal(cpu.regs, d, 0.0)) {
    call_with_floats(cpu, at::lbVector_Angle, {ip + kShotNormal, ip + kShotFlight}, {});
    const f64 between = cpu.regs.fpr[1].ps0;
    const bool negative = fcmp_less(cpu.regs, d, 0.0);
    const f64 size = negative ? ppc::fneg(d) : d;
    // A difference of a quarter turn or more uses the larger factor. For 2.356, three quarters of
    // pi, the part is 0.5 * 0.75 = 0.375, and with an angle of 2.356 from lbVector_Angle the
    // change is about 0.884. For 0.785 the part is only 0.02 * 0.25 = 0.005.
    const f64 factor = fcmp_less(cpu.regs, size, ppc::fdiv(kPi, 2.0)) ? kTurnNear : kTurnFar;
    f64 part = ppc::frsp(ppc::fmul(factor, ppc::fdiv(size, kPi)));
    // The size was used for choosing the factor, so the sign is put back here; a negative
    // difference then raises the heading instead of lowering it.
    if (negative) part = ppc::fneg(part);
    change = ppc::fmuls(between, part);
  }
  // Only the heading is changed; the velocity is not recomputed in this function.
  store_f32(cpu, ip + kShotHeading, ppc::fsubs(f32_at(cpu, ip + kShotHeading), change));
  wrap_to_half_turns(cpu, ip + kShotHeading);
}

// The projectile's spawn descriptor, in the guest's order of stores.
void fill_shot_desc(Cpu& cpu, u32 d, u32 gobj, u32 ip, u32 start, u32 id, f64 facing) {
  set_word(cpu, d + desc::kind, kShotKind);
  rt::guest_memmove(cpu, d + desc::pos, start, 12);
  // The joint may lie off the z = 0 plane, so the depth copied with the position is overwritten.
  store_f32(cpu, d + desc::pos + 8, 0.0);
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, d + desc::x14});
  store_f32(cpu, d + desc::facing, facing);
  rt::write16(cpu, d + desc::spawn_arg, 0);
  // Zero for now: the real velocity depends on the projectile's own attributes, so it_802D64B8
  // sets it after the spawn.
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, d + desc::vel + off, 0.0);
  set_word(cpu, d + desc::owner, word(cpu, ip + it::owner));
  set_word(cpu, d + desc::x04, gobj);
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) | 0x80));
  set_word(cpu, d + desc::hit_group, id);
}

// A random value between the attributes at `least` and `most`, from the
// unit's TUL_Randf call `site`.
f64 random_between(Cpu& cpu, u32 attrs, u32 least, u32 most, u32 site) {
  const f64 r = call_float_function(cpu, at::TUL_Randf, {}, site);
  const f64 low = f32_at(cpu, attrs + least);
  // Computed as (most - least) * r + least with a single rounding: for 1 and 3 with r at 0.25 the
  // result is 1.5.
  return ppc::fmadds(ppc::fsubs(f32_at(cpu, attrs + most), low), r, low);
}

void it_802D64B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3], start = cpu.regs.gpr[4], id = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj), d = cpu.regs.gpr[1] + 0x20;
  fill_shot_desc(cpu, d, gobj, ip, start, id, facing);
  const u32 shot = call_from<kBody, at::Item_80268B18>(cpu, {d});
  // When the spawn fails there is no object to set up, and no random number is drawn.
  if (shot == 0) return;
  const u32 sp = gobj_user_data(cpu, shot), attrs = item::kind_attrs(cpu, sp);
  call_with_floats(cpu, at::it_80275158, {shot}, {f32_at(cpu, attrs + shot_attr::life)});
  // The angle is drawn first, then the speed, then the effect variant. Another order would hand
  // each a different number from the random sequence.
  const f64 angle = random_between(cpu, attrs, shot_attr::least_angle, shot_attr::most_angle, 0);
  f64 heading = fcmp_equal(cpu.regs, f32_at(cpu, sp + it::facing), 1.0) ? angle : ppc::fneg(angle);
  // For an angle of pi/4 and a facing of 1 this gives -pi/4, which the loop below turns into about
  // 5.498, down and to the right. With the other facing it gives -3pi/4, so about 3.927, down and
  // to the left.
  heading = ppc::frsp(ppc::fsub(heading, ppc::fdiv(kPi, 2.0)));
  while (fcmp_less(cpu.regs, heading, 0.0)) heading = ppc::frsp(ppc::fadd(heading, ppc::fmul(2.0, kPi)));
  while (fcmp_less(cpu.regs, ppc::fmul(2.0, kPi), heading))
    heading = ppc::frsp(ppc::fsub(heading, ppc::fmul(2.0, kPi)));
  store_f32(cpu, sp + kShotHeading, heading);
  const f64 speed = random_between(cpu, attrs, shot_attr::least_speed, shot_attr::most_speed, 1);
  store_f32(cpu, sp + it::vel, ppc::fmuls(speed, call_float_function(cpu, at::cosf, {heading})));
  store_f32(cpu, sp + it::vel + 4, ppc::fmuls(speed, call_float_function(cpu, at::sinf, {heading})));
  store_f32(cpu, sp + it::vel + 8, 0.0);
  set_flag(cpu, sp, kShotDccBit, false);
  const u32 variant = call_from<kBody, at::TUL_Randi>(cpu, {4});
  call_from<kBody, at::it_802D6674>(cpu, {shot, variant});
}

void it_802D6674(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 shot = cpu.regs.gpr[3], variant = cpu.regs.gpr[4];
  const u32 joint = gobj_object(cpu, shot), scale = cpu.regs.gpr[1] + 0x18;
  // The scale is passed to the effect by address, as the facing is, so it needs a place in the
  // guest's stack frame.
  store_f32(cpu, scale, 1.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {shot, 0, 2});
  // Needed before this call because it passes no floating-point arguments in registers; the scale
  // and facing go as addresses.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(
      cpu, {kShotEffects + variant, shot, joint, gobj_user_data(cpu, shot) + it::facing, scale});
  call_from<kBody, at::it_8026B3A8>(cpu, {shot});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802D5CF8, it_802D5CF8, rk::none},
    {at::it_802D5D7C, it_802D5D7C, rk::none},
    {at::it_802D5E4C, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {at::it_802D5EC8, creature::grow_in, rk::r3},
    {at::it_802D5EEC, creature::falling_step, rk::none},
    {at::it_802D5F0C, creature::release_landing_step<at::it_802D5F34>, rk::r3},
    {at::it_802D5F34, it_802D5F34, rk::none},
    {at::itTesselk_UnkMotion1_Anim, itTesselk_UnkMotion1_Anim, rk::r3},
    {at::itTesselk_UnkMotion1_Phys, creature::root_motion_velocity, rk::none},
    {at::itTesselk_UnkMotion1_Coll, item_kind::air_step, rk::r3},
    {at::itTesselk_UnkMotion2_Anim, creature::returns_zero, rk::r3},
    {at::itTesselk_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::it_2725_Logic27_DmgReceived, it_2725_Logic27_DmgReceived, rk::r3},
    {at::it_802D61A8, creature::forget_departing, rk::none},
    {at::it_802D61C8, it_802D61C8, rk::none},
    {at::it_802D6310, it_802D6310, rk::none},
    {at::it_802D64B8, it_802D64B8, rk::none},
    {at::it_802D6674, it_802D6674, rk::none},
};
// Sorted by guest address, which this check enforces; put a new port at the place its address
// calls for.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittesselk
