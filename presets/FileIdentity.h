#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

//==============================================================================
/**
    What a path named at one moment, as the file system tells one file from
    another that later takes the same name: the kind of entry there (a regular
    file, a symbolic link, something else, or nothing), and for an entry the
    device and the inode it is (on Windows: the volume's serial number and the
    file's index), and the moment its status last changed (ctime; on Windows the
    last write). A link is never followed: it is recorded as the link itself,
    never as the file it leads to.

    The change time is part of it because a file system may give a deleted
    file's inode number to the very next file made (ext4 does, at once): a
    preset deleted and saved again has the number of the old one, but not its
    change time. A file changed in place is then another file too.

    A question to the user records the identity of its preset's file when it is
    asked; when the user confirms, the file is acted on only while the path still
    names that very file. A file deleted and saved again under the name (another
    inode), a link, a pipe or a folder put in its place is another file.

    A plain value, copied freely. of() asks the file system; any thread.
*/
class FileIdentity
{
public:
    /** What a path names. */
    enum class Kind
    {
        missing,      ///< nothing (or nothing the system would say anything about)
        regularFile,  ///< a file that holds data
        symbolicLink, ///< a symbolic link (on Windows, any reparse point), whatever it leads to
        other         ///< a folder, a pipe, a socket, a device
    };

    /** The identity of nothing: what a missing path has, and what no request bound to a file has. */
    FileIdentity() = default;

    /** What `file` names now, without following a link. Any thread; asks the file system. */
    static FileIdentity of (const juce::File& file);

    Kind getKind() const noexcept { return kind; }
    bool isRegularFile() const noexcept { return kind == Kind::regularFile; }

    /** The same kind of entry, and for an entry the very same one (device and inode), unchanged
        since (the same change time). */
    bool operator== (const FileIdentity& other) const noexcept
    {
        return kind == other.kind && device == other.device && inode == other.inode && changeTimeNs == other.changeTimeNs;
    }

    bool operator!= (const FileIdentity& other) const noexcept { return ! operator== (other); }

private:
    FileIdentity (Kind k, std::uint64_t d, std::uint64_t i, std::int64_t t) noexcept
        : kind (k), device (d), inode (i), changeTimeNs (t)
    {
    }

    Kind kind = Kind::missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    /** Nanoseconds since the epoch (on Windows, 100 ns units since 1601). */
    std::int64_t changeTimeNs = 0;
};
