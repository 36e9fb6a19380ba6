// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itskarrumbomb {
namespace {

namespace at {
constexpr u32 itSkarrumBomb_Logic86_EvtUnk = 0x802F1094;
constexpr u32 itSkarrumBomb_Logic86_Reflected = 0x802F10D8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itSkarrumBomb_Logic86_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itSkarrumBomb_Logic86_Reflected, item_shared::reflected, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itskarrumbomb
