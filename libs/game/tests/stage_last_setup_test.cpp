// The final stage's set-up: the stage OnInit, the map-object creator, the
// one-step on-inits, the shared callbacks, the start release and the demo
// set-up, on the port fixture with recording callees.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "stage_last_world.h"

// Inside the world's namespace, so that its names come first in a batch.
namespace korv::game::stage_last_world {
namespace stage_last_setup_test {
namespace {
using Texts = std::vector<std::string>;

// Both addresses stand for guest functions named in table entries. The on-init one is stubbed so
// that its calls are recorded. The proc one is only handed on to the proc set-up, so tests look
// for it among that call's arguments.
constexpr u32 kOnInitStub = 0x80720000, kProcStub = 0x80720100;

// gtest builds a new fixture for each test, so table entries, stubs and prefilled words never
// carry over from one test to the next. Within a test, loops have to reset what they check.
struct LastSetup : ::testing::Test {
  World w;
  u32 sp() { return w.f.cpu().regs.gpr[1]; }
  // Fills the first four words of entry n in the callback table, whose stride is 0x14 bytes; entry
  // 3, for example, starts at kCallbacks + 0x3C. The fifth word, at +0x10, is left as it was.
  void entry(u32 n, u32 on_init, u32 cb1, u32 proc, u32 cb3) {
    const u32 e = kCallbacks + 0x14 * n;
    w.f.set_u32(e, on_init);
    w.f.set_u32(e + 4, cb1);
    w.f.set_u32(e + 8, proc);
    w.f.set_u32(e + 0xC, cb3);
  }
};

TEST_F(LastSetup, OnInitCreatesTheFirstFourObjectsThenSetsTheLimitsAndTheCamera) {
  w.f.set_u32(kStageFlags, 0x12345678);
  w.f.set_u32(kParamWord, 0);
  // A recorded call keeps the stack pointer the callee saw. Comparing it with the value from
  // before the call gives the frame size, here 8 bytes, and the last check shows that the frame is
  // released again.
  const u32 before = sp();
  w.call(kOnInit);
  EXPECT_EQ(w.word(kParamWord), kParams);
  // This test fills no table entries, so each creation shows just its two fixed steps, the look-up
  // and the GX link. The limits and camera calls must come after all four creations.
  EXPECT_EQ(w.log(), (Texts{"Ground_GetYakumonoParam()",
                            "Ground_GetStageGObj(0)", "GObj_SetupGXLink(80600000, 801C5DB0, 3, 0)",
                            "Ground_GetStageGObj(1)", "GObj_SetupGXLink(80601000, 801C5DB0, 3, 0)",
                            "Ground_GetStageGObj(2)", "GObj_SetupGXLink(80602000, 801C5DB0, 3, 0)",
                            "Ground_GetStageGObj(3)", "GObj_SetupGXLink(80603000, 801C5DB0, 3, 0)",
                            "Ground_801C39C0()", "Ground_801C3BB4()", "Camera_800311DC(1)",
                            "Camera_800311CC(30000)"}));
  EXPECT_EQ(w.f.calls_to(kCamLimits).at(0).sp, before - 8);
  EXPECT_EQ(sp(), before);
}

TEST_F(LastSetup, OnInitSetsStageFlagBitsFourAndFiveAndNoOther) {
  // Bits are counted from the top, so four and five are 0x08000000 and 0x04000000, together
  // 0x0C000000. In the last case 0x84A5A5A5 already has bit five, and gaining bit four makes it
  // 0x8CA5A5A5.
  const u32 cases[][2] = {{0x00000000, 0x0C000000}, {0xF3FFFFFF, 0xFFFFFFFF}, {0x08000000, 0x0C000000},
                          {0xFFFFFFFF, 0xFFFFFFFF}, {0x84A5A5A5, 0x8CA5A5A5}};
  for (const auto& c : cases) {
    w.f.set_u32(kStageFlags, c[0]);
    w.call(kOnInit);
    EXPECT_EQ(w.word(kStageFlags), c[1]) << std::hex << c[0];
  }
}

TEST_F(LastSetup, OnInitRunsThePlatformOnInitInsideTheCreationOfIndexThreeAndItsCreationsNest) {
  // The real entries' shape: 0 to 2 plain, 3 the platform, 4 to 9 created by the first phase.
  entry(3, kPlatformInit, 0x8021AAA8, kPlatformProc, 0x8021AB30);
  // Entry 9 is filled too, but no part record names index 9, so the expected look-ups end at 8.
  for (u32 n = 4; n < 10; ++n) entry(n, kOnInitStub, 0, kProcStub, 0);
  w.f.stub(kOnInitStub);
  // The first number of each record, 4 to 8, is the index of the map object that the platform's
  // on-init asks the creator for.
  w.set_part_records({{{4, 10, -1, 0}}, {{5, 11, -1, 0}}, {{6, 12, -1, 0}}, {{7, 13, -1, 0}}, {{8, 14, -1, 0}}});
  w.map_gobjs[4] = obj(4);
  w.call(kOnInit);
  // The second argument of args_of is a register number, so this lists r3 of each look-up. Indices
  // 4 to 8 follow 3 because they are requested while the creation of 3 is still running.
  EXPECT_EQ(w.args_of(kStageGObj, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The parts' procs are installed inside the platform's creation, its own after it.
  EXPECT_EQ(w.args_of(kSetupProc, 3), (std::vector<u32>{obj(4), obj(5), obj(6), obj(7), obj(8), obj(3)}));
  // The platform's proc set-up is the last one, since the creator installs a proc only after the
  // on-init has returned. The proc itself travels in r4.
  EXPECT_EQ(w.f.calls_to(kSetupProc).back().arg(4), kPlatformProc);
  // The platform keeps the five created parts in consecutive words of its record, from +0xCC for
  // object 4 to +0xDC for object 8.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w.word(rec(3) + 0xCC + 4 * i), obj(4 + i)) << i;
  EXPECT_EQ(w.word(rec(3) + 0x1C), 0x8021AB30u);
  // The nested creations must not cut the stage's OnInit short: the four limits and camera calls
  // still take place.
  EXPECT_EQ(w.log({kCamLimits, kBlast, kCamNear, kCamFar}).size(), 4u);
}

TEST_F(LastSetup, CreatorRunsEachNonzeroEntryWordInOrder) {
  struct Case {
    const char* what;
    u32 on_init, proc, cb3;
    Texts calls;
    // The word expected at +0x1C of the record. 0xDDDDDDDD is the prefilled pattern, so it means
    // that a zero callback 3 is not stored at all, rather than stored as zero.
    u32 at_1c;
  };
  // The first case adds 3 to the on-init address, yet the log shows 80720000: a branch through the
  // count register ignores the two lowest bits of the target.
  const Case cases[] = {
      {"all three",
       kOnInitStub + 3,
       kProcStub,
       0x80730000,
       {"Ground_GetStageGObj(9)", "GObj_SetupGXLink(80609000, 801C5DB0, 3, 0)", "80720000(80609000)",
        "TUL_GObj_SetupProc(80609000, 80720100, 4)"},
       0x80730000},
      {"no on-init",
       0,
       kProcStub,
       0x80730000,
       {"Ground_GetStageGObj(9)", "GObj_SetupGXLink(80609000, 801C5DB0, 3, 0)",
        "TUL_GObj_SetupProc(80609000, 80720100, 4)"},
       0x80730000},
      {"no proc",
       kOnInitStub,
       0,
       0x80730000,
       {"Ground_GetStageGObj(9)", "GObj_SetupGXLink(80609000, 801C5DB0, 3, 0)", "80720000(80609000)"},
       0x80730000},
      {"no callback 3",
       kOnInitStub,
       kProcStub,
       0,
       {"Ground_GetStageGObj(9)", "GObj_SetupGXLink(80609000, 801C5DB0, 3, 0)", "80720000(80609000)",
        "TUL_GObj_SetupProc(80609000, 80720100, 4)"},
       0xDDDDDDDD},
      {"nothing", 0, 0, 0, {"Ground_GetStageGObj(9)", "GObj_SetupGXLink(80609000, 801C5DB0, 3, 0)"}, 0xDDDDDDDD},
  };
  // The on-init leaves r3 spoiled: the result is the object all the same.
  w.f.stub(kOnInitStub, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
  for (const Case& c : cases) {
    w.f.clear_calls();
    entry(9, c.on_init, 0x8021B2D8, c.proc, c.cb3);
    // The two words are filled with a pattern so that the zeros expected below must come from the
    // creator. It clears them in every case, even when the entry gives it nothing to run.
    w.f.set_u32(rec(9) + 0x08, 0xEEEEEEEE);
    w.f.set_u32(rec(9) + 0x0C, 0xEEEEEEEE);
    w.f.set_u32(rec(9) + 0x1C, 0xDDDDDDDD);
    w.call(kCreate, {9});
    EXPECT_EQ(w.r3(), obj(9)) << c.what;
    EXPECT_EQ(w.log(), c.calls) << c.what;
    EXPECT_EQ(w.word(rec(9) + 0x08), 0u) << c.what;
    EXPECT_EQ(w.word(rec(9) + 0x0C), 0u) << c.what;
    EXPECT_EQ(w.word(rec(9) + 0x1C), c.at_1c) << c.what;
  }
}

TEST_F(LastSetup, CreatorReadsEachEntryWordRightBeforeItsStep) {
  // The on-init rewrites its own entry: callback 3 was read before it, the proc after it.
  entry(5, kOnInitStub, 0, kProcStub, 0x80730000);
  w.f.stub(kOnInitStub, [](rt::Cpu& c) {
    // Writes into guest memory while the creator is halfway through entry 5, which starts at
    // kCallbacks + 0x64. The proc at +0x8 and callback 3 at +0xC both change under it.
    rt::write32(c, kCallbacks + 0x14 * 5 + 0x8, 0x80740000);
    rt::write32(c, kCallbacks + 0x14 * 5 + 0xC, 0x80750000);
  });
  w.call(kCreate, {5});
  // The on-init returns after the guest's call through the count register.
  EXPECT_EQ(w.f.calls_to(kOnInitStub).at(0).lr, kCreate + 0x14);
  // The old callback 3 survives because it was copied to the record before the on-init ran. The
  // new 0x80750000 comes too late to be seen.
  EXPECT_EQ(w.word(rec(5) + 0x1C), 0x80730000u);
  EXPECT_EQ(w.args_of(kSetupProc, 4), (std::vector<u32>{0x80740000}));
}

TEST_F(LastSetup, CreatorReportsAnObjectItCannotHaveAndReturnsZero) {
  for (const u32 index : {0u, 3u, 9u}) {
    w.f.clear_calls();
    // Makes the look-up fail for this index, so the creator gets no object to work on.
    w.uncreatable = {index};
    entry(index, kOnInitStub, 0, kProcStub, 0x80730000);
    // This pattern must survive. A creation that fails returns before it touches the record,
    // whereas a successful one would have cleared the word.
    w.f.set_u32(rec(index) + 0x08, 0xEEEEEEEE);
    // In the PowerPC calling convention a condition register bit tells a variadic callee whether
    // floating-point arguments were passed. Setting all bits beforehand means that the creator
    // must clear that one itself before it reports.
    w.f.cpu().regs.cr = 0xFFFFFFFF;
    w.call(kCreate, {index});
    EXPECT_EQ(w.r3(), 0u) << index;
    EXPECT_EQ(w.log(), (Texts{fmt::format("Ground_GetStageGObj({:X})", index),
                              fmt::format("OSReport(803E7FC4, 803E7EB0, FF, {:X})", index)}))
        << index;
    EXPECT_FALSE(w.f.calls_to(kReport).at(0).float_args()) << index;
    EXPECT_EQ(w.word(rec(index) + 0x08), 0xEEEEEEEEu) << index;
  }
}

TEST_F(LastSetup, AnimationOnInitsStartSetZeroWithTheObjectsIndex) {
  struct Case {
    u32 fn, frame;
    int pass;  // -1: the byte stays
  };
  // The two on-inits with an 8-byte frame leave the byte at +0x11 alone. The third has a 0x18-byte
  // frame and also sets the pass.
  const Case cases[] = {{kObj0Init, 8, -1}, {kObj2Init, 8, -1}, {kObj1Init, 0x18, 1}};
  for (const Case& c : cases) {
    for (const u8 before : {u8(0xFF), u8(0x00), u8(0x9E)}) {
      w.f.clear_calls();
      // An index with its top bit set shows that the whole word at +0x14 is handed on, neither
      // masked nor narrowed.
      w.f.set_u32(rec(1) + 0x14, 0x8000001F);
      w.f.set_u8(rec(1) + 0x11, before);
      const u32 sp0 = sp();
      w.call(c.fn, {obj(1)});
      EXPECT_EQ(w.log(), (Texts{"grAnime_801C8138(80601000, 8000001F, 0)"})) << std::hex << c.fn;
      EXPECT_EQ(w.f.calls().at(0).sp, sp0 - c.frame) << std::hex << c.fn;
      // The pass sits in the top three bits of the byte, and the low five must be kept. With pass
      // 1, 0x9E becomes 0x1E | 0x20 = 0x3E.
      const u8 expected = c.pass < 0 ? before : u8((before & 0x1F) | (c.pass << 5));
      EXPECT_EQ(w.byte(rec(1) + 0x11), expected) << std::hex << c.fn << " " << int(before);
    }
  }
}

TEST_F(LastSetup, MaterialOnInitsGiveTheTreeTheStageClassAndDrawInPassTwo) {
  for (const u32 fn : kMaterialInits) {
    for (const u8 before : {u8(0xFF), u8(0x00), u8(0x35)}) {
      w.f.clear_calls();
      w.f.set_u8(rec(6) + 0x11, before);
      // The bytes on either side of +0x11 get their own patterns, so a store wider than one byte
      // would be noticed.
      w.f.set_u8(rec(6) + 0x10, 0xA5);
      w.f.set_u8(rec(6) + 0x12, 0x5A);
      const u32 sp0 = sp();
      w.call(fn, {obj(6)});
      EXPECT_EQ(w.log(), (Texts{"grMaterial_801C94D8(80606800)"})) << std::hex << fn;
      EXPECT_EQ(w.f.calls().at(0).sp, sp0 - 0x18) << std::hex << fn;
      // Pass 2 in the top three bits is 0x40. A byte of 0x35 keeps its low five bits, 0x15, and
      // becomes 0x55.
      EXPECT_EQ(w.byte(rec(6) + 0x11), u8((before & 0x1F) | 0x40)) << std::hex << fn;
      EXPECT_EQ(w.byte(rec(6) + 0x10), 0xA5);
      EXPECT_EQ(w.byte(rec(6) + 0x12), 0x5A);
    }
  }
}

TEST_F(LastSetup, SharedCallbacksAnswerAndDoNothingElse) {
  const u32 zero[] = {kQuery,     0x8021A90C, 0x8021A960, 0x8021A99C, 0x8021AAA8, 0x8021AB78,
                      0x8021ABCC, 0x8021AC20, 0x8021ADC8, 0x8021B284, 0x8021B2D8, kTouchLine};
  const u32 none[] = {kOnLoad,    0x8021A914, 0x8021A918, 0x8021A968, 0x8021A96C, 0x8021A9A4, 0x8021A9A8,
                      0x8021AB30, 0x8021AB80, 0x8021AB84, 0x8021ABD4, 0x8021ABD8, 0x8021AC28, 0x8021AC2C,
                      0x8021B23C, 0x8021B28C, 0x8021B290, 0x8021B2E0, 0x8021B2E4};
  // r3 goes in as a nonzero object address, so an answer of 0 or 1 has to be written by the
  // callback, while one without an answer must leave r3 as it was. The frame, r4, memory and the
  // call log have to stay untouched in both groups.
  auto run = [&](u32 fn) {
    w.f.cpu().regs.gpr[3] = 0x80601000;
    w.f.cpu().regs.gpr[4] = 0x77;
    const u32 sp0 = sp();
    const mem::WriteLog stores = w.f.call(fn);
    EXPECT_TRUE(stores.empty()) << std::hex << fn;
    EXPECT_TRUE(w.f.calls().empty()) << std::hex << fn;
    EXPECT_EQ(sp(), sp0);
    EXPECT_EQ(w.f.cpu().regs.gpr[4], 0x77u);
  };
  for (const u32 fn : zero) {
    run(fn);
    EXPECT_EQ(w.r3(), 0u) << std::hex << fn;
  }
  for (const u32 fn : none) {
    run(fn);
    EXPECT_EQ(w.r3(), 0x80601000u) << std::hex << fn;
  }
  run(kShadow);
  EXPECT_EQ(w.r3(), 1u);
}

TEST_F(LastSetup, OnStartStartsEnemyGeneratorSetZeroInAnEightByteFrame) {
  // A nonzero r3 on entry makes sure that the generator's argument 0 is set by the function and
  // not inherited from its caller.
  w.f.cpu().regs.gpr[3] = 0x1234;
  const u32 sp0 = sp();
  w.call(kOnStart);
  EXPECT_EQ(w.log(), (Texts{"grYelkGenerator_801CAE04(0)"}));
  EXPECT_EQ(w.f.calls().at(0).sp, sp0 - 8);
}

TEST_F(LastSetup, StartReleaseClearsOnlyTheTopBitOfTheFlags) {
  // 0x7FFFFFFF has the bit clear already and must stay the same; 0xC0005000 must become
  // 0x40005000, keeping the second-highest bit.
  for (const u32 flags : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xC0005000u}) {
    w.f.set_u32(rec(3) + 0xC4, flags);
    w.f.cpu().regs.gpr[3] = obj(3);
    const mem::WriteLog stores = w.f.call(kRelease);
    EXPECT_EQ(w.word(rec(3) + 0xC4), flags & 0x7FFFFFFF) << std::hex << flags;
    // The write log covers the whole call, so this rules out a store to any other address, which
    // the check of the flags word alone would miss.
    for (const auto& s : stores) EXPECT_EQ(s.addr, rec(3) + 0xC4) << std::hex << flags;
    EXPECT_TRUE(w.f.calls().empty());
  }
}

struct DemoCase {
  const char* what;
  u32 kind;
  std::vector<u32> present;  // map objects that exist
  u32 platform_record;       // the Ground word of object 3
  Texts calls;
  // Whether bit 0x40000000 of the platform's flags ends up set. The flags start as 0xBFFFFFFF,
  // which lacks just that bit, so a halted platform reads 0xFFFFFFFF.
  bool halted;
};

TEST_F(LastSetup, DemoOfKind26RemovesTheBackgroundAndHaltsThePlatform) {
  const Texts lookups = {"Ground_GetMapGObj(4)", "Ground_GetMapGObj(5)", "Ground_GetMapGObj(6)",
                         "Ground_GetMapGObj(7)", "Ground_GetMapGObj(8)", "Ground_GetMapGObj(9)"};
  // Joins two call lists. The head is taken by value, so the shared look-up list is not changed
  // from one case to the next.
  auto with = [&](Texts head, Texts tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // 0x11A has 26 (0x1A) as its low byte and must still do nothing, so the kind is compared as a
  // full word. Missing objects among 4 to 9 are skipped, but a missing object 1, object 3 or
  // record of object 3 ends in an assert.
  const std::vector<DemoCase> cases = {
      {"other kind", 25, {1, 3, 4, 5, 6, 7, 8, 9}, rec(3), {}, false},
      {"kind with high bits", 0x11A, {1, 3, 4}, rec(3), {}, false},
      {"everything there",
       26,
       {1, 3, 4, 5, 6, 7, 8, 9},
       rec(3),
       {"Ground_GetMapGObj(4)", "Ground_801C4A08(80604000)", "Ground_GetMapGObj(5)", "Ground_801C4A08(80605000)",
        "Ground_GetMapGObj(6)", "Ground_801C4A08(80606000)", "Ground_GetMapGObj(7)", "Ground_801C4A08(80607000)",
        "Ground_GetMapGObj(8)", "Ground_801C4A08(80608000)", "Ground_GetMapGObj(9)", "Ground_801C4A08(80609000)",
        "Ground_GetMapGObj(1)", "Ground_GetMapGObj(3)"},
       true},
      {"only some",
       26,
       {1, 3, 6, 9},
       rec(3),
       {"Ground_GetMapGObj(4)", "Ground_GetMapGObj(5)", "Ground_GetMapGObj(6)", "Ground_801C4A08(80606000)",
        "Ground_GetMapGObj(7)", "Ground_GetMapGObj(8)", "Ground_GetMapGObj(9)", "Ground_801C4A08(80609000)",
        "Ground_GetMapGObj(1)", "Ground_GetMapGObj(3)"},
       true},
      {"no object 1", 26, {3}, rec(3),
       with(lookups, {"Ground_GetMapGObj(1)", "__assert(803E7EB0, 50, 804D4970)"}), false},
      {"no object 3", 26, {1}, rec(3),
       with(lookups, {"Ground_GetMapGObj(1)", "Ground_GetMapGObj(3)", "__assert(803E7EB0, 53, 804D4970)"}), false},
      {"no record of object 3", 26, {1, 3}, 0,
       with(lookups, {"Ground_GetMapGObj(1)", "Ground_GetMapGObj(3)", "__assert(803E7EB0, 54, 804D4978)"}), false},
  };
  for (const DemoCase& c : cases) {
    w.f.clear_calls();
    // A zero word stands for a map object that does not exist. The list, the record pointer and
    // the flags are rebuilt for each case, because the case before may have changed them.
    w.map_gobjs = std::vector<u32>(16, 0);
    for (const u32 n : c.present) w.map_gobjs[n] = obj(n);
    w.f.set_u32(obj(3) + 0x2C, c.platform_record);
    w.f.set_u32(rec(3) + 0xC4, 0xBFFFFFFF);
    w.f.set_u32(rec(3) + 0xCC, obj(4));
    w.f.set_u32(rec(3) + 0xE0, obj(9));
    // The assert callee leaves by throwing, so the guest code does not run on past it. Catching
    // that here lets the checks below show that the flags were still unchanged when the assert
    // came.
    try {
      w.call(kOnDemoInit, {c.kind});
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(w.log(), c.calls) << c.what;
    EXPECT_EQ(w.word(rec(3) + 0xC4), c.halted ? 0xFFFFFFFF : 0xBFFFFFFF) << c.what;
    // The platform's object words stay: halted, it does not use them again.
    EXPECT_EQ(w.word(rec(3) + 0xCC), obj(4)) << c.what;
    EXPECT_EQ(w.word(rec(3) + 0xE0), obj(9)) << c.what;
  }
}

TEST_F(LastSetup, DemoCallsEachLookUpRemovalAndAssertFromItsOwnSite) {
  // Eight look-ups (4 to 9, then 1 and 3), six removals and three asserts. Sites are numbered
  // separately for each callee, so their order across callees in this list does not matter.
  std::vector<u32> code(8, kMapGObj);
  code.insert(code.end(), 6, kRemove);
  code.insert(code.end(), 3, kAssert);
  w.plant_calls(kOnDemoInit, code);
  w.map_gobjs = std::vector<u32>(16, 0);
  for (const u32 n : {1u, 3u, 5u, 8u, 9u}) w.map_gobjs[n] = obj(n);
  w.call(kOnDemoInit, {26});
  EXPECT_EQ(w.site_of(kOnDemoInit, kMapGObj), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Removal site n - 4 belongs to object n, so objects 5, 8 and 9 use sites 1, 4 and 5. A missing
  // object leaves its site unused and does not shift the others.
  EXPECT_EQ(w.site_of(kOnDemoInit, kRemove), (std::vector<int>{1, 4, 5}));
  for (const auto& [present, record, site] :
       {std::tuple{std::vector<u32>{3}, rec(3), 0}, std::tuple{std::vector<u32>{1}, rec(3), 1},
        std::tuple{std::vector<u32>{1, 3}, u32(0), 2}}) {
    // Without this, the assert recorded in the previous round would still be in the list and the
    // comparison with a single site would fail.
    w.f.clear_calls();
    w.map_gobjs = std::vector<u32>(16, 0);
    for (const u32 n : present) w.map_gobjs[n] = obj(n);
    w.f.set_u32(obj(3) + 0x2C, record);
    EXPECT_THROW(w.call(kOnDemoInit, {26}), AssertStop);
    EXPECT_EQ(w.site_of(kOnDemoInit, kAssert), (std::vector<int>{site}));
  }
}

TEST_F(LastSetup, OnInitCreatesFromFourSitesInOrder) {
  w.plant_calls(kOnInit, {kParam, kCreate, kCreate, kCreate, kCreate, kCamLimits, kBlast, kCamNear, kCamFar});
  // Replaces the creator, so that only the stage's own four calls to it are recorded. It answers
  // 0, and OnInit must still go on to the next index.
  w.f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  w.call(kOnInit);
  EXPECT_EQ(w.site_of(kOnInit, kCreate), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(w.args_of(kCreate, 3), (std::vector<u32>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace stage_last_setup_test
}  // namespace korv::game::stage_last_world
