// What each platform gives the replacement of a set of files
// (file_set.cpp), beside its own replacement of one file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

namespace file_set_parts {

// file_replacement_begin, with a temporary that has a name when named.
bool begin(const char* path, Replacement* replacement, bool named);

// Length of the folder part of a target, its last separator included.
std::size_t folder_length(const char* target);

// Whether the target can take the temporary's place now (Windows: no other
// program holds it open); false with the reason kept.
bool can_replace(const char* target, bool target_existed);

// The temporary takes the target's place; false with the reason kept.
bool rename(const char* temporary, const char* target, bool target_existed);

// Removes the temporary, keeping the reason of the failure before.
void remove(const char* temporary);

// Keeps the reason, as the platform's file functions do; always false.
bool fail(SystemReason reason);

struct FolderLock {
    std::intptr_t value;
    FileIdentity identity;
};

// The folder (a name ending in its separator, or empty for the current
// one) opened for a lock, and its identity; false when it cannot be.
bool folder_open(const char* folder, FolderLock* lock);
// Waits for the folder's lock; false when the system has no lock for it.
bool folder_lock(FolderLock* lock);
// Lets the lock go, when taken, and closes the folder.
void folder_close(FolderLock* lock);

}  // namespace file_set_parts
