#include "sub8_engine.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/payloads.h"
#include "guest_branch.h"
#include "game/testing/callee_saved.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/symbols.h"
#include "sub8_call_sites.h"
#include "testing/fatal_text.h"

namespace korv::game::sub8 {

std::string assert_text(u32 file, u32 line, u32 expression) {
  return fmt::format("__assert({:#010x}, {}, {:#010x})", file, line, expression);
}

std::vector<std::string> off_stack(const std::vector<std::string>& stores) {
  std::vector<std::string> out;
  for (const std::string& s : stores) {
    // The first eight characters of a store text are its address in hex. The window dropped here
    // runs from 64 KiB below kStackTop up to, but not including, kStackTop + 8.
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a < testing::kStackTop - 0x10000 || a >= testing::kStackTop + 8) out.push_back(s);
  }
  return out;
}

void call_from_stub(rt::Cpu& cpu, u32 target, std::initializer_list<u32> args) {
  // The stub's body runs in the middle of a guest call, so the whole register set is put back
  // afterwards; memory written by target stays written.
  const rt::Regs saved = cpu.regs;
  u32 i = 3;
  for (const u32 a : args) cpu.regs.gpr[i++] = a;
  testing::call_keeping_callee_saved(cpu, target, testing::kReturnAddress);
  const u32 r3 = cpu.regs.gpr[3];
  cpu.regs = saved;
  cpu.regs.gpr[3] = r3;
}

Engine::Engine(const std::vector<std::string_view>& units) {
  for (const CallSites& sites : engine_call_sites()) plant_calls(cpu(), sites);
  for (const std::string_view unit : units) fixture_.register_unit(unit);
  default_stub(os::memset, [this](rt::Cpu& c) { fill(c.regs.gpr[3], c.regs.gpr[5], u8(c.regs.gpr[4])); });
  default_stub(os::memcpy, [](rt::Cpu& c) {
    std::vector<u8> bytes(c.regs.gpr[5]);
    // The source is read completely before the first write, so overlapping ranges copy correctly.
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = rt::read8(c, c.regs.gpr[4] + i);
    for (u32 i = 0; i < bytes.size(); ++i) rt::write8(c, c.regs.gpr[3] + i, bytes[i]);
  });
  default_stub(os::strcmp, [](rt::Cpu& c) {
    for (u32 i = 0;; ++i) {
      const u8 a = rt::read8(c, c.regs.gpr[3] + i);
      const u8 b = rt::read8(c, c.regs.gpr[4] + i);
      if (a != b || a == 0) {
        // The bytes compare as unsigned, so 0x80 sorts above 0x7F. The result is -1, 0 or 1.
        c.regs.gpr[3] = a == b ? 0 : a < b ? u32(-1) : 1;
        return;
      }
    }
  });
  default_stub(os::OSDisableInterrupts, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  default_stub(os::OSRestoreInterrupts);
  default_stub(os::OSReport);
  default_stub(os::DCStoreRange);
  default_stub(os::DCInvalidateRange);
  default_stub(fn::assert_, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
  default_stub(fn::TUL_Vozaz, [](rt::Cpu& c) {
    vozaz(fmt::format("TUL_Vozaz({:#010x}, {}, {:#010x})", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
  });
  default_stub(fn::TUL_GetHeap, [](rt::Cpu& c) { c.regs.gpr[3] = kHeapHandle; });
  default_stub(os::OSAllocFromHeap, [this](rt::Cpu& c) { c.regs.gpr[3] = bump(c.regs.gpr[4]); });
  default_stub(os::OSFreeToHeap);
  default_stub(fn::TUL_MemAlloc,
               [this](rt::Cpu& c) { c.regs.gpr[3] = i32(c.regs.gpr[3]) > 0 ? bump(c.regs.gpr[3]) : 0; });
  default_stub(fn::TUL_Free);
}

void Engine::stub(u32 addr, std::function<void(rt::Cpu&)> effect) {
  rt::remove_hooks(cpu(), addr);
  fixture_.stub(addr, std::move(effect));
}

void Engine::default_stub(u32 addr, std::function<void(rt::Cpu&)> effect) {
  bool registered = false;
  {
    // The inner block ends the reference to the table before stub() is called.
    const Guarded<rt::FnTable>::Ref table(cpu().fn_table);
    registered = table->find(addr) != nullptr;
  }
  if (!registered) stub(addr, std::move(effect));
}

u32 Engine::bump(u32 size) {
  const u32 at = heap_next_;
  const u32 next = (at + size + 31) & ~31u;
  // The first test also stops sizes so large that the sum above wrapped. The second covers the
  // rounding: 40 bytes at 0x81000000 move the heap to 0x81000040, so a room of 40 bytes is too
  // small for them and the answer is 0, with nothing recorded.
  if (size > heap_end_ - at || next > heap_end_) return 0;
  heap_next_ = next;
  blocks_.push_back({at, size});
  return at;
}

void Engine::fill(u32 a, u32 n, u8 v) {
  for (u32 i = 0; i < n; ++i) rt::write8(cpu(), a + i, v);
}

u32 Engine::call(u32 addr, std::initializer_list<u32> args) {
  u32 i = 3;
  for (const u32 a : args) cpu().regs.gpr[i++] = a;
  fixture_.call(addr);
  return cpu().regs.gpr[3];
}

std::vector<std::string> Engine::stores(u32 addr, std::initializer_list<u32> args) {
  u32 i = 3;
  for (const u32 a : args) cpu().regs.gpr[i++] = a;
  return testing::store_texts(fixture_.call(addr));
}

std::string Engine::stop_of(u32 addr, std::initializer_list<u32> args) {
  return korv::testing::fatal_text_of([&] { call(addr, args); });
}

void Engine::answer(u32 addr, u32 r3) {
  stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
}

std::vector<std::vector<u32>> Engine::calls_to(u32 addr, u32 n) const {
  std::vector<std::vector<u32>> out;
  // Covers the whole record, whatever mark() was set to; n must not exceed the registers a
  // StubCall keeps.
  for (const testing::StubCall& c : fixture_.calls_to(addr)) out.emplace_back(c.r.begin(), c.r.begin() + n);
  return out;
}

std::vector<u32> Engine::order(std::initializer_list<u32> targets) const {
  std::vector<u32> out;
  const std::vector<testing::StubCall>& calls = fixture_.calls();
  for (std::size_t i = mark_; i < calls.size(); ++i)
    if (std::find(targets.begin(), targets.end(), calls[i].target) != targets.end()) out.push_back(calls[i].target);
  return out;
}

std::vector<u32> Engine::sites(u32 function, u32 callee) {
  const auto range = rt::function_code_range(function);
  std::vector<u32> out;
  if (!range) return out;
  // A bl holds a displacement relative to itself, so the word for one callee differs at each pc.
  const auto calls_callee = [&](u32 pc) { return r32(pc) == bl_word(pc, callee); };
  for (const testing::StubCall& c : fixture_.calls_to(callee)) {
    // lr is the address after the bl, so it lies one word past the call: range->first itself
    // belongs to a caller in front of the function, while range->second is a bl in its last word.
    if (c.lr <= range->first || c.lr > range->second) continue;
    u32 k = 0;
    // Counts the bl words before the calling one. With calls at 0x1008 and 0x1020, an lr of 0x1024
    // counts just the first and gives site 1.
    for (u32 pc = range->first; pc + 4 < c.lr; pc += 4) k += calls_callee(pc);
    out.push_back(k);
  }
  return out;
}

}  // namespace korv::game::sub8
