#include "sub7_machine.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"

namespace korv::game::driver_testing {

namespace {

std::map<const rt::Cpu*, DriverMachine*>& machines() {
  static std::map<const rt::Cpu*, DriverMachine*> all;
  return all;
}

class MachineMmio : public rt::Mmio {
 public:
  MachineMmio(DriverMachine* machine, std::size_t* answered) : machine_(machine), answered_(answered) {}
  u32 read(rt::Cpu&, u32 addr, u32 size) override {
    machine_->mmio_log.push_back(fmt::format("read {:08X} {}", addr, size));
    // An empty optional falls through to the queue, and a read that `answer` serves uses up no
    // queued value. With mmio_answers {5, 7} and no `answer`, three reads give 5, 7 and 0.
    if (machine_->answer)
      if (const std::optional<u32> value = machine_->answer(addr, size)) return *value;
    if (*answered_ < machine_->mmio_answers.size()) return machine_->mmio_answers[(*answered_)++];
    return 0;
  }
  void write(rt::Cpu& cpu, u32 addr, u32 size, u32 value) override {
    machine_->mmio_log.push_back(fmt::format("write {:08X} {} {:X}", addr, size, value));
    if (machine_->on_write) machine_->on_write(cpu, addr, size, value);
  }

 private:
  DriverMachine* machine_;
  std::size_t* answered_;
};

}  // namespace

DriverMachine::DriverMachine(bool lockstep) {
  if (lockstep)
    bench_ = std::make_unique<testing::LockstepBench>();
  else
    fixture_ = std::make_unique<testing::PortFixture>();
  // cpu() needs the fixture or bench made just above, so the registration cannot come earlier.
  machines()[&cpu()] = this;
  // In place of the fixture's own window, so that both ways answer alike.
  cpu().host->mmio = std::make_unique<MachineMmio>(this, &answered_);
}

// The body runs before the members are destroyed, so cpu() still gives the key to erase.
DriverMachine::~DriverMachine() { machines().erase(&cpu()); }

rt::Cpu& DriverMachine::cpu() { return fixture_ ? fixture_->cpu() : bench_->cpu(); }

void DriverMachine::load(const korv::testing::GuestCode& code) {
  // By the ports alone the code is there for them to find their call sites
  // in, as on the disc.
  if (bench_)
    bench_->load(code);
  else
    rt::write_bytes(cpu(), code.base, code.bytes);
}

void DriverMachine::register_unit(std::string_view unit) {
  if (bench_)
    bench_->register_unit(unit);
  else
    fixture_->register_unit(unit);
}

// Stand-ins are pinned host functions, whose results a lockstep check
// replays to the port like any outside effect. A host function has no
// closure, so each stand-in address gets a slot of its own that finds the
// machine of its Cpu.
namespace {

// One instantiation for each slot gives each a distinct function pointer with its index built in.
template <std::size_t Slot>
void stub_slot(rt::Cpu& cpu) {
  machines().at(&cpu)->run_stub(Slot, cpu);
}

template <std::size_t... Slots>
constexpr std::array<rt::HostFn, sizeof...(Slots)> make_slots(std::index_sequence<Slots...>) {
  return {&stub_slot<Slots>...};
}

// The array length limits how many distinct addresses one machine can stub.
constexpr std::array<rt::HostFn, 128> kSlots = make_slots(std::make_index_sequence<128>());

}  // namespace

void DriverMachine::stub(u32 addr, std::function<void(rt::Cpu&)> effect) {
  // Stubbing an address again reuses its slot and replaces the effect, so only new addresses count
  // toward the limit.
  std::size_t slot = stubs_.size();
  for (std::size_t i = 0; i < stubs_.size(); ++i)
    if (stubs_[i].addr == addr) slot = i;
  if (slot == stubs_.size()) {
    if (slot == kSlots.size()) throw std::runtime_error("too many stand-ins for one machine");
    stubs_.push_back({addr, nullptr});
  }
  stubs_[slot].effect = std::make_shared<std::function<void(rt::Cpu&)>>(std::move(effect));
  rt::override_fn(cpu(), addr, kSlots[slot]);
  rt::pin_fn(cpu(), addr);
}

void DriverMachine::run_stub(std::size_t slot, rt::Cpu& c) {
  // Recorded before the effect runs, since the effect may overwrite the argument registers.
  calls_.push_back(StubCall::of(c, stubs_[slot].addr));
  // Held while it runs: the effect may stub again.
  const std::shared_ptr<std::function<void(rt::Cpu&)>> effect = stubs_[slot].effect;
  if (*effect) (*effect)(c);
}

void DriverMachine::stub_result(u32 addr, u32 r3) {
  stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
}

std::vector<StubCall> DriverMachine::calls_to(u32 addr) const {
  std::vector<StubCall> out;
  for (const StubCall& c : calls_)
    if (c.target == addr) out.push_back(c);
  return out;
}

std::vector<u32> DriverMachine::call_targets() const {
  std::vector<u32> out;
  for (const StubCall& c : calls_) out.push_back(c.target);
  return out;
}

u32 DriverMachine::call(u32 addr, std::initializer_list<u32> args) {
  u32 r = 3;
  for (const u32 arg : args) cpu().regs.gpr[r++] = arg;
  // Cleared first so that a lockstep call does not leave the stores of an earlier call behind.
  stores_.reset();
  if (fixture_) {
    stores_ = fixture_->call(addr);
  } else {
    // The bench's figures count every check of the address so far.
    const testing::CheckResult check = bench_->check(addr);
    // A first call to an address starts from zero for both figures. Each call must add exactly one
    // check and no uninitialized reads, so the third call to an address expects checks to be 3.
    auto& [checks, uninitialized] = checked_[addr];
    EXPECT_EQ(check.checks, checks + 1);
    EXPECT_EQ(check.uninitialized, uninitialized);
    checks = check.checks;
    uninitialized = check.uninitialized;
    EXPECT_TRUE(check.mismatches.empty()) << fmt::format("{}", fmt::join(check.mismatches, "\n"));
  }
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop) << "r1 after the call";
  return cpu().regs.gpr[3];
}

std::vector<std::string> DriverMachine::stores_outside_stack() const {
  std::vector<std::string> out;
  if (!stores_) return out;
  mem::WriteLog kept;
  // Only the start address of a store is tested. The stack window runs from 64 KiB below kStackTop
  // to just under 0x100 above it.
  for (const mem::WriteLogEntry& e : *stores_)
    if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop + 0x100) kept.push_back(e);
  return testing::store_texts(kept);
}

void DriverMachine::set_u8(u32 addr, u8 value) { rt::write8(cpu(), addr, value); }
void DriverMachine::set_u16(u32 addr, u16 value) { rt::write16(cpu(), addr, value); }
void DriverMachine::set_u32(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
void DriverMachine::set_bytes(u32 addr, const std::vector<u8>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) rt::write8(cpu(), addr + u32(i), bytes[i]);
}
void DriverMachine::fill(u32 addr, u32 size, u8 value) {
  for (u32 i = 0; i < size; ++i) rt::write8(cpu(), addr + i, value);
}
u8 DriverMachine::u8_at(u32 addr) { return rt::read8(cpu(), addr); }
u16 DriverMachine::u16_at(u32 addr) { return rt::read16(cpu(), addr); }
u32 DriverMachine::u32_at(u32 addr) { return rt::read32(cpu(), addr); }
std::vector<u8> DriverMachine::bytes_at(u32 addr, u32 size) {
  std::vector<u8> out(size);
  for (u32 i = 0; i < size; ++i) out[i] = rt::read8(cpu(), addr + i);
  return out;
}

void memcpy_effect(rt::Cpu& cpu) {
  const u32 dst = cpu.regs.gpr[3], src = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  // The whole source is read before the first write, so overlapping ranges copy correctly.
  std::vector<u8> bytes(n);
  for (u32 i = 0; i < n; ++i) bytes[i] = rt::read8(cpu, src + i);
  for (u32 i = 0; i < n; ++i) rt::write8(cpu, dst + i, bytes[i]);
}

void memset_effect(rt::Cpu& cpu) {
  const u32 dst = cpu.regs.gpr[3], value = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  for (u32 i = 0; i < n; ++i) rt::write8(cpu, dst + i, u8(value));
}

void memcmp_effect(rt::Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  u32 result = 0;
  for (u32 i = 0; i < n; ++i) {
    // Bytes compare as unsigned, so 0x80 ranks above 0x7F; a count of zero gives 0.
    const u8 x = rt::read8(cpu, a + i), y = rt::read8(cpu, b + i);
    if (x != y) {
      result = x < y ? 0xFFFFFFFF : 1;
      break;
    }
  }
  cpu.regs.gpr[3] = result;
}

void strlen_effect(rt::Cpu& cpu) {
  const u32 s = cpu.regs.gpr[3];
  u32 n = 0;
  while (rt::read8(cpu, s + n) != 0) ++n;
  cpu.regs.gpr[3] = n;
}

void strncpy_effect(rt::Cpu& cpu) {
  const u32 dst = cpu.regs.gpr[3], src = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  bool ended = false;
  for (u32 i = 0; i < n; ++i) {
    // Nothing is read past the source's NUL. "ab" with a count of 4 writes 'a', 'b', 0, 0, while a
    // count of 2 writes no terminator.
    const u8 c = ended ? 0 : rt::read8(cpu, src + i);
    if (c == 0) ended = true;
    rt::write8(cpu, dst + i, c);
  }
}

}  // namespace korv::game::driver_testing
