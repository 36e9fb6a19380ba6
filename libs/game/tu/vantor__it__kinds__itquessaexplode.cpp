// The explosion the end of a fighter's side special leaves behind: a hidden
// item with an effect and a sound, living out the common item life.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/empty_ports.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_item_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessaexplode {
namespace {

namespace at {
constexpr u32 it_802BD158 = 0x802BD158;
constexpr u32 itQuessaExplode_Logic55_DmgDealt = 0x802BD240;
constexpr u32 it_802BD248 = 0x802BD248;
constexpr u32 itQuessaexplode_UnkMotion1_Anim = 0x802BD2EC;
constexpr u32 itQuessaExplode_Logic55_EvtUnk = 0x802BD30C;

constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80274574 = 0x80274574;
constexpr u32 it_8027518C = 0x8027518C;
}  // namespace at

constexpr u32 kExplosionKind = 98;
constexpr f64 kFirstLife = 60.0;

// The explosion set up (r4 its owner, r5 nonzero for state 1): hidden, its
// effect and sound started, the common life, the owner's scale.
void it_802BD248(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4], selector = cpu.regs.gpr[5];
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::write32(cpu, ip + item::owner, owner);
  store_f32(cpu, ip + item::life_timer, kFirstLife);
  rt::write32(cpu, ip + item::xDAC, 0);
  for (const u32 step : {at::it_8026BB44, at::it_80272C08, at::it_8026B3A8, at::it_8026BD24, at::it_8027518C})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, selector != 0 ? 1u : 0u, 2});
  call_from<kBody, at::it_80274574>(cpu, {gobj});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BD158, owner_item_spawn::spawn<kExplosionKind, at::it_802BD248>, rk::r3},
    {at::itQuessaExplode_Logic55_DmgDealt, return_zero, rk::r3},
    {at::it_802BD248, it_802BD248, rk::none},
    {at::itQuessaexplode_UnkMotion1_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itQuessaExplode_Logic55_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessaexplode
