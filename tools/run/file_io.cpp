/*
 * Turns system failures into values the caller can test: an error text, a null handle or false.
 * Replacing goes through a second file and a rename, while write_file_bytes writes into the target
 * itself.
 */
#include "run/file_io.h"

#include <system_error>

#include "run/utf8_text.h"

namespace korv::run {

std::optional<std::string> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  // Appends to the whole name, so a.bin gives a.bin.new in the same folder.
  temporary += ".new";
  const auto replaced = files::replace_file(path, temporary, bytes);
  if (const FileError* error = std::get_if<FileError>(&replaced)) return error->text;
  return std::nullopt;
}

std::variant<std::monostate, FileError> copy_file_over(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return FileError{error.message()};
  return std::monostate{};
}

std::variant<std::monostate, FileError> write_file_bytes(const std::filesystem::path& path,
                                                         std::span<const std::uint8_t> bytes) {
  std::FILE* file = files::create_for_writing(path);
  if (!file) return FileError{files::errno_text()};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Taken before fclose, which may overwrite errno.
  const std::string write_error = written ? std::string() : files::errno_text();
  // Closes after a short write too, so the handle is not leaked. Buffered bytes may go out only
  // here, so this can fail although fwrite took them all.
  const bool closed = std::fclose(file) == 0;
  if (!written) return FileError{write_error};
  if (!closed) return FileError{files::errno_text()};
  return std::monostate{};
}

bool file_exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A missing file gives false whether it shows in the error code or only in the status.
  return !error && std::filesystem::exists(status);
}

std::FILE* create_binary_file(const std::string& path) { return files::create_for_writing(path_from_utf8(path)); }

}  // namespace korv::run
