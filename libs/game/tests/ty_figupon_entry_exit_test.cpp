// The trophy pedestal scene's entry, frame and exit: the records allocated
// and zeroed, the data file by language, the stop when it is missing, the
// light set and the pedestal with their arguments, the pedestal's translate
// and dirty step, the level and the chance shown at entry (read from guest
// data, capped, with a negative missing count), the leave flag, and the exit
// clean-up that skips what is already clear.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "both_fp_modes.h"
#include "game/records/trophy_pedestal.h"
#include "testing/fatal_text.h"
#include "ty_figupon_call_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_entry_exit_test {
namespace {

using namespace ty_figupon_fixture;  // NOLINT: the fixture's names read as the unit's
namespace ct = ty_figupon_call_text;
namespace d = trophy_pedestal::data;
namespace o = trophy_pedestal::objs;

// What the allocator stand-in hands out, in order.
constexpr u32 kNewObjs = kHeap, kNewData = kHeap + 0x100, kNewWork = kHeap + 0x200, kNewView = kHeap + 0x300,
              kNewMotion = kHeap + 0x400;
// Each object gets an address of its own, so a handle stored in the wrong word or passed to the
// wrong call shows in the texts.
constexpr u32 kArchive = 0x80A00000;
constexpr u32 kLightDesc = 0x80A01000, kPedestalDesc = 0x80A02000;
constexpr u32 kLightGObj = 0x80A03000, kPedestalGObj = 0x80A04000;
constexpr u32 kLightList = 0x80A05000, kPedestal = 0x80A06000;

// Builds the text of one store in the form the fixture's log uses; the number of hex digits gives
// the width of the store.
std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

struct TyFiguponEntry : ::testing::Test {
  FiguponFixture fx{{kOnEnter}};
  u32 japanese = 0;
  u32 archive = kArchive;
  u32 light_desc = kLightDesc;
  u32 pedestal = kPedestal;
  u32 counter = 10;
  // The entry asks for the owned count twice. The first answer gives the missing count and the
  // second goes into the divisor of the share, so two different values show which one is used
  // where.
  u32 owned = 50, owned2 = 40;
  u32 owned_calls = 0, creates = 0;
  // Enabled classes and their sizes (class c: 10 c + 3 trophies).
  std::vector<u32> enabled{2, 3, 6, 7};

  TyFiguponEntry() {
    fx.f.stub(kIsJapanese, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese; });
    fx.f.stub(kLoadSymbols, [this](rt::Cpu& c) { c.regs.gpr[3] = archive; });
    fx.f.stub(kPublicAddress, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[4] == 0x803FEEB8 ? light_desc : c.regs.gpr[4] == 0x803FEF68 ? kPedestalDesc : 0;
    });
    // The first object made is the light's when there is a light set. Without one, the first is
    // already the pedestal's.
    fx.f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = creates++ == 0 && light_desc ? kLightGObj : kPedestalGObj; });
    fx.f.stub(kLoadLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLightList; });
    fx.f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = pedestal; });
    fx.f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    fx.f.stub(kOwned, [this](rt::Cpu& c) { c.regs.gpr[3] = owned_calls++ == 0 ? owned : owned2; });
    // Answers 0x200 for an enabled class: nonzero, but with a low byte of 0, so the entry has to
    // test the whole word.
    fx.f.stub(kClassEnabled, [this](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = std::find(enabled.begin(), enabled.end(), k) != enabled.end() ? 0x200 : 0;
    });
    fx.f.stub(kClassSize, [](rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3] + 3; });
    fx.f.stub(kAssert, [](rt::Cpu&) { throw FatalText{"assert"}; });
    fx.f.stub(kVozaz, [](rt::Cpu&) { throw FatalText{"vozaz"}; });
    // The two object kinds are read from guest data and must turn up as the second argument when
    // the joint and the lights are attached.
    fx.f.set_u8(kJointKind, 0x0B);
    fx.f.set_u8(kLightKind, 0x0C);
    // This constant serves twice: as the frame requested for the pedestal's animation and as the
    // start chance when nothing is missing.
    fx.f.set_f32(0x804DDEA0, 2.5f);
    fx.f.set_f64(0x804DDEA8, std::bit_cast<f64>(0x4330000080000000ull));
    // Cap, divisor, at-cap value, factor and height step all differ, so a constant read from the
    // wrong address changes the result.
    fx.f.set_f32(0x804DDEB0, 0.75f);
    fx.f.set_f32(0x804DDED0, 80.0f);
    fx.f.set_f32(0x804DDED4, 777.0f);
    fx.f.set_f32(0x804DDED8, 900.0f);
    fx.f.set_f32(0x804DDF08, 3.25f);
    fx.f.set_f32(kPedestal + 0x40, 1.5f);
    // The joint starts out marked dirty, so the ordinary entry makes no dirty call; the flag test
    // covers the other combinations.
    fx.f.set_u32(kPedestal + 0x14, 0x40);
  }

  // Restarts the call list, the two call counters and the allocator, so the kNew addresses hold
  // again when a test enters more than once.
  mem::WriteLog enter() {
    fx.f.clear_calls();
    owned_calls = creates = 0;
    fx.allocated = 0;
    return fx.run_logged(kOnEnter, {0x12345678});
  }
  // Base of the entry's stack frame, 80 bytes below the top. The archive pointer that the loader
  // fills in lies 32 bytes into it.
  u32 frame() { return testing::kStackTop - 80; }
};

// The chance display at entry, in singles.
u32 entry_display(i32 missing, i32 owned2, u32 bonus, f32 start, f32 divisor, f32 cap, f32 at_cap, f32 factor) {
  // The two counts are added as integers and converted afterwards. The sum can be 0 or negative
  // when more trophies are owned than counted.
  const f32 sum = f32(missing + owned2);
  // The first unit of the level adds nothing, so levels 0 and 1 give the same chance.
  const i32 b = bonus != 0 ? i32(bonus) - 1 : 0;
  // With nothing missing the start value replaces share and bonus together, and no division takes
  // place.
  const f32 chance = missing == 0 ? start : f32(missing) / sum + f32(5 * b) / divisor;
  // A value equal to the cap counts as capped. With 142 missing and 40 owned, 142 / 182 = 0.78
  // reaches the cap of 0.75 and gives 777.
  const f32 v = chance >= cap ? at_cap : chance * factor;
  // Truncates toward zero and keeps the sign in the word: -7 / 43 x 900 = -146.5 becomes -146,
  // passed as 0xFFFFFF6E.
  return u32(i32(v));
}

TEST_F(TyFiguponEntry, BuildsTheSceneInOrder) {
  const std::vector<std::string> stores = FiguponFixture::stores(enter());
  // Classes 2, 3, 6 and 7 hold 23 + 33 + 63 + 73 = 192, less the first owned answer of 50, which
  // leaves 142.
  const u32 missing = (23 + 33 + 63 + 73) - 50;
  // The whole call list in order. Four records are allocated before the first is zeroed, the view
  // is zeroed a second time once the lights are linked, and the size of a class is asked for just
  // after it has reported itself enabled.
  const std::vector<std::string> calls = {
      ct::text(kMemAlloc, {52}),
      ct::text(kMemAlloc, {96}),
      ct::text(kMemAlloc, {24}),
      ct::text(kMemAlloc, {228}),
      ct::text(kMemzero, {kNewObjs, 52}),
      ct::text(kMemzero, {kNewData, 96}),
      ct::text(kMemzero, {kNewWork, 24}),
      ct::text(kMemzero, {kNewView, 228}),
      ct::text(kPrepareTrophies, {}),
      ct::text(kPrepareTables, {3, 0, 1}),
      ct::text(kIsJapanese, {}),
      ct::text(kLoadSymbols, {0x803FEA58, frame() + 32, 0x803FEA10, 0}),
      ct::text(kCameras, {}),
      ct::text(kPublicAddress, {kArchive, 0x803FEEB8}),
      ct::text(kGObjCreate, {2, 3, 0}),
      ct::text(kLoadLights, {kLightDesc, 0}),
      ct::text(kAttachObject, {kLightGObj, 0x0C, kLightList}),
      ct::text(kSetupGXLink, {kLightGObj, 0x80391044, 52, 0}),
      ct::text(kMemzero, {kNewView, 228}),
      ct::text(kViewLights, {0}),
      ct::text(kModels, {}),
      ct::text(kPublicAddress, {kArchive, 0x803FEF68}),
      ct::text(kGObjCreate, {10, 10, 0}),
      ct::text(kLoadJoint, {kPedestalDesc}),
      ct::text(kAttachObject, {kPedestalGObj, 0x0B, kPedestal}),
      ct::text(kAttach, {kPedestal, 0x803FEF84, 0x803FEFA4, 0x803FEFC8}),
      ct::text(kReqAnim, {kPedestal}, {2.5f}),
      ct::text(kAnim, {kPedestal}),
      ct::text(kMemAlloc, {88}),
      ct::text(kInitUserData, {kPedestalGObj, 0, 0x80306CF4, kNewMotion}),
      ct::text(kSetupGXLink, {kPedestalGObj, 0x80391070, 61, 0}),
      ct::text(kSetFlags, {kPedestal, 0x10}),
      ct::text(kCounter, {}),
      ct::text(kDigits, {1, 6, 2, 0, 0}),
      ct::text(kOwned, {}),
      ct::text(kClassEnabled, {2}),
      ct::text(kClassSize, {2}),
      ct::text(kClassEnabled, {3}),
      ct::text(kClassSize, {3}),
      ct::text(kClassEnabled, {4}),
      ct::text(kClassEnabled, {5}),
      ct::text(kClassEnabled, {6}),
      ct::text(kClassSize, {6}),
      ct::text(kClassEnabled, {7}),
      ct::text(kClassSize, {7}),
      ct::text(kOwned, {}),
      ct::text(kDigits, {entry_display(i32(missing), 40, 1, 2.5f, 80.0f, 0.75f, 777.0f, 900.0f), 9, 3, 2, 0}),
      ct::text(kPadRenew, {}),
  };
  EXPECT_EQ(ct::texts(fx.f), calls);
  // The entry passes no floating-point arguments to these three, and the recorded flag must say so
  // for each call that was made.
  for (const u32 target : {kLoadSymbols, kReport, kVozaz})
    for (const testing::StubCall& c : fx.calls_to(target)) EXPECT_FALSE(c.float_args());
  // The pedestal's height is 1.5 + 3.25 = 4.75, added in single precision and compared by its
  // bits.
  const u32 z = std::bit_cast<u32>(1.5f + 3.25f);
  EXPECT_EQ(stores, (std::vector<std::string>{
                        store(kObjsWord, fmt::format("{:08X}", kNewObjs)),
                        store(kDataWord, fmt::format("{:08X}", kNewData)),
                        store(kWorkWord, fmt::format("{:08X}", kNewWork)),
                        store(kViewWord, fmt::format("{:08X}", kNewView)),
                        store(kBaseArchive, "00000000"),
                        store(kTrophyMode, "01"),
                        store(kNewData + d::archive, fmt::format("{:08X}", kArchive)),
                        store(kNewData + d::timer, "0000"),
                        store(kNewView, fmt::format("{:08X}", kLightGObj)),
                        store(kNewObjs + o::pedestal_gobj, fmt::format("{:08X}", kPedestalGObj)),
                        store(kPedestal + 0x40, fmt::format("{:08X}", z)),
                        store(kNewData + d::bonus_level, "01"),
                        store(kNewData + d::missing_count, fmt::format("{:04X}", missing)),
                    }));
}

TEST_F(TyFiguponEntry, TheDataFileFollowsTheLanguage) {
  // Any nonzero answer selects the Japanese file. 0x100 has a low byte of 0 and would be taken for
  // the other language if just that byte were tested.
  for (const u32 jp : {1u, 0x100u, 0u}) {
    SCOPED_TRACE(jp);
    japanese = jp;
    enter();
    EXPECT_EQ(fx.calls_to(kLoadSymbols).at(0).arg(3), jp != 0 ? 0x803FEA48u : 0x803FEA58u);
  }
}

TEST_F(TyFiguponEntry, AMissingDataFileStopsAfterTheCameras) {
  archive = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { enter(); }), "vozaz");
  const std::vector<std::string> calls = ct::texts(fx.f);
  ASSERT_GE(calls.size(), 3u);
  // The failed load is not noticed right after the loader returns: the cameras are set up first,
  // then comes the report and then the stop.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{ct::text(kCameras, {}), ct::text(kReport, {0x803FEBA4}),
                                      ct::text(kVozaz, {0x803FEB30, 1575, 0x804D5AA4})}));
  EXPECT_FALSE(fx.calls_to(kReport).at(0).float_args());
  EXPECT_FALSE(fx.calls_to(kVozaz).at(0).float_args());
}

// The entry keeps the archive in the data record and must read that word again after the camera
// call. A value held over from the loader would pass the check here and feed the lookups a stale
// address.
TEST_F(TyFiguponEntry, TheArchiveIsReadAgainAfterTheCameras) {
  // The camera set-up clears the archive word: the entry stops all the same.
  fx.f.stub(kCameras, [this](rt::Cpu&) { fx.f.set_u32(kNewData + d::archive, 0); });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { enter(); }), "vozaz");
  EXPECT_EQ(ct::text_of(fx.f.calls().back()), ct::text(kVozaz, {0x803FEB30, 1575, 0x804D5AA4}));
  // It moves the archive: the lookups use the new one.
  fx.f.stub(kCameras, [this](rt::Cpu&) { fx.f.set_u32(kNewData + d::archive, 0x80A0F000); });
  enter();
  for (const testing::StubCall& c : fx.calls_to(kPublicAddress)) EXPECT_EQ(c.arg(3), 0x80A0F000u);
  // Guards the loop above: both lookups, the light set and the pedestal, have to take place.
  EXPECT_EQ(fx.calls_to(kPublicAddress).size(), 2u);
}

TEST_F(TyFiguponEntry, NoPedestalRecordInstallsNoUserData) {
  // Fails just the 88-byte request, the pedestal's motion record, and serves the others as usual.
  fx.f.stub(kMemAlloc, [this](rt::Cpu& c) {
    c.regs.gpr[3] = c.regs.gpr[3] == 88 ? 0 : kHeap + 0x100 * fx.allocated++;
  });
  enter();
  EXPECT_TRUE(fx.calls_to(kInitUserData).empty());
  // The pedestal goes on without its record: it is still linked for drawing and still gets its
  // flags.
  ASSERT_EQ(fx.calls_to(kSetupGXLink).size(), 2u);
  EXPECT_EQ(ct::text_of(fx.calls_to(kSetupGXLink)[1]), ct::text(kSetupGXLink, {kPedestalGObj, 0x80391070, 61, 0}));
  EXPECT_EQ(ct::text_of(fx.calls_to(kSetFlags).at(0)), ct::text(kSetFlags, {kPedestal, 0x10}));
}

TEST_F(TyFiguponEntry, WithoutALightSetTheViewStillMakesItsOwnLights) {
  // A light lookup that returns 0 skips the light's object, its link and its store. The pedestal
  // is then the first and sole object created.
  light_desc = 0;
  const std::vector<std::string> stores = FiguponFixture::stores(enter());
  EXPECT_TRUE(fx.calls_to(kLoadLights).empty());
  ASSERT_EQ(fx.calls_to(kGObjCreate).size(), 1u);
  EXPECT_EQ(ct::text_of(fx.calls_to(kGObjCreate)[0]), ct::text(kGObjCreate, {10, 10, 0}));
  EXPECT_EQ(fx.calls_to(kSetupGXLink).size(), 1u);
  // Four records and the view's second zeroing: that step does not depend on the light set.
  EXPECT_EQ(fx.calls_to(kMemzero).size(), 5u);
  EXPECT_EQ(ct::text_of(fx.calls_to(kViewLights).at(0)), ct::text(kViewLights, {0}));
  // The first word of the view would hold the light's object, so it must not be written here.
  for (const std::string& s : stores) EXPECT_NE(s.substr(0, 8), fmt::format("{:08X}", kNewView));
}

TEST_F(TyFiguponEntry, ThePedestalJointTakesTheDirtyStepByItsFlags) {
  struct Case {
    const char* what;
    u32 flags;
    bool dirty;
  };
  // The mark is made when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear. The
  // dirty bit therefore saves the call unless the user matrix bit is set too, and the independent
  // transform bit overrules both.
  const Case cases[] = {
      {"no flags", 0, true},
      {"dirty already", 0x40, false},
      {"user matrix with dirty bit", 0x00800040, true},
      {"user matrix alone", 0x00800000, true},
      {"independent transform", 0x02000000, false},
      {"independent transform, user matrix", 0x02800000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx.f.set_u32(kPedestal + 0x14, c.flags);
    enter();
    const auto dirty = fx.calls_to(kMarkDirty);
    ASSERT_EQ(dirty.size(), c.dirty ? 1u : 0u);
    if (c.dirty) {
      EXPECT_EQ(dirty[0].arg(3), kPedestal);
    }
    EXPECT_TRUE(fx.calls_to(kAssert).empty());
  }
}

TEST_F(TyFiguponEntry, AnUnloadedPedestalStopsOnTheJointAssert) {
  pedestal = 0;
  // A joint of 0 goes through the animation request and the animation step unchecked; it is the
  // translate step that asserts.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { enter(); }), "assert");
  EXPECT_EQ(ct::text_of(fx.calls_to(kReqAnim).at(0)), ct::text(kReqAnim, {0}, {2.5f}));
  EXPECT_EQ(ct::text_of(fx.calls_to(kAnim).at(0)), ct::text(kAnim, {0}));
  EXPECT_EQ(ct::text_of(fx.f.calls().back()), ct::text(kAssert, {0x804D5A90, 1126, 0x804D5A98}));
}

TEST_F(TyFiguponEntry, LevelAndChanceShownAtEntry) {
  struct Case {
    const char* what;
    u32 counter, bonus;
    std::vector<u32> enabled;
    u32 owned, owned2;
  };
  // Each row gives a different path to the number shown. In the first, 56 - 20 = 36 missing, and
  // 36 / (36 + 25) x 900 = 531.1 shows 531. In the one with classes 0, 1, 8 and 4, just class 4
  // may count: 43 - 10 = 33 missing, and 33 / 73 x 900 shows 406.
  const Case cases[] = {
      {"counter 9: level 0", 9, 0, {2, 3}, 20, 25},
      {"counter 10: level 1", 10, 1, {4, 5, 6}, 100, 70},
      {"counter 0xFFFFFFF0 (unsigned)", 0xFFFFFFF0, 1, {2, 7}, 30, 30},
      {"nothing missing: the start value, uncapped", 9, 0, {2}, 23, 23},
      {"a negative missing count", 9, 0, {3}, 40, 50},
      {"the cap", 9, 0, {2, 3, 4, 5, 6, 7}, 1, 2},
      {"classes 0, 1 and 8 report enabled", 9, 0, {0, 1, 8, 4}, 10, 40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    counter = c.counter;
    enabled = c.enabled;
    owned = c.owned;
    owned2 = c.owned2;
    enter();
    u32 total = 0;
    // Repeats the range of the entry's count, so classes outside 2 to 7 add nothing even when they
    // report enabled.
    for (const u32 k : c.enabled)
      if (k >= 2 && k <= 7) total += 10 * k + 3;
    // Goes through 16 bits as the record's halfword does, so -7 is stored as 0xFFF9 and comes back
    // as -7 for the share.
    const i16 missing = i16(u16(total - c.owned));
    EXPECT_EQ(fx.half(kNewData + d::missing_count), u32(u16(missing)));
    EXPECT_EQ(fx.byte(kNewData + d::bonus_level), c.bonus);
    std::vector<u32> asked;
    // The class numbers asked about must be 2 to 7 in order, whichever of them are enabled.
    for (const testing::StubCall& k : fx.calls_to(kClassEnabled)) asked.push_back(k.arg(3));
    EXPECT_EQ(asked, (std::vector<u32>{2, 3, 4, 5, 6, 7}));
    const auto digits = fx.calls_to(kDigits);
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(ct::text_of(digits[0]), ct::text(kDigits, {c.bonus, 6, 2, 0, 0}));
    EXPECT_EQ(ct::text_of(digits[1]),
              ct::text(kDigits, {entry_display(missing, i32(c.owned2), c.bonus, 2.5f, 80.0f, 0.75f, 777.0f, 900.0f),
                                 9, 3, 2, 0}));
  });
  // With nothing missing the start value 2.5 is above the cap 0.75.
  enabled = {2};
  owned = 23;
  enter();
  EXPECT_EQ(fx.calls_to(kDigits).at(1).arg(3), 777u);
}

// Runs the frame and exit functions as ported code. The audio stop returns a marked value, because
// the exit leaves that result in r3.
struct TyFiguponFrameAndExit : ::testing::Test {
  FiguponFixture fx{{kOnFrame, kExit}};
  TyFiguponFrameAndExit() {
    fx.f.stub(kAudioStop, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  }
  // Gives every handle the exit looks at a nonzero value of its own, so the calls show which
  // object was passed.
  void fill() {
    fx.f.set_u32(kData + d::archive, kArchive);
    fx.f.set_u32(kBaseArchive, 0x80A07000);
    fx.f.set_u32(kView + 0x0C, 0x80A08000);
    fx.f.set_u32(kData + d::model_gobj, 0x80A09000);
    fx.f.set_u32(kData + d::gobj_1, 0x80A09100);
    fx.f.set_u32(kData + d::gobj_2, 0x80A09200);
    fx.f.set_u32(kData + d::gobj_3, 0x80A09300);
    fx.f.set_u32(kView + 0x00, 0x80A0A000);
    fx.f.set_u32(kView + 0x04, 0x80A0A100);
    fx.f.set_u32(kObjs + o::camera_gobj, 0x80A0B000);
    fx.f.set_u32(kObjs + o::pedestal_camera_gobj, 0x80A0B100);
    fx.f.set_u32(kObjs + o::pedestal_gobj, 0x80A0B200);
  }
};

TEST_F(TyFiguponFrameAndExit, TheFrameWatchesTheLeaveFlag) {
  // Replaces the exit for this test, so the frame's own two calls are all that is recorded.
  fx.f.stub(kExit);
  fx.f.set_u8(kLeaveFlag, 0);
  EXPECT_TRUE(FiguponFixture::stores(fx.run_logged(kOnFrame, {})).empty());
  EXPECT_TRUE(fx.f.calls().empty());
  // Any nonzero flag leaves the scene; 0x80 would be negative as a signed byte. The exit has to
  // come before the scene change.
  fx.f.set_u8(kLeaveFlag, 0x80);
  fx.run(kOnFrame);
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kExit, {}), ct::text(kLeaveScene, {})}));
}

TEST_F(TyFiguponFrameAndExit, TheExitClearsInOrderAndFreesOnlyThePedestal) {
  fill();
  // Eleven words are cleared in a fixed order. Of the objects behind them just the camera's
  // processes are removed and the pedestal's object freed; the rest are forgotten without a call.
  const std::vector<std::string> stores = FiguponFixture::stores(fx.run_logged(kExit, {}));
  EXPECT_EQ(stores, (std::vector<std::string>{
                        store(kData + d::archive, "00000000"), store(kBaseArchive, "00000000"),
                        store(kView + 0x0C, "00000000"), store(kData + d::model_gobj, "00000000"),
                        store(kData + d::gobj_2, "00000000"), store(kData + d::gobj_3, "00000000"),
                        store(kView + 0x00, "00000000"), store(kView + 0x04, "00000000"),
                        store(kObjs + o::camera_gobj, "00000000"), store(kObjs + o::pedestal_camera_gobj, "00000000"),
                        store(kObjs + o::pedestal_gobj, "00000000")}));
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kRemoveAllProcs, {0x80A0B000}),
                                                        ct::text(kGObjFree, {0x80A0B200}), ct::text(kAudioStop, {})}));
  // This one word is neither cleared nor freed by the exit.
  EXPECT_EQ(fx.word(kData + d::gobj_1), 0x80A09100u);
  EXPECT_EQ(fx.f.cpu().regs.gpr[3], 0xFFFFFFFFu);
}

// The cleared words act as the record of what is done, so running the exit again is harmless to
// the objects. The audio stop has no such word and is called each time.
TEST_F(TyFiguponFrameAndExit, ASecondExitStoresAndFreesNothing) {
  fill();
  fx.run(kExit);
  fx.f.clear_calls();
  EXPECT_TRUE(FiguponFixture::stores(fx.run_logged(kExit, {})).empty());
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kAudioStop, {})}));
  EXPECT_EQ(fx.f.cpu().regs.gpr[3], 0xFFFFFFFFu);
}

TEST_F(TyFiguponFrameAndExit, TheExitSkipsEachClearWord) {
  // Every other word set: only those are cleared.
  fx.f.set_u32(kData + d::gobj_2, 0);
  fx.f.set_u32(kBaseArchive, 0x80A07000);
  fx.f.set_u32(kData + d::model_gobj, 0x80A09000);
  fx.f.set_u32(kData + d::gobj_3, 0x80A09300);
  fx.f.set_u32(kView + 0x04, 0x80A0A100);
  fx.f.set_u32(kObjs + o::pedestal_camera_gobj, 0x80A0B100);
  // Words already 0 get no store. The camera and pedestal objects are among them, so neither the
  // process removal nor the free is called.
  EXPECT_EQ(FiguponFixture::stores(fx.run_logged(kExit, {})),
            (std::vector<std::string>{store(kBaseArchive, "00000000"), store(kData + d::model_gobj, "00000000"),
                                      store(kData + d::gobj_3, "00000000"), store(kView + 0x04, "00000000"),
                                      store(kObjs + o::pedestal_camera_gobj, "00000000")}));
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kAudioStop, {})}));
}

}  // namespace
}  // namespace korv::game::ty_figupon_entry_exit_test

namespace korv::game::ty_figupon_entry_exit_test {
namespace {

// The entry with the ported owned count and digit display, no stand-in
// between: the level byte and a negative start chance reach the digit joints.
struct TyFiguponEntryWithDisplays : TyFiguponEntry {
  TyFiguponEntryWithDisplays() {
    fx.f.register_unit("vantor/ty/tyfigupon");
    for (const u32 a : kUnitFunctions)
      if (a != kOnEnter && a != kOwned && a != kDigits) fx.f.stub(a);
    // Trophies 0 to 40 owned, all allowed, of class 3.
    fx.f.stub(kRegionAllows, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Gives 41 owned trophies, numbers 0 to 40, and the count is the same both times the entry
    // asks for it.
    fx.f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 41 ? 1 : 0; });
    fx.f.stub(kTrophyProperty, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
    for (u32 i = 0; i < 4; ++i) fx.f.set_u32(kDigitInit + 4 * i, 0);
    // The new data record's digit joints (the zeroing is a stand-in).
    for (u32 k = 0; k < 13; ++k) fx.f.set_u32(kNewData + d::joints + 4 * k, joint_at(k));
  }
  // Maps each digit joint to the frame last requested for it. The pedestal's own request goes
  // through the same function and is left out.
  std::map<u32, f32> frames() {
    std::map<u32, f32> out;
    for (const testing::StubCall& c : fx.calls_to(kReqAnim))
      if (c.arg(3) != kPedestal) out[c.arg(3)] = f32(c.farg(1));
    return out;
  }
};

TEST_F(TyFiguponEntryWithDisplays, TheDisplaysShowTheLevelAndTheStartChance) {
  struct Case {
    const char* what;
    u32 counter;
    std::vector<u32> enabled;
    std::map<u32, f32> frames;
  };
  // Class 3 holds 33: 33 - 41 = -8 missing, -8 / 33 x 900 = -218.2, whose
  // units digit -8 is the only one split off a negative value.
  // Classes 3 and 4: 76 - 41 = 35 missing, 35 / 76 x 900 = 414.5.
  const Case cases[] = {
      {"a negative missing count", 9, {3},
       {{joint_at(6), 0.0f}, {joint_at(7), 0.0f}, {joint_at(9), -8.0f}, {joint_at(10), 0.0f}, {joint_at(11), 0.0f}}},
      {"level 1", 10, {3, 4},
       {{joint_at(6), 1.0f}, {joint_at(7), 0.0f}, {joint_at(9), 4.0f}, {joint_at(10), 1.0f}, {joint_at(11), 4.0f}}},
  };
  // The level fills joints 6 and 7 and the chance joints 9 to 11, units first: 414 gives 4, 1, 4.
  // A counter of 9 shows level 0 and a counter of 10 level 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counter = c.counter;
    enabled = c.enabled;
    enter();
    EXPECT_EQ(frames(), c.frames);
  }
}

}  // namespace
}  // namespace korv::game::ty_figupon_entry_exit_test
