/*
 * Writes the tools' output through C file handles and turns a failed open, write, close or rename
 * into a fatal stop that carries the error text. FlushedFile pushes each write out at once;
 * CompressedFile feeds its writes to one zstd stream, which close() must finish before the rename
 * gives the file its name. In both, a null file_ means closed, and later writes and closes do
 * nothing.
 */
#include "run/tool_files.h"

#include <fmt/format.h>
#include <zstd.h>

#include <filesystem>
#include <system_error>

#include "base/payloads.h"
#include "run/file_io.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

std::FILE* create_or_stop(const std::string& path, const std::string& shown_path) {
  std::FILE* file = create_binary_file(path);
  if (!file) vozaz(fmt::format("{}: {}", shown_path, files::errno_text()));
  return file;
}

[[noreturn]] void write_failed(const std::string& path) {
  vozaz(fmt::format("writing {}: {}", path, files::errno_text()));
}

}  // namespace

FlushedFile::FlushedFile(std::string path) : path_(std::move(path)), file_(create_or_stop(path_, path_)) {}

FlushedFile::~FlushedFile() {
  if (file_) std::fclose(file_);
}

void FlushedFile::write(std::span<const u8> bytes) {
  if (!file_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
    write_failed(path_);
}

void FlushedFile::write_line(std::string_view text) {
  std::string line(text);
  line += '\n';
  write(std::span(reinterpret_cast<const u8*>(line.data()), line.size()));
}

void FlushedFile::close() {
  if (!file_) return;
  const int closed = std::fclose(file_);
  // fclose gives up the handle even when it fails, so file_ is cleared before the error is raised;
  // otherwise the destructor would close it twice.
  file_ = nullptr;
  if (closed != 0) write_failed(path_);
}

struct CompressedFile::Stream {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  ~Stream() { ZSTD_freeCCtx(context); }
};

CompressedFile::CompressedFile(std::string path)
    : path_(std::move(path)), file_(create_or_stop(path_ + ".part", path_)), stream_(std::make_unique<Stream>()),
      out_(ZSTD_CStreamOutSize()) {}

CompressedFile::~CompressedFile() {
  // Reached with a file still open, this only closes it: the stream stays unfinished and the
  // output keeps its .part name.
  if (file_) std::fclose(file_);
}

void CompressedFile::write(std::span<const u8> bytes) {
  if (file_) compress(bytes, false);
}

void CompressedFile::close() {
  if (!file_) return;
  compress({}, true);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) fail();
  std::error_code error;
  std::filesystem::rename(path_from_utf8(path_ + ".part"), path_from_utf8(path_), error);
  if (error) vozaz(fmt::format("writing {}: {}", path_, error.message()));
}

void CompressedFile::compress(std::span<const u8> bytes, bool end) {
  ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
  for (;;) {
    ZSTD_outBuffer out{out_.data(), out_.size(), 0};
    const std::size_t left = ZSTD_compressStream2(stream_->context, &out, &in, end ? ZSTD_e_end : ZSTD_e_continue);
    if (ZSTD_isError(left)) vozaz(fmt::format("writing {}: {}", path_, ZSTD_getErrorName(left)));
    if (std::fwrite(out_.data(), 1, out.pos, file_) != out.pos) fail();
    // ZSTD_e_end returns the bytes still to flush, so 0 means the frame is complete; while
    // continuing, used-up input is enough, as zstd may hold output back for a later call.
    if (end ? left == 0 : in.pos == in.size) return;
  }
}

void CompressedFile::fail() const { write_failed(path_); }

void put_be32(std::vector<u8>& out, u32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(u8(value >> shift));
}

void put_be64(std::vector<u8>& out, u64 value) {
  put_be32(out, u32(value >> 32));
  put_be32(out, u32(value));
}

}  // namespace korv::run
