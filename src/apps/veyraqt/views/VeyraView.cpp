#include "apps/veyraqt/views/VeyraView.h"

#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/FileSaver.h"
#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/wmo/WMO.h"
#include "gui/qtutil/ConfigStatus.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>

namespace veyra {

namespace {

QString withSlash(const QString& directory)
{
    return directory.endsWith('/') ? directory : directory + '/';
}

bool isDirectory(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

/// "JPEG (*.jpeg *.jpg);;PNG (*.png)" gives ".jpeg", ".jpg" and ".png".
QStringList extensionsOf(QString filter)
{
    QStringList extensions;
    for (const QString& word : filter.replace('(', ' ').replace(')', ' ').split(' '))
        if (word.startsWith("*."))
            extensions << word.mid(1);
    return extensions;
}

} // namespace

VeyraView::VeyraView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : QWidget(parent), _doc(doc), _printer(printer)
{
}

ConfigSet& VeyraView::configSet() const
{
    return *_doc->getConfigSet();
}

EditorControl& VeyraView::editor() const
{
    return *_doc->getEditor();
}

QString VeyraView::description() const
{
    return QString::fromStdString(editor().description());
}

void VeyraView::saveConfig()
{
    if (configSet().save(true))
        return;
    const QString path = UserSettings(editorSettingsName).configPath();
    if (const QString text = configSaveFailure(path, tr("The options could not be saved in veyra.xml."));
        !text.isEmpty())
        emit errorMessage(text, false, tr("Configuration Management"));
}

QString VeyraView::getRootFilename() const
{
    return QString::fromStdString(_doc->rootName());
}

QString VeyraView::getAutoSaveDir()
{
    const QString wanted = QString::fromStdString(configSet().text("QCAutoSaveDir"));
    if (isDirectory(wanted))
        return withSlash(wanted);

    QString home = withSlash(QDir::homePath());
    configSet().set("QCAutoSaveDir", home.toStdString());
    // Through the window, which only logs it when no dialog may stop the program.
    emit errorMessage(tr("QC Autosave - QCAutoSaveDir \"%1\" no longer exists. Veyra will use the home "
                         "directory \"%2\".")
                          .arg(QDir::toNativeSeparators(wanted.isEmpty() ? wanted : withSlash(wanted)),
                               QDir::toNativeSeparators(home)),
                      false, tr("Invalid Autosave Directory"));
    return home;
}

QString VeyraView::autoSavePath(const QString& ending)
{
    return getAutoSaveDir() + getRootFilename() + ending;
}

bool VeyraView::autoSaveWMO()
{
    if (!editor().wmo())
        return true;
    const QString path = autoSavePath("WMO.txt");
    return configSet().boolValue("WmoAutoSaveFmtTxt") && saveWMOTextFile(path);
}

bool VeyraView::autoSaveSummary()
{
    const QString path = autoSavePath("Summary.txt");
    return !configSet().boolValue("SumAutoSaveFmtTxt") || saveSummaryTextFile(path);
}

bool VeyraView::saveWMOTextFile(const QString& path)
{
    return reportSave(saveBytes(path.toStdString(), messageText()));
}

std::string VeyraView::messageText() const
{
    const WMO* message = editor().wmo();
    return message ? message->text(configSet().boolValue("TempAppendNNNN")) : std::string();
}

bool VeyraView::saveSummaryTextFile(const QString& path)
{
    return reportSave(saveBytes(path.toStdString(), editor().summaryTxt() + '\n'));
}

QString VeyraView::getSaveFilename(const QString& caption, const QString& dir, const QString& ending,
                                   const QString& filter, QString* selectedFilter)
{
    QString start = configSet().boolValue("FixedSrcEnabled")
                        ? QString::fromStdString(configSet().text("FixedSrcDir"))
                        : dir;
    if (!isDirectory(start))
        start = QDir::homePath();
    return QFileDialog::getSaveFileName(this, caption, withSlash(start) + getRootFilename() + ending, filter,
                                        selectedFilter);
}

QString VeyraView::completeFilename(const QString& chosen, const QString& extension)
{
    if (chosen.isEmpty())
        return {};
    QString path = withExtension(chosen, extension);
    if (path == chosen || !QFileInfo::exists(path))
        return path;
    const QString question =
        tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
    const auto answer = showMessage(this, QMessageBox::Warning, tr("Veyra - Replace File"), question,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes ? path : QString();
}

void VeyraView::rememberSaveDir(const std::string& dirOption, const QString& path)
{
    configSet().set(dirOption, withSlash(QFileInfo(path).absolutePath()).toStdString());
    saveConfig();
}

std::optional<VeyraView::SaveTarget> VeyraView::askSaveTarget(const QString& caption,
                                                              const std::string& dirOption,
                                                              const QString& ending, const QString& filter)
{
    QString selected = filter.section(";;", 0, 0);
    const QString chosen = getSaveFilename(caption, QString::fromStdString(configSet().text(dirOption)),
                                           ending, filter, &selected);

    QString extension = extensionsOf(selected).value(0);
    for (const QString& offered : extensionsOf(filter))
        if (chosen.endsWith(offered))
            extension = offered;

    const QString path = completeFilename(chosen, extension);
    if (path.isEmpty())
        return std::nullopt;
    // Under whatever name or link: the sounding may be read again from it.
    if (sameFile(QFile::encodeName(path).toStdString(), _doc->path())) {
        reportSave(SaveResult::failure(path.toStdString(), "it is the input file"));
        return std::nullopt;
    }
    rememberSaveDir(dirOption, path);
    return SaveTarget{path, extension};
}

bool VeyraView::reportSave(const SaveResult& result)
{
    if (result)
        return true;
    if (!_report)
        emit errorMessage(QString::fromStdString("Veyra " + result.error), true, tr("File Save Error"));
    else if (std::ranges::find(_report->failures, result.error) == _report->failures.end())
        _report->failures.push_back(result.error);
    return false;
}

void VeyraView::reportLeftOut(const QString& path, const std::string& reason)
{
    SaveReport alone;
    SaveReport& report = _report ? *_report : alone;
    report.leftOut[reason].push_back(QDir::toNativeSeparators(path).toStdString());
    if (!_report)
        for (const auto& [text, isCritical, title] : alone.notices())
            emit errorMessage(text, isCritical, title);
}

void VeyraView::saveTogether(const std::function<void()>& saving)
{
    if (_report)
        return saving();
    SaveReport report;
    _report = &report;
    saving();
    _report = nullptr;
    for (const auto& [text, isCritical, title] : report.notices())
        emit errorMessage(text, isCritical, title);
}

std::vector<SaveReport::Notice> SaveReport::notices() const
{
    std::vector<Notice> notices;
    if (!failures.empty())
        notices.push_back({failedSavesMessage(failures), true, VeyraView::tr("File Save Error")});
    if (!leftOut.empty())
        notices.push_back({leftOutMessage(leftOut), false, VeyraView::tr("Products Not Written")});
    return notices;
}

QString failedSavesMessage(const std::vector<std::string>& failures)
{
    if (failures.size() == 1)
        return QString::fromStdString("Veyra " + failures.front());
    QString text = VeyraView::tr("Veyra could not write %1 files:").arg(failures.size());
    for (const std::string& failure : failures)
        text += '\n' + QString::fromStdString(failure);
    return text;
}

QString leftOutMessage(const std::map<std::string, std::vector<std::string>>& leftOut)
{
    QStringList paragraphs;
    for (const auto& [reason, paths] : leftOut) {
        QString text = VeyraView::tr("Not written, since %1:").arg(QString::fromStdString(reason));
        for (const std::string& path : paths)
            text += '\n' + QString::fromStdString(path);
        paragraphs << text;
    }
    return paragraphs.join("\n\n");
}

bool VeyraView::reportSave(bool written, const QString& path)
{
    return reportSave(written ? SaveResult() : SaveResult::failure(path.toStdString()));
}

void VeyraView::displayErrorMessage(const QString& text, bool critical)
{
    showMessage(this, critical ? QMessageBox::Critical : QMessageBox::Warning, tr("ERROR"), text);
}

std::string VeyraView::convertData(double value, int width, const char* format)
{
    constexpr int widestBlank = 11;
    if (isMissing(value))
        return std::string(std::clamp(width, 0, widestBlank) + 1, ' ');
    return stringFormat(format, value) + ' ';
}

void VeyraView::setEditValue(QLineEdit* field, double value, int precision, bool blank)
{
    field->setText(blank ? QString() : QString::fromStdString(formatFixed(value, precision)));
}

QString VeyraView::straightLine(int length)
{
    return QString(std::max(length, 0), '_');
}

} // namespace veyra
