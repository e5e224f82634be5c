#include "fonts.h"

#include <QCoreApplication>
#include <QString>

QFont SongTi(int characterHeight, int weight)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(characterHeight);
    font.setWeight(QFont::Weight(weight));
    return font;
}

namespace {

// The window design names the font "宋体", which is not installed here; a Song-style face that
// covers every code-page-936 character stands in for it. It sits beside SongTi because the
// program is a static library: this file, and with it the substitution, is linked in only
// because the design calls SongTi.
void MapSongTi()
{
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(MapSongTi)
