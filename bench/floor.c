/* The floor: only the unavoidable work of a run, to measure apsp against.
 * Run in a folder whose golden.txt equals the report. Reads in.txt, writes
 * golden.txt's lines to out.txt with one write() each, prints the console
 * lines of a matching run, then reads out.txt and golden.txt back and compares
 * them. No formatting, no solving. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char* slurp(const char* path, size_t* size)
{
    int fd = open(path, O_RDONLY);
    size_t capacity = 1 << 20;
    size_t used = 0;
    char* bytes = malloc(capacity);
    ssize_t got;
    if (fd < 0 || bytes == NULL) {
        perror(path);
        exit(1);
    }
    while ((got = read(fd, bytes + used, capacity - used)) > 0) {
        used += (size_t)got;
        if (used == capacity) {
            capacity *= 2;
            char* const grown = realloc(bytes, capacity);
            if (grown == NULL) {
                perror(path);
                exit(1);
            }
            bytes = grown;
        }
    }
    close(fd);
    *size = used;
    return bytes;
}

int main(void)
{
    size_t input_size;
    size_t golden_size;
    size_t out_size;
    free(slurp("in.txt", &input_size));
    char* golden = slurp("golden.txt", &golden_size);
    const char note[] = "\n  Note: cout and printf are redirected to the file: out.txt\n\n";
    if (write(1, note, sizeof note - 1) < 0) {
        return 1;
    }
    int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t start = 0; start < golden_size;) {
        const char* end = memchr(golden + start, '\n', golden_size - start);
        size_t length = end ? (size_t)(end - (golden + start)) + 1 : golden_size - start;
        if (write(out, golden + start, length) < 0) {
            return 1;
        }
        start += length;
    }
    close(out);
    free(golden);
    char* yours = slurp("out.txt", &out_size);
    golden = slurp("golden.txt", &golden_size);
    const int same = out_size == golden_size && memcmp(yours, golden, out_size) == 0;
    const char verdict[] = "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
    if (!same || write(1, verdict, sizeof verdict - 1) < 0) {
        return 1;
    }
    return 0;
}
