// Typesets the user manual into the PDF files the Help menu opens: one document per manual entry
// and language, written in Markdown under <source>/<language folder>/NN.md (NN = 01 to 10) with
// its pictures in <source>/Pictures, into <output>/<language folder>/<title>.pdf. The titles are
// the manual texts of the UI text tables, so the files carry the names the Help menu looks for.
// Usage: GTMakeManuals SOURCE_FOLDER OUTPUT_FOLDER
#include "files/gttranslate.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace
{
constexpr int kManuals = 10;
constexpr int kFirstTitle = TxtManualInstall;
// The languages written so far; the Help menu shows the English manual for the others.
struct Language
{
    int index;
    const char* folder;
};
constexpr Language kLanguages[] = {{0, "En"}, {1, "Fr"}};

void Fail(const QString& message)
{
    std::fprintf(stderr, "GTMakeManuals: %s\n", qPrintable(message));
}

// Pictures keep their size up to the width of the text; wider ones are scaled down to it.
void FitPictures(QTextDocument& doc, const QString& pictures, qreal textWidth, bool* ok)
{
    QList<QPair<int, int>> spans;
    QList<QTextImageFormat> formats;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    {
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(pictures + '/' + format.name());
            if (image.isNull())
            {
                Fail("missing picture " + format.name());
                *ok = false;
                continue;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            // Screenshots are taken at screen size: shown at 60% they read like the screen.
            const qreal width = qMin(textWidth, image.width() * 0.6);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            spans.append({fragment.position(), fragment.length()});
            formats.append(format);
        }
    }
    for (int i = 0; i < spans.size(); ++i)
    {
        QTextCursor cursor(&doc);
        cursor.setPosition(spans[i].first);
        cursor.setPosition(spans[i].first + spans[i].second, QTextCursor::KeepAnchor);
        cursor.setCharFormat(formats[i]);
    }
}

bool MakeManual(const QString& source, const QString& pictures, const QString& title, const QString& out)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
    {
        Fail("cannot read " + source);
        return false;
    }
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Glow Tamer"));

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMarkdown("# " + title + "\n\n" + QString::fromUtf8(file.readAll()));
    bool ok = true;
    // The text width print() lays out: the page less its two 2 cm margins, in the 96 dpi units of
    // picture sizes.
    const qreal textWidth = (writer.pageLayout().fullRect(QPageLayout::Millimeter).width() - 40) / 25.4 * 96;
    FitPictures(doc, pictures, textWidth, &ok);
    doc.print(&writer);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
    {
        Fail("usage: GTMakeManuals SOURCE_FOLDER OUTPUT_FOLDER");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
    CGTTranslate::SetLanguage(0);
    bool ok = true;
    for (const Language& language : kLanguages)
    {
        const QString folder = output + '/' + language.folder;
        QDir(folder).removeRecursively();
        if (!QDir().mkpath(folder))
        {
            Fail("cannot make " + folder);
            return 1;
        }
        for (int n = 0; n < kManuals; ++n)
        {
            const QString title = CGTTranslate::GetGTWord(kFirstTitle + n, language.index);
            const QString text =
                QStringLiteral("%1/%2/%3.md").arg(source, language.folder).arg(n + 1, 2, 10, QChar('0'));
            ok = MakeManual(text, source + "/Pictures", title, folder + '/' + title + ".pdf") && ok;
        }
    }
    return ok ? 0 : 1;
}
