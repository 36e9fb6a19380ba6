#pragma once
// The scene of the synthesizer tests: its guest functions and globals, the
// node record's fields, stand-ins for the voice library, the device queue,
// the OS and the driver callbacks, and guest code for the call sites its
// ports look up.
#include <string>
#include <vector>

#include "sub13_audio.h"

namespace korv::game::sub13 {

namespace synth {
inline constexpr u32 AudioMalloc = 0x80388330, AudioFree = 0x8038838C, SampleLoadCallback = 0x803883B4;
inline constexpr u32 HeaderLoadCallback = 0x803887DC, LoadNewProc = 0x8038893C, Load = 0x803889B8;
inline constexpr u32 WaitForLoadCompletion = 0x80388B0C, GetPendingLoadCount = 0x80388B50, CancelLoad = 0x80388B60;
inline constexpr u32 AllocateBank = 0x80388CB0, UnloadBank = 0x80388D30, DataUnlink = 0x80388DC8;
inline constexpr u32 GroupDataRemove = 0x80388E08, ReaddressCallback = 0x80388EB4, Readdress = 0x80388EFC;
inline constexpr u32 BankDeflag = 0x80388FF0, BankDeflagSync = 0x80389084, GetSoundMode = 0x80389094;
inline constexpr u32 SetSoundMode = 0x803890B4, StopNode = 0x8038912C, dropcallback = 0x803891D0;
inline constexpr u32 Start = 0x80389334, PlayWithGroup = 0x803896F0, KeyOff = 0x8038987C, StopRange = 0x803899B0;
inline constexpr u32 Pause = 0x80389A50, Resume = 0x80389AD0, Check = 0x80389B50, SetVolumeFade = 0x80389BD8;
inline constexpr u32 SetPan = 0x80389CC4, SetMix = 0x80389D24, UpdatePitch = 0x80389D8C, SetPitchRatio = 0x80389E2C;
inline constexpr u32 SetPriority = 0x80389F4C, VolumeEnvelope = 0x8038A000, UpdateVolume = 0x8038A5A4;
inline constexpr u32 UpdateMix = 0x8038A600, UpdateAllVolume = 0x8038AAB0, SetInactivatedCallback = 0x8038ABBC;
inline constexpr u32 SetMasterClockCallback = 0x8038ABC4, SetPauseCallback = 0x8038ABCC, Callback = 0x8038ABD4;
inline constexpr u32 ResetStreamCounters = 0x8038AD60, HakoHeaderCallback = 0x8038AD74;
inline constexpr u32 MasterClock = 0x8038ADD0, FirstHakoData = 0x8038B120, FirstHakoHeader = 0x8038B380;
inline constexpr u32 HeaderCallback = 0x8038B3E0, PStreamStart = 0x8038B5AC, StreamSetVolume = 0x8038B81C;
inline constexpr u32 Init = 0x8038B938;

// Globals.
inline constexpr u32 kVoicelist = 0x804C28E0, kDataHash = 0x804C29E0, kQueue = 0x804C2A60, kLoadBuf = 0x804C2AC0;
inline constexpr u32 kGroupLists = 0x804C2AE0, kBankFill = 0x804C2B60, kBankHead = 0x804C2BE0;
inline constexpr u32 kNodes = 0x804C2C64, kGroupFaders = 0x804C4064, kLastHandle = 0x804C4124;
inline constexpr u32 kHakoHeaders = 0x804C4540, kSrcRecord = 0x80407FD8, kMixRecord = 0x80407FB4;
inline constexpr u32 kItdTable = 0x8040806C;
inline constexpr u32 kHeap = 0x804D6018, kRequestIds = 0x804D6028, kMaster = 0x804D6030;
inline constexpr u32 kVoicelistCount = 0x804D7720, kBankNum = 0x804D7724, kBankEnd = 0x804D7728;
inline constexpr u32 kQueueCount = 0x804D772C, kBuilding = 0x804D7730, kReading = 0x804D7734, kCancel = 0x804D7738;
inline constexpr u32 kMoves = 0x804D773C, kInactivatedCb = 0x804D7740, kMasterClockCb = 0x804D7744;
inline constexpr u32 kPauseCb = 0x804D7748, kEnvHead = 0x804D774C, kSerial = 0x804D7750, kSoundMode = 0x804D7754;
inline constexpr u32 kFaderMask = 0x804D7758, kFrame = 0x804D775C, kStreamHandle = 0x804D7760;
inline constexpr u32 kStreamEntry = 0x804D7764, kSlotLoading = 0x804D7768, kSlotLoaded = 0x804D776C;
inline constexpr u32 kSlotNext = 0x804D7770, kSlotPlaying = 0x804D7774, kStreamBusy = 0x804D7778;
inline constexpr u32 kStreamVolume = 0x804D777C, kRing = 0x804D7780, kEndArea = 0x804D7784;
inline constexpr u32 kFile = 0x804D601C;  // the unit's file-name text
constexpr u32 node(u32 i) { return kNodes + 80 * i; }

// TUL_SynthSFXNode fields.
inline constexpr u32 kHandle = 0x00, kSoundId = 0x04, kFlags = 0x09, kVoiceCount = 0x0A, kGroup = 0x0B;
inline constexpr u32 kVoices = 0x0C, kPitchBase = 0x14, kPitch = 0x18, kEnvNext = 0x20, kAxVolume = 0x24;
inline constexpr u32 kInEnvList = 0x26, kKind = 0x27, kFader0 = 0x28, kFader1 = 0x34, kPan = 0x40, kMix = 0x44;
// AX voice fields the synthesizer reads.
inline constexpr u32 kVoiceIndex = 0x18, kVoiceSync = 0x1C, kVoiceState = 0x146, kVoicePosition = 0x1B2;
}  // namespace synth

namespace ax_set {
inline constexpr u32 Ve = ax::SetVoiceVe, VeDelta = ax::SetVoiceVeDelta, Src = ax::SetVoiceSrc;
inline constexpr u32 SrcRatio = ax::SetVoiceSrcRatio, Addr = ax::SetVoiceAddr, Adpcm = ax::SetVoiceAdpcm;
inline constexpr u32 AdpcmLoop = ax::SetVoiceAdpcmLoop, State = ax::SetVoiceState, Mix = ax::SetVoiceMix;
inline constexpr u32 ItdOn = ax::SetVoiceItdOn, ItdTarget = ax::SetVoiceItdTarget, Loop = ax::SetVoiceLoop;
inline constexpr u32 LoopAddr = ax::SetVoiceLoopAddr, EndAddr = ax::SetVoiceEndAddr;
inline constexpr u32 CurrentAddr = ax::SetVoiceCurrentAddr;
}  // namespace ax_set

// Driver callback stand-ins installed in the callback words.
inline constexpr u32 kInactivated = 0x80614000, kMasterClockFn = 0x80614100, kPauseFn = 0x80614200;
inline constexpr u32 kDoneFn = 0x80614300;

class Synth : public Audio {
 public:
  Synth();
  // Voice i of the voice library with its index word.
  u32 voice(u32 i);
  // Node i live with a handle: serial + i, the voices given, kind 1.
  void live(u32 i, u32 serial, std::vector<u32> voices, u8 flags = 0);
  // The stand-in calls of the voice library, "Name(args)".
  Lines ax_calls() const;
};

}  // namespace korv::game::sub13
