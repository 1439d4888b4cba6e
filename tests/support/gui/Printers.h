#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>

class QColor;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;

// How GoogleTest shows Qt's values in a failure.
void PrintTo(const QString& value, std::ostream* out);
void PrintTo(const QStringList& value, std::ostream* out);
void PrintTo(const QByteArray& value, std::ostream* out);
void PrintTo(const QColor& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QPointF& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QRectF& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);

/// For the message of an assertion and for SCOPED_TRACE.
std::ostream& operator<<(std::ostream& out, const QString& text);
