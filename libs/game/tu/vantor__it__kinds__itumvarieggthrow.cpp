// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvarieggthrow {
namespace {

namespace at {
constexpr u32 itUmvarieggthrow_UnkMotion1_Phys = 0x802B2BA8;
constexpr u32 it_802B2E5C = 0x802B2E5C;
constexpr u32 it_802B2F88 = 0x802B2F88;
constexpr u32 it_802B2FA8 = 0x802B2FA8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itUmvarieggthrow_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::it_802B2E5C, item_shared::reflected, rk::r3},
    {at::it_802B2F88, item_shared::shield_bounce, rk::r3},
    {at::it_802B2FA8, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvarieggthrow
