#pragma once
// What the smoke tests of the small item kinds share: a table row for a port
// that hands the item to one item-core callee (with the words that follow
// the item and the r3 it gives back), or to none (a no-op or a constant
// result, which stores nothing either), and its check.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::item_kind_smoke {

inline constexpr u32 kNoCallee = 0;
// r4 as the ports find it, so that a callee handed r4 unchanged shows.
inline constexpr u32 kIncomingR4 = 0x8077AB00;

struct OneCall {
  u32 port;
  u32 callee;                // kNoCallee: the port calls nothing
  std::vector<u32> words{};  // r4 onward of the call
  std::optional<u32> r3{};   // the port's result, where it has one
};

inline void expect_one_call(testing::PortFixture& f, u32 gobj, const OneCall& c) {
  SCOPED_TRACE(::testing::Message() << std::hex << "port 0x" << c.port);
  f.clear_calls();
  f.cpu().regs.gpr[3] = gobj;
  f.cpu().regs.gpr[4] = kIncomingR4;
  const mem::WriteLog stores = f.call(c.port);
  if (c.callee == kNoCallee) {
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(testing::store_texts(stores).empty());
  } else {
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.target, c.callee);
    EXPECT_EQ(call.arg(3), gobj);
    for (u32 i = 0; i < c.words.size(); ++i) EXPECT_EQ(call.arg(4 + i), c.words[i]) << "r" << 4 + i;
  }
  if (c.r3) {
    EXPECT_EQ(f.cpu().regs.gpr[3], *c.r3);
  }
}

}  // namespace korv::game::item_kind_smoke
