#pragma once
// The registers a guest caller keeps across every call, r14-r31 and f14-f31
// (ps0, compared as its 64 bits): a port returns with each as it found it,
// since its caller may be guest code that still holds its own values there.
// The bench and the fixtures compare them at each return of the function a
// test calls.
#include <array>
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
struct Regs;
}  // namespace korv::rt

namespace korv::game::testing {

struct CalleeSaved {
  std::array<u32, 18> gpr{};  // r14 ..
  std::array<u64, 18> fpr{};  // f14 .. (ps0)
};

CalleeSaved callee_saved(const rt::Regs& regs);

// Values a caller may hold in them, none 0 and each its own, so that a port
// that leaves one changed shows even where it leaves 0: 0x5EED00nn in rn,
// 4096 + n in both halves of fn.
void seed_callee_saved(rt::Regs& regs);

// One text per register the function at addr returned with changed, such as
// "r27 at return: port leaves 0x40cc0000, entry 0x00000000" (`side` names
// what ran: "port", "guest code" ...); none for the registers the function
// registered at addr hands its caller set (a context load, an entry that
// never returns, the code a replay inserts that saves nothing).
std::vector<std::string> callee_saved_differences(rt::Cpu& cpu, u32 addr, const char* side, const CalleeSaved& entry,
                                                  const CalleeSaved& at_return);

// Calls the guest function at addr (LR = return_address) as call_guest does,
// with every call that returns meanwhile checked at its return, this one
// included: one that hands its caller a callee-saved register changed stops
// with "NAME returned with callee-saved registers changed: " and the texts
// (inside a bench's check, it is a mismatch of the check).
void call_keeping_callee_saved(rt::Cpu& cpu, u32 addr, u32 return_address);

}  // namespace korv::game::testing
