// The walking bomb: spawn, standing, the quarter turn, walking and turning
// round with the drift of one joint, falling; arming, the pulse and fuse,
// carrying and throwing, the speed-checked landings and the explosion.
#include <numbers>

#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itfuzzik {
namespace {

namespace at {
// These addresses do double duty: the code calls through them, even for functions implemented in
// this unit, and kPorts uses them as keys. A function called by address takes its arguments from
// the registers, not from C++ parameters.
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80274484 = 0x80274484;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_8027D670 = 0x8027D670;
constexpr u32 it_8027D730 = 0x8027D730;
constexpr u32 itFuzzik_Logic6_Spawned = 0x8027D76C;
constexpr u32 it_8027D820 = 0x8027D820;
constexpr u32 fn_8027DAC8 = 0x8027DAC8;
constexpr u32 itFuzzik_UnkMotion0_Anim = 0x8027DC74;
constexpr u32 itFuzzik_UnkMotion0_Phys = 0x8027DDE8;
constexpr u32 itFuzzik_UnkMotion0_Coll = 0x8027DDEC;
constexpr u32 it_8027DE18 = 0x8027DE18;
constexpr u32 itFuzzik_UnkMotion1_Anim = 0x8027E018;
constexpr u32 itFuzzik_UnkMotion1_Phys = 0x8027E020;
constexpr u32 itFuzzik_UnkMotion1_Coll = 0x8027E050;
constexpr u32 itFuzzik_Logic6_PickedUp = 0x8027E0B4;
constexpr u32 itFuzzik_UnkMotion8_Anim = 0x8027E3E4;
constexpr u32 itFuzzik_UnkMotion8_Phys = 0x8027E644;
constexpr u32 it_3F14_Logic6_Dropped = 0x8027E648;
constexpr u32 it_8027E978 = 0x8027E978;
constexpr u32 itFuzzik_UnkMotion3_Anim = 0x8027EB7C;
constexpr u32 itFuzzik_UnkMotion3_Phys = 0x8027EDC0;
constexpr u32 itFuzzik_UnkMotion3_Coll = 0x8027EDC4;
constexpr u32 it_8027EE04 = 0x8027EE04;
constexpr u32 itFuzzik_UnkMotion2_Anim = 0x8027EFD0;
constexpr u32 itFuzzik_UnkMotion2_Phys = 0x8027F26C;
constexpr u32 itFuzzik_UnkMotion2_Coll = 0x8027F270;
constexpr u32 it_8027F42C = 0x8027F42C;
constexpr u32 itFuzzik_UnkMotion4_Anim = 0x8027F5E8;
constexpr u32 itFuzzik_UnkMotion4_Phys = 0x8027F89C;
constexpr u32 itFuzzik_UnkMotion4_Coll = 0x8027F8A0;
constexpr u32 it_8027F8E0 = 0x8027F8E0;
constexpr u32 itFuzzik_UnkMotion5_Anim = 0x8027FC44;
constexpr u32 itFuzzik_UnkMotion5_Phys = 0x8027FC78;
constexpr u32 itFuzzik_UnkMotion5_Coll = 0x8027FC7C;
constexpr u32 fn_8027FCA8 = 0x8027FCA8;
constexpr u32 itFuzzik_UnkMotion6_Anim = 0x8028000C;
constexpr u32 itFuzzik_UnkMotion6_Phys = 0x80280030;
constexpr u32 fn_8028007C = 0x8028007C;
constexpr u32 itFuzzik_UnkMotion6_Coll = 0x80280338;
constexpr u32 it_3F14_Logic6_Thrown = 0x80280380;
constexpr u32 itFuzzik_UnkMotion10_Anim = 0x802806CC;
constexpr u32 itFuzzik_UnkMotion10_Phys = 0x80280928;
constexpr u32 fn_80280974 = 0x80280974;
constexpr u32 itFuzzik_UnkMotion10_Coll = 0x80280B18;
constexpr u32 it_80280B60 = 0x80280B60;
constexpr u32 it_80280DC0 = 0x80280DC0;
constexpr u32 it_3F14_Logic6_DmgDealt = 0x80280DF0;
constexpr u32 it_3F14_Logic6_DmgReceived = 0x80280E30;
constexpr u32 itFuzzik_UnkMotion11_Anim = 0x80280E70;
constexpr u32 itFuzzik_UnkMotion11_Phys = 0x80280E90;
constexpr u32 itFuzzik_UnkMotion11_Coll = 0x80280E94;
constexpr u32 it_3F14_Logic6_EnteredAir = 0x80280E9C;
constexpr u32 itFuzzik_UnkMotion12_Anim = 0x80281030;
constexpr u32 itFuzzik_UnkMotion12_Phys = 0x80281038;
constexpr u32 itFuzzik_UnkMotion12_Coll = 0x8028103C;
constexpr u32 itFuzzik_Logic6_Clanked = 0x80281070;
constexpr u32 itFuzzik_Logic6_Reflected = 0x802810A4;
constexpr u32 it_3F14_Logic6_HitShield = 0x802810C4;
constexpr u32 it_3F14_Logic6_ShieldBounced = 0x80281104;
constexpr u32 itFuzzik_Logic6_EvtUnk = 0x80281144;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
// The address of data, not of a function: it_80280B60 copies twelve bytes from here into its
// frame.
constexpr u32 it_803B8600 = 0x803B8600;
// Holds a pointer. common_data goes through sda_address and loads the word there to reach the
// common data itself.
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The walking bomb's attribute block (kind data +4).
namespace attr {
constexpr u32 carried_anim_rate = 0x00;    // f32
constexpr u32 turn_frames = 0x04;          // f32, truncated
constexpr u32 fuse_frames = 0x08;          // f32
constexpr u32 walk_speed = 0x0C;           // f32, times the facing
constexpr u32 stand_frames = 0x10;         // f32, truncated
constexpr u32 walk_frames = 0x14;          // f32, truncated
constexpr u32 pulse_frames = 0x18;         // f32, truncated
constexpr u32 pulse_scale_step = 0x1C;     // f32
constexpr u32 max_landing_speed_x = 0x20;  // f32
constexpr u32 max_landing_speed_y = 0x24;  // f32
}  // namespace attr

// The walking bomb's variables in the Item record.
namespace var {
// One counter serves every timed phase in turn: standing, quarter-turn and walking frames left,
// and once armed the frames until the pulse reverses. Whoever starts a new phase has to reload it,
// or the leftover of the old phase is counted as the new one.
constexpr u32 phase_counter = 0xDD4;      // s32
constexpr u32 pulse_direction = 0xDD8;    // s32, +1 or -1
// Cleared at spawn and set during the explosion. explode_once tests it, so later triggers do
// nothing.
constexpr u32 exploded = 0xDDC;           // s32
// Set by the first arming and cleared only at spawn. It picks between the plain and the armed form
// of the held and carried states and lets the fuse run in them.
constexpr u32 armed = 0xDE0;              // s32
// Set when the quarter turn starts, not when the first step is taken. It decides how a fall ends:
// zero lands in the standing state, anything else goes through the speed check and on to walking.
constexpr u32 walking_begun = 0xDE4;      // s32
constexpr u32 size_factor = 0xDE8;        // f32
constexpr u32 time_left = 0xDEC;          // f32
constexpr u32 fuse_left = 0xDF0;          // f32
// The facing the bomb will have once a turn-round is finished. It is kept apart because the facing
// field itself flips only when the turn animation ends.
constexpr u32 turn_round_facing = 0xDF4;  // f32
// Both drift steps are worked out once at spawn and then added every frame while the bomb stands,
// turns, walks or turns round. The fall adds nothing.
constexpr u32 drift_translate_y = 0xDF8;  // f32 per frame
constexpr u32 drift_rotate_x = 0xDFC;     // f32 per frame
constexpr u32 turn_step = 0xE04;          // f32, radians per frame
// A copy of the velocity taken just before an airborne collision step, so the landing check does
// not depend on what that step leaves in the live velocity.
constexpr u32 saved_velocity = 0xE0C;     // Vec3
}  // namespace var

// Item core flags: one it only tests, one that turns the root joint about Y
// to the facing at every state change.
constexpr FlagBit kCoreFlag19{0xDCA, 0x10};
constexpr FlagBit kFacingTurn{0xDCB, 0x40};
constexpr u32 kSpinResetAxisBit = 23, kSpinResetAxisX = 1;

// The item common data's fields read here.
constexpr u32 kCommonFuseFrames = 0x30;  // u32

// The numbers are passed to the state change and compared with the item's state field. Held and
// carried come in pairs, unarmed first, and the armed variable picks the member of the pair.
constexpr u32 kStand = 0, kFall = 1, kWalk = 2, kQuarterTurn = 3, kTurnRound = 4, kArmedGround = 5, kArmedAir = 6,
              kHeld = 7, kHeldArmed = 8, kCarried = 9, kCarriedArmed = 10, kExploding = 11, kAirEvent = 12;
constexpr u32 kWalkOptions = 0x1A;
constexpr u32 kWalkSound = 0xF0, kSoundVolume = 0x7F, kSoundPan = 64;
constexpr u32 kBombKind = 6;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D51F0, 0x804D51F8, 0x803F55A8};
// A byte offset: with one word per joint it is entry 11, as 0x2C / 4 = 11.
constexpr u32 kDriftJointSlot = 0x2C;  // in the model's joint table

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
f64 attr_f32(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, item::kind_attrs(cpu, ip) + field); }
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
bool armed(Cpu& cpu, u32 ip) { return word(cpu, ip + var::armed) != 0; }
bool exploded(Cpu& cpu, u32 ip) { return word(cpu, ip + var::exploded) != 0; }
// The table entry may be null. Nothing is checked here; the functions that use the joint assert on
// it before they touch a field.
u32 drift_joint(Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + it::joint_table) + kDriftJointSlot); }

// The site number tells apart several calls to the same target within one function. A target
// called from a single place can keep the default.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

// X -= 1 on the phase counter; true when it is then below 1.
bool count_phase_down(Cpu& cpu, u32 ip) {
  // The word is decremented unsigned but compared signed, so a counter loaded with 3 goes 2, 1, 0
  // and gives true on the third call. One loaded with 0 becomes -1 and gives true at once.
  set_word(cpu, ip + var::phase_counter, word(cpu, ip + var::phase_counter) - 1);
  return i32(word(cpu, ip + var::phase_counter)) < 1;
}

void count_time_left(Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + var::time_left, ppc::fsubs(f32_at(cpu, ip + var::time_left), 1.0));
}

// ---- Joint steps ----

// The matrix marking after a write: inline (Ext false) or through
// TUL_JObjSetMtxDirty, at the caller's K-th site of its callee.
template <bool Ext, u32 K>
void mark_joint(Cpu& cpu, u32 joint) {
  // Both forms leave the joint marked and differ in the route: one calls the guest function, the
  // other runs the inline steps. Which one applies depends on the calling port, so the template
  // argument has to follow the caller.
  if constexpr (Ext) {
    if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
      call_from<kBody, at::TUL_JObjSetMtxDirty, K>(cpu, {joint});
  } else {
    jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
  }
}

// fadds of `value` onto a joint single, the K-th inline marking of the caller.
template <u32 AssertK, u32 K>
void add_to_joint(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) joint_step_assert<kBody, AssertK>(cpu, kJointTexts.file, line, kJointTexts.null_joint);
  // The sum is rounded to single precision on every frame, so many small steps can end slightly
  // off one large one. The matrix has to be marked after the store, or the joint would keep
  // showing its old position.
  store_f32(cpu, joint + field, ppc::fadds(f32_at(cpu, joint + field), value));
  jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
}

// The state change that keeps the drift joint's Y translation and X
// rotation (its five asserts from the caller's AssertK-th on, its two
// markings from the K-th).
template <bool Ext, u32 AssertK = 0, u32 K = 0>
void fuzzik_set_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  // The joint pointer is fetched before the state change and used again after it without a reload.
  // This relies on the change leaving the model's joint table in place.
  const u32 joint = drift_joint(cpu, item_of(cpu, gobj));
  // Both values are read first because the state change may pose the joint afresh. Writing them
  // back afterwards lets the drift gathered so far carry over, where otherwise the joint would
  // jump at each change of state.
  const f64 ty = get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, 1006);
  const f64 rx = get_joint_single<kBody, AssertK + 1>(cpu, kJointTexts, joint, tul_jobj::rotate, 715);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
  if (joint == 0) joint_step_assert<kBody, AssertK + 2>(cpu, kJointTexts.file, 947, kJointTexts.null_joint);
  store_f32(cpu, joint + tul_jobj::translate + 4, ty);
  mark_joint<Ext, K>(cpu, joint);
  if (joint == 0) joint_step_assert<kBody, AssertK + 3>(cpu, kJointTexts.file, 639, kJointTexts.null_joint);
  // An X angle makes sense only while the rotation field holds angles, so a joint flagged as a
  // quaternion goes to the assert before the store.
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    joint_step_assert<kBody, AssertK + 4>(cpu, kJointTexts.file, 640, kJointTexts.quaternion);
  store_f32(cpu, joint + tul_jobj::rotate, rx);
  mark_joint<Ext, K + 1>(cpu, joint);
}

// The per-frame drift of the drift joint.
template <u32 AssertK = 0, u32 K = 0>
void fuzzik_apply_drift(Cpu& cpu, u32 ip) {
  // The animation handlers call this last, after any state change of the same frame. The step
  // therefore lands on top of the restored values and no frame of drift is lost.
  const u32 joint = drift_joint(cpu, ip);
  add_to_joint<AssertK, K>(cpu, joint, tul_jobj::translate + 4, f32_at(cpu, ip + var::drift_translate_y), 1114);
  add_to_joint<AssertK + 1, K + 1>(cpu, joint, tul_jobj::rotate, f32_at(cpu, ip + var::drift_rotate_x), 1029);
}

void fuzzik_start_walk(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_8026B3A8, gobj);
  // The facing supplies the sign: a walk speed of 0.5 with a facing of -1 gives an X velocity of
  // -0.5. The facing must therefore be final before the walk is started. The phase counter is left
  // alone, so the walking time has to be loaded already.
  store_f32(cpu, ip + it::vel, ppc::fmuls(attr_f32(cpu, ip, attr::walk_speed), f32_at(cpu, ip + it::facing)));
  set_word(cpu, ip + it::landing_guard, 0);
  call_gobj(cpu, at::it_80275444, gobj);
}

// From now on every state change turns the root to the facing, and the
// item core's spin reset acts on the rotation about X.
void keep_facing_turn(Cpu& cpu, u32 ip) {
  set_flag(cpu, ip, kFacingTurn, true);
  rt::write_bits(cpu, ip, it::flags_dc8, kSpinResetAxisBit, 2, kSpinResetAxisX);
}

void save_velocity(Cpu& cpu, u32 ip) { copy_words(cpu, ip + var::saved_velocity, ip + it::vel, 12); }

// ---- Spawn, standing, falling ----

void itFuzzik_Logic6_Spawned(Cpu& cpu) {
  // The frame reserves guest stack space for this call. Several functions here build data at
  // offsets from r1, so the size has to cover those offsets.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  auto a = [&](u32 field) { return f32_at(cpu, attrs + field); };
  set_word(cpu, ip + var::exploded, 0);
  // The bomb starts out falling, and the fall does not count this down. The standing time
  // therefore begins to run only after the landing.
  set_word(cpu, ip + var::phase_counter, u32(float_to_int<at::itFuzzik_Logic6_Spawned>(cpu, 0, a(attr::stand_frames))));
  // The total of all four phases. With stand 30, turn 10, walk 40 and fuse 200 frames it starts at
  // 280. Each addition rounds to single precision, so the nesting order is part of the result.
  store_f32(cpu, ip + var::time_left,
            ppc::fadds(a(attr::fuse_frames),
                       ppc::fadds(a(attr::turn_frames), ppc::fadds(a(attr::stand_frames), a(attr::walk_frames)))));
  set_word(cpu, ip + var::armed, 0);
  set_word(cpu, ip + var::walking_begun, 0);
  // The same sum without the fuse: the drift is spread over standing, turning and walking. It is
  // used as a divisor, so the three times must not add up to zero.
  const f64 t = ppc::fadds(a(attr::turn_frames), ppc::fadds(a(attr::stand_frames), a(attr::walk_frames)));
  // Given as bits because this is one step closer to zero than the single nearest to -1.6. A
  // literal -1.6f would change the last bit.
  const f64 drop = ppc::single_to_double(0xBFCCCCCCu);
  // Minus 15 degrees in radians, narrowed to single precision before the division.
  const f64 tilt = f64(static_cast<f32>(-std::numbers::pi / 12));
  // With 80 frames and a scale of 1 this is about -0.02 per frame, so the joint sinks by about 1.6
  // over the three phases. The item's scale multiplies both the drop and the tilt.
  store_f32(cpu, ip + var::drift_translate_y, ppc::fmuls(ppc::fdivs(drop, t), f32_at(cpu, ip + it::scale)));
  store_f32(cpu, ip + var::drift_rotate_x, ppc::fmuls(ppc::fdivs(tilt, t), f32_at(cpu, ip + it::scale)));
  store_f32(cpu, ip + var::size_factor, 1.0);
  call_gobj(cpu, at::it_8027DE18, gobj);
}

// The landing for a bomb that has not begun to walk. It stops all motion and returns to standing,
// but does not reload the phase counter, so a bomb that fell while standing goes on with the
// frames it had left.
void fn_8027DAC8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_8026B390, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  fuzzik_set_state<false>(cpu, gobj, kStand, 2);
}

void itFuzzik_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The test comes before the decrement, unlike in count_phase_down. A counter of 3 allows three
  // standing frames, and the quarter turn starts on the fourth, a frame that does not count the
  // remaining time down.
  if (i32(word(cpu, ip + var::phase_counter)) < 1) {
    call_gobj(cpu, at::it_8027E978, gobj);
  } else {
    set_word(cpu, ip + var::phase_counter, word(cpu, ip + var::phase_counter) - 1);
    count_time_left(cpu, ip);
  }
  fuzzik_apply_drift(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

// Grounded step whose lost floor calls `on_lost`.
template <u32 OnLost>
void grounded_step(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The fallback is handed over as a guest address, not as a C++ function, so it has to be one
  // that can be called through the guest.
  call_from<kBody, at::it_8026D62C>(cpu, {cpu.regs.gpr[3], OnLost});
  cpu.regs.gpr[3] = 0;
}

// The fall: from standing or the quarter turn the facing turn is kept and
// the spin reset; a fall from the turn reloads the walking time.
template <u32 Self, bool Ext>
void fall(Cpu& cpu, u32 gobj, u32 ip) {
  // These tests look at the state being left, so they have to come before the state change at the
  // end.
  if (state_of(cpu, ip) == kQuarterTurn || state_of(cpu, ip) == kStand) {
    keep_facing_turn(cpu, ip);
    call_gobj(cpu, at::it_80274740, gobj);
  }
  // A fall out of the quarter turn lands in the walk and never finishes the turn, so the leftover
  // turn frames would be far too short or wrong as a walking time. A fall out of the walk or the
  // turn-round keeps its remaining walking time.
  if (state_of(cpu, ip) == kQuarterTurn)
    set_word(cpu, ip + var::phase_counter, u32(float_to_int<Self>(cpu, 0, attr_f32(cpu, ip, attr::walk_frames))));
  fuzzik_set_state<Ext>(cpu, gobj, kFall, 2);
}

// The plain entry to the fall, used at spawn and passed as the lost-floor callback by the grounded
// collision handlers of standing, the quarter turn and the turn-round.
void it_8027DE18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  fall<at::it_8027DE18, false>(cpu, gobj, item_of(cpu, gobj));
}

void itFuzzik_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::walking_begun) != 0) {
    // The velocity has to be saved before the collision step, because the landing routine given to
    // that step judges the speed by the saved copy.
    save_velocity(cpu, ip);
    call_from<kBody, at::it_8026E414>(cpu, {gobj, at::fn_80280974});
  } else {
    call_from<kBody, at::it_8026E15C>(cpu, {gobj, at::fn_8027DAC8});
  }
  cpu.regs.gpr[3] = 0;
}

// ---- The quarter turn, walking and turning round ----

void it_8027E978(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_802762B0, ip);
  set_word(cpu, ip + var::phase_counter,
           u32(float_to_int<at::it_8027E978>(cpu, 0, attr_f32(cpu, ip, attr::turn_frames))));
  // A quarter circle signed by the facing and divided by the truncated frame count, so that the
  // steps add up to the full turn: 10 frames at facing 1 give about 0.157 radians each. Dividing
  // by the raw attribute, say 10.7, would stop short. The count must be at least 1.
  const f64 quarter = ppc::fmul(ppc::fdiv(std::numbers::pi, 2.0), f32_at(cpu, ip + it::facing));
  const f64 frames = int_to_float<at::it_8027E978>(cpu, 0, word(cpu, ip + var::phase_counter), true);
  store_f32(cpu, ip + var::turn_step, ppc::frsp(ppc::fdiv(quarter, frames)));
  // From this point a fall ends in the walk, even if the turn has not been completed.
  set_word(cpu, ip + var::walking_begun, 1);
  fuzzik_set_state<false>(cpu, gobj, kQuarterTurn, 2);
}

void itFuzzik_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The step is added before the counter is tested, so the last frame of the turn still rotates
  // the root about Y. A counter of 10 gives exactly ten steps.
  add_to_joint<0, 0>(cpu, gobj_object(cpu, gobj), tul_jobj::rotate + 4, f32_at(cpu, ip + var::turn_step), 1041);
  const bool turned = count_phase_down(cpu, ip);
  count_time_left(cpu, ip);
  if (turned) {
    // Here the root has been turned by hand; from the next state change on, the item core sets it
    // from the facing. The flag therefore has to be set before the walk is entered below.
    set_flag(cpu, ip, kFacingTurn, true);
    // Loaded before the walk is entered, since neither the walk entry nor its later restarts set
    // the counter.
    set_word(cpu, ip + var::phase_counter,
             u32(float_to_int<at::itFuzzik_UnkMotion3_Anim>(cpu, 0, attr_f32(cpu, ip, attr::walk_frames))));
    call_gobj(cpu, at::it_8027EE04, gobj);
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kWalkSound, kSoundVolume, kSoundPan});
  }
  // The indices start at 1 because the root's rotation step above has already used assert 0 and
  // marking 0 of this function.
  fuzzik_apply_drift<1, 1>(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

// Collision of the quarter turn and the turn-round.
void grounded_step_on_floor(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8027DE18});
  // This runs even when the floor step has just sent the bomb into a fall.
  call_gobj(cpu, at::it_80276CB8, gobj);
  cpu.regs.gpr[3] = 0;
}

void it_8027EE04(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  fuzzik_start_walk(cpu, gobj, item_of(cpu, gobj));
  fuzzik_set_state<false>(cpu, gobj, kWalk, kWalkOptions);
}

// The walk again once the animation has ended; the state change marks
// through the call rule.
void walk_again(Cpu& cpu, u32 gobj, u32 ip) {
  // Restarting the animation leaves the phase counter as it is. A reload here would begin the
  // walking time again with every loop, and the bomb might never arm itself.
  fuzzik_start_walk(cpu, gobj, ip);
  fuzzik_set_state<true>(cpu, gobj, kWalk, kWalkOptions);
}

// The callee returns zero once the animation has run out, so the result is inverted here.
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

void itFuzzik_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::phase_counter, word(cpu, ip + var::phase_counter) - 1);
  count_time_left(cpu, ip);
  // When the walking time is used up the bomb arms itself on the ground. A counter of 100 reaches
  // this on the hundredth walking frame.
  if (i32(word(cpu, ip + var::phase_counter)) < 1) call_gobj(cpu, at::it_8027F8E0, gobj);
  if (animation_ended(cpu, gobj)) walk_again(cpu, gobj, ip);
  // walk_again's state change takes asserts 0 to 4, so the drift starts at 5. That change marks
  // through the guest function, which leaves the inline markings to start at 0.
  fuzzik_apply_drift<5, 0>(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

void itFuzzik_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  // A zero result means the fall branch. Otherwise the bomb can turn round in two ways: through
  // the callback given to this step, or through a nonzero answer from it_80276308.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_8027F42C}) != 0) {
    if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_8027F42C, gobj);
    call_gobj(cpu, at::it_80276CB8, gobj);
  } else {
    fall<at::itFuzzik_UnkMotion2_Coll, true>(cpu, gobj, item_of(cpu, gobj));
  }
  cpu.regs.gpr[3] = 0;
}

void it_8027F42C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_802762B0, ip);
  fuzzik_set_state<false>(cpu, gobj, kTurnRound, 0x12);
  // Only the X velocity is cleared, and after the state change, so the bomb turns on the spot.
  store_f32(cpu, ip + it::vel, 0.0);
  // The facing itself stays as it is for the length of the animation. This records the target in
  // case the walking time runs out halfway.
  store_f32(cpu, ip + var::turn_round_facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
}

void itFuzzik_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    // The facing flips before the walk restarts, because the walking velocity takes its sign from
    // it.
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    walk_again(cpu, gobj, ip);
  }
  // The turn-round uses up walking time as well, so a bomb that keeps turning still arms itself on
  // schedule.
  const bool walked_out = count_phase_down(cpu, ip);
  count_time_left(cpu, ip);
  if (walked_out) {
    // The stored target is copied instead of negating the facing again. If the animation ended in
    // this same frame the facing has already flipped and the copy changes nothing; if the turn was
    // cut short, the copy completes it.
    copy_words(cpu, ip + it::facing, ip + var::turn_round_facing, 4);
    call_gobj(cpu, at::it_8027F8E0, gobj);
  }
  fuzzik_apply_drift<5, 0>(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

void it_3F14_Logic6_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  fuzzik_set_state<false>(cpu, cpu.regs.gpr[3], kAirEvent, 2);
}

void itFuzzik_UnkMotion12_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Two exits are passed along: the first routine puts the bomb into standing, the second into the
  // fall.
  call_from<kBody, at::it_8026E8C4>(cpu, {cpu.regs.gpr[3], at::fn_8027DAC8, at::it_8027DE18});
  cpu.regs.gpr[3] = 0;
}

// ---- Arming, pulse and fuse ----

// The arming's counters at the first arming; the options of its state change.
template <u32 Self>
u32 arm(Cpu& cpu, u32 ip) {
  // Arming again must not restart anything: pulse, life timer and fuse keep their values when an
  // armed bomb goes from ground to air or back. The result is the option word for the state
  // change, 1 when already armed and 2 the first time.
  if (armed(cpu, ip)) return 1;
  set_word(cpu, ip + var::phase_counter, u32(float_to_int<Self>(cpu, 0, attr_f32(cpu, ip, attr::pulse_frames))));
  set_word(cpu, ip + var::pulse_direction, 1);
  // The frame count in the common data is an unsigned integer and fills the item's life timer. The
  // bomb's own fuse comes from its attributes and runs separately.
  const u32 frames = word(cpu, common_data(cpu) + kCommonFuseFrames);
  store_f32(cpu, ip + it::life_timer, ppc::frsp(int_to_float<Self>(cpu, 0, frames, false)));
  store_f32(cpu, ip + var::fuse_left, attr_f32(cpu, ip, attr::fuse_frames));
  set_word(cpu, ip + var::armed, 1);
  return 2;
}

template <u32 Self, u32 State, bool Ext>
void stop_and_arm(Cpu& cpu, u32 gobj, u32 ip) {
  store_f32(cpu, ip + it::vel, 0.0);
  call_gobj(cpu, at::it_8026B390, gobj);
  // As a function argument, the arming finishes before the state change starts, so the new state
  // begins with its counters set.
  fuzzik_set_state<Ext>(cpu, gobj, State, arm<Self>(cpu, ip));
}

template <u32 Self, u32 State>
void arm_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3];
  stop_and_arm<Self, State, false>(cpu, gobj, item_of(cpu, gobj));
}

void it_8027D820(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  const f64 rate = attr_f32(cpu, ip, attr::pulse_scale_step);
  set_word(cpu, ip + var::phase_counter, word(cpu, ip + var::phase_counter) - 1);
  // The direction is converted anew for each axis, each time with its own slot number, although
  // the product is the same for all three.
  auto step = [&](u32 k) {
    const f64 dir = ppc::frsp(int_to_float<at::it_8027D820>(cpu, k, word(cpu, ip + var::pulse_direction), true));
    return ppc::fmuls(rate, dir);
  };
  // All three axes take the same step. With 10 pulse frames and a step of 0.02 the root grows by
  // 0.2 over ten frames, then shrinks by the same amount over the next ten.
  add_to_joint<0, 0>(cpu, root, tul_jobj::scale, step(0), 1065);
  add_to_joint<1, 1>(cpu, root, tul_jobj::scale + 4, step(1), 1077);
  add_to_joint<2, 2>(cpu, root, tul_jobj::scale + 8, step(2), 1089);
  if (i32(word(cpu, ip + var::phase_counter)) < 1) {
    // The reload and the reversal come after the scaling, so the last frame of a half still moves
    // in the old direction and both halves are equally long.
    set_word(cpu, ip + var::phase_counter,
             u32(float_to_int<at::it_8027D820>(cpu, 0, attr_f32(cpu, ip, attr::pulse_frames))));
    // Unsigned negation swaps 1 and 0xFFFFFFFF, which the signed conversion above reads as 1 and
    // -1.
    set_word(cpu, ip + var::pulse_direction, 0u - word(cpu, ip + var::pulse_direction));
  }
  store_f32(cpu, ip + var::fuse_left, ppc::fsubs(f32_at(cpu, ip + var::fuse_left), 1.0));
  count_time_left(cpu, ip);
  // The fuse runs down only in this function, so it burns only in states whose animation handler
  // calls it. A fuse of 200 sets the bomb off on the two-hundredth call.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::fuse_left), 0.0)) call_gobj(cpu, at::it_80280DC0, gobj);
}

// The pulse step in a state that pulses only once armed (Always: in any case).
template <bool Always>
void pulse_anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (Always || armed(cpu, item_of(cpu, gobj))) call_gobj(cpu, at::it_8027D820, gobj);
  cpu.regs.gpr[3] = 0;
}

// Collision of the airborne armed states: the velocity saved, then the
// airborne step with the speed-checked landing.
template <u32 Landing>
void speed_checked_air_step(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  save_velocity(cpu, item_of(cpu, gobj));
  call_from<kBody, at::it_8026E414>(cpu, {gobj, Landing});
  cpu.regs.gpr[3] = 0;
}

// The landing check on the saved velocity; true when the bomb exploded.
bool landed_too_fast(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 checks[2][2] = {{var::saved_velocity, attr::max_landing_speed_x},
                            {var::saved_velocity + 4, attr::max_landing_speed_y}};
  for (u32 k = 0; k < 2; ++k) {
    const u32 field = ip + checks[k][0];
    // The magnitude counts, so direction does not matter. A saved Y speed of -2.5 against a limit
    // of 2.0 explodes; a speed exactly at the limit does not.
    const f64 v = fcmp_less(cpu.regs, f32_at(cpu, field), 0.0) ? ppc::fneg(f32_at(cpu, field)) : f32_at(cpu, field);
    if (fcmp_greater(cpu.regs, v, attr_f32(cpu, ip, checks[k][1]))) {
      // The loop index doubles as the call site. The first axis over its limit ends the check, so
      // the explosion is requested once per landing.
      call_gobj(cpu, at::it_80280DC0, gobj, k);
      return true;
    }
  }
  return false;
}

void fn_8028007C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The early return matters: going on would replace the exploding state with the armed ground
  // state.
  if (landed_too_fast(cpu, gobj, ip)) return;
  stop_and_arm<at::fn_8028007C, kArmedGround, true>(cpu, gobj, ip);
}

void fn_80280974(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (landed_too_fast(cpu, gobj, ip)) return;
  // A landing within the limits goes straight on walking. The facing and the rest of the walking
  // time are taken over as they stand.
  walk_again(cpu, gobj, ip);
}

// ---- Carrying and throwing ----

// Picked up (Drop false) or dropped: the facing turn kept, the held or
// carried state by the armed flag.
template <bool Drop, bool Ext>
void carry(Cpu& cpu, u32 gobj, u32 ip) {
  keep_facing_turn(cpu, ip);
  const bool is_armed = armed(cpu, ip);
  const f64 rate = is_armed ? 1.0 : attr_f32(cpu, ip, attr::carried_anim_rate);
  // For example, picking up an unarmed bomb gives state 7 with options 2, and dropping an armed
  // one gives state 10 with options 5. Neither path touches the counters, so a burning fuse is not
  // renewed.
  const u32 options = is_armed ? (Drop ? 5 : 1) : (Drop ? 6 : 2);
  const u32 state = is_armed ? (Drop ? kCarriedArmed : kHeldArmed) : (Drop ? kCarried : kHeld);
  store_f32(cpu, ip + it::anim_rate, rate);
  fuzzik_set_state<Ext>(cpu, gobj, state, options);
}

template <bool Drop>
void carry_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3];
  carry<Drop, false>(cpu, gobj, item_of(cpu, gobj));
}

template <bool Ext>
void throw_bomb(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 root = gobj_object(cpu, gobj);
  const bool is_armed = armed(cpu, ip);
  store_f32(cpu, ip + it::anim_rate, is_armed ? 1.0 : attr_f32(cpu, ip, attr::carried_anim_rate));
  // A throw enters the same two states as a drop; what differs is the option word of the armed
  // form and the extra steps that follow.
  fuzzik_set_state<Ext>(cpu, gobj, is_armed ? kCarriedArmed : kCarried, is_armed ? 0x104 : 6);
  call_gobj(cpu, at::it_80275474, gobj);
  const f64 size = f32_at(cpu, ip + var::size_factor);
  // The size is applied after the state change, to the root fetched at the start. A factor of
  // exactly 1 needs no call.
  if (!fcmp_equal(cpu.regs, size, 1.0)) call_with_floats(cpu, at::it_80274484, {gobj, root}, {size});
}

void it_3F14_Logic6_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3];
  throw_bomb<false>(cpu, gobj, item_of(cpu, gobj));
}

void itFuzzik_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // When the animation runs out the pickup is entered again, which restarts it and picks the state
  // anew from the armed flag.
  if (animation_ended(cpu, gobj)) carry<false, true>(cpu, gobj, ip);
  // The fuse burns in the hand too, so this call can set off the bomb while it is held.
  if (armed(cpu, ip)) call_gobj(cpu, at::it_8027D820, gobj);
  cpu.regs.gpr[3] = 0;
}

void itFuzzik_UnkMotion10_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The whole throw sequence is repeated when the animation ends, including the size call, not
  // just the state change.
  if (animation_ended(cpu, gobj)) throw_bomb<true>(cpu, gobj, ip);
  if (armed(cpu, ip)) call_gobj(cpu, at::it_8027D820, gobj);
  cpu.regs.gpr[3] = 0;
}

// ---- The explosion and the reactions ----

void it_80280B60(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  if (flag(cpu, ip, kCoreFlag19)) {
    // The vector fills the twelve bytes from 0x3C up to 0x48, exactly where the block for the
    // blast begins further down. Moving either offset would make them overlap.
    const u32 push = cpu.regs.gpr[1] + 0x3C;
    copy_words(cpu, push, at::it_803B8600, 12);
    call_from<kBody, at::it_8027429C>(cpu, {gobj, push});
  }
  call_gobj(cpu, at::it_8026B3A8, gobj);
  // The model is hidden through its root, while the item itself lives on in the exploding state.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, tul_jobj::JObjFlagHidden});
  call_gobj(cpu, at::it_8026BD24, gobj);
  call_gobj(cpu, at::it_8027518C, gobj);
  // Carrying or throwing an unarmed bomb may have left the attribute's rate in this field, so it
  // goes back to normal speed before the exploding state.
  store_f32(cpu, ip + it::anim_rate, 1.0);
  call_gobj(cpu, at::it_80273454, gobj);
  // Set ahead of the blast and the state change, so a trigger arriving during those steps is
  // stopped by explode_once. This function does not test the flag itself.
  set_word(cpu, ip + var::exploded, 1);
  call_gobj(cpu, at::it_80272C08, gobj);
  call_gobj(cpu, at::it_802756D0, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  item_blast::start_at_item(cpu, ip, cpu.regs.gpr[1] + 0x48);
  fuzzik_set_state<false>(cpu, gobj, kExploding, 0x12);
}

// Fuse, hard landing, hit and clank all pass through this check, so two of them in the same frame
// still make a single explosion.
void explode_once(Cpu& cpu, u32 gobj) {
  if (!exploded(cpu, item_of(cpu, gobj))) call_gobj(cpu, at::it_80280B60, gobj);
}

void it_80280DC0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  explode_once(cpu, cpu.regs.gpr[3]);
}

void it_8027D730(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // With this core flag set, the event is ignored and the bomb stays whole.
  if (!flag(cpu, item_of(cpu, gobj), kCoreFlag19)) explode_once(cpu, gobj);
}

// A hit explodes the bomb by its state: damage outside the unarmed hold
// (InState false), a shield only while it flies unarmed (InState true).
template <u32 State, bool InState>
void explode_on_hit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Comparing two truth values lets one template cover both rules. Damage to an armed held bomb: 8
  // is not 7, false equals false, so it explodes. A shield hit in state 10: 10 is not 9, false
  // differs from true, so nothing happens.
  if ((state_of(cpu, item_of(cpu, gobj)) == State) == InState) explode_once(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

void itFuzzik_Logic6_Clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  explode_once(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void it_8027D670(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  namespace d = item_spawn_desc;
  const u32 position = cpu.regs.gpr[3];
  // The spawn description is built in this function's own stack frame, so it lasts no longer than
  // this call.
  const u32 desc = cpu.regs.gpr[1] + 0x0C;
  set_word(cpu, desc + d::kind, kBombKind);
  copy_words(cpu, desc + d::pos, position, 12);
  // The second copy is made before the next call receives the address of the first, so it keeps
  // the point exactly as the caller gave it.
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  call_from<kBody, at::it_8026B684>(cpu, {desc + d::pos});
  // The value is read from f1 right after the call above, where the PowerPC convention returns a
  // float. No other call may be placed in between.
  fill_spawn_desc_tail(cpu, desc, cpu.regs.fpr[1].ps0, 0.0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // A bomb made this way skips standing and walking and is armed at once. If the spawn fails
  // nothing is armed, and the zero goes back to the caller.
  if (gobj != 0) call_gobj(cpu, at::it_8027F8E0, gobj);
  cpu.regs.gpr[3] = gobj;
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its native function and names the register that carries the
// result. A function listed with r3 has to set it on every path. Rows must stay in ascending
// address order, which the assertion below enforces at compile time.
constexpr Port kPorts[] = {
    {at::it_8027D670, it_8027D670, rk::r3},
    {at::it_8027D730, it_8027D730, rk::none},
    {at::itFuzzik_Logic6_Spawned, itFuzzik_Logic6_Spawned, rk::none},
    {at::it_8027D820, it_8027D820, rk::none},
    {at::fn_8027DAC8, fn_8027DAC8, rk::none},
    {at::itFuzzik_UnkMotion0_Anim, itFuzzik_UnkMotion0_Anim, rk::r3},
    {at::itFuzzik_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion0_Coll, grounded_step<at::it_8027DE18>, rk::r3},
    {at::it_8027DE18, it_8027DE18, rk::none},
    {at::itFuzzik_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itFuzzik_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itFuzzik_UnkMotion1_Coll, itFuzzik_UnkMotion1_Coll, rk::r3},
    {at::itFuzzik_Logic6_PickedUp, carry_entry<false>, rk::none},
    {at::itFuzzik_UnkMotion8_Anim, itFuzzik_UnkMotion8_Anim, rk::r3},
    {at::itFuzzik_UnkMotion8_Phys, rt::empty_port, rk::none},
    {at::it_3F14_Logic6_Dropped, carry_entry<true>, rk::none},
    {at::it_8027E978, it_8027E978, rk::none},
    {at::itFuzzik_UnkMotion3_Anim, itFuzzik_UnkMotion3_Anim, rk::r3},
    {at::itFuzzik_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion3_Coll, grounded_step_on_floor, rk::r3},
    {at::it_8027EE04, it_8027EE04, rk::none},
    {at::itFuzzik_UnkMotion2_Anim, itFuzzik_UnkMotion2_Anim, rk::r3},
    {at::itFuzzik_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion2_Coll, itFuzzik_UnkMotion2_Coll, rk::r3},
    {at::it_8027F42C, it_8027F42C, rk::none},
    {at::itFuzzik_UnkMotion4_Anim, itFuzzik_UnkMotion4_Anim, rk::r3},
    {at::itFuzzik_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion4_Coll, grounded_step_on_floor, rk::r3},
    {at::it_8027F8E0, arm_entry<at::it_8027F8E0, kArmedGround>, rk::none},
    {at::itFuzzik_UnkMotion5_Anim, pulse_anim<false>, rk::r3},
    {at::itFuzzik_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion5_Coll, grounded_step<at::fn_8027FCA8>, rk::r3},
    {at::fn_8027FCA8, arm_entry<at::fn_8027FCA8, kArmedAir>, rk::none},
    {at::itFuzzik_UnkMotion6_Anim, pulse_anim<true>, rk::r3},
    {at::itFuzzik_UnkMotion6_Phys, item_shared::flight_physics, rk::none},
    {at::fn_8028007C, fn_8028007C, rk::none},
    {at::itFuzzik_UnkMotion6_Coll, speed_checked_air_step<at::fn_8028007C>, rk::r3},
    {at::it_3F14_Logic6_Thrown, it_3F14_Logic6_Thrown, rk::none},
    {at::itFuzzik_UnkMotion10_Anim, itFuzzik_UnkMotion10_Anim, rk::r3},
    {at::itFuzzik_UnkMotion10_Phys, item_shared::flight_physics, rk::none},
    {at::fn_80280974, fn_80280974, rk::none},
    {at::itFuzzik_UnkMotion10_Coll, speed_checked_air_step<at::fn_80280974>, rk::r3},
    {at::it_80280B60, it_80280B60, rk::none},
    {at::it_80280DC0, it_80280DC0, rk::none},
    {at::it_3F14_Logic6_DmgDealt, explode_on_hit<kHeld, false>, rk::r3},
    {at::it_3F14_Logic6_DmgReceived, explode_on_hit<kHeld, false>, rk::r3},
    {at::itFuzzik_UnkMotion11_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itFuzzik_UnkMotion11_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion11_Coll, rt::return_zero_port, rk::r3},
    {at::it_3F14_Logic6_EnteredAir, it_3F14_Logic6_EnteredAir, rk::none},
    {at::itFuzzik_UnkMotion12_Anim, rt::return_zero_port, rk::r3},
    {at::itFuzzik_UnkMotion12_Phys, rt::empty_port, rk::none},
    {at::itFuzzik_UnkMotion12_Coll, itFuzzik_UnkMotion12_Coll, rk::r3},
    {at::itFuzzik_Logic6_Clanked, itFuzzik_Logic6_Clanked, rk::r3},
    {at::itFuzzik_Logic6_Reflected, item_shared::reflected, rk::r3},
    {at::it_3F14_Logic6_HitShield, explode_on_hit<kCarried, true>, rk::r3},
    {at::it_3F14_Logic6_ShieldBounced, explode_on_hit<kCarried, true>, rk::r3},
    {at::itFuzzik_Logic6_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

// Installs the table. Calls made by address in this unit, such as from standing into the quarter
// turn, depend on these entries to reach the functions above.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfuzzik
