#pragma once
// AUDIO_TIMELINE=FOLDER: when the game moves sound data and voices, the
// least a timeline needs. The folder is made (with its parents) and holds:
// - timeline.log, text, written line by line: one line for each call of a
//   watched guest function, made when it is entered,
//     "{tick} {name} {r3} {r4} {r5} {r6} {r7} {r8} {r9} {r10}"
//   (the time-base tick in decimal, the registers in lower-case
//   hexadecimal); the watched functions: TUL_DevComRequest,
//   TUL_DevComCancelEx, TUL_DevComDVDCallback, TUL_SynthSFXPlayWithGroup,
//   AXAcquireVoice and AXFreeVoice;
// - requests.zst, one zstd stream of one record per video field from field 1
//   on, at the field's first tick (big-endian): u64 tick, u32 count, then
//   count times the u32 address and the 36 bytes of a disc and ARAM request
//   record: every record reached from the free-list head
//   (TUL_DevCom_804D77F0), the four queue heads (devComStatus) and tails
//   (TUL_DevCom_804C6330), the two current records (dvdDC, aramDC) and the
//   two staging slots (TUL_DevCom_804D77FC), each followed through its link
//   at +0, each record once, in the order first reached, at most 4,096;
// - voices.zst, one zstd stream of one record per video field from field 1
//   on (big-endian): u64 tick, the 32 words of __AXStackHead (the voice
//   stacks' heads), the word of __AXCallbackStack.
// Each stream is made as "{name}.part" and takes its name when it is
// finished, so that a file of that name is always a whole stream.
#include <string>

#include "rt/cpu.h"

namespace korv::run {

inline constexpr u32 kRequestRecordSize = 36;

// Fatal "{path}: {error}" when the folder or a file cannot be made.
void start_audio_timeline(rt::Cpu& cpu, const std::string& folder);
// Closes the log; nothing when not started.
void finish_timeline_log();
// Finishes the first stream still open (requests.zst, then voices.zst);
// nothing when none is.
void finish_timeline_dump();

}  // namespace korv::run
