// "保存": the file dialog, the bytes written, and what a failed save tells the user.

#include "file_access.h"
#include "game_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// Saves a composed picture through the save button and compares the bytes on disk with what
// TakePicture returns. Most cases queue the dialog's answer with AnswerNext, which has to happen
// before the click, because the click asks for it at once. One case queues nothing and works the
// real dialog from a timer instead. The failure cases build a folder tree of their own, make the
// save fail, and then check the message, the older file and a further save. The other tests share
// one temporary folder.
class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void savesExactlyThePicture();
    void cancelWritesNothing();
    void realDialog();
    void failedSaveSaysSoAndKeepsTheOldFile_data();
    void failedSaveSaysSoAndKeepsTheOldFile();
    void cleanup() { NO_STRAY_WINDOWS(); }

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
    // An empty name must stay empty: joined to the root it would name the root folder and test
    // another case.
    FileDialog::AnswerNext(target.isEmpty() ? QString() : root.filePath(target));
    {
        // The optional is filled only for the locked row and ends with this block, so the later
        // checks and the second save run without it.
        std::optional<WithoutFileAccessOverride> asAnyUser;
        if (lockFolder) {
            asAnyUser.emplace();
            // Read and execute without write: the folder can be listed and entered, but no entry
            // in it can be made, renamed or removed.
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        game.Click("超级按钮5");
        // Write permission comes back before any check can leave the function, or the temporary
        // folder could not be cleared away.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QCOMPARE(game.messages.size(), 1);
    QVERIFY2(game.messages[0].startsWith(FromUtf8("图片没有保存：")), qPrintable(game.messages[0]));
    // The text has to go on after the fixed opening, so that the user is given a reason.
    QVERIFY(game.messages[0].size() > FromUtf8("图片没有保存：").size());
    QCOMPARE(ReadFile(old), QByteArray("an older picture"));
    // Hidden files are listed as well, so a leftover temporary file whose name starts with a dot
    // would show.
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    // The program goes on working: the next save succeeds.
    const QString good = root.filePath(QStringLiteral("good.bmp"));
    FileDialog::AnswerNext(good);
    game.Click("超级按钮5");
    QCOMPARE(ReadFile(good), game.window.画板9.TakePicture());
}

QTEST_MAIN(TestSave)
#include "tst_save.moc"
