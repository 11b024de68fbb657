/*
 * Checks the matrix model: the pixel grid AddMatrix derives from a profile's beam positions and
 * the matrix size, and the sort that puts members in cell order. It also checks GetBeamIndex,
 * which turns a member and a channel into a pixel of the grid. BeamProfile builds profiles with
 * given beam positions, and AddMember appends a fixture together with its cell rectangle, so
 * matrixFixtArray and rectArray stay parallel. CFixtureItem and CMatrixItem carry only a
 * rectangle, which is all the position and size queries read.
 */
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/matrix.h"
#include "tests/support/testshow.h"

#include <QtTest>

// The 2-D view's items, reduced to the rectangle that the model reads and moves.
class CFixtureItem
{
public:
    // GetRight, GetHeight and SetPos of a matrix or member drawn by this item read or move this
    // rectangle.
    QRect rect;
};
// It adds nothing, so one object can serve both as a matrix's item and, through SetItem, as a
// member fixture's item.
class CMatrixItem : public CFixtureItem
{
};

namespace
{
using Beams = QList<QPointF>;

// Beam positions are appended after the profile is made, then UpdateBeamPosMax and InitChannels
// run. An empty list leaves no beam list, which the grid counts as one pixel per fixture.
CFixtureProfile* BeamProfile(CTestShow& t, const Beams& beams, const QString& channels = "X")
{
    CFixtureProfile* profile = t.Own(MakeTestProfile(channels, 0, false));
    for (const QPointF& beam : beams)
        profile->beamPosArray.append(CGTProfile::gtBeamPos{float(beam.x()), float(beam.y())});
    profile->UpdateBeamPosMax();
    profile->InitChannels();
    return profile;
}

// Adds a member with its cell rectangle (right and bottom inclusive).
CFixture* AddMember(CTestShow& t, CMatrix* matrix, int id, const QRect& cell)
{
    CFixture* f =
        t.show.AddFixture(id, 0, id, matrix->nId, QString(), matrix->pProfile, false, false, nullptr);
    // Member and rectangle are appended together, so index n of matrixFixtArray matches index n of
    // rectArray, a pairing SortFixtArray keeps.
    matrix->matrixFixtArray.append(f);
    matrix->rectArray.append(cell);
    return f;
}
} // namespace

// Matrices: the pixel grid, cell order and sorting, and the pixel of a member's beam.
class TestMatrix : public QObject
{
    Q_OBJECT

private slots:
    void pixelGrid_data()
    {
        QTest::addColumn<Beams>("beams");
        QTest::addColumn<QSize>("fixtures");
        QTest::addColumn<QSize>("pixels");

        // Without a beam list, or with a list of a single beam wherever it sits, each fixture is
        // one pixel.
        QTest::newRow("one beam") << Beams() << QSize(3, 2) << QSize(3, 2);
        QTest::newRow("single listed beam") << Beams{{2, 2}} << QSize(3, 2) << QSize(3, 2);
        // The data fit fixtures x (largest beam coordinate + 1): 3 x 4 = 12 wide and 2 x 1 = 2
        // high.
        QTest::newRow("four beams in a row")
            << Beams{{0, 0}, {1, 0}, {2, 0}, {3, 0}} << QSize(3, 2) << QSize(12, 2);
        QTest::newRow("2 x 2 beams") << Beams{{0, 0}, {1, 0}, {0, 1}, {1, 1}} << QSize(2, 2) << QSize(4, 4);
        // The same rule holds with fractions: 4 x (1.5 + 1) = 10 and 2 x (0.5 + 1) = 3.
        QTest::newRow("fractional positions") << Beams{{0, 0}, {1.5, 0.5}} << QSize(4, 2) << QSize(10, 3);
        QTest::newRow("no fixtures") << Beams{{0, 0}, {1, 0}} << QSize(0, 0) << QSize(0, 0);
    }

    void pixelGrid()
    {
        QFETCH(Beams, beams);
        QFETCH(QSize, fixtures);
        QFETCH(QSize, pixels);
        CTestShow t;
        CMatrix* matrix =
            t.show.AddMatrix(BeamProfile(t, beams), 1, fixtures.width(), fixtures.height(), nullptr);
        QCOMPARE(QSize(matrix->nPixelsX, matrix->nPixelsY), pixels);
        // AddMatrix also registers the matrix with the show.
        QCOMPARE(t.show.matrixArray, QList<CMatrix*>{matrix});
    }

    void oneBeamPixels()
    {
        CTestShow t;
        CMatrix* matrix = t.show.AddMatrix(BeamProfile(t, {}, "R G B"), 1, 2, 2, nullptr);
        // Cells are 20-px squares filled row by row: cell 0 at (0, 0), 1 at (20, 0), 2 at (0, 20)
        // and 3 at (20, 20).
        for (int cell = 0; cell < 4; ++cell)
            AddMember(t, matrix, 10 + cell, QRect((cell % 2) * 20, (cell / 2) * 20, 20, 20));
        matrix->SortFixtArray();
        for (int n = 0; n < 4; ++n)
        {
            QCOMPARE(matrix->GetFixtIndex(n), n);
            // With one beam, member n's red and blue channels both map to pixel n.
            for (CGTChannel* channel : matrix->pProfile->redArray + matrix->pProfile->blueArray)
                QCOMPARE(matrix->GetBeamIndex(n, channel), n);
        }
    }

    void beamPixels()
    {
        CTestShow t;
        // Four beams on a 2 x 2 matrix give a 4 x 4 grid, where a pixel's index is row x 4 +
        // column. The codes put X channels on beams 0 to 3, one with no beam and one on beams 3
        // and 0.
        CMatrix* matrix = t.show.AddMatrix(
            BeamProfile(t, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "X@0 X@1 X@2 X@3 X X@3,0"), 1, 2, 2, nullptr);
        AddMember(t, matrix, 1, QRect(40, 0, 40, 40));
        const QList<CGTChannel*>& channels = matrix->pProfile->otherArray;
        QCOMPARE(matrix->GetBeamIndex(0, channels[3]), 7); // beam (1, 1) of the cell at (40, 0): pixel (3, 1)
        // Beam 0 of that cell is pixel (2, 0), index 2.
        QCOMPARE(matrix->GetBeamIndex(0, channels[0]), 2);
        QCOMPARE(matrix->GetBeamIndex(0, channels[4]), 2); // no beam list: beam 0
        QCOMPARE(matrix->GetBeamIndex(0, channels[5]), 7); // placed by its first beam
        QCOMPARE(matrix->GetBeamIndex(0, nullptr), 2);

        // Cells outside the matrix stay inside the pixel grid.
        AddMember(t, matrix, 2, QRect(200, 200, 40, 40));
        AddMember(t, matrix, 3, QRect(-100, -60, 40, 40));
        // The far cell's beam 0 lands on the last pixel, 15, and the cell above and to the left of
        // the matrix lands on 0.
        QCOMPARE(matrix->GetBeamIndex(1, channels[0]), 15);
        QCOMPARE(matrix->GetBeamIndex(2, channels[3]), 0);
        QCOMPARE(matrix->GetBeamIndex(3, channels[0]), -1); // no such member
        // A negative member index also gives -1.
        QCOMPARE(matrix->GetBeamIndex(-1, channels[0]), -1);
    }

    void cellOrder()
    {
        // Members in the order of cells 3, 1, 2, 1 sort to 1, 1, 2, 3, the two cell-1 members in
        // their previous order.
        CTestShow t;
        CMatrix* matrix = t.show.AddMatrix(BeamProfile(t, {}), 5, 2, 2, nullptr);
        CFixture* a = AddMember(t, matrix, 1, QRect(20, 20, 20, 20));
        CFixture* b = AddMember(t, matrix, 2, QRect(20, 0, 20, 20));
        CFixture* c = AddMember(t, matrix, 3, QRect(0, 20, 20, 20));
        CFixture* d = AddMember(t, matrix, 4, QRect(20, 0, 20, 20));
        matrix->SortFixtArray();
        QCOMPARE(matrix->matrixFixtArray, QList<CFixture*>({b, d, c, a}));
        // rectArray is reordered along with the members, so c's rectangle is now at index 2.
        QCOMPARE(matrix->rectArray[2], QRect(0, 20, 20, 20));
        // nMatrixIndex is rewritten to each member's place after sorting.
        QCOMPARE(a->nMatrixIndex, 3);
        QCOMPARE(d->nMatrixIndex, 1);
        QCOMPARE(matrix->GetFixturePos(c), QPoint(0, 20));
        QCOMPARE(matrix->GetFixturePos(nullptr), QPoint(0, 0));
        // GetMinID returns the smallest member id, a's 1.
        QCOMPARE(matrix->GetMinID(), 1);
    }

    void emptyCells()
    {
        CTestShow t;
        CMatrix* matrix = t.show.AddMatrix(BeamProfile(t, {}), 5, 2, 1, nullptr);
        // These inverted rectangles leave a member without a cell.
        CFixture* flat = AddMember(t, matrix, 1, QRect(QPoint(20, 0), QPoint(19, 19))); // zero width
        CFixture* gone = AddMember(t, matrix, 2, QRect(QPoint(0, 0), QPoint(-1, -1)));  // marked removed
        CFixture* real = AddMember(t, matrix, 3, QRect(20, 0, 20, 20));
        // GetFixtIndex(member) gives the member's cell, or -1 for an empty rectangle or an index
        // past the members; real's rectangle at (20, 0) is cell 1.
        QCOMPARE(matrix->GetFixtIndex(0), -1);
        QCOMPARE(matrix->GetFixtIndex(1), -1);
        QCOMPARE(matrix->GetFixtIndex(2), 1);
        QCOMPARE(matrix->GetFixtIndex(3), -1);
        matrix->SortFixtArray();
        // Sorting leaves this order as it was.
        QCOMPARE(matrix->matrixFixtArray, QList<CFixture*>({flat, gone, real}));
        // The zero-width member still maps to pixel 0, and the real member to its cell's pixel 1.
        QCOMPARE(matrix->GetBeamIndex(0, nullptr), 0);
        QCOMPARE(matrix->GetBeamIndex(2, nullptr), 1);
    }

    void minId()
    {
        CTestShow t;
        CMatrix* matrix = t.show.AddMatrix(BeamProfile(t, {}), 5, 2, 1, nullptr);
        // An empty matrix reports 65535, and an id above that, 70000, does not lower the result.
        QCOMPARE(matrix->GetMinID(), 65535);
        AddMember(t, matrix, 70000, QRect(0, 0, 20, 20));
        QCOMPARE(matrix->GetMinID(), 65535);
        AddMember(t, matrix, 7, QRect(20, 0, 20, 20));
        QCOMPARE(matrix->GetMinID(), 7);
    }

    void positions()
    {
        CTestShow t;
        // Built directly with a position, the matrix reports that position without any item and
        // has bDrawPicture set.
        CMatrix* read = new CMatrix(BeamProfile(t, {}), 2, 1, 1, true, QPoint(8, 9));
        QCOMPARE(read->GetPos(), QPoint(8, 9));
        QVERIFY(read->bDrawPicture);
        delete read;
        CMatrixItem item;
        item.rect = QRect(10, 20, 80, 40);
        CMatrix* matrix = t.show.AddMatrix(BeamProfile(t, {}), 3, 4, 2, &item);
        QCOMPARE(matrix->pItem, &item);
        // GetRight is the inclusive right edge: 10 + 80 - 1 = 89.
        QCOMPARE(matrix->GetRight(), 89);
        QCOMPARE(matrix->GetHeight(), 40);
        matrix->SetPos(0, 0);
        // SetPos moves the item's rectangle and keeps its 80 x 40 size.
        QCOMPARE(item.rect, QRect(0, 0, 80, 40));
        // A member fixture drawn by the matrix item reaches the same rectangle.
        CFixture* member = AddMember(t, matrix, 1, QRect(0, 0, 20, 20));
        member->SetItem(&item);
        // After the move the right edge is 0 + 80 - 1 = 79.
        QCOMPARE(member->GetRight(), 79);
    }
};

QTEST_MAIN(TestMatrix)
#include "tst_matrix.moc"
