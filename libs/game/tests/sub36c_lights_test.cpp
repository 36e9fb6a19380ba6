// The stage lights on the port fixture: the per-frame animation that scales
// the first light's moved points by the stage scale, the render set-up, the
// light entity's creation with its list choice, scaling, animation start and
// flag pass, its reports, and the two look-ups.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub36c_tests {
namespace {

// Each test builds a small piece of guest memory, replaces the callees with stubs, calls one guest
// function and compares the recorded calls, their order and the vectors handed over. Call sites
// have to be planted before the call, because the expected return addresses follow from their
// order. Two fixtures carry the state: one maps lights to WObjs and lets a stubbed animation move
// them, the other lays out everything the light entity's creation reads. Their stubs read the
// fixture's members when they are called, so a test can change an answer after construction.
constexpr u32 Ground_801C445C = 0x801C445C, Ground_801C461C = 0x801C461C, Ground_801C4640 = 0x801C4640;
constexpr u32 PositionWObj = 0x80366E78, InterestWObj = 0x80366E90, WObjGet = 0x8037D720, WObjSet = 0x8037D45C;
constexpr u32 LObjAnim = 0x80365620;

using Vec = std::array<f32, 3>;

// The stubs capture this, so a fixture object has to stay where it was constructed.
struct Lights : Stage {
  std::map<u32, u32> position, interest;            // light -> WObj
  std::map<u32, std::vector<std::pair<u32, Vec>>> moves;  // light -> WObj positions its animation sets
  std::vector<std::pair<u32, Vec>> sets;             // WObj, vector at the time of the set
  Lights() {
    // Callees with several sites here appear as "@site" in the call texts. LObjAnim has a single
    // site, the fifth, so its return address is checked exactly: 4 * 5 = 20 bytes into the
    // function.
    sites(Ground_801C445C, {PositionWObj, WObjGet, InterestWObj, WObjGet, LObjAnim, PositionWObj, WObjGet, WObjSet,
                            InterestWObj, WObjGet, WObjSet});
    // A light missing from the map gets a new entry of 0, which is how a test gives a light no
    // position WObj.
    f.stub(PositionWObj, [this](rt::Cpu& c) { c.regs.gpr[3] = position[c.regs.gpr[3]]; });
    f.stub(InterestWObj, [this](rt::Cpu& c) { c.regs.gpr[3] = interest[c.regs.gpr[3]]; });
    // Copying whole words keeps the exact bits, so a NaN or a negative zero reaches the comparison
    // unchanged.
    f.stub(WObjGet, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, c.regs.gpr[3] + k));
    });
    // The vector is recorded now because the argument points into the caller's stack frame, which
    // holds nothing dependable after the call. It is also stored in the WObj, so later reads see
    // the scaled point.
    f.stub(WObjSet, [this](rt::Cpu& c) {
      Vec v;
      for (u32 k = 0; k < 3; ++k) v[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k));
      sets.push_back({c.regs.gpr[3], v});
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[3] + k, rt::read32(c, c.regs.gpr[4] + k));
    });
    // The animation is reduced to its effect: the listed WObjs take their new positions while the
    // call runs, between the function's reads before and after it.
    f.stub(LObjAnim, [this](rt::Cpu& c) {
      for (const auto& [w, v] : moves[c.regs.gpr[3]]) put(w, v);
    });
    widths = {{PositionWObj, 1}, {InterestWObj, 1}, {WObjGet, 2}, {WObjSet, 2}, {LObjAnim, 1}};
    // The scale is reached through a pointer in the stage info; a null pointer there stands for a
    // scale of 1.0.
    f.set_u32(kStageInfo + 0x6B0, 0x80980000);
    f.set_f32(0x80980000, 1.5f);
  }
  void put(u32 w, const Vec& v) {
    for (u32 k = 0; k < 3; ++k) rt::write32(f.cpu(), w + 4 * k, std::bit_cast<u32>(v[k]));
  }
  // The stack pointer must be back at its start, which shows that the function released its frame.
  void animate(u32 first) {
    f.cpu().regs.gpr[3] = first;
    f.call(Ground_801C445C);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

constexpr u32 H = 0x80900000, L2 = 0x80900100, WP = 0x80910000, WI = 0x80910100, W2 = 0x80910200;
// The frame is 88 bytes. Four 12-byte vectors lie next to each other in it: new interest at 0x14,
// old interest at 0x20, new position at 0x2C and old position at 0x38.
constexpr u32 kFrame = testing::kStackTop - 88;

TEST(Sub36cLightAnimation, MovedPointsOfTheFirstLightAreScaled) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    Vec before, after;
    bool scaled;
  };
  // The comparison is by floating-point value, not by bits: -0 equals +0 although the bits differ,
  // and a NaN differs from itself although the bits agree. One changed component scales the whole
  // vector, so {1, 2, 4} becomes {1.5, 3, 6}.
  const std::vector<Case> cases = {
      {"moved", {1, 2, 3}, {2, 4, 6}, true},
      {"moved in z only: all three scaled", {1, 2, 3}, {1, 2, 4}, true},
      {"not moved", {1, 2, 3}, {1, 2, 3}, false},
      {"-0 against +0 is no move", {0.0f, 2, 3}, {-0.0f, 2, 3}, false},
      {"a NaN always differs", {nan, 2, 3}, {nan, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lights l;
    l.f.set_u32(H + 0x0C, 0);
    l.position[H] = WP;
    l.interest[H] = WI;
    l.put(WP, c.before);
    l.put(WI, {7, 8, 9});
    l.moves[H] = {{WP, c.after}};
    l.animate(H);
    std::vector<std::string> want = {
        call_text(PositionWObj, {H}, 0),          call_text(WObjGet, {WP, kFrame + 0x38}, 0),
        call_text(InterestWObj, {H}, 0),          call_text(WObjGet, {WI, kFrame + 0x20}, 0),
        call_text(LObjAnim, {H}, Ground_801C445C + 20), call_text(PositionWObj, {H}, 0),
        call_text(WObjGet, {WP, kFrame + 0x2C}, 0)};
    // The write comes between the second position read and the second interest read, so the order
    // of the expected texts matters.
    if (c.scaled) want.push_back(call_text(WObjSet, {WP, kFrame + 0x2C}, 0));
    for (const auto& t : std::vector<std::string>{call_text(InterestWObj, {H}, 0),
                                                  call_text(WObjGet, {WI, kFrame + 0x14}, 0)})
      want.push_back(t);
    EXPECT_EQ(l.calls(), want);
    // The stored vector is compared by bits, since a NaN component would never compare equal as a
    // float.
    if (c.scaled) {
      ASSERT_EQ(l.sets.size(), 1u);
      for (u32 k = 0; k < 3; ++k)
        EXPECT_EQ(std::bit_cast<u32>(l.sets[0].second[k]), std::bit_cast<u32>(c.after[k] * 1.5f)) << k;
    } else {
      EXPECT_TRUE(l.sets.empty());
    }
  }
}

// With no position WObj the position steps drop out, leaving two reads of the interest. A scale of
// 1.0 does not suppress the write: the moved point is still set, with its value unchanged.
TEST(Sub36cLightAnimation, InterestAloneUnitScaleAndEmptyList) {
  {
    SCOPED_TRACE("no position WObj; no map data: scale 1.0");
    Lights l;
    l.f.set_u32(kStageInfo + 0x6B0, 0);
    l.f.set_u32(H + 0x0C, 0);
    l.interest[H] = WI;
    l.put(WI, {7, 8, 9});
    l.moves[H] = {{WI, {7, 8, 10.25f}}};
    l.animate(H);
    EXPECT_EQ(l.f.calls_to(WObjGet).size(), 2u);
    ASSERT_EQ(l.sets.size(), 1u);
    EXPECT_EQ(l.sets[0].first, WI);
    EXPECT_EQ(l.sets[0].second, (Vec{7, 8, 10.25f}));
    EXPECT_EQ(l.f.calls_to(WObjSet)[0].arg(4), kFrame + 0x14);
  }
  {
    Lights l;
    l.animate(0);
    EXPECT_TRUE(l.f.calls().empty());
  }
}

// The second light's animation moves either its own WObj or the first light's. In the latter case
// {2, 2, 2} must still become {3, 3, 3}, so the second read has to wait until the whole list has
// animated. The second light's own move is left unscaled.
TEST(Sub36cLightAnimation, EveryLightAnimatesButOnlyTheFirstIsScaled) {
  for (const bool moves_first : {false, true}) {
    SCOPED_TRACE(moves_first);
    Lights l;
    l.f.set_u32(H + 0x0C, L2);
    l.f.set_u32(L2 + 0x0C, 0);
    l.position[H] = WP;
    l.position[L2] = W2;
    l.put(WP, {1, 1, 1});
    l.put(W2, {5, 5, 5});
    l.moves[L2] = {{moves_first ? WP : W2, {2, 2, 2}}};
    l.animate(H);
    std::vector<u32> animated;
    for (const auto& c : l.f.calls_to(LObjAnim)) animated.push_back(c.arg(3));
    EXPECT_EQ(animated, (std::vector<u32>{H, L2}));
    for (const auto& c : l.f.calls_to(PositionWObj)) EXPECT_EQ(c.arg(3), H);
    if (moves_first) {
      ASSERT_EQ(l.sets.size(), 1u);
      EXPECT_EQ(l.sets[0].first, WP);
      EXPECT_EQ(l.sets[0].second, (Vec{3, 3, 3}));
    } else {
      EXPECT_TRUE(l.sets.empty());
    }
  }
}

// Both functions receive the entity and take the light from its +0x28. The calls accumulate over
// the two runs, so one list covers both.
TEST(Sub36cLightRender, ProcessAndRenderCallback) {
  Stage s;
  s.sites(Ground_801C461C, {Ground_801C445C});
  s.sites(Ground_801C4640, {0x803668EC, 0x8036A288, 0x80365F28});
  s.f.stub(Ground_801C445C);
  s.f.stub(0x803668EC);
  s.answer(0x8036A288, 0x809A0000);
  s.f.stub(0x80365F28);
  // Width 0 hides the argument registers of a callee that is expected to take none; they would
  // only show leftovers.
  s.widths = {{Ground_801C445C, 1}, {0x803668EC, 1}, {0x8036A288, 0}, {0x80365F28, 1}};
  s.f.set_u32(0x80990000 + 0x28, H);
  s.f.cpu().regs.gpr[3] = 0x80990000;
  s.f.call(Ground_801C461C);
  s.f.cpu().regs.gpr[3] = 0x80990000;
  s.f.call(Ground_801C4640);
  EXPECT_EQ(s.calls(), (std::vector<std::string>{call_text(Ground_801C445C, {H}, Ground_801C461C + 4),
                                                 call_text(0x803668EC, {H}, Ground_801C4640 + 4),
                                                 call_text(0x8036A288, {}, Ground_801C4640 + 8),
                                                 call_text(0x80365F28, {0x809A0000}, Ground_801C4640 + 12)}));
}

// The light entity.
constexpr u32 Ground_801C466C = 0x801C466C, Ground_801C498C = 0x801C498C, Ground_801C49B4 = 0x801C49B4;
constexpr u32 GetArchive = 0x801C6324, FileSlot = 0x801C6330, LightList = 0x801C20E0, GObj_Create = 0x803901F0;
constexpr u32 OSReport = 0x803456A8, MakeLights = 0x80011AC4, GObjObject = 0x80390A70, SetupGXLink = 0x8039069C;
constexpr u32 GetPos = 0x80366D70, SetPos = 0x80366CE8, GetInterest = 0x80366E38, SetInterest = 0x80366DB0;
constexpr u32 ReqAnimAll = 0x803656F8, ForeachAnim = 0x80364C08, FlagOf = 0x801C43C4, AObjSetFlags = 0x8036401C;
constexpr u32 LObjAnimAll = 0x80365678, SetupProc = 0x8038FD54;
// kSlot1 lies 12 bytes after the address GetArchive answers, 0x8049EE10. In both places the root
// pointer is at +4, hence 0x8049EE14 for kRoot0.
constexpr u32 kRoot0 = 0x80960000, kSlot1 = 0x8049EE1C, kRoot1 = 0x80961000, kDescs = 0x80962000;
constexpr u32 kCallbacks = 0x80963000, kList = 0x80964000, kEntity = 0x80965000, V0 = 0x80966000, V1 = 0x80966100;
constexpr u32 kEntityFrame = testing::kStackTop - 64;

struct Entity : Stage {
  // These are the answers of GObj_Create and MakeLights; setting one to 0 makes that step fail.
  u32 entity = kEntity, chain = V0;
  std::vector<std::pair<u32, Vec>> points;  // light, vector at SetPosition / SetInterest
  Entity() {
    // The position in this list is the index that at() takes, so inserting or moving a callee
    // shifts the expected return addresses of those after it.
    sites(Ground_801C466C, {GetArchive, GetArchive, FileSlot, LightList, GObj_Create, OSReport, MakeLights, OSReport,
                            GObjObject, SetupGXLink, GetPos, SetPos, GetInterest, SetInterest, ReqAnimAll,
                            ForeachAnim, FlagOf, AObjSetFlags, ForeachAnim, ForeachAnim, LObjAnimAll, SetupProc});
    answer(GetArchive, 0x8049EE10);
    answer(FileSlot, kSlot1);
    answer(LightList, kList);
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = entity; });
    f.stub(MakeLights, [this](rt::Cpu& c) { c.regs.gpr[3] = chain; });
    // V0 has only a position and V1 only an interest, so each light takes one scaling path and
    // skips the other. The answer 7 shows that success means nonzero rather than exactly 1.
    f.stub(GetPos, [](rt::Cpu& c) {
      const bool has = c.regs.gpr[3] == V0;
      if (has) write(c, c.regs.gpr[4], {1, 2, 3});
      c.regs.gpr[3] = has ? 7 : 0;
    });
    f.stub(GetInterest, [](rt::Cpu& c) {
      const bool has = c.regs.gpr[3] == V1;
      if (has) write(c, c.regs.gpr[4], {4, 5, -6});
      c.regs.gpr[3] = has ? 7 : 0;
    });
    // One scratch vector serves every get and set, so its contents must be captured at the call;
    // the recorded pointer is the same each time.
    for (const u32 a : {SetPos, SetInterest})
      f.stub(a, [this](rt::Cpu& c) {
        Vec v;
        for (u32 k = 0; k < 3; ++k) v[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k));
        points.push_back({c.regs.gpr[3], v});
      });
    f.stub(FlagOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80967000 ? 1 : 0; });
    for (const u32 a : {OSReport, GObjObject, SetupGXLink, ReqAnimAll, ForeachAnim, AObjSetFlags, LObjAnimAll, SetupProc})
      f.stub(a);
    f.set_u8(0x804D784A, 0x0B);
    // The stage number 20 selects the pointer at kStageDatas + 80, and the callback table hangs
    // off +4 of the stage data found there.
    f.set_u32(kStageInfo + 0x88, 20);
    f.set_u32(kStageDatas + 4 * 20, 0x80968000);
    f.set_u32(0x80968000 + 4, kCallbacks);
    f.set_u32(0x8049EE14, kRoot0);
    f.set_u32(kRoot0 + 0x0C, 3);
    // Entries 1 and 2 both have the top bit set, but the expected list is built from descriptor 1
    // (kDescs + 52 + 0x18), so the first match wins.
    f.set_u32(kCallbacks + 20 * 1 + 0x10, 0x80000000);
    f.set_u32(kCallbacks + 20 * 2 + 0x10, 0x80000000);
    f.set_u32(kSlot1 + 4, kRoot1);
    f.set_u32(kRoot1 + 8, kDescs);
    f.set_u32(kDescs + 52 * 1 + 0x18, 0x80911111);
    // The list: two descriptors, each with a block whose first word is its flag key.
    f.set_u32(kList, 0x80969000);
    f.set_u32(kList + 4, 0x80969100);
    f.set_u32(0x80969000 + 4, 0x8096A000);
    f.set_u32(0x80969100 + 4, 0x8096A100);
    f.set_u32(0x8096A000, 0x80967000);
    f.set_u32(0x8096A100, 0x80967100);
    f.set_u32(V0 + 0x0C, V1);
    f.set_u32(V1 + 0x0C, 0);
    f.set_u32(V0 + 72, 0x8096B000);
    f.set_u32(V0 + 24, 0x8096B100);
    // A null here means V0 needs only one flag pass through ForeachAnim. V1 has both pointers
    // filled, yet its key answers 0, so neither may be used.
    f.set_u32(V0 + 28, 0);
    f.set_u32(V1 + 72, 0x8096C000);
    f.set_u32(V1 + 24, 0x8096C100);
    f.set_u32(V1 + 28, 0x8096C200);
    f.set_u32(kStageInfo + 0x6B0, 0x80980000);
    f.set_f32(0x80980000, 2.0f);
  }
  static void write(rt::Cpu& c, u32 at, const Vec& v) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 4 * k, std::bit_cast<u32>(v[k]));
  }
  // Returns the values reported for the frame word at +8, in order, as eight hex digits each. In
  // the full run that word first holds the chosen list and later the address of AObjSetFlags.
  std::vector<std::string> run() {
    std::vector<std::string> list_word;
    for (const auto& e : f.call(Ground_801C466C))
      if (e.addr == kEntityFrame + 8)
        list_word.push_back(fmt::format("{:02X}{:02X}{:02X}{:02X}", e.data[0], e.data[1], e.data[2], e.data[3]));
    return list_word;
  }
  u32 at(u32 k) const { return Ground_801C466C + 4 * (k + 1); }
};

TEST(Sub36cLightEntity, CreatesScalesStartsAndFlagsTheLights) {
  Entity e;
  // The widths match the word arguments each callee is expected to receive, so unrelated register
  // contents stay out of the texts.
  e.widths = {{GetArchive, 0}, {FileSlot, 1}, {LightList, 2}, {GObj_Create, 3}, {MakeLights, 1}, {GObjObject, 3},
              {SetupGXLink, 4}, {GetPos, 2}, {GetInterest, 2}, {SetPos, 2}, {SetInterest, 2}, {ReqAnimAll, 1},
              {ForeachAnim, 6}, {FlagOf, 1}, {AObjSetFlags, 2}, {LObjAnimAll, 1}, {SetupProc, 3}};
  EXPECT_EQ(e.run(), (std::vector<std::string>{"80964000", "8036401C"}));
  const u32 v = kEntityFrame + 0x10;
  EXPECT_EQ(e.calls(), (std::vector<std::string>{
                           call_text(GetArchive, {}, 0),
                           call_text(GetArchive, {}, 0),
                           call_text(FileSlot, {1}, e.at(2)),
                           call_text(LightList, {kSlot1, 0x80911111}, e.at(3)),
                           call_text(GObj_Create, {13, 3, 0}, e.at(4)),
                           call_text(MakeLights, {kList}, e.at(6)),
                           call_text(GObjObject, {kEntity, 0x0B, V0}, e.at(8)),
                           call_text(SetupGXLink, {kEntity, 0x801C4640, 0, 0}, e.at(9)),
                           call_text(GetPos, {V0, v}, e.at(10)),
                           call_text(SetPos, {V0, v}, e.at(11)),
                           call_text(GetInterest, {V0, v}, e.at(12)),
                           call_text(GetPos, {V1, v}, e.at(10)),
                           call_text(GetInterest, {V1, v}, e.at(12)),
                           call_text(SetInterest, {V1, v}, e.at(13)),
                           call_text(ReqAnimAll, {V0}, e.at(14)),
                           call_text(ForeachAnim, {V0, 7, 0xFFFF, 0x8036530C, 1, 0}, 0),
                           call_text(FlagOf, {0x80967000}, e.at(16)),
                           call_text(AObjSetFlags, {0x8096B000, 0x20000000}, e.at(17)),
                           call_text(ForeachAnim, {0x8096B100, 12, 0xFFFF, 0x8036401C, 3, 0x20000000}, 0),
                           call_text(FlagOf, {0x80967100}, e.at(16)),
                           call_text(LObjAnimAll, {V0}, e.at(20)),
                           call_text(SetupProc, {kEntity, 0x801C461C, 0}, e.at(21)),
                       }));
  // The call texts show only the scratch address, so the scaled values are checked here: {1, 2, 3}
  // times 2 and {4, 5, -6} times 2.
  EXPECT_EQ(e.points, (std::vector<std::pair<u32, Vec>>{{V0, {2, 4, 6}}, {V1, {8, 10, -12}}}));
  // Floating-point arguments travel in their own registers and are absent from the texts, so the
  // 1.0 of the first call is checked separately.
  const auto each = e.f.calls_to(ForeachAnim);
  ASSERT_EQ(each.size(), 2u);
  EXPECT_TRUE(each[0].float_args());
  EXPECT_EQ(each[0].farg(1), 1.0);
  EXPECT_FALSE(each[1].float_args());
  EXPECT_EQ(e.f.calls_to(ReqAnimAll)[0].farg(1), 0.0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(e.f, 0x801C466Cu, 0x801C6324u), (std::vector<u32>{4, 8}));
  // 64 is 4 * 16 for the site at index 15 and 76 is 4 * 19 for index 18. The site at index 19
  // would give 80, but V0's null pointer at +28 keeps it from being reached.
  EXPECT_EQ(testing::return_offsets(e.f, 0x801C466Cu, 0x80364C08u), (std::vector<u32>{64, 76}));
}

TEST(Sub36cLightEntity, DefaultListUnitScaleAndNoFlagPass) {
  Entity e;
  // 0x7FFFFFFF sets every bit but the top one, so no entry matches and the built-in list at
  // 0x803E06C8 is used.
  for (u32 i = 0; i < 3; ++i) e.f.set_u32(kCallbacks + 20 * i + 0x10, 0x7FFFFFFF);
  e.f.set_u32(kStageInfo + 0x6B0, 0);
  e.f.set_u32(0x803E06C8, 0x80969000);
  e.f.set_u32(0x803E06CC, 0x80969100);
  // The second descriptor still has its block, yet no flag look-up is expected: a missing block
  // ends the pass instead of skipping one light.
  e.f.set_u32(0x80969000 + 4, 0);  // the first descriptor names no flag block
  EXPECT_EQ(e.run(), (std::vector<std::string>{"00000000", "803E06C8"}));
  EXPECT_TRUE(e.f.calls_to(FileSlot).empty());
  EXPECT_TRUE(e.f.calls_to(LightList).empty());
  EXPECT_EQ(e.f.calls_to(MakeLights)[0].arg(3), 0x803E06C8u);
  EXPECT_EQ(e.points, (std::vector<std::pair<u32, Vec>>{{V0, {1, 2, 3}}, {V1, {4, 5, -6}}}));
  EXPECT_TRUE(e.f.calls_to(FlagOf).empty());
  EXPECT_TRUE(e.f.calls_to(AObjSetFlags).empty());
  EXPECT_EQ(e.f.calls_to(ForeachAnim).size(), 1u);
}

// A missing entity and a missing light chain each give one report and then a fatal stop. The final
// check confirms that the step after the failure was not reached.
TEST(Sub36cLightEntity, ReportsAndStopsWithoutEntityOrLights) {
  for (const bool no_entity : {true, false}) {
    SCOPED_TRACE(no_entity);
    Entity e;
    (no_entity ? e.entity : e.chain) = 0;
    e.widths = {{OSReport, 3}};
    const std::string text = korv::testing::fatal_text_of([&] { e.run(); });
    EXPECT_FALSE(text.empty());
    const auto reports = e.f.calls_to(OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(e.calls().back(), no_entity ? call_text(OSReport, {0x803E06D4, 0x803E00C0, 3759}, 0)
                                          : call_text(OSReport, {0x803E06F0, 0x803E00C0, 3761}, 0));
    // Each report from its own call site: the first after the entity, the second after the lights.
    EXPECT_EQ(reports[0].lr, no_entity ? e.at(5) : e.at(7));
    EXPECT_FALSE(reports[0].float_args());
    EXPECT_TRUE(e.f.calls_to(no_entity ? MakeLights : GObjObject).empty());
  }
}

// Entities are linked through +8 and carry a 16-bit number at +0. With two entities numbered 13
// the first is returned. In the absent case 0x010D has 13 as its low byte, so comparing only that
// byte would find a false match.
TEST(Sub36cLightEntity, FindingTheEntityAndTheList) {
  for (const bool present : {true, false}) {
    Stage s;
    s.f.set_u32(0x804D782C, 0x80970000);
    s.f.set_u32(0x80970000 + 12, 0x80971000);
    s.f.set_u16(0x80971000, 12);
    s.f.set_u32(0x80971000 + 8, 0x80972000);
    s.f.set_u16(0x80972000, present ? 13 : 0x010D);
    s.f.set_u32(0x80972000 + 8, 0x80973000);
    s.f.set_u16(0x80973000, present ? 13 : 14);
    s.f.set_u32(0x80973000 + 8, 0);
    s.f.call(Ground_801C498C);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], present ? 0x80972000u : 0u);
  }
  // Without a light set the built-in list is returned and LightList is not called. Otherwise its
  // answer is passed on, and the return address 8 bytes in is that of the second planted site.
  for (const u32 light_set : {0u, 0x80974000u}) {
    Stage s;
    s.sites(Ground_801C49B4, {GetArchive, LightList});
    s.answer(GetArchive, 0x8049EE10);
    s.answer(LightList, 0x80975000);
    s.f.set_u32(kStageInfo + 0x6C4, light_set);
    s.f.call(Ground_801C49B4);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], light_set ? 0x80975000u : 0x803E06C8u);
    const auto lists = s.f.calls_to(LightList);
    EXPECT_EQ(lists.size(), light_set ? 1u : 0u);
    if (light_set) {
      EXPECT_EQ(lists[0].arg(3), 0x8049EE10u);
      EXPECT_EQ(lists[0].arg(4), light_set);
      EXPECT_EQ(lists[0].lr, Ground_801C49B4 + 8);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
