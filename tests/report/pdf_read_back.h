#pragma once

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

namespace mirelo::report::test {

// A PDF read back the way a viewer would: its pages, their text and the embedded fonts.
struct PdfReadBack {
    int pageCount = 0;
    QList<QSizeF> pageSizes;
    QStringList pageTexts;  // white space folded to single spaces
    QMap<QPdfDocument::MetaDataField, QVariant> info;

    static QString folded(QString text) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        return text.replace(space, QStringLiteral(" ")).trimmed();
    }

    static PdfReadBack of(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        PdfReadBack read;
        read.pageCount = document.pageCount();
        for (int page = 0; page < read.pageCount; ++page) {
            read.pageSizes.append(document.pagePointSize(page));
            read.pageTexts.append(folded(document.getAllText(page).text()));
        }
        for (auto field :
             {QPdfDocument::MetaDataField::Title, QPdfDocument::MetaDataField::Author,
              QPdfDocument::MetaDataField::Subject, QPdfDocument::MetaDataField::CreationDate}) {
            read.info.insert(field, document.metaData(field));
        }
        return read;
    }

    QString allText() const { return pageTexts.join(QLatin1Char(' ')); }
};

struct EmbeddedFont {
    QString name;
    QString type;
    bool embedded;
    bool subset;
};

// What one of poppler's tools prints about the PDF, given the arguments around the file's path.
inline QString popplerOutput(const QString& tool, const QByteArray& bytes, QStringList before = {},
                             const QStringList& after = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    QProcess process;
    process.start(tool, before << path << after);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text as pdftotext extracts it, one line of the page a line, pages ended by form feeds.
inline QString pdfToText(const QByteArray& bytes) {
    return popplerOutput(QStringLiteral("pdftotext"), bytes,
                         {QStringLiteral("-enc"), QStringLiteral("UTF-8")}, {QStringLiteral("-")});
}

// The font table that poppler's pdffonts prints; Qt PDF does not list fonts.
inline QList<EmbeddedFont> embeddedFonts(const QByteArray& bytes) {
    const QStringList lines = popplerOutput(QStringLiteral("pdffonts"), bytes).split('\n');
    // name type [type] encoding emb sub uni object ID
    static const QRegularExpression row(QStringLiteral(
        "^(\\S+)\\s+(.+?)\\s+(\\S+)\\s+(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
    QList<EmbeddedFont> fonts;
    for (const QString& line : lines.mid(2)) {
        const auto match = row.match(line.trimmed());
        if (match.hasMatch()) {
            fonts.append({match.captured(1), match.captured(2), match.captured(4) == "yes",
                          match.captured(5) == "yes"});
        }
    }
    return fonts;
}

}  // namespace mirelo::report::test
