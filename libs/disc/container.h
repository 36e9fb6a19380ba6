#pragma once
// A container format decoded into the disc it holds. Each format opens its
// file, checks its tables at once (so a bad image is refused when opened,
// not in the middle of a run) and serves reads of the decoded disc.
#include <memory>
#include <span>

#include "disc/image_file.h"

namespace korv::disc {

// Size of a full disc of this console. Containers that do not record the
// disc size (CISO, WBFS) present a disc of this size, or larger when their
// block map reaches further.
inline constexpr u64 kFullDiscSize = 0x57058000;

class Container {
 public:
  virtual ~Container() = default;
  virtual u64 disc_size() const = 0;
  // Fills `out` from disc offset `offset`; the range lies inside the disc.
  // Throws FormatError.
  virtual void read(u64 offset, std::span<u8> out) = 0;
  // Groups or blocks decompressed so far.
  virtual u64 groups_decoded() const { return 0; }
};

// Chooses the format by the file's first bytes: a container signature, or
// else a plain image.
std::unique_ptr<Container> open_container(ImageFile file);

std::unique_ptr<Container> open_plain(ImageFile file);
std::unique_ptr<Container> open_ciso(ImageFile file);
std::unique_ptr<Container> open_gcz(ImageFile file);
std::unique_ptr<Container> open_wia(ImageFile file);  // WIA and RVZ
std::unique_ptr<Container> open_wbfs(ImageFile file);

inline u32 load_le32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

inline u64 load_le64(const u8* p) { return load_le32(p) | static_cast<u64>(load_le32(p + 4)) << 32; }

}  // namespace korv::disc
