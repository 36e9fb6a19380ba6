// Snapshot capture: the set-up, the request and its assertion, the render
// callback's copy and three waiting frames, and the collector.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// Follows one state word through a snapshot: 0 is idle, 1 is requested, 2 to 4 are waiting frames
// and 5 is ready. The request sets 1, the first render callback makes the copy and moves to 2, and
// three more callbacks lead to 5. Collecting returns the pixel pointer at 5 and goes back to 0;
// before that it returns 0 and changes nothing. The set-up test checks how the callback is
// registered and the image prepared.
constexpr u32 kState = 0x80453060;
constexpr u32 kImage = 0x80453064;
constexpr u32 kSetUp = 0x800316B4;
constexpr u32 kRequest = 0x800315C8;
constexpr u32 kRender = 0x80031640;
constexpr u32 kCollect = 0x80031618;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kSetupGXLinkMax = 0x8039075C;
constexpr u32 kImageSetUp = 0x800121FC;
constexpr u32 kCopyFrame = 0x800122C8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kPixels = 0x80A00000;

std::unique_ptr<PortFixture> snap_fixture() {
  auto f = std::make_unique<PortFixture>();
  f->register_unit("vantor/cm/cmsnap");
  // The first word of the image holds the pixel pointer, the value the collector hands out once
  // the state is 5.
  f->set_u32(kImage, kPixels);
  f->stub(kCopyFrame);
  f->stub(kAssert);
  return f;
}

u32 state(PortFixture& f) { return rt::read32(f.cpu(), kState); }

u32 collect(PortFixture& f) {
  // A nonzero r3 on entry makes sure that a result of 0 was really written by the collector.
  f.cpu().regs.gpr[3] = 0xDEAD;
  f.call(kCollect);
  return f.cpu().regs.gpr[3];
}

TEST(Sub37Snapshot, RequestCaptureWaitAndCollect) {
  auto f = snap_fixture();
  f->set_u32(kState, 0);
  f->call(kRequest);
  EXPECT_EQ(state(*f), 1u);
  EXPECT_TRUE(f->calls_to(kAssert).empty());
  EXPECT_EQ(collect(*f), 0u);
  // The states after the four renders are 2, 3, 4 and 5. Collecting after each of the first three
  // must not disturb the wait.
  for (u32 frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    f->call(kRender);
    EXPECT_EQ(state(*f), 2 + frame);
    ASSERT_EQ(f->calls_to(kCopyFrame).size(), 1u) << "one copy, at the first render";
    if (frame < 3) {
      EXPECT_EQ(collect(*f), 0u);
      EXPECT_EQ(state(*f), 2 + frame);
    }
  }
  const auto copy = f->calls_to(kCopyFrame)[0];
  EXPECT_EQ(copy.arg(3), kImage);
  EXPECT_EQ(copy.arg(4), 0u);
  EXPECT_EQ(copy.arg(5), 0u);
  EXPECT_EQ(copy.arg(6), 0u);
  f->call(kRender);
  EXPECT_EQ(state(*f), 5u) << "ready stays ready";
  EXPECT_EQ(collect(*f), kPixels);
  EXPECT_EQ(state(*f), 0u);
  f->call(kRender);
  EXPECT_EQ(state(*f), 0u);
  EXPECT_EQ(f->calls_to(kCopyFrame).size(), 1u);
}

TEST(Sub37Snapshot, RenderCallbackLeavesOtherStatesAlone) {
  // The last two values are negative as signed numbers, so a test such as state < 5 on a signed
  // word would wrongly advance them.
  for (u32 s : {0u, 5u, 6u, 0xFFFFFFFFu, 0x80000001u}) {
    SCOPED_TRACE(s);
    auto f = snap_fixture();
    f->set_u32(kState, s);
    const auto log = f->call(kRender);
    EXPECT_EQ(state(*f), s);
    EXPECT_TRUE(f->calls_to(kCopyFrame).empty());
    // The address is that of kState. Looking at the stores also catches a write that puts the same
    // value back, which reading the state cannot show.
    for (const auto& text : testing::store_texts(log)) EXPECT_NE(text.substr(0, 8), "80453060");
  }
}

TEST(Sub37Snapshot, ARequestWhilePendingAsserts) {
  for (u32 s : {1u, 3u, 5u}) {
    SCOPED_TRACE(s);
    auto f = snap_fixture();
    f->set_u32(kState, s);
    f->call(kRequest);
    const auto asserts = f->calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803BCD90u);
    EXPECT_EQ(asserts[0].arg(4), 85u);
    EXPECT_EQ(asserts[0].arg(5), 0x803BCD9Cu);
    // The stubbed assertion returns, so the request carries on and restarts the capture at 1, even
    // from the ready state.
    EXPECT_EQ(state(*f), 1u);
  }
}

TEST(Sub37Snapshot, SetUpClearsTheStateAndAsksForTheBuffer) {
  auto f = snap_fixture();
  f->set_u32(kState, 3);
  constexpr u32 kGObj = 0x80712340;
  f->stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f->stub(kSetupGXLinkMax, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1234; });
  f->stub(kImageSetUp, [](rt::Cpu& cpu) {
    // Checked inside the stub because the order matters: both words must be 0 by the time the
    // image set-up runs.
    EXPECT_EQ(rt::read32(cpu, kState), 0u);
    EXPECT_EQ(rt::read32(cpu, kImage), 0u) << "the data pointer is cleared first";
  });
  const auto log = f->call(kSetUp);
  const auto& calls = f->calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target, kGObjCreate);
  EXPECT_EQ(calls[0].arg(3), 18u);
  EXPECT_EQ(calls[0].arg(4), 18u);
  EXPECT_EQ(calls[0].arg(5), 0u);
  EXPECT_EQ(calls[1].target, kSetupGXLinkMax);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  // The render routine is handed over as an address. This registration is what ties kRender to the
  // object made by the first call.
  EXPECT_EQ(calls[1].arg(4), kRender);
  EXPECT_EQ(calls[1].arg(5), 4u);
  EXPECT_EQ(calls[2].target, kImageSetUp);
  const u32 args[] = {kImage, 640, 480, 4, 2006};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(calls[2].arg(3 + i), args[i]) << "r" << 3 + i;
  std::vector<std::string> stores;
  for (const auto& text : testing::store_texts(log)) {
    // The prefix keeps stores from 0x80453000 to 0x804530FF. Two remain, the state before the
    // pointer.
    if (text.substr(0, 6) == "804530") stores.push_back(text);
  }
  EXPECT_EQ(stores, (std::vector<std::string>{"80453060: 00000000", "80453064: 00000000"}));
}

}  // namespace
}  // namespace korv::game::sub37_tests
