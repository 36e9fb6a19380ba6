// Drops of several items at a dropping item's position and of one random
// drop-table item at a point, on the port fixture: the kind drawn per pass
// or kept, the kinds that end the run and the stop flag, failed creations
// that go on, the launch of each dropped item, the list handed to the
// owner, the result record; and the single drop with its launch or kept
// velocity.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_core34_block_calls.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;

constexpr u32 kRun = 0x8026F3D4, kOne = 0x8026F7C8;
constexpr u32 kDraw = 0x8026C75C, kKind34Refused = 0x8026C704, kCreate = 0x8026F5C8, kLaunch = 0x8026F53C;
constexpr u32 kDropped = 0x80274ED8, kIsFighter = 0x80086960, kOwnerTold = 0x800874CC, kNoItems = 0x8016B238;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kDropTable = 0x804A0E50, kCommon = 0x80560000;
constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kOwner = 0x80650000, kResult = 0x805A0200;
constexpr u32 kPoint = 0x805A0000, kV = 0x805A0100, kNewItem = 0x80580000, kAttrs = 0x80590000;

// Valid arguments are 1 to 7, since Scene links an item record to those objects alone;
// made_gobj(1) is 0x80701000.
u32 made_gobj(u32 n) { return 0x80700000 + 0x1000 * n; }

// The stubs capture this, so a Scene has to stay where it was constructed: a copy's stubs would
// still read the queues and flags of the first object. Tests set the answers after construction
// and before the call.
struct Scene {
  testing::PortFixture f;
  std::deque<u32> kinds;   // what the drop table answers in turn
  std::deque<u32> made;    // what each creation answers
  u32 refused34 = 0, owner_is_fighter = 1, no_items = 0;
  f32 draw = 0.875f;
  std::vector<std::vector<u32>> told;  // the lists handed to the owner

  Scene() {
    f.register_unit("vantor/it/itdrop");
    // Each pair holds a return address and the target called there. The run test relies on this
    // when it expects the creation to report 0x8026F494 as its link register.
    plant_block_calls(f, {{0x8026F440, kDraw},
                          {0x8026F460, kKind34Refused},
                          {0x8026F494, kCreate},
                          {0x8026F4B8, kLaunch},
                          {0x8026F4C0, kDropped},
                          {0x8026F4EC, kIsFighter},
                          {0x8026F50C, kOwnerTold}});
    plant_block_calls(f, {{0x8026F7F0, kNoItems},
                          {0x8026F80C, kDraw},
                          {0x8026F82C, kCreate},
                          {0x8026F844, kRandf},
                          {0x8026F894, kDropped}});
    f.stub(kDraw, [this](rt::Cpu& c) {
      // An empty queue answers -1, the value that ends a run, so a case that asks for more passes
      // than it has kinds still terminates.
      c.regs.gpr[3] = kinds.empty() ? 0xFFFFFFFF : kinds.front();
      if (!kinds.empty()) kinds.pop_front();
    });
    f.stub(kKind34Refused, [this](rt::Cpu& c) { c.regs.gpr[3] = refused34; });
    f.stub(kCreate, [this](rt::Cpu& c) {
      // With nothing queued the creation answers 0, which the code under test takes as a failure.
      c.regs.gpr[3] = made.empty() ? 0 : made.front();
      if (!made.empty()) made.pop_front();
    });
    f.stub(kLaunch);
    f.stub(kDropped);
    f.stub(kIsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(kOwnerTold, [this](rt::Cpu& c) {
      std::vector<u32> list;
      // The list is copied during the call because it lives on the caller's stack frame (r4 points
      // at it, r5 counts its words) and need not survive the return.
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) list.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      told.push_back(list);
    });
    f.stub(kNoItems, [this](rt::Cpu& c) { c.regs.gpr[3] = no_items; });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(draw), f64(draw)}; });
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(0x804D6D28, kCommon);
    // These three constants and the 3.5 at kCommon + 0x54 feed the horizontal launch speed, 3.5 *
    // (2 * (r - 0.5)), with 0.0 for the depth.
    f.set_f32(0x804DC6B8, 0.0f);
    f.set_f32(0x804DC6BC, 2.0f);
    f.set_f32(0x804DC6C0, 0.5f);
    f.set_f32(kCommon + 0x54, 3.5f);
    // The created objects share one item record, so a velocity read from kNewItem belongs to
    // whichever of them was written last.
    for (u32 n = 1; n < 8; ++n) f.set_u32(made_gobj(n) + 0x2C, kNewItem);
    f.set_u32(kNewItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x18, 6.25f);
    // A filler pattern in the result record lets a test tell a written zero from a word that was
    // left alone.
    for (u32 o = 0; o < 12; o += 4) f.set_u32(kResult + o, 0x5A5A5A5A);
  }
  // Loads r3 to r6 in the order the run takes them and returns r3, the stop flag. A result of 0
  // means that no record is wanted.
  u32 run(u32 result, u32 n, u32 same) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = result;
    c.regs.gpr[5] = n;
    c.regs.gpr[6] = same;
    f.call(kRun);
    return c.regs.gpr[3];
  }
  std::vector<u32> result_words() {
    return {rt::read32(f.cpu(), kResult), rt::read32(f.cpu(), kResult + 4), rt::read32(f.cpu(), kResult + 8)};
  }
};

TEST(ItemCore34DropRun, PassesKindsAndTheStopFlag) {
  struct Case {
    const char* what;
    u32 n, same;
    std::vector<u32> kinds, made;
    u32 refused34;
    u32 draws, creations;
    std::vector<u32> dropped;  // the list the owner is told
    std::vector<u32> result;   // stop, last kind, last item
  };
  const u32 none = 0xFFFFFFFF;
  // When the table runs dry, the first pass draws 5 and creates made_gobj(1), and the second draw
  // gets -1 from the empty queue. That makes two draws and one creation; the record keeps the item
  // but has -1 as its last kind. A failed creation differs: it leaves its kind out of the owner's
  // list yet still sets the last item to 0, so {0, made_gobj(2), 0} ends with 0 although one item
  // was dropped.
  const Case cases[] = {
      {"n = 0", 0, 0, {5}, {}, 0, 0, 0, {}, {0, none, 0}},
      {"three kinds drawn anew", 3, 0, {5, 6, 7}, {made_gobj(1), made_gobj(2), made_gobj(3)}, 0, 3, 3, {5, 6, 7},
       {0, 7, made_gobj(3)}},
      {"the same kind, one draw", 3, 1, {9, 6, 7}, {made_gobj(1), made_gobj(2), made_gobj(3)}, 0, 1, 3, {9, 9, 9},
       {0, 9, made_gobj(3)}},
      {"only bit 0 counts as the same-kind flag", 2, 2, {5, 6}, {made_gobj(1), made_gobj(2)}, 0, 2, 2, {5, 6},
       {0, 6, made_gobj(2)}},
      {"the table runs dry", 3, 0, {5}, {made_gobj(1)}, 0, 2, 1, {5}, {0, none, made_gobj(1)}},
      {"a kind of 35 stops with 1", 3, 0, {5, 35}, {made_gobj(1)}, 0, 2, 1, {5}, {1, 35, made_gobj(1)}},
      {"kind 34 refused stops with 0", 3, 0, {34}, {}, 1, 1, 0, {}, {0, 34, 0}},
      {"kind 34 allowed", 1, 0, {34}, {made_gobj(1)}, 0, 1, 1, {34}, {0, 34, made_gobj(1)}},
      {"a failed creation goes on", 3, 0, {5, 6, 7}, {0, made_gobj(2), 0}, 0, 3, 3, {6}, {0, 7, 0}},
      {"a first draw of -1 ends the run", 2, 1, {none, 8}, {made_gobj(1)}, 0, 1, 0, {}, {0, none, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.kinds.assign(k.kinds.begin(), k.kinds.end());
    s.made.assign(k.made.begin(), k.made.end());
    s.refused34 = k.refused34;
    // The run's frame lies 264 bytes below the stack pointer as it stands before the call, so this
    // is worked out first and the frame offsets below are relative to it.
    const u32 sp = s.f.cpu().regs.gpr[1] - 264;
    EXPECT_EQ(s.run(kResult, k.n, k.same), k.result[0]);
    EXPECT_EQ(s.result_words(), k.result);
    const auto draws = s.f.calls_to(kDraw);
    ASSERT_EQ(draws.size(), k.draws);
    for (const auto& d : draws) EXPECT_EQ(d.arg(3), kDropTable);
    const auto create = s.f.calls_to(kCreate);
    ASSERT_EQ(create.size(), k.creations);
    for (const auto& c : create) {
      EXPECT_EQ(c.arg(3), kGObj);
      // The position passed is the address inside the dropping item's own record, not a copy of
      // it.
      EXPECT_EQ(c.arg(5), kItem + 0x4C);
      EXPECT_EQ(c.lr, 0x8026F494u);
    }
    const auto launch = s.f.calls_to(kLaunch);
    ASSERT_EQ(launch.size(), k.dropped.size());
    for (u32 i = 0; i < launch.size(); ++i) {
      EXPECT_EQ(launch[i].arg(4), sp + 36);
      // A zero keep flag makes the launch compute a velocity instead of taking over the one in the
      // buffer.
      EXPECT_EQ(launch[i].arg(5), 0u);
    }
    EXPECT_EQ(s.f.calls_to(kDropped).size(), k.dropped.size());
    // The owner is looked up once per run, even when no item was dropped; an empty list only
    // suppresses the telling that follows.
    const auto asked = s.f.calls_to(kIsFighter);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), kOwner);
    if (k.dropped.empty()) {
      EXPECT_TRUE(s.told.empty());
    } else {
      ASSERT_EQ(s.told.size(), 1u);
      EXPECT_EQ(s.told[0], k.dropped);
      const auto tell = s.f.calls_to(kOwnerTold);
      EXPECT_EQ(tell[0].arg(3), kOwner);
      EXPECT_EQ(tell[0].arg(4), sp + 48);
      // The count sits right behind the list: 48 + 20 * 4 = 128, so the list has room for twenty
      // kinds before it would reach the count.
      EXPECT_EQ(rt::read32(s.f.cpu(), sp + 128), u32(k.dropped.size()));
    }
  }
}

TEST(ItemCore34DropRun, EachDroppedItemIsLaunchedFromAZeroVector) {
  Scene s;
  s.kinds = {5, 6};
  s.made = {made_gobj(1), made_gobj(2)};
  const u32 sp = s.f.cpu().regs.gpr[1] - 264;
  // Filling the vector's three words with junk beforehand shows that the run clears them itself
  // and does not depend on a clean stack.
  for (const u32 o : {36u, 40u, 44u}) s.f.set_u32(sp + o, 0x77777777);
  std::vector<std::vector<u32>> seen;
  // Replaces the scene's plain stub to read the vector at the moment of the call, before anything
  // can change it.
  s.f.stub(kLaunch, [&](rt::Cpu& c) {
    seen.push_back({c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                    rt::read32(c, c.regs.gpr[4] + 8)});
    // Without this write the second pass would find the zeros of the first, and clearing the
    // vector just once would pass the test too.
    rt::write32(c, c.regs.gpr[4], 0x11111111);  // the launch writes its velocity there
  });
  s.run(0, 2, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<u32>{made_gobj(1), 0, 0, 0}));
  EXPECT_EQ(seen[1], (std::vector<u32>{made_gobj(2), 0, 0, 0}));
  // Each item is created, launched and reported before the next kind is drawn, and the owner is
  // asked about and told after the last pass.
  EXPECT_EQ(sub27_tests::call_targets(s.f),
            (std::vector<u32>{kDraw, kCreate, kLaunch, kDropped, kDraw, kCreate, kLaunch, kDropped, kIsFighter,
                              kOwnerTold}));
  // No result record: nothing written for it.
  EXPECT_EQ(s.result_words(), (std::vector<u32>{0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A}));
}

// The fighter check guards the telling alone: the drop still happens and the result record is
// still filled in.
TEST(ItemCore34DropRun, AnOwnerThatIsNoFighterIsNotTold) {
  Scene s;
  s.kinds = {5};
  s.made = {made_gobj(1)};
  s.owner_is_fighter = 0;
  s.run(kResult, 1, 0);
  EXPECT_TRUE(s.told.empty());
  EXPECT_EQ(s.result_words(), (std::vector<u32>{0, 5, made_gobj(1)}));
}

TEST(ItemCore34DropOne, TheRandomDropTableItem) {
  struct Case {
    const char* what;
    u32 no_items, kind, made, keep;
    u32 result;
  };
  // The rows fail one step later each time: at the item switch, at the draw, at the creation. The
  // last two succeed and differ just in the keep flag.
  const Case cases[] = {{"no random items", 1, 5, made_gobj(1), 0, 0},
                        {"the table gives none", 0, 0xFFFFFFFF, made_gobj(1), 0, 0},
                        {"the creation fails", 0, 5, 0, 0, 0},
                        {"launched", 0, 5, made_gobj(1), 0, made_gobj(1)},
                        {"the velocity kept", 0, 5, made_gobj(1), 1, made_gobj(1)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.no_items = k.no_items;
    s.kinds = {k.kind};
    s.made = {k.made};
    s.f.set_f32(kV, -9.0f);
    s.f.set_f32(kV + 4, 8.0f);
    s.f.set_f32(kV + 8, 7.0f);
    rt::Cpu& c = s.f.cpu();
    c.regs.gpr[3] = kPoint;
    c.regs.gpr[4] = kV;
    c.regs.gpr[5] = k.keep;
    s.f.call(kOne);
    EXPECT_EQ(c.regs.gpr[3], k.result);
    // The expected calls are built up step by step, as each depends on the one before: no draw
    // when items are off, no creation on a kind of -1, and a random number for the launch only if
    // the velocity is not kept.
    std::vector<u32> want{kNoItems};
    if (!k.no_items) want.push_back(kDraw);
    if (!k.no_items && k.kind != 0xFFFFFFFF) want.push_back(kCreate);
    if (k.result && !k.keep) want.push_back(kRandf);
    if (k.result) want.push_back(kDropped);
    EXPECT_EQ(sub27_tests::call_targets(s.f), want);
    // The word before each return address must carry primary opcode 18, the PowerPC branch, which
    // shows that the call came from a planted call site.
    for (const testing::StubCall& call : s.f.calls())
      EXPECT_EQ(rt::read32(c, call.lr - 4) >> 26, 18u) << std::hex << call.target;
    if (!k.no_items && k.kind != 0xFFFFFFFF) {
      const auto create = s.f.calls_to(kCreate);
      // No object is dropping this item, so the creation gets 0 as its dropper and takes the
      // position from the point.
      EXPECT_EQ(create[0].arg(3), 0u);
      EXPECT_EQ(create[0].arg(4), 5u);
      EXPECT_EQ(create[0].arg(5), kPoint);
    }
    if (!k.result) {
      // The new item's velocity still reads zero, so a failed drop has not launched anything.
      EXPECT_EQ(rt::read32(c, kNewItem + 0x40), 0u);
      continue;
    }
    // 3.5 * (2 * (0.875 - 0.5)), the kind's upward speed, zero depth.
    const std::vector<u32> v = k.keep ? std::vector<u32>{bits(-9.0f), bits(8.0f), bits(7.0f)}
                                      : std::vector<u32>{bits(2.625f), bits(6.25f), 0};
    // The velocity must be the same in the caller's vector and in the item: a computed launch
    // overwrites the caller's values as well.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(rt::read32(c, kV + 4 * i), v[i]) << i;
      EXPECT_EQ(rt::read32(c, kNewItem + 0x40 + 4 * i), v[i]) << i;
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
