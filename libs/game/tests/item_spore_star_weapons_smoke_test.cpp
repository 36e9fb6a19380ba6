// The lipstick and the star wand on the port fixture: the tip offset, the
// use that counts down and spawns its projectile, the flight that lands or
// removes a spent item, the lipstick's arming and its contact spore, the
// hit reactions of the thrown and dropped states and the plain item's
// callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_spore_star_weapons_smoke_test {
namespace item_spore_star_weapons_smoke_test {
namespace {

namespace it = item;

// Runs the ported callbacks of both weapons on a prepared item and checks their answers, the
// fields they write and the callees they reach, in order. Each weapon is a table of function
// addresses by role, so the shared behaviour is tested in loops and the lipstick's arming
// separately. The stubs for entering a state, finding the floor and testing contact are steered by
// fixture members that a test sets before a call. Item fields and the call list carry over between
// calls in a test, so loops reset what they depend on, and the contact test relies on the arming
// left by the step before.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kTuning = 0x80660000;
constexpr u32 kOwner = 0x80690000, kVector = 0x806A0000, kOther = 0x806B0000;

// Callees.
constexpr u32 kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kForget = 0x8026B894, kGroundStep = 0x8026D62C;
constexpr u32 kContactMask = 0x8026DAA8, kSettles = 0x8026DBC8, kAirFloor = 0x8026DF34, kFlightStep = 0x8026E15C;
constexpr u32 kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kSpin = 0x80274658, kContactReaction = 0x80276FC4;
constexpr u32 kStar = 0x802988E4, kSpore = 0x8029A114, kThrownSpore = 0x8029A218;

// One kind's functions, by role.
struct Kind {
  // The tables below fill this struct by position, so the order here is binding. Swapping two
  // addresses would still compile and would call the wrong callback.
  const char* unit;
  u32 spawned, tip, use, rest, anim0, phys0, coll0, fall, anim4, phys1, coll1, picked_up, anim2, phys2, dropped, coll4,
      thrown, phys4, coll3, dmg_dealt, entered_air, anim5, phys5, coll5, clanked, reflected, hit_shield, shield_bounced,
      evt_unk;
  u32 projectile;
};
constexpr Kind kLipstick{"vantor/it/kinds/itlipstick",
                         0x8029570C,
                         0x80295748,
                         0x80295770,
                         0x802957AC,
                         0x80295804,
                         0x8029580C,
                         0x80295810,
                         0x8029583C,
                         0x80295864,
                         0x8029586C,
                         0x8029589C,
                         0x802958C8,
                         0x802958F0,
                         0x80295904,
                         0x80295908,
                         0x80295930,
                         0x80295974,
                         0x8029599C,
                         0x802959E8,
                         0x80295ACC,
                         0x80295B08,
                         0x80295B30,
                         0x80295B38,
                         0x80295B3C,
                         0x80295B70,
                         0x80295BAC,
                         0x80295BCC,
                         0x80295C08,
                         0x80295C28,
                         kSpore};
constexpr Kind kWand{"vantor/it/kinds/itspirewand",
                     0x80292360,
                     0x80292394,
                     0x802923BC,
                     0x802923F8,
                     0x80292450,
                     0x80292458,
                     0x8029245C,
                     0x80292488,
                     0x802924B0,
                     0x802924B8,
                     0x802924E8,
                     0x80292514,
                     0x8029253C,
                     0x80292544,
                     0x80292548,
                     0x80292570,
                     0x802925B4,
                     0x802925DC,
                     0x80292628,
                     0x8029266C,
                     0x802926A8,
                     0x802926D0,
                     0x802926D8,
                     0x802926DC,
                     0x80292710,
                     0x8029274C,
                     0x8029276C,
                     0x802927A8,
                     0x802927C8,
                     kStar};
// Offset in the item of the flag that lets a thrown lipstick release its spore. It is set while
// the lipstick is held and cleared at spawn and on release.
constexpr u32 kArmed = 0xDAC;

struct Weapons : ::testing::Test {
  Weapons() {
    // Links object, item, kind data and attributes, the chain of pointers the callbacks follow to
    // reach their values.
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    // The callbacks find the tuning block through a pointer at this fixed address. Its value at
    // 0x68 is the spin speed expected further down.
    f.set_u32(0x804D6D28, kTuning);
    // The attribute block starts with the use count, followed by the three floats of the tip
    // offset.
    f.set_u32(kAttrs + 0x00, 12);
    f.set_f32(kAttrs + 0x04, 1.5f);
    f.set_f32(kAttrs + 0x08, -2.5f);
    f.set_f32(kAttrs + 0x0C, 4.0f);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kTuning + 0x68, 6.5f);
    // Writes the requested state into the item, so that code reading the state after the call
    // finds the new one.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // The stubs read the members at call time, so a test can change an answer between calls
    // without registering the stub again.
    f.stub(kAirFloor, [this](rt::Cpu& c) { c.regs.gpr[3] = touched; });
    f.stub(kContactMask, [this](rt::Cpu& c) { c.regs.gpr[3] = mask; });
    f.stub(kSettles, [this](rt::Cpu& c) { c.regs.gpr[3] = settles; });
    for (const u32 callee : {kReflect, kShieldBounce}) f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 callee : {kOnFloor, kForget, kGroundStep, kFlightStep, kSlideStep, kGravity, kBounceVictim, kSpin,
                             kContactReaction, kStar, kSpore, kThrownSpore})
      f.stub(callee);
    f.register_unit(kLipstick.unit);
    f.register_unit(kWand.unit);
  }
  // Takes r3 alone, so a test puts further arguments into the registers itself before calling.
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }

  // These are declared before the fixture so that they outlive it: members are destroyed in
  // reverse order, and the fixture's stubs refer to them.
  u32 touched = 0, mask = 0, settles = 0;
  testing::PortFixture f;
};

TEST_F(Weapons, SpawnTakesTheUsesAndFalls) {
  for (const Kind& k : {kLipstick, kWand}) {
    SCOPED_TRACE(k.unit);
    f.clear_calls();
    // 5 is a marker that neither weapon would write. The lipstick must turn it into 0 and the wand
    // must leave it alone.
    f.set_u32(kItem + kArmed, 5);
    run(k.spawned);
    EXPECT_EQ(w(kItem + it::uses_left), 12u);
    EXPECT_EQ(w(kItem + kArmed), k.projectile == kSpore ? 0u : 5u);  // only the lipstick is disarmed
    // The first value is the falling state, the second its option word.
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  }
}

TEST_F(Weapons, TipOffsetIsCopiedToTheHolder) {
  for (const Kind& k : {kLipstick, kWand}) {
    // The vector is cleared for each weapon, because otherwise the lipstick's copy would still be
    // there and hide a wand that wrote nothing.
    f.set_bytes(kVector, std::vector<u8>(12, 0));
    f.cpu().regs.gpr[4] = kVector;
    run(k.tip);
    EXPECT_EQ(fl(kVector), 1.5);
    EXPECT_EQ(fl(kVector + 4), -2.5);
    EXPECT_EQ(fl(kVector + 8), 4.0);
  }
}

TEST_F(Weapons, EachUseCountsDownAndSpawnsEvenWhenNoneIsLeft) {
  struct Case {
    i32 uses, after;
  };
  for (const Kind& k : {kLipstick, kWand}) {
    // The count drops only while it is above zero: 3 becomes 2 and 1 becomes 0, while 0 and -2
    // stay. The projectile is spawned in all four cases.
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-2, -2}}) {
      SCOPED_TRACE(std::string(k.unit) + " " + std::to_string(c.uses));
      f.clear_calls();
      f.set_u32(kItem + it::uses_left, u32(c.uses));
      f.cpu().regs.gpr[4] = kVector;
      f.cpu().regs.gpr[5] = 0x5A5A;
      f.cpu().regs.fpr[1] = {-1.0, -1.0};
      run(k.use);
      EXPECT_EQ(i32(w(kItem + it::uses_left)), c.after);
      // Matching the whole list also shows that a use spawns exactly one projectile and makes no
      // other call.
      ASSERT_EQ(targets(), (std::vector<u32>{k.projectile}));
      const auto spawn = f.calls()[0];
      // The first argument changes from the weapon to its owner, while the vector, the third word
      // and the facing are handed on as they came.
      EXPECT_EQ(spawn.arg(3), kOwner);
      EXPECT_EQ(spawn.arg(4), kVector);
      EXPECT_EQ(spawn.arg(5), 0x5A5Au);
      EXPECT_EQ(spawn.farg(1), -1.0);
    }
  }
}

TEST_F(Weapons, FlightLandsWithUsesLeftAndReportsTheFloorWhenSpent) {
  struct Case {
    u32 function, rest;
  };
  // The thrown lipstick is not listed because it takes another path, tested below. The wand
  // handles thrown and dropped flight alike.
  for (const Case c :
       {Case{kLipstick.coll4, kLipstick.rest}, Case{kWand.coll4, kWand.rest}, Case{kWand.coll3, kWand.rest}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    f.set_u32(kItem + it::uses_left, 1);
    // The floor stub would answer 1, yet the result is 0 and that stub is not called: with a use
    // left, the flight step gets the rest callback and decides the landing.
    touched = 1;
    EXPECT_EQ(run(c.function), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kFlightStep}));
    EXPECT_EQ(f.calls()[0].arg(4), c.rest);
    f.clear_calls();
    f.set_u32(kItem + it::uses_left, 0);
    // With no uses left the floor answer itself is returned, and a 1 reports that the spent item
    // is to go. The rest callback plays no part.
    EXPECT_EQ(run(c.function), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kAirFloor}));
  }
}

TEST_F(Weapons, ThrownLipstickReleasesOneSporeOnItsFirstContact) {
  f.set_u32(kItem + it::uses_left, 2);
  f.set_f32(kItem + it::facing, -1.0f);
  // Held: armed every frame.
  EXPECT_EQ(run(kLipstick.anim2), 0u);
  EXPECT_EQ(w(kItem + kArmed), 1u);
  struct Case {
    const char* name;
    u32 mask, settles;
    std::vector<u32> calls;
  };
  // The order of the rows matters, since the arming carries over. The miss keeps it, the wall
  // contact spends it on the spore, and the two floor rows then find it cleared and release
  // nothing.
  const Case cases[] = {
      {"no contact", 0x10, 0, {kContactMask}},
      {"a wall: the spore, the bounce", 0x2, 0, {kContactMask, kThrownSpore, kContactReaction}},
      {"the floor, not settled: no second spore", 0x1, 0, {kContactMask, kContactReaction, kSettles}},
      {"the floor, settled", 0x1, 1, {kContactMask, kContactReaction, kSettles, kOnFloor, kEnterState}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    mask = c.mask;
    settles = c.settles;
    // The velocity is set again for each row, so the zero checked after the loop can come only
    // from the last one, where the lipstick settles.
    f.set_f32(kItem + it::vel, 3.0f);
    EXPECT_EQ(run(kLipstick.coll3), 0u);
    EXPECT_EQ(targets(), c.calls);
    // The mask 0x10 counts as no contact although it is not zero, so bits above the low ones must
    // not start a reaction.
    EXPECT_EQ(f.calls_to(kContactReaction).empty(), c.mask == 0x10);
    if (!f.calls_to(kContactReaction).empty()) {
      EXPECT_EQ(f.calls_to(kContactReaction)[0].arg(4), c.mask);
    }
    if (!f.calls_to(kThrownSpore).empty()) {
      const auto spore = f.calls_to(kThrownSpore)[0];
      EXPECT_EQ(spore.arg(3), kOwner);
      // The spore gets the address of the item's position, not a copy of it.
      EXPECT_EQ(spore.arg(4), kItem + it::pos);
      EXPECT_EQ(spore.arg(5), 0u);
      EXPECT_EQ(spore.farg(1), -1.0);
      // Releasing the spore disarms the lipstick, which is what holds it to one spore per throw.
      EXPECT_EQ(w(kItem + kArmed), 0u);
    }
  }
  // Settling clears the velocity and enters state 0, the resting state. Both checks look at the
  // last row of the table.
  EXPECT_EQ(w(kItem + it::vel), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  // Spent: the floor contact is reported, without a spore.
  f.clear_calls();
  f.set_u32(kItem + it::uses_left, 0);
  // The lipstick is armed again, and the mask left from the last row would still report a floor
  // contact. The lone floor call shows that the use count is looked at before either of them.
  f.set_u32(kItem + kArmed, 1);
  touched = 1;
  EXPECT_EQ(run(kLipstick.coll3), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirFloor}));
}

TEST_F(Weapons, HitReactionsBounceOnlyInTheThrownAndDroppedStates) {
  for (const Kind& k : {kLipstick, kWand}) {
    for (const u32 fn : {k.dmg_dealt, k.clanked, k.hit_shield}) {
      // States 3 and 4 are thrown and dropped, and 2 and 5 are their neighbours. A range one too
      // wide on either side would fail.
      for (const u32 state : {0u, 2u, 3u, 4u, 5u}) {
        f.clear_calls();
        f.set_u32(kItem + it::state, state);
        // The answer is 0 whether or not the bounce happens.
        EXPECT_EQ(run(fn), 0u);
        EXPECT_EQ(f.calls_to(kBounceVictim).size(), state == 3 || state == 4 ? 1u : 0u) << fn << " " << state;
      }
    }
  }
}

TEST_F(Weapons, PlainItemCallbacks) {
  for (const Kind& k : {kLipstick, kWand}) {
    SCOPED_TRACE(k.unit);
    struct Step {
      // A zero in r5 means that the step takes no second callback, so that register is not
      // compared.
      u32 function, callee, r4, r5;
    };
    // On the ground the step gets the fall callback, for when the floor is lost, and in flight the
    // rest callback, for landing. The slide step gets both, because it can end either way.
    for (const Step s : {Step{k.coll0, kGroundStep, k.fall, 0}, Step{k.coll1, kFlightStep, k.rest, 0},
                         Step{k.coll5, kSlideStep, k.rest, k.fall}}) {
      f.clear_calls();
      EXPECT_EQ(run(s.function), 0u);
      const auto call = f.calls_to(s.callee).at(0);
      EXPECT_EQ(call.arg(4), s.r4);
      if (s.r5 != 0) {
        EXPECT_EQ(call.arg(5), s.r5);
      }
    }
    struct Entry {
      u32 function, state, options;
    };
    // Thrown and dropped enter their states with options 6, the others with 2.
    for (const Entry e : {Entry{k.rest, 0, 2}, Entry{k.fall, 1, 2}, Entry{k.picked_up, 2, 2}, Entry{k.thrown, 3, 6},
                          Entry{k.dropped, 4, 6}, Entry{k.entered_air, 5, 2}}) {
      f.clear_calls();
      // The vertical speed is made nonzero each time so that clearing it on coming to rest can be
      // seen.
      f.set_f32(kItem + it::vel + 4, 3.0f);
      run(e.function);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), e.state) << e.function;
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), e.options) << e.function;
      if (e.function == k.rest) {
        // The item is marked as on the floor before the resting state is entered, and the list
        // fixes that order.
        EXPECT_EQ(targets(), (std::vector<u32>{kOnFloor, kEnterState}));
        EXPECT_EQ(w(kItem + it::vel + 4), 0u);
      }
    }
    for (const u32 fn : {k.anim0, k.anim4, k.anim5, k.reflected, k.shield_bounced}) EXPECT_EQ(run(fn), 0u) << fn;
    // These physics callbacks are empty: they write no memory and call nothing.
    for (const u32 fn : {k.phys0, k.phys2, k.phys5}) {
      f.clear_calls();
      EXPECT_TRUE(testing::store_texts(f.call(fn)).empty());
      EXPECT_TRUE(f.calls().empty());
    }
    f.clear_calls();
    run(k.phys1);
    EXPECT_EQ(targets(), (std::vector<u32>{kGravity}));
    f.clear_calls();
    run(k.phys4);
    // Thrown flight adds a spin to the fall, in this order, with its speed of 6.5 taken from the
    // tuning block.
    EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kSpin}));
    EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 6.5);
    f.clear_calls();
    // The object to be forgotten arrives in r4 and has to reach the callee in the same register.
    f.cpu().regs.gpr[4] = kOther;
    run(k.evt_unk);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  }
  // The wand's held animation does not arm anything.
  f.set_u32(kItem + kArmed, 0);
  EXPECT_EQ(run(kWand.anim2), 0u);
  EXPECT_EQ(w(kItem + kArmed), 0u);
}

}  // namespace
}  // namespace item_spore_star_weapons_smoke_test
}  // namespace korv::game::item_spore_star_weapons_smoke_test
