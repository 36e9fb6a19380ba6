#pragma once
// A menu screen's unit on the port fixture with its callees logged as texts
// "name(r3, r4, ...; f1, ...)" (integers in hexadecimal, addresses in the
// caller's frame as "sp+N", floats as singles),
// the joint look-up answering joint `index` of a tree at tree + 0x100 *
// index, and per-callee results in r3 or f1 set by the tests.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <bit>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_screen_log {

inline constexpr u32 kFindJoint = 0x80011E24;

struct Callee {
  u32 addr;
  const char* name;
  u32 ints;
  u32 floats;
};

class ScreenLog {
 public:
  testing::PortFixture f;
  std::vector<std::string> log;
  mem::WriteLog last;
  std::map<u32, std::function<u32(rt::Cpu&)>> r3;  // result in r3 by callee
  std::map<u32, std::function<f64(rt::Cpu&)>> f1;  // result in f1 by callee
  std::map<u32, std::vector<std::pair<u32, u32>>> planted;  // the planted callees by function

  ScreenLog(const char* unit, const std::vector<Callee>& callees) {
    f.register_unit(unit);
    for (const Callee& c : callees) add(c);
  }

  void add(const Callee& c) {
    f.stub(c.addr, [this, c](rt::Cpu& cpu) {
      std::string args;
      const u32 sp = cpu.regs.gpr[1];
      for (u32 i = 0; i < c.ints; ++i) {
        const u32 v = cpu.regs.gpr[3 + i];
        args += i ? ", " : "";
        args += v >= sp && v < testing::kStackTop ? fmt::format("sp+{}", v - sp) : fmt::format("{:x}", v);
      }
      for (u32 i = 0; i < c.floats; ++i)
        args += fmt::format("{}{}", i ? ", " : "; ", f32(cpu.regs.fpr[1 + i].ps0));
      log.push_back(fmt::format("{}({})", c.name, args));
      if (c.addr == kFindJoint) rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[3] + 0x100 * cpu.regs.gpr[5]);
      if (auto it = r3.find(c.addr); it != r3.end()) cpu.regs.gpr[3] = it->second(cpu);
      if (auto it = f1.find(c.addr); it != f1.end()) {
        const f64 v = it->second(cpu);
        cpu.regs.fpr[1] = {v, v};
      }
    });
  }

  // Plants `fn`'s guest code: each callee at as many call sites as the
  // function's steps make, callee by callee in the order given.
  void plant(u32 fn, const std::vector<std::pair<u32, u32>>& callees) {
    planted[fn] = callees;
    plant_call_counts(f, fn, callees);
  }
  // The site of each call of `target` made from the planted `fn`, counted
  // from 0 in the order of the steps.
  std::vector<u32> sites(u32 fn, u32 target) const {
    u32 first = 0, total = 0;
    bool before = true;
    for (const auto& [callee, n] : planted.at(fn)) {
      before = before && callee != target;
      first += before ? n : 0;
      total += n;
    }
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(target))
      if (c.lr > fn && c.lr <= fn + 4 * total) out.push_back((c.lr - fn) / 4 - 1 - first);
    return out;
  }

  // r3, r4, ... = args; calls fn.
  void run(u32 fn, const std::vector<u32>& args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    log.clear();
    last = f.call(fn);
  }
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : last)
      if (e.addr >= lo && e.addr < hi) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
  // The log entries that start with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
};

}  // namespace korv::game::mn_screen_log
