// The pedestal scene's model builder on the unit's fixture: every call from
// its own site (one per callee in each loop) with its arguments, the digit
// trees' frames from the saved counter and from the digit array's initial
// words, the missing marker's frame from the missing count, the frame's three
// locals, the old model freed first, and the two failures with their reports.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ty_figupon_fixture.h"
#include "ty_figupon_reader_calls.h"

namespace korv::game::ty_figupon_models_reader_test {
namespace {

using namespace ty_figupon_fixture;
using ty_figupon_reader::expect_calls;
using ty_figupon_reader::Want;

constexpr u32 kLoadSomeJoints = 0x8001204C, kAddChild = 0x803717A8, kSetupProc = 0x8038FD54, kPassSync = 0x80390CD4,
              kCreate = 0x803901F0, kLoopProc = 0x80306BB8;
constexpr u32 kArchive = 0x80980000, kOldModel = 0x80970000, kProcRecord = 0x80974000;
// Symbol addresses inside the guest's data. Their low halves differ, which desc_of() depends on.
constexpr u32 kMain = 0x803FEA10, kLoop = 0x803FEA2C, kPieceSym = 0x803FEA68, kCounterDigit = 0x803FEC58,
              kLevelDigit = 0x803FECDC, kMissingModel = 0x803FED88, kChanceDigit = 0x803FEE10;
constexpr u32 kDigitInitWords = 0x803B8974;
// The function's frame is 96 bytes below the stack top. The tests read its locals there after the
// run has returned.
constexpr u32 kFrame = testing::kStackTop - 96;

// Turns a symbol into a descriptor address by keeping its low 16 bits, so 0x803FEA10 becomes
// 0x8090EA10. A load with the wrong descriptor therefore shows which symbol it came from.
u32 desc_of(u32 symbol) { return 0x80900000 + (symbol & 0xFFFF); }
u32 gobj(u32 n) { return 0x80A80000 + 0x1000 * n; }
u32 tree(u32 n) { return 0x80AC0000 + 0x100 * n; }

// Runs the model builder with lookups, GObjs and joint trees that are numbered in the order they
// are made. The numbers link the calls: the tree returned by the nth load must turn up in the
// attach and animation calls that follow it.
struct ModelsReading : ::testing::Test {
  FiguponFixture fx{{kModels}};
  u32 creates = 0, loads = 0, counter = 1234, owned = 10;
  // Both lists start at class 2. Class 3 is off, so its 7 must stay out of the sum, and 0x80000000
  // makes the sum pass the signed range.
  std::vector<u32> enabled{1, 0, 1, 1, 1, 1}, sizes{5, 7, 0x80000000, 2, 3, 4};
  ModelsReading() {
    testing::PortFixture& f = fx.f;
    // A loop has one site per callee, so the three counter digits share load site 3 and their
    // calls differ only in arguments. The report pair at the end belongs to the failed lookup of
    // the main model.
    plant_calls(
        f, kModels,
        {kReport,       kVozaz,          kGObjFree,   kPublicAddress,  kGObjCreate,    kLoadJoint,     kAttachObject,
         kSetupGXLink,  kLoadSomeJoints, kAttach,     kShowMarker,     kPublicAddress, kGObjCreate,    kLoadJoint,
         kAttachObject, kSetupGXLink,    kAttach,     kSetupProc,      kPassSync,      kPublicAddress, kLoadJoint,
         kAddChild,     kAttach,         kReqAnim,    kAnim,           kCounter,       kPublicAddress, kLoadJoint,
         kAddChild,     kAttach,         kReqAnim,    kAnim,           kPublicAddress, kLoadJoint,     kAddChild,
         kAttach,       kReqAnim,        kAnim,       kAttach,         kPublicAddress, kGObjCreate,    kLoadJoint,
         kAttachObject, kSetupGXLink,    kAttach,     kLoadSomeJoints, kOwned,         kClassEnabled,  kClassSize,
         kReqAnim,      kAnim,           kGObjCreate, kPublicAddress,  kLoadJoint,     kAddChild,      kAttach,
         kReqAnim,      kAnim,           kReport,     kVozaz});
    for (const u32 a : {kAddChild, kPassSync, kLoadSomeJoints}) f.stub(a);
    // The answer depends only on the symbol in r4; the archive in r3 is checked through the
    // recorded arguments.
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = desc_of(c.regs.gpr[4]); });
    f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(creates++); });
    f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = tree(loads++); });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProcRecord; });
    f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    f.stub(kOwned, [this](rt::Cpu& c) { c.regs.gpr[3] = owned; });
    f.stub(kClassEnabled, [this](rt::Cpu& c) { c.regs.gpr[3] = enabled[c.regs.gpr[3] - 2]; });
    f.stub(kClassSize, [this](rt::Cpu& c) { c.regs.gpr[3] = sizes[c.regs.gpr[3] - 2]; });
    // The throw ends the guest run at this call, so a failure test sees no later calls, and a test
    // that expects success fails if it gets here.
    f.stub(kVozaz, [](rt::Cpu&) { throw std::runtime_error("vozaz"); });
    f.set_u32(kData + 0x50, kArchive);
    // Zero means there is no old model, so the free at the start is skipped unless a test fills
    // this word.
    f.set_u32(kData + 0x00, 0);
    f.set_u8(kJointKind, 0xA7);
    // Gives each word of the digit array its own negative value, so a word that no digit replaced
    // can be told from a real digit by its frame.
    for (u32 k = 0; k < 4; ++k) f.set_u32(kDigitInitWords + 4 * k, 0xFFFFFFFC + k);  // -4, -3, -2, -1
  }
  // The five calls that add one digit under its parent joint. The three animation tables lie at
  // fixed distances, 0x20 and 0x44, from the first, and the last two calls have the same site
  // number.
  std::vector<Want> digit_tree(u32 parent, u32 t, u32 desc, u32 anims, f64 frame, u32 site_load, u32 site_child,
                               u32 site_attach, u32 site_anim) {
    return {{kLoadJoint, {desc}, {}, site_load},
            {kAddChild, {parent, t}, {}, site_child},
            {kAttach, {t, anims, anims + 0x20, anims + 0x44}, {}, site_attach},
            {kReqAnim, {t}, {frame}, site_anim},
            {kAnim, {t}, {}, site_anim}};
  }
  // Lists the calls of a full build without an old model. Trees are numbered by load: 0 main, 1
  // loop, 2 piece, 3 to 5 counter digits, 6 and 7 level digits, 8 the missing model and 9 to 11
  // chance digits.
  std::vector<Want> expected(f64 f3, f64 f4, f64 f5, f64 marker) {
    std::vector<Want> w = {
        {kPublicAddress, {kArchive, kMain}, {}, 0},
        {kGObjCreate, {9, 9, 0}, {}, 0},
        {kLoadJoint, {desc_of(kMain)}, {}, 0},
        {kAttachObject, {gobj(0), 0xA7, tree(0)}, {}, 0},
        {kSetupGXLink, {gobj(0), kJointRender, 60, 1}, {}, 0},
        {kLoadSomeJoints, {tree(0), kData + 0x10, 0x803FEB88, 13}, {}, 0},
        {kAttach, {joint_at(12), 0, 0x803FEBC8, 0}, {}, 0},
        {kShowMarker, {joint_at(12), 999}, {}, 0},
        {kPublicAddress, {kArchive, kLoop}, {}, 1},
        {kGObjCreate, {9, 9, 0}, {}, 1},
        {kLoadJoint, {desc_of(kLoop)}, {}, 1},
        {kAttachObject, {gobj(1), 0xA7, tree(1)}, {}, 1},
        {kSetupGXLink, {gobj(1), kJointRender, 60, 0}, {}, 1},
        {kAttach, {tree(1), 0x803FEBF0, 0x803FEC10, 0x803FEC34}, {}, 1},
        {kSetupProc, {gobj(1), kLoopProc, 0}, {}, 0},
        {kPassSync, {gobj(1)}, {}, 0},
        {kPublicAddress, {kArchive, kPieceSym}, {}, 2},
        {kLoadJoint, {desc_of(kPieceSym)}, {}, 2},
        {kAddChild, {joint_at(0), tree(2)}, {}, 0},
        {kAttach, {tree(2), 0x803FEA84, 0x803FEAA4, 0x803FEAC8}, {}, 2},
        {kReqAnim, {tree(2)}, {0.0}, 0},
        {kAnim, {tree(2)}, {}, 0},
        {kCounter, {}, {}, 0},
        {kPublicAddress, {kArchive, kCounterDigit}, {}, 3},
    };
    // The first frame is that of the lowest digit shown, and it goes to joint 3.
    const f64 frames[] = {f3, f4, f5};
    for (u32 i = 0; i < 3; ++i) {
      const auto t =
          digit_tree(joint_at(3 + i), tree(3 + i), desc_of(kCounterDigit), 0x803FEC74, frames[i], 3, 1, 3, 1);
      w.insert(w.end(), t.begin(), t.end());
    }
    w.push_back({kPublicAddress, {kArchive, kLevelDigit}, {}, 4});
    for (u32 i = 0; i < 2; ++i) {
      const auto t = digit_tree(joint_at(6 + i), tree(6 + i), desc_of(kLevelDigit), 0x803FECF8, 0.0, 4, 2, 4, 2);
      w.insert(w.end(), t.begin(), t.end());
    }
    w.insert(w.end(), {
                          {kAttach, {joint_at(8), 0, 0x803FED60, 0}, {}, 5},
                          {kPublicAddress, {kArchive, kMissingModel}, {}, 5},
                          {kGObjCreate, {9, 9, 0}, {}, 2},
                          {kLoadJoint, {desc_of(kMissingModel)}, {}, 5},
                          {kAttachObject, {gobj(2), 0xA7, tree(8)}, {}, 2},
                          {kSetupGXLink, {gobj(2), kJointRender, 60, 0}, {}, 2},
                          {kAttach, {tree(8), 0x803FEDA4, 0x803FEDC4, 0x803FEDE8}, {}, 6},
                          {kLoadSomeJoints, {tree(8), kData + 0x48, 0x804D5AA0, 1}, {}, 1},
                          {kOwned, {}, {}, 0},
                      });
    // Every class from 2 to 7 is asked whether it is enabled, but the size is asked only of those
    // that are. The list follows the member `enabled`, so it must be set before this is called.
    for (u32 cls = 2; cls <= 7; ++cls) {
      w.push_back({kClassEnabled, {cls}, {}, 0});
      if (enabled[cls - 2]) w.push_back({kClassSize, {cls}, {}, 0});
    }
    w.insert(w.end(), {{kReqAnim, {kMarkerJoint}, {marker}, 3},
                       {kAnim, {kMarkerJoint}, {}, 3},
                       {kGObjCreate, {9, 9, 0}, {}, 3},
                       {kPublicAddress, {kArchive, kChanceDigit}, {}, 6}});
    // For these three the joint number and the tree number agree again, because joint 8 got no
    // tree of its own while tree 8 went to the missing model.
    for (u32 k = 0; k < 3; ++k) {
      const auto t = digit_tree(joint_at(9 + k), tree(9 + k), desc_of(kChanceDigit), 0x803FEE2C, 0.0, 6, 3, 7, 4);
      w.insert(w.end(), t.begin(), t.end());
    }
    return w;
  }
};

TEST_F(ModelsReading, BuildsEveryModelFromItsSites) {
  const auto log = fx.run_logged(kModels, {});
  // 1234: digits 3, 2, 1; missing 5 + 0x80000000 + 2 + 3 + 4 - 10, nonzero.
  expect_calls(fx, kModels, expected(35.0, 40.0, 45.0, 0.0));
  EXPECT_EQ(fx.word(kData + 0x00), gobj(0));
  EXPECT_EQ(fx.word(kData + 0x04), gobj(1));
  EXPECT_EQ(fx.word(kData + 0x08), gobj(2));
  EXPECT_EQ(fx.word(kData + 0x0C), gobj(3));
  // The frame's locals: the count, the callback, the digits and the fourth initial word.
  EXPECT_EQ(fx.word(kFrame + 8), 0x80000004u);
  EXPECT_EQ(fx.word(kFrame + 12), kJointRender);
  EXPECT_EQ(fx.word(kFrame + 16), 3u);
  EXPECT_EQ(fx.word(kFrame + 20), 2u);
  EXPECT_EQ(fx.word(kFrame + 24), 1u);
  // The counter has three digits to show, so the fourth word keeps its initial -1.
  EXPECT_EQ(fx.word(kFrame + 28), 0xFFFFFFFFu);
  // GObj fields in order; the pass field of the loop proc.
  std::vector<std::string> fields;
  // Keeps the stores whose address begins with 806001, the range of the scene's record, and cuts
  // them down to the address. The comparison then proves the order and that nothing else in that
  // range was written.
  for (const std::string& s : FiguponFixture::stores(log))
    if (s.rfind("806001", 0) == 0) fields.push_back(s.substr(0, 8));
  EXPECT_EQ(fields, (std::vector<std::string>{"80600100", "80600104", "80600108", "8060010C"}));
}

// The counter is divided by 10 first, and a digit d from 1 to 9 gives frame 5 * (10 - d), while 0
// gives 0.0 and not 50. For 5000 the digits of 500 are 0, 0 and 5, so the frames are 0, 0 and 25.
// The first digit is written even when the counter is 0.
TEST_F(ModelsReading, DigitFramesFromTheCounter) {
  struct Case {
    u32 counter;
    f64 f3, f4, f5;
  };
  // Words past the last digit keep -4, -3, -2 (frames 70, 65, 60).
  const Case cases[] = {{0, 0.0, 65.0, 60.0},   {9, 0.0, 65.0, 60.0},  {59, 25.0, 65.0, 60.0},
                        {100, 0.0, 45.0, 60.0}, {999, 5.0, 5.0, 60.0}, {1234, 35.0, 40.0, 45.0},
                        {9999, 5.0, 5.0, 5.0},  {5000, 0.0, 0.0, 25.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    fx.f.clear_calls();
    // Restarts the numbering, so each case gets the same GObjs and trees as a first run.
    creates = loads = 0;
    counter = k.counter;
    fx.run(kModels);
    const auto req = fx.calls_to(kReqAnim);
    ASSERT_GE(req.size(), 4u);
    // Request 0 belongs to the piece model, so the counter digits start at 1.
    EXPECT_EQ(req[1].farg(1), k.f3);
    EXPECT_EQ(req[2].farg(1), k.f4);
    EXPECT_EQ(req[3].farg(1), k.f5);
  }
}

TEST_F(ModelsReading, MarkerFrameFromTheMissingCount) {
  struct Case {
    u32 owned;
    std::vector<u32> enabled;
    f64 frame;
  };
  // The count is compared with zero and not by sign, so one owned trophy with no class enabled
  // counts as missing. The first row owns exactly the 0x8000000E that the enabled sizes add up to.
  const Case cases[] = {
      {0x8000000E, {1, 0, 1, 1, 1, 1}, 1.0},  // counted exactly: none missing
      {0, {0, 0, 0, 0, 0, 0}, 1.0},
      {1, {0, 0, 0, 0, 0, 0}, 0.0},  // negative: nonzero
      {10, {1, 1, 1, 1, 1, 1}, 0.0},
  };
  for (const Case& k : cases) {
    fx.f.clear_calls();
    creates = loads = 0;
    owned = k.owned;
    enabled = k.enabled;
    fx.run(kModels);
    const auto req = fx.calls_to(kReqAnim);
    // One request for the piece, three for the counter, two for the level, one for the marker and
    // three for the chance make ten, which puts the marker at index 6.
    ASSERT_EQ(req.size(), 10u);
    EXPECT_EQ(req[6].arg(3), kMarkerJoint);
    EXPECT_EQ(req[6].farg(1), k.frame) << k.owned;
  }
}

TEST_F(ModelsReading, ReadsTheArchiveAgainAtEachLookUp) {
  constexpr u32 kOther = 0x80988000;
  // Replaces the archive word during the first lookup. Had the function kept the archive in a
  // register, the later lookups would still show the old one.
  fx.f.stub(kPublicAddress, [](rt::Cpu& c) {
    if (c.regs.gpr[4] == kMain) rt::write32(c, kData + 0x50, kOther);
    c.regs.gpr[3] = desc_of(c.regs.gpr[4]);
  });
  fx.run(kModels);
  const auto lookups = fx.calls_to(kPublicAddress);
  ASSERT_EQ(lookups.size(), 7u);
  EXPECT_EQ(lookups[0].arg(3), kArchive);
  for (u32 i = 1; i < lookups.size(); ++i) EXPECT_EQ(lookups[i].arg(3), kOther) << i;
}

TEST_F(ModelsReading, OldModelFreedAndClearedFirst) {
  fx.f.set_u32(kData + 0x00, kOldModel);
  const auto log = fx.run_logged(kModels, {});
  ASSERT_GE(fx.f.calls().size(), 2u);
  EXPECT_EQ(fx.f.calls()[0].target, kGObjFree);
  EXPECT_EQ(fx.f.calls()[0].arg(3), kOldModel);
  // The link register ties the free to its planted site, so a call from anywhere else fails.
  EXPECT_EQ(fx.f.calls()[0].lr, kModels + fx.site(kModels, kGObjFree, 0));
  EXPECT_EQ(fx.f.calls()[1].target, kPublicAddress);
  const auto stores = FiguponFixture::stores(log);
  ASSERT_GE(stores.size(), 2u);
  // The word is cleared before the new GObj is stored, so a build that stops in between leaves no
  // pointer to the freed model.
  EXPECT_EQ(stores[0], "80600100: 00000000");
  EXPECT_EQ(stores[1], fmt::format("80600100: {:08X}", gobj(0)));
}

TEST_F(ModelsReading, MissingDataFileReportsAndStops) {
  fx.f.set_u32(kData + 0x50, 0);
  EXPECT_ANY_THROW(fx.run(kModels));
  const auto& calls = fx.f.calls();
  // Only the report and the stop are recorded, so the archive is tested before any lookup or GObj.
  ASSERT_EQ(calls.size(), 2u);
  expect_calls(fx, kModels, {{kReport, {0x803FEBA4}, {}, 0}, {kVozaz, {0x803FEB30, 1372, 0x803B8958}, {}, 0}});
  EXPECT_FALSE(calls[0].float_args());
  EXPECT_FALSE(calls[1].float_args());
}

TEST_F(ModelsReading, MissingMainModelReportsItsSymbolAndStops) {
  fx.f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  fx.f.set_u32(kData + 0x00, kOldModel);
  EXPECT_ANY_THROW(fx.run(kModels));
  // The archive is present here but the lookup returns 0. The old model has gone by then, and the
  // report gets the symbol that was not found.
  expect_calls(fx, kModels,
               {{kGObjFree, {kOldModel}, {}, 0},
                {kPublicAddress, {kArchive, kMain}, {}, 0},
                {kReport, {0x803FEE94, kMain}, {}, 1},
                {kVozaz, {0x803FEB30, 1552, 0x803B8958}, {}, 1}});
  EXPECT_FALSE(fx.calls_to(kReport)[0].float_args());
  EXPECT_FALSE(fx.calls_to(kVozaz)[0].float_args());
  // Still zero from the clearing after the free, since the run stopped before a new GObj was made.
  EXPECT_EQ(fx.word(kData + 0x00), 0u);
}

}  // namespace
}  // namespace korv::game::ty_figupon_models_reader_test
