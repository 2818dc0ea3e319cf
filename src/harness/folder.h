// The folder a run is made in: the folders -C names, entered in order, each
// from the one before (as make and git take them), and the name standard
// error gives that folder, as the user reaches it from where the run started.
// Status: the cases run-in-a-subfolder-*, folder-*, and tests/grading_test.cpp,
// which grades three folders in a loop.
#pragma once

#include <string>
#include <vector>

struct Entered {
    bool done = true;
    std::string folder;  // "" or the folders, joined as typed, each followed by '/'
    std::string failed;  // with done false: the folder that could not be entered, as typed and joined
    int error = 0;       // and why
};

// Enters each folder in turn; stops at the first that cannot be entered.
Entered enter_folders(const std::vector<const char*>& folders);

// Whether any of the arguments at these places names a folder.
bool any_folder(const char* const argv[], const std::vector<int>& places);
