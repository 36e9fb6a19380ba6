// The bomb a boss drops: it falls under the kind's gravity tumbling about a
// random axis each frame, and on any stage contact hides its model, stops,
// plays its blast and waits in its second state for the item core's
// explosion timer to run out; dealing damage enters that state at once.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/boss_item_spawn.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_it_kinds_itskarrumbomb {
namespace {

namespace at {
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802751D8 = 0x802751D8;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802F0F6C = 0x802F0F6C;
constexpr u32 it_802F1030 = 0x802F1030;
constexpr u32 itSkarrumBomb_Logic86_EvtUnk = 0x802F1094;
constexpr u32 itSkarrumBomb_Logic86_DmgDealt = 0x802F10B4;
constexpr u32 itSkarrumBomb_Logic86_Reflected = 0x802F10D8;
constexpr u32 it_802F10F8 = 0x802F10F8;
constexpr u32 itSkarrumbomb_UnkMotion0_Anim = 0x802F1168;
constexpr u32 itSkarrumbomb_UnkMotion0_Phys = 0x802F1170;
constexpr u32 itSkarrumbomb_UnkMotion0_Coll = 0x802F1304;
constexpr u32 it_802F1340 = 0x802F1340;
constexpr u32 it_802F1344 = 0x802F1344;
constexpr u32 itSkarrumbomb_UnkMotion1_Anim = 0x802F1384;
constexpr u32 itSkarrumbomb_UnkMotion1_Phys = 0x802F13A4;
constexpr u32 itSkarrumbomb_UnkMotion1_Coll = 0x802F13A8;
constexpr u32 it_802F13B0 = 0x802F13B0;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 it_803F93A8 = 0x803F93A8;  // the text of the rotation copies' vector checks
constexpr u32 it_804D5748 = 0x804D5748;  // the joint header's file name
constexpr u32 it_804D5750 = 0x804D5750;  // its joint check
}  // namespace at

namespace it = item;

// The kind's attribute block.
namespace attr {
// Byte offsets of three floats. The launch speed is used once at set-up; the other two go to
// it_80272860 on each physics step.
constexpr u32 launch_speed = 0x00, gravity = 0x04, fall_limit = 0x08;
}  // namespace attr

constexpr u32 kSpawnFrame = 128, kDesc = 0x20, kStateFrame = 32, kOneCallFrame = 8, kTumbleFrame = 48;
// Offset of the rotation copy from the guest stack pointer. It has to leave room for the whole
// copy inside the 48-byte tumble frame.
constexpr u32 kRotation = 12;
// The exclusive upper bound of the draw, so the axis comes out as 0, 1 or 2.
constexpr u32 kAxes = 3;
// Degrees of turn for each unit of vertical speed, then the factor to radians. A fall at -2 gives
// -20 degrees, about -0.349 radians, in that frame.
constexpr f64 kTurnPerSpeed = 10.0, kRadiansPerDegree = 0.01745329238474369;
constexpr u32 kAirborne = 1;

// Builds a spawn descriptor on the guest stack and makes the bomb from it, with it_802F10F8 handed
// over as its set-up. r is a reference to the live registers, so f1 is read only after fill_head
// has returned; fill_head must leave it intact. The owner is copied out at the start because it is
// needed again at the end.
void it_802F0F6C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], desc = r.gpr[1] + kDesc;
  boss_item_spawn::fill_head(cpu, desc, r.gpr[6], r.gpr[4], r.gpr[5]);
  fill_spawn_desc_tail(cpu, desc, ppc::frsp(r.fpr[1].ps0), 0.0, owner);
  boss_item_spawn::make(cpu, desc, at::it_802F10F8, owner);
}

// The blast on stage contact. The list order is the call order: it_802F1344 comes last, so the
// bomb changes to state 1 only after the model is hidden and the other steps have run.
void it_802F1030(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), tul_jobj::JObjFlagHidden});
  for (const u32 step :
       {at::it_8026BD24, at::it_8027518C, at::it_80273454, at::it_80272C08, at::it_802756D0, at::it_802F1344})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
}

// Takes a shorter way than stage contact: it enters state 1 without hiding the model or running
// the other steps of it_802F1030. The result 1 is set after the call, which may leave its own
// value in r3.
void itSkarrumBomb_Logic86_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, at::it_802F1344>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 1;
}

// Puts a new bomb into state 0. Only the vertical velocity is written here.
void it_802F10F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = it::kind_attrs(cpu, ip);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  rt::write32(cpu, ip + it::state_hooks, at::it_802F1340);
  // Follows the state change, so the launch speed is what remains in the field afterwards.
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::launch_speed));
}

// Applies gravity, then adds a turn to one randomly chosen component of the model's rotation. The
// rotation is copied to the guest stack, changed there and written back whole, so the two other
// components keep their values.
void itSkarrumbomb_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTumbleFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = it::kind_attrs(cpu, ip);
  const u32 joint = gobj_object(cpu, gobj), rotation = cpu.regs.gpr[1] + kRotation;
  const JointHeaderTexts texts{at::it_804D5748, at::it_804D5750, 0};
  // Comes before the turn is worked out, so the tumble follows the speed as this frame's gravity
  // step leaves it.
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, attrs + attr::gravity), f32_at(cpu, attrs + attr::fall_limit)});
  jobj_get_rotation<kBody, 0>(cpu, texts, joint, rotation, at::it_803F93A8);
  const u32 axis = call_from<kBody, at::TUL_Randi>(cpu, {kAxes});
  // Turns the drawn axis into a byte offset: 0 stays at x, 1 gives 4 for y and 2 gives 8 for z.
  const u32 component = rotation + (axis == 2 ? 8 : axis == 1 ? 4 : 0);
  const f64 turn = ppc::fmuls(kTurnPerSpeed, f32_at(cpu, ip + it::vel + 4));
  // A fused multiply-add rounds once. Splitting it into a product and a sum could change the last
  // bit of the angle.
  store_f32(cpu, component, ppc::fmadds(kRadiansPerDegree, turn, f32_at(cpu, component)));
  jobj_set_rotation<kBody, 0, 2>(cpu, texts, joint, rotation, at::it_803F93A8);
}

// Looks for the stage only while the collision mode is airborne, and passes it_802F1030 as the
// routine for a contact. It returns 0 in both cases.
void itSkarrumbomb_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, gobj_user_data(cpu, gobj) + it::coll_mode) == kAirborne)
    call_from<kBody, at::it_8026E71C>(cpu, {gobj, at::it_802F1030});
  cpu.regs.gpr[3] = 0;
}

// Enters state 1, in which the bomb waits. Both the stage blast and the damage handler end up
// here, so anything added applies to both.
void it_802F1344(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  // Stored after the state change, as in it_802F10F8, and replaces the hook that was set for state
  // 0.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + it::state_hooks, at::it_802F13B0);
}

namespace rk = rt::return_kind;

// In state 1 only the animation row does any work, by passing on to it_802751D8; its physics row
// is empty and its collision row returns 0. The wait therefore ends through that animation row
// alone.
constexpr Port kPorts[] = {
    {at::it_802F0F6C, it_802F0F6C, rk::none},
    {at::it_802F1030, it_802F1030, rk::none},
    {at::itSkarrumBomb_Logic86_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itSkarrumBomb_Logic86_DmgDealt, itSkarrumBomb_Logic86_DmgDealt, rk::r3},
    {at::itSkarrumBomb_Logic86_Reflected, item_shared::reflected, rk::r3},
    {at::it_802F10F8, it_802F10F8, rk::none},
    {at::itSkarrumbomb_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itSkarrumbomb_UnkMotion0_Phys, itSkarrumbomb_UnkMotion0_Phys, rk::none},
    {at::itSkarrumbomb_UnkMotion0_Coll, itSkarrumbomb_UnkMotion0_Coll, rk::r3},
    {at::it_802F1340, rt::empty_port, rk::none},
    {at::it_802F1344, it_802F1344, rk::none},
    {at::itSkarrumbomb_UnkMotion1_Anim, item_kind::pass_on<at::it_802751D8>, rk::r3},
    {at::itSkarrumbomb_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itSkarrumbomb_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F13B0, rt::empty_port, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itskarrumbomb
