#pragma once
// Call captures: everything needed to run one guest call again in isolation
// (all of guest memory, the registers at the call, the strict byte and the
// one-shot stub), and their KORVCALL file format.
#include <optional>
#include <span>
#include <vector>

#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::rt {

struct CallCapture {
  std::optional<OneShotStub> stub;
  std::vector<u8> ram;           // main RAM from 0x80000000
  std::vector<u8> locked_cache;  // the locked-cache window from 0xE0000000
  Regs regs;
  u32 target = 0;
  bool strict = false;
};

inline constexpr u32 kCallCaptureVersion = 1;

// Memory as it is now, the given registers and the Cpu's strict byte and stub.
CallCapture capture_call(Cpu& cpu, u32 target, const Regs& regs);
std::vector<u8> write_call_capture(const CallCapture& capture);
// Nothing for any input that is not a whole version-1 capture.
std::optional<CallCapture> parse_call_capture(std::span<const u8> bytes);
// Writes the images (journaled) and the registers back; an image longer than
// its region is skipped.
void restore_call_capture(const CallCapture& capture, Cpu& cpu);

}  // namespace korv::rt
