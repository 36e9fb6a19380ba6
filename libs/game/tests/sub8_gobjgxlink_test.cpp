// Render links: joining a render list by priority from the tail or from the
// head, the last list of the camera entities, unlinking, and moves to a
// list or in front of another entity.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 kFile = 0x804084F0;
// GObjInit allocates gx_link_max + 2 render lists, so a maximum of 2 gives lists 0 to 3 and the
// last one is 3. This value must change together with the 2 passed to init below.
constexpr u32 kLast = 3;  // gx_link_max 2
constexpr u32 kCb = 0x80610040;

struct World {
  Engine e{kUnits};
  World() {
    // The stub has to be in place before init, because the library set-up calls AddEngineKinds
    // before it allocates its tables.
    e.stub(AddEngineKinds);
    init(e, 1, 2, 1);
  }
  // Mode 0, classifier 0, process list 0, priority 0 and no reference. The entity starts in no
  // render list, so the tests below decide its render link alone.
  u32 entity() { return e.call(CreateGObj, {0, 0, 0, 0, 0}); }
  u32 linked(u32 link, u32 prio) {
    const u32 g = entity();
    e.call(SetupGXLink, {g, kCb, link, prio});
    return g;
  }
  // The flag picks the direction of the search: sorted walks from the head and lands before equal
  // priorities, the other walks from the tail and lands after them.
  u32 last(u32 prio, bool sorted) {
    const u32 g = entity();
    e.call(sorted ? SetupGXLinkMaxSorted : SetupGXLinkMax, {g, kCb, prio});
    return g;
  }
};

TEST(GObj_SetupGXLink, JoinsAfterEveryEntityOfEqualOrLowerPriority) {
  World w;
  const u32 a = w.linked(1, 5), b = w.linked(1, 5), c = w.linked(1, 5);
  EXPECT_EQ(gxlist(w.e, 1), (std::vector<u32>{a, b, c}));
  // With 5, 5, 5 in the list, priority 3 passes them all and becomes the head, 9 stays at the
  // tail, and the last 5 passes the 9 and stops behind c.
  const u32 d = w.linked(1, 3), f = w.linked(1, 9), h = w.linked(1, 5);
  EXPECT_EQ(gxlist(w.e, 1), (std::vector<u32>{d, a, b, c, h, f}));
  for (const u32 x : {a, d, f}) EXPECT_EQ(w.e.r32(x + g::render_cb), kCb);
  EXPECT_EQ(w.e.r8(d + g::gx_priority), 3);
}

TEST(GObj_SetupGXLink, AtPriorityZeroGoesToTheTailOfZerosOrTheHeadOfOnes) {
  {
    World w;
    const u32 a = w.linked(2, 0), b = w.linked(2, 0), x = w.linked(2, 0);
    EXPECT_EQ(gxlist(w.e, 2), (std::vector<u32>{a, b, x}));
  }
  {
    World w;
    // The zero is lower than both ones, so x becomes the head. The tail word must still name b,
    // since an insertion at the head of a filled list leaves the tail alone.
    const u32 a = w.linked(2, 1), b = w.linked(2, 1), x = w.linked(2, 0);
    EXPECT_EQ(gxlist(w.e, 2), (std::vector<u32>{x, a, b}));
    EXPECT_EQ(table_word(w.e, GXTails, 2), b);
  }
}

TEST(GObj_SetupGXLink, StoresCallbackLinkAndPriorityThenChecksTheLowByteOfTheLink) {
  World w;
  const u32 g = w.entity();
  std::vector<std::string> own;
  // Stores come back as text, address first, so the first eight characters select the writes to
  // these three fields and drop those to the list tables. The arguments carry extra high bits:
  // 0x302 must be stored as 02 and 0x1FF as FF.
  for (const std::string& s : w.e.stores(SetupGXLink, {g, 0x80612340, 0x302, 0x1FF}))
    if (s.compare(0, 8, fmt::format("{:08X}", g + g::render_cb)) == 0 ||
        s.compare(0, 8, fmt::format("{:08X}", g + g::gx_link)) == 0 ||
        s.compare(0, 8, fmt::format("{:08X}", g + g::gx_priority)) == 0)
      own.push_back(s);
  EXPECT_EQ(own, (std::vector<std::string>{fmt::format("{:08X}: 80612340", g + g::render_cb),
                                           fmt::format("{:08X}: 02", g + g::gx_link),
                                           fmt::format("{:08X}: FF", g + g::gx_priority)}));
  EXPECT_EQ(gxlist(w.e, 2), std::vector<u32>{g});
  // List 3 exists, but this function accepts only lists up to gx_link_max. The last list is
  // reached through the two Max functions instead.
  EXPECT_EQ(w.e.stop_of(SetupGXLink, {w.entity(), kCb, kLast, 0}), assert_text(kFile, 167, 0x80408500));
}

TEST(GObj_SetupGXLinkMax, JoinsTheLastListFromTheTailOrSortedFromTheHead) {
  {
    World w;
    const u32 a = w.last(5, false), b = w.last(5, false), c = w.last(5, false);
    EXPECT_EQ(gxlist(w.e, kLast), (std::vector<u32>{a, b, c}));
    EXPECT_EQ(w.e.r8(a + g::gx_link), kLast);
  }
  {
    World w;
    const u32 a = w.last(5, true), b = w.last(5, true), c = w.last(5, true);
    EXPECT_EQ(gxlist(w.e, kLast), (std::vector<u32>{c, b, a}));
    // The list holds c, b, a at priority 5. Priority 1 goes to the head and 9 to the tail; mid
    // then searches from the tail, passes the 9 and stops behind a, which puts it after the fives
    // even though they were sorted in from the head.
    const u32 low = w.last(1, true), high = w.last(9, true), mid = w.last(5, false);
    EXPECT_EQ(gxlist(w.e, kLast), (std::vector<u32>{low, c, b, a, mid, high}));
  }
}

TEST(TUL_GObjGXLink_8039084C, UnlinksAndClearsTheEntitysRenderFields) {
  World w;
  const u32 a = w.linked(0, 1), b = w.linked(0, 2), c = w.linked(0, 3);
  const std::vector<std::string> stores = w.e.stores(GXUnlink, {b});
  EXPECT_EQ(gxlist(w.e, 0), (std::vector<u32>{a, c}));
  // The writes that join the neighbours a and c come earlier and are covered by the list check, so
  // only the last four are compared here. Their order is part of the expectation.
  const std::vector<std::string> tail(stores.end() - 4, stores.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{
                fmt::format("{:08X}: FF", b + g::gx_link), fmt::format("{:08X}: 00", b + g::gx_priority),
                fmt::format("{:08X}: 00000000", b + g::gx_prev), fmt::format("{:08X}: 00000000", b + g::gx_next)}));
  EXPECT_EQ(w.e.r32(b + g::render_cb), kCb) << "the callback stays";
  // Taking out the head and then the sole remaining entity has to clear both table words. A stale
  // tail would be followed by the next insertion, which searches from there.
  w.e.call(GXUnlink, {a});
  w.e.call(GXUnlink, {c});
  EXPECT_EQ(table_word(w.e, GXHeads, 0), 0u);
  EXPECT_EQ(table_word(w.e, GXTails, 0), 0u);
  // The first unlink left 0xFF in the entity's link field, so a second one stops at the assertion
  // instead of touching the tables.
  EXPECT_EQ(w.e.stop_of(GXUnlink, {c}), assert_text(kFile, 415, 0x8040852C));
}

TEST(TUL_GObjGXLink_80390908, MovesInFrontOfEqualPriorities) {
  World w;
  const u32 a = w.linked(0, 4), b = w.linked(0, 4), c = w.linked(0, 4), d = w.linked(1, 0);
  // The entity is taken out before the search, so moving the tail c within its own list gives c,
  // a, b. Set-up with equal priorities would have left it last.
  w.e.call(GXMove, {c, 0, 4});
  EXPECT_EQ(gxlist(w.e, 0), (std::vector<u32>{c, a, b})) << "same list and priority: in front of the others";
  // Only the low byte of 0x101 counts, which selects list 1. Priority 7 is above d's 0, so a goes
  // behind d.
  w.e.call(GXMove, {a, 0x101, 7});
  EXPECT_EQ(gxlist(w.e, 1), (std::vector<u32>{d, a}));
  EXPECT_EQ(gxlist(w.e, 0), (std::vector<u32>{c, b}));
  EXPECT_EQ(w.e.r8(a + g::gx_priority), 7);
  EXPECT_EQ(w.e.stop_of(GXMove, {b, kLast, 0}), assert_text(kFile, 535, 0x80408500));
}

TEST(TUL_GObjGXLink_803909D8, TakesTheReferencesListAndPriorityAndGoesInFrontOfIt) {
  World w;
  // The priorities 9 and 0 differ from both references on purpose: x must end with 1 and y with 6,
  // copied from the entity each is placed in front of.
  const u32 a = w.linked(2, 1), b = w.linked(2, 6), x = w.linked(0, 9), y = w.linked(0, 0);
  w.e.call(GXBefore, {x, a});
  EXPECT_EQ(gxlist(w.e, 2), (std::vector<u32>{x, a, b})) << "the reference at the head: the new head";
  EXPECT_EQ(w.e.r8(x + g::gx_priority), 1);
  w.e.call(GXBefore, {y, b});
  EXPECT_EQ(gxlist(w.e, 2), (std::vector<u32>{x, a, y, b}));
  EXPECT_EQ(w.e.r8(y + g::gx_priority), 6);
  EXPECT_TRUE(gxlist(w.e, 0).empty());
}

TEST(GObj_GXReorder, LinksAfterAPredecessorOrAtTheHead) {
  World w;
  const u32 a = w.linked(1, 0), b = w.linked(1, 0);
  const u32 h = w.entity(), t = w.entity(), m = w.entity();
  // GXReorder takes the list from the entity's own link field, so the field has to be set first.
  // These three entities were never set up for rendering.
  for (const u32 x : {h, t, m}) w.e.w8(x + g::gx_link, 1);
  // A predecessor of 0 means the head. The next two calls cover linking behind the tail b, which
  // makes a new tail, and between a and b.
  w.e.call(GXReorder, {h, 0});
  w.e.call(GXReorder, {t, b});
  w.e.call(GXReorder, {m, a});
  EXPECT_EQ(gxlist(w.e, 1), (std::vector<u32>{h, a, m, b, t}));
}

}  // namespace
}  // namespace korv::game::sub8::sched
