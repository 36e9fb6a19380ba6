// The thunder ball and its trail items on the port fixture: the ball's
// queries and their fallbacks, its creation and flight start, the trail
// items it grows on its even frames (one call site, the caster only while it
// owns the ball), its caster checks, the steering (dead zone, full and
// proportional turns, the wrap it keeps), its ending, the owner drop, the
// reversal's heading wrap and reset histories, the shield bounce; the trail
// item's creation by index, its flicker, its placement after the ball's
// history (ball and trail ports together) and its detaching.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "item_kind_port.h"

namespace korv::game::item_brisko_zu_thunder_test {
namespace item_brisko_zu_thunder_test {
namespace {

// BriskoThunder runs the ball's unit with the trail functions stubbed, and BriskoThunderTrail
// registers the trail's unit as well, so the two are tested together. Fields and stub answers are
// set first, then call runs a function, and the tests check its result, the stubbed calls in
// order, their arguments and, where it matters, the order of stores. The stubs read their answers
// from fixture members at call time, so a test can change stick, hold or life between calls.
// Memory carries over from call to call, so loops over cases write their inputs anew.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kOther = 0x80698000, kVecA = 0x806A0000;
constexpr u32 kOut = 0x806A0100, kNewGObj = 0x80680000, kNewItem = 0x80681000, kTrailGObj = 0x80700000;
constexpr u32 kTrailItem = 0x80710000, kTrailRoot = 0x80720000, kTrailModel = 0x80730000;

constexpr u32 kCross = 0x8000D530, kAngle = 0x8000D620, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30;
constexpr u32 kLStick = 0x800865D8, kHold = 0x80117D9C, kRemove = 0x80117DD4, kCheckOwn = 0x80117F00;
constexpr u32 kStage = 0x80225194, kDb = 0x80225DD8, kKeepApart = 0x80267454, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kSerial = 0x8026AE60, kOffFloor = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kCollBox = 0x8026BB68, kStageStep = 0x8026DA08, kHitboxesOff = 0x802725D4, kShowModel = 0x80272940;
constexpr u32 kLife = 0x80273130, kSetLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kMarkSub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kPosQuery = 0x802AB3F0, kSpeedQuery = 0x802AB468, kContact = 0x802AB4B8, kOwnerQuery = 0x802AB568;
constexpr u32 kCreate = 0x802AB58C, kEnd = 0x802AB90C, kDropOwner = 0x802AB9C0, kStart = 0x802ABA4C;
constexpr u32 kAnim = 0x802ABBB0, kPhys = 0x802ABCDC, kColl = 0x802AC000,
              kHits[4] = {0x802AC050, 0x802AC074, 0x802AC338, 0x802AC3F8};
constexpr u32 kReverse = 0x802AC098, kShieldBounce = 0x802AC35C, kEvtUnk = 0x802AC41C;
constexpr u32 kTrailCreate = 0x802AC43C, kTrailDetach = 0x802AC58C, kTrailDropOwner = 0x802AC5D8;
constexpr u32 kTrailEnter = 0x802AC604, kTrailAnim = 0x802AC62C, kTrailPhys = 0x802AC6B0, kTrailColl = 0x802AC8A0;

// Offsets from the start of an item record; the trail item shares the common ones and has its own
// three words from 0xDD4 on, listed last.
constexpr u32 kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kOwnerWord = 0x518, kSerialWord = 0xAC4;
constexpr u32 kFlagWord = 0xDC8, kFlagWord2 = 0xDCC, kVar0 = 0xDAC;
constexpr u32 kTrails = 0xDD4, kHistory = 0xDEC, kHeading = 0xEAC, kSpeed = 0xEEC, kFrames = 0xEF8;
constexpr u32 kTrailCount = 0xEFC, kReleased = 0xF00, kCaster = 0xF04;
constexpr u32 kTrailBall = 0xDD4, kTrailIndex = 0xDD8, kFlicker = 0xDDC;
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;
// Pi / 180 in single precision, for attributes given in degrees. The expected headings use this
// rounded value, because a more exact one would change their last bits.
constexpr f32 kK = 0.017453292f;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// with_trail chooses how the ball reaches its trail items: false stubs their creation, detaching
// and owner drop, so ball tests see just the calls; true leaves those three unstubbed and
// registers the trail's unit in their place.
struct BriskoThunder : ::testing::Test, item_kind_port::KindPort {
  explicit BriskoThunder(bool with_trail = false) {
    for (const u32 g : {kGObj, kNewGObj}) f.set_u32(g + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kNewGObj + 0x2C, kNewItem);
    f.set_u32(kTrailGObj + 0x28, kTrailRoot);
    f.set_u32(kTrailGObj + 0x2C, kTrailItem);
    f.set_u32(kTrailRoot + 0x10, kTrailModel);
    // Both items start with kOwner as owner, and kItem also has it as caster below, so the default
    // ball is one its caster still owns.
    for (const u32 item : {kItem, kNewItem}) {
      f.set_u32(item + 0xC4, kKindData);
      f.set_u32(item + kOwnerWord, kOwner);
    }
    f.set_u32(kKindData + 4, kAttrs);
    // life, flight speed, start angle (degrees), stick threshold, turn rate (degrees)
    const f32 attrs[5] = {120.0f, 2.5f, 90.0f, 0.3f, 6.0f};
    for (u32 n = 0; n < 5; ++n) f.set_f32(kAttrs + 4 * n, attrs[n]);
    f.set_f32(kItem + kFacing, -1.0f);
    f.set_u32(kItem + kCaster, kOwner);
    f.set_u32(kItem + kSerialWord, 0x5E71A1);
    f.set_f32(kItem + kSpeed, 2.5f);
    // Trail item kinds by index: index 5 gives 0x75 and index 0 gives 0x70.
    for (u32 n = 0; n < 6; ++n) f.set_u32(0x803F6C18 + 4 * n, 0x70 + n);
    // Copies the 0x48 bytes of the spawn descriptor as 18 words while the call runs, because it
    // lies in the caller's stack frame. Byte offset 0x44 is thus desc[17]. The copy is replaced at
    // each spawn, so desc describes the latest one.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 k = 0; k < 0x48; k += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + k));
      c.regs.gpr[3] = spawned;
    });
    // Writes three marked words, so the descriptor check can tell that the creation took its
    // position from this callee and not from the caller's vector.
    f.stub(kCollBox, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0x42000000 + k);
    });
    answer(kSerial, 0x0BADCAFE);
    f.stub(kStage, [this](rt::Cpu& c) { c.regs.gpr[3] = stage; });
    f.stub(kHold, [this](rt::Cpu& c) { c.regs.gpr[3] = hold; });
    f.stub(kLife, [this](rt::Cpu& c) { c.regs.gpr[3] = life_out; });
    f.stub(kLStick, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(stick[0]));
      rt::write32(c, c.regs.gpr[5], bits(stick[1]));
    });
    f.stub(kAngle, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(angle), f64(angle)}; });
    f.stub(kCross, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], 0);
      rt::write32(c, c.regs.gpr[5] + 4, 0);
      rt::write32(c, c.regs.gpr[5] + 8, bits(cross_z));
    });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(std::cos(f32(c.regs.fpr[1].ps0))), 0.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(std::sin(f32(c.regs.fpr[1].ps0))), 0.0}; });
    f.stub(kAtan2, [](rt::Cpu& c) {
      c.regs.fpr[1] = {f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0))), 0.0};
    });
    // The sign bit is flipped directly, so -3 becomes 3 and x and z stay as they were.
    f.stub(kMirror, [](rt::Cpu& c) {  // about a normal of (0, 1, 0): y negated
      const u32 v = c.regs.gpr[3];
      rt::write32(c, v + 4, rt::read32(c, v + 4) ^ 0x80000000);
    });
    // Each index gets its own object address, 0x80800200 for index 2, so the test can check that
    // the result went into the matching slot.
    if (!with_trail) f.stub(kTrailCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80800000 + 0x100 * c.regs.gpr[6]; });
    answer(kStageStep, 0);
    for (const u32 callee : {kRemove, kCheckOwn, kDb, kKeepApart, kEnterState, kOffFloor, kForget, kHitboxesOff,
                             kShowModel, kSetLife, kSetFlags, kClearFlags, kMarkSub, kAssert})
      f.stub(callee);
    if (!with_trail)
      for (const u32 callee : {kTrailDetach, kTrailDropOwner}) f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozuthunderball");
    if (with_trail) f.register_unit("vantor/it/kinds/itbriskozuthundertrail");
  }
  f32 heading(u32 n) { return f32_at(kItem + kHeading + 4 * n); }
  std::vector<u32> desc;
  u32 spawned = kNewGObj, stage = 0, hold = 1, life_out = 0;
  f32 stick[2] = {0.0f, 0.0f};
  f32 angle = 0.0f, cross_z = 0.0f;
};

// Has the ball and trail functions call each other's ported code instead of stubs.
struct BriskoThunderTrail : BriskoThunder {
  BriskoThunderTrail() : BriskoThunder(true) {}
};

TEST_F(BriskoThunder, QueriesAndTheirFallbacks) {
  // Component k of entry n holds 100 * n + k, so a value read back names the entry and axis it
  // came from.
  for (u32 n = 0; n < 16; ++n)
    for (u32 k = 0; k < 3; ++k) f.set_f32(kItem + kHistory + 12 * n + 4 * k, f32(100 * n + k));
  // The query reads entry 2 * index: index 5 gives entry 10, with x = 1000. Index 6 is one past
  // the last trail item and still answers, from entry 12, because a trail item also asks for the
  // place after its own.
  for (const u32 index : {0u, 5u, 6u}) {
    f.cpu().regs.gpr[5] = index;
    call(kPosQuery, {}, kGObj, kOut);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f32_at(kOut + 4 * k), f32(200 * index + k)) << index;
  }
  // Without a place to write to, the query must store nothing at all.
  f.cpu().regs.gpr[5] = 1;
  call(kPosQuery, {}, kGObj, 0);
  EXPECT_TRUE(log.empty());
  for (u32 k = 0; k < 3; ++k) f.set_f32(kOut + 4 * k, 7.0f);
  call(kPosQuery, {}, 0, kOut);
  // The order of the stores is checked as well: z, then y, then x.
  EXPECT_EQ(stores_within(kOut, 12), (std::vector<u32>{8, 4, 0}));
  EXPECT_EQ(u32_at(kOut) | u32_at(kOut + 4) | u32_at(kOut + 8), 0u);
  call(kSpeedQuery, {}, kGObj, kOut);
  EXPECT_EQ(f32_at(kOut), 2.5f);
  call(kSpeedQuery, {}, kGObj, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(call(kOwnerQuery, {}, kGObj), kOwner);
  EXPECT_EQ(call(kOwnerQuery, {}, 0), 0u);
  // An object without an item record gets the same fallback as no object: owner 0 and, below,
  // speed 0.
  f.set_u32(kGObj + 0x2C, 0);
  EXPECT_EQ(call(kOwnerQuery, {}, kGObj), 0u);
  f.set_f32(kOut, 7.0f);
  call(kSpeedQuery, {}, kGObj, kOut);
  EXPECT_EQ(u32_at(kOut), 0u);
}

TEST_F(BriskoThunder, ContactTestIsTheSharedOne) {
  f.set_f32(kItem + kVel, -1.0f);
  f.set_f32(kItem + kVel + 4, 1.0f);
  for (const u32 flags : {0x4000u, 0x0080u}) {
    f.set_u32(kVecA + 0x134, flags);
    EXPECT_EQ(call(kContact, {kStageStep}, kGObj, kVecA), 1u);
  }
  // The word is not zero, but the ball moves left and up, and these bits do not lie in its way; a
  // contact behind the direction of travel does not end the flight.
  f.set_u32(kVecA + 0x134, 0x10001);
  EXPECT_EQ(call(kContact, {kStageStep}, kGObj, kVecA), 0u);
  // The collision function passes the item's own collision data, at +0x378, to the contact test.
  // The hitboxes are switched off when that answers 1, and not otherwise.
  f.set_u32(kItem + 0x378 + 0x134, 0x4000);
  EXPECT_EQ(call(kColl, {kContact, kHitboxesOff}, kGObj), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep, kHitboxesOff}));
  f.set_u32(kItem + 0x378 + 0x134, 0);
  EXPECT_EQ(call(kColl, {kContact, kHitboxesOff}, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep}));
}

TEST_F(BriskoThunder, CreationFillsTheDescriptorHistoriesAndStartsTheFlight) {
  const u32 d = testing::kStackTop - 160 + 0x30;
  // The creation must set the top bit of this byte and keep the rest: 0x7F becomes the 0xFF
  // checked in desc[17] below.
  f.set_u8(d + 0x44, 0x7F);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kVecA + 4 * k, 3.0f + f32(k));
  // With all bits set beforehand, the checks below show exactly which one is cleared: 0x1000 in
  // the first word and 0x10000000 in the second.
  f.set_u32(kNewItem + kFlagWord, 0xFFFFFFFF);
  f.set_u32(kNewItem + kFlagWord2, 0xFFFFFFFF);
  stage = 84;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  EXPECT_EQ(call(kCreate, {kCollBox, kSerial, kSpawn, kSetLife, kStart, kStage, kKeepApart}, kOwner, kVecA), kNewGObj);
  // kStart is ported code and not a stub, so it does not appear here itself; the calls it makes
  // appear in its place.
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSerial, kSpawn, kSetLife, kOffFloor, kShowModel, kEnterState,
                                         kSetLife, kDb, kStage, kKeepApart}));
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], kOwner);
  EXPECT_EQ(desc[1], kOwner);
  EXPECT_EQ(desc[2], 69u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(desc[5 + k], 0x42000000 + k);
  EXPECT_EQ(desc[8], bits(3.0f));
  // The caller's z of 5.0 goes into the histories, but the descriptor's z is forced to 0.
  EXPECT_EQ(desc[10], 0u);
  EXPECT_EQ(desc[11] | desc[12] | desc[13], 0u);
  EXPECT_EQ(desc[14], bits(1.0f));
  EXPECT_EQ(desc[15] >> 16, 0u);
  EXPECT_EQ(desc[16], 0x0BADCAFEu);
  EXPECT_EQ(desc[17] >> 24, 0xFFu);
  // The callee writes straight into the descriptor: 0x14 is the byte offset of desc[5].
  EXPECT_EQ(f.calls_to(kCollBox)[0].arg(4), d + 0x14);
  EXPECT_EQ(stores_within(kNewItem + kVar0, 16), (std::vector<u32>{0xC, 0x8, 0x4, 0x0}));
  // All sixteen entries start with the spawn position and the start angle, 90 degrees or about
  // 1.5708, so a trail item that looks back before enough frames have passed finds a valid place.
  for (u32 n = 0; n < 16; ++n) {
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f32_at(kNewItem + kHistory + 12 * n + 4 * k), 3.0f + f32(k));
    EXPECT_EQ(f32_at(kNewItem + kHeading + 4 * n), kK * 90.0f);
  }
  for (u32 n = 0; n < 6; ++n) EXPECT_EQ(u32_at(kNewItem + kTrails + 4 * n), 0u);
  EXPECT_EQ(u32_at(kNewItem + kCaster), kOwner);
  EXPECT_EQ(u32_at(kNewItem + 0xEF4), 0u);
  EXPECT_EQ(u32_at(kNewItem + 0xF08), 0u);
  EXPECT_EQ(f32_at(kNewItem + kSpeed), 2.5f);
  EXPECT_EQ(f32_at(kNewItem + kVel + 4), 2.5f);
  EXPECT_EQ(u32_at(kNewItem + kVel), 0u);
  EXPECT_EQ(stores_within(kNewItem + kVel, 12), (std::vector<u32>{4, 8, 0}));
  EXPECT_EQ(u32_at(kNewItem + kFlagWord), 0xFFFFEFFFu);
  EXPECT_EQ(u32_at(kNewItem + kFlagWord2), 0xEFFFFFFFu);
  // The life is set twice on the way, by the creation and by the flight start, with the same 120
  // frames.
  for (const testing::StubCall& l : f.calls_to(kSetLife)) EXPECT_EQ(l.farg(1), 120.0);
  const testing::StubCall db = f.calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kNewGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kKeepApart)[0].arg(3), kNewGObj);
  // Stage 84 made the keep-apart call above; its neighbour 83 must not.
  stage = 83;
  call(kCreate, {kCollBox, kSerial, kSpawn, kSetLife, kStart, kStage, kKeepApart}, kOwner, kVecA);
  EXPECT_TRUE(f.calls_to(kKeepApart).empty());
  // A failed spawn ends the creation at once with 0, before anything is written to an item or a
  // life is set.
  spawned = 0;
  EXPECT_EQ(call(kCreate, {kCollBox, kSerial, kSpawn, kSetLife, kStart, kStage, kKeepApart}, kOwner, kVecA), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSerial, kSpawn}));
}

TEST_F(BriskoThunder, TrailItemsGrowOnEvenFramesFromOneSite) {
  f.set_u32(kItem + kFrames, 0);
  f.set_u32(kItem + kTrailCount, 0);
  u32 created = 0;
  for (u32 frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj), 0u);
    const std::vector<testing::StubCall> made = f.calls_to(kTrailCreate);
    // One trail item on each of frames 0, 2, 4, 6, 8 and 10, which makes six; the frames after
    // that show that the count stays there while the frame counter goes on.
    const bool expected = frame % 2 == 0 && frame <= 10;
    ASSERT_EQ(made.size(), expected ? 1u : 0u);
    if (expected) {
      EXPECT_EQ(made[0].arg(3), kOwner);
      EXPECT_EQ(made[0].arg(4), kGObj);
      EXPECT_EQ(made[0].arg(5), kItem + kPos);
      EXPECT_EQ(made[0].arg(6), created);
      EXPECT_EQ(made[0].arg(7), 0x5E71A1u);
      EXPECT_EQ(made[0].farg(1), -1.0);
      // The return offset is the same for each of the six, so the calls come from one place in the
      // code and not from six copies.
      EXPECT_EQ(testing::return_offsets(f, kAnim, kTrailCreate), (std::vector<u32>{4}));
      EXPECT_EQ(u32_at(kItem + kTrails + 4 * created), 0x80800000 + 0x100 * created);
      ++created;
    }
    EXPECT_EQ(u32_at(kItem + kTrailCount), created);
    EXPECT_EQ(u32_at(kItem + kFrames), frame + 1);
  }
  // A count of six makes no seventh, even on an early frame.
  f.set_u32(kItem + kFrames, 4);
  f.set_u32(kItem + kTrailCount, 6);
  call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj);
  EXPECT_TRUE(f.calls_to(kTrailCreate).empty());
  // A ball its caster no longer owns gives its trail items no owner.
  f.set_u32(kItem + kFrames, 0);
  f.set_u32(kItem + kTrailCount, 0);
  f.set_u32(kItem + kCaster, 0);
  call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj);
  EXPECT_EQ(f.calls_to(kTrailCreate).at(0).arg(3), 0u);
}

TEST_F(BriskoThunder, AnimationChecksTheCaster) {
  // An odd frame and a full count keep trail creation out of the recorded calls.
  f.set_u32(kItem + kFrames, 1);
  f.set_u32(kItem + kTrailCount, 6);
  // Another owner ends the ball without telling the caster.
  f.set_u32(kItem + kOwnerWord, kOther);
  f.set_u32(kItem + kTrails + 4, kTrailGObj);
  EXPECT_EQ(call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj), 1u);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_EQ(u32_at(kItem + kCaster), 0u);
  EXPECT_EQ(f.calls_to(kTrailDetach).at(0).arg(3), kTrailGObj);
  EXPECT_TRUE(f.calls_to(kHold).empty());
  // The caster let go of the move.
  f.set_u32(kItem + kOwnerWord, kOwner);
  f.set_u32(kItem + kCaster, kOwner);
  // The ball flies on for an answer of exactly 1; 0 and also 2 end it. The life is not asked then,
  // and the ending function does not run either, as the single recorded call shows.
  for (const u32 answer : {0u, 2u}) {
    hold = answer;
    EXPECT_EQ(call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kHold}));
    EXPECT_EQ(f.calls()[0].arg(3), kOwner);
  }
  hold = 1;
  // Now the caster holds on and the life runs out: the hold is asked first, the life second.
  life_out = 1;
  EXPECT_EQ(call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kHold, kLife}));
  // Released: only the life.
  f.set_u32(kItem + kReleased, 1);
  life_out = 0;
  EXPECT_EQ(call(kAnim, {kTrailCreate, kEnd, kHold, kLife}, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kLife}));
}

TEST_F(BriskoThunder, SteeringTurnsTowardTheStick) {
  const f32 rate = 6.0f, full = std::fmaf(kK, rate, 0.0f);
  struct Case {
    const char* what;
    f32 stick_x, stick_y, angle, cross_z, h0_in;
    f32 h0_out;
    bool steers;
  };
  // The sign of cross_z gives the direction and the angle gives the size. Above 45 degrees the
  // step is the full 6 degrees, about 0.1047; below, it is angle / (45 / 6), so 0.5 gives 0.5 /
  // 7.5 = 0.0667. The expected full steps round once, by fmaf or by working in double, to match a
  // fused step. 6.28 goes to 6.3847 and wraps to about 0.1015, -7 wraps to about -0.7168, and -4
  // stays because the range is [-2 pi, 2 pi].
  const Case cases[] = {
      {"counter-clockwise, far: full step", 0.9f, 0.0f, 1.5f, 0.5f, 1.0f, std::fmaf(kK, rate, 1.0f), true},
      {"clockwise, far: full step back", -0.9f, 0.0f, 1.5f, -0.5f, 1.0f, f32(1.0 - f64(kK) * f64(rate)), true},
      {"near: proportional step", 0.0f, 0.8f, 0.5f, 0.5f, 1.0f, 1.0f + 0.5f / (45.0f / rate), true},
      {"near, clockwise", 0.0f, -0.8f, 0.5f, -0.25f, 1.0f, 1.0f - 0.5f / (45.0f / rate), true},
      {"no cross: no turn", 0.9f, 0.0f, 1.5f, 0.0f, 1.0f, 1.0f, true},
      {"angle not a number: no turn", 0.9f, 0.0f, kNaN, 0.5f, 1.0f, 1.0f, true},
      {"both axes at the threshold: no steering", 0.3f, -0.3f, 1.5f, 0.5f, 1.0f, 1.0f, false},
      {"wraps above 2 pi", 0.9f, 0.0f, 1.5f, 0.5f, 6.28f, f32(f64(std::fmaf(kK, rate, 6.28f)) - kTwoPi), true},
      {"keeps -4", 0.9f, 0.0f, 1.5f, 0.0f, -4.0f, -4.0f, true},
      {"wraps below -2 pi", 0.9f, 0.0f, 1.5f, 0.0f, -7.0f, f32(-7.0 + kTwoPi), true},
  };
  (void)full;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    stick[0] = k.stick_x;
    stick[1] = k.stick_y;
    angle = k.angle;
    cross_z = k.cross_z;
    // Distinct values let the shift be checked entry by entry; entry 0 is then replaced by the
    // case's heading.
    for (u32 n = 0; n < 16; ++n) f.set_f32(kItem + kHeading + 4 * n, f32(n) + 0.5f);
    f.set_f32(kItem + kHeading, k.h0_in);
    // Set to values that speed times cosine or sine would not give here, so an unsteered frame is
    // seen to leave the velocity alone.
    f.set_f32(kItem + kVel, 0.125f);
    f.set_f32(kItem + kVel + 4, 0.25f);
    f.set_f32(kItem + kVel + 8, 0.375f);
    for (u32 n = 0; n < 16; ++n)
      for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kHistory + 12 * n + 4 * i, f32(10 * n + i));
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kPos + 4 * i, -5.0f - f32(i));
    call(kPhys, {kHold, kLStick, kAngle, kCross, kCos, kSin}, kGObj);
    // The headings shift whatever happens.
    EXPECT_EQ(heading(1), k.h0_in);
    // Entry n takes the old entry n - 1, so entry 15 ends as 14.5 and the old 15.5 drops out. A
    // shift started from the new end would copy one value through the whole array.
    for (u32 n = 2; n < 16; ++n) EXPECT_EQ(heading(n), f32(n - 1) + 0.5f);
    const testing::StubCall st = f.calls_to(kLStick).at(0);
    EXPECT_EQ(st.arg(3), kOwner);
    // The two stick values are locals in the function's 64-byte stack frame, at 0x20 and 0x24, and
    // the same pair is then passed to the angle function as the direction to turn toward.
    EXPECT_EQ(st.arg(4), testing::kStackTop - 64 + 0x20);
    EXPECT_EQ(st.arg(5), testing::kStackTop - 64 + 0x24);
    if (k.steers) {
      EXPECT_EQ(heading(0), k.h0_out);
      // The velocity is rebuilt from the new heading, after the turn and the wrap, and z is
      // cleared; the old velocity serves just to measure the angle.
      EXPECT_EQ(f32_at(kItem + kVel), 2.5f * std::cos(k.h0_out));
      EXPECT_EQ(f32_at(kItem + kVel + 4), 2.5f * std::sin(k.h0_out));
      EXPECT_EQ(u32_at(kItem + kVel + 8), 0u);
      const testing::StubCall a = f.calls_to(kAngle).at(0);
      EXPECT_EQ(a.arg(3), kItem + kVel);
      EXPECT_EQ(a.arg(4), testing::kStackTop - 64 + 0x20);
      const testing::StubCall c = f.calls_to(kCross).at(0);
      EXPECT_EQ(c.arg(5), testing::kStackTop - 64 + 0x14);
    } else {
      EXPECT_TRUE(f.calls_to(kAngle).empty());
      EXPECT_EQ(heading(0), k.h0_in);
      EXPECT_EQ(f32_at(kItem + kVel), 0.125f);
    }
    // The positions shift, oldest end first, and the newest is the position.
    for (u32 n = 1; n < 16; ++n)
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kHistory + 12 * n + 4 * i), f32(10 * (n - 1) + i));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kHistory + 4 * i), -5.0f - f32(i));
  }
}

// Steering needs an unreleased ball, a caster, a caster that is still the owner and a hold answer
// of exactly 1. asks tells whether the first three hold, since the caster is not asked otherwise.
TEST_F(BriskoThunder, NoSteeringWithoutAHoldingCaster) {
  struct Case {
    const char* what;
    u32 released, caster, owner, hold;
    bool asks;
  };
  const Case cases[] = {
      {"released", 1, kOwner, kOwner, 1, false},
      {"no caster", 0, 0, kOwner, 1, false},
      {"owner changed", 0, kOwner, kOther, 1, false},
      {"hold answer 0", 0, kOwner, kOwner, 0, true},
      {"hold answer 0x101", 0, kOwner, kOwner, 0x101, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kReleased, k.released);
    f.set_u32(kItem + kCaster, k.caster);
    f.set_u32(kItem + kOwnerWord, k.owner);
    hold = k.hold;
    f.set_f32(kItem + kHeading, 0.75f);
    f.set_f32(kItem + kVel, 0.125f);
    call(kPhys, {kHold, kLStick, kAngle, kCross, kCos, kSin}, kGObj);
    EXPECT_EQ(targets(), k.asks ? std::vector<u32>{kHold} : std::vector<u32>{});
    // The heading history moves on even when the ball is not steered.
    EXPECT_EQ(heading(1), 0.75f);
    EXPECT_EQ(f32_at(kItem + kVel), 0.125f);
  }
}

// The caster is told when it is set, still owns the ball and the ball is not released. The rest of
// the ending does not depend on that: hitboxes off, trail items detached, caster and slots
// cleared.
TEST_F(BriskoThunder, EndingTellsTheCasterAndDetachesTheTrail) {
  struct Case {
    const char* what;
    u32 caster, owner, released;
    bool tells;
  };
  const Case cases[] = {
      {"owned by its caster", kOwner, kOwner, 0, true},
      {"owner changed", kOwner, kOther, 0, false},
      {"released", kOwner, kOwner, 1, false},
      {"no caster", 0, kOwner, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kCaster, k.caster);
    f.set_u32(kItem + kOwnerWord, k.owner);
    f.set_u32(kItem + kReleased, k.released);
    f.set_u32(kItem + kTrails, kTrailGObj);
    // The first and last slots are filled and the four between left empty, so the calls below show
    // that the loop covers both ends and skips empty slots.
    f.set_u32(kItem + kTrails + 4 * 5, kTrailGObj + 0x100);
    f.set_u32(kItem + kFlagWord, 0xFFFFFFFF);
    call(kEnd,
         {kHitboxesOff, kRemove, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach},
         kGObj);
    std::vector<u32> expected{kHitboxesOff};
    if (k.tells) expected.push_back(kRemove);
    expected.push_back(kTrailDetach);
    expected.push_back(kTrailDetach);
    EXPECT_EQ(targets(), expected);
    if (k.tells) {
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kOwner);
    }
    EXPECT_EQ(f.calls_to(kTrailDetach)[0].arg(3), kTrailGObj);
    EXPECT_EQ(f.calls_to(kTrailDetach)[1].arg(3), kTrailGObj + 0x100);
    EXPECT_EQ(u32_at(kItem + kCaster), 0u);
    for (u32 n = 0; n < 6; ++n) EXPECT_EQ(u32_at(kItem + kTrails + 4 * n), 0u);
    EXPECT_EQ(u32_at(kItem + kFlagWord), 0xFFFFEFFFu);
  }
  // The cases above left no caster and no trail items, so each hit function ends the ball with the
  // hitbox call alone and answers 1.
  for (const u32 fn : kHits) {
    EXPECT_EQ(call(fn, {kEnd}, kGObj), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kHitboxesOff}));
  }
  call(kEvtUnk, {kForget}, kGObj, kOwner);
  expect_single_call(kForget, kGObj, kOwner);
}

TEST_F(BriskoThunder, DroppingTheOwnerLeavesAReleasedBallAlone) {
  f.set_u32(kItem + kTrails + 8, kTrailGObj);
  f.set_u32(kItem + kFlagWord, 0xFFFFFFFF);
  call(kDropOwner,
       {kTrailDropOwner, kTrailDropOwner, kTrailDropOwner, kTrailDropOwner, kTrailDropOwner, kTrailDropOwner}, kGObj);
  EXPECT_EQ(u32_at(kItem + kOwnerWord), 0u);
  EXPECT_EQ(u32_at(kItem + kFlagWord), 0xFFFFEFFFu);
  EXPECT_EQ(targets(), (std::vector<u32>{kTrailDropOwner}));
  EXPECT_EQ(f.calls()[0].arg(3), kTrailGObj);
  // Dropping the owner keeps the caster word and the links to the trail items. Caster and owner
  // now differ, so the next animation step sees the ball as no longer its caster's.
  EXPECT_EQ(u32_at(kItem + kCaster), kOwner);
  EXPECT_EQ(u32_at(kItem + kTrails + 8), kTrailGObj);
  f.set_u32(kItem + kOwnerWord, kOwner);
  f.set_u32(kItem + kReleased, 1);
  call(kDropOwner, {kTrailDropOwner}, kGObj);
  // For a released ball the function must not store anything in the item, not even an unchanged
  // value.
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
  EXPECT_TRUE(f.calls().empty());
  call(kDropOwner, {kTrailDropOwner}, 0);
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
}

TEST_F(BriskoThunder, ReversalWrapsTheHeadingAndResetsTheHistories) {
  struct Case {
    f32 in;
    f32 out;
  };
  // The expected values follow the rounding: pi is added and rounded to single, and the wrap is
  // then applied in double and rounded again. -5 becomes about -1.8584, which is below 0, and then
  // 4.4248.
  const Case cases[] = {
      {0.0f, f32(kPi)},
      {4.0f, f32(f64(f32(4.0 + kPi)) - kTwoPi)},
      {-1.0f, f32(-1.0 + kPi)},
      {-5.0f, f32(f64(f32(-5.0 + kPi)) + kTwoPi)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    f.set_u32(kItem + kCaster, kOwner);
    f.set_u32(kItem + kOwnerWord, kOwner);
    f.set_u32(kItem + kReleased, 0);
    f.set_f32(kItem + kHeading, k.in);
    f.set_u32(kItem + kTrails + 12, kTrailGObj);
    // Counts away from zero, so the reset to 0 checked below can be seen; after it, trail growth
    // begins again with the first slot.
    f.set_u32(kItem + kFrames, 9);
    f.set_u32(kItem + kTrailCount, 5);
    for (u32 n = 0; n < 16; ++n)
      for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kHistory + 12 * n + 4 * i, f32(10 * n + i));
    EXPECT_EQ(call(kReverse,
                   {kCheckOwn, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach, kTrailDetach, kCos,
                    kSin},
                   kGObj),
              0u);
    const testing::StubCall own = f.calls_to(kCheckOwn).at(0);
    EXPECT_EQ(own.arg(3), kOwner);
    EXPECT_EQ(own.arg(4), kGObj);
    EXPECT_EQ(u32_at(kItem + kCaster), 0u);
    EXPECT_EQ(u32_at(kItem + kReleased), 1u);
    EXPECT_EQ(heading(0), k.out);
    EXPECT_GE(heading(0), 0.0f);
    for (u32 n = 1; n < 16; ++n) {
      EXPECT_EQ(heading(n), k.out);
      // Each entry takes the position of entry 0, whose components are 0, 1 and 2, so the places
      // from before the reversal are gone from the history.
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kHistory + 12 * n + 4 * i), f32(i));
    }
    EXPECT_EQ(f.calls_to(kTrailDetach).at(0).arg(3), kTrailGObj);
    EXPECT_EQ(u32_at(kItem + kTrails + 12), 0u);
    EXPECT_EQ(u32_at(kItem + kFrames), 0u);
    EXPECT_EQ(u32_at(kItem + kTrailCount), 0u);
    EXPECT_EQ(f32_at(kItem + kVel), 2.5f * std::cos(k.out));
    EXPECT_EQ(f32_at(kItem + kVel + 4), 2.5f * std::sin(k.out));
    EXPECT_EQ(u32_at(kItem + kVel + 8), 0u);
  }
  // A caster that no longer owns the ball is not asked; the caster word is still cleared.
  f.set_u32(kItem + kCaster, kOwner);
  f.set_u32(kItem + kOwnerWord, kOther);
  call(kReverse, {kCheckOwn, kCos, kSin}, kGObj);
  EXPECT_TRUE(f.calls_to(kCheckOwn).empty());
  EXPECT_EQ(u32_at(kItem + kCaster), 0u);
}

TEST_F(BriskoThunder, ShieldBounceMirrorsAndReaims) {
  f.set_f32(kItem + kVel, 0.0f);
  f.set_f32(kItem + kVel + 4, -3.0f);
  f.set_f32(kItem + kVel + 8, 1.0f);
  f.set_f32(kItem + kHeading + 4, 0.25f);
  EXPECT_EQ(call(kShieldBounce, {kMirror, kAtan2}, kGObj), 0u);
  const testing::StubCall m = f.calls_to(kMirror).at(0);
  EXPECT_EQ(m.arg(3), kItem + kVel);
  // The second argument is the item's vector at +0xC58, the normal to mirror about.
  EXPECT_EQ(m.arg(4), kItem + 0xC58);
  EXPECT_EQ(f32_at(kItem + kVel + 4), 3.0f);
  // z was 1.0 before the call; the bounce flattens the velocity back into the plane.
  EXPECT_EQ(u32_at(kItem + kVel + 8), 0u);
  const testing::StubCall a = f.calls_to(kAtan2).at(0);
  // The arguments are y first, then x; swapped, they would give a heading of 0 here instead of pi
  // / 2.
  EXPECT_EQ(a.farg(1), 3.0);
  EXPECT_EQ(a.farg(2), 0.0);
  EXPECT_EQ(heading(0), std::atan2(3.0f, 0.0f));
  // The bounce replaces the newest heading and does not shift the history.
  EXPECT_EQ(heading(1), 0.25f);
  // Moving down-left after the mirror: the heading wraps into [0, 2 pi].
  f.set_f32(kItem + kVel, -1.0f);
  f.set_f32(kItem + kVel + 4, 1.0f);
  call(kShieldBounce, {kMirror, kAtan2}, kGObj);
  // The stub turns y to -1, atan2(-1, -1) is about -2.3562, and adding 2 pi gives about 3.9270.
  EXPECT_EQ(heading(0), f32(f64(std::atan2(-1.0f, -1.0f)) + kTwoPi));
}

TEST_F(BriskoThunderTrail, CreationByIndex) {
  const u32 d = testing::kStackTop - 144 + 0x2C;
  for (u32 k = 0; k < 3; ++k) f.set_f32(kVecA + 4 * k, 1.0f + f32(k));
  f.set_u32(kNewItem + kFlagWord, 0xFFFFFFFF);
  f.set_u32(kNewItem + kFlagWord2, 0xFFFFFFFF);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kNewItem + kVel + 4 * i, 5.0f);
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.gpr[6] = 5;
  f.cpu().regs.gpr[7] = 0x5E71A1;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(call(kTrailCreate, {kSpawn, kOffFloor, kShowModel, kDb, kTrailEnter}, kOwner, kGObj), kNewGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kOffFloor, kShowModel, kDb, kEnterState}));
  EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), d);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], kOwner);
  EXPECT_EQ(desc[1], kGObj);
  EXPECT_EQ(desc[2], 0x75u);
  // Words 5 to 7 and 8 to 10 both get the caller's position, x and y unchanged and z forced to 0
  // although the caller passed 3.0.
  for (const u32 v : {5u, 8u}) {
    EXPECT_EQ(desc[v], bits(1.0f));
    EXPECT_EQ(desc[v + 1], bits(2.0f));
    EXPECT_EQ(desc[v + 2], 0u);
  }
  EXPECT_EQ(desc[11] | desc[12] | desc[13], 0u);
  EXPECT_EQ(desc[14], bits(-1.0f));
  EXPECT_EQ(desc[16], 0x5E71A1u);
  // Just the top bit is checked, because this test does not set the other bits of the byte
  // beforehand.
  EXPECT_EQ(desc[17] >> 24 & 0x80, 0x80u);
  EXPECT_EQ(u32_at(kNewItem + kTrailBall), kGObj);
  EXPECT_EQ(u32_at(kNewItem + kTrailIndex), 5u);
  EXPECT_EQ(u32_at(kNewItem + kFlicker), 0u);
  EXPECT_EQ(stores_within(kNewItem + kVar0, 16), (std::vector<u32>{0xC, 0x8, 0x4, 0x0}));
  EXPECT_EQ(stores_within(kNewItem + kVel, 12), (std::vector<u32>{8, 0, 4}));
  EXPECT_EQ(u32_at(kNewItem + kFlagWord), 0xFFFFEFFFu);
  EXPECT_EQ(u32_at(kNewItem + kFlagWord2), 0xEFFFFFFFu);
  const testing::StubCall db = f.calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kNewGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  const testing::StubCall state = f.calls_to(kEnterState)[0];
  EXPECT_EQ(state.arg(3), kNewGObj);
  EXPECT_EQ(state.arg(4), 0u);
  EXPECT_EQ(state.arg(5), 2u);
  // Without an owner there is no ownership link.
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.gpr[6] = 0;
  call(kTrailCreate, {kSpawn, kOffFloor, kShowModel, kDb, kTrailEnter}, 0, kGObj);
  EXPECT_TRUE(f.calls_to(kDb).empty());
  EXPECT_EQ(desc[2], 0x70u);
  // 6 is the first index past the table, and 0x80000000 is negative as a signed number, so both
  // bounds are covered. Neither may reach the spawn call.
  for (const u32 index : {6u, 0x80000000u}) {
    f.cpu().regs.gpr[6] = index;
    EXPECT_EQ(call(kTrailCreate, {kSpawn, kOffFloor, kShowModel, kDb, kTrailEnter}, kOwner, kGObj), 0u);
    EXPECT_TRUE(f.calls().empty());
  }
  // After a failed spawn nothing more is called, because there is no item to fill in.
  spawned = 0;
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.gpr[6] = 1;
  EXPECT_EQ(call(kTrailCreate, {kSpawn, kOffFloor, kShowModel, kDb, kTrailEnter}, kOwner, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
}

TEST_F(BriskoThunderTrail, FlickersAndEndsOnceDetached) {
  f.set_u32(kTrailItem + kTrailBall, kGObj);
  f.set_u32(kTrailItem + kFlicker, 0);
  // The counter picks the call: the step that takes it from 0 to 1 clears flag 0x10 on the model
  // and the step from 1 to 2 sets it, so the trail item's flag changes on each frame.
  EXPECT_EQ(call(kTrailAnim, {kSetFlags, kClearFlags}, kTrailGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kClearFlags}));
  EXPECT_EQ(f.calls()[0].arg(3), kTrailModel);
  EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
  EXPECT_EQ(call(kTrailAnim, {kSetFlags, kClearFlags}, kTrailGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetFlags}));
  EXPECT_EQ(u32_at(kTrailItem + kFlicker), 2u);
  f.set_u32(kTrailItem + kOwnerWord, kOwner);
  f.set_u32(kTrailItem + kFlagWord, 0xFFFFFFFF);
  call(kTrailDetach, {kHitboxesOff}, kTrailGObj);
  expect_single_call(kHitboxesOff, kTrailGObj);
  EXPECT_EQ(u32_at(kTrailItem + kTrailBall), 0u);
  EXPECT_EQ(u32_at(kTrailItem + kOwnerWord), 0u);
  EXPECT_EQ(u32_at(kTrailItem + kFlagWord), 0xFFFFEFFFu);
  // The link to the ball is what keeps a trail item alive; with it cleared, the next step answers
  // 1.
  EXPECT_EQ(call(kTrailAnim, {kSetFlags, kClearFlags}, kTrailGObj), 1u);
  call(kTrailDetach, {kHitboxesOff}, 0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(call(kTrailColl, {}, kTrailGObj), 0u);
  // Dropping the owner keeps the ball.
  f.set_u32(kTrailItem + kTrailBall, kGObj);
  f.set_u32(kTrailItem + kOwnerWord, kOwner);
  f.set_u32(kTrailItem + kFlagWord, 0xFFFFFFFF);
  call(kTrailDropOwner, {}, kTrailGObj);
  EXPECT_EQ(u32_at(kTrailItem + kOwnerWord), 0u);
  EXPECT_EQ(u32_at(kTrailItem + kTrailBall), kGObj);
  EXPECT_EQ(u32_at(kTrailItem + kFlagWord), 0xFFFFEFFFu);
  call(kTrailDropOwner, {}, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(BriskoThunderTrail, FollowsTheBallsHistory) {
  // The entries lie on a line, x down by 3 and y up by 2 for each entry of age, so a position
  // names its entry: index 5 reads entry 10, at (70, 70).
  for (u32 n = 0; n < 16; ++n) {
    f.set_f32(kItem + kHistory + 12 * n, 100.0f - 3.0f * f32(n));
    f.set_f32(kItem + kHistory + 12 * n + 4, 50.0f + 2.0f * f32(n));
    f.set_f32(kItem + kHistory + 12 * n + 8, 0.0f);
  }
  f.set_f32(kItem + kSpeed, 3.0f);
  f.set_u32(kTrailItem + kTrailBall, kGObj);
  struct Case {
    const char* what;
    u32 index;
    f32 facing;
  };
  const Case cases[] = {
      {"index 0 facing right", 0, 1.0f}, {"index 5 facing left", 5, -1.0f}, {"index 2 facing not a number", 2, kNaN}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kTrailItem + kTrailIndex, k.index);
    f.set_f32(kTrailItem + kFacing, k.facing);
    f.set_u32(kTrailRoot + 0x14, 0);
    // The ball's queries are ported code here, so each place comes from the ball's real history.
    // The position query runs twice, for this trail item's place and for the next one's.
    call(kTrailPhys, {kPosQuery, kSpeedQuery, kAssert, kMarkSub, kPosQuery, kAtan2, kAssert, kAssert, kMarkSub},
         kTrailGObj);
    const u32 e = 2 * k.index;
    EXPECT_EQ(f32_at(kTrailItem + kPos), 100.0f - 3.0f * f32(e));
    EXPECT_EQ(f32_at(kTrailItem + kPos + 4), 50.0f + 2.0f * f32(e));
    EXPECT_EQ(f32_at(kTrailRoot + 0x34), 2.0f * 3.0f / 4.0f);
    // Entry e minus entry e + 2: 3 * 2 = 6 in x and -2 * 2 = -4 in y, the same for each index
    // because the line is straight.
    const f32 dy = -4.0f, dx = 6.0f;  // toward the next trail item's place, two entries older
    f32 a = std::atan2(dy, dx);
    // Written as a negated comparison so that a facing that is not a number goes the same way as
    // facing left. Facing right gives atan2(-4, 6), about -0.588, and a rotation of 0.588; facing
    // left gives pi - 0.588, about 2.554.
    if (!(k.facing == 1.0f)) a = f32(kPi + f64(a));
    if (std::isnan(k.facing)) {
      EXPECT_TRUE(std::isnan(f32_at(kTrailRoot + 0x1C)));
    } else {
      EXPECT_EQ(f32_at(kTrailRoot + 0x1C), a * -k.facing);
    }
    // The joint is marked once after the scale and once after the rotation.
    EXPECT_EQ(f.calls_to(kMarkSub).size(), 2u);
  }
  // Without a ball the trail item stays where it is and makes no calls.
  f.set_u32(kTrailItem + kTrailBall, 0);
  call(kTrailPhys, {kPosQuery, kSpeedQuery, kAssert, kMarkSub, kPosQuery, kAtan2, kAssert, kAssert, kMarkSub},
       kTrailGObj);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty() || stores_within(kTrailItem, 0x1000).empty());
}

TEST_F(BriskoThunderTrail, ABallWithoutItsRecordGivesTheQueriesFallbacks) {
  // The object is there but has no item record, so both queries take their fallbacks.
  f.set_u32(kGObj + 0x2C, 0);
  f.set_u32(kTrailItem + kTrailBall, kGObj);
  f.set_u32(kTrailItem + kTrailIndex, 3);
  f.set_f32(kTrailItem + kFacing, 1.0f);
  // Values other than zero, so the zeros expected below must have been written by the call.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kTrailItem + kPos + 4 * i, 9.0f);
  f.set_f32(kTrailRoot + 0x34, 9.0f);
  f.set_u32(kTrailRoot + 0x14, 0);
  call(kTrailPhys, {kPosQuery, kSpeedQuery, kAssert, kMarkSub, kPosQuery, kAtan2, kAssert, kAssert, kMarkSub},
       kTrailGObj);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u32_at(kTrailItem + kPos + 4 * i), 0u);
  EXPECT_EQ(u32_at(kTrailRoot + 0x34), 0u);
  const testing::StubCall a = f.calls_to(kAtan2).at(0);
  // Both places come back as zero, so their difference is zero too and the angle is asked for (0,
  // 0).
  EXPECT_EQ(a.farg(1), 0.0);
  EXPECT_EQ(a.farg(2), 0.0);
}

}  // namespace
}  // namespace item_brisko_zu_thunder_test
}  // namespace korv::game::item_brisko_zu_thunder_test
