// The match messages on the port fixture: kind 8 calls the hooks with -1 and
// plays the sounds; any other kind rebuilds its object from the kind's model
// set, stores the caller's sounds and hooks in the record's order and clears
// the played and started flags one at a time; the controller's outcome
// fields choose the kind and the sounds; loading the models forgets the
// objects and takes the eight model pointers; teardown frees them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_message {
namespace {

namespace at {
// Guest addresses of the functions involved. Each one serves both as the key under which a stub is
// registered and as the target looked up later among the recorded calls, so a wrong value would
// make a test look for a call that is filed elsewhere.
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_802F6EA4 = 0x802F6EA4;
constexpr u32 ifStatus_802F7034 = 0x802F7034;
constexpr u32 ifStatus_802F7134 = 0x802F7134;
constexpr u32 ifStatus_802F7220 = 0x802F7220;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
}  // namespace at

constexpr u32 kTable = 0x803F9628, kController = 0x8046B6A0, kArchiveVar = 0x804D6D5C;
constexpr u32 kHookA = 0x80590000, kHookB = 0x80590100, kNewGObj = 0x80591000, kJoint = 0x80592000;
constexpr u32 kModel = 0x80593000, kProc = 0x80594000, kOldGObj = 0x80595000;

// Records are 40 bytes apart, so entry(3) is 0x803F9628 + 120 = 0x803F96A0. The offsets used below
// are +0 object, +8 proc, +17 frame byte, +18 flags, +20 model set, +24 and +28 hooks, +32 and +36
// sounds.
constexpr u32 entry(u32 k) { return kTable + 40 * k; }

// Runs the ported functions against guest memory with their callees stubbed. The stubs record
// calls and, where a result is needed, return a distinct fake address, so a test can follow a
// handle from the call that produced it to the call that consumes it.
struct HudMessage : ::testing::Test {
  testing::PortFixture f;
  HudMessage() {
    f.register_unit("vantor/if/if_2F6E");
    // These callees are only recorded. Both hooks are in the list because the port reaches them
    // through guest pointers, just like named functions.
    for (const u32 a : {at::lb_8000C0E8, at::lb_80011C18, at::lbAudioAx_800237A8, at::TUL_JObjReqAnimAll,
                        at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc, at::TUL_GObjFree, at::GObj_SetupGXLink,
                        at::TUL_GObjObject_80390A70, at::lbArchive_LoadSections, kHookA, kHookB})
      f.stub(a);
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kNewGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(at::gmVs_GetSceneController, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    // What comes back is the address of the variable holding the archive pointer, not the archive
    // itself; the loading test relies on that extra level.
    f.stub(at::ifAll_GetArchive, [](rt::Cpu& c) { c.regs.gpr[3] = kArchiveVar; });
    // Call sites (return addresses are not checked here); the show function
    // calls its hooks through a pointer.
    plant_call_counts(f, at::ifStatus_802F6EA4,
                      {{at::lbAudioAx_800237A8, 2},
                       {at::TUL_GObjFree, 1},
                       {at::GObj_Create, 1},
                       {at::TUL_JObjLoadJoint, 1},
                       {at::lb_80011C18, 1},
                       {at::TUL_GObjObject_80390A70, 1},
                       {at::GObj_SetupGXLink, 1},
                       {at::TUL_GObj_SetupProc, 1},
                       {at::lb_8000C0E8, 1},
                       {at::TUL_JObjReqAnimAll, 1},
                       {at::TUL_JObjAnimAll, 1}});
    // The hook calls have no fixed target to count, so their two sites are written by hand at
    // words 14 and 15, beyond the twelve counted calls, with a plain return (blr) at word 16.
    for (u32 k = 0; k < 2; ++k) f.set_u32(at::ifStatus_802F6EA4 + 4 * (14 + k), 0x4E800021);  // blrl
    f.set_u32(at::ifStatus_802F6EA4 + 4 * 16, 0x4E800020);
    plant_call_counts(f, at::ifStatus_802F7034, {{at::gmVs_GetSceneController, 2}, {at::ifStatus_802F6EA4, 2}});
    plant_call_counts(f, at::ifStatus_802F7134, {{at::ifAll_GetArchive, 2}, {at::lbArchive_LoadSections, 2}});
    plant_call_counts(f, at::ifStatus_802F7220, {{at::TUL_GObjFree, 3}});
    // The first word of the model set points to the joint. Loading the joint takes this word,
    // while the animation setup takes the address of the set itself.
    f.set_u32(kModel, 0x80593100);
  }
  // Passes the arguments in r3 to r8 and returns the memory writes of this one call. The call list
  // is cleared first, so tests that show several times can index the recorded calls from 0.
  mem::WriteLog show(u32 kind, u32 sa, u32 sb, u32 frame, u32 ha, u32 hb) {
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kind;
    c.regs.gpr[4] = sa;
    c.regs.gpr[5] = sb;
    c.regs.gpr[6] = frame;
    c.regs.gpr[7] = ha;
    c.regs.gpr[8] = hb;
    return f.call(at::ifStatus_802F6EA4);
  }
};

TEST_F(HudMessage, KindEightCallsTheHooksAndPlaysTheSounds) {
  struct Case {
    const char* what;
    u32 ha, hb, sa, sb;
    std::vector<u32> hooks;
    std::vector<u32> sounds;
  };
  // The first sound decides for both: when it is negative (-1 or -3) the second is not played even
  // if it is 7, and when it is 0 or more both are played, even a second one of -1. A null hook is
  // skipped. A hook of 0x80590003 is called at 0x80590000, because a PowerPC branch through a
  // register ignores the low two bits.
  const Case cases[] = {
      {"nothing at all", 0, 0, u32(-1), 7, {}, {}},
      {"both hooks, no sound", kHookA, kHookB, u32(-1), 7, {kHookA, kHookB}, {}},
      {"second hook alone", 0, kHookB, u32(-3), 7, {kHookB}, {}},
      {"sounds 5 and -1", 0, 0, 5, u32(-1), {}, {5, u32(-1)}},
      {"hook with its low bits and sound 0", kHookA | 3, 0, 0, 9, {kHookA}, {0, 9}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const auto log = show(8, k.sa, k.sb, 0x1FF, k.ha, k.hb);
    std::vector<u32> hooks, sounds;
    // Hooks and sounds go into separate lists, so the order within each is checked but not the
    // order between them.
    for (const auto& c : f.calls()) {
      if (c.target == kHookA || c.target == kHookB) {
        hooks.push_back(c.target);
        EXPECT_EQ(c.arg(3), u32(-1));
      }
      if (c.target == at::lbAudioAx_800237A8) {
        sounds.push_back(c.arg(3));
        EXPECT_EQ(c.arg(4), 127u);
        EXPECT_EQ(c.arg(5), 64u);
      }
    }
    EXPECT_EQ(hooks, k.hooks);
    EXPECT_EQ(sounds, k.sounds);
    // Nothing besides hooks and sounds may be called, which rules out creating or freeing an
    // object for kind 8.
    EXPECT_EQ(f.calls().size(), hooks.size() + sounds.size());
    // The table ends at kind 7, so kind 8 has no record to update; the writes that remain must
    // belong to the stack frame.
    for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x1000) << std::hex << e.addr;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F6EA4u, 0x800237A8u), (std::vector<u32>{4, 8}));
}

TEST_F(HudMessage, ShowingAKindRebuildsItsObject) {
  // The record is reset on each pass because the previous show has overwritten it. The second pass
  // has a null proc, for which no proc may be set up.
  for (const bool with_proc : {true, false}) {
    SCOPED_TRACE(with_proc);
    const u32 e = entry(3);
    f.set_u32(e + 0, kOldGObj);
    f.set_u32(e + 8, with_proc ? kProc : 0);
    // The values at +12, +16 and +19 are markers that must survive the show, while 0xFF at +18
    // makes every cleared flag bit visible.
    f.set_u32(e + 12, 0x0BADF00D);
    f.set_u8(e + 16, 0x42);
    f.set_u8(e + 18, 0xFF);
    f.set_u8(e + 19, 0x99);
    f.set_u32(e + 20, kModel);
    const auto log = show(3, 0x11, u32(-1), 0x1234, kHookA, kHookB);
    rt::Cpu& c = f.cpu();
    EXPECT_EQ(rt::read32(c, e + 0), kNewGObj);
    EXPECT_EQ(rt::read32(c, e + 12), 0x0BADF00Du);
    EXPECT_EQ(rt::read8(c, e + 16), 0x42u);
    // The frame is stored as a byte, so 0x1234 keeps only 0x34.
    EXPECT_EQ(rt::read8(c, e + 17), 0x34u);
    // Clearing the top three bits of 0xFF gives 7F, 3F and then 1F; the low five bits must be
    // kept.
    EXPECT_EQ(rt::read8(c, e + 18), 0x1Fu);
    EXPECT_EQ(rt::read8(c, e + 19), 0x99u);
    EXPECT_EQ(rt::read32(c, e + 24), kHookA);
    EXPECT_EQ(rt::read32(c, e + 28), kHookB);
    EXPECT_EQ(rt::read32(c, e + 32), 0x11u);
    EXPECT_EQ(rt::read32(c, e + 36), u32(-1));
    // Sounds and frame first, the three flag bits one at a time, then the
    // object and the hooks.
    std::vector<std::string> stores;
    // Each text starts with the address in hex, so the prefix keeps the writes to the table and
    // drops those to the stack.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("803F9", 0) == 0) stores.push_back(s);
    const u32 base = e;
    // No zero is stored at +0 between freeing the old object and storing the new one, so the
    // record holds the freed pointer until the new object replaces it.
    const std::vector<std::string> want = {
        fmt::format("{:08X}: 00000011", base + 32), fmt::format("{:08X}: FFFFFFFF", base + 36),
        fmt::format("{:08X}: 34", base + 17),       fmt::format("{:08X}: 7F", base + 18),
        fmt::format("{:08X}: 3F", base + 18),       fmt::format("{:08X}: 1F", base + 18),
        fmt::format("{:08X}: 80591000", base),      fmt::format("{:08X}: 80590000", base + 24),
        fmt::format("{:08X}: 80590100", base + 28)};
    EXPECT_EQ(stores, want);
    const auto freed = f.calls_to(at::TUL_GObjFree);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].arg(3), kOldGObj);
    const auto created = f.calls_to(at::GObj_Create)[0];
    EXPECT_EQ(created.arg(3), 14u);
    EXPECT_EQ(created.arg(4), 14u);
    EXPECT_EQ(created.arg(5), 0u);
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80593100u);
    const auto flags = f.calls_to(at::lb_80011C18)[0];
    EXPECT_EQ(flags.arg(3), kJoint);
    EXPECT_EQ(flags.arg(4), 0x08000000u);
    const auto gx = f.calls_to(at::GObj_SetupGXLink)[0];
    EXPECT_EQ(gx.arg(3), kNewGObj);
    EXPECT_EQ(gx.arg(4), at::TUL_GObj_JObjCallback);
    EXPECT_EQ(gx.arg(5), 11u);
    EXPECT_EQ(gx.arg(6), 0u);
    const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
    ASSERT_EQ(proc.size(), with_proc ? 1u : 0u);
    if (with_proc) {
      EXPECT_EQ(proc[0].arg(3), kNewGObj);
      EXPECT_EQ(proc[0].arg(4), kProc);
      EXPECT_EQ(proc[0].arg(5), 0u);
    }
    const auto anim = f.calls_to(at::lb_8000C0E8)[0];
    EXPECT_EQ(anim.arg(3), kJoint);
    EXPECT_EQ(anim.arg(4), 0u);
    EXPECT_EQ(anim.arg(5), kModel);
    // The animation is requested at 0, not at the caller's frame, which went into the record.
    EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 0.0);
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kJoint);
  }
}

TEST_F(HudMessage, ControllerFieldsChooseKindAndSounds) {
  struct Case {
    const char* what;
    u8 override_kind, outcome;
    bool bit41;
    u32 sound_a, sound_b;  // controller words
    u32 kind, sa, sb;
  };
  // Controller sounds are stored one higher than the number passed on: 1 and 8 become 0 and 7,
  // 0x100 becomes 0xFF, and 0 wraps to -1, which the show function takes as silence. The first
  // case also has outcome 1, which alone would give kind 0, so it proves that the override is
  // tested first.
  const Case cases[] = {
      {"override 3 gives kind 2", 3, 1, true, 0, 0, 2, u32(-1), u32(-1)},
      {"outcome 1 gives kind 0", 0, 1, true, 1, 8, 0, 0, 7},
      {"outcome 6 with bit 41 gives kind 7", 0, 6, true, 0, 0, 7, u32(-1), u32(-1)},
      {"outcome 2 with bit 41 gives kind 6", 0, 2, true, 0x100, 0, 6, 0xFF, u32(-1)},
      {"outcome 6 without bit 41 gives kind 5", 0, 6, false, 0, 0, 5, u32(-1), u32(-1)},
      {"outcome 0 without bit 41 gives kind 5", 0, 0, false, 0, 0, 5, u32(-1), u32(-1)},
  };
  // Stubbing the show function stops the call there, so only the arguments chosen for it are
  // examined.
  f.stub(at::ifStatus_802F6EA4);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kController + 8, k.outcome);
    f.set_u8(kController + 11, k.override_kind);
    f.set_u32(kController + 16, k.sound_a);
    f.set_u32(kController + 20, k.sound_b);
    f.set_u8(kController + 24, 0xC7);
    // Counting from the top bit of byte 0, bit 41 is 0x40 in byte 5. The clear case uses the
    // complement 0xBF, so testing any other bit of that byte would give the wrong answer.
    f.set_u8(kController + 0x24C8 + 5, k.bit41 ? 0x40 : 0xBF);
    f.cpu().regs.gpr[3] = kHookA;
    f.call(at::ifStatus_802F7034);
    const auto shown = f.calls_to(at::ifStatus_802F6EA4);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].arg(3), k.kind);
    EXPECT_EQ(shown[0].arg(4), k.sa);
    EXPECT_EQ(shown[0].arg(5), k.sb);
    EXPECT_EQ(shown[0].arg(6), 0xC7u);
    // The caller's r3 is handed on as the first hook, and the second is null.
    EXPECT_EQ(shown[0].arg(7), kHookA);
    EXPECT_EQ(shown[0].arg(8), 0u);
  }
}

TEST_F(HudMessage, LoadingForgetsObjectsAndTakesTheModelPointers) {
  const u32 kModels = 0x80596000;
  // Replaces the fixture's silent stub, since the port reads the model array through the pointer
  // that the load writes to the address in r4.
  f.stub(at::lbArchive_LoadSections, [kModels](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kModels); });
  f.set_u32(kArchiveVar, 0x80597000);
  for (u32 k = 0; k < 8; ++k) {
    f.set_u32(entry(k) + 0, 0x11110000 + k);
    f.set_u32(entry(k) + 4, 0x22220000 + k);
    f.set_u32(kModels + 4 * k, 0x80598000 + 0x10 * k);
  }
  f.call(at::ifStatus_802F7134);
  const auto load = f.calls_to(at::lbArchive_LoadSections);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 0x80597000u);
  // The output pointer is a local at offset 28 of a 48-byte stack frame.
  EXPECT_EQ(load[0].arg(4), testing::kStackTop - 48 + 28);
  EXPECT_EQ(load[0].arg(5), 0x803F9768u);
  // This address directly follows the table: 0x803F9628 + 8 * 40 = 0x803F9768.
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(rt::read32(f.cpu(), entry(k) + 0), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), entry(k) + 4), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), entry(k) + 20), 0x80598000 + 0x10 * k);
  }
  // The old object pointers are dropped without being freed; freeing is left to teardown.
  EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
}

TEST_F(HudMessage, TeardownFreesEveryObject) {
  // Records 0, 3 and 6 are empty, so five frees are expected, for 1, 2, 4, 5 and 7 in that order,
  // with none for a null pointer.
  for (u32 k = 0; k < 8; ++k) f.set_u32(entry(k), k % 3 == 0 ? 0 : 0x80599000 + k);
  f.call(at::ifStatus_802F7220);
  std::vector<u32> freed, want;
  for (const auto& c : f.calls_to(at::TUL_GObjFree)) freed.push_back(c.arg(3));
  for (u32 k = 0; k < 8; ++k) {
    if (k % 3) want.push_back(0x80599000 + k);
    // Each pointer must be zero afterwards, so no record still refers to a freed object.
    EXPECT_EQ(rt::read32(f.cpu(), entry(k)), 0u);
  }
  EXPECT_EQ(freed, want);
}

}  // namespace
}  // namespace korv::game::hud_message
