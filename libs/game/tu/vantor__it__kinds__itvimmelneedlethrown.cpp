// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedlethrown {
namespace {

namespace at {
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 itVimmelneedlethrown_UnkMotion3_Anim = 0x802B0444;
constexpr u32 itVimmelNeedleThrown_Logic109_EvtUnk = 0x802B1890;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itVimmelneedlethrown_UnkMotion3_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itVimmelNeedleThrown_Logic109_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedlethrown
