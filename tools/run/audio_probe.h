#pragma once
// AUDIO_TRACE=FILE: what the game asks of its sound code and what comes out.
// The least such a probe needs:
// - FILE, text, made anew and written line by line: one line for each call
//   of a watched guest function, made when it is entered,
//     "{tick} {name}({r3}, {r4}, ...) from {caller}"
//   with the time-base tick in decimal, the function's argument registers
//   (as many as it takes) in lower-case hexadecimal and the description of
//   its return address; and from field 1 on, at each field's first tick,
//     "{tick} voices: free {n}[; {p}: {voice} {voice} ...]...; callbacks:[ {voice}]..."
//   with the number of voices on the free stack and, for each priority
//   stack 1 to 31 that holds voices, its voices from head to tail, then the
//   callback stack from its top (voices as 8 lower-case hex digits; a walk
//   stops after 64 voices or at a voice it cannot read). The watched
//   functions: AXAcquireVoice, AXFreeVoice, AXSetVoicePriority,
//   AXSetVoiceState, TUL_SynthSFXPlayWithGroup, TUL_SynthSFXStopNode,
//   TUL_DevComRequest, TUL_DevComDVDCallback, VIWaitForRetrace and
//   TUL_VIWaitXFBFlush.
// - FILE.audio, the audio dump: one record per batch of audio output, before
//   the batch goes on to the sink that was installed (big-endian): u64 tick,
//   u32 byte count, then the batch's bytes as in guest memory (4-byte stereo
//   frames, right sample first). Written record by record.
#include <string>

#include "rt/cpu.h"

namespace korv::run {

// Fatal "{path}: {error}" when a file cannot be made.
void start_audio_probe(rt::Cpu& cpu, const std::string& path);
// Close the call log and the audio dump; nothing when not started.
void finish_audio_probe();
void finish_audio_dump();

}  // namespace korv::run
