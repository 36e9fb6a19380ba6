// Sound ids and banks: the bank of an id, a bank's id range, the group list
// by decreasing size, the bank-33 substitution, playing after loading the
// bank, and the sound test's lists chosen by language.
#include <fmt/format.h>
#include <array>

#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

// These tests fill small bank, pair and list tables in memory and check what the id functions
// return or which calls they make. The ranges set here are the base for the rest: an id leads to
// its bank, and the bank's info bytes and state then decide whether a sound is swapped, loaded
// first or started at once. Index 55 is the answer for an id that no range holds, so its table
// entries still matter. Tests that need other ranges change them with set_range, whose two ends
// are inclusive.
class SoundIds : public Audio {
 protected:
  SoundIds() {
    // Bank i holds ids 1000·i+10 .. 1000·i+500; bank 7 overlaps bank 6.
    for (u32 i = 0; i < 56; ++i) set_range(i, 1000 * i + 10, 1000 * i + 500);
    set_range(7, 6400, 7500);
  }
  void set_range(u32 bank, u32 first, u32 last) {
    w32(g::id_range + 8 * bank, first);
    w32(g::id_range + 8 * bank + 4, last);
  }
};

// The first bank whose range holds the id wins: 6450 lies in both 6 and 7 and gives 6, while 6501
// is past the end of bank 6 and gives 7. 539999 gives 55 until bank 54 is widened to cover it.
// With a first id of -100, an unsigned comparison would put 3100 below bank 3 and miss it.
TEST_F(SoundIds, BankOfAnId) {
  const std::pair<u32, u32> cases[] = {{10, 0},       {500, 0},         {9, 55},      {501, 55},   {6450, 6},
                                       {6501, 7},     {54010, 54},      {54500, 54},  {55010, 55}, {540000, 55},
                                       {u32(-1), 55}, {0x80000000, 55}, {539999, 55}, {33250, 33}};
  for (const auto& [id, bank] : cases) EXPECT_EQ(run(fn::bank_of, {id}), bank) << i32(id);
  set_range(54, 530000, 539999);
  EXPECT_EQ(run(fn::bank_of, {539999}), 54u);
  // Signed bounds: a negative first id.
  set_range(3, u32(-100), 3500);
  EXPECT_EQ(run(fn::bank_of, {20}), 0u);
  EXPECT_EQ(run(fn::bank_of, {3100}), 3u);
}

// For 55 and -1 the range call returns 1 and leaves both targets as they were; for a real bank it
// returns 0. A null target is skipped, so one store is expected for bank 3. The info byte is
// sign-extended, which turns 0xF0 into -16.
TEST_F(SoundIds, RangeAndByteOfABank) {
  constexpr u32 p = 0x80510000, q = 0x80510004;
  w32(p, 0xAAAA);
  w32(q, 0xBBBB);
  EXPECT_EQ(run(fn::bank_range, {55, p, q}), 1u);
  EXPECT_EQ(run(fn::bank_range, {u32(-1), p, q}), 1u);
  EXPECT_EQ(r32(p), 0xAAAAu);
  EXPECT_EQ(r32(q), 0xBBBBu);
  regs().gpr[3] = 3;
  regs().gpr[4] = 0;
  regs().gpr[5] = q;
  EXPECT_EQ(stores(fn::bank_range), std::vector<std::string>{fmt_store(q, 3500)});
  EXPECT_EQ(regs().gpr[3], 0u);
  EXPECT_EQ(run(fn::bank_range, {54, p, 0}), 0u);
  EXPECT_EQ(r32(p), 54010u);
  w8(g::bank_info + 4 * 54 + 3, 0xF0);
  w8(g::bank_info + 4 * 2 + 3, 0x21);
  w8(g::bank_info + 4 * 55 + 3, 0x44);
  EXPECT_EQ(run(fn::bank_byte3, {54}), u32(-16));
  EXPECT_EQ(run(fn::bank_byte3, {2}), 0x21u);
  EXPECT_EQ(run(fn::bank_byte3, {55}), 0u);
  EXPECT_EQ(run(fn::bank_byte3, {u32(-1)}), 0u);
}

// The group list's steps on the host: insertion at each place j of the
// first unmarked bank of the group larger than the one there.
std::array<u32, 56> group_list_of(const std::array<i8, 56>& group, const std::array<u32, 56>& size, i32 g) {
  std::array<u32, 56> list;
  list.fill(55);
  std::array<bool, 56> marked{};
  for (u32 j = 0; j < 56; ++j)
    for (u32 d = 0; d < 56; ++d) {
      // The strict comparison keeps ties in index order. For sizes 1, 3, 2 in banks 0, 1, 2 and an
      // empty place of size 0, place 0 takes bank 0 and then bank 1, which pushes bank 0 on; place
      // 1 then takes bank 2 ahead of bank 0.
      if (group[d] != g || marked[d] || !(size[list[j]] < size[d])) continue;
      for (u32 k = 55; k > j; --k) list[k] = list[k - 1];
      list[j] = d;
      marked[d] = true;
    }
  return list;
}

TEST_F(SoundIds, GroupListByDecreasingSize) {
  struct Case {
    const char* name;
    std::array<i8, 56> group;
    std::array<u32, 56> size;
    i32 g;
  };
  std::vector<Case> cases;
  Case plain{"sizes and ties", {}, {}, 4};
  plain.group.fill(0);
  for (u32 i = 0; i < 56; ++i) plain.size[i] = 0x1000 + 0x100 * (i % 7);
  plain.size[55] = 0;
  for (const u32 b : {3u, 9u, 10u, 17u, 30u, 44u, 50u}) plain.group[b] = 4;
  plain.size[10] = plain.size[3];  // a tie keeps index order
  plain.size[44] = 0;              // not larger than the empty place
  plain.size[50] = 0x80000000;     // sizes compare unsigned
  // The expected order is 50, then 3, 10 and 17 at 0x1300, then 9 and 30 at 0x1200, then 55 to the
  // end. Bank 44 with size 0 never gets in.
  cases.push_back(plain);
  Case none = plain;
  none.name = "no bank of the group";
  none.g = 9;
  cases.push_back(none);
  Case negative = plain;
  negative.name = "a negative group, bank 55 in it";
  negative.group[5] = -3;
  negative.group[55] = -3;
  negative.group[20] = -3;
  negative.size[55] = 0x1200;
  negative.g = -3;
  // Bank 20 has size 0x1600 and bank 5 has 0x1500, so they come first. Bank 55 is not larger than
  // itself and cannot be told from an empty place.
  cases.push_back(negative);
  Case big55 = plain;
  big55.name = "the empty place larger than every bank";
  big55.size[55] = 0xFFFFFFFF;
  cases.push_back(big55);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 56; ++i) {
      w8(g::bank_info + 4 * i, u8(c.group[i]));
      w32(g::bank_size + 8 * i, c.size[i]);
      w32(g::group_list + 4 * i, 0xEEEE);
    }
    run(fn::group_list, {u32(c.g)});
    const std::array<u32, 56> expect = group_list_of(c.group, c.size, c.g);
    for (u32 i = 0; i < 56; ++i) EXPECT_EQ(r32(g::group_list + 4 * i), expect[i]) << i;
  }
  // The plain case in words: 50 (unsigned largest), then by size, ties in order.
  EXPECT_EQ(group_list_of(plain.group, plain.size, 4)[0], 50u);
}

// In state 2 an id is swapped for its bank 33 partner; in the other states tested a bank 33 id is
// swapped back. The first match wins, so 6100 gives 33100, though 33999 still leads back to 6100.
// 12100, 14100 and 2100 have partners but stay as they are in state 2, yet 33600 does return 2100
// in state 1.
TEST_F(SoundIds, Bank33Substitution) {
  for (u32 i = 0; i < 75; ++i) {
    w32(g::id_pairs + 8 * i, 1);
    w32(g::id_pairs + 8 * i + 4, 1);
  }
  const std::pair<u32, u32> pairs[] = {{6100, 33100},  {13100, 33200}, {31200, 33300}, {12100, 33400},
                                       {14100, 33500}, {15100, 33150}, {6100, 33999},  {2100, 33600}};
  for (u32 i = 0; i < 8; ++i) {
    w32(g::id_pairs + 8 * i, pairs[i].first);
    w32(g::id_pairs + 8 * i + 4, pairs[i].second);
  }
  // Widened from 33500 so that 33600 and 33999 count as ids of bank 33.
  set_range(33, 33010, 33999);
  w32(g::id_pairs + 8 * 73, 9100);  // the last one searched
  w32(g::id_pairs + 8 * 73 + 4, 33410);
  w32(g::id_pairs + 8 * 74, 10100);  // not searched
  w32(g::id_pairs + 8 * 74 + 4, 33420);
  struct Case {
    u32 state33, id, expect;
  };
  const Case cases[] = {
      {2, 6100, 33100},  {2, 13100, 33200},       {2, 31200, 33300},   {2, 12100, 12100}, {2, 14100, 14100},
      {2, 15100, 33150}, {2, 2100, 2100},         {2, 9100, 33410},    {2, 10100, 10100}, {2, 6200, 6200},
      {2, 33100, 33100}, {1, 6100, 6100},         {1, 33100, 6100},    {1, 33999, 6100},  {1, 33600, 2100},
      {1, 33420, 33420}, {u32(-1), 33500, 14100}, {2, 540000, 540000}, {1, 32100, 32100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state33 << " " << c.id);
    w32(g::state + 4 * 33, c.state33);
    EXPECT_EQ(run(fn::substitute, {c.id}), c.expect);
  }
}

// Two info bytes have separate jobs: byte 1 equal to 5 starts the sound without a load, and byte 2
// equal to 5 protects the bank's words from the reset. State 1 does not spare the load; state 2
// does.
TEST_F(SoundIds, PlayAfterLoadingTheBank) {
  answer(ext::StartParam, 0x66);
  answer(ext::SFXLoad, 0x4321);
  w32(g::ssm_stem_pos, 7);
  w32(g::ssm_files + 4 * 6, 0x80520000);
  for (u32 i = 0; i < 56; ++i) w8(g::bank_info + 4 * i + 2, i % 3 == 0 ? 5 : 1);
  // A bank of kind 5: only the start.
  w8(g::bank_info + 4 * 6 + 1, 5);
  fill_bank_words(7, 7, 7, 7);
  EXPECT_EQ(run(fn::play_loaded, {6200}), 0x66u);
  EXPECT_EQ(targets(), std::vector<u32>{ext::StartParam});
  EXPECT_EQ(args_of(ext::StartParam, 5), (Calls{{6200, 254, 128, 0, 7}}));
  // Resident and confirmed: every sound stopped, nothing loaded.
  w8(g::bank_info + 4 * 6 + 1, 4);
  w32(g::state + 4 * 6, 2);
  clear_calls();
  run(fn::play_loaded, {6200});
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOffAll, ext::StartParam}));
  // Not confirmed: region 2 emptied, the bank words reset, the bank loaded.
  w32(g::state + 4 * 6, 1);
  clear_calls();
  run(fn::play_loaded, {6200});
  EXPECT_EQ(targets(), (std::vector<u32>{ext::KeyOffAll, ext::UnloadBank, ext::strcpy, ext::SFXLoad, ext::WaitForLoads,
                                         ext::StartParam}));
  EXPECT_EQ(args_of(ext::UnloadBank, 1), (Calls{{2}}));
  EXPECT_EQ(args_of(ext::strcpy, 2), (Calls{{g::cur_ssm_file + 7, 0x80520000}}));
  EXPECT_EQ(args_of(ext::SFXLoad, 4), (Calls{{g::cur_ssm_file, 2, 0, 0}}));
  EXPECT_EQ(args_of(ext::WaitForLoads, 1), (Calls{{ext::wait_step}}));
  for (u32 i = 0; i < 56; ++i) {
    SCOPED_TRACE(i);
    // Bank 55 has byte 2 equal to 1 but keeps its words because the reset stops at 54. Bank 6 is
    // protected, yet its own load then writes its state and handle.
    const u32 kept = i == 55 || i % 3 == 0;
    EXPECT_EQ(r32(g::request + 4 * i), kept ? 7 : u32(-1));
    EXPECT_EQ(r32(g::committed + 4 * i), kept ? 7 : u32(-1));
    EXPECT_EQ(r32(g::state + 4 * i), i == 6 ? 2 : kept ? 7 : u32(-1));
    EXPECT_EQ(r32(g::handle + 4 * i), i == 6 ? 0x4321 : kept ? 7 : u32(-1));
  }
  // An unknown id: bank 55's entries decide.
  w8(g::bank_info + 4 * 55 + 1, 5);
  clear_calls();
  run(fn::play_loaded, {600000});
  EXPECT_EQ(args_of(ext::StartParam, 5), (Calls{{600000, 254, 128, 0, 7}}));
  EXPECT_EQ(targets(), std::vector<u32>{ext::StartParam});
}

// The two language answers choose one of four arrays, and a setting of 7 counts the same as 1. The
// lists hold 0 to 7 ids, a different number each, so a count alone shows which array and list were
// read.
TEST_F(SoundIds, SoundListsByLanguage) {
  run(fn::load_lists);
  EXPECT_EQ(args_of(ext::LoadSymbols, 4), (Calls{{0x803BC8FC, g::list_set, 0x803BC908, 0}}));
  constexpr u32 set = 0x80530000;
  w32(g::list_set, set);
  // Four list arrays (offsets 0, 4, 8, 12), each with two lists.
  for (u32 o = 0; o < 4; ++o) {
    const u32 array = 0x80531000 + 0x100 * o;
    w32(set + 4 * o, array);
    for (u32 k = 0; k < 2; ++k) {
      const u32 list = 0x80532000 + 0x100 * (2 * o + k);
      w32(array + 4 * k, list);
      const u32 n = 2 * o + k;  // ids before the end mark
      for (u32 i = 0; i < n; ++i) w32(list + 4 * i, 1000 * o + 10 * k + i);
      w32(list + 4 * n, kNoSound);
    }
  }
  struct Case {
    u32 setting_us, saved_us, offset;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}, {1, 0, 3}, {7, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setting_us << c.saved_us);
    answer(ext::IsSettingUS, c.setting_us);
    answer(ext::IsSavedLanguageUS, c.saved_us);
    for (u32 k = 0; k < 2; ++k) {
      clear_calls();
      EXPECT_EQ(run(fn::list_count, {k}), 2 * c.offset + k);
      EXPECT_EQ(targets(), (std::vector<u32>{ext::IsSettingUS, ext::IsSavedLanguageUS}));
      clear_calls();
      // List 0 of the first array is empty, so its word 0 is already the end mark.
      EXPECT_EQ(run(fn::list_word, {k, 0}), 2 * c.offset + k == 0 ? kNoSound : 1000 * c.offset + 10 * k);
      EXPECT_EQ(targets(), (std::vector<u32>{ext::IsSettingUS, ext::IsSavedLanguageUS}));
      EXPECT_EQ(run(fn::list_word, {k, 2 * c.offset + k}), kNoSound);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub14b
