#pragma once
// What the item kinds' port-fixture tests share: the guest code a port looks
// in for its call sites, planted as `bl` words in the order of the kind's
// steps, the return address each site gives, a run of one function with the
// item's object in r3, and the check that the calls a function makes itself
// see its guest stack frame.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_kind_fixture {

struct KindFixture : ::testing::Test {
  // frames: the frame size of each function that calls out, by address.
  KindFixture(u32 gobj, const std::map<u32, u32>& frames) : gobj_(gobj), frames_(frames) {}

  void plant(u32 function, const std::vector<u32>& callees) {
    for (u32 k = 0; k < callees.size(); ++k) f.set_u32(function + 4 * k, bl_word(function + 4 * k, callees[k]));
  }
  // The return address of the k-th planted bl of a function.
  static u32 site(u32 function, u32 k) { return function + 4 * k + 4; }
  // The return address of the nth planted bl to target.
  static u32 site_of(u32 function, const std::vector<u32>& planted, u32 target, u32 nth) {
    for (u32 k = 0; k < planted.size(); ++k)
      if (planted[k] == target && nth-- == 0) return site(function, k);
    return 0;
  }
  u32 run(u32 function, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj_;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    expect_frame(function);
    return f.cpu().regs.gpr[3];
  }
  // The calls returning into the function (up to the next one that calls
  // out) begin with r1 its frame below the fixture's stack top.
  void expect_frame(u32 function) {
    const auto frame = frames_.find(function);
    if (frame == frames_.end()) return;
    const auto next = std::next(frame);
    const u32 end = next == frames_.end() ? function + 0x400 : next->first;
    for (const testing::StubCall& call : f.calls())
      if (call.lr > function && call.lr <= end) {
        EXPECT_EQ(call.sp, testing::kStackTop - frame->second) << "frame of " << std::hex << function;
      }
  }
  void expect_state_change(const testing::StubCall& call, u32 state, u32 bits) const {
    EXPECT_EQ(call.target, 0x80268E5Cu);  // Item_80268E5C
    EXPECT_EQ(call.arg(3), gobj_);
    EXPECT_EQ(call.arg(4), state);
    EXPECT_EQ(call.arg(5), bits);
  }
  f32 get(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }

  testing::PortFixture f;

 private:
  u32 gobj_;
  const std::map<u32, u32>& frames_;
};

}  // namespace korv::game::item_kind_fixture
