#pragma once
// Large zero-filled buffers that cost nothing until touched: fresh pages from
// the system, which zero-fills a page on its first access. A machine's guest
// memory and tables are tens of MiB that a short run or a test case mostly
// never reads; zeroing them up front dominated the cost of making one.
#include <cstddef>

namespace korv {

// `bytes` zeroed bytes, page-aligned; throws std::bad_alloc when the system
// refuses. Release with free_zeroed_pages and the same size.
void* alloc_zeroed_pages(std::size_t bytes);
void free_zeroed_pages(void* pages, std::size_t bytes) noexcept;

}  // namespace korv
