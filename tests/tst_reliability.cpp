// What no text a user types, no key a user presses and no fault of the machine may do: crash the
// game, lose or mangle a file, or leave the game unable to go on.

#include "file_access.h"
#include "game/character_count.h"
#include "game/compose.h"
#include "game_fixture.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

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

enum class Fault {
    None,
    LockedFolder, // the target's folder cannot be written
    FullDisk,     // the target lies on the disk that holds less than the picture
};

struct Key
{
    QByteArray name;
    Qt::Key key;
    Qt::KeyboardModifiers keypad;
};

QList<Key> FullKeyboard()
{
    QList<Key> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}});
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) {
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}});
        keys.append({"keypad " + QByteArray(1, char(k)), Qt::Key(k), Qt::KeypadModifier});
    }
    for (int f = 1; f <= 24; ++f)
        keys.append({"F" + QByteArray::number(f), Qt::Key(Qt::Key_F1 + f - 1), {}});
    const std::pair<const char *, Qt::Key> keypad[] = {
        {"*", Qt::Key_Asterisk}, {"+", Qt::Key_Plus},  {"-", Qt::Key_Minus},
        {".", Qt::Key_Period},   {"/", Qt::Key_Slash}, {"Enter", Qt::Key_Enter}};
    for (const auto &[name, key] : keypad)
        keys.append({QByteArray("keypad ") + name, key, Qt::KeypadModifier});
    const std::pair<const char *, Qt::Key> others[] = {
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown},
        {"Insert", Qt::Key_Insert},
        {"Delete", Qt::Key_Delete},
        {"Return", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
        {"Tab", Qt::Key_Tab},
        {"Backtab", Qt::Key_Backtab},
        {"Backspace", Qt::Key_Backspace},
        {"Space", Qt::Key_Space},
        {"Print", Qt::Key_Print},
        {"Pause", Qt::Key_Pause},
        {"CapsLock", Qt::Key_CapsLock},
        {"NumLock", Qt::Key_NumLock},
        {"ScrollLock", Qt::Key_ScrollLock},
        {"Menu", Qt::Key_Menu},
        {"Shift", Qt::Key_Shift},
        {"Control", Qt::Key_Control},
        {"Alt", Qt::Key_Alt},
        {"Meta", Qt::Key_Meta},
        {"`", Qt::Key_QuoteLeft},
        {"~", Qt::Key_AsciiTilde},
        {"-", Qt::Key_Minus},
        {"_", Qt::Key_Underscore},
        {"=", Qt::Key_Equal},
        {"+", Qt::Key_Plus},
        {"[", Qt::Key_BracketLeft},
        {"]", Qt::Key_BracketRight},
        {"{", Qt::Key_BraceLeft},
        {"}", Qt::Key_BraceRight},
        {"\\", Qt::Key_Backslash},
        {"|", Qt::Key_Bar},
        {";", Qt::Key_Semicolon},
        {":", Qt::Key_Colon},
        {"'", Qt::Key_Apostrophe},
        {"\"", Qt::Key_QuoteDbl},
        {",", Qt::Key_Comma},
        {"<", Qt::Key_Less},
        {".", Qt::Key_Period},
        {">", Qt::Key_Greater},
        {"/", Qt::Key_Slash},
        {"?", Qt::Key_Question},
        {"!", Qt::Key_Exclam},
        {"@", Qt::Key_At},
        {"#", Qt::Key_NumberSign},
        {"$", Qt::Key_Dollar},
        {"%", Qt::Key_Percent},
        {"^", Qt::Key_AsciiCircum},
        {"&", Qt::Key_Ampersand},
        {"(", Qt::Key_ParenLeft},
        {")", Qt::Key_ParenRight},
    };
    for (const auto &[name, key] : others)
        keys.append({name, key, {}});
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Qt::Key)

class TestReliability : public QObject
{
    Q_OBJECT

private slots:
    void captionTexts_data();
    void captionTexts();
    void savingFaults_data();
    void savingFaults();
    void everyKeyOnTheTemplate_data();
    void everyKeyOnTheTemplate();
    void cleanup() { NO_STRAY_WINDOWS(); }
};

void TestReliability::captionTexts_data()
{
    QTest::addColumn<Text>("content"); // the bytes set into the middle box
    QTest::addColumn<int>("count");    // UTF-16 code units of the text that the box then shows
    QTest::addColumn<bool>("inked");   // whether anything visible is written
    QTest::addColumn<int>("bearing");  // how far right of its x the first glyph's ink may start

    QTest::newRow("longest text, ASCII") << Text(32767, 'a') << 32767 << true << 3;
    QTest::newRow("longest text, Chinese")
        << TextFromUtf8("中").repeated(32767) << 32767 << true << 3;
    QTest::newRow("longer than the box holds") << Text(40000, 'w') << 32767 << true << 3;
    // Bytes that are no code-page-936 text: an unfinished character at the end is dropped,
    // a byte that never begins one shows as a replacement character.
    QTest::newRow("lone lead byte") << Text("\x81") << 0 << false << 3;
    QTest::newRow("unfinished four-byte character") << Text("\x81\x30") << 0 << false << 3;
    QTest::newRow("two bytes 0xFF") << Text("\xFF\xFF") << 2 << true << 3;
    QTest::newRow("byte 0x80 before ASCII") << Text("\200abc") << 4 << true << 3;
    QTest::newRow("lead byte taking the next letter") << Text("a\201b") << 2 << true << 3;
    QTest::newRow("emoji") << TextFromUtf8("😀") << 2 << true << 3;
    QTest::newRow("emoji among Chinese") << TextFromUtf8("好😀😀好") << 6 << true << 3;
    QTest::newRow("tab inside") << Text("a\tb") << 3 << true << 3;
    QTest::newRow("control character 0x01") << Text("a\001b") << 3 << true << 3;
    QTest::newRow("NUL inside") << Text("a\0b", 3) << 3 << true << 3;
    QTest::newRow("Hebrew, right to left") << TextFromUtf8("שלום עולם") << 9 << true << 3;
    // The alef that ends the word is drawn leftmost, a thin stroke in the middle of its advance.
    QTest::newRow("Arabic, right to left") << TextFromUtf8("مرحبا") << 5 << true << 6;
    QTest::newRow("right to left, then Chinese") << TextFromUtf8("שלום你好") << 6 << true << 3;
    QTest::newRow("combining accent") << TextFromUtf8("e\u0301") << 2 << true << 3;
    QTest::newRow("only spaces") << Text("     ") << 5 << false << 3;
    QTest::newRow("only full-width spaces") << TextFromUtf8("　　") << 2 << false << 3;
}

void TestReliability::captionTexts()
{
    QFETCH(Text, content);
    QFETCH(int, count);
    QFETCH(bool, inked);
    QFETCH(int, bearing);

    Game game;
    game.Click("透明标签1"); // 20 pixels
    game.Click("超级按钮1");
    game.Find<QLineEdit>("编辑框1")->clear();
    game.Find<QLineEdit>("编辑框2")->clear();
    game.window.编辑框3.SetContent(content);
    QCOMPARE(game.Content("编辑框3").size(), qsizetype(count));
    QCOMPARE(CountCharacters(game.window.编辑框3.Content()), count);

    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    QVERIFY(game.Find("超级按钮5")->isVisible());
    const QImage picture = game.Picture();
    QCOMPARE(picture.size(), QSize(550, 825));

    const QRect panel(0, 276, 550, 274);
    const QRect ink = InkBounds(picture, bare, panel);
    // Nothing lands outside the middle line's panel.
    QCOMPARE(InkBounds(picture, bare), ink);
    if (!inked) {
        QVERIFY2(ink.isNull(), qPrintable(QString::number(ink.width())));
        return;
    }
    QVERIFY(!ink.isNull());
    const int x = CentredX(20, count);
    QVERIFY2(ink.left() >= qMax(x, 0) - 3 && ink.left() <= qMax(x, 0) + bearing,
             qPrintable(QStringLiteral("ink from %1, centred at %2").arg(ink.left()).arg(x)));
}

void TestReliability::savingFaults_data()
{
    QTest::addColumn<QString>("target"); // as the dialog gives it, under a fresh folder
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("written"); // the file that then holds the picture; null if none
    QTest::addColumn<QString>("why");     // what the message gives as the reason

    // Set up in every case: old.bmp, folder/old.bmp, locked/old.bmp and full/old.bmp, each
    // "an older picture", with full/ on the small disk.
    QTest::newRow("an existing file") << "old.bmp" << Fault::None << "old.bmp" << QString();
    QTest::newRow("a new file in a folder that cannot be written")
        << "locked/new.bmp" << Fault::LockedFolder << QString() << "无法在这个位置创建文件";
    QTest::newRow("a folder as the target")
        << "folder" << Fault::None << QString() << "无法在这个位置创建文件";
    QTest::newRow("a new file on a full disk")
        << "full/new.bmp" << Fault::FullDisk << QString() << "写入失败，磁盘可能已满";
    QTest::newRow("an existing file on a full disk")
        << "full/old.bmp" << Fault::FullDisk << QString() << "写入失败，磁盘可能已满";
    QTest::newRow("a link to an existing file: the file behind it is replaced")
        << "link.bmp" << Fault::None << "old.bmp" << QString();
    QTest::newRow("a link to a file not yet there: the file is made")
        << "dangling.bmp" << Fault::None << "made.bmp" << QString();
    QTest::newRow("a link to a folder")
        << "folderlink" << Fault::None << QString() << "无法在这个位置创建文件";
    QTest::newRow("a link into a folder that cannot be written")
        << "lockedlink.bmp" << Fault::LockedFolder << QString() << "无法在这个位置创建文件";
    QTest::newRow("a link onto a full disk")
        << "fulllink.bmp" << Fault::FullDisk << QString() << "写入失败，磁盘可能已满";
    QTest::newRow("a name longer than the system allows")
        << QString(300, QLatin1Char('n')) + ".bmp" << Fault::None << QString()
        << "无法在这个位置创建文件";
}

void TestReliability::savingFaults()
{
    QFETCH(QString, target);
    QFETCH(Fault, fault);
    QFETCH(QString, written);
    QFETCH(QString, why);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const char *folder : {"folder", "locked", "full"})
        QVERIFY(dir.mkdir(QString::fromLatin1(folder)));
    const FullDisk disk(root.filePath(QStringLiteral("full")));
    for (const char *old : {"old.bmp", "folder/old.bmp", "locked/old.bmp", "full/old.bmp"})
        WriteFile(root.filePath(QString::fromLatin1(old)), "an older picture");
    const std::pair<const char *, const char *> links[] = {{"link.bmp", "old.bmp"},
                                                           {"dangling.bmp", "made.bmp"},
                                                           {"folderlink", "folder"},
                                                           {"lockedlink.bmp", "locked/old.bmp"},
                                                           {"fulllink.bmp", "full/old.bmp"}};
    for (const auto &[link, to] : links)
        QVERIFY(QFile::link(QString::fromLatin1(to), root.filePath(QString::fromLatin1(link))));
    const QString locked = root.filePath(QStringLiteral("locked"));

    Game game;
    game.StartAndType(FromUtf8("你好"), QStringLiteral("abc"), FromUtf8("再见"));
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();
    QMap<QString, QByteArray> expected = Snapshot(root.path());
    if (!written.isEmpty())
        expected[written] = picture;

    FileDialog::AnswerNext(root.filePath(target));
    {
        std::optional<WithoutFileAccessOverride> asAnyUser;
        if (fault == Fault::LockedFolder) {
            asAnyUser.emplace();
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        std::optional<FullDisk::Writing> onTheFullDisk;
        if (fault == Fault::FullDisk)
            onTheFullDisk.emplace(disk);
        game.Click("超级按钮5");
    }
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    if (written.isEmpty()) {
        QCOMPARE(game.messages.size(), 1);
        QVERIFY2(game.messages[0].startsWith(FromUtf8("图片没有保存：") + why),
                 qPrintable(game.messages[0]));
    } else {
        QCOMPARE(game.messages, QStringList());
    }
    // Every file as it was, no half-written copy or leftover beside it; only the picture added.
    QCOMPARE(Snapshot(root.path()), expected);

    // The game goes on: still composed, and the next save works.
    QVERIFY(game.Find("超级按钮5")->isVisible());
    QCOMPARE(game.window.画板9.TakePicture(), picture);
    const QString good = root.filePath(QStringLiteral("good.bmp"));
    FileDialog::AnswerNext(good);
    game.Click("超级按钮5");
    QCOMPARE(ReadFile(good), picture);
    QCOMPARE(game.messages.size(), written.isEmpty() ? 1 : 0);
}

void TestReliability::everyKeyOnTheTemplate_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const std::pair<const char *, Qt::KeyboardModifiers> modifierSets[] = {
        {"", Qt::NoModifier},
        {"Shift+", Qt::ShiftModifier},
        {"Ctrl+", Qt::ControlModifier},
        {"Alt+", Qt::AltModifier},
        {"Ctrl+Alt+Shift+", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}};
    for (const Key &key : FullKeyboard())
        for (const auto &[prefix, modifiers] : modifierSets)
            QTest::newRow(prefix + key.name) << key.key << (modifiers | key.keypad);
}

void TestReliability::everyKeyOnTheTemplate()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Whatever the modifiers, the letter S saves and R starts over; no other key does anything.
    const bool saves = key == Qt::Key_S, startsOver = key == Qt::Key_R;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("key.bmp"));
    Game game;
    game.Click("超级按钮1");
    const QByteArray bare = game.window.画板9.TakePicture();
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();

    // A second answer behind the first: whichever the key left, popping it proves how many file
    // dialogs the key opened without a real one ever coming up.
    FileDialog::AnswerNext(path);
    FileDialog::AnswerNext(std::nullopt);
    game.KeyOnTemplate(key, modifiers);
    if (!saves) {
        QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 1);
        QCOMPARE(UnicodeFromText(game.window.通用对话框1.FileName()), path);
    }
    QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 0);

    QCOMPARE(game.messages, QStringList());
    QCOMPARE(QFileInfo::exists(path), saves);
    if (saves)
        QCOMPARE(ReadFile(path), picture);
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), startsOver ? 0 : 1);
    QCOMPARE(game.Find("超级按钮5")->isHidden(), startsOver);
    QCOMPARE(game.Find("超级按钮4")->isHidden(), !startsOver);
    QCOMPARE(game.window.画板9.TakePicture(), startsOver ? bare : picture);
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
