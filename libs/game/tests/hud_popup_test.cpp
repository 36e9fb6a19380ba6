// Score pop-ups on the port fixture: creating a pop-up (its failures, the
// arguments of each call, the position copy and the dirty marking), the four
// entry points by rules value with the site of each call, the attacker slot
// without a fighter, the pop-up procs and render callback, and loading and
// freeing the pop-up table.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "rt/access.h"

namespace korv::game::hud_popup_test {
namespace {

namespace at {
constexpr u32 fn_802F75D4 = 0x802F75D4, fn_802F7670 = 0x802F7670, fn_802F770C = 0x802F770C, fn_802F77F8 = 0x802F77F8,
              fn_802F7994 = 0x802F7994, if_802F7AF8 = 0x802F7AF8, if_802F7BB4 = 0x802F7BB4, if_802F7C30 = 0x802F7C30,
              if_802F7D08 = 0x802F7D08, if_802F7E24 = 0x802F7E24, if_802F7E7C = 0x802F7E7C;
constexpr u32 GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjSetMtxDirtySub = 0x803732E8, assert_ = 0x80388220, lbArchive_LoadSections = 0x80016AF0,
              ifAll_GetArchive = 0x802F3690, ifAll_GetPlayerHUDPosition = 0x802F3424, lbGetJObjCurrFrame = 0x8000BDB4,
              lb_8000B09C = 0x8000B09C, ifStatus_GetHUDInfo = 0x802F4910, TUL_GObj_JObjCallback = 0x80391070,
              Player_80036428 = 0x80036428, gm_8016AEC8 = 0x8016AEC8, memzero = 0x8000C160,
              TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// The table is one section word followed by six slots of two words each, a main pop-up and its
// follower, so it takes 4 + 6 * 8 = 52 bytes. That is the size both memzero calls are checked for
// below.
constexpr u32 kMarks = 0x804A1340;
// Slot 2's main pop-up is at kMarks + 20 and its follower at kMarks + 24. The slot is not bounded
// here: slot 6 would give kMarks + 52, the first word past the table.
constexpr u32 main_of(u32 s) { return kMarks + 4 + 8 * s; }
constexpr u32 follow_of(u32 s) { return kMarks + 8 + 8 * s; }
// Three steps lead to the model: the table's first word points at the section, the section's first
// word at the set, and the set's first word at the joint descriptor.
constexpr u32 kSection = 0x80900000, kSet = 0x80900100, kJointDesc = 0x80900200;
constexpr u32 kNewGObj = 0x80910000, kJoint = 0x80920000, kPos = 0x80930000;
// HUD info answered by ifStatus_GetHUDInfo. The render callback reads one flag byte per slot, at
// 100 * slot + 16 from here.
constexpr u32 kInfo = 0x804A10C8;

// Thrown by the assert stub so that control leaves the ported function there. If the stub
// returned, the code after the assert would go on with a null position.
struct AssertStop {};

// Labels for the callees whose names appear in this file's expected traces. A trace entry reads
// label@site, where the site is the callee's index in the list planted for the calling function.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::ifAll_GetPlayerHUDPosition, "pos"},
      {at::lbGetJObjCurrFrame, "frame"},
      {at::lb_8000B09C, "running"},
      {at::ifStatus_GetHUDInfo, "info"},
      {at::Player_80036428, "attacker"},
      {at::gm_8016AEC8, "rules"},
      {at::fn_802F77F8, "make"},
  };
  return n;
}

// The stubs capture the fixture and read these members when they are called, so a test changes an
// answer by assigning a member and need not stub again.
struct HudPopUps : ::testing::Test {
  testing::PortFixture f;
  u32 created = kNewGObj;  // what GObj_Create answers
  u32 loaded = kJoint;     // what TUL_JObjLoadJoint answers
  u32 position = kPos;
  f64 frame = 0.0;
  // Any nonzero answer keeps a pop-up's animation going; 0 makes its proc free it.
  u32 running = 1;
  // The entry points single out -1 and -2, written in the cases as 0xFFFFFFFF and 0xFFFFFFFE.
  u32 rules = 0;
  u32 attacker = 0;
  void SetUp() override {
    f.register_unit("vantor/if/if_2F72");
    using hud_call_trace::plant;
    const u32 make = at::fn_802F77F8, proc = at::TUL_GObj_SetupProc;
    // The order of each planted list is the order of call sites, counted from 0. In this function
    // free is site 0 for the old pop-up and site 3 for a new object left without a joint, which is
    // how a trace tells the two apart.
    plant(f, at::fn_802F77F8,
          {at::TUL_GObjFree, at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjFree, at::TUL_GObjObject_80390A70,
           at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
           at::ifAll_GetPlayerHUDPosition, at::assert_, at::TUL_JObjSetMtxDirtySub});
    plant(f, at::fn_802F75D4, {at::lb_8000B09C, at::TUL_JObjAnimAll, at::TUL_GObjFree});
    plant(f, at::fn_802F7670, {at::lb_8000B09C, at::TUL_JObjAnimAll, at::TUL_GObjFree});
    plant(f, at::fn_802F770C, {at::ifStatus_GetHUDInfo, at::TUL_GObj_JObjCallback});
    plant(f, at::fn_802F7994,
          {at::lbGetJObjCurrFrame, make, proc, at::lb_8000B09C, at::TUL_JObjAnimAll, at::TUL_GObjFree});
    // Site 0 asks for the attacker, sites 1 and 2 serve the slot passed in, and sites 3 and 4
    // serve the attacker's slot.
    plant(f, at::if_802F7AF8, {at::Player_80036428, make, proc, make, proc});
    plant(f, at::if_802F7BB4, {make, proc});
    plant(f, at::if_802F7C30, {at::gm_8016AEC8, make, proc, make, proc});
    // Three make and proc pairs follow the rules query: sites 1 and 2 for -1, 3 and 4 for -2, and
    // 5 and 6 for other values.
    plant(f, at::if_802F7D08, {at::gm_8016AEC8, make, proc, make, proc, make, proc});
    plant(f, at::if_802F7E24, {at::memzero, at::ifAll_GetArchive, at::lbArchive_LoadSections});
    // The two free sites sit in the loop over the slots, main pop-up first and follower second, so
    // one site can appear several times in a trace.
    plant(f, at::if_802F7E7C, {at::TUL_GObjFree, at::TUL_GObjFree, at::memzero});

    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = created; });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = loaded; });
    f.stub(at::ifAll_GetPlayerHUDPosition, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = position; });
    // Throwing is the only way out of this stub, so a test that reaches it has to expect
    // AssertStop.
    f.stub(at::assert_, [](rt::Cpu&) { throw AssertStop{}; });
    f.stub(at::lbGetJObjCurrFrame, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = frame; });
    f.stub(at::lb_8000B09C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = running; });
    f.stub(at::ifStatus_GetHUDInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kInfo; });
    f.stub(at::gm_8016AEC8, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = rules; });
    f.stub(at::Player_80036428, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = attacker; });
    // The answer is the address of the word that holds the archive pointer, not the pointer
    // itself. The table test fills that word and expects its content to be handed on.
    f.stub(at::ifAll_GetArchive, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x804D6D5C; });
    // Nothing in these tests depends on what these callees answer; they are stubbed so that their
    // calls and arguments are recorded.
    for (u32 a : {at::TUL_GObjFree, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
                  at::TUL_GObj_SetupProc, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetMtxDirtySub,
                  at::TUL_GObj_JObjCallback, at::memzero, at::lbArchive_LoadSections})
      f.stub(a);
    // A recognisable kind value: the attach call must pass on this byte as read from memory.
    f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
    f.set_u32(kMarks, kSection);
    f.set_u32(kSection, kSet);
    f.set_u32(kSet, kJointDesc);
    // Three different bit patterns, compared later as raw words, so a swapped or rounded
    // coordinate would show.
    f.set_u32(kPos + 0, 0x41234567);
    f.set_u32(kPos + 4, 0xC2345678);
    f.set_u32(kPos + 8, 0x3F456789);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // Clearing the log first makes calls()[0] the first call of this run, which the tests with
  // several cases rely on.
  void run(u32 addr, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(addr);
  }
};

// Each failure returns 0 but leaves a different trail. Without a section nothing is called, so
// even the old pop-up is not freed. Without an object the old one is already gone. Without a joint
// the new object is freed again at site 3.
TEST_F(HudPopUps, CreationFailsWithoutSectionObjectOrJoint) {
  struct Case {
    const char* what;
    u32 section, old, gobj, joint;
    std::string calls;
  };
  const Case cases[] = {
      {"no section", 0, 0x80990000, kNewGObj, kJoint, ""},
      {"no object", kSection, 0x80990000, 0, kJoint, "free@0 create@1 "},
      {"no object, no old one", kSection, 0, 0, kJoint, "create@1 "},
      {"no joint", kSection, 0x80990000, kNewGObj, 0, "free@0 create@1 load@2 free@3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kMarks, c.section);
    created = c.gobj;
    loaded = c.joint;
    run(at::fn_802F77F8, c.old, 2, 1);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(trace(at::fn_802F77F8), c.calls);
    // Which of the two objects is freed follows from the site in the trace; this only rules out a
    // free of anything else.
    for (const auto& free : f.calls_to(at::TUL_GObjFree)) EXPECT_TRUE(free.arg(3) == c.old || free.arg(3) == c.gobj);
  }
}

TEST_F(HudPopUps, CreationBuildsThePopUpAtThePlayersPosition) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // With 0x02000000 set the joint is not marked. Otherwise it is marked unless 0x40 is set without
  // 0x00800000: 0 marks, 0x40 alone does not, and 0x40 together with 0x00800000 does.
  const Case cases[] = {{0, true}, {0x40, false}, {0x40 | 0x00800000, true}, {0x02000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kJoint + 0x14, c.flags);
    // Clears the x word left by the previous case, so the check below sees a copy made in this
    // one.
    f.set_u32(kJoint + 0x38, 0);
    // 0x1204 must be cut to slot 4 and 0x3302 to animation 2, as the position call and the
    // gm_8016895C call show.
    run(at::fn_802F77F8, 0, 0x1204, 0x3302);  // slot and animation as bytes
    EXPECT_EQ(f.cpu().regs.gpr[3], kNewGObj);
    EXPECT_EQ(trace(at::fn_802F77F8), std::string("create@1 load@2 attach@4 link@5 anims@6 req@7 anim@8 pos@9 ") +
                                          (c.dirty ? "dirty@11 " : ""));
    // These indices count logged calls, not sites. No old pop-up was passed, so site 0 is skipped
    // and calls[0] is the create at site 1, while calls[7] is the position query at site 9.
    const auto& calls = f.calls();
    EXPECT_EQ(std::vector<u32>({calls[0].arg(3), calls[0].arg(4), calls[0].arg(5)}), std::vector<u32>({14, 15, 0}));
    EXPECT_EQ(calls[1].arg(3), kJointDesc);
    EXPECT_EQ(std::vector<u32>({calls[2].arg(3), calls[2].arg(4), calls[2].arg(5)}),
              std::vector<u32>({kNewGObj, 0x3A, kJoint}));
    // The new object is linked with fn_802F770C, the render callback that a later test runs
    // directly.
    EXPECT_EQ(std::vector<u32>({calls[3].arg(3), calls[3].arg(4), calls[3].arg(5), calls[3].arg(6)}),
              std::vector<u32>({kNewGObj, at::fn_802F770C, 11, 0}));
    EXPECT_EQ(std::vector<u32>({calls[4].arg(3), calls[4].arg(4), calls[4].arg(5)}),
              std::vector<u32>({kJoint, kSet, 2}));
    EXPECT_EQ(calls[5].arg(3), kJoint);
    // The animation is requested at frame 0 before the first animate call, so a new pop-up starts
    // from its beginning.
    EXPECT_EQ(calls[5].farg(1), 0.0);
    EXPECT_EQ(calls[6].arg(3), kJoint);
    EXPECT_EQ(calls[7].arg(3), 4u);
    // The ninth call exists only when the joint is marked dirty, so the index must stay behind
    // this test.
    if (c.dirty) {
      EXPECT_EQ(calls[8].arg(3), kJoint);
    }
    // The copy goes to the joint whether or not it is marked dirty, and it is bit for bit.
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), 0x41234567u);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), 0xC2345678u);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x40), 0x3F456789u);
  }
  // the old pop-up is freed first; no position asserts
  position = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0x80990000;
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = 0;
  // The exception unwinds through the call, but the log keeps what was recorded before it, so the
  // checks below can still read the free and the assert.
  EXPECT_THROW(f.call(at::fn_802F77F8), AssertStop);
  EXPECT_EQ(f.calls().front().target, at::TUL_GObjFree);
  EXPECT_EQ(f.calls().front().arg(3), 0x80990000u);
  const auto asserts = f.calls_to(at::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(std::vector<u32>({asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            std::vector<u32>({0x804D57C8, 917, 0x803F9798}));
  // The assert is site 10, and a call returns to the instruction after it, hence 4 * 11 bytes from
  // the start of the function.
  EXPECT_EQ(asserts[0].lr, at::fn_802F77F8 + 4 * 11);
}

// The pop-up entry points with fn_802F77F8 as a stand-in: which pop-ups each
// makes, for which slot and animation, the proc each gets, and the table.
struct HudPopUpEntryPoints : HudPopUps {
  // The base goes first because it registers the unit and plants the sites. The stub then replaces
  // fn_802F77F8, so only the entry points themselves run.
  void SetUp() override {
    HudPopUps::SetUp();
    // slot s with animation a answers 0x80A00000 + 0x100 s + 0x10 a, or 0 for slot 5
    f.stub(at::fn_802F77F8, [](rt::Cpu& cpu) {
      // Both registers are read whole. A caller that failed to cut 0x203 to slot 3 would get a
      // different answer and a different trace.
      const u32 s = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
      cpu.regs.gpr[3] = s == 5 ? 0 : 0x80A00000 + 0x100 * s + 0x10 * a;
    });
  }
  // "make(old,slot,anim)@site proc(gobj,proc)@site" for every call
  std::string made(u32 addr) {
    std::string out;
    for (const auto& c : f.calls()) {
      // Keeps only calls returning into the first 16 instructions of the entry point, so calls
      // from elsewhere stay out of the text.
      if (c.lr <= addr || c.lr > addr + 0x40) continue;
      // The return address is one instruction past the call: addr + 8 gives 8 / 4 - 1 = site 1.
      const u32 site = (c.lr - addr) / 4 - 1;
      if (c.target == at::fn_802F77F8) out += fmt::format("make({:X},{},{})@{} ", c.arg(3), c.arg(4), c.arg(5), site);
      if (c.target == at::TUL_GObj_SetupProc) {
        // The third argument is the same for each proc, so it is checked here and left out of the
        // text.
        EXPECT_EQ(c.arg(5), 17u);
        out += fmt::format("proc({:X},{:X})@{} ", c.arg(3), c.arg(4), site);
      }
    }
    return out;
  }
};

// For the knock-out case, slot 0x102 becomes 2 and its old pop-up is 0x11 * 5 = 0x55, with
// animation 1. The attacker 0x304 becomes slot 4 with old pop-up 0x99 and animation 2. The stub
// answers 80A00210 and 80A00420, and each goes to its own proc call.
TEST_F(HudPopUpEntryPoints, EachEntryMakesItsPopUps) {
  struct Case {
    const char* what;
    u32 addr, slot;
    u32 rules, attacker;
    std::string want;
  };
  // In if_802F7C30, -1 picks animation 1, -2 picks animation 0, and 0 makes nothing. In
  // if_802F7D08 the first two choices are the same but use proc fn_802F7994, which later spawns a
  // follower, while any other value tested still makes a pop-up, with the plain proc fn_802F75D4.
  const Case cases[] = {
      {"plain", at::if_802F7BB4, 0x203, 0, 0, "make(77,3,1)@0 proc(80A00310,802F75D4)@1 "},
      {"no pop-up made", at::if_802F7BB4, 5, 0, 0, "make(0,5,1)@0 "},
      {"knock-out", at::if_802F7AF8, 0x102, 0, 0x304,
       "make(55,2,1)@1 proc(80A00210,802F75D4)@2 make(99,4,2)@3 proc(80A00420,802F75D4)@4 "},
      {"rules -1", at::if_802F7C30, 0x101, 0xFFFFFFFF, 0, "make(33,1,1)@1 proc(80A00110,802F75D4)@2 "},
      {"rules -2", at::if_802F7C30, 0x101, 0xFFFFFFFE, 0, "make(33,1,0)@3 proc(80A00100,802F75D4)@4 "},
      {"rules 0", at::if_802F7C30, 1, 0, 0, ""},
      {"follow-up -1", at::if_802F7D08, 0x100, 0xFFFFFFFF, 0, "make(11,0,1)@1 proc(80A00010,802F7994)@2 "},
      {"follow-up -2", at::if_802F7D08, 0x100, 0xFFFFFFFE, 0, "make(11,0,0)@3 proc(80A00000,802F7994)@4 "},
      {"follow-up other", at::if_802F7D08, 0x100, 3, 0, "make(11,0,1)@5 proc(80A00010,802F75D4)@6 "},
      {"follow-up none made", at::if_802F7D08, 5, 0xFFFFFFFF, 0, "make(0,5,1)@1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 6; ++s) f.set_u32(main_of(s), 0x11 * (2 * s + 1));  // 11, 33, 55, 77, 99, BB
    // Slot 5 is the one whose creation fails, and it starts empty, so its make call shows 0 as the
    // old pop-up.
    f.set_u32(main_of(5), 0);
    rules = c.rules;
    attacker = c.attacker;
    run(c.addr, c.slot);
    EXPECT_EQ(made(c.addr), c.want);
    // The narrowing happens only for the table and the make call: Player_80036428 still sees 0x102
    // where make sees 2.
    if (c.addr == at::if_802F7AF8) {
      ASSERT_FALSE(f.calls_to(at::Player_80036428).empty());
      EXPECT_EQ(f.calls_to(at::Player_80036428)[0].arg(3), c.slot);  // passed as received
    }
    // every made pop-up is stored in its slot, even a failed one
    for (const auto& m : f.calls_to(at::fn_802F77F8)) {
      const u32 s = m.arg(4);
      // For slot 5 the stored value is 0, so a failed creation leaves an empty slot. The proc call
      // is skipped in that case, as the wanted texts show.
      EXPECT_EQ(rt::read32(f.cpu(), main_of(s)), s == 5 ? 0 : 0x80A00000 + 0x100 * s + 0x10 * m.arg(5));
    }
  }
}

// Both pop-ups go to slot 2, so the first must be stored before the slot is read for the second.
// With a value read earlier, the second call would get 55 again and the first pop-up would drop
// out of the table without being freed.
TEST_F(HudPopUpEntryPoints, KnockOutBySameSlotReplacesTheFirstPopUp) {
  attacker = 2;
  f.set_u32(main_of(2), 0x55);
  run(at::if_802F7AF8, 2);
  // the second call is handed the first pop-up, read again from the table
  EXPECT_EQ(made(at::if_802F7AF8),
            "make(55,2,1)@1 proc(80A00210,802F75D4)@2 make(80A00210,2,2)@3 "
            "proc(80A00220,802F75D4)@4 ");
}

TEST_F(HudPopUpEntryPoints, AttackerWithoutFighterMakesNoSecondPopUp) {
  attacker = 6;  // no fighter in the slot
  f.set_u32(main_of(1), 0x33);
  // The two words just past the table, where slot 6 would have its main pop-up and follower. Their
  // marker values must survive, which shows that nothing was stored for that slot.
  f.set_u32(kMarks + 52, 0xCAFEF00D);
  f.set_u32(kMarks + 56, 0x0BADBEEF);
  run(at::if_802F7AF8, 1);
  EXPECT_EQ(made(at::if_802F7AF8), "make(33,1,1)@1 proc(80A00110,802F75D4)@2 ");
  EXPECT_EQ(rt::read32(f.cpu(), kMarks + 52), 0xCAFEF00Du);
  EXPECT_EQ(rt::read32(f.cpu(), kMarks + 56), 0x0BADBEEFu);
}

// A proc asks whether its joint's animation still runs. If so it animates the joint; if not it
// looks for its own object in its column of the table, clears the first match and frees the
// object. fn_802F75D4 searches the main column and fn_802F7670 the follower column.
TEST_F(HudPopUps, ProcsFreeTheirPopUpAtTheEnd) {
  struct Case {
    const char* what;
    u32 addr;
    u32 running;
    u32 gobj;
    std::string calls;
    int cleared;  // slot whose word is cleared, -1 none
  };
  constexpr u32 g = 0x80940000;
  const Case cases[] = {
      {"main running", at::fn_802F75D4, 7, g, "running@0 anim@1 ", -1},
      {"main ended", at::fn_802F75D4, 0, g, "running@0 free@2 ", 2},
      {"main ended, in no slot", at::fn_802F75D4, 0, 0x80950000, "running@0 free@2 ", -1},
      {"follow ended", at::fn_802F7670, 0, g, "running@0 free@2 ", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 6; ++s) {
      // The object is placed in two slots of each column to show that the search stops at the
      // first match: main slot 2 is cleared and 4 stays, follower slot 3 is cleared and 5 stays.
      // The other words match no object.
      f.set_u32(main_of(s), s == 2 || s == 4 ? g : 0x1000 + s);
      f.set_u32(follow_of(s), s == 3 || s == 5 ? g : 0x2000 + s);
    }
    // The procs reach the joint through the object's word at 0x28.
    f.set_u32(c.gobj + 0x28, kJoint);
    running = c.running;
    run(c.addr, c.gobj);
    EXPECT_EQ(trace(c.addr), c.calls);
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    // The second call takes the joint when animating and the object itself when freeing.
    EXPECT_EQ(f.calls()[1].arg(3), c.running ? kJoint : c.gobj);
    const bool main = c.addr == at::fn_802F75D4;
    for (u32 s = 0; s < 6; ++s) {
      const u32 m = rt::read32(f.cpu(), main_of(s)), w = rt::read32(f.cpu(), follow_of(s));
      // All twelve words are compared, so clearing the wrong column or a second match would fail
      // here.
      EXPECT_EQ(m, main && int(s) == c.cleared ? 0 : (s == 2 || s == 4 ? g : 0x1000 + s)) << s;
      EXPECT_EQ(w, !main && int(s) == c.cleared ? 0 : (s == 3 || s == 5 ? g : 0x2000 + s)) << s;
    }
  }
}

// The callback finds the object's slot in the main column and tests bit 0x08 of that slot's flag
// byte. 0xF7 has every bit but that one and still draws; 0x0F has it and does not.
TEST_F(HudPopUps, RenderCallbackSkipsHiddenPanels) {
  constexpr u32 g = 0x80940000;
  struct Case {
    const char* what;
    int slot;  // -1: in no slot
    u8 flag_byte;
    bool drawn;
  };
  const Case cases[] = {
      {"slot 3 shown", 3, 0xF7, true},
      {"slot 3 hidden", 3, 0x08, false},
      {"slot 0 hidden", 0, 0x0F, false},
      {"no slot, byte before the panels clear", -1, 0xF7, true},
      {"no slot, byte before the panels set", -1, 0x08, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 6; ++s) f.set_u32(main_of(s), int(s) == c.slot ? g : 0x1000 + s);
    // With the other flag bytes at 0, only the byte set below can hide the pop-up, and a read from
    // the wrong slot would draw it.
    for (u32 s = 0; s < 6; ++s) f.set_u8(kInfo + 100 * s + 16, 0);
    // An object found in no slot is looked up as index -1, and 100 * -1 + 16 = -84.
    f.set_u8(kInfo - 84, 0);
    f.set_u8(c.slot < 0 ? kInfo - 84 : kInfo + 100 * u32(c.slot) + 16, c.flag_byte);
    run(at::fn_802F770C, g, 2);
    EXPECT_EQ(trace(at::fn_802F770C), c.drawn ? "info@0 draw@1 " : "info@0 ");
    if (c.drawn) {
      EXPECT_EQ(f.calls()[1].arg(3), g);
      EXPECT_EQ(f.calls()[1].arg(4), 2u);
    }
  }
}

// The follower is made only when the frame is strictly above 12 and the slot has none yet. 12.0 is
// not enough, 12.5 is, and NaN fails the comparison. The proc then goes on to animate or free the
// main pop-up in the same call.
TEST_F(HudPopUps, MainPopUpSpawnsItsFollowerPastFrame12) {
  constexpr u32 g = 0x80940000;
  struct Case {
    const char* what;
    f64 frame;
    u32 follow;
    int slot;
    u32 running;
    std::string calls;
    u32 follow_after;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The ended case does both jobs in one run: it spawns the follower, then frees the main pop-up.
  // An object in no slot stops after the frame query, so it is neither animated nor freed.
  const Case cases[] = {
      {"frame 12", 12.0, 0, 4, 1, "frame@0 running@3 anim@4 ", 0},
      {"frame 12.5", 12.5, 0, 4, 1, "frame@0 make@1 proc@2 running@3 anim@4 ", 0x80A00410},
      {"NaN frame", nan, 0, 4, 1, "frame@0 running@3 anim@4 ", 0},
      {"follower there", 30.0, 0x80960000, 4, 1, "frame@0 running@3 anim@4 ", 0x80960000},
      {"follower fails", 30.0, 0, 5, 1, "frame@0 make@1 running@3 anim@4 ", 0},
      {"ended", 30.0, 0, 4, 0, "frame@0 make@1 proc@2 running@3 free@5 ", 0x80A00410},
      {"in no slot", 30.0, 0, -1, 0, "frame@0 ", 0},
  };
  // The base fixture leaves the real fn_802F77F8 in place, so it is replaced here. Slot 4 with
  // animation 1 answers 0x80A00410, and slot 5 answers 0 for the failing case.
  f.stub(at::fn_802F77F8, [](rt::Cpu& cpu) {
    const u32 s = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
    cpu.regs.gpr[3] = s == 5 ? 0 : 0x80A00000 + 0x100 * s + 0x10 * a;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 6; ++s) {
      f.set_u32(main_of(s), int(s) == c.slot ? g : 0x1000 + s);
      f.set_u32(follow_of(s), 0);
    }
    if (c.slot >= 0) f.set_u32(follow_of(u32(c.slot)), c.follow);
    f.set_u32(g + 0x28, kJoint);
    frame = c.frame;
    running = c.running;
    run(at::fn_802F7994, g);
    EXPECT_EQ(trace(at::fn_802F7994), c.calls);
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    // Without a slot there is no table entry to compare; the trace has already shown that the proc
    // stopped.
    if (c.slot < 0) continue;
    const u32 s = u32(c.slot);
    EXPECT_EQ(rt::read32(f.cpu(), follow_of(s)), c.follow_after);
    // The old object is 0, since a follower is made only for an empty follower word, and the
    // animation is 1.
    for (const auto& m : f.calls_to(at::fn_802F77F8))
      EXPECT_EQ(std::vector<u32>({m.arg(3), m.arg(4), m.arg(5)}), std::vector<u32>({0, s, 1}));
    // The follower gets fn_802F7670, the proc that clears the follower column when it ends.
    for (const auto& p : f.calls_to(at::TUL_GObj_SetupProc))
      EXPECT_EQ(std::vector<u32>({p.arg(3), p.arg(4), p.arg(5)}),
                std::vector<u32>({c.follow_after, at::fn_802F7670, 17}));
    EXPECT_EQ(rt::read32(f.cpu(), main_of(s)), c.running ? g : 0u);
    if (!c.running) {
      // It is the main pop-up that is freed, not the follower just made.
      EXPECT_EQ(f.calls().back().arg(3), g);
    }
  }
}

TEST_F(HudPopUps, TableIsLoadedAndFreed) {
  f.set_u32(0x804D6D5C, 0x80980000);
  run(at::if_802F7E24, 0);
  EXPECT_EQ(trace(at::if_802F7E24), "memzero@0 archive@1 sections@2 ");
  EXPECT_EQ(std::vector<u32>({f.calls()[0].arg(3), f.calls()[0].arg(4)}), std::vector<u32>({kMarks, 52}));
  // The load gets the archive read through the answered address, and the table's first word as the
  // place for the section. Clearing the table has to come before this, or it would wipe the
  // section pointer.
  EXPECT_EQ(std::vector<u32>({f.calls()[2].arg(3), f.calls()[2].arg(4), f.calls()[2].arg(5), f.calls()[2].arg(6)}),
            std::vector<u32>({0x80980000, kMarks, 0x803F9780, 0}));

  for (u32 s = 0; s < 6; ++s) {
    // Main pop-ups are in slots 0, 2 and 4 and followers in slots 0 and 3. Slot 0 thus frees at
    // both sites, slots 2 and 4 only at site 0, slot 3 only at site 1, and slots 1 and 5 at
    // neither.
    f.set_u32(main_of(s), s % 2 ? 0 : 0x80A00000 + s);
    f.set_u32(follow_of(s), s % 3 ? 0 : 0x80B00000 + s);
  }
  run(at::if_802F7E7C, 0);
  EXPECT_EQ(trace(at::if_802F7E7C), "free@0 free@1 free@0 free@1 free@0 memzero@2 ");
  std::vector<u32> freed;
  for (const auto& c : f.calls_to(at::TUL_GObjFree)) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, std::vector<u32>({0x80A00000, 0x80B00000, 0x80A00002, 0x80B00003, 0x80A00004}));
  // The table is cleared last; cleared any earlier, the pointers still to be freed would be lost.
  EXPECT_EQ(std::vector<u32>({f.calls().back().arg(3), f.calls().back().arg(4)}), std::vector<u32>({kMarks, 52}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F7E7Cu, 0x80390228u), (std::vector<u32>{4, 8, 4, 8, 4}));
}

}  // namespace
}  // namespace korv::game::hud_popup_test
