// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itgnarlowapple {
namespace {

namespace at {
constexpr u32 itGnarlowapple_UnkMotion5_Phys = 0x802EE914;
constexpr u32 it_802EEF10 = 0x802EEF10;
constexpr u32 it_802EEF68 = 0x802EEF68;
constexpr u32 it_802EEF88 = 0x802EEF88;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itGnarlowapple_UnkMotion5_Phys, item_kind::gravity, rk::none},
    {at::it_802EEF10, item_shared::reflected, rk::r3},
    {at::it_802EEF68, item_shared::shield_bounce, rk::r3},
    {at::it_802EEF88, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itgnarlowapple
