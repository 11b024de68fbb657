/*
 * Checks the patch listing two ways: the Save Patch command writing it as a text file, and
 * PrintPatch painting it as a paged table. The Patch helper adds test fixtures to an opened
 * window's show. CRecordingPrinter captures painted text instead of producing output. Each test
 * queues its answer on the fixture's prompt service before triggering the command, then reads back
 * the questions that were asked. PatchLayout is tested on its own for page geometry, and against a
 * real PDF printer and the menu's print preview.
 */
#include "app/gtproject.h"
#include "files/gttranslate.h"
#include "model/fixture.h"
#include "model/gtprofile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPaintEngine>
#include <QMap>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace
{
// Patches fixtures of a profile of `channels` channels into the window's show, in the show's order.
void Patch(GTProject* window, int channels, const QList<QPair<int, QString>>& fixtures, int address = 0)
{
    // One identical code per channel, so channels 6 gives six codes joined by spaces and a profile
    // with six channels.
    QStringList codes;
    for (int c = 0; c < channels; ++c)
        codes << "X";
    CFixtureProfile* profile = MakeTestProfile(codes.join(' '));
    window->theShow.profileArray.append(profile);
    for (const auto& fixture : fixtures)
    {
        window->theShow.AddFixture(address, 0, fixture.first, -1, fixture.second, profile, false, false,
                                   nullptr);
        // Fixtures follow one another with no gap: starting at 510 with 3 channels, the next one
        // would start at 513; the listing shows 510 as 511.
        address += channels;
    }
}

// A printer that keeps the texts painted on it, in order, instead of printing them: pages of
// 1000 x 1000 dots at 300 dpi.
class CRecordingPrinter : public QPrinter
{
    // QPrinter::setEngines takes a paint engine and a print engine, so one object plays both
    // roles. Only text drawing is recorded; every other drawing call is accepted and dropped.
    class CEngine : public QPaintEngine, public QPrintEngine
    {
    public:
        explicit CEngine(QStringList& texts) : m_texts(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // Texts are appended in paint order, which is why the first entry can be compared with the
        // title.
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

        void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
        {
            m_properties[key] = value;
        }
        QVariant property(PrintEnginePropertyKey key) const override
        {
            if (key == PPK_Resolution)
                return 300;
            // 240 points is 240/72 inch; at 300 dpi that is 1000 dots, matching the width and
            // height reported by metric().
            if (key == PPK_QPageLayout)
                return QVariant::fromValue(QPageLayout(QPageSize(QSizeF(240, 240), QPageSize::Point),
                                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            // Any other key returns whatever setProperty last stored, or an invalid QVariant if it
            // was never set.
            return m_properties.value(key);
        }
        bool newPage() override { return true; }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric metric) const override
        {
            switch (metric)
            {
            case QPaintDevice::PdmWidth:
            case QPaintDevice::PdmHeight:
                return 1000;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return 300;
            case QPaintDevice::PdmDepth:
                return 24;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                // Covers the millimetre metrics: 1000 dots at 300 dpi is about 3.33 inch, roughly
                // 84.7 mm, rounded to 85.
                return 85; // millimetres
            }
        }
        QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

    private:
        // Refers to the owning printer's texts, so recorded items can be read straight from the
        // printer.
        QStringList& m_texts;
        QMap<PrintEnginePropertyKey, QVariant> m_properties;
    };

public:
    QStringList texts;

    // texts is declared before m_engine, so it is already constructed when the engine binds its
    // reference to it.
    CRecordingPrinter() : m_engine(texts) { setEngines(&m_engine, &m_engine); }

private:
    CEngine m_engine;
};

// Counts page objects by "/Type /Page" followed by a newline, carriage return, slash or space,
// which excludes "/Type /Pages" tree nodes. Returns -1 if the file cannot be opened.
int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page "));
}
} // namespace

// The patch as a text file and as a printed table, from the File menu.
class TestPatchListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loads the translation resources once, before any window exists, so titles such as "Save
        // Patch" are compared in language 0.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    // An untitled show is listed and proposed under its untitled name; only a show without any
    // name (a start-up load that failed before a name was made) gets the bare title.
    void text_data()
    {
        QTest::addColumn<bool>("fixture");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("lines");
        // The column heading, a rule of 54 dashes and a blank line; every expected file ends with
        // this, followed by one line per fixture.
        const QString head =
            "Id - Name : Start address / Nb channels / DMX Universe :\n" + QString(54, '-') + "\n\n";
        QTest::newRow("untitled, empty") << false << true << head;
        // Id 3, name, start address 1 (address 0 shown one-based), 6 channels, universe 1.
        QTest::newRow("untitled, one fixture") << true << true << head + "#3 - PAR 1 : 1 / 6 / 1\n";
        QTest::newRow("no name") << false << false << head;
    }

    void text()
    {
        QFETCH(bool, fixture);
        QFETCH(bool, named);
        QFETCH(QString, lines);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(window->bUntitled);
        const QString untitled = window->strCurrentFile;
        QVERIFY2(QRegularExpression("^project[0-9]+\\.vk2$").match(untitled).hasMatch(),
                 qPrintable(untitled));
        // Clearing the file name imitates a show that never got a name, which changes both the
        // title and the proposed file name.
        if (!named)
            window->strCurrentFile.clear();
        const QString title = named ? "PATCH (" + untitled + ")" : QString("PATCH");
        // For example, project1.vk2 proposes project1Patch.txt; a show with no name proposes just
        // Patch.txt.
        const QString proposed = (named ? QFileInfo(untitled).baseName() : QString()) + "Patch.txt";
        if (fixture)
            Patch(window.get(), 6, {{3, "PAR 1"}});
        QVERIFY(QDir().mkpath(fx.dir.filePath("Projects")));
        const QString path = fx.dir.filePath("Projects/listing.txt");
        fx.prompt.Answer(path);
        window->savePatchAct->trigger();
        QCOMPARE(fx.prompt.questions().size(), 1);
        QCOMPARE(fx.prompt.questions()[0].title, QString("Save Patch"));
        QCOMPARE(fx.prompt.questions()[0].dir, fx.dir.filePath("Projects/" + proposed));
        // The file is the title, three newlines, then the heading and the rows.
        QCOMPARE(QString::fromUtf8(ReadFileBytes(path)), title + "\n\n\n" + lines);

        // The printed table (print and print preview both paint it) carries the same title.
        CRecordingPrinter printer;
        window->PrintPatch(&printer);
        QVERIFY(!printer.texts.isEmpty());
        QCOMPARE(printer.texts.first(), title);
    }

    void textOfASavedShow()
    {
        CMainWindowFixture fx;
        const QString show = fx.dir.filePath("Projects/Club Night.v2.vk2");
        SaveTwoStepShow(show);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow(show);
        Patch(window.get(), 3, {{7, "Wash"}}, 510);
        const QString path = fx.dir.filePath("out.txt");
        fx.prompt.Answer(path);
        window->SavePatch();
        // QFileInfo::baseName stops at the first dot, so "Club Night.v2.vk2" gives "Club Night"
        // and the proposal "Club NightPatch.txt".
        QCOMPARE(fx.prompt.questions()[0].dir, fx.dir.filePath("Projects/Club NightPatch.txt"));
        const QStringList lines = QString::fromUtf8(ReadFileBytes(path)).split('\n');
        QCOMPARE(lines.first(), QString("PATCH (Club Night.v2.vk2)"));
        // In the show's order: by universe, then address.
        QCOMPARE(lines.mid(6), (QStringList{"#1 -  : 1 / 3 / 1", "#7 - Wash : 511 / 3 / 1", ""}));
    }

    void textNotWritten()
    {
        // A cancelled dialog writes nothing; a file that cannot be written is reported.
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        // An empty answer stands for a cancelled dialog: no further question is asked and no error
        // is shown.
        fx.prompt.Answer(QString());
        window->SavePatch();
        QCOMPARE(fx.prompt.questions().size(), 1);
        fx.prompt.clear();
        // The folder does not exist, so writing fails and a second, critical message naming the
        // file follows.
        const QString path = fx.dir.filePath("missing/folder/patch.txt");
        fx.prompt.Answer(path);
        window->SavePatch();
        QCOMPARE(fx.prompt.questions().size(), 2);
        QCOMPARE(fx.prompt.questions()[1].icon, int(CPromptService::IconCritical));
        QVERIFY(fx.prompt.questions()[1].text.contains("patch.txt"));
        QVERIFY(!QFile::exists(path));
    }

    void layout()
    {
        // A page 1000 x 1000 holds three rows under the title; later pages start with the heading
        // at 50 and their first row at 200.
        const QList<GTProject::CPatchPage> pages = GTProject::PatchLayout(QSize(1000, 1000), 9);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].heading, QRect(QPoint(50, 350), QPoint(949, 500)));
        QCOMPARE(pages[0].rows, (QList<QRect>{QRect(QPoint(50, 500), QPoint(949, 650)),
                                              QRect(QPoint(50, 650), QPoint(949, 800)),
                                              QRect(QPoint(50, 800), QPoint(949, 950))}));
        QCOMPARE(pages[1].heading, QRect(QPoint(50, 50), QPoint(949, 199)));
        QCOMPARE(pages[1].rows.size(), 5);
        QCOMPARE(pages[1].rows.first(), QRect(QPoint(50, 200), QPoint(949, 349)));
        QCOMPARE(pages[1].rows.last(), QRect(QPoint(50, 800), QPoint(949, 949)));
        QCOMPARE(pages[2].rows.size(), 1);
        // Nothing patched: the title and the heading.
        const QList<GTProject::CPatchPage> empty = GTProject::PatchLayout(QSize(1000, 1000), 0);
        QCOMPARE(empty.size(), 1);
        QVERIFY(empty[0].rows.isEmpty());
    }

    void printToPdf_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("1200 dpi") << 1200;
    }

    void printToPdf()
    {
        // A page of 1000 x 1000 units (1/300 inch) whatever the printer's resolution: 12 rows take
        // three pages.
        QFETCH(int, resolution);
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QList<QPair<int, QString>> fixtures;
        for (int i = 1; i <= 12; ++i)
            fixtures.append({i, QString("PAR %1").arg(i)});
        Patch(window.get(), 4, fixtures);
        // At 1200 dpi the 240-point page measures 4000 device pixels. The layout works in
        // 1/300-inch units, so 12 rows still split 3 + 5 + 4 over three pages.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(resolution);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setPageSize(QPageSize(QSizeF(240, 240), QPageSize::Point));
        const QString path = fx.dir.filePath("patch.pdf");
        printer.setOutputFileName(path);
        QCOMPARE(printer.pageRect(QPrinter::DevicePixel).toRect().size(),
                 QSize(1000, 1000) * resolution / 300);
        window->PrintPatch(&printer);
        QCOMPARE(PdfPages(path), 3);
    }

    void printAndPreviewFromTheMenu()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        Patch(window.get(), 6, {{3, "PAR 1"}});
        // Print: the dialog is titled, and a cancelled one prints nothing.
        QString title;
        // A zero-delay timer fires inside the modal dialog's event loop, while trigger() is still
        // blocked. Rejecting the dialog lets trigger() return.
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* dialog =
                                       qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                               {
                                   title = dialog->windowTitle();
                                   dialog->reject();
                               }
                           });
        window->printAct->trigger();
        QCOMPARE(title, QString("Print the patch"));

        // Print preview: it paints the table (through PrintPatch) whenever it needs the pages.
        QList<QPair<int, QString>> more;
        for (int i = 0; i < 250; ++i)
            more.append({10 + i, "Dimmer"});
        // 250 one-channel fixtures from address 100, with ids 10 to 259, plus PAR 1 make 251 rows,
        // enough for several pages.
        Patch(window.get(), 1, more, 100);
        int pages = -1;
        int expected = -2;
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* preview =
                                   qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                               if (!preview)
                                   return;
                               if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                               {
                                   widget->updatePreview();
                                   pages = widget->pageCount();
                               }
                               const QPrinter* printer = preview->printer();
                               // Device pixels are scaled by 300/resolution to get the 300-dpi
                               // units that PatchLayout expects, so the expected count matches
                               // whatever printer the preview created.
                               const QSize page = (printer->pageRect(QPrinter::DevicePixel).size() *
                                                   (300.0 / printer->resolution()))
                                                      .toSize();
                               expected = int(GTProject::PatchLayout(page, 251).size());
                               preview->reject();
                           });
        window->printPreviewAct->trigger();
        // expected starts at -2 and pages at -1, so the test fails if the lambda never found the
        // preview or its widget; more than one page shows the preview paginates.
        QVERIFY(expected > 1);
        QCOMPARE(pages, expected);
    }
};

QTEST_MAIN(TestPatchListing)
#include "tst_patchlisting.moc"
