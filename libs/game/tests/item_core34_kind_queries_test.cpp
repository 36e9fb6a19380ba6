// The kind-dependent item queries and the end-of-item event on the port
// fixture: each query over the kinds at and around its lists' edges, the
// uses left of the counting kinds, the kind-specific float by state, and
// the collision event's handler by kind with the reason stored first.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

constexpr u32 it_8026B47C = 0x8026B47C;
constexpr u32 it_8026B4F0 = 0x8026B4F0;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 it_8026B924 = 0x8026B924;
constexpr u32 it_8026B960 = 0x8026B960;
constexpr u32 it_8026C368 = 0x8026C368;
constexpr u32 it_8027D730 = 0x8027D730;
constexpr u32 it_8028FE90 = 0x8028FE90;
constexpr u32 it_8029D968 = 0x8029D968;
constexpr u32 it_802D09D0 = 0x802D09D0;
constexpr u32 Item_8026A8EC = 0x8026A8EC;

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000;

// One item whose fields hold recognisable values; a test changes the kind, and where needed a
// state or counter, and reads the answer.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/it_26B1");
    // The list order fixes the return address of each call site, and the site column in the
    // collision test is an index into it.
    engine_smoke::plant_bl_calls(f, it_8026C368, {it_8027D730, it_8028FE90, it_8029D968, it_802D09D0, Item_8026A8EC});
    for (const u32 h : {it_8027D730, it_8028FE90, it_8029D968, it_802D09D0, Item_8026A8EC}) f.stub(h);
    f.set_u32(kGObj + 0x2C, kItem);
    // Each of these words holds its own offset, so the answer tells which field the query read:
    // 0xDD8 can only have come from +0xDD8.
    f.set_u32(kItem + 0xDD4, 0xDD4);
    f.set_u32(kItem + 0xDD8, 0xDD8);
    f.set_u32(kItem + 0xE34, 0xE34);
    // 17.5 and -2.25 are exact in single precision, so widening them to f64 loses nothing and the
    // bits can be compared.
    f.set_f32(kItem + 0xD44, 17.5f);
    f.set_f32(kItem + 0xDEC, -2.25f);
    // Starts non-zero, so the 0 that the collision event stores here is a real change.
    f.set_u32(kItem + 0xD60, 4);
  }
  // Returns r3, and stores is replaced on each call, so it describes the latest query alone. A
  // query that answers with a float leaves it in f1, which the caller must read itself.
  u32 ask(u32 fn, u32 kind) {
    f.set_u32(kItem + 0x10, kind);
    f.cpu().regs.gpr[3] = kGObj;
    stores = sub26_tests::fighter_stores(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  std::vector<std::string> stores;
};

TEST(ItemCore34KindQueries, TheKindSpecificWordAndItsPresence) {
  struct Case {
    u32 kind, word, has;
  };
  // Kind 159 has a word that reads 0 and is still reported as present, so a zero word does not
  // mean there is none. 0xFFFFFFF8 is -8 as a signed value and must not match kind 8.
  const Case cases[] = {{8, 0xDD4, 1}, {9, 0xDD4, 1}, {226, 0xDD4, 1},   {18, 0xDD8, 1}, {205, 0xE34, 1},
                        {159, 0, 1},   {7, 0, 0},     {10, 0, 0},        {17, 0, 0},     {204, 0, 0},
                        {227, 0, 0},   {0, 0, 0},     {0xFFFFFFF8, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Scene s;
    EXPECT_EQ(s.ask(it_8026B47C, c.kind), c.word);
    EXPECT_EQ(s.ask(it_8026B4F0, c.kind), c.has);
    EXPECT_TRUE(s.stores.empty());
  }
}

TEST(ItemCore34KindQueries, TheCountingKindsRunOutAndTellTheirUsesLeft) {
  struct Case {
    u32 kind;
    u32 uses;
    u32 run_out, left;
  };
  // The count is signed: 0x80000000 and -5 have run out, and -5 is returned as it is, without
  // clamping to 0. Kind 23 can run out, yet its uses left are told as -1, the same answer as for
  // kinds that do not count.
  const Case cases[] = {
      {23, 0, 1, 0xFFFFFFFF},
      {16, u32(-5), 1, u32(-5)},
      {16, 1, 0, 1},
      {21, 0, 1, 0},
      {22, 7, 0, 7},
      {25, 0x80000000, 1, 0x80000000},
      {24, 0, 0, 0xFFFFFFFF},
      {15, 0, 0, 0xFFFFFFFF},
      {26, 0, 0, 0xFFFFFFFF},
      {48, 0, 0, 0xFFFFFFFF},
      {0xFFFFFFF0, 0, 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Scene s;
    s.f.set_u32(kItem + 0xD4C, c.uses);
    EXPECT_EQ(s.ask(it_8026B594, c.kind), c.run_out);
    EXPECT_EQ(s.ask(it_8026B924, c.kind), c.left);
  }
}

TEST(ItemCore34KindQueries, TheKindsThatForgetTheirOwner) {
  struct Case {
    u32 kind, forgets;
  };
  // The rows sit on both sides of each edge: 43 to 46, 208 to 224 and 226 to 233 are probed at
  // their ends, with 225 left out between the last two. The drop functions call this query to
  // decide about the owner.
  const Case cases[] = {{42, 0},  {43, 1},  {46, 1},  {47, 0},  {207, 0}, {208, 1}, {224, 1},
                        {225, 0}, {226, 1}, {233, 1}, {234, 0}, {237, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Scene s;
    EXPECT_EQ(s.ask(it_8026B6C8, c.kind), c.forgets);
  }
}

TEST(ItemCore34KindQueries, TheKindSpecificFloat) {
  struct Case {
    u32 kind, state;
    f32 value;
  };
  // -1 is the answer when there is no value. Kind 58 in state 4 reads +0xD44 and kind 6 in state 5
  // reads +0xDEC; the other states listed for them give -1.
  const Case cases[] = {{58, 5, -1.0f}, {58, 4, 17.5f}, {6, 11, -1.0f}, {6, 5, -2.25f}, {59, 4, -1.0f}, {7, 0, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.state);
    Scene s;
    s.f.set_u32(kItem + 0x24, c.state);
    s.ask(it_8026B960, c.kind);
    EXPECT_EQ(std::bit_cast<u64>(s.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(c.value)));
  }
}

TEST(ItemCore34KindQueries, TheCollisionEventCallsTheKindsHandlerOrDestroys) {
  struct Case {
    u32 kind;
    u8 byte3ac;
    u32 handler;  // 0: nothing at all
    u32 site;
  };
  // Bit 0x01 of the byte at +0x3AC gates everything: 0xFE has all the others set and still nothing
  // happens. Kinds 58 and 59 share one call site.
  const Case cases[] = {{6, 0x01, it_8027D730, 0},
                        {19, 0xFF, it_8028FE90, 1},
                        {58, 0x01, it_8029D968, 2},
                        {59, 0x01, it_8029D968, 2},
                        {177, 0x01, it_802D09D0, 3},
                        {7, 0x01, Item_8026A8EC, 4},
                        {0, 0x81, Item_8026A8EC, 4},
                        {59, 0xFE, 0, 0},
                        {7, 0x00, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.byte3ac);
    Scene s;
    s.f.set_u8(kItem + 0x3AC, c.byte3ac);
    s.ask(it_8026C368, c.kind);
    if (c.handler == 0) {
      EXPECT_TRUE(s.f.calls().empty());
      EXPECT_TRUE(s.stores.empty());
      continue;
    }
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].target, c.handler);
    EXPECT_EQ(s.f.calls()[0].arg(3), kGObj);
    // For site 4 this is it_8026C368 + 20, the fifth entry planted.
    EXPECT_EQ(s.f.calls()[0].lr, it_8026C368 + 4 * (c.site + 1));
    // Item_8026A8EC is a stub here, so the 0 at +0xD60 is stored by the event code itself; the
    // kinds with their own handler leave that field alone.
    const bool destroyed = c.handler == Item_8026A8EC;
    EXPECT_EQ(s.stores, destroyed ? std::vector<std::string>{store(kItem + 0xD60, 0)} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
