// The fighter's sound tracks on the port fixture: each track kind's player and
// silencer with the track number of the slot pair, the voice players' double
// silencing and kind restriction, the random voice from a list, and the two
// release functions. The audio services and the id resolution are stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Checks which track, sound and handle field each function uses. A track number is the kind's base
// plus twice the slot plus one for the second fighter of the pair, and the fighter keeps one
// handle for each kind. Players and silencers take the fighter, while the full release takes the
// object whose +0x2C points to it. As the unit's own functions call each other without leaving a
// record, silencing shows up as starts of the silence id. The planted sites must keep each
// function's step order, since the tests identify steps by return address.
constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_800889F4 = 0x800889F4;
constexpr u32 ft_80088A50 = 0x80088A50;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;
constexpr u32 TUL_Randi = 0x80380580;

// A player given this id does nothing at all: it neither resolves the id nor silences the track or
// touches the handle.
constexpr u32 kNoSound = 540000;
// Starting this id is how a track is stopped. A player given it runs its silencer and skips the
// resolution.
constexpr u32 kSilence = 540001;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kList = 0x80560000;

struct Track {
  // The base is the track of slot 0's first fighter. With base 54, slot 2 and the second fighter
  // the track is 54 + 4 + 1 = 59.
  u32 base, handle_field, player, silencer;
};
// In the order the release functions go through them.
constexpr std::array<Track, 7> kTracks = {{
    {54, 0x214C, 0x80088478, 0x80088828},
    {30, 0x2144, ft_800881D8, ft_80088770},
    {42, 0x2148, ft_80088328, ft_800887CC},
    {66, 0x2150, 0x80088510, 0x80088884},
    {78, 0x2154, 0x800885A8, 0x800888E0},
    {90, 0x2158, 0x80088640, 0x8008893C},
    {114, 0x215C, 0x800886D8, 0x80088998},
}};

// One start on a track as the audio service saw it.
struct Start {
  u32 id, volume, panning, track;
  // Comparing vectors of starts with EXPECT_EQ needs this operator.
  bool operator==(const Start&) const = default;
};
// GoogleTest finds this overload by the argument's type and prints the four numbers in a failure
// message instead of raw bytes.
void PrintTo(const Start& s, std::ostream* os) {
  *os << fmt::format("{{{}, {}, {}, {}}}", s.id, s.volume, s.panning, s.track);
}
// Stopping a track is itself a start, with volume 0 and panning 64.
Start silence(u32 track) { return {kSilence, 0, 64, track}; }

class Sub26dSoundTracks : public ::testing::Test {
 protected:
  Sub26dSoundTracks() {
    f.register_unit("vantor/ft/ft_0881");
    // The full release reaches the fighter through this pointer.
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, 13);
    // Call sites in the order of each function's steps.
    for (const Track& t : kTracks) {
      engine_smoke::plant_bl_calls(f, t.silencer, {lbAudioAx_80023870});
      // The two voice players have longer call lists of their own, planted after the loop.
      if (t.base == 30 || t.base == 42) continue;
      engine_smoke::plant_bl_calls(f, t.player, {t.silencer, ft_80087D0C, lbAudioAx_80023870});
    }
    // Five sites: the player's own silencer for the silence id, the resolution, both voice
    // silencers and the start. The resolution therefore returns to +8 and the start to +20.
    engine_smoke::plant_bl_calls(f, ft_800881D8, {ft_80088770, ft_80087D0C, ft_80088770, ft_800887CC, lbAudioAx_80023870});
    engine_smoke::plant_bl_calls(f, ft_80088328, {ft_800887CC, ft_80087D0C, ft_80088770, ft_800887CC, lbAudioAx_80023870});
    engine_smoke::plant_bl_calls(f, ft_800889F4, {TUL_Randi, ft_800881D8});
    // Seven track kinds with two tracks each give fourteen silencing starts, followed by the two
    // calls that give back the request counts.
    std::vector<u32> release(14, lbAudioAx_80023870);
    release.push_back(lbAudioAx_8002500C);
    release.push_back(lbAudioAx_80025038);
    plant(ft_80088A50, release);
    // After the call for the object there is one query for the one-shot handle, then a query and a
    // silencing start for each track kind. The complete release sequence follows at the end.
    std::vector<u32> full = {lbAudioAx_80026510, lbAudioAx_800265C4};
    for (u32 i = 0; i < 7; ++i) {
      full.push_back(lbAudioAx_800265C4);
      full.push_back(lbAudioAx_80023870);
    }
    full.insert(full.end(), release.begin(), release.end());
    plant(ft_80088C5C, full);
    // The resolved id is the asked one plus 7, so that skipping the
    // resolution shows.
    f.stub(ft_80087D0C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] + 7; });
    // The returned handle contains the track number, so a stored handle shows which track was
    // started: track 37 gives 0x7025.
    f.stub(lbAudioAx_80023870, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x7000 + cpu.regs.gpr[6]; });
    f.stub(TUL_Randi, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = random; });
    f.stub(lbAudioAx_8002500C);
    f.stub(lbAudioAx_80025038);
    f.stub(lbAudioAx_80026510, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    // Answers 0 for the handle in kept_handle and 1 for others, so a test can pick the one that is
    // not found.
    f.stub(lbAudioAx_800265C4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == kept_handle ? 0 : 1; });
  }
  // Lays a computed list out at consecutive words, one call each, so its sites follow the same +4
  // steps as the lists written in place.
  void plant(u32 function, const std::vector<u32>& targets) {
    u32 at = function;
    for (const u32 target : targets) {
      engine_smoke::plant_bl_calls(f, at, {target});
      at += 4;
    }
  }
  // The second fighter is told by bit 0x08 of +0x221F alone: 0xFF and 0xF7 differ in nothing else.
  // In +0x2225 the bit 0x02 restricts the voices.
  void fighter(u8 slot, bool second, u8 flags2225 = 0) {
    f.set_u8(kFighter + 0xC, slot);
    f.set_u8(kFighter + 0x221F, second ? 0xFF : 0xF7);
    f.set_u8(kFighter + 0x2225, flags2225);
  }
  // Keeps only the calls that start sounds, so resolutions, draws and queries in between do not
  // disturb the comparison.
  std::vector<Start> starts_since(size_t before) const {
    std::vector<Start> out;
    for (size_t i = before; i < f.calls().size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      if (c.target == lbAudioAx_80023870) out.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
    }
    return out;
  }
  std::vector<u32> targets_since(size_t before) const {
    std::vector<u32> out;
    for (size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  mem::WriteLog play(u32 player, u32 id, u32 volume = 127, u32 panning = 64) {
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = id;
    f.cpu().regs.gpr[5] = volume;
    f.cpu().regs.gpr[6] = panning;
    return f.call(player);
  }
  testing::PortFixture f;
  u32 random = 0;
  u32 kept_handle = 0;
};

// Each silencer makes one start of the silence id and sets its handle field to all ones. The
// handle returned for that start, 0x7000 plus the track, is thrown away.
TEST_F(Sub26dSoundTracks, SilencersStopTheirTrackOfTheSlotPair) {
  for (const Track& t : kTracks) {
    // Slot 5 for the first fighter is track 54 + 10 = 64, inside the twelve of base 54; slot 7 for
    // the second is 54 + 15 = 69, which already lies in the range of base 66.
    for (const auto& [slot, second] : {std::pair{u8(0), false}, std::pair{u8(2), true}, std::pair{u8(5), false},
                                       std::pair{u8(7), true}}) {  // no slot check: beyond the base's twelve
      SCOPED_TRACE(fmt::format("base {} slot {} second {}", t.base, slot, second));
      fighter(slot, second);
      const size_t before = f.calls().size();
      f.cpu().regs.gpr[3] = kFighter;
      EXPECT_EQ(fighter_stores(f.call(t.silencer)), std::vector<std::string>{store(kFighter + t.handle_field, ~0u)});
      EXPECT_EQ(starts_since(before), std::vector<Start>{silence(t.base + 2 * slot + second)});
      EXPECT_EQ(f.calls().back().lr, t.silencer + 4);
    }
  }
}

TEST_F(Sub26dSoundTracks, PlayersStartTheResolvedSoundOnTheirTrack) {
  for (const Track& t : kTracks) {
    if (t.base == 30 || t.base == 42) continue;
    SCOPED_TRACE(fmt::format("base {}", t.base));
    struct Case {
      const char* what;
      u8 slot;
      bool second;
      u32 id, volume, panning;
      std::vector<Start> starts;
      std::vector<std::string> stores;
    };
    // Slot 2 adds 4 to the base, and the second fighter one more.
    const u32 first = t.base + 4, second = t.base + 5;
    const std::string field = store(kFighter + t.handle_field, 0x7000 + first);
    const Case cases[] = {
        {"slot 2, first fighter", 2, false, 1234, 127, 64, {{1241, 127, 64, first}}, {field}},
        {"slot 2, second fighter, low bytes",
         2,
         true,
         1234,
         0x17F,
         0x3C0,
         {{1241, 0x7F, 0xC0, second}},
         {store(kFighter + t.handle_field, 0x7000 + second)}},
        {"no sound", 2, false, kNoSound, 127, 64, {}, {}},
        {"silence", 2, false, kSilence, 127, 64, {silence(first)}, {store(kFighter + t.handle_field, ~0u)}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      fighter(c.slot, c.second, 0x02);  // the voice restriction does not concern these tracks
      // Kind 7 with the restriction bit set would keep a voice player quiet, so a sound here
      // proves that these players do not look at it.
      f.set_u32(kFighter + 0x4, 7);
      const size_t before = f.calls().size();
      EXPECT_EQ(fighter_stores(play(t.player, c.id, c.volume, c.panning)), c.stores);
      EXPECT_EQ(starts_since(before), c.starts);
      if (c.id == kNoSound) {
        EXPECT_TRUE(targets_since(before).empty());
      }
      if (c.id != kNoSound && c.id != kSilence) {
        // No silencing precedes the start, unlike with the voice players: the new sound goes
        // straight onto the track.
        ASSERT_EQ(targets_since(before), (std::vector<u32>{ft_80087D0C, lbAudioAx_80023870}));
        EXPECT_EQ(f.calls()[before].arg(3), kFighter);
        EXPECT_EQ(f.calls()[before].arg(4), c.id);
        EXPECT_EQ(f.calls()[before].lr, t.player + 8);
        EXPECT_EQ(f.calls()[before + 1].lr, t.player + 12);
      }
    }
  }
}

// A fighter's two voice tracks exclude each other, so either player silences both before starting
// its own. With the restriction bit set, only the kinds 13 and 24 get through, and the others
// cannot even silence a track.
TEST_F(Sub26dSoundTracks, VoicePlayersSilenceBothVoiceTracksFirst) {
  struct Case {
    const char* what;
    u32 player;
    u8 restriction;
    u32 kind;
    u32 id;
    std::vector<Start> starts;
    std::vector<std::string> stores;
  };
  // Slot 3, second fighter: voice tracks 37 and 49.
  const std::string first_off = store(kFighter + 0x2144, ~0u);
  const std::string second_off = store(kFighter + 0x2148, ~0u);
  // Slot 3 for the second fighter adds 7, giving tracks 30 + 7 = 37 and 42 + 7 = 49. The played
  // track's handle is written twice, first to all ones and then to the new handle. The silence id
  // stops just the player's own track. Restriction byte 0xFD has every bit but 0x02 and restricts
  // nothing.
  const Case cases[] = {
      {"first voice",
       ft_800881D8,
       0,
       7,
       500,
       {silence(37), silence(49), {507, 0x7F, 0x40, 37}},
       {first_off, second_off, store(kFighter + 0x2144, 0x7000 + 37)}},
      {"second voice",
       ft_80088328,
       0,
       7,
       500,
       {silence(37), silence(49), {507, 0x7F, 0x40, 49}},
       {first_off, second_off, store(kFighter + 0x2148, 0x7000 + 49)}},
      {"first voice silenced", ft_800881D8, 0, 7, kSilence, {silence(37)}, {first_off}},
      {"second voice silenced", ft_80088328, 0, 7, kSilence, {silence(49)}, {second_off}},
      {"no sound", ft_800881D8, 0, 7, kNoSound, {}, {}},
      {"restricted, kind 13",
       ft_80088328,
       0x02,
       13,
       500,
       {silence(37), silence(49), {507, 0x7F, 0x40, 49}},
       {first_off, second_off, store(kFighter + 0x2148, 0x7000 + 49)}},
      {"restricted, kind 24", ft_800881D8, 0x02, 24, kSilence, {silence(37)}, {first_off}},
      {"restricted, other kind", ft_80088328, 0x02, 7, 500, {}, {}},
      {"restricted, other kind, silence", ft_80088328, 0x02, 7, kSilence, {}, {}},
      {"restricted, other kind, first voice", ft_800881D8, 0xFF, 12, 500, {}, {}},
      {"other flag bits only",
       ft_800881D8,
       0xFD,
       7,
       500,
       {silence(37), silence(49), {507, 0x7F, 0x40, 37}},
       {first_off, second_off, store(kFighter + 0x2144, 0x7000 + 37)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighter(3, true, c.restriction);
    f.set_u32(kFighter + 0x4, c.kind);
    const size_t before = f.calls().size();
    // The high bits of 0x27F and 0x140 must be dropped, which leaves the 0x7F and 0x40 of the
    // expected starts.
    EXPECT_EQ(fighter_stores(play(c.player, c.id, 0x27F, 0x140)), c.stores);
    EXPECT_EQ(starts_since(before), c.starts);
    // Three starts mean a real sound was played; the silence and refused cases have no resolution
    // to look at.
    if (c.starts.size() == 3) {
      EXPECT_EQ(f.calls()[before].target, ft_80087D0C);  // resolved before the silencing
      EXPECT_EQ(f.calls()[before].arg(4), c.id);
      EXPECT_EQ(f.calls()[before].lr, c.player + 8);
      EXPECT_EQ(f.calls().back().lr, c.player + 20);
    }
  }
}

// Draws an index below the list's count and hands the id to the first voice player with volume 127
// and panning 64.
TEST_F(Sub26dSoundTracks, RandomVoiceFromAList) {
  const u32 ids[] = {901, 902, 903};
  for (u32 i = 0; i < 3; ++i) f.set_u32(kList + 0x10 + 4 * i, ids[i]);
  // The list is a count followed by a pointer to the ids, so the ids themselves lie elsewhere,
  // here at +0x10.
  f.set_u32(kList + 4, kList + 0x10);
  fighter(1, false);
  struct Case {
    const char* what;
    u32 list, count, random;
    u32 played;  // 0: nothing
  };
  // A count of 0 is not caught: the draw is still asked for with 0, and its answer 0 picks the
  // first id. A null list ends the function before the draw.
  const Case cases[] = {
      {"three ids, the last drawn", kList, 3, 2, 903},
      {"three ids, the first drawn", kList, 3, 0, 901},
      {"a count of 0 plays the first", kList, 0, 0, 901},
      {"no list", 0, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kList, c.count);
    random = c.random;
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.list;
    f.call(ft_800889F4);
    if (!c.played) {
      EXPECT_TRUE(targets_since(before).empty());
      continue;
    }
    ASSERT_GE(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls()[before].target, TUL_Randi);
    EXPECT_EQ(f.calls()[before].arg(3), c.count);
    EXPECT_EQ(f.calls()[before].lr, ft_800889F4 + 4);
    // Slot 1 for the first fighter gives the voice tracks 32 and 44. Id 901 arrives as 908, so the
    // drawn id went through the resolution.
    EXPECT_EQ(starts_since(before), (std::vector<Start>{silence(32), silence(44), {c.played + 7, 127, 64, 32}}));
  }
}

// Every track of the slot pair silenced, base by base, then the one-shot
// handle and both counts.
std::vector<Start> release_starts(u8 slot) {
  // Both tracks of each pair are listed whichever fighter of the pair is released. Slot 4 with
  // base 54 gives 62 and 63.
  std::vector<Start> out;
  for (const Track& t : kTracks) {
    out.push_back(silence(t.base + 2 * slot));
    out.push_back(silence(t.base + 2 * slot + 1));
  }
  return out;
}
std::vector<std::string> release_stores() {
  std::vector<std::string> out;
  // Each kind has two starts but one handle field, so there are seven handle stores for fourteen
  // starts.
  for (const Track& t : kTracks) out.push_back(store(kFighter + t.handle_field, ~0u));
  out.push_back(store(kFighter + 0x2160, ~0u));
  out.push_back(store(kFighter + 0x2164, 0));
  out.push_back(store(kFighter + 0x2168, 0));
  return out;
}

TEST_F(Sub26dSoundTracks, ReleaseSilencesTheWholeSlotPair) {
  // Both fighters of the pair must give the same result, as the release stops the partner's tracks
  // too.
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second);
    fighter(4, second);
    f.set_u32(kFighter + 0x2164, 3);
    f.set_u32(kFighter + 0x2168, 0xFFFFFFFE);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(ft_80088A50)), release_stores());
    EXPECT_EQ(starts_since(before), release_starts(4));
    const auto targets = targets_since(before);
    ASSERT_EQ(targets.size(), 16u);
    // Checking each return address ties the fourteen starts to their own sites in order.
    for (u32 i = 0; i < 14; ++i) EXPECT_EQ(f.calls()[before + i].lr, ft_80088A50 + 4 * (i + 1));
    EXPECT_EQ(targets[14], lbAudioAx_8002500C);
    // The service gets the old count although the field ends at 0, so the count must be read
    // before it is cleared.
    EXPECT_EQ(f.calls()[before + 14].arg(3), 3u);
    EXPECT_EQ(f.calls()[before + 14].lr, ft_80088A50 + 60);
    EXPECT_EQ(targets[15], lbAudioAx_80025038);
    EXPECT_EQ(f.calls()[before + 15].arg(3), 0xFFFFFFFEu);
    EXPECT_EQ(f.calls()[before + 15].lr, ft_80088A50 + 64);
  }
}

// Before the general release, each handle other than all ones is looked up on the object. A handle
// that is found has its track silenced and is forgotten; one not found is left to the general
// release.
TEST_F(Sub26dSoundTracks, FullReleaseFreesTheSoundObjectsFirst) {
  fighter(1, true);
  f.set_u32(kFighter + 0x2164, 5);
  f.set_u32(kFighter + 0x2168, 6);
  f.set_u32(kFighter + 0x2160, 0x6000);
  // Handles: the third track's is not found, the fifth's is silenced already.
  for (u32 i = 0; i < kTracks.size(); ++i) f.set_u32(kFighter + kTracks[i].handle_field, 0x6100 + i);
  f.set_u32(kFighter + kTracks[4].handle_field, ~0u);
  kept_handle = 0x6100;  // the first in the order (base 54)
  const size_t before = f.calls().size();
  f.cpu().regs.gpr[3] = kGObj;
  const auto stores = fighter_stores(f.call(ft_80088C5C));

  std::vector<u32> queried = {0x6000};
  std::vector<Start> starts;
  // The one-shot handle is forgotten but starts no silence, as it belongs to no track of the
  // table.
  std::vector<std::string> expected_stores = {store(kFighter + 0x2160, ~0u)};
  for (u32 i = 0; i < kTracks.size(); ++i) {
    // A handle of all ones is skipped altogether, without a query or a start.
    if (i == 4) continue;
    queried.push_back(0x6100 + i);
    // The handle in kept_handle is queried, but the answer 0 means no silencing and no store at
    // this point.
    if (i == 0) continue;
    // Slot 1 for the second fighter adds 3, so this first pass silences 33, 45, 69, 93 and 117,
    // only the fighter's own tracks. The general release then silences both tracks of each pair,
    // these five again among them.
    starts.push_back(silence(kTracks[i].base + 2 + 1));
    expected_stores.push_back(store(kFighter + kTracks[i].handle_field, ~0u));
  }
  const auto release = release_starts(1);
  starts.insert(starts.end(), release.begin(), release.end());
  const auto released = release_stores();
  expected_stores.insert(expected_stores.end(), released.begin(), released.end());
  EXPECT_EQ(stores, expected_stores);
  EXPECT_EQ(starts_since(before), starts);

  ASSERT_GE(f.calls().size(), before + 2);
  EXPECT_EQ(f.calls()[before].target, lbAudioAx_80026510);
  EXPECT_EQ(f.calls()[before].arg(3), kGObj);
  EXPECT_EQ(f.calls()[before].lr, ft_80088C5C + 4);
  std::vector<u32> handles;
  u32 k = 0;
  for (size_t i = before; i < f.calls().size(); ++i) {
    const testing::StubCall& c = f.calls()[i];
    if (c.target != lbAudioAx_800265C4) continue;
    EXPECT_EQ(c.arg(3), kGObj);
    handles.push_back(c.arg(4));
    // Site 0 for the one-shot handle, then one per track, skipped tracks too.
    const u32 site = k == 0 ? 0 : (k <= 4 ? k : k + 1);
    EXPECT_EQ(c.lr, ft_80088C5C + 8 + (site == 0 ? 0 : 4 + 8 * (site - 1))) << k;
    ++k;
  }
  EXPECT_EQ(handles, queried);
}

TEST_F(Sub26dSoundTracks, FullReleaseForgetsAOneShotHandleNotFound) {
  fighter(2, false);
  for (const Track& t : kTracks) f.set_u32(kFighter + t.handle_field, ~0u);
  f.set_u32(kFighter + 0x2160, 0x6000);
  // The query for the one-shot handle now answers 0, and the handle is still set to all ones: for
  // this field the answer makes no difference to the store.
  kept_handle = 0x6000;
  const size_t before = f.calls().size();
  f.cpu().regs.gpr[3] = kGObj;
  std::vector<std::string> expected = {store(kFighter + 0x2160, ~0u)};
  const auto released = release_stores();
  expected.insert(expected.end(), released.begin(), released.end());
  EXPECT_EQ(fighter_stores(f.call(ft_80088C5C)), expected);
  const auto queries = f.calls_to(lbAudioAx_800265C4);
  // With the seven track handles at all ones, the one-shot handle is the only one asked about.
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].arg(4), 0x6000u);
  EXPECT_EQ(starts_since(before), release_starts(2));
}

TEST_F(Sub26dSoundTracks, FullReleaseWithoutAOneShotHandle) {
  fighter(0, false);
  for (const Track& t : kTracks) f.set_u32(kFighter + t.handle_field, ~0u);
  f.set_u32(kFighter + 0x2160, ~0u);
  const size_t before = f.calls().size();
  f.cpu().regs.gpr[3] = kGObj;
  // With no handle held, the first pass stores nothing, yet the general release still runs in full
  // and writes its fields again.
  EXPECT_EQ(fighter_stores(f.call(ft_80088C5C)), release_stores());
  EXPECT_TRUE(f.calls_to(lbAudioAx_800265C4).empty());
  EXPECT_EQ(starts_since(before), release_starts(0));
}

}  // namespace
}  // namespace korv::game::sub26_tests
