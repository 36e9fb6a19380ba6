#pragma once
// The output files of the developer tools, each written whole wherever the
// run stops: a flushed file writes out every line or record as it comes; a
// compressed file is one zstd stream made under "{path}.part" and renamed to
// its path when it is closed. A file that cannot be created is fatal
// "{path}: {error}", a later failed write "writing {path}: {error}". Once
// closed, a file takes no more writes.
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ints.h"

namespace korv::run {

class FlushedFile {
 public:
  explicit FlushedFile(std::string path);
  FlushedFile(const FlushedFile&) = delete;
  FlushedFile& operator=(const FlushedFile&) = delete;
  ~FlushedFile();

  void write(std::span<const u8> bytes);
  // The text and a line end.
  void write_line(std::string_view text);
  void close();

 private:
  std::string path_;
  std::FILE* file_;
};

class CompressedFile {
 public:
  explicit CompressedFile(std::string path);
  CompressedFile(const CompressedFile&) = delete;
  CompressedFile& operator=(const CompressedFile&) = delete;
  ~CompressedFile();

  void write(std::span<const u8> bytes);
  // Ends the stream and gives the file its name.
  void close();

 private:
  void compress(std::span<const u8> bytes, bool end);
  [[noreturn]] void fail() const;

  std::string path_;
  std::FILE* file_;
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<u8> out_;
};

// Big-endian numbers appended to a record.
void put_be32(std::vector<u8>& out, u32 value);
void put_be64(std::vector<u8>& out, u64 value);

}  // namespace korv::run
