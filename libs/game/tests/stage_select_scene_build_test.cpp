// The stage select scene's full build on the port fixture: the archive by
// language, the globals, camera, lights (and the light assertion), fog, every
// model object in build order with its priorities and processes, the
// icons' availability and pictures (pairs, singles that a lock hides, the
// random icon), the cursor's frame by controlling port and its start
// translation, the records of highlight, preview and marker, and the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_scene_build_test {
namespace {

// Entry point of the build under test. It is also the base of the planted code, so call site n
// sits at OnEnter + 4n and returns to OnEnter + 4n + 4.
constexpr u32 OnEnter = 0x8025A998;
// Guest functions by address. Some are stubbed callees, others (the fn_ ones, the two mn_ ones and
// the object callbacks) only turn up as arguments the build hands on.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90, lbArchive_LoadArchive = 0x80016BE0,
              TUL_ArchiveGetPublicAddress = 0x80380358, TUL_CObjLoadDesc = 0x8036A590,
              GObj_SetupGXLinkMax = 0x8039075C, TUL_LObjLoadDesc = 0x803672DC, TUL_FogLoadDesc = 0x8037DC38,
              gm_80164430 = 0x80164430, lb_8000C1C0 = 0x8000C1C0, TUL_JObjSetFlags = 0x80371D00,
              TUL_JObjSetFlagsAll = 0x80371D9C, gmMainLib_8015ECB0 = 0x8015ECB0, lbAudioAx_80023F28 = 0x80023F28,
              TUL_GObj_803910D8 = 0x803910D8, mn_8022BA1C = 0x8022BA1C, TUL_GObj_LObjCallback = 0x80391044,
              fn_8025A310 = 0x8025A310, fn_8025A090 = 0x8025A090, fn_8025A560 = 0x8025A560,
              fn_8025A91C = 0x8025A91C, fn_8025A974 = 0x8025A974, fn_80259D84 = 0x80259D84;
constexpr u32 TUL_Free = 0x8037F1B0, TUL_MemAlloc = 0x8037F1E4, GObj_InitUserData = 0x80390B68,
              TUL_JObjAddAnimAll = 0x8036FB5C, mn_8022EAE0 = 0x8022EAE0, TUL_ForeachAnim = 0x80364C08,
              TUL_JObjReqAnimAllByFlags = 0x8036F7B0, TUL_JObjReqAnimAll = 0x8036F8BC,
              TUL_JObjAnimAll = 0x80370928, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjSetMtxDirtySub = 0x803732E8,
              assert_fn = 0x80388220, TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0,
              GObj_SetupGXLink = 0x8039069C, TUL_GObjObject_80390A70 = 0x80390A70,
              TUL_GObj_JObjCallback = 0x80391070;
// Guest globals the build writes. The tests read them back at these addresses, and the fixture
// seeds several with values that must not survive.
constexpr u32 kArchive = 0x804D6C94, kModels = 0x804D6C98, kCamGObj = 0x804D6C9C, kButtons = 0x804D6CA0,
              kDelay = 0x804D6CA4, kStickX = 0x804D6CAC, kStickY = 0x804D6CAD, kCurrent = 0x804D6CAE,
              kState = 0x804D6CAF, kPort = 0x804D50A0, kMenCam = 0x804D6BC4, kData = 0x804D6C90;
constexpr u32 kIcons = 0x803F06D0, kCursorStart = 0x803B8550;
// Made-up guest memory for the inputs and for what the stubs hand out. The bases lie far enough
// apart that the objects, joints and records of one build never overlap: 29 objects of 0x100
// bytes, 26 joint trees of 0x4000 and 3 records of 0x10.
constexpr u32 kRecord = 0x80A40000, kLoaded = 0x80A41000, kSceneData = 0x80A42000;
constexpr u32 kGObjBase = 0x80C00000, kJointBase = 0x80D00000, kRecBase = 0x80A50000;

// Icon records are 28 bytes apart. These tests use the joint word at +0, the state byte at +8, the
// picture byte at +9 and the stage id at +11.
constexpr u32 icon(u32 i) { return kIcons + 28 * i; }
// Marker value for the joint description of model set n. The set's three animation words are this
// value plus 1, 2 and 3. The stubs never follow them, so they only have to be distinct.
constexpr u32 set_joint(u32 n) { return 0x80B00000 + 0x40 * n; }

// The build's guest calls as planted code, one bl per call site in the order
// of the build's steps (a loop's calls once), and the sites each step's calls
// return after, repeated where the step loops and chosen where it branches.
struct BuildListing {
  // Callee of each call site in address order. A position in this vector is the site's identity
  // everywhere else in the struct, so the order of the add calls is the order of the sites.
  std::vector<u32> planted;
  // Kept apart from the lists around it because a normal build never returns from this site; only
  // the missing light test looks for it.
  u32 light_assert = 0;
  // Sites in order, per step.
  std::vector<u32> head, lights_head, lights_tail, fog, background, backdrop, layout, layout_loop, availability;
  // Sites of one pass through the pair loop. All eleven pairs go through the same sites, so they
  // are listed once and repeated by trace().
  std::vector<u32> pair, pair_tail, random, cursor, highlight, preview, marker, music;
  // State 0 (hidden) has a site of its own, never reached: the availability
  // step has just set every state to 1 or 2.
  struct Choice {
    // Both sites call the same function, so the callee alone can't tell a locked icon from a shown
    // one; the return address can.
    u32 locked, shown;
  };
  std::vector<Choice> pair_icons;  // icon 2k, then 2k+1
  // Sites for an icon with an object of its own: the common head, then either one call that hides
  // it or four that set and stop its picture.
  struct Singles {
    std::vector<u32> head;
    u32 locked;
    std::vector<u32> shown;
  };
  Singles singles_24, singles_22;

  // Appends one call site and returns its index. Dropping the result still reserves the slot,
  // which is how sites that must not be reached are put in the listing without entering any
  // expected trace.
  u32 add(u32 callee) {
    planted.push_back(callee);
    return u32(planted.size() - 1);
  }
  std::vector<u32> add(std::initializer_list<u32> callees) {
    std::vector<u32> out;
    for (const u32 c : callees) out.push_back(add(c));
    return out;
  }
  // The six calls every model object starts with, in build order. Each use plants a fresh set of
  // sites, since the build repeats the sequence in place for each kind of model.
  std::vector<u32> model() {
    return add({GObj_Create, TUL_JObjLoadJoint, TUL_GObjObject_80390A70, GObj_SetupGXLink, TUL_GObj_SetupProc,
                TUL_JObjAddAnimAll});
  }
  // A model object's sites, then the sites of the calls that follow it.
  std::vector<u32> model_then(std::initializer_list<u32> callees) {
    std::vector<u32> out = model();
    for (const u32 c : callees) out.push_back(add(c));
    return out;
  }
  Singles singles() {
    Singles s;
    s.head = model_then({lb_8000C1C0});
    // The index is dropped on purpose, but the slot has to exist: without it every later site
    // would be off by one.
    add(TUL_JObjSetFlagsAll);  // state 0
    s.locked = add(TUL_JObjSetFlagsAll);
    s.shown = add({TUL_JObjReqAnimAll, TUL_JObjReqAnimAllByFlags, TUL_JObjAnimAll, TUL_ForeachAnim});
    return s;
  }

  // The sites a build visits in turn when the stages `available` are.
  std::vector<u32> trace(const std::vector<u32>& available) const {
    // Unrolls the listing into the exact sequence of site indices that one build should return
    // after, following its loops and branches for the given stage ids.
    std::vector<u32> out;
    auto run = [&out](const std::vector<u32>& sites, u32 times = 1) {
      for (u32 n = 0; n < times; ++n) out.insert(out.end(), sites.begin(), sites.end());
    };
    // Takes an icon index, while the list holds stage ids; the fixture gives icon i the id 0x40 +
    // i.
    auto on = [&available](u32 i) {
      return std::find(available.begin(), available.end(), 0x40 + i) != available.end();
    };
    run(head);
    run(lights_head);
    run(lights_tail);
    run(fog);
    run(background);
    run(backdrop);
    run(layout);
    // The first icon position is animated by the layout step itself, so 18 more passes make the 19
    // positions: 11 pairs, 5 singles, the random icon and 2 singles.
    run(layout_loop, 18);
    run(availability, 29);
    for (u32 k = 0; k < 11; ++k) {
      run(pair);
      // Half h of pair k is icon 2k + h, so k = 1, h = 1 asks for icon 3. The two halves have
      // separate sites in the loop body.
      for (u32 h = 0; h < 2; ++h) run({on(2 * k + h) ? pair_icons[h].shown : pair_icons[h].locked});
      run(pair_tail);
    }
    auto run_singles = [&](const Singles& s, u32 first, u32 count) {
      for (u32 c = first; c < first + count; ++c) {
        run(s.head);
        if (on(c))
          run(s.shown);
        else
          run({s.locked});
      }
    };
    // Icons 24 to 28 come before the random icon, and 22 and 23 after it. This build order also
    // decides which object numbers the icons get.
    run_singles(singles_24, 24, 5);
    run(random);
    run_singles(singles_22, 22, 2);
    for (const auto* step : {&cursor, &highlight, &preview, &marker, &music}) run(*step);
    return out;
  }
};

// Plants the sites strictly in the order the calls have in the build. An entry added, removed or
// moved here shifts the index of every site after it.
BuildListing build_listing() {
  BuildListing l;
  l.head = l.add({lbLang_IsSavedLanguageUS, lbArchive_LoadArchive, TUL_ArchiveGetPublicAddress, GObj_Create,
                  TUL_CObjLoadDesc, TUL_GObjObject_80390A70, GObj_SetupGXLinkMax, TUL_GObj_SetupProc});
  l.lights_head = l.add({GObj_Create, TUL_LObjLoadDesc, TUL_LObjLoadDesc});
  // Sits between the two light lists because the check comes after both lights are loaded and
  // before they are attached. It is index 11: eight sites in the head and three in lights_head
  // come first.
  l.light_assert = l.add(assert_fn);
  l.lights_tail = l.add({TUL_GObjObject_80390A70, GObj_SetupGXLink});
  l.fog = l.add({GObj_Create, TUL_FogLoadDesc, TUL_GObjObject_80390A70, GObj_SetupGXLink});
  l.background = l.model_then({TUL_GObj_SetupProc, TUL_JObjReqAnimAll, TUL_JObjAnimAll});
  l.backdrop = l.model_then({TUL_JObjReqAnimAll, TUL_JObjAnimAll});
  l.layout = l.model_then({TUL_JObjReqAnimAll, TUL_JObjAnimAll});
  l.layout_loop = l.add({TUL_JObjReqAnimAll, TUL_JObjAnimAll});
  l.availability = {l.add(gm_80164430)};
  l.pair = l.model_then({lb_8000C1C0});
  // Each half of a pair has three sites: locked, state 0 and shown. The middle one is planted but
  // not recorded.
  for (u32 h = 0; h < 2; ++h) {
    BuildListing::Choice c;
    c.locked = l.add(TUL_JObjReqAnimAllByFlags);
    l.add(TUL_JObjSetFlags);  // state 0
    c.shown = l.add(TUL_JObjReqAnimAllByFlags);
    l.pair_icons.push_back(c);
  }
  l.pair_tail = l.add({TUL_JObjAnimAll, TUL_ForeachAnim});
  l.singles_24 = l.singles();
  l.random =
      l.model_then({lb_8000C1C0, TUL_JObjReqAnimAll, TUL_JObjReqAnimAllByFlags, TUL_JObjAnimAll, TUL_ForeachAnim});
  // A second call on purpose: icons 22 and 23 go through their own copy of the code, so they need
  // sites distinct from those of icons 24 to 28.
  l.singles_22 = l.singles();
  // The cursor's whole-translation write asserts on a null joint or vector, then marks the joint.
  l.cursor = l.model_then(
      {TUL_GObj_SetupProc, TUL_JObjReqAnimAll, TUL_JObjReqAnimAllByFlags, TUL_JObjAnimAll, TUL_ForeachAnim});
  // Two assertion sites, reserved but left out of the cursor's trace; the marking call after them
  // is the one a good build returns from.
  l.add({assert_fn, assert_fn});
  l.cursor.push_back(l.add(TUL_JObjSetMtxDirtySub));
  l.highlight = l.model_then({TUL_MemAlloc, GObj_InitUserData, TUL_GObj_SetupProc});
  // The translation x writes of the preview and the marker: assert, then mark.
  l.preview = l.model_then(
      {TUL_MemAlloc, GObj_InitUserData, TUL_GObj_SetupProc, TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim});
  l.add(assert_fn);
  l.preview.push_back(l.add(TUL_JObjSetMtxDirtySub));
  l.marker = l.model_then({TUL_MemAlloc, GObj_InitUserData, TUL_GObj_SetupProc});
  l.add(assert_fn);
  l.marker.push_back(l.add(TUL_JObjSetMtxDirtySub));
  l.music = l.add({gmMainLib_8015ECB0, lbAudioAx_80023F28});
  return l;
}

class StageSceneBuild : public ::testing::Test {
 protected:
  // The three counters number the objects, joints and records handed out, so an address tells the
  // place in build order. A test that builds more than once must set them back to 0 first, or the
  // expected addresses no longer hold.
  u32 gobjs = 0, joints = 0, recs = 0, us = 1, light1 = 0x80A43000;
  std::vector<u32> available;  // stage ids the availability query accepts
  StageSceneBuild() {
    f.register_unit("vantor/mn/mnstagesel");
    // Calls whose effect the build's checks don't need. They are only recorded, so the tests can
    // inspect their arguments and return addresses.
    for (const u32 a : {TUL_GObj_SetupProc, GObj_SetupGXLink, GObj_SetupGXLinkMax, TUL_JObjAddAnimAll,
                        GObj_InitUserData, TUL_ForeachAnim, TUL_JObjReqAnimAllByFlags, TUL_JObjReqAnimAll,
                        TUL_JObjAnimAll, TUL_JObjSetMtxDirtySub, lb_8000C1C0, TUL_JObjSetFlags, TUL_JObjSetFlagsAll,
                        lbAudioAx_80023F28})
      f.stub(a);
    // Throws so that a failed guest assertion ends the build at that point instead of running on
    // past it.
    f.stub(assert_fn, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.stub(lbLang_IsSavedLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    f.stub(lbArchive_LoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = kLoaded; });
    f.stub(TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = kSceneData; });
    f.stub(TUL_CObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A44000; });
    // The two lights are told apart by their description pointer: the first gets light1, which a
    // test can set to 0, and the other a fixed address.
    f.stub(TUL_LObjLoadDesc, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 0x80A45004 ? light1 : 0x80A43800;
    });
    f.stub(TUL_FogLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A46000; });
    // Yes is 0x100, with the low byte clear, so a build that looked only at the low byte would
    // take every stage for locked.
    f.stub(gm_80164430, [this](rt::Cpu& c) {
      c.regs.gpr[3] = std::find(available.begin(), available.end(), c.regs.gpr[3]) != available.end() ? 0x100 : 0;
    });
    // A value with its upper bits set, so any narrowing or masking on the way to the music call
    // would show.
    f.stub(gmMainLib_8015ECB0, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF85; });
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = kGObjBase + 0x100 * gobjs++; });
    // Stores the attached thing at +0x28 of the object, so it can be read back from guest memory
    // after attaching.
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    // Steps of 0x10 leave room for the largest record, which is 8 bytes.
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kRecBase + 0x10 * recs++; });
    // Each loaded joint has a chain of 20 children at +0x100 steps: first
    // child at +0x10, next siblings at +8.
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      // Twenty children reach up to +0x1400, well inside the 0x4000 step to the next tree. The
      // layout object needs 19 of them, one for each icon position.
      const u32 j = kJointBase + 0x4000 * joints++;
      rt::write32(c, j + 0x10, j + 0x100);
      for (u32 m = 1; m < 20; ++m) rt::write32(c, j + 0x100 * m + 8, j + 0x100 * (m + 1));
      c.regs.gpr[3] = j;
    });

    f.set_u32(kSceneData, 0x80A45000);  // camera description
    // The next three words are the descriptions of the first light, the second light and the fog.
    f.set_u32(kSceneData + 4, 0x80A45004);
    f.set_u32(kSceneData + 8, 0x80A45008);
    f.set_u32(kSceneData + 12, 0x80A4500C);
    // Eleven model sets of four words follow from +16: the joint description, then the three
    // animation words. Set 4, for example, starts at +80.
    for (u32 n = 0; n < 11; ++n) {
      f.set_u32(kSceneData + 16 + 16 * n, set_joint(n));
      for (u32 w = 1; w < 4; ++w) f.set_u32(kSceneData + 16 + 16 * n + 4 * w, set_joint(n) + w);
    }
    for (u32 i = 0; i < 30; ++i) {
      f.set_u8(icon(i) + 8, 7);  // overwritten for 0..28
      // An odd picture byte for every icon, so halving has to round: icon 0 has 23, which halves
      // to 11. The largest, 81 for icon 29, still fits the byte.
      f.set_u8(icon(i) + 9, u8(2 * i + 23));
      f.set_u8(icon(i) + 11, u8(0x40 + i));
    }
    // Three different values that a float holds exactly, so a swapped or missing component shows
    // in the bit comparison.
    f.set_u32(kCursorStart, std::bit_cast<u32>(-3.5f));
    f.set_u32(kCursorStart + 4, std::bit_cast<u32>(12.25f));
    f.set_u32(kCursorStart + 8, std::bit_cast<u32>(0.75f));
    // The controlling port counted from one. The build stores 2 for it in kPort, and the cursor's
    // frame adds the one back.
    f.set_u8(kRecord + 0, 3);
    f.set_u8(kRecord + 3, 0xFF);
    // Values the build must replace.
    f.set_u32(kButtons, 0xFFFF);
    f.set_u32(kDelay, 3);
    f.set_u8(kStickX, 9);
    f.set_u8(kStickY, 9);
    f.set_u8(kCurrent, 4);
    f.set_u8(kState, 2);
  }
  // Hands the scene record to the build in r3, as the guest caller does.
  void enter() {
    f.cpu().regs.gpr[3] = kRecord;
    f.call(OnEnter);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Takes the number of the model, not of the game object. The camera, lights and fog take the
  // first three objects and load no joint, so model k belongs to object 3 + k.
  u32 joint_of_object(u32 k) { return kJointBase + 0x4000 * k; }
  // The planted site each recorded call returns after (its index in
  // `planted`), checked to be a site of the callee called; ~0 for a return
  // elsewhere.
  std::vector<u32> sites_of_calls(const std::vector<u32>& planted) {
    // Turns each return address back into a site index. The check inside is non-fatal, so one run
    // reports every call that returns to the wrong place.
    std::vector<u32> out;
    for (const auto& c : f.calls()) {
      const u32 off = c.lr - OnEnter;
      // Inverts the planting: a return to +0x30 is 48 / 4 - 1 = site 11. An unaligned offset, or
      // one below 4, becomes ~0, which fails the range test that follows; so does a return address
      // below OnEnter, since the subtraction wraps to a huge number.
      const u32 k = off % 4 == 0 && off >= 4 ? off / 4 - 1 : ~0u;
      const bool at_site = k < planted.size() && planted[k] == c.target;
      EXPECT_TRUE(at_site) << fmt::format("{:08X} returns to +{:#x}", c.target, off);
      out.push_back(at_site ? k : ~0u);
    }
    return out;
  }
  testing::PortFixture f;
};

TEST_F(StageSceneBuild, ArchiveGlobalsCameraLightsAndFog) {
  for (const u32 lang : {1u, 0u}) {
    SCOPED_TRACE(lang);
    us = lang;
    // Both rounds must start from empty call records and fresh addresses. The checks after the
    // loop therefore see only the second round, the one with language answer 0.
    f.clear_calls();
    gobjs = joints = recs = 0;
    enter();
    EXPECT_EQ(f.calls_to(lbArchive_LoadArchive)[0].arg(3), lang ? 0x803F0A18u : 0x803F0A24u);
    EXPECT_EQ(word(kArchive), kLoaded);
    const auto pub = f.calls_to(TUL_ArchiveGetPublicAddress)[0];
    EXPECT_EQ(pub.arg(3), kLoaded);
    EXPECT_EQ(pub.arg(4), 0x803F0A30u);
    EXPECT_EQ(word(kMenCam), 0x80A45000u);
    EXPECT_EQ(word(kModels), kSceneData + 16);
    EXPECT_EQ(word(kData), kRecord);
    EXPECT_EQ(rt::read8(f.cpu(), kState), 0u);
    EXPECT_EQ(word(kButtons), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kStickX), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kStickY), 0u);
    // One past the last icon index, 29, so it matches no icon: nothing is selected yet.
    EXPECT_EQ(rt::read8(f.cpu(), kCurrent), 30u);
    EXPECT_EQ(rt::read8(f.cpu(), kPort), 2u);
    EXPECT_EQ(word(kDelay), 20u);
  }
  const auto created = f.calls_to(GObj_Create);
  // Fatal, because the loop below indexes the first three calls.
  ASSERT_GE(created.size(), 3u);
  const u32 want_first[3][3] = {{2, 3, 128}, {3, 4, 128}, {14, 15, 0}};
  for (u32 k = 0; k < 3; ++k)
    EXPECT_EQ((std::vector<u32>{created[k].arg(3), created[k].arg(4), created[k].arg(5)}),
              (std::vector<u32>{want_first[k][0], want_first[k][1], want_first[k][2]}));
  for (u32 k = 3; k < created.size(); ++k)
    EXPECT_EQ((std::vector<u32>{created[k].arg(3), created[k].arg(4), created[k].arg(5)}),
              (std::vector<u32>{4, 5, 128}));
  // The 26 models are background, backdrop and layout, 11 pairs, 5 singles, the random icon, 2
  // singles, then cursor, highlight, preview and marker.
  EXPECT_EQ(created.size(), 3u + 26u);
  // Camera
  EXPECT_EQ(word(kCamGObj), kGObjBase);
  EXPECT_EQ(f.calls_to(TUL_CObjLoadDesc)[0].arg(3), 0x80A45000u);
  EXPECT_EQ(word(kGObjBase + 0x20), 0u);
  EXPECT_EQ(word(kGObjBase + 0x24), 17u);
  const auto attach = f.calls_to(TUL_GObjObject_80390A70);
  EXPECT_EQ(attach[0].arg(3), kGObjBase);
  EXPECT_EQ(attach[0].arg(5), 0x80A44000u);
  const auto max = f.calls_to(GObj_SetupGXLinkMax)[0];
  EXPECT_EQ((std::vector<u32>{max.arg(3), max.arg(4), max.arg(5)}),
            (std::vector<u32>{kGObjBase, TUL_GObj_803910D8, 0}));
  const auto proc = f.calls_to(TUL_GObj_SetupProc)[0];
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{kGObjBase, mn_8022BA1C, 5}));
  // Lights: the second linked behind the first.
  const auto lights = f.calls_to(TUL_LObjLoadDesc);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].arg(3), 0x80A45004u);
  EXPECT_EQ(lights[1].arg(3), 0x80A45008u);
  EXPECT_EQ(word(light1 + 0x0C), 0x80A43800u);
  EXPECT_EQ(attach[1].arg(5), light1);
  // The camera is linked through GObj_SetupGXLinkMax instead, so entry 0 here is the lights and
  // entry 1 the fog.
  const auto gx = f.calls_to(GObj_SetupGXLink);
  EXPECT_EQ((std::vector<u32>{gx[0].arg(3), gx[0].arg(4), gx[0].arg(5), gx[0].arg(6)}),
            (std::vector<u32>{kGObjBase + 0x100, TUL_GObj_LObjCallback, 0, 128}));
  // Fog
  EXPECT_EQ(f.calls_to(TUL_FogLoadDesc)[0].arg(3), 0x80A4500Cu);
  EXPECT_EQ(attach[2].arg(5), 0x80A46000u);
  EXPECT_EQ((std::vector<u32>{gx[1].arg(3), gx[1].arg(4), gx[1].arg(5), gx[1].arg(6)}),
            (std::vector<u32>{kGObjBase + 0x200, fn_8025A974, 0, 128}));
  // Music: the track handed on unchanged.
  EXPECT_EQ(f.calls_to(lbAudioAx_80023F28)[0].arg(3), 0xFFFFFF85u);
  // Starting the music is the last call of the whole build.
  EXPECT_EQ(f.calls().back().target, lbAudioAx_80023F28);
}

TEST_F(StageSceneBuild, ModelObjectsInBuildOrder) {
  enter();
  // One row for each model object: its description set, its render priority, the priority of the
  // menu process every model gets, and an optional process of its own, where 0 means none.
  struct Model {
    u32 set, render, animate, extra_proc, extra_priority;
  };
  // The rows follow the build order, which is not the order of the sets: the pair icons use set 4,
  // the singles 24 to 28 set 2 and the singles 22 and 23 set 0.
  std::vector<Model> want{{10, 128, 0, fn_8025A91C, 0}, {5, 130, 0, 0, 0}, {9, 130, 4, 0, 0}};
  for (u32 k = 0; k < 11; ++k) want.push_back({4, 131, 3, 0, 0});
  for (u32 k = 0; k < 5; ++k) want.push_back({2, 131, 3, 0, 0});
  want.push_back({1, 131, 3, 0, 0});
  for (u32 k = 0; k < 2; ++k) want.push_back({0, 131, 3, 0, 0});
  want.push_back({8, 134, 2, fn_8025A310, 2});
  want.push_back({3, 132, 1, fn_80259D84, 1});
  want.push_back({6, 129, 1, fn_8025A090, 1});
  want.push_back({7, 133, 1, fn_8025A560, 1});

  const auto loads = f.calls_to(TUL_JObjLoadJoint);
  const auto gx = f.calls_to(GObj_SetupGXLink);
  const auto anims = f.calls_to(TUL_JObjAddAnimAll);
  ASSERT_EQ(loads.size(), want.size());
  // Two more links than models, for the lights and the fog; the loop skips them with k + 2.
  ASSERT_EQ(gx.size(), want.size() + 2);
  ASSERT_EQ(anims.size(), want.size());
  // Processes after the camera's: each model's menu process, then its own.
  std::vector<std::vector<u32>> want_procs;
  for (u32 k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    const u32 g = kGObjBase + 0x100 * (3 + k), j = joint_of_object(k);
    EXPECT_EQ(loads[k].arg(3), set_joint(want[k].set));
    EXPECT_EQ((std::vector<u32>{gx[k + 2].arg(3), gx[k + 2].arg(4), gx[k + 2].arg(5), gx[k + 2].arg(6)}),
              (std::vector<u32>{g, TUL_GObj_JObjCallback, 4, want[k].render}));
    EXPECT_EQ((std::vector<u32>{anims[k].arg(3), anims[k].arg(4), anims[k].arg(5), anims[k].arg(6)}),
              (std::vector<u32>{j, set_joint(want[k].set) + 1, set_joint(want[k].set) + 2,
                                set_joint(want[k].set) + 3}));
    want_procs.push_back({g, mn_8022EAE0, want[k].animate});
    if (want[k].extra_proc) want_procs.push_back({g, want[k].extra_proc, want[k].extra_priority});
  }
  std::vector<std::vector<u32>> procs;
  const auto all = f.calls_to(TUL_GObj_SetupProc);
  // Starts at 1 to leave out the camera's process. Comparing the complete lists also catches a
  // process too many or in the wrong place.
  for (size_t k = 1; k < all.size(); ++k) procs.push_back({all[k].arg(3), all[k].arg(4), all[k].arg(5)});
  EXPECT_EQ(procs, want_procs);
}

TEST_F(StageSceneBuild, IconsByAvailability) {
  // Stages of icons 0 (pair even), 3 (pair odd), 24, 26 and 22 available.
  available = {0x40, 0x43, 0x40 + 24, 0x40 + 26, 0x40 + 22};
  enter();
  const auto asked = f.calls_to(gm_80164430);
  // Exactly one question for each of icons 0 to 28, in order; the random icon is not asked about.
  ASSERT_EQ(asked.size(), 29u);
  for (u32 i = 0; i < 29; ++i) EXPECT_EQ(asked[i].arg(3), 0x40 + i);
  EXPECT_EQ(rt::read8(f.cpu(), icon(29) + 8), 7u);  // the random icon keeps its state

  // Objects: 0 background, 1 backdrop, 2 layout, 3..13 pairs, 14..18 singles
  // 24..28, 19 random, 20..21 singles 22..23.
  const u32 layout = joint_of_object(2);
  // Position k is the layout's child k, counted from 0: the first child lies at +0x100, each
  // sibling 0x100 further on.
  auto pos = [&](u32 k) { return layout + 0x100 * (k + 1); };
  const auto follow = f.calls_to(lb_8000C1C0);
  ASSERT_EQ(follow.size(), 11u + 5 + 1 + 2);
  std::vector<u32> positions;
  for (const auto& c : follow) positions.push_back(c.arg(4));
  std::vector<u32> want_positions;
  // Positions are handed out in build order, not by icon number: pairs take 0 to 10, icons 24 to
  // 28 take 11 to 15, the random icon 16, and icons 22 and 23 take 17 and 18.
  for (u32 k = 0; k < 19; ++k) want_positions.push_back(pos(k));
  EXPECT_EQ(positions, want_positions);

  // Each request becomes one string of joint, flags and frame, so a single comparison checks the
  // values, the order and that nothing extra was requested.
  std::vector<std::string> frames;
  for (const auto& c : f.calls_to(TUL_JObjReqAnimAllByFlags))
    frames.push_back(fmt::format("{:x} {} {}", c.arg(3), c.arg(4), c.farg(1)));
  std::vector<std::string> want_frames;
  for (u32 k = 0; k < 11; ++k) {
    const u32 pair = joint_of_object(3 + k);
    EXPECT_EQ(follow[k].arg(3), pair);
    // The even icon of a pair uses the second child and the odd one the first, the reverse of what
    // the numbering suggests.
    const u32 a = 2 * k, b = 2 * k + 1;
    EXPECT_EQ(word(icon(a)), pair + 0x200) << a;  // the first child's sibling
    EXPECT_EQ(word(icon(b)), pair + 0x100) << b;  // the first child
    for (const u32 i : {a, b}) {
      const bool on = std::find(available.begin(), available.end(), 0x40 + i) != available.end();
      EXPECT_EQ(rt::read8(f.cpu(), icon(i) + 8), on ? 2u : 1u) << i;
      const u32 j = i == a ? pair + 0x200 : pair + 0x100;
      // A shown pair icon uses half its picture byte plus 2: icon 0 gives (23 >> 1) + 2 = 13, icon
      // 3 gives (29 >> 1) + 2 = 16. A locked one stays visible on frame 1.
      want_frames.push_back(fmt::format("{:x} 16 {}", j, on ? f64(((2 * i + 23) >> 1) + 2) : 1.0));
    }
  }
  // Unlike a pair icon, a single uses its object's root joint, and when locked gets state 0 and no
  // frame request. Shown, its frame is the picture byte minus the offset: icon 24 gives 71 - 22 =
  // 49, icon 22 gives 67 - 20 = 47.
  auto single = [&](u32 object, u32 c, i32 offset) {
    const u32 j = joint_of_object(object);
    EXPECT_EQ(word(icon(c)), j) << c;
    const bool on = std::find(available.begin(), available.end(), 0x40 + c) != available.end();
    EXPECT_EQ(rt::read8(f.cpu(), icon(c) + 8), on ? 2u : 0u) << c;
    if (on) want_frames.push_back(fmt::format("{:x} 16 {}", j, f64(i32(2 * c + 23) - offset)));
  };
  for (u32 k = 0; k < 5; ++k) single(14 + k, 24 + k, 22);
  want_frames.push_back(fmt::format("{:x} 16 2", joint_of_object(19)));
  EXPECT_EQ(word(icon(29)), joint_of_object(19));
  for (u32 k = 0; k < 2; ++k) single(20 + k, 22 + k, 20);
  want_frames.push_back(fmt::format("{:x} 16 3", joint_of_object(22)));  // the cursor: port 2, plus one
  EXPECT_EQ(frames, want_frames);

  // Locked singles are hidden whole; no pair icon is hidden.
  std::vector<u32> hidden;
  for (const auto& c : f.calls_to(TUL_JObjSetFlagsAll)) {
    EXPECT_EQ(c.arg(4), 16u);
    hidden.push_back(c.arg(3));
  }
  // The locked singles are icons 25, 27, 28 and 23, which are objects 15, 17, 18 and 21 in build
  // order.
  EXPECT_EQ(hidden, (std::vector<u32>{joint_of_object(15), joint_of_object(17), joint_of_object(18),
                                      joint_of_object(21)}));
  EXPECT_TRUE(f.calls_to(TUL_JObjSetFlags).empty());
}

TEST_F(StageSceneBuild, CursorHighlightPreviewAndMarker) {
  struct Case {
    u8 port_byte;
    f64 frame;
  };
  // The port byte is read as signed: 0xFF must give frame -1, not 255. A byte of 0 gives frame 0.
  for (const Case c : {Case{0, 0.0}, Case{4, 4.0}, Case{0xFF, -1.0}}) {
    SCOPED_TRACE(int(c.port_byte));
    f.clear_calls();
    gobjs = joints = recs = 0;
    f.set_u8(kRecord, c.port_byte);
    enter();
    const u32 cursor = joint_of_object(22);
    const auto frames = f.calls_to(TUL_JObjReqAnimAllByFlags);
    // Without this flag the test would pass even if the cursor never had its frame set.
    bool seen = false;
    for (const auto& fr : frames)
      if (fr.arg(3) == cursor) {
        EXPECT_EQ(fr.farg(1), c.frame);
        seen = true;
      }
    EXPECT_TRUE(seen);
    EXPECT_EQ(word(cursor + 0x38), std::bit_cast<u32>(-3.5f));
    EXPECT_EQ(word(cursor + 0x3C), std::bit_cast<u32>(12.25f));
    EXPECT_EQ(word(cursor + 0x40), std::bit_cast<u32>(0.75f));
  }
  // Records: highlight (8 bytes), preview (8), marker (4), each the object's user data.
  const auto alloc = f.calls_to(TUL_MemAlloc);
  // These are the calls of the last case only, since each round clears the records.
  ASSERT_EQ(alloc.size(), 3u);
  EXPECT_EQ(alloc[0].arg(3), 8u);
  EXPECT_EQ(alloc[1].arg(3), 8u);
  EXPECT_EQ(alloc[2].arg(3), 4u);
  const auto user = f.calls_to(GObj_InitUserData);
  ASSERT_EQ(user.size(), 3u);
  for (u32 k = 0; k < 3; ++k)
    EXPECT_EQ((std::vector<u32>{user[k].arg(3), user[k].arg(4), user[k].arg(5), user[k].arg(6)}),
              (std::vector<u32>{kGObjBase + 0x100 * (3 + 23 + k), 4, TUL_Free, kRecBase + 0x10 * k}));
  // The highlight and preview records start with 30, the same no icon value as kCurrent; their
  // other fields and the marker's word start at 0.
  EXPECT_EQ(rt::read16(f.cpu(), kRecBase), 30u);
  EXPECT_EQ(rt::read16(f.cpu(), kRecBase + 2), 0u);
  EXPECT_EQ(word(kRecBase + 4), 0u);
  EXPECT_EQ(word(kRecBase + 0x10), 30u);
  EXPECT_EQ(word(kRecBase + 0x14), 0u);
  EXPECT_EQ(word(kRecBase + 0x20), 0u);
  // Preview and marker out of view.
  EXPECT_EQ(word(joint_of_object(24) + 0x38), std::bit_cast<u32>(100.0f));
  EXPECT_EQ(word(joint_of_object(25) + 0x38), std::bit_cast<u32>(100.0f));
  // The preview's animations stopped with the full mask.
  bool stopped = false;
  for (const auto& s : f.calls_to(TUL_ForeachAnim))
    if (s.arg(3) == joint_of_object(24)) {
      EXPECT_EQ(s.arg(5), 0xFFFFu);
      stopped = true;
    }
  EXPECT_TRUE(stopped);
}

TEST_F(StageSceneBuild, MissingFirstLightAsserts) {
  const BuildListing l = build_listing();
  // The planting must come before the build runs, since the check below identifies the assertion
  // by its return address.
  plant_calls(f, OnEnter, l.planted);
  light1 = 0;
  EXPECT_THROW(enter(), std::runtime_error);
  const auto a = f.calls_to(assert_fn);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ((std::vector<u32>{a[0].arg(3), a[0].arg(4), a[0].arg(5)}),
            (std::vector<u32>{0x804D50B4, 310, 0x804D50BC}));
  EXPECT_EQ(a[0].lr - OnEnter, 4 * l.light_assert + 4);
  // Both lights are loaded before the first is checked, so the second load still happens.
  EXPECT_EQ(f.calls_to(TUL_LObjLoadDesc).size(), 2u);
}

TEST_F(StageSceneBuild, EveryCallReturnsAfterTheSiteOfItsStep) {
  // Icons 0 (pair even), 3 (pair odd), 24, 26 and 22 available; the others locked.
  available = {0x40, 0x43, 0x40 + 24, 0x40 + 26, 0x40 + 22};
  const BuildListing l = build_listing();
  plant_calls(f, OnEnter, l.planted);
  enter();
  // One comparison covers the order of all calls, the loop counts and the branch each icon takes.
  // Locked and shown icons of both kinds are in the list, so each recorded branch site is visited.
  EXPECT_EQ(sites_of_calls(l.planted), l.trace(available));
}

}  // namespace
}  // namespace korv::game::stage_select_scene_build_test
