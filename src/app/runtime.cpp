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
        return QStringLiteral("无法在这个位置创建文件");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("写入失败，磁盘可能已满");
    default:
        return QStringLiteral("写入文件时出错");
    }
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
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), bytes.size()) != bytes.size()) {
            reason = WhyNotSaved(file.error()) + QStringLiteral("（") + file.errorString() +
                     QStringLiteral("）");
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = WhyNotSaved(file.error()) + QStringLiteral("（") + file.errorString() +
                     QStringLiteral("）");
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
