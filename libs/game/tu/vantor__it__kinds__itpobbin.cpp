// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itpobbin {
namespace {

namespace at {
constexpr u32 itPobbin_UnkMotion8_Phys = 0x802EC398;
constexpr u32 it_802EC850 = 0x802EC850;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itPobbin_UnkMotion8_Phys, item_kind::gravity, rk::none},
    {at::it_802EC850, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpobbin
