// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittarucann {
namespace {

namespace at {
constexpr u32 itTarucann_UnkMotion1_Phys = 0x80296724;
constexpr u32 itTaruCann_Logic5_EvtUnk = 0x802978BC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itTarucann_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itTaruCann_Logic5_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittarucann
