// The trophy scene's models, lights, camera and trophy data on the port
// fixture: the arguments each port hands its callees, its stores and their
// order, its not-found and refusal paths, and its failure reports.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_scene_models_test {
namespace ty_toy_scene_models {
namespace {

using testing::PortFixture;
using testing::StubCall;

// The unit's ports.
constexpr u32 kAddAnims = 0x80306A48, kTimedPlay = 0x80306B18, kModelProc = 0x80306BB8, kLightProc = 0x80306C5C,
              kLights = 0x80306D70, kLightChain = 0x80306EEC, kOrbit = 0x8030715C, kBackground = 0x803075E8,
              kBaseAdd = 0x80307BA0, kFadeProc = 0x80307E84, kBaseLook = 0x80307F64, kFileInfo = 0x8030813C,
              kModelSlot = 0x80308250, kNameText = 0x803082F8, kOrderId = 0x80308354, kPose = 0x803083D8,
              kInfoTexts = 0x803084A0, kTrophyModel = 0x803087F4, kBaseChoice = 0x80308DC8;
// Their callees.
constexpr u32 kIsSettingUS = 0x8000ADD4, kIsSavedJP = 0x8000AE58, kIsAnimating = 0x8000B09C, kEuler = 0x8000E138,
              kLoadSymbols = 0x80016C64, kLoadArchive = 0x80016DBC, kRelease = 0x80016EFC, kTrophyField = 0x803060BC,
              kTextIndex = 0x803063D4, kDistance = 0x80309338, kDevErase = 0x80302BB0, kDevCursor = 0x80302A3C,
              kDevPrint = 0x80302BE4, kSprintf = 0x80323CF4, kOSReport = 0x803456A8, kRotRad = 0x80342418,
              kMultVec = 0x80342AFC, kVecAdd = 0x80342D54, kVecScale = 0x80342D9C, kLAnimAll = 0x80365678,
              kLReqAnimAll = 0x803656F8, kLSetPos = 0x80366CE8, kLGetPos = 0x80366D70, kLSetInt = 0x80366DB0,
              kLGetInt = 0x80366E38, kLLoadDesc = 0x803672DC, kLAddAnim = 0x803673D8, kCGetInt = 0x803686AC,
              kCSetInt = 0x80368718, kCGetEye = 0x80368784, kCSetEye = 0x803687F0, kCGetUp = 0x80368E70,
              kCGetLeft = 0x803692E8, kRemoveAnimAll = 0x8036F6B4, kReqAnimAll = 0x8036F8BC, kReqAnim = 0x8036F934,
              kAddAnimAll = 0x8036FB5C, kAnim = 0x80370780, kAnimAll = 0x80370928, kLoadJoint = 0x80370E44,
              kAddChild = 0x803717A8, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kJointAlloc = 0x8037210C,
              kDirtySub = 0x803732E8, kPublic = 0x80380358, kAssert = 0x80388220, kSetupProc = 0x8038FD54,
              kRemoveProc = 0x8038FE24, kRemoveAllProcs = 0x8038FED4, kGObjCreate = 0x803901F0, kGObjFree = 0x80390228,
              kGxLink = 0x8039069C, kAttach = 0x80390A70, kProcBits = 0x80390CD4, kMakeText = 0x803A5ACC,
              kSetText = 0x803A6368;
// Records.
constexpr u32 kDisplay = 0x804A2AA8;
// These are addresses of pointer words, not of records: a test stores the record's own address
// there first. kDisplay above is the exception, since its fields are read straight at the address
// plus an offset.
constexpr u32 kLightRecordWord = 0x804D6ED4, kSceneWord = 0x804D6ED8, kViewerWord = 0x804D6E68, kRingWord = 0x804D6EE0,
              kOrderWord = 0x804D6EDC;
constexpr u32 kFileName = 0x804D5A48, kAssertText = 0x804D5A50;

// Reinterprets the guest word's bits as a single, with no numeric conversion, so an exact
// comparison with an f32 literal is meaningful.
f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Flattens the call log to its targets in call order. Comparing the whole vector pins down the
// order and also fails on a call that should not have happened, which a count per callee would
// miss.
std::vector<u32> targets(const PortFixture& f) {
  std::vector<u32> t;
  for (const StubCall& c : f.calls()) t.push_back(c.target);
  return t;
}

// The file record of an id: the US table first under the US setting, then
// the main table; not found reports the id, asserts at 2979 and gives the
// end of the main table.
TEST(TyToySceneModels, TrophyFileLookup) {
  // Both tables have rows of 84 bytes with the id in the first word, so an expected result is
  // table + 84 * row.
  constexpr u32 kUs = 0x80700000, kMain = 0x80701000;
  struct Case {
    u32 us_setting;
    u32 id;
    u32 expected;
  };
  // Id 0x1A is in both tables and shows which one wins: row 2 of the US table with the setting on,
  // row 40 of the main table with it off. 0x8000 is only in the last main row, so with the setting
  // on the search has to fall through. 999 is in neither, and the result is row 293, one past the
  // last.
  for (const Case& k : {Case{1, 0x1A, kUs + 2 * 84}, Case{0, 0x1A, kMain + 40 * 84}, Case{1, 0x8000, kMain + 292 * 84},
                        Case{0, 0x8000, kMain + 292 * 84}, Case{1, 999, kMain + 293 * 84}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(0x804D6EA4, kUs);
    f.set_u32(0x804D6EA8, kMain);
    // The filler ids run from 0x100 to 0x104 here and from 0x200 to 0x324 in the main table. None
    // of them equals 0x1A, 0x8000 or 999 (0x3E7), so no row can match by accident.
    for (u32 i = 0; i < 5; ++i) f.set_u32(kUs + 84 * i, 0x100 + i);
    f.set_u32(kUs + 2 * 84, 0x1A);
    for (u32 i = 0; i < 293; ++i) f.set_u32(kMain + 84 * i, 0x200 + i);
    f.set_u32(kMain + 40 * 84, 0x1A);
    f.set_u32(kMain + 292 * 84, 0x8000);
    stub_and_plant(f, kFileInfo, {kIsSettingUS, kOSReport, kAssert});
    f.stub(kIsSettingUS, [&](rt::Cpu& c) { c.regs.gpr[3] = k.us_setting; });
    f.cpu().regs.gpr[3] = k.id;
    // Every condition bit starts set because PowerPC variadic calls announce float arguments in a
    // condition register bit. The float_args() check below can then be false only if the port
    // clears that bit itself before reporting.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.call(kFileInfo);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.expected) << k.id;
    const auto reports = f.calls_to(kOSReport);
    if (k.id == 999) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x803FE454u);
      EXPECT_EQ(reports[0].arg(4), 999u);
      EXPECT_FALSE(reports[0].float_args());
      const auto asserts = f.calls_to(kAssert);
      // The stubbed assert returns instead of halting, which is why the port runs on and its
      // end-of-table result can be checked for this id as well.
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), kFileName);
      EXPECT_EQ(asserts[0].arg(4), 2979u);
      EXPECT_EQ(asserts[0].arg(5), kAssertText);
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

// A model slot takes the trophy's low halfword, loses the archive it held
// and loads the file only when asked.
TEST(TyToySceneModels, ModelSlotPointsAtTheTrophy) {
  constexpr u32 kSlot = 0x80702000, kRecord = 0x80703000;
  // The flag doubles as the expected number of loads further down, so it has to stay 0 or 1.
  for (const u32 load : {0u, 1u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    stub_and_plant(f, kModelSlot, {kFileInfo, kRelease, kLoadSymbols});
    f.stub(kFileInfo, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81220000; });
    // A nonzero archive is planted so that the release has something to receive. It is expected in
    // both runs, whether or not a new file follows.
    f.set_u32(kSlot + 0x14, 0x81110000);
    f.cpu().regs.gpr[3] = kSlot;
    // The id is wider than a halfword on purpose: 0x12345 must be cut to 0x2345 both in the lookup
    // argument and in the stored id.
    f.cpu().regs.gpr[4] = 0x12345;
    f.cpu().regs.gpr[5] = load;
    f.cpu().regs.cr = 0xFFFFFFFF;
    // Taken before the call, this serves two checks: it locates the port's locals inside its
    // 40-byte frame, and it shows at the end that the stack pointer was put back.
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kModelSlot);
    ASSERT_EQ(f.calls_to(kFileInfo).size(), 1u);
    EXPECT_EQ(f.calls_to(kFileInfo)[0].arg(3), 0x2345u);
    ASSERT_EQ(f.calls_to(kRelease).size(), 1u);
    EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), 0x81110000u);
    // The slot keeps addresses inside the file record (+4 and +36), not copies, so it depends on
    // the record staying where it is.
    EXPECT_EQ(rt::read32(f.cpu(), kSlot + 8), kRecord + 4);
    EXPECT_EQ(rt::read32(f.cpu(), kSlot + 12), kRecord + 36);
    EXPECT_EQ(rt::read16(f.cpu(), kSlot + 16), 0x2345u);
    // Without a load the word must become 0. Leaving 0x81110000 there would keep a pointer to an
    // archive that has just been released.
    EXPECT_EQ(rt::read32(f.cpu(), kSlot + 0x14), load ? 0x81220000u : 0u);
    const auto loads = f.calls_to(kLoadSymbols);
    ASSERT_EQ(loads.size(), load);
    if (load) {
      EXPECT_EQ(loads[0].arg(3), kRecord + 4);
      // The second argument is the address of a local at +0x14 of the 40-byte frame. A port that
      // lays out its frame differently fails here even if it loads the right file.
      EXPECT_EQ(loads[0].arg(4), sp - 40 + 0x14);
      EXPECT_EQ(loads[0].arg(5), kRecord + 36);
      EXPECT_EQ(loads[0].arg(6), 0u);
      EXPECT_FALSE(loads[0].float_args());
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// The id at an order position is checked against parameter table B: found,
// it is the result (never the entry's index); missing, it is reported with
// the table's end, asserted at 3114, and 0 results. The name text of a
// position asks the text index with the id sign-extended.
TEST(TyToySceneModels, OrderPositionAndNameText) {
  constexpr u32 kOrder = 0x80704000, kTable = 0x80705000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(kOrderWord, kOrder);
  f.set_u32(0x804D6EC4, kTable);
  // Order entries are halfwords, so position 3 lies at +6. Its 0x8005 has the sign bit set and
  // matches the table's 32-bit id only after sign extension to 0xFFFF8005.
  f.set_u16(kOrder + 2 * 3, 0x8005);
  f.set_u16(kOrder + 2 * 4, 77);
  // Fillers 1000 to 1292 leave 77 unmatched. The last of the 293 rows is then overwritten with the
  // sign-extended id, so the successful search has to walk the whole table.
  for (u32 i = 0; i < 293; ++i) f.set_u32(kTable + 36 * i, 1000 + i);
  f.set_u32(kTable + 36 * 292, 0xFFFF8005);
  stub_and_plant(f, kOrderId, {kOSReport, kAssert});
  // Only the low halfword is the position: 0xFFFF0003 must act as 3. Using the full register would
  // read far outside the order table.
  f.cpu().regs.gpr[3] = 0xFFFF0003;
  f.call(kOrderId);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFF8005u);
  EXPECT_TRUE(f.calls().empty());
  f.cpu().regs.gpr[3] = 4;
  f.call(kOrderId);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The successful lookup left the log empty, so these two entries belong to the failed one alone
  // and can be indexed from 0.
  EXPECT_EQ(targets(f), (std::vector<u32>{kOSReport, kAssert}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x803FE474u);
  EXPECT_EQ(f.calls()[0].arg(4), 77u);
  EXPECT_EQ(f.calls()[0].arg(5), kTable + 293 * 36);
  EXPECT_EQ(f.calls()[1].arg(4), 3114u);

  f.clear_calls();
  // The lookup tested above is now replaced by a stub, so the name text port is tested alone. The
  // answer has a stray bit above the halfword: 0x00018005 must reach the text index as 0xFFFF8005,
  // which needs the cut to 16 bits before the sign extension.
  f.stub(kOrderId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00018005; });
  f.stub(kTextIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4D2; });
  plant_calls(f, kNameText, {kOrderId, kTextIndex});
  f.cpu().regs.gpr[3] = 0x7;
  f.call(kNameText);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x4D2u);
  ASSERT_EQ(f.calls_to(kTextIndex).size(), 1u);
  EXPECT_EQ(f.calls_to(kOrderId)[0].arg(3), 7u);
  EXPECT_EQ(f.calls_to(kTextIndex)[0].arg(3), 0xFFFF8005u);
  // The pair 2 and 296 is the same one the info texts use for their first entry, so both ports ask
  // for the same name.
  EXPECT_EQ(f.calls_to(kTextIndex)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kTextIndex)[0].arg(5), 296u);
}

// The info texts: each made on its canvas with its layout the first time,
// laid out by the saved language; every call sets the four entries.
TEST(TyToySceneModels, InfoTextsMadeOnceThenRefilled) {
  for (const u32 jp : {0u, 1u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kRing = 0x80706000;
    f.set_u32(kRingWord, kRing);
    // One canvas per text, 0x100 apart, so that a text made on the wrong canvas shows up in the
    // layout check.
    for (u32 k = 0; k < 4; ++k) f.set_u32(0x804D6E70 + 4 * k, 0x81300000 + 0x100 * k);
    f.set_u32(0x804DDCFC, 0xFFBA00FF);
    // The counter lives outside the lambda and is captured by reference, so text i is at
    // 0x81400000 + 0x100 * i and every later check can derive its address.
    u32 next_text = 0x81400000;
    f.stub(kMakeText, [&](rt::Cpu& c) {
      c.regs.gpr[3] = next_text;
      next_text += 0x100;
    });
    f.stub(kIsSavedJP, [jp](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    // Packs both arguments into the answer: 296 and 890 give 296890. Checking the entry handed to
    // kSetText therefore checks the two arguments of the index call behind it as well.
    f.stub(kTextIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] * 1000 + c.regs.gpr[5]; });
    // The counts are not the calls made in one run: kMakeText is listed with 5, yet four texts are
    // made in either language.
    plant_call_counts(f, kInfoTexts, {{kIsSavedJP, 3}, {kMakeText, 5}, {kTextIndex, 4}, {kSetText, 4}});
    f.stub(kSetText);
    f.cpu().regs.gpr[3] = 0x55;
    f.call(kInfoTexts);
    const auto made = f.calls_to(kMakeText);
    ASSERT_EQ(made.size(), 4u);
    struct Layout {
      u32 bank, canvas;
      f32 v[5];
    };
    // Only the second text's layout depends on the language, in its second value (-5.1 or -5.0).
    // The other language differences are fields written into the text after it is made.
    const Layout want[] = {{0, 0x81300000, {0.9f, -10.9f, 0.0f, 384.0f, 64.0f}},
                           {3, 0x81300100, {0.2f, jp ? -5.1f : -5.0f, 17.2f, 384.0f, 384.0f}},
                           {3, 0x81300200, {0.7f, 7.9f, 17.2f, 384.0f, 64.0f}},
                           {3, 0x81300300, {0.7f, 9.0f, 17.2f, 384.0f, 64.0f}}};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(made[i].arg(3), want[i].bank);
      EXPECT_EQ(made[i].arg(4), want[i].canvas);
      // Float registers hold doubles, so the expected single is widened before comparing. The
      // double 0.9 would not equal the widened 0.9f.
      for (u32 n = 0; n < 5; ++n) EXPECT_EQ(made[i].farg(n + 1), f64(want[i].v[n])) << i << " " << n;
      // The made texts are kept as four consecutive words from +0x144 of the record, in the order
      // they were made.
      EXPECT_EQ(rt::read32(f.cpu(), kRing + 0x144 + 4 * i), 0x81400000u + 0x100 * i);
    }
    const u32 name = 0x81400000, description = 0x81400100, line2 = 0x81400200;
    EXPECT_EQ(rt::read32(f.cpu(), name + 0x30), 0xFFBA00FFu);
    EXPECT_EQ(f32_of(f.cpu(), name + 0x24), 0.044f);
    EXPECT_EQ(f32_of(f.cpu(), name + 0x34), jp ? 2.0f : 1.75f);
    EXPECT_EQ(rt::read8(f.cpu(), name + 0x49), jp ? 0u : 1u);
    EXPECT_EQ(f32_of(f.cpu(), description + 0x24), jp ? 0.035f : 0.034f);
    EXPECT_EQ(f32_of(f.cpu(), line2 + 0x28), 0.03f);
    EXPECT_EQ(rt::read8(f.cpu(), line2 + 0x48), 1u);
    const auto texts = f.calls_to(kSetText);
    ASSERT_EQ(texts.size(), 4u);
    const u32 entries[] = {2 * 1000 + 296, 2 * 1000 + 884, 296 * 1000 + 890, 590 * 1000 + 896};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(texts[i].arg(3), 0x81400000u + 0x100 * i);
      EXPECT_EQ(texts[i].arg(4), entries[i]);
      EXPECT_EQ(f.calls_to(kTextIndex)[i].arg(3), 0x55u);
    }
    // The second call uses another id on the same record. The language is no longer asked, so it
    // affects only the making: a text that already exists keeps its layout, and just its entry is
    // set again.
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x66;
    f.call(kInfoTexts);
    EXPECT_TRUE(f.calls_to(kMakeText).empty());
    EXPECT_TRUE(f.calls_to(kIsSavedJP).empty());
    EXPECT_EQ(f.calls_to(kSetText).size(), 4u);
  }
}

// A joint is shown for 998 and hidden for 999 without asking the trophy;
// for a trophy, parameter 0 hides it, 1 poses it at the first frame and any
// other value at the second.
TEST(TyToySceneModels, JointPosedForATrophy) {
  struct Case {
    u32 id;
    f64 parameter;
    u32 flags_call;
    f32 frame;  // 0: no pose
  };
  // The parameter is cut toward zero before it is compared: 0.7 counts as 0 and hides, 1.9 counts
  // as 1 and takes the first frame. 2.0 and -1.0 both fall into the remaining case. The parameter
  // given for 998 and 999 must have no effect, as no field call is expected for them.
  for (const Case& k : {Case{998, 0, kClearFlagsAll, 0}, Case{999, 1, kSetFlagsAll, 0}, Case{12, 0.7, kSetFlagsAll, 0},
                        Case{12, 1.9, kClearFlagsAll, 4.5f}, Case{12, 2.0, kClearFlagsAll, 7.25f},
                        Case{12, -1.0, kClearFlagsAll, 7.25f}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // The two frames are planted with distinct values, so the frame in the request tells which
    // constant the port read.
    f.set_f32(0x804DDCD8, 4.5f);
    f.set_f32(0x804DDCE0, 7.25f);
    stub_and_plant(f, kPose,
                   {kClearFlagsAll, kSetFlagsAll, kTrophyField, kSetFlagsAll, kClearFlagsAll, kReqAnim, kAnim});
    f.stub(kTrophyField, [&](rt::Cpu& c) { set_fpr(c.regs, 1, k.parameter); });
    f.cpu().regs.gpr[3] = 0x81500000;
    f.cpu().regs.gpr[4] = k.id;
    f.call(kPose);
    // Builds the exact sequence: the trophy is asked first, the visibility flag follows, and the
    // frame request comes before the animation call that applies it.
    std::vector<u32> want;
    if (k.id == 12) want.push_back(kTrophyField);
    want.push_back(k.flags_call);
    if (k.frame != 0) {
      want.push_back(kReqAnim);
      want.push_back(kAnim);
    }
    EXPECT_EQ(targets(f), want) << k.id << " " << k.parameter;
    if (k.id == 12) {
      // The field asked for is number 8, passed in r4.
      EXPECT_EQ(f.calls()[0].arg(4), 8u);
    }
    EXPECT_EQ(f.calls_to(k.flags_call)[0].arg(3), 0x81500000u);
    EXPECT_EQ(f.calls_to(k.flags_call)[0].arg(4), 0x10u);
    if (k.frame != 0) {
      EXPECT_EQ(f.calls_to(kReqAnim)[0].farg(1), f64(k.frame));
    }
  }
}

// The base look from the camera: high, or not low and near, takes look 1
// and touches no joint; otherwise look 2 and the joint for above (pitch
// below 10 and the eye not below 0) or below.
TEST(TyToySceneModels, BaseLookFromTheCamera) {
  struct Case {
    f32 pitch;
    f32 distance;
    f32 eye_y;
    bool asks_distance;
    u32 look;
    int selector;  // -1: none written
  };
  const f32 nan = std::nanf("");
  // The cases sit on the edges. Distance 15 still counts as near, while 15.000001f, the next
  // single above it, does not. Pitch -3 asks for the distance and -3.5 does not. Pitch 10 is no
  // longer below 10, and an eye at 0 is not below 0. A NaN pitch fails every comparison and ends
  // at selector 1; a NaN eye is not below 0 and gives selector 0, so inverting either comparison
  // would change the result.
  for (const Case& k :
       {Case{25.0f, 99, 1, false, 1, -1}, Case{-3.0f, 15.0f, 1, true, 1, -1}, Case{-3.0f, 15.000001f, 1, true, 2, 0},
        Case{-3.5f, 0, 1, false, 2, 0}, Case{10.0f, 20, 1, true, 2, 1}, Case{9.9f, 20, 0.0f, true, 2, 0},
        Case{9.9f, 20, -0.1f, true, 2, 1}, Case{nan, 0, 1, false, 2, 1}, Case{5.0f, 20, nan, true, 2, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kViewer = 0x80707000;
    f.set_u32(kViewerWord, kViewer);
    f.set_f32(kViewer + 0x18, k.pitch);
    f.set_u32(kDisplay + 4, 0x81600000);
    f.set_u32(kDisplay + 8, 0x81610000);
    // The marker 0x7F is neither selector, so finding it afterwards proves that look 1 wrote
    // nothing here.
    f.set_u8(kDisplay + 14, 0x7F);
    stub_and_plant(f, kBaseChoice,
                   {kCGetInt, kCGetEye, kDistance, kBaseLook, kBaseLook, kClearFlagsAll, kSetFlagsAll, kClearFlagsAll,
                    kSetFlagsAll});
    // Only the height is written, as the other two coordinates play no part: the distance comes
    // from its own stub.
    f.stub(kCGetEye, [&](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(k.eye_y)); });
    f.stub(kDistance, [&](rt::Cpu& c) { set_fpr(c.regs, 1, k.distance); });
    f.cpu().regs.gpr[3] = 0x81700000 - 0x10000;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kBaseChoice);
    EXPECT_EQ(f.calls_to(kDistance).size(), k.asks_distance ? 1u : 0u) << k.pitch;
    if (k.asks_distance) {
      // Both vectors are locals of the 56-byte frame, 12 bytes each and adjacent: this one at
      // +0x0C, the camera's interest at +0x18.
      EXPECT_EQ(f.calls_to(kDistance)[0].arg(3), sp - 56 + 0x0C);
      EXPECT_EQ(f.calls_to(kDistance)[0].arg(4), 0u);
    }
    EXPECT_EQ(f.calls_to(kCGetInt)[0].arg(4), sp - 56 + 0x18);
    ASSERT_EQ(f.calls_to(kBaseLook).size(), 1u);
    EXPECT_EQ(f.calls_to(kBaseLook)[0].arg(3), k.look);
    // r4 = 1 asks for the animated change, the form that starts a fade in the next test.
    EXPECT_EQ(f.calls_to(kBaseLook)[0].arg(4), 1u);
    if (k.selector < 0) {
      EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 14), 0x7Fu);
      EXPECT_TRUE(f.calls_to(kClearFlagsAll).empty());
    } else {
      EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 14), u32(k.selector)) << k.pitch << " " << k.eye_y;
      // Selector 0 shows the joint at +4 and hides the one at +8; selector 1 swaps them.
      const u32 shown = k.selector == 0 ? 0x81600000 : 0x81610000;
      const u32 hidden = k.selector == 0 ? 0x81610000 : 0x81600000;
      EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(3), shown);
      EXPECT_EQ(f.calls_to(kSetFlagsAll)[0].arg(3), hidden);
    }
  }
}

// A fade starts once: a second request, or one during a running fade, does
// nothing; the fade animates ten frames and ends on the eleventh, look 1
// hiding both joints. Without animation both joints are posed at frame 10
// and the current look stays.
TEST(TyToySceneModels, BaseFadeStartsOnceAndRunsTenFrames) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(kDisplay, 0x81800000);
  f.set_u32(kDisplay + 4, 0x81600000);
  f.set_u32(kDisplay + 8, 0x81610000);
  // Selector 1 makes the joint at +8 the shown one, which is why 0x81610000 is expected before
  // 0x81600000 below.
  f.set_u8(kDisplay + 14, 1);
  // The current look starts at 2, so the request for look 1 is a real change.
  f.set_u8(kDisplay + 17, 2);
  f.set_u32(0x804D6EC8, 0x81900000);
  stub_and_plant(f, kBaseLook, {kRemoveAnimAll, kRemoveAnimAll, kAddAnims, kAddAnims, kSetupProc, kProcBits});
  stub_and_plant(f, kFadeProc,
                 {kAnimAll, kAnimAll, kSetFlagsAll, kSetFlagsAll, kRemoveAnimAll, kRemoveAnimAll, kRemoveAllProcs});
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 1;
  f.call(kBaseLook);
  EXPECT_EQ(targets(f),
            (std::vector<u32>{kRemoveAnimAll, kRemoveAnimAll, kAddAnims, kAddAnims, kSetupProc, kProcBits}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x81610000u);  // the shown joint first
  EXPECT_EQ(f.calls()[1].arg(3), 0x81600000u);
  const StubCall& add = f.calls()[2];
  EXPECT_EQ(std::vector<u32>(add.r.begin(), add.r.begin() + 6),
            (std::vector<u32>{0x81610000, 0, 0x803FE150, 0, 0x81900000, 0}));
  EXPECT_EQ(f.calls()[4].arg(3), 0x81800000u);
  // The fade is handed over as a per-frame process on the display object. Nothing schedules it in
  // the fixture, so the test calls it by hand for each frame.
  EXPECT_EQ(f.calls()[4].arg(4), kFadeProc);
  // This byte counts the frames left, +16 is 1 while a fade runs, and +17 already holds the new
  // look although the fade has only begun.
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 15), 10u);
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 16), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 17), 1u);
  f.clear_calls();
  f.call(kBaseLook);
  // Look 2 differs from the current look 1, so only the running fade can be what refuses this
  // request.
  f.cpu().regs.gpr[3] = 2;
  f.call(kBaseLook);
  EXPECT_TRUE(f.calls().empty());

  // The counter goes from 10 to 9 on the first call and reaches 0 on the tenth, which still
  // animates. The call after that finds 0 and does the ending.
  for (u32 frame = 1; frame <= 10; ++frame) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x81800000;
    f.call(kFadeProc);
    EXPECT_EQ(targets(f), (std::vector<u32>{kAnimAll, kAnimAll})) << frame;
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 15), 10 - frame);
  }
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0x81800000;
  f.call(kFadeProc);
  EXPECT_EQ(targets(f),
            (std::vector<u32>{kSetFlagsAll, kSetFlagsAll, kRemoveAnimAll, kRemoveAnimAll, kRemoveAllProcs}));
  EXPECT_EQ(f.calls()[4].arg(3), 0x81800000u);
  // Clearing the running byte is what lets a later request through; the one below relies on it.
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 16), 0u);

  f.clear_calls();
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 0;
  f.call(kBaseLook);
  // The order is the reverse of the animated path: the animations are added at their frame first
  // and removed afterwards, so the joints keep the pose with no animation left on them.
  EXPECT_EQ(targets(f), (std::vector<u32>{kAddAnims, kAddAnims, kRemoveAnimAll, kRemoveAnimAll}));
  // Look 2 takes its animations from a different table than look 1 (0x803FE150), and the last
  // argument is the frame, 10 here where the fade passed 0.
  EXPECT_EQ(f.calls()[0].arg(5), 0x803FE1E0u);
  EXPECT_EQ(f.calls()[0].arg(8), 10u);
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 17), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 15), 0u);
}

// A list of two lights, the first animated with a nonzero +8: the flag
// word, the per-light bytes and the bases recorded after the animation
// request; the chain linked through +12; r4 = 0 writes no flag.
TEST(TyToySceneModels, LightChainRecordsBases) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kRecord = 0x80708000, kList = 0x80709000, kFlag = 0x8070A000;
  f.set_u32(kLightRecordWord, kRecord);
  // The list is an array of pointers ended by a zero word. Each entry points to a pair: the
  // description, then a list of animations whose first word may be 0.
  f.set_u32(kList, kList + 0x100);
  f.set_u32(kList + 4, kList + 0x200);
  f.set_u32(kList + 8, 0);
  f.set_u32(kList + 0x100, 0x8070B000);     // description
  f.set_u32(kList + 0x104, kList + 0x300);  // animation list
  f.set_u32(kList + 0x300, kList + 0x400);
  f.set_u32(kList + 0x408, 5);
  f.set_u32(kList + 0x200, 0x8070B100);
  f.set_u32(kList + 0x204, kList + 0x500);
  f.set_u32(kList + 0x500, 0);  // no animation
  // Both bytes start at 0xAA, so the 0 for the light without animation must really be written and
  // cannot be a leftover.
  f.set_u8(kRecord + 220, 0xAA);
  f.set_u8(kRecord + 221, 0xAA);
  f.set_f32(0x804DDCD8, 0.5f);
  u32 lights_made = 0;
  f.stub(kLLoadDesc, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x80720000 + 0x100 * lights_made++; });
  // Writing the light's own address as its position makes each recorded base name the light it
  // came from.
  f.stub(kLGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3]); });
  f.stub(kLGetInt, [](rt::Cpu& c) {
    // The address must be used before r3 is replaced by the answer 1. The added 1 tells a recorded
    // interest from a recorded position of the same light.
    rt::write32(c, c.regs.gpr[4] + 8, c.regs.gpr[3] + 1);
    c.regs.gpr[3] = 1;
  });
  f.stub(kLAddAnim);
  f.stub(kLReqAnimAll);
  // The marker tells a flag that was written from one left alone; the last call relies on it too.
  f.set_u32(kFlag, 0xEEEE);
  f.cpu().regs.gpr[3] = kList;
  f.cpu().regs.gpr[4] = kFlag;
  f.call(kLightChain);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80720000u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlag), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 220), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 221), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 28), 0x80720000u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 40), 0x80720100u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 124 + 8), 0x80720001u);
  // Bases are triples of 12 bytes, so light 1 has its position at 28 + 12 = 40 and its interest at
  // 124 + 12 = 136. The stub filled the third word, hence the + 8.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 136 + 8), 0x80720101u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80720000 + 12), 0x80720100u);
  ASSERT_EQ(f.calls_to(kLAddAnim).size(), 1u);
  EXPECT_EQ(f.calls_to(kLAddAnim)[0].arg(4), kList + 0x400);
  EXPECT_EQ(f.calls_to(kLReqAnimAll)[0].farg(1), 0.5);
  // The return addresses are the guest's.
  EXPECT_EQ(f.calls_to(kLLoadDesc)[0].lr, 0x80306F30u);
  EXPECT_EQ(f.calls_to(kLGetInt)[1].lr, 0x80306FBCu);

  // The counter is rewound so that the second run hands out the same two light addresses as the
  // first.
  lights_made = 0;
  f.set_u32(kFlag, 0xEEEE);
  f.cpu().regs.gpr[3] = kList;
  f.cpu().regs.gpr[4] = 0;
  f.call(kLightChain);
  EXPECT_EQ(rt::read32(f.cpu(), kFlag), 0xEEEEu);
}

// The orbit world: the camera's interest and vectors, the viewer record and
// a light chain whose follow bytes are 1, 0, 1.
struct OrbitWorld {
  // The stub for the camera's interest captures this object's address, so an OrbitWorld must be
  // used where it was built: a copy or move would leave the stub reading the old one.
  PortFixture f;
  static constexpr u32 kViewer = 0x8070C000, kRecord = 0x8070D000, kCameraGObj = 0x8070E000, kLightGObj = 0x8070E100,
                       kCamera = 0x8070F000;
  static constexpr u32 kLight[3] = {0x80710000, 0x80710100, 0x80710200};
  // Read when the stub is called, not when it is set, so a test may change a coordinate after
  // construction. These defaults lie inside the bounds.
  f32 interest[3] = {1.0f, 2.0f, 3.0f};
  OrbitWorld() {
    f.register_unit("vantor/ty/toy");
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kLightRecordWord, kRecord);
    // The port reaches the camera through two steps, the viewer's +8 and then the object's +40,
    // and the first light likewise through the light record's +4. The lights are linked through
    // +12, with 0 ending the chain.
    f.set_u32(kViewer + 8, kCameraGObj);
    f.set_u32(kCameraGObj + 40, kCamera);
    f.set_u32(kRecord + 4, kLightGObj);
    f.set_u32(kLightGObj + 40, kLight[0]);
    f.set_u32(kLight[0] + 12, kLight[1]);
    f.set_u32(kLight[1] + 12, kLight[2]);
    f.set_u32(kLight[2] + 12, 0);
    f.set_bytes(kRecord + 220, {1, 0, 1});
    for (u32 i = 0; i < 3; ++i) {
      for (u32 w = 0; w < 3; ++w) {
        // The pattern names its place: 0xB marks a position and 0xC an interest, the second hex
        // digit from the right is the light and the last one the word. Light 1's first position
        // word is 0xB0000010.
        f.set_u32(kRecord + 28 + 12 * i + 4 * w, 0xB0000000 + 0x10 * i + w);
        f.set_u32(kRecord + 124 + 12 * i + 4 * w, 0xC0000000 + 0x10 * i + w);
      }
    }
    f.set_f32(0x804DDCE4, -10.0f);
    f.set_f32(0x804DDCE8, 10.0f);
    f.set_f32(0x804DDCEC, 0.25f);
    f.set_f32(0x804DDCD8, 0.0f);
    f.set_f32(kViewer + 24, 8.0f);
    f.set_f32(kViewer + 28, 4.0f);
    f.set_f32(kRecord + 20, 2.0f);
    f.set_f32(kRecord + 24, -6.0f);
    f.stub(kCGetInt, [this](rt::Cpu& c) {
      for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, std::bit_cast<u32>(interest[w]));
    });
    // These do nothing but log. As the vector sum is never computed, the point held against the
    // bounds is the one the interest stub wrote.
    for (const u32 a :
         {kCGetUp, kCGetLeft, kVecScale, kVecAdd, kCSetInt, kRotRad, kMultVec, kCSetEye, kEuler, kLSetPos, kLSetInt})
      f.stub(a);
    f.stub(kLGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0xA0000000 | (c.regs.gpr[3] & 0xFFFF)); });
    f.stub(kLGetInt, [](rt::Cpu& c) {
      // The value is built from the light's address before r3 becomes the answer. Light 1 answers
      // 0, meaning it has no interest point.
      rt::write32(c, c.regs.gpr[4], 0xA1000000 | (c.regs.gpr[3] & 0xFFFF));
      c.regs.gpr[3] = c.regs.gpr[3] != kLight[1] ? 1 : 0;
    });
  }
};

// A point on a bound is refused whole; inside the box the eye is put on the
// orbit and each light turned: lights that follow their animation refresh
// their bases first, the others are turned from theirs, and a light without
// an interest point has only its position turned.
TEST(TyToySceneModels, CameraPanAndLightOrbit) {
  // Two bounds on three axes, each in a fresh world, so exactly one coordinate touches a bound.
  // The expected calls stop after the second sum: neither the camera nor a light is changed.
  for (const f32 bound : {-10.0f, 10.0f}) {
    for (u32 axis = 0; axis < 3; ++axis) {
      OrbitWorld w;
      w.interest[axis] = bound;
      w.f.call(kOrbit);
      EXPECT_EQ(targets(w.f),
                (std::vector<u32>{kCGetInt, kCGetInt, kCGetUp, kVecScale, kVecAdd, kCGetLeft, kVecScale, kVecAdd}))
          << bound << " " << axis;
    }
  }
  OrbitWorld w;
  // NaN is neither at nor beyond a bound, so this point passes. A check turned round to accept
  // only points proven inside would refuse it and end before the camera is set.
  w.interest[1] = std::nanf("");
  w.f.cpu().regs.fpr[1] = {0.75, 0.75};
  w.f.cpu().regs.fpr[2] = {-1.5, -1.5};
  const u32 sp = w.f.cpu().regs.gpr[1];
  w.f.call(kOrbit);
  const u32 frame = sp - 272;
  // The up vector is scaled by the negated f2 (1.5 from -1.5), the left vector by f1 as it stands.
  EXPECT_EQ(w.f.calls_to(kVecScale)[0].farg(1), 1.5);
  EXPECT_EQ(w.f.calls_to(kVecScale)[1].farg(1), 0.75);
  ASSERT_EQ(w.f.calls_to(kCSetInt).size(), 1u);
  EXPECT_EQ(w.f.calls_to(kCSetInt)[0].arg(4), frame + 184);
  const auto turns = w.f.calls_to(kRotRad);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].arg(4), 120u);
  // The angles are scaled by the planted 0.25: 8 * 0.25 = 2 for the first turn, and 4 * 0.25 = 1,
  // negated, for the second.
  EXPECT_EQ(turns[0].farg(1), 2.0);
  EXPECT_EQ(turns[1].arg(4), 121u);
  EXPECT_EQ(turns[1].farg(1), -1.0);
  // Lights 0 and 2 follow their animation: bases replaced by the lights' values.
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 28), 0xA0000000u);
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 52), 0xA0000200u);
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 124), 0xA1000000u);
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 148), 0xA1000200u);
  // Light 1 is turned from its stored base and has no interest point.
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 40), 0xB0000010u);
  EXPECT_EQ(rt::read32(w.f.cpu(), OrbitWorld::kRecord + 136), 0xC0000010u);
  // Only the two lights that follow their animation are asked for their position, but all three
  // have one set.
  EXPECT_EQ(w.f.calls_to(kLGetPos).size(), 2u);
  EXPECT_EQ(w.f.calls_to(kLSetPos).size(), 3u);
  EXPECT_EQ(w.f.calls_to(kLSetInt).size(), 2u);
  const auto eulers = w.f.calls_to(kEuler);
  // Three positions and two interests are turned, which makes five.
  ASSERT_EQ(eulers.size(), 5u);
  EXPECT_EQ(eulers[0].arg(4), frame + 52);
  // This local is read from the port's frame after it has returned, so the check has to come
  // before anything else uses that stack. The light angles are scaled like the camera's: 2 * 0.25
  // = 0.5, and -6 * 0.25 negated gives 1.5.
  EXPECT_EQ(f32_of(w.f.cpu(), frame + 52), 0.5f);
  EXPECT_EQ(f32_of(w.f.cpu(), frame + 56), 1.5f);
  EXPECT_EQ(w.f.calls_to(kCSetEye)[0].lr, 0x8030730Cu);
  EXPECT_EQ(w.f.cpu().regs.gpr[1], sp);
}

}  // namespace
}  // namespace ty_toy_scene_models
}  // namespace korv::game::ty_toy_scene_models_test
