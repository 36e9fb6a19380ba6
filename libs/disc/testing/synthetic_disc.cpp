/*
 * Lays out and fills plain disc images for tests, and supplies the standard contents to put in
 * them. `build_disc` first fixes every position: the apploader, the executable, the file table and
 * then the files, each by default after what precedes it. It refuses overlaps before it allocates
 * the image, then copies the contents in and generates the padding runs. The file table's size is
 * needed before the file offsets are known, so the directory tree is counted first and turned into
 * table bytes only once the files are placed.
 */
#include "disc/testing/synthetic_disc.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "disc/padding.h"
#include "mem/memory.h"

const korv::testing::GuestCode& guest_code_synthetic_apploader();
const korv::testing::GuestCode& guest_code_synthetic_game();

namespace korv::test_disc {
namespace {

// The header and the bi2 area together take 0x2440 bytes, which is exactly `kApploaderOffset`.
constexpr u64 kHeaderSize = 0x440;
constexpr u64 kBi2Size = 0x2000;
constexpr u64 kApploaderHeaderSize = 0x20;
constexpr u32 kDiscMagic = 0xC2339F3D;
constexpr u64 kFileAlignment = 0x8000;

u64 align_up(u64 value, u64 alignment) { return (value + alignment - 1) / alignment * alignment; }

// The file table's directory tree, children ordered by name.
struct Node {
  // Null for a directory. For a file it points into the caller's list, which must outlive the
  // tree.
  const DiscFile* file = nullptr;
  std::size_t file_index = 0;
  std::map<std::string, Node> children;
};

Node file_tree(const std::vector<DiscFile>& files) {
  Node root;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Node* node = &root;
    std::string_view path = files[i].path;
    // Each turn takes one directory name off the front and steps into that node, creating it if
    // needed. "audio/tone.bin" goes through "audio" and leaves "tone.bin" as the leaf name.
    for (std::size_t slash; (slash = path.find('/')) != std::string_view::npos; path.remove_prefix(slash + 1)) {
      node = &node->children[std::string(path.substr(0, slash))];
      if (node->file) throw std::invalid_argument("a file is used as a directory: " + files[i].path);
    }
    Node& leaf = node->children[std::string(path)];
    // Refuses an empty last component ("a/"), a path given twice, and a file whose name is already
    // a directory, as when "a" comes after "a/b". The check in the loop catches the opposite
    // order.
    if (path.empty() || leaf.file || !leaf.children.empty()) {
      throw std::invalid_argument("bad or repeated file path: " + files[i].path);
    }
    leaf.file = &files[i];
    leaf.file_index = i;
  }
  return root;
}

// Adds one entry and a zero-terminated name for each node below this one, but not for the node
// itself, so the caller counts the root. The totals must match what `FstWriter` emits, because the
// layout reserves exactly that much space.
void count_entries(const Node& node, u64& entries, u64& names) {
  for (const auto& [name, child] : node.children) {
    ++entries;
    names += name.size() + 1;
    count_entries(child, entries, names);
  }
}

struct FstWriter {
  std::vector<u8> entries;
  std::vector<u8> names;
  const std::vector<PlacedFile>& placed;

  u32 entry_count() const { return static_cast<u32>(entries.size() / 12); }

  // Appends one 12-byte entry and its name. The first word holds the flag in its top byte and the
  // offset of the name in the low 24 bits. The other two words are the disc offset and size for a
  // file, or the parent's index and the end index for a directory.
  void add(u8 flags, u32 a, u32 b, const std::string& name) {
    u32 name_offset = static_cast<u32>(names.size());
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
    std::size_t at = entries.size();
    entries.resize(at + 12);
    mem::store_be32(&entries[at], u32{flags} << 24 | name_offset);
    mem::store_be32(&entries[at + 4], a);
    mem::store_be32(&entries[at + 8], b);
  }

  // Writes the tree depth first, so a directory's descendants directly follow its own entry.
  void add_children(const Node& node, u32 parent) {
    for (const auto& [name, child] : node.children) {
      if (child.file) {
        const PlacedFile& file = placed[child.file_index];
        add(0, static_cast<u32>(file.offset), static_cast<u32>(file.size), name);
      } else {
        u32 index = entry_count();
        add(1, parent, 0, name);
        add_children(child, index);
        // The end index, one past the last descendant, is known only after the recursion, so the 0
        // written above is replaced here. In the standard disc "audio" is entry 1 and "tone.bin"
        // entry 2, so the end index of "audio" is 3. The entry is found again by index because
        // `entries` may have been reallocated.
        mem::store_be32(&entries[index * 12 + 8], entry_count());
      }
    }
  }
};

std::vector<u8> build_fst(const Node& root, const std::vector<PlacedFile>& placed) {
  FstWriter writer{{}, {}, placed};
  // The root is entry 0. It has the directory flag but adds no name, and its last word becomes the
  // total number of entries.
  writer.entries.resize(12);
  mem::store_be32(&writer.entries[0], 0x01000000);
  writer.add_children(root, 0);
  mem::store_be32(&writer.entries[8], writer.entry_count());
  std::vector<u8> fst = std::move(writer.entries);
  fst.insert(fst.end(), writer.names.begin(), writer.names.end());
  return fst;
}

struct Extent {
  u64 start;
  u64 end;
  std::string what;
};

// Sorts its own copy by start. Comparing neighbours is enough, because the ends also rise as long
// as no overlap has been found. Extents that merely touch are accepted.
void check_disjoint(std::vector<Extent> extents) {
  std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < extents.size(); ++i) {
    if (extents[i].start < extents[i - 1].end) {
      throw std::invalid_argument(extents[i - 1].what + " overlaps " + extents[i].what);
    }
  }
}

}  // namespace

Apploader standard_apploader() {
  const korv::testing::GuestCode& code = guest_code_synthetic_apploader();
  Apploader apploader;
  apploader.code.assign(code.bytes.begin(), code.bytes.end());
  apploader.entry = code.symbol("apploader_entry");
  apploader.trailer.assign(0x20, 0xA5);
  return apploader;
}

const korv::testing::GuestCode& standard_game() { return guest_code_synthetic_game(); }

std::vector<u8> standard_main_executable() {
  const korv::testing::GuestCode& code = standard_game();
  return {code.bytes.begin(), code.bytes.end()};
}

std::vector<u8> random_bytes(std::size_t size, u64 seed) {
  std::vector<u8> bytes(size);
  // The added 1 gives seed 0 a nonzero state. From a zero state the shifts and xors below would
  // produce nothing but zeros.
  u64 state = seed * 0x9E3779B97F4A7C15u + 1;
  for (std::size_t i = 0; i < size; ++i) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    bytes[i] = static_cast<u8>((state * 0x2545F4914F6CDD1Du) >> 56);
  }
  return bytes;
}

DiscSpec standard_disc_spec() {
  DiscSpec spec;
  spec.apploader = standard_apploader();
  spec.main_executable = standard_main_executable();
  constexpr std::size_t kHalf = 0x280000;
  std::vector<u8> pattern = random_bytes(kHalf, 1);
  pattern.resize(2 * kHalf);
  for (std::size_t i = kHalf; i < pattern.size(); ++i) {
    // The cast keeps the low byte of the sum. The value rises by 7 from byte to byte, with a
    // further step of 13 every 256 bytes: the half begins with 0x28, then 0x2F.
    pattern[i] = static_cast<u8>(i * 7 + (i >> 8) * 13 + (i >> 16));
  }
  spec.files.push_back({"pattern.bin", std::move(pattern), std::nullopt});
  spec.files.push_back({"zero.bin", std::vector<u8>(0x280000, 0), std::nullopt});
  spec.files.push_back({"audio/tone.bin", random_bytes(40000, 2), std::nullopt});
  const char notes[] = "A disc built for tests.\n";
  // The -1 leaves out the string's terminating zero.
  spec.files.push_back({"notes.txt", std::vector<u8>(notes, notes + sizeof notes - 1), std::nullopt});
  spec.image_size = 0xC00000;
  return spec;
}

BuiltDisc build_disc(const DiscSpec& spec) {
  if (spec.game_id.size() != 6) throw std::invalid_argument("the game id has six characters");
  // The name field runs from 0x20 to 0x400. The strict limit allows at most 991 characters, so a
  // zero byte always remains after the name.
  if (spec.game_name.size() >= 0x400 - 0x20) throw std::invalid_argument("the game name is too long");
  const Apploader& apploader = spec.apploader;
  u64 apploader_end = kApploaderOffset + kApploaderHeaderSize + apploader.code.size() + apploader.trailer.size();

  BuiltDisc disc;
  disc.dol_offset = spec.dol_offset.value_or(align_up(apploader_end, 0x100));
  u64 dol_end = disc.dol_offset + spec.main_executable.size();
  disc.fst_offset = spec.fst_offset.value_or(align_up(dol_end, 0x100));
  Node tree = file_tree(spec.files);
  u64 entries = 1, names = 0;
  count_entries(tree, entries, names);
  // Entries have a fixed size, so the counts alone give the table's length: 12 bytes for each
  // entry, plus the names.
  disc.fst_size = entries * 12 + names;

  std::vector<Extent> extents = {
      {0, kHeaderSize + kBi2Size, "the disc header"},
      {kApploaderOffset, apploader_end, "the apploader"},
      {disc.dol_offset, dol_end, "the main executable"},
      {disc.fst_offset, disc.fst_offset + disc.fst_size, "the file table"},
  };
  u64 cursor = disc.fst_offset + disc.fst_size;
  for (const DiscFile& file : spec.files) {
    // `cursor` is the furthest end so far. A file with a fixed offset can push it forward but
    // never back, so later files without an offset land beyond it. A cursor of 0x12345 gives
    // offset 0x18000.
    u64 offset = file.offset.value_or(align_up(cursor, kFileAlignment));
    disc.files.push_back({file.path, offset, file.bytes.size()});
    extents.push_back({offset, offset + file.bytes.size(), file.path});
    cursor = std::max(cursor, offset + file.bytes.size());
  }
  for (const PaddingRun& run : spec.padding) {
    extents.push_back({run.offset, run.offset + run.size, "a padding run"});
    cursor = std::max(cursor, run.offset + run.size);
  }
  // Must come before the copying below, where a later item would silently overwrite an earlier
  // one.
  check_disjoint(extents);
  u64 size = spec.image_size ? spec.image_size : align_up(cursor, kFileAlignment);
  if (size < cursor) throw std::invalid_argument("the image size is smaller than its contents");

  std::vector<u8>& image = disc.image;
  // Whatever is not written below stays zero, including the bi2 area and the gaps between items.
  image.assign(size, 0);
  std::memcpy(&image[0], spec.game_id.data(), 6);
  image[6] = spec.disc_number;
  image[7] = spec.revision;
  mem::store_be32(&image[0x1C], kDiscMagic);
  std::memcpy(&image[0x20], spec.game_name.data(), spec.game_name.size());
  mem::store_be32(&image[0x420], static_cast<u32>(disc.dol_offset));
  mem::store_be32(&image[0x424], static_cast<u32>(disc.fst_offset));
  mem::store_be32(&image[0x428], static_cast<u32>(disc.fst_size));
  // This second size is the maximum. The guest apploader subtracts it from the top of memory to
  // place the table, and there is a single disc, so both sizes are equal.
  mem::store_be32(&image[0x42C], static_cast<u32>(disc.fst_size));

  u8* header = &image[kApploaderOffset];
  // At most 15 characters are copied, so the 16-byte date field before the entry word at 0x10
  // keeps a terminating zero.
  std::memcpy(header, apploader.date.data(), std::min<std::size_t>(apploader.date.size(), 15));
  mem::store_be32(header + 0x10, apploader.entry);
  mem::store_be32(header + 0x14, static_cast<u32>(apploader.code.size()));
  mem::store_be32(header + 0x18, static_cast<u32>(apploader.trailer.size()));
  u8* code = header + kApploaderHeaderSize;
  std::copy(apploader.code.begin(), apploader.code.end(), code);
  std::copy(apploader.trailer.begin(), apploader.trailer.end(), code + apploader.code.size());

  std::copy(spec.main_executable.begin(), spec.main_executable.end(), image.data() + disc.dol_offset);
  // Needs the final offsets in `disc.files`, whose order matches the file indexes stored in the
  // tree.
  std::vector<u8> fst = build_fst(tree, disc.files);
  std::copy(fst.begin(), fst.end(), image.data() + disc.fst_offset);
  for (std::size_t i = 0; i < spec.files.size(); ++i) {
    std::copy(spec.files[i].bytes.begin(), spec.files[i].bytes.end(), image.data() + disc.files[i].offset);
  }
  for (const PaddingRun& run : spec.padding) {
    disc::PaddingGenerator padding(std::span<const u8, 68>(run.seed));
    // The generator's position counts from the last 32 KiB boundary, so a run at 0xA09000 first
    // skips 0x1000 bytes.
    padding.skip(run.offset % 0x8000);
    padding.generate(std::span(image.data() + run.offset, run.size));
  }
  return disc;
}

void write_file(const std::filesystem::path& path, std::span<const u8> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<u8> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace korv::test_disc
