/*
 * Builds the scene in which the synthesizer's ports run without a voice library, disc or OS. The
 * constructor puts recorders in place of the outside calls, gives a few of them just enough
 * behaviour to return usable results, and plants the call sites the ports look up. Tests then
 * shape guest memory with voice() and live(), call a port, and read the trace, which ax_calls()
 * narrows to the voice library.
 */
#include "sub13_synth.h"

#include <fmt/format.h>

#include "rt/access.h"

namespace korv::game::sub13 {

namespace {

// Reads the whole source before writing anything, so overlapping ranges copy correctly. The
// destination stays in r3 as the result, and a length of 0 copies nothing.
void host_memmove(rt::Cpu& c) {
  std::vector<u8> bytes(c.regs.gpr[5]);
  for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = rt::read8(c, c.regs.gpr[4] + i);
  for (u32 i = 0; i < bytes.size(); ++i) rt::write8(c, c.regs.gpr[3] + i, bytes[i]);
}

// The negated test sends NaN to 0 along with zero and negative values. Both limits are handled
// before the cast because converting an out-of-range double to u32 is undefined in C++. 3.9 gives
// 3.
void host_cvt_fp2unsigned(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  c.regs.gpr[3] = !(x > 0) ? 0 : x >= 4294967296.0 ? 0xFFFFFFFF : u32(x);
}

}  // namespace

Synth::Synth() : Audio({"tulcore/baselib/synth"}) {
  using namespace synth;
  assertion();
  auto heap = std::make_shared<u32>(0x80800000);
  stub(os::OSAllocFromHeap, "OSAllocFromHeap", 2, [heap](rt::Cpu& c) {
    c.regs.gpr[3] = *heap;
    *heap += (c.regs.gpr[4] + 31) & ~31u;
  });
  stub(os::OSFreeToHeap, "OSFreeToHeap", 2);
  stub(os::OSReport, "OSReport", 3);
  stub_r3(os::OSGetSoundMode, "OSGetSoundMode", 0, 1);
  stub(os::OSSetSoundMode, "OSSetSoundMode", 1);
  stub(os::memcpy, "memcpy", 3, host_memmove);
  // No integer arguments to record: the value arrives in f1.
  stub(os::cvt_fp2unsigned, "__cvt_fp2unsigned", 0, host_cvt_fp2unsigned);
  stub_r3(os::DVDConvertPathToEntrynum, "DVDConvertPathToEntrynum", 1, 77);
  auto aram = std::make_shared<u32>(0x00100000);
  stub(os::ARAlloc, "ARAlloc", 1, [aram](rt::Cpu& c) {
    // The size must be read first, as the result goes into the same register.
    const u32 size = c.regs.gpr[3];
    c.regs.gpr[3] = *aram;
    *aram += size;
  });
  auto id = std::make_shared<u32>(0x100);
  stub(os::DevComRequest, "TUL_DevComRequest", 8, [id](rt::Cpu& c) {
    c.regs.gpr[3] = *id;
    *id += 4;
  });
  stub(os::DevComCancelEx, "TUL_DevComCancelEx", 4);
  stub(ax::Init, "AXInit", 0);
  stub(ai::SetDSPSampleRate, "AISetDSPSampleRate", 1);
  stub(ax::RegisterCallback, "AXRegisterCallback", 1);
  stub(ai::SetStreamVolLeft, "AISetStreamVolLeft", 1);
  stub(ai::SetStreamVolRight, "AISetStreamVolRight", 1);
  // Answers 0, no voice, so a port that asks for one takes its failure path unless a test replaces
  // this.
  stub_r3(ax::AcquireVoice, "AXAcquireVoice", 3, 0);
  stub(ax::FreeVoice, "AXFreeVoice", 1);
  stub(ax::SetVoicePriority, "AXSetVoicePriority", 2);
  stub(ax_set::Ve, "AXSetVoiceVe", 2);
  stub(ax_set::VeDelta, "AXSetVoiceVeDelta", 2);
  stub(ax_set::Src, "AXSetVoiceSrc", 2);
  // Only the voice is recorded, since the ratio is a float.
  stub(ax_set::SrcRatio, "AXSetVoiceSrcRatio", 1);
  stub(ax_set::Addr, "AXSetVoiceAddr", 2);
  stub(ax_set::Adpcm, "AXSetVoiceAdpcm", 2);
  stub(ax_set::AdpcmLoop, "AXSetVoiceAdpcmLoop", 2);
  stub(ax_set::State, "AXSetVoiceState", 2);
  stub(ax_set::Mix, "AXSetVoiceMix", 2);
  stub(ax_set::ItdOn, "AXSetVoiceItdOn", 1);
  stub(ax_set::ItdTarget, "AXSetVoiceItdTarget", 3);
  stub(ax_set::Loop, "AXSetVoiceLoop", 2);
  stub(ax_set::LoopAddr, "AXSetVoiceLoopAddr", 2);
  stub(ax_set::EndAddr, "AXSetVoiceEndAddr", 2);
  stub(ax_set::CurrentAddr, "AXSetVoiceCurrentAddr", 2);
  // These make the driver callbacks callable, but nothing here stores their addresses in the
  // callback words. A test installs the ones it needs.
  stub(kInactivated, "Inactivated", 1);
  stub(kMasterClockFn, "MasterClock", 1);
  stub(kPauseFn, "Paused", 1);
  stub(kDoneFn, "Done", 2);
  set_u32(kHeap, 0x805A0000);
  const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
  const u32 dev = os::DevComRequest, assert_ = os::assert_, report = os::OSReport;
  // Each row gives a function and the targets of its call sites, with a target repeated for each
  // site: Load has two disables and two restores. A port that gains or loses a call needs its row
  // changed too.
  plant({
      {AudioMalloc, {os::OSAllocFromHeap, report, assert_}},
      {AudioFree, {os::OSFreeToHeap}},
      {SampleLoadCallback, {os::memcpy, ctr, os::OSFreeToHeap, disable, LoadNewProc, restore}},
      {HeaderLoadCallback, {SampleLoadCallback, report, assert_, os::OSAllocFromHeap, report, assert_, dev, dev}},
      {LoadNewProc, {disable, dev, restore}},
      {Load, {report, assert_, os::DVDConvertPathToEntrynum, disable, disable, dev, restore, restore}},
      {WaitForLoadCompletion, {ctr}},
      {CancelLoad, {disable, os::DevComCancelEx, os::DevComCancelEx, restore}},
      {AllocateBank, {report, assert_}},
      {UnloadBank, {StopRange, DataUnlink, os::OSFreeToHeap}},
      {GroupDataRemove, {DataUnlink, os::OSFreeToHeap}},
      {ReaddressCallback, {assert_}},
      {Readdress, {dev}},
      {BankDeflag, {StopRange, Readdress}},
      {GetSoundMode, {os::OSGetSoundMode}},
      {SetSoundMode, {UpdateMix, os::OSSetSoundMode}},
      {StopNode, {ctr, ax::FreeVoice}},
      {dropcallback, {disable, restore, ctr, restore}},
      {Start,
       {disable, ax::AcquireVoice, ax::FreeVoice, restore, UpdateVolume, UpdateMix, ax::SetVoicePriority, ax_set::Ve,
        os::cvt_fp2unsigned, ax_set::Src, ax_set::Addr, ax_set::Adpcm, ax_set::AdpcmLoop, ax_set::State, restore,
        ax::FreeVoice, restore}},
      {PlayWithGroup, {report, assert_, ctr, KeyOff, Start}},
      {KeyOff, {ctr, ax::FreeVoice, UpdateVolume, ax::SetVoicePriority}},
      {StopRange, {StopNode}},
      {Pause, {UpdateVolume}},
      {Resume, {UpdatePitch, UpdateVolume}},
      {SetVolumeFade, {assert_, UpdateVolume}},
      {SetPan, {UpdateMix}},
      {SetMix, {UpdateMix}},
      {UpdatePitch, {ax_set::SrcRatio}},
      {SetPitchRatio, {assert_, ax_set::SrcRatio}},
      {SetPriority, {ax::SetVoicePriority}},
      {VolumeEnvelope, {disable, ax_set::VeDelta, ax_set::Ve, ax::FreeVoice, UpdatePitch, ctr, restore}},
      {UpdateVolume, {disable, restore}},
      {UpdateMix, {ax_set::Mix, ax_set::Mix, ax_set::ItdTarget, ax_set::ItdOn}},
      {UpdateAllVolume, {disable, restore}},
      {Callback, {disable, ax::FreeVoice, ctr, ax::FreeVoice, VolumeEnvelope, ctr, MasterClock, restore}},
      {HakoHeaderCallback, {dev}},
      {MasterClock,
       {ax_set::EndAddr, ax_set::Loop, ax_set::LoopAddr, ax_set::LoopAddr, ax_set::AdpcmLoop, disable, dev, restore}},
      {FirstHakoData,
       {ax_set::Ve, os::cvt_fp2unsigned, ax_set::Src, ax_set::CurrentAddr, ax_set::EndAddr, ax_set::LoopAddr,
        ax_set::State, disable, restore, UpdateMix}},
      {FirstHakoHeader, {dev}},
      {HeaderCallback, {ax::AcquireVoice, assert_, os::cvt_fp2unsigned, ax_set::Addr, ax_set::Adpcm, dev}},
      {PStreamStart, {disable, StopNode, disable, restore, ax::SetVoicePriority, ax::AcquireVoice, dev, restore}},
      {StreamSetVolume, {ai::SetStreamVolLeft, ai::SetStreamVolRight, disable, restore}},
      {Init,
       {ax::Init, ai::SetDSPSampleRate, os::ARAlloc, dev, os::ARAlloc, ax::RegisterCallback, ai::SetStreamVolLeft,
        ai::SetStreamVolRight, os::ARAlloc, os::OSGetSoundMode}},
  });
}

// Writes the index word as well, so a voice should be obtained here before a port looks up its
// owner by index.
u32 Synth::voice(u32 i) {
  const u32 v = ax::voice(i);
  set_u32(v + synth::kVoiceIndex, i);
  return v;
}

void Synth::live(u32 i, u32 serial, std::vector<u32> voices, u8 flags) {
  using namespace synth;
  // Adding the node number keeps handles distinct when several nodes share a serial: node 3 with
  // serial 0x100 gets 0x103.
  set_u32(node(i) + kHandle, serial + i);
  set_u8(node(i) + kFlags, flags);
  set_u8(node(i) + kVoiceCount, u8(voices.size()));
  set_u8(node(i) + kKind, 1);
  // There is room for two voices: the words start at 0x0C and the pitch base follows at 0x14, so a
  // third would overwrite it. Pitch, faders and the envelope link keep whatever they held.
  for (u32 k = 0; k < voices.size(); ++k) set_u32(node(i) + kVoices + 4 * k, voices[k]);
}

Lines Synth::ax_calls() const {
  Lines out;
  for (const std::string& line : trace())
    if (line.starts_with("AX")) out.push_back(line);
  return out;
}

}  // namespace korv::game::sub13
