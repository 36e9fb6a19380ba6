// The match start defaults and the rules built from the saved settings, on
// the port fixture: the default records byte for byte and in store order,
// the versus set-up's leading bytes, every rules field the saved settings
// reach (and no other byte), the item-kind mask, the saved automatic
// handicap and its moves after a match.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_match_start_test {
namespace {

constexpr u32 gm_SetupPlayerDefaults = 0x8016795C, gm_SetupAllPlayerDefaults = 0x80167A14,
              gm_SetupRulesDefaults = 0x80167A64, gm_InitVsMode = 0x80167B50, gm_80167BC8 = 0x80167BC8,
              gm_801685D4 = 0x801685D4, gm_80168638 = 0x80168638, fn_80169000 = 0x80169000;
// These callees are replaced by stubs in the fixture, so the tests choose what the saved data says
// and can inspect the arguments of the calls.
constexpr u32 memzero = 0x8000C160, gmMainLib_GetGameRules = 0x8015CC34, gmMainLib_GetGamePrefs = 0x8015CC58,
              gmMainLib_8015CE44 = 0x8015CE44, gmMainLib_8015ED30 = 0x8015ED30, shl2i = 0x80322D30;
constexpr u32 kHandicaps = 0x803B7930, kItemKinds = 0x803B7844;

// The blocks lie at least 0x1000 bytes apart, far more than a record needs, so a store that
// overruns one of them does not change the input of another.
constexpr u32 kSetup = 0x80810000, kRules = 0x80820000, kPrefs = 0x80821000, kResult = 0x80830000,
              kSaved = 0x80840000;

// The two ratios are made-up lines with steps that a single holds exactly, so results can be
// compared bit for bit. Handicap 4 gives an attack of 1.5 and a defense of 2.75.
f32 attack(u32 h) { return 1.0f + 0.125f * static_cast<f32>(h); }
f32 defense(u32 h) { return 3.0f - 0.0625f * static_cast<f32>(h); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

class MatchStart : public ::testing::Test {
 protected:
  MatchStart() {
    f.register_unit("vantor/gm/gm_1601");
    gm_records::stub_memzero(f);
    f.stub(gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(gmMainLib_GetGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    // The stub reads the member when it is called, so a test case can change the setting without
    // registering the stub again.
    f.stub(gmMainLib_8015ED30, [this](rt::Cpu& c) { c.regs.gpr[3] = self_destruct_setting; });
    // Saved handicap bytes for controller slots 0-3; none for the others.
    f.stub(gmMainLib_8015CE44, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 4 ? kSaved + c.regs.gpr[3] : 0; });
    gm_records::stub_shl2i(f);
    // The listed calls take consecutive words from the function's start, so call number k, counted
    // from 0, returns to fn + 4 * (k + 1). The link-register checks further down depend on this
    // order.
    for (const u32 fn : {gm_SetupPlayerDefaults, gm_SetupRulesDefaults}) plant_calls(f, fn, {memzero});
    plant_calls(f, gm_SetupAllPlayerDefaults, {gm_SetupPlayerDefaults});
    plant_calls(f, gm_InitVsMode, {gm_SetupRulesDefaults, gm_SetupPlayerDefaults});
    // A callee appears once for each call site, not for each call made. The two entries for the
    // preferences and for shl2i let the test tell their sites apart.
    plant_calls(f, gm_80167BC8,
                {gmMainLib_GetGameRules, gmMainLib_GetGamePrefs, gmMainLib_8015CE44, gmMainLib_GetGamePrefs, shl2i,
                 shl2i, gmMainLib_8015ED30});
    plant_calls(f, gm_801685D4, {gmMainLib_GetGameRules, gmMainLib_8015CE44});
    plant_calls(f, gm_80168638, {gmMainLib_GetGameRules, gmMainLib_8015CE44, fn_80169000, gmMainLib_8015CE44});
    // A row is two singles and row h starts at kHandicaps - 8 + 8 * h, so handicap 1 sits at the
    // table address itself. Row 0 is filled as well: a mistaken look-up of handicap 0 would give a
    // defense of 3.0, which no case expects.
    for (u32 h = 0; h <= 9; ++h) {
      f.set_f32(kHandicaps - 8 + 8 * h, attack(h));
      f.set_f32(kHandicaps - 4 + 8 * h, defense(h));
    }
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Reads one byte at a time in guest order, so wide values come out high byte first and can be
  // compared with byte literals.
  std::vector<u8> bytes(u32 addr, u32 n) {
    std::vector<u8> out(n);
    for (u32 k = 0; k < n; ++k) out[k] = rt::read8(cpu(), addr + k);
    return out;
  }
  void fill(u32 addr, u32 n, u8 v) { f.set_bytes(addr, std::vector<u8>(n, v)); }
  // Sets both argument registers on each call, because the previous guest call may have left other
  // values in them. The returned log is what the store-order checks read.
  mem::WriteLog call(u32 addr, u32 r3, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    return f.call(addr);
  }

  testing::PortFixture f;
  u32 self_destruct_setting = 0;
};

// The expected 36-byte player entry. Byte 1 is slot type 3, so a default player is absent until
// someone sets it, and the last twelve bytes are three singles of 1.0.
const std::vector<u8> kPlayerDefaults{0x21, 0x03, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x09, 0x00, 0x78, 0x00,
                                      0x40, 0x00, 0x04, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,
                                      0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00};

// The log lines expected from the memzero stub: one zero byte per address, going upwards, before
// any field is set.
std::vector<std::string> zeroed(u32 addr, u32 n) {
  std::vector<std::string> out;
  for (u32 k = 0; k < n; ++k) out.push_back(fmt::format("{:08X}: 00", addr + k));
  return out;
}

TEST_F(MatchStart, PlayerDefaultsInTheirOrder) {
  constexpr u32 p = kSetup + 0x100;
  // The 44 bytes are a 4-byte guard, the 36-byte entry and another guard. Filling with 0xFF also
  // makes a byte that was not cleared stand out from the zeros.
  fill(p - 4, 44, 0xFF);
  std::vector<std::string> want = zeroed(p, 36);
  // This is the order of the stores and not of the addresses: 0x0B comes before 0x07, and 0x0C is
  // written twice, first as 0 and then as 0x40, with 0x0A between. Merging the two stores would
  // leave the same final bytes but fail here.
  const std::vector<std::pair<u32, u8>> order{{0x00, 0x21}, {0x01, 0x03}, {0x02, 0}, {0x03, 0},    {0x04, 0},
                                              {0x05, 0xFF}, {0x06, 0},    {0x0B, 0}, {0x07, 0},    {0x08, 9},
                                              {0x09, 0},    {0x0C, 0},    {0x0A, 0x78}, {0x0C, 0x40}, {0x0E, 4},
                                              {0x0F, 0},    {0x12, 0},    {0x13, 0}, {0x14, 0},    {0x15, 0}};
  for (const auto& [off, v] : order) want.push_back(fmt::format("{:08X}: {:02X}", p + off, v));
  // The three ratios, byte by byte.
  for (const u32 off : {0x18u, 0x1Cu, 0x20u}) {
    const std::array<u8, 4> one{0x3F, 0x80, 0x00, 0x00};
    for (u32 k = 0; k < 4; ++k) want.push_back(fmt::format("{:08X}: {:02X}", p + off + k, one[k]));
  }
  EXPECT_EQ(gm_records::guest_byte_stores(call(gm_SetupPlayerDefaults, p)), want);
  EXPECT_EQ(bytes(p, 36), kPlayerDefaults);
  EXPECT_EQ(bytes(p - 4, 4), std::vector<u8>(4, 0xFF));
  EXPECT_EQ(bytes(p + 36, 4), std::vector<u8>(4, 0xFF));
  ASSERT_EQ(f.calls_to(memzero).size(), 1u);
  EXPECT_EQ(f.calls_to(memzero)[0].arg(3), p);
  EXPECT_EQ(f.calls_to(memzero)[0].arg(4), 36u);

  // The first call has already left a good entry at p, so the area is overwritten with another
  // pattern; otherwise a loop that skipped player 0 would still pass.
  fill(p, 6 * 36 + 4, 0xEE);
  call(gm_SetupAllPlayerDefaults, p);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(bytes(p + 36 * i, 36), kPlayerDefaults) << "player " << i;
  EXPECT_EQ(bytes(p + 6 * 36, 4), std::vector<u8>(4, 0xEE));
}

TEST_F(MatchStart, RulesDefaultsInTheirOrder) {
  constexpr u32 r = kSetup + 0x200;
  fill(r, 100, 0xA5);
  std::vector<std::string> want = zeroed(r, 96);
  auto put = [&](u32 off, u8 v) { want.push_back(fmt::format("{:08X}: {:02X}", r + off, v)); };
  auto put32 = [&](u32 off, u32 v) {
    // Splits a word into four byte stores, high byte first: 0x3F800000 at 0x2C becomes 3F, 80, 00,
    // 00 at 0x2C to 0x2F.
    for (u32 k = 0; k < 4; ++k) put(off + k, static_cast<u8>(v >> (24 - 8 * k)));
  };
  put(0x00, 0x10);
  put(0x0C, 0);
  put(0x0B, 2);
  put32(0x20, 0xFFFFFFFF);
  put32(0x24, 0xFFFFFFFF);
  put32(0x28, 0);
  // Byte 3 is built up in three stores, each adding one bit: 0x40, then 0x04, then 0x08. The
  // intermediate values are part of what is checked.
  put(0x03, 0x40);
  put(0x03, 0x44);
  put(0x03, 0x4C);
  put(0x04, 0x80);
  // This store leaves the cleared byte at zero, so the final image cannot show it; only the log
  // proves that it happens.
  put(0x01, 0x00);
  put(0x02, 0x04);
  put(0x02, 0x06);
  put32(0x2C, 0x3F800000);
  put32(0x30, 0x3F800000);
  put32(0x34, 0x3F800000);
  // The last two bits of byte 4 are set after the three ratios, apart from the 0x80 stored
  // earlier, so the stores to this byte cannot be grouped.
  put(0x04, 0x82);
  put(0x04, 0x83);
  put(0x0D, 110);
  put(0x0A, 0);
  EXPECT_EQ(gm_records::guest_byte_stores(call(gm_SetupRulesDefaults, r)), want);
  std::vector<u8> expected(96, 0);
  const std::vector<u8> head{0x10, 0x00, 0x06, 0x4C, 0x83, 0x00, 0, 0, 0, 0, 0, 2, 0, 110};
  std::copy(head.begin(), head.end(), expected.begin());
  for (u32 k = 0x20; k < 0x28; ++k) expected[k] = 0xFF;
  // Only the two high bytes of 1.0 are non-zero; the two low ones keep the zero from the vector's
  // initial fill.
  for (const u32 off : {0x2Cu, 0x30u, 0x34u}) expected[off] = 0x3F, expected[off + 1] = 0x80;
  EXPECT_EQ(bytes(r, 96), expected);  // no mode callback survives
  EXPECT_EQ(bytes(r + 96, 4), std::vector<u8>(4, 0xA5));
}

TEST_F(MatchStart, VersusSetUpKeepsFiveLeadingBytes) {
  fill(kSetup, 324, 0x5A);
  call(gm_InitVsMode, kSetup);
  // The set-up writes three bytes of 0xFF and leaves the next five as they were. The start record
  // begins right after them, at +8.
  EXPECT_EQ(bytes(kSetup, 8), (std::vector<u8>{0xFF, 0xFF, 0xFF, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}));
  EXPECT_EQ(bytes(kSetup + 8, 6), (std::vector<u8>{0x10, 0x00, 0x06, 0x4C, 0x83, 0x00}));
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(bytes(kSetup + 0x68 + 36 * i, 36), kPlayerDefaults) << "player " << i;
  EXPECT_EQ(bytes(kSetup + 320, 4), std::vector<u8>(4, 0x5A));
  std::vector<u32> zeroed_at, lengths;
  for (const auto& c : f.calls_to(memzero)) {
    zeroed_at.push_back(c.arg(3));
    lengths.push_back(c.arg(4));
  }
  // The rules begin at +8 and the players at 8 + 0x60 = 0x68, then step by 0x24. The last clear
  // starts at 0x11C and ends at 0x140, the full 320 bytes, so the guard behind it stays untouched.
  EXPECT_EQ(zeroed_at, (std::vector<u32>{kSetup + 8, kSetup + 0x68, kSetup + 0x8C, kSetup + 0xB0, kSetup + 0xD4,
                                         kSetup + 0xF8, kSetup + 0x11C}));
  EXPECT_EQ(lengths, (std::vector<u32>{96, 36, 36, 36, 36, 36, 36})) << "the rules, then each player entry";
}

// The fields follow the order of the guest bytes from kRules + 2 to + 11, except that + 7 is
// skipped and filled with 0xEE.
struct Saved {
  u8 mode, minutes, stocks, handicap_mode, damage, stock_minutes, flag9, pause_off, flag_b;
};

TEST_F(MatchStart, RulesFromSavedSettings) {
  struct Case {
    const char* what;
    Saved g;
    u32 self_destruct;
  } const cases[] = {
      {"time match, fixed handicaps", {0, 3, 4, 2, 10, 7, 3, 0, 1}, 0},
      {"stock match, automatic handicaps", {1, 3, 2, 1, 3, 5, 2, 1, 1}, 2},
      {"stock match without a time limit", {1, 3, 2, 0, 255, 0, 0, 0, 0}, 1},
      {"coin match, handicaps off", {2, 8, 1, 0, 0, 5, 1, 1, 0}, 7},
      {"bonus match, handicap mode 3", {3, 0, 9, 3, 15, 5, 1, 0, 1}, 0},
      {"unknown match mode", {5, 9, 5, 2, 1, 5, 0, 1, 1}, 2},
  };
  const std::array<u8, 6> handicaps{1, 9, 5, 2, 3, 7};
  const std::array<u8, 6> names{120, 7, 120, 3, 120, 9};
  const std::array<u8, 4> saved{2, 8, 1, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    self_destruct_setting = c.self_destruct;
    fill(kRules, 16, 0);
    const Saved& g = c.g;
    f.set_bytes(kRules, {0xEE, 0xEE, g.mode, g.minutes, g.stocks, g.handicap_mode, g.damage, 0xEE, g.stock_minutes,
                         g.flag9, g.pause_off, g.flag_b});
    // This first preference byte must turn up unchanged in byte 0x0B of the rules.
    f.set_u8(kPrefs, 0x37);
    // Switches 0, 1 and 4 on; 40 is no switch.
    f.set_u32(kPrefs + 8, 0x00000100);
    // The switches form a 64-bit value with its high word at + 8, so 0x13 here holds bits 0, 1 and
    // 4, while the 0x100 in the high word is bit 40.
    f.set_u32(kPrefs + 12, 0x00000013);
    // Kind 35 marks a switch without an item kind: switch 1 is on and has it, yet no shift is
    // expected for it. The fill gives the remaining switches the same kind, which leaves 0, 2, 3
    // and 4 to act on the mask.
    fill(kItemKinds, 32, 35);
    f.set_bytes(kItemKinds, {3, 35, 40, 3, 63});
    f.set_bytes(kSaved, {saved[0], saved[1], saved[2], saved[3]});

    // A record of patterns: every byte the rules do not reach must keep it.
    std::vector<u8> before(320);
    for (u32 k = 0; k < 320; ++k) before[k] = static_cast<u8>(0x31 + 13 * k);
    f.set_bytes(kSetup, before);
    const u32 r = kSetup + 8;
    // The four flag bytes start with mixed bits, so the test sees both a bit that should be set
    // and a neighbour that should be kept.
    f.set_bytes(r, {0xFF, 0xAA, 0x57, 0x3C});
    f.set_u8(r + 0x0C, 0x11);
    f.set_u32(r + 0x10, 0xCAFEBABE);
    f.set_u32(r + 0x20, 0x00000100);
    f.set_u32(r + 0x24, 0x0000F0F0);
    for (u32 i = 0; i < 6; ++i) {
      f.set_u8(kSetup + 0x68 + 36 * i + 0x08, handicaps[i]);
      f.set_u8(kSetup + 0x68 + 36 * i + 0x0A, names[i]);
    }
    // The expectation starts as a copy of the input, and the lines below change just the bytes
    // that the rules should write. Anything else that moves shows up as a difference.
    std::vector<u8> want = bytes(kSetup, 320);
    auto put = [&](u32 off, u8 v) { want[off] = v; };
    auto put32 = [&](u32 off, u32 v) {
      for (u32 k = 0; k < 4; ++k) want[off + k] = static_cast<u8>(v >> (24 - 8 * k));
    };
    const bool known = g.mode <= 3;
    // A stock match has its own time limit; the other known modes use the common one. A limit of 0
    // turns the timer flag off and leaves the old word at + 0x10 in place.
    const u8 minutes = g.mode == 1 ? g.stock_minutes : g.minutes;
    // The timer bit is cleared even for an unknown mode, which otherwise keeps its old type bits.
    // A stock match of 5 minutes gives 0xFD & 0x1F = 0x1D, then 0x20 for the mode and 0x02 for the
    // timer: 0x3F.
    u8 b0 = 0xFD;
    if (known) b0 = static_cast<u8>((b0 & 0x1F) | g.mode << 5 | (minutes != 0 ? 0x02 : 0));
    put(8 + 0x00, b0);
    if (known && minutes != 0) put32(8 + 0x10, minutes * 60u);
    // Only the low bit of the setting is copied, so 3 gives 0xAB while 2 gives 0xAA.
    put(8 + 0x01, static_cast<u8>(0xAA | (g.flag9 & 1)));
    put(8 + 0x02, static_cast<u8>(g.pause_off == 0 ? 0x5F : 0x57));
    // Bit 0x80 needs both the setting and a time match; the stock match case has the setting on
    // and still expects 0x3C.
    put(8 + 0x03, static_cast<u8>(g.flag_b != 0 && g.mode == 0 ? 0xBC : 0x3C));
    // The factor is the single nearest to 0.1. Its product with a byte is exact in double
    // precision, so the cast is the one rounding step; damage 10 comes out as exactly 1.0.
    put32(8 + 0x30, bits(static_cast<f32>(static_cast<f64>(std::bit_cast<f32>(0x3DCCCCCDu)) * g.damage)));
    put(8 + 0x0B, 0x37);
    // Kind 3 set by switch 0, then cleared by switch 3; 40 cleared; 63 set.
    put32(8 + 0x20, 0x80000000);
    put32(8 + 0x24, 0x0000F0F0);
    // Settings 0, 1 and 2 map to 0xFF, 0x00 and 0xFE. Any larger value stores nothing, so setting
    // 7 leaves the 0x11 planted above.
    if (c.self_destruct <= 2) put(8 + 0x0C, std::array<u8, 3>{0xFF, 0x00, 0xFE}[c.self_destruct]);
    for (u32 i = 0; i < 6; ++i) {
      const u32 e = 0x68 + 36 * i;
      put(e + 0x02, g.stocks);
      u32 h = 0;
      if (g.handicap_mode == 2) h = handicaps[i];
      if (g.handicap_mode == 1) {
        // Slots 4 and 5 have no saved byte and fall back to 5, which means an attack of 1.625 and
        // a defense of 2.6875. The value is also written into the entry, which mode 2 does not do.
        h = i < 4 ? saved[i] : 5;
        put(e + 0x08, static_cast<u8>(h));
      }
      if (h != 0) {
        put32(e + 0x18, bits(attack(h)));
        put32(e + 0x1C, bits(defense(h)));
      } else if (g.handicap_mode == 0) {
        // Mode 0 resets both ratios to 1.0. Mode 3 reaches neither branch, so its entries must
        // keep the pattern bytes they had.
        put32(e + 0x18, 0x3F800000);
        put32(e + 0x1C, 0x3F800000);
      }
    }
    f.clear_calls();
    call(gm_80167BC8, kSetup);
    const std::vector<u8> got = bytes(kSetup, 320);
    for (u32 k = 0; k < 320; ++k) EXPECT_EQ(got[k], want[k]) << fmt::format("+{:#x}", k);

    std::vector<std::pair<u32, u32>> asked;
    for (const auto& call : f.calls_to(gmMainLib_8015CE44)) asked.emplace_back(call.arg(3), call.arg(4));
    std::vector<std::pair<u32, u32>> want_asked;
    // The saved handicap is looked up in automatic mode alone, once per slot in rising order, with
    // the slot's own name index.
    if (g.handicap_mode == 1)
      for (u32 i = 0; i < 6; ++i) want_asked.emplace_back(i, names[i]);
    EXPECT_EQ(asked, want_asked);
    std::vector<std::array<u32, 4>> shifts;
    for (const auto& call : f.calls_to(shl2i)) shifts.push_back({call.arg(3), call.arg(4), call.arg(5), call.lr});
    // Each row is high word, low word, shift count and return address. A switch is tested first
    // and its kind is shifted second: switch 0 gives counts 0 and 3, switch 2 gives 2 and 40,
    // switch 3 gives 3 and 3, switch 4 gives 4 and 63.
    const std::vector<std::array<u32, 4>> want_shifts{
        {0, 1, 0, gm_80167BC8 + 20}, {0, 1, 3, gm_80167BC8 + 24}, {0, 1, 2, gm_80167BC8 + 20},
        {0, 1, 40, gm_80167BC8 + 24}, {0, 1, 3, gm_80167BC8 + 20}, {0, 1, 3, gm_80167BC8 + 24},
        {0, 1, 4, gm_80167BC8 + 20}, {0, 1, 63, gm_80167BC8 + 24}};
    EXPECT_EQ(shifts, want_shifts);
    std::vector<u32> prefs_sites;
    for (const auto& call : f.calls_to(gmMainLib_GetGamePrefs)) prefs_sites.push_back(call.lr);
    EXPECT_EQ(prefs_sites, (std::vector<u32>{gm_80167BC8 + 8, gm_80167BC8 + 16}));
  }
}

TEST_F(MatchStart, SavedAutomaticHandicap) {
  // Slot 1 has a saved byte of 0 and slot 5 has no byte. Both give 0, so this function does not
  // apply the fallback of 5 that the rules set-up uses.
  f.set_bytes(kSaved, {6, 0, 4, 2});
  struct Case {
    u8 handicap_mode;
    u32 slot, name;
    u32 result;
    bool asks;
  } const cases[] = {
      {1, 0, 120, 6, true}, {1, 2, 7, 4, true}, {1, 1, 3, 0, true},
      {1, 5, 120, 0, true}, {0, 0, 120, 0, false}, {2, 0, 120, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} slot {} name {}", c.handicap_mode, c.slot, c.name));
    f.set_u8(kRules + 5, c.handicap_mode);
    f.clear_calls();
    call(gm_801685D4, c.slot, c.name);
    // The result is a byte, so the upper bits of r3 are left out of the comparison.
    EXPECT_EQ(cpu().regs.gpr[3] & 0xFF, c.result);
    const auto asked = f.calls_to(gmMainLib_8015CE44);
    ASSERT_EQ(asked.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(asked[0].arg(3), c.slot);
      EXPECT_EQ(asked[0].arg(4), c.name);
    }
  }
}

struct Move {
  const char* what;
  std::array<u8, 4> types, placements, before, after;
};

TEST_F(MatchStart, AutomaticHandicapMovesByPlacings) {
  // A placement of 0 is the winner. A player at a limit stays there and the other side takes the
  // move: with the winner at 1, the last goes from 5 to 7, and with both at 9 the winner drops to
  // 7. In rule 5 the last goes from 8 to 9 while the second drops from 4 to 3. Broken placings,
  // such as a 4 or a place that nobody holds, change nothing.
  const Move cases[] = {
      {"rule 1: winner down, last up", {0, 0, 0, 0}, {0, 1, 2, 3}, {5, 5, 5, 5}, {4, 5, 5, 6}},
      {"rule 2: winner at 1", {0, 0, 0, 0}, {3, 1, 2, 0}, {5, 5, 5, 1}, {7, 5, 5, 1}},
      {"rule 3: both at 9", {0, 0, 0, 0}, {0, 1, 2, 3}, {9, 5, 5, 9}, {7, 5, 5, 9}},
      {"two players, 1 and 8: nothing", {0, 0, 3, 3}, {0, 1, 0, 0}, {1, 8, 4, 6}, {1, 8, 4, 6}},
      {"rule 5: last to 9, second down", {0, 0, 0, 3}, {2, 0, 1, 0}, {8, 1, 4, 6}, {9, 1, 3, 6}},
      {"rule 5, second already at 1", {0, 0, 0, 3}, {2, 0, 1, 0}, {8, 1, 1, 6}, {9, 1, 1, 6}},
      {"rule 6: winner to 1, second down", {0, 0, 0, 0}, {0, 1, 2, 3}, {2, 6, 5, 9}, {1, 5, 5, 9}},
      {"no rule: 1 and 9", {0, 0, 0, 0}, {0, 1, 2, 3}, {1, 5, 5, 9}, {1, 5, 5, 9}},
      {"one player is first and last", {3, 3, 0, 3}, {0, 0, 0, 0}, {4, 4, 5, 4}, {4, 4, 5, 4}},
      {"a placement of 4", {0, 0, 0, 0}, {0, 1, 2, 4}, {5, 5, 5, 5}, {5, 5, 5, 5}},
      {"a place nobody holds", {0, 0, 0, 3}, {0, 1, 3, 2}, {5, 5, 5, 5}, {5, 5, 5, 5}},
      {"nobody played", {3, 3, 3, 3}, {0, 1, 2, 3}, {5, 5, 5, 5}, {5, 5, 5, 5}},
  };
  constexpr u32 h = kSaved + 0x40;
  for (const Move& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kResult + 0x58 + 0xA8 * i, c.types[i]);
      f.set_u8(kResult + 0x58 + 0xA8 * i + 0x06, c.placements[i]);
    }
    // The fifth byte is a guard, since the function is given four handicaps and must not touch a
    // following one.
    f.set_bytes(h, {c.before[0], c.before[1], c.before[2], c.before[3], 0xEE});
    call(fn_80169000, kResult, h);
    EXPECT_EQ(bytes(h, 5), (std::vector<u8>{c.after[0], c.after[1], c.after[2], c.after[3], 0xEE}));
  }
}

TEST_F(MatchStart, AfterAMatchOnlyPresentPlayersKeepTheirMove) {
  constexpr std::array<u8, 4> types{0, 3, 1, 0}, names{120, 4, 9, 120};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kResult + 0x58 + 0xA8 * i, types[i]);
    f.set_u8(kResult + 0x58 + 0xA8 * i + 0x04, names[i]);
  }
  // Slot 3 has no saved byte: its handicap is taken as 5.
  f.stub(gmMainLib_8015CE44, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 3 ? kSaved + c.regs.gpr[3] : 0; });
  std::array<u8, 4> handed{};
  u32 array_at = 0, sp = 0;
  f.stub(fn_80169000, [&](rt::Cpu& c) {
    array_at = c.regs.gpr[4];
    sp = c.regs.gpr[1];
    for (u32 k = 0; k < 4; ++k) {
      handed[k] = rt::read8(c, array_at + k);
      rt::write8(c, array_at + k, static_cast<u8>(0x10 + k));
    }
  });

  // With fixed handicaps the function must neither store anything nor ask for a move, so this run
  // comes first, while the saved bytes are still untouched.
  f.set_u8(kRules + 5, 2);
  f.set_bytes(kSaved, {6, 7, 8, 9});
  EXPECT_EQ(gm_records::guest_byte_stores(call(gm_80168638, kResult)), std::vector<std::string>{});
  EXPECT_TRUE(f.calls_to(fn_80169000).empty());

  f.set_u8(kRules + 5, 1);
  f.clear_calls();
  const std::vector<std::string> stores = gm_records::guest_byte_stores(call(gm_80168638, kResult));
  EXPECT_EQ(handed, (std::array<u8, 4>{6, 7, 8, 5}));
  // The array lies in the caller's frame, past the word where the callee
  // keeps its return address.
  EXPECT_GE(array_at, sp + 8);
  EXPECT_LE(array_at + 4, sp + 40);
  // Slot 0 and slot 2 write back; slot 1 sat out and slot 3 has no byte.
  EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 10", kSaved), fmt::format("{:08X}: 12", kSaved + 2)}));
  std::vector<std::array<u32, 3>> asked;
  for (const auto& c : f.calls_to(gmMainLib_8015CE44)) asked.push_back({c.arg(3), c.arg(4), c.lr});
  const u32 first = gm_80168638 + 8, second = gm_80168638 + 16;
  // The first pass reads all four slots, even slot 1, which sat out. The second pass skips slot 1
  // but still asks for slot 3, and finds again that there is no byte to write.
  EXPECT_EQ(asked, (std::vector<std::array<u32, 3>>{{0, 120, first}, {1, 4, first}, {2, 9, first}, {3, 120, first},
                                                    {0, 120, second}, {2, 9, second}, {3, 120, second}}));
  ASSERT_EQ(f.calls_to(fn_80169000).size(), 1u);
  EXPECT_EQ(f.calls_to(fn_80169000)[0].arg(3), kResult);
}

}  // namespace
}  // namespace korv::game::gm_records_match_start_test
