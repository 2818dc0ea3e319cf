/* A C library allocator that runs out of memory on purpose, put before the
 * real one with LD_PRELOAD, so that a test sees what a run does when its
 * memory is gone: from the N-th call on (APSP_FAIL_ALLOCATION_AT=N), every
 * malloc, calloc, realloc and aligned allocation fails with ENOMEM, as under
 * a tight data limit; operator new, which calls malloc, then throws, and
 * the C++ runtime's own allocations fail too. With
 * APSP_COUNT_ALLOCATIONS=FILE, the number of calls the run made is written
 * to FILE at its exit, so that a test can try every N.
 * Description: the variables are read once, by a constructor that runs
 *   before the program's own; calls before it are counted and never fail.
 * Status: used by tests/memory_test.cpp, which runs the program with it for
 *   every N a small run makes; Linux with glibc only (the __libc_ entry
 *   points), outside the sanitizer build, whose runtime owns malloc. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* old, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

static long calls;
static long fail_at;
static const char* count_file;

__attribute__((constructor(101))) static void read_variables(void)
{
    const char* at = getenv("APSP_FAIL_ALLOCATION_AT");
    fail_at = at != NULL ? strtol(at, NULL, 10) : 0;
    count_file = getenv("APSP_COUNT_ALLOCATIONS");
}

__attribute__((destructor)) static void write_count(void)
{
    if (count_file != NULL) {
        FILE* file = fopen(count_file, "w");
        if (file != NULL) {
            fprintf(file, "%ld\n", calls);
            fclose(file);
        }
    }
}

/* True when this call must fail; counts it. */
static int out_of_memory(void)
{
    ++calls;
    if (fail_at > 0 && calls >= fail_at) {
        errno = ENOMEM;
        return 1;
    }
    return 0;
}

void* malloc(size_t size) { return out_of_memory() ? NULL : __libc_malloc(size); }

void* calloc(size_t count, size_t size) { return out_of_memory() ? NULL : __libc_calloc(count, size); }

void* realloc(void* old, size_t size) { return out_of_memory() ? NULL : __libc_realloc(old, size); }

void* aligned_alloc(size_t alignment, size_t size)
{
    return out_of_memory() ? NULL : __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) { return out_of_memory() ? NULL : __libc_memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size)
{
    if (out_of_memory()) {
        return ENOMEM;
    }
    *result = __libc_memalign(alignment, size);
    return *result != NULL ? 0 : ENOMEM;
}
