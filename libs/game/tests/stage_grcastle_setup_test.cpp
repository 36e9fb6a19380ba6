// The castle stage's stage-level callbacks, its map-object creation, the
// scenery on-init and the trigger blocks' two struck callbacks.
#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

constexpr u32 kOnInitStub = 0x80790000, kProcWord = 0x80790100, kCb3Word = 0x80790200;

// The position of a target in this list fixes its call site. The 0 keeps the fourth slot for the
// indirect call through the entry's first word, which has no fixed target. That call therefore
// returns at byte 4 * (3 + 1) = 16, the offset checked for the on-init further down.
void plant_create(Castle& c) { c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc}); }

// Object 6 is looked up first, then its joint 4, and a zero from either look-up ends the work
// before the flags are touched. In the first row the joint look-up would still answer a non-zero
// address, so a missed check on the object shows as an extra call.
TEST(CastleSetupCallbacks, HideSixNeedsObjectAndJoint) {
  struct Case {
    const char* what;
    u32 gobj, joint;
    size_t joint_calls, hides;
  };
  const Case cases[] = {
      {"no object 6", 0, 0x80730000, 0, 0}, {"no joint 4", kG, 0, 1, 0}, {"both", kG, 0x80730040, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kHide6, {kGetMapGObj, kJointOf, kSetFlagsAll});
    c.answer(kGetMapGObj, k.gobj);
    c.answer(kJointOf, k.joint);
    c.run(kHide6);
    EXPECT_EQ(c.args(kGetMapGObj, 3), std::vector<u32>{6});
    ASSERT_EQ(c.calls(kJointOf).size(), k.joint_calls);
    if (k.joint_calls) {
      EXPECT_EQ(c.calls(kJointOf)[0].arg(3), kG);
      EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 4u);
    }
    ASSERT_EQ(c.calls(kSetFlagsAll).size(), k.hides);
    if (k.hides) {
      EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(3), 0x80730040u);
      EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(4), 0x10u);
    }
  }
}

// One run covers the whole set-up because kInit goes through the real kCreate four times. kCreate
// is not among the stubbed callees, so its look-ups, its on-init call and its failure path for the
// absent objects 0, 3 and 6 all happen here.
TEST(CastleSetupCallbacks, InitialisationOrderFlagsAndForce) {
  Castle c;
  plant_create(c);
  c.plant(kInit, {kGetParam, kCreate, kCreate, kCreate, kCreate, kCollOff, kCameraBounds, kBlastZones, kForceNew});
  c.answer(kGetParam, 0x80701230);
  c.answer(kForceNew, 0x807E0000);
  // Object 4 exists and runs an on-init: it must see the parameter block
  // already stored and run before object 3 is asked for.
  c.f.stub(kOnInitStub, [](rt::Cpu& cpu) { EXPECT_EQ(rt::read32(cpu, kYakumono), 0x80701230u); });
  c.f.stub(kGetStageGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 4 ? kG : 0; });
  c.f.set_u32(kStageCallbacks + 20 * 4, kOnInitStub);
  // 0xFB has bit 0x08 set and bit 0x04 clear, so both changes are visible: the first store clears
  // 0x08 (0xFB to 0xF3) and the second sets 0x04 (0xF3 to 0xF7). The final byte alone would not
  // show two separate stores.
  c.f.set_u8(kStageInfo + 0x8C, 0xFB);
  const auto log = c.run(kInit);
  EXPECT_EQ(rt::read32(c.cpu, kYakumono), 0x80701230u);
  EXPECT_EQ(Castle::stores_in(log, kStageInfo + 0x8C, kStageInfo + 0x8D),
            (std::vector<std::string>{"8049E754: F3", "8049E754: F7"}));
  EXPECT_EQ(c.args(kGetStageGObj, 3), (std::vector<u32>{0, 4, 3, 6}));
  // The on-init of object 4 falls between the look-ups of 4 and 3; the
  // collision joints, bounds and force come after all four objects.
  std::vector<u32> order;
  for (const u32 t : c.targets())
    if (t == kGetStageGObj || t == kOnInitStub || t == kCollOff || t == kCameraBounds || t == kBlastZones ||
        t == kForceNew)
      order.push_back(t);
  std::vector<u32> want = {kGetStageGObj, kGetStageGObj, kOnInitStub, kGetStageGObj, kGetStageGObj};
  for (int i = 0; i < 12; ++i) want.push_back(kCollOff);
  want.insert(want.end(), {kCameraBounds, kBlastZones, kForceNew});
  EXPECT_EQ(order, want);
  EXPECT_EQ(c.args(kCollOff, 3), (std::vector<u32>{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  const auto force = c.calls(kForceNew);
  ASSERT_EQ(force.size(), 1u);
  // The frame of kInit is 32 bytes, so the vector (1, 0, 0) passed in r3 can still be read below
  // the stack top after the return.
  const u32 frame = testing::kStackTop - 32;
  EXPECT_EQ(force[0].arg(3), frame + 0x0C);
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x0C), bits(1.0f));
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x10), bits(0.0f));
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x14), bits(0.0f));
  EXPECT_EQ(force[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(force[0].farg(1), 0.5);
  EXPECT_EQ(force[0].farg(2), 0.0);
  EXPECT_EQ(force[0].farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  EXPECT_EQ(force[0].farg(4), -10000.0);
  EXPECT_EQ(force[0].farg(5), 10000.0);
  EXPECT_EQ(force[0].farg(6), 10000.0);
  EXPECT_EQ(force[0].farg(7), -10000.0);
  EXPECT_EQ(rt::read32(c.cpu, kWindSource), 0x807E0000u);
}

// A zero from the look-up makes kCreate report and return 0. The display link and the process must
// not follow, since both take the object that is missing.
TEST(CastleSetupCallbacks, CreationFailureIsReported) {
  Castle c;
  plant_create(c);
  c.answer(kGetStageGObj, 0);
  c.run(kCreate, {0x11});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  const auto reports = c.calls(kOSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), kReportFormat);
  EXPECT_EQ(reports[0].arg(4), kFileName);
  EXPECT_EQ(reports[0].arg(5), 297u);
  EXPECT_EQ(reports[0].arg(6), 0x11u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_TRUE(c.calls(kGXLink).empty());
  EXPECT_TRUE(c.calls(kSetupProc).empty());
}

TEST(CastleSetupCallbacks, CreationFillsFromTheEntry) {
  struct Case {
    const char* what;
    u32 on_init, proc, cb3;
  };
  // Each word of an entry is optional, so the rows mix zero and non-zero words. PowerPC ignores
  // the two low bits of a branch target held in the link register, so the on-init word 0x80790003
  // must still reach 0x80790000.
  const Case cases[] = {{"empty entry", 0, 0, 0},
                        {"all words, on-init with low bits set", kOnInitStub | 3, kProcWord, kCb3Word},
                        {"only callback 3", 0, 0, kCb3Word},
                        {"only the process", 0, kProcWord, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_create(c);
    c.answer(kGetStageGObj, kG);
    c.f.stub(kOnInitStub);
    constexpr u32 kId = 13;
    const u32 entry = kStageCallbacks + 20 * kId;
    c.f.set_u32(entry, k.on_init);
    c.f.set_u32(entry + 8, k.proc);
    c.f.set_u32(entry + 12, k.cb3);
    // Junk in these two words shows that kCreate clears them. The marker at +0x1C shows a
    // different rule: it is replaced when callback 3 is non-zero and kept otherwise.
    c.f.set_u32(kR + 0x08, 0xDEADBEEF);
    c.f.set_u32(kR + 0x0C, 0xDEADBEEF);
    c.f.set_u32(kR + 0x1C, 0x12345678);
    c.run(kCreate, {kId});
    EXPECT_EQ(c.cpu.regs.gpr[3], kG);
    EXPECT_EQ(c.args(kGetStageGObj, 3), std::vector<u32>{kId});
    EXPECT_TRUE(c.calls(kOSReport).empty());
    EXPECT_EQ(rt::read32(c.cpu, kR + 0x08), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0x0C), 0u);
    ASSERT_EQ(c.calls(kGXLink).size(), 1u);
    const auto link = c.calls(kGXLink)[0];
    EXPECT_EQ(link.arg(3), kG);
    EXPECT_EQ(link.arg(4), kDisplay);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0x1C), k.cb3 ? k.cb3 : 0x12345678u);
    const auto inits = c.calls(kOnInitStub);
    ASSERT_EQ(inits.size(), k.on_init ? 1u : 0u);
    if (k.on_init) {
      EXPECT_EQ(inits[0].arg(3), kG);
      EXPECT_EQ(c.sites(kCreate, kOnInitStub), std::vector<u32>{16}) << "returns after the blrl";
    }
    const auto procs = c.calls(kSetupProc);
    ASSERT_EQ(procs.size(), k.proc ? 1u : 0u);
    if (k.proc) {
      EXPECT_EQ(procs[0].arg(3), kG);
      EXPECT_EQ(procs[0].arg(4), kProcWord);
      EXPECT_EQ(procs[0].arg(5), 4u);
    }
    // The on-init runs before the process is installed.
    if (k.on_init && k.proc) {
      const auto t = c.targets();
      EXPECT_LT(std::find(t.begin(), t.end(), kOnInitStub) - t.begin(),
                std::find(t.begin(), t.end(), kSetupProc) - t.begin());
    }
  }
}

TEST(CastleSetupCallbacks, StartAndSceneryOnInit) {
  Castle c;
  c.plant(kStart, {kYelk});
  c.cpu.regs.gpr[3] = 0x55;
  c.run(kStart);
  EXPECT_EQ(c.args(kYelk, 3), std::vector<u32>{0});

  // The flag byte becomes (before & 0x5F) | 0x40: bits 0x80 and 0x20 are cleared, 0x40 is set and
  // the others stay. For 0xA5 the mask leaves 0x05, and setting 0x40 gives 0x45.
  for (const auto& [before, after] : std::vector<std::pair<u8, u8>>{{0xFF, 0x5F}, {0x00, 0x40}, {0xA5, 0x45}}) {
    c.f.clear_calls();
    c.plant(kSceneryInit, {kAnime});
    c.f.set_u32(kR + 0x14, 0x80000011);
    c.f.set_u8(kR + 0x11, before);
    c.run(kSceneryInit, {kG});
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x11), after) << int(before);
    ASSERT_EQ(c.calls(kAnime).size(), 1u);
    EXPECT_EQ(c.calls(kAnime)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kAnime)[0].arg(4), 0x80000011u);
    EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);
  }
}

// The halfword at +0x04 of the parameter block is signed: 0xFFFF is handed on as -1.0 and 0x8000
// as -32768.0. The block's state becomes 4 whoever strikes, but the value is handed over only if
// the striker is a fighter. State 4 is the one the block's per-frame function acts on next.
TEST(CastleSetupCallbacks, StruckCallbacksSetStateAndHandTheValue) {
  struct Case {
    const char* what;
    u16 value;
    f64 handed;
    bool fighter;
  };
  const Case cases[] = {{"all ones", 0xFFFF, -1.0, true},
                        {"most negative", 0x8000, -32768.0, true},
                        {"largest", 0x7FFF, 32767.0, true},
                        {"zero", 0, 0.0, true},
                        {"not a fighter", 0x1234, 0, false}};
  for (const Case& k : cases) {
    for (const u32 fn : {kStruckA, kStruckB}) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(fn == kStruckA ? "striker in r6" : "striker in r5");
      Castle c;
      c.plant(fn, {kIsFighter, kFtSetValue});
      c.f.set_u16(kParams + 0x04, k.value);
      c.answer(kIsFighter, k.fighter ? 1 : 0);
      c.f.set_u16(kR + 0xC4, 0xFFFF);
      c.f.set_u16(kR + 0xC6, 0xABCD);
      // The two callbacks take the striker from different registers. The other register holds a
      // different address, so reading the wrong one shows in the argument of kIsFighter.
      constexpr u32 kX = 0x80740000, kOther = 0x80750000;
      if (fn == kStruckA)
        c.run(fn, {0x11, kR, kOther, kX});
      else
        c.run(fn, {0x11, kR, kX, kOther});
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 4u);
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xC6), 0xABCDu);
      EXPECT_EQ(c.args(kIsFighter, 3), std::vector<u32>{kX});
      const auto handed = c.calls(kFtSetValue);
      ASSERT_EQ(handed.size(), k.fighter ? 1u : 0u);
      if (k.fighter) {
        EXPECT_EQ(handed[0].arg(3), kX);
        EXPECT_EQ(handed[0].farg(1), k.handed);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::castle_test
