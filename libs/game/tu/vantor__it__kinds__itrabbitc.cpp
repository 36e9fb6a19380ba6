// The worn accessory: a plain item while it lies free, that hides part of
// its model (joint 3 and below) once picked up and shows it again when
// dropped, and whose joints its wearer's code moves, scales and hides.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/swung_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itrabbitc {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 itRabbitC_Logic30_ShieldBounced = 0x80294DA0;
constexpr u32 it_80294DC0 = 0x80294DC0;
constexpr u32 it_80294E78 = 0x80294E78;
constexpr u32 it_80294EB0 = 0x80294EB0;
constexpr u32 it_802950D4 = 0x802950D4;
constexpr u32 itRabbitC_Logic31_Spawned = 0x80295118;
constexpr u32 it_80295138 = 0x80295138;
constexpr u32 itRabbitc_UnkMotion0_Anim = 0x80295188;
constexpr u32 itRabbitc_UnkMotion0_Phys = 0x80295190;
constexpr u32 itRabbitc_UnkMotion0_Coll = 0x80295194;
constexpr u32 it_802951C0 = 0x802951C0;
constexpr u32 itRabbitc_UnkMotion3_Anim = 0x802951E8;
constexpr u32 itRabbitc_UnkMotion1_Phys = 0x802951F0;
constexpr u32 itRabbitc_UnkMotion1_Coll = 0x80295220;
constexpr u32 itRabbitC_Logic31_PickedUp = 0x8029524C;
constexpr u32 itRabbitc_UnkMotion2_Anim = 0x80295290;
constexpr u32 itRabbitC_Logic31_Dropped = 0x80295298;
constexpr u32 itRabbitc_UnkMotion3_Phys = 0x802952DC;
constexpr u32 itRabbitc_UnkMotion3_Coll = 0x8029530C;
constexpr u32 itRabbitC_Logic31_EnteredAir = 0x80295340;
constexpr u32 itRabbitc_UnkMotion4_Anim = 0x80295368;
constexpr u32 itRabbitc_UnkMotion4_Phys = 0x80295370;
constexpr u32 itRabbitc_UnkMotion4_Coll = 0x80295374;
constexpr u32 itRabbitC_Logic31_EvtUnk = 0x802953A8;
}  // namespace at

constexpr u32 kAccessoryKind = 31;

// The model joints the wearer drives, by index.
constexpr u32 kScaledJoint = 1, kHiddenPart = 3, kSecondMoved = 4, kFirstMoved = 8;

// The unit's copy of the joint header's assert texts (it sets no rotation)
// and the lines of its translation read and write.
constexpr JointHeaderTexts kJointTexts{0x804D52E0, 0x804D52E8, 0};
constexpr u32 kVectorExpression = 0x803F6298;
constexpr u32 kGetTranslationLine = 979, kGetVectorLine = 980;
constexpr u32 kSetTranslationLine = 916, kSetVectorLine = 917;

constexpr u32 kHeldState = 2, kFallState = 1;
constexpr u32 kJointFrame = 32, kOffsetFrame = 56, kOffsetVector = 24;

u32 model_joint(Cpu& cpu, u32 gobj, u32 index) { return call_from<kBody, at::it_80272CC0>(cpu, {gobj, index}); }

// Joint 3 and every joint below it hidden (flag 0x10 set) or shown.
void hide_part(Cpu& cpu, u32 gobj, bool hidden) {
  const u32 joint = model_joint(cpu, gobj, kHiddenPart);
  if (hidden)
    call_from<kBody, at::it_80272A3C>(cpu, {joint});
  else
    call_from<kBody, at::it_80272A18>(cpu, {joint});
}

void it_80294DC0(Cpu& cpu) {
  swung_item::spawn<at::it_80295138>(cpu, kAccessoryKind, swung_item::DepthZeroed::nowhere);
}

// The scale in f1 handed on as it came (not rounded again).
void it_80294E78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kJointFrame);
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 joint = model_joint(cpu, cpu.regs.gpr[3], kScaledJoint);
  cpu.regs.fpr[1].ps0 = scale;
  call_from<kBody, at::it_80272F7C>(cpu, {joint});
}

// The K-th joint the wearer moves: its translation read into the frame's
// vector, the offset at `offset` added component by component, written back.
// AssertK: the first of the four asserts of its read and write.
template <u32 K, u32 AssertK>
void offset_translation(Cpu& cpu, u32 gobj, u32 index, u32 offset) {
  const u32 v = cpu.regs.gpr[1] + kOffsetVector;
  const u32 joint = call_from<kBody, at::it_80272CC0, K>(cpu, {gobj, index});
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, v, kGetTranslationLine,
                                    kGetVectorLine, kVectorExpression);
  for (const u32 c : {0u, 4u, 8u}) store_f32(cpu, v + c, ppc::fadds(f32_at(cpu, v + c), f32_at(cpu, offset + c)));
  set_joint_vector3<kBody, K, AssertK + 2>(cpu, kJointTexts, joint, tul_jobj::translate, v, kSetTranslationLine,
                                           kSetVectorLine, kVectorExpression);
}

void it_80294EB0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOffsetFrame);
  const u32 gobj = cpu.regs.gpr[3], first = cpu.regs.gpr[4], second = cpu.regs.gpr[5];
  offset_translation<0, 0>(cpu, gobj, kFirstMoved, first);
  offset_translation<1, 4>(cpu, gobj, kSecondMoved, second);
}

// Any non-zero word shows the part, 0 hides it.
void it_802950D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kJointFrame);
  const u32 shown = cpu.regs.gpr[4];
  hide_part(cpu, cpu.regs.gpr[3], shown == 0);
}

void itRabbitC_Logic31_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kJointFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeldState, 2});
  hide_part(cpu, gobj, true);
}

void itRabbitC_Logic31_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kJointFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFallState, 6});
  hide_part(cpu, gobj, false);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::itRabbitC_Logic30_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::it_80294DC0, it_80294DC0, rk::r3},
    {at::it_80294E78, it_80294E78, rk::none},
    {at::it_80294EB0, it_80294EB0, rk::none},
    {at::it_802950D4, it_802950D4, rk::none},
    {at::itRabbitC_Logic31_Spawned, state_callbacks::forward<kBody, at::it_802951C0>, rk::none},
    {at::it_80295138, item_kind::rest_from_stop, rk::none},
    {at::itRabbitc_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itRabbitc_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itRabbitc_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_802951C0>, rk::r3},
    {at::it_802951C0, ik::enter_fall, rk::none},
    {at::itRabbitc_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itRabbitc_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itRabbitc_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_80295138>, rk::r3},
    {at::itRabbitC_Logic31_PickedUp, itRabbitC_Logic31_PickedUp, rk::none},
    {at::itRabbitc_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itRabbitC_Logic31_Dropped, itRabbitC_Logic31_Dropped, rk::none},
    {at::itRabbitc_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itRabbitc_UnkMotion3_Coll, item_floor::on_floor_result, rk::r3},
    {at::itRabbitC_Logic31_EnteredAir, item_shared::entered_air, rk::none},
    {at::itRabbitc_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itRabbitc_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itRabbitc_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_80295138, at::it_802951C0>, rk::r3},
    {at::itRabbitC_Logic31_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itrabbitc
