#pragma once
// What the item-kind tests on the port fixture share: one call of a kind's
// function with its callees planted in order, the write log it made, the
// callees it reached, stand-ins that answer a value, and typed reads.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::item_kind_port {

struct KindPort {
  // Calls fn with r3 = gobj and r4 = r4 after planting its calls (none
  // planted when the list is empty); answers r3.
  u32 call(u32 fn, std::initializer_list<u32> sites, u32 gobj, u32 r4 = 0) {
    if (sites.size() != 0) item_smoke::plant(f, fn, sites);
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  void answer(u32 callee, u32 r3) {
    f.stub(callee, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u8 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }
  // The offsets from base of the stores made in [base, base + size), in order.
  std::vector<u32> stores_within(u32 base, u32 size) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + size) out.push_back(e.addr - base);
    return out;
  }

  // The last run made one call, to callee with r3 = gobj and the r4 and r5
  // given (0: not checked), or, with callee 0, neither a call nor a store.
  void expect_single_call(u32 callee, u32 gobj, u32 r4 = 0, u32 r5 = 0) {
    if (callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(log.empty());
      return;
    }
    ASSERT_EQ(targets(), (std::vector<u32>{callee}));
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.arg(3), gobj);
    if (r4 != 0) { EXPECT_EQ(call.arg(4), r4); }
    if (r5 != 0) { EXPECT_EQ(call.arg(5), r5); }
  }

  testing::PortFixture f;
  mem::WriteLog log;
};

}  // namespace korv::game::item_kind_port
