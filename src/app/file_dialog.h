#pragma once

#include "text.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;
class FileDialogPrivate;

// Asks the user for the name of a file to save to.
class FileDialog
{
public:
    FileDialog(QWidget *owner, const Text &filter, const Text &title);
    ~FileDialog();
    FileDialog(const FileDialog &) = delete;
    FileDialog &operator=(const FileDialog &) = delete;

    // Shows the dialog and waits: 0 when nothing was chosen, 1 when a file was confirmed.
    int ShowFileDialog();
    // The path chosen in the last confirmed dialog.
    Text FileName() const;

    // Tests answer dialogs in advance instead of through their windows. The answers wait in one
    // queue shared by every dialog, and each dialog shown takes the oldest instead of opening:
    // a path confirms it, nullopt cancels it. With the queue empty the real dialog opens.
    static void AnswerNext(std::optional<QString> path);
    // How many answers are still waiting for a dialog.
    static qsizetype UnusedAnswers();
    // Empties the queue.
    static void DiscardAnswers();

private:
    std::unique_ptr<FileDialogPrivate> d_;
};
