/*
 * Builds guest memory for one item and runs a single kind function on it. The constructor fills
 * the records with recognisable values and stubs the callees. run() then writes one branch word
 * per expected call at the function's address, sets the first argument and makes the call. Since
 * the words are laid out in call order, a recorded return address identifies the call site.
 * Afterwards main_calls and rotation_stores filter the recorded calls and the write log for the
 * tests to compare.
 */
#pragma once
// The wandering walker's records on the port fixture, with stand-ins at all
// its callees: an item facing -1 on a root joint whose first child is the
// carried model, fixture values that show a dropped store, and the guest
// addresses of the kind's functions and callees.
#include <bit>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "guest_branch.h"
#include "item_kind_port.h"
#include "item_smoke.h"

namespace korv::game::item_walker_kind {

// The records lie at least 0x1000 bytes apart, and the item fields used here end below 0xE00, so
// an address in the write log belongs to one record only.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kChild = 0x80621000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80631000, kCommonAttrs = 0x80632000, kCommonData = 0x80633000;
// A second root joint that tests swap in at kGObj + 0x28 during a call, to find out whether a
// function reads the joint before or after that call.
constexpr u32 kOtherJoint = 0x80622000;

// Kind functions.
constexpr u32 kSpawned = 0x80281164, kEnterPause = 0x80281390, kAnim0 = 0x802813F8, kPhys0 = 0x802816F0,
              kColl0 = 0x802816F4, kAfterSlide = 0x80281734, kEnterWalk = 0x802817A0, kAnim1 = 0x80281AB4,
              kPhys1 = 0x80281B44, kColl1 = 0x80281B7C, kEnterTurnBack = 0x80281C6C, kAnim2 = 0x80281D00,
              kPhys2 = 0x80281E30, kColl2 = 0x80281E34, kEnterFall = 0x80282074, kAnim3 = 0x802820CC,
              kPhys3 = 0x80282130, kColl5 = 0x80282160, kPickedUp = 0x8028218C, kAnim4 = 0x802824B8,
              kPhys4 = 0x802826F4, kDropped = 0x802826F8, kThrown = 0x802829FC, kAnim5 = 0x80282AC0,
              kPhys5 = 0x80282AC8, kEnteredAir = 0x80282B14, kAnim6 = 0x80282B84, kPhys6 = 0x80282BA8,
              kColl6 = 0x80282BAC, kEnterSpawnFall = 0x80282BFC, kAnim8 = 0x80282C54, kPhys8 = 0x80282C78,
              kColl8 = 0x80282CA8, kEnterWait = 0x80282CD4, kAnim7 = 0x80282D48, kPhys7 = 0x80282DA0,
              kColl7 = 0x80282DA4, kEnterQuarterTurn = 0x80282DE4, kAnim9 = 0x802830F4, kPhys9 = 0x802832A8,
              kColl9 = 0x802832AC, kAnim10 = 0x80283504, kPhys10 = 0x80283550, kColl10 = 0x80283554,
              kDmgReceived = 0x80283588, kAnim11 = 0x802838FC, kPhys11 = 0x80283960, kColl11 = 0x80283990,
              kDmgDealt = 0x802839BC;

// Callees.
constexpr u32 kEnterState = 0x80268E5C, kSetAnimFrame = 0x80268DD4, kLoopSound = 0x8026AF0C,
              kLanded = 0x8026B390, kGroundStep = 0x8026D62C, kLedgeStep = 0x8026D8A4, kAirStep = 0x8026E15C,
              kSlideStep = 0x8026E8C4, kHitboxesOff = 0x802725D4, kFall = 0x80272860, kAnimEnded = 0x80272C6C,
              kBounceOffVictim = 0x80272DB0, kCountDown = 0x80273130, kApplyScale = 0x80274484,
              kSpin = 0x80274658, kOnGround = 0x802762B0, kInAir = 0x802762BC, kWallContact = 0x80276308,
              kAfterGround = 0x80276CB8, kSetRate = 0x8000BA0C, kSetMtxDirty = 0x800C6AFC,
              kClearFlagsAll = 0x80371F9C, kSetMtxDirtySub = 0x803732E8, kAssert = 0x80388220,
              kRandi = 0x80380580;

// Holds 32-bit entries, four bytes apart. The fixture leaves them unset, so a test that plays a
// sound fills them first.
constexpr u32 kSoundTable = 0x803F56B8;
// Guest addresses of the strings handed to kAssert: the file as its first argument and the failed
// condition as its third. Tests compare the addresses, not the text.
constexpr u32 kAssertFile = 0x804D5200, kAssertNull = 0x804D5208, kAssertQuat = 0x803F5690;

// Kind variables and the fields the kind writes.
constexpr u32 kWaitTimer = 0xDD4, kTurnPhase = 0xDD8, kTurnAngle = 0xDDC, kThrowScale = 0xDE0, kLastPos = 0xDE4,
              kPauseTimer = 0xDF0, kFloorNormal = 0xDF8;
// Byte offsets from kItem. The velocity, position and floor vector are three floats each, x, y, z,
// at steps of four bytes.
constexpr u32 kState = 0x24, kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kFloorVec = 0x4CC, kOwner = 0x518,
              kAnimFrame = 0x5CC, kAnimRate = 0x5D0, kTimer = 0xD44, kSteep = 0xD5C;

// Must stay a double. Rounded to float, half of it would equal the quarter turn's starting angle,
// and the tiny yaw expected there would come out as zero.
constexpr f64 kPi = 3.141592653589793;

// Comparing bit patterns separates 0.0 from -0.0 and lets a NaN equal itself, which a float
// comparison cannot do.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The facing yaw y(e): facing x pi/2 + facing x e, fused, rounded once.
inline f32 facing_yaw(f32 facing, f32 e) { return f32(std::fma(kPi / 2.0, f64(facing), f64(facing * e))); }

// Each object is a complete starting state. A test changes single fields after construction and
// before run(), and takes a new object when it needs the starting values again.
struct WalkerFixture : item_kind_port::KindPort {
  WalkerFixture() {
    f.register_unit("vantor/it/kinds/itplimmo");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // The carried model is found as the root joint's first child, so functions that clear its flag
    // must pass kChild and not kJoint.
    f.set_u32(kJoint + 0x10, kChild);
    f.set_u32(kJoint + 0x14, 0);  // no quaternion, matrix not yet dirty: every store marks it
    // Puts 9.5 in all three angles of both joints. A skipped zeroing store leaves 9.5 behind, and
    // a store to the wrong joint shows too.
    for (const u32 j : {kJoint, kOtherJoint})
      for (u32 o = 0x1C; o < 0x28; o += 4) f.set_f32(j + o, 9.5f);
    f.set_f32(kItem + kFacing, -1.0f);
    // State 1 is the one kEnterWalk enters, so functions start from a walking item unless a test
    // says otherwise.
    f.set_u32(kItem + kState, 1);
    f.set_u32(kItem + kOwner, 0x80699990);
    f.set_f32(kItem + kAnimRate, 7.25f);
    f.set_u32(kItem + kSteep, 0x77);
    // The two bytes start as opposites: all ones shows which bits are cleared, all zeros shows
    // which are set.
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.set_u8(kItem + 0xDCB, 0x00);
    // Each component gets its own value, such as 3.5, 4.5, 5.5 for the velocity, so a swapped or
    // missing component cannot pass unnoticed.
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kItem + kVel + 4 * i, 3.5f + f32(i));
      f.set_f32(kItem + kPos + 4 * i, 11.0f + f32(i));
      f.set_f32(kItem + kLastPos + 4 * i, -21.0f - f32(i));
      f.set_f32(kItem + kFloorVec + 4 * i, 0.125f * f32(i + 1));
    }
    // These attributes come back in the tests: 1.75 as the carried and thrown rate, 45 as the wait
    // timer, 2.5 as the walking speed. 7 and -13 are stored as integers for the hop, the second in
    // two's complement.
    f.set_f32(kAttrs + 0x0, 1.75f);
    f.set_u32(kAttrs + 0x4, 45);
    f.set_f32(kAttrs + 0x8, 2.5f);
    f.set_u32(kAttrs + 0xC, 30);
    f.set_u32(kAttrs + 0x10, 7);
    f.set_u32(kAttrs + 0x14, u32(-13));
    f.set_f32(kCommonAttrs + 0x10, 0.0625f);
    f.set_f32(kCommonAttrs + 0x14, -2.75f);
    f.set_f32(kCommonData + 0x68, 0.3f);
    for (const u32 callee :
         {kEnterState, kSetAnimFrame, kLoopSound, kLanded, kGroundStep, kLedgeStep, kAirStep, kSlideStep,
          kHitboxesOff, kFall, kAnimEnded, kBounceOffVictim, kCountDown, kApplyScale, kSpin, kOnGround, kInAir,
          kWallContact, kAfterGround, kSetRate, kSetMtxDirty, kClearFlagsAll, kSetMtxDirtySub, kAssert, kRandi})
      f.stub(callee);
  }

  // Runs fn with r3 = the GObj, its code planted with the calls in order
  // (the kind's usual ones when none are given).
  u32 run(u32 fn, std::initializer_list<u32> sites = {}) {
    // An empty list means the usual sites, so a test cannot use it to ask for none at all.
    if (sites.size() != 0)
      item_smoke::plant(f, fn, sites);
    else
      plant_usual(fn);
    return call(fn, {}, kGObj);
  }
  // Every callee the Part names for fn, in its order, then the joint
  // stores' matrix marks and assertions (two per store).
  void plant_usual(u32 fn) {
    std::vector<u32> sites;
    const auto add = [&](std::initializer_list<u32> l) { sites.insert(sites.end(), l); };
    // One mark for each of the four rotation stores of a sideways turn: X, Y, Z and Y again. The
    // parameter exists because some functions call kSetMtxDirty and others kSetMtxDirtySub.
    const auto face_sideways = [&](u32 mark) {
      for (int i = 0; i < 4; ++i) sites.push_back(mark);
    };
    switch (fn) {
      case kEnterWalk: add({kOnGround, kEnterState, kSetRate}); face_sideways(kSetMtxDirtySub); break;
      case kEnterQuarterTurn: add({kEnterState, kSetRate}); face_sideways(kSetMtxDirtySub); break;
      case kSpawned: add({kLanded, kEnterSpawnFall, kSetMtxDirtySub, kSetMtxDirtySub, kSetMtxDirtySub}); break;
      case kPickedUp: add({kEnterState, kClearFlagsAll, kSetRate}); face_sideways(kSetMtxDirtySub); break;
      case kDropped: add({kLanded, kClearFlagsAll, kEnterState, kSetRate}); face_sideways(kSetMtxDirtySub); break;
      // Lists the calls of both paths, from carried and already flying, so kEnterState appears
      // twice although one run takes only one path.
      case kThrown: add({kEnterState, kLanded, kClearFlagsAll, kEnterState, kSetRate, kApplyScale}); break;
      case kEnteredAir: add({kEnterState, kEnterState, kSetRate}); break;
      case kDmgDealt: add({kRandi, kLoopSound, kBounceOffVictim, kHitboxesOff}); break;
      case kDmgReceived: add({kEnterState, kInAir, kSetRate}); face_sideways(kSetMtxDirtySub); add({kCountDown}); break;
      case kAnim0: face_sideways(kSetMtxDirtySub); add({kEnterWalk}); break;
      case kAnim1: add({kSetRate, kAnimEnded, kEnterState}); break;
      case kAnim2: add({kAnimEnded, kEnterState, kSetMtxDirtySub}); break;
      case kAnim3: case kAnim11: add({kAnimEnded, kEnterState}); break;
      case kAnim4: add({kAnimEnded, kEnterState, kClearFlagsAll, kSetRate}); face_sideways(kSetMtxDirty); break;
      case kAnim7: add({kEnterQuarterTurn}); break;
      case kAnim9: add({kSetMtxDirtySub, kAnimEnded, kEnterState}); break;
      case kAnim10: add({kSetRate}); break;
      case kColl1: add({kLedgeStep, kEnterFall, kWallContact, kEnterTurnBack, kEnteredAir, kAfterGround}); break;
      case kColl2: add({kGroundStep, kOnGround, kEnterState, kSetRate}); face_sideways(kSetMtxDirty); add({kAfterGround}); break;
      case kColl9:
        add({kGroundStep, kOnGround, kEnterState, kSetRate});
        face_sideways(kSetMtxDirty);
        add({kSetAnimFrame, kAfterGround});
        break;
      case kAfterSlide: add({kEnterTurnBack, kEnterWalk, kEnterTurnBack, kEnterWalk}); break;
      default: break;
    }
    // Two checks, null and then quaternion, for up to four stores. They come last, so tests find
    // them by counting the sites before them. Functions without a case above get these eight and
    // nothing else.
    for (int i = 0; i < 8; ++i) sites.push_back(kAssert);
    u32 at = fn;
    for (const u32 c : sites) {
      // A branch word encodes the distance to its target, so it has to be built for the address
      // where it will stand.
      f.set_u32(at, bl_word(at, c));
      at += 4;
    }
  }
  // Calls other than the stores' matrix marks and assertions.
  std::vector<u32> main_calls() const {
    std::vector<u32> out;
    for (const u32 t : targets())
      if (t != kSetMtxDirtySub && t != kSetMtxDirty && t != kAssert) out.push_back(t);
    return out;
  }
  // The rotation stores made to joint j, as (field offset, value) in order.
  std::vector<std::pair<u32, f32>> rotation_stores(u32 j) const {
    std::vector<std::pair<u32, f32>> out;
    // Guest words are big-endian, so the first logged byte becomes the top one: 3F 80 00 00 reads
    // as 1.0. Writes of other sizes are skipped, and the range covers just the three angles.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= j + 0x1C && e.addr < j + 0x28 && e.data.size() == 4)
        out.emplace_back(e.addr - j, std::bit_cast<f32>(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 |
                                                        u32(e.data[2]) << 8 | u32(e.data[3])));
    return out;
  }
};

}  // namespace korv::game::item_walker_kind
