/*
 * Builds one arrow in guest memory and runs the arrow's functions on it with their outside callees
 * replaced by stubs. A test first sets record words and the stubs' answers, then calls run(),
 * which clears the recorded calls, loads the first two argument registers and keeps the log of
 * stores. It then checks the calls, the stores and the memory. Calls and log belong to the latest
 * run() alone, while guest memory and the answers carry over from one run to the next, so a test
 * that loops over cases must set again what it relies on.
 */
#pragma once
// The bow's arrow on the port fixture, for the tests of its record, states
// and callbacks: the records an arrow port reads, stand-in callees whose
// answers a case sets, and each function's calls planted as guest `bl` words
// in the order of its steps, so that a call made from the wrong one of
// several sites shows in its return address.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "mem/journal.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_arrow_fixture {

// The records lie at least 0x1000 bytes apart, so a stored_in window of 0x1000 on one of them does
// not reach into the next.
inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
inline constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kOther = 0x80698000, kTrailA = 0x806B0000;
inline constexpr u32 kTrailB = 0x806B1000, kShielder = 0x806C0000;

// Callees.
inline constexpr u32 kAtan2 = 0x80022C30, kCollLine = 0x80043558, kLineNormal = 0x80054DFC, kLineOk = 0x80054ED8;
inline constexpr u32 kSpeed = 0x800567C0, kEffect = 0x8005FDDC, kModelScale = 0x800869D4, kShielding = 0x80086A18;
inline constexpr u32 kShieldSize = 0x80094098, kDirty = 0x800C6AFC, kHtUnset = 0x800ECC0C, kHtActive = 0x800ECCCC;
inline constexpr u32 kPvUnset = 0x800FB418, kPvActive = 0x800FB470, kDb = 0x80225DD8, kSpawn = 0x80268B18;
inline constexpr u32 kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC, kHang = 0x8026AB54, kSound = 0x8026AE84;
inline constexpr u32 kForget = 0x8026B894, kHide = 0x8026BB44, kLineCheck = 0x8026EA20, kDraw = 0x8026EECC;
inline constexpr u32 kDamage = 0x80272460, kShow = 0x80272A18, kNotFighter = 0x80272D40, kLife = 0x80273130;
inline constexpr u32 kSetLife = 0x80275158, kExpire = 0x802756D0, kItemEffect = 0x802787B4, kCos = 0x80326240;
inline constexpr u32 kSin = 0x803263D4, kDispAll = 0x803709DC, kRemoveAll = 0x80371590, kMarkSub = 0x803732E8;
inline constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kRenderMode = 0x80390EB8, kAssert = 0x80388220;

// The arrow's functions.
inline constexpr u32 kRender = 0x802A7D8C, kTrailStep = 0x802A7E40, kTrailRelease = 0x802A8330;
inline constexpr u32 kHeldPoints = 0x802A8398, kCreate = 0x802A83E0, kDestroyed = 0x802A8984, kRemove = 0x802A8A7C;
inline constexpr u32 kPickedUp = 0x802A8AF8, kAnim0 = 0x802A8B20, kFlight = 0x802A8C7C, kAnim1 = 0x802A8CC8;
inline constexpr u32 kPhys1 = 0x802A90F0, kColl1 = 0x802A9138, kAnim2 = 0x802A934C, kPhys2 = 0x802A93B4;
inline constexpr u32 kStick = 0x802A9458, kAnim4 = 0x802A96E4, kColl4 = 0x802A98E8, kDmgDealt = 0x802A9A80;
inline constexpr u32 kHitShield = 0x802A9B08, kClanked = 0x802A9CE0, kReflected = 0x802A9D4C, kEvtUnk = 0x802AA034;

// Item fields.
inline constexpr u32 kKind = 0x10, kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kOwnerWord = 0x518;
inline constexpr u32 kShieldGObj = 0xCF4, kHeldPart = 0xDC4, kFlagWord = 0xDC8;
// kVar0 and kVar1 serve as the shown flags of trail A and trail B when the arrow is drawn.
inline constexpr u32 kVar0 = 0xDAC, kVar1 = 0xDB0, kVar2 = 0xDB4, kVar3 = 0xDB8, kPrevPos = 0xDEC;
// The trail history has four entries in two arrays: positions of 12 bytes from 0xDF8 and rotations
// of 16 bytes from 0xE28. They fill the space exactly, as 0xE28 + 4 * 16 = 0xE68 is the launch
// angle, so an index of 4 would overwrite other fields.
inline constexpr u32 kTrailPos = 0xDF8, kTrailRot = 0xE28, kLaunchAngle = 0xE68, kWobbleCount = 0xE70;
inline constexpr u32 kReleased = 0xE74, kDamageVar = 0xE78, kFlightFrames = 0xE84, kTrailAVar = 0xE88;
inline constexpr u32 kTrailBVar = 0xE8C, kOwnerScale = 0xE94, kShieldFighter = 0xE98, kShieldCenter = 0xE9C;
inline constexpr u32 kShieldRadius = 0xEA8, kShieldAngle = 0xEAC, kArrowOwner = 0xEB4, kHitLine = 0xEB8;
inline constexpr u32 kLineAngle = 0xEBC, kPrevLineAngle = 0xEC0, kExpiredFrames = 0xEC4;

// Attribute block fields.
inline constexpr u32 kFlightLife = 0x00, kHitSpeedFactor = 0x14, kStuckLife = 0x18, kGravity = 0x1C;
inline constexpr u32 kMaxAngle = 0x20;

// Comparing bit patterns catches a last-bit rounding difference and tells 0.0 from -0.0, which a
// float comparison would not.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct ArrowFixture : ::testing::Test {
  ArrowFixture() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + kKind, 64);
    f.set_f32(kItem + kFacing, 1.0f);
    f.set_u32(kItem + kOwnerWord, kOwner);
    // The two owner words agree from the start, so an arrow counts as still owned unless a test
    // changes one of them.
    f.set_u32(kItem + kArrowOwner, kOwner);
    f.set_f32(kItem + kOwnerScale, 1.375f);
    // Entry n lands at byte 4 * n of the attribute block, so kHitSpeedFactor at 0x14 reads entry
    // 5, 0.625, and kStuckLife at 0x18 reads entry 6, 300.
    const f32 attrs[9] = {90.0f, 2.5f, 7.75f, 4.0f, 11.3f, 0.625f, 300.0f, -0.5f, 1.0f};
    for (u32 n = 0; n < 9; ++n) f.set_f32(kAttrs + 4 * n, attrs[n]);
    f.set_f32(0x804DCE28, 0.017453292f);
    // Neighbouring entries differ, 4.0 up to 10.0 in one table and -2.0 down to -5.0 in the other,
    // so a wrong index or the wrong table shows in the result.
    for (u32 n = 0; n < 7; ++n) {
      f.set_f32(0x803F6AA4 + 4 * n, 4.0f + f32(n));
      f.set_f32(0x803F6A84 + 4 * n, -2.0f - 0.5f * f32(n));
    }
    f.stub(kSpawn, [this](rt::Cpu& c) {
      // The descriptor lies in the caller's stack frame, so its 0x48 bytes are copied at the
      // moment of the call, before the frame can be reused.
      desc.clear();
      for (u32 k = 0; k < 0x48; ++k) desc.push_back(rt::read8(c, c.regs.gpr[3] + k));
      c.regs.gpr[3] = spawned;
    });
    // Float answers fill both halves of the paired register f1.
    f.stub(kModelScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {model_scale, model_scale}; });
    f.stub(kShieldSize, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(3.0f + f32(k)));
      c.regs.fpr[1] = {shield_size, shield_size};
    });
    f.stub(kAtan2, [this](rt::Cpu& c) {
      f64 v = 0.25;
      // Queued answers are used front first, one for each call; once the queue is empty the answer
      // is 0.25.
      if (!atan2_answers.empty()) {
        v = f64(f32(atan2_answers.front()));  // a single, as the guest's atan2f gives
        atan2_answers.pop_front();
      }
      c.regs.fpr[1] = {v, v};
    });
    // Cosine and sine are fixed whatever the angle, differ from each other and are exact in
    // binary, so a swapped pair shows and expected positions need no tolerance.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kLife, [this](rt::Cpu& c) { c.regs.gpr[3] = life_out; });
    f.stub(kLineCheck, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[6], bits(normal[0]));
      rt::write32(c, c.regs.gpr[6] + 4, bits(normal[1]));
      c.regs.gpr[3] = line_hit;
    });
    f.stub(kLineNormal, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(normal[0]));
      rt::write32(c, c.regs.gpr[4] + 4, bits(normal[1]));
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    f.stub(kLineOk, [this](rt::Cpu& c) { c.regs.gpr[3] = line_ok; });
    f.stub(kShielding, [this](rt::Cpu& c) { c.regs.gpr[3] = shielding; });
    f.stub(kNotFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = not_fighter; });
    f.stub(kHtActive, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter_answer; });
    f.stub(kPvActive, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter_answer; });
    // The answer carries the argument in its low bits, so pass 5 gives 0x807A0005 and a test can
    // see which pass a mode came from.
    f.stub(kRenderMode, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807A0000 + c.regs.gpr[3]; });
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + 0x24, c.regs.gpr[4]); });
    // These have no handler: the call is recorded and returns. That includes kAssert, so a test
    // that needs a failed check to stop the code must stub it again.
    for (const u32 callee :
         {kCollLine, kSpeed, kEffect, kDirty, kHtUnset, kPvUnset, kDb,         kDestroy, kHang,      kSound,   kForget,
          kHide,     kDraw,  kDamage, kShow,  kSetLife, kExpire,  kItemEffect, kDispAll, kRemoveAll, kMarkSub, kAssert})
      f.stub(callee);
    // Each list names the call sites in code order, including those a single run skips, and
    // repeats a callee for each of its sites. Adding or dropping an entry shifts the return offset
    // of all that follow it.
    plant(kCreate, {kSpawn, kSetLife, kModelScale, kHang, kDb});
    plant(kPickedUp, {kEnterState});
    plant(kRender, {kRenderMode, kDispAll, kRenderMode, kDispAll, kDraw});
    plant(kTrailRelease, {kRemoveAll, kRemoveAll});
    plant(kRemove, {kRemoveAll, kRemoveAll, kDestroy});
    plant(kTrailStep, {kAssert, kAssert, kAssert,  kAssert, kMarkSub, kAssert, kAssert, kMarkSub,
                       kAssert, kAssert, kAssert,  kAssert, kMarkSub, kAssert, kAssert, kMarkSub,
                       kAssert, kAssert, kMarkSub, kAssert, kAssert,  kAssert, kAssert, kMarkSub});
    plant(kAnim0, {kAssert, kAssert, kMarkSub, kPvActive, kHtActive});
    plant(kAnim1, {kAssert, kAssert, kMarkSub, kDamage, kShow,   kAssert, kAssert, kDirty,  kAssert, kAssert,
                   kDirty,  kAssert, kAssert,  kAssert, kAssert, kDirty,  kShow,   kAssert, kAssert, kDirty,
                   kAssert, kAssert, kDirty,   kAssert, kAssert, kAssert, kAssert, kDirty,  kLife,   kTrailRelease});
    plant(kColl1, {kAtan2, kAtan2, kAssert, kAssert, kMarkSub, kLineCheck, kLineOk, kCollLine, kSpeed, kAtan2, kStick,
                   kTrailStep});
    plant(kAnim2, {kShielding, kLife, kTrailRelease});
    plant(kPhys2, {kModelScale, kShieldSize, kCos, kSin});
    plant(kStick, {kAssert, kAssert, kMarkSub, kSetLife, kRandi, kEnterState, kAssert, kAssert, kMarkSub, kRemoveAll,
                   kRemoveAll, kSound, kSound, kEffect});
    plant(kAnim4, {kRandf, kRandf, kAssert, kAssert, kMarkSub, kLife, kTrailRelease, kItemEffect, kExpire, kHide});
    plant(kColl4, {kTrailStep, kLineOk, kCollLine, kSpeed, kLineNormal, kAtan2, kAssert, kAssert, kMarkSub});
    plant(kDmgDealt, {kRemoveAll, kRemoveAll});
    plant(kClanked, {kRemoveAll, kRemoveAll});
    plant(kHitShield, {kNotFighter, kAssert, kAssert, kMarkSub, kSetLife, kEnterState, kTrailRelease, kModelScale,
                       kShieldSize, kAtan2, kCos, kSin});
    plant(kReflected,
          {kRemoveAll, kRemoveAll, kAssert, kAssert, kMarkSub, kAssert, kAssert, kMarkSub, kAssert, kAssert, kMarkSub});
    // Both fighter routines are planted although a run takes at most one, so the first kRemoveAll
    // is the third site and returns to offset 12.
    plant(kDestroyed, {kPvUnset, kHtUnset, kRemoveAll, kRemoveAll});
    plant(kEvtUnk, {kForget});
    plant(kFlight, {kSetLife, kEnterState});
    f.register_unit("vantor/it/kinds/ithestorarrow");
  }
  void plant(u32 fn, std::initializer_list<u32> callees) {
    item_smoke::plant(f, fn, callees);
    // The copy kept here is what site() searches; a function planted without it would make site()
    // throw.
    planted[fn] = std::vector<u32>(callees);
  }
  // The return offset of the nth planted call of target in fn.
  u32 site(u32 fn, u32 target, u32 nth) const {
    const std::vector<u32>& list = planted.at(fn);
    for (u32 k = 0; k < list.size(); ++k)
      if (list[k] == target && nth-- == 0) return 4 * k + 4;
    // Real offsets start at 4, so 0 means there is no such site, and a comparison built on it
    // fails.
    return 0;
  }
  u32 run(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    // Only r3 and r4 are loaded here. A function with more arguments needs r5 and up, or the float
    // registers, set just before the call.
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    // The stack pointer must be back at its start, which catches a frame that is opened and not
    // closed.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  std::vector<testing::StubCall> calls_to(u32 target) const { return f.calls_to(target); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 fl(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // The offsets from base of the stores made in [base, base + size), in order.
  std::vector<u32> stores_within(u32 base, u32 size) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + size) out.push_back(e.addr - base);
    return out;
  }
  bool stored_in(u32 base, u32 size) const { return !stores_within(base, size).empty(); }

  testing::PortFixture f;
  // Replaced as a whole by run(), so checks on an earlier run must come before the next one.
  mem::WriteLog log;
  std::map<u32, std::vector<u32>> planted;
  std::vector<u8> desc;
  std::deque<f64> atan2_answers;
  u32 spawned = kGObj, life_out = 0, line_hit = 0, line_ok = 1, shielding = 1, not_fighter = 0;
  u32 fighter_answer = 0, randi = 2;
  f64 model_scale = 2.0, shield_size = 3.0;
  f32 normal[2] = {0.6f, 0.8f};
};

}  // namespace korv::game::item_hestor_arrow_fixture
