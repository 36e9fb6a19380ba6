// Light objects and their animation: the class record, release and amnesia,
// loading lights from descriptions by kind, flags, positions and interests,
// the small setters, slot conversions, and the animation tracks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "sub10_lights.h"

namespace korv::game::sub10 {
namespace {

using namespace lo;
using Calls = std::vector<std::vector<u32>>;

constexpr u32 L = 0x80660000, L2 = 0x80660100, W1 = 0x80668000, W2 = 0x80668040, kDesc = 0x80650000;
constexpr u32 kParams = 0x80650100, kLoad = 0x80671080, kNamed = 0x80672000;

// The assertion text for the light unit's own file; the tests tell the stops apart by number and
// expression.
std::string light_assert(u32 line, u32 expression) { return sub8::assert_text(kLightFile, line, expression); }

TEST(LObjInfoInit, FillsTheClassRecord) {
  LightMachine l;
  // stores() gives the complete list, so this also shows that the destroy slot at 0x34 is not
  // written here.
  EXPECT_EQ(l.m.stores(LObjInfoInit), (std::vector<std::string>{store(tulLObj + 0x30, LObjRelease, 4),
                                                               store(tulLObj + 0x38, LObjAmnesia, 4),
                                                               store(tulLObj + 0x3C, LObjLoad, 4)}));
  // 64 is the size of the class record, which ends right after the load slot at 0x3C, and 212 is
  // the size of a light, 0xD4.
  EXPECT_EQ(l.m.calls_to(eng::tulInitClassInfo, 6), (Calls{{tulLObj, tulObj, 0x804061F8, 0x80406210, 64, 212}}));
}

TEST(LObjAmnesia, ForgetsTheClassGlobalsThenAsksTheParent) {
  struct Case {
    u32 info, default_class;
    bool clears_default, clears_current;
  };
  // The two globals follow different rules. The default class is cleared if it is the class being
  // forgotten, whichever that is; the current list is cleared if the class is the light class
  // itself. The four cases cover the combinations.
  for (const Case c : {Case{tulLObj, tulLObj, true, true}, Case{kClass, kClass, true, false},
                       Case{kClass, tulLObj, false, false}, Case{tulLObj, 0, false, true}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.info, c.default_class));
    LightMachine l;
    // 0x14 is the link to the parent class. The call must go through the parent's slot, here a
    // stub at 0x80671100.
    l.m.w32(tulLObj + 0x14, kNamed);
    l.m.w32(kNamed + 0x38, 0x80671100);
    l.m.engine().stub(0x80671100);
    l.m.w32(kLightDefaultClass, c.default_class);
    l.m.w32(kCurrentLights, 0x80690000);
    l.m.call(LObjAmnesia, {c.info});
    EXPECT_EQ(l.m.r32(kLightDefaultClass), c.clears_default ? 0u : c.default_class);
    EXPECT_EQ(l.m.r32(kCurrentLights), c.clears_current ? 0u : 0x80690000u);
    // The parent is asked in each of the four cases, with the class that was passed in and not its
    // own record.
    EXPECT_EQ(l.m.calls_to(0x80671100, 1), (Calls{{c.info}}));
  }
}

TEST(LObjRelease, FreesTheAnimationAndDropsTheWorldPositions) {
  struct Case {
    u16 position_refs, interest_refs;
    std::vector<std::string> released;
  };
  // Between them the two cases cover the four counts that matter: 3 drops to 2, 1 drops to 0
  // without a release, 0 wraps to 0xFFFF and releases, and 0xFFFF releases as it is.
  for (const Case& c : std::vector<Case>{
           {3, 0xFFFF, {fmt::format("release {:#x}", W2), fmt::format("destroy {:#x}", W2)}},
           {0, 1, {fmt::format("release {:#x}", W1), fmt::format("destroy {:#x}", W1)}},
       }) {
    LightMachine l;
    l.light(L, 4);
    l.m.w32(L + 0x48, 0x80667000);
    // object() returns its address, so writing the record and linking it into the light fit in one
    // step.
    l.m.w32(L + 0x18, l.object(W1, c.position_refs));
    l.m.w32(L + 0x1C, l.object(W2, c.interest_refs));
    l.m.w32(tulLObj + 0x14, kNamed);
    l.m.w32(kNamed + 0x30, 0x80671100);
    l.m.engine().stub(0x80671100);
    l.m.call(LObjRelease, {L});
    EXPECT_EQ(l.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}}));
    EXPECT_EQ(l.releases, c.released);
    // 0 wraps to 0xFFFF; the other case ends at 2.
    EXPECT_EQ(l.m.r16(W1 + 4), c.position_refs == 0 ? 0xFFFF : c.position_refs - 1);
    EXPECT_EQ(l.m.calls_to(0x80671100, 1), (Calls{{L}})) << "the parent class's release";
  }
  // A light with no animation and no world positions: the null world positions must be skipped,
  // while the animation call and the parent's release still happen.
  LightMachine l;
  l.light(L, 4);
  l.m.w32(tulLObj + 0x14, kNamed);
  l.m.w32(kNamed + 0x30, 0x80671100);
  l.m.engine().stub(0x80671100);
  l.m.call(LObjRelease, {L});
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0}})) << "also without an animation";
  EXPECT_TRUE(l.releases.empty());
}

// Descriptions: a list of lights, each made by the class system.
struct Loading {
  LightMachine l;
  std::vector<u32> made;
  Loading() {
    sub8::Engine& e = l.m.engine();
    // One name is known to the class system. For any other the search gives 0, which sends the
    // loader to its fallback.
    e.stub(eng::tulSearchClassInfo, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80640000 ? kNamed : 0; });
    // Objects are placed 0x100 apart in the order made. The class has to be written into the first
    // word before returning, because the loader reaches the load slot through the object it gets.
    e.stub(eng::tulNew, [this](rt::Cpu& c) {
      const u32 obj = 0x80660000 + 0x100 * u32(made.size());
      made.push_back(c.regs.gpr[3]);
      rt::write32(c, obj, c.regs.gpr[3]);
      c.regs.gpr[3] = obj;
    });
    e.stub(kLoad);
    // The load slot is filled in each class the tests can end up with, so the call is caught
    // whichever one is chosen.
    for (const u32 cls : {kNamed, tulLObj, kClass}) l.m.w32(cls + 0x3C, kLoad);
    // With no default class the fallback is tulLObj.
    l.m.w32(kLightDefaultClass, 0);
  }
  // The first word of a description is the class name, the second the next description.
  void desc(u32 at, u32 name, u32 next) {
    l.m.w32(at, name);
    l.m.w32(at + 4, next);
  }
};

TEST(TUL_LObjLoadDesc, OneLightPerDescriptionByClassName) {
  Loading t;
  t.desc(kDesc, 0x80640000, kDesc + 0x20);
  t.desc(kDesc + 0x20, 0x80640010, kDesc + 0x40);  // a name of no class
  t.desc(kDesc + 0x40, 0, 0);
  EXPECT_EQ(t.l.m.call(TUL_LObjLoadDesc, {kDesc}), 0x80660000u);
  // The first name is found. The second is unknown and the third is null, and with the default
  // class at 0 both become tulLObj.
  EXPECT_EQ(t.made, (std::vector<u32>{kNamed, tulLObj, tulLObj}));
  EXPECT_EQ(t.l.m.calls_to(kLoad, 2), (Calls{{0x80660000, kDesc}, {0x80660100, kDesc + 0x20}, {0x80660200, kDesc + 0x40}}));
  // The lights are chained at 0x0C in the order of their descriptions, and the last link is 0.
  EXPECT_EQ(t.l.m.r32(0x80660000 + 0x0C), 0x80660100u);
  EXPECT_EQ(t.l.m.r32(0x80660100 + 0x0C), 0x80660200u);
  EXPECT_EQ(t.l.m.r32(0x80660200 + 0x0C), 0u);
  Loading d;
  d.l.m.w32(kLightDefaultClass, kClass);
  d.desc(kDesc, 0, 0);
  d.l.m.call(TUL_LObjLoadDesc, {kDesc});
  EXPECT_EQ(d.made, (std::vector<u32>{kClass})) << "the default class";
  Loading e;
  // No description means no light: the result is 0 and memory is left alone.
  EXPECT_EQ(e.l.m.call(TUL_LObjLoadDesc, {0}), 0u);
  EXPECT_TRUE(e.l.m.stores(TUL_LObjLoadDesc, {0}).empty());
}

TEST(TUL_LObjLoadDesc, StopsWhenNoLightIsMade) {
  for (const bool named : {true, false}) {
    Loading t;
    // Replaces the allocator of Loading with one that fails. A named class and a default one stop
    // at different assertions, so the two ways of making a light are checked apart.
    t.l.m.engine().stub(eng::tulNew, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    t.desc(kDesc, named ? 0x80640000 : 0, 0);
    EXPECT_EQ(t.l.m.stop_of(TUL_LObjLoadDesc, {kDesc}),
              named ? light_assert(1644, 0x804D5D3C) : light_assert(1478, 0x804D5D34));
  }
}

// A light description of a kind, with its parameter record.
struct Load {
  LightMachine l;
  Load(u16 kind, u16 attn_flags) {
    // The flag 0x0400 is there beforehand to show whether loading replaces the flags or adds to
    // them.
    l.light(L, 0x0400, 0);
    l.m.w32(L + 0x18, l.object(W1, 1));
    l.m.w32(L + 0x1C, l.object(W2, 1));
    // The old parameters are 100 to 105, so a word that loading leaves alone can be recognised by
    // old().
    for (u32 i = 0; i < 6; ++i) l.m.wf(L + 0x20 + 4 * i, 100.0f + i);
    l.m.w32(kDesc, 0);
    l.m.w32(kDesc + 4, 0);
    l.m.w16(kDesc + 8, u16(kind | 0x34));
    l.m.w16(kDesc + 10, attn_flags);
    l.m.w32(kDesc + 0x0C, 0x11223344);
    l.m.w32(kDesc + 0x10, 0x80650200);
    l.m.w32(kDesc + 0x14, 0x80650300);
    l.m.w32(kDesc + 0x18, kParams);
    // Not meant as floats to compute with: the last digit tells which word of the parameter record
    // a value came from.
    for (u32 i = 0; i < 6; ++i) l.m.w32(kParams + 4 * i, 0x40000000 + i);
    u32 next = 0x80668100;
    // next is copied into the stub and counts on there, since the constructor's variable is gone
    // when the stub runs. The first load gives 0x80668100, the second 0x80668140.
    l.m.engine().stub(eng::TUL_WObjLoadDesc, [next](rt::Cpu& c) mutable {
      c.regs.gpr[3] = next;
      next += 0x40;
    });
  }
  std::vector<std::string> run() { return l.m.stores(LObjLoad, {L, kDesc}); }
  u32 param(u32 offset) { return l.m.r32(L + offset); }
  u32 old(u32 i) { return std::bit_cast<u32>(100.0f + i); }
};

TEST(LObjLoad, LoadsByKind) {
  {
    Load t(0, 0);
    t.run();
    EXPECT_EQ(t.l.m.r32(L + 0x10), 0x11223344u) << "the colour";
    // 0x0400 from before, joined with 0x34 from the description.
    EXPECT_EQ(t.l.m.r16(L + 8), 0x0434) << "flags ORed in";
    EXPECT_TRUE(t.l.m.calls_to(eng::TUL_WObjLoadDesc, 1).empty()) << "ambient: nothing more";
  }
  {
    Load t(1, 1);
    EXPECT_EQ(t.l.m.call(LObjLoad, {L, kDesc}), 0u);
    EXPECT_EQ(t.l.m.calls_to(eng::TUL_WObjLoadDesc, 1), (Calls{{0x80650200}})) << "infinite: the position only";
    EXPECT_EQ(t.l.m.r32(L + 0x18), 0x80668100u);
    // The count goes from 1 to 0, which is a drop without a release.
    EXPECT_EQ(t.l.m.r16(W1 + 4), 0) << "the old position's reference dropped";
    EXPECT_EQ(t.param(0x20), t.old(0));
  }
}

TEST(LObjLoad, PointLights) {
  {
    // The value 2 is non-zero but has bit 0 clear: for a point light that bit decides, not the
    // whole value.
    Load t(2, 0x0002);  // bit 0 clear: the point parameters
    t.run();
    // The record holds the brightness first and the distance second, while the light keeps them at
    // 0x28 and 0x2C, so words 0 and 1 do not land in ascending order of distance and brightness.
    EXPECT_EQ(t.param(0x2C), 0x40000001u) << "ref_dist";
    EXPECT_EQ(t.param(0x28), 0x40000000u) << "ref_br";
    EXPECT_EQ(t.param(0x30), 0x40000002u) << "dist_func";
    EXPECT_EQ(t.l.m.r16(L + 8) & 0x40, 0);
  }
  {
    Load t(2, 0x0001);
    t.run();
    EXPECT_EQ(t.l.m.r16(L + 8) & 0x40, 0x40);
    // The raw distance terms are words 3 to 5 of the record. Words 0 to 2 are the angle terms,
    // which a point light does not take over.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.param(0x2C + 4 * i), 0x40000003u + i) << "k" << i;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.param(0x20 + 4 * i), t.old(i)) << "a" << i << " as it was";
  }
}

TEST(LObjLoad, SpotLights) {
  {
    // The same value 2 as in the point test, with the opposite outcome: a spot light tests the
    // whole value and not bit 0.
    Load t(3, 0x0002);  // any non-zero value: raw coefficients
    t.run();
    EXPECT_EQ(t.l.m.calls_to(eng::TUL_WObjLoadDesc, 1), (Calls{{0x80650200}, {0x80650300}}));
    const std::vector<u32> loads = t.l.m.sites(LObjLoad, eng::TUL_WObjLoadDesc);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0], loads[1]) << "the interest's load is a call of its own, not the position's";
    EXPECT_EQ(t.l.m.r32(L + 0x1C), 0x80668140u);
    EXPECT_EQ(t.l.m.r16(W2 + 4), 0);
    // A spot light takes the six words over one to one.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.param(0x20 + 4 * i), 0x40000000u + i);
    EXPECT_EQ(t.l.m.r16(L + 8) & 0x40, 0x40);
  }
  {
    Load t(3, 0);
    const std::vector<std::string> s = t.run();
    const std::vector<std::string> want{store(L + 0x2C, 0x40000003, 4), store(L + 0x28, 0x40000002, 4),
                                        store(L + 0x30, 0x40000004, 4), store(L + 0x20, 0x40000000, 4),
                                        store(L + 0x24, 0x40000001, 4)};
    // Makes sure that stepping back five entries from the end stays inside the list.
    ASSERT_GE(s.size(), want.size());
    // The stores before these five belong to the flags, colour and world positions and are not
    // compared here.
    EXPECT_EQ(std::vector<std::string>(s.end() - 5, s.end()), want) << "ref_dist, ref_br, dist_func, cutoff, spot_func";
  }
}

TEST(TUL_LObjFlags, GetSetAndClearTheLowSixteenBits) {
  LightMachine l;
  l.light(L, 0x0123);
  EXPECT_EQ(l.m.call(TUL_LObjGetFlags, {L}), 0x0123u);
  EXPECT_EQ(l.m.call(TUL_LObjGetFlags, {0}), 0u);
  // The top bit of the halfword is set, so a sign extension would show as 0xFFFF8123.
  l.m.w16(L + 8, 0x8123);
  EXPECT_EQ(l.m.call(TUL_LObjGetFlags, {L}), 0x8123u) << "zero-extended";
  l.m.w16(L + 8, 0x0123);
  // Bit 16 of the argument falls outside the halfword and is lost: 0x0123 with 0x0040 gives
  // 0x0163.
  l.m.call(TUL_LObjSetFlags, {L, 0x10040});
  EXPECT_EQ(l.m.r16(L + 8), 0x0163);
  // Clearing 0x0003 gives 0x0160. The upper half of the argument must not reach the neighbouring
  // halfword.
  l.m.call(TUL_LObjClearFlags, {L, 0xFFFF0003});
  EXPECT_EQ(l.m.r16(L + 8), 0x0160);
  EXPECT_EQ(l.m.r16(L + 6), 0) << "the halfword before is left";
  EXPECT_TRUE(l.m.stores(TUL_LObjSetFlags, {0, 1}).empty());
  EXPECT_TRUE(l.m.stores(TUL_LObjClearFlags, {0, 1}).empty());
}

TEST(TUL_LObjPositionAndInterest, ThroughTheirWorldPositions) {
  for (const bool interest : {false, true}) {
    SCOPED_TRACE(interest);
    // Position and interest follow the same steps on different fields, so one body tests both
    // pairs of functions.
    const u32 field = interest ? 0x1C : 0x18;
    const u32 set = interest ? TUL_LObjSetInterest : TUL_LObjSetPosition;
    const u32 get = interest ? TUL_LObjGetInterest : TUL_LObjGetPosition;
    LightMachine l;
    l.light(L, 4);
    l.m.engine().stub(eng::TUL_WObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = W1; });
    // Without a world position the getter reports 0 and does not ask for a position at all.
    EXPECT_EQ(l.m.call(get, {L, 0x80650000}), 0u) << "none yet";
    EXPECT_TRUE(l.m.calls_to(eng::TUL_WObjGetPosition, 2).empty());
    l.m.call(set, {L, 0x80650000});
    EXPECT_EQ(l.m.r32(L + field), W1);
    EXPECT_EQ(l.m.calls_to(eng::TUL_WObjSetPosition, 2), (Calls{{W1, 0x80650000}}));
    l.m.call(set, {L, 0x80650010});
    // The list of calls builds up over the test, so a size of 1 after two sets means that the
    // second one reused the object.
    EXPECT_EQ(l.m.calls_to(eng::TUL_WObjAlloc, 1).size(), 1u) << "made once";
    EXPECT_EQ(l.m.call(get, {L, 0x80650020}), 1u);
    EXPECT_EQ(l.m.calls_to(eng::TUL_WObjGetPosition, 2), (Calls{{W1, 0x80650020}}));
    EXPECT_EQ(l.m.call(get, {0, 0x80650020}), 0u);
    EXPECT_EQ(l.m.call(interest ? TUL_LObjGetInterestWObj : TUL_LObjGetPositionWObj, {L}), W1);
    EXPECT_EQ(l.m.call(interest ? TUL_LObjGetInterestWObj : TUL_LObjGetPositionWObj, {0}), 0u);
    EXPECT_EQ(l.m.stop_of(set, {0, 0x80650000}), light_assert(interest ? 1405 : 1369, 0x80406214));
    l.m.engine().stub(eng::TUL_WObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The field must be emptied first; otherwise the setter would find its world position and
    // never reach the failing allocation.
    l.m.w32(L + field, 0);
    EXPECT_EQ(l.m.stop_of(set, {L, 0x80650000}), light_assert(interest ? 1408 : 1372, interest ? 0x804061A0 : 0x80406190));
  }
}

TEST(TUL_LObjSetters, ColourSpotAndAttenuation) {
  LightMachine l;
  l.light(L, 4);
  l.m.w32(0x80650000, 0x0A0B0C0D);
  l.m.call(TUL_LObjSetColor, {L, 0x80650000});
  EXPECT_EQ(l.m.r32(L + 0x10), 0x0A0B0C0Du);
  l.m.call(TUL_LObjGetColor, {L, 0x80650010});
  EXPECT_EQ(l.m.r32(0x80650010), 0x0A0B0C0Du);
  // The floats go through the single store's conversion as they arrive.
  l.m.cpu().regs.fpr[1].ps0 = 0.1;
  EXPECT_EQ(l.m.stores(TUL_LObjSetSpot, {L, 7}),
            (std::vector<std::string>{store(L + 0x20, ppc::stfs_bits(0.1), 4), store(L + 0x24, 7, 4)}));
  l.m.cpu().regs.fpr[2].ps0 = 2.5;
  // f1 still holds 0.1 from the spot test and becomes the distance at 0x2C; f2 goes to the
  // brightness at 0x28.
  EXPECT_EQ(l.m.stores(TUL_LObjSetDistAttn, {L, 3}),
            (std::vector<std::string>{store(L + 0x2C, ppc::stfs_bits(0.1), 4),
                                      store(L + 0x28, std::bit_cast<u32>(2.5f), 4), store(L + 0x30, 3, 4)}));
  EXPECT_TRUE(l.m.stores(TUL_LObjSetSpot, {0, 7}).empty());
  EXPECT_TRUE(l.m.stores(TUL_LObjSetDistAttn, {0, 7}).empty());
}

TEST(LightSlots, IdsAndIndices) {
  LightMachine l;
  for (u32 i = 0; i <= 8; ++i) {
    // An id is a single bit: index 3 is 0x08, and index 8, the ambient slot, is 0x100.
    EXPECT_EQ(l.m.call(TUL_LightID2Index, {1u << i}), i);
    EXPECT_EQ(l.m.call(TUL_Index2LightID, {i}), 1u << i);
  }
  EXPECT_EQ(l.m.call(TUL_Index2LightID, {9}), 0u);
  // Three kinds of bad id: a bit past the last slot, no bit, and two bits. An index that is too
  // large gives 0 instead of stopping.
  for (const u32 id : {0x200u, 0u, 3u})
    EXPECT_EQ(l.m.stop_of(TUL_LightID2Index, {id}), light_assert(1170, 0x804D5D20)) << id;
  // With an assertion that returns, the function runs on, which makes its result after the check
  // visible.
  l.m.engine().stub(eng::assert_);
  EXPECT_EQ(l.m.call(TUL_LightID2Index, {3}), 0u) << "0 after the check";
  // The values are markers that name their slot; they are not real lights.
  for (u32 i = 0; i < 9; ++i) l.m.w32(kActiveLights + 4 * i, 0x80660000 + i);
  EXPECT_EQ(l.m.call(TUL_LObjGetActiveByIndex, {7}), 0x80660007u);
  EXPECT_EQ(l.m.call(TUL_LObjGetActiveByIndex, {8}), 0u) << "slot 8 is reached by id only";
  EXPECT_EQ(l.m.call(TUL_LObjGetActiveByID, {0x100}), 0x80660008u);
  EXPECT_EQ(l.m.call(TUL_LObjGetActiveByID, {0x4}), 0x80660002u);
  struct Global {
    u32 fn, addr;
  };
  for (const Global g : {Global{TUL_LObjGetLightMaskDiffuse, kMaskDiffuse}, Global{TUL_LObjGetLightMaskSpecular, kMaskSpecular},
                         Global{TUL_LObjGetLightMaskAttnFunc, kMaskAttn}, Global{TUL_LObjGetLightMaskAlpha, kMaskAlpha},
                         Global{TUL_LObjGetNbActive, kNbActive}}) {
    // Each global gets a value made from its own address, so a getter that read a neighbour's word
    // would be caught.
    l.m.w32(g.addr, g.addr ^ 0x5A5A);
    EXPECT_EQ(l.m.call(g.fn), g.addr ^ 0x5A5A) << g.fn;
  }
}

TEST(LObjUpdateFunc, AppliesOneTrack) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 track;
    f32 v;
    bool raw;
    i32 offset;  // -1: nothing; -2: the hidden flag
    u32 word;    // the byte, the word or the flags
  };
  // Colour tracks scale by 255, drop the fraction and keep the low byte: 0.5 gives 127.5 and so
  // 0x7F, and 2.0 gives 510, which is 0x1FE and so 0xFE. Tracks 16 to 18 write raw coefficients
  // and do nothing unless flag 0x40 is set. Track 12 hides the light unless the value is below
  // 0.5, so NaN hides it too.
  for (const Case c : std::vector<Case>{
           {9, 1.0f, false, 0x10, 0xFF}, {9, 0.5f, false, 0x10, 0x7F}, {10, -0.001f, false, 0x11, 0},
           {11, 2.0f, false, 0x12, 0xFE}, {22, nan, false, 0x13, 0}, {9, 1e10f, false, 0x10, 0xFF},
           {12, 0.5f, false, -2, 0x0024}, {12, 0.4999f, false, -2, 0x0004}, {12, nan, true, -2, 0x0064},
           {13, 3.0f, false, 0x20, 0}, {19, 3.0f, false, 0x20, 0}, {14, 3.0f, false, 0x2C, 0},
           {20, 3.0f, true, 0x24, 0}, {15, 3.0f, false, 0x28, 0}, {21, 3.0f, true, 0x28, 0},
           {16, 3.0f, true, 0x2C, 0}, {17, 3.0f, true, 0x30, 0}, {18, 3.0f, true, 0x34, 0},
           {16, 3.0f, false, -1, 0}, {18, 3.0f, false, -1, 0}, {8, 1.0f, false, -1, 0}, {23, 1.0f, true, -1, 0},
       }) {
    SCOPED_TRACE(fmt::format("track {} value {} raw {}", c.track, c.v, c.raw));
    LightMachine l;
    l.light(L, c.raw ? 0x0044 : 0x0004);
    // Hidden before a track that shows, shown before one that hides.
    l.m.w16(L + 8, u16(l.m.r16(L + 8) | (c.track == 12 && !(c.v < 0.5f) ? 0 : 0x20)));
    l.m.wf(0x80650000, c.v);
    // The update function takes a pointer to the value, not the value itself.
    const std::vector<std::string> s = l.m.stores(LObjUpdateFunc, {L, c.track, 0x80650000});
    if (c.offset == -1) {
      EXPECT_TRUE(s.empty());
    } else if (c.offset == -2) {
      EXPECT_EQ(l.m.r16(L + 8), c.word);
    } else if (c.track <= 11 || c.track == 22) {
      // One store of one byte: the other three colour components stay as they are.
      EXPECT_EQ(s, (std::vector<std::string>{store(L + u32(c.offset), c.word, 1)}));
    } else {
      EXPECT_EQ(s, (std::vector<std::string>{store(L + u32(c.offset), std::bit_cast<u32>(c.v), 4)}));
    }
  }
  LightMachine l;
  EXPECT_TRUE(l.m.stores(LObjUpdateFunc, {0, 9, 0x80650000}).empty());
}

TEST(TUL_LObjAnim, AdvancesTheLightAndItsWorldPositions) {
  LightMachine l;
  sub8::Engine& e = l.m.engine();
  l.light(L, 4);
  l.light(L2, 4);
  for (const u32 x : {L, L2}) {
    // Each pointer is the address of its own field, so a recorded argument tells both the light
    // and the field it came from.
    l.m.w32(x + 0x48, x + 0x48);
    l.m.w32(x + 0x18, x + 0x18);
    l.m.w32(x + 0x1C, x + 0x1C);
  }
  l.m.w32(L + 0x0C, L2);
  e.mark();
  // L2 is already linked behind L, yet this call must leave it alone; TUL_LObjAnimAll is the one
  // that follows the links.
  l.m.call(TUL_LObjAnim, {L});
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjInterpretAnim, 3), (Calls{{L + 0x48, L, LObjUpdateFunc}}));
  EXPECT_EQ(l.m.calls_to(eng::TUL_WObjInterpretAnim, 1), (Calls{{L + 0x18}, {L + 0x1C}}));
  l.m.call(TUL_LObjAnim, {0});
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjInterpretAnim, 3).size(), 1u);
  l.m.call(TUL_LObjAnimAll, {L});
  // The first entry is left from the single call above; the two after it are the walk over L and
  // L2.
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjInterpretAnim, 3),
            (Calls{{L + 0x48, L, LObjUpdateFunc}, {L + 0x48, L, LObjUpdateFunc}, {L2 + 0x48, L2, LObjUpdateFunc}}));
  // Three rounds, one for each light handled: the light's own animation comes first, then position
  // and interest. The null light adds nothing.
  EXPECT_EQ(e.order({eng::TUL_AObjInterpretAnim, eng::TUL_WObjInterpretAnim}),
            (std::vector<u32>{eng::TUL_AObjInterpretAnim, eng::TUL_WObjInterpretAnim, eng::TUL_WObjInterpretAnim,
                              eng::TUL_AObjInterpretAnim, eng::TUL_WObjInterpretAnim, eng::TUL_WObjInterpretAnim,
                              eng::TUL_AObjInterpretAnim, eng::TUL_WObjInterpretAnim, eng::TUL_WObjInterpretAnim}));
  // Just above 1 as a double, but exactly 1 once rounded to a single, so the comparison shows that
  // the frame was narrowed.
  l.m.cpu().regs.fpr[1].ps0 = 1.0000000001;
  l.m.call(TUL_LObjReqAnimAll, {L});
  const auto req = l.m.engine().fixture().calls_to(eng::TUL_AObjReqAnim);
  ASSERT_EQ(req.size(), 2u);
  EXPECT_EQ(req[0].farg(1), 1.0) << "the frame as a single";
  EXPECT_EQ(req[1].arg(3), L2 + 0x48);
  EXPECT_EQ(l.m.calls_to(eng::TUL_WObjReqAnim, 1), (Calls{{L + 0x18}, {L + 0x1C}, {L2 + 0x18}, {L2 + 0x1C}}));
  for (const auto& w : l.m.engine().fixture().calls_to(eng::TUL_WObjReqAnim))
    EXPECT_EQ(w.farg(1), 1.0) << "the same frame as the light's own";
}

TEST(TUL_LObjAddAnimAll, OneDescriptionPerLightWhileThereAreAny) {
  LightMachine l;
  constexpr u32 L3 = 0x80660200;
  l.light(L, 4);
  l.light(L2, 4);
  l.light(L3, 4);
  l.m.w32(L + 0x0C, L2);
  l.m.w32(L2 + 0x0C, L3);
  // The light already has an animation, which has to be removed before its field takes the new
  // one.
  l.m.w32(L + 0x48, 0x80667000);
  l.m.w32(L + 0x18, W1);
  l.m.engine().stub(eng::TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80667100; });
  // A description starts with the link to the next one, followed by the animations for the light,
  // its position and its interest. The link is 0, so the walk ends after L although two more
  // lights follow.
  l.m.w32(kDesc, 0);
  l.m.w32(kDesc + 4, 0x80640100);
  l.m.w32(kDesc + 8, 0x80640200);
  l.m.w32(kDesc + 12, 0x80640300);
  l.m.call(TUL_LObjAddAnimAll, {L, kDesc});
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}}));
  EXPECT_EQ(l.m.calls_to(eng::TUL_AObjLoadDesc, 1), (Calls{{0x80640100}}));
  EXPECT_EQ(l.m.r32(L + 0x48), 0x80667100u);
  EXPECT_EQ(l.m.calls_to(eng::TUL_WObjAddAnim, 2), (Calls{{W1, 0x80640200}, {0, 0x80640300}}))
      << "the world positions as they are, 0 for none";
  // TUL_WObjAddAnim is the fourth of five entries in light_call_sites, which agrees with a return
  // at 16; one more round of five calls, 20 bytes, gives 36.
  EXPECT_EQ(testing::return_offsets(l.m.engine().fixture(), TUL_LObjAddAnimAll, eng::TUL_WObjAddAnim),
            (std::vector<u32>{16, 36}))
      << "the position's animation from the first site, the interest's from the second";
  EXPECT_EQ(l.m.r32(L2 + 0x48), 0u) << "the other lights are left";
}

}  // namespace
}  // namespace korv::game::sub10
