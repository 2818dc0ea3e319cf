// Grading many folders as a teaching assistant would, with one shell loop:
// for d in w01 w02 w03; do apsp -C "$d" --exit-code -q; done. Three folders,
// one that matches, one that mismatches and one without golden.txt: each
// run's status is its folder's (0, 1, 2), its report lands in its own
// folder and nowhere else, its console keeps only the verdict's lines, and
// standard error names the files in that folder (w02/golden.txt).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "program.h"

namespace fs = std::filesystem;

namespace {
const char EXAMPLES[] = EXAMPLES_DIR;
const char NOTE[] = "\n  Note: cout and printf are redirected to the file: out.txt\n\n";

TEST(GradingFolders, ALoopWithDashCGivesEachFolderItsOwnStatus)
{
    TempDir top;
    const fs::path examples(EXAMPLES);
    struct Folder {
        const char* name;
        const char* example;  // whose in.txt and golden.txt it gets
        bool golden;          // golden.txt there
        int status;
        std::string out;
        std::string err;
    };
    const Folder folders[] = {
        {"w01", ".", true, 0,
         std::string(NOTE) + "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n", ""},
        {"w02", "mismatch", true, 1, std::string(NOTE) + "\n  Files mismatch!!!\n\n",
         "apsp: differing line pairs: 10 of 12; the first is L2\n"
         "apsp: the files hold different numbers of lines: w02/golden.txt 10, w02/out.txt 12\n"},
        {"w03", ".", false, 2, std::string(NOTE) + "  File cannot be open. Comparison is skipped.\n\n",
         "apsp: w03/golden.txt: No such file or directory\n"},
    };
    for (const Folder& folder : folders) {
        fs::create_directory(top.path / folder.name);
        fs::copy_file(examples / folder.example / "in.txt", top.path / folder.name / "in.txt");
        if (folder.golden) {
            fs::copy_file(examples / folder.example / "golden.txt", top.path / folder.name / "golden.txt");
        }
    }
    for (const Folder& folder : folders) {
        Launch launch;
        launch.arguments = {"-C", folder.name, "--exit-code", "-q"};
        const Outcome run = run_program(top.path, launch);
        ASSERT_TRUE(run.exited) << folder.name;
        EXPECT_EQ(folder.status, run.status) << folder.name;
        EXPECT_EQ(as_written(folder.out), run.out) << folder.name;
        EXPECT_EQ(as_written(folder.err), run.err) << folder.name;
        EXPECT_TRUE(fs::exists(top.path / folder.name / "out.txt")) << folder.name;
    }
    // Every report in its own folder, the same as the one example's solve gives.
    EXPECT_FALSE(fs::exists(top.path / "out.txt"));
    EXPECT_EQ(read_file(top.path / "w01" / "out.txt"), read_file(top.path / "w03" / "out.txt"));
    EXPECT_EQ(read_file(top.path / "w01" / "out.txt"), as_written(read_file(examples / "golden.txt")));
}
}  // namespace
