#pragma once
// The port fixture for the props a fighter holds through one move: an item
// GObj with its record, kind data and table, an owner, stand-ins for the
// item core's calls and for the member's release hook and keep check, and
// the common anatomy (spawn, destroyed, remove, hitlag forwarders, EvtUnk)
// run once.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::held_prop_fixture {

inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kTable = 0x80630000;
inline constexpr u32 kOwner = 0x80640000, kFighter = 0x80641000, kRoot = 0x80644000, kChild = 0x80645000;
inline constexpr u32 kGrandchild = 0x80646000, kVec = 0x80650000;
inline constexpr u32 kColour = 0xC0105;

inline constexpr u32 kRate = 0x8000BA0C, kJointPos = 0x8000B1CC, kBurst = 0x800119DC, kGroundAir = 0x800865CC;
inline constexpr u32 kFacingDir = 0x800865C0, kCharging = 0x800876D4, kDebug = 0x80225DD8, kCreate = 0x80268B18;
inline constexpr u32 kEnterState = 0x80268E5C, kAnimOnce = 0x802694CC, kRemove = 0x8026A8EC, kTake = 0x8026AB54;
inline constexpr u32 kPause = 0x8026B724, kUnpause = 0x8026B73C, kForget = 0x8026B894, kShow = 0x8026BB20;
inline constexpr u32 kHide = 0x8026BB44, kAnimRunning = 0x80272C6C, kRestartAnim = 0x80273670;
inline constexpr u32 kColours = 0x8027CE64, kAssert = 0x80388220, kDirtySub = 0x803732E8;

// The guest addresses of one member and its owner's hooks.
struct Member {
  const char* unit;
  u32 kind;
  u32 spawn, destroyed, remove, enter_hitlag, exit_hitlag, anim, evt_unk;
  u32 release_hook, keep_check;
};

struct PropFixture {
  explicit PropFixture(const Member& m) : member(m) {
    f.register_unit(m.unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandchild);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kTable);
    f.set_u32(kTable, kColour);
    f.set_u32(kItem + item::owner, kOwner);
    f.set_u32(kOwner + 0x2C, kFighter);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(m.keep_check, [this](rt::Cpu& c) { c.regs.gpr[3] = check_result; });
    f.stub(kFacingDir, [this](rt::Cpu& c) { c.regs.fpr[1] = {facing, facing}; });
    f.stub(kCharging, [this](rt::Cpu& c) { c.regs.gpr[3] = charging; });
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    f.stub(kGroundAir, [this](rt::Cpu& c) { c.regs.gpr[3] = airborne; });
    for (const u32 s : {kRate, kJointPos, kBurst, kDebug, kEnterState, kAnimOnce, kRemove, kTake, kPause, kUnpause,
                        kForget, kShow, kHide, kRestartAnim, kColours, kAssert, kDirtySub, m.release_hook})
      f.stub(s);
  }
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  u32 state_entered(size_t i = 0) { return f.calls_to(kEnterState).at(i).arg(4); }

  // The spawn attached to joint r5 of its owner, with the owner's colours;
  // the events and forwarders that every member has.
  void check_common_anatomy() {
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner;
    r.gpr[4] = kVec;
    r.gpr[5] = 17;
    r.gpr[6] = 0;
    r.fpr[1] = {-1.0, -1.0};
    f.call(member.spawn);
    EXPECT_EQ(r.gpr[3], kGObj) << member.unit;
    const u32 desc = f.calls_to(kCreate).at(0).arg(3);
    EXPECT_EQ(w(desc + 0x8), member.kind) << member.unit;
    EXPECT_EQ(w(desc + 0x4), kOwner) << member.unit;
    EXPECT_EQ(single(desc + 0x38), -1.0f) << member.unit;
    if (!f.calls_to(kTake).empty()) {
      EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 17u) << member.unit;
    }
    EXPECT_EQ(f.calls_to(kColours).at(0).arg(5), kColour) << member.unit;
    f.clear_calls();
    if (member.destroyed != 0) {
      run(member.destroyed);
      EXPECT_EQ(f.calls_to(member.release_hook).at(0).arg(3), kOwner) << member.unit;
    }
    f.clear_calls();
    run(member.remove);
    EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj) << member.unit;
    run(member.enter_hitlag);
    run(member.exit_hitlag);
    EXPECT_EQ(f.calls_to(kPause).size(), 1u) << member.unit;
    EXPECT_EQ(f.calls_to(kUnpause).size(), 1u) << member.unit;
    run(member.evt_unk, kOwner);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner) << member.unit;
  }

  // The animation callback keeps the prop while the owner's check says 0 and
  // releases the owner and asks for removal when it says otherwise.
  void check_keep_check(u32 anim) {
    f.set_u32(kItem + item::owner, kOwner);
    f.clear_calls();
    check_result = 0;
    EXPECT_EQ(run(anim), 0u) << member.unit;
    EXPECT_TRUE(f.calls_to(member.release_hook).empty()) << member.unit;
    check_result = 1;
    EXPECT_EQ(run(anim), 1u) << member.unit;
    EXPECT_EQ(f.calls_to(member.release_hook).at(0).arg(3), kOwner) << member.unit;
  }

  const Member member;
  testing::PortFixture f;
  u32 check_result = 0, charging = 0, anim_running = 1, airborne = 0;
  f64 facing = 1.0;
};

}  // namespace korv::game::held_prop_fixture
