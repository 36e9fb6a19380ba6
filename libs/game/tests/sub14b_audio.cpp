#include "sub14b_audio.h"

#include <fmt/format.h>

#include "sub8_call_sites.h"

namespace korv::game::sub14b {
namespace {

using namespace fn;  // NOLINT: the call-site table below reads as the unit's own code
using namespace ext;  // NOLINT

// The callees of each function of the unit (the first word of a list is the
// function), as its steps call them.
const std::vector<sub8::CallSites>& unit_call_sites() {
  static const std::vector<sub8::CallSites> sites = {
      {substitute, {confirmed}},
      {key_off_all, {KeyOffAll}},
      {key_off, {KeyOff}},
      {stop_music, {DriverStop}},
      {check, {SFXCheck}},
      {music_playing, {DriverCheck}},
      {play_scaled, {StartParam}},
      {play, {StartParam}},
      {play_track, {play_scaled, KeyOffTrack, StartParam}},
      {load_lists, {LoadSymbols}},
      {list_count, {IsSettingUS, IsSavedLanguageUS}},
      {list_word, {IsSettingUS, IsSavedLanguageUS}},
      {play_loaded, {KeyOffAll, UnloadBank, ext::strcpy, SFXLoad, WaitForLoads, StartParam}},
      {start_stream, {StreamStart}},
      {play_music, {ext::strcpy, ext::strcmp, DriverStop, start_stream}},
      {interface_sound, {StartParam}},
      {play_group5, {StartParam}},
      {play_group6, {StartParam}},
      {play_tracked, {StartParam}},
      {play_139, {StartParam}},
      {play_group8, {StartParam}},
      {play_voice, {StartParam}},
      {mix_reset, {gm_sound}},
      {mix_update, {StreamSetVolume, UpdateAllVolume, SetMixGroup}},
      {set_pan, {SetPan}},
      {set_volume, {SetVolumeEx}},
      {set_pitch, {SetPitchFid}},
      {mode_query, {GetSoundMode}},
      {mode_set, {SetSoundMode}},
      {match_reset, {KeyOffTrack, ResumeCh}},
      {flush_queue, {match_reset}},
      {stage_send, {StageNumber, StageId}},
      {pause_music, {DriverPause, DriverResume}},
      {game_pause, {PauseCh, ResumeCh}},
      {silence, {StreamSetVolume, PauseCh}},
      {unsilence, {StreamSetVolume, ResumeCh}},
      {positional, {Camera, itGetPos, ftGetPos}},
      {positional_once, {positional}},
      {directed_once, {fn::calcPan}},
      {directed_once2, {fn::calcPan}},
      {obj_init, {Randi, play_scaled, KeyOffTrack}},
      {obj_proc, {sub8::kThroughPointer, GObjFree, SetPan, SetVolumeEx}},
      {obj_free, {ObjFree}},
      {obj_create, {GObjCreate, ObjAlloc, GObjFree, InitUserData, SetupProc, obj_init}},
      {obj_stop_target, {KeyOff, GObjFree}},
      {obj_stop_one, {KeyOff, GObjFree}},
      {evict, {GroupDataRemove, BankDeflag, BankDeflagSync}},
      {cancel, {PendingLoads, CancelLoad, WaitForLoads, UnloadBank}},
      {loaded, {ext::strcpy, SFXLoad}},
      {stage_mask, {StageId, shl2i}},
      {unrequest, {shr2u}},
      {request, {shr2u}},
      {load_pass, {cancel, recount, evict, OSReport, assert_, pick, ext::strcpy, SFXLoad}},
      {wait, {WaitForLoads}},
      {match_banks, {gm_special, PlayerCharacter, gm_extra, PlayerSlotType, StageNumber, StageId, shl2i, unrequest,
                     request, load_pass, poll, WaitForLoads}},
      {language_reload, {IsSavedLanguageUS, ext::strcpy, KeyOffAll, DriverFree, DriverLoad, play_scaled, UnloadBank,
                         SFXLoad, WaitForLoads}},
      {stop_all, {KeyOffAll, DriverStop, match_reset, cancel}},
      {update, {StartParam, SFXCheck, SetVolumeEx, mix_update, play_scaled}},
      {pool, {ObjAllocInit}},
      {startup, {ARInit, ARQInit, AIInit, group_list, InitMultiPStream, DefaultAuxParam, GetAuxHeapSize, assert_,
                 SetupAux, AllocateBank}},
      {reset, {GetSoundMode, mix_reset, mix_update, IsSavedLanguageUS, ext::strcpy, KeyOffAll, UnloadBank, SFXLoad,
               WaitForLoads, DriverFree, DriverLoad}},
      {status1, {Status1}},
      {status2, {Status2}},
  };
  return sites;
}

constexpr u32 kCallees[] = {
    AIInit,         ARInit,      ARQInit,     OSReport,       assert_,       ext::strcpy,     shl2i,
    shr2u,          ext::strcmp, IsSettingUS, IsSavedLanguageUS, LoadSymbols, wait_step,      Camera,
    PlayerCharacter, PlayerSlotType, ftGetPos, gm_sound,      gm_extra,      gm_special,      StageNumber,
    StageId,        itGetPos,    ObjAlloc,    ObjFree,        ObjAllocInit,  Randi,           AllocateBank,
    BankDeflag,     BankDeflagSync, CancelLoad, PendingLoads, GroupDataRemove, SFXLoad,       WaitForLoads,
    UnloadBank,     UpdateAllVolume, GetSoundMode, SetSoundMode, StreamSetVolume, KeyOff,    KeyOffAll,
    KeyOffTrack,    StartParam,  SetPan,      SetVolumeEx,    SetPitchFid,   SetMixGroup,     SFXCheck,
    DriverLoad,     DriverFree,  GetAuxHeapSize, SetupAux,    DefaultAuxParam, InitMultiPStream, Status1,
    Status2,        PauseCh,     ResumeCh,    StreamStart,    DriverStop,    DriverPause,     DriverResume,
    DriverCheck,    GObjCreate,  GObjFree,    InitUserData,   SetupProc};

}  // namespace

std::string fmt_store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

Audio::Audio() {
  for (const sub8::CallSites& sites : unit_call_sites()) sub8::plant_calls(cpu(), sites);
  f.register_unit("vantor/lb/lbaudio_ax");
  for (const u32 target : kCallees) install(target);
  // The C library's string calls do their work, so that paths built from
  // them show.
  on(ext::strcpy, [](rt::Cpu& c) {
    u32 d = c.regs.gpr[3], s = c.regs.gpr[4];
    for (u8 b = 1; b != 0; ++d, ++s) rt::write8(c, d, b = rt::read8(c, s));
  });
  on(ext::strcmp, [](rt::Cpu& c) {
    u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
    while (rt::read8(c, a) != 0 && rt::read8(c, a) == rt::read8(c, b)) ++a, ++b;
    c.regs.gpr[3] = u32(i32(rt::read8(c, a)) - i32(rt::read8(c, b)));
  });
}

void Audio::install(u32 target) {
  f.stub(target, [this, target](rt::Cpu& c) {
    if (auto e = effects_.find(target); e != effects_.end()) return e->second(c);
    if (auto r = results_.find(target); r != results_.end() && !r->second.empty()) {
      std::size_t& n = served_[target];
      c.regs.gpr[3] = r->second[std::min(n, r->second.size() - 1)];
      ++n;
    }
  });
}

u32 Audio::run(u32 addr, std::vector<u32> args) {
  for (std::size_t i = 0; i < args.size(); ++i) regs().gpr[3 + i] = args[i];
  f.call(addr);
  return regs().gpr[3];
}

std::vector<std::string> Audio::stores(u32 addr) {
  std::vector<std::string> out;
  for (std::string& s : testing::store_texts(f.call(addr))) {
    const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (at >= testing::kStackTop || at < testing::kStackTop - 0x10000) out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::vector<u32>> Audio::args_of(u32 target, u32 n) {
  std::vector<std::vector<u32>> out;
  const auto& calls = f.calls();
  for (std::size_t i = first_call_; i < calls.size(); ++i) {
    if (calls[i].target != target) continue;
    out.emplace_back(calls[i].r.begin(), calls[i].r.begin() + n);
  }
  return out;
}

std::vector<u32> Audio::targets(std::vector<u32> leave_out) {
  std::vector<u32> out;
  const auto& calls = f.calls();
  for (std::size_t i = first_call_; i < calls.size(); ++i) {
    bool skip = false;
    for (const u32 l : leave_out) skip = skip || calls[i].target == l;
    if (!skip) out.push_back(calls[i].target);
  }
  return out;
}

void Audio::clear_calls() { first_call_ = f.calls().size(); }

void Audio::answer(u32 target, u32 r3) { answers(target, {r3}); }

void Audio::answers(u32 target, std::vector<u32> r3s) {
  results_[target] = std::move(r3s);
  served_[target] = 0;
}

void Audio::on(u32 target, std::function<void(rt::Cpu&)> effect) { effects_[target] = std::move(effect); }

void Audio::fill_bank_words(u32 request, u32 committed, u32 state, u32 handle) {
  for (u32 i = 0; i < 56; ++i) {
    w32(g::request + 4 * i, request);
    w32(g::committed + 4 * i, committed);
    w32(g::state + 4 * i, state);
    w32(g::handle + 4 * i, handle);
  }
}

}  // namespace korv::game::sub14b
