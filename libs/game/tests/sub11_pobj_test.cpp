// Polygon objects: the flags accessor, the class record and its methods,
// loading a chain with its envelope lists and shape sets, binding joints,
// the shape-animation hooks and release.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_pobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace pobj;
// The guest stack pointer as a call starts. A nested call records its own sp, so an expectation
// such as kTop - 24 pins the frame size that the routine under test has opened by then.
constexpr u32 kTop = testing::kStackTop;

// Fake slot functions.
constexpr u32 kRelease = 0x80510000;
// These addresses hold no code of their own. Each goes into a class record at the offset of its
// slot, kRelease at 0x30, kForget at 0x38 and kLoad at 0x44, so a recorded target shows which slot
// the call went through.
constexpr u32 kForget = 0x80510200;
constexpr u32 kLoad = 0x80510600;

// ---- the flags accessor, the default class, allocation, the class record ----

TEST(PObjGetFlags, ReturnsTheHalfwordZeroExtendedOrZeroForNull) {
  // The flags are the halfword at +0x0C. 0x9001 has its top bit set, so sign extension would give
  // 0xFFFF9001, and the two neighbouring halfwords are filled so that a wider or shifted read
  // would change the result.
  PobjFixture f;
  const u32 p = f.polygon(0, 0x9001);
  f.set_u16(p + 0x0E, 0xABCD);
  f.set_u16(p + 0x0A, 0xFFFF);
  f.call_with(TUL_PObjGetFlags, {p});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x00009001u);
  f.call_with(TUL_PObjGetFlags, {0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST(PObjAlloc, MakesTheDefaultClassOrTulPObjAndAssertsAFailure) {
  // A zero default_class means that none was chosen, and the allocation then falls back to
  // tulPObj. A nonzero one is handed to tulNew as it stands.
  for (const u32 dflt : {0u, 0x80690000u}) {
    SCOPED_TRACE(fmt::format("default {:08X}", dflt));
    PobjFixture f;
    f.set_u32(default_class, dflt);
    f.stub_r3(a::tulNew, 0x80691000);
    f.call(TUL_PObjAlloc);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), dflt != 0 ? dflt : tulPObj);
    EXPECT_EQ(f.calls()[0].sp, kTop - 16);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80691000u);
  }
  PobjFixture f;
  // A zero from tulNew must not reach the caller of TUL_PObjAlloc: it ends in the assert, whose
  // whole text is compared.
  f.stub_r3(a::tulNew, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(TUL_PObjAlloc); }), assert_text(kFile, 703, 0x80406700));
}

TEST(PObjSetDefaultClass, AssertsAClassNotDerivedFromTulPObjAndStoresAnyClassZeroIncluded) {
  struct Case {
    const char* name;
    u32 cls;
    u32 descends;  // tulIsDescendantOf's answer
    bool asserts;
  };
  // The class is tested against tulPObj only if it is nonzero. The answer counts as true when any
  // bit is set, hence the case with 0x80000000, which a test for 1 or for a positive number would
  // turn down.
  const Case cases[] = {
      {"zero: no test", 0, 0, false},
      {"a derived class", 0x806A0000, 1, false},
      {"any nonzero answer counts", 0x806A0000, 0x80000000, false},
      {"an unrelated class", 0x806A0000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    // A starting value that no case stores. In the zero case this tells a real store of 0 from a
    // setter that returned early.
    f.set_u32(default_class, 0x12345678);
    f.stub_r3(a::tulIsDescendantOf, c.descends);
    if (c.asserts) {
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjSetDefaultClass, {c.cls}); }),
                assert_text(kFile, 673, 0x80406448));
    } else {
      f.call_with(TUL_PObjSetDefaultClass, {c.cls});
      EXPECT_EQ(f.word(default_class), c.cls);
    }
    // Zero takes the path without a descent test, so its expected number of calls is 0. The
    // refused class has made its one call too before the assert ends the run.
    const auto tests = f.calls_to(a::tulIsDescendantOf);
    ASSERT_EQ(tests.size(), c.cls != 0 ? 1u : 0u);
    if (c.cls != 0) {
      EXPECT_EQ(tests[0].arg(3), c.cls);
      EXPECT_EQ(tests[0].arg(4), tulPObj);
      EXPECT_EQ(tests[0].sp, kTop - 24);
    }
  }
}

TEST(PObjInfoInit, InitialisesTulPObjFromTulClassThenStoresItsFiveSlotsInOrder) {
  PobjFixture f;
  f.stub(a::tulInitClassInfo);
  const auto log = f.call(PObjInfoInit);
  ASSERT_EQ(f.calls().size(), 1u);
  const testing::StubCall& init = f.calls()[0];
  // Registers r3 to r8 in turn. The sizes agree with the layouts used elsewhere: 72 is 0x48, which
  // just covers the last slot at 0x44, and 24 is 0x18, the size of a polygon object.
  EXPECT_EQ((std::vector<u32>{init.arg(3), init.arg(4), init.arg(5), init.arg(6), init.arg(7), init.arg(8)}),
            (std::vector<u32>{tulPObj, a::tulClass, 0x804066E4, 0x804066FC, 72, 24}));
  EXPECT_EQ(init.sp, kTop - 16);
  // The log keeps guest stores in order and the helper drops those to the stack, so one comparison
  // fixes the order of the five slots and also rules out a sixth store.
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(tulPObj + 0x30, PObjRelease), store(tulPObj + 0x38, PObjAmnesia),
                                      store(tulPObj + 0x3C, TUL_PObjDisp), store(tulPObj + 0x40, PObjSetupMtx),
                                      store(tulPObj + 0x44, PObjLoad)}));
}

TEST(PObjAmnesia, ForTulPObjClearsTheSixWordsInOrderAndAlwaysCallsTheParentsForget) {
  struct Case {
    const char* name;
    u32 info;
    bool clears_default;
    bool clears_words;
  };
  // Two independent tests, each met and not met: whether the class is the current default, and
  // whether it is tulPObj. When both hold, both clearings happen in the same call.
  const Case cases[] = {
      {"tulPObj, not the default", tulPObj, false, true},
      {"the default class", 0x806A0000, true, false},
      {"tulPObj as the default", tulPObj, true, true},
      {"another class", 0x806B0000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    const u32 parent = f.make_class({{0x38, kForget}});
    // The parent is found through tulPObj's own record at +0x14, not through the class being
    // forgotten. That is why kForget is reached even for 0x806A0000 and 0x806B0000, for which no
    // record is set up here.
    f.set_u32(tulPObj + 0x14, parent);
    // The default is 0x806A0000 in three of the cases. So tulPObj in the first case and 0x806B0000
    // in the last do not match it, and default_class must then stay unwritten.
    f.set_u32(default_class, c.info == tulPObj && c.clears_default ? tulPObj : 0x806A0000);
    // Each word starts as 0xEEEE followed by the low half of its own address, so none of them is
    // zero before the call.
    for (const u32 w : {vertex_buffer, normal_buffer, vertex_buffer_size, normal_buffer_size, prev_vtxdesclist_array,
                        prev_vtxdesc})
      f.set_u32(w, 0xEEEE0000 | (w & 0xFFFF));
    const auto log = f.call_with(PObjAmnesia, {c.info});
    // default_class is cleared before the six words, and each buffer is followed at once by its
    // own size. This differs from the order in which the words were seeded above, so keep the two
    // lists apart.
    std::vector<std::string> expected;
    if (c.clears_default) expected.push_back(store(default_class, 0));
    if (c.clears_words) {
      for (const u32 w : {vertex_buffer, vertex_buffer_size, normal_buffer, normal_buffer_size, prev_vtxdesclist_array,
                          prev_vtxdesc})
        expected.push_back(store(w, 0));
    }
    EXPECT_EQ(stores_off_stack(log), expected);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kForget);
    EXPECT_EQ(f.calls()[0].arg(3), c.info);
    EXPECT_EQ(f.calls()[0].sp, kTop - 8);
  }
}

// ---- loading ------------------------------------------------------------------

TEST(PObjLoadDesc, ANamedClassIsMadeWithTulNewOtherwiseTheDefaultAllocationThenTheLoadSlotAt44) {
  struct Case {
    const char* name;
    u32 class_name, found;
    std::vector<u32> calls;
  };
  // The name is only a preference. No name skips the search, and a name that finds nothing falls
  // back to TUL_PObjAlloc just as no name does. Only a name that finds a class goes to tulNew
  // directly.
  const Case cases[] = {
      {"no name", 0, 0, {TUL_PObjAlloc, kLoad}},
      {"a name of no class", 0x80670000, 0, {a::tulSearchClassInfo, TUL_PObjAlloc, kLoad}},
      {"a name of a class", 0x80670000, 0x80671000, {a::tulSearchClassInfo, a::tulNew, kLoad}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    // The record is sized to reach just past the load slot at 0x44. The polygon's first word
    // points to it, and TUL_PObjLoadDesc finds the loader by way of that word.
    const u32 cls = f.make_class({{0x44, kLoad}}, 0x48);
    const u32 p = f.polygon(cls, 0);
    f.stub_r3(a::tulSearchClassInfo, c.found);
    // Both ways of allocating return the same polygon, so the checks below hold for the three
    // cases alike.
    f.stub_r3(a::tulNew, p);
    f.stub_r3(TUL_PObjAlloc, p);
    // The load slot returns a value that is not the polygon. The final check on r3 therefore shows
    // that its result is dropped and the new polygon is returned.
    f.stub_r3(kLoad, 0x7777);
    const u32 desc = f.alloc(0x18);
    f.set_u32(desc, c.class_name);
    f.call_with(TUL_PObjLoadDesc, {desc});
    EXPECT_EQ(f.targets(), c.calls);
    if (c.found != 0) {
      EXPECT_EQ(f.calls_to(a::tulNew)[0].arg(3), c.found);
    }
    const auto load = f.calls_to(kLoad);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), p);
    EXPECT_EQ(load[0].arg(4), desc);
    EXPECT_EQ(load[0].sp, kTop - 24);
    EXPECT_EQ(f.cpu().regs.gpr[3], p);
  }
  {
    PobjFixture f;
    // A null description gives a null polygon with no call made. PObjLoad relies on this to end a
    // chain: it passes on the next link without testing it first.
    f.stub_all({a::tulSearchClassInfo, a::tulNew, TUL_PObjAlloc});
    f.call_with(TUL_PObjLoadDesc, {0});
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  PobjFixture f;
  // The class is found but tulNew fails. This path has an assert of its own, because it does not
  // go through TUL_PObjAlloc and the check made there.
  f.stub_r3(a::tulSearchClassInfo, 0x80671000);
  f.stub_r3(a::tulNew, 0);
  const u32 desc = f.alloc(0x18);
  f.set_u32(desc, 0x80670000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjLoadDesc, {desc}); }),
            assert_text(kFile, 605, 0x80406700));
}

struct PObjLoadCase {
  const char* name;
  u16 flags;
  u32 payload_call;  // 0: none; the loader called
  // True when the load does not return but ends in the fatal text that vozaz_text builds.
  bool vozaz;
};

TEST(PObjLoad, LoadsTheRestOfTheChainFirstCopiesTheFieldsThenThePayloadByKind) {
  // The kind is flags & 0x3000: 0 is rigid, 0x1000 a shape set, 0x2000 an envelope and 0x3000 no
  // binding. So 0xCFFF is still rigid, 0x5ABC gives 0x1000 and 0xA001 gives 0x2000. The mixed
  // values show that the remaining bits neither change the choice nor get lost in the copy.
  const PObjLoadCase cases[] = {
      {"rigid: payload left as it was", 0x0000, 0, false},
      {"rigid with cull and other bits", 0xCFFF, 0, false},
      {"shape set", 0x1000, loadShapeSetDesc, false},
      {"shape set with other bits", 0x5ABC, loadShapeSetDesc, false},
      {"envelope", 0x2000, loadEnvelopeDesc, false},
      {"envelope, culled", 0xA001, loadEnvelopeDesc, false},
      {"no binding", 0x3000, 0, true},
      {"no binding with every bit", 0xFFFF, 0, true},
  };
  for (const PObjLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    f.stub_r3(TUL_PObjLoadDesc, 0x806B0000);
    f.stub_r3(loadShapeSetDesc, 0x806B1000);
    f.stub_r3(loadEnvelopeDesc, 0x806B2000);
    // The payload starts with a marker, since the loader does not write it for a rigid polygon.
    // The described joint is bound later, by TUL_PObjResolveRefsAll.
    const u32 p = f.polygon(tulPObj, 0, 0x12345678);
    const u32 desc = f.alloc(0x18);
    f.set_u32(desc + 0x04, 0x806C0000);
    f.set_u32(desc + 0x08, 0x806C1000);
    f.set_u16(desc + 0x0C, c.flags);
    f.set_u16(desc + 0x0E, 0x8123);
    f.set_u32(desc + 0x10, 0x806C2000);
    f.set_u32(desc + 0x14, 0x806C3000);
    // The next link comes first because the rest of the chain is loaded before this polygon's own
    // fields are copied. The payload store, if the kind has one, is added at the end.
    std::vector<std::string> expected = {store(p + 0x04, 0x806B0000), store(p + 0x08, 0x806C1000),
                                         store16(p + 0x0C, c.flags), store16(p + 0x0E, 0x8123),
                                         store(p + 0x10, 0x806C2000)};
    // The fatal end leaves no store log to compare, so this branch only checks that the payload
    // still holds its marker, then goes on to the next case.
    if (c.vozaz) {
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(PObjLoad, {p, desc}); }),
                vozaz_text(kFile, 580, 0x80406430));
      EXPECT_EQ(f.word(p + 0x14), 0x12345678u);
      continue;
    }
    const auto log = f.call_with(PObjLoad, {p, desc});
    if (c.payload_call != 0) expected.push_back(store(p + 0x14, c.payload_call == loadShapeSetDesc ? 0x806B1000 : 0x806B2000));
    EXPECT_EQ(stores_off_stack(log), expected);
    std::vector<u32> calls = {TUL_PObjLoadDesc};
    if (c.payload_call != 0) calls.push_back(c.payload_call);
    EXPECT_EQ(f.targets(), calls);
    EXPECT_EQ(f.calls()[0].arg(3), 0x806C0000u);
    if (c.payload_call != 0) {
      // The payload word of the description, at +0x14, goes to the loader for the kind. What that
      // returns, not the description's address, is what the polygon keeps.
      EXPECT_EQ(f.calls()[1].arg(3), 0x806C3000u);
    }
    EXPECT_EQ(f.calls()[0].sp, kTop - 24);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST(PObjLoad, AChainOfDescriptionsBecomesAChainInTheSameOrderEachOfItsOwnClass) {
  PobjFixture f;
  // Here the two routines run for real against each other. TUL_PObjLoadDesc calls the load slot,
  // PObjLoad calls TUL_PObjLoadDesc for the next description, and the null description after the
  // third ends the recursion. Both classes need the slot filled for this.
  f.set_u32(tulPObj + 0x44, PObjLoad);
  const u32 named = f.alloc(0x48);
  f.set_u32(named + 0x44, PObjLoad);
  // One name is known. The third description's 0x80670100 finds nothing, so its polygon gets
  // tulPObj, like the first one, which has no name.
  f.stub(a::tulSearchClassInfo, [&](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80670000 ? named : 0; });
  // The class must be stored in the object's first word, because the load slot is looked up
  // through it next. It is read from r3 before r3 is overwritten with the result.
  f.stub(a::tulNew, [&](rt::Cpu& c) {
    const u32 obj = f.alloc(0x18);
    rt::write32(c, obj, c.regs.gpr[3]);
    c.regs.gpr[3] = obj;
  });
  std::vector<u32> descs;
  for (u32 i = 0; i < 3; ++i) descs.push_back(f.alloc(0x18));
  const u32 names[] = {0, 0x80670000, 0x80670100};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(descs[i] + 0x00, names[i]);
    f.set_u32(descs[i] + 0x04, i + 1 < 3 ? descs[i + 1] : 0);
    // A different word for each description, copied to +0x08 of its polygon. Walking the finished
    // chain then shows the order by these marks and not only the length.
    f.set_u32(descs[i] + 0x08, 0x806D0000 + i);
  }
  f.call_with(TUL_PObjLoadDesc, {descs[0]});
  u32 p = f.cpu().regs.gpr[3];
  const u32 classes[] = {tulPObj, named, tulPObj};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(f.word(p + 0x00), classes[i]);
    EXPECT_EQ(f.word(p + 0x08), 0x806D0000 + i);
    p = f.word(p + 0x04);
  }
  EXPECT_EQ(p, 0u);
}

// The piece allocator of the fixture: pieces of the size asked for, filled
// with 0xEE so that a field left to the memset shows.
void stub_pieces(PobjFixture& f, std::vector<u32>& made) {
  f.stub(a::tulAllocMemPiece, [&f, &made](rt::Cpu& c) {
    const u32 piece = f.alloc(c.regs.gpr[3]);
    // The size asked for is still in r3 here and is the loop's bound. It is replaced by the
    // piece's address only after the fill.
    for (u32 i = 0; i < c.regs.gpr[3]; ++i) rt::write8(c, piece + i, 0xEE);
    made.push_back(piece);
    c.regs.gpr[3] = piece;
  });
  // The clear has to do real work: with a stub that did nothing, fields the loader leaves alone
  // would keep 0xEE. r3 is left as it is, so the destination also comes back as the result.
  f.stub(a::memset, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
  });
}

TEST(LoadShapeSetDesc, CopiesTheDescriptionAndGivesTheBlendTheConstantAsOneWordOrAWeightTable) {
  struct Case {
    const char* name;
    u16 flags, shapes;
    bool table;
  };
  // Bit 0x0002 of the set's flags chooses the table: 0x0001 lacks it, 0x0002 and 0x0003 have it. A
  // table for no shapes still makes its allocation, of 0 bytes, and stores nothing in it.
  const Case cases[] = {
      {"one blend value", 0x0001, 4, false},
      {"a weight table of three", 0x0002, 3, true},
      {"a weight table of none", 0x0003, 0, true},
  };
  constexpr u32 kConstant = 0x804DE4F8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    // The constant is read from guest memory, so the test puts it there itself. The same 32 bits
    // must then turn up in the blend word or in each weight.
    f.set_u32(kConstant, 0x3E99999A);
    std::vector<u32> made;
    stub_pieces(f, made);
    constexpr u32 kTable = 0x806E0000;
    f.stub_r3(a::TUL_MemAlloc, kTable);
    const u32 desc = f.alloc(0x1C);
    f.set_u16(desc + 0x00, c.flags);
    f.set_u16(desc + 0x02, c.shapes);
    // Words 1 to 6, offsets 0x04 to 0x18, are copied straight across. Each holds a different
    // number, so two swapped words would show.
    for (u32 i = 1; i < 7; ++i) f.set_u32(desc + 4 * i, 0x806F0000 + i);
    f.call_with(loadShapeSetDesc, {desc});
    ASSERT_EQ(made.size(), 1u);
    const u32 set = made[0];
    EXPECT_EQ(f.cpu().regs.gpr[3], set);
    EXPECT_EQ(f.calls_to(a::tulAllocMemPiece)[0].arg(3), 36u);
    const auto clears = f.calls_to(a::memset);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ((std::vector<u32>{clears[0].arg(3), clears[0].arg(4), clears[0].arg(5)}),
              (std::vector<u32>{set, 0, 36}));
    EXPECT_EQ(f.half(set + 0x00), c.flags);
    EXPECT_EQ(f.half(set + 0x02), c.shapes);
    for (u32 i = 1; i < 7; ++i) EXPECT_EQ(f.word(set + 4 * i), 0x806F0000 + i);
    // The description has no such field, as it ends at 0x1C. The piece was full of 0xEE, so the
    // zero here comes from the memset.
    EXPECT_EQ(f.word(set + 0x20), 0u);
    if (c.table) {
      const auto allocs = f.calls_to(a::TUL_MemAlloc);
      ASSERT_EQ(allocs.size(), 1u);
      EXPECT_EQ(allocs[0].arg(3), 4u * c.shapes);
      // The word at +0x1C has two meanings: with bit 0x0002 it is the address of the weights,
      // without it the blend value itself. PObjUpdateFunc and PObjRelease have to make the same
      // choice by the same bit.
      EXPECT_EQ(f.word(set + 0x1C), kTable);
      for (u32 i = 0; i < c.shapes; ++i) EXPECT_EQ(f.word(kTable + 4 * i), 0x3E99999Au);
      EXPECT_EQ(f.word(kTable + 4 * c.shapes), 0u) << "no store past the table";
    } else {
      EXPECT_TRUE(f.calls_to(a::TUL_MemAlloc).empty());
      EXPECT_EQ(f.word(set + 0x1C), 0x3E99999Au);
    }
  }
  PobjFixture f;
  f.stub_r3(a::tulAllocMemPiece, 0);
  f.stub(a::memset);
  const u32 desc = f.alloc(0x1C);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(loadShapeSetDesc, {desc}); }),
            assert_text(kFile, 498, 0x80406424));
}

TEST(LoadEnvelopeDesc, BuildsOneListNodePerEnvelopeAndOneEntryPerWeightedJointInOrder) {
  PobjFixture f;
  std::vector<u32> made;
  stub_pieces(f, made);
  std::vector<u32> nodes;
  f.stub(a::TUL_SListAlloc, [&](rt::Cpu& c) {
    const u32 node = f.alloc(8);
    nodes.push_back(node);
    c.regs.gpr[3] = node;
  });
  // Envelope 1: two joints; envelope 2: its first joint is 0; envelope 3: one joint.
  const u32 e1 = f.alloc(24), e2 = f.alloc(8), e3 = f.alloc(16);
  // An envelope is a run of 8-byte pairs, a joint word and then the bits of its weight, and a zero
  // joint ends it. Here the pairs stand at 0 and 8 and the end at 16, so the weight beside the
  // ending zero is never needed.
  f.set_u32(e1 + 0, 0x806A0000);
  f.set_u32(e1 + 4, 0x3F000000);
  f.set_u32(e1 + 8, 0x806A0100);
  f.set_u32(e1 + 12, 0x7FA00005);  // a signalling NaN weight keeps its bits
  f.set_u32(e1 + 16, 0);
  f.set_u32(e1 + 20, 0xDEADBEEF);  // not read
  f.set_u32(e2 + 0, 0);
  f.set_u32(e3 + 0, 0x806A0200);
  f.set_u32(e3 + 4, 0x00000001);
  // Room for four words with three filled in. The last stays zero and ends the array.
  const u32 array = f.alloc(16);
  f.set_u32(array + 0, e1);
  f.set_u32(array + 4, e2);
  f.set_u32(array + 8, e3);
  f.call_with(loadEnvelopeDesc, {array});
  // The pieces are the entries, 2 + 0 + 1 = 3, and the nodes are the envelopes, also 3. So made[0]
  // and made[1] belong to the first envelope and made[2] to the third.
  ASSERT_EQ(made.size(), 3u);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(f.cpu().regs.gpr[3], nodes[0]);
  EXPECT_EQ(f.word(nodes[0] + 0), nodes[1]);
  EXPECT_EQ(f.word(nodes[1] + 0), nodes[2]);
  EXPECT_EQ(f.word(nodes[2] + 0), 0u);
  EXPECT_EQ(f.word(nodes[0] + 4), made[0]);
  // An envelope without joints still gets its node, with no entries. Dropping it would shift the
  // later nodes against the array, and resolveEnvelope walks the two side by side.
  EXPECT_EQ(f.word(nodes[1] + 4), 0u);
  EXPECT_EQ(f.word(nodes[2] + 4), made[2]);
  const u32 weights[] = {0x3F000000, 0x7FA00005, 0x00000001};
  // An entry is 12 bytes: next, joint, weight. made[1] ends the first envelope's list and does not
  // run on into made[2], which belongs to another node.
  const u32 nexts[] = {made[1], 0, 0};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.word(made[i] + 0), nexts[i]);
    EXPECT_EQ(f.word(made[i] + 4), 0u) << "joints are bound later";
    EXPECT_EQ(f.word(made[i] + 8), weights[i]);
  }
  for (const testing::StubCall& call : f.calls_to(a::tulAllocMemPiece)) EXPECT_EQ(call.arg(3), 12u);
  for (const testing::StubCall& call : f.calls_to(a::memset)) EXPECT_EQ(call.arg(5), 12u);
  EXPECT_EQ(f.calls()[0].sp, kTop - 56);
}

TEST(LoadEnvelopeDesc, ANullOrEmptyArrayGivesNoListAndAFailedPieceAsserts) {
  {
    PobjFixture f;
    f.stub_all({a::tulAllocMemPiece, a::memset, a::TUL_SListAlloc});
    f.call_with(loadEnvelopeDesc, {0});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // Its one word is left zero, so the array ends before its first envelope. The result is the
    // same as for a null array: no list and no allocation.
    const u32 array = f.alloc(4);
    f.call_with(loadEnvelopeDesc, {array});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
  }
  PobjFixture f;
  f.stub_r3(a::tulAllocMemPiece, 0);
  f.stub(a::memset);
  const u32 e = f.alloc(16), array = f.alloc(8);
  f.set_u32(e, 0x806A0000);
  f.set_u32(array, e);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(loadEnvelopeDesc, {array}); }),
            assert_text(kFile, 441, 0x80406418));
}

// ---- binding joints ------------------------------------------------------------------

// Joints whose second count (+0x06) starts at `count`.
u32 joint(PobjFixture& f, u16 count = 0) {
  const u32 j = f.alloc(0x88);
  f.set_u16(j + 0x06, count);
  return j;
}

TEST(ResolveEnvelope, DropsEachOldJointBindsTheRegisteredOneAndCountsItToTheShorterWalk) {
  PobjFixture f;
  // Binding adds one to the count, giving 6, 1 and 0xFFFF. The last is the highest count that does
  // not wrap; the next test starts one higher.
  const u32 j1 = joint(f, 5), j2 = joint(f, 0), j3 = joint(f, 0xFFFE);
  f.stub(TUL_JObjUnrefThis);
  // The key arrives in r4. A key other than these three gets 0, which resolveEnvelope would answer
  // with an assert, so a wrong word handed in as a key cannot pass unseen.
  f.stub(a::TUL_IDGetDataFromTable, [&](rt::Cpu& c) {
    const u32 key = c.regs.gpr[4];
    c.regs.gpr[3] = key == 0x806A0000 ? j1 : key == 0x806A0100 ? j2 : key == 0x806A0200 ? j3 : 0;
  });
  // List: node A (entries a1, a2, a3), node B (entry b1), node C (entry c1).
  const u32 a1 = f.alloc(12), a2 = f.alloc(12), a3 = f.alloc(12), b1 = f.alloc(12), c1 = f.alloc(12);
  f.set_u32(a1, a2);
  f.set_u32(a2, a3);
  f.set_u32(a1 + 4, 0x806B0001);  // old joints
  f.set_u32(a2 + 4, 0);
  f.set_u32(a3 + 4, 0x806B0003);
  f.set_u32(b1 + 4, 0x806B0004);
  const u32 na = f.alloc(8), nb = f.alloc(8), nc = f.alloc(8);
  f.set_u32(na, nb);
  f.set_u32(nb, nc);
  f.set_u32(na + 4, a1);
  f.set_u32(nb + 4, b1);
  f.set_u32(nc + 4, c1);
  // Array: envelope A has two described joints (so a3 is not reached), B
  // has three (b1 is the only entry), and there is no third envelope.
  const u32 ea = f.alloc(24), eb = f.alloc(32);
  // Keys stand 8 bytes apart, with the weight between them. The walk stops at whichever ends
  // first, the entries or the described joints: two for A although it has three entries, one for B
  // although it describes three.
  f.set_u32(ea + 0, 0x806A0000);
  f.set_u32(ea + 8, 0x806A0100);
  f.set_u32(eb + 0, 0x806A0200);
  f.set_u32(eb + 8, 0x806A0000);
  f.set_u32(eb + 16, 0x806A0100);
  // The third word stays zero, so the walk ends before node C, and c1 keeps its null joint.
  const u32 array = f.alloc(12);
  f.set_u32(array, ea);
  f.set_u32(array + 4, eb);
  f.call_with(resolveEnvelope, {na, array});
  // Three entries are bound, and for each the old joint is let go before the new one is looked up.
  // The pair repeats for a1, a2 and b1.
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, TUL_JObjUnrefThis,
                                           a::TUL_IDGetDataFromTable, TUL_JObjUnrefThis,
                                           a::TUL_IDGetDataFromTable}));
  const auto unrefs = f.calls_to(TUL_JObjUnrefThis);
  EXPECT_EQ(unrefs[0].arg(3), 0x806B0001u);
  EXPECT_EQ(unrefs[1].arg(3), 0u) << "a null joint is handed on";
  EXPECT_EQ(unrefs[2].arg(3), 0x806B0004u);
  for (const testing::StubCall& call : f.calls_to(a::TUL_IDGetDataFromTable)) {
    EXPECT_EQ(call.arg(3), 0u);
    EXPECT_EQ(call.arg(5), 0u);
  }
  EXPECT_EQ(f.word(a1 + 4), j1);
  EXPECT_EQ(f.word(a2 + 4), j2);
  EXPECT_EQ(f.word(a3 + 4), 0x806B0003u);
  EXPECT_EQ(f.word(b1 + 4), j3);
  EXPECT_EQ(f.word(c1 + 4), 0u);
  EXPECT_EQ(f.half(j1 + 6), 6u);
  EXPECT_EQ(f.half(j2 + 6), 1u);
  EXPECT_EQ(f.half(j3 + 6), 0xFFFFu);
  EXPECT_EQ(f.calls()[0].sp, kTop - 48);
}

TEST(ResolveEnvelope, AnUnregisteredJointAndAWrappedCountAssert) {
  // The two ways to fail have different texts. Without a wrap the lookup gives 0 and the assert
  // comes before any joint is counted; with it, a valid joint is found whose count is already
  // full.
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "count wraps" : "unregistered");
    PobjFixture f;
    const u32 j = joint(f, 0xFFFF);
    f.stub(TUL_JObjUnrefThis);
    f.stub_r3(a::TUL_IDGetDataFromTable, wrap ? j : 0);
    const u32 entry = f.alloc(12), node = f.alloc(8), env = f.alloc(16), array = f.alloc(8);
    f.set_u32(node + 4, entry);
    f.set_u32(env, 0x806A0000);
    f.set_u32(array, env);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(resolveEnvelope, {node, array}); }),
              wrap ? assert_text(0x80406478, 158, 0x80406484) : assert_text(kFile, 736, 0x8040646C));
    // 0xFFFF + 1 is 0 in 16 bits. Finding 0 here shows that the new count is stored first and
    // tested afterwards.
    if (wrap) {
      EXPECT_EQ(f.half(j + 6), 0u);
    }
  }
  PobjFixture f;
  f.stub_all({TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable});
  // If either the list or the array is null, nothing is dropped and nothing is looked up.
  f.call_with(resolveEnvelope, {0, 0x806A0000});
  f.call_with(resolveEnvelope, {0x806A0000, 0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(PObjResolveRefsAll, BindsRigidJointsAndEnvelopesAndLeavesShapeSetsAlone) {
  PobjFixture f;
  const u32 j = joint(f, 2);
  f.stub(TUL_JObjUnrefThis);
  f.stub(resolveEnvelope);
  f.stub(a::TUL_IDGetDataFromTable, [&](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x806A0000 ? j : 0; });
  const u32 rigid = f.polygon(tulPObj, 0x0000, 0x806B0001);
  const u32 rigid_no_desc = f.polygon(tulPObj, 0xC000, 0x806B0002);
  const u32 shape = f.polygon(tulPObj, 0x1000, 0x806B0003);
  const u32 envelope = f.polygon(tulPObj, 0x2000, 0x806B0004);
  const u32 none = f.polygon(tulPObj, 0x3000, 0x806B0005);
  const u32 extra = f.polygon(tulPObj, 0x0000, 0x806B0006);
  // Six polygons against five descriptions, one of each kind in between. The old payloads are
  // numbered 1 to 6 in their low digits, so each recorded argument can be traced to its polygon.
  const std::vector<u32> chain = {rigid, rigid_no_desc, shape, envelope, none, extra};
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) f.set_u32(chain[i] + 4, chain[i + 1]);
  // These go to +0x14 of the descriptions. The zero belongs to the second rigid polygon, which
  // must still give up its old joint but has no key to look up. The shape set and the unbound
  // polygon get nonzero values that must be ignored.
  const u32 payloads[] = {0x806A0000, 0, 0x806C0000, 0x806D0000, 0x806E0000};
  std::vector<u32> descs;
  for (u32 i = 0; i < 5; ++i) descs.push_back(f.alloc(0x18));
  for (u32 i = 0; i < 5; ++i) {
    f.set_u32(descs[i] + 0x04, i + 1 < 5 ? descs[i + 1] : 0);
    f.set_u32(descs[i] + 0x14, payloads[i]);
  }
  f.call_with(TUL_PObjResolveRefsAll, {rigid, descs[0]});
  // Two calls for the first polygon, one for the second, none for the shape set, one for the
  // envelope and none for the last two.
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, TUL_JObjUnrefThis,
                                           resolveEnvelope}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x806B0001u);
  EXPECT_EQ(f.calls()[1].arg(4), 0x806A0000u);
  EXPECT_EQ(f.calls()[2].arg(3), 0x806B0002u);
  EXPECT_EQ(f.calls()[3].arg(3), 0x806B0004u);
  EXPECT_EQ(f.calls()[3].arg(4), 0x806D0000u);
  EXPECT_EQ(f.word(rigid + 0x14), j);
  EXPECT_EQ(f.half(j + 6), 3u);
  EXPECT_EQ(f.word(rigid_no_desc + 0x14), 0u) << "the old reference dropped, no new one";
  EXPECT_EQ(f.word(shape + 0x14), 0x806B0003u);
  EXPECT_EQ(f.word(envelope + 0x14), 0x806B0004u);
  EXPECT_EQ(f.word(extra + 0x14), 0x806B0006u) << "past the last description";
  // The block-dispatched port saves r29-r31 at the top of its 40-byte frame.
  EXPECT_EQ(f.calls()[0].sp, kTop - 40);
  // The guest addresses to which the calls may return. Each recorded link register has to be one
  // of them.
  const std::set<u32> returns = {0x8036C18C, 0x8036C198, 0x8036C1B8, 0x8036C1D8, 0x8036C210};
  for (const testing::StubCall& call : f.calls()) EXPECT_TRUE(returns.count(call.lr)) << fmt::format("{:08X}", call.lr);
}

TEST(PObjResolveRefsAll, AnUnregisteredJointAndAWrappedCountAssert) {
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "count wraps" : "unregistered");
    PobjFixture f;
    const u32 j = joint(f, 0xFFFF);
    f.stub(TUL_JObjUnrefThis);
    f.stub_r3(a::TUL_IDGetDataFromTable, wrap ? j : 0);
    const u32 p = f.polygon(tulPObj, 0);
    const u32 desc = f.alloc(0x18);
    f.set_u32(desc + 0x14, 0x806A0000);
    // A joint that is not registered has an assert of its own here, while a wrapped count gives
    // the same text as in resolveEnvelope.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjResolveRefsAll, {p, desc}); }),
              wrap ? assert_text(0x80406478, 158, 0x80406484) : assert_text(kFile, 763, 0x804064AC));
  }
}

// ---- shape-animation hooks --------------------------------------------------------

// A shape-set polygon whose set holds the animation state `aobj`.
u32 shape_polygon(PobjFixture& f, u32 aobj, u16 set_flags = 0, u32 blend = 0) {
  // A set is 36 bytes: flags at +0, the blend value or table at +0x1C and the animation state at
  // +0x20. With the default flags bit 0x0002 is clear, so the blend word is a plain value.
  const u32 set = f.alloc(36);
  f.set_u16(set, set_flags);
  f.set_u32(set + 0x1C, blend);
  f.set_u32(set + 0x20, aobj);
  return f.polygon(tulPObj, 0x1000, set);
}

TEST(PObjAddAnimAll, ReplacesTheStatesOfAsManyShapeSetsAsThereAreDescriptions) {
  PobjFixture f;
  f.stub(a::TUL_AObjRemove);
  // Adding 0x100 ties each new state to its description: 0x806B0000 must come back as 0x806B0100
  // in the first set.
  f.stub(a::TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
  // The second set has no state yet, so only one removal is expected for two replacements. The
  // third has no description and keeps its old state.
  const u32 p1 = shape_polygon(f, 0x806A0001), p2 = shape_polygon(f, 0), p3 = shape_polygon(f, 0x806A0003);
  f.set_u32(p1 + 4, p2);
  f.set_u32(p2 + 4, p3);
  const u32 d1 = f.alloc(8), d2 = f.alloc(8);
  f.set_u32(d1, d2);
  f.set_u32(d1 + 4, 0x806B0000);
  f.set_u32(d2 + 4, 0x806B1000);
  // r28 and r31 belong to the caller, so the routine must save them before use and restore them.
  // The marks are looked for later in the frame and in the registers.
  f.cpu().regs.gpr[28] = 0x28282828;
  f.cpu().regs.gpr[31] = 0x31313131;
  f.call_with(TUL_PObjAddAnimAll, {p1, d1});
  EXPECT_EQ(f.targets(), (std::vector<u32>{a::TUL_AObjRemove, a::TUL_AObjLoadDesc, a::TUL_AObjLoadDesc}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x806A0001u);
  EXPECT_EQ(f.calls()[1].arg(3), 0x806B0000u);
  EXPECT_EQ(f.calls()[2].arg(3), 0x806B1000u);
  EXPECT_EQ(f.word(f.word(p1 + 0x14) + 0x20), 0x806B0100u);
  EXPECT_EQ(f.word(f.word(p2 + 0x14) + 0x20), 0x806B1100u);
  EXPECT_EQ(f.word(f.word(p3 + 0x14) + 0x20), 0x806A0003u);
  // The frame as the guest code opens it, and the calls' return points.
  EXPECT_EQ(f.calls()[0].sp, kTop - 32);
  EXPECT_EQ(f.calls()[0].lr, 0x8036BA1Cu);
  EXPECT_EQ(f.calls()[1].lr, 0x8036BA24u);
  EXPECT_EQ(f.word(kTop + 4), testing::kReturnAddress);
  // The 32-byte frame holds r28 at +16 and r31 at +28, the two ends of the saved range. The return
  // address above is kept at +4 of the caller's frame, not in this one.
  EXPECT_EQ(f.word(kTop - 32 + 16), 0x28282828u);
  EXPECT_EQ(f.word(kTop - 32 + 28), 0x31313131u);
  EXPECT_EQ(f.cpu().regs.gpr[28], 0x28282828u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
}

TEST(PObjAddAnimAll, EveryPolygonOfTheChainMustBeAShapeSetEvenPastTheDescriptions) {
  struct Case {
    const char* name;
    u16 second_flags;
    bool second_has_set;
  };
  const Case cases[] = {{"a rigid polygon", 0x0000, true}, {"a shape set without set", 0x1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    f.stub_all({a::TUL_AObjRemove, a::TUL_AObjLoadDesc});
    const u32 p1 = shape_polygon(f, 0);
    const u32 p2 = f.polygon(tulPObj, c.second_flags, c.second_has_set ? f.alloc(36) : 0);
    f.set_u32(p1 + 4, p2);
    // One description for two polygons. The second has nothing to receive, yet it is still checked
    // and must fail.
    const u32 d1 = f.alloc(8);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjAddAnimAll, {p1, d1}); }),
              assert_text(kFile, 247, 0x804063E0));
    EXPECT_EQ(f.calls_to(a::__assert)[0].lr, 0x8036BA00u);
  }
  PobjFixture f;
  f.stub_all({a::TUL_AObjRemove, a::TUL_AObjLoadDesc});
  f.call_with(TUL_PObjAddAnimAll, {0, 0x806B0000});
  f.call_with(TUL_PObjAddAnimAll, {shape_polygon(f, 0), 0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(PObjAnimAndReqAnim, OnlyShapeSetsAreAdvancedRequestedAndClearedAndOnlyWithMaskBit8) {
  // A signalling NaN, since the top bit of its mantissa is clear. Its low 29 bits are zero, so it
  // also fits a single, and only a change of the bits themselves could alter it on the way.
  const f64 nan = std::bit_cast<f64>(u64(0x7FF4567820000000));
  // The bit alone, the low eleven bits without it, and all eleven: 0x7F7 is 0x7FF - 8.
  for (const u32 mask : {0x8u, 0x7F7u, 0x7FFu}) {
    for (const f64 frame : {2.5, -0.0, nan}) {
      SCOPED_TRACE(fmt::format("mask {:X}, frame {}", mask, frame));
      PobjFixture f;
      f.stub_all({a::TUL_AObjReqAnim, a::TUL_AObjRemove, a::TUL_AObjInterpretAnim});
      const u32 p1 = shape_polygon(f, 0x806A0001);
      const u32 p2 = f.polygon(tulPObj, 0x2000, 0x806C0000);
      const u32 p3 = shape_polygon(f, 0x806A0003);
      // 0xF000 & 0x3000 is 0x3000, no binding, and p2 is an envelope. Neither payload is a shape
      // set, so neither may be read as one. That leaves p1 and p3 to be handled.
      const u32 p4 = f.polygon(tulPObj, 0xF000, 0x806C0000);
      f.set_u32(p1 + 4, p2);
      f.set_u32(p2 + 4, p3);
      f.set_u32(p3 + 4, p4);
      f.cpu().regs.fpr[1] = {frame, frame};
      f.call_with(TUL_PObjReqAnimAllByFlags, {p1, mask});
      const auto reqs = f.calls_to(a::TUL_AObjReqAnim);
      ASSERT_EQ(reqs.size(), (mask & 8) ? 2u : 0u);
      for (u32 i = 0; i < reqs.size(); ++i) {
        EXPECT_EQ(reqs[i].arg(3), i == 0 ? 0x806A0001u : 0x806A0003u);
        // Compared as bits, because -0.0 equals 0.0 and a NaN does not equal itself.
        EXPECT_EQ(std::bit_cast<u64>(reqs[i].farg(1)), std::bit_cast<u64>(frame));
        EXPECT_EQ(reqs[i].sp, kTop - 40);
      }
      const auto log = f.call_with(TUL_PObjRemoveAnimAllByFlags, {p1, mask});
      const auto removes = f.calls_to(a::TUL_AObjRemove);
      ASSERT_EQ(removes.size(), (mask & 8) ? 2u : 0u);
      if (mask & 8) {
        EXPECT_EQ(removes[0].arg(3), 0x806A0001u);
        EXPECT_EQ(removes[1].arg(3), 0x806A0003u);
        // The state word is cleared after its removal, so that TUL_PObjAddAnimAll later finds 0
        // there and does not remove the same state twice.
        EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(f.word(p1 + 0x14) + 0x20, 0),
                                                                   store(f.word(p3 + 0x14) + 0x20, 0)}));
        EXPECT_EQ(removes[0].sp, kTop - 32);
      } else {
        EXPECT_TRUE(stores_off_stack(log).empty());
      }
    }
  }
}

TEST(PObjAnimAll, InterpretsTheStateOfEachShapeSetWithPObjUpdateFunc) {
  PobjFixture f;
  f.stub(a::TUL_AObjInterpretAnim);
  const u32 p1 = f.polygon(tulPObj, 0x0000);
  const u32 p2 = shape_polygon(f, 0x806A0002);
  const u32 p3 = f.polygon(tulPObj, 0x3000);
  const u32 p4 = shape_polygon(f, 0);
  f.set_u32(p1 + 4, p2);
  f.set_u32(p2 + 4, p3);
  f.set_u32(p3 + 4, p4);
  f.call_with(TUL_PObjAnimAll, {p1});
  const auto calls = f.calls_to(a::TUL_AObjInterpretAnim);
  ASSERT_EQ(calls.size(), 2u);
  // The polygon is passed along, not its set, because PObjUpdateFunc takes a polygon and finds the
  // set itself. The second call shows that a null state is handed on, where TUL_PObjAddAnimAll
  // would skip it.
  EXPECT_EQ((std::vector<u32>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5)}),
            (std::vector<u32>{0x806A0002, p2, PObjUpdateFunc}));
  EXPECT_EQ((std::vector<u32>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5)}), (std::vector<u32>{0, p4, PObjUpdateFunc}));
  EXPECT_EQ(calls[0].sp, kTop - 24);
  f.call_with(TUL_PObjAnimAll, {0});
  // Recorded calls add up over the fixture's life, so a count that stays at 2 means the null chain
  // made none.
  EXPECT_EQ(f.calls().size(), 2u);
}

TEST(PObjUpdateFunc, StoresTheValueBitsInTheWeightOfTheTrackOrTheBlendWord) {
  struct Case {
    const char* name;
    u16 kind_flags;  // polygon flags
    u16 set_flags;
    u32 type;
    u32 value;
    int element;  // -1: the blend word itself; -2: nothing
  };
  // With a table the element is type - 2, so type 5 writes element 3, at table + 12. Without one
  // the type is ignored, as type 9 shows. The odd values are there because the 32 bits must arrive
  // unchanged, which a float conversion might not ensure.
  const Case cases[] = {
      {"weight table, type 2: element 0", 0x1000, 0x0002, 2, 0x3F000000, 0},
      {"weight table, type 5: element 3", 0x1000, 0x0003, 5, 0xBF800000, 3},
      {"weight table keeps a signalling NaN", 0x1000, 0x0002, 3, 0x7F800001, 1},
      {"weight table keeps a denormal", 0x1000, 0x0002, 4, 0x00000001, 2},
      {"one blend value, any type", 0x1000, 0x0001, 9, 0x40490FDB, -1},
      {"one blend value, type 2", 0x1000, 0x0000, 2, 0xFFC00001, -1},
      {"shape set with cull bits", 0xD000, 0x0000, 2, 0x12345678, -1},
      {"rigid polygon", 0x0000, 0x0002, 2, 0x3F000000, -2},
      {"envelope polygon", 0x2000, 0x0002, 2, 0x3F000000, -2},
      {"no binding", 0x3000, 0x0002, 2, 0x3F000000, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    const u32 table = f.alloc(32);
    const u32 set = f.alloc(36);
    f.set_u16(set, c.set_flags);
    // The same word is either the table's address or the value itself. 0x11111111 stands in for
    // the value to be overwritten.
    f.set_u32(set + 0x1C, (c.set_flags & 2) ? table : 0x11111111);
    const u32 p = f.polygon(tulPObj, c.kind_flags, set);
    const u32 value = f.alloc(4);
    f.set_u32(value, c.value);
    const auto log = f.call_with(PObjUpdateFunc, {p, c.type, value});
    std::vector<std::string> expected;
    if (c.element >= 0) expected.push_back(store(table + 4 * u32(c.element), c.value));
    if (c.element == -1) expected.push_back(store(set + 0x1C, c.value));
    EXPECT_EQ(stores_off_stack(log), expected);
  }
  PobjFixture f;
  // The whole log is checked, stack included: a null polygon causes no store at all.
  EXPECT_TRUE(f.call_with(PObjUpdateFunc, {0, 2, 0x80600000}).empty());
}

// ---- release -----------------------------------------------------------------------

TEST(PObjRelease, GivesBackWhatThePayloadOwnsByKindThenCallsTheParentsRelease) {
  struct Case {
    const char* name;
    u16 flags;
  };
  // The polygon's low flag bits only keep the three shape set cases apart. Whether there is a
  // table is decided by the flags of the set, written below.
  const Case cases[] = {{"rigid", 0x0000}, {"rigid, culled", 0xC000}, {"shape set with a table", 0x1000},
                        {"shape set with one value", 0x1001}, {"shape set without set", 0x1002},
                        {"envelope", 0x2000}, {"no binding", 0x3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    const u32 parent = f.make_class({{0x30, kRelease}});
    f.set_u32(tulPObj + 0x14, parent);
    f.stub_all({a::TUL_Free, a::TUL_AObjRemove, TUL_JObjUnrefThis});
    // Removing a node returns the one after it, read from its first word. The release uses that
    // result to move along the list.
    f.stub(a::TUL_SListRemove, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3]); });
    const u32 kind = c.flags & 0x3000;
    u32 payload = 0x806A0000;
    u32 set = 0, e1 = 0, e2 = 0, e3 = 0, n1 = 0, n2 = 0, n3 = 0;
    if (kind == 0x1000 && c.name != std::string("shape set without set")) {
      set = f.alloc(36);
      f.set_u16(set, c.name == std::string("shape set with a table") ? 0x0002 : 0x0001);
      // The same word is present in both shape set cases. It may be freed only if the set's flags
      // call it a table; otherwise it is a blend value and no address.
      f.set_u32(set + 0x1C, 0x806B0000);
      f.set_u32(set + 0x20, 0x806B1000);
      payload = set;
    }
    if (kind == 0x1000 && c.name == std::string("shape set without set")) payload = 0;
    if (kind == 0x2000) {
      // Two entries on the first node, none on the second and one on the third, so both the inner
      // and the outer walk are seen to go on and to end.
      e1 = f.alloc(12), e2 = f.alloc(12), e3 = f.alloc(12);
      f.set_u32(e1, e2);
      f.set_u32(e1 + 4, 0x806C0001);
      f.set_u32(e2 + 4, 0x806C0002);
      f.set_u32(e3 + 4, 0x806C0003);
      n1 = f.alloc(8), n2 = f.alloc(8), n3 = f.alloc(8);
      f.set_u32(n1, n2);
      f.set_u32(n2, n3);
      f.set_u32(n1 + 4, e1);
      f.set_u32(n2 + 4, 0);
      f.set_u32(n3 + 4, e3);
      payload = n1;
    }
    const u32 p = f.polygon(tulPObj, c.flags, payload);
    // A freed entry's words are not read again: the free writes over them.
    f.stub(a::tulFreeMemPiece, [](rt::Cpu& c) {
      // r4 holds the size of the piece. An entry's link to the next one is its first word, so it
      // has to be fetched before the free; read afterwards it would be 0xDDDDDDDD.
      for (u32 i = 0; i < c.regs.gpr[4]; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0xDDDDDDDD);
    });
    std::vector<u32> before;
    for (u32 i = 0; i < 0x18; i += 4) before.push_back(f.word(p + i));
    f.call_with(PObjRelease, {p});
    std::vector<u32> expected;
    if (kind == 0x0000) expected = {TUL_JObjUnrefThis};
    if (kind == 0x1000 && set != 0) {
      // The table and the animation state are known only through the set, so the set's own piece
      // goes last.
      if (c.flags == 0x1000) expected.push_back(a::TUL_Free);
      expected.push_back(a::TUL_AObjRemove);
      expected.push_back(a::tulFreeMemPiece);
    }
    if (kind == 0x2000) {
      // Traced by node: e1 and e2 are each unreferenced and freed, then n1 is removed; n2 has no
      // entries and is just removed; e3 follows, then n3. A node goes only after its entries.
      expected = {TUL_JObjUnrefThis, a::tulFreeMemPiece, TUL_JObjUnrefThis, a::tulFreeMemPiece, a::TUL_SListRemove,
                  a::TUL_SListRemove, TUL_JObjUnrefThis, a::tulFreeMemPiece, a::TUL_SListRemove};
    }
    expected.push_back(kRelease);
    EXPECT_EQ(f.targets(), expected);
    // The shape set's piece, the envelope's references and pieces, and the
    // rigid joint's reference each return to their own site.
    const std::vector<u32> unref_sites = kind == 0x0000   ? std::vector<u32>{36}
                                         : kind == 0x2000 ? std::vector<u32>{24, 24, 24}
                                                          : std::vector<u32>{};
    const std::vector<u32> free_sites = kind == 0x2000               ? std::vector<u32>{28, 28, 28}
                                        : kind == 0x1000 && set != 0 ? std::vector<u32>{20}
                                                                     : std::vector<u32>{};
    EXPECT_EQ(testing::return_offsets(f, PObjRelease, TUL_JObjUnrefThis), unref_sites);
    EXPECT_EQ(testing::return_offsets(f, PObjRelease, a::tulFreeMemPiece), free_sites);
    if (kind == 0x0000) {
      EXPECT_EQ(f.calls()[0].arg(3), 0x806A0000u);
    }
    if (kind == 0x1000 && set != 0) {
      if (c.flags == 0x1000) {
        EXPECT_EQ(f.calls_to(a::TUL_Free)[0].arg(3), 0x806B0000u);
      }
      EXPECT_EQ(f.calls_to(a::TUL_AObjRemove)[0].arg(3), 0x806B1000u);
      EXPECT_EQ(f.calls_to(a::tulFreeMemPiece)[0].arg(3), set);
      // The size must be given back with the piece. It is the 36 bytes that loadShapeSetDesc asked
      // for, as the 12 below is what loadEnvelopeDesc asks for each entry.
      EXPECT_EQ(f.calls_to(a::tulFreeMemPiece)[0].arg(4), 36u);
    }
    if (kind == 0x2000) {
      const auto unrefs = f.calls_to(TUL_JObjUnrefThis);
      EXPECT_EQ(unrefs[0].arg(3), 0x806C0001u);
      EXPECT_EQ(unrefs[1].arg(3), 0x806C0002u);
      EXPECT_EQ(unrefs[2].arg(3), 0x806C0003u);
      const auto frees = f.calls_to(a::tulFreeMemPiece);
      EXPECT_EQ(frees[0].arg(3), e1);
      EXPECT_EQ(frees[1].arg(3), e2);
      EXPECT_EQ(frees[2].arg(3), e3);
      for (const testing::StubCall& call : frees) EXPECT_EQ(call.arg(4), 12u);
      const auto removes = f.calls_to(a::TUL_SListRemove);
      EXPECT_EQ(removes[0].arg(3), n1);
      EXPECT_EQ(removes[1].arg(3), n2);
      EXPECT_EQ(removes[2].arg(3), n3);
    }
    EXPECT_EQ(f.calls().back().arg(3), p);
    EXPECT_EQ(f.calls().back().sp, kTop - 32);
    std::vector<u32> after;
    for (u32 i = 0; i < 0x18; i += 4) after.push_back(f.word(p + i));
    // The parent's release receives the polygon with its payload word still holding the old
    // address, although what it pointed to has been given back.
    EXPECT_EQ(after, before) << "the polygon is not written";
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
