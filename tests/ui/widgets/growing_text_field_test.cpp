/*
 * Checks how a text field picks its height from its text, width and font: two lines at least, four
 * at most, and scrolling beyond that. The height is measured in two ways, by the line count the
 * field reports and by the lines that fit into its viewport. Input helpers settle the event loop,
 * because the layout has to take up a new height before it is measured.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "support/widget_actions.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/input_decoration.h"

namespace mirelo::ui {
namespace {

// The field in a themed form, as a screen holds it: a label above, a button below.
class GrowingTextFieldTest : public testing::Test {
  protected:
    GrowingTextFieldTest() : field(new GrowingTextField()) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new DecoratedField(
            field, inputDecoration(QStringLiteral("Note"), QStringLiteral("Write"))));
        after = new QPushButton(QStringLiteral("Save"));
        layout->addWidget(after);
        // The stretch takes the spare height of the window, so the field is not pulled taller than
        // it asks to be.
        layout->addStretch(1);
        applyOrvaneTheme(buildOrvaneTheme());
        window.resize(420, 600);
        window.show();
        test::settle();
    }

    // For text without line breaks; newLine() presses Return separately.
    void type(const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
        test::settle();
    }
    void newLine() {
        QTest::keyClick(field, Qt::Key_Return);
        test::settle();
    }

    // Lines the field's height can show without scrolling.
    int linesVisible() const {
        // Takes the document margin off at top and bottom, then counts whole lines. The 0.5 makes
        // up for heights in whole pixels: with a spacing of 20.2 and a margin of 4, two lines need
        // 48.4, and a 48 pixel viewport would give 1.98 and so 1, but with the half pixel 2.005
        // and so 2.
        const qreal line = QFontMetricsF(field->font()).lineSpacing();
        return static_cast<int>(
            (field->viewport()->height() - 2 * field->document()->documentMargin() + 0.5) / line);
    }

    QWidget window;
    GrowingTextField* field;
    QPushButton* after;
};

TEST_F(GrowingTextFieldTest, StandsTwoLinesHighGrowsToFourThenScrolls) {
    EXPECT_EQ(field->shownLineCount(), 2);
    EXPECT_EQ(linesVisible(), 2);
    const int emptyHeight = field->height();

    type(QStringLiteral("one"));
    newLine();
    type(QStringLiteral("two"));
    // The second line was already paid for by the empty field's height.
    EXPECT_EQ(field->height(), emptyHeight);

    int previous = emptyHeight;
    for (const int lines : {3, 4}) {
        newLine();
        type(QString::number(lines));
        EXPECT_EQ(field->shownLineCount(), lines);
        EXPECT_EQ(linesVisible(), lines);
        EXPECT_GT(field->height(), previous);
        // A maximum of 0 means that there is nothing to scroll.
        EXPECT_EQ(field->verticalScrollBar()->maximum(), 0) << "all " << lines << " lines show";
        previous = field->height();
    }
    // The button's position is relative to the window, while the field sits inside its decoration,
    // so the field's lower edge is mapped to the window first.
    EXPECT_GE(after->y(), field->mapTo(&window, QPoint(0, field->height())).y())
        << "what follows moves down with the field";

    for (const char* more : {"5", "6"}) {
        newLine();
        type(QString::fromLatin1(more));
    }
    // Past four lines the height stays put and the scroll bar gets a range instead.
    EXPECT_EQ(field->shownLineCount(), 4);
    EXPECT_EQ(field->height(), previous);
    EXPECT_GT(field->verticalScrollBar()->maximum(), 0);

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    test::settle();
    EXPECT_EQ(field->toPlainText(), QString());
    EXPECT_EQ(field->height(), emptyHeight);
}

// No Return is pressed here, so extra lines can come from wrapping alone. The narrower window must
// raise the count, but the field still shows no more than four.
TEST_F(GrowingTextFieldTest, WrappedLinesCountAndANarrowerFieldGrows) {
    type(QStringLiteral("a calm morning with a walk and some quiet reading before school"));
    const int wide = field->textLineCount();
    window.resize(220, 600);
    test::settle();
    EXPECT_GT(field->textLineCount(), wide);
    EXPECT_EQ(field->shownLineCount(), qMin(4, field->textLineCount()));
    EXPECT_EQ(linesVisible(), field->shownLineCount());
}

// Tab moves on to the button and must not put a tab character into the note.
TEST_F(GrowingTextFieldTest, TabLeavesTheFieldWithItsText) {
    type(QStringLiteral("note"));
    QTest::keyClick(field, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("note"));
    EXPECT_TRUE(after->hasFocus());
}

TEST(GrowingTextField, FollowsALargerFont) {
    GrowingTextField field;
    field.resize(300, field.sizeHint().height());
    field.show();
    test::settle();
    const int before = field.sizeHint().height();
    QFont larger = field.font();
    // QFontInfo gives the size in use. QFont::pixelSize() would be -1 for a font set in points,
    // and doubling that gives no valid size.
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    field.setFont(larger);
    test::settle();
    EXPECT_GT(field.sizeHint().height(), before);
    // No layout holds this field, so the test has to give it the new height itself.
    field.resize(300, field.sizeHint().height());
    test::settle();
    EXPECT_GE(field.viewport()->height() - 2 * field.document()->documentMargin(),
              2 * QFontMetrics(larger).lineSpacing());
    EXPECT_EQ(field.shownLineCount(), 2);
}

}  // namespace
}  // namespace mirelo::ui
