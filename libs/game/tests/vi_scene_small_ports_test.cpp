// The small ports of the copier cut-scenes and the two versions of the
// trophy cut-scene: the enter-record setters, the frame entries and joint
// procs bound to the shared ports, the camera render callbacks, the camera
// procs' cues and end (the frame read again before each test, from each
// scene's own animation state), and the fog procs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_callees.h"
#include "rt/access.h"

namespace korv::game::vi_scene_small_ports_test {
namespace {

namespace c = vi_scene_callees;

// Calls the ports one at a time with their callees stubbed, and compares the stores they make, the
// calls in order with their arguments, and the stack frame they use. A test names the call sites
// with plant, sets guest memory and r3, runs the port through the fixture, then reads the calls
// back as text from the script. Recorded calls pile up in the fixture, so clear_calls has to come
// before each new run. The camera tests add a step in which a stubbed call changes the animation
// frame while the proc is still running.
constexpr u32 kSkip = 0x8031CAAC;
// The object points to the camera at +0x28. The camera points to its own animation state at +0x84
// and to the eye at +0x24, which points to its state at +0x18.
constexpr u32 kGObj = 0x80600000, kCamera = 0x80610000, kOwnState = 0x80620000, kEyeState = 0x80630000,
              kEye = 0x80640000;

struct Vi0xScenePorts : ::testing::Test {
  testing::PortFixture f;
  vi_scene_call_script::CallScript s = c::named_script();
  void SetUp() override {
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi0501", "vantor/vi/vi0502", "vantor/vi/vi1201v1",
                             "vantor/vi/vi1201v2"})
      f.register_unit(unit);
    // These two are ports of the registered units, named here so that their calls read as text
    // when they are stubbed. The 2 is the number of arguments printed, as in un_8031F9D8(142,
    // 147).
    s.name(kSkip, {"vi_8031CAAC"});
    s.name(0x8031F9D8, {"un_8031F9D8", 2});
  }
  // The sites are listed one per call in the code, repeats included. A callee with several sites
  // is printed with the number of its site, as in lbAudioAx_800237A8#3, while one with a single
  // site has no number. Each target is stubbed first, which also puts a stub over a registered
  // port.
  void plant(u32 fn, const std::vector<u32>& sites) {
    for (const u32 t : sites) f.stub(t);
    s.plant(f, fn, sites);
  }
  // At each stubbed call the stack pointer must be exactly `size` below the top, and on return it
  // must be back at the top. With no calls recorded only the second check has anything to test.
  void expect_frame(u32 size) {
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, testing::kStackTop - size) << s.text(call);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

// ---- setters ----

TEST_F(Vi0xScenePorts, TheSettersKeepTheLowByteOfEachArgument) {
  struct Case {
    const char* what;
    u32 setter;
    std::vector<std::string> stores;
  };
  // Each expected text is an address and the byte stored there: 0x10E keeps 0E, 0xFFFFFFFF keeps
  // FF and 0x7F83 keeps 83. The setters of vi1201 store two bytes and leave the third argument
  // alone.
  const std::vector<Case> cases = {
      {"vi0501", 0x8031D9E4, {"804D6F84: 0E", "804D6F85: FF", "804D6F87: 83"}},
      {"vi0502", 0x8031E110, {"804D6FA8: 0E", "804D6FA9: FF", "804D6FAB: 83"}},
      {"vi1201 first version", 0x8031F980, {"804D7004: 0E", "804D7005: FF"}},
      {"vi1201 second version", 0x803204B0, {"804D7038: 0E", "804D7039: FF"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_bytes(0x804D6F84, std::vector<u8>(8, 0x55));
    f.set_bytes(0x804D6FA8, std::vector<u8>(8, 0x55));
    f.cpu().regs.gpr[3] = 0x10E;
    f.cpu().regs.gpr[4] = 0xFFFFFFFF;
    f.cpu().regs.gpr[5] = 0x7F83;
    // The whole list of stores is compared, so an extra store, for example to the byte between the
    // second and the third, would fail here.
    EXPECT_EQ(testing::store_texts(f.call(k.setter)), k.stores);
    EXPECT_TRUE(f.calls().empty());
  }
  EXPECT_EQ(rt::read8(f.cpu(), 0x804D6F86), 0x55u);  // the unread byte stays
}

// ---- the shared frame entry and joint-animation proc ----

TEST_F(Vi0xScenePorts, TheFrameEntriesAskForTheSkipAndTheJointProcsAdvanceTheirObjectsTree) {
  for (const u32 entry : {0x8031E0F0u, 0x8031E6CCu, 0x80320490u, 0x803210ECu}) {
    SCOPED_TRACE(entry);
    f.clear_calls();
    plant(entry, {kSkip});
    f.call(entry);
    EXPECT_EQ(s.texts(f), std::vector<std::string>{"vi_8031CAAC()"});
    expect_frame(8);
  }
  for (const u32 proc : {0x8031E304u, 0x8031F990u, 0x8031F9B4u, 0x803204C0u, 0x803204E4u}) {
    SCOPED_TRACE(proc);
    f.clear_calls();
    plant(proc, {c::TUL_JObjAnimAll});
    // The joint address is made from the proc's own address: 0x8031E304 gets 0x80C0E304. An
    // argument left over from the proc before it could not match.
    f.set_u32(kGObj + 0x28, 0x80C00000 + (proc & 0xFFFF));
    f.cpu().regs.gpr[3] = kGObj;
    f.call(proc);
    EXPECT_EQ(s.texts(f), std::vector<std::string>{"TUL_JObjAnimAll(" + s.number(0x80C00000 + (proc & 0xFFFF)) + ")"});
    expect_frame(8);
  }
}

// ---- camera render callbacks ----

struct Drawing {
  const char* what;
  // `erase` is the address of the four colour bytes, not the colour itself.
  u32 callback, erase;
  u64 mask;
  bool shadow_needs_fighter;
};

// 0x281 is links 0, 7 and 9; 0x881 is links 0, 7 and 11. Only the first version of vi1201 makes
// its shadow pass depend on the fighter.
const std::vector<Drawing> kDrawings = {
    {"vi0501", 0x8031DC80, 0x804D6F7C, 0x281, false},
    {"vi0502", 0x8031E328, 0x804D6FA0, 0x281, false},
    {"vi1201 first version", 0x8031FB90, 0x804D6FF4, 0x881, true},
    {"vi1201 second version", 0x803208F0, 0x804D7028, 0x881, false},
};

// The shadow pass (in the first version of vi1201 only once its fighter
// exists), then, when the camera can be made current, the erase in the
// unit's colour, the fighter layers, the scene's own link mask (stored after
// the layers left theirs) drawn, and the end of the camera.
TEST_F(Vi0xScenePorts, EachRenderCallbackErasesInItsColourDrawsTheLayersThenItsOwnLinks) {
  for (const Drawing& d : kDrawings) {
    for (const u32 current : {1u, 0u}) {
      for (const u32 fighter : {0x80650000u, 0u}) {
        // The other three callbacks run their shadow pass regardless of the fighter, so a second
        // round without one would add nothing.
        if (!d.shadow_needs_fighter && fighter == 0) continue;
        SCOPED_TRACE(d.what);
        SCOPED_TRACE(current);
        SCOPED_TRACE(fighter);
        f.clear_calls();
        plant(d.callback, {c::lbShadow_8000F38C, c::TUL_CObjSetCurrent, c::TUL_SetEraseColor,
                           c::TUL_CObjEraseScreen, c::vi_8031CA04, c::TUL_GObj_80390ED0, c::TUL_CObjEndCurrent});
        // These follow plant because it has just given the same targets plain stubs, which the
        // ones with behaviour must replace.
        f.stub(c::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
        // Leaves a mask of 1 behind, as the layers leave theirs. A callback that stored its own
        // mask before this call would draw with 1 and fail below.
        f.stub(c::vi_8031CA04, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 1); });
        u64 mask_drawn = 0;
        // The mask is taken at the moment of the draw; the value left in memory after the return
        // would not prove the order.
        f.stub(c::TUL_GObj_80390ED0, [&mask_drawn](rt::Cpu& cpu) { mask_drawn = rt::read64(cpu, cpu.regs.gpr[3] + 0x20); });
        f.set_u32(0x804D7000, fighter);
        // Four different bytes, all above 0x7F, so swapped channels or sign extension would show:
        // 0x81 must arrive as 129.
        f.set_bytes(d.erase, {0x81, 0x92, 0xA3, 0xB4});
        f.set_u32(kGObj + 0x28, kCamera);
        rt::write64(f.cpu(), kGObj + 0x20, 0xFFFFFFFFFFFFFFFFull);
        f.cpu().regs.gpr[3] = kGObj;
        f.call(d.callback);

        std::vector<std::string> e;
        // The shadow pass comes before the camera is asked for, so it is expected even when the
        // camera cannot be made current.
        if (!d.shadow_needs_fighter || fighter != 0) e.push_back("lbShadow_8000F38C(0)");
        e.push_back("TUL_CObjSetCurrent(0x80610000)");
        if (current != 0) {
          e.insert(e.end(), {"TUL_SetEraseColor(129, 146, 163, 180)", "TUL_CObjEraseScreen(0x80610000, 1, 0, 1)",
                             "vi_8031CA04(0x80600000)", "TUL_GObj_80390ED0(0x80600000, 7)", "TUL_CObjEndCurrent()"});
        }
        EXPECT_EQ(s.texts(f), e);
        expect_frame(32);
        // Without a current camera the callback must leave the mask alone, and the all-ones value
        // planted above has to survive.
        EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), current != 0 ? d.mask : 0xFFFFFFFFFFFFFFFFull);
        if (current != 0) {
          EXPECT_EQ(mask_drawn, d.mask);
        }
      }
    }
  }
}

// ---- camera procs ----

struct CameraProc {
  const char* what;
  u32 proc;
  bool eye;  // frames from the eye position's animation state
  std::vector<u32> sites;
};

struct Cue {
  const char* what;
  f32 frame, end;
  std::vector<std::string> calls;  // after the camera's animation
  // NaN, the default, means that the frame stays put.
  f32 after_first_call = std::numeric_limits<f32>::quiet_NaN();  // the frame a cue moves the animation to
};

// The order matters: lb_800145F4 comes before the call that ends the scene.
const std::vector<std::string> kEnd = {"lb_800145F4()", "gm_801A4B60()"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Vi0xCameraProcs : Vi0xScenePorts {
  // Plants each cue in the state that the proc should watch, runs the proc once and compares all
  // its calls. The camera's animation is expected first in each case, with the cue's own calls
  // after it.
  void run(const CameraProc& p, const std::vector<Cue>& cues) {
    for (const Cue& q : cues) {
      SCOPED_TRACE(p.what);
      SCOPED_TRACE(q.what);
      f.clear_calls();
      plant(p.proc, p.sites);
      const u32 state = p.eye ? kEyeState : kOwnState, other = p.eye ? kOwnState : kEyeState;
      const f32 moved = q.after_first_call;
      // Shared by reference among the stubs, so the frame moves once in a run, whichever site is
      // reached first.
      bool moved_once = false;
      const auto move = [&, state](rt::Cpu& cpu) {
        if (std::isnan(moved) || moved_once) return;
        moved_once = true;
        rt::write32(cpu, state + 4, std::bit_cast<u32>(moved));
      };
      // The animation call is left out: it comes before the tests, so moving the frame there would
      // hide the starting frame from the proc. The first later call makes the move, between one
      // test and the next.
      for (const u32 t : p.sites)
        if (t != c::TUL_CObjAnim) f.stub(t, move);
      f.set_u32(kGObj + 0x28, kCamera);
      f.set_u32(kCamera + 0x84, kOwnState);
      f.set_u32(kCamera + 0x24, kEye);
      f.set_u32(kEye + 0x18, kEyeState);
      f.set_f32(state + 4, q.frame);
      f.set_f32(state + 0xC, q.end);
      // The other animation state stands on a cue frame at its end: read
      // from the wrong one, every cue would show.
      f.set_f32(other + 4, 30.0f);
      f.set_f32(other + 0xC, 30.0f);
      f.set_bytes(0x804D6FFC, {0x8E, 0x93});
      f.cpu().regs.gpr[3] = kGObj;
      f.call(p.proc);
      EXPECT_EQ(s.texts(f), plus({"TUL_CObjAnim(0x80610000)"}, q.calls));
      expect_frame(24);
    }
  }
};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST_F(Vi0xCameraProcs, Vi0501CuesRumbleAndSoundsAtItsFramesAndEndsAtTheEndFrame) {
  // Five sound sites: the first is shared by frames 60, 70 and 85, the next three belong to one of
  // those frames each, and the fifth serves 98, 108 and 123.
  const CameraProc p = {"vi0501", 0x8031DD14, false,
                        {c::TUL_CObjAnim, c::vi_8031C9B4, c::lbAudioAx_800237A8, c::lbAudioAx_800237A8,
                         c::lbAudioAx_800237A8, c::lbAudioAx_800237A8, c::lbAudioAx_800237A8, c::lb_800145F4,
                         c::gm_801A4B60}};
  const std::vector<std::string> shake = {"vi_8031C9B4(12, 0)", "lbAudioAx_800237A8#1(140025, 127, 64)"};
  // In the last case the frame goes from 60 to 70 during the rumble call. The first sound still
  // plays, but the second is chosen by a new read, so site 3 with 116 plays and not site 2 with
  // 115; the end test then finds 70 against 70 and ends the scene. A proc that kept the frame in a
  // register would play 115 and not end.
  run(p, {
             {"frame 60", 60.0f, 500.0f, plus(shake, {"lbAudioAx_800237A8#2(115, 127, 64)"})},
             {"frame 70", 70.0f, 500.0f, plus(shake, {"lbAudioAx_800237A8#3(116, 127, 64)"})},
             {"frame 85", 85.0f, 500.0f, plus(shake, {"lbAudioAx_800237A8#4(115, 127, 64)"})},
             {"frame 98", 98.0f, 500.0f, {"lbAudioAx_800237A8#5(140040, 127, 64)"}},
             {"frame 108", 108.0f, 500.0f, {"lbAudioAx_800237A8#5(140040, 127, 64)"}},
             {"frame 123", 123.0f, 500.0f, {"lbAudioAx_800237A8#5(140040, 127, 64)"}},
             {"frame 30", 30.0f, 500.0f, {}},
             {"a step past 60", std::nextafter(60.0f, 61.0f), 500.0f, {}},
             {"the end", 400.0f, 400.0f, kEnd},
             {"a cue frame that is the end", 123.0f, 123.0f, plus({"lbAudioAx_800237A8#5(140040, 127, 64)"}, kEnd)},
             {"a NaN frame", kNaN, kNaN, {}},
             {"negative zero at a zero end", -0.0f, 0.0f, kEnd},
             // The frame moves from 60 to 70 under the first sound: each
             // later test reads it again.
             {"the frame read again", 60.0f, 70.0f, plus(shake, plus({"lbAudioAx_800237A8#3(116, 127, 64)"}, kEnd)),
              70.0f},
         });
}

TEST_F(Vi0xCameraProcs, Vi0502CuesOnceAtFrame30OfTheEyesAnimation) {
  const CameraProc p = {"vi0502", 0x8031E3BC, true,
                        {c::TUL_CObjAnim, c::vi_8031C9B4, c::lbAudioAx_800237A8, c::lb_800145F4, c::gm_801A4B60}};
  const std::vector<std::string> cue = {"vi_8031C9B4(14, 0)", "lbAudioAx_800237A8(430009, 127, 64)"};
  // The last case moves the frame from 30 to 31 during the rumble. The sound of the cue still
  // follows, and the end test, reading again, finds 31 against 31.
  run(p, {
             {"frame 30", 30.0f, 500.0f, cue},
             {"frame 60", 60.0f, 500.0f, {}},
             {"a step before 30", std::nextafter(30.0f, 0.0f), 500.0f, {}},
             {"the end", 250.0f, 250.0f, kEnd},
             {"the cue frame is the end", 30.0f, 30.0f, plus(cue, kEnd)},
             {"a NaN end", 250.0f, kNaN, {}},
             {"the frame read again", 30.0f, 31.0f, plus(cue, kEnd), 31.0f},
         });
}

TEST_F(Vi0xCameraProcs, Vi1201FirstVersionRumblesAt120AndBringsItsFighterAt100) {
  const CameraProc p = {"vi1201 first version", 0x8031FC30, false,
                        {c::TUL_CObjAnim, c::vi_8031C9B4, 0x8031F9D8, c::lb_800145F4, c::gm_801A4B60}};
  // 142 and 147 are the planted bytes 0x8E and 0x93. The last case shows that the test for 100
  // comes after the one for 120: the rumble moves the frame to 100, and the fighter is brought in
  // during the same run.
  run(p, {
             {"frame 120", 120.0f, 500.0f, {"vi_8031C9B4(13, 0)"}},
             {"frame 100", 100.0f, 500.0f, {"un_8031F9D8(142, 147)"}},
             {"a step past 100", std::nextafter(100.0f, 101.0f), 500.0f, {}},
             {"the end", 300.0f, 300.0f, kEnd},
             {"frame 100 is the end", 100.0f, 100.0f, {"un_8031F9D8(142, 147)", "lb_800145F4()", "gm_801A4B60()"}},
             {"a NaN frame", kNaN, 300.0f, {}},
             {"the frame read again", 120.0f, 500.0f, {"vi_8031C9B4(13, 0)", "un_8031F9D8(142, 147)"}, 100.0f},
         });
}

TEST_F(Vi0xCameraProcs, Vi1201SecondVersionRumblesAt130And190AndLongAt251) {
  const CameraProc p = {"vi1201 second version", 0x80320984, false,
                        {c::TUL_CObjAnim, c::vi_8031C9B4, c::vi_8031C9B4, c::lb_800145F4, c::gm_801A4B60}};
  // Frames 130 and 190 share the first rumble site and 251 has the second. Moving the frame from
  // 190 to 251 during the first rumble must therefore set off both in one run.
  run(p, {
             {"frame 130", 130.0f, 500.0f, {"vi_8031C9B4#1(13, 0)"}},
             {"frame 190", 190.0f, 500.0f, {"vi_8031C9B4#1(13, 0)"}},
             {"frame 251", 251.0f, 500.0f, {"vi_8031C9B4#2(1, 219)"}},
             {"frame 160", 160.0f, 500.0f, {}},
             {"a step before 251", std::nextafter(251.0f, 0.0f), 500.0f, {}},
             {"frame 251 is the end", 251.0f, 251.0f, plus({"vi_8031C9B4#2(1, 219)"}, kEnd)},
             {"the end", 400.0f, 400.0f, kEnd},
             {"the frame read again", 190.0f, 500.0f, {"vi_8031C9B4#1(13, 0)", "vi_8031C9B4#2(1, 219)"}, 251.0f},
         });
}

// ---- fog procs ----

// The first version counts the fog's runs, signed, and frees it from the
// 101st run on; the second version animates it.
TEST_F(Vi0xScenePorts, TheFogProcsCountOrAnimate) {
  // The counter before and after one run, and whether that run frees the fog.
  struct Case {
    u32 before, after;
    bool freed;
  };
  // A count of 99 goes to 100 without freeing; the next run finds 100, frees the object and leaves
  // the count as it is, so 0x7FFFFFFF cannot overflow. 0xFFFFFFFF is -1 and steps to 0, and
  // 0x80000000 is the lowest negative number, so it is counted on; an unsigned test would free at
  // both.
  for (const Case k : {Case{0, 1, false}, Case{99, 100, false}, Case{100, 100, true}, Case{0x7FFFFFFF, 0x7FFFFFFF, true},
                       Case{0xFFFFFFFF, 0, false}, Case{0x80000000, 0x80000001, false}}) {
    SCOPED_TRACE(k.before);
    f.clear_calls();
    plant(0x8031FCBC, {c::TUL_GObjFree});
    f.set_u32(0x804D6FF8, k.before);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(0x8031FCBC);
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6FF8), k.after);
    EXPECT_EQ(s.texts(f), k.freed ? std::vector<std::string>{"TUL_GObjFree(0x80600000)"} : std::vector<std::string>{});
    expect_frame(24);
  }
  f.clear_calls();
  // The proc of the second version keeps no count: it passes on the fog found at +0x28 of its
  // object.
  plant(0x80320A1C, {c::TUL_FogInterpretAnim});
  f.set_u32(kGObj + 0x28, 0x80660000);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(0x80320A1C);
  EXPECT_EQ(s.texts(f), std::vector<std::string>{"TUL_FogInterpretAnim(0x80660000)"});
  expect_frame(8);
}

// The first version's camera proc with its fighter set-up ported too: the
// kind and costume bytes copied at entry reach the player calls
// zero-extended.
TEST_F(Vi0xScenePorts, TheFirstVersionsFighterTakesItsCopiedBytesZeroExtended) {
  // The order of the next three steps matters. This plant stubs 0x8031F9D8 as well, registering
  // the unit again puts the port back in its place, and the second plant then stubs what that port
  // calls.
  plant(0x8031FC30, {c::TUL_CObjAnim, c::vi_8031C9B4, 0x8031F9D8, c::lb_800145F4, c::gm_801A4B60});
  f.register_unit("vantor/vi/vi1201v1");  // the set-up is the port, not a stand-in
  plant(0x8031F9D8, {c::ftDemo_ObjAllocInit, c::Player_InitAllPlayers, c::Player_80036E20,
                     c::Player_SetPlayerCharacter, c::Player_SetCostumeId, c::Player_SetPadPort, c::Player_SetSlottype,
                     c::Player_SetFacingDirection, c::Player_80032768, c::Player_80036F34, c::Player_GetEntity,
                     c::lbAudioAx_80026F2C, c::lbAudioAx_8002702C, c::lbAudioAx_80027168, c::lbAudioAx_80027648});
  f.set_u32(kGObj + 0x28, kCamera);
  f.set_u32(kCamera + 0x84, kOwnState);
  // Frame 100 is the cue that brings in the fighter, and an end of 900 keeps the end of the scene
  // out of the run.
  f.set_f32(kOwnState + 4, 100.0f);
  f.set_f32(kOwnState + 0xC, 900.0f);
  f.set_u32(0x804D6FE8, 0x80A30000);
  f.set_bytes(0x804D6FFC, {0x8E, 0x93});
  f.cpu().regs.gpr[3] = kGObj;
  f.call(0x8031FC30);
  const auto data = f.calls_to(c::Player_80036E20);
  // An assertion, not an expectation, because data[0] below needs the call to exist.
  ASSERT_EQ(data.size(), 1u);
  // Sign extension of the same byte would give 0xFFFFFF8E here.
  EXPECT_EQ(data[0].arg(3), 0x8Eu);
  EXPECT_EQ(f.calls_to(c::Player_SetPlayerCharacter).at(0).arg(4), 0x8Eu);
  EXPECT_EQ(f.calls_to(c::Player_SetCostumeId).at(0).arg(4), 0x93u);
}

}  // namespace
}  // namespace korv::game::vi_scene_small_ports_test
