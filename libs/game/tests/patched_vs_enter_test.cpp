// The versus scene's OnEnter under the display-name tag code, in lockstep
// with its guest code in both floating-point modes: the unchanged function
// with the site's own word, and under the code a tag (text and backdrop)
// for every used slot with a name, the backdrop as wide as the name within
// its bounds, every name drawn with its characters unchanged, "%" and all,
// and the camera's render callback as the injected block.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_vs_enter();
const korv::testing::GuestCode& guest_code_patched_vs_enter_library();

namespace korv::game::patched_vs_enter {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8016E934, kSite = 0x8016E9B4, kOwnWord = 0x8001001C;
constexpr u32 kStart = 0x80480000;  // the scene's start record
constexpr u32 kState = 0x80481000;  // the playback state, names at +0x730
constexpr u32 kArchive = 0x80482000, kSymbol = 0x80482100, kDescriptions = 0x80482200;
constexpr u32 kCamera = 0x80482300, kGObjs = 0x80483000, kTexts = 0x80484000, kJoints = 0x80486000;
constexpr u32 kHud = 0x80488000, kEncoded = 0x80488100, kWidths = 0x80488400, kCharset = 0x80488800;
constexpr u32 kAnswers = 0x80489000;  // slot types
constexpr u32 kLog = 0x80489100;      // calls: 0 render, 1 canvas, 2 scale, 3 links, 4 objects; 8.. counters
constexpr u32 kCode = 0x80700000;
constexpr u32 kBlock = kCode + 0x40;
constexpr u32 kWords = 308;
constexpr u32 kStringLength = 0x803A6B00;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
u32 bump(rt::Cpu& c, u32 n) {
  const u32 v = rt::read32(c, kLog + 4 * n);
  rt::write32(c, kLog + 4 * n, v + 1);
  return v;
}

template <u32 N>
void counts(rt::Cpu& c) {
  bump(c, N);
}
template <u32 Value>
void gives(rt::Cpu& c) {
  c.regs.gpr[3] = Value;
}
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = kGObjs + 0x100 * bump(c, 8); }
void slot_type(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * c.regs.gpr[3]); }
void hud_position(rt::Cpu& c) { c.regs.gpr[3] = kHud + 8 * c.regs.gpr[3]; }
// A new text: its subtext list and kind, and r5 left on an unmapped address
// (a string directive without the code's own argument stops there).
void new_text(rt::Cpu& c) {
  const u32 text = kTexts + 0x200 * bump(c, 9);
  rt::write32(c, text + 0x5C, text + 0x180);
  rt::write8(c, text + 0x4F, 2);
  c.regs.gpr[3] = text;
  c.regs.gpr[5] = 0x7F000000;
}
void new_joint(rt::Cpu& c) {
  const u32 root = kJoints + 0x400 * bump(c, 10);
  c.regs.gpr[3] = root;
}
// The joint of index 1, its shapes and material, below the root.
void joint_of_index(rt::Cpu& c) {
  const u32 root = c.regs.gpr[3];
  const u32 joint = root + 0x100;
  rt::write32(c, c.regs.gpr[4], joint);
  rt::write32(c, joint + 0x18, root + 0x200);
  rt::write32(c, root + 0x204, root + 0x240);
  rt::write32(c, root + 0x244, root + 0x280);
  rt::write32(c, root + 0x288, root + 0x2C0);
  rt::write32(c, root + 0x2CC, root + 0x300);
  c.regs.gpr[5] = 0x80400000;
}
void subtext_start(rt::Cpu& c) { c.regs.gpr[3] = kEncoded; }
void return_into_main_body(rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 0xE4, kCode + 0x88); }

struct PatchedVsEnter : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const patched::PatchedFunction& row = patched_fixture::row("gm_Scene_Vs_OnEnter");

  PatchedVsEnter() {
    bench.load(guest_code_patched_vs_enter());
    bench.load(guest_code_patched_vs_enter_library());
    const struct {
      u32 at;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stubs[] = {
        {0x8016E730, counts<11>, rt::return_kind::none},   {0x802F6EA4, counts<12>, rt::return_kind::none},
        {0x802F446C, counts<13>, rt::return_kind::none},   {0x802F665C, counts<14>, rt::return_kind::none},
        {0x80380358, gives<kSymbol>, rt::return_kind::r3}, {0x8036A590, gives<kCamera>, rt::return_kind::r3},
        {0x803901F0, new_gobj, rt::return_kind::r3},       {0x80390A70, counts<4>, rt::return_kind::none},
        {0x8039075C, counts<3>, rt::return_kind::none},    {0x803A611C, gives<1>, rt::return_kind::r3},
        {0x8003241C, slot_type, rt::return_kind::r3},      {0x802F3424, hud_position, rt::return_kind::r3},
        {0x803A6754, new_text, rt::return_kind::r3},       {0x803A7548, counts<2>, rt::return_kind::none},
        {0x80370E44, new_joint, rt::return_kind::r3},      {0x8039069C, counts<3>, rt::return_kind::none},
        {0x80011E24, joint_of_index, rt::return_kind::r3}, {0x803A6FEC, subtext_start, rt::return_kind::r3},
        {0x803910D8, counts<0>, rt::return_kind::none},
    };
    for (const auto& s : stubs) bench.register_port(s.at, s.fn, s.kind);
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(kCode, kCode + 4 * kWords);
    rt::write32(c, 0x804D6D5C, kArchive);
    rt::write32(c, kSymbol + 4, kDescriptions);
    rt::write32(c, kDescriptions, 0x8048DE5C);
    rt::write8(c, 0x804D784B, 5);
    rt::write8(c, 0x804D7849, 3);
    rt::write32(c, 0x804D6660, kState);
    rt::write32(c, 0x804A1ED0, 0x804A5000);
    rt::write32(c, 0x804D9288, 0x43300000);
    rt::write32(c, 0x804D928C, 0x80000000);
    rt::write32(c, 0x804D1124 + 4 * 2, kCharset);
    rt::write32(c, kCharset + 4, kWidths);
    for (u32 i = 0; i < 0x200; i += 2) {
      rt::write8(c, 0x8040CB00 + i, u8(i / 2 % 7));
      rt::write8(c, kWidths + i, u8(i / 2 % 5));
    }
    for (u32 slot = 0; slot < 6; ++slot) {
      set_f32(c, kHud + 8 * slot, -100.0f + 60.0f * f32(slot));
    }
    rt::write8(c, kStart, 0x14);
    rt::write8(c, kStart + 1, 0x20);
  }

  void place_code() {
    const std::vector<u32> words = patched_fixture::site_code(guest_code_patched_vs_enter(), "name_tags", row, 0);
    patched_fixture::place_code(c, kSite, words, kCode);
    // The code's relative call of the string length, as it reads where the
    // code lies.
    rt::write32(c, kCode + 0x1C4, patched_fixture::branch(kCode + 0x1C4, kStringLength) | 1);
  }
  void set_names(const std::vector<std::string>& names) {
    u32 i = 0;
    for (u32 n = 0; n < 0x7C; ++n) rt::write8(c, kState + 0x730 + n, 0);
    for (const std::string& name : names) {
      for (u32 k = 0; k < name.size(); ++k) rt::write8(c, kState + 0x730 + 31 * i + k, u8(name[k]));
      ++i;
    }
  }
  // The encoded subtext: its start byte, then a pair (0x20 or 0x40, code)
  // per character, then the end bytes.
  void set_encoded(const std::vector<std::pair<u8, u8>>& chars) {
    for (u32 n = 0; n < 0x80; ++n) rt::write8(c, kEncoded + n, 0x55);
    rt::write8(c, kEncoded, 7);
    u32 at = kEncoded + 14;
    for (const auto& [kind, code] : chars) {
      rt::write8(c, at++, kind);
      rt::write8(c, at++, code);
    }
    for (const u8 b : {0x0F, 0x0D, 0x00}) rt::write8(c, at++, b);
  }
  void set_types(std::initializer_list<u32> types) {
    u32 i = 0;
    for (const u32 t : types) rt::write32(c, kAnswers + 4 * i++, t);
  }
  void clear_log() {
    for (u32 n = 0; n < 16; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
  void run(const char* what) {
    clear_log();
    c.regs.gpr[31] = 0x31313131;
    c.regs.gpr[20] = 0x20202020;
    c.regs.lr = testing::kReturnAddress;
    testing::expect_clean_check(bench, checked, what, kEntry, {kStart});
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u) << what;
    EXPECT_EQ(c.regs.gpr[20], 0x20202020u) << what;
  }
  // The render callback's row of the block table.
  static const patched::InjectedBlock& block() {
    for (const patched::InjectedBlock* b : patched::injected_block_table())
      if (b->site.address == kSite && b->offset == 0x40) return *b;
    throw std::logic_error("no block of the display-name code");
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
};

TEST_F(PatchedVsEnter, TheOwnWordRunsTheUnchangedFunction) {
  rt::write32(c, kSite, kOwnWord);
  for (const u8 rules : {0x00, 0x20}) {
    rt::write8(c, kStart + 1, rules);
    run(rules ? "no start display" : "the versus display");
    for (const u32 n : {11u, 12u, 13u, 14u}) EXPECT_EQ(rt::read32(c, kLog + 4 * n), 1u) << n;
    EXPECT_EQ(rt::read32(c, kLog + 4 * 8), 0u);  // no object made
  }
}

// Under the code: a tag for every used slot whose name is not empty.
struct TagCase {
  const char* what;
  std::vector<u32> types;
  std::vector<std::string> names;
  std::vector<std::pair<u8, u8>> encoded;
  u32 tags;
  f32 scale_x;  // the last backdrop's
};

TEST_F(PatchedVsEnter, TheCodeTagsEveryNamedPlayer) {
  place_code();
  const std::vector<std::pair<u8, u8>> three = {{0x20, 0x10}, {0x20, 0x31}, {0x40, 0x22}, {0x0B, 0x00}};
  std::vector<std::pair<u8, u8>> many;
  for (u32 n = 0; n < 12; ++n) many.push_back({0x20, 0x40});
  // The first character is skipped (the scan starts on its code), then
  // three of the common font (20 - 2) and two of the text's kind (20 - 4).
  const std::vector<std::pair<u8, u8>> mixed = {{0x20, 0x10}, {0x20, 0x10}, {0x20, 0x10},
                                                {0x20, 0x10}, {0x40, 0x22}, {0x40, 0x22}};
  const TagCase cases[] = {
      {"four players", {0, 1, 0, 2, 3, 3}, {"Ann", "Bo", "Cy", "Di"}, three, 4, 0.876f},
      {"a slot with no player", {0, 3, 3, 1, 3, 3}, {"Ann", "Bo", "Cy", "Di"}, three, 2, 0.876f},
      {"an empty name", {0, 0, 3, 3, 3, 3}, {"Ann", ""}, three, 1, 0.876f},
      {"a one-character name", {0, 3, 3, 3, 3, 3}, {"A"}, {{0x20, 0x41}}, 1, 0.876f},
      {"a wide name", {0, 3, 3, 3, 3, 3}, {"Wide name"}, many, 1, 2.1024f},
      {"a name of both fonts", {3, 0, 3, 3, 3, 3}, {"", "Mixed"}, mixed, 1, 86 * 0.0146f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const TagCase& k) {
    set_types({k.types[0], k.types[1], k.types[2], k.types[3], k.types[4], k.types[5]});
    set_names(k.names);
    set_encoded(k.encoded);
    run(k.what);
    EXPECT_EQ(rt::read32(c, kLog + 4 * 8), 1 + k.tags);  // the camera and a backdrop each
    EXPECT_EQ(rt::read32(c, kLog + 4 * 9), k.tags);
    EXPECT_EQ(rt::read32(c, kGObjs + 0x24), 0x1000u);
    const u32 last = kJoints + 0x400 * (k.tags - 1);
    EXPECT_FLOAT_EQ(f32_at(last + 0x2C), k.scale_x);
    EXPECT_EQ(rt::read32(c, last + 0x100 + 0x40), 0u);
    EXPECT_EQ(rt::read32(c, last + 0x300 + 4), 0x000000FFu);
    EXPECT_EQ(rt::read32(c, last + 0x200 + 0x14) & 1, 1u);
    const u32 text = kTexts;
    EXPECT_EQ(rt::read8(c, text + 0x49), 1u);
    EXPECT_EQ(rt::read32(c, text + 0x24), 0x3D75C28Fu);
  });
}

// Every name reaches the formatter as the one string of the code's fixed
// format: the subtext holds exactly the name's bytes, whatever "%"
// sequences it holds, and no more than a field's 31 when the field has no
// end byte, with a named slot after it or the state's end.
struct NameCase {
  const char* what;
  u32 slot;
  std::string name;
};

TEST_F(PatchedVsEnter, EveryNameIsDrawnWithItsCharactersUnchanged) {
  place_code();
  set_encoded({{0x20, 0x10}});
  std::string full = "No end byte %s %d %% %n %x";
  full.resize(31, '.');
  const NameCase cases[] = {
      {"a percent sign at the end", 0, "50%"},
      {"directives and a doubled percent sign", 1, "%d%%x"},
      {"a string directive", 2, "%s"},
      {"a count directive", 3, "%n"},
      {"spaces only", 0, "   "},
      {"a full field before a named slot", 0, full},
      {"a full field at the state's end", 3, full},
      {"bytes at and above 0x80", 1, "\x80\xA5%\xFF\x41"},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const NameCase& k) {
    set_types({0, 0, 0, 0, 3, 3});
    std::vector<std::string> names(4, "Bo");
    names[k.slot] = k.name;
    set_names(names);
    for (u32 n = 0; n < 5; ++n) rt::write8(c, kState + 0x7AC + n, u8("Tail"[n]));  // past the state
    run(k.what);
    const auto drawn = [&](u32 slot) {
      std::string s;
      for (u32 at = kTexts + 0x200 * slot + 0x100; rt::read8(c, at) != 0; ++at) s += char(rt::read8(c, at));
      return s;
    };
    for (u32 slot = 0; slot < 4; ++slot) EXPECT_EQ(drawn(slot), names[slot]) << slot;
  });
}

TEST_F(PatchedVsEnter, TheRenderCallbackDrawsUnlessTheHudIsHidden) {
  place_code();
  bench.register_port(kBlock, block().host, rt::return_kind::none);
  for (const u8 hidden : {0, 1, 2}) {
    rt::write8(c, 0x804D6D6C, hidden);
    clear_log();
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, "the render callback", kBlock, {kGObjs});
    EXPECT_EQ(rt::read32(c, kLog), hidden == 1 ? 0u : 1u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  }
}

TEST_F(PatchedVsEnter, TheStops) {
  for (const u32 word : {0u, 0x8001001Du, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kStart;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("gm_Scene_Vs_OnEnter: unknown word 0x{:08x} at 0x8016e9b4", word));
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { block().host(c); }),
              word == 0 ? std::string("code_8016E9B4_40__62e7ed03: called before playback set it up")
                        : fmt::format("code_8016E9B4_40__62e7ed03: unknown word 0x{:08x} at 0x8016e9b4", word));
  }
  // A camera drawing that leaves the callback's saved return address on the
  // main body: the block runs it to its end, which is no block of its own.
  place_code();
  set_types({3, 3, 3, 3, 3, 3});
  bench.register_port(0x803910D8, return_into_main_body, rt::return_kind::none);
  rt::write8(c, 0x804D6D6C, 0);
  c.regs.gpr[3] = kGObjs;
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { block().host(c); }),
            "internal error: entered unreachable code: code_8016E9B4_40__62e7ed03: no block at 0x8016e9b8");
  // The loaded code's string-length call replaced by another word.
  place_code();
  bench.register_port(0x803910D8, counts<0>, rt::return_kind::none);
  set_types({0, 3, 3, 3, 3, 3});
  set_names({"Ann"});
  rt::write32(c, kCode + 0x1C4, 0x60000000);
  c.regs.gpr[3] = kStart;
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
            "gm_Scene_Vs_OnEnter: the word 0x60000000 at 0x807001c4 of the display-name code is no call of the "
            "string length");
}

// The row fits the code as assembled, with any parameter table and any
// string-length call (it depends on where the code lies), and not a code
// with another instruction, another name format or another length.
TEST_F(PatchedVsEnter, TheRowFitsOnlyItsCode) {
  const std::vector<u32> words = patched_fixture::code_words(guest_code_patched_vs_enter(), "name_tags", kWords);
  using patched_fixture::insert_code;
  const auto fits = [&](const std::vector<u32>& w) {
    const patched::PatchCode codes[] = {insert_code(kSite, w)};
    return patched::find_patched_version(kEntry, codes) == &row;
  };
  EXPECT_TRUE(fits(words));
  std::vector<u32> other = words;
  other[0x10 / 4] = 0x3F000000;   // a parameter
  other[0x1C4 / 4] = 0x4BF00001;  // the call from elsewhere
  EXPECT_TRUE(fits(other));
  other[0x200 / 4] ^= 0x00010000;  // an instruction
  EXPECT_FALSE(fits(other));
  const korv::testing::GuestCode& code = guest_code_patched_vs_enter();
  std::vector<u32> bare = words;
  bare[(code.symbol("name_format") - code.symbol("name_tags")) / 4] = 0x25730000;  // "%s", unbounded
  EXPECT_FALSE(fits(bare));
  std::vector<u32> longer = words;
  longer.insert(longer.end(), {0x60000000, 0x60000000});
  EXPECT_FALSE(fits(longer));
}

}  // namespace
}  // namespace korv::game::patched_vs_enter
