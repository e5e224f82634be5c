// "保存": the file dialog, the bytes written, and what a failed save tells the user.

#include "file_access.h"
#include "game_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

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

class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void savesExactlyThePicture();
    void cancelWritesNothing();
    void realDialog();
    void dialogOpensNoListedFile();
    void dialogOverProcAnswers();
    void failedSaveSaysSoAndKeepsTheOldFile_data();
    void failedSaveSaysSoAndKeepsTheOldFile();
    void cleanup() { NO_STRAY_WINDOWS(); }

private:
    QTemporaryDir folder_;
};

void TestSave::savesExactlyThePicture()
{
    Game game;
    game.StartAndType(FromUtf8("你好"), QStringLiteral("abc"), FromUtf8("再见"));
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();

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
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; from PIL import Image; im = Image.open(sys.argv[1]);"
                                 "print(im.format, im.size[0], im.size[1], im.mode,"
                                 " im.info.get('compression'))"),
                  first});
    QVERIFY(reader.waitForFinished(30000));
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
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->setDirectory(folder_.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("typed"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    game.Click("超级按钮5");

    QCOMPARE(title, FromUtf8("BMP图片|*.bmp"));
    QCOMPARE(filters, QStringList{FromUtf8("BMP图片 (*.bmp)")});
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

void TestSave::failedSaveSaysSoAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("lockFolder");
    QTest::newRow("existing file in a folder that cannot be written") << "locked/old.bmp" << true;
    QTest::newRow("a folder as the target") << "locked" << false;
    QTest::newRow("a folder that does not exist") << "missing/new.bmp" << false;
    QTest::newRow("an empty name") << "" << false;
}

void TestSave::failedSaveSaysSoAndKeepsTheOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, lockFolder);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("locked")));
    const QString locked = root.filePath(QStringLiteral("locked"));
    const QString old = root.filePath(QStringLiteral("locked/old.bmp"));
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older picture");
    }

    Game game;
    game.Click("超级按钮1");
    game.Click("超级按钮4");
    FileDialog::AnswerNext(target.isEmpty() ? QString() : root.filePath(target));
    {
        std::optional<WithoutFileAccessOverride> asAnyUser;
        if (lockFolder) {
            asAnyUser.emplace();
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        game.Click("超级按钮5");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QCOMPARE(game.messages.size(), 1);
    QVERIFY2(game.messages[0].startsWith(FromUtf8("图片没有保存：")), qPrintable(game.messages[0]));
    QVERIFY(game.messages[0].size() > FromUtf8("图片没有保存：").size());
    QCOMPARE(ReadFile(old), QByteArray("an older picture"));
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    // The program goes on working: the next save succeeds.
    const QString good = root.filePath(QStringLiteral("good.bmp"));
    FileDialog::AnswerNext(good);
    game.Click("超级按钮5");
    QCOMPARE(ReadFile(good), game.window.画板9.TakePicture());
}

QTEST_MAIN(TestSave)
#include "tst_save.moc"
