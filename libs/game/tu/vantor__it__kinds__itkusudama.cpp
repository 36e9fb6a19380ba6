// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itkusudama {
namespace {

namespace at {
constexpr u32 itKusudama_Logic4_PickedUp = 0x8028A93C;
constexpr u32 itKusudama_Logic4_EvtUnk = 0x8028B06C;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itKusudama_Logic4_PickedUp, item_shared::entered_air, rk::none},
    {at::itKusudama_Logic4_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkusudama
