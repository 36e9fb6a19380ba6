// Attached objects and user data of entities: finding an entity by its
// classifier, attaching, detaching and releasing an object through its
// kind's function, and setting and removing the user data.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

using Calls = std::vector<std::vector<u32>>;
// The expected store texts below spell this address out, for example 80520006 for G + 6, so they
// must change with it.
constexpr u32 G = 0x80520000;
constexpr u32 kObject = 0x80530000;

// A kind of 0xFF means nothing is attached. The two kind bytes must be written after the fill,
// which would otherwise leave them as kind 0, a valid kind.
void blank(Engine& e, u32 gobj) {
  e.fill(gobj, 0x38, 0);
  e.w8(gobj + g::obj_kind, 0xFF);
  e.w8(gobj + g::user_data_kind, 0xFF);
}

TEST(TUL_GObjObject_80390A3C, FindsTheEntityNearestTheHeadWithTheClassifier) {
  Engine e({"tulcore/baselib/gobjobject"});
  constexpr u32 kHeads = 0x80580000;
  e.w32(PHeads, kHeads);
  const u32 a = 0x80520000, b = 0x80520100, c = 0x80520200;
  // The entities hang on list 2. Two of them share the classifier 0x8005, so the result tells
  // whether the search stops at the first match.
  e.w32(kHeads + 4 * 2, a);
  e.w32(a + g::p_next, b);
  e.w32(b + g::p_next, c);
  e.w32(c + g::p_next, 0);
  e.w16(a, 7);
  e.w16(b, 0x8005);
  e.w16(c, 0x8005);
  // The classifier is cut to 16 bits and the list to 8: 0x78005 becomes 0x8005 and 0x302 becomes
  // 2. The walk passes a and returns b without reaching c.
  EXPECT_EQ(e.call(FindByClassifier, {0x78005, 0x302}), b);
  EXPECT_EQ(e.call(FindByClassifier, {7, 2}), a);
  EXPECT_EQ(e.call(FindByClassifier, {6, 2}), 0u);
  EXPECT_EQ(e.call(FindByClassifier, {7, 1}), 0u) << "an empty list";
}

TEST(TUL_GObjObject_80390A70, AttachesKindThenObjectAndAssertsOverAnAttachedOne) {
  Engine e({"tulcore/baselib/gobjobject"});
  blank(e, G);
  EXPECT_EQ(off_stack(e.stores(AttachObject, {G, 0x1204, kObject})),
            (std::vector<std::string>{"80520006: 04", "80520028: 80530000"}));
  EXPECT_EQ(e.stop_of(AttachObject, {G, 5, kObject}), assert_text(0x80408558, 42, 0x80408568));
}

TEST(TUL_GObjObject_80390ADC, DetachesWithoutReleasing) {
  Engine e({"tulcore/baselib/gobjobject"});
  blank(e, G);
  // The kind byte alone decides whether an object is attached. With 0xFF the pointer is neither
  // returned nor cleared, whatever it holds.
  e.w32(G + g::object, 0x12345678);
  EXPECT_EQ(e.call(DetachObject, {G}), 0u);
  EXPECT_EQ(e.r32(G + g::object), 0x12345678u) << "no object: nothing written";
  e.w8(G + g::obj_kind, 3);
  e.w32(G + g::object, kObject);
  EXPECT_EQ(e.call(DetachObject, {G}), kObject);
  EXPECT_EQ(e.r8(G + g::obj_kind), 0xFF);
  EXPECT_EQ(e.r32(G + g::object), 0u);
  EXPECT_TRUE(e.fixture().calls().empty());
}

TEST(TUL_GObjObject_80390B0C, ReleasesThroughTheKindTable) {
  Engine e({"tulcore/baselib/gobjobject"});
  // These are static because the lambda below has no capture and EXPECT_EQ binds kTable by
  // reference.
  static constexpr u32 kTable = 0x80590000, kRelease = 0x80591000;
  blank(e, G);
  e.w32(KindTable, kTable);
  for (u32 i = 0; i < 6; ++i) e.w32(kTable + 4 * i, 0x80592000 + 16 * i);
  // The low two bits of a branch target are dropped, so the call through kRelease + 1 still
  // arrives at kRelease. The other slots hold different addresses, so a wrong index would miss the
  // stub.
  e.w32(kTable + 4 * 5, kRelease + 1);
  e.call(ReleaseObject, {G});
  EXPECT_TRUE(e.fixture().calls().empty()) << "no object";
  e.w8(G + g::obj_kind, 5);
  e.w32(G + g::object, kObject);
  // The release function runs while the kind is still 5; the kind byte and the object pointer are
  // reset after it returns.
  e.stub(kRelease, [](rt::Cpu& c) {
    EXPECT_EQ(rt::read8(c, G + g::obj_kind), 5) << "released before the fields are cleared";
    EXPECT_EQ(c.regs.gpr[4], kTable);
  });
  e.call(ReleaseObject, {G});
  EXPECT_EQ(e.calls_to(kRelease, 1), (Calls{{kObject}}));
  EXPECT_EQ(e.r8(G + g::obj_kind), 0xFF);
  EXPECT_EQ(e.r32(G + g::object), 0u);
}

TEST(GObj_InitUserData, StoresKindDataAndRemoverInOrder) {
  Engine e({"tulcore/baselib/gobjuserdata"});
  // The arguments are entity, kind, remover and data, but the data at +0x2C is stored before the
  // remover at +0x30. Kind 0x3307 is cut to 07.
  blank(e, G);
  EXPECT_EQ(off_stack(e.stores(InitUserData, {G, 0x3307, 0x80593000, 0x805A0000})),
            (std::vector<std::string>{"80520007: 07", "8052002C: 805A0000", "80520030: 80593000"}));
  EXPECT_EQ(e.stop_of(InitUserData, {G, 1, 0, 0}), assert_text(0x80408590, 40, 0x804085A0));
}

TEST(GObj_RemoveUserData, CallsTheRemoverAndKeepsIt) {
  Engine e({"tulcore/baselib/gobjuserdata"});
  static constexpr u32 kRemove = 0x80593000;
  blank(e, G);
  e.stub(kRemove, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, G + g::user_data_kind), 9); });
  e.call(RemoveUserData, {G});
  EXPECT_TRUE(e.fixture().calls().empty()) << "no user data";
  // The remover is stored with its low bits intact, while the call itself drops them and reaches
  // kRemove.
  e.call(InitUserData, {G, 9, kRemove + 2, 0x805A0000});
  e.call(RemoveUserData, {G});
  EXPECT_EQ(e.calls_to(kRemove, 1), (Calls{{0x805A0000}}));
  EXPECT_EQ(e.r8(G + g::user_data_kind), 0xFF);
  EXPECT_EQ(e.r32(G + g::user_data), 0u);
  EXPECT_EQ(e.r32(G + g::user_data_remove), kRemove + 2) << "the remover stays";
  // Setting user data again is allowed here because the removal put the kind back to 0xFF; the new
  // remover then replaces the one left behind.
  e.call(InitUserData, {G, 1, 0x80594000, 0x805B0000});
  EXPECT_EQ(e.r32(G + g::user_data_remove), 0x80594000u);
}

TEST(GObj_RemoveUserData, AssertsWithoutARemoverAndIgnoresKindFF) {
  Engine e({"tulcore/baselib/gobjuserdata"});
  blank(e, G);
  // Passing 0xFF as the kind stores the data but leaves the entity looking empty. Removal
  // therefore returns early, and the data pointer stays.
  e.call(InitUserData, {G, 0xFF, 0x80593000, 0x805A0000});
  e.call(RemoveUserData, {G});
  EXPECT_TRUE(e.calls_to(0x80593000, 1).empty()) << "kind 0xFF counts as no user data";
  EXPECT_EQ(e.r32(G + g::user_data), 0x805A0000u);
  blank(e, G);
  // With a real kind the remover is required: a 0 stops at the assertion rather than being
  // skipped.
  e.call(InitUserData, {G, 2, 0, 0x805A0000});
  EXPECT_EQ(e.stop_of(RemoveUserData, {G}), assert_text(0x80408590, 99, 0x804085D0));
}

}  // namespace
}  // namespace korv::game::sub8::sched
