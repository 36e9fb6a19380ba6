// The start-up hooks of the guest's entry code: hardware set-up, the cache
// flush of copied code, the static-constructor walk, and the exit.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_init___ppc_eabi_init {
namespace {

namespace at {
constexpr u32 __init_hardware = 0x8000541C;
constexpr u32 __flush_cache = 0x8000543C;
constexpr u32 __init_user = 0x8034CABC;
constexpr u32 __init_cpp = 0x8034CADC;
constexpr u32 _ExitProcess = 0x8034CB30;
constexpr u32 __OSPSInit = 0x803436D4;
constexpr u32 __OSCacheInit = 0x80344D3C;
constexpr u32 PPCHalt = 0x80335E94;
constexpr u32 _ctors = 0x803B7240;
}  // namespace at

constexpr u32 kMsrFloatingPoint = 0x2000;

// No frame: LR waits in r31, which is not preserved.
void __init_hardware(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::set_msr(cpu, r.msr | kMsrFloatingPoint);
  r.gpr[31] = r.lr;
  rt::call_guest(cpu, at::__OSPSInit, 0x80005430);
  rt::call_guest(cpu, at::__OSCacheInit, 0x80005434);
  r.lr = r.gpr[31];
}

// The guest loop over the range's cache blocks, whose cache operations do
// nothing here: only its registers remain.
void __flush_cache(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 address = r.gpr[3];
  r.gpr[5] = address & 0xFFFFFFF1;
  r.gpr[3] = address & 0xE;
  r.gpr[4] += r.gpr[3];
  do {
    r.gpr[5] += 8;
    r.gpr[4] = ppc::record(r, ppc::add_carrying(r, r.gpr[4], 0xFFFFFFF8, 0));
  } while (i32(r.gpr[4]) >= 0);
}

void __init_user(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::__init_cpp>(cpu);
}

// The static constructors of the game's table, up to its 0 word.
void __init_cpp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 entry = at::_ctors; rt::read32(cpu, entry) != 0; entry += 4)
    call_pointer_from<kBody>(cpu, rt::read32(cpu, entry));
}

void _ExitProcess(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::PPCHalt>(cpu);
}

constexpr Port kPorts[] = {
    {at::__init_hardware, __init_hardware, rt::return_kind::none},
    {at::__flush_cache, __flush_cache, rt::return_kind::none},
    {at::__init_user, __init_user, rt::return_kind::none},
    {at::__init_cpp, __init_cpp, rt::return_kind::none},
    {at::_ExitProcess, _ExitProcess, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_init___ppc_eabi_init
