#include "ConfinedFiles.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oro
{

namespace
{
    // Closes a descriptor when it goes out of scope.
    class Descriptor
    {
    public:
        explicit Descriptor (int descriptor = -1) : fd (descriptor) {}
        Descriptor (Descriptor&& other) noexcept : fd (std::exchange (other.fd, -1)) {}
        Descriptor& operator= (Descriptor&& other) noexcept
        {
            reset (std::exchange (other.fd, -1));
            return *this;
        }
        ~Descriptor() { reset(); }

        void reset (int newFd = -1)
        {
            if (fd >= 0)
                ::close (fd);
            fd = newFd;
        }
        int release() { return std::exchange (fd, -1); }
        int get() const { return fd; }
        bool valid() const { return fd >= 0; }

    private:
        int fd;
    };

    std::optional<juce::MemoryBlock> readAll (const Descriptor& fd, std::size_t maximumBytes)
    {
        struct stat info {};
        if (! fd.valid() || ::fstat (fd.get(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size < 0
            || (std::uint64_t) info.st_size > maximumBytes)
            return std::nullopt;

        // The size may change while reading: read at most one byte more than
        // allowed, so a file that grew is still refused.
        juce::MemoryBlock content ((std::size_t) info.st_size + 1);
        std::size_t total = 0;
        for (;;)
        {
            if (total == content.getSize())
            {
                if (total > maximumBytes)
                    return std::nullopt;
                content.setSize (std::min (maximumBytes + 1, total * 2 + 1));
            }
            const auto n = ::read (fd.get(), static_cast<char*> (content.getData()) + total, content.getSize() - total);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                break;
            total += (std::size_t) n;
        }
        if (total > maximumBytes)
            return std::nullopt;
        content.setSize (total);
        return content;
    }

    constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

    // The folder that holds the last of names, opened step by step from
    // folder without following a link; missing folders are made when made is
    // given, and each one made is noted there (its parent and its name). A
    // folder that another process makes meanwhile is opened as it is. On
    // failure, errno says why.
    struct MadeFolder
    {
        Descriptor parent;
        std::string name;
    };

    // A folder its owner made read-only is kept as it is, whoever we are
    // (root could write it anyway).
    bool isReadOnlyFolder (int fd)
    {
        struct stat info {};
        return ::fstat (fd, &info) == 0 && (info.st_mode & 0222) == 0;
    }

    Descriptor openParentBelow (const juce::File& folder, const std::vector<std::string>& names, std::vector<MadeFolder>* made)
    {
        Descriptor dir (::open (folder.getFullPathName().toRawUTF8(), folderFlags));
        for (std::size_t i = 0; dir.valid() && i + 1 < names.size(); ++i)
        {
            int next = ::openat (dir.get(), names[i].c_str(), folderFlags | O_NOFOLLOW);
            if (next < 0 && errno == ENOENT && made != nullptr)
            {
                if (isReadOnlyFolder (dir.get()))
                    errno = EACCES;
                else if (::mkdirat (dir.get(), names[i].c_str(), 0755) == 0)
                    made->push_back ({ Descriptor (::dup (dir.get())), names[i] });
                if (errno != EACCES)
                    next = ::openat (dir.get(), names[i].c_str(), folderFlags | O_NOFOLLOW);
            }
            const int error = errno;
            dir.reset (next);
            errno = error;
        }
        return dir;
    }

    // Whether a failed write met the user's own layout rather than a fault:
    // a link or a file where a folder goes, a folder nobody may write.
    bool isUsersLayout (int error)
    {
        return error == ELOOP || error == ENOTDIR || error == EACCES || error == EPERM || error == EROFS;
    }

    // Takes back the folders a failed write made, deepest first; each only
    // while it is still empty.
    void removeMadeFolders (std::vector<MadeFolder>& made)
    {
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
            if (folder->parent.valid())
                ::unlinkat (folder->parent.get(), folder->name.c_str(), AT_REMOVEDIR);
        made.clear();
    }

    bool writeAll (int fd, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const char*> (data);
        while (size > 0)
        {
            const auto n = ::write (fd, bytes, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            bytes += n;
            size -= (std::size_t) n;
        }
        return true;
    }
} // namespace

std::optional<std::vector<std::string>> ConfinedFiles::namesBelow (const juce::File& folder, const juce::File& file, int maximumNames)
{
    const auto folderPath = folder.getFullPathName().toStdString();
    const auto filePath = file.getFullPathName().toStdString();
    if (folderPath.empty() || folderPath.size() > maximumPathBytes || filePath.size() > maximumPathBytes
        || filePath.size() <= folderPath.size() + 1 || filePath.compare (0, folderPath.size(), folderPath) != 0
        || (folderPath.back() != '/' && filePath[folderPath.size()] != '/'))
        return std::nullopt;

    std::vector<std::string> names;
    std::size_t begin = folderPath.back() == '/' ? folderPath.size() : folderPath.size() + 1;
    while (begin <= filePath.size())
    {
        auto end = filePath.find ('/', begin);
        if (end == std::string::npos)
            end = filePath.size();
        auto name = filePath.substr (begin, end - begin);
        if (name.empty() || name == "." || name == ".." || name.size() > maximumNameBytes || (int) names.size() >= maximumNames)
            return std::nullopt;
        names.push_back (std::move (name));
        begin = end + 1;
    }
    if (names.empty())
        return std::nullopt;
    return names;
}

std::optional<juce::MemoryBlock> ConfinedFiles::readRegularFile (const juce::File& file, std::size_t maximumBytes)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty() || path.getNumBytesAsUTF8() > maximumPathBytes)
        return std::nullopt;
    return readAll (Descriptor (::open (path.toRawUTF8(), readFlags)), maximumBytes);
}

std::optional<juce::MemoryBlock> ConfinedFiles::readBelow (const juce::File& folder, const juce::File& file, int maximumNames,
                                                           std::size_t maximumBytes)
{
    const auto names = namesBelow (folder, file, maximumNames);
    if (! names)
        return std::nullopt;
    const auto dir = openParentBelow (folder, *names, nullptr);
    if (! dir.valid())
        return std::nullopt;
    return readAll (Descriptor (::openat (dir.get(), names->back().c_str(), readFlags | O_NOFOLLOW)), maximumBytes);
}

bool ConfinedFiles::writeBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data, std::size_t size)
{
    return putBelow (folder, file, maximumNames, data, size, true) == Created::created;
}

ConfinedFiles::Created ConfinedFiles::createBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data,
                                                   std::size_t size)
{
    return putBelow (folder, file, maximumNames, data, size, false);
}

ConfinedFiles::Created ConfinedFiles::putBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data,
                                                std::size_t size, bool replace)
{
    const auto names = namesBelow (folder, file, maximumNames);
    if (! names || (data == nullptr && size > 0))
        return Created::failed;
    std::vector<MadeFolder> made;
    const auto dir = openParentBelow (folder, *names, &made);
    const auto fail = [&made] (Created outcome = Created::failed) {
        removeMadeFolders (made);
        return outcome;
    };
    if (! dir.valid())
        return fail (isUsersLayout (errno) ? Created::blocked : Created::failed);
    const auto& target = names->back();

    // What is there must be a regular file or nothing: never a folder, and a
    // link is not replaced either (it was not written by us). A file that
    // nobody may write (a preset the user made read-only) is not replaced
    // either, even where the permissions would let us; any other keeps its
    // permissions.
    struct stat existing {};
    std::optional<mode_t> keptMode;
    if (::fstatat (dir.get(), target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (! replace)
            return fail (Created::taken);
        if (! S_ISREG (existing.st_mode) || (existing.st_mode & 0222) == 0
            || ::faccessat (dir.get(), target.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return fail();
        keptMode = existing.st_mode & 07777;
    }

    // A short hidden name, so that long names still fit and the menu never
    // lists a leftover. The names come from a source of this call's own:
    // instances on other threads write at the same time, and the framework's
    // shared generator is not safe to share between threads.
    if (isReadOnlyFolder (dir.get()))
        return fail (Created::blocked);
    std::string temporary;
    Descriptor out;
    std::random_device entropy;
    std::mt19937 temporaryNames (entropy());
    for (int attempt = 0; attempt < 64 && ! out.valid(); ++attempt)
    {
        temporary = ".~oro" + juce::String::toHexString ((int) temporaryNames()).toStdString() + ".tmp";
        out.reset (::openat (dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (! out.valid() && errno != EEXIST)
            return fail (isUsersLayout (errno) ? Created::blocked : Created::failed);
    }
    if (! out.valid())
        return fail();

    // The new content is on disk before it takes the name, and the name is on
    // disk (the folder synced) before the write counts as done: a preset
    // reported as saved survives a power cut. File systems that cannot sync
    // a folder say so with EINVAL.
    const bool written = writeAll (out.get(), data, size) && (! keptMode || ::fchmod (out.get(), *keptMode) == 0)
                         && ::fsync (out.get()) == 0;
    const bool closed = ::close (out.release()) == 0;
    // A new file takes its name only if nothing took it meanwhile.
    const unsigned int renameFlags = replace ? 0u : RENAME_NOREPLACE;
    if (written && closed && ::renameat2 (dir.get(), temporary.c_str(), dir.get(), target.c_str(), renameFlags) == 0)
        return ::fsync (dir.get()) == 0 || errno == EINVAL ? Created::created : Created::failed;
    const bool taken = errno == EEXIST;
    ::unlinkat (dir.get(), temporary.c_str(), 0);
    return fail (taken ? Created::taken : Created::failed);
}

} // namespace oro
