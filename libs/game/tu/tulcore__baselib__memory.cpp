// The engine's heap allocation: blocks of the OS heap that the engine's
// initialisation made its main heap.
#include "game/port.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_memory {
namespace {

namespace at {
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSFreeToHeap = 0x80343FEC;
constexpr u32 TUL_GetHeap = 0x80375404;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 memory_file = 0x80407300;
constexpr u32 memory_block_expression = 0x804D5F70;
}  // namespace at

void TUL_Free(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 block = cpu.regs.gpr[3];
  call_guest_at_bl_or_last<at::TUL_Free, at::TUL_GetHeap>(cpu);
  cpu.regs.gpr[4] = block;
  call_guest_at_bl_or_last<at::TUL_Free, at::OSFreeToHeap>(cpu);
}

// r3 = a block of r3 bytes (signed; 0 or less gives 0); an exhausted heap
// asserts.
void TUL_MemAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 size = cpu.regs.gpr[3];
  if (i32(size) <= 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_guest_at_bl_or_last<at::TUL_MemAlloc, at::TUL_GetHeap>(cpu);
  cpu.regs.gpr[4] = size;
  call_guest_at_bl_or_last<at::TUL_MemAlloc, at::OSAllocFromHeap>(cpu);
  const u32 block = cpu.regs.gpr[3];
  if (block == 0) call___assert(cpu, at::memory_file, 52, at::memory_block_expression);
  cpu.regs.gpr[3] = block;
}

constexpr Port kPorts[] = {
    {at::TUL_Free, TUL_Free, rt::return_kind::none},
    {at::TUL_MemAlloc, TUL_MemAlloc, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_memory
