// The game-start message of the match start under playback, in lockstep
// with our assembly of it in both floating-point modes: with recording off
// nothing but the replaced instruction; with it on the payload-size table
// and the game-start message byte for byte (the player fix-ups, name tags,
// stage byte, scene, online fields), the code list in split messages at
// the chunk edges, and the two per-frame writers (frame start, items) that
// other code calls, within the frame buffer's room, with their stops.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "patched_match_start_bench.h"
#include "game/testing/callee_saved.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::patched_match_start_send {
namespace {

using namespace patched_match_start;
using korv::testing::fatal_text_of;

constexpr u32 k6E0 = 0x6E0, k788 = 0x788;
constexpr u32 kList = 0x805A0000;  // the active code list, after its 8-byte header
constexpr u32 kOnlineBlock = 0x805B0000, kModeTable = 0x805B1000, kEnterData = 0x805B2000;
constexpr u32 kStageCode = 0x805C0100;

// A player of the start record and what the message says of it.
struct Player {
  u8 slot_type, kind, costume, tag;
  u32 buttons;
  u8 sent_kind, sent_costume;
};
const Player kPlayers4[] = {
    {0, 0x12, 4, 3, 0x0100, 0x13, 4},     // held: the other kind; a costume equal to its count
    {0, 0x12, 5, 0x78, 0x0000, 0x12, 0},  // a costume above the count; no tag
    {1, 0x12, 9, 6, 0x0100, 0x12, 9},     // not human: kept
    {0, 0x02, 5, 10, 0x0300, 0x02, 5},
};

struct PatchedSend : MatchStartBench, ::testing::Test {
  PatchedSend() {
    set_answer(c, kPlayers, 2);
    set_answer(c, kRecording, 1);
    set_answer(c, kLanguage, 0x0000C102);
    set_answer(c, kOnline, kOnlineBlock);
    rt::write32(c, kSeed, 0x5EED5EED);
    rt::write8(c, kStartByte1, 0x3C);
    for (u32 i = 0; i < 312; ++i) rt::write8(c, kRecord + i, u8(0x90 + i));
    rt::write32(c, kRecord + 0x34, std::bit_cast<u32>(1.0f));  // the speed
    rt::write32(c, kRecord + 0x38, 0);                         // no callbacks
    rt::write32(c, kRecord + 0x44, 0);
    for (u32 i = 0; i < 6; ++i) {
      const Player p = i < 4 ? kPlayers4[i] : Player{3, 0x12, 1, 2, 0, 0, 0};
      const u32 e = kRecord + 0x60 + 36 * i;
      rt::write8(c, e, p.kind);
      rt::write8(c, e + 1, p.slot_type);
      rt::write8(c, e + 3, p.costume);
      rt::write8(c, e + 0xA, p.tag);
      if (i < 4) rt::write32(c, kPads + 0x44 * i, p.buttons | 0x10000000);
    }
    rt::write8(c, kCostumes + 0x12, 4);
    rt::write8(c, kCostumes + 0x13, 4);
    rt::write8(c, kCostumes + 0x02, 5);
    for (u32 i = 0; i < 12 * kNameSize; ++i) rt::write8(c, kNames + i, u8(0x40 + i % 61));
    for (u32 i = 0; i < 0x400; ++i) rt::write8(c, kOnlineBlock + i, u8(i * 5 + 1));
    rt::write32(c, kModeStates, kModeTable);
    rt::write32(c, kModeTable + 0x88, kEnterData);
    for (u32 i = 0; i < 8; ++i) rt::write8(c, kEnterData + i, u8(0xF0 + i));
    for (u32 i = 0; i < 16; ++i) rt::write8(c, kStageCode + i, u8(0x50 + i));
    set_scene(0x01, 0x02);
    set_list(0x10);
  }
  void set_scene(u8 mode, u8 minor) { rt::write32(c, kStateMachine, u32(mode) << 24 | 0x00AA0000 | minor); }
  // An active code list of `length` bytes (word writes) and its end.
  void set_list(u32 length) {
    rt::write32(c, kCodeListHeader, kList - 8);
    for (u32 at = 0; at < length; at += 8) {
      rt::write32(c, kList + at, 0x04000000 | (kTargets & 0x01FFFFFF) | at);
      rt::write32(c, kList + at + 4, 0xC0DE0000 | at);
    }
    rt::write32(c, kList + length, 0xFF000000);
    rt::write32(c, kList + length + 4, 0);
  }
};

// The message as the steps give it, for the players above.
std::vector<u8> expected_message(rt::Cpu& c, u32 list_length, u8 stage_byte, u16 scene, bool online) {
  std::vector<u8> m(0x31F, 0);
  m[0] = 0x35;
  m[1] = 0x25;
  const u32 sizes[12][2] = {{0x36, 0x2F8}, {0x37, 0x42}, {0x38, 0x54},  {0x39, 6}, {0x3A, 0xC}, {0x3B, 0x2C},
                            {0x3C, 8},     {0x3D, 0},    {0x10, 0x204}, {0x3F, 9}, {0x40, 5},   {0x41, 8}};
  for (u32 i = 0; i < 12; ++i) {
    m[2 + 3 * i] = u8(sizes[i][0]);
    const u32 size = sizes[i][0] == 0x3D ? list_length & 0xFFFF : sizes[i][1];
    m[3 + 3 * i] = u8(size >> 8);
    m[4 + 3 * i] = u8(size);
  }
  m[0x26] = 0x36;
  m[0x27] = 3;
  m[0x28] = 19;
  for (u32 i = 0; i < 312; ++i) m[0x2B + i] = rt::read8(c, kRecord + i);
  for (u32 i = 0x6B; i < 0x87; ++i) m[i] = 0;
  for (u32 i = 0; i < 4; ++i) {
    m[0x8B + 36 * i] = kPlayers4[i].sent_kind;
    m[0x8B + 36 * i + 3] = kPlayers4[i].sent_costume;
  }
  put32(m, 0x163, 0x5EED5EED);
  for (u32 i = 0; i < 8; ++i) put32(m, 0x167 + 4 * i, 1);
  for (u32 i = 0; i < 4; ++i) {
    const Player& p = kPlayers4[i];
    if (p.slot_type != 0 || p.tag == 0x78) continue;
    for (u32 k = 0; k < 16; ++k) m[0x187 + 16 * i + k] = rt::read8(c, kNames + kNameSize * p.tag + kNameText + k);
  }
  m[0x1C7] = 0x3C;
  m[0x1C8] = stage_byte;
  m[0x1C9] = u8(scene >> 8);
  m[0x1CA] = u8(scene);
  m[0x2E3] = 0x02;
  if (online) {
    for (u32 i = 0; i < 4; ++i) {
      if (kPlayers4[i].slot_type != 0) continue;
      for (u32 k = 0; k < 31; ++k) m[0x1CB + 31 * i + k] = rt::read8(c, kOnlineBlock + 0x2E + 31 * i + k);
      for (u32 k = 0; k < 10; ++k) m[0x247 + 10 * i + k] = rt::read8(c, kOnlineBlock + 0xC9 + 10 * i + k);
      for (u32 k = 0; k < 29; ++k) m[0x26F + 29 * i + k] = rt::read8(c, kOnlineBlock + 0xF1 + 29 * i + k);
    }
    for (u32 k = 0; k < 51; ++k) m[0x2E4 + k] = rt::read8(c, kOnlineBlock + 0x38E + k);
    put32(m, 0x317, 0xF1F2);
    put32(m, 0x31B, 0xF6);
  }
  return m;
}

TEST_F(PatchedSend, WithRecordingOffOnlyTheReplacedInstructionRuns) {
  in_both_fp_modes("recording off", [&](const char* what) {
    reset();
    place_send();
    set_answer(c, kRecording, 0);
    rt::write32(c, kRecordingState, 0x11111111);
    rt::write32(c, kCursor, 0x22222222);
    rt::write32(c, kFrameIndex, 0x33333333);
    check(what);
    EXPECT_EQ(targets().at(0), at::db_Setup);
    EXPECT_EQ(targets().at(1), at::should_record);
    EXPECT_EQ(targets().at(2), at::gm_SetDbPauseInputHandlers);
    EXPECT_EQ(calls_to(at::gm_SetDbPauseInputHandlers).at(0).r3, 0x8016BAF4u);
    EXPECT_EQ(calls_to(at::gm_SetDbPauseInputHandlers).at(0).r4, 0x8016BBB4u);
    EXPECT_TRUE(calls_to(at::TUL_MemAlloc).empty());
    EXPECT_TRUE(transfers().empty());
    EXPECT_TRUE(calls_to(at::GObj_Create).empty());
    EXPECT_EQ(rt::read32(c, kRecordingState), 0x11111111u);
    EXPECT_EQ(rt::read32(c, kCursor), 0x22222222u);
    EXPECT_EQ(rt::read32(c, kFrameIndex), 0x33333333u);
  });
}

struct MessageCase {
  const char* what;
  u8 mode, minor;
  u32 stage_word;  // at 0x801D457C
  u8 stage_byte;
};

TEST_F(PatchedSend, TheGameStartMessageHoldsEveryField) {
  const MessageCase cases[] = {
      {"the stage's own call", 0x02, 0x01, kStageCallOwn, 0},
      {"the stage's call branching into a code", 0x02, 0x01, patched_fixture::branch(kStageCall, kStageCode), 0x58},
      {"a call with link is read as a branch too", 0x02, 0x01, patched_fixture::branch(kStageCall, kStageCode) | 1,
       0x58},
      {"a branch backwards", 0x0E, 0x03, patched_fixture::branch(kStageCall, 0x80100000), 0x3D},
      {"the online scene", 0x08, 0x02, kStageCallOwn, 0},
      {"the online scene's mode with another minor scene", 0x08, 0x03, kStageCallOwn, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const MessageCase& k) {
    reset();
    place_send();
    set_scene(k.mode, k.minor);
    rt::write32(c, kStageCall, k.stage_word);
    rt::write8(c, 0x80100008, 0x3D);
    rt::write32(c, kRecordingState, 0x11111111);
    check(k.what);
    const bool online = k.mode == 0x08 && k.minor == 0x02;
    const u16 scene = u16(k.minor << 8 | k.mode);

    // The recording state and frame buffer.
    const u32 state = rt::read32(c, kRecordingState), buffer = rt::read32(c, state);
    EXPECT_EQ(state, kHeap);
    EXPECT_EQ(rt::read8(c, state + 4), 0u);
    EXPECT_EQ(buffer, kHeap + 0x20);
    EXPECT_EQ(rt::read32(c, kCursor), 0u);
    EXPECT_EQ(rt::read32(c, kFrameIndex), u32(-124));
    const std::vector<Call> allocs = calls_to(at::TUL_MemAlloc);
    ASSERT_EQ(allocs.size(), 3u);
    EXPECT_EQ(allocs[0].r3, 5u);
    EXPECT_EQ(allocs[1].r3, 0x794u);
    EXPECT_EQ(allocs[2].r3, 0x205u);
    EXPECT_EQ(calls_to(at::memzero).at(0).r3, state);
    EXPECT_EQ(calls_to(at::memzero).at(0).r4, 5u);
    EXPECT_EQ(calls_to(at::process_code_list).at(0).r3, kList);
    EXPECT_EQ(calls_to(at::process_code_list).at(0).r4, 0u);

    // The message, sent from the frame buffer in one transfer.
    const std::vector<Transfer> w = writes();
    ASSERT_GE(w.size(), 1u);
    EXPECT_EQ(w[0].length, 0x31Fu);
    EXPECT_EQ(calls_to(at::exi_transfer).at(0).r3, buffer);
    const std::vector<u8> expected = expected_message(c, 0x10, k.stage_byte, scene, online);
    for (u32 i = 0; i < 0x31F; ++i) EXPECT_EQ(w[0].bytes.at(i), expected[i]) << fmt::format("message byte {:#x}", i);
    // The record itself keeps its own kinds and costumes.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(rt::read8(c, kRecord + 0x60 + 36 * i), kPlayers4[i].kind);
      EXPECT_EQ(rt::read8(c, kRecord + 0x60 + 36 * i + 3), kPlayers4[i].costume);
    }
    // The callees of the player fields: the costume counts of the humans'
    // (changed) kinds, the name texts of the humans with a tag.
    std::vector<u32> kinds, tags;
    for (const Call& x : calls_to(at::gm_GetNumCostumesForCKind)) kinds.push_back(x.r3);
    for (const Call& x : calls_to(at::GetNameText)) tags.push_back(x.r3);
    EXPECT_EQ(kinds, (std::vector<u32>{0x13, 0x12, 0x02}));
    EXPECT_EQ(tags, (std::vector<u32>{3, 10}));
    // The online block only in its scene, freed after use.
    EXPECT_EQ(calls_to(at::online_block).size(), online ? 1u : 0u);
    if (online) {
      EXPECT_EQ(calls_to(at::online_block).at(0).r3, 0u);
    }
    std::vector<u32> freed;
    for (const Call& x : calls_to(at::TUL_Free)) freed.push_back(x.r3);
    const std::vector<u32> split = {kHeap + 0x7C0}, both = {kOnlineBlock, kHeap + 0x7C0};
    EXPECT_EQ(freed, online ? both : split);
    // The two writers, each on an entity of its own.
    const std::vector<Call> creates = calls_to(at::GObj_Create), procs = calls_to(at::TUL_GObj_SetupProc);
    ASSERT_EQ(creates.size(), 2u);
    for (const Call& x : creates) EXPECT_EQ((std::vector<u32>{x.r3, x.r4, x.r5}), (std::vector<u32>{4, 7, 0}));
    ASSERT_GE(procs.size(), 2u);
    EXPECT_EQ(procs[0], (Call{at::TUL_GObj_SetupProc, kGObjs, kSendCode + k6E0, 0}));
    EXPECT_EQ(procs[1], (Call{at::TUL_GObj_SetupProc, kGObjs + 0x100, kSendCode + k788, 15}));
  });
}

// The code list in messages of 512 bytes: the last with its length and the
// flag; the buffer's bytes past a chunk's length are what it held before.
struct SplitCase {
  const char* what;
  u32 length;
  std::vector<u32> chunks;
};

TEST_F(PatchedSend, TheCodeListGoesInSplitMessages) {
  const SplitCase cases[] = {
      {"an empty list", 0, {0}},
      {"less than a chunk", 0x1F8, {0x1F8}},
      {"one chunk exactly", 0x200, {0x200}},
      {"a chunk and a code", 0x208, {0x200, 8}},
      {"two chunks exactly", 0x400, {0x200, 0x200}},
      {"two chunks and a code", 0x408, {0x200, 0x200, 8}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const SplitCase& k) {
    reset();
    place_send();
    set_list(k.length);
    check(k.what);
    const std::vector<Transfer> w = writes();
    ASSERT_EQ(w.size(), 1 + k.chunks.size());
    EXPECT_EQ(be16(w[0].bytes, 0x18), k.length);
    std::vector<u8> held(0x205, 0xA5);
    u32 offset = 0;
    for (std::size_t i = 0; i < k.chunks.size(); ++i) {
      SCOPED_TRACE(i);
      const std::vector<u8>& m = w[1 + i].bytes;
      ASSERT_EQ(m.size(), 0x205u);
      const u32 n = k.chunks[i];
      for (u32 b = 0; b < n; ++b) held[1 + b] = rt::read8(c, kList + offset + b);
      EXPECT_EQ(m[0], 0x10u);
      EXPECT_EQ(slice(m, 1, 0x200), slice(held, 1, 0x200));
      EXPECT_EQ(be16(m, 0x201), n);
      EXPECT_EQ(m[0x203], 0x3Du);
      EXPECT_EQ(m[0x204], i + 1 == k.chunks.size() ? 1u : 0u);
      offset += 0x200;
    }
    const std::vector<Call> freed = calls_to(at::TUL_Free);
    ASSERT_FALSE(freed.empty());
    EXPECT_EQ(freed.back().r3, kHeap + 0x7C0);
  });
}

struct PatchedWriters : PatchedSend {
  static constexpr u32 kState = 0x80580000, kBuffer = 0x80581000, kLinks = 0x80582000;
  static constexpr u32 kItemGObjs = 0x80584000, kItems = 0x80590000, kOwners = 0x805B8000;
  PatchedWriters() {
    rt::write32(c, kRecordingState, kState);
    rt::write32(c, kState, kBuffer);
    rt::write32(c, kPLinkHead, kLinks);
    rt::write32(c, kSceneFrames, 0x00012345);
  }
  void fresh_buffer(u32 cursor, u32 frame) {
    for (u32 i = 0; i < 0xA00; ++i) rt::write8(c, kBuffer + i, 0xEE);
    rt::write32(c, kCursor, cursor);
    rt::write32(c, kFrameIndex, frame);
  }
  // n items in process link 9; item i's owner: none, one without user
  // data, or a fighter in slot i % 4.
  void set_items(u32 n) {
    rt::write32(c, kLinks + 0x24, n ? kItemGObjs : 0);
    for (u32 i = 0; i < n; ++i) {
      const u32 g = kItemGObjs + 0x40 * i, it = kItems + 0x1000 * i;
      rt::write32(c, g + 8, i + 1 < n ? g + 0x40 : 0);
      rt::write32(c, g + 0x2C, it);
      for (u32 off = 0; off < 0xE00; off += 4) rt::write32(c, it + off, 0x01000000 * (i + 1) + off);
      const u32 owner = kOwners + 0x100 * i;
      rt::write32(c, it + 0x518, i % 3 == 0 ? 0 : owner);
      rt::write32(c, owner + 0x2C, i % 3 == 1 ? 0 : owner + 0x80);
      rt::write8(c, owner + 0x80 + 0xC, u8(i % 4));
    }
  }
  // Item i's message as the steps give it.
  std::vector<u8> item_message(u32 i, u32 frame) {
    const u32 it = kItems + 0x1000 * i;
    std::vector<u8> m(45, 0);
    m[0] = 0x3B;
    put32(m, 1, frame);
    m[5] = rt::read8(c, it + 0x12);
    m[6] = rt::read8(c, it + 0x13);
    m[7] = rt::read8(c, it + 0x27);
    const u32 words[][2] = {{8, 0x2C}, {12, 0x40}, {16, 0x44}, {20, 0x4C}, {24, 0x50}, {30, 0xD44}, {34, 0x1C}};
    for (const auto& [to, from] : words) put32(m, to, rt::read32(c, it + from));
    m[28] = rt::read8(c, it + 0xC9E);
    m[29] = rt::read8(c, it + 0xC9F);
    const u32 bytes_from[] = {0xDD7, 0xDDB, 0xDEB, 0xDEF};
    for (u32 k = 0; k < 4; ++k) m[38 + k] = rt::read8(c, it + bytes_from[k]);
    m[42] = i % 3 == 2 ? u8(i % 4) : 0xFF;
    m[43] = rt::read8(c, it + 0xDA8);
    m[44] = rt::read8(c, it + 0xDA9);
    return m;
  }
};

// Each call appends a message while it fits in the frame buffer; one that
// does not is left out, the cursor as it was.
TEST_F(PatchedWriters, TheFrameStartWriterAppendsItsMessageWhileItFits) {
  const struct {
    const char* what;
    u32 cursor, frame, fitting;  // of two calls
  } cases[] = {
      {"the first frame", 0, u32(-123), 2},
      {"behind other messages", 0x155, 40, 2},
      {"the buffer filled to its end", 0x794 - 26, 7, 2},
      {"room for one", 0x794 - 25, 7, 1},
      {"no room", 0x794 - 12, 7, 0},
      {"a cursor past the end", 0x900, 7, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& k) {
    reset();
    place_send();
    fresh_buffer(k.cursor, k.frame);
    for (u32 n = 1; n <= 2; ++n) {
      check_block(k.what, block(kSendSite, k6E0), kSendCode, {kGObjs});
      EXPECT_EQ(rt::read32(c, kCursor), k.cursor + 13 * std::min(n, k.fitting));
    }
    std::vector<u8> m(13, 0);
    m[0] = 0x3A;
    put32(m, 1, k.frame);
    put32(m, 5, 0x5EED5EED);
    put32(m, 9, 0x00012345);
    for (u32 n = 0; n < k.fitting; ++n) EXPECT_EQ(bytes(kBuffer + k.cursor + 13 * n, 13), m) << n;
    EXPECT_EQ(bytes(kBuffer + k.cursor + 13 * k.fitting, 13), std::vector<u8>(13, 0xEE));
    EXPECT_EQ(rt::read32(c, kFrameIndex), k.frame);
    EXPECT_TRUE(calls().empty());
  });
}

struct ItemCase {
  const char* what;
  u32 items, cursor, written;
};

TEST_F(PatchedWriters, TheItemWriterWritesFifteenItemsAtMostAndWhatFits) {
  const ItemCase cases[] = {
      {"no items", 0, 0x21, 0},
      {"three items: no owner, an owner without user data, a fighter", 3, 0x21, 3},
      {"fifteen items", 15, 0x21, 15},
      {"twenty items", 20, 0x21, 15},
      {"room for two", 3, 0x794 - 90, 2},
      {"room for none", 3, 0x794 - 44, 0},
      {"room for many, the limit first", 20, 0, 15},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ItemCase& k) {
    reset();
    place_send();
    fresh_buffer(k.cursor, 77);
    set_items(k.items);
    check_block(k.what, block(kSendSite, k788), kSendCode, {kGObjs});
    EXPECT_EQ(rt::read32(c, kCursor), k.cursor + 45 * k.written);
    for (u32 i = 0; i < k.written; ++i) {
      EXPECT_EQ(bytes(kBuffer + k.cursor + 45 * i, 45), item_message(i, 77)) << i;
    }
    EXPECT_EQ(bytes(kBuffer + k.cursor + 45 * k.written, 45), std::vector<u8>(45, 0xEE));
    EXPECT_TRUE(calls().empty());
  });
}

// The writers' stores in the order of their fields, the cursor last (a
// field counts once however its bytes are stored).
TEST_F(PatchedWriters, TheWritersStoreTheirFieldsInOrder) {
  constexpr u32 kTheCursor = 0xFFFF;
  const auto order = [&](u32 offset, const std::vector<u32>& fields, bool guest) {
    reset();
    place_send();
    fresh_buffer(0, 5);
    set_items(1);
    const u32 entry = kSendCode + offset;
    bench.register_port(entry, block(kSendSite, offset).host, rt::return_kind::r3_r4_f1);
    if (guest) rt::set_fn_mode(c, entry, rt::fn_mode::interpret);
    c.regs.gpr[3] = kGObjs;
    std::vector<u32> seen;
    for (const u32 addr : stores_of([&] { testing::call_keeping_callee_saved(c, entry, testing::kReturnAddress); })) {
      u32 field = ~0u;
      if (addr >= kCursor && addr < kCursor + 4) field = kTheCursor;
      if (addr >= kBuffer && addr < kBuffer + 45)
        for (const u32 f : fields)
          if (addr - kBuffer >= f) field = f;
      if (field != ~0u && (seen.empty() || seen.back() != field)) seen.push_back(field);
    }
    rt::set_fn_mode(c, entry, rt::fn_mode::port);
    return seen;
  };
  std::vector<u32> frame_start = {0, 1, 5, 9};
  std::vector<u32> item = {0, 1, 5, 7, 8, 12, 16, 20, 24, 28, 30, 34, 38, 39, 40, 41, 42, 43};
  for (const bool guest : {true, false}) {
    SCOPED_TRACE(guest ? "our assembly" : "the block");
    std::vector<u32> expected = frame_start;
    expected.push_back(kTheCursor);
    EXPECT_EQ(order(k6E0, frame_start, guest), expected);
    expected = item;
    expected.push_back(kTheCursor);
    EXPECT_EQ(order(k788, item, guest), expected);
  }
}

TEST_F(PatchedWriters, TheWritersStopWithoutTheirCode) {
  const struct {
    u32 offset;
    const char* name;
  } entries[] = {{k6E0, "code_8016E74C_6E0__74470719"}, {k788, "code_8016E74C_788__74470719"}};
  for (const auto& e : entries) {
    for (const u32 word : {0u, kSendOwn, patched_fixture::branch(kSendSite, kSendCode) | 1,
                           patched_fixture::branch(kSendSite, kSendCode) | 2}) {
      rt::write32(c, kSendSite, word);
      c.regs.gpr[3] = kGObjs;
      c.regs.lr = testing::kReturnAddress;
      const std::string expected = word == 0 ? fmt::format("{}: called before playback set it up", e.name)
                                             : fmt::format("{}: unknown word 0x{:08x} at 0x8016e74c", e.name, word);
      EXPECT_EQ(fatal_text_of([&] { block(kSendSite, e.offset).host(c); }), expected);
    }
  }
}

// A frame buffer laid over the writer's own frame: its message's last word
// becomes the return address, into the main part's end, which leads to the
// match start, where the writer has no block.
TEST_F(PatchedWriters, AWriterThatRunsIntoTheMainPartStopsAtItsEnd) {
  place_send();
  const u32 sp = 0x81600000;
  rt::write32(c, kState, sp - 5);
  rt::write32(c, kCursor, 0);
  rt::write32(c, kSceneFrames, kSendCode + 0x8AC);
  c.regs.gpr[1] = sp;
  c.regs.gpr[3] = kGObjs;
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { block(kSendSite, k6E0).host(c); }),
            "internal error: entered unreachable code: code_8016E74C_6E0__74470719: no block at 0x8016e750");
}

}  // namespace
}  // namespace korv::game::patched_match_start_send
