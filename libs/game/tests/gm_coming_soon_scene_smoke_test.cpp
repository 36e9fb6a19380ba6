// The coming-soon scene on the port fixture: the build from the archive's
// description through the frame's slot, the model's clock that waits at
// frame 189 for a newly pressed button, the end at joint 1's last frame and
// the assertion on a joint without animation.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_coming_soon_scene_smoke {
namespace {

namespace at {
// Calls the scene's proc, entry and exit on a fixture whose stubs record their calls, then checks
// the recorded arguments and the words left in guest memory. The fixture prepares one object with
// a root joint, and a separate joint 1 whose animation holds the current and the end frame. Tests
// of the proc change the clock, the buttons or those frames and then run single frames. The entry
// and exit tests plant their own lists of calls and supply whatever addresses the code needs back.
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_801A0B60 = 0x801A0B60;
constexpr u32 gm_Scene_ComingSoon_OnEnter = 0x801A0C6C;
constexpr u32 gm_Scene_ComingSoon_OnExit = 0x801A0E0C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

constexpr u32 kArchive = 0x804D66F0, kJoint = 0x804D66F4, kTimer = 0x804D66F8;
constexpr u32 kGObj = 0x80500000, kRoot = 0x80501000, kJoint1 = 0x80502000, kAObj = 0x80503000;

// Thrown by the assert stub to unwind out of the guest call. It carries no data because the stub's
// arguments are already in the recorded calls.
struct Halted {};

struct ComingSoonScene : ::testing::Test {
  testing::PortFixture f;
  u32 triggered = 0;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_19EF");
    // The button poll is listed twice because one frame may ask for it twice.
    plant_calls(f, at::fn_801A0B60,
                {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::gm_GetButtonsTriggered, at::gm_GetButtonsTriggered,
                 at::__assert, at::__assert, at::gm_801A4B60});
    for (const u32 a : {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::gm_801A4B60}) f.stub(a);
    // Both polls of a frame get the same answer. The low word has all bits set, yet a high word of
    // 0 must still leave the clock waiting, which shows that only r3 counts.
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = triggered;
      cpu.regs.gpr[4] = 0xFFFFFFFF;
    });
    f.stub(at::__assert, [](rt::Cpu&) { throw Halted{}; });  // the guest's assert does not return
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kJoint, kJoint1);
    f.set_u32(kJoint1 + 0x7C, kAObj);
    f.set_f32(kAObj + 0x04, 10.0f);
    f.set_f32(kAObj + 0x0C, 500.0f);
  }
  // Old calls are dropped first, so index 0 in a test means the first call of this frame. The
  // object's address is loaded again each time because the previous call may have changed r3.
  void frame() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_801A0B60);
  }
};

TEST_F(ComingSoonScene, ClockWaitsAt189ForANewPress) {
  f.set_u32(kTimer, 188);
  frame();
  // The animation is requested at the clock's value before it advances: the frame that starts at
  // 188 asks for 188.0 and leaves 189.
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 188.0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].arg(3), kRoot);
  EXPECT_TRUE(f.calls_to(at::gm_GetButtonsTriggered).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kTimer), 189u);
  const struct {
    u32 buttons;
    u32 polls;
    u32 next;
  } cases[] = {{0, 2, 189}, {0x10000000, 2, 189}, {0x1000, 1, 190}, {0x1100, 1, 190}, {0x100, 2, 190}};
  for (const auto& c : cases) {
    f.set_u32(kTimer, 189);
    triggered = c.buttons;
    frame();
    EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered).size(), c.polls) << std::hex << c.buttons;
    EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 4u);
    EXPECT_EQ(rt::read32(f.cpu(), kTimer), c.next) << std::hex << c.buttons;
  }
}

TEST_F(ComingSoonScene, EndsOnceJointOnesFrameReachesItsEnd) {
  const struct {
    f32 now, end;
    bool ends;
  } cases[] = {{10.0f, 500.0f, false}, {499.9f, 500.0f, false}, {500.0f, 500.0f, true}, {600.0f, 0.5f, true},
               {-0.9f, 0.0f, true}, {-1.0f, 0.0f, false}};
  for (const auto& c : cases) {
    f.set_f32(kAObj + 0x04, c.now);
    f.set_f32(kAObj + 0x0C, c.end);
    // Starting at 0 keeps the frame away from the button wait, so only the animation's frames
    // decide the outcome.
    f.set_u32(kTimer, 0);
    frame();
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), c.ends ? 1u : 0u) << c.now << " " << c.end;
  }
}

TEST_F(ComingSoonScene, UnsignedClockAndMissingAnimationStops) {
  f.set_u32(kTimer, 0x80000000);
  frame();
  // Read as signed, 0x80000000 would be -2147483648, so the positive value proves the unsigned
  // conversion.
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 2147483648.0);
  f.set_u32(kJoint1 + 0x7C, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.clear_calls();
  // The call is made directly instead of through frame() so that the exception can be expected
  // around the guest call alone. It leaves at the first assertion, which is why exactly one is
  // recorded.
  EXPECT_THROW(f.call(at::fn_801A0B60), Halted);
  const auto asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D4204u);
  EXPECT_EQ(asserts[0].arg(4), 170u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D420Cu);
}

TEST_F(ComingSoonScene, EnterBuildsFromTheDescriptionInItsFrameSlot) {
  plant_calls(f, at::gm_Scene_ComingSoon_OnEnter,
              {at::lbArchive_80016DBC, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLinkMax, at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLink, at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_8016895C, at::TUL_JObjReqAnimAll,
               at::TUL_JObjAnimAll, at::lb_80011E24});
  // The archive loader, the object creator and the joint loader are left out here because they
  // need results and get their own stubs below. The two animation calls are already stubbed in
  // SetUp.
  for (const u32 a : {at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::lb_80011AC4,
                      at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_8016895C, at::lb_80011E24})
    f.stub(a);
  constexpr u32 kDesc = 0x80510000;
  f.set_u32(kDesc + 0, kDesc + 0x100);
  f.set_u32(kDesc + 0x100, kDesc + 0x200);
  f.set_u32(kDesc + 0x200, kDesc + 0x300);
  f.set_u32(kDesc + 4, kDesc + 0x400);
  f.set_u32(kDesc + 0x400, kDesc + 0x500);
  f.set_u32(kDesc + 8, kDesc + 0x600);
  u32 slot = 0;
  f.stub(at::lbArchive_80016DBC, [&](rt::Cpu& cpu) {
    // The loader receives the address of a local in the caller's stack frame. Storing the
    // description there is what the entry's later reads depend on, and the address is kept to
    // check its place in the frame.
    slot = cpu.regs.gpr[4];
    rt::write32(cpu, slot, kDesc);
    cpu.regs.gpr[3] = 0x80700000;
  });
  u32 gobjs = 0;
  // Objects are numbered in order of creation, at 0x80520000, 0x80520100 and 0x80520200, so the
  // checks below can tell which one a call was given.
  f.stub(at::GObj_Create, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80520000 + 0x100 * gobjs++; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRoot; });
  // A clock that is not zero beforehand shows that the entry itself resets it.
  f.set_u32(kTimer, 77);
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(at::gm_Scene_ComingSoon_OnEnter);
  // The entry's stack frame lies 32 bytes below the caller's stack pointer, and the slot is 16
  // bytes into it. The pointer therefore has to be read before the call.
  EXPECT_EQ(slot, sp - 32 + 16);
  EXPECT_EQ(rt::read32(f.cpu(), kTimer), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80700000u);
  const auto load = f.calls_to(at::lbArchive_80016DBC)[0];
  EXPECT_EQ(load.arg(3), 0x803DA488u);
  EXPECT_EQ(load.arg(5), 0x803DA494u);
  EXPECT_EQ(load.arg(6), 0u);
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), kDesc + 0x500);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80520000 + 0x20), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80520000 + 0x24), 0x801u);
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), kDesc + 0x600);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), kDesc + 0x300);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  // The proc belongs to the third object created, the one that carries the model.
  EXPECT_EQ(proc.arg(3), 0x80520200u);
  EXPECT_EQ(proc.arg(4), at::fn_801A0B60);
  EXPECT_EQ(f.calls_to(at::gm_8016895C)[0].arg(4), kDesc + 0x200);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 0.0);
  const auto joint = f.calls_to(at::lb_80011E24)[0];
  EXPECT_EQ(joint.arg(3), kRoot);
  EXPECT_EQ(joint.arg(4), kJoint);
  // The lookup is given the address of the global word itself, the same word the proc later reads
  // joint 1 from.
  EXPECT_EQ(joint.arg(5), 1u);
  EXPECT_EQ(joint.arg(6), 0xFFFFFFFFu);
}

TEST_F(ComingSoonScene, ExitFreesTheArchiveThenStopsTheSound) {
  stub_and_plant(f, at::gm_Scene_ComingSoon_OnExit, {at::lbArchive_80016EFC, at::lbAudioAx_800236DC});
  f.set_u32(kArchive, 0x80700000);
  f.call(at::gm_Scene_ComingSoon_OnExit);
  // Stops the test if the count is wrong, since the lines below index both calls. Reading the
  // whole call list instead of filtering by target also fixes their order.
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, at::lbArchive_80016EFC);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80700000u);
  EXPECT_EQ(f.calls()[1].target, at::lbAudioAx_800236DC);
}

}  // namespace
}  // namespace korv::game::gm_coming_soon_scene_smoke
