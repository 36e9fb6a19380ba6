// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ithammer {
namespace {

namespace at {
constexpr u32 itHammer_UnkMotion1_Phys = 0x80294088;
constexpr u32 itHammer_UnkMotion4_Phys = 0x8029424C;
constexpr u32 itHammer_Logic28_EvtUnk = 0x80294344;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itHammer_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itHammer_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itHammer_Logic28_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithammer
