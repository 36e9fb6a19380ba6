/*
 * Reads the GX tracing settings and passes them to the SDK state. Each installer does nothing when
 * its main variable is absent, and looks at the dependent one only after that. Values are parsed
 * before the SDK is given anything, so a bad one ends the run with no trace half installed.
 */
#include "run/env_gx_settings.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/payloads.h"
#include "run/environment.h"
#include "files/host_file.h"
#include "run/settings.h"
#include "run/utf8_text.h"
#include "sdk/gp.h"

namespace korv::run {
namespace {

constexpr std::size_t kTraceBufferSize = 8192;

// An output file with a write buffer of its own size. The buffer is declared
// before the file so that the file's last flush still finds it.
class BufferedTraceFile : public std::ostream {
 public:
  // The base is built before the members, so it starts without a buffer; open() attaches the file
  // once it exists.
  BufferedTraceFile() : std::ostream(nullptr) {}

  bool open(const std::string& path) {
    // The buffer has to be set before the file is opened, as a later call may have no effect.
    file_.pubsetbuf(buffer_.data(), buffer_.size());
    if (!file_.open(path_from_utf8(path), std::ios::out | std::ios::binary | std::ios::trunc)) return false;
    // Attaching the buffer also clears the error state that the stream has had since it was built
    // on a null one.
    rdbuf(&file_);
    return true;
  }

 private:
  std::array<char, kTraceBufferSize> buffer_{};
  std::filebuf file_;
};

std::unique_ptr<std::ostream> create_trace_file(const std::string& path) {
  auto file = std::make_unique<BufferedTraceFile>();
  if (!file->open(path)) vozaz(fmt::format("{}: {}", path, files::errno_text()));
  return file;
}

}  // namespace

void install_gx_stream_setting(sdk::Sdk& sdk) {
  const std::optional<std::string> path = env_text("GX_STREAM");
  if (!path) return;
  // The frame is checked before any file is made.
  const std::optional<std::uint64_t> detail_frame = checked_setting<std::uint64_t>("GX_DETAIL", "GX_DETAIL=FRAME");
  std::unique_ptr<std::ostream> stream = create_trace_file(*path);
  std::unique_ptr<std::ostream> detail;
  // With GX_STREAM=trace and GX_DETAIL=120 the second file is trace.120.
  if (detail_frame) detail = create_trace_file(fmt::format("{}.{}", *path, *detail_frame));
  // Both streams are handed over. Without a detail frame the number passed is 0 and the detail
  // stream is null, so the null stream is what tells this from a chosen frame 0.
  sdk::set_gx_stream(sdk, std::move(stream), detail_frame.value_or(0), std::move(detail));
}

FifoLogFrames parse_fifo_log_frames(std::string_view text) {
  FifoLogFrames frames;
  const std::size_t comma = text.find(',');
  // Without a comma this takes the whole text, so a bad START is reported before a missing COUNT.
  // The text 10,5 gives first 10 and count 5.
  frames.first = checked_decimal<std::uint64_t>(trim_white_space(text.substr(0, comma)), "START");
  if (comma == std::string_view::npos) vozaz("COUNT: missing");
  frames.count = checked_decimal<std::uint64_t>(trim_white_space(text.substr(comma + 1)), "COUNT");
  return frames;
}

void install_fifo_log_setting(sdk::Sdk& sdk) {
  const std::optional<std::string> path = env_text("GX_JQF");
  if (!path) return;
  const std::optional<std::string> frames_text = env_text("GX_JQF_FRAMES");
  const FifoLogFrames frames = frames_text ? parse_fifo_log_frames(*frames_text) : FifoLogFrames{};
  sdk::set_fifo_log(sdk, *path, frames.first, frames.count);
}

std::vector<std::uint8_t> parse_bp_registers(std::string_view text) {
  std::vector<std::uint8_t> registers;
  for (const std::string_view item : comma_items(text)) {
    const std::optional<std::uint8_t> reg = parse_hex_byte(item);
    // The first bad item ends the run, so a list is never taken in part.
    if (!reg) vozaz(fmt::format("GX_TRACE_BP=E0,64: not a hexadecimal byte: {}", item));
    registers.push_back(*reg);
  }
  return registers;
}

void install_bp_trace_setting(sdk::Sdk& sdk) {
  if (const std::optional<std::string> text = env_text("GX_TRACE_BP")) sdk::set_bp_trace(sdk, parse_bp_registers(*text));
}

}  // namespace korv::run
