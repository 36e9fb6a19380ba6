// The fighter sound effects of the sound unit on the port fixture: the id
// resolution over the audio banks (size, metal and costume variants), the
// one-shot player with its random pitch, the request and the fighter's share
// of the two request counts. The audio services are stand-ins that record
// their arguments and return addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ft_80087C70 = 0x80087C70;
constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_8008805C = 0x8008805C;
constexpr u32 ft_80088080 = 0x80088080;
constexpr u32 ft_800880AC = 0x800880AC;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ft_80088110 = 0x80088110;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCommon_80080144 = 0x80080144;
constexpr u32 lbAudioAx_800230C8 = 0x800230C8;
constexpr u32 lbAudioAx_80023130 = 0x80023130;
constexpr u32 lbAudioAx_80023220 = 0x80023220;
constexpr u32 lbAudioAx_800233EC = 0x800233EC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024B94 = 0x80024B94;
constexpr u32 lbAudioAx_80024DC4 = 0x80024DC4;
constexpr u32 lbAudioAx_80024FDC = 0x80024FDC;
constexpr u32 lbAudioAx_80024FF4 = 0x80024FF4;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 TUL_Randi = 0x80380580;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kHandle = 0x5A5A1234;

// Size flags: +0x2220 (0x04 enlarged, 0x02 shrunk), +0x2223 (0x01 metal),
// +0x2228 (size setting in 0x18).
struct Looks {
  // These are whole raw bytes, not shifted values: setting 1 would have to be given as 0x08. The
  // defaults describe a fighter that gets no variant.
  u8 size_flags = 0, metal = 0, setting = 0;
};

class Sub26dSoundEffects : public ::testing::Test {
 protected:
  Sub26dSoundEffects() {
    f.register_unit("vantor/ft/ft_0877");
    // The resolution's call sites in the order of its steps; the size offset
    // of the unit is called where a step asks for it.
    engine_smoke::plant_bl_calls(f, ft_80087D0C,
                              {lbAudioAx_800233EC, lbAudioAx_80023130, ft_80087C70, ft_80087C70, ftCommon_80080144,
                               ftCommon_80080144, lbAudioAx_800230C8, lbAudioAx_80023220, ft_80087C70});
    // Each site is one four-byte instruction, so the n-th call returns to the function's address
    // plus 4n. Here the handle request comes second and returns to +8, the draw to +12 and the
    // pitch call to +16. The expected return addresses in the tests depend on the order of these
    // lists.
    engine_smoke::plant_bl_calls(f, ft_PlaySFX, {ft_80087D0C, lbAudioAx_800237A8, TUL_Randi, lbAudioAx_80024B94});
    engine_smoke::plant_bl_calls(f, ft_8008805C, {ft_80087D0C, lbAudioAx_80024DC4});
    engine_smoke::plant_bl_calls(f, ft_80088080, {lbAudioAx_80024FDC});
    engine_smoke::plant_bl_calls(f, ft_800880AC, {lbAudioAx_80024FF4});
    engine_smoke::plant_bl_calls(f, ft_800880D8, {lbAudioAx_8002500C});
    engine_smoke::plant_bl_calls(f, ft_80088110, {lbAudioAx_80025038});
    // r3 is both argument and result, so any id other than substituted_from comes back as it went
    // in.
    f.stub(lbAudioAx_800233EC, [this](rt::Cpu& cpu) {
      if (cpu.regs.gpr[3] == substituted_from) cpu.regs.gpr[3] = substituted_to;
    });
    f.stub(lbAudioAx_80023130, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = bank; });
    // r4 and r5 hold the addresses for the first and last id, and a nonzero r3 reports failure.
    // The words are written on failure too, so a caller that ignored the status would go on with
    // plausible numbers and return a wrong id.
    f.stub(lbAudioAx_800230C8, [this](rt::Cpu& cpu) {
      if (cpu.regs.gpr[4] != 0) rt::write32(cpu, cpu.regs.gpr[4], first_id);
      if (cpu.regs.gpr[5] != 0) rt::write32(cpu, cpu.regs.gpr[5], first_id + 500);
      cpu.regs.gpr[3] = range_fails;
    });
    // The register carries the signed count as its bit pattern: -2 becomes 0xFFFFFFFE.
    f.stub(lbAudioAx_80023220, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(plain_count); });
    f.stub(ftCommon_80080144, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = second_costume_set; });
    f.stub(lbAudioAx_800237A8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kHandle; });
    // The draw can also overwrite the fighter's handle field, which shows whether the caller reads
    // the field again afterwards.
    f.stub(TUL_Randi, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = random;
      if (random_moves_handle) rt::write32(cpu, kFighter + 0x2160, 0x0BADF00D);
    });
    f.stub(lbAudioAx_80024B94);
    f.stub(lbAudioAx_80024DC4);
    f.stub(lbAudioAx_80024FDC, [this](rt::Cpu& cpu) { count_at_call = rt::read32(cpu, kFighter + 0x2164); });
    f.stub(lbAudioAx_80024FF4, [this](rt::Cpu& cpu) { count_at_call = rt::read32(cpu, kFighter + 0x2168); });
    f.stub(lbAudioAx_8002500C, [this](rt::Cpu& cpu) { count_at_call = rt::read32(cpu, kFighter + 0x2164); });
    f.stub(lbAudioAx_80025038, [this](rt::Cpu& cpu) { count_at_call = rt::read32(cpu, kFighter + 0x2168); });
  }
  void look(const Looks& l) {
    f.set_u8(kFighter + 0x2220, l.size_flags);
    f.set_u8(kFighter + 0x2223, l.metal);
    f.set_u8(kFighter + 0x2228, l.setting);
  }
  u32 resolve(u32 id) {
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = id;
    EXPECT_TRUE(fighter_stores(f.call(ft_80087D0C)).empty());
    return f.cpu().regs.gpr[3];
  }
  // Takes the size of the record from before a call and returns the targets recorded since, in
  // call order.
  std::vector<u32> targets_since(size_t before) const {
    std::vector<u32> out;
    for (size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
  // No test asks for id 0xFFFFFFFF, so substitution stays off until a test changes this pair.
  u32 substituted_from = 0xFFFFFFFF, substituted_to = 0;
  u32 bank = 0;
  u32 first_id = 0, range_fails = 0;
  i32 plain_count = 0;
  u32 second_costume_set = 0;
  u32 random = 0;
  bool random_moves_handle = false;
  u32 count_at_call = 0;
};

// The expected offsets show that the enlarged flag wins when both flags are set, and that the
// setting shifts what the flags mean. Setting 0 gives 1 for enlarged and 2 for shrunk; setting 1
// gives 0 for enlarged and 2 otherwise; setting 2 gives 0 for shrunk alone and 1 otherwise;
// setting 3 gives 0.
TEST_F(Sub26dSoundEffects, SizeOffsetFollowsTheSettingAndTheTwoFlags) {
  struct Case {
    u8 setting;  // 0 to 3
    bool enlarged, shrunk;
    u32 added;
  };
  const Case cases[] = {
      {0, true, false, 1}, {0, true, true, 1},   {0, false, true, 2},  {0, false, false, 0}, {1, true, false, 0},
      {1, true, true, 0},  {1, false, true, 2},  {1, false, false, 2}, {2, true, false, 1},  {2, true, true, 1},
      {2, false, true, 0}, {2, false, false, 1}, {3, true, false, 0},  {3, false, true, 0},  {3, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("setting {} enlarged {} shrunk {}", c.setting, c.enlarged, c.shrunk));
    // Neighbouring bits set, so that only the masks count.
    f.set_u8(kFighter + 0x2220, u8(0xF9 | (c.enlarged ? 0x04 : 0) | (c.shrunk ? 0x02 : 0)));
    // Setting 1 gives 0xE7 | 0x08 = 0xEF: the bits outside the 0x18 mask stay set in each case.
    f.set_u8(kFighter + 0x2228, u8(0xE7 | (c.setting << 3)));
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 100000;
    // The whole write log must be empty here, not just the fighter's part: the offset is worked
    // out from reads alone.
    EXPECT_TRUE(f.call(ft_80087C70).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 100000 + c.added);
  }
  EXPECT_TRUE(f.calls().empty());
}

// In bank 0 a triple base gets the size offset, and a group base gets 3 for metal plus the size
// offset. The other banks listed here return the id unchanged, even for a metal, enlarged fighter.
TEST_F(Sub26dSoundEffects, ResolutionPicksTheVariantOfTheFightersState) {
  const Looks plain{};
  const Looks enlarged{0x04, 0, 0};
  const Looks shrunk{0x02, 0, 0};
  const Looks both{0x06, 0, 0};
  const Looks metal_enlarged{0x04, 0x01, 0};
  const Looks metal_shrunk{0x02, 0x01, 0};
  const Looks metal{0, 0x01, 0};
  struct Case {
    const char* what;
    Looks looks;
    u32 bank;
    u32 asked, played;
  };
  // Triple bases run from 332 to 368 in steps of 3, so 335 shrunk plays 335 + 2 = 337 while 333
  // stays. For a group base, 503 metal and shrunk plays 503 + 3 + 2 = 508. 497 lies on the same
  // step of 6 as 371, 491, 503 and 515 but is excluded, so a plain step test would be wrong.
  const Case cases[] = {
      {"triple base enlarged", enlarged, 0, 335, 336},
      {"triple base shrunk", shrunk, 0, 335, 337},
      {"triple base both flags", both, 0, 335, 336},
      {"first triple", enlarged, 0, 332, 333},
      {"last triple", shrunk, 0, 368, 370},
      {"not a triple base", enlarged, 0, 333, 333},
      {"group base, metal and enlarged", metal_enlarged, 0, 371, 375},
      {"group base, metal and shrunk", metal_shrunk, 0, 503, 508},
      {"last group base", metal, 0, 515, 518},
      {"group base, not metal", enlarged, 0, 491, 492},
      {"497 is no group base", metal_enlarged, 0, 497, 497},
      {"the single group 290051", metal_enlarged, 0, 290051, 290055},
      {"other id of bank 0", metal_enlarged, 0, 372, 372},
      {"plain fighter", plain, 0, 335, 335},
      {"bank 1", metal_enlarged, 1, 335, 335},
      {"bank 2", metal_enlarged, 2, 371, 371},
      {"bank 5", metal_enlarged, 5, 4000, 4000},
      {"bank 32", metal_enlarged, 32, 4000, 4000},
      {"bank 34", metal_enlarged, 34, 4000, 4000},
      {"no bank", metal_enlarged, 55, 4000, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    look(c.looks);
    bank = c.bank;
    const size_t before = f.calls().size();
    EXPECT_EQ(resolve(c.asked), c.played);
    // Exactly two recorded calls also means that none of these banks reaches the range lookup.
    ASSERT_EQ(targets_since(before), (std::vector<u32>{lbAudioAx_800233EC, lbAudioAx_80023130}));
    EXPECT_EQ(f.calls()[before].arg(3), c.asked);
    EXPECT_EQ(f.calls()[before].lr, ft_80087D0C + 4);
    EXPECT_EQ(f.calls()[before + 1].arg(3), c.asked);
    EXPECT_EQ(f.calls()[before + 1].lr, ft_80087D0C + 8);
  }
}

TEST_F(Sub26dSoundEffects, ResolutionWorksOnTheSubstitutedId) {
  look({0x04, 0, 0});
  substituted_from = 900;
  substituted_to = 341;
  const size_t before = f.calls().size();
  // 341 is a triple base (332 + 9), so the enlarged fighter gets 342. Had the step worked on 900,
  // no triple would have matched.
  EXPECT_EQ(resolve(900), 342u);
  EXPECT_EQ(f.calls()[before + 1].arg(3), 341u);  // the bank of the substitute
}

// For these banks the size offset applies from a threshold on, which is the range's first id plus
// the count of plain ids. A failed range lookup returns the id as it is and never asks for the
// count.
TEST_F(Sub26dSoundEffects, BankRangesGiveTheirLaterIdsTheSizeOffset) {
  struct Case {
    const char* what;
    u32 bank;
    u32 first;
    i32 count;
    u32 fails;
    u32 asked, played;
  };
  // With first 5000 and count 3 the threshold is 5003, so 5002 stays and 5003 becomes 5004.
  // 0x7FFFFFFF + 5 wraps to 0x80000004, which is negative as a signed number, so 7 counts as past
  // it and becomes 8. In the failing case, going on regardless would give 6001.
  const Case cases[] = {
      {"last plain id", 6, 5000, 3, 0, 5002, 5002},
      {"first id with variants", 6, 5000, 3, 0, 5003, 5004},
      {"bank 33", 33, 5000, 0, 0, 5000, 5001},
      {"bank 31", 31, 5000, 0, 0, 5000, 5001},
      {"a negative count", 12, 5000, -2, 0, 4998, 4999},
      {"below a negative count", 12, 5000, -2, 0, 4997, 4997},
      {"the threshold wraps", 20, 0x7FFFFFFF, 5, 0, 7, 8},
      {"range lookup fails", 7, 5000, 0, 1, 6000, 6000},
  };
  look({0x04, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bank = c.bank;
    first_id = c.first;
    plain_count = c.count;
    range_fails = c.fails;
    const size_t before = f.calls().size();
    EXPECT_EQ(resolve(c.asked), c.played);
    std::vector<u32> expected = {lbAudioAx_800233EC, lbAudioAx_80023130, lbAudioAx_800230C8};
    if (!c.fails) expected.push_back(lbAudioAx_80023220);
    ASSERT_EQ(targets_since(before), expected);
    const testing::StubCall& range = f.calls()[before + 2];
    EXPECT_EQ(range.arg(3), c.bank);
    // The output words must lie in the caller's own stack frame, at these offsets from the stack
    // pointer it has during the call.
    EXPECT_EQ(range.arg(4), range.sp + 16);  // the first id's word
    EXPECT_EQ(range.arg(5), range.sp + 12);  // the last id's word
    EXPECT_EQ(range.lr, ft_80087D0C + 28);
    if (c.fails) continue;
    EXPECT_EQ(f.calls()[before + 3].arg(3), c.bank);
    EXPECT_EQ(f.calls()[before + 3].lr, ft_80087D0C + 32);
  }
  range_fails = 0;
}

// The first set is 130045 to 130146 and the second 130147 to 130248, so an id and its counterpart
// are 102 apart. Only kinds 10 and 11 ask which set the costume uses.
TEST_F(Sub26dSoundEffects, CostumeVoiceSetsOfTheTwoKinds) {
  struct Case {
    const char* what;
    u32 kind;
    u32 second_set;
    u32 asked, played;
    std::vector<u32> costume_sites;  // return addresses of the costume queries
  };
  // 130045 moved to the second set becomes 130147, which the check for the second set then sees,
  // so the costume is asked for twice (+20 and +24). In the other direction 130248 becomes 130146
  // after the second check, and nothing asks again.
  const Case cases[] = {
      {"first set to second", 10, 1, 130045, 130147, {20, 24}},
      {"last of the first set", 11, 1, 130146, 130248, {20, 24}},
      {"first set stays", 10, 0, 130045, 130045, {20}},
      {"second set stays", 11, 1, 130147, 130147, {24}},
      {"second set to first", 11, 0, 130248, 130146, {24}},
      {"outside both sets", 10, 1, 130044, 130044, {}},
      {"after both sets", 10, 0, 130249, 130249, {}},
      {"another kind", 12, 1, 130045, 130045, {}},
      {"kind 9", 9, 0, 130147, 130147, {}},
  };
  look({0x04, 0x01, 0});
  bank = 13;
  range_fails = 1;  // the range step returns the id as it stands
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x4, c.kind);
    second_costume_set = c.second_set;
    const size_t before = f.calls().size();
    EXPECT_EQ(resolve(c.asked), c.played);
    std::vector<u32> sites;
    for (size_t i = before; i < f.calls().size(); ++i) {
      if (f.calls()[i].target != ftCommon_80080144) continue;
      EXPECT_EQ(f.calls()[i].arg(3), kFighter);
      sites.push_back(f.calls()[i].lr - ft_80087D0C);
    }
    EXPECT_EQ(sites, c.costume_sites);
    EXPECT_EQ(f.calls().back().target, lbAudioAx_800230C8);  // bank 13 goes on to the range step
  }
  range_fails = 0;
}

// The pitch call is made for each sound: with 0 outside the ids 332 to 370, and with a draw from
// 200 values minus 100 inside them.
TEST_F(Sub26dSoundEffects, OneShotKeepsItsHandleAndDrawsAPitchForTheTriples) {
  struct Case {
    const char* what;
    Looks looks;
    u32 asked;
    u32 volume, panning;
    u32 played;
    u32 random;
    bool draws;
    u32 pitch;
  };
  // The draws 0 and 199 are the two ends and give -100 and 99. The odd volumes and pannings show
  // that only the low byte is passed on: 0x17F becomes 0x7F and 0x240 becomes 0x40.
  const Case cases[] = {
      {"below the triples", {}, 331, 127, 64, 331, 0, false, 0},
      {"first triple id, lowest pitch", {}, 332, 127, 64, 332, 0, true, u32(-100)},
      {"resolved into the triples", {0x02, 0, 0}, 368, 0x17F, 0x240, 370, 199, true, 99},
      {"above the triples", {}, 371, 0xFFFFFF80, 1, 371, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    look(c.looks);
    bank = 0;
    random = c.random;
    f.set_u32(kFighter + 0x2160, 0xFFFFFFFF);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.asked;
    f.cpu().regs.gpr[5] = c.volume;
    f.cpu().regs.gpr[6] = c.panning;
    EXPECT_EQ(fighter_stores(f.call(ft_PlaySFX)), std::vector<std::string>{store(kFighter + 0x2160, kHandle)});
    // The player resolves the id first, which records a substitution and a bank lookup; this
    // filter keeps just the player's own calls.
    std::vector<testing::StubCall> own;
    for (size_t i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target == lbAudioAx_800237A8 || f.calls()[i].target == TUL_Randi ||
          f.calls()[i].target == lbAudioAx_80024B94)
        own.push_back(f.calls()[i]);
    ASSERT_EQ(own.size(), c.draws ? 3u : 2u);
    EXPECT_EQ(own[0].target, lbAudioAx_800237A8);
    EXPECT_EQ(own[0].arg(3), c.played);
    EXPECT_EQ(own[0].arg(4), c.volume & 0xFF);
    EXPECT_EQ(own[0].arg(5), c.panning & 0xFF);
    EXPECT_EQ(own[0].lr, ft_PlaySFX + 8);
    if (c.draws) {
      EXPECT_EQ(own[1].target, TUL_Randi);
      EXPECT_EQ(own[1].arg(3), 200u);
      EXPECT_EQ(own[1].lr, ft_PlaySFX + 12);
    }
    EXPECT_EQ(own.back().target, lbAudioAx_80024B94);
    EXPECT_EQ(own.back().arg(3), kHandle);
    EXPECT_EQ(own.back().arg(4), c.pitch);
    // The return address stays +16 when the draw is skipped, because a site belongs to a place in
    // the function and not to the number of calls made.
    EXPECT_EQ(own.back().lr, ft_PlaySFX + 16);
  }
}

// The pitch goes to the handle field as it stands after the draw.
TEST_F(Sub26dSoundEffects, PitchTakesTheHandleFieldReadAgain) {
  look({});
  bank = 0;
  random = 150;
  random_moves_handle = true;
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 350;
  f.cpu().regs.gpr[5] = 127;
  f.cpu().regs.gpr[6] = 64;
  f.call(ft_PlaySFX);
  const auto pitch = f.calls_to(lbAudioAx_80024B94);
  ASSERT_EQ(pitch.size(), 1u);
  // The player has stored kHandle before the draw, and the draw replaces it. Keeping the handle in
  // a register across the draw would pass kHandle here and fail.
  EXPECT_EQ(pitch[0].arg(3), 0x0BADF00Du);
  EXPECT_EQ(pitch[0].arg(4), 50u);
  random_moves_handle = false;
}

TEST_F(Sub26dSoundEffects, RequestTakesTheResolvedId) {
  look({0x04, 0, 0});
  bank = 0;
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 338;
  EXPECT_TRUE(fighter_stores(f.call(ft_8008805C)).empty());
  const auto requests = f.calls_to(lbAudioAx_80024DC4);
  ASSERT_EQ(requests.size(), 1u);
  // 338 is a triple base, so the enlarged variant 339 shows that the id was resolved before the
  // request.
  EXPECT_EQ(requests[0].arg(3), 339u);
  EXPECT_EQ(requests[0].lr, ft_8008805C + 8);
}

// The two directions order their steps differently. Making a request raises the count before the
// service is called; giving back passes the count to the service first and clears the field
// afterwards.
TEST_F(Sub26dSoundEffects, FightersShareOfTheRequestCounts) {
  struct Case {
    const char* what;
    u32 function, field, callee;
    u32 before, after;
    u32 at_call;  // the field as the audio service sees it
  };
  // A count of 0xFFFFFFFF wraps to 0 without a check. Giving back with a count of 0 still calls
  // the service and still stores 0.
  const Case cases[] = {
      {"first kind made", ft_80088080, 0x2164, lbAudioAx_80024FDC, 1, 2, 2},
      {"first kind made, wrapping", ft_80088080, 0x2164, lbAudioAx_80024FDC, 0xFFFFFFFF, 0, 0},
      {"second kind made", ft_800880AC, 0x2168, lbAudioAx_80024FF4, 7, 8, 8},
      {"first kind given back", ft_800880D8, 0x2164, lbAudioAx_8002500C, 2, 0, 2},
      {"first kind, none to give", ft_800880D8, 0x2164, lbAudioAx_8002500C, 0, 0, 0},
      {"second kind given back", ft_80088110, 0x2168, lbAudioAx_80025038, 0x80000001, 0, 0x80000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counts get distinct fillers before the tested one is set, and the single expected store
    // proves that the other count is left alone.
    f.set_u32(kFighter + 0x2164, 0x11111111);
    f.set_u32(kFighter + 0x2168, 0x22222222);
    f.set_u32(kFighter + c.field, c.before);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(c.function)), std::vector<std::string>{store(kFighter + c.field, c.after)});
    ASSERT_EQ(targets_since(before), std::vector<u32>{c.callee});
    EXPECT_EQ(count_at_call, c.at_call);
    if (c.callee == lbAudioAx_8002500C || c.callee == lbAudioAx_80025038) {
      // The service receives the whole old count in one call, not one call for each request.
      EXPECT_EQ(f.calls().back().arg(3), c.before);
    }
    EXPECT_EQ(f.calls().back().lr, c.function + 4);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
