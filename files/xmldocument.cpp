/*
 * Holds a document's tree, writes it as escaped text either whole or in pieces that separate
 * threads can write, and parses text back through CXmlReader. toStringPieces flattens the tree
 * into steps (whole elements, or the opening and closing tags of the root and of large sections),
 * weighs each by its element count, and groups consecutive steps into pieces of similar weight.
 * Each piece's function shares the step list and writes its steps with writers started at their
 * own depths, so pieces can be written in any order and joined afterwards.
 */
#include "files/xmldocument.h"

#include "files/xmlreader.h"
#include "files/xmltextwriter.h"

#include <vector>

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;

CXmlElement* CXmlDocument::setRoot(const QString& tag)
{
    m_root = std::make_unique<CXmlElement>(tag);
    return m_root.get();
}

void CXmlDocument::appendEscaped(QString& out, QStringView value)
{
    static const char16_t hex[] = u"0123456789ABCDEF";
    const auto* s = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    // flush copies the pending plain span up to unit i in one append and skips unit i itself,
    // which the caller replaces with its escape.
    qsizetype run = 0; // start of the units not yet copied
    auto flush = [&](qsizetype i)
    {
        if (i > run)
            out.append(reinterpret_cast<const QChar*>(s + run), i - run);
        run = i + 1;
    };
    for (qsizetype i = 0; i < n; ++i)
    {
        const char16_t c = s[i];
        if (c == u'&')
            flush(i), out.append(u"&amp;");
        else if (c == u'<')
            flush(i), out.append(u"&lt;");
        else if (c == u'>')
            flush(i), out.append(u"&gt;");
        else if (c == u'"')
            flush(i), out.append(u"&quot;");
        else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i; // a valid pair stays as it is
        else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
        {
            flush(i);
            out.append(u"&#x");
            bool digits = false;
            // Leading zero digits are dropped: tab becomes "&#x9;", U+FFFE "&#xFFFE;", a lone
            // 0xD800 "&#xD800;".
            for (int shift = 12; shift >= 0; shift -= 4)
            {
                const int d = (c >> shift) & 0xF;
                if (d || digits || shift == 0)
                {
                    out.append(QChar(hex[d]));
                    digits = true;
                }
            }
            out.append(u';');
        }
    }
    // Copies the plain tail after the last escaped unit.
    flush(n);
}

namespace
{
// The element plus all its descendants: the weight of writing it whole.
int CountElements(const CXmlElement* element)
{
    int n = 1;
    for (int i = 0; i < element->childCount(); ++i)
        n += CountElements(element->child(i));
    return n;
}

// One step of the text: a whole element, or the opening or closing tag of one whose children are
// steps of their own.
struct CTextStep
{
    enum eKind
    {
        Whole,
        Open,
        Close,
    };
    const CXmlElement* element;
    int depth;
    eKind kind;
    int weight;
};
} // namespace

QString CXmlDocument::toString(int indent) const
{
    QString out;
    if (m_root)
        CXmlTextWriter(out, indent).WriteElement(m_root.get());
    return out;
}

std::vector<std::function<QString()>> CXmlDocument::toStringPieces(int indent, int parts) const
{
    std::vector<std::function<QString()>> pieces;
    if (!m_root)
        return pieces;
    // The root and its children are cut open; their children (the scenes of a show, say) are
    // written whole, as are those of a child with few of them.
    auto steps = std::make_shared<std::vector<CTextStep>>();
    const CXmlElement* root = m_root.get();
    // A root without children is written as one whole step at the end.
    const bool rootOpen = root->childCount() > 0;
    if (rootOpen)
        steps->push_back({root, 0, CTextStep::Open, 1});
    for (int i = 0; i < root->childCount(); ++i)
    {
        const CXmlElement* child = root->child(i);
        // A section with fewer than 16 children is one step; a larger one is opened so that its
        // children can fall into different pieces.
        if (child->childCount() < 16)
        {
            steps->push_back({child, 1, CTextStep::Whole, CountElements(child)});
            continue;
        }
        steps->push_back({child, 1, CTextStep::Open, 1});
        for (int k = 0; k < child->childCount(); ++k)
            steps->push_back({child->child(k), 2, CTextStep::Whole, CountElements(child->child(k))});
        steps->push_back({child, 1, CTextStep::Close, 1});
    }
    if (rootOpen)
        steps->push_back({root, 0, CTextStep::Close, 1});
    else
        steps->push_back({root, 0, CTextStep::Whole, 1});

    qint64 total = 0;
    for (const CTextStep& step : *steps)
        total += step.weight;
    // A piece ends once its weight reaches the share; parts of zero or less count as 1. With a
    // total of 10 and 4 parts, the share is 2, giving up to 5 pieces, and a single child heavier
    // than the share forms a piece of its own.
    const qint64 share = qMax<qint64>(1, total / qMax(1, parts));
    size_t first = 0;
    qint64 weight = 0;
    for (size_t i = 0; i < steps->size(); ++i)
    {
        weight += (*steps)[i].weight;
        // The last step always ends a piece, so no step is left out.
        if (weight < share && i + 1 < steps->size())
            continue;
        // The step list is shared by every piece and outlives this call, but the steps point into
        // the tree, so the document must stay unchanged until the pieces are written.
        pieces.push_back(
            [steps, first, last = i + 1, indent]
            {
                QString out;
                for (size_t k = first; k < last; ++k)
                {
                    const CTextStep& step = (*steps)[k];
                    if (step.kind == CTextStep::Close)
                    {
                        // The closing tag belongs to an element opened at step.depth, so the
                        // writer starts one level inside it, as though the element were still
                        // open.
                        CXmlTextWriter(out, indent, step.depth + 1).CloseElement(step.element->tag());
                        continue;
                    }
                    CXmlTextWriter writer(out, indent, step.depth);
                    if (step.kind == CTextStep::Whole)
                        writer.WriteElement(step.element);
                    else
                    {
                        // An open step writes only the start tag and attributes; its children come
                        // as steps of their own.
                        writer.StartElement(step.element->tag());
                        for (int a = 0; a < step.element->attributeCount(); ++a)
                            writer.AddAttribute(step.element->attributeName(a),
                                                step.element->attributeValue(a));
                        writer.LeaveOpen();
                    }
                }
                return out;
            });
        first = i + 1;
        weight = 0;
    }
    return pieces;
}

bool CXmlDocument::setContent(const QString& text, QString* message, int* line, int* column,
                              qsizetype* offset)
{
    CXmlReader reader;
    // A failed parse returns null and leaves the document empty; each error value is filled only
    // when its pointer is given.
    m_root = reader.parse(text);
    if (message)
        *message = reader.errorString();
    if (line)
        *line = reader.errorLine();
    if (column)
        *column = reader.errorColumn();
    if (offset)
        *offset = reader.errorOffset();
    return m_root != nullptr;
}
