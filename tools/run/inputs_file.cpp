/*
 * Turns controller reads into the bytes of a recording and back. A recording starts with
 * recording_header, followed by one append_read_entry per read; load_input_recording takes the
 * whole file into memory, and parse_input_recording checks the header before it walks the entries.
 * An entry for an unchanged read holds no pads, so writer and parser each carry the previous read
 * along and must agree on it. Parsed reads go into RecordedReads, which merges equal neighbours
 * into runs and finds a read by binary search over the run ends.
 */
#include "run/inputs_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "files/host_file.h"
#include "base/payloads.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

template <class T>
void put_le(std::vector<std::uint8_t>& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller must make sure that sizeof(T) bytes exist at the offset; no bounds are checked here.
template <class T>
T get_le(std::span<const std::uint8_t> bytes, std::size_t offset) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T(bytes[offset + i]) << (8 * i));
  return value;
}

// The order of these 11 bytes is the layout parse_port reads back, so the two change together.
// Buttons 0x0102 go out as 01 02, high byte first, unlike the little-endian header.
void append_port(std::vector<std::uint8_t>& out, const sdk::Pad& pad) {
  out.push_back(pad.connected ? 1 : 0);
  out.push_back(static_cast<std::uint8_t>(pad.buttons >> 8));
  out.push_back(static_cast<std::uint8_t>(pad.buttons));
  for (const std::int8_t axis : {pad.stick_x, pad.stick_y, pad.substick_x, pad.substick_y})
    out.push_back(static_cast<std::uint8_t>(axis));
  for (const std::uint8_t analog : {pad.trigger_l, pad.trigger_r, pad.analog_a, pad.analog_b}) out.push_back(analog);
}

sdk::Pad parse_port(const std::uint8_t* record) {
  sdk::Pad pad;
  pad.connected = record[0] != 0;
  pad.buttons = static_cast<std::uint16_t>(record[1] << 8 | record[2]);
  pad.stick_x = static_cast<std::int8_t>(record[3]);
  pad.stick_y = static_cast<std::int8_t>(record[4]);
  pad.substick_x = static_cast<std::int8_t>(record[5]);
  pad.substick_y = static_cast<std::int8_t>(record[6]);
  pad.trigger_l = record[7];
  pad.trigger_r = record[8];
  pad.analog_a = record[9];
  pad.analog_b = record[10];
  return pad;
}

// Before the first read: four pads, all zero and not connected.
RecordedRead disconnected_read() {
  RecordedRead read;
  for (sdk::Pad& pad : read) pad = sdk::Pad{.connected = false};
  return read;
}

}  // namespace

// Decides both which reads append_read_entry shortens to one byte and which ones push_back merges,
// so a field left out here would lose its changes.
bool same_pads(const sdk::Pads& a, const sdk::Pads& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const sdk::Pad& x, const sdk::Pad& y) {
    return x.connected == y.connected && x.buttons == y.buttons && x.stick_x == y.stick_x &&
           x.stick_y == y.stick_y && x.substick_x == y.substick_x && x.substick_y == y.substick_y &&
           x.trigger_l == y.trigger_l && x.trigger_r == y.trigger_r && x.analog_a == y.analog_a &&
           x.analog_b == y.analog_b;
  });
}

// Only the last run can grow: the reads A A B A make three runs with the ends 2, 3 and 4.
void RecordedReads::push_back(const RecordedRead& read) {
  if (!runs_.empty() && same_pads(runs_.back().read, read)) {
    ++runs_.back().end;
    return;
  }
  runs_.push_back(Run{read, size() + 1});
}

// The first run whose end lies above the index holds the read: with the ends 2, 3 and 4, index 2
// passes over the first run and finds the second. An index at or past size() has no such run and
// must not be asked for.
const RecordedRead& RecordedReads::operator[](std::uint64_t index) const {
  const auto after = [](std::uint64_t i, const Run& run) { return i < run.end; };
  return std::upper_bound(runs_.begin(), runs_.end(), index, after)->read;
}

std::vector<std::uint8_t> recording_header(std::uint64_t disc_rate, std::uint8_t flags) {
  std::vector<std::uint8_t> out(kInputsMagic.begin(), kInputsMagic.end());
  put_le<std::uint32_t>(out, kInputsVersion);
  put_le<std::uint64_t>(out, disc_rate);
  out.push_back(flags);
  return out;
}

void append_read_entry(std::vector<std::uint8_t>& out, const sdk::Pads& pads,
                       const std::optional<sdk::Pads>& previous) {
  // The first read has no previous one, so it is written in full whatever it holds.
  if (previous && same_pads(*previous, pads)) {
    out.push_back(kSameReadTag);
    return;
  }
  out.push_back(kChangedReadTag);
  for (const sdk::Pad& pad : pads) append_port(out, pad);
}

LoadedRecording parse_input_recording(std::string_view path, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kInputsHeaderSize ||
      !std::equal(kInputsMagic.begin(), kInputsMagic.end(), bytes.begin()))
    vozaz(fmt::format("{}: not a controller recording", path));
  if (const auto version = get_le<std::uint32_t>(bytes, 8); version != kInputsVersion)
    vozaz(fmt::format("{}: recording version {}", path, version));
  LoadedRecording recording;
  if (const auto rate = get_le<std::uint64_t>(bytes, 12); rate != 0) recording.disc_rate = rate;
  const std::uint8_t flags = bytes[20];
  recording.audio_mixing = flags & kFlagAudioMixing;
  if (flags & kFlagCardFile) recording.card_path = recording_card_path(std::string(path));

  // Gives a recording whose first entry is the byte 0 a defined read to repeat.
  RecordedRead previous = disconnected_read();
  std::size_t offset = kInputsHeaderSize;
  while (offset < bytes.size()) {
    const std::uint8_t tag = bytes[offset];
    if (tag == kSameReadTag) {
      recording.reads.push_back(previous);
      offset += 1;
    } else if (tag == kChangedReadTag) {
      // The offset is below the size here, so the subtraction cannot wrap. With 30 of the 45 bytes
      // left the loop ends, and the reads before this entry are still returned.
      if (bytes.size() - offset < kChangedEntrySize) break;  // cut off: dropped
      for (std::size_t port = 0; port < previous.size(); ++port)
        previous[port] = parse_port(&bytes[offset + 1 + port * kPortRecordSize]);
      recording.reads.push_back(previous);
      offset += kChangedEntrySize;
    } else {
      vozaz(fmt::format("{}: bad read marker {} at byte {}", path, tag, offset));
    }
  }
  return recording;
}

LoadedRecording load_input_recording(const std::string& path) {
  auto bytes = files::read_file_bytes(path_from_utf8(path));
  if (const files::FileError* error = std::get_if<files::FileError>(&bytes))
    vozaz(fmt::format("{}: {}", path, error->text));
  return parse_input_recording(path, std::get<std::vector<std::uint8_t>>(bytes));
}

std::string recording_card_path(const std::string& recording_path) {
  return utf8_from_path(path_from_utf8(recording_path).replace_extension("card"));
}

}  // namespace korv::run
