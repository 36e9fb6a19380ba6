// The sound test read from its steps on the port fixture: the entry's
// argument handed on as it came, the volumes of a negative saved balance
// through the ported volume functions, the record's store order, the bank
// label's signed frame, the screen procs' hand-overs, and the two input
// procs over tables of frames, with their stack slots and the empty bank.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_sound_test_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_sound_test_reading {
namespace {

using namespace mn_sound_test;  // NOLINT(google-build-using-namespace): the page's addresses

constexpr u32 kEntry = 0x8024BEE0, kCreate = 0x8024BCA0;
// Callees reached only by the entry and the creation function. The shared fixture does not stub
// them, so the tests here do it themselves.
constexpr u32 OSReport = 0x803456A8, __assert = 0x80388220, TUL_MemAlloc = 0x8037F1E4, GObj_Create = 0x803901F0,
              lbArchive_LoadSections = 0x80016AF0, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjAddAnimAll = 0x8036FB5C,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, GObj_InitUserData = 0x80390B68;
// These follow from what the fixture's stubs return: the flag byte belongs to the proc that
// TUL_GObj_SetupProc gives back, and kTitle is the text from TUL_SisLib_803A5ACC.
constexpr u32 kProcFlags = 0x80840000 + 0x0D, kRunningProc = 0x80830000, kTitle = 0x80850000;

f32 f32_at(SoundTest& t, u32 a) { return std::bit_cast<f32>(rt::read32(t.f.cpu(), a)); }

// Bank slot b names bank 59 - 2b (below 60), whose label frame is -(b + 3).
void banks(SoundTest& t) {
  // Slot 0 names bank 59 with frame -3, slot 4 names bank 51 with frame -7, and slot 29 names bank
  // 1 with frame -32.
  for (u32 b = 0; b < 30; ++b) {
    t.f.set_u8(kBanks + b, u8(59 - 2 * b));
    t.f.set_u32(kBankFrames + 4 * (59 - 2 * b), 0u - (b + 3));
  }
}

TEST(MnSoundTestReading, TheEntryHandsItsR3OnAndTheVolumesOfANegativeBalanceComeFromThePortedLevels) {
  // Both level functions stay ported, so the results come from the real curve and not from the
  // fixture's fixed 90. Their unit has to be registered as well.
  SoundTest t({gm_801601C4, gm_80160244});
  t.f.register_unit("vantor/gm/gm_1601");
  // With the creation function stubbed, the argument it receives can be read directly from the
  // recorded call.
  for (const u32 a : {lbArchive_LoadSections, kCreate}) t.f.stub(a);
  t.f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80880000; });
  // The entry is not in the fixture's list of call sites, so its own are planted here.
  plant_call_counts(t.f, kEntry, {{gmMainLib_8015ED74, 2}, {gm_801601C4, 1}, {gm_80160244, 1},
                                  {lbArchive_LoadSections, 1}, {kCreate, 1}, {GObj_Create, 1}, {TUL_GObj_SetupProc, 1}});
  t.f.set_u32(0x804D6BB8, 0x80890000);
  // Only the low two bits of this word may reach the flags. 0xFE ends in binary 10, so 0xDF loses
  // its 0x30 bits and becomes 0xEF; its higher bits must not spill over.
  t.f.set_u32(0x804D783C, 0xFFFFFFFE);
  t.f.set_u8(kProcFlags, 0xDF);
  t.balance = 0xFB;  // -5, as the saved byte comes back
  t.run(kEntry, {0xC0DE1234});
  EXPECT_EQ(t.f.calls_to(kCreate).at(0).arg(3), 0xC0DE1234u);
  // -5: the music stays full, the sound effects fall to 127 * 47.5 / 50.
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicVolume), 127u);
  // The exact value is 120.65, and the fraction is dropped.
  EXPECT_EQ(rt::read32(t.f.cpu(), kSfxVolume), 120u);
  // The balance is read again for each of the two volumes instead of being kept from the first
  // read.
  EXPECT_EQ(t.f.calls_to(gmMainLib_8015ED74).size(), 2u);
  const auto make = t.f.calls_to(GObj_Create).at(0);
  EXPECT_EQ(make.arg(3), 0u);
  EXPECT_EQ(make.arg(4), 1u);
  EXPECT_EQ(make.arg(5), 0x80u);
  const auto proc = t.f.calls_to(TUL_GObj_SetupProc).at(0);
  EXPECT_EQ(proc.arg(3), 0x80880000u);
  // The screen starts with the column input proc, the same address as kColumnInput.
  EXPECT_EQ(proc.arg(4), 0x8024B2B0u);
  EXPECT_EQ(proc.arg(5), 0u);
  EXPECT_EQ(rt::read8(t.f.cpu(), kProcFlags), 0xEFu);
  // The new proc is still in r3 when the entry returns.
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80840000u);
}

// Readies memory for the creation function by removing what the shared fixture had already set up,
// so that the screen, its root and its record have to come from the calls themselves.
struct Creation : SoundTest {
  u32 record = kData;
  Creation() {
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kScreen; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // The two attaching stubs store their pointer in the screen object as later steps expect: the
    // joint root at 0x28 here and the user data at 0x2C below. Without them, code that reads the
    // screen back would find zero.
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    for (const u32 a : {TUL_JObjAddAnimAll, GObj_SetupGXLink, OSReport}) f.stub(a);
    // An exception ends the run at the assert, because going on would use the null record.
    f.stub(__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.stub(GObj_InitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // The allocation returns the member record, so a test can make it fail by setting that to 0
    // after construction.
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = record; });
    plant_call_counts(f, kCreate, {{GObj_Create, 1}, {TUL_JObjLoadJoint, 1}, {TUL_GObjObject_80390A70, 1},
                                   {GObj_SetupGXLink, 1}, {TUL_JObjAddAnimAll, 1}, {TUL_JObjReqAnimAll, 2},
                                   {TUL_JObjAnimAll, 2}, {TUL_GObj_SetupProc, 1}, {TUL_MemAlloc, 1}, {OSReport, 1},
                                   {__assert, 1}, {GObj_InitUserData, 1}, {TUL_SisLib_803A5CC4, 1},
                                   {TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6368, 1}, {kMusicPose, 1},
                                   {kSoundPose, 1}, {lb_80011E24, 1}, {mn_8022F3D8, 1}});
    f.set_u32(kScreenGlobal, 0);
    f.set_u32(kScreen + 0x28, 0);
    f.set_u32(kScreen + 0x2C, 0);
    // A filler that no expected store writes, so a field left out by the creation function keeps
    // 0xEE and is not mistaken for a zero.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kData + i, 0xEE);
    banks(*this);
  }
};

TEST(MnSoundTestReading, TheRecordIsFilledInItsOrderAndTheBankLabelTakesItsFrameSigned) {
  Creation t;
  // This goes through f.call instead of run because the log of memory stores is needed.
  const auto log = t.f.call(kCreate);
  std::vector<std::string> record;
  // Only stores to the 256 bytes from the record's start are kept; writes to the screen, the stack
  // or the texts drop out.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("808100", 0) == 0) record.push_back(s);
  // The start state is song 0, 0x50 (80) for no song playing, number 0, bank 0 and mode 0, with
  // both fades at 1.0. The four text words are cleared first, and the title text is stored in the
  // first of them at the end.
  EXPECT_EQ(record, (std::vector<std::string>{"80810001: 00", "80810002: 50", "80810004: 0000", "80810003: 00",
                                              "80810000: 00", "80810008: 3F800000", "8081000C: 3F800000",
                                              "80810010: 00000000", "80810014: 00000000", "80810018: 00000000",
                                              "8081001C: 00000000", "80810010: 80850000"}));
  // Title: no old text to destroy (the word was cleared), the new one scaled.
  EXPECT_TRUE(t.f.calls_to(TUL_SisLib_803A5CC4).empty());
  const auto title = t.f.calls_to(TUL_SisLib_803A5ACC).at(0);
  EXPECT_EQ(title.arg(3), 0u);
  EXPECT_EQ(title.arg(4), 1u);
  // The constants are single precision, so they are widened from f32 before comparing. The double
  // 9.1 would not equal the value passed.
  EXPECT_EQ(title.farg(1), f64(-9.5f));
  EXPECT_EQ(title.farg(2), f64(9.100000381469727f));
  EXPECT_EQ(title.farg(3), 17.0);
  EXPECT_EQ(title.farg(4), f64(364.6833190917969f));
  EXPECT_EQ(title.farg(5), f64(38.387718200683594f));
  EXPECT_EQ(f32_at(t, kTitle + 0x24), 0.05209999904036522f);
  EXPECT_EQ(f32_at(t, kTitle + 0x28), 0.05209999904036522f);
  EXPECT_EQ(t.calls_to(TUL_SisLib_803A6368), (std::vector<std::string>{"803A6368(80850000, BE)"}));
  // The music panel is posed as chosen and the sound panel as not chosen, which matches the mode 0
  // just stored.
  EXPECT_EQ(t.calls_to(kMusicPose), (std::vector<std::string>{"8024ABF8(80800000, 1)"}));
  EXPECT_EQ(t.calls_to(kSoundPose), (std::vector<std::string>{"8024AD58(80800000, 0)"}));
  const auto init = t.f.calls_to(GObj_InitUserData).at(0);
  EXPECT_EQ(init.arg(4), 0u);
  EXPECT_EQ(init.arg(5), 0x8037F1B0u);
  EXPECT_EQ(init.arg(6), kData);
  // Bank slot 0 names bank 59, whose frame word is -3.
  const auto look = t.f.calls_to(lb_80011E24).at(0);
  EXPECT_EQ(look.arg(3), kRoot);
  EXPECT_EQ(look.arg(4), look.sp + 36);
  EXPECT_EQ(look.arg(5), 21u);
  EXPECT_EQ(look.arg(6), 0xFFFFFFFFu);
  // The first request sets the animation to frame 0, and the second one is for the bank label.
  const auto reqs = t.f.calls_to(TUL_JObjReqAnimAll);
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].farg(1), 0.0);
  EXPECT_EQ(reqs[1].arg(3), 0x80901500u);
  // The word 0xFFFFFFFD must be converted as signed. Read as unsigned it would come out as
  // 4294967293.
  EXPECT_EQ(reqs[1].farg(1), -3.0);
  EXPECT_EQ(t.calls_to(mn_8022F3D8), (std::vector<std::string>{"8022F3D8(80901500, FF, A0)"}));
}

TEST(MnSoundTestReading, AFailedAllocationReportsItsMessageAndAssertsWithLine1524) {
  Creation t;
  // A zero here makes the allocation stub return null.
  t.record = 0;
  // The exception from the assert stub must leave the call, which shows that nothing between the
  // report and the assert swallows or skips it.
  EXPECT_THROW(t.f.call(kCreate), std::runtime_error);
  const auto report = t.f.calls_to(OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EF4F4u);
  const auto a = t.f.calls_to(__assert).at(0);
  EXPECT_EQ(a.arg(3), 0x803EF50Cu);
  EXPECT_EQ(a.arg(4), 1524u);
  EXPECT_EQ(a.arg(5), 0x803EF51Cu);
}

// The calls a frame of a proc makes that these tests compare: sounds,
// music, volumes, procs, poses, texts and the volume update.
std::vector<std::string> shown_calls(const SoundTest& t) {
  std::vector<std::string> out;
  for (const std::string& s : t.calls()) {
    // A call text starts with the eight hex digits of its target, so the address can be read back
    // from it.
    const u32 target = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    switch (target) {
      case lb_80011E24: case TUL_JObjReqAnimAll: case TUL_JObjAnimAll: case mn_8022F3D8: case mn_8022F298:
      case mn_80229624: case gmMainLib_8015ED74: case gm_801601C4: case gm_80160244: case TUL_SisLib_803A6754:
      case mn_8022EA08: case TUL_SisLib_803A6B98: case TUL_SisLib_803A5CC4:
        break;
      default:
        out.push_back(s);
    }
  }
  return out;
}

// The rows are filled by position, so the order of these fields must stay in step with the table.
// The state before the frame comes first, then the state expected after it.
struct ColumnCase {
  const char* what;
  u32 events;
  u8 mode, song, playing, bank, lock;
  f32 music_fade, sfx_fade;
  u8 mode_after, song_after, playing_after, bank_after;
  f32 music_fade_after;
  std::vector<std::string> calls;
};

TEST(MnSoundTestReading, TheColumnProcActsOnOneEventAFrameInItsOrder) {
  const std::string upd = "8024A790(80800000)";
  // Several rows press two buttons to fix the order of the checks: B and up win over A, A wins
  // over left, and left wins over right. Rows without the volume update at the end are frames that
  // stop early, by leaving, switching panel, changing proc or the opening lock. In the last row
  // both fades reach zero or less in one frame, and the music is stopped before the sounds are
  // keyed off.
  const ColumnCase cases[] = {
      {"B leaves", 0x20 | 0x200, 0, 3, 80, 0, 0, 1, 1, 0, 3, 80, 0, 1,
       {"80229894(5, 2, 3)", "80023694()", "801603B0()", "8015ECB0()", "80023F28(2A)"}},
      {"up to the sound panel", 0x1 | 0x200, 0, 3, 80, 0, 0, 1, 1, 1, 3, 80, 0, 1,
       {"8024ABF8(80800000, 0)", "8024AD58(80800000, 1)"}},
      {"down back to music during the opening", 0x2, 1, 3, 80, 0, 1, 1, 1, 0, 3, 80, 0, 1,
       {"8024ABF8(80800000, 1)", "8024AD58(80800000, 0)"}},
      {"A during the opening does nothing but fade", 0x200, 0, 3, 80, 0, 1, 0.5f, 1, 0, 3, 80, 0, 0.48f, {}},
      {"A on the sound panel enters number entry", 0x200 | 0x4, 1, 3, 80, 7, 0, 1, 1, 2, 3, 80, 7, 1,
       {"8024AA70(80800000, 2)", "8038FE24(80830000)", "8038FD54(80820000, 8024AED0, 0)"}},
      {"A on the playing song stops it", 0x200, 0, 5, 5, 0, 0, 1, 1, 0, 5, 80, 0, 1, {"800236DC()", upd}},
      {"A on another song plays it from full volume", 0x200, 0, 5, 9, 0, 0, 0.5f, 1, 0, 5, 5, 0, 1,
       {"80024614(5A)", "80023F28(A0000005)", "80023090(A0000005)", "8015ED68(A0000005)", upd}},
      {"START from full volume fades", 0x100, 0, 5, 5, 0, 0, 1, 1, 0, 5, 5, 0, 0.98f, {upd}},
      {"START during a fade lets it run", 0x100, 0, 5, 5, 0, 0, 0.5f, 1, 0, 5, 5, 0, 0.48f, {upd}},
      {"left on song 0", 0x4, 0, 0, 80, 0, 0, 1, 1, 0, 79, 80, 0, 1, {"8024A958(80800000)", upd}},
      {"right on song 79", 0x8, 0, 79, 80, 0, 0, 1, 1, 0, 0, 80, 0, 1, {"8024A958(80800000)", upd}},
      {"left and right: left", 0xC, 0, 40, 80, 0, 0, 1, 1, 0, 39, 80, 0, 1, {"8024A958(80800000)", upd}},
      {"left on bank 0", 0x4, 1, 0, 80, 0, 0, 1, 1, 1, 0, 80, 29, 1, {upd}},
      {"right on bank 29", 0x8, 1, 0, 80, 29, 0, 1, 1, 1, 0, 80, 0, 1, {upd}},
      {"right on bank 12", 0x8, 1, 0, 80, 12, 0, 1, 1, 1, 0, 80, 13, 1, {upd}},
      {"number entry is the sound panel here", 0x4, 2, 0, 80, 3, 0, 1, 1, 2, 0, 80, 2, 1, {upd}},
      {"the last music fade step stops the song", 0, 0, 5, 5, 0, 0, 0.02f, 0.01f, 0, 5, 80, 0, 1,
       {"800236DC()", "80023694()", upd}},
  };
  for (const ColumnCase& k : cases) {
    SCOPED_TRACE(k.what);
    SoundTest t;
    banks(t);
    t.events = k.events;
    t.f.set_u8(kMode, k.mode);
    t.f.set_u8(kSong, k.song);
    t.f.set_u8(kPlaying, k.playing);
    t.f.set_u8(kBank, k.bank);
    // A nonzero number makes the reset on a bank change visible.
    t.f.set_u16(kNumber, 0x8123);
    t.f.set_u8(kLock, k.lock);
    t.f.set_f32(kMusicFade, k.music_fade);
    t.f.set_f32(kSfxFade, k.sfx_fade);
    // Set in every row but checked only where B is pressed, since B is what clears it.
    t.f.set_u8(kMenu + 0x11, 1);
    t.run(kColumnInput, {kInput});
    EXPECT_EQ(shown_calls(t), k.calls);
    EXPECT_EQ(rt::read8(t.f.cpu(), kMode), k.mode_after);
    EXPECT_EQ(rt::read8(t.f.cpu(), kSong), k.song_after);
    EXPECT_EQ(rt::read8(t.f.cpu(), kPlaying), k.playing_after);
    EXPECT_EQ(rt::read8(t.f.cpu(), kBank), k.bank_after);
    EXPECT_EQ(f32_at(t, kMusicFade), k.music_fade_after);
    // The word before the events is cleared together with storing them.
    EXPECT_EQ(rt::read32(t.f.cpu(), kMenu + 8), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kMenu + 12), k.events);
    if (k.events & 0x20) {
      EXPECT_EQ(rt::read8(t.f.cpu(), kMenu + 0x11), 0u);
    }
    // The number goes back to 0 only when the bank moved. Keeping it would point at a sound of the
    // bank just left.
    const bool bank_moved = k.bank_after != k.bank;
    EXPECT_EQ(rt::read16(t.f.cpu(), kNumber), bank_moved ? 0u : 0x8123u);
    if (bank_moved) {
      const auto look = t.f.calls_to(lb_80011E24).at(0);
      EXPECT_EQ(look.arg(4), look.sp + ((k.events & 0x4) ? 72u : 60u));
      EXPECT_EQ(look.arg(5), 21u);
      // The frame depends on the slot reached: going left from slot 0 gives slot 29 and so -32.
      EXPECT_EQ(t.f.calls_to(TUL_JObjReqAnimAll).at(0).farg(1), -f64(k.bank_after + 3));
      EXPECT_EQ(t.calls_to(mn_8022F3D8), (std::vector<std::string>{"8022F3D8(80901500, FF, A0)"}));
    }
    // True only for the row that starts a song. A stopped song ends at 80, and in the START rows
    // the playing song does not change.
    if (k.playing_after != 80 && k.playing != k.playing_after) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kMusicVolume), 0x5Au);
      const auto look = t.f.calls_to(lb_80011E24).at(0);
      EXPECT_EQ(look.arg(4), look.sp + 84);
      EXPECT_EQ(look.arg(5), 4u);
      const auto req = t.f.calls_to(TUL_JObjReqAnimAll).at(0);
      EXPECT_EQ(req.arg(3), 0x80900400u);
      // The label's frame comes from mn_8022F298, whose stub returns the fixture's 7.5.
      EXPECT_EQ(req.farg(1), 7.5);
    }
  }
}

TEST(MnSoundTestReading, PlayingASongWhoseIdIsNotKeptSkipsStoringIt) {
  SoundTest t;
  // Replaces the fixture's stub, which answers 1. A 0 must skip the store while the query itself
  // is still made.
  t.f.stub(lbAudioAx_80023090, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  t.events = 0x200;
  t.f.set_u8(kSong, 60);
  t.run(kColumnInput, {kInput});
  EXPECT_TRUE(t.calls_to(gmMainLib_8015ED68).empty());
  // Song 60 is 0x3C, which shows in the id passed to the query.
  EXPECT_EQ(t.calls_to(lbAudioAx_80023090), (std::vector<std::string>{"80023090(A000003C)"}));
}

TEST(MnSoundTestReading, TheCooldownReadsNoInputAndClearsItsOtherWords) {
  for (const u32 fn : {kColumnInput, kNumberInput}) {
    SoundTest t;
    // With its top bit set the counter must still count as running. Tested as a signed value above
    // zero, it would let the input through.
    t.f.set_u16(kCooldown, 0x8001);
    t.f.set_u16(kCooldown + 2, 0xFFFF);
    t.f.set_u32(kCooldown + 4, 0xFFFFFFFF);
    t.f.set_f32(kMusicFade, 0.5f);
    t.events = 0x200;
    t.run(fn, {kInput});
    EXPECT_TRUE(t.calls().empty());
    EXPECT_EQ(rt::read16(t.f.cpu(), kCooldown), 0x8000u);
    EXPECT_EQ(rt::read16(t.f.cpu(), kCooldown + 2), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCooldown + 4), 0u);
    // A running fade also stands still during the cooldown.
    EXPECT_EQ(f32_at(t, kMusicFade), 0.5f);
  }
}

// Filled by position like the column cases. The bank and the mode before the frame are the same in
// every row, so they are set in the loop.
struct NumberCase {
  const char* what;
  u32 events, count;
  u16 number;
  u8 lock;
  f32 sfx_fade;
  u16 number_after;
  u8 mode_after;
  f32 sfx_fade_after;
  std::vector<std::string> calls;
  u32 buffer_slot;  // the text buffer's offset in the frame, 0 when no text is written
};

TEST(MnSoundTestReading, TheNumberEntryProcPlaysWrapsAndLeavesOnOneEventAFrame) {
  const std::string upd = "8024A790(80800000)";
  // Bank slot 4 names bank 51 (0x33).
  const NumberCase cases[] = {
      {"B keys off and goes back", 0x20 | 0x200, 6, 3, 0, 1, 3, 1, 1,
       {"80023694()", "8024AA70(80800000, 1)", "8038FE24(80830000)", "8038FD54(80820000, 8024B2B0, 0)"}, 0},
      {"the opening lock", 0x200, 6, 3, 1, 1, 3, 2, 1, {}, 0},
      {"A plays one sound at a time", 0x200 | 0x4, 6, 3, 0, 0.5f, 3, 2, 1,
       {"80023968(33)", "800245F4(5A)", "80023A44(33, 3)", "80023694()", "80023B24(5003)", upd}, 0},
      {"START from full volume", 0x100, 6, 3, 0, 1, 3, 2, 0.98f, {"80023968(33)", upd}, 0},
      {"START during a fade", 0x100, 6, 3, 0, 0.5f, 3, 2, 0.48f, {"80023968(33)", upd}, 0},
      {"left on 0 wraps to the last sound", 0x4, 6, 0, 0, 1, 5, 2, 1, {"80023968(33)", upd}, 100},
      {"left on 4", 0x4, 6, 4, 0, 1, 3, 2, 1, {"80023968(33)", upd}, 100},
      {"right on the last sound wraps to 0", 0x8, 6, 5, 0, 1, 0, 2, 1, {"80023968(33)", upd}, 80},
      {"right past a count that shrank", 0x8, 6, 0x9000, 0, 1, 0, 2, 1, {"80023968(33)", upd}, 80},
      {"right on 2", 0x8, 6, 2, 0, 1, 3, 2, 1, {"80023968(33)", upd}, 80},
      {"the last sound fade step keys off", 0, 6, 2, 0, 0.02f, 2, 2, 1, {"80023694()", "80023968(33)", upd}, 0},
  };
  for (const NumberCase& k : cases) {
    SCOPED_TRACE(k.what);
    SoundTest t;
    banks(t);
    t.events = k.events;
    t.count = k.count;
    t.f.set_u8(kMode, 2);
    t.f.set_u8(kBank, 4);
    t.f.set_u16(kNumber, k.number);
    t.f.set_u8(kLock, k.lock);
    t.f.set_f32(kSfxFade, k.sfx_fade);
    // The last of the record's four text words holds the number text. A nonzero old pointer is
    // needed for the destroy call to happen.
    t.f.set_u32(kData + 28, 0x80870000);
    t.run(kNumberInput, {kInput});
    EXPECT_EQ(shown_calls(t), k.calls);
    EXPECT_EQ(rt::read16(t.f.cpu(), kNumber), k.number_after);
    EXPECT_EQ(rt::read8(t.f.cpu(), kMode), k.mode_after);
    EXPECT_EQ(f32_at(t, kSfxFade), k.sfx_fade_after);
    if (k.buffer_slot != 0) {
      // The old text goes, the new one shows the number from the frame's buffer.
      EXPECT_EQ(t.calls_to(TUL_SisLib_803A5CC4), (std::vector<std::string>{"803A5CC4(80870000)"}));
      EXPECT_EQ(rt::read32(t.f.cpu(), kData + 28), 0x80860000u);
      const auto digits = t.f.calls_to(mn_8022EA08).at(0);
      // The digits are formatted into the buffer and then printed from the same offset, so both
      // calls must agree on it.
      EXPECT_EQ(digits.arg(3), digits.sp + k.buffer_slot);
      EXPECT_EQ(digits.arg(4), k.number_after);
      const auto print = t.f.calls_to(TUL_SisLib_803A6B98).at(0);
      EXPECT_EQ(print.arg(3), 0x80860000u);
      EXPECT_EQ(print.arg(4), print.sp + k.buffer_slot);
      EXPECT_EQ(rt::read8(t.f.cpu(), 0x8086004A), 1u);
      EXPECT_EQ(f32_at(t, 0x80860008), 18.0f);
      EXPECT_EQ(f32_at(t, 0x80860024), 0.03999999910593033f);
    } else {
      // Without a step left or right the number text must not be written again.
      EXPECT_TRUE(t.f.calls_to(mn_8022EA08).empty());
    }
    // Only the row where A plays a sound has these two bits. It must also store the volume it set
    // and pose joint 13.
    if (k.events == (0x200 | 0x4)) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kSfxVolume), 0x5Au);
      const auto look = t.f.calls_to(lb_80011E24).at(0);
      EXPECT_EQ(look.arg(4), look.sp + 124);
      EXPECT_EQ(look.arg(5), 13u);
    }
  }
}

// With no sounds there is no last number to wrap to: left from 0 must not store 0xFFFF, and right
// must not move to 1.
TEST(MnSoundTestReading, AnEmptyBankKeepsTheNumberAt0AndPlaysNothing) {
  for (const u32 events : {0x4u, 0x200u, 0x8u}) {
    SCOPED_TRACE(events);
    SoundTest t;
    banks(t);
    t.events = events;
    t.count = 0;
    t.f.set_u8(kMode, 2);
    t.f.set_u16(kNumber, 0);
    t.run(kNumberInput, {kInput});
    EXPECT_EQ(rt::read16(t.f.cpu(), kNumber), 0u);
    EXPECT_TRUE(t.calls_to(lbAudioAx_80023B24).empty());
    EXPECT_TRUE(t.calls_to(lbAudioAx_80023A44).empty());
  }
}

// The drivers are the calls that advance a joint's animation; frame is what they report as the
// current position.
struct ProcCase {
  const char* what;
  u32 proc;
  u8 menu, mode, playing;
  f64 frame;  // returned by the drivers
  std::vector<std::string> calls;
};

TEST(MnSoundTestReading, TheScreenProcsHandOverOnTheExactEndFrameOrWhenTheMenuIsLeft) {
  SoundTest probe;
  // Chosen so that every float here is exact, since the end frame is compared with the driver's
  // result. They are written into the tables that the procs hand to the drivers.
  const f32 open_end = 31.0f, close_start = 40.0f, close_end = 52.0f;
  const std::vector<std::string> drops = {"803A5CC4(80870010)", "803A5CC4(80870014)", "803A5CC4(80870018)",
                                          "803A5CC4(8087001C)"};
  // Puts the four destroyed texts between the change of proc and what follows, because that is
  // their place in the order of calls.
  auto with_drops = [&drops](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), drops.begin(), drops.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The opening hands over to idle at 31 exactly, but not at 30.999998. When the menu byte is no
  // longer 27, opening and idle both change to closing and destroy the texts, and idle also puts
  // its three joints on frame 40, where the closing range starts. Closing ignores the menu byte
  // and frees the screen at 52.
  const ProcCase cases[] = {
      {"opening on its end frame", kOpening, 27, 0, 80, open_end,
       {"8022EE84(80900B00, 803EF0A8, 80)", "8022EE84(80900200, 803EF0A8, 80)", "8022EFD8(80900100, 803EF0A8)",
        "8038FE24(80830000)", "8038FD54(80800000, 8024B8B4, 0)", "8024A958(80800000)"}},
      {"opening short of its end", kOpening, 27, 0, 80, 30.999998,
       {"8022EE84(80900B00, 803EF0A8, 80)", "8022EE84(80900200, 803EF0A8, 80)", "8022EFD8(80900100, 803EF0A8)"}},
      {"opening left", kOpening, 5, 0, 80, open_end,
       with_drops({"8038FE24(80830000)", "8038FD54(80800000, 8024B7E4, 0)"}, {})},
      {"idle on music with a song", kIdle, 27, 0, 9, 0,
       {"8022EC18(80900500, 803EF0C0, 80)", "8022EC18(80900400, 803EF0D8, 80)", "8022EC18(80900D00, 803EF0E4, 80)"}},
      {"idle in number entry", kIdle, 27, 2, 80, 0,
       {"8022EC18(80900E00, 803EF0C0, 80)", "8022EC18(80900D00, 803EF0E4, 80)"}},
      {"idle left", kIdle, 5, 1, 9, 0,
       with_drops({"8038FE24(80830000)", "8038FD54(80800000, 8024B7E4, 0)"},
                  {"8036F934(80900B00, 40)", "80370780(80900B00)", "8036F934(80900200, 40)", "80370780(80900200)",
                   "8036F934(80900100, 40)", "80370780(80900100)"})},
      {"closing on its end frame", kClosing, 5, 0, 80, close_end,
       {"8022EFD8(80900B00, 803EF0B4)", "8022EFD8(80900200, 803EF0B4)", "8022EFD8(80900100, 803EF0B4)",
        "80390228(80800000)"}},
      {"closing short of its end", kClosing, 5, 0, 80, 51.0,
       {"8022EFD8(80900B00, 803EF0B4)", "8022EFD8(80900200, 803EF0B4)", "8022EFD8(80900100, 803EF0B4)"}},
  };
  for (const ProcCase& k : cases) {
    SCOPED_TRACE(k.what);
    SoundTest t;
    t.f.set_f32(0x803EF0AC, open_end);
    t.f.set_f32(0x803EF0B4, close_start);
    t.f.set_f32(0x803EF0B8, close_end);
    t.f.set_u8(kMenu, k.menu);
    t.f.set_u8(kMode, k.mode);
    t.f.set_u8(kPlaying, k.playing);
    // The lock starts set, so the single row that clears it stands out.
    t.f.set_u8(kLock, 1);
    for (u32 i = 0; i < 4; ++i) t.f.set_u32(kData + 16 + 4 * i, 0x80870010 + 4 * i);
    t.frame = k.frame;
    t.run(k.proc, {kScreen});
    std::vector<std::string> got;
    // Joint lookups are left out, since the joint addresses in the driver calls already show which
    // ones were fetched.
    for (const std::string& s : t.calls())
      if (s.rfind("80011E24", 0) != 0) got.push_back(s);
    EXPECT_EQ(got, k.calls);
    const bool opened = k.proc == kOpening && k.menu == 27 && k.frame == open_end;
    EXPECT_EQ(rt::read8(t.f.cpu(), kLock), opened ? 0u : 1u);
    // The text words must be zeroed along with the destroy calls, or a later step could destroy
    // the same text twice.
    const bool dropped = k.menu != 27 && k.proc != kClosing;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(t.f.cpu(), kData + 16 + 4 * i), dropped ? 0u : 0x80870010 + 4 * i);
  }
}

TEST(MnSoundTestReading, ThePanelPosesReadOnlyTheLowByteOfTheirFlag) {
  struct Case {
    u32 fn, flag;
    f64 pose;
    u32 passed;
  };
  // The flag is cut to an unsigned byte: 0x100 counts as 0, and 0x1FF poses the music panel at
  // 255, not -1. The sound panel turns any nonzero byte into pose 1 but hands the byte itself to
  // the number box, so 0x302 gives pose 1 and passes 2.
  const Case cases[] = {{kMusicPose, 0x100, 0.0, 0}, {kMusicPose, 0x1FF, 255.0, 0},
                        {kSoundPose, 0x100, 0.0, 0}, {kSoundPose, 0x302, 1.0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:08X} {:x}", k.fn, k.flag));
    // Only the pose function under test is left ported; the number box it may call stays stubbed,
    // so its argument can be read.
    SoundTest t({k.fn});
    t.run(k.fn, {kScreen, k.flag});
    const auto req = t.f.calls_to(TUL_JObjReqAnimAll).at(0);
    EXPECT_EQ(req.farg(1), k.pose);
    if (k.fn == kSoundPose) {
      // Only the low byte of the argument is compared, so whatever the caller leaves in the upper
      // bits does not matter.
      EXPECT_EQ(t.f.calls_to(kNumberBox).at(0).arg(4) & 0xFF, k.passed);
    }
  }
}

}  // namespace
}  // namespace korv::game::mn_sound_test_reading
