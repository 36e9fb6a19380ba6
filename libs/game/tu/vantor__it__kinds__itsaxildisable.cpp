// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itsaxildisable {
namespace {

namespace at {
constexpr u32 itSaxilDisable_Logic67_Reflected = 0x802C4C98;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itSaxilDisable_Logic67_Reflected, item_shared::reflected, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsaxildisable
