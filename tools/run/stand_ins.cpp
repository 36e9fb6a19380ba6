/*
 * Lists the pinned entries of a Cpu's function table and, when STAND_INS names a file, writes that
 * list to it. The text is built in full before the file is created, so the table is walked only
 * when the setting is present.
 */
#include "run/stand_ins.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>

#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "run/environment.h"
#include "run/file_io.h"

namespace korv::run {

std::string stand_ins_text(rt::Cpu& cpu) {
  std::string text;
  for (const korv::u32 addr : rt::registered_addresses(cpu)) {
    const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, addr);
    // The width of 10 counts the "0x", so each address has eight digits, as in 0x80001000.
    if (entry && entry->pinned) text += fmt::format("{:#010x} {}\n", addr, rt::describe_address(cpu, addr));
  }
  return text;
}

void write_stand_ins_setting(rt::Cpu& cpu) {
  const std::optional<std::string> path = env_text("STAND_INS");
  if (!path) return;
  const std::string text = stand_ins_text(cpu);
  std::FILE* file = create_binary_file(*path);
  if (!file) vozaz(fmt::format("{}: {}", *path, files::errno_text()));
  std::optional<std::string> error;
  // The error text is taken at once, since closing may change errno. The file is closed after a
  // failed write too, and the first error is the one reported.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = files::errno_text();
  // Closing writes what is still buffered, so it can fail too.
  if (std::fclose(file) != 0 && !error) error = files::errno_text();
  if (error) vozaz(fmt::format("{}: {}", *path, *error));
}

}  // namespace korv::run
