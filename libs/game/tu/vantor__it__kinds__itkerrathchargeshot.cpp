// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/move_dir_contact.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathchargeshot {
namespace {

namespace at {
constexpr u32 it_802B5518 = 0x802B5518;
constexpr u32 itKerrathChargeshot_Logic108_EvtUnk = 0x802B62B0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802B5518, it_coll_hit_in_move_dir, rk::r3},
    {at::itKerrathChargeshot_Logic108_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathchargeshot
