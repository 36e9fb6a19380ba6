// Return addresses of fighter functions that make one call from several
// places of their guest code: the sound-track players' two paths and the
// releases of all tracks, the sound-id resolution and the putting on of a worn
// item. The guest call sites are planted as bl words; each stand-in records
// the LR it was entered with.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_call_sites_test {
namespace {

constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_80088A50 = 0x80088A50;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kNoSound = 540000;
constexpr u32 kSilence = 540001;
constexpr u32 kHandleFields[] = {0x2144, 0x2148, 0x214C, 0x2150, 0x2154, 0x2158, 0x215C};

// A bl word per callee of `plan`, from `function` on.
void plant(testing::PortFixture& f, u32 function, const std::vector<u32>& plan) {
  for (std::size_t i = 0; i < plan.size(); ++i) engine_smoke::plant_bl_calls(f, function + 4 * u32(i), {plan[i]});
}

// The address after each bl to `target` of a plan planted from `function` on.
std::vector<u32> returns_after(u32 function, const std::vector<u32>& plan, u32 target) {
  std::vector<u32> out;
  for (std::size_t i = 0; i < plan.size(); ++i)
    if (plan[i] == target) out.push_back(function + 4 * u32(i + 1));
  return out;
}

class Ft0881CallSites : public ::testing::Test {
 protected:
  Ft0881CallSites() {
    f.register_unit("vantor/ft/ft_0881");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u8(kFighter + 0xC, 1);    // player slot
    f.set_u32(kFighter + 0x4, 13);  // a kind the voice restriction lets speak
    for (const u32 t : {ft_80087D0C, ft_80088770, ft_800887CC, lbAudioAx_80023870, lbAudioAx_8002500C,
                        lbAudioAx_80025038, lbAudioAx_80026510})
      f.stub(t);
    f.stub(lbAudioAx_800265C4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  }
  std::vector<u32> lrs_of(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.lr);
    return out;
  }
  void play(u32 player, u32 q, bool restricted) {
    f.set_u8(kFighter + 0x2225, restricted ? 0x02 : 0x00);
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = q;
    r.gpr[5] = 127;
    r.gpr[6] = 64;
    f.call(player);
  }
  testing::PortFixture f;
};

// Each voice player holds its steps twice, the restricted path second; on a
// path the call of the own silencer that only silences follows the start.
TEST_F(Ft0881CallSites, VoicePlayersReturnAfterTheCallsOfTheirPath) {
  // The first voice player's calls at their places in its guest code.
  const std::pair<u32, u32> first_voice[] = {{0x8008822C, ft_80087D0C},        {0x80088238, ft_80088770},
                                             {0x80088240, ft_800887CC},        {0x80088268, lbAudioAx_80023870},
                                             {0x80088278, ft_80088770},        {0x800882B8, ft_80087D0C},
                                             {0x800882C4, ft_80088770},        {0x800882CC, ft_800887CC},
                                             {0x800882F4, lbAudioAx_80023870}, {0x80088304, ft_80088770}};
  for (const auto& [at, target] : first_voice) engine_smoke::plant_bl_calls(f, at, {target});
  // The second voice player, its own silencer being the second voice's.
  const std::vector<u32> second_voice = {ft_80087D0C, ft_80088770, ft_800887CC, lbAudioAx_80023870, ft_800887CC,
                                         ft_80087D0C, ft_80088770, ft_800887CC, lbAudioAx_80023870, ft_800887CC};
  plant(f, ft_80088328, second_voice);
  const auto second = [&](u32 target, u32 k) { return returns_after(ft_80088328, second_voice, target)[k]; };

  struct Case {
    const char* name;
    u32 player, q;
    bool restricted;
    std::vector<std::pair<u32, u32>> returns;  // callee, LR
  };
  const Case cases[] = {
      {"first voice, free",
       ft_800881D8,
       7,
       false,
       {{ft_80087D0C, 0x80088230},
        {ft_80088770, 0x8008823C},
        {ft_800887CC, 0x80088244},
        {lbAudioAx_80023870, 0x8008826C}}},
      {"first voice, restricted",
       ft_800881D8,
       7,
       true,
       {{ft_80087D0C, 0x800882BC},
        {ft_80088770, 0x800882C8},
        {ft_800887CC, 0x800882D0},
        {lbAudioAx_80023870, 0x800882F8}}},
      {"first voice silenced, free", ft_800881D8, kSilence, false, {{ft_80088770, 0x8008827C}}},
      {"first voice silenced, restricted", ft_800881D8, kSilence, true, {{ft_80088770, 0x80088308}}},
      {"second voice, free",
       ft_80088328,
       7,
       false,
       {{ft_80087D0C, second(ft_80087D0C, 0)},
        {ft_80088770, second(ft_80088770, 0)},
        {ft_800887CC, second(ft_800887CC, 0)},
        {lbAudioAx_80023870, second(lbAudioAx_80023870, 0)}}},
      {"second voice, restricted",
       ft_80088328,
       7,
       true,
       {{ft_80087D0C, second(ft_80087D0C, 1)},
        {ft_80088770, second(ft_80088770, 1)},
        {ft_800887CC, second(ft_800887CC, 2)},
        {lbAudioAx_80023870, second(lbAudioAx_80023870, 1)}}},
      {"second voice silenced, free", ft_80088328, kSilence, false, {{ft_800887CC, second(ft_800887CC, 1)}}},
      {"second voice silenced, restricted", ft_80088328, kSilence, true, {{ft_800887CC, second(ft_800887CC, 3)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = f.calls().size();
    play(c.player, c.q, c.restricted);
    ASSERT_EQ(f.calls().size() - before, c.returns.size());
    for (std::size_t i = 0; i < c.returns.size(); ++i) {
      const auto& call = f.calls()[before + i];
      EXPECT_EQ(call.target, c.returns[i].first) << i;
      EXPECT_EQ(call.lr, c.returns[i].second) << i;
    }
  }
  // No sound at all makes no call on either path.
  const std::size_t before = f.calls().size();
  play(ft_800881D8, kNoSound, true);
  play(ft_80088328, kNoSound, false);
  EXPECT_EQ(f.calls().size(), before);
}

// The release of all tracks silences each kind's two tracks with calls of
// their own; the unload-time release first releases and silences each kind
// with its own calls, then does all of that.
TEST_F(Ft0881CallSites, ReleasesReturnAfterEachOfTheirStarts) {
  std::vector<u32> release_plan;
  for (u32 k = 0; k < 14; ++k) release_plan.push_back(lbAudioAx_80023870);
  release_plan.push_back(lbAudioAx_8002500C);
  release_plan.push_back(lbAudioAx_80025038);

  std::vector<u32> unload_plan = {lbAudioAx_80026510, lbAudioAx_800265C4};
  for (u32 k = 0; k < 7; ++k) {
    unload_plan.push_back(lbAudioAx_800265C4);
    unload_plan.push_back(lbAudioAx_80023870);
  }
  unload_plan.insert(unload_plan.end(), release_plan.begin(), release_plan.end());

  plant(f, ft_80088A50, release_plan);
  plant(f, ft_80088C5C, unload_plan);

  struct Case {
    const char* name;
    u32 function, r3;
    const std::vector<u32>& plan;
  };
  const Case cases[] = {{"release of all tracks", ft_80088A50, kFighter, release_plan},
                        {"unload-time release", ft_80088C5C, kGObj, unload_plan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kFighter + 0x2160, 0x500);  // the last one-shot handle
    for (u32 i = 0; i < 7; ++i) f.set_u32(kFighter + kHandleFields[i], 0x600 + i);
    const std::size_t before_starts = f.calls_to(lbAudioAx_80023870).size();
    const std::size_t before_releases = f.calls_to(lbAudioAx_800265C4).size();
    f.cpu().regs.gpr[3] = c.r3;
    f.call(c.function);
    const auto starts = lrs_of(lbAudioAx_80023870);
    EXPECT_EQ(std::vector<u32>(starts.begin() + long(before_starts), starts.end()),
              returns_after(c.function, c.plan, lbAudioAx_80023870));
    const auto releases = lrs_of(lbAudioAx_800265C4);
    EXPECT_EQ(std::vector<u32>(releases.begin() + long(before_releases), releases.end()),
              returns_after(c.function, c.plan, lbAudioAx_800265C4));
    for (const u32 h : kHandleFields) EXPECT_EQ(rt::read32(f.cpu(), kFighter + h), 0xFFFFFFFFu);
  }
}

// The sound-id resolution asks for a size version at three places and for
// the costume set at two.
TEST(FtSoundIdCallSites, ResolutionReturnsAfterTheCallOfItsStep) {
  constexpr u32 ft_80087C70 = 0x80087C70;
  constexpr u32 ftCommon_80080144 = 0x80080144;
  constexpr u32 lbAudioAx_800233EC = 0x800233EC;
  constexpr u32 lbAudioAx_80023130 = 0x80023130;
  constexpr u32 lbAudioAx_800230C8 = 0x800230C8;
  constexpr u32 lbAudioAx_80023220 = 0x80023220;
  testing::PortFixture f;
  f.register_unit("vantor/ft/ft_0877");
  const std::vector<u32> plan = {lbAudioAx_800233EC, lbAudioAx_80023130, ft_80087C70,
                                 ft_80087C70,        ftCommon_80080144,  ftCommon_80080144,
                                 lbAudioAx_800230C8, lbAudioAx_80023220, ft_80087C70};
  plant(f, ft_80087D0C, plan);
  u32 bank = 0;
  f.stub(lbAudioAx_800233EC);  // the id stays
  f.stub(lbAudioAx_80023130, [&bank](rt::Cpu& cpu) { cpu.regs.gpr[3] = bank; });
  f.stub(ft_80087C70, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4]; });
  f.stub(ftCommon_80080144, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(lbAudioAx_800230C8, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0);  // the bank's first id
    cpu.regs.gpr[3] = 0;
  });
  f.stub(lbAudioAx_80023220, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  const auto size = returns_after(ft_80087D0C, plan, ft_80087C70);
  const auto costume = returns_after(ft_80087D0C, plan, ftCommon_80080144);

  struct Case {
    const char* name;
    u32 kind, bank, id;
    std::vector<u32> size_returns, costume_returns;
  };
  const Case cases[] = {
      {"size triple", 0, 0, 332, {size[0]}, {}},
      {"size and metal group", 0, 0, 371, {size[1]}, {}},
      {"costume set, then the bank's range", 10, 13, 130050, {size[2]}, {costume[0], costume[1]}},
      {"bank's range", 0, 20, 200005, {size[2]}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kFighter + 0x4, c.kind);
    bank = c.bank;
    const std::size_t sizes_before = f.calls_to(ft_80087C70).size();
    const std::size_t costumes_before = f.calls_to(ftCommon_80080144).size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.id;
    f.call(ft_80087D0C);
    std::vector<u32> sizes, costumes;
    for (std::size_t i = sizes_before; i < f.calls_to(ft_80087C70).size(); ++i)
      sizes.push_back(f.calls_to(ft_80087C70)[i].lr);
    for (std::size_t i = costumes_before; i < f.calls_to(ftCommon_80080144).size(); ++i)
      costumes.push_back(f.calls_to(ftCommon_80080144)[i].lr);
    EXPECT_EQ(sizes, c.size_returns);
    EXPECT_EQ(costumes, c.costume_returns);
  }
}

// Putting on a worn item has two paths, an item worn already first, each
// with its own countdown read, sound and rumble calls.
TEST(FtWornItemCallSites, EachPathReturnsAfterItsOwnCalls) {
  constexpr u32 ftCommon_8007FA58 = 0x8007FA58;
  constexpr u32 it_8026B54C = 0x8026B54C;
  constexpr u32 ft_PlaySFX = 0x80088148;
  constexpr u32 Player_8003544C = 0x8003544C;
  constexpr u32 lb_80014574 = 0x80014574;
  constexpr u32 kItem = 0x80540000;
  constexpr u32 kKindData = 0x80541000;
  constexpr u32 kWornItem = 0x80542000;
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftcommon");
  const std::vector<u32> repeated = {it_8026B54C, ft_PlaySFX, Player_8003544C, lb_80014574};
  const std::vector<u32> plan = {it_8026B54C, ft_PlaySFX, Player_8003544C, lb_80014574,
                                 it_8026B54C, ft_PlaySFX, Player_8003544C, lb_80014574};
  plant(f, ftCommon_8007FA58, plan);
  for (const u32 t : {0x8026A8ECu, 0x8026BD0Cu, 0x8026ABD8u, 0x8026AB54u, 0x800D105Cu, 0x80081C88u, 0x8026BCF4u,
                      0x80294EB0u, 0x80294E78u, it_8026B54C, ft_PlaySFX, lb_80014574})
    f.stub(t);
  f.stub(Player_8003544C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });  // the slot lets it rumble
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 8, kKindData + 0x100);
  for (const bool worn : {true, false}) {
    SCOPED_TRACE(worn ? "an item worn already" : "the item put on");
    f.set_u32(kFighter + 0x197C, worn ? kWornItem : 0);
    std::vector<std::size_t> before;
    for (const u32 t : repeated) before.push_back(f.calls_to(t).size());
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kItem;
    f.call(ftCommon_8007FA58);
    for (std::size_t k = 0; k < repeated.size(); ++k) {
      const auto calls = f.calls_to(repeated[k]);
      ASSERT_EQ(calls.size(), before[k] + 1) << k;
      EXPECT_EQ(calls.back().lr, returns_after(ftCommon_8007FA58, plan, repeated[k])[worn ? 0 : 1]) << k;
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x80014574u), (std::vector<u32>{16, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x8003544Cu), (std::vector<u32>{12, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x80088148u), (std::vector<u32>{8, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x8026B54Cu), (std::vector<u32>{4, 20}));
}

}  // namespace
}  // namespace korv::game::ft_call_sites_test
