/*
 * Builds a guest-memory picture of one menu screen and runs single functions of the unit against
 * it, recording what they call. Constructing SoundTest stubs the callees, plants call sites for
 * them, and fills the screen record and lookup tables; a test then adjusts fields, sets the stub
 * results and calls run. The stubs read the members of SoundTest when they are called, so events,
 * count, balance, volume and frame may change between runs. Afterwards calls, calls_to and
 * calls_at_sites turn the recorded calls into texts, while other state is read straight from guest
 * memory. The record of calls keeps growing over the runs of one object.
 */
#pragma once
// The sound test page on the port fixture: the unit registered, its screen
// object with a joint tree root and its SoundTestMenuData, the song and bank
// tables of the game's data, guest code holding enough call sites of every
// callee, and the calls as texts.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_sound_test {

inline constexpr u32 kScreenGlobal = 0x804D6C40, kLock = 0x804D6C44, kMusicVolume = 0x804D6C48,
                     kSfxVolume = 0x804D6C4C, kMenu = 0x804A04F0, kCooldown = 0x804D6BC8, kPads = 0x804C20BC;
inline constexpr u32 kScreen = 0x80800000, kRoot = 0x80801000, kData = 0x80810000, kInput = 0x80820000;
// The tables lie end to end: 80 bytes at kTextIds reach kSongs, and 80 entries of 8 bytes (0x280)
// reach kBanks. kBankFrames holds words indexed by the byte found in kBanks, not by the bank slot.
inline constexpr u32 kTextIds = 0x803EF114, kSongs = 0x803EF164, kBanks = 0x803EF3E4, kBankFrames = 0x803EF404;
// SoundTestMenuData fields.
inline constexpr u32 kMode = kData, kSong = kData + 1, kPlaying = kData + 2, kBank = kData + 3,
                     kNumber = kData + 4, kMusicFade = kData + 8, kSfxFade = kData + 12;

// Callees.
inline constexpr u32 lb_80011E24 = 0x80011E24, lbAudioAx_80023090 = 0x80023090, lbAudioAx_80023694 = 0x80023694,
                     lbAudioAx_800236DC = 0x800236DC, lbAudioAx_80023968 = 0x80023968,
                     lbAudioAx_80023A44 = 0x80023A44, lbAudioAx_80023B24 = 0x80023B24,
                     lbAudioAx_80023F28 = 0x80023F28, lbAudioAx_800245F4 = 0x800245F4,
                     lbAudioAx_80024614 = 0x80024614, gmMainLib_8015ECB0 = 0x8015ECB0,
                     gmMainLib_8015ED68 = 0x8015ED68, gmMainLib_8015ED74 = 0x8015ED74, gm_801601C4 = 0x801601C4,
                     gm_80160244 = 0x80160244, gm_801603B0 = 0x801603B0, mn_80229624 = 0x80229624,
                     mn_80229894 = 0x80229894, mn_8022EA08 = 0x8022EA08, mn_8022EC18 = 0x8022EC18,
                     mn_8022EE84 = 0x8022EE84, mn_8022EFD8 = 0x8022EFD8, mn_8022F298 = 0x8022F298,
                     mn_8022F3D8 = 0x8022F3D8, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjReqAnim = 0x8036F934,
                     TUL_JObjAnim = 0x80370780, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetFlagsAll = 0x80371D9C,
                     TUL_JObjClearFlagsAll = 0x80371F9C, TUL_GObjProc_RemoveProc = 0x8038FE24,
                     TUL_GObj_SetupProc = 0x8038FD54, TUL_GObjFree = 0x80390228, TUL_SisLib_803A5ACC = 0x803A5ACC,
                     TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_SisLib_803A6368 = 0x803A6368,
                     TUL_SisLib_803A6754 = 0x803A6754, TUL_SisLib_803A6B98 = 0x803A6B98;
// Functions of the unit.
inline constexpr u32 kVolume = 0x8024A790, kSongTexts = 0x8024A958, kNumberBox = 0x8024AA70,
                     kMusicPose = 0x8024ABF8, kSoundPose = 0x8024AD58, kNumberInput = 0x8024AED0,
                     kColumnInput = 0x8024B2B0, kClosing = 0x8024B7E4, kIdle = 0x8024B8B4, kOpening = 0x8024BAF0;

// The last five entries belong to the unit itself, so a proc under test normally stops at them and
// shows only that it called them. The procs are not listed and therefore run as ported code. A
// test of a listed function has to pass it in keep_ported.
inline const std::vector<u32> kEveryCallee = {
    lb_80011E24,        lbAudioAx_80023090, lbAudioAx_80023694,  lbAudioAx_800236DC,      lbAudioAx_80023968,
    lbAudioAx_80023A44, lbAudioAx_80023B24, lbAudioAx_80023F28,  lbAudioAx_800245F4,      lbAudioAx_80024614,
    gmMainLib_8015ECB0, gmMainLib_8015ED68, gmMainLib_8015ED74,  gm_801601C4,             gm_80160244,
    gm_801603B0,        mn_80229624,        mn_80229894,         mn_8022EA08,             mn_8022EC18,
    mn_8022EE84,        mn_8022EFD8,        mn_8022F298,         mn_8022F3D8,             TUL_JObjReqAnimAll,
    TUL_JObjReqAnim,    TUL_JObjAnim,       TUL_JObjAnimAll,     TUL_JObjSetFlagsAll,     TUL_JObjClearFlagsAll,
    TUL_GObjProc_RemoveProc, TUL_GObj_SetupProc, TUL_GObjFree,  TUL_SisLib_803A5ACC,     TUL_SisLib_803A5CC4,
    TUL_SisLib_803A6368, TUL_SisLib_803A6754, TUL_SisLib_803A6B98, kVolume, kSongTexts, kNumberBox, kMusicPose,
    kSoundPose};

// The call sites of each function's guest code, as many as its steps make.
inline std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>> sites_of() {
  // The order of the callees matters as well as the counts, because calls_at_sites lays them out
  // flat and numbers them by position. In kClosing the three lookups take positions 0 to 2, the
  // mn_8022EFD8 sites 3 to 5 and the free 6. A callee must stay in one run per function, or its
  // numbering would include the sites in between.
  return {
      {kVolume, {{gmMainLib_8015ED74, 4}, {gm_801601C4, 2}, {gm_80160244, 2}, {lbAudioAx_80024614, 2},
                 {lbAudioAx_800245F4, 2}}},
      {kSongTexts, {{TUL_SisLib_803A5CC4, 2}, {TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6368, 1},
                    {TUL_SisLib_803A6754, 1}, {mn_8022EA08, 1}, {TUL_SisLib_803A6B98, 1}}},
      {kNumberBox, {{lb_80011E24, 2}, {TUL_SisLib_803A5CC4, 2}, {TUL_SisLib_803A6754, 1}, {mn_8022EA08, 1},
                    {TUL_SisLib_803A6B98, 1}, {TUL_JObjClearFlagsAll, 1}, {TUL_JObjSetFlagsAll, 1},
                    {TUL_JObjReqAnimAll, 1}, {mn_8022F3D8, 1}, {TUL_JObjAnimAll, 1}}},
      {kMusicPose, {{lb_80011E24, 3}, {mn_8022F298, 2}, {TUL_JObjReqAnimAll, 3}, {mn_8022F3D8, 3},
                    {TUL_JObjAnimAll, 3}, {TUL_JObjReqAnim, 1}, {TUL_JObjAnim, 1}}},
      {kSoundPose, {{lb_80011E24, 3}, {mn_8022F298, 1}, {TUL_JObjReqAnimAll, 4}, {mn_8022F3D8, 3},
                    {TUL_JObjAnimAll, 3}, {TUL_JObjAnim, 1}, {kNumberBox, 1}}},
      {kNumberInput, {{mn_80229624, 1}, {lbAudioAx_80023694, 3}, {lbAudioAx_800236DC, 1}, {lbAudioAx_80023968, 1},
                      {gmMainLib_8015ED74, 1}, {gm_80160244, 1}, {lbAudioAx_800245F4, 1}, {lbAudioAx_80023A44, 1},
                      {lbAudioAx_80023B24, 1}, {lb_80011E24, 1}, {TUL_JObjReqAnimAll, 1}, {mn_8022F3D8, 1},
                      {TUL_JObjAnimAll, 1}, {TUL_SisLib_803A5CC4, 2}, {TUL_SisLib_803A6754, 2}, {mn_8022EA08, 2},
                      {TUL_SisLib_803A6B98, 2}, {kNumberBox, 1}, {TUL_GObjProc_RemoveProc, 1},
                      {TUL_GObj_SetupProc, 1}, {kVolume, 1}}},
      {kColumnInput, {{mn_80229624, 1}, {mn_80229894, 1}, {lbAudioAx_80023694, 2}, {gm_801603B0, 1},
                      {gmMainLib_8015ECB0, 1}, {lbAudioAx_80023F28, 2}, {kMusicPose, 1}, {kSoundPose, 1},
                      {lbAudioAx_800236DC, 2}, {kNumberBox, 1}, {TUL_GObjProc_RemoveProc, 1}, {TUL_GObj_SetupProc, 1},
                      {lb_80011E24, 3}, {TUL_JObjReqAnimAll, 3}, {mn_8022F3D8, 3}, {TUL_JObjAnimAll, 3},
                      {gmMainLib_8015ED74, 1}, {gm_801601C4, 1}, {lbAudioAx_80024614, 1}, {mn_8022F298, 1},
                      {lbAudioAx_80023090, 1}, {gmMainLib_8015ED68, 1}, {kSongTexts, 2}, {kVolume, 1}}},
      {kClosing, {{lb_80011E24, 3}, {mn_8022EFD8, 3}, {TUL_GObjFree, 1}}},
      {kIdle, {{lb_80011E24, 7}, {mn_8022EC18, 4}, {TUL_GObjProc_RemoveProc, 1}, {TUL_GObj_SetupProc, 1},
               {TUL_SisLib_803A5CC4, 4}, {TUL_JObjReqAnim, 3}, {TUL_JObjAnim, 3}}},
      {kOpening, {{lb_80011E24, 3}, {mn_8022EE84, 2}, {mn_8022EFD8, 1}, {TUL_GObjProc_RemoveProc, 2},
                  {TUL_GObj_SetupProc, 2}, {kSongTexts, 1}, {TUL_SisLib_803A5CC4, 4}}},
  };
}

// The stub effects capture this, so an object must stay where it was constructed; copying or
// moving it would leave them reading the old one. Members declared below the constructor are still
// initialised before its body runs.
struct SoundTest {
  testing::PortFixture f;
  // Integer arguments shown per callee (1 when not listed); -1 shows f1 too.
  std::map<u32, int> shown = {{lbAudioAx_80023694, 0}, {lbAudioAx_800236DC, 0}, {gmMainLib_8015ECB0, 0},
                              {gmMainLib_8015ED74, 0}, {gm_801603B0, 0},        {lbAudioAx_80023A44, 2},
                              {mn_80229894, 3},        {mn_8022EA08, 2},        {mn_8022EC18, 3},
                              {mn_8022EE84, 3},        {mn_8022EFD8, 2},        {mn_8022F3D8, 3},
                              {TUL_JObjReqAnimAll, -1}, {TUL_JObjReqAnim, -1},  {TUL_JObjSetFlagsAll, 2},
                              {TUL_JObjClearFlagsAll, 2}, {TUL_GObj_SetupProc, 3}, {TUL_SisLib_803A6368, 2},
                              {TUL_SisLib_803A6754, 2}, {TUL_SisLib_803A6B98, 2}, {kNumberBox, 2},
                              {kMusicPose, 2},         {kSoundPose, 2},         {lb_80011E24, 3}};
  // keep_ported names the callees to leave unstubbed, so that their ported code runs inside the
  // test. Callees outside kEveryCallee have to be stubbed by the test that reaches them.
  explicit SoundTest(const std::vector<u32>& keep_ported = {}) {
    f.register_unit("vantor/mn/mnsoundtest");
    for (const u32 c : kEveryCallee)
      if (std::find(keep_ported.begin(), keep_ported.end(), c) == keep_ported.end()) f.stub(c, effect_of(c));
    for (const auto& [fn, sites] : sites_of()) plant_call_counts(f, fn, sites);
    f.set_u32(kScreenGlobal, kScreen);
    f.set_u32(kScreen + 0x28, kRoot);
    f.set_u32(kScreen + 0x2C, kData);
    // A fade of 1.0 means that none is running. A test that wants a frame in the middle of a fade
    // writes a lower value after construction.
    f.set_f32(kMusicFade, 1.0f);
    f.set_f32(kSfxFade, 1.0f);
    // Songs run from 0 to 79, so 80 stands for no song playing.
    f.set_u8(kPlaying, 80);
    // The screen procs stay in place while this byte is 27 and hand over to closing when it
    // differs.
    f.set_u8(kMenu, 27);
    f.set_u32(0x804D7838, 0x80830000);  // the running proc
    // The text ids run backwards so that a skipped lookup shows. Song 9 has text id 70, and entry
    // 70 holds 0xA0000009, so a correct call carries the song's own number. Indexing the song
    // table with 9 directly would give 0xA0000046.
    for (u32 s = 0; s < 80; ++s) {
      f.set_u8(kTextIds + s, u8(79 - s));
      f.set_u16(kSongs + 8 * (79 - s), u16(0x8000 + s));
      f.set_u32(kSongs + 8 * (79 - s) + 4, 0xA0000000 + s);
    }
    // Bank bytes have their top bit set, so slot 7 holds 0x87. A sign-extended read would appear
    // as FFFFFF87 in the call texts.
    for (u32 b = 0; b < 30; ++b) f.set_u8(kBanks + b, u8(0x80 | b));
  }
  // Results handed out by the stubs. The balance 0xFB is -5 as a signed byte, and the volume 90
  // appears as 5A in the texts.
  u32 events = 0, count = 6, balance = 0xFB, volume = 90, joint_frame_bits = 0;
  f64 frame = 7.5;
  // Gives the effect a stub has on the registers or memory, or nullptr where the caller needs no
  // result. The choice is made once at construction, but the lambdas with this read their member
  // at each call.
  std::function<void(rt::Cpu&)> effect_of(u32 c) {
    switch (c) {
      case mn_80229624: return [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; };
      case lbAudioAx_80023968: return [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = count; };
      // The handle carries the sound number from the second argument, so number 4 gives 0x5004 and
      // the later play call can be matched to it.
      case lbAudioAx_80023A44: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5000 + cpu.regs.gpr[4]; };
      case lbAudioAx_80023090: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; };
      case gmMainLib_8015ED74: return [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = balance; };
      case gmMainLib_8015ECB0: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x2A; };
      case gm_801601C4: case gm_80160244: return [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = volume; };
      case lb_80011E24:
        // The result goes through the pointer in r4, not r3. Joint n becomes 0x80900000 + 0x100 *
        // n, so an address such as 80901500 in a text names joint 0x15.
        return [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80900000 + 0x100 * cpu.regs.gpr[5]); };
      case mn_8022F298: case mn_8022EE84: case mn_8022EFD8:
        return [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = frame; };
      case TUL_GObj_SetupProc: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80840000; };
      case TUL_SisLib_803A5ACC: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80850000; };
      case TUL_SisLib_803A6754: return [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80860000; };
      default: return nullptr;
    }
  }
  // Arguments go into r3 and up. Registers that are not given keep what the last run left in them.
  void run(u32 fn, const std::vector<u32>& args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
  }
  // Writes each call as its address and its integer arguments in hex. With -1 in shown the text
  // has r3 and then f1 in decimal, as in 8036F8BC(80900400, 7.5); with 0 the brackets stay empty.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const testing::StubCall& call : f.calls()) {
      const auto it = shown.find(call.target);
      const int n = it == shown.end() ? 1 : it->second;
      std::string args;
      for (int i = 0; i < (n < 0 ? 1 : n); ++i) args += fmt::format("{}{:X}", args.empty() ? "" : ", ", call.r[i]);
      if (n < 0) args += fmt::format(", {}", call.f[0]);
      out.push_back(fmt::format("{:08X}({})", call.target, args));
    }
    return out;
  }
  // The calls as texts, each callee planted at several sites of `fn` marked
  // with the one its call returned to, counted from 0 in the order of the
  // steps ("8022EFD8#2(...)"); "@" marks a return outside `fn`'s sites.
  std::vector<std::string> calls_at_sites(u32 fn) const {
    std::vector<u32> planted;
    for (const auto& [g, callees] : sites_of())
      if (g == fn)
        for (const auto& [callee, n] : callees) planted.insert(planted.end(), n, callee);
    std::vector<std::string> out = calls();
    const std::vector<testing::StubCall>& made = f.calls();
    for (size_t i = 0; i < made.size(); ++i) {
      const u32 lr = made[i].lr, target = made[i].target;
      // A call returns to the word after its site, so site 0 returns to fn + 4 and gives index 0.
      // For a return address at or below fn this wraps to a huge number, which the test below must
      // reject before the index is used.
      const u32 at = (lr - fn) / 4 - 1;
      std::string mark = "@";
      if (lr > fn && lr <= fn + 4 * u32(planted.size()) && planted[at] == target) {
        const u32 first = u32(std::find(planted.begin(), planted.end(), target) - planted.begin());
        // Only a callee with several sites gets a number. In kClosing a return to fn + 24 is
        // position 5, and less the first position 3 that gives #2.
        if (std::count(planted.begin(), planted.end(), target) > 1) mark = fmt::format("#{}", at - first);
        else mark.clear();
      }
      // The address takes exactly eight characters, so the mark lands between it and the bracket.
      out[i].insert(8, mark);
    }
    return out;
  }
  // The calls to one callee only.
  std::vector<std::string> calls_to(u32 target) const {
    std::vector<std::string> out;
    // The bracket is part of the prefix, so the whole address has to match.
    const std::string head = fmt::format("{:08X}(", target);
    for (const std::string& s : calls())
      if (s.rfind(head, 0) == 0) out.push_back(s);
    return out;
  }
};

}  // namespace korv::game::mn_sound_test
