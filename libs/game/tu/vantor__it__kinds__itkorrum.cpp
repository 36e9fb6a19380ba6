// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itkorrum {
namespace {

namespace at {
constexpr u32 it_802C8FC4 = 0x802C8FC4;
constexpr u32 itKorrum_UnkMotion3_Phys = 0x802C94A8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C8FC4, item_shared::evt_unk, rk::none},
    {at::itKorrum_UnkMotion3_Phys, item_kind::gravity, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkorrum
