// The floor under the program's I/O rules: the work that no apsp can avoid.
// Run in a folder whose golden.txt equals the report. Reads in.txt's numbers and
// mode word by formatted extraction from std::cin, writes golden.txt's lines to
// out.txt through std::cout with a flush after each, prints the console lines of
// a matching run, and compares out.txt with golden.txt by std::getline. The
// standard streams stay synchronised with C stdio; nothing is solved or formatted.
#include <algorithm>
#include <cstdio>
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
    for (std::size_t start = 0, end = 0; start < report.size(); start = end) {
        end = std::min(report.find('\n', start), report.size() - 1) + 1;
        std::cout.write(report.data() + start, static_cast<std::streamsize>(end - start));
        std::cout.flush();
    }
    if (std::fflush(stdout) != 0) {
        return 1;
    }

    std::ifstream yours("out.txt");
    std::ifstream golden("golden.txt");
    std::string yours_line;
    std::string golden_line;
    bool same = true;
    while (std::getline(yours, yours_line) && std::getline(golden, golden_line)) {
        same = same && yours_line == golden_line;
    }
    const char verdict[] = "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
    return same && std::fputs(verdict, console) >= 0 ? 0 : 1;
}
