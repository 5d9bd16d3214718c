/*
 * Keeps dated copies of the document as plain files, with no index beside them: the time and the
 * kind are held in the file name alone. infoFromName() decides which names count as copies, and
 * list(), read() and, through list(), prune() depend on it. keep() writes first and prunes
 * afterwards. Pruning relies on list() giving the newest copy first.
 */
#include "core/state_copies.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/atomic_file.h"

namespace mirelo::core {
namespace {

// These texts are part of the file names and must fit the [a-z-]+ group in copyName(). If one is
// changed, copies already on disk under the old text are no longer listed, read or pruned.
constexpr std::array<std::pair<CopyKind, const char*>, 4> kKindNames{{
    {CopyKind::Daily, "daily"},
    {CopyKind::BeforeReset, "before-reset"},
    {CopyKind::BeforeTemplate, "before-template"},
    {CopyKind::BeforeRestore, "before-restore"},
}};

// Fixed widths with the largest unit first make name order the same as time order, which list()
// relies on. 14:30:07.123 on 5 March 2024 gives 2024-03-05-143007123, whose last nine digits are
// what copyName() expects.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd-HHmmsszzz");

QString kindName(CopyKind kind) {
    for (const auto& [each, name] : kKindNames) {
        if (each == kind) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("daily");
}

// The only names a copy may have: anything else in the folder is not ours to read or remove.
const QRegularExpression& copyName() {
    static const QRegularExpression pattern(
        QStringLiteral("^copy-(\\d{4}-\\d{2}-\\d{2}-\\d{9})-([a-z-]+)\\.json$"));
    return pattern;
}

std::optional<StateCopyInfo> infoFromName(const QString& name) {
    const QRegularExpressionMatch match = copyName().match(name);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDateTime at = QDateTime::fromString(match.captured(1), kStampFormat);
    // The pattern checks only digits: a stamp with month 13 matches it but is no date.
    if (!at.isValid()) {
        return std::nullopt;
    }
    for (const auto& [kind, kindText] : kKindNames) {
        if (match.captured(2) == QLatin1String(kindText)) {
            return StateCopyInfo{.id = name, .takenAt = at, .kind = kind};
        }
    }
    // A well-formed name with an unknown kind is passed over too, so prune() does not remove such
    // a file.
    return std::nullopt;
}

}  // namespace

QString StateCopyInfo::dayKey() const {
    return takenAt.date().toString(Qt::ISODate);
}

StateCopies::StateCopies(QString dataDir) : dataDir_(std::move(dataDir)) {}

StateCopyInfo StateCopies::keep(const QString& documentText, CopyKind kind, const QDateTime& at) {
    QString name = QStringLiteral("copy-") + at.toString(kStampFormat) + QLatin1Char('-') +
                   kindName(kind) + QStringLiteral(".json");
    // Written before pruning: if this throws, no older copy has been removed.
    writeFileAtomically(dataDir_, QDir(dataDir_).filePath(name), documentText.toUtf8());
    prune();
    return StateCopyInfo{.id = std::move(name), .takenAt = at, .kind = kind};
}

bool StateCopies::hasDailyCopyOf(const QString& dayKey) const {
    // dayKey has to be in the yyyy-MM-dd form that StateCopyInfo::dayKey() gives, as it is matched
    // against the start of the stamp.
    const QStringList names = QDir(dataDir_).entryList(
        {QStringLiteral("copy-") + dayKey + QStringLiteral("-*-daily.json")}, QDir::Files);
    return !names.isEmpty();
}

QList<StateCopyInfo> StateCopies::list() const {
    QList<StateCopyInfo> copies;
    // The wildcard is only a coarse filter; infoFromName() makes the exact check on each name.
    const QStringList names = QDir(dataDir_).entryList({QStringLiteral("copy-*.json")}, QDir::Files,
                                                       QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        if (std::optional<StateCopyInfo> info = infoFromName(name)) {
            copies.append(*info);
        }
    }
    return copies;
}

QString StateCopies::read(const QString& id) const {
    // The pattern leaves no room for a path separator, so an accepted id is a bare file name
    // inside dataDir_.
    if (!infoFromName(id)) {
        throw std::runtime_error("no such copy");
    }
    QFile file(QDir(dataDir_).filePath(id));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(id, file.errorString()).toStdString());
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading fails part-way, so the error is checked
    // before the text is handed on as a whole copy.
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(id, file.errorString()).toStdString());
    }
    return QString::fromUtf8(bytes);
}

void StateCopies::prune() const {
    QDir dir(dataDir_);
    QMap<QString, int> othersOfDay;
    QStringList keptDays;
    for (const StateCopyInfo& copy : list()) {  // newest first
        const QString day = copy.dayKey();
        if (!keptDays.contains(day)) {
            keptDays.append(day);
        }
        // Only days that have copies are counted, so a gap in use costs nothing. The eighth
        // distinct day brings the size to 8, above kKeptDays, and from there on all copies go, the
        // daily ones too.
        const bool dayKept = keptDays.size() <= kKeptDays;
        // For a daily copy the || stops before the count, so it takes no place. The sixth other
        // copy of a day counts as 6, above kKeptOthersPerDay, and as the list runs from the
        // newest, it is the older ones that go.
        const bool roomInDay =
            copy.kind == CopyKind::Daily || ++othersOfDay[day] <= kKeptOthersPerDay;
        if (!dayKept || !roomInDay) {
            dir.remove(copy.id);
        }
    }
}

}  // namespace mirelo::core
