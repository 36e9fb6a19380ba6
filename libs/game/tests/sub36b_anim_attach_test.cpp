// Attaching animation descriptors to a joint's objects on the port fixture:
// the load step (old state removed, new one loaded, only for a descriptor),
// the texture match by map id, the material entry and its textures, the
// RObj pairs, the shape entries with their polygon-kind assertion, and the
// move of the type-12 track to the front.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 grAnime_801C6620 = 0x801C6620;
constexpr u32 grAnime_801C6710 = 0x801C6710;
constexpr u32 grAnime_801C67A8 = 0x801C67A8;
constexpr u32 grAnime_801C68F4 = 0x801C68F4;
constexpr u32 grAnime_801C6960 = 0x801C6960;
constexpr u32 grAnime_801C69FC = 0x801C69FC;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;

// Records lie 0x100 apart, more than the largest field offset used here (0x68), so they cannot
// overlap: rec(1) is 0x80890100.
constexpr u32 rec(u32 i) { return 0x80890000 + 0x100 * i; }
// What the loader hands out for descriptor d.
constexpr u32 loaded(u32 d) { return d ^ 0x00F00000; }

struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/gr/granime");
    plant_sites(f, grAnime_801C6620, {assert_, TUL_AObjRemove, TUL_AObjLoadDesc});
    plant_sites(f, grAnime_801C6710, {TUL_AObjRemove, TUL_AObjLoadDesc});
    plant_sites(f, grAnime_801C67A8, {TUL_AObjRemove, TUL_AObjLoadDesc, grAnime_801C6710});
    plant_sites(f, grAnime_801C68F4, {TUL_AObjRemove, TUL_AObjLoadDesc});
    plant_sites(f, grAnime_801C6960, {TUL_AObjRemove, TUL_AObjLoadDesc});
    // Does nothing, so the old-state addresses in the tests need no real record behind them.
    f.stub(TUL_AObjRemove);
    // The result is derived from the descriptor, so a stored state shows which one was loaded:
    // 0x808B0000 gives 0x807B0000.
    f.stub(TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = loaded(c.regs.gpr[3]); });
    // Throwing keeps the port from running on past a failed assertion and lets the test catch it.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  }
  void run(u32 fn, u32 r3, u32 r4) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
  // Removes and loads in order, as "R old" and "L descriptor".
  std::vector<std::string> steps() const {
    // For a remove, r3 is the old state; for a load, it is the descriptor. Other calls, such as
    // the assertion, are left out.
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      if (c.target == TUL_AObjRemove || c.target == TUL_AObjLoadDesc)
        out.push_back((c.target == TUL_AObjRemove ? "R " : "L ") + hex(c.arg(3)));
    return out;
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

// The TObj holds its id at +0x0C, its state at +0x64 and an image word at +0x68. An entry holds
// the next link, id, descriptor and image word in its first four words. The first entry with the
// same id decides, even when it has nothing to load.
TEST(AnimAttach, TheTextureOfTheFirstMatchingEntryIsReloaded) {
  constexpr u32 tobj = rec(1), e1 = rec(2), e2 = rec(3), e3 = rec(4);
  struct Case {
    const char* name;
    u32 old_state;
    u32 first_descriptor;  // of the first entry with the TObj's id
    std::vector<std::string> steps;
    u32 state, images;
  };
  const Case cases[] = {
      {"replaces the old state", 0x808A0000, 0x808B0000, {"R 808A0000", "L 808B0000"}, loaded(0x808B0000), 0x808C0000},
      {"no old state", 0, 0x808B0000, {"L 808B0000"}, loaded(0x808B0000), 0x808C0000},
      {"a match without a descriptor stops the search", 0x808A0000, 0, {}, 0x808A0000, 0x5A5A5A5A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(tobj + 0x0C, 77);
    b.f.set_u32(tobj + 0x64, c.old_state);
    // A marker that no entry holds, so an unwanted write to the image word shows.
    b.f.set_u32(tobj + 0x68, 0x5A5A5A5A);
    // Entries: id 76, then id 77 (the first match), then id 77 again.
    const u32 ids[] = {76, 77, 77};
    // The entries on either side have descriptors of their own, so a wrong match appears as a load
    // of 808D0000 or 808E0000. In the last case, 808E0000 would be loaded if the search went on.
    const u32 descs[] = {0x808D0000, c.first_descriptor, 0x808E0000};
    const u32 entries[] = {e1, e2, e3};
    for (u32 i = 0; i < 3; ++i) {
      b.f.set_u32(entries[i], i < 2 ? entries[i + 1] : 0);
      b.f.set_u32(entries[i] + 4, ids[i]);
      b.f.set_u32(entries[i] + 8, descs[i]);
      // Gives the three entries different image words: 0x808BFFFF, 0x808C0000 for the first match,
      // and 0x808C0001.
      b.f.set_u32(entries[i] + 12, 0x808C0000 + i - 1);
    }
    b.run(grAnime_801C6710, tobj, e1);
    EXPECT_EQ(b.steps(), c.steps);
    EXPECT_EQ(b.word(tobj + 0x64), c.state);
    EXPECT_EQ(b.word(tobj + 0x68), c.images);
  }
  Bench none;
  none.run(grAnime_801C6710, 0, e1);
  EXPECT_TRUE(none.f.calls().empty());
}

// The material's state is at +0x14 and its texture list at +0x08, linked through +0x08 of each
// TObj. The entry holds the material descriptor at +0x04 and the texture entries at +0x08. The
// material must be handled before its textures.
TEST(AnimAttach, AMaterialEntryReloadsTheMaterialThenEachTexture) {
  constexpr u32 mobj = rec(10), entry = rec(11), t1 = rec(12), t2 = rec(13), list = rec(14);
  Bench b;
  b.f.set_u32(mobj + 0x14, 0x808A1000);
  b.f.set_u32(entry + 0x04, 0x808B1000);
  b.f.set_u32(mobj + 0x08, t1);
  b.f.set_u32(t1 + 0x08, t2);
  // Id 5 has no entry, so t1 is passed over and the walk must go on to t2. No old state is planted
  // in t2, hence a load without a remove.
  b.f.set_u32(t1 + 0x0C, 5);
  b.f.set_u32(t2 + 0x0C, 6);
  b.f.set_u32(entry + 0x08, list);
  b.f.set_u32(list + 0x04, 6);
  b.f.set_u32(list + 0x08, 0x808B2000);
  b.run(grAnime_801C67A8, mobj, entry);
  EXPECT_EQ(b.steps(), (std::vector<std::string>{"R 808A1000", "L 808B1000", "L 808B2000"}));
  EXPECT_EQ(b.word(mobj + 0x14), loaded(0x808B1000));
  EXPECT_EQ(b.word(t2 + 0x64), loaded(0x808B2000));

  // Without an entry the material keeps its old state; nothing is removed ahead of a load that
  // will not come.
  Bench none;
  none.f.set_u32(mobj + 0x14, 0x808A1000);
  none.run(grAnime_801C67A8, mobj, 0);
  EXPECT_TRUE(none.f.calls().empty());
  EXPECT_EQ(none.word(mobj + 0x14), 0x808A1000u);
}

TEST(AnimAttach, RObjsPairWithTheirEntriesUntilEitherListEnds) {
  constexpr u32 r1 = rec(20), r2 = rec(21), r3 = rec(22), a1 = rec(23), a2 = rec(24);
  Bench b;
  b.f.set_u32(r1, r2);
  b.f.set_u32(r2, r3);
  // A different old state for each record, so the steps tell which one was removed; for r2 it is
  // 0x80891580.
  for (const u32 r : {r1, r2, r3}) b.f.set_u32(r + 0x18, r + 0x80);
  b.f.set_u32(a1, a2);
  b.f.set_u32(a1 + 4, 0);  // no descriptor: r1 keeps its state
  b.f.set_u32(a2 + 4, 0x808B3000);
  // Both lists advance together, also past a pair without a descriptor: r1 with a1 changes
  // nothing, r2 with a2 is reloaded, and r3 has no partner left.
  b.run(grAnime_801C6960, r1, a1);
  EXPECT_EQ(b.steps(), (std::vector<std::string>{"R " + hex(r2 + 0x80), "L 808B3000"}));
  EXPECT_EQ(b.word(r1 + 0x18), r1 + 0x80);
  EXPECT_EQ(b.word(r2 + 0x18), loaded(0x808B3000));
  EXPECT_EQ(b.word(r3 + 0x18), r3 + 0x80);

  // The function for a single pair: a state of 0 means there is nothing to remove, and a null on
  // either side means no calls.
  Bench one;
  one.f.set_u32(r1 + 0x18, 0);
  one.f.set_u32(a1 + 4, 0x808B4000);
  one.run(grAnime_801C68F4, r1, a1);
  EXPECT_EQ(one.steps(), (std::vector<std::string>{"L 808B4000"}));
  EXPECT_EQ(one.word(r1 + 0x18), loaded(0x808B4000));
  for (const auto& [r, a] : {std::pair<u32, u32>{0, a1}, {r1, 0}}) {
    Bench skip;
    skip.f.set_u32(a1 + 4, 0x808B4000);
    skip.run(grAnime_801C68F4, r, a);
    EXPECT_TRUE(skip.f.calls().empty());
  }
}

// A PObj links through +0x04 and has its flags at +0x0C and its shape record at +0x14; the state
// sits at +0x20 of that record. Loading stops with the entries, while the kind and shape checks go
// on to the last PObj.
TEST(AnimAttach, ShapeEntriesLoadPerPObjAndEveryPObjIsChecked) {
  constexpr u32 p1 = rec(30), p2 = rec(31), p3 = rec(32), s1 = rec(33), s2 = rec(34), s3 = rec(35);
  constexpr u32 e1 = rec(36);
  Bench b;
  b.f.set_u32(p1 + 0x04, p2);
  b.f.set_u32(p2 + 0x04, p3);
  const u32 pobjs[] = {p1, p2, p3}, shapes[] = {s1, s2, s3};
  for (u32 i = 0; i < 3; ++i) {
    b.f.set_u16(pobjs[i] + 0x0C, 0x5000 | i);  // kind 1 whatever the other bits
    b.f.set_u32(pobjs[i] + 0x14, shapes[i]);
    b.f.set_u32(shapes[i] + 0x20, 0x808A5000 + i);
  }
  b.f.set_u32(e1 + 4, 0x808B5000);  // one entry for three PObjs
  b.run(grAnime_801C6620, p1, e1);
  EXPECT_EQ(b.steps(), (std::vector<std::string>{"R 808A5000", "L 808B5000"}));
  EXPECT_EQ(b.word(s1 + 0x20), loaded(0x808B5000));
  EXPECT_EQ(b.word(s2 + 0x20), 0x808A5001u);

  struct Case {
    const char* name;
    u16 flags;
    u32 shape;
  };
  // The kind lies in the bits under 0x3000: 0x1000 is kind 1, the accepted one, and 0x2000 is kind
  // 2.
  const Case bad[] = {{"kind 0", 0x0000, s3}, {"kind 2", 0x2000, s3}, {"no shape record", 0x1000, 0}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    Bench w;
    w.f.set_u32(p1 + 0x04, p2);
    w.f.set_u32(p2 + 0x04, p3);
    for (u32 i = 0; i < 3; ++i) {
      w.f.set_u16(pobjs[i] + 0x0C, 0x1000);
      w.f.set_u32(pobjs[i] + 0x14, shapes[i]);
    }
    // The third PObj, past the end of the entries, is still checked.
    w.f.set_u16(p3 + 0x0C, c.flags);
    w.f.set_u32(p3 + 0x14, c.shape);
    w.f.set_u32(e1 + 4, 0x808B5000);
    EXPECT_THROW(w.run(grAnime_801C6620, p1, e1), std::runtime_error);
    const auto a = w.f.calls_to(assert_);
    ASSERT_EQ(a.size(), 1u);
    // r starts at r3, so these are the assertion's first three arguments, with 38 as the second.
    EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x803E0958, 38, 0x803E0964}));
  }
  Bench empty;
  // With no entry list the checks are skipped as well: p1 is given neither a kind nor a shape
  // record here, yet no assertion is expected.
  empty.run(grAnime_801C6620, p1, 0);
  EXPECT_TRUE(empty.f.calls().empty());
}

// Tracks link through their first word, have their type at +0x13 and start from the AObj's +0x14.
// Unlinking t1 stores t2 in the head, then t1 is linked to t2 and put back in the head. Memory
// ends as it began, so the write log is what shows the three stores.
TEST(AnimAttach, TheFirstType12TrackAlreadyInFrontStillGetsThreeStores) {
  constexpr u32 aobj = rec(40), t1 = rec(41), t2 = rec(42);
  Bench b;
  b.f.set_u32(aobj + 0x14, t1);
  b.f.set_u32(t1, t2);
  b.f.set_u32(t2, 0);
  b.f.set_u8(t1 + 0x13, 12);
  // Both tracks qualify, so moving the last match instead of the first would leave t2 in front.
  b.f.set_u8(t2 + 0x13, 12);
  b.f.cpu().regs.gpr[3] = aobj;
  const mem::WriteLog log = b.f.call(grAnime_801C69FC);
  EXPECT_EQ(b.f.cpu().regs.gpr[3], aobj);
  std::vector<std::string> stores = testing::store_texts(log);
  EXPECT_EQ(stores, (std::vector<std::string>{hex(aobj + 0x14) + ": " + hex(t2), hex(t1) + ": " + hex(t2),
                                              hex(aobj + 0x14) + ": " + hex(t1)}));
  EXPECT_EQ(b.word(aobj + 0x14), t1);
  EXPECT_EQ(b.word(t1), t2);

  Bench none;
  none.f.set_u32(aobj + 0x14, t1);
  none.f.set_u32(t1, 0);
  none.f.set_u8(t1 + 0x13, 11);
  none.f.cpu().regs.gpr[3] = aobj;
  EXPECT_TRUE(testing::store_texts(none.f.call(grAnime_801C69FC)).empty());
  EXPECT_EQ(none.f.cpu().regs.gpr[3], aobj);
}

}  // namespace
}  // namespace korv::game::sub36b
