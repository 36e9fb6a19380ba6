#pragma once
// The port fixture: a Cpu without an interpreter, set up as the game has it
// (r1 on a stack, r2 and r13 on the small-data bases, the built-in code
// ranges for call-site look-ups), with stand-in callees that record how they
// were called, recorded hardware accesses, and the write log of one call.
// A call that reaches a guest function with neither a port nor a stand-in
// stops with "no implementation of ...". Every call on its Cpu is checked at
// its return (ReturnsChecked): one that hands its caller r14-r31 or f14-f31
// changed stops, naming the function that returned.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "rt/cpu.h"

namespace korv::game::testing {

inline constexpr u32 kStackTop = 0x81700000;
// LR of the fixture's calls: an address no test places code at.
inline constexpr u32 kReturnAddress = 0x80001800;

class ReturnsChecked;

// One call of a stand-in as it began.
struct StubCall {
  u32 target = 0;
  std::array<u32, 8> r{};      // r3 .. r10
  std::array<f64, 8> f{};      // f1 .. f8 (ps0)
  std::array<f64, 8> f_ps1{};  // f1 .. f8 (ps1)
  u32 lr = 0;
  u32 sp = 0;
  u32 cr = 0;
  u32 arg(u32 n) const { return r[n - 3]; }                   // rN
  f64 farg(u32 n) const { return f[n - 1]; }                  // fN
  bool float_args() const { return (cr & 0x02000000) != 0; }  // CR bit 6
  // The call of target beginning in cpu's registers.
  static StubCall of(const rt::Cpu& cpu, u32 target);
};

class PortFixture {
 public:
  PortFixture();
  ~PortFixture();
  PortFixture(const PortFixture&) = delete;
  PortFixture& operator=(const PortFixture&) = delete;

  rt::Cpu& cpu() { return *cpu_; }

  // Registers every port of the unit named (as in the unit table).
  void register_unit(std::string_view unit);

  // A stand-in callee at addr: records the call, then runs `effect`, which
  // may set result registers and write guest memory; one that changes
  // r14-r31 or f14-f31 stops the call at its return, as no guest callee
  // hands them back changed.
  void stub(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr);
  const std::vector<StubCall>& calls() const { return calls_; }
  std::vector<StubCall> calls_to(u32 addr) const;
  // Forgets the calls recorded so far (between the cases of a table).
  void clear_calls() { calls_.clear(); }

  // Calls the guest function at addr (LR = kReturnAddress) and gives the
  // stores it made, in order.
  mem::WriteLog call(u32 addr);

  // Game data at guest addresses.
  void set_u8(u32 addr, u8 value);
  void set_u16(u32 addr, u16 value);
  void set_u32(u32 addr, u32 value);
  void set_f32(u32 addr, f32 value);
  void set_f64(u32 addr, f64 value);
  void set_bytes(u32 addr, const std::vector<u8>& bytes);

  // Hardware accesses in order: "read ADDR SIZE" / "write ADDR SIZE VALUE"
  // (hexadecimal); reads answer mmio_answers in turn, then 0.
  std::vector<std::string> mmio_log;
  std::vector<u32> mmio_answers;

 private:
  std::unique_ptr<rt::Cpu> cpu_;
  std::unique_ptr<ReturnsChecked> returns_checked_;
  std::vector<StubCall> calls_;
};

// The guest-visible effect of each store of a write log, "ADDR: BYTES" in
// hexadecimal, for comparing with an expected list.
std::vector<std::string> store_texts(const mem::WriteLog& log);

// A call as "TARGET(ARGS)" with every argument register the guest function
// table names for its callee: the integers from r3 in hexadecimal
// ("803653B4(80512000, 00000010)"), then the floats from f1 in their
// shortest decimal form. A callee the table gives no count for shows r3.
std::string call_text(const StubCall& call);
// The texts of all recorded calls, in order.
std::vector<std::string> call_texts(const PortFixture& f);
// Where each recorded call of `target` made from the guest function at
// `caller` returns to, as an offset from `caller`, in order: two sites of one
// callee swapped show here.
std::vector<u32> return_offsets(const PortFixture& f, u32 caller, u32 target);

}  // namespace korv::game::testing
