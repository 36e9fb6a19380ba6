// The psychic orb of a neutral special: it rises away from the fighter and
// grows and drifts with the stick while the move is held, stops when it is
// let go and then goes off as an explosion; on the stage it waits out its
// life, a reflection turns it round and it never goes off.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_shown_start.h"
#include "game/shared/move_dir_contact.h"
#include "game/shared/projectile_spawn.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozuflash {
namespace {

namespace at {
constexpr u32 ftLib_GetLStick = 0x800865D8;
constexpr u32 ftPv_SpecialNBk_800FEC78 = 0x800FEC78;
constexpr u32 ftPv_SpecialNBk_800FECBC = 0x800FECBC;
constexpr u32 ftBk_SpecialN_CheckSpecialNHold = 0x80116EBC;
constexpr u32 ftBk_SpecialN_SetNULL = 0x80116F00;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026B074 = 0x8026B074;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
// The addresses from here through itBriskozuflash_Logic102_EvtUnk are the unit's own routines, and
// each has an entry in kPorts. The others are routines this unit only calls.
constexpr u32 it_802AA7E4 = 0x802AA7E4;
constexpr u32 it_802AA7F0 = 0x802AA7F0;
constexpr u32 it_802AA810 = 0x802AA810;
constexpr u32 it_802AA8C0 = 0x802AA8C0;
constexpr u32 it_2725_Logic102_Destroyed = 0x802AA9CC;
constexpr u32 it_802AAA50 = 0x802AAA50;
constexpr u32 it_802AAA80 = 0x802AAA80;
constexpr u32 itBriskozuflash_UnkMotion0_Anim = 0x802AAB70;
constexpr u32 itBriskozuflash_UnkMotion1_Anim = 0x802AAD48;
constexpr u32 itBriskozuflash_UnkMotion2_Anim = 0x802AAEE4;
constexpr u32 itBriskozuflash_UnkMotion0_Phys = 0x802AAFDC;
constexpr u32 itBriskozuflash_UnkMotion1_Phys = 0x802AB128;
constexpr u32 itBriskozuflash_UnkMotion2_Phys = 0x802AB140;
constexpr u32 itBriskozuflash_UnkMotion0_Coll = 0x802AB158;
constexpr u32 itBriskozuflash_UnkMotion1_Coll = 0x802AB29C;
constexpr u32 itBriskozuflash_UnkMotion2_Coll = 0x802AB2A4;
constexpr u32 itBriskozuflash_Logic102_Reflected = 0x802AB2AC;
constexpr u32 itBriskozuflash_Logic102_Clanked = 0x802AB3C0;
constexpr u32 itBriskozuflash_Logic102_Absorbed = 0x802AB3C8;
constexpr u32 itBriskozuflash_Logic102_EvtUnk = 0x802AB3D0;
// Creates the explosion; its body is in the explosion's unit, which takes the orb's growth as its
// charge.
constexpr u32 it_802AF940 = 0x802AF940;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace it = item;

// The orb's attribute block (kind data +4), all f32.
namespace attr {
constexpr u32 life = 0x00;
// Cap of the growth and also the divisor of the scale formula, so it must not be zero.
constexpr u32 growth_max = 0x04;
constexpr u32 scale_min = 0x08;
constexpr u32 scale_max = 0x0C;
constexpr u32 launch_angle = 0x10;  // degrees from straight up toward the facing
constexpr u32 launch_speed = 0x14;
constexpr u32 steer_accel = 0x18;
constexpr u32 gravity = 0x1C;
constexpr u32 max_speed_x = 0x20;
constexpr u32 max_fall_speed = 0x24;
// Frames left to live after a release or a stage contact. The release state also derives the frame
// of the explosion from it, so changing it moves both.
constexpr u32 release_life = 0x28;
}  // namespace attr

// The orb's variables.
namespace var {
constexpr u32 released_frames = 0xDAC;  // script_var0 .. 3
constexpr u32 script_var1 = 0xDB0, script_var2 = 0xDB4, script_var3 = 0xDB8;
// The orb's charge: it starts at 0.0, rises only in state 0, sets the model's scale in every state
// and is handed to the explosion.
constexpr u32 growth = 0xDD8;     // f32
// While set, the orb no longer grows, ignores the stick and the fighter's hold, and cannot
// explode.
constexpr u32 reflected = 0xDDC;  // 1 once reflected
constexpr u32 fighter = 0xDE0;    // the fighter that made it, 0 once let go
constexpr u32 xDE4 = 0xDE4;
}  // namespace var

constexpr i32 kFlashKind = 68, kCopyFlashKind = 145;
// The orb's kind picks the explosion's kind: 68 leaves 78 and 145 leaves 146.
constexpr u32 kExplosionKind = 78, kCopyExplosionKind = 146;
constexpr u32 kStageSound = 134, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kStill = 2;  // the state after a stage contact

// Game data: the growth per frame, the sign reference (0.0) and the stick's
// dead zone.
constexpr u32 kGrowthStep = 0x804DCE7C, kSignReference = 0x804DCE70, kDeadZone = 0x804DCE80;
// The single constants: degrees to radians (0x3C8EFA35).
constexpr f64 kDegrees = 0.01745329238474369, kPi = 3.141592653589793;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D53E8, 0x804D53F0, 0x803F6BA0};
constexpr u32 kScaleText = 0x803F6B70, kSetScaleLine = 760;

u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 attr_f(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, attrs_of(cpu, ip) + field); }
// With a reference of 0.0 this is the absolute value: -0.5 gives 0.5, and 0.5 stays as it is.
f64 neg_if_below(Cpu& cpu, f64 v, f64 reference) { return fcmp_less(cpu.regs, v, reference) ? ppc::fneg(v) : v; }

// The model's scale from the growth, from the smallest to the largest.
// VectorCheck: the unit's copies that also test the vector's address.
template <bool VectorCheck>
void apply_growth_scale(Cpu& cpu, u32 ip, u32 root, u32 vector) {
  // Linear from scale_min at growth 0 to scale_max at growth_max. With a smallest scale of 0.5, a
  // largest of 2.0 and a growth_max of 30, q is 0.05, so a growth of 10 gives 10 * 0.05 + 0.5 =
  // 1.0.
  const f64 min = attr_f(cpu, ip, attr::scale_min);
  const f64 q = ppc::fdivs(ppc::fsubs(attr_f(cpu, ip, attr::scale_max), min), attr_f(cpu, ip, attr::growth_max));
  const f64 s = ppc::fmadds(f32_at(cpu, ip + var::growth), q, min);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vector + axis, s);
  check_joint_step<kBody, 0>(cpu, kJointTexts, root, kSetScaleLine, vector, VectorCheck ? kSetScaleLine + 1 : 0,
                             kScaleText);
  rt::guest_memmove(cpu, root + tul_jobj::scale, vector, 12);
  // The joint's matrix was built from the old scale, so it has to be marked for rebuilding after
  // the copy.
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, root);
}

// Whether the fighter still holds the move (1), by the orb's kind; a kind of
// neither fighter leaves the result register as it was.
u32 held(Cpu& cpu, u32 ip, u32 fighter) {
  // Callers compare the answer with exactly 1: the animation step releases the orb on anything
  // else, and the physics step steers only on 1.
  const i32 kind = i32(word(cpu, ip + it::kind));
  if (kind == kCopyFlashKind) return call_from<kBody, at::ftPv_SpecialNBk_800FEC78>(cpu, {fighter});
  if (kind == kFlashKind) return call_from<kBody, at::ftBk_SpecialN_CheckSpecialNHold>(cpu, {fighter});
  rt::check_unset_register(cpu);
  return cpu.regs.gpr[3];
}

// The fighter that made the orb, while it still owns it; 0 otherwise.
u32 connected_fighter(Cpu& cpu, u32 ip) {
  // Both words must agree. Once the owner word names someone else, the remembered fighter no
  // longer steers, releases or detonates the orb.
  const u32 f = word(cpu, ip + var::fighter);
  return f != 0 && word(cpu, ip + it::owner) == f ? f : 0;
}

// Answers 1 while the orb rests after a stage contact (state 2) and 0 in the other states.
void it_802AA7F0(Cpu& cpu) {
  cpu.regs.gpr[3] = i32(word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + it::state)) == i32(kStill) ? 1 : 0;
}

// Makes the orb for the owner in r3 at the point in r4, with the kind in r5 and the facing in f1.
// The arguments are copied out first because the calls below reuse those registers. r3 returns the
// new object, or 0.
void it_802AA8C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x88);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + 0x20;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // Without an object there is no user data to fill in, so this must come before the first access
  // through ip.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 v : {var::script_var3, var::script_var2, var::script_var1, var::released_frames})
    set_word(cpu, ip + v, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {attr_f(cpu, ip, attr::life)});
  store_f32(cpu, ip + var::growth, 0.0);
  set_word(cpu, ip + var::reflected, 0);
  // Remembered apart from the item's owner word, so that connected_fighter can later tell whether
  // the ownership still holds.
  set_word(cpu, ip + var::fighter, owner);
  set_word(cpu, ip + var::xDE4, 0);
  call_from<kBody, at::it_802AAA80>(cpu, {gobj});
  // The calls above have overwritten r3, so the result is set last.
  cpu.regs.gpr[3] = gobj;
}

void it_2725_Logic102_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  // A fighter that still owns the orb forgets it.
  if (const u32 f = word(cpu, ip + var::fighter); f != 0) {
    // Only a fighter that is still the owner is told, through the routine that matches the orb's
    // kind. The remembered word is cleared either way, so a second pass would not notify the
    // fighter again.
    if (word(cpu, ip + it::owner) == f) {
      const i32 kind = i32(word(cpu, ip + it::kind));
      if (kind == kCopyFlashKind)
        call_from<kBody, at::ftPv_SpecialNBk_800FECBC>(cpu, {f});
      else if (kind == kFlashKind)
        call_from<kBody, at::ftBk_SpecialN_SetNULL>(cpu, {f});
    }
    set_word(cpu, ip + var::fighter, 0);
  }
  item_kind::clear_flag_word_bit_1000(cpu, ip);
}

// Launched from straight up tilted toward the facing, shown, in state 0.
void it_802AAA80(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  item_kind::start_shown(cpu, gobj, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {attr_f(cpu, ip, attr::life)});
  // Growth and reflection start over here too, so a launch begins uncharged whatever the orb held
  // before.
  store_f32(cpu, ip + var::growth, 0.0);
  set_word(cpu, ip + var::reflected, 0);
  const f64 a0 = ppc::fmuls(kDegrees, attr_f(cpu, ip, attr::launch_angle));
  const f64 up = ppc::frsp(ppc::fdiv(kPi, 2.0));
  // The facing gives the tilt its sign. An angle of 30 degrees becomes 120 degrees when facing 1
  // and 60 degrees when facing -1.
  const f64 a = ppc::fmadds(a0, f32_at(cpu, ip + it::facing), up);
  call_with_floats(cpu, at::cosf, {}, {a});
  // The cosine is negated so that the orb leaves toward its facing: at 120 degrees it is -0.5,
  // which gives +0.5 of the launch speed, and at 60 degrees -0.5 of it. The sine below is about
  // 0.87 for both, so the rise is the same on either side.
  store_f32(cpu, ip + it::vel, ppc::fmuls(ppc::fneg(attr_f(cpu, ip, attr::launch_speed)), cpu.regs.fpr[1].ps0));
  call_with_floats(cpu, at::sinf, {}, {a});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(attr_f(cpu, ip, attr::launch_speed), cpu.regs.fpr[1].ps0));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, word(cpu, ip + it::owner)});
}

// Let go: state 1 with the release life, its frames counted from 0.
template <u32 K>
void release(Cpu& cpu, u32 gobj, u32 ip) {
  // K numbers this call among the caller's calls to the same routine: the state 0 animation step
  // uses 0 for its loop and 1 and 2 for its two releases.
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, 1, 2});
  store_f32(cpu, ip + it::life_timer, attr_f(cpu, ip, attr::release_life));
  set_word(cpu, ip + var::released_frames, 0);
}

// State 0, the charging orb. It leaves for state 1 when the connected fighter stops holding the
// move or when it_80273130 answers 1; an orb without a connected fighter has only the second way
// out. The step itself returns 0 throughout, so it does not end the orb.
void itBriskozuflash_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The charging animation loops.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, 0, 2});
  if (word(cpu, ip + var::reflected) == 0) {
    store_f32(cpu, ip + var::growth, ppc::fadds(f32_at(cpu, ip + var::growth), f32_at(cpu, kGrowthStep)));
    const f64 max = attr_f(cpu, ip, attr::growth_max);
    // The cap keeps the scale from passing scale_max: with a maximum of 30, a growth of 30.4 is
    // put back to 30.
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + var::growth), max)) store_f32(cpu, ip + var::growth, max);
    // The order of the tests matters: held is asked only about a fighter that is still connected,
    // never with 0.
    if (const u32 f = connected_fighter(cpu, ip); f != 0 && held(cpu, ip, f) != 1) release<1>(cpu, gobj, ip);
  }
  // States 1 and 2 pass this routine's answer on as their own result. Here a 1 becomes a release
  // instead, so a reflected orb also goes through state 1.
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) release<2>(cpu, gobj, ip);
  apply_growth_scale<false>(cpu, ip, gobj_object(cpu, gobj), cpu.regs.gpr[1] + 0x14);
  cpu.regs.gpr[3] = 0;
}

// Held still, it goes off two frames before its life would end, while its
// fighter still owns it and it was never reflected.
void itBriskozuflash_UnkMotion1_Anim(Cpu& cpu) {
  constexpr u32 self = at::itBriskozuflash_UnkMotion1_Anim;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Counted before the test below, so the first step after a release already sees 1.
  set_word(cpu, ip + var::released_frames, word(cpu, ip + var::released_frames) + 1);
  if (word(cpu, ip + var::reflected) == 0 && connected_fighter(cpu, ip) != 0) {
    // A release_life of 20.0 gives n = 18, and the orb explodes on the step that counts 18. The
    // subtraction and the comparison are unsigned, so release_life has to be at least 2; a 1 would
    // wrap to a huge n that the count does not reach.
    const u32 n = u32(float_to_int<self>(cpu, 0, attr_f(cpu, ip, attr::release_life))) - 2;
    if (word(cpu, ip + var::released_frames) >= n) {
      const i32 kind = i32(word(cpu, ip + it::kind));
      if (kind == kCopyFlashKind || kind == kFlashKind) {
        // The explosion gets the owner, the orb, the orb's position, its facing and its growth. It
        // divides the growth by its own full_charge to choose the shake, so 18 against a full
        // charge of 20 is 0.9 and gives the strongest one. The two attribute blocks therefore have
        // to be tuned together.
        call_with_floats(cpu, at::it_802AF940,
                         {word(cpu, ip + it::owner), gobj, ip + it::pos,
                          kind == kCopyFlashKind ? kCopyExplosionKind : kExplosionKind},
                         {f32_at(cpu, ip + it::facing), f32_at(cpu, ip + var::growth)});
      }
      // The result 1 ends the orb now that the explosion stands in its place. An orb of neither
      // kind ends here too, without an explosion.
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  apply_growth_scale<true>(cpu, ip, gobj_object(cpu, gobj), cpu.regs.gpr[1] + 8);
  // Must stay the last call: its answer is left in r3 and is this step's result.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

// After a stage contact the orb keeps the size it had, since its growth no longer changes, and it
// has no path to the explosion. As in state 1, the result is what the last call leaves in r3.
void itBriskozuflash_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  apply_growth_scale<true>(cpu, ip, gobj_object(cpu, gobj), cpu.regs.gpr[1] + 8);
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

// Steered by the stick while held, always falling to its limit.
void itBriskozuflash_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 vel = ip + it::vel;
  const f64 zero = f32_at(cpu, kSignReference);
  if (word(cpu, ip + var::reflected) == 0) {
    if (const u32 f = connected_fighter(cpu, ip); f != 0 && held(cpu, ip, f) == 1) {
      // Two floats on the stack receive the stick, and only the first, the horizontal one, is
      // used.
      const u32 stick = cpu.regs.gpr[1] + 0x10;
      call_from<kBody, at::ftLib_GetLStick>(cpu, {f, stick, stick + 4});
      const f64 x = f32_at(cpu, stick);
      // The comparison is strict, so a stick exactly at the dead zone does not steer. The sideways
      // speed is then left alone rather than slowed.
      if (fcmp_greater(cpu.regs, neg_if_below(cpu, x, f32_at(cpu, kSignReference)), f32_at(cpu, kDeadZone))) {
        // The stick's tilt scales the push: with an acceleration of 0.05, a stick at -0.8 takes a
        // speed of 0.10 to 0.06.
        store_f32(cpu, vel, ppc::fmadds(x, attr_f(cpu, ip, attr::steer_accel), f32_at(cpu, vel)));
        const f64 v = f32_at(cpu, vel), max = attr_f(cpu, ip, attr::max_speed_x);
        // The limit keeps the direction, so with a maximum of 1.0 a speed of -1.2 becomes -1.0. It
        // is applied only while steering; a faster launch keeps its speed until the stick leaves
        // the dead zone.
        if (fcmp_greater(cpu.regs, neg_if_below(cpu, v, f32_at(cpu, kSignReference)), max))
          store_f32(cpu, vel, fcmp_greater(cpu.regs, v, f32_at(cpu, kSignReference)) ? max : ppc::fneg(max));
      }
    }
  }
  // Gravity also acts on a reflected orb or one whose fighter has let go, because it lies outside
  // the tests above.
  store_f32(cpu, vel + 4, ppc::fsubs(f32_at(cpu, vel + 4), attr_f(cpu, ip, attr::gravity)));
  const f64 floor = ppc::fneg(attr_f(cpu, ip, attr::max_fall_speed));
  // Only the fall is limited, not the rise. With a limit of 1.5 and a gravity of 0.1, a speed of
  // -1.45 becomes -1.55 and is set back to -1.5.
  if (fcmp_less(cpu.regs, f32_at(cpu, vel + 4), floor)) store_f32(cpu, vel + 4, floor);
  store_f32(cpu, vel + 8, zero);
}

// Stopped by the stage ahead of it, with its sound.
void itBriskozuflash_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // This goes through the unit's own port for it_coll_hit_in_move_dir, and a nonzero answer means
  // contact.
  if (call_from<kBody, at::it_802AA810>(cpu, {gobj, ip + it::coll}) != 0) {
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kStill, 2});
    // The resting orb gets the release life in place of what was left of its charging life.
    store_f32(cpu, ip + it::life_timer, attr_f(cpu, ip, attr::release_life));
    call_from<kBody, at::Item_8026B074>(cpu, {ip});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStageSound, kSoundVolume, kSoundPan});
  }
  apply_growth_scale<true>(cpu, ip, gobj_object(cpu, gobj), cpu.regs.gpr[1] + 8);
  // A contact changes the state but does not end the orb.
  cpu.regs.gpr[3] = 0;
}

void itBriskozuflash_Logic102_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::reflected, 1);
  // The facing has to be turned before the rotation is computed from it: 1 becomes -1, and the
  // model's angle goes from a quarter turn one way to a quarter turn the other way.
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj),
                                   ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + it::facing)));
  // Both parts of the speed are reversed, so the orb heads back along its path: (0.5, -1.0)
  // becomes (-0.5, 1.0). In state 0 gravity then bends it down again.
  store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(f32_at(cpu, ip + it::vel + 4)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // The orb survives a reflection, whereas the clank and absorb entries in the table return 1.
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Each entry ties an address to the function that answers for it and to the register its result
// comes back in. States 1 and 2 share stand_still for physics and return 0 for collision, so only
// state 0 moves or tests the stage.
constexpr Port kPorts[] = {
    {at::it_802AA7E4, item_kind::owner_of, rk::r3},
    {at::it_802AA7F0, it_802AA7F0, rk::r3},
    {at::it_802AA810, it_coll_hit_in_move_dir, rk::r3},
    {at::it_802AA8C0, it_802AA8C0, rk::r3},
    {at::it_2725_Logic102_Destroyed, it_2725_Logic102_Destroyed, rk::none},
    {at::it_802AAA50, item_kind::let_go_of_owner<var::fighter>, rk::none},
    {at::it_802AAA80, it_802AAA80, rk::none},
    {at::itBriskozuflash_UnkMotion0_Anim, itBriskozuflash_UnkMotion0_Anim, rk::r3},
    {at::itBriskozuflash_UnkMotion1_Anim, itBriskozuflash_UnkMotion1_Anim, rk::r3},
    {at::itBriskozuflash_UnkMotion2_Anim, itBriskozuflash_UnkMotion2_Anim, rk::r3},
    {at::itBriskozuflash_UnkMotion0_Phys, itBriskozuflash_UnkMotion0_Phys, rk::none},
    {at::itBriskozuflash_UnkMotion1_Phys, item_kind::stand_still, rk::none},
    {at::itBriskozuflash_UnkMotion2_Phys, item_kind::stand_still, rk::none},
    {at::itBriskozuflash_UnkMotion0_Coll, itBriskozuflash_UnkMotion0_Coll, rk::r3},
    {at::itBriskozuflash_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itBriskozuflash_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::itBriskozuflash_Logic102_Reflected, itBriskozuflash_Logic102_Reflected, rk::r3},
    {at::itBriskozuflash_Logic102_Clanked, rt::return_one_port, rk::r3},
    {at::itBriskozuflash_Logic102_Absorbed, rt::return_one_port, rk::r3},
    {at::itBriskozuflash_Logic102_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new entry has to go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozuflash
