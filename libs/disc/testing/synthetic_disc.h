#pragma once
// A test tool, not part of the program: builds plain disc images laid out
// like the console's discs (header, bi2, apploader, main executable, file
// table and files), with a guest apploader and game compiled for the
// console at build time, so that tests and later boot tests have a disc the
// real boot sequence can run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "testing/guest_code.h"
#include "base/ints.h"

namespace korv::test_disc {

inline constexpr u64 kApploaderOffset = 0x2440;
inline constexpr u32 kApploaderBase = 0x81200000;

struct Apploader {
  std::vector<u8> code;  // linked to run at kApploaderBase
  u32 entry = 0;         // guest address of its entry function
  std::vector<u8> trailer;
  std::string date = "2024/01/01";
};

struct DiscFile {
  std::string path;            // "dir/name", directories made as needed
  std::vector<u8> bytes;
  std::optional<u64> offset;   // on the disc; by default the next 32 KiB boundary
};

// A run of disc padding: the bytes the padding generator makes from `seed`
// after skipping (offset mod 0x8000) bytes, as the RVZ format regenerates it.
struct PaddingRun {
  u64 offset;
  u64 size;
  std::array<u8, 68> seed;
};

struct DiscSpec {
  std::string game_id = "VNTR77";  // six characters
  u8 disc_number = 0;
  u8 revision = 2;
  std::string game_name = "Vantor synthetic test disc";
  Apploader apploader;
  std::vector<u8> main_executable;  // the executable file
  std::optional<u64> dol_offset;    // by default after the apploader
  std::optional<u64> fst_offset;    // by default after the executable
  std::vector<DiscFile> files;
  std::vector<PaddingRun> padding;
  u64 image_size = 0;               // 0: the end of the last item, rounded up to 32 KiB
};

struct PlacedFile {
  std::string path;
  u64 offset;
  u64 size;
};

struct BuiltDisc {
  std::vector<u8> image;
  u64 dol_offset;
  u64 fst_offset;
  u64 fst_size;
  std::vector<PlacedFile> files;  // in the order of DiscSpec::files
};

// The apploader of guest/apploader.c: it loads the executable's sections
// and the file table (whose address and size it stores at 0x80000038 and
// 0x8000003C) and reports "synthetic apploader" and "loaded N sections".
Apploader standard_apploader();
// guest/game_start.s and guest/game.c as an executable file, and its symbols.
std::vector<u8> standard_main_executable();
const korv::testing::GuestCode& standard_game();

// The standard apploader and game with these files: "pattern.bin" (5 MiB,
// random data, then data that compresses well), "zero.bin" (2.5 MiB of
// zeros), "audio/tone.bin" and "notes.txt"; image size 12 MiB.
DiscSpec standard_disc_spec();

// Lays out and fills the image. Throws std::invalid_argument for a DiscSpec
// that cannot be laid out (overlaps, a bad game id).
BuiltDisc build_disc(const DiscSpec& spec);

// Deterministic test data.
std::vector<u8> random_bytes(std::size_t size, u64 seed);

void write_file(const std::filesystem::path& path, std::span<const u8> bytes);
std::vector<u8> read_file(const std::filesystem::path& path);

}  // namespace korv::test_disc
