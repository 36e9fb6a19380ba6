// The hurt-capsule contact handler on the port fixture: the full hit (its
// frame words, victim marking, armour, intake, log-0 entry and bookkeeping),
// the no-damage ending, the reduced hit with its refusals, half damage and
// log-1 entry, the credit owner, the partner factor and the full-log and
// over-limit reports.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

// Runs the contact handler at ftColl_80076ED8 inside a port fixture whose callees are all stubs,
// then checks the memory, the calls and the stores it leaves behind. ContactScene plants one
// attacker, one victim, a credit owner and the constants the handler reads; run() sets the four
// argument registers, makes the call and keeps the list of stores. The stub records and return
// addresses show which call site was reached and in what order. Memory persists inside a scene, so
// table tests build a new one for each case and change it before run().
constexpr u32 ftColl_80076ED8 = 0x80076ED8;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 lbColl_80008820 = 0x80008820;
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_80078488 = 0x80078488;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

// The two logs lie back to back. An entry is 0x28 bytes and a log is full at 20 entries, so log 0
// spans 20 * 0x28 = 0x320 bytes and ends exactly where log 1 begins. An entry written at index 20
// of log 0 would land in log 1's first entry.
constexpr u32 kLog0 = 0x80459278;
constexpr u32 kLog1 = 0x80459598;
constexpr u32 kLog0Count = 0x804D6558;
constexpr u32 kLog1Count = 0x804D655C;

constexpr u32 kA = 0x80500000, kAGObj = 0x80600000;
constexpr u32 kV = 0x80508000, kVGObj = 0x80608000;
constexpr u32 kOwner = 0x80540000, kOwnerGObj = 0x80640000;
constexpr u32 kCommonData = 0x80520000;
// With a stride of 0x138 this is 0x80500A4C, the same address as attack(1). It belongs to the
// group that gets marked, so the touching capsule is itself one of the marked ones.
constexpr u32 kH = kA + 0x914 + 1 * 0x138;  // the touching capsule, 1 of 4
constexpr u32 kU = kV + 0x11A0 + 2 * 0x4C;  // the touched hurt capsule

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 attack(u32 i) { return kA + 0x914 + i * 0x138; }

class ContactScene {
 public:
  // The order of the planted targets fixes the return addresses that the tests compare. Entry n
  // sits at function + 4 * n and returns to function + 4 * (n + 1), so the first OSReport returns
  // to +8, the second to +16 and the third to +36. Inserting or moving an entry shifts the
  // expected values after it.
  ContactScene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_80076ED8,
                              {lbColl_80008688, OSReport, kAssert, OSReport, kAssert, ftColl_8007891C, efSync_Spawn,
                               lbColl_80008820, OSReport, kAssert, ftColl_80078488});
    // Stubs record the call and return, kAssert included. The handler therefore runs on after a
    // reported error, and the tests can check what it does next.
    for (u32 t : {lbColl_80008688, lbColl_80008820, ftColl_8007891C, efSync_Spawn, OSReport, kAssert,
                  ftColl_80078488})
      f.stub(t);
    // The handler finds the common data through this pointer, so the three factors at +0x128,
    // +0x714 and +0x7A8 have an effect only once it is set.
    f.set_u32(0x804D6554, kCommonData);
    f.set_f32(0x804D82E0, 0.0f);
    // Damage above this limit is reported; the test with 300.0 reaches 600.0 after the victim's
    // multiplier.
    f.set_f32(0x804D82E4, 500.0f);
    f.set_f32(kCommonData + 0x128, 0.37f);
    f.set_f32(kCommonData + 0x714, 2.9f);
    f.set_f32(kCommonData + 0x7A8, 0.6f);
    f.set_u32(kA + 0x0, kAGObj);
    f.set_u32(kA + 0x4, 0x0B);
    f.set_u32(kV + 0x0, kVGObj);
    f.set_u32(kV + 0x10, 0x20);
    // The victim's damage multiplier. Expected damages in this file are the capsule damage times
    // 2.0, with any partner or action factor applied before it.
    f.set_f32(kV + 0x182C, 2.0f);
    f.set_f32(kV + 0x1838, 21.25f);
    f.set_u32(kV + 0x183C, 0);
    f.set_u32(kV + 0x1840, 0);
    // The armour bit 0x08 is clear here, while 0x40 and 0x01 are set so that a store which
    // disturbs neighbouring bits shows up.
    f.set_u8(kV + 0x221C, 0x41);
    // The owner is reached in two steps: the attacker's +0x1198 holds this object, and the
    // object's +0x2C leads to the record whose +0x4 is logged.
    f.set_u32(kOwnerGObj + 0x2C, kOwner);
    f.set_u32(kOwner + 0x0, kOwnerGObj);
    f.set_u32(kOwner + 0x4, 0x19);
    // Attack capsules: 0 and 1 up in the group, 2 off, 3 up in another group.
    const u32 state[4] = {1, 1, 0, 1}, group[4] = {7, 7, 7, 8};
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(attack(i) + 0x0, state[i]);
      f.set_u32(attack(i) + 0x4, group[i]);
    }
    // This word is copied to the log entry, halved for a reduced hit. It is separate from the
    // group at +0x4, which also happens to be 7, so cases may change it without changing which
    // capsules are marked.
    f.set_u32(kH + 0x8, 7);
    f.set_f32(kH + 0x64, -4.5f);
    f.set_f32(kH + 0x68, 17.0f);
    f.set_f32(kH + 0x6C, 0.25f);
    f.set_f32(kH + 0x70, 0.9f);  // a full hit unless a case says otherwise
    // Starting at 2 makes both outcomes visible: a full hit clears the count to 0, and a logged
    // reduced hit raises it to 3.
    f.set_u32(kLog1Count, 2);
  }

  // Calls the handler with attacker, touching capsule, victim and hurt capsule in r3 to r6 and
  // returns r3. The damage is written here, so a test that plants kH + 0xC beforehand loses its
  // value. Each call replaces the stores of the one before.
  u32 run(f32 damage) {
    f.set_f32(kH + 0xC, damage);
    f.cpu().regs.gpr[3] = kA;
    f.cpu().regs.gpr[4] = kH;
    f.cpu().regs.gpr[5] = kV;
    f.cpu().regs.gpr[6] = kU;
    stores = testing::store_texts(f.call(ftColl_80076ED8));
    return f.cpu().regs.gpr[3];
  }
  // The last value stored at the frame word S+off (S: r1 in the frame).
  std::optional<u32> frame_word(u32 off) const {
    // Stores are matched as text by their address prefix, so the format must agree with that of
    // store_texts. The handler's frame begins 0x98 bytes below the fixture's stack top. An empty
    // result means the word was not stored during the run.
    const std::string at = fmt::format("{:08X}: ", testing::kStackTop - 0x98 + off);
    std::optional<u32> out;
    for (const std::string& s : stores)
      if (s.rfind(at, 0) == 0) out = u32(std::stoul(s.substr(at.size()), nullptr, 16));
    return out;
  }
  // Keeps every value stored at the frame word in order, for words such as a loop index that are
  // written repeatedly.
  std::vector<std::string> frame_words(u32 off) const {
    const std::string at = fmt::format("{:08X}: ", testing::kStackTop - 0x98 + off);
    std::vector<std::string> out;
    for (const std::string& s : stores)
      if (s.rfind(at, 0) == 0) out.push_back(s.substr(at.size()));
    return out;
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 rd(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<std::string> data_stores() const {
    std::vector<std::string> out;
    // Comparing text gives numeric order because addresses are printed as eight upper-case hex
    // digits. The planted records all lie below 0x81000000.
    for (const std::string& s : stores)
      if (s < "81000000") out.push_back(s);
    return out;
  }

  testing::PortFixture f;
  std::vector<std::string> stores;
};

class Sub27HurtContact : public ::testing::Test, public ContactScene {};

TEST_F(Sub27HurtContact, AFullHitMarksTakesLogsAndBooks) {
  f.set_u32(kLog0Count, 3);
  // A marker in the damage field proves that the entry's value is written by this run and not left
  // from before.
  f.set_u32(kLog0 + 3 * 0x28 + 0x20, 0xDEADBEEF);
  // 0.4 * 2.0 is 0.8, which truncates to 0 and is raised to 1. The integer records thus get 1
  // while the accumulator and the booking get the float 0.8.
  EXPECT_EQ(run(0.4f), 1u);
  const f32 d = 0.4f * 2.0f;
  // Frame words: the loop index starts at 0 twice, the integer damages are 1.
  EXPECT_EQ(frame_word(0xC), 1u);
  EXPECT_EQ(frame_word(0x10), 1u);
  const auto index = frame_words(0x8);
  ASSERT_GE(index.size(), 2u);
  EXPECT_EQ(index[0], "00000000");
  EXPECT_EQ(index[1], "00000000");
  // The loop ends at 4, so it passes over all four capsules. Capsule 2 is off and capsule 3 is in
  // group 8, which leaves calls for 0 and 1 only.
  EXPECT_EQ(index.back(), "00000004");
  // A full hit drops the reduced hits logged so far, here the two planted by the scene.
  EXPECT_EQ(rd(kLog1Count), 0u);
  // Victim marking of the up capsules of the group, in order.
  const auto marks = f.calls_to(lbColl_80008688);
  ASSERT_EQ(marks.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(marks[i].arg(3), attack(i));
    EXPECT_EQ(marks[i].arg(4), 0u);
    EXPECT_EQ(marks[i].arg(5), kV);
    EXPECT_EQ(marks[i].lr, ftColl_80076ED8 + 4);
  }
  EXPECT_EQ(rd(kA + 0x1914), 1u);
  EXPECT_EQ(rd(kV + 0x183C), 1u);
  EXPECT_EQ(rd(kV + 0x1838), bits(21.25f + d));
  // The log-0 entry names the attacker and keeps the capsule's own damage.
  const u32 e = kLog0 + 3 * 0x28;
  EXPECT_EQ(rd(e + 0x00), 1u);
  EXPECT_EQ(rd(e + 0x04), 0x0Bu);
  EXPECT_EQ(rd(e + 0x08), kAGObj);
  EXPECT_EQ(rd(e + 0x0C), kH);
  EXPECT_EQ(rd(e + 0x10), kU);
  EXPECT_EQ(rd(e + 0x14), bits(-4.5f));
  EXPECT_EQ(rd(e + 0x18), bits(17.0f));
  EXPECT_EQ(rd(e + 0x1C), bits(0.25f));
  EXPECT_EQ(rd(e + 0x20), bits(0.4f));
  EXPECT_EQ(rd(e + 0x24), 7u);
  EXPECT_EQ(rd(kLog0Count), 4u);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, ftColl_8007891C}));
  const auto book = f.calls_to(ftColl_8007891C)[0];
  EXPECT_EQ(book.arg(3), kAGObj);
  EXPECT_EQ(book.arg(4), kVGObj);
  // Booking takes the scaled float damage, before any truncation to an integer.
  EXPECT_EQ(book.farg(1), f64(d));
  EXPECT_EQ(book.lr, ftColl_80076ED8 + 24);
}

// The integer damage of the frame word S+0xC and of the attacker's record.
TEST_F(Sub27HurtContact, TheIntegerDamageTruncatesSaturatesAndRaisesZeroToOne) {
  struct Case {
    f32 capsule_damage;  // × 2.0 by the victim's multiplier
    u32 want;
  };
  // After doubling, 0.125 gives 0.25 and -0.375 gives -0.75; both truncate to 0 but are not zero,
  // so they become 1. 6.495 gives 12.99 and so 12, and -1.25 gives -2.5 and so -2. 3e9 saturates
  // at the largest signed integer; -3e9 and NaN give the smallest.
  const Case cases[] = {{0.0f, 0},          {-0.0f, 0},          {0.125f, 1},       {-0.375f, 1},
                        {0.5f, 1},          {6.495f, 12},        {-1.25f, u32(-2)}, {kNaN, 0x80000000u},
                        {1.5e9f, 0x7FFFFFFFu}, {-1.5e9f, 0x80000000u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capsule_damage);
    ContactScene s;
    // A negative start separates a signed maximum from a plain store: -2 replaces -100, but
    // 0x80000000 is the smallest integer and leaves -100 in place.
    s.f.set_u32(kA + 0x1914, u32(-100));
    s.f.set_u32(kV + 0x221C, 0);
    s.run(c.capsule_damage);
    EXPECT_EQ(s.frame_word(0xC), c.want);
    EXPECT_EQ(s.frame_word(0x10), c.want);
    EXPECT_EQ(s.rd(kA + 0x1914), i32(c.want) > -100 ? c.want : u32(-100));
    EXPECT_EQ(s.rd(kV + 0x183C), i32(c.want) > 0 ? c.want : 0u);
  }
}

TEST_F(Sub27HurtContact, ArmourSoaksOrBreaks) {
  {
    ContactScene s;
    // 0x49 is the scene's 0x41 with the armour bit 0x08 added. Damage 2.0 * 2.0 = 4 leaves 10 - 4
    // = 6 armour, so nothing reaches the accumulator or the log, yet the full 4.0 is still booked.
    s.f.set_u8(kV + 0x221C, 0x49);
    s.f.set_f32(kV + 0x1834, 10.0f);
    EXPECT_EQ(s.run(2.0f), 1u);
    EXPECT_EQ(s.rd(kV + 0x1834), bits(6.0f));
    EXPECT_EQ(rt::read8(s.f.cpu(), kV + 0x221C), 0x49);
    EXPECT_EQ(s.rd(kV + 0x1838), bits(21.25f));
    EXPECT_EQ(s.rd(kV + 0x183C), 0u);
    EXPECT_EQ(s.rd(kLog0Count), 0u);
    EXPECT_EQ(s.targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, ftColl_8007891C, efSync_Spawn}));
    EXPECT_EQ(s.f.calls_to(ftColl_8007891C)[0].farg(1), 4.0);
    const auto fx = s.f.calls_to(efSync_Spawn)[0];
    EXPECT_EQ(fx.arg(3), 0x41Cu);
    EXPECT_EQ(fx.arg(4), 0u);
    EXPECT_EQ(fx.arg(5), kH + 0x64);
    EXPECT_FALSE(fx.float_args());
  }
  {
    ContactScene s;
    s.f.set_u8(kV + 0x221C, 0x49);
    // Armour 3 against damage 4 ends at -1: the armour bit is cleared and only the remaining 1 is
    // taken and booked. The integer record at +0x183C still gets 4, the damage before armour, and
    // the log keeps the capsule's own 2.0.
    s.f.set_f32(kV + 0x1834, 3.0f);
    EXPECT_EQ(s.run(2.0f), 1u);
    EXPECT_EQ(s.rd(kV + 0x1834), bits(-1.0f));
    EXPECT_EQ(rt::read8(s.f.cpu(), kV + 0x221C), 0x41);
    EXPECT_EQ(s.rd(kV + 0x1838), bits(22.25f));
    EXPECT_EQ(s.rd(kV + 0x183C), 4u);
    EXPECT_EQ(s.frame_word(0x10), 4u);
    EXPECT_EQ(s.rd(kLog0Count), 1u);
    EXPECT_EQ(s.rd(kLog0 + 0x20), bits(2.0f));
    EXPECT_EQ(s.f.calls_to(ftColl_8007891C)[0].farg(1), 1.0);
    EXPECT_TRUE(s.f.calls_to(efSync_Spawn).empty());
  }
}

TEST_F(Sub27HurtContact, ADefenderThatTakesNoDamageGetsTheEffectOnly) {
  struct Case {
    const char* what;
    u32 addr;
    u32 value;
    bool byte;
  };
  // Each condition alone is enough to end the hit early. The byte case also sets bit 0x80, so the
  // flag must be tested by its own bit.
  const Case cases[] = {{"scripted hurt state", kV + 0x1988, 1, false},
                        {"timed hurt state", kV + 0x198C, 2, false},
                        {"no-damage flag", kV + 0x221D, 0x02, true},
                        {"protected hurt capsule", kU + 0x0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContactScene s;
    s.f.set_u8(kV + 0x221C, 0x49);
    s.f.set_f32(kV + 0x1834, 3.0f);
    if (c.byte)
      s.f.set_u8(c.addr, u8(c.value | 0x80));
    else
      s.f.set_u32(c.addr, c.value);
    EXPECT_EQ(s.run(5.0f), 1u);
    EXPECT_EQ(s.targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, efSync_Spawn}));
    // The attacker's record is raised to 5.0 * 2.0 = 10 before the handler finds that the victim
    // takes no damage.
    EXPECT_EQ(s.rd(kA + 0x1914), 10u);
    EXPECT_EQ(s.rd(kV + 0x1834), bits(3.0f));
    EXPECT_EQ(s.rd(kV + 0x1838), bits(21.25f));
    EXPECT_EQ(s.rd(kLog0Count), 0u);
    EXPECT_EQ(s.rd(kLog1Count), 0u);
    // The second integer damage belongs to the part that is skipped, so its frame word is not
    // stored at all.
    EXPECT_EQ(s.frame_word(0x10), std::nullopt);
  }
}

TEST_F(Sub27HurtContact, TheCreditOwnerIsLoggedButTheAttackerBooks) {
  f.set_u32(kA + 0x1198, kOwnerGObj);
  run(3.0f);
  EXPECT_EQ(rd(kLog0 + 0x04), 0x19u);
  EXPECT_EQ(rd(kLog0 + 0x08), kOwnerGObj);
  EXPECT_EQ(f.calls_to(ftColl_8007891C)[0].arg(3), kAGObj);
}

TEST_F(Sub27HurtContact, ThePartnerAndActionFactorsScaleTheDamage) {
  struct Case {
    const char* what;
    u32 partner;
    u8 f221B;
    u32 action;
    f32 want;
  };
  const Case cases[] = {
      {"bound to the attacker", kAGObj, 0, 0x20, 3.0f * 2.0f},
      {"bound to another", 0x80699000, 0, 0x20, 3.0f * 0.37f * 2.0f},
      {"bound to another, rule off", 0x80699000, 0x04, 0x20, 3.0f * 2.0f},
      {"action 0x145", 0, 0, 0x145, 3.0f * 2.9f * 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContactScene s;
    s.f.set_u32(kV + 0x1A58, c.partner);
    s.f.set_u8(kV + 0x221B, c.f221B);
    s.f.set_u32(kV + 0x10, c.action);
    s.run(3.0f);
    // The factors are multiplied one at a time in single precision, because the result is compared
    // exactly and rounding after each step depends on the order.
    f32 want = 3.0f;
    if (c.partner && c.partner != kAGObj && !c.f221B) want = want * 0.37f;
    if (c.action == 0x145) want = want * 2.9f;
    want = want * 2.0f;
    EXPECT_EQ(s.f.calls_to(ftColl_8007891C)[0].farg(1), f64(want));
  }
}

TEST_F(Sub27HurtContact, OverLimitDamageAndAFullLogAreReported) {
  {
    ContactScene s;
    // 300.0 * 2.0 = 600.0 exceeds the limit of 500.0. The report does not cap or drop the hit: the
    // accumulator takes all 600 and the entry is logged.
    EXPECT_EQ(s.run(300.0f), 1u);
    const auto r = s.f.calls_to(OSReport);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].arg(3), 0x803C0C58u);
    EXPECT_EQ(r[0].farg(1), 600.0);
    EXPECT_TRUE(r[0].float_args());
    EXPECT_EQ(r[0].lr, ftColl_80076ED8 + 8);
    const auto a = s.f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), 0x803C0C74u);
    EXPECT_EQ(a[0].arg(4), 183u);
    EXPECT_EQ(a[0].arg(5), 0x804D3A68u);
    EXPECT_EQ(s.rd(kV + 0x1838), bits(21.25f + 600.0f));
    EXPECT_EQ(s.rd(kLog0Count), 1u);
  }
  {
    ContactScene s;
    // With 20 entries nothing is appended and the count stays, but the damage is still taken,
    // 21.25 + 6.0 = 27.25, and booked.
    s.f.set_u32(kLog0Count, 20);
    EXPECT_EQ(s.run(3.0f), 1u);
    EXPECT_EQ(s.targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, OSReport, kAssert, ftColl_8007891C}));
    const auto r = s.f.calls_to(OSReport)[0];
    EXPECT_EQ(r.arg(3), 0x803C0C80u);
    EXPECT_EQ(r.arg(4), 20u);
    EXPECT_FALSE(r.float_args());
    EXPECT_EQ(r.lr, ftColl_80076ED8 + 16);
    EXPECT_EQ(s.f.calls_to(kAssert)[0].arg(4), 227u);
    EXPECT_EQ(s.rd(kLog0Count), 20u);
    EXPECT_EQ(s.rd(kV + 0x1838), bits(27.25f));
  }
}

// A reduced hit: contact value below the threshold.
class Sub27ReducedHit : public ::testing::Test, public ContactScene {
 protected:
  // 0.5 lies below the threshold 0.6 at kCommonData + 0x7A8. Tests that build their own
  // ContactScene must set this again, since a new scene starts with 0.9.
  Sub27ReducedHit() { f.set_f32(kH + 0x70, 0.5f); }
};

TEST_F(Sub27ReducedHit, IsRefusedAfterAFullHitOnABusyDefenderOrARepeatedVictim) {
  struct Case {
    const char* what;
    u32 log0;
    f32 f189C;
    u32 table_word;  // offset into the second victim list holding the defender (0: none)
    bool refused;
  };
  // The second victim list starts at +0xD4 with 12 entries of 8 bytes, and only the first word of
  // an entry is compared. Entry 11 is at 0x12C; 0xD4 + 8 * 12 = 0x134 is the capsule's last word
  // and no longer part of the list. The busy test asks whether the value differs from zero, so NaN
  // counts and -0.0 does not.
  const Case cases[] = {
      {"a full hit is logged", 1, 0.0f, 0, true},
      {"busy defender", 0, 0.5f, 0, true},
      {"NaN counts as busy", 0, kNaN, 0, true},
      {"negative zero is not busy", 0, -0.0f, 0, false},
      {"in the last entry of the second list", 0, 0.0f, 0xD4 + 8 * 11, true},
      {"in the first entry", 0, 0.0f, 0xD4, true},
      {"only in a second word", 0, 0.0f, 0xD4 + 8 * 3 + 4, false},
      {"past the list", 0, 0.0f, 0xD4 + 8 * 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContactScene s;
    s.f.set_f32(kH + 0x70, 0.5f);
    s.f.set_u32(kLog0Count, c.log0);
    s.f.set_f32(kV + 0x189C, c.f189C);
    if (c.table_word) s.f.set_u32(kH + c.table_word, kV);
    const u32 r = s.run(3.0f);
    EXPECT_EQ(r, c.refused ? 0u : 1u);
    if (c.refused) {
      // A refusal comes before any marking, clearing or logging, so the caller sees 0 and
      // unchanged data.
      EXPECT_TRUE(s.data_stores().empty());
      EXPECT_TRUE(s.f.calls().empty());
    } else {
      EXPECT_EQ(s.rd(kLog1Count), 3u);
    }
  }
}

TEST_F(Sub27HurtContact, AnEqualContactValueIsAFullHit) {
  // The comparison with the threshold is strict: 0.6 against 0.6 is not below it.
  f.set_f32(kH + 0x70, 0.6f);
  run(3.0f);
  EXPECT_EQ(rd(kLog0Count), 1u);
  EXPECT_EQ(rd(kLog1Count), 0u);
}

TEST_F(Sub27ReducedHit, LogsHalfTheDamageMarksTheSecondListsAndPlaysTheSound) {
  struct Case {
    f32 capsule_damage;  // × 2.0
    u32 word;
    f32 want_e;
    u32 want_f;
    i32 largest_before, largest_after;
  };
  // Damage and word are both halved. A half that truncates to 0 becomes 1.0 unless the damage was
  // zero, whatever its sign. The word is halved as unsigned, so 0x80000001 gives 0x40000000, and 1
  // stays 1. The largest value is a signed maximum of the truncated half: -3 rises to 0, 5 stays,
  // -20 rises to -6, and NaN converts to the smallest integer and changes nothing.
  const Case cases[] = {
      {0.75f, 7, 1.0f, 3, 0, 1},         // d 1.5: half 0.75 becomes 1
      {2.5f, 1, 2.5f, 1, 0, 2},          // d 5: half 2.5, counted 2
      {0.0f, 0, 0.0f, 0, -3, 0},         // d 0 stays 0
      {0.0f, 0, 0.0f, 0, 5, 5},
      {-0.75f, 9, 1.0f, 4, 0, 1},        // d -1.5: half -0.75 becomes 1.0
      {-6.0f, 2, -6.0f, 1, -20, -6},
      {kNaN, 0x80000001u, kNaN, 0x40000000u, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.capsule_damage, c.word));
    ContactScene s;
    s.f.set_f32(kH + 0x70, 0.5f);
    s.f.set_u32(kH + 0x8, c.word);
    s.f.set_u32(kV + 0x1840, u32(c.largest_before));
    s.f.set_u32(kLog1 + 2 * 0x28 + 0x20, 0xDEADBEEF);
    EXPECT_EQ(s.run(c.capsule_damage), 1u);
    const u32 e = kLog1 + 2 * 0x28;
    EXPECT_EQ(s.rd(e + 0x00), 1u);
    EXPECT_EQ(s.rd(e + 0x04), 0x0Bu);
    EXPECT_EQ(s.rd(e + 0x08), kAGObj);
    EXPECT_EQ(s.rd(e + 0x0C), kH);
    EXPECT_EQ(s.rd(e + 0x10), kU);
    EXPECT_EQ(s.rd(e + 0x14), bits(-4.5f));
    EXPECT_EQ(s.rd(e + 0x1C), bits(0.25f));
    const f32 got = std::bit_cast<f32>(s.rd(e + 0x20));
    // NaN is the only value unequal to itself and cannot be checked with a plain comparison. The
    // other values are compared by bits, which also tells 0.0 from -0.0.
    if (c.want_e != c.want_e) {
      EXPECT_TRUE(got != got);
    } else {
      EXPECT_EQ(bits(got), bits(c.want_e));
    }
    EXPECT_EQ(s.rd(e + 0x24), c.want_f);
    EXPECT_EQ(s.rd(kLog1Count), 3u);
    EXPECT_EQ(i32(s.rd(kV + 0x1840)), c.largest_after);
    EXPECT_EQ(s.rd(kV + 0x1838), bits(21.25f));  // not taken into the accumulator
    EXPECT_EQ(s.targets(), (std::vector<u32>{lbColl_80008820, lbColl_80008820, ftColl_80078488}));
    EXPECT_EQ(s.f.calls_to(lbColl_80008820)[1].arg(3), attack(1));
    EXPECT_EQ(s.f.calls_to(lbColl_80008820)[1].arg(5), kV);
    EXPECT_EQ(s.f.calls_to(ftColl_80078488)[0].arg(3), kV);
  }
}

TEST_F(Sub27ReducedHit, ABusyDefenderIsMarkedAndHearsTheSoundButLogsNothing) {
  // Unlike the +0x189C test, this state does not refuse the hit: marking, sound and result 1
  // remain, and only the log entry is left out.
  f.set_u32(kV + 0x198C, 1);
  EXPECT_EQ(run(3.0f), 1u);
  EXPECT_EQ(rd(kLog1Count), 2u);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008820, lbColl_80008820, ftColl_80078488}));
}

TEST_F(Sub27ReducedHit, AFullSecondLogIsReported) {
  // The full log is reported after marking, and the sound call still follows because the stubbed
  // assert returns.
  f.set_u32(kLog1Count, 20);
  f.set_u32(kA + 0x1198, kOwnerGObj);
  EXPECT_EQ(run(3.0f), 1u);
  EXPECT_EQ(targets(),
            (std::vector<u32>{lbColl_80008820, lbColl_80008820, OSReport, kAssert, ftColl_80078488}));
  const auto r = f.calls_to(OSReport)[0];
  EXPECT_EQ(r.arg(3), 0x803C0C98u);
  EXPECT_EQ(r.arg(4), 20u);
  EXPECT_EQ(r.lr, ftColl_80076ED8 + 36);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803C0C74u);
  EXPECT_EQ(a.arg(4), 272u);
  EXPECT_EQ(a.arg(5), 0x804D3A68u);
  EXPECT_EQ(rd(kLog1Count), 20u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80076ED8u, 0x80388220u), (std::vector<u32>{40}));
}

}  // namespace
}  // namespace korv::game::sub27_tests
