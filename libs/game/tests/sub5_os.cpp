/*
 * Runs guest functions on one PortFixture and turns what they do into lines of text that tests
 * compare. A stub stores its name by address; a call fills the argument registers, runs the
 * function and keeps its stores, and the trace later joins the fixture's call log with the stored
 * names. The helpers that build expected lines must therefore match the fixture's format exactly.
 * Lockstep runs use the register file instead, which keeps hardware values by address.
 */
#include "sub5_os.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "rt/bytes.h"

namespace korv::game::sub5 {

namespace {

// The fixture's stack: from well below kStackTop up to the caller's frame.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x10000 && addr < testing::kStackTop + 0x100; }

// Two digits per byte, zero-filled: value 5 in 2 bytes at 0x80001000 gives "80001000: 0005".
std::string bytes_text(u32 addr, u64 value, int bytes) {
  return fmt::format("{:08X}: {:0{}X}", addr, value, 2 * bytes);
}

}  // namespace

Os::Os(std::initializer_list<std::string_view> units, const korv::testing::GuestCode* code) {
  for (std::string_view unit : units) fx.register_unit(unit);
  if (code) rt::write_bytes(cpu(), code->base, code->bytes);
}

void Os::stub(u32 addr, const char* name, int args, std::function<void(rt::Cpu&)> effect) {
  names_[addr] = Named{name, args};
  // The stub installed in the fixture shares this cell, so changing its content swaps the effect
  // without installing a second stub.
  auto& cell = effects_[addr];
  if (cell) {  // a second stub at an address replaces the first
    *cell = std::move(effect);
    return;
  }
  cell = std::make_shared<std::function<void(rt::Cpu&)>>(std::move(effect));
  fx.stub(addr, [cell = cell](rt::Cpu& c) {
    if (*cell) (*cell)(c);
  });
}

void Os::stub_r3(u32 addr, const char* name, int args, u32 value) {
  stub(addr, name, args, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}

void Os::stub_r3_seq(u32 addr, const char* name, int args, std::vector<u32> values) {
  // The position is shared, so copies of the effect advance together. The list must not be empty,
  // since the last index is its size minus 1.
  auto next = std::make_shared<std::size_t>(0);
  stub(addr, name, args, [values = std::move(values), next](rt::Cpu& c) {
    c.regs.gpr[3] = values[std::min(*next, values.size() - 1)];
    ++*next;
  });
}

void Os::interrupts() {
  stub_r3(kOSDisableInterrupts, "OSDisableInterrupts", 0, kLevel);
  stub(kOSRestoreInterrupts, "OSRestoreInterrupts", 1);
  stub_r3(kOSEnableInterrupts, "OSEnableInterrupts", 0, 0);
}

void Os::division() {
  // A 64-bit value has its high word in the lower register: r3 and r4 hold the dividend, r5 and r6
  // the divisor.
  const auto pair = [](rt::Cpu& c, u32 first) { return i64((u64(c.regs.gpr[first]) << 32) | c.regs.gpr[first + 1]); };
  const auto answer = [](rt::Cpu& c, i64 v) {
    c.regs.gpr[3] = u32(u64(v) >> 32);
    c.regs.gpr[4] = u32(u64(v));
  };
  stub(kDiv2i, "__div2i", 4, [=](rt::Cpu& c) {
    const i64 a = pair(c, 3), b = pair(c, 5);
    // The smallest i64 divided by -1 overflows in C++, so the dividend is returned; the remainder
    // below avoids the same case by giving 0.
    answer(c, b == 0 ? 0 : i64(u64(a) == 0x8000000000000000ull && b == -1 ? a : a / b));
  });
  stub(kMod2i, "__mod2i", 4, [=](rt::Cpu& c) {
    const i64 a = pair(c, 3), b = pair(c, 5);
    answer(c, b == 0 ? a : (b == -1 ? 0 : a % b));
  });
}

void Os::system_time(i64 t) {
  stub(0x8034C410, "__OSGetSystemTime", 0, [t](rt::Cpu& c) {
    c.regs.gpr[3] = u32(u64(t) >> 32);
    c.regs.gpr[4] = u32(u64(t));
  });
}

void Os::distinct_registers(u32 gpr_base, u32 gqr_base) {
  for (u32 n = 0; n < 32; ++n) cpu().regs.gpr[n] = gpr_base + n;
  for (u32 n = 0; n < 8; ++n) cpu().regs.gqr[n] = gqr_base + n;
  // Must follow the loop, which also overwrites r1.
  cpu().regs.gpr[1] = testing::kStackTop;
}

Lines Os::call(u32 addr, std::initializer_list<u32> args) {
  u32 n = 3;
  for (u32 a : args) cpu().regs.gpr[n++] = a;
  all_stores_ = testing::store_texts(fx.call(addr));
  Lines out;
  // The first eight characters of a store line are its address in hexadecimal.
  for (const std::string& s : all_stores_)
    if (!on_stack(u32(std::stoul(s.substr(0, 8), nullptr, 16)))) out.push_back(s);
  return out;
}

Lines Os::trace() const {
  Lines out;
  const auto& calls = fx.calls();
  for (std::size_t i = calls_seen_; i < calls.size(); ++i) {
    const testing::StubCall& c = calls[i];
    // Names are looked up now, not at call time, so stubbing an address again also renames its
    // earlier calls. An address without a name prints as "(?)".
    const auto it = names_.find(c.target);
    if (it == names_.end()) {
      out.push_back(fmt::format("{:08X}(?)", c.target));
      continue;
    }
    std::string text = it->second.name + "(";
    for (int a = 0; a < it->second.args; ++a) text += fmt::format("{}{:X}", a ? ", " : "", c.r[a]);
    out.push_back(text + ")");
  }
  return out;
}

// The opening bracket is part of the match, so a name that is only the start of a longer one does
// not match.
Lines Os::trace_of(std::initializer_list<std::string_view> names) const {
  Lines out;
  for (const std::string& line : trace())
    for (std::string_view name : names)
      if (line.compare(0, name.size() + 1, std::string(name) + "(") == 0) out.push_back(line);
  return out;
}

u32 Os::word(u32 addr) { return rt::read32(cpu(), addr); }
u16 Os::half(u32 addr) { return rt::read16(cpu(), addr); }
u8 Os::byte(u32 addr) { return rt::read8(cpu(), addr); }
u64 Os::dword(u32 addr) { return rt::read64(cpu(), addr); }
void Os::set_u64(u32 addr, u64 value) {
  // Guest memory is big-endian, so the high word goes first.
  fx.set_u32(addr, u32(value >> 32));
  fx.set_u32(addr + 4, u32(value));
}

// r3 to r5 and GQR0 are left out. r1 is the stack top because distinct_registers sets it so.
Lines context_save_stores(u32 ctx, u32 gpr_base, u32 gqr_base) {
  Lines out{w32(ctx, gpr_base), w32(ctx + 4, testing::kStackTop), w32(ctx + 8, gpr_base + 2)};
  for (u32 n = 6; n < 32; ++n) out.push_back(w32(ctx + 4 * n, gpr_base + n));
  for (u32 n = 1; n < 8; ++n) out.push_back(w32(ctx + 420 + 4 * n, gqr_base + n));
  return out;
}

std::string w32(u32 addr, u32 value) { return bytes_text(addr, value, 4); }
std::string w16(u32 addr, u16 value) { return bytes_text(addr, value, 2); }
std::string w8(u32 addr, u8 value) { return bytes_text(addr, value, 1); }
std::string w64(u32 addr, u64 value) { return bytes_text(addr, value, 8); }

std::string rd(u32 addr, u32 size) { return fmt::format("read {:08X} {}", addr, size); }
std::string wr(u32 addr, u32 size, u32 value) { return fmt::format("write {:08X} {} {:X}", addr, size, value); }

u32 RegisterFile::read(rt::Cpu&, u32 addr, u32) {
  // A first read creates the entry as 0. The size is ignored, so each address is a register of its
  // own.
  const u32 stored = values[addr];
  const auto it = read_as.find(addr);
  return it == read_as.end() ? stored : it->second(stored);
}

void RegisterFile::write(rt::Cpu&, u32 addr, u32, u32 value) { values[addr] = value; }

RegisterFile& install_register_file(testing::LockstepBench& bench) {
  auto file = std::make_unique<RegisterFile>();
  // Taken before the move, because the Cpu owns the file afterwards.
  RegisterFile& ref = *file;
  rt::set_mmio(bench.cpu(), std::move(file));
  return ref;
}

void expect_lockstep_match(const testing::CheckResult& result) {
  // Without this, a run that compared nothing would pass with an empty mismatch list.
  EXPECT_EQ(result.checks, 1u);
  EXPECT_EQ(result.uninitialized, 0u);
  EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
}

}  // namespace korv::game::sub5
