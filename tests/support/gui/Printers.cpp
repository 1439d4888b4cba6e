#include "support/gui/Printers.h"

#include <QColor>
#include <QDebug>
#include <QRect>

#include <ostream>

namespace {

template <typename T>
void printAsQtDoes(const T& value, std::ostream* out)
{
    QString text;
    QDebug(&text).nospace() << value;
    *out << text;
}

} // namespace

void PrintTo(const QString& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QStringList& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QByteArray& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QColor& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QPoint& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QPointF& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QRect& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QRectF& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

void PrintTo(const QSize& value, std::ostream* out)
{
    printAsQtDoes(value, out);
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}
