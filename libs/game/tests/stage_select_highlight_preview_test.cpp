// The stage select's highlight and preview procs on the port fixture: the
// highlight's appearing, shown and leaving phases (the confirm test each
// frame it is up, the leaving frame only for a selectable icon, the sound,
// its successor, the free after eleven frames), and the preview's change of
// icon (picture or out of view for locked and random icons), its restart at
// 20 and stop at 69 frames, and the finished state after 89 frames.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_highlight_preview_test {
namespace {

constexpr u32 fn_80259D84 = 0x80259D84, fn_8025A090 = 0x8025A090;
constexpr u32 confirm = 0x80259C28, TUL_GObjFree = 0x80390228, TUL_JObjReqAnimAllByFlags = 0x8036F7B0,
              sound = 0x80024030, create_highlight = 0x80259ED8, TUL_ForeachAnim = 0x80364C08,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetMtxDirtySub = 0x803732E8,
              assert_fn = 0x80388220;
constexpr u32 kCurrent = 0x804D6CAE, kState = 0x804D6CAF, kIcons = 0x803F06D0;
constexpr u32 kGObj = 0x80A00000, kJoint = 0x80A00100, kRec = 0x80A00200;

u32 icon(u32 i) { return kIcons + 28 * i; }

class StageSelectProcs : public ::testing::Test {
 protected:
  StageSelectProcs() {
    f.register_unit("vantor/mn/mnstagesel");
    for (const u32 a : {confirm, TUL_GObjFree, TUL_JObjReqAnimAllByFlags, sound, create_highlight, TUL_ForeachAnim,
                        TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_JObjSetMtxDirtySub})
      f.stub(a);
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    // The calls in step order. The highlight: leaving, shown, appearing.
    plant_calls(f, fn_80259D84,
                {TUL_GObjFree, confirm, TUL_JObjReqAnimAllByFlags, sound, create_highlight, confirm, TUL_ForeachAnim});
    // The preview: a new picture (and its translation write), then the frame counts.
    plant_calls(f, fn_8025A090,
                {TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim, assert_fn, TUL_JObjSetMtxDirtySub,
                 TUL_JObjReqAnimAll, TUL_ForeachAnim});
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kRec);
    for (u32 i = 0; i < 30; ++i) {
      f.set_u8(icon(i) + 8, i % 3 == 1 ? 1 : 2);
      f.set_u8(icon(i) + 9, u8(i + 3));
    }
  }
  std::vector<std::string> run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      switch (c.target) {
        case confirm: out.push_back("confirm test"); break;
        case TUL_GObjFree: out.push_back(fmt::format("free {:x}", c.arg(3))); break;
        case TUL_JObjReqAnimAllByFlags:
          out.push_back(fmt::format("frame {:x} {} {}", c.arg(3), c.arg(4), c.farg(1)));
          break;
        case sound: out.push_back(fmt::format("sound {}", c.arg(3))); break;
        case create_highlight: out.push_back(fmt::format("highlight {}", c.arg(3))); break;
        case TUL_ForeachAnim:
          out.push_back(fmt::format("stop {:x} {} {:x} {:x} {} {} {}", c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7),
                                    c.arg(8), c.arg(9)));
          break;
        case TUL_JObjReqAnimAll: out.push_back(fmt::format("request {:x} {}", c.arg(3), c.farg(1))); break;
        case TUL_JObjAnimAll: out.push_back(fmt::format("animate {:x}", c.arg(3))); break;
        default: break;
      }
    }
    return out;
  }
  testing::PortFixture f;
};

TEST_F(StageSelectProcs, HighlightPhases) {
  const std::string stop = fmt::format("stop {:x} 6 ffff 8036414c 6 0 0", kJoint);
  struct Case {
    const char* what;
    u16 icon, phase;
    u32 frames;
    u8 current;
    std::vector<std::string> calls;
    u16 phase_after;
    u32 frames_after;
  };
  const Case cases[] = {
      {"appearing", 4, 0, 3, 4, {"confirm test"}, 0, 4},
      {"appearing, the ninth frame: shown", 4, 0, 8, 4, {"confirm test", stop}, 1, 9},
      {"shown, still current", 4, 1, 50, 4, {"confirm test"}, 1, 50},
      {"shown, the cursor moved on", 5, 1, 50, 9,
       {"confirm test", fmt::format("frame {:x} 1 10", kJoint), "sound 2", "highlight 9"}, 2, 0},
      {"a locked icon's highlight leaves without a frame", 4, 1, 7, 9, {"confirm test", "sound 2", "highlight 9"}, 2,
       0},
      {"the first highlight (no icon) leaves", 30, 1, 7, 0, {"confirm test", "sound 2", "highlight 0"}, 2, 0},
      {"leaving", 5, 2, 9, 9, {}, 2, 10},
      {"any other phase", 5, 3, 9, 9, {}, 3, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(kRec, k.icon);
    f.set_u16(kRec + 2, k.phase);
    f.set_u32(kRec + 4, k.frames);
    f.set_u8(kCurrent, k.current);
    EXPECT_EQ(run(fn_80259D84), k.calls);
    // The shown phase's confirm test from the first site, the appearing one's from the second.
    for (const auto& c : f.calls_to(confirm)) EXPECT_EQ(c.lr - fn_80259D84, k.phase == 1 ? 8u : 24u);
    EXPECT_EQ(rt::read16(f.cpu(), kRec + 2), k.phase_after);
    EXPECT_EQ(rt::read32(f.cpu(), kRec + 4), k.frames_after);
    EXPECT_EQ(rt::read16(f.cpu(), kRec), k.icon);
  }
  // The eleventh frame of leaving frees the object.
  f.set_u16(kRec + 2, 2);
  f.set_u32(kRec + 4, 10);
  EXPECT_EQ(run(fn_80259D84), (std::vector<std::string>{fmt::format("free {:x}", kGObj)}));
}

TEST_F(StageSelectProcs, Preview) {
  const std::string stop = fmt::format("stop {:x} 6 ffff 8036414c 6 0 0", kJoint);
  struct Case {
    const char* what;
    u8 current, state;
    u32 shown, frames;
    std::vector<std::string> calls;
    u32 shown_after, frames_after;
    f32 x;  // translation x after (kept: -1)
    u8 state_after;
  };
  const Case cases[] = {
      {"a new selectable icon", 6, 0, 30, 77,
       {fmt::format("request {:x} {}", kJoint, 50.0f * 9), fmt::format("animate {:x}", kJoint), stop}, 6, 1, 0.0f, 0},
      {"a locked icon: out of view", 4, 0, 6, 12, {}, 30, 1, 100.0f, 0},
      {"the random icon: out of view", 29, 0, 6, 12, {}, 29, 1, 100.0f, 0},
      {"the twentieth frame restarts the picture", 6, 0, 6, 19, {fmt::format("request {:x} {}", kJoint, 50.0f * 9)}, 6,
       20, -1.0f, 0},
      {"the 69th frame stops it", 6, 0, 6, 68, {stop}, 6, 69, -1.0f, 0},
      {"the 90th frame", 6, 1, 6, 89, {}, 6, 90, -1.0f, 1},
      {"past 89 frames a confirmed choice is finished", 6, 1, 6, 90, {}, 6, 90, -1.0f, 2},
      {"past 89 frames while choosing nothing changes", 6, 0, 6, 4000, {}, 6, 4000, -1.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kCurrent, k.current);
    f.set_u8(kState, k.state);
    f.set_u32(kRec, k.shown);
    f.set_u32(kRec + 4, k.frames);
    f.set_u32(kJoint + 0x38, 0xDEADBEEF);
    f.set_u32(kJoint + 0x14, 0);
    EXPECT_EQ(run(fn_8025A090), k.calls);
    // A new picture's request and stop from the first sites, the frame counts' from the second.
    const bool changed = k.shown_after != k.shown;
    for (const auto& c : f.calls_to(TUL_JObjReqAnimAll)) EXPECT_EQ(c.lr - fn_8025A090, changed ? 4u : 24u);
    for (const auto& c : f.calls_to(TUL_ForeachAnim)) EXPECT_EQ(c.lr - fn_8025A090, changed ? 12u : 28u);
    EXPECT_EQ(rt::read32(f.cpu(), kRec), k.shown_after);
    EXPECT_EQ(rt::read32(f.cpu(), kRec + 4), k.frames_after);
    if (k.x >= 0.0f) {
      EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), std::bit_cast<u32>(k.x));
      EXPECT_EQ(f.calls_to(TUL_JObjSetMtxDirtySub).size(), 1u);
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), 0xDEADBEEFu);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kState), k.state_after);
  }
}

}  // namespace
}  // namespace korv::game::stage_select_highlight_preview_test
