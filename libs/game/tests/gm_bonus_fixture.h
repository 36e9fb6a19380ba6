#pragma once
// What the bonus, unlock and challenger tests share: the unit's ports on the
// port fixture, stand-in callees whose r3 answers come from a function of the
// call, call sites planted where the ports look for them (so the k-th call
// of a target returns after the k-th planted bl), runs that set the argument
// registers and answer r3, and the decision table written in guest memory.
#include <functional>
#include <initializer_list>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/hooks.h"

namespace korv::game::gm_bonus_testing {

inline constexpr u32 kDecisionTable = 0x803D5A4C, kPointTable = 0x803D5648, kEvalSwitch = 0x804D65A0;
inline constexpr u32 kStoredStandings = 0x804D65A8, kStoredWorst = 0x804D65B0, kPlaceFlags = 0x8046DBC8;
inline constexpr u32 kListInit = 0x803B7A60;
inline constexpr u32 kRecord = 0x80A00000;  // a MatchResultData
inline constexpr u32 player_entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }

struct Site {
  u32 target;
  u32 count;  // bl words planted for it
};

struct Bonus {
  testing::PortFixture f;
  mem::WriteLog log;

  Bonus() { f.register_unit("vantor/gm/gm_16F1"); }
  rt::Cpu& cpu() { return f.cpu(); }

  // A stand-in whose r3 is `answer` of the call (0 without one).
  void stub(u32 addr, std::function<u32(rt::Cpu&)> answer = nullptr) {
    f.stub(addr, [this, addr, answer = std::move(answer)](rt::Cpu& c) {
      seq.push_back(testing::StubCall::of(c, addr));
      c.regs.gpr[3] = answer ? answer(c) : 0;
    });
  }
  // A stand-in answering f1 (both halves), r3 left as it was.
  void stub_f1(u32 addr, std::function<f64(rt::Cpu&)> answer) {
    f.stub(addr, [this, addr, answer = std::move(answer)](rt::Cpu& c) {
      seq.push_back(testing::StubCall::of(c, addr));
      const f64 v = answer(c);
      c.regs.fpr[1].ps0 = v;
      c.regs.fpr[1].ps1 = v;
    });
  }
  void answer(u32 addr, u32 value) {
    stub(addr, [value](rt::Cpu&) { return value; });
  }
  // r3 of the calls in turn, then the last one again.
  void answers(u32 addr, std::vector<u32> values) {
    auto n = std::make_shared<std::size_t>(0);
    stub(addr, [values = std::move(values), n](rt::Cpu&) {
      const u32 v = values[std::min(*n, values.size() - 1)];
      ++*n;
      return v;
    });
  }
  // Records the calls of a port of the unit as they begin, and lets it run.
  void watch(u32 addr) {
    rt::add_hook(cpu(), addr, rt::make_hook([this, addr](rt::Cpu& c) { seq.push_back(testing::StubCall::of(c, addr)); }));
  }
  std::size_t calls_count(u32 addr) const { return f.calls_to(addr).size(); }
  // The calls of stand-ins and watched ports, in the order they began.
  std::vector<testing::StubCall> seq;

  void plant(u32 function, std::initializer_list<Site> sites) {
    u32 at = function;
    for (const Site& s : sites)
      for (u32 k = 0; k < s.count; ++k, at += 4) {
        f.set_u32(at, bl_word(at, s.target));
        returns_[{function, s.target}].push_back(at + 4);
      }
    f.set_u32(at, 0x4E800020u);
  }
  // The return address of the function's k-th planted call of target.
  u32 site(u32 function, u32 target, u32 k = 0) const { return returns_.at({function, target}).at(k); }
  // Which planted call of target in the function returns to lr, or -1.
  int site_of(u32 function, u32 target, u32 lr) const {
    const auto it = returns_.find({function, target});
    if (it == returns_.end()) return -1;
    for (std::size_t k = 0; k < it->second.size(); ++k)
      if (it->second[k] == lr) return int(k);
    return -1;
  }

  u32 run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    log = f.call(addr);
    return cpu().regs.gpr[3];
  }
  std::vector<std::string> stores() const { return testing::store_texts(log); }

  u8 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }

  // One DecisionEntry of the decision table.
  void entry(u32 index, u16 id, u16 text, u8 categories = 0, u8 type = 0, u8 scoring = 0) {
    const u32 e = kDecisionTable + 8 * index;
    f.set_u16(e, id);
    f.set_u16(e + 2, text);
    f.set_u8(e + 4, categories);
    f.set_u8(e + 5, type);
    f.set_u8(e + 6, scoring);
    f.set_u8(e + 7, 0xEE);
  }

 private:
  std::map<std::pair<u32, u32>, std::vector<u32>> returns_;
};

// The frame clear of the rankings: the seven bytes from `at` stored as zero
// first (after the frame's back chain), then a byte store of zero at `at`.
inline void expect_zero_fill_then_byte(const mem::WriteLog& log, u32 at) {
  std::vector<u8> covered(7, 0xFF);
  std::size_t k = 0;
  while (k < log.size() && (log[k].addr < at || log[k].addr >= at + 7)) ++k;  // the back chain
  for (; k < log.size(); ++k) {
    const auto& e = log[k];
    if (e.addr < at || e.addr + e.data.size() > at + 7) break;
    for (std::size_t b = 0; b < e.data.size(); ++b) covered[e.addr - at + b] = e.data[b];
    if (std::count(covered.begin(), covered.end(), 0) == 7) break;
  }
  EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 7) << "the seven-byte clear comes first";
  ASSERT_LT(k + 1, log.size());
  EXPECT_EQ(log[k + 1].addr, at);
  EXPECT_EQ(log[k + 1].data, std::vector<u8>{0});
}

}  // namespace korv::game::gm_bonus_testing
