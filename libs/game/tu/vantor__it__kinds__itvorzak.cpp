// A released creature that lands, then throws projectiles of four kinds at
// random angles to one side while its animation script switches the volley
// on and the side over, with effects at two joints; and those projectiles,
// which fly straight, slowing by a factor, until their life runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvorzak {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_802CB8AC = 0x802CB8AC;
constexpr u32 it_802CB93C = 0x802CB93C;
constexpr u32 it_802CB940 = 0x802CB940;
constexpr u32 it_802CB960 = 0x802CB960;
constexpr u32 it_802CB994 = 0x802CB994;
constexpr u32 itVorzak_UnkMotion1_Anim = 0x802CB9E0;
constexpr u32 itVorzak_UnkMotion1_Phys = 0x802CBA20;
constexpr u32 itVorzak_UnkMotion1_Coll = 0x802CBA5C;
constexpr u32 it_802CBAA8 = 0x802CBAA8;
constexpr u32 itVorzak_UnkMotion2_Anim = 0x802CBB84;
constexpr u32 itVorzak_UnkMotion2_Phys = 0x802CBC9C;
constexpr u32 itVorzak_UnkMotion2_Coll = 0x802CBCD8;
constexpr u32 it_802CBD24 = 0x802CBD24;
constexpr u32 it_802CBFE4 = 0x802CBFE4;
constexpr u32 itVorzak_UnkMotion3_Anim = 0x802CC030;
constexpr u32 itVorzak_UnkMotion3_Phys = 0x802CC064;
constexpr u32 itVorzak_UnkMotion3_Coll = 0x802CC0A0;
constexpr u32 it_802CC0EC = 0x802CC0EC;
constexpr u32 it_802CC160 = 0x802CC160;
constexpr u32 it_802CC184 = 0x802CC184;
constexpr u32 it_802CC1A4 = 0x802CC1A4;
constexpr u32 it_802CC1CC = 0x802CC1CC;
constexpr u32 itVorzak_Logic34_Spawned = 0x802CC3D4;
constexpr u32 itVorzak_Logic35_Spawned = 0x802CC440;
constexpr u32 itVorzak_Logic36_Spawned = 0x802CC4AC;
constexpr u32 itVorzak_Logic37_Spawned = 0x802CC518;
constexpr u32 itVorzak_Logic37_EvtUnk = 0x802CC584;
constexpr u32 itVorzak_Logic37_Reflected = 0x802CC5A4;
constexpr u32 itVorzak_Logic37_HitShield = 0x802CC5C4;
constexpr u32 itVorzak_Logic37_Absorbed = 0x802CC5CC;
constexpr u32 it_802CC5D4 = 0x802CC5D4;
constexpr u32 it_802CC650 = 0x802CC650;
constexpr u32 it_802CC684 = 0x802CC684;
constexpr u32 it_802CC6C4 = 0x802CC6C4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x00;      // f32
constexpr u32 extra_cycles = 0x04;     // s32, of state 2
constexpr u32 angle_high = 0x08;       // f32 degrees
constexpr u32 angle_low = 0x0C;        // f32 degrees
constexpr u32 shot_speed = 0x10;       // f32
constexpr u32 shot_interval = 0x14;    // s32 frames
// Four consecutive words take 0x18 to 0x27, which is why the next field starts at 0x28. The word
// at 4 * k belongs to effect 1107 + k.
constexpr u32 joint_intervals = 0x18;  // 4 x s32 frames, of effects 1107 to 1110
constexpr u32 spark_least = 0x28;      // s32, the random interval of effect 1106
// Must be greater than spark_least, because the difference of the two is the range handed to the
// random call.
constexpr u32 spark_bound = 0x2C;      // s32, exclusive
}  // namespace attr

// A projectile's attribute block.
namespace shot_attr {
constexpr u32 life = 0x00;    // f32 frames
constexpr u32 factor = 0x04;  // f32, on the velocity every frame
}  // namespace shot_attr

// The creature's kind words.
constexpr u32 kCycles = 0xE34;       // s32, -1 before state 2
// Starts at 0 and is flipped by exclusive or, so the first switch makes it 1 and the first volley
// after it goes toward -x.
constexpr u32 kSide = 0xE38;         // s32, nonzero throws toward -x
// Set-up leaves it at 0, which does not lead to a shot: the hook subtracts before it tests, so the
// value passes to -1 and on down. A side switch loads the real interval and so arms the throwing.
constexpr u32 kShotTimer = 0xE3C;    // f32 frames
constexpr u32 kSoundToggle = 0xE40;  // s32
constexpr u32 kSparkTimer = 0xE44;   // s32 frames
constexpr u32 kJointTimers = 0xE48;  // 4 x s32 frames
constexpr u32 kEmitting = it::xDAC;  // s32, set by the animation script
// A request that the hook uses up: it turns the side once and writes 0 back.
constexpr u32 kSwitchSide = it::xDB0;
constexpr u32 kScriptWord = it::xDB4;

constexpr u32 kAirborne = 1;
constexpr u32 kCommonScale = 0x60;
// Byte offsets into a table of four-byte entries: 49 * 4 = 0xC4 and 50 * 4 = 0xC8.
constexpr u32 kSparkJoint = 0xC4, kThrowJoint = 0xC8;  // joints 49 and 50 of the joint table
// The first of four consecutive kinds. A draw of 0 to 3 is added, giving 195 to 198.
constexpr u32 kFirstShotKind = 195;
constexpr u32 kSpawnSound = 10009, kThrowSounds = 10006;
constexpr u32 kSparkEffect = 1106, kJointEffects = 1107;
constexpr f64 kSparkScale = 1.399999976158142;        // 1.4
constexpr f64 kScaleDivisor = 1.399999976158142;      // 1.4
constexpr f64 kShotEffectScale = 0.7142857313156128;  // 1 / 1.4
constexpr f64 kDegrees = 0.01745329238474369;         // pi / 180

constexpr u32 kSetUpFrame = 32, kEntryFrame = 24, kOneCallFrame = 8, kCycleFrame = 40, kCycleAnimFrame = 48;
constexpr u32 kHookFrame = 80, kThrowFrame = 152;

// Locals.
constexpr u32 kDirection = 0x18, kEffectScale = 0x1C, kJointPos = 0x20;  // of the hook
// The joint position takes 12 bytes from 0x18, so the descriptor follows it directly at 0x24.
// Moving either one must keep them apart and inside the throw's 152-byte frame.
constexpr u32 kThrowJointPos = 0x18, kDesc = 0x24;                       // of the throw

u32 joint_at(Cpu& cpu, u32 ip, u32 slot) { return word(cpu, word(cpu, ip + it::joint_table) + slot); }

// Sets up a newly made creature in r3. The spark and joint timers are not touched here, because
// each cycle of state 2 loads them before the hook counts them down.
void it_802CB8AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (const u32 w : {kEmitting, kSwitchSide, kScriptWord}) rt::write32(cpu, ip + w, 0);
  // The value -1 marks that state 2 has not begun. The first cycle replaces it with the count from
  // the attributes, so 0 could not serve: it already means that no cycles are left.
  rt::write32(cpu, ip + kCycles, 0xFFFFFFFF);
  rt::write32(cpu, ip + kSide, 0);
  store_f32(cpu, ip + kShotTimer, 0.0);
  rt::write32(cpu, ip + kSoundToggle, 0);
  call_from<kBody, at::it_802CC0EC>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSpawnSound, 0x7F, 0x40});
}

// The air or the ground collision step, by the item's air state; landing
// and leaving the floor do nothing more.
void air_or_ground_step(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Both steps receive the same guest address, it_802CB93C, as their callback. The port table maps
  // it to a function that returns at once.
  if (word(cpu, ip + it::coll_mode) == kAirborne)
    call_from<kBody, at::it_8026E15C>(cpu, {gobj, at::it_802CB93C});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802CB93C});
  // Replaces whatever the collision step left in r3, so the caller gets 0 from both branches.
  cpu.regs.gpr[3] = 0;
}

// A new interval of effect 1106, drawn from the attributes' range.
void draw_spark_interval(Cpu& cpu, u32 ip, u32 attrs, u32 site) {
  // The draw is taken over the width of the range and the least value is added afterwards. With
  // least 10 and bound 20 it gives 0 to 9, and the timer starts at 10 to 19. The site number tells
  // this call from another call to TUL_Randi in the same caller.
  const u32 drawn = call_at_site(cpu, at::TUL_Randi, site,
                                 {word(cpu, attrs + attr::spark_bound) - word(cpu, attrs + attr::spark_least)});
  rt::write32(cpu, ip + kSparkTimer, drawn + word(cpu, attrs + attr::spark_least));
}

// A cycle of state 2: the counter taken on the first, the state entered,
// the effect timers started and the hook installed.
void cycle_start(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Later cycles find a count that the animation callback has already lowered, so only the first
  // one loads it.
  if (word(cpu, ip + kCycles) == 0xFFFFFFFF) rt::write32(cpu, ip + kCycles, word(cpu, attrs + attr::extra_cycles));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  const u32 again = gobj_user_data(cpu, gobj), attrs_again = item::kind_attrs(cpu, again);
  draw_spark_interval(cpu, again, attrs_again, rt::kSoleSite);
  // Restarts all four joint timers from their own intervals, so a cycle does not inherit what the
  // last one left.
  for (u32 k = 0; k < 16; k += 4)
    rt::write32(cpu, again + kJointTimers + k, word(cpu, attrs_again + attr::joint_intervals + k));
  creature::pause_effects_while_frozen(cpu, again);
  // The hook is stored as a guest address, so it_802CBD24 has to keep its row in the port table.
  // It is written again on every cycle, after the state has been entered.
  rt::write32(cpu, again + it::state_hooks, at::it_802CBD24);
}

// The way into the first cycle, called when the animation of state 1 ends. Later cycles call
// cycle_start directly from the animation callback, which has a frame of its own.
void it_802CBAA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCycleFrame);
  cycle_start(cpu, cpu.regs.gpr[3]);
}

// Does nothing while it_80272C6C gives a nonzero result. Otherwise it starts another cycle of
// state 2 or moves on to state 3, and r3 is 0 on each path.
void itVorzak_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCycleAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The count is of extra cycles, so state 2 runs once more than the attribute says. With 2, the
  // first cycle ends and leaves 1, the second leaves 0, and the end of the third finds 0 and goes
  // to state 3.
  if (i32(word(cpu, ip + kCycles)) < 1) {
    rt::write32(cpu, ip + kCycles, 0);
    call_from<kBody, at::it_802CBFE4>(cpu, {gobj});
  } else {
    rt::write32(cpu, ip + kCycles, word(cpu, ip + kCycles) - 1);
    cycle_start(cpu, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

// Runs the volley for state 2: first a pending side switch, then, only while the script has
// emitting on, the shot timer, the spark timer and the four joint timers. With emitting off these
// timers stand still and resume where they stopped.
void it_802CBD24(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Handled before the emitting test, so a switch counts even when nothing is being thrown.
  // Reloading the shot timer gives the new side a full interval before its first shot.
  if (word(cpu, ip + kSwitchSide) != 0) {
    rt::write32(cpu, ip + kSide, word(cpu, ip + kSide) ^ 1);
    store_f32(cpu, ip + kShotTimer, ppc::frsp(f64(i32(word(cpu, attrs + attr::shot_interval)))));
    rt::write32(cpu, ip + kSwitchSide, 0);
  }
  if (word(cpu, ip + kEmitting) == 0) return;
  const u32 tuning = item::kind_attrs(cpu, ip), sp = cpu.regs.gpr[1];
  // Scale and direction live in the guest frame because efSync_Spawn is given their addresses, not
  // their values.
  store_f32(cpu, sp + kEffectScale, 1.0);
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint_at(cpu, ip, kThrowJoint), 0, sp + kJointPos});
  store_f32(cpu, sp + kDirection, word(cpu, ip + kSide) != 0 ? -1.0 : 1.0);
  const f64 t = ppc::fsubs(f32_at(cpu, ip + kShotTimer), 1.0);
  store_f32(cpu, ip + kShotTimer, t);
  // The test is for exactly zero, which works because the timer is loaded from a whole number and
  // falls by 1. An interval of 5 counts 4, 3, 2, 1, 0 and throws on the fifth emitting call.
  if (fcmp_equal(cpu.regs, t, 0.0)) {
    store_f32(cpu, ip + kShotTimer, ppc::frsp(f64(i32(word(cpu, tuning + attr::shot_interval)))));
    const u32 r = call_at_site(cpu, at::TUL_Randi, 0, {4});
    call_from<kBody, at::it_802CC1CC>(cpu, {gobj, r + kFirstShotKind});
  }
  rt::write32(cpu, ip + kSparkTimer, word(cpu, ip + kSparkTimer) - 1);
  // Fires below zero, not at zero, so a timer of 3 passes 2, 1, 0 and fires at -1, on the fourth
  // call. The signed cast is needed, since the word is unsigned and would not compare as negative.
  if (i32(word(cpu, ip + kSparkTimer)) < 0) {
    call_with_floats(cpu, at::it_8027ADEC, {kSparkEffect, gobj, joint_at(cpu, ip, kSparkJoint)}, {kSparkScale});
    const u32 again = gobj_user_data(cpu, gobj);
    // Site 1, because the choice of projectile kind above is site 0 of the same callee in this
    // function.
    draw_spark_interval(cpu, again, item::kind_attrs(cpu, again), 1);
  }
  // Each joint timer runs by itself and starts effect 1107 + k at the throw joint when it drops
  // below zero. An interval of 0 therefore gives an effect on every emitting call.
  for (u32 k = 0; k < 4; ++k) {
    const u32 timer = ip + kJointTimers + 4 * k;
    rt::write32(cpu, timer, word(cpu, timer) - 1);
    if (i32(word(cpu, timer)) >= 0) continue;
    const f64 q = ppc::fdivs(f32_at(cpu, sp + kEffectScale), kScaleDivisor);
    // The local is set to 1 once per call and not between effects, so each effect that starts in
    // the same call works from the previous result. With a common scale of 0.7 the first gets 0.5
    // and the second 0.25.
    store_f32(cpu, sp + kEffectScale, ppc::fmuls(q, f32_at(cpu, word(cpu, ip + it::attrs) + kCommonScale)));
    const u32 joint = joint_at(cpu, ip, kThrowJoint);
    clear_float_args_flag(cpu);
    call_at_site(cpu, at::efSync_Spawn, k, {kJointEffects + k, gobj, joint, sp + kDirection, sp + kEffectScale});
    rt::write32(cpu, timer, word(cpu, tuning + attr::joint_intervals + 4 * k));
  }
}

// Throws one projectile of the kind in r4 from the creature in r3. It fills a spawn descriptor in
// its own frame, and the position, angle and side are all taken afresh for each throw.
void it_802CC1CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrowFrame);
  const u32 gobj = cpu.regs.gpr[3], kind = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip), sp = cpu.regs.gpr[1], d = sp + kDesc;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint_at(cpu, ip, kThrowJoint), 0, sp + kThrowJointPos});
  for (const u32 k : {0u, 4u, 8u}) rt::write32(cpu, d + desc::pos + k, word(cpu, sp + kThrowJointPos + k));
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, d + desc::x14});
  rt::write16(cpu, d + desc::spawn_arg, 0);
  const f64 range = ppc::fsubs(f32_at(cpu, attrs + attr::angle_high), f32_at(cpu, attrs + attr::angle_low));
  // The draw is in whole degrees and is subtracted from the high angle. With high 60 and low 20
  // the range is 40, the draw 0 to 39 and the angle 60 down to 21, so the low angle itself is not
  // reached.
  const u32 r = call_at_site(cpu, at::TUL_Randi, 0, {u32(ppc::truncate_to_i32(range))});
  const f64 angle = ppc::fmuls(kDegrees, ppc::fsubs(f32_at(cpu, attrs + attr::angle_high), ppc::frsp(f64(i32(r)))));
  const bool mirrored = word(cpu, ip + kSide) != 0;
  const f64 c = call_float_function(cpu, at::cosf, {angle});
  const f64 along = ppc::fmuls(f32_at(cpu, attrs + attr::shot_speed), c);
  // Only the x velocity and the facing change sign with the side; the y velocity below is the same
  // for both. At speed 2 and 60 degrees, x is 1 or -1 and y is about 1.73.
  store_f32(cpu, d + desc::vel, mirrored ? ppc::fmuls(-1.0, along) : along);
  store_f32(cpu, d + desc::facing, mirrored ? -1.0 : 1.0);
  const f64 s = call_float_function(cpu, at::sinf, {angle});
  store_f32(cpu, d + desc::vel + 4, ppc::fmuls(f32_at(cpu, attrs + attr::shot_speed), s));
  store_f32(cpu, d + desc::vel + 8, 0.0);
  rt::write32(cpu, d + desc::kind, kind);
  // The projectile takes over the creature's owner, while x04 records the creature itself.
  rt::write32(cpu, d + desc::owner, word(cpu, ip + it::owner));
  rt::write32(cpu, d + desc::x04, gobj);
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) | 0x80));
  rt::write32(cpu, d + desc::hit_group, 0);
  // Leaving here on a failed spawn keeps the sound toggle as it was, so only projectiles that were
  // really made count toward it.
  if (call_from<kBody, at::Item_80268B18>(cpu, {d}) == 0) return;
  // Every second throw is silent. The toggle starts at 0, so the first throw makes it 1 and
  // sounds, the second makes it 0 and returns, and the third sounds again.
  rt::write32(cpu, ip + kSoundToggle, word(cpu, ip + kSoundToggle) ^ 1);
  if (word(cpu, ip + kSoundToggle) == 0) return;
  const u32 pick = call_at_site(cpu, at::TUL_Randi, 1, {3});
  // A draw of 0, 1 or 2 picks sound 10006, 10007 or 10008.
  const u32 sound = pick == 2 ? kThrowSounds + 2 : pick == 1 ? kThrowSounds + 1 : kThrowSounds;
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, 0x7F, 0x40});
}

// A projectile's spawn effect at its root joint, scaled down from the
// common scale, then its set-up.
template <u32 Frame, u32 ScaleLocal, u32 Effect>
void projectile_spawned(Cpu& cpu) {
  // Frame is the guest frame size and ScaleLocal the offset of the scale within it. The offset
  // must leave room for a four-byte float, as 0x20 does in 48 bytes and 0x14 in 32.
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 scale = cpu.regs.gpr[1] + ScaleLocal;
  store_f32(cpu, scale, 1.0);
  // The factor is 1 / 1.4, so a common scale of 1.4 shows the effect at about its full size.
  store_f32(cpu, scale, ppc::fmuls(kShotEffectScale, f32_at(cpu, word(cpu, ip + it::attrs) + kCommonScale)));
  clear_float_args_flag(cpu);
  // The facing is passed as an address inside the item, so no copy on the stack is needed as in
  // the creature's hook.
  call_from<kBody, at::efSync_Spawn>(cpu, {Effect, gobj, root, ip + it::facing, scale});
  call_from<kBody, at::it_802CC5D4>(cpu, {gobj});
}

// The set-up shared by the four projectile kinds: it passes the life from the attributes to
// it_80275158 and then enters state 0. The kinds differ only in the effect started before it.
void it_802CC5D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + shot_attr::life)});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  creature::pause_effects_while_frozen(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// Opens no guest frame, as it makes no guest calls and needs no stack locals. One factor is
// applied to all three axes, so a positive factor changes the speed and keeps the direction: 2 at
// 0.9 becomes 1.8, then 1.62.
void it_802CC684(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, ip + it::vel + axis,
              ppc::fmuls(f32_at(cpu, ip + it::vel + axis), f32_at(cpu, attrs + shot_attr::factor)));
}

namespace rk = rt::return_kind;

// The rows also hold the creature's path. Set-up enters state 0 through it_802CC0EC, the landing
// step leads to it_802CB960, which stops it and goes on to it_802CB994 for state 1, and the end of
// that animation leads to it_802CBAA8 for state 2. State 3 follows through it_802CBFE4 and ends
// with its animation. The links are guest addresses given as template arguments, so changing a
// step means changing the row that names it.
constexpr Port kPorts[] = {
    {at::it_802CB8AC, it_802CB8AC, rk::none},
    {at::it_802CB93C, creature::returns_at_once, rk::none},
    {at::it_802CB940, creature::forget_departing, rk::none},
    {at::it_802CB960, creature::stop_then<at::it_802CB994, kEntryFrame>, rk::none},
    {at::it_802CB994, creature::enter_state_pausing_effects<1>, rk::none},
    {at::itVorzak_UnkMotion1_Anim, creature::on_animation_end_then<at::it_802CBAA8>, rk::r3},
    {at::itVorzak_UnkMotion1_Phys, creature::gravity_while_airborne, rk::none},
    {at::itVorzak_UnkMotion1_Coll, air_or_ground_step, rk::r3},
    {at::it_802CBAA8, it_802CBAA8, rk::none},
    {at::itVorzak_UnkMotion2_Anim, itVorzak_UnkMotion2_Anim, rk::r3},
    {at::itVorzak_UnkMotion2_Phys, creature::gravity_while_airborne, rk::none},
    {at::itVorzak_UnkMotion2_Coll, air_or_ground_step, rk::r3},
    {at::it_802CBD24, it_802CBD24, rk::none},
    {at::it_802CBFE4, creature::enter_state_pausing_effects<3>, rk::none},
    {at::itVorzak_UnkMotion3_Anim, creature::ends_with_animation, rk::r3},
    {at::itVorzak_UnkMotion3_Phys, creature::gravity_while_airborne, rk::none},
    {at::itVorzak_UnkMotion3_Coll, air_or_ground_step, rk::r3},
    {at::it_802CC0EC, creature::airborne_enter_state0_posed, rk::none},
    {at::it_802CC160, creature::grow_in, rk::r3},
    {at::it_802CC184, creature::falling_step, rk::none},
    {at::it_802CC1A4, creature::release_landing_step<at::it_802CB960>, rk::r3},
    {at::it_802CC1CC, it_802CC1CC, rk::none},
    {at::itVorzak_Logic34_Spawned, projectile_spawned<48, 0x20, 1102>, rk::none},
    {at::itVorzak_Logic35_Spawned, projectile_spawned<32, 0x14, 1103>, rk::none},
    {at::itVorzak_Logic36_Spawned, projectile_spawned<32, 0x14, 1104>, rk::none},
    {at::itVorzak_Logic37_Spawned, projectile_spawned<32, 0x14, 1105>, rk::none},
    {at::itVorzak_Logic37_EvtUnk, creature::forget_departing, rk::none},
    {at::itVorzak_Logic37_Reflected, item_shared::reflected, rk::r3},
    {at::itVorzak_Logic37_HitShield, rt::return_one_port, rk::r3},
    {at::itVorzak_Logic37_Absorbed, rt::return_one_port, rk::r3},
    {at::it_802CC5D4, it_802CC5D4, rk::none},
    {at::it_802CC650, creature::test_then_count_down, rk::r3},
    {at::it_802CC684, it_802CC684, rk::none},
    {at::it_802CC6C4, item_kind::pass_on<at::it_8026DFB0>, rk::r3},
};
// Checked while compiling, so a new row has to go in at its place by address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvorzak
