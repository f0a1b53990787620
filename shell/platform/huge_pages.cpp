#include "shell/platform/huge_pages.h"

#include <sys/mman.h>

#include <cstddef>

#include "engine/table_memory.h"

namespace semicalc::platform {
namespace {

// Only a hint: where transparent huge pages are off, or the kernel has
// none to spare, the block keeps ordinary pages.
void advise_huge_pages(void* start, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    (void)::madvise(start, bytes, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace

void use_huge_pages_for_tables() noexcept {
    lex::table_memory::set_large_block_advice(&advise_huge_pages);
}

}  // namespace semicalc::platform
