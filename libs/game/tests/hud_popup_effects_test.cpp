// The timed HUD effects on the port fixture: the two sounds of an effect by
// the frame read before its animation step, and the two effect procs with
// their start and end callbacks called through the pointer.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "rt/access.h"

namespace korv::game::hud_popup_effects_test {
namespace {

namespace at {
// The routine that steps an effect, then the two procs that call it: the first frees the object
// when the effect ends, the second keeps it.
constexpr u32 fn_802F7288 = 0x802F7288, if_802F73C4 = 0x802F73C4, if_802F74D0 = 0x802F74D0;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4, TUL_JObjAnimAll = 0x80370928, lbAudioAx_800237A8 = 0x800237A8,
              lb_8000B09C = 0x8000B09C, TUL_GObjFree = 0x80390228;
}  // namespace at

constexpr u32 kTable = 0x803F9628;
// An entry is 40 bytes: the object at 0x00, the fallback sound at 0x0C, the two sound frames at
// 0x10 and 0x11, flags at 0x12, the start and end callbacks at 0x18 and 0x1C, and the two sounds
// at 0x20 and 0x24.
constexpr u32 entry(u32 k) { return kTable + 40 * k; }
constexpr u32 kGObj = 0x80940000, kJoint = 0x80920000;
// Addresses for the callbacks stored in an entry. Some cases add 1 to 3 to them and still expect
// the same callback, because a branch through a pointer ignores its two low bits.
constexpr u32 kStart = 0x80B00000, kEnd = 0x80B00100;

const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::lbGetJObjCurrFrame, "frame"},
      {at::lbAudioAx_800237A8, "sound"},
      {at::lb_8000B09C, "running"},
      {at::fn_802F7288, "step"},
      {kStart, "start"},
      {kEnd, "end"},
  };
  return n;
}

// Runs the ported step with stubbed callees. The members frame and running are what the stubs
// answer, so a test sets them before the call.
struct HudEffects : ::testing::Test {
  testing::PortFixture f;
  f64 frame = 0.0;
  u32 running = 1;
  void SetUp() override {
    f.register_unit("vantor/if/if_2F72");
    // The place in this list is the number after the @ in a trace, so the two sound sites can be
    // told apart as sound@2 and sound@3.
    hud_call_trace::plant(
        f, at::fn_802F7288,
        {at::lbGetJObjCurrFrame, at::TUL_JObjAnimAll, at::lbAudioAx_800237A8, at::lbAudioAx_800237A8, at::lb_8000B09C});
    // A zero keeps the place of a call made through a pointer, which has no fixed target. The
    // start callback is therefore site 0, the step 1, the end callback 2 and the free 3.
    hud_call_trace::plant(f, at::if_802F73C4, {0, at::fn_802F7288, 0, at::TUL_GObjFree});
    hud_call_trace::plant(f, at::if_802F74D0, {0, at::fn_802F7288, 0});
    f.stub(at::lbGetJObjCurrFrame, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = frame; });
    f.stub(at::lb_8000B09C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = running; });
    f.stub(at::TUL_JObjAnimAll);
    f.stub(at::lbAudioAx_800237A8);
    f.set_u32(kGObj + 0x28, kJoint);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
};

// A sound plays once the frame has reached its own frame number and its flag is clear; playing
// sets the flag, 0x80 for the first sound and 0x40 for the second.
TEST_F(HudEffects, SoundsPlayFromTheirFrames) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    f64 frame;
    u8 a_frame, b_frame, flags;
    u32 a, fallback, b;
    std::vector<u32> sounds;
    u8 flags_after;
  };
  // Sound numbers are signed. A negative first sound gives way to the fallback, and if that is
  // negative too nothing plays and 0x80 stays clear. A NaN frame fails the comparison, so neither
  // sound plays even at frame 0. The row starting from 0x3F shows that the six low flag bits
  // survive.
  const Case cases[] = {
      {"both at frame 0", 0.0, 0, 0, 0x00, 51, 90, 77, {51, 77}, 0xC0},
      {"first not yet", 3.0, 4, 3, 0x00, 51, 90, 77, {77}, 0x40},
      {"second not yet", 3.5, 3, 4, 0x00, 51, 90, 77, {51}, 0x80},
      {"fallback", 9.0, 2, 20, 0x00, 0xFFFFFFFF, 90, 77, {90}, 0x80},
      {"no first sound at all", 9.0, 2, 2, 0x00, 0xFFFFFFFF, 0xFFFFFFFE, 77, {77}, 0x40},
      {"first played already", 9.0, 2, 2, 0x80, 51, 90, 77, {77}, 0xC0},
      {"both played", 9.0, 2, 2, 0xC0, 51, 90, 77, {}, 0xC0},
      {"other bits kept", 9.0, 2, 2, 0x3F, 51, 90, 77, {51, 77}, 0xFF},
      {"no second sound", 9.0, 2, 2, 0x00, 51, 90, 0x80000000, {51}, 0x80},
      {"NaN frame", nan, 0, 0, 0x00, 51, 90, 77, {}, 0x00},
      {"frame 255", 255.0, 255, 255, 0x00, 51, 90, 77, {51, 77}, 0xC0},
      {"just below", 254.99, 255, 255, 0x00, 51, 90, 77, {}, 0x00},
  };
  const u32 e = entry(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(e + 0x10, c.a_frame);
    f.set_u8(e + 0x11, c.b_frame);
    f.set_u8(e + 0x12, c.flags);
    f.set_u32(e + 0x0C, c.fallback);
    f.set_u32(e + 0x20, c.a);
    f.set_u32(e + 0x24, c.b);
    frame = c.frame;
    // A value unlike a plain 0 or 1 shows that the step hands back the callee's answer unchanged.
    running = 0x1234;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = e;
    f.call(at::fn_802F7288);
    // The frame is read before the animation moves on, so the sounds depend on the frame as it was
    // when the step began.
    std::string want = "frame@0 anim@1 ";
    for (size_t k = 0; k < c.sounds.size(); ++k) {
      // Works out the call site of a sound. Of two sounds the first belongs to site 2; a single
      // one belongs to site 3 when it equals b, and to site 2 otherwise. So a lone 77 is expected
      // as sound@3 and a lone 51 or 90 as sound@2.
      const bool first = c.sounds.size() == 2 ? k == 0 : (c.sounds[k] != c.b || c.b == c.a);
      want += first ? "sound@2 " : "sound@3 ";
    }
    want += "running@4 ";
    EXPECT_EQ(trace(at::fn_802F7288), want);
    std::vector<u32> ids;
    for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) {
      ids.push_back(s.arg(3));
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
    }
    EXPECT_EQ(ids, c.sounds);
    EXPECT_EQ(rt::read8(f.cpu(), e + 0x12), c.flags_after);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u);
    // The remaining callees all take the joint, which the step has to fetch from field 0x28 of the
    // object.
    for (const auto& call : f.calls())
      if (call.target != at::lbAudioAx_800237A8) {
        EXPECT_EQ(call.arg(3), kJoint);
      }
  }
}

// The procs with the step as a stand-in answering `step`.
struct HudEffectProcs : HudEffects {
  u32 step = 1;
  std::vector<std::string> seen;  // what the callbacks and the free saw of the entry
  void SetUp() override {
    HudEffects::SetUp();
    // Replaces the ported step, so the procs are tested on its result alone: zero means the effect
    // is over, anything else that it goes on.
    f.stub(at::fn_802F7288, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = step; });
    // Records the entry as it is while the callee runs. The state after the proc would not show
    // whether a field was changed before or after the call.
    auto look = [this](const char* who) {
      return [this, who](rt::Cpu& cpu) {
        seen.push_back(fmt::format("{}({:X}) gobj={:X} end={:X} started={}", who, cpu.regs.gpr[3],
                                   rt::read32(cpu, entry(2)), rt::read32(cpu, entry(2) + 0x1C),
                                   (rt::read8(cpu, entry(2) + 0x12) & 0x20) != 0));
      };
    };
    f.stub(kStart, look("start"));
    f.stub(kEnd, look("end"));
    f.stub(at::TUL_GObjFree, look("free"));
  }
};

TEST_F(HudEffectProcs, EffectsStartStepAndEnd) {
  struct Case {
    const char* what;
    u32 addr;
    u8 flags;
    u32 on_start, on_end, step;
    std::string calls;
    std::vector<std::string> seen;
    u32 gobj_after, end_after;
    u8 flags_after;
  };
  constexpr u32 g = kGObj;
  // The callbacks get the entry's index, here 2. The started bit 0x20 is set after the start
  // callback returns, and also when there is none, as 0xC0 turning into 0xE0 shows. On ending, the
  // freeing proc clears the object field before the free and leaves the end callback in place; the
  // keeping proc clears the end callback instead, so a later zero step doesn't call it again.
  const Case cases[] = {
      {"first run",
       at::if_802F73C4,
       0x00,
       kStart + 3,
       kEnd,
       1,
       "start@0 step@1 ",
       {"start(2) gobj=80940000 end=80B00100 started=false"},
       g,
       kEnd,
       0x20},
      {"started", at::if_802F73C4, 0x20, kStart, kEnd, 1, "step@1 ", {}, g, kEnd, 0x20},
      {"no start callback", at::if_802F73C4, 0xC0, 0, kEnd, 1, "step@1 ", {}, g, kEnd, 0xE0},
      {"ends and frees",
       at::if_802F73C4,
       0x20,
       kStart,
       kEnd + 2,
       0,
       "step@1 end@2 free@3 ",
       {"end(2) gobj=80940000 end=80B00102 started=true", "free(80940000) gobj=0 end=80B00102 started=true"},
       0,
       kEnd + 2,
       0x20},
      {"ends without callback",
       at::if_802F73C4,
       0x20,
       kStart,
       0,
       0,
       "step@1 free@3 ",
       {"free(80940000) gobj=0 end=0 started=true"},
       0,
       0,
       0x20},
      {"kept: ends once",
       at::if_802F74D0,
       0x20,
       kStart,
       kEnd + 1,
       0,
       "step@1 end@2 ",
       {"end(2) gobj=80940000 end=80B00101 started=true"},
       g,
       0,
       0x20},
      {"kept: ended before", at::if_802F74D0, 0x20, kStart, 0, 0, "step@1 ", {}, g, 0, 0x20},
      {"kept: first run",
       at::if_802F74D0,
       0x00,
       kStart,
       kEnd,
       5,
       "start@0 step@1 ",
       {"start(2) gobj=80940000 end=80B00100 started=false"},
       g,
       kEnd,
       0x20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Entries 2 and 6 hold the same object and the others hold different ones, so the search has
    // to pass two entries and stop at the first match.
    for (u32 k = 0; k < 8; ++k) f.set_u32(entry(k), k == 2 || k == 6 ? g : 0x80990000 + k);
    f.set_u8(entry(2) + 0x12, c.flags);
    f.set_u32(entry(2) + 0x18, c.on_start);
    f.set_u32(entry(2) + 0x1C, c.on_end);
    step = c.step;
    seen.clear();
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    f.call(c.addr);
    EXPECT_EQ(trace(c.addr), c.calls);
    EXPECT_EQ(seen, c.seen);
    for (const auto& s : f.calls_to(at::fn_802F7288)) {
      EXPECT_EQ(s.arg(3), g);
      EXPECT_EQ(s.arg(4), entry(2));
    }
    for (const auto& s : f.calls_to(at::TUL_GObjFree)) EXPECT_EQ(s.arg(3), g);
    EXPECT_EQ(rt::read32(f.cpu(), entry(2)), c.gobj_after);
    // The second entry with this object must stay as it was, even when the effect in entry 2 ends
    // and its object field is cleared.
    EXPECT_EQ(rt::read32(f.cpu(), entry(6)), g);
    EXPECT_EQ(rt::read32(f.cpu(), entry(2) + 0x1C), c.end_after);
    EXPECT_EQ(rt::read8(f.cpu(), entry(2) + 0x12), c.flags_after);
  }
  // an object in no entry: nothing at all
  for (const u32 addr : {at::if_802F73C4, at::if_802F74D0}) {
    f.clear_calls();
    // This address matches none of the eight entries filled in by the last case, so the search
    // runs out and no call may be made.
    f.cpu().regs.gpr[3] = 0x80950000;
    f.call(addr);
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::hud_popup_effects_test
