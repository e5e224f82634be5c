// Saving a picture keeps what a plain write keeps. An existing file is written where it is, so
// it stays the same file: its other names see the new picture, its owner, group and mode stay,
// and it can be saved wherever the file itself may be written, whatever its folder allows. A new
// file is written in full before its name appears, so no half-written picture ever shows under
// it.
//
// How each case goes:
// - An existing file: the room for the new picture is reserved first, so that a full disk
//   refuses before a byte of the old picture has changed; then the picture is written over the
//   old one from the start, the file cut to its length and flushed to the disk. Where the file
//   system cannot reserve room, the write goes ahead and finds out as it goes.
// - A device or a pipe under the name takes the bytes as they come, as a plain write gives them.
// - A new file: written unnamed in its folder and given its name once complete; where the file
//   system has no unnamed files, written under a hidden name beside it and then moved to its
//   name, never over a file that has appeared there meanwhile.
// - A name that is a link to nothing yet: the file is made where the link points, and the link
//   stays, as with a plain write.

#include "runtime.h"

#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Where a save failed, which decides the first half of the reason the user reads.
enum class Step {
    Create, // opening the file, or making it and giving it its name
    Write,  // reserving room and writing the bytes
    Finish, // flushing the file to the disk and closing it
};

struct Failure
{
    Step step;
    int error; // the system's errno
};

using Outcome = std::optional<Failure>; // nothing when the save succeeded

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Some file systems report a failed write only when the file is closed.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

template <class Call> auto Retrying(Call call)
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

Descriptor Open(const QByteArray &path, int flags, mode_t mode = 0)
{
    return Descriptor(Retrying([&] { return ::open(path.constData(), flags, mode); }));
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A write that stops short has not failed yet: on a full disk the first write fills it and
// returns without an error, and only the next one says that no space is left.
bool WriteAll(int fd, QByteArrayView bytes, bool fromTheStart)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const auto size = std::size_t(bytes.size() - done);
        const ssize_t written = fromTheStart ? ::pwrite(fd, bytes.data() + done, size, off_t(done))
                                             : ::write(fd, bytes.data() + done, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// Claims the room for the whole picture before a byte is written, so that a disk without it
// refuses while the old picture is still whole. A file system that cannot reserve is no failure.
int Reserve(int fd, qsizetype size)
{
    if (size == 0 || Retrying([&] { return ::fallocate(fd, 0, 0, off_t(size)); }) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// Reserves, writes from the start, cuts the file to the picture's length (an old picture may be
// longer) and flushes it to the disk.
Outcome Fill(int fd, QByteArrayView bytes)
{
    if (const int error = Reserve(fd, bytes.size()))
        return Failure{Step::Write, error};
    if (!WriteAll(fd, bytes, true) ||
        Retrying([&] { return ::ftruncate(fd, off_t(bytes.size())); }) < 0)
        return Failure{Step::Write, errno};
    if (Retrying([&] { return ::fsync(fd); }) < 0)
        return Failure{Step::Finish, errno};
    return std::nullopt;
}

Outcome Close(Descriptor &file)
{
    if (!file.Close())
        return Failure{Step::Finish, errno};
    return std::nullopt;
}

Outcome SaveOver(Descriptor file, QByteArrayView bytes)
{
    struct stat status;
    if (::fstat(file.Fd(), &status) < 0)
        return Failure{Step::Create, errno};
    if (!S_ISREG(status.st_mode)) {
        if (!WriteAll(file.Fd(), bytes, false))
            return Failure{Step::Write, errno};
    } else if (Outcome failure = Fill(file.Fd(), bytes)) {
        return failure;
    }
    return Close(file);
}

// The name a new file is made under: a link to nothing yet is followed to where it points.
std::optional<QByteArray> NameToMake(QByteArray path, int *error)
{
    for (int links = 0; links < 40; ++links) {
        struct stat status;
        if (::lstat(path.constData(), &status) < 0 || !S_ISLNK(status.st_mode))
            return path;
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0 || length == target.size())
            return path;
        target.truncate(length);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    *error = ELOOP;
    return std::nullopt;
}

// Gives an unnamed file its name; fails with EEXIST where the name has been taken meanwhile.
Outcome Name(int fd, const QByteArray &path)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
        return std::nullopt;
    return Failure{Step::Create, errno};
}

// Moves the hidden file to its name, never over a file there; fails with EEXIST where one is.
Outcome Rename(const QByteArray &hidden, const QByteArray &path)
{
    if (::renameat2(AT_FDCWD, hidden.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) ==
        0)
        return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return Failure{Step::Create, errno};
    // No such rename on this file system: a second name, which never replaces a file either,
    // then the hidden one goes.
    if (::link(hidden.constData(), path.constData()) < 0)
        return Failure{Step::Create, errno};
    ::unlink(hidden.constData());
    return std::nullopt;
}

Descriptor HiddenFileIn(const QByteArray &folder, QByteArray *name)
{
    Descriptor file;
    for (int tries = 0; tries < 16 && !file.IsOpen(); ++tries) {
        *name =
            folder + "/.saving-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        file = Open(*name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (!file.IsOpen() && errno != EEXIST)
            break;
    }
    return file;
}

Outcome SaveNew(const QByteArray &name, QByteArrayView bytes)
{
    int error = 0;
    const std::optional<QByteArray> path = NameToMake(name, &error);
    if (!path)
        return Failure{Step::Create, error};
    const QByteArray folder = FolderOf(*path);

    // Mode 0666 and the folder's default permissions, less the umask, as for any new file.
    if (Descriptor file = Open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); file.IsOpen()) {
        if (Outcome failure = Fill(file.Fd(), bytes))
            return failure;
        if (Outcome failure = Name(file.Fd(), *path))
            return failure;
        return Close(file);
    }

    QByteArray hidden;
    Descriptor file = HiddenFileIn(folder, &hidden);
    if (!file.IsOpen())
        return Failure{Step::Create, errno};
    Outcome failure = Fill(file.Fd(), bytes);
    if (!failure)
        failure = Close(file);
    if (!failure)
        failure = Rename(hidden, *path);
    if (failure)
        ::unlink(hidden.constData());
    return failure;
}

Outcome Save(const QByteArray &path, QByteArrayView bytes)
{
    Outcome failure;
    // A file made under the name between the look and the making is saved over next time round.
    for (int round = 0; round < 3; ++round) {
        // Not blocking, so that a pipe without a reader refuses at once instead of waiting.
        Descriptor file = Open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (file.IsOpen())
            return SaveOver(std::move(file), bytes);
        if (errno != ENOENT)
            return Failure{Step::Create, errno};
        failure = SaveNew(path, bytes);
        if (!failure || failure->error != EEXIST)
            return failure;
    }
    return failure;
}

QString WhyNotSaved(const Failure &failure)
{
    QString what;
    switch (failure.step) {
    case Step::Create:
        what = QStringLiteral("无法在这个位置创建文件");
        break;
    case Step::Write:
        what = QStringLiteral("写入失败，磁盘可能已满");
        break;
    case Step::Finish:
        what = failure.error == ENOSPC || failure.error == EDQUOT
                   ? QStringLiteral("写入失败，磁盘可能已满")
                   : QStringLiteral("写入文件时出错");
        break;
    }
    return what + QStringLiteral("（") + qt_error_string(failure.error) + QStringLiteral("）");
}

} // namespace

bool WriteBytesToFile(const Text &path, QByteArrayView bytes, Text *whyNot)
{
    const QString fileName = UnicodeFromText(path);
    QString reason;
    if (fileName.isEmpty())
        reason = QStringLiteral("没有给出文件名");
    else if (const Outcome failure = Save(QFile::encodeName(fileName), bytes))
        reason = WhyNotSaved(*failure);
    if (reason.isEmpty())
        return true;
    if (whyNot)
        *whyNot = TextFromUnicode(reason);
    return false;
}
