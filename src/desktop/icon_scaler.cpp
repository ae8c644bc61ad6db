// Draws the program's icon at one size of a desktop icon theme, as a PNG file.
//   icon_scaler SOURCE SIZE OUTPUT.png
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// The icon is pixel art. Enlarging it by whole pixels keeps its edges sharp;
// only the last step, down to the size asked for, is smoothed.
QImage drawnAt(const QImage& icon, int size)
{
    const int factor = (size + icon.width() - 1) / icon.width();
    const QImage enlarged =
        icon.scaled(icon.width() * factor, icon.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (enlarged.width() == size)
        return enlarged;
    return enlarged.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_scaler SOURCE SIZE OUTPUT.png\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    bool isNumber = false;
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (source.isNull() || source.width() != source.height()) {
        std::fprintf(stderr, "icon_scaler: %s is not a square image\n", argv[1]);
        return 1;
    }
    if (!isNumber || size < 1 || size > 1024) {
        std::fprintf(stderr, "icon_scaler: %s is not a size from 1 to 1024\n", argv[2]);
        return 1;
    }
    const QImage icon = drawnAt(source.convertToFormat(QImage::Format_ARGB32), size);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "icon_scaler: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
