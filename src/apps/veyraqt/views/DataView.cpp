#include "apps/veyraqt/views/DataView.h"

#include "apps/veyraqt/views/FileSaver.h"
#include "gui/qtutil/Named.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>

namespace veyra {

DataView::DataView(QString title, const QString& absence, DocumentController* doc, QPrinter* printer,
                   QWidget* parent)
    : VeyraView(doc, printer, parent), _title(std::move(title)), _buttons(new QHBoxLayout),
      _stack(new QStackedWidget), _absence(named<QLabel>("absence", absence)),
      _legend(named<QLabel>("legend")), _status(named<QLabel>("status"))
{
    auto* heading = named<QLabel>("description");
    heading->setTextFormat(Qt::PlainText);
    heading->setText(description().simplified());
    heading->setStyleSheet("font-weight: bold");
    // A long description must not widen the window.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    _absence->setAlignment(Qt::AlignCenter);
    _absence->setFrameShape(QFrame::StyledPanel);
    _stack->addWidget(_absence);
    _legend->setTextFormat(Qt::RichText);
    _legend->setWordWrap(true);
    _buttons->addStretch();

    auto* foot = new QHBoxLayout;
    foot->addWidget(_legend, 1);
    foot->addWidget(_status);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addLayout(_buttons);
    column->addWidget(_stack, 1);
    column->addLayout(foot);
    _legend->hide();
    _status->hide();
}

void DataView::setContents(QWidget* contents)
{
    _stack->addWidget(contents);
}

void DataView::setHasContents(bool present)
{
    _stack->setCurrentIndex(present ? 1 : 0);
}

bool DataView::requireContents()
{
    const bool present = _stack->currentWidget() != _absence;
    if (!present)
        emit errorMessage(_absence->text(), false, _title);
    return present;
}

QPushButton* DataView::addButton(const QString& name, const QString& text, const QString& toolTip,
                                 const std::function<void()>& action)
{
    auto* button = named<QPushButton>(name, text);
    button->setToolTip(toolTip);
    // The table keeps the keyboard, and its selection its colour.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, action);
    _buttons->insertWidget(_buttons->count() - 1, button);
    return button;
}

void DataView::addButtonGap()
{
    constexpr int pixels = 18;
    _buttons->insertSpacing(_buttons->count() - 1, pixels);
}

void DataView::setLegend(std::initializer_list<Highlight> highlights)
{
    QStringList entries;
    for (const Highlight highlight : highlights)
        entries << legendEntry(highlight);
    _legend->setText(entries.join("&nbsp;&nbsp; "));
    _legend->show();
}

void DataView::setStatus(const QString& text)
{
    _status->setText(text);
    _status->show();
}

std::unique_ptr<QTextDocument> DataView::printout() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont("courier", 9));
    fillPrintout(*document);
    return document;
}

bool DataView::print()
{
    return requireContents() && printDoc(*printout(), _title, columnTitles());
}

bool DataView::printPreview()
{
    if (!requireContents())
        return false;
    previewDoc(*printout(), _title, columnTitles());
    return true;
}

bool DataView::saveTextOrPdf(const std::string& dirOption, const QString& ending,
                             const std::function<bool(const QString&)>& saveText)
{
    if (!requireContents())
        return false;
    const auto target =
        askSaveTarget(tr("Veyra - Save %1").arg(_title), dirOption, ending, "Text (*.txt);;PDF (*.pdf)");
    if (!target)
        return false;
    return target->extension == ".pdf" ? savePdf(*printout(), _title, columnTitles(), target->path)
                                       : saveText(target->path);
}

bool DataView::saveProfile(const SaveTarget& target, const Profile& profile, const Levels* levels)
{
    return reportSave(
        FileSaver::saveFile("VeyraQt", target.path, target.extension, profile, editor(), levels));
}

} // namespace veyra
