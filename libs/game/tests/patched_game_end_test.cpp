// The versus scene's frame under Recording/SendGameEnd, in lockstep with its
// guest code: with the game's word at 0x8016D884 nothing is sent; with the
// code a recorded match that has ended sends its seven-byte game-end event
// once, from the frame buffer's start (the quitter for a quit, -1 without a
// player), the results copied and ranked in the exit record; the scene 0x208
// with end kind 2 waits for the character-select record's byte.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_game_end();

namespace korv::game::patched_game_end {
namespace {

constexpr u32 kFrame = 0x8016D800, kSite = 0x8016D884, kWords = 96;
constexpr u32 kController = 0x8046B6A0, kResults = 0x80479DA4;
constexpr u32 kPostHook = 0x80123400;
constexpr u32 kRecording = 0x80780000, kBuffer = 0x80781000, kCharSel = 0x80790000;

u32 g_record = 1;
std::vector<std::vector<u8>> g_sent;
void should_record(rt::Cpu& c) { c.regs.gpr[3] = g_record; }
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}
// The results computation ranks the players: slot i placed 4 - i.
void rank(rt::Cpu& c) {
  for (u32 i = 0; i < 6; ++i) rt::write8(c, c.regs.gpr[3] + 0x5E + 0xA8 * i, u8(4 - i));
}
void transfer(rt::Cpu& c) {
  std::vector<u8> bytes;
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) bytes.push_back(rt::read8(c, c.regs.gpr[3] + i));
  g_sent.push_back(bytes);
}
void nothing(rt::Cpu&) {}

struct PatchedGameEnd : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_game_end().symbol("send_game_end"); }
  PatchedGameEnd() {
    bench.load(guest_code_patched_game_end());
    using rt::return_kind::none;
    bench.register_port(0x80005604, should_record, rt::return_kind::r3);
    bench.register_port(0x800031F4, copy, none);  // memcpy
    bench.register_port(0x80166378, rank, none);  // gm_80166378
    bench.register_port(0x800055F0, transfer, none);
    for (const u32 a : {0x8016CFE0u, 0x8016D634u, 0x80180AC0u, 0x801A4B60u, kPostHook})
      bench.register_port(a, nothing, none);
    const patched::PatchedFunction& row = patched_fixture::row("gm_Scene_Vs_OnFrame");
    bench.register_port(row.guest_address, row.host, none);
    bench.add_inline_code(code(), code() + 4 * kWords);
    rt::Cpu& c = cpu();
    rt::write32(c, kController + 0x2514, kPostHook);  // called after the code
    rt::write32(c, 0x804D6CEC, kRecording);
    rt::write32(c, kRecording, kBuffer);
    rt::write32(c, 0x804D6CBC, kCharSel);
    rt::write32(c, 0x80479D30, 0x02000001);  // the scene 0x102
    rt::write8(c, kController + 1, 2);       // the quitter
    rt::write8(c, kController + 0x24D0, 1);
    // The controller's results: slots 1 and 4 without a player.
    for (u32 i = 0; i < 6; ++i) rt::write8(c, kController + 0x24C + 0x58 + 0xA8 * i, i == 1 || i == 4 ? 3 : 0);
  }
  void frame(const char* what) {
    g_sent.clear();
    testing::expect_clean_check(bench, checked, what, kFrame, {});
  }
};

TEST_F(PatchedGameEnd, TheRowIsItsCode) {
  const std::vector<u32> words = patched_fixture::code_words(guest_code_patched_game_end(), "send_game_end", kWords);
  EXPECT_EQ(patched::find_patched_version(kFrame, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("gm_Scene_Vs_OnFrame"));
}

TEST_F(PatchedGameEnd, TheGamesWordSendsNothing) {
  rt::write8(cpu(), kController + 8, 3);
  for (const u32 state : {0u, 1u, 2u, 3u, 4u}) {
    rt::write8(cpu(), kController, u8(state));
    frame("unpatched");
    EXPECT_TRUE(g_sent.empty());
  }
}

TEST_F(PatchedGameEnd, AnEndedRecordedMatchSendsItsEventOnce) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  struct Case {
    const char* what;
    u32 record, end_kind, scene, char_sel_byte;
    std::vector<u8> event;  // empty: none sent
  };
  const Case cases[] = {
      {"not recording", 0, 3, 0x02000001, 1, {}},
      {"still running", 1, 0, 0x02000001, 1, {}},
      {"ended", 1, 3, 0x02000001, 1, {0x39, 3, 0xFF, 4, 0xFF, 2, 1}},
      {"quit", 1, 7, 0x02000001, 1, {0x39, 7, 2, 4, 0xFF, 2, 1}},
      {"the scene 0x208, end kind 2, the byte 0: waits", 1, 2, 0x08000002, 0, {}},
      {"the scene 0x208, end kind 2, the byte set", 1, 2, 0x08000002, 1, {0x39, 2, 0xFF, 4, 0xFF, 2, 1}},
      {"the scene 0x208, another end kind", 1, 3, 0x08000002, 0, {0x39, 3, 0xFF, 4, 0xFF, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_record = c.record;
    rt::write8(cpu(), kRecording + 4, 0);
    rt::write32(cpu(), kController + 8, c.end_kind << 24);
    rt::write32(cpu(), 0x80479D30, c.scene);
    rt::write8(cpu(), kCharSel + 0xF, u8(c.char_sel_byte));
    rt::write32(cpu(), kResults + 4, 0);
    frame(c.what);
    if (c.event.empty()) {
      EXPECT_TRUE(g_sent.empty());
      EXPECT_EQ(rt::read8(cpu(), kRecording + 4), 0u);
      continue;
    }
    ASSERT_EQ(g_sent.size(), 2u) << "one on each side of the check";
    EXPECT_EQ(g_sent[1], c.event);
    EXPECT_EQ(rt::read8(cpu(), kRecording + 4), 1u);
    EXPECT_EQ(rt::read8(cpu(), kResults + 4), c.end_kind);
    EXPECT_EQ(rt::read8(cpu(), kResults + 6), 1u);
    frame("the frame after");
    EXPECT_TRUE(g_sent.empty()) << "sent once";
  }
  g_record = 1;
}

TEST_F(PatchedGameEnd, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0);
  cpu().regs.lr = testing::kReturnAddress;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("gm_Scene_Vs_OnFrame").host(cpu()); }),
            "gm_Scene_Vs_OnFrame: unknown word 0x00000000 at 0x8016d884");
}

}  // namespace
}  // namespace korv::game::patched_game_end
