// The order of the bramwick1 and pindleby stages' stores where it is fixed:
// the stage flag byte's two writes, map-object creation's callback words,
// the block row's entries and timers, the all-blocks pick, the platforms'
// set-up, weighing, fall and return to level, and the pindleby blocks' set-up
// (with its local table) and restore, each as the sequence of stores into the
// records (stack and hidden-state stores left out).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_bramwick1_pindleby_store_order_test {
namespace stage_bramwick1_pindleby_store_order_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kBlocks = 0x80650000;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// A backward branch works through the mask: from 0x801FA9B4 to 0x801C14D0 the difference is
// 0xFFFC6B1C, which is cut to 0x03FC6B1C and gives the word 0x4BFC6B1D.
void plant_creation_calls(testing::PortFixture& f, u32 create) {
  const u32 targets[] = {0x801C14D0, 0x803456A8, 0x8039069C, 0, 0x8038FD54};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = create + 4 * k;
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// The stores of a log that fall in [lo, hi), as "OFFSET: BYTES" from lo.
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  // Keeps the log's order and repeats. A store is judged by its first byte alone, so one that
  // starts below lo is dropped even if it reaches in, and one that starts inside is shown whole.
  // The digit count gives the width: "2: 0002" is a two-byte store at lo + 2.
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < lo || e.addr >= hi) continue;
    std::string bytes;
    for (const u8 b : e.data) bytes += "0123456789ABCDEF"[b >> 4], bytes += "0123456789ABCDEF"[b & 15];
    char head[16];
    std::snprintf(head, sizeof head, "%X: ", e.addr - lo);
    out.push_back(head + bytes);
  }
  return out;
}

struct StoreOrder : ::testing::Test {
  testing::PortFixture f;
  void stubs(std::initializer_list<u32> addrs) {
    for (const u32 a : addrs) f.stub(a);
  }
  // Loads the arguments from r3 up and returns the log of that one call, so values planted by the
  // test beforehand are not in it.
  mem::WriteLog run(u32 addr, std::initializer_list<u32> regs) {
    u32 n = 3;
    for (const u32 r : regs) f.cpu().regs.gpr[n++] = r;
    return f.call(addr);
  }
};

struct Bramwick1StoreOrder : StoreOrder {
  Bramwick1StoreOrder() {
    f.register_unit("vantor/gr/grbramwick1");
    stubs({0x801C39C0, 0x801C3BB4, 0x800311DC, 0x800311CC, 0x803456A8, 0x8039069C, 0x8038FD54, 0x801C8138,
           0x800581A4, 0x800580C8, 0x801C8DE0, 0x801C8E08, 0x801C8E68, 0x803732E8, 0x801FBAA0, 0x8000B1CC,
           0x801C9EE8, 0x80055E9C, 0x80057424, 0x80224B80});
    f.stub(0x801C49F8, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Creation fails by default here, and the report at 0x803456A8 is a plain stub that returns,
    // so set-up carries on; the creation test replaces this stub.
    f.stub(0x801C14D0, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(0x8037F1E4, [](rt::Cpu& c) { c.regs.gpr[3] = kBlocks; });
    f.stub(0x801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x8016AE80, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    plant_creation_calls(f, 0x801FA9B4);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xDC, kBlocks);
    f.set_u32(0x804D69F8, kParams);
    for (u32 i = 0; i < 19; ++i) {
      f.set_u16(0x803E49B8 + 4 * i, u16(100 + i));
      f.set_u16(0x803E49B8 + 4 * i + 2, u16(i + 1));
    }
    for (u32 n = 0; n < 64; ++n) {
      f.set_u32(joint(n) + 0x14, 0x40);
      // Adding n to the bits of 1.0 gives each joint its own value, so a copied word names its
      // source: 3F800001 came from joint 1 and 3F80001A from joint 26.
      f.set_u32(joint(n) + 0x3C, 0x3F800000 + n);
      // The pointer at +0x10 leads to an address inside the same joint's 0x100 bytes, so it too
      // can be traced: 80621A80 belongs to joint 26.
      f.set_u32(joint(n) + 0x10, joint(n) + 0x80);
    }
  }
};

TEST_F(Bramwick1StoreOrder, StageFlagByteIsWrittenTwice) {
  f.set_u8(0x8049E754, 0x3B);
  const auto log = run(0x801FA90C, {});
  // From 3B the first store clears bit 0x08, giving 33, and the second sets bit 0x04, giving 37.
  // Merging them into one store would leave the same final byte but fail here.
  EXPECT_EQ(stores_in(log, 0x8049E754, 0x8049E755), (std::vector<std::string>{"0: 33", "0: 37"}));
}

TEST_F(Bramwick1StoreOrder, CreationClearsBothCallbacksBeforeTheRenderLink) {
  f.stub(0x801C14D0, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  u32 stores_at_link = 0;
  // The word at +8 starts as 0x11, so reading 0 during this call proves that the clearing store
  // came before the link. The variable is a yes-or-no flag, not a count.
  f.stub(0x8039069C, [&](rt::Cpu& c) { stores_at_link = rt::read32(c, kGround + 8) == 0 ? 1 : 0; });
  f.set_u32(kGround + 8, 0x11);
  f.set_u32(kGround + 0xC, 0x22);
  // All four entries get the same callback word, so the expected store at +0x1C does not depend on
  // which entry is picked.
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x803E48F4 + 20 * i + 12, 0x801FAC00);
  const auto log = run(0x801FA9B4, {1});
  EXPECT_EQ(stores_in(log, kGround, kGround + 0x100),
            (std::vector<std::string>{"8: 00000000", "C: 00000000", "1C: 801FAC00"}));
  EXPECT_EQ(stores_at_link, 1u);
}

TEST_F(Bramwick1StoreOrder, BlockRowEntriesAndTimers) {
  const auto log = run(0x801FAD84, {kGObj});
  const auto row = stores_in(log, kBlocks, kBlocks + 36);
  EXPECT_EQ(row, (std::vector<std::string>{"2: 0002", "4: 0000", "14: 80620100", "18: 00000000", "8: 3F800001",
                                           "C: 00000000", "10: 00000000", "0: 0000", "1C: 00000000"}));
  // Offsets count from +0xC4, so "18" is the block array pointer at +0xDC, which goes in first.
  // The two last-pick fields at +0xCA and +0xCC start as FFFF, which matches no block from 0 to
  // 18.
  EXPECT_EQ(stores_in(log, kGround + 0xC4, kGround + 0xE0),
            (std::vector<std::string>{"18: 806500" "00", "2: 0000", "4: 0000", "6: FFFF", "8: FFFF", "14: 00000000"}));
}

TEST_F(Bramwick1StoreOrder, AllBlocksPickCancelsKindTwoThenKindOne) {
  f.set_u16(kGround + 0xC6, 1);
  f.set_u16(kGround + 0xC8, 2);
  f.set_u32(kGround + 0xD8, 0);
  f.set_u16(kParams + 0x14, 5);
  for (u32 i = 0; i < 19; ++i) f.set_u16(kBlocks + 36 * i + 2, 7);
  const auto log = run(0x801FB3F0, {kGObj});
  // The window starts at +0xC6, so "2" is the kind-two field at +0xC8, which is cleared before
  // kind one at "0". Each field is written a single time.
  EXPECT_EQ(stores_in(log, kGround + 0xC6, kGround + 0xCA), (std::vector<std::string>{"2: 0000", "0: 0000"}));
  EXPECT_EQ(stores_in(log, kBlocks, kBlocks + 36), (std::vector<std::string>{"0: 0003", "20: 0000"}));
}

TEST_F(Bramwick1StoreOrder, PlatformSetUp) {
  const auto log = run(0x801FC018, {kGObj});
  // Offsets count from +0xE0. The state at +0xEE is cleared first, and joints 26 and 28 are both
  // stored before anything is read from them. The last three words come from those joints: the
  // +0x3C value of joint 26, then the +0x10 pointers of both.
  EXPECT_EQ(stores_in(log, kGround + 0xE0, kGround + 0x110),
            (std::vector<std::string>{"E: 0000", "0: 00000000", "4: 00000000", "8: 0000", "A: 0000", "10: 00000000",
                                      "14: 00000000", "28: 80621A00", "2C: 80621C00", "1C: 3F80001A",
                                      "20: 80621A80", "24: 80621C80"}));
}

TEST_F(Bramwick1StoreOrder, WeighingClearsTheLoadsLast) {
  f.set_u32(kGround + 0x108, joint(26));
  f.set_u32(kGround + 0x10C, joint(28));
  f.set_u32(kGround + 0xE0, 0x48C35080);  // 400004.0
  f.set_u32(kGround + 0xE4, 0);
  f.set_u32(kParams + 0x20, 0x41200000);  // a limit of 10
  const auto log = run(0x801FC110, {kGObj});
  const auto s = stores_in(log, kGround + 0xE0, kGround + 0xF0);
  // Six stores are the least for which the first two and the last four cannot overlap; whatever
  // lies between them is not checked.
  ASSERT_GE(s.size(), 6u);
  // 47C35000 is 100000.0. Both loads are rewritten to it, the second before the first, though they
  // start at 400004.0 and 0.
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 2), (std::vector<std::string>{"4: 47C35000", "0: 47C35000"}));
  EXPECT_EQ(std::vector<std::string>(s.end() - 4, s.end()),
            (std::vector<std::string>{"8: 0000", "A: 0000", "0: 00000000", "4: 00000000"}));
}

TEST_F(Bramwick1StoreOrder, FallAndReturnToLevel) {
  f.set_u32(kGround + 0x100, joint(27));
  f.set_u32(kGround + 0x104, joint(29));
  f.set_u32(kGround + 0x108, joint(26));
  f.set_u32(kGround + 0x10C, joint(28));
  f.set_u16(kGround + 0xEE, 1);
  f.set_u32(kParams + 0x48, 0x41200000);
  f.set_u32(kParams + 0x4C, 0x40A00000);  // 5 frames away
  // Writes -131072.0 into the second word of the result that r5 points to, far enough down for the
  // fall to end in this call.
  f.stub(0x8000B1CC, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0xC8000000); });
  auto log = run(0x801FC664, {kGObj});
  // The new state 2 is stored before its timer, and the timer is the parameter 5.0 turned into a
  // halfword.
  EXPECT_EQ(stores_in(log, kGround + 0xEC, kGround + 0xF0), (std::vector<std::string>{"2: 0002", "0: 0005"}));
  f.set_u16(kGround + 0xEE, 3);
  // Adding the step gives -1 + 2 = 1, which is past level. That 1.0 is stored first and then
  // replaced by 0, so +0xF0 is written twice before the loads and the state are cleared.
  f.set_u32(kGround + 0xF0, 0xBF800000);  // -1 with a step of 2
  f.set_u32(kParams + 0x50, 0x40000000);
  log = run(0x801FC664, {kGObj});
  EXPECT_EQ(stores_in(log, kGround + 0xE0, kGround + 0xF8),
            (std::vector<std::string>{"10: 3F800000", "10: 00000000", "14: 00000000", "0: 00000000", "4: 00000000",
                                      "E: 0000"}));
}

TEST_F(Bramwick1StoreOrder, DisplayObjectLoopsOfTheRowFrame) {
  // block 0 reappears (two display objects), block 1 flickers without a
  // marker (none), block 2 flickers with a marker (two, walked in a register)
  const u32 d = 0x80700000;
  // Links two display objects into a list: the word at +4 is the next pointer, and the 0 in the
  // second object ends it.
  f.set_u32(d + 4, d + 0x40);
  f.set_u32(d + 0x44, 0);
  // Joint 2 belongs to block 1, so that block's list is empty while the others get both objects.
  f.stub(0x80371BEC, [d](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == joint(2) ? 0 : d; });
  f.stub(0x80371CE8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x10; });
  f.stub(0x801C9EE8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });  // the spot is free
  for (const u32 s : {0x8035DDB8u, 0x8035DDD0u, 0x80371D9Cu, 0x80371F9Cu}) f.stub(s);
  for (u32 i = 0; i < 19; ++i) {
    const u32 b = kBlocks + 36 * i;
    f.set_u16(b + 2, i == 0 ? 0 : i < 3 ? 1 : 7);
    f.set_u16(b + 0x20, 0);
    f.set_u16(b + 0x22, 4);
    f.set_u32(b + 0x14, joint(i + 1));
    f.set_u32(b + 0x18, i == 2 ? 0x80710000 : 0);
  }
  f.set_u32(0x80710000 + 0x28, joint(50));
  // The frame is 152 bytes, and its first word, the back chain, is kept out of the window. The
  // loop pointer lives at +4: block 0 stores both objects and the ending 0, block 1 just a 0, and
  // block 2 nothing, as its loop stays in a register.
  const u32 frame = testing::kStackTop - 152;
  const auto log = run(0x801FB3F0, {kGObj});
  EXPECT_EQ(stores_in(log, frame + 4, frame + 0x40),
            (std::vector<std::string>{"4: 80700000", "4: 80700040", "4: 00000000", "4: 00000000"}));
  std::vector<u32> cleared;
  for (const auto& c : f.calls_to(0x8035DDD0)) cleared.push_back(c.arg(3));
  // Two calls come from block 0 and two from block 2, which shows that the register loop did run
  // although it left no trace on the stack.
  EXPECT_EQ(cleared, (std::vector<u32>{d, d + 0x40, d, d + 0x40}));
}

TEST_F(Bramwick1StoreOrder, MarkerLoopsKeepTheStackAlone) {
  const u32 d = 0x80700000;
  f.set_u32(d + 4, d + 0x40);
  f.set_u32(d + 0x44, 0);
  f.stub(0x80371BEC, [d](rt::Cpu& c) { c.regs.gpr[3] = d; });
  for (const u32 s : {0x8035DDB8u, 0x8035DDD0u, 0x801C4A08u}) f.stub(s);
  f.set_u32(kBlocks + 36 * 4 + 0x14, joint(5));
  f.set_u32(kBlocks + 36 * 4 + 0x18, 0x80710000);
  const auto log = run(0x801FBC4C, {kGObj, 4});
  // An empty result means the list pointer never went to the frame, while the two 0x8035DDD0 calls
  // below prove the list was still walked to its end.
  EXPECT_EQ(stores_in(log, testing::kStackTop - 40 + 4, testing::kStackTop), std::vector<std::string>{});
  EXPECT_EQ(stores_in(log, kBlocks + 36 * 4, kBlocks + 36 * 5), (std::vector<std::string>{"18: 00000000"}));
  EXPECT_EQ(f.calls_to(0x8035DDD0).size(), 2u);
}

struct PindlebyStoreOrder : StoreOrder {
  PindlebyStoreOrder() {
    f.register_unit("vantor/gr/grpindleby");
    stubs({0x801C8E68, 0x800581A4, 0x801C8DE0, 0x801C8E08, 0x801C7FF8, 0x80057638, 0x803456A8, 0x801C0498});
    f.stub(0x801C32D4, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[4]; });
    f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(0x801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[6] + 0x100000; });
    // An answer of 0 means the spot is free, which lets the restore go ahead.
    f.stub(0x801C9EE8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 1);
    f.set_u32(0x804D6A20, kParams);
  }
};

TEST_F(PindlebyStoreOrder, BlockSetUpWritesItsTableThenEachBlock) {
  const auto log = run(0x802022A4, {kGObj});
  // The frame is 88 bytes and the table fills +0x0C to +0x30, nine words holding joint ids 10 to
  // 18, so the first two entries read "0: 0000000A" and "4: 0000000B".
  const u32 frame = testing::kStackTop - 88;
  std::vector<std::string> table;
  for (u32 i = 0; i < 9; ++i) {
    char t[32];
    std::snprintf(t, sizeof t, "%X: %08X", 4 * i, 10 + i);  // from r1+0x0C
    table.push_back(t);
  }
  EXPECT_EQ(stores_in(log, frame + 0x0C, frame + 0x30), table);
  // The first block gets its index, state and totals, then joint id 10, the joint's address, and
  // last the item, which the stub makes from that joint as 80620A00 + 0x100000 = 80720A00.
  EXPECT_EQ(stores_in(log, kGround + 0xC8, kGround + 0xE8),
            (std::vector<std::string>{"0: 00", "1: 00", "4: 00000000", "8: 00000000", "14: 0000000A",
                                      "18: 80620A00", "1C: 80720A00"}));
  // A one-byte window on the last block, at +0x1C8, shows that the first byte is the block's
  // index.
  EXPECT_EQ(stores_in(log, kGround + 0xC8 + 32 * 8, kGround + 0xC9 + 32 * 8), (std::vector<std::string>{"0: 08"}));
}

TEST_F(PindlebyStoreOrder, RestoreClearsBothTotalsThenTheState) {
  for (u32 i = 0; i < 9; ++i) {
    const u32 b = kGround + 0xC8 + 32 * i;
    // Just block 2 is in state 3, so the single report and the stores below must come from it.
    f.set_u8(b + 1, i == 2 ? 3 : 7);
    f.set_u32(b + 4, 0x41000000);
    f.set_u32(b + 8, 0x41000000);
    f.set_u32(b + 0xC, 323);
    f.set_u32(b + 0x18, joint(10 + i));
  }
  const u32 b = kGround + 0xC8 + 64;
  const auto log = run(0x8020266C, {kGObj});
  // The total at +8 is cleared twice, before and after the state byte becomes 1. The second store
  // changes no value, but it is part of the fixed sequence and has to stay.
  EXPECT_EQ(stores_in(log, b, b + 32),
            (std::vector<std::string>{"4: 00000000", "8: 00000000", "1: 01", "8: 00000000"}));
  const auto reports = f.calls_to(0x803456A8);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803E5230u);
  EXPECT_EQ(reports[0].arg(4), 323u);
  EXPECT_FALSE(reports[0].float_args());
}

}  // namespace
}  // namespace stage_bramwick1_pindleby_store_order_test
}  // namespace korv::game::stage_bramwick1_pindleby_store_order_test
