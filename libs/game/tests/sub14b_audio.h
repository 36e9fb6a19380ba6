#pragma once
// The sound unit on the port fixture: its functions, the engine and game
// functions it calls (stand-ins that record their calls, with settable
// results), its globals and tables, and the calling code of each function
// planted so that ports finding a return address in guest code find one.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub14b {

// The unit's functions.
namespace fn {
constexpr u32 music_of_character = 0x8002305C, music_flag = 0x80023090, bank_range = 0x800230C8;
constexpr u32 bank_of = 0x80023130, bank_byte3 = 0x80023220, group_list = 0x80023254, substitute = 0x800233EC;
constexpr u32 key_off_all = 0x80023694, key_off = 0x800236B8, stop_music = 0x800236DC, check = 0x80023710;
constexpr u32 music_playing = 0x80023730, play_scaled = 0x80023750, play = 0x800237A8, play_track = 0x80023870;
constexpr u32 load_lists = 0x8002392C, list_count = 0x80023968, list_word = 0x80023A44, play_loaded = 0x80023B24;
constexpr u32 start_stream = 0x80023ED4, play_music = 0x80023F28, interface_sound = 0x80024030;
constexpr u32 play_group5 = 0x800240B4, play_group6 = 0x8002411C, play_tracked = 0x80024184;
constexpr u32 play_139 = 0x80024304, play_group8 = 0x8002438C, play_voice = 0x800243F4, mix_reset = 0x800244F4;
constexpr u32 set_stream_volume = 0x800245D4, set_sfx_volume = 0x800245F4, set_group1_volume = 0x80024614;
constexpr u32 set_send = 0x80024634, mix_update = 0x80024654, set_pan = 0x80024B1C, set_volume = 0x80024B58;
constexpr u32 set_pitch = 0x80024B94, mode_query = 0x80024BD0, mode_set = 0x80024C08, match_reset = 0x80024C84;
constexpr u32 flush_queue = 0x80024D50, stage_send = 0x80024D78, delayed = 0x80024DC4, pause_music = 0x80024E50;
constexpr u32 game_pause = 0x80024E84, silence = 0x80024F08, unsilence = 0x80024F6C, loop_a = 0x80024FDC;
constexpr u32 loop_b = 0x80024FF4, release_a = 0x8002500C, release_b = 0x80025038, switches = 0x80025064;
constexpr u32 debug = 0x80025098, calcPan = 0x800250A0, positional = 0x800251EC, directed = 0x800253D8;
constexpr u32 directed2 = 0x800256BC, positional_once = 0x800259A0, directed_once = 0x800259EC;
constexpr u32 directed_once2 = 0x80025A98, sweep = 0x80025B44, mirrored = 0x80025CBC, volume_sweep = 0x80025E38;
constexpr u32 obj_init = 0x80025FAC, obj_proc = 0x800262A0, obj_free = 0x800263B4, obj_create = 0x800263E8;
constexpr u32 obj_handle = 0x800264E4, obj_stop_target = 0x80026510, obj_stop_one = 0x800265C4;
constexpr u32 pick = 0x80026650, evict = 0x800267B0, recount = 0x800268B4, cancel = 0x800269AC;
constexpr u32 loaded = 0x80026C04, confirmed = 0x80026E58, char_mask = 0x80026E84, stage_mask = 0x80026EBC;
constexpr u32 unrequest = 0x80026F2C, request = 0x8002702C, load_pass = 0x80027168, poll = 0x80027488;
constexpr u32 wait = 0x80027648, match_banks = 0x8002785C, language_reload = 0x80027AB0, stop_all = 0x80027DBC;
constexpr u32 update = 0x80027DF8, pool = 0x8002835C, startup = 0x8002838C, reset = 0x80028690;
constexpr u32 status1 = 0x80028B2C, status2 = 0x80028B4C, fade_step = 0x80028B6C, fade_full = 0x80028B90;
}  // namespace fn

// What the unit calls.
namespace ext {
constexpr u32 AIInit = 0x803507E0, ARInit = 0x80350E9C, ARQInit = 0x803520AC, OSReport = 0x803456A8;
constexpr u32 assert_ = 0x80388220, strcpy = 0x80325A50, shl2i = 0x80322D30, shr2u = 0x80322D54;
// The guest's strcmp.
constexpr u32 strcmp = 0x803258E8;
constexpr u32 IsSettingUS = 0x8000ADD4, IsSavedLanguageUS = 0x8000AE90, LoadSymbols = 0x80016C64;
constexpr u32 wait_step = 0x800195D0, Camera = 0x800307D0, PlayerCharacter = 0x80032330;
constexpr u32 PlayerSlotType = 0x8003241C, ftGetPos = 0x80086644, gm_sound = 0x801603B0, gm_extra = 0x80169370;
constexpr u32 gm_special = 0x8016B184, StageNumber = 0x80225194, StageId = 0x8022519C, itGetPos = 0x8026B294;
constexpr u32 ObjAlloc = 0x8037ABC8, ObjFree = 0x8037AD20, ObjAllocInit = 0x8037AD48, Randi = 0x80380580;
constexpr u32 AllocateBank = 0x80388CB0, BankDeflag = 0x80388FF0, BankDeflagSync = 0x80389084;
constexpr u32 CancelLoad = 0x80388B60, PendingLoads = 0x80388B50, GroupDataRemove = 0x80388E08;
constexpr u32 SFXLoad = 0x803889B8, WaitForLoads = 0x80388B0C, UnloadBank = 0x80388D30;
constexpr u32 UpdateAllVolume = 0x8038AAB0, GetSoundMode = 0x80389094, SetSoundMode = 0x803890B4;
constexpr u32 StreamSetVolume = 0x8038B81C, KeyOff = 0x8038BC20, KeyOffAll = 0x8038BD6C, KeyOffTrack = 0x8038BE64;
constexpr u32 StartParam = 0x8038CFF4, SetPan = 0x8038D2B4, SetVolumeEx = 0x8038D3B8, SetPitchFid = 0x8038D4E4;
constexpr u32 SetMixGroup = 0x8038D914, SFXCheck = 0x8038D9D8, DriverLoad = 0x8038DA70, DriverFree = 0x8038DCFC;
constexpr u32 GetAuxHeapSize = 0x8038E034, SetupAux = 0x8038E30C, DefaultAuxParam = 0x8038E37C;
constexpr u32 InitMultiPStream = 0x8038E498, Status1 = 0x8038E5D4, Status2 = 0x8038E5DC, PauseCh = 0x8038E6C0;
constexpr u32 ResumeCh = 0x8038E844, StreamStart = 0x8038E8EC, DriverStop = 0x8038E968, DriverPause = 0x8038E9A8;
constexpr u32 DriverResume = 0x8038E9E0, DriverCheck = 0x8038EA18, GObjCreate = 0x803901F0, GObjFree = 0x80390228;
constexpr u32 InitUserData = 0x80390B68, SetupProc = 0x8038FD54;
}  // namespace ext

// The unit's globals and tables.
namespace g {
constexpr u32 cur_hps_stem = 0x803BB300, cur_ssm_file = 0x803BB340, cur_hps_file = 0x803BB380;
constexpr u32 char_info = 0x803BB3C0, bank_info = 0x803BB5D0, stage_info = 0x803BB6B0, music_flags = 0x803BB800;
constexpr u32 id_range = 0x803BB8D4, ssm_files = 0x803BBCFC, hps_files = 0x803BC314, char_music = 0x803BC4A0;
constexpr u32 bank_size = 0x803BC4E4, id_pairs = 0x803BC6A4, interface_sounds = 0x803BC918, kind_callbacks = 0x803BCA24;
constexpr u32 pool = 0x80433710, queue_ids = 0x8043373C, queue_frames = 0x80433780, request = 0x804337C4;
constexpr u32 committed = 0x804338A4, state = 0x80433984, handle = 0x80433A64, group_list = 0x80433B44;
constexpr u32 total_bank = 0x804D3870, sound_mode = 0x804D3874, language = 0x804D3878, stream_setting = 0x804D387C;
constexpr u32 synth_volume = 0x804D3880, group1_setting = 0x804D3884, group1_level = 0x804D3888;
constexpr u32 sfx_setting = 0x804D388C, level23 = 0x804D3898, level47 = 0x804D38A0, level8 = 0x804D38A8;
constexpr u32 factor1 = 0x804D38AC, sfx_copy = 0x804D38B0, factor23 = 0x804D38B4, factor47 = 0x804D38B8;
constexpr u32 factor8 = 0x804D38BC, stream_factor = 0x804D38C0, switch1 = 0x804D38C4, switch_sfx = 0x804D38C8;
constexpr u32 fade = 0x804D38CC, ssm_stem_pos = 0x804D38D0, hps_stem_pos = 0x804D38D4, send = 0x804D38D8;
constexpr u32 send_sent = 0x804D38DC, send_copy = 0x804D38E0, pause47 = 0x804D38E4, pause1 = 0x804D38E8;
constexpr u32 loop_factor = 0x804D38EC, handle_a = 0x804D38F0, handle_b = 0x804D38F4, to_synth_mode = 0x804D3928;
constexpr u32 stream_sent = 0x804D63F0, sent1 = 0x804D63F4, sent23 = 0x804D63FC, sent47 = 0x804D6400;
constexpr u32 sent8 = 0x804D6404, debug_enabled = 0x804D6408, hold = 0x804D640C, paused = 0x804D6410;
constexpr u32 cleared = 0x804D6414, music_id = 0x804D6418, flush = 0x804D641C, count_a = 0x804D6420;
constexpr u32 count_b = 0x804D6424, volume_a = 0x804D6428, volume_b = 0x804D642C, frames_a = 0x804D6430;
constexpr u32 frames_b = 0x804D6434, bank_total = 0x804D6438, region0 = 0x804D643C, region1 = 0x804D6440;
constexpr u32 region2 = 0x804D6444, resident_bytes = 0x804D6448, committed_bytes = 0x804D644C;
constexpr u32 to_load_bytes = 0x804D6450, list_set = 0x804D6454;
constexpr u32 plink_head = 0x804D782C;
}  // namespace g

// A store of a word as store_texts gives it.
std::string fmt_store(u32 addr, u32 value);

constexpr u32 kNoSound = 540000, kStopTrack = 540001;
constexpr u32 kOne = 0x3F800000, kFifth = 0x3E4CCCCD;

class Audio : public ::testing::Test {
 protected:
  Audio();

  rt::Cpu& cpu() { return f.cpu(); }
  rt::Regs& regs() { return f.cpu().regs; }
  u32 r32(u32 a) { return rt::read32(cpu(), a); }
  i32 s32(u32 a) { return i32(r32(a)); }
  u8 r8(u32 a) { return rt::read8(cpu(), a); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void wf(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
  f32 rf(u32 a) { return std::bit_cast<f32>(r32(a)); }
  // A NUL-ended text at addr, and the text found there.
  void set_text(u32 addr, std::string_view text);
  std::string text(u32 addr);
  // Calls addr with r3, r4, ... and answers r3.
  u32 run(u32 addr, std::vector<u32> args = {});
  // Calls addr and gives its stores outside the stack ("ADDR: BYTES").
  std::vector<std::string> stores(u32 addr);
  // The argument registers r3.. of each call of target, n of them.
  std::vector<std::vector<u32>> args_of(u32 target, u32 n);
  // Where each call of target since the last clear_calls returns to, as an
  // offset from caller: two sites of one callee swapped show here.
  std::vector<u32> return_offsets(u32 caller, u32 target);
  // The targets of the recorded calls, in order, leaving out those named.
  std::vector<u32> targets(std::vector<u32> leave_out = {});
  void clear_calls();
  // The result a stand-in gives in r3 (held for every call).
  void answer(u32 target, u32 r3);
  // Results given in turn (the last one then stays).
  void answers(u32 target, std::vector<u32> r3s);
  // A stand-in of its own.
  void on(u32 target, std::function<void(rt::Cpu&)> effect);
  // Fills the four per-bank words of every index 0..55.
  void fill_bank_words(u32 request, u32 committed, u32 state, u32 handle);

  testing::PortFixture f;

 private:
  void install(u32 target);
  std::map<u32, std::vector<u32>> results_;
  std::map<u32, std::function<void(rt::Cpu&)>> effects_;
  std::map<u32, std::size_t> served_;
  std::size_t first_call_ = 0;
};

}  // namespace korv::game::sub14b
