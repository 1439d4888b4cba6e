#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <vector>

namespace veyra {

/// The widgets of the Comm page, which owns them. One that edits an option is named after it.
struct CommForm {
    explicit CommForm(QWidget& page);

    /// Those that edit a text option.
    std::vector<QLineEdit*> optionFields;

    QWidget* headingBox;
    QComboBox* office;
    QComboBox* correction; ///< the data of an entry is its indicator

    QWidget* missionBox;
    QSpinBox* obsNum;

    QWidget* remarksBox;
    QLineEdit* freeText;
    QSpinBox* retransmission; ///< -1 for none
    QCheckBox* corrected;
    QCheckBox* lastReport;

    QPlainTextEdit* message;
    QComboBox* port;
    QComboBox* baudRate;
    QPushButton* send;
    QLabel* sendStatus;

private:
    QWidget* buildHeading();
    QWidget* buildMission();
    QWidget* buildRemarks();
    QWidget* buildMessage();
    QWidget* buildTransmission();
    QLineEdit* optionField(const QString& option, int length);

    Q_DECLARE_TR_FUNCTIONS(CommView)
};

} // namespace veyra
