// The engine's synthesizer on the voice mixer: sound-effect banks loaded
// into ARAM, sound nodes on one or two AX voices with their faders, pan,
// mix and pitch, the per-frame voice reaping and volume envelopes, and the
// one streamed-music node fed through a three-slot ARAM ring.
#include "game/port.h"
#include "game/records/ax_voice.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_wait.h"
#include "game/shared/record_copy.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_tulcore_baselib_synth {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSFreeToHeap = 0x80343FEC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSGetSoundMode = 0x80349154;
constexpr u32 OSSetSoundMode = 0x803491D4;
constexpr u32 AISetDSPSampleRate = 0x803505B0;
constexpr u32 AISetStreamVolLeft = 0x80350788;
constexpr u32 AISetStreamVolRight = 0x803507B4;
constexpr u32 ARAlloc = 0x80350DC0;
constexpr u32 AXInit = 0x80358A94;
constexpr u32 AXFreeVoice = 0x80358CF4;
constexpr u32 AXAcquireVoice = 0x80358D74;
constexpr u32 AXSetVoicePriority = 0x80358EE8;
constexpr u32 AXRegisterCallback = 0x80359D84;
constexpr u32 AXSetVoiceState = 0x8035ADC4;
constexpr u32 AXSetVoiceMix = 0x8035AE20;
constexpr u32 AXSetVoiceItdOn = 0x8035B07C;
constexpr u32 AXSetVoiceItdTarget = 0x8035B0E0;
constexpr u32 AXSetVoiceVe = 0x8035B13C;
constexpr u32 AXSetVoiceVeDelta = 0x8035B194;
constexpr u32 AXSetVoiceAddr = 0x8035B1E0;
constexpr u32 AXSetVoiceLoop = 0x8035B2F0;
constexpr u32 AXSetVoiceLoopAddr = 0x8035B33C;
constexpr u32 AXSetVoiceEndAddr = 0x8035B390;
constexpr u32 AXSetVoiceCurrentAddr = 0x8035B3E4;
constexpr u32 AXSetVoiceAdpcm = 0x8035B438;
constexpr u32 AXSetVoiceSrc = 0x8035B4DC;
constexpr u32 AXSetVoiceSrcRatio = 0x8035B574;
constexpr u32 AXSetVoiceAdpcmLoop = 0x8035B60C;
constexpr u32 TUL_AudioMalloc = 0x80388330;
constexpr u32 TUL_AudioFree = 0x8038838C;
constexpr u32 TUL_SynthSFXSampleLoadCallback = 0x803883B4;
constexpr u32 TUL_SynthSFXHeaderLoadCallback = 0x803887DC;
constexpr u32 TUL_SynthSFXLoadNewProc = 0x8038893C;
constexpr u32 TUL_SynthSFXLoad = 0x803889B8;
constexpr u32 TUL_SynthSFXWaitForLoadCompletion = 0x80388B0C;
constexpr u32 TUL_SynthSFXGetPendingLoadCount = 0x80388B50;
constexpr u32 TUL_SynthSFXCancelLoad = 0x80388B60;
constexpr u32 TUL_SynthSFXAllocateBank = 0x80388CB0;
constexpr u32 TUL_SynthSFXUnloadBank = 0x80388D30;
constexpr u32 TUL_SynthSFXDataUnlink = 0x80388DC8;
constexpr u32 TUL_SynthSFXGroupDataRemove = 0x80388E08;
constexpr u32 TUL_SynthSFXGroupDataReaddressCallback = 0x80388EB4;
constexpr u32 TUL_SynthSFXGroupDataReaddress = 0x80388EFC;
constexpr u32 TUL_SynthSFXBankDeflag = 0x80388FF0;
constexpr u32 TUL_SynthSFXBankDeflagSync = 0x80389084;
constexpr u32 TUL_SynthGetSoundMode = 0x80389094;
constexpr u32 TUL_SynthSetSoundMode = 0x803890B4;
constexpr u32 TUL_SynthSFXStopNode = 0x8038912C;
constexpr u32 dropcallback = 0x803891D0;
constexpr u32 TUL_Synth_80389334 = 0x80389334;
constexpr u32 TUL_SynthSFXPlayWithGroup = 0x803896F0;
constexpr u32 TUL_SynthSFXKeyOff = 0x8038987C;
constexpr u32 TUL_SynthSFXStopRange = 0x803899B0;
constexpr u32 TUL_SynthSFXPause = 0x80389A50;
constexpr u32 TUL_SynthSFXResume = 0x80389AD0;
constexpr u32 TUL_SynthSFXCheck = 0x80389B50;
constexpr u32 TUL_SynthSFXSetVolumeFade = 0x80389BD8;
constexpr u32 TUL_SynthSFXSetPan = 0x80389CC4;
constexpr u32 TUL_SynthSFXSetMix = 0x80389D24;
constexpr u32 TUL_SynthSFXUpdatePitch = 0x80389D8C;
constexpr u32 TUL_SynthSFXSetPitchRatio = 0x80389E2C;
constexpr u32 TUL_SynthSFXSetPriority = 0x80389F4C;
constexpr u32 TUL_SynthSFXVolumeEnvelope = 0x8038A000;
constexpr u32 TUL_SynthSFXUpdateVolume = 0x8038A5A4;
constexpr u32 TUL_SynthSFXUpdateMix = 0x8038A600;
constexpr u32 TUL_SynthSFXUpdateAllVolume = 0x8038AAB0;
constexpr u32 TUL_SynthSFXSetDriverInactivatedCallback = 0x8038ABBC;
constexpr u32 TUL_SynthSFXSetDriverMasterClockCallback = 0x8038ABC4;
constexpr u32 TUL_SynthSFXSetDriverPauseCallback = 0x8038ABCC;
constexpr u32 TUL_SynthCallback = 0x8038ABD4;
constexpr u32 TUL_SynthResetStreamCounters = 0x8038AD60;
constexpr u32 TUL_SynthPStreamHakoHeaderCallback = 0x8038AD74;
constexpr u32 TUL_SynthPStreamMasterClockCallback = 0x8038ADD0;
constexpr u32 TUL_SynthPStreamFirstHakoDataCallback = 0x8038B120;
constexpr u32 TUL_SynthPStreamFirstHakoHeaderCallback = 0x8038B380;
constexpr u32 TUL_SynthPStreamHeaderCallback = 0x8038B3E0;
constexpr u32 TUL_SynthPStreamStart = 0x8038B5AC;
constexpr u32 TUL_SynthStreamSetVolume = 0x8038B81C;
constexpr u32 TUL_SynthInit = 0x8038B938;
constexpr u32 TUL_DevComRequest = 0x8038F6D4;
constexpr u32 TUL_DevComCancelEx = 0x8038F954;
constexpr u32 lbl_80407FB4 = 0x80407FB4;
constexpr u32 TUL_Synth_80407FD8 = 0x80407FD8;
constexpr u32 lbl_8040806C = 0x8040806C;
// Voices waiting to be freed by the frame callback, with their count in TUL_Synth_804D7720.
// dropcallback adds a dropped sound's other voice here, and blanks the slot of a listed voice that
// the AX library takes away in the meantime; the frame callback skips such zero slots.
constexpr u32 voicelist = 0x804C28E0;
// Heads of 32 chains of group entries, picked by the low five bits of the group id. The entries
// lie inside the loaded blocks, so a block's groups must be unlinked here before the block is
// freed.
constexpr u32 tul_SynthSFXDataHash = 0x804C29E0;
// The load queue: six 16-byte requests. Entry 0 is the load in progress, and the later ones move
// down a place when it ends, so an index into the queue holds only while interrupts are off.
constexpr u32 TUL_Synth_804C2A60 = 0x804C2A60;
// The 32-byte preamble of the load in progress. It holds the group data's byte count, the sample
// byte count, the group count, the first group id and then the first 16 bytes of the group data
// itself. There is one such buffer, hence one running load at a time.
constexpr u32 tul_SynthSFXLoadBuf = 0x804C2AC0;
// Per bank, the head of its list of loaded blocks. Blocks are appended at the tail, so list order
// follows ARAM order within the bank, which TUL_SynthSFXBankDeflag depends on.
constexpr u32 TUL_Synth_804C2AE0 = 0x804C2AE0;
// Per bank, the fill pointer: the ARAM byte address where the next loaded file's samples go. It
// equals the bank's start while the bank is empty.
constexpr u32 tul_SynthSFXBank = 0x804C2B60;
// Bank boundaries in ARAM bytes: word b is where bank b starts and word b + 1 is where it ends, so
// 32 banks need 33 words. The banks lie back to back, and moving one boundary would change two
// banks.
constexpr u32 tul_SynthSFXBankHead = 0x804C2BE0;
constexpr u32 tul_SynthSFXNodes = 0x804C2C64;
constexpr u32 voicelist_1784 = 0x804C4064;
// One remembered handle per group slot, 256 in number. A slot may hold a stale handle or -1, and
// live_node rejects both when the slot is next used.
constexpr u32 voicelist_1844 = 0x804C4124;
// Three 32-byte block headers, one per ring slot: the block's byte count, the end offset in
// nibbles from a channel's start, the disc offset of the next header (0xFFFFFFFF after the last
// block), then 8 bytes of decoder loop state per channel from offset 12.
constexpr u32 pstHakoHeader = 0x804C4540;
constexpr u32 synth_file = 0x804D601C;
constexpr u32 synth_malloc_expression = 0x804D6024;
constexpr u32 TUL_Synth_804D6018 = 0x804D6018;
// Two transfer ids of the running bank load, kept for TUL_SynthSFXCancelLoad: the first word is
// the preamble's and later the samples', the second the group data's.
constexpr u32 TUL_Synth_804D6028 = 0x804D6028;
// The master volume scale. node_volume multiplies it into the volume of the node it is asked
// about, and it also scales the hardware stream volumes.
constexpr u32 TUL_Synth_804D6030 = 0x804D6030;
constexpr u32 TUL_Synth_804D7720 = 0x804D7720;
constexpr u32 tul_SynthSFXBankNum = 0x804D7724;
constexpr u32 tul_SynthSFXBankAREnd = 0x804D7728;
// The number of queued bank loads, counting the one in progress. A cancelled load stays counted
// until its completion callback has run.
constexpr u32 TUL_Synth_804D772C = 0x804D772C;
// During a load this first holds the new block's address, then serves as the write cursor while
// the group entries are built; TUL_Synth_804D7734 is the matching read cursor.
constexpr u32 TUL_Synth_804D7730 = 0x804D7730;
constexpr u32 TUL_Synth_804D7734 = 0x804D7734;
// Set to 1 when the running load is cancelled. The two load callbacks test it to take their
// clean-up path, and the sample callback clears it before the queue moves on.
constexpr u32 TUL_Synth_804D7738 = 0x804D7738;
constexpr u32 sfxGroupDataReaddressCounter = 0x804D773C;
constexpr u32 driverInactivatedCallback = 0x804D7740;
constexpr u32 driverMasterClockCallback = 0x804D7744;
constexpr u32 driverPauseCallback = 0x804D7748;
// Head of the singly linked list of nodes whose volume needs work, linked through node::env_next.
// A node in it has node::in_env_list set.
constexpr u32 TUL_Synth_804D774C = 0x804D774C;
constexpr u32 TUL_Synth_804D7750 = 0x804D7750;
constexpr u32 TUL_Synth_804D7754 = 0x804D7754;
// One bit per group fader that the envelope step must look at. A bit is cleared once that fader
// has reached its target.
constexpr u32 TUL_Synth_804D7758 = 0x804D7758;
constexpr u32 TUL_Synth_804D775C = 0x804D775C;
// The handle of the current music stream. The stream callbacks compare it with the handle in its
// node, so a transfer that completes after its stream was stopped is recognised as stale.
constexpr u32 TUL_Synth_804D7760 = 0x804D7760;
constexpr u32 TUL_Synth_804D7764 = 0x804D7764;
// The ring slot being loaded, or last requested. It runs one ahead of TUL_Synth_804D776C, the
// newest slot with its data in place, while a block is on its way; when the two are equal no block
// is outstanding.
constexpr u32 TUL_Synth_804D7768 = 0x804D7768;
constexpr u32 TUL_Synth_804D776C = 0x804D776C;
// The ring slot that the voices' loop addresses lead into. TUL_Synth_804D7774 beside it is the
// slot the first voice was last seen playing.
constexpr u32 TUL_Synth_804D7770 = 0x804D7770;
constexpr u32 TUL_Synth_804D7774 = 0x804D7774;
// Non-zero from the moment a stream or a block is requested until its last transfer ends.
// TUL_SynthPStreamStart waits on it, so a path that abandons a stream must clear it too.
constexpr u32 TUL_Synth_804D7778 = 0x804D7778;
constexpr u32 TUL_Synth_804D777C = 0x804D777C;
// Start of the stream ring as an ARAM byte address. Voice addresses count nibbles, so it is
// doubled before it is compared with or handed to a voice.
constexpr u32 TUL_Synth_804D7780 = 0x804D7780;
// An ARAM area of 1280 bytes, kept as a nibble address after start-up. A stream's voices get it as
// their loop address once the last block is queued.
constexpr u32 TUL_Synth_804D7784 = 0x804D7784;
constexpr u32 stream_voice_expression = 0x804080EC;
constexpr u32 malloc_report = 0x80407D90;
constexpr u32 bank_room_report = 0x80407DA8;
constexpr u32 bank_room_expression = 0x80407DDC;
constexpr u32 load_bank_report = 0x80407E34;
constexpr u32 load_bank_expression = 0x80407E58;
constexpr u32 allocate_bank_report = 0x80407E88;
constexpr u32 allocate_bank_expression = 0x80407E98;
constexpr u32 readdress_expression = 0x80407F0C;
constexpr u32 group_slot_report = 0x80407FE8;
constexpr u32 group_slot_expression = 0x80408008;
constexpr u32 fade_index_expression = 0x80408034;
constexpr u32 pitch_index_expression = 0x80408054;
constexpr u32 fixed_pitch_ratio = 0x804DE820;
constexpr u32 stream_volume_bias = 0x804DE808;
}  // namespace at

// TUL_SynthSFXNode (80 bytes), one per AX voice index.
namespace node {
// The low six bits of a handle are the node's index and the rest is a running serial, so a handle
// kept by a caller stops matching once the node is given to another sound.
constexpr u32 handle = 0x00;  // s32: 0 free, -1 a secondary slot, else the sound's handle
constexpr u32 sound_id = 0x04;
constexpr u32 flags = 0x09;  // u8, the bits below
constexpr u32 voice_count = 0x0A;
constexpr u32 fader_group = 0x0B;
// For a two-voice sound both voices are in the first voice's node. In the secondary slot, whose
// handle is -1, the first word names the first voice, which is the way back to the node that owns
// the sound.
constexpr u32 voices = 0x0C;  // two u32
// The sample rate divided by 32000, so 16000 Hz gives 0.5. The voice's resampling ratio is this
// times the two factors in node::pitch.
constexpr u32 pitch_base = 0x14;
constexpr u32 pitch = 0x18;  // two f32
// Link of the envelope list. It has meaning while in_env_list is 1, and that byte is what keeps a
// node from being linked twice.
constexpr u32 env_next = 0x20;
// The volume the AX voices will have reached by the end of the ramp last given to them. The
// envelope step compares it with the wanted volume to choose the next ramp.
constexpr u32 ax_volume = 0x24;  // u16
constexpr u32 in_env_list = 0x26;
constexpr u32 kind = 0x27;   // 1 sound effect, 2 streamed music
constexpr u32 fader = 0x28;  // two TUL_SynthFader
constexpr u32 pan = 0x40;
constexpr u32 mix = 0x44;  // three f32: main, aux A, aux B
constexpr u32 kSize = 80;

constexpr u32 kKeyedOff = 0x01;
// Pausing takes two steps. This bit is set at once and makes the envelope ramp down to silence;
// kPaused is added when the volume has settled, and from then on the resampling ratio is zero.
constexpr u32 kPauseRequested = 0x02;
constexpr u32 kPaused = 0x04;
// Set on a music node from its creation until its first block of data arrives. While it is set the
// node is kept off the envelope list and out of pitch updates, reaping and the stream clock; it is
// cleared when the voices start.
constexpr u32 kStream = 0x08;
constexpr u32 kSoundEffect = 1;
constexpr u32 kStreamKind = 2;
}  // namespace node

// TUL_SynthFader: current, target, frames still to go.
namespace fader {
constexpr u32 current = 0;
constexpr u32 target = 4;
// Zero means at rest. step_fader divides by this count, so it must not be called on a fader at
// rest.
constexpr u32 frames = 8;
constexpr u32 kSize = 12;
}  // namespace fader

// TUL_SynthLoadRequest.
namespace load {
constexpr u32 entry_num = 0;
constexpr u32 bank = 4;
constexpr u32 done_fn = 8;
constexpr u32 done_arg = 12;
constexpr u32 kSize = 16;
}  // namespace load

// SynthDataBlock, one per loaded bank file, and its SynthGroupEntry records.
namespace block {
// A block starts with this 24-byte header, followed by its group entries packed one after another.
// aram_addr and aram_size count bytes, while the addresses inside the descriptors count nibbles.
constexpr u32 next = 0;
constexpr u32 entry_num = 4;
constexpr u32 first_group = 8;
constexpr u32 group_count = 12;
constexpr u32 aram_addr = 16;
constexpr u32 aram_size = 20;
constexpr u32 entries = 24;
}  // namespace block
namespace group_entry {
// An entry is a 16-byte header plus 64 bytes per descriptor, with a descriptor for each voice of
// the sound. The next entry of the block follows directly, so its position can be found only by
// walking the counts before it.
constexpr u32 next = 0;
constexpr u32 id = 4;
constexpr u32 count = 8;
constexpr u32 sample_rate = 12;
constexpr u32 descriptors = 16;  // 64 bytes each
constexpr u32 kDescriptorBytes = 64;
}  // namespace group_entry
// A sample descriptor: the AX address record, the decoder records.
namespace descriptor {
constexpr u32 loop_flag = 0;
constexpr u32 loop_address = 4;
constexpr u32 end_address = 8;
constexpr u32 current_address = 12;
constexpr u32 adpcm = 16;
constexpr u32 adpcm_loop = 56;
}  // namespace descriptor

// Must agree with the mask 0x3F that takes the node index out of a handle, and with the eight
// frames of eight nodes in TUL_SynthCallback.
constexpr u32 kNodeCount = 64;
constexpr u32 kGroupFaders = 16;
constexpr u32 kBanks = 32;
constexpr u32 kHashBuckets = 32;
constexpr u32 kQueueLength = 6;
constexpr u32 kGroupSlots = 256;
constexpr u32 kStreamPriority = 29;
constexpr u32 kMaxVolume = 32767;
constexpr f64 kInvSampleRate = 3.1250001484e-05;  // the single nearest 1/32000
constexpr u32 kVoiceState = ax_voice::pb + ax_pb::state;
constexpr u32 kVoicePosition = ax_voice::pb + ax_pb::current_address;
constexpr u32 kVoiceItdOn = ax_voice::pb + ax_pb::itd_on;
constexpr u32 kVoiceItdCurrent = ax_voice::pb + ax_pb::itd_current;
constexpr u32 kVoiceItdTarget = ax_voice::pb + ax_pb::itd_target;
constexpr u32 kDeltaUpdate = ax_sync::ve_delta;
constexpr u32 kKindDiscToMain = 0x21;
constexpr u32 kKindDiscToBuffer = 0x22;
constexpr u32 kKindDiscToAram = 0x23;
constexpr u32 kKindAramToAram = 0x1B;

u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
void set_byte(Cpu& cpu, u32 addr, u32 value) { rt::write8(cpu, addr, u8(value)); }

// No range check is made: i has to be below 64, which both a voice index and a masked handle are
// expected to meet.
u32 node_at(u32 i) { return at::tul_SynthSFXNodes + node::kSize * i; }
u32 node_of_voice(Cpu& cpu, u32 voice) { return node_at(word(cpu, voice + ax_voice::index)); }
u32 voice_of(Cpu& cpu, u32 n, u32 i) { return word(cpu, n + node::voices + 4 * i); }
u32 flags_of(Cpu& cpu, u32 n) { return byte(cpu, n + node::flags); }
u32 count_of(Cpu& cpu, u32 n) { return byte(cpu, n + node::voice_count); }
u32 group_fader(u32 g) { return at::voicelist_1784 + fader::kSize * g; }
u32 queue_entry(u32 i) { return at::TUL_Synth_804C2A60 + load::kSize * i; }
u32 heap(Cpu& cpu) { return word(cpu, at::TUL_Synth_804D6018); }

// The node of a live handle: h >= 1 and its node holds h; else 0.
u32 live_node(Cpu& cpu, u32 h) {
  // The handle 69, for example, is serial 64 plus index 5: 69 & 0x3F picks node 5, which must
  // still hold 69. Free nodes hold 0 and secondary slots -1, and since h is at least 1 neither can
  // match.
  if (i32(h) < 1) return 0;
  const u32 n = node_at(h & 0x3F);
  return word(cpu, n + node::handle) == h ? n : 0;
}

// `site` numbers the call among the caller's calls of the callee.
u32 disable(Cpu& cpu, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, os_interrupts::OSDisableInterrupts, site);
}
void restore(Cpu& cpu, u32 level, u32 site = rt::kSoleSite) {
  call_at_site(cpu, os_interrupts::OSRestoreInterrupts, site, {level});
}

void report(Cpu& cpu, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  set_args(cpu, args);
  clear_float_args_flag(cpu);
  call_through(cpu, at::OSReport, 0, site);
}
void fail(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  call___assert(cpu, at::synth_file, line, expression, site);
}

// For disc transfers `entry` and `offset` name the file and the place in it; for a move within
// ARAM `entry` is 0 and `offset` is the source address. The returned id is kept where the transfer
// may have to be cancelled.
u32 dev_com_request(Cpu& cpu, u32 entry, u32 offset, u32 dest, u32 length, u32 kind, u32 priority, u32 done, u32 arg,
                    u32 site = rt::kSoleSite) {
  return call_at_site(cpu, at::TUL_DevComRequest, site, {entry, offset, dest, length, kind, priority, done, arg});
}

// A driver callback with r3 = the node's handle; `site` numbers the call
// among the caller's calls through a pointer.
void call_with_handle(Cpu& cpu, u32 callback, u32 n, u32 site = rt::kSoleSite) {
  // The handle is read here, so this has to run before the node's handle is cleared. The mask
  // drops the two low address bits, as a PowerPC branch through a register does.
  cpu.regs.gpr[3] = word(cpu, n + node::handle);
  call_through_pointer(cpu, callback & ~3u, 0, site);
}

// The driver's inactivated callback for a sound effect that ends without
// having been keyed off.
void report_inactivated(Cpu& cpu, u32 n, u32 site = rt::kSoleSite) {
  if ((flags_of(cpu, n) & node::kKeyedOff) != 0 || byte(cpu, n + node::kind) != node::kSoundEffect) return;
  const u32 callback = word(cpu, at::driverInactivatedCallback);
  if (callback != 0) call_with_handle(cpu, callback, n, site);
}

// Each voice given back, and the node its index names freed (the node
// itself for the first, the secondary slot for a second).
void free_voices(Cpu& cpu, u32 n, u32 site = rt::kSoleSite) {
  // Clearing the handle leaves the count and the voice words of the node untouched, which lets the
  // loop go on to a second voice after the owning node has been freed. A caller that wants the
  // inactivated callback must make it first.
  for (u32 i = 0; i < count_of(cpu, n); ++i) {
    const u32 voice = voice_of(cpu, n, i);
    call_at_site(cpu, at::AXFreeVoice, site, {voice});
    set_word(cpu, node_of_voice(cpu, voice) + node::handle, 0);
  }
}

// The node pushed on the envelope list unless it is listed or a stream.
void push_envelope(Cpu& cpu, u32 n) {
  // A freed node can still be linked, because freeing does not take it off the list. If it is
  // reused before the next envelope step, in_env_list is still 1 and it is not linked again; a
  // second link would turn the list into a loop. Callers hold interrupts off around this.
  if (byte(cpu, n + node::in_env_list) != 0 || (flags_of(cpu, n) & node::kStream) != 0) return;
  set_byte(cpu, n + node::in_env_list, 1);
  set_word(cpu, n + node::env_next, word(cpu, at::TUL_Synth_804D774C));
  set_word(cpu, at::TUL_Synth_804D774C, n);
}

f64 fader_value(Cpu& cpu, u32 f) { return f32_at(cpu, f + fader::current); }

// The node's volume for the AX voices: 32767 times its two faders, the
// master volume and its group fader, each product a single multiply.
f64 node_volume(Cpu& cpu, u32 n) {
  // With all four factors at 1 the result is 32767; with one fader at 0.5 it is 16383.5, which
  // truncated() makes 16383. Every product is rounded to single precision, so regrouping the
  // factors could change the last bit.
  const f64 master = f32_at(cpu, at::TUL_Synth_804D6030);
  const f64 group = fader_value(cpu, group_fader(byte(cpu, n + node::fader_group)));
  const f64 inner = ppc::fmuls(master, group);
  return ppc::fmuls(f64(kMaxVolume), ppc::fmuls(fader_value(cpu, n + node::fader + fader::kSize),
                                                ppc::fmuls(fader_value(cpu, n + node::fader), inner)));
}
// The conversion leaves the integer in the low word of the register's 64 bits, and the cast to u32
// keeps that word. The fraction is dropped toward zero.
u32 truncated(f64 x) { return u32(ppc::bits_of(ppc::fctiwz(x))); }

// The voices' resampling ratio: 0 while paused, else the product of the
// base ratio and both pitch factors; nothing for a stream node.
void apply_node_pitch(Cpu& cpu, u32 n) {
  // A ratio of 0 keeps the voice from advancing through its samples. A stream node still waiting
  // for data gets no call here; its stored factors are applied when
  // TUL_SynthPStreamFirstHakoDataCallback starts the voices.
  const f64 ratio = (flags_of(cpu, n) & node::kPaused) != 0
                        ? 0.0
                        : ppc::fmuls(f32_at(cpu, n + node::pitch + 4),
                                     ppc::fmuls(f32_at(cpu, n + node::pitch_base), f32_at(cpu, n + node::pitch)));
  if ((flags_of(cpu, n) & node::kStream) != 0) return;
  for (u32 i = 0; i < count_of(cpu, n); ++i)
    call_with_floats(cpu, at::AXSetVoiceSrcRatio, {voice_of(cpu, n, i)}, {ratio});
}

// --- Audio heap.

void TUL_AudioMalloc(Cpu& cpu) {
  // Takes the size in r3 and returns the block in r3. A null result is reported and then raised as
  // an assertion, the same way the bank loader treats its own allocation.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 result = call_from<kBody, at::OSAllocFromHeap>(cpu, {heap(cpu), cpu.regs.gpr[3]});
  if (result == 0) {
    report(cpu, {at::malloc_report});
    fail(cpu, 41, at::synth_malloc_expression);
  }
  cpu.regs.gpr[3] = result;
}

void TUL_AudioFree(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::OSFreeToHeap>(cpu, {heap(cpu), cpu.regs.gpr[3]});
}

// --- Bank loading.

// The load at the head of the queue is done (or cancelled): it leaves the
// queue and the next one starts.
void finish_head_load(Cpu& cpu) {
  // Interrupts stay off because TUL_SynthSFXLoad appends to the same queue. The count is lowered
  // first and then bounds the copy: with three loads queued it becomes 2, and entries 1 and 2 move
  // to places 0 and 1, overwriting the finished one.
  const u32 level = disable(cpu);
  set_word(cpu, at::TUL_Synth_804D772C, word(cpu, at::TUL_Synth_804D772C) - 1);
  for (u32 i = 0; i < word(cpu, at::TUL_Synth_804D772C); ++i)
    copy_record(cpu, queue_entry(i), queue_entry(i + 1), load::kSize);
  // The load started here reads the bank's fill pointer later, in the header callback, so the
  // finished load must have advanced it before this point. An emptied queue starts nothing.
  call_from<kBody, at::TUL_SynthSFXLoadNewProc>(cpu);
  restore(cpu, level);
}

// The block's group header moved to its end, the block appended to its
// bank, and one hash entry built per group with its sample addresses made
// absolute; then the client's completion and the fill pointer advanced.
void TUL_SynthSFXSampleLoadCallback(Cpu& cpu) {
  // Runs when the samples are in ARAM, and also when a load is cancelled. The group data was read
  // to the start of the block, but each group needs 8 more bytes in memory than on disc, so the
  // data is first moved to the block's end and then unpacked forward.
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 q = queue_entry(0);
  const u32 b = word(cpu, q + load::bank);
  const u32 buf = at::tul_SynthSFXLoadBuf;
  const u32 a = word(cpu, buf), size = word(cpu, buf + 4), groups = word(cpu, buf + 8), first = word(cpu, buf + 12);
  const u32 fill = at::tul_SynthSFXBank + 4 * b;
  if (word(cpu, at::TUL_Synth_804D7738) == 0) {
    const u32 blk = word(cpu, at::TUL_Synth_804D7730);
    // The allocation is 24 bytes of header, 8 extra bytes per group and the `a` bytes of group
    // data, rounded up to 32; `ah` is where the data must start to end with the block. For 2
    // groups and a = 208 the block is 256 bytes and ah is 48.
    const u32 ah = ((8 * groups + a + 55) & ~31u) - a;
    // The words move to higher addresses within one block, so the copy runs from the last word
    // down; going upward would overwrite words not yet moved. With a = 208 there are 48 words, the
    // last going from offset 188 to 252.
    for (u32 n = (a - 16) >> 2; i32(n) > 0; --n)
      set_word(cpu, blk + ((ah + 12 + 4 * n) & ~3u), word(cpu, blk + 4 * n - 4));
    // The first 16 bytes of the group data came with the preamble, not with the second read, and
    // are put back in front of the rest.
    for (u32 i = 0; i < 4; ++i) set_word(cpu, blk + ((ah + 4 * i) & ~3u), word(cpu, buf + 16 + 4 * i));
    set_word(cpu, at::TUL_Synth_804D7734, blk + (ah & ~3u));
    // Walks to the tail, `link` being the address of the word to change, so an empty bank needs no
    // special case. Appending keeps the list in ARAM order.
    u32 link = at::TUL_Synth_804C2AE0 + 4 * b;
    while (word(cpu, link) != 0) link = word(cpu, link) + block::next;
    set_word(cpu, link, blk);
    set_word(cpu, blk + block::next, 0);
    set_word(cpu, blk + block::entry_num, word(cpu, q + load::entry_num));
    // The samples were sent to the fill pointer's present value, so it is recorded before being
    // advanced at the end of this path.
    set_word(cpu, blk + block::aram_addr, word(cpu, fill));
    set_word(cpu, blk + block::aram_size, size);
    set_word(cpu, blk + block::first_group, first);
    set_word(cpu, blk + block::group_count, groups);
    set_word(cpu, at::TUL_Synth_804D7730, blk + block::entries);
    // Each pass reads 8 + 64k bytes and writes 16 + 64k. The writer starts at offset 24 and the
    // reader at 24 + 8 * groups or beyond, so the writer gains 8 bytes per group and at most draws
    // level with the reader at the end.
    for (u32 i = 0; i < groups; ++i) {
      const u32 src = word(cpu, at::TUL_Synth_804D7734);
      const u32 dst = word(cpu, at::TUL_Synth_804D7730);
      const u32 k = word(cpu, src);
      // Copying to dst + 8 puts the count and the sample rate at their places in the entry and the
      // descriptors at offset 16, leaving the first 8 bytes for the chain link and the id.
      call_from<kBody, at::memcpy>(cpu, {dst + 8, src, k * group_entry::kDescriptorBytes + 8});
      for (u32 j = 0; j < k; ++j)
        for (const u32 field : {descriptor::loop_address, descriptor::end_address, descriptor::current_address}) {
          const u32 addr = dst + group_entry::descriptors + group_entry::kDescriptorBytes * j + field;
          // The file's addresses are relative to its own samples and count nibbles, two to a byte,
          // so the ARAM byte address is doubled before it is added: a fill pointer of 0x4000 adds
          // 0x8000.
          set_word(cpu, addr, word(cpu, addr) + 2 * word(cpu, fill));
        }
      set_word(cpu, dst + group_entry::id, first + i);
      // The entry goes to the front of its chain, so when two loaded files carry the same id, a
      // lookup finds the later one. Id 37, for example, falls in chain 5.
      const u32 bucket = at::tul_SynthSFXDataHash + 4 * ((first + i) & (kHashBuckets - 1));
      set_word(cpu, dst + group_entry::next, word(cpu, bucket));
      set_word(cpu, bucket, dst);
      set_word(cpu, at::TUL_Synth_804D7734, src + k * group_entry::kDescriptorBytes + 8);
      set_word(cpu, at::TUL_Synth_804D7730, dst + k * group_entry::kDescriptorBytes + 16);
    }
    // At this point the groups can already be played, but the request is still counted in the
    // queue and the fill pointer has not moved. The callback gets the file's entry number and the
    // argument given to TUL_SynthSFXLoad.
    const u32 done = word(cpu, q + load::done_fn);
    if (done != 0) call_callback(cpu, done, word(cpu, q + load::entry_num), word(cpu, q + load::done_arg));
    set_word(cpu, fill, word(cpu, fill) + size);
  } else {
    // The cancelled case: nothing was linked yet, so freeing the block is enough. A zero pointer
    // means the cancel came before the block was allocated. The client's completion is not called.
    const u32 blk = word(cpu, at::TUL_Synth_804D7730);
    if (blk != 0) call_from<kBody, at::OSFreeToHeap>(cpu, {heap(cpu), blk});
    set_word(cpu, at::TUL_Synth_804D7738, 0);
  }
  finish_head_load(cpu);
}

// The 32-byte preamble has come: the group block taken from the audio heap
// (after a check of the bank's room), the header part read into it and the
// samples into the bank's ARAM.
void TUL_SynthSFXHeaderLoadCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  // Cancelled while the preamble was being read. No block exists yet, which the zero records, and
  // no sample transfer will follow, so the sample callback is called directly to clear the flag
  // and advance the queue.
  if (word(cpu, at::TUL_Synth_804D7738) != 0) {
    set_word(cpu, at::TUL_Synth_804D7730, 0);
    set_args(cpu, {0, 0, 0, 0});
    call_from<kBody, at::TUL_SynthSFXSampleLoadCallback>(cpu);
    return;
  }
  const u32 q = queue_entry(0);
  const u32 b = word(cpu, q + load::bank);
  const u32 buf = at::tul_SynthSFXLoadBuf;
  const u32 a = word(cpu, buf), size = word(cpu, buf + 4), groups = word(cpu, buf + 8);
  // The room left is the bank's end minus its fill pointer. With the end at 0x10000 and the fill
  // pointer at 0xC000, a file with 0x5000 bytes of samples exceeds the 0x4000 available and raises
  // the assertion.
  if (word(cpu, at::tul_SynthSFXBankHead + 4 * (b + 1)) - word(cpu, at::tul_SynthSFXBank + 4 * b) < size) {
    report(cpu, {at::bank_room_report, b}, 0);
    fail(cpu, 205, at::bank_room_expression, 0);
  }
  // This size formula has to stay the same as the one in TUL_SynthSFXSampleLoadCallback, which
  // uses it to find the block's end.
  const u32 blk = call_from<kBody, at::OSAllocFromHeap>(cpu, {heap(cpu), (8 * groups + a + 55) & ~31u});
  if (blk == 0) {
    report(cpu, {at::malloc_report}, 1);
    fail(cpu, 41, at::synth_malloc_expression, 1);
  }
  set_word(cpu, at::TUL_Synth_804D7730, blk);
  // Sixteen bytes of the group data are already in the preamble; this is the remaining a - 16
  // rounded up to a multiple of 32. For a = 100 the remaining 84 become 96. The samples follow
  // that padded part in the file, at h + 32.
  const u32 h = (a + 15) & ~31u;
  const u32 entry = word(cpu, q + load::entry_num);
  // The group data is requested first and without a completion callback. The callback on the
  // samples, requested second, goes on to use both, so this order matters.
  set_word(cpu, at::TUL_Synth_804D6028 + 4, dev_com_request(cpu, entry, 32, blk, h, kKindDiscToMain, 1, 0, 0, 0));
  set_word(cpu, at::TUL_Synth_804D6028,
           dev_com_request(cpu, word(cpu, q + load::entry_num), h + 32, word(cpu, at::tul_SynthSFXBank + 4 * b), size,
                           kKindDiscToAram, 1, at::TUL_SynthSFXSampleLoadCallback, 0, 1));
}

// The preamble read of the load at the queue's head; `sites` numbers its
// interrupt calls among the caller's where the caller makes its own.
struct BracketSites {
  u32 disable = rt::kSoleSite, restore = rt::kSoleSite;
};
void request_preamble(Cpu& cpu, BracketSites sites = {}) {
  const u32 level = disable(cpu, sites.disable);
  // The buffer and the id word are shared by successive loads, so this is called when the queue's
  // head is a load that has not been started yet.
  set_word(cpu, at::TUL_Synth_804D6028,
           dev_com_request(cpu, word(cpu, queue_entry(0) + load::entry_num), 0, at::tul_SynthSFXLoadBuf, 32,
                           kKindDiscToMain, 1, at::TUL_SynthSFXHeaderLoadCallback, 0));
  restore(cpu, level, sites.restore);
}

void TUL_SynthSFXLoadNewProc(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // finish_head_load has already lowered the count and moved the queue, so entry 0 is the next
  // load.
  if (word(cpu, at::TUL_Synth_804D772C) != 0) request_preamble(cpu);
}

// Queues a bank file's load (waiting while six are queued) and starts it
// when the queue was empty; r3 = the file's entry number.
void TUL_SynthSFXLoad(Cpu& cpu) {
  // r3 is the path, r4 the bank, r5 the completion function or 0, and r6 its argument. The bank
  // must be one that TUL_SynthSFXAllocateBank has already made.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 path = cpu.regs.gpr[3];
  const u32 bank = cpu.regs.gpr[4];
  const u32 done = cpu.regs.gpr[5];
  const u32 arg = cpu.regs.gpr[6];
  if (i32(bank) < 0 || i32(bank) >= i32(word(cpu, at::tul_SynthSFXBankNum))) {
    report(cpu, {at::load_bank_report, bank, path});
    fail(cpu, 259, at::load_bank_expression);
  }
  const u32 entry = call_from<kBody, at::DVDConvertPathToEntrynum>(cpu, {path});
  while (i32(word(cpu, at::TUL_Synth_804D772C)) > i32(kQueueLength - 1)) wait_step(cpu);
  // From here to the restore the queue must not move, since a completing load would shift the
  // entries and lower the count between the steps below. The count doubles as the index of the
  // free place.
  const u32 level = disable(cpu, 0);
  const u32 count = word(cpu, at::TUL_Synth_804D772C);
  set_word(cpu, queue_entry(count) + load::entry_num, entry);
  set_word(cpu, queue_entry(count) + load::bank, bank);
  set_word(cpu, queue_entry(count) + load::done_fn, done);
  set_word(cpu, queue_entry(count) + load::done_arg, arg);
  set_word(cpu, at::TUL_Synth_804D772C, count + 1);
  // The preamble's bracket sits inside this one.
  if (word(cpu, at::TUL_Synth_804D772C) == 1) request_preamble(cpu, {.disable = 1, .restore = 0});
  restore(cpu, level, 1);
  // This entry number is what TUL_SynthSFXCancelLoad and TUL_SynthSFXGroupDataRemove expect, so
  // callers should keep it instead of the path.
  cpu.regs.gpr[3] = entry;
}

// Calls the function in r3 (first with r3 = its own address) while loads
// are queued.
void TUL_SynthSFXWaitForLoadCompletion(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  // r31 survives the calls by the PowerPC calling convention while r3 does not, so the function
  // pointer is kept there for the later rounds.
  r.gpr[31] = r.gpr[3];
  while (word(cpu, at::TUL_Synth_804D772C) != 0)
    call_pointer_from<at::TUL_SynthSFXWaitForLoadCompletion>(cpu, r.gpr[31]);
  leave_saved_frame(cpu, frame);
}

void TUL_SynthSFXGetPendingLoadCount(Cpu& cpu) {
  // A cancelled load still sits in the queue until its callback runs, so the cancel flag is taken
  // off: three queued loads with the first one cancelled count as 2.
  cpu.regs.gpr[3] = word(cpu, at::TUL_Synth_804D772C) - word(cpu, at::TUL_Synth_804D7738);
}

// The running load is marked cancelled (its transfers cancelled), a later
// queued one taken out; r3 = 1 when either happened.
void TUL_SynthSFXCancelLoad(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 entry = cpu.regs.gpr[3];
  const u32 level = disable(cpu);
  u32 result = 0;
  const u32 count = word(cpu, at::TUL_Synth_804D772C);
  if (count != 0) {
    // The flag test matters when the same file is queued twice. The first call cancels the running
    // load; a second call finds the flag set and goes on to the queued copy instead.
    if (word(cpu, queue_entry(0) + load::entry_num) == entry && word(cpu, at::TUL_Synth_804D7738) == 0) {
      // The flag goes up before the transfers are cancelled, so a load callback that runs
      // afterwards sees it and cleans up. The entry itself stays at the head of the queue until
      // then.
      set_word(cpu, at::TUL_Synth_804D7738, 1);
      for (u32 i = 0; i < 2; ++i)
        call_from<kBody, at::TUL_DevComCancelEx>(cpu, {word(cpu, at::TUL_Synth_804D6028 + 4 * i), 0, 0, 0});
      result = 1;
    } else {
      for (u32 i = 1; i < count && result == 0; ++i) {
        if (word(cpu, queue_entry(i) + load::entry_num) != entry) continue;
        // Closes the gap: removing entry 1 of 4 moves entries 2 and 3 down by one. Nothing was
        // started for these entries, so no transfer has to be cancelled, and the search ends with
        // the first match.
        for (u32 j = i; j + 1 < count; ++j) copy_record(cpu, queue_entry(j), queue_entry(j + 1), load::kSize);
        set_word(cpu, at::TUL_Synth_804D772C, word(cpu, at::TUL_Synth_804D772C) - 1);
        result = 1;
      }
    }
  }
  restore(cpu, level);
  cpu.regs.gpr[3] = result;
}

void TUL_SynthSFXAllocateBank(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Takes the bank's size in bytes. The new bank starts where the previous one ended, is marked
  // empty through its fill pointer, and sets the boundary from which a further bank would start.
  const u32 size = cpu.regs.gpr[3];
  const u32 n = word(cpu, at::tul_SynthSFXBankNum);
  const u32 start = at::tul_SynthSFXBankHead + 4 * n;
  set_word(cpu, at::tul_SynthSFXBank + 4 * n, word(cpu, start));
  set_word(cpu, start + 4, word(cpu, start) + size);
  // The limit is the end of the ARAM area that TUL_SynthInit reserved; a bank ending exactly there
  // still fits. The bank count is raised after this check.
  if (word(cpu, start + 4) > word(cpu, at::tul_SynthSFXBankAREnd)) {
    report(cpu, {at::allocate_bank_report});
    fail(cpu, 344, at::allocate_bank_expression);
  }
  set_word(cpu, at::tul_SynthSFXBankNum, n + 1);
}

// synth_detach_block_groups: the block's groups out of the hash.
void detach_block_groups(Cpu& cpu, u32 blk) {
  // Group ids within a block run on from first_group, so no walk over the variable-sized entries
  // is needed.
  for (u32 i = 0; i < word(cpu, blk + block::group_count); ++i)
    call_from<kBody, at::TUL_SynthSFXDataUnlink>(cpu, {word(cpu, blk + block::first_group) + i});
}

void stop_bank(Cpu& cpu, u32 bank) { call_from<kBody, at::TUL_SynthSFXStopRange>(cpu, {bank}); }

void TUL_SynthSFXUnloadBank(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 bank = cpu.regs.gpr[3];
  // Sounds playing from the bank are stopped first, because the descriptors and the ARAM they use
  // are about to be given up.
  stop_bank(cpu, bank);
  const u32 head = at::TUL_Synth_804C2AE0 + 4 * bank;
  while (word(cpu, head) != 0) {
    const u32 g = word(cpu, head);
    // The hash chains point into the block, and so does the link to the next one. Both are dealt
    // with before the block goes back to the heap.
    detach_block_groups(cpu, g);
    set_word(cpu, head, word(cpu, g + block::next));
    call_from<kBody, at::OSFreeToHeap>(cpu, {heap(cpu), g});
  }
  set_word(cpu, at::tul_SynthSFXBank + 4 * bank, word(cpu, at::tul_SynthSFXBankHead + 4 * bank));
}

void TUL_SynthSFXDataUnlink(Cpu& cpu) {
  const u32 id = cpu.regs.gpr[3];
  // `link` is the address of the word that points at the current entry, so unlinking is one store
  // whether the entry is first in its chain or further on. An id that is not loaded leaves the
  // chain unchanged.
  for (u32 link = at::tul_SynthSFXDataHash + 4 * (id & (kHashBuckets - 1)); word(cpu, link) != 0;
       link = word(cpu, link) + group_entry::next) {
    const u32 entry = word(cpu, link);
    if (word(cpu, entry + group_entry::id) != id) continue;
    set_word(cpu, link, word(cpu, entry + group_entry::next));
    return;
  }
}

// The first block of that file in banks 0-31 forgotten; its ARAM stays a
// hole until the bank is compacted.
void TUL_SynthSFXGroupDataRemove(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Compared with the disc entry number that the load recorded, not with a group id. The search
  // ends with the first matching block, so a file loaded twice needs two calls.
  const u32 id = cpu.regs.gpr[3];
  for (u32 bank = 0; bank < kBanks; ++bank) {
    for (u32 link = at::TUL_Synth_804C2AE0 + 4 * bank; word(cpu, link) != 0; link = word(cpu, link) + block::next) {
      const u32 g = word(cpu, link);
      if (word(cpu, g + block::entry_num) != id) continue;
      detach_block_groups(cpu, g);
      set_word(cpu, link, word(cpu, g + block::next));
      call_from<kBody, at::OSFreeToHeap>(cpu, {heap(cpu), g});
      return;
    }
  }
}

void TUL_SynthSFXGroupDataReaddressCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Pairs with the increment made before each move is requested. A count of zero here would mean a
  // completion without a move, hence the assertion.
  if (i32(word(cpu, at::sfxGroupDataReaddressCounter)) <= 0) fail(cpu, 386, at::readdress_expression);
  set_word(cpu, at::sfxGroupDataReaddressCounter, word(cpu, at::sfxGroupDataReaddressCounter) - 1);
}

// The block's samples moved in ARAM and every descriptor's addresses with
// them (a loop address only where the sample loops).
void TUL_SynthSFXGroupDataReaddress(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 blk = cpu.regs.gpr[3];
  const u32 to = cpu.regs.gpr[4];
  // Raised before the request so that the completion finds a positive count however soon it comes.
  set_word(cpu, at::sfxGroupDataReaddressCounter, word(cpu, at::sfxGroupDataReaddressCounter) + 1);
  dev_com_request(cpu, 0, word(cpu, blk + block::aram_addr), to, word(cpu, blk + block::aram_size), kKindAramToAram, 0,
                  at::TUL_SynthSFXGroupDataReaddressCallback, 0);
  // Twice the byte distance, as the descriptors count nibbles. A move down wraps around in
  // unsigned arithmetic and still adds correctly: from 0x5000 to 0x4000 the delta is 0xFFFFE000,
  // which lowers an address by 0x2000.
  const u32 delta = 2 * (to - word(cpu, blk + block::aram_addr));
  u32 entry = blk + block::entries;
  for (u32 g = 0; g < word(cpu, blk + block::group_count); ++g) {
    const u32 k = word(cpu, entry + group_entry::count);
    for (u32 j = 0; j < k; ++j) {
      const u32 d = entry + group_entry::descriptors + group_entry::kDescriptorBytes * j;
      if (rt::read16(cpu, d + descriptor::loop_flag) != 0)
        set_word(cpu, d + descriptor::loop_address, word(cpu, d + descriptor::loop_address) + delta);
      set_word(cpu, d + descriptor::end_address, word(cpu, d + descriptor::end_address) + delta);
      set_word(cpu, d + descriptor::current_address, word(cpu, d + descriptor::current_address) + delta);
    }
    entry += k * group_entry::kDescriptorBytes + 16;
  }
  // Updated last, since both the transfer's source and the delta are taken from the old address.
  set_word(cpu, blk + block::aram_addr, to);
}

// The bank's sounds stopped and its blocks moved together at its start.
void TUL_SynthSFXBankDeflag(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 bank = cpu.regs.gpr[3];
  // The moves overwrite ARAM that voices may be reading, and running voices would keep their old
  // addresses, so the bank is silenced first.
  stop_bank(cpu, bank);
  u32 a = word(cpu, at::tul_SynthSFXBankHead + 4 * bank);
  // The list is in ARAM order, so a block out of place moves down toward the bank's start, after
  // the blocks before it. With blocks of 0x1000, 0x2000 and 0x1000 bytes and the middle one
  // removed, the last moves from start + 0x3000 to start + 0x1000.
  for (u32 g = word(cpu, at::TUL_Synth_804C2AE0 + 4 * bank); g != 0; g = word(cpu, g + block::next)) {
    if (word(cpu, g + block::aram_addr) != a) call_from<kBody, at::TUL_SynthSFXGroupDataReaddress>(cpu, {g, a});
    a += word(cpu, g + block::aram_size);
  }
  // The fill pointer drops to the end of the packed blocks at once, though the copies may still be
  // running. TUL_SynthSFXBankDeflagSync waits for them.
  set_word(cpu, at::tul_SynthSFXBank + 4 * bank, a);
}

// The moves end in the transfer completions, which the wait lets come.
void TUL_SynthSFXBankDeflagSync(Cpu& cpu) {
  while (word(cpu, at::sfxGroupDataReaddressCounter) != 0) wait_step(cpu);
}

void TUL_SynthGetSoundMode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::OSGetSoundMode>(cpu);
}

void TUL_SynthSetSoundMode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 mode = cpu.regs.gpr[3];
  // Stored before the loop because TUL_SynthSFXUpdateMix reads the mode from here to choose
  // between stereo and mono gains.
  set_word(cpu, at::TUL_Synth_804D7754, mode);
  // Secondary slots hold -1 and are passed over; the update of the owning node covers both of its
  // voices. The second argument 1 leaves the current time shifts alone, so sounding voices are
  // steered to their new shift.
  for (u32 i = 0; i < kNodeCount; ++i)
    if (i32(word(cpu, node_at(i) + node::handle)) > 0)
      call_from<kBody, at::TUL_SynthSFXUpdateMix>(cpu, {node_at(i), 1});
  call_from<kBody, at::OSSetSoundMode>(cpu, {mode});
}

// --- Node stop, voice drop and voice start.

// TUL_SynthSFXStopNode's blocks.
enum : u32 {
  // The labels are the guest addresses of the basic blocks. The labels after the two calls also
  // serve as the return addresses handed to rt::call_guest.
  kStopEntry = at::TUL_SynthSFXStopNode,
  kStopTestKind = 0x8038914C,
  kStopLoadCallback = 0x80389158,
  kStopCallCallback = 0x80389164,
  kStopLoopSetup = 0x80389170,
  kStopFreeVoice = 0x8038918C,
  kStopClearNode = 0x80389194,
  kStopLoopTest = 0x803891B0,
  kStopExit = 0x803891BC,
};

// The node's voices freed at once (the inactivated callback first for a
// sound effect not keyed off).
void TUL_SynthSFXStopNode(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kStopEntry;;) {
    switch (pc) {
      case kStopEntry:
        enter_frame(cpu, 56);
        // Saves r27 to r31. In the blocks below r31 holds the node, r30 the voice number, r29 a
        // pointer that advances 4 bytes per voice, and r28 the voice being freed.
        save_gprs(cpu, 27, 36);
        r.gpr[31] = r.gpr[3];
        r.gpr[0] = ppc::record(r, byte(cpu, r.gpr[31] + node::flags) & node::kKeyedOff);
        pc = r.gpr[0] != 0 ? kStopLoopSetup : kStopTestKind;
        break;
      case kStopTestKind:
        r.gpr[0] = byte(cpu, r.gpr[31] + node::kind);
        ppc::cmplw(r, 0, r.gpr[0], node::kSoundEffect);
        pc = r.gpr[0] == node::kSoundEffect ? kStopLoadCallback : kStopLoopSetup;
        break;
      case kStopLoadCallback:
        r.gpr[12] = word(cpu, at::driverInactivatedCallback);
        ppc::cmplw(r, 0, r.gpr[12], 0);
        pc = r.gpr[12] != 0 ? kStopCallCallback : kStopLoopSetup;
        break;
      case kStopCallCallback:
        // The callback gets the handle while the node still holds it; the loop below clears it.
        r.gpr[3] = word(cpu, r.gpr[31] + node::handle);
        rt::call_guest(cpu, r.gpr[12] & ~3u, kStopLoopSetup);
        pc = kStopLoopSetup;
        break;
      case kStopLoopSetup:
        r.gpr[30] = 0;
        r.gpr[29] = r.gpr[31];
        pc = kStopLoopTest;
        break;
      case kStopFreeVoice:
        r.gpr[28] = word(cpu, r.gpr[29] + node::voices);
        r.gpr[3] = r.gpr[28];
        rt::call_guest(cpu, at::AXFreeVoice, kStopClearNode);
        pc = kStopClearNode;
        break;
      case kStopClearNode:
        set_word(cpu, node_of_voice(cpu, r.gpr[28]) + node::handle, 0);
        r.gpr[30] += 1;
        r.gpr[29] += 4;
        pc = kStopLoopTest;
        break;
      case kStopLoopTest:
        // The count is read again on each round from the node, which is possible because clearing
        // the handle leaves the rest of the record in place.
        r.gpr[0] = count_of(cpu, r.gpr[31]);
        ppc::cmpw(r, 0, r.gpr[30], r.gpr[0]);
        pc = i32(r.gpr[30]) < i32(r.gpr[0]) ? kStopFreeVoice : kStopExit;
        break;
      case kStopExit:
        restore_gprs(cpu, 27, 36);
        leave_frame(cpu, 56);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_SynthSFXStopNode", pc);
    }
  }
}

// The AX library takes voice r3 away: the whole sound it belonged to is
// retired, its other voice queued for the next frame to free.
void dropcallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 v = cpu.regs.gpr[3];
  const u32 level = disable(cpu);
  const u32 count = word(cpu, at::TUL_Synth_804D7720);
  // The voice may already be waiting to be freed as the partner of an earlier dropped voice. Its
  // place is blanked, not removed, so the frame callback does not free a voice that the AX library
  // has taken back.
  for (u32 i = 0; i < count; ++i) {
    if (word(cpu, at::voicelist + 4 * i) != v) continue;
    set_word(cpu, at::voicelist + 4 * i, 0);
    break;
  }
  u32 n = node_of_voice(cpu, v);
  const u32 handle = word(cpu, n + node::handle);
  // The sound was already retired, for instance because its other voice was dropped first, so
  // there is nothing left to report or free.
  if (handle == 0) {
    restore(cpu, level, 0);
    return;
  }
  // A secondary slot carries no flags or kind for the sound. Its first voice word names the first
  // voice, and through it the owning node is reached.
  if (handle == 0xFFFFFFFF) n = node_of_voice(cpu, voice_of(cpu, n, 0));
  report_inactivated(cpu, n);
  // Both nodes of the sound are cleared here, so its handle is dead at once. The other voice is
  // left in voicelist for the next TUL_SynthCallback, and the dropped voice itself is not queued.
  for (u32 i = 0; i < count_of(cpu, n); ++i) {
    const u32 w = voice_of(cpu, n, i);
    if (w != v) {
      const u32 listed = word(cpu, at::TUL_Synth_804D7720);
      set_word(cpu, at::voicelist + 4 * listed, w);
      set_word(cpu, at::TUL_Synth_804D7720, listed + 1);
    }
    set_word(cpu, node_of_voice(cpu, w) + node::handle, 0);
  }
  restore(cpu, level, 1);
}

// The sound's data record in the hash, or 0.
u32 find_data(Cpu& cpu, u32 id) {
  for (u32 d = word(cpu, at::tul_SynthSFXDataHash + 4 * (id & (kHashBuckets - 1))); d != 0;
       d = word(cpu, d + group_entry::next))
    if (word(cpu, d + group_entry::id) == id) return d;
  return 0;
}

// The next handle serial: +64, back to 64 instead of turning negative.
u32 next_serial(Cpu& cpu) {
  // Steps of 64 keep the low six bits free for the node index. After 0x7FFFFFC0 the sum would be
  // negative, and live_node takes only positive handles, so the serial starts over at 64.
  u32 serial = word(cpu, at::TUL_Synth_804D7750) + 64;
  if (i32(serial) < 0) serial = 64;
  set_word(cpu, at::TUL_Synth_804D7750, serial);
  return serial;
}

// A fader at rest at volume byte v: current = target = v / 255.
void set_fader(Cpu& cpu, u32 f, f64 value) {
  store_f32(cpu, f + fader::current, value);
  store_f32(cpu, f + fader::target, value);
  set_word(cpu, f + fader::frames, 0);
}
// The reciprocal is rounded to single precision before the multiplication, so the result can
// differ in the last bit from a direct v / 255. The end points are exact: 0 gives 0 and 255 gives
// 1.
f64 volume_factor(u32 volume) { return ppc::fmuls(ppc::fdivs(1.0, 255.0), f64(volume & 0xFF)); }

// The voice start: r3 sound, r4/r5 fader volumes, r6 pan, r7 priority, r8
// group fader, f1/f2 pitch factors, f3-f5 bus levels; r3 = the handle or -1.
void TUL_Synth_80389334(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 sp = r.gpr[1];
  // Two guest stack records: the acquired voices, and the volume record of a level and a
  // per-sample change that AXSetVoiceVe takes by address.
  const u32 slots = sp + 76;
  const u32 ve = sp + 64;
  const u32 id = r.gpr[3], vol0 = r.gpr[4], vol1 = r.gpr[5], pan = r.gpr[6], priority = r.gpr[7], group = r.gpr[8];
  f64 floats[5];
  // The floating argument registers may be overwritten by the calls below, so they are read before
  // the first one.
  for (u32 k = 0; k < 5; ++k) floats[k] = float_argument(r.fpr[1 + k].ps0);
  // Zeroed so that the failure path can tell whether a first voice was obtained, and so that a
  // one-voice sound stores 0 as its second voice.
  set_word(cpu, slots, 0);
  set_word(cpu, slots + 4, 0);
  const u32 level = disable(cpu);
  // Returns -1 with interrupts restored. It is used before a node has been written, so beyond the
  // voices nothing has to be undone.
  const auto give_up = [&] {
    restore(cpu, level, 0);
    r.gpr[3] = 0xFFFFFFFF;
  };
  const u32 data = find_data(cpu, id);
  if (data == 0) return give_up();
  const u32 channels = word(cpu, data + group_entry::count);
  for (u32 i = 0; i < channels; ++i) {
    // Voices are acquired one step above the asked priority and set to the asked one further down,
    // when they are configured.
    const u32 v = call_from<kBody, at::AXAcquireVoice>(cpu, {priority + 1, at::dropcallback, 0});
    set_word(cpu, slots + 4 * i, v);
    if (v == 0) {
      // When the second acquisition fails the first voice has to go back. When the first fails its
      // slot is 0 and there is nothing to return.
      if (word(cpu, slots) != 0) call_from<kBody, at::AXFreeVoice, 1>(cpu, {word(cpu, slots)});
      return give_up();
    }
  }
  // The second acquisition can hand back the voice just obtained. A pair needs two distinct
  // voices, so it is freed once and the start fails.
  if (channels == 2 && word(cpu, slots) == word(cpu, slots + 4)) {
    call_from<kBody, at::AXFreeVoice, 0>(cpu, {word(cpu, slots)});
    return give_up();
  }
  if (channels == 2) {
    const u32 second = node_of_voice(cpu, word(cpu, slots + 4));
    // The -1 marks this node as occupied but not a sound of its own: loops that look for positive
    // handles pass it by. The stored first voice is what dropcallback follows to the owner.
    set_word(cpu, second + node::handle, 0xFFFFFFFF);
    set_word(cpu, second + node::voices, word(cpu, slots));
  }
  const u32 index = word(cpu, word(cpu, slots) + ax_voice::index);
  const u32 n = node_at(index);
  set_byte(cpu, n + node::kind, node::kSoundEffect);
  set_word(cpu, n + node::sound_id, id);
  set_byte(cpu, n + node::flags, 0);
  set_byte(cpu, n + node::voice_count, channels);
  set_byte(cpu, n + node::fader_group, group);
  set_word(cpu, n + node::voices, word(cpu, slots));
  set_word(cpu, n + node::voices + 4, word(cpu, slots + 4));
  const f64 rate = ppc::to_single(f64(i32(word(cpu, data + group_entry::sample_rate))));
  store_f32(cpu, n + node::pitch_base, ppc::fmuls(kInvSampleRate, rate));
  store_f32(cpu, n + node::pitch, floats[0]);
  store_f32(cpu, n + node::pitch + 4, floats[1]);
  set_fader(cpu, n + node::fader, volume_factor(vol0));
  set_fader(cpu, n + node::fader + fader::kSize, volume_factor(vol1));
  set_byte(cpu, n + node::pan, pan);
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, n + node::mix + 4 * k, floats[2 + k]);
  // Puts the node on the envelope list. Its handle is not set yet and the envelope step would
  // discard such a node, but interrupts stay off until the handle is stored.
  call_from<kBody, at::TUL_SynthSFXUpdateVolume>(cpu, {n});
  call_from<kBody, at::TUL_SynthSFXUpdateMix>(cpu, {n, 0});
  // The sound starts directly at its full level with no ramp. The same value goes into ax_volume,
  // so the first envelope step finds no difference to make up.
  const u32 volume = truncated(node_volume(cpu, n)) & 0xFFFF;
  rt::write16(cpu, ve, u16(volume));
  rt::write16(cpu, ve + 2, 0);
  rt::write16(cpu, n + node::ax_volume, u16(volume));
  for (u32 i = 0; i < channels; ++i) {
    const u32 v = voice_of(cpu, n, i);
    const u32 channel = data + group_entry::descriptors + group_entry::kDescriptorBytes * i;
    call_from<kBody, at::AXSetVoicePriority>(cpu, {v, priority});
    call_from<kBody, at::AXSetVoiceVe>(cpu, {v, ve});
    // The ratio goes to the AX library as 16.16 fixed point: a 16000 Hz sample with both pitch
    // factors at 1 gives 0.5 * 65536 = 0x8000, half a source sample per output sample.
    const f64 ratio =
        ppc::fmuls(65536.0, ppc::fmuls(f32_at(cpu, n + node::pitch + 4),
                                       ppc::fmuls(f32_at(cpu, n + node::pitch_base), f32_at(cpu, n + node::pitch))));
    call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {ratio});
    set_word(cpu, at::TUL_Synth_80407FD8, r.gpr[3]);
    call_from<kBody, at::AXSetVoiceSrc>(cpu, {v, at::TUL_Synth_80407FD8});
    // The descriptor begins with the loop flag and the three addresses, which is the address
    // record that AXSetVoiceAddr reads, so its start is passed.
    call_from<kBody, at::AXSetVoiceAddr>(cpu, {v, channel + descriptor::loop_flag});
    call_from<kBody, at::AXSetVoiceAdpcm>(cpu, {v, channel + descriptor::adpcm});
    call_from<kBody, at::AXSetVoiceAdpcmLoop>(cpu, {v, channel + descriptor::adpcm_loop});
    // State 1 sets the voice running, so it comes after the volume, ratio, addresses and decoder
    // state.
    call_from<kBody, at::AXSetVoiceState>(cpu, {v, 1});
  }
  // Serial 128 on voice index 7, for example, makes handle 135. Storing it is what makes the node
  // visible to live_node and to the loops over live nodes.
  set_word(cpu, n + node::handle, next_serial(cpu) + index);
  restore(cpu, level, 1);
  r.gpr[3] = word(cpu, n + node::handle);
}

// The voice start in a group slot: the slot's previous sound keyed off
// first, the new handle remembered.
void TUL_SynthSFXPlayWithGroup(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  // The arguments are kept aside because the calls below use the same registers. The pan is cut to
  // a byte here.
  const u32 args[6] = {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6] & 0xFF, r.gpr[7], r.gpr[8]};
  const u32 g = r.gpr[9];
  f64 floats[5];
  for (u32 k = 0; k < 5; ++k) floats[k] = float_argument(r.fpr[1 + k].ps0);
  if (g >= kGroupSlots) {
    report(cpu, {at::group_slot_report, g});
    fail(cpu, 779, at::group_slot_expression);
  }
  const u32 slot = at::voicelist_1844 + 4 * g;
  // Slot 0 does not displace its previous sound, so sounds started there can overlap. The handle
  // is stored in it all the same.
  if (g != 0) {
    const u32 p = word(cpu, slot);
    const u32 n = live_node(cpu, p);
    if (i32(p) > 0 && n != 0 && flags_of(cpu, n) != node::kKeyedOff) {
      // The callback is made here because keying off sets kKeyedOff, after which
      // report_inactivated stays silent for this sound.
      if (byte(cpu, n + node::kind) == node::kSoundEffect && word(cpu, at::driverInactivatedCallback) != 0)
        call_with_handle(cpu, word(cpu, at::driverInactivatedCallback), n);
      call_from<kBody, at::TUL_SynthSFXKeyOff>(cpu, {word(cpu, slot)});
    }
  }
  for (u32 k = 0; k < 6; ++k) r.gpr[3 + k] = args[k];
  for (u32 k = 0; k < 5; ++k) r.fpr[1 + k].ps0 = floats[k];
  call_from<kBody, at::TUL_Synth_80389334>(cpu);
  // A failed start stores -1, which live_node turns down the next time the slot is used.
  set_word(cpu, slot, r.gpr[3]);
}

// --- Control by handle.

void TUL_SynthSFXKeyOff(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  if (n == 0) return;
  // A stream still waiting for its first data is not on the envelope list, so no ramp would ever
  // finish the job. Its voices are freed immediately.
  if ((flags_of(cpu, n) & node::kStream) != 0) {
    report_inactivated(cpu, n);
    free_voices(cpu, n);
    return;
  }
  if ((flags_of(cpu, n) & node::kKeyedOff) != 0) return;
  // The flag makes the envelope aim for volume 0, and when the ramp has settled complete_settled
  // frees the voices. Until then the handle stays valid. A repeated key-off changes nothing.
  set_byte(cpu, n + node::flags, flags_of(cpu, n) | node::kKeyedOff);
  call_from<kBody, at::TUL_SynthSFXUpdateVolume>(cpu, {n});
  // At priority 1 the fading voices give way to new sounds when the AX library runs short.
  for (u32 i = 0; i < count_of(cpu, n); ++i) call_from<kBody, at::AXSetVoicePriority>(cpu, {voice_of(cpu, n, i), 1});
}

// Every live node whose first voice plays from bank b's ARAM is stopped.
void TUL_SynthSFXStopRange(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 b = cpu.regs.gpr[3];
  // Boundaries are in bytes and voice positions in nibbles, hence the doubling in the test. The
  // range excludes its upper end, so a position exactly on the next bank's start belongs to the
  // next bank.
  const u32 lo = word(cpu, at::tul_SynthSFXBankHead + 4 * b);
  const u32 hi = word(cpu, at::tul_SynthSFXBankHead + 4 * (b + 1));
  for (u32 i = 0; i < kNodeCount; ++i) {
    const u32 n = node_at(i);
    if (i32(word(cpu, n + node::handle)) <= 0) continue;
    const u32 pos = word(cpu, voice_of(cpu, n, 0) + kVoicePosition);
    if (2 * lo <= pos && pos < 2 * hi) call_from<kBody, at::TUL_SynthSFXStopNode>(cpu, {n});
  }
}

void TUL_SynthSFXPause(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  if (n == 0) return;
  set_byte(cpu, n + node::flags, flags_of(cpu, n) | node::kPauseRequested);
  call_from<kBody, at::TUL_SynthSFXUpdateVolume>(cpu, {n});
  // A stream waiting for its data has no ramp to wait for, so it counts as paused at once. When
  // the data arrives its voices are started with volume 0 and ratio 0.
  if ((flags_of(cpu, n) & node::kStream) != 0)
    set_byte(cpu, n + node::flags, flags_of(cpu, n) | node::kPauseRequested | node::kPaused);
}

void TUL_SynthSFXResume(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  if (n == 0 || (flags_of(cpu, n) & node::kPauseRequested) == 0) return;
  // Clears 0x02 and 0x04 and keeps the keyed-off and stream bits. This also withdraws a pause
  // whose ramp has not finished.
  set_byte(cpu, n + node::flags, flags_of(cpu, n) & 0xF9);
  // The pitch is restored first, so the samples advance again before the envelope raises the
  // volume from silence.
  call_from<kBody, at::TUL_SynthSFXUpdatePitch>(cpu, {n});
  call_from<kBody, at::TUL_SynthSFXUpdateVolume>(cpu, {n});
}

// r3 = the handle while its sound plays on every voice, else -1.
void TUL_SynthSFXCheck(Cpu& cpu) {
  const u32 h = cpu.regs.gpr[3];
  const u32 n = live_node(cpu, h);
  u32 result = n != 0 && (flags_of(cpu, n) & node::kKeyedOff) == 0 ? h : 0xFFFFFFFF;
  // A two-voice sound counts as playing while both voices run; one stopped voice, state 0, is
  // enough for -1.
  for (u32 i = 0; result != 0xFFFFFFFF && i < count_of(cpu, n); ++i)
    if (rt::read16(cpu, voice_of(cpu, n, i) + kVoiceState) == 0) result = 0xFFFFFFFF;
  cpu.regs.gpr[3] = result;
}

void TUL_SynthSFXSetVolumeFade(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  const u32 volume = cpu.regs.gpr[4];
  const u32 k = cpu.regs.gpr[5];
  if (n == 0) return;
  if (k > 1) fail(cpu, 886, at::fade_index_expression);
  const u32 f = n + node::fader + fader::kSize * k;
  // Computed in double precision and rounded once, unlike volume_factor, which rounds the
  // reciprocal first.
  store_f32(cpu, f + fader::target, ppc::to_single(ppc::fmul(ppc::fdiv(1.0, 255.0), f64(volume & 0xFF))));
  // One frame to go means the next envelope step lands exactly on the target, current * 0 / 1 +
  // target / 1. The audible change is still smoothed by the limit on the voices' ramp.
  set_word(cpu, f + fader::frames, 1);
  call_from<kBody, at::TUL_SynthSFXUpdateVolume>(cpu, {n});
}

void TUL_SynthSFXSetPan(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  if (n == 0) return;
  set_byte(cpu, n + node::pan, cpu.regs.gpr[4]);
  // Passing 1 leaves the current time shift in place, so a moving sound slides to its new shift.
  call_from<kBody, at::TUL_SynthSFXUpdateMix>(cpu, {n, 1});
}

void TUL_SynthSFXSetMix(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  if (n == 0) return;
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, n + node::mix + 4 * k, float_argument(cpu.regs.fpr[1 + k].ps0));
  call_from<kBody, at::TUL_SynthSFXUpdateMix>(cpu, {n, 1});
}

// The node's pitch on its voices: the fixed ratio of the game's data while
// paused, else base times both factors; nothing for a stream node.
void TUL_SynthSFXUpdatePitch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  save_gpr(cpu, 29, 20);
  // r29 holds the node, r30 the voice number and r31 a pointer advancing 4 bytes per voice. The
  // ratio sits in f31, which the calls preserve, and is copied to f1 for each voice.
  r.gpr[29] = r.gpr[3];
  r.gpr[3] = byte(cpu, r.gpr[29] + node::flags);
  const u32 status = r.gpr[3];
  if ((status & node::kPaused) != 0) {
    const f64 fixed = f32_at(cpu, sda2_address(cpu, at::fixed_pitch_ratio));
    r.fpr[31] = {fixed, fixed};
  } else {
    const f64 base = f32_at(cpu, r.gpr[29] + node::pitch_base);
    const f64 p0 = f32_at(cpu, r.gpr[29] + node::pitch);
    const f64 p1 = f32_at(cpu, r.gpr[29] + node::pitch + 4);
    r.fpr[1] = {base, base};
    r.fpr[2] = {p1, p1};
    const f64 product = ppc::fmuls(base, p0);
    r.fpr[0] = {product, product};
    const f64 ratio = ppc::fmuls(p1, product);
    r.fpr[31] = {ratio, ratio};
  }
  if ((status & node::kStream) == 0) {
    r.gpr[30] = 0;
    r.gpr[31] = r.gpr[29];
    while (i32(r.gpr[30]) < i32(count_of(cpu, r.gpr[29]))) {
      r.gpr[3] = word(cpu, r.gpr[31] + node::voices);
      r.fpr[1].ps0 = r.fpr[31].ps0;
      call_guest_at_bl<at::TUL_SynthSFXUpdatePitch, at::AXSetVoiceSrcRatio>(cpu);
      r.gpr[30] += 1;
      r.gpr[31] += 4;
    }
  }
  // The word at offset 44 is the saved link register, 4 bytes above this 40-byte frame, so it must
  // be loaded before r1 is moved.
  restore_gpr(cpu, 0, 44);
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 29, 20);
  r.gpr[1] += 40;
  leave_block_port(cpu, entry_lr);
}

void TUL_SynthSFXSetPitchRatio(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4];
  const f64 ratio = float_argument(cpu.regs.fpr[1].ps0);
  if (n == 0 || (flags_of(cpu, n) & node::kKeyedOff) != 0) return;
  if (k > 1) fail(cpu, 935, at::pitch_index_expression);
  // The factor is stored even while the sound is paused; the voices then stay at ratio 0 and
  // TUL_SynthSFXResume applies the new product.
  store_f32(cpu, n + node::pitch + 4 * k, ratio);
  apply_node_pitch(cpu, n);
}

void TUL_SynthSFXSetPriority(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 n = live_node(cpu, cpu.regs.gpr[3]);
  const u32 priority = cpu.regs.gpr[4];
  // A keyed-off sound keeps the priority 1 that the key-off gave its voices.
  if (n == 0 || (flags_of(cpu, n) & node::kKeyedOff) != 0) return;
  for (u32 i = 0; i < count_of(cpu, n); ++i)
    call_from<kBody, at::AXSetVoicePriority>(cpu, {voice_of(cpu, n, i), priority});
}

// --- Volume envelopes.

// One fader step: current = (n - 1) current / n + target / n, the node
// faders' product taken (n - 1) by current, the group faders' current by
// (n - 1).
void step_fader(Cpu& cpu, u32 f, bool group) {
  // Each step covers 1/n of the distance left, which makes the path linear: from 1 to 0 in 4
  // frames the values are 0.75, 0.5, 0.25 and 0. The count must be non-zero on entry.
  const f64 n = ppc::to_single(f64(i32(word(cpu, f + fader::frames))));
  const f64 m = ppc::fsubs(n, 1.0);
  const f64 current = f32_at(cpu, f + fader::current);
  const f64 product = group ? ppc::fmuls(current, m) : ppc::fmuls(m, current);
  const f64 value = ppc::fadds(ppc::fdivs(product, n), ppc::fdivs(f32_at(cpu, f + fader::target), n));
  store_f32(cpu, f + fader::current, value);
  set_word(cpu, f + fader::frames, word(cpu, f + fader::frames) - 1);
}

// A listed node whose volume has settled: its stop or pause completes.
void complete_settled(Cpu& cpu, u32 n) {
  const u32 flags = flags_of(cpu, n);
  // The inactivated callback is not made here, because a keyed-off sound was ended by its owner.
  // The node is already off the list when this runs.
  if ((flags & node::kKeyedOff) != 0) {
    free_voices(cpu, n);
    return;
  }
  // Goes on only when a pause was asked for and not yet carried out. A sound that settled for
  // another reason, such as the end of a fade, needs nothing more.
  if ((flags & (node::kPauseRequested | node::kPaused)) != node::kPauseRequested) return;
  // The flag has to be set before the pitch update, which reads it to choose the paused ratio.
  set_byte(cpu, n + node::flags, flags_of(cpu, n) | node::kPauseRequested | node::kPaused);
  for (u32 i = 0; i < count_of(cpu, n); ++i) call_from<kBody, at::TUL_SynthSFXUpdatePitch>(cpu, {n});
  const u32 callback = word(cpu, at::driverPauseCallback);
  if (callback != 0 && byte(cpu, n + node::kind) == node::kSoundEffect) call_with_handle(cpu, callback, n);
}

// One envelope step: the group faders, then every listed node's faders and
// its voices ramped toward the node's volume, a node leaving the list once
// its volume has settled.
void TUL_SynthSFXVolumeEnvelope(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 record = frame.locals() + 12;  // r1 + 20
  const u32 level = disable(cpu);
  if (word(cpu, at::TUL_Synth_804D7758) != 0) {
    // Group faders go first because the node volumes below multiply them in. A fader marked with
    // no frames left is put straight on its target and its bit cleared, which is how a change over
    // 0 frames takes effect.
    for (u32 i = 0; i < kGroupFaders; ++i) {
      if ((word(cpu, at::TUL_Synth_804D7758) & (1u << i)) == 0) continue;
      const u32 f = group_fader(i);
      if (word(cpu, f + fader::frames) != 0) step_fader(cpu, f, true);
      if (word(cpu, f + fader::frames) == 0) {
        store_f32(cpu, f + fader::current, f32_at(cpu, f + fader::target));
        set_word(cpu, at::TUL_Synth_804D7758, word(cpu, at::TUL_Synth_804D7758) & ~(1u << i));
      }
    }
  }
  // The cursor is the address of the link to the current node, starting with the list head itself,
  // so a node is removed by one store. After a removal the cursor stays and the loop reads the new
  // successor.
  u32 cursor = at::TUL_Synth_804D774C;
  while (word(cpu, cursor) != 0) {
    const u32 n = word(cpu, cursor);
    // Freeing a node does not unlink it, so dead nodes are dropped here. Clearing in_env_list lets
    // a later sound on the same node be listed again.
    if (i32(word(cpu, n + node::handle)) <= 0) {
      set_byte(cpu, n + node::in_env_list, 0);
      set_word(cpu, cursor, word(cpu, n + node::env_next));
      continue;
    }
    bool fading = false;
    for (u32 k = 0; k < 2; ++k) {
      const u32 f = n + node::fader + fader::kSize * k;
      if (word(cpu, f + fader::frames) == 0) continue;
      step_fader(cpu, f, false);
      if (word(cpu, f + fader::frames) != 0) fading = true;
    }
    // The node's own faders may be at rest while its group still moves, and then the node has to
    // stay listed for the next frame.
    if (word(cpu, group_fader(byte(cpu, n + node::fader_group)) + fader::frames) != 0) fading = true;
    u32 volume = 0;
    // A stop or pause aims for silence whatever the faders do, and an unfinished fade must not
    // keep the node on the list.
    if ((flags_of(cpu, n) & (node::kKeyedOff | node::kPauseRequested)) != 0)
      fading = false;
    else
      volume = truncated(node_volume(cpu, n));
    // The ramp is a change per sample over the 160 samples of an AX frame, limited to 20 either
    // way, so 3200 per frame. Stopping from 32767 takes ten frames down to 767, one step of -4 to
    // 127, and a last one that sets 0.
    const i32 d = i32(volume - rt::read16(cpu, n + node::ax_volume));
    i32 delta = 20;
    if (d <= 3359) {
      delta = d / 160;
      if (delta < -19) delta = -20;
    }
    for (u32 i = 0; i < count_of(cpu, n); ++i)
      call_from<kBody, at::AXSetVoiceVeDelta>(cpu, {voice_of(cpu, n, i), u32(delta)});
    // Follows the ramp just given to the voices, so the next step starts from where they will be.
    rt::write16(cpu, n + node::ax_volume, u16(rt::read16(cpu, n + node::ax_volume) + u32(delta) * 160));
    // The node stays listed while it is ramping, or while an audible volume is still fading by
    // steps too small to give a change of 1 per sample.
    if (delta != 0 || (volume != 0 && fading)) {
      cursor = n + node::env_next;
      continue;
    }
    // The distance left is below 160, too small for a ramp, so the volume is set outright with a
    // change of 0.
    rt::write16(cpu, n + node::ax_volume, u16(volume));
    rt::write16(cpu, record, u16(volume));
    rt::write16(cpu, record + 2, 0);
    for (u32 i = 0; i < count_of(cpu, n); ++i) {
      const u32 v = voice_of(cpu, n, i);
      // Takes back the change-only update that AXSetVoiceVeDelta marked a few lines above, since
      // the whole volume record goes out instead.
      set_word(cpu, v + ax_voice::sync, word(cpu, v + ax_voice::sync) & ~kDeltaUpdate);
      call_from<kBody, at::AXSetVoiceVe>(cpu, {v, record});
    }
    // Reached with a wanted volume of 0 while a fader still moves, as in a fade-in that has barely
    // begun. The node must stay listed or the fade would stop.
    if (fading) {
      cursor = n + node::env_next;
      continue;
    }
    // Unlinked before its stop or pause completes, so that freeing the node leaves no entry behind
    // on the list.
    set_byte(cpu, n + node::in_env_list, 0);
    set_word(cpu, cursor, word(cpu, n + node::env_next));
    complete_settled(cpu, n);
  }
  restore(cpu, level);
}

void TUL_SynthSFXUpdateVolume(Cpu& cpu) {
  // No volume is computed here. The node is queued, and the next envelope step works out the
  // wanted volume and ramps toward it, so several changes within one frame merge into one.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = cpu.regs.gpr[3];
  const u32 level = disable(cpu);
  push_envelope(cpu, n);
  restore(cpu, level);
}

// --- Mix, pan and ITD.

u32 mix_volume(f64 gain, f64 level) { return truncated(ppc::fmuls(gain, level)) & 0xFFFF; }

// The gains from the pan (equal in mono), the AX mix record of every voice
// (a second voice takes the right side in stereo), and the voices' ITD
// shifts steered; setup 0 also sets the current shifts.
void TUL_SynthSFXUpdateMix(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 n = cpu.regs.gpr[3];
  const u32 setup = cpu.regs.gpr[4];
  const bool stereo = word(cpu, at::TUL_Synth_804D7754) != 0;
  const u32 pan = byte(cpu, n + node::pan);
  constexpr f64 kByteScale = 0.003921568859368563;  // the single nearest 1/255
  f64 left = 23169.767578125;                       // 32767 sqrt(1/2) as a single
  f64 right = left;
  // The squares of the two gains add up to the same total at every pan position. Pan 0 is fully
  // left, 255 fully right, and 128 gives about 23124 and 23215. In mono both sides keep the fixed
  // gain above.
  if (stereo) {
    left = ppc::fmuls(32767.0, guest_sqrtf_accurate(ppc::fmuls(kByteScale, f64(255 - pan))));
    right = ppc::fmuls(32767.0, guest_sqrtf_accurate(ppc::fmuls(kByteScale, f64(pan))));
  }
  // One shared record serves all sounds. Each bus takes 8 bytes, with the left volume at 0 and the
  // right at 4; the halfwords between and the remaining words stay 0. It is cleared again after
  // the calls.
  const u32 rec = at::lbl_80407FB4;
  f64 level[3];
  for (u32 k = 0; k < 3; ++k) level[k] = f32_at(cpu, n + node::mix + 4 * k);
  const auto put = [&](u32 offset, f64 gain, f64 lv) { rt::write16(cpu, rec + offset, u16(mix_volume(gain, lv))); };
  // Five guest sites: one voice, then the stereo and the mono pair's two each.
  const auto set_mix = [&](u32 i, u32 site) {
    call_at_site(cpu, at::AXSetVoiceMix, site, {voice_of(cpu, n, i), rec});
  };
  if (count_of(cpu, n) == 1) {
    for (u32 k = 0; k < 3; ++k) {
      put(8 * k, left, level[k]);
      put(8 * k + 4, right, level[k]);
    }
    set_mix(0, 0);
  } else if (stereo) {
    // In stereo the first voice goes to the left side alone. Its right volumes are still 0 from
    // the clearing at the end of the previous update, so that clearing must stay.
    for (u32 k = 0; k < 3; ++k) put(8 * k, left, level[k]);
    set_mix(0, 1);
    for (u32 k = 3; k-- > 0;) rt::write16(cpu, rec + 8 * k, 0);
    for (u32 k = 0; k < 3; ++k) put(8 * k + 4, right, level[k]);
    set_mix(1, 2);
  } else {
    // Both voices play on both sides here, so each gets half the gain and the pair adds up to the
    // level of a single voice.
    const f64 g = ppc::fdivs(left, 2.0);
    for (u32 k = 0; k < 3; ++k) {
      put(8 * k, g, level[k]);
      put(8 * k + 4, g, level[k]);
    }
    set_mix(0, 3);
    set_mix(1, 4);
  }
  for (u32 k = 0; k < 9; ++k) set_word(cpu, rec + 4 * k, 0);
  u32 s1 = 0;
  u32 s2 = 0;
  if (stereo) {
    // The table is indexed by the distance from the centre, 0 to 127 on either side: pan 200 reads
    // entry 72 into s2, pan 50 reads entry 77 into s1. At least one of the shifts is 0, and in
    // mono both are.
    if (pan >= 128)
      s2 = byte(cpu, at::lbl_8040806C + pan - 128);
    else
      s1 = byte(cpu, at::lbl_8040806C + 127 - pan);
  }
  for (u32 i = 0; i < count_of(cpu, n); ++i) {
    const u32 v = voice_of(cpu, n, i);
    // A sound that needs no shift and has none switched on is left alone. Once the first voice has
    // it on, a return to the centre still goes through, so that the shift is brought back to 0.
    if (s1 == 0 && s2 == 0 && rt::read16(cpu, voice_of(cpu, n, 0) + kVoiceItdOn) != 1) continue;
    // The shift is already running and has no update pending, so handing over a new target is
    // enough. Otherwise it is switched on and the values are written into the voice's parameter
    // block.
    if (rt::read16(cpu, v + kVoiceItdOn) != 0 && (word(cpu, v + ax_voice::sync) & ax_sync::itd) == 0) {
      call_from<kBody, at::AXSetVoiceItdTarget>(cpu, {v, s1, s2});
      continue;
    }
    call_from<kBody, at::AXSetVoiceItdOn>(cpu, {v});
    // A new sound begins with its shift in place; without this it would drift from the centre to
    // its position.
    if (setup == 0) {
      rt::write16(cpu, v + kVoiceItdCurrent + 2, u16(s2));
      rt::write16(cpu, v + kVoiceItdCurrent, u16(s1));
    }
    rt::write16(cpu, v + kVoiceItdTarget + 2, u16(s2));
    rt::write16(cpu, v + kVoiceItdTarget, u16(s1));
  }
}

// A new target for group fader g; when it moves, the group's live nodes
// are queued for the envelope step.
void TUL_SynthSFXUpdateAllVolume(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 volume = cpu.regs.gpr[3];
  const u32 frames = cpu.regs.gpr[4];
  const u32 g = cpu.regs.gpr[5];
  const u32 f = group_fader(g);
  const f64 target = ppc::fmuls(ppc::fdivs(1.0, 255.0), ppc::to_single(f64(volume)));
  store_f32(cpu, f + fader::target, target);
  const f64 current = f32_at(cpu, f + fader::current);
  ppc::fcmp(cpu.regs, 0, current, target);
  // No change of volume, so no nodes are queued. If a fade was under way its remaining steps now
  // hold the value, as current and target are equal.
  if (current == target) return;
  // A count of 0 is allowed: the envelope step then puts the fader directly on its target.
  set_word(cpu, f + fader::frames, frames & 0xFFFF);
  const u32 mask = ppc::slw(1, g);
  set_word(cpu, at::TUL_Synth_804D7758, word(cpu, at::TUL_Synth_804D7758) | mask);
  for (u32 i = 0; i < kNodeCount; ++i) {
    const u32 n = node_at(i);
    if (i32(word(cpu, n + node::handle)) <= 0) continue;
    if ((mask & ppc::slw(1, byte(cpu, n + node::fader_group))) == 0) continue;
    // Interrupts are off for one node at a time, not for the whole loop, because the envelope step
    // runs from the frame callback and edits the same list.
    const u32 level = disable(cpu);
    push_envelope(cpu, n);
    restore(cpu, level);
  }
}

void TUL_SynthSFXSetDriverInactivatedCallback(Cpu& cpu) {
  set_word(cpu, at::driverInactivatedCallback, cpu.regs.gpr[3]);
}
void TUL_SynthSFXSetDriverMasterClockCallback(Cpu& cpu) {
  set_word(cpu, at::driverMasterClockCallback, cpu.regs.gpr[3]);
}
void TUL_SynthSFXSetDriverPauseCallback(Cpu& cpu) { set_word(cpu, at::driverPauseCallback, cpu.regs.gpr[3]); }

// --- The frame callback.

// Every AX frame: the dropped voices freed, an eighth of the nodes reaped,
// the envelopes, the driver's clock and the stream serviced.
void TUL_SynthCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 f = word(cpu, at::TUL_Synth_804D775C);
  const u32 level = disable(cpu);
  // Eight nodes are checked per frame: frame 10 has phase 16 and looks at nodes 16 to 23. A
  // finished sound may therefore keep its node for up to eight frames.
  const u32 phase = (f & 7) * 8;
  for (;;) {
    const u32 count = word(cpu, at::TUL_Synth_804D7720);
    // The count is lowered before it is tested, so the loop ends with it at -1; it is put back to
    // 0 below. The nodes of these voices were already cleared by dropcallback.
    set_word(cpu, at::TUL_Synth_804D7720, count - 1);
    if (i32(count) <= 0) break;
    const u32 v = word(cpu, at::voicelist + 4 * (count - 1));
    if (v != 0) call_from<kBody, at::AXFreeVoice, 0>(cpu, {v});
  }
  set_word(cpu, at::TUL_Synth_804D7720, 0);
  for (u32 c = 0; c < 8; ++c) {
    const u32 n = node_at(c | phase);
    if (i32(word(cpu, n + node::handle)) < 1 || (flags_of(cpu, n) & node::kStream) != 0) continue;
    // A sound is over when its voices have all stopped. If the second of two still runs, the node
    // is left for a later pass.
    if (rt::read16(cpu, voice_of(cpu, n, 0) + kVoiceState) != 0) continue;
    if (count_of(cpu, n) != 1 && rt::read16(cpu, voice_of(cpu, n, 1) + kVoiceState) != 0) continue;
    report_inactivated(cpu, n, 0);
    free_voices(cpu, n, 1);
  }
  // Runs after the reaping, so nodes freed above are dropped from the envelope list and not
  // ramped.
  call_from<kBody, at::TUL_SynthSFXVolumeEnvelope>(cpu);
  const u32 clock = word(cpu, at::driverMasterClockCallback);
  if (clock != 0) {
    // The driver's clock gets the frame number read at entry; the counter goes up after the stream
    // has been serviced.
    cpu.regs.gpr[3] = f;
    call_pointer_from<kBody, 1>(cpu, clock);
  }
  call_from<kBody, at::TUL_SynthPStreamMasterClockCallback>(cpu);
  set_word(cpu, at::TUL_Synth_804D775C, word(cpu, at::TUL_Synth_804D775C) + 1);
  restore(cpu, level);
}

// --- Streamed music.

u32 stream_node(Cpu& cpu) { return node_at(word(cpu, at::TUL_Synth_804D7760) & 0x3F); }
// The node may have been freed or taken by another sound since the stream began. In both cases its
// handle no longer equals the stored one.
bool stream_valid(Cpu& cpu) {
  const u32 id = word(cpu, at::TUL_Synth_804D7760);
  return i32(id) > 0 && word(cpu, stream_node(cpu) + node::handle) == id;
}
u32 ring_base(Cpu& cpu) { return word(cpu, at::TUL_Synth_804D7780); }
u32 hako(u32 slot) { return at::pstHakoHeader + 32 * slot; }
// The byte count of the whole block. channel_start adds it as nibbles, which for a stereo block is
// half the bytes: with 0x8000 bytes the second channel begins 0x4000 bytes into the slot.
u32 hako_size(Cpu& cpu, u32 slot) { return word(cpu, hako(slot)); }
u32 hako_end(Cpu& cpu, u32 slot) { return word(cpu, hako(slot) + 4); }
u32 hako_next(Cpu& cpu, u32 slot) { return word(cpu, hako(slot) + 8); }
u32 next_slot(u32 slot) { return (slot + 1) % 3; }
// Channel i's data start in ring slot k, as a nibble address.
u32 channel_start(Cpu& cpu, u32 k, u32 i) { return 2 * ring_base(cpu) + (k << 17) + i * hako_size(cpu, k); }

void TUL_SynthResetStreamCounters(Cpu& cpu) {
  // Completion of a block's data: the slot being loaded becomes the newest loaded one, and the
  // busy byte is cleared so that the next block or a new stream can be requested.
  set_word(cpu, at::TUL_Synth_804D776C, word(cpu, at::TUL_Synth_804D7768));
  set_byte(cpu, at::TUL_Synth_804D7778, 0);
}

// A Hako header has come: its data goes into the slot being loaded.
void TUL_SynthPStreamHakoHeaderCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The argument given with the header request, which is the disc offset just past that header,
  // where the block's data begins.
  const u32 offset = cpu.regs.gpr[4];
  const u32 k = word(cpu, at::TUL_Synth_804D7768);
  dev_com_request(cpu, word(cpu, at::TUL_Synth_804D7764), offset, ring_base(cpu) + 0x10000 * k, hako_size(cpu, k),
                  kKindDiscToAram, 0, at::TUL_SynthResetStreamCounters, 0);
}

// Once per AX frame: the voices' end addresses follow the slot being
// played, their loop addresses lead into the next loaded slot (or out of
// the stream after its last block), and the next block is requested when a
// slot is free.
void TUL_SynthPStreamMasterClockCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!stream_valid(cpu) || (flags_of(cpu, stream_node(cpu)) & node::kStream) != 0) return;
  const u32 n = stream_node(cpu);
  // A slot is 0x10000 bytes or 0x20000 nibbles, so the shift by 17 gives the slot number. With the
  // ring at nibble 0x100000, position 0x145678 is 0x45678 into it and lies in slot 2.
  const u32 p = (word(cpu, voice_of(cpu, n, 0) + kVoicePosition) - 2 * ring_base(cpu)) >> 17;
  // The first voice has crossed into another slot. Blocks may differ in length, so the end
  // addresses are set from the header of the slot now playing.
  if (p != word(cpu, at::TUL_Synth_804D7774)) {
    set_word(cpu, at::TUL_Synth_804D7774, p);
    for (u32 i = 0; i < count_of(cpu, n); ++i) {
      const u32 k = word(cpu, at::TUL_Synth_804D7774);
      call_from<kBody, at::AXSetVoiceEndAddr>(cpu, {voice_of(cpu, n, i), channel_start(cpu, k, i) + hako_end(cpu, k)});
    }
  }
  // The voices are inside the slot their loop address pointed to, and a newer one is ready. The
  // loop address can now be moved on, so that reaching this block's end leads into the next.
  if (word(cpu, at::TUL_Synth_804D7770) == p && word(cpu, at::TUL_Synth_804D776C) != p) {
    const u32 x = hako_next(cpu, word(cpu, at::TUL_Synth_804D7770));
    set_word(cpu, at::TUL_Synth_804D7770, next_slot(word(cpu, at::TUL_Synth_804D7770)));
    for (u32 i = 0; i < count_of(cpu, n); ++i) {
      const u32 v = voice_of(cpu, n, i);
      if (x == 0xFFFFFFFF) {
        // The current block is the last. With looping off the voices stop at its end; the loop
        // address is moved out of the ring to the area set up at start-up.
        call_from<kBody, at::AXSetVoiceLoop>(cpu, {v, 0});
        call_from<kBody, at::AXSetVoiceLoopAddr, 0>(cpu, {v, word(cpu, at::TUL_Synth_804D7784)});
      } else {
        const u32 k = word(cpu, at::TUL_Synth_804D7770);
        // The first byte of an ADPCM frame is its header, so playable samples begin two nibbles
        // in. The decoder state for the jump comes from the next block's own header.
        call_from<kBody, at::AXSetVoiceLoopAddr, 1>(cpu, {v, channel_start(cpu, k, i) + 2});
        call_from<kBody, at::AXSetVoiceAdpcmLoop>(cpu, {v, hako(k) + 12 + 8 * i});
      }
    }
  }
  // The slot after the newest loaded one is free unless it is being played. Playing slot 0 with
  // slot 2 newest, the next would be 0 again, so nothing is requested until playback moves to slot
  // 1.
  if (next_slot(word(cpu, at::TUL_Synth_804D776C)) != p) {
    const u32 level = disable(cpu);
    if (byte(cpu, at::TUL_Synth_804D7778) == 0 &&
        word(cpu, at::TUL_Synth_804D7768) == word(cpu, at::TUL_Synth_804D776C) && stream_valid(cpu)) {
      const u32 next = hako_next(cpu, word(cpu, at::TUL_Synth_804D776C));
      if (next == 0xFFFFFFFF) {
        // There is no further block to load, yet the marker is advanced. That makes it differ from
        // the playing slot, which the test above needs in order to see the end of the stream and
        // switch looping off.
        set_word(cpu, at::TUL_Synth_804D776C, next_slot(word(cpu, at::TUL_Synth_804D776C)));
      } else {
        // The slot is claimed before the request goes out, while the newest-loaded marker waits
        // for the data. Header and data arrive in turn: this request's callback asks for the data,
        // whose completion clears the busy byte.
        set_word(cpu, at::TUL_Synth_804D7768, next_slot(word(cpu, at::TUL_Synth_804D776C)));
        set_byte(cpu, at::TUL_Synth_804D7778, 1);
        dev_com_request(cpu, word(cpu, at::TUL_Synth_804D7764), next, hako(word(cpu, at::TUL_Synth_804D7768)), 32,
                        kKindDiscToMain, 0, at::TUL_SynthPStreamHakoHeaderCallback, next + 32);
      }
    }
    restore(cpu, level);
  }
}

// The first block's data has come: every voice gets its volume, rate and
// addresses in the start slot and starts; the node joins the envelopes.
void TUL_SynthPStreamFirstHakoDataCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  if (!stream_valid(cpu)) {
    // The stream was stopped or lost its voice while the data was on its way. The byte must still
    // be cleared, or TUL_SynthPStreamStart would wait for good.
    set_byte(cpu, at::TUL_Synth_804D7778, 0);
    return;
  }
  const u32 n = stream_node(cpu);
  const u32 ve = frame.locals() + 16;  // r1 + 24
  // A stream paused before it could start gets volume 0 here and a ratio of 0 below;
  // TUL_SynthSFXResume later brings both back.
  const u32 volume = (flags_of(cpu, n) & node::kPauseRequested) != 0 ? 0 : truncated(node_volume(cpu, n)) & 0xFFFF;
  rt::write16(cpu, ve, u16(volume));
  rt::write16(cpu, ve + 2, 0);
  rt::write16(cpu, n + node::ax_volume, rt::read16(cpu, ve));
  for (u32 i = 0; i < count_of(cpu, n); ++i) {
    const u32 v = voice_of(cpu, n, i);
    const u32 k = word(cpu, at::TUL_Synth_804D7768);
    const u32 a = channel_start(cpu, k, i);
    call_from<kBody, at::AXSetVoiceVe>(cpu, {v, ve});
    if ((flags_of(cpu, n) & node::kPaused) != 0) {
      set_word(cpu, at::TUL_Synth_80407FD8, 0);
    } else {
      const f64 ratio =
          ppc::fmuls(65536.0, ppc::fmuls(f32_at(cpu, n + node::pitch + 4),
                                         ppc::fmuls(f32_at(cpu, n + node::pitch_base), f32_at(cpu, n + node::pitch))));
      call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {ratio});
      set_word(cpu, at::TUL_Synth_80407FD8, cpu.regs.gpr[3]);
    }
    call_from<kBody, at::AXSetVoiceSrc>(cpu, {v, at::TUL_Synth_80407FD8});
    call_from<kBody, at::AXSetVoiceCurrentAddr>(cpu, {v, a + 2});
    call_from<kBody, at::AXSetVoiceEndAddr>(cpu, {v, a + hako_end(cpu, k)});
    // For now the block loops onto itself. The clock callback moves the loop address once a second
    // block is loaded.
    call_from<kBody, at::AXSetVoiceLoopAddr>(cpu, {v, a + 2});
    call_from<kBody, at::AXSetVoiceState>(cpu, {v, 1});
  }
  // From here on the node is treated like other playing nodes and the stream clock serves it. It
  // must precede push_envelope, which refuses nodes with this bit.
  set_byte(cpu, n + node::flags, flags_of(cpu, n) & ~node::kStream);
  const u32 level = disable(cpu);
  push_envelope(cpu, n);
  restore(cpu, level);
  call_from<kBody, at::TUL_SynthSFXUpdateMix>(cpu, {n, 0});
  set_byte(cpu, at::TUL_Synth_804D7778, 0);
}

void TUL_SynthPStreamFirstHakoHeaderCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 k = word(cpu, at::TUL_Synth_804D7768);
  // The first block's header lies at 0x80 and is 32 bytes long, so its data starts at 0xA0.
  dev_com_request(cpu, word(cpu, at::TUL_Synth_804D7764), 0xA0, ring_base(cpu) + 0x10000 * k, hako_size(cpu, k),
                  kKindDiscToAram, 0, at::TUL_SynthPStreamFirstHakoDataCallback, 0);
}

// The stream header (r5) has come: a second voice for a stereo stream, the
// rate ratio and each voice's address and decoder records, the start slot,
// and the first Hako header requested.
void TUL_SynthPStreamHeaderCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 h = cpu.regs.gpr[5];
  if (!stream_valid(cpu)) {
    set_byte(cpu, at::TUL_Synth_804D7778, 0);
    return;
  }
  const u32 n = stream_node(cpu);
  // The channel count from the file. The node was created with one voice, and a second is acquired
  // just below when this says 2.
  set_byte(cpu, n + node::voice_count, word(cpu, h + 12));
  if (count_of(cpu, n) == 2) {
    set_word(cpu, n + node::voices + 4,
             call_from<kBody, at::AXAcquireVoice>(cpu, {kStreamPriority, at::dropcallback, 0}));
    if (word(cpu, n + node::voices + 4) == 0) call___assert(cpu, at::synth_file, 1487, at::stream_voice_expression);
  }
  const f64 rate = ppc::to_single(f64(word(cpu, h + 8)));
  store_f32(cpu, n + node::pitch_base, ppc::fmuls(kInvSampleRate, rate));
  for (u32 i = 0; i < count_of(cpu, n); ++i) {
    call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {ppc::fmuls(65536.0, f32_at(cpu, n + node::pitch_base))});
    set_word(cpu, at::TUL_Synth_80407FD8, cpu.regs.gpr[3]);
    // Each channel has 56 bytes in the header, 16 of addresses and 40 of decoder state. The second
    // channel's start at 72 and 88, and two channels end at 128, the 0x80 bytes that were read.
    call_from<kBody, at::AXSetVoiceAddr>(cpu, {voice_of(cpu, n, i), h + 16 + 56 * i});
    call_from<kBody, at::AXSetVoiceAdpcm>(cpu, {voice_of(cpu, n, i), h + 32 + 56 * i});
  }
  // Two steps on from the slot last played, which is neither that slot nor the one after it: if
  // slot 1 was playing, the new stream starts in slot 0. Setting the four markers alike means
  // nothing is loading and nothing is queued.
  const u32 t = (word(cpu, at::TUL_Synth_804D7774) + 2) % 3;
  for (const u32 global :
       {at::TUL_Synth_804D7774, at::TUL_Synth_804D7768, at::TUL_Synth_804D7770, at::TUL_Synth_804D776C})
    set_word(cpu, global, t);
  dev_com_request(cpu, word(cpu, at::TUL_Synth_804D7764), 0x80, hako(word(cpu, at::TUL_Synth_804D7768)), 32,
                  kKindDiscToMain, 0, at::TUL_SynthPStreamFirstHakoHeaderCallback, 0);
}

// Streamed music from disc entry r3 at fader volumes r4/r5 in group r6:
// the previous stream retired, a voice taken, the node made, the header
// requested; r3 = the stream handle.
void TUL_SynthPStreamStart(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 entry = cpu.regs.gpr[3];
  const u32 vol_a = cpu.regs.gpr[4] & 0xFF;
  const u32 vol_b = cpu.regs.gpr[5] & 0xFF;
  const u32 group = cpu.regs.gpr[6] & 0xFF;
  while (byte(cpu, at::TUL_Synth_804D7778) != 0) wait_step(cpu);
  // Claimed at once so that no block is requested for the old stream meanwhile. It stays set
  // through the chain of header, first block header and first data, and is released by the last of
  // these or by a callback that finds the stream gone.
  set_byte(cpu, at::TUL_Synth_804D7778, 1);
  const u32 level = disable(cpu, 0);
  const u32 old = live_node(cpu, word(cpu, at::TUL_Synth_804D7760));
  if (old != 0) {
    // An old stream that never started is silent and can be cut off. One that is playing is keyed
    // off in the steps below and fades out through the envelopes while the new one loads.
    if ((flags_of(cpu, old) & node::kStream) != 0) {
      call_from<kBody, at::TUL_SynthSFXStopNode>(cpu, {old});
    } else if ((flags_of(cpu, old) & node::kKeyedOff) == 0) {
      set_byte(cpu, old + node::flags, flags_of(cpu, old) | node::kKeyedOff);
      const u32 inner = disable(cpu, 1);
      push_envelope(cpu, old);
      restore(cpu, inner, 0);
      for (u32 i = 0; i < count_of(cpu, old); ++i)
        call_from<kBody, at::AXSetVoicePriority>(cpu, {voice_of(cpu, old, i), 1});
    }
  }
  set_word(cpu, at::TUL_Synth_804D7764, entry);
  const u32 voice = call_from<kBody, at::AXAcquireVoice>(cpu, {kStreamPriority, at::dropcallback, 0});
  const u32 k = word(cpu, voice + ax_voice::index);
  const u32 serial = next_serial(cpu);
  const u32 n = node_at(k);
  set_byte(cpu, n + node::kind, node::kStreamKind);
  // Replacing the stored handle is what turns the old stream's callbacks and clock away from its
  // node.
  set_word(cpu, at::TUL_Synth_804D7760, serial + k);
  set_word(cpu, n + node::handle, word(cpu, at::TUL_Synth_804D7760));
  set_word(cpu, n + node::sound_id, 0);
  // Holds the node back from the envelopes and the reaping until there is data to play. The voice
  // count is 1 until the stream header gives the real one.
  set_byte(cpu, n + node::flags, node::kStream);
  set_byte(cpu, n + node::voice_count, 1);
  set_byte(cpu, n + node::fader_group, group);
  set_word(cpu, n + node::voices, voice);
  store_f32(cpu, n + node::pitch, 1.0);
  store_f32(cpu, n + node::pitch + 4, 1.0);
  constexpr f64 kByteScale = 0.003921568859368563;  // the single nearest 1/255
  set_fader(cpu, n + node::fader, ppc::fmuls(kByteScale, f64(vol_a)));
  set_fader(cpu, n + node::fader + fader::kSize, ppc::fmuls(kByteScale, f64(vol_b)));
  // The centre position and the main bus alone. A caller can change both by handle, and the start
  // of the voices applies whatever is stored then.
  set_byte(cpu, n + node::pan, 128);
  store_f32(cpu, n + node::mix, 1.0);
  store_f32(cpu, n + node::mix + 4, 0.0);
  store_f32(cpu, n + node::mix + 8, 0.0);
  dev_com_request(cpu, entry, 0, 0, 0x80, kKindDiscToBuffer, 1, at::TUL_SynthPStreamHeaderCallback, 0);
  restore(cpu, level, 1);
  cpu.regs.gpr[3] = word(cpu, at::TUL_Synth_804D7760);
}

// The stream volume scale in f1 (also the hardware stream volumes), and
// every live node of groups 0-15 queued so that the envelopes apply it.
void TUL_SynthStreamSetVolume(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 72);
  save_gpr(cpu, 31, 68);
  save_gpr(cpu, 30, 64);
  save_gpr(cpu, 29, 60);
  // High word of a double used to turn an integer into floating point: the integer with its sign
  // bit flipped becomes the low word, and subtracting the bias constant leaves its value.
  r.gpr[31] = 0x43300000;
  // Computes one side's hardware volume into r3: the stored stream volume times the scale just
  // set, truncated. The offsets name the stack places for the converted integer and the result.
  const auto side = [&](u32 conversion, u32 result) {
    r.gpr[0] = word(cpu, at::TUL_Synth_804D777C) ^ 0x80000000;
    r.fpr[1].ps0 = f64_at(cpu, sda2_address(cpu, at::stream_volume_bias));
    set_word(cpu, r.gpr[1] + conversion + 4, r.gpr[0]);
    const f64 scale = f32_at(cpu, at::TUL_Synth_804D6030);
    r.fpr[2] = {scale, scale};
    set_word(cpu, r.gpr[1] + conversion, r.gpr[31]);
    const f64 volume = ppc::fsubs(f64_at(cpu, r.gpr[1] + conversion), r.fpr[1].ps0);
    r.fpr[0].ps0 = ppc::fctiwz(ppc::fmuls(scale, volume));
    store_f64(cpu, r.gpr[1] + result, r.fpr[0].ps0);
    r.gpr[3] = word(cpu, r.gpr[1] + result + 4);
  };
  // Stored first, because the two conversions below and later the envelope step read the scale
  // from memory.
  store_f32(cpu, at::TUL_Synth_804D6030, float_argument(r.fpr[1].ps0));
  side(48, 40);
  call_guest_at_bl<at::TUL_SynthStreamSetVolume, at::AISetStreamVolLeft>(cpu);
  side(32, 24);
  call_guest_at_bl<at::TUL_SynthStreamSetVolume, at::AISetStreamVolRight>(cpu);
  r.gpr[0] = word(cpu, at::TUL_Synth_804D7758) | 0xFFFF;
  set_word(cpu, at::TUL_Synth_804D7758, r.gpr[0]);
  r.gpr[3] = 0x804C0000;
  r.gpr[29] = node_at(0);
  for (r.gpr[30] = 0; r.gpr[30] < kNodeCount; ++r.gpr[30], r.gpr[29] += node::kSize) {
    r.gpr[0] = word(cpu, r.gpr[29] + node::handle);
    if (i32(r.gpr[0]) <= 0) continue;
    r.gpr[0] = byte(cpu, r.gpr[29] + node::fader_group);
    r.gpr[31] = 1;
    // The shift leaves no bit within the low 16 for a group number of 16 or more, so such nodes
    // are passed over.
    r.gpr[0] = ppc::record(r, ppc::slw(r.gpr[31], r.gpr[0] & 0x3F) & 0xFFFF);
    if (r.gpr[0] == 0) continue;
    r.gpr[3] = call_from<at::TUL_SynthStreamSetVolume, os_interrupts::OSDisableInterrupts>(cpu);
    // The same conditions and steps as push_envelope, carried out on the registers.
    if (byte(cpu, r.gpr[29] + node::in_env_list) == 0 && (flags_of(cpu, r.gpr[29]) & node::kStream) == 0) {
      set_byte(cpu, r.gpr[29] + node::in_env_list, r.gpr[31]);
      r.gpr[0] = word(cpu, at::TUL_Synth_804D774C);
      set_word(cpu, r.gpr[29] + node::env_next, r.gpr[0]);
      set_word(cpu, at::TUL_Synth_804D774C, r.gpr[29]);
    }
    call_from<at::TUL_SynthStreamSetVolume, os_interrupts::OSRestoreInterrupts>(cpu, {r.gpr[3]});
  }
  restore_gpr(cpu, 0, 76);
  restore_gpr(cpu, 31, 68);
  restore_gpr(cpu, 30, 64);
  restore_gpr(cpu, 29, 60);
  r.gpr[1] += 72;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// --- Start-up.

// The voice mixer and DSP rate, the ARAM blocks (the stream's end area,
// the banks, the stream ring), the stream volumes, the group faders at
// rest and the sound mode.
void TUL_SynthInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 bank_bytes = cpu.regs.gpr[6];
  call_from<kBody, at::AXInit>(cpu);
  call_from<kBody, at::AISetDSPSampleRate>(cpu, {0});
  set_word(cpu, at::TUL_Synth_804D7784, call_from<kBody, at::ARAlloc, 0>(cpu, {1280}));
  dev_com_request(cpu, 0, 0, word(cpu, at::TUL_Synth_804D7784), 1280, 3, 0, 0, 0);
  // The transfer above takes a byte address and the voices a nibble address, so the doubling comes
  // after the request.
  set_word(cpu, at::TUL_Synth_804D7784, word(cpu, at::TUL_Synth_804D7784) * 2);
  // The start of bank 0. TUL_SynthSFXAllocateBank cuts this area into banks from here on, up to
  // the end stored further down.
  set_word(cpu, at::tul_SynthSFXBankHead, call_from<kBody, at::ARAlloc, 1>(cpu, {bank_bytes}));
  call_from<kBody, at::AXRegisterCallback>(cpu, {at::TUL_SynthCallback});
  set_word(cpu, at::TUL_Synth_804D777C, 255);
  const auto stream_volume = [&] {
    return truncated(
        ppc::fmuls(f32_at(cpu, at::TUL_Synth_804D6030), ppc::to_single(f64(i32(word(cpu, at::TUL_Synth_804D777C))))));
  };
  call_from<kBody, at::AISetStreamVolLeft>(cpu, {stream_volume() & 0xFF});
  call_from<kBody, at::AISetStreamVolRight>(cpu, {stream_volume() & 0xFF});
  // At 1 and at rest the group faders leave the node volumes unchanged until
  // TUL_SynthSFXUpdateAllVolume sets a target.
  for (u32 g = 0; g < kGroupFaders; ++g) {
    store_f32(cpu, group_fader(g) + fader::current, 1.0);
    store_f32(cpu, group_fader(g) + fader::target, 1.0);
    set_word(cpu, group_fader(g) + fader::frames, 0);
  }
  set_word(cpu, at::tul_SynthSFXBankAREnd, word(cpu, at::tul_SynthSFXBankHead) + bank_bytes);
  // Three slots of 0x10000 bytes. The slot arithmetic, the shift by 17 and the step modulo 3,
  // depends on this size.
  set_word(cpu, at::TUL_Synth_804D7780, call_from<kBody, at::ARAlloc, 2>(cpu, {0x30000}));
  set_word(cpu, at::TUL_Synth_804D7754, call_from<kBody, at::OSGetSoundMode>(cpu));
}

// Ties each guest address to its function here and says whether a result is left in r3. Entries
// must be in ascending address order, which the assertion below checks at compile time, so a new
// one goes in at its address.
constexpr Port kPorts[] = {
    {at::TUL_AudioMalloc, TUL_AudioMalloc, rt::return_kind::r3},
    {at::TUL_AudioFree, TUL_AudioFree, rt::return_kind::none},
    {at::TUL_SynthSFXSampleLoadCallback, TUL_SynthSFXSampleLoadCallback, rt::return_kind::none},
    {at::TUL_SynthSFXHeaderLoadCallback, TUL_SynthSFXHeaderLoadCallback, rt::return_kind::none},
    {at::TUL_SynthSFXLoadNewProc, TUL_SynthSFXLoadNewProc, rt::return_kind::none},
    {at::TUL_SynthSFXLoad, TUL_SynthSFXLoad, rt::return_kind::r3},
    {at::TUL_SynthSFXWaitForLoadCompletion, TUL_SynthSFXWaitForLoadCompletion, rt::return_kind::none},
    {at::TUL_SynthSFXGetPendingLoadCount, TUL_SynthSFXGetPendingLoadCount, rt::return_kind::r3},
    {at::TUL_SynthSFXCancelLoad, TUL_SynthSFXCancelLoad, rt::return_kind::r3},
    {at::TUL_SynthSFXAllocateBank, TUL_SynthSFXAllocateBank, rt::return_kind::none},
    {at::TUL_SynthSFXUnloadBank, TUL_SynthSFXUnloadBank, rt::return_kind::none},
    {at::TUL_SynthSFXDataUnlink, TUL_SynthSFXDataUnlink, rt::return_kind::none},
    {at::TUL_SynthSFXGroupDataRemove, TUL_SynthSFXGroupDataRemove, rt::return_kind::none},
    {at::TUL_SynthSFXGroupDataReaddressCallback, TUL_SynthSFXGroupDataReaddressCallback, rt::return_kind::none},
    {at::TUL_SynthSFXGroupDataReaddress, TUL_SynthSFXGroupDataReaddress, rt::return_kind::none},
    {at::TUL_SynthSFXBankDeflag, TUL_SynthSFXBankDeflag, rt::return_kind::none},
    {at::TUL_SynthSFXBankDeflagSync, TUL_SynthSFXBankDeflagSync, rt::return_kind::none},
    {at::TUL_SynthGetSoundMode, TUL_SynthGetSoundMode, rt::return_kind::r3},
    {at::TUL_SynthSetSoundMode, TUL_SynthSetSoundMode, rt::return_kind::none},
    {at::TUL_SynthSFXStopNode, TUL_SynthSFXStopNode, rt::return_kind::none},
    {at::dropcallback, dropcallback, rt::return_kind::none},
    {at::TUL_Synth_80389334, TUL_Synth_80389334, rt::return_kind::r3},
    {at::TUL_SynthSFXPlayWithGroup, TUL_SynthSFXPlayWithGroup, rt::return_kind::r3},
    {at::TUL_SynthSFXKeyOff, TUL_SynthSFXKeyOff, rt::return_kind::none},
    {at::TUL_SynthSFXStopRange, TUL_SynthSFXStopRange, rt::return_kind::none},
    {at::TUL_SynthSFXPause, TUL_SynthSFXPause, rt::return_kind::none},
    {at::TUL_SynthSFXResume, TUL_SynthSFXResume, rt::return_kind::none},
    {at::TUL_SynthSFXCheck, TUL_SynthSFXCheck, rt::return_kind::r3},
    {at::TUL_SynthSFXSetVolumeFade, TUL_SynthSFXSetVolumeFade, rt::return_kind::none},
    {at::TUL_SynthSFXSetPan, TUL_SynthSFXSetPan, rt::return_kind::none},
    {at::TUL_SynthSFXSetMix, TUL_SynthSFXSetMix, rt::return_kind::none},
    {at::TUL_SynthSFXUpdatePitch, TUL_SynthSFXUpdatePitch, rt::return_kind::none},
    {at::TUL_SynthSFXSetPitchRatio, TUL_SynthSFXSetPitchRatio, rt::return_kind::none},
    {at::TUL_SynthSFXSetPriority, TUL_SynthSFXSetPriority, rt::return_kind::none},
    {at::TUL_SynthSFXVolumeEnvelope, TUL_SynthSFXVolumeEnvelope, rt::return_kind::r3},
    {at::TUL_SynthSFXUpdateVolume, TUL_SynthSFXUpdateVolume, rt::return_kind::none},
    {at::TUL_SynthSFXUpdateMix, TUL_SynthSFXUpdateMix, rt::return_kind::none},
    {at::TUL_SynthSFXUpdateAllVolume, TUL_SynthSFXUpdateAllVolume, rt::return_kind::none},
    {at::TUL_SynthSFXSetDriverInactivatedCallback, TUL_SynthSFXSetDriverInactivatedCallback, rt::return_kind::none},
    {at::TUL_SynthSFXSetDriverMasterClockCallback, TUL_SynthSFXSetDriverMasterClockCallback, rt::return_kind::none},
    {at::TUL_SynthSFXSetDriverPauseCallback, TUL_SynthSFXSetDriverPauseCallback, rt::return_kind::none},
    {at::TUL_SynthCallback, TUL_SynthCallback, rt::return_kind::none},
    {at::TUL_SynthResetStreamCounters, TUL_SynthResetStreamCounters, rt::return_kind::none},
    {at::TUL_SynthPStreamHakoHeaderCallback, TUL_SynthPStreamHakoHeaderCallback, rt::return_kind::none},
    {at::TUL_SynthPStreamMasterClockCallback, TUL_SynthPStreamMasterClockCallback, rt::return_kind::none},
    {at::TUL_SynthPStreamFirstHakoDataCallback, TUL_SynthPStreamFirstHakoDataCallback, rt::return_kind::none},
    {at::TUL_SynthPStreamFirstHakoHeaderCallback, TUL_SynthPStreamFirstHakoHeaderCallback, rt::return_kind::none},
    {at::TUL_SynthPStreamHeaderCallback, TUL_SynthPStreamHeaderCallback, rt::return_kind::none},
    {at::TUL_SynthPStreamStart, TUL_SynthPStreamStart, rt::return_kind::r3},
    {at::TUL_SynthStreamSetVolume, TUL_SynthStreamSetVolume, rt::return_kind::none},
    {at::TUL_SynthInit, TUL_SynthInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside this unit; the ports above are reached through the table it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_synth
