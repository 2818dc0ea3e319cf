// The handler std::terminate calls, and the state it reads: set by main,
// read only by the handler, so plain statics with no lock (one thread).
#include "out_of_memory.h"

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "platform/platform.h"
#include "sentences.h"

namespace {
constexpr std::size_t LINE_MOST = 512;

const FileNames* names = nullptr;
int exit_status = 0;
bool verdict_given = false;
std::terminate_handler before = nullptr;

// The sentence with its {golden} hole filled (after the folder -C named), and a line feed, in one write.
[[noreturn]] void say_and_end()
{
    const std::string_view text =
        sentence_text(verdict_given ? Sentence::out_of_memory : Sentence::out_of_memory_before_verdict);
    constexpr std::string_view HOLE = "{golden}";
    char line[LINE_MOST];
    std::size_t length = 0;
    auto put = [&line, &length](std::string_view piece) {
        for (const char c : piece) {
            if (length < LINE_MOST - 1) {
                line[length++] = c;
            }
        }
    };
    const std::size_t hole = text.find(HOLE);
    if (hole == std::string_view::npos || names == nullptr) {
        put(text);
    } else {
        put(text.substr(0, hole));
        put(names->folder);
        put(names->golden);
        put(text.substr(hole + HOLE.size()));
    }
    line[length++] = '\n';
    (void)write_descriptor(STDERR_DESCRIPTOR, line, length);
    std::_Exit(exit_status);
}

void on_terminate()
{
    // With no memory left the exception itself cannot be made: there is none.
    if (std::current_exception() != nullptr) {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            say_and_end();
        } catch (...) {
            if (before != nullptr) {
                before();
            }
            std::abort();
        }
    }
    say_and_end();
}
}  // namespace

void end_on_out_of_memory(const FileNames& files)
{
    names = &files;
    before = std::set_terminate(on_terminate);
}

void out_of_memory_ends_with(int status) { exit_status = status; }

void out_of_memory_after_verdict(int status)
{
    exit_status = status;
    verdict_given = true;
}
