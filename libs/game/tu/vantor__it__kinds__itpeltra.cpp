// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itpeltra {
namespace {

namespace at {
constexpr u32 itPeltra_Logic1_EvtUnk = 0x802C961C;
constexpr u32 itPeltraLeaf_Logic30_EvtUnk = 0x802C9C80;
constexpr u32 itPeltraLeaf_Logic30_Reflected = 0x802C9CA0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itPeltra_Logic1_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itPeltraLeaf_Logic30_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itPeltraLeaf_Logic30_Reflected, item_shared::reflected, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpeltra
