/*
 * Records sound calls, voice lists and output batches while the game runs. Guest hooks and a field
 * event write lines to the text log, and a wrapping audio sink writes the binary dump. Both files
 * are also held in static slots, through which the finish functions reach and close them.
 */
#include "run/audio_probe.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "run/field_events.h"
#include "run/guest_peek.h"
#include "run/hook_chain.h"
#include "run/register_texts.h"
#include "run/tool_files.h"
#include "sdk/guest_symbols.h"
#include "sdk/hw_audio.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

struct Watched {
  const char* name;
  u32 args;  // integer argument registers from r3
};

// The count sets how many registers the log line shows: 2 gives r3 and r4, 0 gives empty
// parentheses.
constexpr Watched kWatched[] = {
    {"AXAcquireVoice", 3},        {"AXFreeVoice", 1},           {"AXSetVoicePriority", 2},
    {"AXSetVoiceState", 2},       {"TUL_SynthSFXPlayWithGroup", 7}, {"TUL_SynthSFXStopNode", 1},
    {"TUL_DevComRequest", 8},     {"TUL_DevComDVDCallback", 2}, {"VIWaitForRetrace", 0},
    {"TUL_VIWaitXFBFlush", 0},
};

constexpr u32 kStacks = 32;
constexpr u32 kVoiceLimit = 64;
constexpr u32 kVoiceNext = 0;
constexpr u32 kVoiceCallbackNext = 8;

std::shared_ptr<FlushedFile>& probe_file() {
  static std::shared_ptr<FlushedFile> file;
  return file;
}

std::shared_ptr<FlushedFile>& dump_file() {
  static std::shared_ptr<FlushedFile> file;
  return file;
}

// The voices of a list from `first`, following the link at `link`.
std::vector<u32> walk_voices(const rt::Cpu& cpu, std::optional<u32> first, u32 link) {
  // A null link, an unreadable one or the voice limit ends the walk, so a looped list cannot hang
  // the run. The voice whose link cannot be read is still included.
  std::vector<u32> voices;
  for (std::optional<u32> voice = first; voice && *voice != 0 && voices.size() < kVoiceLimit;
       voice = peek32(cpu, *voice + link))
    voices.push_back(*voice);
  return voices;
}

void append_voices(std::string& line, const std::vector<u32>& voices) {
  for (const u32 voice : voices) line += fmt::format(" {:08x}", voice);
}

// Stack 0 is the free list and is given by its length alone, which the walk caps at 64. Other
// heads lie one word apart, stack 3 at heads + 12, and empty stacks are left out.
std::string voices_line(const rt::Cpu& cpu, u32 heads, u32 callbacks) {
  std::string line =
      fmt::format("{} voices: free {}", cpu.regs.timebase, walk_voices(cpu, peek32(cpu, heads), kVoiceNext).size());
  for (u32 stack = 1; stack < kStacks; ++stack) {
    const std::vector<u32> voices = walk_voices(cpu, peek32(cpu, heads + 4 * stack), kVoiceNext);
    if (voices.empty()) continue;
    line += fmt::format("; {}:", stack);
    append_voices(line, voices);
  }
  line += "; callbacks:";
  append_voices(line, walk_voices(cpu, peek32(cpu, callbacks), kVoiceCallbackNext));
  return line;
}

}  // namespace

void start_audio_probe(rt::Cpu& cpu, const std::string& path) {
  auto log = std::make_shared<FlushedFile>(path);
  probe_file() = log;
  auto dump = std::make_shared<FlushedFile>(path + ".audio");
  dump_file() = dump;

  for (const Watched& watched : kWatched) {
    chain_hook(cpu, sdk::guest_symbol_address(watched.name), [log, watched](rt::Cpu& c) {
      log->write_line(fmt::format("{} {}({}) from {}", c.regs.timebase, watched.name,
                                  fmt::join(gpr_strings(c, 3, 3 + watched.args), ", "),
                                  rt::describe_address(c, c.regs.lr)));
    });
  }
  const std::shared_ptr<sdk::Sdk> sdk = sdk::get_sdk(cpu);
  const u32 heads = sdk::guest_symbol_address("__AXStackHead");
  const u32 callbacks = sdk::guest_symbol_address("__AXCallbackStack");
  every_field(*sdk, 1, [log, heads, callbacks](rt::Cpu& c, u64) { log->write_line(voices_line(c, heads, callbacks)); });

  // The installed sink is moved out before the new one is set, so that the new one can own it and
  // pass batches on.
  std::optional<ax::AudioSink> next = std::move(*sdk->audio.audio_sink.borrow_mut());
  // The sink keeps a pointer to the registers for the tick, so the Cpu must outlive it.
  sdk::set_audio_sink(*sdk, [dump, next = std::move(next), regs = &cpu.regs](std::span<const u8> batch) {
    // A 12-byte head comes before the samples: a batch of 640 bytes makes a record of 652.
    std::vector<u8> record;
    put_be64(record, regs->timebase);
    put_be32(record, u32(batch.size()));
    record.insert(record.end(), batch.begin(), batch.end());
    dump->write(record);
    // Two tests, because there may be no earlier sink, or one that holds no function.
    if (next && *next) (*next)(batch);
  });
}

void finish_audio_probe() {
  // The exchange empties the slot, so a second call does nothing. The hooks hold references too,
  // hence the explicit close instead of relying on release.
  if (std::shared_ptr<FlushedFile> file = std::exchange(probe_file(), nullptr)) file->close();
}

void finish_audio_dump() {
  if (std::shared_ptr<FlushedFile> file = std::exchange(dump_file(), nullptr)) file->close();
}

}  // namespace korv::run
