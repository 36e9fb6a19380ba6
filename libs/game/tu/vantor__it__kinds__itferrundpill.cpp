// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itferrundpill {
namespace {

namespace at {
constexpr u32 itFerrundPill_Reflected = 0x802C13CC;
constexpr u32 itFerrundPill_EvtUnk = 0x802C1570;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itFerrundPill_Reflected, item_kind::reflected_off_floor, rk::r3},
    {at::itFerrundPill_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itferrundpill
