// Menu and demo fighters: the creation with its calls in order (demo tables in
// place of the match ones, the spawn descriptor in the frame, the costume
// loader chosen by the flag, the demo motion range by motion set, the
// kind's and the motion set's callbacks), the pools of a demo scene, the
// pending demo data of a kind, the demo animation names and the facing.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"

namespace korv::game::sub25c_tests {
namespace {

// Runs the ported demo-fighter functions against stubbed callees and compares the calls they make
// and the memory they leave. The tests put a branch word for each expected call site in
// consecutive words from the function's own address, so the return address a stub sees tells which
// site called it. Stubs write what the real callees would leave behind, and later calls are
// checked for those values. Function, callee and table addresses are guest addresses, and each
// case starts from a new fixture. The sites have to be planted and the tables filled before the
// function is called.
constexpr u32 ftDemo_CreateFighter = 0x800BE7E0, ftDemo_ObjAllocInit = 0x800BEB28, ftDemo_SetArchiveData = 0x800BEB60;
constexpr u32 ftDemo_GetMotionFileString = 0x800BEC08, ftDemo_SetFacingDirection = 0x800BEC74;
// The PowerPC word for a call through the count register; it marks the sites that call through a
// function pointer.
constexpr u32 kBctrl = 0x4E800421;
constexpr u32 kKind = 7, kDesc = 0x80485000;
// All three addresses have their two low bits clear, which lets the tables below hold them with
// those bits set.
constexpr u32 kRangeFunction = 0x80123454, kOnLoad = 0x80124454, kOnCreate = 0x80125454;
constexpr u32 kDemoPairs = 0x803C25F4, kPublic = 0x80380358;

// The callees of the creation in the order of their sites, with the number of
// argument registers each is shown with.
struct Callee {
  // The name is only text for the log; the stubs are found by address.
  const char* name;
  u32 addr, args;
};
// The position in this list is the site number printed after "@". TUL_ObjAlloc holds sites 2 and 3
// and TUL_GObj_SetupProc holds 26 to 30, so moving an entry renumbers the expected lines below.
const std::vector<Callee> kCreateSites = {
    {"GObj_Create", 0x803901F0, 3},
    {"GObj_SetupGXLink", 0x8039069C, 4},
    {"TUL_ObjAlloc", 0x8037ABC8, 1},
    {"TUL_ObjAlloc", 0x8037ABC8, 1},
    {"GObj_InitUserData", 0x80390B68, 4},
    {"ftData_8008572C", 0x8008572C, 1},
    {"Fighter_UnkInitLoad_80068914", 0x80068914, 2},
    {"efAsync_LoadSync", 0x8006737C, 1},
    {"ftData_800858E4", 0x800858E4, 2},
    {"ftData_80085820", 0x80085820, 2},
    {"Fighter_UnkUpdateCostumeJoint_800686E4", 0x800686E4, 1},
    {"ftData_80085B98", 0x80085B98, 3},
    {"ftParts_80074E58", 0x80074E58, 1},
    {"ftParts_SetupParts", 0x800743E0, 1},
    {"ftAnim_80070308", 0x80070308, 1},
    {"ftCo_800C884C", 0x800C884C, 1},
    {"Fighter_80068E64", 0x80068E64, 1},
    {"ftParts_800749CC", 0x800749CC, 1},
    {"ftAnim_8007077C", 0x8007077C, 1},
    {"ftCo_8009CF84", 0x8009CF84, 1},
    {"ftAnim_8006FE48", 0x8006FE48, 1},
    {"Fighter_UnkUpdateVecFromBones_8006876C", 0x8006876C, 1},
    {"ftCo_8009F578", 0x8009F578, 1},
    {"ftColl_8007B320", 0x8007B320, 1},
    {"Camera_80029020", 0x80029020, 0},
    {"lbShadow_8000ED54", 0x8000ED54, 2},
    {"TUL_GObj_SetupProc", 0x8038FD54, 3},
    {"TUL_GObj_SetupProc", 0x8038FD54, 3},
    {"TUL_GObj_SetupProc", 0x8038FD54, 3},
    {"TUL_GObj_SetupProc", 0x8038FD54, 3},
    {"TUL_GObj_SetupProc", 0x8038FD54, 3},
    {"Fighter_Spawn", 0x80068354, 1},
    {"ftLib_DisableInput", 0x800867E8, 1},
};
// The list has 33 direct sites, so the indirect ones are 33, 34 and 35. These numbers give the
// place of the planted word, not the time of the call: site 33 runs between sites 10 and 11.
const u32 kIndirectSites = u32(kCreateSites.size());  // range function, kind's load callback, motion set's callback

// Builds one fighter per case and compares the whole ordered call log, then the fields the
// creation writes itself and the descriptor bytes it passed on.
TEST(Sub25cDemoFighters, CreateFighter) {
  struct Case {
    const char* what;
    // Signed: sets above 8 ask the kind's range function, and -1 gets the same range as set 0.
    i32 set;
    // Bit 0x80 picks the loader at 0x800858E4 over the one at 0x80085820, and bit 0x40 decides the
    // top bit of descriptor byte 6.
    u8 flags;
    bool on_load, on_create;
    // Motion range expected in the call to ftData_80085B98. For sets above 8 the range stub
    // supplies it; for the others the creation has to come up with it.
    u32 first, last;
  };
  // Sets 4, 5, 6, 7 and 8 sit on the edges of the fixed ranges, and 9 is the first that calls the
  // range function. Flags 0x3F sets the six low bits, which must change neither the loader nor the
  // descriptor.
  const std::vector<Case> cases = {
      {"set 0, match loader, no callbacks", 0, 0x00, false, false, 0, 9},
      {"set 4, spawn flag, both callbacks", 4, 0x40, true, true, 0, 9},
      {"set 5, demo loader", 5, 0x80, false, true, 10, 11},
      {"set 6, both flags", 6, 0xC0, true, false, 10, 11},
      {"set 7", 7, 0x3F, false, false, 12, 12},
      {"set 8", 8, 0x00, false, false, 13, 13},
      {"set 9: the kind's range function", 9, 0x00, true, true, 20, 23},
      {"set 15", 15, 0x00, false, false, 30, 31},
      {"negative set", -1, 0x00, false, false, 0, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    // Moves on one instruction word, 4 bytes, per direct site and ends where the indirect sites
    // begin.
    u32 at = ftDemo_CreateFighter;
    for (const Callee& c : kCreateSites) {
      engine_smoke::plant_bl_calls(f, at, {c.addr});
      at += 4;
    }
    // The three pointer calls take the words straight after the direct sites, which gives them
    // numbers 33 to 35.
    for (u32 i = 0; i < 3; ++i) f.set_u32(at + 4 * i, kBctrl);
    constexpr u32 kNewGObj = 0x80441000, kNewFighter = 0x80451000;
    std::vector<std::string> seen;
    // Keyed by address, so a callee with several sites gets a single stub; the site number in the
    // log still tells its calls apart.
    std::map<u32, const char*> names;
    std::map<u32, u32> arg_counts;
    for (const Callee& c : kCreateSites) {
      names[c.addr] = c.name;
      arg_counts[c.addr] = c.args;
    }
    std::vector<u8> spawn_desc;
    // Tells the two TUL_ObjAlloc calls apart, since both reach the same stub.
    u32 allocs = 0;
    for (const auto& [addr, name] : names) {
      // A plain copy for the lambda to capture by value: the stub runs after this loop has ended,
      // when a reference to the loop's variable would dangle.
      const u32 target = addr;
      f.stub(target, [&, target](rt::Cpu& c) {
        // The link register holds the address after the call, hence the 4 taken off. A return
        // address of start + 44 gives (44 - 4) / 4 = site 10.
        std::string s = fmt::format("@{} {}", (c.regs.lr - ftDemo_CreateFighter - 4) / 4, names[target]);
        for (u32 i = 0; i < arg_counts[target]; ++i) s += fmt::format(" {:#x}", c.regs.gpr[3 + i]);
        seen.push_back(s);
        if (target == 0x803901F0) c.regs.gpr[3] = kNewGObj;
        // The first allocation becomes the fighter and the second must turn up in the fighter's
        // word +0x2D8, so swapping the two calls would fail the checks.
        if (target == 0x8037ABC8) c.regs.gpr[3] = allocs++ ? 0x80459000 : kNewFighter;
        if (target == 0x80029020) c.regs.gpr[3] = 0x80486000;
        // The descriptor lies in the creation's stack frame, so its bytes are copied here, during
        // the call, and not after the return.
        if (target == 0x80068914) {
          // What the common initialisation leaves in the fighter.
          for (u32 i = 0; i < 8; ++i) spawn_desc.push_back(rt::read8(c, c.regs.gpr[4] + i));
          rt::write32(c, kNewFighter + 0x4, kKind);
          // The creation follows this pointer to the words +0x14 and +0x18 of the kind's data,
          // which end up in the fighter at +0x24 and +0x28.
          rt::write32(c, kNewFighter + 0x10C, kKindData);
          rt::write8(c, kNewFighter + 0x619, 2);
          // Fills the five words +0x18 to +0x28 with a pattern. The creation must write its demo
          // tables after this call, as anything written earlier is lost here.
          for (u32 o = 0x18; o < 0x2C; o += 4) rt::write32(c, kNewFighter + o, 0xAAAAAAAA);
        }
      });
    }
    // The pointer callees get a stub of their own, which logs the bare address in place of a name.
    for (const u32 p : {kRangeFunction, kOnLoad, kOnCreate}) {
      f.stub(p, [&, p](rt::Cpu& c) {
        std::string s = fmt::format("@{} {:#x} {:#x}", (c.regs.lr - ftDemo_CreateFighter - 4) / 4, p, c.regs.gpr[3]);
        // The range function's two outputs lie in the creation's frame.
        if (p == kRangeFunction)
          s += fmt::format(" {:#x} {:#x}", c.regs.gpr[4] - c.regs.gpr[1], c.regs.gpr[5] - c.regs.gpr[1]);
        seen.push_back(s);
        // Hands back the case's range through the two output pointers; for set 9 that is 20 and
        // 23, expected later as 0x14 and 0x17.
        if (p == kRangeFunction) {
          rt::write32(c, c.regs.gpr[4], k.first);
          rt::write32(c, c.regs.gpr[5], k.last);
        }
      });
    }
    // Patterns the stack the frame will occupy, so descriptor bytes the creation leaves unwritten
    // show up as 0xCD.
    for (u32 a = testing::kStackTop - 0x100; a < testing::kStackTop; a += 4) f.set_u32(a, 0xCDCDCDCD);
    f.set_u32(kDesc + 0x0, kKind);
    f.set_u8(kDesc + 0x4, 2);
    f.set_u32(kDesc + 0x8, u32(k.set));
    f.set_u8(kDesc + 0xC, k.flags);
    // The kind's word in this table must arrive in the fighter at +0x20.
    f.set_u32(0x803C1364 + 4 * kKind, 0x803D0000);
    f.set_u32(kKindData + 0x14, 0x80487000);
    f.set_u32(kKindData + 0x18, 0x80488000);
    // The kind's byte here is the argument expected at site 7.
    f.set_u8(0x803C26FC + kKind, 0x42);
    // The low bits set here and in the two callback entries must not matter: a branch through the
    // count register ignores the two low bits, so 0x80123457 still lands on the stub at
    // 0x80123454.
    f.set_u32(0x803C2570 + 4 * kKind, kRangeFunction | 3);
    f.set_u32(0x803C1154 + 4 * kKind, k.on_load ? kOnLoad | 1 : 0);
    // A negative set has no entry in the table, so nothing is planted for it and no callback is
    // expected.
    if (k.set >= 0) f.set_u32(0x803C6908 + 4 * u32(k.set), k.on_create ? kOnCreate | 2 : 0);
    // This word of the new object is the second argument expected at the lbShadow_8000ED54 site.
    f.set_u32(kNewGObj + 0x28, 0x80489000);
    f.cpu().regs.gpr[3] = kDesc;
    const auto log = f.call(ftDemo_CreateFighter);
    // The creation returns the object, not the fighter.
    EXPECT_EQ(f.cpu().regs.gpr[3], kNewGObj);
    const std::string g = fmt::format("{:#x}", kNewGObj), fi = fmt::format("{:#x}", kNewFighter);
    // Calls common to all cases up to the costume joint. The frame is 48 bytes with the descriptor
    // at +0xC, and only one of sites 8 and 9 may appear.
    std::vector<std::string> expected = {
        "@0 GObj_Create 0x4 0x8 0x0",
        fmt::format("@1 GObj_SetupGXLink {} 0x80080e18 0x5 0x0", g),
        "@2 TUL_ObjAlloc 0x80458fd0",
        "@3 TUL_ObjAlloc 0x80458ffc",
        fmt::format("@4 GObj_InitUserData {} 0x4 0x8006dabc {}", g, fi),
        "@5 ftData_8008572C 0x7",
        fmt::format("@6 Fighter_UnkInitLoad_80068914 {} {:#x}", g, testing::kStackTop - 48 + 0xC),
        "@7 efAsync_LoadSync 0x42",
        (k.flags & 0x80) ? "@8 ftData_800858E4 0x7 0x2" : "@9 ftData_80085820 0x7 0x2",
        fmt::format("@10 Fighter_UnkUpdateCostumeJoint_800686E4 {}", g),
    };
    // The range has to be known before site 11 uses it, so this call falls between sites 10 and 11
    // and is absent for sets up to 8.
    if (k.set > 8)
      expected.push_back(fmt::format("@{} {:#x} {:#x} 0x18 0x14", kIndirectSites, kRangeFunction, u32(k.set)));
    expected.push_back(fmt::format("@11 ftData_80085B98 {} {:#x} {:#x}", fi, k.first, k.last));
    // The last letter stands for the argument: F for the fighter's address, G for the object's.
    // Mixing up the two pointers shows as a different line.
    const char* body[] = {"ftParts_80074E58 F", "ftParts_SetupParts G",
                          "ftAnim_80070308 G",  "ftCo_800C884C G",
                          "Fighter_80068E64 G", "ftParts_800749CC G",
                          "ftAnim_8007077C G",  "ftCo_8009CF84 F",
                          "ftAnim_8006FE48 G",  "Fighter_UnkUpdateVecFromBones_8006876C F",
                          "ftCo_8009F578 F"};
    for (u32 i = 0; i < 11; ++i) {
      std::string b = body[i];
      // Cuts off the letter and puts the address in its place, so the first entry becomes
      // "ftParts_80074E58 0x80451000".
      b = b.substr(0, b.size() - 1) + (b.back() == 'F' ? fi : g);
      // The 11 entries fill sites 12 to 22.
      expected.push_back(fmt::format("@{} {}", 12 + i, b));
    }
    // The kind's callback runs after site 22 and before site 23; a zero table entry means no call.
    if (k.on_load) expected.push_back(fmt::format("@{} {:#x} {}", kIndirectSites + 1, kOnLoad, g));
    expected.push_back(fmt::format("@23 ftColl_8007B320 {}", g));
    expected.push_back("@24 Camera_80029020");
    // The first argument points inside the fighter: 0x80451000 + 0x20A4 = 0x804530A4.
    expected.push_back(fmt::format("@25 lbShadow_8000ED54 {:#x} 0x80489000", kNewFighter + 0x20A4));
    // Function address and third argument of the five set-up calls, in the order they must be
    // made.
    const std::pair<u32, u32> procs[] = {
        {0x8006A360, 1}, {0x8006B82C, 4}, {0x8006C27C, 5}, {0x8006C80C, 9}, {0x8006D9AC, 16}};
    for (u32 i = 0; i < 5; ++i)
      expected.push_back(
          fmt::format("@{} TUL_GObj_SetupProc {} {:#x} {:#x}", 26 + i, g, procs[i].first, procs[i].second));
    expected.push_back(fmt::format("@31 Fighter_Spawn {}", g));
    // The motion set's callback comes after Fighter_Spawn and before the input is disabled.
    if (k.on_create) expected.push_back(fmt::format("@{} {:#x} {}", kIndirectSites + 2, kOnCreate, g));
    expected.push_back(fmt::format("@32 ftLib_DisableInput {}", g));
    // Compares the full list, so an extra, missing or reordered call fails as much as a wrong
    // argument.
    EXPECT_EQ(seen, expected);
    rt::Cpu& cpu = f.cpu();
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x2D8), 0x80459000u);
    // The words +0x18 to +0x28 held 0xAAAAAAAA after the common initialisation, so these values
    // can only come from later stores.
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x18), 14u);
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x1C), 0x803C52A0u);
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x20), 0x803D0000u);
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x24), 0x80487000u);
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x28), 0x80488000u);
    EXPECT_EQ(rt::read32(cpu, kNewFighter + 0x890), 0x80486000u);
    // The stub adds 8 bytes per call, so this size also shows that the initialisation ran once.
    ASSERT_EQ(spawn_desc.size(), 8u);
    // Kind as a big-endian word, then the byte 2 from the descriptor's +4. Bytes 5 and 7 keep the
    // stack pattern, and byte 6 loses only its top bit when flag 0x40 is clear: 0xCD becomes 0x4D.
    EXPECT_EQ(spawn_desc, (std::vector<u8>{0, 0, 0, kKind, 2, 0xCD, u8((k.flags & 0x40) ? 0xCD : 0x4D), 0xCD}));
  }
}

// Covers the small functions of the unit in separate blocks, each with its own fixture because the
// same addresses are planted differently.
TEST(Sub25cDemoFighters, PoolsArchiveDataAndNames) {
  {
    SCOPED_TRACE("pools");
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    engine_smoke::plant_bl_calls(f, ftDemo_ObjAllocInit, {0x800679B0, 0x8037AD48});
    f.stub(0x800679B0);
    f.stub(0x8037AD48);
    f.call(ftDemo_ObjAllocInit);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, 0x800679B0u);
    EXPECT_EQ(f.calls()[0].lr, ftDemo_ObjAllocInit + 4);
    // The pool at 0x804590ac is given 0xb000 as its size argument, which is also the largest
    // archive the demo buffers accept in the kind loading tests.
    EXPECT_EQ(fmt::format("{:#x} {:#x} {}", f.calls()[1].arg(3), f.calls()[1].arg(4), f.calls()[1].arg(5)),
              "0x804590ac 0xb000 32");
    EXPECT_EQ(f.calls()[1].lr, ftDemo_ObjAllocInit + 8);
  }
  // Describes one call of ftDemo_SetArchiveData: the kind's word before it, the calls it must make
  // and the word it must leave.
  struct Case {
    const char* what;
    // A word other than 0 means data is already waiting, so the function must make no call and
    // keep the word.
    u32 pending;
    i32 index;
    std::vector<std::string> calls;
    u32 stored;
  };
  // Indices 0 to 3 read the kind's own list. From 4 on, index - 4 picks a word of a shared table
  // for the name function: 4 gives 0x1111 and 8 gives 0x5555.
  const std::vector<Case> cases = {
      {"index 0 from the kind's list", 0, 0, {"public 0x80600000 0x80491000"}, 0x80601000},
      {"index 3 from the kind's list", 0, 3, {"public 0x80600000 0x80491003"}, 0x80601000},
      {"index 4 asks the name function", 0, 4, {"name 0x7 0x1111", "public 0x80600000 0x80492000"}, 0x80601000},
      {"index 8 asks the name function", 0, 8, {"name 0x7 0x5555", "public 0x80600000 0x80492000"}, 0x80601000},
      {"already pending", 0x80610000, 1, {}, 0x80610000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    // The name function belongs to the same unit but is stubbed as well, so this block checks only
    // how its result is used.
    engine_smoke::plant_bl_calls(f, ftDemo_SetArchiveData, {ftDemo_GetMotionFileString, kPublic});
    std::vector<std::string> seen;
    f.stub(ftDemo_GetMotionFileString, [&](rt::Cpu& c) {
      seen.push_back(fmt::format("name {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4]));
      EXPECT_EQ(c.regs.lr, ftDemo_SetArchiveData + 4);
      // This result has to reach the lookup as its second argument, as the expected "public" lines
      // for indices 4 and 8 show.
      c.regs.gpr[3] = 0x80492000;
    });
    f.stub(kPublic, [&](rt::Cpu& c) {
      seen.push_back(fmt::format("public {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4]));
      EXPECT_EQ(c.regs.lr, ftDemo_SetArchiveData + 8);
      c.regs.gpr[3] = 0x80601000;
    });
    // Each kind has a pair of words here, hence the stride of 8; the first is the pending address.
    f.set_u32(kDemoPairs + 8 * kKind, k.pending);
    f.set_u32(0x803C2468 + 4 * kKind, 0x80493000);
    // The four entries differ by 1, so the address that reaches the lookup tells which index was
    // read.
    for (u32 i = 0; i < 4; ++i) f.set_u32(0x80493000 + 4 * i, 0x80491000 + i);
    for (u32 i = 0; i < 5; ++i) f.set_u32(0x803C6948 + 4 * i, 0x1111 * (i + 1));
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = 0x80600000;
    f.cpu().regs.gpr[5] = u32(k.index);
    f.call(ftDemo_SetArchiveData);
    EXPECT_EQ(seen, k.calls);
    EXPECT_EQ(rt::read32(f.cpu(), kDemoPairs + 8 * kKind), k.stored);
  }
  {
    SCOPED_TRACE("name function");
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    // The pointer call sits in the function's fourth word, which makes its return address start +
    // 16.
    f.set_u32(ftDemo_GetMotionFileString + 12, kBctrl);
    f.stub(0x80126454, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80494000; });
    // The entry is the stub's address with both low bits set; the call must still reach
    // 0x80126454.
    f.set_u32(0x803C24EC + 4 * kKind, 0x80126457);
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = 0x2222;
    f.call(ftDemo_GetMotionFileString);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80494000u);
    ASSERT_EQ(f.calls().size(), 1u);
    // The kind only selects the function. The callee gets the second argument, moved down into its
    // first register.
    EXPECT_EQ(f.calls()[0].arg(3), 0x2222u);
    EXPECT_EQ(f.calls()[0].lr, ftDemo_GetMotionFileString + 16);
  }
  {
    SCOPED_TRACE("no name function");
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    engine_smoke::plant_bl_calls(f, ftDemo_GetMotionFileString, {kOSReport, kAssert});
    f.stub(kOSReport);
    // Throws because the real assertion does not return; without it the function would run on with
    // a null pointer.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    f.set_u32(0x803C24EC + 4 * kKind, 0);
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = 0x2222;
    // Sets all condition bits, so the flag that tells a variadic callee about floating-point
    // arguments is clear only if the function clears it before the report.
    f.cpu().regs.cr = 0xFFFFFFFF;
    EXPECT_THROW(f.call(ftDemo_GetMotionFileString), std::runtime_error);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(fmt::format("{:#x} {:#x}", f.calls()[0].arg(3), f.calls()[0].arg(4)), "0x803c695c 0x2222");
    EXPECT_FALSE(f.calls()[0].float_args());
    EXPECT_EQ(f.calls()[0].lr, ftDemo_GetMotionFileString + 4);
    EXPECT_EQ(fmt::format("{:#x} {} {:#x}", f.calls()[1].arg(3), f.calls()[1].arg(4), f.calls()[1].arg(5)),
              "0x803c6974 296 0x804d3bf8");
    EXPECT_EQ(f.calls()[1].lr, ftDemo_GetMotionFileString + 8);
  }
}

// Checks that the facing is stored in the fighter as a single and that part 0 gets the facing
// times the planted turn.
TEST(Sub25cDemoFighters, FacingTurnsTheRootPart) {
  constexpr f64 kTurn = 1.5707963267948966;
  // The value 0.3f is already a single, so storing it loses nothing, and -0.0 checks that the sign
  // of a zero result survives.
  for (const f64 facing : {1.0, -1.0, f64(0.3f), -0.0}) {
    SCOPED_TRACE(facing);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdemo");
    engine_smoke::plant_bl_calls(f, ftDemo_SetFacingDirection, {0x80075AF0});
    f.stub(0x80075AF0);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_f64(0x804D8BF8, kTurn);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.fpr[1].ps0 = facing;
    f.cpu().regs.fpr[1].ps1 = facing;
    f.call(ftDemo_SetFacingDirection);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2C), f32_bits(f32(facing)));
    ASSERT_EQ(f.calls().size(), 1u);
    const auto& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kFighter);
    EXPECT_EQ(c.arg(4), 0u);
    // Compares bits because -0.0 and 0.0 are equal as numbers. The product is formed in double and
    // rounded to single once.
    EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), std::bit_cast<u64>(f64(f32(kTurn * f64(f32(facing))))));
    EXPECT_EQ(c.lr, ftDemo_SetFacingDirection + 4);
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
