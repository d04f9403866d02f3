#pragma once

// A search folder of the kind "/dev/serial/by-id" is, in a temporary folder.
// The search meets its links in directory order, which the file system
// decides (hash order on ext4, newest first on tmpfs). Each link leads
// through an entry of its own in the folder's "ports" subfolder, made only
// once that order is known, so the n-th target given is the n-th the search
// meets.

#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class PortFolder {
public:
    explicit PortFolder(const std::string& port) : PortFolder(std::vector<std::string>{port}) {}
    explicit PortFolder(const std::vector<std::string>& targets)
    {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/korvantis-ports-XXXXXX";
        dir = mkdtemp(pattern);
        const fs::path folder(dir);
        fs::create_directory(folder / "ports");
        for (std::size_t i = 0; i < targets.size(); ++i)
            fs::create_symlink(fs::path("ports") / std::to_string(i),
                               folder / ("usb-Norvaxe_detector-" + std::to_string(i) + "-if00"));
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_symlink())
                met.push_back(folder / fs::read_symlink(entry.path()));
        for (std::size_t n = 0; n < met.size(); ++n)
            fs::create_symlink(targets.at(n), met[n]);
    }
    ~PortFolder() { std::filesystem::remove_all(dir); }
    PortFolder(const PortFolder&) = delete;
    PortFolder& operator=(const PortFolder&) = delete;

    std::string dir;
    // The entries under "ports", in the order the search meets their links.
    std::vector<std::filesystem::path> met;
};
