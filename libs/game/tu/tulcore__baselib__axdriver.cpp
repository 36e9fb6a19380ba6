// The engine's sound driver: 96 scripted driver voices over the
// synthesizer's nodes (start, requests, the per-tick script interpreter and
// executor, key-off and release), the sound table file, the music stream
// requests, mix-group pause and resume, and the aux-effect set-up.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__axdriver/sound_start.h"

namespace korv::game::tu::u_tulcore_baselib_axdriver {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 powf = 0x8000CEE0;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 DVDFastOpen = 0x80337C60;
constexpr u32 DVDClose = 0x80337CD4;
constexpr u32 DVDReadAsyncPrio = 0x80337CF8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 AXRegisterAuxACallback = 0x8035929C;
constexpr u32 AXRegisterAuxBCallback = 0x803592A8;
constexpr u32 AXFXReverbHiInit = 0x8035C344;
constexpr u32 AXFXReverbHiShutdown = 0x8035C3B4;
constexpr u32 AXFXReverbHiCallback = 0x8035C400;
constexpr u32 AXFXReverbStdInit = 0x8035CDC0;
constexpr u32 AXFXReverbStdShutdown = 0x8035CE2C;
constexpr u32 AXFXReverbStdCallback = 0x8035CE78;
constexpr u32 AXFXChorusInit = 0x8035D22C;
constexpr u32 AXFXChorusShutdown = 0x8035D42C;
constexpr u32 AXFXChorusCallback = 0x8035D540;
constexpr u32 AXFXDelayCallback = 0x8035D890;
constexpr u32 AXFXDelayInit = 0x8035DC64;
constexpr u32 AXFXDelayShutdown = 0x8035DCAC;
constexpr u32 AXFXSetHooks = 0x8035DD8C;
constexpr u32 TUL_AudioMalloc = 0x80388330;
constexpr u32 TUL_AudioFree = 0x8038838C;
constexpr u32 TUL_SynthSFXPlayWithGroup = 0x803896F0;
constexpr u32 TUL_SynthSFXKeyOff = 0x8038987C;
constexpr u32 TUL_SynthSFXPause = 0x80389A50;
constexpr u32 TUL_SynthSFXResume = 0x80389AD0;
constexpr u32 TUL_SynthSFXCheck = 0x80389B50;
constexpr u32 TUL_SynthSFXSetVolumeFade = 0x80389BD8;
constexpr u32 TUL_SynthSFXSetPan = 0x80389CC4;
constexpr u32 TUL_SynthSFXSetMix = 0x80389D24;
constexpr u32 TUL_SynthSFXSetPitchRatio = 0x80389E2C;
constexpr u32 TUL_SynthSFXSetPriority = 0x80389F4C;
constexpr u32 TUL_SynthSFXSetDriverInactivatedCallback = 0x8038ABBC;
constexpr u32 TUL_SynthSFXSetDriverMasterClockCallback = 0x8038ABC4;
constexpr u32 TUL_SynthSFXSetDriverPauseCallback = 0x8038ABCC;
constexpr u32 TUL_SynthPStreamStart = 0x8038B5AC;
constexpr u32 TUL_SynthInit = 0x8038B938;
constexpr u32 AXDriverAlloc = 0x8038BB34;
constexpr u32 AXDriverFree = 0x8038BB98;
constexpr u32 AXDriverUnlink = 0x8038BB9C;
constexpr u32 TUL_AudioSFXKeyOff = 0x8038BC20;
constexpr u32 TUL_AudioSFXKeyOffAll = 0x8038BD6C;
constexpr u32 TUL_AudioSFXKeyOffTrack = 0x8038BE64;
constexpr u32 AXDriverExec = 0x8038BF6C;
constexpr u32 parseWait = 0x8038C678;
constexpr u32 AXDriverInterp = 0x8038C6C0;
constexpr u32 AXDriverCallback = 0x8038CC1C;
constexpr u32 AXDriverKillCallback = 0x8038CEA4;
constexpr u32 AXDriverPauseCallback = 0x8038CF48;
constexpr u32 TUL_AudioSFXStartParam = 0x8038CFF4;
constexpr u32 TUL_AudioSFXSetPan = 0x8038D2B4;
constexpr u32 TUL_AudioSFXSetVolumeEx = 0x8038D3B8;
constexpr u32 TUL_AudioSFXSetPitchFid = 0x8038D4E4;
constexpr u32 TUL_AudioSFXSetMix = 0x8038D5B4;
constexpr u32 TUL_AudioSFXSetMixGroup = 0x8038D914;
constexpr u32 TUL_AudioSFXCheck = 0x8038D9D8;
constexpr u32 fn_8038DA5C = 0x8038DA5C;
constexpr u32 AXDriver_8038DA70 = 0x8038DA70;
constexpr u32 AXDriver_8038DCFC = 0x8038DCFC;
constexpr u32 AXDriverSetupAux = 0x8038DD30;
constexpr u32 TUL_AudioGetAuxHeapSize = 0x8038E034;
constexpr u32 TUL_AudioSFXSetupAux = 0x8038E30C;
constexpr u32 TUL_AudioSFXGetDefaultAuxParam = 0x8038E37C;
constexpr u32 TUL_AudioInitMultiPStream = 0x8038E498;
constexpr u32 AXDriver_8038E5D4 = 0x8038E5D4;
constexpr u32 AXDriver_8038E5DC = 0x8038E5DC;
constexpr u32 PStreamPauseCh = 0x8038E5E4;
constexpr u32 TUL_AudioPStreamPauseCh = 0x8038E6C0;
constexpr u32 PStreamResumeCh = 0x8038E768;
constexpr u32 TUL_AudioPStreamResumeCh = 0x8038E844;
constexpr u32 TUL_AudioPStreamStartChParam = 0x8038E8EC;
constexpr u32 AXDriverStop = 0x8038E968;
constexpr u32 AXDriverPause = 0x8038E9A8;
constexpr u32 AXDriverResume = 0x8038E9E0;
constexpr u32 AXDriverCheck = 0x8038EA18;
constexpr u32 driver_file = 0x80408140;
constexpr u32 alloc_expression = 0x8040814C;
constexpr u32 list_expression = 0x80408168;
constexpr u32 key_off_expression = 0x80408174;
constexpr u32 state_expression = 0x804081CC;
constexpr u32 pause_expression = 0x80408300;
constexpr u32 serial_report = 0x80408314;
constexpr u32 open_report = 0x80408334;
constexpr u32 empty_report = 0x80408348;
constexpr u32 bus_expression = 0x80408360;
constexpr u32 type_expression = 0x80408380;
constexpr u32 param_expression = 0x80408398;
// The voice array: 96 records of 52 bytes are 0x1380 bytes, which ends exactly where the handle
// table at 0x804C5920 begins.
constexpr u32 AXDriver_804C45A0 = 0x804C45A0;
// 64 words that lead from a synthesizer handle to the driver voice that owns it, 0 for none; see
// handle_slot.
constexpr u32 AXDriver_804C5920 = 0x804C5920;
// The send levels that new sounds take from their mix group: bytes 0 to 15 for send A and 16 to 31
// for send B.
constexpr u32 AXDriver_804C5A20 = 0x804C5A20;
constexpr u32 AXDriver_804C5A40 = 0x804C5A40;
constexpr u32 AXDriver_804C5E00 = 0x804C5E00;
constexpr u32 AXDriver_804C60A8 = 0x804C60A8;
constexpr u32 AXDriver_804C61E0 = 0x804C61E0;
// The handle of the current music stream, kNoHandle when there is none.
constexpr u32 AXDriver_804D6038 = 0x804D6038;
// Bits 0 and 1 put send A and send B under request control; bits 8 to 11 and 12 to 15 hold the
// effect type on bus A and bus B.
constexpr u32 AXDriver_804D603C = 0x804D603C;
constexpr u32 callback_state_expression = 0x804D6040;
constexpr u32 handle_expression = 0x804D6044;
// The serial number that goes into the next sound handle.
constexpr u32 vidhigh = 0x804D7788;
// The driver's tick counter, against which a voice's time field is compared.
constexpr u32 AXDriver_804D778C = 0x804D778C;
// Head of the free voice list; the next word is the head of the active list. Both lists use the
// same prev and next links, so a voice may be on just one of them.
constexpr u32 AXDriver_804D7790 = 0x804D7790;
constexpr u32 AXDriver_804D7794 = 0x804D7794;
// The address of the loaded sound table file, 0 when none is loaded, followed by its length.
constexpr u32 AXDriver_804D7798 = 0x804D7798;
constexpr u32 AXDriver_804D779C = 0x804D779C;
constexpr u32 AXDriver_804D77A0 = 0x804D77A0;
constexpr u32 AXDriver_804D77A4 = 0x804D77A4;
constexpr u32 AXDriver_804D77A8 = 0x804D77A8;
constexpr u32 AXDriver_804D77AC = 0x804D77AC;
// The number of banks, then the address of the table holding the first entry index of each bank.
constexpr u32 AXDriver_804D77B0 = 0x804D77B0;
constexpr u32 AXDriver_804D77B4 = 0x804D77B4;
// The number of sound entries, then the address of the table of their script addresses.
constexpr u32 AXDriver_804D77B8 = 0x804D77B8;
constexpr u32 AXDriver_804D77BC = 0x804D77BC;
constexpr u32 AXDriver_804D77C0 = 0x804D77C0;
constexpr u32 AXDriver_804D77C4 = 0x804D77C4;
// The number of synthesizer nodes the driver has keyed on: raised in key_on, lowered in key_off
// and AXDriverKillCallback.
constexpr u32 AXDriver_804D77C8 = 0x804D77C8;
// One bit per paused mix group; a start in a marked group is refused.
constexpr u32 AXDriver_804D77CC = 0x804D77CC;
// The length of the active list, including released voices that the next tick has yet to collect.
constexpr u32 AXDriver_804D77D0 = 0x804D77D0;
// The base of the aux heap; axfxallocsize is the part handed out and axfxmaxsize its limit.
constexpr u32 AXDriver_804D77D4 = 0x804D77D4;
constexpr u32 axfxallocsize = 0x804D77D8;
constexpr u32 axfxmaxsize = 0x804D77DC;
// Set when the music stream's pitch offset, held in cents in the next word, is waiting for the
// next tick.
constexpr u32 AXDriver_804D77E0 = 0x804D77E0;
constexpr u32 AXDriver_804D77E4 = 0x804D77E4;
constexpr u32 AXDriver_804D77E8 = 0x804D77E8;
// Set by the read callback, ending the wait in AXDriver_8038DA70.
constexpr u32 AXDriver_804D77EC = 0x804D77EC;
}  // namespace at

// AXDriverVoice (52 bytes).
namespace voice {
constexpr u32 prev = 0;
constexpr u32 next = 4;
constexpr u32 flags = 8;
// The serial number shifted left by 7, with the voice's index in the low seven bits.
constexpr u32 id = 12;
// kNoHandle from the start of the sound until its script's key-on succeeds.
constexpr u32 synth_handle = 16;
constexpr u32 sfx_num = 20;      // u16
constexpr u32 request_num = 22;  // u16
constexpr u32 track = 24;        // u8
constexpr u32 priority = 25;
constexpr u32 volume = 26;
constexpr u32 volume2 = 27;
// pan belongs to the script and start_pan to the caller; key_on takes start_pan while kPanGiven is
// set.
constexpr u32 pan = 28;
constexpr u32 start_pan = 29;
// Written by commands 10 and 11. Its request reaches the executor but leads to no synthesizer
// call.
constexpr u32 cmd10_value = 30;
// pitch is moved by the script and pitch2 by the caller; they go to the synthesizer as two
// separate ratios.
constexpr u32 pitch = 32;   // s16 cents
constexpr u32 pitch2 = 34;  // s16 cents
constexpr u32 mix_a = 36;
constexpr u32 mix_b = 37;
constexpr u32 mix_a_scale = 38;
constexpr u32 mix_b_scale = 39;
constexpr u32 mix_group = 41;
constexpr u32 loop_count = 42;  // u16
// The address of the next four-byte command.
constexpr u32 script = 44;
// The tick at which the next command is due; kNoHandle until the first tick after the start.
constexpr u32 time = 48;
constexpr u32 kSize = 52;

// The two top bits are the state: 0 released, kRunning while the script runs, kFinished once it
// has ended and the node plays on. As they are the highest bits, an unsigned flags value of
// 0x40000000 or more means a state other than 0.
constexpr u32 kStateMask = 0xC0000000;
constexpr u32 kRunning = 0x40000000;
constexpr u32 kFinished = 0x80000000;
constexpr u32 kPaused = 0x20000000;
constexpr u32 kEndlessLoop = 0x100000;
constexpr u32 kSendsGiven = 0x80000;
constexpr u32 kPanGiven = 0x20000;
constexpr u32 kVolumeGiven = 0x10000;
// The bits from here down are the ten requests. Their bit positions are the case numbers and the
// order of work in AXDriverExec.
constexpr u32 kKeyOffRequest = 0x200;
constexpr u32 kEndRequest = 0x100;
constexpr u32 kSendRequest = 0x80;
constexpr u32 kPitch2Request = 0x40;
constexpr u32 kPitchRequest = 0x20;
constexpr u32 kCmd10Request = 0x10;
constexpr u32 kPanRequest = 0x8;
constexpr u32 kVolumeRequest = 0x4;
constexpr u32 kPriorityRequest = 0x2;
constexpr u32 kKeyOnRequest = 0x1;
}  // namespace voice

// A handle's seven index bits can name 0 to 127, so indexes from 96 up have to be refused before
// the array is read.
constexpr u32 kVoices = 96;
constexpr u32 kNoHandle = 0xFFFFFFFF;
// In cents: -10800 is nine octaves down, a ratio of 1/512, and 2400 is two octaves up, a ratio of
// 4.
constexpr i32 kMinPitch = -10800;
constexpr i32 kMaxPitch = 2400;
constexpr u32 kMixGroups = 16;
constexpr u32 kStartScratch = 0x30000;  // kPanGiven | kVolumeGiven

u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
void set_byte(Cpu& cpu, u32 addr, u32 value) { rt::write8(cpu, addr, u8(value)); }
u32 voice_at(u32 i) { return at::AXDriver_804C45A0 + voice::kSize * i; }
u32 flags(Cpu& cpu, u32 v) { return word(cpu, v + voice::flags); }
void set_flags(Cpu& cpu, u32 v, u32 value) { set_word(cpu, v + voice::flags, value); }
void or_flags(Cpu& cpu, u32 v, u32 bits) { set_flags(cpu, v, flags(cpu, v) | bits); }
void and_flags(Cpu& cpu, u32 v, u32 mask) { set_flags(cpu, v, flags(cpu, v) & mask); }
u32 state(Cpu& cpu, u32 v) { return flags(cpu, v) & voice::kStateMask; }
// Handles that differ by a multiple of 64 share a slot: 0x41 and 0x81 both use slot 1. A reader
// must therefore compare the voice's synth_handle with the handle it was given.
u32 handle_slot(u32 h) { return at::AXDriver_804C5920 + 4 * (h & 0x3F); }

// `site` numbers each call among its function's calls of the callee; the
// steps shared by several functions take the site from their caller.
void fail(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  call___assert(cpu, at::driver_file, line, expression, site);
}
// The previous interrupt level is returned and has to be handed back to restore, so that a nested
// pair does not enable interrupts too early.
u32 disable(Cpu& cpu, u32 site = rt::kSoleSite) { return call_at_site(cpu, os_interrupts::OSDisableInterrupts, site); }
void restore(Cpu& cpu, u32 level, u32 site = rt::kSoleSite) {
  call_at_site(cpu, os_interrupts::OSRestoreInterrupts, site, {level});
}

// The driver voice a start handle names while it is live, else 0: not
// negative, index below 96, the same id and a state other than 0.
u32 live_voice(Cpu& cpu, u32 h) {
  // Handle 0x18A is serial 3 on voice 10, as 3 * 128 + 10 = 394. Once voice 10 is used for another
  // sound its id differs, so the old handle stops matching. The sign test also turns away
  // kNoHandle.
  if (i32(h) < 0 || (h & 0x7F) >= kVoices) return 0;
  const u32 v = voice_at(h & 0x7F);
  if (word(cpu, v + voice::id) != h || state(cpu, v) == 0) return 0;
  return v;
}

// driver_pitch_ratio: 2 ^ (cents / 1200) through the guest's powf, rounded
// to single.
f64 pitch_ratio(Cpu& cpu, i32 cents, u32 site) {
  // 1200 cents give 2, -1200 give 0.5 and 0 gives 1. The two sites keep apart the calls of a
  // function that needs more than one ratio.
  call_with_floats(cpu, at::powf, {}, {2.0, ppc::fdivs(f64(cents), 1200.0)}, site);
  return float_argument(cpu.regs.fpr[1].ps0);
}

struct MixLevels {
  f64 main, send_a, send_b;
  f64 na, t;  // the intermediate terms the key-on takes
};

// driver_mix_levels: the send levels of a voice from its two sends and
// their scales, each root the guest's inline root, kept in a guest stack
// slot where the caller gives slots.
MixLevels mix_levels(Cpu& cpu, u32 v, const u32* slots) {
  // The divisor is 65535 while the largest product is 255 * 255 = 65025, so a full send gives
  // about 0.992 and 1 - a stays above 0 for the root.
  const f64 a = ppc::fdivs(f64(byte(cpu, v + voice::mix_a) * byte(cpu, v + voice::mix_a_scale)), 65535.0);
  const f64 b = ppc::fdivs(f64(byte(cpu, v + voice::mix_b) * byte(cpu, v + voice::mix_b_scale)), 65535.0);
  // The slot order is the root of a, of 1 - a, of b and of 1 - b; callers must pass their stack
  // addresses in that order.
  const auto root = [&](f64 x, u32 k) { return slots ? guest_sqrtf_to_slot(cpu, x, slots[k]) : guest_sqrtf(x); };
  const f64 sa = root(a, 0);
  const f64 na = root(ppc::fsubs(1.0, a), 1);
  const f64 sb = root(b, 2);
  const f64 nb = root(ppc::fsubs(1.0, b), 3);
  const f64 t = ppc::fmuls(na, nb);
  // In terms of the sends, main is (1 - a) * sqrt(1 - b), send A is sqrt(a) and send B is sqrt(b)
  // * sqrt(1 - a). With both sends at 0 this is 1, 0 and 0.
  return {ppc::fmuls(na, t), sa, ppc::fmuls(sb, na), na, t};
}

// slot selects one of the node's two ratios: 0 for the script's pitch, 1 for the caller's or the
// music stream's. The ratio is computed first because powf uses the same registers as the call
// that follows.
void set_pitch_ratio(Cpu& cpu, u32 handle, u32 slot, i32 cents, u32 powf_site, u32 site) {
  const f64 ratio = pitch_ratio(cpu, cents, powf_site);
  call_with_floats(cpu, at::TUL_SynthSFXSetPitchRatio, {handle, slot}, {ratio}, site);
}

i16 half_signed(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }

// --- Heap and lists.

void AXDriverAlloc(Cpu& cpu) {
  // A bump allocator: the result is the base plus what was handed out before. Single blocks are
  // not returned, as AXDriverFree is an empty port; TUL_AudioSFXSetupAux starts the heap over by
  // resetting the count.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 size = cpu.regs.gpr[3];
  const u32 base = word(cpu, at::AXDriver_804D77D4);
  const u32 used = word(cpu, at::axfxallocsize);
  set_word(cpu, at::axfxallocsize, used + size);
  // The total has to stay below the limit; reaching it exactly also fails the assertion.
  if (word(cpu, at::axfxallocsize) >= word(cpu, at::axfxmaxsize)) fail(cpu, 78, at::alloc_expression);
  cpu.regs.gpr[3] = base + used;
}

// Takes a voice out of the list whose head is stored at address list. Both neighbours are read
// before the links are cleared, and a voice of 0 is ignored.
void unlink(Cpu& cpu, u32 v, u32 list, u32 assert_site = rt::kSoleSite) {
  if (v == 0) return;
  const u32 p = word(cpu, v + voice::prev);
  const u32 n = word(cpu, v + voice::next);
  set_word(cpu, v + voice::next, 0);
  set_word(cpu, v + voice::prev, 0);
  if (p != 0) set_word(cpu, p + voice::next, n);
  if (n != 0) set_word(cpu, n + voice::prev, p);
  if (word(cpu, list) == v) set_word(cpu, list, n);
  // The head has just moved to the next voice, so it can still equal v if v was linked to itself.
  if (word(cpu, list) == v) fail(cpu, 113, at::list_expression, assert_site);
}

void AXDriverUnlink(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  unlink(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// driver_voice_push_free.
void push_free(Cpu& cpu, u32 v, u32 assert_site = rt::kSoleSite) {
  // Pushing the voice that is already the head would link it to itself. Starts take the head, so
  // the voice released last is reused first.
  if (word(cpu, at::AXDriver_804D7790) == v) fail(cpu, 122, at::list_expression, assert_site);
  set_word(cpu, v + voice::prev, 0);
  if (word(cpu, at::AXDriver_804D7790) != 0) set_word(cpu, word(cpu, at::AXDriver_804D7790) + voice::prev, v);
  set_word(cpu, v + voice::next, word(cpu, at::AXDriver_804D7790));
  set_word(cpu, at::AXDriver_804D7790, v);
}

// driver_voice_key_off: the synthesizer node keyed off and forgotten, the
// voice unpaused and released.
void key_off(Cpu& cpu, u32 v, u32 assert_site = rt::kSoleSite) {
  // The signed subtraction admits exactly the two valid states: 0x40000000 gives 0 and 0x80000000
  // gives 0x40000000, while state 0 and both bits set give negative results.
  if (i32(flags(cpu, v) - voice::kRunning) < 0) fail(cpu, 146, at::key_off_expression, assert_site);
  const u32 h = word(cpu, v + voice::synth_handle);
  if (h != kNoHandle) {
    // The slot and the handle are forgotten before the synthesizer is called. If it then reports
    // this node's end, AXDriverKillCallback does not find the voice and the node count is lowered
    // once, not twice.
    set_word(cpu, handle_slot(h), 0);
    set_word(cpu, v + voice::synth_handle, kNoHandle);
    call_from<kBody, at::TUL_SynthSFXKeyOff>(cpu, {h});
    set_word(cpu, at::AXDriver_804D77C8, word(cpu, at::AXDriver_804D77C8) - 1);
  }
  and_flags(cpu, v, ~voice::kPaused);
  // State 0 marks the voice as released, but it stays linked in the active list until the next
  // AXDriverCallback moves it to the free list.
  and_flags(cpu, v, ~voice::kStateMask);
}

void TUL_AudioSFXKeyOff(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 id = cpu.regs.gpr[3];
  if ((id & 0x7F) >= kVoices || i32(id) < 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Identity and state are tested with interrupts off, so an interrupt cannot release or reuse the
  // voice between the test and the key-off.
  const u32 level = disable(cpu);
  const u32 v = voice_at(id & 0x7F);
  u32 result = 0;
  if (word(cpu, v + voice::id) == id && flags(cpu, v) >= voice::kRunning) {
    key_off(cpu, v);
    result = 1;
  }
  restore(cpu, level);
  cpu.regs.gpr[3] = result;
}

// Key-off of every playing voice of the active list that `matches`.
template <class Matches>
void key_off_where(Cpu& cpu, Matches matches) {
  const u32 level = disable(cpu);
  // The walk may read next after a key-off because key_off leaves the list links alone.
  for (u32 v = word(cpu, at::AXDriver_804D7794); v != 0; v = word(cpu, v + voice::next))
    if (state(cpu, v) != 0 && matches(v)) key_off(cpu, v);
  restore(cpu, level);
}

void TUL_AudioSFXKeyOffAll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  key_off_where(cpu, [](u32) { return true; });
}

void TUL_AudioSFXKeyOffTrack(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  // Read before key_off_where, whose first call overwrites r3.
  const u32 track = cpu.regs.gpr[3];
  key_off_where(cpu, [&](u32 v) { return byte(cpu, v + voice::track) == track; });
}

// --- Executor and interpreter.

// The key-on: the synthesizer node started with the voice's values; false
// when the synthesizer refused it (the voice is then released).
bool key_on(Cpu& cpu, u32 v, u32 sp) {
  // Four words in the frame of AXDriverExec, which passes its stack pointer for this purpose.
  const u32 slots[4] = {sp + 36, sp + 32, sp + 28, sp + 24};
  const MixLevels levels = mix_levels(cpu, v, slots);
  const f64 p1 = pitch_ratio(cpu, half_signed(cpu, v + voice::pitch), 0);
  const f64 p2 = pitch_ratio(cpu, half_signed(cpu, v + voice::pitch2), 1);
  // A start sets kPanGiven, so the first key-on uses the caller's pan. The flag is cleared below,
  // and a later key-on in the same script uses the script's pan.
  const u32 pan = (flags(cpu, v) & voice::kPanGiven) != 0 ? byte(cpu, v + voice::start_pan) : byte(cpu, v + voice::pan);
  call_with_floats(cpu, at::TUL_SynthSFXPlayWithGroup,
                   {rt::read16(cpu, v + voice::sfx_num), byte(cpu, v + voice::volume), byte(cpu, v + voice::volume2),
                    pan, byte(cpu, v + voice::priority), byte(cpu, v + voice::mix_group), byte(cpu, v + voice::track)},
                   {p1, p2, ppc::fmuls(levels.na, levels.t), levels.send_a, levels.send_b});
  set_word(cpu, v + voice::synth_handle, cpu.regs.gpr[3]);
  const u32 h = word(cpu, v + voice::synth_handle);
  if (h == kNoHandle) {
    // Nothing was registered or counted for a refused key-on, so clearing the state is enough; the
    // next tick collects the voice.
    if (state(cpu, v) != voice::kRunning) fail(cpu, 315, at::state_expression, 0);
    and_flags(cpu, v, ~voice::kStateMask);
    return false;
  }
  // This entry is how the kill and pause callbacks find the voice from the node's handle.
  set_word(cpu, handle_slot(h), v);
  // The play call already carried priority, volume and both pitches, so their requests are dropped
  // along with the three given flags. Pan and send requests remain set and are carried out by the
  // later steps of AXDriverExec.
  and_flags(cpu, v, ~0xB0066u);
  if ((flags(cpu, v) & 0x40000) != 0) and_flags(cpu, v, ~0x40000u);
  set_word(cpu, at::AXDriver_804D77C8, word(cpu, at::AXDriver_804D77C8) + 1);
  return true;
}

// The voice's pending requests, bit 0 upward, handed to the synthesizer;
// the script's end (bit 8) and key-off (bit 9) end the call.
void AXDriverExec(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 v = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  // Key-on is bit 0 so that the requests after it in the same pass have a node to act on.
  for (u32 i = 0; i < 10; ++i) {
    if ((flags(cpu, v) & (1u << i)) != 0) {
      // Read again in each step, because key_on may just have stored a new handle.
      const u32 h = word(cpu, v + voice::synth_handle);
      switch (i) {
        case 0:
          if (!key_on(cpu, v, sp)) return;
          break;
        case 1: call_from<kBody, at::TUL_SynthSFXSetPriority>(cpu, {h, byte(cpu, v + voice::priority)}); break;
        case 2: call_from<kBody, at::TUL_SynthSFXSetVolumeFade>(cpu, {h, byte(cpu, v + voice::volume), 0}); break;
        case 3: call_from<kBody, at::TUL_SynthSFXSetPan>(cpu, {h, byte(cpu, v + voice::pan)}); break;
        // This request has no effect beyond the clearing of its bit below.
        case 4: break;
        case 5: set_pitch_ratio(cpu, h, 0, half_signed(cpu, v + voice::pitch), 2, 0); break;
        case 6: set_pitch_ratio(cpu, h, 1, half_signed(cpu, v + voice::pitch2), 3, 1); break;
        case 7: {
          const u32 slots[4] = {sp + 20, sp + 16, sp + 12, sp + 8};
          const MixLevels levels = mix_levels(cpu, v, slots);
          call_with_floats(cpu, at::TUL_SynthSFXSetMix, {word(cpu, v + voice::synth_handle)},
                           {levels.main, levels.send_a, levels.send_b});
          break;
        }
        // The node plays on and the script is over. Returning here means that a key-off request
        // set at the same time is not reached.
        case 8: set_flags(cpu, v, (flags(cpu, v) & ~voice::kStateMask) | voice::kFinished); return;
        default:
          if (v != 0) key_off(cpu, v, 1);
          return;
      }
    }
    and_flags(cpu, v, ~(1u << i));
  }
}

// The wait of command n's word w: bits 0-23, 8-23 or 16-23 by command.
u32 command_wait(u32 n, u32 w) {
  // Commands 12 and 13 need their low 16 bits for a pitch, so they have just eight bits of wait.
  // The word 0x06003C80 is command 6 with wait 0x3C, 60 ticks, and operand 0x80.
  if (n > 19) return 0;
  if ((n >= 6 && n <= 11) || n >= 16) return (w >> 8) & 0xFFFF;
  if (n == 12 || n == 13) return (w >> 16) & 0xFF;
  return n == 0 ? w & 0xFFFFFF : 0;
}

void parseWait(Cpu& cpu) { cpu.regs.gpr[3] = command_wait(cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// A sum limited to lo..hi.
i32 limited(i32 sum, i32 lo, i32 hi) { return sum < lo ? lo : sum > hi ? hi : sum; }

// The byte commands: set (`set`) or change the field, with their request
// bit first.
void byte_command(Cpu& cpu, u32 v, u32 field, u32 bit, bool set, u32 operand) {
  or_flags(cpu, v, bit);
  // Setting takes the operand as 0 to 255, changing takes it as signed. From 250, operand 0x10
  // stops at 255 and operand 0xF0, which is -16, gives 234.
  const i32 value = set ? i32(operand & 0xFF) : limited(i32(byte(cpu, v + field)) + i8(operand), 0, 255);
  set_byte(cpu, v + field, u32(value));
}

// A set gate bit hands that send to TUL_AudioSFXSetMix and makes the interpreter skip the script's
// commands for it; a clear bit does the reverse.
bool gated(Cpu& cpu, u32 gate) { return (word(cpu, at::AXDriver_804D603C) & gate) != 0; }

// Runs the voice's script for this tick: commands until one carries a
// wait (the requests so far executed first) or the script ends.
void AXDriverInterp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 v = cpu.regs.gpr[3];
  const auto exec = [&] { call_from<kBody, at::AXDriverExec>(cpu, {v}); };
  for (;;) {
    // A command with a wait moves time past the current tick, which is what ends the loop on the
    // next turn.
    if (word(cpu, v + voice::time) != word(cpu, at::AXDriver_804D778C)) return;
    const u32 w = word(cpu, word(cpu, v + voice::script));
    const u32 n = w >> 24;
    const u32 wait = command_wait(n, w);
    // Requests gathered so far run before this command's own change is recorded. A volume command
    // with a wait of 60 therefore first carries out what precedes it, and its own volume goes out
    // with the next execution, 60 ticks later at the earliest.
    if (wait != 0) exec();
    set_word(cpu, v + voice::time, word(cpu, v + voice::time) + wait);
    switch (n) {
      case 1:
        // The node is not started here but at the next execution, so commands between this one and
        // the next wait still shape the start.
        or_flags(cpu, v, voice::kKeyOnRequest);
        rt::write16(cpu, v + voice::sfx_num, u16(w));
        break;
      case 2:
        rt::write16(cpu, v + voice::loop_count, u16(w));
        // A count of 0 means repeat without end.
        if (rt::read16(cpu, v + voice::loop_count) == 0) or_flags(cpu, v, voice::kEndlessLoop);
        break;
      case 3:
        if ((flags(cpu, v) & voice::kEndlessLoop) != 0 || rt::read16(cpu, v + voice::loop_count) != 0) {
          // The step of 4 at the bottom of the loop still follows. A command at 0x1010 with
          // operand 3 goes back to 0x1004 and resumes at 0x1008, so the body is the two commands
          // before it. With a count of 2 the body runs three times in all. In an endless loop the
          // count wraps, which does no harm because the flag is tested first.
          set_word(cpu, v + voice::script, word(cpu, v + voice::script) - 4 * (w & 0xFFFFFF));
          rt::write16(cpu, v + voice::loop_count, u16(rt::read16(cpu, v + voice::loop_count) - 1));
        }
        break;
      case 4:
        or_flags(cpu, v, voice::kPriorityRequest);
        set_byte(cpu, v + voice::priority, w & 0xFF);
        break;
      case 5: {
        or_flags(cpu, v, voice::kPriorityRequest);
        const i32 sum = i32(byte(cpu, v + voice::priority)) + i8(w);
        // Keeps the changed priority within 5 to 28; command 4 stores its byte without this limit.
        set_byte(cpu, v + voice::priority, u32(sum < 6 ? 5 : sum >= 28 ? 28 : sum));
        break;
      }
      case 6:
      case 7: byte_command(cpu, v, voice::volume, voice::kVolumeRequest, n == 6, w); break;
      case 8:
      case 9: byte_command(cpu, v, voice::pan, voice::kPanRequest, n == 8, w); break;
      case 10:
      case 11: byte_command(cpu, v, voice::cmd10_value, voice::kCmd10Request, n == 10, w); break;
      case 12:
        or_flags(cpu, v, voice::kPitchRequest);
        rt::write16(cpu, v + voice::pitch, u16(w));
        break;
      case 13: {
        or_flags(cpu, v, voice::kPitchRequest);
        const i32 sum = i32(half_signed(cpu, v + voice::pitch)) + i16(w);
        rt::write16(cpu, v + voice::pitch, u16(sum < kMinPitch + 1 ? kMinPitch : sum >= kMaxPitch ? kMaxPitch : sum));
        break;
      }
      case 14:
      case 15:
        // The script pointer is not advanced. Execution leaves the voice finished or released, and
        // the tick runs scripts of running voices only.
        or_flags(cpu, v, n == 14 ? voice::kEndRequest : voice::kKeyOffRequest);
        exec();
        return;
      case 16:
      case 17:
        // When the gate is set the change is skipped, but the command's wait has already been
        // added, so the script's timing stays the same.
        if (!gated(cpu, 1)) byte_command(cpu, v, voice::mix_a, voice::kSendRequest, n == 16, w);
        break;
      case 18:
      case 19:
        if (!gated(cpu, 2)) byte_command(cpu, v, voice::mix_b, voice::kSendRequest, n == 18, w);
        break;
      case 20:
        // A scale sets no request; it is used the next time the mix levels are computed.
        if (!gated(cpu, 1)) set_byte(cpu, v + voice::mix_a_scale, w & 0xFF);
        break;
      case 21:
        if (!gated(cpu, 2)) set_byte(cpu, v + voice::mix_b_scale, w & 0xFF);
        break;
      default: break;
    }
    set_word(cpu, v + voice::script, word(cpu, v + voice::script) + 4);
  }
}

// One driver tick: the stream's master pitch, released voices back to the
// free list, due scripts run, the pitch offset of finished scripts applied.
void AXDriverCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  if (word(cpu, at::AXDriver_804D77E0) != 0) {
    // Cleared even when no stream is playing, so an old offset is not carried over to a later
    // stream by this flag.
    set_word(cpu, at::AXDriver_804D77E0, 0);
    const u32 stream = word(cpu, at::AXDriver_804D6038);
    if (stream != kNoHandle) {
      const i32 c = i32(word(cpu, at::AXDriver_804D77E4));
      set_pitch_ratio(cpu, stream, 1, c < kMinPitch ? kMinPitch : c > kMaxPitch - 1 ? kMaxPitch : c, 0, 0);
    }
  }
  u32 v = word(cpu, at::AXDriver_804D7794);
  // The clock advances before the voices are looked at, so a script with a wait of 1 runs again on
  // the very next tick.
  set_word(cpu, at::AXDriver_804D778C, word(cpu, at::AXDriver_804D778C) + 1);
  const u32 tick = word(cpu, at::AXDriver_804D778C);
  while (v != 0) {
    // Taken before the voice is handled, since unlink clears its links.
    const u32 n = word(cpu, v + voice::next);
    // A new voice becomes due on this tick. For a paused one the due time moves along with the
    // clock: due at 100 when paused at tick 90, it is due at 105 by tick 95, still 10 ticks away.
    if (word(cpu, v + voice::time) == kNoHandle)
      set_word(cpu, v + voice::time, tick);
    else if ((flags(cpu, v) & voice::kPaused) != 0)
      set_word(cpu, v + voice::time, word(cpu, v + voice::time) + 1);
    switch (state(cpu, v)) {
      case 0:
        // Released voices return to the free list here and not in key_off, so list walks elsewhere
        // are not disturbed by a release.
        unlink(cpu, v, at::AXDriver_804D7794, 0);
        push_free(cpu, v, 1);
        set_word(cpu, at::AXDriver_804D77D0, word(cpu, at::AXDriver_804D77D0) - 1);
        break;
      case voice::kRunning:
        if (word(cpu, v + voice::time) == tick) call_from<kBody, at::AXDriverInterp>(cpu, {v});
        break;
      case voice::kFinished:
        // The executor no longer runs for a finished script, so the caller's pitch has to be
        // applied here. A running voice has it applied at its next execution.
        if ((flags(cpu, v) & voice::kPitch2Request) != 0) {
          set_pitch_ratio(cpu, word(cpu, v + voice::synth_handle), 1, half_signed(cpu, v + voice::pitch2), 1, 1);
          and_flags(cpu, v, ~voice::kPitch2Request);
        }
        break;
      default: fail(cpu, 607, at::callback_state_expression, 2); break;
    }
    v = n;
  }
}

// The synthesizer's node r3 has ended: its driver voice is released.
void AXDriverKillCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 h = cpu.regs.gpr[3];
  if (i32(h) < 1) fail(cpu, 621, at::handle_expression);
  const u32 v = word(cpu, handle_slot(h));
  // A slot that is empty or belongs to another node means that the driver has already let go of
  // this one, so there is nothing to release.
  if (v == 0 || word(cpu, v + voice::synth_handle) != h) return;
  set_word(cpu, handle_slot(h), 0);
  and_flags(cpu, v, ~voice::kPaused);
  and_flags(cpu, v, ~voice::kStateMask);
  // Undoes the count made in key_on; key_off does the same for nodes the driver ends itself.
  set_word(cpu, at::AXDriver_804D77C8, word(cpu, at::AXDriver_804D77C8) - 1);
}

// The synthesizer has paused node r3: its driver voice's script holds.
void AXDriverPauseCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 h = cpu.regs.gpr[3];
  if (i32(h) < 1) fail(cpu, 648, at::handle_expression, 0);
  const u32 v = word(cpu, handle_slot(h));
  // Unlike the end of a node, a pause must concern a voice the driver knows, so a failed lookup is
  // an assertion here.
  if (v == 0 || word(cpu, v + voice::synth_handle) != h) fail(cpu, 650, at::pause_expression, 1);
  // AXDriverCallback then moves the voice's due time forward on each tick.
  or_flags(cpu, v, voice::kPaused);
}

// --- Sound-effect requests.

// A driver voice claimed for effect r3 (bank * 10000 + index) with second
// volume r4, start pan r5, track r6 and mix group r7, put at the head of
// the active list; r3 = its handle, or -1.
void TUL_AudioSFXStartParam(Cpu& cpu) {
  // The plain variant: the first function lets each start through and the second just stores the
  // advanced serial number.
  start_sound_effect(
      cpu, [](Cpu&, u32, u32) { return true; },
      [](Cpu& c, u32, u32, u32 counter) { set_word(c, at::vidhigh, counter); });
}

// Pan and second volume: stored for the key-on before it, forwarded to the
// synthesizer after.
void set_before_or_forward(Cpu& cpu, u32 line, u32 field, u32 given, bool fade) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 v = live_voice(cpu, cpu.regs.gpr[3]);
  const u32 value = cpu.regs.gpr[4] & 0xFF;
  if (v == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // With interrupts off, the voice cannot be keyed on between the reading of its handle and the
  // storing of the value.
  const u32 level = disable(cpu);
  const u32 h = word(cpu, v + voice::synth_handle);
  if (h == kNoHandle) {
    if (state(cpu, v) != voice::kRunning) fail(cpu, line, at::state_expression);
    set_byte(cpu, v + field, value);
    or_flags(cpu, v, given);
  } else if (fade) {
    // The last argument is 1 for the second volume, where AXDriverExec passes 0 with the script's
    // volume. The forwarded value is not written back to the voice.
    call_from<kBody, at::TUL_SynthSFXSetVolumeFade>(cpu, {h, value, 1});
  } else {
    call_from<kBody, at::TUL_SynthSFXSetPan>(cpu, {h, value});
  }
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

void TUL_AudioSFXSetPan(Cpu& cpu) { set_before_or_forward(cpu, 779, voice::start_pan, voice::kPanGiven, false); }

void TUL_AudioSFXSetVolumeEx(Cpu& cpu) { set_before_or_forward(cpu, 845, voice::volume2, voice::kVolumeGiven, true); }

// The pitch offset, clamped, is stored and flagged for the driver's tick.
void TUL_AudioSFXSetPitchFid(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 30, 24);
  const u32 h = r.gpr[3];
  r.gpr[3] = 0;
  if (i32(h) >= 0 && (h & 0x7F) < kVoices) {
    const u32 v = voice_at(h & 0x7F);
    if (word(cpu, v + voice::id) == h && (flags(cpu, v) & voice::kStateMask) != 0) {
      // The argument is taken as signed 16 bits, so 5000 is stored as 2400, a ratio of 4.
      const i32 p = limited(i16(r.gpr[4]), kMinPitch, kMaxPitch);
      r.gpr[31] = v;
      r.gpr[30] = u32(p);
      const u32 level = disable(cpu);
      rt::write16(cpu, v + voice::pitch2, u16(p));
      // The request waits for the voice's next execution, or for the next tick once its script has
      // finished. A key-on takes the value directly and drops the request.
      or_flags(cpu, v, voice::kPitch2Request);
      restore(cpu, level);
      r.gpr[3] = 1;
    }
  }
  leave_saved_frame(cpu, frame);
}

// One aux send under request control: stored for the key-on before it,
// applied to the synthesizer's mix after.
void TUL_AudioSFXSetMix(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 h = cpu.regs.gpr[3];
  const u32 send = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5] & 0xFF;
  cpu.regs.gpr[3] = 0;
  // Refused unless the gate bit of this send is set; otherwise the level belongs to the voice's
  // script.
  if (send > 1 || i32(h) < 0 || (h & 0x7F) >= kVoices || !gated(cpu, send == 1 ? 2 : 1)) return;
  const u32 v = live_voice(cpu, h);
  if (v == 0) return;
  const u32 level = disable(cpu);
  const u32 field = send == 1 ? voice::mix_b : voice::mix_a;
  if (word(cpu, v + voice::synth_handle) == kNoHandle) {
    if (state(cpu, v) != voice::kRunning) fail(cpu, 939, at::state_expression);
    set_byte(cpu, v + field, value);
    or_flags(cpu, v, voice::kSendsGiven);
  } else {
    set_byte(cpu, v + field, value);
    // The three levels are computed afresh because the main level depends on both sends and send B
    // also depends on send A.
    const MixLevels levels = mix_levels(cpu, v, nullptr);
    call_with_floats(cpu, at::TUL_SynthSFXSetMix, {word(cpu, v + voice::synth_handle)},
                     {levels.main, levels.send_a, levels.send_b});
  }
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

void TUL_AudioSFXSetMixGroup(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 group = cpu.regs.gpr[3];
  const u32 send = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5] & 0xFF;
  // Checked before interrupts are disabled, so the early return has no level to restore.
  if (group >= kMixGroups || send > 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 level = disable(cpu);
  for (u32 v = word(cpu, at::AXDriver_804D7794); v != 0; v = word(cpu, v + voice::next))
    if (flags(cpu, v) > 0x3FFFFFFF && byte(cpu, v + voice::mix_group) == group)
      call_from<kBody, at::TUL_AudioSFXSetMix>(cpu, {word(cpu, v + voice::id), send, value});
  // Remembered for sounds started later in the group. Group 3 with send 1 is byte 19.
  set_byte(cpu, at::AXDriver_804C5A20 + group + 16 * send, value);
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

void TUL_AudioSFXCheck(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 v = live_voice(cpu, cpu.regs.gpr[3]);
  if (v == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = call_from<kBody, at::TUL_SynthSFXCheck>(cpu, {word(cpu, v + voice::synth_handle)}) != kNoHandle;
}

// --- Sound table and driver control.

void fn_8038DA5C(Cpu& cpu) {
  // Called when the read completes. A result of -1 leaves the flag at 0.
  if (cpu.regs.gpr[3] != 0xFFFFFFFF) set_word(cpu, at::AXDriver_804D77EC, 1);
}

// Table `count_global` / `address_global` at `at`: its count word, its
// words (0 for none), relocated by the file's address when `relocate`.
u32 set_table(Cpu& cpu, u32 p, u32 offset, u32 count_global, u32 address_global, bool relocate) {
  set_word(cpu, count_global, word(cpu, p + offset));
  const u32 count = word(cpu, count_global);
  // Layout: a count word, then that many words. At offset 0 with a count of 3, the words begin at
  // p + 4 and the next table at offset 16.
  set_word(cpu, address_global, count != 0 ? p + offset + 4 : 0);
  if (relocate)
    for (u32 j = 0; j < word(cpu, count_global); ++j) {
      const u32 addr = word(cpu, address_global) + 4 * j;
      // Turns a file offset into an address by adding the file's base, with its two low bits
      // masked off.
      set_word(cpu, addr, word(cpu, addr) + (word(cpu, at::AXDriver_804D7798) & ~3u));
    }
  return offset + 4 + 4 * count;
}

// The sound table file read whole (waiting through the caller's function
// r4) and its five tables set up, offsets turned into addresses.
void AXDriver_8038DA70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 path = cpu.regs.gpr[3];
  const u32 wait = cpu.regs.gpr[4];
  const u32 info = frame.locals() + 8;  // r1 + 16
  const auto report = [&](u32 format) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {format, path});
  };
  const u32 entry = call_from<kBody, at::DVDConvertPathToEntrynum>(cpu, {path});
  if (entry == 0xFFFFFFFF || call_from<kBody, at::DVDFastOpen>(cpu, {entry, info}) == 0) return report(at::open_report);
  // Word 52 of the disc file information is the file length.
  set_word(cpu, at::AXDriver_804D779C, word(cpu, info + 52));
  if (word(cpu, at::AXDriver_804D779C) == 0) return report(at::empty_report);
  // Disc reads transfer multiples of 32 bytes, so buffer and request are rounded up: 1000 becomes
  // 1024.
  const u32 n = (word(cpu, at::AXDriver_804D779C) + 31) & ~31u;
  set_word(cpu, at::AXDriver_804D7798, call_from<kBody, at::TUL_AudioMalloc>(cpu, {n}));
  // Has to be cleared before the read is started, since the callback may set it at any moment
  // afterwards.
  set_word(cpu, at::AXDriver_804D77EC, 0);
  call_from<kBody, at::DVDReadAsyncPrio>(cpu, {info, word(cpu, at::AXDriver_804D7798), n, 0, at::fn_8038DA5C, 2});
  while (word(cpu, at::AXDriver_804D77EC) == 0) call_pointer_from<kBody>(cpu, wait);
  call_from<kBody, at::DVDClose>(cpu, {info});
  const u32 p = word(cpu, at::AXDriver_804D7798);
  // The tables lie back to back, so each call needs the offset returned by the one before. The
  // third table is not relocated because it holds entry indexes; the fourth holds script offsets,
  // which become addresses.
  u32 offset = set_table(cpu, p, 0, at::AXDriver_804D77A0, at::AXDriver_804D77A4, false);
  offset = set_table(cpu, p, offset, at::AXDriver_804D77A8, at::AXDriver_804D77AC, true);
  offset = set_table(cpu, p, offset, at::AXDriver_804D77B0, at::AXDriver_804D77B4, false);
  offset = set_table(cpu, p, offset, at::AXDriver_804D77B8, at::AXDriver_804D77BC, true);
  set_table(cpu, p, offset, at::AXDriver_804D77C0, at::AXDriver_804D77C4, true);
}

void AXDriver_8038DCFC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::AXDriver_804D7798) != 0)
    call_from<kBody, at::TUL_AudioFree>(cpu, {word(cpu, at::AXDriver_804D7798)});
  // Cleared so that a second call frees nothing. Scripts are read straight out of this buffer, so
  // no voice may still be running one at this point.
  set_word(cpu, at::AXDriver_804D7798, 0);
}

// --- Aux effects.

struct Effect {
  u32 records;  // bus A's record; bus B's follows
  u32 size;
  u32 init;
  u32 callback;
  u32 shutdown;
};
// Indexed by effect type, with type 0 for none. The two records of a type lie side by side: the
// delay's are at 0x804C61E0 for bus A and, 96 bytes on, at 0x804C6240 for bus B.
constexpr Effect kEffects[5] = {
    {0, 0, 0, 0, 0},
    {at::AXDriver_804C5A40, 480, at::AXFXReverbHiInit, at::AXFXReverbHiCallback, at::AXFXReverbHiShutdown},
    {at::AXDriver_804C5E00, 340, at::AXFXReverbStdInit, at::AXFXReverbStdCallback, at::AXFXReverbStdShutdown},
    {at::AXDriver_804C60A8, 156, at::AXFXChorusInit, at::AXFXChorusCallback, at::AXFXChorusShutdown},
    {at::AXDriver_804C61E0, 96, at::AXFXDelayInit, at::AXFXDelayCallback, at::AXFXDelayShutdown},
};

// Effect `type` on aux bus r3 with parameters r5: the bus's old effect shut
// down, the parameters copied into the driver's record and the effect
// started; r3 = 1 when its callback is on the bus.
void AXDriverSetupAux(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 bus = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 param = cpu.regs.gpr[5];
  if (bus > 1) fail(cpu, 1180, at::bus_expression, 0);
  if (type > 4) fail(cpu, 1181, at::type_expression, 1);
  if (type != 0 && param == 0) fail(cpu, 1182, at::param_expression, 2);
  // Each bus has four bits of the word for its type; type 4 on bus 1 is stored as 0x4000.
  const u32 shift = bus == 0 ? 8 : 12;
  // The old type has to be read before its bits are replaced, as it selects the shutdown function
  // below.
  const u32 old = (word(cpu, at::AXDriver_804D603C) >> shift) & 0xF;
  set_word(cpu, at::AXDriver_804D603C, word(cpu, at::AXDriver_804D603C) & ~(0xFu << shift));
  set_word(cpu, at::AXDriver_804D603C, word(cpu, at::AXDriver_804D603C) | (type << shift));
  const u32 register_callback = bus == 0 ? at::AXRegisterAuxACallback : at::AXRegisterAuxBCallback;
  // The bus loses its callback before the old effect is shut down, so the mixer does not call into
  // an effect that is being taken apart.
  set_args(cpu, {0, 0});
  call_through(cpu, register_callback, 2, 0);
  if (old >= 1 && old <= 4) {
    set_args(cpu, {kEffects[old].records + kEffects[old].size * bus});
    call_through(cpu, kEffects[old].shutdown, 1);
  }
  u32 callback = 0;
  u32 context = 0;
  u32 result = 1;
  if (type >= 1 && type <= 4) {
    const Effect& e = kEffects[type];
    const u32 record = e.records + e.size * bus;
    // The effect works on the driver's own copy, so the caller's parameter block is not referred
    // to after this. The copy has to precede the init call, which is given the record.
    call_from<kBody, at::memcpy>(cpu, {record, param, e.size});
    set_args(cpu, {record});
    call_through(cpu, e.init, 1);
    if (cpu.regs.gpr[3] == 1) {
      callback = e.callback;
      context = record;
    } else {
      result = 0;
    }
  } else if (type != 0) {
    result = 0;
  }
  set_args(cpu, {callback, context});
  // With type 0 or a failed init both arguments are still 0, and the bus stays without an effect.
  call_through(cpu, register_callback, 2, 1);
  cpu.regs.gpr[3] = result;
}

// The heap bytes an effect takes for its parameters.
void TUL_AudioGetAuxHeapSize(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 type = cpu.regs.gpr[3];
  const u32 param = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const auto pre_delay = [&](u32 field) {
    // A time in seconds becomes 32000 samples per second at four bytes each: 0.1 gives 3200
    // samples and 12800 bytes.
    return u32(ppc::bits_of(ppc::fctiwz(ppc::fmuls(32000.0, f32_at(cpu, param + field))))) << 2;
  };
  const auto tab = [&](u32 offset) { return word(cpu, sp + offset); };
  u32 sum = 0;
  if (type == 0 || type > 4 || param == 0) {
    sum = 0;
  } else if (type == 3) {
    // The chorus size does not depend on its parameters.
    sum = 5760;
  } else if (type == 4) {
    // Three delay lines, at 32 samples per unit, counted in whole blocks of 160 samples or 640
    // bytes. A length of 260 gives 8319 / 160 = 51 blocks, 32640 bytes. The lengths must be above
    // 0, because the subtraction is unsigned.
    for (u32 i = 0; i < 3; ++i) sum += (word(cpu, param + 60 + 4 * i) * 32 - 1) / 160 * 640;
  } else if (type == 2) {
    const u32 lengths[] = {1789, 1999, 433, 149};
    for (u32 k = 0; k < 4; ++k) set_word(cpu, sp + 32 + 4 * k, lengths[k]);
    // One turn for each of three channels. The fixed part is (433 + 1789) * 4 + 16 = 8904 plus
    // (149 + 1999) * 4 + 16 = 8608, so 17512 bytes before the pre-delay.
    for (u32 c = 0; c < 3; ++c) {
      sum += tab(40) * 4 + tab(32) * 4 + 16;
      sum += tab(44) * 4 + tab(36) * 4 + 16;
      sum += pre_delay(336);
    }
  } else {
    const u32 lengths[] = {1789, 1999, 2333, 433, 149, 47, 73, 67};
    for (u32 k = 0; k < 8; ++k) set_word(cpu, sp + 48 + 4 * k, lengths[k]);
    for (u32 m = 0; m < 3; ++m) {
      // Pairs the first three lengths with the next three: 2222, 2148 and 2380 samples, 27048
      // bytes per channel with the 16 added to each.
      for (u32 i = 0; i < 3; ++i) sum += tab(60 + 4 * i) * 4 + tab(48 + 4 * i) * 4 + 16;
      // Each channel has one more line, of 47, 73 or 67 samples. The entry 47 is used twice, by
      // the last pair above and by channel 0 here.
      sum += tab(68 + 4 * m) * 4 + pre_delay(472) + 8;
    }
  }
  cpu.regs.gpr[3] = sum;
}

// The aux heap pointed at r6 (r7 bytes), then the effect installed; 0 with
// nothing changed for an invalid request.
void TUL_AudioSFXSetupAux(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  // The same limits as the assertions in AXDriverSetupAux, tested here first so that a bad request
  // returns 0 and leaves the heap as it was.
  if (r.gpr[3] > 1 || r.gpr[4] > 4 || (r.gpr[4] != 0 && r.gpr[5] == 0)) {
    r.gpr[3] = 0;
    return;
  }
  // The heap has to be in place before the call, because the effect's init allocates through
  // AXDriverAlloc. r3 is then the result of AXDriverSetupAux.
  set_word(cpu, at::AXDriver_804D77D4, r.gpr[6]);
  set_word(cpu, at::axfxallocsize, 0);
  set_word(cpu, at::axfxmaxsize, r.gpr[7]);
  call_from<kBody, at::AXDriverSetupAux>(cpu, {r.gpr[3], r.gpr[4], r.gpr[5]});
}

// The defaults of an effect's parameters, by offset, in the guest's order.
struct Default {
  u32 offset;
  // The raw value to store: a byte, an integer or the bit pattern of a single, such as 0x3F000000
  // for 0.5.
  u32 bits;
  bool byte;
};
constexpr Default kReverbStdDefaults[] = {{316, 0, true},           {328, 0x3FBD70A4, false}, {336, 0x3B03126F, false},
                                          {332, 0x3F23D70A, false}, {320, 0x3F000000, false}, {324, 0x3F800000, false}};
constexpr Default kChorusDefaults[] = {{144, 15, false}, {148, 0, false}, {152, 500, false}};
// The words at 60, 64 and 68 are the lengths TUL_AudioGetAuxHeapSize reads. These defaults need
// 32640 + 39040 + 640 = 72320 bytes.
constexpr Default kDelayDefaults[] = {{60, 260, false}, {64, 310, false}, {68, 6, false},
                                      {72, 24, false},  {76, 24, false},  {80, 0, false},
                                      {84, 35, false},  {88, 35, false},  {92, 0, false}};
constexpr Default kReverbHiDefaults[] = {{452, 0, true},           {464, 0x40400000, false}, {472, 0x3DCCCCCD, false},
                                         {468, 0x3F000000, false}, {456, 0x3F000000, false}, {476, 0x3E99999A, false},
                                         {460, 0x3F000000, false}};

template <std::size_t N>
void write_defaults(Cpu& cpu, u32 param, const Default (&defaults)[N]) {
  for (const Default& d : defaults) {
    if (d.byte)
      set_byte(cpu, param + d.offset, d.bits);
    else
      set_word(cpu, param + d.offset, d.bits);
  }
}

void TUL_AudioSFXGetDefaultAuxParam(Cpu& cpu) {
  const u32 type = cpu.regs.gpr[3];
  const u32 param = cpu.regs.gpr[4];
  // Type 0 takes no parameters, so a null block is accepted with it and the result is 1. For the
  // others just the listed fields are written and the rest of the block is left as it was.
  if (type > 4 || (type != 0 && param == 0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  switch (type) {
    case 1: write_defaults(cpu, param, kReverbHiDefaults); break;
    case 2: write_defaults(cpu, param, kReverbStdDefaults); break;
    case 3: write_defaults(cpu, param, kChorusDefaults); break;
    case 4: write_defaults(cpu, param, kDelayDefaults); break;
    default: break;
  }
  cpu.regs.gpr[3] = 1;
}

// Driver and synthesizer start-up: every voice free (voice 95 at the head),
// the synthesizer started with the driver's callbacks, both buses without
// an effect and the effects' memory from the driver's aux heap.
void TUL_AudioInitMultiPStream(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  // Saved first, since the calls below reuse the argument registers before TUL_SynthInit gets
  // these values.
  const u32 args[4] = {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]};
  for (u32 i = 0; i < kVoices; ++i) {
    and_flags(cpu, voice_at(i), ~voice::kStateMask);
    push_free(cpu, voice_at(i));
  }
  call_from<kBody, at::TUL_SynthInit>(cpu, {args[0], args[1], args[2], args[3]});
  // These three connect the driver to the synthesizer: one runs the tick, one reports ended nodes
  // and one reports paused nodes.
  call_from<kBody, at::TUL_SynthSFXSetDriverMasterClockCallback>(cpu, {at::AXDriverCallback});
  call_from<kBody, at::TUL_SynthSFXSetDriverInactivatedCallback>(cpu, {at::AXDriverKillCallback});
  call_from<kBody, at::TUL_SynthSFXSetDriverPauseCallback>(cpu, {at::AXDriverPauseCallback});
  for (u32 bus = 0; bus < 2; ++bus) {
    set_word(cpu, at::axfxallocsize, 0);
    set_word(cpu, at::AXDriver_804D77D4, 0);
    set_word(cpu, at::axfxmaxsize, 0);
    call_from<kBody, at::AXDriverSetupAux>(cpu, {bus, 0, 0});
  }
  // From here on the effect library allocates through the driver, so a heap must be given by
  // TUL_AudioSFXSetupAux before an effect is initialized.
  call_from<kBody, at::AXFXSetHooks>(cpu, {at::AXDriverAlloc, at::AXDriverFree});
}

void AXDriver_8038E5D4(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::AXDriver_804D77C8); }
void AXDriver_8038E5DC(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::AXDriver_804D77D0); }

// Pause and resume of one driver voice: before its key-on through its held
// script, after it through the synthesizer.
void pause_or_resume(Cpu& cpu, bool pause) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 h = cpu.regs.gpr[3];
  const u32 v = live_voice(cpu, h);
  if (v == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 level = disable(cpu);
  const u32 node = word(cpu, v + voice::synth_handle);
  if (node == kNoHandle) {
    // Without a node the script must still be running, as a finished or released voice has nothing
    // left to pause.
    if (state(cpu, v) != voice::kRunning) fail(cpu, pause ? 1494 : 1561, at::state_expression);
    // Holds the script, and with it the coming key-on. With a node the flag is set by
    // AXDriverPauseCallback when the synthesizer reports the pause.
    if (pause) or_flags(cpu, v, voice::kPaused);
  } else {
    set_args(cpu, {node});
    call_through(cpu, pause ? at::TUL_SynthSFXPause : at::TUL_SynthSFXResume, 1);
  }
  // Both paths clear the flag on resume, so the script's due time stops moving.
  if (!pause) and_flags(cpu, v, ~voice::kPaused);
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

void PStreamPauseCh(Cpu& cpu) { pause_or_resume(cpu, true); }
void PStreamResumeCh(Cpu& cpu) { pause_or_resume(cpu, false); }

// Every playing sound of mix group r3 paused or resumed, and the group
// marked in the paused-group mask or cleared from it.
void group_pause_or_resume(Cpu& cpu, bool pause) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 group = cpu.regs.gpr[3];
  if (group >= kMixGroups) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 level = disable(cpu);
  for (u32 v = word(cpu, at::AXDriver_804D7794); v != 0; v = word(cpu, v + voice::next)) {
    if (flags(cpu, v) <= 0x3FFFFFFF || byte(cpu, v + voice::mix_group) != group) continue;
    set_args(cpu, {word(cpu, v + voice::id)});
    // Goes through the handle-based function of a single voice, which does its own lookup and
    // nests its own interrupt pair.
    call_through(cpu, pause ? at::PStreamPauseCh : at::PStreamResumeCh, 1);
  }
  const u32 mask = word(cpu, at::AXDriver_804D77CC);
  // The mask also covers sounds not started yet, as start_sound_effect refuses a marked group.
  // Group 3 is bit 0x8.
  set_word(cpu, at::AXDriver_804D77CC, pause ? mask | (1u << group) : mask & ~(1u << group));
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

void TUL_AudioPStreamPauseCh(Cpu& cpu) { group_pause_or_resume(cpu, true); }
void TUL_AudioPStreamResumeCh(Cpu& cpu) { group_pause_or_resume(cpu, false); }

// The music stream of file r3 started at second volume r4 in group r5,
// the previous one keyed off; r3 = 1.
void TUL_AudioPStreamStartChParam(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 path = cpu.regs.gpr[3];
  const u32 volume = cpu.regs.gpr[4] & 0xFF;
  const u32 group = cpu.regs.gpr[5];
  // The path is resolved to a disc entry number before the old stream is stopped.
  const u32 entry = call_from<kBody, at::DVDConvertPathToEntrynum>(cpu, {path});
  if (word(cpu, at::AXDriver_804D6038) != kNoHandle)
    call_from<kBody, at::TUL_SynthSFXKeyOff>(cpu, {word(cpu, at::AXDriver_804D6038)});
  set_word(cpu, at::AXDriver_804D6038, call_from<kBody, at::TUL_SynthPStreamStart>(cpu, {entry, 255, volume, group}));
  // Keeps the tick at which the stream was started.
  set_word(cpu, at::AXDriver_804D77E8, word(cpu, at::AXDriver_804D778C));
  cpu.regs.gpr[3] = 1;
}

// Stop, pause and resume of the music stream: r3 = 0 without one.
void stream_request(Cpu& cpu, u32 target, bool forget) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = word(cpu, at::AXDriver_804D6038);
  if (id == kNoHandle) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_args(cpu, {id});
  call_through(cpu, target, 1);
  // Only a stop forgets the handle; from then on requests return 0 until another stream is
  // started.
  if (forget) set_word(cpu, at::AXDriver_804D6038, kNoHandle);
  cpu.regs.gpr[3] = 1;
}

void AXDriverStop(Cpu& cpu) { stream_request(cpu, at::TUL_SynthSFXKeyOff, true); }
void AXDriverPause(Cpu& cpu) { stream_request(cpu, at::TUL_SynthSFXPause, false); }
void AXDriverResume(Cpu& cpu) { stream_request(cpu, at::TUL_SynthSFXResume, false); }

void AXDriverCheck(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Turns the synthesizer's answer into 1 or 0, where kNoHandle counts as 0.
  cpu.regs.gpr[3] = call_from<kBody, at::TUL_SynthSFXCheck>(cpu, {word(cpu, at::AXDriver_804D6038)}) != kNoHandle;
}

constexpr Port kPorts[] = {
    {at::AXDriverAlloc, AXDriverAlloc, rt::return_kind::r3},
    {at::AXDriverFree, rt::empty_port, rt::return_kind::none},
    {at::AXDriverUnlink, AXDriverUnlink, rt::return_kind::none},
    {at::TUL_AudioSFXKeyOff, TUL_AudioSFXKeyOff, rt::return_kind::r3},
    {at::TUL_AudioSFXKeyOffAll, TUL_AudioSFXKeyOffAll, rt::return_kind::none},
    {at::TUL_AudioSFXKeyOffTrack, TUL_AudioSFXKeyOffTrack, rt::return_kind::none},
    {at::AXDriverExec, AXDriverExec, rt::return_kind::none},
    {at::parseWait, parseWait, rt::return_kind::r3},
    {at::AXDriverInterp, AXDriverInterp, rt::return_kind::none},
    {at::AXDriverCallback, AXDriverCallback, rt::return_kind::none},
    {at::AXDriverKillCallback, AXDriverKillCallback, rt::return_kind::none},
    {at::AXDriverPauseCallback, AXDriverPauseCallback, rt::return_kind::none},
    {at::TUL_AudioSFXStartParam, TUL_AudioSFXStartParam, rt::return_kind::r3},
    {at::TUL_AudioSFXSetPan, TUL_AudioSFXSetPan, rt::return_kind::r3},
    {at::TUL_AudioSFXSetVolumeEx, TUL_AudioSFXSetVolumeEx, rt::return_kind::r3},
    {at::TUL_AudioSFXSetPitchFid, TUL_AudioSFXSetPitchFid, rt::return_kind::r3},
    {at::TUL_AudioSFXSetMix, TUL_AudioSFXSetMix, rt::return_kind::r3},
    {at::TUL_AudioSFXSetMixGroup, TUL_AudioSFXSetMixGroup, rt::return_kind::r3},
    {at::TUL_AudioSFXCheck, TUL_AudioSFXCheck, rt::return_kind::r3},
    {at::fn_8038DA5C, fn_8038DA5C, rt::return_kind::none},
    {at::AXDriver_8038DA70, AXDriver_8038DA70, rt::return_kind::none},
    {at::AXDriver_8038DCFC, AXDriver_8038DCFC, rt::return_kind::none},
    {at::AXDriverSetupAux, AXDriverSetupAux, rt::return_kind::r3},
    {at::TUL_AudioGetAuxHeapSize, TUL_AudioGetAuxHeapSize, rt::return_kind::r3},
    {at::TUL_AudioSFXSetupAux, TUL_AudioSFXSetupAux, rt::return_kind::r3},
    {at::TUL_AudioSFXGetDefaultAuxParam, TUL_AudioSFXGetDefaultAuxParam, rt::return_kind::r3},
    {at::TUL_AudioInitMultiPStream, TUL_AudioInitMultiPStream, rt::return_kind::none},
    {at::AXDriver_8038E5D4, AXDriver_8038E5D4, rt::return_kind::r3},
    {at::AXDriver_8038E5DC, AXDriver_8038E5DC, rt::return_kind::r3},
    {at::PStreamPauseCh, PStreamPauseCh, rt::return_kind::r3},
    {at::TUL_AudioPStreamPauseCh, TUL_AudioPStreamPauseCh, rt::return_kind::r3},
    {at::PStreamResumeCh, PStreamResumeCh, rt::return_kind::r3},
    {at::TUL_AudioPStreamResumeCh, TUL_AudioPStreamResumeCh, rt::return_kind::r3},
    {at::TUL_AudioPStreamStartChParam, TUL_AudioPStreamStartChParam, rt::return_kind::r3},
    {at::AXDriverStop, AXDriverStop, rt::return_kind::r3},
    {at::AXDriverPause, AXDriverPause, rt::return_kind::r3},
    {at::AXDriverResume, AXDriverResume, rt::return_kind::r3},
    {at::AXDriverCheck, AXDriverCheck, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

// Shared with the playback variant, whose codes log the sounds a frame run
// again starts and return the earlier instance rather than start a sound
// twice.
void start_sound_effect(Cpu& cpu, TrackCheckSite track_check, InstanceCounterSite counter_store) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 22, 32);
  const u32 number = r.gpr[3], volume2 = r.gpr[4], pan = r.gpr[5], track = r.gpr[6], group = r.gpr[7];
  const auto refuse = [&] {
    r.gpr[3] = kNoHandle;
    leave_saved_frame(cpu, frame);
  };
  // The guest divides by 10000 with a high multiply and an arithmetic shift.
  const u32 high = u32((i64(i32(number)) * 0x68DB8BAD) >> 32);
  // 0x68DB8BAD is 2 to the 44th over 10000, rounded up; the high word drops 32 of those bits and
  // this shift the other 12. Adding the sign bit makes negative numbers round toward 0. 120034
  // gives bank 12 and index 34.
  const u32 shifted = ppc::srawi(r, high, 12);
  const i32 bank = i32(shifted + (shifted >> 31));
  const i32 index = i32(number) - bank * 10000;
  const i32 banks = i32(word(cpu, at::AXDriver_804D77B0));
  if (banks <= bank) return refuse();
  const u32 first = word(cpu, at::AXDriver_804D77B4);
  // The bank table gives the bank's first entry, so entry numbers run through all banks.
  const i32 entry = i32(word(cpu, first + 4 * u32(bank))) + index;
  if (entry >= i32(word(cpu, at::AXDriver_804D77B8))) return refuse();
  // The last bank is limited by the total alone, the others by the start of the next bank. If bank
  // 2 starts at 40 and bank 3 at 55, index 14 in bank 2 is accepted and index 15 refused.
  if (bank < banks - 1 && entry >= i32(word(cpu, first + 4 * u32(bank + 1)))) return refuse();
  // Leaves r3 as the check set it, instead of -1, so that the check can supply the result itself.
  if (!track_check(cpu, number, track)) return leave_saved_frame(cpu, frame);
  if (i32(track) < 0 || i32(track) > 255 || i32(group) < 0 || i32(group) > 16) return refuse();
  if ((word(cpu, at::AXDriver_804D77CC) & ppc::slw(1, group)) != 0) return refuse();
  if (word(cpu, at::AXDriver_804D7790) == 0) return refuse();
  // The tick also changes the free list, so taking its head must not be interrupted.
  u32 level = disable(cpu, 0);
  const u32 v = word(cpu, at::AXDriver_804D7790);
  call_from<kBody, at::AXDriverUnlink>(cpu, {v, at::AXDriver_804D7790});
  restore(cpu, level, 0);
  set_word(cpu, v + voice::synth_handle, kNoHandle);
  // Makes the script due on the first tick after the voice has been linked.
  set_word(cpu, v + voice::time, kNoHandle);
  set_flags(cpu, v, 0);
  and_flags(cpu, v, ~voice::kStateMask);
  rt::write16(cpu, v + voice::request_num, u16(number));
  // Scripts are found by entry number, through the table whose offsets were relocated when the
  // file was loaded.
  set_word(cpu, v + voice::script, word(cpu, word(cpu, at::AXDriver_804D77BC) + 4 * u32(entry)));
  set_byte(cpu, v + voice::volume, 255);
  set_byte(cpu, v + voice::volume2, volume2);
  set_byte(cpu, v + voice::pan, 128);
  set_byte(cpu, v + voice::start_pan, pan);
  rt::write16(cpu, v + voice::pitch, 0);
  rt::write16(cpu, v + voice::pitch2, 0);
  // New sounds begin with the sends last set for their group by TUL_AudioSFXSetMixGroup.
  set_byte(cpu, v + voice::mix_a, byte(cpu, at::AXDriver_804C5A20 + group));
  set_byte(cpu, v + voice::mix_b, byte(cpu, at::AXDriver_804C5A20 + 16 + group));
  set_byte(cpu, v + voice::mix_a_scale, 255);
  set_byte(cpu, v + voice::mix_b_scale, 255);
  set_byte(cpu, v + voice::priority, 5);
  set_byte(cpu, v + voice::track, track);
  set_byte(cpu, v + voice::mix_group, group);
  or_flags(cpu, v, kStartScratch);
  // A serial of 0x2000000 shifted left by 7 would no longer fit in 32 bits, and handles would
  // repeat.
  if (word(cpu, at::vidhigh) >= 0x2000000) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {at::serial_report});
    fail(cpu, 746, at::callback_state_expression, 0);
  }
  // Serial 3 on the voice at index 10 gives 0x18A, the form that live_voice takes apart.
  set_word(cpu, v + voice::id, (word(cpu, at::vidhigh) << 7) | ((v - at::AXDriver_804C45A0) / voice::kSize));
  r.gpr[0] = word(cpu, at::vidhigh) + 1;
  // The function does not write the serial number itself; storing the advanced value is left to
  // the caller's function.
  counter_store(cpu, number, v, r.gpr[0]);
  level = disable(cpu, 1);
  // The voice becomes running and is linked in one stretch with interrupts off, so the tick does
  // not see it half set up.
  set_flags(cpu, v, (flags(cpu, v) & ~voice::kStateMask) | voice::kRunning);
  const u32 head = word(cpu, at::AXDriver_804D7794);
  if (head == v) fail(cpu, 122, at::list_expression, 1);
  set_word(cpu, v + voice::prev, 0);
  if (head != 0) set_word(cpu, head + voice::prev, v);
  set_word(cpu, v + voice::next, head);
  set_word(cpu, at::AXDriver_804D7794, v);
  set_word(cpu, at::AXDriver_804D77D0, word(cpu, at::AXDriver_804D77D0) + 1);
  restore(cpu, level, 1);
  r.gpr[3] = word(cpu, v + voice::id);
  leave_saved_frame(cpu, frame);
}

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_axdriver
