// The match frame step under the playback codes, in lockstep with its guest
// code: with the game's words it only steps the match; with the codes every
// unpaused frame advances the frame index (-123 on the scene's first frame),
// fetches that frame from the device, waiting a retrace at a time while it
// is not ready, and the match ends once the device has no more frames.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_patched_match_frame();

namespace korv::game::patched_match_frame {
namespace {

constexpr u32 kStep = 0x8016CFE0;
constexpr u32 kController = 0x8046B6A0, kPlayback = 0x80780000, kBuffer = 0x80781000;
constexpr u32 kFrameIndex = 0x804D6CF4, kSceneFrames = 0x80479D58, kPadQueueCount = 0x804C1F7B;
// The stand-ins' state in guest memory, so that both sides of a check see it
// alike (and the counts are those of the interpreted side, which the check
// leaves in place): the device's answers (a status a fetch), the number of fetches so
// far, and what was called.
constexpr u32 kStatuses = 0x80790000, kFetches = 0x80790020, kPaused = 0x80790024, kOutcome = 0x80790028,
              kCalls = 0x80790030;
enum Call : u32 { kFrameDone, kQuit, kWaits, kMatchEnded };

void count(rt::Cpu& c, Call call) { rt::write32(c, kCalls + 4 * call, rt::read32(c, kCalls + 4 * call) + 1); }
void paused(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPaused); }
void outcome(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kOutcome); }
void frame_done(rt::Cpu& c) { count(c, kFrameDone); }
void quit(rt::Cpu& c) {
  count(c, kQuit);
  rt::write32(c, kCalls + 16, c.regs.gpr[3]);
  rt::write32(c, kCalls + 20, c.regs.gpr[4]);
}
void wait(rt::Cpu& c) { count(c, kWaits); }
void match_ended(rt::Cpu& c) { count(c, kMatchEnded); }
void nothing(rt::Cpu&) {}
std::vector<u32> g_asked;  // frame numbers sent, both sides
void transfer(rt::Cpu& c) {
  const u32 buffer = c.regs.gpr[3];
  if (c.regs.gpr[5] == 1) {
    g_asked.push_back(rt::read32(c, buffer + 1));
    return;
  }
  const u32 n = rt::read32(c, kFetches);
  rt::write32(c, kFetches, n + 1);
  const u32 status = rt::read32(c, kStatuses + 4 * (n < 4 ? n : 3));
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, buffer + i, i == 0 ? u8(status) : 0);
}

struct PatchedMatchFrame : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  const korv::testing::GuestCode& code() { return guest_code_patched_match_frame(); }
  PatchedMatchFrame() {
    bench.load(code());
    const std::pair<u32, rt::HostFn> stand_ins[] = {
        {0x801A45E8, paused},  {0x8016C35C, outcome},     {0x8016CD98, frame_done}, {0x8016CF4C, quit},
        {0x8034F314, wait},    {0x8016C7F0, match_ended}, {0x800055F0, transfer},   {0x8016A4C8, nothing},
        {0x8016758C, nothing}, {0x8016CA68, nothing},     {0x8016CBE8, nothing},    {0x8016B918, nothing},
        {0x802F7034, nothing}, {0x80024D50, nothing},     {0x801A4634, nothing},    {0x801A46B8, nothing},
        {0x8016719C, nothing}};
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("fn_8016CFE0");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    rt::write32(cpu(), 0x804D6660, kPlayback);
    rt::write32(cpu(), kPlayback, kBuffer);
  }
  void place_codes() {
    const struct {
      u32 site;
      const char* code;
      u32 words;
    } codes[] = {{0x8016D294, "increment_frame_index", 12},
                 {0x8016D298, "fetch_game_frame", 44},
                 {0x8016D304, "restore_lra_start", 18}};
    for (const auto& c : codes) {
      patched_fixture::place_insert(cpu(), c.site, code().symbol(c.code), c.words);
      bench.add_inline_code(code().symbol(c.code), code().symbol(c.code) + 4 * c.words);
    }
  }
  u32 calls(Call call) { return rt::read32(cpu(), kCalls + 4 * call); }
  void run(const char* what, const std::vector<u32>& statuses, u32 scene_frames, u32 is_paused, u32 result) {
    u32 i = 0;
    for (const u32 s : statuses) rt::write32(cpu(), kStatuses + 4 * i++, s);
    for (; i < 4; ++i) rt::write32(cpu(), kStatuses + 4 * i, rt::read32(cpu(), kStatuses + 4 * (i - 1)));
    rt::write32(cpu(), kFetches, 0);
    for (u32 k = 0; k < 6; ++k) rt::write32(cpu(), kCalls + 4 * k, 0);
    rt::write32(cpu(), kSceneFrames, scene_frames);
    rt::write32(cpu(), kPaused, is_paused);
    rt::write32(cpu(), kOutcome, result);
    rt::write8(cpu(), kPadQueueCount, 5);
    rt::write8(cpu(), kController, 0);
    g_asked.clear();
    testing::expect_clean_check(bench, checked, what, kStep, {});
  }
};

TEST_F(PatchedMatchFrame, TheGamesWordsOnlyStepTheMatch) {
  const auto words = patched_fixture::code_words(code(), "fn_8016CFE0", 0x330 / 4);
  EXPECT_EQ(words[0x2B4 / 4], 0x987F0008u);
  EXPECT_EQ(words[0x2B8 / 4], 0x881F0008u);
  EXPECT_EQ(words[0x324 / 4], 0x7FE3FB78u);
  rt::write32(cpu(), kFrameIndex, 77);
  run("unpatched", {1}, 0, 0, 0);
  EXPECT_EQ(rt::read32(cpu(), kFrameIndex), 77u);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(calls(kFrameDone), 1u);
  run("unpatched, the match decided", {1}, 0, 0, 3);
  EXPECT_EQ(calls(kFrameDone), 0u);
  EXPECT_EQ(calls(kMatchEnded), 1u);
}

TEST_F(PatchedMatchFrame, EveryUnpausedFrameIsFetched) {
  place_codes();
  struct Case {
    const char* what;
    std::vector<u32> statuses;
    u32 scene_frames, paused, outcome, index_before, index_after;
    u32 fetches, waits, frame_done, quits;
  };
  const Case cases[] = {
      {"the scene's first frame", {1}, 0, 0, 0, 500, u32(-123), 1, 0, 1, 0},
      {"a later frame", {1}, 9, 0, 0, 40, 41, 1, 0, 1, 0},
      {"not ready twice", {0, 0, 1}, 9, 0, 0, 40, 41, 3, 2, 1, 0},
      {"no more frames", {2}, 9, 0, 0, 40, 41, 1, 0, 0, 1},
      {"paused: neither advanced nor fetched", {1}, 9, 1, 0, 40, 40, 0, 0, 1, 0},
      {"the match decided: advanced, not fetched", {1}, 9, 0, 3, 40, 41, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::write32(cpu(), kFrameIndex, c.index_before);
    // A paused frame reads the last fetch's status.
    rt::write8(cpu(), kBuffer, 1);
    run(c.what, c.statuses, c.scene_frames, c.paused, c.outcome);
    EXPECT_EQ(rt::read32(cpu(), kFrameIndex), c.index_after);
    ASSERT_EQ(g_asked.size(), 2 * c.fetches);
    for (const u32 f : g_asked) EXPECT_EQ(f, c.index_after);
    EXPECT_EQ(calls(kWaits), c.waits);
    EXPECT_EQ(rt::read8(cpu(), kPadQueueCount), c.waits ? 0 : 5);
    EXPECT_EQ(calls(kFrameDone), c.frame_done);
    EXPECT_EQ(calls(kQuit), c.quits);
    if (c.quits) {
      EXPECT_EQ(rt::read32(cpu(), kCalls + 16), u32(-1));
      EXPECT_EQ(rt::read32(cpu(), kCalls + 20), 7u);
    }
  }
}

}  // namespace
}  // namespace korv::game::patched_match_frame
