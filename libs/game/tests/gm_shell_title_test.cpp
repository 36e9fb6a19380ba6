// The title screen and the title mode on the port fixture: the OnFrame
// wait, count and button reactions by developer level, the text conversion
// of the build stamp, the opening hand-over of the first model (its frame
// from the opening counter, the second model once past frame 270), the
// came-from-another-mode test, the model, camera, light and fog builders
// with their arguments, the archive load with its variadic arguments, the
// scene's OnEnter, and the title mode's Decide.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "gm_shell_fixture.h"

namespace korv::game::gm_shell_title {
namespace {

using gm_shell::Callee;
using gm_shell::kPointer;
using gm_shell::Names;

// These guest words are the state the tests set before a call and read after it. A typical test
// plants the function's call sites in order, scripts the callees' answers, calls the function at
// its guest address, then compares the recorded calls with the expected list. ret(function,
// callee, n) stands for the return address of the callee's n-th planted site, counted from 0, so
// the order inside a plant list matters.
constexpr u32 kDbLevel = 0x804D4A08, kCountdown = 0x804D6714, kFrameCount = 0x804D6718, kBgInit = 0x804D671C;
constexpr u32 kOpeningCounter = 0x804D67EC, kExitWord = 0x80740000;
constexpr u32 kOnFrame = 0x801A1C18, kOnEnter = 0x801A1E20, kConvert = 0x801A1D38, kHandOver = 0x801A1498,
              kModel0 = 0x801A165C, kModel0Posed = 0x801A12C4, kArchive = 0x801A1AC0, kFog = 0x801A1A3C,
              kLights = 0x801A19AC, kClearCam = 0x801A1944, kDrawCam = 0x801A185C, kClearRender = 0x801A18D4,
              kDrawRender = 0x801A1814, kTitleDecide = 0x801B089C, kTitlePrep = 0x801B087C;
constexpr u32 kButtons = 0x801A36A0, kExitData = 0x801A4B9C, kEndScene = 0x801A4B60, kMenuSound = 0x80024030;
constexpr u32 kBankSet = 0x80026F2C, kBanks = 0x8002702C, kBanksA = 0x80027168, kBanksB = 0x80027648,
              kMilestone = 0x8015ECBC;
constexpr u32 kCreate = 0x803901F0, kLoadJoint = 0x80370E44, kAttach = 0x80390A70, kGXLink = 0x8039069C,
              kGXLinkMax = 0x8039075C, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kSetupProc = 0x8038FD54,
              kAnim = 0x80370928, kUnlocked = 0x80164840, kJointOf = 0x80011E24, kSetFlags = 0x80371D9C,
              kSeconds = 0x8000AFBC, kCalendar = 0x801692E8, kRand = 0x803804F8, kDemo = 0x801BF128,
              kAssert = 0x80388220, kDirty = 0x803732E8, kLoop = 0x8022ED6C, kFrameOf = 0x8022F298,
              kMzmv = 0x8001F614, kMode = 0x801A4310, kSceneIndex = 0x801A42C4, kFogLoad = 0x8037DC38,
              kLightsLoad = 0x80011AC4, kCamLoad = 0x80013B14, kSetCurrent = 0x80368458, kErase = 0x80374A88,
              kEraseScreen = 0x803676F8, kEndCurrent = 0x80368608, kDrawLinks = 0x80390ED0,
              kFogAnim = 0x8037DF2C, kStopMusic = 0x800236DC, kIsUS = 0x8000ADD4, kLoadSymbols = 0x80016C64,
              kPreloadDemo = 0x801BF3F8, kTextInit = 0x803A611C, kTextNew = 0x803A6754, kTextPrint = 0x803A6B98,
              kTextScale = 0x803A7548, kVsCache = 0x800174BC, kMilestones = 0x80173EEC, kUnlock = 0x80172898,
              kNotices = 0x80173754, kSetPending = 0x801A42E8, kNewPending = 0x801A42D4,
              kOpeningStart = 0x801BF708, kStateExit = 0x801A4284;
constexpr u32 kJObjCallback = 0x80391070, kFogCallback = 0x803910B4, kLObjCallback = 0x80391044;
constexpr u32 kGObj = 0x80C00000, kJObj = 0x80C10000, kText = 0x80C20000;

// Each row gives a callee's address, the name events() prints and how many integer arguments are
// printed with it. Arguments beyond that count, and floating-point ones, do not show in events()
// and need their own check, as with r5 and r6 of lbAudioAx_8002702C. A stubbed address with no row
// here shows up as its bare address.
const std::vector<Callee> kCallees = {
    {kButtons, "gm_GetButtonsTriggered", 1},
    {kExitData, "gm_GetCurrentSceneExitData", 0},
    {kEndScene, "gm_801A4B60", 0},
    {kMenuSound, "lbAudioAx_80024030", 1},
    {kBankSet, "lbAudioAx_80026F2C", 1},
    {kBanks, "lbAudioAx_8002702C", 1},
    {kBanksA, "lbAudioAx_80027168", 0},
    {kBanksB, "lbAudioAx_80027648", 0},
    {kMilestone, "gmMainLib_8015ECBC", 0},
    {kCreate, "GObj_Create", 3},
    {kLoadJoint, "TUL_JObjLoadJoint", 1},
    {kAttach, "TUL_GObjObject_80390A70", 3},
    {kGXLink, "GObj_SetupGXLink", 4},
    {kGXLinkMax, "GObj_SetupGXLinkMax", 3},
    {kAddAnim, "TUL_JObjAddAnimAll", 4},
    {kReqAnim, "TUL_JObjReqAnimAll", 1},
    {kSetupProc, "TUL_GObj_SetupProc", 3},
    {kAnim, "TUL_JObjAnimAll", 1},
    {kUnlocked, "gm_IsCKindUnlocked", 1},
    {kJointOf, "lb_80011E24", 0},
    {kSetFlags, "TUL_JObjSetFlagsAll", 2},
    {kSeconds, "lbTime_GetTimeInSeconds", 0},
    {kCalendar, "gm_801692E8", 1},
    {kRand, "TUL_Rand", 0},
    {kDemo, "gm_SetupTitleDemo", 0},
    {kDirty, "TUL_JObjSetMtxDirtySub", 1},
    {kLoop, "mn_8022ED6C", 2},
    {kFrameOf, "mn_8022F298", 1},
    {kMzmv, "lbMzmv_8001F614", 1},
    {kMode, "gm_GetCurrentGameMode", 0},
    {kSceneIndex, "gm_GetCurrentSceneIndex", 0},
    {kFogLoad, "TUL_FogLoadDesc", 1},
    {kLightsLoad, "lb_80011AC4", 1},
    {kCamLoad, "lb_80013B14", 1},
    {kSetCurrent, "TUL_CObjSetCurrent", 1},
    {kErase, "TUL_SetEraseColor", 4},
    {kEraseScreen, "TUL_CObjEraseScreen", 4},
    {kEndCurrent, "TUL_CObjEndCurrent", 0},
    {kDrawLinks, "TUL_GObj_80390ED0", 2},
    {kFogAnim, "TUL_FogInterpretAnim", 1},
    {kStopMusic, "lbAudioAx_800236DC", 0},
    {kIsUS, "lbLang_IsSettingUS", 0},
    {kLoadSymbols, "lbArchive_LoadSymbols", 0},
    {kPreloadDemo, "gm_PreloadTitleDemo", 0},
    {kTextInit, "TUL_SisLib_803A611C", 8},
    {kTextNew, "TUL_SisLib_803A6754", 2},
    {kTextPrint, "TUL_SisLib_803A6B98", 3},
    {kTextScale, "TUL_SisLib_803A7548", 2},
    {kVsCache, "lbDvd_SetupVsPreloadCache", 0},
    {kMilestones, "gm_80173EEC", 0},
    {kUnlock, "gm_80172898", 1},
    {kNotices, "gm_80173754", 2},
    {kSetPending, "gm_SetPendingGameMode", 1},
    {kNewPending, "gm_SetNewGameModePending", 0},
    {kOpeningStart, "gm_801BF708", 1},
    {kStateExit, "gm_GetGameModeStateExitData", 0},
};

struct AssertFailed {};

// Shared set-up for the tests below. It registers the two units, gives the callees recognisable
// results and fills the pointers and constants the title code reads. The planted values differ
// from one another, so a wrong source shows in the recorded arguments.
struct Title : ::testing::Test, gm_shell::ShellFixture {
  Title() : ShellFixture(kCallees) {
    f.register_unit("vantor/gm/gmtitle");
    f.register_unit("vantor/gm/gmtitlemode");
    f.stub(kExitData, [](rt::Cpu& c) { c.regs.gpr[3] = kExitWord; });
    f.stub(kStateExit, [](rt::Cpu& c) { c.regs.gpr[3] = kExitWord; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJObj; });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertFailed{}; });
    // The callee returns its joint through the pointer in r4. Putting the index from r5 into the
    // address lets a later call show which joint it got: index 7 gives 0x80C30007.
    f.stub(kJointOf, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80C30000 + c.regs.gpr[5]); });
    // Each loader answers its own address plus 0x00A00000, so the attach call reveals which loader
    // fed it: 0x8037DC38 gives 0x80D7DC38 for the fog.
    for (const u32 a : {kFogLoad, kLightsLoad, kCamLoad}) f.stub(a, [a](rt::Cpu& c) { c.regs.gpr[3] = a + 0x00A00000; });
    // Eight archive pointers, 0x100 apart. The second model takes the last four: 0x80A00400 as its
    // joint and 0x80A00500 to 0x80A00700 as its animations.
    for (u32 i = 0; i < 8; ++i) f.set_u32(0x80479B28 + 4 * i, 0x80A00000 + 0x100 * i);
    for (u32 i = 0; i < 4; ++i) f.set_u8(0x804D7848 + i, u8(0x5B + i));
    // Object kinds as the attach calls must pass them: 0x5A for a joint, 0x5B for fog, 0x5C for
    // lights and 0x5D for a camera.
    f.set_u8(0x804D7849, 0x5A);
    f.set_u8(0x804D7848, 0x5B);
    f.set_u8(0x804D784A, 0x5C);
    f.set_u8(0x804D784B, 0x5D);
    // The three descriptors, in order: camera, lights and fog. The two camera builders share the
    // first, and the clearing camera's callback also reads its erase colour from the fog
    // descriptor.
    f.set_u32(0x804D6708, 0x80A10000);
    f.set_u32(0x804D670C, 0x80A20000);
    f.set_u32(0x804D6710, 0x80A30000);
    // These floats are all exact in single precision, so the tests can compare them with double
    // literals without a tolerance. 12.5 is the first model's start when coming from another mode,
    // 37.25 the posed model's frame and 6.5 the second model's loop start.
    f.set_f32(0x803DA4F0, 12.5f);
    f.set_f32(0x803DA4F4, 99.75f);
    f.set_f32(0x803DA4F8, 37.25f);
    f.set_f32(0x803DA4FC, 6.5f);
    f.set_f32(0x803DA508, 1.5f);
    f.set_f32(0x803DA50C, -2.25f);
    f.set_f32(0x803DA510, 3.125f);
    f.set_u32(kGObj + 0x28, kJObj);
    f.set_u32(kDbLevel, 0);
  }
  // The mode is answered twice because the came-from-another-mode test asks for it a second time
  // when the first answer is not 0. The scene index is asked for at most once.
  void mode(u32 m, u32 index = 0) {
    answers[kMode] = {m, m};
    answers[kSceneIndex] = {index};
  }
  // Expects exactly one call to the address. With none it returns an empty record, so the checks
  // that follow fail in the report and nothing reads past an empty list.
  testing::StubCall only(u32 addr) {
    const auto c = f.calls_to(addr);
    EXPECT_EQ(c.size(), 1u) << std::hex << addr;
    return c.empty() ? testing::StubCall{} : c[0];
  }
};

// ---- OnFrame ----

struct TitleFrames : Title {
  TitleFrames() {
    // Three ways to end a scene share callees, so the sites are told apart by position: the exit
    // data and scene end are planted for the time-out (0), START (1) and the other buttons (2).
    // The menu sound has only two sites, as the time-out plays none.
    plant(kOnFrame, {kButtons, kExitData, kEndScene, kBankSet, kBanks, kBanksA, kBanksB, kMenuSound, kMilestone,
                     kExitData, kEndScene, kMenuSound, kExitData, kEndScene});
    f.set_u32(kCountdown, 20);
    f.set_u32(kFrameCount, 0);
    f.set_u32(kExitWord, 0xEEEEEEEE);
  }
  // Calls OnFrame with these triggered buttons; answers whether the scene ended.
  bool frame(u32 buttons) {
    // Dropping the earlier calls lets only() and events() speak of this one frame.
    f.clear_calls();
    f.stub(kButtons, [buttons](rt::Cpu& c) {
      // The query answers 64 bits in r3 and r4. The bits in the high word must have no effect,
      // since the reactions and the exit word come from the low word in r4.
      c.regs.gpr[3] = 0x000000FF;
      c.regs.gpr[4] = buttons;
    });
    f.call(kOnFrame);
    return !f.calls_to(kEndScene).empty();
  }
};

TEST_F(TitleFrames, WaitThenCountThenTimeOut) {
  // While the countdown runs, START is queried but ignored and the frame count stays at 0. Call 20
  // brings the countdown to 0, and call 21 is the first to count.
  for (u32 call = 1; call <= 20; ++call) {
    EXPECT_FALSE(frame(0x1000)) << "call " << call;
    EXPECT_EQ(rt::read32(f.cpu(), kCountdown), 20 - call);
    EXPECT_EQ(rt::read32(f.cpu(), kFrameCount), 0u);
    EXPECT_EQ(only(kButtons).arg(3), 4u);
  }
  // 600 counted frames, with a button that has no effect at level 0. Call 620 leaves the count at
  // 600, and the scene still runs.
  for (u32 call = 21; call <= 620; ++call) {
    ASSERT_FALSE(frame(0x0200)) << "call " << call;
    ASSERT_EQ(rt::read32(f.cpu(), kFrameCount), call - 20);
  }
  // The time-out goes before the buttons: START is down, yet the exit word is 0, not 0x1000, and
  // no sound is played.
  EXPECT_TRUE(frame(0x1000)) << "the 621st call ends the scene whatever the buttons";
  EXPECT_EQ(rt::read32(f.cpu(), kExitWord), 0u);
  EXPECT_EQ(events(), (Names{"gm_GetButtonsTriggered(0x4)", "gm_GetCurrentSceneExitData", "gm_801A4B60"}));
  EXPECT_EQ(only(kExitData).lr, ret(kOnFrame, kExitData, 0));
  EXPECT_EQ(only(kEndScene).lr, ret(kOnFrame, kEndScene, 0));
}

TEST_F(TitleFrames, ButtonsEndTheScene) {
  struct Case {
    const char* what;
    i32 level;
    u32 buttons;
    bool ends;
    bool start_path;
  };
  // START ends the scene at the levels tried here, while A, X and Y do so only from level 3 up.
  // Level -1 shows that the comparison is signed: taken as unsigned it would be 0xFFFFFFFF and X
  // would end the scene.
  const Case cases[] = {
      {"START with other bits", 0, 0x00031013, true, true},
      {"START at level 3", 3, 0x1000, true, true},
      {"Y at level 3", 3, 0x0800, true, false},
      {"A at level 3", 3, 0x0100, true, false},
      {"X at level 4", 4, 0x0400, true, false},
      {"A at level 2", 2, 0x0100, false, false},
      {"X at level -1", -1, 0x0400, false, false},
      {"B at level 3", 3, 0x0200, false, false},
      {"nothing", 3, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kDbLevel, u32(k.level));
    f.set_u32(kCountdown, 0);
    f.set_u32(kFrameCount, 0);
    f.set_u32(kExitWord, 0xEEEEEEEE);
    EXPECT_EQ(frame(k.buttons), k.ends);
    // The exit word receives all the triggered bits, not just the one that ended the scene:
    // 0x00031013 is stored whole. If the scene goes on, the planted 0xEEEEEEEE must survive.
    EXPECT_EQ(rt::read32(f.cpu(), kExitWord), k.ends ? k.buttons : 0xEEEEEEEE);
    if (!k.ends) continue;
    Names want = {"gm_GetButtonsTriggered(0x4)"};
    if (k.start_path)
      for (const char* s : {"lbAudioAx_80026F2C(0x1c)", "lbAudioAx_8002702C(0xc)", "lbAudioAx_80027168",
                            "lbAudioAx_80027648", "lbAudioAx_80024030(0x1)", "gmMainLib_8015ECBC"})
        want.push_back(s);
    else
      want.push_back("lbAudioAx_80024030(0x1)");
    want.push_back("gm_GetCurrentSceneExitData");
    want.push_back("gm_801A4B60");
    EXPECT_EQ(events(), want);
    // Site 0 belongs to the time-out, so START is 1 and the other buttons are 2. The sound's
    // numbers are one lower because the time-out has no sound site.
    const u32 site = k.start_path ? 1 : 2;
    EXPECT_EQ(only(kExitData).lr, ret(kOnFrame, kExitData, site));
    EXPECT_EQ(only(kEndScene).lr, ret(kOnFrame, kEndScene, site));
    EXPECT_EQ(only(kMenuSound).lr, ret(kOnFrame, kMenuSound, site - 1));
    if (k.start_path) {
      const auto banks = only(kBanks);
      EXPECT_EQ(banks.arg(5), 0u);
      EXPECT_EQ(banks.arg(6), 0u);
    }
  }
}

// ---- the build stamp's text conversion ----

TEST_F(Title, TextConversion) {
  struct Case {
    std::vector<u8> in, out;
  };
  // One input byte becomes two output bytes. The runs 0x30 to 0x39, 0x41 to 0x5A and 0x61 to 0x7A
  // move in step to 0x824F, 0x8260 and 0x8281 upward, so 0x32 gives 0x82 0x51, and 0x20 gives 0x81
  // 0x40. Any other nonzero byte gives 0x81 0x44; the last case holds the bytes just outside those
  // runs.
  const Case cases[] = {
      {{0x32, 0x30, 0x30, 0x31, 0x20, 0x41, 0x62, 0x2E, 0x00},
       {0x82, 0x51, 0x82, 0x4F, 0x82, 0x4F, 0x82, 0x50, 0x81, 0x40, 0x82, 0x60, 0x82, 0x82, 0x81, 0x44, 0x00}},
      {{0x00}, {0x00}},
      {{0x39, 0x5A, 0x7A, 0x61, 0x00}, {0x82, 0x58, 0x82, 0x79, 0x82, 0x9A, 0x82, 0x81, 0x00}},
      {{0x01, 0x1F, 0x2F, 0x3A, 0x40, 0x5B, 0x60, 0x7B, 0x80, 0xFF, 0x00},
       {0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x44,
        0x81, 0x44, 0x00}},
  };
  constexpr u32 kSrc = 0x80760000, kDst = 0x80761000;
  for (const Case& k : cases) {
    f.set_bytes(kSrc, k.in);
    // Filled with 0xEE beyond the expected length, so the comparison, which reads one byte past
    // the final NUL, catches a write that runs over.
    f.set_bytes(kDst, std::vector<u8>(k.out.size() + 2, 0xEE));
    f.cpu().regs.gpr[3] = kSrc;
    f.cpu().regs.gpr[4] = kDst;
    f.call(kConvert);
    std::vector<u8> got;
    for (u32 i = 0; i < k.out.size() + 1; ++i) got.push_back(rt::read8(f.cpu(), kDst + i));
    std::vector<u8> want = k.out;
    want.push_back(0xEE);
    EXPECT_EQ(got, want);
    // The result points at the NUL, not past it. For an empty string that is kDst itself.
    EXPECT_EQ(f.cpu().regs.gpr[3], kDst + u32(k.out.size()) - 1) << "the address of the final NUL";
  }
}

// ---- the opening hand-over of the first model ----

struct HandOver : Title {
  HandOver() {
    // The second model's set-up and the came-from-another-mode test run inline.
    plant(kHandOver, {kReqAnim, kAnim, kLoop, kFrameOf, kCreate, kLoadJoint, kAttach, kGXLink, kAddAnim, kSetupProc,
                      kMode, kMode, kSceneIndex, kReqAnim, kAnim, kMzmv});
  }
  // Sets the second model's gate by answering this value in f1, where a PowerPC function returns a
  // floating-point result.
  void frame_of(f64 v) {
    f.stub(kFrameOf, [v](rt::Cpu& c) { c.regs.fpr[1].ps0 = v; });
  }
};

TEST_F(HandOver, FrameFromTheOpeningCounter) {
  struct Case {
    u32 counter;
    f64 frame;  // NaN: looped instead
  };
  const f64 loop = std::numeric_limits<f64>::quiet_NaN();
  // The choice is made on the counter, not on the difference: up to 5400 the frame is requested,
  // from 5401 the model loops. A counter below 5130 therefore still requests a frame, wrapped as
  // an unsigned word and rounded to single: 5129 gives 4294967295, which rounds to 4294967296, and
  // 0 gives 4294962166, which rounds to 4294962176.
  const Case cases[] = {{5130, 0.0},  {5400, 270.0}, {5131, 1.0},   {5129, 4294967296.0},
                        {0, f64(f32(4294962166u))},  {5401, loop}, {0xFFFFFFFF, loop}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    f.clear_calls();
    f.set_u32(kOpeningCounter, k.counter);
    // A nonzero flag keeps the second model out, so the list holds the first model's calls alone.
    f.set_u8(kBgInit, 1);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kHandOver);
    // The marker must be found with isnan, because NaN does not compare equal even to itself.
    if (std::isnan(k.frame)) {
      EXPECT_EQ(events(), (Names{fmt::format("mn_8022ED6C({:#x}, 0x803da4f0)", kJObj)}));
    } else {
      EXPECT_EQ(events(), (Names{fmt::format("TUL_JObjReqAnimAll({:#x})", kJObj),
                                 fmt::format("TUL_JObjAnimAll({:#x})", kJObj)}));
      EXPECT_EQ(only(kReqAnim).farg(1), k.frame);
      EXPECT_EQ(only(kReqAnim).lr, ret(kHandOver, kReqAnim, 0));
    }
  }
}

TEST_F(HandOver, SecondModelOncePastFrame270) {
  struct Case {
    f64 frame;
    bool creates;
  };
  // 270 itself is enough to create the second model. NaN fails the comparison, so it creates
  // nothing and leaves the flag at 0.
  const Case cases[] = {{269.99, false}, {270.0, true}, {1000.0, true}, {std::numeric_limits<f64>::quiet_NaN(), false},
                        {-270.0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    f.clear_calls();
    // 6000 is past 5400, so the first model is looped and the one animation request seen belongs
    // to the second model.
    f.set_u32(kOpeningCounter, 6000);
    f.set_u8(kBgInit, 0);
    frame_of(k.frame);
    mode(5);
    // Set anew before each call, because r3 also carries results and does not keep the object's
    // address.
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kHandOver);
    EXPECT_EQ(rt::read8(f.cpu(), kBgInit), k.creates ? 1u : 0u);
    EXPECT_EQ(only(kFrameOf).arg(3), kJObj);
    if (!k.creates) {
      EXPECT_TRUE(f.calls_to(kCreate).empty());
      continue;
    }
    // The order is part of the check: the loop and the frame query on the first model, then
    // creation, joint, attachment, link, animations and procedure. Only after that is the mode
    // asked for, twice since 5 is not 0, and the start frame requested. lbMzmv_8001F614 comes
    // last.
    const Names want = {fmt::format("mn_8022ED6C({:#x}, 0x803da4f0)", kJObj),
                        fmt::format("mn_8022F298({:#x})", kJObj),
                        "GObj_Create(0xe, 0xf, 0x0)",
                        "TUL_JObjLoadJoint(0x80a00400)",
                        fmt::format("TUL_GObjObject_80390A70({:#x}, 0x5a, {:#x})", kGObj, kJObj),
                        fmt::format("GObj_SetupGXLink({:#x}, {:#x}, 0x3, 0x0)", kGObj, kJObjCallback),
                        fmt::format("TUL_JObjAddAnimAll({:#x}, 0x80a00500, 0x80a00600, 0x80a00700)", kJObj),
                        fmt::format("TUL_GObj_SetupProc({:#x}, 0x801a146c, 0x0)", kGObj),
                        "gm_GetCurrentGameMode",
                        "gm_GetCurrentGameMode",
                        fmt::format("TUL_JObjReqAnimAll({:#x})", kJObj),
                        fmt::format("TUL_JObjAnimAll({:#x})", kJObj),
                        "lbMzmv_8001F614(0x0)"};
    EXPECT_EQ(events(), want);
    EXPECT_EQ(only(kReqAnim).farg(1), 6.5) << "mode 5: the second model starts at its loop start";
    EXPECT_EQ(only(kReqAnim).lr, ret(kHandOver, kReqAnim, 1));
    EXPECT_EQ(f.calls_to(kMode)[1].lr, ret(kHandOver, kMode, 1));
  }
  // Once set, the flag keeps the frame query away.
  f.clear_calls();
  // 3 instead of 1 shows that a nonzero flag of another value also counts as set.
  f.set_u8(kBgInit, 3);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kHandOver);
  EXPECT_TRUE(f.calls_to(kFrameOf).empty());
}

// ---- the first model with its procedure ----

struct FirstModel : Title {
  // Plants the builder's call sites and a calendar whose seconds the tests can choose. The
  // calendar's other bytes are 0x30 and up, so reading a wrong byte would give at least 48 random
  // draws and not the number asked for.
  FirstModel() {
    plant(kModel0, {kCreate, kLoadJoint, kAttach, kGXLink, kAddAnim, kMode, kMode, kSceneIndex, kReqAnim,
                    kSetupProc, kAnim, kUnlocked, kUnlocked, kJointOf, kSetFlags, kSeconds, kCalendar, kRand,
                    kDemo});
    f.stub(kCalendar, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 8; ++i) rt::write8(c, c.regs.gpr[4] + i, u8(0x30 + i));
      rt::write8(c, c.regs.gpr[4] + 6, seconds);
    });
  }
  u8 seconds = 3;
};

TEST_F(FirstModel, CameFromAnotherMode) {
  struct Case {
    u32 mode, index;
    bool other;
    u32 mode_calls, index_calls;
  };
  // Mode 0 is the title and is settled by one query. Mode 24 counts as the title only with scene
  // index 2, and mode 5 is another mode whatever the index, which is not asked for. Only the low
  // byte of the mode matters: 0x118 acts as 24 and 0x100 as 0.
  const Case cases[] = {{0, 2, false, 1, 0},  {5, 2, true, 2, 0},    {24, 2, false, 2, 1},
                        {24, 3, true, 2, 1},  {0x118, 2, false, 2, 1}, {0x100, 0, false, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("mode {:#x} index {}", k.mode, k.index));
    f.clear_calls();
    f.set_u8(kBgInit, 0x77);
    mode(k.mode, k.index);
    f.call(kModel0);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(f.calls_to(kMode).size(), k.mode_calls);
    EXPECT_EQ(f.calls_to(kSceneIndex).size(), k.index_calls);
    // Coming from another mode starts the model at 12.5 and attaches the hand-over procedure, with
    // the flag cleared so that the hand-over can build the second model. Otherwise it starts at
    // 400 with the plain loop procedure, and the flag keeps its 0x77.
    EXPECT_EQ(only(kReqAnim).farg(1), k.other ? 12.5 : 400.0);
    EXPECT_EQ(only(kSetupProc).arg(4), k.other ? 0x801A1498u : 0x801A1630u);
    EXPECT_EQ(rt::read8(f.cpu(), kBgInit), k.other ? 0u : 0x77u);
    // The animation is requested before the procedure is attached.
    const Names ev = events();
    // If the request is missing, find gives the end of the list, which comes before nothing, so
    // the comparison below fails then as well.
    const auto req = std::find(ev.begin(), ev.end(), fmt::format("TUL_JObjReqAnimAll({:#x})", kJObj));
    const auto proc = std::find_if(ev.begin(), ev.end(), [](const std::string& s) { return s.starts_with("TUL_GObj_SetupProc"); });
    EXPECT_LT(req, proc);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801A165Cu, 0x80164840u), (std::vector<u32>{48, 52}));
}

TEST_F(FirstModel, UnlocksAndRandomSeeding) {
  struct Case {
    std::vector<u32> unlocked;
    u32 asks;
    bool flags;
    u8 seconds;
  };
  // The joint is flagged only when both questions are answered with 0. A yes to the first skips
  // the second. The answer 0x100 counts as yes, so the whole word is tested here, not its low
  // byte.
  const Case cases[] = {{{0, 0}, 2, true, 3}, {{1}, 1, false, 0}, {{0, 0x100}, 2, false, 59}};
  for (const Case& k : cases) {
    f.clear_calls();
    mode(0);
    answers[kUnlocked] = k.unlocked;
    answers[kSeconds] = {0x12345678};
    seconds = k.seconds;
    // Bit 6 of CR tells a variadic callee whether floating-point registers hold arguments. Setting
    // it beforehand proves that the function clears it itself before calling lb_80011E24.
    f.cpu().regs.cr |= 0x02000000;
    f.call(kModel0);
    const auto asks = f.calls_to(kUnlocked);
    ASSERT_EQ(asks.size(), k.asks);
    EXPECT_EQ(asks[0].arg(3), 9u);
    if (k.asks == 2) {
      EXPECT_EQ(asks[1].arg(3), 23u);
    }
    const auto joint = f.calls_to(kJointOf);
    EXPECT_EQ(joint.size(), k.flags ? 1u : 0u);
    if (k.flags) {
      EXPECT_EQ(joint[0].arg(3), kJObj);
      EXPECT_EQ(joint[0].arg(4), joint[0].sp + 16);
      EXPECT_EQ(joint[0].arg(5), 7u);
      EXPECT_EQ(joint[0].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(joint[0].float_args());
      EXPECT_EQ(only(kSetFlags).arg(3), 0x80C30007u);
      EXPECT_EQ(only(kSetFlags).arg(4), 0x10u);
    }
    const auto cal = only(kCalendar);
    EXPECT_EQ(cal.arg(3), 0x12345678u);
    EXPECT_EQ(cal.arg(4), cal.sp + 8);
    // One random draw is made for each second of the calendar: 59 seconds give 59 draws and 0
    // gives none.
    EXPECT_EQ(f.calls_to(kRand).size(), k.seconds);
    EXPECT_EQ(events().back(), "gm_SetupTitleDemo");
  }
}

TEST_F(Title, PosedFirstModel) {
  plant(kModel0Posed, {kCreate, kLoadJoint, kAttach, kGXLink, kAddAnim, kReqAnim, kAnim, kAssert, kDirty, kJointOf,
                       kSetFlags, kJointOf, kSetFlags});
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Which flags at joint + 0x14 call for the dirty update: with 0x02000000 set there is none.
  // Without it, 0x00800000 forces the update even beside 0x40, while 0x40 alone suppresses it.
  // With none of these bits set the update is made.
  for (const Case k : {Case{0x0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x00800000, true},
                       Case{0x02800000, false}, Case{0x02000000, false}}) {
    SCOPED_TRACE(k.flags);
    f.clear_calls();
    f.set_u32(kJObj + 0x14, k.flags);
    f.call(kModel0Posed);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(only(kReqAnim).farg(1), 37.25);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
    // The position is copied from the three constants at 0x803DA508 whether or not the joint is
    // marked dirty.
    EXPECT_EQ(rt::read32(f.cpu(), kJObj + 0x38), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(rt::read32(f.cpu(), kJObj + 0x3C), std::bit_cast<u32>(-2.25f));
    EXPECT_EQ(rt::read32(f.cpu(), kJObj + 0x40), std::bit_cast<u32>(3.125f));
    const auto joints = f.calls_to(kJointOf);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0].arg(5), 3u);
    EXPECT_EQ(joints[1].arg(5), 1u);
    for (const auto& j : joints) {
      EXPECT_EQ(j.arg(4), j.sp + 8);
      EXPECT_EQ(j.arg(6), 0xFFFFFFFFu);
    }
    const auto flags = f.calls_to(kSetFlags);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].arg(3), 0x80C30003u);
    EXPECT_EQ(flags[1].arg(3), 0x80C30001u);
    for (const auto& hidden : flags) EXPECT_EQ(hidden.arg(4), 0x10u) << "the hidden flag";
    EXPECT_EQ(flags[1].lr, ret(kModel0Posed, kSetFlags, 1));
    // The posed model gets no procedure, in contrast to the one built by kModel0.
    EXPECT_TRUE(f.calls_to(kSetupProc).empty());
  }
  // A null joint must end in the assertion. This part stands last because the replaced loader
  // stays in place for the rest of the test.
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  EXPECT_THROW(f.call(kModel0Posed), AssertFailed);
  const auto a = only(kAssert);
  EXPECT_EQ(a.arg(3), 0x804D4230u);
  EXPECT_EQ(a.arg(4), 916u);
  EXPECT_EQ(a.arg(5), 0x804D4238u);
}

// ---- cameras, lights, fog and their callbacks ----

TEST_F(Title, SceneObjects) {
  plant(kFog, {kCreate, kFogLoad, kAttach, kGXLink, kSetupProc});
  plant(kLights, {kCreate, kLightsLoad, kAttach, kGXLink});
  plant(kClearCam, {kCreate, kCamLoad, kAttach, kGXLinkMax});
  plant(kDrawCam, {kCreate, kCamLoad, kAttach, kGXLinkMax});
  struct Case {
    u32 fn;
    Names calls;
  };
  const std::string g = fmt::format("{:#x}", kGObj);
  // The two cameras load the same descriptor and differ in their render callback, their last link
  // argument, 0 or 12, and the mask at object + 0x20.
  const Case cases[] = {
      {kFog,
       {"GObj_Create(0xa, 0x3, 0x0)", "TUL_FogLoadDesc(0x80a30000)", "TUL_GObjObject_80390A70(" + g + ", 0x5b, 0x80d7dc38)",
        fmt::format("GObj_SetupGXLink({}, {:#x}, 0x0, 0x0)", g, kFogCallback),
        "TUL_GObj_SetupProc(" + g + ", 0x801a1a18, 0x0)"}},
      {kLights,
       {"GObj_Create(0xb, 0x3, 0x80)", "lb_80011AC4(0x80a20000)", "TUL_GObjObject_80390A70(" + g + ", 0x5c, 0x80a11ac4)",
        fmt::format("GObj_SetupGXLink({}, {:#x}, 0x0, 0x0)", g, kLObjCallback)}},
      {kClearCam,
       {"GObj_Create(0x13, 0x14, 0x0)", "lb_80013B14(0x80a10000)", "TUL_GObjObject_80390A70(" + g + ", 0x5d, 0x80a13b14)",
        "GObj_SetupGXLinkMax(" + g + ", 0x801a18d4, 0x0)"}},
      {kDrawCam,
       {"GObj_Create(0x13, 0x14, 0x0)", "lb_80013B14(0x80a10000)", "TUL_GObjObject_80390A70(" + g + ", 0x5d, 0x80a13b14)",
        "GObj_SetupGXLinkMax(" + g + ", 0x801a1814, 0xc)"}},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    // Only the drawing camera writes this 64-bit mask: 0x209 sets bits 0, 3 and 9. The planted
    // pattern shows that the other builders leave it alone.
    rt::write64(f.cpu(), kGObj + 0x20, 0x1111111111111111ull);
    f.call(k.fn);
    EXPECT_EQ(events(), k.calls);
    if (k.fn == kFog) {
      EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    }
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), k.fn == kDrawCam ? 0x209ull : 0x1111111111111111ull);
  }
}

TEST_F(Title, CameraCallbacksAndProcs) {
  plant(kClearRender, {kSetCurrent, kErase, kEraseScreen, kEndCurrent});
  plant(kDrawRender, {kSetCurrent, kDrawLinks, kEndCurrent});
  // The erase colour sits 0x10 into the fog descriptor. Components above 0x7F show that the bytes
  // are passed unsigned: 0xF1 must arrive as 0xf1, not sign-extended.
  f.set_bytes(0x80A30010, {0xF1, 0x82, 0x03, 0xC4});
  const std::string j = fmt::format("{:#x}", kJObj), g = fmt::format("{:#x}", kGObj);
  // If the camera cannot be made current, the callback must do nothing more, and that includes not
  // ending a camera that was never begun.
  for (const u32 current : {1u, 0u}) {
    f.clear_calls();
    answers[kSetCurrent] = {current};
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kClearRender);
    Names want = {"TUL_CObjSetCurrent(" + j + ")"};
    if (current)
      for (const std::string& s : {std::string("TUL_SetEraseColor(0xf1, 0x82, 0x3, 0xc4)"),
                                   "TUL_CObjEraseScreen(" + j + ", 0x1, 0x0, 0x1)", std::string("TUL_CObjEndCurrent")})
        want.push_back(s);
    EXPECT_EQ(events(), want);
    f.clear_calls();
    answers[kSetCurrent] = {current};
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kDrawRender);
    want = {"TUL_CObjSetCurrent(" + j + ")"};
    if (current) {
      want.push_back("TUL_GObj_80390ED0(" + g + ", 0x7)");
      want.push_back("TUL_CObjEndCurrent");
    }
    EXPECT_EQ(events(), want);
  }
  struct Proc {
    u32 fn;
    std::string call;
  };
  // The two loop procedures differ only in the loop data they pass: 0x803DA4F0 for the first model
  // and 0x803DA4FC for the second.
  for (const Proc& p : {Proc{0x801A1630, "mn_8022ED6C(" + j + ", 0x803da4f0)"},
                        Proc{0x801A146C, "mn_8022ED6C(" + j + ", 0x803da4fc)"},
                        Proc{0x801A1A18, "TUL_FogInterpretAnim(" + j + ")"}}) {
    plant(p.fn, {p.fn == 0x801A1A18 ? kFogAnim : kLoop});
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(p.fn);
    EXPECT_EQ(events(), Names{p.call});
  }
}

// ---- the archive and the scene's OnEnter ----

const std::vector<u32> kSymbolWords = {0x803DA568, 0x804D6708, 0x803DA584, 0x804D670C, 0x803DA59C, 0x804D6710,
                                       0x803DA5B4, 0x80479B38, 0x803DA5C0, 0x80479B3C, 0x803DA5D0, 0x80479B40,
                                       0x803DA5E4, 0x80479B44, 0x803DA5FC, 0x804D67F0, 0x803DA618, 0};

// Records the variadic symbol load at the moment of the call, because the name and most of the
// arguments lie in the caller's stack frame, which later calls may overwrite.
struct Archive : Title {
  std::string name;
  std::vector<u32> words;
  u32 cr = 0;
  Archive() {
    f.stub(kLoadSymbols, [this](rt::Cpu& c) {
      name.clear();
      for (u32 a = c.regs.gpr[3]; rt::read8(c, a); ++a) name.push_back(char(rt::read8(c, a)));
      words.clear();
      // Under the PowerPC calling convention r3 to r10 carry the first eight integer arguments and
      // the rest start at r1 + 8. After the name come twelve pairs of destination and symbol name,
      // then a 0 that ends the list: seven words in registers and 18 on the stack.
      for (u32 i = 0; i < 18; ++i) words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
      cr = c.regs.cr;
      c.regs.gpr[3] = 0x80ABCDEF;
    });
  }
  // name_offset is where the chosen file name lies in the caller's frame. It differs between the
  // archive function and OnEnter, so each test passes its own.
  void check_symbols(u32 name_offset) {
    const auto c = only(kLoadSymbols);
    EXPECT_EQ(c.arg(3), c.sp + name_offset);
    const std::vector<u32> regs = {0x80479B28, 0x803DA520, 0x80479B2C, 0x803DA534, 0x80479B30, 0x803DA54C, 0x80479B34};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(c.arg(4 + i), regs[i]) << "r" << 4 + i;
    EXPECT_EQ(words, kSymbolWords);
    EXPECT_EQ(cr & 0x02000000, 0u) << "CR bit 6";
  }
  // Reads the string after the function has returned, so it relies on nothing having reused that
  // stack frame since the call.
  std::string at(u32 addr) {
    std::string s;
    for (; rt::read8(f.cpu(), addr); ++addr) s.push_back(char(rt::read8(f.cpu(), addr)));
    return s;
  }
};

TEST_F(Archive, LoadByLanguage) {
  plant(kArchive, {kIsUS, kLoadSymbols});
  // 0x100 must choose the US archive too: the whole word is tested, not its low byte.
  for (const u32 us : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(us);
    f.clear_calls();
    answers[kIsUS] = {us};
    f.cpu().regs.cr |= 0x02000000;
    f.call(kArchive);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80ABCDEFu);
    EXPECT_EQ(name, us ? "GmTtAll.usd" : "GmTtAll.dat");
    // Both names are laid out in the frame whatever the language, with the .usd name at 80 and the
    // .dat name at 92. Only the pointer passed on depends on the setting.
    check_symbols(us ? 80 : 92);
    const u32 sp = only(kLoadSymbols).sp;
    EXPECT_EQ(at(sp + 92), "GmTtAll.dat");
    EXPECT_EQ(at(sp + 80), "GmTtAll.usd");
  }
}

TEST_F(Archive, SceneOnEnter) {
  plant(kOnEnter, {kStopMusic, kIsUS,     kLoadSymbols, kBankSet,    kBanks,   kBanksA,    kCreate,   kFogLoad,
                   kAttach,    kGXLink,   kSetupProc,   kCreate,     kLightsLoad, kAttach, kGXLink,    kCreate,
                   kCamLoad,   kAttach,   kGXLinkMax,   kCreate,     kCamLoad, kAttach,    kGXLinkMax, kModel0,
                   kBanksB,    kPreloadDemo, kCreate,   kLoadJoint,  kAttach,  kGXLink,    kAddAnim,   kSetupProc,
                   kMode,      kMode,     kSceneIndex,  kReqAnim,    kAnim,    kTextInit,  kTextNew,   kConvert,
                   kTextPrint, kTextScale});
  // The first model has its own tests, so here it is reduced to a single call. It has no row in
  // kCallees and thus appears in events() as 0x801a165c, which the order check below searches for.
  f.stub(kModel0);
  f.stub(kTextNew, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  answers[kTextPrint] = {0x4B};
  // The build stamp appears from level 1 up, so 0 and -3 must leave it out.
  for (const i32 level : {0, -3, 1, 3}) {
    SCOPED_TRACE(level);
    f.clear_calls();
    f.set_u32(kDbLevel, u32(level));
    // Values other than the expected 20 and 0, so that the resets made by OnEnter can be seen.
    f.set_u32(kCountdown, 7);
    f.set_u32(kFrameCount, 9);
    f.set_u8(kText + 0x49, 0);
    mode(0);
    answers[kIsUS] = {0};
    answers[kTextPrint] = {0x4B};
    f.call(kOnEnter);
    EXPECT_EQ(rt::read32(f.cpu(), kCountdown), 20u);
    EXPECT_EQ(rt::read32(f.cpu(), kFrameCount), 0u);
    EXPECT_EQ(name, "GmTtAll.dat");
    // The two names lie the other way round in this frame: .dat at 80 and .usd at 92.
    check_symbols(80);
    const u32 sp = only(kLoadSymbols).sp;
    EXPECT_EQ(at(sp + 80), "GmTtAll.dat");
    EXPECT_EQ(at(sp + 92), "GmTtAll.usd");
    const auto banks = only(kBanks);
    EXPECT_EQ(banks.arg(3), 2u);
    EXPECT_EQ(banks.arg(5), 0u);
    EXPECT_EQ(banks.arg(6), 4u);
    EXPECT_EQ(only(kBankSet).arg(3), 18u);
    // The objects in order: fog, lights, clearing camera, drawing camera, then the second model.
    const auto creates = f.calls_to(kCreate);
    ASSERT_EQ(creates.size(), 5u);
    const std::vector<std::array<u32, 3>> create_args = {{10, 3, 0}, {11, 3, 128}, {19, 20, 0}, {19, 20, 0}, {14, 15, 0}};
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(creates[i].arg(3), create_args[i][0]) << i;
      EXPECT_EQ(creates[i].arg(4), create_args[i][1]) << i;
      EXPECT_EQ(creates[i].arg(5), create_args[i][2]) << i;
      EXPECT_EQ(creates[i].lr, ret(kOnEnter, kCreate, i)) << i;
    }
    const auto links = f.calls_to(kGXLinkMax);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].arg(4), 0x801A18D4u);
    EXPECT_EQ(links[1].arg(4), 0x801A1814u);
    EXPECT_EQ(links[1].arg(5), 12u);
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x209ull);
    const Names ev = events();
    // Fixes the first model's place in the sequence: right after the drawing camera, then the
    // second bank call, the demo preload and the second model's object.
    const auto at_model = std::find(ev.begin(), ev.end(), "0x801a165c");
    ASSERT_NE(at_model, ev.end());
    EXPECT_EQ(*(at_model - 1), fmt::format("GObj_SetupGXLinkMax({:#x}, 0x801a1814, 0xc)", kGObj));
    EXPECT_EQ(*(at_model + 1), "lbAudioAx_80027648");
    EXPECT_EQ(*(at_model + 2), "gm_PreloadTitleDemo");
    EXPECT_EQ(*(at_model + 3), "GObj_Create(0xe, 0xf, 0x0)");
    EXPECT_EQ(only(kReqAnim).farg(1), 130.0) << "on the title the second model starts at 130";
    EXPECT_EQ(f.calls_to(kSetupProc)[1].arg(4), 0x801A146Cu);
    if (level < 1) {
      EXPECT_TRUE(f.calls_to(kTextInit).empty());
      // Without the stamp the second model's animation step is the last call; lbMzmv_8001F614,
      // which follows it in the hand-over, is not made here.
      EXPECT_EQ(ev.back(), fmt::format("TUL_JObjAnimAll({:#x})", kJObj));
      continue;
    }
    EXPECT_EQ(only(kTextInit).r, (std::array<u32, 8>{0, 0, 9, 13, 0, 14, 0, 19}));
    EXPECT_EQ(only(kTextNew).arg(3), 0u);
    EXPECT_EQ(only(kTextNew).arg(4), 0u);
    const auto print = only(kTextPrint);
    EXPECT_EQ(print.arg(3), kText);
    EXPECT_EQ(print.arg(4), 0x804D4240u);
    EXPECT_EQ(print.arg(5), 0x80479B48u);
    EXPECT_EQ(print.farg(1), 30.0);
    EXPECT_EQ(print.farg(2), 30.0);
    EXPECT_FALSE(print.float_args());
    EXPECT_EQ(rt::read8(f.cpu(), kText + 0x49), 1u);
    const auto scale = only(kTextScale);
    EXPECT_EQ(scale.arg(3), kText);
    // The scale must go to the entry that the print call answered, 0x4B.
    EXPECT_EQ(scale.arg(4), 0x4Bu);
    // The expected scales are widened from single, because 0.7 and 0.55 as double literals are
    // slightly different numbers.
    EXPECT_EQ(scale.farg(1), f64(0.7f));
    EXPECT_EQ(scale.farg(2), f64(0.55f));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801A1E20u, 0x80013B14u), (std::vector<u32>{68, 84}));
  EXPECT_EQ(testing::return_offsets(f, 0x801A1E20u, 0x8038FD54u), (std::vector<u32>{44, 128}));
  EXPECT_EQ(testing::return_offsets(f, 0x801A1E20u, 0x8039069Cu), (std::vector<u32>{40, 60, 120}));
  EXPECT_EQ(testing::return_offsets(f, 0x801A1E20u, 0x8039075Cu), (std::vector<u32>{76, 92}));
  EXPECT_EQ(testing::return_offsets(f, 0x801A1E20u, 0x80390A70u), (std::vector<u32>{36, 56, 72, 88, 116}));
}

// ---- the title mode ----

TEST_F(Title, TitleModeDecide) {
  plant(kTitleDecide, {kStateExit, kOpeningStart, kOpeningStart, kMilestones, kUnlock, kNotices, kSetPending,
                       kNewPending});
  plant(kTitlePrep, {kVsCache});
  struct Case {
    const char* what;
    i32 level;
    u32 word;
    u32 notices;
    u32 next;  // 0: none set
    bool menu, opening;
  };
  // Only bits 8 to 15 of the exit word count, so 0xFFFF00FF acts like the time-out. Below level 3
  // START leads to mode 1 and the other words tried here to mode 24. From level 3 A is tested
  // first (14), then START (1); X gives 7 and Y gives 6, and B falls through to mode 24.
  const Case cases[] = {
      {"START at level 0", 0, 0x1000, 0, 1, true, false},
      {"A at level 0 goes to the opening", 0, 0x0100, 0, 24, false, true},
      {"X and Y at level 2", 2, 0x0C00, 0, 24, false, true},
      {"time-out", 0, 0, 0, 24, false, true},
      {"bits outside the second byte are not buttons", 3, 0xFFFF00FF, 0, 24, false, true},
      {"A and START at level 3: A wins", 3, 0x1100, 0, 14, false, false},
      {"START and X at level 3: START wins", 3, 0x1400, 0, 1, true, false},
      {"X at level 3", 3, 0x0400, 0, 7, false, false},
      {"Y at level 4", 4, 0x0800, 0, 6, false, false},
      {"B at level 3 times out", 3, 0x0200, 0, 24, false, true},
      {"notices pending", 0, 0x1000, 1, 0, true, false},
      {"notices pending at level 3", 3, 0x1000, 0x100, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kDbLevel, u32(k.level));
    f.set_u32(kExitWord, k.word);
    answers[kNotices] = {k.notices};
    f.call(kTitleDecide);
    Names want = {"gm_GetGameModeStateExitData"};
    // Only the way to mode 24 makes this call, and it comes before the mode is set.
    if (k.opening) want.push_back("gm_801BF708(0x1)");
    // START first runs the milestone and unlock steps, then asks for notices. A nonzero answer,
    // 0x100 included, means that no next mode is set here.
    if (k.menu) {
      want.push_back("gm_80173EEC");
      want.push_back("gm_80172898(0x100)");
      want.push_back("gm_80173754(0x1, 0x0)");
    }
    if (k.next) want.push_back(fmt::format("gm_SetPendingGameMode({:#x})", k.next));
    // Expected in all the cases, also when notices kept the next mode from being set.
    want.push_back("gm_SetNewGameModePending");
    EXPECT_EQ(events(), want);
  }
  f.clear_calls();
  f.call(kTitlePrep);
  EXPECT_EQ(events(), Names{"lbDvd_SetupVsPreloadCache"});
}

}  // namespace
}  // namespace korv::game::gm_shell_title
