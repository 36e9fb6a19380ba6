#pragma once
// An item kind's functions on the port fixture with every callee a stand-in
// that answers a value the test sets (or runs an effect in its place), one
// run with the item's object in r3, and reads of what the run did to the
// item record: its calls, the states it entered and its stores in order.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::item_kind_stand_ins {

inline constexpr u32 kEnterState = 0x80268E5C;  // Item_80268E5C

struct StandInFixture : ::testing::Test {
  StandInFixture(u32 gobj, u32 item) : gobj_(gobj), item_(item) {}

  // The stand-in at addr answers r3 (and f1 when given).
  void answer(u32 addr, u32 r3) {
    const bool known = results.count(addr) != 0;
    results[addr] = r3;
    if (known) return;
    f.stub(addr, [this, addr](rt::Cpu& c) {
      const auto fx = effects.find(addr);
      if (fx != effects.end()) return fx->second(c);
      c.regs.gpr[3] = results[addr];
      const auto fp = f1_results.find(addr);
      if (fp != f1_results.end()) c.regs.fpr[1] = {fp->second, fp->second};
    });
  }
  // The stand-in at addr (added when missing) runs `fx` in place of answering.
  void effect(u32 addr, std::function<void(rt::Cpu&)> fx) {
    if (results.count(addr) == 0) answer(addr, 0);
    effects[addr] = std::move(fx);
  }
  void answer_f1(u32 addr, f64 v) { f1_results[addr] = v; }
  // Replaces one of the unit's own functions by a stand-in.
  void stand_in(u32 addr) { answer(addr, 0); }

  u32 run(u32 fn) { return run(fn, gobj_); }
  u32 run(u32 fn, u32 r3, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  const testing::StubCall& only_call(u32 addr) {
    const auto calls = f.calls_to(addr);
    EXPECT_EQ(calls.size(), 1u) << std::hex << addr;
    static testing::StubCall none;
    for (const testing::StubCall& c : f.calls())
      if (c.target == addr) return c;
    return none;
  }
  // Offsets from item_ of the stores made inside the item record, in order.
  std::vector<u32> item_stores() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= item_ && e.addr < item_ + 0x1000) out.push_back(e.addr - item_);
    return out;
  }
  u8 byte(u32 off) { return rt::read8(f.cpu(), item_ + off); }
  u32 word(u32 off) { return rt::read32(f.cpu(), item_ + off); }
  f32 fl(u32 off) { return std::bit_cast<f32>(word(off)); }
  void set_fl(u32 off, f32 v) { f.set_f32(item_ + off, v); }
  void set_word(u32 off, u32 v) { f.set_u32(item_ + off, v); }
  void set_byte(u32 off, u8 v) { f.set_u8(item_ + off, v); }

  testing::PortFixture f;
  mem::WriteLog log;
  std::map<u32, u32> results;
  std::map<u32, f64> f1_results;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;

 private:
  u32 gobj_, item_;
};

}  // namespace korv::game::item_kind_stand_ins
