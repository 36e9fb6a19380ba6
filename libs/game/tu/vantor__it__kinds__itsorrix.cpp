// The swarm creature: it hops out of the capsule ball, runs off sideways
// through the stage and, once past the blast zone, sends its members in from
// a random point of one edge toward the camera's point of interest; and the
// members, which spin across the screen until their life runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/code_assert.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itsorrix {
namespace {

namespace at {
// Guest addresses in ascending order. Those from it_802CE710 to it_802CF3D8 are the keys under
// which kPorts registers this unit's functions; the others are only called. The namespace keeps an
// address apart from the function of the same name, as with at::it_802CE710 and it_802CE710.
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_GetTransformInterest = 0x800307AC;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80273318 = 0x80273318;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_802CE710 = 0x802CE710;
constexpr u32 it_802CE7CC = 0x802CE7CC;
constexpr u32 it_802CE7D0 = 0x802CE7D0;
constexpr u32 itSorrix_UnkMotion0_Anim = 0x802CE7F0;
constexpr u32 itSorrix_UnkMotion0_Phys = 0x802CE870;
constexpr u32 itSorrix_UnkMotion0_Coll = 0x802CE8C8;
constexpr u32 it_802CE8D0 = 0x802CE8D0;
constexpr u32 itSorrix_UnkMotion1_Anim = 0x802CEB9C;
constexpr u32 itSorrix_UnkMotion1_Phys = 0x802CEC18;
constexpr u32 itSorrix_UnkMotion1_Coll = 0x802CEC1C;
constexpr u32 it_802CEC24 = 0x802CEC24;
constexpr u32 itSorrix_UnkMotion2_Anim = 0x802CEC88;
constexpr u32 itSorrix_UnkMotion2_Phys = 0x802CECAC;
constexpr u32 itSorrix_UnkMotion2_Coll = 0x802CED2C;
constexpr u32 it_802CED54 = 0x802CED54;
constexpr u32 it_2725_Logic38_Spawned = 0x802CEEC8;
constexpr u32 itSorrix_Logic38_EvtUnk = 0x802CF0B4;
constexpr u32 it_802CF0D4 = 0x802CF0D4;
constexpr u32 it_802CF120 = 0x802CF120;
constexpr u32 it_802CF154 = 0x802CF154;
constexpr u32 it_802CF3D8 = 0x802CF3D8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The unit's constants in its read-only small data.
constexpr u32 kZero = 0x804DD400;            // single
// Handed to signed_to_single_through, which turns the whole random draws into singles by way of a
// stack slot.
constexpr u32 kIntToFloatBias = 0x804DD408;  // double
constexpr u32 kSpanDivisor = 0x804DD410;     // single
// Multiplied by the spread width and taken off the draw in it_802CED54, which shifts the random
// offset to lie around the entry point.
constexpr u32 kCentring = 0x804DD414;        // single

// The creature's variables.
namespace var {
// These offsets overlap the member's: run_dir lies where member_var::spin_angle does, entry_point
// where spin_rate does and member_velocity where damp_axis does. Creature and members are
// different item kinds, so a function must use the set that belongs to the item it was given.
constexpr u32 run_dir = 0xE34;          // f32
constexpr u32 spawn_timer = 0xE38;      // s32
// Counts down to zero in itSorrix_UnkMotion1_Anim. It is decremented before it is tested, so the
// member_count it starts from has to be at least 1.
constexpr u32 members_left = 0xE3C;     // s32
constexpr u32 entry_point = 0xE40;      // Vec3
constexpr u32 member_velocity = 0xE4C;  // Vec3
constexpr u32 entry_edge = 0xE58;       // s32: right, left, top, bottom
}  // namespace var

// The creature's attribute block.
namespace attr {
constexpr u32 start_scale = 0x00;
constexpr u32 run_accel = 0x04;
constexpr u32 hop_speed = 0x08;
constexpr u32 run_gravity = 0x0C;
constexpr u32 run_fall_limit = 0x10;
constexpr u32 member_speed = 0x14;
constexpr u32 member_count = 0x18;
constexpr u32 spawn_random = 0x1C;
constexpr u32 spawn_base = 0x20;
// One word each, read at forms + 4 * form, so the last, form 25, is at 0x24 + 100 = 0x88. The
// member's block has its own list at the same offset.
constexpr u32 forms = 0x24;  // 26 joint descriptions
}  // namespace attr

// The member's variables and attribute block.
namespace member_var {
constexpr u32 spin_angle = 0xE34;  // Vec3, degrees
constexpr u32 spin_rate = 0xE40;   // Vec3, degrees per step
// Names the component that is damped, not the one the member mainly travels along. Chosen once in
// it_2725_Logic38_Spawned and read on each step by it_802CF154.
constexpr u32 damp_axis = 0xE4C;   // s32: 1 x, 0 y
}  // namespace member_var

namespace member_attr {
constexpr u32 life_frames = 0x00;    // s32
// Eight bytes an axis: x at 0x04, y at 0x0C, z at 0x14, which ends at 0x1C where minor_scale
// begins.
constexpr u32 spin_ranges = 0x04;    // three pairs of f32: positive, negative
constexpr u32 minor_scale = 0x1C;    // f32
constexpr u32 minor_damping = 0x20;  // f32
constexpr u32 forms = 0x24;
}  // namespace member_attr

constexpr u32 kFormCount = 26;
constexpr u32 kEdgeCount = 4;
constexpr u32 kMemberKind = 199;
constexpr u32 kJointHidden = 0x10;
constexpr u8 kBlastCheck = 0x10;
constexpr u32 kSoundA = 10010, kSoundB = 10011, kVolume = 127, kPan = 64;
// Stack bytes that each function claims through rt::frame_enter. The offsets below have to stay
// inside them: kSlotB plus its eight bytes ends at 0x50 within 104, and kSpawnSlotB ends at 0x70
// within 128.
constexpr u32 kFrameSetup = 32, kFrameSmall = 24, kFrameEmitter = 104, kFrameAnim1 = 32, kFrameFallEnd = 32;
constexpr u32 kFrameSpawn = 128, kFrameMemberSetup = 96, kFrameMemberPhys = 40;
// Offsets in the emitter's and the spawn's frames.
constexpr u32 kDiff = 0x24, kInterest = 0x30, kSlotA = 0x40, kSlotB = 0x48;
// The spawn descriptor has the room from 0x10 up to the first conversion slot at 0x60, so it can
// take 0x50 bytes before the two would collide.
constexpr u32 kDesc = 0x10, kSpawnSlotA = 0x60, kSpawnSlotB = 0x68;

// Radians per degree, given as the bits of a single so that no decimal rounding comes in. An angle
// of 180 degrees times this is about 3.14159.
f64 degrees_to_radians() { return ppc::single_to_double(0x3C8EFA35); }

// In these four, k tells apart the calls to one stage function within one caller, counted from 0
// in the order they stand in the code. A caller with a single call passes rt::kSoleSite. A call
// added in the middle shifts the numbers after it.
f64 blast_right(Cpu& cpu, u32 k) { return call_float_function(cpu, at::Stage_GetBlastZoneRightOffset, {}, k); }
f64 blast_left(Cpu& cpu, u32 k) { return call_float_function(cpu, at::Stage_GetBlastZoneLeftOffset, {}, k); }
f64 blast_top(Cpu& cpu, u32 k) { return call_float_function(cpu, at::Stage_GetBlastZoneTopOffset, {}, k); }
f64 blast_bottom(Cpu& cpu, u32 k) { return call_float_function(cpu, at::Stage_GetBlastZoneBottomOffset, {}, k); }

// Only the 0x10 bit is dropped and the other seven are written back as read, because the byte is
// shared with other flags: 0x91 becomes 0x81.
void clear_blast_check(Cpu& cpu, u32 ip) {
  const u32 at = ip + it::blast_check.offset;
  rt::write8(cpu, at, u8(rt::read8(cpu, at) & ~kBlastCheck));
}

// Sets up the creature and starts its chain of states: state 2 is the fall out of the ball, state
// 0 the sideways run, and it_802CE8D0 then moves on to state 1, which sends the members. The
// variables must be filled before it_802CEC24 enters state 2 at the end.
void it_802CE710(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 form = call_from<kBody, at::TUL_Randi, 0>(cpu, {kFormCount});
  call_from<kBody, at::it_80273318>(cpu, {gobj, word(cpu, attrs + attr::forms + 4 * form)});
  // The draw is 0 or 1, giving left (-1) or right (1) at even odds. itSorrix_UnkMotion0_Phys
  // multiplies the run acceleration by it, so it must not be 0 or the creature would gain no
  // sideways speed.
  store_f32(cpu, ip + var::run_dir, call_from<kBody, at::TUL_Randi, 1>(cpu, {2}) != 0 ? 1.0 : -1.0);
  // Zero makes the first step of the emitter take the timer to -1, so the first member appears at
  // once and only the later ones wait.
  set_word(cpu, ip + var::spawn_timer, 0);
  set_word(cpu, ip + var::members_left, word(cpu, attrs + attr::member_count));
  // itSorrix_UnkMotion0_Anim does its own test against the blast zone, and the creature has to
  // live on past that border to send its members.
  clear_blast_check(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::it_802CEC24>(cpu, {gobj});
}

// Each bound fetched, then the position read afresh.
bool beyond_right(Cpu& cpu, rt::Regs& r, u32 ip) {
  // The comparison is strict, so a creature exactly on the bound is still inside: with a bound of
  // 200, x = 200 is not beyond and x = 200.5 is. The same holds for the other three tests.
  const f64 bound = blast_right(cpu, rt::kSoleSite);
  return fcmp_less(r, bound, f32_at(cpu, ip + it::pos));
}
bool beyond_left(Cpu& cpu, rt::Regs& r, u32 ip) {
  const f64 bound = blast_left(cpu, rt::kSoleSite);
  return fcmp_greater(r, bound, f32_at(cpu, ip + it::pos));
}
bool beyond_top(Cpu& cpu, rt::Regs& r, u32 ip) {
  const f64 bound = blast_top(cpu, rt::kSoleSite);
  return fcmp_less(r, bound, f32_at(cpu, ip + it::pos + 4));
}
bool beyond_bottom(Cpu& cpu, rt::Regs& r, u32 ip) {
  const f64 bound = blast_bottom(cpu, rt::kSoleSite);
  return fcmp_greater(r, bound, f32_at(cpu, ip + it::pos + 4));
}

// Beyond any blast-zone offset (right, left, top, bottom, the first passed
// ends the test): the emitter takes over.
void itSorrix_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  rt::Regs& r = cpu.regs;
  const bool out =
      beyond_right(cpu, r, ip) || beyond_left(cpu, r, ip) || beyond_top(cpu, r, ip) || beyond_bottom(cpu, r, ip);
  // it_802CE8D0 changes the state, so this test does not start the emitter a second time while the
  // members are being sent.
  if (out) call_from<kBody, at::it_802CE8D0>(cpu, {gobj});
  // Written last because the calls above leave their own values in r3. Zero means the creature
  // carries on, even when the emitter has just taken over; itSorrix_UnkMotion1_Anim returns 1 when
  // it is finished.
  r.gpr[3] = 0;
}

void itSorrix_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, attrs + attr::run_gravity), f32_at(cpu, attrs + attr::run_fall_limit)});
  store_f32(
      cpu, ip + it::vel,
      ppc::fmadds(f32_at(cpu, attrs + attr::run_accel), f32_at(cpu, ip + var::run_dir), f32_at(cpu, ip + it::vel)));
}

// The emitter: the model hidden behind joint flag 0x10, the item stopped, an
// entry point on a random blast-zone edge, and the members' velocity aimed
// from there at the camera's point of interest.
void it_802CE8D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameEmitter);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // sp is read after frame_enter, so the k offsets point into this function's own frame. gobj must
  // likewise be taken from r3 before the first call overwrites it.
  const u32 attrs = item::kind_attrs(cpu, ip), sp = cpu.regs.gpr[1];
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kJointHidden});
  const f64 zero = f32_at(cpu, kZero);
  store_f32(cpu, ip + it::vel, zero);
  store_f32(cpu, ip + it::vel + 4, zero);
  store_f32(cpu, ip + it::vel + 8, zero);
  const u32 entry = ip + var::entry_point;
  // The draw is 0 to 3. On the chosen edge one coordinate is the edge's own offset and the other
  // is random along its length; the edge number is kept for it_802CED54, which spreads the members
  // along the same edge.
  switch (call_from<kBody, at::TUL_Randi, 0>(cpu, {kEdgeCount})) {
    case 0: {
      set_word(cpu, ip + var::entry_edge, 0);
      store_f32(cpu, entry, blast_right(cpu, 0));
      const f64 bottom = blast_bottom(cpu, 0);
      // With bottom -100 and top 150 the height is 250, the draw is 0 to 249 and y comes out from
      // -100 to 149. Truncation drops a fraction of the height, so the far end itself is not
      // reached.
      const i32 n = truncate_through(cpu, sp + kSlotB, ppc::fsubs(blast_top(cpu, 0), bottom));
      const i32 k = i32(call_from<kBody, at::TUL_Randi, 1>(cpu, {u32(n)}));
      const f64 step = signed_to_single_through(cpu, sp + kSlotA, k, kIntToFloatBias);
      // The bottom offset is fetched again instead of using the value above, and its call number
      // moves on to 1.
      store_f32(cpu, entry + 4, ppc::fadds(step, blast_bottom(cpu, 1)));
      break;
    }
    case 1: {
      set_word(cpu, ip + var::entry_edge, 1);
      store_f32(cpu, entry, blast_left(cpu, 0));
      const f64 bottom = blast_bottom(cpu, 2);
      const i32 n = truncate_through(cpu, sp + kSlotA, ppc::fsubs(blast_top(cpu, 1), bottom));
      const i32 k = i32(call_from<kBody, at::TUL_Randi, 2>(cpu, {u32(n)}));
      const f64 step = signed_to_single_through(cpu, sp + kSlotB, k, kIntToFloatBias);
      store_f32(cpu, entry + 4, ppc::fadds(step, blast_bottom(cpu, 3)));
      break;
    }
    // The top edge swaps the roles: y is the edge's offset and x is random. With left -200 and
    // right 200, x runs from -200 to 199.
    case 2: {
      set_word(cpu, ip + var::entry_edge, 2);
      const f64 left = blast_left(cpu, 1);
      const i32 n = truncate_through(cpu, sp + kSlotA, ppc::fsubs(blast_right(cpu, 1), left));
      const i32 k = i32(call_from<kBody, at::TUL_Randi, 3>(cpu, {u32(n)}));
      const f64 step = signed_to_single_through(cpu, sp + kSlotB, k, kIntToFloatBias);
      store_f32(cpu, entry, ppc::fadds(step, blast_left(cpu, 2)));
      store_f32(cpu, entry + 4, blast_top(cpu, 2));
      break;
    }
    // Takes the draw of 3, the only value left below kEdgeCount, and so makes sure that both
    // coordinates of the entry point are always written.
    default: {
      set_word(cpu, ip + var::entry_edge, 3);
      const f64 left = blast_left(cpu, 3);
      const i32 n = truncate_through(cpu, sp + kSlotA, ppc::fsubs(blast_right(cpu, 2), left));
      const i32 k = i32(call_from<kBody, at::TUL_Randi, 4>(cpu, {u32(n)}));
      const f64 step = signed_to_single_through(cpu, sp + kSlotB, k, kIntToFloatBias);
      store_f32(cpu, entry, ppc::fadds(step, blast_left(cpu, 4)));
      store_f32(cpu, entry + 4, blast_bottom(cpu, 4));
      break;
    }
  }
  store_f32(cpu, entry + 8, f32_at(cpu, kZero));
  call_from<kBody, at::Camera_GetTransformInterest>(cpu, {sp + kInterest});
  // Interest minus entry point, so the difference points from the edge into the stage. Swapping
  // the first two arguments would send the members outward.
  call_from<kBody, at::lbVector_Diff>(cpu, {sp + kInterest, entry, sp + kDiff});
  const u32 velocity = ip + var::member_velocity;
  // The velocity starts as (speed, 0, 0) and is then turned to the angle of the difference, so its
  // length is member_speed whatever the distance. An entry at (200, 0) with the interest at (0, 0)
  // gives a difference of (-200, 0), an angle of pi and a velocity of (-speed, 0).
  store_f32(cpu, velocity, f32_at(cpu, attrs + attr::member_speed));
  store_f32(cpu, velocity + 4, f32_at(cpu, kZero));
  store_f32(cpu, velocity + 8, f32_at(cpu, kZero));
  const f64 angle = call_float_function(cpu, at::atan2f, {f32_at(cpu, sp + kDiff + 4), f32_at(cpu, sp + kDiff)});
  // Done once for the whole swarm: it_802CED54 copies this velocity into each member, so they
  // start out in parallel and do not follow a camera that moves later.
  call_with_floats(cpu, at::lbVector_Rotate, {velocity, 4}, {angle});
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  // One of two sounds at even odds, both with the same volume and pan.
  if (call_from<kBody, at::TUL_Randi, 5>(cpu, {2}) != 0)
    call_from<kBody, at::Item_8026AE84, 0>(cpu, {ip, kSoundA, kVolume, kPan});
  else
    call_from<kBody, at::Item_8026AE84, 1>(cpu, {ip, kSoundB, kVolume, kPan});
  creature::pause_effects_while_frozen(cpu, ip);
}

// One member whenever the timer falls below zero; the creature is done
// after the last.
void itSorrix_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameAnim1);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A timer of 5 needs six steps to fall to -1, so the gap between members is the stored value
  // plus one. The cast to i32 in the test matters, since the word is read unsigned and -1 would
  // otherwise count as a huge positive number.
  set_word(cpu, ip + var::spawn_timer, word(cpu, ip + var::spawn_timer) - 1);
  if (i32(word(cpu, ip + var::spawn_timer)) >= 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::it_802CED54>(cpu, {gobj});
  // The member is sent before the count drops, so a count of 3 gives exactly three members, and
  // the step that sends the third also returns 1 to end the creature.
  set_word(cpu, ip + var::members_left, word(cpu, ip + var::members_left) - 1);
  if (word(cpu, ip + var::members_left) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 attrs = item::kind_attrs(cpu, ip);
  // With spawn_random 10 and spawn_base 5 the timer becomes 5 to 14, which is a wait of 6 to 15
  // steps.
  const u32 draw = call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::spawn_random)});
  set_word(cpu, ip + var::spawn_timer, draw + word(cpu, attrs + attr::spawn_base));
  cpu.regs.gpr[3] = 0;
}

// At the end of the fall: stopped, the hop upward, then the run.
void itSorrix_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameFallEnd);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Zero means that the fall is still going on, and nothing else is done in this step.
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  // The hop goes in after it_80273454 has stopped the item, as a stop after it would take the
  // upward speed away again.
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hop_speed));
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
}

// A member at a random point along the entry edge, spread over the camera's
// height (the top and bottom edges too), with the creature's owner.
void it_802CED54(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSpawn);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const f64 bottom = call_float_function(cpu, at::Stage_GetCamBoundsBottomOffset, {});
  const f64 top = call_float_function(cpu, at::Stage_GetCamBoundsTopOffset, {});
  // The width of the strip in which members appear. It comes from the camera's bounds as they are
  // now, not from the blast zone, so it follows the zoom from one member to the next.
  const f64 w = ppc::fdivs(ppc::fsubs(top, bottom), f32_at(cpu, kSpanDivisor));
  const u32 desc = sp + kDesc, entry = ip + var::entry_point;
  // it_802CE8D0 stores only 0 to 3 here, so one of the two branches runs and the x and y of the
  // descriptor are both set.
  const i32 edge = i32(word(cpu, ip + var::entry_edge));
  if (edge == 0 || edge == 1) {
    store_f32(cpu, desc + item_spawn_desc::pos, f32_at(cpu, entry));
    const i32 n = truncate_through(cpu, sp + kSpawnSlotB, w);
    const i32 k = i32(call_from<kBody, at::TUL_Randi, 0>(cpu, {u32(n)}));
    const f64 step = signed_to_single_through(cpu, sp + kSpawnSlotA, k, kIntToFloatBias);
    // fnmsubs gives step - w * centring. With w 20 and a centring factor of 0.5, a draw of 0 to 19
    // becomes an offset of -10 to 9 around the entry point. Nothing clamps the sum, so near a
    // corner a member may start past the end of the edge.
    store_f32(cpu, desc + item_spawn_desc::pos + 4,
              ppc::fadds(f32_at(cpu, entry + 4), ppc::fnmsubs(w, f32_at(cpu, kCentring), step)));
  } else if (edge == 2 || edge == 3) {
    const i32 n = truncate_through(cpu, sp + kSpawnSlotA, w);
    const i32 k = i32(call_from<kBody, at::TUL_Randi, 1>(cpu, {u32(n)}));
    const f64 step = signed_to_single_through(cpu, sp + kSpawnSlotB, k, kIntToFloatBias);
    store_f32(cpu, desc + item_spawn_desc::pos,
              ppc::fadds(f32_at(cpu, entry), ppc::fnmsubs(w, f32_at(cpu, kCentring), step)));
    store_f32(cpu, desc + item_spawn_desc::pos + 4, f32_at(cpu, entry + 4));
  }
  store_f32(cpu, desc + item_spawn_desc::pos + 8, f32_at(cpu, entry + 8));
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + item_spawn_desc::x14});
  store_f32(cpu, desc + item_spawn_desc::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + item_spawn_desc::spawn_arg, 0);
  // Twelve bytes are the three floats of the shared velocity, already aimed by it_802CE8D0.
  copy_words(cpu, desc + item_spawn_desc::vel, ip + var::member_velocity, 12);
  set_word(cpu, desc + item_spawn_desc::hit_group, 0);
  set_word(cpu, desc + item_spawn_desc::kind, kMemberKind);
  // The creature's owner is passed on, while x04 names the creature itself.
  set_word(cpu, desc + item_spawn_desc::owner, word(cpu, ip + it::owner));
  set_word(cpu, desc + item_spawn_desc::x04, gobj);
  const u32 flags = desc + item_spawn_desc::x44;
  // Clears the top bit and leaves the other seven as they are.
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & 0x7F));
  call_from<kBody, at::Item_80268B18>(cpu, {desc});
}

// ---- The members ----

// The spin rate of one axis: a whole number below trunc(pos + neg), minus neg.
f64 spin_rate(Cpu& cpu, u32 attrs, u32 axis, u32 k) {
  // With a positive limit of 5 and a negative one of 3, the range is 8, the draw is 0 to 7 and the
  // rate is -3 to 4 degrees a step. The positive limit itself is not reached.
  const u32 pair = attrs + member_attr::spin_ranges + 8 * axis;
  const f64 range = ppc::fadds(f32_at(cpu, pair), f32_at(cpu, pair + 4));
  const i32 n = float_to_int<at::it_2725_Logic38_Spawned>(cpu, k, range);
  // k + 1 because call 0 of TUL_Randi in the spawn function is the draw of the form; the
  // conversion back to a float below is shifted likewise, its 0 being the life timer.
  const u32 draw = call_at_site(cpu, at::TUL_Randi, k + 1, {u32(n)});
  const f64 whole = ppc::frsp(int_to_float<at::it_2725_Logic38_Spawned>(cpu, k + 1, draw, true));
  return ppc::fsubs(whole, f32_at(cpu, pair + 4));
}

// Prepares a member that it_802CED54 has sent: a random form, its life, its damped axis and its
// spin. This must be complete before it_802CF0D4 enters state 0, as it_802CF154 reads the spin and
// the axis on each step.
void it_2725_Logic38_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameMemberSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  rt::Regs& r = cpu.regs;
  const u32 form = call_from<kBody, at::TUL_Randi, 0>(cpu, {kFormCount});
  call_from<kBody, at::it_80273318>(cpu, {gobj, word(cpu, attrs + member_attr::forms + 4 * form)});
  clear_blast_check(cpu, ip);
  const u32 life = word(cpu, attrs + member_attr::life_frames);
  // The attribute is a signed whole number but the timer is a single, hence the conversion.
  store_f32(cpu, ip + it::life_timer, ppc::frsp(int_to_float<at::it_2725_Logic38_Spawned>(cpu, 0, life, true)));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  const u32 vx = ip + it::vel, vy = ip + it::vel + 4;
  // Sizes are compared without sign, and a tie counts as mainly vertical. A velocity of (-3, 1)
  // with minor_scale 0.5 becomes (-3, 0.5) and damp_axis 0, so y is the component damped from then
  // on.
  if (fcmp_greater(r, ppc::fabs(f32_at(cpu, vx)), ppc::fabs(f32_at(cpu, vy)))) {
    store_f32(cpu, vy, ppc::fmuls(f32_at(cpu, vy), f32_at(cpu, attrs + member_attr::minor_scale)));
    set_word(cpu, ip + member_var::damp_axis, 0);
  } else {
    store_f32(cpu, vx, ppc::fmuls(f32_at(cpu, vx), f32_at(cpu, attrs + member_attr::minor_scale)));
    set_word(cpu, ip + member_var::damp_axis, 1);
  }
  for (u32 axis = 0; axis < 3; ++axis) store_f32(cpu, ip + member_var::spin_angle + 4 * axis, 0.0);
  store_f32(cpu, ip + member_var::spin_rate, spin_rate(cpu, attrs, 0, 0));
  store_f32(cpu, ip + member_var::spin_rate + 4, spin_rate(cpu, attrs, 1, 1));
  store_f32(cpu, ip + member_var::spin_rate + 8, spin_rate(cpu, attrs, 2, 2));
  call_from<kBody, at::it_802CF0D4>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The spin advanced and handed to the root joint in radians, then the
// smaller velocity component damped.
void it_802CF154(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameMemberPhys);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj);
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (u32 axis = 0; axis < 3; ++axis) {
    const u32 angle = ip + member_var::spin_angle + 4 * axis;
    // The angle adds up in degrees and is not wrapped at 360; the conversion to radians is made
    // only on the way to the joint, so the stored value stays in the unit of the rate.
    store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, ip + member_var::spin_rate + 4 * axis)));
  }
  set_joint_euler_from_code<at::it_802CF154, 0, 0>(
      cpu, root, 0, ppc::fmuls(degrees_to_radians(), f32_at(cpu, ip + member_var::spin_angle)));
  set_joint_euler_from_code<at::it_802CF154, 2, 1>(
      cpu, root, 1, ppc::fmuls(degrees_to_radians(), f32_at(cpu, ip + member_var::spin_angle + 4)));
  set_joint_euler_from_code<at::it_802CF154, 4, 2>(
      cpu, root, 2, ppc::fmuls(degrees_to_radians(), f32_at(cpu, ip + member_var::spin_angle + 8)));
  const f64 damping = f32_at(cpu, attrs + member_attr::minor_damping);
  // The choice made at spawn is used, without comparing the components again. With damping 0.9 a
  // minor speed of 1 goes to 0.9, then 0.81, so the path bends towards the main axis.
  const u32 damped = word(cpu, ip + member_var::damp_axis) != 0 ? ip + it::vel : ip + it::vel + 4;
  store_f32(cpu, damped, ppc::fmuls(f32_at(cpu, damped), damping));
}

namespace rk = rt::return_kind;

// Ties each guest address to the function that runs for it. The last column says whether a result
// is left in r3, as the Anim and Coll entries do; a function that changes in this respect needs
// its entry changed too. Several entries use shared creature steps instead of code from this unit.
constexpr Port kPorts[] = {
    {at::it_802CE710, it_802CE710, rk::none},
    {at::it_802CE7CC, creature::returns_at_once, rk::none},
    {at::it_802CE7D0, creature::forget_departing, rk::none},
    {at::itSorrix_UnkMotion0_Anim, itSorrix_UnkMotion0_Anim, rk::r3},
    {at::itSorrix_UnkMotion0_Phys, itSorrix_UnkMotion0_Phys, rk::none},
    {at::itSorrix_UnkMotion0_Coll, creature::returns_zero, rk::r3},
    {at::it_802CE8D0, it_802CE8D0, rk::none},
    {at::itSorrix_UnkMotion1_Anim, itSorrix_UnkMotion1_Anim, rk::r3},
    {at::itSorrix_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itSorrix_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802CEC24, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {at::itSorrix_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itSorrix_UnkMotion2_Phys, itSorrix_UnkMotion2_Phys, rk::none},
    {at::itSorrix_UnkMotion2_Coll, creature::release_landing_step<at::it_802CE7CC>, rk::r3},
    {at::it_802CED54, it_802CED54, rk::none},
    {at::it_2725_Logic38_Spawned, it_2725_Logic38_Spawned, rk::none},
    {at::itSorrix_Logic38_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802CF0D4, creature::enter_state_pausing_effects<0>, rk::none},
    {at::it_802CF120, creature::count_down_then_test, rk::r3},
    {at::it_802CF154, it_802CF154, rk::none},
    {at::it_802CF3D8, creature::returns_zero, rk::r3},
};
// An entry put in out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsorrix
