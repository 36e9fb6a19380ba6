#pragma once
// The game shell's tests on the port fixture: named stand-ins whose r3
// answers come from a queue, the planted call sites of a port's guest code
// (bl to a target, or a blrl for a call through a pointer) with the return
// address of each, and the calls made as a list of names and arguments.
#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_shell {

using Names = std::vector<std::string>;

// A blrl among the planted call sites.
inline constexpr u32 kPointer = 0;

struct Callee {
  u32 addr;
  const char* name;
  u32 args;  // integer arguments shown in the list of calls
};

// The guest library's 64-bit shift: r3:r4 shifted left by the low six bits of r5.
inline void shl2i(rt::Cpu& c) {
  const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
  c.regs.gpr[3] = u32(v >> 32);
  c.regs.gpr[4] = u32(v);
}

class ShellFixture {
 public:
  testing::PortFixture f;
  std::map<u32, std::vector<u32>> answers;  // r3 of a stand-in's calls in turn, then 0

  explicit ShellFixture(std::vector<Callee> callees) : callees_(std::move(callees)) {
    for (const Callee& c : callees_) stub(c.addr);
  }

  void stub(u32 addr) {
    f.stub(addr, [this, addr](rt::Cpu& c) { c.regs.gpr[3] = next_answer(addr); });
  }
  u32 next_answer(u32 addr) {
    std::vector<u32>& a = answers[addr];
    if (a.empty()) return 0;
    const u32 v = a.front();
    a.erase(a.begin());
    return v;
  }
  void plant(u32 fn, const std::vector<u32>& targets) {
    std::map<u32, u32> seen;
    for (u32 k = 0; k < targets.size(); ++k) {
      const u32 at = fn + 4 * k;
      f.set_u32(at, targets[k] == kPointer ? 0x4E800021u : bl_word(at, targets[k]));
      returns_[{fn, targets[k] * 16 + seen[targets[k]]++}] = at + 4;
    }
    f.set_u32(fn + 4 * u32(targets.size()), 0x4E800020u);
  }
  // The return address of fn's k-th call of target (kPointer: its k-th blrl).
  u32 ret(u32 fn, u32 target, u32 k = 0) const { return returns_.at({fn, target * 16 + k}); }

  std::string name_of(const testing::StubCall& call) const {
    for (const Callee& c : callees_)
      if (c.addr == call.target) {
        std::string s = c.name;
        if (c.args) {
          s += "(";
          for (u32 i = 0; i < c.args; ++i) s += fmt::format("{}{:#x}", i ? ", " : "", call.arg(3 + i));
          s += ")";
        }
        return s;
      }
    return fmt::format("{:#x}", call.target);
  }
  Names events() const {
    Names out;
    for (const testing::StubCall& c : f.calls()) out.push_back(name_of(c));
    return out;
  }
  // The calls of one name (with its arguments as events() shows them).
  std::vector<testing::StubCall> calls_named(std::string_view name) const {
    std::vector<testing::StubCall> out;
    for (const testing::StubCall& c : f.calls())
      if (name_of(c) == name) out.push_back(c);
    return out;
  }

 private:
  std::vector<Callee> callees_;
  std::map<std::pair<u32, u32>, u32> returns_;
};

}  // namespace korv::game::gm_shell
