// The easy intro's scene flow on the port fixture: the entry's order of
// stores, its copy and the rumble's sign-extended port, the at-once end, the
// frame entry's word test; the setup's calls in order for every variant,
// with the camera, number-overlay and fog builders from each branch's own
// call sites; the overlay builder and its parked extra joints; and the
// number overlay's signed frame sums.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_scene {
namespace {

namespace at {
// Checks the life of the easy intro from entry to frame handling by running ported guest functions
// on stubbed callees. The entry either stores a 1 in the first work word, which makes the frame
// handler end the scene, or copies a 32-byte record and runs the setup. The setup loads its files,
// picks one of three branches by the variant in the record's first word, and calls the overlay and
// slot functions. The tests share the work area, the record copy and a planted layout that turns a
// callee and site number into a return offset, so a layout must list its callees in the order used
// for planting.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 fn_8018504C = 0x8018504C;
constexpr u32 fn_8018569C = 0x8018569C;
constexpr u32 fn_8018575C = 0x8018575C;
constexpr u32 fn_80185A0C = 0x80185A0C;
constexpr u32 fn_80185D64 = 0x80185D64;
constexpr u32 fn_80185E34 = 0x80185E34;
constexpr u32 fn_80185F5C = 0x80185F5C;
constexpr u32 fn_80186080 = 0x80186080;
constexpr u32 fn_801861B8 = 0x801861B8;
constexpr u32 fn_80186400 = 0x80186400;
constexpr u32 fn_80186634 = 0x80186634;
constexpr u32 gm_Scene_IntroEasy_OnFrame = 0x80186DFC;
constexpr u32 gm_Scene_IntroEasy_OnEnter = 0x80186E30;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// The frame word is 0x38 into the work area and is followed by two 16-bit counters, at 0x3A and
// 0x3C. The two extra joint pointers are at 0x0C and 0x10.
constexpr u32 kWork = 0x804735A8, kExtra1 = 0x804735B4, kExtra2 = 0x804735B8, kFrame = 0x804735E0;
// The record copy starts with the variant word, and the message index is the word after it. Byte
// 0x0A of the copy, at 0x80473696, holds the number shown by the number overlay.
constexpr u32 kCopy = 0x8047368C, kFileIndex = kCopy + 4, kSound = 0x804D6608;
constexpr u32 kArchive1 = 0x804D65F4, kArchive2 = 0x804D65F8, kRoot1 = 0x804D65FC, kRoot2 = 0x804D6600;
constexpr u32 kEnter = 0x80A00000;
// Free guest memory for the fake data roots and objects; kGObjs itself holds the count of objects
// made, so the objects start 0x100 past it.
constexpr u32 kP1 = 0x80A10000, kP2 = 0x80A20000, kGObjs = 0x80A30000;

using Layout = std::vector<std::pair<u32, u32>>;

// The call sites planted in a function: the offset of the K-th site's return.
struct Sites {
  // Holds each callee with its number of sites, in planting order; changing the order changes the
  // offsets of the callees behind it.
  Layout layout;
  u32 offset(u32 callee, u32 k) const {
    u32 word = 0;
    for (const auto& [c, n] : layout) {
      // A site is one word and returns to the word after it. With three archive sites in front,
      // site 2 of the archive returns at 12 and the single Camera_Init site returns at 16.
      if (c == callee) return 4 * (word + k) + 4;
      word += n;
    }
    // No planted site can return at 0, so a callee missing from the layout makes the comparison
    // fail instead of matching by chance.
    return 0;
  }
};

// The calls as "TARGET(ARGS)", with every argument the steps pass to the
// variadic callees and those the guest tables give no count for.
std::vector<std::string> calls_with_all_arguments(const testing::PortFixture& f) {
  // The number is how many integer registers to print, counted from r3, in the same padded form
  // that call_text uses.
  const std::map<u32, u32> ints = {{at::lbArchive_80016DBC, 4}, {at::Ground_801C0378, 1}, {at::Stage_802251E8, 2},
                                   {at::lb_80011E24, 4}};
  std::vector<std::string> out;
  for (const testing::StubCall& call : f.calls()) {
    const auto it = ints.find(call.target);
    if (it == ints.end()) {
      out.push_back(testing::call_text(call));
      continue;
    }
    std::string args;
    for (u32 k = 0; k < it->second; ++k) args += fmt::format("{}{:08X}", k ? ", " : "", call.r[k]);
    out.push_back(fmt::format("{:08X}({})", call.target, args));
  }
  return out;
}

struct GmIntroEasyScene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_1832"); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(GmIntroEasyScene, EnterClearsCopiesSetsUpThenStartsTheModeHelpers) {
  stub_and_plant_copies(f, at::gm_Scene_IntroEasy_OnEnter, {{at::fn_80186634, 1}, {at::gm_80167858, 1}, {at::gm_80168F88, 1}});
  u32 sound_during_setup = 0;
  // Reads the sound word in the middle of the entry: it must still hold the seeded 0x1234 there,
  // which proves that the reset to FFFFFFFF comes after the setup.
  f.stub(at::fn_80186634, [&](rt::Cpu& c) { sound_during_setup = rt::read32(c, kSound); });
  // The port is widened with its sign, so 0x80 arrives as 0xFFFFFF80, while the saved byte is
  // widened without it, so 0xFF stays 0xFF.
  const struct {
    u8 port, saved;
    u32 r3, r4;
  } cases[] = {{0x80, 0xFF, 0xFFFFFF80, 0xFF}, {0x7F, 0x80, 0x7F, 0x80}, {0xFF, 120, 0xFFFFFFFF, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.port));
    f.clear_calls();
    std::vector<u8> record(32);
    // Gives neighbouring bytes different values, so a copy that is shifted by a byte or stops
    // early shows up in the check of all 32.
    for (u32 k = 0; k < 32; ++k) record[k] = u8(0xA0 + k);
    record[0x08] = c.port;
    record[0x09] = c.saved;
    // 25 and 27 lie on either side of 26 in the two entries that are tested, so neither a lower
    // nor an upper bound alone passes.
    record[0x10] = 25;
    record[0x11] = 27;
    record[0x12] = 26;  // entry 2 does not end the scene
    f.set_bytes(kEnter, record);
    f.set_u32(kSound, 0x1234);
    f.cpu().regs.gpr[3] = kEnter;
    mem::WriteLog log = f.call(at::gm_Scene_IntroEasy_OnEnter);
    // Leaves out stores to the top 0x100 bytes of the stack, which belong to the call frames and
    // not to the scene's state.
    std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr >= testing::kStackTop - 0x100 && e.addr < testing::kStackTop; });
    const auto stores = testing::store_texts(log);
    // The first four stores and the last one are fixed by position. Those between them copy the
    // record, and it is their result that is checked below, not their width or order.
    ASSERT_GE(stores.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 4),
              (std::vector<std::string>{"804735A8: 00000000", "804735E0: 0000", "804735E2: 0000", "804735E4: 0000"}));
    EXPECT_EQ(stores.back(), "804D6608: FFFFFFFF") << "after the setup";
    EXPECT_EQ(sound_during_setup, 0x1234u);
    for (u32 k = 0; k < 32; ++k) EXPECT_EQ(rt::read8(f.cpu(), kCopy + k), record[k]) << k;
    const auto& calls = f.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target, at::fn_80186634);
    EXPECT_EQ(calls[0].arg(3), kEnter);
    EXPECT_EQ(calls[1].target, at::gm_80167858);
    EXPECT_EQ(calls[1].arg(3), c.r3);
    EXPECT_EQ(calls[1].arg(4), c.r4);
    EXPECT_EQ(calls[1].arg(5), 11u);
    EXPECT_EQ(calls[1].arg(6), 45u);
    EXPECT_EQ(calls[2].target, at::gm_80168F88);
  }
}

TEST_F(GmIntroEasyScene, Kind26InTeamBsFirstTwoEntriesEndsAtOnce) {
  stub_and_plant_copies(f, at::gm_Scene_IntroEasy_OnEnter, {{at::fn_80186634, 1}, {at::gm_80167858, 1}, {at::gm_80168F88, 1}});
  stub_and_plant_copies(f, at::gm_Scene_IntroEasy_OnFrame, {{at::lbAudioAx_800236DC, 1}, {at::gm_801A4B60, 1}});
  // One 26 is enough, in either entry. 0x9A is 26 with the high bit set and must not count as 26
  // itself, though the 26 in the second entry still ends the scene.
  const struct {
    u8 first, second;
  } cases[] = {{26, 26}, {26, 4}, {4, 26}, {0x9A, 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.first) * 256 + c.second);
    f.clear_calls();
    f.set_bytes(kEnter + 0x10, {c.first, c.second, 3});
    // Fills the copy, the counters and the sound word with non-zero values, so that state left
    // over from an earlier scene is present when the entry returns early.
    f.set_bytes(kCopy, std::vector<u8>(36, 0x5C));
    f.set_u32(kWork, 0x77);
    f.set_u16(kFrame, 0x1111);
    f.set_u16(kFrame + 2, 0x2222);
    f.set_u16(kFrame + 4, 0x3333);
    f.set_u32(kSound, 0x4444);
    f.cpu().regs.gpr[3] = kEnter;
    mem::WriteLog log = f.call(at::gm_Scene_IntroEasy_OnEnter);
    std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr >= testing::kStackTop - 0x100 && e.addr < testing::kStackTop; });
    // The full log outside the stack is this one store: on the early end the record is not copied,
    // and the counters and the sound word stay as they were.
    EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"804735A8: 00000001"}));
    EXPECT_TRUE(f.calls().empty());
    // The frame handler works on the word that the entry has just set, so the entry and the
    // handler are checked together here.
    f.call(at::gm_Scene_IntroEasy_OnFrame);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, at::lbAudioAx_800236DC);
    EXPECT_EQ(f.calls()[1].target, at::gm_801A4B60);
  }
  // The frame entry tests the whole word.
  for (const u32 flag : {0x00000100u, 0x01000000u, 0x80000000u, 0u}) {
    SCOPED_TRACE(flag);
    f.clear_calls();
    f.set_u32(kWork, flag);
    f.call(at::gm_Scene_IntroEasy_OnFrame);
    EXPECT_EQ(f.calls().size(), flag ? 2u : 0u);
  }
}

// The setup's callees, each with as many sites as the guest code holds: the
// three branches each carry their own copy of the builders.
const Layout kSetupLayout = {
    {at::lbArchive_80016DBC, 3}, {at::Camera_Init, 1}, {at::lb_8000FCDC, 1}, {at::mpColl_80041C78, 1},
    {at::Ground_801C0378, 1}, {at::Stage_802251E8, 1}, {at::Item_80266FA8, 1}, {at::Item_80266FCC, 1},
    {at::Stage_8022524C, 1}, {at::efLib_Init, 1}, {at::efAsync_LoadSync, 1}, {at::GObj_Create, 13},
    {at::lb_80011AC4, 1}, {at::TUL_GObjObject_80390A70, 13}, {at::GObj_SetupGXLink, 7},
    {at::GObj_SetupGXLinkMax, 6}, {at::TUL_CObjLoadDesc, 6}, {at::TUL_JObjLoadJoint, 3},
    {at::TUL_GObj_SetupProc, 3}, {at::gm_8016895C, 3}, {at::TUL_JObjReqAnimAll, 3}, {at::TUL_JObjAnimAll, 3},
    {at::lb_80011E24, 6}, {at::TUL_FogLoadDesc, 3}, {at::fn_80186400, 3}, {at::fn_801861B8, 2},
    {at::fn_80185D64, 2}, {at::fn_80185E34, 2}, {at::fn_80185F5C, 1}, {at::fn_80185A0C, 1},
    {at::fn_80186080, 1}, {at::lbAudioAx_80023F28, 1}};

// Runs the setup with stubs that make results traceable: each loader returns its argument plus an
// offset of its own, so an expected address names both the loader and the data it was given.
struct GmIntroEasySetup : GmIntroEasyScene {
  Sites sites{kSetupLayout};
  void SetUp() override {
    GmIntroEasyScene::SetUp();
    stub_and_plant_copies(f, at::fn_80186634, kSetupLayout);
    // Stores the data root through the second argument, as the setup reads it from there, and
    // returns a different value, so that mixing up the archive handle and the root is noticed.
    f.stub(at::lbArchive_80016DBC, [](rt::Cpu& c) {
      const u32 slot = c.regs.gpr[4];
      const u32 root = slot == kRoot1 ? kP1 : slot == kRoot2 ? kP2 : 0x80A40000;
      rt::write32(c, slot, root);
      c.regs.gpr[3] = root + 0xA5;
    });
    // Keeps its count in guest memory and returns object n at kGObjs + 0x100 * n, starting with 1.
    // A test that names objects by number has to zero the count before each run.
    f.stub(at::GObj_Create, [](rt::Cpu& c) {
      const u32 n = rt::read32(c, kGObjs);
      rt::write32(c, kGObjs, n + 1);
      c.regs.gpr[3] = kGObjs + 0x100 * (n + 1);
    });
    // For example the camera description at kP1 + 0x500 comes back as kP1 + 0x1500, and the joint
    // at kP2 + 0x300 as kP2 + 0x2300.
    f.stub(at::TUL_CObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1000; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x2000; });
    f.stub(at::TUL_FogLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x3000; });
    f.stub(at::lb_80011AC4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x4000; });
    // The high bit is set so that the expected call of fn_80185F5C with 80000002 shows the whole
    // word being passed on, not a byte of it.
    f.stub(at::fn_80185E34, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000002; });
    // Four file name pointers, 0x10 apart in value. With message index 3 the first data file must
    // be loaded with 0x80A50030.
    for (u32 k = 0; k < 4; ++k) f.set_u32(0x803B7C58 + 4 * k, 0x80A50000 + 0x10 * k);
    // P1: X1, X2, X3 (the overlay), cameras, lights, fog; P2 likewise.
    for (const u32 p : {kP1, kP2}) {
      // Builds the chains that the setup follows: the overlay joint is three loads from the root,
      // at 0x300, with its animation data at 0x200; the camera ends at 0x500, the light at 0x600
      // and the fog at 0x800.
      f.set_u32(p, p + 0x100);
      f.set_u32(p + 0x100, p + 0x200);
      f.set_u32(p + 0x200, p + 0x300);
      f.set_u32(p + 4, p + 0x400);
      f.set_u32(p + 0x400, p + 0x500);
      f.set_u32(p + 8, p + 0x600);
      f.set_u32(p + 12, p + 0x700);
      f.set_u32(p + 0x700, p + 0x800);
    }
    // The four kinds have their high bit set and are expected as 000000F1 to 000000F4, so they
    // must be loaded as unsigned bytes.
    f.set_u8(0x804D7848, 0xF1);  // fog kind
    f.set_u8(0x804D7849, 0xF2);  // joint kind
    f.set_u8(0x804D784A, 0xF3);  // light kind
    f.set_u8(0x804D784B, 0xF4);  // camera kind
    // 0x83 is 131, and (131 - 1) * 50 gives the start frame 6500; as a signed byte it would give a
    // negative frame.
    f.set_u8(0x80473696, 0x83);  // the number: frame 130 x 50
  }
  std::string text(const testing::StubCall& c) { return testing::call_text(c); }
};

TEST_F(GmIntroEasySetup, CallsInOrderForEachVariant) {
  const auto gobj = [](u32 n) { return kGObjs + 0x100 * n; };
  // These calls come before the branch on the variant, so they are the same even for variants that
  // build nothing more. Object 1, the light, is made here, and the branches therefore start with
  // object 2.
  const std::vector<std::string> common = {
      "80016DBC(803D9478, 804D6604, 803D9484, 00000000)", "80028B9C(0000000C)", "8000FCDC()", "80041C78()",
      "801C0378(00000040)", "802251E8(00000000, 00000000)", "80266FA8()", "80266FCC()", "8022524C()", "8005B4B8()",
      "8006737C(00000000)", "80016DBC(80A50030, 804D65FC, 803D9444, 00000000)",
      "80016DBC(804D40B0, 804D6600, 803D9444, 00000000)", "803901F0(0000000B, 00000003, 00000000)",
      fmt::format("80011AC4({:08X})", kP1 + 0x600), fmt::format("80390A70({:08X}, 000000F3, {:08X})", gobj(1), kP1 + 0x4600),
      fmt::format("8039069C({:08X}, 80391044, 00000000, 00000000)", gobj(1))};
  // The three branches build the same objects, and the callback of the second camera is the single
  // difference, so it is the parameter. Objects 2 to 5 are the two cameras, the number overlay and
  // the fog.
  const auto builders = [&](u32 second_camera) {
    return std::vector<std::string>{
        "803901F0(00000013, 00000014, 00000000)", fmt::format("8036A590({:08X})", kP1 + 0x500),
        fmt::format("8036A590({:08X})", kP2 + 0x500),
        fmt::format("80390A70({:08X}, 000000F4, {:08X})", gobj(2), kP1 + 0x1500),
        fmt::format("8039075C({:08X}, 803910D8, 00000008)", gobj(2)), "803901F0(00000013, 00000015, 00000000)",
        fmt::format("80390A70({:08X}, 000000F4, {:08X})", gobj(3), kP2 + 0x1500),
        fmt::format("8039075C({:08X}, {:08X}, 00000008)", gobj(3), second_camera), "80186400()",
        "803901F0(0000000E, 0000000F, 00000000)", fmt::format("80370E44({:08X})", kP2 + 0x300),
        fmt::format("80390A70({:08X}, 000000F2, {:08X})", gobj(4), kP2 + 0x2300),
        fmt::format("8039069C({:08X}, 80391070, 0000000C, 00000000)", gobj(4)),
        fmt::format("8038FD54({:08X}, 8018504C, 00000011)", gobj(4)),
        fmt::format("8016895C({:08X}, {:08X}, 00000000)", kP2 + 0x2300, kP2 + 0x200),
        fmt::format("8036F8BC({:08X}, 6500)", kP2 + 0x2300), fmt::format("80370928({:08X})", kP2 + 0x2300),
        fmt::format("80011E24({:08X}, 804735BC, 0000000E, FFFFFFFF)", kP2 + 0x2300),
        fmt::format("80011E24({:08X}, 804735C0, 00000001, FFFFFFFF)", kP2 + 0x2300),
        "803901F0(0000000E, 0000000F, 00000000)", fmt::format("8037DC38({:08X})", kP1 + 0x800),
        fmt::format("80390A70({:08X}, 000000F1, {:08X})", gobj(5), kP1 + 0x3800),
        fmt::format("8039069C({:08X}, 803910B4, 0000000B, 00000000)", gobj(5))};
  };
  // Variants 5 and 0x80000000 match no branch and go straight to the closing sound. The second
  // also catches a signed comparison, in which it would be below 0.
  const struct {
    u32 variant;
    u32 branch;  // 0 two teams, 1 variant 4, 2 variant 3, 3 none
    std::vector<std::string> tail;
  } cases[] = {
      {0, 0, {"801861B8()", "80185D64()", "80185E34()", "80185F5C(80000002)"}},
      {2, 0, {"801861B8()", "80185D64()", "80185E34()", "80185F5C(80000002)"}},
      {4, 1, {"801861B8()", "80185D64()", "80185A0C()", "80185E34()"}},
      {3, 2, {"80186080()"}},
      {5, 3, {}},
      {0x80000000, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    f.clear_calls();
    f.set_u32(kGObjs, 0);
    f.set_u32(kCopy, c.variant);
    // Set again for each case, because the setup clears it. All variants load file 3, so the index
    // must be read before it is cleared.
    f.set_u32(kFileIndex, 3);
    f.call(at::fn_80186634);
    std::vector<std::string> expected = common;
    if (c.branch < 3) {
      // Variant 4 gets the callback that shows slot 0 alone; the others get the one that leaves
      // the slots as they are.
      const auto built = builders(c.variant == 4 ? at::fn_8018569C : at::fn_8018575C);
      expected.insert(expected.end(), built.begin(), built.end());
    }
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    expected.push_back("80023F28(0000002D)");
    EXPECT_EQ(calls_with_all_arguments(f), expected);
    // A variadic call on PowerPC also tells the callee whether float registers carry arguments,
    // and these calls pass integers alone.
    for (const auto& load : f.calls_to(at::lbArchive_80016DBC)) EXPECT_FALSE(load.float_args());
    for (const auto& joint : f.calls_to(at::lb_80011E24)) EXPECT_FALSE(joint.float_args());
    EXPECT_EQ(word(kArchive1), kP1 + 0xA5);
    EXPECT_EQ(word(kArchive2), kP2 + 0xA5);
    EXPECT_EQ(word(kFileIndex), c.variant == 3 ? 3u : 0u) << "the message index stays in variant 3 only";
    if (c.branch < 3) {
      EXPECT_EQ(word(kGObjs + 0x200 + 0x20), 0u);
      // Bit 0 plus bit 11 is 1 + 0x800 = 0x801. Object 2 is the first camera, hence the 0x200.
      EXPECT_EQ(word(kGObjs + 0x200 + 0x24), 0x801u) << "the first camera's render links 0 and 11";
    }
    // The parameter file, then the two data files, each from its own site.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80186634, at::lbArchive_80016DBC),
              (std::vector<u32>{sites.offset(at::lbArchive_80016DBC, 0), sites.offset(at::lbArchive_80016DBC, 1),
                                sites.offset(at::lbArchive_80016DBC, 2)}));
    // Each branch's builders from that branch's own sites.
    if (c.branch == 3) continue;
    const u32 b = c.branch;
    const auto expect_sites = [&](u32 callee, std::vector<u32> ks) {
      std::vector<u32> offsets;
      for (const u32 k : ks) offsets.push_back(sites.offset(callee, k));
      EXPECT_EQ(testing::return_offsets(f, at::fn_80186634, callee), offsets) << fmt::format("{:08X}", callee);
    };
    // Site 0 belongs to the light, and each branch owns the next four. Branch 1 uses sites 5 to 8
    // and branch 2 uses 9 to 12, which accounts for the 13 in the layout.
    expect_sites(at::GObj_Create, {0, 1 + 4 * b, 2 + 4 * b, 3 + 4 * b, 4 + 4 * b});
    expect_sites(at::TUL_GObjObject_80390A70, {0, 1 + 4 * b, 2 + 4 * b, 3 + 4 * b, 4 + 4 * b});
    // One shared site for the light and two for each branch: the number overlay and the fog.
    // Branch 2 thus uses sites 5 and 6 of the 7.
    expect_sites(at::GObj_SetupGXLink, {0, 1 + 2 * b, 2 + 2 * b});
    // The light does not use this callee, so there is no shared site to skip and branch b begins
    // at 2 * b.
    expect_sites(at::GObj_SetupGXLinkMax, {2 * b, 2 * b + 1});
    expect_sites(at::TUL_CObjLoadDesc, {2 * b, 2 * b + 1});
    expect_sites(at::lb_80011E24, {2 * b, 2 * b + 1});
    for (const u32 callee : {at::TUL_JObjLoadJoint, at::TUL_GObj_SetupProc, at::gm_8016895C, at::TUL_JObjReqAnimAll,
                             at::TUL_JObjAnimAll, at::TUL_FogLoadDesc, at::fn_80186400})
      expect_sites(callee, {b});
    // Variant 3 builds its own part through fn_80186080, so these callees have two sites and not
    // three.
    if (b < 2) {
      expect_sites(at::fn_801861B8, {b});
      expect_sites(at::fn_80185D64, {b});
      expect_sites(at::fn_80185E34, {b});
    }
  }
}

TEST_F(GmIntroEasySetup, TheNumberOverlayStartsAtTheNumbersClipSigned) {
  // The frame is (n - 1) * 50, taken as a signed result from an unsigned byte: 0 gives -50 without
  // wrapping, and 0xFF gives 254 * 50 = 12700.
  const struct {
    u8 n;
    f64 frame;
  } cases[] = {{1, 0.0}, {2, 50.0}, {0, -50.0}, {0xFF, 12700.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.n));
    f.clear_calls();
    f.set_u32(kCopy, 1);
    f.set_u8(0x80473696, c.n);
    f.call(at::fn_80186634);
    const auto frames = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].farg(1), c.frame);
  }
}

// The setup with the ported slot functions: team B's slots begin where team
// A's count of fighters made ends.
TEST_F(GmIntroEasyScene, TeamBsSlotsFollowTheFightersTeamAMade) {
  // Leaves the two slot functions unstubbed, so the ported code runs and the count returned by the
  // first really reaches the second.
  for (const auto& [callee, n] : kSetupLayout)
    if (callee != at::fn_80185E34 && callee != at::fn_80185F5C) f.stub(callee);
  // Plants the setup's sites without stubbing, since stubbing all callees here would also replace
  // the two slot functions.
  plant_call_counts(f, at::fn_80186634, kSetupLayout);
  constexpr u32 kSetCharacter = 0x800323A0;
  const Layout slots = {{0x80036CF0, 1}, {kSetCharacter, 1}, {0x80033208, 1}, {0x800334CC, 1}, {0x8003254C, 1},
                        {0x80033094, 1}, {0x80033B3C, 1}, {0x800359A8, 1}, {0x80036F34, 1}, {0x80034110, 1},
                        {at::TUL_GObj_SetupProc, 1}};
  stub_and_plant_copies(f, at::fn_80185E34, slots);
  stub_and_plant_copies(f, at::fn_80185F5C, slots);
  // Both data files get the same root, and one object address serves all creations; this test
  // looks at the slots alone, so nothing has to tell them apart.
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kP1); });
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObjs; });
  for (const auto& [word, value] : std::vector<std::pair<u32, u32>>{
           {kP1, kP1 + 0x100}, {kP1 + 0x100, kP1 + 0x200}, {kP1 + 0x200, kP1 + 0x300}, {kP1 + 4, kP1 + 0x400},
           {kP1 + 0x400, kP1 + 0x500}, {kP1 + 8, kP1 + 0x600}, {kP1 + 12, kP1 + 0x700}, {kP1 + 0x700, kP1 + 0x800}})
    f.set_u32(word, value);
  for (const u32 variant : {1u, 4u}) {
    SCOPED_TRACE(variant);
    f.clear_calls();
    f.set_u32(kCopy, variant);
    // Bytes from offset 0x0B on. Of 33, 4 and 5, the 33 makes no fighter, so team A fills slots 0
    // and 1 and team B's 0x86 and 0x87 follow in 2 and 3. Starting team B at the 3 in the first
    // byte would leave slot 2 empty.
    f.set_bytes(kCopy + 0x0B, {3, 2, 33, 4, 5, 0x86, 0x87, 8});
    f.call(at::fn_80186634);
    std::vector<std::string> made;
    // The slot is printed in decimal and the character in hex, so "2:86" is slot 2 with character
    // 0x86.
    for (const auto& call : f.calls_to(kSetCharacter)) made.push_back(fmt::format("{}:{:X}", call.arg(3), call.arg(4)));
    const std::vector<std::string> expected =
        variant == 1 ? std::vector<std::string>{"0:4", "1:5", "2:86", "3:87"} : std::vector<std::string>{"0:4", "1:5"};
    EXPECT_EQ(made, expected);
  }
}

TEST_F(GmIntroEasyScene, OverlayBuilderPosesAtFrameZeroAndParksTheExtraJoints) {
  const Layout layout = {{at::GObj_Create, 1}, {at::TUL_JObjLoadJoint, 1}, {at::TUL_GObjObject_80390A70, 1},
                         {at::GObj_SetupGXLink, 1}, {at::TUL_GObj_SetupProc, 1}, {at::gm_8016895C, 1},
                         {at::TUL_JObjReqAnimAll, 1}, {at::TUL_JObjAnimAll, 1}, {at::lb_80011E24, 4},
                         {at::TUL_JObjSetMtxDirtySub, 2}, {at::__assert, 2}};
  stub_and_plant_copies(f, at::fn_80186400, layout);
  // The object, its root joint, and three stand-alone joints: B1 and B2 are what the lookup
  // returns for indices 58 and 59, and B3 takes the place of B2 during the run.
  constexpr u32 kG = 0x80A60000, kJ = 0x80A70000, kB1 = 0x80A80000, kB2 = 0x80A80100, kB3 = 0x80A80200;
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kG; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJ; });
  // Writes the joint for the index in r5 through the pointer in r4. The joints for 4 and 5 are
  // plain marker addresses with no data seeded behind them.
  f.stub(at::lb_80011E24, [](rt::Cpu& c) {
    const u32 joints[] = {0x80A90004, 0x80A90005, kB1, kB2};
    const u32 index = c.regs.gpr[5];
    rt::write32(c, c.regs.gpr[4], index == 4 ? joints[0] : index == 5 ? joints[1] : index == 58 ? joints[2] : joints[3]);
  });
  // The first parking marks B1 and moves the second word: read anew.
  f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
    // Changes the second pointer while the first joint is being parked. The code must then park
    // B3; if it had loaded both pointers beforehand, it would park B2.
    if (c.regs.gpr[3] == kB1) rt::write32(c, kExtra2, kB3);
  });
  f.set_u32(kRoot1, kP1);
  f.set_u32(kP1, kP1 + 0x100);
  f.set_u32(kP1 + 0x100, kP1 + 0x200);
  f.set_u32(kP1 + 0x200, kP1 + 0x300);
  f.set_u8(0x804D7849, 0x9E);
  for (const u32 variant : {0u, 4u, 3u}) {
    SCOPED_TRACE(variant);
    f.clear_calls();
    for (const u32 b : {kB1, kB2, kB3}) {
      // Restores all three joints before each variant, so a depth of 10000 cannot be left over
      // from the case before.
      f.set_u32(b + 0x14, 0);
      f.set_f32(b + 0x40, 1.0f);
    }
    f.set_u32(kCopy, variant);
    f.call(at::fn_80186400);
    std::vector<std::string> expected = {
        "803901F0(0000000E, 0000000F, 00000000)", fmt::format("80370E44({:08X})", kP1 + 0x300),
        fmt::format("80390A70({:08X}, 0000009E, {:08X})", kG, kJ),
        fmt::format("8039069C({:08X}, 80391070, 0000000B, 00000000)", kG),
        fmt::format("8038FD54({:08X}, 80184AB8, 00000000)", kG),
        fmt::format("8016895C({:08X}, {:08X}, 00000000)", kJ, kP1 + 0x200), fmt::format("8036F8BC({:08X}, 0)", kJ),
        fmt::format("80370928({:08X})", kJ)};
    // Variant 3 looks up no joints and parks none, so its list ends after the pose at frame 0.
    if (variant != 3) {
      // The four results go into consecutive words of the work area, and the last two of them are
      // the extra joints.
      for (const auto& [addr, index] : std::vector<std::pair<u32, u32>>{{0x804735AC, 4}, {0x804735B0, 5}, {0x804735B4, 58}, {0x804735B8, 59}})
        expected.push_back(fmt::format("80011E24({:08X}, {:08X}, {:08X}, FFFFFFFF)", kJ, addr, index));
      expected.push_back(fmt::format("803732E8({:08X})", kB1));
      expected.push_back(fmt::format("803732E8({:08X})", kB3));
    }
    EXPECT_EQ(calls_with_all_arguments(f), expected);
    for (const auto& joint : f.calls_to(at::lb_80011E24)) EXPECT_FALSE(joint.float_args());
    if (variant != 3) {
      const Sites sites{layout};
      EXPECT_EQ(testing::return_offsets(f, at::fn_80186400, at::TUL_JObjSetMtxDirtySub),
                (std::vector<u32>{sites.offset(at::TUL_JObjSetMtxDirtySub, 0), sites.offset(at::TUL_JObjSetMtxDirtySub, 1)}))
          << "each parking from its own site";
    }
    EXPECT_EQ(rt::read32(f.cpu(), kB1 + 0x40), std::bit_cast<u32>(variant == 3 ? 1.0f : 10000.0f));
    // B2 keeps its depth in all variants, since its pointer was replaced before the second
    // parking.
    EXPECT_EQ(rt::read32(f.cpu(), kB2 + 0x40), std::bit_cast<u32>(1.0f));
    EXPECT_EQ(rt::read32(f.cpu(), kB3 + 0x40), std::bit_cast<u32>(variant == 3 ? 1.0f : 10000.0f));
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
  }
  // A null extra joint reaches the assert of the depth setter, from the site of its parking.
  const Sites sites{layout};
  for (const u32 missing : {58u, 59u}) {
    SCOPED_TRACE(missing);
    f.clear_calls();
    f.set_u32(kCopy, 0);
    // Gives a null for the one index under test and a valid joint for the others, so the assert
    // has to come from that joint's parking.
    f.stub(at::lb_80011E24,
           [missing](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[5] == missing ? 0 : kB2); });
    try {
      // The stubbed assert returns, unlike a real one, so the code goes on with a null joint and
      // may throw. What counts is the assert call recorded before that.
      f.call(at::fn_80186400);
    } catch (...) {
    }
    ASSERT_FALSE(f.calls_to(at::__assert).empty());
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(3), 0x804D4090u);
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(4), 962u);
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(5), 0x804D4098u);
    // The link register holds the return address, and less the function's start it is the site
    // offset. Index 58 must use the first assert site and 59 the second.
    EXPECT_EQ(f.calls_to(at::__assert)[0].lr - at::fn_80186400, sites.offset(at::__assert, missing == 58 ? 0 : 1));
  }
}

TEST_F(GmIntroEasyScene, NumberOverlayProcFramesAreSignedSums) {
  const Layout layout = {{at::TUL_JObjReqAnimAll, 2}, {at::TUL_JObjAnimAll, 2}, {at::lbAudioAx_800237A8, 3}};
  const Sites sites{layout};
  stub_and_plant_copies(f, at::fn_8018504C, layout);
  // The joint at 0x14 follows the looping counter and the one at 0x18 the one-shot counter; these
  // are the words that the setup fills by joint lookup.
  f.set_u32(kWork + 0x14, 0x80AB0100);
  f.set_u32(kWork + 0x18, 0x80AB0200);
  // The frame is 50 * n + counter - 50, after the counters have moved. For n = 0 a one-shot of 20
  // becomes 21 and gives -29, and a loop of 10 becomes 11 and gives -39. For n = 200 the one-shot
  // holds at 49 and gives 9999, while the loop wraps to 0 and gives 9950.
  const struct {
    u8 n;
    u16 loop, once;
    f64 once_frame, loop_frame;
  } cases[] = {{0, 10, 20, -29.0, -39.0}, {0xC8, 49, 49, 9999.0, 9950.0}, {1, 0xFFFF, 0x8000, 0.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.n));
    f.clear_calls();
    f.set_u8(0x80473696, c.n);
    f.set_u16(kWork + 0x3A, c.loop);
    f.set_u16(kWork + 0x3C, c.once);
    f.call(at::fn_8018504C);
    if (c.loop == 0xFFFF) {
      // Counters above the range: the loop wraps, the one-shot holds.
      EXPECT_EQ(rt::read16(f.cpu(), kWork + 0x3A), 0u);
      EXPECT_EQ(rt::read16(f.cpu(), kWork + 0x3C), 0x8000u);
      // The counter is read as unsigned, so 0x8000 adds 32768; read as signed it would subtract as
      // much.
      EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 50.0 + 0x8000 - 50);
      continue;
    }
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{fmt::format("8036F8BC(80AB0200, {})", c.once_frame), "80370928(80AB0200)",
                                        fmt::format("8036F8BC(80AB0100, {})", c.loop_frame), "80370928(80AB0100)"}));
    // The one-shot joint's pair of calls from the first sites, the loop's from the second.
    for (const u32 callee : {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll}) {
      EXPECT_EQ(testing::return_offsets(f, at::fn_8018504C, callee),
                (std::vector<u32>{sites.offset(callee, 0), sites.offset(callee, 1)}));
    }
  }
  // On frame 45 of variant 3 each message index has its sound, each from a
  // site of its own.
  f.set_u32(kCopy, 3);
  // Set once for the three sounds, so the proc has to leave the frame word at 45 for the later
  // cases to play.
  f.set_u16(kFrame, 45);
  // The sites run from index 3 down to 1, so index 3 plays from site 0 and index 1 from site 2.
  const struct {
    u32 index, sound, site;
  } sounds[] = {{3, 40007, 0}, {2, 40009, 1}, {1, 510052, 2}};
  for (const auto& c : sounds) {
    SCOPED_TRACE(c.index);
    f.clear_calls();
    f.set_u32(kFileIndex, c.index);
    f.call(at::fn_8018504C);
    const auto played = f.calls_to(at::lbAudioAx_800237A8);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].arg(3), c.sound);
    EXPECT_EQ(played[0].arg(4), 127u);
    EXPECT_EQ(played[0].arg(5), 64u);
    EXPECT_EQ(testing::return_offsets(f, at::fn_8018504C, at::lbAudioAx_800237A8),
              std::vector<u32>{sites.offset(at::lbAudioAx_800237A8, c.site)});
  }
  // The message index is a whole word: high bits make no sound.
  f.set_u32(kCopy, 3);
  f.set_u16(kFrame, 45);
  // The low parts are 3 and 1, both of which have a sound, so loading a halfword or a byte of the
  // index would play one.
  for (const u32 index : {0x00010003u, 0x80000001u}) {
    f.clear_calls();
    f.set_u32(kFileIndex, index);
    f.call(at::fn_8018504C);
    EXPECT_TRUE(f.calls_to(at::lbAudioAx_800237A8).empty()) << index;
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_scene
