// The class system: lazy initialisation and inheritance of class records,
// object creation through the class slots, class changes, descent tests,
// forgetting libraries, the look-up by name and the statistics dump.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

namespace cls {
// Guest addresses of the functions under test. The tests use them to run a function and to look up
// recorded calls to it, and five of them are also the values expected in the root record's slots.
constexpr u32 ClassInfoInit = 0x80381BE4, tulInitClassInfo = 0x80381C18, PrintSpaces = 0x80381D08;
constexpr u32 tulAllocMemPiece = 0x80381FA8, ClassAlloc = 0x803821C4, ClassInit = 0x8038221C;
constexpr u32 ClassRelease = 0x80382224, ClassDestroy = 0x80382228, ClassAmnesia = 0x80382294;
constexpr u32 ClassInfoInitRoot = 0x803822C0, tulNew = 0x80382344, tulChangeClass = 0x80382400;
constexpr u32 tulIsDescendantOf = 0x80382538, tulObjIsDescendantOf = 0x803825D8, ForgetReal = 0x80382660;
constexpr u32 tulForgetClassLibrary = 0x80382718, tulSearchClassInfo = 0x80382814, tulDumpClassStat = 0x80382854;
constexpr u32 TUL_HashSearch = 0x80382B40;
// The root's record, then three adjacent words of class system state. The library test picks out
// stores to those three by their common address prefix, 804D77.
constexpr u32 tulClass = 0x80407590, memory_list = 0x804D7700, nb_memory_list = 0x804D7704;
constexpr u32 current_hash = 0x804D7708;
constexpr u32 kCoreLib = 0x804076A4, kRootName = 0x804076BC, kFile = 0x804D5FA8;
// TUL_ClassInfo.
constexpr u32 info_init = 0, flags = 4, library = 8, name = 12, obj_size = 16, info_size = 18, parent = 20;
// A parent's child field points to its newest child and next leads on to the older ones, so
// children are listed newest first. The slots are consecutive words starting at alloc.
constexpr u32 next = 24, child = 28, nb_live = 32, nb_peak = 36, alloc = 40, init = 44, release = 48;
constexpr u32 destroy = 52, amnesia = 56;
}  // namespace cls
using namespace cls;

// Class n gets its initialisation function at kInits + 16 * n, so kInits itself is the one
// belonging to the first class a test makes.
constexpr u32 kInits = 0x80640000;  // the classes' own initialisation functions
constexpr u32 kOtherLib = 0x80650000, kGameLib = 0x80650020;

// Guest memory set up with an uninitialised root class and a supply of further uninitialised
// records. Nothing is initialised here or in klass: that happens when guest code first needs a
// record, or when a test calls ClassInfoInit. Since made drives the addresses of records and their
// initialisation functions, the order of klass calls fixes both.
struct Classes {
  Engine e{{"tulcore/baselib/class"}};
  u32 made = 0;
  Classes() {
    // The root is reached by the same lazy path as other classes: whatever first needs it finds
    // this function in its record and runs it.
    e.w32(tulClass + info_init, ClassInfoInitRoot);
    e.w32(tulClass + flags, 0);
    // The bound includes the terminating zero, so "core" takes five bytes. The libraries are
    // compared with strcmp, which needs both the text and its end.
    for (const auto& [addr, text] : {std::pair{kCoreLib, "core"}, {kOtherLib, "other"}, {kGameLib, "game"}})
      for (u32 i = 0; i <= std::strlen(text); ++i) e.w8(addr + i, u8(text[i]));
  }
  // A class record whose initialisation function initialises it under
  // parent, then runs `slots` to redefine slots.
  u32 klass(u32 parent, u16 obj_size, u16 info_size = 60, u32 library = kOtherLib,
            std::function<void(rt::Cpu&, u32)> slots = nullptr) {
    // The third class, with made at 2, has its record at 0x80660200, its initialisation function
    // at 0x80640020 and its name at 0x80660280. The counter must not advance before the next line,
    // which uses the same index.
    const u32 rec = 0x80660000 + 0x100 * made;
    const u32 init_fn = kInits + 16 * made++;
    // The filler makes fields that initialisation has not written recognisable: a parent link read
    // too early would be 0xEEEEEEEE, not a plausible zero.
    e.fill(rec, 80, 0xEE);
    e.w32(rec + info_init, init_fn);
    // Only bit 0, the initialised mark, is clear. Code that took any nonzero word for an
    // initialised record would skip the initialisation and fail the tests, which expect the word
    // to become exactly 1.
    e.w32(rec + flags, 0xFFFFFFFE);
    e.stub(init_fn, [=](rt::Cpu& c) {
      // The guest function takes the record size before the object size, the reverse of klass's
      // own parameters. The lambda captures by value because it runs long after klass has
      // returned.
      call_from_stub(c, tulInitClassInfo, {rec, parent, library, rec + 0x80, info_size, obj_size});
      // This has to come after tulInitClassInfo, which copies the parent's slots into the record
      // and would overwrite a slot set earlier.
      if (slots) slots(c, rec);
    });
    return rec;
  }
  u32 word(u32 a) { return e.r32(a); }
};

TEST(tulInitClassInfo, FillsTheRecordAndInheritsTheParentsSlots) {
  Classes w;
  const u32 parent = 0x80670000, rec = 0x80670100;
  w.e.fill(rec, 80, 0xEE);
  // The sixth argument is 0x10008, but the object size is a halfword, so only 0008 arrives at
  // offset 16. The list is compared in order, which also pins that child at 011C is cleared before
  // next at 0118.
  EXPECT_EQ(off_stack(w.e.stores(tulInitClassInfo, {rec, 0, 0x80650000, 0x80650010, 0x154, 0x10008})),
            (std::vector<std::string>{"80670104: 00000001", "80670108: 80650000", "8067010C: 80650010",
                                      "80670110: 0008", "80670112: 0154", "80670114: 00000000", "8067011C: 00000000",
                                      "80670118: 00000000", "80670120: 00000000", "80670124: 00000000"}));
  EXPECT_TRUE(w.e.calls_to(os::memcpy, 3).empty()) << "no parent: nothing inherited";

  // An initialised parent with 68-byte records and two children already.
  w.e.w32(parent + flags, 1);
  w.e.w16(parent + obj_size, 8);
  w.e.w16(parent + info_size, 68);
  w.e.w32(parent + child, 0x80670200);
  // Each word gets a value carrying its own offset, so a copy that is shifted or cut short shows
  // in the comparison below.
  for (u32 i = 40; i < 68; i += 4) w.e.w32(parent + i, 0x80600000 + i);
  w.e.call(tulInitClassInfo, {rec, parent, 1, 2, 72, 12});
  // The copy starts at alloc and runs to the end of the parent's record, not the child's: 68 - 40
  // gives 28 bytes, though the child has 72. Those are the five standard slots and two more that
  // the parent adds.
  EXPECT_EQ(w.e.calls_to(os::memcpy, 3), (Calls{{rec + 40, parent + 40, 28}}));
  for (u32 i = 40; i < 68; i += 4) EXPECT_EQ(w.word(rec + i), 0x80600000 + i);
  EXPECT_EQ(w.word(parent + child), rec);
  // The new record goes in front of the list, so its next is the child that the parent pointed to
  // before.
  EXPECT_EQ(w.word(rec + next), 0x80670200u);
  EXPECT_EQ(w.word(rec + flags), 1u);
}

TEST(tulInitClassInfo, InitialisesTheParentFirstAndAssertsOnSmallerSizes) {
  Classes w;
  // A parent of 0 keeps the root out of this test. As the first class made, this one has its
  // initialisation function exactly at kInits, which is what the count below relies on.
  const u32 parent = w.klass(0, 16, 64);
  const u32 rec = 0x80670100;
  w.e.call(tulInitClassInfo, {rec, parent, 1, 2, 64, 16});
  EXPECT_EQ(w.e.calls_to(kInits, 0).size(), 1u) << "the parent's own initialisation ran";
  EXPECT_EQ(w.word(parent + child), rec);
  // Sizes equal to the parent's were accepted above, so the limits are tested one below: 15
  // against 16 for the object, then 63 against 64 for the record. Only one size is too small each
  // time, so each stop belongs to one assertion.
  EXPECT_EQ(w.e.stop_of(tulInitClassInfo, {rec, parent, 1, 2, 64, 15}), assert_text(kFile, 94, 0x804075CC));
  EXPECT_EQ(w.e.stop_of(tulInitClassInfo, {rec, parent, 1, 2, 63, 16}), assert_text(kFile, 95, 0x80407604));
}

TEST(_tulClassInfoInit, SetsUpTheRootWithItsFiveSlots) {
  Classes w;
  w.e.call(ClassInfoInitRoot);
  EXPECT_EQ(w.word(tulClass + flags), 1u);
  EXPECT_EQ(w.word(tulClass + library), kCoreLib);
  EXPECT_EQ(w.word(tulClass + name), kRootName);
  // Four bytes is just the class pointer at the start of an object. The record size of 60 is
  // likewise exact: the slots begin at 40 and five words follow.
  EXPECT_EQ(w.e.r16(tulClass + obj_size), 4);
  EXPECT_EQ(w.e.r16(tulClass + info_size), 60);
  EXPECT_EQ(w.word(tulClass + parent), 0u);
  const u32 slots[] = {ClassAlloc, ClassInit, ClassRelease, ClassDestroy, ClassAmnesia};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w.word(tulClass + alloc + 4 * i), slots[i]) << "slot " << i;
}

// The checks inside the init slot's stub see the object halfway through tulNew, after clearing and
// after the class pointer is stored. Checking only the finished object could not show that order.
TEST(tulNew, InitialisesAllocatesClearsAndInitialisesTheObject) {
  Classes w;
  u32 seen_obj = 0;
  const u32 rec =
      w.klass(tulClass, 24, 60, kOtherLib, [&](rt::Cpu& c, u32 r) { rt::write32(c, r + init, 0x80680000); });
  w.e.stub(0x80680000, [&](rt::Cpu& c) {
    seen_obj = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, seen_obj), rec) << "the class pointer is set first";
    for (u32 i = 4; i < 24; ++i) EXPECT_EQ(rt::read8(c, seen_obj + i), 0) << "cleared";
    // A positive result counts as success, so tulNew may not insist on zero. The next test covers
    // the negative case.
    c.regs.gpr[3] = 5;
  });
  // The heap is dirtied first, so the zeros seen in the object must come from tulNew's clearing
  // and not from fresh memory.
  w.e.fill(kHeapBase, 0x2000, 0xA5);
  w.e.mark();
  const u32 obj = w.e.call(tulNew, {rec});
  ASSERT_NE(obj, 0u);
  EXPECT_EQ(obj, seen_obj);
  EXPECT_EQ(w.word(rec + flags), 1u);
  EXPECT_EQ(w.word(rec + nb_live), 1u);
  EXPECT_EQ(w.word(rec + nb_peak), 1u);
  EXPECT_EQ(w.word(tulClass + child), rec) << "the root was initialised on the way";
  // The last memset is taken because the memory pieces underneath may clear storage of their own
  // before the object is cleared.
  EXPECT_EQ(w.e.calls_to(os::memset, 3).back(), (std::vector<u32>{obj, 0, 24}));
  EXPECT_EQ(w.e.order({kInits, 0x80680000}), (std::vector<u32>{kInits, 0x80680000}))
      << "the record's own initialisation once, then the init slot";
}

TEST(tulNew, AFailingInitDestroysTheObjectAndAnswersZero) {
  Classes w;
  const u32 rec = w.klass(tulClass, 40, 60, kOtherLib, [](rt::Cpu& c, u32 r) { rt::write32(c, r + init, 0x80680000); });
  w.e.answer(0x80680000, u32(-1));
  const u32 first = w.e.call(tulNew, {rec});  // a good one: peak 1
  ASSERT_EQ(first, 0u);
  EXPECT_EQ(w.word(rec + nb_live), 0u) << "destroyed again";
  // The counts go up before the init slot runs. Destroying the object takes the live count from 1
  // back to 0, while the peak is never lowered.
  EXPECT_EQ(w.word(rec + nb_peak), 1u) << "the peak keeps the raised value";
  // The storage went back to the memory pieces: the next piece of that size is it.
  const u32 entry = w.e.r32(w.e.r32(memory_list) + 4 * 1);
  ASSERT_NE(entry, 0u);
  // A 40-byte object is served from the 64-byte pieces, so the freed storage is counted under
  // index 1 of the table.
  EXPECT_EQ(w.e.r32(entry + 8), 1u) << "one free piece of 64 bytes";
}

TEST(tulNew, AnswersZeroWhenTheAllocSlotDoes) {
  Classes w;
  const u32 rec = w.klass(tulClass, 8, 60, kOtherLib, [](rt::Cpu& c, u32 r) { rt::write32(c, r + alloc, 0x80680010); });
  w.e.answer(0x80680010, 0);
  w.e.mark();
  EXPECT_EQ(w.e.call(tulNew, {rec}), 0u);
  EXPECT_EQ(w.e.calls_to(0x80680010, 1), (Calls{{rec}}));
  // No memset at all shows that tulNew gives up before clearing, which would otherwise write to
  // address 0.
  EXPECT_TRUE(w.e.order({os::memset}).empty());
}

TEST(tulChangeClass, MovesTheObjectWhenSizesAndSameSizeRootsAgree) {
  Classes w;
  const u32 p = w.klass(tulClass, 16);  // the root has size 4: P is the same-size root
  // Relative to a, class b shares size and same-size root, other shares only the size, and big
  // descends from p but has another size. Only the first may take the object over.
  const u32 a = w.klass(p, 16), b = w.klass(p, 16), other = w.klass(tulClass, 16), big = w.klass(p, 20);
  const u32 obj = w.e.call(tulNew, {a});
  ASSERT_NE(obj, 0u);
  // b must be initialised before its counts are planted, because initialisation sets nb_live and
  // nb_peak to zero. p was already initialised on the way to a.
  w.e.call(ClassInfoInit, {b});
  w.e.w32(p + nb_live, 5);
  w.e.w32(b + nb_live, 3);
  w.e.w32(b + nb_peak, 3);
  EXPECT_EQ(w.e.call(tulChangeClass, {obj, b}), 1u);
  EXPECT_EQ(w.word(obj), b);
  EXPECT_EQ(w.word(p + nb_live), 4u) << "the topmost same-size ancestor loses the object";
  EXPECT_EQ(w.word(a + nb_live), 1u) << "not the old class itself";
  EXPECT_EQ(w.word(b + nb_live), 4u);
  // The peak moves from 3 to 4 only because the new live count exceeds it.
  EXPECT_EQ(w.word(b + nb_peak), 4u);
  EXPECT_EQ(w.e.call(tulChangeClass, {obj, other}), 0u) << "another same-size root";
  EXPECT_EQ(w.e.call(tulChangeClass, {obj, big}), 0u) << "another size";
  EXPECT_EQ(w.word(obj), b);
  EXPECT_EQ(w.e.stop_of(tulChangeClass, {0, b}), assert_text(kFile, 585, 0x804D5FB4));
  EXPECT_EQ(w.e.stop_of(tulChangeClass, {obj, 0}), assert_text(kFile, 586, 0x804076C8));
}

TEST(tulIsDescendantOf, FollowsParentsAndCountsARecordAsItsOwnDescendant) {
  Classes w;
  const u32 p = w.klass(tulClass, 8), a = w.klass(p, 8), b = w.klass(tulClass, 8);
  struct Case {
    u32 x, y, result;
  };
  // The records start out uninitialised with filler in their parent fields, so the positive
  // answers also need the lazy initialisation to have run. The third case walks two links, from a
  // through p to the root, and the fourth shows that the relation does not hold in reverse.
  for (const Case c : {Case{a, a, 1}, Case{a, p, 1}, Case{a, tulClass, 1}, Case{p, a, 0}, Case{a, b, 0}}) {
    SCOPED_TRACE(fmt::format("{:08X} of {:08X}", c.x, c.y));
    EXPECT_EQ(w.e.call(tulIsDescendantOf, {c.x, c.y}), c.result);
  }
  const u32 fresh = w.klass(tulClass, 8);
  EXPECT_EQ(w.e.call(tulIsDescendantOf, {0, fresh}), 0u);
  EXPECT_EQ(w.e.call(tulIsDescendantOf, {fresh, 0}), 0u);
  // With either argument zero the answer comes before any initialisation, so the flags still hold
  // the value klass gave them.
  EXPECT_EQ(w.word(fresh + flags), 0xFFFFFFFEu) << "not initialised";
}

TEST(tulObjIsDescendantOf, ReadsTheObjectsClassOnlyWithARecord) {
  Classes w;
  const u32 p = w.klass(tulClass, 8), a = w.klass(p, 8);
  const u32 obj = w.e.call(tulNew, {a});
  EXPECT_EQ(w.e.call(tulObjIsDescendantOf, {obj, p}), 1u);
  EXPECT_EQ(w.e.call(tulObjIsDescendantOf, {obj, a}), 1u);
  const u32 b = w.klass(tulClass, 8);
  EXPECT_EQ(w.e.call(tulObjIsDescendantOf, {obj, b}), 0u);
  // The record asked about is initialised even though the answer is no.
  EXPECT_EQ(w.word(b + flags), 1u) << "the record is initialised";
  // The zero record has to be checked before the class pointer is loaded from the object, since
  // address 0x10 cannot be read.
  EXPECT_EQ(w.e.call(tulObjIsDescendantOf, {0x00000010, 0}), 0u) << "an unreadable object is not read";
  EXPECT_EQ(w.e.call(tulObjIsDescendantOf, {0, p}), 0u);
}

TEST(ForgetClassLibraryReal, ForgetsTheSubtreeChildrenBeforeParents) {
  Classes w;
  std::vector<u32> forgotten;
  auto amnesiac = [&](rt::Cpu& c) { forgotten.push_back(c.regs.gpr[3]); };
  constexpr u32 kAmnesia = 0x80680020;
  w.e.stub(kAmnesia, amnesiac);
  // Only top sets this slot. The other five inherit it, because top's initialisation, this step
  // included, finishes before a child copies its slots.
  auto with_amnesia = [](rt::Cpu& c, u32 r) { rt::write32(c, r + amnesia, kAmnesia); };
  const u32 top = w.klass(tulClass, 8, 60, kOtherLib, with_amnesia);
  const u32 c1 = w.klass(top, 8), c2 = w.klass(top, 8);
  const u32 g1 = w.klass(c1, 8), g2 = w.klass(c1, 8), gg = w.klass(g1, 8);
  // Initialising gg brings in g1, c1, top and the root first. g2 then goes in front of g1, and c2
  // in front of c1, which gives the lists noted below.
  for (const u32 r : {gg, g2, c2}) w.e.call(ClassInfoInit, {r});  // initialises the chains
  const u32 sibling = w.e.r32(top + next);
  // Lists, newest first: top: c2, c1; c1: g2, g1; g1: gg.
  w.e.call(ForgetReal, {top});
  // Each record's amnesia slot runs after its whole subtree is done, and siblings go from newest
  // to oldest: c2 has no children, then c1's branch gives g2, gg and g1 before c1 itself.
  EXPECT_EQ(forgotten, (std::vector<u32>{c2, g2, gg, g1, c1, top}));
  for (const u32 r : {top, c1, c2, g1, g2, gg}) {
    SCOPED_TRACE(fmt::format("{:08X}", r));
    EXPECT_EQ(w.word(r + flags), 0u);
    EXPECT_EQ(w.word(r + parent), 0u);
    EXPECT_EQ(w.word(r + child), 0u);
    if (r != top) {
      EXPECT_EQ(w.word(r + next), 0u);
    }
  }
  EXPECT_EQ(w.e.r32(top + next), sibling) << "the start keeps its own next";
  EXPECT_EQ(w.word(tulClass + flags), 1u);
}

TEST(tulForgetClassLibrary, TheCoreLibraryForgetsEverythingAndTheMemoryPieces) {
  Classes w;
  const u32 a = w.klass(tulClass, 8);
  w.e.call(tulNew, {a});
  w.e.w32(current_hash, 0x80690000);
  ASSERT_NE(w.word(memory_list), 0u);
  w.e.mark();
  const std::vector<std::string> stores = off_stack(w.e.stores(tulForgetClassLibrary, {0}));
  // A library of 0 stands for the core library, so the root's name is compared with itself.
  EXPECT_EQ(w.e.calls_to(os::strcmp, 2).back(), (std::vector<u32>{kCoreLib, kCoreLib}));
  EXPECT_EQ(w.word(current_hash), 0u);
  EXPECT_EQ(w.word(memory_list), 0u);
  EXPECT_EQ(w.word(nb_memory_list), 0u);
  EXPECT_EQ(w.word(tulClass + flags), 0u);
  EXPECT_EQ(w.word(a + flags), 0u);
  EXPECT_EQ(w.word(a + nb_live), 0u);
  EXPECT_EQ(w.e.call(tulSearchClassInfo, {0x80650000}), 0u);
  // The root's amnesia: the pieces' count, then their table, then the hash.
  std::vector<std::string> amnesia_stores;
  for (const std::string& s : stores)
    if (s.compare(0, 6, "804D77") == 0) amnesia_stores.push_back(s);
  // The hash word is cleared twice, once before the root's amnesia runs and again as the last of
  // its stores.
  EXPECT_EQ(amnesia_stores, (std::vector<std::string>{"804D7708: 00000000", "804D7704: 00000000", "804D7700: 00000000",
                                                      "804D7708: 00000000"}));
  // A later object re-initialises what it meets.
  EXPECT_NE(w.e.call(tulNew, {a}), 0u);
  EXPECT_EQ(w.word(tulClass + flags), 1u);
  // Creating an object of a brings the root back first and links a under it again, so forgetting
  // leaves the records usable.
  EXPECT_EQ(w.word(tulClass + child), a);
}

TEST(tulForgetClassLibrary, AnotherLibraryForgetsOnlyTheRootsChildrenOfThatName) {
  Classes w;
  const u32 mine1 = w.klass(tulClass, 8, 60, kGameLib), theirs = w.klass(tulClass, 8, 60, kOtherLib);
  const u32 mine2 = w.klass(tulClass, 8, 60, kGameLib);
  const u32 deep = w.klass(theirs, 8, 60, kGameLib);  // of the library, but under a deeper class
  // The order matters: the root's list becomes mine2, theirs, mine1. One record to forget is at
  // the head and the other behind a record that stays, so both ways of unlinking are needed.
  for (const u32 r : {mine1, theirs, mine2, deep}) w.e.call(ClassInfoInit, {r});
  w.e.call(tulForgetClassLibrary, {kGameLib});
  EXPECT_EQ(w.word(mine1 + flags), 0u);
  EXPECT_EQ(w.word(mine2 + flags), 0u);
  EXPECT_EQ(w.word(theirs + flags), 1u);
  EXPECT_EQ(w.word(deep + flags), 1u) << "only direct children of the root are compared";
  EXPECT_EQ(w.word(tulClass + child), theirs) << "the forgotten ones are taken out of the root's list";
  EXPECT_EQ(w.word(theirs + next), 0u);
  EXPECT_EQ(w.word(tulClass + flags), 1u);
}

TEST(tulForgetClassLibrary, TheCoreAndAnotherLibraryAreComparedAndForgottenFromSitesOfTheirOwn) {
  for (const bool core : {true, false}) {
    SCOPED_TRACE(core ? "the core library" : "another library");
    Classes w;
    const u32 mine = w.klass(tulClass, 8, 60, kGameLib);
    w.e.call(ClassInfoInit, {mine});
    // With an empty stub nothing is forgotten, and only the call, its argument and its site are
    // left to check.
    w.e.stub(ForgetReal);
    w.e.call(tulForgetClassLibrary, {core ? 0 : kGameLib});
    EXPECT_EQ(w.e.calls_to(ForgetReal, 1), (std::vector<std::vector<u32>>{{core ? tulClass : mine}}));
    // A site is the index of the call among the calls to the same callee in the guest function,
    // counted from 0. The core library uses the first call to ForgetReal and a child of the root
    // the second.
    EXPECT_EQ(w.e.sites(tulForgetClassLibrary, ForgetReal), (std::vector<u32>{core ? 0u : 1u}));
    EXPECT_EQ(w.e.sites(tulForgetClassLibrary, os::strcmp), (core ? std::vector<u32>{0} : std::vector<u32>{0, 1}))
        << "the root's library, then each child's";
  }
}

TEST(tulForgetClassLibrary, DoesNothingWhileTheRootIsUninitialised) {
  Classes w;
  w.e.call(tulForgetClassLibrary, {kGameLib});
  EXPECT_TRUE(w.e.calls_to(os::strcmp, 2).empty());
}

TEST(tulSearchClassInfo, SearchesTheCurrentHashTable) {
  Classes w;
  w.e.stub(TUL_HashSearch, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80691000; });
  EXPECT_EQ(w.e.call(tulSearchClassInfo, {0x80650000}), 0u);
  // The stub would have answered with a record, so the zero above comes from the missing table and
  // not from a failed search.
  EXPECT_TRUE(w.e.calls_to(TUL_HashSearch, 3).empty());
  w.e.w32(current_hash, 0x80690000);
  EXPECT_EQ(w.e.call(tulSearchClassInfo, {0x80650000}), 0x80691000u);
  EXPECT_EQ(w.e.calls_to(TUL_HashSearch, 3), (Calls{{0x80690000, 0x80650000, 0}}));
}

TEST(tulDumpClassStat, DumpsTheTreeFromTheRootWithGrowingIndents) {
  Classes w;
  const u32 a = w.klass(tulClass, 8, 64), b = w.klass(a, 12, 68);
  w.e.call(ClassInfoInit, {b});
  w.e.w32(a + nb_live, 3);
  w.e.w32(a + nb_peak, 9);
  // Read as unsigned this would print 65520, while the expected report shows -16.
  w.e.w16(b + obj_size, 0xFFF0);  // a signed halfword
  w.e.mark();
  w.e.call(tulDumpClassStat, {0, 0, 0});
  // Each report as its format's arguments, with CR bit 6 (float arguments).
  std::vector<std::string> reports;
  const u32 sp = 0x804D5FB0, f1 = 0x804076E0, f2 = 0x804076EC;
  // The recorded calls are walked directly because the float flag is needed along with the
  // arguments. A report with any other format string keeps its address in the list, so a mismatch
  // shows which one it was.
  for (const testing::StubCall& c : w.e.fixture().calls()) {
    if (c.target != os::OSReport) continue;
    const std::string fp = c.float_args() ? " with floats" : "";
    if (c.r[0] == sp)
      reports.push_back("space" + fp);
    else if (c.r[0] == f1)
      reports.push_back(fmt::format("name {:08X}{}", c.r[1], fp));
    else if (c.r[0] == f2)
      reports.push_back(fmt::format("sizes {} {} {} {}{}", i32(c.r[1]), i32(c.r[2]), c.r[3], c.r[4], fp));
    else
      reports.push_back(fmt::format("format {:08X}", c.r[0]));
  }
  // Each level adds two spaces, printed before both the name line and the sizes line: none for the
  // root, two for a, four for b. The record size comes before the object size.
  EXPECT_EQ(reports, (std::vector<std::string>{"name 804076BC", "sizes 60 4 0 0", "space", "space",
                                               fmt::format("name {:08X}", a + 0x80), "space", "space", "sizes 64 8 3 9",
                                               "space", "space", "space", "space", fmt::format("name {:08X}", b + 0x80),
                                               "space", "space", "space", "space", "sizes 68 -16 0 0"}));
}

TEST(tulDumpClassStat, PrintsNothingForAnUninitialisedRecordAndNoSpacesBelowOne) {
  Classes w;
  const u32 a = w.klass(tulClass, 8);
  w.e.call(tulDumpClassStat, {a, 1, 4});
  EXPECT_TRUE(w.e.calls_to(os::OSReport, 1).empty());
  // The count is signed: -3 taken as unsigned would be 4294967293 spaces.
  for (const u32 n : {0u, u32(-3)}) w.e.call(PrintSpaces, {n});
  EXPECT_TRUE(w.e.calls_to(os::OSReport, 1).empty());
  w.e.call(PrintSpaces, {3});
  EXPECT_EQ(w.e.calls_to(os::OSReport, 1), (Calls{{0x804D5FB0}, {0x804D5FB0}, {0x804D5FB0}}));
}

TEST(_tulClassAmnesia, ClearsTheCountsAndForTheRootTheTables) {
  Classes w;
  const u32 a = 0x80670000;
  w.e.w32(a + nb_live, 4);
  w.e.w32(a + nb_peak, 5);
  w.e.w32(memory_list, 0x1234);
  w.e.call(ClassAmnesia, {a});
  EXPECT_EQ(w.word(a + nb_live), 0u);
  EXPECT_EQ(w.word(a + nb_peak), 0u);
  // An ordinary class clears only its own two counts. The shared tables survive until the root
  // itself is passed, as below.
  EXPECT_EQ(w.word(memory_list), 0x1234u);
  w.e.w32(nb_memory_list, 64);
  w.e.w32(current_hash, 0x80690000);
  EXPECT_EQ(off_stack(w.e.stores(ClassAmnesia, {tulClass})),
            (std::vector<std::string>{"804075B0: 00000000", "804075B4: 00000000", "804D7704: 00000000",
                                      "804D7700: 00000000", "804D7708: 00000000"}));
}

TEST(_tulClassInitAndRelease, AnswerZeroAndDoNothing) {
  Classes w;
  w.e.cpu().regs.gpr[3] = 0x80670000;
  // The record's address goes in through r3, the register that also carries the result, so
  // ClassInit must set the zero itself. ClassRelease, by contrast, leaves r3 as it came.
  EXPECT_EQ(w.e.call(ClassInit, {0x80670000}), 0u);
  w.e.cpu().regs.gpr[3] = 0x80670000;
  EXPECT_TRUE(off_stack(w.e.stores(ClassRelease, {0x80670000})).empty());
  EXPECT_EQ(w.e.cpu().regs.gpr[3], 0x80670000u);
}

}  // namespace
}  // namespace korv::game::sub8
