#include "apps/veyraqt/views/CommForm.h"

#include "apps/veyraqt/views/FormParts.h"
#include "core/config/OptionTable.h"
#include "gui/qtutil/Named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>

namespace veyra {

namespace {

// "CommPortIndex" and "BaudRateIndex" count from the top of these lists: add entries at the end only.
constexpr const char* ports[] = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS3",
                                 "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3",
                                 "/dev/ttyACM0", "/dev/ttyACM1"};
constexpr int baudRates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
static_assert(std::size(ports) == commPortChoices && std::size(baudRates) == baudRateChoices,
              "the options refuse an index beyond the lists");

/// Printable ASCII other than "=", which would end the message there, in capitals as the message has it.
class MessageTextValidator : public QRegularExpressionValidator {
public:
    explicit MessageTextValidator(QObject* parent)
        : QRegularExpressionValidator(QRegularExpression("[ -<>-~]*"), parent)
    {
    }

    State validate(QString& input, int& position) const override
    {
        // ASCII letters alone: another letter in capitals may be ASCII, as "ß" is "SS".
        for (QChar& character : input)
            if (character >= 'a' && character <= 'z')
                character = character.toUpper();
        return QRegularExpressionValidator::validate(input, position);
    }
};

QLineEdit* messageField(const QString& name)
{
    auto* field = named<QLineEdit>(name);
    field->setValidator(new MessageTextValidator(field));
    return field;
}

QSpinBox* numberField(const QString& name, int lowest)
{
    auto* field = named<QSpinBox>(name);
    field->setRange(lowest, highestObsNum);
    field->setValue(lowest);
    // A number typed is taken once it is confirmed, not digit by digit.
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

CommForm::CommForm(QWidget& page)
{
    // The remarks sit under the message, so that the page fits a window as low as a laptop's screen.
    auto* fields = new QVBoxLayout;
    fields->addWidget(headingBox = buildHeading());
    fields->addWidget(missionBox = buildMission());
    fields->addStretch();

    auto* result = new QVBoxLayout;
    result->addWidget(buildMessage(), 1);
    result->addWidget(remarksBox = buildRemarks());
    result->addWidget(buildTransmission());

    auto* layout = new QHBoxLayout(scrollingBody(page));
    layout->addLayout(fields, 1);
    layout->addLayout(result, 2);
}

QWidget* CommForm::buildHeading()
{
    office = named<QComboBox>("IcaoIndex");
    correction = named<QComboBox>("correction");
    correction->addItem(tr("None"), QString());
    for (char letter = 'A'; letter <= 'X'; ++letter)
        correction->addItem(QString("CC") + letter, QString("CC") + letter);

    auto* box = named<QGroupBox>("heading", tr("Abbreviated Heading"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("Office"), office);
    form->addRow(tr("Own office (ICAO)"), optionField("OptIcao", 4));
    form->addRow(tr("TTAAii override"), optionField("AbrHdrOvr", 6));
    form->addRow(tr("Correction"), correction);
    return box;
}

QWidget* CommForm::buildMission()
{
    obsNum = numberField("ObsNum", lowestObsNum);

    auto* box = named<QGroupBox>("mission", tr("Mission (61616)"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("Agency and aircraft"), optionField("ACagency", 5));
    form->addRow(tr("Storm"), optionField("MissionStorm", 5));
    form->addRow(tr("Mission"), optionField("MissionId", 12));
    form->addRow(tr("Observation"), obsNum);
    return box;
}

QWidget* CommForm::buildRemarks()
{
    freeText = messageField("freeText");
    retransmission = numberField("retransmission", -1);
    retransmission->setSpecialValueText(tr("None"));
    corrected = named<QCheckBox>("corrected", tr("Corrected report"));
    lastReport = named<QCheckBox>("lastReport", tr("Last report"));

    auto* box = named<QGroupBox>("remarks", tr("Remarks (62626)"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("Free text"), freeText);
    form->addRow(tr("ATCF identifier"), optionFields.emplace_back(messageField("AtcfId")));
    auto* flags = new QHBoxLayout;
    flags->addWidget(retransmission);
    flags->addSpacing(12);
    flags->addWidget(corrected);
    flags->addWidget(lastReport);
    flags->addStretch();
    form->addRow(tr("Retransmission of OB"), flags);
    return box;
}

QWidget* CommForm::buildMessage()
{
    message = named<QPlainTextEdit>("message");
    message->setReadOnly(true);
    message->setLineWrapMode(QPlainTextEdit::NoWrap);
    message->setPlaceholderText(tr("There is no message."));
    // Only a style sheet prevails over the font family of the main window's.
    message->setStyleSheet("font-family: monospace");

    auto* box = new QGroupBox(tr("Message"));
    (new QVBoxLayout(box))->addWidget(message);
    return box;
}

QWidget* CommForm::buildTransmission()
{
    port = named<QComboBox>("CommPortIndex");
    for (const char* device : ports)
        port->addItem(device);
    baudRate = named<QComboBox>("BaudRateIndex");
    for (const int rate : baudRates)
        baudRate->addItem(QString::number(rate));
    send = named<QPushButton>("send", tr("Send"));
    sendStatus = valueLabel("sendStatus");

    auto* box = new QGroupBox(tr("Transmission"));
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(tr("Port")));
    row->addWidget(port);
    row->addWidget(new QLabel(tr("Speed")));
    row->addWidget(baudRate);
    row->addWidget(send);
    row->addWidget(sendStatus, 1);
    return box;
}

QLineEdit* CommForm::optionField(const QString& option, int length)
{
    QLineEdit* field = messageField(option);
    field->setMaxLength(length);
    return optionFields.emplace_back(field);
}

} // namespace veyra
