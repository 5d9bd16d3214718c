/*
 * Builds progress reports with the PDF export service and reads the finished bytes back to check
 * pages, text, document information and embedded fonts. The tests start from emptyReport() or
 * mixedScriptReport() and change only what they are about. Layout is checked through PdfReadBack,
 * which folds white space so that an expected string can run across cells and lines; scripts, long
 * notes and wrapping are checked through pdftotext, whose line breaks stay, and fonts through
 * pdffonts. The last test covers font files that are missing or damaged.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "pdf_read_back.h"
#include "report/pdf_export_error.h"
#include "report/pdf_export_service.h"

namespace mirelo::report {
namespace {

using test::PdfReadBack;

const QString kFontDir = QStringLiteral(MIRELO_TEST_FONT_DIR);
const QString kFooterNotice = QStringLiteral(
    u"Este documento é um apoio à organização pessoal e não substitui acompanhamento clínico, "
    u"médico ou psicológico.");
const QString kPrivacy = QStringLiteral(
    u"Privacidade: este PDF foi criado localmente no dispositivo. A aplicação não enviou estes "
    u"dados para qualquer servidor.");

// The lists and the completion percentage keep their defaults, so the report has no tasks and no
// check-ins. The time has seconds to show that they are dropped: 09:05:41 prints as 09:05.
PdfProgressReport emptyReport() {
    return {
        .generatedAt = QDateTime(QDate(2025, 6, 3), QTime(9, 5, 41)),
        .userName = QStringLiteral("Ana"),
        .profileLine = QStringLiteral(u"Age group: Teenager · Main goal: Study"),
        .summaryText = QStringLiteral(u"Ainda não existem check-ins suficientes."),
        .suggestedFocus = QStringLiteral(u"Manter a estrutura atual."),
    };
}

// A new service is made for each report, so no test depends on fonts that another one loaded.
PdfReadBack built(const PdfProgressReport& report) {
    return PdfReadBack::of(PdfExportService(kFontDir).buildProgressReport(report));
}

TEST(PdfExportService, EmptyReportIsOneA4PageWithEverySection) {
    const PdfReadBack pdf = built(emptyReport());
    ASSERT_EQ(pdf.pageCount, 1);
    // A4 in points: 210 mm / 25.4 * 72 = 595.28 wide and 297 mm / 25.4 * 72 = 841.89 high.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 595.28, 0.01);
    EXPECT_NEAR(pdf.pageSizes[0].height(), 841.89, 0.01);
    const QString text = pdf.pageTexts[0];
    // Several strings span neighbouring parts of the page, such as a heading and the sentence
    // below it, so they check the order as well as the words.
    for (const QString& expected : {
             QStringLiteral("MIRELO BY ORVANE Resumo de progresso"),
             QStringLiteral(u"Data de exportação: 03/06/2025 às 09:05"),
             QStringLiteral("Utilizador: Ana"),
             QStringLiteral(u"Age group: Teenager · Main goal: Study"),
             QStringLiteral(u"Rotina 0 Tarefas principais 0 Concluídas 0% Conclusão"),
             QStringLiteral(u"Não existem tarefas na rotina atual."),
             QStringLiteral(u"Check-ins recentes Não existem check-ins registados."),
             QStringLiteral(u"Resumo semanal Ainda não existem check-ins suficientes. Sugestão de "
                            u"foco Manter a estrutura atual."),
             kPrivacy,
             kFooterNotice + QStringLiteral(" 1/1"),
         }) {
        EXPECT_TRUE(text.contains(expected))
            << expected.toStdString() << "\n in: " << text.toStdString();
    }
    // The page header starts on the second page.
    EXPECT_FALSE(text.contains(QStringLiteral("Mirelo by Orvane")));
    // Without tasks the table's heading row is left out too, and only the sentence about the empty
    // routine stands there.
    EXPECT_FALSE(text.contains(QStringLiteral("Hora")));
}

TEST(PdfExportService, DocumentInfoNamesTheReport) {
    // A PDF date holds whole seconds. A report made at 10:00:05.700 reads back as 10:00:05, which
    // would count as earlier than the start without this margin.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const PdfReadBack pdf = built(emptyReport());
    using Field = QPdfDocument::MetaDataField;
    EXPECT_EQ(pdf.info[Field::Title].toString(),
              QStringLiteral("Resumo de progresso - Mirelo by Orvane"));
    EXPECT_EQ(pdf.info[Field::Author].toString(), QStringLiteral("Orvane"));
    EXPECT_EQ(pdf.info[Field::Subject].toString(),
              QStringLiteral("Resumo local de rotina e bem-estar"));
    const QDateTime created = pdf.info[Field::CreationDate].toDateTime();
    EXPECT_GE(created, before);
    EXPECT_LE(created, QDateTime::currentDateTime().addSecs(1));
}

TEST(PdfExportService, UserLineTrimsTheNameAndFallsBackToLocalProfile) {
    // In the last case "Rotina" must follow the name at once, which also shows that the blank
    // profile line set below prints nothing.
    const std::vector<std::pair<QString, QString>> cases{
        {QString(), QStringLiteral("Utilizador: Perfil local")},
        {QStringLiteral("   "), QStringLiteral("Utilizador: Perfil local")},
        {QStringLiteral("  Ana Lima \t"), QStringLiteral("Utilizador: Ana Lima Rotina")},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "name \"" << name.toStdString() << '"');
        PdfProgressReport report = emptyReport();
        report.userName = name;
        report.profileLine = QStringLiteral("  ");
        const QString text = built(report).pageTexts[0];
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Age group")));
    }
}

TEST(PdfExportService, CheckInsShowTheirLevelsAndOnlyNotesWithText) {
    PdfProgressReport report = emptyReport();
    // Both check-ins share these labels, so they differ only in date and note.
    const PdfCheckInItem base{.date = QDateTime(QDate(2025, 6, 3), QTime(21, 0)),
                              .moodLabel = QStringLiteral("Calm"),
                              .energyLabel = QStringLiteral("Low"),
                              .stressLabel = QStringLiteral("High"),
                              .sleepLabel = QStringLiteral("Good")};
    PdfCheckInItem withNote = base;
    withNote.note = QStringLiteral("  dormi mal  ");
    PdfCheckInItem blankNote = base;
    blankNote.date = QDateTime(QDate(2025, 6, 2), QTime(8, 0));
    blankNote.note = QStringLiteral("    ");
    report.checkIns = {withNote, blankNote};
    // A focus of blanks counts as none, so its heading must disappear as well.
    report.suggestedFocus = QStringLiteral(" ");

    const QString text = built(report).pageTexts[0];
    // One string covers the whole section: the check-ins keep the order of the list, the note is
    // trimmed, and "Resumo semanal" follows the second check-in directly because its blank note
    // prints nothing.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Check-ins recentes 03/06/2025 Calm Energia: Low | Stress: High | Sono: Good Nota: dormi "
        "mal 02/06/2025 Calm Energia: Low | Stress: High | Sono: Good Resumo semanal")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Nota:")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral(u"Não existem check-ins registados.")));
    EXPECT_FALSE(text.contains(QStringLiteral(u"Sugestão de foco")));
}

TEST(PdfExportService, LongRoutineContinuesWithItsHeaderOnTheNextPage) {
    PdfProgressReport report = emptyReport();
    for (int i = 0; i < 30; ++i) {
        // The hours run from 06 to 22 and start again, so i = 16 gives 22:00 and i = 17 gives
        // 06:00. Every third task from i = 0 to i = 27 is completed, which makes the 10 in the
        // summary.
        report.routineItems.append(
            {.time = QStringLiteral("%1:00").arg(6 + i % 17, 2, 10, QChar('0')),
             .title = QStringLiteral("Tarefa numero %1").arg(i + 1),
             .sectionLabel = QStringLiteral("Morning"),
             .completed = i % 3 == 0});
    }
    // The percentage is part of the input and is set to match the rows: 10 of 30 is 33 when
    // rounded.
    report.completionPercent = 33;
    const PdfReadBack pdf = built(report);
    ASSERT_EQ(pdf.pageCount, 2);
    EXPECT_NEAR(pdf.pageSizes[1].height(), 841.89, 0.01);
    const QString first = pdf.pageTexts[0];
    const QString second = pdf.pageTexts[1];
    EXPECT_TRUE(first.contains(
        QStringLiteral(u"Rotina 30 Tarefas principais 10 Concluídas 33% Conclusão")));
    EXPECT_TRUE(first.contains(
        QStringLiteral(u"Hora Tarefa Período Estado 06:00 Tarefa numero 1 Morning Concluída")));
    // The footer closes each page.
    EXPECT_TRUE(first.trimmed().endsWith(kFooterNotice + QStringLiteral(" 1/2")))
        << first.right(160).toStdString();
    // Case matters here. The first page has the title in capitals, which this search does not
    // match.
    EXPECT_FALSE(first.contains(QStringLiteral("Mirelo by Orvane")));

    EXPECT_TRUE(second.startsWith(QStringLiteral(u"Mirelo by Orvane Hora Tarefa Período Estado")))
        << second.toStdString();
    EXPECT_TRUE(second.trimmed().endsWith(kFooterNotice + QStringLiteral(" 2/2")))
        << second.right(160).toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Tarefa numero 30 Morning Por concluir")));
    // Every row stands whole on exactly one page.
    for (int i = 1; i <= 30; ++i) {
        // The section name after the number keeps task 1 from matching tasks 10 to 19. A row split
        // between the pages would match on neither of them.
        const QRegularExpression row(
            QStringLiteral("Tarefa numero %1 Morning (Concluída|Por concluir)").arg(i));
        EXPECT_EQ(first.count(row) + second.count(row), 1) << i;
    }
}

TEST(PdfExportService, ANoteTallerThanAPageRunsOnOverThePages) {
    PdfProgressReport report = emptyReport();
    QStringList lines;
    for (int i = 1; i <= 120; ++i) {
        lines.append(QStringLiteral("linha %1").arg(i));
    }
    // Only date, mood and note are set, so the levels print as labels with nothing after them.
    report.checkIns = {{.date = QDateTime(QDate(2025, 6, 3), QTime(21, 0)),
                        .moodLabel = QStringLiteral("Calm"),
                        .note = lines.join('\n')}};
    const PdfReadBack pdf = built(report);
    ASSERT_GE(pdf.pageCount, 3);
    EXPECT_TRUE(pdf.pageTexts.first().contains(QStringLiteral(
        "Check-ins recentes 03/06/2025 Calm Energia: | Stress: | Sono: Nota: linha 1 linha 2")));
    // Cut only between lines: each one is printed once.
    const QString all = pdf.allText() + QLatin1Char(' ');
    for (int i = 1; i <= 120; ++i) {
        EXPECT_EQ(all.count(QStringLiteral("linha %1 ").arg(i)), 1) << i;
    }
    EXPECT_TRUE(pdf.pageTexts.last().contains(kPrivacy));
}

// The emoji is two figures tied by a zero width joiner, so the joiner has to come back as well.
const QString kMixedName = QStringLiteral(u"Zoë 👩‍👧 مريم שלום");
const QString kArabicTitle = QStringLiteral(u"قراءة كتاب");
const QString kHebrewNote = QStringLiteral(u"Hoje falei com a תמר על הבית");

// What a person may really type: a family name in three scripts and an emoji, task titles in
// Arabic, Devanagari, Thai and Japanese, a note with Hebrew.
PdfProgressReport mixedScriptReport() {
    PdfProgressReport report = emptyReport();
    report.userName = kMixedName;
    const QDateTime date(QDate(2025, 6, 3), QTime(21, 0));
    // Time and section are the same in each row, so only the titles bring in new scripts and
    // symbols.
    for (const QString& title :
         {kArabicTitle, QStringLiteral(u"नाश्ता करना"), QStringLiteral(u"ทานข้าวเที่ยง"),
          QStringLiteral(u"宿題をする"), QStringLiteral(u"Acordar ✓ 😀")}) {
        report.routineItems.append({.time = QStringLiteral("07:30"),
                                    .title = title,
                                    .sectionLabel = QStringLiteral(u"Manhã")});
    }
    report.checkIns = {{.date = date, .moodLabel = QStringLiteral("Calm"), .note = kHebrewNote}};
    return report;
}

// An embedded subset carries a tag of six capitals and a plus sign, so "ABCDEF+Roboto-Bold" gives
// "Roboto-Bold". Each font is checked on the way for being embedded and a subset. A face embedded
// more than once counts once in the set.
QSet<QString> embeddedFaces(const QByteArray& pdf) {
    QSet<QString> faces;
    static const QRegularExpression subsetName(QStringLiteral("^[A-Z]{6}\\+(.+)$"));
    for (const test::EmbeddedFont& font : test::embeddedFonts(pdf)) {
        const auto match = subsetName.match(font.name);
        EXPECT_TRUE(match.hasMatch() && font.embedded && font.subset) << font.name.toStdString();
        faces.insert(match.captured(1));
    }
    return faces;
}

// The text without the marks with which pdftotext says where right-to-left text runs.
QString visible(QString text) {
    // Only U+202A to U+202E are removed. Other invisible characters, such as joiners, stay and
    // must match.
    static const QRegularExpression marks(QStringLiteral("[\\x{202A}-\\x{202E}]"));
    return text.remove(marks);
}

TEST(PdfExportService, MixedScriptsComeBackAsWritten) {
    // This text is not folded, so each expected string has to come back on a single line.
    const QString text = visible(
        test::pdfToText(PdfExportService(kFontDir).buildProgressReport(mixedScriptReport())));
    for (const QString& expected : {
             QStringLiteral("Utilizador: ") + visible(kMixedName),
             kArabicTitle,
             QStringLiteral(u"नाश्ता करना"),
             QStringLiteral(u"ทานข้าวเที่ยง"),
             QStringLiteral(u"宿題をする"),
             QStringLiteral(u"Acordar ✓ 😀"),
             QStringLiteral("Nota: ") + kHebrewNote,
         }) {
        EXPECT_TRUE(text.contains(expected))
            << expected.toStdString() << "\n in: " << text.toStdString();
    }
}

TEST(PdfExportService, EmbedsSubsetsOfRobotoAndOnlyTheFallbackFacesTheTextNeeds) {
    // Even the empty report uses both weights, so this pair is the least that any report here
    // embeds.
    const QSet<QString> roboto{QStringLiteral("Roboto-Regular"), QStringLiteral("Roboto-Bold")};
    // Latin text loads no fallback face at all.
    EXPECT_EQ(embeddedFaces(PdfExportService(kFontDir).buildProgressReport(emptyReport())), roboto);
    // Without the fallback faces the other scripts print as boxes; no system font stands in.
    EXPECT_EQ(
        embeddedFaces(PdfExportService(kFontDir, {}).buildProgressReport(mixedScriptReport())),
        roboto);

    // The name accounts for the bold Arabic and Hebrew faces, the first title and the note for the
    // regular ones. Devanagari, Thai and Japanese occur only in titles and so need no bold face.
    // Comparing whole sets also fails on a face too many.
    const QSet<QString> faces =
        embeddedFaces(PdfExportService(kFontDir).buildProgressReport(mixedScriptReport()));
    // The name is bold, so its scripts come in the bold weight; the rest in the regular one.
    EXPECT_EQ(faces, (QSet<QString>{
                         QStringLiteral("Roboto-Regular"),
                         QStringLiteral("Roboto-Bold"),
                         QStringLiteral("NotoSansArabic-Bold"),
                         QStringLiteral("NotoSansHebrew-Bold"),
                         QStringLiteral("Symbola"),
                         QStringLiteral("NotoSansArabic-Regular"),
                         QStringLiteral("NotoSansDevanagari-Regular"),
                         QStringLiteral("NotoSansThai-Regular"),
                         QStringLiteral("NotoSansCJKjp-Regular"),
                         QStringLiteral("NotoSansHebrew-Regular"),
                     }));
}

// The note as pdftotext gives it back, without the page headers and footers it crosses and
// without white space.
QString noteReadBack(const QByteArray& pdf) {
    QStringList kept;
    static const QRegularExpression pageNumber(QStringLiteral("^\\d+/\\d+$"));
    for (QString line :
         test::pdfToText(pdf).split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        // The notice is removed from within the line, so a footer ending in "1/2" shrinks to
        // "1/2", which the page number pattern then drops. This works only while the notice fits
        // on one line.
        line = line.remove(kFooterNotice).trimmed();
        if (line != QStringLiteral("Mirelo by Orvane") && !pageNumber.match(line).hasMatch()) {
            kept.append(line);
        }
    }
    QString all = kept.join(QString());
    // A line break from wrapping cannot be told from a space in the note, so all white space goes
    // and the caller must strip its expected text in the same way.
    all.remove(QRegularExpression(QStringLiteral("\\s")));
    // The 5 is the length of "Nota:". The note ends at the next heading, "Resumo semanal" without
    // its space, so a test note must not contain that word itself.
    const qsizetype start = all.indexOf(QStringLiteral("Nota:")) + 5;
    return all.mid(start, all.indexOf(QStringLiteral("Resumosemanal")) - start);
}

TEST(PdfExportService, A100KbNoteComesBackWithExactlyItsCharacters) {
    QString worded;
    QString unbroken;
    for (int i = 0; worded.size() < 100000; ++i) {
        worded += QStringLiteral("palavra%1 ").arg(i);
        // Each piece is "x" and five base 36 digits: 35 gives "x0000z" and 36 gives "x00010". As
        // every piece differs, a lost, doubled or moved one shows. The loop ends when the worded
        // note reaches 100000 characters, after 8426 rounds, which makes this note 50556
        // characters long.
        unbroken += QStringLiteral("x%1").arg(i, 5, 36, QLatin1Char('0'));
    }
    for (const QString& note : {worded, unbroken}) {
        SCOPED_TRACE(note == worded ? "worded note" : "unbroken note");
        PdfProgressReport report = emptyReport();
        report.checkIns = {{.date = QDateTime(QDate(2025, 6, 3), QTime(21, 0)), .note = note}};
        const QByteArray pdf = PdfExportService(kFontDir).buildProgressReport(report);
        QString expected = note;
        expected.remove(QLatin1Char(' '));
        const QString back = noteReadBack(pdf);
        // The sizes are compared first because they give a short, readable message.
        EXPECT_EQ(back.size(), expected.size());
        // EXPECT_EQ would print both long strings on a failure, so only the result of the
        // comparison is checked.
        EXPECT_TRUE(back == expected);
    }
}

TEST(PdfExportService, AnUnbrokenRunWrapsAtTheEdgeOfItsBox) {
    PdfProgressReport report = emptyReport();
    // The run of 3000 letters offers no place to break between words, so the writer has to cut
    // inside it.
    const QString run = QStringLiteral("https://exemplo.pt/") + QString(3000, QLatin1Char('a'));
    report.checkIns = {{.date = QDateTime(QDate(2025, 6, 3), QTime(21, 0)), .note = run}};
    const QStringList lines =
        test::pdfToText(PdfExportService(kFontDir).buildProgressReport(report)).split('\n');
    const auto first = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.contains(QStringLiteral("exemplo"));
    });
    // Fatal, because the loop starts from the line after this one.
    ASSERT_NE(first, lines.cend());
    // Full lines of "a" up to the box's edge, not short pieces.
    for (auto line = first + 1; line != lines.cend() && line->startsWith(QLatin1Char('a'));
         ++line) {
        // A line is measured only when another line of the run follows it; the last one holds the
        // remainder and may be short.
        if ((line + 1)->startsWith(QLatin1Char('a'))) {
            EXPECT_GT(line->size(), 100) << line->toStdString();
        }
    }
}

TEST(PdfExportService, AMissingOrBrokenFontFileIsAnError) {
    QTemporaryDir empty;
    QTemporaryDir broken;
    // This folder gets a sound regular face and a damaged bold one, so the error has to name the
    // second file and not just the first one loaded.
    QFile::copy(kFontDir + QStringLiteral("/Roboto-Regular.ttf"),
                broken.filePath(QStringLiteral("Roboto-Regular.ttf")));
    QFile bold(broken.filePath(QStringLiteral("Roboto-Bold.ttf")));
    bold.open(QIODevice::WriteOnly);
    bold.write("not a font");
    // Closing writes the bytes out before the service reads the file.
    bold.close();
    for (const auto& [dir, file] : {std::pair{empty.path(), "Roboto-Regular.ttf"},
                                    std::pair{broken.path(), "Roboto-Bold.ttf"}}) {
        try {
            // Construction and building share the try block, so the error may come from either
            // step.
            PdfExportService(dir).buildProgressReport(emptyReport());
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "no error for " << file;
        } catch (const PdfExportError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(file)))
                << error.what();
        }
    }
}

}  // namespace
}  // namespace mirelo::report
