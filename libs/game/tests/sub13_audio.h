#pragma once
// The scene of the audio tests: the OS kernel tests' port fixture with named
// stand-ins (sub5_os.h), the guest addresses of the audio units and of the
// OS, driver and engine functions they call, an assertion stand-in that
// stops the call with a text naming its arguments, and readers of floats.
#include <bit>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/cpu_host.h"
#include "sub5_os.h"
#include "sub8_call_sites.h"

namespace korv::game::sub13 {

using sub5::Lines;
using sub5::rd;
using sub5::w16;
using sub5::w32;
using sub5::w64;
using sub5::w8;
using sub5::wr;
using sub8::kThroughPointer;

// Guest functions outside the audio units.
namespace os {
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 powf = 0x8000CEE0;
inline constexpr u32 cvt_fp2unsigned = 0x803228C0;
inline constexpr u32 DSP_debug_printf = 0x8033620C;
inline constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
inline constexpr u32 DVDFastOpen = 0x80337C60;
inline constexpr u32 DVDClose = 0x80337CD4;
inline constexpr u32 DVDReadAsyncPrio = 0x80337CF8;
inline constexpr u32 OSAllocFromHeap = 0x80343EF0;
inline constexpr u32 OSFreeToHeap = 0x80343FEC;
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 DCFlushRange = 0x8034480C;
inline constexpr u32 DCFlushRangeNoSync = 0x80344874;
inline constexpr u32 OSSetCurrentContext = 0x8034508C;
inline constexpr u32 OSClearContext = 0x80345254;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 OSSetInterruptHandler = 0x803473B0;  // __OSSetInterruptHandler
inline constexpr u32 OSUnmaskInterrupts = 0x803477B4;     // __OSUnmaskInterrupts
inline constexpr u32 OSGetSoundMode = 0x80349154;
inline constexpr u32 OSSetSoundMode = 0x803491D4;
inline constexpr u32 OSGetTime = 0x8034C3F0;
inline constexpr u32 ARAlloc = 0x80350DC0;
inline constexpr u32 assert_ = 0x80388220;  // __assert
inline constexpr u32 DevComRequest = 0x8038F6D4;
inline constexpr u32 DevComCancelEx = 0x8038F954;
}  // namespace os

// The audio units' functions that tests call or stand in for.
namespace ai {
inline constexpr u32 RegisterDMACallback = 0x803503E4, InitDMA = 0x80350428, StartDMA = 0x803504B0;
inline constexpr u32 SetStreamPlayState = 0x803504C8, GetStreamPlayState = 0x803505A0;
inline constexpr u32 SetDSPSampleRate = 0x803505B0, GetDSPSampleRate = 0x80350690;
inline constexpr u32 set_stream_sample_rate = 0x803506A4, GetStreamSampleRate = 0x80350778;
inline constexpr u32 SetStreamVolLeft = 0x80350788, GetStreamVolLeft = 0x803507A4;
inline constexpr u32 SetStreamVolRight = 0x803507B4, GetStreamVolRight = 0x803507D0;
inline constexpr u32 Init = 0x803507E0, SHandler = 0x80350944, DHandler = 0x803509C0;
inline constexpr u32 CallbackStackSwitch = 0x80350A50, SRC_INIT = 0x80350AA8;
}  // namespace ai

namespace dsp {
inline constexpr u32 CheckMailToDSP = 0x80335FC8, CheckMailFromDSP = 0x80335FD8, ReadMailFromDSP = 0x80335FE8;
inline constexpr u32 SendMailToDSP = 0x80336000, Init = 0x80336014, CheckInit = 0x803360CC;
inline constexpr u32 AddTask = 0x803360D4, AssertTask = 0x80336144;
inline constexpr u32 Handler = 0x8033625C, exec_task = 0x80336680, boot_task = 0x80336820;
inline constexpr u32 insert_task = 0x803369AC, remove_task = 0x80336A4C;
}  // namespace dsp

namespace ax {
inline constexpr u32 Init = 0x80358A94, GetStackHead = 0x80358AC8, ServiceCallbackStack = 0x80358AE0;
inline constexpr u32 AllocInit = 0x80358B60, PushFreeStack = 0x80358C14, PushCallbackStack = 0x80358C34;
inline constexpr u32 PopCallbackStack = 0x80358C44, RemoveFromStack = 0x80358C60, FreeVoice = 0x80358CF4;
inline constexpr u32 AcquireVoice = 0x80358D74, SetVoicePriority = 0x80358EE8;
inline constexpr u32 AuxInit = 0x80358F90, GetAuxAInput = 0x8035906C, GetAuxAOutput = 0x803590A0;
inline constexpr u32 GetAuxBInput = 0x803590BC, GetAuxBOutput = 0x803590F0, ProcessAux = 0x8035910C;
inline constexpr u32 RegisterAuxACallback = 0x8035929C, RegisterAuxBCallback = 0x803592A8;
inline constexpr u32 GetCommandListCycles = 0x803592B4, GetCommandListAddress = 0x803592BC;
inline constexpr u32 NextFrame = 0x803592F8, ClInit = 0x80359708;
inline constexpr u32 OutNewFrame = 0x80359724, OutAiCallback = 0x803598AC, DSPInitCallback = 0x80359914;
inline constexpr u32 DSPResumeCallback = 0x80359920, DSPDoneCallback = 0x80359978, OutInitDSP = 0x80359984;
inline constexpr u32 OutInit = 0x80359A48, RegisterCallback = 0x80359D84;
inline constexpr u32 GetStudio = 0x80359D8C, PrintStudio = 0x80359D98, SPBInit = 0x8035A190;
inline constexpr u32 DepopVoice = 0x8035A1BC, GetNumVoices = 0x8035A250, ServiceVPB = 0x8035A258;
inline constexpr u32 SyncPBs = 0x8035A934, GetPBs = 0x8035AB7C, SetPBDefault = 0x8035AB88;
inline constexpr u32 VPBInit = 0x8035ABC4, SetVoiceState = 0x8035ADC4, SetVoiceMix = 0x8035AE20;
inline constexpr u32 SetVoiceItdOn = 0x8035B07C, SetVoiceItdTarget = 0x8035B0E0, SetVoiceVe = 0x8035B13C;
inline constexpr u32 SetVoiceVeDelta = 0x8035B194, SetVoiceAddr = 0x8035B1E0, SetVoiceLoop = 0x8035B2F0;
inline constexpr u32 SetVoiceLoopAddr = 0x8035B33C, SetVoiceEndAddr = 0x8035B390;
inline constexpr u32 SetVoiceCurrentAddr = 0x8035B3E4, SetVoiceAdpcm = 0x8035B438, SetVoiceSrc = 0x8035B4DC;
inline constexpr u32 SetVoiceSrcRatio = 0x8035B574, SetVoiceAdpcmLoop = 0x8035B60C;
inline constexpr u32 GetCurrentProfile = 0x8035B678;
// Voice records, parameter blocks and the other arrays of the voice library.
inline constexpr u32 kVoices = 0x804B89E0, kBlocks = 0x804B09E0, kItd = 0x804B39E0, kUpdates = 0x804B49E0;
constexpr u32 voice(u32 i) { return kVoices + 504 * i; }
constexpr u32 block(u32 i) { return kBlocks + 192 * i; }
}  // namespace ax

namespace fx {
inline constexpr u32 Alloc = 0x804D5C70, Free = 0x804D5C74;  // the hook words
inline constexpr u32 OSCurrHeap = 0x804D5C08;
}  // namespace fx

// What the OSDisableInterrupts stand-in answers (sub5::kLevel).
inline constexpr u32 kLevel = sub5::kLevel;

class Audio : public sub5::Os {
 public:
  explicit Audio(std::initializer_list<std::string_view> units, const korv::testing::GuestCode* code = nullptr);

  // Guest code for the functions whose ports find return addresses in it: a
  // bl to each callee in turn (sub8::plant_calls).
  void plant(const std::vector<sub8::CallSites>& sites);
  // The site of each call of callee from function: how many bl to it stand
  // before the call's own in the planted code.
  std::vector<u32> sites(u32 function, u32 callee);
  // A device behind the hardware window in place of the fixture's answers
  // (which then see no access).
  template <class Device>
  Device& device(std::unique_ptr<Device> owned) {
    Device& ref = *owned;
    replace_mmio(std::move(owned));
    return ref;
  }
  // __assert stopping the call with "__assert(FILE, LINE, EXPR)" (sub8's text).
  void assertion();
  // The f-argument registers f1.. of the calls of addr, ps0 as singles.
  std::vector<std::vector<f32>> float_args(u32 addr, u32 n) const;
  // The first n integer argument registers of the calls of addr.
  std::vector<std::vector<u32>> int_args(u32 addr, u32 n) const;

  f32 f32_at(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  void set_f32(u32 addr, f32 v) { fx.set_f32(addr, v); }
  void set_u32(u32 addr, u32 v) { fx.set_u32(addr, v); }
  void set_u16(u32 addr, u16 v) { fx.set_u16(addr, v); }
  void set_u8(u32 addr, u8 v) { fx.set_u8(addr, v); }
  // Sets r3.. and f1.. and calls addr; gives the stores outside the stack.
  Lines call_f(u32 addr, std::initializer_list<u32> args, std::initializer_list<f64> fargs);
  // The text of the fatal stop of a call.
  std::string stop_of(u32 addr, std::initializer_list<u32> args = {});

 private:
  void replace_mmio(std::unique_ptr<rt::Mmio> mmio);
};

// A stand-in call as the trace shows it: "Name(A, B)", hexadecimal.
std::string call_text(std::string_view name, const std::vector<u32>& args);
template <class... Args>
std::string on(std::string_view name, Args... args) {
  return call_text(name, {u32(args)...});
}

// "__assert(0x804084b8, 168, 0x804084c4)".
std::string assert_text(u32 file, u32 line, u32 expression);

// powf's stand-in: a single of its own, from its two arguments.
f64 fake_powf(f64 x, f64 y);

// The bits of a single-precision value.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single(u32 b) { return std::bit_cast<f32>(b); }

}  // namespace korv::game::sub13
