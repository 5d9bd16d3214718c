// The body of the report, section by section.
#include <cairo.h>
#include <QStringList>
#include <array>

#include "report/pdf_box.h"
#include "report/pdf_export_service.h"
#include "report/pdf_layout_kit.h"
#include "report/pdf_page_flow.h"

namespace mirelo::report {
namespace {

// A line of n boxes needs only n - 1 gaps, so _metricBoxes adds one gap to the body width before
// dividing by width plus gap: 442 points hold three boxes (3 * 142 + 2 * 8), 441 hold two.
constexpr double kMetricWidth = 142;
constexpr double kMetricGap = 8;
constexpr double kCellPadding = 7;
constexpr double kGridWidth = 0.8;

// Hora, Tarefa, Período, Estado; the task column takes what the others leave.
constexpr std::array<double, 3> kFixedColumnWidths{62, 112, 92};

// The fixed columns take 62 + 112 + 92 = 266 points, so a body of 500 leaves 234 for the task. The
// body must be wider than 280, the fixed columns plus the task cell's own padding, or no width is
// left for its text.
std::array<double, 4> tableColumnWidths(double bodyWidth) {
    const double task =
        bodyWidth - kFixedColumnWidths[0] - kFixedColumnWidths[1] - kFixedColumnWidths[2];
    // In printed order, which is not the order of the constants: the task is slotted in second, so
    // fixed width 1 belongs to column 2 and fixed width 2 to column 3.
    return {kFixedColumnWidths[0], task, kFixedColumnWidths[1], kFixedColumnWidths[2]};
}

// One table row: cells side by side, each in its grid box.
PdfBlock tableRow(const PdfLayoutKit& kit, const QStringList& cells, const PdfTextStyle& style,
                  std::optional<PdfColor> fill) {
    const std::array<double, 4> widths = tableColumnWidths(kit.bodyWidth);
    std::vector<PdfColumn> columns;
    double contentHeight = 0;
    std::vector<std::pair<double, double>> lines;
    // `widths` is indexed by cell, so a row may have at most four cells, given in the column
    // order.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        PdfColumn column(widths[i] - 2 * kCellPadding);
        column.add(kit.text(cells[i], style, column.width()));
        contentHeight = std::max(contentHeight, column.height());
        // A column measures its lines from its own top; the padding moves them to row coordinates.
        // The lines of all cells go into one list because a cut runs across the whole row and has
        // to suit every cell at once.
        for (const auto& [top, bottom] : column.lines()) {
            lines.emplace_back(top + kCellPadding, bottom + kCellPadding);
        }
        columns.push_back(column);
    }
    const double height = contentHeight + 2 * kCellPadding;
    // `stroke` has to stay set even though its width is 0: the paint function below dereferences
    // it for the colour of the grid, which it draws itself with kGridWidth.
    const PdfBoxStyle cellStyle{
        .fill = fill, .stroke = kit.colors.border, .strokeWidth = 0, .radius = 0};
    // The paint function captures copies, because the block is painted after this function has
    // returned and its locals are gone.
    return {
        .height = height,
        .cuts = safeCuts(lines, height),
        .paint =
            [columns, widths, height, cellStyle](cairo_t* cr, const PdfSpan& span) {
                double x = 0;
                // Fills and text come before the grid. A grid line is centred on the edge two
                // cells share, so the fill of the right-hand cell would cover half of it if it
                // were painted later.
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    paintBox(cr, x, 0, widths[i], height, cellStyle);
                    // The text starts one padding below the row's top, so the span is shifted by
                    // the same amount to be measured from the column's top.
                    columns[i].paint(cr, x + kCellPadding, kCellPadding, span.from(kCellPadding));
                    x += widths[i];
                }
                // The grid lies on the cell edges, so neighbours share their lines.
                cairo_save(cr);
                cairo_set_source_rgb(cr, cellStyle.stroke->red, cellStyle.stroke->green,
                                     cellStyle.stroke->blue);
                cairo_set_line_width(cr, kGridWidth);
                x = 0;
                for (double width : widths) {
                    cairo_rectangle(cr, x, 0, width, height);
                    x += width;
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            },
    };
}

PdfBlock plainBlock(const PdfColumn& column) {
    return boxBlock(column, {});
}

}  // namespace

// Returned rather than added to the flow, so that each caller can add it with a `keepWithNext` of
// 8 plus the start of what follows. That 8 has to match the addSpace(8) after the title.
PdfBlock PdfExportService::_sectionTitle(const PdfLayoutKit& kit, const QString& title) {
    PdfColumn column(kit.bodyWidth);
    column.add(
        kit.text(title, {.size = 17, .bold = true, .color = kit.colors.dark}, kit.bodyWidth));
    return plainBlock(column);
}

PdfBlock PdfExportService::_emptyText(const PdfLayoutKit& kit, const QString& text) {
    PdfColumn column(kit.bodyWidth);
    column.add(
        kit.text(text, {.size = 9, .italic = true, .color = kit.colors.muted}, kit.bodyWidth));
    return plainBlock(column);
}

// The text is laid out to the body width less the padding on both sides, which the box puts back
// around it. A blank user name is replaced by a fixed label, while a blank profile line is left
// out together with the space above it.
void PdfExportService::_buildReportHeader(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                          PdfPageFlow& flow) {
    const PdfColors& colors = kit.colors;
    constexpr double kPadding = 20;
    PdfColumn column(kit.bodyWidth - 2 * kPadding);
    const double width = column.width();
    column.add(kit.text(QStringLiteral("MIRELO BY ORVANE"),
                        {.size = 10, .bold = true, .color = colors.accent}, width));
    column.addSpace(8);
    column.add(kit.text(QStringLiteral("Resumo de progresso"),
                        {.size = 25, .bold = true, .color = colors.dark}, width));
    column.addSpace(12);
    column.add(
        kit.text(QStringLiteral(u"Data de exportação: ") + _formatDateTime(report.generatedAt),
                 {.size = 10, .color = colors.text}, width));
    column.addSpace(4);
    const QString name = report.userName.trimmed();
    column.add(kit.text(
        QStringLiteral("Utilizador: ") + (name.isEmpty() ? QStringLiteral("Perfil local") : name),
        {.size = 11, .bold = true, .color = colors.text}, width));
    const QString profileLine = report.profileLine.trimmed();
    if (!profileLine.isEmpty()) {
        column.addSpace(3);
        column.add(kit.text(profileLine, {.size = 9, .color = colors.muted}, width));
    }
    // This padding must equal the one taken off the column's width above, or the box no longer
    // matches the body width.
    flow.add(boxBlock(column, {.fill = colors.lightGreen, .radius = 8, .padding = kPadding}));
}

// Joins the three boxes into one block, so the flow moves them together and can split them only
// between lines of boxes.
PdfBlock PdfExportService::_metricBoxes(const PdfLayoutKit& kit, const PdfProgressReport& report) {
    const PdfColors& colors = kit.colors;
    // Only the finished count is worked out here. The percentage is printed as the report gives
    // it, so whoever fills the report must derive it from the same items.
    const qsizetype done = std::count_if(report.routineItems.cbegin(), report.routineItems.cend(),
                                         [](const PdfRoutineItem& item) { return item.completed; });
    const std::array<std::pair<QString, QString>, 3> metrics{{
        {QString::number(report.routineItems.size()), QStringLiteral("Tarefas principais")},
        {QString::number(done), QStringLiteral(u"Concluídas")},
        {QString::number(report.completionPercent) + QLatin1Char('%'),
         QStringLiteral(u"Conclusão")},
    }};
    const PdfBoxStyle style{.fill = colors.lightSurface, .radius = 6, .padding = 10};

    std::vector<PdfBlock> boxes;
    for (const auto& [value, label] : metrics) {
        PdfColumn column(kMetricWidth - 2 * style.padding);
        column.add(
            kit.text(value, {.size = 16, .bold = true, .color = colors.dark}, column.width()));
        column.addSpace(2);
        column.add(kit.text(label, {.size = 8.5, .color = colors.muted}, column.width()));
        boxes.push_back(boxBlock(column, style));
    }
    // As many boxes on a line as the width allows, the next ones on the lines below.
    const int perLine =
        std::max(1, int((kit.bodyWidth + kMetricGap) / (kMetricWidth + kMetricGap)));
    std::vector<std::pair<double, double>> origins;
    std::vector<double> cuts;
    double lineTop = 0;
    // `perLine` is at least 1 even when the body is narrower than a box, so the loop always
    // advances.
    for (std::size_t start = 0; start < boxes.size(); start += perLine) {
        if (start > 0) {
            // The cut lies at the foot of the line above, before the gap is added. With two boxes
            // on a line and a line height of 40, the cut is at 40 and the third box starts at (0,
            // 48).
            cuts.push_back(lineTop);
            lineTop += kMetricGap;
        }
        double lineHeight = 0;
        for (std::size_t i = start; i < std::min(boxes.size(), start + perLine); ++i) {
            origins.emplace_back(double(i - start) * (kMetricWidth + kMetricGap), lineTop);
            // The tallest box sets the line height, so the next line clears all of them even if
            // one label wraps.
            lineHeight = std::max(lineHeight, boxes[i].height);
        }
        lineTop += lineHeight;
    }
    return {
        .height = lineTop,
        .cuts = cuts,
        .paint =
            [boxes, origins](cairo_t* cr, const PdfSpan& span) {
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    cairo_save(cr);
                    // The drawing origin and the span have to move by the same vertical offset,
                    // because each box paints from its own top and knows nothing of its place in
                    // the block.
                    cairo_translate(cr, origins[i].first, origins[i].second);
                    boxes[i].paint(cr, span.from(origins[i].second));
                    cairo_restore(cr);
                }
            },
    };
}

// Adds the title, the metrics and then the task table, in reading order, as the flow places each
// block when it is added. Without tasks the metrics are still printed, and a sentence stands in
// for the table.
void PdfExportService::_buildRoutineSection(const PdfLayoutKit& kit,
                                            const PdfProgressReport& report, PdfPageFlow& flow) {
    const PdfBlock metrics = _metricBoxes(kit, report);
    // The title stays on this page only if the 8 points of space and the first part of the metrics
    // fit below it.
    flow.add(_sectionTitle(kit, QStringLiteral("Rotina")), 8 + metrics.firstPartHeight());
    flow.addSpace(8);
    flow.add(metrics);
    flow.addSpace(12);
    if (report.routineItems.isEmpty()) {
        flow.add(_emptyText(kit, QStringLiteral(u"Não existem tarefas na rotina atual.")));
        return;
    }
    const PdfBlock header =
        tableRow(kit,
                 {QStringLiteral("Hora"), QStringLiteral("Tarefa"), QStringLiteral(u"Período"),
                  QStringLiteral("Estado")},
                 {.size = 9, .bold = true, .color = kit.colors.dark, .align = PdfAlign::center},
                 kit.colors.lightGreen);
    // All rows are built before the header is added, because the header needs the first row's
    // height to avoid standing alone at the foot of a page.
    std::vector<PdfBlock> rows;
    for (const PdfRoutineItem& item : report.routineItems) {
        rows.push_back(tableRow(
            kit,
            {item.time, item.title, item.sectionLabel,
             item.completed ? QStringLiteral(u"Concluída") : QStringLiteral(u"Por concluir")},
            {.size = 9, .color = kit.colors.text}, std::nullopt));
    }
    // `rows` cannot be empty here: the case without tasks has already returned.
    flow.add(header, rows.front().firstPartHeight());
    // Set only after the header itself is placed. Set earlier, it would be printed twice if adding
    // the header began a new page.
    flow.setRepeatedHeader(header);
    for (PdfBlock& row : rows) {
        flow.add(std::move(row));
    }
    // Cleared after the last row, or pages begun by later sections would open with the task
    // table's header.
    flow.setRepeatedHeader(std::nullopt);
}

void PdfExportService::_buildCheckInSection(const PdfLayoutKit& kit,
                                            const PdfProgressReport& report, PdfPageFlow& flow) {
    const PdfColors& colors = kit.colors;
    const PdfBlock title = _sectionTitle(kit, QStringLiteral("Check-ins recentes"));
    if (report.checkIns.isEmpty()) {
        const PdfBlock empty =
            _emptyText(kit, QStringLiteral(u"Não existem check-ins registados."));
        // Asks for the sentence's full height, so title and sentence stay together.
        flow.add(title, 8 + empty.height);
        flow.addSpace(8);
        flow.add(empty);
        return;
    }
    const PdfBoxStyle style{
        .stroke = colors.border, .strokeWidth = 0.7, .radius = 6, .padding = 11};
    std::vector<PdfBlock> boxes;
    for (const PdfCheckInItem& item : report.checkIns) {
        PdfColumn column(kit.bodyWidth - 2 * style.padding);
        // Width 0 gives the text its natural width, which is needed to know how much room the date
        // leaves for the mood.
        const PdfText date =
            kit.text(_formatDate(item.date), {.size = 10, .bold = true, .color = colors.dark}, 0);
        PdfTextStyle moodStyle{.size = 10, .bold = true, .color = colors.accent};
        // Keeps 12 points between date and mood: a column of 400 with a date 60 wide leaves 328.
        const double moodRoom = column.width() - date.width() - 12;
        PdfText mood = kit.text(item.moodLabel, moodStyle, 0);
        // The mood is measured unwrapped first, since a text laid out to a width reports that
        // width and not its own. Only one too wide for its room is laid out again, wrapped and
        // aligned right so that its lines end at the same edge.
        if (mood.width() > moodRoom) {
            moodStyle.align = PdfAlign::right;
            mood = kit.text(item.moodLabel, moodStyle, moodRoom);
        }
        column.addRow(date, mood);
        column.addSpace(6);
        column.add(kit.text(QStringLiteral("Energia: ") + item.energyLabel +
                                QStringLiteral("  |  Stress: ") + item.stressLabel +
                                QStringLiteral("  |  Sono: ") + item.sleepLabel,
                            {.size = 9, .color = colors.text}, column.width()));
        const QString note = item.note.trimmed();
        // A note of only spaces counts as none, and its spacing is dropped with it.
        if (!note.isEmpty()) {
            column.addSpace(5);
            column.add(kit.text(QStringLiteral("Nota: ") + note, {.size = 9, .color = colors.muted},
                                column.width()));
        }
        boxes.push_back(boxBlock(column, style));
    }
    // `boxes` has at least one entry, as the empty case returned above. The title moves on with
    // the first box if its first part does not fit.
    flow.add(title, 8 + boxes.front().firstPartHeight());
    flow.addSpace(8);
    for (PdfBlock& box : boxes) {
        flow.add(std::move(box));
        // Also added after the last box, which sets off whatever the flow receives next; the flow
        // drops it at the top of a page.
        flow.addSpace(8);
    }
}

void PdfExportService::_buildWeeklySummary(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                           PdfPageFlow& flow) {
    const PdfColors& colors = kit.colors;
    const PdfBoxStyle style{.fill = colors.accentSurface,
                            .stroke = colors.accentBorder,
                            .strokeWidth = 0.8,
                            .radius = 7,
                            .padding = 14};
    PdfColumn column(kit.bodyWidth - 2 * style.padding);
    column.add(kit.text(report.summaryText, {.size = 10, .color = colors.text, .lineSpacing = 3},
                        column.width()));
    // Without a suggested focus its heading is left out too, so the box ends after the summary
    // text.
    const QString focus = report.suggestedFocus.trimmed();
    if (!focus.isEmpty()) {
        column.addSpace(10);
        column.add(kit.text(QStringLiteral(u"Sugestão de foco"),
                            {.size = 10, .bold = true, .color = colors.accent}, column.width()));
        column.addSpace(3);
        column.add(kit.text(focus, {.size = 10, .color = colors.text}, column.width()));
    }
    // Built before the title is added, because the title's `keepWithNext` depends on the height of
    // the box's first part.
    const PdfBlock box = boxBlock(column, style);
    flow.add(_sectionTitle(kit, QStringLiteral("Resumo semanal")), 8 + box.firstPartHeight());
    flow.addSpace(8);
    flow.add(box);
}

// One box without a title, so it is added with no demand on the space below it.
void PdfExportService::_buildPrivacyNotice(const PdfLayoutKit& kit, PdfPageFlow& flow) {
    const PdfBoxStyle style{.fill = kit.colors.lightSurface, .radius = 6, .padding = 10};
    PdfColumn column(kit.bodyWidth - 2 * style.padding);
    column.add(kit.text(QStringLiteral(u"Privacidade: este PDF foi criado localmente no "
                                       u"dispositivo. A aplicação não enviou estes dados para "
                                       u"qualquer servidor."),
                        {.size = 8.5, .color = kit.colors.muted}, column.width()));
    flow.add(boxBlock(column, style));
}

}  // namespace mirelo::report
