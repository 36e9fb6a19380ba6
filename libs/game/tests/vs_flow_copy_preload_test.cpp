// Copy data preloading for the opponent queue on the port fixture: which
// (fighter, costume) pairs are loaded for the queue's kinds and the player's,
// the costume list in the frame, and the loads of chosen copy kinds.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_copy_preload {
namespace {

namespace at {
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 fn_80169C54 = 0x80169C54;
constexpr u32 fn_80169F50 = 0x80169F50;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_8016AE60 = 0x8016AE60;
}  // namespace at

constexpr u32 kQueue = 0x8046B488;
using Loads = std::vector<std::pair<u32, u32>>;

struct CopyPreload : ::testing::Test {
  testing::PortFixture f;
  // fighters of a character: (kind, s) -> fighter kind
  std::map<std::pair<u32, u32>, u32> fighters = {{{2, 0}, 20}, {{2, 1}, 255}, {{5, 0}, 50}, {{5, 1}, 51},
                                                 {{6, 0}, 60}, {{6, 1}, 4},   {{8, 0}, 80}, {{8, 1}, 255},
                                                 {{3, 0}, 30}, {{3, 1}, 31}};
  void SetUp() override {
    f.register_unit("vantor/gm/gm_16A2");
    // Order matters here: the entry at index n is a call that returns to the function's start plus
    // 4 * (n + 1). The two look-ups of Player_800325C8, at index 2 and 4, therefore return to +12
    // and +20, which the tests use to tell the call sites apart.
    plant_calls(f, at::fn_80169C54,
                {at::fn_8016AE60, at::gm_GetNumCostumesForCKind, at::Player_800325C8, at::Player_80031DA8,
                 at::Player_800325C8, at::Player_80031DA8});
    plant_calls(f, at::fn_80169F50, {at::Player_80031DA8, at::Player_80031DA8});
    f.stub(at::fn_8016AE60, [](rt::Cpu& c) { c.regs.gpr[3] = kQueue; });
    // The 3 in the upper byte must be ignored. A caller that took the whole value would list far
    // more costumes than 0 and 1.
    f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x302; });  // low byte 2
    f.stub(at::Player_800325C8, [this](rt::Cpu& c) {
      const auto it = fighters.find({c.regs.gpr[3], c.regs.gpr[4]});
      // A missing pair and a stored 255 both answer minus one, which stands for no fighter and
      // must produce no load.
      c.regs.gpr[3] = it == fighters.end() ? 0xFFFFFFFF : (it->second == 255 ? 0xFFFFFFFF : it->second);
    });
    f.stub(at::Player_80031DA8);
  }
  Loads loads() {
    Loads out;
    for (const auto& c : f.calls_to(at::Player_80031DA8)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
};

TEST_F(CopyPreload, PairsForTheQueueAndThePlayer) {
  struct Case {
    const char* what;
    std::array<u8, 3> kinds;
    u8 costume_mode, fixed;
    u32 player_kind, player_costume;
    Loads want;
    std::array<u32, 7> list;
  };
  constexpr u32 N = 0xFFFFFFFF;
  // Kind 4 supplies the costumes and the other kinds supply the fighters. Kind 33 is passed over
  // without ending the queue: in {2, 33, 5}, kind 5 still loads 50 and 51. In the third row kinds
  // 6 and 8 each meet costumes 0 and 1, but (6, 1) gives fighter 4, which is not loaded, and (8,
  // 1) gives none.
  const Case cases[] = {
      {"no kind 4 anywhere", {2, 33, 5}, 0, 0, 7, 0, {}, {N, N, N, N, N, N, N}},
      {"a kind-4 player only", {2, 33, 5}, 0, 0, 0x104, 3, {{20, 3}, {50, 3}, {51, 3}}, {3, N, N, N, N, N, N}},
      {"a queued kind 4, every costume",
       {4, 6, 33},
       0,
       0,
       8,
       5,
       {{60, 0}, {60, 1}, {80, 0}, {80, 1}},
       {0, 1, N, N, N, N, N}},
      {"the fixed costume and the player's",
       {3, 4, 4},
       1,
       9,
       4,
       0x1FF,
       {{30, 9}, {30, 0xFFFFFFFF}, {31, 9}, {31, 0xFFFFFFFF}},
       {9, N, N, N, N, N, N}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_bytes(kQueue, {c.kinds[0], c.kinds[1], c.kinds[2]});
    f.set_u8(kQueue + 0x0B, c.costume_mode);
    f.set_u8(kQueue + 0x0C, c.fixed);
    // Taken before the call, because the list's address is worked out from the caller's stack
    // pointer.
    const u32 sp = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = c.player_kind;
    f.cpu().regs.gpr[4] = c.player_costume;
    f.call(at::fn_80169C54);
    EXPECT_EQ(loads(), c.want);
    std::array<u32, 7> list{};
    // The list is what the finished call left below the stack pointer: its frame is 88 bytes and
    // the list starts 0x18 into it. Another guest call before this read could overwrite it.
    for (u32 i = 0; i < 7; ++i) list[i] = rt::read32(f.cpu(), sp - 88 + 0x18 + 4 * i);
    std::array<u32, 7> want_list = c.list;
    // the player's costume joins the list after the queue's
    if (c.player_kind == 4) want_list[c.costume_mode ? 1 : 0] = u32(i32(i8(c.player_costume)));
    EXPECT_EQ(list, want_list);
    for (const auto& call : f.calls_to(at::Player_800325C8)) {
      // The argument is enough to tell whose look-up it was, since no row has the player's kind in
      // the queue except kind 4, which supplies costumes.
      const bool own = call.arg(3) == (c.player_kind & 0xFF);
      EXPECT_EQ(call.lr, at::fn_80169C54 + (own ? 20 : 12)) << call.arg(3);
    }
  }
}

TEST_F(CopyPreload, ChosenCopyKindsSkipRemovedEntries) {
  // Entry 0 passes both tests, so copy kind 12 is loaded with costume 1 and with the player's -16.
  // Entry 2 has kind 7, so 14 gets the player's costume alone. Entry 3 has no copy kind, and
  // nothing is loaded from the 254 byte on.
  f.set_bytes(kQueue, {5, 4, 33});
  f.set_u8(kQueue + 0x0E, 1);
  f.set_bytes(kQueue + 0x20, {1, 255, 3, 0x82, 254});  // costumes: entry 1 removed
  f.set_bytes(kQueue + 0xA2, {4, 4, 7, 4});            // entry kinds
  f.set_bytes(kQueue + 0x124, {12, 13, 14, 255});      // copy kinds: entry 3 none
  f.cpu().regs.gpr[3] = 0x204;
  f.cpu().regs.gpr[4] = 0x1F0;  // costume -16 as a signed byte
  f.call(at::fn_80169F50);
  EXPECT_EQ(loads(), (Loads{{12, 1}, {12, 0xFFFFFFF0}, {14, 0xFFFFFFF0}}));
  // The queue's pairs from the first call site, the player's from the second.
  const auto calls = f.calls_to(at::Player_80031DA8);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].lr, at::fn_80169F50 + 4);
  EXPECT_EQ(calls[1].lr, at::fn_80169F50 + 8);
  EXPECT_EQ(calls[2].lr, at::fn_80169F50 + 8);

  f.clear_calls();
  // With this byte at zero the same entries must load nothing.
  f.set_u8(kQueue + 0x0E, 0);
  f.call(at::fn_80169F50);
  EXPECT_TRUE(loads().empty());
}

}  // namespace
}  // namespace korv::game::vs_flow_copy_preload
