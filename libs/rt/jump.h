#pragma once
// Guest setjmp and longjmp across ports. A longjmp that must cross host
// frames unwinds with a GuestLongjmp payload and is caught where its setjmp
// lives: in the interpretation that called the runtime setjmp (interpret), or
// in the port that made the setjmp itself (port_setjmp).
#include <cstddef>
#include <optional>
#include <utility>

#include "base/payloads.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::rt {

// The guest jump buffer (big-endian, in guest memory).
namespace guest_jmp_buf {
inline constexpr u32 kLr = 0;
inline constexpr u32 kCr = 4;
inline constexpr u32 kSp = 8;
inline constexpr u32 kR2 = 12;
inline constexpr u32 kR13 = 20;     // r13-r31
inline constexpr u32 kF14 = 96;     // f14-f31, ps0 as doubles
inline constexpr u32 kFpscr = 240;  // 0xFFF80000, then FPSCR
inline constexpr u32 kSize = 248;
}  // namespace guest_jmp_buf

// The guest's own setjmp and longjmp, which run as the ports below.
inline constexpr u32 kGuestSetjmp = 0x803227CC;
inline constexpr u32 kGuestLongjmp = 0x80322840;

// Fills the buffer from the registers and records it for interpret.
void runtime_setjmp(Cpu& cpu, u32 buf);
// Unwinds to the setjmp recorded for buf; without one, restores the
// registers from the buffer and leaves a pending jump to the restored LR.
void runtime_longjmp(Cpu& cpu, u32 buf, u32 value);
// The ports: setjmp(r3) returning 0, longjmp(r3, r4).
void setjmp_port(Cpu& cpu);
void longjmp_port(Cpu& cpu);

// Loads the registers saved in the buffer, r3 = value (1 for 0) and CR0 from
// the value as passed. Returns the restored LR.
u32 longjmp_restore(Cpu& cpu, u32 buf, u32 value);

// The newest record for buf and its index.
std::optional<std::pair<std::size_t, JumpRecord>> find_jump_record(Cpu& cpu, u32 buf);

// A port whose guest function calls setjmp(buf): `rest` is the code after
// the setjmp on the path where it returned 0. Returns 0 when `rest` returned,
// or the setjmp's second return value (the longjmp's value, 1 for 0) when a
// longjmp to buf unwound it; the registers are then back as at the setjmp
// (all but LR and the volatile ones) and the port continues on that path.
template <class Rest>
u32 port_setjmp(Cpu& cpu, u32 buf, Rest&& rest);

namespace detail {
inline void truncate_jump_records(Cpu& cpu, std::size_t n) {
  if (cpu.host->jump_records.size() > n) cpu.host->jump_records.resize(n);
}

struct PortSetjmp {
  std::size_t depth;
  Regs regs;
  std::size_t records;
  u64 epoch;
  u8 interpreting;
};
PortSetjmp begin_port_setjmp(Cpu& cpu, u32 buf);
// On leaving `rest` normally.
void end_port_setjmp(Cpu& cpu, const PortSetjmp& state);
// On a longjmp unwinding `rest`: true (registers restored) when it is this
// setjmp's; the caller re-raises otherwise.
bool catch_port_setjmp(Cpu& cpu, u32 buf, const PortSetjmp& state, const GuestLongjmp& jump);
}  // namespace detail

template <class Rest>
u32 port_setjmp(Cpu& cpu, u32 buf, Rest&& rest) {
  const detail::PortSetjmp state = detail::begin_port_setjmp(cpu, buf);
  try {
    rest();
  } catch (const GuestLongjmp& jump) {
    if (!detail::catch_port_setjmp(cpu, buf, state, jump)) throw;
    return jump.value != 0 ? jump.value : 1;
  } catch (...) {
    detail::truncate_jump_records(cpu, state.records);
    throw;
  }
  detail::end_port_setjmp(cpu, state);
  return 0;
}

}  // namespace korv::rt
