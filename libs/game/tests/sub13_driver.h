#pragma once
// The scene of the sound driver's tests: its guest functions and globals, the
// driver voice's fields, stand-ins for the synthesizer, the effects, the aux
// buses and the disc, and guest code for the call sites its ports look up.
#include <vector>

#include "sub13_audio.h"

namespace korv::game::sub13 {

namespace drv {
inline constexpr u32 Alloc = 0x8038BB34, Free = 0x8038BB98, Unlink = 0x8038BB9C, KeyOff = 0x8038BC20;
inline constexpr u32 KeyOffAll = 0x8038BD6C, KeyOffTrack = 0x8038BE64, Exec = 0x8038BF6C, parseWait = 0x8038C678;
inline constexpr u32 Interp = 0x8038C6C0, Callback = 0x8038CC1C, KillCallback = 0x8038CEA4;
inline constexpr u32 PauseCallback = 0x8038CF48, StartParam = 0x8038CFF4, SetPan = 0x8038D2B4;
inline constexpr u32 SetVolumeEx = 0x8038D3B8, SetPitchFid = 0x8038D4E4, SetMix = 0x8038D5B4;
inline constexpr u32 SetMixGroup = 0x8038D914, Check = 0x8038D9D8, ReadDone = 0x8038DA5C, LoadTable = 0x8038DA70;
inline constexpr u32 FreeTable = 0x8038DCFC, SetupAux = 0x8038DD30, GetAuxHeapSize = 0x8038E034;
inline constexpr u32 SFXSetupAux = 0x8038E30C, GetDefaultAuxParam = 0x8038E37C, InitMultiPStream = 0x8038E498;
inline constexpr u32 NodeVoices = 0x8038E5D4, ActiveVoices = 0x8038E5DC, PStreamPauseCh = 0x8038E5E4;
inline constexpr u32 AudioPStreamPauseCh = 0x8038E6C0, PStreamResumeCh = 0x8038E768;
inline constexpr u32 AudioPStreamResumeCh = 0x8038E844, StartChParam = 0x8038E8EC, Stop = 0x8038E968;
inline constexpr u32 Pause = 0x8038E9A8, Resume = 0x8038E9E0, CheckStream = 0x8038EA18;

// Globals.
inline constexpr u32 kVoices = 0x804C45A0, kByNode = 0x804C5920, kSendDefaults = 0x804C5A20;
inline constexpr u32 kHiRecords = 0x804C5A40, kStdRecords = 0x804C5E00, kChorusRecords = 0x804C60A8;
inline constexpr u32 kDelayRecords = 0x804C61E0;
inline constexpr u32 kStreamHandle = 0x804D6038, kFlags = 0x804D603C, kTick = 0x804D778C;
inline constexpr u32 kFreeHead = 0x804D7790, kActiveHead = 0x804D7794, kTable = 0x804D7798;
inline constexpr u32 kTableLength = 0x804D779C, kCounts = 0x804D77A0;  // five (count, address) pairs
inline constexpr u32 kNodeVoices = 0x804D77C8, kPausedGroups = 0x804D77CC, kActive = 0x804D77D0;
inline constexpr u32 kHeapBase = 0x804D77D4, kHeapUsed = 0x804D77D8, kHeapSize = 0x804D77DC;
inline constexpr u32 kPitchChanged = 0x804D77E0, kMasterPitch = 0x804D77E4, kStartTick = 0x804D77E8;
inline constexpr u32 kReadDone = 0x804D77EC, kSerial = 0x804D7788;
inline constexpr u32 kFile = 0x80408140;  // the unit's file-name text
constexpr u32 voice(u32 i) { return kVoices + 52 * i; }

// AXDriverVoice fields.
inline constexpr u32 kPrev = 0, kNext = 4, kVFlags = 8, kId = 12, kSynth = 16, kSfx = 20, kRequest = 22;
inline constexpr u32 kTrack = 24, kPriority = 25, kVolume = 26, kVolume2 = 27, kPan = 28, kStartPan = 29;
inline constexpr u32 kCmd10 = 30, kPitch = 32, kPitch2 = 34, kMixA = 36, kMixB = 37, kMixAScale = 38;
inline constexpr u32 kMixBScale = 39, kMixGroup = 41, kLoop = 42, kScript = 44, kTime = 48;
}  // namespace drv

// The synthesizer's functions the driver calls.
namespace syn {
inline constexpr u32 PlayWithGroup = 0x803896F0, KeyOff = 0x8038987C, SetPriority = 0x80389F4C;
inline constexpr u32 SetVolumeFade = 0x80389BD8, SetPan = 0x80389CC4, SetPitchRatio = 0x80389E2C;
inline constexpr u32 SetMix = 0x80389D24, Check = 0x80389B50, Pause = 0x80389A50, Resume = 0x80389AD0;
inline constexpr u32 PStreamStart = 0x8038B5AC, Init = 0x8038B938, SetInactivatedCallback = 0x8038ABBC;
inline constexpr u32 SetMasterClockCallback = 0x8038ABC4, SetPauseCallback = 0x8038ABCC;
inline constexpr u32 AudioMalloc = 0x80388330, AudioFree = 0x8038838C;
}  // namespace syn

// The effects' entry points, by type 1 (reverb high) to 4 (delay).
namespace effect {
inline constexpr u32 kInit[5] = {0, 0x8035C344, 0x8035CDC0, 0x8035D22C, 0x8035DC64};
inline constexpr u32 kCallback[5] = {0, 0x8035C400, 0x8035CE78, 0x8035D540, 0x8035D890};
inline constexpr u32 kShutdown[5] = {0, 0x8035C3B4, 0x8035CE2C, 0x8035D42C, 0x8035DCAC};
inline constexpr u32 kRecord[5] = {0, 0x804C5A40, 0x804C5E00, 0x804C60A8, 0x804C61E0};
inline constexpr u32 kSize[5] = {0, 480, 340, 156, 96};
inline constexpr u32 SetHooks = 0x8035DD8C;
}  // namespace effect

// The guest's inline square root: the estimate, three Newton steps in double
// precision (the subtraction fused), the product rounded to single.
f32 guest_sqrtf(f32 x);

// A handle the driver's handle check refuses, with the record at its index
// (voice 3 under serial 7 for most) holding an id and state that would pass.
struct BadHandle {
  const char* what;
  u32 handle, index, id, flags;
};
const std::vector<BadHandle>& bad_handles();

class Driver : public Audio {
 public:
  Driver();
  // Voice i with the fields a start gives, state 1, in the active list's
  // head; `handle` its synthesizer node (or -1).
  void started(u32 i, u32 serial, u32 handle);
  // The voices of the list whose head word is at `head`, in order.
  std::vector<u32> list(u32 head);
  // The record of a bad handle, with synthesizer node 0x1047.
  void place(const BadHandle& h);
};

}  // namespace korv::game::sub13
