// Making a missing folder level by level, over the folder layer.
#include "actions/folder_layer.h"

#include <cstring>

#include "actions/sequential_name.h"

namespace {

// Length of the part of path that is taken as there: a drive with or without its backslash, a
// leading backslash, or the server and share of a network name. 0 for a relative path.
size_t RootLength(const char* path)
{
    size_t length = std::strlen(path);
    if (length >= 2 && path[0] == '\\' && path[1] == '\\') {
        // \\server\share: two components after the double backslash.
        size_t at = 2;
        for (int component = 0; component < 2; ++component) {
            while (at < length && path[at] != '\\')
                ++at;
            if (component == 0 && at < length)
                ++at;
        }
        return at;
    }
    if (length >= 2 && path[1] == ':')
        return length >= 3 && path[2] == '\\' ? 3 : 2;
    return path[0] == '\\' ? 1 : 0;
}

}  // namespace

FolderResult EnsureFolder(const char* folder, uint32_t* error)
{
    *error = 0;
    size_t length = std::strlen(folder);
    if (length == 0 || length >= SequentialNameSize || FolderLayer.isFolder(folder))
        return FolderThere;
    char level[SequentialNameSize];
    size_t root = RootLength(folder);
    bool made = false;
    // Each prefix that ends a component, from the top down: the ones there are passed, the
    // missing ones made.
    for (size_t end = root; end <= length; ++end) {
        if (end < length && folder[end] != '\\')
            continue;
        if (end == root || folder[end - 1] == '\\')
            continue;   // the root itself, or an empty component
        std::memcpy(level, folder, end);
        level[end] = '\0';
        if (FolderLayer.isFolder(level))
            continue;
        // Made by someone else in the meantime is as good as made here.
        if (!FolderLayer.create(level) && !FolderLayer.isFolder(level)) {
            *error = FolderLayer.lastError();
            return FolderRefused;
        }
        made = true;
    }
    return made ? FolderMade : FolderThere;
}
