// The pedestal scene's entry, frame and exit on the port fixture: the
// records, the data file, lights and pedestal, the start values of both
// displays from the game's constants, the missing data file, the leave
// request and the clean-up run once and twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "testing/fatal_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_fixture::scene_test {
namespace {

// Where the entry's records land: the allocator stand-in's first blocks.
constexpr u32 kNewObjs = kHeap, kNewData = kHeap + 0x100, kNewWork = kHeap + 0x200, kNewView = kHeap + 0x300;
constexpr u32 kMotion = kHeap + 0x400;
constexpr u32 kArchive = 0x80900000;
// The first GObj made gets this address. On a normal entry that is the light and the pedestal
// comes next; without a light set the pedestal takes it.
constexpr u32 kMadeGObjs = 0x80B00000;  // 0x100 apart
constexpr u32 kLightList = 0x80B80000;
// The tests use two fields of this block: flags at +0x14 and a float at +0x40 that the entry
// raises by kLift.
constexpr u32 kPedestalJoint = 0x80B90000;
constexpr u32 kAnswers = 0x80A00000;  // owned count, saved counter, language, class mask

// The game's constants at unusual values.
constexpr u32 kStartFrame = 0x804DDEA0, kBias = 0x804DDEA8, kCap = 0x804DDEB0, kDivisor = 0x804DDED0;
constexpr u32 kCapShown = 0x804DDED4, kScale = 0x804DDED8, kLift = 0x804DDF08;

// Runs the scene's entry, frame and exit code with the calls around them stubbed. Answers are read
// from guest memory at call time, so a test changes them with answers() and enters again. The base
// class is given the list of functions to run for real, which a derived fixture can replace.
struct TyFiguponScene : ::testing::Test, FiguponFixture {
  u32 made = 0;
  explicit TyFiguponScene(std::initializer_list<u32> ported = {kOnEnter, kExit, kOnFrame}) : FiguponFixture(ported) {
    f.stub(kOwned, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); });
    f.stub(kCounter, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); });
    f.stub(kIsJapanese, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); });
    // Bit n of the class mask answers for class n: the mask 0x010 enables class 4 and no other.
    f.stub(kClassEnabled, [](rt::Cpu& c) { c.regs.gpr[3] = (rt::read32(c, kAnswers + 12) >> c.regs.gpr[3]) & 1; });
    // Sizes that differ by class make a skipped or doubled class change the total.
    f.stub(kClassSize, [](rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3]; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = kArchive; });
    // Each symbol lookup succeeds with its own name's address plus 0x1000, so 803FEEB8 gives
    // 803FFEB8 and later arguments can be traced back to the name.
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x1000; });
    f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = kMadeGObjs + 0x100 * made++; });
    f.stub(kLoadLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLightList; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kPedestalJoint; });
    f.set_u8(kLightKind, 0x0B);
    f.set_u8(kJointKind, 0x0C);
    f.set_f32(kStartFrame, 7.25f);
    // This one must keep its exact value, 2^52 + 2^31: it is the bias subtracted in the usual
    // PowerPC conversion of a signed integer to a double, and another value would shift every
    // converted count.
    f.set_f64(kBias, 4503601774854144.0);  // 0x4330000080000000
    // A share above this limit shows kCapShown in place of the share times kScale. The share
    // 240/270 = 0.889 stays below it and gives 800.
    f.set_f32(kCap, 0.9375f);
    f.set_f32(kDivisor, 200.0f);
    f.set_f32(kCapShown, 998.0f);
    f.set_f32(kScale, 900.0f);
    f.set_f32(kLift, 0.5f);
    f.set_f32(kPedestalJoint + 0x40, 1.5f);
    answers(30, 25, 0, 0x1FF);  // every class enabled: 20 + 30 + ... + 70 = 270 counted
  }
  void answers(u32 owned, u32 counter, u32 japanese, u32 classes) {
    f.set_u32(kAnswers, owned);
    f.set_u32(kAnswers + 4, counter);
    f.set_u32(kAnswers + 8, japanese);
    f.set_u32(kAnswers + 12, classes);
  }
  // The call texts, callees the guest table gives no arguments for by address alone.
  std::vector<std::string> calls() const {
    // For the four callees shown by address alone, a test that cares about the arguments has to
    // check them on its own, as the missing data file test does for kVozaz.
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      if (c.target == kPadRenew || c.target == kLeaveScene || c.target == kVozaz || c.target == kAddAnim)
        out.push_back(fmt::format("{:08X}", c.target));
      else
        out.push_back(testing::call_text(c));
    }
    return out;
  }
  std::vector<std::string> enter() {
    f.clear_calls();
    // The allocator and GObj counts restart, so each entry gets the same record addresses;
    // kNewObjs, kNewData and the others are valid only because of this.
    allocated = 0;
    made = 0;
    // Sets the condition bit that announces float arguments to a variadic callee. The entry must
    // clear it itself before such a call, which the float_args() checks would otherwise catch.
    f.cpu().regs.cr |= 0x02000000;
    return stores(run_logged(kOnEnter, {0x1234}));
  }
  // The value shown on the percentage display (the second display call).
  u32 chance_shown() const { return f.calls_to(kDigits).at(1).arg(3); }
};

TEST_F(TyFiguponScene, TheEntryBuildsTheSceneInItsOrder) {
  // Saved to check that the entry gives back exactly the stack it took.
  const u32 sp = f.cpu().regs.gpr[1];
  const auto log = enter();
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  // The record pointers are published before anything is stored in the records. The missing count
  // 00F0 comes last, after the class totals are known.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "804D6EF0: 80700000", "804D6EF4: 80700100", "804D6EF8: 80700200", "804D6ED4: 80700300",
                     "804D6EC8: 00000000", "804A284C: 01", "80700150: 80900000", "80700158: 0000",
                     "80700300: 80B00000",  // the light GObj, before the view record is cleared again
                     "80700008: 80B00100", "80B90040: 40000000",  // 1.5 + 0.5
                     "8070015E: 01", "80700154: 00F0"}));        // 270 - 30
  const u32 symbols = f.calls_to(kLoadSymbols).at(0).arg(4);
  // The result slot for the loaded symbol lies in the entry's own frame, so it is taken relative
  // to the stack pointer at the call and then put into the expected text.
  EXPECT_EQ(symbols, f.calls_to(kLoadSymbols).at(0).sp + 32);
  // The 0x58 block is the fifth allocation, hence 80700400 in the user data call. Two arguments at
  // the end show the start values: level 1 and 0x320, which is 800.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                "8037F1E4(00000034)", "8037F1E4(00000060)", "8037F1E4(00000018)", "8037F1E4(000000E4)",
                "8000C160(80700000, 00000034)", "8000C160(80700100, 00000060)", "8000C160(80700200, 00000018)",
                "8000C160(80700300, 000000E4)", "8031263C()", "80305918(00000003, 00000000, 00000001)", "8000AE58()",
                fmt::format("80016C64(803FEA58, {:08X})", symbols), "80317A60()",
                "80380358(80900000, 803FEEB8)", "803901F0(00000002, 00000003, 00000000)",
                "80306EEC(803FFEB8, 00000000)", "80390A70(80B00000, 0000000B, 80B80000)",
                "8039069C(80B00000, 80391044, 00000034, 00000000)", "8000C160(80700300, 000000E4)",
                "80306D70(00000000)", "8031753C()", "80380358(80900000, 803FEF68)",
                "803901F0(0000000A, 0000000A, 00000000)", "80370E44(803FFF68)",
                "80390A70(80B00100, 0000000C, 80B90000)", "80314AA8(80B90000, 803FEF84, 803FEFA4, 803FEFC8)",
                "8036F8BC(80B90000, 7.25)", "80370928(80B90000)", "803732E8(80B90000)", "8037F1E4(00000058)",
                "80390B68(80B00100, 00000000, 80306CF4, 80700400)",
                "8039069C(80B00100, 80391070, 0000003D, 00000000)", "80371D9C(80B90000, 00000010)", "801623D8()",
                "803153EC(00000001, 00000006, 00000002, 00000000, 00000000)", "80314B54()",
                "80304B0C(00000002)", "80304B94(00000002)", "80304B0C(00000003)", "80304B94(00000003)",
                "80304B0C(00000004)", "80304B94(00000004)", "80304B0C(00000005)", "80304B94(00000005)",
                "80304B0C(00000006)", "80304B94(00000006)", "80304B0C(00000007)", "80304B94(00000007)",
                "80314B54()", "803153EC(00000320, 00000009, 00000003, 00000002, 00000000)",  // 240/270 x 900
                "80377CE8"}));
  // The expected text for this call ends after its second argument, so the remaining two are
  // checked here.
  EXPECT_EQ(f.calls_to(kLoadSymbols).at(0).arg(5), kStrings);
  EXPECT_EQ(f.calls_to(kLoadSymbols).at(0).arg(6), 0u);
  EXPECT_FALSE(f.calls_to(kLoadSymbols).at(0).float_args()) << "a variadic call without floats";
  // Each repeated callee returns after its own call site.
  const auto sites = [this](u32 callee, u32 n) {
    // Lists where the first n calls to a callee must return to. Calls with equal or no arguments,
    // such as the two to kOwned, look the same in the text, and only the return site shows that
    // neither was swapped or made twice from one place.
    std::vector<u32> out;
    for (u32 k = 0; k < n; ++k) out.push_back(site(kOnEnter, callee, k));
    return out;
  };
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kMemAlloc), sites(kMemAlloc, 5));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kMemzero), sites(kMemzero, 5));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kGObjCreate), sites(kGObjCreate, 2));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kSetupGXLink), sites(kSetupGXLink, 2));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kDigits), sites(kDigits, 2));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kOwned), sites(kOwned, 2));
}

TEST_F(TyFiguponScene, TheJapaneseLanguageLoadsItsOwnDataFile) {
  answers(30, 25, 1, 0x1FF);
  enter();
  // Only the file name differs from the default, which is 803FEA58.
  EXPECT_EQ(f.calls_to(kLoadSymbols).at(0).arg(3), 0x803FEA48u);
}

// The missing count is the sizes of the enabled classes 2 to 7 less the owned count, and the share
// is that count over the same total. For 269 owned it is 1/270, times 900 is 3.33, shown as 3: the
// fraction is cut off. With nothing missing the start frame 7.25 takes the share's place and,
// being over 0.9375, shows 998.
TEST_F(TyFiguponScene, TheStartValuesFollowTheCounterTheMissingTrophiesAndTheGameConstants) {
  struct Case {
    u32 owned, counter, classes;
    f32 divisor;
    // Although 25 is well past 9, the level is 1 and not 2: the entry starts with one unit at most
    // in these cases.
    u8 level;
    u16 missing;
    // Compared as a word. A negative result wraps, so -33 is FFFFFFDF, and an infinite or NaN
    // share converts to 80000000.
    u32 shown;
  };
  const Case cases[] = {
      {30, 25, 0x1FF, 200.0f, 1, 240, 800},           // 240/270 x 900
      {30, 9, 0x1FF, 200.0f, 0, 240, 800},            // a counter of 9 buys no unit
      {30, 0xFFFFFFF6, 0x1FF, 200.0f, 1, 240, 800},   // divided unsigned
      {269, 25, 0x1FF, 200.0f, 1, 1, 3},              // 1/270 x 900 = 3.33
      {270, 25, 0x1FF, 200.0f, 1, 0, 998},            // nothing missing: the start frame, over the cap
      {280, 25, 0x1FF, 200.0f, 1, 0xFFF6, 0xFFFFFFDF},  // -10/270 x 900 = -33.3
      {30, 25, 0x103, 200.0f, 1, 0xFFE2, 0x80000000},   // classes 0, 1 and 8 only: -30/0
      {30, 25, 0x010, 200.0f, 1, 10, 225},            // only class 4: 10/40 x 900
      {30, 25, 0x1FF, 0.0f, 1, 240, 0x80000000},      // 0/0 added to the share: a NaN
      {0, 25, 0x1FF, 200.0f, 1, 270, 998},            // a share of 1.0 is over the cap
  };
  for (const Case& k : cases) {
    answers(k.owned, k.counter, 0, k.classes);
    // Set again for each case, because the case with divisor 0 is followed by one that needs 200.
    f.set_f32(kDivisor, k.divisor);
    enter();
    EXPECT_EQ(byte(kNewData + 0x5E), k.level) << k.owned << " " << k.counter;
    // The field is 16 bits wide, so 270 - 280 is read back as FFF6, while the shown value is still
    // worked out from -10.
    EXPECT_EQ(half(kNewData + 0x54), k.missing) << k.owned;
    EXPECT_EQ(f.calls_to(kDigits).at(0).arg(3), k.level);
    EXPECT_EQ(chance_shown(), k.shown) << k.owned << " " << std::hex << k.classes;
    // Class 8 and classes 0 and 1 are never asked about.
    for (const auto& c : f.calls_to(kClassEnabled)) EXPECT_TRUE(c.arg(3) >= 2 && c.arg(3) <= 7);
  }
}

TEST_F(TyFiguponScene, AMissingDataFileStopsTheGameAfterTheCameraSetUp) {
  f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The stub sets the float bit again just before the report, and the report's stub does the same
  // before the stop. The entry therefore has to clear the bit for each of the two calls; clearing
  // it once at the start would not do.
  f.stub(kCameras, [](rt::Cpu& c) { c.regs.cr |= 0x02000000; });
  f.stub(kReport, [](rt::Cpu& c) { c.regs.cr |= 0x02000000; });
  enter();
  const auto texts = calls();
  // Position of a call in the list, or the list's size when it is not there.
  const auto at = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  // The cameras are set up before the archive is checked, and the report follows them directly.
  EXPECT_EQ(at("803456A8(803FEBA4)"), at("80317A60()") + 1);
  EXPECT_EQ(at("80345728"), at("803456A8(803FEBA4)") + 1);
  const auto stop = f.calls_to(kVozaz).at(0);
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}), (std::vector<u32>{0x803FEB30, 1575, 0x804D5AA4}));
  EXPECT_FALSE(stop.float_args());
  EXPECT_FALSE(f.calls_to(kReport).at(0).float_args());
}

TEST_F(TyFiguponScene, WithoutALightSetTheViewMakesItsOwnLights) {
  // Only the light set's lookup fails; the pedestal's names still resolve, so the rest of the
  // entry goes on as usual.
  f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x803FEEB8 ? 0 : c.regs.gpr[4] + 0x1000; });
  const auto log = enter();
  EXPECT_TRUE(f.calls_to(kLoadLights).empty());
  // The one GObj left is the pedestal's, recognised by its first argument 10.
  ASSERT_EQ(f.calls_to(kGObjCreate).size(), 1u);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(3), 10u);
  // The view record is cleared a second time with or without a light set, so the count stays at
  // five.
  EXPECT_EQ(f.calls_to(kMemzero).size(), 5u);
  EXPECT_EQ(f.calls_to(kViewLights).size(), 1u);
  // Without a light GObj its store into the view record must be gone too. The address itself is
  // still in use, now for the pedestal.
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("80700300: 80B00000")), 0);
}

// Raising the pedestal should mark its matrix dirty. Flag 0x40 alone stops the marking, 0x00800000
// beside it brings it back, and 0x02000000 alone also prevents it.
TEST_F(TyFiguponScene, ThePedestalsDirtyMarkingFollowsItsFlags) {
  struct Case {
    u32 flags;
    bool marks;
  };
  for (const Case k : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02000000, false}}) {
    f.set_u32(kPedestalJoint + 0x14, k.flags);
    enter();
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks ? 1u : 0u) << std::hex << k.flags;
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(TyFiguponScene, ANullPedestalJointAssertsAfterItsAnimationCalls) {
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The entry goes on to use the null joint after the recorded assert, so the run must end with a
  // fatal text. The calls made up to that point stay recorded and are checked next.
  EXPECT_FALSE(korv::testing::fatal_text_of([&] { enter(); }).empty());
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{kJointFile, 1126, kJointExpression}));
  // The animation calls already ran with the null joint, so the assert comes from the later step
  // and not from the load.
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(3), 0u);
}

TEST_F(TyFiguponScene, AnUnusedUserDataBlockIsNotInstalled) {
  // 88 is the 0x58 block of the pedestal's user data, the only allocation that fails here; the
  // others are still numbered as before.
  f.stub(kMemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 88 ? 0 : kHeap + 0x100 * allocated++; });
  enter();
  EXPECT_TRUE(f.calls_to(kInitUserData).empty());
  // Both links are still set up, so a failed allocation skips the user data and nothing after it.
  EXPECT_EQ(f.calls_to(kSetupGXLink).size(), 2u);
}

TEST_F(TyFiguponScene, EachFrameLeavesOnlyWhenTheLeaveFlagIsSet) {
  f.set_u8(kLeaveFlag, 0);
  run(kOnFrame);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kLeaveFlag, 0x80);
  // Replaces the exit code that this fixture normally runs, so the list shows just that the frame
  // called it, before leaving the scene.
  f.stub(kExit);
  run(kOnFrame);
  EXPECT_EQ(calls(), (std::vector<std::string>{"803181BC()", "801A4B60"}));
  EXPECT_EQ(testing::return_offsets(f, kOnFrame, kExit), (std::vector<u32>{site(kOnFrame, kExit, 0)}));
}

// The first run releases and clears the pointers. On the second every pointer is zero, so nothing
// is released or stored and only the audio call is left.
TEST_F(TyFiguponScene, TheCleanUpForgetsTheObjectsAndRunTwiceOnlyStopsTheAudio) {
  f.stub(kAudioStop, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  for (const u32 off : {0x00u, 0x08u, 0x0Cu, 0x50u}) f.set_u32(kData + off, 0x80C00000 + off);
  for (const u32 off : {0x00u, 0x04u, 0x0Cu}) f.set_u32(kView + off, 0x80C10000 + off);
  for (const u32 off : {0x00u, 0x04u, 0x08u}) f.set_u32(kObjs + off, 0x80C20000 + off);
  // A marker in the one field the exit must not touch; its value is compared after the first run.
  f.set_u32(kData + 0x04, 0x80C00004);
  f.set_u32(kBaseArchive, 0x80C30000);
  EXPECT_EQ(stores(run_logged(kExit, {})),
            (std::vector<std::string>{"80600150: 00000000", "804D6EC8: 00000000", "8060030C: 00000000",
                                      "80600100: 00000000", "80600108: 00000000", "8060010C: 00000000",
                                      "80600300: 00000000", "80600304: 00000000", "80600000: 00000000",
                                      "80600004: 00000000", "80600008: 00000000"}));
  // Two fields of the objects record are released, +0x00 and +0x08. The one at +0x04 and the data
  // record's pointers are cleared without a call of their own.
  EXPECT_EQ(calls(), (std::vector<std::string>{"8038FED4(80C20000)", "80390228(80C20008)", "800236DC()"}));
  // The exit returns whatever the audio call answered, so that call must come last or its result
  // must be kept.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  EXPECT_EQ(word(kData + 0x04), 0x80C00004u) << "the second model GObj is kept";
  f.clear_calls();
  // Overwrites the earlier result, so the check after the second run cannot pass on a leftover
  // value.
  f.cpu().regs.gpr[3] = 0;
  EXPECT_TRUE(stores(run_logged(kExit, {})).empty());
  EXPECT_EQ(calls(), (std::vector<std::string>{"800236DC()"}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
}

struct TyFiguponSceneDisplays : TyFiguponScene {
  // Runs the digit display and the animation attach code for real in place of the exit and frame
  // code, so the start values can be followed down to the joints.
  TyFiguponSceneDisplays() : TyFiguponScene({kOnEnter, kDigits, kAttach}) {
    // The model builder is only a stub here, so the 13 joints it would pick are planted in the
    // data record before the entry runs.
    for (u32 k = 0; k < 13; ++k) f.set_u32(kNewData + 0x10 + 4 * k, joint_at(k));
    f.set_u32(kNewData + 0x50, 0);
  }
};

TEST_F(TyFiguponSceneDisplays, TheStartValuesReachTheDigitJointsAndThePedestalItsAnimations) {
  enter();
  // Pairs of joint and requested frame in call order, so a digit on the wrong joint shows as
  // clearly as a wrong digit.
  std::vector<std::pair<u32, f64>> frames;
  for (const auto& c : f.calls_to(kReqAnim)) frames.push_back({c.arg(3), c.farg(1)});
  // The pedestal's rewind and start frame, level 1 on joints 6 and 7, 800 on joints 9 to 11.
  EXPECT_EQ(frames, (std::vector<std::pair<u32, f64>>{{kPedestalJoint, 0.0}, {kPedestalJoint, 7.25},
                                                       {joint_at(6), 1.0}, {joint_at(7), 0.0}, {joint_at(9), 0.0},
                                                       {joint_at(10), 0.0}, {joint_at(11), 8.0}}));
  const auto add = f.calls_to(kAddAnim).at(0);
  // The last three arguments are answers of the lookup stub, each its name's address plus 0x1000;
  // the names themselves would end in EF84, EFA4 and EFC8.
  EXPECT_EQ((std::vector<u32>{add.arg(3), add.arg(4), add.arg(5), add.arg(6)}),
            (std::vector<u32>{kPedestalJoint, 0x803FFF84, 0x803FFFA4, 0x803FFFC8}));
  // The archive field was 0 before the entry, so each lookup, those in the attach code included,
  // must come after the loaded archive is known.
  for (const auto& c : f.calls_to(kPublicAddress)) EXPECT_EQ(c.arg(3), kArchive);
}

}  // namespace
}  // namespace korv::game::ty_figupon_fixture::scene_test
