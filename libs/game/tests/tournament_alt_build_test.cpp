// The alternate bracket scene's element builder (slot elements with their
// start frames, label and portrait places, the drop-height table, the entrant
// markers and name texts) and its set-up (entry sound, cameras, label text,
// fog and the statics).
#include <gtest/gtest.h>

#include <vector>

#include "tournament_alt_fixture.h"

namespace korv::game::tournament_alt_build_test {
namespace {

using namespace tournament_alt_testing;  // NOLINT: the fixture's names

// Runs two routines, the element builder fn_8019D1BC and the set-up fn_8019DD60, on planted memory
// with stubbed callees, and checks what they pass on and what they store. Builder and SceneSetUp
// write the descriptors, the player count and the stub answers when they are constructed. A test
// then changes single records, calls run, and only afterwards reads the recorded arguments and the
// memory. Argument numbers are register numbers: 3 is the first integer argument and 1 the first
// float. The set-up tests stub the builder, so the two routines are checked apart.
constexpr u32 kDesc = 0x80710000;   // SceneDesc of the second archive
constexpr u32 kList = 0x80711000;   // its ModelSet list
constexpr u32 kScene = 0x80713000;  // SceneDesc of the first archive
constexpr u32 kSceneList = 0x80714000;
constexpr u32 kLabel = 0x807B0000;
// The expected name buffers are counted from here, 592 bytes below the stack top; the entrant test
// finds them at +44, +64 and +84.
constexpr u32 kBuilderSp = testing::kStackTop - 592;

// Gives list entry k an address of its own, 16 bytes from the next, so the model argument of a
// creation call tells which entry was used: entry 12 is 0x807120C0.
u32 model(u32 k) { return 0x80712000 + 0x10 * k; }

struct Builder : AltScene {
  Builder(u32 n, u32 entrants) {
    // The numbers aren't totals for a run: fn_8018ECA8 stands at 1 yet is expected once per slot.
    // The 12 for fn_8019035C fits six slot elements, the handicap element, four scene-wide ones
    // and one entrant marker, each counted once however often it repeats.
    std::vector<std::pair<u32, u32>> counts = {
        {at::gm_GetTournamentData, 1},   {at::fn_8019035C, 12},         {at::__assert, 7},
        {at::TUL_JObjSetMtxDirtySub, 6}, {at::fn_8018FBD8, 8},          {at::TUL_MObjRemoveAnimByFlags, 3},
        {at::fn_8018ECA8, 1},            {at::fn_8019BA08, 1},          {at::fn_8018FDC4, 2},
        {at::fn_8019044C, 5},            {at::fn_8018F71C, 2},          {at::fn_8018F00C, 1},
        {at::TUL_SisLib_803A6754, 1},    {at::TUL_SisLib_803A6B98, 1}, {at::TUL_SisLib_803A7548, 1}};
    plant_call_counts(f, at::fn_8019D1BC, counts);
    f.stub(at::fn_8019BA08);
    f.set_u32(at::lbl_804D6694, kDesc);
    f.set_u32(kDesc, kList);
    for (u32 k = 0; k < 16; ++k) f.set_u32(kList + 4 * k, model(k));
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u8(kTour + 0x2E, u8(entrants));
    f.set_u32(kTour + 0x52C, kLabel);
    f.set_u32(at::lbl_804D663C, kCanvas);
    // Showing a frame moves the joint: y = 1000 + frame / 2.
    f.stub(at::fn_8019044C, [](rt::Cpu& c) {
      // The null test is needed by the missing-child test, where the builder plays a frame on
      // joint 0 before it asserts. For a real joint the height tells which frame was played last:
      // frame 10 gives 1005, frame 50 gives 1025.
      if (c.regs.gpr[3] != 0) rt::write32(c, c.regs.gpr[3] + 0x3C, ppc::stfs_bits(1000.0 + c.regs.fpr[1].ps0 / 2));
    });
  }
  // The k-th element made, as (model, proc, frame).
  struct Made {
    u32 model, proc;
    f64 frame;
  };
  std::vector<Made> made() const {
    std::vector<Made> out;
    // Results stay in creation order, so index k here goes with element_root(k) and
    // element_gobj(k) in the checks.
    for (const testing::StubCall& c : f.calls_to(at::fn_8019035C)) out.push_back({c.arg(4), c.arg(9), c.farg(1)});
    return out;
  }
};

// Elements are made slot by slot, so element k of slot i is made[6 * i + k]. Two slots start 480
// frames apart, three or four start 240 apart. The x places follow the same pattern, with label
// steps of about 475.2 or 237.6 and portrait steps of 26 or 13.
TEST(TournamentAltBuild, SlotElementsStartAtTheirFramesWithTheLabelAndPortraitAtTheirPlaces) {
  const struct {
    u32 n;
    std::vector<f64> start, label_x, portrait_x;
  } cases[] = {
      {2, {343, 823}, {-238.22999572753906, 236.97000122070312}, {-15.799999237060547, 10.200000762939453}},
      {3,
       {343, 583, 823},
       {-238.22999572753906, -0.6299974918365479, 236.97000122070312},
       {-15.799999237060547, -2.7999989986419678, 10.200000762939453}},
      {4,
       {225, 465, 705, 945},
       {-355.04998779296875, -117.44999694824219, 120.1500015258789, 357.75},
       {-22.299999237060547, -9.299999237060547, 3.7000010013580322, 16.700000762939453}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Builder s(c.n, 0);
    s.run(at::fn_8019D1BC);
    const auto made = s.made();
    // Six per slot and four for the whole scene: 16, 22 and 28 elements for two, three and four
    // slots. The test has to stop here on a mismatch because the loop below indexes made without a
    // bounds check.
    ASSERT_EQ(made.size(), 6 * c.n + 4);
    const u32 models[] = {12, 10, 4, 9, 8, 14};
    const u32 procs[] = {at::fn_8019C048, at::fn_8019C3EC, at::fn_8019C570, at::fn_8019C744, at::fn_8019CA38,
                         at::fn_8019CC74};
    for (u32 i = 0; i < c.n; ++i) {
      for (u32 k = 0; k < 6; ++k) {
        EXPECT_EQ(made[6 * i + k].model, model(models[k]));
        EXPECT_EQ(made[6 * i + k].proc, procs[k]);
      }
      // The first element starts at its slot's index, the next three at the slot's start frame and
      // the fifth at 0. The sixth takes its frame from the player's record, which the next test
      // covers.
      EXPECT_EQ(made[6 * i + 0].frame, f64(i));
      EXPECT_EQ(made[6 * i + 1].frame, c.start[i]);
      EXPECT_EQ(made[6 * i + 2].frame, c.start[i]);
      EXPECT_EQ(made[6 * i + 3].frame, c.start[i]);
      EXPECT_EQ(made[6 * i + 4].frame, 0.0);
    }
    EXPECT_EQ(s.fargs(at::fn_8018ECA8, 1), c.label_x);
    EXPECT_EQ(s.fargs(at::fn_8018ECA8, 2), std::vector<f64>(c.n, -11.0));
    EXPECT_EQ(s.args(at::fn_8018ECA8, 5), std::vector<u32>(c.n, 5));
    EXPECT_EQ(s.args(at::fn_8018ECA8, 6), std::vector<u32>(c.n, 5));
    const auto px = s.fargs(at::fn_8018FDC4, 1);
    // Entrant markers use this callee too, so only the first n calls are compared with the
    // portrait places.
    EXPECT_EQ(std::vector<f64>(px.begin(), px.begin() + c.n), c.portrait_x);
    EXPECT_EQ(s.u8_at(kLabel + 0x4D), 1);
    // Each slot's elements keep the slot index.
    for (u32 i = 0; i < c.n; ++i) EXPECT_EQ(s.u32_at(AltScene::element_gobj(6 * i + 3) + 0x2C), i);
  }
}

// Only slot 1's record is filled in, so a value taken from slot 0 would show. The portrait frame
// is costume * 30 + character, here 1 * 30 + 2 = 32, unless the random byte is set, which gives
// 201. The plate frame is 1 for slot type 0 and 4 for types 1 and 2.
TEST(TournamentAltBuild, ThePlayersRecordChoosesPlateFramePortraitFrameAndTheHandicapElement) {
  const struct {
    const char* what;
    u8 slot_type, random, handicap_switch;
    f64 v, portrait;
  } cases[] = {{"human", 0, 0, 0, 1.0, 32.0},
               {"cpu", 1, 0, 0, 4.0, 32.0},
               {"random", 2, 1, 0, 4.0, 201.0},
               {"handicaps", 0, 0, 1, 1.0, 32.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Builder s(2, 0);
    s.f.set_u8(kTour + 0x31, c.handicap_switch);
    s.f.set_u8(player(1) + 0, c.slot_type);
    s.f.set_u8(player(1) + 1, 2);
    s.f.set_u8(player(1) + 2, c.random);
    s.f.set_u8(player(1) + 3, 1);
    s.f.set_u8(player(1) + 5, 9);
    s.f.set_u16(player(1) + 6, 0x8123);
    s.run(at::fn_8019D1BC);
    // The handicap switch adds a seventh element to each slot, which moves slot 1's first element
    // from index 6 to 7 and the total from 16 to 18.
    const u32 per_slot = c.handicap_switch ? 7 : 6;
    const auto made = s.made();
    ASSERT_EQ(made.size(), 2 * per_slot + 4);
    EXPECT_EQ(made[per_slot + 5].frame, c.v);
    if (c.handicap_switch) {
      EXPECT_EQ(made[per_slot + 6].model, model(11));
      EXPECT_EQ(made[per_slot + 6].proc, at::fn_8019D074);
      EXPECT_EQ(made[per_slot + 6].frame, c.v);
      EXPECT_EQ(s.f32_at(AltScene::element_root(per_slot + 6) + 0x3C), 1004.5);  // handicap 9, shown
    }
    // Frames shown on slot 1's elements: the portrait's second child, the plate, the handicap.
    std::vector<f64> frames;
    std::vector<u32> joints;
    for (const testing::StubCall& call : s.f.calls_to(at::fn_8019044C)) {
      // A play names a joint, not an element, so calls are matched by address, from slot 1's first
      // root up to the root of the first scene-wide element. Child joints lie inside that range,
      // which keeps the portrait's child in and the drop-height plays out.
      if (call.arg(3) >= AltScene::element_root(per_slot) && call.arg(3) < AltScene::element_root(2 * per_slot)) {
        frames.push_back(call.farg(1));
        joints.push_back(call.arg(3));
      }
    }
    // The order counts: portrait, plate, then handicap, whose frame is the handicap value itself.
    std::vector<f64> expected{c.portrait, c.v};
    if (c.handicap_switch) expected.push_back(9.0);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(joints[0], AltScene::element_child(per_slot + 2, 1));
    // Index 1 is the second slot's call. 0x8123 has its top bit set, so a sign-extended read would
    // arrive as 0xFFFF8123.
    EXPECT_EQ(s.args(at::fn_8018ECA8, 3)[1], 0x8123u);
    EXPECT_EQ(s.args(at::fn_8018ECA8, 4)[1], c.slot_type);
    EXPECT_EQ(s.args(at::fn_8019BA08, 4)[1], AltScene::element_root(per_slot + 1));
    // The pose figure and the panels sit at y -2.5, the handicap element at -2.
    EXPECT_EQ(s.f32_at(AltScene::element_root(per_slot) + 0x3C), -2.5);
    // Each slot makes three of these calls, so index 3 is slot 1's first.
    EXPECT_EQ(s.args(at::TUL_MObjRemoveAnimByFlags, 3)[3], AltScene::element_child(per_slot, 0) + 0xC0);
    EXPECT_EQ(s.args(at::TUL_MObjRemoveAnimByFlags, 4), std::vector<u32>(6, 4));
  }
}

TEST(TournamentAltBuild, TheDropTableHoldsTheSixthChildsHeightAtFramesTenToFifty) {
  Builder s(2, 0);
  s.run(at::fn_8019D1BC);
  const u32 source = 12 + 2;  // after the slot elements and two scene-wide ones
  EXPECT_EQ(s.made()[source].model, model(0));
  EXPECT_EQ(s.made()[source].proc, 0u);
  const u32 sixth = AltScene::element_child(source, 5);
  // Entry k holds the height at frame k + 10, so entry 0 is 1005 and entry 40 is 1025. The builder
  // has to read the joint again after each play; a single read would fill the table with one
  // value.
  for (u32 k = 0; k <= 40; ++k) EXPECT_EQ(s.f32_at(0x803DA300 + 4 * k), 1000.0 + (k + 10) / 2.0) << k;
  u32 calls = 0;
  // Each comparison adds 0 or 1, so 41 means one play per table entry and no extra frame.
  for (const testing::StubCall& call : s.f.calls_to(at::fn_8019044C)) calls += call.arg(3) == sixth;
  EXPECT_EQ(calls, 41u);
  EXPECT_EQ(s.calls_count(at::__assert), 0u);
  const auto made = s.made();
  EXPECT_EQ(made[12].proc, at::fn_8019CFA4);
  EXPECT_EQ(made[13].proc, at::fn_8019C6AC);
  EXPECT_EQ(made[15].proc, at::fn_8019CBFC);
}

TEST(TournamentAltBuild, AMissingSixthChildStopsAfterTheFirstFrame) {
  Builder s(0, 0);
  // The drop source is the third element made: give it five children only.
  s.f.stub(at::fn_8019035C, [&s](rt::Cpu& c) {
    const u32 n = s.gobjs_made++;
    c.regs.gpr[3] = AltScene::make_gobj(c, n);
    // Clearing the link at +0x08 of the fifth child ends the chain of children there, so the walk
    // to the sixth finds null.
    if (n == 2) rt::write32(c, AltScene::element_child(n, 4) + 0x08, 0);
  });
  // Throwing ends the run at the first assert. A stub that returned would let the builder go on
  // with a null joint.
  s.f.stub(at::__assert, [](rt::Cpu&) { throw 1; });
  EXPECT_THROW(s.run(at::fn_8019D1BC), int);
  EXPECT_EQ(s.args(at::__assert, 4), std::vector<u32>{1006});
  // The single play on joint 0 shows that the builder plays the frame before it checks the joint.
  EXPECT_EQ(s.args(at::fn_8019044C, 3), std::vector<u32>{0});
}

// Places 2, 0 and 7 differ from the entrants' indices so that the two layouts can't be confused.
// Markers go by place, about 6 apart from -21.5: place 2 is near -9.5 and place 7 near 20.5. Name
// texts go by index, about 60 apart from -215.
TEST(TournamentAltBuild, EachEntrantGetsAMarkerAtItsPreviousPlaceAndANameTextAtItsIndex) {
  Builder s(0, 3);
  const u8 prev[] = {2, 0, 7};
  for (u32 e = 0; e < 3; ++e) {
    s.f.set_u8(entrant(e) + 15, prev[e]);
    s.f.set_u8(entrant(e) + 3, u8(4 + e));
    s.f.set_u8(entrant(e) + 7, 1);
    s.f.set_u16(entrant(e) + 9, u16(0x8000 + e));
  }
  s.f.set_u8(entrant(1) + 5, 1);
  // All condition bits start set, so the float_args() checks below can't pass merely because the
  // register began at zero.
  s.cpu().regs.cr = ~0u;
  s.run(at::fn_8019D1BC);
  const auto made = s.made();
  ASSERT_EQ(made.size(), 4u + 3);
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 1), (std::vector<f64>{-9.500005722045898, -21.5, 20.499980926513672}));
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 2), std::vector<f64>(3, 17.0));
  EXPECT_EQ(s.fargs(at::fn_8018FDC4, 3), std::vector<f64>(3, 0.009999999776482582));
  EXPECT_EQ(s.fargs(at::TUL_SisLib_803A6B98, 1), (std::vector<f64>{-215.0, -155.00003051757812, -95.00006103515625}));
  EXPECT_EQ(s.fargs(at::TUL_SisLib_803A6B98, 2), std::vector<f64>(3, -172.0));
  for (const testing::StubCall& call : s.f.calls_to(at::TUL_SisLib_803A6B98)) EXPECT_FALSE(call.float_args());
  // Each entrant has its own 20-byte buffer, and the same address must go on to the text call.
  EXPECT_EQ(s.args(at::fn_8018F00C, 3),
            (std::vector<u32>{kBuilderSp + 44, kBuilderSp + 64, kBuilderSp + 84}));
  EXPECT_EQ(s.args(at::fn_8018F00C, 4), (std::vector<u32>{0x8000, 0x8001, 0x8002}));
  EXPECT_EQ(s.args(at::TUL_SisLib_803A6B98, 4), s.args(at::fn_8018F00C, 3));
  EXPECT_EQ(s.args(at::TUL_SisLib_803A6754, 4), std::vector<u32>(3, kCanvas));
  for (u32 e = 0; e < 3; ++e) {
    const u32 text = kTexts + 0x100 * e;
    EXPECT_EQ(s.u32_at(kTour + 0x534 + 4 * e), text);
    EXPECT_EQ(s.f32_at(text + 0x24), 0.10000000149011612);
    EXPECT_EQ(s.f32_at(text + 0x28), 0.10000000149011612);
    EXPECT_EQ(s.u8_at(text + 0x49), 1);
    EXPECT_EQ(s.u8_at(text + 0x4A), 1);
    EXPECT_EQ(s.u8_at(text + 0x4C), 1);
    EXPECT_EQ(s.u32_at(AltScene::element_gobj(4 + e) + 0x2C), e);
  }
  EXPECT_EQ(s.fargs(at::TUL_SisLib_803A7548, 1), std::vector<f64>(3, 0.3499999940395355));
  EXPECT_EQ(s.fargs(at::TUL_SisLib_803A7548, 2), std::vector<f64>(3, 0.6000000238418579));
  // The markers' frames: costume 1 · 30 + character, entrant 1 random.
  std::vector<f64> frames;
  // With no slots the markers start at element 4. The address test leaves out the plays on the
  // drop-height joint, which belongs to element 2.
  for (const testing::StubCall& call : s.f.calls_to(at::fn_8019044C))
    if (call.arg(3) >= AltScene::element_root(4)) frames.push_back(call.farg(1));
  EXPECT_EQ(frames, (std::vector<f64>{34.0, 201.0, 36.0}));
}

TEST(TournamentAltBuild, NoMoreThanSixteenEntrantsGetMarkersAndNameTexts) {
  Builder s(0, 20);
  // 1396 is 0x534 + 4 * 16, the first byte past sixteen text pointers, where entrants 16 to 19
  // would store theirs.
  for (u32 k = 0; k < 64; ++k) s.f.set_u8(kTour + 1396 + k, 0xA5);
  s.run(at::fn_8019D1BC);
  EXPECT_EQ(s.made().size(), 4u + 16);
  EXPECT_EQ(s.calls_count(at::TUL_SisLib_803A6754), 16u);
  EXPECT_EQ(s.stores_in(kTour + 1396, 64), 0u);
  // Sixteen 20-byte name buffers from +44 end at +364. The range covers the rest of the 592-byte
  // frame and 64 bytes above the stack top, so a seventeenth name would be caught.
  EXPECT_EQ(s.stores_in(testing::kStackTop - 592 + 364, 592 - 364 + 64), 0u);
}

// ---- The set-up ----

struct SceneSetUp : AltScene {
  explicit SceneSetUp(u32 n) {
    plant(at::fn_8019DD60,
          {at::gm_GetTournamentData, at::lbAudioAx_800237A8, at::fn_80190174, at::fn_801901F8, at::fn_801902F0,
           at::fn_8019027C, at::fn_8019035C, at::fn_8019035C, at::TUL_SisLib_803A6754, at::fn_8019D1BC,
           at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink});
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u32(at::lbl_804D6690, kScene);
    f.set_u32(kScene + 0, kSceneList);
    for (u32 k = 0; k < 8; ++k) f.set_u32(kSceneList + 4 * k, model(k));
    f.set_u32(kScene + 4, 0x80715000);
    f.set_u32(0x80715000, 0x80715100);  // the camera description
    // The descriptor's +4 and +12 lead through one more pointer, to 0x80715100 and 0x80717100,
    // while the value at +8 is handed on as it is.
    f.set_u32(kScene + 8, 0x80716000);
    f.set_u32(kScene + 12, 0x80717000);
    f.set_u32(0x80717000, 0x80717100);  // the fog description
    f.set_u32(at::lbl_804D663C, kCanvas);
    answer(at::fn_80190174, 0x80718000);
    answer(at::GObj_Create, 0x80719000);
    answer(at::TUL_FogLoadDesc, 0x8071A000);
    // The top bit is set, so the later check for 0xC4 fails if the byte is sign-extended on its
    // way to the callee.
    f.set_u8(at::TUL_GObj_FogKind, 0xC4);
    // A fill that is neither zero nor a start value makes bytes the set-up leaves alone
    // recognisable.
    for (u32 k = 0; k < 64; ++k) f.set_u8(kStatics + k, 0xEE);
    // The label text has its scale before the builder runs.
    f.stub(at::fn_8019D1BC, [this](rt::Cpu& c) {
      label_scale_seen = {ppc::single_to_double(rt::read32(c, kTexts + 0x24)),
                          ppc::single_to_double(rt::read32(c, kTexts + 0x28))};
    });
  }
  std::vector<f64> label_scale_seen;
};

TEST(TournamentAltBuild, TheEntrySoundFollowsTheVariantUnlessSkippedAndTheSkipIsCleared) {
  const struct {
    const char* what;
    u8 skip;
    u32 variant;
    std::vector<u32> sound;
  } cases[] = {{"front", 0, 1, {30021}}, {"back", 0, 0, {30022}}, {"other", 0, 2, {30022}}, {"skipped", 0x80, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneSetUp s(2);
    s.f.set_u8(kTour + 0x2C, c.skip);
    // The two variant words always disagree about being 1, so reading the wrong one picks the
    // wrong sound: "front" would give 30022 and "other" 30021.
    s.f.set_u32(at::gm_804771C4 + 4, c.variant);
    s.f.set_u32(kTour + 4, c.variant == 1 ? 0 : 1);  // the answered record's +4 is not the one read
    s.run(at::fn_8019DD60);
    EXPECT_EQ(s.args(at::lbAudioAx_800237A8, 3), c.sound);
    if (!c.sound.empty()) {
      EXPECT_EQ(s.args(at::lbAudioAx_800237A8, 4), std::vector<u32>{127});
      EXPECT_EQ(s.args(at::lbAudioAx_800237A8, 5), std::vector<u32>{64});
    }
    EXPECT_EQ(s.u8_at(kTour + 0x2C), 0);
  }
}

TEST(TournamentAltBuild, TheSetUpMakesCamerasLightsElementsLabelBuilderAndFogInOrder) {
  SceneSetUp s(2);
  s.run(at::fn_8019DD60);
  // The whole sequence is compared, so a moved, extra or missing call fails.
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::gm_GetTournamentData, at::lbAudioAx_800237A8, at::fn_80190174,
                                           at::fn_801901F8, at::fn_801902F0, at::fn_8019027C, at::fn_8019035C,
                                           at::fn_8019035C, at::TUL_SisLib_803A6754, at::fn_8019D1BC,
                                           at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                           at::GObj_SetupGXLink}));
  EXPECT_EQ(s.args(at::fn_80190174, 3), std::vector<u32>{0x80715100});
  EXPECT_EQ(s.args(at::fn_801901F8, 3), std::vector<u32>{0x80715100});
  // 0x80718000 is the planted answer of fn_80190174, so its result must be what goes on to this
  // call.
  EXPECT_EQ(s.args(at::fn_801902F0, 3), std::vector<u32>{0x80718000});
  EXPECT_EQ(s.args(at::fn_8019027C, 3), std::vector<u32>{0x80716000});
  EXPECT_EQ(s.args(at::fn_8019035C, 4), (std::vector<u32>{model(5), model(4)}));
  EXPECT_EQ(s.args(at::fn_8019035C, 9), (std::vector<u32>{at::fn_8019BF18, at::fn_8019BF8C}));
  EXPECT_EQ(s.args(at::fn_8019035C, 6), (std::vector<u32>{26, 26}));
  EXPECT_EQ(s.args(at::fn_8019035C, 7), (std::vector<u32>{2, 2}));
  EXPECT_EQ(s.u32_at(kTour + 0x52C), kTexts);
  EXPECT_EQ(s.label_scale_seen, (std::vector<f64>{0.054944999516010284, 0.07999999821186066}));
  EXPECT_EQ(s.u8_at(kTexts + 0x49), 1);
  EXPECT_EQ(s.u8_at(kTexts + 0x4A), 1);
  EXPECT_EQ(s.args(at::GObj_Create, 3), std::vector<u32>{14});
  EXPECT_EQ(s.args(at::GObj_Create, 4), std::vector<u32>{26});
  EXPECT_EQ(s.args(at::TUL_FogLoadDesc, 3), std::vector<u32>{0x80717100});
  EXPECT_EQ(s.args(at::TUL_GObjObject_80390A70, 4), std::vector<u32>{0xC4});
  EXPECT_EQ(s.args(at::TUL_GObjObject_80390A70, 5), std::vector<u32>{0x8071A000});
  EXPECT_EQ(s.args(at::GObj_SetupGXLink, 4), std::vector<u32>{at::TUL_GObj_FogCallback});
  EXPECT_EQ(s.args(at::GObj_SetupGXLink, 5), std::vector<u32>{0});
}

TEST(TournamentAltBuild, TheSetUpResetsTheCountersAndOnlyTheSlotsOfThePlayers) {
  for (const u32 n : {0u, 2u, 4u}) {
    SCOPED_TRACE(n);
    SceneSetUp s(n);
    s.run(at::fn_8019DD60);
    // These counters belong to the scene, not to a slot, and are reset even with no players.
    EXPECT_EQ(s.u32_at(kStatics), 0u);
    EXPECT_EQ(s.u16_at(kStatics + 4), 0u);
    EXPECT_EQ(s.u8_at(kStatics + 0x0E), 80);
    EXPECT_EQ(s.u8_at(kStatics + 0x0F), 0);
    EXPECT_EQ(s.u8_at(kStatics + 0x1C), 0xEE);  // never reset
    for (u32 i = 0; i < 4; ++i) {
      // Slots at or above the player count must keep the fill: with two players, slots 2 and 3
      // still read 0xEE.
      const bool reset = i < n;
      EXPECT_EQ(s.u8_at(kStatics + 0x18 + i), reset ? 0 : 0xEE);
      EXPECT_EQ(s.u16_at(kStatics + 0x06 + 2 * i), reset ? 0 : 0xEEEE);
      EXPECT_EQ(s.u8_at(kStatics + 0x10 + i), reset ? 0 : 0xEE);
      const u8 anim_start[] = {0, 0, 30, 0, 0, 0};
      for (u32 k = 0; k < 6; ++k) EXPECT_EQ(s.u8_at(anim(i) + k), reset ? anim_start[k] : 0xEE);
      EXPECT_EQ(s.u8_at(kStatics + 0x38 + i), reset ? 6 : 0xEE);
    }
  }
}

}  // namespace
}  // namespace korv::game::tournament_alt_build_test
