// The wand's star: its spawn in one of two variants, the set-up of speed,
// life, damage and spin, the spinning flight that any stage contact ends,
// and the reflections that turn it to its new way of flight.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/turn_to_velocity.h"
#include "game/shared/variant_shot_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itspirewandstar {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802988E4 = 0x802988E4;
constexpr u32 it_802989C8 = 0x802989C8;
constexpr u32 itSpirewandstar_UnkMotion0_Anim = 0x80298ACC;
constexpr u32 itSpirewandstar_UnkMotion0_Phys = 0x80298BAC;
constexpr u32 itSpirewandstar_UnkMotion0_Coll = 0x80298BB0;
constexpr u32 itSpirewandStar_Logic36_DmgDealt = 0x80298BE4;
constexpr u32 itSpirewandStar_Logic36_Clanked = 0x80298BEC;
constexpr u32 itSpirewandStar_Logic36_HitShield = 0x80298BF4;
constexpr u32 itSpirewandStar_Logic36_Absorbed = 0x80298BFC;
constexpr u32 itSpirewandStar_Logic36_Reflected = 0x80298C04;
constexpr u32 itSpirewandStar_Logic36_ShieldBounced = 0x80298CE8;
constexpr u32 itSpirewandStar_Logic36_EvtUnk = 0x80298DCC;
}  // namespace at

namespace it = item;

// The star's attribute block (kind data +4): variant 0, then every other.
namespace attr {
constexpr u32 speed = 0x00;         // f32
constexpr u32 speed_scale0 = 0x04;  // f32
constexpr u32 speed_scale1 = 0x08;  // f32
constexpr u32 life0 = 0x0C;         // f32 frames
constexpr u32 life1 = 0x10;         // f32 frames
constexpr u32 damage0 = 0x14;       // u32
constexpr u32 damage1 = 0x18;       // u32
constexpr u32 spin_rate = 0x1C;     // f32, before the facing
}  // namespace attr

namespace var {
constexpr u32 variant = variant_shot::kVariant;  // s32
constexpr u32 spin_step = 0xDD8;                 // f32, rotation z added each frame
}  // namespace var

constexpr u32 kKind = 36;
constexpr u32 kFrame = 40;
// The unit's copy of the joint header's assert texts.
constexpr u32 kJointFile = 0x804D5310, kJointNull = 0x804D5318, kJointQuaternion = 0x803F6540;
constexpr JointHeaderTexts kJointTexts{kJointFile, kJointNull, kJointQuaternion};
constexpr u32 kAddRotationZLine = 1053;

void it_802989C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  // Variant 0 has a set of its own; every other variant takes the second.
  const bool first = word(cpu, ip + var::variant) == 0;
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + (first ? attr::life0 : attr::life1))},
                   first ? 1 : 0);
  const f64 scale = f32_at(cpu, attrs + (first ? attr::speed_scale0 : attr::speed_scale1));
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fmuls(f32_at(cpu, attrs + attr::speed), scale)));
  const u32 damage = word(cpu, attrs + (first ? attr::damage0 : attr::damage1));
  call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, damage, gobj});
  store_f32(cpu, ip + var::spin_step, ppc::fmuls(f32_at(cpu, attrs + attr::spin_rate), f32_at(cpu, ip + it::facing)));
  set_flag(cpu, ip, it::ecb_follows, false);
}

// The life counts down; while it lasts the model spins by the spin step.
void itSpirewandstar_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  jobj_add_single_marked<kBody>(cpu, kJointTexts, joint, tul_jobj::rotate + 8, f32_at(cpu, ip + var::spin_step),
                                kAddRotationZLine);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802988E4, variant_shot::spawn<kKind, at::it_802989C8>, rk::none},
    {at::it_802989C8, it_802989C8, rk::none},
    {at::itSpirewandstar_UnkMotion0_Anim, itSpirewandstar_UnkMotion0_Anim, rk::r3},
    {at::itSpirewandstar_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSpirewandstar_UnkMotion0_Coll, item_kind::ends_on_contact<at::it_8026DFB0>, rk::r3},
    {at::itSpirewandStar_Logic36_DmgDealt, rt::return_one_port, rk::r3},
    {at::itSpirewandStar_Logic36_Clanked, rt::return_one_port, rk::r3},
    {at::itSpirewandStar_Logic36_HitShield, rt::return_one_port, rk::r3},
    {at::itSpirewandStar_Logic36_Absorbed, rt::return_one_port, rk::r3},
    {at::itSpirewandStar_Logic36_Reflected,
     turn_to_velocity::face_new_velocity<at::it_80273030, kJointFile, kJointNull, kJointQuaternion>, rk::r3},
    {at::itSpirewandStar_Logic36_ShieldBounced,
     turn_to_velocity::face_new_velocity<at::itColl_BounceOffShield, kJointFile, kJointNull, kJointQuaternion>, rk::r3},
    {at::itSpirewandStar_Logic36_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itspirewandstar
