// The camera mode's snapshot states in lockstep with guest code written from
// their steps: the live input, the card status, message, confirmation and
// saving steps with the call sites of their sounds and state changes, the
// confirmation's cursor store and matrix marking, and the state setter and
// frame hook calling through the state table.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope because the definition lies outside the namespaces below; the Bench
// constructor loads this code.
const korv::testing::GuestCode& guest_code_gm_camera_states_lockstep();

namespace korv::game::gm_camera_states_lockstep {
namespace {

// The cases fill kUi at +0x08 panel, +0x0C current state, +0x14 overlay, +0x18 cursor and +0x44
// card result. kTable holds 12-byte entries with the enter function at +4 and the frame step at
// +8.
constexpr u32 kUi = 0x80479BC8, kPressed = 0x804C2190, kTable = 0x803DA6B4;
constexpr u32 kLive = 0x801A2798, kStatus = 0x801A2AAC, kMessage = 0x801A2BB0, kConfirm = 0x801A2D44,
              kSave = 0x801A2FFC, kSetState = 0x801A3048, kFrameHook = 0x801A3098;
constexpr u32 kPanel = 0x80B00000, kJoint = 0x80B01000, kProbe = 0x80B10000;
// Stand-in answers: +0, +4 the card-changed results of slots 0 and 1, +8
// the card task result.
constexpr u32 kAnswers = 0x80B20000;

// The low bit of r3 picks the slot, so slot 1 reads kAnswers + 4. The answer sits in guest memory,
// where each case writes it before the run.
void changed(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * (c.regs.gpr[3] & 1)); }
void task(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Stores the joint through the out pointer in r4, which leads the code under test to the flags the
// case put at kJoint + 0x14.
void joint_12(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); }
void nothing(rt::Cpu&) {}

// Built anew for each case, so no memory, registers or entries in checked carry over from the case
// before.
struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Pass true to stop state changes at the setter's call, which keeps the step cases independent
  // of the table's contents. Pass false when the setter itself must run.
  explicit Bench(bool set_state_stand_in) {
    bench.load(guest_code_gm_camera_states_lockstep());
    bench.register_unit("vantor/gm/gmcamera");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8001D338, changed, rt::return_kind::r3},   {0x80024030, nothing, rt::return_kind::none},
        {0x80011E24, joint_12, rt::return_kind::none}, {0x80388220, nothing, rt::return_kind::none},
        {0x803732E8, nothing, rt::return_kind::none},  {0x8001B6F8, task, rt::return_kind::r3},
        {kProbe, nothing, rt::return_kind::none},      {kProbe + 0x100, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    if (set_state_stand_in) bench.register_port(kSetState, nothing, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kUi + 0x08, kPanel);
    // r14 to r31 must survive a call under the PowerPC convention. Each gets its own value, r14 =
    // 0xE007 up to r31 = 0x1F007, so a lost or swapped register can be told apart.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST(GmCameraStatesLockstep, TheStepsCallTheirSoundsAndStatesFromTheirOwnSites) {
  struct Case {
    const char* what;
    u32 fn, pressed, changed_a, changed_b, best, cursor, joint_flags, task, overlay;
  };
  // Several rows probe the edges of a test. 0xFDEF is 0xFFFF without B (0x0200) and Z (0x0010), so
  // all other low bits must do nothing in the live state. 0x0300 presses A and B together. A
  // changed answer of 0x80000000 is nonzero only in its top bit, and a task result of 0xFFFFFF80
  // is -128 when read as signed. Cursor 0 is yes and 1 is no.
  const Case cases[] = {
      {"live B toggles", kLive, 0x0210, 0, 0, 0, 0, 0, 0, 2},
      {"live Z", kLive, 0x0010, 0, 0, 0, 0, 0, 0, 1},
      {"live nothing", kLive, 0xFDEF, 0, 0, 0, 0, 0, 0, 1},
      {"status card A changed", kStatus, 0x0100, 1, 0, 0, 0, 0, 0, 1},
      {"status card B changed", kStatus, 0x0100, 0, 0x80000000, 0, 0, 0, 0, 1},
      {"status A usable", kStatus, 0x0100, 0, 0, 1, 0, 0, 0, 1},
      {"status A full", kStatus, 0x0300, 0, 0, 2, 0, 0, 0, 1},
      {"status A no entry", kStatus, 0x0100, 0, 0, 3, 0, 0, 0, 1},
      {"status A error", kStatus, 0x0100, 0, 0, 4, 0, 0, 0, 1},
      {"status A no card", kStatus, 0x0100, 0, 0, 5, 0, 0, 0, 1},
      {"status B", kStatus, 0x0200, 0, 0, 5, 0, 0, 0, 1},
      {"status start only", kStatus, 0x1000, 0, 0, 0, 0, 0, 0, 1},
      {"message B", kMessage, 0x0200, 0, 0, 0, 0, 0, 0, 1},
      {"message A", kMessage, 0x0100, 0, 0, 0, 0, 0, 0, 1},
      {"confirm card changed", kConfirm, 0x0100, 0, 1, 0, 0, 0, 0, 1},
      {"confirm start on yes", kConfirm, 0x1000, 0, 0, 0, 0, 0, 0, 1},
      {"confirm A on no", kConfirm, 0x0100, 0, 0, 0, 1, 0, 0, 1},
      {"confirm B", kConfirm, 0x0201, 0, 0, 0, 1, 0, 0, 1},
      {"confirm left and right on yes", kConfirm, 0x0003, 0, 0, 0, 0, 0, 0, 1},
      {"confirm stick left on no, clean joint", kConfirm, 0x00040000, 0, 0, 0, 1, 0x40, 0, 1},
      {"confirm stick right, joint marked", kConfirm, 0x00080000, 0, 0, 0, 0, 0x00800040, 0, 1},
      {"confirm left, fixed matrix", kConfirm, 0x0001, 0, 0, 0, 1, 0x02000000, 0, 1},
      {"confirm right on no", kConfirm, 0x0002, 0, 0, 0, 1, 0, 0, 1},
      {"save busy", kSave, 0, 0, 0, 0, 0, 0, 11, 1},
      {"save done", kSave, 0, 0, 0, 0, 0, 0, 0, 1},
      {"save failed", kSave, 0, 0, 0, 0, 0, 0, 0xFFFFFF80, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench t(true);
    rt::Cpu& c = t.cpu();
    rt::write32(c, kPressed, k.pressed);
    rt::write32(c, kAnswers, k.changed_a);
    rt::write32(c, kAnswers + 4, k.changed_b);
    rt::write32(c, kAnswers + 8, k.task);
    rt::write32(c, kUi + 0x44, k.best);
    rt::write32(c, kUi + 0x18, k.cursor);
    rt::write32(c, kUi + 0x14, k.overlay);
    rt::write32(c, kJoint + 0x14, k.joint_flags);
    // A known nonzero pattern, so that a store to this joint word would alter it.
    rt::write32(c, kJoint + 0x38, 0x7F7F7F7F);
    testing::expect_clean_check(t.bench, t.checked, k.what, k.fn, {});
  }
}

TEST(GmCameraStatesLockstep, TheSetterAndFrameHookCallThroughTheTable) {
  struct Case {
    const char* what;
    u32 fn, state, enter, step;
  };
  // kProbe | 3 still has to reach kProbe, since a PowerPC branch through a register ignores the
  // low two address bits. Where both words are set they differ, so calling the enter function in
  // place of the step would be noticed.
  const Case cases[] = {
      {"enter with low bits set", kSetState, 7, kProbe | 3, 0},
      {"no enter", kSetState, 4, 0, kProbe},
      {"state set to itself", kSetState, 2, kProbe + 0x100, 0},
      {"frame step", kFrameHook, 6, kProbe, kProbe + 0x100},
      {"no frame step", kFrameHook, 3, kProbe, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench t(false);
    rt::Cpu& c = t.cpu();
    // Clears both function words of the nine entries first, so a wrong index finds zero instead of
    // a probe. State 7, for example, has its enter word at kTable + 88 and its step at kTable +
    // 92.
    for (u32 s = 0; s < 9; ++s) {
      rt::write32(c, kTable + 12 * s + 4, 0);
      rt::write32(c, kTable + 12 * s + 8, 0);
    }
    rt::write32(c, kTable + 12 * k.state + 4, k.enter);
    rt::write32(c, kTable + 12 * k.state + 8, k.step);
    // The frame hook takes its state from here. The setter starts from state 2, which makes the
    // case that sets state 2 a change to the same state.
    rt::write32(c, kUi + 0x0C, k.fn == kFrameHook ? k.state : 2);
    testing::expect_clean_check(t.bench, t.checked, k.what, k.fn, {k.state});
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_states_lockstep
