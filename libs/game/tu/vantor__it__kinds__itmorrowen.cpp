// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itmorrowen {
namespace {

namespace at {
constexpr u32 itMorrowen_UnkMotion10_Phys = 0x802E935C;
constexpr u32 itMorrowen_UnkMotion14_Phys = 0x802EA24C;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itMorrowen_UnkMotion10_Phys, item_kind::gravity, rk::none},
    {at::itMorrowen_UnkMotion14_Phys, item_kind::gravity, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmorrowen
