// The floor under the program's I/O rules: the work that no apsp can avoid.
// Run in a folder whose golden.txt equals the report. Reads in.txt's numbers and
// mode word by formatted extraction from std::cin, writes golden.txt's lines to
// out.txt through std::cout's buffer, one write and one flush each, prints the
// console lines of a matching run, and compares out.txt with golden.txt as the
// program may, reading both file streams in blocks. The standard streams stay
// synchronised with C stdio; nothing is solved or formatted.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main()
{
    std::cout << "\n  Note: cout and printf are redirected to the file: out.txt\n" << std::endl;
    if (std::freopen("in.txt", "r", stdin) == nullptr) {
        return 1;
    }
    std::cin.tie(nullptr);
    int count = 0;
    std::cin >> count;
    for (int value = 0, i = 0; i < count * count; ++i) {
        std::cin >> value;
    }
    std::string mode;
    std::cin >> mode;

    std::string report;
    {
        std::ifstream golden("golden.txt", std::ios::binary);
        std::ostringstream bytes;
        bytes << golden.rdbuf();
        report = bytes.str();
    }
    FILE* console = std::fopen("/dev/stdout", "w");
    if (console == nullptr || std::freopen("out.txt", "w", stdout) == nullptr) {
        return 1;
    }
    std::streambuf* const out = std::cout.rdbuf();
    for (std::size_t start = 0, end = 0; start < report.size(); start = end) {
        end = std::min(report.find('\n', start), report.size() - 1) + 1;
        const auto length = static_cast<std::streamsize>(end - start);
        if (out->sputn(report.data() + start, length) != length || out->pubsync() != 0) {
            return 1;
        }
    }
    if (std::fflush(stdout) != 0) {
        return 1;
    }

    std::ifstream yours("out.txt");
    std::ifstream golden("golden.txt");
    constexpr std::streamsize BLOCK = 1 << 14;
    std::string yours_block(BLOCK, '\0');
    std::string golden_block(BLOCK, '\0');
    bool same = true;
    while (same && yours && golden) {
        yours.read(yours_block.data(), BLOCK);
        golden.read(golden_block.data(), BLOCK);
        same =
            yours.gcount() == golden.gcount() && std::memcmp(yours_block.data(), golden_block.data(),
                                                             static_cast<std::size_t>(yours.gcount())) == 0;
    }
    const char verdict[] = "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
    return same && std::fputs(verdict, console) >= 0 ? 0 : 1;
}
