// A scene's frame loop under Playback/Core/Sounds/HandleFrameSoundLog and
// Playback/Core/FastForward/FastForward. At the exit test after each logic
// frame of the playback scene the sound-log code keys off what the frame's
// earlier pass started and this pass did not, then rotates the frame's
// slot; at every loop test the fast-forward code sets the sound scales and,
// while the replay fast-forwards, brings the camera and the fighters' screen
// state up to date and runs another logic frame rather than render. Neither
// code jumps back but in its own loops, so each runs straight through.
#include "game/tu/vantor__gm__gmscene/frame_loop.h"
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace scene = tu::u_vantor_gm_gmscene;

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80025064 = 0x80025064;
constexpr u32 Camera_8002A4AC = 0x8002A4AC;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 ftLib_UpdateScreenVisibility = 0x80086A8C;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 gm_801A4D34 = 0x801A4D34;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 state_machine = 0x80479D30;
constexpr u32 scene_loop = 0x80479D58;
constexpr u32 playback_state = 0x804D6660;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

constexpr const char* kName = "gm_801A4D34";
constexpr u32 kExitSite = 0x801A5014, kLoopSite = 0x801A501C;
constexpr u32 kOwnExit = 0x40820010;  // bne 0x801A5024
constexpr u32 kOwnLoop = 0x7C1AD800;  // cmpw r26, r27
constexpr u32 kFastForwardWords = 84, kSoundLogWords = 100;
constexpr u32 kLeaveLogic = 0x801A5024;
constexpr u32 kExitRequest = 0x0C, kRunningFrame = 0x08;  // of the scene loop state
constexpr u32 kPlaybackMode = 14, kPlaybackMinor = 1, kPlaybackScene = 0x010E;
constexpr u32 kFastForwarding = 3, kKeepSound = 1, kStepping = 2;
// The sound log: ring index, seven slots of two lists (this run's, the
// previous run's), the last logged frame.
constexpr u32 kSoundLog = 0x1C, kLastLogged = 0x72B, kSlotSize = 0x102, kListSize = 0x81, kSlots = 7;
constexpr u32 kFighters = 0x20;  // list 8 of the process-link heads
constexpr u32 kSkipBits = 0x221F, kSkipped = 0x10;

constexpr CodeWord kFastForward[] = {
    {0x0, 0x3C808048},   {0x4, 0x88649D30},   {0x8, 0x2C03000E},   {0xC, 0x40820040},   {0x10, 0x88649D33},
    {0x14, 0x2C030001},  {0x18, 0x40820034},  {0x1C, 0x38600001},  {0x20, 0x3D80801A},  {0x24, 0x618C45E8},
    {0x28, 0x7D8903A6},  {0x2C, 0x4E800421},  {0x30, 0x2C030002},  {0x34, 0x41820018},  {0x38, 0x806DAFC0},
    {0x3C, 0x80630000},  {0x40, 0x88630000},  {0x44, 0x2C030003},  {0x48, 0x41820024},  {0x4C, 0x38600001},
    {0x50, 0x38800002},  {0x54, 0x3D808002},  {0x58, 0x618C5064},  {0x5C, 0x7D8903A6},  {0x60, 0x4E800421},
    {0x64, 0x7C1AD800},  {0x68, 0x480000E0},  {0x6C, 0x806DAFC0},  {0x70, 0x80630000},  {0x74, 0x88630001},
    {0x78, 0x2C030001},  {0x7C, 0x4182001C},  {0x80, 0x38600000},  {0x84, 0x38800000},  {0x88, 0x3D808002},
    {0x8C, 0x618C5064},  {0x90, 0x7D8903A6},  {0x94, 0x4E800421},  {0x98, 0x4800000D},  {0x9C, 0x2C0300FF},
    {0xA0, 0x480000A8},  {0xA4, 0x7C0802A6},  {0xA8, 0x90010004},  {0xAC, 0x9421FF20},  {0xB0, 0xBE8100B0},
    {0xB4, 0x3D808003},  {0xB8, 0x618C0A50},  {0xBC, 0x7D8903A6},  {0xC0, 0x4E800421},  {0xC4, 0x3D808002},
    {0xC8, 0x618CA4AC},  {0xCC, 0x7D8903A6},  {0xD0, 0x4E800421},  {0xD4, 0x3D808003},  {0xD8, 0x618C0A50},
    {0xDC, 0x7D8903A6},  {0xE0, 0x4E800421},  {0xE4, 0x80630028},  {0xE8, 0x3D808036},  {0xEC, 0x618C8458},
    {0xF0, 0x7D8903A6},  {0xF4, 0x4E800421},  {0xF8, 0x806DC18C},  {0xFC, 0x83E30020},  {0x100, 0x281F0000},
    {0x104, 0x41820030}, {0x108, 0x807F002C}, {0x10C, 0x8863221F}, {0x110, 0x546006F7}, {0x114, 0x40820018},
    {0x118, 0x7FE3FB78}, {0x11C, 0x3D808008}, {0x120, 0x618C6A8C}, {0x124, 0x7D8903A6}, {0x128, 0x4E800421},
    {0x12C, 0x83FF0008}, {0x130, 0x4BFFFFD0}, {0x134, 0xBA8100B0}, {0x138, 0x800100E4}, {0x13C, 0x382100E0},
    {0x140, 0x7C0803A6}, {0x144, 0x4E800020}, {0x148, 0x60000000}};
constexpr CodeWord kSoundLogCode[] = {
    {0x0, 0x41A20014},   {0x4, 0x3D80801A},   {0x8, 0x618C5024},   {0xC, 0x7D8903A6},   {0x10, 0x4E800420},
    {0x14, 0x3C608048},  {0x18, 0x80639D30},  {0x1C, 0x5463443E},  {0x20, 0x2C03010E},  {0x24, 0x40820168},
    {0x28, 0x7C0802A6},  {0x2C, 0x90010004},  {0x30, 0x9421FF20},  {0x34, 0xBE8100B0},  {0x38, 0x3D808034},
    {0x3C, 0x618C7364},  {0x40, 0x7D8903A6},  {0x44, 0x4E800421},  {0x48, 0x7C7D1B78},  {0x4C, 0x83EDAFC0},
    {0x50, 0x3BDF001C},  {0x54, 0x8B9E0000},  {0x58, 0x3F008048},  {0x5C, 0x83189D60},  {0x60, 0x3B18FFFF},
    {0x64, 0x82FF072B},  {0x68, 0x7C18B800},  {0x6C, 0x4181009C},  {0x70, 0x7C78B850},  {0x74, 0x38630001},
    {0x78, 0x8B9E0000},  {0x7C, 0x7F83E051},  {0x80, 0x40800008},  {0x84, 0x3B9C0007},  {0x88, 0x387E0001},
    {0x8C, 0x1C9C0102},  {0x90, 0x7F432214},  {0x94, 0x3B200000},  {0x98, 0x48000060},  {0x9C, 0x38BA0081},
    {0xA0, 0x1C790008},  {0xA4, 0x7C651A14},  {0xA8, 0x80830001},  {0xAC, 0x88DA0000},  {0xB0, 0x38E00000},
    {0xB4, 0x7C073000},  {0xB8, 0x40800020},  {0xBC, 0x1C670008},  {0xC0, 0x7C7A1A14},  {0xC4, 0x80630001},
    {0xC8, 0x7C032000},  {0xCC, 0x41820028},  {0xD0, 0x38E70001},  {0xD4, 0x4BFFFFE0},  {0xD8, 0x1C790008},
    {0xDC, 0x7C651A14},  {0xE0, 0x80630005},  {0xE4, 0x3D808002},  {0xE8, 0x618C36B8},  {0xEC, 0x7D8903A6},
    {0xF0, 0x4E800421},  {0xF4, 0x3B390001},  {0xF8, 0x38BA0081},  {0xFC, 0x88650000},  {0x100, 0x7C191800},
    {0x104, 0x4180FF98}, {0x108, 0x387E0001}, {0x10C, 0x1C9C0102}, {0x110, 0x7F432214}, {0x114, 0x387A0081},
    {0x118, 0x7F44D378}, {0x11C, 0x38A00081}, {0x120, 0x3D808000}, {0x124, 0x618C31F4}, {0x128, 0x7D8903A6},
    {0x12C, 0x4E800421}, {0x130, 0x7F43D378}, {0x134, 0x38800081}, {0x138, 0x3D808000}, {0x13C, 0x618CC160},
    {0x140, 0x7D8903A6}, {0x144, 0x4E800421}, {0x148, 0x7C18B800}, {0x14C, 0x4081001C}, {0x150, 0x931F072B},
    {0x154, 0x3B9C0001}, {0x158, 0x2C1C0007}, {0x15C, 0x41800008}, {0x160, 0x3B9CFFF9}, {0x164, 0x9B9E0000},
    {0x168, 0x7FA3EB78}, {0x16C, 0x3D808034}, {0x170, 0x618C738C}, {0x174, 0x7D8903A6}, {0x178, 0x4E800421},
    {0x17C, 0xBA8100B0}, {0x180, 0x800100E4}, {0x184, 0x382100E0}, {0x188, 0x7C0803A6}};
constexpr PatchSite kSites[] = {insert_site(kExitSite, kSoundLogWords, kSoundLogCode),
                                insert_site(kLoopSite, kFastForwardWords, kFastForward)};
// FastForward comes first in the code list: window 0.
constexpr VariantForm kForm{
    kName, at::gm_801A4D34, 876, {{{kLoopSite, kFastForwardWords}, {kExitSite, kSoundLogWords}}}, 2};
constexpr u32 kFastForwardCode = 0, kSoundLogIndex = 1;

u32 exit_request(Cpu& cpu) { return rt::read32(cpu, at::scene_loop + kExitRequest); }

// The slot (r26) of slot index r28 of the log at r30.
void slot_of(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = r[30] + 1;
  r[4] = r[28] * kSlotSize;
  r[26] = r[3] + r[4];
}

// The log's end of a logic frame: the keys of the earlier run's list that
// this run's list lacks are keyed off, the lists rotated, and for a new
// frame the ring advanced.
void handle_frame_sound_log(Variant& v) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  open_stub_frame(cpu);
  v.call_absolute(at::OSDisableInterrupts, kSoundLogIndex, 0x48);
  r[29] = r[3];
  r[31] = rt::read32(cpu, at::playback_state);
  r[30] = r[31] + kSoundLog;
  r[28] = rt::read8(cpu, r[30]);
  r[24] = rt::read32(cpu, at::scene_loop + kRunningFrame) - 1;
  r[23] = rt::read32(cpu, r[31] + kLastLogged);
  ppc::cmpw(cpu.regs, 0, r[24], r[23]);
  bool in_ring = true;
  if (i32(r[24]) <= i32(r[23])) {  // a frame run again: its own slot
    r[3] = r[23] - r[24] + 1;
    r[28] = rt::read8(cpu, r[30]) - r[3];
    ppc::cmpw(cpu.regs, 0, r[28], 0);
    if (i32(r[28]) < 0) r[28] += kSlots;
    // A step back past the ring names no slot: nothing is read or written.
    in_ring = i32(r[28]) >= 0;
    if (in_ring) {
      slot_of(cpu);
      r[25] = 0;
      for (;;) {
        r[5] = r[26] + kListSize;
        r[3] = rt::read8(cpu, r[5]);
        ppc::cmpw(cpu.regs, 0, r[25], r[3]);
        if (i32(r[25]) >= i32(r[3])) break;
        r[3] = r[5] + r[25] * 8;
        r[4] = rt::read32(cpu, r[3] + 1);  // the key, looked for in this run's list
        r[6] = rt::read8(cpu, r[26]);
        bool found = false;
        for (r[7] = 0;; ++r[7]) {
          ppc::cmpw(cpu.regs, 0, r[7], r[6]);
          if (i32(r[7]) >= i32(r[6])) break;
          r[3] = rt::read32(cpu, r[26] + r[7] * 8 + 1);
          ppc::cmpw(cpu.regs, 0, r[3], r[4]);
          if ((found = r[3] == r[4])) break;
        }
        if (!found) {
          r[3] = r[25] * 8;
          r[3] = rt::read32(cpu, r[5] + r[3] + 5);
          v.call_absolute(at::lbAudioAx_800236B8, kSoundLogIndex, 0xF4);
        }
        r[25] += 1;
      }
    }
  }
  if (in_ring) {
    slot_of(cpu);  // this run's list becomes the previous one
    r[3] = r[26] + kListSize;
    r[4] = r[26];
    r[5] = kListSize;
    v.call_absolute(at::memcpy, kSoundLogIndex, 0x130);
    r[3] = r[26];
    r[4] = kListSize;
    v.call_absolute(at::memzero, kSoundLogIndex, 0x148);
    ppc::cmpw(cpu.regs, 0, r[24], r[23]);
    if (i32(r[24]) > i32(r[23])) {  // a new frame: the ring advances
      rt::write32(cpu, r[31] + kLastLogged, r[24]);
      r[28] += 1;
      ppc::cmpw(cpu.regs, 0, r[28], kSlots);
      if (i32(r[28]) >= i32(kSlots)) r[28] -= kSlots;
      rt::write8(cpu, r[30], u8(r[28]));
    }
  }
  r[3] = r[29];
  v.call_absolute(at::OSRestoreInterrupts, kSoundLogIndex, 0x17C);
  close_stub_frame(cpu);
}

// The exit test after a logic frame, or the sound-log code in its place:
// true to leave the pass's logic frames.
bool exit_test(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  r[0] = exit_request(cpu);
  ppc::cmpw(cpu.regs, 0, r[0], 0);
  if (!v.inserted(kSoundLogIndex, kOwnExit)) return r[0] != 0;
  if (r[0] != 0) {  // as the game's bne
    r[12] = kLeaveLogic;
    cpu.regs.ctr = r[12];
    return true;
  }
  r[3] = ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31);
  ppc::cmpw(cpu.regs, 0, r[3], kPlaybackScene);
  if (r[3] == kPlaybackScene) handle_frame_sound_log(v);
  return false;
}

// The fast-forward routine: the match camera and the fighters' screen
// state; r3 as the last call or skipped fighter leaves it.
void bring_up_to_date(Variant& v) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  cpu.regs.lr = v.real(kFastForwardCode, 0x9C);
  open_stub_frame(cpu);
  v.call_absolute(at::Camera_80030A50, kFastForwardCode, 0xC4);
  v.call_absolute(at::Camera_8002A4AC, kFastForwardCode, 0xD4);
  v.call_absolute(at::Camera_80030A50, kFastForwardCode, 0xE4);
  r[3] = rt::read32(cpu, r[3] + 0x28);
  v.call_absolute(at::TUL_CObjSetCurrent, kFastForwardCode, 0xF8);
  r[3] = rt::read32(cpu, at::TUL_GObjPLinkHead);
  for (r[31] = rt::read32(cpu, r[3] + kFighters);; r[31] = rt::read32(cpu, r[31] + 8)) {
    ppc::cmplw(cpu.regs, 0, r[31], 0);
    if (r[31] == 0) break;
    r[3] = rt::read8(cpu, rt::read32(cpu, r[31] + 0x2C) + kSkipBits);
    r[0] = ppc::record(cpu.regs, r[3] & kSkipped);
    if (r[0] != 0) continue;
    r[3] = r[31];
    v.call_absolute(at::ftLib_UpdateScreenVisibility, kFastForwardCode, 0x12C);
  }
  close_stub_frame(cpu);
}

// The loop test, or the fast-forward code in its place: true to run one
// more logic frame.
bool loop_test(Cpu& cpu, u32 run, u32 due) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  const auto compare = [&] {
    ppc::cmpw(cpu.regs, 0, run, due);
    return i32(run) < i32(due);
  };
  if (!v.inserted(kFastForwardCode, kOwnLoop)) return compare();
  const auto fetch_byte = [&](u32 offset) {
    return rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, at::playback_state)) + offset);
  };
  bool on = false;
  r[4] = 0x80480000;
  r[3] = rt::read8(cpu, at::state_machine);
  ppc::cmpw(cpu.regs, 0, r[3], kPlaybackMode);
  if (r[3] == kPlaybackMode) {
    r[3] = rt::read8(cpu, at::state_machine + 3);
    ppc::cmpw(cpu.regs, 0, r[3], kPlaybackMinor);
    if (r[3] == kPlaybackMinor) {
      r[3] = 1;
      v.call_absolute(at::gm_GetDbPauseFlag, kFastForwardCode, 0x30);
      ppc::cmpw(cpu.regs, 0, r[3], kStepping);
      if (r[3] != kStepping) {
        r[3] = fetch_byte(0);
        ppc::cmpw(cpu.regs, 0, r[3], kFastForwarding);
        on = r[3] == kFastForwarding;
      }
    }
  }
  if (!on) {  // both scales 1.0, the game's compare
    r[3] = 1;
    r[4] = 2;
    v.call_absolute(at::lbAudioAx_80025064, kFastForwardCode, 0x64);
    return compare();
  }
  r[3] = fetch_byte(1);
  ppc::cmpw(cpu.regs, 0, r[3], kKeepSound);
  if (r[3] != kKeepSound) {  // both scales 0.0
    r[3] = 0;
    r[4] = 0;
    v.call_absolute(at::lbAudioAx_80025064, kFastForwardCode, 0x98);
  }
  bring_up_to_date(v);
  ppc::cmpw(cpu.regs, 0, r[3], 0xFF);
  return i32(r[3]) < 0xFF;
}

void gm_801A4D34(Cpu& cpu) { scene::scene_frame_loop(cpu, exit_test, loop_test); }

}  // namespace

namespace rows {
const PatchedFunction gm_801A4D34{kName, kSites, patched::gm_801A4D34, at::gm_801A4D34};
}  // namespace rows

}  // namespace korv::game::patched
