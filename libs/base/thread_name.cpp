/*
 * Names the calling thread through the system's own call and ignores its result.
 */
#include "base/thread_name.h"

#include <string>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace korv {

void name_this_thread(const char* name) {
#if defined(_WIN32)
  const std::wstring wide(name, name + std::char_traits<char>::length(name));
  SetThreadDescription(GetCurrentThread(), wide.c_str());
#elif defined(__APPLE__)
  pthread_setname_np(name);
#else
  // Linux refuses a longer name instead of cutting it, hence 15 characters plus the terminator.
  pthread_setname_np(pthread_self(), std::string(name).substr(0, 15).c_str());
#endif
}

}  // namespace korv
