// The lipstick and the star wand on the port fixture, each case run for both
// kinds where their functions do the same: the use count loaded at spawn
// (the lipstick also disarmed), the tip copied bit for bit, the use that
// counts down only above 0 and spawns with the registers it was handed, the
// rest's floor mark before its stores, the held lipstick's arming, the
// flights that land with uses left and report the floor without, the
// lipstick's thrown contact (one spore, disarmed, the reaction, the settle
// done in place), the hit reactions of the flying states only, and the plain
// callbacks with their arguments and call sites.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "item_kind_port.h"
#include "ppc/fp.h"

namespace korv::game::item_spore_star_weapons_test {
namespace item_spore_star_weapons_test {
namespace {

// Guest addresses of the fixture's blocks, spaced at least 0x10000 apart so that a store into one
// cannot be mistaken for a store into another. The 0x1000 bytes from kItem that the store checks
// watch hold the item alone.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kCommonData = 0x80660000, kOwner = 0x80690000;
constexpr u32 kVector = 0x806A0000, kOther = 0x806B0000;

// Entry points outside the two kinds' own units. The fixture replaces each with a stub, so a test
// sees which of them was called, in what order and with which registers, while nothing behind them
// runs.
constexpr u32 kEnterState = 0x80268E5C, kOnFloorFlag = 0x8026B390, kForget = 0x8026B894, kGroundStep = 0x8026D62C;
constexpr u32 kContacts = 0x8026DAA8, kSettles = 0x8026DBC8, kAirFloor = 0x8026DF34, kFlightStep = 0x8026E15C;
constexpr u32 kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kSpin = 0x80274658, kReaction = 0x80276FC4;
constexpr u32 kStar = 0x802988E4, kSpore = 0x8029A114, kThrownSpore = 0x8029A218;

// Offsets of two words in the item. Both kinds keep their use count in the first. The second
// belongs to the lipstick: the wand's spawn and held animation must leave it as they found it.
constexpr u32 kUses = 0xD4C, kArmed = 0xDAC;

// One kind's functions, by role.
struct Kind {
  // Both tables fill this struct by position and nearly every field is a u32, so a field added in
  // the middle or two entries swapped still compile and test the wrong function. The entries
  // ascend by address in both tables, from spawned to evt_unk, which makes a slip easy to spot.
  const char* name;
  const char* unit;
  u32 spawned, tip, use, rest, anim0, phys0, coll0, fall, anim4, phys1, coll1, picked_up, anim2, phys2, dropped, coll4,
      thrown, phys4, coll3, dmg_dealt, entered_air, anim5, phys5, coll5, clanked, reflected, hit_shield, shield_bounced,
      evt_unk;
  // The spawner that the use function must call, one of the stubbed addresses above and so not
  // part of the kind's own unit.
  u32 projectile;
  // Selects the expectation wherever the two kinds differ: the disarm at spawn, the arming while
  // held, and the thrown collision.
  bool lipstick;
};
constexpr Kind kLipstick{"lipstick", "vantor/it/kinds/itlipstick",
                         0x8029570C, 0x80295748,
                         0x80295770, 0x802957AC,
                         0x80295804, 0x8029580C,
                         0x80295810, 0x8029583C,
                         0x80295864, 0x8029586C,
                         0x8029589C, 0x802958C8,
                         0x802958F0, 0x80295904,
                         0x80295908, 0x80295930,
                         0x80295974, 0x8029599C,
                         0x802959E8, 0x80295ACC,
                         0x80295B08, 0x80295B30,
                         0x80295B38, 0x80295B3C,
                         0x80295B70, 0x80295BAC,
                         0x80295BCC, 0x80295C08,
                         0x80295C28, kSpore,
                         true};
constexpr Kind kWand{"wand",     "vantor/it/kinds/itspirewand",
                     0x80292360, 0x80292394,
                     0x802923BC, 0x802923F8,
                     0x80292450, 0x80292458,
                     0x8029245C, 0x80292488,
                     0x802924B0, 0x802924B8,
                     0x802924E8, 0x80292514,
                     0x8029253C, 0x80292544,
                     0x80292548, 0x80292570,
                     0x802925B4, 0x802925DC,
                     0x80292628, 0x8029266C,
                     0x802926A8, 0x802926D0,
                     0x802926D8, 0x802926DC,
                     0x80292710, 0x8029274C,
                     0x8029276C, 0x802927A8,
                     0x802927C8, kStar,
                     false};
constexpr Kind kKinds[] = {kLipstick, kWand};

// Values are compared as bit patterns, since a float comparison would take -0.0 for 0.0 and would
// never match a NaN.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// One fresh machine for one call or one case: the item and its data blocks filled in, the outside
// services stubbed, and only the chosen kind's unit registered. Tests then override single words
// or answers before they run a function.
struct Weapon : item_kind_port::KindPort {
  explicit Weapon(const Kind& kind) : k(kind) {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    // A fixed global slot that holds the pointer to the common data. The thrown flight reads its
    // spin rate through it, at offset 0x68.
    f.set_u32(0x804D6D28, kCommonData);
    // The use count has its top bit set, so it is negative as a signed word. Spawn has to copy it
    // whole, without clamping or testing it.
    f.set_u32(kAttrs + 0x00, 0x80000005);
    // The tip's three words are chosen to be fragile: a value one step away from -1.5, a negative
    // denormal and a signalling NaN. A copy that did arithmetic or flushed denormals could change
    // them, while a copy of the words cannot.
    f.set_u32(kAttrs + 0x04, 0xBFC00001);
    f.set_u32(kAttrs + 0x08, 0x80000001);
    f.set_u32(kAttrs + 0x0C, 0x7FA00000);
    // These and the spin rate below are exact in binary, so the tests can compare the double in f1
    // or f2 with a plain literal.
    f.set_f32(kCommonAttrs + 0x10, 0.1875f);
    f.set_f32(kCommonAttrs + 0x14, 2.625f);
    f.set_f32(kCommonData + 0x68, 6.75f);
    f.set_f32(kItem + 0x2C, -1.0f);
    // Velocity starts as 1.25, 2.25 and 3.25. No component is zero, so a stop that misses one
    // shows.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x40 + 4 * i, 1.25f + f32(i));
    // Each stub leaves 0x5A5A5A5A in r3. A callback that must answer 0 therefore fails if it
    // merely lets its callee's r3 through.
    for (const u32 c : {kEnterState, kOnFloorFlag, kForget, kGroundStep, kAirFloor, kFlightStep, kSlideStep, kGravity,
                        kBounceVictim, kSpin, kReaction, kStar, kSpore, kThrownSpore})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    // The two forwarding services get different answers, 7 and 9, so a result that is passed on
    // can be told from a constant and from the other service's.
    answer(kReflect, 7);
    answer(kShieldBounce, 9);
    answer(kContacts, 1);
    answer(kSettles, 1);
    f.register_unit(k.unit);
  }
  // Puts the object in r3, as the item callbacks expect, and r4 as given. The callees are listed
  // in call order, and the return address the tests expect follows that order: the function's
  // entry + 4 for the first, + 8 for the second.
  u32 run(u32 fn, u32 r4 = 0, std::initializer_list<u32> sites = {}) { return call(fn, sites, kGObj, r4); }
  u32 word(u32 field) { return u32_at(kItem + field); }
  void put_word(u32 field, u32 v) { f.set_u32(kItem + field, v); }
  // Expects exactly one call to the callee. The expectation does not stop the test, so with no
  // call an empty record comes back and the checks after it fail without indexing an empty vector.
  testing::StubCall only(u32 callee) {
    const std::vector<testing::StubCall> all = f.calls_to(callee);
    EXPECT_EQ(all.size(), 1u) << std::hex << callee;
    return all.empty() ? testing::StubCall{} : all[0];
  }
  // A reference, so the Kind must outlive the fixture. The tests pass the constants above, which
  // do.
  const Kind& k;
};

TEST(SporeStarWeapons, SpawnLoadsTheUsesAndFalls) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Weapon t(k);
    // A value that is neither 0 nor 1, so a word left alone can be told from one that was cleared
    // or set.
    t.put_word(kArmed, 0x77);
    std::vector<u32> seen;
    // The stub reads both words at the moment of the call. Checking them after the return would
    // not show that the stores come before the fall.
    t.f.stub(k.fall, [&](rt::Cpu& c) {
      seen.push_back(rt::read32(c, kItem + kUses));
      seen.push_back(rt::read32(c, kItem + kArmed));
    });
    t.run(k.spawned, 0, {k.fall});
    const testing::StubCall fall = t.only(k.fall);
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.lr, k.spawned + 4);
    // The callee sees the stack pointer lowered by the caller's frame, 8 bytes here. The rest uses
    // 24 and the lipstick's thrown collision 40.
    EXPECT_EQ(fall.sp, testing::kStackTop - 8);
    // The lipstick is disarmed after its count is loaded; the wand keeps the word.
    EXPECT_EQ(seen, (std::vector<u32>{0x80000005, k.lipstick ? 0u : 0x77u}));
    // Offsets of the stores in the order they were made. The equality also proves that spawn
    // writes nothing else in the item.
    const std::vector<u32> stores = t.stores_within(kItem, 0x1000);
    const std::vector<u32> want = k.lipstick ? std::vector<u32>{kUses, kArmed} : std::vector<u32>{kUses};
    EXPECT_EQ(stores, want);
  }
}

TEST(SporeStarWeapons, TipIsTheAttributeVectorBitForBit) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Weapon t(k);
    t.run(k.tip, kVector);
    EXPECT_EQ(t.u32_at(kVector), 0xBFC00001u);
    EXPECT_EQ(t.u32_at(kVector + 4), 0x80000001u);
    EXPECT_EQ(t.u32_at(kVector + 8), 0x7FA00000u);
    // If every logged store lies inside the 12 bytes of the destination, none went to the stack.
    EXPECT_EQ(t.stores_within(kVector, 12).size(), t.log.size());  // no frame
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(SporeStarWeapons, UseCountsDownAboveZeroAndAlwaysSpawns) {
  struct Case {
    u32 uses, after;
    bool stores;
  };
  for (const Kind& k : kKinds) {
    // The count is tested as a signed word. 5 becomes 4 and 1 becomes 0, but 0xFFFFFFFF is -1 and
    // stays. 0x80000000 is the telling case: an unsigned test would take it down to 0x7FFFFFFF.
    for (const Case c : {Case{5, 4, true}, Case{1, 0, true}, Case{0x7FFFFFFF, 0x7FFFFFFE, true}, Case{0, 0, false},
                         Case{0xFFFFFFFF, 0xFFFFFFFF, false}, Case{0x80000000, 0x80000000, false}}) {
      SCOPED_TRACE(::testing::Message() << k.name << " " << c.uses);
      Weapon t(k);
      t.put_word(kUses, c.uses);
      // Off the single grid: handed on as it came.
      const f64 facing = 0.1;
      // r5 is set by hand because run only fills r3 and r4. The use function must not touch it
      // before the spawn.
      t.f.cpu().regs.gpr[5] = 0x80000002;
      t.f.cpu().regs.fpr[1] = {facing, facing};
      t.run(k.use, kVector, {k.projectile});
      EXPECT_EQ(t.word(kUses), c.after);
      // A count that is not above 0 is not even written back, so the check is on the number of
      // stores and not only on the value.
      EXPECT_EQ(t.stores_within(kItem + kUses, 4).size(), c.stores ? 1u : 0u);
      const testing::StubCall spawn = t.only(k.projectile);
      // Only r3 changes on the way to the spawner: the object goes in and the owner from the
      // item's 0x518 comes out.
      EXPECT_EQ(spawn.arg(3), kOwner);
      EXPECT_EQ(spawn.arg(4), kVector);
      EXPECT_EQ(spawn.arg(5), 0x80000002u);
      // 0.1 has no exact single, so rounding it on the way would change its low bits and fail
      // here.
      EXPECT_EQ(std::bit_cast<u64>(spawn.farg(1)), std::bit_cast<u64>(facing));
      EXPECT_EQ(spawn.lr, k.use + 4);
      EXPECT_EQ(spawn.sp, testing::kStackTop - 8);
    }
  }
}

TEST(SporeStarWeapons, RestMarksTheFloorThenStopsZYXAndEntersStateZero) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Weapon t(k);
    u32 vx_at_mark = 0;
    std::vector<u32> at_enter;
    // Velocity x still has to be 1.25 when the floor is marked, which fixes the mark before the
    // three stores.
    t.f.stub(kOnFloorFlag, [&](rt::Cpu& c) { vx_at_mark = rt::read32(c, kItem + 0x40); });
    // By the time the state is entered all three components must be zero.
    t.f.stub(kEnterState, [&](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) at_enter.push_back(rt::read32(c, kItem + 0x40 + o));
    });
    t.run(k.rest, 0, {kOnFloorFlag, kEnterState});
    EXPECT_EQ(t.targets(), (std::vector<u32>{kOnFloorFlag, kEnterState}));
    EXPECT_EQ(vx_at_mark, bits(1.25f));
    EXPECT_EQ(at_enter, (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(4), 0u);
    EXPECT_EQ(t.f.calls()[1].arg(5), 2u);
    EXPECT_EQ(t.f.calls()[1].sp, testing::kStackTop - 24);
    // The zeroes go to z, then y, then x, and nothing else in the item is written.
    EXPECT_EQ(t.stores_within(kItem, 0x1000), (std::vector<u32>{0x48, 0x44, 0x40}));
  }
}

TEST(SporeStarWeapons, HeldAnimationArmsOnlyTheLipstick) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Weapon t(k);
    // Only the top bit is set, so the lipstick's result of exactly 1 shows a plain store: setting
    // a bit in the old word would give 0x80000001.
    t.put_word(kArmed, 0x80000000);
    EXPECT_EQ(t.run(k.anim2), 0u);
    EXPECT_EQ(t.word(kArmed), k.lipstick ? 1u : 0x80000000u);
    EXPECT_EQ(t.log.size(), k.lipstick ? 1u : 0u);  // no frame
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(SporeStarWeapons, FlightsLandWithUsesLeftAndReportTheFloorWithout) {
  struct Case {
    u32 uses, floor;
    bool lands;
    u32 result;
  };
  for (const Kind& k : kKinds) {
    // The wand's thrown collision behaves like the dropped one, so both run here. The lipstick's
    // thrown collision looks for contacts first and has tests of its own below.
    std::vector<u32> flights = {k.coll4};
    if (!k.lipstick) flights.push_back(k.coll3);
    for (const u32 fn : flights) {
      // Here any count other than 0 lands the item, 0xFFFFFFFF included, unlike the use, which
      // needs a count above 0. With 0 left the floor answer is returned as it came: 7 stays 7 and
      // is not reduced to 1.
      for (const Case c : {Case{3, 1, true, 0}, Case{0xFFFFFFFF, 1, true, 0}, Case{0, 1, false, 1},
                           Case{0, 0, false, 0}, Case{0, 7, false, 7}}) {
        SCOPED_TRACE(::testing::Message() << k.name << " " << std::hex << fn << " " << c.uses << " " << c.floor);
        Weapon t(k);
        t.put_word(kUses, c.uses);
        // The floor answer is set for the landing cases too. Their result of 0 then shows that it
        // was not consulted.
        t.answer(kAirFloor, c.floor);
        const u32 callee = c.lands ? kFlightStep : kAirFloor;
        EXPECT_EQ(t.run(fn, 0, {callee}), c.result);
        EXPECT_EQ(t.targets(), (std::vector<u32>{callee}));
        const testing::StubCall step = t.f.calls()[0];
        EXPECT_EQ(step.arg(3), kGObj);
        if (c.lands) {
          // The landing callback handed to the step is the kind's own rest function.
          EXPECT_EQ(step.arg(4), k.rest);
        }
        EXPECT_EQ(step.lr, fn + 4);
        EXPECT_EQ(step.sp, testing::kStackTop - 8);
      }
    }
  }
}

TEST(SporeStarWeapons, ThrownLipstickReleasesOneSporeOnContactThenBouncesAndSettles) {
  struct Case {
    const char* what;
    u32 mask, armed, settles;
    bool spore, settle_check, rests;
  };
  // Only the low four mask bits count as contact, and only bit 0 leads on to the settle check. The
  // armed word and the settle answer count as true for any nonzero value, hence 0x80000000 and 2.
  // A wall contact with the settle answer at 1 must still not rest.
  const Case cases[] = {
      {"floor, armed, settles", 0x1, 1, 1, true, true, true},
      {"floor, armed, does not settle", 0x1, 0x80000000, 0, true, true, false},
      {"floor, disarmed", 0x1, 0, 2, false, true, true},
      {"wall, armed", 0x2, 1, 1, true, false, false},
      {"ceiling, disarmed", 0x8, 0, 1, false, false, false},
      {"all four", 0xF, 1, 1, true, true, true},
      {"no contact bit", 0x10, 1, 1, false, false, false},
      {"high bits only", 0xFFFFFFF0, 1, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Weapon t(kLipstick);
    // A count other than 0 picks the contact path. With 0 the function only asks for the floor, as
    // the next test shows.
    t.put_word(kUses, 2);
    t.put_word(kArmed, c.armed);
    t.f.set_f32(kItem + 0x2C, -1.0f);
    t.answer(kContacts, c.mask);
    t.answer(kSettles, c.settles);
    // The rest function belongs to the registered unit, so it is stubbed to let the last check see
    // whether it was entered.
    t.f.stub(kLipstick.rest);
    // Starts at a value the check for 0 rejects, so a reaction stub that never ran cannot pass.
    u32 armed_at_spore = 0, armed_at_reaction = 0xFFFF;
    // The word is still set while the spore is being made and is 0 by the time of the reaction, so
    // the disarm falls between these two calls.
    t.f.stub(kThrownSpore, [&](rt::Cpu& cpu) { armed_at_spore = rt::read32(cpu, kItem + kArmed); });
    t.f.stub(kReaction, [&](rt::Cpu& cpu) { armed_at_reaction = rt::read32(cpu, kItem + kArmed); });
    EXPECT_EQ(
        t.run(kLipstick.coll3, 0, {kContacts, kThrownSpore, kReaction, kSettles, kOnFloorFlag, kEnterState, kAirFloor}),
        0u);
    // The expected calls are built in order. For mask 0xF, armed and settling, that gives
    // contacts, spore, reaction, settle check, floor mark, state change. For mask 0x10 it is the
    // contact query alone.
    std::vector<u32> want = {kContacts};
    if ((c.mask & 0xF) != 0) {
      if (c.spore) want.push_back(kThrownSpore);
      want.push_back(kReaction);
      if (c.settle_check) want.push_back(kSettles);
      if (c.rests) {
        want.push_back(kOnFloorFlag);
        want.push_back(kEnterState);
      }
    }
    EXPECT_EQ(t.targets(), want);
    EXPECT_EQ(t.only(kContacts).arg(3), kGObj);
    EXPECT_EQ(t.only(kContacts).sp, testing::kStackTop - 40);
    if (c.spore) {
      const testing::StubCall spore = t.only(kThrownSpore);
      EXPECT_EQ(spore.arg(3), kOwner);
      // The spore gets the address of the item's position at 0x4C, not a copy, and the item's
      // facing of -1 in f1.
      EXPECT_EQ(spore.arg(4), kItem + 0x4C);
      EXPECT_EQ(spore.arg(5), 0u);
      EXPECT_EQ(spore.farg(1), -1.0);
      EXPECT_EQ(armed_at_spore, c.armed);
    }
    if ((c.mask & 0xF) != 0) {
      const testing::StubCall reaction = t.only(kReaction);
      EXPECT_EQ(reaction.arg(3), kGObj);
      EXPECT_EQ(reaction.arg(4), c.mask);
      EXPECT_EQ(armed_at_reaction, 0u);
      EXPECT_EQ(t.word(kArmed), 0u);
    } else {
      // Without contact the lipstick stays armed, so a later contact can still release the spore.
      EXPECT_EQ(t.word(kArmed), c.armed);
    }
    if (c.settle_check) {
      EXPECT_EQ(t.only(kSettles).arg(3), kGObj);
    }
    if (c.rests) {
      EXPECT_EQ(t.only(kOnFloorFlag).arg(3), kGObj);
      const testing::StubCall enter = t.only(kEnterState);
      EXPECT_EQ(enter.arg(3), kGObj);
      EXPECT_EQ(enter.arg(4), 0u);
      EXPECT_EQ(enter.arg(5), 2u);
      for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(t.word(0x40 + o), 0u);
    } else {
      // The reaction is only a stub here, so velocity x must be untouched when the lipstick does
      // not come to rest.
      EXPECT_EQ(t.f32_at(kItem + 0x40), 1.25f);
    }
    // The settle is done in place, not through the rest entry.
    EXPECT_TRUE(t.f.calls_to(kLipstick.rest).empty());
  }
}

TEST(SporeStarWeapons, ThrownLipstickWithoutUsesOnlyReportsTheFloor) {
  for (const u32 floor : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(floor);
    Weapon t(kLipstick);
    t.put_word(kUses, 0);
    // Armed on purpose: with no uses left the armed word must play no part and must survive.
    t.put_word(kArmed, 1);
    t.answer(kAirFloor, floor);
    EXPECT_EQ(t.run(kLipstick.coll3, 0, {kAirFloor}), floor);
    EXPECT_EQ(t.targets(), (std::vector<u32>{kAirFloor}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.word(kArmed), 1u);
  }
}

TEST(SporeStarWeapons, HitReactionsDampOnlyInTheFlyingStates) {
  for (const Kind& k : kKinds) {
    for (const u32 fn : {k.dmg_dealt, k.clanked, k.hit_shield}) {
      // The state is compared as a whole word. 0x80000003 has the low bits of state 3 and still
      // must not react. States 3 and 4 are the ones that the thrown and dropped callbacks enter.
      for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu, 0x80000003u}) {
        SCOPED_TRACE(::testing::Message() << k.name << " " << std::hex << fn << " state " << state);
        Weapon t(k);
        t.put_word(0x24, state);
        // The answer is 0 on both paths, although the stub leaves its filler in r3 on the one that
        // calls it.
        EXPECT_EQ(t.run(fn, 0, {kBounceVictim}), 0u);
        const bool flies = state == 3 || state == 4;
        EXPECT_EQ(t.f.calls_to(kBounceVictim).size(), flies ? 1u : 0u);
        if (flies) {
          EXPECT_EQ(t.only(kBounceVictim).arg(3), kGObj);
          EXPECT_EQ(t.only(kBounceVictim).lr, fn + 4);
        }
      }
    }
  }
}

TEST(SporeStarWeapons, PlainItemCallbacksCallTheirServiceAndAnswer) {
  for (const Kind& k : kKinds) {
    struct Case {
      const char* what;
      u32 fn, callee, r4, r5;
      bool has_result;
      u32 result;
    };
    // A 0 in r4 or r5 means that the register is not checked, and has_result is false where r3
    // carries no answer. For example, the slide collision must pass the rest function in r4 and
    // the fall function in r5, then return 0.
    const Case cases[] = {
        {"rest collision", k.coll0, kGroundStep, k.fall, 0, true, 0},
        {"fall", k.fall, kEnterState, 1, 2, false, 0},
        {"flight collision", k.coll1, kFlightStep, k.rest, 0, true, 0},
        {"picked up", k.picked_up, kEnterState, 2, 2, false, 0},
        {"dropped", k.dropped, kEnterState, 4, 6, false, 0},
        {"thrown", k.thrown, kEnterState, 3, 6, false, 0},
        {"entered air", k.entered_air, kEnterState, 5, 2, false, 0},
        {"slide collision", k.coll5, kSlideStep, k.rest, k.fall, true, 0},
        {"reflected", k.reflected, kReflect, 0, 0, true, 7},
        {"shield bounced", k.shield_bounced, kShieldBounce, 0, 0, true, 9},
        {"departing object", k.evt_unk, kForget, kOther, 0, false, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << k.name << " " << c.what);
      Weapon t(k);
      // r4 comes in as 0x4444 so that a callback which forgets to load its own argument hands on a
      // wrong value. The departing object is the exception, since there r4 is the argument.
      const u32 result = t.run(c.fn, c.fn == k.evt_unk ? kOther : 0x4444, {c.callee});
      EXPECT_EQ(t.targets(), (std::vector<u32>{c.callee}));
      const testing::StubCall call = t.f.calls()[0];
      EXPECT_EQ(call.arg(3), kGObj);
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
    // Both flights take their two gravity arguments from the common attributes at 0x10 and 0x14.
    // Only phys4 goes on to spin the item; phys1 must stop after the one call.
    for (const u32 fn : {k.phys1, k.phys4}) {
      SCOPED_TRACE(::testing::Message() << k.name << " " << std::hex << fn);
      Weapon t(k);
      t.run(fn, 0, {kGravity, kSpin});
      // at() throws when no call was recorded, which ends the test instead of reading past the
      // end.
      const testing::StubCall fall = t.f.calls().at(0);
      EXPECT_EQ(fall.target, kGravity);
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(fall.farg(1), 0.1875);
      EXPECT_EQ(fall.farg(2), 2.625);
      if (fn == k.phys4) {
        const testing::StubCall spin = t.only(kSpin);
        EXPECT_EQ(spin.arg(3), kGObj);
        EXPECT_EQ(spin.farg(1), 6.75);
        EXPECT_EQ(spin.lr, fn + 8);
        EXPECT_EQ(spin.sp, testing::kStackTop - 24);
      } else {
        EXPECT_EQ(t.f.calls().size(), 1u);
      }
    }
    for (const u32 fn : {k.anim0, k.anim4, k.anim5, k.phys0, k.phys2, k.phys5}) {
      Weapon t(k);
      t.put_word(kArmed, 0x33);
      const u32 r3 = t.run(fn, 0x4444);
      // The animation callbacks answer 0. The physics ones have no result, so r3 still holds the
      // object they were called with. The held animation is left out because the lipstick's does
      // store a word.
      const bool anim = fn == k.anim0 || fn == k.anim4 || fn == k.anim5;
      EXPECT_EQ(r3, anim ? 0u : kGObj) << fn;
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.log.empty());
    }
  }
}

}  // namespace
}  // namespace item_spore_star_weapons_test
}  // namespace korv::game::item_spore_star_weapons_test
