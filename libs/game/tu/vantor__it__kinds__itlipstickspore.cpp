// The lipstick's spores: the flying spore that slows to a stop over its
// lifetime and ends on any stage contact, the resting spore that waits five
// frames, and their hit reactions.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/turn_to_velocity.h"

namespace korv::game::tu::u_vantor_it_kinds_itlipstickspore {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8029A114 = 0x8029A114;
constexpr u32 it_8029A218 = 0x8029A218;
constexpr u32 it_8029A31C = 0x8029A31C;
constexpr u32 it_8029A498 = 0x8029A498;
constexpr u32 itLipstickspore_UnkMotion0_Anim = 0x8029A504;
constexpr u32 itLipstickspore_UnkMotion0_Phys = 0x8029A524;
constexpr u32 itLipstickspore_UnkMotion0_Coll = 0x8029A58C;
constexpr u32 itLipstickspore_UnkMotion1_Anim = 0x8029A5C0;
constexpr u32 itLipstickspore_UnkMotion1_Phys = 0x8029A5E0;
constexpr u32 itLipstickspore_UnkMotion1_Coll = 0x8029A5F8;
constexpr u32 itLipstickSpore_Logic37_DmgDealt = 0x8029A600;
constexpr u32 itLipstickSpore_Logic37_Clanked = 0x8029A608;
constexpr u32 itLipstickSpore_Logic37_HitShield = 0x8029A610;
constexpr u32 itLipstickSpore_Logic37_Absorbed = 0x8029A618;
constexpr u32 itLipstickSpore_Logic37_Reflected = 0x8029A620;
constexpr u32 itLipstickSpore_Logic37_ShieldBounced = 0x8029A704;
constexpr u32 itLipstickSpore_Logic37_EvtUnk = 0x8029A728;
}  // namespace at

namespace it = item;

// The spore's attribute block (kind data +4).
namespace attr {
constexpr u32 speed = 0x00;            // f32, the factor of every variant
constexpr u32 speed_variant1 = 0x04;   // f32
constexpr u32 speed_variant0 = 0x08;   // f32
constexpr u32 life = 0x0C;             // f32 frames, variants 1 and 2
constexpr u32 life_variant0 = 0x10;    // f32 frames
constexpr u32 damage = 0x14;           // s32, variants 1 and 2
constexpr u32 damage_variant0 = 0x18;  // s32
}  // namespace attr

// The spore's variables.
namespace var {
constexpr u32 variant = 0xDD4;  // s32, 0..2
constexpr u32 decel = 0xDD8;    // f32, speed lost per frame
}  // namespace var

constexpr u32 kKind = 37;
constexpr u32 kSpawnFrame = 128, kFacingLocal = 0x10, kDesc = 0x20, kSetupFrame = 40;
constexpr u32 kFlyingEffect = 1088, kRestingEffect = 1089;
constexpr u32 kFlying = 0, kResting = 1;
constexpr f64 kRestingLife = 5.0;
// The unit's copy of the joint header's assert texts.
constexpr u32 kJointFile = 0x804D5330, kJointNull = 0x804D5338, kJointQuaternion = 0x803F66A0;

// Both spawns: the descriptor, the variant, the form's set-up (handed the
// record as well when `PassRecord`), the debug mark and the form's effect.
template <u32 Setup, bool PassRecord, u32 Effect>
void spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], pos = r.gpr[4], variant = r.gpr[5];
  const u32 facing = r.gpr[1] + kFacingLocal, desc = r.gpr[1] + kDesc;
  store_f32(cpu, facing, r.fpr[1].ps0);
  projectile_spawn::fill_head(cpu, desc, kKind, pos, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, f32_at(cpu, facing), 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::variant, variant);
  if constexpr (PassRecord)
    call_from<kBody, Setup>(cpu, {gobj, owner, ip});
  else
    call_from<kBody, Setup>(cpu, {gobj, owner});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {Effect, gobj, pos, facing});
}

// The lifetime of the variant (Site: its call among the set-up's), the
// speed along the facing and the deceleration that stops the spore when
// the lifetime ends.
template <u32 Site>
void fly(Cpu& cpu, u32 gobj, u32 ip, u32 attrs, u32 life, u32 factor) {
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + life)}, Site);
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::facing),
                       ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, attrs + factor))));
  const auto quotient = [&] { return ppc::fdivs(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs + life)); };
  const f64 q = quotient();
  store_f32(cpu, ip + var::decel, fcmp_less(cpu.regs, q, 0.0) ? ppc::fneg(quotient()) : q);
}

void it_8029A31C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFlying, 2});
  u32 damage;
  switch (word(cpu, ip + var::variant)) {
    case 2:
      call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)}, 0);
      store_f32(cpu, ip + it::vel, 0.0);
      store_f32(cpu, ip + var::decel, 0.0);
      damage = word(cpu, attrs + attr::damage);
      break;
    case 1:
      fly<1>(cpu, gobj, ip, attrs, attr::life, attr::speed_variant1);
      damage = word(cpu, attrs + attr::damage);
      break;
    case 0:
      fly<2>(cpu, gobj, ip, attrs, attr::life_variant0, attr::speed_variant0);
      damage = word(cpu, attrs + attr::damage_variant0);
      break;
    default:
      // No variant of the three: lifetime, speed and damage stay as they are.
      set_flag(cpu, ip, it::ecb_follows, false);
      return;
  }
  call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, damage, gobj});
  set_flag(cpu, ip, it::ecb_follows, false);
}

void it_8029A498(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_with_floats(cpu, at::it_80275158, {gobj}, {kRestingLife});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
  set_flag(cpu, ip, it::ecb_follows, false);
}

// The flying spore slows by its deceleration until less than one step of it
// is left, then stops.
void itLipstickspore_UnkMotion0_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 v = f32_at(cpu, ip + it::vel);
  if (fcmp_equal(cpu.regs, v, 0.0)) return;
  const f64 d = f32_at(cpu, ip + var::decel);
  if (fcmp_equal(cpu.regs, d, 0.0)) return;
  store_f32(cpu, ip + it::vel, fcmp_greater(cpu.regs, v, 0.0) ? ppc::fsubs(v, d) : ppc::fadds(v, d));
  if (fcmp_less(cpu.regs, ppc::fabs(f32_at(cpu, ip + it::vel)), f32_at(cpu, ip + var::decel)))
    store_f32(cpu, ip + it::vel, 0.0);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8029A114, spawn<at::it_8029A31C, true, kFlyingEffect>, rk::none},
    {at::it_8029A218, spawn<at::it_8029A498, false, kRestingEffect>, rk::none},
    {at::it_8029A31C, it_8029A31C, rk::none},
    {at::it_8029A498, it_8029A498, rk::none},
    {at::itLipstickspore_UnkMotion0_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itLipstickspore_UnkMotion0_Phys, itLipstickspore_UnkMotion0_Phys, rk::none},
    {at::itLipstickspore_UnkMotion0_Coll, item_kind::ends_on_contact<at::it_8026DFB0>, rk::r3},
    {at::itLipstickspore_UnkMotion1_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itLipstickspore_UnkMotion1_Phys, item_kind::stand_still, rk::none},
    {at::itLipstickspore_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itLipstickSpore_Logic37_DmgDealt, rt::return_one_port, rk::r3},
    {at::itLipstickSpore_Logic37_Clanked, rt::return_one_port, rk::r3},
    {at::itLipstickSpore_Logic37_HitShield, rt::return_one_port, rk::r3},
    {at::itLipstickSpore_Logic37_Absorbed, rt::return_one_port, rk::r3},
    {at::itLipstickSpore_Logic37_Reflected,
     turn_to_velocity::face_new_velocity<at::it_80273030, kJointFile, kJointNull, kJointQuaternion>, rk::r3},
    {at::itLipstickSpore_Logic37_ShieldBounced, item_kind::step_then<at::itColl_BounceOffShield>, rk::r3},
    {at::itLipstickSpore_Logic37_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlipstickspore
