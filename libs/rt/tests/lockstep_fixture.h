#pragma once
// A machine for lockstep tests: the interpreter, the fixture guest code of
// lockstep_fixtures.s, hardware whose answers change with every read, a
// pinned host function, a hook, the setjmp and longjmp ports, and names for
// the fixture functions in messages.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "rt/hooks.h"
#include "rt/jump.h"
#include "rt/lockstep.h"
#include "rt/lockstep_state.h"
#include "testing/guest_code.h"
#include "expect_same_regs.h"

const korv::testing::GuestCode& guest_code_lockstep_fixtures();

namespace korv::rt {

inline u32 sym(std::string_view name) { return guest_code_lockstep_fixtures().symbol(name); }

inline constexpr u32 kStackTop = 0x80400000;
inline constexpr u32 kReturnAddr = 0x80007000;
inline constexpr u32 kData = 0x80005000;
inline constexpr u32 kHookedWord = 0x80005010;
inline constexpr u32 kPinnedWord = 0x80005020;
inline constexpr u32 kJumpBuf = 0x80006000;

// What the host side of a machine did.
struct HostLog {
  static constexpr std::string_view kTypeName = "lockstep test host log";
  std::vector<std::string> hardware;
  u32 pinned_calls = 0;
  u32 hook_runs = 0;
  std::vector<std::string> port_inputs;  // for ports that note what they saw
  bool read_log_seen = false;            // the pinned function saw a read log
};

inline HostLog& host_log(Cpu& cpu) { return *get_extension<HostLog>(cpu); }

// Hardware whose answers change with every read.
struct ChangingMmio : Mmio {
  u32 reads = 0;
  u32 read(Cpu& cpu, u32 addr, u32 size) override {
    host_log(cpu).hardware.push_back(fmt::format("read {:08X} {}", addr, size));
    return 0x100 + 0x11 * reads++;
  }
  void write(Cpu& cpu, u32 addr, u32 size, u32 value) override {
    host_log(cpu).hardware.push_back(fmt::format("write {:08X} {} {:X}", addr, size, value));
  }
};

// The pinned host function: leaves r3, r4, f1 and CR and a word in memory.
inline void pinned_host(Cpu& cpu) {
  HostLog& log = host_log(cpu);
  ++log.pinned_calls;
  log.read_log_seen = log.read_log_seen || cpu.host->read_log.borrow()->has_value();
  write32(cpu, kPinnedWord, log.pinned_calls * 3);
  cpu.regs.gpr[3] = log.pinned_calls;
  cpu.regs.gpr[4] = 0x44;
  cpu.regs.fpr[1] = Fpr{2.5, -1.5};
  cpu.regs.cr = 0x20000000;
  cpu.regs.timebase += 1000;
}

class Machine {
 public:
  Machine() {
    interp_ = ppc::install_interpreter(*cpu);
    insert_extension(*cpu, std::make_shared<HostLog>());
    set_mmio(*cpu, std::make_unique<ChangingMmio>());
    const testing::GuestCode& code = guest_code_lockstep_fixtures();
    write_bytes(*cpu, code.base, code.bytes);
    set_address_namer(*cpu, [](u32 addr) -> std::optional<std::string> {
      for (const testing::GuestSymbol* s = guest_code_lockstep_fixtures().symbols; s->name; ++s)
        if (s->addr == addr) return std::string(s->name);
      return std::nullopt;
    });
    register_fn(*cpu, kGuestSetjmp, &setjmp_port, return_kind::r3);
    register_fn(*cpu, kGuestLongjmp, &longjmp_port, return_kind::none);
    register_fn(*cpu, sym("pinned"), &pinned_host, return_kind::r3_r4_f1);
    pin_fn(*cpu, sym("pinned"));
    add_hook(*cpu, sym("hooked"), make_hook([](Cpu& c) {
               ++host_log(c).hook_runs;
               write32(c, kHookedWord, read32(c, kHookedWord) + 21);
             }));
    cpu->regs.gpr[1] = kStackTop;
    cpu->regs.timebase = 0x1000;
  }

  // Registers a port, checked in lockstep or (for reference machines)
  // interpreted.
  void port(std::string_view name, HostFn fn, ReturnKind kind, FnMode mode = fn_mode::lockstep) {
    register_fn(*cpu, sym(name), fn, kind);
    set_fn_mode(*cpu, sym(name), mode);
  }

  void call(std::string_view name) { call_guest(*cpu, sym(name), kReturnAddr); }

  LockstepState& state() { return lockstep_state(*cpu); }
  const CheckStats& stats(std::string_view name) { return state().stats[sym(name)]; }
  HostLog& log() { return host_log(*cpu); }

  std::unique_ptr<Cpu> cpu = new_cpu();

 private:
  std::shared_ptr<ppc::Interpreter> interp_;
};

// The guest-visible state of two machines is the same: registers and memory.
inline void expect_same_state(Cpu& a, Cpu& b) {
  expect_same_regs(a.regs, b.regs);
  EXPECT_EQ(a.pending_jump, b.pending_jump);
  const u8* ma = a.memory.ram;
  const u8* mb = b.memory.ram;
  if (std::memcmp(ma, mb, mem::kMemorySize) != 0) {
    u32 i = 0;
    while (ma[i] == mb[i]) ++i;
    ADD_FAILURE() << fmt::format("memory differs first at offset 0x{:X}: {:02X} vs {:02X}", i, ma[i], mb[i]);
  }
}

}  // namespace korv::rt
