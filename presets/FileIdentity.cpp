/*
 * Builds a FileIdentity from the file system without following links. On Windows it uses the
 * attributes plus an open handle's volume serial, file index and last write time; elsewhere it
 * uses lstat's device, inode and ctime. A path that cannot be examined gives the missing identity.
 */
#include "presets/FileIdentity.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <sys/stat.h>
#endif

FileIdentity FileIdentity::of (const juce::File& file)
{
    if (file == juce::File())
        return {};

   #if JUCE_WINDOWS
    // Opened as the entry itself (a reparse point is not followed), only to read its identity.
    const auto path = file.getFullPathName();
    const auto attributes = ::GetFileAttributesW (path.toWideCharPointer());

    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};

    const auto handle = ::CreateFileW (path.toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

    // An entry that exists but cannot be opened becomes other with zero numbers, so any two such
    // entries compare equal.
    if (handle == INVALID_HANDLE_VALUE)
        return { Kind::other, 0, 0, 0 };

    BY_HANDLE_FILE_INFORMATION info {};
    const auto known = ::GetFileInformationByHandle (handle, &info) != 0;
    ::CloseHandle (handle);

    if (! known)
        return { Kind::other, 0, 0, 0 };

    const auto kindOf = [] (DWORD a)
    {
        // Reparse points are checked first, so a directory junction counts as a link.
        if ((a & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return Kind::symbolicLink;

        return (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ? Kind::other : Kind::regularFile;
    };

    return { kindOf (info.dwFileAttributes), info.dwVolumeSerialNumber,
             ((std::uint64_t) info.nFileIndexHigh << 32) | info.nFileIndexLow,
             (std::int64_t) (((std::uint64_t) info.ftLastWriteTime.dwHighDateTime << 32) | info.ftLastWriteTime.dwLowDateTime) };
   #else
    struct stat info {};

    // lstat reports on the link itself, not on what it leads to.
    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    const auto kind = S_ISREG (info.st_mode) ? Kind::regularFile : S_ISLNK (info.st_mode) ? Kind::symbolicLink : Kind::other;
    // ctime becomes nanoseconds: 2 s and 5 ns give 2000000005.
    return { kind, (std::uint64_t) info.st_dev, (std::uint64_t) info.st_ino,
             (std::int64_t) info.st_ctim.tv_sec * 1000000000 + (std::int64_t) info.st_ctim.tv_nsec };
   #endif
}
