#include "run/host_backtrace.h"

#if defined(__GLIBC__)
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#endif

namespace korv::run {

#if defined(__GLIBC__)
namespace {

// "binary(mangled+0x1f) [0x...]" with the function name demangled.
std::string frame_text(const char* symbol) {
  std::string text(symbol);
  const std::size_t open = text.find('(');
  const std::size_t plus = text.find('+', open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
  if (status != 0 || !name) return text;
  return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

}  // namespace

std::vector<std::string> host_backtrace() {
  void* frames[128];
  const int count = backtrace(frames, 128);
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::vector<std::string> texts;
  if (!symbols) return texts;
  for (int i = 1; i < count; ++i) texts.push_back(frame_text(symbols.get()[i]));  // without this function
  return texts;
}
#else
std::vector<std::string> host_backtrace() { return {}; }
#endif

}  // namespace korv::run
