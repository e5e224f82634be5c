#include "runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(const QString &)> &MessageRecorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

QString WhyNotSaved(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
    // The picture was written beside the target, but cannot take its name (one too long, say).
    case QFileDevice::RenameError:
        return QStringLiteral("无法在这个位置创建文件");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("写入失败，磁盘可能已满");
    default:
        return QStringLiteral("写入文件时出错");
    }
}

// A write that stops short has not failed yet: on a full disk the first write fills it and
// returns without an error, and only the next one says that no space is left.
bool WriteAll(QSaveFile &file, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

int ShowMessage(const Text &text, int buttonKind)
{
    Q_UNUSED(buttonKind); // the one kind the program uses: a single OK button
    const QString unicode = UnicodeFromText(text);
    if (const auto &recorder = MessageRecorder()) {
        recorder(unicode);
        return QMessageBox::Ok;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), unicode, QMessageBox::Ok);
    return box.exec();
}

void RecordMessagesInstead(std::function<void(const QString &)> recorder)
{
    MessageRecorder() = std::move(recorder);
}

void EndProgram(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool WriteBytesToFile(const Text &path, QByteArrayView bytes, Text *whyNot)
{
    const QString fileName = UnicodeFromText(path);
    QString reason;
    if (fileName.isEmpty()) {
        reason = QStringLiteral("没有给出文件名");
    } else {
        QSaveFile file(fileName);
        const auto because = [&file](QFileDevice::FileError error) {
            return WhyNotSaved(error) + QStringLiteral("（") + file.errorString() +
                   QStringLiteral("）");
        };
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            // Qt files a folder as the target under WriteError; at this step every failure
            // means that no file could be made there.
            reason = because(QFileDevice::OpenError);
        } else if (!WriteAll(file, bytes)) {
            reason = because(file.error());
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = because(file.error());
        }
    }
    if (reason.isEmpty())
        return true;
    if (whyNot)
        *whyNot = TextFromUnicode(reason);
    return false;
}

void SetQuitRoutine(void (*routine)())
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, routine);
}

void RunMessageLoop()
{
    QApplication::exec();
}
