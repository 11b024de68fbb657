// Arbitrary bytes as a document file: the first byte picks the container (its low two bits), the
// rest is the file. The reader must not crash, must fail only with one of its three messages, and
// a document it accepts must write and read back to the same tree.
#include "files/gtfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace
{
bool SameTree(const CXmlElement* a, const CXmlElement* b)
{
    if (a->tag() != b->tag() || a->attributeCount() != b->attributeCount() ||
        a->childCount() != b->childCount())
        return false;
    for (int i = 0; i < a->attributeCount(); ++i)
        if (a->attributeName(i) != b->attributeName(i) || a->attributeValue(i) != b->attributeValue(i))
            return false;
    for (int i = 0; i < a->childCount(); ++i)
        if (!SameTree(a->child(i), b->child(i)))
            return false;
    return true;
}

bool ReadBytes(CGTFile& file, const QByteArray& bytes, gtFileType type, QString& error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return file.Read(&buffer, type, error);
}

// Every attribute through every typed reader and buffer text, walking the tree in one pass.
void Walk(CGTFile& file, CXmlElement* element)
{
    file.curElement = element;
    for (int i = 0; i < element->attributeCount(); ++i)
    {
        const QString& name = element->attributeName(i);
        int n = 0;
        qint64 l = 0;
        uchar b = 0;
        bool f = false;
        QColor c;
        QString s;
        if (!file.GetParam(name, n) || !file.GetParam(name, l) || !file.GetParam(name, b) ||
            !file.GetParam(name, f) || !file.GetParam(name, c) || !file.GetParam(name, s))
            abort();
        if (b != uchar(n & 0xFF) || f != (n != 0) || c.alpha() != 255)
            abort();
        QByteArray levels;
        if (!CGTFile::ReadCompressedDmxBuffer(levels, s) && !levels.isEmpty())
            abort();
        CGTFile::ReadDmxBuffer(levels, s);
        if (levels.size() != s.size() / 3)
            abort();
        QList<int> values;
        CGTFile::ReadIntBuffer(values, s);
        if (values.size() != s.count(u'|') + 1)
            abort();
        bool flags[512] = {};
        CGTFile::ReadBoolBuffer(flags, s);
    }
    for (CXmlElement* child = element->firstChild(); child; child = child->nextSibling())
        Walk(file, child);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const auto type = gtFileType(data[0] & 3);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    CGTFile file("1.0");
    QString error;
    if (!ReadBytes(file, bytes, type, error))
    {
        if (!error.startsWith("Parse error at line ") && error != "The file is not a VK file." &&
            error != "Bad version, open only 1.0.")
            abort();
        if (error.startsWith("Parse error") && (file.domDocument.root() || file.curElement))
            abort();
        return 0;
    }
    if (!error.isEmpty() || !file.rootElement || file.curElement != file.rootElement)
        abort();
    Walk(file, file.rootElement);

    // Written again in the same container, the document reads back to the same tree, and that
    // tree writes the same bytes.
    const QByteArray written = file.Encode(type);
    CGTFile again("1.0");
    if (!ReadBytes(again, written, type, error))
        abort();
    if (!SameTree(file.rootElement, again.rootElement) || again.Encode(type) != written)
        abort();
    return 0;
}
