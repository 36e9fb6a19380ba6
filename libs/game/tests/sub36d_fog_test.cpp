// The stage fog object and the light scaling on the port fixture: the map
// object that carries the fog, the fog made, scaled and linked with its
// render callback, the black background without fog, the render callback's
// three conditions, and each light's position and interest point scaled in
// the light's own frame.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

// Runs three guest routines on a port fixture and judges each by the calls it makes, the arguments
// it passes and the words it stores. A bench plants the routine's call sites in order, gives each
// callee a stub that answers with a made-up address, and lays out the records the routine reads.
// All of that must be in place before the routine is called. A site's position in the planted list
// is the index the tests later use to check return addresses, so list and expectations have to
// change together.
constexpr u32 Ground_801C1E2C = 0x801C1E2C;
constexpr u32 Ground_801C1E94 = 0x801C1E94;
constexpr u32 Ground_801C2374 = 0x801C2374;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 Camera_80030A78 = 0x80030A78;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;

// The made-up records sit far enough apart that the offsets used below never run into the next
// one; the furthest is the last descriptor's word at kObjDescs + 52 * 3 + 0x1C, which is 0xB8 in.
constexpr u32 kStageData = 0x80880000;
constexpr u32 kCallbacks = 0x80881000;
constexpr u32 kParams = 0x80882000;
constexpr u32 kObjRecord = 0x80883000;  // the record of the fog's map object
constexpr u32 kObjHeader = 0x80883100;
constexpr u32 kObjDescs = 0x80884000;
constexpr u32 kFogDesc = 0x80885000;
constexpr u32 kGObj = 0x80886000;
constexpr u32 kFog = 0x80887000;
// Seeds StageInfo +0x12C so that a word left alone can be told from one cleared to 0.
constexpr u32 kUntouched = 0xDEADBEEF;

// Store texts hold raw bytes, so an expected float has to be compared as its exact bit pattern.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(PortFixture& f, u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }

// Stores outside the stack (and the caller's link area), as "ADDR: BYTES".
std::vector<std::string> data_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // Drops an entry by its start address, from kStackTop - 0x10000 up to but not including
  // kStackTop + 0x100. The rest keep the log's order, so a test that compares the whole list also
  // pins the sequence of stores.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop + 0x100)
      out.push_back(testing::store_texts({e})[0]);
  return out;
}

// Build it, override single words through f where a case needs it, then call run() once. The stubs
// capture this, so the bench must stay where it was built.
struct FogBench {
  PortFixture f;
  // Counts archive lookups to tell the second from the others. It is not reset, so a second run on
  // the same bench would never be given kRecord.
  u32 archives = 0;
  std::vector<u32> fog_word_at_colour;  // StageInfo +0x12C as each background call finds it
  // descriptors is the count the routine reads, flagged the index of the one map object with the
  // fog bit (4 or more flags none), and fog_desc that object's fog descriptor, 0 for none.
  FogBench(u32 descriptors, u32 flagged, u32 fog_desc) {
    f.register_unit("vantor/gr/ground");
    // Sites are numbered from 0 in this order. The background setter stands twice because the
    // routine has two separate calls to it: site 8 after making fog, site 9 when there is none.
    plant_sites(f, Ground_801C1E94,
                {grDatFiles_GetArchive, grDatFiles_GetArchive, grDatFiles_GetArchive, grDatFiles_801C6330, GObj_Create,
                 TUL_FogLoadDesc, TUL_GObjObject_80390A70, GObj_SetupGXLink, Camera_SetBackgroundColor,
                 Camera_SetBackgroundColor});
    // Only the second archive is the stage file's record; the other two are not read.
    f.stub(grDatFiles_GetArchive, [this](rt::Cpu& c) { c.regs.gpr[3] = ++archives == 2 ? kRecord : 0x00000010; });
    f.stub(grDatFiles_801C6330, [](rt::Cpu& c) { c.regs.gpr[3] = kObjRecord; });
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(TUL_FogLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = kFog; });
    f.stub(TUL_GObjObject_80390A70);
    f.stub(GObj_SetupGXLink);
    f.stub(Camera_SetBackgroundColor,
           [this](rt::Cpu& c) { fog_word_at_colour.push_back(rt::read32(c, kStageInfo + 0x12C)); });
    f.set_u32(kRecord + 4, kHeader);
    // The count is read as signed: the 0xFFFFFFFF case below must act as -1, not as a huge number
    // of objects.
    f.set_u32(kHeader + 0x0C, descriptors);
    // Stage number 5 picks the table word at kStageDatas + 20, which leads to kStageData and from
    // its second word to the callback entries.
    f.set_u32(kStageInfo + 0x88, 5);
    f.set_u32(kStageDatas + 4 * 5, kStageData);
    f.set_u32(kStageData + 4, kCallbacks);
    // Entries are 20 bytes with the flag byte at +0x10, so object 2's is at +0x38. The flagged one
    // has only bit 0x40 and the others have every bit but that one, so testing a wrong bit picks a
    // wrong object.
    for (u32 i = 0; i < 4; ++i) f.set_u8(kCallbacks + 20 * i + 0x10, i == flagged ? 0x40 : 0xBF);
    f.set_u32(kObjRecord + 4, kObjHeader);
    f.set_u32(kObjHeader + 8, kObjDescs);
    // Descriptors are 52 bytes with the fog pointer at +0x1C, at +0x84 for object 2. The others
    // point to a different address, so a wrong index shows up in the argument of TUL_FogLoadDesc.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kObjDescs + 52 * i + 0x1C, i == flagged ? fog_desc : kFogDesc + 0x100);
    f.set_u32(kStageInfo + 0x12C, kUntouched);
    f.set_u8(TUL_GObj_FogKind, 0x37);
    f.set_u32(kStageInfo + 0x6B0, 0);
    f.set_f32(kFog + 0x10, 0.1f);
    f.set_f32(kFog + 0x14, 333.3f);
    // Only the first three bytes are expected as arguments of the background call; the fourth
    // differs from them so that a shifted read would show.
    f.set_bytes(kFog + 0x18, {0xC1, 0x82, 0x43, 0x04});
  }
  mem::WriteLog run() { return f.call(Ground_801C1E94); }
};

TEST(StageFogCreation, TheFlaggedMapObjectsFogIsMadeScaledAndLinked) {
  struct Case {
    const char* name;
    u32 params;  // StageInfo +0x6B0
    f32 scale;
  };
  // Both cases plant 2.7 at kParams. With a null block pointer the factor must be 1 all the same,
  // so the second case fails if the value is read without looking at the pointer.
  for (const Case& c : {Case{"scaled", kParams, 2.7f}, Case{"no parameter block", 0, 1.0f}}) {
    SCOPED_TRACE(c.name);
    FogBench b(4, 2, kFogDesc);
    b.f.set_u8(kCallbacks + 20 * 3 + 0x10, 0xFF);  // a later flagged object is not looked at
    b.f.set_u32(kStageInfo + 0x6B0, c.params);
    b.f.set_f32(kParams, 2.7f);
    const mem::WriteLog log = b.run();
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls),
              (std::vector<u32>{grDatFiles_GetArchive, grDatFiles_GetArchive, grDatFiles_GetArchive,
                                grDatFiles_801C6330, GObj_Create, TUL_FogLoadDesc, TUL_GObjObject_80390A70,
                                GObj_SetupGXLink, Camera_SetBackgroundColor}));
    // Ties each call to its own site, which the list of targets alone cannot do for a callee that
    // has several.
    for (u32 k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k].lr, site(Ground_801C1E94, k)) << k;
    EXPECT_EQ(calls[3].arg(3), 2u);
    EXPECT_EQ((std::vector<u32>{calls[4].arg(3), calls[4].arg(4), calls[4].arg(5)}), (std::vector<u32>{10, 11, 0}));
    EXPECT_EQ(calls[5].arg(3), kFogDesc);
    EXPECT_EQ((std::vector<u32>{calls[6].arg(3), calls[6].arg(4), calls[6].arg(5)}),
              (std::vector<u32>{kGObj, 0x37, kFog}));
    // The callback handed over here is the routine that the StageFogRender test calls directly.
    EXPECT_EQ((std::vector<u32>{calls[7].arg(3), calls[7].arg(4), calls[7].arg(5), calls[7].arg(6)}),
              (std::vector<u32>{kGObj, Ground_801C1E2C, 0, 0}));
    EXPECT_EQ((std::vector<u32>{calls[8].arg(3), calls[8].arg(4), calls[8].arg(5)}),
              (std::vector<u32>{0xC1, 0x82, 0x43}));
    // Worked out in single precision because the stores are compared bit for bit: 0.1 * 2.7 is
    // about 0.27 and 333.3 * 2.7 about 899.91.
    const f32 start = 0.1f * c.scale, end = 333.3f * c.scale;
    // These are all the stores allowed outside the stack, in this order. What StageInfo keeps is
    // the object kGObj, not the fog attached to it.
    EXPECT_EQ(data_stores(log), (std::vector<std::string>{hex(kFog + 0x10) + ": " + hex(bits(start)),
                                                          hex(kFog + 0x14) + ": " + hex(bits(end)),
                                                          hex(kStageInfo + 0x12C) + ": " + hex(kGObj)}));
    EXPECT_EQ(single_at(b.f, kFog + 0x10), start);
    EXPECT_EQ(b.fog_word_at_colour, std::vector<u32>{kUntouched});  // the fog is recorded after the colour
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C1E94u, 0x80030740u), (std::vector<u32>{36}));
    // Planted calls are four bytes apart and each returns just past itself: sites 0 to 2 give 4, 8
    // and 12, and site 8 gives 36.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C1E94u, 0x801C6324u), (std::vector<u32>{4, 8, 12}));
  }
}

TEST(StageFogCreation, WithoutFogTheBackgroundGoesBlackAndNoFogIsMade) {
  struct Case {
    const char* name;
    u32 descriptors, flagged, fog_desc;
    bool looks_up;  // the flagged object's record is asked for
  };
  // In the first two cases object 0 does carry the flag, so only the count keeps the search from
  // finding it. The third flags object 2 with a count of 2, one past the end, and the fourth uses
  // index 9, which flags none of the four entries.
  for (const Case& c :
       {Case{"no descriptors", 0, 0, kFogDesc, false}, Case{"negative count", 0xFFFFFFFF, 0, kFogDesc, false},
        Case{"flag beyond the count", 2, 2, kFogDesc, false}, Case{"no map object flagged", 4, 9, kFogDesc, false},
        Case{"flagged without a fog descriptor", 4, 1, 0, true}}) {
    SCOPED_TRACE(c.name);
    FogBench b(c.descriptors, c.flagged, c.fog_desc);
    const mem::WriteLog log = b.run();
    std::vector<u32> want = {grDatFiles_GetArchive, grDatFiles_GetArchive, grDatFiles_GetArchive};
    // The record has to be fetched before its descriptor can turn out to be null, so this case has
    // one more call than the rest.
    if (c.looks_up) want.push_back(grDatFiles_801C6330);
    want.push_back(Camera_SetBackgroundColor);
    EXPECT_EQ(targets_of(b.f.calls()), want);
    const testing::StubCall& black = b.f.calls().back();
    EXPECT_EQ((std::vector<u32>{black.arg(3), black.arg(4), black.arg(5)}), (std::vector<u32>{0, 0, 0}));
    // Site 9 is the call on the path without fog; returning to site 8 would mean that the fog path
    // was taken with black.
    EXPECT_EQ(black.lr, site(Ground_801C1E94, 9));
    if (c.looks_up) {
      EXPECT_EQ(b.f.calls()[3].arg(3), c.flagged);
    }
    EXPECT_TRUE(data_stores(log).empty());
    EXPECT_EQ(rt::read32(b.f.cpu(), kStageInfo + 0x12C), kUntouched);
  }
}

TEST(StageFogRender, AppliesTheFogOnlyWhenAllowedSwitchedOnAndAttached) {
  struct Case {
    const char* name;
    u32 camera;  // Camera_80030A78's answer
    u8 flags;    // StageInfo +0x8C
    u32 fog;     // the attached object
    bool applied;
  };
  // Each refusing case leaves the other two conditions true, so one check alone decides it. 0xFF
  // includes the switch bit 0x20 and 0xDF is every bit but that one. The answer 0x100 has a zero
  // low byte, so the camera's answer must be tested as a whole word.
  for (const Case& c : {Case{"applied", 0, 0x20, kFog, true}, Case{"camera says no", 1, 0xFF, kFog, false},
                        Case{"camera says other", 0x100, 0x20, kFog, false}, Case{"switched off", 0, 0xDF, kFog, false},
                        Case{"nothing attached", 0, 0x20, 0, false}}) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/gr/ground");
    plant_sites(f, Ground_801C1E2C, {Camera_80030A78, TUL_FogSet});
    f.stub(Camera_80030A78, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.camera; });
    f.stub(TUL_FogSet);
    f.set_u8(kStageInfo + 0x8C, c.flags);
    // The callback finds the fog through this word of the object it is given in r3.
    f.set_u32(kGObj + 0x28, c.fog);
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(Ground_801C1E2C);
    // The camera is asked exactly once in every case, even when the switch is off or no fog is
    // attached, so its check comes first.
    ASSERT_EQ(f.calls_to(Camera_80030A78).size(), 1u);
    EXPECT_EQ(f.calls()[0].lr, site(Ground_801C1E2C, 0));
    const auto sets = f.calls_to(TUL_FogSet);
    ASSERT_EQ(sets.size(), c.applied ? 1u : 0u);
    if (c.applied) {
      EXPECT_EQ(sets[0].arg(3), kFog);
      EXPECT_EQ(sets[0].lr, site(Ground_801C1E2C, 1));
    }
    EXPECT_TRUE(data_stores(log).empty());
  }
}

// The 0x100 spacing lets the getter stubs turn an address back into an index: 0x80888100 is light
// 1.
constexpr u32 light(u32 i) { return 0x80888000 + 0x100 * i; }

struct LightBench {
  PortFixture f;
  // What each getter answers, per light: position, interest.
  std::vector<std::pair<u32, u32>> answers;
  // Copied at the moment of each setter call, because the routine uses the same stack vector again
  // for the next point.
  std::vector<std::vector<f32>> set_vectors;
  LightBench() {
    f.register_unit("vantor/gr/ground");
    // Site numbers here are 0 and 1 for reading and setting the position, 2 and 3 for the interest
    // point.
    plant_sites(f, Ground_801C2374,
                {TUL_LObjGetPosition, TUL_LObjSetPosition, TUL_LObjGetInterest, TUL_LObjSetInterest});
    auto getter = [this](bool interest) {
      // interest is captured by value, since the stub runs long after getter has returned.
      return [this, interest](rt::Cpu& c) {
        // Has to be worked out before r3 is overwritten with the answer. answers needs an entry
        // for each light in the chain.
        const u32 i = (c.regs.gpr[3] - light(0)) / 0x100;
        const f32 base = interest ? 100.0f : 0.0f;
        // Only x depends on the light: light 1's interest is 102.1, 97.7, 100.7. The vector is
        // filled even when the answer is 0, so the routine has to go by the answer.
        f.set_f32(c.regs.gpr[4], base + 1.1f + f32(i));
        f.set_f32(c.regs.gpr[4] + 4, base - 2.3f);
        f.set_f32(c.regs.gpr[4] + 8, base + 0.7f);
        c.regs.gpr[3] = interest ? answers[i].second : answers[i].first;
      };
    };
    auto setter = [this](rt::Cpu& c) {
      set_vectors.push_back(
          {single_at(f, c.regs.gpr[4]), single_at(f, c.regs.gpr[4] + 4), single_at(f, c.regs.gpr[4] + 8)});
    };
    f.stub(TUL_LObjGetPosition, getter(false));
    f.stub(TUL_LObjGetInterest, getter(true));
    f.stub(TUL_LObjSetPosition, setter);
    f.stub(TUL_LObjSetInterest, setter);
    f.set_f32(kParams, 1.9f);
    f.set_u32(kStageInfo + 0x6B0, kParams);
  }
  void chain(u32 n) {
    // The next light's address is at +0x0C and 0 ends the list; chain(2) links light 0 to light 1
    // and ends there.
    for (u32 i = 0; i < n; ++i) f.set_u32(light(i) + 0x0C, i + 1 < n ? light(i + 1) : 0);
  }
};

TEST(StageLightScaling, EachLightsPointsAreScaledInTheFrameVector) {
  LightBench b;
  b.chain(2);
  // The answer 0x80 shows that a nonzero value other than 1 also counts as having a point.
  b.answers = {{1, 0x80}, {0, 1}};  // the second light has no position to scale
  b.f.cpu().regs.gpr[3] = light(0);
  const mem::WriteLog log = b.f.call(Ground_801C2374);
  // The routine's frame is 48 bytes below the stack top and its vector starts 0x10 into it.
  // Getters and setters all get this one address.
  const u32 v = testing::kStackTop - 48 + 0x10;
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls),
            (std::vector<u32>{TUL_LObjGetPosition, TUL_LObjSetPosition, TUL_LObjGetInterest, TUL_LObjSetInterest,
                              TUL_LObjGetPosition, TUL_LObjGetInterest, TUL_LObjSetInterest}));
  // The second light goes 0, 2, 3: its position was refused, so site 1 is skipped.
  const std::vector<u32> sites = {0, 1, 2, 3, 0, 2, 3};
  const std::vector<u32> lights = {light(0), light(0), light(0), light(0), light(1), light(1), light(1)};
  for (u32 k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[k].arg(3), lights[k]);
    EXPECT_EQ(calls[k].arg(4), v);
    EXPECT_EQ(calls[k].lr, site(Ground_801C2374, sites[k]));
  }
  const f32 s = 1.9f;
  using V = std::vector<f32>;
  // The sums are added in the getter's own order, because float addition rounds at each step and
  // the comparison is exact.
  EXPECT_EQ(b.set_vectors, (std::vector<V>{V{1.1f * s, -2.3f * s, 0.7f * s},
                                           V{(100.0f + 1.1f) * s, (100.0f - 2.3f) * s, (100.0f + 0.7f) * s},
                                           V{(100.0f + 1.1f + 1.0f) * s, (100.0f - 2.3f) * s, (100.0f + 0.7f) * s}}));
  // The scaled components go back x, y, z, each right after its getter's three.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= v && e.addr < v + 12) order.push_back(e.addr - v);
  // Seven triples: two for each of the three points that are scaled, one from the getter and one
  // from the scaling, and a single one for light 1's refused position.
  EXPECT_EQ(order, (std::vector<u32>{0, 4, 8, 0, 4, 8, 0, 4, 8, 0, 4, 8, 0, 4, 8, 0, 4, 8, 0, 4, 8}));
  EXPECT_TRUE(data_stores(log).empty());
}

TEST(StageLightScaling, UnitScaleWithoutParametersAndNoPointsToScale) {
  struct Case {
    const char* name;
    u32 position, interest;  // the getters' answers
    std::vector<u32> calls;
    std::vector<std::vector<f32>> set;
  };
  for (const Case& c : {Case{"nothing to scale", 0, 0, {TUL_LObjGetPosition, TUL_LObjGetInterest}, {}},
                        Case{"unit scale",
                             1,
                             0,
                             {TUL_LObjGetPosition, TUL_LObjSetPosition, TUL_LObjGetInterest},
                             {{1.1f, -2.3f, 0.7f}}}}) {
    SCOPED_TRACE(c.name);
    LightBench b;
    b.chain(1);
    b.answers = {{c.position, c.interest}};
    // Takes away the block the bench set up. Its 1.9 stays in memory, so using it by mistake would
    // change the vector. A factor of 1 still goes through the setter.
    b.f.set_u32(kStageInfo + 0x6B0, 0);
    b.f.cpu().regs.gpr[3] = light(0);
    b.f.call(Ground_801C2374);
    EXPECT_EQ(targets_of(b.f.calls()), c.calls);
    EXPECT_EQ(b.set_vectors, c.set);
  }
  LightBench none;
  // A null first light is an empty list: no getter runs, which is why this bench can leave answers
  // empty.
  none.f.cpu().regs.gpr[3] = 0;
  none.f.call(Ground_801C2374);
  EXPECT_TRUE(none.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub36b
