// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_it_2F28 {
namespace {

namespace at {
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_2F28_UnkMotion0_Coll = 0x802F2BA8;
constexpr u32 it_802F2BDC = 0x802F2BDC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_2F28_UnkMotion0_Coll, item_kind::ends_on_contact<at::it_8026DFB0>, rk::r3},
    {at::it_802F2BDC, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_it_2F28
