// The trophy unit's registered entries on the port fixture: the entry forms
// that hand narrow and float values to a body, the two whole functions in
// entries, the shared user-data remove, and the developer info window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"

namespace korv::game::ty_toy_entries_test {
namespace ty_toy_entries {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kTextIndexEntry = 0x80308328;
constexpr u32 kMarkerFlag = 0x803102C4;
constexpr u32 kRemoveUserData = 0x80306CF4;
constexpr u32 kInfoWindow = 0x80311788;
constexpr u32 kTextIndex = 0x803063D4;
constexpr u32 kFree = 0x8037F1B0;
constexpr u32 kTrophyField = 0x803060BC;

// The narrow and float hand-overs of the entry forms, each entry registered
// with the ReturnKind of its result at a code address of the test's own and
// called there.
u32 seen_a = 0, seen_b = 0;
u32 wide_result(rt::Cpu&, u32 a) {
  seen_a = a;
  return 0x00018000;
}
u32 two_narrow(rt::Cpu&, u32 a, u32 b) {
  seen_a = a;
  seen_b = b;
  return 0x12347FFF;
}
f64 float_of_two(rt::Cpu&, u32 a, u32 b) { return f64(a) - f64(b); }

void call_entry(PortFixture& f, rt::HostFn entry, rt::ReturnKind kind) {
  constexpr u32 kEntryAt = 0x80700000;
  rt::register_fn(f.cpu(), kEntryAt, entry, kind);
  f.call(kEntryAt);
}

TEST(TyToyEntries, NarrowAndFloatHandOvers) {
  namespace rk = rt::return_kind;
  PortFixture f;
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 0xFFFF0005;
  call_entry(f, body_entry::r3_to_r3_low_half<wide_result>, rk::r3_half);
  EXPECT_EQ(r.gpr[3], 0xFFFF8000u);
  EXPECT_EQ(seen_a, 0xFFFF0005u);

  r.gpr[3] = 0xFFFF0005;
  r.gpr[4] = 0x1234;
  call_entry(f, body_entry::r3_half_r4_byte_to_r3_low_half<two_narrow>, rk::r3_half);
  EXPECT_EQ(seen_a, 5u);
  EXPECT_EQ(seen_b, 0x34u);
  EXPECT_EQ(r.gpr[3], 0x00007FFFu);

  r.fpr[1] = {-1.0, 7.0};
  r.gpr[3] = 9;
  r.gpr[4] = 4;
  call_entry(f, body_entry::r3_r4_to_f1_first_half<float_of_two>, rk::f1);
  EXPECT_EQ(r.fpr[1].ps0, 5.0);
  EXPECT_EQ(r.fpr[1].ps1, 7.0);
}

// Toy_80308328 hands the sign-extended low halfword, 2 and 296 on, returns
// what it gets and leaves r1 as it was.
TEST(TyToyEntries, TextIndexOfATrophyName) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.stub(kTextIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1D5; });
  plant_calls(f, kTextIndexEntry + 0x14, {kTextIndex});
  f.cpu().regs.gpr[3] = 0x0001FFFF;
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kTextIndexEntry);
  const auto calls = f.calls_to(kTextIndex);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(calls[0].arg(4), 2u);
  EXPECT_EQ(calls[0].arg(5), 296u);
  EXPECT_EQ(calls[0].lr, kTextIndexEntry + 0x18);
  EXPECT_EQ(calls[0].sp, sp - 8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1D5u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// _Toy_803102C4 writes r3's low byte to the marker record's flag and
// nothing else; Toy_RemoveUserData frees the block in r3.
TEST(TyToyEntries, MarkerFlagAndUserDataRemove) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kMarker = 0x80610000;
  f.set_u32(0x804D6E6C, kMarker);
  f.set_bytes(kMarker, {1, 2, 3, 4, 5, 6, 7, 8});
  f.cpu().regs.gpr[3] = 0x1FF;
  const auto log = f.call(kMarkerFlag);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"80610004: FF"});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1FFu);

  f.stub(kFree);
  plant_calls(f, kRemoveUserData + 0xC, {kFree});
  f.cpu().regs.gpr[3] = 0x81002000;
  f.call(kRemoveUserData);
  ASSERT_EQ(f.calls_to(kFree).size(), 1u);
  EXPECT_EQ(f.calls_to(kFree)[0].arg(3), 0x81002000u);
}

// The info window: made at (540, 130), 10 x 7, on its buffer; shown with
// the colour copy and scale, erased, cursor home; the six properties of the
// current trophy asked highest first and printed in f1..f6 lowest first. A
// window that cannot be made is reported and nothing else is done.
struct InfoWorld {
  PortFixture f;
  u32 window = 0x81200000;
  std::vector<u32> order;
  InfoWorld() {
    f.register_unit("vantor/ty/toy");
    f.set_u32(0x804DDE18, 0x40B0D060);
    f.set_f32(0x804DDE10, 12.5f);
    f.set_f32(0x804DDE14, 18.25f);
    constexpr u32 kRing = 0x80620000, kList = 0x80621000;
    f.set_u32(0x804D6EE0, kRing);
    f.set_u32(0x804D6EDC, kList);
    f.set_u16(kRing + 340, 3);
    f.set_u16(kList + 6, 0x8007);  // id -32761: the sign extension shows
    f.stub(0x80302834, [this](rt::Cpu& c) { c.regs.gpr[3] = window; });
    f.stub(0x80301FB4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81300000; });
    f.stub(kTrophyField, [](rt::Cpu& c) { set_fpr(c.regs, 1, 10.0 + c.regs.gpr[4]); });
    for (const u32 a :
         {0x80302810u, 0x80302AB0u, 0x80302AC0u, 0x80302B10u, 0x80302BB0u, 0x80302A3Cu, 0x80302BE4u, 0x803456A8u})
      f.stub(a);
    f.stub(0x80302B90, [this](rt::Cpu& c) { colour = rt::read32(c, c.regs.gpr[4]); });
    f.stub(0x80323CF4, [this](rt::Cpu& c) { text_at = c.regs.gpr[3]; });
  }
  u32 colour = 0, text_at = 0;
};

TEST(TyToyEntries, InfoWindowFilledWithTheCurrentTrophy) {
  InfoWorld w;
  const u32 sp = w.f.cpu().regs.gpr[1];
  w.f.call(kInfoWindow);
  std::vector<u32> targets;
  for (const StubCall& c : w.f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{0x80302834, 0x80301FB4, 0x80302810, 0x80302AB0, 0x80302AC0, 0x80302B90,
                                       0x80302B10, 0x80302BB0, 0x80302A3C, kTrophyField, kTrophyField, kTrophyField,
                                       kTrophyField, kTrophyField, kTrophyField, 0x80323CF4, 0x80302BE4}));
  const StubCall& create = w.f.calls()[0];
  EXPECT_EQ(std::vector<u32>(create.r.begin(), create.r.begin() + 6),
            (std::vector<u32>{1, 540, 130, 10, 7, 0x804A26C4}));
  EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6E9C), w.window);
  EXPECT_EQ(w.f.calls()[2].arg(3), 0x81300000u);
  EXPECT_EQ(w.f.calls()[2].arg(4), w.window);
  EXPECT_EQ(w.colour, 0x40B0D060u);
  EXPECT_EQ(w.f.calls()[6].farg(1), 12.5);
  EXPECT_EQ(w.f.calls()[6].farg(2), 18.25);
  EXPECT_EQ(w.f.calls()[8].arg(4), 0u);
  EXPECT_EQ(w.f.calls()[8].arg(5), 0u);
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(w.f.calls()[9 + k].arg(3), 0xFFFF8007u);
    EXPECT_EQ(w.f.calls()[9 + k].arg(4), 5 - k);
  }
  const StubCall& print = w.f.calls()[15];
  EXPECT_EQ(print.arg(3), sp - 128 + 12);
  EXPECT_EQ(print.arg(4), 0x803FE2A4u);
  EXPECT_TRUE(print.float_args());
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(print.farg(k + 1), 10.0 + k);
  EXPECT_EQ(w.f.calls()[16].arg(3), w.window);
  EXPECT_EQ(w.f.calls()[16].arg(4), sp - 128 + 12);
  EXPECT_EQ(w.f.cpu().regs.gpr[1], sp);
}

TEST(TyToyEntries, InfoWindowThatCannotBeMade) {
  InfoWorld w;
  w.window = 0;
  w.f.cpu().regs.cr = 0xFFFFFFFF;
  w.f.call(kInfoWindow);
  ASSERT_EQ(w.f.calls().size(), 2u);
  const StubCall& report = w.f.calls()[1];
  EXPECT_EQ(report.target, 0x803456A8u);
  EXPECT_EQ(report.arg(3), 0x803FE7E4u);
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6E9C), 0u);
}

}  // namespace
}  // namespace ty_toy_entries
}  // namespace korv::game::ty_toy_entries_test
