/*
 * Gets the path to save to, from answers queued in advance or, when none is queued, from Qt's
 * modal save dialog. ShowFileDialog returns 1 after storing the chosen path for FileName, and 0 on
 * a cancel, which leaves the previously stored path in place. The queue belongs to the process,
 * not to one FileDialog, so answers left over reach whichever dialog is shown next.
 */
#include "file_dialog.h"

#include "file_icons.h"

#include <QFileDialog>
#include <QStringList>

#include <deque>

class FileDialogPrivate
{
public:
    QWidget *owner;
    QString filter;
    QString title;
    Text fileName;
};

namespace {

using Answer = std::optional<QString>;

std::deque<Answer> &AnswersInAdvance()
{
    static std::deque<Answer> answers;
    return answers;
}

// "description|pattern|description|pattern" as Qt writes it: "description (pattern);;...".
QString QtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs and an unpaired last one is dropped: "Picture|*.bmp|rest" gives
    // "Picture (*.bmp)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QLatin1String(" (") + parts[i + 1] + QLatin1Char(')');
    return entries.join(QLatin1String(";;"));
}

} // namespace

FileDialog::FileDialog(QWidget *owner, const Text &filter, const Text &title)
    : d_(std::make_unique<FileDialogPrivate>(FileDialogPrivate{
          owner, QtFilter(UnicodeFromText(filter)), UnicodeFromText(title), Text()}))
{
}

// Defined here because unique_ptr needs the complete FileDialogPrivate to delete it.
FileDialog::~FileDialog() = default;

void FileDialog::AnswerNext(std::optional<QString> path)
{
    // An empty optional stands for a cancelled dialog. Answers are used in the order they were
    // added.
    AnswersInAdvance().push_back(std::move(path));
}

qsizetype FileDialog::UnusedAnswers()
{
    return qsizetype(AnswersInAdvance().size());
}

void FileDialog::DiscardAnswers()
{
    AnswersInAdvance().clear();
}

int FileDialog::ShowFileDialog()
{
    auto &answers = AnswersInAdvance();
    if (!answers.empty()) {
        const Answer answer = answers.front();
        // Removed before it is examined, so a queued cancel is used up as well.
        answers.pop_front();
        if (!answer)
            return 0;
        d_->fileName = TextFromUnicode(*answer);
        return 1;
    }

    // Declared first, so that it outlives the dialog, whose listing of files asks it to the end.
    FileIconsFromNames icons;
    QFileDialog dialog(d_->owner, d_->title, QString(), d_->filter);
    dialog.setIconProvider(&icons);
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this to a name typed without a suffix: "cat" becomes "cat.bmp".
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 0;
    d_->fileName = TextFromUnicode(dialog.selectedFiles().constFirst());
    return 1;
}

Text FileDialog::FileName() const
{
    return d_->fileName;
}
