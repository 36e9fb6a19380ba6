// The spores the held creature releases: effect-only projectiles launched
// at a random speed and angle around the horizontal, slowing every frame,
// ended after 60 frames or on their first hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_item_spawn.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessafunglespore {
namespace {

namespace at {
constexpr u32 it_802BE214 = 0x802BE214;
constexpr u32 it_802BE2E8 = 0x802BE2E8;
constexpr u32 itQuessafunglespore_UnkMotion0_Anim = 0x802BE408;
constexpr u32 itQuessafunglespore_UnkMotion0_Phys = 0x802BE458;
constexpr u32 itQuessaFungleSpore_Logic92_DmgDealt = 0x802BE488;
constexpr u32 itQuessaFungleSpore_Logic68_Clanked = 0x802BE4AC;
constexpr u32 itQuessaFungleSpore_Logic68_HitShield = 0x802BE4D0;
constexpr u32 itQuessaFungleSpore_Logic68_Absorbed = 0x802BE4F4;
constexpr u32 itQuessaFungleSpore_Logic68_ShieldBounced = 0x802BE518;
constexpr u32 itQuessaFungleSpore_Logic68_Reflected = 0x802BE538;
constexpr u32 itQuessaFungleSpore_Logic92_EvtUnk = 0x802BE578;

constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

// The kind's attribute block, all f32.
namespace attr {
constexpr u32 min_speed = 0x0;
constexpr u32 extra_speed = 0x4;
constexpr u32 slowing = 0x8;
constexpr u32 spread = 0xC;
}  // namespace attr

constexpr u32 kSporeEffect = 1235;
constexpr f64 kLife = 60.0, kHalf = 0.5;
constexpr u32 kPiBits = 0x40490FDB;  // 3.1415927

u32 attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + item::item_data) + 4); }

// r3 the fighter, r4 the point, r5 the kind, f1 the facing: r3 the spore.
void it_802BE214(Cpu& cpu) { owner_item_spawn::spawn_steps(cpu, 112, 0x18, cpu.regs.gpr[5], at::it_802BE2E8, false); }

// The launch (r4 the owner): 60 frames of life, a random speed and angle,
// the model hidden and the spore's effect on.
void it_802BE2E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  const u32 a = attributes(cpu, ip);
  rt::write32(cpu, ip + item::owner, owner);
  call_with_floats(cpu, at::it_80275158, {gobj}, {kLife});
  rt::write32(cpu, ip + item::xDAC, 0);
  call_from<kBody, at::TUL_Randf, 0>(cpu);
  const f64 speed =
      ppc::fmadds(f32_at(cpu, a + attr::extra_speed), cpu.regs.fpr[1].ps0, f32_at(cpu, a + attr::min_speed));
  call_from<kBody, at::TUL_Randf, 1>(cpu);
  const f64 spread = f32_at(cpu, a + attr::spread);
  const f64 angle =
      ppc::fmadds(kHalf, ppc::fsubs(ppc::single_to_double(kPiBits), spread), ppc::fmuls(spread, cpu.regs.fpr[1].ps0));
  call_with_floats(cpu, at::sinf, {}, {angle});
  const f64 along = ppc::fmuls(speed, cpu.regs.fpr[1].ps0);
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, ip + item::facing), along));
  call_with_floats(cpu, at::cosf, {}, {angle});
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(speed, cpu.regs.fpr[1].ps0));
  call_from<kBody, at::it_80272A3C>(cpu, {root});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kSporeEffect, gobj, root});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// r3 = 1 at the script's end request or once the life has run out (left at 0.0).
void itQuessafunglespore_UnkMotion0_Anim(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, ip + item::xDAC) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + item::life_timer, ppc::fsubs(f32_at(cpu, ip + item::life_timer), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + item::life_timer), 0.0)) {
    store_f32(cpu, ip + item::life_timer, 0.0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// The velocity x and y slowed by the kind's factor.
void itQuessafunglespore_UnkMotion0_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 a = attributes(cpu, ip);
  for (const u32 i : {0u, 4u})
    store_f32(cpu, ip + item::vel + i, ppc::fmuls(f32_at(cpu, ip + item::vel + i), f32_at(cpu, a + attr::slowing)));
}

// Sent back with the life it had left; r3 = 0.
void itQuessaFungleSpore_Logic68_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 life = rt::read32(cpu, ip + item::life_timer);
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  rt::write32(cpu, ip + item::life_timer, life);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BE214, it_802BE214, rk::r3},
    {at::it_802BE2E8, it_802BE2E8, rk::none},
    {at::itQuessafunglespore_UnkMotion0_Anim, itQuessafunglespore_UnkMotion0_Anim, rk::r3},
    {at::itQuessafunglespore_UnkMotion0_Phys, itQuessafunglespore_UnkMotion0_Phys, rk::none},
    {at::itQuessaFungleSpore_Logic92_DmgDealt, item_kind::ends_removing_effects, rk::r3},
    {at::itQuessaFungleSpore_Logic68_Clanked, item_kind::ends_removing_effects, rk::r3},
    {at::itQuessaFungleSpore_Logic68_HitShield, item_kind::ends_removing_effects, rk::r3},
    {at::itQuessaFungleSpore_Logic68_Absorbed, item_kind::ends_removing_effects, rk::r3},
    {at::itQuessaFungleSpore_Logic68_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itQuessaFungleSpore_Logic68_Reflected, itQuessaFungleSpore_Logic68_Reflected, rk::r3},
    {at::itQuessaFungleSpore_Logic92_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessafunglespore
