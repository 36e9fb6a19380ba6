#pragma once
// The developer tools on the port fixture: their units registered, every
// other callee a stand-in, call sites planted as `bl` words in the order of
// the steps, and the calls of one run as "name(args)/k" texts in call order
// (k: the call's site among the planted calls of that callee in its caller),
// so that a table row gives a function's callees, arguments and sites at once.
#include <fmt/format.h>

#include <bit>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_tools_bench {

struct Callee {
  u32 addr;
  const char* name;
  u32 ints = 0;     // r3 .. shown
  u32 floats = 0;   // f1 .. shown
  bool cr6 = false; // show "+f" when CR bit 6 is set (variadic calls)
};

class Bench {
 public:
  Bench(std::initializer_list<std::string_view> units, const std::vector<Callee>& callees) {
    for (const std::string_view u : units) f.register_unit(u);
    for (const Callee& c : callees) {
      names_[c.addr] = c;
      f.stub(c.addr, [this, addr = c.addr](rt::Cpu& cpu) {
        auto q = queued_.find(addr);
        if (q != queued_.end() && !q->second.empty()) {
          cpu.regs.gpr[3] = q->second.front();
          q->second.pop_front();
        } else if (auto a = answers_.find(addr); a != answers_.end()) {
          cpu.regs.gpr[3] = a->second;
        }
        if (auto e = effects_.find(addr); e != effects_.end() && e->second) e->second(cpu);
      });
    }
  }

  // The calls of `function` from its start, one `bl` each, then a `blr`.
  void plant(u32 function, const std::vector<u32>& targets) {
    plant_calls(f, function, targets);
    std::map<u32, u32> seen;
    for (u32 i = 0; i < targets.size(); ++i) site_[function + 4 * i + 4] = seen[targets[i]]++;
  }
  void answer(u32 addr, u32 r3) { answers_[addr] = r3; }
  void answers(u32 addr, std::vector<u32> r3s) { queued_[addr].assign(r3s.begin(), r3s.end()); }
  void effect(u32 addr, std::function<void(rt::Cpu&)> e) { effects_[addr] = std::move(e); }

  // Calls `function` with r3, r4, ... and gives the stand-ins' calls.
  std::vector<std::string> run(u32 function, std::initializer_list<u32> args = {}) {
    u32 r = 3;
    for (const u32 a : args) f.cpu().regs.gpr[r++] = a;
    f.clear_calls();
    log = f.call(function);
    return trace();
  }
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(text(c));
    return out;
  }
  // Only the calls of the callees named.
  std::vector<std::string> trace_of(std::initializer_list<u32> only) const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      for (const u32 o : only)
        if (c.target == o) out.push_back(text(c));
    return out;
  }

  // The stores of the last run that fall in [lo, hi), as "ADDR: BYTES".
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    mem::WriteLog in;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < hi) in.push_back(e);
    return testing::store_texts(in);
  }
  // A colour handed to a window function by address.
  struct ColourCall {
    u32 target, sp, r4, colour, back_chain;
  };
  std::vector<ColourCall> colours;
  // The two colour setters record what they were handed and answer a
  // previous colour of their own (0xC0C0C000 + the call's number).
  void watch_colours();

  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }

  testing::PortFixture f;
  mem::WriteLog log;

 private:
  static std::string number(u32 v) { return v < 0x10000 ? fmt::format("{}", v) : fmt::format("{:#x}", v); }
  std::string text(const testing::StubCall& c) const {
    const auto n = names_.find(c.target);
    std::string s = n == names_.end() ? fmt::format("{:#x}", c.target) : n->second.name;
    s += '(';
    const u32 ints = n == names_.end() ? 0 : n->second.ints, floats = n == names_.end() ? 0 : n->second.floats;
    for (u32 i = 0; i < ints; ++i) s += (i ? "," : "") + number(c.arg(3 + i));
    for (u32 i = 0; i < floats; ++i) s += fmt::format("{}{}", ints + i ? "," : "", c.farg(1 + i));
    s += ')';
    if (n != names_.end() && n->second.cr6 && c.float_args()) s += "+f";
    const auto k = site_.find(c.lr);
    s += k == site_.end() ? fmt::format("@{:#x}", c.lr) : fmt::format("/{}", k->second);
    return s;
  }

  std::map<u32, Callee> names_;
  std::map<u32, u32> site_;
  std::map<u32, u32> answers_;
  std::map<u32, std::deque<u32>> queued_;
  std::map<u32, std::function<void(rt::Cpu&)>> effects_;
};

using Trace = std::vector<std::string>;

// The developer text windows' functions.
inline constexpr u32 kGetGObj = 0x80301FB4, kCreate = 0x80302834, kShow = 0x80302810, kHideCursor = 0x80302AB0,
                     kSetBG = 0x80302B90, kSetText = 0x80302B64, kSetScale = 0x80302B10, kShowBG = 0x80302AD0,
                     kShowText = 0x80302AF0, kHideBG = 0x80302AE0, kHideText = 0x80302B00, kErase = 0x80302BB0,
                     kCursorXY = 0x80302A3C, kPrintf = 0x80302D4C, kCursorX = 0x80302A88;
// The debug button readers.
inline constexpr u32 kDown = 0x8022558C, kPressed = 0x802255A4, kRepeat = 0x802255BC;

inline void Bench::watch_colours() {
  for (const u32 t : {kSetBG, kSetText})
    effect(t, [this, t](rt::Cpu& c) {
      const u32 sp = c.regs.gpr[1], r4 = c.regs.gpr[4];
      colours.push_back({t, sp, r4, rt::read32(c, r4), rt::read32(c, sp)});
      c.regs.gpr[3] = 0xC0C0C000 + u32(colours.size());
    });
}

inline std::vector<Callee> dev_text_callees(u32 printf_ints = 5, u32 printf_floats = 0) {
  return {{kGetGObj, "gobj"},        {kCreate, "create", 6},       {kShow, "show", 2},
          {kHideCursor, "no_cursor", 1}, {kSetBG, "bg", 1},         {kSetText, "fg", 1},
          {kSetScale, "scale", 1, 2},    {kShowBG, "show_bg", 1},   {kShowText, "show_text", 1},
          {kHideBG, "hide_bg", 1},       {kHideText, "hide_text", 1}, {kErase, "erase", 1},
          {kCursorXY, "xy", 3},          {kPrintf, "printf", printf_ints, printf_floats, true},
          {kCursorX, "x", 2}};
}
// Appends more callees to a list.
inline std::vector<Callee> with(std::vector<Callee> a, const std::vector<Callee>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace korv::game::debug_tools_bench
