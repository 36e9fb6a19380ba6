/*
 * Picks the reader for an image from its first four bytes and hands the file over to it; the plain
 * reader, which passes offsets straight through, takes whatever no signature claims.
 */
#include "disc/container.h"

#include <cstring>

namespace korv::disc {
namespace {

// A plain image is the disc byte for byte.
class PlainImage final : public Container {
 public:
  explicit PlainImage(ImageFile file) : file_(std::move(file)) {}
  u64 disc_size() const override { return file_.size(); }
  void read(u64 offset, std::span<u8> out) override { file_.read(offset, out, "disc data"); }

 private:
  ImageFile file_;
};

}  // namespace

std::unique_ptr<Container> open_plain(ImageFile file) {
  return std::make_unique<PlainImage>(std::move(file));
}

std::unique_ptr<Container> open_container(ImageFile file) {
  u8 magic[4] = {};
  // A shorter file leaves the zeros in place, which match no signature, so it opens as plain.
  if (file.size() >= sizeof magic) file.read(0, magic, "the file signature");
  auto is = [&](const char* text) { return std::memcmp(magic, text, sizeof magic) == 0; };
  if (is("CISO")) return open_ciso(std::move(file));
  // Read as little-endian, this matches the file bytes 01 C0 0B B1.
  if (load_le32(magic) == 0xB10BC001) return open_gcz(std::move(file));
  if (is("WIA\x01") || is("RVZ\x01")) return open_wia(std::move(file));
  if (is("WBFS")) return open_wbfs(std::move(file));
  return open_plain(std::move(file));
}

}  // namespace korv::disc
