/*
 * Takes nine standard icons from the application's style once, in the constructor, and answers
 * later icon requests from those members. For a directory entry, the icon and the type name are
 * chosen by the same order of tests, root before folder before the rest, so the two agree. Only
 * type() goes on to look at the name, and then only for regular files.
 */
#include "file_icons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace {

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

QString Translated(const char *text)
{
    // The context is the name of Qt's base class, so a loaded translation with entries under it
    // applies; otherwise the English text comes back.
    return QCoreApplication::translate("QAbstractFileIconProvider", text);
}

} // namespace

FileIconsFromNames::FileIconsFromNames()
    : computer_(StandardIcon(QStyle::SP_ComputerIcon)),
      desktop_(StandardIcon(QStyle::SP_DesktopIcon)), trash_(StandardIcon(QStyle::SP_TrashIcon)),
      network_(StandardIcon(QStyle::SP_DriveNetIcon)), drive_(StandardIcon(QStyle::SP_DriveHDIcon)),
      folder_(StandardIcon(QStyle::SP_DirIcon)), file_(StandardIcon(QStyle::SP_FileIcon)),
      folderLink_(StandardIcon(QStyle::SP_DirLinkIcon)),
      fileLink_(StandardIcon(QStyle::SP_FileLinkIcon))
{
}

QIcon FileIconsFromNames::icon(IconType type) const
{
    switch (type) {
    case Computer:
        return computer_;
    case Desktop:
        return desktop_;
    case Trashcan:
        return trash_;
    case Network:
        return network_;
    case Drive:
        return drive_;
    case Folder:
        return folder_;
    case File:
        break;
    }
    return file_;
}

// What the listing already knows of the entry (its kind, from its status) is all that is used.
QIcon FileIconsFromNames::icon(const QFileInfo &info) const
{
    // A root is a directory too, so testing it later would give "/" the folder icon.
    if (info.isRoot())
        return drive_;
    // isDir() follows links, so a link to a folder is caught here, while a broken link falls
    // through to the file-link icon.
    if (info.isDir())
        return info.isSymLink() ? folderLink_ : folder_;
    return info.isSymLink() ? fileLink_ : file_;
}

QString FileIconsFromNames::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return Translated("Drive");
    if (info.isDir())
        return Translated("Folder");
    // isFile() follows links as well: a link to a regular file goes on to be named by its own
    // name, while a broken link stops here as "Shortcut" and a pipe or device as "Unknown".
    if (!info.isFile())
        return info.isSymLink() ? Translated("Shortcut") : Translated("Unknown");
    // By the name's pattern alone: the database is asked for no file's content.
    const QList<QMimeType> byName = QMimeDatabase().mimeTypesForFileName(info.fileName());
    if (!byName.isEmpty() && !byName.constFirst().comment().isEmpty())
        return byName.constFirst().comment();
    // Only what follows the last dot counts: an unmatched "a.b.xyz" becomes "xyz File".
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? Translated("File") : Translated("%1 File").arg(suffix);
}
