// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvorzak {
namespace {

namespace at {
constexpr u32 it_802CB940 = 0x802CB940;
constexpr u32 itVorzak_Logic37_EvtUnk = 0x802CC584;
constexpr u32 itVorzak_Logic37_Reflected = 0x802CC5A4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802CB940, item_shared::evt_unk, rk::none},
    {at::itVorzak_Logic37_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itVorzak_Logic37_Reflected, item_shared::reflected, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvorzak
