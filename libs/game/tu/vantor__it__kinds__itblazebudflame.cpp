// The flame a fighter holds while it fires the fire item: its spawn into the
// fighter's hand, the offset and size the fighter gives it every frame, and
// its states once it is let go (resting, falling, held, airborne), in which
// the joints keep the size and offset it had.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itblazebudflame {
namespace {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8029A748 = 0x8029A748;
constexpr u32 it_8029A89C = 0x8029A89C;
constexpr u32 it_8029A8F4 = 0x8029A8F4;
constexpr u32 itBlazebudFlame_Logic41_Spawned = 0x8029A9FC;
constexpr u32 it_8029AA1C = 0x8029AA1C;
constexpr u32 itBlazebudflame_UnkMotion0_Anim = 0x8029AA6C;
constexpr u32 itBlazebudflame_UnkMotion0_Phys = 0x8029AB60;
constexpr u32 itBlazebudflame_UnkMotion0_Coll = 0x8029AB64;
constexpr u32 it_8029AB90 = 0x8029AB90;
constexpr u32 itBlazebudflame_UnkMotion1_Anim = 0x8029ABCC;
constexpr u32 itBlazebudflame_UnkMotion1_Phys = 0x8029ACCC;
constexpr u32 itBlazebudflame_UnkMotion1_Coll = 0x8029ACFC;
constexpr u32 itBlazebudFlame_Logic41_PickedUp = 0x8029AD1C;
constexpr u32 itBlazebudflame_UnkMotion2_Anim = 0x8029AD58;
constexpr u32 itBlazebudFlame_Logic41_Dropped = 0x8029AD94;
constexpr u32 itBlazebudflame_UnkMotion3_Anim = 0x8029ADD0;
constexpr u32 itBlazebudflame_UnkMotion3_Phys = 0x8029AED0;
constexpr u32 itBlazebudflame_UnkMotion3_Coll = 0x8029AF00;
constexpr u32 itBlazebudFlame_Logic41_EnteredAir = 0x8029AF34;
constexpr u32 itBlazebudflame_UnkMotion4_Anim = 0x8029AF70;
constexpr u32 itBlazebudflame_UnkMotion4_Phys = 0x8029B070;
constexpr u32 itBlazebudflame_UnkMotion4_Coll = 0x8029B074;
constexpr u32 itBlazebudFlame_Logic41_EvtUnk = 0x8029B0A8;
}  // namespace at

namespace it = item;

// The flame's variables.
namespace var {
// The base for the offsets the fighter gives: written once at the spawn, then only read. Its 12
// bytes run up to the scale at 0xDE0.
constexpr u32 rest_offset = 0xDD4;  // Vec3, joint 2's translation at the spawn
// Stored by it_8029A89C and kept in the item, so that the animation handlers can apply it again on
// later frames.
constexpr u32 scale = 0xDE0;        // f32, joint 1's uniform scale
}  // namespace var

// The attribute block's lifetime (f32 frames, kind data +4).
constexpr u32 kLife = 0x00;

// The item's joints that carry the size and the offset.
constexpr u32 kScaledJoint = 1, kOffsetJoint = 2;

constexpr u32 kKind = 41;
// The two spawn buffers share the frame without overlap: the 12 bytes of the rest copy run from
// 0x1C up to 0x28, where the descriptor begins.
constexpr u32 kSpawnFrame = 144, kDesc = 0x28, kRestCopy = 0x1C;
// The 40-byte frame ends at 0x28, so the 8-byte f31 slot fills 0x20 to 0x27 and the 4-byte r31
// slot lies just below it.
constexpr u32 kScaleFrame = 40, kSavedF31 = 0x20, kSavedR31 = 0x1C;
constexpr u32 kOffsetFrame = 48, kOffsetVector = 0x14;
constexpr u32 kAnimFrame = 24, kCountdownAnimFrame = 32, kStateChangeFrame = 24;
constexpr u32 kResting = 0, kFalling = 1, kHeld = 2, kAirborne = 4;

// The unit's copy of the joint header's assert texts, and the lines of its
// translation steps.
constexpr JointHeaderTexts kJointTexts{0x804D5340, 0x804D5348, 0};
constexpr u32 kVectorExpression = 0x803F6718;
// Two line numbers go with each step, the second being one further on: 979 and 980 for reading,
// 916 and 917 for writing.
constexpr u32 kGetTranslationLine = 979, kSetTranslationLine = 916;

// site tells apart joint queries made from the same function: joints_at_rest makes two and numbers
// them 0 and 1, and a lone query uses the default.
u32 joint_of(Cpu& cpu, u32 gobj, u32 index, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, at::it_80272CC0, site, {gobj, index});
}

// Joint 2's translation from the three singles at `vector`.
void set_offset(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, vector, kSetTranslationLine,
                                 kSetTranslationLine + 1, kVectorExpression);
}

// Joint 1 takes the kept size (Site: the joint query's call).
void apply_scale(Cpu& cpu, u32 gobj, u32 ip, u32 site) {
  const u32 joint = joint_of(cpu, gobj, kScaledJoint, site);
  call_with_floats(cpu, at::it_80272F7C, {joint}, {f32_at(cpu, ip + var::scale)});
}

// Makes the flame and puts it in the fighter's hand: owner in r3, start in r4, part in r5, facing
// in f1. The kind is fixed, not an argument as for the fireball. r3 returns the item, or 0 when
// none was made.
void it_8029A748(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], part = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The second word of the kind data points to the attribute block, hence the + 4; the lifetime is
  // that block's first float.
  const u32 attrs = word(cpu, word(cpu, ip + it::item_data) + 4);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + kLife)});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // The rest offset is read from the joint once the item exists, before it_8029A8F4 can be given
  // this item to move; that function builds on the value saved here.
  const u32 joint = joint_of(cpu, gobj, kOffsetJoint);
  const u32 copy = cpu.regs.gpr[1] + kRestCopy;
  get_joint_vector3<kBody, 0>(cpu, kJointTexts, joint, tul_jobj::translate, copy, kGetTranslationLine,
                              kGetTranslationLine + 1, kVectorExpression);
  // The stack buffer is gone when the function returns, so the vector is moved into the item one
  // single at a time.
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::rest_offset + axis, f32_at(cpu, copy + axis));
  cpu.regs.gpr[3] = gobj;
}

// Gives joint 1 the size in f1 and keeps it. A zero gobj or missing item data leaves both the
// joint and the field as they were.
void it_8029A89C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kScaleFrame);
  // f31 and r31 are callee-saved in the PowerPC convention, so their values go into the frame
  // ahead of the early returns.
  save_fpr(cpu, 31, kSavedF31);
  save_gpr(cpu, 31, kSavedR31);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 scale = cpu.regs.fpr[1].ps0;
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  const u32 joint = joint_of(cpu, gobj, kScaledJoint);
  // Storing rounds the size to a single, and the joint gets the value read back, so this call and
  // the later animation frames apply the same number.
  store_f32(cpu, ip + var::scale, scale);
  call_with_floats(cpu, at::it_80272F7C, {joint}, {f32_at(cpu, ip + var::scale)});
}

// Places the flame relative to its rest offset; r4 holds the address of three singles to add. Like
// the size call, it does nothing for a zero gobj or missing item data.
void it_8029A8F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOffsetFrame);
  const u32 gobj = cpu.regs.gpr[3], offset = cpu.regs.gpr[4];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  const u32 joint = joint_of(cpu, gobj, kOffsetJoint);
  const u32 vector = cpu.regs.gpr[1] + kOffsetVector;
  // Adds to the saved rest offset, not to the joint's present translation, so repeated calls do
  // not pile up: with a rest y of 1, offsets of 2 and then 2.5 give 3 and then 3.5.
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, vector + axis, ppc::fadds(f32_at(cpu, ip + var::rest_offset + axis), f32_at(cpu, offset + axis)));
  set_offset(cpu, joint, vector);
}

// The joints back to the kept size and rest offset; CountsDown: the
// lifetime runs too (r3 = 1 once it has run out).
template <bool CountsDown>
void joints_at_rest(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, CountsDown ? kCountdownAnimFrame : kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  apply_scale(cpu, gobj, ip, 0);
  // Writes the rest offset with nothing added, which undoes whatever it_8029A8F4 last set while
  // the flame was held.
  set_offset(cpu, joint_of(cpu, gobj, kOffsetJoint, 1), ip + var::rest_offset);
  // The countdown call's result stays in r3 as this handler's own, so nothing that writes r3 may
  // follow it. Without the countdown the answer is 0 and the flame stays.
  if constexpr (CountsDown)
    call_from<kBody, at::it_80273130>(cpu, {gobj});
  else
    cpu.regs.gpr[3] = 0;
}

// Held: only the size is kept; the fighter places the flame.
void itBlazebudflame_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Joint 2 is not touched: resetting it here would undo the offset given through it_8029A8F4.
  apply_scale(cpu, gobj, gobj_user_data(cpu, gobj), rt::kSoleSite);
  cpu.regs.gpr[3] = 0;
}

void it_8029AA1C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateChangeFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // stand_still is given no gobj, so it runs while r3 still holds the one passed in; the later
  // calls use the local copy.
  item_kind::stand_still(cpu);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

namespace rk = rt::return_kind;

// The countdown runs in the Anim rows of motions 1, 3 and 4, but not in those for resting (0) and
// held (2). Picking up enters held with option 2; dropping enters falling with option 6, where
// it_8029AB90 enters the same state with 2. Motion 4's collision step names two follow-ups, rest
// and fall.
constexpr Port kPorts[] = {
    {at::it_8029A748, it_8029A748, rk::r3},
    {at::it_8029A89C, it_8029A89C, rk::none},
    {at::it_8029A8F4, it_8029A8F4, rk::none},
    {at::itBlazebudFlame_Logic41_Spawned, item_kind::pass_on<at::it_8026B3A8>, rk::none},
    {at::it_8029AA1C, it_8029AA1C, rk::none},
    {at::itBlazebudflame_UnkMotion0_Anim, joints_at_rest<false>, rk::r3},
    {at::itBlazebudflame_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itBlazebudflame_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_8029AB90>, rk::r3},
    {at::it_8029AB90, item_kind::enter_state_ungrabbable<kFalling, 2>, rk::none},
    {at::itBlazebudflame_UnkMotion1_Anim, joints_at_rest<true>, rk::r3},
    {at::itBlazebudflame_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itBlazebudflame_UnkMotion1_Coll, item_kind::pass_on<at::it_8026DF34>, rk::r3},
    {at::itBlazebudFlame_Logic41_PickedUp, item_kind::enter_state_ungrabbable<kHeld, 2>, rk::none},
    {at::itBlazebudflame_UnkMotion2_Anim, itBlazebudflame_UnkMotion2_Anim, rk::r3},
    {at::itBlazebudFlame_Logic41_Dropped, item_kind::enter_state_ungrabbable<kFalling, 6>, rk::none},
    {at::itBlazebudflame_UnkMotion3_Anim, joints_at_rest<true>, rk::r3},
    {at::itBlazebudflame_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itBlazebudflame_UnkMotion3_Coll, item_kind::ends_on_contact<at::it_8026DA08>, rk::r3},
    {at::itBlazebudFlame_Logic41_EnteredAir, item_kind::enter_state_ungrabbable<kAirborne, 2>, rk::none},
    {at::itBlazebudflame_UnkMotion4_Anim, joints_at_rest<true>, rk::r3},
    {at::itBlazebudflame_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itBlazebudflame_UnkMotion4_Coll, item_kind::step_then<at::it_8026E8C4, at::it_8029AA1C, at::it_8029AB90>,
     rk::r3},
    {at::itBlazebudFlame_Logic41_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked while compiling: a row added out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itblazebudflame
