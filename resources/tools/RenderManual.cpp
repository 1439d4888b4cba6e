#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <stdexcept>
#include <vector>

// Lengths are in pixels of 1/96 inch, which Qt scales to the paper.
namespace {

constexpr double bodyPoints = 10;
constexpr double smallPoints = 8.5;
constexpr double headingPoints[] = {24, 16, 12.5, 10.5};
constexpr QSizeF largestPicture(600, 520);
const QColor ink(0x23, 0x40, 0x5c);
const QColor rule(0xb9, 0xc6, 0xd2);
const QColor shade(0xee, 0xf3, 0xf8);

struct Span {
    int start;
    int length;
    QTextCharFormat format;
};

/// A copy, because changing a format invalidates the block's iterators.
std::vector<Span> spansOf(const QTextBlock& block)
{
    std::vector<Span> spans;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        spans.push_back({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    return spans;
}

QTextImageFormat fittedToPage(QTextImageFormat picture, const QDir& directory)
{
    picture.setName(directory.absoluteFilePath(picture.name()));
    QSizeF size = QImageReader(picture.name()).size();
    if (!size.isValid())
        throw std::runtime_error("cannot read the picture " + picture.name().toStdString());
    if (size.width() > largestPicture.width() || size.height() > largestPicture.height())
        size.scale(largestPicture, Qt::KeepAspectRatio);
    picture.setWidth(size.width());
    picture.setHeight(size.height());
    return picture;
}

bool isCode(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

bool isInTable(const QTextBlock& block)
{
    return QTextCursor(block).currentTable() != nullptr;
}

/// Qt's Markdown reader ends every listing with an empty line.
void dropLastLineOfListings(QTextDocument& document)
{
    for (QTextBlock block = document.lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        if (isCode(block) && block.text().isEmpty() && !isCode(block.next()))
            QTextCursor(block).deletePreviousChar();
        block = previous;
    }
}

QTextCharFormat styledText(QTextCharFormat format, const QTextBlock& block)
{
    const int level = block.blockFormat().headingLevel();
    const bool code = isCode(block) || format.hasProperty(QTextFormat::FontFamily);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontPixelSize);
    format.setFontPointSize(isInTable(block) || isCode(block) ? smallPoints : bodyPoints);
    if (code) {
        format.setFontFamily("DejaVu Sans Mono");
        format.setFontFamilies({"DejaVu Sans Mono"});
    }
    if (level > 0) {
        format.setFontPointSize(headingPoints[std::min<int>(level, std::size(headingPoints)) - 1]);
        format.setFontWeight(QFont::Bold);
        format.setForeground(ink);
    }
    return format;
}

QTextBlockFormat styledParagraph(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    double above = 0;
    double below = block.textList() ? 4 : 8;
    if (isInTable(block)) {
        below = 0;
    } else if (format.headingLevel() > 0) {
        above = format.headingLevel() <= 2 ? 26 : 16;
    } else if (isCode(block)) {
        below = isCode(block.next()) ? 0 : 10;
        format.setBackground(shade);
        format.setNonBreakableLines(false);
    } else if (block.text() == QChar(QChar::ObjectReplacementCharacter)) {
        format.setAlignment(Qt::AlignHCenter);
    }
    format.setTopMargin(above);
    format.setBottomMargin(below);
    return format;
}

void styleBlock(const QTextBlock& block, const QDir& directory)
{
    QTextCursor cursor(block);
    cursor.setBlockFormat(styledParagraph(block));
    for (const Span& span : spansOf(block)) {
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(span.format.isImageFormat()
                                 ? fittedToPage(span.format.toImageFormat(), directory)
                                 : styledText(span.format, block));
    }
}

void styleTable(QTextTable& table)
{
    QTextTableFormat format = table.format();
    format.setBorder(1);
    format.setBorderBrush(rule);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setTopMargin(6);
    format.setBottomMargin(12);
    table.setFormat(format);

    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell cell = table.cellAt(0, column);
        QTextCharFormat cellFormat = cell.format();
        cellFormat.setBackground(shade);
        cell.setFormat(cellFormat);
    }
}

void render(const QString& markdownPath, const QString& pdfPath)
{
    QFile markdown(markdownPath);
    if (!markdown.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + markdownPath.toStdString());

    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", bodyPoints));
    document.setIndentWidth(24);
    document.setMarkdown(QString::fromUtf8(markdown.readAll()));
    dropLastLineOfListings(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        styleBlock(block, QFileInfo(markdownPath).absoluteDir());
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            styleTable(*table);

    QFile file(pdfPath);
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter pdf(&file);
        pdf.setTitle(document.begin().text());
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(600);
        document.print(&pdf);
    }
    if (!file.isOpen() || !file.flush() || file.error() != QFile::NoError)
        throw std::runtime_error("cannot write " + pdfPath.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    try {
        if (arguments.size() != 3)
            throw std::runtime_error("usage: render_manual MARKDOWN PDF");
        render(arguments[1], arguments[2]);
    } catch (const std::exception& error) {
        qCritical("%s", error.what());
        return 1;
    }
}
