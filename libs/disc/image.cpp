/*
 * Opens a disc image and reads from it, turning FormatError and std::bad_alloc from the container
 * layer into returned errors. open_disc_image checks the disc's size and magic word and keeps its
 * header. read_main_executable takes the executable's offset from that kept header, and both of
 * its reads go through read_disc_at, which clamps each range to the disc before the container sees
 * it.
 */
#include "disc/image.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

#include "disc/container.h"
#include "disc/dol.h"
#include "mem/memory.h"

namespace korv::disc {
namespace {

constexpr u32 kDiscMagicOffset = 0x1C;
constexpr u32 kDiscMagic = 0xC2339F3D;
constexpr u32 kDolOffsetField = 0x420;
// Nothing larger fits in main memory, so nothing larger is a real executable.
constexpr u64 kMaxDolSize = mem::kRamSize;

DiscError reader_error(std::string text) { return DiscError{DiscError::Disc{std::move(text)}}; }

constexpr const char* kOutOfMemory = "not enough memory to read the image";

}  // namespace

DiscImage::DiscImage(std::string path, std::unique_ptr<Container> container, std::vector<u8> header)
    : path_(std::move(path)), container_(std::move(container)), header_(std::move(header)) {}
// The moves and the destructor are defined here, where container.h makes Container complete:
// destroying a unique_ptr needs the full type, and the header only declares it.
DiscImage::DiscImage(DiscImage&&) noexcept = default;
DiscImage& DiscImage::operator=(DiscImage&&) noexcept = default;
DiscImage::~DiscImage() = default;

u64 DiscImage::size() const { return container_->disc_size(); }
u64 DiscImage::groups_decoded() const { return container_->groups_decoded(); }

Result<DiscImage> open_disc_image(const std::filesystem::path& path) {
  try {
    ImageFile file = ImageFile::open(path);
    // Copied now, because the file is moved into the container on the next line.
    std::string name = file.name();
    std::unique_ptr<Container> container = open_container(std::move(file));
    if (container->disc_size() < kDiscHeaderSize) {
      return reader_error(fmt::format("not a disc image: its {} bytes are too few for a disc header",
                                      container->disc_size()));
    }
    std::vector<u8> header(kDiscHeaderSize);
    container->read(0, header);
    u32 magic = mem::load_be32(&header[kDiscMagicOffset]);
    if (magic != kDiscMagic) {
      return reader_error(fmt::format(
          "not a disc image of this console (the word at 0x1C is 0x{:08X}, not 0x{:08X})",
          magic, kDiscMagic));
    }
    return DiscImage(name, std::move(container), std::move(header));
  } catch (const FormatError& error) {
    return reader_error(error.text);
  } catch (const std::bad_alloc&) {
    return reader_error(kOutOfMemory);
  }
}

std::optional<IoError> read_disc_at(DiscImage& disc, u64 offset, std::span<u8> buffer) {
  u64 size = disc.size();
  // Testing offset >= size first keeps size - offset from wrapping. On a 1,000-byte disc a 16-byte
  // read at 990 fills 10 bytes and then reports unexpected_eof; if the container fails on those
  // 10, that error is returned instead.
  std::size_t available =
      offset >= size ? 0 : static_cast<std::size_t>(std::min<u64>(buffer.size(), size - offset));
  try {
    if (available > 0) disc.container_->read(offset, buffer.first(available));
  } catch (const FormatError& error) {
    return IoError{IoError::Kind::other, error.text};
  } catch (const std::bad_alloc&) {
    return IoError{IoError::Kind::other, kOutOfMemory};
  }
  if (available < buffer.size()) return IoError{IoError::Kind::unexpected_eof, kFailedToFillBuffer};
  return std::nullopt;
}

Result<std::vector<u8>> read_main_executable(DiscImage& disc) {
  // The field at 0x420 lies inside the 0x440 bytes that open_disc_image made sure of, so it needs
  // no bounds check.
  u64 offset = mem::load_be32(&disc.header()[kDolOffsetField]);
  u8 header[kDolHeaderSize];
  if (auto error = read_disc_at(disc, offset, header)) {
    if (error->kind == IoError::Kind::unexpected_eof) {
      return reader_error(fmt::format("the main executable's header at 0x{:X} lies past the end of the disc", offset));
    }
    return reader_error(fmt::format("the main executable's header at 0x{:X} cannot be read: {}", offset, error->text));
  }
  // The file ends where its furthest section ends.
  u64 size = kDolHeaderSize;
  for (u32 slot = 0; slot < kDolSlots; ++slot) {
    // The table positions are those parse_dol uses, and section offsets count from the start of
    // the executable. section_size is 64 bits wide so that the sum cannot wrap. Sections of 0x2000
    // bytes at 0x100 and 0x40 bytes at 0x2100 give a size of 0x2140.
    u64 section_size = mem::load_be32(&header[0x90 + 4 * slot]);
    if (section_size != 0) size = std::max(size, mem::load_be32(&header[4 * slot]) + section_size);
  }
  // Has to come before the allocation: a damaged header can claim nearly 8 GiB.
  if (size > kMaxDolSize) {
    return reader_error(fmt::format("the main executable at 0x{:X} claims {} bytes, more than main memory holds", offset, size));
  }
  try {
    std::vector<u8> bytes(size);
    if (auto error = read_disc_at(disc, offset, bytes)) {
      if (error->kind == IoError::Kind::unexpected_eof) {
        return reader_error(fmt::format("the main executable ({} bytes at 0x{:X}) extends past the end of the disc", size, offset));
      }
      return reader_error(fmt::format("the main executable ({} bytes at 0x{:X}) cannot be read: {}", size, offset, error->text));
    }
    return bytes;
  } catch (const std::bad_alloc&) {
    return reader_error(kOutOfMemory);
  }
}

}  // namespace korv::disc
