#include "sub12_bench.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/cpu_host.h"
#include "sub12_engine.h"
#include "sub8_call_sites.h"

namespace korv::game::sub12 {

namespace {

// The slot functions receive only the Cpu, so they reach their bench through this pointer. The
// bench constructed last receives the calls.
Bench* active = nullptr;

// Makes the slot number part of the function itself: slot_fn<3> runs slot 3.
template <std::size_t I>
void slot_fn(rt::Cpu&) {
  active->run_slot(I);
}

template <std::size_t... I>
constexpr std::array<rt::HostFn, sizeof...(I)> slot_table(std::index_sequence<I...>) {
  return {&slot_fn<I>...};
}
// The 64 entries bound how many different addresses one bench can stand in for.
constexpr auto kSlots = slot_table(std::make_index_sequence<64>{});

// The FIFO of the GX write pipe; other hardware reads answer 0.
struct Fifo : rt::Mmio {
  std::vector<u32>* words;
  explicit Fifo(std::vector<u32>* w) : words(w) {}
  u32 read(rt::Cpu&, u32, u32) override { return 0; }
  void write(rt::Cpu&, u32 addr, u32 size, u32 value) override {
    // Writes of other sizes or to other addresses are dropped, so the list holds whole words only.
    if (addr == kFifo && size == 4) words->push_back(value);
  }
};

f32 rf_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wf_at(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }

}  // namespace

Bench::Bench(const korv::testing::GuestCode& code, const std::vector<std::string_view>& units) {
  active = this;
  bench_.load(code);
  // The functions the guest code leaves out (zero words in its image) get
  // their calls planted.
  for (const sub8::CallSites& sites : unit_call_sites()) {
    // The subtraction is unsigned: a function below the base wraps to a huge offset, so one
    // comparison covers both ends of the image.
    const bool inside = sites.function - code.base < code.bytes.size();
    if (!inside || rt::read32(cpu(), sites.function) == 0) sub8::plant_calls(cpu(), sites);
  }
  for (const std::string_view unit : units) bench_.register_unit(unit);
  rt::set_mmio(cpu(), std::make_unique<Fifo>(&fifo_));
}

Bench::~Bench() {
  if (active == this) active = nullptr;
}

// Calling this again for an address replaces its slot in place and keeps the function already
// registered there. A new address takes the next free slot.
void Bench::callee(u32 addr, u32 ints, u32 floats, Effect effect) {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].addr == addr) {
      slots_[i] = {addr, ints, floats, std::move(effect)};
      return;
    }
  ASSERT_LT(slots_.size(), kSlots.size());
  slots_.push_back({addr, ints, floats, std::move(effect)});
  bench_.register_port(addr, kSlots[slots_.size() - 1], rt::return_kind::r3_r4_f1);
}

void Bench::run_slot(std::size_t i) {
  const Slot& s = slots_[i];
  rt::Cpu& c = cpu();
  const u32 n = rt::read32(c, kLog);
  // Entry 2, for example, starts at kLog + 16 + 2 * 0x70 = 0x807000F0.
  const u32 at = kLog + 16 + n * kLogEntry;
  rt::write32(c, kLog, n + 1);
  rt::write32(c, at, s.addr);
  // Eight words end at +0x24, where LR goes, and eight doubles from +0x30 end at +0x70, the entry
  // size. Larger counts would overwrite other entries or fields.
  for (u32 k = 0; k < s.ints; ++k) rt::write32(c, at + 4 + 4 * k, c.regs.gpr[3 + k]);
  rt::write32(c, at + 0x24, c.regs.lr);  // where the call returns: a call made from the wrong site differs
  for (u32 k = 0; k < s.floats; ++k) rt::write64(c, at + 0x30 + 8 * k, std::bit_cast<u64>(c.regs.fpr[1 + k].ps0));
  // The effect runs last because it may overwrite the argument registers just logged.
  if (s.effect) s.effect(c);
}

std::vector<LoggedCall> Bench::log() {
  std::vector<LoggedCall> out;
  const u32 n = r32(kLog);
  for (u32 i = 0; i < n; ++i) {
    const u32 at = kLog + 16 + i * kLogEntry;
    LoggedCall call;
    call.target = r32(at);
    // Entries do not store their argument counts; these come from the slot with the same address.
    for (const Slot& s : slots_)
      if (s.addr == call.target) {
        for (u32 k = 0; k < s.ints; ++k) call.r.push_back(r32(at + 4 + 4 * k));
        for (u32 k = 0; k < s.floats; ++k) call.f.push_back(std::bit_cast<f64>(rt::read64(cpu(), at + 0x30 + 8 * k)));
      }
    out.push_back(call);
  }
  return out;
}

testing::CheckResult Bench::check(u32 addr) {
  fifo_.clear();
  return bench_.check(addr);
}

void Bench::wf(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
void Bench::wd(u32 a, f64 v) { w64(a, std::bit_cast<u64>(v)); }
void Bench::vec(u32 a, f32 x, f32 y, f32 z) {
  wf(a, x);
  wf(a + 4, y);
  wf(a + 8, z);
}
f32 Bench::rf(u32 a) { return std::bit_cast<f32>(r32(a)); }

void check_both_modes(const std::function<std::unique_ptr<Bench>()>& make, u32 addr,
                      const std::function<void(Bench&)>& setup, const std::function<void(Bench&)>& after) {
  for (const u8 mode : {ppc::kHostSemantics, ppc::kConsoleSemantics}) {
    SCOPED_TRACE(mode == ppc::kHostSemantics ? "host semantics" : "console semantics");
    // The mode is set before the bench is made, so construction and setup already run under it.
    ppc::set_fp_mode(mode);
    std::unique_ptr<Bench> bench = make();
    setup(*bench);
    const testing::CheckResult r = bench->check(addr);
    // Guards against a pass in which nothing was compared.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    if (mode == ppc::kConsoleSemantics && after) after(*bench);
  }
}

namespace effects {

void vec_subtract(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  for (u32 i = 0; i < 12; i += 4) wf_at(c, o + i, rf_at(c, a + i) - rf_at(c, b + i));
}

void vec_normalize(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], o = c.regs.gpr[4];
  const f32 x = rf_at(c, a), y = rf_at(c, a + 4), z = rf_at(c, a + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  wf_at(c, o, x / n);
  wf_at(c, o + 4, y / n);
  wf_at(c, o + 8, z / n);
}

void vec_cross(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // All six inputs are read before the first write, so the output may overlap an input.
  const f32 ax = rf_at(c, a), ay = rf_at(c, a + 4), az = rf_at(c, a + 8);
  const f32 bx = rf_at(c, b), by = rf_at(c, b + 4), bz = rf_at(c, b + 8);
  wf_at(c, o, ay * bz - az * by);
  wf_at(c, o + 4, az * bx - ax * bz);
  wf_at(c, o + 8, ax * by - ay * bx);
}

void vec_dot(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  f32 d = 0;
  for (u32 i = 0; i < 12; i += 4) d += rf_at(c, a + i) * rf_at(c, b + i);
  set_f1(c, d);
}

void vec_mag(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3];
  const f32 x = rf_at(c, a), y = rf_at(c, a + 4), z = rf_at(c, a + 8);
  set_f1(c, std::sqrt(x * x + y * y + z * z));
}

void vec_scale(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], o = c.regs.gpr[4];
  const f32 s = f32(c.regs.fpr[1].ps0);
  for (u32 i = 0; i < 12; i += 4) wf_at(c, o + i, rf_at(c, a + i) * s);
}

void wobj_position(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + 0x0C + i));
}

void tanf(rt::Cpu& c) { set_f1(c, f32(std::tan(c.regs.fpr[1].ps0))); }
void atan2f(rt::Cpu& c) { set_f1(c, f32(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0))); }

void cvt_fp2unsigned(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  // NaN and values from 2^32 up give 0xFFFFFFFF, and negatives give 0; only then is the cast in
  // range. 3.9 gives 3.
  c.regs.gpr[3] = x != x || x >= 4294967296.0 ? 0xFFFFFFFF : x <= 0 ? 0 : u32(x);
}

void rotation(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], axis = c.regs.gpr[4];
  const f32 a = f32(c.regs.fpr[1].ps0);
  // Element 4 is cos(5a) + 0.25 * axis.y, so a wrong angle or axis shows in the result.
  for (u32 i = 0; i < 12; ++i) wf_at(c, m + 4 * i, std::cos(a * f32(i + 1)) + 0.25f * rf_at(c, axis + 4 * (i % 3)));
}

void mult_vec_sr(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], s = c.regs.gpr[4], d = c.regs.gpr[5];
  const f32 x = rf_at(c, s), y = rf_at(c, s + 4), z = rf_at(c, s + 8);
  // Rows are 16 bytes apart; the fourth column is not used.
  for (u32 r = 0; r < 3; ++r)
    wf_at(c, d + 4 * r, rf_at(c, m + 16 * r) * x + rf_at(c, m + 16 * r + 4) * y + rf_at(c, m + 16 * r + 8) * z);
}

void look_at(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3];
  const u32 v[3] = {c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]};
  // Element 5 is target.y * 6 - 0.5. Over the twelve elements each component of the three vectors
  // is used at least once.
  for (u32 i = 0; i < 12; ++i) wf_at(c, m + 4 * i, rf_at(c, v[i % 3] + 4 * (i / 4 % 3)) * f32(i + 1) - 0.5f);
}

}  // namespace effects

}  // namespace korv::game::sub12
