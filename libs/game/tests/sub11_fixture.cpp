/*
 * Test support that prepares guest memory and argument registers, runs a guest function and turns
 * what it called or stored into text that a test can compare. Sub11Fixture replaces callees with
 * host lambdas and reads back the recorded calls, while Sub11Bench registers stateless host
 * functions whose log, answer table and object heap live at fixed guest addresses above its arena.
 * A bench test registers callees and sets answers first, then runs a check, then reads the log.
 * The free functions at the end cover saved registers and stores outside the stack.
 */
#include "guest_branch.h"
#include "sub11_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/fn_table.h"
#include "rt/symbols.h"

namespace korv::game::sub11_tests {

// File and message are printed as guest addresses, not followed to their strings, and line is
// decimal: (0x80400000, 18, 0) gives "__assert(80400000, 18, 00000000)".
std::string assert_text(u32 file, u32 line, u32 message) {
  return fmt::format("__assert({:08X}, {}, {:08X})", file, line, message);
}
std::string vozaz_text(u32 file, u32 line, u32 message) {
  return fmt::format("TUL_Vozaz({:08X}, {}, {:08X})", file, line, message);
}

Sub11Fixture::Sub11Fixture(std::initializer_list<const char*> units) {
  for (const char* unit : units) register_unit(unit);
}

void Sub11Fixture::load(const korv::testing::GuestCode& code) { rt::write_bytes(cpu(), code.base, code.bytes); }

// hi is exclusive and an empty range writes nothing. Both bounds should be word-aligned, since the
// last word is written whole.
void Sub11Fixture::fill_blr(u32 lo, u32 hi) {
  for (u32 at = lo; at < hi; at += 4) set_u32(at, 0x4E800020);
}

void Sub11Fixture::plant_sites(u32 function, std::initializer_list<u32> targets, u32 indirect) {
  const auto range = rt::function_code_range(function);
  if (!range) vozaz(fmt::format("no guest range for {:08X}", function));
  u32 at = function;
  const auto put = [&](u32 word) {
    // Checked before each word, so nothing lands past the exclusive end: a 16-byte function holds
    // the two prologue words and two calls, and a third call stops.
    if (at >= range->second) vozaz(fmt::format("the call sites of {:08X} do not fit", function));
    set_u32(at, word);
    at += 4;
  };
  put(0x7C0802A6);  // mflr r0
  put(0x90010004);  // stw r0, 4(r1)
  // A bl holds a displacement from its own address, so the word is built from `at` before put
  // advances it.
  for (const u32 target : targets) put(bl_word(at, target));
  for (u32 i = 0; i < indirect; ++i) put(0x4E800021);  // blrl
}

u32 Sub11Fixture::alloc(u32 size) {
  static constexpr u32 kArenaEnd = 0x80700000;
  u32& next = arena_next_;
  if (next == 0) next = kArena;
  const u32 at = next;
  // Rounds the cursor up to the next multiple of 32: 0x50 bytes at 0x80600000 move it to
  // 0x80600060.
  next = (next + size + 31) & ~31u;
  // Stops before the zeroing loop writes beyond the arena; filling it exactly to the end is
  // allowed.
  if (next > kArenaEnd) vozaz("the test arena is full");
  for (u32 i = 0; i < size; ++i) rt::write8(cpu(), at + i, 0);
  return at;
}

// Each offset must leave room for a word within `size`, because the next allocation follows
// directly after the record.
u32 Sub11Fixture::make_class(std::initializer_list<std::pair<u32, u32>> slots, u32 size) {
  const u32 record = alloc(size);
  for (const auto& [offset, fn] : slots) {
    set_u32(record + offset, fn);
    stub(fn);
  }
  return record;
}

void Sub11Fixture::stub_stops() {
  stub(a::__assert, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
  stub(a::TUL_Vozaz, [](rt::Cpu& c) { vozaz(vozaz_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
}

void Sub11Fixture::stub_all(std::initializer_list<u32> addrs) {
  for (const u32 addr : addrs) stub(addr);
}

void Sub11Fixture::stub_r3(u32 addr, u32 value) {
  stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}

void Sub11Fixture::stub_r3_seq(u32 addr, std::vector<u32> values) {
  // The counter lives in the closure and advances on each call, so {1, 2} answers 1, 2, 2, 2. The
  // list needs at least one value, since the fallback index is size minus one.
  stub(addr, [values = std::move(values), n = std::size_t(0)](rt::Cpu& c) mutable {
    c.regs.gpr[3] = values[n < values.size() ? n : values.size() - 1];
    ++n;
  });
}

mem::WriteLog Sub11Fixture::call_with(u32 addr, std::initializer_list<u32> args) {
  u32 r = 3;
  // Registers beyond the given arguments keep their earlier contents.
  for (const u32 arg : args) cpu().regs.gpr[r++] = arg;
  return call(addr);
}

u32 Sub11Fixture::word(u32 addr) { return rt::read32(cpu(), addr); }
u16 Sub11Fixture::half(u32 addr) { return rt::read16(cpu(), addr); }
f32 Sub11Fixture::single(u32 addr) { return sub6_tests::single(rt::read32(cpu(), addr)); }

std::vector<u32> Sub11Fixture::targets(std::initializer_list<u32> ignore) const {
  std::vector<u32> out;
  for (const testing::StubCall& call : calls())
    if (std::find(ignore.begin(), ignore.end(), call.target) == ignore.end()) out.push_back(call.target);
  return out;
}

namespace {

constexpr u32 kLogCount = 0x806E0000;  // entries follow, 7 words each
constexpr u32 kLogEntries = kLogCount + 0x10;
constexpr u32 kAnswerCount = 0x806D0000;  // {addr, r3} pairs follow
// A cursor of zero means no object was handed out yet. Objects start at kHeap and have room for
// 255 of 0x100 bytes before the answer table at 0x806D0000.
constexpr u32 kHeapNext = 0x806C0000;
constexpr u32 kHeap = 0x806C0100;
constexpr u32 kObjectSize = 0x100;

// Linear search for the first matching pair; an address without one gives 0, the same as an
// explicit answer of 0.
u32 answer_of(rt::Cpu& cpu, u32 addr) {
  const u32 n = rt::read32(cpu, kAnswerCount);
  for (u32 i = 0; i < n; ++i)
    if (rt::read32(cpu, kAnswerCount + 8 + 8 * i) == addr) return rt::read32(cpu, kAnswerCount + 12 + 8 * i);
  return 0;
}

// Logs the callee's address, its first `n` integer arguments (0 for the
// others) and, when `f` is set, f1; answers r3 from the table.
void log_call(rt::Cpu& cpu, u32 n_args, bool f) {
  // The callee's address comes from the runtime's function stack, which lets one host function
  // serve many guest addresses.
  const u32 self = cpu.fn_stack.back();
  const u32 n = rt::read32(cpu, kLogCount);
  const u32 entry = kLogEntries + 28 * n;
  // Keeps the exact bits of the double, high word first, so 1.0 is logged as 3FF00000 00000000 and
  // -0.0 stays distinct from 0.0.
  const u64 f1 = f ? std::bit_cast<u64>(cpu.regs.fpr[1].ps0) : 0;
  u32 words[7] = {self, 0, 0, 0, 0, u32(f1 >> 32), u32(f1)};
  for (u32 i = 0; i < n_args && i < 4; ++i) words[1 + i] = cpu.regs.gpr[3 + i];
  for (u32 i = 0; i < 7; ++i) rt::write32(cpu, entry + 4 * i, words[i]);
  rt::write32(cpu, kLogCount, n + 1);
  // Must come after the arguments are copied, because r3 is both the first argument and the
  // result.
  cpu.regs.gpr[3] = answer_of(cpu, self);
}

// The argument count and float flag are template parameters, so each combination is a separate
// function without captured state; the table below is indexed by [float][count].
template <u32 N, bool F>
void logging_callee(rt::Cpu& cpu) {
  log_call(cpu, N, F);
}

constexpr rt::HostFn kLoggingCallees[2][5] = {
    {logging_callee<0, false>, logging_callee<1, false>, logging_callee<2, false>, logging_callee<3, false>,
     logging_callee<4, false>},
    {logging_callee<0, true>, logging_callee<1, true>, logging_callee<2, true>, logging_callee<3, true>,
     logging_callee<4, true>},
};

// tulNew: a zero-filled object with its class word, logged like the others.
void tul_new_callee(rt::Cpu& cpu) {
  // Read before log_call, which overwrites r3 with the table's answer. The object address replaces
  // that answer at the end, so answer() has no effect on tulNew.
  const u32 cls = cpu.regs.gpr[3];
  log_call(cpu, 1, false);
  u32 next = rt::read32(cpu, kHeapNext);
  if (next == 0) next = kHeap;
  for (u32 i = 0; i < kObjectSize; i += 4) rt::write32(cpu, next + i, 0);
  rt::write32(cpu, next, cls);
  rt::write32(cpu, kHeapNext, next + kObjectSize);
  cpu.regs.gpr[3] = next;
}

void assert_callee(rt::Cpu& cpu) { vozaz(assert_text(cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5])); }
void vozaz_callee(rt::Cpu& cpu) { vozaz(vozaz_text(cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5])); }

}  // namespace

Sub11Bench::Sub11Bench() {
  register_port(a::tulNew, tul_new_callee, rt::return_kind::r3);
  register_port(a::__assert, assert_callee, rt::return_kind::none);
  register_port(a::TUL_Vozaz, vozaz_callee, rt::return_kind::none);
}

// The count is clamped to the table's last column: a callee declared with six arguments logs r3 to
// r6.
void Sub11Bench::logged(u32 int_args, bool float_arg, std::initializer_list<u32> addrs) {
  for (const u32 addr : addrs)
    register_port(addr, kLoggingCallees[float_arg ? 1 : 0][std::min(int_args, 4u)], rt::return_kind::r3_r4_f1);
}

void Sub11Bench::answer(u32 addr, u32 r3) {
  const u32 n = rt::read32(cpu(), kAnswerCount);
  for (u32 i = 0; i < n; ++i) {
    // Replaces an existing pair in place, since answer_of stops at the first match and would not
    // reach a later duplicate.
    if (rt::read32(cpu(), kAnswerCount + 8 + 8 * i) == addr) return rt::write32(cpu(), kAnswerCount + 12 + 8 * i, r3);
  }
  rt::write32(cpu(), kAnswerCount + 8 + 8 * n, addr);
  rt::write32(cpu(), kAnswerCount + 12 + 8 * n, r3);
  rt::write32(cpu(), kAnswerCount, n + 1);
}

u32 Sub11Bench::alloc(u32 size) {
  // The arena ends where the object heap's cursor word begins, so test records cannot overlap the
  // callees' own data.
  static constexpr u32 kArenaEnd = 0x806C0000;
  if (arena_next_ == 0) arena_next_ = kArena;
  const u32 at = arena_next_;
  arena_next_ = (arena_next_ + size + 31) & ~31u;
  if (arena_next_ > kArenaEnd) vozaz("the bench arena is full");
  for (u32 i = 0; i < size; ++i) rt::write8(cpu(), at + i, 0);
  return at;
}

void Sub11Bench::set_u32(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
void Sub11Bench::set_f32(u32 addr, f32 value) { rt::write32(cpu(), addr, std::bit_cast<u32>(value)); }
u32 Sub11Bench::word(u32 addr) { return rt::read32(cpu(), addr); }

// Arguments a callee was not registered to take show as 0, just like real zeros: a one-argument
// callee may give "80381C18(1, 0, 0, 0; 0000000000000000)".
std::vector<std::string> Sub11Bench::log() {
  std::vector<std::string> out;
  const u32 n = word(kLogCount);
  for (u32 i = 0; i < n; ++i) {
    const u32 e = kLogEntries + 28 * i;
    out.push_back(fmt::format("{:08X}({:X}, {:X}, {:X}, {:X}; {:08X}{:08X})", word(e), word(e + 4), word(e + 8),
                              word(e + 12), word(e + 16), word(e + 20), word(e + 24)));
  }
  return out;
}

// Resets the count alone; old entries are overwritten as new calls arrive, and answers and heap
// objects stay.
void Sub11Bench::clear_log() { set_u32(kLogCount, 0); }

testing::CheckResult Sub11Bench::check_with(u32 addr, std::initializer_list<u32> args) {
  u32 r = 3;
  for (const u32 arg : args) cpu().regs.gpr[r++] = arg;
  return sub6_tests::check_once(*this, addr);
}

namespace {
void host_sinf(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::sin(cpu.regs.fpr[1].ps0)); }
void host_cosf(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::cos(cpu.regs.fpr[1].ps0)); }
void host_acosf(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::acos(cpu.regs.fpr[1].ps0)); }
void host_sqrtf(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::sqrt(cpu.regs.fpr[1].ps0)); }
void host_rotation_z(rt::Cpu& cpu) {
  const f32 s = f32(std::sin(cpu.regs.fpr[1].ps0)), c = f32(std::cos(cpu.regs.fpr[1].ps0));
  // Three rows of four words with a zero translation column, written to the address in r3; angle 0
  // gives the identity. The axis argument is not read.
  const f32 m[12] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0};
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, std::bit_cast<u32>(m[i]));
}
}  // namespace

void register_host_maths(Sub11Bench& bench) {
  bench.register_port(a::sinf, host_sinf, rt::return_kind::f1);
  bench.register_port(a::cosf, host_cosf, rt::return_kind::f1);
  bench.register_port(a::acosf, host_acosf, rt::return_kind::f1);
  bench.register_port(a::sqrtf__Ff, host_sqrtf, rt::return_kind::f1);
  bench.register_port(a::MTXRotRad, host_rotation_z, rt::return_kind::none);
}

void expect_clean_check_with(Sub11Bench& bench, u32 addr, std::initializer_list<u32> args) {
  const testing::CheckResult result = bench.check_with(addr, args);
  // Without this, a run that compared nothing would also show an empty mismatch list and pass.
  EXPECT_EQ(result.checks, 1u);
  EXPECT_EQ(result.uninitialized, 0u);
  EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
}

namespace {
// Marks differ by register, so a swapped restore shows up too: r14 holds 0x5A5A000E and f14 holds
// -1.21875. Division by 64 is exact in binary, which makes the equality test reliable.
u32 gpr_mark(u32 r) { return 0x5A5A0000 | r; }
f64 fpr_mark(u32 f) { return -1.0 - f / 64.0; }
}  // namespace

// Call this before the guest function and changed_saved_registers after it, on the same Cpu.
void mark_saved_registers(rt::Cpu& cpu) {
  for (u32 r = 14; r < 32; ++r) cpu.regs.gpr[r] = gpr_mark(r);
  for (u32 f = 14; f < 32; ++f) cpu.regs.fpr[f] = {fpr_mark(f), fpr_mark(f)};
}

std::vector<std::string> changed_saved_registers(const rt::Cpu& cpu) {
  std::vector<std::string> out;
  for (u32 r = 14; r < 32; ++r)
    if (cpu.regs.gpr[r] != gpr_mark(r)) out.push_back(fmt::format("r{}", r));
  for (u32 f = 14; f < 32; ++f)
    if (cpu.regs.fpr[f].ps0 != fpr_mark(f)) out.push_back(fmt::format("f{}", f));
  return out;
}

std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  // Drops entries whose start address lies from 64 KiB below kStackTop up to 0x100 bytes above it,
  // and keeps the rest in order.
  mem::WriteLog off;
  for (const mem::WriteLogEntry& entry : log)
    if (entry.addr < testing::kStackTop - 0x10000 || entry.addr >= testing::kStackTop + 0x100) off.push_back(entry);
  return testing::store_texts(off);
}

std::string store(u32 addr, u32 word) { return fmt::format("{:08X}: {:08X}", addr, word); }
// Pads to four digits to show the store's width: 0x1F at 0x80600010 gives "80600010: 001F".
std::string store16(u32 addr, u16 half) { return fmt::format("{:08X}: {:04X}", addr, half); }

}  // namespace korv::game::sub11_tests
