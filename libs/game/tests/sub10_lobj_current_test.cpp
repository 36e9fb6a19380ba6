// The current lights: a list ordered by priority, one reference per light in
// it, removal from the list and the active slots, replacing and clearing the
// set, finding a light by kind, and taking a light list out of the scene.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_lights.h"

namespace korv::game::sub10 {
namespace {

using namespace lo;

// The spacing of 0x100 leaves room for a record of 0xD4 bytes, so clearing one light cannot touch
// its neighbour.
constexpr u32 A = 0x80660000, B = 0x80660100, C = 0x80660200, D = 0x80660300;

u16 refs(LightMachine& l, u32 light) { return l.m.r16(light + 4); }

TEST(TUL_LObjAddCurrent, KeepsTheListInPriorityOrder) {
  LightMachine l;
  l.light(A, 4, 2);
  l.light(B, 4, 1);
  l.light(C, 4, 2);
  l.light(D, 4, 0);
  // A (2) starts the list, B (1) goes in front of it, C (2) goes behind A, and D (0) takes the
  // head.
  for (const u32 x : {A, B, C, D}) l.m.call(TUL_LObjAddCurrent, {x});
  EXPECT_EQ(l.current(), (std::vector<u32>{D, B, A, C})) << "equal priorities keep their order of addition";
  for (const u32 x : {A, B, C, D}) EXPECT_EQ(refs(l, x), 1) << x;
  // A null light is accepted and leaves the list as it is.
  l.m.call(TUL_LObjAddCurrent, {0});
  EXPECT_EQ(l.current().size(), 4u);
}

TEST(TUL_LObjAddCurrent, ComparesTheLowByteOfThePriority) {
  LightMachine l;
  l.light(A, 4, 0x0102);
  l.light(B, 4, 0x0001);
  l.m.call(TUL_LObjAddCurrent, {A});
  l.m.call(TUL_LObjAddCurrent, {B});
  EXPECT_EQ(l.current(), (std::vector<u32>{B, A}));
}

TEST(TUL_LObjAddCurrent, ALightAlreadyCurrentMovesAndKeepsOneReference) {
  LightMachine l;
  l.light(A, 4, 1);
  l.light(B, 4, 3);
  l.m.call(TUL_LObjAddCurrent, {A});
  l.m.call(TUL_LObjAddCurrent, {B});
  // The priority changes behind the list's back, from 1 to 5, so A's place is stale until it is
  // added again. The second add takes A out with one list removal and puts it behind B, whose
  // priority is 3. The reference is dropped and taken again, so the count goes 1, 0, 1 and nothing
  // is released.
  l.m.w16(A + 0x0A, 5);
  l.m.call(TUL_LObjAddCurrent, {A});
  EXPECT_EQ(l.current(), (std::vector<u32>{B, A}));
  EXPECT_EQ(refs(l, A), 1);
  EXPECT_EQ(l.m.calls_to(eng::TUL_SListRemove, 1).size(), 1u);
  EXPECT_TRUE(l.releases.empty());
}

TEST(TUL_LObjAddCurrent, Stops) {
  LightMachine l;
  // One more reference would bring this count to 0xFFFF, the value the drops treat as no reference
  // left, so the add stops instead.
  l.light(A, 4, 1, 0xFFFE);
  EXPECT_EQ(l.m.stop_of(TUL_LObjAddCurrent, {A}), sub8::assert_text(0x80406138, 93, 0x80406144));
  // The offset agrees with light_call_sites: assert_ is the second of three entries, and at four
  // bytes a call its return lies at 8. Two more rounds of the list, 24 bytes, give the 32 expected
  // below.
  EXPECT_EQ(testing::return_offsets(l.m.engine().fixture(), TUL_LObjAddCurrent, eng::assert_), (std::vector<u32>{8}));
  LightMachine k;
  k.light(A, 4, 1);
  k.m.w32(0x80690000, 0);
  k.m.w32(0x80690004, 0);
  k.m.w32(kCurrentLights, 0x80690000);  // a node without a light
  // The handmade cell takes the first cell address, so the allocator has to start after it.
  k.cells = 0x80690008;
  EXPECT_EQ(k.m.stop_of(TUL_LObjAddCurrent, {A}), sub8::assert_text(0x804D5D2C, 367, 0x80406214));
  // The listed light's check is the third of the function's assertions.
  EXPECT_EQ(testing::return_offsets(k.m.engine().fixture(), TUL_LObjAddCurrent, eng::assert_), (std::vector<u32>{32}));
}

TEST(TUL_LObjDeleteCurrent, EmptiesItsActiveSlotsAndDropsTheReference) {
  LightMachine l;
  l.light(A, 4, 1);
  l.light(B, 4, 2);
  l.m.call(TUL_LObjAddCurrent, {A});
  l.m.call(TUL_LObjAddCurrent, {B});
  l.m.w32(kActiveLights + 4 * 2, B);
  // Slot 8, the ambient one, is searched as well as the first eight.
  l.m.w32(kActiveLights + 4 * 8, B);
  l.m.w32(kActiveLights + 4 * 1, A);
  l.m.w32(kNbActive, 3);
  l.m.call(TUL_LObjDeleteCurrent, {B});
  EXPECT_EQ(l.current(), (std::vector<u32>{A}));
  EXPECT_EQ(l.m.r32(kActiveLights + 8), 0u);
  EXPECT_EQ(l.m.r32(kActiveLights + 32), 0u);
  EXPECT_EQ(l.m.r32(kActiveLights + 4), A);
  EXPECT_EQ(l.m.r32(kNbActive), 3u) << "the count stays";
  EXPECT_EQ(refs(l, B), 0);
  EXPECT_TRUE(l.releases.empty()) << "a count of 1 dropped to 0 releases nothing yet";
  // A light that is not current, and no light at all.
  l.light(C, 4, 0, 3);
  // Without a list entry nothing is written, so C's count of 3 is not lowered either.
  EXPECT_TRUE(l.m.stores(TUL_LObjDeleteCurrent, {C}).empty());
  EXPECT_TRUE(l.m.stores(TUL_LObjDeleteCurrent, {0}).empty());
}

TEST(TUL_LObjDeleteCurrent, DroppingTheLastReferenceReleases) {
  for (const u16 count : {u16(0), u16(0xFFFF)}) {
    SCOPED_TRACE(count);
    LightMachine l;
    l.light(A, 4, 1);
    l.m.call(TUL_LObjAddCurrent, {A});
    // The count is forced after the add, so the drop starts exactly from 0 or 0xFFFF and not from
    // the 1 the add left.
    l.m.w16(A + 4, count);
    const std::vector<std::string> s = l.m.stores(TUL_LObjDeleteCurrent, {A});
    EXPECT_EQ(l.releases, (std::vector<std::string>{fmt::format("release {:#x}", A), fmt::format("destroy {:#x}", A)}));
    bool count_stored = false;
    // The store strings begin with the address as eight hex digits, so this prefix picks out
    // writes to the count.
    for (const std::string& x : s) count_stored |= x.starts_with(fmt::format("{:08X}", A + 4));
    EXPECT_EQ(count_stored, count == 0) << "0 becomes 0xFFFF; 0xFFFF is released without a store";
    if (count == 0) {
      EXPECT_EQ(refs(l, A), 0xFFFF);
    }
  }
}

TEST(TUL_LObjDeleteCurrentAll, ClearsEverythingForNoList) {
  LightMachine l;
  // Junk in the nine slots shows that they are cleared without being read as lights. The exact
  // store list also fixes the order: slots 0 to 8, then the active count.
  for (u32 i = 0; i < 9; ++i) l.m.w32(kActiveLights + 4 * i, 0x1234);
  l.m.w32(kNbActive, 4);
  std::vector<std::string> want;
  for (u32 i = 0; i < 9; ++i) want.push_back(store(kActiveLights + 4 * i, 0, 4));
  want.push_back(store(kNbActive, 0, 4));
  EXPECT_EQ(l.m.stores(TUL_LObjDeleteCurrentAll, {0}), want) << "an empty list still clears the slots";
  // A goes from 2 to 3 on the add and back to 2, so it outlives the list.
  l.light(A, 4, 1, 2);
  l.light(B, 4, 2, 0xFFFF);
  l.m.call(TUL_LObjAddCurrent, {A});
  l.m.call(TUL_LObjAddCurrent, {B});
  l.m.call(TUL_LObjDeleteCurrentAll, {0});
  EXPECT_TRUE(l.current().empty());
  EXPECT_EQ(refs(l, A), 2);
  EXPECT_EQ(l.releases, (std::vector<std::string>{fmt::format("release {:#x}", B), fmt::format("destroy {:#x}", B)}))
      << "0xFFFF + 1 wraps to 0, which the drop takes to 0xFFFF and releases";
}

TEST(TUL_LObjDeleteCurrentAll, RemovesTheLightsOfAList) {
  LightMachine l;
  l.light(A, 4, 1, 1);
  l.light(B, 4, 2, 1);
  l.light(C, 4, 3, 1);
  for (const u32 x : {A, B, C}) l.m.call(TUL_LObjAddCurrent, {x});
  // The link at 0x0C makes A and C the list to remove. B is current but not linked, so it has to
  // stay although its priority lies between theirs.
  l.m.w32(A + 0x0C, C);
  l.m.call(TUL_LObjDeleteCurrentAll, {A});
  EXPECT_EQ(l.current(), (std::vector<u32>{B}));
}

TEST(TUL_LObj_803668EC, ReplacesTheCurrentLights) {
  LightMachine l;
  l.light(A, 4, 1, 1);
  l.light(B, 4, 2, 1);
  l.light(C, 4, 0, 1);
  l.m.call(TUL_LObjAddCurrent, {A});
  l.m.w32(kNbActive, 1);
  // B leads the new list but C comes out first, because the lights pass through the priority
  // order: 0 before 2.
  l.m.w32(B + 0x0C, C);
  l.m.call(TUL_LObj_803668EC, {B});
  EXPECT_EQ(l.current(), (std::vector<u32>{C, B}));
  // One reference to begin with, one more from the add, and the replacement takes that one back.
  EXPECT_EQ(refs(l, A), 1);
  EXPECT_EQ(l.m.r32(kNbActive), 0u);
  l.m.call(TUL_LObj_803668EC, {0});
  EXPECT_TRUE(l.current().empty());
  l.m.call(TUL_LObjSetCurrentAll, {A});
  EXPECT_EQ(l.current(), (std::vector<u32>{A}));
  EXPECT_EQ(refs(l, A), 2);
}

TEST(TUL_LObjGetCurrentByType, TheFirstCurrentLightOfAKind) {
  LightMachine l;
  l.light(A, 0x05, 1);
  l.light(B, 0x16, 2);
  l.light(C, 0x02, 3);
  for (const u32 x : {A, B, C}) l.m.call(TUL_LObjAddCurrent, {x});
  // The low two bits select the kind: 0x0102 gives 2, which matches both B (0x16) and C (0x02). B
  // wins because its priority of 2 puts it ahead of C's 3.
  EXPECT_EQ(l.m.call(TUL_LObjGetCurrentByType, {0x0102}), B) << "the kind bits of the argument";
  EXPECT_EQ(l.m.call(TUL_LObjGetCurrentByType, {1}), A);
  EXPECT_EQ(l.m.call(TUL_LObjGetCurrentByType, {3}), 0u);
}

TEST(TUL_LObjRemoveAll, DropsOneReferenceOfEachLight) {
  LightMachine l;
  l.light(A, 4, 1, 2);
  l.light(B, 4, 2, 0);
  l.light(C, 4, 3, 0xFFFF);
  // The three counts cover the cases of a drop: 2 becomes 1 and stays alive, 0 becomes 0xFFFF and
  // is released, and 0xFFFF is released as it is. The walk has to go on past a released light to
  // reach C.
  l.m.w32(A + 0x0C, B);
  l.m.w32(B + 0x0C, C);
  l.m.call(TUL_LObjRemoveAll, {A});
  EXPECT_EQ(refs(l, A), 1);
  EXPECT_EQ(l.releases, (std::vector<std::string>{fmt::format("release {:#x}", B), fmt::format("destroy {:#x}", B),
                                                  fmt::format("release {:#x}", C), fmt::format("destroy {:#x}", C)}));
  LightMachine k;
  // The add raises the count to 2. Leaving the current list takes one and the removal itself
  // another, which ends at 0, one step short of a release.
  k.light(A, 4, 1, 1);
  k.m.call(TUL_LObjAddCurrent, {A});
  k.m.call(TUL_LObjRemoveAll, {A});
  EXPECT_TRUE(k.current().empty());
  EXPECT_EQ(refs(k, A), 0) << "the list's reference and the caller's, neither the last";
  EXPECT_TRUE(k.releases.empty());
}

}  // namespace
}  // namespace korv::game::sub10
