// "保存": the file dialog, the bytes written, what becomes of the file saved to, and what a
// failed save tells the user.

#include "support/files.h"
#include "support/game.h"
#include "support/left_behind.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Everything under a folder: each file's bytes, each link's target, each folder's mark. Links
// are not followed, so a link that a save replaced shows up as changed.
QMap<QString, QByteArray> Snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            entries[name] = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            entries[name] = "folder";
        else
            entries[name] = ReadFile(path);
    }
    return entries;
}

// What makes an entry the same file: its inode, its number of names, owner, group and mode.
QByteArray Identity(const QString &path)
{
    struct stat status;
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "missing";
    return QByteArray::number(quint64(status.st_ino)) + " names " +
           QByteArray::number(quint64(status.st_nlink)) + " owner " +
           QByteArray::number(status.st_uid) + ':' + QByteArray::number(status.st_gid) + " mode " +
           QByteArray::number(status.st_mode, 8);
}

QMap<QString, QByteArray> Identities(const QString &root, const QStringList &names)
{
    QMap<QString, QByteArray> identities;
    for (const QString &name : names)
        identities[name] = Identity(QDir(root).filePath(name));
    return identities;
}

// A disk that holds less than one picture. A small tmpfs when the process may mount one (root in
// CI); otherwise the file-size limit makes every write past it fail the way a full disk does.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder) : folder_(folder)
    {
        mounted_ =
            mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Only the file-size limit needs setting around the write itself.
    class Writing
    {
    public:
        explicit Writing(const FullDisk &disk) : on_(!disk.mounted_)
        {
            if (!on_)
                return;
            qInfo("cannot mount a tmpfs here: a 1 MiB file-size limit stands in for a full disk");
            previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &previous_);
            rlimit limit = previous_;
            limit.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~Writing()
        {
            if (!on_)
                return;
            setrlimit(RLIMIT_FSIZE, &previous_);
            std::signal(SIGXFSZ, previousSignal_);
        }
        Writing(const Writing &) = delete;
        Writing &operator=(const Writing &) = delete;

    private:
        bool on_;
        rlimit previous_{};
        void (*previousSignal_)(int) = SIG_DFL;
    };

private:
    QString folder_;
    bool mounted_;
};

// The user "nobody", whom root's tests run writes as where a user without privileges is needed.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// While it lives, this thread acts as a user without privileges: as nobody when the tests run
// as root, who may write anywhere; else as the user they run as, who is one already. Only this
// thread changes (the system calls themselves act on one thread, where the C library's wrappers
// would change them all), and root stays the saved user, so that root comes back at the end.
class AsUnprivilegedUser
{
public:
    AsUnprivilegedUser()
    {
        if (geteuid() != 0)
            return;
        asRoot_ = true;
        groups_.resize(getgroups(0, nullptr));
        getgroups(int(groups_.size()), groups_.data());
        // The user last: once it is nobody, the groups can no longer be changed. Where a step
        // fails, the thread is still root, which Unprivileged() tells.
        if (syscall(SYS_setgroups, 0, nullptr) == 0 &&
            syscall(SYS_setresgid, -1, kNoGroup, -1) == 0)
            syscall(SYS_setresuid, -1, kNobody, -1);
    }
    ~AsUnprivilegedUser()
    {
        if (!asRoot_)
            return;
        if (syscall(SYS_setresuid, -1, 0, -1) != 0 || syscall(SYS_setresgid, -1, 0, -1) != 0 ||
            syscall(SYS_setgroups, groups_.size(), groups_.data()) != 0)
            qFatal("cannot become root again after writing as nobody");
    }
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

    // Whether this thread now lacks the privileges to write where the permissions say no.
    bool Unprivileged() const { return geteuid() != 0; }

private:
    bool asRoot_ = false;
    std::vector<gid_t> groups_;
};

enum class Fault {
    None,
    LockedFolder, // a user without privileges saves; locked/ is not writable to anyone
    FullDisk,     // the target lies on the disk that holds less than the picture
    OtherOwner,   // root saves over others.bmp, which belongs to nobody
};

// Answers the real file dialog once it is up. Whatever the answer leaves open is cancelled, so a
// failed check does not leave the test waiting on a modal dialog.
void AnswerRealDialog(QObject *context, std::function<void(QFileDialog *)> answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] {
        const auto modal = [] {
            return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        };
        QTRY_VERIFY(modal());
        QFileDialog *dialog = modal();
        answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Whether the dialog's list has loaded the folder. The model hears of it after it has taken in
// every entry, and worked out each one's icon and type, hidden by the name filter or not.
bool Loaded(const QSignalSpy &loaded, const QString &folder)
{
    return std::any_of(loaded.cbegin(), loaded.cend(), [&folder](const QList<QVariant> &args) {
        return QDir::cleanPath(args.constFirst().toString()) == QDir::cleanPath(folder);
    });
}

// The longest time the window's thread went without handling its events while this lives.
class LongestPause
{
public:
    LongestPause()
    {
        since_.start();
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        tick_.start(10);
    }
    qint64 Milliseconds() const { return std::max(longest_, since_.elapsed()); }

private:
    QTimer tick_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// A blocked thread never comes back to fail a check: this ends the run with the reason instead,
// unless it has been let go of within the time.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, const char *what)
        : thread_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!letGo_.wait_for(lock, limit, [this] { return done_; }))
                  qFatal("%s", what);
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        letGo_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable letGo_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void savesExactlyThePicture();
    void cancelWritesNothing();
    void realDialog();
    void dialogOpensNoListedFile();
    void dialogOverProcAnswers();
    void saving_data();
    void saving();
    void cleanup() { CheckNothingLeftBehind(); }

private:
    // Lives as long as the test object, so files of earlier tests are still there: names must
    // differ between tests, and a listing is only compared with one taken just before.
    QTemporaryDir folder_;
};

void TestSave::savesExactlyThePicture()
{
    Game game;
    game.StartAndType(FromUtf8("你好"), QStringLiteral("abc"), FromUtf8("再见"));
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();

    // A name outside ASCII also puts the path's conversion to the test.
    const QString first = folder_.filePath(FromUtf8("第一张.bmp"));
    const QString noExtension = folder_.filePath(QStringLiteral("second"));
    FileDialog::AnswerNext(first);
    game.Click("超级按钮5");
    FileDialog::AnswerNext(noExtension);
    game.Click("超级按钮5");

    QCOMPARE(ReadFile(first), picture);
    QCOMPARE(ReadFile(noExtension), picture); // the name is used as the dialog gives it
    QVERIFY(game.messages.isEmpty());
    // Saving changes nothing: still composed, same picture.
    QVERIFY(game.Find("超级按钮5")->isVisible());
    QCOMPARE(game.window.画板9.TakePicture(), picture);

    // A reader of its own reads the file as a 550 x 825 picture of 24-bit colour.
    QProcess reader;
    // Needs python3 with Pillow on the machine. With -c, the argument after the script is
    // sys.argv[1], here the path of the first file.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; from PIL import Image; im = Image.open(sys.argv[1]);"
                                 "print(im.format, im.size[0], im.size[1], im.mode,"
                                 " im.info.get('compression'))"),
                  first});
    // False when the program cannot start or runs longer than 30 seconds.
    QVERIFY(reader.waitForFinished(30000));
    // The final 0 is the BMP header's compression field: plain, uncompressed rows. If the script
    // fails, the output is empty and the comparison fails too.
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
             QStringLiteral("BMP 550 825 RGB 0"));
}

void TestSave::cancelWritesNothing()
{
    Game game;
    game.StartAndType(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);

    // nullopt stands for a cancelled dialog, unlike an empty name, which is an accepted answer.
    FileDialog::AnswerNext(std::nullopt);
    game.Click("超级按钮5");

    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);
    QCOMPARE(game.window.画板9.TakePicture(), picture);
    QVERIFY(game.Find("超级按钮5")->isVisible() && game.Find("超级按钮6")->isVisible());
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    QVERIFY(game.messages.isEmpty());
}

void TestSave::realDialog()
{
    Game game;
    game.Click("超级按钮1");
    game.Click("超级按钮4");

    QString title;
    QStringList filters;
    // Types a name without an extension into the real dialog once it is up, and accepts it.
    QTimer::singleShot(0, this, [&] {
        // The click below does not return while the dialog is open, so this runs from the dialog's
        // own event loop, and waits until the dialog is the active modal window.
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // The typed name is relative, so the folder must be set before the dialog is accepted.
        dialog->setDirectory(folder_.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("typed"));
        // accept is protected in QFileDialog; the call by name through the meta-object still
        // reaches it.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    game.Click("超级按钮5");

    QCOMPARE(title, FromUtf8("BMP图片|*.bmp"));
    QCOMPARE(filters, QStringList{FromUtf8("BMP图片 (*.bmp)")});
    // The real dialog adds the extension to "typed", whereas a queued answer is used as it stands.
    QCOMPARE(ReadFile(folder_.filePath(QStringLiteral("typed.bmp"))),
             game.window.画板9.TakePicture());
}

void TestSave::dialogOpensNoListedFile()
{
    // A name that tells no type, one that does, and a folder.
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("notes")), "a name without a type");
    WriteFile(folder.filePath(QStringLiteral("old.bmp")), "an older picture");
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pictures")));
    const int opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(opens >= 0);
    const auto closeOpens = qScopeGuard([opens] { close(opens); });
    QVERIFY(inotify_add_watch(opens, QFile::encodeName(folder.path()).constData(), IN_OPEN) >= 0);

    Game game;
    game.Click("超级按钮1");
    game.Click("超级按钮4");
    bool listed = false;
    AnswerRealDialog(this, [&](QFileDialog *dialog) {
        auto *model = dialog->findChild<QFileSystemModel *>();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(model && name);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        // Both the list and the completer of the name field go through the folder.
        dialog->setDirectory(folder.path());
        QTest::keyClicks(name, folder.path() + QLatin1Char('/'));
        QTRY_VERIFY(Loaded(loaded, folder.path()));
        listed = true;
    });
    game.Click("超级按钮5");
    QVERIFY(listed);

    // Opening the folder itself to list it is the only open there may be.
    QStringList opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t length; (length = read(opens, events, sizeof events)) > 0;)
        for (char *at = events; at < events + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                opened << QFile::decodeName(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    QCOMPARE(opened, QStringList());
    QVERIFY(game.messages.isEmpty());
}

void TestSave::dialogOverProcAnswers()
{
    if (geteuid() != 0)
        QSKIP("only root may read /proc/kmsg, the file whose read would block the listing");
    if (!QFileInfo::exists(QStringLiteral("/proc/kmsg")))
        QSKIP("this system has no /proc/kmsg");

    Game game;
    game.Click("超级按钮1");
    game.Click("超级按钮4");
    const Watchdog watchdog(std::chrono::seconds(20), "the file dialog hung over /proc");
    qint64 pause = -1;
    AnswerRealDialog(this, [&](QFileDialog *dialog) {
        auto *model = dialog->findChild<QFileSystemModel *>();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(model && name);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        const LongestPause longest;
        dialog->setDirectory(QStringLiteral("/proc"));
        name->activateWindow();
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("/proc/"));
        QTRY_VERIFY(Loaded(loaded, QStringLiteral("/proc")));
        pause = longest.Milliseconds();
        // The list may hold what the typing picked; the name field then says what to save.
        dialog->selectFile(QStringLiteral("/proc/caption.bmp"));
        name->setText(QStringLiteral("/proc/caption.bmp"));
        QCOMPARE(dialog->selectedFiles(), QStringList{QStringLiteral("/proc/caption.bmp")});
        QMetaObject::invokeMethod(dialog, "accept");
    });
    game.Click("超级按钮5");

    QVERIFY2(pause >= 0 && pause < 1000, qPrintable(QString::number(pause)));
    QCOMPARE(game.messages.size(), 1);
    QVERIFY2(game.messages[0].startsWith(FromUtf8("图片没有保存：无法在这个位置创建文件")),
             qPrintable(game.messages[0]));
}

void TestSave::saving_data()
{
    QTest::addColumn<QString>("target"); // as the dialog gives it, under a fresh folder
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("written"); // the files that then hold the picture
    QTest::addColumn<QString>("why");         // what the message gives as the reason, if any

    // Set up in every case, each holding "an older picture": old.bmp, folder/old.bmp,
    // locked/old.bmp (writable to all), full/old.bmp on the small disk, shared.bmp with a second
    // name second-name.bmp, and others.bmp, which belongs to nobody where root runs the tests.
    // Besides, links: link.bmp to old.bmp, dangling.bmp to made.bmp (not there), folderlink to
    // folder, lockedlink.bmp to locked/old.bmp and fulllink.bmp to full/old.bmp.
    const QString none;
    QTest::newRow("a new file") << "new.bmp" << Fault::None << QStringList{"new.bmp"} << none;
    QTest::newRow("an existing file") << "old.bmp" << Fault::None << QStringList{"old.bmp"} << none;
    QTest::newRow("a file with a second name: both names show the picture")
        << "shared.bmp" << Fault::None << QStringList{"shared.bmp", "second-name.bmp"} << none;
    QTest::newRow("another user's file, saved over by root: still theirs")
        << "others.bmp" << Fault::OtherOwner << QStringList{"others.bmp"} << none;
    QTest::newRow("an existing file in a folder that cannot be written")
        << "locked/old.bmp" << Fault::LockedFolder << QStringList{"locked/old.bmp"} << none;
    QTest::newRow("a link into a folder that cannot be written")
        << "lockedlink.bmp" << Fault::LockedFolder << QStringList{"locked/old.bmp"} << none;
    QTest::newRow("a link to an existing file: the file behind it is written")
        << "link.bmp" << Fault::None << QStringList{"old.bmp"} << none;
    QTest::newRow("a link to a file not yet there: the file is made")
        << "dangling.bmp" << Fault::None << QStringList{"made.bmp"} << none;
    QTest::newRow("a new file in a folder that cannot be written")
        << "locked/new.bmp" << Fault::LockedFolder << QStringList() << "无法在这个位置创建文件";
    QTest::newRow("a folder as the target")
        << "folder" << Fault::None << QStringList() << "无法在这个位置创建文件";
    QTest::newRow("a link to a folder")
        << "folderlink" << Fault::None << QStringList() << "无法在这个位置创建文件";
    QTest::newRow("a folder that does not exist")
        << "missing/new.bmp" << Fault::None << QStringList() << "无法在这个位置创建文件";
    QTest::newRow("a name longer than the system allows")
        << QString(300, QLatin1Char('n')) + ".bmp" << Fault::None << QStringList()
        << "无法在这个位置创建文件";
    QTest::newRow("an empty name") << "" << Fault::None << QStringList() << "没有给出文件名";
    QTest::newRow("a new file on a full disk")
        << "full/new.bmp" << Fault::FullDisk << QStringList() << "写入失败，磁盘可能已满";
    QTest::newRow("an existing file on a full disk")
        << "full/old.bmp" << Fault::FullDisk << QStringList() << "写入失败，磁盘可能已满";
    QTest::newRow("a link onto a full disk")
        << "fulllink.bmp" << Fault::FullDisk << QStringList() << "写入失败，磁盘可能已满";
}

void TestSave::saving()
{
    QFETCH(QString, target);
    QFETCH(Fault, fault);
    QFETCH(QStringList, written);
    QFETCH(QString, why);
    const bool asRoot = geteuid() == 0;
    if (fault == Fault::OtherOwner && !asRoot)
        QSKIP("only root may save over another user's file");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const auto at = [&root](const char *name) {
        return QFile::encodeName(root.filePath(QString::fromLatin1(name)));
    };
    // Open to every user, for the one without privileges to reach locked/.
    QVERIFY(chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
    for (const char *folder : {"folder", "locked", "full"})
        QVERIFY(mkdir(at(folder).constData(), 0755) == 0);
    const FullDisk disk(root.filePath(QStringLiteral("full")));
    for (const char *old : {"old.bmp", "folder/old.bmp", "locked/old.bmp", "full/old.bmp",
                            "shared.bmp", "others.bmp"})
        WriteFile(root.filePath(QString::fromLatin1(old)), "an older picture");
    QVERIFY(link(at("shared.bmp").constData(), at("second-name.bmp").constData()) == 0);
    QVERIFY(chmod(at("locked/old.bmp").constData(), 0666) == 0);
    if (asRoot) {
        QVERIFY(chown(at("others.bmp").constData(), kNobody, kNoGroup) == 0);
        QVERIFY(chmod(at("others.bmp").constData(), 0640) == 0);
    }
    const std::pair<const char *, const char *> links[] = {{"link.bmp", "old.bmp"},
                                                           {"dangling.bmp", "made.bmp"},
                                                           {"folderlink", "folder"},
                                                           {"lockedlink.bmp", "locked/old.bmp"},
                                                           {"fulllink.bmp", "full/old.bmp"}};
    for (const auto &[link, to] : links)
        QVERIFY(symlink(to, at(link).constData()) == 0);

    Game game;
    game.StartAndType(FromUtf8("你好"), QStringLiteral("abc"), FromUtf8("再见"));
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();
    const QMap<QString, QByteArray> before = Snapshot(root.path());
    QMap<QString, QByteArray> expected = before;
    for (const QString &file : written)
        expected[file] = picture;
    const QMap<QString, QByteArray> identities = Identities(root.path(), before.keys());

    // What happens under the names in the folder while the picture is saved.
    const int changes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(changes >= 0);
    const auto closeChanges = qScopeGuard([changes] { close(changes); });
    QVERIFY(inotify_add_watch(changes, QFile::encodeName(root.path()).constData(),
                              IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE) >= 0);

    {
        std::optional<AsUnprivilegedUser> unprivileged;
        if (fault == Fault::LockedFolder) {
            QVERIFY(chmod(at("locked").constData(), 0555) == 0);
            unprivileged.emplace();
            if (!unprivileged->Unprivileged())
                QSKIP("cannot act as a user without privileges here");
        }
        std::optional<FullDisk::Writing> onTheFullDisk;
        if (fault == Fault::FullDisk)
            onTheFullDisk.emplace(disk);
        FileDialog::AnswerNext(target.isEmpty() ? QString() : root.filePath(target));
        game.Click("超级按钮5");
    }
    QVERIFY(chmod(at("locked").constData(), 0755) == 0);

    if (written.isEmpty()) {
        QCOMPARE(game.messages.size(), 1);
        QVERIFY2(game.messages[0].startsWith(FromUtf8("图片没有保存：") + why),
                 qPrintable(game.messages[0]));
        QVERIFY(game.messages[0].size() > FromUtf8("图片没有保存：").size());
    } else {
        QCOMPARE(game.messages, QStringList());
    }
    // Every file as it was, no half-written copy or leftover beside it; only the picture added.
    QCOMPARE(Snapshot(root.path()), expected);
    // And every file that was there is still the same file, whatever the save wrote into it.
    QCOMPARE(Identities(root.path(), before.keys()), identities);

    // A new file has the mode any new file gets, and it shows under its name only when whole:
    // nothing is written under the name once it is there.
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    QStringList made;
    for (const QString &file : written)
        if (!before.contains(file)) {
            made << file;
            struct stat status;
            QVERIFY(stat(QFile::encodeName(root.filePath(file)).constData(), &status) == 0);
            QCOMPARE(status.st_mode & 07777, 0666 & ~umaskNow);
        }
    QStringList appeared, writtenOnceThere;
    alignas(inotify_event) char events[4096];
    for (ssize_t length; (length = read(changes, events, sizeof events)) > 0;)
        for (char *at = events; at < events + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            if (event->mask & (IN_CREATE | IN_MOVED_TO))
                appeared << name;
            else if (appeared.contains(name) && made.contains(name))
                writtenOnceThere << name;
            at += sizeof(inotify_event) + event->len;
        }
    for (const QString &file : made)
        if (!file.contains(QLatin1Char('/')))
            QVERIFY2(appeared.contains(file), qPrintable(file));
    QCOMPARE(writtenOnceThere, QStringList());

    // The game goes on: still composed, and the next save works.
    QVERIFY(game.Find("超级按钮5")->isVisible());
    QCOMPARE(game.window.画板9.TakePicture(), picture);
    const QString good = root.filePath(QStringLiteral("good.bmp"));
    FileDialog::AnswerNext(good);
    game.Click("超级按钮5");
    QCOMPARE(ReadFile(good), picture);
    QCOMPARE(game.messages.size(), written.isEmpty() ? 1 : 0);
}

QTEST_MAIN(TestSave)
#include "tst_save.moc"
