// The sound test's debug menu: its entries filled from the data file's
// record, and the callbacks that play songs and sound effects, set the
// volumes, the sound mode and the effect level, and leave the test.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/empty_ports.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_soundtest {
namespace {

namespace at {
// These constants are guest addresses. They name the caller and the callee as template arguments
// of the call helpers, and they key the port table at the end.
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023B24 = 0x80023B24;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_800245D4 = 0x800245D4;
constexpr u32 lbAudioAx_800245F4 = 0x800245F4;
constexpr u32 lbAudioAx_80024614 = 0x80024614;
constexpr u32 lbAudioAx_80024634 = 0x80024634;
constexpr u32 lbAudioAx_80024BD0 = 0x80024BD0;
constexpr u32 lbAudioAx_80024C08 = 0x80024C08;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 un_802FF7DC = 0x802FF7DC;
constexpr u32 un_802FF884 = 0x802FF884;
constexpr u32 un_802FF88C = 0x802FF88C;
constexpr u32 un_802FF934 = 0x802FF934;
constexpr u32 un_802FF958 = 0x802FF958;
constexpr u32 un_802FF99C = 0x802FF99C;
constexpr u32 un_802FF9DC = 0x802FF9DC;
constexpr u32 un_802FFB58 = 0x802FFB58;
constexpr u32 un_802FFBAC = 0x802FFBAC;
constexpr u32 un_802FFC30 = 0x802FFC30;
constexpr u32 un_802FFC6C = 0x802FFC6C;
constexpr u32 fn_802FFCC8 = 0x802FFCC8;
constexpr u32 un_80302DF0 = 0x80302DF0;
constexpr u32 un_80302DF8 = 0x80302DF8;
constexpr u32 un_804D5850 = 0x804D5850;  // volume of lbAudioAx_800245D4
constexpr u32 un_804D5854 = 0x804D5854;  // volume of lbAudioAx_800245F4
constexpr u32 un_804D5858 = 0x804D5858;  // volume of lbAudioAx_80024614
constexpr u32 un_804D585C = 0x804D585C;  // song playing, -1 none
constexpr u32 un_804D6DA8 = 0x804D6DA8;  // the sound-test record
constexpr u32 un_804D6DAC = 0x804D6DAC;  // effect level
constexpr u32 un_804D6DB0 = 0x804D6DB0;  // selected group
constexpr u32 un_804D6DB4 = 0x804D6DB4;  // selected sound index
constexpr u32 un_804D6DB8 = 0x804D6DB8;  // selected song
constexpr u32 un_804D6DBC = 0x804D6DBC;  // sound mode choice
constexpr u32 un_804D6DC0 = 0x804D6DC0;  // music paused
}  // namespace at

// The record of the data file.
namespace sound_test {
// Byte offsets of 32-bit words in the record. group_counts and sound_ids hold the addresses of
// word tables, so reading an entry of those takes one more read.
constexpr u32 songs = 0;
constexpr u32 song_names = 4;
constexpr u32 entry6_strings = 8;
constexpr u32 sound_names = 12;
constexpr u32 sounds = 16;
constexpr u32 sound_ids = 20;
constexpr u32 group_counts = 24;
constexpr u32 entry8_strings = 28;
}  // namespace sound_test

// Fields of the entry array the set-up fills.
constexpr u32 kEntry1Strings = 0x803F9FD0;
// Min and max fields hold singles, whereas the strings fields receive words copied unchanged from
// the record.
constexpr u32 kEntry1Max = 0x803F9FDC;
constexpr u32 kEntry6Strings = 0x803FA070;
constexpr u32 kEntry7Strings = 0x803FA090;
constexpr u32 kEntry7Min = 0x803FA098;
constexpr u32 kEntry7Max = 0x803FA09C;
constexpr u32 kEntry8Strings = 0x803FA0B0;
constexpr u32 kFileName = 0x803FA104;
constexpr u32 kSymbolName = 0x803FA110;

constexpr u32 kFullVolume = 127;
// Differs from a selected song counted from 0, so the first confirm after a reset or a cancel
// starts the song instead of toggling the pause.
constexpr u32 kNoSong = 0xFFFFFFFFu;
constexpr u32 kMenuText = 4;  // DebugMenu's window
constexpr u32 kCellWidthBits = 0x41800000;   // 16.0
constexpr u32 kCellHeightBits = 0x42000000;  // 32.0
// The event codes reach the callbacks in r3. Codes other than these two fall through the tests
// below without playing or stopping anything.
constexpr u32 kCancel = 0;
constexpr u32 kConfirm = 1;

// The record's address is read from guest memory on each use, so these helpers work only once
// un_802FF7DC has loaded the data file.
u32 record(Cpu& cpu) { return rt::read32(cpu, at::un_804D6DA8); }
u32 record_word(Cpu& cpu, u32 field) { return rt::read32(cpu, record(cpu) + field); }
// A signed word converted to single through the K-th conversion of Function.
template <u32 Function, u32 K>
void store_int_as_single(Cpu& cpu, u32 addr, u32 value) {
  // frsp rounds to single, which is exact up to 16777216. K must differ between the conversions of
  // one function: un_802FF7DC uses 0 and 1.
  store_f32(cpu, addr, ppc::frsp(int_to_float<Function>(cpu, K, value, true)));
}

template <u32 Caller>
void full_volume(Cpu& cpu) {
  // Sets the three volumes in the audio code but leaves the words un_804D5850 to un_804D5858
  // alone. un_802FF88C resets those words itself, so the menu and the audio agree when the test
  // starts.
  call_args<Caller, at::lbAudioAx_800245D4>(cpu, kFullVolume);
  call_args<Caller, at::lbAudioAx_800245F4>(cpu, kFullVolume);
  call_args<Caller, at::lbAudioAx_80024614>(cpu, kFullVolume);
}

// Must run before the menu is used: the load comes first because the record_word reads after it go
// through the pointer at un_804D6DA8.
void un_802FF7DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  clear_float_args_flag(cpu);
  call_args<at::un_802FF7DC, at::lbArchive_LoadSymbols>(cpu, kFileName, at::un_804D6DA8, kSymbolName, 0);
  // The record stores the count as an integer, but the entry's limit is a single, hence the
  // conversion rather than a plain copy.
  store_int_as_single<at::un_802FF7DC, 0>(cpu, kEntry1Max, record_word(cpu, sound_test::songs));
  rt::write32(cpu, kEntry1Strings, record_word(cpu, sound_test::song_names));
  rt::write32(cpu, kEntry6Strings, record_word(cpu, sound_test::entry6_strings));
  rt::write32(cpu, kEntry7Strings, record_word(cpu, sound_test::sound_names));
  store_int_as_single<at::un_802FF7DC, 1>(cpu, kEntry7Max, record_word(cpu, sound_test::sounds));
  rt::write32(cpu, kEntry8Strings, record_word(cpu, sound_test::entry8_strings));
}

void un_802FF88C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // State is reset before the menu is touched: volumes at 127, selections at 0, not paused.
  rt::write32(cpu, at::un_804D5858, kFullVolume);
  rt::write32(cpu, at::un_804D6DB8, 0);
  rt::write32(cpu, at::un_804D5854, kFullVolume);
  rt::write32(cpu, at::un_804D5850, kFullVolume);
  rt::write32(cpu, at::un_804D6DB4, 0);
  rt::write32(cpu, at::un_804D6DB0, 0);
  rt::write32(cpu, at::un_804D6DC0, 0);
  // With song 0 selected and -1 recorded as playing, the two differ, so the first confirm plays
  // song 0. A 0 here would make that confirm toggle the pause instead.
  rt::write32(cpu, at::un_804D585C, kNoSong);
  // The choice starts from the value the audio code returns rather than a fixed default;
  // un_802FF934 later passes the same word back to the audio code.
  rt::write32(cpu, at::un_804D6DBC, call_from<at::un_802FF88C, at::lbAudioAx_80024BD0>(cpu));
  call_from<at::un_802FF88C, at::lbAudioAx_800236DC>(cpu);
  full_volume<at::un_802FF88C>(cpu);
  // Fetches the current debug menu word. When it is not 0, the menu's callback word at offset 12
  // is set to fn_802FFCC8, which is a port that just returns 0.
  const u32 menu = call_from<at::un_802FF88C, at::un_80302DF0, 0>(cpu);
  if (menu != 0) call_args<at::un_802FF88C, at::un_80302DF8>(cpu, menu, at::fn_802FFCC8);
  const u32 current = call_from<at::un_802FF88C, at::un_80302DF0, 1>(cpu);
  // The cell size is written as the raw bits of a single, so no float register or conversion is
  // involved.
  rt::write32(cpu, rt::read32(cpu, current + kMenuText) + 8, kCellWidthBits);
  rt::write32(cpu, rt::read32(cpu, current + kMenuText) + 12, kCellHeightBits);
  cpu.regs.gpr[3] = 1;
}

void un_802FF934(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Sets no r3 of its own, unlike the callbacks around it, so the call's own r3 is what remains on
  // return.
  call_args<at::un_802FF934, at::lbAudioAx_80024C08>(cpu, rt::read32(cpu, at::un_804D6DBC));
}

void un_802FF958(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The words are cut to a byte for the audio code: 127 passes as 127, while 256 would pass as 0.
  call_args<at::un_802FF958, at::lbAudioAx_800245F4>(cpu, rt::read32(cpu, at::un_804D5854) & 0xFF);
  call_args<at::un_802FF958, at::lbAudioAx_80024614>(cpu, rt::read32(cpu, at::un_804D5858) & 0xFF);
  call_args<at::un_802FF958, at::lbAudioAx_800245D4>(cpu, rt::read32(cpu, at::un_804D5850) & 0xFF);
  cpu.regs.gpr[3] = 0;
}

void un_802FF99C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The event is saved first, because the call below may overwrite r3.
  const u32 event = cpu.regs.gpr[3];
  // The effect level is applied before the event is handled, so a sound started by a confirm
  // follows the new level. It is sent for other events too.
  call_args<at::un_802FF99C, at::lbAudioAx_80024634>(cpu, rt::read32(cpu, at::un_804D6DAC) & 0xFF);
  call_args<at::un_802FF99C, at::un_802FFB58>(cpu, event);
  cpu.regs.gpr[3] = 0;
}

void un_802FF9DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Turns the selected group into a range of sound indices. With counts 5, 3 and 7 and group 2,
  // the sum is 5 + 3 = 8, so the minimum is 8 and the maximum 8 + 7 = 15. Group 0 skips the loop
  // and gives 0 and 5.
  rt::write32(cpu, at::un_804D6DB4, 0);
  for (i32 i = 0; i < i32(rt::read32(cpu, at::un_804D6DB0)); ++i)
    rt::write32(cpu, at::un_804D6DB4,
                rt::read32(cpu, at::un_804D6DB4) + rt::read32(cpu, record_word(cpu, sound_test::group_counts) + 4 * u32(i)));
  // The running sum is built in the selected-sound word itself, so changing the group also moves
  // the selection to that group's first sound.
  const u32 first = rt::read32(cpu, at::un_804D6DB4);
  store_int_as_single<at::un_802FF9DC, 0>(cpu, kEntry7Min, first);
  const u32 group = rt::read32(cpu, at::un_804D6DB0);
  store_int_as_single<at::un_802FF9DC, 1>(cpu, kEntry7Max,
                      rt::read32(cpu, at::un_804D6DB4) +
                          rt::read32(cpu, record_word(cpu, sound_test::group_counts) + 4 * group));
  cpu.regs.gpr[3] = 0;
}

void un_802FFB58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 event = cpu.regs.gpr[3];
  // Cancel makes the lbAudioAx_80023694 call alone; confirm makes it before starting a sound. The
  // 0 and 1 tell the two call sites apart.
  if (event == kCancel) {
    call_from<at::un_802FFB58, at::lbAudioAx_80023694, 0>(cpu);
  } else if (event == kConfirm) {
    call_from<at::un_802FFB58, at::lbAudioAx_80023694, 1>(cpu);
    const u32 index = rt::read32(cpu, at::un_804D6DB4);
    // The menu selects an index, not an id: index 3 reads the word at offset 12 of the sound_ids
    // table.
    call_args<at::un_802FFB58, at::lbAudioAx_80023B24>(
        cpu, rt::read32(cpu, record_word(cpu, sound_test::sound_ids) + 4 * index));
  }
  cpu.regs.gpr[3] = 0;
}

void un_802FFBAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 event = cpu.regs.gpr[3];
  if (event == kCancel) {
    call_from<at::un_802FFBAC, at::lbAudioAx_800236DC>(cpu);
    // Forgetting the song makes a later confirm on the same selection start it again rather than
    // toggle the pause.
    rt::write32(cpu, at::un_804D585C, kNoSong);
  } else if (event == kConfirm) {
    // Confirming the song already recorded as playing toggles the pause; another selection starts
    // that song.
    if (rt::read32(cpu, at::un_804D585C) == rt::read32(cpu, at::un_804D6DB8)) {
      // Flips the low bit, 0 to 1 and 1 to 0, and stores it before handing the same value to the
      // audio code.
      const u32 paused = (rt::read32(cpu, at::un_804D6DC0) & 1) == 0 ? 1 : 0;
      rt::write32(cpu, at::un_804D6DC0, paused);
      call_args<at::un_802FFBAC, at::lbAudioAx_80024E50>(cpu, paused);
    } else {
      call_args<at::un_802FFBAC, at::lbAudioAx_80023F28>(cpu, rt::read32(cpu, at::un_804D6DB8));
      // Recording the song is what lets the next confirm on it act as pause.
      rt::write32(cpu, at::un_804D585C, rt::read32(cpu, at::un_804D6DB8));
    }
  }
  cpu.regs.gpr[3] = 0;
}

void un_802FFC30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Leaves the audio at full volume whatever the menu had chosen, and returns 1.
  call_from<at::un_802FFC30, at::lbAudioAx_800236DC>(cpu);
  full_volume<at::un_802FFC30>(cpu);
  cpu.regs.gpr[3] = 1;
}

void un_802FFC6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The event is tested before a call can change r3. The audio is reset before the mode change is
  // requested; other events do nothing but still return 1.
  if (cpu.regs.gpr[3] == kConfirm) {
    call_from<at::un_802FFC6C, at::lbAudioAx_80023694>(cpu);
    call_args<at::un_802FFC6C, at::lbAudioAx_80024030>(cpu, 0);
    call_from<at::un_802FFC6C, at::lbAudioAx_800236DC>(cpu);
    full_volume<at::un_802FFC6C>(cpu);
    call_args<at::un_802FFC6C, at::gm_ChangeGameModeAfterCurrentScene>(cpu, 0);
    call_from<at::un_802FFC6C, at::gm_801A4B60>(cpu);
  }
  cpu.regs.gpr[3] = 1;
}

// Pairs each guest address with its host function and the kind of result it leaves. Two addresses
// share return_zero.
constexpr Port kPorts[] = {
    {at::un_802FF7DC, un_802FF7DC, rt::return_kind::none}, {at::un_802FF884, return_zero, rt::return_kind::r3},
    {at::un_802FF88C, un_802FF88C, rt::return_kind::r3},   {at::un_802FF934, un_802FF934, rt::return_kind::r3},
    {at::un_802FF958, un_802FF958, rt::return_kind::r3},   {at::un_802FF99C, un_802FF99C, rt::return_kind::r3},
    {at::un_802FF9DC, un_802FF9DC, rt::return_kind::r3},   {at::un_802FFB58, un_802FFB58, rt::return_kind::r3},
    {at::un_802FFBAC, un_802FFBAC, rt::return_kind::r3},   {at::un_802FFC30, un_802FFC30, rt::return_kind::r3},
    {at::un_802FFC6C, un_802FFC6C, rt::return_kind::r3},   {at::fn_802FFCC8, return_zero, rt::return_kind::r3},
};
// Entries must stay in ascending address order; a misplaced one stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_soundtest
