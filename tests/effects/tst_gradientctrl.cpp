/*
 * Qt Test cases that drive CGradientCtrl through a shown bar 600 pixels wide. Setup builds a
 * CGradientEffect with a total time and pegs, and UpdateFromEffect copies it into the bar. The
 * tests then read the scale fields, the peg rectangles and the labels, or send mouse events and
 * watch the pegChanged and pegMoved signals. In every test the time scale spans 580 of the 600
 * pixels from x = 10, so a peg at position p is centred near 10 + 580 p, in a 10-pixel square at y
 * = 41. UpdateEffect copies the edited pegs back into an effect.
 */
#include "effects/engine/effect.h"
#include "effects/gradientctrl.h"

#include <QSignalSpy>
#include <QtTest>

// The gradient bar: its time scale, labels, and peg editing with the mouse.
class TestGradientCtrl : public QObject
{
    Q_OBJECT

    // A shown bar of the given width and total time, with pegs at the given positions.
    static void Setup(CGradientCtrl& bar, int width, int totalMs, const QList<double>& pegs = {0.0, 1.0})
    {
        CGradientEffect effect;
        effect.nTotalTime = totalMs;
        effect.posArray = pegs;
        effect.colorArray.clear();
        // The colours form a red ramp of 0, 40, 80 and so on, so no two pegs share a colour; five
        // pegs reach 160, which still fits a uchar.
        for (int i = 0; i < pegs.size(); ++i)
            effect.colorArray << CGTColor(uchar(i * 40), 0, 0, 0);
        // The tests expect the scale and peg rectangles for the final width, so the bar is sized,
        // shown and exposed before the effect is copied in.
        bar.resize(width, 90);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.UpdateFromEffect(&effect);
    }

    // Pressing here targets that peg; the tests call it only where pegs lie far enough apart not
    // to overlap.
    static QPoint Centre(const CGradientCtrl& bar, int peg) { return bar.pegRectArray.at(peg).center(); }

private slots:
    void scaleTable_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("div");
        // Each row gives a total time in ms, the step between labelled ticks and the divisions per
        // step. Pairs of rows mark the first and last total of each band: 5000 and 9999 both give
        // 400 ms in 5 divisions, and 10000 moves to 1000 ms.
        const int rows[][3] = {
            {0, 200, 5},           {4999, 200, 5},         {5000, 400, 5},
            {9999, 400, 5},        {10000, 1000, 5},       {19999, 1000, 5},
            {20000, 5000, 5},      {119999, 5000, 5},      {120000, 15000, 5},
            {359999, 15000, 5},    {360000, 60000, 6},     {1199999, 60000, 6},
            {1200000, 300000, 5},  {7199999, 300000, 5},   {7200000, 900000, 5},
            {21599999, 900000, 5}, {21600000, 3600000, 6}, {86400000, 3600000, 6},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r[0]))) << r[0] << r[1] << r[2];
    }
    void scaleTable()
    {
        QFETCH(int, total);
        QFETCH(int, step);
        QFETCH(int, div);
        CGradientCtrl bar;
        Setup(bar, 600, total);
        QCOMPARE(bar.nScaleStep, step);
        QCOMPARE(bar.nScaleDiv, div);
        // A total of 0 is left out of the pixel checks, since the step in pixels divides by the
        // total.
        if (total > 0)
        {
            // 580 pixels of scale, in float: 580 x 3600000 would overflow an int product on a wider bar.
            QCOMPARE(bar.fScaleStepPx, float(580.0 * step / total));
            QCOMPARE(bar.fScaleDivPx, bar.fScaleStepPx / float(div));
        }
    }

    void formatTime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("text");
        // Whole seconds are split into h, m and s, and zero parts are left out: 3605 gives 1h 5s,
        // and 4500 gives 1h 15m.
        QTest::newRow("0") << 0.0 << true << "0s";
        QTest::newRow("90") << 90.0 << true << "1m 30s";
        QTest::newRow("60") << 60.0 << true << "1m";
        QTest::newRow("3600") << 3600.0 << true << "1h";
        QTest::newRow("3605") << 3605.0 << true << "1h 5s";
        QTest::newRow("4500") << 4500.0 << true << "1h 15m";
        QTest::newRow("3725") << 3725.0 << true << "1h 2m 5s";
        // The float overload keeps one decimal but drops a trailing .0, so 4.0 prints as 4s.
        QTest::newRow("0.2") << 0.2 << false << "0.2s";
        QTest::newRow("1.4") << 1.4 << false << "1.4s";
        QTest::newRow("4.0") << 4.0 << false << "4s";
    }
    void formatTime()
    {
        QFETCH(double, seconds);
        QFETCH(bool, whole);
        QFETCH(QString, text);
        QString result;
        if (whole)
            CGradientCtrl::FormatTime(result, int(seconds));
        else
            CGradientCtrl::FormatTime(result, float(seconds));
        QCOMPARE(result, text);
    }

    // 600 pixels and 10 s: 58 pixels per second; the boxes of 0s and 10s would stick out.
    void labelsInsideTheScale()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 10000);
        // A width of 580 gives 580 x 1000 / 10000 = 58 pixels per 1 s step.
        QCOMPARE(bar.rcTime.width(), 580);
        QCOMPARE(bar.fScaleStepPx, 58.0f);
        const QList<CGradientCtrl::ScaleLabel> labels =
            bar.ScaleLabels(bar.rcTime.width(), bar.rcTime.height());
        QStringList drawn, skipped;
        for (const auto& label : labels)
            (label.drawn ? drawn : skipped) << label.text;
        QCOMPARE(drawn, QStringList({"1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s"}));
        QCOMPARE(skipped, QStringList({"0s", "10s", "11s"}));
        // Label 1s is one step wide, from 29 to 86, centred on its tick at 58. The same box for 0s
        // would start at -29, and the box for 10s would end near 608, past the 580-pixel scale, so
        // both are skipped. The box for 11s, at 638, is skipped as well.
        QCOMPARE(labels.at(1).rect, QRect(QPoint(29, 2), QPoint(86, 15)));
    }

    void labelSteps_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("first");
        // 4000 ms lies in the first band of 200 ms steps, so its labels carry decimals. 7200000 ms
        // is the first total of the 900000 ms band, which gives quarter-hour labels.
        QTest::newRow("4 s") << 4000 << QStringList({"0s", "0.2s", "0.4s", "0.6s", "0.8s"});
        QTest::newRow("2 h") << 7200000 << QStringList({"0s", "15m", "30m", "45m", "1h", "1h 15m"});
    }
    void labelSteps()
    {
        QFETCH(int, total);
        QFETCH(QStringList, first);
        CGradientCtrl bar;
        Setup(bar, 600, total);
        const auto labels = bar.ScaleLabels(bar.rcTime.width(), bar.rcTime.height());
        QStringList texts;
        for (int i = 0; i < first.size(); ++i)
            texts << labels.at(i).text;
        QCOMPARE(texts, first);
    }

    // An inner peg drags no closer than its neighbour's right edge + 7 and left edge - 6; the end
    // pegs select but do not move.
    void dragging()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 10000, {0.0, 0.25, 0.5, 1.0});
        QSignalSpy changed(&bar, &CGradientCtrl::pegChanged);
        QSignalSpy moved(&bar, &CGradientCtrl::pegMoved);
        // The pegs at 0.25 and 0.5 sit near x = 155 and x = 300. Pressing peg 2 selects it and
        // emits pegChanged(2) at once.
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, 2));
        QCOMPARE(bar.nSelPeg, 2);
        QCOMPARE(changed.takeFirst().at(0).toInt(), 2);
        // x = 20 lies far left of peg 1, so the peg stops at nDragMinX. Its position is that x
        // less the 10-pixel margin, divided by 580.
        QTest::mouseMove(&bar, QPoint(20, 46));
        const int minX = bar.pegRectArray.at(1).right() + 7;
        QCOMPARE(bar.nDragMinX, minX);
        QCOMPARE(bar.pegPosArray.at(2), double(minX - 10) / 580.0);
        QVERIFY(bar.pegPosArray.at(2) > bar.pegPosArray.at(1));
        QVERIFY(!bar.pegRectArray.at(2).intersects(bar.pegRectArray.at(1)));
        // x = 598 lies past peg 3 at the end, so the peg stops 6 pixels left of peg 3's rectangle.
        QTest::mouseMove(&bar, QPoint(598, 46));
        QCOMPARE(bar.pegPosArray.at(2), double(bar.pegRectArray.at(3).left() - 6 - 10) / 580.0);
        // Each move emits one pegMoved, which carries the peg index.
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.at(0).at(0).toInt(), 2);
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(598, 46));
        QVERIFY(!bar.bDragging);

        // The end pegs 0 and 3 still take the selection, but moving them changes no position and
        // emits no pegMoved; the count of 2 after the loop confirms this.
        for (int end : {0, 3})
        {
            const double before = bar.pegPosArray.at(end);
            QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, end));
            QCOMPARE(bar.nSelPeg, end);
            QTest::mouseMove(&bar, QPoint(300, 46));
            QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 46));
            QCOMPARE(bar.pegPosArray.at(end), before);
        }
        QCOMPARE(moved.count(), 2);
    }

    // A double click between pegs 2 and 3 puts a white peg at 3 and selects it.
    void doubleClickAddsPeg()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 10000, {0.0, 0.2, 0.4, 0.8, 1.0});
        QSignalSpy changed(&bar, &CGradientCtrl::pegChanged);
        // x = 10 + 348 maps to 348 / 580 = 0.6, between the pegs at 0.4 and 0.8, so the new peg
        // goes in at index 3 and the pegs from 0.8 up move one index right.
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10 + 348, 70));
        QCOMPARE(bar.pegPosArray.size(), 6);
        QCOMPARE(bar.pegColorArray.at(3), CGTColor(255, 255, 255, 0));
        QCOMPARE(bar.pegPosArray.at(3), 348.0 / 580.0);
        // The new peg's rectangle comes from PegRect at its position, the same as for the other
        // pegs.
        QCOMPARE(bar.pegRectArray.at(3), bar.PegRect(348.0 / 580.0));
        QCOMPARE(bar.nSelPeg, 3);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toInt(), 3);

        CGTColor white(255, 255, 255, 0);
        const int before = int(bar.pegPosArray.size());
        bar.AddPeg(1.0, white); // nothing lies beyond the end
        QCOMPARE(bar.pegPosArray.size(), before);
    }

    void pressOnNothing()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 10000);
        QSignalSpy changed(&bar, &CGradientCtrl::pegChanged);
        // (300, 70) lies below the peg rectangles, which span y 41 to 50, so the click clears the
        // selection and emits pegChanged(-1). A second identical click leaves the selection at -1
        // and emits nothing more.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 70));
        QCOMPARE(bar.nSelPeg, -1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), -1);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 70));
        QCOMPARE(changed.count(), 1);
    }

    // A total of 0 draws an empty scale; pegs 2 pixels apart leave the dragged one no room.
    void degenerate()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 0, {0.0, 0.5, 0.5 + 2.0 / 580.0, 0.5 + 4.0 / 580.0, 1.0});
        // With a total of 0 the step in pixels is 0, no label is produced, and painting the bar
        // still gives an image.
        QCOMPARE(bar.fScaleStepPx, 0.0f);
        QVERIFY(bar.ScaleLabels(580, 21).isEmpty());
        QVERIFY(!bar.grab().isNull());
        // The right edge of peg 2 lies outside peg 1 and before peg 3 in the hit order.
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.pegRectArray.at(2).right(), 46));
        QCOMPARE(bar.nSelPeg, 2);
        // Peg 1 ends near x = 304 and peg 3 starts near x = 299, so the lower bound, about 304 + 7
        // = 311, is above the upper bound, about 299 - 6 = 293.
        QVERIFY(bar.nDragMinX > bar.nDragMaxX);
        for (int x : {5, 300, 320, 595})
            QTest::mouseMove(&bar, QPoint(x, 46));
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(595, 46));
        // With the bounds crossed, every move from 5 to 595 leaves peg 2 where it was, and the
        // positions stay in order.
        QCOMPARE(bar.pegPosArray.at(2), 0.5 + 2.0 / 580.0);
        QVERIFY(std::is_sorted(bar.pegPosArray.begin(), bar.pegPosArray.end()));
    }

    void copiesToAndFromTheEffect()
    {
        CGradientCtrl bar;
        Setup(bar, 600, 5000, {0.0, 0.3, 1.0});
        QCOMPARE(bar.nTotalTime, 5000);
        // 0.3 x 580 = 174; adding the 10-pixel margin and subtracting half the 10-pixel width
        // gives 179.
        QCOMPARE(bar.pegRectArray.at(1), QRect(10 + 174 - 5, 41, 10, 10));
        bar.pegColorArray[1] = CGTColor(1, 2, 3, 4);
        CGradientEffect effect;
        // UpdateEffect writes the bar's positions and colours into a new effect, including the
        // colour set directly in pegColorArray.
        bar.UpdateEffect(&effect);
        QCOMPARE(effect.posArray, QList<double>({0.0, 0.3, 1.0}));
        QCOMPARE(effect.colorArray.at(1), CGTColor(1, 2, 3, 4));
    }
};

QTEST_MAIN(TestGradientCtrl)
#include "tst_gradientctrl.moc"
