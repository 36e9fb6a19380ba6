#include "game/testing/port_fixture.h"

#include <bit>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/guest_data.h"
#include "game/testing/argument_registers.h"
#include "game/testing/callee_saved.h"
#include "game/testing/return_check.h"
#include "game/unit_table.h"
#include "mem/journal.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/stand_ins.h"
#include "rt/symbols.h"

namespace korv::game::testing {

namespace {

// The read position lives here, not in the fixture. With answers {5, 7}, three reads give 5, 7 and
// 0; the read past the end does not advance the index, so a value appended then answers the
// fourth. Replacing mmio_answers does not rewind it.
struct FixtureMmio : rt::Mmio {
  PortFixture* fixture;
  std::size_t answered = 0;
  explicit FixtureMmio(PortFixture* f) : fixture(f) {}
  u32 read(rt::Cpu&, u32 addr, u32 size) override {
    fixture->mmio_log.push_back(fmt::format("read {:08X} {}", addr, size));
    return answered < fixture->mmio_answers.size() ? fixture->mmio_answers[answered++] : 0;
  }
  void write(rt::Cpu&, u32 addr, u32 size, u32 value) override {
    fixture->mmio_log.push_back(fmt::format("write {:08X} {} {:X}", addr, size, value));
  }
};

}  // namespace

PortFixture::PortFixture() : cpu_(rt::new_cpu()) {
  rt::Cpu& c = *cpu_;
  seed_callee_saved(c.regs);
  c.regs.gpr[1] = kStackTop;
  c.regs.gpr[2] = kSda2Base;
  c.regs.gpr[13] = kSdaBase;
  rt::set_mmio(c, std::make_unique<FixtureMmio>(this));
  rt::set_return_resolver(c, rt::function_code_range);
  rt::set_address_namer(c, [](u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  returns_checked_ = std::make_unique<ReturnsChecked>(c);
}

// Defined here because the header only forward-declares ReturnsChecked. Members are destroyed in
// reverse order, so returns_checked_ puts the Cpu's recording flag and watch back before cpu_ is
// freed.
PortFixture::~PortFixture() = default;

void PortFixture::register_unit(std::string_view unit) {
  for (const Unit& entry : unit_table()) {
    if (entry.name != unit) continue;
    entry.register_tu(*cpu_);
    return;
  }
  vozaz(fmt::format("no unit {} in the unit table", unit));
}

void PortFixture::stub(u32 addr, std::function<void(rt::Cpu&)> effect) {
  // A stand-in is a port of its own, reached through dispatch like any callee;
  // the closure lives in a hook that runs as the call begins.
  rt::register_fn(*cpu_, addr, rt::empty_port, rt::return_kind::r3_r4_f1);
  rt::add_hook(*cpu_, addr, rt::make_hook([this, addr, effect = std::move(effect)](rt::Cpu& c) {
    // Recorded before the effect runs, so the entry holds the arguments as the caller passed them
    // even when the effect overwrites r3 with a result.
    calls_.push_back(StubCall::of(c, addr));
    if (effect) effect(c);
  }));
}

StubCall StubCall::of(const rt::Cpu& cpu, u32 target) {
  StubCall call;
  call.target = target;
  // Index 0 is r3 here and f1 below, which arg() and farg() undo: arg(5) reads r[2], filled from
  // gpr[5].
  for (u32 i = 0; i < 8; ++i) call.r[i] = cpu.regs.gpr[3 + i];
  for (u32 i = 0; i < 8; ++i) call.f[i] = cpu.regs.fpr[1 + i].ps0;
  for (u32 i = 0; i < 8; ++i) call.f_ps1[i] = cpu.regs.fpr[1 + i].ps1;
  call.lr = cpu.regs.lr;
  call.sp = cpu.regs.gpr[1];
  call.cr = cpu.regs.cr;
  return call;
}

std::vector<StubCall> PortFixture::calls_to(u32 addr) const {
  std::vector<StubCall> out;
  for (const StubCall& call : calls_)
    if (call.target == addr) out.push_back(call);
  return out;
}

mem::WriteLog PortFixture::call(u32 addr) {
  mem::begin_write_log(cpu_->memory);
  try {
    rt::call_guest(*cpu_, addr, kReturnAddress);
  } catch (...) {
    // The log is closed on this path too, so a call that throws does not leave it open on the
    // memory; the stores gathered so far are dropped.
    mem::end_write_log(cpu_->memory);
    throw;
  }
  return mem::end_write_log(cpu_->memory);
}

void PortFixture::set_u8(u32 addr, u8 value) { rt::write8(*cpu_, addr, value); }
void PortFixture::set_u16(u32 addr, u16 value) { rt::write16(*cpu_, addr, value); }
void PortFixture::set_u32(u32 addr, u32 value) { rt::write32(*cpu_, addr, value); }
// Stores the bit pattern, not a converted integer: 1.0f is written as 3F800000.
void PortFixture::set_f32(u32 addr, f32 value) { rt::write32(*cpu_, addr, std::bit_cast<u32>(value)); }
void PortFixture::set_f64(u32 addr, f64 value) { rt::write64(*cpu_, addr, std::bit_cast<u64>(value)); }
void PortFixture::set_bytes(u32 addr, const std::vector<u8>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) rt::write8(*cpu_, addr + u32(i), bytes[i]);
}

std::vector<std::string> store_texts(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& entry : log) {
    std::string bytes;
    for (const u8 b : entry.data) bytes += fmt::format("{:02X}", b);
    out.push_back(fmt::format("{:08X}: {}", entry.addr, bytes));
  }
  return out;
}

std::string call_text(const StubCall& call) {
  // The counts index the eight saved registers of each kind, so neither may exceed 8. Integers
  // come first whatever order the callee declares its parameters in.
  const ArgumentRegisters named = argument_registers(call.target).value_or(ArgumentRegisters{1, 0});
  std::string args;
  for (u32 i = 0; i < named.ints; ++i) args += fmt::format("{}{:08X}", args.empty() ? "" : ", ", call.r[i]);
  for (u32 i = 0; i < named.floats; ++i) args += fmt::format("{}{}", args.empty() ? "" : ", ", call.f[i]);
  return fmt::format("{:08X}({})", call.target, args);
}

std::vector<std::string> call_texts(const PortFixture& f) {
  std::vector<std::string> out;
  for (const StubCall& call : f.calls()) out.push_back(call_text(call));
  return out;
}

std::vector<u32> return_offsets(const PortFixture& f, u32 caller, u32 target) {
  std::vector<u32> out;
  // LR is the instruction after the call, so a call at offset 0x10 shows as 0x14. Calls of the
  // target from other functions are not filtered out, and one returning below `caller` gives a
  // wrapped unsigned value.
  for (const StubCall& call : f.calls_to(target)) out.push_back(call.lr - caller);
  return out;
}

}  // namespace korv::game::testing
