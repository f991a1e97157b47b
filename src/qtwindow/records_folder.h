// records_folder.h: where the player's records lie, and making that folder.
#pragma once

#include <optional>
#include <string>

namespace dolmir {

// A file or folder that could not be made or written, and why (an errno value).
struct FileFault {
    std::string path;
    int error;
};

// dolmir/records in the per-user data folder: $XDG_DATA_HOME when it is an absolute path, as
// the XDG base directories say, else ~/.local/share. The path is the environment's bytes, in
// whatever encoding they are.
std::string recordsFolder();

// Makes the folder and any missing folder above it, private to the player (0700); fails on a
// path that cannot be made or that is not a folder.
std::optional<FileFault> makeFolders(const std::string& path);

}  // namespace dolmir
