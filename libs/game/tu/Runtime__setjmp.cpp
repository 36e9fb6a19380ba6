// The guest's setjmp and longjmp run as the runtime's own, so that a longjmp
// can cross ports and is caught where its setjmp lives.
#include "game/port.h"
#include "rt/jump.h"

namespace korv::game::tu::u_Runtime_setjmp {
namespace {

namespace at {
constexpr u32 __setjmp = 0x803227CC;
constexpr u32 __longjmp = 0x80322840;
}  // namespace at

constexpr Port kPorts[] = {
    {at::__setjmp, rt::setjmp_port, rt::return_kind::r3},
    {at::__longjmp, rt::longjmp_port, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_Runtime_setjmp
