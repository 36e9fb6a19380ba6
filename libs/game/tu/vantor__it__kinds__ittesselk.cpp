// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittesselk {
namespace {

namespace at {
constexpr u32 itTesselk_UnkMotion2_Phys = 0x802D60D0;
constexpr u32 it_802D61A8 = 0x802D61A8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itTesselk_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::it_802D61A8, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittesselk
