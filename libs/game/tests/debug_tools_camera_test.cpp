// The debug camera on the port fixture: the mode cycle and the stick's jump
// into the free camera at its threshold, the window made once, the window
// switch and the background colour, the stick handlers' dead zone and their
// choice of zoom, pan or orbit with the subject, the information window's
// count-down and its integer conversions, and the stage view steps with
// their switches, sites and list walks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::camera {
namespace {

// Drives the camera functions with their callees replaced by traced entries, so a test sees which
// calls are made, with what arguments and from which site. The base fixture plants the call sites
// of the main check and answers the mode and pad queries from its own fields, which a test may
// change between runs. Derived fixtures name unit functions that are to run for real and plant
// those functions' sites. Settings that outlive a call, such as the window, timer, show flag and
// view step, are guest globals that tests write before a run and read after it.
constexpr u32 kCheck = 0x80227484, kInfo = 0x80227188, kSetupInfo = 0x80227174, kStick7 = 0x802277E8,
              kStick8 = 0x80227904, kFreeOrbit = 0x80227B64, kFollowOrbit = 0x80227BA8, kFreeZoom = 0x80227CAC,
              kFollowZoom = 0x80227D38, kFreePan = 0x80227FE0, kFollowPan = 0x80228124;
constexpr u32 kOrbit = 0x802279E8;
constexpr u32 kStageCheck = 0x80226E0C, kShadows = 0x802270C4, kGroundFlag = 0x8022713C, kStageSetup = 0x80226E00;
constexpr u32 kMajor28 = 0x8018841C, kGameMode = 0x801A4310, kIs8 = 0x80030178, kIs7 = 0x80030154,
              kEnterFree = 0x8003006C, kBack = 0x800300F0, kFollow = 0x8002FEEC, kCamGObj = 0x80030A50,
              kSubject = 0x8003019C, kBgColor = 0x80030740;
constexpr u32 kEyePos = 0x80368784, kInterest = 0x803686AC, kFov = 0x80369BC8, kAtan2 = 0x80022C30;
constexpr u32 kB0C = 0x80030B0C, kA60 = 0x80030A60, kA8C = 0x80030A8C, kB38 = 0x80030B38, kB64 = 0x80030B64,
              kB90 = 0x80030B90, kStageVisible = 0x80030AA4, kGroundBg = 0x801C1FFC, kShadow = 0x8000EEE0;
// The view step, the window pointer at +8, the timer at +12 and the show flag at +13 share one
// small block, so a store of the wrong width would hit a neighbour.
constexpr u32 kWindow = 0x804D6B58, kTimer = 0x804D6B5C, kShowInfo = 0x804D6B5D, kDb = 0x804D6B50,
              kEffects = 0x804D6B80, kPads = 0x804C1FAC, kPLinks = 0x804D782C;
constexpr u32 kWin = 0x80B00000, kTextGObj = 0x80B01000, kGObjCam = 0x80B02000, kCObj = 0x80B03000,
              kSubjectAt = 0x80B04000;

// Every callee a stand-in, but the unit's own functions named in `real`.
std::vector<Callee> camera_callees(const std::vector<u32>& real) {
  // After each name come the numbers of integer and float arguments to print: orbit shows three
  // integers and two floats.
  std::vector<Callee> all = with(dev_text_callees(5),
               {{kMajor28, "major28"}, {kGameMode, "game_mode"}, {kIs8, "is8"}, {kIs7, "is7"},
                {kEnterFree, "enter_free"}, {kBack, "back"}, {kFollow, "follow", 1}, {kCamGObj, "cam"},
                {kSubject, "subject"}, {kBgColor, "bg_colour", 3}, {kStick7, "stick7", 2},
                {kStick8, "stick8", 2}, {kInfo, "info"}, {kDown, "down", 1}, {kPressed, "pressed", 1},
                {kEyePos, "eye", 2}, {kInterest, "interest", 2}, {kFov, "fov", 1}, {kAtan2, "atan2", 0, 2},
                {kFreeOrbit, "free_orbit", 1, 2}, {kFollowOrbit, "follow_orbit", 2, 2},
                {kFreeZoom, "free_zoom", 1, 1}, {kFollowZoom, "follow_zoom", 2, 1},
                {kFreePan, "free_pan", 1, 2}, {kFollowPan, "follow_pan", 2, 2}, {kShadows, "shadows", 1},
                {kGroundFlag, "ground_flag", 1}, {kB0C, "b0c", 1}, {kA60, "a60", 1}, {kA8C, "a8c", 1},
                {kB38, "b38", 1}, {kB64, "b64", 1}, {kB90, "b90", 1}, {kStageVisible, "stage_visible", 1},
                {kGroundBg, "ground_bg"}, {kShadow, "shadow", 1}, {kOrbit, "orbit", 3, 2}});
  // Taking a function out of the list leaves its address to the unit's own code; otherwise the
  // test would just see its name in the trace.
  std::erase_if(all, [&](const Callee& c) { return std::find(real.begin(), real.end(), c.addr) != real.end(); });
  return all;
}

struct DebugToolsCamera : ::testing::Test {
  Bench b;
  // With no argument all listed callees are replaced. A derived fixture passes the addresses of
  // the functions it wants to test.
  explicit DebugToolsCamera(const std::vector<u32>& real = {}) : b({"vantor/db/dbcamera"}, camera_callees(real)) { set_up(); }
  // The callbacks read these at call time, so a test can set them after construction and change
  // them from case to case.
  u32 mode = 0, down = 0, pressed = 0;
  std::vector<u32> bg_words, fg_words;
  void set_up() {
    // The nine calls that make the window. The main check contains this run twice, first on the
    // stick's path and then on the D-pad's, so site 0 or 1 tells which path made the window.
    const std::vector<u32> window{kGetGObj, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale, kHideBG,
                                  kHideText};
    std::vector<u32> check{kMajor28, kGameMode, kIs8, kIs7};
    check.insert(check.end(), window.begin(), window.end());
    check.push_back(kEnterFree);
    check.insert(check.end(), window.begin(), window.end());
    // The rest of the sites in code order. Repeated entries matter: the kIs8 ones here become
    // sites 1 to 3, after site 0 in the list above.
    for (const u32 t : {kIs8, kFollow, kIs7, kBack, kEnterFree, kIs7, kCamGObj, kStick7, kIs8, kCamGObj, kStick8, kIs8,
                        kInfo, kDown, kPressed, kBgColor, kBgColor})
      check.push_back(t);
    b.plant(kCheck, check);
    // The answers come from the field alone, so a call such as follow or enter_free does not
    // change the mode seen by later queries in the same run.
    b.effect(kIs8, [this](rt::Cpu& c) { c.regs.gpr[3] = mode == 8; });
    b.effect(kIs7, [this](rt::Cpu& c) { c.regs.gpr[3] = mode == 7; });
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed; });
    // The colour is passed by address in r4, so its word is saved during the call, while the
    // pointed-to memory still holds it.
    b.effect(kSetBG, [this](rt::Cpu& c) { bg_words.push_back(rt::read32(c, c.regs.gpr[4])); });
    b.effect(kSetText, [this](rt::Cpu& c) { fg_words.push_back(rt::read32(c, c.regs.gpr[4])); });
    b.answer(kGetGObj, kTextGObj);
    b.answer(kCreate, kWin);
    b.answer(kCamGObj, kGObjCam);
    b.f.set_u32(0x804DBD28, 0x11223344);  // g_bg
    b.f.set_u32(0x804DBD2C, 0x55667788);  // g_fg
    b.f.set_u32(kGObjCam + 0x28, kCObj);
  }
  // The two stick values go in f1 and f2, and the port, held buttons and new buttons in r3 to r5.
  Trace check(u32 port, u32 held, u32 newly, f32 cx, f32 cy) {
    b.f.cpu().regs.fpr[1] = {f64(cx), f64(cx)};
    b.f.cpu().regs.fpr[2] = {f64(cy), f64(cy)};
    return b.run(kCheck, {port, held, newly});
  }
};

const Trace kMakeWindow{"gobj()/0",        "create(12,420,360,32,3,0x804a03c0)/0",
                        "show(0x80b01000,0x80b00000)/0", "no_cursor(0x80b00000)/0",
                        "bg(0x80b00000)/0", "fg(0x80b00000)/0",
                        "scale(0x80b00000,12,16)/0",     "hide_bg(0x80b00000)/0",
                        "hide_text(0x80b00000)/0"};

// Replaces the last character of each entry, which works for site numbers of one digit, 0 to 9.
Trace at_site(Trace t, u32 k) {
  for (std::string& s : t) s.back() = char('0' + k);
  return t;
}

TEST_F(DebugToolsCamera, ModeCycleAndTheStickJumpIntoTheFreeCamera) {
  struct Case {
    const char* what;
    u32 mode, major28, game_mode, held, newly;
    f32 cx, cy;
    Trace moves;  // the mode calls and the window's creation
  };
  const Trace none;
  // The threshold is strict: 0.6 and -0.6 do nothing, 0.61 and -0.61 jump. With the stick past it,
  // D-pad up is not handled as well, so one mode call appears. R or Y held stops the mode change
  // but not the making of the window. In the last case 0x30A has the low byte 10, which is the
  // part that counts.
  const Case cases[] = {
      {"stick past 0.6 from the game camera", 0, 0, 2, 0, 0, 0.61f, 0.0f, {"create/0", "enter_free()/0"}},
      {"stick at exactly 0.6", 0, 0, 2, 0, 0, 0.6f, -0.6f, none},
      {"stick past -0.6 upward", 1, 0, 2, 0, 0, 0.0f, -0.61f, {"create/0", "enter_free()/0"}},
      {"stick and D-pad up: the stick wins", 0, 0, 2, 0, 0x8, 0.9f, 0.0f, {"create/0", "enter_free()/0"}},
      {"stick in the free camera", 8, 0, 2, 0, 0, 0.9f, 0.9f, none},
      {"D-pad up in the free camera", 8, 0, 2, 0x100, 0x8, 0, 0, {"create/1", "follow(3)/0"}},
      {"D-pad up in the follow camera", 7, 0, 2, 0, 0x8, 0, 0, {"create/1", "back()/0"}},
      {"D-pad up in a game camera", 1, 0, 2, 0, 0x8, 0, 0, {"create/1", "enter_free()/1"}},
      {"D-pad up with R held", 0, 0, 2, 0x20, 0x8, 0, 0, {"create/1"}},
      {"D-pad up with Y held", 8, 0, 2, 0x800, 0x8, 0, 0, {"create/1"}},
      {"major mode 28", 0, 1, 2, 0, 0x8, 0.9f, 0, none},
      {"game mode 10", 0, 0, 0x30A, 0, 0x8, 0.9f, 0, none},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Forgets the window before each case, otherwise the first one made would suppress the create
    // entry in the cases after it.
    b.f.set_u32(kWindow, 0);
    mode = k.mode;
    b.answer(kMajor28, k.major28);
    b.answer(kGameMode, k.game_mode);
    const Trace t = check(3, k.held, k.newly, k.cx, k.cy);
    Trace moves;
    for (const std::string& s : t) {
      // Shortens the entry to its site digit, since the arguments are checked elsewhere and the
      // site alone tells the stick's path from the D-pad's.
      if (s.starts_with("create")) moves.push_back("create/" + s.substr(s.size() - 1));
      for (const char* m : {"enter_free", "follow", "back"})
        if (s.starts_with(m)) moves.push_back(s);
    }
    EXPECT_EQ(moves, k.moves);
  }
}

// One whole call: the mode tests, the window, the handler and the window
// switch, each at its own site.
TEST_F(DebugToolsCamera, WholeCallInSiteOrder) {
  mode = 8;
  b.answer(kMajor28, 0);
  b.answer(kGameMode, 2);
  b.f.set_u32(kDb, 3);
  // X held with D-pad down pressed, as the pad queries report it; together with effects status 3
  // this ends the run with the black background.
  down = 0x400;
  pressed = 0x4;
  b.f.set_u32(kEffects, 3);
  Trace want{"major28()/0", "game_mode()/0", "is8()/0"};
  const Trace made = at_site(kMakeWindow, 1);
  want.insert(want.end(), made.begin(), made.end());
  // After follow the queries still say mode 8, so the free camera's handler runs in the same call.
  // All four is8 sites are passed, and the third and fourth guard the handler and the information
  // window.
  want.insert(want.end(), {"is8()/1", "follow(1)/0", "is7()/2", "is8()/2", "cam()/1", "stick8(0x80b02000,1)/0",
                           "is8()/3", "info()/0", "down(1)/0", "pressed(1)/0", "bg_colour(0,0,0)/0"});
  // 0x208 combines B (0x200) and D-pad up (0x8), so one call exercises both the mode change and
  // the window switch.
  EXPECT_EQ(check(1, 0, 0x208, 0.0f, 0.0f), want);
  EXPECT_EQ(b.u8_at(kShowInfo), 1);
}

TEST_F(DebugToolsCamera, WindowIsMadeOnceAndOnlyWithATextObject) {
  b.answer(kGameMode, 2);
  Trace t = check(0, 0, 0x8, 0, 0);
  // In mode 0 four queries come first, major28, game_mode, is8 and is7; the nine window calls
  // follow them.
  Trace made(t.begin() + 4, t.begin() + 4 + 9);
  EXPECT_EQ(made, at_site(kMakeWindow, 1));
  EXPECT_EQ(bg_words, (std::vector<u32>{0x11223344}));
  EXPECT_EQ(fg_words, (std::vector<u32>{0x55667788}));
  EXPECT_EQ(b.u32_at(kWindow), kWin);
  // Kept: a second try makes nothing.
  t = check(0, 0, 0x8, 0, 0);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.starts_with("create"); }), 0);
  // No text object: nothing made, the mode still changes.
  b.f.set_u32(kWindow, 0);
  // Without a text object creation is given up early, yet enter_free is still reached: the mode
  // change does not depend on the window.
  b.answer(kGetGObj, 0);
  t = check(0, 0, 0x8, 0, 0);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.starts_with("create"); }), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "enter_free()/1"), 1);
  // Refused: the 0 is stored and no window call follows.
  b.answer(kGetGObj, kTextGObj);
  // Here the object exists but creation answers 0. The stored 0 also means a later press would try
  // again.
  b.answer(kCreate, 0);
  b.f.set_u32(kWindow, 0);
  t = check(0, 0, 0x8, 0, 0);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.starts_with("show("); }), 0);
  EXPECT_EQ(b.u32_at(kWindow), 0u);
}

TEST_F(DebugToolsCamera, StickHandlerByModeAndTheWindowSwitch) {
  struct Case {
    const char* what;
    u32 mode, db, newly;
    u8 show_before, show_after;
    Trace handler;
  };
  // B flips the show flag in the free camera at view steps 3 and 4; without B it keeps its value
  // there. At steps 2 and 5, and outside the free camera, the flag is cleared: it goes from 1 to 0
  // even though B was pressed.
  const Case cases[] = {
      {"free camera, step 3, B: on", 8, 3, 0x200, 0, 1, {"cam()/1", "stick8(0x80b02000,2)/0"}},
      {"free camera, step 4, B: off", 8, 4, 0x200, 1, 0, {"cam()/1", "stick8(0x80b02000,2)/0"}},
      {"free camera, step 3, no B: kept", 8, 3, 0, 1, 1, {"cam()/1", "stick8(0x80b02000,2)/0"}},
      {"free camera, step 2", 8, 2, 0x200, 1, 0, {"cam()/1", "stick8(0x80b02000,2)/0"}},
      {"free camera, step 5", 8, 5, 0x200, 0, 0, {"cam()/1", "stick8(0x80b02000,2)/0"}},
      {"follow camera", 7, 3, 0x200, 1, 0, {"cam()/0", "stick7(0x80b02000,2)/0"}},
      {"game camera", 0, 3, 0x200, 1, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    mode = k.mode;
    b.answer(kGameMode, 2);
    b.f.set_u32(kDb, k.db);
    b.f.set_u8(kShowInfo, k.show_before);
    const Trace t = check(2, 0, k.newly, 0, 0);
    Trace handler;
    // The bracket in "cam(" keeps the match to the camera getter. Its site separates the two
    // branches: 0 for the follow camera, 1 for the free one.
    for (const std::string& s : t)
      if (s.starts_with("cam(") || s.starts_with("stick")) handler.push_back(s);
    EXPECT_EQ(handler, k.handler);
    EXPECT_EQ(b.u8_at(kShowInfo), k.show_after);
  }
}

TEST_F(DebugToolsCamera, BackgroundColourFollowsTheVisualEffectsStatus) {
  struct Case {
    i32 status;
    u32 down, pressed;
    Trace calls;
  };
  // Status 3 paints black from the first site and 2 paints white from the second, while 0 and 1
  // leave the colour alone. The last case holds another button, and then the pressed query is not
  // even made.
  const Case cases[] = {
      {3, 0x400, 0x4, {"down(1)/0", "pressed(1)/0", "bg_colour(0,0,0)/0"}},
      {2, 0x400, 0x4, {"down(1)/0", "pressed(1)/0", "bg_colour(255,255,255)/1"}},
      {1, 0x400, 0x4, {"down(1)/0", "pressed(1)/0"}},
      {0, 0x400, 0x4, {"down(1)/0", "pressed(1)/0"}},
      {3, 0x400, 0x8, {"down(1)/0", "pressed(1)/0"}},
      {3, 0x200, 0x4, {"down(1)/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("status {} down {:#x} pressed {:#x}", k.status, k.down, k.pressed));
    // A nonzero answer here skips the mode change, yet the background is still handled, so that
    // part does not depend on the major mode.
    b.answer(kMajor28, 1);
    b.f.set_u32(kEffects, u32(k.status));
    down = k.down;
    pressed = k.pressed;
    check(1, 0, 0, 0, 0);
    EXPECT_EQ(b.trace_of({kDown, kPressed, kBgColor}), k.calls);
    // Also requires that nothing follows the background step in the full trace.
    EXPECT_EQ(b.trace().back(), k.calls.back());
  }
}

// The stick handlers: dead zone, then zoom on D-pad left, pan on D-pad right
// (negated), orbit otherwise; the free camera's refreshes the window timer.
struct DebugToolsCameraSticks : DebugToolsCamera {
  DebugToolsCameraSticks() : DebugToolsCamera({kStick7, kStick8}) {}
};

TEST_F(DebugToolsCameraSticks, DeadZoneAndChoice) {
  b.plant(kStick7, {kSubject, kFollowZoom, kFollowPan, kFollowOrbit});
  b.plant(kStick8, {kFreeZoom, kFreePan, kFreeOrbit});
  b.answer(kSubject, kSubjectAt);
  struct Case {
    u32 buttons;
    f32 x, y;
    std::string free, follow;
  };
  // A value of size 0.2 passes and 0.19 becomes 0, separately for x and y. Pan negates after the
  // dead zone, so a zeroed -0.19 prints as -0. The long decimals are the single 0.2f widened to a
  // double. 0x0003 has both bits set and goes to zoom, and 0x0008 has neither and goes to orbit.
  const Case cases[] = {
      {0x0001, 0.5f, 0.19f, "free_zoom(0x80b02000,0)/0", "follow_zoom(0x80b02000,0x80b04000,0)/0"},
      {0x0001, 0.5f, -0.2f, "free_zoom(0x80b02000,-0.20000000298023224)/0",
       "follow_zoom(0x80b02000,0x80b04000,-0.20000000298023224)/0"},
      {0x0003, 0.5f, 0.25f, "free_zoom(0x80b02000,0.25)/0", "follow_zoom(0x80b02000,0x80b04000,0.25)/0"},
      {0x0002, 0.5f, -0.19f, "free_pan(0x80b02000,-0.5,-0)/0", "follow_pan(0x80b02000,0x80b04000,-0.5,-0)/0"},
      {0x0102, 0.2f, 0.75f, "free_pan(0x80b02000,-0.20000000298023224,-0.75)/0",
       "follow_pan(0x80b02000,0x80b04000,-0.20000000298023224,-0.75)/0"},
      {0x0008, -0.19f, 0.2f, "free_orbit(0x80b02000,0,0.20000000298023224)/0",
       "follow_orbit(0x80b02000,0x80b04000,0,0.20000000298023224)/0"},
      {0x0000, -1.0f, 1.0f, "free_orbit(0x80b02000,-1,1)/0", "follow_orbit(0x80b02000,0x80b04000,-1,1)/0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("buttons {:#x} x {} y {}", k.buttons, k.x, k.y));
    // Pad records are 68 bytes; the buttons are at +0 and the stick at +0x28 and +0x2C. Ports
    // 0x302 and 0x102 below both reduce to 2 in their low byte.
    const u32 pad = kPads + 68 * 2;
    b.f.set_u32(pad, k.buttons);
    b.f.set_f32(pad + 0x28, k.x);
    b.f.set_f32(pad + 0x2C, k.y);
    b.f.set_u8(kTimer, 7);
    EXPECT_EQ(b.run(kStick8, {kGObjCam, 0x302}), Trace{k.free});
    EXPECT_EQ(b.u8_at(kTimer), 60);
    // Puts the timer back to 7 because the free handler has just set it to 60; the follow handler
    // must leave it alone.
    b.f.set_u8(kTimer, 7);
    EXPECT_EQ(b.run(kStick7, {kGObjCam, 0x102}), (Trace{"subject()/0", k.follow}));
    EXPECT_EQ(b.u8_at(kTimer), 7);
  }
}

struct DebugToolsCameraFreeOrbit : DebugToolsCamera {
  DebugToolsCameraFreeOrbit() : DebugToolsCamera({kFreeOrbit}) {}
};

TEST_F(DebugToolsCameraFreeOrbit, MovesTheFreeEyeUnlessAtRest) {
  b.plant(kFreeOrbit, {kOrbit});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x, y;
    bool orbits;
  };
  // Either axis being nonzero is enough to orbit. -0.0 equals 0.0 and stays at rest, while NaN is
  // unequal to 0 and goes through.
  for (const Case& k : {Case{0.5f, 0.0f, true}, Case{0.0f, -0.25f, true}, Case{0.0f, 0.0f, false},
                        Case{-0.0f, 0.0f, false}, Case{nan, 0.0f, true}}) {
    SCOPED_TRACE(fmt::format("{} {}", k.x, k.y));
    b.f.cpu().regs.fpr[1] = {f64(k.x), f64(k.x)};
    b.f.cpu().regs.fpr[2] = {f64(k.y), f64(k.y)};
    const Trace t = b.run(kFreeOrbit, {kGObjCam});
    ASSERT_EQ(t.size(), k.orbits ? 1u : 0u);
    if (k.orbits) {
      // Compares the 38 characters up to the third pointer and leaves the floats to the checks
      // below, so the printed form of a NaN does not matter. The free eye comes before the free
      // interest.
      EXPECT_EQ(t[0].substr(0, 38), "orbit(0x80b02000,0x8045304c,0x80453040");
      const auto c = b.f.calls_to(kOrbit);
      // Compared as bits, because a NaN is not equal to itself; y is not NaN in these cases, so a
      // plain comparison will do.
      EXPECT_EQ(std::bit_cast<u64>(c[0].farg(1)), std::bit_cast<u64>(f64(k.x)));
      EXPECT_EQ(c[0].farg(2), f64(k.y));
    }
  }
}

struct DebugToolsCameraInfo : DebugToolsCamera {
  DebugToolsCameraInfo() : DebugToolsCamera({kInfo}) {}
};

TEST_F(DebugToolsCameraInfo, CountsDownAndHides) {
  // The hide pair is planted twice: sites 0 serve a missing camera or the switch being off, sites
  // 1 the timer running out.
  b.plant(kInfo, {kCamGObj, kHideBG, kHideText, kEyePos, kInterest, kFov, kAtan2, kErase, kCursorXY, kPrintf,
                  kCursorXY, kPrintf, kCursorXY, kPrintf, kShowBG, kShowText, kHideBG, kHideText});
  struct Case {
    const char* what;
    u32 window, gobj;
    u8 show, timer, timer_after;
    Trace calls;
  };
  const Trace hide0{"hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0"};
  const Trace hide1{"hide_bg(0x80b00000)/1", "hide_text(0x80b00000)/1"};
  // Counting down from 1 reaches 0 and hides the window once; from 0 nothing happens, so the byte
  // does not wrap to 255. With no camera or the switch off the timer stands still at 5.
  const Case cases[] = {
      {"no window", 0, kGObjCam, 1, 5, 5, {}},
      {"no camera", kWin, 0, 1, 5, 5, hide0},
      {"switched off", kWin, kGObjCam, 0, 5, 5, hide0},
      {"timer 1", kWin, kGObjCam, 1, 1, 0, hide1},
      {"timer 0", kWin, kGObjCam, 1, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.f.set_u32(kWindow, k.window);
    b.answer(kCamGObj, k.gobj);
    b.f.set_u8(kShowInfo, k.show);
    b.f.set_u8(kTimer, k.timer);
    // The camera is asked for first, even when there is no window to fill.
    Trace want{"cam()/0"};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    EXPECT_EQ(b.run(kInfo), want);
    EXPECT_EQ(b.u8_at(kTimer), k.timer_after);
  }
}

TEST_F(DebugToolsCameraInfo, FillConvertsToIntegers) {
  b.plant(kInfo, {kCamGObj, kHideBG, kHideText, kEyePos, kInterest, kFov, kAtan2, kErase, kCursorXY, kPrintf,
                  kCursorXY, kPrintf, kCursorXY, kPrintf, kShowBG, kShowText, kHideBG, kHideText});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 eye[3], interest[3];
    f32 fov, atan;
    u32 e[3], i[3], f, angle;
  };
  // Positions beyond 99999 in size print as -1 (0xFFFFFFFF). 99999.01f is stored as about
  // 99999.0078, just over. A NaN position passes both comparisons and converts to 0x80000000. The
  // field of view has no such limit, so 1e10 saturates to 0x7FFFFFFF. The angle is turned into
  // degrees and cut towards zero: 0.5 * 57.29578 = 28.6 gives 28, and -0.5 gives -28.
  const Case cases[] = {
      {{123456.0f, -99999.0f, 12.9f}, {-12.9f, 99999.0f, -99999.5f}, 45.9f, 0.5f,
       {0xFFFFFFFF, u32(-99999), 12}, {u32(-12), 99999, 0xFFFFFFFF}, 45, 28},
      {{0.0f, -0.5f, 99999.01f}, {nan, 1e9f, -1e9f}, 1e10f, -0.5f,
       {0, 0, 0xFFFFFFFF}, {0x80000000, 0xFFFFFFFF, 0xFFFFFFFF}, 0x7FFFFFFF, u32(-28)},
      {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, nan, -1e30f, {1, 2, 3}, {4, 5, 6}, 0x80000000, 0x80000000},
  };
  for (const Case& k : cases) {
    b.f.set_u32(kWindow, kWin);
    b.f.set_u8(kShowInfo, 1);
    b.f.set_u8(kTimer, 9);
    // Writes the case's vector through r4, the output pointer, as the information code reads its
    // copy from there.
    b.effect(kEyePos, [&](rt::Cpu& c) {
      for (u32 j = 0; j < 3; ++j) rt::write32(c, c.regs.gpr[4] + 4 * j, std::bit_cast<u32>(k.eye[j]));
    });
    b.effect(kInterest, [&](rt::Cpu& c) {
      for (u32 j = 0; j < 3; ++j) rt::write32(c, c.regs.gpr[4] + 4 * j, std::bit_cast<u32>(k.interest[j]));
    });
    b.effect(kFov, [&](rt::Cpu& c) { c.regs.fpr[1] = {f64(k.fov), f64(k.fov)}; });
    b.effect(kAtan2, [&](rt::Cpu& c) { c.regs.fpr[1] = {f64(k.atan), f64(k.atan)}; });
    b.run(kInfo);
    EXPECT_EQ(b.u8_at(kTimer), 8);
    const auto eye = b.f.calls_to(kEyePos);
    ASSERT_EQ(eye.size(), 1u);
    EXPECT_EQ(eye[0].arg(3), kCObj);
    EXPECT_EQ(b.f.calls_to(kInterest)[0].arg(3), kCObj);
    EXPECT_EQ(b.f.calls_to(kFov)[0].arg(3), kCObj);
    const auto at = b.f.calls_to(kAtan2);
    ASSERT_EQ(at.size(), 1u);
    // The angle uses the y difference and the negated z difference: in the third case 5 - 2 = 3
    // and -(6 - 3) = -3. The bits are compared since the second case has a NaN in interest x and
    // could be given one elsewhere.
    EXPECT_EQ(std::bit_cast<u64>(at[0].farg(1)), std::bit_cast<u64>(f64(k.interest[1] - k.eye[1])));
    EXPECT_EQ(std::bit_cast<u64>(at[0].farg(2)), std::bit_cast<u64>(f64(-(k.interest[2] - k.eye[2]))));
    const auto pr = b.f.calls_to(kPrintf);
    ASSERT_EQ(pr.size(), 3u);
    // r3 holds the window and r4 the format's address, so the printed values start at r5.
    EXPECT_EQ((std::vector<u32>{pr[0].arg(3), pr[0].arg(4), pr[0].arg(5), pr[0].arg(6), pr[0].arg(7)}),
              (std::vector<u32>{kWin, 0x803EAD10, k.e[0], k.e[1], k.e[2]}));
    EXPECT_EQ((std::vector<u32>{pr[1].arg(4), pr[1].arg(5), pr[1].arg(6), pr[1].arg(7)}),
              (std::vector<u32>{0x803EAD20, k.i[0], k.i[1], k.i[2]}));
    EXPECT_EQ((std::vector<u32>{pr[2].arg(4), pr[2].arg(5), pr[2].arg(6)}),
              (std::vector<u32>{0x803EAD30, k.f, k.angle}));
    // The numbers are already converted to integers, so these variadic calls must not announce
    // floating-point arguments.
    for (const auto& p : pr) EXPECT_FALSE(p.float_args());
    const Trace order = b.trace_of({kErase, kCursorXY, kShowBG, kShowText});
    // Erasing precedes the three lines, at rows 0 to 2, and the window is shown after they are
    // written.
    EXPECT_EQ(order, (Trace{"erase(0x80b00000)/0", "xy(0x80b00000,0,0)/0", "xy(0x80b00000,0,1)/1",
                            "xy(0x80b00000,0,2)/2", "show_bg(0x80b00000)/0", "show_text(0x80b00000)/0"}));
  }
}

TEST_F(DebugToolsCamera, SetupForgetsTheWindow) {
  b.f.set_u32(kWindow, kWin);
  b.f.set_u8(kTimer, 4);
  b.f.set_u8(kShowInfo, 1);
  // The byte right after the show flag; it must survive, which limits how wide the clearing stores
  // may be.
  b.f.set_u8(0x804D6B5E, 0x77);
  b.run(kSetupInfo);
  EXPECT_EQ(b.u32_at(kWindow), 0u);
  EXPECT_EQ(b.u8_at(kTimer), 0);
  EXPECT_EQ(b.u8_at(kShowInfo), 0);
  EXPECT_EQ(b.u8_at(0x804D6B5E), 0x77);
}

// The stage views: each step's eight switches, at the site of the step's row.
TEST_F(DebugToolsCamera, StageViewStepsSetTheirSwitches) {
  // The same eight sites are planted seven times, one run per table row, so the site number in the
  // trace is the row that ran.
  std::vector<u32> plan{kDown, kPressed};
  const std::vector<u32> row{kShadows, kB0C, kA60, kA8C, kGroundFlag, kB38, kB64, kB90};
  for (u32 r = 0; r < 7; ++r) plan.insert(plan.end(), row.begin(), row.end());
  for (const u32 t : {kDown, kPressed, kGroundBg, kStageVisible, kStageVisible}) plan.push_back(t);
  b.plant(kStageCheck, plan);
  // Columns follow the order of names below. Row 6 turns the shadows on and the other seven
  // switches off.
  const u32 table[7][8] = {
      {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 1, 1, 0, 0, 1},
      {0, 0, 1, 1, 1, 1, 0, 1}, {0, 0, 1, 1, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0},
  };
  const char* names[8] = {"shadows", "b0c", "a60", "a8c", "ground_flag", "b38", "b64", "b90"};
  down = 0x20;
  pressed = 0x4;
  struct Case {
    i32 before, after;
    u32 row;
  };
  // The row used is the step before the press, and the step then advances. Step 6 uses the last
  // row and returns to 0; values outside the range, such as -1 or 100, take that same way.
  const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4}, {5, 6, 5},
                        {6, 0, 6}, {-1, 0, 6}, {-2, 0, 6}, {100, 0, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    b.f.set_u32(kDb, u32(k.before));
    // Guards the word after the step, which stepping must not touch.
    b.f.set_u32(kDb + 4, 0x5A5A5A5A);
    b.run(kStageCheck, {2});
    Trace want;
    for (u32 s = 0; s < 8; ++s) want.push_back(fmt::format("{}({})/{}", names[s], table[k.row][s], k.row));
    EXPECT_EQ(b.trace_of({kShadows, kB0C, kA60, kA8C, kGroundFlag, kB38, kB64, kB90}), want);
    EXPECT_EQ(i32(b.u32_at(kDb)), k.after);
    EXPECT_EQ(b.u32_at(kDb + 4), 0x5A5A5A5Au);
    EXPECT_TRUE(b.trace_of({kStageVisible, kGroundBg}).empty());
  }
  // Not R + D-pad down: no step.
  for (const auto& [d, p] : std::vector<std::pair<u32, u32>>{{0x20, 0x8}, {0x40, 0x4}}) {
    // The pairs each miss one half of the combination: R (0x20) without D-pad down, then D-pad
    // down (0x4) without R.
    down = d;
    pressed = p;
    b.f.set_u32(kDb, 2);
    b.run(kStageCheck, {0});
    EXPECT_TRUE(b.trace_of({kShadows, kB90}).empty());
    EXPECT_EQ(b.u32_at(kDb), 2u);
  }
  // X + D-pad down: the stage shown (status 0, 1) or hidden (2, 3) after the step.
  struct Visibility {
    i32 status;
    Trace calls;
  };
  // Statuses 0 and 1 restore the ground's background before showing the stage; 2 and 3 hide it
  // from the second site, with no background call.
  const Visibility vis[] = {
      {0, {"ground_bg()/0", "stage_visible(1)/0"}}, {1, {"ground_bg()/0", "stage_visible(1)/0"}},
      {2, {"stage_visible(0)/1"}},                  {3, {"stage_visible(0)/1"}},
  };
  for (const Visibility& v : vis) {
    SCOPED_TRACE(v.status);
    b.f.set_u32(kEffects, u32(v.status));
    b.f.set_u32(kDb, 0);
    // 0x420 is X and R together, so one press both advances the step and sets the visibility. The
    // checks below want the step at 1 and the visibility call last.
    down = 0x420;
    pressed = 0x4;
    const Trace t = b.run(kStageCheck, {1});
    EXPECT_EQ(b.trace_of({kGroundBg, kStageVisible}), v.calls);
    EXPECT_EQ(t.back(), v.calls.back());
    EXPECT_EQ(b.u32_at(kDb), 1u);
  }
}

struct DebugToolsStageViewWalks : DebugToolsCamera {
  DebugToolsStageViewWalks() : DebugToolsCamera({kShadows, kGroundFlag}) {}
};

TEST_F(DebugToolsStageViewWalks, SetupAndTheListWalks) {
  // Setup must reset the step but keep the word beside it, hence two different values.
  b.f.set_u32(kDb, 5);
  b.f.set_u32(kDb + 4, 9);
  b.run(kStageSetup);
  EXPECT_EQ(b.u32_at(kDb), 0u);
  EXPECT_EQ(b.u32_at(kDb + 4), 9u);

  constexpr u32 kHeads = 0x80B10000, kObj = 0x80B20000, kRec = 0x80B30000;
  b.f.set_u32(kPLinks, kHeads);
  b.plant(kShadows, {kShadow});
  // Fighters: one with a shadow, one without, one without a record, one more with a shadow.
  b.f.set_u32(kHeads + 32, kObj);
  const u32 user[4] = {kRec, kRec + 0x3000, 0, kRec + 0x6000};
  const u32 shadow[4] = {0x80C00000, 0, 0, 0x80C00100};
  for (u32 i = 0; i < 4; ++i) {
    const u32 o = kObj + 0x100 * i;
    // Objects link through +8 and hold their record at +0x2C. The third has no record, and the
    // walk has to step over it to reach the fourth.
    b.f.set_u32(o + 8, i < 3 ? o + 0x100 : 0);
    b.f.set_u32(o + 0x2C, user[i]);
    if (user[i]) {
      b.f.set_u32(user[i] + 0x20A8, shadow[i]);
      // 0xA0 has bit 0x04 clear and 0xFF has it set, so both setting and clearing that bit can be
      // told from overwriting the byte.
      b.f.set_u8(user[i] + 0x20A4, i == 3 ? 0xFF : 0xA0);
    }
  }
  // The hidden pass runs first and its flags carry into the shown one: 0xA0 becomes 0xA4 and then
  // 0xA0 again, while 0xFF stays and then becomes 0xFB.
  for (const u32 show : {0u, 1u}) {
    SCOPED_TRACE(show);
    EXPECT_EQ(b.run(kShadows, {show}), (Trace{"shadow(0x80b20000)/0", "shadow(0x80b20300)/0"}));
    EXPECT_EQ(b.u8_at(kRec + 0x20A4), show ? 0xA0 : 0xA4);
    EXPECT_EQ(b.u8_at(kRec + 0x6000 + 0x20A4), show ? 0xFB : 0xFF);
    // This fighter has a record but no shadow, so its flag byte stays as it was in both passes.
    EXPECT_EQ(b.u8_at(kRec + 0x3000 + 0x20A4), 0xA0);
  }
  // Map objects on link 5.
  constexpr u32 kMap = 0x80B40000, kGround = 0x80B50000;
  b.f.set_u32(kHeads + 20, kMap);
  b.f.set_u32(kMap + 8, kMap + 0x100);
  b.f.set_u32(kMap + 0x2C, kGround);
  b.f.set_u32(kMap + 0x108, kMap + 0x200);
  // The middle object has no ground record, and the last one must still be reached.
  b.f.set_u32(kMap + 0x12C, 0);
  b.f.set_u32(kMap + 0x208, 0);
  b.f.set_u32(kMap + 0x22C, kGround + 0x100);
  b.f.set_u8(kGround + 0x10, 0xF0);
  b.f.set_u8(kGround + 0x110, 0x0F);
  // The argument's low byte counts: 0x101 sets bit 0x01, giving 0xF1, while 0x0F already has it.
  b.run(kGroundFlag, {0x101});
  EXPECT_EQ(b.u8_at(kGround + 0x10), 0xF1);
  EXPECT_EQ(b.u8_at(kGround + 0x110), 0x0F);
  // Nonzero as a word but 0 in its low byte, so the bit is cleared: 0xF1 goes back to 0xF0 and
  // 0x0F to 0x0E.
  b.run(kGroundFlag, {0x100});
  EXPECT_EQ(b.u8_at(kGround + 0x10), 0xF0);
  EXPECT_EQ(b.u8_at(kGround + 0x110), 0x0E);
  EXPECT_TRUE(b.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::camera
