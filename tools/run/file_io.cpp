#include "run/file_io.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "run/utf8_text.h"
#include "sdk/card_file.h"

namespace korv::run {
namespace {

std::FILE* create_file(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

std::variant<std::vector<std::uint8_t>, FileError> read_file_bytes(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return FileError{error.message(), error == std::errc::no_such_file_or_directory};
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileError{std::make_error_code(std::errc::io_error).message()};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
    return FileError{std::make_error_code(std::errc::io_error).message()};
  return bytes;
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  return sdk::replace_card_file(path, temporary, bytes);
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
  std::FILE* file = create_file(path);
  if (!file) return FileError{system_error_text()};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const std::string write_error = written ? std::string() : system_error_text();
  const bool closed = std::fclose(file) == 0;
  if (!written) return FileError{write_error};
  if (!closed) return FileError{system_error_text()};
  return std::monostate{};
}

bool file_exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status);
}

std::FILE* create_binary_file(const std::string& path) { return create_file(path_from_utf8(path)); }

std::string system_error_text() { return std::generic_category().message(errno); }

}  // namespace korv::run
