/*
 * Reads whole files and replaces them in one step, using POSIX calls directly. A write goes to a
 * temporary file beside the target, is flushed, and is then renamed over it, so readers see the
 * old content or the new but no mixture. Reads share one template for bytes and text, and report
 * trouble as nullopt.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

namespace Platform {
namespace {

void Warn(std::string_view what, const std::filesystem::path& file, int error) {
    Base::Log::Warning("Files", std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    // write may take only part of the data, so the loop moves on by what was accepted: 100 bytes
    // with 60 written leaves 40 for the next round.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

template <class Container>
std::optional<Container> ReadWhole(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened gives nullopt without a log line; only a failing read further
    // down is logged.
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // Folders, devices and other things that are not regular files are turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Container content;
    // The size is only a hint that saves reallocations. The loop reads until the end of the file,
    // so one that grows or shrinks meanwhile is still read to its actual end.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Warn("read", file, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        content.insert(content.end(), buffer, buffer + got);
    }
    ::close(fd);
    return content;
}

}  // namespace

bool Files::SyncFolder(const std::filesystem::path& folder) {
    // An empty path stands for the current folder, which open would not accept as an empty string.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool Files::WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                            std::string* failure) {
    // The message goes to the caller when failure is given and to the log otherwise, not to both.
    // The error number is passed in because building the text could change errno.
    const auto fail = [&](std::string_view what, int error) {
        if (failure != nullptr) {
            *failure = std::string(what) + " " + file.string() + ": " + std::strerror(error);
        } else {
            Warn(what, file, error);
        }
        return false;
    };
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The temporary file shares the target's folder, because rename works only within one file
    // system. For "cache/a.bin" the pattern is "cache/.a.bin.tmp-XXXXXX".
    std::string temporary = (folder / (file.filename().string().insert(0, 1, '.') + ".tmp-XXXXXX")).string();
    // mkostemp writes the chosen name over the Xs in this string, so the later rename and unlink
    // use the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail("cannot create a temporary file for", errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        // Kept before close and unlink, either of which may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("cannot write", error);
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace", error);
    }
    // The rename is only durable once the folder entry is on disk; the data already is.
    SyncFolder(folder);
    return true;
}

bool Files::WriteAtomically(const std::filesystem::path& file, std::string_view text, std::string* failure) {
    return WriteAtomically(
        file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        failure);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& file) {
    return ReadWhole<std::vector<std::uint8_t>>(file);
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& file) {
    return ReadWhole<std::string>(file);
}

bool Files::Exists(const std::filesystem::path& file) {
    // The error_code overload returns false on trouble where the other would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool Files::Delete(const std::filesystem::path& file) {
    // A file that is already gone counts as deleted, so repeating the call succeeds.
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Warn("cannot delete", file, errno);
    return false;
}

}  // namespace Platform
