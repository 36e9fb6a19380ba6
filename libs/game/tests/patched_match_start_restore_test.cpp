// The game-info restore of the match start under playback, in lockstep with
// our assembly of it in both floating-point modes: a restore that fits (the
// record, seed, setting bytes, name tags, display names, and the replay's
// code list applied with its backup), the request sent again until the
// device is ready, a reply cut short, and the code's three entries that
// other code calls (the size counter, the applier, the per-frame seed) with
// their stops.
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

namespace korv::game::patched_match_start_restore {
namespace {

using namespace patched_match_start;
using korv::testing::fatal_text_of;

constexpr u32 k318 = 0x318, k33C = 0x33C, k4B0 = 0x4B0;
constexpr u8 kNoTag = 120;

// A player of the recorded start record.
struct Player {
  u8 slot_type;
  u8 tag_index;
  const char* tag;  // the recorded tag; "" for one whose first byte is 0
};

// The device's game-info reply for a ready replay.
struct Reply {
  std::vector<Player> players;
  u32 list_length;
  std::vector<u8> bytes() const {
    std::vector<u8> r(0x221, 0);
    r[0] = 1;
    put32(r, 1, 0x5EED1234);
    for (u32 i = 0; i < 312; ++i) r[5 + i] = u8(0x11 + 3 * i);
    put32(r, 5 + 0x34, std::bit_cast<u32>(1.0f));  // the speed
    put32(r, 5 + 0x38, 0);                         // no callback of the rules copy
    for (u32 i = 0; i < 6; ++i) {
      const Player p = i < players.size() ? players[i] : Player{3, kNoTag, ""};
      r[5 + 0x60 + 36 * i + 1] = p.slot_type;
      r[5 + 0x60 + 36 * i + 0xA] = p.tag_index;
      if (i < 4) {
        for (u32 k = 0; k < 16; ++k) r[0x15D + 16 * i + k] = u8(0xE0 + k);
        for (u32 k = 0; p.tag[k]; ++k) r[0x15D + 16 * i + k] = u8(p.tag[k]);
        if (!p.tag[0]) r[0x15D + 16 * i] = 0;
      }
    }
    for (u32 i = 0; i < 4; ++i) {
      put32(r, 0x13D + 8 * i, 0xA0B0C0D0 + i);
      put32(r, 0x141 + 8 * i, 0x01020304 * (i + 1));
    }
    r[0x19D] = 0x3C;
    r[0x19E] = 1;
    r[0x19F] = 0x77;
    r[0x1A0] = 0x01;
    for (u32 i = 0; i < 124; ++i) r[0x1A1 + i] = u8('a' + i % 26);
    put32(r, 0x21D, list_length);
    return r;
  }
};

// The replay's code list: a word write, a string write of five bytes, an
// insert of two lines, a word write into the upper half (type 05), a slide
// and a condition (no bytes), the end.
constexpr u32 kWordAt = kTargets, kStringAt = kTargets + 0x10, kInsertAt = kTargets + 0x20;
constexpr u32 kHighAt = 0x81100000;
const std::vector<u32> kList = {0x04000000 | (kWordAt & 0x01FFFFFF),
                                0xDEADBEEF,
                                0x06000000 | (kStringAt & 0x01FFFFFF),
                                5,
                                0x48454C4C,
                                0x4F000000,
                                0xC2000000 | (kInsertAt & 0x01FFFFFF),
                                2,
                                0x38600007,
                                0x60000000,
                                0x60000000,
                                0x00000000,
                                0x05100000,
                                0x0BADF00D,
                                0x08000000 | ((kTargets + 0x40) & 0x01FFFFFF),
                                1,
                                2,
                                3,
                                0x20000000 | ((kTargets + 0x50) & 0x01FFFFFF),
                                9,
                                0xFF000000,
                                0x00000000};
constexpr u32 kInsertOffset = 0x18;  // the insert's place in the list

struct PatchedRestore : MatchStartBench, ::testing::Test {
  PatchedRestore() {
    for (u32 i = 0; i < 312; ++i) rt::write8(c, kRecord + i, u8(0x90 + i));
    for (u32 i = 0; i < 12 * kNameSize; ++i) rt::write8(c, kNames + i, u8(0x40 + i % 61));
    for (u32 i = 0; i < 0x80; ++i) rt::write8(c, kTargets + i, u8(0x71 + i));
    rt::write32(c, kHighAt, 0x01020304);
    set_answer(c, kPlayers, 2);
    rt::write32(c, kSeed, 0x0BADCAFE);
  }
  u32 state() { return rt::read32(c, kPlaybackState); }
  // The restore's entries, the record a test places for them.
  void set_state(u32 at, u32 backup) {
    rt::write32(c, kPlaybackState, at);
    rt::write32(c, at + 0x0C, 4);
    rt::write32(c, at + 0x14, backup);
  }
};

struct RestoreCase {
  const char* what;
  Reply reply;
  std::vector<u32> list;
};

TEST_F(PatchedRestore, ARestoreThatFitsFillsTheMatchFromTheReplay) {
  const RestoreCase cases[] = {
      {"four players, a list of every kind of code",
       {{{0, 5, "ALPHA-TAG-16-BYT"}, {0, kNoTag, "NOT USED"}, {1, 7, "A COMPUTER"}, {0, 9, ""}}, 0x58},
       kList},
      {"no human player, a list of its end alone", {{{1, 3, "X"}, {2, 4, "Y"}}, 8}, {0xFF000000, 0}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const RestoreCase& k) {
    reset();
    for (u32 i = 0; i < 0x80; ++i) rt::write8(c, kTargets + i, u8(0x71 + i));
    rt::write32(c, kHighAt, 0x01020304);
    const std::vector<u8> reply = k.reply.bytes();
    set_game_info({reply});
    set_code_list(k.list);
    place_restore();
    check(k.what);

    // The playback state, its buffers, and what the device was sent.
    const u32 s = state(), transfer = rt::read32(c, s), list = rt::read32(c, s + 8);
    const std::vector<Call> allocs = calls_to(at::TUL_MemAlloc);
    std::vector<u32> sizes;
    for (const Call& a : allocs) sizes.push_back(a.r3);
    const u32 backup_size = k.list.size() == 2 ? 4 : 4 + 12 + 13 + 12 + 12;
    EXPECT_EQ(sizes, (std::vector<u32>{0x7AC, 0x221, 0x40, k.reply.list_length, backup_size}));
    EXPECT_EQ(s, kHeap);
    EXPECT_EQ(calls_to(at::memzero).at(0), (Call{at::memzero, s, 0x7AC, calls_to(at::memzero).at(0).r5}));
    EXPECT_EQ(rt::read32(c, s + 4), kHeap + 0xA00);
    EXPECT_EQ(transfer, kHeap + 0x7C0);
    EXPECT_EQ(list, kHeap + 0xA40);
    EXPECT_EQ(rt::read32(c, kCodeListHeader), list - 8);
    const std::vector<Transfer> t = transfers();
    ASSERT_EQ(t.size(), 4u);
    std::vector<u8> request(13, 0);
    request[0] = 0x75;
    put32(request, 1, s + 0x1C);
    put32(request, 5, 0x713);
    EXPECT_EQ(t[0].direction, 1u);
    EXPECT_EQ(t[0].bytes, request);
    EXPECT_EQ(t[1].direction, 0u);
    EXPECT_EQ(t[1].length, 0x221u);
    EXPECT_EQ(t[2].bytes, std::vector<u8>{0x8A});
    EXPECT_EQ(t[3].direction, 0u);
    EXPECT_EQ(t[3].length, k.reply.list_length);
    for (const Call& x : calls_to(at::exi_transfer)) EXPECT_EQ(x.r3, x.r4 == 13 || x.r4 == 0x221 ? transfer : list);

    // The record as recorded, without its start callbacks; the seed.
    std::vector<u8> expected(reply.begin() + 5, reply.begin() + 5 + 312);
    for (u32 i = 0x40; i < 0x5C; ++i) expected[i] = 0;
    for (u32 i = 0; i < 4 && i < k.reply.players.size(); ++i)
      if (k.reply.players[i].slot_type == 0 && k.reply.players[i].tag_index != kNoTag && !k.reply.players[i].tag[0])
        expected[0x60 + 36 * i + 0xA] = kNoTag;
    EXPECT_EQ(bytes(kRecord, 312), expected);
    EXPECT_EQ(rt::read32(c, kSeed), 0x5EED1234u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(rt::read8(c, kSettings1 + i), 0xD0 + i) << i;
      EXPECT_EQ(rt::read8(c, kSettings2 + i), 4 * (i + 1)) << i;
    }
    EXPECT_EQ(rt::read8(c, kStartByte1), 0x3Cu);
    EXPECT_EQ(rt::read8(c, kStartByte2), 1u);
    EXPECT_EQ(rt::read8(c, kStartByte3), 0x77u);
    EXPECT_EQ(rt::read8(c, s + 0x72F), 0x01u);
    EXPECT_EQ(bytes(s + 0x730, 124), slice(reply, 0x1A1, 124));

    // The name records of the human players with a tag: created, the tag's
    // bytes in the record's text as far as the record goes, the next record
    // untouched.
    std::vector<u32> created;
    for (const Call& x : calls_to(at::CreateNameAtIndex)) created.push_back(x.r3);
    std::vector<u32> tagged;
    for (u32 i = 0; i < 4 && i < k.reply.players.size(); ++i)
      if (k.reply.players[i].slot_type == 0 && k.reply.players[i].tag_index != kNoTag)
        tagged.push_back(k.reply.players[i].tag_index);
    EXPECT_EQ(created, tagged);
    EXPECT_EQ(calls_to(at::GetPersistentNameData).size(), tagged.size());
    for (u32 i = 0; i < 4 && i < k.reply.players.size(); ++i) {
      const Player& p = k.reply.players[i];
      if (p.slot_type != 0 || p.tag_index == kNoTag || !p.tag[0]) continue;
      const u32 record = kNames + kNameSize * p.tag_index;
      EXPECT_EQ(bytes(record + kNameText, 12), slice(reply, 0x15D + 16 * i, 12)) << i;
      EXPECT_EQ(rt::read8(c, record + kNameSize), u8(0x40 + (kNameSize * (p.tag_index + 1)) % 61)) << i;
    }

    // Both passes over the list, with the callbacks taken from the code.
    const std::vector<Call> passes = calls_to(at::process_code_list);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0], (Call{at::process_code_list, list, kRestoreCode + k318, 0}));
    EXPECT_EQ(passes[1], (Call{at::process_code_list, list, kRestoreCode + k33C, 0}));
    // The codes applied, each backed up first, the backup list ended.
    const u32 backup = rt::read32(c, s + 0x10);
    EXPECT_EQ(rt::read32(c, s + 0x0C), backup_size);
    if (k.list.size() == 2) {
      EXPECT_EQ(rt::read32(c, backup), 0u);
      EXPECT_EQ(rt::read32(c, s + 0x14), backup);
      EXPECT_EQ(rt::read32(c, kWordAt), 0x71727374u);
    } else {
      std::vector<u8> records;
      const auto record = [&](u32 addr, std::vector<u8> old) {
        std::vector<u8> r(8, 0);
        put32(r, 0, addr);
        put32(r, 4, u32(old.size()));
        r.insert(r.end(), old.begin(), old.end());
        records.insert(records.end(), r.begin(), r.end());
      };
      record(kWordAt, {0x71, 0x72, 0x73, 0x74});
      record(kStringAt, {0x81, 0x82, 0x83, 0x84, 0x85});
      record(kInsertAt, {0x91, 0x92, 0x93, 0x94});
      record(kHighAt, {0x01, 0x02, 0x03, 0x04});
      records.insert(records.end(), {0, 0, 0, 0});
      EXPECT_EQ(bytes(backup, u32(records.size())), records);
      EXPECT_EQ(rt::read32(c, s + 0x14), backup + u32(records.size()) - 4);
      EXPECT_EQ(rt::read32(c, kWordAt), 0xDEADBEEFu);
      EXPECT_EQ(bytes(kStringAt, 6), (std::vector<u8>{'H', 'E', 'L', 'L', 'O', 0x86}));
      const u32 insert = list + kInsertOffset;
      EXPECT_EQ(rt::read32(c, kInsertAt), patched_fixture::branch(kInsertAt, insert + 8));
      EXPECT_EQ(rt::read32(c, s + 0x18), patched_fixture::branch(kInsertAt, insert + 8));
      EXPECT_EQ(rt::read32(c, insert + 8 * 2 + 4), patched_fixture::branch(insert + 8 * 2 + 4, kInsertAt + 4));
      EXPECT_EQ(rt::read32(c, kHighAt), 0x0BADF00Du);
      for (u32 i = 0x40; i < 0x58; ++i) EXPECT_EQ(rt::read8(c, kTargets + i), u8(0x71 + i)) << i;
    }
    const std::vector<Call> flushes = calls_to(at::TRK_flush_cache);
    ASSERT_FALSE(flushes.empty());
    EXPECT_EQ(flushes.back().r3, list);
    EXPECT_EQ(flushes.back().r4, k.reply.list_length);
    // The per-frame seed on an entity of its own.
    const Call create = calls_to(at::GObj_Create).at(0);
    EXPECT_EQ((std::vector<u32>{create.r3, create.r4, create.r5}), (std::vector<u32>{4, 7, 0}));
    EXPECT_EQ(calls_to(at::TUL_GObj_SetupProc).at(0), (Call{at::TUL_GObj_SetupProc, kGObjs, kRestoreCode + k4B0, 0}));
    // The match start goes on with the pause handlers.
    EXPECT_EQ(calls_to(at::gm_SetDbPauseInputHandlers).at(0).r3, 0x8016BAF4u);
  });
}

// Not ready: a retrace, then the request again, without limit.
struct WaitCase {
  const char* what;
  std::vector<u8> statuses;  // of the replies before the ready one
  bool short_replies;        // the waiting replies one byte long (zero-filled)
};

TEST_F(PatchedRestore, TheRequestIsSentAgainUntilTheDeviceIsReady) {
  const WaitCase cases[] = {
      {"one reply not ready", {0}, true},
      {"a reply of the replay's end, then one not there yet", {2, 0}, false},
      {"three replies not ready", {0, 3, 0}, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WaitCase& k) {
    reset();
    std::vector<std::vector<u8>> replies;
    for (const u8 status : k.statuses) {
      std::vector<u8> waiting = k.short_replies ? std::vector<u8>{status} : Reply{{}, 8}.bytes();
      waiting[0] = status;
      replies.push_back(waiting);
    }
    replies.push_back(Reply{{}, 8}.bytes());
    set_game_info(replies);
    set_code_list({0xFF000000, 0});
    place_restore();
    check(k.what);
    const u32 waits = u32(k.statuses.size());
    EXPECT_EQ(calls_to(at::VIWaitForRetrace).size(), waits);
    const std::vector<Transfer> t = transfers();
    ASSERT_EQ(t.size(), 2 * (waits + 1) + 2);
    for (u32 i = 0; i <= waits; ++i) {
      EXPECT_EQ(t[2 * i].bytes.at(0), 0x75u) << i;
      EXPECT_EQ(t[2 * i].length, 13u) << i;
      EXPECT_EQ(t[2 * i + 1].length, 0x221u) << i;
    }
    // Each wait comes between a reply and the next request.
    std::vector<u32> order;
    for (const Call& x : calls())
      if (x.target == at::exi_transfer || x.target == at::VIWaitForRetrace) order.push_back(x.target);
    for (u32 i = 0; i < waits; ++i) EXPECT_EQ(order.at(3 * i + 2), at::VIWaitForRetrace) << i;
    EXPECT_EQ(rt::read32(c, kSeed), 0x5EED1234u);
  });
}

// A ready reply cut short: what it lacks is zero, so the code list is
// empty, its allocation gives nothing, and the request byte's store to
// address 0 stops the run on both sides.
TEST_F(PatchedRestore, AReplyCutShortStopsAtItsEmptyCodeList) {
  std::vector<u8> cut = Reply{{{0, 5, "TAG"}}, 0x58}.bytes();
  cut.resize(0x100);
  set_game_info({cut});
  place_restore();
  use_variant();
  c.regs.gpr[3] = kRecord;
  c.regs.lr = testing::kReturnAddress;
  const std::string text = fatal_text_of([&] { bench.check(kEntry); });
  EXPECT_NE(text.find("0x00000000"), std::string::npos) << text;
  EXPECT_EQ(calls_to(at::TUL_MemAlloc).back().r3, 0u);
}

// The size counter: 8 bytes of record and the bytes each writing code
// writes; nothing for a code that writes none.
TEST_F(PatchedRestore, TheSizeCounterAddsARecordForEachWritingCode) {
  place_restore();
  struct Case {
    const char* what;
    u32 type, length, size;
  };
  const Case cases[] = {
      {"no bytes", 0x08, 0, 4}, {"a word", 0x04, 4, 16}, {"a string of five", 0x06, 5, 17}, {"an insert", 0xC2, 4, 16}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    reset();
    place_restore();
    set_state(0x80580000, 0x80590000);
    c.regs.gpr[6] = 0x66666666;
    check_block(k.what, block(kRestoreSite, k318), kRestoreCode, {k.type, 0x805A0000, k.length});
    EXPECT_EQ(rt::read32(c, 0x80580000 + 0x0C), k.size);
    EXPECT_EQ(c.regs.gpr[4], 0x805A0000u);
    EXPECT_EQ(c.regs.gpr[5], k.length);
  });
}

// The applier, one code at a time: the target's old bytes to the backup
// list, then the code's bytes to the target.
struct ApplyCase {
  const char* what;
  u32 type;
  std::vector<u32> code;
  u32 target, length;
  std::vector<u8> written;  // at the target
};

TEST_F(PatchedRestore, TheApplierBacksUpAndWritesOneCode) {
  constexpr u32 kState = 0x80580000, kBackup = 0x80590001, kCode = 0x805A0000;
  const ApplyCase cases[] = {
      {"a word write", 0x04, {0x045C0000, 0xCAFEBABE}, kTargets, 4, {0xCA, 0xFE, 0xBA, 0xBE}},
      {"a word write into the upper half", 0x04, {0x05100000, 0x11223344}, kHighAt, 4, {0x11, 0x22, 0x33, 0x44}},
      {"a string of five",
       0x06,
       {0x065C0010, 5, 0x41424344, 0x45464748},
       kTargets + 0x10,
       5,
       {'A', 'B', 'C', 'D', 'E'}},
      {"a type of its own with two bytes", 0x02, {0x025C0020, 0xABCD0000}, kTargets + 0x20, 2, {0xAB, 0xCD}},
      {"nothing to write", 0x04, {0x045C0000, 0xCAFEBABE}, kTargets, 0, {}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ApplyCase& k) {
    reset();
    place_restore();
    set_state(kState, kBackup);
    for (u32 i = 0; i < 0x40; ++i) rt::write8(c, kTargets + i, u8(0x71 + i));
    rt::write32(c, kHighAt, 0x01020304);
    for (std::size_t i = 0; i < k.code.size(); ++i) rt::write32(c, kCode + 4 * u32(i), k.code[i]);
    std::vector<u8> old = bytes(k.target, k.length);
    check_block(k.what, block(kRestoreSite, k33C), kRestoreCode, {k.type, kCode, k.length});
    EXPECT_EQ(bytes(k.target, k.length), k.written);
    if (k.length == 0) {
      EXPECT_TRUE(calls().empty());
      EXPECT_EQ(rt::read32(c, kState + 0x14), kBackup);
      return;
    }
    std::vector<u8> record(8, 0);
    put32(record, 0, k.target);
    put32(record, 4, k.length);
    record.insert(record.end(), old.begin(), old.end());
    EXPECT_EQ(bytes(kBackup, u32(record.size())), record);
    EXPECT_EQ(rt::read32(c, kState + 0x14), kBackup + 8 + k.length);
    EXPECT_EQ(calls_to(at::TRK_flush_cache).at(0),
              (Call{at::TRK_flush_cache, k.target, k.length, calls_to(at::TRK_flush_cache).at(0).r5}));
    EXPECT_EQ(rt::read32(c, kState + 0x0C), 4u);
  });
}

// An insert of three lines: a branch from its target to its first word, its
// last word a branch back behind the target, and the order of the stores:
// the branch word into the state, the code's last word, the backup record,
// the cursor, then the target.
TEST_F(PatchedRestore, TheApplierPlacesAnInsert) {
  constexpr u32 kState = 0x80580000, kBackup = 0x80590000, kCode = 0x805A0000;
  const std::vector<u32> insert = {0xC25C0030, 3, 0x38600001, 0x38800002, 0x38A00003, 0x38C00004, 0x38E00005, 0};
  const u32 last = kCode + 8 * 3 + 4, target = kTargets + 0x30;
  const auto set_up = [&] {
    reset();
    place_restore();
    set_state(kState, kBackup);
    rt::write32(c, target, 0x7C0802A6);
    for (std::size_t i = 0; i < insert.size(); ++i) rt::write32(c, kCode + 4 * u32(i), insert[i]);
  };
  in_both_fp_modes("an insert of three lines", [&](const char* what) {
    set_up();
    check_block(what, block(kRestoreSite, k33C), kRestoreCode, {0xC2, kCode, 4});
    EXPECT_EQ(rt::read32(c, target), patched_fixture::branch(target, kCode + 8));
    EXPECT_EQ(rt::read32(c, last), patched_fixture::branch(last, target + 4));
    EXPECT_EQ(bytes(kBackup, 12), (std::vector<u8>{0x80, 0x5C, 0x00, 0x30, 0, 0, 0, 4, 0x7C, 0x08, 0x02, 0xA6}));
  });
  // The stores of the block and of the guest code, in order.
  const auto watched = [&](bool guest) {
    set_up();
    const patched::InjectedBlock& b = block(kRestoreSite, k33C);
    bench.register_port(kRestoreCode + k33C, b.host, rt::return_kind::r3_r4_f1);
    if (guest) rt::set_fn_mode(c, kRestoreCode + k33C, rt::fn_mode::interpret);
    c.regs.gpr[3] = 0xC2;
    c.regs.gpr[4] = kCode;
    c.regs.gpr[5] = 4;
    std::vector<u32> order;
    const auto in = [](u32 a, u32 lo, u32 n) { return a >= lo && a < lo + n; };
    for (const u32 addr : stores_of([&] { testing::call_keeping_callee_saved(c, kRestoreCode + k33C, testing::kReturnAddress); })) {
      const u32 place = in(addr, kState + 0x18, 4)   ? 1
                        : in(addr, last, 4)          ? 2
                        : in(addr, kBackup, 12)      ? 3
                        : in(addr, kState + 0x14, 4) ? 4
                        : in(addr, target, 4)        ? 5
                                                     : 0;
      if (place && (order.empty() || order.back() != place)) order.push_back(place);
    }
    rt::set_fn_mode(c, kRestoreCode + k33C, rt::fn_mode::port);
    return order;
  };
  const std::vector<u32> expected = {1, 2, 3, 4, 5};
  EXPECT_EQ(watched(true), expected);
  EXPECT_EQ(watched(false), expected);
}

// The seed of each fetched frame that has one, frame after frame.
TEST_F(PatchedRestore, TheSeedProcRestoresEachFramesSeed) {
  constexpr u32 kState = 0x80580000, kFrame = 0x80581000;
  struct Frame {
    const char* what;
    u8 flag;
    u32 seed;
    u32 after;
  };
  const Frame frames[] = {
      {"a frame with its seed", 1, 0x11111111, 0x11111111},
      {"a frame without one", 0, 0x22222222, 0x11111111},
      {"a flag of another value", 0x80, 0x33333333, 0x33333333},
      {"a seed of zero", 1, 0, 0},
      {"none again", 0, 0x44444444, 0},
  };
  in_both_fp_modes("frames of a replay", [&](const char*) {
    reset();
    place_restore();
    rt::write32(c, kPlaybackState, kState);
    rt::write32(c, kState, kFrame);
    rt::write32(c, kSeed, 0x0BADCAFE);
    for (const Frame& f : frames) {
      rt::write8(c, kFrame, 1);
      rt::write8(c, kFrame + 1, 0);
      rt::write8(c, kFrame + 2, f.flag);
      for (u32 i = 0; i < 4; ++i) rt::write8(c, kFrame + 3 + i, u8(f.seed >> (24 - 8 * i)));
      check_block(f.what, block(kRestoreSite, k4B0), kRestoreCode, {kGObjs});
      EXPECT_EQ(rt::read32(c, kSeed), f.after) << f.what;
    }
  });
}

TEST_F(PatchedRestore, TheEntriesStopWithoutTheirCode) {
  const struct {
    u32 offset;
    const char* name;
  } entries[] = {{k318, "code_8016E748_318__3396e165"},
                 {k33C, "code_8016E748_33C__3396e165"},
                 {k4B0, "code_8016E748_4B0__3396e165"}};
  for (const auto& e : entries) {
    for (const u32 word : {0u, kRestoreOwn, patched_fixture::branch(kRestoreSite, kRestoreCode) | 1,
                           patched_fixture::branch(kRestoreSite, kRestoreCode) | 2, 0x60000000u}) {
      rt::write32(c, kRestoreSite, word);
      c.regs.gpr[5] = 0;
      c.regs.lr = testing::kReturnAddress;
      const std::string expected = word == 0 ? fmt::format("{}: called before playback set it up", e.name)
                                             : fmt::format("{}: unknown word 0x{:08x} at 0x8016e748", e.name, word);
      EXPECT_EQ(fatal_text_of([&] { block(kRestoreSite, e.offset).host(c); }), expected);
    }
  }
}

// An applier whose saved return address a callee moved into the main
// body's end: the body's last word leads to the match start, where the
// entry has no block.
void return_into_main_end(rt::Cpu& c) {
  memcpy_standin(c);
  rt::write32(c, c.regs.gpr[1] + 0xE4, kRestoreCode + 0x4F4);
}

TEST_F(PatchedRestore, AnEntryThatRunsIntoTheMainBodyStopsAtItsEnd) {
  place_restore();
  set_state(0x80580000, 0x80590000);
  rt::write32(c, 0x805A0000, 0x045C0000);
  rt::write32(c, 0x805A0004, 0xCAFEBABE);
  bench.register_port(at::memcpy, return_into_main_end, rt::return_kind::r3);
  c.regs.gpr[3] = 0x04;
  c.regs.gpr[4] = 0x805A0000;
  c.regs.gpr[5] = 4;
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { block(kRestoreSite, k33C).host(c); }),
            "internal error: entered unreachable code: code_8016E748_33C__3396e165: no block at 0x8016e74c");
}

}  // namespace
}  // namespace korv::game::patched_match_start_restore
