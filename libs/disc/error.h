#pragma once
// Errors of the disc layer. Nothing here is fatal: every failure is a value
// the caller decides about (the shell refuses the image, the game thread
// goes on without a parsed executable, a disc read turns it into a stop).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include "base/ints.h"

namespace korv::disc {

// A read of disc bytes that could not be served.
struct IoError {
  enum class Kind : u8 {
    unexpected_eof,  // the disc ended before the buffer was full
    other,           // the file or its container failed; `text` says how
  };
  Kind kind;
  std::string text;
};

// The text of `IoError::Kind::unexpected_eof`.
inline constexpr const char* kFailedToFillBuffer = "failed to fill whole buffer";

struct DiscError {
  // The image reader's own error: the file could not be opened or is not a
  // readable disc image; `text` names the file and what is wrong with it.
  struct Disc {
    std::string text;
  };
  struct Io {
    IoError error;
  };
  // A failed guest-memory access.
  struct Unmapped {
    u32 address;
    u32 size;
  };
  struct WrongGame {
    std::string game_id;  // "[invalid]" when the id bytes are not UTF-8
    u8 revision;
  };
  struct WrongExecutable {
    std::string found_sha1;  // 40 lower-case hexadecimal characters
  };
  struct InvalidDol {
    const char* reason;
  };
  struct InvalidFst {
    const char* reason;
  };
  struct NoFile {
    std::string path;
  };

  using Payload =
      std::variant<Disc, Io, Unmapped, WrongGame, WrongExecutable, InvalidDol, InvalidFst, NoFile>;
  Payload payload;

  // The error as it displays itself.
  std::string text() const;
};

// A value or the disc error that prevented it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::in_place_index<0>, std::move(value)) {}
  Result(DiscError error) : value_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return value_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(value_); }
  const T& value() const& { return std::get<0>(value_); }
  T&& value() && { return std::get<0>(std::move(value_)); }
  const DiscError& error() const { return std::get<1>(value_); }

 private:
  std::variant<T, DiscError> value_;
};

}  // namespace korv::disc
