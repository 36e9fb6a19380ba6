// The capsule ball's release of a creature on the port fixture: which way
// the creature is chosen (the controller's list or forced kind, the mode's
// list, the all-kinds draw of mode 24, the developer selection, the normal
// draw), the kind-180 replacement, the spawn description, the persistent
// marks of the two specials, and the preparation of a spawned creature.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/tests/item_core35.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core35::creature_spawn {
namespace {

using item_smoke::plant;

// kRelease is the routine under test. The code constants below it are the callees that Rig
// replaces with stubs, so each test sees which were called, in what order and with which
// registers.
constexpr u32 kRelease = 0x8027AB64;
constexpr u32 kController = 0x8016AEB8, kModeListDraw = 0x8027A9B8, kMode28 = 0x8018841C, kListDraw = 0x8027A780;
constexpr u32 kGameMode = 0x801A4310, kWeightSum = 0x8027A364, kRandi = 0x80380580, kSelected = 0x80225D1C;
constexpr u32 kDraw = 0x8027A4D4, kLiveOfKind = 0x8026B3C0, kFighters = 0x800860C4, kSpawnPoint = 0x8026BB88;
constexpr u32 kFacing = 0x8026B6A8, kMarkA = 0x80172C04, kMarkB = 0x80172BC4, kSpawn = 0x80268B18;
constexpr u32 kPrepare = 0x8027AAA0, kCount = 0x8003E70C, kOwnerBits = 0x80225DD8, kAttackKind = 0x8027B288;
constexpr u32 kUse = 0x8027B564;
// kHistory is the address of two consecutive words holding kinds, the newer first. The other
// addresses here and below are where Rig and the tests place or expect records.
constexpr u32 kHistory = 0x804A0E24, kBallData = 0x80AE2000, kAttrs = 0x80AE3000, kOwner = 0x80AE5000;
constexpr u32 kNewG = 0x80B00000, kNewItem = 0x80B10000, kTobbitList = 0x803F2ED0;

// Holds a fixture whose stubs read these members at call time, so a test sets them after
// construction and before run(). The stubs capture this, so a Rig must stay where it was built.
// The defaults lead to the normal draw, which returns 4 and so gives kind 165.
struct Rig {
  testing::PortFixture f;
  u32 controller = 0, mode28 = 0, mode = 3, selected = 0, drawn = 4, list_drawn = 6, mode_list_drawn = 8;
  u32 live180 = 0, fighters = 2, made = kNewG;
  std::deque<u32> randoms;
  std::vector<u8> desc;

  Rig() {
    f.register_unit("vantor/it/it_279C");
    link_item(f);
    plant(f, kRelease,
          {kController, kModeListDraw, kMode28, kListDraw, kGameMode, kWeightSum, kRandi, kSelected, kDraw, kLiveOfKind,
           kFighters, kSpawnPoint, kFacing, kMarkA, kMarkB, kSpawn, kPrepare, kCount, kOwnerBits, kAttackKind, kUse});
    // The release reaches its attributes through two pointers: item + 0xC4 to the ball data, then
    // ball data + 4 to the attributes. Both links must be set before run().
    f.set_u32(kItem + 0xC4, kBallData);
    f.set_u32(kBallData + 0x04, kAttrs);
    f.set_f32(kAttrs + 0x08, 4.5f);
    // The weight table starts at attributes + 0x3C with one word per kind, kind 161 first. Kind
    // 163, for example, sits at + 0x44 with weight 3. Distinct weights let a draw be traced to a
    // single kind.
    for (u32 k = 161; k <= 190; ++k) f.set_u32(kAttrs + 0x3C + 4 * (k - 161), k - 160);  // w(k) = k - 160
    f.set_u32(kItem + 0x518, kOwner);
    // The item's position becomes 30, 31, 32, distinct from the 50, 51, 52 of the spawn point, so
    // a swap of the two vectors in the description would show.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x4C + 4 * i, 30.0f + f32(i));
    f.set_u32(kNewG + 0x2C, kNewItem);
    f.stub(kController, [this](rt::Cpu& c) { c.regs.gpr[3] = controller; });
    f.stub(kModeListDraw, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_list_drawn; });
    f.stub(kMode28, [this](rt::Cpu& c) { c.regs.gpr[3] = mode28; });
    f.stub(kListDraw, [this](rt::Cpu& c) { c.regs.gpr[3] = list_drawn; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kWeightSum, [](rt::Cpu& c) { c.regs.gpr[3] = 400; });
    // Hands out queued values in order and 0 once the queue is empty. The limit passed in is
    // ignored, which lets a test return a value beyond the sum of the weights.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    f.stub(kSelected, [this](rt::Cpu& c) { c.regs.gpr[3] = selected; });
    f.stub(kDraw, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kLiveOfKind, [this](rt::Cpu& c) { c.regs.gpr[3] = live180; });
    f.stub(kFighters, [this](rt::Cpu& c) { c.regs.gpr[3] = fighters; });
    // The callee returns its point through the pointer in r4, so the stub writes three floats to
    // guest memory instead of setting a register.
    f.stub(kSpawnPoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(50.0f + f32(i)));
    });
    f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    // The description lives in the caller's stack frame, so its 0x48 bytes are copied out while
    // the call is in progress. The stub returns made, where 0 stands for a failed spawn.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 o = 0; o < 0x48; ++o) desc.push_back(rt::read8(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    for (const u32 t : {kMarkA, kMarkB, kPrepare, kCount, kOwnerBits, kAttackKind, kUse}) f.stub(t);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Passes the ball's object in r3 and returns what the release leaves in r3.
  u32 run() {
    cpu().regs.gpr[3] = kGObj;
    f.call(kRelease);
    return cpu().regs.gpr[3];
  }
  // Reads the kind as a big-endian word at offset 8 of the captured description. It needs a run()
  // that reached the spawn call, since desc is empty before that.
  u32 kind() const { return u32(desc[8]) << 24 | u32(desc[9]) << 16 | u32(desc[10]) << 8 | desc[11]; }
  void history(u32 h0, u32 h1) {
    f.set_u32(kHistory, h0);
    f.set_u32(kHistory + 4, h1);
  }
};

// Each case checks the full call sequence, so a source consulted too early, or one still asked
// after a choice was made, fails. The draws return an offset from 161, while the developer
// selection counts from 1 with 0 meaning none: 12 gives 161 + 11 = 172. A controller value of 1
// asks for its list, while 175 is used directly as the kind.
TEST(CreatureRelease, TheWayTheCreatureIsChosen) {
  struct Case {
    const char* what;
    u32 controller, mode28, mode, selected;
    std::vector<u32> choice;  // the calls that choose, after the controller's
    u32 kind;
  };
  const Case cases[] = {
      {"the controller's list", 1, 0, 3, 0, {kModeListDraw}, 161 + 8},
      {"a forced kind", 175, 0, 3, 0, {}, 175},
      {"mode 28's list", 0, 1, 3, 0, {kMode28, kListDraw}, 161 + 6},
      {"the developer selection", 0, 0, 3, 12, {kMode28, kGameMode, kSelected}, 161 + 11},
      {"the normal draw", 0, 0, 3, 0, {kMode28, kGameMode, kSelected, kDraw}, 161 + 4},
      {"24 above the low byte", 0, 0, 0x1800, 0, {kMode28, kGameMode, kSelected, kDraw}, 161 + 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.controller = k.controller;
    r.mode28 = k.mode28;
    r.mode = k.mode;
    r.selected = k.selected;
    r.history(170, 171);
    EXPECT_EQ(r.run(), 1u);
    std::vector<u32> want{kController};
    want.insert(want.end(), k.choice.begin(), k.choice.end());
    // These calls follow whatever way the kind was chosen. The live and fighter queries are absent
    // because no case here yields kind 180.
    for (const u32 t : {kSpawnPoint, kFacing, kSpawn, kPrepare, kCount, kOwnerBits, kAttackKind, kUse}) want.push_back(t);
    EXPECT_EQ(sub27_tests::call_targets(r.f), want);
    EXPECT_EQ(r.kind(), k.kind);
    for (const u32 t : k.choice)
      if (t == kModeListDraw || t == kListDraw || t == kDraw) {
        EXPECT_EQ(r.f.calls_to(t).at(0).arg(3), kItem);
      }
    if (k.mode28) {
      EXPECT_EQ(r.f.calls_to(kListDraw).at(0).arg(4), kTobbitList);
    }
    // Only the draws of this function change the history.
    EXPECT_EQ(rt::read32(r.cpu(), kHistory), 170u);
    EXPECT_EQ(rt::read32(r.cpu(), kHistory + 4), 171u);
  }
}

// The draw walks the kinds upward, skipping both history entries, and takes the first whose
// running sum is at least the random value. With history 161, 162 and value 4, kind 163 brings the
// sum to 3 and kind 164 to 7, so 164 is taken. The comparison is inclusive: value 3 still gives
// 163.
TEST(CreatureRelease, TheAllKindsDrawOfMode24) {
  struct Case {
    u32 h0, h1, u, kind;
    bool picked;
  };
  // w(k) = k - 160; the sums skip the history.
  const Case cases[] = {{170, 171, 0, 161, true},   {170, 171, 1, 161, true},  {170, 171, 2, 162, true},
                        {161, 162, 3, 163, true},   {161, 162, 4, 164, true},  {170, 171, 1000, 0, false},
                        {163, 161, 2, 162, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.h0 << " " << k.h1 << " " << k.u);
    Rig r;
    r.mode = 0xFF18;  // only the low byte counts
    r.history(k.h0, k.h1);
    // Value 1000 exceeds the 444 left once kinds 170 and 171 are skipped (465 - 10 - 11), so no
    // kind is picked.
    r.randoms = {k.u};
    r.run();
    const auto sum = r.f.calls_to(kWeightSum);
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(sum[0].arg(3), kItem);
    EXPECT_EQ(r.f.calls_to(kRandi).at(0).arg(3), 400u);
    EXPECT_TRUE(r.f.calls_to(kSelected).empty());
    // Without a pick the kind falls back to 161 and the history stays as it was. With one, the new
    // kind moves to the front, the former first entry becomes second and the former second is
    // dropped.
    EXPECT_EQ(r.kind(), k.picked ? k.kind : 161u);
    EXPECT_EQ(rt::read32(r.cpu(), kHistory), k.picked ? k.kind : k.h0);
    EXPECT_EQ(rt::read32(r.cpu(), kHistory + 4), k.picked ? k.h0 : k.h1);
  }
}

// The replacement is kind 161, and it applies to a developer selection as well as to a draw:
// selection 20 means 161 + 19 = 180. The live query comes first, and a nonzero answer settles the
// matter without asking for the fighters.
TEST(CreatureRelease, Kind180IsReplacedWhenOneLivesOrFourFight) {
  struct Case {
    const char* what;
    u32 selected, drawn, live, fighters, kind;
    bool asks_live, asks_fighters;
  };
  const Case cases[] = {
      {"drawn, none alive, two fighters", 0, 19, 0, 2, 180, true, true},
      {"drawn, one alive", 0, 19, 1, 2, 161, true, false},
      {"drawn, four fighters", 0, 19, 0, 4, 161, true, true},
      {"selected, four fighters", 20, 0, 0, 4, 161, true, true},
      {"another kind is not checked", 0, 18, 1, 4, 179, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.selected = k.selected;
    r.drawn = k.drawn;
    r.live180 = k.live;
    r.fighters = k.fighters;
    r.run();
    EXPECT_EQ(r.kind(), k.kind);
    const auto live = r.f.calls_to(kLiveOfKind);
    ASSERT_EQ(live.size(), k.asks_live ? 1u : 0u);
    if (k.asks_live) {
      EXPECT_EQ(live[0].arg(3), 180u);
    }
    EXPECT_EQ(r.f.calls_to(kFighters).size(), k.asks_fighters ? 1u : 0u);
  }
}

TEST(CreatureRelease, TheDescriptionAndThePreparation) {
  Rig r;
  // The release uses a 136-byte stack frame with the description at offset 28. Filling that area
  // with 0x5A beforehand makes the fields the release leaves unwritten recognisable.
  const u32 d = r.cpu().regs.gpr[1] - 136 + 28;
  for (u32 o = 0; o < 0x48; ++o) r.f.set_u8(d + o, 0x5A);
  EXPECT_EQ(r.run(), 1u);
  ASSERT_EQ(r.desc.size(), 0x48u);
  auto word = [&](u32 o) { return u32(r.desc[o]) << 24 | u32(r.desc[o + 1]) << 16 | u32(r.desc[o + 2]) << 8 | r.desc[o + 3]; };
  EXPECT_EQ(word(0x00), kOwner);
  EXPECT_EQ(word(0x04), kGObj);
  EXPECT_EQ(word(0x08), 161u + 4);
  EXPECT_EQ(word(0x0C), 0x5A5A5A5Au);
  EXPECT_EQ(word(0x10), 0x5A5A5A5Au);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(0x14 + 4 * i), bits(50.0f + f32(i))) << i;
  // This second vector takes x and y from the item's position but forces z to 0 instead of copying
  // the item's 32.
  EXPECT_EQ(word(0x20), bits(30.0f));
  EXPECT_EQ(word(0x24), bits(31.0f));
  EXPECT_EQ(word(0x28), 0u);
  EXPECT_EQ(word(0x2C), 0u);
  EXPECT_EQ(word(0x30), bits(4.5f));
  EXPECT_EQ(word(0x34), 0u);
  EXPECT_EQ(word(0x38), bits(-1.0f));
  EXPECT_EQ(r.desc[0x3C], 0);
  EXPECT_EQ(r.desc[0x3D], 0);
  EXPECT_EQ(r.desc[0x3E], 0x5A);
  EXPECT_EQ(word(0x40), 0u);
  // 0xDA is 0x5A with the top bit set: only that flag is changed and the other seven bits keep
  // their earlier contents.
  EXPECT_EQ(r.desc[0x44], 0xDA);
  EXPECT_EQ(r.desc[0x45], 0x5A);
  EXPECT_EQ(r.f.calls_to(kSpawnPoint).at(0).arg(3), kGObj);
  EXPECT_EQ(r.f.calls_to(kSpawnPoint).at(0).arg(4), d + 0x14);
  EXPECT_EQ(r.f.calls_to(kFacing).at(0).arg(3), d + 0x20);
  EXPECT_EQ(r.f.calls_to(kFacing).at(0).arg(4), kOwner);
  EXPECT_EQ(r.f.calls_to(kSpawn).at(0).arg(3), d);
  const auto prep = r.f.calls_to(kPrepare);
  ASSERT_EQ(prep.size(), 1u);
  EXPECT_EQ(prep[0].arg(3), kGObj);
  // The preparation receives the ball's object and the new creature's item data, read through new
  // object + 0x2C, whereas the calls after it receive the new object itself.
  EXPECT_EQ(prep[0].arg(4), kNewItem);
  EXPECT_EQ(prep[0].arg(5), 165u);
  EXPECT_EQ(r.f.calls_to(kCount).at(0).arg(3), kNewG);
  EXPECT_EQ(r.f.calls_to(kOwnerBits).at(0).arg(3), kNewG);
  EXPECT_EQ(r.f.calls_to(kOwnerBits).at(0).arg(4), kOwner);
  EXPECT_EQ(r.f.calls_to(kAttackKind).at(0).arg(3), kNewG);
  EXPECT_EQ(r.f.calls_to(kAttackKind).at(0).arg(4), 0x440060u);
  EXPECT_EQ(r.f.calls_to(kUse).at(0).arg(3), kNewG);
  for (const testing::StubCall& c : r.f.calls()) {
    // The link register holds the address after the call, so n is the index of the calling
    // instruction. Opcode 18 is a PowerPC relative branch. The two shifts sign-extend its offset,
    // and the final - 1 removes the link bit. A word 0x48000009 at kRelease + 8, for example,
    // targets kRelease + 16.
    const u32 n = (c.lr - kRelease) / 4 - 1;
    EXPECT_EQ(rt::read32(r.cpu(), kRelease + 4 * n) >> 26, 18u);
    EXPECT_EQ(c.target, kRelease + 4 * n + (i32(rt::read32(r.cpu(), kRelease + 4 * n) << 6) >> 6) - 1) << std::hex << c.target;
  }
}

// Kind 184 calls kMarkA and kind 183 calls kMarkB, even if the spawn then fails, as the third case
// shows. A failed spawn returns 0 and must skip the preparation and the use call, which would
// otherwise work on a null object.
TEST(CreatureRelease, TheSpecialsAreMarkedAndAFailedSpawnReturnsZero) {
  struct Case {
    u32 controller, made;
    std::vector<u32> marks;
    u32 result;
  };
  const Case cases[] = {{184, kNewG, {kMarkA}, 1}, {183, kNewG, {kMarkB}, 1}, {184, 0, {kMarkA}, 0}, {182, 0, {}, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.controller << " " << k.made);
    Rig r;
    r.controller = k.controller;
    r.made = k.made;
    EXPECT_EQ(r.run(), k.result);
    std::vector<u32> marks;
    for (const testing::StubCall& c : r.f.calls())
      if (c.target == kMarkA || c.target == kMarkB) marks.push_back(c.target);
    EXPECT_EQ(marks, k.marks);
    EXPECT_EQ(r.f.calls_to(kPrepare).size(), k.made ? 1u : 0u);
    EXPECT_EQ(r.f.calls_to(kUse).size(), k.made ? 1u : 0u);
    if (!marks.empty()) {
      // The mark comes before the spawn.
      const auto& calls = r.f.calls();
      // The marks were compared with the expected list above, so there is a single mark call and
      // mark_at is its position.
      u32 mark_at = 0, spawn_at = 0;
      for (u32 i = 0; i < calls.size(); ++i) {
        if (calls[i].target == marks[0]) mark_at = i;
        if (calls[i].target == kSpawn) spawn_at = i;
      }
      EXPECT_LT(mark_at, spawn_at);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::creature_spawn
