// The main menu's scene entry on the port fixture, call by call: the reset
// state with its stores, the archive's 83 destinations and names with the
// text data by language when the entry asks for a load (none otherwise), the
// lights with the page's colour at once, the fog, the two cameras with their
// masks and canvases, the background, the panel, the first page by its id
// (its own screen for 33 and 7, else the page's process or the top page's),
// and the music and save request at the end.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tests/menu_archive_symbol_names.h"
#include "game/tests/menu_call_log.h"
#include "game/tests/menu_page_bench.h"
#include "rt/access.h"

namespace korv::game::menu_main_scene_on_enter {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::Callee;

constexpr u32 kOnEnter = 0x8022DDA8;
constexpr u32 kState = 0x804A04F0, kPages = 0x803EB6B0, kBack = 0x804A0508, kLights = 0x804D6BBC, kFog = 0x804D6BC0,
              kCam = 0x804D6BC4, kArchive = 0x804D6BB8;
// kEnter holds the three bytes handed to the entry: page, cursor and load flag. kArchiveAt is what
// the archive load returns.
constexpr u32 kEnter = 0x80590000, kArchiveAt = 0x805A0000;

// The number after each name is how many argument words go into the log text. The archive load
// shows only its first, since its long list is captured separately.
constexpr Callee kMore[] = {
    {0x80016C64, "lbArchive_LoadSymbols", 1}, {0x8000AE90, "lbLang_IsSavedLanguageUS", 0},
    {0x803A62A0, "TUL_SisLib_803A62A0", 3},   {0x801BA8FC, "gm_801BA8FC", 0},
    {0x8002392C, "lbAudioAx_8002392C", 0},    {0x80011AC4, "lb_80011AC4", 1},
    {0x8022C010, "mn_8022C010", 2},           {0x8022BFBC, "mn_8022BFBC", 1},
    {0x8022C068, "mn_8022C068", 3},           {0x8037DC38, "TUL_FogLoadDesc", 1},
    {0x8036A590, "TUL_CObjLoadDesc", 1},      {0x80368784, "TUL_CObjGetEyePosition", 2},
    {0x8039075C, "GObj_SetupGXLinkMax", 3},   {0x803A611C, "TUL_SisLib_803A611C", 8},
    {0x80229DC0, "mn_80229DC0", 0},           {0x8024CD64, "mnHyaku_8024CD64", 1},
    {0x801BEB80, "gm_801BEB80", 0},           {0x8024E838, "mnEvent_8024E838", 2},
    {0x8022B3A0, "mn_8022B3A0", 1},           {0x8015ECB0, "gmMainLib_8015ECB0", 0},
    {0x80023F28, "lbAudioAx_80023F28", 1},    {0x8001CE00, "lbCardGame_SaveChanges", 0},
};
// The objects GObj_Create hands out, in the order the scene creates them. Distinct values let the
// expected calls show which object each later call receives.
constexpr u32 kLightsG = 0x80C00000, kFogG = 0x80C10000, kCam1 = 0x80C20000, kCam2 = 0x80C30000, kBackG = 0x80C40000,
              kPageG = 0x80C50000;

// One way of entering the scene, used both to fill guest memory and to derive the expected calls
// and stores.
struct Case {
  const char* what;
  u8 page, cursor, load;
  u32 us;    // the language query's answer
  u32 proc;  // the page's process word
};

// Prepares the guest's memory and the stubs for one entry. The stubs keep a pointer to this
// object, so it must be neither copied nor moved after construction.
struct Entry {
  Bench b;
  std::vector<u32> loaded;  // r4 .. r10 and the outgoing words of the archive's list
  std::vector<u32> names;
  explicit Entry(const Case& c) {
    for (const Callee& m : kMore) b.f.stub(m.addr, [this, m](rt::Cpu& cpu) { b.on_call(m, cpu); });
    // Answers are used up one per call, in order. Pages 33 and 7 create no page object and leave
    // the last one unused.
    b.answers["GObj_Create"] = {kLightsG, kFogG, kCam1, kCam2, kBackG, kPageG};
    b.answers["lbArchive_LoadSymbols"] = {kArchiveAt};
    b.answers["lbLang_IsSavedLanguageUS"] = {c.us};
    b.answers["lb_80011AC4"] = {0x80C60000};
    // This index must arrive at mn_8022BFBC, whose answer in turn is stored as the light's target
    // colour.
    b.answers["mn_8022C010"] = {3};
    b.answers["mn_8022BFBC"] = {0x804D4B5C};
    b.answers["TUL_FogLoadDesc"] = {0x80C70000};
    b.answers["TUL_CObjLoadDesc"] = {0x80C80000, 0x80C90000};
    // Both answers have bits above the low byte: the scene keeps only 05 and 06 in its two canvas
    // bytes.
    b.answers["TUL_SisLib_803A611C"] = {0x105, 0x206};
    b.answers["TUL_JObjLoadJoint"] = {0x80CA0000};
    // Cut to a byte on its way to the event screen, which therefore receives 0xFF.
    b.answers["gm_801BEB80"] = {0x1FF};
    b.answers["gmMainLib_8015ECB0"] = {42};
    // The list is read while the call is running, since the caller's stack area may be reused
    // afterwards.
    b.effects["lbArchive_LoadSymbols"] = [this](rt::Cpu& cpu) {
      for (u32 r = 4; r <= 10; ++r) loaded.push_back(cpu.regs.gpr[r]);
      // Under the PowerPC calling convention the words that do not fit in registers start at r1 +
      // 8. Seven registers and 160 words make 167: 83 pairs and the closing zero.
      for (u32 i = 0; i < 160; ++i) loaded.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8 + 4 * i));
    };
    testing::PortFixture& f = b.f;
    f.set_bytes(kEnter, {c.page, c.cursor, c.load});
    // Page records are 20 bytes long with the process word at +0x10, so the word of page 3 is at
    // kPages + 76.
    f.set_u32(kPages + 20 * c.page + 0x10, c.proc);
    // The background's joint and its three animation pointers. They differ by one so that a
    // swapped argument shows.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kBack + 4 * i, 0x80E40000 + i);
    f.set_u32(kLights, 0x80E50000);
    f.set_u32(kFog, 0x80E21000);
    f.set_u32(kCam, 0x80E20000);
    f.set_u8(0x804D784A, 0x24);  // light kind
    f.set_u8(0x804D7848, 0x22);  // fog kind
    f.set_u8(0x804D784B, 0x23);  // camera kind
    // Left over from an earlier scene.
    f.set_u32(0x804D6BAC, 0x11111111);
    f.set_u32(0x804D6BB0, 0x22222222);
    f.set_u8(kState + 0x12, 9);
    rt::write64(f.cpu(), kState + 8, 0x1234567890ABCDEFull);
    f.set_u32(0x804D6BCC, 0x33333333);
    names = menu_archive_symbol_names::plant_symbol_names(f, 4);
  }
  void run() {
    std::vector<u32> sites;
    for (const Callee& m : kMore) sites.push_back(m.addr);
    // The callees that the shared bench stubs also need call sites in this function.
    for (const u32 a :
         {0x803901F0u, 0x80370E44u, 0x80390A70u, 0x8039069Cu, 0x8038FD54u, 0x8036FB5Cu, 0x8036F8BCu, 0x80370928u})
      sites.push_back(a);
    menu_call_log::plant_sites(b.f, kOnEnter, sites, 6);
    b.f.cpu().regs.gpr[3] = kEnter;
    // The write log of the call is kept for the check of the stores.
    b.last = b.f.call(kOnEnter);
  }
};

std::vector<std::string> expected_calls(const Case& c) {
  std::vector<std::string> e;
  // Any value but 0 asks for the load. The cases use 1 and 2.
  if (c.load != 0) {
    e.push_back("lbArchive_LoadSymbols(0x804d4b78)");
    e.push_back("lbLang_IsSavedLanguageUS()");
    // Only the text file's name depends on the language; the calls around it are the same for both
    // answers.
    e.push_back(fmt::format("TUL_SisLib_803A62A0(0x0, {}, 0x803ec5cc)", c.us != 0 ? "0x803ec5c0" : "0x803ec5dc"));
    e.push_back("TUL_SisLib_803A62A0(0x3, 0x803ec5e8, 0x803ec5f4)");
    e.push_back("gm_801BA8FC()");
    e.push_back("lbAudioAx_8002392C()");
  }
  // Common to all pages. The third argument 0 of mn_8022C068 sets the colour without a fade. The
  // eye position goes to a local of the entry, logged as "stack" because its address depends on
  // the frame.
  const std::vector<std::string> objects = {
      "GObj_Create(0x3, 0x4, 0x80)",
      "GObj_SetupGXLink(0x80c00000, 0x80391044, 0x0, 0x80)",
      "TUL_GObj_SetupProc(0x80c00000, 0x8022c128, 0x0)",
      "lb_80011AC4(0x80e50000)",
      "TUL_GObjObject_80390A70(0x80c00000, 0x24, 0x80c60000)",
      fmt::format("mn_8022C010({:#x}, {:#x})", c.page, c.cursor),
      "mn_8022BFBC(0x3)",
      "mn_8022C068(0x80c60000, 0x3, 0x0)",
      "GObj_Create(0x1, 0x2, 0x80)",
      "TUL_FogLoadDesc(0x80e21000)",
      "TUL_GObjObject_80390A70(0x80c10000, 0x22, 0x80c70000)",
      "GObj_SetupGXLink(0x80c10000, 0x8022bcd4, 0x1, 0x80)",
      "GObj_Create(0x2, 0x3, 0x80)",
      "TUL_CObjLoadDesc(0x80e20000)",
      "TUL_CObjGetEyePosition(0x80c80000, stack)",
      "TUL_GObjObject_80390A70(0x80c20000, 0x23, 0x80c80000)",
      "GObj_SetupGXLinkMax(0x80c20000, 0x8022bdb4, 0x0)",
      "TUL_GObj_SetupProc(0x80c20000, 0x8022ba1c, 0x0)",
      "TUL_SisLib_803A611C(0x0, 0x80c20000, 0x7, 0x8, 0x80, 0x5, 0x80, 0x0)",
      "GObj_Create(0x2, 0x3, 0x80)",
      "TUL_CObjLoadDesc(0x80e20000)",
      "TUL_GObjObject_80390A70(0x80c30000, 0x23, 0x80c90000)",
      "GObj_SetupGXLinkMax(0x80c30000, 0x803910d8, 0x0)",
      "TUL_GObj_SetupProc(0x80c30000, 0x8022ba1c, 0x0)",
      "TUL_SisLib_803A611C(0x0, 0x80c30000, 0x7, 0x8, 0x80, 0x7, 0x80, 0x0)",
      "GObj_Create(0x4, 0x5, 0x80)",
      "TUL_JObjLoadJoint(0x80e40000)",
      "TUL_GObjObject_80390A70(0x80c40000, 0x21, 0x80ca0000)",
      "GObj_SetupGXLink(0x80c40000, 0x80391070, 0x2, 0x80)",
      "TUL_GObj_SetupProc(0x80c40000, 0x8022eae0, 0x0)",
      "TUL_JObjAddAnimAll(0x80ca0000, 0x80e40001, 0x80e40002, 0x80e40003)",
      "TUL_JObjReqAnimAll(0x80ca0000; 0)",
      "TUL_JObjAnimAll(0x80ca0000)",
      "mn_80229DC0()",
  };
  e.insert(e.end(), objects.begin(), objects.end());
  // Pages 33 and 7 open their own screens and get neither a page object nor the mn_8022B3A0 call.
  if (c.page == 33) {
    e.push_back(fmt::format("mnHyaku_8024CD64({:#x})", c.cursor));
  } else if (c.page == 7) {
    e.push_back("gm_801BEB80()");
    e.push_back("mnEvent_8024E838(0xff, 0x0)");
  } else {
    e.push_back("GObj_Create(0x0, 0x1, 0x80)");
    // A zero process word falls back to the top page's process.
    e.push_back(fmt::format("TUL_GObj_SetupProc(0x80c50000, {:#x}, 0x0)", c.proc != 0 ? c.proc : 0x8022DB10));
    e.push_back("mn_8022B3A0(0x0)");
  }
  // 0x2a is the 42 answered by gmMainLib_8015ECB0.
  e.push_back("gmMainLib_8015ECB0()");
  e.push_back("lbAudioAx_80023F28(0x2a)");
  e.push_back("lbCardGame_SaveChanges()");
  return e;
}

// Each store of the log in the ranges given, one text per byte, in order.
std::vector<std::string> byte_stores(const mem::WriteLog& log, const std::vector<std::pair<u32, u32>>& ranges) {
  // Splitting stores into bytes makes one word store equal to four byte stores at rising
  // addresses, so the check holds whatever width is used. The ranges are half-open and must not
  // overlap, or a byte would be listed twice.
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& s : log)
    for (u32 i = 0; i < s.data.size(); ++i) {
      const u32 a = s.addr + i;
      for (const auto& [lo, hi] : ranges)
        if (a >= lo && a < hi) out.push_back(fmt::format("{:08X}: {:02X}", a, s.data[i]));
    }
  return out;
}

TEST(MenuMainSceneOnEnter, CallsAndStoresInOrder) {
  // 0x100 as the language answer has a zero low byte, so it counts as US only if the whole word is
  // tested. Cursor 0x85 has its top bit set, which would show a sign extension.
  const Case cases[] = {
      {"no load, a page with its process", 3, 2, 0, 0, 0x8022D34C},
      {"load in the US language, a page without a process", 13, 0x85, 1, 0x100, 0},
      {"load in another language, the event page", 7, 1, 2, 0, 0x8022D34C},
      {"no load, the hundred page", 33, 4, 0, 1, 0x8022D34C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry t(c);
    t.run();
    EXPECT_EQ(t.b.log, expected_calls(c));
    // The state block up to kBack, and the globals from the fog object to the end of the reset
    // words. Stores elsewhere are not compared.
    const std::vector<std::pair<u32, u32>> ranges = {{kState, kState + 0x18}, {0x804D6BA8, 0x804D6BD0}};
    std::vector<std::string> stores = byte_stores(t.b.last, ranges);
    // The reset of the first steps in any order, the rest in the order of the steps.
    std::vector<std::string> reset = {"804D6BC8: 00", "804D6BC9: 14", "804D6BCA: 00", "804D6BCB: 00",
                                      "804D6BCC: 00", "804D6BCD: 00", "804D6BCE: 00", "804D6BCF: 00"};
    for (u32 i = 0; i < 8; ++i) reset.push_back(fmt::format("{:08X}: 00", kState + 8 + i));
    reset.push_back(fmt::format("804A04F0: {:02X}", c.page));
    reset.push_back(fmt::format("804A04F1: {:02X}", c.page));
    reset.push_back("804A04F2: 00");
    // The cursor byte is widened to a halfword with zeros: 0x85 is stored as 00 85, not FF 85.
    reset.push_back(fmt::format("804A04F3: {:02X}", c.cursor));
    for (u32 i = 0; i < 8; ++i) reset.push_back(fmt::format("{:08X}: 00", 0x804D6BAC + i));
    // The iterators below step reset.size() entries, 28 bytes, into the stores, so a shorter list
    // has to stop the test here.
    ASSERT_GE(stores.size(), reset.size());
    std::vector<std::string> first(stores.begin(), stores.begin() + long(reset.size()));
    // Sorting both sides drops the order within the reset but still catches a missing, doubled or
    // extra byte.
    std::sort(first.begin(), first.end());
    std::sort(reset.begin(), reset.end());
    EXPECT_EQ(first, reset);
    std::vector<std::string> rest(stores.begin() + long(reset.size()), stores.end());
    std::vector<std::string> expected_rest;
    if (c.load != 0)
      for (const char* s : {"804D6BB8: 80", "804D6BB9: 5A", "804D6BBA: 00", "804D6BBB: 00"}) expected_rest.push_back(s);
    // In order: the fade count cleared, the target colour, the fog object, the first camera and
    // its canvas byte at BB5, then the second camera and its canvas byte at BB4. Moving a store
    // past another breaks the comparison.
    for (const char* s : {"804A0502: 00", "804A0504: 80", "804A0505: 4D", "804A0506: 4B", "804A0507: 5C",
                          "804D6BA8: 80", "804D6BA9: C1", "804D6BAA: 00", "804D6BAB: 00", "804D6BAC: 80",
                          "804D6BAD: C2", "804D6BAE: 00", "804D6BAF: 00", "804D6BB5: 05", "804D6BB0: 80",
                          "804D6BB1: C3", "804D6BB2: 00", "804D6BB3: 00", "804D6BB4: 06"})
      expected_rest.push_back(s);
    EXPECT_EQ(rest, expected_rest);
    // The cameras share no mask bit: the first has bits 0 to 6, the second bit 7 alone.
    EXPECT_EQ(rt::read64(t.b.f.cpu(), kCam1 + 0x20), 0x7Fu);
    EXPECT_EQ(rt::read64(t.b.f.cpu(), kCam2 + 0x20), 0x80u);
    if (c.load == 0) {
      EXPECT_TRUE(t.loaded.empty());
    }
  }
}

TEST(MenuMainSceneOnEnter, TheArchiveListNamesEveryDestinationOnce) {
  Entry t({"", 3, 0, 1, 1, 0x8022D34C});
  t.run();
  std::vector<u32> dests;
  for (u32 w = 0; w < 4; ++w) dests.push_back(kBack + 4 * w);
  for (const u32 d : {kCam, kLights, kFog}) dests.push_back(d);
  // These 76 words follow directly on the four at kBack. With the three descriptor pointers they
  // make 4 + 3 + 76 = 83.
  for (u32 a = 0x804A0518; a < 0x804A0648; a += 4) dests.push_back(a);
  ASSERT_EQ(dests.size(), 83u);
  std::vector<u32> list;
  for (u32 i = 0; i < 83; ++i) {
    // The list alternates destination and name, and a zero destination ends it.
    list.push_back(dests[i]);
    list.push_back(t.names[i]);
  }
  list.push_back(0);
  EXPECT_EQ(t.loaded, list);
  // The archive's own address is kept as well, apart from the destinations in the list.
  EXPECT_EQ(rt::read32(t.b.f.cpu(), kArchive), kArchiveAt);
}

}  // namespace
}  // namespace korv::game::menu_main_scene_on_enter
