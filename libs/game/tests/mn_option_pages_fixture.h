#pragma once
// The option and data pages of the main menu on the port fixture: one unit
// registered, the engine and menu callees stand-ins (GObjs, procs, texts
// and records from bump allocators, joints found by index at fixed
// addresses, the menu steppers answering a frame the test sets), and each
// function's call sites planted so that the ports' calls resolve.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_option_pages {

namespace callee {
constexpr u32 FindJoint = 0x80011E24;  // lb_80011E24
constexpr u32 LoadSections = 0x80016AF0;
constexpr u32 SaveChanges = 0x8001CE00;
constexpr u32 Sound = 0x80024030;
constexpr u32 MenuInput = 0x80229624;
constexpr u32 SceneExit = 0x80229860;
constexpr u32 MenuSwitch = 0x80229894;
constexpr u32 StepRange = 0x8022EC18;
constexpr u32 StepLoop = 0x8022ED6C;
constexpr u32 FrameOf = 0x8022F298;
constexpr u32 Colour = 0x8022F3D8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ReqAnimAll = 0x8036F8BC;
constexpr u32 AddAnimAll = 0x8036FB5C;
constexpr u32 AnimAll = 0x80370928;
constexpr u32 LoadJoint = 0x80370E44;
constexpr u32 SetFlags = 0x80371D00;
constexpr u32 SetFlagsAll = 0x80371D9C;
constexpr u32 ClearFlags = 0x80371F00;
constexpr u32 ClearFlagsAll = 0x80371F9C;
constexpr u32 SetMtxDirtySub = 0x803732E8;
constexpr u32 MemAlloc = 0x8037F1E4;
constexpr u32 Assert = 0x80388220;
constexpr u32 SetupProc = 0x8038FD54;
constexpr u32 RemoveProc = 0x8038FE24;
constexpr u32 GObjCreate = 0x803901F0;
constexpr u32 GObjFree = 0x80390228;
constexpr u32 SetupGXLink = 0x8039069C;
constexpr u32 GObjObject = 0x80390A70;
constexpr u32 InitUserData = 0x80390B68;
constexpr u32 TextCreate = 0x803A5ACC;
constexpr u32 TextFree = 0x803A5CC4;
constexpr u32 TextMessage = 0x803A6368;
}  // namespace callee

// MainMenuState and the lock-out.
constexpr u32 kPage = 0x804A04F0, kPrevPage = 0x804A04F1, kCursor = 0x804A04F2;
constexpr u32 kEvents = 0x804A04F8, kConfirmed = 0x804A0501;
constexpr u32 kLock = 0x804D6BC8;
constexpr u32 kArchive = 0x804D6BB8;
constexpr u32 kRunPhase = 0x804D783C;
constexpr u32 kCurrentProc = 0x804D7838;
constexpr u32 kJObjKind = 0x804D7849;

// Where the stand-ins put what they make.
constexpr u32 kGObjs = 0x80620000;  // 0x400 apart
constexpr u32 kProcs = 0x80630000;  // 0x40 apart
constexpr u32 kTexts = 0x80640000;  // 0x100 apart
constexpr u32 kRecords = 0x80680000;
constexpr u32 kRoot = 0x80700000;  // the loaded joint tree
constexpr u32 kRunningProc = 0x80690000;

// The joint lb_80011E24 finds for index i under any root.
constexpr u32 joint_at(u32 i) { return 0x80710000 + 0x100 * i; }

struct Pages : ::testing::Test {
  testing::PortFixture f;
  u32 gobjs = 0, procs = 0, texts = 0;
  u32 record = kRecords;  // 0: the allocation fails
  u32 input = 0;
  f64 reached = 0.0;  // the frame the range steppers return
  f64 now = 0.0;      // the frame mn_8022F298 returns

  void SetUp() override {
    using namespace callee;
    f.set_u8(kRunPhase + 3, 0xC6);  // low two bits 2
    f.set_u32(kCurrentProc, kRunningProc);
    f.set_u8(kJObjKind, 0x9A);
    f.set_u32(kArchive, 0x80750000);
    f.stub(GObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = kGObjs + 0x400 * gobjs++; });
    f.stub(SetupProc, [this](rt::Cpu& c) {
      const u32 p = kProcs + 0x40 * procs++;
      rt::write8(c, p + 0x0D, 0xFF);
      c.regs.gpr[3] = p;
    });
    f.stub(MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = record; });
    f.stub(TextCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * texts++; });
    f.stub(LoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(FindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint_at(c.regs.gpr[5])); });
    f.stub(MenuInput, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    f.stub(StepRange, [this](rt::Cpu& c) { c.regs.fpr[1] = {reached, reached}; });
    f.stub(StepLoop, [this](rt::Cpu& c) { c.regs.fpr[1] = {reached, reached}; });
    f.stub(FrameOf, [this](rt::Cpu& c) { c.regs.fpr[1] = {now, now}; });
    f.stub(Assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // The GObj keeps its object at +0x28 and its user data at +0x2C.
    f.stub(GObjObject, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.stub(InitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    for (const u32 a : {LoadSections, SaveChanges, Sound, SceneExit, MenuSwitch, Colour, OSReport, ReqAnimAll,
                        AddAnimAll, AnimAll, SetFlags, SetFlagsAll, ClearFlags, ClearFlagsAll, SetMtxDirtySub,
                        RemoveProc, GObjFree, SetupGXLink, TextFree, TextMessage})
      f.stub(a);
  }

  // The function's guest code: n bl's to each callee in turn, so that the
  // K-th call of a port to a callee returns after the K-th of them.
  void plant(u32 fn, const std::vector<std::pair<u32, u32>>& callees) { plant_call_counts(f, fn, callees); }

  // Calls fn with r3 and checks the stack pointer comes back.
  mem::WriteLog run(u32 fn, u32 r3 = 0) {
    f.cpu().regs.gpr[3] = r3;
    const u32 sp = f.cpu().regs.gpr[1];
    auto log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    return log;
  }

  // The frames the recorded calls of `target` carried in f1, in order.
  std::vector<f64> f1_of(u32 target) const {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.farg(1));
    return out;
  }
  // Argument register n of the recorded calls of `target`, in order.
  std::vector<u32> arg_of(u32 target, u32 n) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // The callees of the recorded calls in order, among `watched`.
  std::vector<u32> order_of(const std::vector<u32>& watched) const {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 w : watched)
        if (c.target == w) out.push_back(w);
    return out;
  }
};

// The page's entry steps every entry takes: lock 5, page ids, cursor 0.
inline void expect_page_entered(testing::PortFixture& f, u8 page, u8 previous) {
  EXPECT_EQ(rt::read16(f.cpu(), kLock), 5u);
  EXPECT_EQ(rt::read8(f.cpu(), kPrevPage), previous);
  EXPECT_EQ(rt::read8(f.cpu(), kPage), page);
  EXPECT_EQ(rt::read16(f.cpu(), kCursor), 0u);
}

// The archive call: the first eight words in r3..r10, the last name and the
// closing 0 in the caller's parameter words, no float flag.
inline void expect_sections_loaded(testing::PortFixture& f, u32 sections, const std::vector<u32>& names) {
  const auto load = f.calls_to(callee::LoadSections);
  ASSERT_EQ(load.size(), 1u);
  const auto& c = load[0];
  EXPECT_EQ(c.arg(3), 0x80750000u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(c.arg(4 + 2 * k), sections + 4 * k);
    EXPECT_EQ(c.arg(5 + 2 * k), names[k]);
  }
  EXPECT_EQ(c.arg(10), sections + 12);
  EXPECT_EQ(rt::read32(f.cpu(), c.sp + 8), names[3]);
  EXPECT_EQ(rt::read32(f.cpu(), c.sp + 12), 0u);
  EXPECT_FALSE(c.float_args());
}

// The information line: box {-9.5, 9.1, 17, 364.68332, 38.387718} on
// canvas 1, scale 0.0521 in both fields, then the message.
inline void expect_page_text(testing::PortFixture& f, const testing::StubCall& create, u32 text, u32 message) {
  EXPECT_EQ(create.arg(3), 0u);
  EXPECT_EQ(create.arg(4), 1u);
  const f32 box[5] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(create.farg(1 + i), f64(box[i])) << "f" << 1 + i;
  EXPECT_EQ(rt::read32(f.cpu(), text + 0x24), 0x3D5566CFu);
  EXPECT_EQ(rt::read32(f.cpu(), text + 0x28), 0x3D5566CFu);
  bool shown = false;
  for (const auto& c : f.calls_to(callee::TextMessage))
    if (c.arg(3) == text && c.arg(4) == message) shown = true;
  EXPECT_TRUE(shown) << "message " << message;
}

}  // namespace korv::game::mn_option_pages
