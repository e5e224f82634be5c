#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

// The icons and type names of the file dialog's list and of its completer, worked out from each
// entry's name and kind alone. Qt's own provider reads the first bytes of a file whose name does
// not tell its type, and some files never answer a read: as root, /proc/kmsg blocks until the
// kernel logs something, and the dialog with it. Listing a folder must not open what is in it.
class FileIconsFromNames : public QAbstractFileIconProvider
{
public:
    // Made on the window's thread: the icons come from the style.
    FileIconsFromNames();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QIcon computer_, desktop_, trash_, network_, drive_, folder_, file_, folderLink_, fileLink_;
};
