#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace mirelo::report {

// One task of the exported day's routine.
struct PdfRoutineItem {
    QString time;
    QString title;
    QString sectionLabel;
    bool completed = false;

    bool operator==(const PdfRoutineItem&) const = default;
};

// One recent check-in, labels already in the interface language.
struct PdfCheckInItem {
    QDateTime date;
    QString moodLabel;
    QString energyLabel;
    QString stressLabel;
    QString sleepLabel;
    QString note;

    bool operator==(const PdfCheckInItem&) const = default;
};

// Everything the progress report prints, gathered at the moment of the export.
struct PdfProgressReport {
    QDateTime generatedAt;
    QString userName;
    QString profileLine;
    QList<PdfRoutineItem> routineItems;
    int completionPercent = 0;
    QList<PdfCheckInItem> checkIns;  // newest first
    QString summaryText;
    QString suggestedFocus;

    bool operator==(const PdfProgressReport&) const = default;
};

}  // namespace mirelo::report
