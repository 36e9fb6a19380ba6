// Brisko's yo-yo: the body on a string of tether segments that hangs from
// the owner's hand; its creation, the string's steps while thrown, placed and
// reeled in, the joint matrices of the body and the string, and its events.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_item_spawn_desc.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/tether_chain_steps.h"
#include "game/shared/tether_segment_ops.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskoyoyo {
namespace {

namespace at {
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 ftLib_GetScale = 0x80086A0C;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftBk_AttackHi4_YoyoItemSetFlag = 0x80115AC4;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_802BE598 = 0x802BE598;
constexpr u32 it_802BE5B8 = 0x802BE5B8;
constexpr u32 it_802BE5D8 = 0x802BE5D8;
constexpr u32 it_802BE65C = 0x802BE65C;
constexpr u32 it_802BE958 = 0x802BE958;
constexpr u32 it_802BE9D8 = 0x802BE9D8;
constexpr u32 itBriskoyoyo_UnkMotion0_Phys = 0x802BEB38;
constexpr u32 itBriskoyoyo_UnkMotion1_Phys = 0x802BEB5C;
constexpr u32 itBriskoyoyo_UnkMotion2_Phys = 0x802BEC58;
constexpr u32 itBriskoyoyo_UnkMotion3_Phys = 0x802BED54;
constexpr u32 itBriskoyoyo_UnkMotion3_Anim = 0x802BEE88;
constexpr u32 it_802BF030 = 0x802BF030;
constexpr u32 it_802BF180 = 0x802BF180;
constexpr u32 it_802BF28C = 0x802BF28C;
constexpr u32 it_802BF4A0 = 0x802BF4A0;
constexpr u32 it_802BF800 = 0x802BF800;
constexpr u32 it_802BF900 = 0x802BF900;
constexpr u32 it_802BFAFC = 0x802BFAFC;
constexpr u32 itBriskoYoyo_Logic59_PickedUp = 0x802BFE34;
constexpr u32 it_802BFE5C = 0x802BFE5C;
constexpr u32 it_802BFEC4 = 0x802BFEC4;
constexpr u32 it_802C0010 = 0x802C0010;
constexpr u32 it_2725_Logic59_EvtUnk = 0x802C016C;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 __assert = 0x80388220;
constexpr u32 it_803B8698 = 0x803B8698;
constexpr u32 it_803B86A4 = 0x803B86A4;
}  // namespace at

namespace it = item;
namespace seg = tether_segment;
namespace ops = tether_segment_ops;
namespace chain = tether_chain;

// The yo-yo's variables in the Item record. The chain runs from the segment
// at the hand (hand_segment) through each segment's to_tip word to the body.
namespace var {
constexpr u32 creator_state = 0xDD4;  // s32, the owner's action state at creation
constexpr u32 reel_step = 0xDD8;      // f32, the length taken in per frame
constexpr u32 body_segment = 0xDDC;   // ItemTetherSegment, the last of the chain
constexpr u32 hand_segment = 0xDE0;   // ItemTetherSegment, the first of the chain
constexpr u32 creator = 0xDE4;        // fighter GObj
constexpr u32 body_joint = 0xDEC;     // TUL_JObj of the body model
}  // namespace var

// The yo-yo's attribute block (kind data +4).
namespace attr {
constexpr u32 segment_count = 0x00;    // s32, the body included
constexpr u32 payout_limit_up = 0x04;  // s32, for a yo-yo made in action state 342
constexpr u32 payout_limit = 0x08;     // s32
constexpr u32 spacing = 0x0C;          // f32, before the owner's scale
constexpr u32 min_spacing = 0x10;      // f32, before the owner's scale
constexpr u32 accel = 0x28;            // f32
constexpr u32 top_speed = 0x2C;        // f32
constexpr u32 gravity = 0x34;          // f32
constexpr u32 top_fall = 0x38;         // f32
constexpr u32 string_gravity = 0x3C;   // f32
constexpr u32 string_desc = 0x50;      // TUL_JObjDesc of a piece of string
constexpr u32 body_desc = 0x54;        // TUL_JObjDesc of the body
constexpr u32 body_anims = 0x58;       // the body's animation set
}  // namespace attr

// The owner's record: where the item and the move share the body's position,
// and the spin the body's inner joint turns by in the reel-in.
constexpr u32 kYoyoPos = 0x2230;   // Vec3
constexpr u32 kSpinStep = 0x223C;  // f32

constexpr u32 kKind = 102;
constexpr u32 kHandPart = 42;
constexpr u32 kHandPartJoint = 0x2A0;  // parts-table entry 42
constexpr u32 kDownAttackStart = 345, kUpAttackStart = 342, kYoyoStates = 6;
constexpr u32 kPlaced = 1, kThrown = 2, kReeling = 3, kStateOptions = 2;

// Small-data constants.
constexpr u32 kSpawnZero = 0x804DD150;  // the spawn's velocity and first frame
constexpr u32 kSpawnRate = 0x804DD154;
constexpr u32 kDownFacing = 0x804DD15C;
constexpr u32 kBodyCollSize = 0x804DD158;    // before the owner's scale
constexpr u32 kStringCollSize = 0x804DD154;  // the single the spawn's rate is read from too

constexpr chain::JointTexts kJointTexts{0x804D5520, 0x804D5528};
constexpr u32 kQuaternionExpression = 0x803F7598;
constexpr u32 kRotXLine = 640;

const f64 kTenth = f64(0.1f);
const f64 kLanding = f64(0.001f);
const f64 kTautDrag = f64(0.9f);

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 joint_of(Cpu& cpu, u32 segment) { return gobj_object(cpu, word(cpu, segment + seg::gobj)); }
// |x| as the guest forms it: negated when below zero.
f64 abs_below_zero(Cpu& cpu, f64 x) { return fcmp_less(cpu.regs, x, 0.0) ? ppc::fneg(x) : x; }

template <u32 Caller, u32 K>
f64 owner_scale(Cpu& cpu, u32 ip) {
  call_from<Caller, at::ftLib_GetScale, K>(cpu, {word(cpu, ip + it::owner)});
  return cpu.regs.fpr[1].ps0;
}

// The owner is told while it is recorded, then forgotten, and the GObj of
// every segment freed from the body toward the hand.
void release_yoyo(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 ip = item_of(cpu, gobj);
  if (word(cpu, ip + it::owner) != 0)
    call_from<kBody, at::ftBk_AttackHi4_YoyoItemSetFlag>(cpu, {word(cpu, ip + it::owner)});
  set_word(cpu, ip + it::owner, 0);
  chain::free_segment_gobjs(cpu, word(cpu, ip + var::body_segment));
}

// ---- Animation restart and the chain ----

void it_802BE5D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const f64 anim_frame = cpu.regs.fpr[1].ps0;
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = it::kind_attrs(cpu, ip);
  const u32 joint = word(cpu, ip + var::body_joint);
  call_from<kBody, at::TUL_JObjRemoveAnimAll>(cpu, {joint});
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {joint, 0, word(cpu, attrs + attr::body_anims), 0});
  call_with_floats(cpu, at::lb_8000BA0C, {joint}, {1.0});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {anim_frame});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
}

void it_802BE65C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 ip = cpu.regs.gpr[3];
  const f64 body_size = sda2_f32(cpu, kBodyCollSize);
  constexpr chain::ChainLayout kLayout{at::it_803B8698, attr::string_desc, attr::body_desc,  0, 1,
                                       var::body_joint, var::body_segment, var::hand_segment};
  // The body's collision box grows with the owner; the string's does not.
  chain::build_chain(cpu, ip, cpu.regs.gpr[4], kLayout, [&](u32 s, bool body) {
    const f64 size =
        body ? ppc::fmuls(body_size, owner_scale<kBody, rt::kSoleSite>(cpu, ip)) : sda2_f32(cpu, kStringCollSize);
    ops::init_coll(cpu, s, size);
  });
}

// ---- Removal, spawn and the state callbacks ----

void it_802BE958(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (item_of(cpu, gobj) == 0) return;
  release_yoyo(cpu, gobj);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void it_802BE9D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 desc = cpu.regs.gpr[1] + 0x34;
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], action = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  fill_held_item_spawn_desc(cpu, desc, kKind, start, facing, sda2_f32(cpu, kSpawnZero), owner);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::creator, owner);
  set_word(cpu, ip + var::creator_state, action);
  if (word(cpu, ip + var::creator_state) == kDownAttackStart)
    store_f32(cpu, ip + it::facing, ppc::fmuls(f32_at(cpu, ip + it::facing), sda2_f32(cpu, kDownFacing)));
  const u32 hand = word(cpu, word(cpu, gobj_user_data(cpu, owner) + fighter::parts) + kHandPartJoint);
  call_from<kBody, at::it_802BE65C>(cpu, {ip, hand});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, kHandPart});
  const u32 body = word(cpu, ip + var::body_joint);
  const u32 attrs = it::kind_attrs(cpu, ip);
  call_from<kBody, at::TUL_JObjRemoveAnimAll>(cpu, {body});
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {body, 0, word(cpu, attrs + attr::body_anims), 0});
  call_with_floats(cpu, at::lb_8000BA0C, {body}, {sda2_f32(cpu, kSpawnRate)});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {body}, {sda2_f32(cpu, kSpawnZero)});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {body});
  cpu.regs.gpr[3] = gobj;
}

void itBriskoyoyo_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802BF900>(cpu, {item_of(cpu, cpu.regs.gpr[3])});
}

// The string step of states 1 and 2 from the anchor point of the body's
// segment, then the joints posed.
template <u32 StringStep>
void placed_or_thrown_phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = it::kind_attrs(cpu, ip);
  const u32 body = word(cpu, ip + var::body_segment);
  const u32 point = sp + 0x44;
  chain::anchor_point(cpu, body, sp + 0x10, point);
  call_from<kBody, StringStep>(cpu, {body, point, attrs, ip});
  call_from<kBody, at::it_802BFAFC>(cpu, {ip, point});
}

void itBriskoyoyo_UnkMotion1_Phys(Cpu& cpu) { placed_or_thrown_phys<at::it_802BF28C>(cpu); }
void itBriskoyoyo_UnkMotion2_Phys(Cpu& cpu) { placed_or_thrown_phys<at::it_802BF4A0>(cpu); }

void itBriskoyoyo_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 attrs = it::kind_attrs(cpu, ip);
  const u32 hand = word(cpu, ip + var::hand_segment);
  const u32 point = sp + 0x5C, zero = sp + 0x50;
  chain::anchor_point(cpu, hand, sp + 0x1C, point);
  call_with_floats(cpu, at::it_802BF800, {hand, point, attrs, ip}, {f32_at(cpu, ip + var::reel_step)});
  if (cpu.regs.gpr[3] != 0) {
    for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, zero + off, 0.0);
    call_from<kBody, at::it_802C0010>(cpu, {gobj, zero});
    const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::creator));
    copy_words(cpu, word(cpu, ip + var::body_segment) + seg::position, fp + kYoyoPos, 12);
  }
  call_from<kBody, at::it_802BFAFC>(cpu, {ip, point});
}

void itBriskoyoyo_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::creator));
  const u32 body = word(cpu, ip + var::body_joint);
  const u32 spinner = body == 0 ? 0 : word(cpu, body + tul_jobj::child);
  if (spinner != 0) {
    const f64 x = ppc::fadds(f32_at(cpu, spinner + tul_jobj::rotate), f32_at(cpu, fp + kSpinStep));
    if (word(cpu, spinner + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
      call_from<kBody, at::__assert>(cpu, {kJointTexts.file, kRotXLine, kQuaternionExpression});
    store_f32(cpu, spinner + tul_jobj::rotate, x);
    jobj_mark_mtx_dirty_if_clean<kBody>(cpu, spinner);
  }
  const u32 owner = word(cpu, ip + it::owner);
  if (owner != 0 && call_from<kBody, at::ftLib_GetMotionId>(cpu, {owner}) - kUpAttackStart < kYoyoStates) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  release_yoyo(cpu, gobj);
  cpu.regs.gpr[3] = 1;
}

// ---- The string steps ----

// One segment against the stage: the collision history moved on, a floor
// keeps the old x, a wall lifts a segment between two others whose
// neighbour toward the hand is out; the contact word masked.
void it_802BF030(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 g = cpu.regs.gpr[3], latch = cpu.regs.gpr[4];
  const f64 lift = cpu.regs.fpr[1].ps0;
  copy_words(cpu, g + seg::coll_prev_position, g + seg::coll_position, 12);
  copy_words(cpu, g + seg::coll_position, g + seg::position, 12);
  if (call_from<kBody, at::mpColl_800471F8>(cpu, {g + seg::coll}) != 0) {
    if (latch != 0 && (rt::read8(cpu, g + seg::flags) & seg::kStageContact) == 0 &&
        (rt::read8(cpu, g + seg::flags) & seg::kContactSoundPlayed) == 0)
      chain::set_segment_flag(cpu, g, seg::kContactSoundPlayed, true);
    chain::set_segment_flag(cpu, g, seg::kStageContact, true);
  } else {
    chain::set_segment_flag(cpu, g, seg::kStageContact, false);
  }
  const u32 contacts = word(cpu, g + seg::coll_env_flags);
  if (contacts & 0x18000) {
    store_f32(cpu, g + seg::coll_position, f32_at(cpu, g + seg::position));
  } else if (contacts & 0xFFF) {
    const u32 toward_hand = word(cpu, g + seg::to_base);
    if (toward_hand != 0 && chain::extended(cpu, toward_hand) && word(cpu, g + seg::to_tip) != 0)
      store_f32(cpu, g + seg::coll_position + 4, ppc::fadds(f32_at(cpu, g + seg::coll_position + 4), lift));
  }
  copy_words(cpu, g + seg::position, g + seg::coll_position, 12);
  cpu.regs.gpr[3] = word(cpu, g + seg::coll_env_flags) & seg::kContactFlagsMask;
}

// Puts G at D from X and pulls every segment after it to within D of the
// one before, each moved by its motion without vertical speed and tested
// against the stage where it stands.
void it_802BF180(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 dir = cpu.regs.gpr[1] + 0x1C;
  const u32 g = cpu.regs.gpr[3], x = cpu.regs.gpr[4];
  const f64 spacing = cpu.regs.fpr[1].ps0;
  const u32 next = word(cpu, g + seg::to_tip);
  ops::direction_length(cpu, g + seg::position, x, dir, 0);
  chain::pull_along(cpu, g + seg::position, x, dir, spacing);
  for (u32 prev = g, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    store_f32(cpu, cur + seg::velocity + 4, 0.0);
    ops::add_velocity(cpu, cur);
    ops::advance_history(cpu, cur);
    ops::collide(cpu, cur);
    const f64 d = ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 1);
    if (fcmp_less(cpu.regs, spacing, d))
      chain::pull_along(cpu, cur + seg::position, prev + seg::position, dir, spacing);
  }
}

// State 1: the body at the owner's yo-yo position, stopped; the string laid
// from it toward the hand, paid out as the body moves off and taken in as
// the anchor comes near.
void it_802BF28C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 body = cpu.regs.gpr[3], point = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5], ip = cpu.regs.gpr[6];
  const f64 scale = owner_scale<kBody, 0>(cpu, ip);
  const f64 shortest = ppc::fmuls(f32_at(cpu, attrs + attr::min_spacing), scale);
  const f64 scale_again = owner_scale<kBody, 1>(cpu, ip);
  const f64 spacing = ppc::fmuls(f32_at(cpu, attrs + attr::spacing), scale_again);
  const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::creator));
  copy_words(cpu, body + seg::position, fp + kYoyoPos, 12);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, body + seg::velocity + off, 0.0);
  cpu.regs.gpr[3] = chain::lay_toward_hand(cpu, body, point, spacing, shortest, {sp + 0x38, sp + 0x2C}) ? 2 : 0;
}

// State 2: the body flies under its own acceleration and gravity, the string
// pays out behind it, falls and settles on the stage; when the whole chain
// was walked it is pulled taut from the anchor and the body slowed.
void it_802BF4A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 body = cpu.regs.gpr[3], point = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5], ip = cpu.regs.gpr[6];
  const u32 toward_hand = sp + 0x28, toward_body = sp + 0x18;
  owner_scale<kBody, 0>(cpu, ip);
  const f64 scale = owner_scale<kBody, 1>(cpu, ip);
  const f64 spacing = ppc::fmuls(f32_at(cpu, attrs + attr::spacing), scale);
  const u32 next = word(cpu, body + seg::to_base);

  const f64 vx = f32_at(cpu, body + seg::velocity);
  if (fcmp_less(cpu.regs, abs_below_zero(cpu, vx), f32_at(cpu, attrs + attr::top_speed)))
    store_f32(cpu, body + seg::velocity,
              ppc::fmadds(f32_at(cpu, attrs + attr::accel), f32_at(cpu, ip + it::facing), vx));
  else
    store_f32(cpu, body + seg::velocity,
              ppc::fmuls(f32_at(cpu, attrs + attr::top_speed), f32_at(cpu, ip + it::facing)));
  const f64 vy = f32_at(cpu, body + seg::velocity + 4);
  if (fcmp_less(cpu.regs, abs_below_zero(cpu, vy), f32_at(cpu, attrs + attr::top_fall)))
    store_f32(cpu, body + seg::velocity + 4, ppc::fsubs(vy, f32_at(cpu, attrs + attr::gravity)));
  else
    store_f32(cpu, body + seg::velocity + 4, ppc::fneg(f32_at(cpu, attrs + attr::top_fall)));
  ops::add_velocity(cpu, body, 0);
  call_with_floats(cpu, at::it_802BF030, {body, 0}, {spacing}, 0);
  const u32 contact = cpu.regs.gpr[3];
  if (contact & 0x18000) {
    store_f32(cpu, body + seg::coll_position + 4, ppc::fadds(f32_at(cpu, body + seg::coll_position + 4), kLanding));
    store_f32(cpu, body + seg::position + 4, f32_at(cpu, body + seg::coll_position + 4));
    if (fcmp_less(cpu.regs, f32_at(cpu, body + seg::velocity + 4), 0.0)) store_f32(cpu, body + seg::velocity + 4, 0.0);
  }

  u32 prev = body;
  u32 k = 0;
  for (u32 cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_base)) {
    const bool out = chain::extended(cpu, cur);
    ++k;
    if (out) {
      store_f32(cpu, cur + seg::velocity + 4,
                ppc::fsubs(f32_at(cpu, cur + seg::velocity + 4), f32_at(cpu, attrs + attr::string_gravity)));
      ops::add_velocity(cpu, cur, 1);
      call_with_floats(cpu, at::it_802BF030, {prev, 0}, {spacing}, 1);
      const f64 d = ops::direction_length(cpu, cur + seg::position, prev + seg::position, toward_hand, 0);
      if (fcmp_less(cpu.regs, spacing, d))
        chain::pull_along(cpu, cur + seg::position, prev + seg::position, toward_hand, spacing);
      ops::advance_history(cpu, cur);
      ops::collide_from_height(cpu, cur, ppc::frsp(ppc::fadd(1.5, f32_at(cpu, point + 4))));
      continue;
    }
    const u32 limit = word(cpu, attrs + (word(cpu, ip + var::creator_state) == kUpAttackStart ? attr::payout_limit_up
                                                                                              : attr::payout_limit));
    if (i32(limit) < i32(k)) {
      copy_words(cpu, cur + seg::position, point, 12);
      continue;
    }
    const f64 d = ops::direction_length(cpu, point, prev + seg::position, toward_hand, 1);
    if (!fcmp_less(cpu.regs, spacing, d)) {
      cpu.regs.gpr[3] = (contact & 0xFFF) != 0 ? 1 : 0;
      return;
    }
    chain::pull_along(cpu, cur + seg::position, prev + seg::position, toward_hand, spacing);
    chain::set_segment_flag(cpu, cur, seg::kExtended, true);
    ops::reset_history(cpu, cur);
  }

  // Taut from the anchor back to the body.
  u32 q = prev;
  u32 b = word(cpu, q + seg::to_tip);
  ops::direction_length(cpu, q + seg::position, point, toward_body, 2);
  chain::pull_along(cpu, q + seg::position, point, toward_body, spacing);
  while (b != 0) {
    const f64 d = ops::direction_length(cpu, b + seg::position, q + seg::position, toward_body, 3);
    if (fcmp_less(cpu.regs, spacing, d))
      chain::pull_along(cpu, b + seg::position, q + seg::position, toward_body, spacing);
    const u32 n = word(cpu, b + seg::to_tip);
    if (n == 0) break;
    q = b;
    b = n;
  }
  store_f32(cpu, body + seg::velocity, ppc::fmuls(f32_at(cpu, body + seg::velocity), kTautDrag));
  cpu.regs.gpr[3] = 2;
}

// The reel-in walk: every extended piece of string nearer the target than
// the step is taken in, the first one left pulled in by the step (never
// farther than one spacing); r3 = 1 once only the body is left.
void it_802BF800(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 scratch = cpu.regs.gpr[1] + 0x14;
  const u32 start = cpu.regs.gpr[3], target = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5], ip = cpu.regs.gpr[6];
  const f64 step = cpu.regs.fpr[1].ps0;
  const f64 scale = owner_scale<kBody, rt::kSoleSite>(cpu, ip);
  f64 spacing = ppc::fmuls(f32_at(cpu, attrs + attr::spacing), scale);
  const chain::ReelPoint stop = chain::walk_to_reel_point(cpu, start, target, step, scratch);
  const f64 e = ppc::fsubs(stop.distance, step);
  if (!fcmp_less(cpu.regs, spacing, e)) spacing = e;
  call_with_floats(cpu, at::it_802BF180, {stop.segment, target, attrs}, {spacing});
  cpu.regs.gpr[3] = stop.next == 0 ? 1 : 0;
}

// ---- The joint matrices ----

// State 0: the body hangs at its offset from the hand, in the hand's
// orientation, scaled with the owner.
void it_802BF900(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sp = cpu.regs.gpr[1];
  const u32 m1 = sp + 0x4C, m2 = sp + 0x10, offset = sp + 0x40;
  const u32 ip = cpu.regs.gpr[3];
  const u32 tail = word(cpu, ip + var::body_segment);
  const u32 joint = joint_of(cpu, tail);
  copy_words(cpu, offset, at::it_803B86A4, 12);
  const f64 s = owner_scale<kBody, rt::kSoleSite>(cpu, ip);
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, tail + seg::anchor_joint));
  call_from<kBody, at::PSMTXIdentity, 0>(cpu, {m1});
  store_f32(cpu, m1 + 0x0C, ppc::fmuls(f32_at(cpu, offset), s));
  store_f32(cpu, m1 + 0x1C, ppc::fmuls(f32_at(cpu, offset + 4), s));
  store_f32(cpu, m1 + 0x2C, ppc::fmuls(f32_at(cpu, offset + 8), s));
  call_from<kBody, at::PSMTXConcat, 0>(cpu, {word(cpu, tail + seg::anchor_joint) + tul_jobj::mtx, m1, m1});
  call_from<kBody, at::PSMTXIdentity, 1>(cpu, {m2});
  chain::scale_rotation(cpu, m2, s);
  call_from<kBody, at::PSMTXConcat, 1>(cpu, {m1, m2, m1});
  chain::set_user_matrix(cpu, joint, m1, kJointTexts);
}

// States 1 to 3: from the first extended segment on, each joint centred on
// its segment, turned from the neighbour toward the hand to the one toward
// the body, and scaled to the string's length (the body to its own size,
// facing the item's way).
void it_802BFAFC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 184);
  const u32 sp = cpu.regs.gpr[1];
  const u32 mtx = sp + 0x1C, dir = sp + 0x50, centre = sp + 0x5C, ahead = sp + 0x68, behind = sp + 0x74;
  const u32 ip = cpu.regs.gpr[3], point = cpu.regs.gpr[4];
  u32 cur = word(cpu, ip + var::hand_segment);
  while (!chain::extended(cpu, cur)) cur = word(cpu, cur + seg::to_tip);
  for (; cur != 0; cur = word(cpu, cur + seg::to_tip)) {
    const u32 joint = chain::aim_segment_joint(cpu, cur, point, {dir, centre, ahead, behind}, kJointTexts);
    if (joint == word(cpu, ip + var::body_joint)) {
      store_f32(cpu, dir, fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? 1.0 : -1.0);
      store_f32(cpu, dir + 8, 0.0);
      store_f32(cpu, dir + 4, 0.0);
    }
    if (joint == word(cpu, ip + var::body_joint))
      copy_words(cpu, gobj_user_data(cpu, word(cpu, ip + var::creator)) + kYoyoPos, cur + seg::position, 12);
    ops::orient_joints(cpu, joint, centre, dir);
    const u32 attrs = it::kind_attrs(cpu, ip);
    const f64 length = joint == word(cpu, ip + var::body_joint) ? 1.0 : f32_at(cpu, attrs + attr::spacing);
    const f64 k = ppc::fmuls(length, owner_scale<kBody, rt::kSoleSite>(cpu, ip));
    chain::scale_joint_matrix(cpu, joint, mtx, k);
  }
}

// ---- The throw, the reel-in and the return to the hand ----

void it_802BFE5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 tail = word(cpu, ip + var::body_segment);
  copy_words(cpu, tail + seg::velocity, cpu.regs.gpr[4], 12);
  const f64 x = f32_at(cpu, tail + seg::velocity);
  store_f32(cpu, tail + seg::velocity, ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fabs(x)));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, kStateOptions});
}

// The reel-in takes in a tenth of the body's distance from the hand in the
// x-y plane, as it is now, every frame.
void it_802BFEC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 m = cpu.regs.gpr[1] + 0x18;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 head = word(cpu, ip + var::hand_segment);
  const u32 tail = word(cpu, ip + var::body_segment);
  call_from<kBody, at::PSMTXIdentity>(cpu, {m});
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, head + seg::anchor_joint));
  call_from<kBody, at::PSMTXConcat>(cpu, {word(cpu, head + seg::anchor_joint) + tul_jobj::mtx, m, m});
  const f64 dx = ppc::fsubs(f32_at(cpu, tail + seg::position), f32_at(cpu, m + 0x0C));
  const f64 sx = ppc::fmuls(dx, dx);
  const f64 dy = ppc::fsubs(f32_at(cpu, tail + seg::position + 4), f32_at(cpu, m + 0x1C));
  const f64 sy = ppc::fmuls(dy, dy);
  store_f32(cpu, ip + var::reel_step, guest_sqrtf(ppc::fadds(sx, sy)));
  store_f32(cpu, ip + var::reel_step, ppc::fmuls(f32_at(cpu, ip + var::reel_step), kTenth));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kReeling, kStateOptions});
}

// The body back at the hand, both collision positions with it, extended,
// with the given motion.
void it_802C0010(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 m = sp + 0x14, p = sp + 0x4C;
  const u32 gobj = cpu.regs.gpr[3], motion = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 tail = word(cpu, ip + var::body_segment);
  call_from<kBody, at::PSMTXIdentity>(cpu, {m});
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, tail + seg::anchor_joint));
  call_from<kBody, at::PSMTXConcat>(cpu, {word(cpu, tail + seg::anchor_joint) + tul_jobj::mtx, m, m});
  store_f32(cpu, p, f32_at(cpu, m + 0x0C));
  store_f32(cpu, p + 4, f32_at(cpu, m + 0x1C));
  store_f32(cpu, p + 8, f32_at(cpu, m + 0x2C));
  chain::place_at_point(cpu, tail, p);
  copy_words(cpu, tail + seg::velocity, motion, 12);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kPlaced, kStateOptions});
}

// The item's record is read, as the guest does, before the core forgets the
// departing object.
void it_2725_Logic59_EvtUnk(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  item_of(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::it_8026B894>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BE598, item_hitlag::forward_enter, rk::none},
    {at::it_802BE5B8, item_hitlag::forward_exit, rk::none},
    {at::it_802BE5D8, it_802BE5D8, rk::none},
    {at::it_802BE65C, it_802BE65C, rk::r3},
    {at::it_802BE958, it_802BE958, rk::none},
    {at::it_802BE9D8, it_802BE9D8, rk::r3},
    {at::itBriskoyoyo_UnkMotion0_Phys, itBriskoyoyo_UnkMotion0_Phys, rk::none},
    {at::itBriskoyoyo_UnkMotion1_Phys, itBriskoyoyo_UnkMotion1_Phys, rk::none},
    {at::itBriskoyoyo_UnkMotion2_Phys, itBriskoyoyo_UnkMotion2_Phys, rk::none},
    {at::itBriskoyoyo_UnkMotion3_Phys, itBriskoyoyo_UnkMotion3_Phys, rk::none},
    {at::itBriskoyoyo_UnkMotion3_Anim, itBriskoyoyo_UnkMotion3_Anim, rk::r3},
    {at::it_802BF030, it_802BF030, rk::r3},
    {at::it_802BF180, it_802BF180, rk::none},
    {at::it_802BF28C, it_802BF28C, rk::r3},
    {at::it_802BF4A0, it_802BF4A0, rk::r3},
    {at::it_802BF800, it_802BF800, rk::r3},
    {at::it_802BF900, it_802BF900, rk::none},
    {at::it_802BFAFC, it_802BFAFC, rk::none},
    {at::itBriskoYoyo_Logic59_PickedUp, item_kind::enter_state<0, 2>, rk::none},
    {at::it_802BFE5C, it_802BFE5C, rk::none},
    {at::it_802BFEC4, it_802BFEC4, rk::none},
    {at::it_802C0010, it_802C0010, rk::none},
    {at::it_2725_Logic59_EvtUnk, it_2725_Logic59_EvtUnk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskoyoyo
