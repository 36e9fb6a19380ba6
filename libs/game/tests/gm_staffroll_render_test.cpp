// The staff roll's render callbacks on the port fixture: the scene camera's
// erase colour from the fog, its links, the entries drawn from the farthest
// to the nearest with the view matrix restored after each (a facing of -0.0
// drawn, below 0 not), its asserts, and nothing without a current camera;
// the overlay camera's panel lines, result line and end of the camera.
#include <array>

#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

// Drives the two render callbacks, one for the scene camera and one for the overlay camera, over
// guest memory laid out by hand, then checks the calls they made. The constructor links a camera,
// a draw list and a fog object. `list` fills the depth-sorted records, index 0 being the nearest.
// `facing` supplies the number the scene callback tests after a matrix concatenation, so it steers
// which entries are drawn. Recorded calls pile up within a test, so the tests that loop over cases
// clear them at the start of a pass.
constexpr u32 kCameraGObj = 0x80C96000, kHeads = 0x80C95000, kEntryGObj = 0x80C97000, kFogObject = 0x80C94000;

struct StaffRollRender : ::testing::Test, StaffRollFixture {
  u32 current = 1;         // what TUL_CObjSetCurrent answers
  std::vector<u32> facing;  // the view matrix's row 2 column 2 after each concat, in turn
  StaffRollRender() {
    f.set_u32(kCameraGObj + 0x28, kCamera);
    f.set_u32(kLinkHeads, kHeads);
    // Word 9 of the head table (36 / 4), the render link the entry object hangs on.
    f.set_u32(kHeads + 36, kEntryGObj);
    f.set_u32(kFog, kFogObject);
    // Three different bytes, so swapped channels show, all above 0x7F, so a sign-extended load
    // would show too.
    f.set_u8(kFogObject + 24, 0x81);
    f.set_u8(kFogObject + 25, 0x92);
    f.set_u8(kFogObject + 26, 0xA3);
    // Reads `current` at the time of the call, so a test can still change it after construction.
    effects[kSetCurrent] = [this](rt::Cpu& c) { c.regs.gpr[3] = current; };
    effects[kMtxConcat] = [this](rt::Cpu& c) {
      // An empty queue answers +0.0, which counts as facing the camera.
      const u32 v = facing.empty() ? 0 : facing.front();
      if (!facing.empty()) facing.erase(facing.begin());
      // The matrix has rows of four singles, so row 2 column 2 lies at 4 * (2 * 4 + 2) = 40 from
      // the output pointer.
      rt::write32(c, c.regs.gpr[5] + 40, v);
    };
  }
  // k listed entries with numbers `entries`, each with both lines.
  void list(const std::vector<u32>& entries) {
    // Sets the exact count, so a second call replaces the earlier list instead of adding to it.
    f.set_u32(kCount, u32(entries.size()));
    for (u32 k = 0; k < entries.size(); ++k) {
      f.set_u32(sorted(k), entries[k]);
      f.set_u32(sorted(k) + 4, 0x80B40000 + 0x100 * k);
      give_lines(entries[k]);
    }
  }
  // The draw call receives the object stored at text + 0x54, not the text itself.
  u32 text_gobj(u32 text) { return rt::read32(f.cpu(), text + 0x54); }
  void run_scene() {
    f.cpu().regs.gpr[3] = kCameraGObj;
    f.cpu().regs.gpr[4] = 2;
    f.call(kSceneRender);
  }
};

TEST_F(StaffRollRender, TheSceneCameraErasesInTheFogColourAndDrawsFarthestFirst) {
  // Entry 12 is record 0, the nearest, and 40 is record 1, the farthest, so 40 has to be drawn
  // first.
  list({12, 40});
  // Values are used in draw order. As a float -0.0 equals 0 and passes; a test of the sign bit
  // would drop entry 12.
  facing = {0x3F800000, 0x80000000};  // 1.0 for the farthest, -0.0 for the nearest
  run_scene();
  const auto erase = f.calls_to(kEraseColour).at(0);
  EXPECT_EQ((std::array<u32, 4>{erase.arg(3), erase.arg(4), erase.arg(5), erase.arg(6)}),
            (std::array<u32, 4>{0x81, 0x92, 0xA3, 255}));
  const auto screen = f.calls_to(kEraseScreen).at(0);
  EXPECT_EQ((std::array<u32, 4>{screen.arg(3), screen.arg(4), screen.arg(5), screen.arg(6)}),
            (std::array<u32, 4>{kCamera, 1, 0, 0}));
  EXPECT_EQ(f.calls_to(kDrawLinks).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kFogSet).at(0).arg(3), 0u);
  std::vector<u32> drawn;
  for (const auto& c : f.calls_to(kDrawText)) {
    drawn.push_back(c.arg(3));
    EXPECT_EQ(c.arg(4), 2u);
  }
  const std::vector<u32> expected = {text_gobj(rt::read32(f.cpu(), info(40))),
                                     text_gobj(rt::read32(f.cpu(), info(40) + 4)),
                                     text_gobj(rt::read32(f.cpu(), info(12))),
                                     text_gobj(rt::read32(f.cpu(), info(12) + 4))};
  EXPECT_EQ(drawn, expected);
  const auto concat = f.calls_to(kMtxConcat);
  ASSERT_EQ(concat.size(), 2u);
  // The first concatenation takes the anchor of record 1, 0x80B40000 + 0x100, whose matrix starts
  // at 0x44.
  EXPECT_EQ(concat[0].arg(4), 0x80B40100u + 0x44);
  EXPECT_EQ(concat[0].arg(3), kCamera + 0x54);
  // Source and destination are the same view matrix, so without the restore the second entry would
  // be placed relative to the first.
  EXPECT_EQ(concat[0].arg(5), kCamera + 0x54);
  // Saved once, restored after each entry.
  const auto copies = f.calls_to(kMtxCopy);
  // One save and two restores for two entries.
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].arg(3), kCamera + 0x54);
  const u32 saved = copies[0].arg(4);
  for (u32 k = 1; k < 3; ++k) {
    EXPECT_EQ(copies[k].arg(3), saved);
    EXPECT_EQ(copies[k].arg(4), kCamera + 0x54);
  }
  EXPECT_EQ(targets().back(), kEndCurrent);
}

TEST_F(StaffRollRender, AnEntryThatFacesAwayIsNotDrawnButTheMatrixComesBack) {
  // NaN is neither below 0 nor at least 0, so the draw has to depend on "at least 0" being true,
  // not on "below 0" being false.
  for (const u32 bits : {0xB8D1B717u /* -0.0001 */, 0xFFC00000u /* NaN */}) {
    f.clear_calls();
    list({9});
    facing = {bits};
    run_scene();
    EXPECT_EQ(calls_of(kDrawText), 0u) << std::hex << bits;
    EXPECT_EQ(calls_of(kMtxCopy), 2u);
  }
}

TEST_F(StaffRollRender, NoEntryObjectOrNoListedEntryDrawsOnlyTheScene) {
  for (const bool link : {false, true}) {
    f.clear_calls();
    f.set_u32(kHeads + 36, link ? kEntryGObj : 0);
    f.set_u32(kCount, 0);
    run_scene();
    EXPECT_EQ(calls_of(kDrawText), 0u);
    EXPECT_EQ(calls_of(kMtxConcat), 0u);
    EXPECT_EQ(calls_of(kDrawLinks), 1u);
    EXPECT_EQ(calls_of(kEndCurrent), 1u);
  }
}

TEST_F(StaffRollRender, WithoutACurrentCameraNothingIsDrawnNorEnded) {
  current = 0;
  list({3});
  run_scene();
  // Even the erase and the end of the camera are skipped, unlike in the overlay callback.
  EXPECT_EQ(targets(), std::vector<u32>{kSetCurrent});
}

TEST_F(StaffRollRender, TheSceneCameraStopsOnASecondEntryObjectOrAMissingLine) {
  struct Case {
    u32 second_object;
    bool drop_first, drop_second;
    u32 line;
  };
  for (const Case c : {Case{1, false, false, 359}, Case{0, true, false, 361}, Case{0, false, true, 362}}) {
    f.clear_calls();
    // Listing again gives entry 33 both its lines, one of which an earlier case may have zeroed.
    list({33});
    f.set_u32(kEntryGObj + 0x10, 0);
    if (c.second_object) {
      // The link's next member differs from its head.
      f.set_u32(kEntryGObj + 0x10, 0x80C97800);
    }
    if (c.drop_first) f.set_u32(info(33), 0);
    if (c.drop_second) f.set_u32(info(33) + 4, 0);
    try {
      run_scene();
      // Reached when the callback returns without the assert stopping it.
      ADD_FAILURE() << c.line;
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, c.line);
    }
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803DD128u);
    const u32 texts[] = {0x803DD138, 0x803DD170, 0x803DD19C};
    EXPECT_EQ(asserts[0].arg(5), texts[c.line == 359 ? 0 : c.line == 361 ? 1 : 2]);
  }
}

TEST_F(StaffRollRender, TheOverlayDrawsSetPanelLinesInOrderThenTheResult) {
  const u32 gobj = 0x80C96800;
  f.set_u32(gobj + 0x28, 0x80C88000);
  const u32 first = new_text(), last = new_text(), result = new_text();
  f.set_u32(kPanel + 0, first);
  // Slot 5 (20 / 4). Slots 1 to 4 get no line here and have to be passed over without a draw.
  f.set_u32(kPanel + 20, last);
  for (const bool with_result : {false, true}) {
    f.clear_calls();
    f.set_u32(kResult, with_result ? result : 0);
    f.cpu().regs.gpr[3] = gobj;
    f.cpu().regs.gpr[4] = 0x80000001;
    f.call(kOverlayRender);
    const auto standard = f.calls_to(kCameraCallback).at(0);
    EXPECT_EQ(standard.arg(3), gobj);
    EXPECT_EQ(standard.arg(4), 0x80000001u);
    EXPECT_EQ(f.calls_to(kSetCurrent).at(0).arg(3), 0x80C88000u);
    std::vector<u32> drawn;
    for (const auto& c : f.calls_to(kDrawText)) drawn.push_back(c.arg(3));
    std::vector<u32> expected = {text_gobj(first), text_gobj(last)};
    if (with_result) expected.push_back(text_gobj(result));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(targets().back(), kEndCurrent);
  }
}

TEST_F(StaffRollRender, TheOverlayEndsTheCameraEvenWhenItCannotBeMadeCurrent) {
  const u32 gobj = 0x80C96800;
  f.set_u32(gobj + 0x28, 0x80C88000);
  f.set_u32(kPanel, new_text());
  current = 0;
  f.cpu().regs.gpr[3] = gobj;
  f.call(kOverlayRender);
  // The panel line set above is not drawn, yet the camera is still ended.
  EXPECT_EQ(targets(), (std::vector<u32>{kCameraCallback, kSetCurrent, kEndCurrent}));
}

}  // namespace
}  // namespace korv::game::gm_staffroll
