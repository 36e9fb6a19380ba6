#pragma once
// A Cpu for tests of the call path: ports whose bodies the test sets, the
// interpreter running the guest functions of calls_guest.s, snapshots of
// the state at watched guest words, and a log of what ran.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ppc/interp.h"
#include "rt/bytes.h"
#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/hooks.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_calls_guest();

namespace korv::rt {

using Body = std::function<void(Cpu&)>;

// The state at a watched guest word, as the interpreted code has it there.
struct Snapshot {
  u32 pc;
  Regs regs;
  std::vector<u32> fn_stack;
  u32 call_depth;
  u8 interpreting;
  u64 epoch;
};

// Ports are plain function pointers: port<N> runs the body the test set for
// N. The snapshots live here too, where a plain gate function finds them.
struct PortBodies {
  static constexpr std::string_view kTypeName = "port bodies";
  std::array<Body, 16> bodies;
  std::vector<Snapshot> snapshots;
};

template <int N>
void port(Cpu& cpu) {
  const Body body = get_extension<PortBodies>(cpu)->bodies[N];
  body(cpu);
}

// A gate sees the word before the hook machinery clears `interpreting`; it
// takes the snapshot and skips the (empty) hook.
inline bool take_snapshot(Cpu& cpu, u32 pc) {
  get_extension<PortBodies>(cpu)->snapshots.push_back(
      Snapshot{pc, cpu.regs, fn_stack(cpu), cpu.call_depth, cpu.interpreting, cpu.host->epoch});
  return true;
}

// Places assembled guest code in guest memory at its link address.
inline void load_guest_code(Cpu& cpu, const testing::GuestCode& code) {
  write_bytes(cpu, code.base, code.bytes);
}

class CallTest : public ::testing::Test {
 protected:
  static constexpr u32 kStackTop = 0x80400000;

  CallTest() {
    cpu->regs.gpr[1] = kStackTop;
    insert_extension(*cpu, bodies);
  }

  // Installs the interpreter and loads the guest functions it runs.
  void with_interpreter() {
    ppc::install_interpreter(*cpu);
    load_guest_code(*cpu, guest);
  }
  u32 guest_fn(std::string_view name) const { return guest.symbol(name); }

  // Takes a snapshot each time interpreted code reaches `addr`.
  void watch_word(u32 addr) { add_gated_hook(*cpu, addr, take_snapshot, make_hook([](Cpu&) {})); }
  const std::vector<Snapshot>& snapshots() const { return bodies->snapshots; }

  template <int N>
  HostFn port_with(Body body) {
    bodies->bodies[N] = std::move(body);
    return &port<N>;
  }

  // A port that notes its name in the log.
  template <int N>
  HostFn logging_port(std::string name) {
    return port_with<N>([this, name](Cpu&) { log.push_back(name); });
  }

  std::unique_ptr<Cpu> cpu = new_cpu();
  std::shared_ptr<PortBodies> bodies = std::make_shared<PortBodies>();
  const testing::GuestCode& guest = guest_code_calls_guest();
  std::vector<std::string> log;
};

}  // namespace korv::rt
