// The rules menu's entry from another scene on the port fixture: the resets
// in their order, the whole section list handed to the archive loader (its
// registers, its outgoing words and the terminator, no float arguments), the
// words staged in the frame's scratch slots, the flag stored before the
// build, the shared scene objects, the stamped control process and the
// music of the saved rules.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_page_bench.h"
#include "rt/access.h"

namespace korv::game::menu_rules_section_list {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::Callee;

constexpr u32 kEntry = 0x80231804;
// kFlag lies 12 bytes after kLock, just beyond the eight bytes whose stores are compared at the
// end.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BC8, kFlag = 0x804D6BD4, kStampWord = 0x804D783C;
// kArchive is the argument of the entry; the others are objects the stubs hand out, distinct so
// the log shows which result goes where.
constexpr u32 kArchive = 0x80510000, kCamera = 0x80C20000, kControl = 0x80C30000, kProc = 0x80C40000,
              kScene = 0x80C50000;

// lbArchive_LoadSections prints just its first argument; the rest of its long list is captured by
// an effect in the test.
constexpr Callee kMore[] = {
    {0x803A5E70, "TUL_SisLib_803A5E70", 0}, {0x80016AF0, "lbArchive_LoadSections", 1},
    {0x8022C304, "mn_8022C304", 0},         {0x8022BCF8, "mn_8022BCF8", 0},
    {0x8022BE34, "mn_8022BE34", 0},         {0x8022BEDC, "mn_8022BEDC", 1},
    {0x80229B2C, "mn_80229B2C", 0},         {0x80229DC0, "mn_80229DC0", 0},
    {0x80230E38, "mn_80230E38", 1},         {0x80390CD4, "TUL_GObj_80390CD4", 1},
    {0x8015ECB0, "gmMainLib_8015ECB0", 0},  {0x80023F28, "lbAudioAx_80023F28", 1},
};

// The list: per model record its words and the name of each, in order.
struct Section {
  // Consecutive words starting at dest, each paired with one address in names, so names must hold
  // exactly words entries.
  u32 dest, words;
  std::vector<u32> names;
};
// Order matters, as the list is compared word by word. The sets at 0x804A0548, 0x804A0558 and
// 0x804A0568 are those the scene build loads its panel, cursor and number models from, and
// 0x804A0508, 0x804D6BC4 and 0x804D6BC0 feed the background, camera and fog builders.
const std::vector<Section> kSections = {
    {0x804A0508, 4, {0x803EC870, 0x803EC888, 0x803EC8A4, 0x803EC8C4}},
    {0x804D6BC4, 1, {0x803EC8E4}},
    {0x804D6BBC, 1, {0x803EC900}},
    {0x804D6BC0, 1, {0x803EC918}},
    {0x804A0518, 4, {0x803EC928, 0x803EC940, 0x803EC95C, 0x803EC97C}},
    {0x804A0548, 4, {0x803EC9A0, 0x803EC9B8, 0x803EC9D4, 0x803EC9F4}},
    {0x804A0558, 4, {0x803ECA18, 0x803ECA34, 0x803ECA54, 0x803ECA78}},
    {0x804A0568, 4, {0x803ECA9C, 0x803ECAB4, 0x803ECAD0, 0x803ECAF0}},
    {0x804A0578, 4, {0x803ECB10, 0x803ECB2C, 0x803ECB4C, 0x803ECB70}},
    {0x804A0588, 4, {0x803ECB98, 0x803ECBB4, 0x803ECBD4, 0x803ECBF8}},
    {0x804A0598, 4, {0x803ECC20, 0x803ECC3C, 0x803ECC5C, 0x803ECC80}},
    {0x804A05A8, 4, {0x803ECCA8, 0x803ECCC4, 0x803ECCE4, 0x803ECD08}},
    {0x804A05B8, 4, {0x803ECD30, 0x803ECD4C, 0x803ECD6C, 0x803ECD90}},
    {0x804A05C8, 4, {0x803ECDB8, 0x803ECDD4, 0x803ECDF4, 0x803ECE18}},
    {0x804A05D8, 4, {0x803ECE40, 0x803ECE5C, 0x803ECE7C, 0x803ECEA0}},
    {0x804A05E8, 4, {0x803ECEC8, 0x803ECEE4, 0x803ECF04, 0x803ECF28}},
    {0x804A05F8, 4, {0x803ECF50, 0x803ECF6C, 0x803ECF8C, 0x803ECFB0}},
    {0x804A0608, 4, {0x803ECFD8, 0x803ECFF0, 0x803ED00C, 0x803ED02C}},
    {0x804A0618, 4, {0x803ED050, 0x803ED06C, 0x803ED08C, 0x803ED0B0}},
    {0x804A0628, 4, {0x803ED0D4, 0x803ED0EC, 0x803ED108, 0x803ED128}},
    {0x804A0638, 4, {0x803ED14C, 0x803ED168, 0x803ED188, 0x803ED1AC}},
};

// The words staged at +604, +608, ... of the frame.
constexpr u32 kScratch[55] = {
    0x804A059C, 0x804A05A0, 0x804A05A4, 0x803ECCA8, 0x804A05AC, 0x803ECCC4, 0x804A05C0, 0x804A05C4,
    0x803ECD90, 0x803ECDB8, 0x804A05CC, 0x803ECDD4, 0x804A05D0, 0x803ECDF4, 0x804A05D4, 0x803ECE18,
    0x803ECE40, 0x804A05DC, 0x803ECE5C, 0x804A05E0, 0x803ECE7C, 0x804A05E4, 0x803ECEA0, 0x803ECEC8,
    0x804A05EC, 0x803ECEE4, 0x804A05F0, 0x803ECF04, 0x804A05F4, 0x803ECF28, 0x803ECF50, 0x804A05FC,
    0x803ECF6C, 0x804A0600, 0x803ECF8C, 0x804A0604, 0x803ECFB0, 0x803ECFD8, 0x804A060C, 0x803ECFF0,
    0x804A0610, 0x803ED00C, 0x804A0614, 0x803ED02C, 0x803ED050, 0x804A061C, 0x803ED06C, 0x804A0620,
    0x803ED08C, 0x804A0624, 0x803ED0B0, 0x803ED0D4, 0x804A0640, 0x804A05BC, 0x803ED0EC,
};

struct Case {
  u32 flag;  // r4
  u8 page_before;
};

// The two cases differ in the flag and in the page left behind, so neither can be a constant in
// the port.
TEST(MenuRulesSectionList, EntryFromAnotherScene) {
  for (const Case c : {Case{1, 2}, Case{0, 16}}) {
    SCOPED_TRACE(c.flag);
    Bench b;
    b.f.register_unit("vantor/mn/mnmainrule");
    for (const Callee& m : kMore) b.f.stub(m.addr, [&b, m](rt::Cpu& cpu) { b.on_call(m, cpu); });
    std::vector<u32> list, scratch;
    // Starts at the failing value, so the check below also fails if the loader is never called.
    bool float_args = true;
    u32 flag_at_build = 0xFFFFFFFF;
    // Under the PowerPC calling convention r3 to r10 carry the first eight arguments and the rest
    // start at sp + 8. After the archive in r3, seven words come from registers and (580 - 8) / 4
    // + 1 = 144 from the stack, 151 together. They are read here because later calls may reuse the
    // outgoing area.
    b.effects["lbArchive_LoadSections"] = [&](rt::Cpu& cpu) {
      const u32 sp = cpu.regs.gpr[1];
      for (u32 r = 4; r <= 10; ++r) list.push_back(cpu.regs.gpr[r]);
      for (u32 off = 8; off <= 580; off += 4) list.push_back(rt::read32(cpu, sp + off));
      for (u32 i = 0; i < 55; ++i) scratch.push_back(rt::read32(cpu, sp + 604 + 4 * i));
      // For a variadic call the convention uses condition register bit 6, mask 0x02000000, to say
      // whether floating-point registers carry arguments.
      float_args = (cpu.regs.cr & 0x02000000) != 0;
    };
    // Sampled during the build, since a read after the entry returns could not tell whether the
    // flag was stored in time.
    b.effects["mn_80230E38"] = [&](rt::Cpu& cpu) { flag_at_build = rt::read32(cpu, kFlag); };
    b.answers["mn_8022BE34"] = {kCamera};
    b.answers["GObj_Create"] = {kControl};
    b.answers["TUL_GObj_SetupProc"] = {kProc};
    b.answers["mn_80230E38"] = {kScene};
    b.answers["gmMainLib_8015ECB0"] = {0x1C};
    // The state and lock words start with values other than those expected, and the stores
    // themselves are compared, with their width and order.
    b.f.set_u8(kState, c.page_before);
    b.f.set_u16(kState + 2, 4);
    b.f.set_u32(kState + 8, 0xFFFFFFFF);
    b.f.set_u32(kState + 12, 0xFFFFFFFF);
    b.f.set_u32(kLock, 0xFFFFFFFF);
    b.f.set_u32(kLock + 4, 0xFFFFFFFF);
    b.f.set_u32(kFlag, 0xAAAAAAAA);
    // The low two bits of this word end up in bits 4 and 5 of the process's byte at +0x0D: 0xDF
    // with those bits cleared is 0xCF, and 2 shifted left by 4 makes it 0xEF. The other bits must
    // survive.
    b.f.set_u32(kStampWord, 0x12345676);  // low bits 2
    b.f.set_u8(kProc + 0x0D, 0xDF);
    std::vector<u32> sites = {0x803901F0, 0x8038FD54};
    for (const Callee& m : kMore) sites.push_back(m.addr);
    // Two rounds of planted calls are enough, as no callee here is called more than once.
    menu_call_log::plant_sites(b.f, kEntry, sites, 2);
    b.f.cpu().regs.gpr[3] = kArchive;
    b.f.cpu().regs.gpr[4] = c.flag;
    b.last = b.f.call(kEntry);

    // The camera object from mn_8022BE34 is passed on to mn_8022BEDC, the scene from mn_80230E38
    // to TUL_GObj_80390CD4, and the music number from gmMainLib_8015ECB0 to lbAudioAx_80023F28.
    // The build gets phase 1, which plays the panel's entry range 5.
    EXPECT_EQ(b.log, (std::vector<std::string>{
                         "TUL_SisLib_803A5E70()",
                         "lbArchive_LoadSections(0x80510000)",
                         "mn_8022C304()",
                         "mn_8022BCF8()",
                         "mn_8022BE34()",
                         "mn_8022BEDC(0x80c20000)",
                         "mn_80229B2C()",
                         "mn_80229DC0()",
                         "GObj_Create(0x0, 0x1, 0x80)",
                         "TUL_GObj_SetupProc(0x80c30000, 0x8022f538, 0x0)",
                         "mn_80230E38(0x1)",
                         "TUL_GObj_80390CD4(0x80c50000)",
                         "gmMainLib_8015ECB0()",
                         "lbAudioAx_80023F28(0x1c)",
                     }));
    std::vector<u32> expected;
    // Flattens the sections into destination and name pairs: 18 sets of four words and 3 single
    // words give 75 pairs, and the closing zero makes 151.
    for (const Section& s : kSections)
      for (u32 w = 0; w < s.words; ++w) {
        expected.push_back(s.dest + 4 * w);
        expected.push_back(s.names[w]);
      }
    expected.push_back(0);
    ASSERT_EQ(expected.size(), 151u);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(scratch, std::vector<u32>(std::begin(kScratch), std::end(kScratch)));
    EXPECT_FALSE(float_args);
    EXPECT_EQ(flag_at_build, c.flag);
    EXPECT_EQ(rt::read8(b.f.cpu(), kProc + 0x0D), 0xEFu);
    EXPECT_EQ(b.stores_in(kLock, kLock + 8),
              (std::vector<std::string>{"804D6BC8: 0014", "804D6BCA: 0000", "804D6BCC: 00000000"}));
    // The old page must be copied to byte 1 before byte 0 is overwritten with 0x0D; with the
    // stores swapped, byte 1 would hold 0D instead of 02 or 10. The cursor halfword at +2 goes
    // from 4 to 0.
    EXPECT_EQ(
        b.stores_in(kState, kState + 24),
        (std::vector<std::string>{"804A04FC: 00000000", "804A04F8: 00000000",
                                  fmt::format("804A04F1: {:02X}", c.page_before), "804A04F0: 0D", "804A04F2: 0000"}));
  }
}

}  // namespace
}  // namespace korv::game::menu_rules_section_list
