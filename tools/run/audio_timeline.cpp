/*
 * Records the game's sound requests and voice lists over time into one folder. Hooks on the
 * watched functions write a text line per call, and a field event appends one record to each of
 * two compressed streams. The static Timeline holds the open files for the finish functions, while
 * the hooks and the event share ownership of them.
 */
#include "run/audio_timeline.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "base/payloads.h"
#include "run/field_events.h"
#include "run/guest_peek.h"
#include "run/hook_chain.h"
#include "run/register_texts.h"
#include "run/tool_files.h"
#include "run/utf8_text.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr const char* kWatched[] = {"TUL_DevComRequest",         "TUL_DevComCancelEx", "TUL_DevComDVDCallback",
                                    "TUL_SynthSFXPlayWithGroup", "AXAcquireVoice",     "AXFreeVoice"};
// Counts across all lists of one field's record, not per list.
constexpr std::size_t kRecordLimit = 4096;
constexpr u32 kVoiceStacks = 32;

struct Timeline {
  std::shared_ptr<FlushedFile> log;
  std::vector<std::shared_ptr<CompressedFile>> streams;  // those not finished yet, in order
};

Timeline& timeline() {
  static Timeline open;
  return open;
}

// The words where the request lists start, by name and count.
std::vector<std::pair<u32, u32>> list_starts() {
  // Each pair is the address of the first head word and the number of heads in a row, so a count
  // of 4 covers the words at +0, +4, +8 and +12.
  return {{sdk::guest_symbol_address("TUL_DevCom_804D77F0"), 1}, {sdk::guest_symbol_address("devComStatus"), 4},
          {sdk::guest_symbol_address("TUL_DevCom_804C6330"), 4}, {sdk::guest_symbol_address("dvdDC"), 1},
          {sdk::guest_symbol_address("aramDC"), 1},              {sdk::guest_symbol_address("TUL_DevCom_804D77FC"), 2}};
}

// Layout: u64 tick, u32 request count, then for each request its u32 address and its bytes. The
// body is gathered apart because the count before it is known only after the walk.
std::vector<u8> requests_record(const rt::Cpu& cpu, const std::vector<std::pair<u32, u32>>& starts) {
  std::vector<u8> body;
  std::set<u32> seen;
  for (const auto& [words, count] : starts) {
    for (u32 i = 0; i < count; ++i) {
      // The first word of a request links to the next. The seen set ends a looped list and keeps a
      // request reachable from two lists from being written twice; the walk stops there, as the
      // rest was followed already.
      for (std::optional<u32> record = peek32(cpu, words + 4 * i);
           record && *record != 0 && !seen.contains(*record) && seen.size() < kRecordLimit;
           record = peek32(cpu, *record)) {
        std::array<u8, kRequestRecordSize> bytes;
        // Leaving before the insert keeps the count equal to the requests written.
        if (!peek_bytes(cpu, *record, bytes)) break;
        seen.insert(*record);
        put_be32(body, *record);
        body.insert(body.end(), bytes.begin(), bytes.end());
      }
    }
  }
  std::vector<u8> record;
  put_be64(record, cpu.regs.timebase);
  put_be32(record, u32(seen.size()));
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

std::vector<u8> voices_record(const rt::Cpu& cpu, u32 heads, u32 callbacks) {
  std::vector<u8> record;
  put_be64(record, cpu.regs.timebase);
  // A head that cannot be read is written as 0, which keeps the record at a fixed 8 + 32 * 4 + 4 =
  // 140 bytes.
  for (u32 stack = 0; stack < kVoiceStacks; ++stack) put_be32(record, peek32(cpu, heads + 4 * stack).value_or(0));
  put_be32(record, peek32(cpu, callbacks).value_or(0));
  return record;
}

}  // namespace

void start_audio_timeline(rt::Cpu& cpu, const std::string& folder) {
  std::error_code error;
  // A folder that exists already is no error here.
  std::filesystem::create_directories(path_from_utf8(folder), error);
  if (error) vozaz(fmt::format("{}: {}", folder, error.message()));
  const auto file_in = [&](const char* name) { return utf8_from_path(path_from_utf8(folder) / name); };
  Timeline& open = timeline();
  open.log = std::make_shared<FlushedFile>(file_in("timeline.log"));
  auto requests = std::make_shared<CompressedFile>(file_in("requests.zst"));
  auto voices = std::make_shared<CompressedFile>(file_in("voices.zst"));
  // This order is the order in which finish_timeline_dump closes them: requests, then voices.
  open.streams = {requests, voices};

  for (const char* name : kWatched) {
    // The name pointer can be kept because it points to a string literal, which lives as long as
    // the process.
    chain_hook(cpu, sdk::guest_symbol_address(name), [log = open.log, name](rt::Cpu& c) {
      std::vector<std::string> registers;
      push_gpr_strings(c, 3, 10, registers);
      log->write_line(fmt::format("{} {} {}", c.regs.timebase, name, fmt::join(registers, " ")));
    });
  }
  const u32 heads = sdk::guest_symbol_address("__AXStackHead");
  const u32 callbacks = sdk::guest_symbol_address("__AXCallbackStack");
  // The list addresses are looked up once here and stored in the event, not searched for again
  // each field.
  every_field(*sdk::get_sdk(cpu), 1, [requests, voices, starts = list_starts(), heads, callbacks](rt::Cpu& c, u64) {
    requests->write(requests_record(c, starts));
    voices->write(voices_record(c, heads, callbacks));
  });
}

void finish_timeline_log() {
  if (std::shared_ptr<FlushedFile> log = std::exchange(timeline().log, nullptr)) log->close();
}

// Closes one stream per call, so two calls finish both and a further one does nothing.
void finish_timeline_dump() {
  std::vector<std::shared_ptr<CompressedFile>>& streams = timeline().streams;
  if (streams.empty()) return;
  const std::shared_ptr<CompressedFile> stream = streams.front();
  // Removed before closing, so if close throws, the next call goes on to the other stream.
  streams.erase(streams.begin());
  stream->close();
}

}  // namespace korv::run
