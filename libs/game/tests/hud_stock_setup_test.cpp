// The stock unit's set-up and its icon creators on the port fixture: the
// set-up's clears, archive load and the three ways it leaves the pool, the
// counter or neither; the stage-counter icons it asks for; the inline counter
// of the many-opponent mode; the pool's build-and-free process with its end
// marker and its free only from the built state; then each free-standing
// icon's calls (model, callback, process of icon 0, translations, the one
// joint shown, the texture frame rounded to single) and the counter's.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_stock_setup {
namespace {

namespace at {
// These guest addresses do three jobs: entry points for f.call, keys for f.stub, and the call
// targets that name_of turns into words.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gm_80169394 = 0x80169394;
constexpr u32 gm_80169520 = 0x80169520;
constexpr u32 gm_80169530 = 0x80169530;
constexpr u32 gm_8016A1F8 = 0x8016A1F8;
constexpr u32 gm_8016B184 = 0x8016B184;
constexpr u32 gm_8016B1A8 = 0x8016B1A8;
constexpr u32 gm_IsMultimanVorshMode = 0x80182510;
constexpr u32 ifAll_GetArchive = 0x802F3690;
// The addresses from here to fn_802F9680 are only compared with the callback and process arguments
// the code passes on; the tests neither stub nor run them.
constexpr u32 fn_802F8DB0 = 0x802F8DB0;
constexpr u32 fn_802F8E08 = 0x802F8E08;
constexpr u32 fn_802F916C = 0x802F916C;
constexpr u32 fn_802F9548 = 0x802F9548;
constexpr u32 fn_802F9598 = 0x802F9598;
constexpr u32 fn_802F95E8 = 0x802F95E8;
constexpr u32 fn_802F9680 = 0x802F9680;
constexpr u32 ifStock_802F96D0 = 0x802F96D0;
constexpr u32 ifStock_802F9F48 = 0x802F9F48;
constexpr u32 ifStock_802FA118 = 0x802FA118;
constexpr u32 ifStock_802FA5BC = 0x802FA5BC;
constexpr u32 fn_802FA6C4 = 0x802FA6C4;
constexpr u32 fn_802FAC34 = 0x802FAC34;
constexpr u32 ifStock_802FAEC4 = 0x802FAEC4;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// The counter's object and its six joint words close the block at kHud: 0x804A1564 plus 24 bytes
// is 0x804A157C, which is also kHud plus the 516 bytes that set-up asks to clear.
constexpr u32 kHud = 0x804A1378, kCounterGObj = 0x804A1560, kCounterJoints = 0x804A1564;
// The three blocks lie back to back: 0x804A1774 plus 792 is 0x804A1A8C, and 64 more is 0x804A1ACC.
// A store past the end of one list would therefore land in the next block.
constexpr u32 kPool = 0x804A1774, kCounterIcons = 0x804A1A8C, kGrid = 0x804A1ACC;
// The kind passed when a joint tree is attached is read from this byte at run time, so it has to
// be filled before an icon or counter is created.
constexpr u32 kJObjKind = 0x804D7849;
// The archive is reached through one more level: the lookup returns kArchiveVar, and the loader
// must be given the word stored there, kArchive.
constexpr u32 kArchiveVar = 0x80540000, kArchive = 0x80540010, kModelTable = 0x80540100;
constexpr u32 kIconSet = 0x80540200, kIconDesc = 0x80540280, kCounterSet = 0x80540300, kCounterDesc = 0x80540380;
// The two source arrays are 0x82 bytes apart, one byte for each of the pool's 130 entries. The
// copies inside the pool keep that spacing, at offsets 1 and 0x83.
constexpr u32 kStates = 0x8046B4A8, kCharacters = 0x8046B52A;
constexpr u32 kRoot = 0x80600000, kIcon = 0x80601000, kDObj = 0x80602000, kMObj = 0x80602100;
constexpr u32 kTObj = 0x80602200, kAObj = 0x80602300;
constexpr u32 kGObjBase = 0x80700000;
constexpr u8 kJObjKindCode = 0x5B;

// A target without a case becomes "?". __assert and TUL_JObjSetMtxDirtySub have none, so a call to
// either breaks an exact sequence comparison.
std::string name_of(u32 a) {
  switch (a) {
    case at::memzero: return "memzero";
    case at::lbArchive_LoadSections: return "load";
    case at::lb_80011E24: return "joints";
    case at::gm_8016895C: return "model";
    case at::gm_80168B34: return "frame";
    case at::gm_80169394: return "pool_off";
    case at::gm_80169520: return "states";
    case at::gm_80169530: return "characters";
    case at::gm_8016A1F8: return "event_on";
    case at::gm_8016B184: return "goal_mode";
    case at::gm_8016B1A8: return "stage_counter";
    case at::gm_IsMultimanVorshMode: return "multiman";
    case at::ifAll_GetArchive: return "archive";
    case at::TUL_TObjReqAnimAll: return "tobj_req";
    case at::TUL_AObjSetRate: return "rate";
    case at::TUL_JObjReqAnimAll: return "req";
    case at::TUL_JObjAnimAll: return "anim";
    case at::TUL_JObjLoadJoint: return "load_joint";
    case at::TUL_JObjSetFlagsAll: return "set_flags";
    case at::TUL_JObjClearFlags: return "clear_flags";
    case at::TUL_GObj_SetupProc: return "proc";
    case at::GObj_Create: return "create";
    case at::TUL_GObjFree: return "free";
    case at::GObj_SetupGXLink: return "gx";
    case at::TUL_GObjObject_80390A70: return "attach";
    case at::ifStock_802FA118: return "counter_icon";
    case at::ifStock_802FA5BC: return "counter";
    case at::ifStock_802F9F48: return "pool_icon";
  }
  return "?";
}

struct StockSetup : ::testing::Test {
  testing::PortFixture f;
  // The stub lambdas read these answers through this at call time, so a test can change a switch
  // between runs without stubbing again. With all of them zero, set-up takes the pool branch.
  u32 pool_off = 0, event_on = 0, goal_mode = 0, stage_counter = 0, multiman = 0;
  // Index of the next object handed out. A test that runs several cases sets it back to 0 with
  // clear_calls, or the second case's first object would no longer be kGObjBase.
  u32 created = 0;
  // 12.3 has no exact binary form and its single is about 12.30000019, so a frame passed on
  // without narrowing compares unequal.
  f64 frame = 12.3;
  StockSetup() {
    f.register_unit("vantor/if/ifstock");
    // Every entry function gets the same row of four-byte call slots, in table order, so order and
    // counts fix each return offset the tests check. Six slots precede GObj_Create, which puts its
    // first call at 24 and its return at 28; 35 slots precede __assert, which puts its first at
    // 140. Inserting or reordering an entry moves all the later ones.
    for (const u32 fn : {at::ifStock_802FAEC4, at::fn_802FA6C4, at::ifStock_802F96D0, at::ifStock_802F9F48,
                         at::ifStock_802FA118, at::ifStock_802FA5BC})
      plant_call_counts(f, fn,
                        {{at::memzero, 4},
                         {at::ifAll_GetArchive, 1},
                         {at::lbArchive_LoadSections, 1},
                         {at::GObj_Create, 3},
                         {at::TUL_GObj_SetupProc, 3},
                         {at::gm_80169394, 1},
                         {at::gm_8016A1F8, 1},
                         {at::ifStock_802FA5BC, 1},
                         {at::gm_8016B1A8, 1},
                         {at::ifStock_802FA118, 1},
                         {at::gm_IsMultimanVorshMode, 1},
                         {at::TUL_JObjLoadJoint, 1},
                         {at::TUL_GObjObject_80390A70, 1},
                         {at::GObj_SetupGXLink, 1},
                         {at::gm_8016895C, 1},
                         {at::TUL_JObjReqAnimAll, 1},
                         {at::TUL_JObjAnimAll, 1},
                         {at::lb_80011E24, 1},
                         {at::gm_8016B184, 1},
                         {at::gm_80169520, 1},
                         {at::gm_80169530, 1},
                         {at::ifStock_802F9F48, 1},
                         {at::TUL_GObjFree, 1},
                         {at::TUL_JObjSetFlagsAll, 1},
                         {at::TUL_JObjClearFlags, 1},
                         {at::gm_80168B34, 1},
                         {at::TUL_TObjReqAnimAll, 1},
                         {at::TUL_AObjSetRate, 1},
                         {at::__assert, 3},
                         {at::TUL_JObjSetMtxDirtySub, 3}});
    // These stubs get no body. For memzero this matters: the requested ranges keep their old
    // contents, so a word found zero after a seeded run was zeroed by a store of the tested
    // function itself. The loader's entry is replaced further down.
    for (const u32 a : {at::memzero, at::lbArchive_LoadSections, at::TUL_GObj_SetupProc, at::TUL_GObjObject_80390A70,
                        at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                        at::TUL_GObjFree, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlags, at::TUL_TObjReqAnimAll,
                        at::TUL_AObjSetRate, at::__assert, at::TUL_JObjSetMtxDirtySub})
      f.stub(a);
    f.stub(at::ifAll_GetArchive, [](rt::Cpu& c) { c.regs.gpr[3] = kArchiveVar; });
    // The loader returns its result through the pointer in r4, a stack local of the caller, and
    // not in r3.
    f.stub(at::lbArchive_LoadSections, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kModelTable); });
    f.stub(at::gm_80169394, [this](rt::Cpu& c) { c.regs.gpr[3] = pool_off; });
    f.stub(at::gm_8016A1F8, [this](rt::Cpu& c) { c.regs.gpr[3] = event_on; });
    f.stub(at::gm_8016B184, [this](rt::Cpu& c) { c.regs.gpr[3] = goal_mode; });
    f.stub(at::gm_8016B1A8, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_counter; });
    f.stub(at::gm_IsMultimanVorshMode, [this](rt::Cpu& c) { c.regs.gpr[3] = multiman; });
    f.stub(at::gm_80169520, [](rt::Cpu& c) { c.regs.gpr[3] = kStates; });
    f.stub(at::gm_80169530, [](rt::Cpu& c) { c.regs.gpr[3] = kCharacters; });
    // Objects come out 0x100 apart in creation order, so an address tells which creation made it:
    // in set-up the grid's object is 0x80700000 and the next one 0x80700100.
    f.stub(at::GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = kGObjBase + 0x100 * created++; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(at::lb_80011E24, [](rt::Cpu& c) {
      // The icons ask for joint 1 into a local; the counter for six joints.
      if (c.regs.gpr[4] == kCounterJoints) {
        for (u32 k = 0; k < 6; ++k) rt::write32(c, kCounterJoints + 4 * k, 0x80610000 + 0x100 * k);
      } else {
        rt::write32(c, c.regs.gpr[4], kIcon);
      }
    });
    // The floating-point result travels in f1, and both halves of the register pair are given the
    // same value.
    f.stub(at::gm_80168B34, [this](rt::Cpu& c) { c.regs.fpr[1] = {frame, frame}; });

    f.set_u32(kArchiveVar, kArchive);
    // The table's first word leads to the icon set and its second to the counter set; each set in
    // turn begins with the joint description that is loaded.
    f.set_u32(kModelTable, kIconSet);
    f.set_u32(kModelTable + 4, kCounterSet);
    f.set_u32(kIconSet, kIconDesc);
    f.set_u32(kCounterSet, kCounterDesc);
    f.set_u8(kJObjKind, kJObjKindCode);
    // The icon and counter creators are also called directly, without set-up before them, so the
    // two model pointers must already stand at kHud.
    f.set_u32(kHud, kModelTable);
    f.set_u32(kHud + 4, kCounterSet);
    // The root's flags keep translations from dirtying its matrix.
    f.set_u32(kRoot + 0x14, 0x02000000);
    // The texture is reached from the one shown joint through four links, at offsets 0x18, 8, 8
    // and 0x64. The last two objects are the ones the texture request and the rate call must
    // receive.
    f.set_u32(kIcon + 0x18, kDObj);
    f.set_u32(kDObj + 8, kMObj);
    f.set_u32(kMObj + 8, kTObj);
    f.set_u32(kTObj + 0x64, kAObj);
  }
  // Gives the order of calls only; arguments are checked separately through calls_to.
  std::vector<std::string> sequence() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) out.push_back(name_of(c.target));
    return out;
  }
  // Reinterprets the stored bits as a float, so that a coordinate can be compared by value.
  static f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
};

using Seq = std::vector<std::string>;

TEST_F(StockSetup, SetUpClearsLoadsAndBuildsTheGridProcess) {
  pool_off = 1;
  event_on = 0;  // neither pool nor counter
  // The built byte and all 130 icon words start out nonzero. As the memzero stub clears nothing,
  // the zeros expected below prove the separate stores that follow the block clear.
  f.set_u8(kGrid, 1);
  for (u32 k = 0; k < 130; ++k) f.set_u32(kGrid + 0x10C + 4 * k, 0xDEAD0000 + k);
  f.call(at::ifStock_802FAEC4);
  const Seq head{"memzero", "memzero", "memzero", "memzero", "archive", "load", "create", "proc", "pool_off",
                 "event_on"};
  Seq want = head;
  // With every answer zero no icon is made, yet the question is still put once for each of the 16
  // entries.
  for (u32 i = 0; i < 16; ++i) want.push_back("stage_counter");
  want.push_back("multiman");
  EXPECT_EQ(sequence(), want);

  const auto zero = f.calls_to(at::memzero);
  ASSERT_EQ(zero.size(), 4u);
  // The sizes follow from the layouts: the grid's 788 is 0x10C plus 130 words, the pool's 792 is
  // 0x110 plus 130 words, and 64 is the 16 counter icons.
  const u32 clears[4][2] = {{0x804A1378, 516}, {0x804A1ACC, 788}, {0x804A1A8C, 64}, {0x804A1774, 792}};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(zero[k].arg(3), clears[k][0]) << k;
    EXPECT_EQ(zero[k].arg(4), clears[k][1]) << k;
  }
  const auto load = f.calls_to(at::lbArchive_LoadSections)[0];
  EXPECT_EQ(load.arg(3), kArchive);
  // The loader's output pointer is a local in set-up's own frame; the table address is copied from
  // there to kHud afterwards.
  EXPECT_EQ(load.arg(4), load.sp + 24);
  EXPECT_EQ(load.arg(5), 0x803F97A8u);
  EXPECT_EQ(load.arg(6), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kHud), kModelTable);
  EXPECT_EQ(rt::read32(f.cpu(), kHud + 4), kCounterSet);

  const auto create = f.calls_to(at::GObj_Create)[0];
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{14, 15, 0}));
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(proc.arg(3), kGObjBase);
  EXPECT_EQ(proc.arg(4), at::fn_802FAC34);
  EXPECT_EQ(proc.arg(5), 17u);
  // The grid keeps its process object at 0x108, while the pool keeps its own at 0x10C, so the
  // offsets of the two blocks are not interchangeable.
  EXPECT_EQ(rt::read32(f.cpu(), kGrid + 0x108), kGObjBase);
  EXPECT_EQ(rt::read8(f.cpu(), kGrid), 0u);
  for (u32 k = 0; k < 130; ++k) EXPECT_EQ(rt::read32(f.cpu(), kGrid + 0x10C + 4 * k), 0u) << k;
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FAEC4u, 0x8000C160u), (std::vector<u32>{4, 8, 12, 16}));
  // Nine slots come before the first process slot, so it sits at 36 and returns to 40. One offset
  // in the list also means that the grid's process is the sole one installed here.
  EXPECT_EQ(testing::return_offsets(f, 0x802FAEC4u, 0x8038FD54u), (std::vector<u32>{40}));
  EXPECT_EQ(testing::return_offsets(f, 0x802FAEC4u, 0x803901F0u), (std::vector<u32>{28}));
}

TEST_F(StockSetup, SetUpPoolOrCounterByTheSwitches) {
  struct Case {
    // The pool switch is inverted: zero builds the pool. The event switch is asked only after a
    // nonzero pool_off, and then decides whether the counter is made.
    u32 pool_off, event_on;
    Seq middle;
  };
  const Case cases[] = {
      {0, 0, {"pool_off", "create", "proc"}},
      {0, 1, {"pool_off", "create", "proc"}},
      {1, 1, {"pool_off", "event_on", "counter"}},
      {1, 0, {"pool_off", "event_on"}},
  };
  // The counter belongs to the same unit and would otherwise run its own body, adding its calls to
  // the expected sequence.
  f.stub(at::ifStock_802FA5BC);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pool_off " << c.pool_off << " event_on " << c.event_on);
    f.clear_calls();
    created = 0;
    pool_off = c.pool_off;
    event_on = c.event_on;
    // This word tells the branches apart. The counter branch writes all ones to it, and the branch
    // that builds neither must leave the seeded 0x12345678 alone.
    f.set_u32(kPool + 0x108, 0x12345678);
    f.set_u8(kPool, 1);
    // Entry 129 is the last of the 130, so a clearing loop that stops one short would leave this
    // value behind.
    f.set_u32(kPool + 0x110 + 4 * 129, 0x80777777);
    f.call(at::ifStock_802FAEC4);
    Seq want{"memzero", "memzero", "memzero", "memzero", "archive", "load", "create", "proc"};
    want.insert(want.end(), c.middle.begin(), c.middle.end());
    // Whichever branch ran, the 16 stage-counter questions and then the mode question follow it.
    for (u32 i = 0; i < 16; ++i) want.push_back("stage_counter");
    want.push_back("multiman");
    EXPECT_EQ(sequence(), want);
    const auto procs = f.calls_to(at::TUL_GObj_SetupProc);
    if (c.pool_off == 0) {
      ASSERT_EQ(procs.size(), 2u);
      // The grid took the first object, so the pool's process must go on the second, 0x80700100.
      // Passing the grid's object again would show here.
      EXPECT_EQ(procs[1].arg(3), kGObjBase + 0x100);
      EXPECT_EQ(procs[1].arg(4), at::fn_802FA6C4);
      EXPECT_EQ(procs[1].arg(5), 17u);
      EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x10C), kGObjBase + 0x100);
      EXPECT_EQ(rt::read8(f.cpu(), kPool), 0u);
      EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x110 + 4 * 129), 0u);
    } else {
      EXPECT_EQ(procs.size(), 1u);
      EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x108), c.event_on ? 0xFFFFFFFFu : 0x12345678u);
      if (c.event_on) {
        // The argument 1 asks the counter to install its per-frame process as well.
        EXPECT_EQ(f.calls_to(at::ifStock_802FA5BC)[0].arg(3), 1u);
      }
    }
  }
}

TEST_F(StockSetup, SetUpStageCounterIconsWhenAsked) {
  pool_off = 1;
  stage_counter = 1;
  // The returned object encodes the index: icon 15 gives 0x807900F0. An icon stored in the wrong
  // entry is then visible from its value.
  f.stub(at::ifStock_802FA118, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80790000 + 0x10 * c.regs.gpr[3]; });
  f.call(at::ifStock_802FAEC4);
  const auto made = f.calls_to(at::ifStock_802FA118);
  ASSERT_EQ(made.size(), 16u);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(made[i].arg(3), i);
    EXPECT_EQ(rt::read32(f.cpu(), kCounterIcons + 4 * i), 0x80790000 + 0x10 * i);
  }
  // Asked for each icon: the switch is read before each creation.
  const Seq s = sequence();
  const auto first = std::find(s.begin(), s.end(), "stage_counter");
  for (u32 i = 0; i < 16; ++i) {
    // Each question sits at an even place with its creation right after it. Asking once before the
    // loop, or asking 16 times and creating afterwards, would break this pairing.
    EXPECT_EQ(first[2 * i], "stage_counter");
    EXPECT_EQ(first[2 * i + 1], "counter_icon");
  }
}

TEST_F(StockSetup, SetUpManyOpponentModeMakesAnInlineCounterWithoutProcess) {
  pool_off = 1;
  multiman = 0x80000000;  // any nonzero answer is the mode
  f.call(at::ifStock_802FAEC4);
  Seq want{"memzero", "memzero", "memzero", "memzero", "archive", "load", "create", "proc", "pool_off", "event_on"};
  for (u32 i = 0; i < 16; ++i) want.push_back("stage_counter");
  // The calls match those of the separate counter function, except that no process is installed
  // between the draw link and the model call.
  for (const char* s : {"multiman", "create", "load_joint", "attach", "gx", "model", "req", "anim", "joints"})
    want.push_back(s);
  EXPECT_EQ(sequence(), want);
  // The grid's process object was created first, so the inline counter is the second object.
  const u32 g = kGObjBase + 0x100;
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), kCounterDesc);
  const auto attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{g, kJObjKindCode, kRoot}));
  const auto gx = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ((std::vector<u32>{gx.arg(3), gx.arg(4), gx.arg(5), gx.arg(6)}),
            (std::vector<u32>{g, at::fn_802F9598, 11, 0}));
  const auto model = f.calls_to(at::gm_8016895C)[0];
  EXPECT_EQ((std::vector<u32>{model.arg(3), model.arg(4), model.arg(5)}), (std::vector<u32>{kRoot, kCounterSet, 0}));
  // The counter's animation starts at frame 10, where the icons start theirs at 0.
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 10.0);
  EXPECT_EQ(rt::read32(f.cpu(), kCounterGObj), g);
  const auto joints = f.calls_to(at::lb_80011E24)[0];
  EXPECT_EQ(joints.arg(3), kRoot);
  EXPECT_EQ(joints.arg(4), kCounterJoints);
  // Joint numbers 0 to 5 fill r5 to r10, the last of the integer argument registers. The end
  // marker of all ones therefore goes on the caller's stack, at sp plus 8.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(joints.arg(5 + k), k);
  EXPECT_EQ(rt::read32(f.cpu(), joints.sp + 8), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).size(), 1u);  // the grid's only
}

TEST_F(StockSetup, PoolProcessBuildsUpToTheEndMarker) {
  // Both switches must be on for the pool to be built; with either one off the process takes the
  // freeing path instead.
  goal_mode = 1;
  event_on = 1;
  // States 3, 0xFF (still made), 7, then the end marker; a later byte is ignored.
  const std::vector<u8> states{3, 0xFF, 7, 254, 5};
  f.set_bytes(kStates, states);
  f.set_bytes(kCharacters, {0x11, 0x22, 0x33, 0x44, 0x55});
  // Every entry is seeded, so the zeros expected from entry 3 on show that the whole list is
  // cleared and not just the three entries that get icons.
  for (u32 k = 0; k < 130; ++k) f.set_u32(kPool + 0x110 + 4 * k, 0xBAD00000 + k);
  f.stub(at::ifStock_802F9F48, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807A0000 + 0x10 * c.regs.gpr[3]; });
  f.call(at::fn_802FA6C4);
  EXPECT_EQ(rt::read8(f.cpu(), kPool), 1u);
  const auto made = f.calls_to(at::ifStock_802F9F48);
  ASSERT_EQ(made.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(made[k].arg(3), k);
    EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x110 + 4 * k), 0x807A0000 + 0x10 * k);
  }
  for (u32 k = 3; k < 130; ++k) EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x110 + 4 * k), 0u) << k;
  // The state bytes are copied into the pool at offset 1. Entry 4 lies behind the end marker and
  // still arrives as 5: the marker ends the icon creation, not the copying.
  EXPECT_EQ(rt::read8(f.cpu(), kPool + 1 + 1), 0xFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kPool + 1 + 4), 5u);
  // Characters are copied to offset 0x83, so entry 2 is found at 0x85.
  EXPECT_EQ(rt::read8(f.cpu(), kPool + 0x83 + 2), 0x33u);

  // Built: a second frame does nothing more.
  f.clear_calls();
  // The built byte is now 1 and both switches are still on. Without that check each frame would
  // create another set of icons over the pointers of the first.
  f.call(at::fn_802FA6C4);
  EXPECT_TRUE(f.calls_to(at::ifStock_802F9F48).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kPool), 1u);
}

TEST_F(StockSetup, PoolProcessFreesOnlyFromTheBuiltState) {
  struct Case {
    u32 goal_mode, event_on;
    u8 built;
    // Tells whether the event switch is read at all, which happens only when the goal switch was
    // on.
    bool frees, asks_event;
  };
  const Case cases[] = {
      {0, 1, 1, true, false},  // the goal switch off: the event switch is not asked
      {1, 0, 1, true, true},
      {0, 0, 2, false, false},  // only exactly 1 counts as built
      {0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "goal " << c.goal_mode << " event " << c.event_on << " built " << int(c.built));
    f.clear_calls();
    goal_mode = c.goal_mode;
    event_on = c.event_on;
    f.set_u8(kPool, c.built);
    for (u32 k = 0; k < 130; ++k) f.set_u32(kPool + 0x110 + 4 * k, 0);
    // First, middle and last entry are filled, each with its index in the low bits, so the list of
    // freed addresses also shows the direction of the loop.
    for (const u32 k : {0u, 64u, 129u}) f.set_u32(kPool + 0x110 + 4 * k, 0x807B0000 + k);
    f.call(at::fn_802FA6C4);
    EXPECT_EQ(f.calls_to(at::gm_8016A1F8).size(), c.asks_event ? 1u : 0u);
    std::vector<u32> freed;
    for (const auto& call : f.calls_to(at::TUL_GObjFree)) freed.push_back(call.arg(3));
    // The loop runs downwards: entry 129 goes first and entry 0 last, with the empty entries
    // skipped.
    EXPECT_EQ(freed, c.frees ? (std::vector<u32>{0x807B0000 + 129, 0x807B0000 + 64, 0x807B0000})
                             : std::vector<u32>{});
    // The built byte ends at 0 in all four cases, even from 2 where nothing was freed. The icon
    // pointers are cleared only together with their free.
    EXPECT_EQ(rt::read8(f.cpu(), kPool), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x110 + 4 * 64), c.frees ? 0u : 0x807B0000 + 64);
  }
}

// The three icon creators: one row each.
TEST_F(StockSetup, IconCreatorsByKind) {
  f.set_u8(kPool + 1 + 6, 0xFF);     // state of pool icon 6: a costume of -1
  f.set_u8(kPool + 0x83 + 6, 0x9C);  // its character, sign-extended too
  struct Case {
    const char* name;
    u32 fn, index;
    u32 callback;
    u32 process;  // 0: none
    bool translate_xy;
    bool asks_frame;
    u32 frame_r3, frame_r5;
  };
  // The grid creator hands its own index and costume to the frame lookup at full width. The pool
  // creator takes both from the pool's byte arrays by index. The stage-counter creator does no
  // lookup and uses a fixed frame. In the latter two, only index 0 gets a process.
  const Case cases[] = {
      {"grid", at::ifStock_802F96D0, 0x1234, at::fn_802F9680, 0, true, true, 0x1234, 0xFFFFFFFD},
      {"pool 0", at::ifStock_802F9F48, 0, at::fn_802F95E8, at::fn_802F8E08, false, true, 0, 0},
      {"pool 6", at::ifStock_802F9F48, 6, at::fn_802F95E8, 0, false, true, 0xFFFFFF9C, 0xFFFFFFFF},
      {"stage 0", at::ifStock_802FA118, 0, at::fn_802F9548, at::fn_802F916C, false, false, 0, 0},
      {"stage 9", at::ifStock_802FA118, 9, at::fn_802F9548, 0, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    created = 0;
    // All three coordinates start with a marker pattern, so a creator that writes an axis it
    // should leave alone is caught.
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) f.set_u32(kRoot + o, 0x7F7F7F7F);
    f.cpu().regs.gpr[3] = c.index;
    f.cpu().regs.gpr[4] = 0xFFFFFFFD;  // the grid icon's costume
    // The coordinates are singles widened to double, as a float register holds them, so storing
    // them back as singles gives exactly the same values.
    f.cpu().regs.fpr[1] = {f64(-18.55f), f64(-18.55f)};
    f.cpu().regs.fpr[2] = {f64(8.55f), f64(8.55f)};
    f.call(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObjBase);
    Seq want{"create", "load_joint", "attach", "gx", "model", "joints"};
    // The process is installed after the joint lookup and before the joints are hidden.
    if (c.process) want.push_back("proc");
    for (const char* s : {"set_flags", "clear_flags", "req"}) want.push_back(s);
    if (c.asks_frame) want.push_back("frame");
    for (const char* s : {"tobj_req", "rate", "anim"}) want.push_back(s);
    EXPECT_EQ(sequence(), want);

    const auto create = f.calls_to(at::GObj_Create)[0];
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{14, 15, 0}));
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), kIconDesc);
    const auto attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{kGObjBase, kJObjKindCode, kRoot}));
    const auto gx = f.calls_to(at::GObj_SetupGXLink)[0];
    EXPECT_EQ((std::vector<u32>{gx.arg(3), gx.arg(4), gx.arg(5), gx.arg(6)}),
              (std::vector<u32>{kGObjBase, c.callback, 11, 0}));
    const auto model = f.calls_to(at::gm_8016895C)[0];
    EXPECT_EQ((std::vector<u32>{model.arg(3), model.arg(4), model.arg(5)}), (std::vector<u32>{kRoot, kIconSet, 0}));
    const auto joints = f.calls_to(at::lb_80011E24)[0];
    EXPECT_EQ(joints.arg(3), kRoot);
    // The joint pointer goes to a local whose place depends on the creator: sp plus 24 in the
    // grid's frame, sp plus 12 in the other two.
    EXPECT_EQ(joints.arg(4), joints.sp + (c.fn == at::ifStock_802F96D0 ? 24u : 12u));
    EXPECT_EQ(joints.arg(5), 1u);
    // A single joint number leaves a register free, so here the end marker is passed in r6 and not
    // on the stack.
    EXPECT_EQ(joints.arg(6), 0xFFFFFFFFu);
    if (c.process) {
      const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
      EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
                (std::vector<u32>{kGObjBase, c.process, 17}));
    }
    if (c.translate_xy) {
      EXPECT_EQ(single(f.cpu(), kRoot + 0x38), -18.55f);
      EXPECT_EQ(single(f.cpu(), kRoot + 0x3C), 8.55f);
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x40), 0x7F7F7F7Fu);
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x38), 0x7F7F7F7Fu);
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x3C), 0x7F7F7F7Fu);
      // 0x461C4000 is 10000.0 as a single. The pool and stage-counter creators write this z and
      // leave x and y as they were.
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x40), 0x461C4000u);
    }
    // Flag 16 is first set on the whole tree and then cleared on the one joint. The order matters:
    // the other way round, the joint would be hidden again with the rest.
    const auto hide = f.calls_to(at::TUL_JObjSetFlagsAll)[0];
    EXPECT_EQ(hide.arg(3), kRoot);
    EXPECT_EQ(hide.arg(4), 16u);
    const auto show = f.calls_to(at::TUL_JObjClearFlags)[0];
    EXPECT_EQ(show.arg(3), kIcon);
    EXPECT_EQ(show.arg(4), 16u);
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll)[0];
    EXPECT_EQ(req.arg(3), kRoot);
    EXPECT_EQ(req.farg(1), 0.0);
    if (c.asks_frame) {
      const auto fr = f.calls_to(at::gm_80168B34)[0];
      EXPECT_EQ(fr.arg(3), c.frame_r3);
      EXPECT_EQ(fr.arg(4), 0u);
      EXPECT_EQ(fr.arg(5), c.frame_r5);
    }
    const auto tex = f.calls_to(at::TUL_TObjReqAnimAll)[0];
    EXPECT_EQ(tex.arg(3), kTObj);
    // The looked-up frame is narrowed to single and widened again before it is passed; without a
    // lookup the frame is always 57.
    EXPECT_EQ(tex.farg(1), c.asks_frame ? f64(f32(frame)) : 57.0);
    const auto rate = f.calls_to(at::TUL_AObjSetRate)[0];
    EXPECT_EQ(rate.arg(3), kAObj);
    // A rate of zero keeps the texture at the requested frame when the tree is animated in the
    // last call.
    EXPECT_EQ(rate.farg(1), 0.0);
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
  }
}

TEST_F(StockSetup, IconTextureFrameNaNPassesUnchanged) {
  // The quiet bit is clear, and the lowest bit has no place in a single's 23-bit fraction, so this
  // value exercises the narrowing step on an input that is not a number.
  frame = std::bit_cast<f64>(0x7FF4000000000001ull);  // a signalling NaN with low payload bits
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 2;
  f.call(at::ifStock_802F96D0);
  const f64 seen = f.calls_to(at::TUL_TObjReqAnimAll)[0].farg(1);
  EXPECT_TRUE(std::isnan(seen));
}

TEST_F(StockSetup, CounterWithOrWithoutItsProcess) {
  // 0x100 has a zero low byte and must still install the process, which shows that the whole word
  // is tested and not just a byte.
  for (const u32 install : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(install);
    f.clear_calls();
    created = 0;
    f.cpu().regs.gpr[3] = install;
    f.call(at::ifStock_802FA5BC);
    Seq want{"create", "load_joint", "attach", "gx"};
    // The process goes in between the draw link and the model call, before the animation is
    // requested.
    if (install) want.push_back("proc");
    for (const char* s : {"model", "req", "anim", "joints"}) want.push_back(s);
    EXPECT_EQ(sequence(), want);
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), kCounterDesc);
    EXPECT_EQ(f.calls_to(at::GObj_SetupGXLink)[0].arg(4), at::fn_802F9598);
    if (install) {
      const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
      EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
                (std::vector<u32>{kGObjBase, at::fn_802F8DB0, 17}));
    }
    EXPECT_EQ(f.calls_to(at::gm_8016895C)[0].arg(4), kCounterSet);
    EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 10.0);
    // The object is also stored in the HUD block, so later code can find the counter without the
    // return value.
    EXPECT_EQ(rt::read32(f.cpu(), kCounterGObj), kGObjBase);
    const auto joints = f.calls_to(at::lb_80011E24)[0];
    EXPECT_EQ(joints.arg(4), kCounterJoints);
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(joints.arg(5 + k), k);
    EXPECT_EQ(rt::read32(f.cpu(), joints.sp + 8), 0xFFFFFFFFu);
  }
}

// A model without a root joint stops at the first translation store, with the
// unit's own file and expression strings and the line of the axis written.
TEST_F(StockSetup, IconCreatorsAssertOnAMissingRootJoint) {
  // Thrown by the assert stub to leave f.call at once. If the stub returned, the creator would
  // carry on with a null root.
  struct AssertStop {};
  struct Case {
    const char* name;
    u32 fn, index, line;
  };
  const Case cases[] = {
      {"grid, translation x first", at::ifStock_802F96D0, 3, 932},
      {"pool, translation z", at::ifStock_802F9F48, 0, 962},
      {"stage counter, translation z", at::ifStock_802FA118, 4, 962},
  };
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    created = 0;
    f.cpu().regs.gpr[3] = c.index;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.fpr[1] = {4.0, 4.0};
    f.cpu().regs.fpr[2] = {5.0, 5.0};
    EXPECT_THROW(f.call(c.fn), AssertStop);
    const auto asserts = f.calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x804D57D8, c.line, 0x804D57E0}));
    EXPECT_EQ(f.calls().back().target, at::__assert);
    // The coordinates are stored before any joint is hidden, so a stopped creator has not reached
    // the flag calls.
    EXPECT_TRUE(f.calls_to(at::TUL_JObjSetFlagsAll).empty());
    // The grid icon's stop is the x setter's own assertion site, the first of
    // the planted three (at 140), not the y setter's.
    if (c.fn == at::ifStock_802F96D0) {
      EXPECT_EQ(testing::return_offsets(f, c.fn, at::__assert), (std::vector<u32>{144}));
    }
  }
}

}  // namespace
}  // namespace korv::game::hud_stock_setup
