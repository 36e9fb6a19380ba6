#pragma once
// The scene of the OS kernel tests: the port fixture with named stand-ins
// whose calls read as "Name(args)" lines, the stores outside the stack as
// "ADDR: BYTES" lines, guest code for the call sites the ports look up, and a
// hardware-register file for lockstep runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/cpu_host.h"
#include "testing/guest_code.h"

// The guest code of these tests (libs/game/tests/CMakeLists.txt).
const korv::testing::GuestCode& guest_code_sub5_exi();
const korv::testing::GuestCode& guest_code_sub5_interrupt();
const korv::testing::GuestCode& guest_code_sub5_callees();
const korv::testing::GuestCode& guest_code_sub5_di_config();
const korv::testing::GuestCode& guest_code_sub5_context();
const korv::testing::GuestCode& guest_code_sub5_time();
const korv::testing::GuestCode& guest_code_sub5_rtc();
const korv::testing::GuestCode& guest_code_sub5_db();
const korv::testing::GuestCode& guest_code_sub5_sync();
const korv::testing::GuestCode& guest_code_sub5_mutex();
const korv::testing::GuestCode& guest_code_sub5_eabi();
const korv::testing::GuestCode& guest_code_sub5_audio();
const korv::testing::GuestCode& guest_code_sub5_thread();
const korv::testing::GuestCode& guest_code_sub5_alarm();
const korv::testing::GuestCode& guest_code_sub5_cache();
const korv::testing::GuestCode& guest_code_sub5_uart();
const korv::testing::GuestCode& guest_code_sub5_reset();
const korv::testing::GuestCode& guest_code_sub5_memory();
const korv::testing::GuestCode& guest_code_sub5_error();
const korv::testing::GuestCode& guest_code_sub5_os_init();
const korv::testing::GuestCode& guest_code_sub5_start();
const korv::testing::GuestCode& guest_code_sub5_serial();
const korv::testing::GuestCode& guest_code_sub5_reboot();

namespace korv::game::sub5 {

using Lines = std::vector<std::string>;

constexpr u32 kOSDisableInterrupts = 0x80347364;
constexpr u32 kOSEnableInterrupts = 0x80347378;
constexpr u32 kOSRestoreInterrupts = 0x8034738C;
constexpr u32 kDiv2i = 0x80322A08;
constexpr u32 kMod2i = 0x80322C24;
// What the OSDisableInterrupts stand-in answers: a level a port must hand
// back unchanged.
constexpr u32 kLevel = 1;

class Os {
 public:
  // Registers the units named, then places the guest code (call sites).
  explicit Os(std::initializer_list<std::string_view> units, const korv::testing::GuestCode* code = nullptr);

  testing::PortFixture fx;
  rt::Cpu& cpu() { return fx.cpu(); }

  // A stand-in named in the trace with its first `args` argument registers
  // (r3 onward); `effect` may set results. Stubbing an address again
  // replaces its name and effect.
  void stub(u32 addr, const char* name, int args, std::function<void(rt::Cpu&)> effect = nullptr);
  // A stand-in that answers r3 = value.
  void stub_r3(u32 addr, const char* name, int args, u32 value);
  // A stand-in that answers r3 from the list in turn (the last one repeats).
  void stub_r3_seq(u32 addr, const char* name, int args, std::vector<u32> values);
  // OSDisableInterrupts answering kLevel, OSRestoreInterrupts and
  // OSEnableInterrupts, all traced.
  void interrupts();
  // __div2i and __mod2i as the run-time library computes them (signed 64-bit,
  // truncating; a zero divisor gives 0 and the dividend), traced with their
  // four argument words.
  void division();

  // __OSGetSystemTime answering t.
  void system_time(i64 t);
  // r0-r31 = gpr_base + n and GQR0-7 = gqr_base + n, r1 on the fixture's stack.
  void distinct_registers(u32 gpr_base, u32 gqr_base);

  // Sets r3.. from args, calls addr and gives the stores outside the stack.
  Lines call(u32 addr, std::initializer_list<u32> args = {});
  // The stores of the last call, the stack's included.
  const Lines& all_stores() const { return all_stores_; }
  // The stand-in calls so far, "Name(A, B)" with hexadecimal arguments.
  Lines trace() const;
  // The stand-in calls whose names are in `names`, in order.
  Lines trace_of(std::initializer_list<std::string_view> names) const;
  void clear_trace() { calls_seen_ = fx.calls().size(); }

  u32 r(u32 n) { return cpu().regs.gpr[n]; }
  u32 word(u32 addr);
  u16 half(u32 addr);
  u8 byte(u32 addr);
  u64 dword(u32 addr);
  void set_u64(u32 addr, u64 value);

 private:
  struct Named {
    std::string name;
    int args;
  };
  std::map<u32, Named> names_;
  std::map<u32, std::shared_ptr<std::function<void(rt::Cpu&)>>> effects_;
  std::size_t calls_seen_ = 0;
  Lines all_stores_;
};

// "ADDR: BYTES" of one store.
std::string w32(u32 addr, u32 value);
std::string w16(u32 addr, u16 value);
std::string w8(u32 addr, u8 value);
std::string w64(u32 addr, u64 value);

// The stores of the exception entries' register save into the context at
// ctx, of the registers distinct_registers(gpr_base, gqr_base) set.
Lines context_save_stores(u32 ctx, u32 gpr_base, u32 gqr_base);

// "read ADDR SIZE" / "write ADDR SIZE VALUE" as the fixture logs them.
std::string rd(u32 addr, u32 size);
std::string wr(u32 addr, u32 size, u32 value);

// The hardware window for lockstep runs: a store keeps its value, a read
// gives the last value stored (0 at first), and `read_as` can answer a
// register from a function of the stored value.
class RegisterFile : public rt::Mmio {
 public:
  std::map<u32, u32> values;
  std::map<u32, std::function<u32(u32)>> read_as;
  u32 read(rt::Cpu& cpu, u32 addr, u32 size) override;
  void write(rt::Cpu& cpu, u32 addr, u32 size, u32 value) override;
};

// Installs a RegisterFile in the bench's Cpu and gives it.
RegisterFile& install_register_file(testing::LockstepBench& bench);

// Expects a lockstep check that compared and matched.
void expect_lockstep_match(const testing::CheckResult& result);

}  // namespace korv::game::sub5
