/*
 * Writes a line of guest state for each field to one file that the field callback and a static
 * slot share. start_state_trace fills the slot and registers the callback; finish_state_trace
 * empties it and closes the file.
 */
#include "run/trace.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <utility>

#include "run/field_events.h"
#include "run/guest_peek.h"
#include "run/tool_files.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

std::shared_ptr<FlushedFile>& trace_file() {
  static std::shared_ptr<FlushedFile> file;
  return file;
}

}  // namespace

u64 main_memory_digest(const rt::Cpu& cpu) {
  u64 h = 0xCBF29CE484222325ull;
  const u8* ram = cpu.memory.ram;
  for (u32 at = 0; at < mem::kRamSize; at += 8) h = (h ^ mem::load_be64(ram + at)) * 0x100000001B3ull;
  return h;
}

void start_state_trace(rt::Cpu& cpu, const std::string& path) {
  auto file = std::make_shared<FlushedFile>(path);
  trace_file() = file;
  const u32 mode = sdk::guest_symbol_address("state_machine");
  every_field(*sdk::get_sdk(cpu), 1, [file, mode](rt::Cpu& c, u64 field) {
    std::array<u8, 1> current{};
    peek_bytes(c, mode, current);
    file->write_line(fmt::format("field {}: mode {:#04x}, ram {:016x}", field, current[0], main_memory_digest(c)));
  });
}

void finish_state_trace() {
  // The exchange empties the slot, so a second call does nothing; a field callback that still runs
  // finds a closed file and writes nothing.
  if (std::shared_ptr<FlushedFile> file = std::exchange(trace_file(), nullptr)) file->close();
}

}  // namespace korv::run
