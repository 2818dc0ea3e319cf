// A main for a fuzz target built without libFuzzer: replays every file named,
// or every file in each folder named, through LLVMFuzzerTestOneInput, so that
// ctest checks the targets' properties with the build's own compiler (and in
// the sanitizer build, under the sanitizers) over the seeds fuzz/seeds.sh
// makes. A broken property aborts, which fails the test; so does naming no
// input at all, since a replay of nothing checks nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
void replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char* argv[])
{
    std::size_t replayed = 0;
    for (int at = 1; at < argc; ++at) {
        const std::filesystem::path named(argv[at]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named)) {
                files.push_back(entry.path());
            }
        } else {
            files.push_back(named);
        }
        for (const auto& file : files) {
            replay(file);
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " inputs" << std::endl;
    return replayed > 0 ? 0 : 1;
}
