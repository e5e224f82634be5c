// Three photographs stacked into one tall strip. They come from a fixed Debian package, so the
// picture is the same bytes on every machine that has that package's version.

#include "drawings.h"

#include "fail.h"
#include "picture_layout.h"

#include <QPainter>
#include <QString>

#include <iterator>

namespace {

const QString kPhotoDir = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/");

// One photograph to each panel of the layout, top to bottom.
const char *const kPhotos[] = {"chelsea.png", "coffee.png", "rocket.jpg"};
static_assert(std::size(kPhotos) == std::size(layout::kPanels));

QImage LoadPhoto(const QString &name)
{
    QImage photo(kPhotoDir + name);
    if (photo.isNull())
        Fail(QStringLiteral("cannot read %1%2 (is python3-skimage installed?)")
                 .arg(kPhotoDir, name));
    return photo.convertToFormat(QImage::Format_RGB32);
}

// Scales the photograph up or down until it covers the panel, then keeps the middle, so the
// subject stays clear of the text box at the top and the caption at the bottom.
QImage FillPanel(const QImage &photo, QSize panel)
{
    const QImage scaled =
        photo.scaled(panel, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int x = (scaled.width() - panel.width()) / 2;
    const int y = (scaled.height() - panel.height()) / 2;
    return scaled.copy(x, y, panel.width(), panel.height());
}

} // namespace

QImage DrawTemplate()
{
    QImage picture(layout::kTemplateSize, QImage::Format_RGB32);
    // The seam is what the panels leave of this fill.
    picture.fill(layout::kSeamColour);
    QPainter painter(&picture);
    for (size_t i = 0; i < std::size(layout::kPanels); ++i) {
        const layout::Rows panel = layout::kPanels[i];
        const QImage photo = FillPanel(LoadPhoto(QString::fromLatin1(kPhotos[i])),
                                       QSize(picture.width(), panel.Height()));
        painter.drawImage(0, panel.top, photo);
    }
    return picture;
}
