#include "sub6_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/guest_data.h"
#include "game/testing/callee_saved.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"

namespace korv::game::sub6_tests {

// Entries are compared as whole strings, so the layout must match the hardware log exactly. The
// address is padded to eight digits and the value is not: byte 8 at kFifo gives "write CC008000 1
// 8".
std::string hw_write(u32 addr, u32 size, u32 value) { return fmt::format("write {:08X} {} {:X}", addr, size, value); }
std::string hw_read(u32 addr, u32 size) { return fmt::format("read {:08X} {}", addr, size); }

Log fifo8(u32 value) { return {hw_write(kFifo, 1, value & 0xFF)}; }
Log fifo16(u32 value) { return {hw_write(kFifo, 2, value & 0xFFFF)}; }
Log fifo32(u32 value) { return {hw_write(kFifo, 4, value)}; }
Log fifo_f32(f32 value) { return fifo32(bits(value)); }
Log bp(u32 word) { return fifo8(0x61) + fifo32(word); }
Log cp(u32 reg, u32 value) { return fifo8(0x08) + fifo8(reg) + fifo32(value); }

// The header word holds the count less one above the address: two values at 0x1040 give
// 0x00011040. The list needs at least one value, since an empty one would wrap the count.
Log xf(u32 addr, std::initializer_list<u32> values) {
  Log out = fifo8(0x10) + fifo32((u32(values.size() - 1) << 16) | addr);
  for (const u32 v : values) out = out + fifo32(v);
  return out;
}

// Log is a plain vector of strings, so argument-dependent lookup does not find this operator;
// callers need it visible from their own namespace.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Log fifo_of(const Log& log) {
  Log out;
  const std::string prefix = fmt::format("write {:08X} ", kFifo);
  for (const std::string& entry : log)
    if (entry.starts_with(prefix)) out.push_back(entry);
  return out;
}

GxFixture::GxFixture(std::initializer_list<const char*> units) {
  set_u32(kGxPointer, kGx);
  for (const char* unit : units) register_unit(unit);
}

void write_code_constants(rt::Cpu& cpu) {
  const u32 pool = kSda2Base + 0x220;
  rt::write64(cpu, pool, 0x4330000000000000);         // the unsigned integer's bias
  rt::write32(cpu, pool + 0x8, 0x43800000);           // 256
  rt::write64(cpu, pool + 0x10, 0x4330000080000000);  // the signed integer's bias
  // Position decides the address: 2.0f is entry 3 and lands at pool + 0x24. Inserting a value
  // shifts every later one away from the offset the code loads.
  const f32 singles[] = {
      0.0f,  0.5f,  1.0f, 2.0f,  3.0f,   8388638.0f,  3.1415927410125732f,  180.0f, 90.0f, 1000.0f, -1000.0f,
      -1.0f, -2.0f, 4.0f, -4.0f, 342.0f, 16777215.0f, 0.01745329238474369f, 16.0f,  32.0f, 10.0f,   3.99f};
  for (u32 i = 0; i < std::size(singles); ++i) rt::write32(cpu, pool + 0x18 + 4 * i, bits(singles[i]));
}

void load_code(testing::LockstepBench& bench, const korv::testing::GuestCode& code) {
  bench.load(code);
  write_code_constants(bench.cpu());
}

void GxFixture::load(const korv::testing::GuestCode& code) {
  rt::write_bytes(cpu(), code.base, code.bytes);
  write_code_constants(cpu());
}

u32 GxFixture::gx32(u32 offset) { return rt::read32(cpu(), kGx + offset); }
u16 GxFixture::gx16(u32 offset) { return rt::read16(cpu(), kGx + offset); }
u8 GxFixture::gx8(u32 offset) { return rt::read8(cpu(), kGx + offset); }
f32 GxFixture::gxf(u32 offset) { return single(gx32(offset)); }
u32 GxFixture::read32(u32 addr) { return rt::read32(cpu(), addr); }
f32 GxFixture::readf(u32 addr) { return single(rt::read32(cpu(), addr)); }

mem::WriteLog GxFixture::call_with(u32 addr, std::initializer_list<u32> args) {
  u32 r = 3;
  for (const u32 a : args) cpu().regs.gpr[r++] = a;
  return call(addr);
}

// The scan runs to the end of the image, not of the function, so a k beyond the function's own
// calls can match one in a later function.
u32 after_bl(const korv::testing::GuestCode& code, u32 function, u32 target, u32 k) {
  for (u32 pc = function; pc + 4 <= code.base + code.bytes.size(); pc += 4) {
    const std::size_t at = pc - code.base;
    const u32 word =
        u32(code.bytes[at]) << 24 | u32(code.bytes[at + 1]) << 16 | u32(code.bytes[at + 2]) << 8 | code.bytes[at + 3];
    // Primary opcode 18 with the absolute bit clear and the link bit set; a plain b, which saves
    // no return address, is skipped.
    if ((word & 0xFC000003) != 0x48000001) continue;
    const u32 offset = word & 0x03FFFFFC;
    // Sign-extends the 26-bit offset: 0x03FFFFF0 becomes 0xFFFFFFF0, a branch back by 16 bytes.
    const u32 to = pc + ((offset & 0x02000000) ? offset | 0xFC000000 : offset);
    // k counts down only on calls to the target, because the right side of && is not evaluated for
    // other calls.
    if (to == target && k-- == 0) return pc + 4;
  }
  ADD_FAILURE() << fmt::format("no bl to {:08X} in the guest code of {:08X}", target, function);
  return 0;
}

std::string marked(const std::string& name, std::initializer_list<u32> args) {
  std::vector<std::string> texts;
  for (const u32 a : args) texts.push_back(fmt::format("{:X}", a));
  return fmt::format("{}({})", name, fmt::join(texts, ", "));
}

void mark(GxFixture& f, u32 addr, const std::string& name, u32 args, std::function<void(rt::Cpu&)> effect) {
  f.stub(addr, [&f, name, args, effect](rt::Cpu& cpu) {
    std::vector<std::string> texts;
    for (u32 i = 0; i < args; ++i) texts.push_back(fmt::format("{:X}", cpu.regs.gpr[3 + i]));
    // Logged before the effect runs, so hardware writes the effect makes come after the call's own
    // entry. The text has the form marked() builds.
    f.mmio_log.push_back(fmt::format("{}({})", name, fmt::join(texts, ", ")));
    if (effect) effect(cpu);
  });
}

std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  mem::WriteLog off;
  // Stack means from 64 KiB below kStackTop up to 0x100 bytes above it. Only a store's start
  // address is tested.
  for (const mem::WriteLogEntry& entry : log)
    if (entry.addr < testing::kStackTop - 0x10000 || entry.addr >= testing::kStackTop + 0x100) off.push_back(entry);
  return testing::store_texts(off);
}

void write_texgen_jump_tables(rt::Cpu& cpu) {
  constexpr u32 kSourceTable = 0x80401110;
  constexpr u32 kCoordinateTable = 0x804010F4;
  const u32 sources[21] = {0x8033C8E0, 0x8033C8EC, 0x8033C8F8, 0x8033C904, 0x8033C920, 0x8033C928, 0x8033C930,
                           0x8033C938, 0x8033C940, 0x8033C948, 0x8033C950, 0x8033C958, 0x8033C95C, 0x8033C95C,
                           0x8033C95C, 0x8033C95C, 0x8033C95C, 0x8033C95C, 0x8033C95C, 0x8033C910, 0x8033C918};
  for (u32 s = 0; s < 21; ++s) rt::write32(cpu, kSourceTable + 4 * s, sources[s]);
  // Seven entries fill the space up to the source table exactly (0x804010F4 + 28 = 0x80401110); an
  // eighth would overwrite the entry of source 0.
  const u32 coordinates[7] = {0x8033CA6C, 0x8033CA8C, 0x8033CAAC, 0x8033CACC, 0x8033CAEC, 0x8033CB04, 0x8033CB24};
  for (u32 c = 0; c < 7; ++c) rt::write32(cpu, kCoordinateTable + 4 * c, coordinates[c]);
}

void cvt_fp2unsigned(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  // The range tests come before the cast because converting a NaN or an out-of-range double to u32
  // is undefined in C++. NaN is tested by name since it fails both comparisons.
  cpu.regs.gpr[3] = std::isnan(x) || x >= 4294967296.0 ? 0xFFFFFFFF : x < 0 ? 0 : u32(x);
}

// The low word of b >> 29 drops the sign and the top two exponent bits, so these are folded into
// the lowest three bits: 1.0 gives 0xFF800001 and -1.0 gives 0xFF800005.
void cvt_revealing(rt::Cpu& cpu) {
  const u64 b = ppc::bits_of(cpu.regs.fpr[1].ps0);
  cpu.regs.gpr[3] = u32(b >> 29) ^ u32(b >> 61);
}

u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

namespace {

struct BenchHardware : rt::Mmio {
  Hardware* hardware;
  std::size_t answered = 0;
  explicit BenchHardware(Hardware* h) : hardware(h) {}
  u32 read(rt::Cpu&, u32 addr, u32 size) override {
    hardware->log.push_back(hw_read(addr, size));
    return answered < hardware->answers.size() ? hardware->answers[answered++] : 0;
  }
  void write(rt::Cpu&, u32 addr, u32 size, u32 value) override { hardware->log.push_back(hw_write(addr, size, value)); }
};

}  // namespace

std::unique_ptr<testing::LockstepBench> bench_with_hardware(Hardware& hardware) {
  auto bench = std::make_unique<testing::LockstepBench>();
  rt::set_mmio(bench->cpu(), std::make_unique<BenchHardware>(&hardware));
  return bench;
}

testing::CheckResult check_once(testing::LockstepBench& bench, u32 addr) {
  // Copied, not referenced, because the check that follows advances the same totals.
  const rt::CheckStats before = rt::lockstep_state(bench.cpu()).stats[addr];
  testing::CheckResult result = bench.check(addr);
  result.checks -= before.checks;
  result.uninitialized -= before.uninitialized;
  return result;
}

void expect_clean_check(testing::LockstepBench& bench, u32 addr) {
  const testing::CheckResult result = check_once(bench, addr);
  // Without this count, a check that did not run would pass with an empty mismatch list.
  EXPECT_EQ(result.checks, 1u);
  EXPECT_EQ(result.uninitialized, 0u);
  EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
}

void record_stand_in_call(rt::Cpu& cpu, u32 ints, u32 floats) {
  const u32 n = rt::read32(cpu, kStandInLog);
  // Entries are 64 bytes in a ring of 64, so the call after the 64th reuses the first entry. Eight
  // integers fill the first 32 bytes and four doubles the rest; more would run into the next field
  // or entry.
  const u32 entry = kStandInLog + 8 + 64 * (n % 64);
  for (u32 i = 0; i < ints; ++i) rt::write32(cpu, entry + 4 * i, cpu.regs.gpr[3 + i]);
  for (u32 i = 0; i < floats; ++i) rt::write64(cpu, entry + 32 + 8 * i, ppc::bits_of(cpu.regs.fpr[1 + i].ps0));
  rt::write32(cpu, kStandInLog, n + 1);
  // The result differs from r3 for every input, as the difference 4 * r3 + 3 is odd. A caller that
  // ignores the result and keeps its old r3 therefore shows.
  cpu.regs.gpr[3] = cpu.regs.gpr[3] * 5 + 3;
}

FpModeScope::FpModeScope(u8 mode) { ppc::set_fp_mode(mode); }
// Sets the console mode rather than the mode found on entry, so an inner scope's end also ends an
// outer scope's mode.
FpModeScope::~FpModeScope() { ppc::set_fp_mode(ppc::kConsoleSemantics); }

std::vector<std::string> port_guest_differences(testing::LockstepBench& bench, u32 addr,
                                                const std::function<void(rt::Cpu&)>& prepare, u32 lo, u32 hi) {
  rt::Cpu& cpu = bench.cpu();
  prepare(cpu);
  const rt::Regs start = cpu.regs;
  // Only [lo, hi) is put back between the runs. The range must cover whatever the function both
  // writes and reads, or the second run starts from the first run's data.
  std::vector<u8> memory(hi - lo);
  for (u32 a = lo; a < hi; ++a) memory[a - lo] = rt::read8(cpu, a);
  const auto run = [&](rt::FnMode mode) {
    cpu.regs = start;
    for (u32 a = lo; a < hi; ++a) rt::write8(cpu, a, memory[a - lo]);
    rt::set_fn_mode(cpu, addr, mode);
    testing::call_keeping_callee_saved(cpu, addr, testing::kReturnAddress);
    rt::set_fn_mode(cpu, addr, rt::fn_mode::port);
    std::vector<u8> after(hi - lo);
    for (u32 a = lo; a < hi; ++a) after[a - lo] = rt::read8(cpu, a);
    return std::pair{cpu.regs, after};
  };
  const auto [port, port_memory] = run(rt::fn_mode::port);
  const auto [guest, guest_memory] = run(rt::fn_mode::interpret);
  std::vector<std::string> out;
  const auto differs = [&](const std::string& what, u64 p, u64 g) {
    if (p != g) out.push_back(fmt::format("{}: port {:X}, guest {:X}", what, p, g));
  };
  // Called from the host, interpreted code sees the runtime's own return
  // address in LR, not the caller's; a register holding it (a saved LR
  // reloaded into r0) is the same value in both runs.
  const auto same_return = [&](u32 p, u32 g) { return p == testing::kReturnAddress && g == guest.lr; };
  for (u32 i = 0; i < 32; ++i) {
    if (!same_return(port.gpr[i], guest.gpr[i])) differs(fmt::format("r{}", i), port.gpr[i], guest.gpr[i]);
    // Compared as bits, so equal NaNs match and 0.0 differs from -0.0.
    differs(fmt::format("f{}.ps0", i), ppc::bits_of(port.fpr[i].ps0), ppc::bits_of(guest.fpr[i].ps0));
    differs(fmt::format("f{}.ps1", i), ppc::bits_of(port.fpr[i].ps1), ppc::bits_of(guest.fpr[i].ps1));
  }
  differs("cr", port.cr, guest.cr);
  differs("xer", port.xer, guest.xer);
  differs("ctr", port.ctr, guest.ctr);
  differs("fpscr", port.fpscr, guest.fpscr);
  for (u32 a = lo; a < hi; ++a) differs(fmt::format("byte {:08X}", a), port_memory[a - lo], guest_memory[a - lo]);
  return out;
}

// Kept as bit patterns so that loading a signalling NaN as a float cannot quiet it. Bit 22 marks a
// quiet NaN: 0x7FC12345 has it and 0x7F800001 does not.
std::vector<u32> special_singles() {
  return {0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000,
          0x7FC12345, 0xFFD54321, 0x7F800001, 0xFFA00005, 0x00000001, 0x80000001, 0x007FFFFF, 0x807FFFFF,
          0x00400000, 0x00800000, 0x80800000, 0x7F7FFFFF, 0xFF7FFFFF, 0x3EAAAAAB, 0x40490FDB, 0xC2F6E979,
          0x33800000, 0x4B800001, 0x3DCCCCCD, 0x1E3CE508, 0x5F000000, 0x0DA24260};
}

}  // namespace korv::game::sub6_tests
