// Host files: what is refused without waiting, links, read-only files,
// identity, and whole-file replacement.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "files/host_file.h"
#include "files/temporary_file.h"
#include "testing/temp_path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korv::files {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and helpers that build paths, files and links below it. gtest
// makes a new fixture object for each test and runs SetUp before the body and TearDown after it,
// so tests can reuse plain names such as "file" without meeting each other's leftovers.
class HostFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korv::testing::temp_path("korv_files");
    // Clears whatever an interrupted run may have left under the same path; a missing folder is no
    // error here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload taking an error code keeps a failed clean-up from throwing out of TearDown.
    std::error_code ignored;
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  fs::path at(const char* name) const { return dir_ / name; }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and the
  // next line can read it. The parent folder must already exist, because an ofstream does not
  // create one and a failed open goes unreported here.
  void write(const char* name, const std::string& text) const { std::ofstream(at(name), std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string.
  std::string text_of(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Symbolic links need a privilege on some systems.
  bool link(const fs::path& target, const char* name) const {
    // A relative target is stored as given and resolved from the folder holding the link, not from
    // the working directory.
    std::error_code error;
    fs::create_symlink(target, at(name), error);
    return !error;
  }

  fs::path dir_;
};

// A successful read gives "(read)", so a wrong outcome shows up as a text mismatch instead of an
// exception from std::get.
std::string error_of(const std::variant<std::vector<u8>, FileError>& read) {
  const FileError* error = std::get_if<FileError>(&read);
  return error ? error->text : "(read)";
}

TEST_F(HostFileTest, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
  write("file", "abcdef");
  EXPECT_EQ(std::get<std::vector<u8>>(read_file_bytes(at("file"))), (std::vector<u8>{'a', 'b', 'c', 'd', 'e', 'f'}));
  EXPECT_EQ(std::get<std::vector<u8>>(read_file_bytes(at("file"), 2)), (std::vector<u8>{'a', 'b'}));
  // A limit of 0 still counts as a successful read and gives an empty vector, not an error.
  EXPECT_EQ(std::get<std::vector<u8>>(read_file_bytes(at("file"), 0)), std::vector<u8>{});

  EXPECT_EQ(error_of(read_file_bytes(dir_)), kNotARegularFile);
  EXPECT_EQ(error_of(read_file_bytes(at("missing"))), std::generic_category().message(ENOENT));
#ifndef _WIN32
  // A named pipe without a writer would make a plain open wait for ever.
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  EXPECT_EQ(error_of(read_file_bytes(at("pipe"))), kNotARegularFile);
  // This device never reaches an end, so reading it whole would not finish.
  EXPECT_EQ(error_of(read_file_bytes("/dev/zero")), kNotARegularFile);
#endif
}

TEST_F(HostFileTest, ReadsAtPositions) {
  write("file", "0123456789");
  // The variant owns the open file and must outlive the reference taken from it on the next line.
  auto opened = ReadableFile::open(at("file"));
  const ReadableFile& file = std::get<ReadableFile>(opened);
  EXPECT_EQ(file.size(), 10u);
  std::vector<u8> out(4);
  // Only bytes 7, 8 and 9 remain of the ten, so a four-byte buffer gets 3. Offset 10, just past
  // the last byte, gives 0 rather than an error.
  EXPECT_EQ(std::get<std::size_t>(file.read_at(7, out)), 3u);
  EXPECT_EQ(out[0], '7');
  EXPECT_EQ(std::get<std::size_t>(file.read_at(10, out)), 0u);
}

#ifndef _WIN32
TEST_F(HostFileTest, PipeWithoutAReaderIsNotWaitedFor) {
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  // Cleared first so that the ENXIO checked below must come from this call.
  errno = 0;
  EXPECT_EQ(create_for_writing(at("pipe")), nullptr);
  EXPECT_EQ(errno, ENXIO);

  // With a reader the pipe is written as usual.
  const int reader = open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  // Opening the read end with O_NONBLOCK returns at once even though nobody is writing yet.
  ASSERT_GE(reader, 0);
  std::FILE* file = create_for_writing(at("pipe"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fwrite("hi", 1, 2, file), 2u);
  // Closing flushes the two buffered bytes into the pipe, where they stay readable because the
  // read end is still open.
  EXPECT_EQ(std::fclose(file), 0);
  char got[2] = {};
  EXPECT_EQ(read(reader, got, 2), 2);
  EXPECT_EQ(std::string(got, 2), "hi");
  close(reader);
}
#endif

TEST_F(HostFileTest, ReplacingAFileLeavesNoTemporaryFileBehind) {
  write("card", "old");
  const std::vector<u8> bytes = {'n', 'e', 'w'};
  EXPECT_TRUE(std::holds_alternative<std::monostate>(replace_file(at("card"), at("card.tmp"), bytes)));
  EXPECT_EQ(text_of(at("card")), "new");
  EXPECT_FALSE(fs::exists(at("card.tmp")));

  // The rename fails over a folder that holds a file: the written temporary
  // file goes again.
  fs::create_directories(at("folder"));
  write("folder/inside", "x");
  const auto failed = replace_file(at("folder"), at("folder.tmp"), bytes);
  // An assertion that stops the test, since std::get on the next line would throw if the
  // replacement had succeeded.
  ASSERT_TRUE(std::holds_alternative<FileError>(failed));
  EXPECT_FALSE(std::get<FileError>(failed).text.empty());
  EXPECT_FALSE(fs::exists(at("folder.tmp")));
  EXPECT_TRUE(fs::is_directory(at("folder")));

  // A temporary file that cannot be made: nothing is left either.
  EXPECT_TRUE(std::holds_alternative<FileError>(replace_file(at("card"), at("none/card.tmp"), bytes)));
  // The failed attempt must leave the target as the first replacement wrote it.
  EXPECT_EQ(text_of(at("card")), "new");
}

TEST_F(HostFileTest, LinksAreFollowedToTheirEnd) {
  write("card", "x");
  fs::create_directories(at("sub"));
  // Builds the chain sub/three -> ../two -> one -> card, mixing relative and absolute targets. The
  // "../two" only works when resolved from sub, the link's own folder.
  if (!link("card", "one") || !link(at("one"), "two") || !link("../two", "sub/three") || !link("gone", "dangling"))
    GTEST_SKIP() << "symbolic links cannot be made here";
  EXPECT_EQ(link_target(at("card")), at("card"));
  // The resolved path may still contain a "sub/.." step, so both sides are normalised before
  // comparing.
  EXPECT_EQ(fs::weakly_canonical(link_target(at("sub/three"))), fs::weakly_canonical(at("card")));
  EXPECT_EQ(link_target(at("dangling")), at("gone")) << "the file the link names, to be made";
  EXPECT_EQ(link_target(at("missing")), at("missing"));
}

TEST_F(HostFileTest, ReadOnlyFiles) {
  write("file", "x");
  EXPECT_FALSE(is_read_only(at("file")));
  // Takes away all three write bits and leaves the others, so the answer must come from the mode
  // even when the process is privileged.
  fs::permissions(at("file"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Also for a process that could write it anyway.
  EXPECT_TRUE(is_read_only(at("file")));
  EXPECT_FALSE(is_read_only(at("missing")));
}

TEST_F(HostFileTest, SameFileByPathOrByIdentity) {
  write("a", "x");
  // Same content as "a" on purpose: equal bytes must not make two files the same.
  write("b", "x");
  fs::create_directories(at("sub"));
  std::error_code error;
  fs::create_hard_link(at("a"), at("hard"), error);
  // Kept apart from the symbolic link result, so a file system lacking one kind of link skips only
  // that check.
  const bool hard = !error;
  const bool soft = link("a", "soft");
  EXPECT_TRUE(same_file(at("a"), at("a")));
  // "sub" has to exist for the system to resolve "sub/..".
  EXPECT_TRUE(same_file(at("a"), dir_ / "sub" / ".." / "a"));
  EXPECT_TRUE(same_file(at("new"), dir_ / "." / "new")) << "a file still to be made, by its path";
  EXPECT_FALSE(same_file(at("a"), at("b")));
  EXPECT_FALSE(same_file(at("a"), at("new")));
  if (hard) {
    EXPECT_TRUE(same_file(at("a"), at("hard")));
  }
  if (soft) {
    EXPECT_TRUE(same_file(at("soft"), at("a")));
  }
}

#ifndef _WIN32
TEST_F(HostFileTest, TemporaryFolderIsTheOneNamedEvenWhenMissing) {
  const char* before = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards that pointer
  // only tells whether the variable was set, so an unset one is unset again rather than left
  // empty.
  const std::string saved = before ? before : "";
  setenv("TMPDIR", "/no/such/folder", 1);
  EXPECT_EQ(temporary_folder(), fs::path("/no/such/folder"));
  if (before)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}
#endif

TEST_F(HostFileTest, TemporaryFileIsRemovedWhenDroppedOrAsked) {
  write("kept", "x");
  write("dropped", "x");
  {
    TemporaryFile kept(at("kept"));
    TemporaryFile dropped(at("dropped"));
    // The move empties "kept", leaving one owner of the path, so its destructor later has nothing
    // to remove.
    TemporaryFile moved = std::move(kept);
    moved.remove();
    EXPECT_FALSE(fs::exists(at("kept")));
    EXPECT_TRUE(fs::exists(at("dropped")));
  }
  // Leaving the block ran the destructor, which removed the file without an explicit call.
  EXPECT_FALSE(fs::exists(at("dropped")));
}

}  // namespace
}  // namespace korv::files
