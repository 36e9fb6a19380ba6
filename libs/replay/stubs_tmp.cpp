// Bodies still to be written: the API builds against these.
#include "base/fatal.h"
#include "replay/bootloader.h"
#include "replay/code_text.h"
#include "replay/compare.h"
#include "replay/device.h"
#include "replay/embedded_codes.h"

namespace korv::replay {
namespace {
// Gives the replay library's functions bodies so that code calling them compiles and links. Except
// for PayloadSizes::of, each body goes straight to unwritten(), which hands one fixed message to
// vozaz. Because unwritten() is [[noreturn]], functions with a return type need no return
// statement; vozaz therefore must not come back, since returning from a [[noreturn]] function is
// undefined behaviour.
[[noreturn]] void unwritten() { vozaz("the replay library is not written yet"); }
}  // namespace
// Parameters stay unnamed where nothing reads them, which avoids unused-parameter warnings.
std::variant<std::vector<PatchCode>, CodeListError> decode_code_list(std::span<const u8>) { unwritten(); }
std::vector<u8> encode_code_list(std::span<const PatchCode>) { unwritten(); }
u32 written_length(const PatchCodeEntry&) { unwritten(); }
std::vector<PatchCodeEntry> patch_code_entries(const DeviceCodes&) { unwritten(); }
std::vector<std::pair<u32, u32>> patch_code_ranges(const DeviceCodes&) { unwritten(); }
std::vector<u32> patch_calling_inserts(const DeviceCodes&) { unwritten(); }
std::vector<u8> build_patch_list(const DeviceCodes&) { unwritten(); }
std::variant<std::vector<PatchCode>, CodeListError> parse_code_text(std::string_view) { unwritten(); }
// No list has to exist for the returned reference: control does not come back from unwritten().
const std::vector<PatchCode>& bootloader_codes() { unwritten(); }
const std::vector<PatchCode>& playback_codes() { unwritten(); }
bool carries_frame(u8) { unwritten(); }
// The command byte itself is the index, so sizes_ needs an element for each value from 0 to 255.
std::optional<u32> PayloadSizes::of(u8 command) const { return sizes_[command]; }
std::optional<std::vector<std::pair<u8, u16>>> payload_size_entries(std::span<const u8>) { unwritten(); }
EventSplit split_events(std::span<const u8>) { unwritten(); }
const ReplayFrame* Replay::frame(i32) const { unwritten(); }
std::variant<Replay, ReplayError> read_replay(std::span<const u8>) { unwritten(); }
std::vector<u8> replay_file_bytes(std::span<const u8>) { unwritten(); }
std::string version_text(const std::array<u8, 4>&) { unwritten(); }
Device make_device(Replay, std::vector<PatchCode>, std::vector<PatchCode>) { unwritten(); }
void device_write(Device&, std::span<const u8>) { unwritten(); }
std::optional<std::vector<u8>> device_read(Device&, u32, u32) { unwritten(); }
void transfer(rt::Cpu&, Device&) { unwritten(); }
void replay_dma(rt::Cpu&) { unwritten(); }
std::shared_ptr<Device> install_replay_device(rt::Cpu&, Replay) { unwritten(); }
u32 apply_codes(rt::Cpu&, std::span<const PatchCode>, u32) { unwritten(); }
void apply_bootloader(rt::Cpu&) { unwritten(); }
ReplayComparison compare_replays(std::span<const u8>, std::span<const u8>) { unwritten(); }
}  // namespace korv::replay
