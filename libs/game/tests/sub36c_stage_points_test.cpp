// The stage point table and the services built on it, on the port fixture:
// filling the table from a model's joint lists and clearing it again, the
// stage file's flag entries, the point-box search requests, the target-test
// items, the reference points, the trophy choice and the random point pick.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Builds a small stage file and joint tree in guest memory, runs the stage point functions on
// them, and compares stores and calls with stated values. The filling takes {joint number, point
// number} pairs from the list with the model's key and writes joint addresses into the table at
// kPoints; the clearing goes by the joint tree instead. The later tests put joints or lists in
// place themselves and run the functions that use them. The table lies inside the block at
// kStageInfo, 0x280 bytes in, so table entries and the other stage fields share one stretch of
// memory.
constexpr u32 kPoints = 0x8049E948;
constexpr u32 grDatFiles_GetArchive = 0x801C6324, grDatFiles_801C6330 = 0x801C6330;
constexpr u32 OSReport = 0x803456A8, Assert = 0x80388220;
constexpr u32 Ground_801C34AC = 0x801C34AC, Ground_801C36F4 = 0x801C36F4, Ground_801C43C4 = 0x801C43C4;
constexpr u32 kSlot = 0x8049EE1C, kRoot = 0x80700000, kLists = 0x80701000, kPairs = 0x80702000;

// Model tree: R with children A and B, A with A1 (numbers R 0, A 1, A1 2, B 3).
constexpr u32 R = 0x80710000, A = 0x80710100, A1 = 0x80710200, B = 0x80710300, kKey = 0x80720000;

// A stage with a complete default setup: file root, three lists, eight pairs and the four-joint
// tree. Tests change single words after construction to reach the other branches.
struct Points : Stage {
  // The stub reads this member when it is called, so a test can set it to 0 after construction.
  // The stub holds a pointer to this object, which therefore must not be copied or moved.
  u32 slot = kSlot;
  Points() {
    sites(Ground_801C34AC, {grDatFiles_801C6330, OSReport});
    // The order here fixes the return addresses: OSReport is the third site of this function
    // (entry + 12) but the second of the one above (entry + 8).
    sites(Ground_801C36F4, {grDatFiles_801C6330, Assert, OSReport});
    sites(Ground_801C43C4, {grDatFiles_GetArchive, Assert});
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = slot; });
    // The archive and the data-file slot are different records, but the word at offset 4 of each
    // leads to the same root.
    answer(grDatFiles_GetArchive, 0x8049EE10);
    f.stub(OSReport);
    f.stub(Assert, [](rt::Cpu&) { throw std::string("assert"); });  // does not come back
    // How many argument registers are written into the text of a call, per callee; 0 leaves them
    // out.
    widths = {{grDatFiles_801C6330, 1}, {OSReport, 5}, {Assert, 3}, {grDatFiles_GetArchive, 0}};
    joint(R, 0, 0, A);
    joint(A, B, R, A1);
    joint(A1, 0, A, 0);
    joint(B, 0, R, 0);
    f.set_u32(kSlot + 4, kRoot);
    f.set_u32(0x8049EE10 + 4, kRoot);
    f.set_u32(kRoot + 0, kLists);
    f.set_u32(kRoot + 4, 3);
    // The first list has another key, so the search has to go past it to reach list 1.
    list(0, 0x80799999, kPairs + 0x100, 1);
    list(1, kKey, kPairs, 8);
    list(2, kKey, kPairs + 0x100, 1);  // same key: never used
    // Each pair is {joint number, point number}. Joint 9 lies past the end of the four-joint tree
    // and -1 before its start; joints 1 and 2 occur twice, so one joint can serve several points.
    const std::vector<std::pair<i16, i16>> pairs = {{3, 150}, {1, 149}, {2, 148}, {0, 151},
                                                    {9, 152}, {1, 153}, {-1, 154}, {2, 300}};
    for (u32 k = 0; k < pairs.size(); ++k) {
      f.set_u16(kPairs + 4 * k, u16(pairs[k].first));
      f.set_u16(kPairs + 4 * k + 2, u16(pairs[k].second));
    }
    f.set_u32(kPairs + 0x100, 0x00000005);  // joint 0 -> point 5
  }
  // Links one joint: sibling at 0x08, parent at 0x0C, first child at 0x10, and the flags at 0x14
  // cleared. The walk numbers joints depth first, a child before the next sibling.
  void joint(u32 j, u32 next, u32 parent, u32 child) {
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x0C, parent);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x14, 0);
  }
  // A list entry takes 12 bytes: the key, the address of its pairs and their number.
  void list(u32 i, u32 key, u32 pairs, u32 n) {
    f.set_u32(kLists + 12 * i, key);
    f.set_u32(kLists + 12 * i + 4, pairs);
    f.set_u32(kLists + 12 * i + 8, n);
  }
  std::vector<std::string> run(u32 addr, u32 index, u32 root, u32 key) {
    f.cpu().regs.gpr[3] = index;
    f.cpu().regs.gpr[4] = root;
    f.cpu().regs.gpr[5] = key;
    // Sets condition register bit 6, by which a PowerPC caller tells a variadic callee that float
    // arguments are present. The port has to clear it before OSReport, which the check of
    // float_args relies on.
    f.cpu().regs.cr = 0x02000000;
    std::vector<std::string> out;
    // Keeps the stores to 0x8049xxxx, where the stage block lies, and drops others such as those
    // to the stack.
    for (const auto& t : testing::store_texts(f.call(addr)))
      if (t.rfind("8049", 0) == 0) out.push_back(t);
    return out;
  }
};

std::string point(u32 p, u32 joint) { return fmt::format("{:08X}: {:08X}", kPoints + 4 * p, joint); }

TEST(Sub36cStagePoints, FillsTheTableFromTheModelsList) {
  Points p;
  // The stores come in the order of the pairs. Joint numbers without a joint (9 and -1) store 0 at
  // their points, 152 and 154, rather than leaving the old entry.
  EXPECT_EQ(p.run(Ground_801C34AC, 4, R, kKey),
            (std::vector<std::string>{point(150, B), point(149, A), point(148, A1), point(151, R), point(152, 0),
                                      point(153, A), point(154, 0), point(300, A1)}));
  EXPECT_EQ(p.calls(), (std::vector<std::string>{call_text(grDatFiles_801C6330, {4}, Ground_801C34AC + 4)}));
  // The flag 0x1000 of a joint keeps the walk out of its children.
  Points skip;
  skip.f.set_u32(A + 0x14, 0x1000);
  // Without A1 the numbers are R 0, A 1, B 2, so number 3 finds no joint and point 149 gets 0.
  skip.f.set_u32(kPairs, 0x00030095);  // joint 3 -> point 149: past the end now
  skip.f.set_u32(kLists + 12 + 8, 1);
  EXPECT_EQ(skip.run(Ground_801C34AC, 4, R, kKey), (std::vector<std::string>{point(149, 0)}));
}

TEST(Sub36cStagePoints, FillingReportsOrSkips) {
  {
    SCOPED_TRACE("no data-file slot");
    Points p;
    p.slot = 0;
    EXPECT_TRUE(p.run(Ground_801C34AC, 4, R, kKey).empty());
    EXPECT_EQ(p.f.calls().size(), 1u);
  }
  for (const auto& [root, key] : std::vector<std::pair<u32, u32>>{{0, kKey}, {R, 0}}) {
    for (const u32 addr : {Ground_801C34AC, Ground_801C36F4}) {
      SCOPED_TRACE(fmt::format("{:#x}: root {:#x} key {:#x}", addr, root, key));
      Points p;
      // An occupied entry whose joint belongs to the tree, so clearing without a valid root and
      // key would show as a store.
      p.f.set_u32(kPoints + 4 * 7, A1);
      EXPECT_TRUE(p.run(addr, 4, root, key).empty());
      ASSERT_EQ(p.f.calls_to(OSReport).size(), 1u);
      const auto report = p.f.calls_to(OSReport)[0];
      EXPECT_EQ(p.calls().back(), call_text(OSReport, {0x803E0528, 0x803E00C0, 0x803E00C0, root, key},
                                            addr + (addr == Ground_801C34AC ? 8 : 12)));
      EXPECT_FALSE(report.float_args());
    }
  }
  {
    SCOPED_TRACE("no list for the key");
    Points p;
    p.f.set_u32(kPoints + 4 * 7, A1);
    EXPECT_TRUE(p.run(Ground_801C34AC, 4, R, 0x80123456).empty());
    // The clearing goes by the tree, yet it still needs a list with the model's key; otherwise
    // point 7 keeps A1.
    EXPECT_TRUE(p.run(Ground_801C36F4, 4, R, 0x80123456).empty());
  }
}

TEST(Sub36cStagePoints, ClearsThePointsInTheModelsTree) {
  Points p;
  constexpr u32 X = 0x80730000;  // another model's top joint
  p.joint(X, 0, 0, 0);
  // Points 0, 9 and 260 are in no pair of the list and are still cleared, because their joints
  // belong to the tree under R. Point 5 stays since X is another tree, and 261 stays since the
  // clearing ends at point 260.
  const std::map<u32, u32> set = {{0, A1}, {5, X}, {9, R}, {150, B}, {260, A}, {261, A1}};
  for (const auto& [n, j] : set) p.f.set_u32(kPoints + 4 * n, j);
  EXPECT_EQ(p.run(Ground_801C36F4, 4, R, kKey),
            (std::vector<std::string>{point(0, 0), point(9, 0), point(150, 0), point(260, 0)}));
  EXPECT_EQ(rt::read32(p.f.cpu(), kPoints + 4 * 261), A1);
  EXPECT_EQ(rt::read32(p.f.cpu(), kPoints + 4 * 5), X);

  Points none;
  none.slot = 0;
  // With no data-file slot the clearing asserts, whereas the filling returns quietly. The stub's
  // exception ends the call, but the calls made so far can still be read.
  EXPECT_THROW(none.run(Ground_801C36F4, 4, R, kKey), std::string);
  EXPECT_EQ(none.calls(), (std::vector<std::string>{call_text(grDatFiles_801C6330, {4}, Ground_801C36F4 + 4),
                                                    call_text(Assert, {0x803E00C0, 2936, 0x804D44F8},
                                                              Ground_801C36F4 + 8)}));
}

TEST(Sub36cStagePoints, FlagEntriesByKey) {
  struct Case {
    const char* name;
    u32 key, count;
    u32 want;
    bool asserts;
  };
  // The answer is the top bit of the entry's byte: 0x81 gives 1 and 0x7F gives 0. Key 0 and an
  // empty list give 0 before any search can fail; a key not found among existing entries asserts.
  const std::vector<Case> cases = {
      {"flag set", 0x80740002, 3, 1, false},   {"flag clear", 0x80740001, 3, 0, false},
      {"key 0 even with an entry keyed 0", 0, 3, 0, false}, {"no entries", 0x80740002, 0, 0, false},
      {"missing key", 0x80749999, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points p;
    p.f.set_u32(kRoot + 0x20, 0x80741000);
    p.f.set_u32(kRoot + 0x24, c.count);
    const std::vector<std::pair<u32, u8>> entries = {{0, 0x80}, {0x80740001, 0x7F}, {0x80740002, 0x81}};
    for (u32 i = 0; i < entries.size(); ++i) {
      // An entry takes 8 bytes, the key first and the flag byte at offset 4.
      p.f.set_u32(0x80741000 + 8 * i, entries[i].first);
      p.f.set_u8(0x80741000 + 8 * i + 4, entries[i].second);
    }
    p.f.cpu().regs.gpr[3] = c.key;
    if (c.asserts) {
      EXPECT_THROW(p.f.call(Ground_801C43C4), std::string);
    } else {
      p.f.call(Ground_801C43C4);
      EXPECT_EQ(p.f.cpu().regs.gpr[3], c.want);
    }
    EXPECT_EQ(p.f.calls_to(Assert).size(), c.asserts ? 1u : 0u);
    if (c.asserts) {
      EXPECT_EQ(p.calls().back(), call_text(Assert, {0x803E00C0, 3652, 0x804D44E0}, Ground_801C43C4 + 8));
    }
  }
}

TEST(Sub36cPointSearch, RequestsStoreTheBoxAndCollectTheLastAnswer) {
  struct Case {
    u32 addr;
    i32 result;
    std::vector<std::string> stores;
  };
  // Halves of the sizes 10 and 4 passed in f1 and f2.
  const u32 five = std::bit_cast<u32>(5.0f), two = std::bit_cast<u32>(2.0f);
  const std::vector<Case> cases = {
      {0x801C3D44,
       160,
       {"8049E754: A6", fmt::format("8049EDD4: {:08X}", five), fmt::format("8049EDD8: {:08X}", two),
        "8049E758: 80750000", "8049E74C: FFFF00FF", "8049ED98: 00A0"}},
      {0x801C3D44,
       -1,
       {"8049E754: A6", fmt::format("8049EDD4: {:08X}", five), fmt::format("8049EDD8: {:08X}", two),
        "8049E758: 80750000", "8049E74C: FFFF00EF"}},
      {0x801C3DB4,
       191,
       {"8049E754: A5", fmt::format("8049EDE0: {:08X}", five), fmt::format("8049EDE4: {:08X}", two),
        "8049E75C: 80750000", "8049E74C: FFFF00FF"}},
      {0x801C3DB4,
       -1,
       {"8049E754: A5", fmt::format("8049EDE0: {:08X}", five), fmt::format("8049EDE4: {:08X}", two),
        "8049E75C: 80750000", "8049E74C: FFFF00BF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} result {}", c.addr, c.result));
    Stage s;
    s.f.set_u8(kStageInfo + 0x8C, 0xA4);
    // The flag bit (0x10 for one search, 0x40 for the other) starts opposite to what the answer
    // calls for, so both setting and clearing it are seen. For 160 the word goes from FFFF00EF to
    // FFFF00FF, for -1 the other way.
    s.f.set_u32(kStageInfo + 0x84, 0xFFFF00FF ^ (c.result == -1 ? 0 : (c.addr == 0x801C3D44 ? 0x10 : 0x40)));
    // The other search's answer holds 0x12345678, so reading the wrong slot changes the result.
    s.f.set_u32(kStageInfo + 0x714, c.addr == 0x801C3D44 ? u32(c.result) : 0x12345678);
    s.f.set_u32(kStageInfo + 0x720, c.addr == 0x801C3DB4 ? u32(c.result) : 0x12345678);
    // The first search replaces this halfword with the point it found (160 is 00A0). It stays as
    // it is when that search answers -1, and in the second search.
    s.f.set_u16(kStageInfo + 0x6D0, 0x1111);
    s.f.cpu().regs.gpr[3] = 0x80750000;
    s.f.cpu().regs.fpr[1] = {10.0, 10.0};
    s.f.cpu().regs.fpr[2] = {4.0, 4.0};
    EXPECT_EQ(testing::store_texts(s.f.call(c.addr)), c.stores);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], u32(c.result));
  }
}

// The half sizes are single products whose second factor (the argument) is
// first rounded to 25 bits: 1 + 2^-24 + 2^-26 halves to 0.5, not 0.5 + 2^-24.
TEST(Sub36cPointSearch, HalfSizesRoundTheArgumentFirst) {
  // At 25 bits x becomes 1 + 2^-24, and half of that, 0.5 + 2^-25, is a tie that goes to the even
  // 0.5. Halving the full x would leave 2^-27 more, past the tie, and round up to 0.5 + 2^-24.
  const f64 x = 1.0 + 0x1p-24 + 0x1p-26;
  for (const u32 addr : {0x801C3D44u, 0x801C3DB4u}) {
    Stage s;
    s.f.set_u32(kStageInfo + 0x714, 0xFFFFFFFF);
    s.f.set_u32(kStageInfo + 0x720, 0xFFFFFFFF);
    s.f.cpu().regs.fpr[1] = {x, x};
    s.f.cpu().regs.fpr[2] = {-x, -x};
    s.f.call(addr);
    const u32 at = addr == 0x801C3D44 ? 0x70C : 0x718;
    EXPECT_EQ(rt::read32(s.f.cpu(), kStageInfo + at), 0x3F000000u) << std::hex << addr;
    EXPECT_EQ(rt::read32(s.f.cpu(), kStageInfo + at + 4), 0xBF000000u) << std::hex << addr;
  }
}

// Target-test items.
constexpr u32 it_8027B5B0 = 0x8027B5B0, it_8026BE84 = 0x8026BE84;

TEST(Sub36cTargetItems, TargetsAtPoints199To219AreCounted) {
  for (const bool any : {true, false}) {
    SCOPED_TRACE(any);
    Stage s;
    s.sites(0x801C4210, {it_8027B5B0});
    // The item for point 200 fails to appear: its joint is passed on, but it must not be counted.
    s.f.stub(it_8027B5B0, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5] == 0x80760200 ? 0 : 0x80770000; });
    if (any)
      for (const u32 p : {198u, 199u, 200u, 210u, 219u, 220u})
        s.f.set_u32(kPoints + 4 * p, 0x80760000 + 0x100 * (p - 198));
    s.f.cpu().regs.fpr[1] = {3.5, 3.5};
    const auto stores = testing::store_texts(s.f.call(0x801C4210));
    std::vector<u32> joints;
    for (const auto& call : s.f.calls()) {
      joints.push_back(call.arg(5));
      EXPECT_EQ(call.arg(3), 209u);
      EXPECT_EQ(call.arg(4), 0u);
      EXPECT_EQ(call.arg(6), 0u);
      EXPECT_EQ(call.arg(7), 0u);
      EXPECT_EQ(call.farg(1), 3.5);
      EXPECT_EQ(call.lr, 0x801C4214u);
    }
    // Four points lie in the range, 199, 200, 210 and 219, and one of them gets no item, so the
    // count is 3. Points 198 and 220 are just outside.
    const u32 made = any ? 3 : 0;
    const std::vector<u32> want = {0x80760100, 0x80760200, 0x80760C00, 0x80761500};
    EXPECT_EQ(joints, any ? want : std::vector<u32>{});
    std::vector<std::string> stage;
    for (const auto& t : stores)
      if (t.rfind("8049", 0) == 0) stage.push_back(t);
    // The count goes to two halfwords, at 0x6D4 and then 0x6D2, also when it is 0. The one at
    // 0x6D4 is what breaking a target counts down.
    EXPECT_EQ(stage, (std::vector<std::string>{fmt::format("8049ED9C: {:04X}", made),
                                               fmt::format("8049ED9A: {:04X}", made)}));
    EXPECT_EQ(s.f.cpu().regs.gpr[3], made);
  }
}

TEST(Sub36cTargetItems, StageItemsAtPoints252To259) {
  Stage s;
  s.sites(0x801C42AC, {it_8026BE84});
  // The request lies at offset 8 of the function's 56-byte stack frame, and the same one serves
  // each call.
  constexpr u32 kRequest = testing::kStackTop - 56 + 8;
  std::vector<std::array<u32, 3>> seen;  // joint, type, flag byte
  s.f.stub(it_8026BE84, [&](rt::Cpu& c) {
    const u32 r = c.regs.gpr[3];
    seen.push_back({rt::read32(c, r + 4), rt::read32(c, r + 0x14), rt::read8(c, r + 0x1C)});
    rt::write8(c, r + 0x1C, 0x01);  // carries over to the next call
  });
  // Seeds the flag byte in the frame to show that the function sets its top bit and keeps the
  // rest: 0x22 arrives as 0xA2, and the 0x01 left by the stub arrives as 0x81 in the next call.
  s.f.set_u8(kRequest + 0x1C, 0x22);
  for (const u32 p : {251u, 252u, 255u, 259u, 260u}) s.f.set_u32(kPoints + 4 * p, 0x80780000 + p);
  s.f.call(0x801C42AC);
  EXPECT_EQ(seen, (std::vector<std::array<u32, 3>>{{0x80780000 + 252, 20, 0xA2}, {0x80780000 + 255, 20, 0x81},
                                                    {0x80780000 + 259, 20, 0x81}}));
  for (const auto& call : s.f.calls()) {
    EXPECT_EQ(call.arg(3), kRequest);
    EXPECT_EQ(call.lr, 0x801C42B0u);
  }
}

TEST(Sub36cTargetItems, BreakingTargetsCountsDown) {
  struct Case {
    u16 left;
    u16 want;
    bool all_broken;
  };
  // Bit 0x20 is set when the count arrives at exactly 0. From 0 the halfword wraps to 0xFFFF and
  // the bit stays clear.
  for (const Case& c : std::vector<Case>{{2, 1, false}, {1, 0, true}, {0, 0xFFFF, false}}) {
    SCOPED_TRACE(c.left);
    Stage s;
    s.f.set_u16(kStageInfo + 0x6D4, c.left);
    s.f.set_u32(kStageInfo + 0x84, 0x80000001);
    s.f.call(0x801C4338);
    EXPECT_EQ(rt::read16(s.f.cpu(), kStageInfo + 0x6D4), c.want);
    EXPECT_EQ(rt::read32(s.f.cpu(), kStageInfo + 0x84), c.all_broken ? 0x80000021u : 0x80000001u);
  }
}

// Reference points, trophy, random pick, placing at a point.
constexpr u32 lb_8000B1CC = 0x8000B1CC;

TEST(Sub36cReferencePoints, SixJointPositionsAfterTheFlag) {
  Stage s;
  s.sites(0x801C4E70, {lb_8000B1CC});
  s.f.set_u8(kStageInfo + 0x8C, 0x0F);
  std::vector<u8> state_at_call;
  s.f.stub(lb_8000B1CC, [&](rt::Cpu& c) {
    state_at_call.push_back(rt::read8(c, kStageInfo + 0x8C));
    // Gives each joint its own result, its address plus 0, 1 and 2, so that a mixed-up copy is
    // visible.
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, c.regs.gpr[3] + k);
  });
  rt::Cpu& cpu = s.f.cpu();
  for (u32 r = 3; r <= 8; ++r) cpu.regs.gpr[r] = 0x80790000 + 0x100 * r;
  s.f.call(0x801C4E70);
  // Bit 0x10 is already set at the first of the six calls: 0x0F has become 0x1F.
  EXPECT_EQ(state_at_call, std::vector<u8>(6, 0x1F));
  const u32 frame = testing::kStackTop - 72;
  for (u32 k = 0; k < 6; ++k) {
    const auto& call = s.f.calls()[k];
    EXPECT_EQ(call.arg(3), 0x80790000 + 0x100 * (k + 3));
    EXPECT_EQ(call.arg(4), 0u);
    // The six calls share one vector on the stack, so each position must be copied to its 12-byte
    // place before the next call overwrites it.
    EXPECT_EQ(call.arg(5), frame + 0x20);
    EXPECT_EQ(call.lr, 0x801C4E74u);
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(rt::read32(cpu, 0x8049E7F8 + 12 * k + 4 * c), 0x80790000 + 0x100 * (k + 3) + c);
  }
}

TEST(Sub36cTrophyChoice, OnePlayerModesOnly) {
  // Any non-zero answer counts as a one-player mode, including 2 and 0x80000000.
  for (const u32 one_player : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(one_player);
    Stage s;
    s.sites(0x801C5878, {0x8031C2CC, 0x8016B498, 0x8031C2EC, 0x8031C454});
    s.f.stub(0x8031C2CC);
    s.answer(0x8016B498, one_player);
    s.answer(0x8031C2EC, 0x2A);
    s.answer(0x8031C454, 0x99);
    s.widths = {{0x8031C2CC, 0}, {0x8016B498, 0}, {0x8031C2EC, 0}, {0x8031C454, 1}};
    s.f.call(0x801C5878);
    std::vector<std::string> want = {call_text(0x8031C2CC, {}, 0x801C587C), call_text(0x8016B498, {}, 0x801C5880)};
    if (one_player) {
      want.push_back(call_text(0x8031C2EC, {}, 0x801C5884));
      want.push_back(call_text(0x8031C454, {0x2A}, 0x801C5888));
    }
    EXPECT_EQ(s.calls(), want);
    // What is kept is the answer of 0x8031C2EC (0x2A), not the 0x99 of the call that follows it.
    // In the other modes the field gets -1.
    EXPECT_EQ(rt::read32(s.f.cpu(), kStageInfo + 0x6E4), one_player ? 0x2Au : 0xFFFFFFFFu);
  }
}

TEST(Sub36cRandomPoint, PicksAmongPoints220To251) {
  struct Case {
    const char* name;
    std::vector<std::vector<u16>> lists;  // point numbers per list
    std::vector<u32> candidates;
    u32 pick;  // what TUL_Randi answers
  };
  std::vector<u16> forty;
  // Counts down from 251 to 220 and then starts again at 251, so the last eight of the forty are
  // in range but come after the limit of 32.
  for (u16 p = 0; p < 40; ++p) forty.push_back(u16(251 - p % 32));
  std::vector<u32> first32;
  for (u16 p = 0; p < 32; ++p) first32.push_back(251 - p);
  const std::vector<Case> cases = {
      {"bounds excluded", {{219, 220, 251, 252}}, {220, 251}, 1},
      {"over two lists, unsigned point numbers", {{0xFFFF, 230}, {}, {240}}, {230, 240}, 0},
      {"one candidate still draws", {{225}}, {225}, 0},
      {"only the first 32 candidates", {forty}, first32, 31},
      {"no candidate", {{1, 2, 300}}, {}, 0},
      {"no lists", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.sites(0x801C5940, {grDatFiles_GetArchive, 0x80380580});
    s.answer(grDatFiles_GetArchive, 0x8049EE10);
    s.answer(0x80380580, c.pick);
    s.f.set_u32(0x8049EE14, kRoot);
    s.f.set_u32(kRoot, kLists);
    s.f.set_u32(kRoot + 4, u32(c.lists.size()));
    for (u32 i = 0; i < c.lists.size(); ++i) {
      s.f.set_u32(kLists + 12 * i + 4, kPairs + 0x200 * i);
      s.f.set_u32(kLists + 12 * i + 8, u32(c.lists[i].size()));
      // The joint half of each pair is 0x7FFF and has no part in the choice. The lists' keys are
      // not set, since points are gathered from all lists alike.
      for (u32 k = 0; k < c.lists[i].size(); ++k) s.f.set_u32(kPairs + 0x200 * i + 4 * k, 0x7FFF0000 | c.lists[i][k]);
    }
    s.f.call(0x801C5940);
    // The candidates are collected in the 144-byte stack frame from offset 8 on; 32 words end at
    // 136, so the limit of 32 keeps them inside it.
    const u32 frame = testing::kStackTop - 144;
    for (u32 k = 0; k < c.candidates.size(); ++k) EXPECT_EQ(rt::read32(s.f.cpu(), frame + 8 + 4 * k), c.candidates[k]) << k;
    const auto draws = s.f.calls_to(0x80380580);
    if (c.candidates.empty()) {
      // With nothing to choose from, the result is -1 and no random number is used up; a single
      // candidate does use one.
      EXPECT_TRUE(draws.empty());
      EXPECT_EQ(s.f.cpu().regs.gpr[3], 0xFFFFFFFFu);
    } else {
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].arg(3), u32(c.candidates.size()));
      EXPECT_EQ(draws[0].lr, 0x801C5948u);
      EXPECT_EQ(s.f.cpu().regs.gpr[3], c.candidates[c.pick]);
    }
  }
}

TEST(Sub36cPlaceAtPoint, PositionThenObjectThenTrophy) {
  Stage s;
  s.sites(0x801C58E0, {0x801C2D24, 0x802F2094, 0x80304A58});
  s.answer(0x801C2D24, 1);
  s.answer(0x802F2094, 0x807A0000);
  // The last callee answers something else, so the object's address has to be kept across this
  // call to be returned.
  s.f.stub(0x80304A58, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
  s.widths = {{0x801C2D24, 2}, {0x802F2094, 4}, {0x80304A58, 1}};
  s.f.cpu().regs.gpr[3] = 17;
  s.f.cpu().regs.gpr[4] = 230;
  s.f.call(0x801C58E0);
  const u32 vec = testing::kStackTop - 40 + 0x10;
  // The position of point 230 is written to a vector on the stack, and the same vector is then
  // handed to the object's creation along with the number 17.
  EXPECT_EQ(s.calls(), (std::vector<std::string>{call_text(0x801C2D24, {230, vec}, 0x801C58E4),
                                                 call_text(0x802F2094, {0, vec, 17, 0}, 0x801C58E8),
                                                 call_text(0x80304A58, {17}, 0x801C58EC)}));
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x807A0000u);
}

}  // namespace
}  // namespace korv::game::sub36c_tests
