// The main menu's scene objects on the port fixture, one row per function:
// the background, fog and camera builders with their callbacks and the
// second camera with the text canvases (each callee's arguments and call
// site in order, the globals and render masks they set), camera 1's drawing
// and its stop when the camera cannot be made current, and the scene's frame
// function on the reset combination.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_scene_objects {
namespace {

struct Callee {
  u32 addr;
  const char* name;
  // How many general registers the log prints, counted from r3.
  u32 args;
  // Set when the callee also takes a float whose value belongs in the log, printed after a
  // semicolon.
  bool f1 = false;
};
constexpr Callee kCallees[] = {
    {0x803901F0, "GObj_Create", 3},
    {0x80370E44, "TUL_JObjLoadJoint", 1},
    {0x80390A70, "TUL_GObjObject_80390A70", 3},
    {0x8039069C, "GObj_SetupGXLink", 4},
    {0x8039075C, "GObj_SetupGXLinkMax", 3},
    {0x8038FD54, "TUL_GObj_SetupProc", 3},
    {0x8036FB5C, "TUL_JObjAddAnimAll", 4},
    {0x8036F8BC, "TUL_JObjReqAnimAll", 1, true},
    {0x80370928, "TUL_JObjAnimAll", 1},
    {0x8037DC38, "TUL_FogLoadDesc", 1},
    {0x8037D970, "TUL_FogSet", 1},
    {0x8036A590, "TUL_CObjLoadDesc", 1},
    {0x80368784, "TUL_CObjGetEyePosition", 1},
    {0x803A611C, "TUL_SisLib_803A611C", 8},
    {0x80368458, "TUL_CObjSetCurrent", 1},
    {0x80374A88, "TUL_SetEraseColor", 4},
    {0x803676F8, "TUL_CObjEraseScreen", 4},
    {0x80390ED0, "TUL_GObj_80390ED0", 2},
    {0x80368608, "TUL_CObjEndCurrent", 0},
    {0x8022F218, "mn_8022F218", 0},
    {0x80023694, "lbAudioAx_80023694", 0},
    {0x80024030, "lbAudioAx_80024030", 1},
    {0x8022F268, "mn_8022F268", 0},
    {0x801603B0, "gm_801603B0", 0},
    {0x8001B760, "lbCardNew_CompleteAllTasks", 1},
    {0x8001F800, "lbMzmv_8001F800", 0},
    {0x8022EBDC, "mn_8022EBDC", 0},
    {0x803A5E70, "TUL_SisLib_803A5E70", 0},
    {0x801A4B9C, "gm_GetCurrentSceneExitData", 0},
    {0x801A4B60, "gm_801A4B60", 0},
};

// Lets the tests name callees instead of repeating addresses; a misspelt name throws rather than
// planting a wrong call.
const Callee& callee(const char* name) {
  for (const Callee& c : kCallees)
    if (std::string(c.name) == name) return c;
  throw std::runtime_error(name);
}

// kBack is a set of four words, a joint and its three animation words. The three kind bytes become
// the second argument of TUL_GObjObject_80390A70.
constexpr u32 kState = 0x804A04F0, kBack = 0x804A0508, kCamDesc = 0x804D6BC4, kFogDesc = 0x804D6BC0,
              kFogGObj = 0x804D6BA8, kCam1 = 0x804D6BAC, kCam2 = 0x804D6BB0, kCanvas1 = 0x804D6BB5,
              kCanvas2 = 0x804D6BB4, kJObjKind = 0x804D7849, kFogKind = 0x804D7848, kCameraKind = 0x804D784B;
constexpr u32 kExitData = 0x80E30000;

// Stubs for the whole callee table that write one log line per call. They capture this, so an
// instance must not be moved or copied after construction.
struct Objects {
  testing::PortFixture f;
  std::vector<std::string> log;
  std::map<std::string, std::vector<u32>> answers;  // per callee, its results in turn
  Objects() {
    f.register_unit("vantor/mn/mnmain");
    for (const Callee& c : kCallees) {
      f.stub(c.addr, [this, c](rt::Cpu& cpu) {
        std::string s = fmt::format("{}(", c.name);
        for (u32 i = 0; i < c.args; ++i) {
          // With eight arguments this reads up to r10, the last general register the calling
          // convention uses for arguments.
          const u32 v = cpu.regs.gpr[3 + i];
          // Addresses in the caller's frame are told as such.
          s += (i ? ", " : "") + (v > testing::kStackTop - 0x10000 && v < testing::kStackTop
                                     ? std::string("stack")
                                     : fmt::format("{:#x}", v));
        }
        if (c.f1) s += fmt::format("; {}", cpu.regs.fpr[1].ps0);
        log.push_back(s + ")");
        // Looked up after the log line is built, because the answer overwrites r3, which is also
        // the first argument. With no answers left r3 keeps the argument, so a test has to supply
        // each result it relies on.
        auto& a = answers[c.name];
        if (!a.empty()) {
          cpu.regs.gpr[3] = a.front();
          a.erase(a.begin());
        }
      });
    }
    for (u32 i = 0; i < 4; ++i) f.set_u32(kBack + 4 * i, 0x80E10000 + 0x100 * i);
    f.set_u32(kCamDesc, 0x80E20000);
    f.set_u32(kFogDesc, 0x80E21000);
    // Three different values, so an object attached with the wrong kind shows in the log.
    f.set_u8(kJObjKind, 0x21);
    f.set_u8(kFogKind, 0x22);
    f.set_u8(kCameraKind, 0x23);
  }
  // Plants the calls of fn in the order given and runs it.
  void run(u32 fn, const std::vector<const char*>& calls, std::vector<u32> args = {}) {
    // The planted order has to be the order in which the function makes its calls, since
    // expect_sites pairs the i-th call with the i-th instruction. A callee used twice is listed
    // twice.
    std::vector<u32> targets;
    for (const char* n : calls) targets.push_back(callee(n).addr);
    plant_calls(f, fn, targets);
    // Arguments go to r3 and up, first one first.
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
  }
  // Each call returned after its own planted bl.
  void expect_sites(u32 fn) {
    // The counts must agree before the sites mean anything. A fatal failure here leaves this
    // helper only, and the calling test goes on.
    ASSERT_EQ(f.calls().size(), log.size());
    // A call instruction is four bytes and returns to the one after it: the first returns to fn +
    // 4, the fifth to fn + 20. Calls planted but not reached are not looked at, which lets
    // functions that stop early pass too.
    for (u32 i = 0; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].lr, fn + 4 * i + 4) << i;
  }
};

// The object and the joint come from the stubs' answers, so the log shows the first being passed
// to the attach, link and process calls and the second to the animation calls.
TEST(MenuSceneObjects, Background) {
  Objects t;
  t.answers["GObj_Create"] = {0x80E00000};
  t.answers["TUL_JObjLoadJoint"] = {0x80E01000};
  t.run(0x80229B2C, {"GObj_Create", "TUL_JObjLoadJoint", "TUL_GObjObject_80390A70", "GObj_SetupGXLink",
                     "TUL_GObj_SetupProc", "TUL_JObjAddAnimAll", "TUL_JObjReqAnimAll", "TUL_JObjAnimAll"});
  EXPECT_EQ(t.log, (std::vector<std::string>{
                       "GObj_Create(0x4, 0x5, 0x80)", "TUL_JObjLoadJoint(0x80e10000)",
                       "TUL_GObjObject_80390A70(0x80e00000, 0x21, 0x80e01000)",
                       "GObj_SetupGXLink(0x80e00000, 0x80391070, 0x2, 0x80)",
                       "TUL_GObj_SetupProc(0x80e00000, 0x8022eae0, 0x0)",
                       "TUL_JObjAddAnimAll(0x80e01000, 0x80e10100, 0x80e10200, 0x80e10300)",
                       "TUL_JObjReqAnimAll(0x80e01000; 0)", "TUL_JObjAnimAll(0x80e01000)"}));
  // The builder returns the object it created.
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80E00000u);
  t.expect_sites(0x80229B2C);
}

// 0x8022EAE0 is the process the background builder registers, and 0x8022BCD4 the draw callback the
// fog builder links.
TEST(MenuSceneObjects, ObjectCallbacksPassTheAttachedObject) {
  struct Case {
    u32 fn;
    const char* call;
  };
  for (const Case k : {Case{0x8022EAE0, "TUL_JObjAnimAll"}, Case{0x8022BCD4, "TUL_FogSet"}}) {
    SCOPED_TRACE(k.call);
    Objects t;
    // The attached object is the word at +0x28 of the object passed in r3; it alone may reach the
    // callee.
    t.f.set_u32(0x80E05028, 0x80E06000);
    t.run(k.fn, {k.call}, {0x80E05000});
    EXPECT_EQ(t.log, (std::vector<std::string>{fmt::format("{}(0x80e06000)", k.call)}));
    t.expect_sites(k.fn);
  }
}

TEST(MenuSceneObjects, Fog) {
  Objects t;
  t.answers["GObj_Create"] = {0x80E00000};
  t.answers["TUL_FogLoadDesc"] = {0x80E02000};
  t.run(0x8022BCF8, {"GObj_Create", "TUL_FogLoadDesc", "TUL_GObjObject_80390A70", "GObj_SetupGXLink"});
  EXPECT_EQ(t.log, (std::vector<std::string>{"GObj_Create(0x1, 0x2, 0x80)", "TUL_FogLoadDesc(0x80e21000)",
                                              "TUL_GObjObject_80390A70(0x80e00000, 0x22, 0x80e02000)",
                                              "GObj_SetupGXLink(0x80e00000, 0x8022bcd4, 0x1, 0x80)"}));
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80E00000u);
  // The fog object is also kept in a global, from which camera 1's drawing fetches its erase
  // colour.
  EXPECT_EQ(rt::read32(t.f.cpu(), kFogGObj), 0x80E00000u);
  t.expect_sites(0x8022BCF8);
}

TEST(MenuSceneObjects, CameraOne) {
  Objects t;
  t.answers["GObj_Create"] = {0x80E00000};
  t.answers["TUL_CObjLoadDesc"] = {0x80E03000};
  // All 64 bits start as ones, so the mask check fails if the builder writes just one half or
  // merges with what was there.
  rt::write64(t.f.cpu(), 0x80E00020, 0xFFFFFFFFFFFFFFFFull);
  t.run(0x8022BE34, {"GObj_Create", "TUL_CObjLoadDesc", "TUL_CObjGetEyePosition", "TUL_GObjObject_80390A70",
                     "GObj_SetupGXLinkMax", "TUL_GObj_SetupProc"});
  EXPECT_EQ(t.log, (std::vector<std::string>{"GObj_Create(0x2, 0x3, 0x80)", "TUL_CObjLoadDesc(0x80e20000)",
                                              "TUL_CObjGetEyePosition(0x80e03000)",
                                              "TUL_GObjObject_80390A70(0x80e00000, 0x23, 0x80e03000)",
                                              "GObj_SetupGXLinkMax(0x80e00000, 0x8022bdb4, 0x0)",
                                              "TUL_GObj_SetupProc(0x80e00000, 0x8022ba1c, 0x0)"}));
  // The callee table prints one argument for TUL_CObjGetEyePosition, so the second, in r4, is
  // checked here; it must point into the caller's frame.
  EXPECT_GT(t.f.calls()[2].arg(4), testing::kStackTop - 0x10000);  // a vector in the frame
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80E00000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kCam1), 0x80E00000u);
  // The mask 0x7F selects links 0 to 6, leaving bit 7 to the second camera.
  EXPECT_EQ(rt::read64(t.f.cpu(), 0x80E00020), 0x7Fu);
  t.expect_sites(0x8022BE34);
}

TEST(MenuSceneObjects, CameraTwoAndTheCanvases) {
  Objects t;
  t.answers["GObj_Create"] = {0x80E00100};
  t.answers["TUL_CObjLoadDesc"] = {0x80E04000};
  // One answer per canvas, with extra high bits: 0xFFFFFF05 and 0x1207 must be stored as the bytes
  // 05 and 07.
  t.answers["TUL_SisLib_803A611C"] = {0xFFFFFF05, 0x1207};
  rt::write64(t.f.cpu(), 0x80E00120, 0x0123456789ABCDEFull);
  // TUL_SisLib_803A611C stands first and last: the first canvas is made for the object passed in,
  // before the second camera exists, and the second one for the camera just created.
  t.run(0x8022BEDC, {"TUL_SisLib_803A611C", "GObj_Create", "TUL_CObjLoadDesc", "TUL_GObjObject_80390A70",
                     "GObj_SetupGXLinkMax", "TUL_GObj_SetupProc", "TUL_SisLib_803A611C"},
        {0x80E00000});
  EXPECT_EQ(t.log,
            (std::vector<std::string>{
                "TUL_SisLib_803A611C(0x0, 0x80e00000, 0x7, 0x8, 0x80, 0x5, 0x80, 0x0)", "GObj_Create(0x2, 0x3, 0x80)",
                "TUL_CObjLoadDesc(0x80e20000)", "TUL_GObjObject_80390A70(0x80e00100, 0x23, 0x80e04000)",
                "GObj_SetupGXLinkMax(0x80e00100, 0x803910d8, 0x0)", "TUL_GObj_SetupProc(0x80e00100, 0x8022ba1c, 0x0)",
                "TUL_SisLib_803A611C(0x0, 0x80e00100, 0x7, 0x8, 0x80, 0x7, 0x80, 0x0)"}));
  EXPECT_EQ(rt::read8(t.f.cpu(), kCanvas1), 0x05u);
  EXPECT_EQ(rt::read8(t.f.cpu(), kCanvas2), 0x07u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kCam2), 0x80E00100u);
  // Bit 7 alone, the one link camera 1's 0x7F leaves out. The old contents of the 64-bit word must
  // be gone.
  EXPECT_EQ(rt::read64(t.f.cpu(), 0x80E00120), 0x80u);
  t.expect_sites(0x8022BEDC);
}

TEST(MenuSceneObjects, CameraOneDrawing) {
  // What TUL_CObjSetCurrent returns: nonzero draws the scene, zero stops it.
  for (const u32 current : {1u, 0u}) {
    SCOPED_TRACE(current);
    Objects t;
    // The erase colour is found in steps: the global gives the fog's object, its word at +0x28 the
    // fog, and four bytes at +0x18 the colour. The four bytes differ so their order shows in the
    // log.
    t.f.set_u32(kFogGObj, 0x80E07000);
    t.f.set_u32(0x80E07028, 0x80E08000);
    t.f.set_bytes(0x80E08018, {0x11, 0x22, 0x33, 0x44});
    // The camera is reached in the same way, through +0x28 of the object passed in.
    t.f.set_u32(0x80E00028, 0x80E03000);
    t.answers["TUL_CObjSetCurrent"] = {current};
    t.run(0x8022BDB4, {"TUL_CObjSetCurrent", "TUL_SetEraseColor", "TUL_CObjEraseScreen", "TUL_GObj_80390ED0",
                       "TUL_CObjEndCurrent"},
          {0x80E00000});
    std::vector<std::string> expected = {"TUL_CObjSetCurrent(0x80e03000)"};
    // When the camera is not made current there is nothing to end, so TUL_CObjEndCurrent must be
    // missing too, not just the drawing.
    if (current)
      expected.insert(expected.end(), {"TUL_SetEraseColor(0x11, 0x22, 0x33, 0x44)",
                                       "TUL_CObjEraseScreen(0x80e03000, 0x1, 0x0, 0x1)",
                                       "TUL_GObj_80390ED0(0x80e00000, 0x7)", "TUL_CObjEndCurrent()"});
    EXPECT_EQ(t.log, expected);
    t.expect_sites(0x8022BDB4);
  }
}

TEST(MenuSceneObjects, TheFrameLeavesOnTheResetCombinationOffTheTopPage) {
  // The full leaving sequence is planted in every case, even where the frame should stay, so a
  // wrong exit gives a clean log difference.
  const std::vector<const char*> calls = {
      "mn_8022F218",   "lbAudioAx_80023694",         "lbAudioAx_80024030", "mn_8022F268",
      "gm_801603B0",   "lbCardNew_CompleteAllTasks", "lbMzmv_8001F800",    "mn_8022EBDC",
      "TUL_SisLib_803A5E70", "gm_GetCurrentSceneExitData", "gm_801A4B60"};
  struct Case {
    // The word mn_8022F218 answers. Any nonzero value counts, not just the low byte: 0x100 leaves
    // as 1 does.
    u32 reset;
    // Byte 0 of the menu state. Page 0 is the top page, where the combination has no effect.
    u8 page;
    bool leaves;
  };
  for (const Case k : {Case{1, 3, true}, Case{0x100, 33, true}, Case{1, 0, false}, Case{0, 3, false}}) {
    SCOPED_TRACE(fmt::format("reset {} page {}", k.reset, k.page));
    Objects t;
    t.f.set_u8(kState, k.page);
    // A marker that must survive when the frame stays, and become 1 when it leaves.
    t.f.set_u8(kExitData, 0xEE);
    t.answers["mn_8022F218"] = {k.reset};
    t.answers["gm_GetCurrentSceneExitData"] = {kExitData};
    t.run(0x8022DD38, calls);
    // Staying means the combination is polled and nothing else is called or written to the exit
    // data.
    if (!k.leaves) {
      EXPECT_EQ(t.log, (std::vector<std::string>{"mn_8022F218()"}));
      EXPECT_EQ(rt::read8(t.f.cpu(), kExitData), 0xEEu);
      continue;
    }
    EXPECT_EQ(t.log, (std::vector<std::string>{"mn_8022F218()", "lbAudioAx_80023694()", "lbAudioAx_80024030(0x0)",
                                                "mn_8022F268()", "gm_801603B0()", "lbCardNew_CompleteAllTasks(0xb)",
                                                "lbMzmv_8001F800()", "mn_8022EBDC()", "TUL_SisLib_803A5E70()",
                                                "gm_GetCurrentSceneExitData()", "gm_801A4B60()"}));
    // Written through the pointer gm_GetCurrentSceneExitData returned, not to a fixed address.
    EXPECT_EQ(rt::read8(t.f.cpu(), kExitData), 1u);
    t.expect_sites(0x8022DD38);
  }
}

}  // namespace
}  // namespace korv::game::menu_scene_objects
