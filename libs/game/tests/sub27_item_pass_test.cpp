// The item-against-fighter detection pass on the port fixture, with two
// items in the list and the defender: the kind, owner and team skips, the
// clash flags against the item, capsule eligibility and the match rule, the
// reflect and absorb bubbles with the absorbed amount, clashes and the
// detection-only marks, the shield with its front-only side and contact
// point, the hurt capsules with the first contact ending a capsule, and the
// hit sounds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

// Guest addresses of the pass and its callees. The pass calls several of them from more than one
// place, so the address alone does not identify a call; the slot computed by sites() does.
constexpr u32 kPass = 0x8007925C;
constexpr u32 kSamePlayer = 0x80086FD4, kRule = 0x8016B1C4, kTeams = 0x8016B168, kTeamsOff = 0x8016B0D4;
constexpr u32 kVictim = 0x8000ACFC, kTransformOf = 0x8007F804, kBubble = 0x80007BCC, kReflect = 0x80077464;
constexpr u32 kAbsorbed = 0x8026FAC4, kCapsules = 0x80007AFC, kClash = 0x80077970, kShieldPoint = 0x80007DD8;
constexpr u32 kShield = 0x80077688, kBody = 0x80008248, kHurtTest = 0x8000805C, kHurt = 0x80077C60;
constexpr u32 kSfx = 0x80088148, kHitSound = 0x80005BB0;
constexpr u32 kClashFlags = 0x804D6560, kBlockedSounds = 0x803C0C40;

// The G addresses are objects and the others are the records they point to through +0x2C. The pass
// is entered with the defender's object, yet most of its callees get the record, so the tests
// compare against one or the other on purpose.
constexpr u32 kG = 0x80610000, kD = 0x80508000;                           // the defender
constexpr u32 kIG = 0x80620000, kI = 0x80510000, kJG = 0x80630000, kJ = 0x80518000;  // two items
constexpr u32 kHeads = 0x80530000, kTransform = 0x80700000, kOwner = 0x80640000, kOtherOwner = 0x80650000;

// Addresses of capsule i of an item, attack capsule j of the defender and hurt capsule k of the
// defender. The strides of the two attack kinds differ by four bytes (0x13C and 0x138), so they
// must not be exchanged.
u32 h(u32 item, u32 i) { return item + 0x5D4 + i * 0x13C; }
u32 dcap(u32 j) { return kD + 0x914 + j * 0x138; }
u32 hurt(u32 k) { return kD + 0x11A0 + k * 0x4C; }

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The position in this list is the slot number used throughout the tests: slot 10 is the
    // reflect bubble, 13 the absorb bubble, 19 the shield, 28 the blocked sound and 29 the hit
    // sound. Inserting a callee shifts all the later numbers.
    plant(f, kPass,
          {kSamePlayer, kTeams, kTeamsOff, kSamePlayer, kTeams, kTeamsOff, kVictim, kRule, kVictim, kTransformOf,
           kBubble, kReflect, kTransformOf, kBubble, kAbsorbed, kCapsules, kCapsules, kClash, kTransformOf, kBubble,
           kTransformOf, kShieldPoint, kShield, kTransformOf, kBody, kTransformOf, kHurtTest, kHurt, kSfx, kHitSound});
    // The sets and values are read through this when the call happens, so a test can fill them
    // after building the scene. Most sets are keyed by the second argument, here the owner object
    // that is compared with the defender's.
    f.stub(kSamePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = same_player.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(kRule, [this](rt::Cpu& c) { c.regs.gpr[3] = rule; });
    f.stub(kTeams, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    f.stub(kTeamsOff, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kVictim, [this](rt::Cpu& c) { c.regs.gpr[3] = victims.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(kTransformOf, [](rt::Cpu& c) { c.regs.gpr[3] = kTransform; });
    f.stub(kBubble, [this](rt::Cpu& c) { c.regs.gpr[3] = bubbles.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(kReflect);
    f.stub(kAbsorbed);
    // Keyed by the first argument, the item's capsule. A capsule in clashing touches whatever it
    // is tested against; for the others clash_contact decides.
    f.stub(kCapsules, [this](rt::Cpu& c) { c.regs.gpr[3] = clashing.count(c.regs.gpr[3]) ? 1 : clash_contact; });
    f.stub(kClash);
    // Writes through both output pointers: 3.0 through the fifth argument, 1.0 through the fourth.
    // The shield test recognises the 3.0 again as a floating-point argument of the shield call.
    f.stub(kShieldPoint, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[7], 0x40400000);  // 3.0
      rt::write32(c, c.regs.gpr[6], 0x3F800000);
    });
    f.stub(kShield);
    f.stub(kBody, [this](rt::Cpu& c) { c.regs.gpr[3] = touched.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(kHurtTest, [this](rt::Cpu& c) { c.regs.gpr[3] = touched.count(c.regs.gpr[4]) ? 1 : 0; });
    f.stub(kHurt, [this](rt::Cpu& c) { c.regs.gpr[3] = accept; });
    f.stub(kSfx);
    // The returned handle contains the slot it was asked for, so reading a stored handle also
    // tells which sound it belongs to.
    f.stub(kHitSound, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5EED0000 + c.regs.gpr[4]; });

    // Builds the item list: the head at +0x24 leads to the first object, +0x08 links it to the
    // second, and 0 ends the list. Each object reaches its record through +0x2C.
    f.set_u32(0x804D782C, kHeads);
    f.set_u32(kHeads + 0x24, kIG);
    f.set_u32(kIG + 0x08, kJG);
    f.set_u32(kJG + 0x08, 0);
    f.set_u32(kIG + 0x2C, kI);
    f.set_u32(kJG + 0x2C, kJ);
    f.set_u32(kG + 0x2C, kD);
    f.set_f32(0x804D82F0, -1.0f);
    f.set_f32(0x804D82E0, 0.0f);
    f.set_f32(0x804D82EC, 1.0f);
    // Three recognisable sounds. 0xB102 in the protection test is entry 2, for a capsule whose
    // word at +0x38 is 2.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kBlockedSounds + 4 * i, 0xB100 + i);
    // Both items start out equal. The second is then given another team and another owner, so that
    // the skips aimed at the first leave it alone.
    for (const u32 item : {kI, kJ}) {
      f.set_u32(item + 0x10, 7);
      f.set_u8(item + 0x20, 3);
      f.set_f32(item + 0x2C, -1.0f);
      // The item's scale of 1.5, the defender's 1.25 at +0x38 and the 0.5 at +0xB8 are all
      // different, so the checks on the contact tests' floating-point arguments catch any
      // exchange.
      f.set_f32(item + 0x38, 1.5f);
      f.set_f32(item + 0x4C, 4.0f);
      f.set_u32(item + 0x518, kOwner);
    }
    f.set_u8(kJ + 0x20, 5);
    f.set_u32(kJ + 0x518, kOtherOwner);
    // A marker rather than a real value: it must turn up in the item at +0xC90 after an
    // absorption.
    f.set_u32(kD + 0x00, 0xF1F1F1F1);
    f.set_u8(kD + 0x0C, 2);
    f.set_u8(kD + 0x61B, 3);
    f.set_f32(kD + 0x38, 1.25f);
    f.set_f32(kD + 0x2C, 1.0f);
    f.set_f32(kD + 0xB0, 0.0f);
    f.set_f32(kD + 0xB8, 0.5f);
    f.set_u8(kD + 0x119E, 3);
    f.set_u8(kD + 0x221F, 0x08);
  }
  // An item capsule that may touch a grounded fighter.
  void arm(u32 item, u32 i, u32 element = 0) {
    f.set_u32(h(item, i) + 0x00, 1);
    f.set_u32(h(item, i) + 0x30, element);
    f.set_u32(h(item, i) + 0x38, 1);
    f.set_u8(h(item, i) + 0x40, 0x10);
    f.set_u8(h(item, i) + 0x42, 0x04);
  }
  // A defender capsule that may clash with a grounded item.
  void arm_defender(u32 j, u32 element = 0) {
    f.set_u32(dcap(j) + 0x00, 1);
    f.set_u32(dcap(j) + 0x30, element);
    f.set_u8(dcap(j) + 0x40, 0x90);
    f.set_u8(dcap(j) + 0x42, 0x04);
  }
  // Adds bits and keeps those already there: after arm(), a mask of 0x88 at +0x42 gives 0x8C, so
  // the fighter bit survives.
  void set_bits(u32 addr, u8 mask) { f.set_u8(addr, rt::read8(f.cpu(), addr) | mask); }
  void run() {
    f.cpu().regs.gpr[3] = kG;
    // The records' stores; the clash flag bytes are checked on their own.
    stores.clear();
    // A test for the prefix 805, which holds for the records from 0x80508000 to 0x80518000 and
    // drops the clash flags at 0x804D6560.
    for (const std::string& t : data_stores(f.call(kPass)))
      if (t.rfind("805", 0) == 0) stores.push_back(t);
  }
  std::vector<testing::StubCall> to(u32 t) const { return f.calls_to(t); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  // The item capsules that reached their contact tests (the victim test of D).
  std::vector<u32> tested() const {
    std::vector<u32> out;
    // The same callee also answers the clash flags' question, with the item as first argument and
    // a defender capsule as second. The comparison with the defender's record leaves those calls
    // out.
    for (const testing::StubCall& c : f.calls_to(kVictim))
      if (c.arg(3) == kD) out.push_back(c.arg(4));
    return out;
  }

  testing::PortFixture f;
  // The answers of the stubs. By default there is no team play, no special rule and no contact,
  // and a hit that does occur is accepted.
  u32 rule = 0, teams = 0, clash_contact = 0, accept = 1;
  std::set<u32> same_player, victims, bubbles, touched, clashing;
  std::vector<std::string> stores;

  // The slot of each recorded call in the calls planted at fn: its return
  // address less one word, as an index; the call planted there must be the
  // one made.
  std::vector<u32> sites(u32 fn) {
    // Going beyond the slot number, this decodes the planted instruction and checks it against the
    // callee recorded, so a return address that belongs to some other call fails here.
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) {
      const u32 slot = (c.lr - fn) / 4 - 1;
      const u32 word = rt::read32(f.cpu(), fn + 4 * slot);
      // The mask keeps the opcode and the two lowest bits. 0x48000001 is a PowerPC relative branch
      // that saves its return address, the only kind plant() writes.
      EXPECT_EQ(word & 0xFC000003, 0x48000001u) << fmt::format("{:08X}", c.lr);
      // Shifting left by 6 and back as a signed number drops the opcode and extends the sign,
      // which callees below the pass need. For slot 17 the word 0x4BFFE6D1 gives -0x1930, and
      // 0x800792A0 - 0x1930 is the clash function at 0x80077970.
      EXPECT_EQ(fn + 4 * slot + ((i32(word << 6) >> 6) & ~3), c.target) << fmt::format("{:08X}", c.lr);
      out.push_back(slot);
    }
    return out;
  }

 private:
  static void plant(testing::PortFixture& f, u32 fn, std::initializer_list<u32> callees) {
    u32 at = fn;
    for (const u32 c : callees) {
      // The displacement is relative to the branch itself, so it is computed anew for each slot.
      // The mask cuts it to the 26-bit field and keeps negative distances in two's complement.
      f.set_u32(at, 0x48000001 | ((c - at) & 0x03FFFFFC));
      at += 4;
    }
  }
};

// Bit 0x04 at +0xDCD lifts the skip for the owner's player and bit 0x02 the one for team mates.
// The team skip needs both equal team bytes and a team mode, and any nonzero answer counts as team
// mode, which 2 and the sign bit alone check.
TEST(Sub27ItemPass, ItemsSkippedBeforeAnyCapsuleTest) {
  struct Case {
    const char* what;
    u32 kind;
    bool own_player;
    u8 dcd;
    u32 teams;
    u8 team;
    bool skipped;
  };
  const Case cases[] = {
      {"kind 158", 158, false, 0x00, 0, 3, true},
      {"the defender's own player's item", 7, true, 0x00, 0, 3, true},
      {"own player's item allowed by its flag", 7, true, 0x04, 0, 3, false},
      {"a team mate's item", 7, false, 0x00, 1, 3, true},
      {"a team mate's item that ignores teams", 7, false, 0x02, 1, 3, false},
      {"another team", 7, false, 0x00, 1, 4, false},
      {"same team byte, no teams", 7, false, 0x00, 0, 3, false},
      {"a team mate's item, team mode answers 2", 7, false, 0x00, 2, 3, true},
      {"a team mate's item, team mode answers the sign bit", 7, false, 0x00, 0x80000000, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.f.set_u32(kI + 0x10, k.kind);
    s.f.set_u8(kI + 0xDCD, k.dcd);
    s.f.set_u8(kI + 0x20, k.team);
    if (k.own_player) s.same_player = {kOwner};
    s.teams = k.teams;
    s.arm(kI, 1);
    s.arm(kJ, 0);
    s.run();
    // The second item's capsule is expected in every case: a skip must move on to the next item in
    // the list and not end the pass.
    const std::vector<u32> want = k.skipped ? std::vector<u32>{h(kJ, 0)} : std::vector<u32>{h(kI, 1), h(kJ, 0)};
    EXPECT_EQ(s.tested(), want);
    // Kind 158 is left out because the case does not ask whether the owner was looked up for it.
    if (k.kind != 158) {
      const auto owner = s.to(kSamePlayer);
      ASSERT_FALSE(owner.empty());
      EXPECT_EQ(owner[0].arg(3), kG);
      EXPECT_EQ(owner[0].arg(4), kOwner);
    }
  }
}

// The hurt capsule is touched in all cases, so whether a hit arrives depends on eligibility alone.
// Bit 0x20 at +0x42 refuses an item that faces the same way as the defender, who faces 1.0. NaN
// equals nothing, so it passes as the other direction. Under the rule only bit 0x80 at +0x138
// helps, as 0x7F shows.
TEST(Sub27ItemPass, CapsuleEligibility) {
  struct Case {
    const char* what;
    u8 b40, b42;
    u32 airborne;
    f32 item_facing;
    u32 rule;
    u8 b138;
    bool victim, tested;
  };
  const Case cases[] = {
      {"grounded target", 0x10, 0x04, 0, -1.0f, 0, 0, false, true},
      {"a grounded-only capsule, airborne target", 0x10, 0x04, 1, -1.0f, 0, 0, false, false},
      {"airborne target", 0x20, 0x04, 1, -1.0f, 0, 0, false, true},
      {"not for fighters", 0x30, 0x00, 0, -1.0f, 0, 0, false, false},
      {"same facing refused", 0x10, 0x24, 0, 1.0f, 0, 0, false, false},
      {"other facing allowed", 0x10, 0x24, 0, -1.0f, 0, 0, false, true},
      {"NaN facing counts as other", 0x10, 0x24, 0, std::bit_cast<f32>(0x7FC00000u), 0, 0, false, true},
      {"the rule without the capsule's bit", 0x10, 0x04, 0, -1.0f, 1, 0x7F, false, false},
      {"the rule with it", 0x10, 0x04, 0, -1.0f, 1, 0x80, false, true},
      {"already a victim", 0x10, 0x04, 0, -1.0f, 0, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 2);
    s.f.set_u8(h(kI, 2) + 0x40, k.b40);
    s.f.set_u8(h(kI, 2) + 0x42, k.b42);
    s.f.set_u8(h(kI, 2) + 0x138, k.b138);
    s.f.set_u32(kD + 0xE0, k.airborne);
    s.f.set_f32(kI + 0x2C, k.item_facing);
    s.rule = k.rule;
    if (k.victim) s.victims = {h(kI, 2)};
    s.touched = {hurt(0)};
    s.run();
    EXPECT_EQ(s.to(kHurt).size(), k.tested ? 1u : 0u);
  }
}

// Both bubbles and a hurt capsule are in contact, so the order of the steps decides. One bubble
// test and no absorption or hit show that the reflection ends the capsule's turn. The return
// address is that of slot 10.
TEST(Sub27ItemPass, TheReflectBubbleComesFirst) {
  Scene s;
  s.arm(kI, 0);
  s.set_bits(h(kI, 0) + 0x42, 0x88);
  s.set_bits(h(kI, 0) + 0x41, 0x01);
  s.f.set_u8(kD + 0x2218, 0x12);
  s.bubbles = {kD + 0x19E4, kD + 0x1A08};
  s.touched = {hurt(0)};
  s.run();
  const auto bubble = s.to(kBubble);
  ASSERT_EQ(bubble.size(), 1u);
  EXPECT_EQ(bubble[0].arg(3), h(kI, 0));
  EXPECT_EQ(bubble[0].arg(4), kD + 0x19E4);
  EXPECT_EQ(bubble[0].arg(5), kTransform);
  EXPECT_EQ(bubble[0].arg(6), 0u);
  EXPECT_EQ(bubble[0].farg(1), 1.5);
  EXPECT_EQ(bubble[0].farg(2), 1.25);
  EXPECT_EQ(bubble[0].farg(3), 0.5);
  EXPECT_EQ(bubble[0].lr, kPass + 4 * 10 + 4);
  const auto reflect = s.to(kReflect);
  ASSERT_EQ(reflect.size(), 1u);
  EXPECT_EQ(reflect[0].arg(3), kI);
  EXPECT_EQ(reflect[0].arg(4), h(kI, 0));
  EXPECT_EQ(reflect[0].arg(5), kD);
  EXPECT_TRUE(s.to(kAbsorbed).empty());
  EXPECT_TRUE(s.to(kHurt).empty());
}

TEST(Sub27ItemPass, TheAbsorbedAmountAndTheTotals) {
  struct Case {
    const char* what;
    f32 damage, item_x;
    u8 b41, b42, flags;
    bool totals;
    u32 amount;
    f32 side;
  };
  // The damage is cut to a whole number, 7.9 to 7, but any nonzero damage that would become 0
  // counts as 1, including -0.5. Only an exact 0.0 adds nothing. The side is the item's x against
  // the defender's 0.0: -4.0 gives -1.0 and 4.0 gives 1.0.
  const Case cases[] = {
      {"whole damage", 7.9f, -4.0f, 0x00, 0x8C, 0x02, true, 7, -1.0f},
      {"below one counts one", 0.5f, 4.0f, 0x00, 0x8C, 0x02, true, 1, 1.0f},
      {"a negative fraction counts one", -0.5f, 4.0f, 0x00, 0x8C, 0x02, true, 1, 1.0f},
      {"exactly the zero counts nothing", 0.0f, 4.0f, 0x00, 0x8C, 0x02, true, 0, 1.0f},
      {"through the reflectable bit: no totals", 9.0f, 4.0f, 0x01, 0x0C, 0x03, false, 9, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 1);
    s.set_bits(h(kI, 1) + 0x42, k.b42);
    s.f.set_u8(h(kI, 1) + 0x41, k.b41);
    s.f.set_f32(h(kI, 1) + 0x0C, k.damage);
    s.f.set_f32(kI + 0x4C, k.item_x);
    s.f.set_u8(kD + 0x2218, k.flags);
    s.f.set_u32(kD + 0x1A44, 100);
    s.f.set_u32(kD + 0x1A48, 0xFFFFFFFF);
    s.bubbles = {kD + 0x1A08};
    s.touched = {hurt(0)};
    s.run();
    const auto bubble = s.to(kBubble);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_EQ(bubble[0].arg(4), kD + 0x1A08);
    EXPECT_EQ(bubble[0].arg(6), 0u);
    EXPECT_EQ(bubble[0].lr, kPass + 4 * 13 + 4);
    const auto absorbed = s.to(kAbsorbed);
    ASSERT_EQ(absorbed.size(), 1u);
    EXPECT_EQ((std::vector<u32>{absorbed[0].arg(3), absorbed[0].arg(4), absorbed[0].arg(5), absorbed[0].arg(6),
                                absorbed[0].arg(7)}),
              (std::vector<u32>{kI, h(kI, 1), 6, kD, 0}));
    std::vector<std::string> want{fmt::format("{:08X}: F1F1F1F1", kI + 0xC90),
                                  fmt::format("{:08X}: {:08X}", kD + 0x1A40, std::bit_cast<u32>(k.side))};
    // The first case raises the total from 100 to 107 and stores 0 at +0x1A48. In the last case,
    // without bit 0x80 at +0x42, both totals stay as they were, though the item and the side are
    // still written.
    if (k.totals) {
      want.push_back(fmt::format("{:08X}: {:08X}", kD + 0x1A44, 100 + k.amount));
      want.push_back(fmt::format("{:08X}: 00000000", kD + 0x1A48));
    }
    EXPECT_EQ(s.stores, want);
    EXPECT_TRUE(s.to(kHurt).empty());
  }
}

// The pass first prepares one flag byte for each defender capsule, and the clash tests then follow
// those flags. Capsule 1 drops out by its element and capsule 3 because the item is on the ground.
TEST(Sub27ItemPass, TheClashFlagsAndTheClash) {
  Scene s;
  s.arm(kI, 0);
  s.set_bits(h(kI, 0) + 0x40, 0x80);
  s.arm_defender(0);
  s.arm_defender(1);
  s.f.set_u32(dcap(1) + 0x30, 8);  // element 8 takes no part
  s.arm_defender(2);
  s.arm_defender(3);
  s.f.set_u8(dcap(3) + 0x40, 0xA0);  // airborne items only
  // With contact reported for every pair, the single clash test expected below proves that the
  // first clash ends the item capsule's turn: defender capsule 2 is flagged too but never tested.
  s.clash_contact = 1;
  // A leftover value, to show that a capsule taking no part has its flag cleared and not just left
  // alone.
  s.f.set_u8(kClashFlags + 1, 0x77);
  s.run();
  EXPECT_EQ(rt::read8(s.f.cpu(), kClashFlags + 0), 1);
  EXPECT_EQ(rt::read8(s.f.cpu(), kClashFlags + 1), 0);
  EXPECT_EQ(rt::read8(s.f.cpu(), kClashFlags + 2), 1);
  EXPECT_EQ(rt::read8(s.f.cpu(), kClashFlags + 3), 0);
  const auto victim = s.to(kVictim);
  ASSERT_GE(victim.size(), 2u);
  EXPECT_EQ(victim[0].arg(3), kI);
  EXPECT_EQ(victim[0].arg(4), dcap(0));
  EXPECT_EQ(victim[1].arg(4), dcap(2));
  const auto test = s.to(kCapsules);
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test[0].arg(3), h(kI, 0));
  EXPECT_EQ(test[0].arg(4), dcap(0));
  EXPECT_EQ(test[0].farg(1), 1.5);
  EXPECT_EQ(test[0].farg(2), 1.25);
  const auto clash = s.to(kClash);
  ASSERT_EQ(clash.size(), 1u);
  EXPECT_EQ((std::vector<u32>{clash[0].arg(3), clash[0].arg(4), clash[0].arg(5), clash[0].arg(6)}),
            (std::vector<u32>{kI, h(kI, 0), kD, dcap(0)}));
}

// One side with element 11 is enough to turn a contact into a mark: bit 0x02 at +0xDCE and the
// defender's object at +0xCF8, with no clash call. Starting from 0x41 and expecting 0x43 shows
// that the other bits are kept.
TEST(Sub27ItemPass, DetectionOnlyCapsulesMarkTheItem) {
  struct Case {
    const char* what;
    u32 item_element, defender_element;
    bool marked;
  };
  const Case cases[] = {{"item 11 against a normal capsule", 11, 0, true},
                        {"a normal item against a defender 11", 0, 11, true},
                        {"both 11 never touch", 11, 11, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 0, k.item_element);
    s.f.set_u8(h(kI, 0) + 0x40, 0x10);  // no clash bit: the detection-only test does not ask
    s.arm_defender(0, k.defender_element);
    s.f.set_u8(kI + 0xDCE, 0x41);
    s.clash_contact = 1;
    s.run();
    EXPECT_TRUE(s.to(kClash).empty());
    EXPECT_EQ(rt::read8(s.f.cpu(), kI + 0xDCE), k.marked ? 0x43 : 0x41);
    EXPECT_EQ(s.rd(kI + 0xCF8), k.marked ? kG : 0u);
  }
}

// Hurt state 2 is chosen because it keeps an ordinary capsule from testing the hurt capsules at
// all. Here the body test still runs: hurt capsule 0 misses, 1 touches and the search stops, so
// capsule 2, also in contact, is never asked about.
TEST(Sub27ItemPass, AnElement11CapsuleTouchesTheBodyWhateverTheHurtState) {
  Scene s;
  s.arm(kI, 3, 11);
  s.f.set_u32(kD + 0x1988, 2);
  s.touched = {hurt(1), hurt(2)};
  s.run();
  const auto body = s.to(kBody);
  ASSERT_EQ(body.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(body[k].arg(3), h(kI, 3));
    EXPECT_EQ(body[k].arg(4), hurt(k));
    EXPECT_EQ(body[k].arg(5), kTransform);
    EXPECT_EQ(body[k].farg(1), 1.5);
    EXPECT_EQ(body[k].farg(2), 1.25);
    EXPECT_EQ(body[k].farg(3), 0.5);
  }
  EXPECT_EQ(rt::read8(s.f.cpu(), kI + 0xDCE), 0x02);
  EXPECT_EQ(s.rd(kI + 0xCF8), kG);
  EXPECT_TRUE(s.to(kHurtTest).empty());
  EXPECT_TRUE(s.to(kHurt).empty());
}

TEST(Sub27ItemPass, TheShieldSideAndItsContactPoint) {
  struct Case {
    const char* what;
    u8 shield_flags, b42;
    f32 defender_facing, item_x;
    bool contact, point;
  };
  // In the shield byte 0x80 raises the shield, 0x40 always asks for the contact point, 0x20 never
  // does and wins over both 0x40 and the capsule's own 0x10, 0x10 limits it to the front, and 0x08
  // to capsules with bit 0x08 at +0x42. In front means that the item lies on the side the defender
  // faces: x -4.0 with facing -1.0 is a contact.
  const Case cases[] = {
      {"a full shield", 0x80, 0x44, 1.0f, 4.0f, true, false},
      {"asking for the point", 0x80, 0x54, 1.0f, 4.0f, true, true},
      {"always the point", 0xC0, 0x44, 1.0f, 4.0f, true, true},
      {"never the point", 0xE0, 0x54, 1.0f, 4.0f, true, false},
      {"front only, item in front facing right", 0x90, 0x44, 1.0f, 4.0f, true, false},
      {"front only, item behind facing right", 0x90, 0x44, 1.0f, -4.0f, false, false},
      {"front only, item behind facing left", 0x90, 0x44, -1.0f, 4.0f, false, false},
      {"front only, item in front facing left", 0x90, 0x44, -1.0f, -4.0f, true, false},
      {"marked capsules only, unmarked", 0x88, 0x44, 1.0f, 4.0f, false, false},
      {"marked capsules only, marked", 0x88, 0x4C, 1.0f, 4.0f, true, false},
      {"not stoppable", 0x80, 0x04, 1.0f, 4.0f, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 1);
    s.f.set_u8(h(kI, 1) + 0x42, k.b42);
    s.f.set_u8(kD + 0x221B, k.shield_flags);
    s.f.set_f32(kD + 0x2C, k.defender_facing);
    s.f.set_f32(kI + 0x4C, k.item_x);
    s.bubbles = {kD + 0x19C0};
    s.touched = {hurt(0)};
    // The pass takes a stack frame of 144 bytes, so its locals can be addressed from here. The
    // contact point goes to +0x2C and a number to +0x28, which is then passed to the shield call.
    // Planting 5.0 there separates the two paths: 3.0 means that the point was computed, 5.0 that
    // the slot was not written. A change of frame layout must change these offsets.
    const u32 frame = s.f.cpu().regs.gpr[1] - 144;
    s.f.set_u32(frame + 0x28, 0x40A00000);  // 5.0 left from before
    s.run();
    const auto shield = s.to(kShield);
    ASSERT_EQ(shield.size(), k.contact ? 1u : 0u);
    // The hurt capsule is in contact in all cases, so the hit arrives exactly when the shield did
    // not stop the capsule.
    EXPECT_EQ(s.to(kHurt).size(), k.contact ? 0u : 1u);
    if (!k.contact) continue;
    const auto bubble = s.to(kBubble);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_EQ(bubble[0].arg(4), kD + 0x19C0);
    EXPECT_EQ(bubble[0].lr, kPass + 4 * 19 + 4);
    const auto point = s.to(kShieldPoint);
    ASSERT_EQ(point.size(), k.point ? 1u : 0u);
    if (k.point) {
      EXPECT_EQ((std::vector<u32>{point[0].arg(3), point[0].arg(4), point[0].arg(5), point[0].arg(6), point[0].arg(7)}),
                (std::vector<u32>{h(kI, 1), kD + 0x19C0, kTransform, frame + 0x2C, frame + 0x28}));
      EXPECT_EQ(point[0].farg(1), 1.5);
    }
    EXPECT_EQ((std::vector<u32>{shield[0].arg(3), shield[0].arg(4), shield[0].arg(5), shield[0].arg(6)}),
              (std::vector<u32>{kI, h(kI, 1), kD, frame + 0x2C}));
    EXPECT_EQ(shield[0].farg(1), k.point ? 3.0 : 5.0);
  }
}

TEST(Sub27ItemPass, TheHurtCapsulesAndTheHitSounds) {
  struct Case {
    const char* what;
    u8 b42;
    std::set<u32> touched;
    u32 grab_flag1;
    u32 accept;
    u32 level, kind;
    std::vector<u32> tested;  // hurt capsules tested
    u32 handle_at, slot;
  };
  // The first touching hurt capsule ends the search even if the hit is then declined. Bit 0x02 at
  // +0x42 passes over hurt capsules whose word at +0x48 is 0, so capsule 0 is not even tested. The
  // slots come to 131 and 119; the 2 * 2 + 1 in them does not depend on the item's capsule, since
  // the last test expects it for capsules 2 and 3 as well.
  const Case cases[] = {
      {"first contact wins", 0x04, {hurt(1), hurt(2)}, 0, 1, 1, 0, {hurt(0), hurt(1)}, kD + 0x2160, 2 * 2 + 1 + 126},
      {"the strong sound", 0x04, {hurt(0)}, 0, 1, 2, 13, {hurt(0)}, kD + 0x215C, 2 * 2 + 1 + 114},
      {"a declined hit ends the capsule", 0x04, {hurt(0), hurt(1)}, 0, 0, 1, 0, {hurt(0)}, 0, 0},
      {"accepted with the sign bit", 0x04, {hurt(0)}, 0, 0x80000000, 1, 0, {hurt(0)}, kD + 0x2160, 2 * 2 + 1 + 126},
      {"grab-flag capsules only", 0x06, {hurt(0), hurt(1)}, 1, 1, 1, 0, {hurt(1)}, kD + 0x2160, 2 * 2 + 1 + 126},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 2);
    s.f.set_u8(h(kI, 2) + 0x42, k.b42);
    s.f.set_u32(h(kI, 2) + 0x38, k.level);
    s.f.set_u32(h(kI, 2) + 0x3C, k.kind);
    s.f.set_u32(hurt(1) + 0x48, k.grab_flag1);
    s.touched = k.touched;
    s.accept = k.accept;
    s.run();
    std::vector<u32> tested;
    for (const auto& c : s.to(kHurtTest)) {
      tested.push_back(c.arg(4));
      EXPECT_EQ(c.arg(3), h(kI, 2));
      EXPECT_EQ(c.arg(5), kTransform);
      EXPECT_EQ(c.arg(6), 0u);
      EXPECT_EQ(c.farg(1), 1.5);
      EXPECT_EQ(c.farg(2), 1.25);
      EXPECT_EQ(c.farg(3), 0.5);
    }
    EXPECT_EQ(tested, k.tested);
    const auto hit = s.to(kHurt);
    ASSERT_EQ(hit.size(), 1u);
    // The hit must get the hurt capsule that touched, which is the last one tested.
    EXPECT_EQ((std::vector<u32>{hit[0].arg(3), hit[0].arg(4), hit[0].arg(5), hit[0].arg(6)}),
              (std::vector<u32>{kI, h(kI, 2), kD, k.tested.back()}));
    const auto sound = s.to(kHitSound);
    ASSERT_EQ(sound.size(), k.accept ? 1u : 0u);
    // An accepted hit stores the sound's handle in the defender, at +0x2160 for the plain sound
    // and +0x215C for the strong one. A declined hit plays nothing, so its row has no address to
    // read.
    if (k.accept) {
      EXPECT_EQ(sound[0].arg(3), h(kI, 2));
      EXPECT_EQ(sound[0].arg(4), k.slot);
      EXPECT_EQ(s.rd(k.handle_at), 0x5EED0000u + k.slot);
    }
    EXPECT_TRUE(s.to(kSfx).empty());
  }
}

TEST(Sub27ItemPass, ProtectionAndTheNoGeometryFlag) {
  struct Case {
    const char* what;
    u32 addr, value;
    bool byte;
    bool tested, blocked;
  };
  // The two kinds of hurt state behave alike at 2, where the hurt capsules are skipped and no
  // sound plays. The blocking cases do find the contact but answer it with the blocked sound in
  // place of the hit sound.
  const Case cases[] = {{"scripted hurt state 2 skips", kD + 0x1988, 2, false, false, false},
                        {"timed hurt state 2 skips", kD + 0x198C, 2, false, false, false},
                        {"scripted 1 blocks", kD + 0x1988, 1, false, true, true},
                        {"item-granted blocks", kD + 0x221D, 0x02, true, true, true},
                        {"a protected hurt capsule blocks", hurt(0), 1, false, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.arm(kI, 0);
    s.f.set_u32(h(kI, 0) + 0x38, 2);
    s.set_bits(h(kI, 0) + 0x43, 0x20);  // no geometric test: r6 = 1
    s.set_bits(h(kI, 0) + 0x42, 0x08);
    s.set_bits(h(kI, 0) + 0x41, 0x01);
    s.f.set_u8(kD + 0x2218, 0x12);       // bubbles up, skipped for this capsule
    s.bubbles = {kD + 0x19E4, kD + 0x1A08};
    // The item-granted flag is a single byte at an odd address. Writing it as a word would spill
    // into the three bytes after it.
    if (k.byte)
      s.f.set_u8(k.addr, u8(k.value));
    else
      s.f.set_u32(k.addr, k.value);
    s.touched = {hurt(0)};
    s.run();
    EXPECT_TRUE(s.to(kBubble).empty());
    const auto test = s.to(kHurtTest);
    ASSERT_EQ(test.size(), k.tested ? 1u : 0u);
    if (k.tested) {
      EXPECT_EQ(test[0].arg(6), 1u);
    }
    const auto sfx = s.to(kSfx);
    ASSERT_EQ(sfx.size(), k.blocked ? 1u : 0u);
    if (k.blocked) {
      EXPECT_EQ((std::vector<u32>{sfx[0].arg(3), sfx[0].arg(4), sfx[0].arg(5), sfx[0].arg(6)}),
                (std::vector<u32>{kD, 0xB102, 0x7F, 0x40}));
      EXPECT_TRUE(s.to(kHitSound).empty());
    }
  }
}

// Every call returns after its own site, the sites in the order of the
// steps: the owner and team tests of the item, then again of the credit
// owner; the victim test of the clash flags, then of the capsule; the
// transform fetched before the reflect, absorb, shield, shield point, body
// and hurt tests; the three bubbles; the detection-only and the plain clash;
// the hit sound of either slot from its one call.
TEST(Sub27ItemPass, EachCallReturnsAfterItsOwnSite) {
  Scene s;
  s.teams = 1;
  // A credit owner with its own team byte, so that the second round of owner and team tests, slots
  // 3 to 5, takes place. Team 9 matches neither item's.
  s.f.set_u32(kD + 0x1198, 0x80660000);
  s.f.set_u8(kD + 0x119C, 9);
  s.f.set_u8(kD + 0x2218, 0x12);
  s.f.set_u8(kD + 0x221B, 0x80);
  // The first item has the defender's team and teams are on here, so without this bit it would be
  // skipped before its capsules.
  s.set_bits(kI + 0xDCD, 0x02);
  // A single defender capsule keeps the expected list short: slot 6 appears once per item.
  s.arm_defender(0);
  // The first item: a reflected, an absorbed, a detection-only clash and a
  // plain clash.
  for (u32 i = 0; i < 4; ++i) s.arm(kI, i, i == 2 ? 11 : 0);
  s.set_bits(h(kI, 0) + 0x42, 0x08);
  s.set_bits(h(kI, 0) + 0x41, 0x01);
  s.set_bits(h(kI, 1) + 0x42, 0x88);
  s.set_bits(h(kI, 3) + 0x40, 0x80);
  // The second: a shield contact with its point, a detection-only body
  // contact, and two hurt-capsule hits, the plain sound and the strong one.
  for (u32 i = 0; i < 4; ++i) s.arm(kJ, i, i == 1 ? 11 : 0);
  s.set_bits(h(kJ, 0) + 0x42, 0x50);
  s.f.set_u32(h(kJ, 3) + 0x38, 2);
  s.f.set_u32(h(kJ, 3) + 0x3C, 13);
  s.bubbles = {kD + 0x19E4, kD + 0x1A08, kD + 0x19C0};
  // Only these two capsules of the first item clash. The second item's element 11 capsule is also
  // tested at slot 15, misses, and goes on to the body test.
  s.clashing = {h(kI, 2), h(kI, 3)};
  s.touched = {hurt(0)};
  s.run();
  const std::vector<u32> item = {0, 1, 2, 3, 4, 5, 6};
  std::vector<u32> want = item;
  // In order: reflected, absorbed, detection-only clash, plain clash. The absorbed capsule never
  // tries the reflect bubble, since it lacks bit 0x01 at +0x41.
  for (const std::vector<u32>& capsule : std::vector<std::vector<u32>>{
           {7, 8, 9, 10, 11}, {7, 8, 12, 13, 14}, {7, 8, 15}, {7, 8, 16, 17}})
    want.insert(want.end(), capsule.begin(), capsule.end());
  want.insert(want.end(), item.begin(), item.end());
  // The shield capsule fetches the transform twice, slots 18 and 20, because its bits 0x50 also
  // ask for the contact point. The two hits take the same path and end at the same sound call, so
  // only the stored handles tell them apart.
  for (const std::vector<u32>& capsule : std::vector<std::vector<u32>>{
           {7, 8, 18, 19, 20, 21, 22}, {7, 8, 15, 23, 24}, {7, 8, 25, 26, 27, 29}, {7, 8, 25, 26, 27, 29}})
    want.insert(want.end(), capsule.begin(), capsule.end());
  EXPECT_EQ(s.sites(kPass), want);
  EXPECT_EQ(s.rd(kD + 0x2160), 0x5EED0000u + 2 * 2 + 1 + 126);
  EXPECT_EQ(s.rd(kD + 0x215C), 0x5EED0000u + 2 * 2 + 1 + 114);
}

}  // namespace
}  // namespace korv::game::sub27_tests
