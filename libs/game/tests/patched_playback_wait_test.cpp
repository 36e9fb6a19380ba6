// The debug-menu scene's OnEnter under the playback code, and the waiting
// process the code hands to the scheduler, in lockstep with their guest code
// in both floating-point modes. The OnEnter builds the debug menu with the
// site's own word and, under the code, in every mode but 14; in mode 14 it
// makes the waiting object instead. The process draws its frames until the
// replay device has a replay, asks for the game information until it comes,
// preloads the replay's stage and characters, requests their sound banks
// and ends the scene. The variant and the block are the ones the table
// lookups and the block loader pick for the assembled code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/patched/table.h"
#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "mem/journal.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_lookup.h"
#include "rt/regs.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_playback_wait();
const korv::testing::GuestCode& guest_code_patched_playback_wait_code();

namespace korv::game::patched_playback_wait {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x801A632C, kSite = 0x801A6348, kOwnWord = 0x807F0000;
constexpr u32 kCode = 0x80700000, kWords = 342;
constexpr u32 kProcess = kCode + 0x54;
constexpr u32 kMode = 0x80479D30, kHideFlag = 0x804DEC20, kPreload = 0x80432078;
constexpr u32 kEnter = 0x80480000, kMenuDescription = 0x80480100, kMenuValue = 0x1234ABCD;
constexpr u32 kMenu = 0x80480200, kGObj = 0x80480400, kTexts = 0x80481000, kBuffers = 0x80484000;
constexpr u32 kDevice = 0x8048A000;  // the stand-in device's script and state
constexpr u32 kLogCount = 0x804FFFF0, kLog = 0x80500000;
constexpr u32 kReady = 0x1;

// The device: answers left before a ready one, and the byte they give.
constexpr u32 kWaitsLeft = kDevice, kWaitAnswer = kDevice + 4, kAsksLeft = kDevice + 8, kAskAnswer = kDevice + 12;
constexpr u32 kPending = kDevice + 0x10, kLastSent = kDevice + 0x20, kLastSentLength = kDevice + 0x40;
constexpr u32 kReply = kDevice + 0x100;    // the game-information reply, 0x221 bytes
constexpr u32 kCounters = kDevice + 0x80;  // texts made, buffers allocated

// Callees.
constexpr u32 kCamera = 0x802FF710, kLight = 0x802FF6A0, kMenuCreate = 0x80304168, kMenuStart = 0x80302DF0,
              kMenuValueSet = 0x80302DF8, kObjectCreate = 0x803901F0, kSetupProc = 0x8038FD54;
constexpr u32 kTextCreate = 0x803A6754, kTextLine = 0x803A6B98, kLineScale = 0x803A7548, kLineColour = 0x803A74F0,
              kAlloc = 0x8037F1E4, kVtxCache = 0x8033C898, kTexAll = 0x8033F270, kStartRender = 0x80375538,
              kDrawText = 0x803A84BC, kCopyXfb = 0x803761C0, kRetrace = 0x8034F314, kReformat = 0x803A70A0,
              kTransfer = 0x800055F0, kTextDestroy = 0x803A5CC4;
constexpr u32 kPreloadTake = 0x80018254, kPreloadWaitA = 0x80018C2C, kPreloadWaitB = 0x80017700,
              kBankWithdraw = 0x80026F2C, kStageNothing = 0x8021B2D8, kNoCharacter = 0x8000569C,
              kBankIndex = 0x800056A0, kBankRequest = 0x800056A8, kStageValue = 0x8022519C, kBanksLoad = 0x80027168,
              kSound = 0x80024030, kSoundResume = 0x80024F6C, kSceneEnd = 0x801A4B60;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 bump(rt::Cpu& c, u32 addr) {
  const u32 v = rt::read32(c, addr);
  rt::write32(c, addr, v + 1);
  return v;
}

// One call as a stand-in saw it.
struct Call {
  u32 callee, r3, r4, r5, r6, f1, f2, cr, extra;
};
constexpr u32 kRecord = 36;

// The device's answer to a read of `length` bytes at `buffer`: `bytes`, cut
// or padded with zero bytes to the length.
void answer(rt::Cpu& c, u32 buffer, u32 length, const std::vector<u8>& bytes) {
  for (u32 i = 0; i < length; ++i) rt::write8(c, buffer + i, i < bytes.size() ? bytes[i] : 0);
}

void transfer(rt::Cpu& c, u32 buffer, u32 length, u32 direction) {
  if (direction == 1) {
    for (u32 i = 0; i < 16; ++i) rt::write8(c, kLastSent + i, i < length ? rt::read8(c, buffer + i) : 0);
    rt::write32(c, kLastSentLength, length);
    rt::write32(c, kPending, rt::read8(c, buffer));
    return;
  }
  const u32 pending = rt::read32(c, kPending);
  const auto not_yet = [&](u32 left) {
    const u32 n = rt::read32(c, left);
    if (n == 0) return false;
    rt::write32(c, left, n - 1);
    return true;
  };
  if (pending == 0x88) {
    answer(c, buffer, length, {u8(not_yet(kWaitsLeft) ? rt::read32(c, kWaitAnswer) : kReady)});
  } else if (pending == 0x75) {
    if (not_yet(kAsksLeft)) {
      answer(c, buffer, length, {u8(rt::read32(c, kAskAnswer))});
    } else {
      std::vector<u8> reply;
      for (u32 i = 0; i < 0x221; ++i) reply.push_back(rt::read8(c, kReply + i));
      answer(c, buffer, length, reply);
    }
  }
}

// Every stand-in logs its call, then does what the callee does to the
// state the code reads next.
template <u32 Callee>
void stand_in(rt::Cpu& c) {
  rt::Regs& r = c.regs;
  u32 extra = 0;
  if constexpr (Callee == kLineColour) extra = rt::read32(c, r.gpr[5]);
  if constexpr (Callee == kReformat) extra = rt::read32(c, r.gpr[6]);
  if constexpr (Callee == kTransfer) extra = rt::read8(c, r.gpr[3]);
  const u32 at = kLog + kRecord * bump(c, kLogCount);
  const u32 fields[] = {
      Callee, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], bits(f32(r.fpr[1].ps0)), bits(f32(r.fpr[2].ps0)), r.cr, extra};
  for (u32 i = 0; i < 9; ++i) rt::write32(c, at + 4 * i, fields[i]);
  if constexpr (Callee == kMenuCreate) r.gpr[3] = kMenu;
  if constexpr (Callee == kMenuStart) r.gpr[3] = kMenu + 0x40;
  if constexpr (Callee == kObjectCreate) r.gpr[3] = kGObj;
  if constexpr (Callee == kSetupProc) r.gpr[3] = kGObj + 0x80;
  if constexpr (Callee == kTextCreate) {
    const u32 text = kTexts + 0x100 * bump(c, kCounters);
    for (u32 i = 0; i < 0x100; i += 4) rt::write32(c, text + i, 0xEEEEEEEE);
    rt::write32(c, text + 0xF0, 0);  // its lines
    r.gpr[3] = text;
  }
  if constexpr (Callee == kTextLine) r.gpr[3] = bump(c, r.gpr[3] + 0xF0);
  if constexpr (Callee == kAlloc) {
    const u32 buffer = kBuffers + 0x400 * bump(c, kCounters + 4);
    for (u32 i = 0; i < 0x221; ++i) rt::write8(c, buffer + i, 0xEE);
    r.gpr[3] = buffer;
  }
  if constexpr (Callee == kTransfer) transfer(c, r.gpr[3], r.gpr[4], r.gpr[5]);
  if constexpr (Callee == kNoCharacter) r.gpr[3] = 0x21;
  if constexpr (Callee == kBankIndex) r.gpr[3] = 0x1000 * r.gpr[3] + (r.gpr[4] & 0xFFF);
  if constexpr (Callee == kStageValue) r.gpr[3] ^= 0x5000;
}

// The scene-end request that leaves the process's saved return address on
// the code's entry part.
void end_into_the_entry_part(rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 0xE4, kCode); }

template <u32... Callees>
void register_stand_ins(testing::LockstepBench& bench) {
  (bench.register_port(Callees, stand_in<Callees>, rt::return_kind::r3_r4_f1), ...);
}

std::vector<u32> code_words() {
  return patched_fixture::code_words(guest_code_patched_playback_wait_code(), "scene_think_playback", kWords);
}

struct Player {
  u8 kind, costume;
};

struct PatchedPlaybackWait : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const std::vector<u32> words = code_words();
  const patched::PatchedFunction* row = nullptr;
  const patched::InjectedBlock* block = nullptr;
  rt::HostFn unit_port = nullptr;

  void SetUp() override {
    const std::vector<patched::PatchCode> codes = {patched_fixture::insert_code(kSite, words)};
    row = patched::find_patched_version(kEntry, codes);
    ASSERT_NE(row, nullptr) << "no variant fits the assembled code";
    const std::vector<const patched::InjectedBlock*> blocks = patched::loaded_injected_blocks(codes);
    ASSERT_EQ(blocks.size(), 1u) << "the assembled code brings no block";
    block = blocks[0];
    bench.load(guest_code_patched_playback_wait());
    bench.register_unit("vantor/gm/gmmovieend");
    unit_port = rt::lookup_fn(c, kEntry)->host;
    register_stand_ins<kCamera, kLight, kMenuCreate, kMenuStart, kMenuValueSet, kObjectCreate, kSetupProc, kTextCreate,
                       kTextLine, kLineScale, kLineColour, kAlloc, kVtxCache, kTexAll, kStartRender, kDrawText,
                       kCopyXfb, kRetrace, kReformat, kTransfer, kTextDestroy, kPreloadTake, kPreloadWaitA,
                       kPreloadWaitB, kBankWithdraw, kStageNothing, kNoCharacter, kBankIndex, kBankRequest, kStageValue,
                       kBanksLoad, kSound, kSoundResume, kSceneEnd>(bench);
    bench.register_port(kEntry, row->host, rt::return_kind::none);
    bench.add_inline_code(kCode, kCode + 4 * kWords);
    rt::write32(c, kEnter, kMenuDescription);
    rt::write32(c, kEnter + 4, kMenuValue);
    patched_fixture::place_code(c, kSite, words, kCode);
    // The block loader's step for the address the OnEnter hands out.
    const patched::InjectedBlock* const loaded[] = {block};
    ASSERT_TRUE(patched::load_injected_block(c, loaded, kProcess, false));
  }

  void clear_log() {
    rt::write32(c, kLogCount, 0);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kCounters + 4 * i, 0);
  }
  std::vector<Call> calls() {
    std::vector<Call> out;
    for (u32 n = 0; n < rt::read32(c, kLogCount); ++n) {
      const u32 at = kLog + kRecord * n;
      out.push_back({rt::read32(c, at), rt::read32(c, at + 4), rt::read32(c, at + 8), rt::read32(c, at + 12),
                     rt::read32(c, at + 16), rt::read32(c, at + 20), rt::read32(c, at + 24), rt::read32(c, at + 28),
                     rt::read32(c, at + 32)});
    }
    return out;
  }
  static std::vector<u32> callees(const std::vector<Call>& calls) {
    std::vector<u32> out;
    for (const Call& k : calls) out.push_back(k.callee);
    return out;
  }
  static std::vector<Call> calls_to(const std::vector<Call>& calls, u32 callee) {
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const Call& k) { return k.callee == callee; });
    return out;
  }

  // The device's script and the replay's game information: stage id and the
  // six player entries.
  void set_device(u32 waits, u8 wait_answer, u32 asks, u8 ask_answer, u16 stage, const std::array<Player, 6>& players) {
    rt::write32(c, kWaitsLeft, waits);
    rt::write32(c, kWaitAnswer, wait_answer);
    rt::write32(c, kAsksLeft, asks);
    rt::write32(c, kAskAnswer, ask_answer);
    rt::write32(c, kPending, 0);
    for (u32 i = 0; i < 0x221; ++i) rt::write8(c, kReply + i, u8(0x30 + i % 0x50));
    rt::write8(c, kReply, 1);
    rt::write32(c, kReply + 1, 0xDEADBEEF);
    const u32 g = kReply + 5;
    rt::write16(c, g + 0x0E, stage);
    for (u32 i = 0; i < 6; ++i) {
      rt::write8(c, g + 0x60 + 0x24 * i, players[i].kind);
      rt::write8(c, g + 0x63 + 0x24 * i, players[i].costume);
    }
    for (u32 i = 0; i < 0x40; i += 4) rt::write32(c, kPreload + i, 0xEEEEEEEE);
  }
  void run_process(const char* what) {
    c.regs.lr = testing::kReturnAddress;
    for (u32 n = 20; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
    c.regs.gpr[31] = kEnter;
    testing::expect_clean_check(bench, checked, what, kProcess, {kGObj});
    for (u32 n = 20; n < 31; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n) << what << ": r" << n;
    EXPECT_EQ(c.regs.gpr[31], kEnter) << what;
  }
  void run_on_enter(const char* what) {
    clear_log();
    c.regs.gpr[31] = 0x31313131;
    c.regs.lr = testing::kReturnAddress;
    testing::expect_clean_check(bench, checked, what, kEntry, {kEnter});
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u) << what;
  }
};

const std::array<Player, 6> kPlayers = {{{0x02, 1}, {0x21, 2}, {0x13, 3}, {0xA1, 4}, {0x07, 5}, {0x21, 6}}};

// The OnEnter: the game's menu where the mode is not 14 or the codes are
// not applied (as the unit's port builds it); the waiting object and its
// process in mode 14.
TEST_F(PatchedPlaybackWait, TheOnEnterBuildsTheMenuOrTheWaitingObject) {
  enum Version { plain_port, own_word, code };
  const struct {
    const char* what;
    Version version;
    u8 mode;
    bool waits;
  } cases[] = {
      {"the plain port, mode 14", plain_port, 14, false},
      {"the plain port, mode 3", plain_port, 3, false},
      {"the own word, mode 14", own_word, 14, false},
      {"the own word, mode 3", own_word, 3, false},
      {"the code, mode 0", code, 0, false},
      {"the code, mode 13", code, 13, false},
      {"the code, mode 15", code, 15, false},
      {"the code, mode 255", code, 255, false},
      {"the code, mode 14", code, 14, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& k) {
    bench.register_port(kEntry, k.version == plain_port ? unit_port : row->host, rt::return_kind::none);
    if (k.version == code)
      patched_fixture::place_code(c, kSite, words, kCode);
    else
      rt::write32(c, kSite, kOwnWord);
    rt::write8(c, kMode, k.mode);
    run_on_enter(k.what);
    const std::vector<Call> made = calls();
    if (k.waits) {
      ASSERT_EQ(callees(made), (std::vector<u32>{kCamera, kLight, kObjectCreate, kSetupProc}));
      EXPECT_EQ(made[2].r3, 13u);
      EXPECT_EQ(made[2].r4, 14u);
      EXPECT_EQ(made[2].r5, 0u);
      EXPECT_EQ(made[3].r3, kGObj);
      EXPECT_EQ(made[3].r4, kProcess);
      EXPECT_EQ(made[3].r5, 0u);
    } else {
      ASSERT_EQ(callees(made), (std::vector<u32>{kCamera, kLight, kMenuCreate, kMenuStart, kMenuValueSet}));
      EXPECT_EQ(made[2].r3, kMenuDescription);
      EXPECT_EQ(made[2].r4, 0u);
      EXPECT_EQ(made[2].r5, 10u);
      EXPECT_EQ(made[2].r6, 10u);
      EXPECT_EQ(made[4].r4, kMenuValue);
    }
  });
}

struct WaitCase {
  const char* what;
  u32 waits;  // 0x88 answers before the ready one
  u8 wait_answer;
  u32 asks;  // 0x75 answers before the game information
  u8 ask_answer;
  u32 hide;
  u16 stage;
  std::array<Player, 6> players;
};

// The process's calls in order, as its steps make them.
std::vector<u32> expected_callees(const WaitCase& k) {
  std::vector<u32> out = {kTextCreate, kTextLine, kLineScale, kTextLine, kLineScale, kLineColour, kAlloc};
  for (u32 frame = 0; frame <= k.waits; ++frame) {
    out.insert(out.end(), {kVtxCache, kTexAll, kStartRender});
    if (k.hide == 0) out.push_back(kDrawText);
    out.insert(out.end(), {kCopyXfb, kRetrace, kReformat, kTransfer, kTransfer});
  }
  out.push_back(kTextDestroy);
  for (u32 ask = 0; ask <= k.asks; ++ask) {
    out.insert(out.end(), {kTransfer, kTransfer});
    if (ask < k.asks) out.push_back(kRetrace);
  }
  out.insert(out.end(), {kPreloadTake, kPreloadWaitA, kPreloadWaitB, kBankWithdraw, kStageNothing});
  for (const Player& p : k.players) {
    out.push_back(kNoCharacter);
    if (p.kind != 0x21) out.insert(out.end(), {kBankIndex, kBankRequest});
  }
  out.insert(out.end(), {kStageValue, kBankIndex, kBankRequest, kBanksLoad});
  if (k.hide == 0) out.push_back(kSound);
  out.insert(out.end(), {kSoundResume, kSceneEnd});
  return out;
}

TEST_F(PatchedPlaybackWait, TheProcessWaitsAsksPreloadsAndEnds) {
  const WaitCase cases[] = {
      {"a replay at once", 0, 0, 0, 0, 0, 0x001F, kPlayers},
      {"three frames before the replay", 3, 0, 0, 0, 0, 0x001F, kPlayers},
      {"a wait answered 2", 2, 2, 0, 0, 0, 0x001F, kPlayers},
      {"the game information asked for three times", 0, 0, 2, 0, 0, 0x001F, kPlayers},
      {"the game information answered 3", 1, 0, 1, 3, 0, 0x001F, kPlayers},
      {"the message hidden", 2, 0, 1, 2, 1, 0x001F, kPlayers},
      {"a hide flag of another value", 0, 0, 0, 0, 0x100, 0x001F, kPlayers},
      {"a stage id above 0x7FFF, no players",
       0,
       0,
       0,
       0,
       0,
       0x8123,
       {{{0x21, 0}, {0x21, 0}, {0x21, 0}, {0x21, 0}, {0x21, 0}, {0x21, 0}}}},
      {"six characters", 0, 0, 0, 0, 0, 0x0002, {{{0x00, 0}, {0x20, 1}, {0x22, 2}, {0x7F, 3}, {0x80, 4}, {0xFF, 5}}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WaitCase& k) {
    clear_log();
    set_device(k.waits, k.wait_answer, k.asks, k.ask_answer, k.stage, k.players);
    rt::write32(c, kHideFlag, k.hide);
    const u32 sp = c.regs.gpr[1];
    run_process(k.what);
    const std::vector<Call> made = calls();
    ASSERT_EQ(callees(made), expected_callees(k));
    const u32 text = kTexts, buffer = kBuffers;
    // The text object and its two lines.
    EXPECT_EQ(made[0].r3, 0u);
    EXPECT_EQ(made[0].r4, 0xFFFFFFFFu);
    EXPECT_EQ(rt::read8(c, text + 0x49), 1u);
    EXPECT_EQ(rt::read8(c, text + 0x4A), 0u);
    EXPECT_EQ(rt::read32(c, text + 0x08), bits(0.0f));
    EXPECT_EQ(rt::read32(c, text + 0x24), 0x3F19999Au);
    EXPECT_EQ(rt::read32(c, text + 0x28), 0x3F19999Au);
    const std::vector<Call> lines = calls_to(made, kTextLine), scales = calls_to(made, kLineScale);
    EXPECT_EQ(lines[0].r3, text);
    EXPECT_EQ(lines[0].r4, kCode + 0x4F0);
    EXPECT_EQ(lines[0].r5, kCode + 0x508);
    EXPECT_EQ(lines[0].f1, bits(-190.0f));
    EXPECT_EQ(lines[0].f2, bits(0.0f));
    EXPECT_EQ(lines[1].r3, text);
    EXPECT_EQ(lines[1].r4, kCode + 0x51C);
    EXPECT_EQ(lines[1].f1, bits(366.0f));
    EXPECT_EQ(lines[1].f2, bits(350.0f));
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(scales[i].r3, text);
      EXPECT_EQ(scales[i].r4, i);
      EXPECT_EQ(scales[i].f1, bits(1.0f));
      EXPECT_EQ(scales[i].f2, bits(1.0f));
    }
    const Call colour = calls_to(made, kLineColour)[0];
    EXPECT_EQ(colour.r3, text);
    EXPECT_EQ(colour.r4, 1u);
    EXPECT_EQ(colour.r5, sp - 0xE0 + 0x40);
    EXPECT_EQ(colour.extra, 0x2ECC40FFu);
    EXPECT_EQ(calls_to(made, kAlloc)[0].r3, 0x221u);
    // A frame each wait: drawn in pass 0 unless hidden, copied out, and line
    // 0 reformatted with the dots of the counter, advanced first.
    for (const Call& k2 : calls_to(made, kStartRender)) EXPECT_EQ(k2.r3, 0u);
    for (const Call& k2 : calls_to(made, kCopyXfb)) EXPECT_EQ(k2.r3, 0u);
    for (const Call& k2 : calls_to(made, kDrawText)) {
      EXPECT_EQ(k2.r3, 0u);
      EXPECT_EQ(k2.r4, text);
    }
    const std::vector<Call> reformats = calls_to(made, kReformat);
    for (u32 f = 0; f < reformats.size(); ++f) {
      EXPECT_EQ(reformats[f].r3, text);
      EXPECT_EQ(reformats[f].r4, 0u);
      EXPECT_EQ(reformats[f].r5, kCode + 0x4F0);
      EXPECT_EQ(reformats[f].r6, kCode + 0x508 + 4 * ((f + 1) % 240 / 60));
      EXPECT_EQ(reformats[f].cr & rt::cr_bit(6), 0u) << "CR bit 6";
    }
    EXPECT_EQ(calls_to(made, kTextDestroy)[0].r3, text);
    // The exchanges: 0x88 one byte each way, then 0x75 with twelve zero
    // bytes and the 545-byte answer.
    const std::vector<Call> transfers = calls_to(made, kTransfer);
    ASSERT_EQ(transfers.size(), 2 * (k.waits + 1) + 2 * (k.asks + 1));
    for (u32 i = 0; i < transfers.size(); i += 2) {
      const bool waiting = i < 2 * (k.waits + 1);
      EXPECT_EQ(transfers[i].r3, buffer);
      EXPECT_EQ(transfers[i].r4, waiting ? 1u : 13u);
      EXPECT_EQ(transfers[i].r5, 1u);
      EXPECT_EQ(transfers[i].extra, waiting ? 0x88u : 0x75u);
      EXPECT_EQ(transfers[i + 1].r3, buffer);
      EXPECT_EQ(transfers[i + 1].r4, waiting ? 1u : 0x221u);
      EXPECT_EQ(transfers[i + 1].r5, 0u);
    }
    EXPECT_EQ(rt::read32(c, kLastSentLength), 13u);
    EXPECT_EQ(rt::read8(c, kLastSent), 0x75u);
    for (u32 i = 1; i < 16; ++i) EXPECT_EQ(rt::read8(c, kLastSent + i), 0u) << i;
    // The preload cache: the stage, then the first four characters and
    // their costumes; nothing of players 5 and 6.
    EXPECT_EQ(rt::read32(c, kPreload + 0x0C), u32(k.stage));
    EXPECT_EQ(rt::read32(c, kPreload + 0x10), 0xEEEEEEEEu);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(rt::read32(c, kPreload + 0x14 + 8 * i), k.players[i].kind) << i;
      EXPECT_EQ(rt::read8(c, kPreload + 0x18 + 8 * i), k.players[i].costume) << i;
      EXPECT_EQ(rt::read8(c, kPreload + 0x19 + 8 * i), 0xEEu) << i;
    }
    EXPECT_EQ(rt::read32(c, kPreload + 0x34), 0xEEEEEEEEu);
    EXPECT_EQ(rt::read32(c, kPreload + 0x38), 0xEEEEEEEEu);
    EXPECT_EQ(calls_to(made, kPreloadWaitA)[0].r3, 0xC7u);
    EXPECT_EQ(calls_to(made, kPreloadWaitB)[0].r3, 4u);
    EXPECT_EQ(calls_to(made, kBankWithdraw)[0].r3, 0x1Cu);
    // The banks: each character's (its kind sign-extended), then the
    // stage's value's.
    std::vector<std::pair<u32, u32>> banks, want_banks;
    for (const Call& k2 : calls_to(made, kBankIndex)) banks.emplace_back(k2.r3, k2.r4);
    for (const Player& p : k.players)
      if (p.kind != 0x21) want_banks.emplace_back(0, u32(i32(i8(p.kind))));
    EXPECT_EQ(calls_to(made, kStageValue)[0].r3, u32(k.stage));
    want_banks.emplace_back(1, u32(k.stage) ^ 0x5000);
    EXPECT_EQ(banks, want_banks);
    const std::vector<Call> requests = calls_to(made, kBankRequest);
    ASSERT_EQ(requests.size(), want_banks.size());
    for (u32 i = 0; i < requests.size(); ++i)
      EXPECT_EQ(requests[i].r3, 0x1000 * want_banks[i].first + (want_banks[i].second & 0xFFF)) << i;
    if (k.hide == 0) {
      EXPECT_EQ(calls_to(made, kSound)[0].r3, 1u);
    }
  });
}

// The dots run through their four texts a second at a time and start again
// after 239.
TEST_F(PatchedPlaybackWait, TheDotsFollowTheCounterAroundItsWrap) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    clear_log();
    set_device(244, 0, 0, 0, 1, kPlayers);
    rt::write32(c, kHideFlag, 0);
    run_process("245 frames");
    const std::vector<Call> reformats = calls_to(calls(), kReformat);
    ASSERT_EQ(reformats.size(), 245u);
    const char* dots[] = {"", ".", "..", "..."};
    for (const auto& [frame, shown] : std::vector<std::pair<u32, u32>>{
             {1, 0}, {59, 0}, {60, 1}, {119, 1}, {120, 2}, {179, 2}, {180, 3}, {239, 3}, {240, 0}, {245, 0}}) {
      SCOPED_TRACE(frame);
      const Call& k = reformats[frame - 1];
      EXPECT_EQ(k.r6, kCode + 0x508 + 4 * shown);
      std::string text;
      for (u32 i = 0; i < 4 && (k.extra >> (24 - 8 * i) & 0xFF) != 0; ++i) text += char(k.extra >> (24 - 8 * i));
      EXPECT_EQ(text, dots[shown]);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// Each run of the process does it all again with a buffer of its own.
TEST_F(PatchedPlaybackWait, ASecondRunAllocatesAnotherBuffer) {
  clear_log();
  set_device(0, 0, 0, 0, 3, kPlayers);
  rt::write32(c, kHideFlag, 0);
  run_process("the first run");
  set_device(1, 0, 0, 0, 4, kPlayers);
  run_process("the second run");
  const std::vector<Call> made = calls();
  EXPECT_EQ(calls_to(made, kAlloc).size(), 2u);
  EXPECT_EQ(calls_to(made, kTextCreate).size(), 2u);
  EXPECT_EQ(calls_to(made, kSceneEnd).size(), 2u);
  const std::vector<Call> transfers = calls_to(made, kTransfer);
  ASSERT_EQ(transfers.size(), 4u + 6u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(transfers[i].r3, kBuffers);
  for (u32 i = 4; i < transfers.size(); ++i) EXPECT_EQ(transfers[i].r3, kBuffers + 0x400);
  EXPECT_EQ(calls_to(made, kTextDestroy)[1].r3, kTexts + 0x100);
  EXPECT_EQ(rt::read32(c, kPreload + 0x0C), 4u);
}

// Start offsets of the stores of a run into [from, from + size), in order.
std::vector<u32> stores_in(const mem::WriteLog& log, u32 from, u32 size) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= from && e.addr < from + size) out.push_back(e.addr - from);
  return out;
}
std::vector<u32> every(u32 step, u32 end) {
  std::vector<u32> out;
  for (u32 at = 0; at < end; at += step) out.push_back(at);
  return out;
}
std::vector<u32> joined(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const std::vector<u32>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The stores of the process's steps in their order, among those of the
// stand-ins (the new text's and buffer's fill, the device's answers): the
// text's fields, the two requests, the preload cache's fields.
TEST_F(PatchedPlaybackWait, TheStepsStoreInOrder) {
  clear_log();
  set_device(0, 0, 0, 0, 0x1F, kPlayers);
  rt::write32(c, kHideFlag, 0);
  c.regs.gpr[3] = kGObj;
  c.regs.gpr[31] = kEnter;
  mem::begin_write_log(c.memory);
  testing::call_keeping_callee_saved(c, kProcess, testing::kReturnAddress);
  const mem::WriteLog log = mem::end_write_log(c.memory);
  EXPECT_EQ(stores_in(log, kTexts, 0x4C), joined({every(4, 0x4C), {0x49, 0x4A, 0x08, 0x24, 0x28}}));
  EXPECT_EQ(stores_in(log, kBuffers, 0x221), joined({every(1, 0x221), {0}, {0}, {0, 1, 5, 9}, every(1, 0x221)}));
  EXPECT_EQ(stores_in(log, kPreload, 0x40), (std::vector<u32>{0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x0C}));
  EXPECT_EQ(calls_to(calls(), kSceneEnd).size(), 1u);
}

// The data table is read where the code lies: a code list with other values
// there (not compared when the code is matched) draws with those.
TEST_F(PatchedPlaybackWait, TheTableIsReadFromTheLoadedCode) {
  const f32 table[] = {12.5f, -7.0f, 3.0f, 2.0f, 0.75f, 100.0f, 200.0f};
  for (u32 i = 0; i < 7; ++i) rt::write32(c, kCode + 0x4C8 + 4 * i, bits(table[i]));
  const WaitCase cases[] = {{"other values", 1, 0, 0, 0, 0, 0x1F, kPlayers}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WaitCase& k) {
    clear_log();
    set_device(k.waits, k.wait_answer, k.asks, k.ask_answer, k.stage, k.players);
    rt::write32(c, kHideFlag, k.hide);
    run_process(k.what);
    const std::vector<Call> made = calls();
    const std::vector<Call> lines = calls_to(made, kTextLine), scales = calls_to(made, kLineScale);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].f1, bits(12.5f));
    EXPECT_EQ(lines[0].f2, bits(-7.0f));
    EXPECT_EQ(lines[1].f1, bits(100.0f));
    EXPECT_EQ(lines[1].f2, bits(200.0f));
    for (const Call& scale : scales) {
      EXPECT_EQ(scale.f1, bits(2.0f));
      EXPECT_EQ(scale.f2, bits(2.0f));
    }
    EXPECT_EQ(rt::read32(c, kTexts + 0x08), bits(3.0f));
    EXPECT_EQ(rt::read32(c, kTexts + 0x24), bits(0.75f));
    EXPECT_EQ(rt::read32(c, kTexts + 0x28), bits(0.75f));
  });
}

TEST_F(PatchedPlaybackWait, TheStops) {
  for (const u32 word : {0u, 0x807F0001u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kEnter;
    c.regs.lr = testing::kReturnAddress;
    c.regs.gpr[1] = testing::kStackTop;
    EXPECT_EQ(fatal_text_of([&] { row->host(c); }),
              fmt::format("gm_Scene_DebugMenu_OnEnter: unknown word 0x{:08x} at 0x801a6348", word));
  }
  for (const u32 word : {0u, kOwnWord, 0x4BFFFFFDu, patched_fixture::branch(kSite, kCode) | 2}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    c.regs.gpr[1] = testing::kStackTop;
    EXPECT_EQ(fatal_text_of([&] { block->host(c); }),
              word == 0 ? std::string("code_801A6348_54__cc482dda: called before playback set it up")
                        : fmt::format("code_801A6348_54__cc482dda: unknown word 0x{:08x} at 0x801a6348", word));
  }
  // A scene end that leaves the process's return address on the code's
  // entry part, outside mode 14: the entry part runs its displaced load and
  // its branch back, which is no block of the process.
  patched_fixture::place_code(c, kSite, words, kCode);
  clear_log();
  set_device(0, 0, 0, 0, 1, kPlayers);
  bench.register_port(kSceneEnd, end_into_the_entry_part, rt::return_kind::none);
  rt::write8(c, kMode, 0);
  c.regs.gpr[3] = kGObj;
  c.regs.gpr[31] = kEnter;
  c.regs.lr = testing::kReturnAddress;
  c.regs.gpr[1] = testing::kStackTop;
  EXPECT_EQ(fatal_text_of([&] { block->host(c); }),
            "internal error: entered unreachable code: code_801A6348_54__cc482dda: no block at 0x801a634c");
}

// The row and the block fit the code as assembled with any data, texts and
// branch back, and not a code with another instruction or another length.
TEST_F(PatchedPlaybackWait, TheRowAndTheBlockFitOnlyTheirCode) {
  using patched_fixture::insert_code;
  const auto fits = [&](const std::vector<u32>& w) {
    const std::vector<patched::PatchCode> codes = {insert_code(kSite, w)};
    const bool variant = patched::find_patched_version(kEntry, codes) == row;
    const std::vector<const patched::InjectedBlock*> blocks = patched::loaded_injected_blocks(codes);
    const bool has_block = std::find(blocks.begin(), blocks.end(), block) != blocks.end();
    EXPECT_EQ(variant, has_block);
    return variant;
  };
  EXPECT_TRUE(fits(words));
  std::vector<u32> other = words;
  for (u32 offset = 0x4C8; offset <= 0x4E8; offset += 4) other[offset / 4] = 0x3F800000;  // the table
  for (u32 offset = 0x4F0; offset <= 0x500; offset += 4) other[offset / 4] = 0x25732573;  // the format
  for (u32 offset = 0x508; offset <= 0x514; offset += 4) other[offset / 4] = 0x2A000000;  // the dots
  for (u32 offset = 0x51C; offset <= 0x524; offset += 4) other[offset / 4] = 0x41414100;  // line 1
  other[0x554 / 4] = 0x4BFFFFFC;
  EXPECT_TRUE(fits(other));
  EXPECT_EQ(block->offset, 0x54u);
  for (const u32 offset : {0x000u, 0x00Cu, 0x04Cu, 0x050u, 0x054u, 0x200u, 0x4C4u, 0x4ECu, 0x504u, 0x518u, 0x528u,
                           0x538u, 0x548u, 0x54Cu, 0x550u}) {
    SCOPED_TRACE(offset);
    std::vector<u32> changed = words;
    changed[offset / 4] ^= 0x00000100;
    EXPECT_FALSE(fits(changed));
  }
  std::vector<u32> longer = words;
  longer.insert(longer.end(), {0x60000000, 0x60000000});
  EXPECT_FALSE(fits(longer));
  const std::vector<patched::PatchCode> twice = {insert_code(kSite, words), insert_code(kSite, words)};
  EXPECT_EQ(patched::find_patched_version(kEntry, twice), nullptr);
}

}  // namespace
}  // namespace korv::game::patched_playback_wait
