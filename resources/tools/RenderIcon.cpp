#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4) {
        qCritical("usage: render_icon SVG PIXELS PICTURE");
        return 1;
    }

    QSvgRenderer drawing(arguments[1]);
    const int pixels = arguments[2].toInt();
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter);
    painter.end();

    if (!drawing.isValid() || !picture.save(arguments[3])) {
        qCritical("cannot make %s from %s", qPrintable(arguments[3]), qPrintable(arguments[1]));
        return 1;
    }
}
