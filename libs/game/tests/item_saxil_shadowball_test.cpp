// The charged ball on the port fixture: the two creations (descriptor,
// store order, the random angle and speed, the thrown ball's values at
// full level zero), the charging state's hooks by kind and its growth, the
// launch's clamp and values, the destroyed event and the removal, the
// surface test by direction, the burst into the vanish state and the
// flight, thrown and vanish callbacks; and the charging state with the
// fighter's own hooks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "guest_branch.h"
#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_saxil_shadowball_test {
namespace item_saxil_shadowball_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Entry points of the code under test. The launch tests also put a stub on kLaunchStep, which
// keeps the step's effects out of their results.
constexpr u32 kSurface = 0x802C4F50, kHandSpawn = 0x802C5000, kThrownSpawn = 0x802C519C, kLaunch = 0x802C53F0;
constexpr u32 kDestroyed = 0x802C56A0, kRemove = 0x802C573C, kPickedUp = 0x802C578C, kAnim0 = 0x802C57C8;
constexpr u32 kLaunchStep = 0x802C5B18, kAnim8 = 0x802C5BF8, kColl8 = 0x802C5D64, kAnim9 = 0x802C5DAC;
constexpr u32 kColl9 = 0x802C5DD0, kBurst = 0x802C5E5C, kAnim17 = 0x802C5F7C, kPhys17 = 0x802C6094;
constexpr u32 kEvtUnk = 0x802C61D4;

// Addresses of the callees. The tests compare whole lists of them, which checks the order of the
// calls and also that no further call was made.
constexpr u32 kWorldPos = 0x8000B1CC, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880;
constexpr u32 kEffect = 0x8005FDDC, kFacingDir = 0x800865C0, kPartJoint = 0x80086630, kModelScale = 0x800869D4;
constexpr u32 kCopyCharge = 0x80106F44, kCopyRemoveCheck = 0x80106F9C, kCopyCancelCheck = 0x80106FEC;
constexpr u32 kCopyRelease = 0x80107040, kCharge = 0x80146CCC, kRemoveCheck = 0x80146D24;
constexpr u32 kCancelCheck = 0x80146D74, kRelease = 0x80146DC8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kRemoveItem = 0x8026A8EC, kGiveToOwner = 0x8026AB54, kSound = 0x8026AE84;
constexpr u32 kTrackedSound = 0x8026AF0C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kAirStep = 0x8026DA08, kCountDown = 0x80273130, kLetGo = 0x8027429C;
constexpr u32 kSetLife = 0x80275158, kToUnsigned = 0x803228C0, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kSetFlagsAll = 0x80371D9C, kMarkDirty = 0x803732E8, kRotation = 0x80379C24, kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kChild = 0x806A0000, kInner = 0x806B0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Runs the ball's code with its callees stubbed: words and floats script what a stub returns, and
// f.calls() tells what it was given. The spawn capture keeps a copy of the descriptor, which lies
// in the creation's own stack frame and is gone once it returns.
struct ShadowBall : Projectile {
  ShadowBall() : Projectile({"vantor/it/kinds/itsaxilshadowball"}) {
    // kBoxCentre and kCreate aren't in this list because the spawn capture installs those two
    // itself.
    stub_all({kWorldPos,    kMirror,     kAtan2,           kDestroyAll,      kEffect,      kFacingDir, kPartJoint,
              kModelScale,  kCopyCharge, kCopyRemoveCheck, kCopyCancelCheck, kCopyRelease, kCharge,    kRemoveCheck,
              kCancelCheck, kRelease,    kEnterState,      kRemoveItem,      kGiveToOwner, kSound,     kTrackedSound,
              kUngrabbable, kForget,     kAirStep,         kCountDown,       kLetGo,       kSetLife,   kToUnsigned,
              kCos,         kSin,        kSetFlagsAll,     kMarkDirty,       kRotation,    kRandf,     kRandi});
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    spawned.install(f);
    // The creation returns the object that the other callbacks are run on, so the new ball's
    // record is kItem and can be read directly.
    spawned.made = kGObj;
    // kRoot leads to kChild and kChild to kInner, the joint that carries the ball's scale and
    // offset.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kInner);
    f.set_u32(kItem + 0x10, 112);
  }
  u32 desc_word(u32 off) const { return spawned.word(off); }
  f32 desc_f32(u32 off) const { return spawned.f32_at(off); }
  // The offsets only select which stores to base are kept; the result has them in the order they
  // happened. Getting the same list back therefore proves the order, and an offset stored twice
  // appears twice.
  static std::vector<u32> among(const mem::WriteLog& log, u32 base, const std::vector<u32>& offsets) {
    return item_spawn_desc_capture::stores_among(log, base, offsets);
  }
  // The registers mean different things to the two creations. The one in the hand takes the part
  // in r5, the kind in r6 and the facing in f1; the thrown one takes the kind in r5, the full
  // level in r6, the angle in f1 and the facing in f2.
  mem::WriteLog spawn(u32 function, u32 r5, u32 r6, f64 f1, f64 f2) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = r5;
    f.cpu().regs.gpr[6] = r6;
    f.cpu().regs.fpr[1] = {f1, f1};
    f.cpu().regs.fpr[2] = {f2, f2};
    mem::WriteLog log = f.call(function);
    // The stack pointer has to come back unchanged, or the frame addresses that later checks
    // derive from kStackTop would be off.
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    return log;
  }
  // Level and full level go in as doubles, so a case can pass a fraction, a NaN or a value too
  // large for a word and see how the launch narrows it.
  void launch(f64 angle, f64 level, f64 full) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {angle, angle};
    f.cpu().regs.fpr[2] = {level, level};
    f.cpu().regs.fpr[3] = {full, full};
    log = f.call(kLaunch);
  }
  // Lists the callees in call order, for comparisons that also catch a call too many.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  static void expect_state(const testing::StubCall& call, u32 state) {
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), state);
    EXPECT_EQ(call.arg(5), 2u);
  }
  item_spawn_desc_capture::SpawnCapture spawned;
  mem::WriteLog log;
};

TEST_F(ShadowBall, CreationInTheHand) {
  set_vec(kPos, 1.5f, -2.0f, 9.0f);
  f.set_f32(kAttrs + 0x00, 77.0f);
  f.set_u32(kAttrs + 0x20, 6);
  // Fills the stack byte where the descriptor's flags will lie, at 0x20 in a frame of 152 bytes.
  // The creation sets the top bit and keeps the rest, so 0x35 has to become 0xB5 below.
  f.set_u8(kStackTop - 152 + 0x20 + 0x44, 0x35);
  floats[kRandf] = {0.3f, 0.9f};
  floats[kModelScale] = {1.125f};
  // Part 39, kind 144, facing left; the last float isn't an argument of this creation.
  const mem::WriteLog out = spawn(kHandSpawn, 39, 144, -1.0, 0.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kRandf, kRandf, kModelScale, kGiveToOwner}));
  // The descriptor.
  EXPECT_EQ(spawned.at, kStackTop - 152 + 0x20);
  EXPECT_EQ(desc_word(0x00), kOwner);
  EXPECT_EQ(desc_word(0x04), kOwner);
  EXPECT_EQ(desc_word(0x08), 144u);
  // The words at 0x14 and 0x1C arrive through the box centre call, which is given the address of
  // the descriptor's 0x14 to write to.
  EXPECT_EQ(desc_word(0x14), 0x41000000u);
  EXPECT_EQ(desc_word(0x1C), 0x41000002u);
  // x and y are copied from the given position, but its z of 9.0 is dropped and 0 stored instead.
  EXPECT_EQ(desc_f32(0x20), 1.5f);
  EXPECT_EQ(desc_f32(0x24), -2.0f);
  EXPECT_EQ(desc_word(0x28), 0u);
  EXPECT_EQ(desc_word(0x2C), 0u);
  EXPECT_EQ(desc_word(0x30), 0u);
  EXPECT_EQ(desc_word(0x34), 0u);
  EXPECT_EQ(desc_f32(0x38), -1.0f);
  EXPECT_EQ(spawned.bytes[0x3C] | spawned.bytes[0x3D], 0);
  EXPECT_EQ(desc_word(0x40), 0u);
  EXPECT_EQ(spawned.bytes[0x44], 0xB5);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), spawned.at + 0x14);
  // These offsets stand in the order of the stores, not of the layout: the kind at 0x08 comes
  // first, and the two owner words are seventh and eighth.
  EXPECT_EQ(among(out, spawned.at, {0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}),
            (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  // The record.
  EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 77.0);
  // The position and the two offsets below are stored from the highest address down, z before x.
  EXPECT_EQ(among(out, kItem, {0xDB8, 0xDB4, 0xDB0, 0xDAC}), (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  EXPECT_EQ(among(out, kItem, {0xE0C, 0xE08, 0xE04}), (std::vector<u32>{0xE0C, 0xE08, 0xE04}));
  EXPECT_EQ(among(out, kItem, {0xE34, 0xE30, 0xE2C}), (std::vector<u32>{0xE34, 0xE30, 0xE2C}));
  EXPECT_EQ(word(kItem + 0xE00), kOwner);
  // The wobble's counter starts at the period, 6, not at zero, so the count has already run out
  // when the wobble first looks at it.
  EXPECT_EQ(word(kItem + 0xE1C), 6u);
  // The product is formed in double and rounded once, giving about 1.885; multiplying in single
  // could differ in the last bit.
  EXPECT_EQ(get(kItem + 0xE10), f32(6.283185307179586 * f64(0.3f)));
  // The second draw is centred before it is added, so 0.9 gives 2.5 + 0.4 = 2.9. The step is then
  // -2.9 / 3, about -0.967, where 3 is half the period of 6.
  const f32 speed = 2.5f + (0.9f - 0.5f);
  EXPECT_EQ(get(kItem + 0xE14), speed);
  EXPECT_EQ(get(kItem + 0xE18), -speed / 3.0f);
  EXPECT_EQ(get(kItem + 0xE28), 1.125f);
  EXPECT_EQ(f.calls_to(kModelScale).at(0).arg(3), kOwner);
  // Among these, 0xDE8 is the launched mark that the destroyed event reads, 0xE20 the count of
  // flight frames and 0xE24 the factor on the velocity; the launch and the flight rely on finding
  // them at zero.
  for (const u32 off : {0xDE8u, 0xDE0u, 0xDFCu, 0xE20u, 0xE24u}) EXPECT_EQ(word(kItem + off), 0u) << off;
  const testing::StubCall give = f.calls_to(kGiveToOwner).at(0);
  EXPECT_EQ(give.arg(3), kGObj);
  EXPECT_EQ(give.arg(4), kOwner);
  EXPECT_EQ(give.arg(5), 39u);
}

TEST_F(ShadowBall, NoItemNoRecord) {
  for (const u32 function : {kHandSpawn, kThrownSpawn}) {
    spawned.made = 0;
    // A recognisable value in the owner's field shows that nothing is recorded when the creation
    // returns 0. Both functions then stop after two calls and return 0 themselves.
    f.set_u32(kItem + 0xE00, 0xA5A5A5A5);
    spawn(function, 35, 112, 1.0, 1.0);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
    EXPECT_EQ(word(kItem + 0xE00), 0xA5A5A5A5u);
  }
}

TEST_F(ShadowBall, ThrownBallAtFullLevelZero) {
  f.set_f32(kAttrs + 0x00, 50.0f);
  f.set_f32(kAttrs + 0x18, 0.75f);
  f.set_f32(kAttrs + 0x1C, 1.75f);
  f.set_u32(kAttrs + 0x20, 12);
  f.set_f32(kAttrs + 0x2C, 4.0f);
  floats[kCos] = {0.5f};
  floats[kSin] = {-0.25f};
  floats[kModelScale] = {0.8f};
  words[kToUnsigned] = {0xFFFFFFFF};
  // Kind 0x70, which is 112, full level 0, angle 2.0, facing left.
  const mem::WriteLog out = spawn(kThrownSpawn, 0x70, 0, 2.0, -1.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 192 + 0x24);
  EXPECT_EQ(desc_word(0x08), 0x70u);
  EXPECT_EQ(desc_f32(0x38), -1.0f);
  // There are no draws and no hand-over to the owner here. The state is entered before the life is
  // set, and the ball is made ungrabbable last.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kEnterState, kSetLife, kModelScale, kToUnsigned, kCos,
                                         kSin, kUngrabbable}));
  expect_state(f.calls_to(kEnterState).at(0), 9);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 50.0);
  EXPECT_EQ(get(kItem + 0xDD4), 50.0f);
  // The attribute is written back as it was read.
  EXPECT_EQ(among(out, kAttrs, {0x18}), (std::vector<u32>{0x18}));
  EXPECT_EQ(get(kAttrs + 0x18), 0.75f);
  EXPECT_EQ(get(kItem + 0xDD8), 2.0f);
  // The wobble takes over the flight's angle and speed, and its step of zero leaves that speed as
  // it is.
  EXPECT_EQ(get(kItem + 0xE10), 2.0f);
  EXPECT_EQ(get(kItem + 0xDDC), 4.0f);
  EXPECT_EQ(get(kItem + 0xE14), 4.0f);
  EXPECT_EQ(get(kItem + 0xE18), 0.0f);
  EXPECT_EQ(get(kItem + 0xE24), 1.0f);
  EXPECT_EQ(get(kItem + 0xDE0), 1.0f);
  EXPECT_EQ(word(kItem + 0xDE8), 1u);
  EXPECT_EQ(word(kItem + 0xE00), kOwner);
  EXPECT_EQ(word(kItem + 0xE1C), 12u);
  EXPECT_EQ(word(kItem + 0xDEC), 0u);
  EXPECT_EQ(word(kItem + 0xDF0), 0u);
  EXPECT_EQ(get(kItem + 0xE28), 0.8f);
  // The slope (1.75 - 0.75) / 0 is infinite, and the starting level 0 times infinity is NaN, which
  // adding 0.75 doesn't change. A version that guards the division would fail here.
  EXPECT_TRUE(std::isnan(get(kItem + 0xDE4)));
  EXPECT_TRUE(std::isnan(f.calls_to(kToUnsigned).at(0).farg(1)));
  // The damage is whatever the conversion stub answers, stored as a whole word.
  EXPECT_EQ(word(kItem + 0xDF8), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), 2.0);
  // Speed 4.0 times the cosine 0.5 is 2.0, and times the sine -0.25 is -1.0. The facing of -1.0
  // doesn't enter: the angle alone gives the direction.
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  EXPECT_EQ(get(kItem + 0x44), -1.0f);
  EXPECT_EQ(word(kItem + 0x48), 0u);
  // The rest offset, then the wobble offset again.
  const std::vector<u32> zeros = among(out, kItem, {0xE34, 0xE30, 0xE2C, 0xE0C, 0xE08, 0xE04});
  EXPECT_EQ(zeros, (std::vector<u32>{0xE0C, 0xE08, 0xE04, 0xE34, 0xE30, 0xE2C, 0xE0C, 0xE08, 0xE04}));
}

// With a full level of 5 the slopes are finite, 0.2 for the scale and 4.8 for the damage. Level 0
// cancels them and leaves the low values 0.75 and 6.0 exact.
TEST_F(ShadowBall, ThrownBallDamageAndScaleFromLevelZero) {
  f.set_f32(kAttrs + 0x10, 6.0f);
  f.set_f32(kAttrs + 0x14, 30.0f);
  f.set_f32(kAttrs + 0x18, 0.75f);
  f.set_f32(kAttrs + 0x1C, 1.75f);
  words[kToUnsigned] = {6};
  spawn(kThrownSpawn, 112, 5, 0.0, 1.0);
  EXPECT_EQ(word(kItem + 0xDF0), 5u);
  EXPECT_EQ(get(kItem + 0xDE4), 0.75f);
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 6.0);
  EXPECT_EQ(word(kItem + 0xDF8), 6u);
}

// The owner's functions for one kind of ball. The charging state asks remove, cancel and charge;
// release belongs to the destroyed event.
struct Hooks {
  u32 kind, remove, cancel, charge, release;
};
constexpr Hooks kSaxil{112, kRemoveCheck, kCancelCheck, kCharge, kRelease};
constexpr Hooks kCopy{144, kCopyRemoveCheck, kCopyCancelCheck, kCopyCharge, kCopyRelease};

// The hooks are asked in a fixed order, and the first one that ends the state stops the asking.
// asked is therefore remove alone, remove and cancel, or all three.
TEST_F(ShadowBall, ChargingAsksTheOwnerByKind) {
  struct Case {
    const char* what;
    Hooks hooks;
    u32 remove, cancel, charge, result;
    std::vector<u32> asked;
  };
  // Remove and cancel end the state on any nonzero word, even 0x100, whose low byte is zero.
  // Charge ends it on -1 as a whole word, so 0x0000FFFF goes on although its low half is -1.
  const Case cases[] = {
      {"held", kSaxil, 0, 0, 0, 0, {kRemoveCheck, kCancelCheck, kCharge}},
      {"removed", kSaxil, 0x80000000, 0, 0, 1, {kRemoveCheck}},
      {"cancelled", kSaxil, 0, 0x100, 0, 1, {kRemoveCheck, kCancelCheck}},
      {"no level", kSaxil, 0, 0, 0xFFFFFFFF, 1, {kRemoveCheck, kCancelCheck, kCharge}},
      {"a low half of -1", kSaxil, 0, 0, 0x0000FFFF, 0, {kRemoveCheck, kCancelCheck, kCharge}},
      {"the copy held", kCopy, 0, 0, 1, 0, {kCopyRemoveCheck, kCopyCancelCheck, kCopyCharge}},
      {"the copy removed", kCopy, 2, 0, 0, 1, {kCopyRemoveCheck}},
      {"the copy cancelled", kCopy, 0, 1, 0, 1, {kCopyRemoveCheck, kCopyCancelCheck}},
      {"the copy without level", kCopy, 0, 0, 0xFFFFFFFF, 1, {kCopyRemoveCheck, kCopyCancelCheck, kCopyCharge}},
  };
  f.set_u32(kItem + 0xDF0, 4);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.hooks.kind);
    f.set_u32(kItem + 0xE00, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
    words[k.hooks.remove] = {k.remove};
    words[k.hooks.cancel] = {k.cancel};
    words[k.hooks.charge] = {k.charge};
    EXPECT_EQ(run(kAnim0), k.result);
    std::vector<u32> asked;
    // A ball that goes on also grows, and its joint writes call kMarkDirty; those calls aren't
    // hooks and are left out.
    for (const testing::StubCall& c : f.calls())
      if (c.target != kMarkDirty) asked.push_back(c.target);
    EXPECT_EQ(asked, k.asked);
    for (const testing::StubCall& c : f.calls())
      if (c.target != kMarkDirty) {
        EXPECT_EQ(c.arg(3), kOwner);
      }
    // The charge hook gets the addresses of the level and the full level in the record, so that it
    // can fill them in before the growth reads them.
    for (const testing::StubCall& c : f.calls_to(k.hooks.charge)) {
      EXPECT_EQ(c.arg(4), kItem + 0xDEC);
      EXPECT_EQ(c.arg(5), kItem + 0xDF0);
    }
    // An ending ball returns before the growth, so its joint isn't touched.
    if (k.result == 1) {
      EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
    }
  }
}

TEST_F(ShadowBall, ChargingSkipsTheHooksOfABallNotHeldByItsOwner) {
  struct Case {
    const char* what;
    u32 kind, owner, holder;
  };
  // 0x80000070 has the low bits of 112, so the kind must be compared as a whole word, and 113 lies
  // right next to it. The other two cases fail on the owner: none at all, or not the same as the
  // holder.
  const Case cases[] = {
      {"another kind", 0x80000070, kOwner, kOwner},
      {"kind 113", 113, kOwner, kOwner},
      {"no owner", 112, 0, 0},
      {"held by another", 144, kOwner, kOwner + 0x80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0xE00, k.owner);
    f.set_u32(kItem + 0x518, k.holder);
    // If a remove hook were asked, this answer of 1 would end the state, so the result of 0 below
    // also shows that the hooks were skipped.
    for (const u32 hook : {kRemoveCheck, kCancelCheck, kCharge, kCopyRemoveCheck, kCopyCancelCheck, kCopyCharge})
      words[hook] = {1};
    EXPECT_EQ(run(kAnim0), 0u);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.target, kMarkDirty);
  }
}

TEST_F(ShadowBall, ChargingGrowsAndHoldsTheRestOffset) {
  // This kind asks no hooks, so the levels set by hand stay as they are.
  f.set_u32(kItem + 0x10, 0x80000070);
  f.set_f32(kAttrs + 0x18, 0.3f);
  f.set_f32(kAttrs + 0x1C, 1.7f);
  f.set_f32(kItem + 0xE28, 2.0f);
  set_vec(kInner + 0x38, 0.75f, -2.5f, 4.0f);
  // Level 0: exactly the scale at level 0; the rest offset is taken.
  f.set_u32(kItem + 0xDEC, 0);
  f.set_u32(kItem + 0xDF0, 7);
  set_vec(kItem + 0xE2C, -0.0f, 0.0f, -0.0f);
  EXPECT_EQ(run(kAnim0), 0u);
  for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(get(kInner + off), 0.3f);
  EXPECT_EQ(get(kItem + 0xE2C), 0.75f);
  EXPECT_EQ(get(kItem + 0xE30), -2.5f);
  EXPECT_EQ(get(kItem + 0xE34), 4.0f);
  // The joint is placed at the rest offset times the factor 2.0 with the sign turned: 0.75 gives
  // -1.5, -2.5 gives 5.0 and 4.0 gives -8.0.
  EXPECT_EQ(get(kInner + 0x38), -1.5f);
  EXPECT_EQ(get(kInner + 0x3C), 5.0f);
  EXPECT_EQ(get(kInner + 0x40), -8.0f);
  // Two joint writes, each marking the clean joint dirty.
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 2u);
  for (const testing::StubCall& c : f.calls_to(kMarkDirty)) EXPECT_EQ(c.arg(3), kInner);
  // Full level: the single steps of the slope; the joint moved but the
  // rest offset stays.
  f.set_u32(kItem + 0xDEC, 7);
  // If the rest offset were taken again from these values, it would become 9.0 and the joint would
  // land at -18.0.
  set_vec(kInner + 0x38, 9.0f, 9.0f, 9.0f);
  run(kAnim0);
  // The slope is rounded to a single first, about 0.2. The product and the sum are then fused into
  // one rounding, as std::fma does; separate steps could miss the last bit.
  const f32 slope = (1.7f - 0.3f) / 7.0f;
  EXPECT_EQ(get(kInner + 0x2C), std::fma(7.0f, slope, 0.3f));
  EXPECT_EQ(get(kItem + 0xE2C), 0.75f);
  EXPECT_EQ(get(kInner + 0x38), -1.5f);
  // A rest offset of NaN is not equal to zero: never taken.
  set_vec(kItem + 0xE2C, kNaN, 0.0f, 0.0f);
  run(kAnim0);
  EXPECT_TRUE(std::isnan(get(kItem + 0xE2C)));
  EXPECT_EQ(get(kItem + 0xE30), 0.0f);
  // An offset that differs only in its last word is kept too.
  set_vec(kItem + 0xE2C, 0.0f, 0.0f, 1.0f);
  run(kAnim0);
  // The run before left NaN in the joint's x, so a zero here shows that the offset wasn't taken
  // from the joint again.
  EXPECT_EQ(get(kItem + 0xE2C), 0.0f);
  EXPECT_EQ(get(kItem + 0xE34), 1.0f);
}

TEST_F(ShadowBall, ChargingJointFlags) {
  struct Case {
    const char* what;
    u32 flags, marks;
  };
  // A write marks the joint unless 0x02000000 is set, or 0x40 is set without 0x00800000. So 0x40
  // alone gives no mark, while 0x00800040 is marked in spite of its dirty bit.
  const Case cases[] = {
      {"clean", 0, 2},
      {"already dirty", 0x40, 0},
      {"dirty and set up again", 0x00800040, 2},
      {"set up only", 0x00800000, 2},
      {"not marked at all", 0x02000000, 0},
  };
  // Kind 0 asks no hooks, and a full level of 1 keeps the slope finite.
  f.set_u32(kItem + 0x10, 0);
  f.set_u32(kItem + 0xDF0, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kInner + 0x14, k.flags);
    // The stubbed mark doesn't set the dirty bit, so the scale write and the position write see
    // the same flags and the count is 0 or 2.
    run(kAnim0);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks);
  }
}

TEST_F(ShadowBall, JointWritesWithoutTheInnerJointStop) {
  // Cuts the chain below kChild, so the joint writes find no inner joint and their check has to
  // stop the run.
  f.set_u32(kChild + 0x10, 0);
  f.set_u32(kItem + 0xDF0, 1);
  for (const auto& [function, line] : std::vector<std::pair<u32, u32>>{{kAnim0, 760}, {kAnim8, 760}, {kAnim17, 760}}) {
    // The scale write's joint check is its first assertion site, the
    // vector's the second.
    for (u32 k = 0; k < 2; ++k) f.set_u32(function + 4 * k, bl_word(function + 4 * k, projectile_smoke::kAssert));
    try {
      run(function);
      // Reached when run returns normally, which means the missing joint went unnoticed.
      ADD_FAILURE() << "no stop in " << std::hex << function;
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, line);
    }
    const std::vector<testing::StubCall> asserts = f.calls_to(projectile_smoke::kAssert);
    ASSERT_FALSE(asserts.empty());
    // The last assertion came from the first site, so the scale write stopped the run before the
    // position was tried.
    EXPECT_EQ(asserts.back().lr, function + 4) << std::hex << function;
  }
  // The thrown ball's state never writes the joint.
  words[kCountDown] = {0};
  EXPECT_EQ(run(kAnim9), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCountDown}));
}

// The factor starts at 3.0 so that its clearing can be seen; state 0 is the charging state.
TEST_F(ShadowBall, PickedUpEntersChargingAndClearsTheFactor) {
  f.set_f32(kItem + 0xE24, 3.0f);
  run(kPickedUp);
  expect_state(f.calls_to(kEnterState).at(0), 0);
  EXPECT_EQ(word(kItem + 0xE24), 0u);
}

TEST_F(ShadowBall, LaunchByTheCharge) {
  struct Case {
    const char* what;
    f64 level, full;
    // The words left in the record after the clamp and the truncation. 4294967296.0 is 2^32, too
    // large for a signed word, and is stored as 0x7FFFFFFF.
    u32 stored_level, stored_full;
  };
  const Case cases[] = {
      {"below zero", -1.0, 4.0, 0, 4},
      {"above full", 9.0, 4.0, 4, 4},
      {"between", 2.5, 4.0, 2, 4},
      {"a full level beyond the word", 1.0, 4294967296.0, 1, 0x7FFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // With the launch step stubbed, its call is recorded but changes nothing, so the levels
    // checked below are the launch's own work and the factor stays at the 0.5 set here.
    stub_all({kLaunchStep});
    f.set_u32(kItem + 0xE00, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDC4, 35);
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.set_f32(kAttrs + 0x00, 90.0f);
    f.set_f32(kAttrs + 0x08, 2.0f);
    f.set_f32(kAttrs + 0x0C, 6.0f);
    f.set_f32(kAttrs + 0x10, 10.0f);
    f.set_f32(kAttrs + 0x14, 26.0f);
    f.set_f32(kItem + 0xE24, 0.5f);
    set_vec(kPos, 3.0f, 4.0f, 5.0f);
    words[kPartJoint] = {0x806C0000};
    words[kToUnsigned] = {0x8000000B};
    floats[kCos] = {0.5f};
    floats[kSin] = {-0.5f};
    floats[kFacingDir] = {-1.0f};
    launch(0.25, k.level, k.full);
    EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kLaunchStep, kPartJoint, kRotation, kLetGo, kUngrabbable,
                                           kToUnsigned, kFacingDir, kCos, kSin, kMarkDirty}));
    EXPECT_EQ(get(kItem + 0xDD8), 0.25f);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
    EXPECT_EQ(word(kItem + 0xDEC), k.stored_level);
    EXPECT_EQ(word(kItem + 0xDF0), k.stored_full);
    const testing::StubCall step = f.calls_to(kLaunchStep).at(0);
    EXPECT_EQ(step.arg(3), kGObj);
    EXPECT_EQ(step.arg(4), kOwner);
    EXPECT_EQ(f.calls_to(kPartJoint).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kPartJoint).at(0).arg(4), 35u);
    // The rotation is taken from 0x44 inside the joint that the part lookup returned, and written
    // to the launch's own frame of 120 bytes.
    EXPECT_EQ(f.calls_to(kRotation).at(0).arg(3), 0x806C0044u);
    EXPECT_EQ(f.calls_to(kRotation).at(0).arg(4), kStackTop - 120 + 0x30);
    const testing::StubCall let_go = f.calls_to(kLetGo).at(0);
    EXPECT_EQ(let_go.arg(3), kGObj);
    EXPECT_EQ(let_go.arg(4), kStackTop - 120 + 0x24);
    // 0xFF becomes 0xF7: the bit 0x08 is cleared and the others are kept.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xF7);
    // Speed and damage use the clamped charge before truncation. A charge of 2.5 of 4 gives the
    // speed 2 + 2.5 * 4 / 4 = 4.5 and the damage 10 + 2.5 * 16 / 4 = 20, although the stored level
    // is 2.
    EXPECT_EQ(get(kItem + 0xDDC), std::fma(f32(std::fmin(std::fmax(k.level, 0.0), k.full)), 4.0f / f32(k.full), 2.0f));
    EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1),
              f64(std::fma(f32(std::fmin(std::fmax(k.level, 0.0), k.full)), 16.0f / f32(k.full), 10.0f)));
    EXPECT_EQ(word(kItem + 0xDF8), 0x8000000Bu);
    EXPECT_EQ(word(kItem + 0xDE0), 0u);
    EXPECT_EQ(word(kItem + 0xDF4), 0u);
    EXPECT_EQ(word(kItem + 0xDFC), 0u);
    EXPECT_EQ(get(kItem + 0x2C), -1.0f);
    EXPECT_EQ(f.calls_to(kFacingDir).at(0).arg(3), kOwner);
    EXPECT_EQ(get(kItem + 0x4C), 3.0f);
    EXPECT_EQ(get(kItem + 0x54), 5.0f);
    const f32 speed = get(kItem + 0xDDC);
    // The factor is applied to the speed before the cosine or sine, and the grouping matters for
    // rounding. A speed of 4.5 gives 4.5 * 0.5 * 0.5 = 1.125 across and -1.125 up.
    EXPECT_EQ(get(kItem + 0x40), (speed * 0.5f) * 0.5f);
    EXPECT_EQ(get(kItem + 0x44), (speed * 0.5f) * -0.5f);
    EXPECT_EQ(word(kItem + 0x48), 0u);
    EXPECT_EQ(word(kItem + 0xDE8), 1u);
    EXPECT_EQ(word(kItem + 0xE20), 0u);
    // The launch sets the scale of the outer joint kChild to 1 and marks that joint; the ball's
    // size is carried by kInner.
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(get(kChild + off), 1.0f);
    EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kChild);
  }
}

TEST_F(ShadowBall, LaunchScaleUsesTheTruncatedLevels) {
  stub_all({kLaunchStep});
  f.set_u32(kItem + 0xE00, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  f.set_f32(kAttrs + 0x18, 1.0f);
  f.set_f32(kAttrs + 0x1C, 3.0f);
  // The scale, unlike the speed, is computed from the stored words: 1 + 2 * (3 - 1) / 4 = 2.0. The
  // untruncated 2.5 would give 2.25.
  launch(0.0, 2.5, 4.0);
  EXPECT_EQ(get(kItem + 0xDE4), 2.0f);
}

TEST_F(ShadowBall, LaunchOfABallNoLongerHeld) {
  stub_all({kLaunchStep});
  for (const auto& [owner, holder] : std::vector<std::pair<u32, u32>>{{0, 0}, {kOwner, 0}, {kOwner, kOwner + 4}}) {
    f.set_u32(kItem + 0xE00, owner);
    f.set_u32(kItem + 0x518, holder);
    f.set_u32(kItem + 0xDE8, 0);
    // NaN passes the clamp and converts to 0x80000000, while 7.9 truncates to 7. Angle, life and
    // levels are set before the holder is checked, so they change even for these balls; the
    // launched mark stays 0.
    launch(3.0, kNaN, 7.9);
    EXPECT_EQ(targets(), (std::vector<u32>{kSetLife}));
    EXPECT_EQ(get(kItem + 0xDD8), 3.0f);
    EXPECT_EQ(word(kItem + 0xDEC), 0x80000000u);
    EXPECT_EQ(word(kItem + 0xDF0), 7u);
    EXPECT_EQ(word(kItem + 0xDE8), 0u);
  }
}

TEST_F(ShadowBall, DestroyedReleasesOnlyAHeldBall) {
  struct Case {
    const char* what;
    u32 kind, launched, owner, holder, release;
  };
  // Release is called for kinds 112 and 144 while the ball is unlaunched and held by its owner.
  // 0x80000090 has the low bits of 144 but is another kind.
  const Case cases[] = {
      {"the fighter's ball", 112, 0, kOwner, kOwner, kRelease},
      {"the copy's ball", 144, 0, kOwner, kOwner, kCopyRelease},
      {"another kind", 0x80000090, 0, kOwner, kOwner, 0},
      {"held by another", 112, 0, kOwner, kOwner + 4, 0},
      {"no owner", 144, 0, 0, 0, 0},
      {"launched", 112, 1, kOwner, kOwner, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0xDE8, k.launched);
    f.set_u32(kItem + 0xE00, k.owner);
    f.set_u32(kItem + 0x518, k.holder);
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.set_u8(kItem + 0xDCB, 0xFF);
    f.set_u8(kItem + 0xDC9, 0xFF);
    run(kDestroyed);
    std::vector<u32> expected{kDestroyAll};
    if (k.release != 0) expected.push_back(k.release);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(f.calls_to(kDestroyAll).at(0).arg(3), kGObj);
    if (k.release != 0) {
      EXPECT_EQ(f.calls_to(k.release).at(0).arg(3), kOwner);
    }
    // An unlaunched ball forgets its owner even when no release was called; a launched one keeps
    // it. The holder is cleared either way.
    EXPECT_EQ(word(kItem + 0xE00), k.launched != 0 ? k.owner : 0u);
    EXPECT_EQ(word(kItem + 0x518), 0u);
    // 0xFF becomes 0xEF, so the bit 0x10 is cleared. The neighbouring bytes stay 0xFF, which shows
    // that nothing beside this byte changed.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEF);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xFF);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDC9), 0xFF);
  }
}

TEST_F(ShadowBall, NullObjectsDoNothing) {
  for (const u32 function : {kDestroyed, kRemove}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    const mem::WriteLog out = f.call(function);
    EXPECT_TRUE(f.calls().empty());
    // Stores to the function's own frame, below the stack top, are allowed; anything at or above
    // it would be a write through the null object.
    for (const mem::WriteLogEntry& e : out) EXPECT_LT(e.addr, kStackTop) << std::hex << e.addr;
  }
}

TEST_F(ShadowBall, RemovalOnTheOwnersDemand) {
  f.set_u32(kItem + 0xDFC, 0x12345678);
  run(kRemove);
  EXPECT_EQ(targets(), (std::vector<u32>{kDestroyAll, kRemoveItem}));
  EXPECT_EQ(f.calls_to(kRemoveItem).at(0).arg(3), kGObj);
  EXPECT_EQ(word(kItem + 0xDFC), 0u);
}

TEST_F(ShadowBall, SurfaceInTheDirectionOfTravel) {
  struct Case {
    const char* what;
    f32 vx, vy;
    u32 flags, hit;
  };
  // The floor bits 0x00018000 count when vy isn't above zero, and the ceiling bits 0x00006000 when
  // it is. In the same way the right wall group 0xFC0 counts when vx isn't above zero and the left
  // one 0x3F when it is. NaN isn't above zero, so ceiling and left wall don't count for it.
  const Case cases[] = {
      {"still, floor", 0.0f, 0.0f, 0x00010000, 1},
      {"still, right wall group", 0.0f, 0.0f, 0x00000800, 1},
      {"still, ceiling", 0.0f, 0.0f, 0x00002000, 0},
      {"still, left wall group", 0.0f, 0.0f, 0x00000020, 0},
      {"up and right, floor", 1.0f, 1.0f, 0x00018000, 0},
      {"up and right, right wall group", 1.0f, 1.0f, 0x00000FC0, 0},
      {"up and right, ceiling", 1.0f, 1.0f, 0x00004000, 1},
      {"up and right, left wall group", 1.0f, 1.0f, 0x00000001, 1},
      {"down and left, floor", -1.0f, -1.0f, 0x00008000, 1},
      {"down and left, ceiling", -1.0f, -1.0f, 0x00006000, 0},
      {"-0.0 counts as not moving", -0.0f, -0.0f, 0x00010040, 1},
      {"not a number", kNaN, kNaN, 0x0000603F, 0},
      {"no contact", 1.0f, -1.0f, 0xFFFE0000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x40, k.vx);
    f.set_f32(kItem + 0x44, k.vy);
    f.set_u32(0x80700000 + 0x134, k.flags);
    EXPECT_EQ(run(kSurface, 0x80700000), k.hit);
    // The air step is made for each case, whether a surface counts or not.
    EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  }
}

TEST_F(ShadowBall, FlightCollisionBurstsOnASurface) {
  for (const u32 coll : {kColl8, kColl9}) {
    SCOPED_TRACE(coll == kColl8 ? "flight" : "thrown");
    // The item's own collision data starts at 0x378 in the record, with the contact flags 0x134
    // further on. The floor bit counts here because the ball moves down at -1.0.
    f.set_u32(kItem + 0x378 + 0x134, 0x00010000);
    f.set_f32(kItem + 0x44, -1.0f);
    EXPECT_EQ(run(coll), 0u);
    EXPECT_EQ(f.calls_to(kSetFlagsAll).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), 1u);
    f.set_u32(kItem + 0x378 + 0x134, 0);
    // The answer is 0 with and without a burst, so the calls are what tells the two apart: without
    // contact the air step is the only one.
    EXPECT_EQ(run(coll), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
  }
}

TEST_F(ShadowBall, BurstIntoTheVanishState) {
  struct Case {
    const char* what;
    u32 level, full, stored, state;
  };
  // The state entered is 10 plus the clamped level: 12 of 7 is stored as 7 and enters 17,
  // 0xFFFFFFF0 is -16 and enters 10 with level 0, and 3 enters 13.
  const Case cases[] = {
      {"above the full level", 12, 7, 7, 17},
      {"below zero", 0xFFFFFFF0, 7, 0, 10},
      {"between", 3, 7, 3, 13},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDEC, k.level);
    f.set_u32(kItem + 0xDF0, k.full);
    f.set_f32(kAttrs + 0x24, 1.5f);
    f.set_f32(kAttrs + 0x28, 33.0f);
    f.set_f32(kItem + 0x5F0, 2.0f);
    // The hook and the word at 0xDFC start with nonzero values so that their clearing can be seen.
    f.set_u32(kItem + 0xD20, 0x802C5E18);
    f.set_u32(kItem + 0xDFC, 9);
    run(kBurst);
    EXPECT_EQ(targets(),
              (std::vector<u32>{kSetFlagsAll, kSetLife, kDestroyAll, kEnterState, kWorldPos, kEffect, kSound}));
    EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 33.0);
    EXPECT_EQ(f.calls_to(kDestroyAll).at(0).arg(3), kGObj);
    EXPECT_EQ(word(kItem + 0xDEC), k.stored);
    expect_state(f.calls_to(kEnterState).at(0), k.state);
    EXPECT_EQ(word(kItem + 0xD20), 0u);
    EXPECT_EQ(word(kItem + 0xDFC), 0u);
    // The capsule's 2.0 times the attribute 1.5 is 3.0. It is kept at 0xE38, from where the vanish
    // state writes it back to 0x5F0.
    EXPECT_EQ(get(kItem + 0xE38), 3.0f);
    const testing::StubCall at = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ(at.arg(3), kInner);
    EXPECT_EQ(at.arg(4), 0u);
    // The world position goes into the burst's own frame of 48 bytes, and the effect below is
    // given that same address, so the position has to be written first.
    EXPECT_EQ(at.arg(5), kStackTop - 48 + 0x10);
    const testing::StubCall effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1038u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kStackTop - 48 + 0x10);
    EXPECT_FALSE(effect.float_args());
    const testing::StubCall sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 0x74u);
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
  }
}

TEST_F(ShadowBall, FlightThrownAndVanishCallbacks) {
  f.set_f32(kItem + 0xDE4, 1.25f);
  // Both states put the scale kept at 0xDE4 on the inner joint in each run and return the
  // countdown's answer as their own.
  for (const u32 anim : {kAnim8, kAnim17}) {
    for (const u32 left : {0u, 1u}) {
      words[kCountDown] = {left};
      EXPECT_EQ(run(anim), left);
      EXPECT_EQ(f.calls_to(kCountDown).at(0).arg(3), kGObj);
      for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(get(kInner + off), 1.25f);
    }
  }
  // The vanish state holds the capsule's value while the capsule is on.
  f.set_f32(kItem + 0xE38, 7.5f);
  f.set_f32(kItem + 0x5F0, 1.0f);
  f.set_u32(kItem + 0x5D4, 0);
  run(kAnim17);
  EXPECT_EQ(get(kItem + 0x5F0), 1.0f);
  // Any nonzero word means the capsule is on. 0x80000000 is negative as a signed word, so a test
  // for greater than zero would fail here.
  f.set_u32(kItem + 0x5D4, 0x80000000);
  run(kAnim17);
  EXPECT_EQ(get(kItem + 0x5F0), 7.5f);
  // The vanish physics stands still, z first.
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  // Called by hand because the order of the stores is checked from the write log that f.call
  // returns.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog out = f.call(kPhys17);
  EXPECT_EQ(among(out, kItem, {0x40, 0x44, 0x48}), (std::vector<u32>{0x48, 0x44, 0x40}));
  // Comparing words instead of floats demands +0.0; -0.0 would pass as an equal float.
  for (const u32 off : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(word(kItem + off), 0u);
}

TEST_F(ShadowBall, ForgettingAnObjectPassesBothRegisters) {
  words[kForget] = {0x55};
  // The second argument comes in r4 and has to reach the callee unchanged, together with the
  // object in r3.
  run(kEvtUnk, 0x80712345);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80712345u);
}

TEST_F(ShadowBall, CallbacksThatOnlyAnswer) {
  struct Case {
    u32 function, result;
  };
  // r3 holds the object on the way in and the answer on the way out. These functions may make no
  // call and no store, not even to the stack.
  const Case cases[] = {{0x802C5B0C, 0x80600000}, {0x802C5B10, 0}, {0x802C5DCC, 0x80600000}, {0x802C60AC, 0},
                        {0x802C60B4, 1},          {0x802C60BC, 1}, {0x802C60C4, 1},          {0x802C6138, 1}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog out = f.call(k.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result) << std::hex << k.function;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(out.empty());
  }
}

// The charging state with the fighter's own remove, cancel and level hooks.
struct ShadowBallWithFighter : Projectile {
  static constexpr u32 kFighter = 0x80720000, kSpecialAttrs = 0x80730000;
  // Loads the fighter's code beside the ball's and stubs just two callees, so the three hooks run
  // for real. They find the fighter through the owner's word at 0x2C, and the fighter's attributes
  // through 0x2D4.
  ShadowBallWithFighter()
      : Projectile({"vantor/it/kinds/itsaxilshadowball", "vantor/ft/kinds/ftSaxil/ftsaxilspecialn"}) {
    stub_all({kMarkDirty, kDestroyAll});
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kInner);
    f.set_u32(kItem + 0x10, 112);
    f.set_u32(kItem + 0xE00, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_u32(kFighter + 0x10, 342);
    f.set_u32(kFighter + 0x2D4, kSpecialAttrs);
    // The full level is kept as a float here, and the charge hook truncates it: 6.9 becomes 6.
    f.set_f32(kSpecialAttrs, 6.9f);
    f.set_f32(kAttrs + 0x18, 1.0f);
    f.set_f32(kAttrs + 0x1C, 4.0f);
  }
};

TEST_F(ShadowBallWithFighter, NoBallRecordedEndsTheCharge) {
  // The fighter's word at 0x2230 holds the ball being charged. With 0 there, a hook ends the state
  // and the joint is left alone.
  f.set_u32(kFighter + 0x2230, 0);
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
}

TEST_F(ShadowBallWithFighter, TheFightersLevelsGrowTheBall) {
  f.set_u32(kFighter + 0x2230, kGObj);
  f.set_u32(kFighter + 0x2234, 3);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(word(kItem + 0xDEC), 3u);
  EXPECT_EQ(word(kItem + 0xDF0), 6u);
  // The hook stored level 3 and full level 6 before the growth, so the scale is 1 + 3 * (4 - 1) /
  // 6 = 2.5.
  EXPECT_EQ(get(kInner + 0x2C), 2.5f);
}

TEST_F(ShadowBallWithFighter, ALevelAtTheTopOfTheWordIsALevel) {
  f.set_u32(kFighter + 0x2230, kGObj);
  // As a signed word this is -2. The hook's answer for no level is -1, so the ball goes on and the
  // value is stored as it is.
  f.set_u32(kFighter + 0x2234, 0xFFFFFFFE);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(word(kItem + 0xDEC), 0xFFFFFFFEu);
}

}  // namespace
}  // namespace item_saxil_shadowball_test
}  // namespace korv::game::item_saxil_shadowball_test
