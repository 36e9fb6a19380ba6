/*
 * Runs audio functions by guest address against stubbed callees and lets tests inspect what they
 * did. Constructing an Audio plants the call sites of the functions, registers the unit and puts a
 * stub on every address in kCallees. A test then sets memory, answers and effects, runs a
 * function, and reads back the returned r3, the stores or the recorded calls. Effects and answers
 * are looked up at the moment of a call, so they can be changed between runs. The call queries
 * share one starting index, which clear_calls() moves forward.
 */
#include "sub14b_audio.h"

#include <fmt/format.h>

#include "sub8_call_sites.h"

namespace korv::game::sub14b {
namespace {

// The callees of each function of the unit (the first word of a list is the
// function), as its steps call them.
const std::vector<sub8::CallSites>& unit_call_sites() {
  // A callee listed twice stands for two separate `bl`s with their own return addresses, as with
  // the two KeyOffTrack and four ResumeCh of match_reset. Order and repeats therefore matter as
  // much as the names: dropping or swapping an entry shifts the return addresses of those after
  // it. The table is built once and shared by all Audio objects.
  static const std::vector<sub8::CallSites> sites = {
      {fn::substitute, {fn::confirmed}},
      {fn::key_off_all, {ext::KeyOffAll}},
      {fn::key_off, {ext::KeyOff}},
      {fn::stop_music, {ext::DriverStop}},
      {fn::check, {ext::SFXCheck}},
      {fn::music_playing, {ext::DriverCheck}},
      {fn::play_scaled, {ext::StartParam}},
      {fn::play, {ext::StartParam}},
      {fn::play_track, {fn::play_scaled, ext::KeyOffTrack, ext::StartParam}},
      {fn::load_lists, {ext::LoadSymbols}},
      {fn::list_count, {ext::IsSettingUS, ext::IsSavedLanguageUS}},
      {fn::list_word, {ext::IsSettingUS, ext::IsSavedLanguageUS}},
      {fn::play_loaded,
       {ext::KeyOffAll, ext::UnloadBank, ext::strcpy, ext::SFXLoad, ext::WaitForLoads, ext::StartParam}},
      {fn::start_stream, {ext::StreamStart}},
      {fn::play_music, {ext::strcpy, ext::strcmp, ext::DriverStop, fn::start_stream}},
      {fn::interface_sound, {ext::StartParam}},
      {fn::play_group5, {ext::StartParam}},
      {fn::play_group6, {ext::StartParam}},
      {fn::play_tracked, {ext::StartParam}},
      {fn::play_139, {ext::StartParam}},
      {fn::play_group8, {ext::StartParam}},
      {fn::play_voice, {ext::StartParam}},
      {fn::mix_reset, {ext::gm_sound}},
      {fn::mix_update, {ext::StreamSetVolume, ext::UpdateAllVolume, ext::SetMixGroup}},
      {fn::set_pan, {ext::SetPan}},
      {fn::set_volume, {ext::SetVolumeEx}},
      {fn::set_pitch, {ext::SetPitchFid}},
      {fn::mode_query, {ext::GetSoundMode}},
      {fn::mode_set, {ext::SetSoundMode}},
      {fn::match_reset,
       {ext::KeyOffTrack, ext::KeyOffTrack, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh}},
      {fn::flush_queue, {fn::match_reset}},
      {fn::stage_send, {ext::StageNumber, ext::StageId}},
      {fn::pause_music, {ext::DriverPause, ext::DriverResume}},
      {fn::game_pause, {ext::PauseCh, ext::ResumeCh}},
      {fn::silence, {ext::StreamSetVolume, ext::PauseCh}},
      {fn::unsilence,
       {ext::StreamSetVolume, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh, ext::ResumeCh,
        ext::ResumeCh, ext::ResumeCh}},
      {fn::positional, {ext::Camera, ext::itGetPos, ext::ftGetPos}},
      {fn::positional_once, {fn::positional}},
      {fn::directed_once, {fn::calcPan}},
      {fn::directed_once2, {fn::calcPan}},
      {fn::obj_init, {ext::Randi, fn::play_scaled, ext::KeyOffTrack}},
      {fn::obj_proc,
       {sub8::kThroughPointer, ext::GObjFree, ext::SetPan, ext::SetVolumeEx, ext::GObjFree, ext::GObjFree}},
      {fn::obj_free, {ext::ObjFree}},
      {fn::obj_create,
       {ext::GObjCreate, ext::ObjAlloc, ext::GObjFree, ext::InitUserData, ext::SetupProc, fn::obj_init}},
      {fn::obj_stop_target, {ext::KeyOff, ext::GObjFree}},
      {fn::obj_stop_one, {ext::KeyOff, ext::GObjFree}},
      {fn::evict, {ext::GroupDataRemove, ext::BankDeflag, ext::BankDeflagSync}},
      {fn::cancel, {ext::PendingLoads, ext::CancelLoad, ext::WaitForLoads, ext::UnloadBank}},
      {fn::loaded, {ext::strcpy, ext::SFXLoad}},
      {fn::stage_mask, {ext::StageId, ext::shl2i}},
      {fn::unrequest, {ext::shr2u}},
      {fn::request, {ext::shr2u}},
      {fn::load_pass,
       {fn::cancel, fn::recount, fn::evict, ext::OSReport, ext::assert_, fn::pick, ext::strcpy, ext::SFXLoad}},
      {fn::wait, {ext::WaitForLoads}},
      {fn::match_banks,
       {ext::gm_special, ext::PlayerCharacter, ext::gm_extra, ext::gm_extra, ext::PlayerSlotType, ext::PlayerCharacter,
        ext::StageNumber, ext::StageId, ext::StageId, ext::shl2i, fn::unrequest, fn::request, fn::load_pass, fn::poll,
        ext::WaitForLoads}},
      // The prefix of either language, the driver's data, the sound of either
      // range, the two unloads, then each of the three banks.
      {fn::language_reload,
       {ext::IsSavedLanguageUS, ext::strcpy,       ext::strcpy,     ext::KeyOffAll,  ext::DriverFree,   ext::strcpy,
        ext::DriverLoad,        fn::play_scaled,   fn::play_scaled, ext::UnloadBank, ext::UnloadBank,   ext::strcpy,
        ext::SFXLoad,           ext::WaitForLoads, ext::strcpy,     ext::SFXLoad,    ext::WaitForLoads, ext::strcpy,
        ext::SFXLoad,           ext::WaitForLoads}},
      {fn::stop_all, {ext::KeyOffAll, ext::DriverStop, fn::match_reset, fn::cancel}},
      {fn::update, {ext::StartParam, ext::SFXCheck, ext::SetVolumeEx, fn::mix_update, fn::play_scaled}},
      {fn::pool, {ext::ObjAllocInit}},
      {fn::startup,
       {ext::ARInit, ext::ARQInit, ext::AIInit, fn::group_list, ext::InitMultiPStream, ext::DefaultAuxParam,
        ext::GetAuxHeapSize, ext::assert_, ext::SetupAux, ext::AllocateBank}},
      {fn::reset,
       {ext::GetSoundMode, fn::mix_reset, fn::mix_update, ext::IsSavedLanguageUS, ext::strcpy, ext::KeyOffAll,
        ext::UnloadBank, ext::SFXLoad, ext::WaitForLoads, ext::DriverFree, ext::DriverLoad}},
      {fn::status1, {ext::Status1}},
      {fn::status2, {ext::Status2}},
  };
  return sites;
}

// Only ext addresses are listed, so a call from one fn function to another is not answered by
// these stubs. answers() and on() work only through the stub that install() places, so a new
// external callee has to be added here as well as to the table above.
constexpr u32 kCallees[] = {ext::AIInit,
                            ext::ARInit,
                            ext::ARQInit,
                            ext::OSReport,
                            ext::assert_,
                            ext::strcpy,
                            ext::shl2i,
                            ext::shr2u,
                            ext::strcmp,
                            ext::IsSettingUS,
                            ext::IsSavedLanguageUS,
                            ext::LoadSymbols,
                            ext::wait_step,
                            ext::Camera,
                            ext::PlayerCharacter,
                            ext::PlayerSlotType,
                            ext::ftGetPos,
                            ext::gm_sound,
                            ext::gm_extra,
                            ext::gm_special,
                            ext::StageNumber,
                            ext::StageId,
                            ext::itGetPos,
                            ext::ObjAlloc,
                            ext::ObjFree,
                            ext::ObjAllocInit,
                            ext::Randi,
                            ext::AllocateBank,
                            ext::BankDeflag,
                            ext::BankDeflagSync,
                            ext::CancelLoad,
                            ext::PendingLoads,
                            ext::GroupDataRemove,
                            ext::SFXLoad,
                            ext::WaitForLoads,
                            ext::UnloadBank,
                            ext::UpdateAllVolume,
                            ext::GetSoundMode,
                            ext::SetSoundMode,
                            ext::StreamSetVolume,
                            ext::KeyOff,
                            ext::KeyOffAll,
                            ext::KeyOffTrack,
                            ext::StartParam,
                            ext::SetPan,
                            ext::SetVolumeEx,
                            ext::SetPitchFid,
                            ext::SetMixGroup,
                            ext::SFXCheck,
                            ext::DriverLoad,
                            ext::DriverFree,
                            ext::GetAuxHeapSize,
                            ext::SetupAux,
                            ext::DefaultAuxParam,
                            ext::InitMultiPStream,
                            ext::Status1,
                            ext::Status2,
                            ext::PauseCh,
                            ext::ResumeCh,
                            ext::StreamStart,
                            ext::DriverStop,
                            ext::DriverPause,
                            ext::DriverResume,
                            ext::DriverCheck,
                            ext::GObjCreate,
                            ext::GObjFree,
                            ext::InitUserData,
                            ext::SetupProc};

}  // namespace

// Writes a store as address and value in eight hex digits each, for example "80433380: 00000008".
// stores() relies on the address taking up the first eight characters.
std::string fmt_store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

// Each stub keeps a pointer to this object, so an Audio must not be copied or moved once built.
Audio::Audio() {
  for (const sub8::CallSites& sites : unit_call_sites()) sub8::plant_calls(cpu(), sites);
  f.register_unit("vantor/lb/lbaudio_ax");
  for (const u32 target : kCallees) install(target);
  // The C library's string calls do their work, so that paths built from
  // them show.
  on(ext::strcpy, [](rt::Cpu& c) {
    // The zero byte is copied before the loop ends, so an empty source still writes one byte. r3
    // is left alone and thus returns the destination, as strcpy must.
    u32 d = c.regs.gpr[3], s = c.regs.gpr[4];
    for (u8 b = 1; b != 0; ++d, ++s) rt::write8(c, d, b = rt::read8(c, s));
  });
  on(ext::strcmp, [](rt::Cpu& c) {
    u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
    while (rt::read8(c, a) != 0 && rt::read8(c, a) == rt::read8(c, b)) ++a, ++b;
    // The loop stops at the first difference or at the end of the first string. For "ab" against
    // "abc" this gives 0 - 0x63, or 0xFFFFFF9D, which a guest reads as negative.
    c.regs.gpr[3] = u32(i32(rt::read8(c, a)) - i32(rt::read8(c, b)));
  });
}

// Places the stub that decides what a callee does. An effect comes first and shuts out any answers
// for that target. Without one, the next queued answer goes into r3. With neither, r3 keeps the
// caller's first argument, which the caller then sees as the result.
void Audio::install(u32 target) {
  f.stub(target, [this, target](rt::Cpu& c) {
    if (auto e = effects_.find(target); e != effects_.end()) return e->second(c);
    if (auto r = results_.find(target); r != results_.end() && !r->second.empty()) {
      std::size_t& n = served_[target];
      // The last answer repeats once the list is used up: {7, 9} yields 7, 9, 9 and so on. The
      // counter keeps rising past the end, and the `min` keeps the index in range.
      c.regs.gpr[3] = r->second[std::min(n, r->second.size() - 1)];
      ++n;
    }
  });
}

// The loop runs one step past the text to write the terminator, so a text of n characters needs n
// + 1 bytes at `addr`.
void Audio::set_text(u32 addr, std::string_view text) {
  for (std::size_t i = 0; i <= text.size(); ++i) w8(addr + u32(i), i < text.size() ? u8(text[i]) : 0);
}

// Reads up to the first zero byte, with the length so far serving as the offset. There is no other
// limit, so the guest text has to be terminated.
std::string Audio::text(u32 addr) {
  std::string s;
  for (u8 c; (c = r8(addr + u32(s.size()))) != 0;) s.push_back(char(c));
  return s;
}

// Arguments go into r3 upwards. PowerPC passes eight integer arguments in r3 to r10, so a longer
// list would spill into registers that aren't arguments. Registers not covered keep what an
// earlier run left there, and the result means something only if the function returns a value.
u32 Audio::run(u32 addr, std::vector<u32> args) {
  for (std::size_t i = 0; i < args.size(); ++i) regs().gpr[3 + i] = args[i];
  f.call(addr);
  return regs().gpr[3];
}

// Runs the function and returns the texts of its stores, in order. It takes no arguments for the
// guest, so registers must be set beforehand.
std::vector<std::string> Audio::stores(u32 addr) {
  std::vector<std::string> out;
  for (std::string& s : testing::store_texts(f.call(addr))) {
    const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Drops writes in the 64 KiB just below the stack top, where saved registers and locals go. A
    // store at kStackTop itself or above it is kept.
    if (at >= testing::kStackTop || at < testing::kStackTop - 0x10000) out.push_back(std::move(s));
  }
  return out;
}

// Gives one row per call to `target` since clear_calls(), holding the first `n` recorded
// registers. `n` must not exceed the number of registers a record holds.
std::vector<std::vector<u32>> Audio::args_of(u32 target, u32 n) {
  std::vector<std::vector<u32>> out;
  const auto& calls = f.calls();
  for (std::size_t i = first_call_; i < calls.size(); ++i) {
    if (calls[i].target != target) continue;
    out.emplace_back(calls[i].r.begin(), calls[i].r.begin() + n);
  }
  return out;
}

// Tells which call site of `caller` each call came from. A `bl` leaves the address after it in lr,
// so one in the first instruction reads as 4 and one in the second as 8. Calls to `target` from
// other functions are not filtered out, and their offsets lie outside the caller's code, wrapping
// to huge values if they come from a lower address.
std::vector<u32> Audio::return_offsets(u32 caller, u32 target) {
  std::vector<u32> out;
  const auto& calls = f.calls();
  for (std::size_t i = first_call_; i < calls.size(); ++i)
    if (calls[i].target == target) out.push_back(calls[i].lr - caller);
  return out;
}

// The order of calls is kept, and so are repeats, which makes the result fit for checking a whole
// sequence. `leave_out` drops every call to the targets it names.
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

// Only moves the starting index; the fixture's own record stays whole. Answers already used up
// stay used, so a list continues where it was rather than starting again.
void Audio::clear_calls() { first_call_ = f.calls().size(); }

// A single answer serves every later call, because the last one repeats.
void Audio::answer(u32 target, u32 r3) { answers(target, {r3}); }

// Replaces the earlier list and starts from its first value again. An empty list acts like no
// answer at all and leaves r3 untouched.
void Audio::answers(u32 target, std::vector<u32> r3s) {
  results_[target] = std::move(r3s);
  served_[target] = 0;
}

// Replaces any earlier effect, including those the constructor gives strcpy and strcmp. An empty
// function does not bring the answers back: the stub would still find it, and calling it throws
// std::bad_function_call.
void Audio::on(u32 target, std::function<void(rt::Cpu&)> effect) { effects_[target] = std::move(effect); }

// Gives all 56 banks the same starting point. The four arrays run in parallel, so word i of each
// belongs to bank i, and a test can then overwrite single words for the banks it cares about.
void Audio::fill_bank_words(u32 request, u32 committed, u32 state, u32 handle) {
  for (u32 i = 0; i < 56; ++i) {
    w32(g::request + 4 * i, request);
    w32(g::committed + 4 * i, committed);
    w32(g::state + 4 * i, state);
    w32(g::handle + 4 * i, handle);
  }
}

}  // namespace korv::game::sub14b
