// The lipstick's spores on the port fixture: both spawns' descriptor,
// facing local, set-up and effect; the flying spore's lifetime, speed,
// deceleration and damage by variant; the resting spore; the deceleration
// to a stop; the contact test; the reflection's rotation setter with its
// assertions and dirty marking; the shield bounce's answer; and the same
// host functions at the guest addresses of the other kinds that share them.
#include <gtest/gtest.h>

#include <limits>

#include "guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_lipstick_spore_test {
namespace item_lipstick_spore_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;
using projectile_test::stores_to;

constexpr u32 kFlyingSpawn = 0x8029A114, kRestingSpawn = 0x8029A218, kFlyingSetUp = 0x8029A31C;
constexpr u32 kRestingSetUp = 0x8029A498, kAnim0 = 0x8029A504, kPhys0 = 0x8029A524, kColl0 = 0x8029A58C;
constexpr u32 kAnim1 = 0x8029A5C0, kPhys1 = 0x8029A5E0, kColl1 = 0x8029A5F8, kDmgDealt = 0x8029A600;
constexpr u32 kClanked = 0x8029A608, kHitShield = 0x8029A610, kAbsorbed = 0x8029A618, kReflected = 0x8029A620;
constexpr u32 kShieldBounced = 0x8029A704, kEvtUnk = 0x8029A728;
// The other kinds' guest functions of the same code.
constexpr u32 kNeedleAnim = 0x802B0444, kShadowBallAnim = 0x802C5DAC, kCutterAnim = 0x8029BC88;
constexpr u32 kColl2ADA = 0x802ADBB0, kColl2F28 = 0x802F2BA8, kStarColl = 0x80298BB0;
constexpr u32 kJoltPhys = 0x802B37F0, kTurnipBounced = 0x802BD9E4;

constexpr u32 kAtan2 = 0x80022C30, kEffect = 0x8005FDDC, kDebugMark = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68;
constexpr u32 kContact = 0x8026DFB0, kDamage = 0x80272460, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kCountDown = 0x80273130, kResetSpin = 0x80274740, kSetLife = 0x80275158, kDirty = 0x803732E8;
// Not in the stub list below; an assertion reaches the tests as an AssertStop exception and is
// also recorded as a call.
constexpr u32 kAssert = 0x80388220;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Speeds are compared as bits because a NaN never equals itself and -0.0 equals 0.0.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Extends the projectile fixture with the spore's attributes and with the units of the other kinds
// that share its code. Tests queue answers in words and floats, call a guest address, and then
// read the item, the recorded calls or the write log.
struct LipstickSpore : Projectile {
  LipstickSpore()
      : Projectile({"vantor/it/kinds/itlipstickspore", "vantor/it/kinds/itvimmelneedlethrown",
                    "vantor/it/kinds/itsaxilshadowball", "vantor/it/kinds/it_2ADA", "vantor/it/kinds/it_2F28",
                    "vantor/it/kinds/itzorviktjoltground", "vantor/it/kinds/itquessaturnip",
                    "vantor/it/kinds/itspirewandstar", "vantor/it/kinds/itpuvelcutterbeam"}) {
    stub_all({kAtan2, kEffect, kDebugMark, kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kContact, kDamage,
              kReflect, kBounce, kCountDown, kResetSpin, kSetLife, kDirty});
    // 0.3 is not exact in binary, so the speeds depend on single-precision rounding. The two
    // damage words have their top bit set and differ, so a wrong row or a narrowed copy shows.
    f.set_f32(kAttrs + 0x00, 2.5f);
    f.set_f32(kAttrs + 0x04, 1.75f);
    f.set_f32(kAttrs + 0x08, 0.3f);
    f.set_f32(kAttrs + 0x0C, 24.0f);
    f.set_f32(kAttrs + 0x10, 7.0f);
    f.set_u32(kAttrs + 0x14, 0x80000009);
    f.set_u32(kAttrs + 0x18, 0xFFFFFFF3);
  }
  // Gives the callee addresses in the order they were called, so a test can pin a whole sequence
  // and catch extra calls as well as missing ones.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Calls a spawn with the facing as a double in both halves of f1, which lets a test pass a value
  // that no single can hold. Returns the log of memory writes.
  mem::WriteLog spawn(u32 function, u32 variant, f64 facing) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = variant;
    f.cpu().regs.fpr[1] = {facing, facing};
    return f.call(function);
  }
};

TEST_F(LipstickSpore, BothSpawnsFillTheDescriptorAndSpawnTheirEffect) {
  struct Case {
    const char* what;
    u32 function, setup, effect;
  };
  const Case cases[] = {{"flying", kFlyingSpawn, kFlyingSetUp, 1088}, {"resting", kRestingSpawn, kRestingSetUp, 1089}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // With the set-up stubbed, the item and the calls show only what the spawn itself does; the
    // set-ups have their own tests.
    f.stub(k.setup);
    set_vec(kPos, 4.5f, -9.0f, 60.0f);
    // Written into the frame the spawn is about to open. The flag byte must later read 0xC2, so
    // the spawn may only add the 0x80 bit and has to keep the 0x42 already there.
    f.set_u8(frame(128) + 0x20 + 0x44, 0x42);
    words[kCreate] = {kGObj};
    const mem::WriteLog log = spawn(k.function, 0x80000002, 0.1);
    const u32 desc = frame(128) + 0x20, facing = frame(128) + 0x10;
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
    // A single store does not round: for 0.1 it writes 0x3DCCCCCC, while the nearest single is
    // 0x3DCCCCCD.
    EXPECT_EQ(word(facing), ppc::stfs_bits(0.1));  // the single store's own bits, not the nearest single
    EXPECT_EQ(word(desc + 0x38), ppc::stfs_bits(0.1));
    EXPECT_EQ(word(desc + 0x08), 37u);
    EXPECT_EQ(get(desc + 0x20), 4.5f);
    // The third coordinate ends at zero although kPos holds 60 there; the store list below has
    // this word twice, and the second write decides.
    EXPECT_EQ(word(desc + 0x28), 0u);
    EXPECT_EQ(word(desc + 0x00), kOwner);
    EXPECT_EQ(word(desc + 0x04), kOwner);
    EXPECT_EQ(word(desc + 0x40), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xC2u);
    // The range starts at +4 to leave out the back chain word at the bottom of the frame, and ends
    // just after the descriptor's last checked field. The filter then drops addresses that are not
    // a whole number of words from the descriptor.
    std::vector<u32> got = store_addresses(log, frame(128) + 4, desc + 0x48);
    std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
    // The list fixes the order as well as the set of stores: the facing local comes first and the
    // word at +0x40 last.
    EXPECT_EQ(got, (std::vector<u32>{facing, desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28,
                                     desc + 0x38, desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00,
                                     desc + 0x04, desc + 0x44, desc + 0x40}));
    EXPECT_EQ(word(kItem + 0xDD4), 0x80000002u);
    // The set-up runs before the debug mark and the effect, so both receive an object that is
    // already set up.
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, k.setup, kDebugMark, kEffect}));
    const auto setup = f.calls_to(k.setup).at(0);
    EXPECT_EQ(setup.arg(3), kGObj);
    EXPECT_EQ(setup.arg(4), kOwner);
    // Only the flying set-up is given the item in r5; the resting one takes just the object and
    // the owner.
    if (k.setup == kFlyingSetUp) {
      EXPECT_EQ(setup.arg(5), kItem);
    }
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), k.effect);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kPos);
    EXPECT_EQ(effect.arg(6), facing);
    // The facing travels by address in r6, so the call must not be marked as carrying float
    // arguments.
    EXPECT_FALSE(effect.float_args());
    // Without a spore nothing follows the creation.
    words[kCreate] = {0};
    // A creation that answers 0 ends the spawn at once: no set-up, no mark and no effect on a null
    // object.
    spawn(k.function, 1, 1.0);
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
  }
}

TEST_F(LipstickSpore, EachVariantTakesItsLifetimeSpeedAndDamage) {
  struct Case {
    const char* what;
    u32 variant;
    f32 facing;
    f64 life;
    f32 vx, decel;
    u32 damage;
  };
  // The expected speeds use the same single-precision multiply as the guest, since a double
  // product could differ in the last bit. Slow is about 0.75 and fast is 4.375.
  const f32 slow = f32(ppc::fmuls(2.5, 0.3f)), fast = f32(ppc::fmuls(2.5, 1.75));
  // The deceleration is the size of the speed divided by the lifetime, so the spore comes to rest
  // about when it expires: 4.375 / 24 is about 0.182 a step. Variant 2 never moves, so both values
  // are 0.
  const Case cases[] = {
      {"variant 0 right", 0, 1.0f, 7.0, slow, f32(f64(slow) / 7.0), 0xFFFFFFF3},
      {"variant 0 left", 0, -1.0f, 7.0, -slow, f32(f64(slow) / 7.0), 0xFFFFFFF3},
      {"variant 1 right", 1, 1.0f, 24.0, fast, f32(f64(fast) / 24.0), 0x80000009},
      {"variant 1 left", 1, -1.0f, 24.0, -fast, f32(f64(fast) / 24.0), 0x80000009},
      {"variant 2 stands still", 2, -1.0f, 24.0, 0.0f, 0.0f, 0x80000009},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDD4, k.variant);
    f.set_f32(kItem + 0x2C, k.facing);
    // Odd values left in speed and deceleration make the stores visible, above all variant 2's
    // zeros.
    f.set_f32(kItem + 0x40, 99.0f);
    f.set_f32(kItem + 0xDD8, 99.0f);
    f.set_u8(kItem + 0xDCE, 0xFF);
    run(kFlyingSetUp, kOwner);
    EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kResetSpin, kEnterState, kSetLife, kDamage}));
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(3), kGObj);
    EXPECT_EQ(state.arg(4), 0u);
    EXPECT_EQ(state.arg(5), 2u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), k.life);
    EXPECT_EQ(get(kItem + 0x40), k.vx);
    EXPECT_EQ(get(kItem + 0xDD8), k.decel);
    // Facing left turns the speed negative but not the deceleration, whose sign kPhys0 relies on
    // when it moves the speed towards zero.
    EXPECT_GE(get(kItem + 0xDD8), 0.0f);
    const auto damage = f.calls_to(kDamage).at(0);
    EXPECT_EQ(damage.arg(3), kItem + 0x5D4);
    EXPECT_EQ(damage.arg(4), k.damage);
    EXPECT_EQ(damage.arg(5), kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);
  }
  // 3 is just past the last variant, and the other two are negative when read as signed. For all
  // three the lifetime, speed, deceleration and damage steps are skipped, while the calls before
  // them and the clearing of the flag bit still happen.
  for (const u32 variant : {3u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(variant);
    f.set_u32(kItem + 0xDD4, variant);
    f.set_f32(kItem + 0x40, 99.0f);
    f.set_f32(kItem + 0xDD8, 98.0f);
    // 0x81 must become 0x80: the low bit goes and the top bit stays, even without a matching
    // variant.
    f.set_u8(kItem + 0xDCE, 0x81);
    run(kFlyingSetUp, kOwner);
    EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kResetSpin, kEnterState}));
    EXPECT_EQ(get(kItem + 0x40), 99.0f);
    EXPECT_EQ(get(kItem + 0xDD8), 98.0f);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x80u);
  }
}

TEST_F(LipstickSpore, TheRestingSporeLivesFiveFrames) {
  f.set_u8(kItem + 0xDCE, 0x03);
  run(kRestingSetUp, kOwner);
  // The resting set-up sets the lifetime before it enters its state; the flying one does it the
  // other way round.
  EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kResetSpin, kSetLife, kEnterState}));
  // The lifetime is a constant here: none of the attributes set by the fixture is 5.
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 5.0);
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(4), 1u);
  EXPECT_EQ(state.arg(5), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x02u);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  for (const u32 phys : {kPhys1, kJoltPhys}) {
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(phys);
    // The three zeros are stored from the last coordinate down to the first, and nothing else in
    // the item's first 0x100 bytes is written.
    EXPECT_EQ(store_addresses(log, kItem, kItem + 0x100), (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40}));
    EXPECT_EQ(word(kItem + 0x40), 0u);
  }
}

TEST_F(LipstickSpore, DecelerationSlowsToAStop) {
  struct Case {
    const char* what;
    f32 v, decel;
    u32 after;
    // Tells a speed that was written back unchanged from one that was never written, which the
    // value alone cannot show.
    bool stored;
  };
  // A zero speed or a zero deceleration returns before any store, and -0.0 counts as zero, so its
  // sign bit survives. Otherwise one step is taken towards zero: 0.4 - 0.5 leaves 0.1 in size,
  // less than the step, and is set to 0. A NaN fails that comparison and is stored as a NaN.
  const Case cases[] = {
      {"at rest", 0.0f, 0.5f, 0, false},
      {"negative zero", -0.0f, 0.5f, 0x80000000, false},
      {"no deceleration", 3.0f, 0.0f, bits(3.0f), false},
      {"slows right", 3.0f, 0.5f, bits(2.5f), true},
      {"slows left", -3.0f, 0.5f, bits(-2.5f), true},
      {"stops right", 0.4f, 0.5f, 0, true},
      {"stops left", -0.4f, 0.5f, 0, true},
      {"equal after the step is kept", 1.0f, 0.5f, bits(0.5f), true},
      {"not a number is never zeroed", kNaN, 0.5f, bits(kNaN), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x40, k.v);
    f.set_f32(kItem + 0xDD8, k.decel);
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kPhys0);
    EXPECT_EQ(word(kItem + 0x40), k.after);
    // stores_to picks out the writes to the speed word, so other writes do not count here.
    EXPECT_EQ(!stores_to(log, kItem + 0x40).empty(), k.stored);
    EXPECT_EQ(get(kItem + 0xDD8), k.decel);
  }
}

TEST_F(LipstickSpore, TheCountDownAndContactTestAtEveryAddressThatSharesThem) {
  for (const u32 anim : {kAnim0, kAnim1, kNeedleAnim, kShadowBallAnim, kCutterAnim}) {
    SCOPED_TRACE(anim);
    // The countdown's answer is passed back as it is, so 7 stays 7; the contact test further down
    // turns every answer other than zero into 1.
    for (const u32 answer : {0u, 1u, 7u}) {
      words[kCountDown] = {answer};
      EXPECT_EQ(run(anim), answer);
      EXPECT_EQ(f.calls_to(kCountDown).at(0).arg(3), kGObj);
    }
  }
  struct Case {
    u32 answer, result;
  };
  for (const u32 coll : {kColl0, kColl2ADA, kColl2F28, kStarColl}) {
    SCOPED_TRACE(coll);
    // 0x80000000 and 0xFFFFFFFF are negative as signed words, so a test for above zero would
    // wrongly give 0.
    for (const Case k : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{0x80000000, 1}, Case{0xFFFFFFFF, 1}}) {
      words[kContact] = {k.answer};
      EXPECT_EQ(run(coll), k.result);
      EXPECT_EQ(f.calls_to(kContact).at(0).arg(3), kGObj);
    }
  }
}

TEST_F(LipstickSpore, ReflectionTurnsTheModelToTheNewFlight) {
  struct Case {
    const char* what;
    u32 flags;
    bool marked;
  };
  // The matrix is marked when 0x02000000 is clear and either the dirty bit 0x40 is clear or
  // 0x00800000 is set. The last case has both 0x40 and 0x00800000 and must still be marked.
  const Case cases[] = {
      {"clean matrix", 0, true},
      {"already dirty", 0x40, false},
      {"no dirty marking", 0x02000000, false},
      {"the forced test ignores the dirty bit", 0x00800040, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_f32(kItem + 0xDD8, 0.75f);
    set_vec(kItem + 0x40, 2.0f, 1.0f, 0.0f);
    // The stub changes the velocity during the call, as a real reflection would. The angle must
    // then come from (-1.5, -0.5), which proves that the speeds are read after the handler
    // returns. Its answer of 9 must be dropped.
    f.stub(kReflect, [&](rt::Cpu& c) {
      set_vec(kItem + 0x40, -1.5f, -0.5f, 0.0f);
      c.regs.gpr[3] = 9;
    });
    // Roughly the true angle of that new velocity; the stub returns it whatever the arguments, so
    // the checks below look at those separately.
    floats[kAtan2] = {-2.8198f};
    EXPECT_EQ(run(kReflected), 0u);
    EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
    const auto atan = f.calls_to(kAtan2).at(0);
    EXPECT_EQ(atan.farg(1), -0.5);
    EXPECT_EQ(atan.farg(2), -1.5);
    EXPECT_EQ(get(kRoot + 0x24), -2.8198f);
    // The deceleration needs no change when the flight turns, because it holds a size and not a
    // direction.
    EXPECT_EQ(get(kItem + 0xDD8), 0.75f);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.marked ? 1u : 0u);
    if (k.marked) {
      EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
    }
  }
}

TEST_F(LipstickSpore, ReflectionAssertsItsJointBeforeStoring) {
  struct Case {
    const char* what;
    u32 joint, flags, line, expr;
  };
  const Case cases[] = {{"no joint", 0, 0, 681, 0x804D5338}, {"a quaternion", kRoot, 0x00020000, 682, 0x803F66A0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kGObj + 0x28, k.joint);
    f.set_u32(kRoot + 0x14, k.flags);
    // A marker in the rotation word: finding it unchanged at the end shows that the assertion
    // stops the setter before its store.
    f.set_u32(kRoot + 0x24, 0x12345678);
    floats[kAtan2] = {1.0f};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // Called through the fixture directly with the registers set by hand, since the exception
    // leaves the call half done; the recorded calls remain and are read after the catch.
    try {
      f.call(kReflected);
      ADD_FAILURE() << "no assertion";
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, k.line);
    }
    const auto assertion = f.calls_to(kAssert).at(0);
    EXPECT_EQ(assertion.arg(3), 0x804D5330u);
    EXPECT_EQ(assertion.arg(4), k.line);
    EXPECT_EQ(assertion.arg(5), k.expr);
    EXPECT_EQ(word(kRoot + 0x24), 0x12345678u);
  }
}

TEST_F(LipstickSpore, AShieldBounceKeepsTheSporeWhateverTheHandlerAnswers) {
  // The handler's 5 is ignored at both addresses, as an answer of 0 keeps the item alive.
  for (const u32 bounced : {kShieldBounced, kTurnipBounced}) {
    words[kBounce] = {5};
    EXPECT_EQ(run(bounced), 0u) << std::hex << bounced;
    EXPECT_EQ(f.calls_to(kBounce).at(0).arg(3), kGObj);
  }
}

TEST_F(LipstickSpore, TheCallbacksThatOnlyAnswer) {
  struct Case {
    u32 function, result;
  };
  for (const Case k :
       {Case{kColl1, 0}, Case{kDmgDealt, 1}, Case{kClanked, 1}, Case{kHitShield, 1}, Case{kAbsorbed, 1}}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // An empty write log means no store at all, not even to the stack, and the call list is
    // checked to be empty too.
    EXPECT_TRUE(f.call(k.function).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result) << std::hex << k.function;
    EXPECT_TRUE(f.calls().empty());
  }
  // r4 holds the object that is going away, and it must be passed on unchanged together with the
  // spore's own object.
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

// Shared host code must still set the return address that belongs to the unit it was entered
// through, or a callee would see the spore's address instead.
TEST_F(LipstickSpore, AtTheOtherKindsAddressesTheCallsReturnIntoTheirOwnCode) {
  struct Case {
    u32 function, callee, result;
  };
  const Case cases[] = {{kNeedleAnim, kCountDown, 1}, {kShadowBallAnim, kCountDown, 1}, {kCutterAnim, kCountDown, 1},
                        {kColl2ADA, kContact, 1},     {kColl2F28, kContact, 1},         {kStarColl, kContact, 1},
                        {kTurnipBounced, kBounce, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.function);
    // Plants a guest call to the callee at the start of the function. The call is then the first
    // instruction, so its return address is the function's address plus 4, as checked below.
    plant_calls(f, k.function, {k.callee});
    words[k.callee] = {1};
    EXPECT_EQ(run(k.function), k.result);
    EXPECT_EQ(f.calls_to(k.callee).at(0).lr, k.function + 4);
  }
}

}  // namespace
}  // namespace item_lipstick_spore_test
}  // namespace korv::game::item_lipstick_spore_test
