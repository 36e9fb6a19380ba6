#include "sub13_driver.h"

#include <cmath>

#include <fmt/format.h>

#include "ppc/fp_estimate.h"
#include "rt/access.h"

namespace korv::game::sub13 {

// Each step computes g = g / 2 * (3 - x * g * g), which converges on 1 / sqrt(x); x * g is then
// the root. For x = 4 and g = 0.5 the step returns 0.5, and the result is 2.
f32 guest_sqrtf(f32 x) {
  // Written as a negation so that NaN is returned unchanged too, along with zero and negative
  // values.
  if (!(x > 0)) return x;
  f64 g = ppc::frsqrte_estimate(x);
  // The fused form rounds once. A separate multiply and subtract could differ in the last bits.
  for (u32 k = 0; k < 3; ++k) g = (0.5 * g) * std::fma(-f64(x), g * g, 3.0);
  return f32(f64(x) * g);
}

// A handle is a serial shifted left by 7 over a 7-bit index, so id is 0x383 and adding 128 makes
// it serial 8 on the same voice. The top two flag bits are the state, hence 0x3FFFFFFF for state
// 0. In the last three cases id and state match, which leaves the index range or the sign as the
// reason to refuse; the voice array has room for 96 records before kByNode.
const std::vector<BadHandle>& bad_handles() {
  static const u32 id = (7 << 7) | 3;
  static const std::vector<BadHandle> handles{
      {"stale", id + 128, 3, id, 0x40000000},
      {"state 0", id, 3, id, 0x3FFFFFFF},
      {"index 96", (7 << 7) | 96, 96, (7 << 7) | 96, 0x40000000},
      {"index 127", (7 << 7) | 127, 127, (7 << 7) | 127, 0x40000000},
      {"negative", 0x80000003, 3, 0x80000003, 0x40000000},
  };
  return handles;
}

Driver::Driver() : Audio({"tulcore/baselib/axdriver"}) {
  using namespace drv;
  assertion();
  stub(os::OSReport, "OSReport", 2);
  // The operands and the result travel in floating-point registers, so no integer arguments are
  // traced. The result goes into both halves of the register pair.
  stub(os::powf, "powf", 0, [](rt::Cpu& c) {
    const f64 r = fake_powf(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0);
    c.regs.fpr[1] = {r, r};
  });
  stub(os::memcpy, "memcpy", 3, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
  });
  stub_r3(syn::PlayWithGroup, "TUL_SynthSFXPlayWithGroup", 7, 0x1047);
  stub(syn::KeyOff, "TUL_SynthSFXKeyOff", 1);
  stub(syn::SetPriority, "TUL_SynthSFXSetPriority", 2);
  stub(syn::SetVolumeFade, "TUL_SynthSFXSetVolumeFade", 3);
  stub(syn::SetPan, "TUL_SynthSFXSetPan", 2);
  stub(syn::SetPitchRatio, "TUL_SynthSFXSetPitchRatio", 2);
  stub(syn::SetMix, "TUL_SynthSFXSetMix", 1);
  stub_r3(syn::Check, "TUL_SynthSFXCheck", 1, 0xFFFFFFFF);
  stub(syn::Pause, "TUL_SynthSFXPause", 1);
  stub(syn::Resume, "TUL_SynthSFXResume", 1);
  stub_r3(syn::PStreamStart, "TUL_SynthPStreamStart", 4, 0x2055);
  stub(syn::Init, "TUL_SynthInit", 4);
  stub(syn::SetInactivatedCallback, "TUL_SynthSFXSetDriverInactivatedCallback", 1);
  stub(syn::SetMasterClockCallback, "TUL_SynthSFXSetDriverMasterClockCallback", 1);
  stub(syn::SetPauseCallback, "TUL_SynthSFXSetDriverPauseCallback", 1);
  stub_r3(syn::AudioMalloc, "TUL_AudioMalloc", 1, 0x80880000);
  stub(syn::AudioFree, "TUL_AudioFree", 1);
  stub(ax::RegisterAuxACallback, "AXRegisterAuxACallback", 2);
  stub(ax::RegisterAuxBCallback, "AXRegisterAuxBCallback", 2);
  stub(effect::SetHooks, "AXFXSetHooks", 2);
  const char* names[] = {"", "ReverbHi", "ReverbStd", "Chorus", "Delay"};
  for (u32 t = 1; t <= 4; ++t) {
    stub_r3(effect::kInit[t], fmt::format("{}Init", names[t]).c_str(), 1, 1);
    stub(effect::kShutdown[t], fmt::format("{}Shutdown", names[t]).c_str(), 1);
  }
  stub_r3(os::DVDConvertPathToEntrynum, "DVDConvertPathToEntrynum", 1, 0x123);
  stub_r3(os::DVDFastOpen, "DVDFastOpen", 2, 1);
  stub_r3(os::DVDReadAsyncPrio, "DVDReadAsyncPrio", 6, 1);
  stub_r3(os::DVDClose, "DVDClose", 1, 1);
  const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
  const u32 assert_ = os::assert_;
  // The order of SetupAux's calls: assertions, both bus callbacks, the four shutdowns, then a copy
  // and an init for each effect type, and both bus callbacks again.
  std::vector<u32> setup{assert_, assert_, assert_, ax::RegisterAuxACallback, ax::RegisterAuxBCallback};
  for (u32 t = 1; t <= 4; ++t) setup.push_back(effect::kShutdown[t]);
  for (u32 t = 1; t <= 4; ++t) {
    setup.push_back(os::memcpy);
    setup.push_back(effect::kInit[t]);
  }
  setup.push_back(ax::RegisterAuxACallback);
  setup.push_back(ax::RegisterAuxBCallback);
  // Each list names the callees in the order of the call sites, and a callee is repeated for each
  // of its sites. Keep that order when changing an entry.
  plant({
      {Alloc, {assert_}},
      {Unlink, {assert_}},
      {KeyOff, {disable, assert_, syn::KeyOff, restore}},
      {KeyOffAll, {disable, assert_, syn::KeyOff, restore}},
      {KeyOffTrack, {disable, assert_, syn::KeyOff, restore}},
      {Exec,
       {os::powf, os::powf, syn::PlayWithGroup, assert_, syn::SetPriority, syn::SetVolumeFade, syn::SetPan, os::powf,
        syn::SetPitchRatio, os::powf, syn::SetPitchRatio, syn::SetMix, assert_, syn::KeyOff}},
      {Interp, {Exec, Exec}},
      {Callback, {os::powf, syn::SetPitchRatio, assert_, assert_, Interp, os::powf, syn::SetPitchRatio, assert_}},
      {KillCallback, {assert_}},
      {PauseCallback, {assert_, assert_}},
      {StartParam, {disable, Unlink, restore, os::OSReport, assert_, disable, assert_, restore}},
      {SetPan, {disable, assert_, syn::SetPan, restore}},
      {SetVolumeEx, {disable, assert_, syn::SetVolumeFade, restore}},
      {SetPitchFid, {disable, restore}},
      {SetMix, {disable, assert_, syn::SetMix, restore}},
      {SetMixGroup, {disable, SetMix, restore}},
      {Check, {syn::Check}},
      {LoadTable,
       {os::DVDConvertPathToEntrynum, os::DVDFastOpen, syn::AudioMalloc, os::DVDReadAsyncPrio, ctr, os::DVDClose,
        os::OSReport}},
      {FreeTable, {syn::AudioFree}},
      {SetupAux, setup},
      {SFXSetupAux, {SetupAux}},
      {InitMultiPStream,
       {assert_, syn::Init, syn::SetMasterClockCallback, syn::SetInactivatedCallback, syn::SetPauseCallback, SetupAux,
        SetupAux, effect::SetHooks}},
      {PStreamPauseCh, {disable, assert_, syn::Pause, restore}},
      {AudioPStreamPauseCh, {disable, PStreamPauseCh, restore}},
      {PStreamResumeCh, {disable, assert_, syn::Resume, restore}},
      {AudioPStreamResumeCh, {disable, PStreamResumeCh, restore}},
      {StartChParam, {os::DVDConvertPathToEntrynum, syn::KeyOff, syn::PStreamStart}},
      {Stop, {syn::KeyOff}},
      {Pause, {syn::Pause}},
      {Resume, {syn::Resume}},
      {CheckStream, {syn::Check}},
  });
}

// Pushes the voice on the front of the active list, so voices started in turn are listed newest
// first. The voice must not be in the list already: starting the head again would link it to
// itself.
void Driver::started(u32 i, u32 serial, u32 handle) {
  using namespace drv;
  const u32 v = voice(i);
  const u32 head = word(kActiveHead);
  set_u32(v + kPrev, 0);
  set_u32(v + kNext, head);
  if (head) set_u32(head + kPrev, v);
  set_u32(kActiveHead, v);
  set_u32(v + kVFlags, 0x40000000);
  set_u32(v + kId, (serial << 7) | i);
  set_u32(v + kSynth, handle);
  set_u8(v + kPriority, 5);
  set_u8(v + kVolume, 255);
  set_u8(v + kPan, 128);
  set_u8(v + kMixAScale, 255);
  set_u8(v + kMixBScale, 255);
  // The low six bits of the handle select the node: 0x1047 gives node 7. Without the test, -1
  // would claim node 63.
  if (handle != 0xFFFFFFFF) set_u32(kByNode + 4 * (handle & 63), v);
}

// Writes three fields and links nothing into the active list. Index 96 lands on kByNode itself,
// since 96 * 52 bytes is the whole voice array, so node entries 2 to 4 are overwritten.
void Driver::place(const BadHandle& h) {
  set_u32(drv::voice(h.index) + drv::kId, h.id);
  set_u32(drv::voice(h.index) + drv::kVFlags, h.flags);
  set_u32(drv::voice(h.index) + drv::kSynth, 0x1047);
}

// An empty list gives an empty vector. The cap of 100 is above the 96 voices and ends the walk if
// the links form a loop.
std::vector<u32> Driver::list(u32 head) {
  std::vector<u32> out;
  for (u32 v = word(head); v && out.size() < 100; v = word(v + drv::kNext)) out.push_back(v);
  return out;
}

}  // namespace korv::game::sub13
