// The GX library's stubs: the range routine that the viewport setter calls
// when fog range adjustment is on only returns.
#include "game/port.h"

namespace korv::game::tu::u_vessark_gx_GXStubs {
namespace {

namespace at {
constexpr u32 __GXSetRange = 0x803410D4;
}  // namespace at

constexpr Port kPorts[] = {
    {at::__GXSetRange, rt::empty_port, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXStubs
