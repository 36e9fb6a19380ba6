// The climbing pair's rope: a chain of tether segments that the thrower pays
// out from its hand toward its partner, lets hang and reels back in; its
// creation and removal, its four states' hooks, the rope's steps and the
// segment joints' matrices.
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
#include "game/shared/item_kind_attrs.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/tether_chain_steps.h"
#include "game/shared/tether_segment_ops.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itduorasksstring {
namespace {

namespace at {
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftTk_SpecialS_8012114C = 0x8012114C;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_802C248C = 0x802C248C;
constexpr u32 it_802C2750 = 0x802C2750;
constexpr u32 it_802C27D4 = 0x802C27D4;
constexpr u32 fn_802C28B8 = 0x802C28B8;
constexpr u32 fn_802C28DC = 0x802C28DC;
constexpr u32 fn_802C29E8 = 0x802C29E8;
constexpr u32 fn_802C2AF4 = 0x802C2AF4;
constexpr u32 itDuorasksstring_UnkMotion3_Anim = 0x802C2BF0;
constexpr u32 it_802C2CA8 = 0x802C2CA8;
constexpr u32 it_802C2DB0 = 0x802C2DB0;
constexpr u32 it_802C2EC4 = 0x802C2EC4;
constexpr u32 it_802C30E8 = 0x802C30E8;
constexpr u32 it_802C32D4 = 0x802C32D4;
constexpr u32 it_802C33B8 = 0x802C33B8;
constexpr u32 it_802C3520 = 0x802C3520;
constexpr u32 it_2725_Logic70_PickedUp = 0x802C37BC;
constexpr u32 it_802C3810 = 0x802C3810;
constexpr u32 it_802C3864 = 0x802C3864;
constexpr u32 it_802C3950 = 0x802C3950;
constexpr u32 it_2725_Logic70_EvtUnk = 0x802C3AA4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 it_803B86B0 = 0x803B86B0;
}  // namespace at

namespace it = item;
namespace seg = tether_segment;
namespace ops = tether_segment_ops;
namespace chain = tether_chain;

// The rope's variables in the Item record. The chain runs from the head (at
// the hand) through each segment's to_tip word to the tail, the thrown end.
namespace var {
constexpr u32 reel_speed = 0xDD4;    // f32
constexpr u32 tail_segment = 0xDD8;  // ItemTetherSegment
constexpr u32 head_segment = 0xDDC;  // ItemTetherSegment
constexpr u32 thrower_gobj = 0xDE0;  // fighter GObj
constexpr u32 tail_joint = 0xDE8;    // TUL_JObj of the tail's model
}  // namespace var

// The rope's attribute block (kind data +4).
namespace attr {
constexpr u32 payout_limit = 0x04;        // s32
constexpr u32 segment_length = 0x08;      // f32
constexpr u32 min_segment_length = 0x0C;  // f32
constexpr u32 gravity = 0x14;             // f32
constexpr u32 segment_model = 0x24;       // TUL_JObjDesc
constexpr u32 tail_model = 0x28;          // TUL_JObjDesc
}  // namespace attr

// The thrower's record: its partner's hand, (0, 0, z) when there is none.
constexpr u32 kPartnerHand = 0x2240;  // Vec3

constexpr u32 kKind = 113;
constexpr u32 kHandPart = 29;
constexpr u32 kHandPartJoint = 0x1D0;  // parts-table entry 29
constexpr u32 kFirstKeptMotion = 347, kKeptMotions = 10;
constexpr u32 kHeld = 0, kThrown = 1, kHanging = 2, kReel = 3, kStateOptions = 2;
constexpr u32 kSpawnZero = 0x804DD208;

constexpr chain::JointTexts kJointTexts{0x804D5540, 0x804D5548};

constexpr f64 kReelSpeed = 2.25;
const f64 kTailDrag = f64(0.9f);

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Whether the thrower keeps a partner hand: x, then y, against 0.0 (a NaN
// counts as a position).
bool has_partner_hand(Cpu& cpu, u32 fp) {
  return !fcmp_equal(cpu.regs, f32_at(cpu, fp + kPartnerHand), 0.0) ||
         !fcmp_equal(cpu.regs, f32_at(cpu, fp + kPartnerHand + 4), 0.0);
}

// S0 put at L from H on the line through its old position.
void place_from_hand(Cpu& cpu, u32 start, u32 hand, f64 length, u32 dir) {
  ops::direction_length(cpu, start + seg::position, hand, dir, 0);
  chain::pull_along(cpu, start + seg::position, hand, dir, length);
}

// The thrower forgets the rope while it is recorded, and every segment's
// GObj goes from the tail back to the head.
void tear_down(Cpu& cpu, u32 ip) {
  if (word(cpu, ip + it::owner) != 0) call_from<kBody, at::ftTk_SpecialS_8012114C>(cpu, {word(cpu, ip + it::owner)});
  set_word(cpu, ip + it::owner, 0);
  set_word(cpu, ip + var::thrower_gobj, 0);
  chain::free_segment_gobjs(cpu, word(cpu, ip + var::tail_segment));
}

// The state change, the item's own model shown or hidden, the state's hook.
void enter_rope_state(Cpu& cpu, u32 gobj, u32 ip, u32 state, u32 hook) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, kStateOptions});
  if (state == kHeld)
    call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  else
    call_from<kBody, at::it_8026BB20>(cpu, {gobj});
  set_word(cpu, ip + it::state_hooks, hook);
}

// ---- Creation, removal and spawn ----

void it_802C248C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  constexpr chain::ChainLayout kLayout{at::it_803B86B0, attr::segment_model, attr::tail_model, 1, 0,
                                       var::tail_joint, var::tail_segment,   var::head_segment};
  chain::build_chain(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], kLayout, [](u32, bool) {});
}

void it_802C2750(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (ip == 0) return;
  tear_down(cpu, ip);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void it_802C27D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 desc = cpu.regs.gpr[1] + 0x30;
  const u32 thrower = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, thrower);
  fill_held_item_spawn_desc(cpu, desc, kKind, cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, sda2_f32(cpu, kSpawnZero), thrower,
                            false);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::thrower_gobj, thrower);
  const u32 hand = word(cpu, word(cpu, fp + fighter::parts) + kHandPartJoint);
  call_from<kBody, at::it_802C248C>(cpu, {ip, hand});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, thrower, kHandPart});
  cpu.regs.gpr[3] = gobj;
}

// ---- The states' hooks ----

void fn_802C28B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802C33B8>(cpu, {item_of(cpu, cpu.regs.gpr[3])});
}

// States 1 and 2: the tail extended, the rope's step from the hand, the
// joints posed.
template <u32 RopeStep>
void thrown_or_hanging_hook(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = it::kind_attrs(cpu, ip);
  const u32 tail = word(cpu, ip + var::tail_segment);
  const u32 hand = sp + 0x3C;
  chain::set_segment_flag(cpu, tail, seg::kExtended, true);
  chain::anchor_point(cpu, tail, sp + 0x08, hand);
  call_from<kBody, RopeStep>(cpu, {tail, hand, attrs, ip});
  call_from<kBody, at::it_802C3520>(cpu, {ip, hand});
}

void fn_802C28DC(Cpu& cpu) { thrown_or_hanging_hook<at::it_802C2EC4>(cpu); }
void fn_802C29E8(Cpu& cpu) { thrown_or_hanging_hook<at::it_802C30E8>(cpu); }

void fn_802C2AF4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 attrs = it::kind_attrs(cpu, ip);
  const u32 head = word(cpu, ip + var::head_segment);
  const u32 hand = sp + 0x38;
  chain::anchor_point(cpu, head, sp + 0x08, hand);
  call_with_floats(cpu, at::it_802C32D4, {head, hand, attrs, ip}, {f32_at(cpu, ip + var::reel_speed)});
  if (cpu.regs.gpr[3] != 0) call_from<kBody, at::it_2725_Logic70_PickedUp>(cpu, {gobj});
  call_from<kBody, at::it_802C3520>(cpu, {ip, hand});
}

void itDuorasksstring_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 owner = word(cpu, ip + it::owner);
  if (owner != 0 && call_from<kBody, at::ftLib_GetMotionId>(cpu, {owner}) - kFirstKeptMotion < kKeptMotions) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  tear_down(cpu, ip);
  cpu.regs.gpr[3] = 1;
}

// ---- The rope's steps ----

// S0 at L from the hand, then each extended segment after it pulled to
// within the segment length of the one before.
void it_802C2CA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 dir = cpu.regs.gpr[1] + 0x18;
  const u32 start = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const u32 next = word(cpu, start + seg::to_tip);
  place_from_hand(cpu, start, hand, cpu.regs.fpr[1].ps0, dir);
  for (u32 prev = start, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    if (!chain::extended(cpu, cur)) continue;
    const f64 d = ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 1);
    const f64 length = f32_at(cpu, attrs + attr::segment_length);
    if (fcmp_greater(cpu.regs, d, length))
      chain::pull_along(cpu, cur + seg::position, prev + seg::position, dir, length);
  }
}

// S0 at L from the hand, then every segment after it falls, moves and is
// pulled to within the segment length of the one before.
void it_802C2DB0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 dir = cpu.regs.gpr[1] + 0x1C;
  const u32 start = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const u32 next = word(cpu, start + seg::to_tip);
  place_from_hand(cpu, start, hand, cpu.regs.fpr[1].ps0, dir);
  for (u32 prev = start, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    const u32 vy = cur + seg::velocity + 4;
    store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), f32_at(cpu, attrs + attr::gravity)));
    ops::add_velocity(cpu, cur);
    const f64 d = ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 1);
    if (fcmp_greater(cpu.regs, d, f32_at(cpu, attrs + attr::segment_length)))
      chain::pull_along(cpu, cur + seg::position, prev + seg::position, dir, f32_at(cpu, attrs + attr::segment_length));
  }
}

// State 1: the tail at the partner's hand when there is one, stopped; the
// rope laid from it toward the thrower's hand.
void it_802C2EC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 tail = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5], ip = cpu.regs.gpr[6];
  const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::thrower_gobj));
  if (has_partner_hand(cpu, fp)) copy_words(cpu, tail + seg::position, fp + kPartnerHand, 12);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, tail + seg::velocity + off, 0.0);
  const bool reached = chain::lay_toward_hand(cpu, tail, hand, f32_at(cpu, attrs + attr::segment_length),
                                              f32_at(cpu, attrs + attr::min_segment_length), {sp + 0x30, sp + 0x24});
  cpu.regs.gpr[3] = reached ? 2 : 0;
}

// State 2: the tail falls (at the partner's hand when there is one), the
// extended segments fall after it, the first ones up to the pay-out limit can
// still be paid out and the rest wait on the hand; when the whole rope was
// walked it is tightened again from the head and the tail slowed.
void it_802C30E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 dir = cpu.regs.gpr[1] + 0x28;
  const u32 tail = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5], ip = cpu.regs.gpr[6];
  const u32 first = word(cpu, tail + seg::to_base);
  const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::thrower_gobj));
  const u32 tail_vy = tail + seg::velocity + 4;
  store_f32(cpu, tail_vy, ppc::fnmsubs(kTailDrag, f32_at(cpu, attrs + attr::gravity), f32_at(cpu, tail_vy)));
  if (has_partner_hand(cpu, fp))
    copy_words(cpu, tail + seg::position, fp + kPartnerHand, 12);
  else
    ops::add_velocity(cpu, tail, 0);
  u32 prev = tail;
  i32 visits = 0;
  for (u32 cur = first; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_base)) {
    ++visits;
    if (chain::extended(cpu, cur)) {
      const u32 vy = cur + seg::velocity + 4;
      store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), f32_at(cpu, attrs + attr::gravity)));
      ops::add_velocity(cpu, cur, 1);
      const f64 d = ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 0);
      if (fcmp_greater(cpu.regs, d, f32_at(cpu, attrs + attr::segment_length)))
        chain::pull_along(cpu, cur + seg::position, prev + seg::position, dir,
                          f32_at(cpu, attrs + attr::segment_length));
      continue;
    }
    if (visits > i32(word(cpu, attrs + attr::payout_limit))) {
      copy_words(cpu, cur + seg::position, hand, 12);
      continue;
    }
    const f64 d = ops::direction_length(cpu, hand, prev + seg::position, dir, 1);
    if (!fcmp_greater(cpu.regs, d, f32_at(cpu, attrs + attr::segment_length))) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    chain::pull_along(cpu, cur + seg::position, prev + seg::position, dir, f32_at(cpu, attrs + attr::segment_length));
    chain::set_segment_flag(cpu, cur, seg::kExtended, true);
  }
  call_with_floats(cpu, at::it_802C2CA8, {prev, hand, attrs}, {f32_at(cpu, attrs + attr::segment_length)});
  store_f32(cpu, tail + seg::velocity, ppc::fmuls(f32_at(cpu, tail + seg::velocity), kTailDrag));
  cpu.regs.gpr[3] = 2;
}

// State 3: the segments near the hand taken in, the first one left pulled
// in by the reel distance (never farther than a segment length), the rest
// falling behind it; r3 = 1 once the reel point is the tail.
void it_802C32D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 start = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const f64 reel = cpu.regs.fpr[1].ps0;
  const chain::ReelPoint stop = chain::walk_to_reel_point(cpu, start, hand, reel, sp + 0x1C);
  const f64 rest = ppc::fsubs(stop.distance, reel);
  set_word(cpu, sp + 0x08, stop.next);
  set_word(cpu, sp + 0x0C, stop.segment);
  const f64 length = f32_at(cpu, attrs + attr::segment_length);
  store_f32(cpu, sp + 0x10, fcmp_less(cpu.regs, length, rest) ? length : rest);
  call_with_floats(cpu, at::it_802C2DB0, {word(cpu, sp + 0x0C), hand, attrs}, {f32_at(cpu, sp + 0x10)});
  cpu.regs.gpr[3] = word(cpu, sp + 0x08) == 0 ? 1 : 0;
}

// ---- The segment joints ----

// Held: the tail's joint takes the hand's world matrix; the tail is in.
void it_802C33B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 zero = sp + 0x10, m = sp + 0x1C;
  const u32 ip = cpu.regs.gpr[3];
  const u32 tail = word(cpu, ip + var::tail_segment);
  const u32 joint = gobj_object(cpu, word(cpu, tail + seg::gobj));
  for (const u32 off : {0u, 4u, 8u}) store_f32(cpu, zero + off, 0.0);
  chain::set_segment_flag(cpu, tail, seg::kExtended, false);
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, tail + seg::anchor_joint));
  call_from<kBody, at::PSMTXIdentity>(cpu, {m});
  store_f32(cpu, m + 0x0C, f32_at(cpu, zero));
  store_f32(cpu, m + 0x1C, f32_at(cpu, zero + 4));
  store_f32(cpu, m + 0x2C, f32_at(cpu, zero + 8));
  call_from<kBody, at::PSMTXConcat>(cpu, {word(cpu, tail + seg::anchor_joint) + tul_jobj::mtx, m, m});
  chain::set_user_matrix(cpu, joint, m, kJointTexts);
}

// Every segment from the first extended one to the tail: its joint centred
// on it, aimed along the rope and scaled by the segment length.
void it_802C3520(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const chain::PoseVectors v{sp + 0x40, sp + 0x4C, sp + 0x58, sp + 0x64};
  const u32 ip = cpu.regs.gpr[3], hand = cpu.regs.gpr[4];
  u32 cur = word(cpu, ip + var::head_segment);
  while (!chain::extended(cpu, cur)) cur = word(cpu, cur + seg::to_tip);
  for (; cur != 0; cur = word(cpu, cur + seg::to_tip)) {
    const u32 joint = chain::aim_segment_joint(cpu, cur, hand, v, kJointTexts);
    ops::orient_joints(cpu, joint, v.centre, v.dir);
    chain::scale_joint_matrix(cpu, joint, sp + 0x10, f32_at(cpu, it::kind_attrs(cpu, ip) + attr::segment_length));
  }
}

// ---- State entries and events ----

void it_2725_Logic70_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  enter_rope_state(cpu, gobj, item_of(cpu, gobj), kHeld, at::fn_802C28B8);
}

void it_802C3810(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  enter_rope_state(cpu, gobj, item_of(cpu, gobj), kHanging, at::fn_802C29E8);
}

void it_802C3864(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  chain::anchor_matrix(cpu, word(cpu, ip + var::head_segment), cpu.regs.gpr[1] + 0x14);
  store_f32(cpu, ip + var::reel_speed, kReelSpeed);
  enter_rope_state(cpu, gobj, ip, kReel, at::fn_802C2AF4);
}

void it_802C3950(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 tail = word(cpu, ip + var::tail_segment);
  chain::anchor_point(cpu, tail, sp + 0x10, sp + 0x48);
  chain::place_at_point(cpu, tail, sp + 0x48);
  enter_rope_state(cpu, gobj, ip, kThrown, at::fn_802C28DC);
}

void it_2725_Logic70_EvtUnk(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], other = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, other});
  if (word(cpu, ip + var::thrower_gobj) == other) set_word(cpu, ip + var::thrower_gobj, 0);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C248C, it_802C248C, rk::r3},
    {at::it_802C2750, it_802C2750, rk::none},
    {at::it_802C27D4, it_802C27D4, rk::r3},
    {at::fn_802C28B8, fn_802C28B8, rk::none},
    {at::fn_802C28DC, fn_802C28DC, rk::none},
    {at::fn_802C29E8, fn_802C29E8, rk::none},
    {at::fn_802C2AF4, fn_802C2AF4, rk::none},
    {at::itDuorasksstring_UnkMotion3_Anim, itDuorasksstring_UnkMotion3_Anim, rk::r3},
    {at::it_802C2CA8, it_802C2CA8, rk::none},
    {at::it_802C2DB0, it_802C2DB0, rk::none},
    {at::it_802C2EC4, it_802C2EC4, rk::r3},
    {at::it_802C30E8, it_802C30E8, rk::r3},
    {at::it_802C32D4, it_802C32D4, rk::r3},
    {at::it_802C33B8, it_802C33B8, rk::none},
    {at::it_802C3520, it_802C3520, rk::none},
    {at::it_2725_Logic70_PickedUp, it_2725_Logic70_PickedUp, rk::none},
    {at::it_802C3810, it_802C3810, rk::none},
    {at::it_802C3864, it_802C3864, rk::none},
    {at::it_802C3950, it_802C3950, rk::none},
    {at::it_2725_Logic70_EvtUnk, it_2725_Logic70_EvtUnk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itduorasksstring
