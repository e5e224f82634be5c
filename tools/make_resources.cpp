// make-resources <output-dir>
//
// Draws template.bmp, instructions.bmp and icon.ico. The output must be byte-for-byte the same on
// every run, so everything here avoids inputs that vary between runs or machines: the font file
// is loaded by path, the platform is forced to offscreen, text is drawn without antialiasing and
// the photographs come from a fixed Debian package.

#include "app/bmp.h"
#include "drawings.h"
#include "fail.h"
#include "ico_writer.h"
#include "ink_text.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

void Fail(const QString &message)
{
    std::fprintf(stderr, "make-resources: %s\n", qPrintable(message));
    std::exit(1);
}

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // libpng remarks (at info level) on the colour profile embedded in some photographs; it is
    // ignored either way, and a photograph that really fails to load stops the run.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.info=false"));
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-resources <output-dir>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("cannot create %1").arg(args.at(1)));

    LoadTextFont();
    WriteFile(out.filePath(QStringLiteral("template.bmp")), EncodeBmp24(DrawTemplate()));
    WriteFile(out.filePath(QStringLiteral("instructions.bmp")), EncodeBmp24(DrawInstructions()));
    WriteFile(out.filePath(QStringLiteral("icon.ico")),
              EncodeIcon({DrawIcon(16), DrawIcon(32), DrawIcon(48)}));
    return 0;
}
