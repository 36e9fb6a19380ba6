#include "sub13_audio.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "guest_branch.h"
#include "rt/symbols.h"
#include "sub8_engine.h"
#include "testing/fatal_text.h"

namespace korv::game::sub13 {

Audio::Audio(std::initializer_list<std::string_view> units, const korv::testing::GuestCode* code) : Os(units, code) {
  interrupts();
}

void Audio::plant(const std::vector<sub8::CallSites>& sites) {
  for (const sub8::CallSites& one : sites) sub8::plant_calls(cpu(), one);
}

std::vector<u32> Audio::sites(u32 function, u32 callee) {
  const auto range = rt::function_code_range(function);
  std::vector<u32> out;
  if (!range) return out;
  for (const testing::StubCall& c : fx.calls_to(callee)) {
    // The link register holds the address after the bl, so a bl in the first word gives first + 4.
    // That is why a value equal to first is left out and one equal to second is kept.
    if (c.lr <= range->first || c.lr > range->second) continue;
    u32 k = 0;
    // Stops short of the call's own bl at lr - 4. With a bl at first and at first + 8, the second
    // call has lr = first + 12 and gets 1.
    for (u32 pc = range->first; pc + 4 < c.lr; pc += 4) k += word(pc) == bl_word(pc, callee);
    out.push_back(k);
  }
  return out;
}

void Audio::replace_mmio(std::unique_ptr<rt::Mmio> mmio) { cpu().host->mmio = std::move(mmio); }

// The unequal weights expose swapped arguments: (2, 3) gives about 1.645, (3, 2) about 1.155.
f64 fake_powf(f64 x, f64 y) { return f64(f32(x * 0.01 + y * 0.5 + 0.125)); }

std::string call_text(std::string_view name, const std::vector<u32>& args) {
  std::string out = std::string(name) + "(";
  for (std::size_t k = 0; k < args.size(); ++k) out += fmt::format("{}{:X}", k ? ", " : "", args[k]);
  return out + ")";
}

std::string assert_text(u32 file, u32 line, u32 expression) { return sub8::assert_text(file, line, expression); }

void Audio::assertion() {
  stub(os::assert_, "__assert", 3, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
}

std::vector<std::vector<f32>> Audio::float_args(u32 addr, u32 n) const {
  std::vector<std::vector<f32>> out;
  for (const testing::StubCall& c : fx.calls_to(addr)) {
    std::vector<f32> one;
    for (u32 i = 0; i < n; ++i) one.push_back(f32(c.f[i]));
    out.push_back(one);
  }
  return out;
}

std::vector<std::vector<u32>> Audio::int_args(u32 addr, u32 n) const {
  std::vector<std::vector<u32>> out;
  for (const testing::StubCall& c : fx.calls_to(addr)) out.emplace_back(c.r.begin(), c.r.begin() + n);
  return out;
}

Lines Audio::call_f(u32 addr, std::initializer_list<u32> args, std::initializer_list<f64> fargs) {
  u32 n = 1;
  for (const f64 f : fargs) {
    cpu().regs.fpr[n].ps0 = f;
    cpu().regs.fpr[n].ps1 = f;
    ++n;
  }
  return call(addr, args);
}

std::string Audio::stop_of(u32 addr, std::initializer_list<u32> args) {
  return korv::testing::fatal_text_of([&] { call(addr, args); });
}

}  // namespace korv::game::sub13
