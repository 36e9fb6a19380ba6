// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltground {
namespace {

namespace at {
constexpr u32 itZorviktjoltground_UnkMotion1_Phys = 0x802B37F0;
constexpr u32 itZorvikTJoltGround_Logic106_EvtUnk = 0x802B3EDC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itZorviktjoltground_UnkMotion1_Phys, item_kind::stand_still, rk::none},
    {at::itZorvikTJoltGround_Logic106_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzorviktjoltground
