// A scene's frame loop under HandleFrameSoundLog and FastForward, in
// lockstep with its guest code: with the game's words it runs as the port;
// with the codes every loop test outside fast-forward sets both sound
// scales to 1.0, and in the playback scene each logic frame's end rotates
// its slot of the sound log, keys off the sounds of a frame run again that
// this run did not start, and advances the ring for a new frame; while the
// replay fast-forwards (fetch status 3) the scales go to 0.0 (unless the
// keep-sound flag is set), the camera and the fighters not asleep are
// brought up to date, and logic frames run on until the scene exits.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "gm_shell_fixture.h"
#include "gm_shell_script.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_frame_loop();

namespace korv::game::patched_frame_loop {
namespace {

using gm_shell::next_of;
using gm_shell::script;

constexpr u32 kLoop = 0x801A4D34, kExitSite = 0x801A5014, kLoopSite = 0x801A501C;
constexpr u32 SL = 0x80479D58, kOnFrame = 0x80710040;
constexpr u32 kState = 0x80720000, kLog = kState + 0x1C, kBuffer = 0x80721000;
constexpr u32 kCameraGObj = 0x80722000, kLinks = 0x80723000, kFighterGObj = 0x80724000, kFighter = 0x80725000;
enum : u32 {
  kRetraceAt = 0x00,
  kTicks = 0x88,
  kExitTick = 0x8C,
  kExitValue = 0x90,
  kScales = 0x100,      // the scales asked for, last
  kScaleCalls = 0x104,  // the calls of the scales
  kKeyedOff = 0x108,    // index, then the handles keyed off
  kCameraCalls = 0x150,
  kVisibility = 0x154,
  kClears = 0x158,
};

void retraces(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kRetraceAt); }
void zero(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void one(rt::Cpu& c) { c.regs.gpr[3] = 1; }
// The procs run the frame: the running-frame counter follows the flags,
// the exit request comes at the scripted tick.
void run_procs(rt::Cpu& c) {
  const u32 n = script(c, kTicks);
  gm_shell::set_script(c, kTicks, n + 1);
  if (n == script(c, kExitTick)) rt::write32(c, SL + 0x0C, script(c, kExitValue));
}
void scales(rt::Cpu& c) {
  gm_shell::set_script(c, kScales, c.regs.gpr[3] << 8 | c.regs.gpr[4]);
  gm_shell::set_script(c, kScaleCalls, script(c, kScaleCalls) + 1);
}
void key_off(rt::Cpu& c) {
  const u32 i = script(c, kKeyedOff);
  gm_shell::set_script(c, kKeyedOff, i + 1);
  gm_shell::set_script(c, kKeyedOff + 4 + 4 * i, c.regs.gpr[3]);
}
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}
void clear(rt::Cpu& c) {
  gm_shell::set_script(c, kClears, script(c, kClears) + 1);
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void camera(rt::Cpu& c) {
  gm_shell::set_script(c, kCameraCalls, script(c, kCameraCalls) + 1);
  c.regs.gpr[3] = kCameraGObj;
}
void visibility(rt::Cpu& c) {
  gm_shell::set_script(c, kVisibility, script(c, kVisibility) + 1);
  c.regs.gpr[3] = 1;
}
void clear_pause_record(rt::Cpu& c) {
  for (u32 i = 0; i < 4; ++i) rt::write8(c, SL + 0x10 + i, 0);
  rt::write64(c, SL + 0x28, 0);
  rt::write64(c, SL + 0x20, 0);
}

struct PatchedFrameLoop : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code(const char* name) { return guest_code_patched_frame_loop().symbol(name); }
  PatchedFrameLoop() {
    bench.load(guest_code_patched_frame_loop());
    bench.register_unit("vantor/gm/gmscene");
    const u32 none[] = {0x80392E80, 0x800195D0, 0x8037E214, 0x800198E0, 0x80019900, 0x801A3A74, 0x8022887C,
                        0x80027DF8, 0x8037E23C, 0x8034BCA0, 0x8033C898, 0x8033F270, 0x80375538, 0x80390FC0,
                        0x803755A8, 0x8037E2B0, 0x803761C0, 0x8022892C, 0x8037E328, 0x8037E1BC, 0x8037639C,
                        0x80376D04, 0x8001CF18, 0x8002A4AC, kOnFrame};
    for (const u32 a : none) bench.register_port(a, gm_shell::does_nothing, rt::return_kind::none);
    bench.register_port(0x80322D30, gm_shell::shl2i, rt::return_kind::r3_r4);
    bench.register_port(0x801677C0, clear_pause_record, rt::return_kind::none);
    bench.register_port(0x80019894, retraces, rt::return_kind::r3);
    bench.register_port(0x803769D8, zero, rt::return_kind::r3);  // the reset switch
    bench.register_port(0x80019A30, one, rt::return_kind::r3);   // the timers, due
    bench.register_port(0x80390CFC, run_procs, rt::return_kind::none);
    bench.register_port(0x80025064, scales, rt::return_kind::none);
    bench.register_port(0x800236B8, key_off, rt::return_kind::r3);
    bench.register_port(0x800031F4, copy, rt::return_kind::r3);
    bench.register_port(0x8000C160, clear, rt::return_kind::none);
    bench.register_port(0x80347364, one, rt::return_kind::r3);
    bench.register_port(0x8034738C, gm_shell::does_nothing, rt::return_kind::r3);
    bench.register_port(0x80030A50, camera, rt::return_kind::r3);
    bench.register_port(0x80368458, one, rt::return_kind::r3);  // TUL_CObjSetCurrent
    bench.register_port(0x80086A8C, visibility, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("gm_801A4D34");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(code("fast_forward"), code("fast_forward") + 4 * 84);
    bench.add_inline_code(code("handle_frame_sound_log"), code("handle_frame_sound_log") + 4 * 100);
    rt::Cpu& c = cpu();
    for (u32 i = 0; i < 64; ++i) rt::write8(c, SL + i, 0);
    rt::write8(c, SL + 0x38, 0);
    rt::write32(c, 0x804D6660, kState);
    rt::write32(c, kState, kBuffer);
    rt::write32(c, 0x80479D30, 0x0E000001);  // the playback scene
    rt::write32(c, kCameraGObj + 0x28, 0x80726000);
    rt::write32(c, 0x804D782C, kLinks);
  }
  void run(const std::string& what, const std::vector<u32>& passes, u32 exit_tick) {
    gm_shell::script_list(cpu(), kRetraceAt, passes);
    gm_shell::set_script(cpu(), kTicks, 0);
    gm_shell::set_script(cpu(), kExitTick, exit_tick);
    gm_shell::set_script(cpu(), kExitValue, 1);
    gm_shell::set_script(cpu(), kScaleCalls, 0);
    gm_shell::set_script(cpu(), kScales, 0xAAAA);
    gm_shell::set_script(cpu(), kKeyedOff, 0);
    gm_shell::set_script(cpu(), kCameraCalls, 0);
    gm_shell::set_script(cpu(), kVisibility, 0);
    testing::expect_clean_check(bench, counts, what, kLoop, {kOnFrame, 0});
  }
  void patch() {
    patched_fixture::place_insert(cpu(), kLoopSite, code("fast_forward"), 84);
    patched_fixture::place_insert(cpu(), kExitSite, code("handle_frame_sound_log"), 100);
  }
  u32 slot(u32 i) { return kLog + 1 + 0x102 * i; }
  void list(u32 at, std::vector<std::pair<u32, u32>> entries) {
    rt::write8(cpu(), at, u8(entries.size()));
    for (u32 e = 0; e < entries.size(); ++e) {
      rt::write32(cpu(), at + 1 + 8 * e, entries[e].first);
      rt::write32(cpu(), at + 5 + 8 * e, entries[e].second);
    }
  }
  std::vector<u32> keyed_off() {
    std::vector<u32> out;
    for (u32 i = 0; i < script(cpu(), kKeyedOff); ++i) out.push_back(script(cpu(), kKeyedOff + 4 + 4 * i));
    return out;
  }
};

TEST_F(PatchedFrameLoop, TheRowIsItsCodes) {
  const std::vector<patched::PatchCode> codes = {
      patched_fixture::insert_code(kLoopSite,
                                   patched_fixture::code_words(guest_code_patched_frame_loop(), "fast_forward", 84)),
      patched_fixture::insert_code(
          kExitSite, patched_fixture::code_words(guest_code_patched_frame_loop(), "handle_frame_sound_log", 100))};
  EXPECT_EQ(patched::find_patched_version(kLoop, codes), &patched_fixture::row("gm_801A4D34"));
}

TEST_F(PatchedFrameLoop, TheGamesWordsRunThePasses) {
  run("two passes", {2, 1}, 2);
  EXPECT_EQ(script(cpu(), kTicks), 3u);
  EXPECT_EQ(script(cpu(), kScaleCalls), 0u);
}

// A run flag of 0x80 set each frame keeps the running-frame counter going.
TEST_F(PatchedFrameLoop, OutsideThePlaybackSceneOnlyTheScales) {
  patch();
  rt::write32(cpu(), 0x80479D30, 0x0E000002);
  list(slot(0), {{7, 0x70}});
  run("another scene", {2, 1}, 2);
  EXPECT_EQ(script(cpu(), kTicks), 3u);
  EXPECT_EQ(script(cpu(), kScales), 0x102u) << "both 1.0";
  EXPECT_EQ(script(cpu(), kScaleCalls), 4u) << "at each loop test of the passes";
  EXPECT_EQ(rt::read8(cpu(), slot(0)), 1u) << "the log untouched";
}

TEST_F(PatchedFrameLoop, EachFrameRotatesItsSlot) {
  patch();
  // Frame 0 runs again (the counter gives frame 0 after the first logic
  // frame, the last logged is 0): slot 6 of ring index 0; then frame 1 is
  // new: slot 0, the ring to 1; the third frame's exit leaves before the log.
  rt::write32(cpu(), kLog + 0x70F, 0);
  rt::write8(cpu(), kLog, 0);
  list(slot(6), {{7, 0x71}, {8, 0x81}});
  list(slot(6) + 0x81, {{8, 0x82}, {9, 0x92}, {10, 0xA2}});
  list(slot(0), {{11, 0xB1}});
  run("two frames", {2, 1}, 2);
  EXPECT_EQ(keyed_off(), (std::vector<u32>{0x92, 0xA2})) << "the earlier run's sounds this run lacks";
  EXPECT_EQ(rt::read8(cpu(), slot(6)), 0u);
  EXPECT_EQ(rt::read8(cpu(), slot(6) + 0x81), 2u);
  EXPECT_EQ(rt::read32(cpu(), slot(6) + 0x81 + 1), 7u);
  EXPECT_EQ(rt::read8(cpu(), slot(0) + 0x81), 1u);
  EXPECT_EQ(rt::read8(cpu(), kLog), 1u) << "the ring advanced once";
  EXPECT_EQ(rt::read32(cpu(), kLog + 0x70F), 1u);
}

TEST_F(PatchedFrameLoop, FastForwardRunsFramesWithoutRendering) {
  patch();
  rt::write32(cpu(), kLog + 0x70F, 0);
  rt::write32(cpu(), kLinks + 0x20, kFighterGObj);  // one fighter awake, one asleep
  rt::write32(cpu(), kFighterGObj + 0x2C, kFighter);
  rt::write32(cpu(), kFighterGObj + 8, kFighterGObj + 0x100);
  rt::write32(cpu(), kFighterGObj + 0x12C, kFighter + 0x4000);
  rt::write32(cpu(), kFighterGObj + 0x108, 0);
  rt::write8(cpu(), kFighter + 0x221F, 0);
  rt::write8(cpu(), kFighter + 0x4000 + 0x221F, 0x10);
  for (const u8 keep : {0, 1}) {
    rt::write16(cpu(), kBuffer, u16(0x0300 | keep));
    rt::write32(cpu(), SL + 0x0C, 0);
    run(keep ? "keeping the sound" : "fast-forward", {1, 1}, 4);
    EXPECT_EQ(script(cpu(), kTicks), 5u) << "frames past the one due, until the exit";
    EXPECT_EQ(script(cpu(), kCameraCalls), 2u * 5) << "two a loop test";
    EXPECT_EQ(script(cpu(), kVisibility), 5u) << "the fighter awake";
    EXPECT_EQ(script(cpu(), kScales), keep ? 0xAAAAu : 0u);
  }
}

// A frame further behind the last logged one than the ring reaches names no
// slot: the log is neither read nor written.
TEST_F(PatchedFrameLoop, AStepBackPastTheRingTouchesNothing) {
  patch();
  rt::write32(cpu(), kLog + 0x70F, 100);
  list(slot(0), {{7, 0x70}});
  list(slot(0) + 0x81, {{8, 0x80}});
  gm_shell::script_list(cpu(), kRetraceAt, {2});
  gm_shell::set_script(cpu(), kTicks, 0);
  gm_shell::set_script(cpu(), kClears, 0);
  gm_shell::set_script(cpu(), kExitTick, 1);
  gm_shell::set_script(cpu(), kExitValue, 1);
  gm_shell::set_script(cpu(), kKeyedOff, 0);
  rt::write16(cpu(), kBuffer, 0);
  cpu().regs.gpr[3] = kOnFrame;
  patched_fixture::call_variant(cpu(), patched_fixture::row("gm_801A4D34"));
  EXPECT_EQ(script(cpu(), kTicks), 2u);
  EXPECT_TRUE(keyed_off().empty());
  EXPECT_EQ(script(cpu(), kClears), 0u) << "no slot rotated";
  EXPECT_EQ(rt::read8(cpu(), slot(0)), 1u);
  EXPECT_EQ(rt::read8(cpu(), slot(0) + 0x81), 1u);
  EXPECT_EQ(rt::read32(cpu(), kLog + 0x70F), 100u);
}

TEST_F(PatchedFrameLoop, AnotherWordAtASiteStops) {
  gm_shell::script_list(cpu(), kRetraceAt, {1});
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kOnFrame;
  rt::write32(cpu(), kLoopSite, 0x7C1AD801);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("gm_801A4D34").host(cpu()); }),
            "gm_801A4D34: unknown word 0x7c1ad801 at 0x801a501c");
}

}  // namespace
}  // namespace korv::game::patched_frame_loop
