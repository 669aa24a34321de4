// pictora-iconpng: draws an SVG picture into a square PNG of the given size (the program's icon
// for the desktop's icon theme, which wants fixed sizes beside the scalable one).
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = args.value(3).toInt(&sizeOk);
    if (args.size() != 4 || !sizeOk || size < 1 || size > 1024) {
        fprintf(stderr, "usage: pictora-iconpng IN.svg OUT.png SIZE\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        fprintf(stderr, "pictora-iconpng: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args.at(2), "PNG")) {
        fprintf(stderr, "pictora-iconpng: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
