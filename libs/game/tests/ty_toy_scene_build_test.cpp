// The trophy scene's building ports on the port fixture: the trophy model
// with its base copies, the light object of a background, the light and fog
// objects, the backgrounds with their substitute sprites, the panel and the
// overlay, the model timer and the camera reset.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_scene_build_test {
namespace ty_toy_scene_build {
namespace {

using testing::PortFixture;
using testing::StubCall;

// Guest entry points of the ports. Some are compared as values too, such as kModelProc and
// kLightProc when they are handed to kSetupProc, while kFileInfo, kBaseLook, kLightChain and kPose
// are stubbed where their callers are under test.
constexpr u32 kAddAnims = 0x80306A48, kTimedPlay = 0x80306B18, kModelProc = 0x80306BB8, kLightProc = 0x80306C5C,
              kModeSound = 0x80306D14, kLights = 0x80306D70, kLightChain = 0x80306EEC, kSceneLights = 0x80307018,
              kPanel = 0x80307470, kBackground = 0x803075E8, kCameraReset = 0x80307828, kOverlay = 0x803078E4,
              kBaseAdd = 0x80307BA0, kBaseLook = 0x80307F64, kFileInfo = 0x8030813C, kPose = 0x803083D8,
              kTrophyModel = 0x803087F4;
// Callees the ports reach. A stub records the call, with r3 as arg(3) and so on, and answers
// through the registers. A stubbed kAssert returns, so the tests can also pin down what a port
// does after an assertion.
constexpr u32 kIsSavedJP = 0x8000AE58, kIsAnimating = 0x8000B09C, kJointList = 0x8001204C, kLoadSymbols = 0x80016C64,
              kLoadArchive = 0x80016DBC, kRelease = 0x80016EFC, kSound = 0x800237A8, kTrophyField = 0x803060BC,
              kDevErase = 0x80302BB0, kDevCursor = 0x80302A3C, kDevPrint = 0x80302BE4, kSprintf = 0x80323CF4,
              kOSReport = 0x803456A8, kLAnimAll = 0x80365678, kLSetPos = 0x80366CE8, kLSetInt = 0x80366DB0,
              kCSetInt = 0x80368718, kReqAnimAll = 0x8036F8BC, kAddAnimAll = 0x8036FB5C, kAnimAll = 0x80370928,
              kLoadJoint = 0x80370E44, kAddChild = 0x803717A8, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C,
              kJointAlloc = 0x8037210C, kDirtySub = 0x803732E8, kFog = 0x8037DC38, kPublic = 0x80380358,
              kAssert = 0x80388220, kSetupProc = 0x8038FD54, kRemoveProc = 0x8038FE24, kRemoveAllProcs = 0x8038FED4,
              kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70,
              kProcBits = 0x80390CD4, kSprite = 0x803A477C;
// The display record lies at this address itself: the object at +0, the two base copies at +4 and
// +8, the trophy's halfword at +12 and state bytes from +14 on.
constexpr u32 kDisplay = 0x804A2AA8;
// These words hold pointers, unlike kDisplay: a test writes the address of its own record here
// before the call, and the fields it checks are offsets from that address.
constexpr u32 kLightRecordWord = 0x804D6ED4, kSceneWord = 0x804D6ED8, kViewerWord = 0x804D6E68;

// Reinterprets the stored bits without converting them, so the tests can compare floats exactly.
f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// The callees in call order. Comparing the whole list checks the order, the repeats and the
// absence of further calls in one step.
std::vector<u32> targets(const PortFixture& f) {
  std::vector<u32> t;
  for (const StubCall& c : f.calls()) t.push_back(c.target);
  return t;
}

// The trophy model world: the ring node, the model and base joints the
// loads give, the trophy's values 10 + selector.
struct ModelWorld {
  // Each ModelWorld has its own fixture and its own count of bases, so the first base copy is at
  // 0x80880000 again in every new world.
  PortFixture f;
  static constexpr u32 kNode = 0x80800000, kRecord = 0x80801000, kRoot = 0x80810000, kModel = 0x80820000;
  u32 bases_made = 0;
  ModelWorld() {
    f.register_unit("vantor/ty/toy");
    // The top bit is set on purpose: the file lookup must get the halfword sign-extended, as
    // 0xFFFF8042, while the display record keeps the plain 0x8042.
    f.set_u16(kNode + 16, 0x8042);
    // The turn factor: selector 5 answers 15, so the model's turn must come out as 15 * 0.5 = 7.5.
    f.set_f32(0x804DDCEC, 0.5f);
    // The height the base copies are raised to, expected back unchanged at +60 of both.
    f.set_f32(0x804DDCF8, 1.25f);
    f.set_u32(0x804D6EC8, 0x80830000);  // the base archive is loaded
    for (const u32 a : {kRelease, kGObjFree, kAddChild, kAttach, kGxLink, kDirtySub, kAssert, kSetFlagsAll, kBaseLook,
                        kDevErase, kDevCursor, kSprintf, kDevPrint, kOSReport})
      f.stub(a);
    f.stub(kFileInfo, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80840000; });
    // The answer depends on the archive asked: the base archive gives 0x80850000 and another one
    // 0x80860000. The joint loader below tells base from model by this.
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80830000 ? 0x80850000 : 0x80860000; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80870000; });
    f.stub(kJointAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // The model description gives kModel; other descriptions give base joints 0x1000 apart,
    // 0x80880000 and then 0x80881000. The stub captures this, so a world must not be copied or
    // moved once it is built.
    f.stub(kLoadJoint, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 0x80860000 ? kModel : 0x80880000 + 0x1000 * bases_made++;
    });
    // The selector arrives in r4 and the answer goes out in f1, so a stored value shows which
    // selector it came from: 13 can only be selector 3.
    f.stub(kTrophyField, [](rt::Cpu& c) { set_fpr(c.regs, 1, 10.0 + c.regs.gpr[4]); });
  }
};

// The node's archive is reused when loaded and loaded anew when not; the
// display is replaced: a new object, base copy 0, the model placed by the
// trophy's values, base copy 1 hidden; the slots and base state as a
// fresh build leaves them.
TEST(TyToySceneBuild, TrophyModelReplacesTheDisplay) {
  // With 0 the archive must be loaded and stored in the node; with an address both the file lookup
  // and the load must be skipped. The load stub answers the same address, so the checks after the
  // branch hold for both.
  for (const u32 loaded : {0u, 0x80840000u}) {
    ModelWorld w;
    rt::Cpu& c = w.f.cpu();
    w.f.set_u32(ModelWorld::kNode + 20, loaded);
    w.f.set_u32(kDisplay, 0x80890000);
    // The old display has one base slot empty and one filled; both must end up holding the new
    // copies.
    w.f.set_u32(kDisplay + 4, 0);
    w.f.set_u32(kDisplay + 8, 0x808A0000);
    // A stale value that the build has to clear; the byte is expected to be 0 afterwards.
    w.f.set_u8(kDisplay + 15, 7);
    c.regs.gpr[3] = ModelWorld::kNode;
    w.f.call(kTrophyModel);
    EXPECT_EQ(c.regs.gpr[3], 0x80870000u);
    EXPECT_EQ(w.f.calls_to(kFileInfo).size(), loaded ? 0u : 1u);
    EXPECT_EQ(w.f.calls_to(kLoadSymbols).size(), loaded ? 0u : 1u);
    if (!loaded) {
      EXPECT_EQ(w.f.calls_to(kFileInfo)[0].arg(3), 0xFFFF8042u);
      // The node keeps pointers into the file record, and the load below must be given the same
      // two addresses.
      EXPECT_EQ(rt::read32(c, ModelWorld::kNode + 8), ModelWorld::kRecord + 4);
      EXPECT_EQ(rt::read32(c, ModelWorld::kNode + 12), ModelWorld::kRecord + 36);
      const StubCall load = w.f.calls_to(kLoadSymbols)[0];
      EXPECT_EQ(load.arg(3), ModelWorld::kRecord + 4);
      EXPECT_EQ(load.arg(5), ModelWorld::kRecord + 36);
      // The zero ends the variable argument list of name and destination pairs. Calls of this kind
      // also tell the callee, in a condition register bit, whether float registers carry
      // arguments; here they do not.
      EXPECT_EQ(load.arg(6), 0u);
      EXPECT_FALSE(load.float_args());
    }
    EXPECT_EQ(rt::read32(c, ModelWorld::kNode + 20), 0x80840000u);
    ASSERT_EQ(w.f.calls_to(kGObjFree).size(), 1u);
    EXPECT_EQ(w.f.calls_to(kGObjFree)[0].arg(3), 0x80890000u);
    const StubCall create = w.f.calls_to(kGObjCreate)[0];
    EXPECT_EQ(create.arg(3), 6u);
    EXPECT_EQ(create.arg(4), 7u);
    EXPECT_EQ(w.f.calls_to(kGxLink)[0].arg(4), 0x80391070u);
    EXPECT_EQ(w.f.calls_to(kGxLink)[0].arg(5), 57u);
    // Placement: position from 0..2, the scale from 3 on all axes, the turn
    // from 5 by the factor; base copies scaled by 4 and raised.
    const u32 m = ModelWorld::kModel;
    EXPECT_EQ(f32_of(c, m + 56), 10.0f);
    EXPECT_EQ(f32_of(c, m + 60), 11.0f);
    EXPECT_EQ(f32_of(c, m + 64), 12.0f);
    for (const u32 s : {44u, 48u, 52u}) EXPECT_EQ(f32_of(c, m + s), 13.0f);
    // Selector 5 gives 15, times the factor 0.5.
    EXPECT_EQ(f32_of(c, m + 32), 7.5f);
    // Selector 4 gives 14, used on all three axes of both copies; the height is the planted 1.25
    // and not a trophy value.
    for (const u32 b : {0x80880000u, 0x80881000u}) {
      EXPECT_EQ(f32_of(c, b + 60), 1.25f);
      for (const u32 s : {44u, 48u, 52u}) EXPECT_EQ(f32_of(c, b + s), 14.0f);
    }
    // Every clean joint is marked: seven model stores and four per base.
    EXPECT_EQ(w.f.calls_to(kDirtySub).size(), 15u);
    EXPECT_TRUE(w.f.calls_to(kAssert).empty());
    // The order of attachment is part of the result: base copy 0, the model, then base copy 1.
    const auto children = w.f.calls_to(kAddChild);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].arg(4), 0x80880000u);
    EXPECT_EQ(children[1].arg(4), m);
    EXPECT_EQ(children[2].arg(4), 0x80881000u);
    EXPECT_EQ(rt::read32(c, kDisplay + 4), 0x80880000u);
    EXPECT_EQ(rt::read32(c, kDisplay + 8), 0x80881000u);
    EXPECT_EQ(rt::read16(c, kDisplay + 12), 0x8042u);
    EXPECT_EQ(rt::read8(c, kDisplay + 14), 0u);
    // This byte held 7 before the call.
    EXPECT_EQ(rt::read8(c, kDisplay + 15), 0u);
    EXPECT_EQ(rt::read8(c, kDisplay + 16), 2u);
    EXPECT_EQ(rt::read8(c, kDisplay + 17), 2u);
    // Flag 16 hides a joint tree. It must go to the second base copy alone, or both bases would be
    // hidden or both would show.
    ASSERT_EQ(w.f.calls_to(kSetFlagsAll).size(), 1u);
    EXPECT_EQ(w.f.calls_to(kSetFlagsAll)[0].arg(3), 0x80881000u);
    EXPECT_EQ(w.f.calls_to(kSetFlagsAll)[0].arg(4), 16u);
    EXPECT_EQ(w.f.calls_to(kBaseLook)[0].arg(3), 2u);
    EXPECT_EQ(w.f.calls_to(kBaseLook)[0].arg(4), 0u);
    // No window: only the placement values are asked.
    std::vector<u32> asked;
    for (const StubCall& k : w.f.calls_to(kTrophyField)) asked.push_back(k.arg(4));
    // The order follows the build: 4 scales base copy 0, then 0 to 2 place the model, 3 scales it
    // and 5 turns it, and the second 4 scales base copy 1.
    EXPECT_EQ(asked, (std::vector<u32>{4, 0, 1, 2, 3, 5, 4}));
    EXPECT_TRUE(w.f.calls_to(kDevErase).empty());
  }
}

// A turn-locked model joint asserts at 661 and is turned all the same;
// exempt and already-dirty joints are not marked; the developer window
// gets one line of the six values; a missing model joint leaves the
// display as it was, reports and asserts at 3358.
TEST(TyToySceneBuild, TrophyModelChecksWindowAndMissingJoint) {
  {
    ModelWorld w;
    rt::Cpu& c = w.f.cpu();
    w.f.set_u32(ModelWorld::kNode + 20, 0x80840000);
    // Bit 0x00020000 locks the turn and leads to the assertion; bit 0x40 says the joint is already
    // dirty, so its seven stores must not mark it again.
    w.f.set_u32(ModelWorld::kModel + 20, 0x00020040);  // turn locked, already dirty
    w.f.set_u32(0x80880000 + 20, 0x02000000);          // exempt
    w.f.set_u32(0x80881000 + 20, 0x00800040);          // marked but cleared: marked again
    // A window address that is not zero switches on the developer line; in the previous test the
    // word is left unset and nothing is printed.
    w.f.set_u32(0x804D6E9C, 0x808B0000);
    c.regs.gpr[3] = ModelWorld::kNode;
    w.f.call(kTrophyModel);
    ASSERT_EQ(w.f.calls_to(kAssert).size(), 1u);
    EXPECT_EQ(w.f.calls_to(kAssert)[0].arg(4), 661u);
    EXPECT_EQ(w.f.calls_to(kAssert)[0].arg(5), 0x803FE4A4u);
    // The assertion stub returns, so the turn is still written: 15 * 0.5 again.
    EXPECT_EQ(f32_of(c, ModelWorld::kModel + 32), 7.5f);
    // Of the fifteen stores, the model's seven are silent because it is dirty and base copy 0's
    // four because it is exempt. Base copy 1's four remain.
    ASSERT_EQ(w.f.calls_to(kDirtySub).size(), 4u);
    for (const StubCall& k : w.f.calls_to(kDirtySub)) EXPECT_EQ(k.arg(3), 0x80881000u);
    EXPECT_EQ(w.f.calls_to(kDevErase)[0].arg(3), 0x808B0000u);
    EXPECT_EQ(w.f.calls_to(kDevCursor)[0].arg(4), 0u);
    const StubCall print = w.f.calls_to(kSprintf)[0];
    EXPECT_EQ(print.arg(4), 0x803FE2A4u);
    // Unlike the symbol load, this call passes floats in registers and must say so, or the callee
    // of a variable argument list would not look for them.
    EXPECT_TRUE(print.float_args());
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(print.farg(k + 1), 10.0 + k);
    // The link register at the call is checked as well, so the port must leave the return address
    // that belongs to this call site.
    EXPECT_EQ(print.lr, 0x80308D54u);
    // The printed text must be the buffer that was just formatted.
    EXPECT_EQ(w.f.calls_to(kDevPrint)[0].arg(4), print.arg(3));
  }
  {
    ModelWorld w;
    rt::Cpu& c = w.f.cpu();
    w.f.set_u32(ModelWorld::kNode + 20, 0x80840000);
    // Replaces the world's own stub, so the model lookup now fails. The archive is already in the
    // node, which keeps the load out of the expected list.
    w.f.stub(kPublic, [](rt::Cpu& k) { k.regs.gpr[3] = 0; });
    w.f.set_u32(kDisplay, 0x80890000);
    c.regs.gpr[3] = ModelWorld::kNode;
    // All condition bits start set, so the check on float arguments below passes only if the port
    // clears the bit before the report.
    c.regs.cr = 0xFFFFFFFF;
    w.f.call(kTrophyModel);
    // No free and no create: the lookup comes before the old display is touched, which is why a
    // failure leaves it intact.
    EXPECT_EQ(targets(w.f), (std::vector<u32>{kPublic, kOSReport, kAssert}));
    EXPECT_EQ(w.f.calls()[1].arg(3), 0x803FE4CCu);
    EXPECT_FALSE(w.f.calls()[1].float_args());
    EXPECT_EQ(w.f.calls()[2].arg(3), 0x804D5A48u);
    EXPECT_EQ(w.f.calls()[2].arg(4), 3358u);
    // On failure the port returns the object that is still on display.
    EXPECT_EQ(c.regs.gpr[3], 0x80890000u);
  }
}

// The light object of a background: with the light file and the object
// there, the object is freed and the set looked up in the file; otherwise
// the file is loaded again; an animated set gets the light proc; a set the
// file lacks is reported and asserted.
TEST(TyToySceneBuild, LightObjectOfABackground) {
  struct Case {
    u32 archive, gobj;
    // The set that the lookup or the load yields, with 0 for a file that lacks it; animated is the
    // word the light chain stub writes back.
    u32 found;
    u32 animated;
  };
  // The cases in turn: both there with an animated set, the object missing, the archive missing,
  // and both there but the set not found.
  for (const Case& k : {Case{0x80900000, 0x80910000, 0x80920000, 1}, Case{0x80900000, 0, 0x80920000, 0},
                        Case{0, 0x80910000, 0x80920000, 0}, Case{0x80900000, 0x80910000, 0, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kRecord = 0x80930000;
    f.set_u32(kLightRecordWord, kRecord);
    f.set_u32(kRecord + 12, k.archive);
    f.set_u32(kRecord + 4, k.gobj);
    // Two tables lead to the set's name. Background 4 picks the row of 12 bytes at +48, which
    // gives 3; entry 3 of the table with 8 bytes an entry gives 0x80940000, the name expected in
    // the lookup and in the load.
    f.set_u32(0x803FDE14 + 12 * 4, 3);
    f.set_u32(0x803FDDE4 + 8 * 3, 0x80940000);
    // A value above 0x7F shows that the byte reaches the attach call zero-extended, as 0x85.
    f.set_u8(0x804D784A, 0x85);
    for (const u32 a : {kRemoveAllProcs, kGObjFree, kAttach, kGxLink, kSetupProc, kProcBits, kOSReport, kAssert})
      f.stub(a);
    f.stub(kPublic, [&](rt::Cpu& c) { c.regs.gpr[3] = k.found; });
    // The load answers twice: the set goes through the pointer in r4 and the archive comes back in
    // r3.
    f.stub(kLoadArchive, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], k.found);
      c.regs.gpr[3] = 0x80950000;
    });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80960000; });
    f.stub(kLightChain, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], k.animated);
      c.regs.gpr[3] = 0x80970000;
    });
    // The list takes in the callees of the reuse, reload and failure paths, so the same setup
    // serves all four cases.
    plant_calls(f, kLights,
                {kRemoveAllProcs, kGObjFree, kPublic, kLoadArchive, kGObjCreate, kLightChain, kAttach, kGxLink,
                 kSetupProc, kProcBits, kOSReport, kAssert});
    f.cpu().regs.gpr[3] = 4;
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kLights);
    // Both words are needed. With the archive alone, as in the second case, the port still loads
    // again instead of looking the set up.
    const bool reuse = k.archive != 0 && k.gobj != 0;
    std::vector<u32> want;
    if (reuse)
      want = {kRemoveAllProcs, kGObjFree, kPublic};
    else
      want = {kLoadArchive};
    if (k.found) {
      for (const u32 a : {kGObjCreate, kLightChain, kAttach, kGxLink}) want.push_back(a);
      if (k.animated) {
        want.push_back(kSetupProc);
        want.push_back(kProcBits);
      }
    } else {
      // After a failure the list ends here: no object is created, linked or given a proc.
      want.push_back(kOSReport);
      want.push_back(kAssert);
    }
    EXPECT_EQ(targets(f), want) << k.archive << " " << k.gobj;
    if (reuse) {
      EXPECT_EQ(f.calls_to(kPublic)[0].arg(3), 0x80900000u);
      EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), 0x80940000u);
    } else {
      const StubCall load = f.calls_to(kLoadArchive)[0];
      EXPECT_EQ(load.arg(3), 0x803FDD18u);
      // The port's frame is 48 bytes, and the load writes the set into a slot of that frame at
      // +0x14. The flag for animation has its own slot at +0x0C.
      EXPECT_EQ(load.arg(4), sp - 48 + 0x14);
      EXPECT_EQ(load.arg(5), 0x80940000u);
      EXPECT_EQ(load.arg(6), 0u);
      EXPECT_FALSE(load.float_args());
      // The new archive replaces the word in the record, which the next call will test.
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 12), 0x80950000u);
    }
    if (k.found) {
      EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(3), 2u);
      EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(4), 1u);
      EXPECT_EQ(f.calls_to(kLightChain)[0].arg(3), k.found);
      EXPECT_EQ(f.calls_to(kLightChain)[0].arg(4), sp - 48 + 0x0C);
      EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), 0x85u);
      EXPECT_EQ(f.calls_to(kAttach)[0].arg(5), 0x80970000u);
      EXPECT_EQ(f.calls_to(kGxLink)[0].arg(4), 0x80391044u);
      EXPECT_EQ(f.calls_to(kGxLink)[0].arg(5), 55u);
      if (k.animated) {
        EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kLightProc);
      }
      // The new object is stored where the old one was, so a later call finds the right one to
      // free.
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 4), 0x80960000u);
    } else {
      EXPECT_EQ(f.calls_to(kOSReport)[0].arg(3), 0x803FE364u);
      EXPECT_EQ(f.calls_to(kOSReport)[0].arg(4), 0x80940000u);
      EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 2253u);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// The scene's lights from the archive's light list, and the fog only in
// the developer variant; a list the archive lacks makes neither.
TEST(TyToySceneBuild, SceneLightsAndFog) {
  // The byte is the developer switch for the fog; 0 leaves it out and 0xFF builds it.
  for (const u32 fog : {0u, 0xFFu}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kScene = 0x80980000, kRecord = 0x80990000;
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kLightRecordWord, kRecord);
    f.set_u32(kScene + 80, 0x809A0000);
    f.set_u8(0x804D6E50, u8(fog));
    f.set_u8(0x804D784A, 0x21);
    f.set_u8(0x804D7848, 0x43);
    // Twenty different bytes, so a swapped, shifted or dropped part of the fog description would
    // show.
    f.set_bytes(0x803B8844, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x809B0000; });
    u32 made = 0;
    // Objects are told apart by order of creation: the lights get 0x809C0000 and the fog
    // 0x809C0100.
    f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x809C0000 + 0x100 * made++; });
    f.stub(kLightChain, [](rt::Cpu& c) { c.regs.gpr[3] = 0x809D0000; });
    std::vector<u8> fog_desc;
    // The description is read during the call, through the pointer the port passes, so it is
    // checked as the callee would see it.
    f.stub(kFog, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 20; ++i) fog_desc.push_back(rt::read8(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = 0x809E0000;
    });
    f.stub(kAttach);
    f.stub(kGxLink);
    f.call(kSceneLights);
    EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), 0x803FE3DCu);
    EXPECT_EQ(f.calls_to(kLightChain)[0].arg(3), 0x809B0000u);
    // No address is given for the animation flag here, unlike in the light object of a background,
    // where a slot of the frame is passed.
    EXPECT_EQ(f.calls_to(kLightChain)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(4), 3u);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord), 0x809C0000u);
    EXPECT_EQ(f.calls_to(kGxLink)[0].arg(5), 54u);
    EXPECT_EQ(f.calls_to(kGxLink)[0].lr, 0x803070C0u);
    EXPECT_EQ(f.calls_to(kFog).size(), fog ? 1u : 0u);
    if (fog) {
      EXPECT_EQ(fog_desc, (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 8), 0x809C0100u);
      EXPECT_EQ(f.calls_to(kAttach)[1].arg(4), 0x43u);
      EXPECT_EQ(f.calls_to(kAttach)[1].arg(5), 0x809E0000u);
      EXPECT_EQ(f.calls_to(kGxLink)[1].arg(4), 0x80306A0Cu);
      EXPECT_EQ(f.calls_to(kGxLink)[1].arg(5), 53u);
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 8), 0u);
    }
  }
}

// Backgrounds with the substitute sprites made: 4 and 5 without a model
// show sprites 1 and 2, others sprite 0; a model keeps all four hidden and
// gets the looping proc only with an animation. Without the sprites they
// are not touched.
TEST(TyToySceneBuild, BackgroundsAndSubstituteSprites) {
  struct Case {
    u32 b;
    bool sprites_made;
    bool has_model;
    bool animated;
    int shown;  // -1: none
  };
  // The four sprite rules without a model come first, then a model with and without animation,
  // then background 4 again with no sprites made, where no sprite may change.
  for (const Case& k : {Case{4, true, false, false, 1}, Case{5, true, false, false, 2}, Case{0, true, false, false, 0},
                        Case{3, true, false, false, 0}, Case{2, true, true, true, -1}, Case{2, true, true, false, -1},
                        Case{4, false, false, false, -1}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kScene = 0x80A00000, kSprites = 0x80A10000;
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 80, 0x80A20000);
    // The word at +84 tells whether the sprites exist. The sprites themselves are set up in memory
    // even when it is 0, so a stray write to them would be seen.
    f.set_u32(kScene + 84, k.sprites_made ? 0x80A30000 : 0);
    f.set_u32(kScene + 4, 0x80A40000);
    f.set_u32(kScene + 8, 0x80A50000);
    f.set_u32(0x80A50000 + 40, kSprites);
    // Sprites are chained through +4 and hold their flags at +0x40. The starting 0x77 differs from
    // both final values, 8 and 9.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kSprites + 0x100 * i + 4, kSprites + 0x100 * (i + 1));
      f.set_u32(kSprites + 0x100 * i + 0x40, 0x77);
    }
    // One word per background names its model and 0 means none; the three animation names take 12
    // bytes per background in a second table.
    f.set_u32(0x803FDEBC + 4 * k.b, k.has_model ? 0x80A60000 : 0);
    for (u32 i = 0; i < 3; ++i) f.set_u32(0x803FDFA8 + 12 * k.b + 4 * i, 0x80A70000 + i);
    // The model's name gives a fixed address and an animation's name gives the name plus 0x100, or
    // 0 when the case has no animation.
    f.stub(kPublic, [&](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[4] == 0x80A60000 ? 0x80A80000 : (k.animated ? c.regs.gpr[4] + 0x100 : 0);
    });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A90000; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80AA0000; });
    plant_calls(
        f, kBackground,
        {kOSReport, kAssert, kRemoveAllProcs, kGObjFree, kPublic, kOSReport, kAssert, kGObjCreate, kLoadJoint, kAttach,
         kGxLink, kPublic, kPublic, kPublic, kAddAnimAll, kReqAnimAll, kAnimAll, kSetupProc, kProcBits});
    for (const u32 a : {kOSReport, kAssert, kRemoveAllProcs, kGObjFree, kAttach, kGxLink, kAddAnimAll, kReqAnimAll,
                        kAnimAll, kSetupProc, kProcBits})
      f.stub(a);
    f.cpu().regs.gpr[3] = k.b;
    f.call(kBackground);
    // The old background goes first in all cases, even when no new model follows.
    EXPECT_EQ(f.calls_to(kRemoveAllProcs)[0].arg(3), 0x80A40000u);
    for (u32 i = 0; i < 4; ++i) {
      const u32 flags = rt::read32(f.cpu(), kSprites + 0x100 * i + 0x40);
      // The whole word is replaced: 8 for a shown sprite, 9 for a hidden one, with bit 0 as the
      // difference. A shown value of -1 matches no index, so all four are expected hidden.
      const u32 want = !k.sprites_made ? 0x77 : (int(i) == k.shown ? 8 : 9);
      EXPECT_EQ(flags, want) << k.b << " sprite " << i;
    }
    EXPECT_EQ(f.calls_to(kSetupProc).size(), k.animated ? 1u : 0u);
    if (k.has_model) {
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), 0x80A90000u);
      EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(3), 4u);
      EXPECT_EQ(f.calls_to(kGxLink)[0].arg(5), 51u);
      // One lookup for the model and three for its animations; they are made even when the
      // animations turn out to be missing.
      EXPECT_EQ(f.calls_to(kPublic).size(), 4u);
      if (k.animated) {
        const StubCall add = f.calls_to(kAddAnimAll)[0];
        EXPECT_EQ(add.arg(4), 0x80A70100u);
        EXPECT_EQ(add.arg(6), 0x80A70102u);
        EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kModelProc);
      }
    } else {
      // The slot is cleared when no model replaces the freed one, so it does not keep a dead
      // object.
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), 0u);
    }
  }
}

// A timer of three frames animates on three runs, shows the model and
// removes the running proc on the fourth; a looping model restarts when its
// animations end; a model without a timer is not played.
TEST(TyToySceneBuild, ModelTimerAndLoop) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kOwner = 0x80B00000, kTimer = 0x80B10000, kJoint = 0x80B20000;
  f.set_u32(kOwner + 40, kJoint);
  f.set_u32(kOwner + 44, kTimer);
  // The word for the running proc. It differs from what the setup stub returns, so the removal
  // below shows which of the two is used.
  f.set_u32(0x804D7838, 0x80B30000);
  f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B40000; });
  for (const u32 a : {kClearFlagsAll, kReqAnimAll, kProcBits, kAnimAll, kRemoveProc}) f.stub(a);
  // Animations are reported as ended throughout. With a timer that must not cause a restart;
  // without one it must.
  f.stub(kIsAnimating, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant_calls(f, kTimedPlay, {kClearFlagsAll, kReqAnimAll, kSetupProc, kProcBits});
  plant_calls(f, kModelProc, {kIsAnimating, kReqAnimAll, kAnimAll, kAnimAll, kClearFlagsAll, kRemoveProc});
  f.set_f64(0x804DDCD0, std::bit_cast<f64>(0x4330000080000000ull));
  f.cpu().regs.gpr[3] = kOwner;
  // The start frame is signed: this is -1 and must reach the animation request as -1.0.
  f.cpu().regs.gpr[4] = 0xFFFFFFFF;
  f.cpu().regs.gpr[5] = 3;
  f.cpu().regs.gpr[6] = 1;
  f.call(kTimedPlay);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80B40000u);
  EXPECT_EQ(f.calls_to(kReqAnimAll)[0].farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kModelProc);
  EXPECT_EQ(rt::read32(f.cpu(), kTimer + 8), 3u);
  // The count is 3 after the start. Runs 1 to 3 animate and do nothing else; run 4 shows the model
  // and removes the proc, and the count is then 0.
  for (u32 run = 1; run <= 4; ++run) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.call(kModelProc);
    if (run <= 3) {
      EXPECT_EQ(targets(f), (std::vector<u32>{kAnimAll})) << run;
    } else {
      EXPECT_EQ(targets(f), (std::vector<u32>{kClearFlagsAll, kRemoveProc}));
      // The proc to remove comes from the planted word, not from the proc's owner in r3.
      EXPECT_EQ(f.calls()[1].arg(3), 0x80B30000u);
    }
  }
  EXPECT_EQ(rt::read32(f.cpu(), kTimer + 8), 0u);

  // Without a timer the same proc takes the looping path: it asks whether the animations have
  // ended, restarts them at frame 0 and then animates.
  f.set_u32(kOwner + 44, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kModelProc);
  EXPECT_EQ(targets(f), (std::vector<u32>{kIsAnimating, kReqAnimAll, kAnimAll}));
  EXPECT_EQ(f.calls()[1].farg(1), 0.0);
  f.clear_calls();
  f.cpu().regs.gpr[4] = 16777217;
  f.call(kTimedPlay);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
}

// Named animations: each name looked up only when given; the start frame
// converted as the guest's idiom does (-1 and 16777217 among them).
TEST(TyToySceneBuild, AnimationsAddedAndStarted) {
  // The start value 0 also selects the case without a first name; the other two starts come with
  // it.
  for (const u32 start : {0u, 0xFFFFFFFFu, 16777217u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // This double is 2^52 + 2^31. The guest flips the integer's sign bit, puts it in the low word
    // under 0x43300000 and subtracts this constant. For -1 the low word is 0x7FFFFFFF, and the
    // difference is exactly -1.0.
    f.set_f64(0x804DDCD0, std::bit_cast<f64>(0x4330000080000000ull));
    // A found name answers its own address plus 1, so an argument of 0 means that the name was not
    // looked up.
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 1; });
    for (const u32 a : {kAddAnimAll, kReqAnimAll, kAnimAll}) f.stub(a);
    plant_calls(f, kAddAnims, {kPublic, kPublic, kPublic, kAddAnimAll, kReqAnimAll, kAnimAll});
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0x80C00000;
    r.gpr[4] = start == 0 ? 0 : 0x80C10000;
    r.gpr[5] = 0x80C20000;
    r.gpr[6] = 0;
    r.gpr[7] = 0x80C30000;
    r.gpr[8] = start;
    f.call(kAddAnims);
    // The third name is missing in all runs and the first only with start 0, which leaves one or
    // two lookups.
    EXPECT_EQ(f.calls_to(kPublic).size(), start == 0 ? 1u : 2u);
    const StubCall add = f.calls_to(kAddAnimAll)[0];
    EXPECT_EQ(add.arg(3), 0x80C00000u);
    EXPECT_EQ(add.arg(4), start == 0 ? 0u : 0x80C10001u);
    EXPECT_EQ(add.arg(5), 0x80C20001u);
    EXPECT_EQ(add.arg(6), 0u);
    const f64 frame = f.calls_to(kReqAnimAll)[0].farg(1);
    // 16777217 is 2^24 + 1, which a single precision float cannot hold; it rounds to the even
    // neighbour 16777216.
    EXPECT_EQ(frame, start == 0 ? 0.0 : start == 0xFFFFFFFF ? -1.0 : 16777216.0);
    EXPECT_EQ(f.calls_to(kAnimAll)[0].arg(3), 0x80C00000u);
  }
}

// The camera reset: the full one clears the yaw, the idle word and the
// scene's yaw copy; both set the distance 38 and the offset 0 and aim the
// camera at the reset point.
TEST(TyToySceneBuild, CameraReset) {
  for (const u32 keep : {0u, 1u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kViewer = 0x80D00000, kRecord = 0x80D10000, kGObj = 0x80D20000;
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kLightRecordWord, kRecord);
    f.set_u32(kViewer + 8, kGObj);
    f.set_u32(kGObj + 40, 0x80D30000);
    // Six neighbouring floats get the same mark, so a field that the port skips still reads 9.5.
    for (u32 o = 0x18; o < 0x30; o += 4) f.set_f32(kViewer + o, 9.5f);
    f.set_u32(kViewer + 0x58, 77);
    f.set_f32(kRecord + 0x14, 9.5f);
    f.set_f32(kRecord + 0x18, 9.5f);
    // The reset point (1, 2, -3) as big-endian floats; the stub below reads it back through the
    // pointer passed to the camera.
    f.set_bytes(0x803B8858, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x40, 0, 0});
    std::vector<u32> aimed;
    f.stub(kCSetInt, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) aimed.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
    });
    plant_calls(f, kCameraReset, {kCSetInt});
    f.cpu().regs.gpr[3] = keep;
    f.call(kCameraReset);
    EXPECT_EQ(f32_of(f.cpu(), kViewer + 0x18), 0.0f);
    // The yaw, its copy at +0x18 of the record and the idle word belong together: a call with keep
    // set leaves all three alone.
    EXPECT_EQ(f32_of(f.cpu(), kViewer + 0x1C), keep ? 9.5f : 0.0f);
    EXPECT_EQ(rt::read32(f.cpu(), kViewer + 0x58), keep ? 77u : 0u);
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x14), 0.0f);
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x18), keep ? 9.5f : 0.0f);
    EXPECT_EQ(f32_of(f.cpu(), kViewer + 0x20), 38.0f);
    // The offset is the three floats at +0x24, +0x28 and +0x2C.
    for (u32 o = 0x24; o < 0x30; o += 4) EXPECT_EQ(f32_of(f.cpu(), kViewer + o), 0.0f);
    EXPECT_EQ(f.calls_to(kCSetInt)[0].arg(3), 0x80D30000u);
    EXPECT_EQ(aimed, (std::vector<u32>{0x3F800000, 0x40000000, 0xC0400000}));
  }
}

// The light proc puts each light back at its recorded base before the
// chain is animated; the mode sound plays for modes 1 and 2 only.
TEST(TyToySceneBuild, LightProcAndModeSound) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kRecord = 0x80E00000, kSet = 0x80E10000, kProcGObj = 0x80E20000;
  f.set_u32(kLightRecordWord, kRecord);
  // The lights to put back come from the object in the record: its first light at +40, the next
  // one through +12, and a zero there ends the chain.
  f.set_u32(kRecord + 4, kSet);
  f.set_u32(kSet + 40, 0x80E30000);
  f.set_u32(0x80E30000 + 12, 0x80E40000);
  // The proc's own object holds a different chain from the one in the record, so the last check
  // shows which of them is animated.
  f.set_u32(kProcGObj + 40, 0x80E50000);
  for (const u32 a : {kLSetPos, kLSetInt, kLAnimAll, kSound}) f.stub(a);
  plant_calls(f, kLightProc, {kLSetPos, kLSetInt, kLAnimAll});
  f.cpu().regs.gpr[3] = kProcGObj;
  f.call(kLightProc);
  EXPECT_EQ(targets(f), (std::vector<u32>{kLSetPos, kLSetInt, kLSetPos, kLSetInt, kLAnimAll}));
  EXPECT_EQ(f.calls()[2].arg(3), 0x80E40000u);
  // The second light uses entry 1 of both tables, 12 bytes in: positions start at +28 of the
  // record and interest points at +124.
  EXPECT_EQ(f.calls()[2].arg(4), kRecord + 28 + 12);
  EXPECT_EQ(f.calls()[3].arg(4), kRecord + 124 + 12);
  EXPECT_EQ(f.calls()[4].arg(3), 0x80E50000u);

  plant_calls(f, kModeSound, {kSound, kSound});
  for (const u32 mode : {0u, 1u, 2u, 3u}) {
    f.clear_calls();
    f.set_u8(0x804A284C, u8(mode));
    f.call(kModeSound);
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), mode == 1 || mode == 2 ? 1u : 0u) << mode;
    if (!sounds.empty()) {
      // Mode 1 plays sound 170 and mode 2 plays 171.
      EXPECT_EQ(sounds[0].arg(3), 169 + mode);
      EXPECT_EQ(sounds[0].arg(4), 127u);
      EXPECT_EQ(sounds[0].arg(5), 64u);
    }
  }
}

// The panel model: the old one freed, the model n's joint loaded and drawn
// at link 60 with its three animations looked up whatever the names, the
// nine joints collected and the icon hidden; a missing scene archive or
// panel symbol is reported and asserted.
TEST(TyToySceneBuild, PanelModel) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kScene = 0x80F00000;
  f.set_u32(kSceneWord, kScene);
  f.set_u32(kScene + 80, 0x80F10000);
  f.set_u32(kScene, 0x80F20000);
  // The word at +0x30 is the last of the nine joint slots from +0x10 on. The list stub fills
  // nothing in, so the planted value is what must reach the pose call.
  f.set_u32(kScene + 0x30, 0x80F30000);
  f.set_u32(0x803FDEA0 + 4 * 2, 0x80F40000);
  // Panel 2's row starts at 2 * 12 = 24. The middle name is left empty to show that this port
  // looks it up all the same.
  for (u32 i = 0; i < 3; ++i) f.set_u32(0x803FDF3C + 24 + 4 * i, i == 1 ? 0 : 0x80F50000 + i);
  f.set_u8(0x804D7849, 0x77);
  f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 ? 0 : c.regs.gpr[4] + 0x100; });
  f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80F60000; });
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80F70000; });
  for (const u32 a : {kOSReport, kAssert, kGObjFree, kAddAnimAll, kReqAnimAll, kAttach, kGxLink, kJointList, kPose})
    f.stub(a);
  plant_calls(f, kPanel,
              {kOSReport, kAssert, kGObjFree, kPublic, kOSReport, kAssert, kGObjCreate, kLoadJoint, kPublic, kPublic,
               kPublic, kAddAnimAll, kReqAnimAll, kAttach, kGxLink, kJointList, kPose});
  f.cpu().regs.gpr[3] = 2;
  f.call(kPanel);
  EXPECT_EQ(targets(f), (std::vector<u32>{kGObjFree, kPublic, kGObjCreate, kLoadJoint, kPublic, kPublic, kPublic,
                                          kAddAnimAll, kReqAnimAll, kAttach, kGxLink, kJointList, kPose}));
  EXPECT_EQ(f.calls_to(kGObjFree)[0].arg(3), 0x80F20000u);
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), 0x80F40000u);
  EXPECT_EQ(f.calls_to(kPublic)[2].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(3), 9u);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(4), 9u);
  const StubCall add = f.calls_to(kAddAnimAll)[0];
  // The results keep their places: the joint, then three animations, with the empty one passed on
  // as 0.
  EXPECT_EQ(std::vector<u32>(add.r.begin(), add.r.begin() + 4),
            (std::vector<u32>{0x80F70000, 0x80F50100, 0, 0x80F50102}));
  EXPECT_EQ(f.calls_to(kReqAnimAll)[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), 0x77u);
  EXPECT_EQ(f.calls_to(kGxLink)[0].arg(5), 60u);
  const StubCall list = f.calls_to(kJointList)[0];
  EXPECT_EQ(std::vector<u32>(list.r.begin(), list.r.begin() + 4),
            (std::vector<u32>{0x80F70000, kScene + 0x10, 0x803FE3F8, 9}));
  EXPECT_EQ(f.calls_to(kPose)[0].arg(3), 0x80F30000u);
  EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 999u);
  // The new object takes the place of the freed one.
  EXPECT_EQ(rt::read32(f.cpu(), kScene), 0x80F60000u);

  // The second round has no old panel, no archive and no symbol. Nothing is freed, and because the
  // first assertion returns, the lookup is still made; the second failure then ends the port
  // before anything is created.
  f.clear_calls();
  f.set_u32(kScene + 80, 0);
  f.set_u32(kScene, 0);
  f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = 2;
  f.call(kPanel);
  EXPECT_EQ(targets(f), (std::vector<u32>{kOSReport, kAssert, kPublic, kOSReport, kAssert}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x803FE3B8u);
  EXPECT_EQ(f.calls()[1].arg(4), 2481u);
  EXPECT_EQ(f.calls()[3].arg(3), 0x803FE40Cu);
  EXPECT_EQ(f.calls()[3].arg(4), 0x80F40000u);
  EXPECT_EQ(f.calls()[4].arg(4), 2534u);
}

// The overlay: built once, from the file of the saved language, with its
// seven sprites at the language's positions; a second call only copies the
// two position tables; a sprite not made is skipped.
TEST(TyToySceneBuild, OverlayBuiltOnce) {
  for (const u32 jp : {0u, 1u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kScene = 0x80F80000;
    f.set_u32(kSceneWord, kScene);
    // Seven names, then two tables of seven x and y pairs at 8 bytes each, the second for the
    // Japanese setting. The first table's y values are negative: for sprite 6 the word 0xFFFFFFF9
    // must be read as -7.
    for (u32 i = 0; i < 7; ++i) {
      f.set_u32(0x803FE108 + 4 * i, 0x80F90000 + i);
      f.set_u32(0x803B8864 + 8 * i, i);
      f.set_u32(0x803B8864 + 8 * i + 4, 0xFFFFFFFF - i);
      f.set_u32(0x803B889C + 8 * i, 100 + i);
      f.set_u32(0x803B889C + 8 * i + 4, 200 + i);
    }
    f.set_f64(0x804DDCD0, std::bit_cast<f64>(0x4330000080000000ull));
    f.stub(kIsSavedJP, [jp](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    // The seven destinations are consecutive words, so the stub can fill them all from the first
    // pointer in r4.
    f.stub(kLoadSymbols, [](rt::Cpu& c) {
      for (u32 i = 0; i < 7; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x80F90010 + i);
      c.regs.gpr[3] = 0x80FA0000;
    });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80FB0000; });
    f.stub(kSprite, [](rt::Cpu& c) {
      // The fourth symbol makes no sprite. The others get an address from the symbol's low digit,
      // so sprite 5 is at 0x80FC0500.
      c.regs.gpr[3] = c.regs.gpr[4] == 0x80F90013 ? 0 : 0x80FC0000 + (c.regs.gpr[4] & 0xF) * 0x100;
    });
    f.stub(kGxLink);
    plant_calls(f, kOverlay, {kIsSavedJP, kLoadSymbols, kGObjCreate, kGxLink, kSprite, kIsSavedJP});
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kOverlay);
    const u32 frame = sp - 240;
    const StubCall load = f.calls_to(kLoadSymbols)[0];
    EXPECT_EQ(load.arg(3), jp ? 0x803FE338u : 0x803FE348u);
    EXPECT_FALSE(load.float_args());
    // The call has more arguments than registers: r3 to r10 take the first eight and the rest go
    // to the caller's frame from +8 on. The pairs continue there without a gap and the closing 0
    // comes last.
    EXPECT_EQ(
        std::vector<u32>(load.r.begin() + 1, load.r.end()),
        (std::vector<u32>{frame + 0x98, 0x80F90000, frame + 0x9C, 0x80F90001, frame + 0xA0, 0x80F90002, frame + 0xA4}));
    std::vector<u32> stack;
    for (u32 i = 0; i < 8; ++i) stack.push_back(rt::read32(f.cpu(), frame + 8 + 4 * i));
    EXPECT_EQ(stack, (std::vector<u32>{0x80F90003, frame + 0xA8, 0x80F90004, frame + 0xAC, 0x80F90005, frame + 0xB0,
                                       0x80F90006, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x58), 0x80FA0000u);
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x0C), 0x80FB0000u);
    EXPECT_EQ(f.calls_to(kGxLink)[0].arg(4), 0x803A49E0u);
    EXPECT_EQ(f.calls_to(kGxLink)[0].arg(5), 56u);
    EXPECT_EQ(f.calls_to(kSprite).size(), 7u);
    // Six of the seven sprites are made, so 1 + 6 = 7; the failed one must not ask for the
    // language.
    EXPECT_EQ(f.calls_to(kIsSavedJP).size(), 7u);  // once for the file, once per sprite made
    const StubCall sprite = f.calls_to(kSprite)[5];
    EXPECT_EQ(std::vector<u32>(sprite.r.begin(), sprite.r.begin() + 6),
              (std::vector<u32>{0x80FB0000, 0x80F90015, 0, 0, 128, 0}));
    // The first and last sprites bracket the tables. Sprite 6 lands at (106, 206) with the
    // Japanese setting and at (6, -7) without it.
    for (const u32 i : {0u, 6u}) {
      const u32 s = 0x80FC0000 + 0x100 * i;
      EXPECT_EQ(f32_of(f.cpu(), s + 0x10), jp ? f32(100 + i) : f32(i));
      EXPECT_EQ(f32_of(f.cpu(), s + 0x14), jp ? f32(200 + i) : -1.0f - f32(i));
    }
    f.clear_calls();
    // The copy of the first position table fills 56 bytes of the frame at +0x60. Clearing it shows
    // that the second call writes it again; the word at +8 is then the x of pair 1, which is 1.
    f.set_bytes(frame + 0x60, std::vector<u8>(56, 0));
    f.call(kOverlay);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x60 + 8), 1u);
  }
}

// The ports that keep the guest's stack traffic: LR at the caller's r1 + 4,
// the back chain, and the saved registers at their slots, restored on the
// way out.
TEST(TyToySceneBuild, GuestFramesOfTheBlockPorts) {
  struct Case {
    u32 function;
    u32 frame;
    u32 first_saved;
    // The saved registers fill the top of the frame: slot + 4 * (32 - first_saved) equals frame.
    // For kAddAnims that is 56 + 4 * 6 = 80, and a new case should add up in the same way.
    u32 slot;  // of the first saved register
  };
  for (const Case& k :
       {Case{kAddAnims, 80, 26, 56}, Case{kPose, 32, 30, 24}, Case{kFileInfo, 32, 29, 20}, Case{0x80308250, 40, 28, 24},
        Case{kLights, 48, 29, 36}, Case{kSceneLights, 56, 30, 48}, Case{kLightChain, 64, 22, 24}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // Enough world for each to run to its end: no archive, no light set.
    f.set_u32(kSceneWord, 0x80F00000);
    f.set_u32(kLightRecordWord, 0x80F10000);
    f.set_u32(0x804D6EA4, 0x80F20000);
    f.set_u32(0x804D6EA8, 0x80F30000);
    // An empty light set, so the light chain finds nothing to make and runs straight to its end.
    f.set_u32(0x80F40000, 0);
    for (const u32 a : {kPublic, kAddAnimAll, kReqAnimAll, kAnimAll, kClearFlagsAll, kSetFlagsAll, kOSReport, kAssert,
                        kLoadArchive, kRelease, kLoadSymbols, 0x8000ADD4u, kTrophyField})
      f.stub(a);
    // One table of callees and counts is used for all seven functions, so it covers more than any
    // single one of them calls.
    plant_call_counts(f, k.function,
                      {{kPublic, 3},
                       {kAddAnimAll, 1},
                       {kReqAnimAll, 1},
                       {kAnimAll, 1},
                       {kClearFlagsAll, 2},
                       {kSetFlagsAll, 2},
                       {kTrophyField, 1},
                       {0x8036F934, 1},
                       {0x80370780, 1},
                       {0x8000ADD4, 1},
                       {kOSReport, 1},
                       {kAssert, 1},
                       {kFileInfo, 1},
                       {kRelease, 1},
                       {kLoadSymbols, 1},
                       {kLoadArchive, 1}});
    f.stub(0x8036F934);
    f.stub(0x80370780);
    // The file lookup is itself one of the ports measured here, so it is stubbed only while its
    // caller runs; a general stub would replace the function under test.
    if (k.function == 0x80308250) f.stub(kFileInfo);
    rt::Regs& r = f.cpu().regs;
    // Every register carries its own number, so a saved word shows which register it came from.
    // r22 is the lowest that a case saves.
    for (u32 n = 22; n < 32; ++n) r.gpr[n] = 0xA0A00000 + n;
    // The first argument differs by port: the empty light set, a background number, or simply an
    // address.
    r.gpr[3] = k.function == kLightChain ? 0x80F40000 : k.function == kLights ? 1 : 0x80F50000;
    r.gpr[4] = k.function == kLightChain ? 0x80F60000 : 998;
    r.gpr[5] = 0;
    const u32 sp = r.gpr[1];
    const auto log = f.call(k.function);
    const u32 frame = sp - k.frame;
    auto stored = [&](u32 addr) -> u32 {
      // Takes the first four-byte write to the address and joins its bytes big-endian. An address
      // without such a write gives 0xDEADDEAD, which matches no expected value.
      for (const mem::WriteLogEntry& e : log)
        if (e.addr == addr && e.data.size() == 4)
          return u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
      return 0xDEADDEAD;
    };
    // The return address goes into the caller's frame, above the port's own, and the port's lowest
    // word links back to the old stack pointer.
    EXPECT_EQ(stored(sp + 4), testing::kReturnAddress) << std::hex << k.function;
    EXPECT_EQ(stored(frame), sp) << std::hex << k.function;
    for (u32 n = k.first_saved; n < 32; ++n)
      EXPECT_EQ(stored(frame + k.slot + 4 * (n - k.first_saved)), 0xA0A00000 + n)
          << std::hex << k.function << " r" << n;
    EXPECT_EQ(r.gpr[1], sp);
    for (u32 n = k.first_saved; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0xA0A00000 + n);
  }
}

}  // namespace
}  // namespace ty_toy_scene_build
}  // namespace korv::game::ty_toy_scene_build_test
