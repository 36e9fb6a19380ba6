// The beam launcher on the port fixture: the spawn descriptor's stores in
// order (the flag byte's other bits kept), the level of a charge with its
// signed edges and the division toward zero, the truncated costs through
// their frame slots, the level the ammunition affords (empty, exact, one
// above, none: r3 as it came), the payment's wrap and clamp, the shot's
// arguments handed on unrounded, the rest, the landing that removes an empty
// launcher, the plain callbacks; and the scope's interrupt hook running
// over the ported level query and payment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "ft_item_shooting_fixture.h"
#include "item_kind_port.h"
#include "ppc/fp.h"

namespace korv::game::item_beam_launcher_test {
namespace item_beam_launcher_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80650000, kCommonData = 0x80660000, kOwner = 0x80690000, kVector = 0x806A0000;
// kOther serves both as an r3 value that differs from the usual GObj, so "r3 as it came" can be
// told from a constant, and as the departing object. kCreated is only ever returned by the spawn
// stub and passed on.
constexpr u32 kOther = 0x806B0000, kCreated = 0x806C0000;

constexpr u32 kSpawn = 0x80268B5C, kEnterState = 0x80268E5C, kOnFloorFlag = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirFloor = 0x8026DF34, kFlightStep = 0x8026E15C, kSlideStep = 0x8026E8C4;
constexpr u32 kGravity = 0x80272860, kBounceVictim = 0x80272DB0, kReflect = 0x80273030, kShieldBounce = 0x80273078;
constexpr u32 kSpin = 0x80274658, kBeam = 0x80298DEC;

constexpr u32 kCreate = 0x80291BE0, kSpawned = 0x80291C98, kFiringPoint = 0x80291CCC, kLevel = 0x80291CF4;
constexpr u32 kCost = 0x80291D38, kAfford = 0x80291DAC, kPay = 0x80291F14, kFire = 0x80291FA8;
constexpr u32 kRest = 0x80292030, kAnim0 = 0x80292080, kPhys0 = 0x80292088, kColl0 = 0x8029208C;
constexpr u32 kFall = 0x802920B8, kAnim3 = 0x802920E0, kPhys1 = 0x802920E8, kColl3 = 0x80292118;
constexpr u32 kPickedUp = 0x8029215C, kAnim2 = 0x80292184, kPhys2 = 0x8029218C, kDropped = 0x80292190;
constexpr u32 kThrown = 0x802921B8, kPhys3 = 0x802921E0, kDmgDealt = 0x8029222C, kClanked = 0x80292250;
constexpr u32 kHitShield = 0x80292274, kReflected = 0x80292298, kShieldBounced = 0x802922B8;
constexpr u32 kEnteredAir = 0x802922D8, kAnim4 = 0x80292300, kPhys4 = 0x80292308, kColl4 = 0x8029230C;
constexpr u32 kEvtUnk = 0x80292340;

// Offset of the shot count in the item record. The level query treats it as signed, so -3 counts
// as empty, while the flight collision only asks whether it is zero, so 0xFFFFFFFF still counts as
// ammunition there.
constexpr u32 kAmmo = 0xD4C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The launcher's kind attributes: threshold 10, bound 9, and costs that the
// truncation shows in (1.75 is 1, 2.999 is 2, ...).
void set_up_launcher(testing::PortFixture& f, u32 gobj, u32 item) {
  item_smoke::link_item(f, gobj, item, kKindData, kAttrs);
  // The starting count. Its top bit is set so that the spawned callback has to copy the whole
  // word; a narrower or clamped copy would not give 0x80000028 back.
  f.set_u32(kAttrs + 0x00, 0x80000028);
  f.set_u32(kAttrs + 0x04, 10);
  f.set_u32(kAttrs + 0x08, 9);
  const f32 costs[] = {1.75f, 2.999f, 3.5f, 4.0f, 6.25f, 8.0f, 10.9f, 12.0f, 14.5f, 16.0f};
  // Ten singles from 0x0C to 0x30, one per level 0 to 9. The firing point's vector follows
  // directly at 0x34, so an index of 10 would read that vector's first word as a cost.
  for (u32 n = 0; n < 10; ++n) f.set_f32(kAttrs + 0x0C + 4 * n, costs[n]);
  // The three words are awkward as floats: a value with its lowest bit set, a negative denormal
  // and a signalling NaN. Arithmetic or a conversion on the way could flush or quiet them, so
  // equal bits afterwards show a plain copy.
  f.set_u32(kAttrs + 0x34, 0xBFC00001);
  f.set_u32(kAttrs + 0x38, 0x80000001);
  f.set_u32(kAttrs + 0x3C, 0x7FA00000);
}

// A plain struct rather than a test fixture, so a test can build a fresh one inside a loop. That
// gives each case its own memory, stub records and write log.
struct Launcher : item_kind_port::KindPort {
  Launcher() {
    set_up_launcher(f, kGObj, kItem);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    // This fixed address holds a pointer to the common data, not the data itself; the spin rate is
    // read through it at offset 0x68.
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kCommonAttrs + 0x10, 0.1875f);
    f.set_f32(kCommonAttrs + 0x14, 2.625f);
    f.set_f32(kCommonData + 0x68, 6.75f);
    // Each of these stubs leaves junk in r3. A callback whose answer must be 0 therefore has to
    // set it after the call, since passing on the callee's r3 would give 0x5A5A5A5A.
    for (const u32 c : {kSpawn, kEnterState, kOnFloorFlag, kForget, kGroundStep, kAirFloor, kFlightStep, kSlideStep,
                        kGravity, kBounceVictim, kSpin, kBeam})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    // The two services whose answers the callbacks pass on get different values, 7 and 9, so a
    // callback wired to the wrong one shows up in its result.
    answer(kReflect, 7);
    answer(kShieldBounce, 9);
    f.register_unit("vantor/it/kinds/itvarlunt");
  }
  // Runs fn with the GObj in r3. The sites are the callees in call order, and the tests expect the
  // first to see a return address of fn + 4 and the second fn + 8.
  u32 run(u32 fn, u32 r4 = 0, std::initializer_list<u32> sites = {}) { return call(fn, sites, kGObj, r4); }
  void ammo(u32 v) { f.set_u32(kItem + kAmmo, v); }
  u32 ammo() { return u32_at(kItem + kAmmo); }
  void cost(u32 level, f32 v) { f.set_f32(kAttrs + 0x0C + 4 * level, v); }
  // Expects exactly one call to the callee. On none it records the failure and hands back an empty
  // call, so the checks that follow do not index an empty vector.
  testing::StubCall only(u32 callee) {
    const std::vector<testing::StubCall> all = f.calls_to(callee);
    EXPECT_EQ(all.size(), 1u) << std::hex << callee;
    return all.empty() ? testing::StubCall{} : all[0];
  }
};

struct BeamLauncher : ::testing::Test, Launcher {};

TEST_F(BeamLauncher, SpawnBuildsItsDescriptorInOrderAndRestsWhatWasCreated) {
  // The descriptor lies 12 bytes into a 96-byte frame. Knowing the address beforehand lets the
  // test fill it with a pattern before the call and pick its stores out of the log afterwards.
  const u32 sp = testing::kStackTop - 96, desc = sp + 12;
  // The spawn either makes an object or answers null. Both must build the same descriptor, but
  // only a created object is put to rest.
  for (const u32 made : {kCreated, 0u}) {
    SCOPED_TRACE(made);
    Launcher t;
    // Whatever the stack held stays in the fields the spawn does not write.
    for (u32 o = 0; o < 0x48; o += 4) t.f.set_u32(desc + o, 0x5A5A5A5A);
    t.f.set_u32(kVector, bits(-2.5f));
    t.f.set_u32(kVector + 4, 0x80000001);
    t.f.set_u32(kVector + 8, bits(1e30f));
    std::vector<u8> seen;
    // The descriptor is on the guest stack, so its bytes are copied while the spawn is being
    // called; this is what the callee really sees, whatever later calls do to the frame.
    t.f.stub(kSpawn, [&](rt::Cpu& c) {
      for (u32 o = 0; o < 0x48; ++o) seen.push_back(rt::read8(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    // The rest call overwrites r3, so the creation must keep the new object across it to be able
    // to return it.
    t.f.stub(kRest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x11111111; });
    t.f.cpu().regs.gpr[3] = kVector;
    t.log = t.f.call(kCreate);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], made);
    EXPECT_EQ(t.only(kSpawn).arg(3), desc);
    ASSERT_EQ(seen.size(), 0x48u);
    // Guest memory is big-endian, so the byte at the lowest address becomes the top byte of the
    // word.
    const auto word_at = [&](u32 o) { return u32(seen[o]) << 24 | seen[o + 1] << 16 | seen[o + 2] << 8 | seen[o + 3]; };
    EXPECT_EQ(word_at(0x00), 0u);
    EXPECT_EQ(word_at(0x04), 0u);
    EXPECT_EQ(word_at(0x08), 21u);
    EXPECT_EQ(word_at(0x0C), 0x5A5A5A5Au);
    EXPECT_EQ(word_at(0x10), 0x5A5A5A5Au);
    for (const u32 pos : {0x14u, 0x20u}) {
      EXPECT_EQ(word_at(pos), bits(-2.5f));
      EXPECT_EQ(word_at(pos + 4), 0x80000001u);
      EXPECT_EQ(word_at(pos + 8), bits(1e30f));
    }
    for (const u32 v : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word_at(v), 0u);
    EXPECT_EQ(word_at(0x38), bits(-1.0f));
    // Only the upper halfword is cleared; the lower one keeps the 0x5A5A that was on the stack.
    EXPECT_EQ(word_at(0x3C), 0x00005A5Au);
    EXPECT_EQ(word_at(0x40), 0u);
    // The flag byte goes from 0x5A to 0xDA, which is 0x5A with bit 0x80 set. The other seven bits
    // and the three bytes after it stay as they were.
    EXPECT_EQ(word_at(0x44), 0xDA5A5A5Au);
    // The order of the stores, by the field each lands in.
    std::vector<u32> fields;
    for (const mem::WriteLogEntry& e : t.log) {
      if (e.addr < desc || e.addr >= desc + 0x48) continue;
      u32 o = e.addr - desc;
      // The three words of a vector copy count as one field, and repeated stores to the same field
      // are folded, so the list shows the order of fields and not of single words.
      if (o >= 0x14 && o < 0x20) o = 0x14;
      if (o >= 0x20 && o < 0x2C) o = 0x20;
      if (fields.empty() || fields.back() != o) fields.push_back(o);
      if (o == 0x3C) {
        EXPECT_EQ(e.data.size(), 2u);
      }
      if (o == 0x44) {
        EXPECT_EQ(e.data.size(), 1u);
      }
    }
    // The position is copied to 0x20 before 0x14, and the three zeros go in from 0x34 down to
    // 0x2C. Reordering the port's assignments breaks this list even where the finished descriptor
    // is the same.
    EXPECT_EQ(fields, (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
    if (made == 0) {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kSpawn}));
    } else {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kSpawn, kRest}));
      EXPECT_EQ(t.only(kRest).arg(3), kCreated);
      // The rest call sees the creation's own stack pointer, so it is made while the 96-byte frame
      // is still open.
      EXPECT_EQ(t.only(kRest).sp, sp);
    }
  }
}

TEST_F(BeamLauncher, SpawnedLoadsTheAmmunitionThenFalls) {
  u32 ammo_at_fall = 0;
  // The count is sampled inside the fall stub, which proves that it is stored before the fall is
  // entered and not merely by the end.
  f.stub(kFall, [&](rt::Cpu& c) { ammo_at_fall = rt::read32(c, kItem + kAmmo); });
  run(kSpawned, 0, {kFall});
  EXPECT_EQ(ammo(), 0x80000028u);
  EXPECT_EQ(ammo_at_fall, 0x80000028u);
  const testing::StubCall fall = only(kFall);
  EXPECT_EQ(fall.arg(3), kGObj);
  EXPECT_EQ(fall.lr, kSpawned + 4);
  EXPECT_EQ(fall.sp, testing::kStackTop - 8);
}

TEST_F(BeamLauncher, FiringPointIsTheAttributeVectorBitForBit) {
  // The destination vector goes in r4. The function stores its three words and nothing else, so
  // the whole log lies within those 12 bytes.
  run(kFiringPoint, kVector);
  EXPECT_EQ(u32_at(kVector), 0xBFC00001u);
  EXPECT_EQ(u32_at(kVector + 4), 0x80000001u);
  EXPECT_EQ(u32_at(kVector + 8), 0x7FA00000u);
  EXPECT_EQ(stores_within(kVector, 12).size(), log.size());  // no frame
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BeamLauncher, LevelOfACharge) {
  struct Case {
    i32 threshold, bound, charge, level;
  };
  // A charge at or below the threshold gives 0, so 10 gives 0 although 10 / 8 is 1. A charge of at
  // least 8 times the bound gives a fixed 9: 72 reaches 8 * 9, 71 does not and gives 71 / 8 = 8.
  // With a bound of -1, -8 gives 9 and not the bound. The product wraps in 32 bits: 0x10000000 * 8
  // is the most negative number, so a charge of 5 already passes it.
  const Case cases[] = {
      {10, 9, 10, 0},         {10, 9, 11, 1},        {10, 9, 15, 1},
      {10, 9, 16, 2},         {10, 9, 71, 8},        {10, 9, 72, 9},
      {10, 9, 1000, 9},       {10, 9, -5, 0},        {10, 9, i32(0x80000000), 0},
      {10, 9, 0x7FFFFFFF, 9}, {-100, 9, -17, -2},    {-100, 9, -8, -1},
      {-100, 9, -7, 0},       {-100, -1, -50, -6},   {-100, -1, -8, 9},
      {0, 0x10000000, 5, 9},  {0, 0x20000000, 5, 9}, {0, 0x0FFFFFFF, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.threshold << " " << c.bound << " " << c.charge);
    f.set_u32(kAttrs + 0x04, u32(c.threshold));
    f.set_u32(kAttrs + 0x08, u32(c.bound));
    EXPECT_EQ(run(kLevel, u32(c.charge)), u32(c.level));
    EXPECT_TRUE(f.calls().empty());
    // An empty log means the query opens no frame and writes nothing, so it can be called at any
    // moment without side effects.
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(BeamLauncher, CostIsTheTruncatedAttributeThroughItsFrameSlot) {
  // The conversion goes through a doubleword at offset 24 of a 32-byte frame, and its low word, at
  // slot + 4, is the integer that is returned.
  const u32 slot = testing::kStackTop - 32 + 24;
  struct Case {
    f32 cost;
    u32 whole;
  };
  // The conversion drops the fraction toward zero and saturates: 3e9 becomes the largest signed
  // count, while -3e9 and NaN both become 0x80000000. The literal 16777217 is not representable as
  // a single and is already 16777216 before the port sees it.
  for (const Case c : {Case{7.9f, 7}, Case{-2.5f, u32(-2)}, Case{-0.5f, 0}, Case{3e9f, 0x7FFFFFFF},
                       Case{-3e9f, 0x80000000}, Case{kNaN, 0x80000000}, Case{16777217.0f, 16777216}}) {
    SCOPED_TRACE(c.cost);
    // Levels 0 and 9 are the two ends of the cost table, so an index off by one at either end
    // would read a neighbouring attribute.
    for (const u32 level : {0u, 9u}) {
      cost(level, c.cost);
      EXPECT_EQ(run(kCost, level), c.whole);
      // The slot's upper word is compared only for costs of 1 and above; the negative costs and
      // NaN fail this condition and have just the low word checked.
      if (c.cost >= 1.0f) {
        EXPECT_EQ(u32_at(slot), 0xFFF80000u);
      }
      EXPECT_EQ(u32_at(slot + 4), c.whole);
    }
  }
  // Outside the ten levels: r3 as it came.
  f.set_u32(kOther + 0x2C, kItem);
  for (const u32 level : {10u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(level);
    f.cpu().regs.gpr[3] = kOther;
    f.cpu().regs.gpr[4] = level;
    // A marker in the slot shows that no conversion took place: the range check comes before the
    // cost is touched.
    f.set_u32(slot + 4, 0x12345678);
    f.call(kCost);
    EXPECT_EQ(f.cpu().regs.gpr[3], kOther);
    EXPECT_EQ(u32_at(slot + 4), 0x12345678u);
  }
}

TEST_F(BeamLauncher, LevelTheAmmunitionAffords) {
  // Costs 1, 2, 3, 4, 6, 8, 10, 12, 14, 16 (truncated); charges of levels 0, 4 and 9.
  constexpr u32 kObject = 0x80600000;
  struct Case {
    const char* what;
    i32 ammo, charge;
    u32 result;
  };
  // The query takes the charge's level if the count covers its cost, else walks down to level 1. A
  // level matched exactly is returned itself; one that leaves something over returns the level
  // above it. With 5 shots, level 4 costs 6 and level 3 costs 4, so the remainder of 1 gives 4.
  const Case cases[] = {
      {"empty", 0, 80, 0xFFFFFFFF},
      {"negative", -3, 80, 0xFFFFFFFF},
      {"most negative", i32(0x80000000), 0, 0xFFFFFFFF},
      {"covers the charge's level", 40, 80, 9},
      {"exactly the charge's cost", 16, 80, 9},
      {"exactly a lower level's cost", 6, 80, 4},
      {"between two costs: one level above the lower", 5, 80, 4},
      {"the first level's cost", 2, 80, 1},
      {"below the first level's cost", 1, 80, kObject},
      {"level 0 covered", 1, 0, 0},
      {"large count", 0x7FFFFFFF, 33, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launcher t;
    t.ammo(u32(c.ammo));
    EXPECT_EQ(t.run(kAfford, u32(c.charge)), c.result);
    EXPECT_TRUE(t.f.calls().empty());
  }
  // Costs 4 (level 3) and 6 (level 4), ammunition 5, a charge of level 4 or more.
  for (const u32 charge : {32u, 79u, 1000u}) {
    Launcher t;
    t.cost(3, 4.0f);
    t.cost(4, 6.0f);
    for (u32 n = 5; n < 10; ++n) t.cost(n, 6.0f + f32(n));
    t.ammo(5);
    // The level returned costs 6 against a count of 5. The query and the payment rely on each
    // other here: the query may answer one level too dear, and the payment's clamp absorbs the
    // shortfall.
    const u32 level = t.run(kAfford, charge);
    EXPECT_EQ(level, 4u) << charge;
    // Paying it leaves 0, not -1.
    t.run(kPay, level);
    EXPECT_EQ(t.ammo(), 0u);
  }
  {
    Launcher t;
    // With level 3 costing exactly the 5 shots left, the remainder is 0 and level 3 itself is the
    // answer, not the one above.
    t.cost(3, 5.0f);
    t.cost(4, 6.0f);
    t.ammo(5);
    EXPECT_EQ(t.run(kAfford, 32), 3u);
  }
  // No level down to 1, or level 0 beyond the ammunition: r3 as it came.
  {
    Launcher t;
    // Levels 1 to 9 now cost 8 to 16, while level 0 still costs 1. The walk does not look at level
    // 0, so five shots find nothing even though they would cover it.
    for (u32 n = 1; n < 10; ++n) t.cost(n, 7.0f + f32(n));
    t.ammo(5);
    EXPECT_EQ(t.run(kAfford, 40), kObject);
    t.cost(0, 7.0f);
    EXPECT_EQ(t.run(kAfford, 3), kObject);
  }
  // Costs that do not grow: the first level below the charge's that fits.
  {
    Launcher t;
    // Charge 24 is level 3, whose cost of 10 is too much; level 2 leaves 5 - 3 = 2, so the answer
    // is 3 again, by way of the level above.
    t.cost(3, 10.0f);
    t.cost(2, 3.0f);
    t.ammo(5);
    EXPECT_EQ(t.run(kAfford, 24), 3u);
  }
  // The differences wrap: a cost of -1 against the largest count is negative.
  {
    Launcher t;
    // 0x7FFFFFFF - (-1) wraps to 0x80000000, so each level looks unaffordable and r3 comes back
    // unchanged.
    for (u32 n = 0; n < 10; ++n) t.cost(n, -1.0f);
    t.ammo(0x7FFFFFFF);
    EXPECT_EQ(t.run(kAfford, 40), kObject);
  }
  // The last conversion stays in the frame's slot.
  {
    Launcher t;
    t.ammo(5);
    t.run(kAfford, 40);
    EXPECT_EQ(t.u32_at(testing::kStackTop - 72 + 64), 0xFFF80000u);
    // The 4 here is the cost of level 3, the last one converted: charge 40 starts at level 5 (cost
    // 8), then 6, then 4, which five shots cover.
    EXPECT_EQ(t.u32_at(testing::kStackTop - 72 + 68), 4u);
  }
}

TEST_F(BeamLauncher, PayingLowersTheAmmunitionNeverBelowZero) {
  struct Case {
    u32 ammo, level, after;
    u32 stores;  // of the count
  };
  // Outside levels 0 to 9 the level word itself is the amount: 40 - 12 is 28 and 40 - (-3) is 43.
  // The difference is stored first and replaced by 0 if negative, hence two stores for 3 shots at
  // level 9 (3 - 16) but one when 3 - 3 lands on 0. The most negative count minus 1 wraps to
  // 0x7FFFFFFF and is kept.
  for (const Case c :
       {Case{40, 2, 37, 1}, Case{3, 2, 0, 1}, Case{3, 9, 0, 2}, Case{40, 12, 28, 1}, Case{40, u32(-3), 43, 1},
        Case{40, 0x80000000, 0, 2}, Case{0x80000000, 0, 0x7FFFFFFF, 1}, Case{0, 0, 0, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.ammo << " " << c.level);
    Launcher t;
    t.ammo(c.ammo);
    t.run(kPay, c.level);
    EXPECT_EQ(t.ammo(), c.after);
    EXPECT_EQ(t.stores_within(kItem + kAmmo, 4).size(), c.stores);
    EXPECT_TRUE(t.f.calls().empty());
    if (c.level <= 9) {
      EXPECT_EQ(t.u32_at(testing::kStackTop - 48 + 40), 0xFFF80000u);
    }
  }
}

TEST_F(BeamLauncher, FiringPaysTheCostThenSpawnsTheBeamWithWhatItWasHanded) {
  struct Case {
    u32 ammo, cost, after;
  };
  // The shot has its own subtraction and clamp, and no test of the count beforehand: 6 shots
  // against a cost of 7 end at 0 and the beam is still spawned. A cost of -1 adds a shot, and on
  // the largest count that wraps negative and clamps to 0.
  for (const Case c :
       {Case{20, 7, 13}, Case{6, 7, 0}, Case{6, 6, 0}, Case{1, 0xFFFFFFFF, 2}, Case{0x7FFFFFFF, 0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(c.ammo);
    Launcher t;
    t.ammo(c.ammo);
    // The cost's call leaves the argument registers changed, as a guest call may.
    t.f.stub(kCost, [cost = c.cost](rt::Cpu& cpu) {
      // The position, level and facing must be saved across this call, because the beam needs them
      // afterwards.
      cpu.regs.gpr[3] = cost;
      cpu.regs.gpr[4] = cpu.regs.gpr[5] = 0xBAD;
      cpu.regs.fpr[1] = {99.0, 99.0};
    });
    // 0.1 as a double has more digits than a single can hold, so rounding it anywhere on the way
    // would change the bits compared below.
    const f64 facing = 0.1;  // not a single: handed on as it came
    t.f.cpu().regs.gpr[5] = 0x80000003;
    t.f.cpu().regs.fpr[1] = {facing, facing};
    t.run(kFire, kVector, {kCost, kBeam});
    EXPECT_EQ(t.targets(), (std::vector<u32>{kCost, kBeam}));
    const testing::StubCall cost = t.f.calls()[0];
    EXPECT_EQ(cost.arg(3), kGObj);
    EXPECT_EQ(cost.arg(4), 0x80000003u);
    EXPECT_EQ(cost.lr, kFire + 4);
    EXPECT_EQ(cost.sp, testing::kStackTop - 64);
    EXPECT_EQ(t.ammo(), c.after);
    const testing::StubCall beam = t.f.calls()[1];
    EXPECT_EQ(beam.arg(3), kOwner);
    EXPECT_EQ(beam.arg(4), kVector);
    EXPECT_EQ(beam.arg(5), 0x80000003u);
    EXPECT_EQ(std::bit_cast<u64>(beam.farg(1)), std::bit_cast<u64>(facing));
    EXPECT_EQ(beam.lr, kFire + 8);
  }
}

TEST_F(BeamLauncher, FiringWithTheCostPortOutsideTheLevelsPaysWhatItAnswers) {
  // The cost's port answers r3 as it came (the GObj) for a level outside
  // 0..9, and the shot pays that word.
  for (const u32 level : {10u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(level);
    Launcher t;
    t.ammo(40);
    t.f.cpu().regs.gpr[5] = level;
    t.f.cpu().regs.fpr[1] = {-1.0, -1.0};
    // The cost port is not stubbed here, so its real answer is what gets paid.
    t.run(kFire, kVector, {kCost, kBeam});
    // 40 - 0x80600000 wraps to 0x7FA00028, which is positive as a signed number, so the clamp
    // leaves it alone.
    EXPECT_EQ(t.ammo(), 40u - kGObj);
    EXPECT_EQ(t.only(kBeam).arg(5), level);
  }
  Launcher t;
  t.ammo(40);
  t.f.cpu().regs.gpr[5] = 4;
  t.run(kFire, kVector, {kCost, kBeam});
  EXPECT_EQ(t.ammo(), 34u);
}

TEST_F(BeamLauncher, RestStopsZYXThenMarksTheFloorAndEntersStateZero) {
  std::vector<u32> order;
  // The stub samples the x velocity, which is the last of the three to be cleared. Finding 0 there
  // means the item has already stopped when the floor is marked.
  f.stub(kOnFloorFlag, [&](rt::Cpu& c) { order.push_back(rt::read32(c, kItem + 0x40)); });
  for (u32 k = 0; k < 3; ++k) f.set_f32(kItem + 0x40 + 4 * k, 1.5f);
  run(kRest, 0, {kOnFloorFlag, kEnterState});
  EXPECT_EQ(targets(), (std::vector<u32>{kOnFloorFlag, kEnterState}));
  EXPECT_EQ(order, (std::vector<u32>{0u}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 24);
  // These are the only stores into the item, in the order z, y, x.
  EXPECT_EQ(stores_within(kItem, 0x1000), (std::vector<u32>{0x48, 0x44, 0x40}));
}

TEST_F(BeamLauncher, FlightCollisionLandsWithAmmunitionAndReportsTheFloorWithout) {
  struct Case {
    u32 ammo, floor;
    u32 callee, result;
  };
  // With shots left, the rest function is passed on as the landing and the answer is 0, whatever
  // the step leaves in r3. With none, the floor test's answer is returned as it is, so 7 stays 7
  // and is not reduced to 1.
  for (const Case c : {Case{3, 1, kFlightStep, 0}, Case{0xFFFFFFFF, 1, kFlightStep, 0}, Case{0, 1, kAirFloor, 1},
                       Case{0, 0, kAirFloor, 0}, Case{0, 7, kAirFloor, 7}}) {
    SCOPED_TRACE(::testing::Message() << c.ammo << " " << c.floor);
    Launcher t;
    t.ammo(c.ammo);
    t.answer(kAirFloor, c.floor);
    EXPECT_EQ(t.run(kColl3, 0, {c.callee}), c.result);
    const testing::StubCall step = t.only(c.callee);
    EXPECT_EQ(step.arg(3), kGObj);
    if (c.callee == kFlightStep) {
      EXPECT_EQ(step.arg(4), kRest);
    }
    EXPECT_EQ(step.lr, kColl3 + 4);
    EXPECT_EQ(step.sp, testing::kStackTop - 8);
  }
}

TEST_F(BeamLauncher, PlainItemCallbacksCallTheirServiceAndAnswer) {
  struct Case {
    const char* what;
    u32 fn, callee, r4, r5;
    bool has_result;
    u32 result;
  };
  const Case cases[] = {
      {"rest collision", kColl0, kGroundStep, kFall, 0, true, 0},
      {"slide collision", kColl4, kSlideStep, kRest, kFall, true, 0},
      {"fall", kFall, kEnterState, 1, 2, false, 0},
      {"picked up", kPickedUp, kEnterState, 2, 2, false, 0},
      {"dropped", kDropped, kEnterState, 3, 6, false, 0},
      {"thrown", kThrown, kEnterState, 3, 6, false, 0},
      {"entered air", kEnteredAir, kEnterState, 4, 2, false, 0},
      {"damage dealt", kDmgDealt, kBounceVictim, 0, 0, true, 0},
      {"clanked", kClanked, kBounceVictim, 0, 0, true, 0},
      {"hit shield", kHitShield, kBounceVictim, 0, 0, true, 0},
      {"reflected", kReflected, kReflect, 0, 0, true, 7},
      {"shield bounced", kShieldBounced, kShieldBounce, 0, 0, true, 9},
      {"departing object", kEvtUnk, kForget, kOther, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launcher t;
    // The second argument is junk for most callbacks, so an expected r4 must be one the callback
    // sets itself. The departing-object callback instead has to hand on the r4 it was given.
    const u32 result = t.run(c.fn, c.fn == kEvtUnk ? kOther : 0x4444, {c.callee});
    EXPECT_EQ(t.targets(), (std::vector<u32>{c.callee}));
    const testing::StubCall call = t.f.calls()[0];
    EXPECT_EQ(call.arg(3), kGObj);
    // A 0 in the r4 or r5 column means the argument is not compared, not that 0 is expected.
    if (c.r4 != 0) {
      EXPECT_EQ(call.arg(4), c.r4);
    }
    if (c.r5 != 0) {
      EXPECT_EQ(call.arg(5), c.r5);
    }
    EXPECT_EQ(call.lr, c.fn + 4);
    EXPECT_EQ(call.sp, testing::kStackTop - 8);
    if (c.has_result) {
      EXPECT_EQ(result, c.result);
    }
  }
  for (const u32 fn : {kAnim0, kAnim2, kAnim3, kAnim4}) {
    Launcher t;
    EXPECT_EQ(t.run(fn, 0x4444), 0u) << fn;
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
  }
  for (const u32 fn : {kPhys0, kPhys2, kPhys4}) {
    Launcher t;
    t.run(fn, 0x4444);
    // These return nothing, so r3 still holds the GObj, unlike the callbacks above that must set
    // it to 0.
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj) << fn;
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
  }
}

TEST_F(BeamLauncher, FallStepsHandTheCommonAttributesAndTheSpinRate) {
  for (const u32 fn : {kPhys1, kPhys3}) {
    SCOPED_TRACE(fn);
    Launcher t;
    t.run(fn, 0, {kGravity, kSpin});
    // The first of the two only applies the fall; the other also spins the item, and the spin must
    // follow the fall.
    const std::vector<u32> want = fn == kPhys1 ? std::vector<u32>{kGravity} : std::vector<u32>{kGravity, kSpin};
    EXPECT_EQ(t.targets(), want);
    const testing::StubCall fall = t.f.calls()[0];
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.farg(1), 0.1875);
    EXPECT_EQ(fall.farg(2), 2.625);
    // The one with two calls needs a larger frame, 24 bytes against 8, since it must keep the GObj
    // for the second call.
    EXPECT_EQ(fall.sp, testing::kStackTop - (fn == kPhys1 ? 8 : 24));
    if (fn == kPhys3) {
      const testing::StubCall spin = t.f.calls()[1];
      EXPECT_EQ(spin.arg(3), kGObj);
      EXPECT_EQ(spin.farg(1), 6.75);
      EXPECT_EQ(spin.lr, kPhys3 + 8);
    }
  }
}

// The scope's interrupt hook over the ported level query and payment: a
// launcher without ammunition answers -1 and nothing is spent; one whose
// charge's level it cannot afford down to level 1 answers the GObj it was
// given, which the hook spends as a level outside the ten.
TEST(BeamLauncherScopeHook, SpendsWhatTheLevelQueryAnswers) {
  using shooting_test::kItem;
  struct Case {
    const char* what;
    u32 ammo;
    f32 charge;
    u32 after;
  };
  // Charge 12.75 is level 1, which costs 2, so 10 becomes 8; charge 3 is level 0 at a cost of 1.
  // In the last case the single shot does not cover level 1's cost of 2, so the object's address
  // is paid as the amount.
  const Case cases[] = {
      {"empty", 0, 40.5f, 0},
      {"level 1 affordable", 10, 12.75f, 8},
      {"level 0", 10, 3.0f, 9},
      {"no level down to 1", 1, 40.5f, 1 - kItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shooting_test::ShootingFixture t;
    t.f.register_unit("vantor/it/kinds/itvarlunt");
    // The fixture already linked an object to its record. The launcher attributes are attached to
    // that same record, so the hook and the ported functions work on one shot count.
    const u32 record = rt::read32(t.f.cpu(), kItem + 0x2C);
    set_up_launcher(t.f, kItem, record);
    t.f.set_u32(record + kAmmo, c.ammo);
    t.plant(shooting_test::kStartHook,
            {shooting_test::kShotLevel, shooting_test::kSpendLevel, shooting_test::kItemPickup},
            {shooting_test::kShotLevel, shooting_test::kSpendLevel});
    t.set_word(0x1974, kItem);
    t.set_field(0x2340, c.charge);
    t.run(shooting_test::kStartHook);
    EXPECT_EQ(rt::read32(t.f.cpu(), record + kAmmo), c.after);
  }
}

}  // namespace
}  // namespace item_beam_launcher_test
}  // namespace korv::game::item_beam_launcher_test
