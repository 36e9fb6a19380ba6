// The ending display on the port fixture: the whole setup with the trophy
// arrangement and the featured pose, the frame limits of the camera and fog
// procs, the fixed and arc slots, the second model's proc.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_ending_display_smoke_test {
namespace gm_ending_display_smoke {
namespace {

constexpr u32 kFogProc = 0x801A7FB4, kLightProc = 0x801A80CC, kFeaturedProc = 0x801A80F0;
constexpr u32 kPose = 0x801A8114, kSecondProc = 0x801A851C, kSlot = 0x801A85E4;
constexpr u32 kList = 0x801A8D54, kArrange = 0x801A9094, kFirstProc = 0x801A9498;
constexpr u32 kCameraProc = 0x801A94BC, kSetup = 0x801A9630;

constexpr u32 kC1C0 = 0x8000C1C0, kC290 = 0x8000C290, kLights = 0x80011AC4, kCameraLoad = 0x80013B14;
constexpr u32 kSound = 0x800237A8, kAnimSet = 0x8016895C, kMode = 0x801A4310, kEnd = 0x801A4B60;
constexpr u32 kEnterData = 0x801A4B90, kSceneFrame = 0x801A4BA8, kTrophyId = 0x801A659C;
constexpr u32 kFeatured = 0x801BEFB0, kOwned = 0x803048C0, kParam = 0x803060BC;
constexpr u32 kDisplay = 0x8031B9DC, kModelName = 0x8031BB34, kAnimName = 0x8031BB94;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kLObjAnim = 0x80365678, kLObjReq = 0x803656F8, kLObjAdd = 0x803673D8;
constexpr u32 kCObjAdd = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReq = 0x80367B08;
constexpr u32 kJReq = 0x8036F8BC, kJAddAnim = 0x8036FB5C, kJAnim = 0x80370928, kJLoad = 0x80370E44;
constexpr u32 kJAddChild = 0x803717A8, kJAlloc = 0x8037210C, kDirtySub = 0x803732E8;
constexpr u32 kFogLoad = 0x8037DC38, kFogSet = 0x8037DE7C, kFogReq = 0x8037DED0, kFogAnim = 0x8037DF2C;
constexpr u32 kArchive = 0x80380358, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr u32 kProc = 0x8038FD54, kCreate = 0x803901F0, kLink = 0x8039069C, kLinkMax = 0x8039075C;
constexpr u32 kAttach = 0x80390A70;

// The tests index both tables by trophy, 0 to 25, one word each. An entry in the first is the
// trophy's object or 0, and one in the second is its random sort key.
constexpr u32 kGObjs = 0x80480A00, kKeys = 0x80480AD0, kCountdown = 0x804D67C4;
constexpr u32 kSecondGObj = 0x804D67BC;

using Sites = std::vector<std::pair<u32, u32>>;  // callee, number of its sites

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct EndingDisplay : ::testing::Test {
  testing::PortFixture f;
  // Holds plain trophy indices, 0 to 25. The kTrophyId stub adds 100 to an index and the kOwned
  // stub takes it off again, so ownership is only found if the code converts the index to an id
  // first.
  std::set<u32> owned;
  u32 featured = 3;
  std::vector<u32> keys;
  // Position in `keys`. The kRandi stub hands the keys out in call order, so the first key goes to
  // the lowest owned index.
  u32 next_key = 0;
  u32 next_gobj = 0x80700000;
  u32 next_joint = 0x80780000;

  EndingDisplay() {
    f.register_unit("vantor/gm/gmregenddisp");
    // The order of this list matters, not just the counts. The sites are laid out one instruction
    // apart from the start of the function, so kMode returns at offset 4, kTrophyId at 8 and 12,
    // kOwned at 16, kRandi at 20 and kCreate at 24 to 44. The setup test expects exactly these
    // offsets, so moving an entry means updating them.
    plant(kSetup, {{kMode, 1}, {kTrophyId, 2}, {kOwned, 1}, {kRandi, 1}, {kCreate, 6}, {kFogLoad, 1},
                   {kAttach, 6}, {kLink, 5}, {kFogSet, 1}, {kFogReq, 1}, {kFogAnim, 1}, {kProc, 6},
                   {kLights, 1}, {kLObjAdd, 1}, {kLObjReq, 1}, {kLObjAnim, 1}, {kCameraLoad, 1}, {kLinkMax, 1},
                   {kCObjAdd, 1}, {kCObjReq, 1}, {kCObjAnim, 1}, {kJLoad, 3}, {kAnimSet, 2}, {kJReq, 2},
                   {kJAnim, 2}, {kArrange, 1}, {kEnterData, 1}, {kFeatured, 1}, {kPose, 1}, {kC1C0, 1},
                   {kC290, 1}});
    plant(kArrange, {{kList, 1}, {kTrophyId, 1}, {kDisplay, 1}, {kModelName, 1}, {kAnimName, 1}, {kArchive, 3},
                     {kCreate, 1}, {kJAlloc, 1}, {kAttach, 1}, {kLink, 1}, {kAssert, 10}, {kDirtySub, 5},
                     {kJLoad, 2}, {kJAddChild, 2}, {kJAddAnim, 1}, {kJReq, 1}, {kJAnim, 1}, {kSlot, 1}});
    plant(kList, {{kMode, 1}, {kTrophyId, 1}, {kOwned, 1}, {kFeatured, 3}});
    plant(kSlot, {{kRandf, 3}, {kCos, 1}, {kSin, 1}, {kAssert, 4}, {kDirtySub, 4}});
    plant(kPose, {{kParam, 6}, {kAssert, 16}, {kDirtySub, 7}});
    plant(kSecondProc, {{kJAnim, 1}, {kAssert, 1}, {kDirtySub, 1}, {kSceneFrame, 1}, {kSound, 1}});
    plant(kFogProc, {{kMode, 2}, {kTrophyId, 2}, {kOwned, 2}, {kFogAnim, 1}});
    plant(kCameraProc, {{kMode, 2}, {kTrophyId, 2}, {kOwned, 2}, {kCObjAnim, 3}, {kEnd, 1}});
    plant(kLightProc, {{kLObjAnim, 1}});
    plant(kFirstProc, {{kJAnim, 1}});
    plant(kFeaturedProc, {{kJAnim, 1}});

    f.stub(kTrophyId, [](rt::Cpu& c) { c.regs.gpr[3] += 100; });
    f.stub(kOwned, [this](rt::Cpu& c) { c.regs.gpr[3] = owned.count(c.regs.gpr[3] - 100) ? 1 : 0; });
    f.stub(kFeatured, [this](rt::Cpu& c) { c.regs.gpr[3] = featured; });
    // at() throws when the keys run out, so a test that draws more often than it supplied keys
    // fails instead of reading past the end.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = keys.at(next_key++); });
    // Objects come 0x100 apart from 0x80700000, so a test can work out an address from the
    // creation order: the third is 0x80700200.
    f.stub(kCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    // Joints come as chains of three children below the one returned.
    const auto joint = [this](rt::Cpu& c) {
      // Offset 0x10 links to the child and 0x14 holds the flags. The levels sit 0x100 apart, so
      // the first child is j + 0x100 and the deepest j + 0x300, whose link is 0. The 0x1000 step
      // keeps one chain clear of the next.
      const u32 j = next_joint;
      for (u32 level = 0; level < 4; ++level) {
        rt::write32(c, j + 0x100 * level + 0x10, level < 3 ? j + 0x100 * (level + 1) : 0);
        rt::write32(c, j + 0x100 * level + 0x14, 0);
      }
      next_joint += 0x1000;
      c.regs.gpr[3] = j;
    };
    f.stub(kJLoad, joint);
    f.stub(kJAlloc, joint);
    // Stores the attached object at 0x28 of the game object, the link the tests and the procs
    // follow from an object to its joint.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.stub(kDisplay, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80600000; });
    f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80610000; });
    // Parameter k answers k + 1, so each value tells which parameter it came from: P(0) is 1 and
    // P(5) is 6.
    f.stub(kParam, [](rt::Cpu& c) {
      const f64 v = f64(c.regs.gpr[4] + 1);
      c.regs.fpr[1] = {v, v};
    });
    // A draw of 0.5 is the middle of the range: the jitter 2 x 0.5 - 1 is 0, which leaves each arc
    // slot at its nominal angle.
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kCos, [](rt::Cpu& c) {
      const f64 v = std::cos(f32(c.regs.fpr[1].ps0));
      c.regs.fpr[1] = {f64(f32(v)), f64(f32(v))};
    });
    f.stub(kSin, [](rt::Cpu& c) {
      const f64 v = std::sin(f32(c.regs.fpr[1].ps0));
      c.regs.fpr[1] = {f64(f32(v)), f64(f32(v))};
    });
    for (u32 a : {kC1C0, kC290, kLights, kCameraLoad, kSound, kAnimSet, kMode, kEnd, kEnterData, kSceneFrame,
                  kModelName, kAnimName, kLObjAnim, kLObjReq, kLObjAdd, kCObjAdd, kCObjAnim, kCObjReq, kJReq,
                  kJAddAnim, kJAnim, kJAddChild, kDirtySub, kFogLoad, kFogSet, kFogReq, kFogAnim, kAssert, kProc,
                  kLink, kLinkMax})
      f.stub(a);

    // Scene data: the chains behind the roots, each word pointing on.
    f.set_u32(0x804D67A4, 0x80620000);
    // Here i is a byte offset, so neighbouring words point 0x400 apart: the word at 0 to
    // 0x80630000, the word at 4 to 0x80630400.
    for (u32 i = 0; i < 0x100; i += 4) f.set_u32(0x80620000 + i, 0x80630000 + 0x100 * i);
    // In the first 0x1000 bytes a word points to the start of its own 0x100 block, so a longer
    // chain keeps landing on filled memory: 0x80630404 holds 0x80630400.
    for (u32 i = 0; i < 0x2000; i += 4) f.set_u32(0x80630000 + i, 0x80630000 + (i & 0xF00));
    for (u32 root : {0x804D67A0u, 0x804D67ACu, 0x804D6798u}) f.set_u32(root, 0x80640000);
    f.set_u32(0x80640000, 0x80640010);
    f.set_u32(0x80640010, 0x80640020);
    f.set_f32(0x804DAA88, 1.5f);   // root scale
    // This is 2 to the 52nd, which PowerPC code subtracts to turn an unsigned integer into a
    // double. The frame byte 7 needs it to come out as 7.0.
    f.set_f64(0x804DAA90, 4503599627370496.0);
    f.set_f32(0x804DAA34, 2.0f);   // rotation factor
    f.set_f32(0x804DAA38, 10.0f);  // scale numerator
    f.set_u8(0x80600005, 7);       // first animation frame
    f.set_f32(0x80600008, 3.25f);
    f.set_f32(0x8060000C, -4.5f);
  }

  // Flattens the pairs into one target per site, in list order, so {kJLoad, 3} becomes three
  // entries in a row.
  void plant(u32 fn, const Sites& sites) {
    std::vector<u32> targets;
    for (const auto& [callee, n] : sites)
      for (u32 k = 0; k < n; ++k) targets.push_back(callee);
    plant_calls(f, fn, targets);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Where the setup's own calls of `target` return, from its start.
  std::vector<u32> setup_return_offsets(u32 target) const {
    std::vector<u32> offsets;
    for (const auto& c : f.calls_to(target))
      if (c.lr >= kSetup && c.lr < kSetup + 0x500) offsets.push_back(c.lr - kSetup);
    return offsets;
  }
};

TEST_F(EndingDisplay, SetupBuildsTheOwnedTrophiesButTheFeaturedOneInKeyOrder) {
  owned = {0, 3, 18, 25};
  keys = {500, 100, 900, 300};
  // Filler in the object table, so the zeros expected below must have been written by the setup
  // itself.
  for (u32 i = 0; i < 26; ++i) f.set_u32(kGObjs + 4 * i, 0xDEAD0000);
  f.call(kSetup);

  // The camera proc takes one off this for each call after its limit, so the end is asked on the
  // 180th such call.
  EXPECT_EQ(rt::read32(cpu(), kCountdown), 180u);
  for (u32 i = 0; i < 26; ++i) {
    const u32 want = i == 0 ? 500 : i == 3 ? 100 : i == 18 ? 900 : i == 25 ? 300 : 0;
    EXPECT_EQ(rt::read32(cpu(), kKeys + 4 * i), want) << i;
    // Trophy 3 is owned and gets a key, but it is the featured one, so its place in the table
    // stays 0.
    EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * i) != 0, i == 0 || i == 18 || i == 25) << i;
  }
  // The camera is the third object: the render-pass mask of links 0 and 11.
  ASSERT_EQ(f.calls_to(kCreate)[2].arg(3), 19u);
  const u32 camera = 0x80700200;
  EXPECT_EQ(rt::read32(cpu(), camera + 0x20), 0u);
  EXPECT_EQ(rt::read32(cpu(), camera + 0x24), 0x801u);

  // Slots from the highest down: 18 (key 900) on slot 2, 0 on 1, 25 on 0.
  const auto created = f.calls_to(kCreate);
  // Three objects come from the arrangement, one each for trophies 0, 18 and 25. The other six are
  // the setup's own.
  EXPECT_EQ(created.size(), 5u + 3u + 1u);
  const auto children = f.calls_to(kJAddChild);
  // Each of the three arranged trophies makes two add-child calls. The first call links the root
  // of trophy 18 to its model, since the highest key is built first.
  ASSERT_EQ(children.size(), 6u);
  const u32 root_of_18 = children[0].arg(3);
  // Slot 2 is the inner arc's index 4: 180 degrees (0.5 jitter cancels).
  EXPECT_NEAR(f32_of(cpu(), root_of_18 + 0x38), -25.0f, 1e-4);
  EXPECT_EQ(f32_of(cpu(), root_of_18 + 0x2C), 1.5f);
  EXPECT_EQ(f32_of(cpu(), root_of_18 + 0x34), 1.5f);
  // The model under it: display translation and the first frame as a float.
  const u32 model = children[0].arg(4);
  EXPECT_EQ(f32_of(cpu(), model + 0x38), 3.25f);
  EXPECT_EQ(f32_of(cpu(), model + 0x40), -4.5f);
  // Requests 0 and 1 are the setup's own two, so index 2 is the first arranged trophy. Its 7.0 is
  // the byte planted at 0x80600005.
  EXPECT_EQ(f.calls_to(kJReq)[2].farg(1), 7.0);

  // The featured model: the first child posed, tied to the second model's anchor.
  const auto loads = f.calls_to(kC1C0);
  ASSERT_EQ(loads.size(), 1u);
  // The anchor is the deepest joint of the second model's chain, three links below the one
  // attached to its object.
  const u32 second_joint = rt::read32(cpu(), rt::read32(cpu(), kSecondGObj) + 0x28);
  EXPECT_EQ(loads[0].arg(4), second_joint + 0x300);
  const u32 featured_joint = loads[0].arg(3);
  const u32 child = featured_joint + 0x100;
  EXPECT_EQ(f32_of(cpu(), child + 0x38), 1.0f);
  EXPECT_EQ(f32_of(cpu(), child + 0x3C), 2.0f);
  EXPECT_EQ(f32_of(cpu(), child + 0x40), 3.0f);
  EXPECT_EQ(f32_of(cpu(), child + 0x20), 12.0f);  // 2 x P(5)
  EXPECT_EQ(f32_of(cpu(), child + 0x30), 8.0f);   // P(3) x (10 / P(4))
  // The divisor P(4) is fetched before P(3), which it scales. The order is part of the expected
  // behaviour, so swapping the calls fails here even if the pose comes out the same.
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kParam)) order.push_back(c.arg(4));
  EXPECT_EQ(order, (std::vector<u32>{0, 1, 2, 5, 4, 3}));
  // The setup's loop and the list builder each ask once per trophy index.
  EXPECT_EQ(f.calls_to(kMode).size(), 26u + 26u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Six objects from six sites; the loop's trophy ids from one, the featured id from the next.
  EXPECT_EQ(setup_return_offsets(kCreate), (std::vector<u32>{24, 28, 32, 36, 40, 44}));
  // All 26 loop passes return to offset 8, owned or not. The single call at 12 comes after them.
  std::vector<u32> ids(26, 8);
  ids.push_back(12);
  EXPECT_EQ(setup_return_offsets(kTrophyId), ids);
}

TEST_F(EndingDisplay, NoOwnedTrophyStillBuildsTheSceneObjects) {
  f.call(kSetup);
  EXPECT_EQ(f.calls_to(kCreate).size(), 6u);
  // `keys` is empty here, so a stray draw would already have thrown in the stub.
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  for (u32 i = 0; i < 26; ++i) EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * i), 0u);
}

TEST_F(EndingDisplay, FeaturedEighteenOrNineteenLeavesOutThePair) {
  // Trophies 18 and 19 count as a pair: featuring either one drops both, which leaves 2 and 20 of
  // the four owned.
  for (const u32 pick : {18u, 19u}) {
    owned = {2, 18, 19, 20};
    featured = pick;
    // The list is sorted by rising key. Trophy 20 gets 26 - 20 = 6 and trophy 2 gets 24.
    for (u32 i = 0; i < 26; ++i) f.set_u32(kKeys + 4 * i, 26 - i);
    const u32 out = 0x80650000;
    cpu().regs.gpr[3] = out;
    f.call(kList);
    // Keys fall with the index, so 20 comes before 2.
    EXPECT_EQ(rt::read32(cpu(), out), 20u);
    EXPECT_EQ(rt::read32(cpu(), out + 4), 2u);
    // The list ends with 26, one past the last trophy index.
    EXPECT_EQ(rt::read32(cpu(), out + 8), 26u);
  }
}

TEST_F(EndingDisplay, FixedAndArcSlots) {
  struct Case {
    u32 slot;
    f32 x, z;
  } cases[] = {
      {22, -80.0f, -70.0f}, {23, 75.0f, -75.0f}, {24, 90.0f, -55.0f}, {25, 90.0f, -55.0f},
      {0, 25.0f, f32(0.9f * -18.0f)},  // angle 2 x 0.5 - 1 = 0
  };
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 j = 0x80660000;
    f.set_u32(j + 0x14, 0);
    cpu().regs.gpr[3] = j;
    cpu().regs.gpr[4] = c.slot;
    f.call(kSlot);
    EXPECT_EQ(f32_of(cpu(), j + 0x38), c.x) << c.slot;
    EXPECT_NEAR(f32_of(cpu(), j + 0x40), c.z, 1e-5) << c.slot;
    // Only the arc slots, those below 22, use a random draw. The fixed ones must not consume any.
    EXPECT_EQ(f.calls_to(kRandf).size(), c.slot < 22 ? 1u : 0u);
  }
}

TEST_F(EndingDisplay, CameraAndFogStopAtTheirLimits) {
  // The counts 5 and 6, then 13 and 14, sit on either side of a change of limits. With 5 owned the
  // camera stops at 160 and the fog at 185, with 13 at 190 and 200, and with 14 the camera runs to
  // the animation's own end. A NaN frame is below no limit, so it stops both.
  struct Case {
    u32 owned;
    f32 frame, end;
    bool camera, fog;
  } cases[] = {
      {5, 159.0f, 999.0f, true, true},  {5, 160.0f, 999.0f, false, true}, {5, 185.0f, 999.0f, false, false},
      {6, 189.0f, 999.0f, true, true},  {13, 190.0f, 999.0f, false, true}, {13, 200.0f, 999.0f, false, false},
      {14, 300.0f, 301.0f, true, true}, {14, 301.0f, 301.0f, false, true}, {0, NAN, 999.0f, false, false},
  };
  // The animation is linked at both 0x84 and 0x1C, so the same object serves the camera proc and
  // the fog proc. In it, offset 4 is the current frame and 0xC the end frame.
  const u32 gobj = 0x80670000, object = 0x80670100, aobj = 0x80670200;
  f.set_u32(gobj + 0x28, object);
  f.set_u32(object + 0x84, aobj);
  f.set_u32(object + 0x1C, aobj);
  for (const Case& c : cases) {
    owned.clear();
    for (u32 i = 0; i < c.owned; ++i) owned.insert(i);
    f.set_f32(aobj + 4, c.frame);
    f.set_f32(aobj + 0xC, c.end);
    f.set_u32(kCountdown, 50);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
    EXPECT_EQ(f.calls_to(kCObjAnim).size(), c.camera ? 1u : 0u) << c.owned << " " << c.frame;
    // The countdown moves only on a call where the camera stands still.
    EXPECT_EQ(rt::read32(cpu(), kCountdown), c.camera ? 50u : 49u);
    // r3 is a volatile register that the camera proc may have changed, so the argument is set
    // again.
    cpu().regs.gpr[3] = gobj;
    f.call(kFogProc);
    EXPECT_EQ(f.calls_to(kFogAnim).size(), c.fog ? 1u : 0u) << c.owned << " " << c.frame;
  }
  // The end is asked once, when the countdown reaches 0.
  f.set_u32(kCountdown, 1);
  f.clear_calls();
  for (int i = 0; i < 3; ++i) {
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
  }
  EXPECT_EQ(f.calls_to(kEnd).size(), 1u);
  EXPECT_EQ(rt::read32(cpu(), kCountdown), u32(-2));
}

TEST_F(EndingDisplay, SecondModelHeldInFrontWithTheSoundAtFrame372) {
  const u32 gobj = 0x80680000, joint = 0x80680100;
  f.set_u32(gobj + 0x28, joint);
  for (const u32 frame : {371u, 372u}) {
    f.stub(kSceneFrame, [frame](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    // Reset on each pass, so the 2.0 expected below has to be written again at both frames.
    f.set_f32(joint + 0x40, -7.0f);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kSecondProc);
    EXPECT_EQ(f32_of(cpu(), joint + 0x40), 2.0f);
    const auto sounds = f.calls_to(kSound);
    // The sound belongs to frame 372 exactly; one frame earlier must stay silent.
    ASSERT_EQ(sounds.size(), frame == 372 ? 1u : 0u);
    if (!sounds.empty()) {
      EXPECT_EQ(sounds[0].arg(3), 520001u);
    }
  }
}

}  // namespace
}  // namespace gm_ending_display_smoke
}  // namespace korv::game::gm_ending_display_smoke_test
