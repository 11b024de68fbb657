/*
 * Checks the table-cell editors for loop count, jump target and time. Each delegate is installed
 * in a one-column QTableWidget, an editor is opened on a cell, and the test reads what the editor
 * loaded. It then either emits the delegate's commitData and closeEditor signals or changes a
 * widget, and counts cellChanged with a QSignalSpy to see whether anything was written back and
 * what. initTestCase sets the resource folder and language 0 before any test, and the expected
 * texts such as "Always loop" are the ones the delegates produce under that setting.
 */
#include "files/gttranslate.h"
#include "model/scene.h"
#include "scenes/combojumpdelegate.h"
#include "scenes/comboloopdelegate.h"
#include "scenes/timeboxdelegate.h"
#include "tests/support/testshow.h"
#include "widgets/gttimeedit.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace
{
// A one-column table of cell texts with the delegate installed.
struct CTable
{
    QTableWidget table;

    // One row per text. setItemDelegate does not take ownership, so each test declares its
    // delegate before the table, which keeps it alive for the table's whole life.
    CTable(QAbstractItemDelegate* delegate, const QStringList& texts) : table(int(texts.size()), 1)
    {
        table.setItemDelegate(delegate);
        for (int row = 0; row < texts.size(); ++row)
            table.setItem(row, 0, new QTableWidgetItem(texts[row]));
    }

    // Opens the cell for editing through the view, as a user would. Returns the widget the
    // delegate made, or null when the delegate declines, which jumpEditor relies on for some rows.
    QWidget* Open(int row)
    {
        const QModelIndex index = table.model()->index(row, 0);
        table.edit(index);
        return table.indexWidget(index);
    }

    QString Text(int row) const { return table.item(row, 0)->text(); }
};
} // namespace

class TestCellEditors : public QObject
{
    Q_OBJECT

private slots:
    // Must run before any test, because every expected combo and time text is compared under this
    // folder and language 0.
    void initTestCase()
    {
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    void loopEditor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");
        // Each row pairs a stored cell text with the combo entry the editor should select. Entry n
        // reads "n Loops" and entry 0 means always. "300 Loops" matches no entry, so the combo
        // opens with index -1.
        QTest::newRow("always") << "Always loop" << 0;
        QTest::newRow("one") << "1 Loops" << 1;
        QTest::newRow("twelve") << "12 Loops" << 12;
        QTest::newRow("highest") << "255 Loops" << 255;
        QTest::newRow("no such entry") << "300 Loops" << -1;
    }

    void loopEditor()
    {
        QFETCH(QString, text);
        QFETCH(int, entry);
        CComboLoopDelegate delegate;
        CTable t(&delegate, {text});
        QSignalSpy changes(&t.table, &QTableWidget::cellChanged);
        auto* combo = qobject_cast<QComboBox*>(t.Open(0));
        QVERIFY(combo);
        // 256 entries: "Always loop" at 0, then 1 to 255 loops.
        QCOMPARE(combo->count(), 256);
        QCOMPARE(combo->itemText(0), QString("Always loop"));
        QCOMPARE(combo->itemText(1), QString("1 Loops"));
        QCOMPARE(combo->currentIndex(), entry);
        // Ended without a pick: nothing is written.
        emit delegate.commitData(combo);
        emit delegate.closeEditor(combo);
        // No cellChanged at all, and the text is as loaded, even for the unmatched "300 Loops".
        QCOMPARE(changes.count(), 0);
        QCOMPARE(t.Text(0), text);

        // A pick writes and closes at once.
        combo = qobject_cast<QComboBox*>(t.Open(0));
        // Selecting an entry is the only step here; the test sends no commit signal. The checks
        // below expect the delegate to write "5 Loops" itself, count one change, leave no editor
        // on the cell and clear bCommitting again.
        combo->setCurrentIndex(5);
        QCOMPARE(t.Text(0), QString("5 Loops"));
        QCOMPARE(changes.count(), 1);
        QVERIFY(!t.table.indexWidget(t.table.model()->index(0, 0)));
        QVERIFY(!delegate.bCommitting);
    }

    void jumpEditor()
    {
        // The jump delegate reads the show's scene list, so the test show must exist while the
        // editor opens. Row 0 stands for the one scene "Only".
        CTestShow show;
        CScene* only = show.show.AddScene(0, "Only");
        CComboJumpDelegate delegate;
        CTable table(&delegate, {""});
        // A scene that loops for ever has no jump to choose.
        QVERIFY(!table.Open(0));
        // With a loop count of 2 the scene can end, so a jump can be chosen. The editor offers an
        // empty entry and "Next".
        only->nLoops = 2;
        auto* combo = qobject_cast<QComboBox*>(table.Open(0));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString());
        QCOMPARE(combo->itemText(1), QString("Next"));
        QCOMPARE(combo->currentIndex(), 0);
        combo->setCurrentIndex(1);
        QCOMPARE(table.Text(0), QString("Next"));
        // The choice is stored twice: as the visible text, and as the kNextJump code under
        // Qt::UserRole.
        QCOMPARE(table.table.item(0, 0)->data(Qt::UserRole).toInt(), CComboJumpDelegate::kNextJump);

        // No editor for a row outside the scene list.
        table.table.setRowCount(2);
        table.table.setItem(1, 0, new QTableWidgetItem(""));
        // Row 1 has no scene behind it, because the show holds only one.
        QVERIFY(!table.Open(1));
    }

    void timeEditor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("after"); // the text once the seconds are set to 7
        // Each row gives a stored text, the minute and millisecond values it should load, and the
        // text once seconds become 7. Seventy minutes loads as 70 in the minute box and writes
        // back as "01h 10m". An unreadable text and a whole day both load as zero.
        QTest::newRow("zero") << "00m 00s 000" << 0 << 0 << "00m 07s 000";
        QTest::newRow("minute") << "01m 05s 040" << 1 << 40 << "01m 07s 040";
        QTest::newRow("seventy minutes") << "01h 10m 00s 000" << 70 << 0 << "01h 10m 07s 000";
        QTest::newRow("unreadable") << "soon" << 0 << 0 << "00m 07s 000";
        QTest::newRow("a day") << "24h 00m 00s 000" << 0 << 0 << "00m 07s 000";
    }

    void timeEditor()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QFETCH(int, ms);
        QFETCH(QString, after);
        CTimeBoxDelegate delegate;
        CTable t(&delegate, {text});
        QSignalSpy changes(&t.table, &QTableWidget::cellChanged);
        auto* editor = qobject_cast<CGTTimeEdit*>(t.Open(0));
        QVERIFY(editor);
        QCOMPARE(editor->pEditMin->value(), minutes);
        QCOMPARE(editor->pEditMs->value(), ms);
        // Committed unchanged: the cell keeps its text, whatever it was.
        emit delegate.commitData(editor);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(t.Text(0), text);
        // Changed: the new time in the one format, hours kept.
        editor->pEditSec->setValue(7);
        emit delegate.commitData(editor);
        emit delegate.closeEditor(editor);
        // Exactly one change in total: the earlier unchanged commit added none.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(t.Text(0), after);
    }

    // In a column narrower than the editor, the editor takes the width it needs: every box shows its
    // whole text. It stays inside the view, moving left at its right edge.
    void timeEditorStaysReadable_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("first column") << 0;
        QTest::newRow("last column") << 2;
    }

    void timeEditorStaysReadable()
    {
        QFETCH(int, column);
        CTimeBoxDelegate delegate;
        // Three 60-pixel columns, each narrower than an editor showing "01m 05s 040". The last
        // column tests the right-hand limit of the view.
        QTableWidget table(1, 3);
        table.setItemDelegate(&delegate);
        for (int c = 0; c < 3; ++c)
        {
            table.setItem(0, c, new QTableWidgetItem("01m 05s 040"));
            table.setColumnWidth(c, 60);
        }
        table.resize(400, 200);
        table.show();
        // Editor geometry is only meaningful once the table is exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QModelIndex index = table.model()->index(0, column);
        table.edit(index);
        auto* editor = qobject_cast<CGTTimeEdit*>(table.indexWidget(index));
        QVERIFY(editor);
        // The editor and each of its three spin boxes must be at least as wide as their size
        // hints.
        QVERIFY2(editor->width() >= editor->sizeHint().width(), qPrintable(QString::number(editor->width())));
        for (QSpinBox* box : {editor->pEditMin, editor->pEditSec, editor->pEditMs})
            QVERIFY2(box->width() >= box->sizeHint().width(),
                     qPrintable(QString("%1 < %2").arg(box->width()).arg(box->sizeHint().width())));
        // Kept inside the viewport on both sides.
        QVERIFY(editor->geometry().right() < table.viewport()->width());
        QVERIFY(editor->geometry().left() >= 0);
    }
};

QTEST_MAIN(TestCellEditors)
#include "tst_celleditors.moc"
