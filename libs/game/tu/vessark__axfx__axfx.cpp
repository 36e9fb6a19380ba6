// The audio effects library's memory hooks and its own allocator pair on
// the OS's current heap.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_axfx_axfx {
namespace {

namespace at {
constexpr u32 AXFXAllocFunction = 0x8035DD3C;
// This address is compiled against the ascending check below.
constexpr u32 AXFXFreeFunction = 0x8035DD64;
constexpr u32 AXFXSetHooks = 0x8035DD8C;
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSFreeToHeap = 0x80343FEC;
constexpr u32 __OSCurrHeap = 0x804D5C08;
// These two cells hold guest addresses, not host pointers, because AXFXSetHooks copies r3 and r4
// into them as they arrive.
constexpr u32 __AXFXAlloc = 0x804D5C70;
constexpr u32 __AXFXFree = 0x804D5C74;
}  // namespace at

// The requested size arrives in r3 and becomes the second argument, behind the heap handle. The
// heap's answer is left in r3 as this port's own result.
void AXFXAllocFunction(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::OSAllocFromHeap>(cpu, {rt::read32(cpu, at::__OSCurrHeap), cpu.regs.gpr[3]});
}

// The heap handle is read again at release time, so a block must be freed while the heap it was
// taken from is still the current one.
void AXFXFreeFunction(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::OSFreeToHeap>(cpu, {rt::read32(cpu, at::__OSCurrHeap), cpu.regs.gpr[3]});
}

void AXFXSetHooks(Cpu& cpu) {
  rt::write32(cpu, at::__AXFXAlloc, cpu.regs.gpr[3]);
  rt::write32(cpu, at::__AXFXFree, cpu.regs.gpr[4]);
}

constexpr Port kPorts[] = {
    {at::AXFXAllocFunction, AXFXAllocFunction, rt::return_kind::r3},
    {at::AXFXFreeFunction, AXFXFreeFunction, rt::return_kind::none},
    {at::AXFXSetHooks, AXFXSetHooks, rt::return_kind::none},
};
// Entries must stay in address order; one added out of place stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_axfx_axfx
