#include "run/host_backtrace.h"

#include <string_view>

#if defined(KORV_HAVE_LIBDW)
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#endif

namespace korv::run {
namespace {

constexpr std::string_view kGameFrameMark = ": korv_game::tu::";

#if defined(KORV_HAVE_LIBDW)
constexpr std::string_view kPortNamespace = "korv::game::tu::";
constexpr std::string_view kPortPrefix = "korv_game::tu::";

std::string function_text(const char* symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(symbol);
  if (name.starts_with(kPortNamespace)) name.replace(0, kPortNamespace.size(), kPortPrefix);
  // A compiler's partial copy of a function is still that function.
  if (const std::size_t clone = name.find(" [clone "); clone != std::string::npos) name.resize(clone);
  return name;
}

// Names addresses of this process from the symbol tables of its modules.
// The modules' tables are read once and kept; the mappings are read again
// for every backtrace, so that libraries loaded since are known too.
class Symboliser {
 public:
  Symboliser() : dwfl_(dwfl_begin(&kCallbacks)) {}
  ~Symboliser() {
    if (dwfl_) dwfl_end(dwfl_);
  }
  Symboliser(const Symboliser&) = delete;
  Symboliser& operator=(const Symboliser&) = delete;

  std::vector<std::string> describe(std::span<void* const> frames) {
    std::vector<std::string> texts;
    std::lock_guard guard(lock_);
    bool mapped = false;
    if (dwfl_) {
      dwfl_report_begin(dwfl_);
      dwfl_linux_proc_report(dwfl_, getpid());
      mapped = dwfl_report_end(dwfl_, nullptr, nullptr) == 0;
    }
    for (void* frame : frames) texts.push_back(describe(reinterpret_cast<std::uintptr_t>(frame), mapped));
    return texts;
  }

 private:
  // The modules' own files only: looking for separate debugging files (on
  // disk or from a server) would make a fault's report slow, and the
  // program's ports are in its own symbol table.
  static int no_debuginfo(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*, GElf_Word, char**) {
    return -1;
  }

  static constexpr Dwfl_Callbacks kCallbacks{
      .find_elf = dwfl_linux_proc_find_elf,
      .find_debuginfo = no_debuginfo,
      .section_address = nullptr,
      .debuginfo_path = nullptr,
  };

  std::string describe(std::uintptr_t pc, bool mapped) {
    // A return address: the call lies just before it.
    const Dwarf_Addr inside = pc - 1;
    Dwfl_Module* module = mapped ? dwfl_addrmodule(dwfl_, inside) : nullptr;
    if (!module) return fmt::format("0x{:x}", pc);
    Dwarf_Addr start = 0;
    const char* path = dwfl_module_info(module, nullptr, &start, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::string_view name = path ? path : "?";
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string text = fmt::format("{}+0x{:x}", name, pc - start);
    GElf_Off offset = 0;
    GElf_Sym symbol{};
    if (const char* function = dwfl_module_addrinfo(module, inside, &offset, &symbol, nullptr, nullptr, nullptr))
      text += ": " + function_text(function);
    return text;
  }

  std::mutex lock_;
  Dwfl* dwfl_;
};
#endif

}  // namespace

#if defined(KORV_HAVE_LIBDW)
[[gnu::noinline]] std::vector<std::string> host_backtrace() {
  void* frames[128];
  const int count = backtrace(frames, 128);
  // From the caller's frame on: this function's own frame goes, and so do
  // any that an instrumented backtrace() adds before it.
  void* const caller = __builtin_return_address(0);
  int first = 0;
  while (first < count && frames[first] != caller) ++first;
  if (first == count) first = count > 0 ? 1 : 0;
  static Symboliser symboliser;
  return symboliser.describe(std::span<void* const>(frames + first, count - first));
}
#else
std::vector<std::string> host_backtrace() { return {}; }
#endif

std::vector<std::string> game_frames(std::span<const std::string> lines) {
  std::vector<std::string> frames;
  for (const std::string& line : lines)
    if (const std::size_t mark = line.find(kGameFrameMark); mark != std::string::npos)
      frames.push_back(line.substr(mark + kGameFrameMark.size()));
  return frames;
}

}  // namespace korv::run
