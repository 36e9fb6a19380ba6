// The debug monitor's EXI2 communication driver as a stub: every entry does
// nothing or answers a constant, and AMC_IsStub says so.
#include "game/port.h"

namespace korv::game::tu::u_vessark_amcstubs_AmcExi2Stubs {
namespace {

namespace at {
constexpr u32 EXI2_Init = 0x8032AFB4;
constexpr u32 EXI2_EnableInterrupts = 0x8032AFB8;
constexpr u32 EXI2_Poll = 0x8032AFBC;
constexpr u32 EXI2_ReadN = 0x8032AFC4;
constexpr u32 EXI2_WriteN = 0x8032AFCC;
constexpr u32 EXI2_Reserve = 0x8032AFD4;
constexpr u32 EXI2_Unreserve = 0x8032AFD8;
constexpr u32 AMC_IsStub = 0x8032AFDC;
}  // namespace at

constexpr Port kPorts[] = {
    {at::EXI2_Init, rt::empty_port, rt::return_kind::none},
    {at::EXI2_EnableInterrupts, rt::empty_port, rt::return_kind::none},
    {at::EXI2_Poll, rt::return_zero_port, rt::return_kind::r3},
    {at::EXI2_ReadN, rt::return_zero_port, rt::return_kind::r3},
    {at::EXI2_WriteN, rt::return_zero_port, rt::return_kind::r3},
    {at::EXI2_Reserve, rt::empty_port, rt::return_kind::none},
    {at::EXI2_Unreserve, rt::empty_port, rt::return_kind::none},
    {at::AMC_IsStub, rt::return_one_port, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_amcstubs_AmcExi2Stubs
