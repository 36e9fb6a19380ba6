// The bank loader: the pick by load class, the recount of the totals,
// eviction by rank until the requests fit, cancelling loads in flight, and
// the completion callback that marks a bank resident and chains the next.
#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

class SoundLoader : public Audio {
 protected:
  SoundLoader() {
    fill_bank_words(u32(-1), u32(-1), u32(-1), u32(-1));
    for (u32 i = 0; i < 56; ++i) {
      w8(g::bank_info + 4 * i + 1, 0);
      w8(g::bank_info + 4 * i + 2, 4);
      w32(g::bank_size + 8 * i, 0x100 * (i + 1));
      w32(g::ssm_files + 4 * i, 0x80520000 + 16 * i);
    }
    w32(g::ssm_stem_pos, 10);
  }
  void bank(u32 i, u32 cls, u32 rank, u32 committed, u32 state, u32 handle) {
    w8(g::bank_info + 4 * i + 1, u8(cls));
    w8(g::bank_info + 4 * i + 2, u8(rank));
    w32(g::committed + 4 * i, committed);
    w32(g::state + 4 * i, state);
    w32(g::handle + 4 * i, handle);
  }
};

TEST_F(SoundLoader, PickPrefersTheHigherLoadClass) {
  EXPECT_EQ(run(fn::pick), u32(-1));
  bank(2, 3, 0, 1, u32(-1), u32(-1));
  bank(50, 4, 0, 1, u32(-1), 0x99);  // the handle is not looked at
  EXPECT_EQ(run(fn::pick), 50u);
  bank(50, 4, 0, 1, 1, 0x99);
  EXPECT_EQ(run(fn::pick), 2u);
  bank(1, 3, 0, 1, u32(-1), u32(-1));
  EXPECT_EQ(run(fn::pick), 1u);
  bank(1, 5, 0, 1, u32(-1), u32(-1));
  bank(2, 5, 0, 1, u32(-1), u32(-1));
  EXPECT_EQ(run(fn::pick), u32(-1));
  bank(55, 4, 0, 1, u32(-1), u32(-1));  // index 55 is never visited
  EXPECT_EQ(run(fn::pick), u32(-1));
  bank(30, 0, 0, 2, u32(-1), u32(-1));  // committed must be exactly 1
  EXPECT_EQ(run(fn::pick), u32(-1));
  bank(31, 0, 0, 1, u32(-1), u32(-1));
  EXPECT_EQ(run(fn::pick), 31u);
}

TEST_F(SoundLoader, RecountTotals) {
  w32(g::to_load_bytes, 0x1111);
  w32(g::committed_bytes, 0x2222);
  w32(g::resident_bytes, 0x3333);
  bank(0, 0, 0, 1, u32(-1), 0);  // requested, not resident: committed and to load
  bank(1, 0, 0, u32(-1), 2, 0);  // resident only
  bank(2, 0, 0, 1, 1, 0);        // both
  bank(3, 5, 0, 7, 0, 0);        // "not -1" whatever the value or class
  bank(55, 0, 0, 1, 1, 0);       // never counted
  const std::vector<std::string> s = stores(fn::recount);
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 3),
            (std::vector<std::string>{fmt_store(g::to_load_bytes, 0), fmt_store(g::committed_bytes, 0),
                                      fmt_store(g::resident_bytes, 0)}));
  EXPECT_EQ(r32(g::to_load_bytes), 0x100u);
  EXPECT_EQ(r32(g::committed_bytes), 0x100u + 0x300 + 0x400);
  EXPECT_EQ(r32(g::resident_bytes), 0x200u + 0x300 + 0x400);
}

TEST_F(SoundLoader, EvictionByRankUntilTheRequestsFit) {
  // Nothing to load: no eviction, no defragmentation.
  w32(g::to_load_bytes, 0);
  w32(g::bank_total, 0);
  w32(g::resident_bytes, 0x10000);
  bank(4, 0, 0, u32(-1), 1, 0x44);
  EXPECT_TRUE(stores(fn::evict).empty());
  EXPECT_TRUE(targets().empty());
  // Enough room: nothing evicted, region 2 still defragmented.
  w32(g::to_load_bytes, 0x100);
  w32(g::bank_total, 0x10100);
  EXPECT_TRUE(stores(fn::evict).empty());
  EXPECT_EQ(targets(), (std::vector<u32>{ext::BankDeflag, ext::BankDeflagSync}));
  EXPECT_EQ(args_of(ext::BankDeflag, 1), (Calls{{2}}));
  // Short by 0x900: rank 0 banks in index order first (4: 0x500, 9: 0xA00),
  // the committed one kept, rank 1 untouched.
  bank(1, 0, 1, u32(-1), 1, 0x11);
  bank(6, 0, 0, 1, 2, 0x66);
  bank(9, 0, 0, u32(-1), 2, 0x99);
  bank(12, 0, 0, u32(-1), 1, 0xCC);
  w32(g::bank_total, 0x10100 - 0x900);
  clear_calls();
  run(fn::evict);
  EXPECT_EQ(args_of(ext::GroupDataRemove, 1), (Calls{{0x44}, {0x99}}));
  EXPECT_EQ(r32(g::resident_bytes), 0x10000u - 0x500 - 0xA00);
  for (const u32 i : {4u, 9u}) {
    EXPECT_EQ(r32(g::state + 4 * i), u32(-1)) << i;
    EXPECT_EQ(r32(g::handle + 4 * i), u32(-1)) << i;
  }
  EXPECT_EQ(r32(g::state + 4 * 12), 1u);
  EXPECT_EQ(r32(g::state + 4 * 1), 1u);
  EXPECT_EQ(r32(g::state + 4 * 6), 2u);
  EXPECT_EQ(targets().back(), ext::BankDeflagSync);
  // Short again: rank 0 runs out (12), then rank 1 (1); the committed one stays.
  w32(g::resident_bytes, 0x20000);
  w32(g::bank_total, 0x20000 + 0x100 - 0xD00 - 0x200);
  clear_calls();
  run(fn::evict);
  EXPECT_EQ(args_of(ext::GroupDataRemove, 1), (Calls{{0xCC}, {0x11}}));
  EXPECT_EQ(r32(g::state + 4 * 6), 2u);
}

TEST_F(SoundLoader, CancelLoadsInFlight) {
  // No pending load: nothing else.
  answer(ext::PendingLoads, 0);
  bank(3, 0, 0, u32(-1), u32(-1), 0x33);
  EXPECT_TRUE(stores(fn::cancel).empty());
  EXPECT_EQ(targets(), std::vector<u32>{ext::PendingLoads});
  // Loading banks (handle set, state -1) cancelled until it succeeds, at most
  // 64 tries; class 5 and resident banks skipped.
  bank(5, 1, 0, 1, u32(-1), 0x55);
  bank(7, 5, 0, 1, u32(-1), 0x77);
  bank(8, 0, 0, 1, 1, 0x88);
  std::vector<u32> cancels(2, 0);
  cancels.push_back(1);                               // bank 3: third try
  for (u32 i = 0; i < 64; ++i) cancels.push_back(0);  // bank 5: never
  answers(ext::CancelLoad, cancels);
  answers(ext::PendingLoads, {1, 0});
  clear_calls();
  run(fn::cancel);
  const Calls c = args_of(ext::CancelLoad, 1);
  ASSERT_EQ(c.size(), 3u + 64);
  EXPECT_EQ(Calls(c.begin(), c.begin() + 3), Calls(3, {0x33}));
  EXPECT_EQ(Calls(c.begin() + 3, c.end()), Calls(64, {0x55}));
  for (const u32 i : {3u, 5u}) {
    EXPECT_EQ(r32(g::handle + 4 * i), u32(-1)) << i;
    EXPECT_EQ(r32(g::state + 4 * i), u32(-1)) << i;
  }
  EXPECT_EQ(r32(g::handle + 4 * 7), 0x77u);
  EXPECT_EQ(r32(g::handle + 4 * 8), 0x88u);
  EXPECT_TRUE(args_of(ext::UnloadBank, 1).empty());
  // Loads still pending: wait, empty region 2, reset every bank but class 5.
  answers(ext::PendingLoads, {1, 2});
  answer(ext::CancelLoad, 1);
  clear_calls();
  run(fn::cancel);
  EXPECT_EQ(targets({ext::CancelLoad}),
            (std::vector<u32>{ext::PendingLoads, ext::PendingLoads, ext::WaitForLoads, ext::UnloadBank}));
  EXPECT_EQ(args_of(ext::WaitForLoads, 1), (Calls{{ext::wait_step}}));
  EXPECT_EQ(args_of(ext::UnloadBank, 1), (Calls{{2}}));
  EXPECT_EQ(r32(g::state + 4 * 8), u32(-1));
  EXPECT_EQ(r32(g::handle + 4 * 8), u32(-1));
  EXPECT_EQ(r32(g::handle + 4 * 7), 0x77u);
  EXPECT_EQ(r32(g::committed + 4 * 8), 1u);
}

TEST_F(SoundLoader, CompletionMarksResidentAndChainsTheNext) {
  answer(ext::SFXLoad, 0x500);
  w32(g::committed_bytes, 0x10000);
  w32(g::to_load_bytes, 0x8000);
  w32(g::resident_bytes, 0x2000);
  bank(4, 2, 0, 1, u32(-1), 0x40);
  bank(9, 2, 0, 1, u32(-1), 0x40);  // the same handle: only the first is marked
  bank(20, 3, 0, 1, u32(-1), u32(-1));
  regs().gpr[3] = 0x40;
  const std::vector<std::string> s = stores(fn::loaded);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 4),
            (std::vector<std::string>{fmt_store(g::state + 16, 1), fmt_store(g::committed_bytes, 0x10000 - 0x500),
                                      fmt_store(g::to_load_bytes, 0x8000 - 0x500),
                                      fmt_store(g::resident_bytes, 0x2000 + 0x500)}));
  EXPECT_EQ(r32(g::state + 4 * 9), u32(-1));
  // The next bank by class: 20 (class 3) before 9 (class 2).
  EXPECT_EQ(args_of(ext::strcpy, 2), (Calls{{g::cur_ssm_file + 10, 0x80520000 + 16 * 20}}));
  EXPECT_EQ(args_of(ext::SFXLoad, 4), (Calls{{g::cur_ssm_file, 2, fn::loaded, 0}}));
  EXPECT_EQ(r32(g::handle + 4 * 20), 0x500u);
  // An unknown handle, and -1: no state change, the next load still starts.
  for (const u32 h : {0x12345u, u32(-1)}) {
    SCOPED_TRACE(h);
    w32(g::handle + 4 * 20, u32(-1));
    clear_calls();
    run(fn::loaded, {h});
    EXPECT_EQ(r32(g::committed_bytes), 0x10000u - 0x500);
    EXPECT_EQ(args_of(ext::SFXLoad, 4).size(), 1u);
    EXPECT_EQ(r32(g::handle + 4 * 20), 0x500u);
  }
  // Nothing left to pick: no load.
  bank(9, 2, 0, 1, 1, 0x40);
  bank(20, 3, 0, 1, 1, 0x500);
  clear_calls();
  run(fn::loaded, {0x500});
  EXPECT_TRUE(args_of(ext::SFXLoad, 4).empty());
}

TEST_F(SoundLoader, ConfirmedIsStateTwo) {
  const std::pair<u32, u32> cases[] = {{2, 1}, {1, 0}, {u32(-1), 0}, {3, 0}};
  for (const auto& [state, expect] : cases) {
    w32(g::state + 4 * 33, state);
    EXPECT_EQ(run(fn::confirmed, {33}), expect) << i32(state);
  }
  w32(g::state + 4 * 60, 2);  // no range check
  EXPECT_EQ(run(fn::confirmed, {60}), 1u);
}

}  // namespace
}  // namespace korv::game::sub14b
