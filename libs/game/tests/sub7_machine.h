#pragma once
// A machine for the driver tests: the guest code of the drivers written from
// their steps, loaded at its real addresses, with the units under test
// registered, run either by the ports alone or in lockstep with that guest
// code. Callees outside the test are stand-ins that record their calls and
// may answer; hardware registers are a recorded, scripted window.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

namespace korv::game::testing {
class LockstepBench;
}

namespace korv::game::driver_testing {

using testing::StubCall;

// How a table of cases runs.
struct Way {
  const char* name;
  bool lockstep;
};
inline constexpr Way kWays[] = {{"port", false}, {"lockstep", true}};
inline constexpr Way kPortOnly[] = {{"port", false}};

class DriverMachine {
 public:
  explicit DriverMachine(bool lockstep);
  ~DriverMachine();
  DriverMachine(const DriverMachine&) = delete;
  DriverMachine& operator=(const DriverMachine&) = delete;

  rt::Cpu& cpu();
  bool lockstep() const { return bench_ != nullptr; }

  void load(const korv::testing::GuestCode& code);
  void register_unit(std::string_view unit);

  // A stand-in at addr: records each call as it begins, then runs `effect`.
  // In lockstep the interpreted run makes the call and the port run replays
  // what it did, so each call is recorded once.
  void stub(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr);
  // A stand-in that only sets r3.
  void stub_result(u32 addr, u32 r3);
  const std::vector<StubCall>& calls() const { return calls_; }
  std::vector<StubCall> calls_to(u32 addr) const;
  // The targets of the calls so far, in order.
  std::vector<u32> call_targets() const;
  void forget_calls() { calls_.clear(); }
  // The stand-in in `slot` was called (for the host functions behind them).
  void run_stub(std::size_t slot, rt::Cpu& cpu);

  // Calls addr with r3 upward set from args (LR = kReturnAddress) and gives
  // r3. In lockstep the port must match the guest code bit for bit, and the
  // machine is left as the guest code left it. r1 must come back.
  u32 call(u32 addr, std::initializer_list<u32> args = {});
  // The stores of the last call by the port alone; none in lockstep.
  const std::optional<mem::WriteLog>& stores() const { return stores_; }
  // Those stores outside the stack, as "ADDR: BYTES".
  std::vector<std::string> stores_outside_stack() const;

  // Hardware accesses in order, "read ADDR SIZE" / "write ADDR SIZE VALUE";
  // reads answer `answer` when set, else mmio_answers in turn, else 0.
  std::vector<std::string> mmio_log;
  std::vector<u32> mmio_answers;
  std::function<std::optional<u32>(u32 addr, u32 size)> answer;
  // Runs after each logged write, for hardware that acts on its registers.
  std::function<void(rt::Cpu& cpu, u32 addr, u32 size, u32 value)> on_write;

  // Guest memory.
  void set_u8(u32 addr, u8 value);
  void set_u16(u32 addr, u16 value);
  void set_u32(u32 addr, u32 value);
  void set_bytes(u32 addr, const std::vector<u8>& bytes);
  void fill(u32 addr, u32 size, u8 value);
  u8 u8_at(u32 addr);
  u16 u16_at(u32 addr);
  u32 u32_at(u32 addr);
  std::vector<u8> bytes_at(u32 addr, u32 size);

 private:
  std::unique_ptr<testing::PortFixture> fixture_;
  std::unique_ptr<testing::LockstepBench> bench_;
  struct Stub {
    u32 addr;
    std::shared_ptr<std::function<void(rt::Cpu&)>> effect;
  };
  std::vector<Stub> stubs_;
  std::vector<StubCall> calls_;
  std::optional<mem::WriteLog> stores_;
  std::size_t answered_ = 0;
  std::map<u32, std::pair<u64, u64>> checked_;  // checks and uninitialized reads so far, by address
};

// Stand-ins with the effects of the C library functions of the same names.
void memcpy_effect(rt::Cpu& cpu);  // r3 destination, r4 source, r5 count; r3 kept
void memset_effect(rt::Cpu& cpu);  // r3 destination, r4 byte, r5 count; r3 kept
void memcmp_effect(rt::Cpu& cpu);  // r3, r4, r5 count; r3 -1, 0 or 1
void strlen_effect(rt::Cpu& cpu);
void strncpy_effect(rt::Cpu& cpu);  // pads with NULs up to the count

}  // namespace korv::game::driver_testing
