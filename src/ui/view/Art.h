// The game's pictures: SVG files built into the program, rendered once per
// size at the device's resolution and kept.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QSvgRenderer;

namespace marroway {

class Art {
  public:
    Art();
    ~Art();
    // The picture `name` (a path under the art folder, without ".svg") at
    // exactly `devicePixels`, cached.
    const QPixmap& pixmap(const QString& name, QSize devicePixels);
    // The picture drawn over a solid background, as an opaque image.
    QImage opaqueImage(const QString& name, QSize devicePixels, QColor background) const;
    bool exists(const QString& name) const;
    void clearCache() { cache_.clear(); }

    // The words written in the pictures, in English, for the translations.
    static const std::vector<const char*>& words();
    // The picture's text with its words in the installed language; a word
    // that would come out wider than the English and than the room either
    // side of its centre is set smaller until it fits.
    static QByteArray translated(const QByteArray& svg);

  private:
    QSvgRenderer* renderer(const QString& name) const;
    mutable QHash<QString, std::shared_ptr<QSvgRenderer>> renderers_;
    QHash<QString, QPixmap> cache_;
};

// Names of the pictures.
namespace ArtNames {
QString symbol(int symbol);
QString bet(int index, bool selected);    // index 1..5
QString lines(int index, bool selected);  // index 1..5
QString payMarker(int line, bool played);
QString card(int suit);      // the face of suit 0..3; the back for -1
QString suitIcon(int suit);  // the small picture of suit 0..3
}  // namespace ArtNames

}  // namespace marroway
