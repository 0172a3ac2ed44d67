// A disk that fills for real: a tmpfs of a few KiB over a fresh folder, for
// the tests of what a write that runs out of space leaves behind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    // Mounts a tmpfs of `bytes` over the folder, in a mount namespace of
    // the test process's own (entered on the first call), so that no other
    // process sees it and none is left when the tests end; the programs the
    // test starts see it. Needs the superuser; false with the reason when it
    // cannot be had.
    bool mount(const std::filesystem::path& folder, std::size_t bytes, std::string* why);

private:
    std::filesystem::path mounted_;
};
